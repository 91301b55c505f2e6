// The picture wizard: the image and linked-image markup, the size labels, the preview's fit, and
// the modeless window driven through its controls on the real main window.

#include "testsupport.h"

#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "dialogs/folderlists.h"
#include "dialogs/frmpicview.h"
#include "editor/sourcesurface.h"
#include "markup/pictures.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>

namespace {
using testsupport::inks;
using testsupport::writeAll;

// Warns and returns null when no control has the name, so callers that use the result directly
// rely on the control being there.
template <typename T> T *child(QWidget *w, const char *name)
{
    auto *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// Reads a label's text; the size labels hold their numbers as strings.
QString text(QWidget *w, const char *label)
{
    return child<QLabel>(w, label)->text();
}

// The file list must hold the name exactly once; making it current is what loads the picture and
// fills in the size labels.
void chooseFile(QWidget *w, const QString &name)
{
    auto *list = child<QListWidget>(w, "File1");
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    list->setCurrentItem(found.first());
}

// With no format given, QImage picks one from the file's suffix, so ".png" gives PNG; callers pass
// a format for "JPG" and "WEBP".
void savePicture(const QString &path, int width, int height, const char *format = nullptr)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 180));
    QVERIFY2(image.save(path, format), qPrintable(path));
}

// Only visible windows count, since a closed picture window can remain a child of the main window.
QList<frmPicView *> pictureWindows(fRTFEditor &w)
{
    QList<frmPicView *> open;
    for (frmPicView *v : w.findChildren<frmPicView *>())
        if (v->isVisible())
            open << v;
    return open;
}

struct Fixture
{
    // Declared before w, so they are destroyed after it; the main window is built with references
    // to them.
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<fRTFEditor> w;
    // work becomes the working directory, and other is a folder outside it for the copy tests.
    QTemporaryDir work;
    QTemporaryDir other;

    Fixture()
    {
        w = std::make_unique<fRTFEditor>(prompts, shell);
        // Delivers the events the main window posted while it was being built, before its file
        // panes are used.
        QCoreApplication::sendPostedEvents();
        // Picking the folder in the panes makes it the working directory.
        w->fileBrowser()->setDirectory(work.path());
        QCOMPARE(w->WorkDir, QDir::cleanPath(work.path()));
    }
    // Closes every picture window while the main window is still alive.
    ~Fixture()
    {
        for (frmPicView *v : w->findChildren<frmPicView *>())
            v->close();
    }
    // The main window's source text, where the insertions land.
    SourceSurface &page() const { return *w->rtfData(); }
    // Names starting with "mnu" are menu actions and the others are toolbar buttons. It returns
    // null if the action is missing or disabled, or if anything other than one visible picture
    // window results.
    frmPicView *open(const char *opener = "mnuPicF")
    {
        QAction *a = QString::fromLatin1(opener).startsWith(QLatin1String("mnu"))
                         ? w->action(QLatin1String(opener))
                         : w->toolbarButton(QLatin1String(opener));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        const QList<frmPicView *> open = pictureWindows(*w);
        return open.size() == 1 ? open.first() : nullptr;
    }
};

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { testsupport::clearSettings(); }

    void markup_data();
    void markup();
    void sideLabels_data();
    void sideLabels();
    void fitPreview_data();
    void fitPreview();

    void windowOpensFreshAndModeless();
    void picturesOfEveryKindAreSized_data();
    void picturesOfEveryKindAreSized();
    void damagedPictureChangesNothing();
    void addAndAsLinkWriteAtTheCaretAndStayOpen();
    void folderChangesAndCopies();
    void minimisedWindowComesBackAtItsNormalSize();
    void sizeAndHelp();
};

// ---- markup

