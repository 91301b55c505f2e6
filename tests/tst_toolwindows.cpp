// The floating tool windows: the form tools palette and its pieces, the tool box and the commands
// it runs, their open flags and places across a restart, view switching, and the notice shown
// while a long page is recoloured.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/frmchannel.h"
#include "dialogs/frmform.h"
#include "dialogs/frmjava.h"
#include "dialogs/frmjava2.h"
#include "dialogs/frmprogress.h"
#include "dialogs/frmtool.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "markup/formtools.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>
#include <QTextBrowser>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {
using testsupport::inks;

// Test fixture on top of the shared main-window fixture, adding a way to load the page with a
// selection and lookups for the two floating tool windows.
struct Window : testsupport::MainWindow
{
    // selStart and selLength are character offsets into text, and selLength defaults to 0 for a
    // bare caret. For example, setPage("<P>one two</P>", 7, 3) selects "two", because 't' is at
    // index 7.
    void setPage(const QString &text, qsizetype selStart, qsizetype selLength = 0)
    {
        page().setText(text);
        page().setSelStart(selStart);
        page().setSelLength(selLength);
    }
    // Found by object name among the main window's children, so this returns null when no palette
    // exists. The tests rely on that null both after a close and when a start should not have
    // opened one.
    frmForm *formTools() const
    {
        return w->findChild<frmForm *>(QStringLiteral("frmForm"));
    }
    frmTool *toolBox() const { return w->findChild<frmTool *>(QStringLiteral("frmTool")); }
};

// Reads the stored value through a temporary Settings object, so it shows what the window code has
// saved so far.
QString setting(const SettingKey &key)
{
    return Settings().get(key);
}

// Starting with a page and the caret, then running `run`, what the page holds.
QString pageAfter(Window &f, const std::function<void()> &run)
{
    // Every call starts from the same text with "two" selected, whatever the page held before, so
    // two runs can be compared directly.
    f.setPage(QStringLiteral("<P>one two</P>"), 7, 3);
    run();
    return f.page().Text();
}

} // namespace

class TestToolWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before each test function and each data row. Clearing the settings makes
    // every row a first start unless it saves flags itself.
    void init() { testsupport::clearSettings(); }

    void menusAndJavaButtonAvailable();

    void formPieces_data();
    void formPieces();
    void formPaletteKeepsItsPlace();

    void toolWindowsAcrossARestart_data();
    void toolWindowsAcrossARestart();
    void pageViewHidesThePalettes();

    void toolBoxRunsTheMenuCommands_data();
    void toolBoxRunsTheMenuCommands();
    void toolBoxButtonFollowsItsCommand();
    void toolBoxOpensTheLinkDialog();
    void toolBoxHeaderAndList();
    void toolBoxFromTheMenuAtTheRightEdge();

    void noticeWhileALongPageIsRecoloured();

    void everyControlIsNamedForScreenReaders();
    void helpOpensEachWindowsTopic();
};

// Checks that five menu commands are enabled. It also checks that the Java toolbar button opens a
// popup menu instead of running a command.
void TestToolWindows::menusAndJavaButtonAvailable()
{
    Window f;
    // The action name is the failure message, so a failing check says which command is disabled.
    for (const char *name : {"mnuJava", "mnuCustJava", "mnuActive", "mnuFormT", "mnuTools"})
        QVERIFY2(f.w->action(QLatin1String(name))->isEnabled(), name);
    QAction *java = f.w->toolbarButton(QStringLiteral("java"));
    QVERIFY(java->isEnabled());
    f.w->show();
    java->trigger();
    // The menu is still open when trigger returns, so it is found as the active popup. It is
    // closed so it does not linger.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("mnuJavas"));
    menu->close();
}

// ---- form tools

