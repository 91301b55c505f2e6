#pragma once
// Wave playback for the sound wizard, through Qt Multimedia: open() names the file, sound()
// plays it once from its start, close() stops at once. A damaged file is reported by sound()
// before anything changes; a missing sound device only gives a status line, and each sound()
// looks for a device anew, so playback works as soon as one appears.

#include <QObject>
#include <QString>

class QAudioSink;

class WavePlayer : public QObject
{
    Q_OBJECT
public:
    explicit WavePlayer(QObject *parent = nullptr);
    ~WavePlayer() override;

    // The file the next sound() plays; stops what plays now.
    void open(const QString &path);
    // Plays the open file once. Empty when it plays or quietly cannot (no sound device); what is
    // wrong with the file when it cannot be read as a wave file.
    QString sound();
    // Stops at once.
    void close();

    QString fileName() const { return m_path; }
    bool isPlaying() const { return m_sink != nullptr; }

Q_SIGNALS:
    // A line for the status bar; empty to clear it.
    void status(const QString &line);

private:
    void stop();

    QString m_path;
    QAudioSink *m_sink = nullptr; // with the samples it plays as its child
};
