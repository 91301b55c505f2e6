/*
 * Holds the fixed table of characters offered to the author, together with the lookups over it.
 * The table is a constexpr array in static storage, so the span returned by specialCharacters and
 * the pointer returned by findSpecialCharacter stay valid for the whole run. Entries are kept in
 * display order, not code order: first the Latin-1 block from U+00A0 to U+00FF, then the
 * typographic characters in a hand-picked order. findSpecialCharacter therefore scans linearly
 * rather than searching. SpecialChar::reference chooses between the named and the decimal form,
 * and specialCharacterMarkup wraps that reference as a single tag piece.
 */
#include "markup/charreferences.h"

#include <algorithm>

namespace {

// Each entry holds a UTF-16 code, a reference name or nullptr, and an ASCII description that
// descriptionText reads as Latin-1. Because code is char16_t, only Basic Multilingual Plane
// characters fit. Names are case-sensitive and are written exactly as stored, so "Scaron" and
// "scaron" are distinct entries. If a code appeared twice, lookups would find only its first
// entry.
constexpr SpecialChar Table[] = {
    // Latin-1, in code order.
    {0x00A0, "nbsp", "no-break space"},
    {0x00A1, "iexcl", "inverted exclamation mark"},
    {0x00A2, "cent", "cent sign"},
    {0x00A3, "pound", "pound sign"},
    {0x00A4, "curren", "currency sign"},
    {0x00A5, "yen", "yen sign"},
    {0x00A6, "brvbar", "broken bar"},
    {0x00A7, "sect", "section sign"},
    {0x00A8, "uml", "diaeresis"},
    {0x00A9, "copy", "copyright sign"},
    {0x00AA, "ordf", "feminine ordinal indicator"},
    {0x00AB, "laquo", "left-pointing double angle quotation mark"},
    {0x00AC, "not", "not sign"},
    {0x00AD, "shy", "soft hyphen"},
    {0x00AE, "reg", "registered sign"},
    {0x00AF, "macr", "macron"},
    {0x00B0, "deg", "degree sign"},
    {0x00B1, "plusmn", "plus-minus sign"},
    {0x00B2, "sup2", "superscript two"},
    {0x00B3, "sup3", "superscript three"},
    {0x00B4, "acute", "acute accent"},
    {0x00B5, "micro", "micro sign"},
    {0x00B6, "para", "pilcrow sign"},
    {0x00B7, "middot", "middle dot"},
    {0x00B8, "cedil", "cedilla"},
    {0x00B9, "sup1", "superscript one"},
    {0x00BA, "ordm", "masculine ordinal indicator"},
    {0x00BB, "raquo", "right-pointing double angle quotation mark"},
    {0x00BC, "frac14", "vulgar fraction one quarter"},
    {0x00BD, "frac12", "vulgar fraction one half"},
    {0x00BE, "frac34", "vulgar fraction three quarters"},
    {0x00BF, "iquest", "inverted question mark"},
    {0x00C0, "Agrave", "Latin capital letter A with grave"},
    {0x00C1, "Aacute", "Latin capital letter A with acute"},
    {0x00C2, "Acirc", "Latin capital letter A with circumflex"},
    {0x00C3, "Atilde", "Latin capital letter A with tilde"},
    {0x00C4, "Auml", "Latin capital letter A with diaeresis"},
    {0x00C5, "Aring", "Latin capital letter A with ring above"},
    {0x00C6, "AElig", "Latin capital letter AE"},
    {0x00C7, "Ccedil", "Latin capital letter C with cedilla"},
    {0x00C8, "Egrave", "Latin capital letter E with grave"},
    {0x00C9, "Eacute", "Latin capital letter E with acute"},
    {0x00CA, "Ecirc", "Latin capital letter E with circumflex"},
    {0x00CB, "Euml", "Latin capital letter E with diaeresis"},
    {0x00CC, "Igrave", "Latin capital letter I with grave"},
    {0x00CD, "Iacute", "Latin capital letter I with acute"},
    {0x00CE, "Icirc", "Latin capital letter I with circumflex"},
    {0x00CF, "Iuml", "Latin capital letter I with diaeresis"},
    {0x00D0, "ETH", "Latin capital letter Eth"},
    {0x00D1, "Ntilde", "Latin capital letter N with tilde"},
    {0x00D2, "Ograve", "Latin capital letter O with grave"},
    {0x00D3, "Oacute", "Latin capital letter O with acute"},
    {0x00D4, "Ocirc", "Latin capital letter O with circumflex"},
    {0x00D5, "Otilde", "Latin capital letter O with tilde"},
    {0x00D6, "Ouml", "Latin capital letter O with diaeresis"},
    {0x00D7, "times", "multiplication sign"},
    {0x00D8, "Oslash", "Latin capital letter O with stroke"},
    {0x00D9, "Ugrave", "Latin capital letter U with grave"},
    {0x00DA, "Uacute", "Latin capital letter U with acute"},
    {0x00DB, "Ucirc", "Latin capital letter U with circumflex"},
    {0x00DC, "Uuml", "Latin capital letter U with diaeresis"},
    {0x00DD, "Yacute", "Latin capital letter Y with acute"},
    {0x00DE, "THORN", "Latin capital letter Thorn"},
    {0x00DF, "szlig", "Latin small letter sharp s"},
    {0x00E0, "agrave", "Latin small letter a with grave"},
    {0x00E1, "aacute", "Latin small letter a with acute"},
    {0x00E2, "acirc", "Latin small letter a with circumflex"},
    {0x00E3, "atilde", "Latin small letter a with tilde"},
    {0x00E4, "auml", "Latin small letter a with diaeresis"},
    {0x00E5, "aring", "Latin small letter a with ring above"},
    {0x00E6, "aelig", "Latin small letter ae"},
    {0x00E7, "ccedil", "Latin small letter c with cedilla"},
    {0x00E8, "egrave", "Latin small letter e with grave"},
    {0x00E9, "eacute", "Latin small letter e with acute"},
    {0x00EA, "ecirc", "Latin small letter e with circumflex"},
    {0x00EB, "euml", "Latin small letter e with diaeresis"},
    {0x00EC, "igrave", "Latin small letter i with grave"},
    {0x00ED, "iacute", "Latin small letter i with acute"},
    {0x00EE, "icirc", "Latin small letter i with circumflex"},
    {0x00EF, "iuml", "Latin small letter i with diaeresis"},
    {0x00F0, "eth", "Latin small letter eth"},
    {0x00F1, "ntilde", "Latin small letter n with tilde"},
    {0x00F2, "ograve", "Latin small letter o with grave"},
    {0x00F3, "oacute", "Latin small letter o with acute"},
    {0x00F4, "ocirc", "Latin small letter o with circumflex"},
    {0x00F5, "otilde", "Latin small letter o with tilde"},
    {0x00F6, "ouml", "Latin small letter o with diaeresis"},
    {0x00F7, "divide", "division sign"},
    {0x00F8, "oslash", "Latin small letter o with stroke"},
    {0x00F9, "ugrave", "Latin small letter u with grave"},
    {0x00FA, "uacute", "Latin small letter u with acute"},
    {0x00FB, "ucirc", "Latin small letter u with circumflex"},
    {0x00FC, "uuml", "Latin small letter u with diaeresis"},
    {0x00FD, "yacute", "Latin small letter y with acute"},
    {0x00FE, "thorn", "Latin small letter thorn"},
    {0x00FF, "yuml", "Latin small letter y with diaeresis"},
    // Typographic marks: quotation marks, dashes and the like.
    {0x20AC, "euro", "euro sign"},
    {0x201E, "bdquo", "double low-9 quotation mark"},
    {0x201C, "ldquo", "left double quotation mark"},
    {0x201D, "rdquo", "right double quotation mark"},
    {0x201A, "sbquo", "single low-9 quotation mark"},
    {0x2018, "lsquo", "left single quotation mark"},
    {0x2019, "rsquo", "right single quotation mark"},
    {0x2039, "lsaquo", "single left-pointing angle quotation mark"},
    {0x203A, "rsaquo", "single right-pointing angle quotation mark"},
    {0x2013, "ndash", "en dash"},
    {0x2014, "mdash", "em dash"},
    {0x2026, "hellip", "horizontal ellipsis"},
    {0x2022, "bull", "bullet"},
    {0x2122, "trade", "trade mark sign"},
    {0x2030, "permil", "per mille sign"},
    {0x2020, "dagger", "dagger"},
    {0x2021, "Dagger", "double dagger"},
    {0x0192, "fnof", "Latin small letter f with hook"},
    {0x02C6, "circ", "modifier letter circumflex accent"},
    {0x02DC, "tilde", "small tilde"},
    {0x0160, "Scaron", "Latin capital letter S with caron"},
    {0x0161, "scaron", "Latin small letter s with caron"},
    {0x0152, "OElig", "Latin capital ligature OE"},
    {0x0153, "oelig", "Latin small ligature oe"},
    // No HTML 4 name: older browsers only know these by number.
    {0x017D, nullptr, "Latin capital letter Z with caron"},
    {0x017E, nullptr, "Latin small letter z with caron"},
    {0x0178, "Yuml", "Latin capital letter Y with diaeresis"},
    {0x2032, "prime", "prime"},
    {0x2033, "Prime", "double prime"},
    {0x2212, "minus", "minus sign"},
    {0x2190, "larr", "leftwards arrow"},
    {0x2192, "rarr", "rightwards arrow"},
};

} // namespace

