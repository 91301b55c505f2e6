// Find and Replace as an author uses it: opened from the Edit menu of the real main window and
// driven through its own controls, over the real source surface.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/frmfindre.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>

namespace {

// The exact texts of the window's messages; whole strings are compared, so these must match the
// window word for word.
const QString NotFound = QStringLiteral("Search text not found.");
const QString FillFind = QStringLiteral("Please fill in the text\nthat you wish to find");
const QString FillReplace =
    QStringLiteral("Please fill in the text\nthat you wish to replace with");

// Indices into the window's cmdFind buttons.
enum Button { FindButton = 0, ReplaceButton = 1, ReplaceAllButton = 2 };

// The real main window over scripted prompts and a shell that records instead of running, so each
// message the window shows goes through prompts.
struct Fixture
{
    ScriptedPrompts prompts;
    RecordingShell shell;
    // Declared after the prompts and shell it is built with, so it is destroyed before them.
    std::unique_ptr<fRTFEditor> w = std::make_unique<fRTFEditor>(prompts, shell);

    // The page the window edits; rtfData is dereferenced on each call.
    SourceSurface &page() const { return *w->rtfData(); }
    // A fresh page, not yet changed, with the caret at the top.
    void load(const QString &text)
    {
        page().setText(text);
        page().setSelStart(0);
        // Cleared after loading, so a later check of PageChanged reflects only what Find and
        // Replace did.
        w->PageChanged = false;
    }
    // Edit > Find and Replace.
    frmFindRe *open()
    {
        // Triggering the action opens the window or raises the existing one; the window is then
        // looked up among the main window's children.
        w->action(QStringLiteral("mnuScheme"))->trigger();
        return window();
    }
    // Null before the first opening, and again once a closed window has been deleted.
    frmFindRe *window() const { return w->findChild<frmFindRe *>(QStringLiteral("frmFindRe")); }
    QLineEdit *field(const char *name) const
    {
        return window()->findChild<QLineEdit *>(QLatin1String(name));
    }
    // Types into a text box as the author does: what was there goes first. Characters no key
    // produces arrive as an input method hands them over.
    void type(const char *name, const QString &text) const
    {
        QLineEdit *box = field(name);
        // Selecting all first makes typing replace the old text; for an empty text, the Delete key
        // removes it.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(box, text);
        else
            box->insert(text);
    }
    void click(int button) const { window()->cmdFind(button)->click(); }
    // Opens the window and fills it in; option 1 chooses Whole Word, 0 keeps the Match Case that
    // the window opens with.
    void prepare(const QString &find, const QString &replacement, int option = 0)
    {
        open();
        type("Text1", find);
        // An empty replacement leaves Text2 untouched, so the replace buttons stay as the window
        // opened them.
        if (!replacement.isEmpty())
            type("Text2", replacement);
        if (option != 0)
            window()->Option1(option)->click();
    }
    // The messages shown so far, and forgetting them.
    QStringList messages()
    {
        QStringList texts;
        for (const ScriptedPrompts::Asked &a : prompts.asked) {
            // Only an OK box titled Marquill counts as a message. Anything else is kept with a
            // prefix, so a comparison with the expected list fails and shows its text.
            if (a.kind == ScriptedPrompts::Kind::Message && a.title == QLatin1String("Marquill") &&
                a.buttons == QMessageBox::Ok)
                texts << a.text;
            else
                texts << QStringLiteral("unexpected prompt: ") + a.text;
        }
        // Forgotten, so the next call sees only newer prompts.
        prompts.asked.clear();
        return texts;
    }
    void expectMessages(int count)
    {
        // Answers are queued before the clicks that show the boxes, one OK per expected message.
        for (int i = 0; i < count; ++i)
            prompts.answerMessage(QMessageBox::Ok);
    }
};

// Non-ASCII text of `units` UTF-16 units: two-, three- and four-byte UTF-8 (the last a surrogate
// pair), so UTF-16 indices and the widget's byte positions part ways early.
QString wideText(qsizetype units)
{
    // Five UTF-16 units per piece: é and € take one each, the emoji two and the space one.
    const QString piece = QStringLiteral("é€😀 ");
    QString s;
    // Only whole pieces are added, so no surrogate pair is cut, and the rest is filled with x. For
    // 30001 units that is 6000 pieces and one x; for 40000 it is 8000 pieces and no x.
    while (s.size() + piece.size() <= units)
        s += piece;
    return s + QString(units - s.size(), u'x');
}

} // namespace

class TestFindReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingTakesTheSelection();
    void optionsAndReplaceButtons();
    void find_data();
    void find();
    void changingTheSearchTextStartsAgain();
    void matchesFarIntoThePage();
    void missingTexts_data();
    void missingTexts();
    void replace_data();
    void replace();
    void replaceAll_data();
    void replaceAll();
    void replaceAllContinuesFromFind();
    void replaceAllKeepsTheColoursAroundIt();
};

void TestFindReplace::openingTakesTheSelection()
{
    Fixture f;
    // In this page, units 7 to 10 are the BODY inside the opening tag, and units 12 to 15 are the
    // lowercase body.
    f.load(QStringLiteral("<HTML><BODY>body</BODY></HTML>"));
    QVERIFY(!f.window());
    f.page().setSelStart(7);
    f.page().setSelLength(4);
    // The menu entry answers to Ctrl+R.
    QCOMPARE(f.w->action(QStringLiteral("mnuScheme"))->shortcut(), QKeySequence(tr("Ctrl+R")));
    frmFindRe *window = f.open();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Find and Replace"));
    // Not modal, so the page stays editable while the window is open.
    QVERIFY(!window->isModal());
    // A tool window of the main window, so it stays in front of it.
    QCOMPARE(window->parentWidget(), f.w.get());
    QCOMPARE(window->windowType(), Qt::Tool);
    // The selected text fills the search box when the window opens.
    QCOMPARE(f.field("Text1")->text(), QStringLiteral("BODY"));
    QCOMPARE(window->cmdFind(FindButton)->text(), QStringLiteral("Find"));

    // Opening it again raises the same window with the new selection, searching from the top.
    f.type("Text2", QStringLiteral("x"));
    // After one Find, the button reads Find Next.
    f.click(FindButton);
    QCOMPARE(window->cmdFind(FindButton)->text(), QStringLiteral("Find Next"));
    f.page().setSelStart(12);
    f.page().setSelLength(4);
    // Opening with the window already there reuses it. There is still one window, the search box
    // takes the new selection, the replacement box keeps x, and the button is back to Find.
    QCOMPARE(f.open(), window);
    QCOMPARE(f.w->findChildren<frmFindRe *>().size(), 1);
    QCOMPARE(f.field("Text1")->text(), QStringLiteral("body"));
    QCOMPARE(f.field("Text2")->text(), QStringLiteral("x"));
    QCOMPARE(window->cmdFind(FindButton)->text(), QStringLiteral("Find"));
    f.click(FindButton);
    // With Match Case on, BODY at 7 and at 18 are passed by, so the search from the top stops at
    // the lowercase body at 12.
    QCOMPARE(f.page().SelStart(), 12);
    QVERIFY(f.messages().isEmpty());

    // Closing unloads it; the next opening starts afresh.
    QPointer<frmFindRe> closed = window;
    window->close();
    // Closing deletes the window by a deferred delete; delivering those events now lets the
    // QPointer show that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    f.open();
    // A new window has an empty replacement box and Replace off.
    QVERIFY(f.field("Text2")->text().isEmpty());
    QVERIFY(!f.window()->cmdFind(ReplaceButton)->isEnabled());
}

