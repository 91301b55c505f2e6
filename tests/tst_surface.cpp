// The source surface: positions, selection, the insertion primitives, colouring, find, files.

#include "testsupport.h"

#include "editor/colourscheme.h"
#include "editor/htmlcolouring.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/settings.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
using testsupport::inks;
using testsupport::onNextModal;

// Stores the colouring level under the STY key exactly as given, trailing space included; the
// values used throughout are "None", "Basic " and "Advanced ", and schemeFromSettings expects
// "Advanced " back verbatim after a save.
void setLevel(const QString &level)
{
    Settings().save(SettingKeys::STY, level);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per data
// row; inks(s) yields one letter per UTF-16 unit, as the expected strings' lengths show, e.g. 16
// letters for a page holding one non-BMP character.
class TestSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function, so a test that switches to None or Advanced
    // cannot leak its level into the next one.
    void init()
    {
        setLevel(QStringLiteral("Basic "));
    }

    void positions_data();
    void positions();
    void selectionRoundTrip_data();
    void selectionRoundTrip();

    void appendKeepsSelectionInInk();
    void colouredInsertionThenTyping();
    void wrapWithoutSelection();
    void wrapAroundSelection();
    void insertMarkupIsOneUndoStep();
    void insertedLineEndsFollowThePage_data();
    void insertedLineEndsFollowThePage();
    void resetTypingColourKeepsSelectionColours();
    void textWithNulBytes();

    void recolour_data();
    void recolour();
    void recolourChangesColoursOnly();
    void recolourLevelNone();
    void advancedRecoloursWhileTyping();
    void advancedCommentOpensAndCloses();
    void undoOfDeletionIsRecoloured();
    void largePageColouredAsOnePass_data();
    void largePageColouredAsOnePass();

    void find_data();
    void find();
    void findWithinSelection();
    void span();

    void fileRoundTrip_data();
    void fileRoundTrip();
    void saveFailureLeavesOldFile();
    void loadMissingFile();

    void schemeFromSettings();
};

// ---- positions

void TestSurface::positions_data()
{
    QTest::addColumn<QString>("text");
    // The rows cover each line-end style, multi-byte UTF-8 characters and surrogate pairs, since
    // positions are byte offsets while indexes are UTF-16 units.
    QTest::newRow("ascii with CR LF") << QStringLiteral("ab\r\ncd\r\n\r\nef");
    QTest::newRow("LF only") << QStringLiteral("ab\ncd\n\nef\n");
    QTest::newRow("CR only") << QStringLiteral("ab\rcd\r");
    QTest::newRow("mixed line ends") << QStringLiteral("a\r\nb\nc\rd");
    QTest::newRow("non-ASCII on several lines")
        << QStringLiteral("caf\u00e9\r\n\u20ac 5\r\n\u65e5\u672c\u8a9e");
    QTest::newRow("surrogate pairs") << QStringLiteral("a\U0001F600b\r\n\U0001F600\U0001F601c");
}

// positionFromIndex must give the UTF-8 byte length of the text before the index, and
// indexFromPosition must invert it; in "café\r\n€ 5", index 4 maps to byte 5 because é takes two
// bytes.
void TestSurface::positions()
{
    QFETCH(QString, text);
    SourceSurface s;
    s.setText(text);
    QCOMPARE(s.Text(), text);
    QCOMPARE(s.textLength(), text.size());
    // Every UTF-16 boundary maps to a byte position and back (the middle of a surrogate pair is
    // not a boundary).
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // A low surrogate at i means i falls inside a pair; in "a😀b", index 2 must map to byte 1,
        // the start of the emoji, and the round trip is skipped because byte 1 maps back to index
        // 1, not 2.
        if (i > 0 && i < text.size() && text.at(i).isLowSurrogate()) {
            // Between the halves of a pair: the position of the character the pair makes.
            QCOMPARE(s.positionFromIndex(i), qsizetype(text.left(i - 1).toUtf8().size()));
            continue;
        }
        const qsizetype pos = s.positionFromIndex(i);
        QCOMPARE(pos, qsizetype(text.left(i).toUtf8().size()));
        QCOMPARE(s.indexFromPosition(pos), i);
    }
}

