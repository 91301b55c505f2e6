// The file browser panes: the volume list, the folder tree and the file list of the left panel.

#include "testsupport.h"

#include "app/filebrowser.h"
#include "platform/prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The left panel as the main window has it: a narrow tab widget with the two pages.
struct Panel
{
    // Stands in for the message boxes: answers queued with answerMessage are handed out in order,
    // and the boxes shown are recorded in asked, which the drive tests read back.
    ScriptedPrompts prompts;
    QTabWidget tabs;
    // Both pages are created bare and handed to tabs by addTab below, which then owns and deletes
    // them; the browser builds its controls into them.
    QWidget *filesPage = new QWidget;
    QWidget *dirsPage = new QWidget;
    // Declared last, so it is destroyed first, while the tab widget and the pages holding its
    // controls still exist.
    std::unique_ptr<FileBrowser> browser;

    Panel()
    {
        tabs.addTab(filesPage, u"Files"_s);
        tabs.addTab(dirsPage, u"Dirs"_s);
        // Built only after both pages are in the tab widget, so each control it creates is a
        // descendant of tabs and control() can find it.
        browser = std::make_unique<FileBrowser>(prompts, filesPage, dirsPage);
        // 200 pixels is the narrow width that panesFitTheNarrowPanel holds the panes to. Showing
        // the widget gives the views real geometry, which visualRect and the simulated clicks
        // need.
        tabs.resize(200, 500);
        tabs.show();
    }

    // Searches all descendants of the tab widget by object name. A missing control is logged
    // before the null pointer reaches the caller, so the failing name shows up in the output.
    template <typename T> T *control(const char *name) const
    {
        auto *w = tabs.findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no control named %s", name);
        return w;
    }
    QTreeView *lvFiles() const { return control<QTreeView>("lvFiles"); }
    QTreeView *lvDirs() const { return control<QTreeView>("lvDirs"); }
    QComboBox *lvDrive1() const { return control<QComboBox>("lvDrive1"); }

    // The display text of column 0 for each row, in the order the list shows them.
    QStringList entries() const
    {
        QStringList names;
        const QAbstractItemModel *m = lvFiles()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            names << m->index(r, 0).data().toString();
        return names;
    }
    QIcon entryIcon(int row) const
    {
        return lvFiles()->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
    }
    // The folder a row of the directory tree stands for (its tool tip is the full path).
    static QString folderOf(const QModelIndex &index)
    {
        return QDir::fromNativeSeparators(index.data(Qt::ToolTipRole).toString());
    }
    // Finds the tree row for an absolute path by descending one level at a time. It returns an
    // invalid index when some level holds neither the path nor a folder above it.
    QModelIndex folderRow(const QString &path) const
    {
        const QAbstractItemModel *m = lvDirs()->model();
        QModelIndex parent = lvDirs()->rootIndex();
        // Walk down from the top item along the path.
        for (;;) {
            QModelIndex next;
            for (int r = 0; r < m->rowCount(parent); ++r) {
                const QModelIndex child = m->index(r, 0, parent);
                const QString p = folderOf(child);
                if (p == path)
                    return child;
                // A row whose path is a prefix of the target followed by a separator lies on the
                // way down. "/" needs its own test because "/" plus "/" would be "//". For /t/a/b,
                // a tree topped by / would be walked through /, /t and /t/a before the /t/a/b row
                // is returned.
                if (p == u'/' || path.startsWith(p + u'/'))
                    next = child;
            }
            if (!next.isValid())
                return {};
            parent = next;
        }
    }
};

// One character of content; only the name matters to the lists.
void makeFile(const QString &path)
{
    testsupport::writeAll(path, "x");
}

// A solid red 16 by 16 PNG, with its parent folders created. The red is what
// iconsFollowTheMimeType looks for to tell this icon from a built-in one. A failing QVERIFY here
// only returns from this helper, but the failure is still recorded.
void makeIcon(const QString &path)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

class TestFileBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillListsOrdinaryFilesByName();
    void iconsFollowTheMimeType();
    void setDirectory_data();
    void setDirectory();
    void userPicksFolderInTree();
    void fileClicks();
    void markClickedMovesTheMark();
    void showCurrentFile();
    void panesFitTheNarrowPanel();
    void driveListHoldsTheVolume();
    void driveChangeGoesToLastFolderVisited();
    void unusableDrive_data();
    void unusableDrive();
};

