// Page properties: reading the page's BODY tag, writing it again, and the tool window as an author
// uses it beside the page.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "app/workdir.h"
#include "dialogs/colourchart.h"
#include "dialogs/frmcolor1.h"
#include "editor/pagebody.h"
#include "editor/sourcesurface.h"
#include "markup/bodytag.h"
#include "markup/colours.h"
#include "markup/pagewizard.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {
using testsupport::child;
using testsupport::inks;

// Clicks an option button on its round indicator, where a click always lands on the button.
void choose(QRadioButton *option)
{
    // The point is 6 pixels in from the left edge and halfway down, so it stays on the indicator
    // whatever the button's height; the QVERIFY after it returns only from this helper, and the
    // calling slot keeps running after a failure.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    QVERIFY(option->isChecked());
}

// WizardBody is the exact tag that bodyTag writes for a default BodyProperties and that
// findBodyTag finds on the page wizard's page; its colours, in the order Background, Text, Link,
// VisitedLink, ActiveLink, are also the per-target defaults the tests expect, e.g. a missing VLINK
// reads as #000099, and the mixed-case "Text" spelling must match exactly.
const QString WizardBody = QStringLiteral(
    "<BODY BGCOLOR=\"#FFFFFF\" Text=\"#000000\" LINK=\"#0000FF\" VLINK=\"#000099\" "
    "ALINK=\"#00FF00\">");

// Reads the Window role of a swatch's palette and formats it with ColorToWebHex, so swatch checks
// compare strings such as "#0000FF" directly with storedColour results.
QString colourOf(const QWidget *box)
{
    return ColorToWebHex(colourValue(box->palette().color(QPalette::Window)));
}

// The members w, page(), prompts, dir and file used below come from testsupport::MainWindow;
// clearSettings runs in the body, after that base is built, so stored values such as the window's
// open state and place start from defaults.
struct Fixture : testsupport::MainWindow
{
    Fixture() { testsupport::clearSettings(); }
    // Puts the caret at the start and clears PageChanged last, so a later true PageChanged can
    // only come from the window under test and not from loading the text.
    void load(const QString &text)
    {
        page().setText(text);
        page().setSelStart(0);
        w->PageChanged = false;
    }
    // Tools > Page Properties.
    frmColor1 *open()
    {
        // Triggers the menu action by name, then looks the window up by object name; findChild
        // gives nullptr if no window was created, which callers check with QVERIFY.
        w->action(QStringLiteral("mnuColorRef"))->trigger();
        return w->findChild<frmColor1 *>(QStringLiteral("frmColor1"));
    }
    // Joins the window's five stored colours with single blanks; for the wizard page this gives
    // "#FFFFFF #000000 #0000FF #000099 #00FF00".
    QString stored(frmColor1 *window) const
    {
        QStringList texts;
        // The loop casts ints back to Target, so it relies on the enumerators running
        // consecutively from Background to ActiveLink.
        for (int t = frmColor1::Background; t <= frmColor1::ActiveLink; ++t)
            texts.append(window->storedColour(frmColor1::Target(t)));
        return texts.join(u' ');
    }
};

} // namespace

// Each _data slot supplies the rows for the slot of the same name; the first group drives the free
// parsing and writing functions, the second drives the window through the main window.
class TestPageProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // reading and writing the tag
    void getAttrValue_data();
    void getAttrValue();
    void bodyColour_data();
    void bodyColour();
    void findBodyTag_data();
    void findBodyTag();
    void bodyTagWritten();

    // the window
    void readsAndRewrites_data();
    void readsAndRewrites();
    void pickingAColourRewritesAtOnce();
    void timerFollowsThePage();
    void noBodyTag_data();
    void noBodyTag();
    void theAuthorsCaretStays();
    void doNotUsePicture();
    void choosePicture_data();
    void choosePicture();
    void pageViewShowsTheRewrite();
    void heightFollowsTheTab();
    void readByAScreenReader();
    void openStateAndPlaceSurviveARestart();
};

// ---- reading and writing the tag

