/*
 * Turns folder paths and mounted volumes into what the file panes show: cleaned paths, a prefix
 * test, a sorted list of ready volumes with icons by kind, and a combo box of volume roots.
 * VolumeCombo reads the volumes again each time its popup opens and stores each root as item data,
 * which indexOf, select and rootFor match exactly. rootFor picks the deepest listed root above a
 * path and otherwise asks the system, adding that root. Signal blockers keep refills and additions
 * from emitting a change of the current entry.
 */
#include "platform/volumes.h"

#include "platform/icons.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QList>
#include <QStorageInfo>

#include <algorithm>

QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

bool isUnder(const QString &path, const QString &root)
{
    // "/" holds every absolute path, and the slash test below could never pass for it.
    if (root == u'/' || path == root)
        return true;
    // The slash after the prefix keeps "/media/usb" from counting as under "/media/us": the prefix
    // matches, but the next character is 'b'.
    return path.startsWith(root) && path.size() > root.size() && path.at(root.size()) == u'/';
}

QList<QStorageInfo> mountedVolumes()
{
    QList<QStorageInfo> volumes;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady())
            volumes.append(v);
    }
    // Plain string order of root paths, so "/" comes before "/home", and "/home" before
    // "/media/usb".
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo &a, const QStorageInfo &b) {
        return a.rootPath() < b.rootPath();
    });
    return volumes;
}

QIcon volumeIcon(const QStorageInfo &volume)
{
    static const QList<QByteArray> network = {"nfs",   "nfs4",  "cifs",       "smb3",
                                              "smbfs", "sshfs", "fuse.sshfs", "davfs"};
    const QByteArray type = volume.fileSystemType();
    const QString root = volume.rootPath();
    // The file system type is checked before the mount location, so a network share mounted under
    // /media/ still gets the remote icon.
    if (network.contains(type))
        return themeIcon({"folder-remote"}, QStyle::SP_DriveNetIcon);
    if (type == "iso9660" || type == "udf")
        return themeIcon({"media-optical"}, QStyle::SP_DriveCDIcon);
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
        return themeIcon({"drive-removable-media"}, QStyle::SP_DriveHDIcon);
    return themeIcon({"drive-harddisk"}, QStyle::SP_DriveHDIcon);
}

bool volumeUsable(const QString &root)
{
    const QFileInfo info(root);
    return info.isDir() && info.isReadable() && info.isExecutable() && QStorageInfo(root).isReady();
}

bool askRetryVolume(Prompts &prompts, QWidget *parent, const QString &text)
{
    const QString number = QString::number(DriveNotReady);
    return prompts.message(parent, QStringLiteral("Error Number  ") + number + u'!', text,
                           QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                           QMessageBox::Critical, QMessageBox::Abort) == QMessageBox::Retry;
}

// ---- VolumeCombo

VolumeCombo::VolumeCombo(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

void VolumeCombo::showPopup()
{
    // The current root is passed as `keep` so the entry shown stays current even when its volume
    // has just been pulled out.
    fill(currentData().toString());
    QComboBox::showPopup();
}

void VolumeCombo::fill(const QString &keep)
{
    // Without the blocker, clear() and setCurrentIndex() would emit currentIndexChanged while the
    // list is rebuilt.
    const QSignalBlocker quiet(this);
    clear();
    for (const QStorageInfo &v : mountedVolumes())
        addVolume(v.rootPath());
    if (!keep.isEmpty()) {
        // A kept root that is no mount root, such as a plain folder, is added with a folder icon
        // before it is made current.
        if (indexOf(keep) < 0)
            addVolume(keep);
        setCurrentIndex(indexOf(keep));
    }
}

int VolumeCombo::indexOf(const QString &root) const
{
    return findData(root, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void VolumeCombo::select(const QString &root)
{
    const QSignalBlocker quiet(this);
    // A root that is not listed gives index -1, which leaves no entry current and an empty
    // tooltip.
    setCurrentIndex(indexOf(root));
    setToolTip(currentData(Qt::ToolTipRole).toString());
}

int VolumeCombo::addVolume(const QString &root)
{
    const QStorageInfo volume(root);
    // QStorageInfo of a folder inside a volume reports that volume's root, so a mismatch marks the
    // entry as a plain folder.
    const bool isVolume = volume.isValid() && volume.rootPath() == root;
    const QString name = isVolume ? volume.name() : QString();
    // A volume named "USB" at /media/usb shows "USB (/media/usb)"; an unnamed one, or one named
    // like its root, shows the path alone.
    const QString text = name.isEmpty() || name == root
                             ? QDir::toNativeSeparators(root)
                             : QStringLiteral("%1 (%2)").arg(name, QDir::toNativeSeparators(root));
    const QIcon icon = isVolume ? volumeIcon(volume) : themeIcon({"folder"}, QStyle::SP_DirIcon);
    addItem(icon, text, root);
    const int index = count() - 1;
    QString tip = QDir::toNativeSeparators(root);
    if (isVolume) {
        tip += QStringLiteral("\n%1 (%2)")
                   .arg(QString::fromLocal8Bit(volume.device()),
                        QString::fromLatin1(volume.fileSystemType()));
    }
    setItemData(index, tip, Qt::ToolTipRole);
    return index;
}

QString VolumeCombo::rootFor(const QString &path)
{
    QString best;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest matching root wins: for /media/usb/docs, both "/" and "/media/usb" match,
        // and "/media/usb" is kept.
        if (!root.isEmpty() && isUnder(path, root) && root.size() > best.size())
            best = root;
    }
    if (!best.isEmpty())
        return best;
    // Nothing listed holds it: ask the system about the nearest folder that exists.
    QString existing = path;
    // Walking up to the nearest existing parent lets a deleted folder still map to the volume that
    // held it.
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).path();
    const QStorageInfo volume(existing);
    best = volume.isValid() ? volume.rootPath() : QDir::rootPath();
    if (indexOf(best) < 0) {
        // Adding the first item to an empty box would otherwise change the current index and emit
        // it.
        const QSignalBlocker quiet(this);
        addVolume(best);
    }
    return best;
}
