/*
 * Tests the layer that turns a page's bytes into UTF-8 text plus a format (an encoding and whether
 * a byte order mark was present), and turns them back again. decodeText takes the encoding from a
 * BOM, from a meta declaration in the first 1024 bytes, or from whether the bytes are valid UTF-8;
 * otherwise it uses Windows-1252, and it flags pages whose BOM or declaration the bytes do not
 * fit. encodeText reverses this, writing characters the encoding cannot hold as decimal
 * references. readTextFile and writeTextFile add file access and report failure through ok and
 * error. Most rows are round trips: decode, encode, and compare with the original bytes.
 */
#include "platform/textfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// Each slot is a Qt Test function, and those with a _data partner run once per row.
class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void windows1252_data();
    void windows1252();
    void declaration_data();
    void declaration();
    void qtCodec_data();
    void qtCodec();
    void encodeReferences_data();
    void encodeReferences();
    void detectLineEnd_data();
    void detectLineEnd();
    void writeKeepsPermissionsAndLinks();
    void writeFailure_data();
    void writeFailure();
    void readFailure();
};

namespace {

// Every byte value from 0 to 255 in order, NUL included, so a single page covers the whole
// Windows-1252 table.
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b += char(i);
    return b;
}

// The text as little-endian UTF-16 with no BOM; rows that need a BOM put it in front themselves.
QByteArray utf16le(const QString &s)
{
    return QStringEncoder(QStringEncoder::Utf16LE).encode(s);
}

} // namespace

// Every page goes through a real file: read, encode unchanged, save over itself, same bytes.
void TestTextFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<bool>("undecodable");
    QTest::addColumn<QByteArray>("utf8"); // null: not checked here

    // A short page containing multi-byte UTF-8 sequences, so decoding it as anything else would
    // change its text.
    const QByteArray page = "<p>caf\xC3\xA9 \xE2\x82\xAC</p>";
    QTest::newRow("utf-8, CR LF") << page + "\r\n"
                                  << "UTF-8"_ba << false << false << page + "\r\n";
    QTest::newRow("utf-8, LF") << page + "\n"
                               << "UTF-8"_ba << false << false << page + "\n";
    QTest::newRow("utf-8, CR") << page + "\r"
                               << "UTF-8"_ba << false << false << page + "\r";
    // Each kind of line end in one file. They come back as they were; none is made uniform.
    const QByteArray mixed = "a\r\nb\nc\rd\n\re\r\n";
    QTest::newRow("utf-8, mixed line ends") << mixed << "UTF-8"_ba << false << false << mixed;
    // The _ba literal keeps the embedded NUL bytes, because its length is the literal's length;
    // QByteArray's const char* constructor would stop at the first NUL.
    QTest::newRow("utf-8, NUL bytes kept") << "a\0b\r\n\0c\0"_ba
                                           << "UTF-8"_ba << false << false << "a\0b\r\n\0c\0"_ba;
    // QByteArray("") is empty but not null, so the empty text is still compared; a null
    // QByteArray() would skip the comparison.
    QTest::newRow("utf-8, empty file")
        << QByteArray("") << "UTF-8"_ba << false << false << QByteArray("");
    // The BOM sets bom, is left out of the text, and is written back on saving.
    QTest::newRow("utf-8 with BOM: BOM not in the text")
        << "\xEF\xBB\xBF" + page + "\n"
        << "UTF-8"_ba << true << false << page + "\n";
    // Only the first BOM counts as format; the second stays in the text as a character.
    QTest::newRow("utf-8 with BOM: a second BOM is text")
        << "\xEF\xBB\xBF\xEF\xBB\xBFx"_ba
        << "UTF-8"_ba << true << false << "\xEF\xBB\xBFx"_ba;
    QTest::newRow("windows-1252: all 256 bytes")
        << allBytes() << "windows-1252"_ba << false << false << QByteArray();
    QTest::newRow("windows-1252: NUL bytes and CR kept")
        << "\0caf\xE9\r\0"_ba
        << "windows-1252"_ba << false << false << "\0caf\xC3\xA9\r\0"_ba;
    QTest::newRow("utf-16le with BOM, surrogate pair")
        << "\xFF\xFE"_ba + utf16le(u"<p>\r\n\U0001F600\0</p>\n"_s) << "UTF-16LE"_ba << true << false
        << "<p>\r\n\xF0\x9F\x98\x80\0</p>\n"_ba;
    QTest::newRow("utf-16be with BOM")
        << "\xFE\xFF\0<\0p\0>\0\r\0\n\x20\xAC"_ba
        << "UTF-16BE"_ba << true << false << "<p>\r\n\xE2\x82\xAC"_ba;
    // An odd byte count cannot be UTF-16, so the whole file, the would-be BOM included, is read as
    // Windows-1252 with bom false and undecodable set. Saving then writes the same bytes back.
    QTest::newRow("utf-16le with BOM, odd length: kept as Windows-1252")
        << "\xFF\xFEx\0y"_ba
        << "windows-1252"_ba << false << true << "\xC3\xBF\xC3\xBEx\0y"_ba;
    QTest::newRow("utf-16le with BOM, lone surrogate: kept as Windows-1252")
        << "\xFF\xFE\x00\xD8x\0"_ba
        << "windows-1252"_ba << false << true << QByteArray();
    QTest::newRow("utf-8 BOM, invalid bytes: kept as Windows-1252, BOM included")
        << "\xEF\xBB\xBF\xE9t\xE9"_ba
        << "windows-1252"_ba << false << true << "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9t\xC3\xA9"_ba;
    // undecodable is set when a BOM or a declaration named an encoding that the bytes do not fit.
    // The next row, which has no declaration, falls back to Windows-1252 without setting it.
    QTest::newRow("declared utf-8, invalid bytes: kept as Windows-1252")
        << "<meta charset=\"utf-8\">\r\ncaf\xE9 \x80\x81\r\n"_ba
        << "windows-1252"_ba << false << true
        << "<meta charset=\"utf-8\">\r\ncaf\xC3\xA9 \xE2\x82\xAC\xC2\x81\r\n"_ba;
    QTest::newRow("undeclared, not utf-8: Windows-1252 without complaint")
        << "caf\xE9\n"_ba
        << "windows-1252"_ba << false << false << "caf\xC3\xA9\n"_ba;
    // Strict UTF-8 rejects overlong forms, encoded surrogates and code points past U+10FFFF, so
    // these bytes fall back to Windows-1252.
    QTest::newRow("utf-8 lookalikes that are not utf-8: overlong, surrogate, past U+10FFFF")
        << "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80"_ba
        << "windows-1252"_ba << false << false << QByteArray();
    QTest::newRow("utf-8, truncated sequence at the end is not utf-8")
        << "ok \xE2\x82"_ba
        << "windows-1252"_ba << false << false << "ok \xC3\xA2\xE2\x80\x9A"_ba;
    // An unknown name is handled like a failed declaration: Windows-1252, flagged.
    QTest::newRow("declared name nobody knows: kept as Windows-1252")
        << "<meta charset=x-no-such-thing>\xE9"_ba
        << "windows-1252"_ba << false << true << "<meta charset=x-no-such-thing>\xC3\xA9"_ba;
}

