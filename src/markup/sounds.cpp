/*
 * Picks a sound's kind from its shown name and writes background-sound markup for it, all in the
 * tag ink. The browser value decides which of the BGSOUND, SOUND and EMBED tags are written.
 */
#include "markup/sounds.h"

SoundKind soundKind(const QString &shownName)
{
    // The match is case-sensitive: "song.WAV" is a wave file but "song.wav" is None.
    if (shownName.endsWith(QLatin1String(".WAV")))
        return SoundKind::Wave;
    if (shownName.endsWith(QLatin1String(".MID")))
        return SoundKind::Midi;
    return SoundKind::None;
}

Markup backgroundSoundMarkup(const QString &fileName, SoundKind kind, SoundBrowser browser)
{
    Markup m;
    // A None kind writes nothing, whatever the browser.
    if (kind == SoundKind::None)
        return m;
    const bool midi = kind == SoundKind::Midi;
    const QString crLf = QStringLiteral("\r\n");
    // Every browser value except Netscape gets BGSOUND, and every value except InternetExplorer
    // gets SOUND and EMBED, so any other value gets all three tags.
    if (browser != SoundBrowser::Netscape) {
        m.tag(QStringLiteral("<BGSOUND SRC=\"")).tag(fileName).tag(QStringLiteral("\""));
        // MIDI gets loop="1" here and a wave file gets no loop attribute; on EMBED MIDI gets
        // loop=true and a wave file gets loop=false.
        m.tag(midi ? QStringLiteral(" loop=\"1\">") : QStringLiteral(">")).tag(crLf);
    }
    if (browser != SoundBrowser::InternetExplorer) {
        m.tag(QStringLiteral("<SOUND SRC=\"")).tag(fileName).tag(QStringLiteral("\""));
        m.tag(QStringLiteral(">")).tag(crLf);
        m.tag(QStringLiteral("<EMBED src=\"")).tag(fileName).tag(QStringLiteral("\""));
        m.tag(midi ? QStringLiteral(" loop=true") : QStringLiteral(" loop=false"));
        m.tag(QStringLiteral(" hidden=true")).tag(QStringLiteral(" autostart=true>")).tag(crLf);
    }
    return m;
}
