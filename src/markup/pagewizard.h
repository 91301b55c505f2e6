#pragma once
// The page wizard's pure side: the skeleton of a new page built from the wizard's fields, and the
// web page template (".wpt") that stores those fields. Nothing here touches a widget; only the
// file functions at the end touch the disk.

#include <QString>

#include "markup/markup.h"
#include "platform/textfile.h"

// What the author fills in, with the values a fresh wizard starts with. The colours are the
// texts of the colour labels ("#RRGGBB"), which is what goes into the page.
struct PageFields
{
    QString title = QStringLiteral("My Page");
    QString description = QStringLiteral("Great Page, Come See");
    QString keyWords = QStringLiteral("my page, about, me");
    QString author = QStringLiteral("Your Name");
    QString copyright = QStringLiteral("Date, Author, Company");
    QString backColour = QStringLiteral("#FFFFFF");
    QString textColour = QStringLiteral("#000000");
    QString linkColour = QStringLiteral("#0000FF");
    QString visitedLinkColour = QStringLiteral("#000099");
    QString activeLinkColour = QStringLiteral("#00FF00");
    // Path of the background picture; empty for none.
    QString picture;

    bool operator==(const PageFields &) const = default;
};

// The whole page, piece by piece: field values and the fixed meta values in the normal ink,
// everything else in the tag ink. With a picture the body names it by its file name alone (the
// wizard copies it beside the page); without one the body is followed by a commented example.
Markup pageMarkup(const PageFields &fields);
// Where the caret goes in the text of pageMarkup(): the start of "Content of page here." in the
// body. Counted from the end, so no field value can take the caret elsewhere.
qsizetype pageContentOffset(const Markup &page);
// The file name (name and extension, no folder) under which the page refers to the picture.
QString pictureFileName(const QString &picturePath);

// ---- web page templates
// Eleven lines, each ended by CR LF, each a value between its two numbered markers:
// "<1>title<2>", "<3>description<4>" ... "<21>picture<22>". Values are written as they stand.
QString formatTemplate(const PageFields &fields);

struct TemplateResult
{
    bool ok = false;
    PageFields fields;
    QString error; // why the template could not be read, when !ok
};
// Reads the eleven values: each runs from just after the first occurrence of its opening marker
// to the first occurrence of its closing marker. A missing opening marker gives an empty value;
// a missing closing marker, or one before its opening marker, fails the whole template. Texts of
// any length are read. The picture value is returned as written (see resolveTemplatePicture).
TemplateResult parseTemplate(const QString &text);

// The placeholder in a template's picture path that stands for the shipped "Templates" folder.
inline constexpr char16_t TemplatePicturePlaceholder[] = u"app.pic";
// A picture path from a template: everything up to the end of the first "app.pic" becomes the
// "Templates" folder, looked up in userDir() first and then resourceDir() (the latter when
// neither has the picture). Paths without the placeholder come back unchanged.
QString resolveTemplatePicture(const QString &value);

// Reads a template file (parseTemplate, then resolveTemplatePicture on the picture).
TemplateResult readTemplateFile(const QString &path);
// Writes a template file as UTF-8, replacing an existing one atomically.
FileResult writeTemplateFile(const QString &path, const PageFields &fields);