// Only ordinary files are listed: no folders (nor links to them), no hidden files, no pipes.
void TestFileBrowser::fillListsOrdinaryFilesByName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = dir.path();
    // The expected order below agrees with comparing names by character code without regard to
    // case, with upper case first on a tie. "2" comes before "_", which comes before letters. "."
    // before "2" puts Alpha.txt ahead of alpha2.css, and README comes before readme.
    for (const char *name : {"beta.html", "Alpha.txt", "alpha2.css", "Gamma", "readme", "README",
                             ".hidden", "_under.htm", "2.html"})
        makeFile(d + u'/' + QLatin1String(name));
    QVERIFY(QDir(d).mkdir(u"Folder"_s));
    QVERIFY(QDir(d).mkdir(u"aFolder"_s));
    // A link to a folder must be left out like the folder itself, while the link to a file below
    // is listed under its own name.
    QVERIFY(QFile::link(d + u"/Folder"_s, d + u"/linkToFolder"_s));
    QVERIFY(QFile::link(d + u"/beta.html"_s, d + u"/linkToPage.html"_s));
    // A named pipe made with POSIX mkfifo; zero means it was created, and the listing must skip
    // it.
    QCOMPARE(::mkfifo(QFile::encodeName(d + u"/pipe"_s).constData(), 0600), 0);

    Panel panel;
    panel.browser->FillFileList(d);
    const QStringList expected = {u"2.html"_s,          u"_under.htm"_s, u"Alpha.txt"_s,
                                  u"alpha2.css"_s,      u"beta.html"_s,  u"Gamma"_s,
                                  u"linkToPage.html"_s, u"README"_s,     u"readme"_s};
    QCOMPARE(panel.entries(), expected);
    const QAbstractItemModel *m = panel.lvFiles()->model();
    // Each listed file has some icon, and its tool tip is the full path in native separators.
    for (int r = 0; r < m->rowCount(); ++r) {
        QVERIFY2(!panel.entryIcon(r).isNull(), qPrintable(expected.at(r)));
        QCOMPARE(m->index(r, 0).data(Qt::ToolTipRole).toString(),
                 QDir::toNativeSeparators(d + u'/' + expected.at(r)));
    }

    // The caller clears; a second fill without clearing appends.
    panel.browser->FillFileList(d);
    // The nine names twice over: 18 rows.
    QCOMPARE(panel.entries().size(), 2 * expected.size());
    panel.browser->clearFiles();
    QVERIFY(panel.entries().isEmpty());

    // An unreadable or missing folder gives an empty list, not an error.
    panel.browser->FillFileList(d + u"/missing"_s);
    QVERIFY(panel.entries().isEmpty());
}

// Each file gets its type's theme icon, else the generic one of its family, else a plain file.
void TestFileBrowser::iconsFollowTheMimeType()
{
    // A private icon theme with just two mime type icons in one fixed 16 pixel folder, laid out as
    // its index.theme file describes.
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    const QString theme = themes.path() + u"/marquilltest"_s;
    QVERIFY(QDir().mkpath(theme));
    testsupport::writeAll(theme + u"/index.theme"_s,
                          "[Icon Theme]\nName=marquilltest\nDirectories=16x16/mimetypes\n\n"
                          "[16x16/mimetypes]\nSize=16\nContext=MimeTypes\nType=Fixed\n");
    makeIcon(theme + u"/16x16/mimetypes/text-html.png"_s);
    makeIcon(theme + u"/16x16/mimetypes/image-x-generic.png"_s);
    // The theme search paths and name are process-wide. The old values are kept and put back by
    // the scope guard, which also runs when a check below returns early.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(u"marquilltest"_s);
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(oldPaths);
        QIcon::setThemeName(oldTheme);
    });

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An HTML file, a PNG, an extension no type is known for, and a second HTML extension.
    for (const char *name : {"a.html", "b.png", "c.zzqq", "d.htm"})
        makeFile(dir.filePath(QLatin1String(name)));

    Panel panel;
    panel.browser->FillFileList(dir.path());
    QCOMPARE(panel.entries(), QStringList({u"a.html"_s, u"b.png"_s, u"c.zzqq"_s, u"d.htm"_s}));
    // a.html and d.htm both map to text/html, whose icon the theme has.
    QCOMPARE(panel.entryIcon(0).name(), u"text-html"_s);
    // The theme has no icon for PNG itself, so the generic image icon of its family is used.
    QCOMPARE(panel.entryIcon(1).name(), u"image-x-generic"_s);
    // The unknown type gets a non-null fallback that is not the HTML icon.
    QVERIFY(!panel.entryIcon(2).isNull());
    QVERIFY(panel.entryIcon(2).name() != u"text-html"_s);
    QCOMPARE(panel.entryIcon(3).name(), u"text-html"_s);

    // The current-file label takes its icon by the same lookup. The red centre pixel shows that
    // the theme's own text-html drawing was used. Converting to ARGB32 makes the pixel comparable
    // with QColor::rgba.
    panel.browser->ShowCurrentFile(u"page.html"_s);
    auto *imgIcon = panel.control<QLabel>("imgIcon");
    QVERIFY(!imgIcon->pixmap().isNull());
    QCOMPARE(imgIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32).pixel(8, 8),
             QColor(Qt::red).rgba());
}

