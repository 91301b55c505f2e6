#pragma once
// Reading pictures for previews: turned upright by their orientation tag, and decoded no larger
// than the preview needs, which is far cheaper for large photographs.

#include <QImage>
#include <QSize>
#include <QString>

struct PictureRead
{
    QImage image;   // no larger than the box asked for, proportions kept; null on failure
    QSize fullSize; // the picture's own size, upright
    QString error;  // why it could not be read; empty on success
};

// Reads the picture at path. With an empty box the picture comes at its full size.
PictureRead readPicture(const QString &path, const QSize &box = {});
