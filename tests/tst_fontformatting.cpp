// Font formatting: the tags it writes around the selection, its preview, and the window as an
// author uses it from the main window.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/frmfont.h"
#include "editor/sourcesurface.h"
#include "markup/colours.h"
#include "markup/fonts.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>

namespace {
using testsupport::inks;
using testsupport::child;
using testsupport::onNextModal;

// Finds the named button among the parent's descendants and clicks it. A missing button fails the
// running test with the name as its message, and returns from this helper before the click.
void click(QWidget *parent, const char *name)
{
    auto *button = child<QAbstractButton>(parent, name);
    QVERIFY2(button, name);
    button->click();
}

// Reads the colour that the widget's own palette holds for the role. This lets the tests check the
// preview's background and text colours without rendering anything.
QColor colourOf(const QWidget *w, QPalette::ColorRole role)
{
    return w->palette().color(role);
}

// Builds on the shared main-window fixture. select() loads a page into the editor with a chosen
// selection, ready for the dialog to read.
struct Fixture : testsupport::MainWindow
{
    // A page with [start, start + length) selected.
    void select(const QString &text, qsizetype start, qsizetype length)
    {
        page().setText(text);
        page().setSelStart(start);
        page().setSelLength(length);
        // Clearing the flag after the edits means a later PageChanged check sees only what the
        // dialog did to the page.
        w->PageChanged = false;
    }
};

} // namespace

// Each slot is one QtTest case. A slot ending in _data fills the rows that its namesake then runs
// once per row.
class TestFontFormatting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // the tags
    void fontTags_data();
    void fontTags();
    void previewPointSize_data();
    void previewPointSize();
    void sortedFontNames();

    // the window
    void opensFresh();
    void previewStandsOnThePagesColours_data();
    void previewStandsOnThePagesColours();
    void previewFollowsTheChoices();
    void colourComesFromThePalette();
    void wrapsTheSelection_data();
    void wrapsTheSelection();
    void rectangularSelectionWrapsItsPlainForm();
    void cancelChangesNothing();
    void help();
    void readByAScreenReader();
    void fromTheMenus_data();
    void fromTheMenus();
};

// ---- the tags

void TestFontFormatting::fontTags_data()
{
    // Each row pairs a FontFields value with the exact opening and closing markup that fontTags
    // must return for it.
    QTest::addColumn<FontFields>("fields");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    // The FONT tag that a default FontFields yields: size 4 and black, with no FACE attribute
    // because useFace starts off.
    const QString font = QStringLiteral("<FONT SIZE=\"4\" FONT COLOR=\"#000000\">");
    // Each row gives the three style flags and the tags expected outside the FONT tag. Closing
    // tags come in the reverse order of the opening ones, so bold and italic opens with <B><I> and
    // closes with </I></B>.
    const struct
    {
        const char *row;
        bool b, i, u;
        const char *open;
        const char *close;
    } styles[] = {
        {"no style", false, false, false, "", ""},
        {"bold", true, false, false, "<B>", "</B>"},
        {"italic", false, true, false, "<I>", "</I>"},
        {"underline", false, false, true, "<U>", "</U>"},
        {"bold and italic", true, true, false, "<B><I>", "</I></B>"},
        {"bold and underline", true, false, true, "<B><U>", "</U></B>"},
        {"italic and underline", false, true, true, "<I><U>", "</U></I>"},
        {"all three", true, true, true, "<B><I><U>", "</U></I></B>"},
    };
    for (const auto &s : styles) {
        FontFields f;
        f.bold = s.b;
        f.italic = s.i;
        f.underline = s.u;
        // Style tags wrap the FONT tag from outside. For bold, the opening is <B> followed by the
        // FONT tag, and the closing is </FONT> followed by </B>.
        QTest::newRow(s.row) << f << QLatin1String(s.open) + font
                             << QStringLiteral("</FONT>") + QLatin1String(s.close);
    }
    // A FACE attribute appears only when useFace is set. The default face is written with its
    // spaces as they stand, placed before SIZE.
    FontFields f;
    f.useFace = true;
    QTest::newRow("the face, with its blanks")
        << f << QStringLiteral("<FONT FACE=\"Times New Roman\" SIZE=\"4\" FONT COLOR=\"#000000\">")
        << QStringLiteral("</FONT>");
    // With useFace off, even a changed face leaves no FACE attribute, so this row expects the
    // plain default tag.
    f.useFace = false;
    f.face = QStringLiteral("DejaVu Sans");
    QTest::newRow("a face shown but not asked for") << f << font << QStringLiteral("</FONT>");
    // Size and colour are copied into the tag without checks, so +1 and red appear verbatim. The
    // face from the row before is still set but stays unused.
    f.size = QStringLiteral("+1");
    f.colour = QStringLiteral("red");
    QTest::newRow("size and colour as they stand")
        << f << QStringLiteral("<FONT SIZE=\"+1\" FONT COLOR=\"red\">") << QStringLiteral("</FONT>");
}

