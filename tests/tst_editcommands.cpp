// Commands on the page source: the Insert menu's markup, Delete, Current Tag, the context menu
// with its clipboard commands, and the modified flag, all through the real main window.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "editor/sourcesurface.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>

#include <memory>

// A stretch of the expected page and the ink it is shown in: N normal, T tag.
struct Run
{
    QString text;
    // inksOf repeats this letter once for each UTF-16 unit of text.
    QChar ink;
};
using Runs = QList<Run>;
// Registering Runs as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Runs)

namespace {
using testsupport::inks;
using testsupport::onNextModal;

const QString CrLf = QStringLiteral("\r\n");

// A run in normal ink.
Run N(const QString &text)
{
    return {text, u'N'};
}

// A run in tag ink.
Run T(const QString &text)
{
    return {text, u'T'};
}

// The page text the runs describe, run by run.
QString textOf(const Runs &runs)
{
    QString s;
    for (const Run &r : runs)
        s += r.text;
    return s;
}

// One ink letter per character, to compare with testsupport::inks; for example {N("[ab"),
// T("<br>"), N("]")} gives "NNNTTTTN".
QString inksOf(const Runs &runs)
{
    QString s;
    for (const Run &r : runs)
        s += QString(r.text.size(), r.ink);
    return s;
}

// A list block as the list commands write it; with "<OL>" and "</OL>" the text is
// "\r\n<OL>Topic\r\n<li>One\r\n<li>Two\r\n</OL>\r\n", all in tag ink except the three lines of
// words.
Runs listRuns(const QString &open, const QString &close)
{
    return {T(CrLf),         T(open),         N(QStringLiteral("Topic") + CrLf),
            T("<li>"),       N("One" + CrLf), T("<li>"),
            N("Two" + CrLf), T(close + CrLf)};
}

// The three-column table of mnuTable: tag lines in tag ink, and each column's text plus the empty
// line after it in normal ink.
Runs newsPaperRuns()
{
    return {T(CrLf),
            T("<TABLE WIDTH=\"99%\">" + CrLf),
            T("<TR><TD WIDTH=\"33%\">" + CrLf),
            N("Left column text in here." + CrLf),
            N(CrLf),
            T("</TD>" + CrLf),
            T("<TD WIDTH=\"33%\">" + CrLf),
            N("Center column text in here." + CrLf),
            N(CrLf),
            T("</TD>" + CrLf),
            T("<TD WIDTH=\"33%\">" + CrLf),
            N("Right column text in here." + CrLf),
            N(CrLf),
            T("</TD>" + CrLf),
            T("</TR>" + CrLf),
            T("</TABLE>" + CrLf)};
}

// prompts and shell are declared before w, so they are built before the editor that is given them
// and destroyed after it.
struct Fixture
{
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<fRTFEditor> w;

    Fixture() { w = std::make_unique<fRTFEditor>(prompts, shell); }
    // The editor's source surface, where every check reads text, selection and inks.
    SourceSurface &s() const { return *w->rtfData(); }
    // The page "[ab]" with "ab" selected, or with the caret after it.
    void abPage(bool selected)
    {
        s().setText(QStringLiteral("[ab]"));
        // With a selection, "ab" spans positions 1 and 2; otherwise the caret sits at 3, between
        // "b" and "]".
        s().setSelStart(selected ? 1 : 3);
        s().setSelLength(selected ? 2 : 0);
    }
    void select(qsizetype start, qsizetype length)
    {
        s().setSelStart(start);
        s().setSelLength(length);
    }
    // Finds the menu action by its object name and fails if it is missing or disabled, before
    // triggering it.
    void trigger(const QString &name)
    {
        QAction *a = w->action(name);
        QVERIFY2(a, qPrintable(name));
        QVERIFY2(a->isEnabled(), qPrintable(name));
        a->trigger();
    }
    // The context menu is looked up by its object name, mnuEdit2.
    QMenu *contextMenu() const { return w->findChild<QMenu *>(QStringLiteral("mnuEdit2")); }
};

} // namespace

