#pragma once
// The main window: one page as colour-coded source or as a rendered page, the file panes, the
// menus, the toolbar and the status bar. It wires the areas together and keeps the program-wide
// state (working directory, current page, modified flag); the work of each area lives in its own
// class (SourceSurface, PageView, FileBrowser, cMRUFileList, the dialogs).

#include <QHash>
#include <functional>
#include <QMainWindow>
#include <QPointer>

#include "app/cmrufilelist.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class FileBrowser;
class PageView;
class Prompts;
class Settings;
class Shell;
class SourceSurface;

class fRTFEditor : public QMainWindow
{
    Q_OBJECT
public:
    fRTFEditor(Prompts &prompts, Shell &shell, QWidget *parent = nullptr);
    ~fRTFEditor() override;

    // Start-up: registers the program, opens the page named on the command line or shows the
    // splash and the welcome screen, reads every setting.
    void Form_Load(const QString &commandLine);

    // ---- program-wide state
    QString WorkDir;
    QString CurrentFile;
    bool PageChanged = false;
    bool StartingUp = false;
    cMRUFileList RecentFiles;

    // ---- parts of the window
    SourceSurface *rtfData() const { return m_rtfData; }
    PageView *WebBrowser1() const { return m_webBrowser; }
    QToolBar *Toolbar1() const { return m_toolbar; }
    QTabWidget *sTab1() const { return m_tabs; }
    FileBrowser *fileBrowser() const { return m_files; }
    QLabel *panel(int number) const;                // status bar panel 1 to 5
    QAction *action(const QString &objectName) const; // a menu item by its name
    QAction *toolbarButton(int position) const;     // 1-based, separators counted
    QAction *toolbarButton(const QString &key) const;
    QAction *recentItem(int index) const;           // mnuFilel(index), 0 to 5
    bool isSourceView() const;
    Prompts &prompts() const { return m_prompts; }
    Shell &shell() const { return m_shell; }

    // ---- for the command groups (see commandregistry.h)
    // Connects a menu item to its command and makes it available; page view switches it off and
    // on again with the other editing commands.
    QAction *wire(const QString &name, std::function<void()> handler);
    // The same for a toolbar button, by its key.
    void wireToolbar(const QString &key, std::function<void()> handler);
    // New page and New Frame page: settle the current page (asking), run the wizard, then drop
    // the scratch pages and mark the page changed, whether or not the wizard was cancelled.
    void newPage(const std::function<void()> &runWizard);
    // A modeless tool window whose open state survives a restart (tool box "ToolOpen", form
    // tools "FormOpen", page properties "ColorOpen"). `open` creates the window if needed, shows
    // it and returns it; start-up calls it when the key says "Yes", and view switching and
    // closing hide, show and close what it returned. The window saves its own key.
    void registerToolWindow(const struct SettingKey &key, std::function<QWidget *()> open);
    // Opens (or brings back) a registered tool window; menu items and buttons use this too, so
    // that view switching and closing know the window.
    QWidget *openToolWindow(const struct SettingKey &key);
    // The window a registration opened, if it is open now.
    QWidget *toolWindow(const struct SettingKey &key) const;

    // ---- operations other areas use
    void Validate_Directory(const QString &path);
    void LoadSettings(int showStartScreen);
    bool AskSaveChanges(bool ask);
    bool LoadPage(const QString &path);
    bool ConfirmOverwrite(const QString &path);
    void RefreshRecentMenu();
    void EnableEditing();
    void DisableEditing();
    void UpdateCaretStatus();
    // Page view shows the source as it stands now, through the scratch page "Temp.thm".
    void refreshPageView();
    void Timer1_Timer() { UpdateCaretStatus(); }
    void ShowCurrentFile(const QString &fileName);
    void FillFileList(const QString &folder);

    // ---- menu and toolbar handlers
    void mnFileOpen_Click();
    void mnFileSave_Click();
    void mnFileSaveAs_Click();
    void mnuIndex_Click();
    void mnFileExit_Click();
    void mnuFilel_Click(int index);
    void mnuChange_Click();
    void mnuPagePre_Click();
    void mnufileprop_Click();
    void mnuScreen_Click();
    void mnuBpref_Click();
    void mnufCopy_Click();
    void mnuHtml_Click();
    void mnuHelper_Click();
    void mnuHome_Click();
    void mnuAbout_Click();
    void mnuSpch_Click(int index);
    void Toolbar1_ButtonClick(const QString &key);

    // ---- pane handlers
    void lvDirs_Change(const QString &folder);
    void lvFiles_ItemClick(const QString &entryText);

Q_SIGNALS:
    // The page view finished loading (ok false when it failed).
    void pageViewLoaded(bool ok);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createCentralArea();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     void (fRTFEditor::*handler)() = nullptr,
                     const QKeySequence &shortcut = QKeySequence());
    QAction *addOption(QMenu *menu, const char *name, const QString &caption,
                       void (fRTFEditor::*handler)());
    void toggleOption(const char *name, const struct SettingKey &key, const QString &on,
                      const QString &off);

    void StartUp(const QString &commandLine);
    bool Form_QueryUnload();
    void Form_Unload();
    void setWorkDir(const QString &folder, const QString &panelPrefix);
    void showWorkDirWarning();
    bool settlePage(bool askWhenAutoSaveCannotSave);
    bool saveTo(const QString &path);
    QString askSaveFileName();
    void recolour();
    void rtfData_Change();
    void showHtmlInView(bool fromSource);
    bool autoSaveOn() const;

    Prompts &m_prompts;
    Shell &m_shell;
    SourceSurface *m_rtfData = nullptr;
    PageView *m_webBrowser = nullptr;
    QStackedWidget *m_views = nullptr;
    QSplitter *m_splitter = nullptr;
    QTabWidget *m_tabs = nullptr;
    FileBrowser *m_files = nullptr;
    QToolBar *m_toolbar = nullptr;
    QList<QAction *> m_toolbarButtons; // 18 positions, separators included
    QLabel *m_panels[5] = {};
    QTimer *m_timer1 = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_recentItems; // mnuFilel(0..5)
    QMenu *m_javaMenu = nullptr;
    QHash<QString, std::function<void()>> m_toolbarCommands;
    // The tool windows whose open state survives a restart: setting key and window.
    struct ToolWindow
    {
        const struct SettingKey *key;
        std::function<QWidget *()> open;
        QPointer<QWidget> window;
    };
    QList<ToolWindow> m_toolWindows;
};