void TestFontFormatting::fontTags()
{
    QFETCH(FontFields, fields);
    QFETCH(QString, open);
    QFETCH(QString, close);
    // The global function is qualified with :: so the call does not resolve to the test slot of
    // the same name.
    const FontTags tags = ::fontTags(fields);
    QCOMPARE(tags.open, open);
    QCOMPARE(tags.close, close);
}

void TestFontFormatting::previewPointSize_data()
{
    QTest::addColumn<QString>("size");
    // The value 0 stands for an empty optional, meaning the size has no preview.
    QTest::addColumn<int>("points"); // 0: none
    // Sizes 1 to 7 map to these point sizes in order. For example, size 4 reads points[3], which
    // is 14.
    const int points[] = {8, 10, 12, 14, 18, 24, 36};
    for (int size = 1; size <= 7; ++size)
        QTest::addRow("size %d", size) << QString::number(size) << points[size - 1];
    // Every other text gets no point size: numbers out of range, an empty string, blanks around a
    // digit, a signed size and a non-ASCII character.
    for (const char *other : {"0", "8", "", "10", " 4", "4 ", "+1", "\u0664"})
        QTest::addRow("not a size: \"%s\"", other) << QString::fromUtf8(other) << 0;
}

void TestFontFormatting::previewPointSize()
{
    QFETCH(QString, size);
    QFETCH(int, points);
    const std::optional<int> found = ::previewPointSize(size);
    // value_or(0) turns an empty result into the 0 that the rows use for "none".
    QCOMPARE(found.value_or(0), points);
}

void TestFontFormatting::sortedFontNames()
{
    // The expected list is ordered ignoring case and has the duplicate dropped. The two
    // bracket-suffixed variants of one family fold into a single plain name.
    QCOMPARE(::sortedFontNames({QStringLiteral("bitstream"), QStringLiteral("Arial"),
                                QStringLiteral("aharoni"), QStringLiteral("Courier [Adobe]"),
                                QStringLiteral("Arial"), QStringLiteral("Bahnschrift"),
                                QStringLiteral("Courier [urw]")}),
             QStringList({QStringLiteral("aharoni"), QStringLiteral("Arial"),
                          QStringLiteral("Bahnschrift"), QStringLiteral("bitstream"),
                          QStringLiteral("Courier")}));
}

// ---- the window

void TestFontFormatting::opensFresh()
{
    Fixture f;
    frmFont dialog(*f.w);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Font Formatting"));
    // A new dialog starts from default FontFields, whatever the page holds.
    QCOMPARE(dialog.fields(), FontFields());
    auto *list = child<QListWidget>(&dialog, "List1");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    QVERIFY(!shown.isEmpty());
    // The face list is the system's families run through sortedFontNames. Its content depends on
    // the machine, but the comparison does not.
    QCOMPARE(shown, ::sortedFontNames(QFontDatabase::families()));
    auto *sizes = child<QComboBox>(&dialog, "cmbSize");
    // Only the seven sizes 1 to 7 are listed; other sizes can still be typed, as
    // previewFollowsTheChoices shows.
    QCOMPARE(sizes->count(), 7);
    QCOMPARE(sizes->itemText(0), QStringLiteral("1"));
    QCOMPARE(sizes->itemText(6), QStringLiteral("7"));
    // The labels show the defaults behind the FONT tag in fontTags_data: size 4 and the default
    // face.
    QCOMPARE(child<QLabel>(&dialog, "lblSizing")->text(), QStringLiteral("4"));
    QCOMPARE(child<QLabel>(&dialog, "lblFace")->text(), QStringLiteral("Times New Roman"));
    QCOMPARE(child<QCheckBox>(&dialog, "chkFont")->text(),
             QStringLiteral("Use Font Face in HTML Code"));
    QCOMPARE(child<QLabel>(&dialog, "Label10")->text(),
             QStringLiteral("Font Face must be on Users Computer."));
    auto *preview = child<QLabel>(&dialog, "lblFont");
    QCOMPARE(preview->text(), QStringLiteral("Preview Text"));
    // Size 4 previews at 14 points, as the previewPointSize table gives.
    QCOMPARE(preview->font().pointSize(), 14);
}

