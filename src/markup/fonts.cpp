/*
 * Produces the font window's markup and helpers. fontTags turns the chosen fields into an opening
 * and a closing tag string, previewPointSize maps HTML sizes 1 to 7 to point sizes for the
 * preview, and sortedFontNames prepares the family list by stripping foundry suffixes, sorting and
 * removing repeats.
 */
#include "markup/fonts.h"

#include <algorithm>
#include <array>

FontTags fontTags(const FontFields &f)
{
    FontTags tags;
    // Style tags open in the order B, I, U, and close below in the order U, I, B, so the elements
    // nest as "<B><I>text</I></B>".
    if (f.bold)
        tags.open += QStringLiteral("<B>");
    if (f.italic)
        tags.open += QStringLiteral("<I>");
    if (f.underline)
        tags.open += QStringLiteral("<U>");
    tags.open += QStringLiteral("<FONT");
    if (f.useFace)
        tags.open += QStringLiteral(" FACE=\"") + f.face + QLatin1Char('"');
    tags.open += QStringLiteral(" SIZE=\"") + f.size + QLatin1Char('"');
    tags.open += QStringLiteral(" FONT COLOR=\"") + f.colour + QStringLiteral("\">");
    tags.close = QStringLiteral("</FONT>");
    if (f.underline)
        tags.close += QStringLiteral("</U>");
    if (f.italic)
        tags.close += QStringLiteral("</I>");
    if (f.bold)
        tags.close += QStringLiteral("</B>");
    return tags;
}

std::optional<int> previewPointSize(const QString &htmlSize)
{
    // Index 0 corresponds to size "1", so "4" gives 14 points.
    static constexpr std::array<int, 7> Points{8, 10, 12, 14, 18, 24, 36};
    // Only a single digit from 1 to 7 is accepted; "10", "0", "" and " 4" all give nothing.
    if (htmlSize.size() != 1 || htmlSize.at(0) < QLatin1Char('1') ||
        htmlSize.at(0) > QLatin1Char('7'))
        return std::nullopt;
    return Points.at(htmlSize.at(0).unicode() - '1');
}

QStringList sortedFontNames(QStringList names)
{
    for (QString &name : names) {
        // The suffix is cut only when the name ends in "]" and " [" appears after its first
        // character, so "Courier [Adobe]" becomes "Courier".
        if (name.endsWith(QLatin1Char(']'))) {
            const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
            if (open > 0)
                name.truncate(open);
        }
    }
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Equal names stand together after sorting; a name in two letter cases stays twice.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
