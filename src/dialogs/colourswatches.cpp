/*
 * Helpers that fill a grid with the fixed swatch buttons and colour widgets through the Window
 * role of their palette. Each swatch icon is a square pixmap with a grey border, sized by the
 * style's small-icon metric. paintBox and showTiled change only the palette brush, so the box
 * shows the new colour or picture when it paints its background from that palette.
 */
#include "dialogs/colourswatches.h"

#include "markup/colours.h"

#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

namespace {
QIcon swatchIcon(const QColor &colour, int extent)
{
    QPixmap pixmap(extent, extent);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A rectangle of size extent-1 keeps the one-pixel border inside the pixmap's last row and
    // column.
    painter.drawRect(0, 0, extent - 1, extent - 1);
    return QIcon(pixmap);
}
} // namespace

QColor fixedSwatchColour(int index)
{
    return toQColor(WebHexToColor(QLatin1String(FixedSwatchColours.at(index))));
}

void addFixedSwatches(QGridLayout *grid, const std::function<void(int)> &pressed,
                      const std::function<void(int)> &clicked)
{
    QWidget *parent = grid->parentWidget();
    const int extent = parent->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, parent);
    for (int i = 0; i < int(FixedSwatchColours.size()); ++i) {
        auto *swatch = new QToolButton(parent);
        swatch->setObjectName(QStringLiteral("lblColors%1").arg(i));
        const QString hex = QLatin1String(FixedSwatchColours.at(i));
        swatch->setIcon(swatchIcon(fixedSwatchColour(i), extent));
        swatch->setIconSize(QSize(extent, extent));
        swatch->setAccessibleName(hex);
        swatch->setToolTip(hex);
        // Rows come from i % 4 and columns from i / 4. Index 5 lands at row 1, column 1, and the
        // 32 entries make four rows of eight columns.
        grid->addWidget(swatch, i % 4, i / 4);
        // The button is the connection's context, so the lambdas are dropped with it. i is
        // captured by value, so each button reports its own index.
        QObject::connect(swatch, &QToolButton::pressed, swatch, [pressed, i] { pressed(i); });
        QObject::connect(swatch, &QToolButton::clicked, swatch, [clicked, i] { clicked(i); });
    }
}

void paintBox(QWidget *box, const QColor &colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
}

void showTiled(QWidget *box, const QImage &picture, const QColor &back)
{
    QPalette palette = box->palette();
    if (picture.isNull()) {
        palette.setBrush(QPalette::Window, back);
    } else {
        // One tile of the picture over the colour; the brush repeats it across the box.
        QPixmap tile(picture.size());
        // Filling with the back colour first lets transparent parts of the picture show that
        // colour.
        tile.fill(back);
        QPainter painter(&tile);
        painter.drawImage(0, 0, picture);
        // The painter is ended before the pixmap goes into the brush.
        painter.end();
        palette.setBrush(QPalette::Window, QBrush(tile));
    }
    box->setPalette(palette);
}
