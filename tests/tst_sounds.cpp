// The sound wizard: the markup of each sound kind and browser, wave and MIDI files read and
// checked, MIDI rendered by the real synthesiser into memory, and the wizard driven through its
// controls on the real main window (buttons, copying into the working directory, damaged files).

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/folderlists.h"
#include "dialogs/frmwav.h"
#include "editor/sourcesurface.h"
#include "markup/sounds.h"
#include "platform/filecopy.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/midisynth.h"
#include "platform/modplaymidi.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "platform/soundfiles.h"
#include "platform/waveplayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {
using testsupport::inks;
using testsupport::writeAll;

// ---- sound files made here

QByteArray be(quint32 value, int bytes)
{
    // Writes the lowest `bytes` bytes of value, most significant first, which is how MIDI stores
    // its numbers. For example, be(0x1234, 2) gives 0x12 0x34, and any higher bits are dropped.
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// Writes the same bytes in the opposite order, which is how wave files store their numbers. For
// example, le(0x1234, 2) gives 0x34 0x12.
QByteArray le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// Builds a MIDI variable-length number: seven bits per byte, the most significant group first, and
// every byte except the last has its top bit set. For 480, the last byte is 480 & 0x7F = 0x60;
// then 480 >> 7 = 3 is put in front as 0x83, giving 0x83 0x60. For 0 the loop never runs, so the
// result is the single byte 0x00.
QByteArray vlq(quint32 value)
{
    QByteArray out(1, char(value & 0x7F));
    while (value >>= 7)
        out.prepend(char(0x80 | (value & 0x7F)));
    return out;
}

// A chunk is its four-character id, then a four-byte big-endian length that counts the body alone,
// then the body. id must point at no fewer than four characters.
QByteArray chunk(const char *id, const QByteArray &body)
{
    return QByteArray(id, 4) + be(quint32(body.size()), 4) + body;
}

// The header body is three two-byte fields: format, the track count taken from the list, and
// division. The header chunk is therefore always 14 bytes long, and the MIDI reading rows rely on
// this when they patch or insert bytes at fixed offsets.
QByteArray midiFile(int format, int division, const QList<QByteArray> &tracks)
{
    QByteArray out = chunk("MThd", be(quint32(format), 2) + be(quint32(tracks.size()), 2) +
                                       be(quint32(division), 2));
    for (const QByteArray &t : tracks)
        out += chunk("MTrk", t);
    return out;
}

// The meta event that ends every track built here.
const QByteArray EndOfTrack = QByteArray::fromHex("ff2f00");

// 1.5 seconds: two quarter notes at 120 beats a minute, then two at 240. The notes use running
// status, and a system-exclusive message stands at the start.
QByteArray testSong()
{
    // The tempo track sets one tempo, waits 960 ticks (two quarter notes at division 480), sets
    // the second tempo, waits 960 more and ends, 1920 ticks in all. At the stated tempos that is 1
    // s plus 0.5 s, the 1.5 s the readers and the synthesiser are checked against. Its body is 1 +
    // 6 + 2 + 6 + 2 + 3 = 20 bytes, so its chunk ends at byte 42 of the file.
    const QByteArray tempoTrack = vlq(0) + QByteArray::fromHex("ff510307a120") + vlq(960) +
                                  QByteArray::fromHex("ff510303d090") + vlq(960) + EndOfTrack;
    // Only these first events carry their own status bytes. Every note event after them is bare
    // data bytes, which a reader must resolve with running status.
    QByteArray notes = vlq(0) + QByteArray::fromHex("f005 7e7f0901f7") + vlq(0) +
                       QByteArray::fromHex("c000") + vlq(0) + QByteArray::fromHex("903c64");
    // Each pass waits 480 ticks and adds two running-status events. When i is 1 the pass takes the
    // first pair for its second event; when i is 0 or 2 it takes the second pair.
    for (int i = 0; i < 3; ++i)
        notes += vlq(480) + QByteArray::fromHex("3c00") + vlq(0) +
                 QByteArray::fromHex(i % 2 ? "3c64" : "4064");
    // This last wait brings the note track to four waits of 480 ticks, 1920 in all, so the notes
    // end together with the tempo track.
    notes += vlq(480) + QByteArray::fromHex("4000") + vlq(0) + EndOfTrack;
    // Format 1, with the tempo track first and a division of 480 ticks a quarter note.
    return midiFile(1, 480, {tempoTrack, notes});
}

QByteArray waveFile(int tag, int channels, int rate, int bits, const QByteArray &samples,
                    bool extensible = false)
{
    // align is the number of bytes in one frame. Two channels of 16 bits give 4, and at 22050
    // frames a second the byte rate becomes 88200.
    const int align = channels * bits / 8;
    // In the extensible form the header's tag field holds the extensible marker, and the real tag
    // moves into the extension.
    QByteArray format = le(quint32(extensible ? 0xFFFE : tag), 2) + le(quint32(channels), 2) +
                        le(quint32(rate), 4) + le(quint32(rate * align), 4) +
                        le(quint32(align), 2) + le(quint32(bits), 2);
    // The extension adds its own size (22), the valid bits per sample, a channel mask and the
    // sub-format identifier, which starts with the real tag. This grows the format body from 16 to
    // 40 bytes.
    if (extensible)
        format += le(22, 2) + le(quint32(bits), 2) + le(3, 4) + le(quint32(tag), 2) +
                  QByteArray::fromHex("000000001000800000aa00389b71");
    QByteArray body = "WAVE" + QByteArray("fmt ") + le(quint32(format.size()), 4) + format;
    body += QByteArray("LIST") + le(4, 4) + "INFO"; // a chunk readers must step over
    // The data chunk's length is the real size of the samples, so a trailing odd byte is counted
    // in it.
    body += QByteArray("data") + le(quint32(samples.size()), 4) + samples;
    return "RIFF" + le(quint32(body.size()), 4) + body;
}

// Each value is narrowed to 16 bits and written as two little-endian bytes in two's complement.
// For example, -16384 becomes 0x00 0xC0 and 32767 becomes 0xFF 0x7F.
QByteArray int16Samples(const QList<int> &values)
{
    QByteArray out;
    for (int v : values)
        out += le(quint32(qint16(v)) & 0xFFFF, 2);
    return out;
}

// ---- the wizard on the main window

template <typename T> T *child(QWidget *w, const char *name)
{
    // Looks up a control by object name among all descendants of w. A missing control is logged by
    // its name and a null pointer is returned.
    auto *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

QPushButton *button(QWidget *d, const char *name)
{
    return child<QPushButton>(d, name);
}

// The enabled state of Play, Stop, Add and the copy box, as "PSAC" with "-" for disabled.
QString states(QWidget *d)
{
    // The letter for each button is the fourth character of its name: "cmdPlay"[3] is 'P',
    // "cmdStop"[3] is 'S' and "cmdAdd"[3] is 'A'. So "PSA-" means all three buttons are enabled
    // and the copy box is disabled.
    QString s;
    for (const char *name : {"cmdPlay", "cmdStop", "cmdAdd"})
        s += button(d, name)->isEnabled() ? QLatin1Char(name[3]) : QLatin1Char('-');
    s += child<QCheckBox>(d, "chkCopy")->isEnabled() ? QLatin1Char('C') : QLatin1Char('-');
    return s;
}

void chooseFile(QWidget *d, const QString &name)
{
    // The name must match exactly one entry, letter case included. Making that entry current is
    // what the wizard reacts to, just as it would to a click.
    auto *list = child<QListWidget>(d, "File1");
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    list->setCurrentItem(found.first());
}

QStringList listed(QWidget *d)
{
    // Returns the entries in the order the list shows them, so callers can check the sorting as
    // well as the contents.
    QStringList names;
    auto *list = child<QListWidget>(d, "File1");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Holds one main window built with scripted prompts and a recording shell, plus two temporary
// folders that are removed when the fixture ends. prompts and shell are declared before w, so they
// exist before the window that takes them and are destroyed after it.
struct Fixture
{
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<fRTFEditor> w;
    QTemporaryDir work;
    QTemporaryDir other; // a folder of sounds outside the working directory

    Fixture()
    {
        w = std::make_unique<fRTFEditor>(prompts, shell);
        // The working directory starts as an empty temporary folder, so each test puts in only the
        // files it needs.
        w->WorkDir = work.path();
        // Delivers the events posted while the window was being built, so the window is settled
        // before a test opens the wizard.
        QCoreApplication::sendPostedEvents();
    }
    SourceSurface &page() const { return *w->rtfData(); }
    // Opens the wizard with a menu item or toolbar button and lets `use` work it; the wizard is
    // closed afterwards whatever happened, so a failed check cannot leave it open.
    void run(QAction *opener, const std::function<void(frmWav *)> &use)
    {
        // The handler is registered before the trigger because the wizard is modal. shown proves
        // the handler really ran, and d is closed here only if use left it open.
        bool shown = false;
        testsupport::onNextModal([&](QWidget *d) {
            shown = true;
            auto *wizard = qobject_cast<frmWav *>(d);
            if (wizard)
                use(wizard);
            if (d->isVisible())
                d->close();
        });
        // The opener must exist and be enabled; otherwise triggering it would open nothing.
        QVERIFY(opener && opener->isEnabled());
        opener->trigger();
        QVERIFY(shown);
    }
    void run(const std::function<void(frmWav *)> &use)
    {
        // By default the wizard is opened from the mnuWav menu item.
        run(w->action(QStringLiteral("mnuWav")), use);
    }
};

} // namespace

// Registering the two enums lets them serve as columns of the data-driven tests and be read back
// with QFETCH.
Q_DECLARE_METATYPE(SoundKind)
Q_DECLARE_METATYPE(SoundBrowser)

class TestSounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before every test function, so no test sees settings that an earlier one
    // saved.
    void init() { testsupport::clearSettings(); }

    void soundKindFromTheShownName_data();
    void soundKindFromTheShownName();
    void markup_data();
    void markup();

    void readWave_data();
    void readWave();
    void readMidi_data();
    void readMidi();
    void midiRenderedIntoMemory();
    void playersReportDamagedFilesAndChangeNothing();

    void copyIntoFolder_data();
    void copyIntoFolder();

    void wizardListsAndButtonStates();
    void wizardAddWritesTheMarkupAndGivesThePageTheKeys();
    void wizardCopiesIntoTheWorkingDirectory();
    void wizardCopyFailures();
    void wizardPlayWithoutASoundDevice();
    void wizardDamagedSound();
    void wizardDoneRecoloursWithoutMarkingThePage();
    void wizardVolumeThatCannotBeUsed();
    void wizardFromEveryEntryAndHelp();
};

// ---- markup

void TestSounds::soundKindFromTheShownName_data()
{
    // Only an exact capitalised extension after the last dot counts. Lower case, a longer
    // extension or a bare extension with no dot all give None.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<SoundKind>("kind");
    QTest::newRow("wave") << "RAIN.WAV" << SoundKind::Wave;
    QTest::newRow("MIDI") << "SONG.MID" << SoundKind::Midi;
    QTest::newRow("a dot inside the name") << "A.MID.WAV" << SoundKind::Wave;
    QTest::newRow("nothing chosen yet") << "" << SoundKind::None;
    QTest::newRow("not in capitals: the caller capitalises") << "song.mid" << SoundKind::None;
    QTest::newRow("a longer extension") << "SONG.MIDI" << SoundKind::None;
    QTest::newRow("the extension alone, no dot") << "WAV" << SoundKind::None;
}

void TestSounds::soundKindFromTheShownName()
{
    QFETCH(QString, shown);
    QFETCH(SoundKind, kind);
    QCOMPARE(soundKind(shown), kind);
}

void TestSounds::markup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SoundKind>("kind");
    QTest::addColumn<SoundBrowser>("browser");
    QTest::addColumn<QString>("expected");

    // For a wave, the BGSOUND line has no loop attribute, so the sound plays once. The MIDI rows
    // below add loop="1".
    const QString ieWave = QStringLiteral("<BGSOUND SRC=\"rain.wav\">\r\n");
    const QString netWave = QStringLiteral("<SOUND SRC=\"rain.wav\">\r\n"
                                           "<EMBED src=\"rain.wav\" loop=false hidden=true "
                                           "autostart=true>\r\n");
    QTest::newRow("wave, Internet Explorer: plays once")
        << "rain.wav" << SoundKind::Wave << SoundBrowser::InternetExplorer << ieWave;
    QTest::newRow("wave, Netscape") << "rain.wav" << SoundKind::Wave << SoundBrowser::Netscape
                                    << netWave;
    QTest::newRow("wave, both") << "rain.wav" << SoundKind::Wave << SoundBrowser::Both
                                << ieWave + netWave;

    const QString ieMidi = QStringLiteral("<BGSOUND SRC=\"Song.Mid\" loop=\"1\">\r\n");
    const QString netMidi = QStringLiteral("<SOUND SRC=\"Song.Mid\">\r\n"
                                           "<EMBED src=\"Song.Mid\" loop=true hidden=true "
                                           "autostart=true>\r\n");
    QTest::newRow("MIDI, Internet Explorer: repeats; the name keeps its letter case")
        << "Song.Mid" << SoundKind::Midi << SoundBrowser::InternetExplorer << ieMidi;
    QTest::newRow("MIDI, Netscape") << "Song.Mid" << SoundKind::Midi << SoundBrowser::Netscape
                                    << netMidi;
    QTest::newRow("MIDI, both: three lines")
        << "Song.Mid" << SoundKind::Midi << SoundBrowser::Both << ieMidi + netMidi;
    // With no kind the markup is empty, so markup() compares an empty text and an empty ink
    // string.
    QTest::newRow("no kind: nothing") << "" << SoundKind::None << SoundBrowser::Both << QString();
    // The name is inserted without escaping, so its own quotes end up inside the SRC value.
    QTest::newRow("a name with quotes and blanks goes in as it stands")
        << "my \"big\" song.mid" << SoundKind::Midi << SoundBrowser::InternetExplorer
        << "<BGSOUND SRC=\"my \"big\" song.mid\" loop=\"1\">\r\n";
}

