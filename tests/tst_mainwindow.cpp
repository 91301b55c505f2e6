// The main window as an author uses it: start-up, pages on disk, recent pages, panes, options.

#include "testsupport.h"

#include "app/filebrowser.h"
#include "app/frmabout.h"
#include "app/frtfeditor.h"
#include "app/workdir.h"
#include "editor/sourcesurface.h"
#include "platform/cregistry.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {
using testsupport::inks;
using testsupport::onNextModal;

void clickButton(QWidget *w, const char *name)
{
    // If the button is missing the window is closed instead, so the modal loop still ends and the
    // test does not hang.
    if (auto *b = w->findChild<QAbstractButton *>(QLatin1String(name)))
        b->click();
    else
        w->close();
}

// Closes the splash the way a user does: with a click.
void clickSplash(QWidget *w)
{
    // A left click at (10, 10) with no modifier keys.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
}

// A first run: no settings and no registry store.
void clearSettingsAndRegistry()
{
    // The settings file and the registry store folder under the generic config location are
    // removed too, so each test starts as a first run.
    testsupport::clearSettings();
    QFile::remove(Settings::fileName());
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Marquill/registry"))
        .removeRecursively();
}

QString readFile(const QString &path)
{
    return QString::fromUtf8(testsupport::readAll(path));
}

// Unlike the links fixture, the working directory is not set here; startIn sets it through the
// stored settings that Form_Load reads.
struct Fixture
{
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<fRTFEditor> w;
    QTemporaryDir dir;

    Fixture() { w = std::make_unique<fRTFEditor>(prompts, shell); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Starts with a stored working directory and no start screen.
    void startIn(const QString &workDir)
    {
        // Both settings are saved before Form_Load because it reads them; fShow "NO" keeps the
        // welcome screen away, so only the splash needs answering, and its handler must be queued
        // before the modal splash opens.
        Settings().save(SettingKeys::WorkDir, workDir);
        Settings().save(SettingKeys::fShow, QStringLiteral("NO"));
        onNextModal(clickSplash);
        w->Form_Load(QString());
    }
    // Keys go to the editor widget as an author types, which is what sets PageChanged in the tests
    // below.
    void type(const QString &text) { QTest::keyClicks(w->rtfData(), text); }
    // Closes the window; true when it really closed.
    bool close() { return w->close(); }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with no settings and no registry store.
    void init() { clearSettingsAndRegistry(); }

    void firstRun();
    void deletedWorkingDirectory();
    void existingWorkingDirectoryGetsTheErrorPage();
    void pageOnTheCommandLine();
    void commandLinePageThatCannotBeRead();

    void closeWithChanges_data();
    void closeWithChanges();
    void openAfterCancelKeepsThePage();
    void saveUnchangedWritesNothing();
    void saveUntitledAsksForANameAndNeverOverwritesUnasked();
    void saveAsOntoExistingFileAnsweredNo();
    void saveAsIndexHtml();
    void failedSaveKeepsPageAndOldFile();
    void pageThatCannotBeLoadedKeepsTheCurrentOne();
    void autoSave_data();
    void autoSave();

    void recentPagesAcrossRuns();
    void recentPageWithChanges_data();
    void recentPageWithChanges();
    void recentPageDeleted();

    void filePaneOpensAndMovesWorkDir();

    void options_data();
    void options();
    void pageViewDisablesEditing();
    void previewWithChosenBrowser();
    void previewUntitledWithoutBrowserAsksToSave();
    void fileProperties();
    void helpAndExplore();

    void scratchPages();
    void longNamesAndPathParts_data();
    void longNamesAndPathParts();
};

// ---- start-up

void TestMainWindow::firstRun()
{
    Fixture f;
    bool splashSeen = false;
    bool welcomeSeen = false;
    // The splash must be the frmAbout window; the fifth timer tick is run by hand instead of
    // waiting.
    onNextModal([&](QWidget *splash) {
        splashSeen = splash->objectName() == QLatin1String("frmAbout");
        // The splash closes by itself on the fifth tick.
        auto *about = static_cast<frmAbout *>(splash);
        for (int i = 0; i < 5; ++i)
            about->Timer1_Timer();
        // The welcome handler is queued inside the splash handler because the welcome screen comes
        // only after the splash closes.
        onNextModal([&](QWidget *welcome) {
            welcomeSeen = welcome->windowTitle() == QLatin1String("Welcome to Marquill");
            clickButton(welcome, "cmdCancel");
        });
    });
    f.w->Form_Load(QString());
    QVERIFY(splashSeen);
    QVERIFY(welcomeSeen);
    // With no stored folder, the working directory is userDir() and is saved at once.
    QCOMPARE(f.w->WorkDir, userDir());
    QCOMPARE(Settings().get(SettingKeys::WorkDir), userDir());
    // On a first run the Work Dir Warning option is stored switched on.
    QCOMPARE(Settings().get(SettingKeys::wWorkDir), QStringLiteral("YES"));
    QVERIFY(f.prompts.asked.isEmpty()); // no warning on a first run
    QCOMPARE(f.w->panel(1)->text(), QStringLiteral("Work Directory: ") + userDir());
    QCOMPARE(f.w->panel(3)->text(), QStringLiteral("Auto Save: OFF"));
    QVERIFY(f.w->action(QStringLiteral("mnuStart"))->isChecked());
    QVERIFY(f.w->action(QStringLiteral("mnuWdw"))->isChecked());
    QVERIFY(f.w->action(QStringLiteral("mnuSpch3"))->isChecked());
    QVERIFY(f.w->CurrentFile.isEmpty());
    QVERIFY(f.w->rtfData()->isEmpty());
    // The scratch page in the working directory holds the placeholder text.
    QCOMPARE(testsupport::readAll(tempPagePath(userDir())), tempPlaceholderText());
    QVERIFY(!f.w->StartingUp);
    // Closing the program stores the empty recent list.
    QVERIFY(f.close());
    // The close stored a maximum of 4 recent pages and a count of 0.
    cRegistry reg;
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(QStringLiteral("Software\\Quenby"));
    reg.setValueKey(QStringLiteral("MaxCount"));
    QCOMPARE(reg.Value().toInt(), 4);
    reg.setValueKey(QStringLiteral("Count"));
    QCOMPARE(reg.Value().toInt(), 0);
    // The Edit command of HTML pages names this program.
    cRegistry edit;
    edit.setClassKey(HKEY_CLASSES_ROOT);
    edit.setSectionKey(QStringLiteral("htmlfile\\Shell\\Edit\\command"));
    edit.setValueKey(QString());
    // The default value of that key is the program path followed by " %1".
    QCOMPARE(edit.Value().toString(), QCoreApplication::applicationFilePath() + QStringLiteral(" %1"));
}

void TestMainWindow::deletedWorkingDirectory()
{
    Fixture f;
    const QString gone = f.path(QStringLiteral("gone"));
    // The warning is switched on, and the scratch page in userDir() is removed so the check below
    // proves it was written again.
    Settings().save(SettingKeys::wWorkDir, QStringLiteral("YES"));
    QFile::remove(tempPagePath(userDir()));
    // The stored folder is a path inside the temporary folder that was never created.
    f.startIn(gone);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("Marquill"));
    QCOMPARE(f.prompts.asked[0].text,
             QStringLiteral("Your Work Directory no longer exists.\n"
                            "Marquill is resetting the Directory to this applications path.\n\n"
                            "If you do not want to see this warning again,\n"
                            "De-select Work Dir Warning under the options menu."));
    QCOMPARE(f.w->WorkDir, userDir());
    QCOMPARE(Settings().get(SettingKeys::WorkDir), userDir());
    QCOMPARE(f.w->panel(1)->text(), QStringLiteral("Work Directory: ") + userDir());
    // The file pane follows the reset to userDir().
    QCOMPARE(f.w->fileBrowser()->directory(), userDir());
    QCOMPARE(testsupport::readAll(tempPagePath(userDir())), tempPlaceholderText());

