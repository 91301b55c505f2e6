#pragma once
// What the floating palettes (form tools, tool box) share: a small tool window owned by the main
// window, whose open flag and position survive a restart. Loading writes the open flag "Yes";
// closing writes "No" and the position, in twips. A button that wrote into the page hands the
// keyboard back to the page source, so the author types on where the markup went.

#include <QWidget>

#include "app/frtfeditor.h"

class QToolBar;
struct SettingKey;

class ToolPalette : public QWidget
{
    Q_OBJECT
public:
    struct Keys
    {
        const SettingKey &open;
        const SettingKey &top;
        const SettingKey &left;
    };

    ToolPalette(fRTFEditor &window, const Keys &keys, QWidget *parent);

    // Places the palette at the stored position; false when none is stored.
    bool placeAtStoredPosition();
    // Moves the window (its frame) to a position in twips, kept on a screen.
    void placeAt(int leftTwips, int topTwips);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The toolbar as a palette shows it: buttons reachable with Tab, named by their tool tips.
    void setUpToolbar(QToolBar *toolbar);
    // After a button wrote into the page: the main window and its source get the keyboard.
    void giveBackFocus();

    fRTFEditor &m_window;

private:
    Keys m_keys;
};

// Shows the palette of type T on the window, loading it when none is open, and brings it forward.
template <typename T> T *showPalette(fRTFEditor &window)
{
    auto *palette = window.findChild<T *>(QLatin1String(T::staticMetaObject.className()),
                                          Qt::FindDirectChildrenOnly);
    if (!palette)
        palette = new T(window);
    palette->show();
    palette->raise();
    return palette;
}
