/*
 * Builds and drives two side-panel pages: a Files page with a current-file frame over a flat file
 * list, and a Directories page with a volume combo, a current-folder frame and a folder tree. The
 * tree shows a QFileSystemModel through FolderTreeModel, which cuts it down to one volume.
 * FolderView counts user input, so only a row the user moved to reaches userPickedFolder.
 * Programmatic moves run with m_quiet set. goTo and userPickedFolder keep m_directory and the
 * per-volume m_lastVisited map and emit directoryChanged. FillFileList fills the list with icons
 * shared per file kind through fileKind, and clicks or Enter emit fileClicked.
 */
#include "app/filebrowser.h"

#include "platform/icons.h"
#include "platform/volumes.h"

#include "platform/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Side, in pixels, of the square pictures in the Current File and Current Directory frames.
constexpr int PictureSize = 32;

QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback)
{
    // Passes the one theme name as Latin-1 bytes to the shared helper, together with the style's
    // standard pixmap.
    return ::themeIcon({name.toLatin1().constData()}, fallback);
}

// A label that never asks for more width than it gets: long names are shortened in the middle
// (the full text stays in text() and the tool tip), so the narrow panel keeps its width.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(QWidget *parent) : QLabel(parent)
    {
        // Ignored horizontally lets the layout make the label narrower than its text, which is
        // what keeps the panel from widening.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Plain text, so a file name containing "<" is shown as it is rather than read as rich
        // text.
        setTextFormat(Qt::PlainText);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect r = contentsRect();
        // Elides to the width actually given; a long path keeps its start and its end, with the
        // middle replaced by an ellipsis.
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width());
        style()->drawItemText(&painter, r, int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

} // namespace

// Only a change made by the user's keys or mouse picks a folder; the model moving the current
// row (a folder removed, rows sorted) must not change the working directory behind their back.
class FileBrowser::FolderView : public QTreeView
{
public:
    using QTreeView::QTreeView;
    // A depth counter rather than a flag, so it is nonzero exactly while one of the handlers below
    // runs, even when those calls nest.
    int userInput = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Raised before the base handler runs, because the base handler emits currentChanged
        // synchronously and the slot checks this counter.
        ++userInput;
        QTreeView::keyPressEvent(event);
        --userInput;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        ++userInput;
        QTreeView::mousePressEvent(event);
        --userInput;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        ++userInput;
        QTreeView::mouseMoveEvent(event);
        --userInput;
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ++userInput;
        QTreeView::mouseReleaseEvent(event);
        --userInput;
    }
};

// The folders of one volume: its root as the single top item (so it can be picked too), the
// root's siblings left out, and the full path as tool tip.
class FileBrowser::FolderTreeModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Valid only once a QFileSystemModel is the source; buildDirsPage sets it straight after
    // construction.
    QFileSystemModel *folders() const { return static_cast<QFileSystemModel *>(sourceModel()); }

    void setVolume(const QString &root)
    {
        m_root = root;
        // m_top is the level where the root and its siblings sit. For a root that is a top-level
        // item this is the invalid index, which is also the parent of top-level rows.
        m_top = folders()->index(root).parent();
        // Re-runs filterAcceptsRow so that rows from the previous volume go away.
        invalidateFilter();
    }
    // Used as the view's root index, so the volume root itself appears as the one top item.
    QModelIndex top() const { return mapFromSource(m_top); }
    QString path(const QModelIndex &index) const { return folders()->filePath(mapToSource(index)); }
    QModelIndex indexOf(const QString &path) const { return mapFromSource(folders()->index(path)); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ToolTipRole)
            return QDir::toNativeSeparators(path(index));
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (parent != m_top)
            return true;
        // At the root's own level, only the row whose path equals the root passes; every deeper
        // row passes.
        return folders()->filePath(folders()->index(row, 0, parent)) == m_root;
    }
    // Only the name column; the size, type and date columns of the file system model stay hidden.
    bool filterAcceptsColumn(int column, const QModelIndex &) const override { return column == 0; }

private:
    QString m_root;
    // Persistent, so it keeps pointing at the right row while the file system model inserts or
    // sorts rows.
    QPersistentModelIndex m_top;
};

