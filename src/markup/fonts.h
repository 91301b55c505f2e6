#pragma once
// The font formatting window's pure side: the font element (inside optional bold, italic and
// underline elements) written around the selected text, the preview's point sizes, and the order
// of the font list.

#include <QString>
#include <QStringList>

#include <optional>

// What the author chooses, with the values a fresh window starts with. The texts go into the
// markup as they stand.
struct FontFields
{
    QString face = QStringLiteral("Times New Roman");
    bool useFace = false; // "Use Font Face in HTML Code"
    QString size = QStringLiteral("4");
    QString colour = QStringLiteral("#000000");
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontFields &) const = default;
};

// The tags written before and after the selected text.
struct FontTags
{
    QString open;  // <B><I><U> as chosen, then the font tag
    QString close; // </FONT>, then the style tags closed in reverse order
};
// The font tag is "<FONT", the face when asked for, the size and the colour (written as
// FONT COLOR, a second word FONT before COLOR), ">". No line breaks are added.
FontTags fontTags(const FontFields &fields);

// The preview's point size for an HTML font size "1" to "7"; nothing for any other text.
std::optional<int> previewPointSize(const QString &htmlSize);

// Font family names in alphabetical order without regard to letter case, each once. The foundry
// that the font system adds in brackets where two foundries make a family ("Courier [Adobe]") is
// no part of the name a page can use, and is left out.
QStringList sortedFontNames(QStringList names);
