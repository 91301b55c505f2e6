#include "dialogs/toolpalette.h"

#include "app/frtfeditor.h"
#include "editor/sourcesurface.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QToolBar>
#include <QToolButton>

ToolPalette::ToolPalette(fRTFEditor &window, const Keys &keys, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_window(window), m_keys(keys)
{
    // Closing unloads the palette; the menu item loads a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // The owner needs its own system window first, or a palette loaded before the main window
    // is shown would stand alone instead of staying above it.
    window.winId();
    window.installEventFilter(this);
    Settings().save(m_keys.open, QStringLiteral("Yes"));
}

void ToolPalette::showEvent(QShowEvent *event)
{
    // The desktop keeps the palette above its owner only while it knows the owner's current
    // system window; the main window gets a new one when the page view first appears.
    if (QWindow *own = windowHandle())
        own->setTransientParent(m_window.windowHandle());
    QWidget::showEvent(event);
}

bool ToolPalette::eventFilter(QObject *watched, QEvent *event)
{
    // A palette shown before its owner appeared, or before the owner's system window changed,
    // is shown again so that the desktop links the two.
    if (watched == &m_window && isVisible() &&
        (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && m_window.isVisible()) {
                hide();
                show();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

bool ToolPalette::placeAtStoredPosition()
{
    const Settings settings;
    bool topOk = false;
    bool leftOk = false;
    const int top = settings.get(m_keys.top).toInt(&topOk);
    const int left = settings.get(m_keys.left).toInt(&leftOk);
    if (!topOk || !leftOk)
        return false;
    placeAt(left, top);
    return true;
}

void ToolPalette::placeAt(int leftTwips, int topTwips)
{
    QPoint at(twipsToPixels(leftTwips), twipsToPixels(topTwips));
    // A position on a screen that is no longer attached brings the palette back into view.
    if (!QGuiApplication::screenAt(at)) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - width())));
            at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - height())));
        }
    }
    move(at);
}

void ToolPalette::closeEvent(QCloseEvent *event)
{
    Settings settings;
    settings.save(m_keys.open, QStringLiteral("No"));
    settings.save(m_keys.top, QString::number(pixelsToTwips(pos().y())));
    settings.save(m_keys.left, QString::number(pixelsToTwips(pos().x())));
    // The window waits for its deletion under no name, so the menu opens a new one.
    setObjectName(QString());
    event->accept();
}

void ToolPalette::setUpToolbar(QToolBar *toolbar)
{
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    for (QAction *a : toolbar->actions()) {
        if (QWidget *button = toolbar->widgetForAction(a)) {
            // Tab reaches every button; Space or Enter presses the one with the focus.
            button->setFocusPolicy(Qt::TabFocus);
            button->setAccessibleName(a->toolTip());
        }
    }
}

void ToolPalette::giveBackFocus()
{
    if (!m_window.isVisible())
        return;
    m_window.activateWindow();
    m_window.rtfData()->setFocus();
}
