// The page wizard: the page it writes, web page templates, the colour conversions, the wizard
// driven through its controls, and New page in the real main window.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "app/workdir.h"
#include "dialogs/frmtempopen.h"
#include "editor/sourcesurface.h"
#include "markup/colours.h"
#include "dialogs/frmpwize.h"
#include "markup/pagewizard.h"
#include "dialogs/pallet.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {
using testsupport::inks;
using testsupport::onNextModal;

const QString CrLf = QStringLiteral("\r\n");

// Looks up the button by object name among all descendants of the widget and clicks it. When no
// such button exists, QVERIFY2 records a failure naming it and returns from this helper before the
// click.
void click(QWidget *w, const char *name)
{
    auto *button = w->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

// Clicks an option button on its round indicator, where a click always lands on the button.
void choose(QRadioButton *option)
{
    // x = 6 puts the click on the indicator at the button's left edge, so it hits the button
    // however wide its text is. The check afterwards fails the test if the click did not land or
    // did not check the option.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    QVERIFY(option->isChecked());
}

// Swatches and previews show their colour as the palette's Window role, so this reads the colour a
// swatch is filled with.
QColor boxColour(const QWidget *box)
{
    return box->palette().color(QPalette::Window);
}

// Preview words take their colour from the WindowText role, which is what this returns.
QColor wordColour(const QWidget *word)
{
    return word->palette().color(QPalette::WindowText);
}

// A picture whose left half is opaque blue and right half transparent, so the background
// colour shows through every other column of the tiling.
QString writeHalfTile(const QString &path, int side)
{
    // ARGB32 keeps the alpha channel, so the transparent half survives the save. With side 8,
    // columns 0 to 3 are blue and columns 4 to 7 transparent, in every row.
    QImage tile(side, side, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    QPainter(&tile).fillRect(0, 0, side / 2, side, Qt::blue);
    tile.save(path);
    return path;
}

// Each text field mixes quotes, angle brackets, an ampersand or non-ASCII letters, so any escaping
// or trimming would show. The five colours are all different, so each one can be found on its own
// in the output. The picture has a directory part, so tests can see that the page keeps only the
// file name.
PageFields oddFields()
{
    PageFields f;
    f.title = QStringLiteral("Tom's \"best\" <b>page</b>");
    f.description = QStringLiteral("a > b & c < d");
    f.keyWords = QStringLiteral("\"quoted\", 'single'");
    f.author = QStringLiteral("Zoë <zoe@example.org>");
    f.copyright = QStringLiteral("© 2024 Content of page here.");
    f.backColour = QStringLiteral("#102030");
    f.textColour = QStringLiteral("#F0E0D0");
    f.linkColour = QStringLiteral("#ABCDEF");
    f.visitedLinkColour = QStringLiteral("#123456");
    f.activeLinkColour = QStringLiteral("#FEDCBA");
    f.picture = QStringLiteral("/home/ann/pics/sky.gif");
    return f;
}

// A main window started in a temporary working directory, with no start screen.
struct Window
{
    // Members are destroyed in reverse order, so the window goes before the prompts and shell it
    // was built with.
    ScriptedPrompts prompts;
    RecordingShell shell;
    QTemporaryDir dir;
    std::unique_ptr<fRTFEditor> w;
    Settings settings;

    // The settings are written before the window is constructed, so it starts with the temporary
    // folder as its working directory. fShow YES or NO decides whether Form_Load offers the
    // welcome screen.
    explicit Window(bool welcomeScreen = false)
    {
        settings.save(SettingKeys::WorkDir, dir.path());
        settings.save(SettingKeys::fShow,
                      welcomeScreen ? QStringLiteral("YES") : QStringLiteral("NO"));
        w = std::make_unique<fRTFEditor>(prompts, shell);
    }
    // Form_Load shows a splash modally, and this handler clicks it away so loading can go on to
    // its end.
    void start()
    {
        onNextModal(
            [](QWidget *splash) { QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10)); });
        w->Form_Load(QString());
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // The editor's source surface, whose text and inks the page tests compare against.
    SourceSurface &surface() const { return *w->rtfData(); }
    // The label that names the current file, or reads UNSAVED for a new page.
    QString fileLabel() const { return w->findChild<QLabel *>(QStringLiteral("lblFiles"))->text(); }
};

// Looks up a typed descendant by object name and gives null when there is none. Most callers use
// the result at once, so a wrong name surfaces as a crash rather than a test failure.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Shows the wizard on its "Color Scheme" tab, where the colour controls are.
void showColourTab(QDialog &wizard)
{
    // The wizard is shown first so the tab bar has a layout and tabRect(1) is real. Clicking the
    // tab's centre goes through the tab bar as a user would, instead of setting the index
    // directly.
    wizard.show();
    auto *tabs = child<QTabWidget>(&wizard, "SSTab1");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
}

} // namespace

// Each slot is one QtTest case, run in the order declared. The slots ending in _data supply rows
// to the slot of the same name without the suffix.
class TestPageWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // the page
    void defaultPage();
    void pageWithPictureAndMarkupInFields();
    void inksOfThePieces();
    void caretGoesToTheContentLine();

    // colours
    void colorToWebHex_data();
    void colorToWebHex();
    void webHexToColor_data();
    void webHexToColor();

    // templates
    void templateFormat();
    void templateRoundTrip();
    void parseTemplate_data();
    void parseTemplate();
    void templatePicturePlaceholder();
    void shippedTemplates();

    // the wizard
    void opensFresh();
    void swatchPressPreviewsAndClickApplies();
    void palettePicks();
    void pickAppliesTheColourLastShown();
    void backgroundPictureTiledAndRetiled();
    void makeIt();
    void makeItCopiesThePicture_data();
    void makeItCopiesThePicture();
    void saveAndOpenTemplate();
    void brokenTemplateChangesNothing();
    void pictureChooser();
    void help();

    // New page in the main window
    void newPageAsksFirst_data();
    void newPageAsksFirst();
    void cancelledWizardStillClosesTheOldPage();
    void pageWizardAloneAsksNothing();
    void welcomeScreenNewPage();
};

// ---- the page