void TestTextFile::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, bom);
    QFETCH(bool, undecodable);
    QFETCH(QByteArray, utf8);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"page.html"_s);
    testsupport::writeAll(path, bytes);

    // On failure the error text becomes the check's message.
    const ReadTextResult read = readTextFile(path);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.text.format.encoding, encoding);
    QCOMPARE(read.text.format.bom, bom);
    QCOMPARE(read.text.undecodable, undecodable);
    // A null expected text skips this check.
    if (!utf8.isNull())
        QCOMPARE(read.text.utf8, utf8);

    // The page is saved over itself in the format it was read with, and the file must come back
    // byte for byte.
    const FileResult saved = writeTextFile(path, encodeText(read.text.utf8, read.text.format));
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QCOMPARE(testsupport::readAll(path), bytes);
}

// Both directions of a byte against the character the WHATWG table gives it.
void TestTextFile::windows1252_data()
{
    // Each row is a byte and the code point it maps to; the test checks both decoding and
    // encoding.
    QTest::addColumn<int>("byte");
    QTest::addColumn<uint>("codePoint");

    QTest::newRow("NUL") << 0x00 << 0x0000u;
    QTest::newRow("0x80 euro sign") << 0x80 << 0x20ACu;
    QTest::newRow("0x8A S caron") << 0x8A << 0x0160u;
    QTest::newRow("0x99 trade mark") << 0x99 << 0x2122u;
    QTest::newRow("0x9F Y diaeresis") << 0x9F << 0x0178u;
    // Bytes with no character in the table map to the C1 control of the same value, in both
    // directions.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QTest::addRow("unmapped 0x%02X is the C1 control of that value", b) << b << uint(b);
    QTest::newRow("0xA0 no-break space") << 0xA0 << 0x00A0u;
    QTest::newRow("0xE9 e acute") << 0xE9 << 0x00E9u;
    QTest::newRow("0xFF y diaeresis") << 0xFF << 0x00FFu;
}

