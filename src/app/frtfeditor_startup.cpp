// Start-up and shutdown of the main window, and the working directory.

#include "app/filebrowser.h"
#include "app/frmabout.h"
#include "app/frmbegin.h"
#include "app/frtfeditor.h"
#include "app/workdir.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/cregistry.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace {
// The registry section name under which the recent-files list is stored.
const QString QuenbyKey = QStringLiteral("Software\\Quenby");

// Builds the one registry location that both loading and saving of the recent-files list use,
// under HKEY_CURRENT_USER, so the two cannot drift apart.
cRegistry recentFilesKey()
{
    cRegistry registry;
    registry.setClassKey(HKEY_CURRENT_USER);
    registry.setSectionKey(QuenbyKey);
    return registry;
}
} // namespace

// StartingUp is set before StartUp runs and is cleared either inside StartUp, just before the
// page's folder is chosen, or at the end of LoadSettings.
void fRTFEditor::Form_Load(const QString &commandLine)
{
    StartingUp = true;
    StartUp(commandLine);
}

void fRTFEditor::StartUp(const QString &commandLine)
{
    // Make the program the Edit command of HTML pages, silently, at every start.
    SetRegistryString(HKEY_CLASSES_ROOT, QStringLiteral("\\htmlfile\\Shell\\Edit\\command"),
                      QString(), QCoreApplication::applicationFilePath() + QStringLiteral(" %1"));

    // A non-empty command line is taken as a page path; the start screen is never shown on this
    // path because LoadSettings gets 0.
    if (!commandLine.isEmpty()) {
        const QString f = sLongName(commandLine);
        CurrentFile = f;
        setWindowTitle(f);
        // The drive is set while StartingUp is still true, so only the directory change below
        // counts as the user's choice.
        m_files->setDrive(f);
        StartingUp = false;
        // A directory change after start-up is the user's choice: the page's folder becomes the
        // working directory.
        m_files->setDirectory(ParsePath(f, 0) + ParsePath(f, 1));
        m_files->ShowCurrentFile(QFileInfo(f).fileName());
        // Settings are read after the page's folder has been chosen, with the welcome dialog
        // suppressed.
        LoadSettings(0);
        // A missing file skips loading entirely and keeps the name, title and file-list entry set
        // above.
        if (QFileInfo::exists(f)) {
            const SourceSurface::LoadResult result = m_rtfData->LoadFile(f);
            if (result.ok) {
                recolour();
                // Cleared after recolouring, so a freshly loaded page starts out as unchanged.
                PageChanged = false;
            } else {
                // A page that could not be read must not take the name: a later Save would write
                // the empty editor over it.
                m_prompts.message(this, QStringLiteral("Marquill"),
                                  tr("The page %1 could not be opened.\n\n%2").arg(f, result.error),
                                  QMessageBox::Ok, QMessageBox::Warning);
                // Name, title and file-list entry are all reset together, so nothing still points
                // at the unreadable page.
                CurrentFile.clear();
                setWindowTitle(QStringLiteral("Marquill"));
                m_files->ShowCurrentFile(QString());
            }
        }
        // A page that does not exist yet is a new page with that name: Save creates it.
        show();
        // Returning here skips the splash screen and the welcome dialog.
        return;
    }

    {
        // The block scope destroys the splash dialog and its Settings before the main window is
        // shown.
        Settings settings;
        frmAbout splash(settings, m_shell, this);
        splash.setButtonsVisible(false);
        splash.setMode(u'S');
        // exec() is modal, so start-up waits here until the splash is closed.
        splash.exec();
    }
    show();
    // Runs after show(), so the welcome dialog that LoadSettings(1) may open appears over the
    // visible main window.
    LoadSettings(1);
}

// Updates the stored folder, the first status panel's text (prefix plus folder) and its tooltip
// (folder alone) together.
void fRTFEditor::setWorkDir(const QString &folder, const QString &panelPrefix)
{
    WorkDir = folder;
    m_panels[0]->setText(panelPrefix + WorkDir);
    m_panels[0]->setToolTip(WorkDir);
}

void fRTFEditor::showWorkDirWarning()
{
    m_prompts.message(this, QStringLiteral("Marquill"),
                      QStringLiteral("Your Work Directory no longer exists.\n"
                                     "Marquill is resetting the Directory to this applications "
                                     "path.\n\n"
                                     "If you do not want to see this warning again,\n"
                                     "De-select Work Dir Warning under the options menu."));
}

