// The link and e-mail link dialogs: the anchors they write, the selection they replace, the URL
// list, and the dialogs driven through their controls on the real main window.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/frmqlink.h"
#include "markup/links.h"
#include "editor/sourcesurface.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <functional>
#include <memory>
#include <unistd.h>

namespace {
using testsupport::inks;
using testsupport::onNextModal;
using testsupport::clearSettings;

// The tail shared by every expected anchor opening tag: it closes the status text opened by the
// OnmouseOver attribute, adds the OnMouseOut handler and ends the tag with ">". Rows append it
// right after the status text, so an empty status text leaves the mouseOver head and this tail
// directly joined.
const QString MouseOut =
    QStringLiteral("'; return true\" OnMouseOut=\"window.status=' '; return true\">");

// The expected ink of an anchor: link ink before and after its display text.
QString linkAround(const QString &before, const QString &display, const QString &after)
{
    // One letter per character of the text, matched against inks(). Example: a 10-character
    // before, display "Roses" and after "</A>\r\n" give 10 'L', 5 'N', 6 'L'. An empty display
    // gives no 'N' at all, as in the empty-field rows.
    return QString(before.size(), u'L') + QString(display.size(), u'N') +
           QString(after.size(), u'L');
}

// Finds a control by object name anywhere below w. A missing name only logs a warning naming the
// control and returns null, so the test log shows which control the dialog lacked.
template <typename T> T *child(QWidget *w, const char *name)
{
    auto *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// Replaces the line edit's whole content by keystrokes, so the dialog sees the same edit signals a
// typing author produces. Selecting all and pressing Delete first is what lets an empty text clear
// the box; the Escape case in targetNameRememberedEvenWhenCancelled depends on it.
void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = child<QLineEdit>(dialog, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Clicks through QTest at the button's centre, so the dialog gets a real press and release rather
// than a direct click() call.
void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// A real main window wired to scripted prompts and a recording shell, with a fresh temporary
// folder as its working directory. Because prompts and shell are declared before w, they are
// destroyed after the window that was given them.
struct Fixture
{
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<fRTFEditor> w;
    QTemporaryDir dir;

    Fixture()
    {
        w = std::make_unique<fRTFEditor>(prompts, shell);
        // Set after construction, so the quick link dialog's file list reads this temporary
        // folder; quickLinkDialog writes its pages there and expects them offered.
        w->WorkDir = dir.path();
        // Commands that wire themselves once the window is built.
        QCoreApplication::sendPostedEvents();
    }
    SourceSurface &page() const { return *w->rtfData(); }
    // Sets the text, then the selection, then clears PageChanged, so a later check of PageChanged
    // shows whether the dialog itself changed the page.
    void setPage(const QString &text, qsizetype selStart, qsizetype selLength)
    {
        page().setText(text);
        page().setSelStart(selStart);
        page().setSelLength(selLength);
        w->PageChanged = false;
    }
    // Opens a menu item and lets `fill` work the dialog it shows.
    void run(const char *item, std::function<void(QWidget *)> fill)
    {
        // The action is looked up by object name and must exist and be enabled before it is
        // triggered.
        QAction *a = w->action(QLatin1String(item));
        QVERIFY2(a && a->isEnabled(), item);
        bool shown = false;
        // The handler is queued before trigger because the dialog is modal: trigger returns only
        // after it closes, so fill has to run inside the modal loop. shown proves a modal window
        // actually appeared; an item that opens nothing fails the check after trigger.
        onNextModal([&](QWidget *dialog) {
            shown = true;
            fill(dialog);
        });
        a->trigger();
        QVERIFY2(shown, item);
    }
};

} // namespace

// Pure builders (markup, selection rule, file list) are tested first, then the dialogs driven on a
// real window. init clears the settings before every test, so a remembered target name from one
// test cannot reach the next.
class TestLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { clearSettings(); }

    void quickLinkMarkup_data();
    void quickLinkMarkup();
    void mailLinkMarkup_data();
    void mailLinkMarkup();
    void selectionRule_data();
    void selectionRule();
    void urlList();
    void urlListOfAFolderThatCannotBeRead();

    void quickLinkDialog();
    void hyperlinkOnASelectedWord();
    void selectionStartingWithALineBreakStays();
    void targetNameRememberedEvenWhenCancelled();
    void mailLinkDialog();
    void toolbarAndHelp();
};

// ---- builders

void TestLinks::quickLinkMarkup_data()
{
    QTest::addColumn<QuickLinkFields>("fields");
    QTest::addColumn<QString>("before");  // link ink
    QTest::addColumn<QString>("display"); // normal ink
    QTest::addColumn<QString>("after");   // link ink

    // The head of the status attribute; each row's status text follows it and MouseOut closes it.
    const QString mouseOver = QStringLiteral(" OnmouseOver=\"window.status='");
    // Fields in order: URL, display text, status text, target kind and frame name. The rows below
    // change only the target, so the frame name "main" shows up only in the OTHER row; the other
    // rows show it is ignored for the remaining kinds.
    QuickLinkFields f{QStringLiteral("roses.html"), QStringLiteral("Roses"),
                      QStringLiteral("Our roses"), LinkTarget::None, QStringLiteral("main")};
    // With no target there is no target attribute at all. The quick link opens with "\r\n" and
    // ends with "</A>\r\n".
    QTest::newRow("target _NONE: no target attribute")
        << f << "\r\n<A HREF=\"roses.html\"" + mouseOver + "Our roses" + MouseOut << "Roses"
        << "</A>\r\n";
    f.target = LinkTarget::Blank;
    QTest::newRow("target _BLANK")
        << f << "\r\n<A HREF=\"roses.html\" target=\"_blank\"" + mouseOver + "Our roses" + MouseOut
        << "Roses"
        << "</A>\r\n";
    f.target = LinkTarget::Top;
    QTest::newRow("target _TOP") << f
                                 << "\r\n<A HREF=\"roses.html\" target=\"_top\"" + mouseOver +
                                        "Our roses" + MouseOut
                                 << "Roses"
                                 << "</A>\r\n";
    f.target = LinkTarget::Other;
    QTest::newRow("target OTHER names the frame")
        << f << "\r\n<A HREF=\"roses.html\" target=\"main\"" + mouseOver + "Our roses" + MouseOut
        << "Roses"
        << "</A>\r\n";

    // Empty fields still write HREF and target with empty values; the empty display gives an empty
    // middle part, so the ink string has no 'N'.
    QTest::newRow("empty fields: every attribute still written")
        << QuickLinkFields{{}, {}, {}, LinkTarget::Other, {}}
        << "\r\n<A HREF=\"\" target=\"\"" + mouseOver + MouseOut << QString() << "</A>\r\n";
    // Nothing is escaped: quotes and brackets from every field land in the markup character for
    // character, so the expected text is plain concatenation.
    QTest::newRow("quotes and angle brackets go in unchanged")
        << QuickLinkFields{QStringLiteral("a\"b'<c>.html"), QStringLiteral("<B>\"Big\"</B>"),
                           QStringLiteral("it's <here>"), LinkTarget::Other,
                           QStringLiteral("x\" y='z'")}
        << "\r\n<A HREF=\"a\"b'<c>.html\" target=\"x\" y='z'\"" + mouseOver + "it's <here>" +
               MouseOut
        << "<B>\"Big\"</B>"
        << "</A>\r\n";
}

void TestLinks::quickLinkMarkup()
{
    QFETCH(QuickLinkFields, fields);
    QFETCH(QString, before);
    QFETCH(QString, display);
    QFETCH(QString, after);
    // The :: is needed because this slot has the same name; without it the call would resolve to
    // TestLinks::quickLinkMarkup itself.
    const Markup m = ::quickLinkMarkup(fields);
    // The text must be exactly the three parts, and the inks must mark them as link, normal and
    // link.
    QCOMPARE(m.plainText(), before + display + after);
    QCOMPARE(inks(m), linkAround(before, display, after));
}

void TestLinks::mailLinkMarkup_data()
{
    QTest::addColumn<MailLinkFields>("fields");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("after");

    const QString mouseOver = QStringLiteral(" OnmouseOver=\"window.status='");
    // Unlike the quick link, the mail link ends with "</A>" and no line break, and the address
    // follows "mailto:" directly inside HREF.
    QTest::newRow("address, text and status text: no line break after the anchor")
        << MailLinkFields{QStringLiteral("ann@example.org"), QStringLiteral("Write to Ann"),
                          QStringLiteral("Mail Ann")}
        << "\r\n<A HREF=\"mailto:ann@example.org\"" + mouseOver + "Mail Ann" + MouseOut
        << "Write to Ann"
        << "</A>";
    // A default-constructed MailLinkFields leaves HREF as "mailto:" alone.
    QTest::newRow("empty fields") << MailLinkFields{}
                                  << "\r\n<A HREF=\"mailto:\"" + mouseOver + MouseOut << QString()
                                  << "</A>";
    QTest::newRow("quotes and angle brackets go in unchanged")
        << MailLinkFields{QStringLiteral("\"Ann\" <ann@example.org>"), QStringLiteral("<I>Ann</I>"),
                          QStringLiteral("Ann's")}
        << "\r\n<A HREF=\"mailto:\"Ann\" <ann@example.org>\"" + mouseOver + "Ann's" + MouseOut
        << "<I>Ann</I>"
        << "</A>";
}

void TestLinks::mailLinkMarkup()
{
    QFETCH(MailLinkFields, fields);
    QFETCH(QString, before);
    QFETCH(QString, display);
    QFETCH(QString, after);
    const Markup m = ::mailLinkMarkup(fields);
    QCOMPARE(m.plainText(), before + display + after);
    QCOMPARE(inks(m), linkAround(before, display, after));
}

void TestLinks::selectionRule_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("replaced");
    // The rows pin the rule: the selection is replaced unless it is empty, a single space, or
    // starts with a carriage return, line feed or tab. " word" shows that a leading space alone
    // does not keep it.
    QTest::newRow("nothing selected") << QString() << false;
    QTest::newRow("a word") << "word" << true;
    QTest::newRow("a punctuation mark") << "!" << true;
    QTest::newRow("a letter beyond ASCII") << QStringLiteral("\u00e9t\u00e9") << true;
    QTest::newRow("one space only") << " " << false;
    QTest::newRow("a space and a word") << " word" << true;
    QTest::newRow("starts with a line break") << "\r\nword" << false;
    QTest::newRow("starts with a line feed") << "\nword" << false;
    QTest::newRow("starts with a tab") << "\tword" << false;
}

