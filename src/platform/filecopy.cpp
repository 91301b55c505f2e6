/*
 * Copies a file into a folder in stages. It first rules out a source that is not a file. It then
 * sorts an existing target into three cases: the source itself, an identical copy, or a different
 * file. Only after that does it stream the bytes through QSaveFile, so the target changes only on
 * commit.
 */
#include "platform/filecopy.h"

#include "platform/folders.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>

namespace {
// Files are compared and copied 1 MiB (1048576 bytes) at a time.
constexpr qint64 Chunk = 1 << 20;

bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    // Sizes are compared before opening, so files of different lengths are never read.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(Chunk) != fb.read(Chunk))
            return false;
    }
    return true;
}

FileCopy failed(const QString &target, const QString &error)
{
    return {FileCopy::Outcome::Failed, target, error};
}
} // namespace

FileCopy copyIntoFolder(const QString &source, const QString &folder, bool replace)
{
    const QFileInfo from(source);
    const QString target = joinPath(folder, from.fileName());
    if (!from.isFile())
        return failed(target, QObject::tr("%1 is not a file").arg(source));
    const QFileInfo to(target);
    if (to.exists()) {
        // Canonical paths resolve links and "..", so a link to the source counts as the same file.
        // This test comes first so that a file is never compared byte by byte with itself.
        if (to.canonicalFilePath() == from.canonicalFilePath())
            return {FileCopy::Outcome::SameFile, target, {}};
        if (!to.isFile())
            return failed(target, QObject::tr("%1 is not a file").arg(target));
        if (sameBytes(source, target))
            return {FileCopy::Outcome::AlreadyThere, target, {}};
        if (!replace)
            return {FileCopy::Outcome::Exists, target, {}};
    }

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(target, in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return failed(target, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(Chunk);
        if (in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return failed(target, in.errorString());
        }
        // A short write ends the loop; QSaveFile keeps the write error, so commit() then fails and
        // the old target stays as it was.
        if (out.write(chunk) != chunk.size())
            break;
    }
    if (!out.commit())
        return failed(target, out.errorString());
    return {FileCopy::Outcome::Copied, target, {}};
}