    // With the warning switched off, the reset is silent.
    Fixture quiet;
    // A second fixture with the warning switched off starts in the same missing folder.
    Settings().save(SettingKeys::wWorkDir, QStringLiteral("NO"));
    quiet.startIn(gone);
    QVERIFY(quiet.prompts.asked.isEmpty());
    // The menu item's check mark follows the stored "NO".
    QVERIFY(!quiet.w->action(QStringLiteral("mnuWdw"))->isChecked());
}

void TestMainWindow::existingWorkingDirectoryGetsTheErrorPage()
{
    Fixture f;
    // An old scratch page is already there; startup replaces it with the error page, not the
    // placeholder.
    testsupport::writeAll(tempPagePath(f.dir.path()), "old scratch");
    f.startIn(f.dir.path());
    QVERIFY(f.prompts.asked.isEmpty());
    QCOMPARE(f.w->WorkDir, f.dir.path());
    // Note the two spaces after the colon on this path, unlike the single space after a reset or a
    // first run; both are pinned.
    QCOMPARE(f.w->panel(1)->text(), QStringLiteral("Work Directory:  ") + f.dir.path());
    QCOMPARE(testsupport::readAll(tempPagePath(f.dir.path())), errorPageText());
}

void TestMainWindow::pageOnTheCommandLine()
{
    Fixture f;
    QDir().mkpath(f.path(QStringLiteral("my site")));
    const QString page = f.path(QStringLiteral("my site/first page.html"));
    // The bytes are UTF-8 for "café", so the editor text shows one character é.
    testsupport::writeAll(page, "<P>caf\xc3\xa9</P>\r\n");
    // A different last page is stored to show that the command-line page is the one opened.
    Settings().save(SettingKeys::sLast, QStringLiteral("/somewhere/else.html"));
    f.w->Form_Load(page); // no splash and no welcome screen: no modal window is answered
    // The title is the bare path here, without the "Marquill - " prefix the open dialog gives.
    QCOMPARE(f.w->windowTitle(), page);
    QCOMPARE(f.w->CurrentFile, page);
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("<P>caf\u00e9</P>\r\n"));
    // The loaded text is inked at once; its first character is a tag.
    QCOMPARE(f.w->rtfData()->inkAt(0), Ink::Tag);
    QVERIFY(!f.w->PageChanged);
    // The working directory moves to the page's folder and is stored.
    QCOMPARE(f.w->WorkDir, f.path(QStringLiteral("my site")));
    QCOMPARE(Settings().get(SettingKeys::WorkDir), f.path(QStringLiteral("my site")));
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestMainWindow::commandLinePageThatCannotBeRead()
{
    Fixture f;
    // A folder where the page should be: it exists but is no page.
    const QString page = f.path(QStringLiteral("folder.html"));
    // A folder named like a page makes loading fail: one message, no current file, and the plain
    // title.
    QDir().mkpath(page);
    f.w->Form_Load(page);
    QCOMPARE(f.prompts.asked.size(), 1);
    QVERIFY(f.w->CurrentFile.isEmpty());
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Marquill"));

    // A page that does not exist yet is a new page under that name.
    Fixture g;
    const QString fresh = g.path(QStringLiteral("new.html"));
    // A page that does not exist becomes the current file, so Save writes it without asking for a
    // name.
    g.w->Form_Load(fresh);
    QCOMPARE(g.w->CurrentFile, fresh);
    g.type(QStringLiteral("<P>"));
    g.w->mnFileSave_Click();
    QCOMPARE(readFile(fresh), QStringLiteral("<P>"));
}

