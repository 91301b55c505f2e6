// The picture chooser and the template browser: browsing folders, what they list and in which
// order, the previews, and what Open and Cancel hand back.

#include "testsupport.h"

#include <QWindow>

#include "dialogs/frmpicopen.h"
#include "dialogs/frmtempopen.h"
#include "dialogs/pickerbrowser.h"
#include "markup/pagewizard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>
#include <optional>

namespace {

// The smallest GIF: one pixel (Qt reads GIF but cannot write it).
const QByteArray OnePixelGif =
    QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// Writes a solid dark cyan picture of the given size; a failed save records a failure and returns
// from this helper only, so the Site constructor carries on.
void writePicture(const QString &path, int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path, format));
}

// A folder with subfolders and files of every kind, in mixed letter case.
struct Site
{
    // Deleted with everything in it when the Site is destroyed, so each test row starts from a
    // fresh folder.
    QTemporaryDir dir;
    Site()
    {
        QDir d(dir.path());
        // The hidden folder and the hidden picture let the listing tests show that names starting
        // with a dot are left out, and "Alpha" checks that folders sort without regard to letter
        // case.
        for (const char *folder : {"beta", "Alpha", "gamma", ".hidden"})
            d.mkdir(QString::fromLatin1(folder));
        // The sizes suit the preview tests: 400 x 300 is wide and large, 60 x 80 is tall, 7 x 5 is
        // tiny; e.bmp is a picture the chooser must not list.
        writePicture(path("b.PNG"), 400, 300, "PNG");
        writePicture(path("a.jpg"), 7, 5, "JPEG");
        writePicture(path("d.jpeg"), 60, 80, "JPEG");
        writePicture(path("e.bmp"), 4, 4, "BMP");
        writePicture(path(".hidden.png"), 4, 4, "PNG");
        writePicture(path("gamma/inside.png"), 4, 4, "PNG");
        testsupport::writeAll(path("C.gif"), OnePixelGif);
        // A .png name with text inside: it is still listed by its extension, but its preview
        // reports that it cannot be read and its row gets the generic icon.
        testsupport::writeAll(path("broken.png"), "not a picture");
        testsupport::writeAll(path("notes.txt"), "text");
        // Two well-formed templates share these fields. page.wpt points at b.PNG, so its preview
        // can tile a real picture, while x.WPT points at missing.gif, which is never created.
        PageFields fields;
        fields.title = QStringLiteral("Sea");
        fields.backColour = QStringLiteral("#000080");
        fields.textColour = QStringLiteral("#FFFF00");
        fields.linkColour = QStringLiteral("#00FFFF");
        fields.visitedLinkColour = QStringLiteral("#C0C0C0");
        fields.activeLinkColour = QStringLiteral("#FF0000");
        fields.picture = path("b.PNG");
        QVERIFY(writeTemplateFile(path("page.wpt"), fields).ok);
        fields.title = QStringLiteral("No picture");
        fields.picture = path("missing.gif");
        QVERIFY(writeTemplateFile(path("x.WPT"), fields).ok);
        // Written by hand with an unterminated marker, so it is listed as a template yet cannot be
        // read.
        testsupport::writeAll(path("Z.wpt"), "<1>title without its closing marker");
    }
    // Joins a name onto the temporary folder; a name may hold a subfolder, as "gamma/inside.png"
    // does.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Chooses which of the two dialogs a Picker builds; it is registered as a metatype below so it can
// serve as a data column.
enum class Kind { Pictures, Templates };

// One of the two windows, with what it handed back through Open.
struct Picker
{
    // Set only by the target callback, so an empty value tells the tests that nothing was handed
    // back.
    std::optional<QString> written;
    std::unique_ptr<QDialog> dialog;

