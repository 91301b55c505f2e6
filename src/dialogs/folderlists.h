#pragma once
// The drive, folder and file lists of the media and script dialogs, which follow one another:
// choosing a volume shows the folder last visited on it (its top the first time), and the file
// list always shows the files of the folder list's folder that match the dialog's patterns.
// The folder list shows the way from the volume's top down to the current folder, then the
// current folder's own folders; Enter or a double-click goes into the selected one.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class Prompts;
class QWidget;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class VolumeCombo;

class FolderLists : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        VolumeCombo *drive = nullptr;  // Drive1
        QTreeWidget *folders = nullptr; // Dir1
        QListWidget *files = nullptr;   // File1
    };
    // patterns: "*.wav" ...; matched without regard to letter case.
    FolderLists(const Controls &controls, Prompts &prompts, const QStringList &patterns,
                QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    // Shows folder in the folder list (and its volume in the drive list); the file list follows
    // and folderChanged is emitted when the folder is another than before.
    void setFolder(const QString &folder);
    // The selected file's name, without folder; empty when none is selected.
    QString fileName() const;
    int fileCount() const;
    // Reads the folder's files again.
    void refreshFiles();

Q_SIGNALS:
    // The folder changed, and the file list shows its files.
    void folderChanged(const QString &folder);
    // A file of the list was chosen (clicked, or moved to with the keys).
    void fileClicked(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Drive1_Change(int index);
    void showFolders();
    void enter(QTreeWidgetItem *item);

    Controls m_c;
    Prompts &m_prompts;
    QStringList m_patterns;
    QString m_folder;
    QString m_root;                        // of the volume shown
    QHash<QString, QString> m_lastVisited; // volume root -> last folder shown on it
    bool m_filling = false;
};

// How a dialog reports the copy of its chosen file into the working directory.
struct CopyMessages
{
    QString noFile;   // nothing was chosen
    QString failed;   // the copy failed (the system's reason follows on its own line)
    bool sameFolder;  // say so when the chosen folder is the working directory itself
};
// Copies folder/name into workDir under the same name (title of the failures: "File Copy
// Error"). A different file of that name there is replaced only when the author says so; a copy
// onto itself, or of a file already there with the same bytes, does nothing. True when the file
// is in the working directory afterwards.
bool CopyToWorkDir(Prompts &prompts, QWidget *parent, const QString &folder, const QString &name,
                   const QString &workDir, const CopyMessages &messages);
