/*
 * Exercises cMRUFileList, a capped most-recent-first list of file paths, both in memory and as
 * saved to and loaded from a registry-style store through cRegistry. Helpers in the anonymous
 * namespace point a cRegistry at the Software\Quenby section of HKEY_CURRENT_USER, write raw typed
 * values, read a value back with its type, and list entries 1 to FileCount. init empties that
 * section before each test, so every store check starts from nothing. The in-memory tests cover
 * ordering, capacity changes and menu captions. The store tests cover a first run, a full round
 * trip, failing saves and damaged stored values that Load must accept without failing.
 */
#include "app/cmrufilelist.h"
#include "platform/cregistry.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// Every helper addresses this section under HKEY_CURRENT_USER, and init deletes it before each
// test.
const QString kQuenby = QStringLiteral("Software\\Quenby");

// Builds a cRegistry for one value of the test section; the empty default name addresses the
// section itself, as used for KeyExists, DeleteKey, EnumerateValues, Save and Load.
cRegistry quenby(const QString &valueName = {})
{
    cRegistry reg;
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(kQuenby);
    reg.setValueKey(valueName);
    return reg;
}

// One raw stored value with its type code, so a damaged store can put a number where text belongs
// or the reverse.
struct StoredValue
{
    QString name;
    qint32 type;
    QVariant value;
};
using StoredValues = QList<StoredValue>;

// Writes each value in order, setting the type before the value, so a row can store e.g. Count as
// RegSz text.
void store(const StoredValues &values)
{
    for (const StoredValue &v : values) {
        cRegistry reg = quenby(v.name);
        reg.setValueType(v.type);
        reg.setValue(v.value);
    }
}

// The stored value and its type; an invalid QVariant when missing.
QVariant stored(const QString &name, qint32 *type = nullptr)
{
    cRegistry reg = quenby(name);
    // After Value, ValueType reports the type the value was found in, which the tests compare with
    // RegDword or RegSz.
    reg.setValueType(RegNone);
    const QVariant value = reg.Value();
    if (type)
        *type = reg.ValueType();
    return value;
}

QStringList entries(const cMRUFileList &list)
{
    QStringList result;
    // Indexes are 1-based; a hole in the list reads as an empty string, which loadDamagedStore
    // expects as QString() entries.
    for (int i = 1; i <= list.FileCount(); ++i)
        result << list.file(i);
    return result;
}

// What the main window does with a freshly loaded list: cap it at 4 and build the menu.
QStringList menuCaptions(cMRUFileList &list)
{
    // Capping at 4 also raises a capacity of 0 left by a first run or a damaged load, which is why
    // firstRun and loadDamagedStore end up saving MaxCount 4.
    list.setMaxFileCount(4);
    QStringList captions;
    for (int i = 1; i <= list.FileCount(); ++i) {
        // Holes are skipped, so the caption count equals the number of non-empty entries.
        if (list.FileExists(i))
            captions << list.MenuCaption(i);
    }
    return captions;
}

} // namespace

// Needed so QTest::addColumn can hold a StoredValues column and QFETCH can read it back.
Q_DECLARE_METATYPE(StoredValues)

class TestRecentFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void addFile_data();
    void addFile();
    void capacityChanges();
    void menuCaption_data();
    void menuCaption();

    void firstRun();
    void saveLoadRoundTrip();
    void saveFailureIsReported();
    void loadDamagedStore_data();
    void loadDamagedStore();
};

// Qt Test calls init before each test and each data row, so values stored by one cannot reach the
// next.
void TestRecentFiles::init()
{
    cRegistry reg = quenby();
    if (reg.KeyExists())
        reg.DeleteKey();
    // Without a successful delete, stale values from an earlier test would pass the stored()
    // checks.
    QVERIFY(!reg.KeyExists());
}

