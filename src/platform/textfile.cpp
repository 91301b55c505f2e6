#include "platform/textfile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
const QByteArray kWindows1252 = QByteArrayLiteral("windows-1252");
const QByteArray kUtf16Le = QByteArrayLiteral("UTF-16LE");
const QByteArray kUtf16Be = QByteArrayLiteral("UTF-16BE");

// ---------------------------------------------------------------------------------------------
// Windows-1252 as the WHATWG encoding standard maps it: 0x80-0x9F through this table, the five
// bytes it leaves open (0x81 0x8D 0x8F 0x90 0x9D) to the C1 controls of the same value, so that
// every byte decodes and encodes back to itself.

constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t cp1252ToUnicode(uchar b)
{
    return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b;
}

// The UTF-8 form of each byte's character, so decoding is a table copy.
struct Cp1252Utf8
{
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<uchar, 256> length{};
};

constexpr Cp1252Utf8 makeCp1252Utf8()
{
    Cp1252Utf8 t;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = cp1252ToUnicode(uchar(b));
        auto &out = t.bytes[b];
        if (c < 0x80) {
            out[0] = char(c);
            t.length[b] = 1;
        } else if (c < 0x800) {
            out[0] = char(0xC0 | (c >> 6));
            out[1] = char(0x80 | (c & 0x3F));
            t.length[b] = 2;
        } else {
            out[0] = char(0xE0 | (c >> 12));
            out[1] = char(0x80 | ((c >> 6) & 0x3F));
            out[2] = char(0x80 | (c & 0x3F));
            t.length[b] = 3;
        }
    }
    return t;
}

constexpr Cp1252Utf8 kCp1252Utf8 = makeCp1252Utf8();

// The 32 characters of 0x80-0x9F sorted by code point, for the way back.
using HighPair = std::pair<char16_t, uchar>;
constexpr std::array<HighPair, 32> makeCp1252Reverse()
{
    std::array<HighPair, 32> r{};
    for (int i = 0; i < 32; ++i)
        r[i] = {kCp1252High[i], uchar(0x80 + i)};
    std::sort(r.begin(), r.end());
    return r;
}

constexpr std::array<HighPair, 32> kCp1252Reverse = makeCp1252Reverse();

// The Windows-1252 byte for a character, or -1 when it has none.
int cp1252FromUnicode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    if (c > 0xFFFF)
        return -1;
    const auto it =
        std::lower_bound(kCp1252Reverse.begin(), kCp1252Reverse.end(), HighPair{char16_t(c), 0});
    if (it != kCp1252Reverse.end() && it->first == c)
        return it->second;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// UTF-8