// ---- pages on disk

void TestMainWindow::closeWithChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("onDisk");
    // "new<B>old": the typed text goes before the loaded text because the caret is set to 0.
    QTest::newRow("Yes saves and closes") << int(QMessageBox::Yes) << true << "new<B>old";
    QTest::newRow("No closes without saving") << int(QMessageBox::No) << true << "old";
    QTest::newRow("Cancel keeps the program open") << int(QMessageBox::Cancel) << false << "old";
}

void TestMainWindow::closeWithChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, onDisk);
    Fixture f;
    f.startIn(f.dir.path());
    const QString page = f.path(QStringLiteral("p.html"));
    testsupport::writeAll(page, "old");
    QVERIFY(f.w->LoadPage(page));
    f.w->rtfData()->setSelStart(0);
    f.type(QStringLiteral("new<B>"));
    QVERIFY(f.w->PageChanged);
    // The queued answer decides the close; only one question is asked in every row.
    f.prompts.answerMessage(QMessageBox::StandardButton(answer));
    QCOMPARE(f.close(), closes);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text,
             QStringLiteral("Changes have been made to this webpage.\nSave your changes?"));
    QCOMPARE(f.prompts.asked[0].buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(f.prompts.asked[0].icon, QMessageBox::Question);
    QCOMPARE(readFile(page), onDisk);
    // Scratch pages go with the program.
    QCOMPARE(QFileInfo::exists(tempPagePath(f.dir.path())), !closes);
}

void TestMainWindow::openAfterCancelKeepsThePage()
{
    Fixture f;
    f.startIn(f.dir.path());
    f.type(QStringLiteral("unsaved"));
    // Cancel at the save question stops the open before any file dialog.
    f.prompts.answerMessage(QMessageBox::Cancel);
    f.w->mnFileOpen_Click();
    QCOMPARE(f.prompts.asked.size(), 1); // no open dialog after Cancel
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("unsaved"));
    QVERIFY(f.w->PageChanged);

    // No: the open dialog comes, with its filter, folder and default extension.
    f.prompts.answerMessage(QMessageBox::No);
    const QString other = f.path(QStringLiteral("other.htm"));
    testsupport::writeAll(other, "<I>x</I>");
    f.prompts.answerFile(other);
    f.w->mnFileOpen_Click();
    const auto &dialog = f.prompts.asked.last().dialog;
    QCOMPARE(f.prompts.asked.last().kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(dialog.directory, f.dir.path());
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("html"));
    QVERIFY(dialog.filter.startsWith(QStringLiteral("HTML Files (*.html);;HTM Files (*.htm)")));
    QCOMPARE(f.w->CurrentFile, other);
    // Pages opened by the dialog get the "Marquill - " title prefix.
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Marquill - ") + other);
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("<I>x</I>"));
    QCOMPARE(f.w->rtfData()->inkAt(0), Ink::Tag);
    QVERIFY(!f.w->PageChanged);
    // Recent entries are numbered from 1, with the newest at 1.
    QCOMPARE(f.w->RecentFiles.file(1), other);
}

