#pragma once
// The program's one MIDI synthesiser: FluidSynth with the General MIDI sound font of the system
// (Debian's fluid-soundfont-gm). Loading the sound font takes a noticeable moment, so it happens
// once, on first use, on a thread of its own; the interface goes on meanwhile and hears about
// the outcome through started().

#include <QObject>
#include <QString>

#include <mutex>
#include <thread>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

class MidiSynth : public QObject
{
    Q_OBJECT
public:
    enum class State { NotStarted, Starting, Ready, Failed };
    // Frames per second of everything the synthesiser renders.
    static constexpr int SampleRate = 44100;

    // The program's synthesiser (made on first call; it belongs to the application object).
    static MidiSynth &instance();
    ~MidiSynth() override;

    // Begins loading on another thread; does nothing once begun. Returns at once.
    void start();
    State state() const { return m_state; }
    // Why the synthesiser could not start (Failed only).
    QString failure() const { return m_failure; }
    // The synthesiser and its settings (Ready only).
    fluid_synth_t *synth() const { return m_synth; }
    fluid_settings_t *settings() const { return m_settings; }

    // The General MIDI sound font of the system; empty when none is installed.
    static QString soundFontPath();

    // One song at a time: the player that plays now, which any other stops before it starts.
    QObject *owner() const { return m_owner; }
    void setOwner(QObject *owner) { m_owner = owner; }

Q_SIGNALS:
    // Loading has ended: ready or failed (see state()).
    void started(bool ok);

private:
    explicit MidiSynth(QObject *parent);
    void finish();

    State m_state = State::NotStarted;
    QString m_failure;
    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_synth = nullptr;
    std::thread m_loader;
    // What the loading thread made, until the interface thread takes it over.
    std::mutex m_handover;
    struct
    {
        fluid_settings_t *settings = nullptr;
        fluid_synth_t *synth = nullptr;
        QString failure;
    } m_loaded;
    QObject *m_owner = nullptr;
};
