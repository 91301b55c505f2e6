/*
 * Tests a registry emulation that keeps each hive as a text file in the registry export format.
 * cRegistry is the caller-facing object: it holds a hive, section, value name and value type, and
 * raises RegistryError on failure. It sits on RegistryStore, which reads and rewrites the hive
 * files; both rest on serializeRegFile and parseRegFile, with RegistryHiveModel as the in-memory
 * form. init wipes the default store folder before every test, and main enters a sandbox first, so
 * each test starts with no hive files in a private configuration area. The concurrency test starts
 * this same program again in writer mode, and main sends those copies straight to writeRaceValues
 * without running any tests.
 */
#include "platform/cregistry.h"
#include "platform/registrystore.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

using Status = RegistryStore::Status;

namespace {

// First argument that turns this test program into a second copy writing to the store.
constexpr char kWriterMode[] = "--registry-writer";
// Root name that appears in section headers such as "[HKEY_CURRENT_USER\...]", and that is passed
// to serializeRegFile and parseRegFile to say which hive a file describes.
const QString kHkcu = QStringLiteral("HKEY_CURRENT_USER");
// Section used by most tests; paths are backslash-separated as in the registry, and init clears
// the store, so each test starts with this key missing.
const QString kQuenby = QStringLiteral("Software\\Quenby");
// A section of its own, so that the value count checked after the race holds only race values.
const QString kRace = QStringLiteral("Software\\Race");

// Value data and hive files are UTF-16LE, so expected bytes are built this way; no terminator is
// added, which is why nul() is appended wherever one is wanted.
QByteArray utf16(const QString &text)
{
    return RegistryValue::utf16Bytes(text);
}

// One UTF-16 code unit of zero, two bytes long: the terminator of a string value, or the end of a
// string list.
QByteArray nul()
{
    return QByteArray(2, '\0');
}

// A fresh RegistryStore with no folder argument uses the default folder, the same one init clears
// and cRegistry writes to.
QString hkcuFile()
{
    return RegistryStore().hiveFile(HKEY_CURRENT_USER);
}

// The text of a hive file as we write it (UTF-16LE after the BOM).
QString hiveText(const QString &path)
{
    const QByteArray bytes = testsupport::readAll(path);
    // Without the FF FE byte-order mark this returns an empty string, so contains() checks on a
    // file in another form fail instead of matching by chance.
    return bytes.startsWith("\xFF\xFE") ? RegistryValue::textFromUtf16(bytes.mid(2)) : QString();
}

// Runs the operation and returns the RegistryError it throws, or nullopt when it returns normally;
// other exception types pass through. Tests use the result both to check that a failure happened
// and to inspect its number, source and description.
template <typename Operation> std::optional<RegistryError> errorOf(Operation operation)
{
    try {
        operation();
    } catch (const RegistryError &error) {
        return error;
    }
    return std::nullopt;
}

// The value type is left at cRegistry's default, so callers set it when it matters. An empty value
// name addresses the key's unnamed default value, which the association and SetRegistryString
// tests read this way.
cRegistry registryAt(qint32 hive, const QString &section, const QString &valueName = {})
{
    cRegistry reg;
    reg.setClassKey(hive);
    reg.setSectionKey(section);
    reg.setValueKey(valueName);
    return reg;
}

// What each copy of the program writes in the concurrency test: count strings under kRace.
// Returns an error text, empty on success.
QString writeRaceValues(const QString &prefix, int count)
{
    cRegistry reg = registryAt(HKEY_CURRENT_USER, kRace);
    for (int i = 0; i < count; ++i) {
        reg.setValueKey(prefix + QString::number(i));
        // The type is set before every write, and the first failure ends the loop and returns its
        // description, so the parent process or main can report the exact error.
        reg.setValueType(RegSz);
        try {
            reg.setValue(prefix + QStringLiteral("-value-") + QString::number(i));
        } catch (const RegistryError &error) {
            return error.description();
        }
    }
    return {};
}

// The hive used by the damaged-file cases, and the file it is written as.
RegistryHiveModel damageBase()
{
    // Four values of three types, in the order MaxCount, File1, Blob, File2. The damaged-file rows
    // cut or splice the file at places inside File2, after File1 or inside Blob, and expect every
    // value written before the cut to survive.
    RegistryHiveModel model;
    model.setValue(kQuenby, QStringLiteral("MaxCount"), RegistryValue::fromDword(4));
    model.setValue(kQuenby, QStringLiteral("File1"),
                   RegistryValue::fromText(QStringLiteral("/home/a.html")));
    QByteArray blob;
    // Forty bytes is long enough for the hex form of Blob to run onto continuation lines, which
    // the row that truncates inside wrapped hex data looks for.
    for (int i = 0; i < 40; ++i)
        blob.append(char(i * 7));
    model.setValue(kQuenby, QStringLiteral("Blob"), RegistryValue{RegBinary, blob});
    model.setValue(kQuenby, QStringLiteral("File2"),
                   RegistryValue::fromText(QStringLiteral("/home/b.html")));
    return model;
}

QByteArray damageBaseBytes()
{
    // Full file bytes as the store would write them: byte-order mark, then UTF-16LE text.
    return serializeRegFile(damageBase(), kHkcu);
}

// Byte offset, in the base file, just after the given text (which must be present).
qsizetype offsetAfter(const QString &text)
{
    const QByteArray bytes = damageBaseBytes();
    // The text is searched in its UTF-16 form, so the end offset is the start plus two bytes per
    // code unit; for example a 16-unit text found at byte 120 gives 152.
    const qsizetype at = bytes.indexOf(utf16(text));
    Q_ASSERT(at >= 0);
    return at + 2 * text.size();
}

} // namespace

// Each private slot is a test function that QTest runs in declaration order; each _data slot
// supplies the rows for the test of the same name.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void keyExistsOnMissingKeyLeavesNothingBehind();
    void missingValueGivesDefaultAndKeepsValueType();
    void stringNulHandling_data();
    void stringNulHandling();
    void firstWriteCreatesTheKey();
    void valueTypesRoundTrip_data();
    void valueTypesRoundTrip();
    void keyAndValueLifecycle();
    void failuresRaise_data();
    void failuresRaise();
    void namesAreCaseInsensitive();
    void regFormatRoundTrip_data();
    void regFormatRoundTrip();
    void regFileExactBytes();
    void readsForeignFiles_data();
    void readsForeignFiles();
    void damagedHive_data();
    void damagedHive();
    void unwritableStoreFailsCleanly_data();
    void unwritableStoreFailsCleanly();
    void writeFailureReachesCaller();
    void setRegistryString();
    void createExeAssociation();
    void twoRunningCopiesLoseNothing();
};

// QTest calls init before every test function and every data row. It removes the default folder
// whether it is a directory or a plain file, because writeFailureReachesCaller leaves a file in
// its place.
void TestRegistry::init()
{
    const QString folder = RegistryStore::defaultFolder();
    if (QFileInfo(folder).isDir())
        QDir(folder).removeRecursively();
    else
        QFile::remove(folder);
}

