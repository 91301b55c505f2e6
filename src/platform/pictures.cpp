/*
 * Reads a picture upright by its orientation and asks the decoder for a smaller size when the
 * stored picture exceeds the box, then scales the result down if it still does not fit.
 */
#include "platform/pictures.h"

#include <QImageReader>

PictureRead readPicture(const QString &path, const QSize &box)
{
    PictureRead result;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // For quarter-turned pictures the stored width and height swap against the box, so decoder
    // scaling is skipped and the smooth scale below does the fitting.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const bool fits = box.isEmpty() || (stored.width() <= box.width() &&
                                        stored.height() <= box.height());
    if (stored.isValid() && !turned && !fits)
        reader.setScaledSize(stored.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    result.fullSize = stored.isValid() && !turned ? stored : image.size();
    if (!box.isEmpty() && (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.image = std::move(image);
    return result;
}
