/*
 * Builds the Form Tools palette. For each entry of formTools() it adds a toolbar action with the
 * picture at the same index in Pictures, so the two lists must keep the same order. Clicking an
 * action writes that entry's markup at the caret of the main window's page. ToolPalette receives
 * the three setting keys for the open flag and position, and the window is placed only after the
 * toolbar is set up. At program start the registration makes the palette a tool window under
 * FormOpen and wires the mnuFormT menu item.
 */
#include "dialogs/frmform.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "markup/formtools.h"
#include "platform/settings.h"
#include "ui_frmform.h"

#include <QAction>
#include <QToolBar>

namespace {
// The pictures of the seven tools, in the palette's order.
const char *const Pictures[] = {"form-begin-end", "form-text-box",  "form-text-area",
                                "form-radio",     "form-check-box", "form-drop-down",
                                "form-submit-reset"};
} // namespace

frmForm::frmForm(fRTFEditor &window)
    : ToolPalette(window, {SettingKeys::FormOpen, SettingKeys::FormTop, SettingKeys::FormLeft},
                  &window),
      ui(std::make_unique<Ui::frmForm>())
{
    ui->setupUi(this);
    const QList<FormTool> &tools = formTools();
    for (int i = 0; i < tools.size(); ++i) {
        QAction *a = ui->Toolbar1->addAction(
            QIcon(QStringLiteral(":/tools/%1.svg").arg(QLatin1String(Pictures[i]))),
            tools[i].toolTip);
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(i + 1));
        // i is captured by value, so each action keeps its own position and passes it on 1-based.
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
    }
    setUpToolbar(ui->Toolbar1);
    placeAtStoredPosition();
}

frmForm::~frmForm() = default;

QToolBar *frmForm::Toolbar1() const
{
    return ui->Toolbar1;
}

void frmForm::Toolbar1_ButtonClick(int index)
{
    const QList<FormTool> &tools = formTools();
    // Indices outside 1 to the number of tools are ignored.
    if (index < 1 || index > tools.size())
        return;
    // The index is 1-based, so button 1 writes tools[0].
    insertMarkup(*m_window.rtfData(), tools[index - 1].markup);
    giveBackFocus();
}

frmForm *OpenFormTools(fRTFEditor &window)
{
    return showPalette<frmForm>(window);
}

static RegisterCommands registration([](fRTFEditor &w) {
    // The factory returns the palette as a plain QWidget so the main window can open it under the
    // FormOpen key.
    w.registerToolWindow(SettingKeys::FormOpen, [&w]() -> QWidget * { return OpenFormTools(w); });
    w.wire(QStringLiteral("mnuFormT"), [&w] {
        // From the menu the palette takes the keyboard, so it can be used without a mouse.
        if (QWidget *palette = w.openToolWindow(SettingKeys::FormOpen))
            palette->activateWindow();
    });
});