void TestPageProperties::getAttrValue_data()
{
    // A nullopt value means the attribute is absent or has no usable value; rows cover the three
    // quoting styles, whole-name matching, names hidden inside other values, first-occurrence wins
    // and empty values.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("value");
    using V = std::optional<QString>;
    QTest::newRow("double quotes") << WizardBody << "BGCOLOR" << V("#FFFFFF");
    QTest::newRow("mixed-case name in the tag") << WizardBody << "TEXT" << V("#000000");
    QTest::newRow("lower-case tag, value as it stands")
        << "<body bgcolor=\"#abcdef\">" << "BGCOLOR" << V("#abcdef");
    QTest::newRow("single quotes") << "<BODY LINK='#112233'>" << "LINK" << V("#112233");
    QTest::newRow("unquoted") << "<BODY text=#445566 link=red>" << "LINK" << V("red");
    QTest::newRow("unquoted before the end of the tag")
        << "<BODY ALINK=#778899>" << "ALINK" << V("#778899");
    QTest::newRow("blanks around the equals sign")
        << "<BODY BGCOLOR = \"#010203\" >" << "BGCOLOR" << V("#010203");
    // Matching is on the whole attribute name: "VLINK=" contains "LINK=" but must not satisfy a
    // lookup of LINK.
    QTest::newRow("VLINK before LINK: LINK is its own")
        << "<BODY VLINK=\"#111111\" LINK=\"#222222\">" << "LINK" << V("#222222");
    QTest::newRow("ALINK alone: no LINK") << "<BODY ALINK=\"#111111\">" << "LINK" << V();
    // The LINK inside onload's quoted value is skipped, so the lookup reaches the real attribute
    // and yields #333333.
    QTest::newRow("a name inside another value")
        << "<BODY onload=\"x(' LINK=#999999')\" LINK=#333333>" << "LINK" << V("#333333");
    QTest::newRow("the first of two counts")
        << "<BODY LINK=\"#444444\" LINK=\"#555555\">" << "LINK" << V("#444444");
    QTest::newRow("missing") << "<BODY BGCOLOR=\"#FFFFFF\">" << "BACKGROUND" << V();
    // A bare BACKGROUND with no equals sign has no value, and the following BGCOLOR=#000000 must
    // not be taken as its value.
    QTest::newRow("no value") << "<BODY BACKGROUND BGCOLOR=#000000>" << "BACKGROUND" << V();
    // Empty quotes give nullopt rather than an empty string, the same as a missing attribute.
    QTest::newRow("empty value") << "<BODY BACKGROUND=\"\">" << "BACKGROUND" << V();
    QTest::newRow("picture with blanks")
        << "<BODY BACKGROUND=\"my sky.gif\" BGCOLOR=\"#FFFFFF\">" << "BACKGROUND"
        << V("my sky.gif");
    // An unclosed quote ends its value at the tag's closing >, giving "sky.gif".
    QTest::newRow("robustness: unclosed quote runs to the end of the tag")
        << "<BODY BACKGROUND=\"sky.gif>" << "BACKGROUND" << V("sky.gif");
    QTest::newRow("robustness: the element's name is no attribute")
        << "<BODY>" << "BODY" << V();
}

void TestPageProperties::getAttrValue()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, value);
    // Comparing std::optional<QString> values means two absent results compare equal, and an
    // absent result never equals a present empty one.
    QCOMPARE(GetAttrValue(tag, name), value);
}

// bodyColour always answers "#RRGGBB" in upper case; names and three-digit forms are expanded, and
// a missing or unreadable value falls back to that target's own default from WizardBody.
void TestPageProperties::bodyColour_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("colour");
    QTest::newRow("lower-case digits are written in upper case")
        << "<body text=\"#a0b0c0\">" << int(BodyTarget::Text) << "#A0B0C0";
    QTest::newRow("a colour name") << "<BODY BGCOLOR=navy>" << int(BodyTarget::Background)
                                   << "#000080";
    // Each of the three digits is doubled: #F00 becomes #FF0000.
    QTest::newRow("three digits") << "<BODY LINK=\"#F00\">" << int(BodyTarget::Link) << "#FF0000";
    // VLINK is absent; LINK's #654321 sits beside it but must not be used, so the answer is
    // VisitedLink's own default #000099.
    QTest::newRow("missing: the target's own default, not another attribute's")
        << "<BODY BGCOLOR=\"#123456\" LINK=\"#654321\">" << int(BodyTarget::VisitedLink)
        << "#000099";
    QTest::newRow("unreadable: the default")
        << "<BODY ALINK=\"green-ish\">" << int(BodyTarget::ActiveLink) << "#00FF00";
    // An empty tag string, as when no tag was found, still yields the Background default.
    QTest::newRow("no tag at all: the default") << "" << int(BodyTarget::Background) << "#FFFFFF";
}