void TestFontFormatting::previewStandsOnThePagesColours_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("text");
    // The BODY attributes are read whether quoted or not; bgcolor is unquoted here.
    QTest::newRow("the page's colours")
        << "<html><body text=\"#405060\" bgcolor=#102030>" << QColor(0x10, 0x20, 0x30)
        << QColor(0x40, 0x50, 0x60);
    // Without a BODY tag, the preview falls back to a white background and black text.
    QTest::newRow("no BODY tag: white and black") << "<P>x</P>" << QColor(Qt::white)
                                                  << QColor(Qt::black);
}

void TestFontFormatting::previewStandsOnThePagesColours()
{
    QFETCH(QString, page);
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    Fixture f;
    // The selection is empty, so the dialog only reads the page's colours.
    f.select(page, 0, 0);
    frmFont dialog(*f.w);
    QCOMPARE(colourOf(child<QWidget>(&dialog, "Picture1"), QPalette::Window), back);
    QCOMPARE(colourOf(child<QWidget>(&dialog, "lblFont"), QPalette::WindowText), text);
    // The page's text colour is only shown: the markup keeps black until a colour is picked.
    QCOMPARE(child<QLabel>(&dialog, "lblColor")->text(), QStringLiteral("#000000"));
    // Just opening the dialog must neither change the text nor mark the page changed.
    QVERIFY(!f.w->PageChanged);
    QCOMPARE(f.page().Text(), page);
}

void TestFontFormatting::previewFollowsTheChoices()
{
    Fixture f;
    frmFont dialog(*f.w);
    auto *preview = child<QLabel>(&dialog, "lblFont");
    auto *list = child<QListWidget>(&dialog, "List1");
    // Taking the focus chooses nothing.
    dialog.show();
    // The dialog must be the active window before focus can land in it, so QTRY_COMPARE waits
    // until the list really holds the focus.
    QApplication::setActiveWindow(&dialog);
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(child<QLabel>(&dialog, "lblFace")->text(), QStringLiteral("Times New Roman"));
    // Choosing the last entry, whatever font that is, must update both the face label and the
    // preview's family.
    QListWidgetItem *last = list->item(list->count() - 1);
    list->setCurrentItem(last);
    QCOMPARE(child<QLabel>(&dialog, "lblFace")->text(), last->text());
    QCOMPARE(preview->font().family(), last->text());

    auto *sizes = child<QComboBox>(&dialog, "cmbSize");
    // Index 5 is size 6, which previews at 24 points.
    sizes->setCurrentIndex(5);
    QCOMPARE(preview->font().pointSize(), 24);
    QCOMPARE(child<QLabel>(&dialog, "lblSizing")->text(), QStringLiteral("6"));
    // A size the list does not have changes the preview not, but goes into the markup.
    sizes->setEditText(QStringLiteral("+2"));
    QCOMPARE(preview->font().pointSize(), 24);
    QCOMPARE(child<QLabel>(&dialog, "lblSizing")->text(), QStringLiteral("6"));
    QCOMPARE(dialog.fields().size, QStringLiteral("+2"));

    // Bold and underline go on while italic stays untouched. A second click on bold turns it off,
    // so each checkbox toggles just its own attribute.
    child<QCheckBox>(&dialog, "chkBold")->click();
    child<QCheckBox>(&dialog, "chkUnder")->click();
    QVERIFY(preview->font().bold());
    QVERIFY(!preview->font().italic());
    QVERIFY(preview->font().underline());
    child<QCheckBox>(&dialog, "chkBold")->click();
    QVERIFY(!preview->font().bold());
}

void TestFontFormatting::colourComesFromThePalette()
{
    Fixture f;
    frmFont dialog(*f.w);
    dialog.show();
    auto *pallet = child<QWidget>(&dialog, "Pallet1");
    // Any point inside the palette works here; the test only needs the colour there not to be
    // black.
    const QPoint spot(40, 50);
    // A bare move event with no button held is sent straight to the palette, so the test imitates
    // hovering without a real cursor.
    QMouseEvent move(QEvent::MouseMove, spot, pallet->mapToGlobal(spot), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pallet, &move);
    // lblCurC shows the colour under the pointer. It is the reference for what the click below
    // must commit.
    const QColor pointed = colourOf(child<QWidget>(&dialog, "lblCurC"), QPalette::Window);
    QVERIFY(pointed != QColor(Qt::black));
    // Pointing alone changes neither the preview nor the markup.
    QCOMPARE(child<QLabel>(&dialog, "lblColor")->text(), QStringLiteral("#000000"));
    // Clicking at the same spot commits that colour to the markup label, the preview text and the
    // fields alike.
    QTest::mouseClick(pallet, Qt::LeftButton, {}, spot);
    // The label and the fields hold the picked colour in its web hex form.
    QCOMPARE(child<QLabel>(&dialog, "lblColor")->text(), ColorToWebHex(colourValue(pointed)));
    QCOMPARE(colourOf(child<QWidget>(&dialog, "lblFont"), QPalette::WindowText), pointed);
    QCOMPARE(dialog.fields().colour, ColorToWebHex(colourValue(pointed)));
}