void TestSurface::selectionRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // Indexes are UTF-16 units: é0 t1 é2, CR3 LF4, "<B>" at 5 to 7, the emoji at 8 and 9, and
    // "</B>" from 10.
    const QString t = QStringLiteral("\u00e9t\u00e9\r\n<B>\U0001F600</B>\r\nfin");
    QTest::newRow("inside the first line") << t << 1 << 2;
    QTest::newRow("across CR LF") << t << 2 << 5;
    QTest::newRow("just the CR LF") << t << 3 << 2;
    QTest::newRow("a surrogate pair") << t << 8 << 2;
    QTest::newRow("to the end") << t << 10 << int(t.size() - 10);
    QTest::newRow("caret only") << t << 6 << 0;
}

void TestSurface::selectionRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    SourceSurface s;
    s.setText(text);
    // Setting the start alone collapses the selection to a caret, which the zero length check
    // below confirms before the length is applied.
    s.setSelStart(start);
    QCOMPARE(s.SelLength(), 0);
    s.setSelLength(length);
    QCOMPARE(s.SelStart(), start);
    QCOMPARE(s.SelLength(), length);
    QCOMPARE(s.SelText(), text.mid(start, length));
}

// ---- insertion primitives

void TestSurface::appendKeepsSelectionInInk()
{
    // With the whole text selected, InsertTag appends after the selection rather than replacing
    // it, turns the selected text into tag ink too, and leaves a caret after the new tag at 4.
    SourceSurface s;
    s.setText(QStringLiteral("abc"));
    s.setSelStart(0);
    s.setSelLength(3);
    InsertTag(s, QStringLiteral("X"));
    QCOMPARE(s.Text(), QStringLiteral("abcX"));
    QCOMPARE(inks(s), QStringLiteral("TTTT"));
    QCOMPARE(s.SelStart(), 4);
    QCOMPARE(s.SelLength(), 0);
}

void TestSurface::colouredInsertionThenTyping()
{
    SourceSurface s;
    s.setText(QStringLiteral("[]"));
    s.setSelStart(1);
    // Each Markup part takes its own ink: the 12-character tag T, the text N, the link L; the
    // caret ends after "</A>" at 1 + 12 + 2 + 4 = 19, and typing there gets normal ink, so
    // insertMarkup leaves the typing ink reset.
    insertMarkup(s, Markup().tag(QStringLiteral("<A HREF=\"x\">"))
                        .text(QStringLiteral("go"))
                        .link(QStringLiteral("</A>")));
    QCOMPARE(s.Text(), QStringLiteral("[<A HREF=\"x\">go</A>]"));
    QCOMPARE(inks(s), QStringLiteral("NTTTTTTTTTTTTNNLLLLN"));
    QCOMPARE(s.SelStart(), 19);
    QTest::keyClicks(&s, QStringLiteral("ok"));
    QCOMPARE(s.Text(), QStringLiteral("[<A HREF=\"x\">go</A>ok]"));
    QCOMPARE(inks(s).mid(19, 2), QStringLiteral("NN"));

    // Without the reset, what is typed next takes the insertion ink.
    InsertTag(s, QStringLiteral("<P>"));
    // After "ok" the caret is at 21, InsertTag fills 21 to 23, so the typed "z" lands at 24 and
    // keeps the tag ink InsertTag left behind.
    QTest::keyClicks(&s, QStringLiteral("z"));
    QCOMPARE(inks(s).mid(24, 1), QStringLiteral("T"));
}

void TestSurface::wrapWithoutSelection()
{
    SourceSurface s;
    s.setText(QStringLiteral("ab"));
    s.setSelStart(1);
    // With only a caret both tags go in at it and the caret ends after the closing tag: 1 + 3 + 4
    // = 8.
    WrapSelection(s, QStringLiteral("<B>"), QStringLiteral("</B>"));
    QCOMPARE(s.Text(), QStringLiteral("a<B></B>b"));
    QCOMPARE(s.SelStart(), 8);
    QCOMPARE(s.SelLength(), 0);
}

void TestSurface::wrapAroundSelection()
{
    SourceSurface s;
    s.setText(QStringLiteral("x \u00e9t\u00e9 y"));
    // The selection is "été" at 2 to 4; after wrapping, the caret sits after "</I>" at 2 + 3 + 3 +
    // 4 = 12 with nothing selected in between.
    s.setSelStart(2);
    s.setSelLength(3);
    s.setInsertionInk(Ink::Tag);
    WrapSelection(s, QStringLiteral("<I>"), QStringLiteral("</I>"));
    QCOMPARE(s.Text(), QStringLiteral("x <I>\u00e9t\u00e9</I> y"));
    QCOMPARE(s.SelStart(), 12);
    QCOMPARE(s.insertionInk(), Ink::Tag); // wrapping leaves the ink alone
}