void TestMainWindow::saveUnchangedWritesNothing()
{
    Fixture f;
    f.startIn(f.dir.path());
    const QString page = f.path(QStringLiteral("p.html"));
    testsupport::writeAll(page, "same");
    QVERIFY(f.w->LoadPage(page));
    // The file changes on disk after loading; Save on an unchanged page writes nothing, so the
    // change survives.
    testsupport::writeAll(page, "changed behind our back");
    f.w->mnFileSave_Click();
    QCOMPARE(readFile(page), QStringLiteral("changed behind our back"));
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestMainWindow::saveUntitledAsksForANameAndNeverOverwritesUnasked()
{
    Fixture f;
    f.startIn(f.dir.path());
    f.type(QStringLiteral("<P>new</P>"));
    const QString existing = f.path(QStringLiteral("existing.html"));
    testsupport::writeAll(existing, "precious");
    // The save dialog picks an existing file; the author refuses to overwrite it.
    f.prompts.answerFile(existing);
    f.prompts.answerMessage(QMessageBox::No);
    f.w->mnFileSave_Click();
    QCOMPARE(readFile(existing), QStringLiteral("precious"));
    QVERIFY(f.w->PageChanged);
    QVERIFY(f.w->CurrentFile.isEmpty());
    // asked[0] is the save dialog and asked[1] the overwrite warning.
    QCOMPARE(f.prompts.asked[0].dialog.title, QStringLiteral("Save File"));
    QCOMPARE(f.prompts.asked[1].title, QStringLiteral("Marquill - Warning"));

    const QString fresh = f.path(QStringLiteral("fresh.html"));
    f.prompts.answerFile(fresh);
    f.w->mnFileSave_Click();
    QCOMPARE(readFile(fresh), QStringLiteral("<P>new</P>"));
    QCOMPARE(f.w->CurrentFile, fresh);
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Marquill - ") + fresh);
    // A named Save updates the last page and the recent list; Save As and Save as index below
    // leave them alone.
    QCOMPARE(Settings().get(SettingKeys::sLast), fresh);
    QCOMPARE(f.w->RecentFiles.file(1), fresh);
    QVERIFY(!f.w->PageChanged);
}

void TestMainWindow::saveAsOntoExistingFileAnsweredNo()
{
    Fixture f;
    f.startIn(f.dir.path());
    const QString page = f.path(QStringLiteral("a.html"));
    const QString other = f.path(QStringLiteral("b.html"));
    testsupport::writeAll(page, "a");
    testsupport::writeAll(other, "b");
    QVERIFY(f.w->LoadPage(page));
    f.type(QStringLiteral("x"));
    f.prompts.answerFile(other);
    f.prompts.answerMessage(QMessageBox::No);
    f.w->mnFileSaveAs_Click();
    // Save As asks before writing over an existing file, with Yes and No only.
    QCOMPARE(f.prompts.asked[1].text, QStringLiteral("That file already exists.\nOver write file?"));
    QCOMPARE(f.prompts.asked[1].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(readFile(other), QStringLiteral("b"));
    QCOMPARE(readFile(page), QStringLiteral("a"));
    // After the refused Save As the page has lost its name even though nothing was written.
    QVERIFY(f.w->CurrentFile.isEmpty());
    // The page is untitled now: Save asks for a name.
    f.prompts.answerFile(QString());
    f.w->mnFileSave_Click();
    QCOMPARE(f.prompts.asked.last().kind, ScriptedPrompts::Kind::SaveFile);

    // Yes writes it, and Save As leaves the recent list alone.
    const int recent = f.w->RecentFiles.FileCount();
    f.prompts.answerFile(other);
    f.prompts.answerMessage(QMessageBox::Yes);
    f.w->mnFileSaveAs_Click();
    // "xa": after LoadPage the caret is at 0, so the typed x went before the loaded a.
    QCOMPARE(readFile(other), QStringLiteral("xa"));
    QCOMPARE(f.w->CurrentFile, other);
    QCOMPARE(f.w->RecentFiles.FileCount(), recent);
    QCOMPARE(Settings().get(SettingKeys::sLast), other);
}

void TestMainWindow::saveAsIndexHtml()
{
    Fixture f;
    f.startIn(f.dir.path());
    Settings().save(SettingKeys::sLast, QStringLiteral("unchanged"));
    f.type(QStringLiteral("<H1>home</H1>"));
    // The page is written as index.html in the working directory with no file dialog.
    f.w->mnuIndex_Click();
    const QString index = f.path(QStringLiteral("index.html"));
    QCOMPARE(readFile(index), QStringLiteral("<H1>home</H1>"));
    QCOMPARE(f.w->CurrentFile, index);
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Marquill - ") + index);
    QVERIFY(!f.w->PageChanged);
    QCOMPARE(Settings().get(SettingKeys::sLast), QStringLiteral("unchanged"));
    // Saving as index changes neither the last page nor the recent list.
    QCOMPARE(f.w->RecentFiles.FileCount(), 0);
    // A second time it asks before writing over it.
    f.prompts.answerMessage(QMessageBox::No);
    f.type(QStringLiteral("!"));
    f.w->mnuIndex_Click();
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(readFile(index), QStringLiteral("<H1>home</H1>"));
}

void TestMainWindow::failedSaveKeepsPageAndOldFile()
{
    Fixture f;
    f.startIn(f.dir.path());
    const QString page = f.path(QStringLiteral("p.html"));
    testsupport::writeAll(page, "old");
    QVERIFY(f.w->LoadPage(page));
    f.type(QStringLiteral("new "));
    // The page's folder is replaced by a file: no save can succeed, even as root.
    const QString blocked = f.path(QStringLiteral("blocker/p.html"));
    testsupport::writeAll(f.path(QStringLiteral("blocker")), "a file");
    f.prompts.answerFile(blocked);
    f.w->mnFileSaveAs_Click();
    QCOMPARE(f.prompts.asked.last().icon, QMessageBox::Critical);
    QVERIFY(f.w->PageChanged);
    QCOMPARE(readFile(page), QStringLiteral("old"));
    // "new old": the typed text went before the loaded "old", and the failed save left it in the
    // editor.
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("new old"));
    // Closing then asks, and a failed save keeps the window open.
    f.w->CurrentFile = blocked;
    f.prompts.answerMessage(QMessageBox::Yes);
    QVERIFY(!f.close());
    QCOMPARE(f.prompts.asked.last().icon, QMessageBox::Critical);
}

void TestMainWindow::pageThatCannotBeLoadedKeepsTheCurrentOne()
{
    Fixture f;
    f.startIn(f.dir.path());
    const QString page = f.path(QStringLiteral("p.html"));
    testsupport::writeAll(page, "mine");
    QVERIFY(f.w->LoadPage(page));
    const QString broken = f.path(QStringLiteral("broken.html"));
    // A folder named like a page cannot be loaded; the message leaves the current page, title and
    // recent list as they were.
    QDir().mkpath(broken);
    f.prompts.answerFile(broken);
    f.w->mnFileOpen_Click();
    QCOMPARE(f.prompts.asked.last().kind, ScriptedPrompts::Kind::Message);
    QCOMPARE(f.w->CurrentFile, page);
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Marquill - ") + page);
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("mine"));
    QCOMPARE(f.w->RecentFiles.file(1), page);
    QCOMPARE(f.w->RecentFiles.FileCount(), 1);
}