// The files of the "Files" page. Filled in one insertion and with one shared icon per kind of
// file, so that a folder of thousands of files lists at once.
class FileBrowser::FileListModel : public QAbstractListModel
{
public:
    struct Entry
    {
        QString name;
        QString path;
        // Index into the browser's kind icon list, as returned by fileKind.
        int kind;
    };

    FileListModel(const QList<QIcon> &kindIcons, QObject *parent)
        : QAbstractListModel(parent), m_kindIcons(kindIcons),
          m_openedIcon(themeIcon(QStringLiteral("document-open"), QStyle::SP_DialogOpenButton))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: any valid parent has no children.
        return parent.isValid() ? 0 : int(m_entries.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_entries.size())
            return {};
        const Entry &e = m_entries.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return e.name;
        case Qt::DecorationRole:
            // The row marked as opened shows the open icon instead of its kind icon.
            return index.row() == m_marked ? m_openedIcon : m_kindIcons.at(e.kind);
        case Qt::ToolTipRole:
            return QDir::toNativeSeparators(e.path);
        default:
            return {};
        }
    }

    void append(QList<Entry> entries)
    {
        // An empty list returns early, since beginInsertRows with a last row before the first is
        // not allowed.
        if (entries.isEmpty())
            return;
        const int first = int(m_entries.size());
        // For example, 3 rows already there and 2 new ones give rows 3 to 4.
        beginInsertRows({}, first, first + int(entries.size()) - 1);
        m_entries.append(std::move(entries));
        endInsertRows();
    }

    void clear()
    {
        beginResetModel();
        m_entries.clear();
        // A reset also forgets the opened mark, since its row number would point at another file.
        m_marked = -1;
        endResetModel();
    }

    // Returns the first row with that name, or -1; with -1, mark only clears the old mark.
    int rowOf(const QString &name) const
    {
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).name == name)
                return i;
        }
        return -1;
    }

    void mark(int row)
    {
        const int old = m_marked;
        m_marked = row;
        // Both the old and the new row are redrawn. A -1 or out-of-range row is skipped, so
        // marking nothing just clears.
        for (int r : {old, row}) {
            if (r >= 0 && r < m_entries.size())
                Q_EMIT dataChanged(index(r), index(r), {Qt::DecorationRole});
        }
    }

private:
    // Refers to the browser's own list, so kinds that fileKind adds after construction show up
    // here too.
    const QList<QIcon> &m_kindIcons;
    QIcon m_openedIcon;
    QList<Entry> m_entries;
    int m_marked = -1;
};

FileBrowser::FileBrowser(Prompts &prompts, QWidget *filesTab, QWidget *dirsTab, QObject *parent)
    : QObject(parent), m_prompts(prompts), m_dirsPage(dirsTab)
{
    buildFilesPage(filesTab);
    buildDirsPage(dirsTab);

    // Start on the volume of the home folder, at its root, without telling anyone: the main
    // window sets the working directory itself once it is connected.
    m_quiet = true;
    // Quiet is set first, so that filling and selecting the combo does not reach lvDrive1_Change.
    fillDrives();
    m_driveRoot = volumeRootFor(QDir::homePath());
    selectDriveEntry(m_driveRoot);
    showVolume(m_driveRoot);
    // Set directly rather than through goTo, so no directoryChanged is emitted during
    // construction.
    m_directory = m_driveRoot;
    showInTree(m_directory);
    m_quiet = false;
}

FileBrowser::~FileBrowser() = default;

