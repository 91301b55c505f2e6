/*
 * Implements the script template editor, a separate window with a title box and two source panes:
 * setFields puts a template's head code in rtfJava1 and its body code in rtfJava2. fields and
 * setFields move a ScriptTemplate in and out, and m_loading stops setChanged from firing while
 * setFields fills the boxes, so m_changed reflects only the author's edits. New, Open and closing
 * all go through askSaveChanges first. Save writes to m_file or falls back to Save As, and writeTo
 * clears m_changed only when the write succeeds. ShowScriptEditor reuses the open window, found by
 * its object name, or else creates one placed over the main window.
 */
#include "dialogs/frmjava2.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "dialogs/frmjava.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/helpviewer.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "ui_frmjava2.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScreen>

#include <limits>

namespace {
const QString AppTitle = QStringLiteral("Marquill");
const QString Caption = QStringLiteral("Java Editor");

// The dialog starts in the template folder given by javaDir, shows only .jav files and preselects
// current.
Prompts::FileDialog templateDialog(const QString &title, const QString &current)
{
    Prompts::FileDialog d;
    d.title = title;
    d.directory = javaDir(Settings());
    d.filter = QStringLiteral("Java Template(*.jav)");
    d.defaultSuffix = QStringLiteral("jav");
    d.selectedFile = current;
    return d;
}
} // namespace

frmJava2::frmJava2(Prompts &prompts, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmJava2>()), m_prompts(prompts)
{
    ui->setupUi(this);
    // A title may be as long as a template holds; a box that cut it would lose the rest on Save.
    ui->txtTitle->setMaxLength(std::numeric_limits<int>::max());
    // Both panes get a minimum height, element colouring and a link from their Change signal to
    // setChanged.
    for (SourceSurface *pane : {ui->rtfJava1, ui->rtfJava2}) {
        pane->setMinimumHeight(120);
        RefreshElementColours(*pane);
        connect(pane, &SourceSurface::Change, this, &frmJava2::setChanged);
    }
    connect(ui->txtTitle, &QLineEdit::textChanged, this, &frmJava2::setChanged);

    connect(ui->mnuNew, &QAction::triggered, this, &frmJava2::mnuNew_Click);
    connect(ui->mnuOpen, &QAction::triggered, this, &frmJava2::mnuOpen_Click);
    connect(ui->mnuSave, &QAction::triggered, this, &frmJava2::mnuSave_Click);
    connect(ui->mnuSaveAs, &QAction::triggered, this, &frmJava2::mnuSaveAs_Click);
    connect(ui->mnuExit, &QAction::triggered, this, &frmJava2::mnuExit_Click);
    connect(ui->mnujhHelp, &QAction::triggered, this, &frmJava2::mnujhHelp_Click);

    // Unsaved work is asked about before the main window goes, and this window with it.
    if (parent)
        parent->installEventFilter(this);
    ui->txtTitle->setFocus();
}

frmJava2::~frmJava2() = default;

SourceSurface *frmJava2::rtfJava1() const
{
    return ui->rtfJava1;
}

SourceSurface *frmJava2::rtfJava2() const
{
    return ui->rtfJava2;
}

ScriptTemplate frmJava2::fields() const
{
    return {ui->txtTitle->text(), ui->rtfJava1->Text(), ui->rtfJava2->Text()};
}

void frmJava2::setFields(const ScriptTemplate &t)
{
    // setText emits change signals; m_loading makes setChanged ignore them, and the panes are
    // recoloured once at the end.
    m_loading = true;
    ui->txtTitle->setText(t.title);
    ui->txtTitle->setCursorPosition(0);
    ui->rtfJava1->setText(t.head);
    ui->rtfJava2->setText(t.body);
    m_loading = false;
    recolour();
}

void frmJava2::setChanged()
{
    if (!m_loading)
        m_changed = true;
}

void frmJava2::recolour()
{
    for (SourceSurface *pane : {ui->rtfJava1, ui->rtfJava2})
        RecolourPage(*pane);
}

void frmJava2::showCaption()
{
    setWindowTitle(m_file.isEmpty() ? Caption
                                    : Caption + QStringLiteral(" - ") + QFileInfo(m_file).fileName());
}

