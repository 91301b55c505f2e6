/*
 * Turns the wizard's PageFields into the skeleton of a new page and into numbered-marker template
 * text, and reads that text back. pageMarkup() writes the page piece by piece, and
 * pageContentOffset() finds the caret's place in its joined text by counting back over the fixed
 * tail. formatTemplate() and parseTemplate() walk the same TemplateValues table, so the marker
 * numbers and the field order of both come from one place. readTemplateFile() and
 * writeTemplateFile() add the disk step, and reading also resolves the template's picture path.
 */
#include "markup/pagewizard.h"

#include "platform/folders.h"

#include <array>

namespace {
// ContentLine, ScriptLine, CrLf, BodyEnd and HtmlEnd are the last five pieces that pageMarkup()
// writes and the only text pageContentOffset() measures, so a change to one of them moves the
// caret.
const QString CrLf = QStringLiteral("\r\n");
const QString ContentLine = QStringLiteral("Content of page here.\r\n");
const QString ScriptLine = QStringLiteral("Java Script also goes here when called for.\r\n");
const QString BodyEnd = QStringLiteral("</BODY>\r\n");
const QString HtmlEnd = QStringLiteral("</HTML>\r\n");

// The name goes in the tag ink and the value in the normal ink; the value is written as it stands.
void meta(Markup &m, const QString &name, const QString &value)
{
    m.tag(QStringLiteral("<META NAME=\"%1\" CONTENT=\"").arg(name));
    m.text(value);
    m.tag(QStringLiteral("\">") + CrLf);
}

// attribute("BGCOLOR", "#FFFFFF") gives ` BGCOLOR="#FFFFFF"`, with its leading space.
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}

// The template's values in file order, with what each one is for (for the error messages).
struct TemplateValue
{
    // A pointer to member, so that one loop can read or write whichever field a row names.
    QString PageFields::*field;
    const char *what;
};
// Row i (counting from 0) uses markers 2i+1 and 2i+2: the title is <1>...<2> and the picture, the
// eleventh row, is <21>...<22>. Reordering the rows changes the meaning of every existing template
// file.
const std::array<TemplateValue, 11> TemplateValues{{
    {&PageFields::title, "page title"},
    {&PageFields::description, "description"},
    {&PageFields::keyWords, "key words"},
    {&PageFields::author, "author"},
    {&PageFields::copyright, "copyright"},
    {&PageFields::backColour, "background color"},
    {&PageFields::textColour, "text color"},
    {&PageFields::linkColour, "link color"},
    {&PageFields::visitedLinkColour, "visited link color"},
    {&PageFields::activeLinkColour, "active link color"},
    {&PageFields::picture, "background picture"},
}};

QString marker(int number)
{
    return QStringLiteral("<%1>").arg(number);
}
} // namespace

// The page writes the keywords meta before the description, while the template stores the
// description first.
Markup pageMarkup(const PageFields &f)
{
    Markup m;
    m.tag(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">") + CrLf);
    m.tag(QStringLiteral("<HTML>") + CrLf);
    m.tag(QStringLiteral("<HEAD><TITLE>"));
    m.text(f.title);
    m.tag(QStringLiteral("</TITLE>") + CrLf);
    meta(m, QStringLiteral("keywords"), f.keyWords);
    meta(m, QStringLiteral("description"), f.description);
    meta(m, QStringLiteral("generator"), QStringLiteral("Marquill"));
    meta(m, QStringLiteral("author"), f.author);
    meta(m, QStringLiteral("copyright"), f.copyright);
    meta(m, QStringLiteral("resource-type"), QStringLiteral("document"));
    meta(m, QStringLiteral("revisit-after"), QStringLiteral("30 days"));
    meta(m, QStringLiteral("classification"), QStringLiteral("Internet"));
    meta(m, QStringLiteral("distribution"), QStringLiteral("Global"));
    meta(m, QStringLiteral("rating"), QStringLiteral("General"));
    meta(m, QStringLiteral("language"), QStringLiteral("en-us"));
    meta(m, QStringLiteral("Robots"), QStringLiteral("ALL"));
    m.tag(QStringLiteral("</HEAD>") + CrLf);
    m.tag(CrLf);
    m.tag(QStringLiteral("<BODY"));
    // hasPicture decides both the BACKGROUND attribute and, when it is false, the commented
    // example line after the body tag.
    const bool hasPicture = !f.picture.isEmpty();
    if (hasPicture)
        m.tag(attribute("BACKGROUND", pictureFileName(f.picture)));
    m.tag(attribute("BGCOLOR", f.backColour));
    m.tag(attribute("Text", f.textColour));
    m.tag(attribute("LINK", f.linkColour));
    m.tag(attribute("VLINK", f.visitedLinkColour));
    m.tag(attribute("ALINK", f.activeLinkColour));
    m.tag(QStringLiteral(">") + CrLf);
    if (!hasPicture)
        m.tag(QStringLiteral("<!--- BACKGROUND=\"image.jpg\" --->") + CrLf);
    m.tag(CrLf);
    m.text(ContentLine);
    m.text(ScriptLine);
    m.text(CrLf);
    m.tag(BodyEnd);
    m.tag(HtmlEnd);
    return m;
}

