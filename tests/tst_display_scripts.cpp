// The script templates that come with Marquill, each put into a page and tried in the page view.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "app/pageview.h"
#include "dialogs/frmjava.h"
#include "editor/scriptinsertion.h"
#include "editor/sourcesurface.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QDir>
#include <QSignalSpy>

// One data row per shipped template: it is read from the resource folder, inserted into a small
// page, shown in page view, and a script then asks the page what the template did.
class TestDisplayScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedTemplateWorks_data();
    void shippedTemplateWorks();
};

void TestDisplayScripts::shippedTemplateWorks_data()
{
    // The template's file name inside the Scripts folder of resourceDir().
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("script"); // run in the page once it has loaded
    QTest::addColumn<QString>("pattern"); // the script's answer must match it whole

    // Hours take one or two digits, so "9:05:03" and "12:30:00" both match.
    QTest::newRow("clock") << "Clock.jav"
                           << "document.getElementById('clock').textContent"
                           << "\\d{1,2}:\\d\\d:\\d\\d";
    // The sentence may stand anywhere in the body's text; [\s\S]* also spans line breaks, which
    // "." would not.
    QTest::newRow("last modified")
        << "Last Modified.jav" << "document.body.innerText"
        << "[\\s\\S]*This page was last changed on .+\\.[\\s\\S]*";
    // The message element must be position: fixed, and its text is the template's greeting.
    QTest::newRow("status bar message")
        << "Status Bar Message.jav"
        << "var bar = document.getElementById('statusMessage');"
           "getComputedStyle(bar).position + '|' + bar.textContent"
        << "fixed\\|Welcome to my page!";
    // Fires mouseover and then mouseout on the link around the "swap" image and records the
    // image's file name after each, so the answer "over.gif|normal.gif" proves both handlers
    // swapped it.
    QTest::newRow("image swap")
        << "Image Swap.jav"
        << "var link = document.images['swap'].parentNode; var seen = [];"
           "link.dispatchEvent(new MouseEvent('mouseover'));"
           "seen.push(document.images['swap'].src.split('/').pop());"
           "link.dispatchEvent(new MouseEvent('mouseout'));"
           "seen.push(document.images['swap'].src.split('/').pop()); seen.join('|')"
        << "over\\.gif\\|normal\\.gif";
    // Calls checkForm three times: on the empty form, after the name is filled in, and after the
    // e-mail too, recording each result and the message shown, so each step must report the next
    // missing field and the last must pass.
    QTest::newRow("form check")
        << "Form Check.jav"
        << "var f = document.forms[0]; var seen = [checkForm(f),"
           "document.getElementById('formProblem').textContent];"
           "f.elements['visitor'].value = 'Ann'; seen.push(checkForm(f),"
           "document.getElementById('formProblem').textContent);"
           "f.elements['email'].value = 'ann@example.org'; seen.push(checkForm(f)); seen.join('|')"
        << "false\\|Please fill in your name\\.\\|false\\|Please give your e-mail "
           "address\\.\\|true";
}

void TestDisplayScripts::shippedTemplateWorks()
{
    QFETCH(QString, file);
    QFETCH(QString, script);
    QFETCH(QString, pattern);

    // readScriptTemplate gives an empty optional when the template cannot be had, and the test
    // stops at the QVERIFY below.
    const std::optional<ScriptTemplate> t =
        readScriptTemplate(joinPath(resourceDir(), QStringLiteral("Scripts/") + file));
    QVERIFY(t);

    // This case takes its editor from testsupport::MainWindow through its w member rather than
    // building prompts and shell itself.
    testsupport::MainWindow f;
    fRTFEditor &w = *f.w;
    w.show();
    // A minimal page with HEAD and BODY, in CR LF lines, for InsertScript to place the template
    // into.
    w.rtfData()->setText(QStringLiteral("<HTML>\r\n<HEAD><TITLE>Try</TITLE>\r\n</HEAD>\r\n"
                                        "<BODY>\r\n<P>Text</P>\r\n</BODY>\r\n</HTML>\r\n"));
    InsertScript(*w.rtfData(), *t);

    QSignalSpy loaded(&w, &fRTFEditor::pageViewLoaded);
    w.mnuChange_Click();
    QVERIFY(loaded.wait(30000));
    // The first argument of the first pageViewLoaded must be true.
    QVERIFY(loaded.first().first().toBool());
    QWebEnginePage *page = w.WebBrowser1()->page();
    // Scripts run only after readyState is "complete", so the template's own code has run.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::runJavaScript(page, QStringLiteral("document.readyState"))
                                  .toString(),
                              QStringLiteral("complete"), 20000);
    const QString answer = testsupport::runJavaScript(page, script).toString();
    // anchoredPattern makes the pattern match the whole answer, and on failure the answer itself
    // is printed.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(answer).hasMatch(),
             qPrintable(answer));
}

MARQUILL_TEST_MAIN(TestDisplayScripts)
#include "tst_display_scripts.moc"