void TestRecentFiles::addFile_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");

    const QString a = QStringLiteral("/home/ann/a.html"), b = QStringLiteral("/home/ann/b.html"),
                  c = QStringLiteral("/home/ann/c.html"), d = QStringLiteral("/home/ann/d.html"),
                  e = QStringLiteral("/home/ann/e.html");
    QTest::newRow("new pages go on top") << 4 << QStringList{a, b, c} << QStringList{c, b, a};
    QTest::newRow("a fifth distinct page drops the oldest")
        << 4 << QStringList{a, b, c, d, e} << QStringList{e, d, c, b};
    QTest::newRow("a listed page moves to the top without a duplicate")
        << 4 << QStringList{a, b, c, a} << QStringList{a, c, b};
    // Trace: a, b, c, d fill the list as d, c, b, a; b is already listed, so it moves to the top,
    // giving b, d, c, a, and since no entry is new nothing drops.
    QTest::newRow("a listed page moves up in a full list and nothing drops")
        << 4 << QStringList{a, b, c, d, b} << QStringList{b, d, c, a};
    QTest::newRow("the top page added again changes nothing")
        << 4 << QStringList{a, b, b} << QStringList{b, a};
    QTest::newRow("capacity 1 keeps the latest") << 1 << QStringList{a, b} << QStringList{b};

    // On Linux "Index.html" and "index.html" are two files that may both exist.
    const QString upper = QStringLiteral("/srv/site/Index.html");
    const QString lower = QStringLiteral("/srv/site/index.html");
    QTest::newRow("letter case: names differing only in case are two entries")
        << 4 << QStringList{upper, lower} << QStringList{lower, upper};
    // After upper, a, lower the list is lower, a, upper; adding upper again moves that exact entry
    // up and leaves lower where it was.
    QTest::newRow("letter case: a listed page is found by its exact name")
        << 4 << QStringList{upper, a, lower, upper} << QStringList{upper, lower, a};
}

void TestRecentFiles::addFile()
{
    QFETCH(int, capacity);
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    cMRUFileList list;
    list.setMaxFileCount(capacity);
    for (const QString &path : added)
        list.AddFile(path);
    QCOMPARE(entries(list), expected);
    // AddFile leaves the capacity as set.
    QCOMPARE(list.MaxFileCount(), capacity);
}

void TestRecentFiles::capacityChanges()
{
    const QString a = QStringLiteral("/p/a.html"), b = QStringLiteral("/p/b.html"),
                  c = QStringLiteral("/p/c.html"), d = QStringLiteral("/p/d.html"),
                  e = QStringLiteral("/p/e.html");

    // Before a capacity is set, and for a negative one, nothing is held.
    cMRUFileList empty;
    // A list starts with capacity 0, so AddFile keeps nothing until setMaxFileCount; a negative
    // capacity is stored as 0 with the same effect.
    empty.AddFile(a);
    QCOMPARE(empty.FileCount(), 0);
    QVERIFY(!empty.FileExists(1));
    empty.setMaxFileCount(-3);
    QCOMPARE(empty.MaxFileCount(), 0);
    empty.AddFile(a);
    QCOMPARE(empty.FileCount(), 0);

    // Growing keeps the entries.
    cMRUFileList list;
    list.setMaxFileCount(2);
    list.AddFile(a);
    list.AddFile(b);
    list.setMaxFileCount(4);
    list.AddFile(c);
    list.AddFile(d);
    QCOMPARE(entries(list), (QStringList{d, c, b, a}));

    // Shrinking keeps the count, but nothing past the new end is read, written or stored.
    list.setMaxFileCount(2);
    // d, c, b, a are still held, but with capacity 2 only indexes 1 and 2 read back; 0, negatives
    // and anything past 2 give empty text, false and no caption.
    QCOMPARE(list.FileCount(), 4);
    QCOMPARE(list.file(1), d);
    QCOMPARE(list.file(2), c);
    for (int i : {0, 3, 4, 5, -1}) {
        QVERIFY(list.file(i).isEmpty());
        QVERIFY(!list.FileExists(i));
        QVERIFY(list.MenuCaption(i).isEmpty());
    }
    list.AddFile(e);
    QCOMPARE(list.file(1), e);
    QCOMPARE(list.file(2), d);
    // Trace: adding e shows e, d; adding d moves it up to d, e, while FileCount stays 4.
    list.AddFile(d);
    QCOMPARE(list.file(1), d);
    QCOMPARE(list.file(2), e);
    QCOMPARE(list.FileCount(), 4);

    cRegistry reg = quenby();
    QVERIFY(list.Save(reg));
    QCOMPARE(stored(QStringLiteral("MaxCount")).toInt(), 2);
    // Count is stored as 2 although FileCount is 4, so only File1 and File2 are written.
    QCOMPARE(stored(QStringLiteral("Count")).toInt(), 2);
    QCOMPARE(stored(QStringLiteral("File2")).toString(), e);
    QVERIFY(!stored(QStringLiteral("File3")).isValid());

    // Growing again does not bring back what the shrink dropped.
    list.setMaxFileCount(4);
    QCOMPARE(list.file(1), d);
    QCOMPARE(list.file(2), e);
    QVERIFY(!list.FileExists(3));
    QVERIFY(!list.FileExists(4));
}

