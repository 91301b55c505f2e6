#pragma once
// The page properties window's colour chart: the hues from red at the top through magenta, blue,
// cyan, green and yellow back to red, each row running from white at the left through the full
// colour to black at the right, and a grey scale at the bottom. The author points at a colour
// with the mouse or moves a marker with the arrow keys, and picks it with a click, Space or Enter.

#include <QColor>
#include <QImage>
#include <QWidget>

class ColourChart : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ChartWidth = 32;
    static constexpr int ChartHeight = 240;
    static constexpr int GreyRows = 16; // the grey scale at the bottom

    explicit ColourChart(QWidget *parent = nullptr);

    // The colour at a pixel of the chart (a point outside takes the nearest edge).
    QColor colourAt(const QPoint &p) const;
    QPoint markerPos() const { return m_marker; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The pointer (or the marker) is over a colour.
    void pointed(const QColor &colour);
    // The author picked the colour: a mouse press, Space or Enter.
    void picked(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPoint clamped(const QPoint &p) const;

    QImage m_chart;
    QPoint m_marker{0, 0};
};
