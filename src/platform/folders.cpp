#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

QString resourceDir()
{
    // Lets a packager, or a test, point the program at another copy of its shipped data.
    const QString overridden = qEnvironmentVariable("MARQUILL_RESOURCE_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/marquill"));
    if (QFileInfo(installed).isDir())
        return installed;
    return QStringLiteral(MARQUILL_SOURCE_RESOURCES);
}

QString userDir()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString dir = joinPath(docs, QStringLiteral("Marquill"));
    QDir().mkpath(dir);
    return dir;
}

QString findDataFile(const QString &relative)
{
    for (const QString &base : {userDir(), resourceDir()}) {
        const QString path = joinPath(base, relative);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

int twipsToPixels(int twips, double dpi)
{
    return int(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(int pixels, double dpi)
{
    return int(std::lround(pixels * 1440.0 / dpi));
}