void TestToolWindows::formPieces_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inkLetters"); // T tag, N normal, per character

    // Build an ink string as long as the given text, one letter per character. For example,
    // tags("<B>") gives "TTT".
    const auto tags = [](const QString &s) { return QString(s.size(), u'T'); };
    const auto normal = [](const QString &s) { return QString(s.size(), u'N'); };
    const QString form = QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"mailto:your email "
                                        "address\" enctype=\"text/plain\">\r\n");
    // Only the blank line between the two form tags is normal ink, which gives the two N letters
    // for its CR and LF.
    QTest::newRow("1 form with an empty line inside")
        << 1 << "Begin and End Code" << form + "\r\n</FORM>\r\n"
        << tags(form) + "NN" + tags(QStringLiteral("</FORM>\r\n"));
    const QStringList single = {
        QStringLiteral("<INPUT TYPE=\"text\" NAME=\"name\" SIZE=\"30\">\r\n"),
        QStringLiteral("<TEXTAREA NAME=\"comment\" ROWS=\"6\" COLS=\"40\"></TEXTAREA>\r\n"),
        QStringLiteral("<INPUT TYPE=\"radio\" NAME=\"heading of button\" VALUE=\"button "
                       "name\">\r\n"),
        QStringLiteral("<INPUT TYPE=\"checkbox\" NAME=\"Signing_from\" VALUE=\"my_page\">\r\n")};
    const char *const tips[] = {"Text Box", "Text Area Box", "Radio Button", "Check Box"};
    // Rows 2 to 5 take indices i + 2 because index 1 is the form row. Each of these pieces is
    // inked wholly as tag.
    for (int i = 0; i < 4; ++i)
        QTest::addRow("%d %s", i + 2, tips[i]) << i + 2 << tips[i] << single[i] << tags(single[i]);
    // The leading CRLF is counted inside tags(select), so the expected ink marks that empty first
    // line as tag too.
    const QString select = QStringLiteral("\r\n<SELECT NAME=\"Options\" SIZE=\"1\">\r\n"
                                          "<OPTION SELECTED>");
    QTest::newRow("6 drop down: an empty line first, option texts normal")
        << 6 << "Drop Down Box"
        << select + "One\r\n<OPTION>Two\r\n<OPTION>Three\r\n</SELECT>\r\n"
        << tags(select) + normal(QStringLiteral("One\r\n")) + tags(QStringLiteral("<OPTION>")) +
               normal(QStringLiteral("Two\r\n")) + tags(QStringLiteral("<OPTION>")) +
               normal(QStringLiteral("Three\r\n")) + tags(QStringLiteral("</SELECT>\r\n"));
    const QString submit = QStringLiteral("<INPUT TYPE=\"submit\"><INPUT TYPE=\"reset\">\r\n");
    QTest::newRow("7 submit and reset") << 7 << "Submit / Reset" << submit << tags(submit);
}

void TestToolWindows::formPieces()
{
    QFETCH(int, index);
    QFETCH(QString, toolTip);
    QFETCH(QString, text);
    QFETCH(QString, inkLetters);

    // The pieces table is checked before any window exists. Its entry index - 1, since row indices
    // start at 1, must carry the same tool tip as the button.
    QCOMPARE(formTools().at(index - 1).toolTip, toolTip);
    Window f;
    f.w->show();
    // Caret between 'a' and 'b', so the piece must land exactly there, as the check on the page
    // text below expects.
    f.setPage(QStringLiteral("ab"), 1);
    // Focus is moved away from the page so the final check proves the button hands the keyboard
    // back to the page.
    f.w->sTab1()->setFocus();
    QAction *menu = f.w->action(QStringLiteral("mnuFormT"));
    menu->trigger();
    frmForm *palette = f.formTools();
    QVERIFY(palette && palette->isVisible());
    QCOMPARE(palette->windowTitle(), QStringLiteral("Form Tools"));
    // The toolbar actions are in the same order as the table rows.
    QAction *button = palette->Toolbar1()->actions().at(index - 1);
    QCOMPARE(button->toolTip(), toolTip);
    QVERIFY(!button->icon().isNull());
    button->trigger();
    QCOMPARE(f.page().Text(), u'a' + text + u'b');
    // mid(1, ...) skips the 'a', leaving the ink of just the inserted piece.
    QCOMPARE(inks(f.page()).mid(1, text.size()), inkLetters);
    // The caret after the piece, typing in the normal ink, the keyboard back in the page.
    QCOMPARE(f.page().SelStart(), 1 + text.size());
    QCOMPARE(f.page().insertionInk(), Ink::Normal);
    QCOMPARE(f.w->focusWidget(), &f.page());
}

