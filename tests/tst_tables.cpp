// The table wizard: the table it writes, its grid of rows and columns, and the wizard as an author
// uses it from the main window.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/frmtables.h"
#include "editor/sourcesurface.h"
#include "markup/colours.h"
#include "markup/tables.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {
using testsupport::inks;
using testsupport::child;
using testsupport::onNextModal;

const QString CrLf = QStringLiteral("\r\n");
// The tag tableMarkup writes for default fields, with the attributes in this fixed order and the
// line ended by CR LF. Rows that change one field copy it and replace only that attribute, so
// every other attribute is still checked at its default.
const QString DefaultTag = QStringLiteral(
    "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"100%\" BGCOLOR=\"#FFFFFF\" "
    "BORDERCOLOR=\"#C0C0C0\" BORDERCOLORDARK=\"#808080\" BORDERCOLORLIGHT=\"#DFDFDF\" >\r\n");
// A cell as written for default fields: left aligned, with no font element, holding the
// placeholder that the ink check expects to be the only normal text.
const QString PlainCell = QStringLiteral("<TD ALIGN=\"Left\">Text or Image</TD>\r\n");

// `rows` rows of `cells`, between the table tag and its end.
QString table(const QString &tag, int rows, const QString &cells)
{
    // Each row repeats the same cells between TR and its end tag. For example, table(DefaultTag,
    // 2, PlainCell + PlainCell) gives the tag, two TR blocks of two cells each, and the TABLE end
    // tag; rows of 0 gives the tag and the end tag alone.
    QString body;
    for (int r = 0; r < rows; ++r)
        body += QStringLiteral("<TR>\r\n") + cells + QStringLiteral("</TR>\r\n");
    return tag + body + QStringLiteral("</TABLE>\r\n");
}

// Finds a button by object name and clicks it. The name is the failure message, so a renamed
// widget shows which lookup failed; a failing QVERIFY2 returns from this helper only, and the
// calling test goes on to its next step.
void click(QWidget *parent, const char *name)
{
    auto *button = child<QAbstractButton>(parent, name);
    QVERIFY2(button, name);
    button->click();
}

// Clicks an option button on its round indicator, where a click always lands on the button.
void choose(QRadioButton *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    QVERIFY(option->isChecked());
}

// Centre of a grid cell, with both row and column counted from 1; x follows the column and y the
// row. For cell (1, 1) both are Margin + CellStep / 2, and each further column or row adds one
// CellStep.
QPoint cellCentre(int row, int column)
{
    return {qTables::Margin + (column - 1) * qTables::CellStep + qTables::CellStep / 2,
            qTables::Margin + (row - 1) * qTables::CellStep + qTables::CellStep / 2};
}

// Sends a move event with no button held straight to the widget, synchronously, so the grid reacts
// before the next check. The point is in the widget's own coordinates, and the global point is
// mapped from it.
void moveOver(QWidget *w, const QPoint &p)
{
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The size the wizard shows, rows first: "4x3" means four rows of three cells.
QString gridSize(QWidget *wizard)
{
    return child<QLabel>(wizard, "lblRow")->text() + QLatin1Char('x') +
           child<QLabel>(wizard, "lblCol")->text();
}

// A picture of the given colour, `side` pixels square.
QString writePicture(const QString &path, const QColor &colour, int side = 8)
{
    // RGB32 has no alpha, so every pixel of the saved picture is exactly the colour asked for; the
    // file format follows the path's suffix. The path is returned so that a call can sit inside
    // another.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// A main window with a page; tests reach the page through page() and the window through w.
struct Fixture : testsupport::MainWindow
{
    // The page "AB|CD" with the caret between B and C.
    void abcd()
    {
        page().setText(QStringLiteral("ABCD"));
        page().setSelStart(2);
        // Cleared so that a test can see whether making a table sets it again.
        w->PageChanged = false;
    }
};

} // namespace

// Each private slot is a Qt Test function. One with a matching _data slot runs once per row that
// slot adds, and reads the row's columns with QFETCH.
class TestTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // the table
    void tableMarkup_data();
    void tableMarkup();

    // the grid
    void gridCells_data();
    void gridCells();
    void gridSweep();
    void gridKeys_data();
    void gridKeys();

    // the wizard
    void opensFresh();
    void coloursGoToTheActiveTarget();
    void keyboardPickAfterASwatch();
    void makeIt();
    void makeItCopiesThePicture_data();
    void makeItCopiesThePicture();
    void pictureChooserAndPreview();
    void closingRemovesTheStrayScratchFile_data();
    void closingRemovesTheStrayScratchFile();
    void help();
    void readByAScreenReader();
    void fromTheMenuAndTheToolbar_data();
    void fromTheMenuAndTheToolbar();
};