void TestFindReplace::optionsAndReplaceButtons()
{
    Fixture f;
    frmFindRe *window = f.open();
    QCOMPARE(f.window()->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Find This"));
    QCOMPARE(f.window()->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
             QStringLiteral("Replace With"));
    QCOMPARE(window->Option1(0)->text(), QStringLiteral("Match Case"));
    QCOMPARE(window->Option1(1)->text(), QStringLiteral("Whole Word"));
    // Match Case and Whole Word act as one choice: picking Whole Word clears Match Case, so a
    // whole-word search ignores case.
    QVERIFY(window->Option1(0)->isChecked());
    window->Option1(1)->click();
    QVERIFY(!window->Option1(0)->isChecked());

    QCOMPARE(window->cmdFind(ReplaceButton)->text(), QStringLiteral("Replace"));
    QCOMPARE(window->cmdFind(ReplaceAllButton)->text(), QStringLiteral("Replace All"));
    f.type("Text1", QStringLiteral("a"));
    // With only a search text, the replace buttons stay off; typing a replacement turns them on.
    QVERIFY(!window->cmdFind(ReplaceButton)->isEnabled());
    QVERIFY(!window->cmdFind(ReplaceAllButton)->isEnabled());
    f.type("Text2", QStringLiteral("b"));
    QVERIFY(window->cmdFind(ReplaceButton)->isEnabled());
    QVERIFY(window->cmdFind(ReplaceAllButton)->isEnabled());
    // They stay available when the replacement text is emptied again.
    f.type("Text2", QString());
    QVERIFY(f.field("Text2")->text().isEmpty());
    QVERIFY(window->cmdFind(ReplaceButton)->isEnabled());
    QVERIFY(window->cmdFind(ReplaceAllButton)->isEnabled());
}

void TestFindReplace::find_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<qsizetype>>("found");

    // found lists where each press of Find puts the selection start, in UTF-16 units; in "body,
    // and body" the second body starts at 10.
    QTest::newRow("a match at the very first character") << "body, and body"
                                                         << "body" << 0 << QList<qsizetype>{0, 10};
    QTest::newRow("match case passes other cases by") << "Body body BODY"
                                                      << "body" << 0 << QList<qsizetype>{5};
    // bodyguard and nobody hold body only inside a word. Body at 10 and body at 22 stand alone,
    // and the "." after the last one ends the word.
    QTest::newRow("whole word in any case, not inside words")
        << "bodyguard Body nobody body."
        << "body" << 1 << QList<qsizetype>{10, 22};
    // Each next search starts one character after the last match's start, so the overlapping
    // matches at 0, 1 and 2 are all found.
    QTest::newRow("the next search starts one character on")
        << "aaaa"
        << "aa" << 0 << QList<qsizetype>{0, 1, 2};
    // Each emoji is two units. The second search starts at unit 2, a whole character on, and finds
    // the pair at units 2 to 5; a third search from unit 4 has only one emoji left.
    QTest::newRow("one character on, past a surrogate pair") << "😀😀😀"
                                                             << "😀😀" << 0 << QList<qsizetype>{0, 2};
    QTest::newRow("no match at all") << "body"
                                     << "head" << 0 << QList<qsizetype>{};
}

void TestFindReplace::find()
{
    QFETCH(QString, page);
    QFETCH(QString, search);
    QFETCH(int, option);
    QFETCH(QList<qsizetype>, found);

    Fixture f;
    f.load(page);
    f.prepare(search, QString(), option);
    // Each press must select the next match. The text is compared without regard to case because
    // Whole Word rows match any case.
    for (qsizetype at : found) {
        f.click(FindButton);
        QCOMPARE(f.page().SelStart(), at);
        QCOMPARE(f.page().SelText().toLower(), search.toLower());
        QCOMPARE(f.window()->cmdFind(FindButton)->text(), QStringLiteral("Find Next"));
    }
    // After the last match, each press says so again.
    f.expectMessages(2);
    f.click(FindButton);
    f.click(FindButton);
    QCOMPARE(f.messages(), QStringList({NotFound, NotFound}));
    QCOMPARE(f.window()->cmdFind(FindButton)->text(), QStringLiteral("Find Next"));
    QCOMPARE(f.page().Text(), page);
    // Searching never marks the page changed.
    QVERIFY(!f.w->PageChanged);
    QCOMPARE(f.prompts.unexpected, 0);
}

