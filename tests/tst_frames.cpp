// The frames wizard: the nine frameset documents and their frame pages, and the wizard as an
// author uses it from the main window.

#include "testsupport.h"

#include <QWindow>

#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "editor/sourcesurface.h"
#include "markup/frames.h"
#include "dialogs/frmframe.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {
using testsupport::inks;
using testsupport::onNextModal;
using testsupport::clearSettings;

// The opening shared by every frameset document: the doctype, HTML and TITLE lines, each ending in
// CR LF.
const QString Head = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 //EN\">\r\n"
                                    "<HTML>\r\n"
                                    "<TITLE>First Frame Page</TITLE>\r\n");
// The fallback block for browsers without frames. Its two sentences are the only normal-ink text
// in the document, as framesetDocuments checks.
const QString NoFrames = QStringLiteral(
    "<NOFRAMES>\r\n"
    "The page you are attempting to enter has frames.\r\n"
    "<BR>\r\n"
    "I suggest you get a Browser that can handle Frames.\r\n"
    "<BR><BR>\r\n"
    "<A HREF=\"http://www.microsoft.com/ie/\" OnmouseOver=\"window.status='Get IE'; return "
    "true\" OnMouseOut=\"window.status=' '; return true\">Microsoft Internet "
    "Explorer</A><BR><BR>\r\n"
    "<A HREF=\"http://home.netscape.com/\" OnmouseOver=\"window.status='Get Netscape'; return "
    "true\" OnMouseOut=\"window.status=' '; return true\">Netscape</A>\r\n"
    "</NOFRAMES>\r\n");
// Closes the outer FRAMESET and the HTML element.
const QString Tail = QStringLiteral("</FRAMESET>\r\n</HTML>\r\n");
// The attributes that end the outer FRAMESET tag, holding the wizard's initial list values 1, 1, 1
// and Auto.
const QString DefaultOptions =
    QStringLiteral(" frameborder=\"1\" framespacing=\"1\" border=\"1\" scrolling=\"Auto\">\r\n");

// Assembles a whole expected document. The outer tag's split attribute comes first, then the
// options that close the tag, then the NOFRAMES block, the inner frames and the tail. NOFRAMES
// thus comes before the frames.
QString document(const QString &split, const QString &inner,
                 const QString &options = DefaultOptions)
{
    return Head + QStringLiteral("<FRAMESET ") + split + options + NoFrames + inner + Tail;
}

// The UTF-8 bytes of the generated frame page for a letter. Its title and body text both name that
// letter.
QByteArray expectedPage(const QString &letter)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 //EN\">\r\n"
                          "<HTML>\r\n"
                          "<HEAD><TITLE>Page %1</TITLE></HEAD>\r\n"
                          "<BODY BGCOLOR=\"#FFFFFF\" Text = \"#000000\" LINK = \"#0000FF\" "
                          "VLINK = \"#000099\" ALINK = \"#00FF00\" >\r\n"
                          "Page %1\r\n"
                          "</BODY>\r\n"
                          "</HTML>\r\n")
        .arg(letter)
        .toUtf8();
}

// Returns null when no descendant has the given name and type.
template <typename T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Each test gets a fresh main window on scripted prompts and a recording shell. Its working
// directory is a temporary directory, so generated frame pages land there and are removed with it.
struct Fixture
{
    // Answers queued for message boxes. Tests read back what was asked, with what title and
    // buttons.
    ScriptedPrompts prompts;
    // Records what the window hands to the shell, so a test can check that nothing went there.
    RecordingShell shell;
    std::unique_ptr<fRTFEditor> w;
    // QTemporaryDir removes the directory and its contents when the fixture ends.
    QTemporaryDir dir;