void TestSounds::markup()
{
    QFETCH(QString, name);
    QFETCH(SoundKind, kind);
    QFETCH(SoundBrowser, browser);
    QFETCH(QString, expected);
    const Markup m = backgroundSoundMarkup(name, kind, browser);
    QCOMPARE(m.plainText(), expected);
    // Every character of the markup, including each CR LF, carries the tag ink 'T'.
    QCOMPARE(inks(m), QString(expected.size(), u'T'));
}

// ---- sound files

void TestSounds::readWave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("channels");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<QList<float>>("firstSamples"); // of frame 0, then frame 1

    // Three stereo frames: 16384 / 32768 = 0.5, -16384 reads as -0.5, -32768 as -1.0, and 32767 as
    // 32767/32768, just short of 1. The last frame is silence.
    const QByteArray stereo16 = int16Samples({16384, -16384, -32768, 32767, 0, 0});
    QTest::newRow("16-bit stereo, with a chunk to step over")
        << waveFile(1, 2, 22050, 16, stereo16) << QString() << 2 << qint64(3)
        << QList<float>{0.5f, -0.5f, -1.0f, 32767 / 32768.0f};
    // Eight-bit samples are unsigned and centred on 128: 0x80 reads as 0.0, and 0xC0 as (192 -
    // 128) / 128 = 0.5.
    QTest::newRow("8-bit mono: unsigned samples")
        << waveFile(1, 1, 8000, 8, QByteArray::fromHex("80c04000")) << QString() << 1
        << qint64(4) << QList<float>{0.0f, 0.5f};
    // Each sample is three little-endian bytes: 0x400000 / 0x800000 = 0.5, and the second sample,
    // with its top bit set, reads as -0.5.
    QTest::newRow("24-bit mono")
        << waveFile(1, 1, 48000, 24, QByteArray::fromHex("000040" "0000c0")) << QString() << 1
        << qint64(2) << QList<float>{0.5f, -0.5f};
    QByteArray floats;
    // bit_cast keeps the float's bit pattern, so le writes the four bytes exactly as the float is
    // stored.
    for (float f : {0.25f, -0.75f})
        floats += le(std::bit_cast<quint32>(f), 4);
    QTest::newRow("32-bit float mono") << waveFile(3, 1, 44100, 32, floats) << QString() << 1
                                       << qint64(2) << QList<float>{0.25f, -0.75f};
    QTest::newRow("extensible header naming PCM")
        << waveFile(1, 2, 44100, 16, stereo16, true) << QString() << 2 << qint64(3)
        << QList<float>{0.5f, -0.5f, -1.0f, 32767 / 32768.0f};
    // Five data bytes at two bytes a frame make two whole frames; the fifth byte is ignored.
    QTest::newRow("an odd byte at the end is no frame")
        << waveFile(1, 1, 8000, 16, int16Samples({100, 200}) + "x") << QString() << 1 << qint64(2)
        << QList<float>{100 / 32768.0f, 200 / 32768.0f};

    const QByteArray whole = waveFile(1, 2, 22050, 16, stereo16);
    // The data chunk still claims 12 bytes, but only 9 follow.
    QTest::newRow("cut short in the sound") << whole.left(whole.size() - 3)
                                            << "it is cut short" << 0 << qint64(0)
                                            << QList<float>{};
    // The first 30 bytes stop inside the format body, which runs to byte 36.
    QTest::newRow("cut short in the header") << whole.left(30) << "it is cut short" << 0
                                             << qint64(0) << QList<float>{};
    // A MIDI file given to the wave reader is rejected at the RIFF check.
    QTest::newRow("not a wave file") << testSong() << "it is not a wave file" << 0 << qint64(0)
                                     << QList<float>{};
    // The error text must name both the format tag and the bits per sample.
    QTest::newRow("compressed sound (ADPCM)")
        << waveFile(2, 1, 8000, 4, QByteArray(64, '\0'))
        << "its sound is stored in a form that cannot be played (format 2, 4 bits)" << 0
        << qint64(0) << QList<float>{};
    // A RIFF body that has a data chunk but no format chunk in front of it.
    QByteArray noFormat = "WAVE" + QByteArray("data") + le(2, 4) + "ab";
    QTest::newRow("sound before any format")
        << "RIFF" + le(quint32(noFormat.size()), 4) + noFormat
        << "it is damaged (no sound format before the sound)" << 0 << qint64(0) << QList<float>{};
    QByteArray impossible = waveFile(1, 2, 8000, 16, stereo16);
    // The RIFF header takes 12 bytes and the fmt header 8; then tag, channels, rate and byte rate
    // take 12 more. So offset 32 is the low byte of the block alignment, which is 4 here.
    impossible[32] = 3; // block alignment of 3 bytes for two 16-bit channels
    QTest::newRow("an impossible format") << impossible
                                          << "it is damaged (an impossible sound format)" << 0
                                          << qint64(0) << QList<float>{};
}