void TestFontFormatting::wrapsTheSelection_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // Start 5 falls just after <P> and its CR LF. Length 10 covers one, CR LF, two, CR LF, that is
    // 3+2+3+2 characters.
    QTest::newRow("several lines") << "<P>\r\none\r\ntwo\r\n</P>" << 5 << 10;
    // Position 5 lies between ab and </P>. With length 0, the two tags are inserted side by side
    // with nothing between them.
    QTest::newRow("nothing selected") << "<P>ab</P>" << 5 << 0;
    // The page's lines end in LF; the author's own CR LF stays as it is.
    QTest::newRow("mixed line ends kept as they are") << "a\nb\r\nc\nd\n" << 0 << 7;
    // Length 12 counts UTF-16 units. The emoji takes two of them, so the selection runs from c
    // through the blank after the emoji.
    QTest::newRow("non-ASCII and CJK") << "x caf\u00e9 \u4e2d\u6587 \U0001F600 y" << 2 << 12;
    // The selection covers all 40,000 characters between <P> and </P>, which sends the check below
    // into its sampled branch.
    QTest::newRow("a 40,000-character selection")
        << QStringLiteral("<P>") + QString(40000, u'w') + QStringLiteral("</P>") << 3 << 40000;
}

void TestFontFormatting::wrapsTheSelection()
{
    QFETCH(QString, page);
    QFETCH(int, start);
    QFETCH(int, length);
    Fixture f;
    // The page goes through a real file load. The check that follows confirms LoadFile kept the
    // text, line ends included, before anything is wrapped.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.html"));
    testsupport::writeAll(file, page.toUtf8());
    QVERIFY(f.page().LoadFile(file).ok);
    QCOMPARE(f.page().Text(), page);
    f.page().setSelStart(start);
    f.page().setSelLength(length);
    // Confirms the editor accepted the full selection length before the dialog reads it.
    QCOMPARE(f.page().SelLength(), length);
    frmFont dialog(*f.w);
    // Bold and the face option are turned on, so the tags include <B> and a FACE attribute.
    child<QCheckBox>(&dialog, "chkBold")->click();
    child<QCheckBox>(&dialog, "chkFont")->click();
    // The tags are taken from the dialog's fields before OK. The expected page is then built here,
    // independently of the dialog's own insertion.
    const FontTags tags = ::fontTags(dialog.fields());
    click(&dialog, "cmdOk");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const QString selected = page.mid(start, length);
    const QString wrapped = tags.open + selected + tags.close;
    SourceSurface &s = f.page();
    QCOMPARE(s.Text(), page.left(start) + wrapped + page.mid(start + length));
    // Every character of the tags is expected in tag ink (T), and every selected character in
    // normal ink (N).
    const QString expectedInks = QString(tags.open.size(), u'T') +
                                 QString(selected.size(), u'N') + QString(tags.close.size(), u'T');
    // Short pages compare the ink of every character in the wrapped span.
    if (page.size() < 1000) {
        QCOMPARE(inks(s).mid(start, wrapped.size()), expectedInks);
    } else { // every character would take long to map on one long line: the edges tell
        // Six probes: the first and last characters of the opening tags, of the selection, and of
        // the closing tags. Each ink's enum value indexes a letter for the comparison.
        for (qsizetype at : {qsizetype(0), tags.open.size() - 1, tags.open.size(),
                             wrapped.size() - tags.close.size() - 1,
                             wrapped.size() - tags.close.size(), wrapped.size() - 1})
            QCOMPARE(QLatin1Char("NTLPS"[int(s.inkAt(start + at))]), expectedInks.at(at));
    }
    // The caret after the closing tags, nothing selected, typing in the normal ink.
    QCOMPARE(s.SelStart(), start + wrapped.size());
    QCOMPARE(s.SelLength(), 0);
    QCOMPARE(s.insertionInk(), Ink::Normal);
    QVERIFY(f.w->PageChanged);
    // One undo takes both tags away.
    s.undo();
    QCOMPARE(s.Text(), page);
}