    Fixture()
    {
        // prompts and shell are declared before w, so they are built before the window and
        // destroyed after it.
        w = std::make_unique<fRTFEditor>(prompts, shell);
        // As after start-up: the working directory shown in the panes.
        w->WorkDir = dir.path();
        // Points the file pane at the temporary directory, so pages written there show up in
        // listedFiles.
        w->fileBrowser()->setDirectory(dir.path());
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Reads column 0 of every row in the file pane's model, that is, the names the pane shows.
    QStringList listedFiles() const
    {
        const auto *view = w->findChild<QTreeView *>(QStringLiteral("lvFiles"));
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            names.append(view->model()->index(row, 0).data().toString());
        return names;
    }
    QString fileLabel() const { return w->findChild<QLabel *>(QStringLiteral("lblFiles"))->text(); }
    // Starts the wizard with `command` and lets `drive` work its controls; the wizard is
    // cancelled afterwards if `drive` left it open. True when the wizard was shown.
    bool runWizard(const std::function<void()> &command,
                   const std::function<void(QWidget *)> &drive)
    {
        bool shown = false;
        // The handler must be registered before the command runs, because the command blocks while
        // the modal wizard is open.
        onNextModal([&](QWidget *wizard) {
            shown = wizard->objectName() == QLatin1String("frmFrame");
            drive(wizard);
            // Skips the extra cancel when drive's OK or Cancel has already closed the wizard.
            if (wizard->isVisible())
                child<QAbstractButton>(wizard, "cmdCancel")->click();
        });
        command();
        return shown;
    }
    // This overload triggers a main-window action by its object name.
    bool runWizard(const QString &menuItem, const std::function<void(QWidget *)> &drive)
    {
        return runWizard([&] { w->action(menuItem)->trigger(); }, drive);
    }
};

// Presses OK. Whether the wizard closes depends on how the prompts that follow are answered.
void clickOk(QWidget *wizard)
{
    child<QAbstractButton>(wizard, "cmdOk")->click();
}

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, clearing the stored settings so nothing one test wrote reaches the
    // next.
    void init() { clearSettings(); }

    void framesetDocuments_data();
    void framesetDocuments();
    void listTextsGoIntoTheFramesetTag_data();
    void listTextsGoIntoTheFramesetTag();
    void outsideTheNineLayouts();

    void pictureGridChoosesTheLayout_data();
    void pictureGridChoosesTheLayout();
    void startsWithLayoutOneAndTheInitialTexts();
    void arrowKeysMoveThroughTheGrid();

    void newFramePageFromEachEntryPoint_data();
    void newFramePageFromEachEntryPoint();
    void withoutGeneratedPages();
    void cancelChangesNothing();
    void existingFramePagesAreNotOverwrittenUnasked_data();
    void existingFramePagesAreNotOverwrittenUnasked();
    void pageThatCannotBeWrittenIsReported();
    void wizardsMenuOffersToSaveTheReplacedPage();
    void helpOpensTopic60();
};

// ---- the documents

