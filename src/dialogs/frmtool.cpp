/*
 * Builds a floating tool box whose buttons run editing commands of the main window. The
 * constructor makes the Header menu, then turns each row of the Buttons table into a toolbar
 * action that does one of three things: triggers a main-window action, pops up that action's
 * submenu, or pops up the Header menu. Each button's enabled state mirrors its command's. The box
 * then goes to its stored position, or else to the right edge.
 */
#include "dialogs/frmtool.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "markup/formatting.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "ui_frmtool.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

namespace {
struct ToolButton
{
    const char *toolTip;
    const char *picture;
    // The main window's menu item the button runs; a name starting with "+" is a submenu that
    // pops up beside the button, and no name at all is the tool box's own Header menu.
    const char *command;
};

const ToolButton Buttons[] = {
    {"News Paper Style", "tool-news-paper", "mnuTable"},
    {"Center", "tool-center", "mnuCenter2"},
    {"Left Align", "tool-left", "mnuLeft"},
    {"Right Align", "tool-right", "mnuRight2"},
    {"Hard Return <BR>", "tool-break", "mnuBreak"},
    {"Non Breaking Space", "tool-space", "mnuSpacer"},
    {"Header", "tool-header", nullptr},
    {"Font Style", "tool-font", "mnuFFont2"},
    {"Link", "tool-link", "mnuQLink"},
    {"Picture Link", "tool-picture-link", "mnuPLink"},
    {"Email Link", "tool-email-link", "mnuMLink"},
    {"Picture", "tool-picture", "mnuPicF"},
    {"Line <HR>", "tool-line", "mnusep"},
    {"List", "tool-list", "+mnuLists"},
};
} // namespace

frmTool::frmTool(fRTFEditor &window)
    : ToolPalette(window, {SettingKeys::ToolOpen, SettingKeys::ToolTop, SettingKeys::ToolLeft},
                  &window),
      ui(std::make_unique<Ui::frmTool>())
{
    ui->setupUi(this);

    // Header 1 to Header 6 around the selection, as the formatting commands wrap it.
    m_headers = new QMenu(QStringLiteral("Header"), this);
    m_headers->setObjectName(QStringLiteral("mnuHeaders"));
    for (const WrapPair &pair : headingPairs()) {
        QAction *a = m_headers->addAction(pair.caption);
        a->setObjectName(pair.name);
        connect(a, &QAction::triggered, this, [this, &pair] {
            WrapSelection(*m_window.rtfData(), pair.open, pair.close);
        });
    }

    int index = 0;
    for (const ToolButton &b : Buttons) {
        const QString tip = QLatin1String(b.toolTip);
        QAction *a = ui->Toolbar1->addAction(
            QIcon(QStringLiteral(":/tools/%1.svg").arg(QLatin1String(b.picture))), tip);
        // Buttons are numbered from 1 in table order, so News Paper Style becomes Toolbar1_1 and
        // Header becomes Toolbar1_7.
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(++index));
        a->setToolTip(tip);
        if (!b.command) {
            connect(a, &QAction::triggered, this, [this, a] { popUp(m_headers, a); });
            continue;
        }
        // For "+mnuLists" the plus is skipped, so the lookup uses "mnuLists" and the button opens
        // that action's menu instead of triggering it.
        const bool submenu = b.command[0] == '+';
        const QString name = QLatin1String(submenu ? b.command + 1 : b.command);
        QAction *command = m_window.action(name);
        // A command the main window lacks leaves the button disabled for good, with nothing
        // connected to it.
        if (!command) {
            a->setEnabled(false);
            continue;
        }
        // Available exactly when the command is, now and whenever that changes.
        const auto follow = [a, command] { a->setEnabled(command->isEnabled()); };
        // The button is the connection's context, so the link ends with the button. The call just
        // below sets the starting state, because changed only reports later changes.
        connect(command, &QAction::changed, a, follow);
        follow();
        if (submenu) {
            // The menu is read once here; a command without one hands popUp a nullptr, and popUp
            // then does nothing.
            QMenu *menu = command->menu();
            connect(a, &QAction::triggered, this, [this, menu, a] { popUp(menu, a); });
        } else {
            connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        }
    }
    setUpToolbar(ui->Toolbar1);
    if (!placeAtStoredPosition())
        placeAtRightEdge();
}

frmTool::~frmTool() = default;

QToolBar *frmTool::Toolbar1() const
{
    return ui->Toolbar1;
}

QAction *frmTool::button(const QString &toolTip) const
{
    for (QAction *a : ui->Toolbar1->actions()) {
        if (a->toolTip() == toolTip)
            return a;
    }
    return nullptr;
}

void frmTool::runCommand(QAction *command)
{
    if (!command->isEnabled())
        return;
    command->trigger();
    giveBackFocus();
}

void frmTool::popUp(QMenu *menu, QAction *button)
{
    if (!menu)
        return;
    // The menu opens under the button's bottom-left corner, or at the mouse pointer when the
    // toolbar has no widget for the action.
    QWidget *widget = ui->Toolbar1->widgetForAction(button);
    const QPoint at = widget ? widget->mapToGlobal(QPoint(0, widget->height())) : QCursor::pos();
    // exec returns the chosen action or nullptr, so giveBackFocus runs only after an item was
    // picked, not after Escape or a click elsewhere.
    if (menu->exec(at))
        giveBackFocus();
}

void frmTool::placeAtRightEdge()
{
    const QScreen *screen = m_window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Each dimension takes the larger of the frame size and the size hint.
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    // Example: an area 1920 wide and 1080 high starting at 0,0 and a box 60 by 400 give x = 1860
    // minus the 350-twip inset in pixels, and y = 540 - 200 = 340.
    move(area.left() + area.width() - twipsToPixels(350) - size.width(),
         area.top() + area.height() / 2 - size.height() / 2);
}

frmTool *OpenToolBox(fRTFEditor &window)
{
    return showPalette<frmTool>(window);
}

static RegisterCommands registration([](fRTFEditor &w) {
    w.registerToolWindow(SettingKeys::ToolOpen, [&w]() -> QWidget * { return OpenToolBox(w); });
    w.wire(QStringLiteral("mnuTools"), [&w] {
        // The Tools menu always uses the right-edge spot, whatever position was stored; nothing
        // happens if the returned window is not a frmTool.
        if (auto *toolBox = qobject_cast<frmTool *>(w.openToolWindow(SettingKeys::ToolOpen))) {
            toolBox->placeAtRightEdge();
            toolBox->activateWindow();
        }
    });
});