void TestPageProperties::bodyColour()
{
    QFETCH(QString, tag);
    QFETCH(int, target);
    QFETCH(QString, colour);
    // The leading :: picks the free function, since this slot has the same name.
    QCOMPARE(::bodyColour(tag, BodyTarget(target)), colour);
}

void TestPageProperties::findBodyTag_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tag"); // empty: none found
    QTest::newRow("the page wizard's page") << pageMarkup(PageFields()).plainText() << WizardBody;
    QTest::newRow("lower case, after the head")
        << "<html><head><title>body</title></head>\n<body bgcolor=#fff>\nx</body>"
        << "<body bgcolor=#fff>";
    // The longer element BODYGUARD must be passed over; the tag name itself matches without regard
    // to case, and a tab counts as the separator after it.
    QTest::newRow("a longer name is another element")
        << "<BODYGUARD>\r\n<Body\tLINK=\"#000001\">" << "<Body\tLINK=\"#000001\">";
    // The characters before the tag take more than one byte in UTF-8, so the position check below
    // tests the surface's position-to-index mapping past them.
    QTest::newRow("bare tag") << "<P>caf\u00e9 \u4e2d\u6587</P><BODY>" << "<BODY>";
    QTest::newRow("no body tag") << "<P>text</P>" << "";
    // A new < appears before any > closes the tag (the > found belongs to <P>), so no tag is
    // reported.
    QTest::newRow("robustness: no closing >") << "<BODY BGCOLOR=\"#FFFFFF\"\r\n<P>rest" << "";
    // The page ends inside the tag, so nothing is found.
    QTest::newRow("robustness: at the very end") << "text <body" << "";
}

void TestPageProperties::findBodyTag()
{
    QFETCH(QString, page);
    QFETCH(QString, tag);
    // findBodyTag works on any SourceSurface, so a bare one is built here without a main window.
    SourceSurface surface;
    surface.setText(page);
    const BodyTagRange found = ::findBodyTag(surface);
    // found() must agree with the expected text, and when found, the start position mapped back to
    // a string index must equal the tag's first occurrence in the page.
    QCOMPARE(found.found(), !tag.isEmpty());
    QCOMPARE(found.text, tag);
    if (found.found())
        QCOMPARE(surface.indexFromPosition(found.start), page.indexOf(tag));
}

void TestPageProperties::bodyTagWritten()
{
    // A default BodyProperties has no picture, so BACKGROUND is left out and the five default
    // colours give WizardBody exactly.
    BodyProperties p;
    QCOMPARE(bodyTag(p), WizardBody);
    p.picture = QStringLiteral("my sky.gif");
    // Colours are given in target order; with a picture set, BACKGROUND is written first and its
    // blank is kept inside the quotes.
    p.colours = {QStringLiteral("#000001"), QStringLiteral("#000002"), QStringLiteral("#000003"),
                 QStringLiteral("#000004"), QStringLiteral("#000005")};
    QCOMPARE(bodyTag(p), QStringLiteral("<BODY BACKGROUND=\"my sky.gif\" BGCOLOR=\"#000001\" "
                                        "Text=\"#000002\" LINK=\"#000003\" VLINK=\"#000004\" "
                                        "ALINK=\"#000005\">"));
}

// ---- the window

