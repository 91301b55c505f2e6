#pragma once
// The page's BODY start tag as the page properties and font formatting windows read and write it:
// its attributes, the colour each target takes from it, the tag written back, and the skeleton
// offered for a page that has none.

#include <QString>

#include <array>
#include <optional>

#include "markup/markup.h"

// The value of an attribute of a start tag such as `<BODY BGCOLOR="#FFFFFF" text=#000000>`.
// Names are whole attribute names ("LINK" never matches inside "VLINK") compared without regard
// to letter case; values may be in double quotes, single quotes or none, and come back as they
// stand. The first attribute of that name counts. Nothing when the tag has no such attribute or
// gives it no value.
std::optional<QString> GetAttrValue(const QString &startTag, const QString &name);

// Whether a character ends a tag's name ("<BODY" followed by it is a BODY tag, "<BODYX" is not).
bool endsTagName(QChar c);

// The colour targets of a page, in the order the page properties window shows them.
enum class BodyTarget { Background, Text, Link, VisitedLink, ActiveLink };
inline constexpr int BodyTargetCount = 5;
// The attribute each target is read from ("BGCOLOR", "TEXT", "LINK", "VLINK", "ALINK").
QString bodyAttributeName(BodyTarget target);
// What a target shows when the page does not say: "#FFFFFF", "#000000", "#0000FF", "#000099",
// "#00FF00".
QString bodyDefaultColour(BodyTarget target);
// A target's colour as the tag gives it, as "#RRGGBB" with upper-case digits. Besides "#RRGGBB"
// in either case, a colour a browser knows by name or as "#RGB" is read as that colour; a missing,
// empty or unreadable value gives the target's default, never another attribute's colour.
QString bodyColour(const QString &startTag, BodyTarget target);

// What the page properties window writes: the picture's file name (empty for none) and the five
// colour texts in target order.
struct BodyProperties
{
    QString picture;
    std::array<QString, BodyTargetCount> colours{
        QStringLiteral("#FFFFFF"), QStringLiteral("#000000"), QStringLiteral("#0000FF"),
        QStringLiteral("#000099"), QStringLiteral("#00FF00")};
};
// The whole start tag: "<BODY", BACKGROUND when there is a picture, then BGCOLOR, Text (mixed
// case), LINK, VLINK and ALINK, ">". No other attribute survives a rewrite.
QString bodyTag(const BodyProperties &properties);

// The page offered when the page properties window finds no BODY tag in an empty page: every
// line ended by CR LF, markup in the tag ink, the sample texts in the normal ink.
Markup bodySkeleton();