// KeyExists must be a pure read: it creates no folder when there is no store, and it leaves an
// existing hive file byte for byte as it was, even after two calls. Listing the sections under
// Software confirms that the lookup did not create Quenby.
void TestRegistry::keyExistsOnMissingKeyLeavesNothingBehind()
{
    const cRegistry reg = registryAt(HKEY_CURRENT_USER, kQuenby);
    QVERIFY(!reg.KeyExists());
    QVERIFY(!QFileInfo::exists(RegistryStore::defaultFolder()));

    // SetRegistryString reports failure by returning false rather than by raising, so it is
    // wrapped in QVERIFY.
    QVERIFY(SetRegistryString(HKEY_CURRENT_USER, QStringLiteral("Software\\Other"),
                              QStringLiteral("x"), QStringLiteral("1")));
    const QByteArray before = testsupport::readAll(hkcuFile());
    QVERIFY(!reg.KeyExists());
    QVERIFY(!reg.KeyExists());
    QCOMPARE(testsupport::readAll(hkcuFile()), before);
    QCOMPARE(registryAt(HKEY_CURRENT_USER, QStringLiteral("Software")).EnumerateSections(),
             QStringList{QStringLiteral("Other")});
}

void TestRegistry::missingValueGivesDefaultAndKeepsValueType()
{
    QVERIFY(SetRegistryString(HKEY_CURRENT_USER, kQuenby, QStringLiteral("File1"),
                              QStringLiteral("a.html")));
    cRegistry reg = registryAt(HKEY_CURRENT_USER, kQuenby, QStringLiteral("MaxCount"));
    reg.setValueType(RegDword);

    // A missing value with no default set gives an invalid QVariant; toInt turns it into 0.
    // ValueType keeps the type the caller set, because nothing was read.
    const QVariant unset = reg.Value();
    QVERIFY(!unset.isValid());
    QCOMPARE(unset.toInt(), 0);
    QCOMPARE(reg.ValueType(), qint32(RegDword));

    // Once a default is set, it is returned both for a missing value and for a missing section.
    reg.setDefault(QStringLiteral("none"));
    QCOMPARE(reg.Value(), QVariant(QStringLiteral("none")));
    reg.setSectionKey(QStringLiteral("Software\\Nowhere"));
    QCOMPARE(reg.Value(), QVariant(QStringLiteral("none")));

    // A number stored with the wrong size cannot be read as a number: it counts as missing.
    QCOMPARE(RegistryStore().setValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("Short"),
                                      RegistryValue{RegDword, QByteArray("\x01\x02", 2)}),
             Status::Ok);
    // The two-byte RegDword written above cannot be decoded, so Value falls back to the default
    // and ValueType stays RegSz. EnumerateValues still lists Short, so the value exists in the
    // store; names come back in write order.
    reg.setSectionKey(kQuenby);
    reg.setValueKey(QStringLiteral("Short"));
    reg.setValueType(RegSz);
    QCOMPARE(reg.Value(), QVariant(QStringLiteral("none")));
    QCOMPARE(reg.ValueType(), qint32(RegSz));
    QCOMPARE(registryAt(HKEY_CURRENT_USER, kQuenby).EnumerateValues(),
             (QStringList{QStringLiteral("File1"), QStringLiteral("Short")}));
}

// Each row gives the raw bytes stored under RegSz and the text Value must return. Only one final
// NUL is stripped: "a", NUL, "b", NUL reads as "a\0b", and a lone NUL reads as empty.
void TestRegistry::stringNulHandling_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("terminating NUL dropped")
        << utf16(QStringLiteral("Index.html")) + nul() << QStringLiteral("Index.html");
    QTest::newRow("one NUL alone reads as empty") << nul() << QString();
    QTest::newRow("no terminator: nothing dropped")
        << utf16(QStringLiteral("abc")) << QStringLiteral("abc");
    QTest::newRow("no data at all") << QByteArray() << QString();
    QTest::newRow("embedded NUL kept")
        << utf16(QStringLiteral("a")) + nul() + utf16(QStringLiteral("b")) + nul()
        << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
}

void TestRegistry::stringNulHandling()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    const QString name = QStringLiteral("v");
    // Writing through RegistryStore bypasses cRegistry's conversion, so the read path sees exactly
    // the row's bytes.
    QCOMPARE(
        RegistryStore().setValue(HKEY_CURRENT_USER, kQuenby, name, RegistryValue{RegSz, stored}),
        Status::Ok);

    cRegistry reg = registryAt(HKEY_CURRENT_USER, kQuenby, name);
    // RegDword is requested on purpose: the read must still return a QString and set ValueType to
    // the stored RegSz, because the stored type decides the conversion.
    reg.setValueType(RegDword);
    const QVariant read = reg.Value();
    QCOMPARE(read.typeId(), int(QMetaType::QString));
    QCOMPARE(read.toString(), expected);
    QCOMPARE(reg.ValueType(), qint32(RegSz));

    // Written back, the text gets exactly one terminating NUL.
    reg.setValue(read);
    // Re-encoding adds one terminator whatever was stored: "abc" without a terminator comes back
    // as "abc" plus NUL, and empty data becomes a single NUL.
    QCOMPARE(RegistryStore().readValue(HKEY_CURRENT_USER, kQuenby, name)->data,
             utf16(expected) + nul());
}

// The first setValue on a missing key creates the key and its parent Software. The DWORD 4 is
// stored little-endian as 04 00 00 00 and written in the file as dword:00000004 under its section
// header.
void TestRegistry::firstWriteCreatesTheKey()
{
    cRegistry reg = registryAt(HKEY_CURRENT_USER, kQuenby, QStringLiteral("MaxCount"));
    QVERIFY(!reg.KeyExists());
    reg.setValueType(RegDword);
    reg.setValue(4);

    QVERIFY(reg.KeyExists());
    QVERIFY(registryAt(HKEY_CURRENT_USER, QStringLiteral("Software")).KeyExists());
    const auto stored =
        RegistryStore().readValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("MaxCount"));
    QVERIFY(stored);
    QCOMPARE(stored->type, quint32(RegDword));
    QCOMPARE(stored->data, QByteArray("\x04\0\0\0", 4));
    QVERIFY(hiveText(hkcuFile())
                .contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Quenby]\r\n"
                                         "\"MaxCount\"=dword:00000004\r\n")));

    // Asking for RegSz changes nothing: the read returns the int 4 and resets ValueType to the
    // stored RegDword.
    reg.setValueType(RegSz);
    QCOMPARE(reg.Value(), QVariant(4));
    QCOMPARE(reg.ValueType(), qint32(RegDword));
}

