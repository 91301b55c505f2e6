/*
 * Plays a wave file once through the default audio output of Qt Multimedia. open() only stores the
 * path and stops any current sound. sound() reads and parses the whole file first, so that a read
 * or parse error is returned before current playback is touched. It then builds a fresh QAudioSink
 * that pulls from a QBuffer child holding the samples. A non-null m_sink is the playing state, and
 * stop() is where it is cleared and the sink released. Progress, device trouble and the end of
 * playback go out through the status signal.
 */
#include "platform/waveplayer.h"

#include "platform/soundfiles.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

#include <utility>

namespace {
// Reached past the switch only for a value that none of the listed cases covers.
QAudioFormat::SampleFormat sampleFormat(WaveSound::Format format)
{
    switch (format) {
    case WaveSound::Format::UInt8:
        return QAudioFormat::UInt8;
    case WaveSound::Format::Int16:
        return QAudioFormat::Int16;
    case WaveSound::Format::Int32:
        return QAudioFormat::Int32;
    case WaveSound::Format::Float:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}
} // namespace

WavePlayer::WavePlayer(QObject *parent) : QObject(parent) {}

WavePlayer::~WavePlayer()
{
    // Disconnects and releases the sink, so its state-change handler cannot run against a player
    // being destroyed.
    stop();
}

void WavePlayer::open(const QString &path)
{
    // Stopping first keeps a sound of the previous file from playing on under the new name.
    stop();
    m_path = path;
}

void WavePlayer::close()
{
    // The status line is cleared only when something was playing, so close() on an idle player
    // leaves it alone.
    const bool wasPlaying = isPlaying();
    stop();
    if (wasPlaying)
        Q_EMIT status(QString());
}

void WavePlayer::stop()
{
    // A sink is made anew for every sound: one that failed once stays failed. It may be the
    // sender of the signal being handled, so it goes once control is back in the event loop.
    if (QAudioSink *sink = std::exchange(m_sink, nullptr)) {
        // Disconnecting before stop() keeps the StoppedState change that stop() triggers from
        // reaching the handler in sound().
        sink->disconnect(this);
        sink->stop();
        // The QBuffer of samples is a child of the sink and goes with it.
        sink->deleteLater();
    }
}

QString WavePlayer::sound()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    WaveSound wave = readWave(file.readAll());
    if (!wave.error.isEmpty())
        return wave.error;
    // Current playback stops only now that the new file is known to parse.
    stop();

    const QString name = QFileInfo(m_path).fileName();
    // Asked anew on each call, so a device that appears later is picked up.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        Q_EMIT status(tr("No sound device is available: %1 is not played.").arg(name));
        // A missing device is not a file error: it is reported only as a status line and the
        // result stays empty.
        return {};
    }
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(sampleFormat(wave.format));
    if (!device.isFormatSupported(format)) {
        Q_EMIT status(tr("The sound device cannot play %1 (%2 channels at %3 Hz).")
                          .arg(name)
                          .arg(wave.channels)
                          .arg(wave.sampleRate));
        return {};
    }
    // m_sink is set before the handler is connected, because the handler reads it.
    m_sink = new QAudioSink(device, format, this);
    auto *samples = new QBuffer(m_sink);
    samples->setData(std::move(wave.samples));
    samples->open(QIODevice::ReadOnly);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Guards against a state change that arrives after stop() has cleared the pointer.
        if (!m_sink)
            return;
        // Idle: everything was played. Stopped with an error: the device went away.
        if (state == QAudio::IdleState ||
            (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError)) {
            // m_sink->error() has already been read in the condition above; after stop() the
            // pointer is null.
            const bool failed = state != QAudio::IdleState;
            stop();
            Q_EMIT status(failed ? tr("The sound device stopped playing.") : QString());
        }
    });
    m_sink->start(samples);
    // A start failure shows in error() right after start(); stop() drops the sink, so isPlaying()
    // turns false.
    if (m_sink->error() != QAudio::NoError) {
        stop();
        Q_EMIT status(tr("The sound device cannot be opened: %1 is not played.").arg(name));
        return {};
    }
    Q_EMIT status(tr("Playing %1").arg(name));
    return {};
}