// Every case drives the real main window through its named actions and checks the source text, its
// inks, the selection and the prompts asked.
class TestEditCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertCommands_data();
    void insertCommands();
    void comment_data();
    void comment();
    void downloadFile_data();
    void downloadFile();
    void deleteCommands_data();
    void deleteCommands();

    void selectTag_data();
    void selectTag();
    void selectTagFarIntoALargePage();

    void contextMenuClipboard();
    void contextPasteOfAPicture();
    void contextPasteKeepsThePageLineEnds_data();
    void contextPasteKeepsThePageLineEnds();

    void contextMenuEntries();
    void rightClickShowsTheContextMenu_data();
    void rightClickShowsTheContextMenu();
    void keyboardOpensTheContextMenu_data();
    void keyboardOpensTheContextMenu();

    void pageChanged();
};

// ---- Insert menu and formatting

void TestEditCommands::insertCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<Runs>("expected");

    // Blocks are appended after the selection, which takes the ink of their first piece.
    const auto block = [](const char *command, const Runs &pieces) {
        QTest::addRow("%s", command)
            << QString::fromLatin1(command) << false << (Runs{N("[ab")} + pieces + Runs{N("]")});
        // With "ab" selected the selection stays and is recoloured in the ink of the block's first
        // piece: mnuSpacer gives "[ab&nbsp;]" with inks "NTTTTTTTTN".
        QTest::addRow("%s after a selection", command)
            << QString::fromLatin1(command) << true
            << (Runs{N("["), Run{QStringLiteral("ab"), pieces.first().ink}} + pieces +
                Runs{N("]")});
    };
    // Unlike the blocks, a line break takes the place of a selection.
    QTest::newRow("mnuBreak") << QStringLiteral("mnuBreak") << false
                              << Runs{N("[ab"), T("<br>"), N("]")};
    QTest::newRow("mnuBreak replaces the selection")
        << QStringLiteral("mnuBreak") << true << Runs{N("["), T("<br>"), N("]")};
    block("mnuSpacer", {T("&nbsp;")});
    block("mnusep", {T(CrLf), T("<HR WIDTH=\"90%\"ALIGN=\"CENTER\" NOSHADE>" + CrLf)});
    block("mnuBull", listRuns("<List>", "</List>"));
    block("mnuSquarees", listRuns("<UL TYPE=\"square\">", "</UL>"));
    block("mnuNumbers", listRuns("<OL>", "</OL>"));
    block("mnuRoman", listRuns("<OL TYPE=\"I\">", "</OL>"));
    block("mnuTable", newsPaperRuns());

    // Wrapping leaves the ink alone: what it writes is in the ink of the moment, normal.
    const struct
    {
        const char *command, *open, *close;
    } pairs[] = {
        {"mnuBold", "<B>", "</B>"},
        {"mnuItalic", "<I>", "</I>"},
        {"mnuUnder", "<U>", "</U>"},
        {"mnuStrike", "<S>", "</S>"},
        {"mnuSmall", "<SMALL>", "</SMALL>"},
        {"mnuLarge", "<Big>", "</BIG>"},
        {"mnuPre", "<PRE>", "</PRE>"},
        {"mnuLeft", "<p align=\"Left\">", "</p>"},
        {"mnuCenter2", "<p align=\"Center\">", "</p>"},
        {"mnuRight2", "<p align=\"Right\">", "</p>"},
    };
    // Each pair gives two rows: the tags written empty at the caret, or wrapped around the
    // selected "ab", and either way in normal ink.
    for (const auto &p : pairs) {
        const QString open = QString::fromLatin1(p.open), close = QString::fromLatin1(p.close);
        QTest::addRow("%s", p.command)
            << QString::fromLatin1(p.command) << false << Runs{N("[ab" + open + close), N("]")};
        QTest::addRow("%s around a selection", p.command)
            << QString::fromLatin1(p.command) << true << Runs{N("[" + open + "ab" + close), N("]")};
    }
}