    // Builds the dialog on the given folder with a callback that records the handed-back path,
    // then shows it so that clicks and key presses reach real widgets.
    Picker(Kind kind, const QString &folder)
    {
        const auto target = [this](const QString &path) { written = path; };
        if (kind == Kind::Pictures)
            dialog = std::make_unique<FrmPicopen>(folder, target);
        else
            dialog = std::make_unique<frmTempOpen>(folder, target);
        dialog->show();
        // The offscreen platform exposes a shown window at once.
        if (!dialog->windowHandle() || !dialog->windowHandle()->isExposed())
            qWarning("the window was not shown");
    }
    // Looks a control up by object name anywhere under the dialog. A missing name stops the whole
    // run with qFatal, so calls that ignore the result still prove that the control exists.
    template <typename T> T *child(const char *name) const
    {
        auto *w = dialog->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QTreeWidget *list() const { return child<QTreeWidget>("ListView1"); }
    // Only two kinds exist, so anything that is not the picture chooser is taken to be the
    // template browser.
    QString folder() const
    {
        if (auto *p = qobject_cast<FrmPicopen *>(dialog.get()))
            return p->currentFolder();
        return static_cast<frmTempOpen *>(dialog.get())->currentFolder();
    }
    // Reads one column of every top-level row in list order, so comparisons also check the sort
    // order.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            texts.append(list()->topLevelItem(i)->text(c));
        return texts;
    }
    static QStringList items(const QListWidget *l)
    {
        QStringList texts;
        for (int i = 0; i < l->count(); ++i)
            texts.append(l->item(i)->text());
        return texts;
    }
    // Matches the exact text of column 0; a missing row stops the run rather than returning null.
    QTreeWidgetItem *row(const QString &name) const
    {
        const auto found = list()->findItems(name, Qt::MatchExactly, 0);
        if (found.isEmpty())
            qFatal("no row %s", qPrintable(name));
        return found.first();
    }
    // Making the row current is what drives the previews and the Open button in the tests below,
    // with no mouse input.
    void select(const QString &name) const { list()->setCurrentItem(row(name)); }
    void doubleClick(const QString &name) const
    {
        QTreeWidgetItem *item = row(name);
        // Scrolled into view first so that its visual rectangle lies inside the viewport and both
        // clicks land on the row.
        list()->scrollToItem(item);
        const QPoint at = list()->visualItemRect(item).center();
        // A double-click as the system delivers it: the first click, then the second.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
    // Keys go to the list itself; the tests use Return to open a row and Backspace to go up a
    // folder.
    void key(Qt::Key k) const { QTest::keyClick(list(), k); }
    // The status bar's current message carries the folder path, picture size or error text that
    // the tests compare.
    QString status() const { return child<QStatusBar>("StatusBar1")->currentMessage(); }
};

// Reads a colour from the widget's own palette, which is where the template preview puts a
// template's colours.
QColor colourOf(const QWidget *w, QPalette::ColorRole role)
{
    return w->palette().color(role);
}

} // namespace

// Needed so that Kind can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TestPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAndCaptions_data();
    void controlsAndCaptions();
    void foldersFirstThenMatchingFilesInOrder_data();
    void foldersFirstThenMatchingFilesInOrder();
    void browsingFolders();
    void volumesAndFoldersThatCannotBeOpened();
    void startingFolder_data();
    void startingFolder();
    void picturePreview_data();
    void picturePreview();
    void thumbnailsInTheList();
    void templatePreview();
    void openAndCancel_data();
    void openAndCancel();
};

// One row per dialog, so the shared controls are checked on both.
void TestPickers::controlsAndCaptions_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("picture chooser") << Kind::Pictures << "Please Select an Image:";
    QTest::newRow("template browser") << Kind::Templates << "Please Select a Template";
}

