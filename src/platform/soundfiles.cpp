/*
 * Decodes RIFF wave files, and checks and times Standard MIDI Files, all held in memory. Each
 * failure comes back as a result whose only set field is the error text. readWave walks the chunks
 * until it reaches sample data after a format, then copies or converts the samples into one of the
 * four formats WaveSound::sample reads. readMidi reads each declared track through TrackReader,
 * which never reads past the track's end, checks every event, and collects tempo changes and the
 * last tick; it then turns ticks into seconds.
 */
#include "platform/soundfiles.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

namespace {
const QString CutShort = QStringLiteral("it is cut short");

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}
quint16 be16(const char *p)
{
    return qFromBigEndian<quint16>(p);
}
quint32 be32(const char *p)
{
    return qFromBigEndian<quint32>(p);
}

WaveSound waveError(const QString &error)
{
    WaveSound w;
    w.error = error;
    return w;
}
} // namespace

// ---- wave files

int WaveSound::bytesPerSample() const
{
    switch (format) {
    case Format::UInt8:
        return 1;
    case Format::Int16:
        return 2;
    case Format::Int32:
    case Format::Float:
        return 4;
    }
    return 1;
}

float WaveSound::sample(qint64 frame, int channel) const
{
    const int size = bytesPerSample();
    // Samples are interleaved frame by frame: frame 2, channel 1 of a stereo Int16 sound starts at
    // (2 × 2 + 1) × 2 = byte 10. Any out-of-range index, or data too short for the sample, gives
    // silence (0).
    const qint64 at = (frame * channels + channel) * size;
    if (frame < 0 || frame >= frames || channel < 0 || channel >= channels ||
        at + size > samples.size())
        return 0;
    const char *p = samples.constData() + at;
    switch (format) {
    case Format::UInt8:
        return (quint8(*p) - 128) / 128.0f;
    case Format::Int16:
        return qint16(le16(p)) / 32768.0f;
    case Format::Int32:
        return float(qint32(le32(p)) / 2147483648.0);
    case Format::Float:
        return qFromLittleEndian<float>(p);
    }
    return 0;
}

