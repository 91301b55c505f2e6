#include "dialogs/folderlists.h"

#include "platform/icons.h"
#include "platform/prompts.h"
#include "platform/volumes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTreeWidget>

#include <utility>

FolderLists::FolderLists(Prompts &prompts, const Controls &controls, const QStringList &patterns,
                         QObject *parent)
    : QObject(parent), m_prompts(prompts), m_c(controls), m_patterns(patterns)
{
    m_c.folders->setHeaderHidden(true);
    m_c.folders->setRootIsDecorated(false);
    m_c.folders->setItemsExpandable(false);
    m_c.files->setSortingEnabled(false);
    fillDrives();

    connect(m_c.drive, &QComboBox::currentIndexChanged, this, &FolderLists::Drive1_Change);
    connect(m_c.folders, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { Dir1_Activated(item); });
    // Selected, not merely current: a list that gets the focus makes its first row current
    // without anyone choosing it.
    connect(m_c.files, &QListWidget::itemSelectionChanged, this, [this] {
        const QString path = selectedFile();
        if (!m_quiet && !path.isEmpty())
            Q_EMIT fileClicked(path);
    });
    connect(m_c.files, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        Q_EMIT fileActivated(item->data(Qt::UserRole).toString());
    });
}

bool FolderLists::setPath(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString clean = cleanFolder(folder);
    const QFileInfo info(clean);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    m_path = clean;
    fillFolders();
    fillFiles();
    selectDrive();
    Q_EMIT pathChanged(m_path);
    return true;
}

QString FolderLists::selectedFile() const
{
    const QList<QListWidgetItem *> selected = m_c.files->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

void FolderLists::refreshFiles()
{
    fillFiles();
}

// ---- volumes

void FolderLists::fillDrives()
{
    const bool wasQuiet = std::exchange(m_quiet, true);
    m_c.drive->clear();
    for (const QStorageInfo &v : mountedVolumes())
        m_c.drive->addItem(volumeIcon(v), v.rootPath(), v.rootPath());
    m_quiet = wasQuiet;
}

void FolderLists::selectDrive()
{
    // The volume that holds the folder: the one with the longest root above it.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < m_c.drive->count(); ++i) {
        const QString root = m_c.drive->itemData(i).toString();
        if (isUnder(m_path, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const bool wasQuiet = std::exchange(m_quiet, true);
    m_c.drive->setCurrentIndex(best);
    m_quiet = wasQuiet;
}

void FolderLists::Drive1_Change(int index)
{
    if (m_quiet || index < 0)
        return;
    const QString root = m_c.drive->itemData(index).toString();
    while (!setPath(root)) {
        const QString number = QString::number(DriveNotReady);
        const auto answer = m_prompts.message(
            m_c.drive->window(), QStringLiteral("Error Number  ") + number + u'!',
            QStringLiteral("Device unavailable"),
            QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Critical,
            QMessageBox::Abort);
        if (answer != QMessageBox::Retry) {
            // Abort and Ignore stay on the folder shown before.
            selectDrive();
            return;
        }
    }
}

// ---- folders and files

void FolderLists::fillFolders()
{
    const bool wasQuiet = std::exchange(m_quiet, true);
    QTreeWidget *tree = m_c.folders;
    tree->clear();
    const QIcon open = themeIcon({"folder-open"}, QStyle::SP_DirOpenIcon);
    const QIcon closed = themeIcon({"folder"}, QStyle::SP_DirClosedIcon);

    // The folders above the one shown, each inside the one before, as a path reads.
    QStringList chain;
    for (QDir d(m_path);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    QTreeWidgetItem *parent = nullptr;
    for (const QString &path : std::as_const(chain)) {
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, name);
        item->setIcon(0, open);
        item->setData(0, Qt::UserRole, path);
        item->setToolTip(0, QDir::toNativeSeparators(path));
        parent = item;
    }
    QTreeWidgetItem *current = parent;
    const QStringList subfolders = QDir(m_path).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString &name : subfolders) {
        auto *item = new QTreeWidgetItem(current);
        item->setText(0, name);
        item->setIcon(0, closed);
        const QString path = QDir(m_path).filePath(name);
        item->setData(0, Qt::UserRole, path);
        item->setToolTip(0, QDir::toNativeSeparators(path));
    }
    tree->expandAll();
    tree->setCurrentItem(current);
    tree->scrollToItem(current);
    m_quiet = wasQuiet;
}

void FolderLists::fillFiles()
{
    const bool wasQuiet = std::exchange(m_quiet, true);
    m_c.files->clear();
    QDir dir(m_path);
    dir.setNameFilters(m_patterns);
    const QStringList names =
        dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, m_c.files);
        item->setData(Qt::UserRole, dir.filePath(name));
    }
    m_c.files->setCurrentRow(-1);
    m_quiet = wasQuiet;
}

void FolderLists::Dir1_Activated(QTreeWidgetItem *item)
{
    const QString path = item->data(0, Qt::UserRole).toString();
    if (path == m_path)
        return;
    if (!setPath(path)) {
        m_prompts.message(m_c.folders->window(), QStringLiteral("Marquill"),
                          tr("The folder %1 cannot be opened.").arg(QDir::toNativeSeparators(path)),
                          QMessageBox::Ok, QMessageBox::Warning);
    }
}
