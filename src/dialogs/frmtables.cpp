/*
 * Table Wizard dialog. The rows and columns come from a qTables grid drawn on picDropDown, which
 * the event filter drives by a mouse sweep or by the arrow keys. Border, padding, spacing,
 * alignment, width and font size come from lists. Five colour targets take colours from the fixed
 * swatches or Pallet1, and each colour is stored as its label's text. fields() reads all of this
 * back as text, and cmdMake_Click passes it to tableMarkup, inserts the result at the caret of the
 * main window's page, and then copies any background picture into the working directory. m_sizing
 * is shared by the mouse and key handlers: a click or Space toggles it, and while it is on,
 * movement resizes the grid.
 */
#include "dialogs/frmtables.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "dialogs/colourswatches.h"
#include "dialogs/frmpicopen.h"
#include "dialogs/pallet.h"
#include "dialogs/workdircopy.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "markup/colours.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "ui_frmtables.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <limits>

namespace {
// The name of a scratch file that may be left in the program's folder; the wizard clears it away.
const QString StrayScratchFile = QStringLiteral("ttemp.htm");

// Inclusive range as text: numbers(10, 100, 5) gives 10, 15, ..., 100 (19 items); from greater
// than to gives an empty list.
QStringList numbers(int from, int to, int step = 1)
{
    QStringList list;
    for (int n = from; n <= to; n += step)
        list.append(QString::number(n));
    return list;
}
} // namespace

// Without a parent the dialog sits over the main window. m_grid starts empty because the ui
// widgets exist only after setupUi; it is reassigned just after.
frmTables::frmTables(fRTFEditor &main, QWidget *parent)
    : QDialog(parent ? parent : &main), ui(std::make_unique<Ui::frmTables>()), m_main(main),
      m_grid(nullptr, nullptr, nullptr)
{
    ui->setupUi(this);
    m_grid = qTables(ui->picDropDown, ui->lblRow, ui->lblCol);
    // The three arrays are in Target order, because activeTarget and applyColour index them by
    // Target.
    m_options = {ui->optBackColor, ui->optBorder, ui->optBD, ui->optBL, ui->optFont};
    m_swatches = {ui->picA1, ui->picA2, ui->picA3, ui->picA4, ui->picA5};
    m_colourTexts = {ui->lblBGC, ui->lblBC, ui->lblBD, ui->lblBL, ui->lblFont};

    // Page text may be pasted into any of these boxes: they hold it whole.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->setMaxLength(std::numeric_limits<int>::max());
    // The text box of each list is read out under the list's own label.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (auto *list = qobject_cast<QComboBox *>(label->buddy()))
            list->lineEdit()->setAccessibleName(label->text());
    }

    // Each fixed swatch reports its index: pressing it previews the colour, and clicking it
    // applies the colour to the active target.
    addFixedSwatches(
        ui->gridColors, [this](int i) { lblColors_MouseDown(i); },
        [this](int i) { lblColors_Click(i); });

    // Mouse tracking delivers moves with no button held, so a sweep begun by one click follows the
    // pointer until the next click.
    ui->picDropDown->setMouseTracking(true);
    ui->picDropDown->installEventFilter(this);

    connect(ui->cmdMake, &QPushButton::clicked, this, &frmTables::cmdMake_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmTables::cmdHelp_Click);
    connect(ui->cmdBGP, &QPushButton::clicked, this, &frmTables::cmdBGP_Click);
    connect(ui->txtPic, &QLineEdit::textChanged, this, &frmTables::refreshPicture);
    connect(ui->Pallet1, &Pallet::MouseMove, this, &frmTables::Pallet1_MouseMove);
    connect(ui->Pallet1, &Pallet::MouseDown, this, &frmTables::Pallet1_MouseDown);
    Form_Load();
}

frmTables::~frmTables() = default;