void TestFrames::framesetDocuments_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("split");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QStringList>("letters");

    const QStringList ab{"A", "B"};
    const QStringList abc{"A", "B", "C"};
    // Each row gives the layout number, the outer split attribute, the inner frames exactly as
    // written, and the frame letters in order.
    QTest::newRow("1: A and B side by side")
        << 1 << "COLS=\"50%,50%\""
        << "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAME name=\"B\" SRC=\"B.html\">\r\n"
        << ab;
    QTest::newRow("2: A above B")
        << 2 << "ROWS=\"50%,50%\""
        << "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAME name=\"B\" SRC=\"B.html\">\r\n"
        << ab;
    QTest::newRow("3: three columns")
        << 3 << "COLS=\"33%,33%,33%\""
        << "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAME name=\"B\" SRC=\"B.html\">\r\n"
           "<FRAME name=\"C\" SRC=\"C.html\">\r\n"
        << abc;
    QTest::newRow("4: three rows")
        << 4 << "ROWS=\"33%,33%,33%\""
        << "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAME name=\"B\" SRC=\"B.html\">\r\n"
           "<FRAME name=\"C\" SRC=\"C.html\">\r\n"
        << abc;
    // A nested FRAMESET: B fills the top row, while A and C share the bottom row.
    QTest::newRow("5: B on top, A and C below")
        << 5 << "ROWS=\"25%,75%\""
        << "<FRAME name=\"B\" SRC=\"B.html\">\r\n<FRAMESET COLS=\"25%,75%\">\r\n"
           "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAME name=\"C\" SRC=\"C.html\">\r\n"
           "</FRAMESET>\r\n"
        << abc;
    QTest::newRow("6: A on the left, B above C")
        << 6 << "COLS=\"25%,75%\""
        << "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAMESET ROWS=\"25%,75%\">\r\n"
           "<FRAME name=\"B\" SRC=\"B.html\">\r\n<FRAME name=\"C\" SRC=\"C.html\">\r\n"
           "</FRAMESET>\r\n"
        << abc;
    QTest::newRow("7: B on top, wide A and narrow C below")
        << 7 << "ROWS=\"25%,75%\""
        << "<FRAME name=\"B\" SRC=\"B.html\">\r\n<FRAMESET COLS=\"75%,25%\">\r\n"
           "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAME name=\"C\" SRC=\"C.html\">\r\n"
           "</FRAMESET>\r\n"
        << abc;
    // This layout's spacing is expected verbatim: a blank after the first inner FRAMESET's > and
    // none before SRC on C's FRAME.
    QTest::newRow("8: A above B, C on the right, its frame line without a space")
        << 8 << "COLS=\"75%,25%\""
        << "<FRAMESET ROWS=\"25%,75%\"> \r\n<FRAME name=\"A\" SRC=\"A.html\">\r\n"
           "<FRAME name=\"B\" SRC=\"B.html\">\r\n</FRAMESET>\r\n<FRAMESET ROWS=\"100%\">\r\n"
           "<FRAME name=\"C\"SRC=\"C.html\">\r\n</FRAMESET>\r\n"
        << abc;
    // Five frames, A to E, sit in three inner framesets within the outer one.
    QTest::newRow("9: five frames, four framesets")
        << 9 << "COLS=\"33%,33%,33%\""
        << "<FRAMESET COLS=\"100%\">\r\n<FRAME name=\"A\" SRC=\"A.html\">\r\n</FRAMESET>\r\n"
           "<FRAMESET ROWS=\"33%,33%,33%\">\r\n<FRAME name=\"B\" SRC=\"B.html\">\r\n"
           "<FRAME name=\"C\" SRC=\"C.html\">\r\n<FRAME name=\"D\" SRC=\"D.html\">\r\n"
           "</FRAMESET>\r\n<FRAMESET COLS=\"100%,0%\">\r\n<FRAME name=\"E\" SRC=\"E.html\">\r\n"
           "</FRAMESET>\r\n"
        << QStringList{"A", "B", "C", "D", "E"};
}

void TestFrames::framesetDocuments()
{
    QFETCH(int, layout);
    QFETCH(QString, split);
    QFETCH(QString, inner);
    QFETCH(QStringList, letters);

    // framesetMarkup returns the document both as plain text and as pieces carrying ink.
    const Markup markup = framesetMarkup(layout);
    QCOMPARE(markup.plainText(), document(split, inner));
    // Layout 1 has 16 CR LF: 3 from Head, 8 from NoFrames, 1 ending the outer tag, 2 frames and 2
    // from Tail.
    if (layout == 1)
        QCOMPARE(markup.plainText().count(QStringLiteral("\r\n")), 16);
    // Every opened frameset is closed.
    QCOMPARE(markup.plainText().count(QStringLiteral("<FRAMESET")),
             markup.plainText().count(QStringLiteral("</FRAMESET>")));
    // Only the two sentences for frameless browsers are text; everything else is markup.
    QStringList texts;
    // Every piece must be tag or normal ink; the normal pieces are gathered in order.
    for (const Piece &piece : markup.pieces()) {
        QVERIFY(piece.ink == Ink::Normal || piece.ink == Ink::Tag);
        if (piece.ink == Ink::Normal)
            texts.append(piece.text);
    }
    QCOMPARE(texts, (QStringList{"The page you are attempting to enter has frames.\r\n",
                                 "I suggest you get a Browser that can handle Frames.\r\n"}));

    // The letters match the frames' SRC names. Each letter's page file is the letter plus .html,
    // holding expectedPage's bytes.
    QCOMPARE(frameLetters(layout), letters);
    for (const QString &letter : letters) {
        QCOMPARE(framePageFileName(letter), letter + QStringLiteral(".html"));
        QCOMPARE(framePage(letter).toUtf8(), expectedPage(letter));
    }
}