void TestSurface::insertMarkupIsOneUndoStep()
{
    SourceSurface s;
    s.setText(QStringLiteral("start"));
    s.setSelStart(5);
    insertMarkup(s, Markup().tag(QStringLiteral("<B>")).text(QStringLiteral("b")).tag(
                        QStringLiteral("</B>")));
    QCOMPARE(s.Text(), QStringLiteral("start<B>b</B>"));
    // A single undo must remove all three parts at once; separate undo steps per part would leave
    // "start<B>b" behind.
    s.undo();
    QCOMPARE(s.Text(), QStringLiteral("start"));
}

void TestSurface::insertedLineEndsFollowThePage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("expected");
    // The inserted tag always carries CR LF; the expected text shows it rewritten to the line end
    // of the loaded page.
    QTest::newRow("CR LF page keeps CR LF") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb<P>\r\nx");
    QTest::newRow("LF page gets LF") << QByteArray("a\nb") << QStringLiteral("a\nb<P>\nx");
    QTest::newRow("CR page gets CR") << QByteArray("a\rb") << QStringLiteral("a\rb<P>\rx");
}

void TestSurface::insertedLineEndsFollowThePage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.html"));
    testsupport::writeAll(path, page);
    SourceSurface s;
    QVERIFY(s.LoadFile(path).ok);
    // Placing the caret at textLength appends the markup after the last character of the page.
    s.setSelStart(s.textLength());
    insertMarkup(s, Markup().tag(QStringLiteral("<P>\r\n")).text(QStringLiteral("x")));
    QCOMPARE(s.Text(), expected);
}

void TestSurface::resetTypingColourKeepsSelectionColours()
{
    SourceSurface s;
    // After RecolourPage "<B>" is in tag ink; resetting with all four characters selected must
    // keep those inks and change only the ink used for what is typed next.
    s.setText(QStringLiteral("<B>x"));
    RecolourPage(s);
    s.setSelStart(0);
    s.setSelLength(4);
    ResetTypingColour(s);
    QCOMPARE(inks(s), QStringLiteral("TTTN"));
    QCOMPARE(s.insertionInk(), Ink::Normal);
}

void TestSurface::textWithNulBytes()
{
    SourceSurface s;
    // Six UTF-16 units: a, NUL, b, CR, LF, NUL; the NULs must count towards the length, survive
    // selection, and be accepted inside replacement text.
    const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b\r\n") + QChar(0);
    s.setText(text);
    QCOMPARE(s.Text(), text);
    QCOMPARE(s.textLength(), 6);
    s.setSelStart(1);
    s.setSelLength(2);
    QCOMPARE(s.SelText(), QString(QChar(0)) + QStringLiteral("b"));
    s.setSelText(QStringLiteral("<") + QChar(0) + QStringLiteral(">"));
    QCOMPARE(s.Text(), QStringLiteral("a<") + QChar(0) + QStringLiteral(">\r\n") + QChar(0));
}

// ---- colouring