void frmTables::Form_Load()
{
    ui->SSTab1->setCurrentIndex(0);
    m_grid.GridInit();
    // Starts the grid with the mouse-sizing call at a point near the origin and with no buttons
    // held.
    m_grid.GridSize(10, 10, 0);

    const auto fill = [](QComboBox *list, const QStringList &items, const QString &text) {
        list->addItems(items);
        list->setCurrentText(text);
    };
    // fields() reads currentText, so whatever a list shows, picked or typed, goes into the table
    // as it stands.
    fill(ui->cmbBS, numbers(0, 8), QStringLiteral("0"));
    fill(ui->cmbCP, numbers(0, 8), QStringLiteral("0"));
    fill(ui->cmbCS, numbers(0, 8), QStringLiteral("0"));
    fill(ui->cmbAlign, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
         QStringLiteral("Left"));
    fill(ui->cmbScreen, numbers(10, 100, 5), QStringLiteral("100"));
    fill(ui->cmbFont, numbers(1, 7), QStringLiteral("4"));

    // The light border's swatch starts a shade lighter than its label, which is what the table
    // gets.
    const std::array<QColor, 5> initial{QColor(Qt::white), QColor(0xC0, 0xC0, 0xC0),
                                        QColor(0x80, 0x80, 0x80), QColor(0xE0, 0xE0, 0xE0),
                                        QColor(Qt::black)};
    for (int t = Background; t <= FontColour; ++t)
        paintBox(m_swatches.at(t), initial.at(t));
    // The current colour starts as white, keeping lblHex's text from the form.
    setCurrentColour(Qt::white, ui->lblHex->text());
    refreshPicture();
    ui->picDropDown->setFocus();
}

TableFields frmTables::fields() const
{
    TableFields f;
    f.picture = ui->txtPic->text();
    f.border = ui->cmbBS->currentText();
    f.cellPadding = ui->cmbCP->currentText();
    f.cellSpacing = ui->cmbCS->currentText();
    f.align = ui->cmbAlign->currentText();
    f.width = ui->cmbScreen->currentText();
    f.fontSize = ui->cmbFont->currentText();
    f.rows = ui->lblRow->text().toInt();
    f.columns = ui->lblCol->text().toInt();
    f.backColour = ui->lblBGC->text();
    f.borderColour = ui->lblBC->text();
    f.borderDark = ui->lblBD->text();
    f.borderLight = ui->lblBL->text();
    f.fontColour = ui->lblFont->text();
    f.fontFormatting = ui->Check1->isChecked();
    return f;
}

// ---- the grid

bool frmTables::eventFilter(QObject *watched, QEvent *event)
{
    // The filter handles only picDropDown; other watched objects go to the base class.
    if (watched != ui->picDropDown)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only the left button starts or ends a sweep, but every press is consumed, so other
        // buttons do nothing on the grid.
        if (mouse->button() == Qt::LeftButton)
            picDropDown_MouseDown(mouse->position().toPoint(), mouse->buttons());
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        picDropDown_MouseMove(mouse->position().toPoint(), mouse->buttons());
        return true;
    }
    case QEvent::KeyPress:
        // Handled keys return true so the dialog ignores them; false lets Enter reach the default
        // button.
        return picDropDown_KeyDown(static_cast<QKeyEvent *>(event)->key());
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Returns false so the widget still receives its own focus events.
        m_grid.redraw(); // the picture shows where the keys act
        return false;
    default:
        return false;
    }
}

void frmTables::picDropDown_MouseDown(const QPoint &pos, Qt::MouseButtons buttons)
{
    // The focus moves to the grid so that the arrow keys act on it after a click.
    ui->picDropDown->setFocus(Qt::MouseFocusReason);
    // The size is taken where the sweep begins and where it ends, even without a movement.
    m_grid.GridSize(pos.x(), pos.y(), int(buttons));
    // First click starts a sweep, second ends it; both set the size at the click point.
    m_sizing = !m_sizing;
}

void frmTables::picDropDown_MouseMove(const QPoint &pos, Qt::MouseButtons buttons)
{
    if (m_sizing)
        m_grid.GridSize(pos.x(), pos.y(), int(buttons));
}

bool frmTables::picDropDown_KeyDown(int key)
{
    // Arrows step from the current size: with 3 rows and 4 columns, Right calls setSize(3, 5).
    int rows = m_grid.rows();
    int columns = m_grid.columns();
    switch (key) {
    case Qt::Key_Right:
        ++columns;
        break;
    case Qt::Key_Left:
        --columns;
        break;
    case Qt::Key_Down:
        ++rows;
        break;
    case Qt::Key_Up:
        --rows;
        break;
    case Qt::Key_Space:
        // Space starts or ends a sweep like a click, without changing the size.
        m_sizing = !m_sizing;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter ends a sweep; without one it is the dialog's: "Make it".
        if (!m_sizing)
            return false;
        m_sizing = false;
        return true;
    default:
        return false;
    }
    // Any arrow also turns the sweep on, so later mouse moves keep resizing until a click, Space
    // or Enter ends it.
    m_sizing = true;
    m_grid.setSize(rows, columns);
    return true;
}