// Columns: the type handed to setValueType, the QVariant handed to setValue, the exact bytes
// expected in the store, and the QVariant, including its metatype, that Value must return.
void TestRegistry::valueTypesRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QVariant>("read");

    // Builds the eight-byte little-endian form expected for a 64-bit value.
    const auto le64 = [](qint64 n) {
        QByteArray bytes(8, '\0');
        qToLittleEndian(n, bytes.data());
        return bytes;
    };
    QTest::newRow("text") << int(RegSz) << QVariant(QStringLiteral("Index.html"))
                          << utf16(QStringLiteral("Index.html")) + nul()
                          << QVariant(QStringLiteral("Index.html"));
    // An invalid QVariant written as text becomes one NUL and reads back as an empty QString.
    QTest::newRow("empty value as text")
        << int(RegSz) << QVariant() << nul() << QVariant(QString());
    QTest::newRow("expandable text stays unexpanded")
        << int(RegExpandSz) << QVariant(QStringLiteral("%HOME%\\x"))
        << utf16(QStringLiteral("%HOME%\\x")) + nul() << QVariant(QStringLiteral("%HOME%\\x"));
    QTest::newRow("number") << int(RegDword) << QVariant(42) << QByteArray("\x2a\0\0\0", 4)
                            << QVariant(42);
    // Text that parses as a number is converted first: "12" becomes 0c 00 00 00.
    QTest::newRow("number given as text") << int(RegDword) << QVariant(QStringLiteral("12"))
                                          << QByteArray("\x0c\0\0\0", 4) << QVariant(12);
    QTest::newRow("negative number")
        << int(RegDword) << QVariant(-2) << QByteArray("\xfe\xff\xff\xff", 4) << QVariant(-2);
    // 0xFFFFFFFF still fits in 32 bits, so it is stored as ff ff ff ff; it reads back as a signed
    // int, giving -1.
    QTest::newRow("unsigned number reads back signed")
        << int(RegDword) << QVariant(qlonglong(0xFFFFFFFFu)) << QByteArray("\xff\xff\xff\xff", 4)
        << QVariant(-1);
    QTest::newRow("empty value as number")
        << int(RegDword) << QVariant() << QByteArray("\0\0\0\0", 4) << QVariant(0);
    // The big-endian type keeps the most significant byte first: 0x01020304 is stored as 01 02 03
    // 04.
    QTest::newRow("big-endian number") << int(RegDwordBigEndian) << QVariant(0x01020304)
                                       << QByteArray("\x01\x02\x03\x04", 4) << QVariant(0x01020304);
    QTest::newRow("64-bit number") << int(RegQword) << QVariant(qlonglong(1) << 40)
                                   << le64(qint64(1) << 40) << QVariant(qlonglong(1) << 40);
    // Each string gets its own NUL, and one extra NUL ends the list; an empty list is therefore a
    // single NUL.
    QTest::newRow("list of strings")
        << int(RegMultiSz) << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("bc")})
        << utf16(QStringLiteral("a")) + nul() + utf16(QStringLiteral("bc")) + nul() + nul()
        << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("bc")});
    QTest::newRow("empty list") << int(RegMultiSz) << QVariant(QStringList()) << nul()
                                << QVariant(QStringList());
    QTest::newRow("binary") << int(RegBinary) << QVariant(QByteArray("\x00\xff\x10", 3))
                            << QByteArray("\x00\xff\x10", 3)
                            << QVariant(QByteArray("\x00\xff\x10", 3));
    // Unlike RegSz, link text is stored with no terminating NUL.
    QTest::newRow("link is text without NUL")
        << int(RegLink) << QVariant(QStringLiteral("target")) << utf16(QStringLiteral("target"))
        << QVariant(QStringLiteral("target"));
    // An unknown type number keeps its bytes unchanged and reads back as a QByteArray.
    QTest::newRow("unknown type keeps its bytes")
        << 0x1234 << QVariant(QByteArray("xy")) << QByteArray("xy") << QVariant(QByteArray("xy"));
}

void TestRegistry::valueTypesRoundTrip()
{
    QFETCH(int, type);
    QFETCH(QVariant, written);
    QFETCH(QByteArray, raw);
    QFETCH(QVariant, read);

    cRegistry reg = registryAt(HKEY_CURRENT_USER, kQuenby, QStringLiteral("v"));
    reg.setValueType(type);
    reg.setValue(written);
    const auto stored = RegistryStore().readValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("v"));
    QVERIFY(stored);
    QCOMPARE(stored->type, quint32(type));
    QCOMPARE(stored->data, raw);

    // RegNone is set before the read to show that Value takes the stored type. typeId is compared
    // separately because QVariant equality alone could pass an int against a qlonglong.
    reg.setValueType(RegNone);
    const QVariant back = reg.Value();
    QCOMPARE(back.typeId(), read.typeId());
    QCOMPARE(back, read);
    QCOMPARE(reg.ValueType(), type);
}