void TestPictures::markup_data()
{
    // asLink selects the linked form; inks holds one letter for each character of the expected
    // markup.
    QTest::addColumn<bool>("asLink");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("inks");

    const QString img = QStringLiteral("<IMG BORDER=\"0\" SRC=\"logo.gif\" Height=\"101\" "
                                       "Width =\"203\"");
    const QString handlers = QStringLiteral("OnmouseOver = \"window.status='Home page'; return "
                                            "true\" OnMouseOut=\"window.status=' '; return "
                                            "true\">");
    const QString a = QStringLiteral("<A HREF=\"index.html\">");
    // Repeats each part's letter over that part's length; for example, {{"ab",'P'},{"c",'T'}}
    // gives "PPT".
    auto ink = [](const QList<std::pair<QString, QChar>> &parts) {
        QString s;
        for (const auto &part : parts)
            s += QString(part.first.size(), part.second);
        return s;
    };
    const QString open = QStringLiteral("<P ALIGN =\"Center\">\r\n");

    QTest::newRow("Add, no alignment: no line break after")
        << false << "None" << img + ">" << ink({{img + ">", u'P'}});
    // "None" in any letter case writes the image on its own.
    QTest::newRow("Add, \"none\" in any case is no alignment")
        << false << "nOnE" << img + ">" << ink({{img + ">", u'P'}});
    QTest::newRow("Add, centred: the line break after the closing tag")
        << false << "Center" << open + img + ">" + "</P>\r\n"
        << ink({{open, u'T'}, {img + ">", u'P'}, {QStringLiteral("</P>\r\n"), u'T'}});
    // Only "none" leaves the paragraph out, so an empty alignment still wraps the image.
    QTest::newRow("Add, an empty alignment box still writes the paragraph")
        << false << "" << "<P ALIGN =\"\">\r\n" + img + "></P>\r\n"
        << ink({{QStringLiteral("<P ALIGN =\"\">\r\n"), u'T'},
                {img + ">", u'P'},
                {QStringLiteral("</P>\r\n"), u'T'}});
    // The handlers follow the width attribute directly, with no blank between them, and carry the
    // image's letter.
    QTest::newRow("As Link: the handlers on the image, straight after the width")
        << true << "None" << a + img + handlers + "</A>"
        << ink({{a, u'L'}, {img + handlers, u'P'}, {QStringLiteral("</A>"), u'L'}});
    // In the linked form the line break sits between </A> and </P> and takes the paragraph's
    // letter, whereas the plain form puts the break after </P>.
    QTest::newRow("As Link, centred: the line break before the closing tag")
        << true << "Center" << open + a + img + handlers + "</A>\r\n</P>"
        << ink({{open, u'T'},
                {a, u'L'},
                {img + handlers, u'P'},
                {QStringLiteral("</A>"), u'L'},
                {QStringLiteral("\r\n</P>"), u'T'}});
}

void TestPictures::markup()
{
    QFETCH(bool, asLink);
    QFETCH(QString, align);
    QFETCH(QString, expected);
    QFETCH(QString, inks);
    // In order, the fields feed the picture name, the height and width, the alignment, the link
    // target and the status text, as the markup rows show.
    const PictureFields f{QStringLiteral("logo.gif"), QStringLiteral("101"),
                          QStringLiteral("203"), align, QStringLiteral("index.html"),
                          QStringLiteral("Home page")};
    const Markup m = asLink ? pictureLinkMarkup(f) : pictureMarkup(f);
    QCOMPARE(m.plainText(), expected);
    QCOMPARE(testsupport::inks(m), inks);
}

void TestPictures::sideLabels_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("label");
    // Each pixel count is paired with the label it must give; above one pixel the label runs
    // slightly higher than the count, and zero stays zero.
    QTest::newRow("200 pixels (5292 HIMETRIC)") << 200 << 203;
    QTest::newRow("100 pixels (2646 HIMETRIC)") << 100 << 101;
    QTest::newRow("one inch") << 96 << 97;
    QTest::newRow("one pixel") << 1 << 1;
    QTest::newRow("nothing") << 0 << 0;
    // A hundred thousand pixels checks that the arithmetic still holds for large values.
    QTest::newRow("a very large picture") << 100000 << 101762;
}

void TestPictures::sideLabels()
{
    QFETCH(int, pixels);
    QFETCH(int, label);
    QCOMPARE(pictureSideLabel(pixels), label);
}

