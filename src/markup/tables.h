#pragma once
// The table wizard's pure side: a whole table, its tag with the border, spacing, width and colour
// attributes, then the rows and cells, each cell holding a placeholder text.

#include <QString>

#include "markup/markup.h"

// What the author chooses, with the values a fresh wizard starts with. Every text goes into the
// markup as it stands: nothing is checked, trimmed or escaped.
struct TableFields
{
    QString picture; // path of the background picture; empty for none
    QString border = QStringLiteral("0");
    QString cellPadding = QStringLiteral("0");
    QString cellSpacing = QStringLiteral("0");
    QString align = QStringLiteral("Left");
    QString width = QStringLiteral("100"); // a percentage: "%" is written after it
    QString fontSize = QStringLiteral("4");
    int rows = 1;
    int columns = 1;
    QString backColour = QStringLiteral("#FFFFFF");
    QString borderColour = QStringLiteral("#C0C0C0");
    QString borderDark = QStringLiteral("#808080");
    QString borderLight = QStringLiteral("#DFDFDF");
    QString fontColour = QStringLiteral("#000000");
    bool fontFormatting = false; // every cell gets a font element with the colour and size

    bool operator==(const TableFields &) const = default;
};

// The table, every line ended by CR LF, starting exactly at the caret: markup in the tag ink, the
// placeholder "Text or Image" of each cell in the normal ink. At least one row is written (fewer
// than one counts as one); columns below one give rows without cells. With a picture the table
// names it by its file name alone, directly after "<TABLE" (the wizard copies it beside the page).
Markup tableMarkup(const TableFields &fields);