void TestRegistry::keyAndValueLifecycle()
{
    const QString life = QStringLiteral("Software\\Life");
    cRegistry reg = registryAt(HKEY_CURRENT_USER, life + QStringLiteral("\\Child"));
    // CreateKey builds the whole nested path and returns true again when the key already exists.
    QVERIFY(reg.CreateKey());
    QVERIFY(reg.KeyExists());
    QVERIFY(reg.CreateKey()); // an existing key is fine

    reg.setSectionKey(life);
    reg.setValueType(RegSz);
    reg.setValueKey(QStringLiteral("b"));
    reg.setValue(QStringLiteral("2"));
    reg.setValueKey(QStringLiteral("a"));
    reg.setValue(QStringLiteral("1"));
    // Values are listed in write order ("b" before "a"), not sorted.
    QCOMPARE(reg.EnumerateValues(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(reg.EnumerateSections(), QStringList{QStringLiteral("Child")});

    reg.setValueKey(QStringLiteral("b"));
    QVERIFY(reg.DeleteValue());
    QCOMPARE(reg.EnumerateValues(), QStringList{QStringLiteral("a")});

    // A key with sub-keys stays: deleting a whole tree is never done by accident.
    QVERIFY(errorOf([&] { reg.DeleteKey(); }));
    QVERIFY(reg.KeyExists());
    QCOMPARE(reg.EnumerateSections(), QStringList{QStringLiteral("Child")});

    reg.setSectionKey(life + QStringLiteral("\\Child"));
    // Once the child is gone, deleting the parent succeeds and removes its values with it, while
    // Software stays in place.
    QVERIFY(reg.DeleteKey());
    QVERIFY(!reg.KeyExists());
    reg.setSectionKey(life);
    QVERIFY(reg.DeleteKey()); // takes its values along
    QVERIFY(!reg.KeyExists());
    QVERIFY(reg.EnumerateValues().isEmpty());
    QVERIFY(registryAt(HKEY_CURRENT_USER, QStringLiteral("Software")).KeyExists());
}

// Each row names an operation, the cRegistry settings to use, and the exact description of the
// error it must raise. The hive appears as a number in the first Key field, as the row with hive 7
// shows with '7'.
void TestRegistry::failuresRaise_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint32>("hive");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("description");

    const QString missing = QStringLiteral("Software\\Missing");
    QTest::newRow("DeleteKey on a missing key")
        << "DeleteKey" << HKEY_CURRENT_USER << missing << QString() << 0 << QVariant()
        << "Failed to delete registry Key: '-2147483647',Section: 'Software\\Missing";
    QTest::newRow("DeleteKey on a key with sub-keys")
        << "DeleteKey" << HKEY_CURRENT_USER << kQuenby << QString() << 0 << QVariant()
        << "Failed to delete registry Key: '-2147483647',Section: 'Software\\Quenby";
    // An empty section addresses the hive itself, and deleting it is refused.
    QTest::newRow("DeleteKey on the hive itself")
        << "DeleteKey" << HKEY_CURRENT_USER << QString() << QString() << 0 << QVariant()
        << "Failed to delete registry Key: '-2147483647',Section: '";
    QTest::newRow("DeleteValue in a missing key")
        << "DeleteValue" << HKEY_CURRENT_USER << missing << "File1" << 0 << QVariant()
        << "Failed to open key '-2147483647',Section: 'Software\\Missing' for delete access";
    QTest::newRow("DeleteValue of a missing value")
        << "DeleteValue" << HKEY_CURRENT_USER << kQuenby << "Nope" << 0 << QVariant()
        << "Failed to delete registry Key: '-2147483647',Section: 'Software\\Quenby',Key: 'Nope";
    QTest::newRow("CreateKey under an unknown hive")
        << "CreateKey" << qint32(0x1234) << kQuenby << QString() << 0 << QVariant()
        << "Failed to create registry Key: 'Software\\Quenby";
    // The doubled backslash leaves an empty name between the two parts of the path.
    QTest::newRow("CreateKey with an empty key name")
        << "CreateKey" << HKEY_CURRENT_USER << "Software\\\\Quenby" << QString() << 0 << QVariant()
        << "Failed to create registry Key: 'Software\\\\Quenby";
    QTest::newRow("number write of text that is no number")
        << "Value" << HKEY_CURRENT_USER << kQuenby << "MaxCount" << int(RegDword)
        << QVariant(QStringLiteral("ten"))
        << "Failed to set registry value Key: '-2147483647',Section: 'Software\\Quenby',Key: "
           "'MaxCount' to value: 'ten'";
    // 1 << 33 is 8589934592, which needs more than 32 bits, so it cannot be stored as a DWORD.
    QTest::newRow("number write beyond 32 bits")
        << "Value" << HKEY_CURRENT_USER << kQuenby << "MaxCount" << int(RegDword)
        << QVariant(qlonglong(1) << 33)
        << "Failed to set registry value Key: '-2147483647',Section: 'Software\\Quenby',Key: "
           "'MaxCount' to value: '8589934592'";
    QTest::newRow("write to an unknown hive")
        << "Value" << qint32(7) << kQuenby << "File1" << int(RegSz)
        << QVariant(QStringLiteral("a.html"))
        << "Failed to set registry value Key: '7',Section: 'Software\\Quenby',Key: 'File1' to "
           "value: 'a.html'";
    QTest::newRow("write of a value name with a line break")
        << "Value" << HKEY_CURRENT_USER << kQuenby << "a\nb" << int(RegSz)
        << QVariant(QStringLiteral("x"))
        << "Failed to set registry value Key: '-2147483647',Section: 'Software\\Quenby',Key: "
           "'a\nb' to value: 'x'";
}

void TestRegistry::failuresRaise()
{
    QFETCH(QString, operation);
    QFETCH(qint32, hive);
    QFETCH(QString, section);
    QFETCH(QString, valueName);
    QFETCH(int, valueType);
    QFETCH(QVariant, value);
    QFETCH(QString, description);

    // Quenby gets a sub-key, which the row about deleting a key with sub-keys needs, and the value
    // File1. The bytes saved next let the test check that a failed operation leaves the hive file
    // exactly as it was.
    QVERIFY(SetRegistryString(HKEY_CURRENT_USER, kQuenby + QStringLiteral("\\Sub"),
                              QStringLiteral("x"), QStringLiteral("1")));
    QVERIFY(SetRegistryString(HKEY_CURRENT_USER, kQuenby, QStringLiteral("File1"),
                              QStringLiteral("a.html")));
    const QByteArray before = testsupport::readAll(hkcuFile());

    cRegistry reg = registryAt(hive, section, valueName);
    reg.setValueType(valueType);
    const auto error = errorOf([&] {
        // Rows name the operation as text; every other name, "Value" in the data, goes to setValue
        // with the row's value.
        if (operation == u"DeleteKey")
            reg.DeleteKey();
        else if (operation == u"DeleteValue")
            reg.DeleteValue();
        else if (operation == u"CreateKey")
            reg.CreateKey();
        else
            reg.setValue(value);
    });
    QVERIFY(error);
    // Every failure in the table carries the same error number and source; only the description
    // differs.
    QCOMPARE(error->number(), 26001);
    QCOMPARE(error->source(), QStringLiteral("Tavrel.cRegistry"));
    QCOMPARE(error->description(), description);
    QCOMPARE(testsupport::readAll(hkcuFile()), before);
}

void TestRegistry::namesAreCaseInsensitive()
{
    // Names are matched case-insensitively, but the spelling of the first write is kept: writing
    // through "MAXCOUNT" updates MaxCount and adds no second name.
    cRegistry reg = registryAt(HKEY_CURRENT_USER, kQuenby, QStringLiteral("MaxCount"));
    reg.setValueType(RegDword);
    reg.setValue(5);

    reg.setSectionKey(QStringLiteral("SOFTWARE\\quenby"));
    reg.setValueKey(QStringLiteral("maxcount"));
    QVERIFY(reg.KeyExists());
    QCOMPARE(reg.Value(), QVariant(5));

    reg.setValueKey(QStringLiteral("MAXCOUNT"));
    reg.setValue(6);
    QCOMPARE(reg.Value(), QVariant(6));
    QCOMPARE(reg.EnumerateValues(), QStringList{QStringLiteral("MaxCount")});

    // Case folding also covers non-ASCII letters: "Äpfel" is found again as "äPFEL".
    reg.setSectionKey(QStringLiteral("SOFTWARE\\QUENBY\\Äpfel"));
    QVERIFY(reg.CreateKey());
    reg.setSectionKey(QStringLiteral("software\\quenby\\äPFEL"));
    QVERIFY(reg.KeyExists());
    for (const QString &name : {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")}) {
        reg.setSectionKey(QStringLiteral("software\\QUENBY\\") + name);
        QVERIFY(reg.CreateKey());
    }
    reg.setSectionKey(QStringLiteral("sOFTWARE\\qUENBY"));
    // Sub-sections come back sorted with case ignored, so "A" comes before "b" even though "b" was
    // created first.
    QCOMPARE(reg.EnumerateSections(), (QStringList{QStringLiteral("A"), QStringLiteral("b"),
                                                   QStringLiteral("c"), QStringLiteral("Äpfel")}));
    QCOMPARE(registryAt(HKEY_CURRENT_USER, QStringLiteral("software")).EnumerateSections(),
             QStringList{QStringLiteral("Quenby")});

    // The file keeps the first-written spellings; none of the upper-case forms used for lookups
    // reach it.
    const QString text = hiveText(hkcuFile());
    QVERIFY(text.contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Quenby\\Äpfel]\r\n")));
    QVERIFY(!text.contains(QStringLiteral("SOFTWARE")));
    QVERIFY(!text.contains(QStringLiteral("MAXCOUNT")));
}

// Each row is a single value together with text that must appear in the serialized file. Strings
// that survive quoting are written as "...". Data that would not, such as a CR LF, an embedded
// NUL, a missing or extra terminator, a lone surrogate or an odd byte count, falls back to
// hex(type), with the type in lower-case hex (0x1234 becomes hex(1234)).
void TestRegistry::regFormatRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("fragment"); // expected in the file's text

    // The usual form of a text value: UTF-16 followed by one terminator.
    const auto text = [](const QString &s) { return utf16(s) + nul(); };
    const QString v = QStringLiteral("v");
    // Inside quotes, each double quote and each backslash is escaped with a backslash.
    QTest::newRow("quotes and backslashes stay plain text")
        << v << quint32(RegSz) << text(QStringLiteral("say \"hi\" C:\\dir\\"))
        << "\r\n\"v\"=\"say \\\"hi\\\" C:\\\\dir\\\\\"\r\n";
    QTest::newRow("non-ASCII stays plain text")
        << v << quint32(RegSz) << text(QStringLiteral("Grüße € 😀"))
        << "\r\n\"v\"=\"Grüße € 😀\"\r\n";
    QTest::newRow("empty string (one NUL)") << v << quint32(RegSz) << nul() << "\r\n\"v\"=\"\"\r\n";
    QTest::newRow("CR LF in text needs hex")
        << v << quint32(RegSz) << text(QStringLiteral("a\r\nb"))
        << "\r\n\"v\"=hex(1):61,00,0d,00,0a,00,62,00,00,00\r\n";
    QTest::newRow("embedded NUL needs hex")
        << v << quint32(RegSz) << text(QStringLiteral("a")) + text(QStringLiteral("b"))
        << "\r\n\"v\"=hex(1):61,00,00,00,62,00,00,00\r\n";
    QTest::newRow("text without terminator needs hex")
        << v << quint32(RegSz) << utf16(QStringLiteral("ab")) << "\r\n\"v\"=hex(1):61,00,62,00\r\n";
    QTest::newRow("text with two terminators needs hex")
        << v << quint32(RegSz) << text(QStringLiteral("a")) + nul()
        << "\r\n\"v\"=hex(1):61,00,00,00,00,00\r\n";
    QTest::newRow("string without any data")
        << v << quint32(RegSz) << QByteArray() << "\r\n\"v\"=hex(1):\r\n";
    QTest::newRow("lone surrogate needs hex") << v << quint32(RegSz) << text(QString(QChar(0xD800)))
                                              << "\r\n\"v\"=hex(1):00,d8,00,00\r\n";
    // The single byte 'a' is written as 61.
    QTest::newRow("odd byte count")
        << v << quint32(RegSz) << QByteArray("a") << "\"v\"=hex(1):61\r\n";
    QTest::newRow("dword") << v << quint32(RegDword) << RegistryValue::fromDword(0x12345678).data
                           << "\r\n\"v\"=dword:12345678\r\n";
    // The dword: form needs exactly four bytes, so two bytes fall back to hex(4).
    QTest::newRow("dword of the wrong size")
        << v << quint32(RegDword) << QByteArray("\x01\x02") << "\r\n\"v\"=hex(4):01,02\r\n";
    // RegBinary uses the plain "hex:" form with no type in parentheses.
    QTest::newRow("binary") << v << quint32(RegBinary) << QByteArray("\x00\xff\x7f", 3)
                            << "\r\n\"v\"=hex:00,ff,7f\r\n";
    QByteArray longBinary;
    for (int i = 0; i < 100; ++i)
        longBinary.append(char(i));
    // Long hex data wraps: after 23 bytes (00 to 16) the line ends in ",\", then CR LF, and the
    // next line is indented by two spaces.
    QTest::newRow("long binary goes on over lines")
        << v << quint32(RegBinary) << longBinary
        << "\r\n\"v\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,"
           "16,\\\r\n  17,18,";
    QTest::newRow("multi-string")
        << v << quint32(RegMultiSz)
        << RegistryValue::fromTextList({QStringLiteral("a"), QStringLiteral("b")}).data
        << "\r\n\"v\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n";
    QTest::newRow("expandable string") << v << quint32(RegExpandSz) << text(QStringLiteral("%P%"))
                                       << "\r\n\"v\"=hex(2):25,00,50,00,25,00,00,00\r\n";
    QTest::newRow("qword type written in hex")
        << v << quint32(RegQword) << QByteArray("\x01\0\0\0\0\0\0\0", 8)
        << "\r\n\"v\"=hex(b):01,00,00,00,00,00,00,00\r\n";
    QTest::newRow("unknown type kept")
        << v << quint32(0x1234) << QByteArray("\x05") << "\r\n\"v\"=hex(1234):05\r\n";
    // RegNone with no data still gets a line, "hex(0):" with nothing after it.
    QTest::newRow("no type, no data")
        << v << quint32(RegNone) << QByteArray() << "\r\n\"v\"=hex(0):\r\n";
    QTest::newRow("name with quote and backslash")
        << QStringLiteral("a\"b\\c") << quint32(RegSz) << text(QStringLiteral("x"))
        << "\r\n\"a\\\"b\\\\c\"=\"x\"\r\n";
    // The unnamed default value is written as a bare @; a value actually named "@" is quoted so
    // that the two stay apart.
    QTest::newRow("default value")
        << QString() << quint32(RegSz) << text(QStringLiteral("x")) << "\r\n@=\"x\"\r\n";
    QTest::newRow("value named @") << QStringLiteral("@") << quint32(RegSz)
                                   << text(QStringLiteral("x")) << "\r\n\"@\"=\"x\"\r\n";
    QTest::newRow("non-ASCII name") << QStringLiteral("Größe") << quint32(RegSz)
                                    << text(QStringLiteral("x")) << "\r\n\"Größe\"=\"x\"\r\n";
}

void TestRegistry::regFormatRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, fragment);

    RegistryHiveModel model;
    // One value is serialized, found as text, and parsed back. The file must not be flagged as
    // damaged, the type and bytes must match, and the whole model must compare equal, so that no
    // extra keys or values appear.
    model.setValue(QStringLiteral("Software\\Round"), name, RegistryValue{type, data});
    const QByteArray bytes = serializeRegFile(model, kHkcu);
    // On failure the message shows the whole decoded file text.
    QVERIFY2(RegistryValue::textFromUtf16(bytes.mid(2)).contains(fragment),
             qPrintable(RegistryValue::textFromUtf16(bytes.mid(2))));

    const RegFileContent back = parseRegFile(bytes, kHkcu);
    QVERIFY(!back.damaged);
    const RegistryValue *value = back.hive.value(QStringLiteral("Software\\Round"), name);
    QVERIFY(value);
    QCOMPARE(value->type, type);
    QCOMPARE(value->data, data);
    QVERIFY(back.hive == model);
}