void FileBrowser::buildFilesPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto *fraFiles = new QGroupBox(QStringLiteral("Current File"), page);
    fraFiles->setObjectName(QStringLiteral("fraFiles"));
    auto *frameLayout = new QHBoxLayout(fraFiles);
    frameLayout->setContentsMargins(6, 2, 6, 4);
    m_imgIcon = new QLabel(fraFiles);
    m_imgIcon->setObjectName(QStringLiteral("imgIcon"));
    m_imgIcon->setFixedSize(PictureSize, PictureSize);
    m_imgIcon->setAlignment(Qt::AlignCenter);
    m_imgIcon->setAccessibleName(QStringLiteral("File type"));
    m_lblFiles = new ElidedLabel(fraFiles);
    m_lblFiles->setObjectName(QStringLiteral("lblFiles"));
    m_lblFiles->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frameLayout->addWidget(m_imgIcon);
    frameLayout->addWidget(m_lblFiles, 1);
    layout->addWidget(fraFiles);

    // Given the browser's kind icon list by reference; entries carry indices into it.
    m_files = new FileListModel(m_kindIcons, this);
    m_lvFiles = new QTreeView(page);
    m_lvFiles->setObjectName(QStringLiteral("lvFiles"));
    m_lvFiles->setAccessibleName(QStringLiteral("Files"));
    m_lvFiles->setModel(m_files);
    // A one-column tree instead of a list view: rows as wide as the pane, so long names are
    // shortened rather than pushed out of sight, and uniform rows keep big folders fast.
    m_lvFiles->setRootIsDecorated(false);
    m_lvFiles->setItemsExpandable(false);
    m_lvFiles->setHeaderHidden(true);
    m_lvFiles->setUniformRowHeights(true);
    m_lvFiles->setTextElideMode(Qt::ElideMiddle);
    m_lvFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvFiles->setIconSize(QSize(16, 16));
    // Lets eventFilter treat Enter on the list as a click.
    m_lvFiles->installEventFilter(this);
    layout->addWidget(m_lvFiles, 1);

    // The release that ends a double-click emits no click, so a double-click opens once.
    connect(m_lvFiles, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT fileClicked(index.data(Qt::DisplayRole).toString());
    });
}

void FileBrowser::buildDirsPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    m_lvDrive1 = new VolumeCombo(page);
    m_lvDrive1->setObjectName(QStringLiteral("lvDrive1"));
    m_lvDrive1->setAccessibleName(QStringLiteral("Drive"));
    layout->addWidget(m_lvDrive1);

    auto *fraDir = new QGroupBox(QStringLiteral("Current Directory"), page);
    fraDir->setObjectName(QStringLiteral("fraDir"));
    auto *frameLayout = new QHBoxLayout(fraDir);
    frameLayout->setContentsMargins(6, 2, 6, 4);
    auto *imgDirs = new QLabel(fraDir);
    imgDirs->setObjectName(QStringLiteral("imgDirs"));
    imgDirs->setFixedSize(PictureSize, PictureSize);
    imgDirs->setAlignment(Qt::AlignCenter);
    imgDirs->setAccessibleName(QStringLiteral("Folder"));
    // Rendered at the page's device pixel ratio so the picture stays sharp on high-density
    // screens.
    imgDirs->setPixmap(themeIcon(QStringLiteral("folder-open"), QStyle::SP_DirOpenIcon)
                           .pixmap(QSize(PictureSize, PictureSize), page->devicePixelRatioF()));
    m_lblDirs = new ElidedLabel(fraDir);
    m_lblDirs->setObjectName(QStringLiteral("lblDirs"));
    m_lblDirs->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frameLayout->addWidget(imgDirs);
    frameLayout->addWidget(m_lblDirs, 1);
    layout->addWidget(fraDir);

    m_folders = new QFileSystemModel(this);
    // Folders only; hidden ones stay out as in any file manager.
    m_folders->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folderTree = new FolderTreeModel(this);
    m_folderTree->setSourceModel(m_folders);

    m_lvDirs = new FolderView(page);
    m_lvDirs->setObjectName(QStringLiteral("lvDirs"));
    m_lvDirs->setAccessibleName(QStringLiteral("Directories"));
    m_lvDirs->setModel(m_folderTree);
    m_lvDirs->setHeaderHidden(true);
    m_lvDirs->setUniformRowHeights(true);
    m_lvDirs->setIndentation(12);
    m_lvDirs->setTextElideMode(Qt::ElideMiddle);
    m_lvDirs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lvDirs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvDirs->setSelectionMode(QAbstractItemView::SingleSelection);
    // The activated handler below only expands, so a double-click never collapses an open folder.
    m_lvDirs->setExpandsOnDoubleClick(false);
    layout->addWidget(m_lvDirs, 1);

    // Fires for user choices and for setCurrentIndex from setDrive alike; lvDrive1_Change filters
    // with m_quiet.
    connect(m_lvDrive1, &QComboBox::currentIndexChanged, this, &FileBrowser::lvDrive1_Change);
    connect(m_lvDirs->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Both checks are needed. showInTree and showVolume move the current row with
                // userInput at zero and m_quiet set, and neither of these moves must change the
                // working directory.
                if (m_lvDirs->userInput > 0 && !m_quiet)
                    userPickedFolder(current);
            });
    // Double-click or Enter opens the folder: it is already current, so show what is in it.
    connect(m_lvDirs, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { m_lvDirs->expand(index); });
    // Listing a folder can move the rows above the current one; keep it in view once.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        // m_pendingScroll holds the parent folder recorded by showInTree. The view scrolls once
        // when that listing arrives, then clears it so later loads leave the view alone.
        if (path != m_pendingScroll)
            return;
        m_pendingScroll.clear();
        if (m_lvDirs->currentIndex().isValid())
            m_lvDirs->scrollTo(m_lvDirs->currentIndex());
    });
}