void TestRecentFiles::menuCaption_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");

    // Captions are "&", the index, ")" and two blanks before the path; the & marks the index as
    // the menu shortcut. Paths of 32 characters or fewer are shown whole.
    QTest::newRow("short path unabbreviated") << 1 << QStringLiteral("/home/ann/index.html")
                                              << QStringLiteral("&1)  /home/ann/index.html");
    QTest::newRow("exactly 32 characters unabbreviated")
        << 3 << QStringLiteral("/home/ann/web/pages/contact.html")
        << QStringLiteral("&3)  /home/ann/web/pages/contact.html");
    QTest::newRow("33 characters whose only far candidate is near: unabbreviated")
        << 1 << QStringLiteral("/home/ann/web/pages/contacts.html")
        << QStringLiteral("&1)  /home/ann/web/pages/contacts.html");
    QTest::newRow("34 characters: cut at the leftmost near separator")
        << 4 << QStringLiteral("/home/ann/website/pages/index.html")
        << QStringLiteral("&4)  .../ann/website/pages/index.html");
    // Cutting at the separator at 3 would leave 38 characters; at 16 it leaves
    // /homepage/news/index.html, 25 characters, which follow the "...".
    QTest::newRow("40 characters, separators at 3, 16, 25 and 30")
        << 2 << QStringLiteral("ab/projects2024/homepage/news/index.html")
        << QStringLiteral("&2)  .../homepage/news/index.html");
    QTest::newRow("deep path keeps its last components")
        << 1 << QStringLiteral("/home/ann/site/pages/archive/2023/summer/index.html")
        << QStringLiteral("&1)  .../archive/2023/summer/index.html");
    QTest::newRow("last component longer than 32: cut at the first separator")
        << 1 << QStringLiteral("/home/ann/a-very-long-page-name-for-the-summer-fair.html")
        << QStringLiteral("&1)  .../home/ann/a-very-long-page-name-for-the-summer-fair.html");
    QTest::newRow("relative path with a long last component")
        << 2 << QStringLiteral("site/a-very-long-page-name-for-the-summer-fair.html")
        << QStringLiteral("&2)  .../a-very-long-page-name-for-the-summer-fair.html");
    QTest::newRow("long name without a separator unabbreviated")
        << 1 << QStringLiteral("page-page-page-page-page-page-page-page-")
        << QStringLiteral("&1)  page-page-page-page-page-page-page-page-");
    // Only "/" counts as a separator here, so this 39-character path has none and is shown whole.
    QTest::newRow("backslashes are no separators on Linux")
        << 1 << QStringLiteral("C:\\Users\\ann\\Documents\\Pages\\index.html")
        << QStringLiteral("&1)  C:\\Users\\ann\\Documents\\Pages\\index.html");
}

void TestRecentFiles::menuCaption()
{
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(QString, caption);

    cMRUFileList list;
    list.setMaxFileCount(4);
    list.AddFile(entry);
    // The entry goes in first and index - 1 other paths go on top, pushing it to position index;
    // e.g. index 3 gives /other/2, /other/1, entry.
    for (int i = 1; i < index; ++i)
        list.AddFile(QStringLiteral("/other/") + QString::number(i));
    QCOMPARE(list.file(index), entry);
    QCOMPARE(list.MenuCaption(index), caption);
}

