/*
 * Implements cRegistry over RegistryStore, making a fresh store for each call and addressing it
 * with the object's hive, key path and value name. Value() turns the stored bytes into a QVariant
 * through decode() and records the type it found. setValue() turns a QVariant into bytes through
 * encode() for the current ValueType, so a read followed by a write keeps the value's type. Failed
 * writes and deletions raise RegistryError with a message naming the hive, key and value. Reads
 * and enumerations fall back to the default or to an empty list.
 */
#include "platform/cregistry.h"

#include <QtEndian>

#include <limits>

namespace {

using Status = RegistryStore::Status;

// The hive appears in messages as its plain decimal number.
QString hiveNumber(qint32 hive)
{
    return QString::number(hive);
}

// A list is shown with its strings joined by single spaces, so {"a", "b"} shows as "a b".
QString displayText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u' ');
    return value.toString();
}

// Returns nullopt for a number whose byte count is wrong, and Value() turns that into the default;
// types without a case come back as the raw bytes.
std::optional<QVariant> decode(const RegistryValue &value)
{
    switch (value.type) {
    case RegSz:
    case RegExpandSz:
    case RegLink: {
        QString text = RegistryValue::textFromUtf16(value.data);
        if (text.endsWith(QChar(0)))
            text.chop(1);
        return text;
    }
    case RegDword:
        if (value.data.size() != 4)
            return std::nullopt;
        // The bytes 01 00 00 00 give 1 here, while the big-endian case below reads 00 00 00 01 as
        // 1.
        return qFromLittleEndian<qint32>(value.data.constData());
    case RegDwordBigEndian:
        if (value.data.size() != 4)
            return std::nullopt;
        return qFromBigEndian<qint32>(value.data.constData());
    case RegQword:
        if (value.data.size() != 8)
            return std::nullopt;
        return qlonglong(qFromLittleEndian<qint64>(value.data.constData()));
    case RegMultiSz: {
        // "a\0b\0\0": drop the list's terminator and the last string's, then split.
        QString text = RegistryValue::textFromUtf16(value.data);
        for (int i = 0; i < 2 && text.endsWith(QChar(0)); ++i)
            text.chop(1);
        // An empty payload gives an empty list, rather than the list holding one empty string that
        // split() would return.
        return text.isEmpty() ? QStringList() : text.split(QChar(0));
    }
    default:
        return value.data;
    }
}

// Returns nullopt only for a number that does not convert or does not fit; setValue() turns that
// into RegistryError.
std::optional<RegistryValue> encode(quint32 type, const QVariant &value)
{
    switch (type) {
    case RegSz:
    case RegExpandSz:
        return RegistryValue::fromText(value.toString(), type);
    case RegLink:
        return RegistryValue{type, RegistryValue::utf16Bytes(value.toString())};
    case RegDword:
    case RegDwordBigEndian: {
        bool ok = true;
        // An empty value counts as 0, as an unset number does.
        const qlonglong number = value.isValid() ? value.toLongLong(&ok) : 0;
        // The range accepts both signed and unsigned 32-bit numbers: -1 and 4294967295 both store
        // the bytes FF FF FF FF, while 4294967296 is refused.
        if (!ok || number < std::numeric_limits<qint32>::min() ||
            number > qlonglong(std::numeric_limits<quint32>::max()))
            return std::nullopt;
        QByteArray data(4, '\0');
        if (type == RegDword)
            qToLittleEndian(quint32(number), data.data());
        else
            qToBigEndian(quint32(number), data.data());
        return RegistryValue{type, data};
    }
    case RegQword: {
        bool ok = true;
        const qlonglong number = value.isValid() ? value.toLongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
        QByteArray data(8, '\0');
        qToLittleEndian(qint64(number), data.data());
        return RegistryValue{type, data};
    }
    case RegMultiSz: {
        RegistryValue list = RegistryValue::fromTextList(value.toStringList());
        list.type = type;
        return list;
    }
    default:
        return RegistryValue{type, value.toByteArray()};
    }
}

} // namespace

RegistryError::RegistryError(const QString &description)
    : m_description(description), m_what(description.toUtf8())
{
}

bool cRegistry::KeyExists() const
{
    return RegistryStore().keyExists(m_classKey, m_sectionKey);
}

bool cRegistry::CreateKey()
{
    if (RegistryStore().createKey(m_classKey, m_sectionKey) != Status::Ok)
        throw RegistryError(QStringLiteral("Failed to create registry Key: '") + m_sectionKey);
    return true;
}