// Returns false only when the author wanted to save and the save failed or was cancelled.
// Answering No returns true and the work is dropped. chooseFile forces Save As, which Open uses.
bool frmJava2::askSaveChanges(bool chooseFile)
{
    if (!m_changed)
        return true;
    const auto answer =
        m_prompts.message(this, AppTitle, QStringLiteral("Save your changes?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
    if (answer != QMessageBox::Yes)
        return true;
    return chooseFile ? mnuSaveAs_Click() : mnuSave_Click();
}

// ---- File menu

void frmJava2::mnuNew_Click()
{
    if (!askSaveChanges())
        return;
    setFields({});
    m_file.clear();
    showCaption();
    m_changed = false;
}

void frmJava2::mnuOpen_Click()
{
    if (!askSaveChanges(true))
        return;
    const QString chosen =
        m_prompts.openFile(this, templateDialog(QStringLiteral("Open File"), QString()));
    // A cancelled dialog leaves the editor as it was.
    if (chosen.isEmpty())
        return;
    // The path returned by scriptTemplateFile for the chosen name is both what is read and what is
    // remembered as m_file.
    const QString path = scriptTemplateFile(chosen);
    const std::optional<ScriptTemplate> t = readScriptTemplate(path);
    if (!t) {
        m_prompts.message(this, AppTitle, QStringLiteral("An error occured while processing file."));
        return;
    }
    setFields(*t);
    m_file = path;
    showCaption();
    m_changed = false;
}

bool frmJava2::mnuSave_Click()
{
    return m_file.isEmpty() ? mnuSaveAs_Click() : writeTo(m_file);
}

bool frmJava2::mnuSaveAs_Click()
{
    const QString chosen = m_prompts.saveFile(
        this, templateDialog(QStringLiteral("Save File As"), QFileInfo(m_file).fileName()));
    if (chosen.isEmpty())
        return false;
    // Another template of that name is not written over unasked.
    if (QFileInfo(chosen) != QFileInfo(m_file) && QFileInfo(chosen).isFile() &&
        m_prompts.message(this, QStringLiteral("Marquill - Warning"),
                          QStringLiteral("That file already exists.\nOver write file?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                          QMessageBox::No) != QMessageBox::Yes)
        return false;
    // m_file and the caption change only after a successful write, so a failed Save As keeps the
    // old name.
    if (!writeTo(chosen))
        return false;
    m_file = chosen;
    showCaption();
    return true;
}

bool frmJava2::writeTo(const QString &path)
{
    // Written as UTF-8, the same encoding readScriptTemplate decodes.
    const FileResult result = writeTextFile(path, scriptTemplateText(fields()).toUtf8());
    if (!result.ok) {
        m_prompts.message(this, AppTitle, QStringLiteral("An error occured while saving"));
        return false;
    }
    m_changed = false;
    return true;
}

void frmJava2::mnuExit_Click()
{
    close();
}

void frmJava2::mnujhHelp_Click()
{
    ShowHelpTopic(HelpTopic::ScriptEditor);
}

// ---- closing

void frmJava2::closeEvent(QCloseEvent *event)
{
    // A save that was wanted but did not happen keeps the window and its work.
    if (!askSaveChanges()) {
        event->ignore();
        return;
    }
    // Cleared so nothing asks about the same work again while the window waits for deletion.
    m_changed = false;
    // Closed windows wait for their deletion under no name, so Script Editor opens a new one.
    setObjectName(QString());
    event->accept();
}

bool frmJava2::eventFilter(QObject *watched, QEvent *event)
{
    // Only a Close of the parent is checked; ignoring it and returning true keeps the main window
    // open.
    if (watched == parent() && event->type() == QEvent::Close && !askSaveChanges()) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ShowScriptEditor(fRTFEditor &window)
{
    auto *editor = window.findChild<frmJava2 *>(QStringLiteral("frmJava2"));
    if (!editor) {
        editor = new frmJava2(window.prompts(), &window);
        editor->setWindowFlag(Qt::Window);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        // Over the main window, and whole on its screen.
        if (const QScreen *screen = window.screen()) {
            const QRect area = screen->availableGeometry();
            // The window is shrunk to fit the available area and centred on the main window, then
            // pushed back inside. With an area 1920 wide and an editor 800 wide centred at x 1800,
            // left goes from 1400 to 1119.
            QRect place(QPoint(), editor->size().boundedTo(area.size()));
            place.moveCenter(window.frameGeometry().center());
            place.moveLeft(qBound(area.left(), place.left(), area.right() - place.width()));
            place.moveTop(qBound(area.top(), place.top(), area.bottom() - place.height()));
            editor->setGeometry(place);
        }
    }
    // showNormal also restores a minimised window before it is raised and activated.
    editor->showNormal();
    editor->raise();
    editor->activateWindow();
}

static RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuCustJava"), [&w] { ShowScriptEditor(w); });
});
