/*
 * Builds the main window: the file browser's tabs and a stack holding the source editor and page
 * view share a splitter, with menus, an 18-position toolbar and a five-panel status bar around
 * them. Menu items are kept by object name and carry a "built" property that says whether a
 * command is attached. wire and wireToolbar attach commands to them later, and DisableEditing and
 * EnableEditing switch them off and back on from that property. Tool windows are kept by the
 * address of their setting key, so that switching editing off can hide them and switching it on
 * can show them again.
 */
#include "app/frtfeditor.h"

#include "app/commandregistry.h"
#include "app/filebrowser.h"
#include "app/frmabout.h"
#include "app/frmbrowchoose.h"
#include "app/pageview.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/helpviewer.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>

fRTFEditor::fRTFEditor(Prompts &prompts, Shell &shell, QWidget *parent)
    : QMainWindow(parent), m_prompts(prompts), m_shell(shell)
{
    setObjectName(QStringLiteral("fRTFEditor"));
    setWindowTitle(QStringLiteral("Marquill"));
    setWindowIcon(themeIcon({"text-html", "accessories-text-editor"}));
    resize(1000, 700);

    // The order matters: the connections below use m_rtfData, m_webBrowser and m_files from the
    // central area, Toolbar1_ButtonClick needs m_javaMenu from the menus, and UpdateCaretStatus
    // writes to the status bar panels.
    createCentralArea();
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    connect(m_rtfData, &SourceSurface::Change, this, &fRTFEditor::rtfData_Change);
    connect(m_rtfData, &SourceSurface::Click, this, &fRTFEditor::UpdateCaretStatus);
    // Every key updates the caret panels; the typing colour is reset only while colourHold() is
    // zero.
    connect(m_rtfData, &SourceSurface::KeyDown, this, [this](int &, Qt::KeyboardModifiers) {
        UpdateCaretStatus();
        if (m_rtfData->colourHold() == 0)
            ResetTypingColour(*m_rtfData);
    });
    // Each colouringStarted pushes one wait cursor, which the matching colouringFinished pops. The
    // repaint draws the message right away instead of at the next paint pass.
    connect(m_rtfData, &SourceSurface::colouringStarted, this, [this] {
        statusBar()->showMessage(QStringLiteral("Coloring..."));
        statusBar()->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    connect(m_rtfData, &SourceSurface::colouringFinished, this, [this] {
        QApplication::restoreOverrideCursor();
        statusBar()->clearMessage();
    });
    connect(m_webBrowser, &QWebEngineView::loadFinished, this, &fRTFEditor::pageViewLoaded);
    connect(m_files, &FileBrowser::directoryChanged, this, &fRTFEditor::lvDirs_Change);
    connect(m_files, &FileBrowser::fileClicked, this, &fRTFEditor::lvFiles_ItemClick);

    setHelpShell(&m_shell);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, &fRTFEditor::Timer1_Timer);
    m_timer1->start();
    // Runs last, because wire and wireToolbar find only the actions and buttons that the steps
    // above have already built.
    RefreshElementColours(*m_rtfData);
    installCommands(*this);
}

// Attaches a command to the menu item with that object name and marks it built and enabled. An
// unknown name returns nullptr and attaches nothing.
QAction *fRTFEditor::wire(const QString &name, std::function<void()> handler)
{
    QAction *a = action(name);
    if (!a)
        return nullptr;
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    a->setProperty("built", true);
    // Items of the editing menus stay off while the page view is shown.
    a->setEnabled(true);
    return a;
}

void fRTFEditor::wireToolbar(const QString &key, std::function<void()> handler)
{
    QAction *a = toolbarButton(key);
    if (!a)
        return;
    // Stored rather than connected: Toolbar1_ButtonClick looks here first, so a wired command
    // takes precedence over the built-in handling of that key.
    m_toolbarCommands.insert(key, std::move(handler));
    a->setProperty("built", true);
    a->setEnabled(true);
}

fRTFEditor::~fRTFEditor() = default;

// ---- layout

void fRTFEditor::createCentralArea()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Neither side can be dragged to zero width.
    m_splitter->setChildrenCollapsible(false);

    m_tabs = new QTabWidget(m_splitter);
    m_tabs->setObjectName(QStringLiteral("sTab1"));
    m_tabs->setAccessibleName(tr("Files, folders and code"));
    auto *filesTab = new QWidget;
    auto *dirsTab = new QWidget;
    auto *codeTab = new QWidget;
    m_tabs->addTab(filesTab, QStringLiteral("Files"));
    m_tabs->addTab(dirsTab, QStringLiteral("Dirs"));
    m_tabs->addTab(codeTab, QStringLiteral("Code"));
    // The code library comes with its own window; until then its tab is shown but unavailable.
    m_tabs->setTabEnabled(2, false);
    // The browser builds its pages into filesTab and dirsTab, which the tab widget owns and which
    // outlive it.
    m_files = new FileBrowser(m_prompts, filesTab, dirsTab, this);

    m_views = new QStackedWidget(m_splitter);
    m_views->setObjectName(QStringLiteral("views"));
    m_rtfData = new SourceSurface(m_views);
    m_webBrowser = new PageView(m_views);
    // The source surface is page 0 of the stack and the page view page 1; the window starts in
    // source view.
    m_views->addWidget(m_rtfData);
    m_views->addWidget(m_webBrowser);
    m_views->setCurrentWidget(m_rtfData);

    m_splitter->addWidget(m_tabs);
    m_splitter->addWidget(m_views);
    // On resizing, the left panel keeps its width and the views take the rest, starting from 230
    // and 770 of the 1000-pixel window.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({230, 770});
    setCentralWidget(m_splitter);
}

