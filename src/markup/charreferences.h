#pragma once
// The characters offered by Special Charactors: the Latin-1 letters and symbols and the common
// typographic ones, each with the character reference that writes it into a page and a
// description for the author. Named references are the HTML 4 ones every browser knows; a
// character without such a name gets a decimal reference.

#include <QString>

#include <span>

#include "markup/markup.h"

struct SpecialChar
{
    char16_t code;
    const char *name; // the reference's name ("eacute"), or nullptr for a numeric reference
    const char *description;

    QString character() const { return QString(QChar(code)); }
    // "&eacute;", or "&#381;" where no name exists.
    QString reference() const;
    QString descriptionText() const { return QString::fromLatin1(description); }
    // Characters that show nothing by themselves (no-break space, soft hyphen).
    bool isInvisible() const { return code == 0x00A0 || code == 0x00AD; }
};

// Every entry, in the order the window shows them.
std::span<const SpecialChar> specialCharacters();
// The entry of a character, or nullptr.
const SpecialChar *findSpecialCharacter(QChar character);
// The reference as one piece in the tag ink.
Markup specialCharacterMarkup(const SpecialChar &entry);
