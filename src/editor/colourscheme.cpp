/*
 * Converts between stored 32-bit colour numbers and QColor, and loads and saves the source
 * surface's scheme. load starts from the stored level name and palette-dependent defaults, then
 * replaces each element by any stored number that parses within range; save writes the level's
 * spelling and the four numbers back. colour resolves an ink through colourFromValue, so system
 * colour values follow the application palette at the moment of the call.
 */
#include "editor/colourscheme.h"

#include "platform/settings.h"

#include <QApplication>
#include <QPalette>

namespace {
// Entry k is the settings key for elements[k].
const SettingKey *const elementKeys[4] = {&SettingKeys::cc1, &SettingKeys::cc2, &SettingKeys::cc3,
                                          &SettingKeys::cc4};

// Any index not listed, including 18, falls through to ButtonText.
QPalette::ColorRole roleForSystemIndex(int index)
{
    // The system colour indexes that a stored value may name, mapped onto the palette.
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 6: // window frame
        return QPalette::Mid;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Dark;
    case 20: // button highlight
        return QPalette::Light;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    case 18: // button text
    default:
        return QPalette::ButtonText;
    }
}
} // namespace

QColor colourFromValue(quint32 value)
{
    // Only the low byte is used as the index; NormalTextColour has the high bit set, so it is
    // looked up here.
    if (value & 0x80000000u)
        return QApplication::palette().color(roleForSystemIndex(int(value & 0xff)));
    // Example: 0x00804020 gives red 0x20, green 0x40, blue 0x80; the top byte is ignored.
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

quint32 valueFromColour(const QColor &colour)
{
    // Alpha is dropped and the high bit is never set, so the result always reads back as a plain
    // colour.
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

QString ColourScheme::levelName(Level level)
{
    switch (level) {
    case Level::None:
        return QStringLiteral("None");
    case Level::Advanced:
        // levelFromName compares exactly, so a stored "Advanced" without the blank loads as Basic.
        return QStringLiteral("Advanced ");
    case Level::Basic:
    default:
        return QStringLiteral("Basic ");
    }
}

ColourScheme::Level ColourScheme::levelFromName(const QString &name)
{
    if (name == QLatin1String("None"))
        return Level::None;
    if (name == QLatin1String("Advanced "))
        return Level::Advanced;
    return Level::Basic;
}

std::array<quint32, 4> ColourScheme::defaultElements()
{
    // A base colour with lightness under 128 counts as dark; the choice is made at each load, so
    // it follows the palette then.
    const bool darkBase = QApplication::palette().color(QPalette::Base).lightness() < 128;
    if (darkBase) {
        // Light inks for a dark background.
        return {valueFromColour(QColor(0x7f, 0xb4, 0xff)), valueFromColour(QColor(0x7c, 0xdc, 0x7c)),
                valueFromColour(QColor(0xe0, 0x9c, 0xf0)), valueFromColour(QColor(0xf0, 0x90, 0x80))};
    }
    return {valueFromColour(QColor(0x00, 0x00, 0x80)), valueFromColour(QColor(0x00, 0x80, 0x00)),
            valueFromColour(QColor(0x80, 0x00, 0x80)), valueFromColour(QColor(0x80, 0x00, 0x00))};
}

ColourScheme ColourScheme::load(const Settings &settings)
{
    ColourScheme scheme;
    scheme.level = levelFromName(settings.get(SettingKeys::STY));
    scheme.elements = defaultElements();
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        const QString stored = settings.get(*elementKeys[k]).trimmed();
        // A negative number is kept as its 32-bit pattern: "-1" becomes 0xffffffff, whose high bit
        // makes it system index 255, shown as button text.
        const qlonglong v = stored.toLongLong(&ok);
        // Stored as a signed or unsigned 32-bit number; anything else keeps the default.
        if (ok && v >= -2147483648LL && v <= 0xffffffffLL)
            scheme.elements[size_t(k)] = quint32(v);
    }
    return scheme;
}

void ColourScheme::save(Settings &settings) const
{
    // Numbers are written unsigned, so an element loaded from a negative number is saved back in
    // its unsigned form.
    settings.save(SettingKeys::STY, levelName(level));
    for (int k = 0; k < 4; ++k)
        settings.save(*elementKeys[k], QString::number(elements[size_t(k)]));
}

QColor ColourScheme::colour(Ink ink) const
{
    // Other inks index elements by their value minus one, so ink value 1 uses cc1 and ink value 4
    // uses cc4.
    if (ink == Ink::Normal || level == Level::None)
        return colourFromValue(NormalTextColour);
    return colourFromValue(elements[size_t(ink) - 1]);
}