void fRTFEditor::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const QString texts[5] = {QStringLiteral("Work Directory:"), QStringLiteral("Source View"),
                              QStringLiteral("Auto save:"), QStringLiteral("Line:1 of 1 "),
                              QStringLiteral("Char:1 ")};
    const char *const names[5] = {"Work directory", "View", "Auto save", "Line", "Character"};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(texts[i], bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setAccessibleName(tr(names[i]));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        // m_panels is 0-based while the object names and panel() count from 1: m_panels[3] is
        // Panel4 (Line) and m_panels[4] is Panel5 (Char).
        m_panels[i] = label;
        // Panel 1 takes the free width; the others keep their text's width.
        if (i == 0) {
            label->setMinimumWidth(120);
            // Ignored lets a long work directory path be cut off instead of widening the window;
            // 120 pixels stay visible.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            bar->addWidget(label, 1);
        } else {
            bar->addPermanentWidget(label);
        }
    }
}

QLabel *fRTFEditor::panel(int number) const
{
    // Numbers outside 1 to 5 give nullptr.
    return number >= 1 && number <= 5 ? m_panels[number - 1] : nullptr;
}

// ---- menus

QAction *fRTFEditor::addItem(QMenu *menu, const char *name, const QString &caption,
                             void (fRTFEditor::*handler)(), const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // A null handler leaves the item disabled with "built" false, which keeps EnableEditing from
    // switching it on.
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    // An item whose window or command is not part of the program yet stays disabled.
    a->setProperty("built", handler != nullptr);
    a->setEnabled(handler != nullptr);
    menu->addAction(a);
    // Later items with the same object name replace the earlier entry here; action() finds items
    // by this name.
    m_actions.insert(a->objectName(), a);
    return a;
}

QAction *fRTFEditor::addOption(QMenu *menu, const char *name, const QString &caption,
                               void (fRTFEditor::*handler)())
{
    QAction *a = addItem(menu, name, caption, handler);
    a->setCheckable(true);
    // Options are built and enabled even without a handler, since their click is connected
    // separately to toggleOption.
    a->setProperty("built", true);
    a->setEnabled(true);
    return a;
}

QAction *fRTFEditor::action(const QString &objectName) const
{
    if (QAction *a = m_actions.value(objectName))
        return a;
    // Menus are found through this fallback, because addMenu and addSubMenu give the menu's own
    // action the menu's name.
    return findChild<QAction *>(objectName); // a menu's own action
}