void TestLinks::selectionRule()
{
    QFETCH(QString, selection);
    QFETCH(bool, replaced);
    // The decision rests on the selected text alone.
    QCOMPARE(linkReplacesSelection(selection), replaced);
}

void TestLinks::urlList()
{
    QTemporaryDir dir;
    // Both Temp.thm and TEMP.THM are dropped while temp.thm.bak stays, so only that exact scratch
    // name is left out, in any letter case. c.GIF stays, so there is no extension filter; the sub
    // folder and .hidden are left out.
    for (const char *name : {"b.html", "Zeta.txt", "A.htm", "Temp.thm", "TEMP.THM", "temp.thm.bak",
                             "alpha.TXT", "c.GIF", ".hidden"})
        testsupport::writeAll(dir.filePath(QLatin1String(name)), "x");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // Expected order ignores case: "A.htm" comes before "alpha.TXT" because '.' sorts before 'l',
    // and "temp.thm.bak" comes before "Zeta.txt".
    const LinkFileList list = linkFileChoices(dir.path());
    QVERIFY(!list.failed);
    // No scratch page in any case, no folder, no hidden file; sorted ignoring letter case.
    QCOMPARE(list.names,
             (QStringList{"A.htm", "alpha.TXT", "b.html", "c.GIF", "temp.thm.bak", "Zeta.txt"}));

    // A folder that does not exist gives an empty list with failed false; only an existing folder
    // that cannot be listed counts as a failure.
    const LinkFileList none = linkFileChoices(dir.filePath(QStringLiteral("gone")));
    QVERIFY(none.names.isEmpty());
    QVERIFY(!none.failed);
}