void TestFindReplace::changingTheSearchTextStartsAgain()
{
    Fixture f;
    f.load(QStringLiteral("cat dog cat"));
    f.prepare(QStringLiteral("cat"), QString());
    f.click(FindButton);
    f.click(FindButton);
    // The second cat starts at 8.
    QCOMPARE(f.page().SelStart(), 8);
    f.type("Text1", QStringLiteral("ca"));
    // Editing the search text turns the button back to Find, and the next press searches from the
    // top.
    QCOMPARE(f.window()->cmdFind(FindButton)->text(), QStringLiteral("Find"));
    f.click(FindButton);
    QCOMPARE(f.page().SelStart(), 0);
    QCOMPARE(f.page().SelText(), QStringLiteral("ca"));
}

void TestFindReplace::matchesFarIntoThePage()
{
    // Far past 32,767 UTF-16 units, with non-ASCII text before each match.
    const QString lead = wideText(40000);
    const QString middle = wideText(30001);
    Fixture f;
    f.load(lead + QStringLiteral("needle") + middle + QStringLiteral("needle."));
    // 40000 + 6 + 30001 = 70007, well past 32,767.
    const qsizetype second = lead.size() + 6 + middle.size();
    f.prepare(QStringLiteral("needle"), QStringLiteral("pin"));
    f.click(FindButton);
    QCOMPARE(f.page().SelStart(), lead.size());
    QCOMPARE(f.page().SelText(), QStringLiteral("needle"));
    f.click(FindButton);
    QCOMPARE(f.page().SelStart(), second);
    f.expectMessages(1);
    f.click(FindButton);
    QCOMPARE(f.messages(), QStringList{NotFound});

    // Retyping the search text starts over, so Replace All begins at the top instead of after the
    // last Find.
    f.type("Text1", QStringLiteral("needle"));
    f.click(ReplaceAllButton);
    QCOMPARE(f.page().Text(), lead + QStringLiteral("pin") + middle + QStringLiteral("pin."));
    // The caret ends after the second pin: 40000 + 3 + 30001 + 3 = 70007.
    QCOMPARE(f.page().SelStart(), lead.size() + 3 + middle.size() + 3);
    QCOMPARE(f.page().SelLength(), 0);
    QVERIFY(f.messages().isEmpty());
}

void TestFindReplace::missingTexts_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("messages");

    // Each row lists, in order, the messages its click must show. Find needs no replacement, so it
    // only asks for the search text.
    QTest::newRow("Find without a search text") << int(FindButton) << ""
                                                << "" << QStringList{FillFind};
    QTest::newRow("Replace with both empty: both messages, in order")
        << int(ReplaceButton) << ""
        << "" << QStringList{FillFind, FillReplace};
    QTest::newRow("Replace without a replacement text") << int(ReplaceButton) << "cat"
                                                        << "" << QStringList{FillReplace};
    QTest::newRow("Replace without a search text") << int(ReplaceButton) << ""
                                                   << "dog" << QStringList{FillFind};
    QTest::newRow("Replace All with both empty") << int(ReplaceAllButton) << ""
                                                 << "" << QStringList{FillFind, FillReplace};
    QTest::newRow("Replace All with an empty replacement") << int(ReplaceAllButton) << "cat"
                                                           << "" << QStringList{FillReplace};
}

void TestFindReplace::missingTexts()
{
    QFETCH(int, button);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QStringList, messages);

    const QString text = QStringLiteral("cat cat");
    Fixture f;
    f.load(text);
    // Selecting the first cat makes the window open with it in the search box, which type then
    // replaces with the row's search text.
    f.page().setSelLength(3);
    f.open();
    f.type("Text1", search);
    // Typed and emptied again: the replace buttons are on, the box is empty.
    f.type("Text2", QStringLiteral("x"));
    f.type("Text2", replacement);
    // One OK per expected message.
    f.expectMessages(int(messages.size()));
    f.click(button);
    QCOMPARE(f.messages(), messages);
    QCOMPARE(f.page().Text(), text);
    QVERIFY(!f.w->PageChanged);
    QCOMPARE(f.prompts.unexpected, 0);
    // Even a Find refused for want of a search text leaves the button reading Find Next.
    if (button == FindButton)
        QCOMPARE(f.window()->cmdFind(FindButton)->text(), QStringLiteral("Find Next"));
}

