#pragma once
// MIDI playback for the sound wizard: one file at a time, played by the program's synthesiser
// (MidiSynth) on the sound device, or rendered into memory for tests and measurements.
// OpenMidi reads and checks the file, PlayMidi plays it from its start, CloseMidi stops at once.
// Playback never shows a message: when there is no sound device, or the synthesiser cannot
// start, status() says so in a line and nothing is played; the next PlayMidi tries again.

#include <QByteArray>
#include <QObject>
#include <QString>

typedef struct _fluid_audio_driver_t fluid_audio_driver_t;
typedef struct _fluid_player_t fluid_player_t;
class QTimer;

class modPlayMidi : public QObject
{
    Q_OBJECT
public:
    enum class Output {
        Device, // the system's sound device, through FluidSynth's own audio drivers
        Memory, // nothing is heard: render() pulls the sound
    };
    explicit modPlayMidi(Output output = Output::Device, QObject *parent = nullptr);
    ~modPlayMidi() override;

    // Reads and checks the file. Empty when it can be played; otherwise what is wrong with it, and
    // the file open before stays open.
    QString OpenMidi(const QString &path);
    // Plays the open file from its start. On first use the synthesiser starts first (on another
    // thread): the song begins when it is ready, unless CloseMidi came in between.
    void PlayMidi();
    // Stops at once and forgets the file.
    void CloseMidi();

    bool isOpen() const { return !m_path.isEmpty(); }
    QString fileName() const { return m_path; }
    // Playing, or waiting for the synthesiser to begin.
    bool isPlaying() const { return m_wanted || m_player; }
    // Every event of the song has been played (its last notes may still ring out).
    bool reachedEnd() const;
    // The song's length by its own tempo map.
    double seconds() const { return m_seconds; }

    // Memory output while playing: renders up to `frames` stereo frames (interleaved left,
    // right) into `out` and returns how many; 0 once the song is over and its last notes have
    // rung out.
    qsizetype render(float *out, qsizetype frames);

Q_SIGNALS:
    // The song has begun.
    void playing();
    // Playback ended without CloseMidi: the song is over, or it could not begin.
    void stopped();
    // A line for the status bar; empty to clear it.
    void status(const QString &line);

private:
    void synthStarted(bool ok);
    void begin();
    void stopPlayer();
    bool openDevice();
    void poll();

    Output m_output;
    QString m_path;
    QByteArray m_bytes;
    double m_seconds = 0;
    bool m_wanted = false; // PlayMidi came while the synthesiser was starting
    fluid_player_t *m_player = nullptr;
    fluid_audio_driver_t *m_driver = nullptr;
    QTimer *m_poll = nullptr;
};
