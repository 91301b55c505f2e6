#pragma once
// What the program asks of the desktop: open a file with its default program, start a program,
// show a folder, show a file's properties, beep. Programs are started with an argument list,
// never through a shell string.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

class Shell
{
public:
    virtual ~Shell() = default;
    // Opens a local file (or an address) with the desktop's default program.
    virtual bool open(const QString &fileOrUrl) = 0;
    // Starts a program detached, with each argument passed as it is.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // Shows a folder in the desktop's file manager.
    virtual bool explore(const QString &folder) = 0;
    // Shows the properties of a file.
    virtual void showProperties(QWidget *parent, const QString &file) = 0;
    virtual void beep() = 0;
};

class QtShell : public Shell
{
public:
    bool open(const QString &fileOrUrl) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool explore(const QString &folder) override;
    void showProperties(QWidget *parent, const QString &file) override;
    void beep() override;
};

// For tests: records every request; `result` is what the requests report.
class RecordingShell : public Shell
{
public:
    struct Call
    {
        QString what; // "open", "start", "explore", "properties", "beep"
        QStringList arguments;
        bool operator==(const Call &) const = default;
    };
    QList<Call> calls;
    bool result = true;

    bool open(const QString &fileOrUrl) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool explore(const QString &folder) override;
    void showProperties(QWidget *parent, const QString &file) override;
    void beep() override;
};
