#pragma once
// What the page and table wizards share for choosing colours: the 32 fixed swatches, boxes painted
// in a colour, and a background picture tiled over a box.

#include <QColor>

#include <array>
#include <functional>

class QGridLayout;
class QImage;
class QWidget;

// The fixed swatches lblColors0 to lblColors31, column by column, top to bottom.
inline constexpr std::array<const char *, 32> FixedSwatchColours{
    "#FFFFFF", "#C0C0C0", "#808080", "#000000", "#FFC0C0", "#FF8080", "#FF0000", "#C00000",
    "#FFE0C0", "#FFC080", "#FF8000", "#C04000", "#FFFFC0", "#FFFF00", "#C0C000", "#808000",
    "#C0FFC0", "#00FF00", "#00C000", "#008000", "#C0FFFF", "#00FFFF", "#00C0C0", "#008080",
    "#C0C0FF", "#8080FF", "#0000FF", "#000080", "#FFC0FF", "#FF00FF", "#C000C0", "#800080"};
QColor fixedSwatchColour(int index);

// Puts the 32 swatch buttons into the grid, eight columns of four, each named lblColors<n> and
// for assistive technology by its #RRGGBB text. `pressed` runs when the mouse button goes down on
// one (or a key starts pressing it), `clicked` when the click is complete.
void addFixedSwatches(QGridLayout *grid, const std::function<void(int)> &pressed,
                      const std::function<void(int)> &clicked);

// Paints a box (a swatch, the current colour, a preview) in a colour.
void paintBox(QWidget *box, const QColor &colour);
// Shows the picture tiled over the box from its top-left corner, as a browser tiles a page's
// background, with the colour behind its transparent parts; a null picture shows the colour alone.
void showTiled(QWidget *box, const QImage &picture, const QColor &back);