// Checks the exact bytes: FF FE, then the header, a blank line, and each section with its values
// in write order followed by a blank line. Software gets a section of its own although it only
// holds other keys, and the empty key is still written. An empty model gives only the header and
// one blank line.
void TestRegistry::regFileExactBytes()
{
    RegistryHiveModel model;
    model.setValue(kQuenby, QStringLiteral("MaxCount"), RegistryValue::fromDword(4));
    model.setValue(kQuenby, QStringLiteral("File1"),
                   RegistryValue::fromText(QStringLiteral("C:\\a.html")));
    model.createKey(QStringLiteral("Software\\Empty"));

    const QString expected = QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                                            "\r\n"
                                            "[HKEY_CURRENT_USER\\Software]\r\n"
                                            "\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Empty]\r\n"
                                            "\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Quenby]\r\n"
                                            "\"MaxCount\"=dword:00000004\r\n"
                                            "\"File1\"=\"C:\\\\a.html\"\r\n"
                                            "\r\n");
    QCOMPARE(serializeRegFile(model, kHkcu), QByteArray("\xFF\xFE") + utf16(expected));
    QCOMPARE(serializeRegFile(RegistryHiveModel(), kHkcu),
             QByteArray("\xFF\xFE") +
                 utf16(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n")));
}

// The same body is written in several encodings, line-end styles and headers. It contains a
// comment, spaces around "=", hex over two lines, a "[-...]" deletion section and a "Text"=-
// deletion, and the parser must apply neither deletion.
void TestRegistry::readsForeignFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Hand-written the way people and other tools write them: comments, blank lines, LF line
    // ends, hex data over lines, and deletions that we must never apply.
    const QString body = QStringLiteral("; exported by hand\n"
                                        "\n"
                                        "[HKEY_CURRENT_USER\\Software\\Quenby]\n"
                                        "\"Text\"=\"Grüße x\"\n"
                                        "\n"
                                        "\"Num\" = dword:0000000a\n"
                                        "\"Bin\"=hex:01,02,\\\n"
                                        "  03,04\n"
                                        "\n"
                                        "[-HKEY_CURRENT_USER\\Software\\Quenby]\n"
                                        "\"Ghost\"=\"belongs to the deletion\"\n"
                                        "\n"
                                        "[HKEY_CURRENT_USER\\Software\\Quenby]\n"
                                        "\"Text\"=-\n"
                                        "@=\"default\"\n");
    const QString v5 = QStringLiteral("Windows Registry Editor Version 5.00\n\n") + body;
    QString crlf = v5;
    // Every LF is replaced, which turns the blank lines into CR LF as well.
    crlf.replace(u'\n', QStringLiteral("\r\n"));

    QTest::newRow("UTF-8 without BOM, LF") << v5.toUtf8();
    QTest::newRow("UTF-8 with BOM, CR LF") << QByteArray("\xEF\xBB\xBF") + crlf.toUtf8();
    QTest::newRow("UTF-16LE with BOM, CR LF") << QByteArray("\xFF\xFE") + utf16(crlf);
    QTest::newRow("UTF-16LE with BOM, LF") << QByteArray("\xFF\xFE") + utf16(v5);
    // UTF-16LE with no byte-order mark must still be recognized.
    QTest::newRow("UTF-16LE without BOM") << utf16(crlf);
    QTest::newRow("old REGEDIT4 header") << (QStringLiteral("REGEDIT4\n\n") + body).toUtf8();
    // chopped(2) drops the final CR LF, so the last value line ends at the end of the data.
    QTest::newRow("no line end after the last line") << crlf.chopped(2).toUtf8();
}