void TestFileBrowser::setDirectory_data()
{
    QTest::addColumn<QString>("given");    // relative to the temporary folder, or absolute
    QTest::addColumn<QString>("expected"); // likewise
    // Each row gives a path as set and the cleaned form the browser must report; for example,
    // a/./b/../b loses the "." and the "b/.." and becomes a/b.
    QTest::newRow("plain folder") << u"a/b"_s << u"a/b"_s;
    QTest::newRow("trailing separator") << u"a/b/"_s << u"a/b"_s;
    QTest::newRow("dot and dot-dot") << u"a/./b/../b"_s << u"a/b"_s;
    QTest::newRow("doubled separators") << u"a//b"_s << u"a/b"_s;
    // Hidden folders are not offered in the tree, but one named directly must still become the
    // current row.
    QTest::newRow("hidden folder") << u".hidden/inner"_s << u".hidden/inner"_s;
    // The root keeps its single separator rather than being cleaned to an empty string.
    QTest::newRow("root folder") << u"/"_s << u"/"_s;
}

// The current folder is cleaned, shown selected in the tree and announced, every time.
void TestFileBrowser::setDirectory()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(u"a/b"_s)));
    QVERIFY(QDir().mkpath(dir.filePath(u".hidden/inner"_s)));
    // Relative rows are joined onto the temporary folder; "/" stays as given.
    if (!given.startsWith(u'/'))
        given = dir.path() + u'/' + given;
    if (!expected.startsWith(u'/'))
        expected = dir.path() + u'/' + expected;

    Panel panel;
    // The spy watches from before the call, so the one announcement the call causes is counted.
    QSignalSpy changed(panel.browser.get(), &FileBrowser::directoryChanged);
    panel.browser->setDirectory(given);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), expected);
    QCOMPARE(panel.browser->directory(), expected);

    // The tree must show the folder as its current, selected row with each ancestor expanded, so
    // the row is visible.
    const QModelIndex current = panel.lvDirs()->currentIndex();
    QVERIFY(current.isValid());
    QCOMPARE(Panel::folderOf(current), expected);
    QVERIFY(panel.lvDirs()->selectionModel()->isSelected(current));
    for (QModelIndex p = current.parent(); p.isValid(); p = p.parent())
        QVERIFY2(panel.lvDirs()->isExpanded(p), qPrintable(Panel::folderOf(p)));

    // Setting the same folder again announces it again.
    panel.browser->setDirectory(given);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), expected);
}

// Mouse and keys in the tree pick folders; hidden folders are not offered.
void TestFileBrowser::userPicksFolderInTree()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = dir.path();
    QVERIFY(QDir().mkpath(d + u"/a/b"_s));
    QVERIFY(QDir().mkpath(d + u"/.secret"_s));

    Panel panel;
    // The tree's tab is brought to the front so its viewport is on screen and the mouse click
    // lands on the row.
    panel.tabs.setCurrentWidget(panel.dirsPage);
    // Opens the path down to a/b so a row for a exists. The spy starts after this, so that
    // announcement is not counted.
    panel.browser->setDirectory(d + u"/a/b"_s);
    QSignalSpy changed(panel.browser.get(), &FileBrowser::directoryChanged);

    const QModelIndex a = panel.folderRow(d + u"/a"_s);
    QVERIFY(a.isValid());
    // .secret sits next to a but is hidden, so it has no row.
    QVERIFY(!panel.folderRow(d + u"/.secret"_s).isValid());
    const QRect r = panel.lvDirs()->visualRect(a);
    QVERIFY(r.isValid());
    // A left click at the centre of the row picks that folder and announces it once.
    QTest::mouseClick(panel.lvDirs()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), d + u"/a"_s);
    QCOMPARE(panel.browser->directory(), d + u"/a"_s);

    // "a" is the only folder shown in the temporary folder, so Up goes to the temporary folder.
    QTest::keyClick(panel.lvDirs(), Qt::Key_Up);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), d);
    QCOMPARE(panel.browser->directory(), d);
}

