/*
 * Drives the welcome dialog (frmBegin) and the browser choice dialog (frmBrowChoose) through their
 * controls, found by object name. Every test function builds its own dialog over one shared
 * Settings. init() resets the show-at-startup flag to YES, the last page to the file made in
 * initTestCase(), and the browser to empty, so that no test or data row sees what an earlier one
 * stored. The browser dialog asks for files and shows messages through ScriptedPrompts. Its queued
 * answers and recorded questions let a test check what was asked, that every answer was used, and
 * that nothing was asked without one.
 */
#include "app/frmbegin.h"
#include "app/frmbrowchoose.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Calls qFatal when the control is missing, so a test never goes on with a null pointer;
// testsupport::child only warns.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QPushButton *button(QWidget &window, const char *name)
{
    return child<QPushButton>(window, name);
}

// Label1 shows the browser currently chosen in the dialog: a path, or "System default browser".
QString label1(frmBrowChoose &dialog)
{
    return child<QLabel>(dialog, "Label1")->text();
}

} // namespace

class TestAuxWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void beginOpensOnNewPage();
    void beginChoice_data();
    void beginChoice();
    void beginDoubleClickIsOK_data();
    void beginDoubleClickIsOK();
    void beginKeyboard();
    void beginShowAtStartup();
    void beginLastPageOffered_data();
    void beginLastPageOffered();

    void browChooseBrowseThenOK();
    void browChooseRefusesNonPrograms_data();
    void browChooseRefusesNonPrograms();
    void browChooseResetAndCancel();

private:
    // Reads and writes the sandboxed store; every dialog in this program is built over it.
    Settings m_settings;
    QTemporaryDir m_dir;
    QString m_page; // an existing page for "Open last edited web page."
};

void TestAuxWindows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_page = m_dir.filePath(QStringLiteral("last page.html"));
    // The page must exist as a file for the "last page" choice to be enabled; see
    // beginLastPageOffered.
    testsupport::writeAll(m_page, "<HTML></HTML>\r\n");
}

void TestAuxWindows::init()
{
    // Qt Test calls init() before each test function and before each of its data rows.
    m_settings.save(SettingKeys::fShow, QStringLiteral("YES"));
    m_settings.save(SettingKeys::sLast, m_page);
    m_settings.save(SettingKeys::Browser, QString());
}

void TestAuxWindows::beginOpensOnNewPage()
{
    frmBegin dialog(m_settings);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Welcome to Marquill"));
    QVERIFY(dialog.isModal());
    QVERIFY(child<QRadioButton>(dialog, "optNew")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "chkShow")->isChecked());
    QCOMPARE(dialog.choice(), frmBegin::Choice::NewPage);

    // Cancel rejects and hides the dialog, and leaves the show-at-startup setting as init() stored
    // it.
    button(dialog, "cmdCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_settings.get(SettingKeys::fShow), QStringLiteral("YES"));
}

void TestAuxWindows::beginChoice_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<frmBegin::Choice>("expected");
    QTest::newRow("new page") << "optNew" << frmBegin::Choice::NewPage;
    QTest::newRow("open") << "optOpen" << frmBegin::Choice::Open;
    // The object name really begins with a capital O; child() looks names up exactly.
    QTest::newRow("last page") << "OptLast" << frmBegin::Choice::LastPage;
    QTest::newRow("frame page") << "optFrame" << frmBegin::Choice::FramePage;
}

void TestAuxWindows::beginChoice()
{
    QFETCH(QString, option);
    QFETCH(frmBegin::Choice, expected);

    frmBegin dialog(m_settings);
    dialog.show();
    // Start away from the choice, so that the click is what selects it.
    child<QRadioButton>(dialog, option == QLatin1String("optOpen") ? "optFrame" : "optOpen")
        ->click();
    // A real mouse click on the radio button, so the dialog's own handling of clicks is what
    // changes the choice.
    QTest::mouseClick(child<QRadioButton>(dialog, option.toLatin1().constData()), Qt::LeftButton);
    button(dialog, "cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choice(), expected);
}

void TestAuxWindows::beginDoubleClickIsOK_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<frmBegin::Choice>("expected");
    QTest::newRow("on an option") << "optFrame" << frmBegin::Choice::FramePage;
    // A double click on the picture next to an option accepts it too, with no OK needed.
    QTest::newRow("on a picture") << "imgOpen" << frmBegin::Choice::Open;
}

