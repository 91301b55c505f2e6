/*
 * Keeps registry hives as ".reg" text files. Raw bytes are split into lines as UTF-16LE or UTF-8,
 * and parseRegFile reads those lines into sections and values held by a RegistryHiveModel;
 * serializeRegFile writes a model back as UTF-16LE text. The model keeps its keys in a QMap under
 * case-folded paths whose separator is U+0001, so the map's order is tree order and sub-keys are
 * found by a prefix scan. RegistryStore's reads parse the file again on every call without a lock.
 * Every write goes through modify, which locks, re-reads, applies one change, copies a damaged
 * file aside and then replaces the file through QSaveFile.
 */
#include "platform/registrystore.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QtEndian>

#include <algorithm>

namespace {

// The only header the serializer writes; the parser also accepts kOldHeader, compared with the
// trimmed first readable non-empty line.
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kOldHeader = QStringLiteral("REGEDIT4"); // regedit's older, ANSI export
// Every written line ends in CR LF, including the blank line after the header and the one after
// each section.
const QString kCrLf = QStringLiteral("\r\n");

// How long a write waits for another copy of the program to finish its own write. Writes take
// milliseconds; a lock held longer belongs to a hung process (a dead one's lock is stale and
// QLockFile takes it over).
constexpr int kLockTimeoutMs = 10000;

// NUL, CR and LF would cut or split a line of the file, and unpaired surrogates fail the UTF-16
// check; key names, value names and REG_SZ text all go through this test.
bool hasForbiddenCharacter(QStringView text)
{
    for (QChar c : text) {
        if (c == QChar(0) || c == u'\r' || c == u'\n')
            return true;
    }
    return !text.isValidUtf16();
}

// ---- Reading ------------------------------------------------------------------------------

struct Line
{
    QString text;
    bool readable = true; // decoded cleanly, no NUL
};

// Of the damage, the splitter itself only notices an odd UTF-16 byte count; everything else is
// found by parseRegFile.
struct Lines
{
    QList<Line> lines;
    bool lastUnterminated = false; // the file stops inside its last line (truncation?)
    bool damaged = false;
};

void addLine(Lines &out, QString text, bool decodedCleanly)
{
    // Clean decoding alone is not enough: a NUL or an unpaired surrogate also makes the line
    // unreadable, and the parser skips such lines and marks the file damaged.
    const bool readable =
        decodedCleanly && !text.contains(QChar(0)) && QStringView(text).isValidUtf16();
    out.lines.append({std::move(text), readable});
}

Lines splitUtf16(const QByteArray &bytes, qsizetype start)
{
    Lines out;
    qsizetype end = bytes.size();
    // An odd byte count after start marks damage and drops the last byte, which also keeps bytes[i
    // + 1] in range.
    if ((end - start) % 2 != 0) {
        out.damaged = true;
        --end;
    }
    QString current;
    bool open = false;
    for (qsizetype i = start; i < end; i += 2) {
        // Low byte first: bytes 41 00 give U+0041.
        const char16_t unit = char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8));
        if (unit == u'\r' || unit == u'\n') {
            addLine(out, std::exchange(current, {}), true);
            open = false;
            // A CR followed by the unit LF (bytes 0A 00) is a single line end; a lone CR or LF
            // ends a line by itself, so "\n\r" yields an extra empty line, which the parser skips.
            if (unit == u'\r' && i + 3 < end && bytes[i + 2] == '\n' && bytes[i + 3] == 0)
                i += 2;
            continue;
        }
        current.append(QChar(unit));
        open = true;
    }
    // Text after the last line end is still a line, flagged so that its value counts as possibly
    // cut off.
    if (open) {
        addLine(out, current, true);
        out.lastUnterminated = true;
    }
    return out;
}