void TestToolWindows::formPaletteKeepsItsPlace()
{
    Window f;
    // Opening writes the open flag at once, before the palette is ever closed.
    frmForm *palette = OpenFormTools(*f.w);
    // First start: 1125 twips from the top, 5880 from the left.
    QCOMPARE(palette->pos(), QPoint(twipsToPixels(5880), twipsToPixels(1125)));
    QCOMPARE(setting(SettingKeys::FormOpen), QStringLiteral("Yes"));
    palette->move(200, 300);
    // close must be accepted. Closing stores the flag as No and the position converted from pixels
    // to twips.
    QVERIFY(palette->close());
    QCOMPARE(setting(SettingKeys::FormOpen), QStringLiteral("No"));
    QCOMPARE(setting(SettingKeys::FormLeft), QString::number(pixelsToTwips(200)));
    QCOMPARE(setting(SettingKeys::FormTop), QString::number(pixelsToTwips(300)));
    // Closing deletes the palette by deferred delete. Flushing those events makes it really gone,
    // so the lookup returns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.formTools());

    // The saved twips convert back to exactly the pixel position that was set.
    palette = OpenFormTools(*f.w);
    QCOMPARE(palette->pos(), QPoint(200, 300));
    QCOMPARE(OpenFormTools(*f.w), palette); // one palette per window

    // A place on a screen that is gone brings it back into view.
    palette->close();
    // Only the left is overwritten; the saved top stays.
    Settings().save(SettingKeys::FormLeft, QStringLiteral("9000000"));
    palette = OpenFormTools(*f.w);
    QVERIFY(QGuiApplication::screenAt(palette->pos()));
}

// ---- open flags across a restart

void TestToolWindows::toolWindowsAcrossARestart_data()
{
    QTest::addColumn<QString>("toolOpen");
    QTest::addColumn<QString>("formOpen");
    QTest::newRow("both were open") << "Yes" << "Yes";
    QTest::newRow("both were closed") << "No" << "No";
    // Empty values mean nothing is saved, leaving the cleared settings of a first start.
    QTest::newRow("first start: the tool box only") << QString() << QString();
}

void TestToolWindows::toolWindowsAcrossARestart()
{
    QFETCH(QString, toolOpen);
    QFETCH(QString, formOpen);
    if (!toolOpen.isEmpty()) {
        Settings().save(SettingKeys::ToolOpen, toolOpen);
        Settings().save(SettingKeys::FormOpen, formOpen);
    }
    // The tool box opens unless its flag is exactly "No"; the palette opens only on exactly "Yes".
    // For the first-start row, both flags are empty, which gives a tool box but no palette.
    const bool toolBox = toolOpen != QLatin1String("No");
    const bool formTools = formOpen == QLatin1String("Yes");

    Window f;
    // Loading the settings, before the window is shown, is what opens the remembered tool windows.
    f.w->LoadSettings(0);
    QCOMPARE(f.toolBox() != nullptr, toolBox);
    QCOMPARE(f.formTools() != nullptr, formTools);
    if (toolBox) {
        // Owned by the main window, though loaded before it was shown, so it stays above it.
        QVERIFY(f.toolBox()->isVisible());
        QCOMPARE(f.toolBox()->windowHandle()->transientParent(), f.w->windowHandle());
    }

    // Closing the program closes them, and they open again at the next start.
    QVERIFY(f.w->close());
    // Closing the main window leaves each flag matching what was open, not "No" as closing the
    // tool window itself does.
    QCOMPARE(setting(SettingKeys::ToolOpen), toolBox ? QStringLiteral("Yes") : QStringLiteral("No"));
    QCOMPARE(setting(SettingKeys::FormOpen),
             formTools ? QStringLiteral("Yes") : QStringLiteral("No"));
    // An open tool box also stores its top position on the way out.
    if (toolBox)
        QVERIFY(!Settings().get(SettingKeys::ToolTop).isEmpty());
}

