#pragma once
// The working directory's scratch files.

#include "platform/folders.h"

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
