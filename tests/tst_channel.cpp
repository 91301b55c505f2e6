// The active channel: the channel file as bytes and as XML, the button block, and the dialog with
// its copies into the working directory, driven on the real main window.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "dialogs/frmchannel.h"
#include "editor/sourcesurface.h"
#include "markup/channel.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

namespace {
using testsupport::child;
using testsupport::inks;
using testsupport::onNextModal;
using testsupport::readAll;
using testsupport::writeAll;


const QByteArray CrLf = "\r\n";

// The positional values fill channel, base, title, description and interval, as the expected file
// in plainChannelFile shows. The three empty logos write no Logo lines.
ChannelFields plainFields()
{
    return {QStringLiteral("http://www.example.com/channel.html"),
            QStringLiteral("http://www.example.com"),
            QStringLiteral("My Active Cannel"),
            QStringLiteral("This is my Active Channel"),
            QStringLiteral("1"),
            {},
            {},
            {}};
}

// What an XML parser reads back from a channel file.
struct ReadBack
{
    QString error;
    QString encoding;
    QString channelHref, base, title, abstract, logTarget, item, interval;
    QStringList logos; // "HREF Style"
};

// Collects only the attributes and texts the tests compare. readElementText() consumes an element
// up to its end tag, and the loop goes on from there.
ReadBack parse(const QByteArray &bytes)
{
    ReadBack r;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartDocument())
            r.encoding = xml.documentEncoding().toString();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView name = xml.name();
        // Element names are compared case-sensitively, so "ITEM" matches only in capitals, as the
        // file writes it.
        if (name == u"Channel") {
            r.channelHref = a.value(QLatin1String("HREF")).toString();
            r.base = a.value(QLatin1String("BASE")).toString();
        } else if (name == u"Title") {
            r.title = xml.readElementText();
        } else if (name == u"Abstract") {
            r.abstract = xml.readElementText();
        } else if (name == u"Logo") {
            r.logos << a.value(QLatin1String("HREF")).toString() + u' ' + a.value(QLatin1String("Style")).toString();
        } else if (name == u"LogTarget") {
            r.logTarget = a.value(QLatin1String("HREF")).toString();
        } else if (name == u"ITEM") {
            r.item = a.value(QLatin1String("HREF")).toString();
        } else if (name == u"IntervalTime") {
            r.interval = a.value(QLatin1String("DAY")).toString();
        }
    }
    // The error is set only when the reader failed, so an empty error means the file is well
    // formed.
    if (xml.hasError())
        r.error = xml.errorString();
    return r;
}

void click(QWidget *dialog, const char *name)
{
    // Uses testsupport::child, which warns and returns null for a missing control.
    QTest::mouseClick(child<QAbstractButton>(dialog, name), Qt::LeftButton);
}

struct Window : testsupport::MainWindow
{
    QTemporaryDir other; // somewhere else

    // Runs Insert > Active Channel and lets `fill` work the dialog.
    void run(std::function<void(QWidget *)> fill)
    {
        QAction *a = w->action(QStringLiteral("mnuActive"));
        // QVERIFY returns from run() at once, so a missing or disabled action never triggers.
        QVERIFY(a && a->isEnabled());
        bool shown = false;
        // The handler must be queued before trigger(), because trigger() blocks in the dialog's
        // exec() and the handler's timer fires inside that loop. fill must close the dialog, or
        // trigger() does not return.
        onNextModal([&](QWidget *dialog) {
            shown = true;
            fill(dialog);
        });
        a->trigger();
        // Still false when no modal window opened within onNextModal's tries.
        QVERIFY(shown);
    }
};

QByteArray shippedButton()
{
    // Empty when the shipped picture cannot be read.
    return readAll(joinPath(resourceDir(), ChannelButtonPicture));
}

} // namespace

class TestChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Cleared before each test, so every dialog starts from its built-in defaults.
    void init() { testsupport::clearSettings(); }

    void plainChannelFile();
    void channelFileReadBack_data();
    void channelFileReadBack();
    void buttonBlock();
    void shippedButtonPicture();

    void makeIt();
    void copiesNeverReplaceADifferentFileUnasked();
    void failedCopyIsReported();
    void channelFileThatCannotBeWritten();
    void browseCancelledOrNotAPicture();
};

