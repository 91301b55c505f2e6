#pragma once
// Tools: a floating palette of 14 buttons, each running an editing command of the main window
// (the same command its menu item runs). A button is available exactly when its command is.
// Its open flag and position survive a restart (settings ToolOpen, ToolTop, ToolLeft).

#include <memory>

#include "dialogs/toolpalette.h"

class QMenu;
class QToolBar;

namespace Ui {
class frmTool;
}

class frmTool : public ToolPalette
{
    Q_OBJECT
public:
    explicit frmTool(fRTFEditor &window);
    ~frmTool() override;

    QToolBar *Toolbar1() const;
    // The button with this tool tip ("News Paper Style" ...), or nullptr.
    QAction *button(const QString &toolTip) const;
    // The right edge of the screen, 350 twips in, centred from top to bottom.
    void placeAtRightEdge();

private:
    void runCommand(QAction *command);
    void popUp(QMenu *menu, QAction *button);

    std::unique_ptr<Ui::frmTool> ui;
    QMenu *m_headers = nullptr;
};

// Opens the tool box (or brings back the one open) over the main window.
frmTool *OpenToolBox(fRTFEditor &window);
