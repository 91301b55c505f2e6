#pragma once
// One registry value addressed by hive (ClassKey), key path (SectionKey, "\"-separated) and
// value name (ValueKey), over the registry store of this program.

#include "platform/registrystore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>

// What cRegistry raises when a write or a deletion fails.
class RegistryError : public std::exception
{
public:
    static constexpr int Number = 26001;

    explicit RegistryError(const QString &description);

    int number() const { return Number; }
    QString source() const { return QStringLiteral("Tavrel.cRegistry"); }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

class cRegistry
{
public:
    cRegistry() = default;

    // Never raises: an unknown hive, a malformed path or a missing key give false. Reading
    // creates nothing.
    bool KeyExists() const;
    // Creates SectionKey and its parents (true when it exists already).
    bool CreateKey();
    // Deletes SectionKey. It must exist and have no sub-keys: a whole tree is never removed.
    bool DeleteKey();
    // Deletes ValueKey of SectionKey; the key and the value must exist.
    bool DeleteValue();
    // Reads ValueKey. A missing or unreadable value (also a number stored with the wrong size)
    // gives Default and leaves ValueType as it was; otherwise ValueType becomes the type found:
    //   1, 2 (unexpanded), 6: QString without its terminating NUL (one NUL alone gives "");
    //   4: int, 5: int from big-endian bytes, 11: qlonglong;
    //   7: QStringList; any other type: the raw bytes as QByteArray.
    QVariant Value();
    // Writes ValueKey with type ValueType, creating SectionKey when missing:
    //   1, 2: text + NUL; 4: a 32-bit number (-2147483648 to 4294967295; raises otherwise);
    //   5: the same big-endian; 11: a 64-bit number; 6: text without NUL;
    //   7: the list's strings, each + NUL, then a NUL; any other type: value.toByteArray().
    void setValue(const QVariant &value);
    // Names of SectionKey's values (in creation order) and sub-keys (in alphabetical order);
    // empty when the key does not exist.
    QStringList EnumerateValues() const;
    QStringList EnumerateSections() const;
    // Registers exePath in HKEY_CLASSES_ROOT as the program that opens files with the
    // extension (with or without its dot): ".ext" names className; className holds the
    // description, "\shell\open\command" the quoted program followed by ` "%1"`, and, for an
    // icon index of 0 or more, "\DefaultIcon" the program, "," and the index. Raises when a
    // write fails; the object's own properties are not used or changed.
    bool CreateEXEAssociation(const QString &exePath, const QString &className,
                              const QString &classDescription, const QString &extension,
                              int iconIndex = -1);

    qint32 ValueType() const { return m_valueType; }
    void setValueType(qint32 type) { m_valueType = type; }
    qint32 ClassKey() const { return m_classKey; }
    void setClassKey(qint32 hive) { m_classKey = hive; }
    QString SectionKey() const { return m_sectionKey; }
    void setSectionKey(const QString &path) { m_sectionKey = path; }
    QString ValueKey() const { return m_valueKey; }
    void setValueKey(const QString &name) { m_valueKey = name; }
    QVariant Default() const { return m_default; }
    void setDefault(const QVariant &value) { m_default = value; }

private:
    qint32 m_valueType = RegSz;
    qint32 m_classKey = HKEY_CURRENT_USER;
    QString m_sectionKey;
    QString m_valueKey;
    QVariant m_default; // invalid: reads as "" and as 0
};

// Stores a REG_SZ value, creating the key when needed; a leading "\" of keyPath is dropped.
// Returns false on failure and never raises (its caller goes on regardless).
bool SetRegistryString(qint32 hive, const QString &keyPath, const QString &valueName,
                       const QString &value);