void fRTFEditor::LoadSettings(int showStartScreen)
{
    Settings settings;
    const QString storedWorkDir = settings.get(SettingKeys::WorkDir);
    const QString warning = settings.get(SettingKeys::wWorkDir);

    // The warning setting has three states: "NO" unchecks, "YES" checks, and empty means first
    // run, which checks the item and stores "YES". Any other value leaves the menu item as it is.
    QAction *wdw = action(QStringLiteral("mnuWdw"));
    if (warning == QLatin1String("NO")) {
        wdw->setChecked(false);
    } else if (warning == QLatin1String("YES")) {
        wdw->setChecked(true);
    } else if (warning.isEmpty()) {
        wdw->setChecked(true);
        settings.save(SettingKeys::wWorkDir, QStringLiteral("YES"));
    }

    // A stored value that sorts at or below a single blank, such as "" or " ", counts as unset. A
    // real path like "/home/a" starts with '/', which sorts above a blank, so it takes the other
    // branch.
    if (storedWorkDir.compare(QLatin1String(" ")) <= 0) {
        setWorkDir(userDir(), QStringLiteral("Work Directory: "));
        m_files->setDrive(WorkDir);
        m_files->setDirectory(WorkDir);
        settings.save(SettingKeys::WorkDir, WorkDir);
        // This tests the value read at the start, not the one just saved. On a first run that
        // value is empty, so no warning appears even though "YES" was stored.
        if (warning == QLatin1String("YES"))
            showWorkDirWarning();
        WriteTempPlaceholder(WorkDir);
    } else {
        setWorkDir(storedWorkDir, QStringLiteral("Work Directory:  "));
        // May replace WorkDir with the user's folder when the stored folder is no longer a
        // directory. That is why the file list is set again afterwards.
        Validate_Directory(WorkDir);
    }
    // Repeated after both branches so the file list always ends up on the final WorkDir, whichever
    // branch ran.
    m_files->setDrive(WorkDir);
    m_files->setDirectory(WorkDir);

    // Tool windows that were open at the last exit open again.
    // In the order tool box, form tools, page properties, whatever order they registered in.
    for (const SettingKey *key : {&SettingKeys::ToolOpen, &SettingKeys::FormOpen,
                                  &SettingKeys::ColorOpen}) {
        // Only the exact value "Yes" reopens a window; this is a different capitalisation from the
        // "YES"/"NO" settings above.
        if (settings.get(*key) == QLatin1String("Yes"))
            openToolWindow(*key);
    }

    {
        // The registry handle lives only for the load.
        cRegistry registry = recentFilesKey();
        RecentFiles.Load(registry);
    }
    // The cap of four is applied after the list has been loaded.
    RecentFiles.setMaxFileCount(4);
    RefreshRecentMenu();

    const QString autoSave = settings.get(SettingKeys::AutoSave);
    if (autoSave == QLatin1String("OFF")) {
        action(QStringLiteral("mnuAutosave"))->setChecked(false);
        m_panels[2]->setText(QStringLiteral("Auto Save: OFF"));
    } else if (autoSave == QLatin1String("ON")) {
        action(QStringLiteral("mnuAutosave"))->setChecked(true);
        m_panels[2]->setText(QStringLiteral("Auto Save: ON"));
    }

    // Only a start without a page passes 1.
    if (showStartScreen == 1) {
        const QString show = settings.get(SettingKeys::fShow);
        // "YES" shows the dialog and "NO" only unchecks the menu item. Any other value, including
        // empty, does neither.
        if (show == QLatin1String("YES")) {
            action(QStringLiteral("mnuStart"))->setChecked(true);
            frmBegin welcome(settings, this);
            // Keeps the menu item in step with the dialog's checkbox. The connection ends when the
            // local dialog is destroyed.
            connect(&welcome, &frmBegin::showAtStartupChanged, this, [this](bool on) {
                action(QStringLiteral("mnuStart"))->setChecked(on);
            });
            // New page and New Frame page come with the page and frames wizards.
            for (const char *name : {"optNew", "optFrame"}) {
                if (auto *option = welcome.findChild<QRadioButton *>(QLatin1String(name)))
                    option->setEnabled(action(QStringLiteral("mnFileNew"))->isEnabled());
            }
            // When the new-page action is disabled, both new-page options are disabled too, so
            // Open is preselected and focused.
            if (auto *open = welcome.findChild<QRadioButton *>(QStringLiteral("optOpen"));
                open && !action(QStringLiteral("mnFileNew"))->isEnabled()) {
                open->setChecked(true);
                open->setFocus();
            }
            if (welcome.exec() == QDialog::Accepted) {
                switch (welcome.choice()) {
                case frmBegin::Choice::Open:
                    mnFileOpen_Click();
                    break;
                case frmBegin::Choice::LastPage: {
                    const QString last = settings.get(SettingKeys::sLast);
                    // An empty last-page setting or a failed load leaves the window unchanged.
                    if (!last.isEmpty() && LoadPage(last)) {
                        ShowCurrentFile(QFileInfo(last).fileName());
                        recolour();
                        PageChanged = false;
                    }
                    break;
                }
                case frmBegin::Choice::NewPage:
                case frmBegin::Choice::FramePage:
                    // The chosen action is triggered only if it exists and is enabled.
                    if (QAction *a = action(welcome.choice() == frmBegin::Choice::NewPage
                                                ? QStringLiteral("mnFileNew")
                                                : QStringLiteral("mnFileNewF"));
                        a && a->isEnabled())
                        a->trigger();
                    break;
                }
            }
        } else if (show == QLatin1String("NO")) {
            action(QStringLiteral("mnuStart"))->setChecked(false);
        }
    }

    const QString hotKeys = settings.get(SettingKeys::UseHK);
    if (hotKeys == QLatin1String("0"))
        action(QStringLiteral("mnuUHK"))->setChecked(false);
    else if (hotKeys == QLatin1String("1"))
        action(QStringLiteral("mnuUHK"))->setChecked(true);

    // Cleared here for the start without a page; the command-line path already cleared it in
    // StartUp.
    StartingUp = false;

    // "A" checks mnuSpch2, "B" checks mnuSpch3, and any other value unchecks both.
    const QString spell = settings.get(SettingKeys::SpellSet);
    action(QStringLiteral("mnuSpch2"))->setChecked(spell == QLatin1String("A"));
    action(QStringLiteral("mnuSpch3"))->setChecked(spell == QLatin1String("B"));
}

