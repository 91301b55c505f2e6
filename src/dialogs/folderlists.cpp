/*
 * Keeps a drive combo, a folder tree and a file list in step around m_folder and m_root. Every
 * change of folder passes through setFolder: it cleans the path, selects the folder's volume,
 * records the folder in m_lastVisited, rebuilds the tree and the file list, and emits
 * folderChanged when the folder differs. Choosing a volume, activating a tree item and pressing
 * Enter in the tree all end in setFolder. m_filling stops fileClicked while the list is refilled,
 * so only a selection made afterwards reports a file.
 */
#include "dialogs/folderlists.h"

#include "platform/filecopy.h"
#include "platform/folders.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "platform/volumes.h"

#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {
// Each tree item keeps its full path in this role, so entering a folder never rebuilds the path
// from the item's text.
constexpr int PathRole = Qt::UserRole;

QStringList sortedNames(QStringList names)
{
    // Sorts ignoring case and breaks ties by a case-sensitive comparison, so the order is fixed.
    // "A" and "a" tie at first, then "A" comes first by code unit.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}
} // namespace

FolderLists::FolderLists(const Controls &controls, Prompts &prompts, const QStringList &patterns,
                         QObject *parent)
    : QObject(parent), m_c(controls), m_prompts(prompts), m_patterns(patterns)
{
    m_c.folders->setHeaderHidden(true);
    m_c.folders->setRootIsDecorated(false);
    m_c.folders->setItemsExpandable(false);
    m_c.folders->setExpandsOnDoubleClick(false);
    m_c.folders->setIndentation(12);
    m_c.folders->setUniformRowHeights(true);
    m_c.folders->setTextElideMode(Qt::ElideMiddle);
    m_c.files->setUniformItemSizes(true);
    m_c.files->setSelectionMode(QAbstractItemView::SingleSelection);

    // Only the user's choice changes the volume.
    connect(m_c.drive, &QComboBox::activated, this, &FolderLists::Drive1_Change);
    // Double-clicking an item, or the platform's activation, enters its folder.
    connect(m_c.folders, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { enter(item); });
    // Enter goes into the folder here; left to the list it would also press the dialog's
    // default button.
    m_c.folders->installEventFilter(this);
    // A file is chosen when it is selected: the list taking the focus makes its first row
    // current without choosing it.
    connect(m_c.files, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_c.files->selectedItems();
        // Skips the selection changes that refreshFiles causes itself.
        if (!m_filling && !chosen.isEmpty())
            Q_EMIT fileClicked(chosen.first()->text());
    });
    m_c.drive->fill(QString());
}

bool FolderLists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c.folders && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Consuming Enter keeps it from reaching the dialog's default button. With no current
        // item, the key passes on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_c.folders->currentItem()) {
            enter(m_c.folders->currentItem());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FolderLists::setFolder(const QString &folder)
{
    // An empty folder is ignored, and what is shown stays as it was.
    if (folder.isEmpty())
        return;
    const QString clean = cleanFolder(folder);
    // Compared before m_folder is overwritten, so folderChanged fires only on a real change,
    // though the lists are rebuilt either way.
    const bool changed = clean != m_folder;
    m_folder = clean;
    m_root = m_c.drive->rootFor(m_folder);
    m_c.drive->select(m_root);
    // Remembers this folder for its volume, so returning to the volume reopens it.
    m_lastVisited.insert(m_root, m_folder);
    showFolders();
    refreshFiles();
    if (changed)
        Q_EMIT folderChanged(m_folder);
}

void FolderLists::Drive1_Change(int index)
{
    const QString root = m_c.drive->itemData(index).toString();
    if (root.isEmpty())
        return;
    // Asks again for as long as the volume stays unusable and the author chooses to retry.
    while (!volumeUsable(root)) {
        if (!askRetryVolume(m_prompts, m_c.drive->window(), tr("Device unavailable"))) {
            // Abort and Ignore leave the volume and folder shown before.
            m_c.drive->select(m_root);
            return;
        }
    }
    // Falls back to the volume's top when nothing was remembered or the remembered folder no
    // longer exists.
    QString folder = m_lastVisited.value(root);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = root;
    setFolder(folder);
}