// Splitting on the CR and LF bytes before decoding is sound because UTF-8 never uses those byte
// values inside a multi-byte sequence; each line gets a fresh stateless decoder, so a bad sequence
// spoils only its own line.
Lines splitUtf8(const QByteArray &bytes, qsizetype start)
{
    Lines out;
    const auto decode = [&out](QByteArrayView raw) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(raw);
        addLine(out, std::move(text), !decoder.hasError());
    };
    qsizetype lineStart = start;
    for (qsizetype i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        decode(QByteArrayView(bytes).sliced(lineStart, i - lineStart));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < bytes.size()) {
        decode(QByteArrayView(bytes).sliced(lineStart));
        out.lastUnterminated = true;
    }
    return out;
}

Lines splitLines(const QByteArray &bytes)
{
    // FF FE selects UTF-16LE after the BOM. A zero second byte after a non-zero first one selects
    // UTF-16LE from byte 0. Everything else, an empty file included, is read as UTF-8 with an
    // optional EF BB BF skipped.
    if (bytes.startsWith("\xFF\xFE"))
        return splitUtf16(bytes, 2);
    // UTF-16LE that lost its BOM still shows a NUL after its first (ASCII) character.
    if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)
        return splitUtf16(bytes, 0);
    return splitUtf8(bytes, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
}

// Reads a quoted string starting at text[pos] == '"'; regedit escapes only '\' and '"'.
// On success pos is just past the closing quote.
std::optional<QString> readQuoted(QStringView text, qsizetype &pos)
{
    if (pos >= text.size() || text[pos] != u'"')
        return std::nullopt;
    QString result;
    // Example: for text "a\\b"x with pos 0 the result is a\b and pos becomes 6. An unknown escape
    // or a missing closing quote fails the whole string.
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            pos = i + 1;
            return result;
        }
        if (c == u'\\') {
            if (i + 1 >= text.size() || (text[i + 1] != u'\\' && text[i + 1] != u'"'))
                return std::nullopt;
            ++i;
        }
        result.append(text[i]);
    }
    return std::nullopt;
}

void skipBlanks(QStringView text, qsizetype &pos)
{
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
}

bool isAsciiHexDigit(QChar c)
{
    // Only ASCII reaches isxdigit, whose argument must fit in unsigned char; full-width digits are
    // rejected.
    return c.unicode() < 0x80 && isxdigit(c.unicode());
}

bool isHexDigits(QStringView text)
{
    // An empty run is not hex, so "dword:" with no digits fails.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiHexDigit);
}

// The lines that go on with a value's hex data: digits, commas, blanks and a final "\".
bool isHexContinuation(QStringView text)
{
    // An empty line or one of blanks only also passes.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return isAsciiHexDigit(c) || c == u',' || c == u' ' || c == u'\t' || c == u'\\';
    });
}

std::optional<QByteArray> readHexBytes(QStringView text)
{
    QByteArray bytes;
    // "hex:" with nothing after it is a valid empty value.
    if (text.trimmed().isEmpty())
        return bytes;
    for (QStringView token : text.split(u',')) {
        token = token.trimmed();
        // Example: "0a, ff,1" gives 0A FF 01. An empty token, such as one left by a trailing
        // comma, or a token of three digits fails the whole value.
        if (token.size() > 2 || !isHexDigits(token))
            return std::nullopt;
        bytes.append(char(token.toUInt(nullptr, 16)));
    }
    return bytes;
}

struct ValueLine
{
    QString name;
    QStringView data; // what follows the "="
};

// Splits a value line into its name ("@" is the default value's) and its data.
std::optional<ValueLine> splitValueLine(QStringView text)
{
    ValueLine line;
    qsizetype pos = 0;
    // "@" leaves the name empty. Blanks may surround the "=", so "\"Size\" = dword:00000010" gives
    // name Size and data "dword:00000010".
    if (text.startsWith(u'@')) {
        pos = 1;
    } else {
        const auto name = readQuoted(text, pos);
        if (!name)
            return std::nullopt;
        line.name = *name;
    }
    skipBlanks(text, pos);
    if (pos >= text.size() || text[pos] != u'=')
        return std::nullopt;
    ++pos;
    skipBlanks(text, pos);
    // data views the caller's text and is valid only while that text lives.
    line.data = text.sliced(pos);
    return line;
}

struct ParsedValue
{
    QString name;
    std::optional<RegistryValue> value; // empty for a deletion ("name"=-)
};