// ---- the table

void TestTables::tableMarkup_data()
{
    // Each row pairs the fields handed to tableMarkup with the exact text it must write.
    QTest::addColumn<TableFields>("fields");
    QTest::addColumn<QString>("expected");

    // Default fields give a single row holding a single cell.
    QTest::newRow("defaults: one row, one column") << TableFields() << table(DefaultTag, 1, PlainCell);
    {
        TableFields f;
        f.rows = 3;
        f.columns = 2;
        QTest::newRow("three rows of two cells") << f << table(DefaultTag, 3, PlainCell + PlainCell);
    }
    {
        TableFields f;
        // With font formatting on, every cell wraps its placeholder in a Font element carrying the
        // colour and size, while the alignment goes on the TD itself.
        f.fontFormatting = true;
        f.columns = 2;
        f.fontColour = QStringLiteral("#123456");
        f.fontSize = QStringLiteral("6");
        f.align = QStringLiteral("Center");
        const QString cell = QStringLiteral(
            "<TD ALIGN=\"Center\"><Font COLOR=\"#123456\" SIZE=\"6\">Text or Image</FONT></TD>\r\n");
        QTest::newRow("font formatting in every cell") << f << table(DefaultTag, 1, cell + cell);
    }
    {
        TableFields f;
        f.width = QStringLiteral("75");
        QString tag = DefaultTag;
        tag.replace(QStringLiteral("100%"), QStringLiteral("75%"));
        QTest::newRow("width typed as 75") << f << table(tag, 1, PlainCell);
        // A percent sign is written after whatever is typed, so 75 becomes 75% and 75% becomes
        // 75%%. The second tag is derived from the first by that one replacement.
        f.width = QStringLiteral("75%");
        tag.replace(QStringLiteral("75%"), QStringLiteral("75%%"));
        QTest::newRow("width typed as 75%") << f << table(tag, 1, PlainCell);
    }
    {
        TableFields f;
        // Each text goes between the quotes as typed: a word, an empty string, and a value with
        // quotes of its own, which gives CELLSPACING=""2"".
        f.border = QStringLiteral("thick");
        f.cellPadding = QString();
        f.cellSpacing = QStringLiteral("\"2\"");
        QString tag = DefaultTag;
        tag.replace(QStringLiteral("BORDER=\"0\""), QStringLiteral("BORDER=\"thick\""));
        tag.replace(QStringLiteral("CELLPADDING=\"0\""), QStringLiteral("CELLPADDING=\"\""));
        tag.replace(QStringLiteral("CELLSPACING=\"0\""), QStringLiteral("CELLSPACING=\"\"2\"\""));
        QTest::newRow("texts go in unchecked") << f << table(tag, 1, PlainCell);
    }
    {
        TableFields f;
        // Only the file name goes into BACKGROUND, without its folder, and it is the first
        // attribute of the tag; the blank in the name is kept.
        f.picture = QStringLiteral("/home/ann/pictures/sky blue.gif");
        QString tag = DefaultTag;
        tag.replace(QStringLiteral("<TABLE "), QStringLiteral("<TABLE BACKGROUND=\"sky blue.gif\" "));
        QTest::newRow("picture by its file name, first") << f << table(tag, 1, PlainCell);
    }
    {
        TableFields f;
        // Four different values, so a colour written into another colour's attribute would show.
        f.backColour = QStringLiteral("#000001");
        f.borderColour = QStringLiteral("#000002");
        f.borderDark = QStringLiteral("#000003");
        f.borderLight = QStringLiteral("#000004");
        const QString tag = QStringLiteral(
            "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"100%\" "
            "BGCOLOR=\"#000001\" BORDERCOLOR=\"#000002\" BORDERCOLORDARK=\"#000003\" "
            "BORDERCOLORLIGHT=\"#000004\" >\r\n");
        QTest::newRow("each colour in its attribute") << f << table(tag, 1, PlainCell);
    }
    {
        TableFields f;
        // Zero rows still gives one TR, and zero columns leaves that TR with no cells.
        f.rows = 0;
        f.columns = 0;
        QTest::newRow("robustness: no rows still writes one, no columns no cells")
            << f << table(DefaultTag, 1, QString());
    }
}

