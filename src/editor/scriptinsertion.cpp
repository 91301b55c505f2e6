#include "editor/scriptinsertion.h"

#include "editor/insertion.h"
#include "editor/sourcesurface.h"

#include <QApplication>

namespace {
// Template files written elsewhere may end their lines otherwise; the page gets CR LF, which the
// surface turns into the page's own line ends.
QString withCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}
} // namespace

bool InsertBeforeClosingTag(SourceSurface &surface, const QString &closingTag,
                            const QString &section)
{
    // No whole-word matching: a tag that directly follows another ("</p></body>") would not
    // count as a word of its own, and the tag's own brackets already delimit it.
    if (surface.Find(closingTag) < 0)
        return false;
    ReplaceSelection(surface, QStringLiteral(" "));
    ReplaceSelection(surface, withCrLf(section) + QStringLiteral("\r\n"));
    Append(surface, closingTag.toUpper());
    return true;
}

void InsertScript(SourceSurface &surface, const ScriptTemplate &script)
{
    surface.beginUndoAction();
    InsertBeforeClosingTag(surface, QStringLiteral("</BODY>"), script.body);
    InsertBeforeClosingTag(surface, QStringLiteral("</HEAD>"), script.head);
    surface.endUndoAction();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RecolourPage(surface);
    QApplication::restoreOverrideCursor();
}