void TestTextFile::windows1252()
{
    QFETCH(int, byte);
    QFETCH(uint, codePoint);

    // A leading 0xFF makes the bytes invalid UTF-8, so they are read as Windows-1252.
    const QByteArray bytes = "\xFF"_ba + char(byte);
    const char32_t cp = codePoint;
    // U+00FF for the leading byte, then the row's code point, as UTF-8.
    const QByteArray expected = (u"\u00FF"_s + QString::fromUcs4(&cp, 1)).toUtf8();

    const DecodedText text = decodeText(bytes);
    QCOMPARE(text.format.encoding, "windows-1252"_ba);
    QCOMPARE(text.utf8, expected);
    // Encoding that text back must give the same two bytes, which checks the other direction.
    QCOMPARE(encodeText(expected, TextFormat{"windows-1252", false}), bytes);
}

// The meta declaration as browsers find it in the first 1024 bytes.
void TestTextFile::declaration_data()
{
    // Each row is a page head, the name found in it (lower-cased, and empty when nothing counts as
    // a declaration), and the encoding then used.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<QByteArray>("encoding");

    // The body after each head is valid UTF-8, so an undeclared page reads as UTF-8.
    QTest::newRow("meta charset") << "<meta charset=\"UTF-8\">"_ba
                                  << "utf-8"_ba
                                  << "UTF-8"_ba;
    QTest::newRow("meta charset, upper case, blanks around '=', single quotes")
        << "<HTML><HEAD><META CHARSET = 'Windows-1252' >"_ba
        << "windows-1252"_ba
        << "windows-1252"_ba;
    // Aliases such as latin1, iso-8859-1, us-ascii and cp1252 each resolve to windows-1252, as
    // these rows show.
    QTest::newRow("meta charset, unquoted, after a slash") << "<meta/charset=latin1>"_ba
                                                           << "latin1"_ba
                                                           << "windows-1252"_ba;
    QTest::newRow("http-equiv Content-Type with charset in content")
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"_ba
        << "iso-8859-1"_ba
        << "windows-1252"_ba;
    QTest::newRow("http-equiv after content, no blank after ';'")
        << "<meta content='text/html;charset=us-ascii' http-equiv=content-type>"_ba
        << "us-ascii"_ba
        << "windows-1252"_ba;
    QTest::newRow("content with a quoted charset")
        << "<meta http-equiv=Content-Type content='text/html; charset=\"cp1252\"'>"_ba
        << "cp1252"_ba
        << "windows-1252"_ba;
    // A charset inside content counts only beside http-equiv. Without one the declaration is
    // empty, and the valid body reads as UTF-8.
    QTest::newRow("content charset without http-equiv is no declaration")
        << "<meta content=\"text/html; charset=windows-1252\">"_ba
        << ""_ba
        << "UTF-8"_ba;
    QTest::newRow("inside a comment is no declaration")
        << "<!-- a > b <meta charset=\"windows-1252\"> -->"_ba
        << ""_ba
        << "UTF-8"_ba;
    // <!--> is a complete comment, so the meta tag after it counts.
    QTest::newRow("comment closed by <!--> then a declaration")
        << "<!--><meta charset=\"windows-1252\">"_ba
        << "windows-1252"_ba
        << "windows-1252"_ba;
    QTest::newRow("inside another tag's attribute is no declaration")
        << "<p title=\"<meta charset=windows-1252>\">"_ba
        << ""_ba
        << "UTF-8"_ba;
    QTest::newRow("<metadata> is no meta tag") << "<metadata charset=windows-1252>"_ba
                                               << ""_ba
                                               << "UTF-8"_ba;
    QTest::newRow("the first declaration decides")
        << "<meta charset=utf-8><meta charset=windows-1252>"_ba
        << "utf-8"_ba
        << "UTF-8"_ba;
    // 1024 blanks put the whole tag past the bytes that are scanned.
    QTest::newRow("beyond the first 1024 bytes is not read")
        << QByteArray(1024, ' ') + "<meta charset=windows-1252>"
        << ""_ba
        << "UTF-8"_ba;
    // The 27-byte tag starts at byte 1000 and ends at byte 1027, past byte 1024, so a tag cut off
    // there is not read.
    QTest::newRow("cut off at the 1024th byte is not read")
        << QByteArray(1000, ' ') + "<meta charset=windows-1252>"
        << ""_ba
        << "UTF-8"_ba;
    // Without a BOM, a UTF-16 declaration gives UTF-8, and x-user-defined gives Windows-1252.
    QTest::newRow("declared utf-16 in a page without BOM means UTF-8") << "<meta charset=utf-16>"_ba
                                                                       << "utf-16"_ba
                                                                       << "UTF-8"_ba;
    QTest::newRow("x-user-defined means Windows-1252") << "<meta charset=x-user-defined>"_ba
                                                       << "x-user-defined"_ba
                                                       << "windows-1252"_ba;
}

