// The nine frameset documents of the frames wizard as a browser engine shows them in page view:
// every frame is there, where the wizard's picture draws it, showing its own page.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "app/pageview.h"
#include "editor/sourcesurface.h"
#include "markup/frames.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace {
QVariant evaluate(PageView *view, const QString &script)
{
    return testsupport::runJavaScript(view->page(), script);
}

int timesShown(PageView *view, const QString &text)
{
    return testsupport::findTextCount(view->page(), text);
}

// For each frame element in document order: its name, the page it loads, and where it lies as
// fractions of the window.
const QString Frames = QStringLiteral(
    "JSON.stringify(Array.from(document.querySelectorAll('frame')).map(function (el) {"
    "  var r = el.getBoundingClientRect();"
    "  var w = document.documentElement.clientWidth, h = document.documentElement.clientHeight;"
    "  return [el.name, el.src.split('/').pop(), r.left / w, r.top / h, r.width / w,"
    "          r.height / h]; }))");
} // namespace

class TestDisplayFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFrameShowsItsPage_data();
    void everyFrameShowsItsPage();
};

void TestDisplayFrames::everyFrameShowsItsPage_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("order"); // the frames in the order the document names them
    QTest::newRow("1") << 1 << "AB";
    QTest::newRow("2") << 2 << "AB";
    QTest::newRow("3") << 3 << "ABC";
    QTest::newRow("4") << 4 << "ABC";
    QTest::newRow("5") << 5 << "BAC";
    QTest::newRow("6") << 6 << "ABC";
    QTest::newRow("7") << 7 << "BAC";
    QTest::newRow("8") << 8 << "ABC";
    QTest::newRow("9") << 9 << "ABCDE";
}

void TestDisplayFrames::everyFrameShowsItsPage()
{
    QFETCH(int, layout);
    QFETCH(QString, order);

    QTemporaryDir dir;
    for (const QString &letter : frameLetters(layout))
        testsupport::writeAll(dir.filePath(framePageFileName(letter)), framePage(letter).toUtf8());
    ScriptedPrompts prompts;
    RecordingShell shell;
    fRTFEditor w(prompts, shell);
    // Page view serves only the working directory, where the frame pages are.
    w.WorkDir = dir.path();
    w.resize(1000, 700);
    w.show();
    w.rtfData()->setText(framesetMarkup(layout).plainText());
    QSignalSpy loaded(&w, &fRTFEditor::pageViewLoaded);
    w.mnuChange_Click();
    QVERIFY(loaded.wait(30000));
    QVERIFY(loaded.first().first().toBool());
    PageView *view = w.WebBrowser1();
    // Each frame shows its own page: find in page sees the whole rendered page, frames included.
    for (const QChar letter : order) {
        const QString text = QStringLiteral("Page ") + letter;
        QTRY_VERIFY2_WITH_TIMEOUT(timesShown(view, text) == 1, qPrintable(text), 30000);
    }
    QCOMPARE(timesShown(view, QStringLiteral("Page ")), order.size());
    QCOMPARE(evaluate(view, QStringLiteral("window.frames.length")).toInt(), order.size());
    const QJsonArray frames =
        QJsonDocument::fromJson(evaluate(view, Frames).toString().toUtf8()).array();
    QCOMPARE(frames.size(), order.size());

    QHash<QString, QRectF> drawn;
    for (const FrameArea &frame : frameAreas(layout))
        drawn.insert(frame.letter, frame.area);
    for (int i = 0; i < frames.size(); ++i) {
        const QJsonArray f = frames[i].toArray();
        const QString letter = order.mid(i, 1);
        QCOMPARE(f[0].toString(), letter);
        QCOMPARE(f[1].toString(), framePageFileName(letter));
        // The frame stands where the wizard's picture of the layout draws it.
        const QRectF area = drawn.value(letter);
        const QRectF shown(f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble());
        const double slack = 0.03;
        QVERIFY2(qAbs(shown.left() - area.left()) < slack &&
                     qAbs(shown.top() - area.top()) < slack &&
                     qAbs(shown.width() - area.width()) < slack &&
                     qAbs(shown.height() - area.height()) < slack,
                 qPrintable(QStringLiteral("frame %1 shown at %2,%3 %4x%5, drawn at %6,%7 %8x%9")
                                .arg(letter)
                                .arg(shown.left())
                                .arg(shown.top())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(area.left())
                                .arg(area.top())
                                .arg(area.width())
                                .arg(area.height())));
    }
    QCOMPARE(evaluate(view, QStringLiteral("document.title")).toString(),
             QStringLiteral("First Frame Page"));
}

MARQUILL_TEST_MAIN(TestDisplayFrames)
#include "tst_display_frames.moc"
