/*
 * Plays one MIDI file on the shared synthesiser. OpenMidi keeps the file's bytes; PlayMidi either
 * begins at once or waits for the synthesiser's started signal; begin then builds a FluidSynth
 * player over those bytes, with an audio driver for device output. For device output, a timer
 * stops the player and emits stopped once it is no longer playing, while memory output is pulled
 * through render. The synthesiser's owner records which player holds it, so a new player closes
 * the old one first.
 */
#include "platform/modplaymidi.h"

#include "platform/midisynth.h"
#include "platform/soundfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <fluidsynth.h>

modPlayMidi::modPlayMidi(Output output, QObject *parent) : QObject(parent), m_output(output)
{
    // Device playback ends on its own at the end of the song; a look four times a second tells.
    m_poll = new QTimer(this);
    m_poll->setInterval(250);
    connect(m_poll, &QTimer::timeout, this, &modPlayMidi::poll);
    connect(&MidiSynth::instance(), &MidiSynth::started, this, &modPlayMidi::synthStarted);
}

modPlayMidi::~modPlayMidi()
{
    CloseMidi();
}

QString modPlayMidi::OpenMidi(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    // The song is parsed only to check it and learn its length; the player later reads the raw
    // bytes kept below.
    const MidiSong song = readMidi(bytes);
    if (!song.error.isEmpty())
        return song.error;
    // The old file closes only after the new one checks out, so a failing file leaves the previous
    // one untouched.
    CloseMidi();
    m_path = path;
    m_bytes = bytes;
    m_seconds = song.seconds;
    return {};
}

void modPlayMidi::PlayMidi()
{
    if (!isOpen())
        return;
    // A repeated PlayMidi restarts from the beginning: the old player and device go before
    // anything new begins.
    stopPlayer();
    MidiSynth &synth = MidiSynth::instance();
    m_wanted = true;
    switch (synth.state()) {
    case MidiSynth::State::Ready:
        begin();
        return;
    case MidiSynth::State::Failed:
        m_wanted = false;
        Q_EMIT status(tr("MIDI files cannot be played: %1.").arg(synth.failure()));
        Q_EMIT stopped();
        return;
    case MidiSynth::State::NotStarted:
    case MidiSynth::State::Starting:
        break;
    }
    Q_EMIT status(tr("Loading the MIDI instruments..."));
    // start does nothing once loading has begun, so a call while Starting simply waits for the
    // same started signal.
    synth.start();
}

void modPlayMidi::synthStarted(bool ok)
{
    // Every player listens to started, so only those still waiting act; CloseMidi, or a begin that
    // already ran, has cleared m_wanted.
    if (!m_wanted)
        return;
    if (ok) {
        begin();
        return;
    }
    m_wanted = false;
    Q_EMIT status(tr("MIDI files cannot be played: %1.").arg(MidiSynth::instance().failure()));
    Q_EMIT stopped();
}

void modPlayMidi::begin()
{
    // Cleared first so that a later started signal cannot begin the song a second time.
    m_wanted = false;
    MidiSynth &synth = MidiSynth::instance();
    // One song at a time on the one synthesiser.
    if (auto *other = qobject_cast<modPlayMidi *>(synth.owner()); other && other != this)
        other->CloseMidi();
    synth.setOwner(this);
    // Clears notes and instrument choices left on the shared synthesiser by the previous song.
    fluid_synth_system_reset(synth.synth());

    // The device opens before the player is made, so a missing device leaves no player to tear
    // down.
    if (m_output == Output::Device && !openDevice()) {
        Q_EMIT status(tr("No sound device is available: %1 is not played.")
                          .arg(QFileInfo(m_path).fileName()));
        Q_EMIT stopped();
        return;
    }
    m_player = new_fluid_player(synth.synth());
    if (!m_player || fluid_player_add_mem(m_player, m_bytes.constData(), size_t(m_bytes.size())) !=
                          FLUID_OK ||
        fluid_player_play(m_player) != FLUID_OK) {
        // Deletes any partly made player and gives up ownership of the synthesiser.
        stopPlayer();
        Q_EMIT status(tr("%1 cannot be played.").arg(QFileInfo(m_path).fileName()));
        Q_EMIT stopped();
        return;
    }
    // Memory output gets no poll and no status line; its end shows through reachedEnd and render.
    if (m_output == Output::Device) {
        m_poll->start();
        Q_EMIT status(tr("Playing %1").arg(QFileInfo(m_path).fileName()));
    }
    Q_EMIT playing();
}

// The first audio driver that opens a device; there is no fallback inside FluidSynth.
bool modPlayMidi::openDevice()
{
    fluid_settings_t *settings = MidiSynth::instance().settings();
    for (const char *driver : {"pulseaudio", "alsa"}) {
        // The driver name is written into the shared settings, where the last one tried stays.
        fluid_settings_setstr(settings, "audio.driver", driver);
        m_driver = new_fluid_audio_driver(settings, MidiSynth::instance().synth());
        if (m_driver)
            return true;
    }
    return false;
}

void modPlayMidi::stopPlayer()
{
    m_poll->stop();
    // The device first, so that nothing renders while the player goes.
    if (m_driver) {
        delete_fluid_audio_driver(m_driver);
        m_driver = nullptr;
    }
    MidiSynth &synth = MidiSynth::instance();
    if (m_player) {
        fluid_player_stop(m_player);
        delete_fluid_player(m_player);
        m_player = nullptr;
        // Channel -1 silences every channel, so notes still sounding stop at once.
        if (synth.synth())
            fluid_synth_all_sounds_off(synth.synth(), -1);
    }
    // Another player may have taken the synthesiser meanwhile; only the current owner releases it.
    if (synth.owner() == this)
        synth.setOwner(nullptr);
}

void modPlayMidi::CloseMidi()
{
    const bool wasPlaying = m_player != nullptr;
    m_wanted = false;
    stopPlayer();
    m_path.clear();
    m_bytes.clear();
    m_seconds = 0;
    // Only device playback shows a Playing line, so only then is there one to clear.
    if (wasPlaying && m_output == Output::Device)
        Q_EMIT status(QString());
}

void modPlayMidi::poll()
{
    // A missing player or any status other than playing means the song has ended.
    if (m_player && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING)
        return;
    stopPlayer();
    Q_EMIT status(QString());
    Q_EMIT stopped();
}

bool modPlayMidi::reachedEnd() const
{
    if (!m_player)
        return false;
    // Either the player has stopped, or its tick position has reached the song's total.
    return fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING ||
           fluid_player_get_current_tick(m_player) >= fluid_player_get_total_ticks(m_player);
}

qsizetype modPlayMidi::render(float *out, qsizetype frames)
{
    // Returns 0 when not playing, which tells the caller to stop pulling.
    if (!m_player || m_output != Output::Memory ||
        fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING)
        return 0;
    // Left samples go to even indices and right to odd ones: 3 frames fill out[0..5] as L0 R0 L1
    // R1 L2 R2.
    fluid_synth_write_float(MidiSynth::instance().synth(), int(frames), out, 0, 2, out, 1, 2);
    return frames;
}