void TestTextFile::declaration()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, declared);
    QFETCH(QByteArray, encoding);

    const QByteArray bytes = head + "\r\n<p>caf\xC3\xA9</p>\r\n";
    const DecodedText text = decodeText(bytes);
    QCOMPARE(text.declared, declared);
    QCOMPARE(text.format.encoding, encoding);
    // No head in this list makes the page undecodable, and every page decodes and encodes back to
    // its own bytes.
    QVERIFY(!text.undecodable);
    QCOMPARE(encodeText(text.utf8, text.format), bytes);
}

// Declared encodings beyond the built-in ones go through Qt's codecs (ICU in Debian's Qt).
void TestTextFile::qtCodec_data()
{
    // Each row gives the page's bytes, the encoding expected, whether the page is flagged, and the
    // expected UTF-8.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("undecodable");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("shift_jis") << "<meta charset=\"sjis\">\r\n\x82\xA0\x8A\xBF\r\n"_ba
                               << "Shift_JIS"_ba << false
                               << "<meta charset=\"sjis\">\r\n\xE3\x81\x82\xE6\xBC\xA2\r\n"_ba;
    // A character cut off at the end means the bytes do not fit the declared encoding, so the page
    // falls back to Windows-1252 and is flagged.
    QTest::newRow("shift_jis, truncated character at the end")
        << "<meta charset=shift_jis>\x82\xA0\x82"_ba
        << "windows-1252"_ba << true
        << "<meta charset=shift_jis>\xE2\x80\x9A\xC2\xA0\xE2\x80\x9A"_ba;
    // A stateful encoding: the round trip matches only if encoding closes the shift the way the
    // file did.
    QTest::newRow("iso-2022-jp, stateful, ends in its shifted set")
        << "<meta charset=iso-2022-jp>\x1B$B$\"\x1B(B"_ba
        << "ISO-2022-JP"_ba << false << "<meta charset=iso-2022-jp>\xE3\x81\x82"_ba;
    const QByteArray koi8Head =
        "<meta http-equiv=content-type content=\"text/html; charset=koi8-r\">";
    QTest::newRow("koi8-r by http-equiv") << koi8Head + "\xF0\xD2"
                                          << "KOI8-R"_ba << false << koi8Head + "\xD0\x9F\xD1\x80";
    // latin5 names ISO-8859-9, which is read with the windows-1254 table.
    QTest::newRow("iso-8859-9 is windows-1254")
        << "<meta charset=latin5>\xFD\x80"_ba
        << "windows-1254"_ba << false << "<meta charset=latin5>\xC4\xB1\xE2\x82\xAC"_ba;
}

void TestTextFile::qtCodec()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, undecodable);
    QFETCH(QByteArray, utf8);

    const DecodedText text = decodeText(bytes);
    // Skips only when the row needs the codec; flagged rows fall back to Windows-1252 and pass
    // without it.
    if (!undecodable && !QStringDecoder(encoding.constData()).isValid())
        QSKIP("this Qt has no codec for the encoding");
    QCOMPARE(text.format.encoding, encoding);
    QCOMPARE(text.undecodable, undecodable);
    QCOMPARE(text.utf8, utf8);
    QCOMPARE(encodeText(text.utf8, text.format), bytes);
}