void TestPictures::fitPreview_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("drawn");
    // 100 x 50 fits, so it is centred: x = (300 - 100) / 2 = 100 and y = (200 - 50) / 2 = 75.
    QTest::newRow("smaller: its own size, centred")
        << QSize(100, 50) << QSize(300, 200) << QRect(100, 75, 100, 50);
    // 600 x 100 reduced to a width of 300 becomes 50 high, centred at y = (200 - 50) / 2 = 75.
    QTest::newRow("wider: reduced to the width")
        << QSize(600, 100) << QSize(300, 200) << QRect(0, 75, 300, 50);
    // 100 x 800 reduced to a height of 200 becomes 25 wide, centred at (300 - 25) / 2 = 137.5,
    // which is kept as 137.
    QTest::newRow("taller: reduced to the height")
        << QSize(100, 800) << QSize(300, 200) << QRect(137, 0, 25, 200);
    // Width first: 1000 x 1000 becomes 300 x 300, which is still too tall, so it becomes 200 x
    // 200, centred at x = 50.
    QTest::newRow("larger both ways: the width first, then the height")
        << QSize(1000, 1000) << QSize(300, 200) << QRect(50, 0, 200, 200);
    QTest::newRow("exactly the box") << QSize(300, 200) << QSize(300, 200)
                                     << QRect(0, 0, 300, 200);
    // An invalid picture size gives an empty rectangle.
    QTest::newRow("no picture") << QSize() << QSize(300, 200) << QRect();
}

void TestPictures::fitPreview()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QRect, drawn);
    QCOMPARE(::fitPreview(picture, box), drawn);
}

// ---- the window

void TestPictures::windowOpensFreshAndModeless()
{
    Fixture f;
    savePicture(f.work.filePath(QStringLiteral("a.png")), 20, 10);
    // The link box below offers index.html and About.html but not Temp.thm.
    for (const char *name : {"index.html", "Temp.thm", "About.html"})
        writeAll(f.work.filePath(QLatin1String(name)), "x");

    frmPicView *v = f.open();
    QVERIFY(v);
    QCOMPARE(v->objectName(), QStringLiteral("frmPicView"));
    QCOMPARE(v->windowTitle(), QStringLiteral("Quick Picture Wizard"));
    QVERIFY(!v->isModal());
    // The window is modeless, so no modal widget is active and the main window stays usable.
    QVERIFY(!QApplication::activeModalWidget());
    // It starts in the panes' folder, with nothing chosen.
    QCOMPARE(v->lists().folder(), QDir::cleanPath(f.work.path()));
    QVERIFY(!child<QPushButton>(v, "cmdAdd")->isEnabled());
    QVERIFY(!child<QPushButton>(v, "Command1")->isEnabled());
    QCOMPARE(text(v, "Label1"), QStringLiteral("0"));
    QCOMPARE(text(v, "Label2"), QStringLiteral("0"));
    auto *align = child<QComboBox>(v, "Combo2");
    QCOMPARE(align->currentText(), QStringLiteral("None"));
    QCOMPARE(align->count(), 4);
    auto *url = child<QComboBox>(v, "Combo1");
    QStringList offered;
    for (int i = 0; i < url->count(); ++i)
        offered << url->itemText(i);
    // The link box lists the folder's picture and pages in case-insensitive order, leaving out
    // Temp.thm.
    QCOMPARE(offered, (QStringList{"a.png", "About.html", "index.html"}));
    QVERIFY(url->currentText().isEmpty());
    QVERIFY(child<QCheckBox>(v, "chkCopy")->isChecked());
    // The copy box is ticked but disabled, because the folder shown is the working directory.
    QVERIFY(!child<QCheckBox>(v, "chkCopy")->isEnabled());

    // The page can be edited while it is open; a second opening brings back the same window,
    // and one opened after a close starts afresh.
    align->setCurrentText(QStringLiteral("Left"));
    // Any opener brings back the window already open, with its settings kept.
    QCOMPARE(f.open("mnuPLink"), v);
    QCOMPARE(align->currentText(), QStringLiteral("Left"));
    v->close();
    // After a close, the toolbar button opens a window with the default settings again.
    frmPicView *again = f.open("pic");
    QVERIFY(again);
    QCOMPARE(child<QComboBox>(again, "Combo2")->currentText(), QStringLiteral("None"));
    // No message was shown at any point.
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestPictures::picturesOfEveryKindAreSized_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    QTest::newRow("JPEG, upper-case extension") << "photo.JPG" << "101" << "203";
    QTest::newRow("GIF") << "wide.gif" << "101" << "203";
    QTest::newRow("PNG") << "tall.png" << "203" << "101";
    QTest::newRow("SVG, by its own size") << "drawing.svg" << "49" << "101";
    QTest::newRow("WebP") << "web.webp" << "31" << "31";
    QTest::newRow("a name in Japanese, with a blank") << QStringLiteral("写真 é.png") << "101"
                                                       << "203";
}