void TestPickers::controlsAndCaptions()
{
    QFETCH(Kind, kind);
    QFETCH(QString, caption);
    Site site;
    Picker p(kind, site.dir.path());
    QCOMPARE(p.dialog->windowTitle(), caption);
    QVERIFY(p.dialog->isModal());
    QCOMPARE(p.child<QLabel>("Label1")->text(), QStringLiteral("Look in:"));
    // The label is the buddy of the volume box, so its shortcut moves focus there.
    QCOMPARE(p.child<QLabel>("Label1")->buddy(), p.child<QComboBox>("Drive1"));
    QCOMPARE(p.child<QAbstractButton>("cmdOpen")->text(), QStringLiteral("Open"));
    QCOMPARE(p.child<QAbstractButton>("cmdCancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(p.list()->headerItem()->text(0), QStringLiteral("File"));
    QCOMPARE(p.list()->headerItem()->text(1), QStringLiteral("Type"));
    // These lists and the status label exist but stay hidden; lstDir and lstFile still hold the
    // folder and file names, as the ordering test reads them.
    QVERIFY(!p.child<QListWidget>("lstDir")->isVisible());
    QVERIFY(!p.child<QListWidget>("lstFile")->isVisible());
    QVERIFY(!p.child<QLabel>("lblStatus")->isVisible());
    // Only its presence is checked: child stops the run if the up-one-folder button is missing.
    p.child<QAbstractButton>("Command1");
    if (kind == Kind::Pictures) {
        // setStatus writes into the hidden label, which keeps the text even though it is not
        // shown.
        static_cast<FrmPicopen *>(p.dialog.get())->setStatus(QStringLiteral("2"));
        QCOMPARE(p.child<QLabel>("lblStatus")->text(), QStringLiteral("2"));
        p.child<QLabel>("Picture1");
    } else {
        QCOMPARE(p.child<QLabel>("lblpT")->text(), QStringLiteral("Text"));
        QCOMPARE(p.child<QLabel>("lblpL")->text(), QStringLiteral("Link"));
        QCOMPARE(p.child<QLabel>("lblpV")->text(), QStringLiteral("Visited Link"));
        QCOMPARE(p.child<QLabel>("lblpA")->text(), QStringLiteral("Active Link"));
        p.child<QLabel>("Image1");
    }
}

void TestPickers::foldersFirstThenMatchingFilesInOrder_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("files");
    // The expected order ignores case: "b.PNG" sorts between "a.jpg" and "broken.png", and "C.gif"
    // follows them. e.bmp, notes.txt and the hidden picture are absent.
    QTest::newRow("JPEG, GIF and PNG pictures, any letter case")
        << Kind::Pictures << QStringList{"a.jpg", "b.PNG", "broken.png", "C.gif", "d.jpeg"};
    QTest::newRow("templates, any letter case")
        << Kind::Templates << QStringList{"page.wpt", "x.WPT", "Z.wpt"};
}

void TestPickers::foldersFirstThenMatchingFilesInOrder()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, files);
    Site site;
    Picker p(kind, site.dir.path());
    // Alpha, beta and gamma are sorted without regard to case, .hidden is left out, and all
    // folders come before any file.
    const QStringList folders{"Alpha", "beta", "gamma"};
    QCOMPARE(p.column(0), folders + files);
    QCOMPARE(Picker::items(p.child<QListWidget>("lstDir")), folders);
    QCOMPARE(Picker::items(p.child<QListWidget>("lstFile")), files);
    const QStringList types = p.column(1);
    for (int i = 0; i < folders.size(); ++i)
        QCOMPARE(types[i], QStringLiteral("Folder"));
    // Each file row must carry some type text other than the folder text; the exact text is fixed
    // only for templates.
    for (int i = folders.size(); i < types.size(); ++i)
        QVERIFY2(!types[i].isEmpty() && types[i] != QLatin1String("Folder"), qPrintable(types[i]));
    if (kind == Kind::Templates)
        QCOMPARE(types.last(), QStringLiteral("Web Page Template"));
    // Nothing chosen yet: Open has nothing to open.
    QVERIFY(!p.child<QAbstractButton>("cmdOpen")->isEnabled());
}

void TestPickers::browsingFolders()
{
    Site site;
    Picker p(Kind::Pictures, site.dir.path());
    // cleanPath drops any trailing separator and dot parts, so the string matches what
    // currentFolder reports.
    const QString root = QDir::cleanPath(site.dir.path());
    auto *up = p.child<QAbstractButton>("Command1");

    // Double-click goes into a folder; Open and Enter do too, never choosing it.
    p.doubleClick(QStringLiteral("gamma"));
    // gamma holds only inside.png, so the listing shrinks to that one row.
    QCOMPARE(p.folder(), root + QStringLiteral("/gamma"));
    QCOMPARE(p.column(0), QStringList{"inside.png"});
    // The status bar and the folder label's tooltip both show the path with the platform's
    // separators.
    QCOMPARE(p.status(), QDir::toNativeSeparators(root + QStringLiteral("/gamma")));
    QCOMPARE(p.child<QLabel>("lblFolder")->toolTip(),
             QDir::toNativeSeparators(root + QStringLiteral("/gamma")));

    // Up one folder: the folder we came from is the selected row.
    up->click();
    QCOMPARE(p.folder(), root);
    // Going up reselects the folder just left, so another Open or Return would go straight back
    // into it.
    QCOMPARE(p.list()->currentItem()->text(0), QStringLiteral("gamma"));

    p.select(QStringLiteral("beta"));
    // Return on a folder row enters it, as a double-click does; beta is empty, so the list then
    // has no rows.
    p.key(Qt::Key_Return);
    QCOMPARE(p.folder(), root + QStringLiteral("/beta"));
    QVERIFY(p.column(0).isEmpty());
    p.key(Qt::Key_Backspace);
    QCOMPARE(p.folder(), root);

    p.select(QStringLiteral("Alpha"));
    // Open on a folder row enters the folder rather than handing it back, as the checks that
    // follow confirm.
    p.child<QAbstractButton>("cmdOpen")->click();
    QCOMPARE(p.folder(), root + QStringLiteral("/Alpha"));

    // None of the folder moves called the target, and the dialog is still showing.
    QVERIFY(!p.written.has_value());
    QVERIFY(p.dialog->isVisible());

    // At the top of the file system there is nothing above.
    QVERIFY(static_cast<FrmPicopen *>(p.dialog.get())->browse(QStringLiteral("/")));
    QVERIFY(!up->isEnabled());
}

