#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class Prompts;

// The web colour palette: a fixed field of hues (across) and lightness (down) from which the
// author picks a colour with the mouse or the keyboard. Dialogs follow MouseMove to show the
// colour under the pointer and take MouseDown as the pick.
class Pallet : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 SelColor READ SelColor WRITE setSelColor)
    Q_PROPERTY(QString CurColors READ CurColors WRITE setCurColors)
    Q_PROPERTY(quint32 WebHex READ WebHex WRITE setWebHex)

public:
    static constexpr int FieldWidth = 174;
    static constexpr int FieldHeight = 168;

    explicit Pallet(QWidget *parent = nullptr);

    // Colour values keep red in the low byte, green in the next, blue in the third.
    quint32 SelColor() const;
    void setSelColor(quint32 value);
    // The current colour as "#RRGGBB" with upper-case digits.
    QString CurColors() const;
    void setCurColors(const QString &hex);
    quint32 WebHex() const;
    void setWebHex(quint32 value);
    void ShowAboutBox();
    // Where the about box is shown; without one, a real message box.
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    // The colour at a point of the field (used by the mouse handling; tests use it too).
    QColor colourAt(const QPoint &p) const;

    // The keyboard marker: where the keys act, shown while the field has the focus.
    QPoint markerPos() const { return m_marker; }
    bool markerShown() const { return m_markerShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void track(const QPoint &p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void pick(const QPoint &p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void setCurrent(const QColor &c);
    void moveMarker(const QPoint &p);
    void showField();

    QLabel *Picture1 = nullptr; // the colour field
    QImage m_field;
    QCursor imgWhite; // pointer shape over dark parts of the field
    QCursor imgBlack; // pointer shape over light parts
    QColor m_current{Qt::white};
    quint32 m_selColor = 0;
    QPoint m_marker{FieldWidth / 2, FieldHeight / 2};
    bool m_markerShown = false;
    QPoint m_lastMove{-1, -1}; // where MouseMove was last raised
    Prompts *m_prompts = nullptr;
};