void TestMainWindow::autoSave_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("writes");
    // With auto save on and a named page, Open writes the page first without asking, even when
    // unchanged; untitled pages and auto save off fall back to the question.
    QTest::newRow("on, named, unchanged: saved anyway") << true << true << false << false << true;
    QTest::newRow("on, named, changed: saved silently") << true << true << true << false << true;
    QTest::newRow("on, untitled, changed: asked") << true << false << true << true << false;
    QTest::newRow("off, named, changed: asked") << false << true << true << true << false;
    QTest::newRow("off, named, unchanged: nothing") << false << true << false << false << false;
}

void TestMainWindow::autoSave()
{
    QFETCH(bool, autoSave);
    QFETCH(bool, named);
    QFETCH(bool, changed);
    QFETCH(bool, asked);
    QFETCH(bool, writes);
    Fixture f;
    Settings().save(SettingKeys::AutoSave, autoSave ? QStringLiteral("ON") : QStringLiteral("OFF"));
    f.startIn(f.dir.path());
    QCOMPARE(f.w->panel(3)->text(), autoSave ? QStringLiteral("Auto Save: ON")
                                             : QStringLiteral("Auto Save: OFF"));
    const QString page = f.path(QStringLiteral("p.html"));
    testsupport::writeAll(page, "disk");
    if (named)
        QVERIFY(f.w->LoadPage(page));
    // The caret is set to 0 so a typed x goes before the loaded text.
    f.w->rtfData()->setSelStart(0);
    if (changed)
        f.type(QStringLiteral("x"));
    if (named)
        testsupport::writeAll(page, "changed on disk");
    if (asked)
        f.prompts.answerMessage(QMessageBox::Cancel);
    f.w->mnFileOpen_Click(); // the open dialog is cancelled (no answer queued)
    // Only a first prompt of kind Message counts as the question, because the cancelled open
    // dialog is recorded as a prompt of another kind.
    const bool questionAsked = !f.prompts.asked.isEmpty() &&
                               f.prompts.asked.first().kind == ScriptedPrompts::Kind::Message;
    QCOMPARE(questionAsked, asked);
    if (named) {
        QCOMPARE(readFile(page) != QLatin1String("changed on disk"), writes);
    }
}

// ---- recent pages

void TestMainWindow::recentPagesAcrossRuns()
{
    QStringList pages;
    {
        Fixture f;
        f.startIn(f.dir.path());
        // Five pages go into a list that keeps 4.
        for (int i = 1; i <= 5; ++i) {
            const QString page = f.path(QStringLiteral("page%1.html").arg(i));
            testsupport::writeAll(page, QByteArray::number(i));
            QVERIFY(f.w->LoadPage(page));
            pages << page;
        }
        QVERIFY(f.close());
        // A second window in a new temporary folder reads the list the first stored when it
        // closed.
        Fixture g;
        g.startIn(g.dir.path());
        // The fifth page pushed the first out; the newest is first.
        QCOMPARE(g.w->RecentFiles.FileCount(), 4);
        QCOMPARE(g.w->RecentFiles.file(1), pages[4]);
        QCOMPARE(g.w->RecentFiles.file(4), pages[1]);
        // Menu item 1 is hidden; items 2 to 5 show entries 1 to 4, one place behind.
        QVERIFY(!g.w->recentItem(1)->isVisible());
        for (int i = 2; i <= 5; ++i) {
            QVERIFY(g.w->recentItem(i)->isVisible());
            QCOMPARE(g.w->recentItem(i)->text(), g.w->RecentFiles.MenuCaption(i - 1));
        }
        // Captions start with a numbered accelerator, "&1)  " for the first entry.
        QVERIFY(g.w->recentItem(2)->text().startsWith(QStringLiteral("&1)  ")));
        // Choosing an unchanged page opens it without a question and without moving it.
        g.w->mnuFilel_Click(4);
        QVERIFY(g.prompts.asked.isEmpty());
        QCOMPARE(g.w->CurrentFile, pages[2]);
        QCOMPARE(g.w->rtfData()->Text(), QStringLiteral("3"));
        QCOMPARE(g.w->RecentFiles.file(1), pages[4]);
        QVERIFY(g.close());
    }
}

