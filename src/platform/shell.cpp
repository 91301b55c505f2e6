/*
 * QtShell hands each request to Qt: files and addresses go to the desktop's default program,
 * programs start detached with their argument list, and properties show in a modal dialog.
 * RecordingShell performs nothing; it appends each request, with its arguments, to `calls`.
 */
#include "platform/shell.h"

#include "platform/filepropertiesdialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
QUrl toUrl(const QString &fileOrUrl)
{
    // An existing path becomes an absolute file URL, so a relative name resolves against the
    // working directory. Anything else is parsed as typed input, such as an address.
    if (QFileInfo::exists(fileOrUrl))
        return QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    return QUrl::fromUserInput(fileOrUrl);
}
} // namespace

bool QtShell::open(const QString &fileOrUrl)
{
    return QDesktopServices::openUrl(toUrl(fileOrUrl));
}

bool QtShell::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtShell::explore(const QString &folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void QtShell::showProperties(QWidget *parent, const QString &file)
{
    FilePropertiesDialog dialog(file, parent);
    dialog.exec();
}

void QtShell::beep()
{
    QApplication::beep();
}

bool RecordingShell::open(const QString &fileOrUrl)
{
    calls.append({QStringLiteral("open"), {fileOrUrl}});
    return result;
}

bool RecordingShell::startProgram(const QString &program, const QStringList &arguments)
{
    // The program name leads the recorded list, followed by its arguments.
    calls.append({QStringLiteral("start"), QStringList{program} + arguments});
    return result;
}

bool RecordingShell::explore(const QString &folder)
{
    calls.append({QStringLiteral("explore"), {folder}});
    return result;
}

void RecordingShell::showProperties(QWidget *, const QString &file)
{
    calls.append({QStringLiteral("properties"), {file}});
}

void RecordingShell::beep()
{
    calls.append({QStringLiteral("beep"), {}});
}