void fRTFEditor::createActions()
{
    // Built with the menus: every item belongs to exactly one menu.
}

namespace {
QMenu *addMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    // The menu action carries the name too, so that findChild<QAction *> finds it and switching it
    // off disables the whole menu.
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

QMenu *addSubMenu(QMenu *menu, const char *name, const QString &caption)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}
} // namespace

void fRTFEditor::createMenus()
{
    QMenuBar *bar = menuBar();
    using F = fRTFEditor;

    // File
    QMenu *file = addMenu(bar, "mnuFile", tr("&File"));
    addItem(file, "mnFileNew", QStringLiteral("&New page"), nullptr, QKeySequence(tr("Ctrl+N")));
    addItem(file, "mnFileNewF", QStringLiteral("New &Frame page"), nullptr,
            QKeySequence(tr("Ctrl+F")));
    addItem(file, "mnFileOpen", QStringLiteral("&Open..."), &F::mnFileOpen_Click,
            QKeySequence(tr("Ctrl+O")));
    addItem(file, "mnFileSave", QStringLiteral("&Save"), &F::mnFileSave_Click,
            QKeySequence(tr("Ctrl+S")));
    addItem(file, "mnFileSaveAs", QStringLiteral("Save &As..."), &F::mnFileSaveAs_Click);
    addItem(file, "mnuIndex", QStringLiteral("Save As Index.html"), &F::mnuIndex_Click);
    // Entry 0 is a visible separator named mnuFilel0; entries 1 to 5 are the hidden recent-file
    // items, and a click on one calls mnuFilel_Click with its number. m_recentItems therefore
    // holds the separator at index 0.
    for (int i = 0; i <= 5; ++i) {
        QAction *a = i == 0 ? file->addSeparator() : file->addAction(QString());
        a->setObjectName(QStringLiteral("mnuFilel%1").arg(i));
        a->setVisible(i == 0);
        if (i > 0)
            connect(a, &QAction::triggered, this, [this, i] { mnuFilel_Click(i); });
        m_recentItems.append(a);
    }
    file->addSeparator();
    addItem(file, "mnFileExit", QStringLiteral("E&xit"), &F::mnFileExit_Click,
            QKeySequence::Quit);

    // Edit
    QMenu *edit = addMenu(bar, "mnuEdit", tr("&Edit"));
    // Undo, Copy, Cut, Paste and Select All act on whatever control has the focus, as the
    // keystroke would: through its own slot, or by the keystroke itself where it has none.
    const auto onFocused = [this](const char *slot, QWebEnginePage::WebAction webAction,
                                  QKeySequence::StandardKey key) {
        // Order of checks: inside the page view the matching web action runs; elsewhere a slot
        // named like "copy()" is invoked when the focus widget has one; otherwise the first key
        // combination of the standard shortcut is sent as a press and a release.
        return [this, slot, webAction, key] {
            QWidget *w = QApplication::focusWidget();
            if (!w)
                return;
            if (m_webBrowser->isAncestorOf(w) || w == m_webBrowser) {
                m_webBrowser->triggerPageAction(webAction);
                return;
            }
            const QByteArray signature = QByteArray(slot) + "()";
            // Example: a QLineEdit has a selectAll() slot, so Select All calls it directly,
            // without sending a key event.
            if (w->metaObject()->indexOfMethod(signature.constData()) >= 0) {
                QMetaObject::invokeMethod(w, slot);
                return;
            }
            const QKeyCombination combination = QKeySequence(key)[0];
            QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
            QKeyEvent release(QEvent::KeyRelease, combination.key(),
                              combination.keyboardModifiers());
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        };
    };
    const auto editItem = [&](const char *name, const QString &caption, const char *slot,
                              QWebEnginePage::WebAction webAction, QKeySequence::StandardKey key) {
        // The handler passed in only makes addItem mark the item built and enabled; the disconnect
        // then removes every triggered connection from this item to the window, and the
        // focus-aware command replaces it.
        QAction *a = addItem(edit, name, caption, &F::UpdateCaretStatus);
        disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this, onFocused(slot, webAction, key));
        return a;
    };
    editItem("mnuUndo", QStringLiteral("Undo"), "undo", QWebEnginePage::Undo, QKeySequence::Undo);
    edit->addSeparator();
    editItem("mnuCopy", QStringLiteral("Copy"), "copy", QWebEnginePage::Copy, QKeySequence::Copy);
    editItem("mnuCut", QStringLiteral("Cut"), "cut", QWebEnginePage::Cut, QKeySequence::Cut);
    editItem("mnuPaste", QStringLiteral("Paste"), "paste", QWebEnginePage::Paste,
             QKeySequence::Paste);
    edit->addSeparator();
    addItem(edit, "mnuClear", QStringLiteral("Delete"));
    edit->addSeparator();
    QMenu *select = addSubMenu(edit, "mnuSelectd", QStringLiteral("Select"));
    addItem(select, "mnuSelTag", QStringLiteral("Current Tag"));
    {
        QAction *a = addItem(select, "mnuSall", QStringLiteral("Select All"), &F::UpdateCaretStatus);
        disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this,
                onFocused("selectAll", QWebEnginePage::SelectAll, QKeySequence::SelectAll));
    }
    edit->addSeparator();
    addItem(edit, "mnuScheme", QStringLiteral("Find and Replace"), nullptr,
            QKeySequence(tr("Ctrl+R")));

    // View
    QMenu *view = addMenu(bar, "mnuView", tr("&View"));
    addItem(view, "mnuChange", QStringLiteral("Page / Source View"), &F::mnuChange_Click,
            QKeySequence(Qt::Key_F12));
    // F1 to F10 are left free for the hot keys.
    addItem(view, "mnuPagePre", QStringLiteral("Browser Preview"), &F::mnuPagePre_Click);
    view->addSeparator();
    addItem(view, "mnufileprop", QStringLiteral("File Properties"), &F::mnufileprop_Click);

    // Options
    QMenu *options = addMenu(bar, "mnuOptions", tr("&Options"));
    addItem(options, "mnuColorCode", QStringLiteral("Code Coloring"));
    addItem(options, "mnuCh", QStringLiteral("Code Helper"));
    addItem(options, "mnuHotkeys", QStringLiteral("Hot Keys"));
    options->addSeparator();
    addOption(options, "mnuWdw", QStringLiteral("Work Dir Warning"), nullptr);
    addOption(options, "mnuStart", QStringLiteral("Start Screen"), nullptr);
    addOption(options, "mnuUHK", QStringLiteral("Use Hot Keys"), nullptr);
    addOption(options, "mnuAutosave", QStringLiteral("Auto Save"), nullptr);
    // A click flips the mark (Qt already has) and saves the value for the new state at once.
    connect(action(QStringLiteral("mnuWdw")), &QAction::triggered, this, [this] {
        toggleOption("mnuWdw", SettingKeys::wWorkDir, QStringLiteral("YES"), QStringLiteral("NO"));
    });
    connect(action(QStringLiteral("mnuStart")), &QAction::triggered, this, [this] {
        toggleOption("mnuStart", SettingKeys::fShow, QStringLiteral("YES"), QStringLiteral("NO"));
    });
    connect(action(QStringLiteral("mnuUHK")), &QAction::triggered, this, [this] {
        toggleOption("mnuUHK", SettingKeys::UseHK, QStringLiteral("1"), QStringLiteral("0"));
    });
    connect(action(QStringLiteral("mnuAutosave")), &QAction::triggered, this, [this] {
        toggleOption("mnuAutosave", SettingKeys::AutoSave, QStringLiteral("ON"),
                     QStringLiteral("OFF"));
        // Panel 3 follows the new state right away, reading the check mark that Qt has already
        // flipped.
        m_panels[2]->setText(autoSaveOn() ? QStringLiteral("Auto Save: ON")
                                          : QStringLiteral("Auto Save: OFF"));
    });
    options->addSeparator();
    addItem(options, "mnuBpref", QStringLiteral("Browser Preferences"), &F::mnuBpref_Click);
    options->addSeparator();
    QMenu *spelling = addSubMenu(options, "mnuSpchzz", QStringLiteral("Spell Checking"));
    const char *const spellCaptions[6] = {"Check Spelling", "-", "Whole Document",
                                          "Non HTML Tags", "-", "Options"};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "mnuSpch" + QByteArray::number(i);
        // Separators take the name mnuSpch1 and mnuSpch4, which keeps the numbers of the other
        // items matching their position in the list.
        if (spellCaptions[i][0] == '-') {
            QAction *sep = spelling->addSeparator();
            sep->setObjectName(QLatin1String(name));
            continue;
        }
        QAction *a = addItem(spelling, name.constData(), QLatin1String(spellCaptions[i]));
        // Only "Whole Document" (2) and "Non HTML Tags" (3) get a command; "Check Spelling" (0)
        // and "Options" (5) stay disabled.
        if (i == 2 || i == 3) {
            a->setCheckable(true);
            a->setEnabled(true);
            a->setProperty("built", true);
            connect(a, &QAction::triggered, this, [this, i] { mnuSpch_Click(i); });
        }
    }

    // Tools
    QMenu *tools = addMenu(bar, "mnuTools2", tr("&Tools"));
    addItem(tools, "mnuTools", QStringLiteral("Tool Box"));
    addItem(tools, "mnuFormT", QStringLiteral("Form Tools"));
    addItem(tools, "mnuColorRef", QStringLiteral("Page Properties"));
    tools->addSeparator();
    addItem(tools, "mnuScreen", QStringLiteral("Screen Resolution"), &F::mnuScreen_Click);

    // Insert
    QMenu *insert = addMenu(bar, "mnuInsert", tr("&Insert"));
    addItem(insert, "mnuBreak", QStringLiteral("Break"));
    addItem(insert, "mnuComment", QStringLiteral("Comment"));
    QMenu *lists = addSubMenu(insert, "mnuLists", QStringLiteral("List"));
    addItem(lists, "mnuBull", QStringLiteral("Bullets"));
    addItem(lists, "mnuSquarees", QStringLiteral("Squares"));
    addItem(lists, "mnuNumbers", QStringLiteral("Numbers"));
    addItem(lists, "mnuRoman", QStringLiteral("Roman Numerals"));
    addItem(insert, "mnuCharatc", QStringLiteral("Special Charactor"));
    addItem(insert, "mnuSpacer", QStringLiteral("Space"));
    addItem(insert, "mnusep", QStringLiteral("Seperator"));
    addItem(insert, "mnuFFont", QStringLiteral("Font Formatting"));
    addItem(insert, "mnuTable", QStringLiteral("News Paper Style"));
    insert->addSeparator();
    addItem(insert, "mnuActive", QStringLiteral("Active Channel"));
    insert->addSeparator();
    addItem(insert, "mnuDownFile", QStringLiteral("DownLoad File"));
    addItem(insert, "mnuPicF", QStringLiteral("Picture"));
    addItem(insert, "mnuWav", QStringLiteral("Wav Sounds"));
    m_javaMenu = addSubMenu(insert, "mnuJavas", QStringLiteral("Java"));
    addItem(m_javaMenu, "mnuJava", QStringLiteral("Insert Script"), nullptr,
            QKeySequence(tr("Ctrl+J")));
    addItem(m_javaMenu, "mnuCustJava", QStringLiteral("Script Editor"), nullptr,
            QKeySequence(tr("Ctrl+K")));

    // Wizards
    QMenu *wizards = addMenu(bar, "mnuWizards", tr("&Wizards"));
    addItem(wizards, "mnuPWizrd", QStringLiteral("Page"));
    addItem(wizards, "mnuFrames", QStringLiteral("Frames"));
    addItem(wizards, "mnuTables", QStringLiteral("Tables"));
    addItem(wizards, "mnuQLink", QStringLiteral("Link"));
    addItem(wizards, "mnuMLink", QStringLiteral("E-Mail Link"));
    addItem(wizards, "mnuPLink", QStringLiteral("Picture"));
    addItem(wizards, "mnuWav2", QStringLiteral("Sounds"));
    wizards->addSeparator();
    addItem(wizards, "mnufCopy", QStringLiteral("Open Explorer"), &F::mnufCopy_Click);

    // Help
    QMenu *help = addMenu(bar, "mnuHelp", tr("&Help"));
    addItem(help, "mnuHtml", QStringLiteral("HTML Reference"), &F::mnuHtml_Click);
    addItem(help, "mnuHelper", QStringLiteral("Using Marquill"), &F::mnuHelper_Click);
    help->addSeparator()->setObjectName(QStringLiteral("mnAboutSeporator"));
    addItem(help, "mnuHome", QStringLiteral("Ostrel's Home Page"), &F::mnuHome_Click);
    addItem(help, "mnuAbout", QStringLiteral("About"), &F::mnuAbout_Click);
}

