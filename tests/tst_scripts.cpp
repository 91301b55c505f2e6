// Script templates: the ".jav" format, where their code lands in a page, the insert dialog and
// the template editor, driven through their controls on the real main window.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/frmjava.h"
#include "dialogs/frmjava2.h"
#include "editor/scriptinsertion.h"
#include "editor/sourcesurface.h"
#include "markup/scripttemplate.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace {
using testsupport::clearSettings;
using testsupport::onNextModal;
using testsupport::readAll;
using testsupport::writeAll;

// Holds all three markers in order, with CRLFs inside the head and one after the end marker. It
// serves as file content and as the exact output expected from scriptTemplateText, so every byte
// matters, including that trailing CRLF, which belongs to no section.
const QByteArray ClockTemplate = "<!---BeginTitle--->Clock<!---BeginJAVHead---><SCRIPT>\r\n"
                                 "function tick() {}\r\n</SCRIPT><!---BeginJAVBody--->"
                                 "<SPAN ID=\"clock\"></SPAN><!--EndJAVBody-->\r\n";

using Window = testsupport::MainWindow;
using testsupport::child;

// Collects the item texts in display order, so comparing the result checks the order the dialog
// lists files in as well as which files appear; an empty list gives an empty QStringList.
QStringList listed(QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Requires exactly one exact-text match and makes it the current item, which is what makes the
// dialog react to a choice. On a failed QVERIFY2 only this helper returns; the test is still
// marked failed.
void select(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    list->setCurrentItem(found.first());
}

} // namespace

class TestScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so a folder remembered under JavaDir by one test cannot
    // change what the next test's dialogs open.
    void init() { clearSettings(); }

    void templateReader_data();
    void templateReader();
    void templateText();
    void fileReadForAChosenName_data();
    void fileReadForAChosenName();

    void insertionPoints_data();
    void insertionPoints();
    void insertedScriptIsRecoloured();

    void insertDialog();
    void insertDialogAfterAFolderChangeAndAnUnreadableTemplate();
    void defaultFolderHoldsTheShippedTemplates();

    void editorOpensEditsAndSaves();
    void editorOpenCancelledOrFailing();
    void editorAsksBeforeChangesAreLost_data();
    void editorAsksBeforeChangesAreLost();
    void editorSaveFailureKeepsTheChanges();
    void closingTheMainWindowAsksAboutTheTemplate();
};

// ---- the format

void TestScripts::templateReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("body");

    // The title ends at the head marker, the head at the body marker and the body at the end
    // marker. The CRLFs inside the head are kept as they are.
    QTest::newRow("all three sections, code over several lines")
        << QString::fromLatin1(ClockTemplate) << "Clock"
        << "<SCRIPT>\r\nfunction tick() {}\r\n</SCRIPT>"
        << "<SPAN ID=\"clock\"></SPAN>";
    QTest::newRow("empty file: every section empty") << QString() << QString() << QString()
                                                      << QString();
    // The title ends only at the head marker, so without one it takes the rest of the file; the
    // body is still found on its own marker, which shows each section is looked up separately.
    QTest::newRow("missing head marker: no head, the title runs to the end")
        << "<!---BeginTitle--->T<!---BeginJAVBody--->B<!--EndJAVBody-->\r\n"
        << "T<!---BeginJAVBody--->B<!--EndJAVBody-->\r\n"
        << QString() << "B";
    QTest::newRow("damaged: no end marker, the body runs to the end of the file")
        << "<!---BeginTitle--->T<!---BeginJAVHead--->H<!---BeginJAVBody--->B\r\n"
        << "T" << "H" << "B\r\n";
    // Each section ends at its own successor marker found after it, or at the end of the text.
    // Here the title has no head marker after it and runs to the end, the head's body marker lies
    // before it so it also runs to the end, and the body stops at the end marker.
    QTest::newRow("damaged: markers out of order, each ends at the next marker after it")
        << "<!---BeginJAVBody--->B<!---BeginJAVHead--->H<!---BeginTitle--->T<!--EndJAVBody-->"
        << "T<!--EndJAVBody-->" << "H<!---BeginTitle--->T<!--EndJAVBody-->"
        << "B<!---BeginJAVHead--->H<!---BeginTitle--->T";
    // Only the title marker is lower case; it is not recognised, so the title is empty while head
    // and body are still read.
    QTest::newRow("markers are matched in their exact case")
        << "<!---begintitle--->T<!---BeginJAVHead--->H<!---BeginJAVBody--->B<!--EndJAVBody-->"
        << QString() << "H" << "B";
    // The three-hyphen end marker is just text inside the body, which stops at the first
    // two-hyphen end marker.
    QTest::newRow("the end marker has two hyphens; three end nothing")
        << "<!---BeginJAVBody--->B<!---EndJAVBody--->C<!--EndJAVBody-->"
        << QString() << QString() << "B<!---EndJAVBody--->C";
}

