#pragma once
// Three lists that follow one another: the mounted volumes (Drive1), the folder shown with the
// folders above it and the ones in it (Dir1), and the files of that folder that match the
// dialog's patterns (File1), in alphabetical order without regard to letter case. The dialog owns
// the controls; this object fills them and reports what the user picks.

#include <QObject>
#include <QString>
#include <QStringList>

class Prompts;
class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

class FolderLists : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QComboBox *drive = nullptr;     // Drive1
        QTreeWidget *folders = nullptr; // Dir1
        QListWidget *files = nullptr;   // File1
    };
    // Error number shown when a chosen volume cannot be listed: "Device unavailable".
    static constexpr int DriveNotReady = 68;

    FolderLists(Prompts &prompts, const Controls &controls, const QStringList &patterns,
                QObject *parent = nullptr);

    // Shows folder and its files. A folder that cannot be listed leaves everything as it was
    // and gives false.
    bool setPath(const QString &folder);
    QString path() const { return m_path; }
    // The selected file's full path; empty when none is selected.
    QString selectedFile() const;
    // Lists the folder's files again (after a file was added or removed).
    void refreshFiles();

Q_SIGNALS:
    // The folder shown changed; the file list follows it and nothing is selected in it.
    void pathChanged(const QString &folder);
    // A file was selected, by the mouse or the keyboard.
    void fileClicked(const QString &path);
    // A file was double-clicked or Enter was pressed on it.
    void fileActivated(const QString &path);

private:
    void fillDrives();
    void selectDrive();
    void Drive1_Change(int index);
    void fillFolders();
    void fillFiles();
    void Dir1_Activated(QTreeWidgetItem *item);

    Prompts &m_prompts;
    Controls m_c;
    QStringList m_patterns;
    QString m_path;
    bool m_quiet = false; // our own changes to the controls
};
