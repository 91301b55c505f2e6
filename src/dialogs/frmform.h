#pragma once
// Form Tools: a small floating palette whose seven buttons each write a ready-made piece of form
// markup at the caret of the page, so the author can click several in a row. Its open flag and
// position survive a restart (settings FormOpen, FormTop, FormLeft).

#include <memory>

#include "dialogs/toolpalette.h"

class QToolBar;

namespace Ui {
class frmForm;
}

class frmForm : public ToolPalette
{
    Q_OBJECT
public:
    explicit frmForm(fRTFEditor &window);
    ~frmForm() override;

    QToolBar *Toolbar1() const;
    // Writes the piece of button `index` (1 to 7) at the caret.
    void Toolbar1_ButtonClick(int index);

private:
    std::unique_ptr<Ui::frmForm> ui;
};

// Opens the palette (or brings back the one open) over the main window.
frmForm *OpenFormTools(fRTFEditor &window);