void TestScripts::templateReader()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, head);
    QFETCH(QString, body);
    // Parsing takes text that is already decoded; file reading is tested separately through
    // scriptTemplateFile and readScriptTemplate.
    const ScriptTemplate t = parseScriptTemplate(text);
    QCOMPARE(t.title, title);
    QCOMPARE(t.head, head);
    QCOMPARE(t.body, body);
}

void TestScripts::templateText()
{
    // The same sections as the first reader row, so the writer must give ClockTemplate back byte
    // for byte.
    const ScriptTemplate t{QStringLiteral("Clock"), QStringLiteral("<SCRIPT>\r\nfunction tick() {}\r\n</SCRIPT>"),
                           QStringLiteral("<SPAN ID=\"clock\"></SPAN>")};
    QCOMPARE(scriptTemplateText(t), QString::fromLatin1(ClockTemplate));
    // Round trip: parsing the written text must give a template equal to the one written, which
    // relies on ScriptTemplate comparing all three fields.
    QCOMPARE(parseScriptTemplate(scriptTemplateText(t)), t);
}

void TestScripts::fileReadForAChosenName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("read");
    // Only the extension of the last path component counts. A dot in a folder name such as web.v2
    // or v1.0 is left alone; a name already ending in .jav is kept, any other extension is
    // replaced and a missing one is appended.
    QTest::newRow("a folder name with a dot stays")
        << "/home/ann/web.v2/clock.jav" << "/home/ann/web.v2/clock.jav";
    QTest::newRow("a name with two dots keeps its first part")
        << "/t/clock.old.jav" << "/t/clock.old.jav";
    QTest::newRow("another extension becomes .jav") << "/t/clock.txt" << "/t/clock.jav";
    QTest::newRow("a name without extension gets .jav") << "/t/v1.0/clock" << "/t/v1.0/clock.jav";
}

void TestScripts::fileReadForAChosenName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, read);
    QCOMPARE(scriptTemplateFile(chosen), read);
}

// ---- where the code lands

