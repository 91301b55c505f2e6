/*
 * Converts between colour values, which keep red in the low byte, and both "#RRGGBB" text and
 * QColor. hexDigit parses a single digit, and isWebHex uses it to check the exact shape of the
 * text. WebHexToColor then assembles the three bytes, and ColorToWebHex writes them back out in
 * reverse byte order.
 */
#include "markup/colours.h"

namespace {
// Returns -1 for any character that is not a hex digit; isWebHex uses that value to reject the
// text.
int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}
} // namespace

QString ColorToWebHex(quint32 colour)
{
    const auto byte = [colour](int shift) {
        return QStringLiteral("%1").arg((colour >> shift) & 0xFF, 2, 16, QLatin1Char('0'));
    };
    // Red is written first even though it is the low byte, so 0x00336699 gives "#996633".
    return (QLatin1Char('#') + byte(0) + byte(8) + byte(16)).toUpper();
}

bool isWebHex(const QString &text)
{
    if (text.size() != 7 || text.at(0) != QLatin1Char('#'))
        return false;
    for (qsizetype i = 1; i < 7; ++i) {
        if (hexDigit(text.at(i)) < 0)
            return false;
    }
    return true;
}

quint32 WebHexToColor(const QString &webHex)
{
    const QString text = webHex.trimmed();
    if (!isWebHex(text))
        return 0;
    const auto byte = [&text](int at) {
        return quint32(hexDigit(text.at(at)) * 16 + hexDigit(text.at(at + 1)));
    };
    // "#996633" gives 0x99 | 0x66 << 8 | 0x33 << 16 = 0x336699.
    return byte(1) | byte(3) << 8 | byte(5) << 16;
}

QColor toQColor(quint32 colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

quint32 colourValue(const QColor &colour)
{
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}