void TestFrames::listTextsGoIntoTheFramesetTag_data()
{
    QTest::addColumn<QString>("frameBorder");
    QTest::addColumn<QString>("frameSpacing");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("scrolling");
    QTest::addColumn<QString>("attributes");

    // List items are inserted into their attributes as they are given.
    QTest::newRow("list items") << "0"
                                << "2"
                                << "0"
                                << "No"
                                << " frameborder=\"0\" framespacing=\"2\" border=\"0\" "
                                   "scrolling=\"No\">\r\n";
    // Typed texts go in unchecked and untrimmed, so the spaces around 3 stay.
    QTest::newRow("typed texts as they stand") << "yes"
                                               << " 3 "
                                               << "10"
                                               << "yes"
                                               << " frameborder=\"yes\" framespacing=\" 3 \" "
                                                  "border=\"10\" scrolling=\"yes\">\r\n";
    // Empty texts still yield all four attributes, each with an empty value.
    QTest::newRow("empty texts") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << " frameborder=\"\" framespacing=\"\" border=\"\" "
                                    "scrolling=\"\">\r\n";
}

void TestFrames::listTextsGoIntoTheFramesetTag()
{
    QFETCH(QString, frameBorder);
    QFETCH(QString, frameSpacing);
    QFETCH(QString, border);
    QFETCH(QString, scrolling);
    QFETCH(QString, attributes);
    // FrameOptions takes the four texts in the same order as the attributes appear in the tag.
    const Markup markup =
        framesetMarkup(1, FrameOptions{frameBorder, frameSpacing, border, scrolling});
    QCOMPARE(markup.plainText(), document(QStringLiteral("COLS=\"50%,50%\""),
                                          QStringLiteral("<FRAME name=\"A\" SRC=\"A.html\">\r\n"
                                                         "<FRAME name=\"B\" SRC=\"B.html\">\r\n"),
                                          attributes));
}

void TestFrames::outsideTheNineLayouts()
{
    // Layouts outside 1 to 9, zero and negatives included, give empty markup and no letters.
    for (int layout : {0, 10, -1}) {
        QVERIFY(framesetMarkup(layout).isEmpty());
        QVERIFY(frameLetters(layout).isEmpty());
    }
}

// ---- the wizard's controls

void TestFrames::pictureGridChoosesTheLayout_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The names as they stand pair with layouts by position. So imgSix is layout 4, imgFour is
    // layout 5 and imgFive is layout 6.
    const char *names[] = {"imgOne",  "imgTwo",   "imgThree", "imgSix", "imgFour",
                           "imgFive", "imgSeven", "imgEight", "imgNine"};
    // Index i sits at grid row i / 3 and column i % 3. For example, i = 5 is layout 6 at row 1,
    // column 2.
    for (int i = 0; i < 9; ++i) {
        QTest::addRow("%s is layout %d", names[i], i + 1)
            << QString::fromLatin1(names[i]) << i + 1 << i / 3 << i % 3;
    }
}

void TestFrames::pictureGridChoosesTheLayout()
{
    QFETCH(QString, picture);
    QFETCH(int, layout);
    QFETCH(int, row);
    QFETCH(int, column);

    Fixture f;
    Settings settings;
    // The wizard reads and writes the Settings passed in; init cleared them beforehand.
    frmFrame wizard(*f.w, settings);
    wizard.show();
    auto *image = wizard.findChild<QToolButton *>(picture);
    QVERIFY(image);
    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(wizard.layout(), layout);
    QVERIFY(image->isChecked());

    // The pictures stand in a 3 by 3 grid in reading order of the layouts.
    const auto *first = wizard.findChild<QToolButton *>(QStringLiteral("imgOne"));
    const auto *last = wizard.findChild<QToolButton *>(QStringLiteral("imgNine"));
    // imgNine lies two columns right of imgOne, so half that distance is one step. The same step
    // is used for the rows.
    const int pitch = (last->x() - first->x()) / 2;
    QCOMPARE(image->x(), first->x() + column * pitch);
    QCOMPARE(image->y(), first->y() + row * pitch);
    // The selection frame's corner stands 50 twips (3 pixels) above and left of the picture,
    // and the frame surrounds it.
    const auto *shpSel = wizard.findChild<QWidget *>(QStringLiteral("shpSel"));
    QCOMPARE(shpSel->pos(), image->pos() - QPoint(3, 3));
    QVERIFY(shpSel->geometry().contains(image->geometry()));

    // OK writes the chosen layout.
    clickOk(&wizard);
    // OK replaces the editor's text with the chosen layout's markup.
    QCOMPARE(f.w->rtfData()->Text(), framesetMarkup(layout).plainText());
}

