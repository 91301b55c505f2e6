#pragma once
// The folder browsing shared by the picture chooser and the template browser: a volume list, an
// "up one folder" button and a list of the current folder's subfolders followed by the files that
// match the chooser's patterns, both in alphabetical order without regard to letter case. The
// dialog owns the controls; this object fills them and reports what the user picks.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QListWidget;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class PickerBrowser : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QComboBox *drive = nullptr;     // Drive1
        QAbstractButton *up = nullptr;  // Command1
        QTreeWidget *list = nullptr;    // ListView1: "File", "Type"
        QListWidget *folders = nullptr; // lstDir (hidden)
        QListWidget *files = nullptr;   // lstFile (hidden)
        QStatusBar *status = nullptr;   // StatusBar1
        QLabel *folder = nullptr;       // the current folder's path
    };
    struct Kind
    {
        QStringList patterns; // "*.png" ...; matched without regard to case
        QIcon icon;           // for a file before (or without) its thumbnail
        // The text of the "Type" column for a file.
        std::function<QString(const QString &path)> typeName;
        // A small picture of the file for its row, made while the list is idle; may be empty.
        std::function<QIcon(const QString &path)> thumbnail;
    };

    PickerBrowser(const Controls &controls, Kind kind, QObject *parent = nullptr);

    // Shows folder; when it cannot be listed the current folder stays, the status bar says why
    // and the result is false.
    bool browse(const QString &folder);
    QString folder() const { return m_folder; }
    // The folder to start in: the given one, else its nearest existing parent, else the home
    // folder.
    static QString startingFolder(const QString &requested);
    // The selected file's full path; empty when a folder or nothing is selected.
    QString selectedFile() const;
    // A folder row is entered, a file row is chosen (fileActivated); nothing selected does
    // nothing. Open and Enter both come here.
    void activateCurrent();
    // Lines of the status bar.
    void showStatus(const QString &text);
    // Makes every row's thumbnail now instead of while idle.
    void finishThumbnails();

    // Row pictures: 0 a folder, 1 a file of the chooser's kind.
    QList<QIcon> ImageList1;

Q_SIGNALS:
    // The selection moved: the selected file's full path, or empty for a folder or nothing.
    void selectionChanged(const QString &filePath);
    void fileActivated(const QString &filePath);
    void folderChanged(const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillDrives();
    void selectDriveFor(const QString &folder);
    void Drive1_Change(int index);
    void Command1_Click();
    void fillList();
    void showFolderPath();
    void nextThumbnail();
    bool isFolderRow(const QTreeWidgetItem *item) const;

    Controls m_c;
    Kind m_kind;
    QString m_folder;
    bool m_quiet = false;
    int m_nextThumbnail = 0;
    QTimer *m_thumbnails = nullptr;
};