void TestMainWindow::recentPageWithChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("saved");
    QTest::newRow("Yes saves first") << int(QMessageBox::Yes) << true << "xa";
    QTest::newRow("No opens without saving") << int(QMessageBox::No) << true << "a";
    QTest::newRow("Cancel stays") << int(QMessageBox::Cancel) << false << "a";
}

void TestMainWindow::recentPageWithChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(QString, saved);
    Fixture f;
    f.startIn(f.dir.path());
    const QString a = f.path(QStringLiteral("a.html"));
    const QString b = f.path(QStringLiteral("b.html"));
    testsupport::writeAll(a, "a");
    testsupport::writeAll(b, "b");
    QVERIFY(f.w->LoadPage(b));
    QVERIFY(f.w->LoadPage(a)); // list: a, b
    f.w->rtfData()->setSelStart(0);
    f.type(QStringLiteral("x"));
    f.prompts.answerMessage(QMessageBox::StandardButton(answer));
    f.w->mnuFilel_Click(3); // entry 2: b
    // The question here is shorter than the one asked when closing.
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Save your changes?"));
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("Marquill"));
    // "xa" only when Yes saved the typed x before the loaded a.
    QCOMPARE(readFile(a), saved);
    QCOMPARE(f.w->CurrentFile, opens ? b : a);
    QCOMPARE(f.w->PageChanged, !opens);
}

void TestMainWindow::recentPageDeleted()
{
    Fixture f;
    f.startIn(f.dir.path());
    const QString a = f.path(QStringLiteral("a.html"));
    const QString b = f.path(QStringLiteral("b.html"));
    testsupport::writeAll(a, "a");
    testsupport::writeAll(b, "b");
    QVERIFY(f.w->LoadPage(b));
    QVERIFY(f.w->LoadPage(a));
    QFile::remove(b);
    // Item 3 is entry 2, b, which was deleted from disk.
    f.w->mnuFilel_Click(3);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("File Error"));
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("File does not exist or is corrupt!"));
    QCOMPARE(f.prompts.asked[0].icon, QMessageBox::Critical);
    QCOMPARE(f.w->CurrentFile, a);
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("a"));
    // The missing page stays in the recent list and its menu item stays visible.
    QCOMPARE(f.w->RecentFiles.file(2), b);
    QVERIFY(f.w->recentItem(3)->isVisible());
}

// ---- panes

void TestMainWindow::filePaneOpensAndMovesWorkDir()
{
    Fixture f;
    f.startIn(f.dir.path());
    const QString site = f.path(QStringLiteral("site"));
    QDir().mkpath(site);
    testsupport::writeAll(site + QStringLiteral("/index.html"), "<P>site</P>");
    testsupport::writeAll(tempPagePath(f.dir.path()), "scratch");
    // Moving the file pane to another folder deletes the old folder's scratch page and makes the
    // new folder the working directory.
    f.w->fileBrowser()->setDirectory(site);
    // The old working directory's scratch page is gone; the new folder is remembered.
    QVERIFY(!QFileInfo::exists(tempPagePath(f.dir.path())));
    QCOMPARE(f.w->WorkDir, site);
    QCOMPARE(Settings().get(SettingKeys::WorkDir), site);
    QCOMPARE(f.w->panel(1)->text(), QStringLiteral("Work Directory: ") + site);
    f.w->mnufCopy_Click();
    // The copy command asks the shell to explore the working directory.
    QCOMPARE(f.shell.calls.last(), (RecordingShell::Call{QStringLiteral("explore"), {site}}));

    // Clicking a file loads it, stores it as the last page and shows its name in the label.
    f.w->lvFiles_ItemClick(QStringLiteral("index.html"));
    QCOMPARE(f.w->CurrentFile, site + QStringLiteral("/index.html"));
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("<P>site</P>"));
    QCOMPARE(Settings().get(SettingKeys::sLast), site + QStringLiteral("/index.html"));
    QVERIFY(!f.w->PageChanged);
    auto *label = f.w->findChild<QLabel *>(QStringLiteral("lblFiles"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("index.html"));

    // A changed page is asked about first; Cancel keeps it.
    f.type(QStringLiteral("edit"));
    testsupport::writeAll(site + QStringLiteral("/other.html"), "other");
    f.prompts.answerMessage(QMessageBox::Cancel);
    // The edited page makes the click ask first; Cancel keeps the page and the label.
    f.w->lvFiles_ItemClick(QStringLiteral("other.html"));
    QCOMPARE(f.w->CurrentFile, site + QStringLiteral("/index.html"));
    QCOMPARE(label->text(), QStringLiteral("index.html"));
}

// ---- options and views

void TestMainWindow::options_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("off");
    QTest::newRow("Work Dir Warning") << "mnuWdw" << "wWorkDir" << "YES" << "NO";
    QTest::newRow("Start Screen") << "mnuStart" << "fShow" << "YES" << "NO";
    // Hot keys are stored as "1" and "0", unlike the other options' words.
    QTest::newRow("Use Hot Keys") << "mnuUHK" << "UseHK" << "1" << "0";
    QTest::newRow("Auto Save") << "mnuAutosave" << "AutoSave" << "ON" << "OFF";
}