void TestFrames::startsWithLayoutOneAndTheInitialTexts()
{
    Fixture f;
    Settings settings;
    frmFrame wizard(*f.w, settings);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Quick Frame Wizrard"));
    QCOMPARE(wizard.layout(), 1);
    QVERIFY(wizard.findChild<QToolButton *>(QStringLiteral("imgOne"))->isChecked());
    // Each list's items in order. All four lists are editable, so any text can be typed, as
    // listTextsGoIntoTheFramesetTag relies on.
    const std::pair<const char *, QStringList> lists[] = {{"cmbFB", {"0", "1"}},
                                                          {"cmbFS", {"0", "1", "2"}},
                                                          {"cmbB", {"0", "1", "2"}},
                                                          {"cmbS", {"No", "Auto"}}};
    for (const auto &[name, items] : lists) {
        auto *list = child<QComboBox>(&wizard, name);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i));
        QCOMPARE(shown, items);
        QVERIFY2(list->isEditable(), name);
    }
    // The initial values match DefaultOptions, so a wizard left untouched writes that attribute
    // string.
    QCOMPARE(child<QComboBox>(&wizard, "cmbFB")->currentText(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(&wizard, "cmbFS")->currentText(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(&wizard, "cmbB")->currentText(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(&wizard, "cmbS")->currentText(), QStringLiteral("Auto"));
    // Page generation starts on, so OK writes the frame pages unless it is unchecked.
    auto *gen = child<QCheckBox>(&wizard, "chkGen");
    QCOMPARE(gen->text(), QStringLiteral("Automaticaly Generate Pages"));
    QVERIFY(gen->isChecked());
}

void TestFrames::arrowKeysMoveThroughTheGrid()
{
    Fixture f;
    Settings settings;
    frmFrame wizard(*f.w, settings);
    wizard.show();
    // Waits until the window is exposed, so key presses reach the focused picture.
    QTRY_VERIFY(wizard.windowHandle() && wizard.windowHandle()->isExposed());
    auto *first = wizard.findChild<QToolButton *>(QStringLiteral("imgOne"));
    first->setFocus();
    // Each arrow moves one place in the 3 by 3 grid and picks that layout. From 1 at row 0, column
    // 0: Right gives 2, Down 5, Right 6, Down 9, Left 8, Up 5, Left 4.
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Right, 2}, {Qt::Key_Down, 5}, {Qt::Key_Right, 6}, {Qt::Key_Down, 9},
        {Qt::Key_Left, 8},  {Qt::Key_Up, 5},   {Qt::Key_Left, 4}};
    for (const auto &[key, layout] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(wizard.layout(), layout);
    }
}

// ---- from the main window

void TestFrames::newFramePageFromEachEntryPoint_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("changedAfter");
    // New Frame page marks the new document changed; the wizard alone leaves it unchanged.
    QTest::newRow("File, New Frame page") << "mnFileNewF" << true;
    QTest::newRow("toolbar qFrame") << "qFrame" << true;
    QTest::newRow("Wizards, Frames") << "mnuFrames" << false;
}