// Parses one logical value line. "complete" is false when the file stopped inside this line:
// then only data whose own syntax shows its end (a closing quote, eight dword digits) is trusted.
std::optional<ParsedValue> parseValueLine(QStringView text, bool complete)
{
    const auto line = splitValueLine(text);
    if (!line)
        return std::nullopt;
    ParsedValue parsed{line->name, std::nullopt};
    const QStringView data = line->data;

    // A bare "-" is a deletion: the result carries a name but no value.
    if (data == u"-")
        return parsed;
    if (data.startsWith(u'"')) {
        qsizetype end = 0;
        const auto string = readQuoted(data, end);
        // Anything after the closing quote makes the whole line unreadable instead of being
        // ignored.
        if (!string || end != data.size())
            return std::nullopt;
        parsed.value = RegistryValue::fromText(*string);
        return parsed;
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView digits = data.sliced(6);
        // A complete line may have one to eight digits, so "dword:1f" reads 0x1F. A line the file
        // stopped inside counts only with exactly eight digits, since fewer may be a cut-off
        // number.
        if (!isHexDigits(digits) || digits.size() > 8 || (!complete && digits.size() != 8))
            return std::nullopt;
        parsed.value = RegistryValue::fromDword(digits.toUInt(nullptr, 16));
        return parsed;
    }
    // Hex data from an unterminated last line is never trusted: a lost byte leaves no trace in its
    // syntax.
    if (data.startsWith(u"hex", Qt::CaseInsensitive) && complete) {
        quint32 type = RegBinary;
        qsizetype at = 3;
        // "hex(2):" gives type 2, REG_EXPAND_SZ, and plain "hex:" stays REG_BINARY. The code is
        // kept as written, even one the enum does not name.
        if (at < data.size() && data[at] == u'(') {
            const qsizetype close = data.indexOf(u')', at);
            if (close < 0)
                return std::nullopt;
            const QStringView code = data.sliced(at + 1, close - at - 1);
            if (!isHexDigits(code) || code.size() > 8)
                return std::nullopt;
            type = code.toUInt(nullptr, 16);
            at = close + 1;
        }
        if (at >= data.size() || data[at] != u':')
            return std::nullopt;
        const auto bytes = readHexBytes(data.sliced(at + 1));
        if (!bytes)
            return std::nullopt;
        parsed.value = RegistryValue{type, *bytes};
        return parsed;
    }
    return std::nullopt;
}

bool startsHexData(QStringView text)
{
    // Only hex data may go on over following lines.
    const auto line = splitValueLine(text);
    return line && line->data.startsWith(u"hex", Qt::CaseInsensitive);
}

// "HKEY_CURRENT_USER\Software\Quenby" -> "Software\Quenby" when it names a key of this hive.
std::optional<QString> keyPathInHive(QStringView section, const QString &hiveName)
{
    // The hive name is compared without regard to case. "[HKEY_CURRENT_USER]" alone is the hive's
    // own key (empty path). "HKEY_CURRENT_USERX", a trailing "\" with nothing after it and an
    // empty name between separators are all rejected.
    if (!section.startsWith(hiveName, Qt::CaseInsensitive))
        return std::nullopt;
    if (section.size() == hiveName.size())
        return QString();
    if (section[hiveName.size()] != u'\\')
        return std::nullopt;
    QString path = section.sliced(hiveName.size() + 1).toString();
    if (!splitRegistryPath(path) || path.isEmpty())
        return std::nullopt;
    return path;
}

// ---- Writing ------------------------------------------------------------------------------

QString quoted(const QString &text)
{
    QString out = text;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just added for each quote.
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'"', QStringLiteral("\\\""));
    return u'"' + out + u'"';
}