void TestScripts::insertionPoints_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    // CRLF page that has both closing tags; later rows reuse it with selections.
    const QString page = QStringLiteral(
        "<HTML><HEAD><TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\nx\r\n</BODY>\r\n</HTML>");
    // Each code goes in just before its closing tag as a space, the code and CRLF. The existing
    // line break before the tag stays, so the code sits on a line of its own.
    QTest::newRow("both tags") << page << 0 << 0 << "<S>h</S>" << "<S>b</S>"
                               << "<HTML><HEAD><TITLE>t</TITLE>\r\n <S>h</S>\r\n</HEAD>\r\n"
                                  "<BODY>\r\nx\r\n <S>b</S>\r\n</BODY>\r\n</HTML>";
    // Without </HEAD> the head code is dropped and the body code is still placed.
    QTest::newRow("no </HEAD>: only the body code")
        << "<BODY>x</BODY>" << 0 << 0 << "<S>h</S>" << "<S>b</S>"
        << "<BODY>x <S>b</S>\r\n</BODY>";
    QTest::newRow("neither tag: nothing") << "<P>x</P>" << 0 << 0 << "h" << "b" << "<P>x</P>";
    // Tags are found in any case, but the closing tag is written back in capitals, so the tag is
    // replaced together with the inserted code.
    QTest::newRow("lower case tags found, written back in capitals")
        << "<head></head><body></body>" << 0 << 0 << "h" << "b"
        << "<head> h\r\n</HEAD><body> b\r\n</BODY>";
    // No line break is added before the space when the tag follows other markup directly; the head
    // code is dropped because there is no </head>.
    QTest::newRow("a closing tag right after another tag")
        << "<p>x</p></body>" << 0 << 0 << "h" << "b" << "<p>x</p> b\r\n</BODY>";
    // Counting from 0, "x" is at 47, so 47 plus 10 covers "x\r\n</BODY>" and ends right after the
    // tag. The body tag is found inside the selection, and the head tag, which lies outside it, is
    // still found in the whole page.
    QTest::newRow("selection with </BODY>: the head is then looked for in the whole page")
        << page << 47 << 10 << "h" << "b"
        << "<HTML><HEAD><TITLE>t</TITLE>\r\n h\r\n</HEAD>\r\n<BODY>\r\nx\r\n b\r\n</BODY>\r\n"
           "</HTML>";
    // Characters 0 to 5 are "<HTML>". A selection that holds neither tag stops both insertions,
    // even though the page has both.
    QTest::newRow("selection without either tag: nothing")
        << page << 0 << 6 << "h" << "b" << page;
    // Empty codes still leave a space and a line break before each tag.
    QTest::newRow("no template chosen: a space and a line break before each tag")
        << "</HEAD></BODY>" << 0 << 0 << QString() << QString() << " \r\n</HEAD> \r\n</BODY>";
    // In the code, "\r\n" and a lone "\r" both become the page's "\n", so "a\r\nb\rc" lands as
    // "a\nb\nc", and the added break is "\n" too. The body code is empty and there is no </BODY>
    // anyway.
    QTest::newRow("page with LF line ends keeps them, whatever the code has")
        << "<HEAD>\n</HEAD>\n" << 0 << 0 << "a\r\nb\rc" << "" << "<HEAD>\n a\nb\nc\n</HEAD>\n";
    // Positions are in UTF-16 units, and non-ASCII text on either side of the tag survives the
    // insertion unchanged.
    QTest::newRow("non-ASCII and CJK around and in the code")
        << "<BODY>é中</BODY>" << 0 << 0 << "" << "ü文" << "<BODY>é中 ü文\r\n</BODY>";
}

void TestScripts::insertionPoints()
{
    QFETCH(QString, page);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, head);
    QFETCH(QString, body);
    QFETCH(QString, expected);

    Window f;
    // Pages with LF but no CRLF are written as UTF-8 and opened with LoadFile instead of setText,
    // so the page is set up the way it would be when opening such a file.
    if (!page.contains(QLatin1String("\r\n")) && page.contains(u'\n')) {
        writeAll(f.file(QStringLiteral("lf.html")), page.toUtf8());
        QVERIFY(f.page().LoadFile(f.file(QStringLiteral("lf.html"))).ok);
    } else {
        f.page().setText(page);
    }
    // A zero length means no selection, and then the rows show the whole page being searched.
    f.page().setSelStart(selStart);
    f.page().setSelLength(selLength);
    // The title takes no part in placement; only head and body are written into the page.
    InsertScript(f.page(), {QStringLiteral("title"), head, body});
    QCOMPARE(f.page().Text(), expected);
    // One step for Undo.
    if (expected != page) {
        f.page().undo();
        QCOMPARE(f.page().Text(), page);
    }
}

void TestScripts::insertedScriptIsRecoloured()
{
    Window f;
    f.page().setText(QStringLiteral("<HTML><HEAD></HEAD><BODY></BODY></HTML>"));
    InsertScript(f.page(), {QString(), QStringLiteral("<SCRIPT>go()</SCRIPT>"), QString()});
    const QString text = f.page().Text();
    // Colouring is checked right after insertion, with no separate recolour call: the new code
    // reads as Script and the existing tag as Tag.
    QCOMPARE(f.page().inkAt(text.indexOf(QLatin1String("go()"))), Ink::Script);
    QCOMPARE(f.page().inkAt(text.indexOf(QLatin1String("<BODY>"))), Ink::Tag);
}

// ---- the insert dialog