void TestPageProperties::readsAndRewrites_data()
{
    // Colours are listed in the same order and format as Fixture::stored returns them.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("colours"); // as the window reads them
    QTest::addColumn<QString>("after");   // the page after "Make It"

    // The wizard's own page must survive a rewrite byte for byte.
    const QString page = pageMarkup(PageFields()).plainText();
    QTest::newRow("the page wizard's page")
        << page << "#FFFFFF #000000 #0000FF #000099 #00FF00" << page;
    // The rewritten tag has upper-case names except "Text" and upper-case digits, while the rest
    // of the page, including the lower-case </body>, is left untouched.
    QTest::newRow("lower case, lower-case digits")
        << "<html>\n<body bgcolor=\"#a1b2c3\" text=\"#d4e5f6\" link=\"#0a0b0c\" "
           "vlink=\"#1a1b1c\" alink=\"#2a2b2c\">\n<p>x</p>\n</body>\n</html>\n"
        << "#A1B2C3 #D4E5F6 #0A0B0C #1A1B1C #2A2B2C"
        << "<html>\n<BODY BGCOLOR=\"#A1B2C3\" Text=\"#D4E5F6\" LINK=\"#0A0B0C\" "
           "VLINK=\"#1A1B1C\" ALINK=\"#2A2B2C\">\n<p>x</p>\n</body>\n</html>\n";
    // onload and class are dropped from the rewrite; the single-quoted TEXT is read, and the
    // missing link colours take their defaults.
    QTest::newRow("other attributes, unquoted values")
        << "<BODY onload=\"start()\" BGCOLOR=#102030 class=main TEXT='#405060'>rest"
        << "#102030 #405060 #0000FF #000099 #00FF00"
        << "<BODY BGCOLOR=\"#102030\" Text=\"#405060\" LINK=\"#0000FF\" VLINK=\"#000099\" "
           "ALINK=\"#00FF00\">rest";
    // Reading does not depend on attribute order, but the rewrite always writes the fixed order
    // LINK, VLINK, ALINK.
    QTest::newRow("VLINK and ALINK before LINK")
        << "<BODY VLINK=\"#111111\" ALINK=\"#222222\" LINK=\"#333333\">"
        << "#FFFFFF #000000 #333333 #111111 #222222"
        << "<BODY BGCOLOR=\"#FFFFFF\" Text=\"#000000\" LINK=\"#333333\" VLINK=\"#111111\" "
           "ALINK=\"#222222\">";
    // The picture is read and written back first; the four missing colours get their defaults.
    QTest::newRow("a picture is kept")
        << "<BODY BACKGROUND=\"sky.gif\" BGCOLOR=\"#FFFFFF\">"
        << "#FFFFFF #000000 #0000FF #000099 #00FF00"
        << "<BODY BACKGROUND=\"sky.gif\" BGCOLOR=\"#FFFFFF\" Text=\"#000000\" LINK=\"#0000FF\" "
           "VLINK=\"#000099\" ALINK=\"#00FF00\">";
}

void TestPageProperties::readsAndRewrites()
{
    QFETCH(QString, before);
    QFETCH(QString, colours);
    QFETCH(QString, after);
    Fixture f;
    f.load(before);
    frmColor1 *window = f.open();
    QVERIFY(window);
    // After opening, the window must be shown and titled, and it must hold the colours read from
    // the page.
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Page Properties"));
    // Opening reads; it changes nothing.
    QCOMPARE(f.stored(window), colours);
    // picA3 shows the third listed colour (Link), picked out with section(' ', 2, 2), e.g. #0000FF
    // for the wizard page.
    QCOMPARE(colourOf(child<QWidget>(window, "picA3")), colours.section(u' ', 2, 2));
    QCOMPARE(f.page().Text(), before);
    QVERIFY(!f.w->PageChanged);

    // Command1 is the button that rewrites the tag; afterwards the page must equal the expected
    // text, PageChanged must be set, and the author must not be asked anything.
    child<QAbstractButton>(window, "Command1")->click();
    QCOMPARE(f.page().Text(), after);
    QVERIFY(f.w->PageChanged);
    QVERIFY(f.prompts.asked.isEmpty());
    // The tag is markup; what follows it keeps its ink.
    const qsizetype at = after.indexOf(QStringLiteral("<BODY"));
    QCOMPARE(f.page().inkAt(at), Ink::Tag);
    QCOMPARE(f.page().inkAt(after.indexOf(u'>', at)), Ink::Tag);
    QCOMPARE(f.page().insertionInk(), Ink::Normal);
    window->close();
}