void fRTFEditor::Validate_Directory(const QString &)
{
    // An existing directory is kept, and the error page is rewritten into its Temp.thm.
    if (!WorkDir.isEmpty() && QFileInfo(WorkDir).isDir()) {
        WriteErrorPage(WorkDir);
        return;
    }
    Settings settings;
    // Otherwise the user's folder becomes WorkDir and is stored, exactly as LoadSettings does for
    // an unset value.
    setWorkDir(userDir(), QStringLiteral("Work Directory: "));
    m_files->setDrive(WorkDir);
    m_files->setDirectory(WorkDir);
    settings.save(SettingKeys::WorkDir, WorkDir);
    // The default here is "NO", so a missing setting shows no warning; LoadSettings instead treats
    // empty as "YES".
    if (settings.get(QLatin1String(SettingKeys::wWorkDir.section),
                     QLatin1String(SettingKeys::wWorkDir.key), QStringLiteral("NO")) ==
        QLatin1String("YES"))
        showWorkDirWarning();
    WriteTempPlaceholder(WorkDir);
}

// ---- shutdown

void fRTFEditor::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open when the user cancels saving.
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool fRTFEditor::Form_QueryUnload()
{
    // The recent list is kept even when the close is then cancelled.
    cRegistry registry = recentFilesKey();
    RecentFiles.Save(registry);
    // The close goes ahead only if AskSaveChanges(true) returns true.
    return AskSaveChanges(true);
}

void fRTFEditor::Form_Unload()
{
    // Scratch files are removed first.
    KillTemp(WorkDir);
    // Lets pending events run before the tool windows are closed below.
    QCoreApplication::processEvents();
    // A tool window open now opens again at the next start: its own closing saves "No", so the
    // value read before is written back.
    Settings settings;
    for (const SettingKey *key : {&SettingKeys::ToolOpen, &SettingKeys::FormOpen,
                                  &SettingKeys::ColorOpen}) {
        const QString value = settings.get(*key);
        // QPointer becomes null if the window has already been destroyed, so the close below is
        // skipped.
        QPointer<QWidget> window;
        // When several registered entries share a key, the last one found wins.
        for (const ToolWindow &t : m_toolWindows) {
            if (t.key == key)
                window = t.window;
        }
        if (value == QLatin1String("Yes")) {
            if (window)
                window->close();
            settings.save(*key, QStringLiteral("Yes"));
        } else if (value == QLatin1String("No")) {
            // Any value other than "Yes" or "No" is left untouched.
            settings.save(*key, QStringLiteral("No"));
        }
    }
}