void TestTables::tableMarkup()
{
    QFETCH(TableFields, fields);
    QFETCH(QString, expected);
    // The scope operator reaches the free function tableMarkup; an unqualified call here would
    // name this test slot, which has the same name.
    const Markup m = ::tableMarkup(fields);
    QCOMPARE(m.plainText(), expected);
    // Everything is markup but the placeholders.
    QString expectedInks(expected.size(), QLatin1Char('T'));
    const QString placeholder = QStringLiteral("Text or Image");
    // Each search starts one character past the last hit, so every placeholder is found. Three
    // rows of two cells, for example, give six stretches marked N, and everything else stays T.
    for (qsizetype at = expected.indexOf(placeholder); at >= 0;
         at = expected.indexOf(placeholder, at + 1))
        expectedInks.replace(at, placeholder.size(), QString(placeholder.size(), QLatin1Char('N')));
    // inks gives one letter per character of the markup, T for markup and N for normal text, which
    // is how the expected string is built.
    QCOMPARE(inks(m), expectedInks);
}

// ---- the grid

void TestTables::gridCells_data()
{
    // Each row is a pixel on the grid and the table size that pixel stands for.
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    const int first = qTables::Margin;
    const int step = qTables::CellStep;
    QTest::newRow("the opening point (10, 10)") << QPoint(10, 10) << 1 << 1;
    QTest::newRow("the corner") << QPoint(0, 0) << 1 << 1;
    // The boundary between the first and second cells lies at Margin + CellStep: the pixel just
    // before it still gives 1, and the pixel itself gives 2.
    QTest::newRow("last pixel of the first cell") << QPoint(first + step - 1, first + step - 1)
                                                  << 1 << 1;
    QTest::newRow("first pixel of the second cell") << QPoint(first + step, first + step) << 2 << 2;
    QTest::newRow("third row, second column") << cellCentre(3, 2) << 3 << 2;
    QTest::newRow("the last cell") << cellCentre(qTables::MaxRows, qTables::MaxColumns)
                                   << qTables::MaxRows << qTables::MaxColumns;
    // Points past the grid clamp to MaxRows by MaxColumns, and points before the margin, including
    // those off the left and top edges, clamp to 1 by 1.
    QTest::newRow("dragged beyond the grid") << QPoint(5000, 5000) << qTables::MaxRows
                                             << qTables::MaxColumns;
    QTest::newRow("dragged left of and above it") << QPoint(-40, -40) << 1 << 1;
}

void TestTables::gridCells()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, rows);
    QFETCH(int, columns);
    // cellsAt returns the width as columns and the height as rows, so the expected QSize takes
    // columns first.
    QCOMPARE(qTables::cellsAt(pixel.x(), pixel.y()), QSize(columns, rows));
}

void TestTables::gridSweep()
{
    Fixture f;
    frmTables wizard(*f.w);
    wizard.show();
    auto *grid = child<QLabel>(&wizard, "picDropDown");
    QCOMPARE(gridSize(&wizard), QStringLiteral("1x1"));
    // Moving without the sweep on changes nothing.
    moveOver(grid, cellCentre(4, 4));
    QCOMPARE(gridSize(&wizard), QStringLiteral("1x1"));

    // The first press starts the sweep. From then on, each move sets the size to the cell under
    // the pointer, and the size shrinks as readily as it grows, as the move back to (3, 2) shows.
    QTest::mousePress(grid, Qt::LeftButton, {}, cellCentre(1, 1));
    QVERIFY(wizard.sizing());
    moveOver(grid, cellCentre(2, 5));
    QCOMPARE(gridSize(&wizard), QStringLiteral("2x5"));
    moveOver(grid, cellCentre(3, 2));
    QCOMPARE(gridSize(&wizard), QStringLiteral("3x2"));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, cellCentre(3, 2));
    QVERIFY(wizard.sizing()); // a release is not the second click

    // The second click ends the sweep where it lands.
    QTest::mousePress(grid, Qt::LeftButton, {}, cellCentre(4, 3));
    QVERIFY(!wizard.sizing());
    QCOMPARE(gridSize(&wizard), QStringLiteral("4x3"));
    // Once the sweep has ended, moves leave the size alone.
    moveOver(grid, cellCentre(8, 8));
    QCOMPARE(gridSize(&wizard), QStringLiteral("4x3"));
    // The picture says what it will make, for those who cannot see it too.
    QCOMPARE(grid->accessibleDescription(), QStringLiteral("4 rows x 3 columns"));

    // The table made has that size.
    click(&wizard, "cmdMake");
    // Four rows of three default cells, in a page that was empty.
    QCOMPARE(f.page().Text(), table(DefaultTag, 4, PlainCell + PlainCell + PlainCell));
}