void TestRegistry::readsForeignFiles()
{
    QFETCH(QByteArray, bytes);

    // Text survives despite "Text"=-, Ghost is missing because it follows the deletion header, and
    // @ becomes the value with the empty name. The valueNames comparison also checks the order
    // Text, Num, Bin, default.
    RegistryHiveModel expected;
    expected.setValue(kQuenby, QStringLiteral("Text"),
                      RegistryValue::fromText(QStringLiteral("Grüße x")));
    expected.setValue(kQuenby, QStringLiteral("Num"), RegistryValue::fromDword(10));
    expected.setValue(kQuenby, QStringLiteral("Bin"),
                      RegistryValue{RegBinary, QByteArray("\x01\x02\x03\x04")});
    expected.setValue(kQuenby, QString(), RegistryValue::fromText(QStringLiteral("default")));

    const RegFileContent content = parseRegFile(bytes, kHkcu);
    QVERIFY(!content.damaged);
    QCOMPARE(content.hive.valueNames(kQuenby), expected.valueNames(kQuenby));
    QVERIFY(content.hive == expected);
}

// Each row gives the file bytes, the values that must still read with the contents from
// damageBase, the values that must read as missing, and whether the store must set the file aside
// as damaged before its next write.
void TestRegistry::damagedHive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("readable");
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<bool>("damaged");

    const QByteArray base = damageBaseBytes();
    const QStringList all = {QStringLiteral("MaxCount"), QStringLiteral("File1"),
                             QStringLiteral("Blob"), QStringLiteral("File2")};
    const QStringList firstThree = all.mid(0, 3);
    const QStringList file2 = {QStringLiteral("File2")};

    QTest::newRow("control: intact file") << base << all << QStringList() << false;
    // The cut falls inside File2's text, so only the three values before it are whole.
    QTest::newRow("truncated mid-line")
        << base.left(offsetAfter(QStringLiteral("\"File2\"=\"/home/b"))) << firstThree << file2
        << true;
    // One byte more leaves half a UTF-16 code unit at the end.
    QTest::newRow("truncated at an odd byte mid-line")
        << base.left(offsetAfter(QStringLiteral("\"File2\"=\"/home/b")) + 1) << firstThree << file2
        << true;
    // Cut a few characters into the first continuation line of "Blob".
    const qsizetype wrapped = base.indexOf(utf16(QStringLiteral(",\\\r\n  ")));
    QVERIFY(wrapped > 0);
    QTest::newRow("truncated inside hex data over lines")
        << base.left(wrapped + 2 * 10)
        << QStringList{QStringLiteral("MaxCount"), QStringLiteral("File1")}
        << QStringList{QStringLiteral("Blob"), QStringLiteral("File2")} << true;
    // Dropping the last byte only cuts the final blank line, so every value still reads, yet the
    // file counts as damaged.
    QTest::newRow("odd byte count at the end") << base.chopped(1) << all << QStringList() << true;

    // Garbage lines (NUL, lone surrogates, U+FFFF) between entries, ending in CR LF.
    const QByteArray garbage("\x00\xd8\x07\x00\x00\x00\xff\xff\x0a\x00"
                             "A\x00\x00\xdc\x0d\x00\x0a\x00",
                             18);
    // This offset includes File1's CR LF, so the spliced bytes start on a line of their own.
    const qsizetype afterFile1 = offsetAfter(QStringLiteral("\"File1\"=\"/home/a.html\"\r\n"));
    QTest::newRow("binary garbage between entries")
        << base.left(afterFile1) + garbage + base.mid(afterFile1) << all << QStringList() << true;
    QByteArray noise;
    // The fixed seed yields the same 512 bytes on every run; each step keeps the top byte of the
    // state.
    quint32 seed = 12345;
    for (int i = 0; i < 512; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.append(char(seed >> 24));
    }
    QTest::newRow("binary garbage only") << noise << QStringList() << all << true;

    // With a wrong header or none at all, every value still reads, but the file is treated as
    // damaged.
    const QString header = QStringLiteral("Windows Registry Editor Version 5.00");
    QByteArray wrongHeader = base;
    wrongHeader.replace(utf16(header),
                        utf16(QStringLiteral("Windows Registry Editor Version 9.99")));
    QTest::newRow("wrong header") << wrongHeader << all << QStringList() << true;
    QByteArray noHeader = base;
    noHeader.replace(utf16(header + QStringLiteral("\r\n")), QByteArray());
    QTest::newRow("missing header") << noHeader << all << QStringList() << true;

    // Each line is broken in a different way. "Cut" ends with a continuation mark that the next
    // line does not continue, and dword:123456789 has nine hex digits, more than 32 bits hold.
    // Only these names are lost; the base values around them still read.
    const QString unparseable = QStringLiteral("\"Broken\"=\"no closing quote\r\n"
                                               "nonsense\r\n"
                                               "\"Bad\"=dword:zz\r\n"
                                               "\"Hex\"=hex:0g,12\r\n"
                                               "\"Esc\"=\"bad \\q escape\"\r\n"
                                               "\"Cut\"=hex:01,\\\r\n"
                                               "\"Num\"=dword:123456789\r\n");
    QTest::newRow("lines that do not parse")
        << base.left(afterFile1) + utf16(unparseable) + base.mid(afterFile1) << all
        << QStringList{QStringLiteral("Broken"), QStringLiteral("Bad"), QStringLiteral("Hex"),
                       QStringLiteral("Esc"),    QStringLiteral("Cut"), QStringLiteral("Num")}
        << true;

    // Values before any section header, and values in a section of another hive, must not land in
    // Quenby even though their names would fit.
    QTest::newRow("values outside any section of ours")
        << QByteArray("Windows Registry Editor Version 5.00\n"
                      "\"Stray\"=\"before any section\"\n"
                      "[HKEY_LOCAL_MACHINE\\Software\\Quenby]\n"
                      "\"Foreign\"=\"another hive\"\n"
                      "[HKEY_CURRENT_USER\\Software\\Quenby]\n"
                      "\"MaxCount\"=dword:00000004\n"
                      "\"File1\"=\"/home/a.html\"\n")
        << all.mid(0, 2) << QStringList{QStringLiteral("Stray"), QStringLiteral("Foreign")} << true;
    // The header is missing its closing bracket, so the File1 line after it must not be counted as
    // part of Quenby.
    QTest::newRow("broken section header keeps its values apart")
        << QByteArray("Windows Registry Editor Version 5.00\n"
                      "[HKEY_CURRENT_USER\\Software\\Quenby]\n"
                      "\"MaxCount\"=dword:00000004\n"
                      "[HKEY_CURRENT_USER\\Software\\Other\n"
                      "\"File1\"=\"/home/a.html\"\n")
        << QStringList{QStringLiteral("MaxCount")} << QStringList{QStringLiteral("File1")} << true;
    // Bytes that are not valid UTF-8 spoil only their own line; the values on both sides still
    // read.
    QTest::newRow("invalid UTF-8 in one line")
        << QByteArray("Windows Registry Editor Version 5.00\n"
                      "[HKEY_CURRENT_USER\\Software\\Quenby]\n"
                      "\"MaxCount\"=dword:00000004\n"
                      "\"Bad\"=\"\xff\xfe\"\n"
                      "\"File1\"=\"/home/a.html\"\n")
        << all.mid(0, 2) << QStringList{QStringLiteral("Bad")} << true;
}