void TestEditCommands::insertCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, selected);
    QFETCH(Runs, expected);
    Fixture f;
    f.abPage(selected);
    f.trigger(command);
    QCOMPARE(f.s().Text(), textOf(expected));
    // Every expected page ends with its single "]", so the caret after the written text lies at
    // the page length minus one.
    QCOMPARE(inks(f.s()), inksOf(expected));
    // The caret ends after what was written, with nothing selected, and typing goes on in the
    // normal ink.
    QCOMPARE(f.s().SelStart(), textOf(expected).size() - 1);
    QCOMPARE(f.s().SelLength(), 0);
    QCOMPARE(f.s().insertionInk(), Ink::Normal);
}

void TestEditCommands::comment_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<Runs>("expected");

    QTest::newRow("answered") << std::optional<QString>(QStringLiteral("menu starts here")) << false
                              << Runs{N("[ab"), T("<!--- menu starts here --->" + CrLf), N("]")};
    QTest::newRow("answered, after a selection")
        << std::optional<QString>(QStringLiteral("x")) << true
        << Runs{N("["), T("ab<!--- x --->" + CrLf), N("]")};
    // The answer goes in as typed: neither "-->" nor "<" nor "&" is changed.
    QTest::newRow("the end of a comment inside the answer is kept as typed")
        << std::optional<QString>(QStringLiteral("a --> <b> & c")) << false
        << Runs{N("[ab"), T("<!--- a --> <b> & c --->" + CrLf), N("]")};
    // An empty answer and a cancelled prompt (no value) both leave the page as it was.
    QTest::newRow("empty answer") << std::optional<QString>(QString()) << true << Runs{N("[ab]")};
    QTest::newRow("cancelled") << std::optional<QString>() << false << Runs{N("[ab]")};
}

void TestEditCommands::comment()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, selected);
    QFETCH(Runs, expected);
    Fixture f;
    f.abPage(selected);
    // The flag is cleared first, so the check below sees only this command's effect.
    f.w->PageChanged = false;
    // The scripted input prompt will return this answer, or cancel when it holds no value.
    f.prompts.answerInput(answer);
    f.trigger(QStringLiteral("mnuComment"));

    // Exactly one prompt, of the input kind, and nothing asked that the script did not expect.
    QCOMPARE(f.prompts.asked.size(), 1);
    const ScriptedPrompts::Asked &asked = f.prompts.asked.constFirst();
    QCOMPARE(asked.kind, ScriptedPrompts::Kind::Input);
    QCOMPARE(asked.title, QStringLiteral("Insert Comment"));
    QCOMPARE(asked.text, QStringLiteral("Enter your comment:"));
    QCOMPARE(f.prompts.unexpected, 0);

    QCOMPARE(f.s().Text(), textOf(expected));
    QCOMPARE(inks(f.s()), inksOf(expected));
    // Rows that write a comment have three runs and unchanged pages only one, so the run count
    // tells whether the page should count as changed.
    const bool inserted = expected.size() > 1;
    QCOMPARE(f.w->PageChanged, inserted);
    if (!inserted) // nothing written: the selection stays
        QCOMPARE(f.s().SelLength(), selected ? 2 : 0);
}

void TestEditCommands::downloadFile_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the test's folder; "" cancels
    QTest::addColumn<bool>("selected");
    QTest::addColumn<Runs>("expected");

    // The link uses only the file's name, for both the address and the visible text.
    const Runs link = {T("<A Href=\"setup.zip\">setup.zip</A>" + CrLf)};
    QTest::newRow("a file of the working directory")
        << QStringLiteral("work/setup.zip") << false << (Runs{N("[ab")} + link + Runs{N("]")});
    // Even from another folder no path is written, so the link points to a file of that name in
    // the working directory.
    QTest::newRow("a file of another folder: the bare name only")
        << QStringLiteral("elsewhere/files/setup.zip") << false
        << (Runs{N("[ab")} + link + Runs{N("]")});
    QTest::newRow("after a selection") << QStringLiteral("work/setup.zip") << true
                                       << Runs{N("["), T("ab" + link.first().text), N("]")};
    QTest::newRow("a name with blanks and accents")
        << QStringLiteral("work/Sommer Fotos \u00e9t\u00e9.zip") << false
        << Runs{N("[ab"),
                T("<A Href=\"Sommer Fotos \u00e9t\u00e9.zip\">Sommer Fotos \u00e9t\u00e9.zip</A>" +
                  CrLf),
                N("]")};
    // An empty path makes the scripted file prompt answer as if cancelled.
    QTest::newRow("cancelled") << QString() << true << Runs{N("[ab]")};
}