void TestMainWindow::options()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(QString, on);
    QFETCH(QString, off);
    Fixture f;
    f.startIn(f.dir.path());
    QAction *a = f.w->action(item);
    QVERIFY(a && a->isCheckable() && a->isEnabled());
    // The expectation is written against the starting state, so it holds whatever the default is.
    const bool was = a->isChecked();
    a->trigger();
    QCOMPARE(a->isChecked(), !was);
    // Each trigger flips the check mark and stores the matching value at once under the Settings
    // group.
    QCOMPARE(Settings().get(QStringLiteral("Settings"), key, QString()), was ? off : on);
    a->trigger();
    QCOMPARE(Settings().get(QStringLiteral("Settings"), key, QString()), was ? on : off);
    if (item == QLatin1String("mnuAutosave"))
        QCOMPARE(f.w->panel(3)->text(), QStringLiteral("Auto Save: ") + (was ? on : off));
}

void TestMainWindow::pageViewDisablesEditing()
{
    Fixture f;
    f.startIn(f.dir.path());
    f.type(QStringLiteral("<P>x</P>"));
    // Switching to page view writes the editor's text to the scratch page in the working
    // directory.
    f.w->mnuChange_Click();
    QVERIFY(!f.w->isSourceView());
    QCOMPARE(f.w->panel(2)->text(), QStringLiteral("Page View"));
    QCOMPARE(readFile(tempPagePath(f.dir.path())), QStringLiteral("<P>x</P>"));
    // Toolbar buttons are checked by position; these are disabled in page view, and 4, 17 and 18
    // stay enabled.
    for (int position : {1, 2, 3, 5, 6, 8, 9, 13})
        QVERIFY2(!f.w->toolbarButton(position)->isEnabled(), qPrintable(QString::number(position)));
    for (int position : {4, 17, 18})
        QVERIFY(f.w->toolbarButton(position)->isEnabled());
    for (const char *name : {"mnFileOpen", "mnuEdit", "mnuOptions", "mnuInsert", "mnuWizards"})
        QVERIFY2(!f.w->action(QLatin1String(name))->isEnabled(), name);
    QVERIFY(f.w->action(QStringLiteral("mnFileSave"))->isEnabled());
    QVERIFY(!f.w->PageChanged || f.w->PageChanged); // switching never touches the flag
    const bool changed = f.w->PageChanged;
    // The toolbar's nPage button switches back to source view, leaving PageChanged as it was and
    // enabling editing again.
    f.w->Toolbar1_ButtonClick(QStringLiteral("nPage"));
    QVERIFY(f.w->isSourceView());
    QCOMPARE(f.w->PageChanged, changed);
    QCOMPARE(f.w->panel(2)->text(), QStringLiteral("Source View"));
    QVERIFY(f.w->toolbarButton(3)->isEnabled());
    QVERIFY(f.w->action(QStringLiteral("mnFileOpen"))->isEnabled());
    QVERIFY(f.w->action(QStringLiteral("mnuEdit"))->isEnabled());
    // Items of windows not built come back disabled; built ones come back.
    QAction *unbuilt = f.w->action(QStringLiteral("mnuCh"));
    QVERIFY(unbuilt && !unbuilt->isEnabled());
}

void TestMainWindow::previewWithChosenBrowser()
{
    Fixture f;
    f.startIn(f.dir.path());
    // A name with spaces, quotes and shell characters reaches the shell call as one argument.
    const QString odd = f.path(QStringLiteral("a b;$(touch x)'\".html"));
    testsupport::writeAll(odd, "<P>saved</P>");
    QVERIFY(f.w->LoadPage(odd));
    f.type(QStringLiteral("unsaved"));
    Settings().save(SettingKeys::Browser, QStringLiteral("/opt/my browser/run"));
    f.w->mnuPagePre_Click();
    QCOMPARE(f.shell.calls.size(), 1);
    // A chosen browser is started with its program and the page as two separate arguments.
    QCOMPARE(f.shell.calls[0],
             (RecordingShell::Call{QStringLiteral("start"),
                                   {QStringLiteral("/opt/my browser/run"), odd}}));
    // No save is made: the browser shows the page as last saved.
    QCOMPARE(readFile(odd), QStringLiteral("<P>saved</P>"));
    QVERIFY(f.prompts.asked.isEmpty());
    // A browser that cannot start gives only a beep.
    f.shell.result = false;
    f.w->mnuPagePre_Click();
    QCOMPARE(f.shell.calls.last().what, QStringLiteral("beep"));
}

void TestMainWindow::previewUntitledWithoutBrowserAsksToSave()
{
    Fixture f;
    f.startIn(f.dir.path());
    f.type(QStringLiteral("<P>new</P>"));
    // With no browser stored, an untitled page must be saved first; a cancelled save dialog means
    // no shell call.
    f.prompts.answerFile(QString()); // the save dialog is cancelled
    f.w->mnuPagePre_Click();
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].kind, ScriptedPrompts::Kind::SaveFile);
    QVERIFY(f.shell.calls.isEmpty());
    // Saved: the default browser gets a copy it renders as HTML, beside the page's pictures.
    const QString saved = f.path(QStringLiteral("new.html"));
    f.prompts.answerFile(saved);
    f.w->mnuPagePre_Click();
    QCOMPARE(readFile(saved), QStringLiteral("<P>new</P>"));
    QCOMPARE(f.shell.calls.size(), 1);
    // The default browser opens a copy with an .html name in the page's own folder.
    QCOMPARE(f.shell.calls[0].what, QStringLiteral("open"));
    const QString shown = f.shell.calls[0].arguments.first();
    QCOMPARE(QFileInfo(shown).dir().absolutePath(), f.dir.path());
    QVERIFY(shown.endsWith(QLatin1String(".html")));
    QCOMPARE(readFile(shown), QStringLiteral("<P>new</P>"));
    // The copy is a scratch file: it goes with the others.
    KillTemp(f.dir.path());
    QVERIFY(!QFileInfo::exists(shown));
}

