#include "dialogs/pallet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/prompts.h"

namespace {

// The fully saturated colour of a hue in degrees [0, 360): red, yellow, green, cyan, blue,
// magenta, each a sixth of the circle apart.
QColor fullColour(double hue)
{
    const double sector = hue / 60.0;
    const int i = int(sector) % 6;
    const double f = sector - std::floor(sector);
    const int up = int(std::lround(255.0 * f));
    const int down = 255 - up;
    switch (i) {
    case 0:
        return {255, up, 0};
    case 1:
        return {down, 255, 0};
    case 2:
        return {0, 255, up};
    case 3:
        return {0, down, 255};
    case 4:
        return {up, 0, 255};
    default:
        return {255, 0, down};
    }
}

// Column x, row y of the field. The hue runs across the width and stops one column short of red
// again; down each column the colour runs from white through the full hue at mid-height to a
// step above black.
QColor fieldColour(int x, int y)
{
    constexpr int mid = Pallet::FieldHeight / 2;
    const QColor full = fullColour(360.0 * x / Pallet::FieldWidth);
    auto mix = [](int from, int to, double t) { return int(std::lround(from + (to - from) * t)); };
    if (y <= mid) {
        const double t = double(y) / mid;
        return {mix(255, full.red(), t), mix(255, full.green(), t), mix(255, full.blue(), t)};
    }
    const double t = double(y - mid) / (Pallet::FieldHeight - mid);
    return {mix(full.red(), 0, t), mix(full.green(), 0, t), mix(full.blue(), 0, t)};
}

// Light parts get the black pointer and marker, dark parts the white ones.
bool isLight(const QColor &c)
{
    return 299 * c.red() + 587 * c.green() + 114 * c.blue() >= 128 * 1000;
}

quint32 toColourValue(const QColor &c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

QColor fromColourValue(quint32 v)
{
    return {int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)};
}

// A 32 x 32 cross-hair with a gap at its centre, so the picked pixel stays visible.
QCursor crossHair(const QColor &ink)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(ink, 2));
    p.drawLine(16, 2, 16, 12);
    p.drawLine(16, 20, 16, 30);
    p.drawLine(2, 16, 12, 16);
    p.drawLine(20, 16, 30, 16);
    p.end();
    return QCursor(pm, 16, 16);
}

} // namespace

Pallet::Pallet(QWidget *parent)
    : QWidget(parent), m_field(FieldWidth, FieldHeight, QImage::Format_RGB32),
      imgWhite(crossHair(Qt::white)), imgBlack(crossHair(Qt::black))
{
    setObjectName(QStringLiteral("Pallet"));
    setFixedSize(FieldWidth, FieldHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Colour field"));
    setAccessibleDescription(tr("Arrow keys move the marker; Space or Enter picks its colour."));

    for (int y = 0; y < FieldHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_field.scanLine(y));
        for (int x = 0; x < FieldWidth; ++x)
            line[x] = fieldColour(x, y).rgb();
    }

    // The picture only shows the field: the control itself takes the mouse and the keys.
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, FieldWidth, FieldHeight);
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    showField();
    setCursor(imgBlack);
}

QSize Pallet::sizeHint() const
{
    return {FieldWidth, FieldHeight};
}

QSize Pallet::minimumSizeHint() const
{
    return sizeHint();
}

quint32 Pallet::SelColor() const
{
    return m_selColor;
}

void Pallet::setSelColor(quint32 value)
{
    m_selColor = value;
}