void TestEditCommands::downloadFile()
{
    QFETCH(QString, chosen);
    QFETCH(bool, selected);
    QFETCH(Runs, expected);
    QTemporaryDir dir;
    // Only "work" is made; the rows still expect a link although none of the chosen files is ever
    // created.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("work")));
    Fixture f;
    f.w->WorkDir = dir.filePath(QStringLiteral("work"));
    f.abPage(selected);
    f.prompts.answerFile(chosen.isEmpty() ? QString() : dir.filePath(chosen));
    f.trigger(QStringLiteral("mnuDownFile"));

    QCOMPARE(f.prompts.asked.size(), 1);
    const ScriptedPrompts::Asked &asked = f.prompts.asked.constFirst();
    QCOMPARE(asked.kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(asked.title, QString()); // the dialog's own title
    // The open dialog starts in the working directory.
    QCOMPARE(asked.dialog.directory, f.w->WorkDir);
    QCOMPARE(asked.dialog.filter,
             QStringLiteral("Zip Files (*.zip);;Documents (*.doc);;AVI (*.avi);;MPG (*.mpg);;"
                            "Wav (*.wav);;All Files (*)"));
    QCOMPARE(asked.dialog.defaultSuffix, QStringLiteral("zip"));

    QCOMPARE(f.s().Text(), textOf(expected));
    QCOMPARE(inks(f.s()), inksOf(expected));
    QCOMPARE(f.s().insertionInk(), Ink::Normal);
}

void TestEditCommands::deleteCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("expected");
    // mnuClear and mnuDelete2 are expected to behave the same way.
    for (const char *command : {"mnuClear", "mnuDelete2"}) {
        QTest::addRow("%s with a selection", command)
            << QString::fromLatin1(command) << true << QStringLiteral("[]");
        QTest::addRow("%s with nothing selected", command)
            << QString::fromLatin1(command) << false << QStringLiteral("[ab]");
    }
}

void TestEditCommands::deleteCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, selected);
    QFETCH(QString, expected);
    Fixture f;
    // The clipboard is set beforehand to show that deleting neither copies to it nor empties it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    f.abPage(selected);
    f.trigger(command);
    QCOMPARE(f.s().Text(), expected);
    // After deleting "ab" the caret stands where the selection began, at 1; with nothing selected
    // it stays at 3 and nothing is removed.
    QCOMPARE(f.s().SelStart(), selected ? 1 : 3);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// ---- tag selection