void TestSurface::recolour_data()
{
    // Each expected string has one letter per UTF-16 unit: N normal, T tag, L link, P picture, S
    // script.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain text") << QStringLiteral("hi") << QStringLiteral("NN");
    QTest::newRow("tag around text") << QStringLiteral("a<B>b</B>") << QStringLiteral("NTTTNTTTT");
    // A lowercase "<a" still opens a link, and the closing "</A>" is in link ink as well.
    QTest::newRow("anchor open and close")
        << QStringLiteral("<a href=x>t</A>") << QStringLiteral("LLLLLLLLLLNLLLL");
    QTest::newRow("tag that only starts with A is no anchor")
        << QStringLiteral("<ABBR>") << QStringLiteral("TTTTTT");
    QTest::newRow("picture") << QStringLiteral("<IMG SRC=\"p.gif\">.")
                             << QStringLiteral("PPPPPPPPPPPPPPPPPN");
    // Everything from "<SCRIPT>" through "</script>" is script ink, including "<b" inside it,
    // which is not coloured as a tag.
    QTest::newRow("script through its end tag")
        << QStringLiteral("<SCRIPT>a<b</script>x") << QStringLiteral("SSSSSSSSSSSSSSSSSSSSN");
    QTest::newRow("comment with a tag inside")
        << QStringLiteral("<!-- <B> -->z") << QStringLiteral("TTTTTTTTTTTTN");
    // A "<" followed by a space opens no tag, so the whole line stays normal.
    QTest::newRow("less-than that opens nothing") << QStringLiteral("a < b") << QStringLiteral("NNNNN");
    QTest::newRow("quoted greater-than stays in the tag")
        << QStringLiteral("<P title=\"a>b\">c") << QStringLiteral("TTTTTTTTTTTTTTTN");
    // The apostrophe in "don't" does not start a quote, so the tag still ends at its ">" and "x"
    // is normal.
    QTest::newRow("stray apostrophe does not swallow the page")
        << QStringLiteral("<P don't>x") << QStringLiteral("TTTTTTTTTN");
    QTest::newRow("tag across lines") << QStringLiteral("<P\r\nALIGN=x>y")
                                      << QStringLiteral("TTTTTTTTTTTTN");
    QTest::newRow("unfinished tag at the end") << QStringLiteral("x<TABLE") << QStringLiteral("NTTTTTT");
    // é is one unit, the link tag 13 units including €, and the emoji two units, giving 16 letters
    // although the UTF-8 bytes differ.
    QTest::newRow("non-ASCII inside and outside")
        << QStringLiteral("\u00e9<A title=\"\u20ac\">\U0001F600")
        << QStringLiteral("NLLLLLLLLLLLLLNN");
}

void TestSurface::recolour()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    SourceSurface s;
    s.setText(html);
    RecolourPage(s);
    QCOMPARE(inks(s), expected);
}