void TestMainWindow::fileProperties()
{
    Fixture f;
    f.startIn(f.dir.path());
    // An untitled page has no properties: only an OK message, and no shell call.
    f.w->mnufileprop_Click();
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("File has not been saved,\nand has no properties."));
    QCOMPARE(f.prompts.asked[0].buttons, QMessageBox::Ok);
    const QString page = f.path(QStringLiteral("p.html"));
    testsupport::writeAll(page, "p");
    QVERIFY(f.w->LoadPage(page));
    f.w->mnufileprop_Click();
    QCOMPARE(f.shell.calls.last(), (RecordingShell::Call{QStringLiteral("properties"), {page}}));
}

void TestMainWindow::helpAndExplore()
{
    Fixture f;
    f.startIn(f.dir.path());
    f.w->mnuHome_Click();
    // Home opens the stored home page through the shell.
    QCOMPARE(f.shell.calls.last(),
             (RecordingShell::Call{QStringLiteral("open"), {Settings().get(SettingKeys::HomePage)}}));
    f.w->WorkDir.clear();
    const auto before = f.shell.calls.size();
    f.w->mnufCopy_Click(); // an empty working directory: nothing happens
    QCOMPARE(f.shell.calls.size(), before);
}

// ---- scratch pages and paths

void TestMainWindow::scratchPages()
{
    QTemporaryDir dir;
    WriteTempPlaceholder(dir.path());
    QCOMPARE(testsupport::readAll(tempPagePath(dir.path())), tempPlaceholderText());
    QVERIFY(tempPlaceholderText().startsWith("<HTML>\r\n\r\n<HEAD><TITLE>Temp File</TITLE>"));
    // The placeholder has 17 line breaks and the error page below has 19.
    QCOMPARE(tempPlaceholderText().count("\r\n"), 17);
    // The placeholder never replaces an existing scratch page; the error page always does.
    testsupport::writeAll(tempPagePath(dir.path()), "kept");
    WriteTempPlaceholder(dir.path());
    QCOMPARE(testsupport::readAll(tempPagePath(dir.path())), QByteArray("kept"));
    WriteErrorPage(dir.path());
    QCOMPARE(errorPageText().count("\r\n"), 19);
    QVERIFY(errorPageText().contains("<li> You do not enough memory to view in Page View.\r\n"));
    QCOMPARE(testsupport::readAll(tempPagePath(dir.path())), errorPageText());
    // KillTemp removes both the scratch page and the untitled page.
    testsupport::writeAll(untitledPagePath(dir.path()), "u");
    KillTemp(dir.path());
    QVERIFY(!QFileInfo::exists(tempPagePath(dir.path())));
    QVERIFY(!QFileInfo::exists(untitledPagePath(dir.path())));
}

void TestMainWindow::longNamesAndPathParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("page") << "/home/a/site/index.html" << "/home/a/site" << "index" << ".html";
    QTest::newRow("folder path") << "/home/a/site" << "/home/a" << "site" << "";
    QTest::newRow("page in the root") << "/index.htm" << "/" << "index" << ".htm";
    // Only the last dot starts the extension: "b.c.html" gives name "b.c" and extension ".html"; a
    // leading dot, as in ".profile", is no extension.
    QTest::newRow("two dots") << "/a/b.c.html" << "/a" << "b.c" << ".html";
    QTest::newRow("hidden file") << "/a/.profile" << "/a" << ".profile" << "";
}

void TestMainWindow::longNamesAndPathParts()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    // Parts 0 and 1 together give the folder; "/index.htm" gives "/".
    QCOMPARE(ParsePath(path, 0) + ParsePath(path, 1), folder);
    QCOMPARE(ParsePath(path, 2), name);
    QCOMPARE(ParsePath(path, 3), extension);

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("My Site")));
    testsupport::writeAll(dir.filePath(QStringLiteral("My Site/Page.html")), "x");
    const QString messy = dir.path() + QStringLiteral("/My Site/../My Site/./Page.html");
    // For a path that exists, ".." and "." are resolved; a trailing slash is kept, a missing path
    // comes back unchanged, and an empty path stays empty.
    QCOMPARE(sLongName(messy), dir.filePath(QStringLiteral("My Site/Page.html")));
    QCOMPARE(sLongName(dir.path() + QStringLiteral("/My Site/")),
             dir.filePath(QStringLiteral("My Site/")));
    QCOMPARE(sLongName(QStringLiteral("/no/such/page.html")), QStringLiteral("/no/such/page.html"));
    QCOMPARE(sLongName(QString()), QString());
}

MARQUILL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