void TestAuxWindows::beginDoubleClickIsOK()
{
    QFETCH(QString, target);
    QFETCH(frmBegin::Choice, expected);

    frmBegin dialog(m_settings);
    dialog.show();
    // QWidget is enough here, since the target may be a radio button or a picture.
    QTest::mouseDClick(child<QWidget>(dialog, target.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.choice(), expected);
}

void TestAuxWindows::beginKeyboard()
{
    // No last page: the arrows pass over the unavailable choice.
    m_settings.save(SettingKeys::sLast, QString());
    frmBegin dialog(m_settings);
    dialog.show();
    // Key clicks go to the focus widget, so the dialog must be the active window for focus to land
    // on optNew.
    QApplication::setActiveWindow(&dialog);
    auto *optNew = child<QRadioButton>(dialog, "optNew");
    optNew->setFocus();
    QCOMPARE(QApplication::focusWidget(), optNew);

    // With no last page, Down goes New, Open, Frame and Up goes back to Open. Return accepts the
    // choice that is current at that moment.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(dialog.choice(), frmBegin::Choice::Open);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(dialog.choice(), frmBegin::Choice::FramePage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(dialog.choice(), frmBegin::Choice::Open);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choice(), frmBegin::Choice::Open);

    // A second dialog: Escape rejects even while a radio button has the focus.
    frmBegin escaped(m_settings);
    escaped.show();
    QApplication::setActiveWindow(&escaped);
    child<QRadioButton>(escaped, "optFrame")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
    QVERIFY(!escaped.isVisible());
}

void TestAuxWindows::beginShowAtStartup()
{
    frmBegin dialog(m_settings);
    // The spy is made before show(), so no emission is missed.
    QSignalSpy spy(&dialog, &frmBegin::showAtStartupChanged);
    dialog.show();
    auto *chkShow = child<QCheckBox>(dialog, "chkShow");

    chkShow->click();
    QCOMPARE(m_settings.get(SettingKeys::fShow), QStringLiteral("NO"));
    chkShow->click();
    QCOMPARE(m_settings.get(SettingKeys::fShow), QStringLiteral("YES"));
    chkShow->click();
    // The box starts checked from YES, so three clicks emit false, true, false, one signal per
    // click.
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), false);

    // Saved at once: cancelling the window does not take it back.
    button(dialog, "cmdCancel")->click();
    QCOMPARE(m_settings.get(SettingKeys::fShow), QStringLiteral("NO"));
}

void TestAuxWindows::beginLastPageOffered_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("offered");
    // The data rows may use m_page because Qt Test runs initTestCase() before any data function.
    QTest::newRow("an existing page") << m_page << true;
    QTest::newRow("no page edited yet") << QString() << false;
    QTest::newRow("a page deleted since")
        << m_dir.filePath(QStringLiteral("deleted.html")) << false;
    // A folder exists but is no page, so it is not offered either.
    QTest::newRow("a folder") << m_dir.path() << false;
}

void TestAuxWindows::beginLastPageOffered()
{
    QFETCH(QString, last);
    QFETCH(bool, offered);

    m_settings.save(SettingKeys::sLast, last);
    frmBegin dialog(m_settings);
    dialog.show();
    auto *optLast = child<QRadioButton>(dialog, "OptLast");
    QCOMPARE(optLast->isEnabled(), offered);
    QVERIFY(!optLast->toolTip().isEmpty());
    QVERIFY(optLast->toolTip().contains(last));

    // A click on an unavailable choice selects nothing.
    QTest::mouseClick(optLast, Qt::LeftButton);
    // A click on a disabled radio button does nothing, so New stays selected.
    QCOMPARE(dialog.choice(), offered ? frmBegin::Choice::LastPage : frmBegin::Choice::NewPage);
}

void TestAuxWindows::browChooseBrowseThenOK()
{
    ScriptedPrompts prompts;
    // The queued answer is what the next file dialog returns.
    prompts.answerFile(QStringLiteral("/bin/sh"));
    frmBrowChoose dialog(m_settings, prompts);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Browser Preview Preferences"));
    QCOMPARE(child<QLabel>(dialog, "Label2")->text(),
             QStringLiteral("Click the Browse button to change the web browser that will be used "
                            "to open your pages during Browser preview."));
    QCOMPARE(label1(dialog), QStringLiteral("System default browser"));
    QVERIFY(!child<QLabel>(dialog, "Picture1")->pixmap().isNull());

    button(dialog, "Command1")->click();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.at(0).kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(prompts.asked.at(0).title, QStringLiteral("Choose a Web Browser"));
    // With no browser stored, the file dialog starts in /usr/bin.
    QCOMPARE(prompts.asked.at(0).dialog.directory, QStringLiteral("/usr/bin"));
    QCOMPARE(label1(dialog), QStringLiteral("/bin/sh"));
    QVERIFY(!child<QLabel>(dialog, "Picture1")->pixmap().isNull());
    QCOMPARE(m_settings.get(SettingKeys::Browser), QString()); // nothing stored before OK

    button(dialog, "cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_settings.get(SettingKeys::Browser), QStringLiteral("/bin/sh"));
    // unexpected counts questions that had no queued answer.
    QCOMPARE(prompts.unexpected, 0);
}

void TestAuxWindows::browChooseRefusesNonPrograms_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("accepted");

    const QString text = m_dir.filePath(QStringLiteral("readme.txt"));
    testsupport::writeAll(text, "not a program\n");
    const QString script = m_dir.filePath(QStringLiteral("my browser.sh"));
    testsupport::writeAll(script, "#!/bin/sh\nexec xdg-open \"$1\"\n");
    // The execute bit is what makes the script count as a program.
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner | QFile::ExeUser);

    QTest::newRow("a file that is not executable") << text << false;
    QTest::newRow("a folder") << m_dir.path() << false;
    QTest::newRow("a file that does not exist")
        << m_dir.filePath(QStringLiteral("missing")) << false;
    QTest::newRow("an executable script is a program") << script << true;
}

