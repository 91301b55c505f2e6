#pragma once
// Folders and mounted volumes, as the file panes and the pickers show them.

#include <QComboBox>
#include <QIcon>
#include <QList>
#include <QStorageInfo>
#include <QString>

#include <functional>

class Prompts;

// The absolute, cleaned form of a folder path.
QString cleanFolder(const QString &folder);
// True when path is root itself or lies below it.
bool isUnder(const QString &path, const QString &root);
// The mounted volumes that are ready, in the order of their root paths.
QList<QStorageInfo> mountedVolumes();
// The icon of a volume by its kind: network share, optical disc, removable medium, hard disk.
QIcon volumeIcon(const QStorageInfo &volume);

// Error number of a chosen volume that cannot be used (not mounted, not readable, vanished):
// "Device unavailable".
inline constexpr int DriveNotReady = 68;
// A volume can be browsed when its root is a folder we may list and enter, on a ready volume.
bool volumeUsable(const QString &root);
// The box shown when a chosen volume cannot be used: title "Error Number  68!", the given text,
// Abort, Retry and Ignore with the critical icon. True when the answer is Retry.
bool askRetryVolume(Prompts &prompts, QWidget *parent, const QString &text);

// A list of the mounted volumes; each entry carries its root path as Qt::UserRole data. It reads
// the volumes again each time it opens, so a medium plugged in later shows up and one pulled out
// goes away.
class VolumeCombo : public QComboBox
{
public:
    explicit VolumeCombo(QWidget *parent = nullptr);

    // Lists the mounted volumes anew; `keep` (a root) stays listed and current even when it has
    // just gone away. Emits no change of the current entry.
    void fill(const QString &keep);
    // The root of the listed volume that holds path (the deepest root above it); a volume not
    // listed yet is added.
    QString rootFor(const QString &path);
    // Makes the entry of root current without emitting a change.
    void select(const QString &root);
    int indexOf(const QString &root) const;

protected:
    void showPopup() override;

private:
    int addVolume(const QString &root);
};
