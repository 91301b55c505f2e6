#include "platform/volumes.h"

#include "platform/icons.h"

#include <QDir>
#include <QList>
#include <QStorageInfo>

#include <algorithm>

QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

bool isUnder(const QString &path, const QString &root)
{
    if (root == u'/' || path == root)
        return true;
    return path.startsWith(root) && path.size() > root.size() && path.at(root.size()) == u'/';
}

QList<QStorageInfo> mountedVolumes()
{
    QList<QStorageInfo> volumes;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady())
            volumes.append(v);
    }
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
    if (network.contains(type))
        return themeIcon({"folder-remote"}, QStyle::SP_DriveNetIcon);
    if (type == "iso9660" || type == "udf")
        return themeIcon({"media-optical"}, QStyle::SP_DriveCDIcon);
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
        return themeIcon({"drive-removable-media"}, QStyle::SP_DriveHDIcon);
    return themeIcon({"drive-harddisk"}, QStyle::SP_DriveHDIcon);
}