// The text of a REG_SZ that a quoted string holds exactly: one terminating NUL and nothing that
// the line format cannot carry.
std::optional<QString> plainText(const RegistryValue &value)
{
    // Example: "AB" stored as 41 00 42 00 00 00 prints as "AB". With two NULs the chop leaves "AB"
    // plus a NUL, which fails the character test, so that value falls back to hex(1).
    if (value.type != RegSz || value.data.size() < 2 || value.data.size() % 2 != 0)
        return std::nullopt;
    QString text = RegistryValue::textFromUtf16(value.data);
    if (text.back() != QChar(0))
        return std::nullopt;
    text.chop(1);
    if (hasForbiddenCharacter(text))
        return std::nullopt;
    return text;
}

QString formatValue(const QString &name, const RegistryValue &value)
{
    // An empty name is the default value, written @.
    QString line = (name.isEmpty() ? QStringLiteral("@") : quoted(name)) + u'=';
    if (const auto text = plainText(value))
        return line + quoted(*text);
    // Exactly four bytes print as eight lower-case digits, so 255 becomes dword:000000ff; a DWORD
    // of any other size is written as hex(4).
    if (value.type == RegDword && value.data.size() == 4) {
        const quint32 number = qFromLittleEndian<quint32>(value.data.constData());
        return line + QStringLiteral("dword:%1").arg(number, 8, 16, QChar(u'0'));
    }
    line += value.type == RegBinary ? QStringLiteral("hex:")
                                    : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
    // Wrapped as regedit does: lines of at most 80 columns, continued with "\".
    qsizetype column = line.size();
    for (qsizetype i = 0; i < value.data.size(); ++i) {
        QString token = QStringLiteral("%1").arg(uint(uchar(value.data[i])), 2, 16, QChar(u'0'));
        if (i + 1 < value.data.size())
            token += u',';
        // The + 1 keeps room for the trailing "\", so no written line passes 80 columns. A
        // continuation line starts after two blanks, hence column 2. Each token is "xx," (three
        // columns), and only the last has no comma.
        if (column + token.size() + 1 > 80) {
            line += QStringLiteral("\\\r\n  ");
            column = 2;
        }
        line += token;
        column += token.size();
    }
    return line;
}

bool keepAside(const QString &path)
{
    // The damaged file is copied, not moved, so the hive stays in place until QSaveFile replaces
    // it. The copy's name carries the local time to the second, and later copies in that same
    // second get -2, -3 and so on.
    const QString base = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + u'-' + QString::number(n);
    return QFile::copy(path, target);
}

bool acquire(QLockFile &lock)
{
    // QLockFile's own waiting starts at 100 ms and doubles; writes take a few milliseconds, so
    // poll briefly instead.
    const QDeadlineTimer deadline(kLockTimeoutMs);
    unsigned long pause = 1;
    // tryLock(0) never blocks. Any error other than the lock being held elsewhere gives up at
    // once. Otherwise the pause grows 1, 2, 4, 8, 16 ms and then stays at 20 ms until the
    // deadline.
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(pause);
        pause = qMin(pause * 2, 20ul);
    }
    return true;
}

} // namespace

// ---- Hives, values, names -------------------------------------------------------------------

QString registryHiveName(qint32 hive)
{
    // The cast makes the comparison unsigned, matching the case labels. Any other number gives an
    // empty name, which the store treats as an unknown hive.
    switch (quint32(hive)) {
    case 0x80000000u:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case 0x80000001u:
        return QStringLiteral("HKEY_CURRENT_USER");
    case 0x80000002u:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case 0x80000003u:
        return QStringLiteral("HKEY_USERS");
    case 0x80000005u:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    default:
        return {};
    }
}

RegistryValue RegistryValue::fromText(const QString &text, quint32 type)
{
    // The two zero bytes are one UTF-16 NUL, so fromText("") holds two bytes.
    return {type, utf16Bytes(text) + QByteArray(2, '\0')};
}

RegistryValue RegistryValue::fromDword(quint32 number)
{
    QByteArray data(4, '\0');
    // Little-endian: 16 becomes 10 00 00 00.
    qToLittleEndian(number, data.data());
    return {RegDword, data};
}

RegistryValue RegistryValue::fromTextList(const QStringList &list)
{
    // Example: {"a","b"} becomes 61 00 00 00 62 00 00 00 00 00, each string's NUL and then the
    // list's. An empty list is just the final two zero bytes.
    QByteArray data;
    for (const QString &text : list)
        data += utf16Bytes(text) + QByteArray(2, '\0');
    data += QByteArray(2, '\0');
    return {RegMultiSz, data};
}