void TestChannel::plainChannelFile()
{
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n"
        "<Channel HREF=\"http://www.example.com/channel.html\" BASE=\"http://www.example.com\">\r\n"
        "<Title>My Active Cannel</Title>\r\n"
        "<Abstract>This is my Active Channel</Abstract>\r\n"
        "<LogTarget HREF=\"http://www.example.com/channel.html\" Method=\"Post\" "
        "Scope=\"Offline\">\r\n"
        "</LogTarget>\r\n"
        "<ITEM HREF=\"http://www.example.com/channel.html\" PRECACHE=\"yes\" />\r\n"
        "<Schedule>\r\n"
        "<IntervalTime DAY=\"1\" />\r\n"
        "</Schedule>\r\n"
        "</Channel>\r\n";
    QCOMPARE(channelFileBytes(plainFields()), expected);

    // With the three logos, their lines come after the abstract in the order image, icon, wide.
    ChannelFields f = plainFields();
    f.image = {QStringLiteral("/p/a.gif"), QStringLiteral("a.gif")};
    f.icon = {QStringLiteral("/p/b.gif"), QStringLiteral("b.gif")};
    f.wide = {QStringLiteral("/p/c.gif"), QStringLiteral("c.gif")};
    const QList<QByteArray> lines = channelFileBytes(f).split('\n');
    // Splitting on '\n' leaves an empty piece after the final CRLF, hence the -1. The 11 lines of
    // the plain file plus 3 logo lines make 14, and each line keeps its '\r'.
    QCOMPARE(lines.size() - 1, 14);
    // Index 4 is the first line after the abstract. A logo's HREF is the base, a slash and the
    // logo's second member, the file name, not its full path.
    QCOMPARE(lines[4], "<Logo HREF=\"http://www.example.com/a.gif\" Style=\"IMAGE\" />\r");
    QCOMPARE(lines[5], "<Logo HREF=\"http://www.example.com/b.gif\" Style=\"ICON\" />\r");
    QCOMPARE(lines[6], "<Logo HREF=\"http://www.example.com/c.gif\" Style=\"IMAGE-WIDE\" />\r");
}

void TestChannel::channelFileReadBack_data()
{
    QTest::addColumn<ChannelFields>("fields");
    QTest::addColumn<QByteArray>("contains"); // in the file's bytes
    QTest::addColumn<QStringList>("logos");

    QTest::newRow("plain, no logos") << plainFields() << QByteArray("DAY=\"1\"") << QStringList();

    ChannelFields f = plainFields();
    f.title = QStringLiteral("Café Noël");
    f.description = QStringLiteral("Über façades");
    // Characters within Latin-1 are written as single bytes that match the declared encoding.
    QTest::newRow("accented: one ISO-8859-1 byte each")
        << f << QByteArray("<Title>Caf\xE9 No\xEBl</Title>") << QStringList();

    f = plainFields();
    f.title = QStringLiteral("Price \u20AC 5 \u4E2D\u6587 \U0001F600");
    QTest::newRow("outside ISO-8859-1: character references")
        << f << QByteArray("<Title>Price &#8364; 5 &#20013;&#25991; &#128512;</Title>")
        << QStringList();

    f = plainFields();
    f.channel = QStringLiteral("http://x.org/a?b=1&c=\"2\"");
    f.base = QStringLiteral("http://x.org/<base>'");
    f.title = QStringLiteral("Tom & Jerry's <Show> \"live\"");
    f.description = QStringLiteral("a < b && c > d");
    f.interval = QStringLiteral("7\" bad=\"1");
    f.image = {QStringLiteral("/p/l&r.gif"), QStringLiteral("l&r.gif")};
    // The XML-special characters are escaped in text and attributes alike. Even an interval
    // holding a quote reads back as the same string.
    QTest::newRow("<&\"' in every field stay data")
        << f << QByteArray("<Title>Tom &amp; Jerry&apos;s &lt;Show&gt; &quot;live&quot;</Title>")
        << QStringList{QStringLiteral("http://x.org/<base>'/l&r.gif IMAGE")};

    f = plainFields();
    f.base = QStringLiteral("http://www.example.com/");
    f.wide = {QStringLiteral("/p/w.gif"), QStringLiteral("w.gif")};
    f.interval = QStringLiteral("14");
    // A base that already ends in a slash gets no second one.
    QTest::newRow("base typed with its slash: no second one; a typed interval")
        << f << QByteArray("<Logo HREF=\"http://www.example.com/w.gif\" Style=\"IMAGE-WIDE\" />")
        << QStringList{QStringLiteral("http://www.example.com/w.gif IMAGE-WIDE")};
}

void TestChannel::channelFileReadBack()
{
    QFETCH(ChannelFields, fields);
    QFETCH(QByteArray, contains);
    QFETCH(QStringList, logos);

    const QByteArray bytes = channelFileBytes(fields);
    // On failure the message shows the whole file.
    QVERIFY2(bytes.contains(contains), bytes.constData());
    const ReadBack r = parse(bytes);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.encoding, QStringLiteral("iso-8859-1"));
    QCOMPARE(r.channelHref, fields.channel);
    QCOMPARE(r.base, fields.base);
    QCOMPARE(r.title, fields.title);
    QCOMPARE(r.abstract, fields.description);
    // LogTarget and ITEM both repeat the channel URL.
    QCOMPARE(r.logTarget, fields.channel);
    QCOMPARE(r.item, fields.channel);
    QCOMPARE(r.interval, fields.interval);
    QCOMPARE(r.logos, logos);
}

