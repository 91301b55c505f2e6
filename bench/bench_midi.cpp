// MIDI playback: the time from Play (the file read and checked, the song started) to the first
// buffer of sound, with the synthesiser already loaded and cold (loading it is part of the
// time), beside the fluidsynth program rendering the same file to a wave file (bench/run times
// that). Each cold measurement runs in a fresh process.
//
//   bench_midi generate PATH   writes the deterministic 3-minute song
//   bench_midi cold PATH       prints first_buffer_ms=... for a first Play in this process
//   bench_midi warm PATH N     loads the synthesiser, then prints first_buffer_ms=... N times
//
// The sound goes into memory: a machine without a sound card measures the same work.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <vector>

#include "platform/midisynth.h"
#include "platform/modplaymidi.h"

namespace {

QByteArray be(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

QByteArray vlq(quint32 value)
{
    QByteArray out(1, char(value & 0x7F));
    while (value >>= 7)
        out.prepend(char(0x80 | (value & 0x7F)));
    return out;
}

// The events, then the end of the track `after` ticks after the last of them.
QByteArray track(const QByteArray &events, quint32 after = 0)
{
    const QByteArray body = events + vlq(after) + QByteArray::fromHex("ff2f00");
    return "MTrk" + be(quint32(body.size()), 4) + body;
}

// Three minutes at 120 beats a minute: a melody, chords, a bass line and drums, each on its own
// instrument, so the synthesiser has the voices of a real song to render.
QByteArray song()
{
    constexpr int Division = 480, Beats = 360;
    const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
    QByteArray tempo = vlq(0) + QByteArray::fromHex("ff510307a120");
    QByteArray melody = vlq(0) + QByteArray::fromHex("c049"); // flute
    QByteArray chords = vlq(0) + QByteArray::fromHex("c100");  // piano
    QByteArray bass = vlq(0) + QByteArray::fromHex("c221");    // bass
    QByteArray drums;
    for (int beat = 0; beat < Beats; ++beat) {
        const int note = scale[(beat * 5 + beat / 8) % 8];
        melody += vlq(0) + QByteArray::fromHex("90") + char(note + 12) + char(90);
        melody += vlq(Division) + QByteArray::fromHex("80") + char(note + 12) + char(0);
        if (beat % 4 == 0) {
            const int root = scale[(beat / 4) % 8] - 12;
            for (int i : {0, 4, 7})
                chords += vlq(0) + QByteArray::fromHex("91") + char(root + i) + char(70);
            for (int i : {0, 4, 7})
                chords += vlq(i == 0 ? 4 * Division : 0) + QByteArray::fromHex("81") +
                          char(root + i) + char(0);
        }
        bass += vlq(0) + QByteArray::fromHex("92") + char(note - 24) + char(100);
        bass += vlq(Division / 2) + QByteArray::fromHex("82") + char(note - 24) + char(0);
        bass += vlq(Division / 2) + QByteArray::fromHex("b207") + char(100); // volume, a beat
        drums += vlq(0) + QByteArray::fromHex("99") + char(beat % 2 ? 38 : 36) + char(100);
        drums += vlq(0) + QByteArray::fromHex("99") + char(42) + char(80);
        drums += vlq(Division) + QByteArray::fromHex("89") + char(beat % 2 ? 38 : 36) + char(0);
        drums += vlq(0) + QByteArray::fromHex("89") + char(42) + char(0);
    }
    QByteArray file = "MThd" + be(6, 4) + be(1, 2) + be(5, 2) + be(Division, 2);
    file += track(tempo, Beats * Division);
    for (const QByteArray &t : {melody, chords, bass, drums})
        file += track(t);
    return file;
}

// Runs the event loop until `signal` comes or two minutes have passed; true when it came.
template <typename Object, typename Signal> bool waitFor(Object *object, Signal signal)
{
    QEventLoop loop;
    bool came = false;
    QObject::connect(object, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    return came;
}

// From Play to the first buffer of sound, in milliseconds; negative when it never came.
double firstBuffer(modPlayMidi &player, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    if (!player.OpenMidi(path).isEmpty())
        return -1;
    bool started = false;
    const auto connection =
        QObject::connect(&player, &modPlayMidi::playing, [&] { started = true; });
    player.PlayMidi();
    if (!started && !waitFor(&player, &modPlayMidi::playing))
        return -1;
    QObject::disconnect(connection);
    std::vector<float> buffer(2 * 512);
    if (player.render(buffer.data(), 512) != 512)
        return -1;
    const double ms = timer.nsecsElapsed() / 1e6;
    player.CloseMidi();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args[1], path = args[2];
    if (mode == QLatin1String("generate")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(song()) > 0 ? 0 : 1;
    }
    modPlayMidi player(modPlayMidi::Output::Memory);
    if (mode == QLatin1String("cold")) {
        const double ms = firstBuffer(player, path);
        if (ms < 0)
            return 1;
        std::printf("first_buffer_ms=%.2f\n", ms);
        return 0;
    }
    if (mode == QLatin1String("warm") && args.size() > 3) {
        MidiSynth &synth = MidiSynth::instance();
        synth.start();
        if (!waitFor(&synth, &MidiSynth::started) || synth.state() != MidiSynth::State::Ready)
            return 1;
        for (int i = 0, n = args[3].toInt(); i < n; ++i) {
            const double ms = firstBuffer(player, path);
            if (ms < 0)
                return 1;
            std::printf("first_buffer_ms=%.2f\n", ms);
        }
        return 0;
    }
    return 2;
}