void TestSounds::readWave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, channels);
    QFETCH(qint64, frames);
    QFETCH(QList<float>, firstSamples);
    // The leading :: selects the free function, since this slot has the same name.
    const WaveSound w = ::readWave(bytes);
    QCOMPARE(w.error, error);
    // On an error, the remaining fields are not compared.
    if (!error.isEmpty())
        return;
    QCOMPARE(w.channels, channels);
    QCOMPARE(w.frames, frames);
    // The kept bytes must be exactly the whole frames. In the odd-byte row that is 2 frames × 1
    // channel × 2 bytes = 4 of the 5 data bytes.
    QCOMPARE(w.samples.size(), frames * channels * w.bytesPerSample());
    // Position i in the flat list is frame i / channels, channel i % channels. In stereo, i = 3 is
    // frame 1, channel 1.
    for (int i = 0; i < firstSamples.size(); ++i)
        QCOMPARE(w.sample(i / channels, i % channels), firstSamples[i]);
}

void TestSounds::readMidi_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("seconds");

    const QByteArray song = testSong();
    QTest::newRow("tempo change, running status, system exclusive")
        << song << QString() << 1.5;
    // 192 ticks at 96 ticks a quarter note make two quarter notes, which is one second at the
    // default 120 beats a minute.
    QTest::newRow("format 0, no tempo: 120 beats a minute")
        << midiFile(0, 96, {vlq(0) + QByteArray::fromHex("903c40") + vlq(192) +
                            QByteArray::fromHex("803c40") + vlq(0) + EndOfTrack})
        << QString() << 1.0;
    // A division with its top bit set counts frames. The high byte 0xE7, read as signed, is -25
    // frames a second, and the low byte 0x28 is 40 ticks a frame, so 1000 ticks take 1000 / (25 ×
    // 40) = 1 second.
    QTest::newRow("frames per second: 25 frames of 40 ticks")
        << midiFile(0, 0xE728, {vlq(1000) + EndOfTrack}) << QString() << 1.0;
    QByteArray withOther = song;
    // Offset 14 is just past the 14-byte header chunk, so the unknown chunk lands before the first
    // track.
    withOther.insert(14, chunk("XFIH", "anything"));
    QTest::newRow("a chunk of another kind is stepped over") << withOther << QString() << 1.5;

    QTest::newRow("not a MIDI file") << waveFile(1, 1, 8000, 8, "ab") << "it is not a MIDI file"
                                     << 0.0;
    // Dropping the last five bytes cuts the file off inside the note track.
    QTest::newRow("cut short") << song.left(song.size() - 5) << "it is cut short" << 0.0;
    // Byte 11 is the low byte of the header's track count. It is raised to 2, but only one track
    // follows.
    QTest::newRow("a track missing") << midiFile(1, 480, {vlq(0) + EndOfTrack}).replace(11, 1, "\2")
                                     << "it is cut short" << 0.0;
    // The first event has no status byte, so running status has nothing to repeat.
    QTest::newRow("running status with nothing to run on")
        << midiFile(0, 96, {vlq(0) + QByteArray::fromHex("3c40") + EndOfTrack})
        << "it is damaged (track 1)" << 0.0;
    // A byte with its top bit set stands where a data byte must be.
    QTest::newRow("a data byte with its top bit set")
        << midiFile(0, 96, {vlq(0) + QByteArray::fromHex("903c80") + vlq(0) + EndOfTrack})
        << "it is damaged (track 1)" << 0.0;
    // The meta event claims more bytes than the track holds, and no end-of-track follows.
    QTest::newRow("an event running past its track")
        << midiFile(0, 96, {vlq(0) + QByteArray::fromHex("ff0310") + "abc"})
        << "it is damaged (track 1)" << 0.0;
    // A division of 0 gives no ticks a quarter note, so no duration can be worked out.
    QTest::newRow("zero ticks per quarter note")
        << midiFile(0, 0, {vlq(0) + EndOfTrack}) << "it is damaged (an impossible MIDI header)"
        << 0.0;
}

