/*
 * Provides the working directory's scratch files: the paths of the temporary, untitled and preview
 * pages, the fixed text of the placeholder and error pages, and their writing and deletion. The
 * two pages are built from CRLF-terminated lines that share one body tag. WriteTempPlaceholder
 * only fills a missing Temp.thm, while WriteErrorPage always overwrites it. KillTemp removes all
 * three scratch files at shutdown.
 */
#include "app/workdir.h"

#include "platform/folders.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString tempPagePath(const QString &workDir)
{
    return joinPath(workDir, QStringLiteral("Temp.thm"));
}

QString untitledPagePath(const QString &workDir)
{
    return joinPath(workDir, QStringLiteral("Untitled.thm"));
}

QString previewPagePath(const QString &workDir)
{
    return joinPath(workDir, QStringLiteral(".Untitled-preview.html"));
}

void KillTemp(const QString &workDir)
{
    // An empty working directory is skipped, so no file is ever deleted relative to an unset
    // folder.
    if (workDir.isEmpty())
        return;
    for (const QString &path :
         {tempPagePath(workDir), untitledPagePath(workDir), previewPagePath(workDir)}) {
        // Missing files are skipped rather than treated as failures; only a failed removal stops
        // the loop.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return;
    }
}

namespace {
// Every line gets its own CRLF, including the last one. For example, {"a", ""} becomes
// "a\r\n\r\n", so an empty entry gives a blank line.
QByteArray crlfLines(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// The body tag shared by both pages, so they have the same colours.
const char *const BodyLine = "<BODY BGCOLOR=\"#FFFFFF\" Text = \"#000000\" LINK = \"#0000FF\" "
                             "VLINK = \"#000099\" ALINK = \"#00FF00\" >";
} // namespace

QByteArray tempPlaceholderText()
{
    return crlfLines({
        "<HTML>",
        "",
        "<HEAD><TITLE>Temp File</TITLE></HEAD>",
        BodyLine,
        "<CENTER> <TABLE BORDER=\"4\" CELLPADDING=\"3\" CELLSPACING=\"4\" WIDTH=\"50%\" "
        "BGCOLOR=\"#FFFFFF\" BORDERCOLOR=\"#C0C0C0\" BORDERCOLORDARK=\"#808080\" "
        "BORDERCOLORLIGHT=\"#DFDFDF\">",
        "<TR>",
        "<TD ALIGN=\"Center\"><Font COLOR=\"#C0C0C0\" SIZE=\"4\">Page Preview Mode</FONT></TD>",
        "</TR>",
        "</TABLE>",
        "<br><br>The current project you are working on may have a problem.<br></CENTER>",
        "<br><br>",
        "<List>Possible Problems",
        "<li> The page lacks the proper HTML formatting to be properly viewed.<br>",
        "<li>The page has become corrupted, please re-open the page in Source view.",
        "</List>",
        "</BODY>",
        "</HTML>",
    });
}

QByteArray errorPageText()
{
    return crlfLines({
        "<HTML>",
        "",
        "<HEAD><TITLE>Error In File</TITLE></HEAD>",
        BodyLine,
        "<CENTER> <TABLE BORDER=\"4\" CELLPADDING=\"3\" CELLSPACING=\"4\" WIDTH=\"70%\" "
        "BGCOLOR=\"#2487A8\" BORDERCOLOR=\"#2487A8\" BORDERCOLORDARK=\"#2D617D\" "
        "BORDERCOLORLIGHT=\"#2CA2C9\">",
        "<TR>",
        "<TD ALIGN=\"Center\"><Font COLOR=\"#ffffff\" SIZE=\"4\"><B>Page Preview Mode "
        "Error</B></FONT></TD>",
        "</TR>",
        "</TABLE>",
        "<br><br><Font COLOR=\"#1380A4\" SIZE=\"4\">The current page you are working on may "
        "have a problem.</Font><br></CENTER>",
        "<br><br>",
        "<List><b>Possible causes of the problem...</b>",
        "<li> The page lacks the proper HTML formatting to be properly viewed.<br>",
        "<li> The page has become corrupted, please re-open the page in Source view.",
        "<li> You have too many Java Scripts in your Document.",
        "<li> You do not enough memory to view in Page View.",
        "</List>",
        "</BODY>",
        "</HTML>",
    });
}

void WriteTempPlaceholder(const QString &workDir)
{
    const QString path = tempPagePath(workDir);
    // An existing Temp.thm, whether it holds a page copy or the error page, is left as it is.
    if (workDir.isEmpty() || QFileInfo::exists(path))
        return;
    writeTextFile(path, tempPlaceholderText());
}

void WriteErrorPage(const QString &workDir)
{
    if (workDir.isEmpty())
        return;
    // Unlike the placeholder, this overwrites whatever Temp.thm holds, which is what page view
    // relies on to show the error.
    writeTextFile(tempPagePath(workDir), errorPageText());
}