QString FileBrowser::drive() const
{
    return m_driveRoot;
}

QString FileBrowser::directory() const
{
    return m_directory;
}

// --- Volumes ---

void FileBrowser::fillDrives()
{
    m_lvDrive1->fill(m_driveRoot);
}

int FileBrowser::driveIndex(const QString &root) const
{
    return m_lvDrive1->indexOf(root);
}

void FileBrowser::selectDriveEntry(const QString &root)
{
    m_lvDrive1->select(root);
}

QString FileBrowser::volumeRootFor(const QString &path)
{
    return m_lvDrive1->rootFor(path);
}

void FileBrowser::setDrive(const QString &path)
{
    if (path.isEmpty())
        return;
    // An empty path is ignored. When the root is the current volume, only the combo entry is shown
    // again and there is no navigation and no signal.
    const QString root = volumeRootFor(cleanFolder(path));
    if (root == m_driveRoot) {
        selectDriveEntry(root);
        return;
    }
    // A negative index from driveIndex is ignored by lvDrive1_Change.
    m_lvDrive1->setCurrentIndex(driveIndex(root)); // runs lvDrive1_Change
}

void FileBrowser::lvDrive1_Change(int index)
{
    // Changes made while quiet, or with no entry selected, are left alone.
    if (m_quiet || index < 0)
        return;
    const QString root = m_lvDrive1->itemData(index).toString();
    // Asks again for as long as the volume stays unusable and the user chooses to retry.
    while (!volumeUsable(root)) {
        if (!askRetryVolume(m_prompts, m_dirsPage, QString::number(DriveNotReady))) {
            // Abort and Ignore leave everything on the volume and folder shown before.
            selectDriveEntry(m_driveRoot);
            return;
        }
    }
    // Returns to the last folder visited on that volume, or to its root when there is none or the
    // folder has gone.
    QString folder = m_lastVisited.value(root);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = root;
    goTo(folder, root);
}

void FileBrowser::showVolume(const QString &root)
{
    // Quiet restores its earlier value afterwards, so that when this is called from the
    // constructor m_quiet stays set.
    const bool wasQuiet = std::exchange(m_quiet, true);
    // The root path is set first so the model watches and loads that volume before the proxy looks
    // its root up.
    m_folders->setRootPath(root);
    m_folderTree->setVolume(root);
    m_lvDirs->setRootIndex(m_folderTree->top());
    // Expands the root so its first level of folders is visible straight away.
    m_lvDirs->expand(m_folderTree->indexOf(root));
    m_quiet = wasQuiet;
}

// --- Folders ---

void FileBrowser::setDirectory(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QString clean = cleanFolder(folder);
    // The root is derived from the cleaned path, so the combo and m_lastVisited key on the same
    // form.
    goTo(clean, volumeRootFor(clean));
}

void FileBrowser::goTo(const QString &folder, const QString &root)
{
    // The tree is rebuilt only on a change of volume; moving within a volume keeps its expanded
    // branches.
    if (root != m_driveRoot) {
        m_driveRoot = root;
        showVolume(root);
    }
    selectDriveEntry(root);
    m_directory = folder;
    m_lastVisited.insert(root, folder);
    showInTree(folder);
    // Emitted even when the folder equals the current one.
    Q_EMIT directoryChanged(folder);
}