void TestToolWindows::pageViewHidesThePalettes()
{
    Window f;
    f.w->show();
    f.w->action(QStringLiteral("mnuFormT"))->trigger();
    f.w->action(QStringLiteral("mnuTools"))->trigger();
    QVERIFY(f.formTools()->isVisible() && f.toolBox()->isVisible());
    // The page view hides both palettes, and the editing view shows them again.
    f.w->DisableEditing();
    QVERIFY(!f.formTools()->isVisible() && !f.toolBox()->isVisible());
    // Hidden is not closed: they are still open for the next start.
    QCOMPARE(setting(SettingKeys::FormOpen), QStringLiteral("Yes"));
    QCOMPARE(setting(SettingKeys::ToolOpen), QStringLiteral("Yes"));
    f.w->EnableEditing();
    QVERIFY(f.formTools()->isVisible() && f.toolBox()->isVisible());
}

// ---- the tool box

void TestToolWindows::toolBoxRunsTheMenuCommands_data()
{
    // Each row pairs a tool box tip with the menu action whose result the button must reproduce.
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("command");
    QTest::newRow("News Paper Style") << "News Paper Style" << "mnuTable";
    QTest::newRow("Center") << "Center" << "mnuCenter2";
    QTest::newRow("Left Align") << "Left Align" << "mnuLeft";
    QTest::newRow("Right Align") << "Right Align" << "mnuRight2";
    QTest::newRow("Hard Return <BR>") << "Hard Return <BR>" << "mnuBreak";
    QTest::newRow("Non Breaking Space") << "Non Breaking Space" << "mnuSpacer";
    QTest::newRow("Line <HR>") << "Line <HR>" << "mnusep";
}

void TestToolWindows::toolBoxRunsTheMenuCommands()
{
    QFETCH(QString, toolTip);
    QFETCH(QString, command);
    Window f;
    f.w->show();
    frmTool *toolBox = OpenToolBox(*f.w);
    // Fourteen buttons in all, checked once per row.
    QCOMPARE(toolBox->Toolbar1()->actions().size(), 14);
    QAction *button = toolBox->button(toolTip);
    QVERIFY(button && button->isEnabled());

    const QString byMenu = pageAfter(f, [&] { f.w->action(command)->trigger(); });
    // Focus is moved off the page before the button run, so the last check shows the button
    // returns it.
    f.w->sTab1()->setFocus();
    const QString byButton = pageAfter(f, [&] { button->trigger(); });
    // Guards against both runs doing nothing, which would make the comparison pass trivially.
    QVERIFY(byMenu != QStringLiteral("<P>one two</P>"));
    QCOMPARE(byButton, byMenu);
    QCOMPARE(f.w->focusWidget(), &f.page());
}

void TestToolWindows::toolBoxButtonFollowsItsCommand()
{
    Window f;
    frmTool *toolBox = OpenToolBox(*f.w);
    const QStringList tips = {QStringLiteral("News Paper Style"), QStringLiteral("Font Style"),
                              QStringLiteral("Picture"), QStringLiteral("Link")};
    const QStringList commands = {QStringLiteral("mnuTable"), QStringLiteral("mnuFFont2"),
                                  QStringLiteral("mnuPicF"), QStringLiteral("mnuQLink")};
    // Each menu action's enabled state is flipped and then restored. The button must follow both
    // changes, not just copy the state once.
    for (int i = 0; i < tips.size(); ++i) {
        QAction *button = toolBox->button(tips[i]);
        QAction *item = f.w->action(commands[i]);
        QVERIFY2(item, qPrintable(commands[i]));
        QCOMPARE(button->isEnabled(), item->isEnabled());
        const bool was = item->isEnabled();
        item->setEnabled(!was);
        QCOMPARE(button->isEnabled(), !was);
        item->setEnabled(was);
        QCOMPARE(button->isEnabled(), was);
    }
    // A disabled button does nothing, even when triggered from outside.
    f.setPage(QStringLiteral("x"), 1);
    // Disabling the menu command disables its tool box button, so the page must stay "x".
    f.w->action(QStringLiteral("mnuSpacer"))->setEnabled(false);
    toolBox->button(QStringLiteral("Non Breaking Space"))->trigger();
    QCOMPARE(f.page().Text(), QStringLiteral("x"));
}