void TestSounds::readMidi()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(double, seconds);
    const MidiSong s = ::readMidi(bytes);
    QCOMPARE(s.error, error);
    // The length in seconds is only compared when the file was read without an error.
    if (error.isEmpty())
        QCOMPARE(s.seconds, seconds);
}

void TestSounds::midiRenderedIntoMemory()
{
    // A missing sound font makes the test fail rather than be skipped.
    if (MidiSynth::soundFontPath().isEmpty())
        QFAIL("the General MIDI sound font (fluid-soundfont-gm) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.mid"));
    writeAll(path, testSong());

    // With memory output, sound only comes out through render(); nothing reaches a device.
    modPlayMidi player(modPlayMidi::Output::Memory);
    QCOMPARE(player.OpenMidi(path), QString());
    // The spy is created before PlayMidi, so an early playing signal is still caught; the test
    // waits only if none has come yet.
    QSignalSpy playing(&player, &modPlayMidi::playing);
    player.PlayMidi();
    // The synthesiser starts on another thread; the interface thread is free meanwhile.
    if (playing.isEmpty())
        QVERIFY(playing.wait(60000));
    QCOMPARE(MidiSynth::instance().state(), MidiSynth::State::Ready);

    // Each block holds Block frames of two interleaved channels, hence 2 * Block floats per buffer
    // and 2 * got values per rendered block.
    constexpr qsizetype Block = 256;
    std::vector<float> buffer(2 * Block);
    qint64 frames = 0, songEnd = -1;
    double firstHalf = 0, secondHalf = 0;
    // render returns the number of frames it wrote, and 0 once there is no more sound, which ends
    // the loop.
    for (qsizetype got; (got = player.render(buffer.data(), Block)) > 0;) {
        // The squares of the samples are summed into firstHalf before 0.75 s (SampleRate * 3 / 4,
        // half of the 1.5 s song) and into secondHalf after it. songEnd is set only after this
        // inner loop, so the block in which the end is reached is still counted, but the ring-out
        // after it is not.
        for (qsizetype i = 0; i < 2 * got && songEnd < 0; ++i)
            (frames < MidiSynth::SampleRate * 3 / 4 ? firstHalf : secondHalf) +=
                double(buffer[i]) * buffer[i];
        frames += got;
        // songEnd is the frame count after the first block that reports the end, so it is accurate
        // to one block.
        if (songEnd < 0 && player.reachedEnd())
            songEnd = frames;
        // A ten-second limit turns a song that never ends into a failure instead of an endless
        // loop.
        QVERIFY2(frames < 10 * MidiSynth::SampleRate, "the song never ends");
    }
    // The events take as long as the file says, to a block; the last note then rings out for a
    // moment, and the sound comes to an end.
    QVERIFY2(std::abs(songEnd - qint64(1.5 * MidiSynth::SampleRate)) <= 2 * Block,
             qPrintable(QString::number(songEnd)));
    // The ring-out after the last event may last at most five seconds.
    QVERIFY(frames < songEnd + 5 * MidiSynth::SampleRate);
    // Sounding all through, in both halves (not silence).
    QVERIFY(firstHalf > 1.0);
    QVERIFY(secondHalf > 1.0);

    // Played again, it starts from the beginning; closed, nothing more comes.
    player.PlayMidi();
    QVERIFY(player.isPlaying());
    QCOMPARE(player.render(buffer.data(), Block), Block);
    player.CloseMidi();
    QVERIFY(!player.isPlaying());
    // After CloseMidi, render gives nothing at all.
    QCOMPARE(player.render(buffer.data(), Block), 0);
}

