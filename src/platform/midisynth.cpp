#include "platform/midisynth.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>

#include <fluidsynth.h>

Q_LOGGING_CATEGORY(lcMidi, "marquill.midi", QtWarningMsg)

namespace {
// FluidSynth reports on standard error by default; its messages go to our log category instead,
// where they stay quiet unless asked for (QT_LOGGING_RULES="marquill.midi.debug=true").
void logFluid(int level, const char *message, void *)
{
    if (level <= FLUID_WARN)
        qCDebug(lcMidi, "fluidsynth: %s", message);
}

void routeFluidLog()
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, logFluid, nullptr);
}
} // namespace

MidiSynth &MidiSynth::instance()
{
    static QPointer<MidiSynth> synth;
    if (!synth)
        synth = new MidiSynth(QCoreApplication::instance());
    return *synth;
}

MidiSynth::MidiSynth(QObject *parent) : QObject(parent)
{
    routeFluidLog();
}

MidiSynth::~MidiSynth()
{
    if (m_loader.joinable())
        m_loader.join();
    // Made while the program was closing, before the interface thread could take it over.
    if (m_loaded.synth)
        delete_fluid_synth(m_loaded.synth);
    if (m_loaded.settings)
        delete_fluid_settings(m_loaded.settings);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

QString MidiSynth::soundFontPath()
{
    // "default-GM.sf2" is the system's choice among the installed General MIDI fonts.
    for (const char *name : {"sounds/sf2/default-GM.sf2", "sounds/sf2/FluidR3_GM.sf2"}) {
        const QString relative = QLatin1String(name);
        QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, relative);
        if (found.isEmpty() && QFileInfo::exists(QStringLiteral("/usr/share/") + relative))
            found = QStringLiteral("/usr/share/") + relative;
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void MidiSynth::start()
{
    if (m_state != State::NotStarted)
        return;
    m_state = State::Starting;
    const QString font = soundFontPath();
    m_loader = std::thread([this, font] {
        fluid_settings_t *settings = new_fluid_settings();
        fluid_synth_t *synth = nullptr;
        QString failure;
        if (font.isEmpty()) {
            failure = tr("the General MIDI sound font (fluid-soundfont-gm) is not installed");
        } else if (settings) {
            fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
            fluid_settings_setint(settings, "synth.reverb.active", 1);
            // Songs keep the time of the sound rendered, not of the clock: rendered into
            // memory faster than it plays, a song still lasts as long as it should.
            fluid_settings_setstr(settings, "player.timing-source", "sample");
            synth = new_fluid_synth(settings);
            if (!synth || fluid_synth_sfload(synth, QFile::encodeName(font).constData(), 1) ==
                              FLUID_FAILED)
                failure = tr("the sound font %1 cannot be read").arg(font);
        } else {
            failure = tr("the synthesiser cannot be made");
        }
        if (!failure.isEmpty() && synth) {
            delete_fluid_synth(synth);
            synth = nullptr;
        }
        {
            const std::lock_guard<std::mutex> lock(m_handover);
            m_loaded = {settings, synth, failure};
        }
        // The destructor joins this thread, so `this` is alive while the call is queued.
        QMetaObject::invokeMethod(this, &MidiSynth::finish, Qt::QueuedConnection);
    });
}

void MidiSynth::finish()
{
    m_loader.join();
    {
        const std::lock_guard<std::mutex> lock(m_handover);
        m_settings = m_loaded.settings;
        m_synth = m_loaded.synth;
        m_failure = m_loaded.failure;
        m_loaded = {};
    }
    m_state = m_synth ? State::Ready : State::Failed;
    if (!m_synth)
        qCDebug(lcMidi) << "synthesiser not started:" << m_failure;
    Q_EMIT started(m_synth != nullptr);
}