void TestTables::gridKeys_data()
{
    // Each row is the keys pressed on a fresh wizard, the size shown after them, and whether a
    // sweep is still going.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("sizing");
    // Starting from 1x1, Right adds a column and Down adds a row, so two Rights and a Down give 2
    // rows by 3 columns. An arrow key also starts the sweep, which stays on.
    QTest::newRow("right, right, down")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down} << QStringLiteral("2x3") << true;
    // Down, Down gives 3x1; Up brings it to 2x1, Right to 2x2, and Left back to 2x1.
    QTest::newRow("grow, then shrink")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}
        << QStringLiteral("2x1") << true;
    QTest::newRow("never below one")
        << QList<int>{Qt::Key_Left, Qt::Key_Up} << QStringLiteral("1x1") << true;
    // Fifteen presses from 1 reach 16, so this row holds only while MaxRows and MaxColumns are
    // both at most 16; a larger grid needs more presses.
    QList<int> many(15, Qt::Key_Right);
    many += QList<int>(15, Qt::Key_Down);
    QTest::newRow("never beyond the grid")
        << many << QStringLiteral("%1x%2").arg(qTables::MaxRows).arg(qTables::MaxColumns) << true;
    // Return ends the sweep at 2x1. Space toggles the sweep on and off, and the Right in between
    // gives 1x2.
    QTest::newRow("Enter ends the sweep")
        << QList<int>{Qt::Key_Down, Qt::Key_Return} << QStringLiteral("2x1") << false;
    QTest::newRow("Space begins and ends it")
        << QList<int>{Qt::Key_Space, Qt::Key_Right, Qt::Key_Space} << QStringLiteral("1x2")
        << false;
}

void TestTables::gridKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, size);
    QFETCH(bool, sizing);
    Fixture f;
    frmTables wizard(*f.w);
    wizard.show();
    // The wizard must be the active window before the focus check can pass; QTRY_COMPARE waits
    // until the focus settles.
    QApplication::setActiveWindow(&wizard);
    // The grid has the keys first.
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(&wizard, "picDropDown"));
    // Each key goes to whichever widget has focus at that moment.
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(gridSize(&wizard), size);
    QCOMPARE(wizard.sizing(), sizing);
    // Enter ending a sweep does not make the table.
    QVERIFY(wizard.isVisible());
    // The page is still empty, because no table was made.
    QVERIFY(f.page().isEmpty());
}

// ---- the wizard

