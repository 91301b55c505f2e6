/*
 * Lets a dialog browse folders for files of one Kind, driving the widgets it is handed: volume
 * combo box, up button, tree list, folder and file lists, optional path label and status bar.
 * browse is the one path by which the folder changes. It refills the lists, selects the volume,
 * updates the up button and path, then emits folderChanged and an empty selectionChanged.
 * Thumbnails arrive afterwards, one row per timer tick. m_quiet keeps the browser's own changes to
 * the combo box from browsing.
 */
#include "dialogs/pickerbrowser.h"

#include "platform/volumes.h"

#include "platform/folders.h"
#include "platform/icons.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {
// Column 0 of each list row stores, under this role, whether the row is a folder.
constexpr int IsFolderRole = Qt::UserRole;

// Alphabetical without regard to case; names that differ only in case keep a fixed order.
bool nameLess(const QString &a, const QString &b)
{
    // Example: "apple" sorts before "Banana". "Readme" and "readme" are equal ignoring case, so
    // code-unit order breaks the tie and "Readme" comes first, as 'R' is below 'r'.
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QStringList sortedNames(QStringList names)
{
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

bool canList(const QString &folder)
{
    const QFileInfo info(folder);
    // Listing a directory needs read permission, and entering it needs execute permission.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

PickerBrowser::PickerBrowser(const Controls &controls, Kind kind, QObject *parent)
    : QObject(parent), m_c(controls), m_kind(std::move(kind))
{
    // Index 0 is the folder icon and index 1 the kind's file icon; fillList relies on that order.
    ImageList1 = {themeIcon({"folder"}, QStyle::SP_DirIcon), m_kind.icon};

    // A single-shot timer with interval 0 fires once control returns to the event loop;
    // nextThumbnail restarts it for each further row.
    m_thumbnails = new QTimer(this);
    m_thumbnails->setSingleShot(true);
    m_thumbnails->setInterval(0);
    connect(m_thumbnails, &QTimer::timeout, this, &PickerBrowser::nextThumbnail);

    fillDrives();
    // Only the user's choice browses, also when it is the volume already shown (back to its top).
    connect(m_c.drive, &QComboBox::activated, this, &PickerBrowser::Drive1_Change);
    connect(m_c.up, &QAbstractButton::clicked, this, &PickerBrowser::Command1_Click);
    // Every change of current row reports the chosen file, or an empty string for a folder row or
    // no row.
    connect(m_c.list, &QTreeWidget::currentItemChanged, this,
            [this] { Q_EMIT selectionChanged(selectedFile()); });
    // Activation makes the row current first, so activateCurrent acts on that row.
    connect(m_c.list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        m_c.list->setCurrentItem(item);
        activateCurrent();
    });
    m_c.list->installEventFilter(this);
    if (m_c.folder)
        m_c.folder->installEventFilter(this);
}

QString PickerBrowser::startingFolder(const QString &requested)
{
    // Example: for "/home/a/gone/deeper" where "gone" does not exist, the loop climbs to
    // "/home/a/gone" and then to "/home/a", which is returned. An empty request, or a climb ending
    // at an unlistable root, falls back to the home folder.
    if (!requested.isEmpty()) {
        QString folder = cleanFolder(requested);
        while (!canList(folder) && folder != QDir::rootPath())
            folder = QFileInfo(folder).path();
        if (canList(folder))
            return folder;
    }
    return cleanFolder(QDir::homePath());
}

bool PickerBrowser::browse(const QString &folder)
{
    const QString target = cleanFolder(folder);
    // On failure only the status line changes; m_folder keeps the old folder.
    if (!canList(target)) {
        showStatus(tr("%1 cannot be opened.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    // m_folder must be set before fillList, selectDriveFor and showFolderPath, which all read it.
    m_folder = target;
    fillList();
    selectDriveFor(m_folder);
    m_c.up->setEnabled(m_folder != QDir::rootPath());
    showFolderPath();
    showStatus(QDir::toNativeSeparators(m_folder));
    Q_EMIT folderChanged(m_folder);
    Q_EMIT selectionChanged(QString());
    return true;
}

QString PickerBrowser::selectedFile() const
{
    const QTreeWidgetItem *item = m_c.list->currentItem();
    if (!item || isFolderRow(item))
        return {};
    return joinPath(m_folder, item->text(0));
}

void PickerBrowser::activateCurrent()
{
    const QTreeWidgetItem *item = m_c.list->currentItem();
    if (!item)
        return;
    if (isFolderRow(item))
        browse(joinPath(m_folder, item->text(0)));
    else
        Q_EMIT fileActivated(joinPath(m_folder, item->text(0)));
}

void PickerBrowser::showStatus(const QString &text)
{
    m_c.status->showMessage(text);
}

bool PickerBrowser::isFolderRow(const QTreeWidgetItem *item) const
{
    return item->data(0, IsFolderRole).toBool();
}

// The whole path when it fits, else shortened in the middle; the tool tip always has it all.
void PickerBrowser::showFolderPath()
{
    if (!m_c.folder)
        return;
    const QString path = QDir::toNativeSeparators(m_folder);
    // Before layout the width can be 0, and then the full path is shown; the resize filter shows
    // it again once a width exists.
    const int width = m_c.folder->contentsRect().width();
    m_c.folder->setText(
        width > 0 ? m_c.folder->fontMetrics().elidedText(path, Qt::ElideMiddle, width) : path);
    m_c.folder->setToolTip(path);
}

bool PickerBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c.folder && event->type() == QEvent::Resize)
        showFolderPath();
    // Enter opens the selected row here; left to the list it would also press the dialog's
    // default button, choosing a folder as if it were a file.
    if (watched == m_c.list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            activateCurrent();
            return true;
        }
        // Backspace goes up one folder, like the up button; both keys are consumed.
        if (key->key() == Qt::Key_Backspace) {
            Command1_Click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- volumes

void PickerBrowser::fillDrives()
{
    // Clearing and refilling change the current index, so m_quiet is on meanwhile. exchange keeps
    // the earlier value, so a call made while already quiet leaves it quiet.
    const bool wasQuiet = std::exchange(m_quiet, true);
    const QList<QStorageInfo> volumes = mountedVolumes();
    m_c.drive->clear();
    for (const QStorageInfo &v : volumes) {
        const QString root = v.rootPath();
        const QString name = v.name();
        // Example: a volume named "Data" at "/mnt/data" shows as "Data (/mnt/data)". An unnamed
        // volume, or one whose name equals its root, shows the root alone.
        const QString text =
            name.isEmpty() || name == root
                ? QDir::toNativeSeparators(root)
                : QStringLiteral("%1 (%2)").arg(name, QDir::toNativeSeparators(root));
        m_c.drive->addItem(volumeIcon(v), text, root);
        m_c.drive->setItemData(m_c.drive->count() - 1,
                               QStringLiteral("%1\n%2 (%3)")
                                   .arg(QDir::toNativeSeparators(root),
                                        QString::fromLocal8Bit(v.device()),
                                        QString::fromLatin1(v.fileSystemType())),
                               Qt::ToolTipRole);
    }
    m_quiet = wasQuiet;
}

// The listed volume that holds the folder (the deepest root above it) becomes the current entry.
void PickerBrowser::selectDriveFor(const QString &folder)
{
    // Example: for "/mnt/usb/photos", if isUnder accepts both "/" and "/mnt/usb", then "/mnt/usb"
    // wins, with 8 characters against 1.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < m_c.drive->count(); ++i) {
        const QString root = m_c.drive->itemData(i).toString();
        if (isUnder(folder, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const bool wasQuiet = std::exchange(m_quiet, true);
    if (best < 0) {
        // A folder on a volume that was not listed (mounted since the window opened).
        const QStorageInfo volume(folder);
        const QString root = volume.isValid() ? volume.rootPath() : QDir::rootPath();
        m_c.drive->addItem(volumeIcon(volume), QDir::toNativeSeparators(root), root);
        best = m_c.drive->count() - 1;
    }
    m_c.drive->setCurrentIndex(best);
    m_quiet = wasQuiet;
}

void PickerBrowser::Drive1_Change(int index)
{
    // Ignored while the browser changes the combo box itself, and for index -1.
    if (m_quiet || index < 0)
        return;
    if (!browse(m_c.drive->itemData(index).toString()))
        selectDriveFor(m_folder); // the volume cannot be used: stay where we were
}

void PickerBrowser::Command1_Click()
{
    if (m_folder.isEmpty() || m_folder == QDir::rootPath())
        return;
    // The child's name is taken before browse replaces m_folder. Example: from "/home/a/docs",
    // "/home/a" opens and its "docs" folder row is selected.
    const QString child = QFileInfo(m_folder).fileName();
    if (!browse(QFileInfo(m_folder).path()))
        return;
    // Coming up, the folder we left is the selected row, as file managers do.
    const auto rows = m_c.list->findItems(child, Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    for (QTreeWidgetItem *row : rows) {
        if (isFolderRow(row)) {
            m_c.list->setCurrentItem(row);
            m_c.list->scrollToItem(row);
            break;
        }
    }
}

// ---- the list

void PickerBrowser::fillList()
{
    // Pending thumbnails stop first, since they address rows by index and the rows are about to be
    // replaced.
    m_thumbnails->stop();
    const QDir dir(m_folder);
    const QStringList folders = sortedNames(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot));
    const QStringList files = sortedNames(dir.entryList(m_kind.patterns, QDir::Files));

    m_c.folders->clear();
    m_c.folders->addItems(folders);
    m_c.files->clear();
    m_c.files->addItems(files);

    m_c.list->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(folders.size() + files.size());
    const QString folderType = tr("Folder");
    for (const QString &name : folders) {
        auto *row = new QTreeWidgetItem({name, folderType});
        row->setIcon(0, ImageList1.at(0));
        row->setData(0, IsFolderRole, true);
        rows.append(row);
    }
    for (const QString &name : files) {
        const QString path = joinPath(m_folder, name);
        auto *row =
            new QTreeWidgetItem({name, m_kind.typeName ? m_kind.typeName(path) : QString()});
        row->setIcon(0, ImageList1.at(1));
        row->setData(0, IsFolderRole, false);
        rows.append(row);
    }
    m_c.list->addTopLevelItems(rows);
    m_c.list->setCurrentItem(nullptr);

    // Thumbnails start at the first file row, right after the folders; with 3 folders that is row
    // 3.
    m_nextThumbnail = int(folders.size());
    if (m_kind.thumbnail && !files.isEmpty())
        m_thumbnails->start();
}

// One thumbnail per turn of the event loop, so a folder of large pictures never blocks the
// window.
void PickerBrowser::nextThumbnail()
{
    // Past the last row the chain ends without restarting the timer.
    if (m_nextThumbnail >= m_c.list->topLevelItemCount())
        return;
    QTreeWidgetItem *row = m_c.list->topLevelItem(m_nextThumbnail++);
    const QIcon icon = m_kind.thumbnail(joinPath(m_folder, row->text(0)));
    if (!icon.isNull())
        row->setIcon(0, icon);
    m_thumbnails->start();
}

void PickerBrowser::finishThumbnails()
{
    if (!m_kind.thumbnail)
        return;
    // Computes every remaining thumbnail now, in order; the timer is stopped again afterwards
    // because each nextThumbnail call restarts it.
    m_thumbnails->stop();
    while (m_nextThumbnail < m_c.list->topLevelItemCount())
        nextThumbnail();
    m_thumbnails->stop();
}