void TestAuxWindows::browChooseRefusesNonPrograms()
{
    QFETCH(QString, chosen);
    QFETCH(bool, accepted);

    // A stored browser makes the file dialog start in its folder and gives a refused choice
    // something to fall back to.
    m_settings.save(SettingKeys::Browser, QStringLiteral("/bin/sh"));
    ScriptedPrompts prompts;
    prompts.answerFile(chosen);
    if (!accepted)
        prompts.answerMessage(QMessageBox::Ok);
    frmBrowChoose dialog(m_settings, prompts);
    dialog.show();
    QCOMPARE(label1(dialog), QStringLiteral("/bin/sh"));

    button(dialog, "Command1")->click();
    // The dialog starts in the folder of the current choice.
    QCOMPARE(prompts.asked.at(0).dialog.directory, QStringLiteral("/bin"));
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.unexpected, 0);
    if (accepted) {
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(label1(dialog), chosen);
    } else {
        QCOMPARE(prompts.asked.size(), 2);
        const ScriptedPrompts::Asked &refusal = prompts.asked.at(1);
        QCOMPARE(refusal.kind, ScriptedPrompts::Kind::Message);
        QCOMPARE(refusal.icon, QMessageBox::Warning);
        QVERIFY(refusal.text.contains(chosen));
        QCOMPARE(label1(dialog), QStringLiteral("/bin/sh"));
    }

    button(dialog, "cmdOK")->click();
    // OK stores whatever the label shows: the new choice, or /bin/sh after a refusal.
    QCOMPARE(m_settings.get(SettingKeys::Browser), accepted ? chosen : QStringLiteral("/bin/sh"));
}

void TestAuxWindows::browChooseResetAndCancel()
{
    m_settings.save(SettingKeys::Browser, QStringLiteral("/bin/sh"));
    // One prompts object serves all three blocks, so the final checks cover every answer queued
    // across them; the third block queues none.
    ScriptedPrompts prompts;
    {
        // Browse cancelled, then Reset, then Cancel: nothing is stored.
        prompts.answerFile(QString());
        frmBrowChoose dialog(m_settings, prompts);
        dialog.show();
        button(dialog, "Command1")->click();
        QCOMPARE(label1(dialog), QStringLiteral("/bin/sh"));
        button(dialog, "cmdReset")->click();
        QCOMPARE(label1(dialog), QStringLiteral("System default browser"));
        button(dialog, "cmdCancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(m_settings.get(SettingKeys::Browser), QStringLiteral("/bin/sh"));
    }
    {
        // A new choice, then Cancel: still nothing stored.
        prompts.answerFile(QStringLiteral("/bin/ls"));
        frmBrowChoose dialog(m_settings, prompts);
        dialog.show();
        button(dialog, "Command1")->click();
        QCOMPARE(label1(dialog), QStringLiteral("/bin/ls"));
        button(dialog, "cmdCancel")->click();
        QCOMPARE(m_settings.get(SettingKeys::Browser), QStringLiteral("/bin/sh"));
    }
    {
        // Reset, then OK: the default handler.
        frmBrowChoose dialog(m_settings, prompts);
        dialog.show();
        button(dialog, "cmdReset")->click();
        button(dialog, "cmdOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // After Reset, OK stores an empty string.
        QCOMPARE(m_settings.get(SettingKeys::Browser), QString());
    }
    QCOMPARE(prompts.unexpected, 0);
    QVERIFY(prompts.allAnswered());
}

// The macro sets up the sandbox before it creates QApplication and runs the test object.
MARQUILL_TEST_MAIN(TestAuxWindows)
#include "tst_auxwindows.moc"