void TestSounds::playersReportDamagedFilesAndChangeNothing()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.mid"));
    const QString cut = dir.filePath(QStringLiteral("cut.mid"));
    writeAll(good, testSong());
    // 40 bytes end two bytes before the tempo track's end at byte 42.
    writeAll(cut, testSong().left(40));

    modPlayMidi midi(modPlayMidi::Output::Memory);
    QCOMPARE(midi.OpenMidi(good), QString());
    // A failed open returns its reason as text.
    QCOMPARE(midi.OpenMidi(cut), QStringLiteral("it is cut short"));
    QCOMPARE(midi.fileName(), good); // the file open before stays open
    // The length is still that of the good song.
    QCOMPARE(midi.seconds(), 1.5);
    // For a missing file only the presence of a message is checked, not its wording.
    QVERIFY(!midi.OpenMidi(dir.filePath(QStringLiteral("missing.mid"))).isEmpty());

    WavePlayer wave;
    const QString broken = dir.filePath(QStringLiteral("broken.wav"));
    // 12 RIFF bytes plus the 24-byte format chunk end at 36, so the first 44 bytes stop inside the
    // LIST chunk, before any data.
    writeAll(broken, waveFile(1, 1, 8000, 16, int16Samples({1, 2, 3})).left(44));
    wave.open(broken);
    // The spy is made after open, so it sees only signals from the call to sound() onward.
    QSignalSpy status(&wave, &WavePlayer::status);
    QCOMPARE(wave.sound(), QStringLiteral("it is cut short"));
    QVERIFY(!wave.isPlaying());
    QVERIFY(status.isEmpty());
}

// ---- copying into the working directory

void TestSounds::copyIntoFolder_data()
{
    QTest::addColumn<QByteArray>("there"); // what the working directory holds under the name
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("after");
    using O = FileCopy::Outcome;
    // A null array means there is no file of that name in the destination; an empty array would
    // mean an empty file.
    QTest::newRow("nothing there: copied") << QByteArray() << false << int(O::Copied)
                                           << QByteArray("new sound");
    QTest::newRow("the same bytes there: nothing to do")
        << QByteArray("new sound") << false << int(O::AlreadyThere) << QByteArray("new sound");
    QTest::newRow("a different file there: left alone")
        << QByteArray("old sound") << false << int(O::Exists) << QByteArray("old sound");
    QTest::newRow("a different file there, replace asked for")
        << QByteArray("old sound") << true << int(O::Copied) << QByteArray("new sound");
}