QString Pallet::CurColors() const
{
    return QStringLiteral("#%1%2%3")
        .arg(m_current.red(), 2, 16, QLatin1Char('0'))
        .arg(m_current.green(), 2, 16, QLatin1Char('0'))
        .arg(m_current.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void Pallet::setCurColors(const QString &hex)
{
    // Only "#RRGGBB" (or the six digits alone) is a colour; anything else leaves it as it was.
    const QString digits = hex.startsWith(QLatin1Char('#')) ? hex.mid(1) : hex;
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    if (digits.size() != 6 || !ok)
        return;
    setCurrent(QColor(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)));
}

quint32 Pallet::WebHex() const
{
    return toColourValue(m_current);
}

void Pallet::setWebHex(quint32 value)
{
    // A system colour index (high bit) is no point of the field; keep only the colour bytes.
    setCurrent(fromColourValue(value & 0xFFFFFF));
}

void Pallet::ShowAboutBox()
{
    const QString title = tr("About Pallet");
    const QString text = tr("Pallet\nThe web colour palette of Marquill.\n\n"
                            "Point at a colour to see it, click to pick it.");
    if (m_prompts) {
        m_prompts->message(this, title, text, QMessageBox::Ok, QMessageBox::Information);
    } else {
        QtPrompts prompts;
        prompts.message(this, title, text, QMessageBox::Ok, QMessageBox::Information,
                        QMessageBox::Ok);
    }
}

QColor Pallet::colourAt(const QPoint &p) const
{
    // Drags may leave the field; they keep the colour of its nearest edge.
    const int x = std::clamp(p.x(), 0, FieldWidth - 1);
    const int y = std::clamp(p.y(), 0, FieldHeight - 1);
    return QColor(m_field.pixel(x, y));
}

void Pallet::setCurrent(const QColor &c)
{
    m_current = c.toRgb();
}

void Pallet::track(const QPoint &p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    const QColor under = colourAt(p);
    setCurrent(under);
    setCursor(isLight(under) ? imgBlack : imgWhite);
    m_lastMove = p;
    Q_EMIT MouseMove(buttons, mods, p.x(), p.y());
}

void Pallet::pick(const QPoint &p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // Dialogs apply the colour that their last MouseMove showed; make sure that was raised here,
    // so a press without a movement first (a touch, a click after a key) picks what is under it.
    if (p != m_lastMove)
        track(p, Qt::NoButton, mods);
    m_selColor = toColourValue(m_current);
    Q_EMIT MouseDown(button, mods, p.x(), p.y());
}

void Pallet::paintEvent(QPaintEvent *)
{
    // Picture1 covers the whole control.
}

void Pallet::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // A mouse pick moves the keyboard marker along, so keys go on from there.
    moveMarker(p);
    pick(p, event->button(), event->modifiers());
}

void Pallet::mouseMoveEvent(QMouseEvent *event)
{
    track(event->position().toPoint(), event->buttons(), event->modifiers());
}

void Pallet::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Q_EMIT MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void Pallet::keyPressEvent(QKeyEvent *event)
{
    QPoint p = m_marker;
    const int step = event->modifiers() & Qt::ControlModifier ? 10 : 1;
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
    case Qt::Key_Home:
        p.rx() = 0;
        break;
    case Qt::Key_End:
        p.rx() = FieldWidth - 1;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveMarker(p);
        pick(p, Qt::LeftButton, event->modifiers());
        Q_EMIT MouseUp(Qt::LeftButton, event->modifiers(), p.x(), p.y());
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    moveMarker(p);
    track(m_marker, Qt::NoButton, event->modifiers());
}

void Pallet::focusInEvent(QFocusEvent *event)
{
    // The marker shows where the keys act; it appears with the focus and stays where it was.
    m_markerShown = true;
    showField();
    QWidget::focusInEvent(event);
}

void Pallet::focusOutEvent(QFocusEvent *event)
{
    m_markerShown = false;
    showField();
    QWidget::focusOutEvent(event);
}

void Pallet::moveMarker(const QPoint &p)
{
    m_marker = QPoint(std::clamp(p.x(), 0, FieldWidth - 1), std::clamp(p.y(), 0, FieldHeight - 1));
    showField();
}

void Pallet::showField()
{
    if (!m_markerShown) {
        Picture1->setPixmap(QPixmap::fromImage(m_field));
        return;
    }
    QImage shown = m_field.copy();
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(isLight(colourAt(m_marker)) ? Qt::black : Qt::white, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(m_marker) + QPointF(0.5, 0.5), 5, 5);
    painter.end();
    Picture1->setPixmap(QPixmap::fromImage(shown));
}