void TestFileBrowser::fileClicks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"one.html", "two.html", "three.html"})
        makeFile(dir.filePath(QLatin1String(name)));

    Panel panel;
    panel.browser->FillFileList(dir.path());
    // Sorted by name, so row 1 is three.html and row 2 is two.html.
    QCOMPARE(panel.entries(), QStringList({u"one.html"_s, u"three.html"_s, u"two.html"_s}));
    QTreeView *view = panel.lvFiles();
    QSignalSpy clicked(panel.browser.get(), &FileBrowser::fileClicked);
    // The centre of a row's rectangle, in viewport coordinates, as the mouse functions expect.
    const auto centre = [&](int row) {
        return view->visualRect(view->model()->index(row, 0)).center();
    };

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(1));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), u"three.html"_s);

    // Enter on the current entry counts as a click.
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1).at(0).toString(), u"two.html"_s);

    // A double-click opens the file once, and the next single click still counts.
    // (The widget gets press, release, double-click, release, as from a real mouse.)
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre(0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre(0));
    // Only the single click before the double-click counted: the count goes from 2 to 3, not 4.
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(clicked.at(2).at(0).toString(), u"one.html"_s);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(0));
    // The double-click leaves nothing behind that would swallow the next click.
    QCOMPARE(clicked.size(), 4);

    // Other buttons and the empty space below the entries do nothing.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, centre(1));
    // Three pixels above the bottom of a view about 500 pixels tall lies below the three rows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(10, view->viewport()->height() - 3));
    QCOMPARE(clicked.size(), 4);
}

void TestFileBrowser::markClickedMovesTheMark()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    makeFile(dir.filePath(u"a.html"_s));
    makeFile(dir.filePath(u"b.html"_s));

    Panel panel;
    panel.browser->FillFileList(dir.path());
    // Both entries are HTML and start with the same icon, so their cache keys match.
    const qint64 plain = panel.entryIcon(0).cacheKey();
    QCOMPARE(panel.entryIcon(1).cacheKey(), plain);

    // Marking an entry gives it a different, non-null icon and leaves the other entry alone.
    panel.browser->markClicked(u"a.html"_s);
    const qint64 opened = panel.entryIcon(0).cacheKey();
    QVERIFY(opened != plain);
    QVERIFY(!panel.entryIcon(0).isNull());
    QCOMPARE(panel.entryIcon(1).cacheKey(), plain);

    // The mark moves: a gets its plain icon back and b gets the marked one, so one entry carries
    // it at a time.
    panel.browser->markClicked(u"b.html"_s);
    QCOMPARE(panel.entryIcon(0).cacheKey(), plain);
    QCOMPARE(panel.entryIcon(1).cacheKey(), opened);

    // A fresh list starts unmarked; an unknown name marks nothing.
    panel.browser->clearFiles();
    // A list filled afresh carries no mark over from before clearing.
    panel.browser->FillFileList(dir.path());
    panel.browser->markClicked(u"gone.html"_s);
    QCOMPARE(panel.entryIcon(0).cacheKey(), plain);
    QCOMPARE(panel.entryIcon(1).cacheKey(), plain);
}

void TestFileBrowser::showCurrentFile()
{
    Panel panel;
    auto *lblFiles = panel.control<QLabel>("lblFiles");
    auto *imgIcon = panel.control<QLabel>("imgIcon");
    // Both labels must exist before the checks below dereference them.
    QVERIFY(lblFiles && imgIcon);

    panel.browser->ShowCurrentFile(u"Index.html"_s);
    QCOMPARE(lblFiles->text(), u"Index.html"_s);
    QCOMPARE(lblFiles->toolTip(), u"Index.html"_s);
    // A file name alone is enough for an icon; no file of that name exists.
    QVERIFY(!imgIcon->pixmap().isNull());
    QVERIFY(!imgIcon->accessibleDescription().isEmpty()); // the kind of file, in words

    // An empty name clears both the text and the icon.
    panel.browser->ShowCurrentFile(QString());
    QVERIFY(lblFiles->text().isEmpty());
    QVERIFY(imgIcon->pixmap().isNull());

    panel.browser->setDirsLabel(u"pages"_s);
    QCOMPARE(panel.control<QLabel>("lblDirs")->text(), u"pages"_s);
}