// Characters the encoding cannot hold become decimal references, one per code point.
void TestTextFile::encodeReferences_data()
{
    // Each row is the text, the format to write it in, and the bytes expected.
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("windows-1252: euro sign has a byte") << "\xE2\x82\xAC"_ba
                                                        << "windows-1252"_ba << false << "\x80"_ba;
    QTest::newRow("windows-1252: greek alpha") << "a\xCE\xB1z"_ba
                                               << "windows-1252"_ba << false << "a&#945;z"_ba;
    // One reference per code point, not one per UTF-16 unit.
    QTest::newRow("windows-1252: U+1F600 is one reference, not two surrogates")
        << "\xF0\x9F\x98\x80"_ba
        << "windows-1252"_ba << false << "&#128512;"_ba;
    // 100 characters of 3 UTF-8 bytes each become 100 references of 7 bytes each, 700 bytes from
    // 300, so the output must grow past the input's size.
    QTest::newRow("windows-1252: many references in a row outgrow the text")
        << QByteArray("\xE2\x80\x8B").repeated(100) << "windows-1252"_ba << false
        << QByteArray("&#8203;").repeated(100);
    QTest::newRow("windows-1252: U+10FFFF") << "\xF4\x8F\xBF\xBF"_ba
                                            << "windows-1252"_ba << false << "&#1114111;"_ba;
    // A byte that is not valid UTF-8 is written out as the same byte.
    QTest::newRow("windows-1252: a stray byte in the text is kept")
        << "caf\xE9"_ba
        << "windows-1252"_ba << false << "caf\xE9"_ba;
    // ISO-8859-1 is written with the Windows-1252 table, so each character gets its Windows-1252
    // byte.
    QTest::newRow("iso-8859-1 is written as windows-1252")
        << "\xE2\x82\xAC\xE2\x84\xA2"_ba
        << "ISO-8859-1"_ba << false << "\x80\x99"_ba;
    QTest::newRow("utf-8 holds everything") << "\xF0\x9F\x98\x80\xCE\xB1"_ba
                                            << "UTF-8"_ba << false << "\xF0\x9F\x98\x80\xCE\xB1"_ba;
    QTest::newRow("utf-8 with BOM") << "x"_ba
                                    << "UTF-8"_ba << true << "\xEF\xBB\xBFx"_ba;
    // UTF-16 without the bom flag is written with no BOM, and a character beyond U+FFFF becomes a
    // surrogate pair.
    QTest::newRow("utf-16le holds everything") << "\xF0\x9F\x98\x80"_ba
                                               << "UTF-16LE"_ba << false << "\x3D\xD8\x00\xDE"_ba;
    QTest::newRow("utf-16be with BOM") << "a\xF0\x9F\x98\x80"_ba
                                       << "UTF-16BE"_ba << true << "\xFE\xFF\0a\xD8\x3D\xDE\x00"_ba;
    QTest::newRow("qt codec iso-8859-2: euro sign has no byte")
        << "\xC4\x85\xE2\x82\xAC\xC4\x85"_ba
        << "ISO-8859-2"_ba << false << "\xB1&#8364;\xB1"_ba;
    // Each shift is closed before a reference and opened again after it.
    QTest::newRow("qt codec iso-2022-jp: shift sequences close around a reference")
        << "\xE3\x81\x82\xE2\x82\xAC\xE3\x81\x82"_ba
        << "ISO-2022-JP"_ba << false << "\x1B$B$\"\x1B(B&#8364;\x1B$B$\"\x1B(B"_ba;
    QTest::newRow("qt codec shift_jis: U+1F600") << "a\xF0\x9F\x98\x80"_ba
                                                 << "Shift_JIS"_ba << false << "a&#128512;"_ba;
}

void TestTextFile::encodeReferences()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, bytes);

    // Windows-1252 is built in and needs no Qt codec; other encodings are skipped when this Qt
    // lacks a codec for them.
    if (!QStringEncoder(encoding.constData()).isValid() && encoding != "windows-1252")
        QSKIP("this Qt has no codec for the encoding");
    QCOMPARE(encodeText(utf8, TextFormat{encoding, bom}), bytes);
}

void TestTextFile::detectLineEnd_data()
{
    // Each row is a text and the line end it is taken to use.
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<LineEnd>("lineEnd");

    // With no line end to go by, CR LF is chosen.
    QTest::newRow("empty: new pages use CR LF") << ""_ba << LineEnd::CrLf;
    QTest::newRow("no line end: CR LF") << "<p>"_ba << LineEnd::CrLf;
    QTest::newRow("CR LF") << "a\r\nb"_ba << LineEnd::CrLf;
    QTest::newRow("LF") << "a\nb"_ba << LineEnd::Lf;
    QTest::newRow("CR") << "a\rb"_ba << LineEnd::Cr;
    // A CR at the very end counts as CR alone, with no LF awaited.
    QTest::newRow("CR as the last byte") << "a\r"_ba << LineEnd::Cr;
    // When line ends are mixed, the first one found decides.
    QTest::newRow("mixed: LF first") << "a\nb\r\nc\r"_ba << LineEnd::Lf;
    QTest::newRow("mixed: CR first") << "a\rb\r\nc\n"_ba << LineEnd::Cr;
    QTest::newRow("mixed: CR LF first") << "\r\n\n\r"_ba << LineEnd::CrLf;
}