// ---- colours

frmTables::Target frmTables::activeTarget() const
{
    // The first checked option wins; if none is checked, Background is the target.
    for (int t = Background; t <= FontColour; ++t) {
        if (m_options.at(t)->isChecked())
            return Target(t);
    }
    return Background;
}

void frmTables::applyColour(const QColor &colour, const QString &text)
{
    const Target target = activeTarget();
    paintBox(m_swatches.at(target), colour);
    m_colourTexts.at(target)->setText(text);
}

void frmTables::setCurrentColour(const QColor &colour, const QString &text)
{
    m_currentColour = colour;
    paintBox(ui->lblCColor, colour);
    ui->lblHex->setText(text);
}

void frmTables::lblColors_MouseDown(int index)
{
    const QColor colour = fixedSwatchColour(index);
    m_currentText = ColorToWebHex(colourValue(colour));
    setCurrentColour(colour, m_currentText);
}

// The press before this click has already painted lblCColor; the click writes the text and colours
// the active target.
void frmTables::lblColors_Click(int index)
{
    const QColor colour = fixedSwatchColour(index);
    m_currentText = ColorToWebHex(colourValue(colour));
    ui->lblHex->setText(m_currentText);
    applyColour(colour, m_currentText);
}

void frmTables::Pallet1_MouseMove()
{
    // Hovering the palette only previews the colour; its text comes from CurColors and its colour
    // from WebHex.
    setCurrentColour(toQColor(ui->Pallet1->WebHex()), ui->Pallet1->CurColors());
}

void frmTables::Pallet1_MouseDown()
{
    // The pick is the palette's current colour, in the box as in the text: a swatch pressed
    // since the palette last showed it must not lend the box its own colour.
    setCurrentColour(toQColor(ui->Pallet1->WebHex()), ui->Pallet1->CurColors());
    applyColour(m_currentColour, ui->lblHex->text());
}

// ---- the picture

void frmTables::refreshPicture()
{
    // An empty name gives a null image. A relative name is resolved against the working directory.
    // A failed load leaves the image null, and only the Base colour shows.
    const QString text = ui->txtPic->text();
    m_image1 = QImage();
    if (!text.isEmpty())
        m_image1.load(QFileInfo(text).isAbsolute() ? text
                                                   : QDir(m_main.WorkDir).absoluteFilePath(text));
    showTiled(ui->picDis, m_image1, ui->picDis->palette().color(QPalette::Base));
}

void frmTables::cmdBGP_Click()
{
    const QString text = ui->txtPic->text();
    // An empty txtPic opens the chooser in the working directory; an absolute path whose folder
    // exists opens it in that folder.
    const QFileInfo current(QFileInfo(text).isAbsolute() ? text : QString());
    const QString folder =
        current.absoluteDir().exists() && !text.isEmpty() ? current.absolutePath() : m_main.WorkDir;
    // The chooser writes the chosen path into txtPic, whose textChanged signal reloads the
    // preview.
    FrmPicopen chooser(
        folder, [this](const QString &path) { ui->txtPic->setText(path); }, this);
    chooser.setStatus(QStringLiteral("2"));
    chooser.exec();
}

// ---- making the table

void frmTables::cmdMake_Click()
{
    const TableFields f = fields();
    // The wait cursor covers only the insertion and is restored before the picture copy.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    insertMarkup(*m_main.rtfData(), tableMarkup(f));
    QApplication::restoreOverrideCursor();
    // The table is in the page whatever becomes of the copy.
    if (!f.picture.isEmpty())
        copyBackgroundToWorkDir(m_main, this, f.picture);
    accept();
}

void frmTables::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::TableWizard);
}

void frmTables::done(int result)
{
    // Removed only if it is a regular file; it is removed on OK and on Cancel alike, since every
    // close ends here.
    const QString stray = joinPath(userDir(), StrayScratchFile);
    if (QFileInfo(stray).isFile())
        QFile::remove(stray);
    QDialog::done(result);
}

// ---- commands

namespace {
void runTableWizard(fRTFEditor &w)
{
    frmTables wizard(w);
    // After Make it, the focus returns to the page so typing goes on there.
    if (wizard.exec() == QDialog::Accepted)
        w.rtfData()->setFocus(Qt::OtherFocusReason);
}

// The menu item and the toolbar button open the same wizard.
RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuTables"), [&w] { runTableWizard(w); });
    w.wireToolbar(QStringLiteral("qTable"), [&w] { runTableWizard(w); });
});
} // namespace