void TestEditCommands::selectTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start"); // the selection before
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart"); // and after
    QTest::addColumn<int>("selLength");

    // "x<B>y" with the caret at 4, just after ">", selects from 1 for 3 characters, which is
    // "<B>".
    QTest::newRow("caret right after the tag's >") << QStringLiteral("x<B>y") << 4 << 0 << 1 << 3;
    QTest::newRow("caret right after the <") << QStringLiteral("a<B>") << 2 << 0 << 1 << 3;
    // Caret 10 lies inside the A tag, which runs from 6 for 17 characters: <A HREF="a.html">.
    QTest::newRow("caret inside a tag")
        << QStringLiteral("<P>go <A HREF=\"a.html\">a</A>") << 10 << 0 << 6 << 17;
    // The search goes back from the caret 5 to the "<" of "<I>" and forward to the ">" of "<B>",
    // so the selection takes 0 to 8: "<I>ab<B>".
    QTest::newRow("caret in text between two tags: both tags and the text")
        << QStringLiteral("<I>ab<B>cd") << 5 << 0 << 0 << 8;
    // The search starts at 11, the ">" of "<B>", and selects that tag alone, from 9 for 3
    // characters.
    QTest::newRow("a selection: searched from its start")
        << QStringLiteral("<I>x</I> <B>yz</B>") << 11 << 3 << 9 << 3;
    QTest::newRow("caret at the very start: nothing") << QStringLiteral("<B>x") << 0 << 0 << 0 << 0;
    // No "<" lies before position 1, so the selection of "b>" stays as it was.
    QTest::newRow("no < before the caret: the selection stays")
        << QStringLiteral("ab>cd<e>") << 1 << 2 << 1 << 2;
    // With no ">" after it, the caret moves to the "<" at 3 and nothing is selected.
    QTest::newRow("unfinished tag at the end: caret to its <")
        << QStringLiteral("ab <img src=\"a") << 14 << 0 << 3 << 0;
    // Positions count UTF-16 units: é takes one, the emoji two, CR LF two, so the tag starts at 5
    // and "<TD über>" is 9 long.
    QTest::newRow("lines and non-ASCII text")
        << QStringLiteral("\u00e9\U0001F600\r\n<TD \u00fcber>\r\nx") << 8 << 0 << 5 << 9;
}

void TestEditCommands::selectTag()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    // "Select Tag" of the context menu runs the same command as "Current Tag".
    for (const char *command : {"mnuSelTag", "mnuSellTagg"}) {
        Fixture f;
        f.s().setText(text);
        f.select(start, length);
        f.trigger(QLatin1String(command));
        QCOMPARE(f.s().Text(), text);
        QCOMPARE(f.s().SelStart(), selStart);
        QCOMPARE(f.s().SelLength(), selLength);
        // The selected text must agree with the same positions taken from the QString, so they are
        // UTF-16 offsets.
        QCOMPARE(f.s().SelText(), text.mid(selStart, selLength));
    }
}

void TestEditCommands::selectTagFarIntoALargePage()
{
    // Well past 32,767 characters, with characters of two, three and four UTF-8 bytes (one of
    // them two UTF-16 units) and line ends before the tag.
    QString text;
    // Each line mixes two-, three- and four-byte UTF-8 characters, and the loop runs until at
    // least 70,000 units.
    while (text.size() < 70000)
        text += QStringLiteral("Gr\u00fc\u00dfe \u2013 \U0001F600 <I>x</I>\r\n");
    const QString tag = QStringLiteral("<A HREF=\"f\u00fcr.html\">");
    const qsizetype at = text.size();
    // The whole filler is appended again after the tag, so the tag sits in the middle with as much
    // text on either side.
    text += tag + QStringLiteral("link</A>\r\n") + text;
    Fixture f;
    f.s().setText(text);
    // at + 5 is inside HREF, past "<A HR".
    f.select(at + 5, 0); // inside HREF
    f.trigger(QStringLiteral("mnuSelTag"));
    QCOMPARE(f.s().SelStart(), at);
    QCOMPARE(f.s().SelLength(), tag.size());
    QCOMPARE(f.s().SelText(), tag);
}

// ---- context menu: clipboard

void TestEditCommands::contextMenuClipboard()
{
    Fixture f;
    QClipboard *clipboard = QGuiApplication::clipboard();
    f.s().setText(QStringLiteral("[<B>ab</B>]x"));
    // Selects positions 1 to 9: "<B>ab</B>".
    f.select(1, 9);

    // Copy leaves the text and the selection as they were.
    f.trigger(QStringLiteral("mnuCopy2"));
    QCOMPARE(clipboard->text(), QStringLiteral("<B>ab</B>"));
    QCOMPARE(f.s().Text(), QStringLiteral("[<B>ab</B>]x"));
    QCOMPARE(f.s().SelLength(), 9);

    f.trigger(QStringLiteral("mnuCut2"));
    QCOMPARE(clipboard->text(), QStringLiteral("<B>ab</B>"));
    QCOMPARE(f.s().Text(), QStringLiteral("[]x"));

    // Pasted as plain text in the insertion ink, over the selection.
    f.select(2, 1);
    f.trigger(QStringLiteral("mnuPaste2"));
    QCOMPARE(f.s().Text(), QStringLiteral("[]<B>ab</B>"));
    // Pasted tags are not coloured: all eleven characters are in normal ink.
    QCOMPARE(inks(f.s()), QStringLiteral("NNNNNNNNNNN"));
    QCOMPARE(f.s().SelStart(), 11);

    // Copying with nothing selected leaves an empty clipboard.
    f.trigger(QStringLiteral("mnuCopy2"));
    // After the paste nothing is selected, so this copy empties the clipboard.
    QCOMPARE(clipboard->text(), QString());
}