// Recolouring at every level must touch inks only: the text, the selection, the modified flag and
// the Change signal all stay as they were.
void TestSurface::recolourChangesColoursOnly()
{
    SourceSurface s;
    const QString page = QStringLiteral("<HTML>\r\n<BODY>\u00e9<A HREF=\"a\">x</A>") + QChar(0) +
                         QStringLiteral("<SCRIPT>\r\nif (a<b) {}\r\n</SCRIPT>\r\n</BODY>\r\n");
    s.setText(page);
    s.setSelStart(9);
    s.setSelLength(4);
    const bool modified = s.isModified();
    // The spy is created after setText, so only signals raised by recolouring are counted.
    QSignalSpy changes(&s, &SourceSurface::Change);
    for (const char *level : {"None", "Basic ", "Advanced "}) {
        setLevel(QString::fromLatin1(level));
        RecolourPage(s);
        QCOMPARE(s.Text(), page);
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(s.SelStart(), 9);
    QCOMPARE(s.SelLength(), 4);
    QCOMPARE(s.isModified(), modified);
}

// Switching to None and recolouring turns existing tag inks back to N, and the scheme also maps
// the tag ink to the normal colour.
void TestSurface::recolourLevelNone()
{
    SourceSurface s;
    s.setText(QStringLiteral("<B>x</B>"));
    RecolourPage(s);
    QCOMPARE(inks(s), QStringLiteral("TTTNTTTT"));
    setLevel(QStringLiteral("None"));
    RecolourPage(s);
    QCOMPARE(inks(s), QStringLiteral("NNNNNNNN"));
    // At level None even the element inks are shown in the normal colour.
    QCOMPARE(s.scheme().colour(Ink::Tag), s.scheme().colour(Ink::Normal));
}

// At Advanced, typed "<B>" at index 4 is recoloured at once into tag ink at 4 to 6, while the rest
// of both lines stays normal.
void TestSurface::advancedRecoloursWhileTyping()
{
    setLevel(QStringLiteral("Advanced "));
    SourceSurface s;
    s.setText(QStringLiteral("line one\r\nline two"));
    RecolourPage(s);
    s.setSelStart(4);
    QTest::keyClicks(&s, QStringLiteral("<B>"));
    QCOMPARE(s.Text(), QStringLiteral("line<B> one\r\nline two"));
    QCOMPARE(inks(s), QStringLiteral("NNNNTTTNNNNNNNNNNNNNN"));
    // Basic leaves typed markup in the typing ink.
    setLevel(QStringLiteral("Basic "));
    SourceSurface b;
    b.setText(QStringLiteral("x"));
    RecolourPage(b);
    QTest::keyClicks(&b, QStringLiteral("<I>"));
    QCOMPARE(inks(b), QStringLiteral("NNNN"));
}

// The page is 20 units; typing "<!--" at the start puts all 20 into tag ink, so comment state must
// carry across line ends.
void TestSurface::advancedCommentOpensAndCloses()
{
    setLevel(QStringLiteral("Advanced "));
    SourceSurface s;
    s.setText(QStringLiteral("a\r\n<B>b</B>\r\nc\r\n"));
    RecolourPage(s);
    s.setSelStart(0);
    QTest::keyClicks(&s, QStringLiteral("<!--"));
    // Everything after an unclosed comment is in the tag ink, on every line.
    QCOMPARE(inks(s), QStringLiteral("TTTTTTTTTTTTTTTTTTTT"));
    // Index 5 is just after "a"; closing the comment there gives "<!--a-->" eight T, then the
    // lines after it are recoloured back to their own inks.
    s.setSelStart(5);
    QTest::keyClicks(&s, QStringLiteral("-->"));
    QCOMPARE(s.Text(), QStringLiteral("<!--a-->\r\n<B>b</B>\r\nc\r\n"));
    QCOMPARE(inks(s), QStringLiteral("TTTTTTTTNNTTTNTTTTNNNNN"));
}

// Deleting the image tag and undoing it must restore picture ink on the 11 restored units, not
// leave them in the ink of the deletion point.
void TestSurface::undoOfDeletionIsRecoloured()
{
    SourceSurface s;
    s.setText(QStringLiteral("x<IMG SRC=a>y"));
    RecolourPage(s);
    s.setSelStart(1);
    s.setSelLength(11);
    ReplaceSelection(s, QString());
    QCOMPARE(s.Text(), QStringLiteral("xy"));
    s.undo();
    QCOMPARE(s.Text(), QStringLiteral("x<IMG SRC=a>y"));
    QCOMPARE(inks(s), QStringLiteral("NPPPPPPPPPPPN"));
}

void TestSurface::largePageColouredAsOnePass_data()
{
    QTest::addColumn<QString>("level");
    QTest::newRow("Basic") << QStringLiteral("Basic ");
    QTest::newRow("Advanced") << QStringLiteral("Advanced ");
}

// A page far larger than one colouring chunk, with constructs spanning the chunk boundaries and a
// line longer than a chunk, comes out exactly as one uninterrupted pass over the bytes would
// colour it, line states included.
void TestSurface::largePageColouredAsOnePass()
{
    QFETCH(QString, level);
    setLevel(level);
    QByteArray page;
    int n = 0;
    while (page.size() < 900 * 1024) {
        switch (n++ % 5) {
        case 0: page += "<P ALIGN=\"Center\">caf\xc3\xa9 <A HREF=\"x.html\">x</A></P>\r\n"; break;
        case 1: page += "<!-- a comment\r\nover two lines --><IMG SRC=\"a.gif\">\r\n"; break;
        case 2: page += "<SCRIPT>\r\nif (a < b) { c = \"</B>\"; }\r\n</SCRIPT>\r\n"; break;
        case 3: page += "plain text with a < sign and \xe2\x82\xac\n"; break;
        default:
            if (n % 97 == 0)
                page += QByteArray(300 * 1024, 'w') + "<B>\r\n"; // longer than a chunk
            else
                page += "<TABLE BORDER=\"1\"><TR><TD>cell</TD></TR></TABLE>\r\n";
        }
    }
    SourceSurface s;
    s.setText(QString::fromUtf8(page));
    RecolourPage(s);

    // The reference colouring is one HtmlColouring::colour call over the whole byte buffer from
    // TextState, with a callback collecting one state per finished line.
    QByteArray expected(page.size(), '\0');
    QList<HtmlColouring::State> lineStates;
    HtmlColouring::colour(page.constData(), page.size(), 0, page.size(), expected.data(),
                          HtmlColouring::TextState,
                          [&](HtmlColouring::State st) { lineStates.append(st); });
    // Scintilla stores styles per byte, so the reference is compared byte by byte, failing on the
    // first mismatch with its byte offset.
    for (qsizetype pos = 0; pos < page.size(); ++pos) {
        if (s.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)pos) != expected.at(pos))
            QFAIL(qPrintable(QStringLiteral("style differs at byte %1").arg(pos)));
    }
    // Line states are collected at both levels but compared only at Advanced.
    if (level == QLatin1String("Advanced ")) {
        for (int line = 0; line < lineStates.size(); ++line)
            QCOMPARE(int(s.SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, (unsigned long)line)),
                     lineStates.at(line));
    }
}