void TestRecentFiles::firstRun()
{
    cRegistry reg = quenby();
    cMRUFileList list;
    // Load of a missing section succeeds with capacity 0 and no entries.
    QVERIFY(list.Load(reg));
    QCOMPARE(list.MaxFileCount(), 0);
    QCOMPARE(list.FileCount(), 0);
    QVERIFY(!quenby().KeyExists()); // reading creates nothing
    QVERIFY(menuCaptions(list).isEmpty());

    QVERIFY(list.Save(reg));
    qint32 type = 0;
    QCOMPARE(stored(QStringLiteral("MaxCount"), &type), QVariant(4));
    QCOMPARE(type, qint32(RegDword));
    QCOMPARE(stored(QStringLiteral("Count"), &type), QVariant(0));
    QCOMPARE(type, qint32(RegDword));
    // Only these two values are written, and comparing with a QStringList also fixes their order.
    QCOMPARE(quenby().EnumerateValues(), (QStringList{"MaxCount", "Count"}));
}

void TestRecentFiles::saveLoadRoundTrip()
{
    const QStringList pages{QStringLiteral("/home/ann/Site/index.html"),
                            QStringLiteral("/home/ann/Mes pages/été, \"1\".html"),
                            QStringLiteral("/srv/www/a.htm")};
    // A value past the count belongs to nobody: saving neither writes nor deletes it.
    store({{QStringLiteral("File4"), RegSz, QStringLiteral("/left/over.html")}});

    cMRUFileList list;
    list.setMaxFileCount(4);
    for (const QString &page : pages)
        list.AddFile(page);
    cRegistry reg = quenby();
    // A default set on the cRegistry passed to Save leaves every written value below as the list
    // holds it.
    reg.setDefault(QStringLiteral("caller's default"));
    QVERIFY(list.Save(reg));

    qint32 type = 0;
    QCOMPARE(stored(QStringLiteral("MaxCount"), &type), QVariant(4));
    QCOMPARE(type, qint32(RegDword));
    QCOMPARE(stored(QStringLiteral("Count"), &type), QVariant(3));
    QCOMPARE(type, qint32(RegDword));
    for (int i = 1; i <= 3; ++i) {
        // The newest page is File1: File i holds pages.at(3 - i), so File1 is /srv/www/a.htm, the
        // last one added.
        QCOMPARE(stored(QStringLiteral("File") + QString::number(i), &type).toString(),
                 pages.at(3 - i));
        QCOMPARE(type, qint32(RegSz));
    }
    QCOMPARE(stored(QStringLiteral("File4")).toString(), QStringLiteral("/left/over.html"));

    cMRUFileList loaded;
    QVERIFY(loaded.Load(reg));
    QCOMPARE(loaded.MaxFileCount(), 4);
    QCOMPARE(entries(loaded), entries(list));
    // File4 is still stored, but Count is 3, so Load does not take it in.
    QVERIFY(!loaded.FileExists(4));
    QCOMPARE(menuCaptions(loaded).size(), 3);
}

void TestRecentFiles::saveFailureIsReported()
{
    cMRUFileList list;
    list.setMaxFileCount(4);
    list.AddFile(QStringLiteral("/home/ann/index.html"));

    cRegistry noHive = quenby();
    noHive.setClassKey(0x12345);
    // Save returns false when the cRegistry cannot be used, here for this class key and then for a
    // section path with an empty part between two backslashes; the list in memory stays as it was.
    QVERIFY(!list.Save(noHive));

    cRegistry badPath = quenby();
    badPath.setSectionKey(QStringLiteral("Software\\\\Quenby"));
    QVERIFY(!list.Save(badPath));
    QCOMPARE(list.file(1), QStringLiteral("/home/ann/index.html"));
}