void TestTables::opensFresh()
{
    Fixture f;
    // Two wizards are made one after the other on the same main window. The second must show the
    // defaults again even though the first changed its tab and its border list, so no choice may
    // survive in shared state.
    for (int opening = 0; opening < 2; ++opening) {
        frmTables wizard(*f.w);
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Table Wizard"));
        auto *tabs = child<QTabWidget>(&wizard, "SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Size"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Colors"));

        // Each editable list by name, with its first and last items, its item count and its
        // starting text.
        const struct
        {
            const char *name;
            QString first;
            QString last;
            int count;
            QString text;
        } lists[] = {{"cmbBS", "0", "8", 9, "0"},           {"cmbCP", "0", "8", 9, "0"},
                     {"cmbCS", "0", "8", 9, "0"},           {"cmbAlign", "Left", "Right", 3, "Left"},
                     {"cmbScreen", "10", "100", 19, "100"}, {"cmbFont", "1", "7", 7, "4"}};
        for (const auto &l : lists) {
            auto *list = child<QComboBox>(&wizard, l.name);
            QVERIFY2(list->isEditable(), l.name);
            QCOMPARE(list->count(), l.count);
            QCOMPARE(list->itemText(0), l.first);
            QCOMPARE(list->itemText(l.count - 1), l.last);
            QCOMPARE(list->currentText(), l.text);
        }
        // The second items pin the step. Going from 10 to 100 in steps of 5 gives (100 - 10) / 5 +
        // 1 = 19 items, and the alignments run Left, Center, Right.
        QCOMPARE(child<QComboBox>(&wizard, "cmbScreen")->itemText(1), QStringLiteral("15"));
        QCOMPARE(child<QComboBox>(&wizard, "cmbAlign")->itemText(1), QStringLiteral("Center"));
        QVERIFY(!child<QCheckBox>(&wizard, "Check1")->isChecked());
        QCOMPARE(child<QCheckBox>(&wizard, "Check1")->text(),
                 QStringLiteral("Include Font formating."));
        QVERIFY(child<QRadioButton>(&wizard, "optBackColor")->isChecked());
        // A fresh wizard reports the same fields as a default TableFields, so the widgets'
        // starting values must match the struct's defaults.
        QCOMPARE(wizard.fields(), TableFields());
        QVERIFY(!wizard.sizing());
        // Whatever this opening changes, the next starts again from the beginning.
        tabs->setCurrentIndex(1);
        child<QComboBox>(&wizard, "cmbBS")->setCurrentText(QStringLiteral("5"));
    }
}

void TestTables::coloursGoToTheActiveTarget()
{
    Fixture f;
    frmTables wizard(*f.w);
    wizard.show();
    child<QTabWidget>(&wizard, "SSTab1")->setCurrentIndex(1);
    // The light border becomes the colour target.
    choose(child<QRadioButton>(&wizard, "optBL"));

    // Pressing a swatch only shows it as the current colour.
    auto *red = child<QToolButton>(&wizard, "lblColors6");
    // A press only previews: lblHex and the current-colour box change, while the light border
    // keeps its default, the same value DefaultTag writes.
    QTest::mousePress(red, Qt::LeftButton);
    QCOMPARE(child<QLabel>(&wizard, "lblHex")->text(), QStringLiteral("#FF0000"));
    QCOMPARE(child<QLabel>(&wizard, "lblCColor")->palette().color(QPalette::Window),
             QColor(Qt::red));
    QCOMPARE(child<QLabel>(&wizard, "lblBL")->text(), QStringLiteral("#DFDFDF"));
    // The click gives it to the light border alone.
    QTest::mouseRelease(red, Qt::LeftButton);
    QCOMPARE(child<QLabel>(&wizard, "lblBL")->text(), QStringLiteral("#FF0000"));
    // The target's own swatch shows the new colour, and the background, which is a different
    // target, is untouched.
    QCOMPARE(child<QLabel>(&wizard, "picA4")->palette().color(QPalette::Window), QColor(Qt::red));
    QCOMPARE(child<QLabel>(&wizard, "lblBGC")->text(), QStringLiteral("#FFFFFF"));

    // The palette's pick goes to the font colour once that is the target.
    choose(child<QRadioButton>(&wizard, "optFont"));
    auto *pallet = child<QWidget>(&wizard, "Pallet1");
    // Any point inside the palette will do, as long as its colour differs from the swatch's red,
    // which is checked next.
    const QPoint spot(100, 60);
    // Hovering shows the colour under the pointer in lblHex. That text is kept and compared with
    // what the click gives the font.
    moveOver(pallet, spot);
    const QString shown = child<QLabel>(&wizard, "lblHex")->text();
    QVERIFY(shown != QStringLiteral("#FF0000"));
    QTest::mouseClick(pallet, Qt::LeftButton, {}, spot);
    QCOMPARE(child<QLabel>(&wizard, "lblFont")->text(), shown);
    QCOMPARE(child<QLabel>(&wizard, "lblBL")->text(), QStringLiteral("#FF0000"));

    // Font formatting must be on for the font colour to reach the table.
    child<QCheckBox>(&wizard, "Check1")->setChecked(true);
    click(&wizard, "cmdMake");
    const QString text = f.page().Text();
    QVERIFY(text.contains(QStringLiteral(" BORDERCOLORLIGHT=\"#FF0000\" >")));
    // SIZE 4 is the font list's starting value.
    QVERIFY(text.contains(QStringLiteral("<Font COLOR=\"%1\" SIZE=\"4\">").arg(shown)));
}

void TestTables::keyboardPickAfterASwatch()
{
    Fixture f;
    frmTables wizard(*f.w);
    wizard.show();
    child<QTabWidget>(&wizard, "SSTab1")->setCurrentIndex(1);
    auto *pallet = child<QWidget>(&wizard, "Pallet1");
    // The palette's marker is moved, then a swatch is clicked, then the marker's colour picked.
    QTest::keyClick(pallet, Qt::Key_Right);
    // Background is the target a fresh wizard starts with, so the swatch's red goes there.
    QTest::mouseClick(child<QToolButton>(&wizard, "lblColors6"), Qt::LeftButton);
    QCOMPARE(child<QLabel>(&wizard, "lblBGC")->text(), QStringLiteral("#FF0000"));
    // Space picks the marker's colour, not the red that the swatch left as the current colour.
    QTest::keyClick(pallet, Qt::Key_Space);
    const QString picked = child<QLabel>(&wizard, "lblBGC")->text();
    QVERIFY(picked != QStringLiteral("#FF0000"));
    // What the swatch shows is what the table gets.
    QCOMPARE(ColorToWebHex(colourValue(
                 child<QLabel>(&wizard, "picA1")->palette().color(QPalette::Window))),
             picked);
    QCOMPARE(child<QLabel>(&wizard, "lblHex")->text(), picked);
}

void TestTables::makeIt()
{
    Fixture f;
    f.abcd();
    frmTables wizard(*f.w);
    wizard.show();
    auto *grid = child<QLabel>(&wizard, "picDropDown");
    // The first press starts a sweep at 1x1 and the second ends it at 2x2, with no moves between
    // them.
    QTest::mousePress(grid, Qt::LeftButton, {}, cellCentre(1, 1));
    QTest::mousePress(grid, Qt::LeftButton, {}, cellCentre(2, 2));
    child<QCheckBox>(&wizard, "Check1")->setChecked(true);
    // Typing the percent sign after the list's 100 gives 100%, which fields() reports as typed;
    // the markup then carries 100%%.
    QTest::keyClicks(child<QComboBox>(&wizard, "cmbScreen")->lineEdit(), QStringLiteral("%"));
    const TableFields fields = wizard.fields();
    QCOMPARE(fields.width, QStringLiteral("100%"));
    QCOMPARE(fields.rows, 2);
    QCOMPARE(fields.columns, 2);

    click(&wizard, "cmdMake");
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    // The expected text is made from the very fields the wizard reported, so what is checked here
    // is only where and how the table is inserted.
    const Markup made = ::tableMarkup(fields);
    SourceSurface &s = f.page();
    // Exactly at the caret, with no line break before it.
    QCOMPARE(s.Text(), QStringLiteral("AB") + made.plainText() + QStringLiteral("CD"));
    QVERIFY(made.plainText().contains(QStringLiteral("WIDTH=\"100%%\"")));
    // The inserted stretch keeps the same inks as the markup on its own, so the placeholders stay
    // normal text inside the page.
    QCOMPARE(inks(s).mid(2, made.plainText().size()), inks(made));
    QCOMPARE(s.SelStart(), 2 + made.plainText().size());
    // The caret ends after the table with normal ink, so whatever the author types next is plain
    // text.
    QCOMPARE(s.insertionInk(), Ink::Normal);
    // abcd cleared this flag, so only making the table can have set it.
    QVERIFY(f.w->PageChanged);
    QVERIFY(f.prompts.asked.isEmpty());
    // One undo takes the whole table away.
    s.undo();
    QCOMPARE(s.Text(), QStringLiteral("ABCD"));
}

void TestTables::makeItCopiesThePicture_data()
{
    // Each row gives where the chosen picture is; the answer to the replace question when one is
    // expected, or -1 when none is; and what sky.png in the working directory holds afterwards.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("answer"); // to the question about replacing, when asked
    QTest::addColumn<QString>("after"); // what the working directory's sky.png then holds
    // These rows ask nothing. A picture elsewhere is copied in. One already in the working
    // directory, or named relative to it, is left as it is. A file of the same name with the same
    // bytes needs no question.
    QTest::newRow("picture elsewhere") << "elsewhere" << -1 << "chosen";
    QTest::newRow("picture already in the working directory") << "workdir" << -1 << "chosen";
    QTest::newRow("relative name in the working directory") << "relative" << -1 << "chosen";
    QTest::newRow("same bytes under the same name") << "copy" << -1 << "chosen";
    // A different file of the same name brings a question: No keeps that other file, and Yes
    // replaces it with the chosen picture.
    QTest::newRow("another file of that name, kept")
        << "other" << int(QMessageBox::No) << "other";
    QTest::newRow("another file of that name, replaced")
        << "other" << int(QMessageBox::Yes) << "chosen";
    // A picture that cannot be read brings a warning, answered Ok, and no copy is made.
    QTest::newRow("robustness: picture that cannot be read") << "missing" << -1 << "none";
}

void TestTables::makeItCopiesThePicture()
{
    QFETCH(QString, where);
    QFETCH(int, answer);
    QFETCH(QString, after);
    Fixture f;
    QTemporaryDir pictures;
    QString picture = writePicture(pictures.filePath(QStringLiteral("sky.png")), Qt::blue);
    const QByteArray chosen = testsupport::readAll(picture);
    // The working directory's sky.png, where a copy has to end up.
    const QString target = f.file(QStringLiteral("sky.png"));
    // The red picture is written only for its bytes, which differ from the blue picture's.
    const QByteArray other = testsupport::readAll(writePicture(f.file(QStringLiteral("o.png")), Qt::red));
    if (where == QLatin1String("workdir") || where == QLatin1String("relative")) {
        QVERIFY(QFile::copy(picture, target));
        // For the relative row the wizard gets the bare name, which has to be resolved against the
        // working directory.
        picture = where == QLatin1String("workdir") ? target : QStringLiteral("sky.png");
    } else if (where == QLatin1String("copy")) {
        QVERIFY(QFile::copy(picture, target));
    } else if (where == QLatin1String("other")) {
        testsupport::writeAll(target, other);
    } else if (where == QLatin1String("missing")) {
        picture = pictures.filePath(QStringLiteral("gone/sky.png"));
        f.prompts.answerMessage(QMessageBox::Ok);
    }
    // An answer is queued only for rows that expect the question.
    if (answer >= 0)
        f.prompts.answerMessage(QMessageBox::StandardButton(answer));

    frmTables wizard(*f.w);
    child<QLineEdit>(&wizard, "txtPic")->setText(picture);
    click(&wizard, "cmdMake");
    // The table is in the page whatever became of the copy.
    QVERIFY(f.page().Text().startsWith(QStringLiteral("<TABLE BACKGROUND=\"sky.png\" BORDER=")));
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    // Every queued answer must have been used and no prompt may have come without one; the size
    // checks below then pin how many prompts came and of which kind.
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.unexpected, 0);
    if (answer >= 0) {
        QCOMPARE(f.prompts.asked.size(), 1);
        QCOMPARE(f.prompts.asked[0].icon, QMessageBox::Question);
        QVERIFY(f.prompts.asked[0].text.contains(QStringLiteral("sky.png")));
    } else if (after == QLatin1String("none")) {
        QCOMPARE(f.prompts.asked.size(), 1);
        QCOMPARE(f.prompts.asked[0].icon, QMessageBox::Warning);
        // The warning names the path as it was given.
        QVERIFY(f.prompts.asked[0].text.contains(picture));
    } else {
        QVERIFY(f.prompts.asked.isEmpty());
    }
    if (after == QLatin1String("none"))
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(testsupport::readAll(target), after == QLatin1String("chosen") ? chosen : other);
}