WaveSound readWave(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    if (size < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
        return waveError(QStringLiteral("it is not a wave file"));

    // The chunks that matter: "fmt " first, then "data"; others are skipped, each padded to an
    // even length.
    int tag = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0;
    bool haveFormat = false;
    qint64 at = 12;
    // Each chunk has an 8-byte header of id and little-endian length; the loop stops when no whole
    // header remains.
    while (at + 8 <= size) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 length = le32(data + at + 4);
        const qint64 body = at + 8;
        if (id == "fmt ") {
            if (length < 16 || body + length > size)
                return waveError(CutShort);
            tag = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            blockAlign = le16(data + body + 12);
            bits = le16(data + body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real encoding in its sub-format.
            if (tag == 0xFFFE && length >= 26)
                tag = le16(data + body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return waveError(QStringLiteral("it is damaged (no sound format before the "
                                                "sound)"));
            // Only integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits are accepted;
            // any other tag or width is refused and named in the error.
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floating = tag == 3 && (bits == 32 || bits == 64);
            if (!pcm && !floating)
                return waveError(QStringLiteral("its sound is stored in a form that cannot be "
                                                "played (format %1, %2 bits)")
                                     .arg(tag)
                                     .arg(bits));
            // The block size must equal one sample per channel. Because channels and bits are at
            // least 1 and 8 here, it is never zero, which matters because the frame count below
            // divides by it.
            if (channels < 1 || channels > 32 || rate < 1 || rate > 768000 ||
                blockAlign != channels * bits / 8)
                return waveError(QStringLiteral("it is damaged (an impossible sound format)"));
            if (body + length > size)
                return waveError(CutShort);
            WaveSound w;
            w.channels = channels;
            w.sampleRate = int(rate);
            // A trailing partial frame is dropped: 1001 data bytes of 16-bit stereo (block 4) give
            // 250 frames.
            w.frames = length / blockAlign;
            const qint64 count = w.frames * channels;
            const char *in = data + body;
            if (bits == 24) {
                // Devices take 32-bit samples: the 24 bits become the high bytes.
                w.format = WaveSound::Format::Int32;
                w.samples.resize(count * 4);
                char *out = w.samples.data();
                for (qint64 i = 0; i < count; ++i) {
                    out[4 * i] = 0;
                    // The three little-endian bytes fill the upper three of four, so the sign
                    // stays in the top byte and the value is the 24-bit sample times 256.
                    std::copy_n(in + 3 * i, 3, out + 4 * i + 1);
                }
            } else if (floating && bits == 64) {
                w.format = WaveSound::Format::Float;
                w.samples.resize(count * 4);
                for (qint64 i = 0; i < count; ++i)
                    qToLittleEndian(float(qFromLittleEndian<double>(in + 8 * i)),
                                    w.samples.data() + 4 * i);
            } else {
                w.format = floating     ? WaveSound::Format::Float
                           : bits == 8  ? WaveSound::Format::UInt8
                           : bits == 16 ? WaveSound::Format::Int16
                                        : WaveSound::Format::Int32;
                w.samples = bytes.mid(body, count * (bits / 8));
            }
            return w;
        }
        // Chunks are padded to even length: a 5-byte chunk whose header is at 12 puts the next
        // header at 12 + 8 + 6 = 26. A later format chunk replaces an earlier one.
        at = body + length + (length & 1);
    }
    return waveError(haveFormat ? CutShort : QStringLiteral("it is damaged (no sound format)"));
}

// ---- MIDI files

namespace {

// Reads one track's bytes in order; every read reports false instead of passing the end given at
// construction.
class TrackReader
{
public:
    TrackReader(const char *p, qint64 length) : m_p(p), m_end(p + length) {}
    bool atEnd() const { return m_p >= m_end; }
    bool byte(quint8 &b)
    {
        if (m_p >= m_end)
            return false;
        b = quint8(*m_p++);
        return true;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    bool number(quint32 &value)
    {
        // Each byte carries seven bits, and every byte but the last has its high bit set: bytes
        // 0x81 0x00 give 128. A number still continuing after four bytes fails.
        value = 0;
        for (int i = 0; i < 4; ++i) {
            quint8 b;
            if (!byte(b))
                return false;
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
    bool skip(quint32 count, const char **start = nullptr)
    {
        // The remaining length is compared as an unsigned count, so a huge count fails rather than
        // moving the pointer past the end. When start is given, it receives where the skipped
        // bytes begin.
        if (quint64(m_end - m_p) < count)
            return false;
        if (start)
            *start = m_p;
        m_p += count;
        return true;
    }

private:
    const char *m_p;
    const char *m_end;
};

MidiSong midiError(const QString &error)
{
    MidiSong s;
    s.error = error;
    return s;
}

} // namespace

MidiSong readMidi(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    if (size < 14 || bytes.left(4) != "MThd")
        return midiError(QStringLiteral("it is not a MIDI file"));
    const qint64 headerLength = be32(data + 4);
    if (headerLength < 6 || 8 + headerLength > size)
        return midiError(CutShort);
    MidiSong song;
    song.format = be16(data + 8);
    const int declaredTracks = be16(data + 10);
    const quint16 division = be16(data + 12);
    // A zero division is refused here, since the timing below divides by it.
    if (song.format > 2 || declaredTracks == 0 || division == 0)
        return midiError(QStringLiteral("it is damaged (an impossible MIDI header)"));

    // Tempo changes from every track share one map, ordered by tick; a later change at the same
    // tick replaces an earlier one.
    std::map<quint64, quint32> tempos; // tick -> microseconds per quarter note
    quint64 lastTick = 0;
    qint64 at = 8 + headerLength;
    int tracks = 0;
    const QString damaged = QStringLiteral("it is damaged (track %1)");
    // Only MTrk chunks count toward the declared number; reading stops after that many, even if
    // more bytes follow.
    while (tracks < declaredTracks) {
        if (at + 8 > size)
            return midiError(CutShort);
        const QByteArray id = bytes.mid(at, 4);
        const qint64 length = be32(data + at + 4);
        if (at + 8 + length > size)
            return midiError(CutShort);
        if (id != "MTrk") { // chunks of other kinds are skipped, as the format says
            at += 8 + length;
            continue;
        }
        ++tracks;
        TrackReader track(data + at + 8, length);
        quint64 tick = 0;
        quint8 running = 0;
        bool ended = false;
        while (!track.atEnd() && !ended) {
            quint32 delta;
            quint8 status;
            if (!track.number(delta) || !track.byte(status))
                return midiError(damaged.arg(tracks));
            tick += delta;
            quint8 first = 0;
            if (status < 0x80) { // running status: the byte read is the first data byte
                // Running status exists only after a channel message; system exclusive events
                // below clear it.
                if (!running)
                    return midiError(damaged.arg(tracks));
                first = status;
                status = running;
            } else if (status < 0xF0) {
                running = status;
                if (!track.byte(first))
                    return midiError(damaged.arg(tracks));
            }
            if (status < 0xF0) {
                quint8 second;
                const int kind = status & 0xF0;
                // Data bytes must have the high bit clear. Messages of kinds 0xC0 and 0xD0 carry
                // one data byte; all other channel messages carry two.
                if (first >= 0x80 || (kind != 0xC0 && kind != 0xD0 &&
                                      (!track.byte(second) || second >= 0x80)))
                    return midiError(damaged.arg(tracks));
            } else if (status == 0xF0 || status == 0xF7) {
                quint32 count;
                running = 0;
                if (!track.number(count) || !track.skip(count))
                    return midiError(damaged.arg(tracks));
            } else if (status == 0xFF) {
                quint8 type;
                quint32 count;
                const char *meta = nullptr;
                if (!track.byte(type) || !track.number(count) || !track.skip(count, &meta))
                    return midiError(damaged.arg(tracks));
                // Meta events are skipped whole. Type 0x2F stops this track, and a 3-byte type
                // 0x51 records a big-endian microseconds-per-quarter-note tempo at the current
                // tick.
                if (type == 0x2F)
                    ended = true;
                else if (type == 0x51 && count == 3)
                    tempos[tick] = (quint32(quint8(meta[0])) << 16) |
                                   (quint32(quint8(meta[1])) << 8) | quint8(meta[2]);
            } else {
                // Any other system status, from 0xF1 to 0xFE, marks the track damaged.
                return midiError(damaged.arg(tracks));
            }
        }
        lastTick = std::max(lastTick, tick);
        at += 8 + length;
    }
    song.tracks = tracks;

    if (division & 0x8000) { // frames per second and ticks per frame
        // With the high bit set, the high byte is a negative frame rate: 0xE7 gives 256 − 231 = 25
        // frames a second, and with 40 ticks per frame, 1000 ticks take one second.
        const int fps = 256 - (division >> 8);
        const int perFrame = division & 0xFF;
        song.seconds = fps > 0 && perFrame > 0 ? double(lastTick) / (fps * perFrame) : 0;
        return song;
    }
    // Ticks per quarter note, at 120 beats a minute until the first tempo change.
    double seconds = 0;
    quint64 from = 0;
    // With division 480 and this starting tempo of 500000, 960 ticks give 960 × 500000 / 480 / 1e6
    // = 1 second.
    quint32 tempo = 500000;
    for (const auto &[tick, next] : tempos) {
        // Tempo changes at or after the last tick cannot affect the length, so they end the walk.
        if (tick >= lastTick)
            break;
        seconds += double(tick - from) * tempo / division / 1e6;
        from = tick;
        tempo = next;
    }
    seconds += double(lastTick - from) * tempo / division / 1e6;
    song.seconds = seconds;
    return song;
}