void TestFrames::newFramePageFromEachEntryPoint()
{
    QFETCH(QString, entry);
    QFETCH(bool, changedAfter);

    Fixture f;
    // Ctrl+F is the shortcut for the new frame page command.
    QCOMPARE(f.w->action(QStringLiteral("mnFileNewF"))->shortcut(), QKeySequence(tr("Ctrl+F")));
    // A named page with unsaved changes is settled first: the author answers No.
    // It came with a byte order mark, which the new document must not inherit.
    testsupport::writeAll(f.path(QStringLiteral("old.html")), "\xEF\xBB\xBF<P>old</P>");
    // A named page is loaded; typing into it then leaves it with unsaved changes.
    QVERIFY(f.w->LoadPage(f.path(QStringLiteral("old.html"))));
    QTest::keyClicks(f.w->rtfData(), QStringLiteral("typed"));
    QVERIFY(f.w->PageChanged);
    // The queued No answers the save question that the command asks before it replaces the page.
    f.prompts.answerMessage(QMessageBox::No);

    // The toolbar entry is looked up as its button's action, the other entries as menu actions.
    QAction *command =
        entry == QLatin1String("qFrame") ? f.w->toolbarButton(entry) : f.w->action(entry);
    QVERIFY(command && command->isEnabled());
    // The wizard picks layout 5 with imgFour and types yes as the scrolling value before OK.
    const bool shown =
        f.runWizard([&] { command->trigger(); },
                    [](QWidget *wizard) {
                        QTest::mouseClick(child<QToolButton>(wizard, "imgFour"), Qt::LeftButton);
                        child<QComboBox>(wizard, "cmbS")->setEditText(QStringLiteral("yes"));
                        clickOk(wizard);
                    });
    QVERIFY(shown);
    // Exactly one prompt was asked, and no prompt came without a queued answer.
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text,
             QStringLiteral("Changes have been made to this webpage.\nSave your changes?"));
    QVERIFY(f.prompts.unexpected == 0);
    // Answering No left the old file's bytes untouched on disk.
    QCOMPARE(testsupport::readAll(f.path(QStringLiteral("old.html"))),
             QByteArray("\xEF\xBB\xBF<P>old</P>"));

    // The whole page is the layout-5 frameset, coloured as markup and text.
    const QString expected = document(
        QStringLiteral("ROWS=\"25%,75%\""),
        QStringLiteral("<FRAME name=\"B\" SRC=\"B.html\">\r\n<FRAMESET COLS=\"25%,75%\">\r\n"
                       "<FRAME name=\"A\" SRC=\"A.html\">\r\n<FRAME name=\"C\" SRC=\"C.html\">\r\n"
                       "</FRAMESET>\r\n"),
        QStringLiteral(
            " frameborder=\"1\" framespacing=\"1\" border=\"1\" scrolling=\"yes\">\r\n"));
    SourceSurface *surface = f.w->rtfData();
    QCOMPARE(surface->Text(), expected);
    // The inks follow the markup: tags as tag ink, the two NOFRAMES sentences as normal ink.
    QCOMPARE(surface->inkAt(expected.indexOf(QStringLiteral("<NOFRAMES>"))), Ink::Tag);
    QCOMPARE(surface->inkAt(expected.indexOf(QStringLiteral("The page you"))), Ink::Normal);
    QCOMPARE(surface->inkAt(expected.indexOf(QStringLiteral("I suggest"))), Ink::Normal);
    QCOMPARE(surface->inkAt(expected.indexOf(QStringLiteral("</HTML>"))), Ink::Tag);
    // The caret sits at the end of the document, and typing there starts in normal ink.
    QCOMPARE(surface->insertionInk(), Ink::Normal);
    QCOMPARE(surface->SelStart(), expected.size());
    // A new document: no name, saved later as UTF-8 with CR LF.
    QVERIFY(f.w->CurrentFile.isEmpty());
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Marquill"));
    // No last-file setting is stored for the unnamed document.
    QCOMPARE(Settings().get(SettingKeys::sLast), QString());
    QCOMPARE(f.fileLabel(), QStringLiteral("UNSAVED"));
    QCOMPARE(f.w->PageChanged, changedAfter);
    // The surface format is reset to the default TextFormat, so nothing of the loaded page's
    // format carries over.
    QCOMPARE(surface->format(), TextFormat());

    // The frame pages are in the working directory and in the file pane.
    for (const QString letter : {"A", "B", "C"})
        QCOMPARE(testsupport::readAll(f.path(letter + QStringLiteral(".html"))),
                 expectedPage(letter));
    // Layout 5 has only three frames, so no D page is written.
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("D.html"))));
    // The file pane lists the new pages next to the old one.
    const QStringList listed = f.listedFiles();
    for (const QString name : {"A.html", "B.html", "C.html", "old.html"})
        QVERIFY2(listed.contains(name), qPrintable(listed.join(u',')));
}