void TestTables::pictureChooserAndPreview()
{
    Fixture f;
    // A tile 4 pixels square, much smaller than the preview, so blue at both far corners shows the
    // picture is tiled rather than drawn once.
    const QString picture = writePicture(f.file(QStringLiteral("tile.png")), Qt::blue, 4);
    frmTables wizard(*f.w);
    wizard.show();
    QString status;
    // The chooser is modal, so its handling is registered first and runs when the click below
    // opens it. The handler records the status text, selects tile.png and opens it.
    onNextModal([&](QWidget *chooser) {
        status = child<QLabel>(chooser, "lblStatus")->text();
        auto *list = child<QTreeWidget>(chooser, "ListView1");
        const auto items = list->findItems(QStringLiteral("tile.png"), Qt::MatchExactly, 0);
        QCOMPARE(items.size(), 1);
        list->setCurrentItem(items.first());
        click(chooser, "cmdOpen");
    });
    click(&wizard, "cmdBGP");
    QCOMPARE(status, QStringLiteral("2"));
    QCOMPARE(child<QLineEdit>(&wizard, "txtPic")->text(), picture);
    // The preview tiles the picture over the whole box.
    auto *preview = child<QWidget>(&wizard, "picDis");
    const QImage shown = preview->grab().toImage();
    // The rectangle is inset 2 pixels from the contents so that the frame is not sampled.
    const QRect inside = preview->contentsRect().adjusted(2, 2, -2, -2);
    QCOMPARE(QColor(shown.pixel(inside.topLeft())), QColor(Qt::blue));
    QCOMPARE(QColor(shown.pixel(inside.bottomRight())), QColor(Qt::blue));
    // A picture that cannot be read clears it.
    child<QLineEdit>(&wizard, "txtPic")->setText(f.file(QStringLiteral("none.png")));
    QVERIFY(QColor(preview->grab().toImage().pixel(inside.center())) != QColor(Qt::blue));
}