void TestEditCommands::contextPasteOfAPicture()
{
    Fixture f;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A picture, not text, is put on the clipboard.
    QGuiApplication::clipboard()->setImage(picture);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
    f.abPage(true);
    f.trigger(QStringLiteral("mnuPaste2"));
    // Pasting a picture removes the selection and inserts nothing, leaving the caret at 1.
    QCOMPARE(f.s().Text(), QStringLiteral("[]"));
    QCOMPARE(f.s().SelStart(), 1);
}

void TestEditCommands::contextPasteKeepsThePageLineEnds_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF text into a CR LF page")
        << QByteArray("a\r\n") << QStringLiteral("x\ny\n") << QStringLiteral("a\r\nx\r\ny\r\n");
    QTest::newRow("CR LF and CR text into a CR LF page")
        << QByteArray("a\r\n") << QStringLiteral("x\r\ny\rz") << QStringLiteral("a\r\nx\r\ny\r\nz");
    QTest::newRow("CR LF text into an LF page")
        << QByteArray("a\n") << QStringLiteral("x\r\ny") << QStringLiteral("a\nx\ny");
}

void TestEditCommands::contextPasteKeepsThePageLineEnds()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    // The page is written as raw bytes, so its line ends are exactly the ones given, and it is
    // loaded through LoadFile rather than setText.
    testsupport::writeAll(path, page);
    Fixture f;
    QVERIFY(f.s().LoadFile(path).ok);
    // The caret goes to the end of the page, where the paste lands.
    f.select(f.s().textLength(), 0);
    QGuiApplication::clipboard()->setText(clipboard);
    f.trigger(QStringLiteral("mnuPaste2"));
    QCOMPARE(f.s().Text(), expected);
}

// ---- context menu: entries and showing it

void TestEditCommands::contextMenuEntries()
{
    Fixture f;
    QMenu *menu = f.contextMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Edit2"));
    // The context menu hangs from no entry of the menu bar.
    for (QAction *a : f.w->menuBar()->actions())
        QVERIFY(a->menu() != menu);

    // name:caption, "-" for a separator; a submenu's entries follow it in brackets.
    const auto describe = [](const QMenu *m, const auto &self) -> QStringList {
        QStringList out;
        for (QAction *a : m->actions()) {
            if (a->isSeparator()) {
                out << QStringLiteral("-");
                continue;
            }
            out << a->objectName() + u':' + a->text();
            if (a->menu())
                out << QStringLiteral("[") + self(a->menu(), self).join(u' ') + u']';
        }
        return out;
    };
    QCOMPARE(
        describe(menu, describe),
        QStringList({"mnuCopy2:Copy", "mnuCut2:Cut", "mnuPaste2:Paste", "mnuDelete2:Delete", "-",
                     "mnuChSpell:Check Spelling", "-", "mnuSellTagg:Select Tag", "-",
                     "mnuFormatting:Formatting",
                     "[mnuBold:Bold mnuItalic:Italic mnuUnder:UnderLine mnuStrike:Strike - "
                     "mnuSmall:Small mnuLarge:Large - mnuPre:Preformatted]",
                     "-", "mnuAlign:Alignment", "[mnuLeft:Left mnuCenter2:Center mnuRight2:Right]",
                     "-", "mnuFFont2:Font Style", "mnuLink2:Hyperlink"}));

    // Every entry is found by its name, and none pretends to work before its command exists.
    for (const char *name :
         {"mnuCopy2", "mnuChSpell", "mnuBold", "mnuRight2", "mnuFFont2", "mnuLink2"}) {
        QAction *a = f.w->action(QLatin1String(name));
        QVERIFY2(a, name);
        // An entry is enabled exactly when its "built" property is true.
        QCOMPARE(a->isEnabled(), a->property("built").toBool());
    }
    // With no handler wired, the spelling entry is disabled.
    QVERIFY(!f.w->action(QStringLiteral("mnuChSpell"))->isEnabled());
}