void TestFrames::withoutGeneratedPages()
{
    Fixture f;
    // Layout 9 is chosen with page generation turned off.
    const bool shown = f.runWizard(QStringLiteral("mnFileNewF"), [](QWidget *wizard) {
        QTest::mouseClick(child<QToolButton>(wizard, "imgNine"), Qt::LeftButton);
        child<QCheckBox>(wizard, "chkGen")->setChecked(false);
        clickOk(wizard);
    });
    QVERIFY(shown);
    // The editor receives layout 9's markup even though no pages are written.
    QCOMPARE(f.w->rtfData()->Text(), framesetMarkup(9).plainText());
    // The pattern ?.html matches single-letter names, so no frame page was written.
    QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral("?.html")}, QDir::Files).isEmpty());
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestFrames::cancelChangesNothing()
{
    Fixture f;
    testsupport::writeAll(f.path(QStringLiteral("page.html")), "<P>mine</P>");
    QVERIFY(f.w->LoadPage(f.path(QStringLiteral("page.html"))));
    // The wizard is opened over a loaded page; layout 2 is picked and then cancelled.
    const bool shown = f.runWizard(QStringLiteral("mnuFrames"), [](QWidget *wizard) {
        QTest::mouseClick(child<QToolButton>(wizard, "imgTwo"), Qt::LeftButton);
        child<QAbstractButton>(wizard, "cmdCancel")->click();
    });
    QVERIFY(shown);
    // The loaded page, its file name and its clean state all stay as they were, and no frame page
    // appears.
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("<P>mine</P>"));
    QCOMPARE(f.w->CurrentFile, f.path(QStringLiteral("page.html")));
    QVERIFY(!f.w->PageChanged);
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("A.html"))));
}

void TestFrames::existingFramePagesAreNotOverwrittenUnasked_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QByteArray>("pageA");
    QTest::addColumn<bool>("generated");

    QTest::newRow("Yes replaces the author's page")
        << QMessageBox::Yes << expectedPage(QStringLiteral("A")) << true;
    QTest::newRow("No keeps it and writes only the missing page")
        << QMessageBox::No << QByteArray("<P>my own A</P>") << true;
    QTest::newRow("Cancel goes back to the wizard, nothing changed")
        << QMessageBox::Cancel << QByteArray("<P>my own A</P>") << false;
}

void TestFrames::existingFramePagesAreNotOverwrittenUnasked()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QByteArray, pageA);
    QFETCH(bool, generated);

    Fixture f;
    // The author's own A.html exists, so the wizard must ask before writing over it.
    testsupport::writeAll(f.path(QStringLiteral("A.html")), "<P>my own A</P>");
    // The editor text is marked unchanged, so the Wizards entry asks no save question and the
    // overwrite warning is the only prompt.
    f.w->rtfData()->setText(QStringLiteral("before"));
    f.w->PageChanged = false;
    // The row's answer goes to the overwrite warning.
    f.prompts.answerMessage(answer);
    bool openAfterAnswer = false;
    // The default layout 1 needs A.html and B.html, and only A.html conflicts.
    const bool shown = f.runWizard(QStringLiteral("mnuFrames"), [&](QWidget *wizard) {
        clickOk(wizard);
        // Records whether the wizard stayed open after OK, which is how a Cancel answer shows.
        openAfterAnswer = wizard->isVisible();
    });
    QVERIFY(shown);
    QCOMPARE(f.prompts.asked.size(), 1);
    const ScriptedPrompts::Asked &asked = f.prompts.asked[0];
    QCOMPARE(asked.title, QStringLiteral("Marquill - Warning"));
    // Only the existing file is named in the warning; B.html did not exist.
    QVERIFY2(asked.text.contains(QStringLiteral("A.html")), qPrintable(asked.text));
    QVERIFY2(!asked.text.contains(QStringLiteral("B.html")), qPrintable(asked.text));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

    // No keeps the author's A.html but still writes B.html. Cancel writes nothing and leaves the
    // editor text as it was.
    QCOMPARE(testsupport::readAll(f.path(QStringLiteral("A.html"))), pageA);
    QCOMPARE(QFileInfo::exists(f.path(QStringLiteral("B.html"))), generated);
    QCOMPARE(openAfterAnswer, !generated);
    QCOMPARE(f.w->rtfData()->Text(),
             generated ? framesetMarkup(1).plainText() : QStringLiteral("before"));
}