void TestPageWizard::defaultPage()
{
    // Default fields give the placeholder values that the expected lines below spell out.
    const Markup page = pageMarkup(PageFields());
    const QString text = page.plainText();
    QVERIFY(text.endsWith(CrLf));
    const QStringList expected{
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">"),
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD><TITLE>My Page</TITLE>"),
        QStringLiteral("<META NAME=\"keywords\" CONTENT=\"my page, about, me\">"),
        QStringLiteral("<META NAME=\"description\" CONTENT=\"Great Page, Come See\">"),
        QStringLiteral("<META NAME=\"generator\" CONTENT=\"Marquill\">"),
        QStringLiteral("<META NAME=\"author\" CONTENT=\"Your Name\">"),
        QStringLiteral("<META NAME=\"copyright\" CONTENT=\"Date, Author, Company\">"),
        QStringLiteral("<META NAME=\"resource-type\" CONTENT=\"document\">"),
        QStringLiteral("<META NAME=\"revisit-after\" CONTENT=\"30 days\">"),
        QStringLiteral("<META NAME=\"classification\" CONTENT=\"Internet\">"),
        QStringLiteral("<META NAME=\"distribution\" CONTENT=\"Global\">"),
        QStringLiteral("<META NAME=\"rating\" CONTENT=\"General\">"),
        QStringLiteral("<META NAME=\"language\" CONTENT=\"en-us\">"),
        QStringLiteral("<META NAME=\"Robots\" CONTENT=\"ALL\">"),
        QStringLiteral("</HEAD>"),
        QString(),
        QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" Text=\"#000000\" LINK=\"#0000FF\" "
                       "VLINK=\"#000099\" ALINK=\"#00FF00\">"),
        QStringLiteral("<!--- BACKGROUND=\"image.jpg\" --->"),
        QString(),
        QStringLiteral("Content of page here."),
        QStringLiteral("Java Script also goes here when called for."),
        QString(),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    // Pins the length of the expectation itself: a line dropped from or added to the list fails
    // here before the text is compared.
    QCOMPARE(expected.size(), 25);
    // Joining with CrLf and adding one more CrLf means every line, the last included, ends in CR
    // LF. The empty strings become the blank lines.
    QCOMPARE(text, expected.join(CrLf) + CrLf);
    QVERIFY(!text.contains(QLatin1String("\n\n"))); // every line end is CR LF
    QCOMPARE(page.pieces().size(), 57);             // 58 less the picture's piece
}

void TestPageWizard::pageWithPictureAndMarkupInFields()
{
    const PageFields f = oddFields();
    const Markup page = pageMarkup(f);
    const QString text = page.plainText();
    // Field values go in exactly as typed: nothing escaped, nothing trimmed.
    QVERIFY(text.contains(QStringLiteral("<HEAD><TITLE>Tom's \"best\" <b>page</b></TITLE>\r\n")));
    QVERIFY(
        text.contains(QStringLiteral("<META NAME=\"description\" CONTENT=\"a > b & c < d\">\r\n")));
    QVERIFY(text.contains(
        QStringLiteral("<META NAME=\"keywords\" CONTENT=\"\"quoted\", 'single'\">\r\n")));
    QVERIFY(text.contains(
        QStringLiteral("<META NAME=\"author\" CONTENT=\"Zoë <zoe@example.org>\">\r\n")));
    // The picture's directory is dropped and BACKGROUND comes first in BODY, before BGCOLOR. The
    // commented image.jpg line is gone altogether, so the blank line before the content follows
    // straight after BODY.
    QVERIFY(text.contains(QStringLiteral("\r\n\r\n<BODY BACKGROUND=\"sky.gif\" BGCOLOR=\"#102030\" "
                                         "Text=\"#F0E0D0\" LINK=\"#ABCDEF\" VLINK=\"#123456\" "
                                         "ALINK=\"#FEDCBA\">\r\n\r\nContent of page here.\r\n")));
    QVERIFY(!text.contains(QLatin1String("image.jpg")));
    QCOMPARE(page.pieces().size(), 57); // the picture's piece instead of the commented line
    QVERIFY(page.pieces().contains(Piece{QStringLiteral(" BACKGROUND=\"sky.gif\""), Ink::Tag}));
    // split gives one part more than there are line ends, so subtracting 1 counts the ends: 24
    // here against 25 on the default page.
    QCOMPARE(text.split(CrLf).size() - 1, 24); // one line fewer than the default page

    // Only the text after the last slash is kept, inner dots included. A name with no directory or
    // no extension comes back whole.
    QCOMPARE(pictureFileName(QStringLiteral("/home/ann/pics/sky.gif")), QStringLiteral("sky.gif"));
    QCOMPARE(pictureFileName(QStringLiteral("tile.backup.png")), QStringLiteral("tile.backup.png"));
    QCOMPARE(pictureFileName(QStringLiteral("/pics/noext")), QStringLiteral("noext"));
}

void TestPageWizard::inksOfThePieces()
{
    PageFields f = oddFields();
    // With no picture the commented BACKGROUND line stays in the page, so its ink can be checked
    // at the end.
    f.picture.clear();
    const Markup page = pageMarkup(f);
    QStringList normal;
    // Every piece must carry one of the two inks, and the Normal ones are gathered in page order
    // for the comparison below.
    for (const Piece &piece : page.pieces()) {
        QVERIFY2(piece.ink == Ink::Normal || piece.ink == Ink::Tag, qPrintable(piece.text));
        if (piece.ink == Ink::Normal)
            normal << piece.text;
    }
    // Only the field values, the fixed meta values and the content lines are text; the rest,
    // attribute values and colours included, is tag.
    const QStringList expected{f.title,
                               f.keyWords,
                               f.description,
                               QStringLiteral("Marquill"),
                               f.author,
                               f.copyright,
                               QStringLiteral("document"),
                               QStringLiteral("30 days"),
                               QStringLiteral("Internet"),
                               QStringLiteral("Global"),
                               QStringLiteral("General"),
                               QStringLiteral("en-us"),
                               QStringLiteral("ALL"),
                               QStringLiteral("Content of page here.\r\n"),
                               QStringLiteral("Java Script also goes here when called for.\r\n"),
                               CrLf};
    // The order matters: keywords come before the description because that is their META order in
    // the page, even though the fields struct lists description first.
    QCOMPARE(normal, expected);
    // Colour values sit inside tag pieces together with their attribute name and the leading
    // blank.
    QVERIFY(page.pieces().contains(Piece{QStringLiteral(" Text=\"#F0E0D0\""), Ink::Tag}));
    QVERIFY(page.pieces().contains(
        Piece{QStringLiteral("<!--- BACKGROUND=\"image.jpg\" --->\r\n"), Ink::Tag}));
}

void TestPageWizard::caretGoesToTheContentLine()
{
    // A field holding the same words must not take the caret into the head.
    for (const PageFields &f : {PageFields(), oddFields()}) {
        const Markup page = pageMarkup(f);
        const QString text = page.plainText();
        // pageContentOffset gives the character index where the caret should land in the page's
        // plain text.
        const qsizetype at = pageContentOffset(page);
        QVERIFY(text.mid(at).startsWith(
            QLatin1String("Content of page here.\r\nJava Script also goes here")));
        // Comparing with lastIndexOf proves the offset is the body's occurrence, not an earlier
        // one in a META value.
        QCOMPARE(text.lastIndexOf(QLatin1String("Content of page here.")), at);
    }
}