void TestRegistry::damagedHive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, readable);
    QFETCH(QStringList, unreadable);
    QFETCH(bool, damaged);

    // A temporary folder keeps this store apart from the default one.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RegistryStore store(dir.path());
    const QString file = store.hiveFile(HKEY_CURRENT_USER);
    testsupport::writeAll(file, bytes);
    const RegistryHiveModel base = damageBase();

    for (const QString &name : readable) {
        const auto value = store.readValue(HKEY_CURRENT_USER, kQuenby, name);
        QVERIFY2(value, qPrintable(name));
        QVERIFY2(*value == *base.value(kQuenby, name), qPrintable(name));
    }
    for (const QString &name : unreadable)
        QVERIFY2(!store.readValue(HKEY_CURRENT_USER, kQuenby, name), qPrintable(name));

    const RegistryValue fresh = RegistryValue::fromText(QStringLiteral("new"));
    // A write must succeed even on a damaged file: the store rewrites the file from whatever it
    // could read.
    QCOMPARE(store.setValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("New"), fresh), Status::Ok);

    const QStringList copies =
        QDir(dir.path()).entryList({QStringLiteral("HKEY_CURRENT_USER.reg.damaged-*")});
    if (damaged) {
        // Exactly one copy is set aside, named with eight digits, a dash and six digits, and
        // holding the original bytes unchanged.
        QCOMPARE(copies.size(), 1);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^HKEY_CURRENT_USER\\.reg\\.damaged-\\d{8}-\\d{6}$"))
                .match(copies.first())
                .hasMatch(),
            qPrintable(copies.first()));
        QCOMPARE(testsupport::readAll(dir.filePath(copies.first())), bytes);
    } else {
        QVERIFY(copies.isEmpty());
    }

    // The rewritten file parses cleanly and holds the readable values plus New; unreadable values
    // are gone, so the count is readable.size() + 1.
    const RegFileContent now = parseRegFile(testsupport::readAll(file), kHkcu);
    QVERIFY(!now.damaged);
    for (const QString &name : readable) {
        QVERIFY2(now.hive.value(kQuenby, name), qPrintable(name));
        QVERIFY2(*now.hive.value(kQuenby, name) == *base.value(kQuenby, name), qPrintable(name));
    }
    QVERIFY(now.hive.value(kQuenby, QStringLiteral("New")));
    QCOMPARE(now.hive.valueNames(kQuenby).size(), readable.size() + 1);

    // The repaired file is whole again: the next write sets nothing more aside.
    QCOMPARE(store.setValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("New2"), fresh), Status::Ok);
    // Any damaged copy, whatever its hive name, is counted, so a second set-aside would show up
    // here.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.damaged-*")}).size(), copies.size());
}

// Three ways to make the store unwritable: a file where the folder belongs, a folder where the
// hive file belongs, and a folder without write permission.
void TestRegistry::unwritableStoreFailsCleanly_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("folder path is a file") << QStringLiteral("file");
    QTest::newRow("hive file path is a folder") << QStringLiteral("folder");
    QTest::newRow("read-only folder") << QStringLiteral("read-only");
}

void TestRegistry::unwritableStoreFailsCleanly()
{
    QFETCH(QString, obstacle);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("registry"));
    RegistryStore store(folder);
    const QString file = store.hiveFile(HKEY_CURRENT_USER);
    // Restores owner permissions when the test ends, so that QTemporaryDir can remove the
    // read-only folder.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });

    if (obstacle == u"file") {
        testsupport::writeAll(folder, "not a folder");
    } else if (obstacle == u"folder") {
        // mkpath on the file path puts a directory where the hive file must go.
        QVERIFY(QDir().mkpath(file));
    } else {
        // Permission bits do not stop the root user, so the read-only case would not fail there.
        if (::geteuid() == 0)
            QSKIP("permissions do not stop root");
        // A value is stored before write permission is removed, so the end of the test can show
        // that reading still works.
        QCOMPARE(store.setValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("Keep"),
                                RegistryValue::fromText(QStringLiteral("kept"))),
                 Status::Ok);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    const RegistryValue value = RegistryValue::fromText(QStringLiteral("x"));
    // The store reports WriteFailed as a status instead of raising; cRegistry turns that status
    // into an error, as writeFailureReachesCaller checks.
    QCOMPARE(store.setValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("x"), value),
             Status::WriteFailed);
    QCOMPARE(store.createKey(HKEY_CURRENT_USER, QStringLiteral("Software\\New")),
             Status::WriteFailed);
    // A failed write leaves nothing behind that a later read could see.
    QVERIFY(!store.readValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("x")));
    QVERIFY(!store.keyExists(HKEY_CURRENT_USER, QStringLiteral("Software\\New")));
    if (obstacle == u"read-only")
        QVERIFY(store.readValue(HKEY_CURRENT_USER, kQuenby, QStringLiteral("Keep")));
}

// A plain file is put where the default folder belongs; its parent is created first so that
// writeAll has somewhere to write. init removes the file before the next test.
void TestRegistry::writeFailureReachesCaller()
{
    const QString folder = RegistryStore::defaultFolder();
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    testsupport::writeAll(folder, "in the way");

    cRegistry reg = registryAt(HKEY_CURRENT_USER, kQuenby, QStringLiteral("File1"));
    reg.setValueType(RegSz);
    // At the cRegistry level the failed write raises the usual error with the full description,
    // not a status.
    const auto error = errorOf([&] { reg.setValue(QStringLiteral("a.html")); });
    QVERIFY(error);
    QCOMPARE(error->number(), 26001);
    QCOMPARE(error->description(),
             QStringLiteral("Failed to set registry value Key: '-2147483647',Section: "
                            "'Software\\Quenby',Key: 'File1' to value: 'a.html'"));
    QVERIFY(!SetRegistryString(HKEY_CURRENT_USER, kQuenby, QStringLiteral("File1"),
                               QStringLiteral("a.html")));
    QVERIFY(!reg.KeyExists());
    // With no default set and no store, Value returns an invalid QVariant.
    QCOMPARE(reg.Value(), QVariant());
}