QByteArray RegistryValue::utf16Bytes(const QString &text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    // Code units rather than code points are written, so surrogates, even unpaired ones, pass
    // through unchanged.
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString RegistryValue::textFromUtf16(const QByteArray &bytes)
{
    // Integer division drops an odd last byte.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 2 * i));
    return text;
}

std::optional<QStringList> splitRegistryPath(const QString &path)
{
    // The empty path counts as valid (the hive's own key). "A\" or "A\\B" contain an empty name
    // and fail.
    if (path.isEmpty())
        return QStringList();
    const QStringList names = path.split(u'\\');
    for (const QString &name : names) {
        if (name.isEmpty() || hasForbiddenCharacter(name))
            return std::nullopt;
    }
    return names;
}

bool isValidRegistryValueName(const QString &name)
{
    return !hasForbiddenCharacter(name);
}

// ---- The hive model ---------------------------------------------------------------------------

RegistryHiveModel::RegistryHiveModel()
{
    // The hive's own key exists from the start and removeKey refuses it, so find("") always finds
    // it.
    m_keys.insert(QString(), Key{});
}

QString RegistryHiveModel::lookupKey(const QString &path)
{
    // Case-folded, with the separator below every character a name may hold, so that a key
    // sorts directly before its sub-keys.
    QString key = path.toCaseFolded();
    // Example: "Software\A" becomes "software", U+0001, "a". That sorts right after "software" and
    // before "software2"; with the "\" kept (0x5C), "software2" would fall between the key and its
    // sub-keys.
    key.replace(u'\\', QChar(1));
    return key;
}

RegistryHiveModel::Key *RegistryHiveModel::find(const QString &path)
{
    const auto it = m_keys.find(lookupKey(path));
    return it == m_keys.end() ? nullptr : &it.value();
}

const RegistryHiveModel::Key *RegistryHiveModel::find(const QString &path) const
{
    const auto it = m_keys.constFind(lookupKey(path));
    return it == m_keys.cend() ? nullptr : &it.value();
}

bool RegistryHiveModel::hasKey(const QString &path) const
{
    return find(path) != nullptr;
}

void RegistryHiveModel::createKey(const QString &path)
{
    QString prefix;
    QString spelled;
    // Each existing level passes on its stored spelling: with "Software" present,
    // createKey("SOFTWARE\New") creates "Software\New". Existing keys are never changed.
    for (const QString &name : path.split(u'\\', Qt::SkipEmptyParts)) {
        prefix += (prefix.isEmpty() ? QString() : QStringLiteral("\\")) + name;
        if (const Key *existing = find(prefix)) {
            spelled = existing->path;
            continue;
        }
        spelled += (spelled.isEmpty() ? QString() : QStringLiteral("\\")) + name;
        m_keys.insert(lookupKey(prefix), Key{spelled, {}});
    }
}

bool RegistryHiveModel::removeKey(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Only this entry goes; its sub-keys would stay in the map, which is why the store's deleteKey
    // checks for them first.
    return m_keys.remove(lookupKey(path)) > 0;
}

QStringList RegistryHiveModel::subKeyNames(const QString &path) const
{
    // For the hive's own key the prefix is empty, so the scan starts at the first entry and every
    // key matches.
    const QString prefix = path.isEmpty() ? QString() : lookupKey(path) + QChar(1);
    QStringList names;
    for (auto it = m_keys.lowerBound(prefix); it != m_keys.cend(); ++it) {
        // Tree order keeps all descendants together right after lowerBound, so the first key
        // without the prefix ends the scan.
        if (!it.key().startsWith(prefix))
            break;
        const QStringView rest = QStringView(it.key()).sliced(prefix.size());
        // Skips the key itself (the root case) and grandchildren, whose rest still holds a
        // separator.
        if (rest.isEmpty() || rest.contains(QChar(1)))
            continue;
        // The stored spelling's last name is returned, not the folded one.
        names.append(it->path.section(u'\\', -1));
    }
    return names;
}

QStringList RegistryHiveModel::valueNames(const QString &path) const
{
    QStringList names;
    if (const Key *key = find(path)) {
        for (const NamedValue &entry : key->values)
            names.append(entry.name);
    }
    return names;
}

const RegistryValue *RegistryHiveModel::value(const QString &path, const QString &name) const
{
    if (const Key *key = find(path)) {
        for (const NamedValue &entry : key->values) {
            // setValue keeps at most one entry per name under this comparison.
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return &entry.value;
        }
    }
    return nullptr;
}

void RegistryHiveModel::setValue(const QString &path, const QString &name,
                                 const RegistryValue &value)
{
    createKey(path);
    // createKey has just made sure that the key exists; the path must be valid, which every store
    // caller checks first.
    Key *key = find(path);
    for (NamedValue &entry : key->values) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Replacing keeps the entry's position and its first spelling.
            entry.value = value;
            return;
        }
    }
    key->values.append({name, value});
}

