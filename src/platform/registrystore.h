#pragma once
// The registry of this program: one text file per hive in the Windows ".reg" export format
// (what regedit writes), so the files can be read, edited and even imported on Windows.
//
// Writers lock the hive, re-read it, change it and replace it atomically, so several running
// copies of the program never lose each other's values. Readers read the file on every call.
// A damaged file never stops the program: what can be read is read, and the damaged file is
// kept aside before the next write replaces it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The predefined root keys, with the numbers Windows gives them. Signed, because callers keep
// them in 32-bit integers (HKEY_CURRENT_USER reads as -2147483647).
constexpr qint32 HKEY_CLASSES_ROOT = qint32(0x80000000u);
constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);
constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);
constexpr qint32 HKEY_USERS = qint32(0x80000003u);
constexpr qint32 HKEY_CURRENT_CONFIG = qint32(0x80000005u);

// "HKEY_CURRENT_USER" for HKEY_CURRENT_USER ...; empty for a number that names no hive.
QString registryHiveName(qint32 hive);
inline QString registryHiveName(quint32 hive)
{
    return registryHiveName(qint32(hive));
}

// The registry's data type codes. A value keeps whatever code it was stored with.
enum RegistryType : quint32 {
    RegNone = 0,
    RegSz = 1,
    RegExpandSz = 2,
    RegBinary = 3,
    RegDword = 4,
    RegDwordBigEndian = 5,
    RegLink = 6,
    RegMultiSz = 7,
    RegQword = 11,
};

// A value as the registry keeps it: a type code and raw bytes. Strings are UTF-16LE and carry
// their terminating NUL in the data, as on Windows, so "no terminator" and "one NUL" differ.
struct RegistryValue
{
    quint32 type = RegNone;
    QByteArray data;

    // Text as UTF-16LE followed by a NUL (REG_SZ, REG_EXPAND_SZ).
    static RegistryValue fromText(const QString &text, quint32 type = RegSz);
    static RegistryValue fromDword(quint32 number);
    // Each string followed by a NUL, then the NUL that ends the list.
    static RegistryValue fromTextList(const QStringList &list);

    // UTF-16LE code units without any terminator; decoding keeps every unit (an odd last byte
    // is dropped) so nothing, not even a lone surrogate, is lost on the way.
    static QByteArray utf16Bytes(const QString &text);
    static QString textFromUtf16(const QByteArray &bytes);

    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

// Splits "Software\Quenby" into its key names; nullopt when a name is empty or holds a
// character the file cannot carry (NUL, CR, LF, broken UTF-16). "" is the hive's own key.
std::optional<QStringList> splitRegistryPath(const QString &path);
// Whether a value name can be stored (no NUL, CR, LF, broken UTF-16; "" is the default value).
bool isValidRegistryValueName(const QString &name);

// One hive in memory. Key and value names compare case-insensitively and keep the spelling they
// were first created with. Paths are "\"-separated and must be valid (splitRegistryPath).
class RegistryHiveModel
{
public:
    struct NamedValue
    {
        QString name;
        RegistryValue value;
        friend bool operator==(const NamedValue &, const NamedValue &) = default;
    };
    struct Key
    {
        QString path;             // as spelled when created; "" is the hive's own key
        QList<NamedValue> values; // in the order they were created
        friend bool operator==(const Key &, const Key &) = default;
    };

    RegistryHiveModel();

    bool hasKey(const QString &path) const;
    // Creates the key and any missing parent; existing keys keep their spelling.
    void createKey(const QString &path);
    // Removes the key alone (the hive's own key cannot go); false when it does not exist.
    bool removeKey(const QString &path);
    // Names of the direct sub-keys, in case-insensitive alphabetical order, as Windows lists them.
    QStringList subKeyNames(const QString &path) const;
    QStringList valueNames(const QString &path) const;
    const RegistryValue *value(const QString &path, const QString &name) const;
    // Creates the key when needed; replacing a value keeps the name's first spelling.
    void setValue(const QString &path, const QString &name, const RegistryValue &value);
    bool removeValue(const QString &path, const QString &name);
    // Every key, each parent before its sub-keys; the hive's own key first.
    QList<Key> keys() const;

    friend bool operator==(const RegistryHiveModel &, const RegistryHiveModel &) = default;

private:
    static QString lookupKey(const QString &path);
    Key *find(const QString &path);
    const Key *find(const QString &path) const;

    QMap<QString, Key> m_keys; // by case-folded path, sorted so that a tree order results
};

struct RegFileContent
{
    RegistryHiveModel hive;
    // Something in the file could not be read (bad header, encoding, syntax, truncation): the
    // file must be kept aside before it is replaced, so that nothing is lost for good.
    bool damaged = false;
};

// Reads a ".reg" file of the hive named hiveName: UTF-16LE (with or without BOM) or UTF-8
// (with or without BOM), CR LF / LF / CR line ends, hex data continued over lines with "\".
// Sections of another hive, deletions ("[-KEY]", "name"=-) and unreadable lines are skipped;
// every readable entry is kept.
RegFileContent parseRegFile(const QByteArray &bytes, const QString &hiveName);
// Writes the hive as regedit exports it: UTF-16LE with BOM, CR LF, the version 5 header.
QByteArray serializeRegFile(const RegistryHiveModel &hive, const QString &hiveName);

// The hive files in a folder (by default the user's "Marquill/registry" configuration folder).
class RegistryStore
{
public:
    enum class Status {
        Ok,
        UnknownHive,
        InvalidName, // a key path or value name the store cannot hold
        NoSuchKey,
        NoSuchValue,
        HasSubKeys,  // deleteKey refuses a key that still has sub-keys
        WriteFailed, // folder, lock or file could not be written (or the hive file read)
    };

    explicit RegistryStore(const QString &folder = defaultFolder());
    static QString defaultFolder();

    QString folder() const { return m_folder; }
    // The hive's file; empty for an unknown hive.
    QString hiveFile(qint32 hive) const;

    // Reads never fail loudly: an unknown hive, a missing file or an unreadable entry read as
    // missing. They take no lock: writers replace the file atomically.
    std::optional<RegistryValue> readValue(qint32 hive, const QString &keyPath,
                                           const QString &name) const;
    bool keyExists(qint32 hive, const QString &keyPath) const;
    // nullopt when the key does not exist.
    std::optional<QStringList> valueNames(qint32 hive, const QString &keyPath) const;
    std::optional<QStringList> subKeyNames(qint32 hive, const QString &keyPath) const;

    // Creates the key and its parents; Ok when it already exists.
    Status createKey(qint32 hive, const QString &keyPath);
    // Deletes a key that exists and has no sub-keys, as Windows NT does: removing a whole tree
    // by accident would lose values that nothing asked to delete.
    Status deleteKey(qint32 hive, const QString &keyPath);
    // Stores the value, creating the key and its parents.
    Status setValue(qint32 hive, const QString &keyPath, const QString &name,
                    const RegistryValue &value);
    Status deleteValue(qint32 hive, const QString &keyPath, const QString &name);

private:
    RegistryHiveModel load(qint32 hive) const;
    // Locks the hive, re-reads it, applies change and, when it succeeds, replaces the file.
    Status modify(qint32 hive, const std::function<Status(RegistryHiveModel &)> &change);

    QString m_folder;
};