void TestPageProperties::pickingAColourRewritesAtOnce()
{
    Fixture f;
    f.load(pageMarkup(PageFields()).plainText());
    frmColor1 *window = f.open();
    // optLC makes the chart set the Link colour, as the storedColour(Link) check below confirms.
    choose(child<QRadioButton>(window, "optLC"));
    auto *chart = child<ColourChart>(window, "Picture1");
    const QPoint spot(20, 100);
    const QString colour = ColorToWebHex(colourValue(chart->colourAt(spot)));
    // The colour at (20, 100) must differ from the current link #0000FF, or the rewrite could not
    // be told apart from no change.
    QVERIFY(colour != QStringLiteral("#0000FF"));
    // Pointing shows the colour; only the press writes it.
    QMouseEvent move(QEvent::MouseMove, spot, chart->mapToGlobal(spot), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QCOMPARE(child<QLabel>(window, "lblHex")->text(), colour);
    QCOMPARE(colourOf(child<QWidget>(window, "Picture3")), colour);
    QVERIFY(!f.w->PageChanged);

    QTest::mouseClick(chart, Qt::LeftButton, {}, spot);
    QString expected = WizardBody;
    // In WizardBody only LINK holds #0000FF, so replacing every occurrence swaps just that
    // attribute.
    expected.replace(QStringLiteral("#0000FF"), colour);
    QVERIFY2(f.page().Text().contains(expected), qPrintable(f.page().Text()));
    QCOMPARE(window->storedColour(frmColor1::Link), colour);
    QCOMPARE(colourOf(child<QWidget>(window, "picA3")), colour);

    // The keyboard does the same: the arrows move, Space picks.
    choose(child<QRadioButton>(window, "optBGC"));
    chart->setFocus();
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(chart, Qt::Key_Down);
    QTest::keyClick(chart, Qt::Key_Right);
    const QString keyed = ColorToWebHex(colourValue(chart->colourAt(chart->markerPos())));
    QTest::keyClick(chart, Qt::Key_Space);
    QCOMPARE(window->storedColour(frmColor1::Background), keyed);
    QVERIFY(f.page().Text().contains(QStringLiteral("<BODY BGCOLOR=\"%1\"").arg(keyed)));
    window->close();
}

void TestPageProperties::timerFollowsThePage()
{
    Fixture f;
    f.load(QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">"));
    frmColor1 *window = f.open();
    // While the window is open a 1000 ms timer rereads the page.
    QVERIFY(window->timer()->isActive());
    QCOMPARE(window->timer()->interval(), 1000);
    // The author edits the tag by hand; the next tick shows it.
    f.load(QStringLiteral("<body bgcolor=#010101 link=#020202>"));
    QCOMPARE(window->storedColour(frmColor1::Background), QStringLiteral("#FFFFFF"));
    window->Timer1_Timer();
    // Attributes missing from the edited tag fall back to their defaults on the tick.
    QCOMPARE(f.stored(window), QStringLiteral("#010101 #000000 #020202 #000099 #00FF00"));
    QCOMPARE(colourOf(child<QWidget>(window, "picA1")), QStringLiteral("#010101"));
    // A page without the tag leaves the window as it was.
    f.load(QStringLiteral("<P>no body</P>"));
    // With no tag on the page the tick keeps the last values, so Link is still #020202.
    window->Timer1_Timer();
    QCOMPARE(window->storedColour(frmColor1::Link), QStringLiteral("#020202"));
    window->close();
    // Closing the window stops its timer.
    QVERIFY(!window->timer()->isActive());
}

void TestPageProperties::noBodyTag_data()
{
    QTest::addColumn<QString>("page");
    // A row with -1 expects an error message rather than a question; skeleton says whether the
    // blank page should be filled.
    QTest::addColumn<int>("answer"); // -1: not asked
    QTest::addColumn<bool>("skeleton");
    QTest::newRow("empty page, Yes") << "" << int(QMessageBox::Yes) << true;
    QTest::newRow("empty page, No") << "" << int(QMessageBox::No) << false;
    // A page of only line breaks and blanks counts as empty and gets the question.
    QTest::newRow("only line breaks and blanks, Yes") << "\r\n  \r\n" << int(QMessageBox::Yes)
                                                       << true;
    QTest::newRow("text without a body tag") << "<P>Hello</P>" << -1 << false;
    // An unclosed tag counts as no tag, and since the page is not blank the error message is shown
    // instead.
    QTest::newRow("robustness: a body tag never closed") << "<BODY BGCOLOR=\"#FFFFFF\"\r\n<P>x"
                                                         << -1 << false;
}