bool cRegistry::DeleteKey()
{
    if (RegistryStore().deleteKey(m_classKey, m_sectionKey) != Status::Ok)
        throw RegistryError(QStringLiteral("Failed to delete registry Key: '") +
                            hiveNumber(m_classKey) + QStringLiteral("',Section: '") + m_sectionKey);
    return true;
}

bool cRegistry::DeleteValue()
{
    const Status status = RegistryStore().deleteValue(m_classKey, m_sectionKey, m_valueKey);
    // Statuses meaning the key itself could not be reached raise the "open key" message; any other
    // failure raises the "delete" message.
    if (status == Status::UnknownHive || status == Status::InvalidName ||
        status == Status::NoSuchKey)
        throw RegistryError(QStringLiteral("Failed to open key '") + hiveNumber(m_classKey) +
                            QStringLiteral("',Section: '") + m_sectionKey +
                            QStringLiteral("' for delete access"));
    if (status != Status::Ok)
        throw RegistryError(QStringLiteral("Failed to delete registry Key: '") +
                            hiveNumber(m_classKey) + QStringLiteral("',Section: '") + m_sectionKey +
                            QStringLiteral("',Key: '") + m_valueKey);
    return true;
}

QVariant cRegistry::Value()
{
    const auto stored = RegistryStore().readValue(m_classKey, m_sectionKey, m_valueKey);
    // A missing value and an undecodable one both give m_default without touching m_valueType, so
    // a later setValue() still writes the type that was set before.
    if (!stored)
        return m_default;
    const auto result = decode(*stored);
    if (!result)
        return m_default;
    m_valueType = qint32(stored->type);
    return *result;
}

void cRegistry::setValue(const QVariant &value)
{
    const auto encoded = encode(quint32(m_valueType), value);
    // An unencodable value and a refused write raise the same message, which shows the value
    // through displayText().
    if (!encoded ||
        RegistryStore().setValue(m_classKey, m_sectionKey, m_valueKey, *encoded) != Status::Ok)
        throw RegistryError(QStringLiteral("Failed to set registry value Key: '") +
                            hiveNumber(m_classKey) + QStringLiteral("',Section: '") + m_sectionKey +
                            QStringLiteral("',Key: '") + m_valueKey +
                            QStringLiteral("' to value: '") + displayText(value) + u'\'');
}

QStringList cRegistry::EnumerateValues() const
{
    return RegistryStore().valueNames(m_classKey, m_sectionKey).value_or(QStringList());
}

QStringList cRegistry::EnumerateSections() const
{
    return RegistryStore().subKeyNames(m_classKey, m_sectionKey).value_or(QStringList());
}

bool cRegistry::CreateEXEAssociation(const QString &exePath, const QString &className,
                                     const QString &classDescription, const QString &extension,
                                     int iconIndex)
{
    // Each entry is the default (unnamed) value of its key under HKEY_CLASSES_ROOT. A failed write
    // raises at once and leaves the entries written before it in place.
    const auto write = [](const QString &keyPath, const QString &text) {
        if (RegistryStore().setValue(HKEY_CLASSES_ROOT, keyPath, QString(),
                                     RegistryValue::fromText(text)) != Status::Ok)
            throw RegistryError(QStringLiteral("Failed to set registry value Key: '") +
                                hiveNumber(HKEY_CLASSES_ROOT) + QStringLiteral("',Section: '") +
                                keyPath + QStringLiteral("',Key: '' to value: '") + text + u'\'');
    };
    // "htm" and ".htm" both give ".htm".
    const QString dotted = extension.startsWith(u'.') ? extension : u'.' + extension;
    write(dotted, className);
    write(className, classDescription);
    // Quoted, so that a program path with blanks still starts.
    write(className + QStringLiteral("\\shell\\open\\command"),
          u'"' + exePath + QStringLiteral("\" \"%1\""));
    // An index of 0 writes "<exePath>,0"; the default of -1 writes no DefaultIcon key at all.
    if (iconIndex >= 0)
        write(className + QStringLiteral("\\DefaultIcon"),
              exePath + u',' + QString::number(iconIndex));
    return true;
}

bool SetRegistryString(qint32 hive, const QString &keyPath, const QString &valueName,
                       const QString &value)
{
    // "\Software\Foo" becomes "Software\Foo"; only one leading separator is dropped.
    const QString path = keyPath.startsWith(u'\\') ? keyPath.mid(1) : keyPath;
    return RegistryStore().setValue(hive, path, valueName, RegistryValue::fromText(value)) ==
           Status::Ok;
}