void TestToolWindows::toolBoxOpensTheLinkDialog()
{
    Window f;
    f.w->show();
    frmTool *toolBox = OpenToolBox(*f.w);
    QString opened;
    // Closing the dialog inside the hook ends its modal loop, so trigger returns and the name can
    // be checked.
    testsupport::onNextModal([&](QWidget *dialog) {
        opened = dialog->objectName();
        dialog->close();
    });
    toolBox->button(QStringLiteral("Link"))->trigger();
    QCOMPARE(opened, QStringLiteral("frmQLink"));
}

void TestToolWindows::toolBoxHeaderAndList()
{
    Window f;
    f.w->show();
    frmTool *toolBox = OpenToolBox(*f.w);
    // Each pops up a menu beside the button; choose its second entry with the keyboard.
    const auto choose = [&](const QString &tip) {
        // Queued before trigger because the keys must arrive while the popup is open. The
        // zero-delay timer runs from the event loop that keeps the menu up. The first Down
        // highlights the first entry, and the second moves to the second entry.
        QTimer::singleShot(0, [] {
            QWidget *menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        toolBox->button(tip)->trigger();
    };
    f.setPage(QStringLiteral("<P>one two</P>"), 7, 3);
    choose(QStringLiteral("Header"));
    // The Header button's second entry wraps the selected "two" in H2 tags.
    QCOMPARE(f.page().Text(), QStringLiteral("<P>one <H2>two</H2></P>"));

    f.setPage(QStringLiteral("x"), 1);
    // pageAfter reloads the "<P>one two</P>" page itself, so the page "x" set just above is
    // replaced. The baseline is mnuSquarees applied to the same selection that the List button
    // gets.
    const QString squares = pageAfter(f, [&] { f.w->action(QStringLiteral("mnuSquarees"))->trigger(); });
    f.setPage(QStringLiteral("<P>one two</P>"), 7, 3);
    choose(QStringLiteral("List"));
    // The List button's second entry must give the same page as the menu command mnuSquarees.
    QCOMPARE(f.page().Text(), squares);
    QCOMPARE(f.w->focusWidget(), &f.page());
}

void TestToolWindows::toolBoxFromTheMenuAtTheRightEdge()
{
    Window f;
    f.w->show();
    f.w->action(QStringLiteral("mnuTools"))->trigger();
    frmTool *toolBox = f.toolBox();
    QVERIFY(toolBox && toolBox->isVisible());
    QCOMPARE(toolBox->windowTitle(), QStringLiteral("Tools"));
    const QRect area = f.w->screen()->availableGeometry();
    const QRect frame = toolBox->frameGeometry();
    // QRect::right() is left + width - 1 for both rectangles, so the gap is exactly 350 twips in
    // pixels.
    QCOMPARE(area.right() - frame.right(), twipsToPixels(350));
    // Vertically centred in the available area, allowing one pixel for rounding.
    QVERIFY(qAbs(frame.center().y() - area.center().y()) <= 1);
    // Closing remembers where it stood.
    QVERIFY(toolBox->close());
    QCOMPARE(setting(SettingKeys::ToolOpen), QStringLiteral("No"));
    // The saved left is the frame's left edge, converted to twips.
    QCOMPARE(setting(SettingKeys::ToolLeft), QString::number(pixelsToTwips(frame.left())));
}

// ---- the recolouring notice

void TestToolWindows::noticeWhileALongPageIsRecoloured()
{
    Window f;
    f.w->show();
    // The notice exists as a hidden child from the start; it is not created when colouring begins.
    auto *notice = f.w->findChild<frmProgress *>();
    QVERIFY(notice);
    QCOMPARE(notice->windowTitle(), QStringLiteral("Colorizing your Code, Please Wait."));
    bool shownWhileColouring = false;
    // Records whether the notice was already visible at the moment colouring began.
    connect(&f.page(), &SourceSurface::colouringStarted, this,
            [&] { shownWhileColouring = notice->isVisible(); });

    // A short page is coloured without it.
    f.page().setText(QStringLiteral("<P>short</P>"));
    RecolourPage(f.page());
    QVERIFY(!shownWhileColouring);

    QString page;
    // Rows are appended until the text reaches at least LargePage characters, the size at which
    // the notice appears.
    while (page.size() < SourceSurface::LargePage)
        page += QStringLiteral("<P CLASS=\"row\">Some text of the page.</P>\r\n");
    f.page().setText(page);
    RecolourPage(f.page());
    QVERIFY(shownWhileColouring);
    // The notice is hidden again once colouring ends.
    QVERIFY(!notice->isVisible());
    // The first character '<' inked as tag shows the colouring really finished.
    QCOMPARE(f.page().inkAt(0), Ink::Tag);
}

// Walks a window's accessibility tree as a screen reader does; every control a user can operate
// must say what it is.
void TestToolWindows::everyControlIsNamedForScreenReaders()
{
    Window f;
    f.w->show();
    Settings settings;
    // The three dialogs are built on the stack with the main window as parent. They are checked
    // alongside the two palettes and the progress notice.
    frmJava insert(settings, f.page(), f.prompts, f.w.get());
    frmJava2 editor(f.prompts, f.w.get());
    frmChannel channel(f.page(), f.prompts, f.dir.path(), f.w.get());
    QList<QWidget *> windows = {&insert, &editor, &channel, OpenFormTools(*f.w),
                                OpenToolBox(*f.w), f.w->findChild<frmProgress *>()};
    // Only these roles count as controls a user operates. Labels and other roles may stay unnamed.
    const QList<QAccessible::Role> operated = {
        QAccessible::PushButton, QAccessible::EditableText, QAccessible::ComboBox,
        QAccessible::List, QAccessible::Tree, QAccessible::ButtonMenu, QAccessible::CheckBox};
    for (QWidget *window : windows) {
        window->show();
        QStringList unnamed;
        std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *node,
                                                                    int depth) {
            // A depth limit so an accessibility tree that loops back cannot recurse forever.
            QVERIFY(depth < 50);
            const QString name = node->text(QAccessible::Name);
            // Whitespace-only names count as missing; nodes flagged invisible are skipped.
            if (operated.contains(node->role()) && name.trimmed().isEmpty() &&
                !node->state().invisible)
                unnamed << node->object()->objectName() + u'/' +
                               QString::fromLatin1(node->object()->metaObject()->className());
            for (int i = 0; i < node->childCount(); ++i) {
                if (QAccessibleInterface *c = node->child(i))
                    walk(c, depth + 1);
            }
        };
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
        QVERIFY(root);
        // The window itself must also carry an accessible name.
        QVERIFY(!root->text(QAccessible::Name).isEmpty());
        walk(root, 0);
        QVERIFY2(unnamed.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") + unnamed.join(u' ')));
        window->hide();
    }
}

void TestToolWindows::helpOpensEachWindowsTopic()
{
    Window f;
    Settings settings;
    frmJava insert(settings, f.page(), f.prompts, f.w.get());
    frmChannel channel(f.page(), f.prompts, f.dir.path(), f.w.get());
    frmJava2 editor(f.prompts, f.w.get());
    // The topic is the fragment of the URL shown by the help browser. It is empty while no help
    // window exists.
    const auto topicShown = [] {
        HelpWindow *help = helpWindow();
        return help ? help->browser()->source().fragment() : QString();
    };
    QTest::mouseClick(testsupport::child<QAbstractButton>(&insert, "cmdHelp"), Qt::LeftButton);
    QCOMPARE(topicShown(), QStringLiteral("topic240"));
    // The editor offers help through a menu action, not a button.
    testsupport::child<QAction>(&editor, "mnujhHelp")->trigger();
    QCOMPARE(topicShown(), QStringLiteral("topic250"));
    QTest::mouseClick(testsupport::child<QAbstractButton>(&channel, "cmdHelp"), Qt::LeftButton);
    QCOMPARE(topicShown(), QStringLiteral("topic180"));
    // By now a help window exists, since topics were shown; it is closed at the end.
    helpWindow()->close();
}

MARQUILL_TEST_MAIN(TestToolWindows)
#include "tst_toolwindows.moc"
