#pragma once
// Colour values and web colour text. A colour value keeps red in the lowest byte, green in the
// next and blue in the third, as the page generators and the palette exchange them; web colour
// text is "#RRGGBB".

#include <QColor>
#include <QString>

// "#RRGGBB" with upper-case digits. Only the three low bytes are read: a system colour index
// (highest bit set) has no web form of its own, so callers resolve it to a real colour first.
QString ColorToWebHex(quint32 colour);
// The colour value of "#RRGGBB" (either letter case; blanks around it are ignored). Any other
// text (empty, a colour name, a missing "#", the wrong number of digits) gives black, 0x000000,
// so a template or page with an odd value still shows a swatch and never an arbitrary colour.
quint32 WebHexToColor(const QString &webHex);
// True when the text is of the form "#RRGGBB".
bool isWebHex(const QString &text);

// Between colour values and Qt's colours.
QColor toQColor(quint32 colour);
quint32 colourValue(const QColor &colour);
