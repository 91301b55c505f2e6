/*
 * Finds the folder of shipped data and the user's writable folder. findDataFile() searches the
 * user folder before the shipped one, so a user's copy of a file wins. The rest is string
 * arithmetic on "/"-separated paths and the twip conversion.
 */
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
    // The last fallback is the compile-time MARQUILL_SOURCE_RESOURCES path, used when no installed
    // share folder sits beside the program.
    return QStringLiteral(MARQUILL_SOURCE_RESOURCES);
}

QString userDir()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString dir = joinPath(docs, QStringLiteral("Marquill"));
    // Runs on every call, so the folder is made again if it was removed in the meantime.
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
    // "" + "a" gives "a", "/" + "a" gives "/a", and "/x" + "a" gives "/x/a".
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

int twipsToPixels(int twips, double dpi)
{
    // Rounds to the nearest pixel: at 96 dpi, 1440 twips give 96 pixels, 8 twips (0.53) give 1 and
    // 7 twips (0.47) give 0.
    return int(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(int pixels, double dpi)
{
    return int(std::lround(pixels * 1440.0 / dpi));
}

QString sLongName(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Taken before cleaning, since cleanPath drops a trailing "/"; "/" alone is already its own
    // clean form.
    const bool trailing = path.size() > 1 && path.endsWith(QLatin1Char('/'));
    const QFileInfo info(path);
    if (!info.exists())
        return path;
    QString result = QDir::cleanPath(info.absoluteFilePath());
    if (trailing && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString ParsePath(const QString &path, int part)
{
    QString p = path;
    // Trailing separators go first, so "/home/u/" gives "u" as part 2.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : (slash == 0 ? QStringLiteral("/") : p.left(slash));
    const QString name = slash < 0 ? p : p.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    switch (part) {
    case 0:
        return {};
    case 1:
        return folder;
    case 2:
        // A dot at position 0 does not start an extension, so ".profile" is all name; "a.b.c"
        // gives "a.b" and ".c".
        return dot > 0 ? name.left(dot) : name;
    case 3:
        return dot > 0 ? name.mid(dot) : QString();
    default:
        return {};
    }
}