// ---- colours

void TestPageWizard::colorToWebHex_data()
{
    // The colour is a 32-bit value with red in the low byte, green in the next and blue in the
    // third. For example 0x030201 is red 01, green 02, blue 03, so #010203.
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("hex");
    QTest::newRow("black") << 0x000000u << QStringLiteral("#000000");
    QTest::newRow("white") << 0xFFFFFFu << QStringLiteral("#FFFFFF");
    QTest::newRow("red is the low byte") << 0x0000FFu << QStringLiteral("#FF0000");
    QTest::newRow("blue is the third byte") << 0xFF0000u << QStringLiteral("#0000FF");
    QTest::newRow("upper-case digits") << 0xEFCDABu << QStringLiteral("#ABCDEF");
    QTest::newRow("small values keep two digits") << 0x030201u << QStringLiteral("#010203");
    // 0x7F80C0FF has red FF, green C0 and blue 80, which gives #FFC080. The 7F in the top byte
    // plays no part.
    QTest::newRow("high byte ignored") << 0x7F80C0FFu << QStringLiteral("#FFC080");
}

void TestPageWizard::colorToWebHex()
{
    QFETCH(quint32, colour);
    QFETCH(QString, hex);
    QCOMPARE(ColorToWebHex(colour), hex);
    // Converting back gives the same colour without its top byte, so the two functions are
    // inverses on 24 bits.
    QCOMPARE(WebHexToColor(hex), colour & 0xFFFFFF);
}

void TestPageWizard::webHexToColor_data()
{
    // Rows cover what is accepted: either case and surrounding blanks. They also cover what falls
    // back to black: anything without a number sign followed by exactly six hex digits.
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("upper case") << QStringLiteral("#FFC080") << 0x80C0FFu;
    QTest::newRow("lower case") << QStringLiteral("#ffc080") << 0x80C0FFu;
    QTest::newRow("blanks around") << QStringLiteral("  #00FF00 ") << 0x00FF00u;
    QTest::newRow("odd: empty gives black") << QString() << 0u;
    QTest::newRow("odd: colour name gives black") << QStringLiteral("red") << 0u;
    QTest::newRow("odd: no number sign gives black") << QStringLiteral("FFC080") << 0u;
    QTest::newRow("odd: five digits gives black") << QStringLiteral("#FFC08") << 0u;
    QTest::newRow("odd: seven digits gives black") << QStringLiteral("#FFC0800") << 0u;
    QTest::newRow("odd: not hexadecimal gives black") << QStringLiteral("#GG0000") << 0u;
    QTest::newRow("odd: short form gives black") << QStringLiteral("#FFF") << 0u;
}

void TestPageWizard::webHexToColor()
{
    QFETCH(QString, text);
    QFETCH(quint32, colour);
    QCOMPARE(WebHexToColor(text), colour);
    // toQColor must read the same byte order: QColor::name() gives lower-case #rrggbb, and
    // upper-cased it has to match ColorToWebHex of the expected value. For the black fallbacks
    // that is #000000.
    QCOMPARE(toQColor(WebHexToColor(text)).name().toUpper(), ColorToWebHex(colour));
}

// ---- templates

void TestPageWizard::templateFormat()
{
    PageFields f;
    f.picture = QStringLiteral("/pics/sky.gif");
    QCOMPARE(formatTemplate(f), QStringLiteral("<1>My Page<2>\r\n"
                                               "<3>Great Page, Come See<4>\r\n"
                                               "<5>my page, about, me<6>\r\n"
                                               "<7>Your Name<8>\r\n"
                                               "<9>Date, Author, Company<10>\r\n"
                                               "<11>#FFFFFF<12>\r\n"
                                               "<13>#000000<14>\r\n"
                                               "<15>#0000FF<16>\r\n"
                                               "<17>#000099<18>\r\n"
                                               "<19>#00FF00<20>\r\n"
                                               "<21>/pics/sky.gif<22>\r\n"));
}

void TestPageWizard::templateRoundTrip()
{
    // The file must hold exactly the UTF-8 of formatTemplate, and reading it back must return
    // equal fields, non-ASCII letters and quotes included.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.wpt"));
    const PageFields f = oddFields();
    QVERIFY(writeTemplateFile(path, f).ok);
    QCOMPARE(testsupport::readAll(path), formatTemplate(f).toUtf8());
    const TemplateResult read = readTemplateFile(path);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.fields, f);

    // A file that does not exist gives a failed result with a message, not empty fields.
    const TemplateResult missing = readTemplateFile(dir.filePath(QStringLiteral("none.wpt")));
    QVERIFY(!missing.ok);
    QVERIFY(!missing.error.isEmpty());
}

void TestPageWizard::parseTemplate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("picture");

    // Every row that parses appends the author and picture markers, so each of those rows also
    // checks two fields beyond the title.
    const QString rest = QStringLiteral("<7>Ann<8>\r\n<21>/p/x.gif<22>\r\n");
    QTest::newRow("values between their markers")
        << QStringLiteral("<1>Hello<2>\r\n") + rest << true << "Hello"
        << "Ann"
        << "/p/x.gif";
    // Without <1> the title is simply empty. The parse still succeeds, and the other fields still
    // load.
    QTest::newRow("opening marker missing: that field empty")
        << QStringLiteral("Hello<2>\r\n") + rest << true << ""
        << "Ann"
        << "/p/x.gif";
    QTest::newRow("empty file: every field empty") << QString() << true << ""
                                                   << ""
                                                   << "";
    // Fields are found by their markers, so LF, CR or CR LF between them makes no difference.
    QTest::newRow("line ends of any kind")
        << QStringLiteral("<1>A<2>\n<7>B<8>\r<21>C<22>") << true << "A"
        << "B"
        << "C";
    // A value keeps the line breaks found between its markers.
    QTest::newRow("value across lines")
        << QStringLiteral("<1>one\r\ntwo<2>") << true << "one\r\ntwo"
        << ""
        << "";
    // An opening marker with no closing one fails the whole parse, and no fields come back.
    QTest::newRow("robustness: template without its closing marker")
        << QStringLiteral("<1>Hello\r\n") + rest << false << ""
        << ""
        << "";
    // Here <2> exists only before <1>, which counts as missing its closing marker.
    QTest::newRow("robustness: closing marker before the opening one")
        << QStringLiteral("<2>\r\n<1>Hello\r\n") + rest << false << ""
        << ""
        << "";
    // Far beyond the 32,767 characters an older reader could address.
    const QString longTitle(40000, QLatin1Char('x'));
    QTest::newRow("template longer than 32,767 characters")
        << QStringLiteral("<1>") + longTitle + QStringLiteral("<2>\r\n") + rest << true << longTitle
        << "Ann"
        << "/p/x.gif";
}

