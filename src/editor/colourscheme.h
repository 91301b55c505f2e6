#pragma once
// The colour scheme of the source surface: a level and four element colours, kept in the
// settings keys "STY" and "cc1" (tag) to "cc4" (script). Colours are stored the way the program
// has always stored them: a 32-bit number with red in the lowest byte, green in the next, blue in
// the third; with the highest bit set, a system colour index.

#include <QColor>
#include <QString>

#include <array>

#include "markup/markup.h"

class Settings;

// The system colour for button text: the normal text colour.
inline constexpr quint32 NormalTextColour = 0x80000012u;

// Converts a stored colour value to a colour of the current palette, and back.
QColor colourFromValue(quint32 value);
quint32 valueFromColour(const QColor &colour);

struct ColourScheme
{
    enum class Level { None, Basic, Advanced };

    Level level = Level::Basic;
    // Tag, link, picture, script (the order of "cc1" to "cc4").
    std::array<quint32, 4> elements{};

    bool operator==(const ColourScheme &) const = default;

    // The level's stored spelling: "None", "Basic " and "Advanced " (with their blanks).
    static QString levelName(Level level);
    static Level levelFromName(const QString &name); // anything unknown: Basic

    // Built-in element colours, chosen to read well on the palette's base colour.
    static std::array<quint32, 4> defaultElements();

    static ColourScheme load(const Settings &settings);
    void save(Settings &settings) const;

    // The colour an ink is shown in under this scheme (everything is normal at level None).
    QColor colour(Ink ink) const;
};
