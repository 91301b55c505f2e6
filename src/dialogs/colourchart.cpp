/*
 * Builds the chart image once in the constructor and answers every colour question from that
 * image. Paint, mouse and key handlers all read colours through colourAt, which clamps a point to
 * the image, so a point outside reports the nearest edge pixel. The marker position m_marker is
 * the shared state: a mouse press or the keys move it, and paintEvent draws it only while the
 * widget has focus. A mouse move emits pointed without moving the marker. A press, Space or Enter
 * emits pointed and then picked.
 */
#include "dialogs/colourchart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
// White, then the full colour at mid-row, then black.
QColor shade(const QColor &full, double t)
{
    // Rounds to the nearest integer by adding 0.5 before truncating. For example, mix(255, 0, 0.5)
    // gives 255 - 127.5 + 0.5 = 128.
    const auto mix = [](int from, int to, double f) { return int(from + (to - from) * f + 0.5); };
    // t runs from 0 to 1. The first half fades from white at t = 0 to the full colour at t = 0.5.
    if (t <= 0.5) {
        const double f = t * 2;
        return QColor(mix(255, full.red(), f), mix(255, full.green(), f), mix(255, full.blue(), f));
    }
    // f restarts at 0 when t is 0.5 and reaches 1 at t = 1, taking the full colour down to black.
    const double f = (t - 0.5) * 2;
    return QColor(mix(full.red(), 0, f), mix(full.green(), 0, f), mix(full.blue(), 0, f));
}
} // namespace

ColourChart::ColourChart(QWidget *parent)
    : QWidget(parent), m_chart(ChartWidth, ChartHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(ChartWidth, ChartHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setAccessibleName(tr("Color chart"));
    setAccessibleDescription(tr("Arrow keys move the marker; Space or Enter picks its colour."));

    // With 240 rows and 16 grey rows, 224 rows carry hues. Row 0 gets hue 0, and row 56 gets 360 -
    // 56*360/224 = 270. The grey rows use mid-grey, so they run from white through grey to black.
    constexpr int hueRows = ChartHeight - GreyRows;
    for (int y = 0; y < ChartHeight; ++y) {
        // Red at the top, then downwards through the hues backwards: magenta, blue, cyan, green,
        // yellow, red again.
        const QColor full = y < hueRows ? QColor::fromHsv((360 - y * 360 / hueRows) % 360, 255, 255)
                                        : QColor(0x80, 0x80, 0x80);
        // Format_RGB32 stores one 32-bit value per pixel, so the scan line can be written as QRgb.
        // Column 0 gives t = 0 (white) and column 31 gives t = 1 (black).
        auto *line = reinterpret_cast<QRgb *>(m_chart.scanLine(y));
        for (int x = 0; x < ChartWidth; ++x)
            line[x] = shade(full, double(x) / (ChartWidth - 1)).rgb();
    }
}

QSize ColourChart::sizeHint() const
{
    return {ChartWidth, ChartHeight};
}

QSize ColourChart::minimumSizeHint() const
{
    return sizeHint();
}

QPoint ColourChart::clamped(const QPoint &p) const
{
    return {std::clamp(p.x(), 0, ChartWidth - 1), std::clamp(p.y(), 0, ChartHeight - 1)};
}

QColor ColourChart::colourAt(const QPoint &p) const
{
    return QColor(m_chart.pixel(clamped(p)));
}

void ColourChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_chart);
    if (hasFocus()) {
        // The marker: a small ring where the keys act, in a colour that shows on the chart.
        const QColor under = colourAt(m_marker);
        painter.setRenderHint(QPainter::Antialiasing);
        // A light pixel gets a black ring and a dark pixel gets a white ring, split at lightness
        // 128.
        painter.setPen(QPen(under.lightness() > 128 ? Qt::black : Qt::white, 1.5));
        // The 0.5 offset centres the radius-4 ring on the middle of the marker pixel rather than
        // on its corner.
        painter.drawEllipse(QPointF(m_marker) + QPointF(0.5, 0.5), 4, 4);
    }
}

void ColourChart::mousePressEvent(QMouseEvent *event)
{
    m_marker = clamped(event->position().toPoint());
    update();
    const QColor colour = colourAt(m_marker);
    Q_EMIT pointed(colour);
    Q_EMIT picked(colour);
}

void ColourChart::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking is on, so this fires without a button held, and it leaves the marker where it
    // is.
    Q_EMIT pointed(colourAt(event->position().toPoint()));
}

void ColourChart::keyPressEvent(QKeyEvent *event)
{
    // Ctrl makes each arrow step 10 pixels. Page Up and Page Down move 10 rows whatever the
    // modifiers.
    const int step = event->modifiers() & Qt::ControlModifier ? 10 : 1;
    QPoint p = m_marker;
    switch (event->key()) {
    case Qt::Key_Left:
        p.rx() -= step;
        break;
    case Qt::Key_Right:
        p.rx() += step;
        break;
    case Qt::Key_Up:
        p.ry() -= step;
        break;
    case Qt::Key_Down:
        p.ry() += step;
        break;
    case Qt::Key_PageUp:
        p.ry() -= 10;
        break;
    case Qt::Key_PageDown:
        p.ry() += 10;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT pointed(colourAt(m_marker));
        Q_EMIT picked(colourAt(m_marker));
        // Returns before the clamp and repaint below, because picking does not move the marker.
        return;
    default:
        // Other keys go to QWidget so Tab and the dialog's keys keep working.
        QWidget::keyPressEvent(event);
        return;
    }
    // Keeps the marker on the chart. At x = 0, Left gives -1, which is clamped back to 0.
    m_marker = clamped(p);
    update();
    Q_EMIT pointed(colourAt(m_marker));
}

void ColourChart::focusInEvent(QFocusEvent *event)
{
    // Repaints so the marker appears with focus and disappears without it.
    update();
    QWidget::focusInEvent(event);
}

void ColourChart::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}