void TestPageWizard::parseTemplate()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    // The global scope operator calls the free parseTemplate function, not this test slot of the
    // same name.
    const TemplateResult result = ::parseTemplate(text);
    QCOMPARE(result.ok, ok);
    if (!ok) {
        // The failure message names the marker that was not found, and a failed row checks nothing
        // else.
        QVERIFY(result.error.contains(QLatin1String("<2>")));
        return;
    }
    QFETCH(QString, title);
    QFETCH(QString, author);
    QFETCH(QString, picture);
    QCOMPARE(result.fields.title, title);
    QCOMPARE(result.fields.author, author);
    QCOMPARE(result.fields.picture, picture);
    QCOMPARE(result.fields.description, QString()); // no markers: empty, not the default
}

void TestPageWizard::templatePicturePlaceholder()
{
    // The placeholder app.pic stands for the Templates folder under the resource directory. It is
    // read with either kind of slash.
    const QString shipped = joinPath(resourceDir(), QStringLiteral("Templates/parchment.png"));
    QVERIFY(QFileInfo::exists(shipped));
    QCOMPARE(resolveTemplatePicture(QStringLiteral("app.pic\\parchment.png")), shipped);
    QCOMPARE(resolveTemplatePicture(QStringLiteral("app.pic/parchment.png")), shipped);
    // Everything up to the end of the first "app.pic" stands for the folder.
    QCOMPARE(resolveTemplatePicture(QStringLiteral("C:\\old\\app.pic\\sub\\sky.gif")),
             joinPath(resourceDir(), QStringLiteral("Templates/sub/sky.gif")));
    // A path without the placeholder comes back unchanged.
    QCOMPARE(resolveTemplatePicture(QStringLiteral("/pics/sky.gif")),
             QStringLiteral("/pics/sky.gif"));
    // Matching is case-sensitive, so the upper-case form is left as it is.
    QCOMPARE(resolveTemplatePicture(QStringLiteral("APP.PIC/sky.gif")),
             QStringLiteral("APP.PIC/sky.gif")); // the placeholder is lower case

    // The author's own copy wins over the shipped one.
    const QString own = joinPath(userDir(), QStringLiteral("Templates/parchment.png"));
    // A file of the same name in the user's Templates folder is enough to be chosen; its content
    // is never read here.
    QVERIFY(QDir().mkpath(QFileInfo(own).path()));
    testsupport::writeAll(own, "not really a picture");
    QCOMPARE(resolveTemplatePicture(QStringLiteral("app.pic\\parchment.png")), own);
    // Removing the folder afterwards makes later resolutions find the shipped picture again.
    QVERIFY(QDir(QFileInfo(own).path()).removeRecursively());
}

void TestPageWizard::shippedTemplates()
{
    // Every shipped template must parse, hold five valid colours and use a text colour that
    // differs from its background. There must be at least four templates, and at least one must
    // have a picture.
    const QDir folder(joinPath(resourceDir(), QStringLiteral("Templates")));
    const QStringList templates = folder.entryList({QStringLiteral("*.wpt")}, QDir::Files);
    QVERIFY(templates.size() >= 4);
    bool withPicture = false;
    for (const QString &name : templates) {
        const TemplateResult read = readTemplateFile(folder.filePath(name));
        QVERIFY2(read.ok, qPrintable(name + QStringLiteral(": ") + read.error));
        const PageFields &f = read.fields;
        for (const QString *colour : {&f.backColour, &f.textColour, &f.linkColour,
                                      &f.visitedLinkColour, &f.activeLinkColour})
            QVERIFY2(isWebHex(*colour), qPrintable(name + QStringLiteral(": ") + *colour));
        QVERIFY2(f.backColour != f.textColour, qPrintable(name));
        if (!f.picture.isEmpty()) {
            withPicture = true;
            // The picture path is loaded as read, so the template's picture field must already
            // name an existing image file.
            QVERIFY2(!QImage(f.picture).isNull(),
                     qPrintable(name + QStringLiteral(": ") + f.picture));
        }
    }
    QVERIFY(withPicture);
}

// ---- the wizard

void TestPageWizard::opensFresh()
{
    Window win;
    // A fresh wizard starts on the first tab, with the default fields and the background chosen as
    // the colour target.
    frmPWizE wizard(*win.w, win.settings);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Page Wizard"));
    QVERIFY(wizard.isModal());
    auto *tabs = child<QTabWidget>(&wizard, "SSTab1");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Meta Tags"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Color Scheme"));
    QCOMPARE(wizard.fields(), PageFields());
    QVERIFY(child<QRadioButton>(&wizard, "optBackColor")->isChecked());
    // The visited-link swatch starts as navy while its label says #000099.
    QCOMPARE(boxColour(child<QLabel>(&wizard, "picA4")), QColor(0x00, 0x00, 0x80));
    QCOMPARE(wordColour(child<QLabel>(&wizard, "lblpV")), QColor(0x00, 0x00, 0x80));
    QCOMPARE(boxColour(child<QLabel>(&wizard, "picA5")), QColor(Qt::green));
    // Picture1 is the page preview, and it shows the default white background.
    QCOMPARE(boxColour(child<QWidget>(&wizard, "Picture1")), QColor(Qt::white));
    // lblHex shows the current colour's text, which starts as the background's.
    QCOMPARE(child<QLabel>(&wizard, "lblHex")->text(), QStringLiteral("#FFFFFF"));
    // The fixed swatches, column by column.
    for (int i = 0; i < 32; ++i) {
        auto *swatch =
            child<QToolButton>(&wizard, qPrintable(QStringLiteral("lblColors%1").arg(i)));
        QVERIFY(swatch);
        // Each swatch button carries its colour text as its accessible name, in the same order as
        // FixedColours.
        QCOMPARE(swatch->accessibleName(), QLatin1String(frmPWizE::FixedColours.at(i)));
    }
    // Two fixed entries pin the table's order, so a shifted table fails here as well as in the
    // loop.
    QCOMPARE(QLatin1String(frmPWizE::FixedColours.at(9)), QLatin1String("#FFC080"));
    QCOMPARE(QLatin1String(frmPWizE::FixedColours.at(31)), QLatin1String("#800080"));
}

