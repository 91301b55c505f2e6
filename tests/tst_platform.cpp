// The settings store, folders and units.

#include "testsupport.h"

#include "platform/folders.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

// Qt Test runs each private slot as one test; a slot ending in _data fills a table whose rows the
// same-named slot reads with QFETCH, running once per row.
class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsKeepStringsExactly_data();
    void settingsKeepStringsExactly();
    void settingsDefaultsAndSections();
    void settingsLiveInTheSandboxedConfigFolder();
    void joinPath_data();
    void joinPath();
    void twips_data();
    void twips();
    void userDirIsCreatedInDocuments();
    void dataFilesPreferTheUsersCopy();
};

void TestPlatform::settingsKeepStringsExactly_data()
{
    QTest::addColumn<QString>("value");
    // Each row is a string that a text store could trim, split, quote or escape; the last row is a
    // null QString, so an empty stored value must come back empty rather than as the "?" default.
    QTest::newRow("trailing blank") << QStringLiteral("Basic ");
    QTest::newRow("leading blanks") << QStringLiteral("  x");
    QTest::newRow("commas") << QStringLiteral("a, b,c");
    QTest::newRow("path with blanks and quotes") << QStringLiteral("/home/a b/\"q\"/p.html");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Pages\\index.html");
    QTest::newRow("non-ASCII") << QStringLiteral("caf\u00e9 \u20ac \U0001F600");
    QTest::newRow("equals and semicolon") << QStringLiteral("a=b; c#d");
    QTest::newRow("empty") << QString();
}

void TestPlatform::settingsKeepStringsExactly()
{
    QFETCH(QString, value);
    Settings settings;
    settings.save(QStringLiteral("Settings"), QStringLiteral("probe"), value);
    QCOMPARE(settings.get(QStringLiteral("Settings"), QStringLiteral("probe"), QStringLiteral("?")),
             value);
    // Written to disk at once: a separate reader of the file sees the value.
    QSettings reader(Settings::fileName(), QSettings::IniFormat);
    // The key "Settings/probe" is section and key joined by a slash, so the file must be INI with
    // the value under a Settings group.
    QCOMPARE(reader.value(QStringLiteral("Settings/probe")).toString(), value);
}

void TestPlatform::settingsDefaultsAndSections()
{
    Settings settings;
    // Nothing is saved under these keys earlier in this test, so these reads show the defaults
    // that the SettingKeys entries carry.
    QCOMPARE(settings.get(SettingKeys::ToolOpen), QStringLiteral("Yes"));
    QCOMPARE(settings.get(SettingKeys::Target), QStringLiteral("A"));
    settings.save(SettingKeys::Target, QStringLiteral("B"));
    // "Target" lives in "Custom": the same key in "Settings" is another value.
    QCOMPARE(settings.get(QStringLiteral("Settings"), QStringLiteral("Target"), QStringLiteral("none")),
             QStringLiteral("none"));
    QCOMPARE(settings.get(QStringLiteral("Custom"), QStringLiteral("Target"), QString()),
             QStringLiteral("B"));
    // Keys differ by letter case.
    settings.save(QStringLiteral("Settings"), QStringLiteral("Case"), QStringLiteral("upper"));
    QCOMPARE(settings.get(QStringLiteral("Settings"), QStringLiteral("case"), QStringLiteral("d")),
             QStringLiteral("d"));
}

void TestPlatform::settingsLiveInTheSandboxedConfigFolder()
{
    // Both the path prefix and the folder name are checked, so the settings file these tests write
    // lies inside the sandbox.
    QVERIFY(Settings::fileName().startsWith(testsupport::sandboxRoot()));
    QCOMPARE(QFileInfo(Settings::fileName()).dir().dirName(), QStringLiteral("Marquill"));
}

void TestPlatform::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The rows pin the separator rules: a folder of "/" or one ending in "/" gets no second slash,
    // and an empty folder gives the name alone.
    QTest::newRow("root folder") << "/" << "index.html" << "/index.html";
    QTest::newRow("ordinary folder") << "/home/a" << "index.html" << "/home/a/index.html";
    QTest::newRow("folder with trailing separator") << "/home/a/" << "x" << "/home/a/x";
    QTest::newRow("no folder") << "" << "x" << "x";
}

void TestPlatform::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The leading :: is needed because, inside this member, the slot named joinPath would hide the
    // free function.
    QCOMPARE(::joinPath(folder, name), expected);
}

void TestPlatform::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");
    // Pixels are twips times dpi over 1440, e.g. 5655 * 96 / 1440 = 377 and -300 * 96 / 1440 =
    // -20; each row divides exactly.
    QTest::newRow("one inch at 96 dpi") << 1440 << 96.0 << 96;
    QTest::newRow("15 twips a pixel") << 15 << 96.0 << 1;
    QTest::newRow("stored default left") << 5655 << 96.0 << 377;
    QTest::newRow("one inch at 144 dpi") << 1440 << 144.0 << 144;
    QTest::newRow("negative position") << -300 << 96.0 << -20;
}

void TestPlatform::twips()
{
    QFETCH(int, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips, dpi), pixels);
    // Converting back may miss by up to one pixel's worth of twips: int(1440 / dpi) is 15 at 96
    // dpi and 10 at 144 dpi.
    QVERIFY(qAbs(pixelsToTwips(pixels, dpi) - twips) <= int(1440 / dpi));
}

void TestPlatform::userDirIsCreatedInDocuments()
{
    // No earlier step in this test makes the folder, so the isDir check shows that the call itself
    // leaves it in place.
    const QString dir = userDir();
    QCOMPARE(dir, testsupport::sandboxRoot() + QStringLiteral("/home/Documents/Marquill"));
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(QFileInfo(resourceDir()).isDir());
}

void TestPlatform::dataFilesPreferTheUsersCopy()
{
    // The process id keeps the name unique per run, so no file left by another run can make the
    // first lookup succeed; a missing file gives a null QString.
    const QString name = QStringLiteral("probe-%1.txt").arg(QCoreApplication::applicationPid());
    QCOMPARE(findDataFile(name), QString());
    testsupport::writeAll(::joinPath(userDir(), name), "mine");
    QCOMPARE(findDataFile(name), ::joinPath(userDir(), name));
}

MARQUILL_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