void TestPickers::volumesAndFoldersThatCannotBeOpened()
{
    Site site;
    Picker p(Kind::Templates, site.dir.path());
    // The volume box holds each mount point as item data, and the root must be among them.
    auto *drives = p.child<QComboBox>("Drive1");
    // The mounted volumes, the one holding the folder chosen.
    QVERIFY(drives->count() >= 1);
    QVERIFY(drives->findData(QStringLiteral("/")) >= 0);
    const QString current = drives->currentData().toString();
    QVERIFY2(site.dir.path().startsWith(current), qPrintable(current));
    // Of all the volumes that are a prefix of the site's path, the selected one must be the
    // longest; for example, "/tmp" wins over "/" when /tmp is mounted on its own.
    for (int i = 0; i < drives->count(); ++i) {
        const QString volume = drives->itemData(i).toString();
        if (site.dir.path().startsWith(volume))
            QVERIFY2(volume.size() <= current.size(), "not the deepest volume");
    }

    // Choosing a volume shows its top folder, also the one already shown.
    const int top = drives->findData(QStringLiteral("/"));
    // activated is emitted by hand because setCurrentIndex does not emit it, and it is the
    // user-choice signal the dialog acts on, even when the index has not changed.
    drives->setCurrentIndex(top);
    Q_EMIT drives->activated(top);
    QCOMPARE(p.folder(), QStringLiteral("/"));
    // The listing of the root is expected to include tmp, as it does on Unix-like systems.
    QVERIFY(p.column(0).contains(QStringLiteral("tmp")));

    // A folder that cannot be listed leaves the window where it was, and says why.
    auto *browser = static_cast<frmTempOpen *>(p.dialog.get());
    // Starts from a folder known to be good, so the failed browse below has a place to stay.
    QVERIFY(browser->browse(site.dir.path()));
    const QString gone = site.path("gone");
    // "gone" is never created, so browse fails and returns false.
    QVERIFY(!browser->browse(gone));
    QCOMPARE(p.folder(), QDir::cleanPath(site.dir.path()));
    QVERIFY2(p.status().contains(gone), qPrintable(p.status()));
    // The old listing stays: three folders plus three templates make six rows.
    QCOMPARE(p.column(0).size(), 6);
}

void TestPickers::startingFolder_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("expected");
    // Cleaned so that the expected value carries no trailing separator.
    const QString home = QDir::cleanPath(QDir::homePath());
    QTest::newRow("a folder") << "/tmp/"
                              << "/tmp";
    // Missing parts are dropped one by one until an existing folder is left, here /tmp.
    QTest::newRow("missing folders below an existing one") << "/tmp/no/such/folder"
                                                           << "/tmp";
    QTest::newRow("nothing given: the home folder") << "" << home;
}

void TestPickers::startingFolder()
{
    QFETCH(QString, requested);
    QFETCH(QString, expected);
    // Checks the static helper and then a dialog built on the same request, so the two must agree.
    QCOMPARE(PickerBrowser::startingFolder(requested), expected);
    Picker p(Kind::Pictures, requested);
    QCOMPARE(p.folder(), expected);
}