// For example, {0x00E9, "eacute"} gives "&eacute;", and {0x017E, nullptr} gives "&#382;".
QString SpecialChar::reference() const
{
    if (name)
        return QLatin1Char('&') + QLatin1String(name) + QLatin1Char(';');
    // The code is cast to int so that arg formats it as a decimal number, giving 382 for 0x017E
    // rather than a hexadecimal or character form.
    return QStringLiteral("&#%1;").arg(int(code));
}

std::span<const SpecialChar> specialCharacters()
{
    // The array converts to a span covering every entry, so callers iterate in the table's display
    // order.
    return Table;
}

const SpecialChar *findSpecialCharacter(QChar character)
{
    // The scan compares the character's UTF-16 unit with each code in turn and stops at the first
    // match. For example, QChar(0x2014) finds the "mdash" entry, and 'A' finds nothing.
    const auto it = std::find_if(std::begin(Table), std::end(Table), [&](const SpecialChar &e) {
        return e.code == character.unicode();
    });
    // The result points into the static table; it is never owned by the caller and needs no
    // freeing.
    return it == std::end(Table) ? nullptr : &*it;
}

Markup specialCharacterMarkup(const SpecialChar &entry)
{
    // The whole reference, such as "&amp;"-style text like "&eacute;", goes in as one tag piece
    // rather than as separate characters.
    return Markup().tag(entry.reference());
}
