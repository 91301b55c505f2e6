#pragma once
// Folders and mounted volumes, as the file panes and the pickers show them.

#include <QIcon>
#include <QString>

#include <QList>
#include <QStorageInfo>

// The absolute, cleaned form of a folder path.
QString cleanFolder(const QString &folder);
// True when path is root itself or lies below it.
bool isUnder(const QString &path, const QString &root);
// The mounted volumes that are ready, in the order of their root paths.
QList<QStorageInfo> mountedVolumes();
// The icon of a volume by its kind: network share, optical disc, removable medium, hard disk.
QIcon volumeIcon(const QStorageInfo &volume);