void TestChannel::buttonBlock()
{
    const QString tag1 = QStringLiteral("<!---Begin Active Channel Place After <BODY>--->\r\n");
    const QString link = QStringLiteral(
        "<A HREF=\"mychannel.cdf\" OnmouseOver=\"window.status='Add this page to your "
        "channels'; return true\" OnMouseOut=\"window.status=' '; return true\">\r\n");
    const QString picture =
        QStringLiteral("<IMG border =\"0\" SRC=\"addchan.gif\" align=\"left\"></A>\r\n");
    const QString tag2 = QStringLiteral("<!---End Active Channel Place After </BODY>--->\r\n");
    const Markup m = channelButtonMarkup();
    QCOMPARE(m.plainText(), tag1 + link + picture + tag2);
    // Each part of the block gets one ink letter per UTF-16 unit of its text.
    QCOMPARE(inks(m), QString(tag1.size(), u'T') + QString(link.size(), u'L') +
                          QString(picture.size(), u'P') + QString(tag2.size(), u'T'));
}

void TestChannel::shippedButtonPicture()
{
    const QByteArray bytes = shippedButton();
    // A GIF signature, and wider than high.
    QVERIFY(bytes.startsWith("GIF89a") || bytes.startsWith("GIF87a"));
    QImage image;
    QVERIFY(image.loadFromData(bytes));
    QVERIFY(image.width() > image.height());
}

void TestChannel::makeIt()
{
    Window f;
    f.page().setText(QStringLiteral("<BODY>\r\n</BODY>"));
    // Offset 8 is just past "<BODY>" (6 units) and CRLF (2), so the button block lands between the
    // two tags.
    f.page().setSelStart(8);
    f.w->show();
    // Focus is put somewhere else first, so the later check shows that making the channel hands
    // focus back to the page.
    f.w->sTab1()->setFocus();
    const QString logo = f.other.filePath(QStringLiteral("logo.gif"));
    writeAll(logo, shippedButton());

    f.run([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Active Channel"));
        auto *interval = child<QComboBox>(dialog, "cmbUpDate");
        // The list has 31 entries starting at "1". Typing 40, which is outside them, must still
        // reach the file.
        QCOMPARE(interval->count(), 31);
        QCOMPARE(interval->currentText(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("My Active Cannel"));
        interval->setEditText(QStringLiteral("40"));
        // The answer is queued before Browse is clicked, since the file dialog is asked for during
        // the click.
        f.prompts.answerFile(logo);
        click(dialog, "cmdImage");
        QCOMPARE(f.prompts.asked.last().dialog.filter, QStringLiteral("Gif Files (*.gif)"));
        // The file dialog starts in the working directory.
        QCOMPARE(f.prompts.asked.last().dialog.directory, f.dir.path());
        QCOMPARE(child<QLineEdit>(dialog, "txtImage")->text(), logo);
        // txtImage2 holds the bare file name that the logo HREF uses.
        QCOMPARE(child<QLineEdit>(dialog, "txtImage2")->text(), QStringLiteral("logo.gif"));
        QVERIFY(!child<QLabel>(dialog, "picImage")->pixmap().isNull());
        click(dialog, "cmdMake");
    });

    QCOMPARE(f.page().Text(), QStringLiteral("<BODY>\r\n") + channelButtonMarkup().plainText() +
                                  QStringLiteral("</BODY>"));
    const ReadBack r = parse(readAll(f.file(ChannelFileName)));
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.interval, QStringLiteral("40"));
    QCOMPARE(r.logos, QStringList{QStringLiteral("http://www.example.com/logo.gif IMAGE")});
    // The chosen logo and the shipped button picture are both copied into the working directory.
    QCOMPARE(readAll(f.file(QStringLiteral("logo.gif"))), shippedButton());
    QCOMPARE(readAll(f.file(ChannelButtonPicture)), shippedButton());
    QCOMPARE(f.w->focusWidget(), &f.page());
    QVERIFY(f.w->PageChanged);
    QCOMPARE(f.prompts.unexpected, 0);
}