void TestPickers::picturePreview_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QSize>("picture"); // invalid: nothing to show
    // When scaled is true, the pixmap must fit the label's contents box along one side; when it is
    // false, the pixmap must keep exactly the size given.
    QTest::addColumn<bool>("scaled");

    // Large pictures are scaled into the preview keeping their shape; small ones keep their size.
    QTest::newRow("wide PNG, scaled down") << "b.PNG"
                                           << "400 x 300 pixels" << QSize(400, 300) << true;
    // With scaled false, this pixmap is compared to 60 x 80 exactly.
    QTest::newRow("tall JPEG, scaled down") << "d.jpeg"
                                            << "60 x 80 pixels" << QSize(60, 80) << false;
    QTest::newRow("small JPEG at its size") << "a.jpg"
                                            << "7 x 5 pixels" << QSize(7, 5) << false;
    QTest::newRow("GIF") << "C.gif"
                         << "1 x 1 pixels" << QSize(1, 1) << false;
    // An invalid size means the chooser must show no pixmap and report the text instead.
    QTest::newRow("unreadable picture") << "broken.png"
                                        << "This picture cannot be read." << QSize() << false;
    // A folder row shows no picture; its empty status value stands for the folder path, as the
    // comparison below works out.
    QTest::newRow("a folder") << "Alpha"
                              << "" << QSize() << false;
}

void TestPickers::picturePreview()
{
    QFETCH(QString, file);
    QFETCH(QString, status);
    QFETCH(QSize, picture);
    QFETCH(bool, scaled);
    Site site;
    Picker p(Kind::Pictures, site.dir.path());
    auto *preview = p.child<QLabel>("Picture1");
    // Start from another picture, so a stale preview would show.
    p.select(QStringLiteral("b.PNG"));
    p.select(file);
    // An empty expected status means the current folder's path with native separators.
    QCOMPARE(p.status(), status.isEmpty()
                             ? QDir::toNativeSeparators(QDir::cleanPath(site.dir.path()))
                             : status);
    const QPixmap pixmap = preview->pixmap();
    if (!picture.isValid()) {
        QVERIFY(pixmap.isNull());
        return;
    }
    // The contents rectangle leaves out the label's frame and margins, so it is the space the
    // pixmap must fit into.
    const QSize box = preview->contentsRect().size();
    QVERIFY(!pixmap.isNull());
    if (!scaled) {
        QCOMPARE(pixmap.size(), picture);
        return;
    }
    // Filling the box along one side, in the picture's own proportions.
    QVERIFY(pixmap.width() <= box.width() && pixmap.height() <= box.height());
    // The pixmap must touch one side of the box; for example, a 400 x 300 picture in a 200 x 200
    // box becomes 200 x 150.
    QVERIFY(pixmap.width() == box.width() || pixmap.height() == box.height());
    // Checks proportions by cross-multiplying, allowing a slack of the picture's longer side for
    // rounding. For 200 x 150 against 400 x 300: 200*300 - 150*400 = 0.
    QVERIFY(qAbs(pixmap.width() * picture.height() - pixmap.height() * picture.width()) <=
            qMax(picture.width(), picture.height()));
}

void TestPickers::thumbnailsInTheList()
{
    Site site;
    Picker p(Kind::Pictures, site.dir.path());
    // The list's browser widget holds the icon list; the tests treat index 0 as the folder icon
    // and index 1 as the generic file icon.
    auto *browser = p.dialog->findChild<PickerBrowser *>();
    QVERIFY(browser);
    // Called before any icon is read, so the thumbnail work has finished when the icons are
    // compared.
    browser->finishThumbnails();
    // cacheKey identifies the pixmap data, so equal keys mean the row uses that very icon.
    const qint64 generic = browser->ImageList1.at(1).cacheKey();
    const qint64 folder = browser->ImageList1.at(0).cacheKey();
    QCOMPARE(p.row(QStringLiteral("beta"))->icon(0).cacheKey(), folder);
    QCOMPARE(p.row(QStringLiteral("broken.png"))->icon(0).cacheKey(), generic);
    // Each readable picture must show some icon other than the generic one.
    for (const char *picture : {"a.jpg", "b.PNG", "C.gif", "d.jpeg"})
        QVERIFY2(p.row(QString::fromLatin1(picture))->icon(0).cacheKey() != generic, picture);
}

