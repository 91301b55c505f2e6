/*
 * Builds the table wizard's markup into one Markup. Every tag piece goes through tag(), and only
 * each cell's placeholder goes through text(), so the placeholder alone gets the normal ink. The
 * opening tag is put together one attribute at a time, and then the rows and cells follow, with
 * each line closed by CR LF.
 */
#include "markup/tables.h"

#include "markup/pagewizard.h"

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Gives ` NAME="value"` with a leading space, so ("BORDER", "0") gives ` BORDER="0"`; the value
// goes in unescaped.
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}
} // namespace

Markup tableMarkup(const TableFields &f)
{
    Markup m;
    m.tag(QStringLiteral("<TABLE"));
    if (!f.picture.isEmpty())
        m.tag(attribute("BACKGROUND", pictureFileName(f.picture)));
    m.tag(attribute("BORDER", f.border));
    m.tag(attribute("CELLPADDING", f.cellPadding));
    m.tag(attribute("CELLSPACING", f.cellSpacing));
    m.tag(attribute("WIDTH", f.width + QLatin1Char('%')));
    m.tag(attribute("BGCOLOR", f.backColour));
    m.tag(attribute("BORDERCOLOR", f.borderColour));
    m.tag(attribute("BORDERCOLORDARK", f.borderDark));
    // The one space before the closing ">" belongs to the table tag's format.
    m.tag(attribute("BORDERCOLORLIGHT", f.borderLight) + QLatin1Char(' '));
    m.tag(QLatin1Char('>') + CrLf);

    // Rows of 0 or less still give one row, but columns are not clamped, so 0 columns give rows
    // holding only their "<TR>" and "</TR>" lines.
    const int rows = qMax(1, f.rows);
    for (int row = 0; row < rows; ++row) {
        m.tag(QStringLiteral("<TR>") + CrLf);
        for (int column = 0; column < f.columns; ++column) {
            // With the starting values, a cell is the line `<TD ALIGN="Left">Text or Image</TD>`
            // followed by CR LF.
            m.tag(QStringLiteral("<TD ALIGN=\"") + f.align + QStringLiteral("\">"));
            if (f.fontFormatting)
                m.tag(QStringLiteral("<Font COLOR=\"") + f.fontColour +
                      QStringLiteral("\" SIZE=\"") + f.fontSize + QStringLiteral("\">"));
            m.text(QStringLiteral("Text or Image"));
            m.tag((f.fontFormatting ? QStringLiteral("</FONT>") : QString()) +
                  QStringLiteral("</TD>") + CrLf);
        }
        m.tag(QStringLiteral("</TR>") + CrLf);
    }
    m.tag(QStringLiteral("</TABLE>") + CrLf);
    return m;
}