// Long names must not widen the left panel, and every control is there for the main window and
// for assistive technology.
void TestFileBrowser::panesFitTheNarrowPanel()
{
    Panel panel;
    // 22 characters repeated 8 times plus ".html" makes a 181 character name, far wider than 200
    // pixels.
    const QString longName = QString(u"a-very-long-file-name-"_s).repeated(8) + u".html"_s;
    panel.browser->ShowCurrentFile(longName);
    panel.browser->setDirsLabel(longName);
    // The minimum size hints, not the current widths, show whether a label would force the panel
    // wider than the 200 pixels Panel gives it.
    QVERIFY(panel.filesPage->minimumSizeHint().width() <= 200);
    QVERIFY(panel.dirsPage->minimumSizeHint().width() <= 200);
    QVERIFY(panel.tabs.minimumSizeHint().width() <= 200);

    QCOMPARE(panel.control<QGroupBox>("fraFiles")->title(), u"Current File"_s);
    QCOMPARE(panel.control<QGroupBox>("fraDir")->title(), u"Current Directory"_s);
    QVERIFY(!panel.control<QLabel>("imgDirs")->pixmap().isNull());
    // Each of the three navigation controls needs an accessible name; the object name is printed
    // for any control that lacks one.
    for (QWidget *w :
         {static_cast<QWidget *>(panel.lvDrive1()), static_cast<QWidget *>(panel.lvDirs()),
          static_cast<QWidget *>(panel.lvFiles())})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
}

void TestFileBrowser::driveListHoldsTheVolume()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The root of the volume the temporary folder lives on, which is the value the drive list
    // stores as item data.
    const QString root = QStorageInfo(dir.path()).rootPath();

    Panel panel;
    QComboBox *combo = panel.lvDrive1();
    QVERIFY(combo->findData(root) >= 0);
    // The volume is already listed, with an icon, as soon as the browser is made.
    QVERIFY(!combo->itemIcon(combo->findData(root)).isNull());

    // A folder on the volume is enough: the browser reports the volume's root, selects it in the
    // list and asks nothing.
    panel.browser->setDrive(dir.path());
    QCOMPARE(panel.browser->drive(), root);
    QCOMPARE(combo->currentData().toString(), root);
    QVERIFY(panel.prompts.asked.isEmpty());

    // The start-up pair: drive, then folder. The list ends on the folder, on that volume.
    QSignalSpy changed(panel.browser.get(), &FileBrowser::directoryChanged);
    // Setting the folder after the drive announces it once and leaves the list on the same volume.
    panel.browser->setDirectory(dir.path());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(panel.browser->directory(), dir.path());
    QCOMPARE(combo->currentData().toString(), root);
}

// A volume opens on the folder last visited on it, and the tree shows that volume alone.
void TestFileBrowser::driveChangeGoesToLastFolderVisited()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain folder, which the item added below makes the drive list treat as a volume.
    const QString vol = dir.path() + u"/vol"_s;
    QVERIFY(QDir().mkpath(vol + u"/sub"_s));
    QVERIFY(QDir().mkpath(dir.path() + u"/sibling"_s));

    Panel panel;
    panel.browser->setDirectory(dir.path());
    QComboBox *combo = panel.lvDrive1();
    // The list entry for the volume the temporary folder is on, selected by setDirectory above.
    const int home = combo->currentIndex();
    // The item data is what the browser takes as the volume's root.
    combo->addItem(u"Stick"_s, vol);
    const int stick = combo->count() - 1;
    QSignalSpy changed(panel.browser.get(), &FileBrowser::directoryChanged);

    // Nothing has been visited on this volume yet, so choosing it goes to its root and announces
    // that.
    combo->setCurrentIndex(stick);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), vol);
    QCOMPARE(panel.browser->drive(), vol);
    const QAbstractItemModel *tree = panel.lvDirs()->model();
    // The tree holds one top row, the volume itself; the sibling folder beside it is not shown.
    QCOMPARE(tree->rowCount(panel.lvDirs()->rootIndex()), 1);
    QCOMPARE(Panel::folderOf(tree->index(0, 0, panel.lvDirs()->rootIndex())), vol);

    // This becomes the last folder visited on this volume, so coming back to it below returns here
    // rather than to its root.
    panel.browser->setDirectory(vol + u"/sub"_s);
    combo->setCurrentIndex(home);
    // Back on the first volume, the browser returns to the folder last visited there.
    QCOMPARE(panel.browser->directory(), dir.path());
    combo->setCurrentIndex(stick);
    QCOMPARE(panel.browser->directory(), vol + u"/sub"_s);
    QCOMPARE(changed.last().at(0).toString(), vol + u"/sub"_s);
    // All the folders exist, so no error box appears on any of the switches.
    QVERIFY(panel.prompts.asked.isEmpty());
}