void TestPickers::templatePreview()
{
    Site site;
    Picker p(Kind::Templates, site.dir.path());
    auto *box = p.child<QFrame>("Picture1");
    auto *image = p.child<QLabel>("Image1");
    // Taken before anything is selected, so these are the colours that an unreadable template must
    // bring the preview back to.
    const QColor neutralBack = colourOf(box, QPalette::Window);
    const QColor neutralText = colourOf(p.child<QLabel>("lblpT"), QPalette::WindowText);

    p.select(QStringLiteral("page.wpt"));
    QCOMPARE(p.status(), QStringLiteral("Sea"));
    // These are the colours Site wrote into page.wpt, read back from each palette.
    QCOMPARE(colourOf(box, QPalette::Window), QColor(0x00, 0x00, 0x80));
    QCOMPARE(colourOf(p.child<QLabel>("lblpT"), QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(colourOf(p.child<QLabel>("lblpL"), QPalette::WindowText), QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(colourOf(p.child<QLabel>("lblpV"), QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(colourOf(p.child<QLabel>("lblpA"), QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    // The background picture is tiled over the whole preview.
    QVERIFY(!image->pixmap().isNull());
    // The label's bottom-right pixel must be b.PNG's fill colour, so the picture reaches that
    // corner.
    QCOMPARE(image->pixmap().toImage().pixelColor(image->width() - 1, image->height() - 1),
             QColor(Qt::darkCyan));

    // A template whose picture is gone still shows its colours, and says what is missing.
    p.select(QStringLiteral("x.WPT"));
    // There is no pixmap because missing.gif does not exist, yet the back colour from the file
    // remains.
    QVERIFY(image->pixmap().isNull());
    QCOMPARE(colourOf(box, QPalette::Window), QColor(0x00, 0x00, 0x80));
    QVERIFY2(p.status().contains(site.path("missing.gif")), qPrintable(p.status()));

    // One that cannot be read shows nothing of the one before.
    p.select(QStringLiteral("Z.wpt"));
    QVERIFY2(p.status().startsWith(QStringLiteral("This template cannot be read")),
             qPrintable(p.status()));
    // After page.wpt and x.WPT, Z.wpt must restore the colours read before any selection.
    QCOMPARE(colourOf(box, QPalette::Window), neutralBack);
    QCOMPARE(colourOf(p.child<QLabel>("lblpT"), QPalette::WindowText), neutralText);
    QVERIFY(image->pixmap().isNull());
}

void TestPickers::openAndCancel_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("writes");

    // writes tells whether the dialog should be accepted and hand back the path of the row.
    QTest::newRow("picture: Open") << Kind::Pictures << "Open"
                                   << "b.PNG" << true;
    QTest::newRow("picture: double-click") << Kind::Pictures << "double-click"
                                           << "a.jpg" << true;
    QTest::newRow("picture: Enter") << Kind::Pictures << "Enter"
                                    << "C.gif" << true;
    QTest::newRow("picture: Cancel") << Kind::Pictures << "Cancel"
                                     << "b.PNG" << false;
    QTest::newRow("picture: close box") << Kind::Pictures << "close"
                                        << "b.PNG" << false;
    QTest::newRow("template: Open") << Kind::Templates << "Open"
                                    << "page.wpt" << true;
    // Even the unreadable Z.wpt is handed back on double-click.
    QTest::newRow("template: double-click") << Kind::Templates << "double-click"
                                            << "Z.wpt" << true;
    QTest::newRow("template: Cancel") << Kind::Templates << "Cancel"
                                      << "page.wpt" << false;
}

void TestPickers::openAndCancel()
{
    QFETCH(Kind, kind);
    QFETCH(QString, how);
    QFETCH(QString, row);
    QFETCH(bool, writes);
    Site site;
    Picker p(kind, site.dir.path());
    // The row is made current first, so Open and Enter have something to act on.
    p.select(row);
    if (how == QLatin1String("Open"))
        p.child<QAbstractButton>("cmdOpen")->click();
    else if (how == QLatin1String("double-click"))
        p.doubleClick(row);
    else if (how == QLatin1String("Enter"))
        p.key(Qt::Key_Return);
    else if (how == QLatin1String("Cancel"))
        p.child<QAbstractButton>("cmdCancel")->click();
    else
        p.dialog->close();

    QVERIFY(!p.dialog->isVisible());
    // result() shows how the dialog ended; closing it with the close box counts as a rejection.
    QCOMPARE(p.dialog->result(), writes ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (writes)
        QCOMPARE(p.written, std::optional<QString>(QDir::cleanPath(site.dir.path()) + u'/' + row));
    else
        QVERIFY(!p.written.has_value());
}

MARQUILL_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"