// The way down from the volume's top to the folder, each step one level deeper, then the
// folder's own folders below it.
void FolderLists::showFolders()
{
    // Blocks the tree's signals while it is cleared and refilled, so the final setCurrentItem
    // emits nothing.
    const QSignalBlocker quiet(m_c.folders);
    m_c.folders->clear();
    const QIcon open = themeIcon({"folder-open"}, QStyle::SP_DirOpenIcon);
    const QIcon closed = themeIcon({"folder"}, QStyle::SP_DirIcon);

    QStringList chain;
    // Walks up by parent path and prepends each step, stopping at the root. For root R and folder
    // R/x/y, the chain becomes R, R/x, R/x/y. A folder outside the root leaves the chain empty, so
    // nothing is built.
    for (QString path = m_folder; isUnder(path, m_root);) {
        chain.prepend(path);
        if (path == m_root)
            break;
        path = QFileInfo(path).path();
    }
    QTreeWidgetItem *parent = nullptr;
    for (const QString &path : std::as_const(chain)) {
        // The root shows its whole native path, and deeper levels show only their own name.
        const QString name = path == m_root ? QDir::toNativeSeparators(path)
                                            : QFileInfo(path).fileName();
        auto *item = parent ? new QTreeWidgetItem(parent, {name})
                            : new QTreeWidgetItem(m_c.folders, {name});
        item->setIcon(0, open);
        item->setData(0, PathRole, path);
        item->setToolTip(0, QDir::toNativeSeparators(path));
        parent = item;
    }
    // With an empty chain there is no item to hang the subfolders under.
    if (!parent)
        return;
    const QStringList subfolders =
        sortedNames(QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
    for (const QString &name : subfolders) {
        auto *item = new QTreeWidgetItem(parent, {name});
        item->setIcon(0, closed);
        const QString path = joinPath(m_folder, name);
        item->setData(0, PathRole, path);
        item->setToolTip(0, QDir::toNativeSeparators(path));
    }
    // Expands the whole tree from code, because the author cannot expand items.
    m_c.folders->expandAll();
    m_c.folders->setCurrentItem(parent);
    m_c.folders->scrollToItem(parent);
}

void FolderLists::enter(QTreeWidgetItem *item)
{
    if (item)
        setFolder(item->data(0, PathRole).toString());
}

void FolderLists::refreshFiles()
{
    // Saves and restores the flag instead of clearing it, so a call nested inside another fill
    // keeps the outer state.
    const bool wasFilling = std::exchange(m_filling, true);
    const QStringList names = sortedNames(QDir(m_folder).entryList(m_patterns, QDir::Files));
    m_c.files->clear();
    m_c.files->addItems(names);
    // Leaves no row current, so the first selection the author makes registers as a change.
    m_c.files->setCurrentRow(-1);
    m_filling = wasFilling;
}

QString FolderLists::fileName() const
{
    const QList<QListWidgetItem *> chosen = m_c.files->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

int FolderLists::fileCount() const
{
    return m_c.files->count();
}

bool CopyToWorkDir(Prompts &prompts, QWidget *parent, const QString &folder, const QString &name,
                   const QString &workDir, const CopyMessages &messages)
{
    const QString failureTitle = QStringLiteral("File Copy Error");
    // When source and target are the same folder, the file is already there, so the result is
    // true. The message appears only if the caller asks for it.
    if (cleanFolder(folder) == cleanFolder(workDir)) {
        if (messages.sameFolder)
            prompts.message(parent, QStringLiteral("Copy Error"),
                            QStringLiteral("Source Directory and Target Directory are the same!"));
        return true;
    }
    if (name.isEmpty()) {
        prompts.message(parent, failureTitle, messages.noFile);
        return false;
    }
    FileCopy copy = copyIntoFolder(joinPath(folder, name), workDir);
    // Exists means a different file of that name is in the way. The question defaults to No.
    if (copy.outcome == FileCopy::Outcome::Exists) {
        const auto answer = prompts.message(
            parent, QStringLiteral("Marquill"),
            QObject::tr("The working directory already holds a different file named "
                        "\"%1\".\nReplace it with the one from %2?")
                .arg(name, QDir::toNativeSeparators(folder)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
        // The second copy passes true, only after the author has answered Yes.
        copy = copyIntoFolder(joinPath(folder, name), workDir, true);
    }
    // The failure message adds the system's error after a blank line.
    if (copy.outcome == FileCopy::Outcome::Failed) {
        prompts.message(parent, failureTitle, messages.failed + QStringLiteral("\n\n") + copy.error,
                        QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    return true;
}
