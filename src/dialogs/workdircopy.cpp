/*
 * Resolves the chosen picture against the working directory, hands it to CopyToWorkDir with
 * messages naming the picture and the folder, and refreshes the file pane afterwards when that
 * pane shows the working directory.
 */
#include "dialogs/workdircopy.h"

#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "dialogs/folderlists.h"

#include <QDir>
#include <QFileInfo>

bool copyBackgroundToWorkDir(fRTFEditor &main, QWidget *parent, const QString &source)
{
    const QFileInfo picture(QFileInfo(source).isAbsolute()
                                ? source
                                : QDir(main.WorkDir).absoluteFilePath(source));
    CopyMessages messages;
    messages.noFile = QObject::tr("No picture was chosen.");
    messages.failed = QObject::tr("The picture %1 could not be copied into the working directory %2.")
                          .arg(QDir::toNativeSeparators(picture.absoluteFilePath()),
                               QDir::toNativeSeparators(main.WorkDir));
    messages.sameFolder = false;
    const bool there = CopyToWorkDir(main.prompts(), parent, picture.absolutePath(),
                                     picture.fileName(), main.WorkDir, messages);
    // Let the file pane show the copy beside the pages.
    const QString shown = main.fileBrowser()->directory();
    // Comparing as QFileInfo rather than as text lets two spellings of the same folder count as
    // one.
    if (there && QFileInfo(shown) == QFileInfo(main.WorkDir))
        main.FillFileList(shown);
    return there;
}