void TestSounds::copyIntoFolder()
{
    QFETCH(QByteArray, there);
    QFETCH(bool, replace);
    QFETCH(int, outcome);
    QFETCH(QByteArray, after);
    QTemporaryDir from, to;
    writeAll(from.filePath(QStringLiteral("a.wav")), "new sound");
    if (!there.isNull())
        writeAll(to.filePath(QStringLiteral("a.wav")), there);
    const FileCopy copy =
        ::copyIntoFolder(from.filePath(QStringLiteral("a.wav")), to.path(), replace);
    QCOMPARE(int(copy.outcome), outcome);
    // target is the same name in the destination folder, whatever the outcome.
    QCOMPARE(copy.target, to.filePath(QStringLiteral("a.wav")));
    QCOMPARE(testsupport::readAll(copy.target), after);
    // Afterwards a.wav is the only file in the destination.
    QCOMPARE(QDir(to.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.wav")});
}

// ---- the wizard

void TestSounds::wizardListsAndButtonStates()
{
    Fixture f;
    // Only .wav and .mid names, in any letter case, qualify. notes.txt, d.midi and the hidden
    // .hidden.wav must all stay out of the list.
    for (const char *name : {"b.MID", "a.wav", "C.Wav", "notes.txt", "d.midi", ".hidden.wav"})
        writeAll(f.work.filePath(QLatin1String(name)), "x");
    // "empty" is used for the empty-folder state below; "more" holds one real song.
    QDir(f.work.path()).mkdir(QStringLiteral("empty"));
    QDir(f.work.path()).mkdir(QStringLiteral("more"));
    writeAll(f.work.filePath(QStringLiteral("more/e.mid")), testSong());

    f.run([&](frmWav *d) {
        // Defaults on opening: the optBOTH choice and a checked copy box.
        QCOMPARE(d->windowTitle(), QStringLiteral("Background Sound Wizard"));
        QVERIFY(child<QRadioButton>(d, "optBOTH")->isChecked());
        QVERIFY(child<QCheckBox>(d, "chkCopy")->isChecked());
        // Both kinds in any letter case, in alphabetical order; nothing else.
        QCOMPARE(listed(d), (QStringList{"a.wav", "b.MID", "C.Wav"}));
        // Going from the program's folder to the working directory was a change of folder.
        QCOMPARE(states(d), QStringLiteral("P-A-"));
        // Until a file is chosen, the kind is None.
        QCOMPARE(d->kind(), SoundKind::None);

        chooseFile(d, QStringLiteral("b.MID"));
        // The label shows the name in capitals, which is the form soundKind needs.
        QCOMPARE(child<QLabel>(d, "Label2")->text(), QStringLiteral("B.MID"));
        QCOMPARE(d->kind(), SoundKind::Midi);
        // Once a file is chosen Stop is enabled; the copy box stays off in the working directory.
        QCOMPARE(states(d), QStringLiteral("PSA-"));
        chooseFile(d, QStringLiteral("C.Wav"));
        QCOMPARE(d->kind(), SoundKind::Wave);
        QCOMPARE(states(d), QStringLiteral("PSA-"));

        // Into a folder with the keys: Enter goes into it and presses no button.
        auto *dirs = child<QTreeWidget>(d, "Dir1");
        const auto more = dirs->findItems(QStringLiteral("more"),
                                          Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(more.size(), 1);
        dirs->setCurrentItem(more.first());
        dirs->setFocus();
        QTest::keyClick(dirs, Qt::Key_Return);
        QVERIFY(d->isVisible());
        // Enter moved the lists into "more" instead of closing the wizard.
        QCOMPARE(d->lists().folder(), f.work.filePath(QStringLiteral("more")));
        QCOMPARE(listed(d), QStringList{QStringLiteral("e.mid")});
        // Away from the working directory, the copy box becomes available.
        QCOMPARE(states(d), QStringLiteral("PSAC"));

        // An empty folder: nothing to play or add; Stop as it was.
        d->lists().setFolder(f.work.filePath(QStringLiteral("empty")));
        QCOMPARE(states(d), QStringLiteral("-S-C"));
        // Back to the working directory: the copy box goes off.
        d->lists().setFolder(f.work.path());
        QCOMPARE(states(d), QStringLiteral("PSA-"));
    });

    // Opened while the program's folder is the working directory: no change of folder, so the
    // buttons keep their first state.
    const QString before = QDir::currentPath();
    // The current directory is restored below so later tests are not affected.
    QDir::setCurrent(f.work.path());
    f.run([&](frmWav *d) { QCOMPARE(states(d), QStringLiteral("----")); });
    QDir::setCurrent(before);
    // Neither run showed a message box.
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestSounds::wizardAddWritesTheMarkupAndGivesThePageTheKeys()
{
    Fixture f;
    writeAll(f.work.filePath(QStringLiteral("Tune.Mid")), testSong());
    f.page().setText(QStringLiteral("<BODY>"));
    // The cursor is at 6, just after "<BODY>", which is where the markup goes in.
    f.page().setSelStart(6);
    // Reset so that the check after the run shows Add set it.
    f.w->PageChanged = false;
    // The window is shown and made active so that focus can be handed back to the page.
    f.w->show();
    QApplication::setActiveWindow(f.w.get());
    f.w->sTab1()->setFocus(); // where the keys were before the wizard

    // Opened this time from the second menu item, mnuWav2.
    f.run(f.w->action(QStringLiteral("mnuWav2")), [&](frmWav *d) {
        chooseFile(d, QStringLiteral("Tune.Mid"));
        // optNET gives only the SOUND and EMBED lines.
        child<QRadioButton>(d, "optNET")->click();
        button(d, "cmdAdd")->click();
        // Add closes the wizard itself.
        QVERIFY(!d->isVisible());
    });
    const QString markup = QStringLiteral("<SOUND SRC=\"Tune.Mid\">\r\n<EMBED src=\"Tune.Mid\" "
                                          "loop=true hidden=true autostart=true>\r\n");
    QCOMPARE(f.page().Text(), "<BODY>" + markup);
    // From offset 6 on, every inserted character is in tag ink.
    QCOMPARE(inks(f.page()).mid(6), QString(markup.size(), u'T'));
    // The insertion ink returns to Normal, so text typed afterwards is not coloured as a tag.
    QCOMPARE(f.page().insertionInk(), Ink::Normal);
    QVERIFY(f.w->PageChanged);
    // QTRY because the focus change may arrive later; the keys go to the page, not to sTab1.
    QTRY_COMPARE(f.w->focusWidget(), &f.page());
    // The copy box was off (the working directory itself): nothing asked, nothing copied.
    QVERIFY(f.prompts.asked.isEmpty());
    QCOMPARE(QDir(f.work.path()).entryList(QDir::Files), QStringList{QStringLiteral("Tune.Mid")});

    // Add with nothing chosen writes nothing, and the close box writes nothing either.
    f.page().setText(QString());
    f.run([&](frmWav *d) { button(d, "cmdAdd")->click(); });
    f.run([&](frmWav *d) {
        chooseFile(d, QStringLiteral("Tune.Mid"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(f.page().isEmpty());
}

void TestSounds::wizardCopiesIntoTheWorkingDirectory()
{
    Fixture f;
    const QByteArray song = testSong();
    writeAll(f.other.filePath(QStringLiteral("Song.mid")), song);
    // Each call opens the wizard, moves to the other folder, chooses Song.mid with optIE and adds
    // it, leaving the copy box checked.
    auto addFromOther = [&] {
        f.run([&](frmWav *d) {
            d->lists().setFolder(f.other.path());
            QVERIFY(child<QCheckBox>(d, "chkCopy")->isEnabled());
            chooseFile(d, QStringLiteral("Song.mid"));
            child<QRadioButton>(d, "optIE")->click();
            button(d, "cmdAdd")->click();
        });
    };
    const QString target = f.work.filePath(QStringLiteral("Song.mid"));

    addFromOther();
    QCOMPARE(testsupport::readAll(target), song);
    // The MIDI form of the BGSOUND line, with loop="1".
    QCOMPARE(f.page().Text(), QStringLiteral("<BGSOUND SRC=\"Song.mid\" loop=\"1\">\r\n"));
    QVERIFY(f.prompts.asked.isEmpty());

    // The same file again: already there, nothing asked.
    addFromOther();
    QVERIFY(f.prompts.asked.isEmpty());

    // A different file of that name is replaced only when the author says so.
    writeAll(target, "the author's own song");
    // The answer is queued before the run that asks for it.
    f.prompts.answerMessage(QMessageBox::No);
    addFromOther();
    // asked keeps a record of every question, so this is the first one in the whole test.
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // The question names the file in quotes and offers Yes and No.
    QVERIFY(f.prompts.asked[0].text.contains(QStringLiteral("\"Song.mid\"")));
    QCOMPARE(testsupport::readAll(target), QByteArray("the author's own song"));
    f.prompts.answerMessage(QMessageBox::Yes);
    addFromOther();
    QCOMPARE(testsupport::readAll(target), song);
    // The markup went in every time, whatever became of the copy.
    QCOMPARE(f.page().Text().count(QStringLiteral("<BGSOUND")), 4);
}

void TestSounds::wizardCopyFailures()
{
    Fixture f;
    // a.wav is in the working directory and b.wav in the other folder.
    writeAll(f.work.filePath(QStringLiteral("a.wav")), "x");
    writeAll(f.other.filePath(QStringLiteral("b.wav")), "y");

    // Add before any file was chosen, away from the working directory: the copy of no file
    // fails with the wizard's own message.
    f.prompts.answerMessage(QMessageBox::Ok);
    f.run([&](frmWav *d) {
        d->lists().setFolder(f.other.path());
        button(d, "cmdAdd")->click();
    });
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("File Copy Error"));
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Please Select A File in the First File List"));
    QVERIFY(f.page().isEmpty());

    // A copy onto itself (the same folder under another name) does nothing.
    const QString link = f.other.filePath(QStringLiteral("work-link"));
    // The link gives the working directory a second path, so the wizard sees a different folder
    // and enables the copy box.
    QVERIFY(QFile::link(f.work.path(), link));
    f.prompts.asked.clear();
    f.run([&](frmWav *d) {
        d->lists().setFolder(link);
        QVERIFY(child<QCheckBox>(d, "chkCopy")->isEnabled());
        chooseFile(d, QStringLiteral("a.wav"));
        button(d, "cmdAdd")->click();
    });
    QVERIFY(f.prompts.asked.isEmpty());
    QCOMPARE(testsupport::readAll(f.work.filePath(QStringLiteral("a.wav"))), QByteArray("x"));

    // A working directory nothing may be written to: the failure is reported with its reason,
    // and the markup stays.
    QTemporaryDir locked;
    // Running as root, permission bits do not stop writing, so /proc, where new files cannot be
    // made, is used instead of the locked folder.
    const QString readOnly = geteuid() == 0 ? QStringLiteral("/proc") : locked.path();
    if (geteuid() != 0)
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    f.w->WorkDir = readOnly;
    f.page().setText(QString());
    f.prompts.asked.clear();
    f.prompts.answerMessage(QMessageBox::Ok);
    f.run([&](frmWav *d) {
        d->lists().setFolder(f.other.path());
        chooseFile(d, QStringLiteral("b.wav"));
        child<QRadioButton>(d, "optIE")->click();
        button(d, "cmdAdd")->click();
    });
    // Write permission is restored so QTemporaryDir can delete the folder.
    if (geteuid() != 0)
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("File Copy Error"));
    QVERIFY2(f.prompts.asked[0].text.startsWith(
                 QStringLiteral("File could not be copied to Work Dir.\n\n")),
             qPrintable(f.prompts.asked[0].text));
    // The prefix is 39 characters long, so a length above 40 needs at least two characters of
    // reason after it.
    QVERIFY(f.prompts.asked[0].text.size() > 40); // the reason follows
    QVERIFY(!QFileInfo::exists(readOnly + QStringLiteral("/b.wav")));
    // The markup went in even though the copy failed; for a wave it has no loop.
    QCOMPARE(f.page().Text(), QStringLiteral("<BGSOUND SRC=\"b.wav\">\r\n"));
}

void TestSounds::wizardPlayWithoutASoundDevice()
{
    Fixture f;
    writeAll(f.work.filePath(QStringLiteral("song.mid")), testSong());
    // 800 samples of 1000 at 8000 Hz make a beep of 0.1 s.
    writeAll(f.work.filePath(QStringLiteral("beep.wav")),
             waveFile(1, 1, 8000, 16, int16Samples(QList<int>(800, 1000))));
    // Checked once, before the run: the wave messages are only compared when there is no output
    // device.
    const bool noWaveDevice = QMediaDevices::audioOutputs().isEmpty();

    f.run([&](frmWav *d) {
        auto *status = child<QStatusBar>(d, "StatusBar1");
        chooseFile(d, QStringLiteral("song.mid"));
        button(d, "cmdPlay")->click();
        // Play waits for the song (no second start meanwhile); Stop is there.
        QVERIFY(!button(d, "cmdPlay")->isEnabled() || !d->midi().isPlaying());
        QVERIFY(button(d, "cmdStop")->isEnabled());
        // The synthesiser may take a long time to become ready, so the wait allows up to 60 s for
        // either message.
        QTRY_VERIFY_WITH_TIMEOUT(
            status->currentMessage().startsWith(QStringLiteral("No sound device")) ||
                status->currentMessage().startsWith(QStringLiteral("Playing")),
            60000);
        if (status->currentMessage().startsWith(QStringLiteral("No sound device"))) {
            // Nothing plays, and Play may be pressed again at once.
            QCOMPARE(status->currentMessage(),
                     QStringLiteral("No sound device is available: song.mid is not played."));
            QVERIFY(!d->midi().isPlaying());
            QVERIFY(button(d, "cmdPlay")->isEnabled());
        } else {
            QVERIFY(!button(d, "cmdPlay")->isEnabled());
        }
        // In either case, Stop ends playback and enables Play again.
        button(d, "cmdStop")->click();
        QVERIFY(!d->midi().isPlaying());
        QVERIFY(button(d, "cmdPlay")->isEnabled());

        chooseFile(d, QStringLiteral("beep.wav"));
        button(d, "cmdPlay")->click();
        // With a device the wave may really play, so then only Stop is checked.
        if (noWaveDevice) {
            QCOMPARE(status->currentMessage(),
                     QStringLiteral("No sound device is available: beep.wav is not played."));
            QVERIFY(!d->MMControl1().isPlaying());
        }
        QVERIFY(button(d, "cmdStop")->isEnabled());
        button(d, "cmdStop")->click();
        QVERIFY(!d->MMControl1().isPlaying());
    });
    // No message box at any point.
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestSounds::wizardDamagedSound()
{
    Fixture f;
    // The note track's body starts at byte 50, so the first 60 bytes end inside it.
    writeAll(f.work.filePath(QStringLiteral("Cut.Mid")), testSong().left(60));
    // Not a RIFF file at all.
    writeAll(f.work.filePath(QStringLiteral("fake.wav")), "not a sound at all");
    // One Ok is queued for each damaged file's message.
    f.prompts.answerMessage(QMessageBox::Ok);
    f.prompts.answerMessage(QMessageBox::Ok);
    f.run([&](frmWav *d) {
        for (const char *name : {"Cut.Mid", "fake.wav"}) {
            chooseFile(d, QLatin1String(name));
            // Clicking Play on a damaged file must leave every button exactly as it was.
            const QString before = states(d);
            button(d, "cmdPlay")->click();
            QCOMPARE(states(d), before);
            QVERIFY(!d->midi().isPlaying());
            QVERIFY(!d->MMControl1().isPlaying());
            // The reason goes to a message box, not to the status bar.
            QVERIFY(child<QStatusBar>(d, "StatusBar1")->currentMessage().isEmpty());
        }
    });
    QCOMPARE(f.prompts.asked.size(), 2);
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Cut.Mid cannot be played: it is cut short."));
    QCOMPARE(f.prompts.asked[1].text,
             QStringLiteral("fake.wav cannot be played: it is not a wave file."));
    QCOMPARE(f.prompts.asked[1].title, QStringLiteral("Marquill"));
    QCOMPARE(f.prompts.asked[1].buttons, QMessageBox::Ok);
}

void TestSounds::wizardDoneRecoloursWithoutMarkingThePage()
{
    Fixture f;
    f.page().setText(QStringLiteral("<B>bold</B>"));
    f.w->PageChanged = false;
    // The ink string is taken before the wizard opens, so the run's effect on the colours can be
    // seen.
    const QString plain = inks(f.page());
    f.run([&](frmWav *d) { button(d, "cmdExit")->click(); });
    QCOMPARE(f.page().Text(), QStringLiteral("<B>bold</B>"));
    QVERIFY(inks(f.page()) != plain); // recoloured: the tags in the tag ink
    // "<B>" is three characters, all in tag ink.
    QCOMPARE(inks(f.page()).left(3), QStringLiteral("TTT"));
    // Recolouring alone does not mark the page as changed.
    QVERIFY(!f.w->PageChanged);
}

void TestSounds::wizardVolumeThatCannotBeUsed()
{
    Fixture f;
    // "gone" is never created, so the added drive entry points at a folder that does not exist.
    QTemporaryDir stick;
    // Retry makes the wizard try again and fail again; Ignore gives up. Hence exactly two prompts.
    f.prompts.answerMessage(QMessageBox::Retry);
    f.prompts.answerMessage(QMessageBox::Ignore);
    f.run([&](frmWav *d) {
        auto *drive = child<QComboBox>(d, "Drive1");
        const int before = drive->currentIndex();
        const QString gone = stick.filePath(QStringLiteral("gone"));
        drive->addItem(QStringLiteral("Stick"), gone);
        drive->setCurrentIndex(drive->count() - 1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted here as a user choosing the entry would.
        Q_EMIT drive->activated(drive->count() - 1);
        // The drive selection falls back to the one shown before.
        QCOMPARE(drive->currentIndex(), before);
        // The lists stay in the working directory, compared in its cleaned form.
        QCOMPARE(d->lists().folder(), QDir::cleanPath(f.work.path()));
    });
    QCOMPARE(f.prompts.asked.size(), 2);
    for (const ScriptedPrompts::Asked &asked : f.prompts.asked) {
        QCOMPARE(asked.title, QStringLiteral("Error Number  68!"));
        QCOMPARE(asked.text, QStringLiteral("Device unavailable"));
        QCOMPARE(asked.buttons, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        QCOMPARE(asked.icon, QMessageBox::Critical);
    }
}

void TestSounds::wizardFromEveryEntryAndHelp()
{
    Fixture f;
    // Both menu items are checked to be enabled.
    for (const char *item : {"mnuWav", "mnuWav2"})
        QVERIFY2(f.w->action(QLatin1String(item))->isEnabled(), item);
    // The toolbar button is a third way to open the wizard.
    QAction *wav = f.w->toolbarButton(QStringLiteral("wav"));
    QVERIFY(wav->isEnabled());
    QString fragment;
    f.run(wav, [&](frmWav *d) {
        button(d, "cmdHelp")->click();
        // If helpWindow returns null, fragment stays empty and the comparison below fails.
        if (HelpWindow *help = helpWindow())
            fragment = help->browser()->source().fragment();
    });
    QCOMPARE(fragment, QStringLiteral("topic200"));
    // The help window is closed so it does not stay open after the test.
    if (HelpWindow *help = helpWindow())
        help->close();
}

MARQUILL_TEST_MAIN(TestSounds)
#include "tst_sounds.moc"
