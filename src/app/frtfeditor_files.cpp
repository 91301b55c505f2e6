// Pages on disk: the unsaved-changes question, open, save, save as, the recent pages and the
// file panes.

#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "app/pageview.h"
#include "app/workdir.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace {
const QString PageFilter = QStringLiteral(
    "HTML Files (*.html);;HTM Files (*.htm);;Active Server Page (*.asp);;Secure Page "
    "(*.shtml);;Java Script Files (*.js);;Text Files (*.txt);;All Files (*)");

// Only the file name part is kept, so "/site/pages/index.html" gives "index.html"; the panes and
// the recent-page checks compare entries by this bare name.
QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}
} // namespace

void fRTFEditor::ShowCurrentFile(const QString &fileName)
{
    m_files->ShowCurrentFile(fileName);
}

void fRTFEditor::FillFileList(const QString &folder)
{
    m_files->clearFiles();
    m_files->FillFileList(folder);
}

void fRTFEditor::recolour()
{
    RecolourPage(*m_rtfData);
}

QString fRTFEditor::askSaveFileName()
{
    Prompts::FileDialog dialog;
    dialog.title = QStringLiteral("Save File");
    dialog.directory = WorkDir;
    dialog.filter = PageFilter;
    dialog.defaultSuffix = QStringLiteral("html");
    // Every caller treats an empty result as a cancelled dialog and stops without writing
    // anything.
    return m_prompts.saveFile(this, dialog);
}

bool fRTFEditor::saveTo(const QString &path)
{
    // On failure the author sees the path and the reason, and false comes back. Every caller then
    // returns before clearing PageChanged, so the unsaved text still counts as changed.
    const FileResult result = m_rtfData->SaveFile(path);
    if (!result.ok) {
        m_prompts.message(this, QStringLiteral("Marquill"),
                          tr("The page could not be saved as\n%1\n\n%2\n\n"
                             "Your text is still here and has not been changed.")
                              .arg(path, result.error),
                          QMessageBox::Ok, QMessageBox::Critical);
    }
    return result.ok;
}