void TestChannel::copiesNeverReplaceADifferentFileUnasked()
{
    Window f;
    // The author's own button of the same name, and a logo that already is in the folder.
    writeAll(f.file(ChannelButtonPicture), "my own button");
    const QString logo = f.file(QStringLiteral("logo.gif"));
    writeAll(logo, shippedButton());

    f.run([&](QWidget *dialog) {
        f.prompts.answerFile(logo);
        click(dialog, "cmdIcon");
        // Answers the question about replacing the author's own button.
        f.prompts.answerMessage(QMessageBox::No);
        click(dialog, "cmdMake");
    });
    // The logo was "copied" onto itself without a question and is whole; the other file was
    // asked about once and kept.
    QCOMPARE(readAll(logo), shippedButton());
    QCOMPARE(readAll(f.file(ChannelButtonPicture)), QByteArray("my own button"));
    // The two questions are the file dialog and the replace question.
    QCOMPARE(f.prompts.asked.size(), 2);
    QVERIFY(f.prompts.asked.last().text.contains(ChannelButtonPicture));
    QCOMPARE(f.prompts.asked.last().buttons, QMessageBox::Yes | QMessageBox::No);

    // Yes replaces it; an identical file is not asked about.
    f.run([&](QWidget *dialog) {
        f.prompts.answerMessage(QMessageBox::Yes);
        click(dialog, "cmdMake");
    });
    QCOMPARE(readAll(f.file(ChannelButtonPicture)), shippedButton());
    // A third run: the button now matches the shipped one, so no question is asked and the count
    // stays at 3 (file dialog, No, Yes).
    f.run([&](QWidget *dialog) { click(dialog, "cmdMake"); });
    QCOMPARE(f.prompts.asked.size(), 3);
    QCOMPARE(f.prompts.unexpected, 0);
}

void TestChannel::failedCopyIsReported()
{
    Window f;
    const QString logo = f.other.filePath(QStringLiteral("wide.gif"));
    writeAll(logo, shippedButton());
    f.run([&](QWidget *dialog) {
        f.prompts.answerFile(logo);
        click(dialog, "cmdWide");
        // Removed after browsing, so the copy fails only when Make runs.
        QVERIFY(QFile::remove(logo)); // gone before the copy
        f.prompts.answerMessage(QMessageBox::Ok);
        click(dialog, "cmdMake");
    });
    // The two questions are the file dialog and the copy warning.
    QCOMPARE(f.prompts.asked.size(), 2);
    QVERIFY(f.prompts.asked.last().text.contains(QStringLiteral("wide.gif")));
    QCOMPARE(f.prompts.asked.last().icon, QMessageBox::Warning);
    // The channel itself was made.
    QVERIFY(QFile::exists(f.file(ChannelFileName)));
    QCOMPARE(readAll(f.file(ChannelButtonPicture)), shippedButton());
    QVERIFY(f.page().Text().contains(QLatin1String("mychannel.cdf")));
}

void TestChannel::channelFileThatCannotBeWritten()
{
    Window f;
    // A working directory that does not exist, so the channel file cannot be written.
    f.w->WorkDir = f.dir.filePath(QStringLiteral("gone"));
    f.page().setText(QStringLiteral("<BODY></BODY>"));
    bool stillOpen = false;
    f.run([&](QWidget *dialog) {
        f.prompts.answerMessage(QMessageBox::Ok);
        click(dialog, "cmdMake");
        // After the failure the dialog stays open, so Cancel is needed to end the run.
        stillOpen = dialog->isVisible();
        click(dialog, "cmdCancel");
    });
    QVERIFY(stillOpen);
    QCOMPARE(f.prompts.asked.size(), 1);
    QVERIFY(f.prompts.asked[0].text.startsWith(QStringLiteral("The channel file could not be written.")));
    // The page is left untouched when the channel file fails.
    QCOMPARE(f.page().Text(), QStringLiteral("<BODY></BODY>"));
}

void TestChannel::browseCancelledOrNotAPicture()
{
    Window f;
    const QString logo = f.other.filePath(QStringLiteral("logo.gif"));
    writeAll(logo, shippedButton());
    const QString text = f.other.filePath(QStringLiteral("notes.gif"));
    writeAll(text, "not a picture");
    f.run([&](QWidget *dialog) {
        f.prompts.answerFile(logo);
        click(dialog, "cmdImage");
        // An empty answer cancels the browse; the not-a-picture file is offered next. The fields
        // keep the first logo through both.
        f.prompts.answerFile(QString());
        click(dialog, "cmdImage");
        f.prompts.answerFile(text);
        click(dialog, "cmdImage");
        QCOMPARE(child<QLineEdit>(dialog, "txtImage")->text(), logo);
        QCOMPARE(child<QLineEdit>(dialog, "txtImage2")->text(), QStringLiteral("logo.gif"));
        click(dialog, "cmdCancel");
    });
    // Cancel makes no channel file and puts nothing into the page.
    QVERIFY(!QFile::exists(f.file(ChannelFileName)));
    QVERIFY(f.page().isEmpty());
}

MARQUILL_TEST_MAIN(TestChannel)
#include "tst_channel.moc"
