#pragma once
// Pages move between disk and the source surface as bytes: a file's bytes become UTF-8 text (the
// surface's own form) and go back to exactly the bytes they came from. Nothing here touches a
// widget; the conversions are pure functions, the file calls are thin and report errors as values.

#include <QByteArray>
#include <QString>

// How a page was stored, so that it is written back the same way.
struct TextFormat
{
    // "UTF-8", "windows-1252", "UTF-16LE", "UTF-16BE", or another codec name that Qt knows.
    QByteArray encoding = "UTF-8";
    // The file starts with a byte order mark (UTF-8 and UTF-16 only).
    bool bom = false;

    friend bool operator==(const TextFormat &, const TextFormat &) = default;
};

struct DecodedText
{
    // The text as UTF-8: line ends exactly as in the file, NUL bytes kept, no BOM.
    QByteArray utf8;
    TextFormat format;
    // The bytes did not fit the encoding that the page declared (by a meta declaration or a BOM),
    // so they were read as Windows-1252 and no byte is lost. The author should be told.
    bool undecodable = false;
    // The charset label of the page's meta declaration (trimmed, lower case); empty when the
    // page declares none or a BOM decided the encoding.
    QByteArray declared;
};

// A BOM decides first, then a meta charset declaration in the first 1024 bytes, then valid UTF-8
// is UTF-8 and anything else Windows-1252.
DecodedText decodeText(const QByteArray &bytes);

// Characters that the encoding cannot hold become "&#N;" (decimal code point). Text decoded by
// decodeText() and left unchanged encodes back to the very same bytes. An encoding Qt does not
// know is written as Windows-1252.
QByteArray encodeText(const QByteArray &utf8, const TextFormat &format);

enum class LineEnd { CrLf, Lf, Cr };
// The first line end in the text decides; text without one gets CR LF, as new pages do.
LineEnd detectLineEnd(const QByteArray &utf8);

struct FileResult
{
    bool ok = false;
    QString error; // a human-readable reason when !ok
};

struct ReadTextResult
{
    bool ok = false;
    QString error;
    DecodedText text;
};

// Reads and decodes a whole file.
ReadTextResult readTextFile(const QString &path);
// Replaces the file atomically (QSaveFile): on any failure the old file is left whole. The
// existing file's permissions are kept, and a symbolic link stays a link to the rewritten target.
FileResult writeTextFile(const QString &path, const QByteArray &bytes);