// ---- find and span

void TestSurface::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expected");
    // Indexes: é0, CR1, LF2, "The" at 3, "cat" at 7, "scattered" at 11 with "cat" at 12, "CAT" at
    // 22, CR LF, "cat" at 27; the row names show 4 is match case, 2 whole word, 6 both.
    const QString t = QStringLiteral("\u00e9\r\nThe cat scattered; CAT\r\ncat");
    QTest::newRow("first character of the page") << t << QStringLiteral("\u00e9") << 0 << 0 << 0;
    QTest::newRow("ignores case by default") << t << QStringLiteral("the") << 0 << 0 << 3;
    QTest::newRow("match case") << t << QStringLiteral("CAT") << 0 << 4 << 22;
    QTest::newRow("inside a word without whole word") << t << QStringLiteral("cat") << 8 << 0 << 12;
    QTest::newRow("whole word skips scattered") << t << QStringLiteral("cat") << 8 << 2 << 22;
    // Whole word rules out 12 and match case rules out 22, leaving only the last "cat" at 27.
    QTest::newRow("whole word and match case") << t << QStringLiteral("cat") << 8 << 6 << 27;
    QTest::newRow("start past every match") << t << QStringLiteral("The") << 4 << 4 << -1;
    QTest::newRow("not there") << t << QStringLiteral("dog") << 0 << 0 << -1;
}

void TestSurface::find()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, start);
    QFETCH(int, options);
    QFETCH(int, expected);
    SourceSurface s;
    s.setText(text);
    // Find searches from start to the end of the page, returns the match's index or -1, and
    // selects the match.
    QCOMPARE(s.Find(needle, start, s.textLength(), options), expected);
    if (expected >= 0) {
        QCOMPARE(s.SelStart(), expected);
        // The check ignores case because a search that ignores case may select text that differs
        // in case from the needle.
        QCOMPARE(s.SelText().compare(needle, Qt::CaseInsensitive), 0);
    }
}

void TestSurface::findWithinSelection()
{
    SourceSurface s;
    s.setText(QStringLiteral("<B>a</B> <B>b</B>"));
    // The selection is " <B>b</B>", units 8 to 16, so a search limited to it must skip the "<B>"
    // at 0.
    s.setSelStart(8);
    s.setSelLength(9);
    // Neither start nor end: the search stays inside the selection.
    QCOMPARE(s.Find(QStringLiteral("<B>"), std::nullopt, std::nullopt, SourceSurface::WholeWord), 9);
    // With only a caret at 0, the default search finds the "B" at 1, since case is ignored by
    // default.
    s.setSelStart(0);
    QCOMPARE(s.Find(QStringLiteral("b")), 1);
}

void TestSurface::span()
{
    SourceSurface s;
    // Units: a0 b1, spaces 2 and 3, é4 é5, x6.
    s.setText(QStringLiteral("ab  \u00e9\u00e9x"));
    s.setSelStart(2);
    // As the three cases show, the second argument picks forward or backward and the third spans
    // characters not in the set: from 2 forward over the two spaces, from 4 forward up to x, from
    // 2 backward over "ab".
    s.Span(QStringLiteral(" "), true, false);
    QCOMPARE(s.SelStart(), 2);
    QCOMPARE(s.SelLength(), 2);
    s.setSelStart(4);
    s.Span(QStringLiteral("x"), true, true);
    QCOMPARE(s.SelText(), QStringLiteral("\u00e9\u00e9"));
    s.setSelStart(2);
    s.Span(QStringLiteral("ab"), false, false);
    QCOMPARE(s.SelStart(), 0);
    QCOMPARE(s.SelLength(), 2);
}

// ---- files