void TestScripts::insertDialog()
{
    Window f;
    const QString folder = f.file(QStringLiteral("scripts"));
    QDir().mkpath(folder);
    // Two templates whose extensions differ in case, plus a non-template file that must not be
    // listed.
    writeAll(folder + QStringLiteral("/clock.jav"), ClockTemplate);
    writeAll(folder + QStringLiteral("/ALERT.JAV"),
             "<!---BeginTitle--->Alert<!---BeginJAVHead--->h<!---BeginJAVBody--->b"
             "<!--EndJAVBody-->\r\n");
    writeAll(folder + QStringLiteral("/notes.txt"), "not a template");
    // The dialog opens on the remembered folder, so this folder decides what it lists.
    Settings().save(SettingKeys::JavaDir, folder);

    f.page().setText(QStringLiteral("<HTML><HEAD></HEAD><BODY></BODY></HTML>"));
    // Cleared first, so the later check shows the insertion itself marked the page changed.
    f.w->PageChanged = false;
    f.w->show();
    // Focus is put on sTab1, so the focus check afterwards shows the dialog handing focus to the
    // page, not back to whatever held it.
    f.w->sTab1()->setFocus(); // the dialog must give the keyboard back to the source
    QAction *item = f.w->action(QStringLiteral("mnuJava"));
    QVERIFY(item->isEnabled());

    bool shown = false;
    // The handler runs once the next modal dialog shows and drives it from inside its exec;
    // trigger returns only after the dialog closes.
    onNextModal([&](QWidget *dialog) {
        shown = true;
        QCOMPARE(dialog->objectName(), QStringLiteral("frmJava"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Java Script Insertion"));
        auto *files = child<QListWidget>(dialog, "File1");
        // Both .jav files are listed whatever the case of their extension, in this order, and
        // notes.txt is not.
        QCOMPARE(listed(files), (QStringList{"ALERT.JAV", "clock.jav"}));
        // Before any choice, the title field holds a single space.
        QCOMPARE(child<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral(" "));
        // Choosing a file reads it and shows its title.
        select(files, QStringLiteral("clock.jav"));
        QCOMPARE(child<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("Clock"));
        QTest::mouseClick(child<QAbstractButton>(dialog, "cmdOk"), Qt::LeftButton);
    });
    item->trigger();
    QVERIFY(shown);
    // This page has no line breaks before its tags, so only the space and the trailing CRLF
    // surround each code.
    QCOMPARE(f.page().Text(), QStringLiteral("<HTML><HEAD> <SCRIPT>\r\nfunction tick() {}\r\n"
                                             "</SCRIPT>\r\n</HEAD><BODY> <SPAN ID=\"clock\">"
                                             "</SPAN>\r\n</BODY></HTML>"));
    QVERIFY(f.w->PageChanged);
    QCOMPARE(f.w->focusWidget(), &f.page());
    // OK stores the folder the dialog was showing.
    QCOMPARE(Settings().get(SettingKeys::JavaDir), folder);

    // Cancel writes nothing but still remembers the folder shown.
    const QString before = f.page().Text();
    const QString other = f.file(QStringLiteral("other"));
    QDir().mkpath(other);
    onNextModal([&](QWidget *dialog) {
        // Changes the folder before cancelling, to show that Cancel still stores the folder then
        // shown.
        static_cast<frmJava *>(dialog)->setFolder(other);
        QTest::mouseClick(child<QAbstractButton>(dialog, "cmdCancel"), Qt::LeftButton);
    });
    item->trigger();
    QCOMPARE(f.page().Text(), before);
    // The stored folder is cleaned with QDir::cleanPath, which is why the expected value is
    // cleaned too.
    QCOMPARE(Settings().get(SettingKeys::JavaDir), QDir::cleanPath(other));
}

void TestScripts::insertDialogAfterAFolderChangeAndAnUnreadableTemplate()
{
    Window f;
    const QString folder = f.file(QStringLiteral("scripts"));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    writeAll(folder + QStringLiteral("/clock.jav"), ClockTemplate);
    writeAll(folder + QStringLiteral("/gone.jav"), ClockTemplate);
    // Records every prompt asked; at the end it must be empty, because an unreadable template is
    // reported in the title field, not in a message box.
    ScriptedPrompts prompts;
    Settings settings;
    settings.save(SettingKeys::JavaDir, folder);
    f.page().setText(QStringLiteral("<HEAD></HEAD>"));

    // Built directly instead of through the menu, so it is never run modally and its controls can
    // be driven step by step.
    frmJava dialog(settings, f.page(), prompts);
    auto *files = child<QListWidget>(&dialog, "File1");
    auto *title = child<QLineEdit>(&dialog, "txtTitle");
    select(files, QStringLiteral("clock.jav"));
    QCOMPARE(title->text(), QStringLiteral("Clock"));

    // Into a subfolder through the folder list: nothing is chosen there, nothing is held.
    auto *folders = child<QTreeWidget>(&dialog, "Dir1");
    const QList<QTreeWidgetItem *> sub = folders->findItems(
        QStringLiteral("sub"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(sub.size(), 1);
    // Emitting itemActivated acts as activating the folder item, which is what moves the dialog
    // into it.
    Q_EMIT folders->itemActivated(sub.first(), 0);
    QCOMPARE(dialog.folder(), QDir::cleanPath(folder + QStringLiteral("/sub")));
    QCOMPARE(title->text(), QStringLiteral(" "));
    // The choice made in the old folder is dropped, so OK there would insert nothing from it.
    QCOMPARE(dialog.chosen(), ScriptTemplate{});

    // A template that vanished after it was listed.
    dialog.setFolder(folder);
    // The file is removed after setFolder has listed it, so the entry is still there to be chosen.
    QVERIFY(QFile::remove(folder + QStringLiteral("/gone.jav")));
    select(files, QStringLiteral("gone.jav"));
    QCOMPARE(title->text(), QStringLiteral("Your Jav is corrupted"));
    QCOMPARE(dialog.chosen(), ScriptTemplate{});
    QTest::mouseClick(child<QAbstractButton>(&dialog, "cmdOk"), Qt::LeftButton);
    // An empty choice behaves like the no-template row: a space and CRLF before </HEAD>, nothing
    // else, because there is no </BODY>.
    QCOMPARE(f.page().Text(), QStringLiteral("<HEAD> \r\n</HEAD>"));
    QVERIFY(prompts.asked.isEmpty());
}

void TestScripts::defaultFolderHoldsTheShippedTemplates()
{
    // A remembered folder that no longer exists gives way to the author's own script folder,
    // made from the templates that come with the program.
    Settings settings;
    settings.save(SettingKeys::JavaDir, QStringLiteral("/no/such/folder"));
    // The remembered folder does not exist, so javaDir gives the folder under userDir and fills it
    // from the templates under resourceDir.
    const QString folder = javaDir(settings);
    QCOMPARE(folder, joinPath(userDir(), QStringLiteral("Scripts")));
    const QStringList shipped =
        QDir(joinPath(resourceDir(), QStringLiteral("Scripts")), QStringLiteral("*.jav")).entryList();
    // At least five shipped templates are required, so the comparisons below cannot pass on an
    // empty folder.
    QVERIFY(shipped.size() >= 5);
    QCOMPARE(QDir(folder, QStringLiteral("*.jav")).entryList(), shipped);
    for (const QString &name : shipped) {
        // Every copied template must read back with all three sections non-empty.
        const std::optional<ScriptTemplate> t = readScriptTemplate(joinPath(folder, name));
        QVERIFY(t);
        QVERIFY2(!t->title.isEmpty() && !t->head.isEmpty() && !t->body.isEmpty(), qPrintable(name));
    }
    // A template the author deleted from it does not come back.
    QVERIFY(QFile::remove(joinPath(folder, shipped.first())));
    // A second javaDir call keeps the same folder and does not restore the deleted file.
    QCOMPARE(javaDir(settings), folder);
    QVERIFY(!QFile::exists(joinPath(folder, shipped.first())));
}

// ---- the editor

void TestScripts::editorOpensEditsAndSaves()
{
    // QTemporaryDir removes everything when it goes out of scope; the folder named web.v2 makes
    // the dot case from the name rows apply to a real file.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("web.v2"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/clock.jav");
    writeAll(path, ClockTemplate);

    ScriptedPrompts prompts;
    frmJava2 editor(prompts);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Java Editor"));
    // answerFile queues the path the next file dialog returns.
    prompts.answerFile(path);
    editor.mnuOpen_Click();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].title, QStringLiteral("Open File"));
    QCOMPARE(prompts.asked[0].dialog.filter, QStringLiteral("Java Template(*.jav)"));
    QCOMPARE(prompts.asked[0].dialog.defaultSuffix, QStringLiteral("jav"));
    // Only the file name appears in the window title, not the folder.
    QCOMPARE(editor.windowTitle(), QStringLiteral("Java Editor - clock.jav"));
    QCOMPARE(editor.fields().title, QStringLiteral("Clock"));
    QCOMPARE(editor.fields().head, QStringLiteral("<SCRIPT>\r\nfunction tick() {}\r\n</SCRIPT>"));
    // Loading a file does not count as a change.
    QVERIFY(!editor.changed());
    // The code panes are coloured as the page is.
    QCOMPARE(editor.rtfJava1()->objectName(), QStringLiteral("rtfJava1"));
    QCOMPARE(editor.rtfJava1()->inkAt(10), Ink::Script);

    // Typing in any field marks the template changed; Save writes it back in place.
    editor.rtfJava2()->setSelStart(0);
    // The caret is at 0, so "<P>" is prepended. The saved file below shows it right before
    // "<SPAN", which places rtfJava2's text in the body section.
    QTest::keyClicks(editor.rtfJava2(), QStringLiteral("<P>"));
    QVERIFY(editor.changed());
    QVERIFY(editor.mnuSave_Click());
    QVERIFY(!editor.changed());
    // The whole file is compared, so the writer must also keep the CRLFs and markers exactly.
    QCOMPARE(readAll(path), QByteArray(ClockTemplate).replace("<SPAN", "<P><SPAN"));

    auto *title = child<QLineEdit>(&editor, "txtTitle");
    // end(false) moves the cursor to the end without selecting, so "!" is appended and the title
    // becomes "Clock!".
    title->end(false);
    QTest::keyClicks(title, QStringLiteral("!"));
    QVERIFY(editor.changed());

    // Save As to another name; New then starts empty.
    const QString copy = dir.filePath(QStringLiteral("copy.jav"));
    prompts.answerFile(copy);
    // After Save As, the window title and later saves use the new path.
    QVERIFY(editor.mnuSaveAs_Click());
    QCOMPARE(prompts.asked.last().title, QStringLiteral("Save File As"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Java Editor - copy.jav"));
    QCOMPARE(parseScriptTemplate(QString::fromUtf8(readAll(copy))).title, QStringLiteral("Clock!"));
    editor.mnuNew_Click();
    QCOMPARE(editor.fields(), ScriptTemplate{});
    QCOMPARE(editor.windowTitle(), QStringLiteral("Java Editor"));
    QVERIFY(!editor.changed());
    // unexpected counts prompts that came with no queued answer; zero means every dialog in the
    // test was expected.
    QCOMPARE(prompts.unexpected, 0);
}

void TestScripts::editorOpenCancelledOrFailing()
{
    ScriptedPrompts prompts;
    frmJava2 editor(prompts);
    const ScriptTemplate work{QStringLiteral("Mine"), QStringLiteral("h"), QStringLiteral("b")};
    // Fields are set without a file, so the window title stays plain; the checks below show that a
    // failed open keeps it so.
    editor.setFields(work);

    // Cancelling the open dialog changes nothing and reports nothing.
    prompts.answerFile(QString());
    editor.mnuOpen_Click();
    QCOMPARE(editor.fields(), work);
    QCOMPARE(prompts.asked.size(), 1);

    // A file that cannot be read is reported; the editor keeps what it had.
    prompts.answerFile(QStringLiteral("/no/such/folder/x.jav"));
    // The read error comes up in a message box, which needs a queued answer.
    prompts.answerMessage(QMessageBox::Ok);
    editor.mnuOpen_Click();
    QCOMPARE(prompts.asked.last().text, QStringLiteral("An error occured while processing file."));
    QCOMPARE(editor.fields(), work);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Java Editor"));
    QCOMPARE(prompts.unexpected, 0);
}

void TestScripts::editorAsksBeforeChangesAreLost_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("saveAs"); // answer to the save dialog ("" cancels); none if "-"
    QTest::addColumn<bool>("fieldsKept");
    QTest::addColumn<bool>("written");

    QTest::newRow("New, No: changes dropped") << "new" << false << "-" << false << false;
    QTest::newRow("New, Yes: saved, then emptied") << "new" << true << "t.jav" << false << true;
    QTest::newRow("New, Yes, save cancelled: nothing lost") << "new" << true << "" << true << false;
    QTest::newRow("Open, Yes, save cancelled: nothing lost") << "open" << true << "" << true << false;
    QTest::newRow("close, No: closes") << "close" << false << "-" << true << false;
    QTest::newRow("close, Yes: saved, then closes") << "close" << true << "t.jav" << true << true;
    QTest::newRow("close, Yes, save cancelled: stays open")
        << "close" << true << "" << true << false;
}

// The editor is shown so that close() runs the same path as a user closing the window.
void TestScripts::editorAsksBeforeChangesAreLost()
{
    QFETCH(QString, command);
    QFETCH(bool, answerYes);
    QFETCH(QString, saveAs);
    QFETCH(bool, fieldsKept);
    QFETCH(bool, written);

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    frmJava2 editor(prompts);
    editor.show();
    QTest::keyClicks(child<QLineEdit>(&editor, "txtTitle"), QStringLiteral("Mine"));
    QVERIFY(editor.changed());

    // Answers are used in order: the save question first, then the save dialog, then the open
    // dialog.
    prompts.answerMessage(answerYes ? QMessageBox::Yes : QMessageBox::No);
    const QString target = saveAs.isEmpty() ? QString() : dir.filePath(saveAs);
    // For "-" no save dialog answer is queued, because answering No must not bring one up.
    if (saveAs != QLatin1String("-"))
        prompts.answerFile(target);
    if (command == QLatin1String("open"))
        prompts.answerFile(QString()); // the open dialog, if it comes, is cancelled
    bool closed = false;
    if (command == QLatin1String("new"))
        editor.mnuNew_Click();
    else if (command == QLatin1String("open"))
        editor.mnuOpen_Click();
    else
        closed = editor.close();

    QCOMPARE(prompts.asked.first().text, QStringLiteral("Save your changes?"));
    QCOMPARE(prompts.asked.first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(prompts.asked.first().icon, QMessageBox::Question);
    // fieldsKept means the typed title survived the command.
    QCOMPARE(editor.fields().title == QLatin1String("Mine"), fieldsKept);
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("t.jav"))), written);
    if (command == QLatin1String("close"))
        QCOMPARE(closed, !answerYes || written);
    if (command == QLatin1String("open")) // the save did not happen, so no open either
        QCOMPARE(prompts.asked.size(), 2);
}

void TestScripts::editorSaveFailureKeepsTheChanges()
{
    ScriptedPrompts prompts;
    frmJava2 editor(prompts);
    editor.setFields({QStringLiteral("T"), QStringLiteral("h"), QStringLiteral("b")});
    QTest::keyClicks(child<QLineEdit>(&editor, "txtTitle"), QStringLiteral("x"));
    // The editor has no file name yet, so Save asks for one first; the path points into a folder
    // that does not exist, so writing fails.
    prompts.answerFile(QStringLiteral("/no/such/folder/t.jav"));
    prompts.answerMessage(QMessageBox::Ok);
    // A failed save returns false, keeps the editor marked changed and does not take the chosen
    // name as its file.
    QVERIFY(!editor.mnuSave_Click());
    QCOMPARE(prompts.asked.last().text, QStringLiteral("An error occured while saving"));
    QVERIFY(editor.changed());
    QCOMPARE(editor.windowTitle(), QStringLiteral("Java Editor"));
    QVERIFY(editor.fileName().isEmpty());
}

void TestScripts::closingTheMainWindowAsksAboutTheTemplate()
{
    Window f;
    f.w->show();
    QAction *item = f.w->action(QStringLiteral("mnuCustJava"));
    QVERIFY(item->isEnabled());
    item->trigger();
    // The editor is found as a child of the main window and is shown without blocking, unlike the
    // insert dialog.
    auto *editor = f.w->findChild<frmJava2 *>();
    QVERIFY(editor && editor->isVisible());
    // A second trigger reuses the existing editor instead of creating a new one.
    item->trigger(); // one editor per window
    QCOMPARE(f.w->findChildren<frmJava2 *>().size(), 1);
    QTest::keyClicks(child<QLineEdit>(editor, "txtTitle"), QStringLiteral("Mine"));

    // Yes, then the save dialog cancelled: the program stays, with the template.
    f.prompts.answerMessage(QMessageBox::Yes);
    f.prompts.answerFile(QString());
    // Yes followed by a cancelled save stops the main window from closing, and the editor keeps
    // its text.
    QVERIFY(!f.w->close());
    QCOMPARE(f.prompts.asked.first().text, QStringLiteral("Save your changes?"));
    QVERIFY(editor->isVisible());

    // No: the program closes.
    f.prompts.answerMessage(QMessageBox::No);
    // The template is still changed, so the question comes again; answering No lets the window
    // close.
    QVERIFY(f.w->close());
    QCOMPARE(f.prompts.unexpected, 0);
}

MARQUILL_TEST_MAIN(TestScripts)
#include "tst_scripts.moc"