void TestRegistry::setRegistryString()
{
    const QString command = QStringLiteral("/usr/lib/marquill/Tavrel.exe %1");
    // The leading backslash is accepted, and the value is read back without it. An empty value
    // name sets the key's default value, which the file writes as @.
    QVERIFY(SetRegistryString(HKEY_CLASSES_ROOT, QStringLiteral("\\htmlfile\\Shell\\Edit\\command"),
                              QString(), command));

    cRegistry reg = registryAt(HKEY_CLASSES_ROOT, QStringLiteral("htmlfile\\Shell\\Edit\\command"));
    // RegDword is requested, but the stored string is returned and ValueType becomes RegSz.
    reg.setValueType(RegDword);
    QCOMPARE(reg.Value(), QVariant(command));
    QCOMPARE(reg.ValueType(), qint32(RegSz));
    QVERIFY(hiveText(RegistryStore().hiveFile(HKEY_CLASSES_ROOT))
                .contains(QStringLiteral("[HKEY_CLASSES_ROOT\\htmlfile\\Shell\\Edit\\command]\r\n"
                                         "@=\"/usr/lib/marquill/Tavrel.exe %1\"\r\n")));
    // Each hive has its own file, so writing HKEY_CLASSES_ROOT creates no file for
    // HKEY_CURRENT_USER.
    QVERIFY(!QFileInfo::exists(hkcuFile()));

    // Rewritten at every start: the value is replaced, not added.
    QVERIFY(SetRegistryString(HKEY_CLASSES_ROOT, QStringLiteral("\\htmlfile\\Shell\\Edit\\command"),
                              QString(), QStringLiteral("/opt/x %1")));
    QCOMPARE(reg.Value(), QVariant(QStringLiteral("/opt/x %1")));
    // The key still has a single value, listed under the empty name.
    QCOMPARE(reg.EnumerateValues(), QStringList{QString()});

    // An unknown hive number makes SetRegistryString return false.
    QVERIFY(!SetRegistryString(0x1234, QStringLiteral("htmlfile"), QString(), command));
}

void TestRegistry::createExeAssociation()
{
    const QString exe = QStringLiteral("/opt/My Apps/tavrel");
    cRegistry reg;
    // Expected layout: the extension's default value names the type key, that key's default value
    // is the description, shell\open\command quotes both the executable path and %1, and
    // DefaultIcon holds "path,index". The extension may be given with or without its leading dot.
    QVERIFY(reg.CreateEXEAssociation(exe, QStringLiteral("Marquill.Page"),
                                     QStringLiteral("Marquill page"), QStringLiteral("mqp"), 2));
    QVERIFY(reg.CreateEXEAssociation(exe, QStringLiteral("Marquill.Other"), QStringLiteral("Other"),
                                     QStringLiteral(".mqo")));

    // Reads the default value of a key under HKEY_CLASSES_ROOT.
    const auto read = [](const QString &key) { return registryAt(HKEY_CLASSES_ROOT, key).Value(); };
    QCOMPARE(read(QStringLiteral(".mqp")), QVariant(QStringLiteral("Marquill.Page")));
    QCOMPARE(read(QStringLiteral("Marquill.Page")), QVariant(QStringLiteral("Marquill page")));
    QCOMPARE(read(QStringLiteral("Marquill.Page\\shell\\open\\command")),
             QVariant(QStringLiteral("\"/opt/My Apps/tavrel\" \"%1\"")));
    QCOMPARE(read(QStringLiteral("Marquill.Page\\DefaultIcon")),
             QVariant(QStringLiteral("/opt/My Apps/tavrel,2")));
    QCOMPARE(read(QStringLiteral(".mqo")), QVariant(QStringLiteral("Marquill.Other")));
    // With no icon index given, no DefaultIcon key is created.
    QVERIFY(
        !registryAt(HKEY_CLASSES_ROOT, QStringLiteral("Marquill.Other\\DefaultIcon")).KeyExists());
}

// Three child processes and this process each write 120 values to the same hive. The children
// block until they read "go", so all of them are running before any of them writes. Afterwards
// every value must be present with its own text, the file must parse undamaged, and no damaged
// copy may have been set aside.
void TestRegistry::twoRunningCopiesLoseNothing()
{
    // Other copies of this program write to the same store (they inherit our sandboxed
    // XDG_CONFIG_HOME) while we write too; each waits for "go" so that the writes overlap.
    const int count = 120;
    const QStringList prefixes = {QStringLiteral("first"), QStringLiteral("second"),
                                  QStringLiteral("third")};
    std::vector<std::unique_ptr<QProcess>> copies;
    for (const QString &prefix : prefixes) {
        auto process = std::make_unique<QProcess>();
        // Starts this same executable in writer mode with a name prefix and a value count; main
        // sends such copies straight to writeRaceValues.
        process->start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kWriterMode), prefix, QString::number(count)});
        QVERIFY2(process->waitForStarted(), qPrintable(process->errorString()));
        copies.push_back(std::move(process));
    }
    for (const auto &process : copies) {
        process->write("go\n");
        QVERIFY(process->waitForBytesWritten());
        // After "go" the write channel is closed, so the child's stdin holds only that line.
        process->closeWriteChannel();
    }
    // The parent writes while the children write, so the writes from all four processes overlap.
    const QString ours = writeRaceValues(QStringLiteral("parent"), count);
    QVERIFY2(ours.isEmpty(), qPrintable(ours));
    for (const auto &process : copies) {
        // The timeout is in milliseconds: 300000 allows five minutes.
        QVERIFY(process->waitForFinished(300000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        // A child that fails prints the error description on stderr, and that text becomes the
        // failure message here.
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }

    cRegistry reg = registryAt(HKEY_CURRENT_USER, kRace);
    for (const QString &prefix : prefixes + QStringList{QStringLiteral("parent")}) {
        for (int i = 0; i < count; ++i) {
            reg.setValueKey(prefix + QString::number(i));
            QCOMPARE(reg.Value(),
                     QVariant(prefix + QStringLiteral("-value-") + QString::number(i)));
        }
    }
    // Four writers with 120 values each make 480 names, so no write was lost or duplicated.
    QCOMPARE(reg.EnumerateValues().size(), (prefixes.size() + 1) * count);
    QVERIFY(!parseRegFile(testsupport::readAll(hkcuFile()), kHkcu).damaged);
    QVERIFY(
        QDir(RegistryStore::defaultFolder()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
}

// A hand-written main: given kWriterMode, this program is the second running copy of the
// concurrency test and only writes its values. It must not enter a sandbox of its own, so that
// it shares the store of the test that started it.
int main(int argc, char **argv)
{
    // Writer mode needs the program name, the mode, a prefix and a count, which makes at least
    // four arguments.
    if (argc >= 4 && qstrcmp(argv[1], kWriterMode) == 0) {
        QCoreApplication app(argc, argv);
        const QString prefix = QString::fromLocal8Bit(argv[2]);
        // A count that is not a number gives 0, and the copy then writes nothing.
        const int count = QByteArray(argv[3]).toInt();
        QFile input;
        // The copy waits for exactly "go\n"; if stdin cannot be opened or other input arrives, it
        // exits with 3 without writing.
        if (!input.open(stdin, QIODevice::ReadOnly) || input.readLine() != "go\n")
            return 3;
        const QString error = writeRaceValues(prefix, count);
        if (!error.isEmpty()) {
            // The error text goes to stderr with exit code 2, and the parent shows it when its
            // exit-code check fails.
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        return 0;
    }

    // The sandbox is entered before the application object exists, so that every store path
    // resolves inside it. Child copies inherit its environment and skip this call.
    testsupport::enterSandbox();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Marquill"));
    TestRegistry tc;
    // Records this source file's directory, which QTest uses to find test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_registry.moc"