void TestFindReplace::replace_data()
{
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<qsizetype>("caret");

    // A negative start means Find runs first and selects cat at 0; dog then ends at 3.
    QTest::newRow("the match Find selected")
        << qsizetype(-1) << qsizetype(0) << "dog cat cat" << qsizetype(3);
    // Units 4 to 7 are "cat " with its space. Replace swaps whatever is selected, even when it is
    // not the search text, giving "cat dogcat" with the caret at 4 + 3 = 7.
    QTest::newRow("whatever is selected")
        << qsizetype(4) << qsizetype(4) << "cat dogcat" << qsizetype(7);
    // With nothing selected there is nothing to swap, and the caret stays at 2.
    QTest::newRow("nothing selected: nothing happens")
        << qsizetype(2) << qsizetype(0) << "cat cat cat" << qsizetype(2);
}

void TestFindReplace::replace()
{
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(QString, expected);
    QFETCH(qsizetype, caret);

    const QString text = QStringLiteral("cat cat cat");
    Fixture f;
    f.load(text);
    f.prepare(QStringLiteral("cat"), QStringLiteral("dog"));
    if (selStart < 0) {
        f.click(FindButton);
    } else {
        f.page().setSelStart(selStart);
        f.page().setSelLength(selLength);
    }
    f.click(ReplaceButton);
    QCOMPARE(f.page().Text(), expected);
    QCOMPARE(f.page().SelStart(), caret);
    QCOMPARE(f.page().SelLength(), 0);
    // Set only when the text changed, so the row with nothing selected leaves it false.
    QCOMPARE(f.w->PageChanged, expected != text);
    QVERIFY(f.messages().isEmpty());
    // It does not go on to the next match.
    f.click(ReplaceButton);
    QCOMPARE(f.page().Text(), expected);
}

void TestFindReplace::replaceAll_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("expected");

    // Each original match is replaced once and the search goes on after the inserted text, so each
    // a of banana becomes aa: baanaanaa.
    QTest::newRow("longer text containing the search text") << "banana"
                                                            << "a"
                                                            << "aa" << 0 << "baanaanaa";
    // Matches do not overlap: the aa at 0 and the aa at 2 each become a.
    QTest::newRow("overlapping matches, each text once") << "aaaa"
                                                         << "aa"
                                                         << "a" << 0 << "aa";
    // The x that the replacement ends with is not found again.
    QTest::newRow("replacement ending in the search text") << "xxx"
                                                           << "x"
                                                           << "yx" << 0 << "yxyxyx";
    QTest::newRow("a match at the very first character") << "aXa"
                                                         << "a"
                                                         << "b" << 0 << "bXb";
    QTest::newRow("match case") << "cat Cat CAT"
                                << "cat"
                                << "dog" << 0 << "dog Cat CAT";
    // concat holds cat only inside a word; in "cat." the full stop ends the word.
    QTest::newRow("whole word, in any case") << "cat Cat concat cat."
                                             << "cat"
                                             << "dog" << 1 << "dog dog concat dog.";
    // Whole Word ignores case, so Grüße and grüße are both replaced: "€ 😀" + " 😀 " + "€ 😀".
    QTest::newRow("non-ASCII text and replacement") << "Grüße 😀 grüße"
                                                    << "grüße"
                                                    << "€ 😀" << 1 << "€ 😀 😀 € 😀";
    QTest::newRow("no match: nothing changes") << "cat"
                                               << "dog"
                                               << "cow" << 0 << "cat";
    // Far apart matches are written as separate edits; the page must not tell.
    const QString filler = wideText(70000);
    // The matches are at 0, 70003 and 140006.
    QTest::newRow("matches far apart") << "cat" + filler + "cat" + filler + "cat"
                                       << "cat"
                                       << "dog" << 0 << "dog" + filler + "dog" + filler + "dog";
}