void TestTables::closingRemovesTheStrayScratchFile_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Make it") << QStringLiteral("cmdMake");
    QTest::newRow("Cancel") << QStringLiteral("cmdCancel");
    QTest::newRow("close box") << QString();
}

void TestTables::closingRemovesTheStrayScratchFile()
{
    QFETCH(QString, button);
    Fixture f;
    // A leftover scratch file in the user folder, made before the wizard opens.
    const QString stray = joinPath(userDir(), QStringLiteral("ttemp.htm"));
    testsupport::writeAll(stray, "<HTML></HTML>");
    QVERIFY(QFileInfo::exists(stray));
    frmTables wizard(*f.w);
    wizard.show();
    // An empty button name stands for the close box, which here means calling close() on the
    // wizard.
    if (button.isEmpty())
        wizard.close();
    else
        click(&wizard, qPrintable(button));
    QVERIFY(!wizard.isVisible());
    QVERIFY(!QFileInfo::exists(stray));
    // Only Make it puts text in the page; the scratch file is gone however the wizard closes.
    QCOMPARE(f.page().isEmpty(), button != QLatin1String("cmdMake"));
}

void TestTables::help()
{
    Fixture f;
    frmTables wizard(*f.w);
    // The help button opens the shared help window at the table wizard's topic.
    click(&wizard, "cmdHelp");
    QVERIFY(helpWindow());
    QCOMPARE(helpWindow()->browser()->source().fragment(), helpTopicAnchor(HelpTopic::TableWizard));
    // Closed so that the window opened here does not carry over into later test functions.
    helpWindow()->close();
}