void TestPageProperties::noBodyTag()
{
    QFETCH(QString, page);
    QFETCH(int, answer);
    QFETCH(bool, skeleton);
    Fixture f;
    f.load(page);
    frmColor1 *window = f.open();
    // The scripted reply is set before the click; error rows answer Ok.
    f.prompts.answerMessage(answer < 0 ? QMessageBox::Ok : QMessageBox::StandardButton(answer));
    child<QAbstractButton>(window, "Command1")->click();
    // Exactly one prompt is shown in every row.
    QCOMPARE(f.prompts.asked.size(), 1);
    const ScriptedPrompts::Asked &asked = f.prompts.asked.first();
    if (answer < 0) {
        QCOMPARE(asked.title, QStringLiteral("Marquill"));
        QCOMPARE(asked.text, QStringLiteral("An error occured while looking for the <BODY> command"));
        QCOMPARE(f.page().Text(), page);
        return;
    }
    QCOMPARE(asked.title, QStringLiteral("Marquill - Page Properties"));
    QCOMPARE(asked.text, QStringLiteral("Your Web page does not have the proper formating.\n"
                                        "Would you like it formatted?"));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.icon, QMessageBox::Question);
    // Answering No leaves the page and PageChanged untouched.
    if (!skeleton) {
        QCOMPARE(f.page().Text(), page);
        QVERIFY(!f.w->PageChanged);
        return;
    }
    // The skeleton's tag spells TEXT in upper case, unlike bodyTag's "Text", which the second
    // click below replaces.
    const QString expected = QStringLiteral(
        "<HTML>\r\n"
        "<HEAD><TITLE>Title of page here</TITLE>\r\n"
        "<META NAME=\"keywords\" CONTENT=\"key,word,key,word\">\r\n"
        "<META NAME=\"description\" CONTENT=\"Great page! Come see!\">  \r\n"
        "<META NAME=\"generator\" CONTENT=\"Marquill\">\r\n"
        "<META NAME=\"author\" CONTENT=\"Your Name\">\r\n"
        "<META NAME=\"copyright\" CONTENT=\"Copyright \u00A9 1998 Your Name\">\r\n"
        "</HEAD>\r\n"
        "\r\n"
        "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#000099\" "
        "ALINK=\"#00FF00\">\r\n"
        "\r\n"
        "Content of page here.\r\n"
        "Java Script also goes here when called for.\r\n"
        "\r\n"
        "</BODY>\r\n"
        "</HTML>\r\n");
    QCOMPARE(bodySkeleton().plainText(), expected);
    // load put the caret at 0, so the skeleton goes before the original blanks.
    QCOMPARE(f.page().Text(), expected + page); // at the caret, at the top
    QVERIFY(f.w->PageChanged);
    // From then on the window works on the skeleton's tag.
    child<QAbstractButton>(window, "Command1")->click();
    QCOMPARE(f.prompts.asked.size(), 1);
    QVERIFY(f.page().Text().contains(WizardBody));
}

void TestPageProperties::theAuthorsCaretStays()
{
    Fixture f;
    const QString head = QStringLiteral("<HTML><BODY bgcolor=#000000>");
    f.load(head + QStringLiteral("\r\n<P>one</P>\r\n<P>two</P>"));
    // The author has "two" selected, after the tag.
    const qsizetype two = f.page().Text().indexOf(QStringLiteral("two"));
    // The selection lies after the tag, whose length grows in the rewrite; it must still cover
    // "two" afterwards.
    f.page().setSelStart(two);
    f.page().setSelLength(3);
    frmColor1 *window = f.open();
    child<QAbstractButton>(window, "Command1")->click();
    QCOMPARE(f.page().SelText(), QStringLiteral("two"));
    // The lower-case, unquoted bgcolor=#000000 is read as #000000.
    QCOMPARE(window->storedColour(frmColor1::Background), QStringLiteral("#000000"));
    // One undo brings the old tag back.
    f.page().undo();
    QCOMPARE(f.page().Text(), head + QStringLiteral("\r\n<P>one</P>\r\n<P>two</P>"));
    window->close();
}