void TestFindReplace::replaceAll()
{
    QFETCH(QString, page);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(int, option);
    QFETCH(QString, expected);

    Fixture f;
    f.load(page);
    f.prepare(search, replacement, option);
    f.click(ReplaceAllButton);
    QCOMPARE(f.page().Text(), expected);
    QCOMPARE(f.w->PageChanged, expected != page);
    QCOMPARE(f.page().SelLength(), 0);
    // A row with no match has nothing to undo, so only changed pages are checked.
    if (expected != page) {
        // The caret stands after the last replacement.
        QVERIFY(f.page().Text().left(f.page().SelStart()).endsWith(replacement));
        // One undo step takes the whole command back.
        f.page().undo();
        QCOMPARE(f.page().Text(), page);
        f.page().redo();
        QCOMPARE(f.page().Text(), expected);
    }
    QVERIFY(f.messages().isEmpty());
}

void TestFindReplace::replaceAllContinuesFromFind()
{
    Fixture f;
    f.load(QStringLiteral("cat cat cat"));
    f.prepare(QStringLiteral("cat"), QStringLiteral("dog"));
    // Find selects the first cat, at 0.
    f.click(FindButton);
    // After a Find it goes on after that match ...
    f.click(ReplaceAllButton);
    QCOMPARE(f.page().Text(), QStringLiteral("cat dog dog"));
    // ... and afterwards it starts again from the top.
    f.click(ReplaceAllButton);
    QCOMPARE(f.page().Text(), QStringLiteral("dog dog dog"));
    f.click(FindButton);
    // No cat is left, so Find shows the not-found message.
    QCOMPARE(f.messages(), QStringList{NotFound});
}

void TestFindReplace::replaceAllKeepsTheColoursAroundIt()
{
    // The first match stands alone; the last two, with a tag between them, are rewritten in one
    // piece together with that tag.
    const QString filler = wideText(50000);
    Fixture f;
    // Loaded empty and then filled by insertMarkup, so the tags carry their own ink on the page.
    f.load(QString());
    insertMarkup(f.page(), Markup()
                               .tag(QStringLiteral("<B>"))
                               .text(QStringLiteral("cat"))
                               .tag(QStringLiteral("</B>"))
                               .text(filler)
                               .tag(QStringLiteral("<I>"))
                               .text(QStringLiteral("cat"))
                               .tag(QStringLiteral("<BR>"))
                               .text(QStringLiteral("cat.")));
    // Reset after the markup went in, so the check below shows that Replace All marked the page
    // changed.
    f.w->PageChanged = false;
    f.prepare(QStringLiteral("cat"), QStringLiteral("tiger"));
    f.click(ReplaceAllButton);
    // Each cat becomes tiger, and the tags around and between the matches keep their text.
    const QString expected =
        QStringLiteral("<B>tiger</B>") + filler + QStringLiteral("<I>tiger<BR>tiger.");
    QCOMPARE(f.page().Text(), expected);
    QVERIFY(f.w->PageChanged);
    // One letter per UTF-16 unit: T tag, N normal (the second half of a surrogate pair shares
    // the ink of the first).
    QString inks;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected[i].isLowSurrogate()) {
            inks += inks.back();
            continue;
        }
        // Any ink other than Tag or Normal shows as "?", so the comparison points at it.
        const Ink ink = f.page().inkAt(i);
        inks += ink == Ink::Tag ? u'T' : ink == Ink::Normal ? u'N' : u'?';
    }
    // <B> gives TTT, tiger NNNNN and </B> TTTT, then the filler is all N. After it, <I> gives TTT,
    // tiger NNNNN, <BR> TTTT and "tiger." NNNNNN.
    const QString expectedInks = QStringLiteral("TTTNNNNNTTTT") + QString(filler.size(), u'N') +
                                 QStringLiteral("TTTNNNNNTTTTNNNNNN");
    QCOMPARE(inks, expectedInks);
}

MARQUILL_TEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