void TestPageWizard::swatchPressPreviewsAndClickApplies()
{
    Window win;
    frmPWizE wizard(*win.w, win.settings);
    showColourTab(wizard);
    auto *red = child<QToolButton>(&wizard, "lblColors6");
    auto *hex = child<QLabel>(&wizard, "lblHex");

    // Pressing only previews the colour as the current one.
    QTest::mousePress(red, Qt::LeftButton);
    QCOMPARE(hex->text(), QStringLiteral("#FF0000"));
    QCOMPARE(boxColour(child<QLabel>(&wizard, "lblCColor")), QColor(Qt::red));
    // The press changes only the current-colour preview, and the background label still has its
    // old value.
    QCOMPARE(child<QLabel>(&wizard, "lblBGC")->text(), QStringLiteral("#FFFFFF"));
    // The click applies it to the active target: the background.
    QTest::mouseRelease(red, Qt::LeftButton);
    QCOMPARE(child<QLabel>(&wizard, "lblBGC")->text(), QStringLiteral("#FF0000"));
    QCOMPARE(boxColour(child<QLabel>(&wizard, "picA1")), QColor(Qt::red));
    QCOMPARE(boxColour(child<QWidget>(&wizard, "Picture1")), QColor(Qt::red));

    // Each target takes its own colour and preview word.
    const struct
    {
        // For each target: its option button, its swatch box, its hex label, its preview word, and
        // the index of the fixed swatch to click.
        const char *option, *swatch, *label, *word;
        int index;
    } targets[] = {{"optTC", "picA2", "lblTC", "lblpT", 27},
                   {"optLink", "picA3", "lblLC", "lblpL", 12},
                   {"optVLink", "picA4", "lblVLC", "lblpV", 31},
                   {"optALink", "picA5", "lblALC", "lblpA", 10}};
    for (const auto &t : targets) {
        // Selecting the option makes that target the one the next click colours.
        choose(child<QRadioButton>(&wizard, t.option));
        QTest::mouseClick(
            child<QToolButton>(&wizard, qPrintable(QStringLiteral("lblColors%1").arg(t.index))),
            Qt::LeftButton);
        // The expected text is the fixed table's entry for the clicked swatch, and QColor parses
        // the same text for the box and word checks.
        const QString expected = QLatin1String(frmPWizE::FixedColours.at(t.index));
        QCOMPARE(child<QLabel>(&wizard, t.label)->text(), expected);
        QCOMPARE(boxColour(child<QLabel>(&wizard, t.swatch)), QColor(expected));
        QCOMPARE(wordColour(child<QLabel>(&wizard, t.word)), QColor(expected));
    }
    QCOMPARE(child<QLabel>(&wizard, "lblBGC")->text(), QStringLiteral("#FF0000")); // untouched
    const PageFields f = wizard.fields();
    // The label values reach fields(): swatch 27 gave the text colour and swatch 10 the active
    // link colour.
    QCOMPARE(f.textColour, QStringLiteral("#000080"));
    QCOMPARE(f.activeLinkColour, QStringLiteral("#FF8000"));
}

void TestPageWizard::palettePicks()
{
    Window win;
    frmPWizE wizard(*win.w, win.settings);
    showColourTab(wizard);
    auto *pallet = child<Pallet>(&wizard, "Pallet1");
    choose(child<QRadioButton>(&wizard, "optTC"));

    // A point well inside the palette; colourAt gives the colour drawn there.
    const QPoint at(40, 100);
    // Hovering only previews: lblHex shows the palette's CurColors text and lblCColor the colour
    // under the pointer.
    QTest::mouseMove(pallet, at);
    const QString shown = pallet->CurColors();
    QCOMPARE(child<QLabel>(&wizard, "lblHex")->text(), shown);
    QCOMPARE(boxColour(child<QLabel>(&wizard, "lblCColor")), pallet->colourAt(at));
    QCOMPARE(child<QLabel>(&wizard, "lblTC")->text(), QStringLiteral("#000000")); // not yet

    // A press and release at the same point picks the colour for the text target chosen above.
    QTest::mousePress(pallet, Qt::LeftButton, {}, at);
    QTest::mouseRelease(pallet, Qt::LeftButton, {}, at);
    QCOMPARE(child<QLabel>(&wizard, "lblTC")->text(), shown);
    QCOMPARE(boxColour(child<QLabel>(&wizard, "picA2")), pallet->colourAt(at));
    QCOMPARE(wordColour(child<QLabel>(&wizard, "lblpT")), pallet->colourAt(at));
    // The pick reaches the page itself: the Text attribute of BODY carries the palette's text.
    QVERIFY(pageMarkup(wizard.fields())
                .plainText()
                .contains(QStringLiteral(" Text=\"%1\"").arg(shown)));
}

void TestPageWizard::pickAppliesTheColourLastShown()
{
    Window win;
    frmPWizE wizard(*win.w, win.settings);
    showColourTab(wizard);
    auto *pallet = child<Pallet>(&wizard, "Pallet1");
    choose(child<QRadioButton>(&wizard, "optLink"));

    // The palette's text is set directly, and then a MouseMove signal is sent as if the pointer
    // had moved, so the preview takes that text.
    pallet->setCurColors(QStringLiteral("#336699"));
    Q_EMIT pallet->MouseMove(Qt::NoButton, {}, 1, 1);
    QCOMPARE(boxColour(child<QLabel>(&wizard, "lblCColor")), QColor(0x33, 0x66, 0x99));
    // A press on a fixed swatch (no click) shows its colour as the current one; the pick that
    // follows takes that colour, and its text from the palette.
    QTest::mousePress(child<QToolButton>(&wizard, "lblColors13"), Qt::LeftButton);
    // Emitting MouseDown stands for a pick on the palette, which applies the colour last shown to
    // the link target.
    Q_EMIT pallet->MouseDown(Qt::LeftButton, {}, 1, 1);
    QCOMPARE(boxColour(child<QLabel>(&wizard, "picA3")), QColor(Qt::yellow));
    QCOMPARE(child<QLabel>(&wizard, "lblLC")->text(), QStringLiteral("#336699"));
    QCOMPARE(child<QLabel>(&wizard, "lblHex")->text(), QStringLiteral("#336699"));
}

void TestPageWizard::backgroundPictureTiledAndRetiled()
{
    Window win;
    frmPWizE wizard(*win.w, win.settings);
    showColourTab(wizard);
    auto *preview = child<QWidget>(&wizard, "Picture1");
    auto *txtPic = child<QLineEdit>(&wizard, "txtPic");
    // The tile size that the pixel positions in check() are built from.
    const int side = 8;
    // Setting the path text alone makes the preview load and tile the picture, with no other call
    // needed.
    txtPic->setText(writeHalfTile(win.path(QStringLiteral("half.png")), side));

    // Opaque columns show the picture, transparent ones the background colour, tile after tile.
    const auto check = [&](const QColor &back) {
        const QImage shot = preview->grab().toImage();
        for (int x : {side * 2 + 1, side * 5 + 2}) {
            QCOMPARE(shot.pixelColor(x, side * 2 + 1), QColor(Qt::blue));
            QCOMPARE(shot.pixelColor(x + side / 2, side * 3 + 2), back);
        }
    };
    check(Qt::white);
    QTest::mouseClick(child<QToolButton>(&wizard, "lblColors17"), Qt::LeftButton); // #00FF00
    // Changing the background colour redraws the transparent columns while the picture stays
    // tiled.
    check(Qt::green);

    // A file that is no picture clears the preview to its colour; the path stays.
    const QString notPicture = win.path(QStringLiteral("notes.gif"));
    testsupport::writeAll(notPicture, "GIF? no");
    txtPic->setText(notPicture);
    // The unreadable file is kept in the path field, not rejected.
    QCOMPARE(txtPic->text(), notPicture);
    QCOMPARE(preview->grab().toImage().pixelColor(side * 2 + 1, side * 2 + 1), QColor(Qt::green));
    // No picture at all: the preview shows what the page will, the colour alone.
    txtPic->setText(win.path(QStringLiteral("half.png")));
    txtPic->clear();
    QCOMPARE(preview->grab().toImage().pixelColor(side * 2 + 1, side * 2 + 1), QColor(Qt::green));
}