void TestSurface::fileRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row must come back byte for byte after load, recolour and save: encodings with and
    // without BOM, declared charsets, line ends, NULs, invalid UTF-8 and an empty file.
    QTest::newRow("UTF-8 with CR LF") << QByteArray("<P>caf\xc3\xa9</P>\r\n<P>\xe2\x82\xac</P>\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf<P>\xc3\xa9</P>\r\n");
    QTest::newRow("Windows-1252") << QByteArray("<P>caf\xe9 \x80 \x81 \x9f</P>\r\n");
    QTest::newRow("declared latin-1")
        << QByteArray("<meta charset=\"iso-8859-1\"><P>\xe9\xff</P>\n");
    QTest::newRow("LF only") << QByteArray("<P>\na\nb\n");
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\n");
    // The length is given because the literal contains NULs; the 14 bytes are a, NUL, b, CR, LF,
    // NUL, "<B>", NUL, "</B>".
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n\0<B>\0</B>", 14);
    QTest::newRow("declared UTF-8 with bad bytes")
        << QByteArray("<meta charset=utf-8><P>\xe9\xc3</P>");
    QTest::newRow("empty file") << QByteArray();
}

void TestSurface::fileRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.html"));
    const QString out = dir.filePath(QStringLiteral("out.html"));
    testsupport::writeAll(in, bytes);
    SourceSurface s;
    QVERIFY(s.LoadFile(in).ok);
    RecolourPage(s);
    QVERIFY(s.SaveFile(out).ok);
    QCOMPARE(testsupport::readAll(out), bytes);
}

void TestSurface::saveFailureLeavesOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    testsupport::writeAll(path, "old");
    SourceSurface s;
    s.setText(QStringLiteral("new"));
    // A file standing where a folder should be: no save can succeed, even as root.
    const QString blocked = dir.filePath(QStringLiteral("page.html/inside.html"));
    const FileResult r = s.SaveFile(blocked);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    // The failed save must report an error and leave the existing file's bytes untouched.
    QCOMPARE(testsupport::readAll(path), QByteArray("old"));
}

void TestSurface::loadMissingFile()
{
    SourceSurface s;
    s.setText(QStringLiteral("kept"));
    const auto r = s.LoadFile(testsupport::sandboxRoot() + QStringLiteral("/no/such.html"));
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    // A failed load must report an error and keep the text already on the surface.
    QCOMPARE(s.Text(), QStringLiteral("kept"));
}

void TestSurface::schemeFromSettings()
{
    Settings settings;
    setLevel(QStringLiteral("Advanced "));
    // Colours are decimal strings; the expected results show "255" read as pure red.
    settings.save(SettingKeys::cc1, QStringLiteral("255"));        // red
    // This is the signed form of 0x80000012: 2147483666 − 4294967296 = −2147483630; it resolves to
    // the palette's button text colour and is saved back below in unsigned form.
    settings.save(SettingKeys::cc2, QStringLiteral("-2147483630")); // system button text
    settings.save(SettingKeys::cc3, QStringLiteral("not a colour"));
    settings.save(SettingKeys::cc4, QString());
    const ColourScheme scheme = ColourScheme::load(settings);
    QCOMPARE(scheme.level, ColourScheme::Level::Advanced);
    QCOMPARE(scheme.colour(Ink::Tag), QColor(255, 0, 0));
    QCOMPARE(scheme.colour(Ink::Link), QApplication::palette().color(QPalette::ButtonText));
    // The unparsable and empty values fall back to the default element colours at their index.
    QCOMPARE(scheme.elements[2], ColourScheme::defaultElements()[2]);
    QCOMPARE(scheme.elements[3], ColourScheme::defaultElements()[3]);
    // Defaults differ from each other and from the normal text so each element stands out.
    const auto d = ColourScheme::defaultElements();
    for (size_t i = 0; i < d.size(); ++i) {
        QVERIFY(colourFromValue(d[i]) != colourFromValue(NormalTextColour));
        for (size_t j = i + 1; j < d.size(); ++j)
            QVERIFY(d[i] != d[j]);
    }
    scheme.save(settings);
    // Saving writes the level back with its trailing space and the system colour as the unsigned
    // number.
    QCOMPARE(settings.get(SettingKeys::STY), QStringLiteral("Advanced "));
    QCOMPARE(settings.get(SettingKeys::cc2), QString::number(0x80000012u));
    // Settings persist between tests and init resets only STY, so the colour keys are cleared here
    // to keep them from reaching later tests.
    for (const SettingKey *k : {&SettingKeys::cc1, &SettingKeys::cc2, &SettingKeys::cc3,
                                &SettingKeys::cc4})
        settings.save(*k, QString());
}

// The .moc include below is required because TestSurface declares Q_OBJECT inside this source
// file.
MARQUILL_TEST_MAIN(TestSurface)
#include "tst_surface.moc"