void TestPictures::picturesOfEveryKindAreSized()
{
    QFETCH(QString, name);
    QFETCH(QString, height);
    QFETCH(QString, width);
    Fixture f;
    // Six pictures share the folder with notes.txt, which the file list must leave out.
    savePicture(f.work.filePath(QStringLiteral("photo.JPG")), 200, 100, "JPG");
    QFile::copy(testsupport::fixture(QStringLiteral("wide.gif")),
                f.work.filePath(QStringLiteral("wide.gif")));
    savePicture(f.work.filePath(QStringLiteral("tall.png")), 100, 200);
    // The SVG is sized by its width and height attributes, 100 by 49.
    writeAll(f.work.filePath(QStringLiteral("drawing.svg")),
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"49\">"
             "<rect width=\"100\" height=\"49\" fill=\"teal\"/></svg>");
    savePicture(f.work.filePath(QStringLiteral("web.webp")), 31, 31, "WEBP");
    savePicture(f.work.filePath(QStringLiteral("写真 é.png")), 200, 100);
    writeAll(f.work.filePath(QStringLiteral("notes.txt")), "x");

    frmPicView *v = f.open();
    QVERIFY(v);
    QCOMPARE(v->lists().fileCount(), 6);
    chooseFile(v, name);
    QVERIFY(f.prompts.asked.isEmpty());
    // For photo.JPG, 200 x 100 pixels give a height label of 101 and a width label of 203, the
    // values sideLabels expects for 100 and 200.
    QCOMPARE(text(v, "Label1"), height);
    QCOMPARE(text(v, "Label2"), width);
    QVERIFY(child<QPushButton>(v, "cmdAdd")->isEnabled());
    QVERIFY(child<QPushButton>(v, "Command1")->isEnabled());
    QVERIFY(v->preview().hasPicture());
}

void TestPictures::damagedPictureChangesNothing()
{
    Fixture f;
    savePicture(f.work.filePath(QStringLiteral("good.png")), 200, 100);
    const QByteArray png = testsupport::readAll(f.work.filePath(QStringLiteral("good.png")));
    // The first third of a valid PNG, so the file starts correctly but its data is cut short.
    writeAll(f.work.filePath(QStringLiteral("cut.png")), png.left(png.size() / 3));
    writeAll(f.work.filePath(QStringLiteral("fake.jpg")), "not a picture");

    frmPicView *v = f.open();
    QVERIFY(v);
    chooseFile(v, QStringLiteral("good.png"));
    // The good picture's preview rectangle, which the damaged files must leave untouched.
    const QRect shown = v->preview().pictureRect();
    for (const char *name : {"cut.png", "fake.jpg"}) {
        // Each bad file brings up one message, so the scripted answer is queued before the choice
        // that raises it.
        f.prompts.answerMessage(QMessageBox::Ok);
        chooseFile(v, QLatin1String(name));
        // The labels still show good.png's 200 x 100 as 101 and 203.
        QCOMPARE(text(v, "Label1"), QStringLiteral("101"));
        QCOMPARE(text(v, "Label2"), QStringLiteral("203"));
        QCOMPARE(v->preview().pictureSize(), QSize(200, 100));
        QCOMPARE(v->preview().pictureRect(), shown);
    }
    QCOMPARE(f.prompts.asked.size(), 2);
    for (const ScriptedPrompts::Asked &asked : f.prompts.asked) {
        QCOMPARE(asked.title, QStringLiteral("Marquill"));
        QCOMPARE(asked.buttons, QMessageBox::Ok);
    }
    // Only the second message's text is checked; it names the file.
    QVERIFY2(f.prompts.asked[1].text.startsWith(QStringLiteral("Invalid picture: fake.jpg ")),
             qPrintable(f.prompts.asked[1].text));
    // Nothing was written to the page.
    QVERIFY(f.page().isEmpty());
}