void TestPageProperties::doNotUsePicture()
{
    Fixture f;
    f.load(QStringLiteral("<BODY BACKGROUND=\"sky.gif\" BGCOLOR=\"#FFFFFF\">"));
    frmColor1 *window = f.open();
    // Index 1 is the Image tab.
    child<QTabWidget>(window, "SSTab1")->setCurrentIndex(1);
    auto *name = child<QLineEdit>(window, "txtBGpic");
    QCOMPARE(name->text(), QStringLiteral("sky.gif"));
    auto *no = child<QCheckBox>(window, "chkNo");
    QVERIFY(!no->isChecked());

    // Ticking chkNo empties the name field and rewrites the page at once, without BACKGROUND.
    no->click();
    QVERIFY(no->isChecked());
    QVERIFY(name->text().isEmpty());
    QCOMPARE(f.page().Text(), QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" Text=\"#000000\" "
                                                "LINK=\"#0000FF\" VLINK=\"#000099\" "
                                                "ALINK=\"#00FF00\">"));
    // Clearing it again does not bring the picture back.
    no->click();
    QVERIFY(!no->isChecked());
    QVERIFY(!f.page().Text().contains(QStringLiteral("BACKGROUND")));
    window->close();
}

void TestPageProperties::choosePicture_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("a picture from another folder") << false;
    QTest::newRow("cancelled") << true;
}

void TestPageProperties::choosePicture()
{
    QFETCH(bool, cancel);
    Fixture f;
    const QString before = QStringLiteral("<BODY BACKGROUND=\"old.gif\" BGCOLOR=\"#FFFFFF\">");
    f.load(before);
    // The picture is made in a temporary folder other than the page's folder, with a blank in its
    // name, as a 6 by 4 image.
    QTemporaryDir elsewhere;
    const QString picture = elsewhere.filePath(QStringLiteral("new sky.png"));
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(picture));
    frmColor1 *window = f.open();
    child<QTabWidget>(window, "SSTab1")->setCurrentIndex(1);
    // An empty answer stands for cancelling the file dialog.
    f.prompts.answerFile(cancel ? QString() : picture);
    child<QAbstractButton>(window, "cmdChoose")->click();

    QCOMPARE(f.prompts.asked.size(), 1);
    const Prompts::FileDialog &dialog = f.prompts.asked.first().dialog;
    // The dialog is titled "Select a File", starts in the page's folder and lists JPEG before GIF
    // in its filter.
    QCOMPARE(dialog.title, QStringLiteral("Select a File"));
    QCOMPARE(dialog.directory, f.dir.path());
    QVERIFY(dialog.filter.startsWith(QStringLiteral("JPEG Files (*.jpg);;GIF Files (*.gif)")));
    // Cancelling leaves both the page and txtBGpic as they were.
    if (cancel) {
        QCOMPARE(f.page().Text(), before);
        QCOMPARE(child<QLineEdit>(window, "txtBGpic")->text(), QStringLiteral("old.gif"));
        return;
    }
    QVERIFY(f.page().Text().startsWith(
        QStringLiteral("<BODY BACKGROUND=\"new sky.png\" BGCOLOR=\"#FFFFFF\"")));
    // The page names it without a folder, so it is copied beside the page.
    QCOMPARE(testsupport::readAll(f.file(QStringLiteral("new sky.png"))),
             testsupport::readAll(picture));
    auto *preview = child<QLabel>(window, "picBGpre");
    QCOMPARE(preview->toolTip(), QStringLiteral("new sky.png"));
    // The preview's pixmap must have the saved image's 6 by 4 size.
    QCOMPARE(preview->pixmap().size(), QSize(6, 4));
    window->close();
}

void TestPageProperties::pageViewShowsTheRewrite()
{
    Fixture f;
    f.load(QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\"><P>x</P>"));
    frmColor1 *window = f.open();
    // mnuChange_Click switches from source to page view.
    f.w->mnuChange_Click();
    QVERIFY(!f.w->isSourceView());
    // The window stays with the page view.
    QVERIFY(window->isVisible());
    // optTC targets Text; the colour under (31, 5) is expected to be #000000, so the tag's Text
    // value stays the same.
    choose(child<QRadioButton>(window, "optTC"));
    QTest::mouseClick(child<QWidget>(window, "Picture1"), Qt::LeftButton, {}, QPoint(31, 5));
    QCOMPARE(window->storedColour(frmColor1::Text), QStringLiteral("#000000"));
    // The file at tempPagePath must hold the page text as UTF-8, including the rewritten tag.
    const QByteArray shown = testsupport::readAll(tempPagePath(f.dir.path()));
    QCOMPARE(shown, f.page().Text().toUtf8());
    QVERIFY(shown.startsWith("<BODY BGCOLOR=\"#FFFFFF\" Text=\"#000000\""));
    window->close();
}