void TestTextFile::detectLineEnd()
{
    QFETCH(QByteArray, utf8);
    QFETCH(LineEnd, lineEnd);
    QCOMPARE(::detectLineEnd(utf8), lineEnd);
}

void TestTextFile::writeKeepsPermissionsAndLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(u"page.html"_s);
    const QString link = dir.filePath(u"link.html"_s);
    testsupport::writeAll(target, "old");
    // The target gets a mode of its own, so a save that replaced the file with a new one would
    // show in the permissions comparison below.
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                       QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(target, perms));
    QVERIFY(QFile::link(target, link));

    // The page is saved through the link, which must stay a link while the file it points to takes
    // the new bytes.
    const FileResult saved = writeTextFile(link, "new\r\n");
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(testsupport::readAll(target), "new\r\n"_ba);
    QCOMPARE(QFileInfo(target).permissions(), perms);
    // Only the target and the link remain, so no temporary file was left and the link was not
    // turned into a plain file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2);
}

// The four ways writeFailure makes a save fail.
enum class FailureCase { ReadOnlyFolder, PathIsFolder, FolderMissing, FolderIsFile };

void TestTextFile::writeFailure_data()
{
    QTest::addColumn<FailureCase>("failure");
    QTest::newRow("read-only folder: the old page stays") << FailureCase::ReadOnlyFolder;
    QTest::newRow("path is a folder") << FailureCase::PathIsFolder;
    QTest::newRow("folder does not exist") << FailureCase::FolderMissing;
    QTest::newRow("folder is a file") << FailureCase::FolderIsFile;
}

void TestTextFile::writeFailure()
{
    QFETCH(FailureCase, failure);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString folder = tmp.filePath(u"site"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString oldPage = folder + u"/page.html"_s;
    const QByteArray oldBytes = "<p>old page</p>\r\n";
    testsupport::writeAll(oldPage, oldBytes);

    QString target;
    switch (failure) {
    case FailureCase::ReadOnlyFolder: {
        // Owner read and search only, so no file can be created in the folder.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + u"/probe"_s);
        // If the probe can still be written, as it can for root, the folder is made writable again
        // and the row is skipped.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permission bits do not stop this user (root) from writing");
        }
        target = oldPage;
        break;
    }
    case FailureCase::PathIsFolder:
        // A folder stands where the page would go.
        QVERIFY(QDir().mkpath(folder + u"/index.html"_s));
        target = folder + u"/index.html"_s;
        break;
    case FailureCase::FolderMissing:
        target = folder + u"/missing/page.html"_s;
        break;
    case FailureCase::FolderIsFile:
        // The path runs through the old page as if it were a folder.
        target = oldPage + u"/page.html"_s;
        break;
    }

    const FileResult saved = writeTextFile(target, "<p>new page</p>\r\n");
    // Permissions are restored before any check, so a failing check still leaves the temporary
    // folder removable.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!saved.ok);
    QVERIFY(!saved.error.isEmpty());
    // The old page keeps its bytes in every case.
    QCOMPARE(testsupport::readAll(oldPage), oldBytes);
    QCOMPARE(QFileInfo(target).isDir(), failure == FailureCase::PathIsFolder);
    // Nothing was left behind: no temporary file, no new folder.
    QStringList expected{u"page.html"_s};
    if (failure == FailureCase::PathIsFolder)
        expected.prepend(u"index.html"_s);
    // Sorted by name, index.html comes before page.html, which is why it is prepended.
    QCOMPARE(QDir(folder).entryList(
                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
             expected);
}

void TestTextFile::readFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A missing file and a folder must both fail to read, each with an error text.
    for (const QString &path : {dir.filePath(u"missing.html"_s), dir.path()}) {
        const ReadTextResult read = readTextFile(path);
        QVERIFY2(!read.ok, qPrintable(path));
        QVERIFY2(!read.error.isEmpty(), qPrintable(path));
    }
}

MARQUILL_TEST_MAIN(TestTextFile)
#include "tst_textfile.moc"