// Length of the strict UTF-8 sequence at p (no overlong forms, surrogates or code points past
// U+10FFFF), with its code point in cp; 0 when the bytes there are not one.
inline int utf8Sequence(const uchar *p, const uchar *end, char32_t &cp)
{
    const uchar b0 = p[0];
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    const auto cont = [](uchar b) { return (b & 0xC0) == 0x80; };
    if (b0 < 0xC2)
        return 0;
    if (b0 < 0xE0) {
        if (end - p < 2 || !cont(p[1]))
            return 0;
        cp = (char32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (b0 < 0xF0) {
        const uchar lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const uchar hi = b0 == 0xED ? 0x9F : 0xBF;
        if (end - p < 3 || p[1] < lo || p[1] > hi || !cont(p[2]))
            return 0;
        cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    if (b0 < 0xF5) {
        const uchar lo = b0 == 0xF0 ? 0x90 : 0x80;
        const uchar hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (end - p < 4 || p[1] < lo || p[1] > hi || !cont(p[2]) || !cont(p[3]))
            return 0;
        cp = (char32_t(b0 & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
             (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

// Reads the character at p. A byte that starts no valid sequence stands for its Windows-1252
// character, so that malformed text still keeps every byte when it is encoded.
inline int nextChar(const uchar *p, const uchar *end, char32_t &cp)
{
    if (const int n = utf8Sequence(p, end, cp))
        return n;
    cp = cp1252ToUnicode(*p);
    return 1;
}

constexpr quint64 kHighBits = 0x8080808080808080ULL;

inline bool allAscii8(const uchar *p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    return (w & kHighBits) == 0;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8 && allAscii8(p)) {
            p += 8;
            continue;
        }
        char32_t cp;
        const int n = utf8Sequence(p, end, cp);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

// UTF-8 text as UTF-16, for the encoders that work on QString.
QString toUtf16(const QByteArray &utf8)
{
    if (isValidUtf8(utf8))
        return QString::fromUtf8(utf8); // exact for valid input, and much faster than our loop
    QString s(utf8.size(), Qt::Uninitialized); // never more units than bytes
    auto *out = reinterpret_cast<char16_t *>(s.data());
    qsizetype k = 0;
    const auto *p = reinterpret_cast<const uchar *>(utf8.constData());
    const auto *end = p + utf8.size();
    while (p < end) {
        char32_t cp;
        p += nextChar(p, end, cp);
        if (cp < 0x10000) {
            out[k++] = char16_t(cp);
        } else {
            out[k++] = QChar::highSurrogate(cp);
            out[k++] = QChar::lowSurrogate(cp);
        }
    }
    s.truncate(k);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Windows-1252 and UTF-16 conversions

QByteArray decodeCp1252(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    qsizetype size = bytes.size();
    for (const uchar *q = p; q < end; ++q)
        size += kCp1252Utf8.length[*q] - 1;
    QByteArray out(size, Qt::Uninitialized);
    char *o = out.data();
    while (p < end) {
        if (end - p >= 8 && allAscii8(p)) {
            std::memcpy(o, p, 8);
            o += 8;
            p += 8;
            continue;
        }
        const uchar b = *p++;
        const int n = kCp1252Utf8.length[b];
        std::memcpy(o, kCp1252Utf8.bytes[b].data(), n);
        o += n;
    }
    return out;
}

// Writes "&#N;" at o and returns its length (at most 10 bytes).
int writeNcr(char *o, char32_t cp)
{
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + cp % 10);
        cp /= 10;
    } while (cp);
    int k = 0;
    o[k++] = '&';
    o[k++] = '#';
    while (n)
        o[k++] = digits[--n];
    o[k++] = ';';
    return k;
}

constexpr int kMaxNcr = 10; // "&#1114111;"

QByteArray encodeCp1252(const QByteArray &utf8)
{
    QByteArray out(utf8.size() + kMaxNcr, Qt::Uninitialized);
    char *o = out.data();
    qsizetype k = 0;
    const auto *p = reinterpret_cast<const uchar *>(utf8.constData());
    const auto *end = p + utf8.size();
    while (p < end) {
        if (end - p >= 8 && allAscii8(p)) {
            std::memcpy(o + k, p, 8);
            k += 8;
            p += 8;
            continue;
        }
        char32_t cp;
        p += nextChar(p, end, cp);
        const int b = cp1252FromUnicode(cp);
        if (b >= 0) {
            o[k++] = char(b);
            continue;
        }
        // Only references write more bytes than they read, so only they need room checked.
        if (out.size() - k < kMaxNcr + (end - p)) {
            out.resize(std::max(out.size() * 3 / 2, k + kMaxNcr + (end - p)));
            o = out.data();
        }
        k += writeNcr(o + k, cp);
    }
    out.truncate(k);
    return out;
}

// Straight from UTF-8 into the output, without a QString in between: on a large page the extra
// buffer costs more than the conversion.
QByteArray encodeUtf16(const QByteArray &utf8, bool bigEndian, bool bom)
{
    // Never more UTF-16 units than UTF-8 bytes.
    QByteArray out((bom ? 2 : 0) + utf8.size() * 2, Qt::Uninitialized);
    auto *o = reinterpret_cast<uchar *>(out.data());
    const auto put = [&o, bigEndian](char16_t unit) {
        if (bigEndian)
            qToBigEndian(unit, o);
        else
            qToLittleEndian(unit, o);
        o += 2;
    };
    if (bom)
        put(0xFEFF);
    const auto *p = reinterpret_cast<const uchar *>(utf8.constData());
    const auto *end = p + utf8.size();
    while (p < end) {
        if (end - p >= 8 && allAscii8(p)) {
            for (int i = 0; i < 8; ++i)
                put(p[i]);
            p += 8;
            continue;
        }
        char32_t cp;
        p += nextChar(p, end, cp);
        if (cp < 0x10000) {
            put(char16_t(cp));
        } else {
            put(QChar::highSurrogate(cp));
            put(QChar::lowSurrogate(cp));
        }
    }
    out.truncate(reinterpret_cast<char *>(o) - out.constData());
    return out;
}

// UTF-16 without its BOM; nullopt when the bytes are not whole, well-paired UTF-16.
std::optional<QByteArray> decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 2)
        return std::nullopt;
    QString s(bytes.size() / 2, Qt::Uninitialized);
    if (bigEndian)
        qFromBigEndian<quint16>(bytes.data(), s.size(), s.data());
    else
        qFromLittleEndian<quint16>(bytes.data(), s.size(), s.data());
    if (!QStringView(s).isValidUtf16())
        return std::nullopt;
    return s.toUtf8();
}

// ---------------------------------------------------------------------------------------------
// Other encodings, through Qt's codecs (ICU in Debian's Qt build)

constexpr auto kDecoderFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// Encodes runs of text so that each starts and ends in the encoding's initial state.
// Qt's ICU encoders never flush at the end of their input (with or without Stateless), which
// leaves a stateful encoding such as ISO-2022-JP in its shifted state. Encoding a line feed after
// the text brings the encoder back to its initial state; the line feed's own bytes are cut off.
class QtRunEncoder
{
public:
    explicit QtRunEncoder(const QByteArray &name)
        : m_name(name), m_encoder(newEncoder()), m_lineFeed(newEncoder().encode(u"\n"))
    {
    }

    // nullopt when some character does not fit.
    std::optional<QByteArray> encode(QStringView text)
    {
        QByteArray out = m_encoder.encode(text);
        const QByteArray tail = m_encoder.encode(u"\n");
        if (m_encoder.hasError() || !tail.endsWith(m_lineFeed)) {
            m_encoder = newEncoder(); // its error flag cannot be reset
            return std::nullopt;
        }
        out += tail.chopped(m_lineFeed.size());
        return out;
    }

private:
    QStringEncoder newEncoder() const
    {
        return QStringEncoder(m_name.constData(), QStringConverter::Flag::Stateless);
    }

    QByteArray m_name;
    QStringEncoder m_encoder;
    QByteArray m_lineFeed;
};

// Decodes strictly, and only accepts the result when it encodes back to the very same bytes:
// a codec with several byte forms for one character would otherwise change the file on save.
std::optional<QByteArray> decodeWithQt(const QByteArray &bytes, const QByteArray &name)
{
    QStringDecoder decoder(name.constData(), kDecoderFlags);
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    const auto back = QtRunEncoder(name).encode(text);
    if (!back || *back != bytes)
        return std::nullopt;
    return text.toUtf8();
}

QByteArray encodeWithQt(const QByteArray &utf8, const QByteArray &name)
{
    const QString text = toUtf16(utf8);
    QtRunEncoder encoder(name);
    if (auto whole = encoder.encode(text))
        return std::move(*whole);

    // Some character does not fit: encode the runs of characters that do, and write the others
    // as references. Each run ends in the encoding's initial state, so a reference after a
    // shifted run is read as ASCII.
    QHash<char32_t, bool> fits;
    const auto holds = [&](QStringView ch, char32_t cp) {
        const auto it = fits.constFind(cp);
        if (it != fits.cend())
            return *it;
        const auto bytes = encoder.encode(ch);
        QStringDecoder decoder(name.constData(), kDecoderFlags);
        const bool ok = bytes && QString(decoder.decode(*bytes)) == ch && !decoder.hasError();
        fits.insert(cp, ok);
        return ok;
    };
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 4);
    const auto appendReference = [&](char32_t cp) {
        char ncr[kMaxNcr];
        out.append(ncr, writeNcr(ncr, cp));
    };
    const auto appendRun = [&](QStringView run) {
        if (run.isEmpty())
            return;
        if (const auto bytes = encoder.encode(run)) {
            out += *bytes;
            return;
        }
        // Characters that fit one by one but not together: never drop them.
        for (const char32_t cp : run.toUcs4())
            appendReference(cp);
    };
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView ch = QStringView(text).mid(i, len);
        const char32_t cp = len == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                     : char32_t(text.at(i).unicode());
        if (!holds(ch, cp)) {
            appendRun(QStringView(text).mid(runStart, i - runStart));
            appendReference(cp);
            runStart = i + len;
        }
        i += len;
    }
    appendRun(QStringView(text).mid(runStart));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Encoding labels as the WHATWG encoding standard lists them. The "replacement" labels are left
// out on purpose: an editor must show such a page, not replace it, so they go to Qt like any
// other name.

struct EncodingLabels
{
    const char *name;
    const char *labels; // separated by single blanks
};

const EncodingLabels kEncodingLabels[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    // x-user-defined is not a label of windows-1252, but a page that declares it is read as one.
    {"windows-1252", "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 "
                     "iso8859-1 iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii "
                     "windows-1252 x-cp1252 x-user-defined"},
    {"UTF-16LE", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {"UTF-16BE", "unicodefffe utf-16be"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2", "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 "
                   "iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 "
                   "iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 "
                   "iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 "
                   "iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6", "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 "
                   "iso-8859-6-e iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 "
                   "iso_8859-6:1987"},
    {"ISO-8859-7", "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 "
                   "iso8859-7 iso88597 iso_8859-7 iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8", "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 "
                   "iso8859-8 iso88598 iso_8859-8 iso_8859-8:1988 visual"},
    {"ISO-8859-8-I", "csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254", "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 "
                     "iso_8859-9:1989 l5 latin5 windows-1254 x-cp1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GBK", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {"gb18030", "gb18030"},
    {"Big5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"EUC-KR", "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 "
               "ksc5601 ksc_5601 windows-949"},
};

bool isAsciiSpace(char c)
{
    return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

std::string_view trimmedView(std::string_view s)
{
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

QByteArray normalizedLabel(QByteArrayView label)
{
    const std::string_view t = trimmedView(std::string_view(label.data(), label.size()));
    QByteArray s(t.data(), qsizetype(t.size()));
    for (char &c : s)
        c = asciiLower(c);
    return s;
}

// The standard name for a label, or the normalized label itself when the table lacks it.
QByteArray canonicalEncoding(QByteArrayView label)
{
    const QByteArray key = normalizedLabel(label);
    for (const auto &entry : kEncodingLabels) {
        std::string_view labels(entry.labels);
        while (!labels.empty()) {
            const auto blank = labels.find(' ');
            if (labels.substr(0, blank) == std::string_view(key.constData(), key.size()))
                return QByteArray(entry.name);
            if (blank == std::string_view::npos)
                break;
            labels.remove_prefix(blank + 1);
        }
    }
    return key;
}

// ---------------------------------------------------------------------------------------------
// The browsers' prescan for a meta charset declaration.

class MetaPrescan
{
public:
    explicit MetaPrescan(std::string_view head) : m_s(head) {}

    // The declared label (lower case, trimmed), or empty when there is none.
    QByteArray run();

private:
    struct Attribute
    {
        QByteArray name;
        QByteArray value;
    };

    bool startsWith(std::string_view lowerLiteral) const;
    bool at(size_t i, char c) const { return i < m_s.size() && m_s[i] == c; }
    std::optional<Attribute> nextAttribute();
    static std::optional<QByteArray> charsetFromContent(const QByteArray &content);

    std::string_view m_s;
    size_t m_pos = 0;
};

bool MetaPrescan::startsWith(std::string_view lowerLiteral) const
{
    if (m_s.size() - m_pos < lowerLiteral.size())
        return false;
    for (size_t i = 0; i < lowerLiteral.size(); ++i) {
        if (asciiLower(m_s[m_pos + i]) != lowerLiteral[i])
            return false;
    }
    return true;
}

QByteArray MetaPrescan::run()
{
    const auto isAlpha = [this](size_t i) {
        return i < m_s.size() && asciiLower(m_s[i]) >= 'a' && asciiLower(m_s[i]) <= 'z';
    };
    while (m_pos < m_s.size()) {
        if (startsWith("<!--")) {
            // "<!-->" closes at once: the two dashes of the opening count.
            const size_t close = m_s.find("-->", m_pos + 2);
            if (close == std::string_view::npos)
                return {};
            m_pos = close + 3;
            continue;
        }
        if (startsWith("<meta") && m_pos + 5 < m_s.size() &&
            (isAsciiSpace(m_s[m_pos + 5]) || m_s[m_pos + 5] == '/')) {
            m_pos += 5;
            QList<QByteArray> seen;
            bool gotPragma = false;
            std::optional<bool> needPragma;
            std::optional<QByteArray> charset; // an empty label is a failed one
            while (const auto attribute = nextAttribute()) {
                if (seen.contains(attribute->name))
                    continue;
                seen.append(attribute->name);
                if (attribute->name == "http-equiv") {
                    if (attribute->value == "content-type")
                        gotPragma = true;
                } else if (attribute->name == "content") {
                    if (!charset) {
                        if (auto label = charsetFromContent(attribute->value)) {
                            charset = normalizedLabel(*label);
                            needPragma = true;
                        }
                    }
                } else if (attribute->name == "charset") {
                    if (!charset) {
                        charset = normalizedLabel(attribute->value);
                        needPragma = false;
                    }
                }
            }
            if (needPragma && (!*needPragma || gotPragma) && charset && !charset->isEmpty())
                return *charset;
        } else if (at(m_pos, '<') &&
                   (isAlpha(m_pos + 1) || (at(m_pos + 1, '/') && isAlpha(m_pos + 2)))) {
            // Another tag: skip its name and attributes, so that "<meta" inside a value is no
            // declaration.
            while (m_pos < m_s.size() && !isAsciiSpace(m_s[m_pos]) && m_s[m_pos] != '>')
                ++m_pos;
            while (nextAttribute()) {
            }
        } else if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
            const size_t close = m_s.find('>', m_pos + 1);
            if (close == std::string_view::npos)
                return {};
            m_pos = close;
        }
        ++m_pos;
    }
    return {};
}

// Reads one attribute as the prescan does (names and values lower-cased). Leaves the position
// at a closing '>' when there are no more; nullopt also when the input ends inside one.
std::optional<MetaPrescan::Attribute> MetaPrescan::nextAttribute()
{
    const size_t n = m_s.size();
    while (m_pos < n && (isAsciiSpace(m_s[m_pos]) || m_s[m_pos] == '/'))
        ++m_pos;
    if (m_pos >= n || m_s[m_pos] == '>')
        return std::nullopt;
    Attribute a;
    for (;; ++m_pos) {
        if (m_pos >= n)
            return std::nullopt;
        const char c = m_s[m_pos];
        if (c == '=' && !a.name.isEmpty()) {
            ++m_pos;
            break;
        }
        if (isAsciiSpace(c)) {
            while (m_pos < n && isAsciiSpace(m_s[m_pos]))
                ++m_pos;
            if (m_pos >= n || m_s[m_pos] != '=')
                return a;
            ++m_pos;
            break;
        }
        if (c == '/' || c == '>')
            return a;
        a.name += asciiLower(c);
    }
    while (m_pos < n && isAsciiSpace(m_s[m_pos]))
        ++m_pos;
    if (m_pos >= n)
        return std::nullopt;
    const char first = m_s[m_pos];
    if (first == '"' || first == '\'') {
        for (++m_pos; m_pos < n; ++m_pos) {
            if (m_s[m_pos] == first) {
                ++m_pos;
                return a;
            }
            a.value += asciiLower(m_s[m_pos]);
        }
        return std::nullopt;
    }
    if (first == '>')
        return a;
    for (; m_pos < n; ++m_pos) {
        const char c = m_s[m_pos];
        if (isAsciiSpace(c) || c == '>')
            return a;
        a.value += asciiLower(c);
    }
    return std::nullopt; // the value may have been cut off
}

// The charset label inside a content attribute such as "text/html; charset=utf-8".
std::optional<QByteArray> MetaPrescan::charsetFromContent(const QByteArray &content)
{
    const std::string_view s(content.constData(), content.size());
    size_t pos = 0;
    for (;;) {
        const size_t found = s.find("charset", pos);
        if (found == std::string_view::npos)
            return std::nullopt;
        size_t p = found + 7;
        while (p < s.size() && isAsciiSpace(s[p]))
            ++p;
        if (p >= s.size() || s[p] != '=') {
            pos = p;
            continue;
        }
        ++p;
        while (p < s.size() && isAsciiSpace(s[p]))
            ++p;
        if (p >= s.size())
            return std::nullopt;
        if (s[p] == '"' || s[p] == '\'') {
            const size_t close = s.find(s[p], p + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            return QByteArray(s.data() + p + 1, qsizetype(close - p - 1));
        }
        size_t end = p;
        while (end < s.size() && !isAsciiSpace(s[end]) && s[end] != ';')
            ++end;
        return QByteArray(s.data() + p, qsizetype(end - p));
    }
}

bool hasPrefix(const QByteArray &bytes, const char *prefix, qsizetype len)
{
    return bytes.size() >= len && std::memcmp(bytes.constData(), prefix, len) == 0;
}

// Read as Windows-1252 so that no byte is lost, BOM bytes included.
DecodedText keepBytes(const QByteArray &bytes, QByteArray declared)
{
    DecodedText r;
    r.utf8 = decodeCp1252(bytes);
    r.format = {kWindows1252, false};
    r.undecodable = true;
    r.declared = std::move(declared);
    return r;
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText r;
    if (hasPrefix(bytes, "\xEF\xBB\xBF", 3)) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(3);
        if (!isValidUtf8(body))
            return keepBytes(bytes, {});
        r.utf8 = body.toByteArray();
        r.format = {kUtf8, true};
        return r;
    }
    if (hasPrefix(bytes, "\xFF\xFE", 2) || hasPrefix(bytes, "\xFE\xFF", 2)) {
        const bool bigEndian = bytes.at(0) == '\xFE';
        auto utf8 = decodeUtf16(QByteArrayView(bytes).sliced(2), bigEndian);
        if (!utf8)
            return keepBytes(bytes, {});
        r.utf8 = std::move(*utf8);
        r.format = {bigEndian ? kUtf16Be : kUtf16Le, true};
        return r;
    }

    const qsizetype headSize = std::min<qsizetype>(bytes.size(), 1024);
    r.declared = MetaPrescan(std::string_view(bytes.constData(), headSize)).run();
    if (r.declared.isEmpty()) {
        if (isValidUtf8(bytes)) {
            r.utf8 = bytes;
            r.format = {kUtf8, false};
        } else {
            r.utf8 = decodeCp1252(bytes);
            r.format = {kWindows1252, false};
        }
        return r;
    }

    QByteArray encoding = canonicalEncoding(r.declared);
    // A page that reached us as bytes that could be scanned for "<meta" is not UTF-16.
    if (encoding == kUtf16Le || encoding == kUtf16Be)
        encoding = kUtf8;
    if (encoding == kWindows1252) {
        r.utf8 = decodeCp1252(bytes);
        r.format = {kWindows1252, false};
    } else if (encoding == kUtf8) {
        if (!isValidUtf8(bytes))
            return keepBytes(bytes, r.declared);
        r.utf8 = bytes;
        r.format = {kUtf8, false};
    } else {
        auto utf8 = decodeWithQt(bytes, encoding);
        if (!utf8)
            return keepBytes(bytes, r.declared);
        r.utf8 = std::move(*utf8);
        r.format = {encoding, false};
    }
    return r;
}

QByteArray encodeText(const QByteArray &utf8, const TextFormat &format)
{
    const QByteArray encoding = canonicalEncoding(format.encoding);
    if (encoding == kUtf8)
        return format.bom ? QByteArray("\xEF\xBB\xBF") + utf8 : utf8;
    if (encoding == kWindows1252)
        return encodeCp1252(utf8);
    if (encoding == kUtf16Le || encoding == kUtf16Be)
        return encodeUtf16(utf8, encoding == kUtf16Be, format.bom);
    if (QStringEncoder(encoding.constData()).isValid())
        return encodeWithQt(utf8, encoding);
    return encodeCp1252(utf8);
}

LineEnd detectLineEnd(const QByteArray &utf8)
{
    const auto it =
        std::find_if(utf8.cbegin(), utf8.cend(), [](char c) { return c == '\r' || c == '\n'; });
    if (it == utf8.cend())
        return LineEnd::CrLf;
    if (*it == '\n')
        return LineEnd::Lf;
    return it + 1 != utf8.cend() && it[1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
}

ReadTextResult readTextFile(const QString &path)
{
    ReadTextResult r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = file.errorString();
        return r;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.error = file.errorString();
        return r;
    }
    r.ok = true;
    r.text = decodeText(bytes);
    return r;
}

FileResult writeTextFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes a temporary file beside the target and renames it over the target only
    // when everything was written; it copies the old file's permissions and follows symlinks.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}
