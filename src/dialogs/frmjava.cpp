#include "dialogs/frmjava.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "dialogs/folderlists.h"
#include "editor/scriptinsertion.h"
#include "editor/sourcesurface.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "ui_frmjava.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <exception>

namespace {
const QString AppTitle = QStringLiteral("Marquill");

// The author's own folder of script templates. Made on first use and filled with copies of the
// templates that come with Marquill, which the author may then change or delete.
QString defaultScriptFolder()
{
    const QString folder = joinPath(userDir(), QStringLiteral("Scripts"));
    if (QFileInfo(folder).isDir())
        return folder;
    const QString shipped = joinPath(resourceDir(), QStringLiteral("Scripts"));
    if (!QDir().mkpath(folder))
        return shipped;
    const QDir source(shipped, QStringLiteral("*.jav"), QDir::Name, QDir::Files);
    for (const QString &name : source.entryList())
        QFile::copy(source.filePath(name), joinPath(folder, name));
    return folder;
}
} // namespace

QString javaDir(const Settings &settings)
{
    const QString stored = settings.get(SettingKeys::JavaDir);
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return defaultScriptFolder();
}

std::optional<ScriptTemplate> readScriptTemplate(const QString &path)
{
    const ReadTextResult read = readTextFile(path);
    if (!read.ok)
        return std::nullopt;
    return parseScriptTemplate(QString::fromUtf8(read.text.utf8));
}

frmJava::frmJava(Settings &settings, SourceSurface &surface, Prompts &prompts, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmJava>()), m_settings(settings),
      m_surface(surface), m_prompts(prompts)
{
    ui->setupUi(this);
    m_lists = new FolderLists({ui->Drive1, ui->Dir1, ui->File1}, m_prompts,
                              {QStringLiteral("*.jav")}, this);
    connect(m_lists, &FolderLists::folderChanged, this, &frmJava::Dir1_Change);
    connect(m_lists, &FolderLists::fileClicked, this, &frmJava::File1_Click);
    // Double-click or Enter on a template inserts it.
    connect(ui->File1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        File1_Click(item->text());
        cmdOk_Click();
    });
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmJava::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmJava::cmdHelp_Click);
    Form_Load();
}

frmJava::~frmJava() = default;

void frmJava::Form_Load()
{
    // A remembered folder that has gone away gives way to the author's script folder.
    setFolder(javaDir(m_settings));
    ui->File1->setFocus();
}

void frmJava::setFolder(const QString &folder)
{
    m_lists->setFolder(folder);
}

QString frmJava::folder() const
{
    return m_lists->folder();
}

void frmJava::Dir1_Change()
{
    // Nothing is chosen in the new folder: nothing is held for Insert either.
    if (m_lists->fileName().isEmpty()) {
        ui->txtTitle->setText(QStringLiteral(" "));
        m_chosen = {};
    }
}

void frmJava::File1_Click(const QString &name)
{
    if (const std::optional<ScriptTemplate> t = readScriptTemplate(joinPath(folder(), name))) {
        m_chosen = *t;
        ui->txtTitle->setText(t->title);
        ui->txtTitle->setCursorPosition(0);
    } else {
        // What was held before belongs to another template.
        m_chosen = {};
        ui->txtTitle->setText(QStringLiteral("Your Jav is corrupted"));
    }
}

void frmJava::cmdOk_Click()
{
    // Enter on a template both activates it and presses the default button.
    if (m_inserted)
        return;
    m_inserted = true;
    try {
        InsertScript(m_surface, m_chosen);
    } catch (const std::exception &) {
        m_prompts.message(this, AppTitle,
                          QStringLiteral("An error occured while inseting script."));
        reject();
        return;
    }
    accept();
}

void frmJava::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::InsertScript);
}

void frmJava::done(int result)
{
    if (!folder().isEmpty())
        m_settings.save(SettingKeys::JavaDir, folder());
    QDialog::done(result);
}

void ShowInsertScript(fRTFEditor &window)
{
    SourceSurface &surface = *window.rtfData();
    Settings settings;
    frmJava dialog(settings, surface, window.prompts(), &window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Marked changed even when the page had neither closing tag.
    window.PageChanged = true;
    window.UpdateCaretStatus();
    surface.setFocus();
}

namespace {
// The Java submenu of the Insert menu, shown at the pointer; when the button was pressed from the
// keyboard, the pointer may be anywhere, so the menu then opens below the button.
void popupJavaMenu(fRTFEditor &w)
{
    auto *menu = w.findChild<QMenu *>(QStringLiteral("mnuJavas"));
    if (!menu)
        return;
    QPoint at = QCursor::pos();
    if (QWidget *button = w.Toolbar1()->widgetForAction(w.toolbarButton(QStringLiteral("java")))) {
        const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!area.contains(at))
            at = area.bottomLeft() + QPoint(0, 1);
    }
    menu->popup(at);
}
} // namespace

static RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuJava"), [&w] { ShowInsertScript(w); });
    w.wireToolbar(QStringLiteral("java"), [&w] { popupJavaMenu(w); });
});
