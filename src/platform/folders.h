#pragma once
// Where things live on disk, and the window-position unit.

#include <QString>

// What ships with the program: help pages, templates, code libraries, icons. The installed
// share/marquill, or the source tree's resources/ when run from a build.
QString resourceDir();
// Where the program may write: the default working directory and the user's own templates.
// $XDG_DOCUMENTS_DIR/Marquill, created on first use.
QString userDir();
// Looks a relative name up in userDir() first, then resourceDir(); empty when neither has it.
QString findDataFile(const QString &relative);
// A path as the file system names it: absolute and cleaned, with a trailing separator kept; an
// empty path gives "", and a path that does not exist comes back unchanged.
QString sLongName(const QString &path);

// One part of a path: 0 the drive (always "" here: there are no drive letters), 1 the folder,
// 2 the name without its extension (of a folder path: the last folder's name), 3 the extension
// with its dot. Parts 0 and 1 joined give the folder.
QString ParsePath(const QString &path, int part);
// Joins a folder and a name with one separator, never doubling it ("/" + "a" is "/a").
QString joinPath(const QString &folder, const QString &name);

// Stored window positions are in twips: 1440 per logical inch, 15 per pixel at 96 dpi.
int twipsToPixels(int twips, double dpi = 96.0);
int pixelsToTwips(int pixels, double dpi = 96.0);