bool fRTFEditor::ConfirmOverwrite(const QString &path)
{
    // A missing path, or one that names a folder, is not an existing file, so the caller goes
    // ahead without a question. When asked, the default answer is No.
    if (!QFileInfo(path).isFile())
        return true;
    return m_prompts.message(this, QStringLiteral("Marquill - Warning"),
                             QStringLiteral("That file already exists.\nOver write file?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                             QMessageBox::No) == QMessageBox::Yes;
}

// True means the caller may replace the page: nothing was changed, the author chose No, or the
// save worked. With ask false the answer stays Yes, so Save writes at once. For example, a changed
// untitled page goes to the save dialog and then to the overwrite check.
bool fRTFEditor::AskSaveChanges(bool ask)
{
    if (!PageChanged)
        return true;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    if (ask) {
        answer = m_prompts.message(this, QStringLiteral("Marquill"),
                                   QStringLiteral("Changes have been made to this webpage.\n"
                                                  "Save your changes?"),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::Question, QMessageBox::Yes);
    }
    if (answer == QMessageBox::No)
        return true;
    // Cancel, or any answer other than Yes and No, stops the caller. A pane click may already have
    // highlighted another entry, so the current page's entry is selected again.
    if (answer != QMessageBox::Yes) {
        ShowCurrentFile(fileNameOf(CurrentFile));
        return false;
    }
    QString target = CurrentFile;
    if (target.isEmpty()) {
        target = askSaveFileName();
        // The save dialog asks nothing of its own: never write over another file unasked.
        if (target.isEmpty() || !ConfirmOverwrite(target))
            return false;
    }
    if (!saveTo(target))
        return false;
    CurrentFile = target;
    Settings().save(SettingKeys::sLast, CurrentFile);
    PageChanged = false;
    setWindowTitle(QStringLiteral("Marquill - ") + CurrentFile);
    RecentFiles.AddFile(CurrentFile);
    RefreshRecentMenu();
    // The shown folder is read again, so a file just created by this save appears in the list.
    FillFileList(m_files->directory());
    ShowCurrentFile(fileNameOf(CurrentFile));
    return true;
}

bool fRTFEditor::LoadPage(const QString &path)
{
    KillTemp(WorkDir);
    // In page view the browser is pointed at the file before the source load is known to have
    // worked.
    if (!isSourceView())
        m_webBrowser->navigate(path);
    const SourceSurface::LoadResult result = m_rtfData->LoadFile(path);
    if (!result.ok) {
        // The page stays as it was, under its own name: a later Save must not write this text
        // over the file that failed to load.
        m_prompts.message(this, QStringLiteral("Marquill"),
                          tr("The page %1 could not be opened.\n\n%2").arg(path, result.error),
                          QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    CurrentFile = path;
    setWindowTitle(QStringLiteral("Marquill - ") + CurrentFile);
    // This keeps an empty path out of the recent-page list.
    if (!CurrentFile.isEmpty()) {
        RecentFiles.AddFile(CurrentFile);
        RefreshRecentMenu();
    }
    PageChanged = false;
    WriteErrorPage(WorkDir);
    // The load worked; this notice only reports the fallback decoding and does not stop the load.
    if (result.undecodable) {
        m_prompts.message(this, QStringLiteral("Marquill"),
                          tr("Some characters of %1 do not fit the character set the page "
                             "declares. They were read as Windows-1252 and will be saved back "
                             "exactly as they were.")
                              .arg(fileNameOf(path)),
                          QMessageBox::Ok, QMessageBox::Information);
    }
    UpdateCaretStatus();
    return true;
}

// Before a command replaces the page. With Auto Save on, a named page is saved without a
// question; otherwise the author is asked. False when the command must stop.
bool fRTFEditor::settlePage(bool askWhenAutoSaveCannotSave)
{
    // Without Auto Save this is the usual question. With Auto Save on and an untitled page, a
    // false argument lets the caller go on and drop the text. Every caller in this file passes
    // true.
    if (!autoSaveOn())
        return AskSaveChanges(true);
    if (!CurrentFile.isEmpty()) {
        if (!saveTo(CurrentFile))
            return false; // never replace a page whose changes could not be kept
        Settings().save(SettingKeys::sLast, CurrentFile);
        return true;
    }
    return askWhenAutoSaveCannotSave ? AskSaveChanges(true) : true;
}

void fRTFEditor::mnFileOpen_Click()
{
    // With Auto Save on, an untitled page is asked about too, so its work is never dropped.
    if (!settlePage(true))
        return;
    Prompts::FileDialog dialog;
    dialog.title = QStringLiteral("Open");
    dialog.directory = WorkDir;
    dialog.filter = PageFilter;
    dialog.defaultSuffix = QStringLiteral("html");
    const QString path = m_prompts.openFile(this, dialog);
    // LoadPage shows its own message when it fails, so this only stops here.
    if (path.isEmpty() || !LoadPage(path))
        return;
    ShowCurrentFile(fileNameOf(path));
    recolour();
    WriteErrorPage(WorkDir);
}

void fRTFEditor::newPage(const std::function<void()> &runWizard)
{
    if (!settlePage(true))
        return;
    // The wizard's outcome is not checked: the scratch pages go and the page is marked changed
    // either way.
    runWizard();
    KillTemp(WorkDir);
    WriteErrorPage(WorkDir);
    PageChanged = true;
}

void fRTFEditor::mnFileSave_Click()
{
    // With ask false, an unchanged page is left alone, a named page is written in place, and an
    // untitled page goes through the save dialog.
    AskSaveChanges(false);
}

void fRTFEditor::mnFileSaveAs_Click()
{
    // The name is cleared first, so a cancel or failure on any later step leaves the page
    // untitled. Unlike AskSaveChanges, this path does not add the page to the recent list.
    CurrentFile.clear();
    const QString path = askSaveFileName();
    if (path.isEmpty())
        return;
    CurrentFile = path;
    if (!ConfirmOverwrite(CurrentFile)) {
        CurrentFile.clear();
        return;
    }
    if (!saveTo(CurrentFile)) {
        CurrentFile.clear();
        return;
    }
    Settings().save(SettingKeys::sLast, CurrentFile);
    PageChanged = false;
    setWindowTitle(QStringLiteral("Marquill - ") + CurrentFile);
    FillFileList(m_files->directory());
    ShowCurrentFile(fileNameOf(path));
}

void fRTFEditor::mnuIndex_Click()
{
    // The target is the folder shown in the file pane, not WorkDir. An existing index.html there
    // is only replaced after the author agrees.
    const QString folder = m_files->directory();
    const QString target = joinPath(folder, QStringLiteral("index.html"));
    if (!ConfirmOverwrite(target))
        return;
    if (!saveTo(target))
        return;
    CurrentFile = target;
    setWindowTitle(QStringLiteral("Marquill - ") + CurrentFile);
    FillFileList(folder);
    ShowCurrentFile(QStringLiteral("index.html"));
    PageChanged = false;
}

void fRTFEditor::mnFileExit_Click()
{
    close();
}

// ---- recent pages

void fRTFEditor::RefreshRecentMenu()
{
    // Entry i of the list goes to menu item i + 1: entry 1 fills item 2. With six items, entries
    // from 5 on are skipped by the size check. An entry whose file is missing leaves its item as
    // it was.
    for (int i = 1; i <= RecentFiles.FileCount() && i <= RecentFiles.MaxFileCount(); ++i) {
        if (!RecentFiles.FileExists(i) || i + 1 >= m_recentItems.size())
            continue;
        QAction *item = m_recentItems[i + 1];
        item->setVisible(true);
        // The caption's leading "&" is the accelerator; an "&" in the path itself is text.
        const QString caption = RecentFiles.MenuCaption(i);
        // A caption such as "&1 a&b.html" becomes "&1 a&&b.html": the accelerator marker stays and
        // the ampersand in the name is doubled.
        item->setText(caption.left(1) + caption.mid(1).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setToolTip(RecentFiles.file(i));
        // mnuFilel_Click reads this position back to find which list entry the item stands for.
        item->setData(QString::number(i));
    }
}

void fRTFEditor::mnuFilel_Click(int index)
{
    const auto fail = [this] {
        m_prompts.message(this, QStringLiteral("File Error"),
                          QStringLiteral("File does not exist or is corrupt!"), QMessageBox::Ok,
                          QMessageBox::Critical);
    };
    // This handler asks its own question and does not look at Auto Save. No goes on without
    // saving, and a failed save stops the open.
    if (PageChanged) {
        const auto answer = m_prompts.message(
            this, QStringLiteral("Marquill"), QStringLiteral("Save your changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
            QMessageBox::Yes);
        if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape)
            return;
        if (answer == QMessageBox::Yes) {
            QString target = CurrentFile;
            if (target.isEmpty()) {
                target = askSaveFileName();
                if (target.isEmpty() || !ConfirmOverwrite(target))
                    return;
            }
            if (!saveTo(target))
                return;
            CurrentFile = target;
            PageChanged = false;
        }
    }
    // The index is checked only after the changes question, so an out-of-range index can still
    // save the page and then do nothing.
    if (index < 1 || index > 5)
        return;
    // The items are refreshed so their stored positions match the list before one is read.
    RefreshRecentMenu();
    const int entry = m_recentItems[index]->data().toInt();
    if (entry < 1 || entry > RecentFiles.MaxFileCount()) {
        fail();
        return;
    }
    const QString f = RecentFiles.file(entry);
    // A missing file gets the same error as a failed load, before the surface is touched.
    if (f.isEmpty() || !QFileInfo(f).isFile()) {
        fail();
        return;
    }
    // Unlike LoadPage, this reads the file straight into the surface. It does not remove scratch
    // pages, point the page view, or report characters it could not decode.
    const SourceSurface::LoadResult result = m_rtfData->LoadFile(f);
    if (!result.ok) {
        fail();
        return;
    }
    CurrentFile = f;
    setWindowTitle(QStringLiteral("Marquill - ") + CurrentFile);
    recolour();
    PageChanged = false;
    UpdateCaretStatus();
}

// ---- file panes

void fRTFEditor::lvDirs_Change(const QString &folder)
{
    // Leaving a working directory takes its scratch pages away. While starting up the panes only
    // follow the working directory, whose fresh scratch page must stay.
    if (!StartingUp && folder != WorkDir)
        KillTemp(WorkDir);
    FillFileList(folder);
    // QFileInfo("/").fileName() is empty, so the root keeps "/" as its label, while "/home/site"
    // shows "site".
    m_files->setDirsLabel(folder == QLatin1String("/") ? folder : QFileInfo(folder).fileName());
    // During start-up the panes only follow the working directory, which is neither changed nor
    // saved here.
    if (!StartingUp) {
        setWorkDir(folder, QStringLiteral("Work Directory: "));
        Settings().save(SettingKeys::WorkDir, WorkDir);
    }
}

void fRTFEditor::lvFiles_ItemClick(const QString &entryText)
{
    // The clicked entry is highlighted before the question. A cancelled question selects the
    // current page's entry again through AskSaveChanges.
    m_files->markClicked(entryText);
    const QString path = joinPath(m_files->directory(), entryText);
    m_files->ShowCurrentFile(entryText);
    if (!settlePage(true))
        return;
    // After a failed load the selection goes back to the page that is still open.
    if (!LoadPage(path)) {
        ShowCurrentFile(fileNameOf(CurrentFile));
        return;
    }
    Settings().save(SettingKeys::sLast, path);
    ShowCurrentFile(entryText);
    recolour();
    PageChanged = false;
}