void TestFontFormatting::rectangularSelectionWrapsItsPlainForm()
{
    Fixture f;
    const QString page = QStringLiteral("abcdef\r\nghijkl\r\nmnopqr");
    f.select(page, 0, 0);
    SourceSurface &s = f.page();
    // Columns 1 to 3 of the first two lines, as Alt+Shift+arrows select them.
    s.SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 1);
    // Anchor 1 sits after a. Caret 11 sits after ghi, that is 8 characters of abcdef plus CR LF,
    // then 3 more. The rectangle thus spans columns 1 to 3 of two lines.
    s.SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, 11);
    // Confirms the editor really made a rectangular selection before the dialog runs.
    QVERIFY(s.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
    frmFont dialog(*f.w);
    // The default fields apply, so the tags are the plain FONT pair.
    const FontTags tags = ::fontTags(dialog.fields());
    click(&dialog, "cmdOk");
    // Nothing of the page is lost: the tags stand around the plain selection between its corners.
    QCOMPARE(s.Text(), QStringLiteral("a") + tags.open + QStringLiteral("bcdef\r\nghi") +
                           tags.close + QStringLiteral("jkl\r\nmnopqr"));
    // After wrapping, the selection is no longer rectangular.
    QVERIFY(!s.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
}

void TestFontFormatting::cancelChangesNothing()
{
    Fixture f;
    f.select(QStringLiteral("<P>ab</P>"), 3, 2);
    frmFont dialog(*f.w);
    // A choice made before Cancel must not reach the page.
    child<QCheckBox>(&dialog, "chkItalic")->click();
    click(&dialog, "cmdCancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.page().Text(), QStringLiteral("<P>ab</P>"));
    // The selection survives as well, still covering ab.
    QCOMPARE(f.page().SelText(), QStringLiteral("ab"));
    QVERIFY(!f.w->PageChanged);
}

void TestFontFormatting::help()
{
    Fixture f;
    frmFont dialog(*f.w);
    click(&dialog, "cmdHelp");
    // Help opens the shared help window, positioned at the anchor of the font-formatting topic.
    QVERIFY(helpWindow());
    QCOMPARE(helpWindow()->browser()->source().fragment(),
             helpTopicAnchor(HelpTopic::FontFormatting));
    // The window is closed so that later tests start without it.
    helpWindow()->close();
}

void TestFontFormatting::fromTheMenus_data()
{
    QTest::addColumn<QString>("item");
    // Both rows name a main-window action. The same dialog and result are expected from either
    // one.
    QTest::newRow("Insert > Font Formatting") << QStringLiteral("mnuFFont");
    QTest::newRow("the context menu's Font Style") << QStringLiteral("mnuFFont2");
}

void TestFontFormatting::fromTheMenus()
{
    QFETCH(QString, item);
    Fixture f;
    // The context menu's item is wired once the window's construction is over.
    QTRY_VERIFY(f.w->action(item) && f.w->action(item)->isEnabled());
    // The window must be shown and active for focus and key events to reach it.
    f.w->show();
    QApplication::setActiveWindow(f.w.get());
    // Selects word, at start 3 with length 4, inside <P>.
    f.select(QStringLiteral("<P>word</P>"), 3, 4);
    f.w->sTab1()->setFocus();
    bool shown = false;
    // This handler drives the modal dialog that the trigger below opens.
    onNextModal([&](QWidget *dialog) {
        // Records whether the modal was the font dialog, so the check after the trigger fails for
        // any other dialog.
        shown = dialog->objectName() == QLatin1String("frmFont");
        QApplication::setActiveWindow(dialog);
        // Keyboard alone: the font list has the keys first, Tab leads to the styles.
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(dialog, "List1"));
        // Space toggles italic, and Return then presses the default button, OK.
        child<QCheckBox>(dialog, "chkItalic")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // OK
    });
    f.w->action(item)->trigger();
    QVERIFY(shown);
    // Only italic was chosen, so a single <I> wraps the default FONT tag around word.
    QCOMPARE(f.page().Text(),
             QStringLiteral("<P><I><FONT SIZE=\"4\" FONT COLOR=\"#000000\">word</FONT></I></P>"));
    // Once the dialog closes, the focus returns to the editor page.
    QCOMPARE(f.w->focusWidget(), static_cast<QWidget *>(&f.page()));
}

void TestFontFormatting::readByAScreenReader()
{
    Fixture f;
    frmFont dialog(*f.w);
    dialog.show();
    // Every control must carry a name a screen reader can announce; unnamedControls lists any that
    // lack one.
    QCOMPARE(testsupport::unnamedControls(&dialog), QStringList());
}

MARQUILL_TEST_MAIN(TestFontFormatting)
#include "tst_fontformatting.moc"