bool RegistryHiveModel::removeValue(const QString &path, const QString &name)
{
    Key *key = find(path);
    if (!key)
        return false;
    return key->values.removeIf([&name](const NamedValue &entry) {
        return entry.name.compare(name, Qt::CaseInsensitive) == 0;
    }) > 0;
}

QList<RegistryHiveModel::Key> RegistryHiveModel::keys() const
{
    // QMap yields values in key order: "" first, then each parent before its sub-keys (see
    // lookupKey).
    return m_keys.values();
}

// ---- The file format --------------------------------------------------------------------------

RegFileContent parseRegFile(const QByteArray &bytes, const QString &hiveName)
{
    RegFileContent content;
    const Lines split = splitLines(bytes);
    const QList<Line> &lines = split.lines;
    content.damaged = split.damaged;

    // Only the first readable non-empty line is checked as the header.
    bool headerChecked = false;
    // The key that the following values belong to; none after a section that is not ours.
    std::optional<QString> section;
    bool inDeletion = false; // values after "[-KEY]" belong to that deletion
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        QString text = line.text.trimmed();
        if (!line.readable) {
            content.damaged = true;
            // A broken section header must not hand its values to the section before it.
            if (text.startsWith(u'[')) {
                section.reset();
                inDeletion = false;
            }
            continue;
        }
        if (text.isEmpty())
            continue;
        if (!headerChecked) {
            headerChecked = true;
            if (text == kHeader || text == kOldHeader)
                continue;
            content.damaged = true; // wrong or missing header: still read what follows
        }
        // Comments are recognized only after the header line, so a leading comment counts as a
        // wrong header.
        if (text.startsWith(u';'))
            continue;

        if (text.startsWith(u'[')) {
            section.reset();
            inDeletion = false;
            // section is already reset, so the values that follow are dropped as damage.
            if (!text.endsWith(u']')) {
                content.damaged = true;
                continue;
            }
            const QStringView inner = QStringView(text).sliced(1, text.size() - 2);
            // Deleting keys is an instruction to regedit, not content: never applied here.
            inDeletion = inner.startsWith(u'-');
            if (inDeletion)
                continue;
            // A section of another hive or with a bad path leaves section empty, so its values
            // count as damage instead of landing in another key.
            section = keyPathInHive(inner, hiveName);
            if (section)
                content.hive.createKey(*section);
            else
                content.damaged = true;
            continue;
        }

        // Anything else, such as a stray continuation line, is damage.
        if (!text.startsWith(u'"') && !text.startsWith(u'@')) {
            content.damaged = true;
            continue;
        }
        // Hex data may go on over lines ending in "\"; a following line that is not hex data
        // ends the value (then broken) and is read on its own.
        bool broken = false;
        qsizetype last = i;
        // Example: "\"B\"=hex:01,02,\" followed by "  03" joins to "\"B\"=hex:01,02,03", and i
        // then skips the consumed line.
        if (startsHexData(text)) {
            while (text.endsWith(u'\\')) {
                text.chop(1);
                if (last + 1 >= lines.size() || !lines[last + 1].readable ||
                    !isHexContinuation(lines[last + 1].text)) {
                    broken = true;
                    break;
                }
                ++last;
                text += lines[last].text.trimmed();
            }
        }
        // When the join breaks, last still points at the last joined line, so the line that
        // stopped it is read next as its own entry.
        i = last;
        // Only the file's final line, when it had no line end, is incomplete.
        const bool complete = !(last == lines.size() - 1 && split.lastUnterminated);
        const auto parsed = broken ? std::nullopt : parseValueLine(text, complete);
        if (!parsed) {
            content.damaged = true;
            continue;
        }
        // "name"=- deletions and values inside a "[-KEY]" section are skipped without counting as
        // damage.
        if (!parsed->value || inDeletion)
            continue; // deletions are not applied either
        // A value before any section, in a rejected section, or with a name the store cannot hold
        // is damage.
        if (!section || !isValidRegistryValueName(parsed->name)) {
            content.damaged = true;
            continue;
        }
        content.hive.setValue(*section, parsed->name, *parsed->value);
    }
    return content;
}