void TestLinks::urlListOfAFolderThatCannotBeRead()
{
    // Root is not stopped by permission bits, so the unreadable folder cannot be set up.
    if (geteuid() == 0)
        QSKIP("every folder can be read by root");
    QTemporaryDir dir;
    testsupport::writeAll(dir.filePath(QStringLiteral("a.html")), "x");
    // Write and execute stay but read goes, so the folder cannot be listed. Read is given back
    // before any assertion, so a failing check, which returns at once, cannot leave QTemporaryDir
    // with a folder it cannot list and remove.
    QFile::setPermissions(dir.path(), QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const LinkFileList list = linkFileChoices(dir.path());
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(list.failed);

    // The dialog says so, and opens all the same.
    Fixture f;
    // The folder is made unreadable only around the dialog, and the message answer is queued
    // before the dialog opens because the error is shown while the dialog is being built.
    f.w->WorkDir = dir.path();
    QFile::setPermissions(dir.path(), QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    f.prompts.answerMessage(QMessageBox::Ok);
    f.run("mnuQLink", [&](QWidget *d) { click(d, "cmdCancel"); });
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Exactly one message: the error, after which the dialog still opens and is cancelled.
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("Marquill"));
    QCOMPARE(f.prompts.asked[0].text,
             QStringLiteral("An error occured while looking for Directory."));
}

// ---- the dialogs on the main window

void TestLinks::quickLinkDialog()
{
    Fixture f;
    for (const char *name : {"index.html", "Temp.thm", "about.html", "Logo.gif"})
        testsupport::writeAll(f.dir.filePath(QLatin1String(name)), "x");
    // The caret is after "<P>" with nothing selected, so the link is inserted there and the
    // display box starts empty.
    f.setPage(QStringLiteral("<P>"), 3, 0);
    QStringList offered;
    QString urlAtOpening;
    f.run("mnuQLink", [&](QWidget *d) {
        QCOMPARE(d->objectName(), QStringLiteral("frmQLink"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Quick Link Wizard"));
        auto *combo = child<QComboBox>(d, "Combo1");
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        urlAtOpening = combo->currentText();
        // Defaults after cleared settings: no target, frame name "A", and an empty display because
        // nothing is selected.
        QVERIFY(child<QRadioButton>(d, "optNone")->isChecked());
        QCOMPARE(child<QLineEdit>(d, "txtOther")->text(), QStringLiteral("A"));
        QVERIFY(child<QLineEdit>(d, "txtDisplay")->text().isEmpty());
        combo->setCurrentIndex(combo->findText(QStringLiteral("index.html")));
        typeInto(d, "txtDisplay", QStringLiteral("Home"));
        typeInto(d, "txtMouse", QStringLiteral("Back home"));
        click(d, "optBlank");
        click(d, "cmdOK");
    });
    // Temp.thm is left out, and the rest is sorted ignoring case: about, index, then Logo.
    QCOMPARE(offered, (QStringList{"about.html", "index.html", "Logo.gif"}));
    QVERIFY(urlAtOpening.isEmpty());
    const QString before = QStringLiteral("\r\n<A HREF=\"index.html\" target=\"_blank\" "
                                          "OnmouseOver=\"window.status='Back home") +
                           MouseOut;
    QCOMPARE(f.page().Text(), "<P>" + before + "Home</A>\r\n");
    // mid(3) skips the letters of the existing "<P>", so only the inserted anchor's inks are
    // checked.
    QCOMPARE(inks(f.page()).mid(3), linkAround(before, "Home", "</A>\r\n"));
    // The caret ends after the inserted link and the insertion ink is back to normal, so text
    // typed next is not inked as link.
    QCOMPARE(f.page().SelStart(), f.page().textLength());
    QCOMPARE(f.page().insertionInk(), Ink::Normal);
    QVERIFY(f.w->PageChanged);
    QVERIFY(f.prompts.asked.isEmpty());

    // A URL typed by hand goes in as typed, even the start of a file's name; Cancel writes
    // nothing.
    for (const QString &typed : {QStringLiteral("http://example.org/"), QStringLiteral("ind")}) {
        f.setPage(QString(), 0, 0);
        f.run("mnuQLink", [&](QWidget *d) {
            // Typed as an author does, into the focused box, where completion is at work.
            QApplication::setActiveWindow(d);
            child<QComboBox>(d, "Combo1")->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), typed);
            click(d, "cmdOK");
        });
        // No target attribute appears, so the Blank choice made at the first opening is not
        // carried into later openings.
        QVERIFY2(f.page().Text().startsWith("\r\n<A HREF=\"" + typed + "\" On"),
                 qPrintable(f.page().Text()));
    }
    // Cancel after typing leaves the text and PageChanged as setPage left them.
    f.setPage(QStringLiteral("kept"), 4, 0);
    f.run("mnuQLink", [&](QWidget *d) {
        typeInto(d, "txtDisplay", QStringLiteral("x"));
        click(d, "cmdCancel");
    });
    QCOMPARE(f.page().Text(), QStringLiteral("kept"));
    QVERIFY(!f.w->PageChanged);
}

void TestLinks::hyperlinkOnASelectedWord()
{
    Fixture f;
    QAction *hyperlink = f.w->action(QStringLiteral("mnuLink2"));
    // The context menu item may be absent; then the test is skipped rather than failed.
    if (!hyperlink)
        QSKIP("this build has no context menu for the page");
    QCOMPARE(hyperlink->text(), QStringLiteral("Hyperlink"));
    // The selection is "roses", from 4 for 5 characters.
    f.setPage(QStringLiteral("See roses here"), 4, 5);
    QString display, mouse;
    f.run("mnuLink2", [&](QWidget *d) {
        // Both the display and status boxes are filled from the selected word before the author
        // types anything.
        display = child<QLineEdit>(d, "txtDisplay")->text();
        mouse = child<QLineEdit>(d, "txtMouse")->text();
        QTest::keyClicks(child<QComboBox>(d, "Combo1"), QStringLiteral("roses.html"));
        click(d, "cmdOK");
    });
    QCOMPARE(display, QStringLiteral("roses"));
    QCOMPARE(mouse, QStringLiteral("roses"));
    // The word gives way to one space; the link follows on a new line.
    const QString anchor = QStringLiteral("\r\n<A HREF=\"roses.html\" "
                                          "OnmouseOver=\"window.status='roses") +
                           MouseOut;
    // "roses" is replaced by one space, so the text is "See " + " " + anchor + "roses</A>\r\n" + "
    // here", and the anchor starts at 5.
    QCOMPARE(f.page().Text(), "See  " + anchor + "roses</A>\r\n here");
    // The 11 extra characters are "roses" (5) and "</A>\r\n" (6).
    QCOMPARE(inks(f.page()).mid(5, anchor.size() + 11),
             linkAround(anchor, "roses", "</A>\r\n"));

    // One Undo takes the whole link back, the word included.
    f.page().undo();
    QCOMPARE(f.page().Text(), QStringLiteral("See roses here"));
}

void TestLinks::selectionStartingWithALineBreakStays()
{
    Fixture f;
    // The selection is "\r\ntwo", from 3 for 5 characters; it starts with a line break, so it is
    // kept and the link goes after it, at 8.
    f.setPage(QStringLiteral("one\r\ntwo"), 3, 5);
    f.run("mnuQLink", [&](QWidget *d) {
        QTest::keyClicks(child<QComboBox>(d, "Combo1"), QStringLiteral("two.html"));
        typeInto(d, "txtDisplay", QStringLiteral("Two"));
        click(d, "cmdOK");
    });
    QVERIFY2(f.page().Text().startsWith(QStringLiteral("one\r\ntwo\r\n<A HREF=\"two.html\"")),
             qPrintable(f.page().Text()));
    QVERIFY(f.page().Text().endsWith(QStringLiteral(">Two</A>\r\n")));
}

void TestLinks::targetNameRememberedEvenWhenCancelled()
{
    Fixture f;
    f.setPage(QString(), 0, 0);
    f.run("mnuQLink", [&](QWidget *d) {
        // Cleared settings show the frame name "A".
        QCOMPARE(child<QLineEdit>(d, "txtOther")->text(), QStringLiteral("A"));
        typeInto(d, "txtOther", QStringLiteral("contents"));
        click(d, "cmdCancel");
    });
    // Cancel still stores the typed frame name under SettingKeys::Target.
    QCOMPARE(Settings().get(SettingKeys::Target), QStringLiteral("contents"));
    QVERIFY(f.page().isEmpty());

    QString shown;
    f.run("mnuQLink", [&](QWidget *d) {
        shown = child<QLineEdit>(d, "txtOther")->text();
        // Choosing OTHER uses the remembered name; with no URL typed, HREF is empty.
        click(d, "optOther");
        click(d, "cmdOK");
    });
    QCOMPARE(shown, QStringLiteral("contents"));
    QVERIFY(f.page().Text().contains(QStringLiteral("<A HREF=\"\" target=\"contents\" On")));

    // Closing the window another way (Escape) remembers it too.
    f.run("mnuQLink", [&](QWidget *d) {
        // Clearing the box and pressing Escape stores the empty name, so an empty frame name is
        // remembered as it is.
        typeInto(d, "txtOther", QString());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(Settings().get(SettingKeys::Target), QString());
}

void TestLinks::mailLinkDialog()
{
    Fixture f;
    // "Mail" is selected; unlike the quick link dialog, the fields below start empty.
    f.setPage(QStringLiteral("Mail me"), 0, 4);
    f.run("mnuMLink", [&](QWidget *d) {
        QCOMPARE(d->objectName(), QStringLiteral("frmMLink"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Quick E-Mail Link Wizard"));
        for (const char *name : {"txtQlink", "txtDisplay", "txtMouse"})
            QVERIFY(child<QLineEdit>(d, name)->text().isEmpty());
        typeInto(d, "txtQlink", QStringLiteral("ann@example.org"));
        typeInto(d, "txtDisplay", QStringLiteral("Ann"));
        typeInto(d, "txtMouse", QStringLiteral("Write to Ann"));
        click(d, "cmdOK");
    });
    // The selected word stays in front of the link and takes its ink; no line break after it.
    const QString anchor = QStringLiteral("\r\n<A HREF=\"mailto:ann@example.org\" "
                                          "OnmouseOver=\"window.status='Write to Ann") +
                           MouseOut;
    QCOMPARE(f.page().Text(), "Mail" + anchor + "Ann</A> me");
    // "LLLL" is the kept word "Mail" in link ink, and "NNN" is " me" left in normal ink.
    QCOMPARE(inks(f.page()), "LLLL" + linkAround(anchor, "Ann", "</A>") + "NNN");
    QVERIFY(f.w->PageChanged);

    // Cancel with an address typed leaves "x" as it was.
    f.setPage(QStringLiteral("x"), 1, 0);
    f.run("mnuMLink", [&](QWidget *d) {
        typeInto(d, "txtQlink", QStringLiteral("bob@example.org"));
        click(d, "cmdCancel");
    });
    QCOMPARE(f.page().Text(), QStringLiteral("x"));
}

void TestLinks::toolbarAndHelp()
{
    Fixture f;
    // Toolbar buttons are looked up by key, not by menu object name.
    QAction *qlink = f.w->toolbarButton(QStringLiteral("qlink"));
    QAction *mail = f.w->toolbarButton(QStringLiteral("mail"));
    QVERIFY(qlink && qlink->isEnabled());
    QVERIFY(mail && mail->isEnabled());

    // Each button's dialog must open help at its own topic anchor.
    const std::pair<QAction *, QString> cases[] = {{qlink, QStringLiteral("topic220")},
                                                   {mail, QStringLiteral("topic230")}};
    for (const auto &[button, anchor] : cases) {
        QString title;
        QString fragment;
        // A handler is queued for each button, before its trigger, because each trigger opens a
        // new modal dialog.
        onNextModal([&](QWidget *d) {
            title = d->windowTitle();
            click(d, "cmdHelp");
            // With no help window the fragment stays empty and the compare below fails.
            if (HelpWindow *help = helpWindow())
                fragment = help->browser()->source().fragment();
            // Cancel ends the modal loop so trigger returns.
            click(d, "cmdCancel");
        });
        button->trigger();
        QCOMPARE(title, button == qlink ? QStringLiteral("Quick Link Wizard")
                                        : QStringLiteral("Quick E-Mail Link Wizard"));
        QCOMPARE(fragment, anchor);
    }
    // Opening help and cancelling writes nothing into the page.
    QVERIFY(f.page().isEmpty());
    // The help window is closed so it does not stay open into later tests.
    if (HelpWindow *help = helpWindow())
        help->close();
}

MARQUILL_TEST_MAIN(TestLinks)
#include "tst_links.moc"
