#include "dialogs/workdircopy.h"

#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "platform/folders.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool sameBytes(const QString &a, const QString &b)
{
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}
} // namespace

CopyOutcome copyIntoWorkDir(fRTFEditor &main, QWidget *parent, const QString &source)
{
    const QString from =
        QFileInfo(source).isAbsolute() ? source : QDir(main.WorkDir).absoluteFilePath(source);
    const QString name = QFileInfo(from).fileName();
    const QString target = joinPath(main.WorkDir, name);
    const QFileInfo sourceInfo(from);
    const QFileInfo targetInfo(target);

    if (targetInfo.exists()) {
        // Copying a file onto itself would empty it.
        if (sourceInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
            return CopyOutcome::AlreadyThere;
        if (sameBytes(from, target))
            return CopyOutcome::AlreadyThere;
        const auto answer = main.prompts().message(
            parent, QStringLiteral("Marquill"),
            QObject::tr("The working directory already has a file named %1.\n\n"
                        "Replace it with %2?\n(No keeps the file that is there.)")
                .arg(name, QDir::toNativeSeparators(from)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return CopyOutcome::Kept;
    }

    QString error;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
    } else {
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
            error = out.errorString();
    }
    if (!error.isEmpty()) {
        main.prompts().message(parent, QStringLiteral("Marquill"),
                               QObject::tr("%1 could not be copied into the working directory "
                                           "%2.\n\n%3")
                                   .arg(QDir::toNativeSeparators(from),
                                        QDir::toNativeSeparators(main.WorkDir), error),
                               QMessageBox::Ok, QMessageBox::Warning);
        return CopyOutcome::Failed;
    }
    // Let the file pane show the copy beside the pages.
    const QString shown = main.fileBrowser()->directory();
    if (QFileInfo(shown) == QFileInfo(main.WorkDir))
        main.FillFileList(shown);
    return CopyOutcome::Copied;
}