QByteArray serializeRegFile(const RegistryHiveModel &hive, const QString &hiveName)
{
    QString text = kHeader + kCrLf + kCrLf;
    for (const RegistryHiveModel::Key &key : hive.keys()) {
        // The hive's own key gets a section only when it holds values; every other key gets one
        // even when empty, so that it survives a round trip.
        if (key.path.isEmpty() && key.values.isEmpty())
            continue;
        text +=
            u'[' + hiveName + (key.path.isEmpty() ? QString() : u'\\' + key.path) + u']' + kCrLf;
        for (const RegistryHiveModel::NamedValue &entry : key.values)
            text += formatValue(entry.name, entry.value) + kCrLf;
        text += kCrLf;
    }
    // The FF FE BOM lets splitLines pick UTF-16LE when the file is read back.
    return QByteArray("\xFF\xFE", 2) + RegistryValue::utf16Bytes(text);
}

// ---- The store ----------------------------------------------------------------------------------

RegistryStore::RegistryStore(const QString &folder) : m_folder(folder) {}

QString RegistryStore::defaultFolder()
{
    // A fixed sub-folder of the platform's generic configuration location; only the first write
    // creates it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Marquill/registry");
}

QString RegistryStore::hiveFile(qint32 hive) const
{
    const QString name = registryHiveName(hive);
    return name.isEmpty() ? QString() : m_folder + u'/' + name + QStringLiteral(".reg");
}

RegistryHiveModel RegistryStore::load(qint32 hive) const
{
    // An unknown hive or a missing or unopenable file reads as an empty hive. The damaged flag is
    // ignored, so readers see whatever could be parsed.
    if (registryHiveName(hive).isEmpty())
        return {};
    QFile file(hiveFile(hive));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseRegFile(file.readAll(), registryHiveName(hive)).hive;
}

std::optional<RegistryValue> RegistryStore::readValue(qint32 hive, const QString &keyPath,
                                                      const QString &name) const
{
    if (registryHiveName(hive).isEmpty() || !splitRegistryPath(keyPath))
        return std::nullopt;
    // No cache: each call parses the whole file again, so another process's write is seen on the
    // next read.
    const RegistryHiveModel model = load(hive);
    if (const RegistryValue *value = model.value(keyPath, name))
        return *value;
    return std::nullopt;
}

bool RegistryStore::keyExists(qint32 hive, const QString &keyPath) const
{
    if (registryHiveName(hive).isEmpty() || !splitRegistryPath(keyPath))
        return false;
    return load(hive).hasKey(keyPath);
}

std::optional<QStringList> RegistryStore::valueNames(qint32 hive, const QString &keyPath) const
{
    if (!splitRegistryPath(keyPath))
        return std::nullopt;
    const RegistryHiveModel model = load(hive);
    // A missing key gives nullopt; an existing key with no values gives an empty list.
    if (!model.hasKey(keyPath))
        return std::nullopt;
    return model.valueNames(keyPath);
}