// The page must be an unchanged result of pageMarkup(). The tail is 23 + 45 + 2 + 9 + 9 = 88
// characters, so a page whose text is 1000 characters long puts the caret at 912. Any other Markup
// gives a meaningless or negative offset.
qsizetype pageContentOffset(const Markup &page)
{
    const qsizetype tail =
        ContentLine.size() + ScriptLine.size() + CrLf.size() + BodyEnd.size() + HtmlEnd.size();
    return page.plainText().size() - tail;
}

QString pictureFileName(const QString &picturePath)
{
    return ParsePath(picturePath, 2) + ParsePath(picturePath, 3);
}

// ---- templates

QString formatTemplate(const PageFields &fields)
{
    // With the default fields the first line is "<1>My Page<2>" followed by CR LF.
    QString text;
    int number = 1;
    for (const TemplateValue &value : TemplateValues) {
        text += marker(number) + fields.*value.field + marker(number + 1) + CrLf;
        number += 2;
    }
    return text;
}

TemplateResult parseTemplate(const QString &text)
{
    TemplateResult result;
    // Every value is read before any is used, so a broken template changes nothing.
    int number = 1;
    for (const TemplateValue &value : TemplateValues) {
        const QString open = marker(number);
        const QString close = marker(number + 1);
        number += 2;
        QString &field = result.fields.*value.field;
        field.clear(); // not the wizard's initial value: a missing marker gives an empty field
        // Each marker is searched from the start of the text, so only its first occurrence counts,
        // wherever it lies.
        const qsizetype at = text.indexOf(open);
        if (at < 0)
            continue;
        const qsizetype start = at + open.size();
        // The closing marker is also searched from the start of the text, so a stray earlier one
        // triggers the ordering error below instead of being skipped.
        const qsizetype end = text.indexOf(close);
        if (end < 0) {
            result.error = QStringLiteral("The marker %1 that ends the %2 is missing.")
                               .arg(close, QLatin1String(value.what));
            return result;
        }
        // For "<2>x<1>y<2>" the opening marker is at 4, so start is 7 and end is 0, which gives
        // this error.
        if (end < start) {
            result.error = QStringLiteral("The marker %1 that ends the %2 comes before the marker "
                                          "%3 that starts it.")
                               .arg(close, QLatin1String(value.what), open);
            return result;
        }
        // For "<1>My Page<2>" start is 3 and end is 10, which gives "My Page".
        field = text.mid(start, end - start);
    }
    // ok is set only after all eleven rows pass; an error return leaves the fields read so far
    // filled in, with ok still false.
    result.ok = true;
    return result;
}

QString resolveTemplatePicture(const QString &value)
{
    // The placeholder is matched in exact case, and only its first occurrence is used.
    const QString placeholder = QString::fromUtf16(TemplatePicturePlaceholder);
    const qsizetype at = value.indexOf(placeholder);
    if (at < 0)
        return value;
    // Templates written on Windows separate with backslashes.
    QString rest = value.mid(at + placeholder.size());
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading separators are dropped so the path stays relative: "C:\Site\app.pic\bg.jpg" gives
    // "\bg.jpg", then "bg.jpg", then "Templates/bg.jpg".
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    // A path that ends at the placeholder maps to the Templates folder itself.
    const QString relative =
        rest.isEmpty() ? QStringLiteral("Templates") : QStringLiteral("Templates/") + rest;
    const QString found = findDataFile(relative);
    // When findDataFile() returns an empty string, the path is built under resourceDir() anyway,
    // whether or not the file is there.
    return found.isEmpty() ? joinPath(resourceDir(), relative) : found;
}

TemplateResult readTemplateFile(const QString &path)
{
    // The read error is passed through unchanged as the template's error.
    const ReadTextResult read = readTextFile(path);
    if (!read.ok) {
        TemplateResult failed;
        failed.error = read.error;
        return failed;
    }
    // The file is decoded as UTF-8 before parsing, and the picture is resolved only when parsing
    // succeeded.
    TemplateResult result = parseTemplate(QString::fromUtf8(read.text.utf8));
    if (result.ok)
        result.fields.picture = resolveTemplatePicture(result.fields.picture);
    return result;
}

FileResult writeTemplateFile(const QString &path, const PageFields &fields)
{
    // Encodes the template text as UTF-8 and returns writeTextFile()'s result as it is.
    return writeTextFile(path, formatTemplate(fields).toUtf8());
}