void fRTFEditor::toggleOption(const char *name, const SettingKey &key, const QString &on,
                              const QString &off)
{
    // Qt has already flipped the mark; save the value of the state the item is in now.
    Settings().save(key, action(QLatin1String(name))->isChecked() ? on : off);
}

bool fRTFEditor::autoSaveOn() const
{
    return action(QStringLiteral("mnuAutosave"))->isChecked();
}

void fRTFEditor::mnuSpch_Click(int index)
{
    // Items 2 and 3 work as a radio pair: clicking either checks it, unchecks the other and stores
    // "A" for 2 or "B" for 3. Other numbers change nothing.
    if (index == 2 || index == 3) {
        action(QStringLiteral("mnuSpch2"))->setChecked(index == 2);
        action(QStringLiteral("mnuSpch3"))->setChecked(index == 3);
        Settings().save(SettingKeys::SpellSet,
                        index == 2 ? QStringLiteral("A") : QStringLiteral("B"));
    }
}

// ---- toolbar

void fRTFEditor::createToolBar()
{
    m_toolbar = addToolBar(tr("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(20, 20));
    struct Button
    {
        const char *key;
        const char *tip;
        std::initializer_list<const char *> icons;
        QStyle::StandardPixmap fallback;
        bool built;
    };
    // 18 positions as the toolbar has always counted them, separators included: the view switch
    // is the 17th, and editing is switched off by position.
    const Button buttons[] = {
        {"new", "New Page", {"document-new"}, QStyle::SP_FileIcon, false},
        {"qFrame", "New Frame Page", {"view-dual", "view-grid"}, QStyle::SP_FileDialogDetailedView, false},
        {"open", "Open a page", {"document-open"}, QStyle::SP_DialogOpenButton, true},
        {"save", "Save Current Page", {"document-save"}, QStyle::SP_DialogSaveButton, true},
        {"-", nullptr, {}, QStyle::SP_CustomBase, false},
        {"spelling", "Spell Check", {"tools-check-spelling"}, QStyle::SP_DialogApplyButton, false},
        {"-", nullptr, {}, QStyle::SP_CustomBase, false},
        {"qlink", "Link", {"insert-link"}, QStyle::SP_ArrowRight, false},
        {"mail", "Mail Link", {"mail-message-new", "mail-send"}, QStyle::SP_ArrowRight, false},
        {"qTable", "Tables", {"view-grid", "x-office-spreadsheet"}, QStyle::SP_FileDialogListView, false},
        {"java", "Java", {"text-x-script", "applications-engineering", "utilities-terminal"}, QStyle::SP_ComputerIcon, false},
        {"pic", "Pictures", {"insert-image", "image-x-generic"}, QStyle::SP_DesktopIcon, false},
        {"wav", "Sounds", {"audio-x-generic", "audio-volume-high"}, QStyle::SP_MediaVolume, false},
        {"-", nullptr, {}, QStyle::SP_CustomBase, false},
        {"-", nullptr, {}, QStyle::SP_CustomBase, false},
        {"-", nullptr, {}, QStyle::SP_CustomBase, false},
        {"nPage", "Page / Source view", {"view-reveal", "document-print-preview"}, QStyle::SP_FileDialogContentsView, true},
        {"nWeb", "Browser Preview", {"web-browser", "applications-internet"}, QStyle::SP_DriveNetIcon, true},
    };
    // Positions count from 1 and include separators, so they match the list above: 4 is save, 11
    // is java, 17 is nPage and 18 is nWeb.
    int position = 0;
    for (const Button &b : buttons) {
        ++position;
        QAction *a = nullptr;
        if (b.key[0] == '-') {
            // Positions 14 to 16 are one gap on screen.
            a = (position == 15 || position == 16) ? new QAction(this) : m_toolbar->addSeparator();
            if (position == 15 || position == 16) {
                a->setSeparator(true);
                a->setVisible(false);
            }
        } else {
            a = m_toolbar->addAction(themeIcon(b.icons, b.fallback), QLatin1String(b.tip));
            a->setToolTip(QLatin1String(b.tip));
            // The key stored as data is what toolbarButton(key) compares with; separators carry no
            // data.
            a->setData(QLatin1String(b.key));
            a->setObjectName(QStringLiteral("Toolbar1_") + QLatin1String(b.key));
            const QString key = QLatin1String(b.key);
            connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
            // A button whose command is not part of the program yet stays disabled.
            a->setEnabled(b.built);
            a->setProperty("built", b.built);
        }
        m_toolbarButtons.append(a);
    }
}

QAction *fRTFEditor::toolbarButton(int position) const
{
    // Positions outside 1 to 18 give nullptr.
    return position >= 1 && position <= m_toolbarButtons.size() ? m_toolbarButtons[position - 1]
                                                                 : nullptr;
}

QAction *fRTFEditor::toolbarButton(const QString &key) const
{
    for (QAction *a : m_toolbarButtons) {
        if (a->data().toString() == key)
            return a;
    }
    return nullptr;
}

QAction *fRTFEditor::recentItem(int index) const
{
    return index >= 0 && index < m_recentItems.size() ? m_recentItems[index] : nullptr;
}

void fRTFEditor::Toolbar1_ButtonClick(const QString &key)
{
    // Keys with no wired command and no case here, such as "new" or "spelling", do nothing.
    if (const auto command = m_toolbarCommands.value(key))
        command();
    else if (key == QLatin1String("open"))
        mnFileOpen_Click();
    else if (key == QLatin1String("save"))
        AskSaveChanges(false);
    else if (key == QLatin1String("nPage"))
        mnuChange_Click();
    else if (key == QLatin1String("nWeb"))
        mnuPagePre_Click();
    else if (key == QLatin1String("java"))
        m_javaMenu->popup(QCursor::pos());
}

// ---- editing on and off

void fRTFEditor::registerToolWindow(const SettingKey &key, std::function<QWidget *()> open)
{
    // Keys are matched by address, not by text, so the same SettingKeys object must be passed each
    // time. Registering again replaces the opener and keeps the window opened before.
    for (ToolWindow &t : m_toolWindows) {
        if (t.key == &key) {
            t.open = std::move(open);
            return;
        }
    }
    m_toolWindows.append({&key, std::move(open), nullptr});
}

QWidget *fRTFEditor::openToolWindow(const SettingKey &key)
{
    for (ToolWindow &t : m_toolWindows) {
        if (t.key == &key && t.open) {
            // Each call runs the opener again and remembers the window it returns, which
            // toolWindow later gives back.
            t.window = t.open();
            return t.window;
        }
    }
    return nullptr;
}

QWidget *fRTFEditor::toolWindow(const SettingKey &key) const
{
    for (const ToolWindow &t : m_toolWindows) {
        if (t.key == &key)
            return t.window;
    }
    return nullptr;
}

namespace {
const char *const editingMenus[] = {"mnFileNew", "mnFileOpen", "mnuEdit",   "mnuOptions",
                                    "mnuFormT",  "mnuTools",   "mnuJavas",  "mnuSpchzz",
                                    "mnuInsert", "mnuWizards"};
} // namespace

void fRTFEditor::DisableEditing()
{
    // Position 4 (save), the hidden separator at 16, the view switch at 17 and Browser Preview at
    // 18 stay on, so the page view can still save and switch back.
    for (int position : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        toolbarButton(position)->setEnabled(false);
    for (const char *name : editingMenus) {
        if (QAction *a = findChild<QAction *>(QLatin1String(name)))
            a->setEnabled(false);
    }
    Settings settings;
    for (const ToolWindow &t : m_toolWindows) {
        // Only windows whose setting reads "Yes" are hidden, except the ColorOpen window, which
        // stays. The setting is written as "Yes" again, so that EnableEditing, which shows the
        // windows whose setting is "Yes", brings them back.
        if (settings.get(*t.key) == QLatin1String("Yes")) {
            if (t.key != &SettingKeys::ColorOpen && t.window)
                t.window->hide();
            settings.save(*t.key, QStringLiteral("Yes"));
        }
    }
}

void fRTFEditor::EnableEditing()
{
    for (int position : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        QAction *a = toolbarButton(position);
        // Separators are re-enabled as they are; buttons come back only when a command is attached
        // to them.
        a->setEnabled(a->isSeparator() || a->property("built").toBool());
    }
    for (const char *name : editingMenus) {
        QAction *a = findChild<QAction *>(QLatin1String(name));
        // Menus are always available; single items only when their command exists.
        if (a)
            a->setEnabled(a->menu() || a->property("built").toBool());
    }
    Settings settings;
    for (const ToolWindow &t : m_toolWindows) {
        if (t.key != &SettingKeys::ColorOpen && t.window &&
            settings.get(*t.key) == QLatin1String("Yes"))
            t.window->show();
    }
}

// ---- caret

void fRTFEditor::UpdateCaretStatus()
{
    int line = 0;
    int index = 0;
    // Scintilla positions count bytes, so the column is counted from the line start to the caret
    // in UTF-16 code units: after "é" the caret is two bytes in but one unit, and the panel shows
    // "Char:2". Both counts are shown 1-based.
    m_rtfData->getCursorPosition(&line, &index);
    const long lineStart = m_rtfData->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long caret = m_rtfData->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long column =
        m_rtfData->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, caret);
    m_panels[3]->setText(QStringLiteral("Line:%1 of %2 ").arg(line + 1).arg(m_rtfData->lines()));
    m_panels[4]->setText(QStringLiteral("Char:%1 ").arg(column + 1));
}

void fRTFEditor::rtfData_Change()
{
    // A change that leaves the document empty does not set PageChanged, and nothing here clears it
    // again.
    if (!m_rtfData->isEmpty())
        PageChanged = true;
}

// ---- help

void fRTFEditor::mnuHtml_Click()
{
    // Beeps when the reference cannot be shown.
    if (!ShowHtmlReference())
        m_shell.beep();
}

void fRTFEditor::mnuHelper_Click()
{
    if (!ShowManual())
        m_prompts.message(this, QStringLiteral("Marquill"),
                          QStringLiteral("Could not Find Help File."));
}

void fRTFEditor::mnuHome_Click()
{
    m_shell.open(Settings().get(SettingKeys::HomePage));
}

void fRTFEditor::mnuAbout_Click()
{
    Settings settings;
    // A modal about box in 'A' mode, which stays open until Done.
    frmAbout about(settings, m_shell, this);
    about.setMode(u'A');
    about.exec();
}

void fRTFEditor::mnuBpref_Click()
{
    Settings settings;
    frmBrowChoose dialog(settings, m_prompts, this);
    // The dialog saves the setting itself on OK, so its result is not needed here.
    dialog.exec();
}

void fRTFEditor::mnufCopy_Click()
{
    // Does nothing when no work directory is set.
    if (!WorkDir.isEmpty())
        m_shell.explore(WorkDir);
}
