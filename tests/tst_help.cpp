// Help pages, the help window and the about box (which is also the splash screen).

#include "testsupport.h"

#include "app/frmabout.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

namespace {

// Resolves a page under the help folder of resourceDir(), so it follows the same folder the help
// functions read, including one set through ResourceDirOverride.
QString helpFile(const QString &name)
{
    return joinPath(resourceDir(), QStringLiteral("help/") + name);
}

// Anchor names as the help window's document knows them: what scrollToAnchor can reach.
QSet<QString> documentAnchors(const QTextDocument *doc)
{
    // Collects names from the char format of every fragment in every block; a name carried by
    // several fragments is stored once because the result is a set.
    QSet<QString> names;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString &name : it.fragment().charFormat().anchorNames())
                names.insert(name);
        }
    }
    return names;
}

// Anchors written in a help file's source: id= on any element, name= on <a>. An <a> with both
// names one place, so each tag counts once; a place named twice shows up as a duplicate.
QStringList sourceAnchors(const QString &path)
{
    // Matches each opening tag and captures its element name; closing tags start with a slash,
    // which the letter class rejects, so they never match.
    static const QRegularExpression tagRe(QStringLiteral(R"re(<([a-zA-Z][a-zA-Z0-9]*)\b[^>]*>)re"));
    // Needs whitespace before the attribute and a double-quoted value, so data-id="x" is not taken
    // as id, and single-quoted or unquoted values are not seen at all.
    static const QRegularExpression attrRe(QStringLiteral(R"re(\s(name|id)="([^"]+)")re"));
    QStringList names;
    const QString html = QString::fromUtf8(testsupport::readAll(path));
    for (const auto &tag : tagRe.globalMatch(html)) {
        // Compares the element name case-insensitively, so <A> counts as an anchor too.
        const bool isAnchor = tag.captured(1).compare(u"a", Qt::CaseInsensitive) == 0;
        QStringList inTag;
        for (const auto &attr : attrRe.globalMatch(tag.captured(0))) {
            // id counts on any element, name only on <a>; inTag drops a repeat within one tag, so
            // <a name="x" id="x"> yields one x, while <a name="x" id="y"> yields both x and y.
            if ((attr.captured(1) == u"id" || isAnchor) && !inTag.contains(attr.captured(2)))
                inTag.append(attr.captured(2));
        }
        // Duplicates across different tags are kept in the list so that linksResolve can report a
        // place named twice.
        names += inTag;
    }
    return names;
}

QStringList sourceLinks(const QString &path)
{
    // Takes every double-quoted href value, empty ones included, from anywhere in the file.
    static const QRegularExpression re(QStringLiteral(R"re(\shref="([^"]*)")re"));
    QStringList links;
    for (const auto &m : re.globalMatch(QString::fromUtf8(testsupport::readAll(path))))
        links.append(m.captured(1));
    return links;
}

// The vertical position of a named anchor in the browser's document.
int anchorTop(QTextBrowser *browser, const QString &name)
{
    QTextDocument *doc = browser->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Stops at the first fragment that carries the name.
            if (it.fragment().charFormat().anchorNames().contains(name)) {
                QTextCursor cursor(doc);
                cursor.setPosition(it.fragment().position());
                // cursorRect is in viewport coordinates, so adding the scroll value gives a
                // document position: a rect top of 40 while scrolled to 300 gives 340.
                return browser->cursorRect(cursor).top() + browser->verticalScrollBar()->value();
            }
        }
    }
    // Means the name is on no fragment; callers check for a value of at least zero.
    return -1;
}

// Sets the resource-folder environment variable for the lifetime of the object and clears it on
// destruction, so each braced block in missingFilesGiveFalse falls back to the default folder when
// it closes; the destructor unsets rather than restores, which matches the cleared state
// initTestCase sets up.
class ResourceDirOverride
{
public:
    explicit ResourceDirOverride(const QString &dir)
    {
        qputenv("MARQUILL_RESOURCE_DIR", QFile::encodeName(dir));
    }
    ~ResourceDirOverride() { qunsetenv("MARQUILL_RESOURCE_DIR"); }
};

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Starts from the default resource folder, the same state the override's destructor leaves
        // behind.
        qunsetenv("MARQUILL_RESOURCE_DIR");
        // Routes the help window's external opens to m_shell, whose recorded calls followingLinks
        // compares.
        setHelpShell(&m_shell);
    }
    // QTest runs init before every test function, so each one sees only its own shell calls.
    void init() { m_shell.calls.clear(); }

    // Runs first: no help window may exist yet.
    void missingFilesGiveFalse();

    void everyTopicHasItsSection_data();
    void everyTopicHasItsSection();
    void unknownTopicShowsContents_data();
    void unknownTopicShowsContents();
    void oneHelpWindow();
    void linksResolve_data();
    void linksResolve();
    void followingLinks();
    void findInPage();
    void usableBesideAModalDialog();

    void splashClosesOnFifthTick();
    void clickClosesSplashOnly_data();
    void clickClosesSplashOnly();
    void aboutBoxIgnoresTicks();
    void emailAndHomeGoToTheShell_data();
    void emailAndHomeGoToTheShell();

private:
    // Aborts the whole run through qFatal when there is no help window, so callers can dereference
    // the result without checking it.
    HelpWindow *shown()
    {
        HelpWindow *w = helpWindow();
        if (!w)
            qFatal("no help window");
        return w;
    }

    RecordingShell m_shell;
};

void TestHelp::missingFilesGiveFalse()
{
    // A fresh empty folder with no help pages, so every Show function must fail to find its file.
    QTemporaryDir empty;
    {
        ResourceDirOverride override(empty.path());
        // Confirms the override took effect; resourceDir returns a cleaned path, hence cleanPath
        // on the expected side.
        QCOMPARE(resourceDir(), QDir::cleanPath(empty.path()));
        QVERIFY(!ShowHelpTopic(HelpTopic::Link));
        QVERIFY(!ShowManual());
        QVERIFY(!ShowHtmlReference());
        QVERIFY2(!helpWindow(), "an empty help window was created for a missing file");
    }

    // With the window open on a page, a missing file leaves it as it was.
    QVERIFY(ShowHelpTopic(HelpTopic::Sounds));
    // Recorded and hidden so the checks below can show that failed calls neither navigate nor show
    // the window.
    const QUrl before = shown()->browser()->source();
    shown()->hide();
    {
        ResourceDirOverride override(empty.path());
        QVERIFY(!ShowHelpTopic(HelpTopic::MainWindow));
        QVERIFY(!ShowHtmlReference());
    }
    QVERIFY(!shown()->isVisible());
    QCOMPARE(shown()->browser()->source(), before);

    // Only the reference missing: the manual still opens.
    QTemporaryDir partial;
    // Only the manual is copied into the partial tree, so the reference lookup fails while the
    // manual's succeeds, showing that each call checks its own file.
    QVERIFY(QDir(partial.path()).mkpath(QStringLiteral("help")));
    QVERIFY(
        QFile::copy(manualPath(), partial.path() + QStringLiteral("/help/using-marquill.html")));
    {
        ResourceDirOverride override(partial.path());
        QVERIFY(!ShowHtmlReference());
        QVERIFY(ShowManual());
    }
}

void TestHelp::everyTopicHasItsSection_data()
{
    QTest::addColumn<int>("topic");
    // One row per entry in HelpTopic::All, named after the topic number.
    for (int topic : HelpTopic::All)
        QTest::addRow("topic %d", topic) << topic;
}

void TestHelp::everyTopicHasItsSection()
{
    QFETCH(int, topic);
    const QString anchor = helpTopicAnchor(topic);
    // Checks the manual's source text, independently of what the window loads.
    QVERIFY2(sourceAnchors(manualPath()).contains(anchor), qPrintable(anchor));

    // Start from somewhere else, so that the window really has to move.
    QVERIFY(ShowHtmlReference());
    QVERIFY(ShowHelpTopic(topic));
    QTextBrowser *browser = shown()->browser();
    QVERIFY(shown()->isVisible());
    // Canonical paths keep symlinks or relative segments from causing a false mismatch.
    QCOMPARE(QFileInfo(browser->source().toLocalFile()).canonicalFilePath(),
             QFileInfo(manualPath()).canonicalFilePath());
    QCOMPARE(browser->source().fragment(), anchor);
    QVERIFY2(documentAnchors(browser->document()).contains(anchor),
             "the help window's document has no such anchor to scroll to");

    // The section is in view: scrolled to its heading, or the page cannot scroll that far.
    QCoreApplication::processEvents();
    QScrollBar *bar = browser->verticalScrollBar();
    const int top = anchorTop(browser, anchor);
    QVERIFY(top >= 0);
    // Expects the scroll value at the anchor, capped at the bar's maximum for sections near the
    // end, within two line heights: with top 5000, maximum 4200 and 16-pixel lines the value must
    // lie within 32 of 4200.
    QVERIFY2(
        qAbs(bar->value() - qMin(top, bar->maximum())) <= 2 * browser->fontMetrics().height(),
        qPrintable(QStringLiteral("scrolled to %1, section at %2").arg(bar->value()).arg(top)));
}

void TestHelp::unknownTopicShowsContents_data()
{
    QTest::addColumn<int>("topic");
    // Every row is a value outside the defined topics.
    QTest::newRow("between two topics") << 55;
    QTest::newRow("negative") << -1;
    QTest::newRow("far beyond") << 99999;
}

void TestHelp::unknownTopicShowsContents()
{
    QFETCH(int, topic);
    QVERIFY(ShowHelpTopic(HelpTopic::ScriptEditor));
    QCoreApplication::processEvents();
    // Scrolling down first means the zero checked below proves a return to the top rather than an
    // unmoved window.
    QVERIFY(shown()->browser()->verticalScrollBar()->value() > 0);

    QVERIFY(ShowHelpTopic(topic));
    QTextBrowser *browser = shown()->browser();
    QCOMPARE(QFileInfo(browser->source().toLocalFile()).canonicalFilePath(),
             QFileInfo(manualPath()).canonicalFilePath());
    QVERIFY(browser->source().fragment().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(browser->verticalScrollBar()->value(), 0);
    // Besides the empty fragment, checks that the manual's contents text is what is shown.
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Contents")));
}

void TestHelp::oneHelpWindow()
{
    QVERIFY(ShowManual());
    HelpWindow *first = helpWindow();
    // close only hides the window: the same pointer is compared again after the reference is
    // shown.
    first->close();
    QVERIFY(!first->isVisible());

    QVERIFY(ShowHtmlReference());
    QCOMPARE(helpWindow(), first);
    QVERIFY(first->isVisible());
    // Counts top-level widgets that are help windows, to show that no second window was created.
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<HelpWindow *>(w) ? 1 : 0;
    QCOMPARE(windows, 1);
    QCOMPARE(first->windowTitle(), QStringLiteral("HTML Reference - Marquill Help"));
}

void TestHelp::linksResolve_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Using Marquill") << QStringLiteral("using-marquill.html");
    QTest::newRow("HTML Reference") << QStringLiteral("html-reference.html");
}

void TestHelp::linksResolve()
{
    QFETCH(QString, file);
    const QString path = helpFile(file);
    QVERIFY(QFileInfo::exists(path));

    // Each name must appear once across the file, otherwise a link to it is ambiguous.
    const QStringList own = sourceAnchors(path);
    QSet<QString> seen;
    for (const QString &name : own) {
        QVERIFY2(!seen.contains(name), qPrintable(QStringLiteral("anchor twice: ") + name));
        seen.insert(name);
    }

    const QStringList links = sourceLinks(path);
    // More than 20 links guards against a pattern that finds nothing, which would let the loop
    // pass without checking anything.
    QVERIFY(links.size() > 20);
    for (const QString &link : links) {
        const QUrl url(link);
        // Web and mail links leave the help and go to the shell, so they need no file.
        if (url.scheme() == u"https" || url.scheme() == u"http" || url.scheme() == u"mailto")
            continue;
        // Any other scheme, such as file:, fails the test.
        QVERIFY2(url.scheme().isEmpty(), qPrintable(link));
        // A bare fragment such as "#font" points into the same file; any other path is taken
        // relative to the help folder, so "html-reference.html#font" is checked for the anchor
        // font in that page.
        const QString target = url.path().isEmpty() ? path : helpFile(url.path());
        QVERIFY2(QFileInfo(target).isFile(), qPrintable(QStringLiteral("no file: ") + link));
        if (url.hasFragment()) {
            QVERIFY2(sourceAnchors(target).contains(url.fragment()),
                     qPrintable(QStringLiteral("no anchor: ") + link));
        }
    }
}

void TestHelp::followingLinks()
{
    QVERIFY(ShowManual());
    HelpWindow *w = shown();
    QTextBrowser *browser = w->browser();
    // The manual's URL with no fragment, which goHome is compared with below.
    const QUrl manual = browser->source();

    // Within the manual, to the reference, and back to the manual.
    w->followLink(QUrl(QStringLiteral("#topic30")));
    QCOMPARE(browser->source().fragment(), QStringLiteral("topic30"));
    w->followLink(QUrl(QStringLiteral("html-reference.html#font")));
    QCOMPARE(QFileInfo(browser->source().toLocalFile()).fileName(),
             QStringLiteral("html-reference.html"));
    QCOMPARE(browser->source().fragment(), QStringLiteral("font"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("HTML Reference")));
    w->followLink(QUrl(QStringLiteral("using-marquill.html#saving")));
    QCOMPARE(QFileInfo(browser->source().toLocalFile()).fileName(),
             QStringLiteral("using-marquill.html"));
    QCOMPARE(browser->source().fragment(), QStringLiteral("saving"));

    // Back and forward retrace the way.
    browser->backward();
    QCOMPARE(browser->source().fragment(), QStringLiteral("font"));
    browser->forward();
    QCOMPARE(browser->source().fragment(), QStringLiteral("saving"));

    // The contents of the page being read.
    w->goHome();
    // goHome returns to the top of the page being read, so only the fragment may differ from the
    // manual's URL.
    QCOMPARE(browser->source().adjusted(QUrl::RemoveFragment), manual);
    QVERIFY(browser->source().fragment().isEmpty());

    // Web and mail addresses go to the desktop; the help page stays.
    const QUrl here = browser->source();
    w->followLink(QUrl(QStringLiteral("https://example.org/roses")));
    w->followLink(QUrl(QStringLiteral("mailto:ann@example.org")));
    const QList<RecordingShell::Call> expected{
        {QStringLiteral("open"), {QStringLiteral("https://example.org/roses")}},
        {QStringLiteral("open"), {QStringLiteral("mailto:ann@example.org")}}};
    // Both external links reach the shell in the order followed, and neither changes the page.
    QCOMPARE(m_shell.calls, expected);
    QCOMPARE(browser->source(), here);

    // A link to a help page that is not there leaves the page shown.
    w->followLink(QUrl(QStringLiteral("no-such-page.html")));
    QCOMPARE(browser->source(), here);
}

void TestHelp::findInPage()
{
    QVERIFY(ShowManual());
    HelpWindow *w = shown();
    QTextBrowser *browser = w->browser();

    const QString word = QStringLiteral("Temp.thm");
    QList<int> starts;
    // QTextDocument::find with default flags ignores case and treats the dot literally; each
    // search continues from the previous match, and a null cursor ends the loop after the last
    // one.
    for (QTextCursor c = browser->document()->find(word); !c.isNull();
         c = browser->document()->find(word, c))
        starts.append(c.selectionStart());
    // At least three matches, so that wrapping round is distinguishable from simply stepping
    // forward.
    QVERIFY(starts.size() >= 3);

    // Each search goes to the next place, and after the last one round to the first.
    w->searchField()->setText(word);
    for (int start : starts) {
        QVERIFY(w->findNext());
        // The first findNext must land on the first match in the document.
        QCOMPARE(browser->textCursor().selectionStart(), start);
        QCOMPARE(browser->textCursor().selectedText(), word);
    }
    QVERIFY(w->findNext());
    QCOMPARE(browser->textCursor().selectionStart(), starts.first());
    // Backwards from the first goes round to the last.
    QVERIFY(w->findNext(true));
    QCOMPARE(browser->textCursor().selectionStart(), starts.last());

    // Text the page does not hold: no match, and the last match stays selected.
    w->searchField()->setText(QStringLiteral("xylophone quartet"));
    // A failed search returns false and leaves the previous selection in place.
    QVERIFY(!w->findNext());
    QCOMPARE(browser->textCursor().selectionStart(), starts.last());
    QCOMPARE(browser->textCursor().selectedText(), word);
}

void TestHelp::usableBesideAModalDialog()
{
    // The Help buttons sit in modal dialogs, which block every other window of the program.
    QDialog dialog;
    // An application-modal dialog blocks input to every other window while it is shown.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QCOMPARE(QApplication::activeModalWidget(), &dialog);

    QVERIFY(ShowHelpTopic(HelpTopic::BrowserPreferences));
    HelpWindow *w = shown();
    QCOMPARE(w->browser()->source().fragment(), QStringLiteral("topic20"));
    auto *bar = w->findChild<QToolBar *>();
    // Finds the Home action by its object name.
    auto *home = w->findChild<QAction *>(QStringLiteral("actHome"));
    QVERIFY(bar && home);
    // Through the window, as the window system delivers a click, so that blocking applies.
    QWidget *button = bar->widgetForAction(home);
    // Sending the click to the QWindow goes through Qt's modal blocking, unlike an event sent
    // straight to the button; mapTo converts the button's centre into window coordinates.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(w, button->rect().center()));
    // Home clears the fragment, so an empty fragment proves the click got through.
    QVERIFY2(w->browser()->source().fragment().isEmpty(), "the help window took no clicks");
    // Hides the dialog so that modality does not reach later tests.
    dialog.hide();
}

void TestHelp::splashClosesOnFifthTick()
{
    Settings settings;
    RecordingShell shell;
    frmAbout about(settings, shell);
    about.setMode(u'S');
    // S mode with the buttons hidden is the splash.
    about.setButtonsVisible(false);

    // Shown twice: each showing counts from nothing again.
    for (int showing = 0; showing < 2; ++showing) {
        about.show();
        QVERIFY(about.Timer1()->isActive());
        QCOMPARE(about.Timer1()->interval(), 1000);
        for (int tick = 1; tick <= 4; ++tick) {
            // Calls the tick handler directly instead of waiting out the 1000 ms interval; four
            // ticks keep the form shown, and the fifth hides it and stops the timer.
            about.Timer1_Timer();
            QVERIFY2(about.isVisible(), qPrintable(QStringLiteral("closed at tick %1").arg(tick)));
        }
        about.Timer1_Timer();
        QVERIFY(!about.isVisible());
        QVERIFY(!about.Timer1()->isActive());
    }
}

void TestHelp::clickClosesSplashOnly_data()
{
    // The mode is a single character, so the column is a QChar.
    QTest::addColumn<QChar>("mode");
    QTest::addColumn<bool>("closes");
    QTest::newRow("splash closes at a click") << QChar(u'S') << true;
    QTest::newRow("about box stays") << QChar(u'A') << false;
}

void TestHelp::clickClosesSplashOnly()
{
    QFETCH(QChar, mode);
    QFETCH(bool, closes);
    Settings settings;
    RecordingShell shell;
    frmAbout about(settings, shell);
    about.setMode(mode);
    about.show();
    // On the picture, clear of labels and buttons.
    QVERIFY(!about.childAt(QPoint(12, 12)));
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(12, 12));
    QCOMPARE(about.isVisible(), !closes);
    // A click on the picture never opens anything through the shell in either mode.
    QVERIFY(shell.calls.isEmpty());
}

void TestHelp::aboutBoxIgnoresTicks()
{
    Settings settings;
    RecordingShell shell;
    frmAbout about(settings, shell);
    // Used as the splash first, then as the about box: the splash's counting does not carry over.
    about.setMode(u'S');
    about.show();
    // Three ticks, below the five that close the splash, leave a partial count behind.
    for (int tick = 0; tick < 3; ++tick)
        about.Timer1_Timer();
    about.hide();

    about.setMode(u'A');
    about.setButtonsVisible(true);
    about.show();
    // In A mode the timer does not run after show, and the direct ticks below neither close the
    // form nor raise tickCount from 0.
    QVERIFY(!about.Timer1()->isActive());
    for (int tick = 0; tick < 12; ++tick)
        about.Timer1_Timer();
    QVERIFY(about.isVisible());
    QCOMPARE(about.tickCount(), 0);

    // OK hides the about box.
    QTest::mouseClick(about.cmdOk(), Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestHelp::emailAndHomeGoToTheShell_data()
{
    QTest::addColumn<bool>("shellSucceeds");
    QTest::newRow("desktop opens them") << true;
    QTest::newRow("desktop fails: ignored") << false;
}

void TestHelp::emailAndHomeGoToTheShell()
{
    QFETCH(bool, shellSucceeds);
    Settings settings;
    // The saved address and home page are what the buttons open; the address gains a mailto:
    // prefix.
    settings.save(SettingKeys::EmailAddress, QStringLiteral("letters@example.org"));
    settings.save(SettingKeys::HomePage, QStringLiteral("https://example.org/marquill/"));
    RecordingShell shell;
    // Sets what the recording shell reports; the form must behave the same whether or not opening
    // succeeds.
    shell.result = shellSucceeds;
    frmAbout about(settings, shell);
    about.setMode(u'A');
    about.setButtonsVisible(true);
    about.show();

    QTest::mouseClick(about.cmdEmail(), Qt::LeftButton);
    QTest::mouseClick(about.cmdHome(), Qt::LeftButton);
    const QList<RecordingShell::Call> expected{
        {QStringLiteral("open"), {QStringLiteral("mailto:letters@example.org")}},
        {QStringLiteral("open"), {QStringLiteral("https://example.org/marquill/")}}};
    QCOMPARE(shell.calls, expected);
    // The about box stays open after both buttons, even when the shell reports failure.
    QVERIFY(about.isVisible());
}

MARQUILL_TEST_MAIN(TestHelp)
#include "tst_help.moc"
