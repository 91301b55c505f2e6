#pragma once
// The file browser of the main window's left panel: the "Dirs" page (volume list, current
// directory frame, folder tree) and the "Files" page (files of a folder, current file frame).
// It keeps the panes; the main window decides what a folder or file choice means.

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QObject>
#include <QString>

#include "platform/volumes.h"

class Prompts;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QModelIndex;
class QTreeView;

class FileBrowser : public QObject
{
    Q_OBJECT
public:
    // Error number shown when the chosen volume cannot be used (not mounted, not readable,
    // vanished): "Device unavailable".
    static constexpr int DriveNotReady = ::DriveNotReady;

    // Builds the "Files" page into filesTab and the "Dirs" page into dirsTab; both get a layout.
    // The pages must outlive this object (both normally belong to the main window).
    // Controls: lvDrive1 (QComboBox; each entry carries its volume's root path as Qt::UserRole
    // data), lvDirs (QTreeView), fraDir with lblDirs and imgDirs, lvFiles (QTreeView used as a
    // one-column list), fraFiles with lblFiles and imgIcon.
    FileBrowser(Prompts &prompts, QWidget *filesTab, QWidget *dirsTab, QObject *parent = nullptr);
    ~FileBrowser() override;

    // Root path of the selected volume.
    QString drive() const;
    // The directory list's current folder, absolute and cleaned ("/" for the root).
    QString directory() const;

    // Selects the volume that holds path. When that is another volume than the current one, the
    // directory list goes to the folder last visited on it (its root the first time) and
    // directoryChanged follows; an unusable volume shows the Abort/Retry/Ignore box.
    void setDrive(const QString &path);
    // Makes folder the current folder of the directory list (selected and scrolled into view,
    // switching volume when needed) and emits directoryChanged, also when it is already current.
    // An empty string is ignored.
    void setDirectory(const QString &folder);

    // Adds one entry per ordinary file of folder: no folders, no hidden files, sorted by name
    // without regard to case, each with the icon of its MIME type. The caller clears first.
    void FillFileList(const QString &folder);
    void clearFiles();
    // The "Current File" frame: the name in lblFiles, the icon of its kind in imgIcon.
    void ShowCurrentFile(const QString &fileName);
    void setDirsLabel(const QString &text);
    // Marks the entry with that text as the one opened last (an "opened" icon); the mark moves
    // from any entry marked before.
    void markClicked(const QString &entryText);

Q_SIGNALS:
    void directoryChanged(const QString &folder);
    // A file entry clicked with the mouse or activated with Enter.
    void fileClicked(const QString &entryText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class FileListModel;
    class FolderTreeModel;
    class FolderView;

    void buildFilesPage(QWidget *page);
    void buildDirsPage(QWidget *page);

    void fillDrives();
    int driveIndex(const QString &root) const;
    void selectDriveEntry(const QString &root);
    QString volumeRootFor(const QString &path);
    void lvDrive1_Change(int index);
    void showVolume(const QString &root);
    void goTo(const QString &folder, const QString &root);
    void showInTree(const QString &folder);
    void userPickedFolder(const QModelIndex &index);

    int fileKind(const QString &fileName);

    Prompts &m_prompts;
    QWidget *m_dirsPage = nullptr;

    VolumeCombo *m_lvDrive1 = nullptr;
    FolderView *m_lvDirs = nullptr;
    QFileSystemModel *m_folders = nullptr;
    FolderTreeModel *m_folderTree = nullptr;
    QLabel *m_lblDirs = nullptr;
    QTreeView *m_lvFiles = nullptr;
    FileListModel *m_files = nullptr;
    QLabel *m_lblFiles = nullptr;
    QLabel *m_imgIcon = nullptr;

    QString m_driveRoot;
    QString m_directory;
    QHash<QString, QString> m_lastVisited; // volume root -> last folder shown on it
    QString m_pendingScroll;               // folder whose listing will move the current row
    bool m_quiet = false;                  // our own changes to the controls

    QMimeDatabase m_mime;
    QHash<QString, int> m_kindByMime;
    QList<QIcon> m_kindIcons;
};
