// Page view through Qt WebEngine: what the rendered page really loaded.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "app/pageview.h"
#include "app/workdir.h"
#include "editor/sourcesurface.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>

namespace {
// Passes the script to testsupport::runJavaScript on the view's page and hands back the script's
// value as a QVariant; WAIT_FOR_PAGE and every check below read page state through it.
QVariant evaluate(PageView *view, const QString &script)
{
    return testsupport::runJavaScript(view->page(), script);
}
} // namespace

// Waits until the page has finished loading, pictures included.
#define WAIT_FOR_PAGE(view)                                                                        \
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.readyState")).toString(),     \
                              QStringLiteral("complete"), 20000)

// Each case builds its own editor over a temporary working directory, fills the source, and
// switches to page view with mnuChange_Click before looking into the rendered page.
class TestPageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyPageShowsTheErrorPage();
    void relativePictureAndLargePage();
    void filesOutsideTheWorkingDirectoryAreRefused();
};

// With no source text at all, page view shows the error page titled "Error In File", and the page
// file written into the working directory holds exactly errorPageText().
void TestPageView::emptyPageShowsTheErrorPage()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    RecordingShell shell;
    fRTFEditor w(prompts, shell);
    w.WorkDir = dir.path();
    w.show();
    // The spy is made before mnuChange_Click so that a pageViewLoaded emitted during the call is
    // still caught.
    QSignalSpy loaded(&w, &fRTFEditor::pageViewLoaded);
    w.mnuChange_Click();
    QVERIFY(loaded.wait(30000));
    // The signal comes first; readyState is then polled until "complete", for up to 20 seconds, so
    // the title is read from a finished page.
    WAIT_FOR_PAGE(w.WebBrowser1());
    QCOMPARE(evaluate(w.WebBrowser1(), QStringLiteral("document.title")).toString(),
             QStringLiteral("Error In File"));
    // The page file sits at tempPagePath of the working directory, and its text must equal
    // errorPageText().
    QCOMPARE(testsupport::readAll(tempPagePath(dir.path())), errorPageText());
}

void TestPageView::relativePictureAndLargePage()
{
    QTemporaryDir dir;
    // A 7 by 5 picture: naturalWidth reports 7 only if pic.png really loaded, and 0 if it did not.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("pic.png"))));
    ScriptedPrompts prompts;
    RecordingShell shell;
    fRTFEditor w(prompts, shell);
    w.WorkDir = dir.path();
    w.show();
    // More than setHtml's 2 MB, with non-ASCII text, a relative picture and a relative link.
    QString page = QStringLiteral("<HTML><HEAD><TITLE>caf\u00e9</TITLE></HEAD><BODY>"
                                  "<IMG SRC=\"pic.png\"><A HREF=\"next.html\">next</A>\r\n");
    const QString filler = QStringLiteral("<P>Filler text, \u00e9t\u00e9 \u20ac.</P>\r\n");
    // page.size() counts UTF-16 units, so the loop stops at three million units or more, and the
    // UTF-8 bytes run larger still because the é and € of each filler line take more than one
    // byte.
    while (page.size() < 3 * 1024 * 1024)
        page += filler;
    page += QStringLiteral("<P id=\"end\">end</P></BODY></HTML>");
    w.rtfData()->setText(page);
    QSignalSpy loaded(&w, &fRTFEditor::pageViewLoaded);
    w.mnuChange_Click();
    // The wait is 60 seconds, twice that of the other cases, for the page of several megabytes.
    QVERIFY(loaded.wait(60000));
    WAIT_FOR_PAGE(w.WebBrowser1());
    QCOMPARE(evaluate(w.WebBrowser1(), QStringLiteral("document.title")).toString(),
             QStringLiteral("caf\u00e9"));
    // A width of 7 shows that the relative "pic.png" was resolved against the working directory.
    QCOMPARE(evaluate(w.WebBrowser1(), QStringLiteral("document.images[0].naturalWidth")).toInt(), 7);
    // The element with id "end" comes last in the source, so finding it shows the page was not cut
    // short.
    QCOMPARE(evaluate(w.WebBrowser1(), QStringLiteral("document.getElementById('end') !== null"))
                 .toBool(),
             true);
    // The relative link resolves to next.html inside the working directory.
    QVERIFY(evaluate(w.WebBrowser1(), QStringLiteral("document.links[0].href"))
                .toString()
                .endsWith(dir.path() + QStringLiteral("/next.html")));
    // Switching back changes nothing in the source.
    w.mnuChange_Click();
    // The second mnuChange_Click leaves page view, and the source must equal the page string
    // exactly, line ends and non-ASCII text included.
    QCOMPARE(w.rtfData()->Text(), page);
}

void TestPageView::filesOutsideTheWorkingDirectoryAreRefused()
{
    // Two temporary folders: site becomes the working directory, elsewhere holds the file that
    // must not be served.
    QTemporaryDir site;
    QTemporaryDir elsewhere;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(site.filePath(QStringLiteral("inside.png"))));
    // The same 3 by 2 picture is saved in both folders, so a width of 3 means loaded and 0 means
    // refused.
    QVERIFY(picture.save(elsewhere.filePath(QStringLiteral("outside.png"))));
    ScriptedPrompts prompts;
    RecordingShell shell;
    fRTFEditor w(prompts, shell);
    w.WorkDir = site.path();
    w.show();
    // An absolute URL for the outside picture, built the same way page view builds URLs for files.
    const QString outside =
        PageView::urlForFile(elsewhere.filePath(QStringLiteral("outside.png"))).toString();
    // Three pictures: a relative one inside, the absolute URL outside, and a relative path that
    // climbs out with ".." into the other folder, which works because QTemporaryDir puts both
    // folders under the same temporary root.
    w.rtfData()->setText(QStringLiteral("<HTML><BODY><IMG SRC=\"inside.png\"><IMG SRC=\"%1\">"
                                        "<IMG SRC=\"../%2/outside.png\"></BODY></HTML>")
                             .arg(outside, QFileInfo(elsewhere.path()).fileName()));
    QSignalSpy loaded(&w, &fRTFEditor::pageViewLoaded);
    w.mnuChange_Click();
    QVERIFY(loaded.wait(30000));
    WAIT_FOR_PAGE(w.WebBrowser1());
    QCOMPARE(evaluate(w.WebBrowser1(), QStringLiteral("document.images[0].naturalWidth")).toInt(), 3);
    // The absolute URL into the other folder yields no picture.
    QCOMPARE(evaluate(w.WebBrowser1(), QStringLiteral("document.images[1].naturalWidth")).toInt(), 0);
    // Nor does the ".." path that steps out of the working directory.
    QCOMPARE(evaluate(w.WebBrowser1(), QStringLiteral("document.images[2].naturalWidth")).toInt(), 0);
}

MARQUILL_TEST_MAIN(TestPageView)
#include "tst_display_pageview.moc"