std::optional<QStringList> RegistryStore::subKeyNames(qint32 hive, const QString &keyPath) const
{
    if (!splitRegistryPath(keyPath))
        return std::nullopt;
    const RegistryHiveModel model = load(hive);
    if (!model.hasKey(keyPath))
        return std::nullopt;
    return model.subKeyNames(keyPath);
}

RegistryStore::Status RegistryStore::createKey(qint32 hive, const QString &keyPath)
{
    if (!splitRegistryPath(keyPath))
        return Status::InvalidName;
    return modify(hive, [&](RegistryHiveModel &model) {
        // A key that already exists leaves the model unchanged, yet modify still rewrites the
        // file.
        model.createKey(keyPath);
        return Status::Ok;
    });
}

RegistryStore::Status RegistryStore::deleteKey(qint32 hive, const QString &keyPath)
{
    if (!splitRegistryPath(keyPath))
        return Status::InvalidName;
    if (keyPath.isEmpty())
        return Status::InvalidName; // the hive itself cannot be deleted
    return modify(hive, [&](RegistryHiveModel &model) {
        // These checks run under the lock against the freshly read hive, so a sub-key written by
        // another process is seen.
        if (!model.hasKey(keyPath))
            return Status::NoSuchKey;
        if (!model.subKeyNames(keyPath).isEmpty())
            return Status::HasSubKeys;
        model.removeKey(keyPath);
        return Status::Ok;
    });
}

RegistryStore::Status RegistryStore::setValue(qint32 hive, const QString &keyPath,
                                              const QString &name, const RegistryValue &value)
{
    if (!splitRegistryPath(keyPath) || !isValidRegistryValueName(name))
        return Status::InvalidName;
    return modify(hive, [&](RegistryHiveModel &model) {
        model.setValue(keyPath, name, value);
        return Status::Ok;
    });
}

RegistryStore::Status RegistryStore::deleteValue(qint32 hive, const QString &keyPath,
                                                 const QString &name)
{
    if (!splitRegistryPath(keyPath))
        return Status::InvalidName;
    return modify(hive, [&](RegistryHiveModel &model) {
        if (!model.hasKey(keyPath))
            return Status::NoSuchKey;
        return model.removeValue(keyPath, name) ? Status::Ok : Status::NoSuchValue;
    });
}

RegistryStore::Status
RegistryStore::modify(qint32 hive, const std::function<Status(RegistryHiveModel &)> &change)
{
    const QString hiveName = registryHiveName(hive);
    if (hiveName.isEmpty())
        return Status::UnknownHive;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder))
        return Status::WriteFailed;
    const QString path = hiveFile(hive);
    // The lock is a separate file next to the hive; QLockFile releases it when it goes out of
    // scope, at every return below.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!acquire(lock))
        return Status::WriteFailed;

    // Re-read under the lock: another copy of the program may have written since we last read.
    QByteArray bytes;
    QFile current(path);
    // A missing file is an empty hive, and the first write creates it.
    if (current.exists()) {
        // A hive that exists but cannot be read must not be replaced by what little we know.
        if (!current.open(QIODevice::ReadOnly))
            return Status::WriteFailed;
        bytes = current.readAll();
        if (current.error() != QFileDevice::NoError)
            return Status::WriteFailed;
        current.close();
    }
    RegFileContent content = parseRegFile(bytes, hiveName);
    const Status status = change(content.hive);
    // A refused change returns before any file is touched, so nothing is copied aside for it.
    if (status != Status::Ok)
        return status;
    // Rewriting drops whatever could not be read, so a copy is kept first; if the copy fails,
    // nothing is written.
    if (content.damaged && !keepAside(path))
        return Status::WriteFailed;

    // QSaveFile writes a temporary file and only commit replaces the hive, so readers never see
    // half a file; an early return discards the temporary file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return Status::WriteFailed;
    const QByteArray serialized = serializeRegFile(content.hive, hiveName);
    if (out.write(serialized) != serialized.size())
        return Status::WriteFailed;
    return out.commit() ? Status::Ok : Status::WriteFailed;
}