void TestPictures::addAndAsLinkWriteAtTheCaretAndStayOpen()
{
    Fixture f;
    savePicture(f.work.filePath(QStringLiteral("Logo.png")), 200, 100);
    f.page().setText(QStringLiteral("<BODY>\r\n</BODY>"));
    // The caret goes to 8, just after "<BODY>\r\n", so the image lands between the two tags.
    f.page().setSelStart(8);
    // Cleared so that the check below proves the insertion set it.
    f.w->PageChanged = false;
    f.w->show();
    // The main window is shown and made active so that focus can go back to the page after the
    // insertion.
    QApplication::setActiveWindow(f.w.get());

    frmPicView *v = f.open();
    QVERIFY(v);
    chooseFile(v, QStringLiteral("Logo.png"));
    child<QComboBox>(v, "Combo2")->setCurrentText(QStringLiteral("Right"));
    child<QPushButton>(v, "cmdAdd")->click();
    const QString first = QStringLiteral("<P ALIGN =\"Right\">\r\n<IMG BORDER=\"0\" "
                                         "SRC=\"Logo.png\" Height=\"101\" Width =\"203\"></P>\r\n");
    QCOMPARE(f.page().Text(), "<BODY>\r\n" + first + "</BODY>");
    QVERIFY(f.w->PageChanged);
    QVERIFY(v->isVisible());
    // QTRY waits until the focus change back to the page has been processed.
    QTRY_COMPARE(f.w->focusWidget(), &f.page());

    // Another one straight after, as a link, where the caret now is.
    child<QComboBox>(v, "Combo2")->setCurrentText(QStringLiteral("None"));
    // keyClicks types into the combo's editor as a user would.
    QTest::keyClicks(child<QComboBox>(v, "Combo1"), QStringLiteral("home.html"));
    QTest::keyClicks(child<QLineEdit>(v, "txtDis"), QStringLiteral("Back home"));
    child<QPushButton>(v, "Command1")->click();
    const QString second = QStringLiteral(
        "<A HREF=\"home.html\"><IMG BORDER=\"0\" SRC=\"Logo.png\" Height=\"101\" Width "
        "=\"203\"OnmouseOver = \"window.status='Back home'; return true\" "
        "OnMouseOut=\"window.status=' '; return true\"></A>");
    // The second insertion starts where the first one ended, because the caret moved past it.
    QCOMPARE(f.page().Text(), "<BODY>\r\n" + first + second + "</BODY>");
    // The offset skips "<BODY>\r\n" (8 characters) and the first insertion. <A HREF="home.html">
    // is 20 characters of link ink and "</A>" is 4 more, which leaves second.size() - 24 picture
    // characters between them.
    QCOMPARE(inks(f.page()).mid(8 + first.size(), second.size()),
             QString(20, u'L') + QString(second.size() - 24, u'P') + QStringLiteral("LLLL"));
    // After the insertion, typing continues in normal ink rather than in the link's or the
    // picture's.
    QCOMPARE(f.page().insertionInk(), Ink::Normal);
    QVERIFY(v->isVisible());
    // Nothing to copy: the picture is in the working directory.
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestPictures::folderChangesAndCopies()
{
    Fixture f;
    savePicture(f.other.filePath(QStringLiteral("b.png")), 200, 100);
    savePicture(f.other.filePath(QStringLiteral("a.png")), 10, 10);
    QDir(f.other.path()).mkdir(QStringLiteral("empty"));

    frmPicView *v = f.open();
    QVERIFY(v);
    // other lies outside the working directory and holds files, so both buttons and the copy box
    // come on.
    v->lists().setFolder(f.other.path());
    // Files present: both buttons on before any file is chosen; the copy box on away from the
    // working directory.
    QVERIFY(child<QPushButton>(v, "cmdAdd")->isEnabled());
    QVERIFY(child<QCheckBox>(v, "chkCopy")->isEnabled());
    chooseFile(v, QStringLiteral("b.png"));
    QVERIFY(v->preview().hasPicture());

    // An empty folder clears the preview and the sizes, and switches both buttons off.
    v->lists().setFolder(f.other.filePath(QStringLiteral("empty")));
    QVERIFY(!v->preview().hasPicture());
    QVERIFY(!child<QPushButton>(v, "cmdAdd")->isEnabled());
    QVERIFY(!child<QPushButton>(v, "Command1")->isEnabled());
    QCOMPARE(text(v, "Label1"), QStringLiteral("0"));

    // Back among the pictures: the one chosen is copied with its insertion.
    v->lists().setFolder(f.other.path());
    chooseFile(v, QStringLiteral("b.png"));
    child<QPushButton>(v, "cmdAdd")->click();
    // Add copied b.png into the working directory byte for byte, with no question asked because no
    // file of that name was there.
    QCOMPARE(testsupport::readAll(f.work.filePath(QStringLiteral("b.png"))),
             testsupport::readAll(f.other.filePath(QStringLiteral("b.png"))));
    QVERIFY(f.prompts.asked.isEmpty());

    // A different picture of that name in the working directory is not replaced unasked.
    writeAll(f.work.filePath(QStringLiteral("b.png")), "the author's own picture");
    // The No answer is queued for the overwrite question that the link insertion raises.
    f.prompts.answerMessage(QMessageBox::No);
    child<QPushButton>(v, "Command1")->click();
    QCOMPARE(f.prompts.asked.size(), 1);
    // The question offers Yes and No, and No leaves the author's file unchanged.
    QCOMPARE(f.prompts.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(testsupport::readAll(f.work.filePath(QStringLiteral("b.png"))),
             QByteArray("the author's own picture"));

    // With the copy box cleared nothing is copied.
    child<QCheckBox>(v, "chkCopy")->setChecked(false);
    chooseFile(v, QStringLiteral("a.png"));
    child<QPushButton>(v, "cmdAdd")->click();
    QVERIFY(!QFileInfo::exists(f.work.filePath(QStringLiteral("a.png"))));
    // There are three image tags: the first Add, the link insertion even though the overwrite was
    // declined, and this one.
    QCOMPARE(f.page().Text().count(QStringLiteral("<IMG")), 3);

    // In the working directory itself the box is off, and no copy is tried.
    savePicture(f.work.filePath(QStringLiteral("c.png")), 10, 10);
    v->lists().setFolder(f.work.path());
    // Back in the working directory, the copy box is disabled.
    QVERIFY(!child<QCheckBox>(v, "chkCopy")->isEnabled());
    chooseFile(v, QStringLiteral("c.png"));
    child<QPushButton>(v, "cmdAdd")->click();
    // There is still only the one earlier question, so no copy was attempted here.
    QCOMPARE(f.prompts.asked.size(), 1);
}

void TestPictures::minimisedWindowComesBackAtItsNormalSize()
{
    Fixture f;
    // The toolbar button is enabled before any window is open.
    QAction *pic = f.w->toolbarButton(QStringLiteral("pic"));
    QVERIFY(pic && pic->isEnabled());
    frmPicView *v = f.open("pic");
    QVERIFY(v);
    // Each opener, from the menu or the toolbar, must bring the minimised window back at normal
    // size, not maximised, and must never create a second window.
    for (const char *opener : {"pic", "mnuPLink", "mnuPicF"}) {
        v->showMinimized();
        QTRY_VERIFY(v->isMinimized());
        QCOMPARE(f.open(opener), v);
        QVERIFY2(!v->isMinimized(), opener);
        QVERIFY(!(v->windowState() & Qt::WindowMaximized));
        QCOMPARE(f.w->findChildren<frmPicView *>().size(), 1);
    }
}

void TestPictures::sizeAndHelp()
{
    Fixture f;
    savePicture(f.work.filePath(QStringLiteral("big.png")), 1600, 1200);
    frmPicView *v = f.open();
    QVERIFY(v);
    // Never smaller than 6000 twips each way.
    QVERIFY(v->minimumWidth() >= 400);
    QVERIFY(v->minimumHeight() >= 400);
    // A request for a smaller size is held at the minimum.
    v->resize(100, 100);
    QVERIFY(v->width() >= 400 && v->height() >= 400);

    // The preview grows with the window, and a large picture keeps its proportions in it.
    chooseFile(v, QStringLiteral("big.png"));
    v->resize(700, 500);
    // Delivers posted layout events so the preview reflects the 700 x 500 size before it is read.
    QCoreApplication::sendPostedEvents();
    const QRect small = v->preview().pictureRect();
    v->resize(1000, 800);
    // QTRY waits until the layout after the second resize has enlarged the picture.
    QTRY_VERIFY(v->preview().pictureRect().width() > small.width());
    const QRect large = v->preview().pictureRect();
    // big.png is 1600 x 1200, a 4:3 shape, so width*3 and height*4 must agree to within a few
    // pixels of rounding.
    QVERIFY(qAbs(large.width() * 3 - large.height() * 4) <= 4);

    // The Help button opens the shared help window at the anchor topic190.
    child<QPushButton>(v, "cmdHelp")->click();
    HelpWindow *help = helpWindow();
    QVERIFY(help);
    QCOMPARE(help->browser()->source().fragment(), QStringLiteral("topic190"));
    help->close();
}

MARQUILL_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
