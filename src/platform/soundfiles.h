#pragma once
// Reading the two kinds of sound file the sound wizard plays: RIFF wave files (decoded to samples
// a sound device takes) and Standard MIDI Files (checked, and timed). Both read bytes already in
// memory and report a damaged or cut-short file as an error value, never by crashing or guessing.

#include <QByteArray>
#include <QString>

// What is wrong with a sound file, in words for the author ("it is cut short"); empty when fine.
using SoundFileError = QString;

struct WaveSound
{
    enum class Format { UInt8, Int16, Int32, Float };
    int channels = 0;
    int sampleRate = 0;
    Format format = Format::Int16; // of `samples`: 24-bit files come out as Int32, 64-bit float
                                   // files as Float
    qint64 frames = 0;             // one sample per channel each
    QByteArray samples;            // interleaved, in `format`, little-endian
    SoundFileError error;          // empty when the file was read

    int bytesPerSample() const;
    // One sample as a value from -1 to 1.
    float sample(qint64 frame, int channel) const;
};
WaveSound readWave(const QByteArray &bytes);

struct MidiSong
{
    int format = 0;
    int tracks = 0;
    double seconds = 0; // from the start to the last track's end, by the song's own tempo map
    SoundFileError error;
};
MidiSong readMidi(const QByteArray &bytes);