void TestPageWizard::makeIt()
{
    Window win;
    win.start();
    // The page before: named, saved as Windows-1252 with LF line ends.
    const QString old = win.path(QStringLiteral("old.html"));
    testsupport::writeAll(old, "<P>caf\xe9</P>\n<P>two</P>\n");
    QVERIFY(win.w->LoadPage(old));
    const QString before = win.surface().Text();
    // sLast is set to the old page so that Make can be seen clearing it.
    win.settings.save(SettingKeys::sLast, old);

    frmPWizE wizard(*win.w, win.settings);
    PageFields f = oddFields();
    f.picture.clear();
    child<QLineEdit>(&wizard, "txtTitle")->setText(f.title);
    child<QLineEdit>(&wizard, "txtDescript")->setText(f.description);
    child<QLineEdit>(&wizard, "txtKeyWord")->setText(f.keyWords);
    child<QLineEdit>(&wizard, "txtAuthor")->setText(f.author);
    child<QLineEdit>(&wizard, "txtCopyright")->setText(f.copyright);
    // Captured before Make, so the comparison uses what the wizard will build, default colours
    // included.
    PageFields expected = wizard.fields();
    QCOMPARE(expected.copyright, f.copyright);
    click(&wizard, "cmdMake");
    QCOMPARE(wizard.result(), int(QDialog::Accepted));

    SourceSurface &s = win.surface();
    const Markup page = pageMarkup(expected);
    QCOMPARE(s.Text(), page.plainText());
    // at runs through the page by piece lengths, so each piece's first character is checked for
    // its ink. Empty pieces are skipped because their offset is the start of the next piece.
    qsizetype at = 0;
    for (const Piece &piece : page.pieces()) {
        if (!piece.text.isEmpty())
            QCOMPARE(s.inkAt(at), piece.ink);
        at += piece.text.size();
    }
    // Text typed at the caret takes the Normal ink, not the ink of the tag before it.
    QCOMPARE(s.insertionInk(), Ink::Normal);
    // The caret sits at the content line with nothing selected, so typing goes into the body.
    QCOMPARE(s.SelStart(), pageContentOffset(page));
    QCOMPARE(s.SelLength(), 0);
    // The new page has no file name and counts as changed, so closing it will ask to save it.
    QVERIFY(win.w->CurrentFile.isEmpty());
    QVERIFY(win.w->PageChanged);
    QCOMPARE(win.settings.get(SettingKeys::sLast), QString());
    QCOMPARE(win.w->windowTitle(), QStringLiteral("Marquill"));
    QCOMPARE(win.fileLabel(), QStringLiteral("UNSAVED"));
    // A new document: saved as UTF-8 with CR LF whatever the page before was.
    QCOMPARE(s.format(), TextFormat());
    QCOMPARE(s.lineEnd(), LineEnd::CrLf);
    const QString saved = win.path(QStringLiteral("new.html"));
    QVERIFY(s.SaveFile(saved).ok);
    QCOMPARE(testsupport::readAll(saved), page.plainText().toUtf8());
    // One undo brings the page that was replaced back.
    s.undo();
    QCOMPARE(s.Text(), before);
}

void TestPageWizard::makeItCopiesThePicture_data()
{
    // Each row places the picture somewhere else before Make is pressed, and the last row names a
    // file that does not exist.
    QTest::addColumn<QString>("where");
    QTest::newRow("picture elsewhere") << QStringLiteral("elsewhere");
    QTest::newRow("replacing a file of that name") << QStringLiteral("replace");
    QTest::newRow("picture already in the working directory") << QStringLiteral("workdir");
    QTest::newRow("relative name in the working directory") << QStringLiteral("relative");
    QTest::newRow("robustness: picture that cannot be read") << QStringLiteral("missing");
}

void TestPageWizard::makeItCopiesThePicture()
{
    QFETCH(QString, where);
    Window win;
    win.start();
    QTemporaryDir pics;
    // The picture starts in its own temporary folder; its bytes are kept to compare with the copy.
    QString picture = writeHalfTile(pics.filePath(QStringLiteral("sky.png")), 8);
    const QByteArray bytes = testsupport::readAll(picture);
    const QString target = win.path(QStringLiteral("sky.png"));
    // A different file of the same name waits in the working directory, and the copy replaces it
    // without asking.
    if (where == QLatin1String("replace")) {
        testsupport::writeAll(target, "old picture");
    } else if (where == QLatin1String("workdir") || where == QLatin1String("relative")) {
        // Here the picture is already in the working directory, given either as a full path or as
        // its bare name.
        QVERIFY(QFile::copy(picture, target));
        picture = where == QLatin1String("workdir") ? target : QStringLiteral("sky.png");
    } else if (where == QLatin1String("missing")) {
        // A path inside a folder that was never made, so the copy cannot be read.
        picture = pics.filePath(QStringLiteral("gone/sky.png"));
    }

    frmPWizE wizard(*win.w, win.settings);
    wizard.lblTpName_Change(picture); // what the picture chooser hands over
    QCOMPARE(child<QLineEdit>(&wizard, "txtPic")->text(), picture);
    click(&wizard, "cmdMake");
    // Whatever the row, BODY names only the file name, the missing picture included.
    QVERIFY(win.surface().Text().contains(
        QStringLiteral("<BODY BACKGROUND=\"sky.png\" BGCOLOR=\"#FFFFFF\"")));
    QVERIFY(win.w->PageChanged);
    if (where == QLatin1String("missing")) {
        // A missing picture gives exactly one warning that names its path, and nothing is created
        // in the working directory.
        QCOMPARE(win.prompts.asked.size(), 1);
        QCOMPARE(win.prompts.asked[0].icon, QMessageBox::Warning);
        QVERIFY(win.prompts.asked[0].text.contains(picture));
        QVERIFY(!QFileInfo::exists(target));
        return;
    }
    // Every other row asks nothing and leaves the working directory's copy byte for byte equal to
    // the source.
    QVERIFY(win.prompts.asked.isEmpty());
    QCOMPARE(testsupport::readAll(target), bytes);
}

