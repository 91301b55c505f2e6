#pragma once
// The working directory's scratch files and the path helpers the main window uses.

#include <QString>

// "Temp.thm" and "Untitled.thm" in the working directory.
QString tempPagePath(const QString &workDir);
QString untitledPagePath(const QString &workDir);

// The untitled page handed to an outside browser: browsers show ".thm" as plain text, so the page
// goes to a hidden ".html" beside the other scratch files, where its relative pictures and links
// still resolve.
QString previewPagePath(const QString &workDir);

// Deletes "Temp.thm", then "Untitled.thm", then the preview copy; the first failure ends it
// quietly.
void KillTemp(const QString &workDir);
// Writes the placeholder page into "Temp.thm" when that file does not exist yet.
void WriteTempPlaceholder(const QString &workDir);
// (Re)writes the error page into "Temp.thm"; failures are quiet.
void WriteErrorPage(const QString &workDir);
// The two pages' exact text.
QByteArray tempPlaceholderText();
QByteArray errorPageText();

// A path as the file system names it: absolute and cleaned, with a trailing separator kept; an
// empty path gives "", and a path that does not exist comes back unchanged.
QString sLongName(const QString &path);

// One part of a path: 0 the drive (always "" here: there are no drive letters), 1 the folder,
// 2 the name without its extension (of a folder path: the last folder's name), 3 the extension
// with its dot. Parts 0 and 1 joined give the folder.
QString ParsePath(const QString &path, int part);