void TestFileBrowser::unusableDrive_data()
{
    // The buttons the error box is answered with, in order. Retry shows the box again, while Abort
    // or Ignore ends it, so each row expects as many boxes as answers.
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::newRow("abort") << QList<QMessageBox::StandardButton>{QMessageBox::Abort};
    QTest::newRow("ignore") << QList<QMessageBox::StandardButton>{QMessageBox::Ignore};
    QTest::newRow("retry, then ignore")
        << QList<QMessageBox::StandardButton>{QMessageBox::Retry, QMessageBox::Ignore};
    QTest::newRow("retry twice, then abort") << QList<QMessageBox::StandardButton>{
        QMessageBox::Retry, QMessageBox::Retry, QMessageBox::Abort};
}

// A volume that went away: the error box until the user stops retrying, then nothing changed.
void TestFileBrowser::unusableDrive()
{
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString gone = dir.path() + u"/stick"_s;
    QVERIFY(QDir().mkpath(gone));
    QVERIFY(QDir().mkpath(dir.path() + u"/work"_s));

    Panel panel;
    panel.browser->setDirectory(dir.path() + u"/work"_s);
    QComboBox *combo = panel.lvDrive1();
    const int before = combo->currentIndex();
    const QString driveBefore = panel.browser->drive();
    combo->addItem(u"Stick"_s, gone);
    // Removed after it is listed, so the entry points at a folder that no longer exists.
    QVERIFY(QDir(gone).removeRecursively());
    // Queued before the change, because the boxes are shown while setCurrentIndex is still
    // running.
    for (auto answer : answers)
        panel.prompts.answerMessage(answer);
    QSignalSpy changed(panel.browser.get(), &FileBrowser::directoryChanged);

    combo->setCurrentIndex(combo->count() - 1);

    // One box per queued answer, with none left over.
    QCOMPARE(panel.prompts.asked.size(), answers.size());
    QVERIFY(panel.prompts.allAnswered());
    for (const ScriptedPrompts::Asked &asked : panel.prompts.asked) {
        QCOMPARE(asked.kind, ScriptedPrompts::Kind::Message);
        // Each box is the same critical error with Abort, Retry and Ignore, whatever the answer
        // was.
        QCOMPARE(asked.title, u"Error Number  68!"_s);
        QCOMPARE(asked.text, u"68"_s);
        QCOMPARE(asked.buttons, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        QCOMPARE(asked.icon, QMessageBox::Critical);
    }
    // However it ended, the switch is undone. There is no announcement, the list is back on the
    // old entry, and the drive, folder and tree row are as before.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(combo->currentIndex(), before);
    QCOMPARE(panel.browser->drive(), driveBefore);
    QCOMPARE(panel.browser->directory(), dir.path() + u"/work"_s);
    QCOMPARE(Panel::folderOf(panel.lvDirs()->currentIndex()), dir.path() + u"/work"_s);

    // setDrive takes the same way and the same box.
    panel.prompts.answerMessage(QMessageBox::Ignore);
    // A file path inside the gone folder fails the same way, and one Ignore ends the single box.
    panel.browser->setDrive(gone + u"/page.html"_s);
    QCOMPARE(panel.prompts.asked.size(), answers.size() + 1);
    QCOMPARE(panel.browser->directory(), dir.path() + u"/work"_s);
    QCOMPARE(changed.size(), 0);
}

MARQUILL_TEST_MAIN(TestFileBrowser)
#include "tst_filebrowser.moc"