void FileBrowser::showInTree(const QString &folder)
{
    // Quiet so that moving the current row here is never taken for a user pick.
    const bool wasQuiet = std::exchange(m_quiet, true);
    const QModelIndex index = m_folderTree->indexOf(folder);
    if (index.isValid()) {
        m_lvDirs->setCurrentIndex(index);
        m_lvDirs->scrollTo(index);
        // The folder's row can shift while its parent is still being listed, so the parent's path
        // is kept. For example, "/home/user/docs" waits on "/home/user".
        m_pendingScroll = QFileInfo(folder).path();
    } else {
        // A folder the tree cannot find leaves no row selected rather than a stale one.
        m_lvDirs->selectionModel()->clear();
        m_pendingScroll.clear();
    }
    m_quiet = wasQuiet;
}

void FileBrowser::userPickedFolder(const QModelIndex &index)
{
    const QString path = m_folderTree->path(index);
    // A row without a path is ignored.
    if (path.isEmpty())
        return;
    m_directory = QDir::cleanPath(path);
    // Remembered under its own volume, so lvDrive1_Change can come back to it later.
    m_lastVisited.insert(volumeRootFor(m_directory), m_directory);
    // A pending scroll from an earlier programmatic move would otherwise pull the view away from
    // where the user clicked.
    m_pendingScroll.clear();
    Q_EMIT directoryChanged(m_directory);
}

void FileBrowser::setDirsLabel(const QString &text)
{
    m_lblDirs->setText(text);
    // The label text comes from the caller, while the tool tip always gives the full current
    // directory.
    m_lblDirs->setToolTip(QDir::toNativeSeparators(m_directory));
}

// --- Files ---

int FileBrowser::fileKind(const QString &fileName)
{
    // By name only: reading each file's first bytes would make big folders slow.
    const QMimeType type = m_mime.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // Cached by MIME type name, so all files of one type share one icon. The first ".html" file
    // adds a kind, and later ones reuse its index.
    const auto found = m_kindByMime.constFind(type.name());
    if (found != m_kindByMime.cend())
        return *found;
    const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    // Tries the type's own theme icon, then its generic one, then the style's plain file icon.
    m_kindIcons.append(
        QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback)));
    const int kind = int(m_kindIcons.size()) - 1;
    m_kindByMime.insert(type.name(), kind);
    return kind;
}

void FileBrowser::FillFileList(const QString &folder)
{
    // Without QDir::Hidden and QDir::System: no dot files, no sockets, pipes or devices.
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files, QDir::NoSort);
    QList<FileListModel::Entry> entries;
    entries.reserve(infos.size());
    for (const QFileInfo &info : infos) {
        const QString name = info.fileName();
        entries.append({name, info.absoluteFilePath(), fileKind(name)});
    }
    // Case-insensitive, with ties broken case-sensitively so the order is stable. "README" and
    // "Readme" tie ignoring case, and 'E' sorts before 'e', so "README" comes first.
    std::sort(entries.begin(), entries.end(),
              [](const FileListModel::Entry &a, const FileListModel::Entry &b) {
                  const int c = a.name.compare(b.name, Qt::CaseInsensitive);
                  return c != 0 ? c < 0 : a.name < b.name;
              });
    // A single insertion for the whole folder, which is what keeps big folders fast.
    m_files->append(std::move(entries));
}

void FileBrowser::clearFiles()
{
    m_files->clear();
}

void FileBrowser::ShowCurrentFile(const QString &fileName)
{
    m_lblFiles->setText(fileName);
    m_lblFiles->setToolTip(fileName);
    // An empty name clears both the picture and its accessible description.
    if (fileName.isEmpty()) {
        m_imgIcon->clear();
        m_imgIcon->setAccessibleDescription({});
        return;
    }
    // This may add a new kind to the list, just as the file list does.
    const QIcon icon = m_kindIcons.at(fileKind(fileName));
    m_imgIcon->setPixmap(
        icon.pixmap(QSize(PictureSize, PictureSize), m_imgIcon->devicePixelRatioF()));
    m_imgIcon->setAccessibleDescription(
        m_mime.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).comment());
}

void FileBrowser::markClicked(const QString &entryText)
{
    // Marks by the shown name; a name not in the list only clears the previous mark.
    m_files->mark(m_files->rowOf(entryText));
}

bool FileBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a file entry opens it, as a click does.
    if (event->type() == QEvent::KeyPress && watched == m_lvFiles) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            m_lvFiles->currentIndex().isValid()) {
            Q_EMIT fileClicked(m_lvFiles->currentIndex().data(Qt::DisplayRole).toString());
            // Consumed so the view does not also act on Enter; every other event passes on.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