void TestTables::fromTheMenuAndTheToolbar_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::newRow("Wizards > Tables") << false;
    QTest::newRow("the toolbar's Tables") << true;
}

void TestTables::fromTheMenuAndTheToolbar()
{
    QFETCH(bool, toolbar);
    Fixture f;
    // The main window is shown and made active so that focus can move between its widgets.
    f.w->show();
    QApplication::setActiveWindow(f.w.get());
    f.abcd();
    // The focus is somewhere else when the wizard opens: the file pane.
    f.w->sTab1()->setFocus();
    QVERIFY(f.w->focusWidget() != &f.page());
    // The toolbar button and the menu item are both QActions, so the same trigger runs either one.
    QAction *command = toolbar ? f.w->toolbarButton(QStringLiteral("qTable"))
                               : f.w->action(QStringLiteral("mnuTables"));
    QVERIFY(command->isEnabled());
    bool shown = false;
    // The handler runs on the modal wizard. It checks that the grid has focus, then presses
    // Return; with no sweep going, Return makes the table, unlike a Return that ends a sweep.
    onNextModal([&](QWidget *wizard) {
        shown = wizard->objectName() == QLatin1String("frmTables");
        QApplication::setActiveWindow(wizard);
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(wizard, "picDropDown"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Make it
    });
    // trigger returns only once the wizard has closed, so shown has been set by then.
    command->trigger();
    QVERIFY(shown);
    // The table goes between B and C, as it does with the button.
    QCOMPARE(f.page().Text(),
             QStringLiteral("AB") + table(DefaultTag, 1, PlainCell) + QStringLiteral("CD"));
    // The author types on in the page.
    QCOMPARE(f.w->focusWidget(), static_cast<QWidget *>(&f.page()));
}

void TestTables::readByAScreenReader()
{
    Fixture f;
    frmTables wizard(*f.w);
    wizard.show();
    auto *tabs = child<QTabWidget>(&wizard, "SSTab1");
    // Each tab is made current in turn so that its controls are shown while they are checked;
    // unnamedControls must find none.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCOMPARE(testsupport::unnamedControls(&wizard), QStringList());
    }
}

MARQUILL_TEST_MAIN(TestTables)
#include "tst_tables.moc"