void TestPageProperties::heightFollowsTheTab()
{
    Fixture f;
    frmColor1 *window = f.open();
    auto *tabs = child<QTabWidget>(window, "SSTab1");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Colors"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Image"));
    const int colours = window->height();
    // On the Colors tab the window is at least twipsToPixels(2820) tall.
    QVERIFY(colours >= twipsToPixels(2820));
    tabs->setCurrentIndex(1);
    QVERIFY(window->height() < colours);
    // The Image tab is shorter, but no shorter than twipsToPixels(2430) or its own minimum size
    // hint.
    QVERIFY(window->height() >= twipsToPixels(2430));
    // Nothing on the tab is cut off.
    QVERIFY(window->height() >= window->minimumSizeHint().height());
    tabs->setCurrentIndex(0);
    // Going back to Colors restores exactly the first height.
    QCOMPARE(window->height(), colours);
    window->close();
}

void TestPageProperties::openStateAndPlaceSurviveARestart()
{
    const QString page = [] {
        // A static folder outlives the lambda and the first fixture, so the page file still exists
        // when Form_Load reads it.
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        testsupport::writeAll(path, "<BODY BGCOLOR=\"#336699\">\r\n");
        return path;
    }();
    {
        Fixture f;
        frmColor1 *window = f.open();
        // Opening stores ColorOpen as "Yes".
        QCOMPARE(Settings().get(SettingKeys::ColorOpen), QStringLiteral("Yes"));
        // Opened again from the menu, it is the same window.
        QCOMPARE(f.open(), window);
        QCOMPARE(f.w->findChildren<frmColor1 *>().size(), 1);
        // Where it was first placed: the stored place, 2250 twips down and 5655 across.
        QCOMPARE(window->geometry().topLeft(), QPoint(twipsToPixels(5655), twipsToPixels(2250)));
        window->setGeometry(QRect(QPoint(300, 120), window->size()));
        // Closed by the author: it will not come back at the next start.
        QVERIFY(window->close());
        QCOMPARE(Settings().get(SettingKeys::ColorOpen), QStringLiteral("No"));
        // The author's close stores "No" and the place, converted back with pixelsToTwips.
        QCOMPARE(Settings().get(SettingKeys::ColorTop), QString::number(pixelsToTwips(120)));
        QCOMPARE(Settings().get(SettingKeys::ColorLeft), QString::number(pixelsToTwips(300)));

        // Open at exit: it comes back.
        window = f.open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->geometry().topLeft(), QPoint(300, 120));
        // Closing the main window with the tool window open keeps ColorOpen "Yes".
        QVERIFY(f.w->close());
        QCOMPARE(Settings().get(SettingKeys::ColorOpen), QStringLiteral("Yes"));
    }
    Fixture g;
    // g's constructor cleared all settings, so ColorOpen is set again before Form_Load, which then
    // opens the window.
    Settings().save(SettingKeys::ColorOpen, QStringLiteral("Yes"));
    g.w->Form_Load(page);
    auto *window = g.w->findChild<frmColor1 *>(QStringLiteral("frmColor1"));
    QVERIFY(window && window->isVisible());
    // It opens before the page is read; its next tick shows the page's colours.
    window->Timer1_Timer();
    QCOMPARE(window->storedColour(frmColor1::Background), QStringLiteral("#336699"));
    // toolWindow(ColorOpen) must return this same window.
    QCOMPARE(window, g.w->toolWindow(SettingKeys::ColorOpen));
}

void TestPageProperties::readByAScreenReader()
{
    Fixture f;
    f.load(pageMarkup(PageFields()).plainText());
    frmColor1 *window = f.open();
    auto *tabs = child<QTabWidget>(window, "SSTab1");
    // Each tab is made current in turn, so controls on both tabs are checked for a missing
    // accessible name.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCOMPARE(testsupport::unnamedControls(window), QStringList());
    }
    // Each swatch tells its colour.
    QCOMPARE(child<QWidget>(window, "picA4")->accessibleDescription(), QStringLiteral("#000099"));
    window->close();
}

// The macro supplies main for the test class; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
MARQUILL_TEST_MAIN(TestPageProperties)
#include "tst_pageproperties.moc"
