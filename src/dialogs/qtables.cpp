/*
 * Draws the table wizard's row-and-column chooser as a pixmap on a label and keeps the chosen size
 * in two other labels. A pointer position goes through cellsAt to a cell count; setSize clamps it,
 * writes both labels and an accessible description, and redraw repaints the whole picture from
 * m_rows and m_columns. GridInit should run first, since it fixes the label's size, which the grid
 * and caption exactly fill.
 */
#include "dialogs/qtables.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {
// Cells are drawn 3 pixels smaller than the step, which leaves a 3-pixel gap between neighbours.
constexpr int CellSide = qTables::CellStep - 3;
// Both margins plus ten steps, less the trailing gap: 2*3 + 10*18 - 3 = 183 pixels, used for both
// width and grid height.
constexpr int GridWidth = 2 * qTables::Margin + qTables::MaxColumns * qTables::CellStep - 3;
constexpr int CaptionHeight = 22;

QString sizeText(int rows, int columns)
{
    return (rows == 1 ? QObject::tr("1 row") : QObject::tr("%1 rows").arg(rows)) +
           QStringLiteral(" x ") +
           (columns == 1 ? QObject::tr("1 column") : QObject::tr("%1 columns").arg(columns));
}
} // namespace

qTables::qTables(QLabel *picture, QLabel *rowLabel, QLabel *columnLabel)
    : m_picture(picture), m_rowLabel(rowLabel), m_columnLabel(columnLabel)
{
}

QSize qTables::cellsAt(int x, int y)
{
    // Example: x = 40 gives (40 - 3) / 18 + 1 = 3, the third column; x = 0 gives 1; x = 500 clamps
    // to 10.
    const auto cell = [](int at, int most) {
        // Division rounds towards zero, so the pixels left of the first cell count as its own.
        return std::clamp((at - Margin) / CellStep + 1, 1, most);
    };
    return {cell(x, MaxColumns), cell(y, MaxRows)};
}

void qTables::GridInit()
{
    m_picture->setFixedSize(GridWidth, GridWidth + CaptionHeight);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSize(1, 1);
}

void qTables::GridSize(int x, int y, int)
{
    const QSize cells = cellsAt(x, y);
    // cellsAt puts columns in the width and rows in the height, so the two are swapped into
    // setSize's order; the buttons argument is ignored.
    setSize(cells.height(), cells.width());
}

void qTables::setSize(int rows, int columns)
{
    // Clamping keeps keyboard steps past either edge within 1 to 10, so the labels never read 0 or
    // 11.
    m_rows = std::clamp(rows, 1, MaxRows);
    m_columns = std::clamp(columns, 1, MaxColumns);
    m_rowLabel->setText(QString::number(m_rows));
    m_columnLabel->setText(QString::number(m_columns));
    m_picture->setAccessibleDescription(sizeText(m_rows, m_columns));
    redraw();
}

void qTables::redraw()
{
    // The pixmap is made at the label's device pixel ratio so the grid stays sharp, while drawing
    // still uses logical pixels.
    const qreal ratio = m_picture->devicePixelRatioF();
    const QPalette &palette = m_picture->palette();
    QPixmap pixmap(QSize(GridWidth, GridWidth + CaptionHeight) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(palette.color(QPalette::Base));
    QPainter painter(&pixmap);
    for (int row = 0; row < MaxRows; ++row) {
        for (int column = 0; column < MaxColumns; ++column) {
            const QRect cell(Margin + column * CellStep, Margin + row * CellStep, CellSide,
                             CellSide);
            const bool chosen = row < m_rows && column < m_columns;
            painter.fillRect(cell, chosen ? palette.color(QPalette::Highlight)
                                          : palette.color(QPalette::Base));
            painter.setPen(chosen ? palette.color(QPalette::Highlight).darker(130)
                                  : palette.color(QPalette::Mid));
            // Shrinking by one keeps the outline inside the 15-pixel cell, since a one-pixel pen's
            // rectangle reaches one pixel further right and down.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
    const QRect caption(0, GridWidth, GridWidth, CaptionHeight);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(caption, Qt::AlignCenter, sizeText(m_rows, m_columns));
    // The dotted frame appears only while the label has the focus, which is why redraw is needed
    // on focus changes.
    if (m_picture->hasFocus()) {
        QPen focus(palette.color(QPalette::Highlight));
        focus.setStyle(Qt::DotLine);
        painter.setPen(focus);
        painter.drawRect(QRect(0, 0, GridWidth - 1, GridWidth + CaptionHeight - 1));
    }
    painter.end();
    m_picture->setPixmap(pixmap);
}