void TestFrames::pageThatCannotBeWrittenIsReported()
{
    Fixture f;
    // A folder where the page should go: it cannot be replaced by a file.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("A.html")));
    f.prompts.answerMessage(QMessageBox::Yes); // replace the existing "A.html"
    f.prompts.answerMessage(QMessageBox::Ok);  // the failure
    // The default layout 1 with OK. The Yes answer leads to a write into the folder, and the
    // failure is reported with OK.
    QVERIFY(f.runWizard(QStringLiteral("mnFileNewF"), clickOk));
    QCOMPARE(f.prompts.asked.size(), 2);
    // The second prompt is the failure report, and it names the full path.
    const ScriptedPrompts::Asked &failure = f.prompts.asked[1];
    QCOMPARE(failure.title, QStringLiteral("Marquill"));
    QCOMPARE(failure.buttons, QMessageBox::Ok);
    QVERIFY2(failure.text.contains(f.path(QStringLiteral("A.html"))), qPrintable(failure.text));
    // The wizard went on with the next page and finished the document.
    QCOMPARE(testsupport::readAll(f.path(QStringLiteral("B.html"))), expectedPage("B"));
    QCOMPARE(f.w->rtfData()->Text(), framesetMarkup(1).plainText());
    // The folder is still there after the failed write.
    QVERIFY(QFileInfo(f.path(QStringLiteral("A.html"))).isDir());
}

void TestFrames::wizardsMenuOffersToSaveTheReplacedPage()
{
    Fixture f;
    // Typing into the new unnamed page marks it changed.
    QTest::keyClicks(f.w->rtfData(), QStringLiteral("unsaved work"));
    QVERIFY(f.w->PageChanged);
    // Cancel answers the save question, so OK writes nothing.
    f.prompts.answerMessage(QMessageBox::Cancel);
    bool openAfterCancel = false;
    QVERIFY(f.runWizard(QStringLiteral("mnuFrames"), [&](QWidget *wizard) {
        clickOk(wizard);
        openAfterCancel = wizard->isVisible();
    }));
    // The wizard stayed open after the Cancel; runWizard then closes it with its own cancel.
    QVERIFY(openAfterCancel);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text,
             QStringLiteral("Changes have been made to this webpage.\nSave your changes?"));
    // The unsaved text and its changed state remain, and no frame page was written.
    QCOMPARE(f.w->rtfData()->Text(), QStringLiteral("unsaved work"));
    QVERIFY(f.w->PageChanged);
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("A.html"))));
}

void TestFrames::helpOpensTopic60()
{
    Fixture f;
    QVERIFY(f.runWizard(QStringLiteral("mnuFrames"), [](QWidget *wizard) {
        // Help is pressed while the wizard is open.
        child<QAbstractButton>(wizard, "cmdHelp")->click();
    }));
    QVERIFY(helpWindow());
    // topic60 is the anchor the wizard's help opens in the help window.
    QCOMPARE(helpWindow()->browser()->source().fragment(), QStringLiteral("topic60"));
    // Help opens in the application's own window; nothing is handed to the shell.
    QVERIFY(f.shell.calls.isEmpty());
}

MARQUILL_TEST_MAIN(TestFrames)
#include "tst_frames.moc"