void TestPageWizard::saveAndOpenTemplate()
{
    Window win;
    win.start();
    const QString path = win.path(QStringLiteral("mine.wpt"));
    PageFields f = oddFields();
    // A real picture, so the tiled preview can be checked after the template is opened again.
    f.picture = writeHalfTile(win.path(QStringLiteral("tile.png")), 8);
    {
        frmPWizE wizard(*win.w, win.settings);
        showColourTab(wizard);
        child<QLineEdit>(&wizard, "txtTitle")->setText(f.title);
        child<QLineEdit>(&wizard, "txtAuthor")->setText(f.author);
        child<QLineEdit>(&wizard, "txtPic")->setText(f.picture);
        choose(child<QRadioButton>(&wizard, "optVLink"));
        // Swatch 20 gives the visited-link colour that is looked for after the template is
        // reopened.
        QTest::mouseClick(child<QToolButton>(&wizard, "lblColors20"), Qt::LeftButton);
        // Queues the answer the next file dialog will give, so cmdSave saves to this path without
        // a real dialog.
        win.prompts.answerFile(path);
        click(&wizard, "cmdSave");
        QCOMPARE(win.prompts.asked.size(), 1);
        // The save dialog is set up for .wpt files and starts in the working directory.
        const Prompts::FileDialog &asked = win.prompts.asked[0].dialog;
        QCOMPARE(asked.filter, QStringLiteral("Web Page Template (*.wpt)"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("wpt"));
        QCOMPARE(asked.directory, win.w->WorkDir);
        // The saved bytes are formatTemplate of the wizard's fields, the picture's full path
        // included.
        QCOMPARE(testsupport::readAll(path), formatTemplate(wizard.fields()).toUtf8());
        QVERIFY(wizard.isVisible()); // saving keeps the wizard open

        // Saving over an existing file asks first; No leaves the file alone.
        const QByteArray kept = testsupport::readAll(path);
        child<QLineEdit>(&wizard, "txtTitle")->setText(QStringLiteral("changed"));
        win.prompts.answerFile(path);
        win.prompts.answerMessage(QMessageBox::No);
        click(&wizard, "cmdSave");
        // Because the file already exists, the second save asks this question; the No queued above
        // leaves the bytes as they were.
        QCOMPARE(win.prompts.asked.last().text, QStringLiteral("That file already exists.\nOver "
                                                               "write file?"));
        QCOMPARE(testsupport::readAll(path), kept);
    }

    // A fresh wizard opens on the defaults; Open loads the template through the browser.
    frmPWizE wizard(*win.w, win.settings);
    wizard.show();
    QCOMPARE(wizard.fields(), PageFields());
    bool browserSeen = false;
    // The browser opens modally, so this handler points it at the working directory, selects the
    // saved template and presses Open.
    onNextModal([&](QWidget *browser) {
        browserSeen = browser->windowTitle() == QLatin1String("Please Select a Template");
        auto *templates = qobject_cast<frmTempOpen *>(browser);
        QVERIFY(templates);
        templates->browse(win.dir.path());
        auto *list = child<QTreeWidget>(browser, "ListView1");
        const auto items = list->findItems(QStringLiteral("mine.wpt"), Qt::MatchExactly, 0);
        QCOMPARE(items.size(), 1);
        list->setCurrentItem(items.first());
        click(browser, "cmdOpen");
    });
    // Command1 opens the template browser; it returns only after the handler above has pressed
    // Open.
    click(&wizard, "Command1");
    QVERIFY(browserSeen);
    PageFields loaded = wizard.fields();
    QCOMPARE(loaded.title, f.title);
    QCOMPARE(loaded.author, f.author);
    QCOMPARE(loaded.picture, f.picture);
    QCOMPARE(loaded.visitedLinkColour, QStringLiteral("#C0FFFF"));
    QCOMPARE(boxColour(child<QLabel>(&wizard, "picA4")), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(wordColour(child<QLabel>(&wizard, "lblpV")), QColor(0xC0, 0xFF, 0xFF));
    // Pixel 17,17 is column 1 of a tile, in the opaque half, so blue there shows the loaded
    // picture was tiled.
    QCOMPARE(child<QWidget>(&wizard, "Picture1")->grab().toImage().pixelColor(17, 17),
             QColor(Qt::blue)); // the template's picture is tiled
}

void TestPageWizard::brokenTemplateChangesNothing()
{
    Window win;
    frmPWizE wizard(*win.w, win.settings);
    const QString path = win.path(QStringLiteral("broken.wpt"));
    // <3> has no <4>, so the whole template is refused even though <1> and <11> are complete.
    testsupport::writeAll(path, "<1>New title<2>\r\n<3>no end here\r\n<11>#123456<12>\r\n");
    child<QLineEdit>(&wizard, "txtTitle")->setText(QStringLiteral("Kept"));
    wizard.lblTemplate_Change(path);
    // A single OK-only message names the missing marker, and the wizard's values stay untouched.
    QCOMPARE(win.prompts.asked.size(), 1);
    QCOMPARE(win.prompts.asked[0].title, QStringLiteral("Marquill"));
    QCOMPARE(win.prompts.asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(win.prompts.asked[0].text.contains(QLatin1String("<4>")));
    QCOMPARE(wizard.fields().title, QStringLiteral("Kept"));
    QCOMPARE(wizard.fields().backColour, QStringLiteral("#FFFFFF"));

    // A template without a marker pair loads with that field empty.
    testsupport::writeAll(path, "<1>New title<2>\r\n<11>#123456<12>\r\n");
    wizard.lblTemplate_Change(path);
    // Still one message in all, so this load asked nothing.
    QCOMPARE(win.prompts.asked.size(), 1);
    QCOMPARE(wizard.fields().title, QStringLiteral("New title"));
    QCOMPARE(wizard.fields().author, QString());
    QCOMPARE(wizard.fields().backColour, QStringLiteral("#123456"));
    // Fields whose markers are absent load as empty, replacing the values shown before.
    QCOMPARE(wizard.fields().textColour, QString());
    // An empty colour shows as black in its swatch, as WebHexToColor gives black for empty text.
    QCOMPARE(boxColour(child<QLabel>(&wizard, "picA2")), QColor(Qt::black));
}

void TestPageWizard::pictureChooser()
{
    Window win;
    win.start();
    const QString picture = writeHalfTile(win.path(QStringLiteral("tile.png")), 8);
    frmPWizE wizard(*win.w, win.settings);
    wizard.show();
    QString status;
    onNextModal([&](QWidget *chooser) {
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Please Select an Image:"));
        // The status label is read while the chooser is open and compared once it has closed.
        status = child<QLabel>(chooser, "lblStatus")->text();
        auto *list = child<QTreeWidget>(chooser, "ListView1");
        const auto items = list->findItems(QStringLiteral("tile.png"), Qt::MatchExactly, 0);
        QCOMPARE(items.size(), 1);
        list->setCurrentItem(items.first());
        click(chooser, "cmdOpen");
    });
    click(&wizard, "cmdBGPIC");
    QCOMPARE(status, QStringLiteral("1"));
    // The chosen picture reaches the path field as its full path in the working directory.
    QCOMPARE(child<QLineEdit>(&wizard, "txtPic")->text(), picture);
}

void TestPageWizard::help()
{
    Window win;
    frmPWizE wizard(*win.w, win.settings);
    // Help opens the shared help window at the page wizard's anchor.
    click(&wizard, "cmdHelp");
    QVERIFY(helpWindow());
    QCOMPARE(helpWindow()->browser()->source().fragment(), helpTopicAnchor(HelpTopic::PageWizard));
    // Closing it keeps an open help window from carrying over to later tests.
    helpWindow()->close();
}

// ---- New page

void TestPageWizard::newPageAsksFirst_data()
{
    // command names either a menu action or a toolbar button key, and answer is the reply to the
    // save question.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("wizardShown");
    QTest::newRow("menu, not saving") << "mnFileNew" << int(QMessageBox::No) << true;
    QTest::newRow("toolbar, not saving") << "new" << int(QMessageBox::No) << true;
    QTest::newRow("cancel keeps the page") << "mnFileNew" << int(QMessageBox::Cancel) << false;
}

void TestPageWizard::newPageAsksFirst()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, wizardShown);
    Window win;
    win.start();
    QVERIFY(win.w->action(QStringLiteral("mnFileNew"))->isEnabled());
    QVERIFY(win.w->toolbarButton(QStringLiteral("new"))->isEnabled());
    // Typing marks the page as changed, so New has to ask before replacing it.
    QTest::keyClicks(win.w->rtfData(), QStringLiteral("unsaved work"));
    QVERIFY(win.w->PageChanged);

    win.prompts.answerMessage(QMessageBox::StandardButton(answer));
    bool shown = false;
    int questionsBefore = -1;
    // The handler is queued only when the wizard should appear; after Cancel no modal is expected.
    if (wizardShown) {
        onNextModal([&](QWidget *wizard) {
            shown = wizard->windowTitle() == QLatin1String("Page Wizard");
            // Counts the questions already asked when the wizard appears, to show the save
            // question came first.
            questionsBefore = win.prompts.asked.size();
            click(wizard, "cmdMake");
        });
    }
    // The toolbar path goes through the button handler, and the menu path triggers the action
    // itself.
    if (command == QLatin1String("new"))
        win.w->Toolbar1_ButtonClick(command);
    else
        win.w->action(command)->trigger();

    QCOMPARE(win.prompts.asked.first().text,
             QStringLiteral("Changes have been made to this webpage.\nSave your changes?"));
    if (!wizardShown) {
        QCOMPARE(win.surface().Text(), QStringLiteral("unsaved work"));
        return;
    }
    QVERIFY(shown);
    QCOMPARE(questionsBefore, 1); // asked before the wizard opened
    // Make on an untouched wizard gives the default page.
    QCOMPARE(win.surface().Text(), pageMarkup(PageFields()).plainText());
    QVERIFY(win.w->PageChanged);
    // After the wizard the temporary page file holds errorPageText.
    QCOMPARE(testsupport::readAll(tempPagePath(win.w->WorkDir)), errorPageText());
}

void TestPageWizard::cancelledWizardStillClosesTheOldPage()
{
    Window win;
    win.start();
    // Scratch files at both the untitled and the temporary page paths, to see what New does with
    // each.
    const QString untitled = untitledPagePath(win.w->WorkDir);
    testsupport::writeAll(untitled, "scratch");
    testsupport::writeAll(tempPagePath(win.w->WorkDir), "scratch");
    // Nothing has been typed, so New has nothing to ask about.
    QVERIFY(!win.w->PageChanged);
    onNextModal([](QWidget *wizard) { click(wizard, "cmdCancel"); });
    win.w->action(QStringLiteral("mnFileNew"))->trigger();
    QVERIFY(win.prompts.asked.isEmpty()); // nothing unsaved, nothing asked
    // Cancelling the wizard still leaves an empty editor marked as changed, with the untitled file
    // removed and the temporary page rewritten.
    QVERIFY(win.surface().isEmpty());
    QVERIFY(win.w->PageChanged);
    QVERIFY(!QFileInfo::exists(untitled));
    QCOMPARE(testsupport::readAll(tempPagePath(win.w->WorkDir)), errorPageText());
}

void TestPageWizard::pageWizardAloneAsksNothing()
{
    Window win;
    win.start();
    QTest::keyClicks(win.w->rtfData(), QStringLiteral("unsaved work"));
    // The page wizard entry, unlike New, replaces the page without a save question even with
    // unsaved text.
    QVERIFY(win.w->action(QStringLiteral("mnuPWizrd"))->isEnabled());
    onNextModal([](QWidget *wizard) { click(wizard, "cmdMake"); });
    win.w->action(QStringLiteral("mnuPWizrd"))->trigger();
    QVERIFY(win.prompts.asked.isEmpty());
    QCOMPARE(win.surface().Text(), pageMarkup(PageFields()).plainText());
    QVERIFY(win.w->PageChanged);
}

void TestPageWizard::welcomeScreenNewPage()
{
    Window win(true);
    bool wizardShown = false;
    // Each handler queues the next one, in the order the modals appear: splash, then welcome
    // screen, then wizard.
    onNextModal([&](QWidget *splash) {
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10));
        onNextModal([&](QWidget *welcome) {
            // On the welcome screen the new-page option is enabled and chosen at the start, so OK
            // leads straight to the wizard.
            QVERIFY(child<QRadioButton>(welcome, "optNew")->isEnabled());
            QVERIFY(child<QRadioButton>(welcome, "optNew")->isChecked());
            onNextModal([&](QWidget *wizard) {
                wizardShown = wizard->windowTitle() == QLatin1String("Page Wizard");
                click(wizard, "cmdMake");
            });
            click(welcome, "cmdOK");
        });
    });
    win.w->Form_Load(QString());
    QVERIFY(wizardShown);
    // The page made through the welcome screen is the same default page as through New.
    QCOMPARE(win.surface().Text(), pageMarkup(PageFields()).plainText());
}

// Creates the test application and runs every slot of TestPageWizard.
MARQUILL_TEST_MAIN(TestPageWizard)
#include "tst_pagewizard.moc"