void TestRecentFiles::loadDamagedStore_data()
{
    QTest::addColumn<StoredValues>("values");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("expected");

    const QString a = QStringLiteral("/p/a.html"), b = QStringLiteral("/p/b.html"),
                  c = QStringLiteral("/p/c.html");
    const StoredValue file1{QStringLiteral("File1"), RegSz, a};
    const StoredValue file2{QStringLiteral("File2"), RegSz, b};
    const StoredValue file3{QStringLiteral("File3"), RegSz, c};
    const auto number = [](const char *name, qlonglong n) {
        return StoredValue{QLatin1String(name), RegDword, n};
    };

    // Count 4 with only File1 and File3 stored gives four entries, the missing ones as empty
    // strings.
    QTest::newRow("robustness: Count larger than the File values present")
        << StoredValues{number("MaxCount", 4), number("Count", 4), file1, file3} << 4
        << QStringList{a, QString(), c, QString()};
    QTest::newRow("robustness: MaxCount 0 hides the entries")
        << StoredValues{number("MaxCount", 0), number("Count", 2), file1, file2} << 0
        << QStringList{};
    QTest::newRow("robustness: MaxCount missing")
        << StoredValues{number("Count", 2), file1, file2} << 0 << QStringList{};
    // The row treats 0xFFFFFFFF as a negative Count; Load then keeps no entries while the capacity
    // stays 4.
    QTest::newRow("robustness: negative Count")
        << StoredValues{number("MaxCount", 4), number("Count", 0xFFFFFFFFLL), file1} << 4
        << QStringList{};
    // A huge Count is held to MaxCount 4, giving a and b plus two empty entries for the missing
    // File3 and File4.
    QTest::newRow("robustness: huge Count")
        << StoredValues{number("MaxCount", 4), number("Count", 0x7FFFFFFF), file1, file2} << 4
        << QStringList{a, b, QString(), QString()};
    QTest::newRow("robustness: Count above MaxCount")
        << StoredValues{number("MaxCount", 2), number("Count", 3), file1, file2, file3} << 2
        << QStringList{a, b};
    QTest::newRow("robustness: negative MaxCount")
        << StoredValues{number("MaxCount", -1), number("Count", 2), file1, file2} << 0
        << QStringList{};
    // A huge MaxCount is held to cMRUFileList::MaxStoredCount, while Count 2 still gives a and b.
    QTest::newRow("robustness: huge MaxCount")
        << StoredValues{number("MaxCount", 0x7FFFFFFF), number("Count", 2), file1, file2}
        << cMRUFileList::MaxStoredCount << QStringList{a, b};
    QTest::newRow("robustness: Count stored as text that is no number")
        << StoredValues{number("MaxCount", 4), {QStringLiteral("Count"), RegSz, "lots"}, file1} << 4
        << QStringList{};
    // A File value of the wrong type is read as an empty entry, while File2 is still taken.
    QTest::newRow("robustness: a File value stored as a number")
        << StoredValues{number("MaxCount", 4), number("Count", 2), number("File1", 7), file2} << 4
        << QStringList{QString(), b};
}

void TestRecentFiles::loadDamagedStore()
{
    QFETCH(StoredValues, values);
    QFETCH(int, capacity);
    QFETCH(QStringList, expected);

    store(values);
    cRegistry reg = quenby();
    cMRUFileList list;
    QVERIFY(list.Load(reg));
    QCOMPARE(list.MaxFileCount(), capacity);
    QCOMPARE(entries(list), expected);

    // The main window's sequence after a damaged load: the menu, a new page, the save.
    const QStringList captions = menuCaptions(list);
    // Captions skip empty entries, so their count is the entry count minus the empty ones.
    QCOMPARE(captions.size(), expected.size() - expected.count(QString()));
    list.AddFile(QStringLiteral("/p/new.html"));
    QCOMPARE(list.file(1), QStringLiteral("/p/new.html"));
    QVERIFY(list.Save(reg));

    // What was saved reads back whole.
    cMRUFileList again;
    QVERIFY(again.Load(reg));
    // MaxCount is 4 whatever Load gave, because menuCaptions capped the list at 4 before the save.
    QCOMPARE(again.MaxFileCount(), 4);
    // The reload must match the list one for one, including any empty entries left by the damaged
    // load.
    QCOMPARE(entries(again), entries(list));
}

MARQUILL_TEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