void TestEditCommands::rightClickShowsTheContextMenu_data()
{
    QTest::addColumn<bool>("checkerThere");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("spellingOffered");
    QTest::newRow("no checker, nothing selected") << false << false << false;
    QTest::newRow("no checker, text selected") << false << true << false;
    QTest::newRow("checker, nothing selected") << true << false << false;
    // Only with a checker and a selection is spelling offered.
    QTest::newRow("checker, text selected") << true << true << true;
}

void TestEditCommands::rightClickShowsTheContextMenu()
{
    QFETCH(bool, checkerThere);
    QFETCH(bool, selected);
    QFETCH(bool, spellingOffered);
    Fixture f;
    // Wiring any handler to mnuChSpell counts as a checker here; this one does nothing.
    if (checkerThere)
        f.w->wire(QStringLiteral("mnuChSpell"), [] {});
    f.w->show();
    f.abPage(selected);
    QAction *spell = f.w->action(QStringLiteral("mnuChSpell"));
    spell->setEnabled(!spellingOffered); // whatever it was, a right click decides afresh

    QWidget *viewport = f.s().viewport();
    const QPoint at(40, 8);
    // A right click at (40, 8) in the source's viewport.
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QMenu *menu = f.contextMenu();
    QVERIFY(menu->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), menu);
    // The menu opens at the click point, mapped to screen coordinates.
    QCOMPARE(menu->pos(), viewport->mapToGlobal(at));
    QCOMPARE(spell->isEnabled(), spellingOffered);
    // The press neither moves the caret nor changes the selection.
    QCOMPARE(f.s().SelStart(), selected ? 1 : 3);
    QCOMPARE(f.s().SelLength(), selected ? 2 : 0);
    // The menu is closed before the left click, which must not reopen it.
    menu->close();
    QVERIFY(!menu->isVisible());

    // A left click shows nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QVERIFY(!menu->isVisible());
}

void TestEditCommands::keyboardOpensTheContextMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestEditCommands::keyboardOpensTheContextMenu()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Fixture f;
    f.w->show();
    f.abPage(false);
    // The key goes to the source itself.
    QTest::keyClick(&f.s(), Qt::Key(key), modifiers);
    QMenu *menu = f.contextMenu();
    QVERIFY(menu->isVisible());
    // At the caret, inside the source.
    QVERIFY(f.s().viewport()->rect().contains(f.s().viewport()->mapFromGlobal(menu->pos())));
    menu->close();
    // The key opened the menu and typed nothing into the page.
    QCOMPARE(f.s().Text(), QStringLiteral("[ab]"));
}

// ---- the modified flag

void TestEditCommands::pageChanged()
{
    Fixture f;
    f.w->show();
    f.s().setText(QStringLiteral("<P>old</P>"));
    // The flag is cleared so that each step is judged on its own.
    f.w->PageChanged = false;
    f.s().selectAll();
    // Clearing the page through mnuClear leaves the flag unset.
    f.trigger(QStringLiteral("mnuClear"));
    QVERIFY(f.s().isEmpty());
    QVERIFY(!f.w->PageChanged);

    // Typing a character is what marks the page as changed.
    QTest::keyClicks(&f.s(), QStringLiteral("x"));
    QCOMPARE(f.s().Text(), QStringLiteral("x"));
    QVERIFY(f.w->PageChanged);
}

MARQUILL_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
