/*
 * Reads attributes out of a BODY start tag and writes such a tag back. GetAttrValue walks the tag
 * once from left to right: it skips the element name, then reads each attribute name and its
 * optional value until it finds the first match or reaches the closing '>'. bodyColour builds on
 * it and falls back to the defaults held in a default-constructed BodyProperties. bodyTag and
 * bodySkeleton only produce text; the skeleton passes markup through tag() and sample text through
 * text().
 */
#include "markup/bodytag.h"

#include "markup/colours.h"

#include <QColor>

namespace {
const QString CrLf = QStringLiteral("\r\n");

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The blanks of HTML: space, tab, line feed, form feed, carriage return.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f' || u == '\r';
}
} // namespace

bool endsTagName(QChar c)
{
    return isBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/');
}

std::optional<QString> GetAttrValue(const QString &tag, const QString &name)
{
    const qsizetype n = tag.size();
    qsizetype pos = 0;
    // The element's own name is not an attribute.
    if (pos < n && tag.at(pos) == QLatin1Char('<')) {
        ++pos;
        while (pos < n && !endsTagName(tag.at(pos)))
            ++pos;
    }
    const auto skipBlanks = [&] {
        while (pos < n && isBlank(tag.at(pos)))
            ++pos;
    };
    while (true) {
        // Slashes between attributes are skipped like blanks, so a tag ending in "/>" stops
        // cleanly at the '>'.
        while (pos < n && (isBlank(tag.at(pos)) || tag.at(pos) == QLatin1Char('/')))
            ++pos;
        if (pos >= n || tag.at(pos) == QLatin1Char('>'))
            return std::nullopt;
        const qsizetype nameStart = pos;
        // The name stops at a blank, '>', '/' or '=', so it is always a whole name and "VLINK" can
        // never match a search for "LINK".
        while (pos < n && !endsTagName(tag.at(pos)) && tag.at(pos) != QLatin1Char('='))
            ++pos;
        if (pos == nameStart) { // a stray "=": not the start of a name
            ++pos;
            continue;
        }
        const QStringView attribute = QStringView(tag).mid(nameStart, pos - nameStart);
        // Blanks are allowed on both sides of '=', as in `TEXT = "#000000"`.
        skipBlanks();
        QString value;
        if (pos < n && tag.at(pos) == QLatin1Char('=')) {
            ++pos;
            skipBlanks();
            if (pos < n && isQuote(tag.at(pos))) {
                const QChar quote = tag.at(pos++);
                qsizetype close = tag.indexOf(quote, pos);
                if (close < 0) // an unclosed value runs to the end of the tag
                    close = tag.endsWith(QLatin1Char('>')) ? n - 1 : n;
                value = tag.mid(pos, close - pos);
                // Moves past the closing quote, or to the end when there was none.
                pos = qMin(n, close + 1);
            } else {
                const qsizetype start = pos;
                // An unquoted value ends at a blank or '>', so `text=#000000>` gives "#000000".
                while (pos < n && !isBlank(tag.at(pos)) && tag.at(pos) != QLatin1Char('>'))
                    ++pos;
                value = tag.mid(start, pos - start);
            }
        }
        // The first attribute of this name decides: if it has no value or an empty one, the search
        // does not go on to a later attribute.
        if (attribute.compare(name, Qt::CaseInsensitive) == 0) {
            if (value.isEmpty())
                return std::nullopt;
            return value;
        }
    }
}

QString bodyAttributeName(BodyTarget target)
{
    static const std::array<QString, BodyTargetCount> names{
        QStringLiteral("BGCOLOR"), QStringLiteral("TEXT"), QStringLiteral("LINK"),
        QStringLiteral("VLINK"), QStringLiteral("ALINK")};
    return names.at(int(target));
}

QString bodyDefaultColour(BodyTarget target)
{
    // Taking the defaults from BodyProperties keeps the colours read and the colours written in
    // step.
    return BodyProperties().colours.at(int(target));
}

QString bodyColour(const QString &startTag, BodyTarget target)
{
    const std::optional<QString> value = GetAttrValue(startTag, bodyAttributeName(target));
    if (!value)
        return bodyDefaultColour(target);
    const QString text = value->trimmed();
    if (isWebHex(text))
        return ColorToWebHex(WebHexToColor(text));
    // Pages also name colours ("navy") or write them short ("#FFF"); those keep their colour
    // rather than turning black on the next rewrite.
    const QColor named = QColor::fromString(text);
    // Colours that carry transparency fall through to the default rather than losing their alpha.
    if (named.isValid() && named.alpha() == 255)
        return ColorToWebHex(colourValue(named));
    return bodyDefaultColour(target);
}

QString bodyTag(const BodyProperties &p)
{
    // "Text" is written in mixed case, but the search ignores letter case, so bodyColour still
    // reads it back.
    static const std::array<const char *, BodyTargetCount> written{"BGCOLOR", "Text", "LINK",
                                                                   "VLINK", "ALINK"};
    QString tag = QStringLiteral("<BODY");
    if (!p.picture.isEmpty())
        tag += QStringLiteral(" BACKGROUND=\"") + p.picture + QLatin1Char('"');
    // All five colours are written, even those equal to their defaults.
    for (int t = 0; t < BodyTargetCount; ++t)
        tag += QLatin1Char(' ') + QLatin1String(written.at(t)) + QStringLiteral("=\"") +
               p.colours.at(t) + QLatin1Char('"');
    return tag + QLatin1Char('>');
}

Markup bodySkeleton()
{
    Markup m;
    m.tag(QStringLiteral("<HTML>") + CrLf);
    m.tag(QStringLiteral("<HEAD><TITLE>"));
    m.text(QStringLiteral("Title of page here"));
    m.tag(QStringLiteral("</TITLE>") + CrLf);
    m.tag(QStringLiteral("<META NAME=\"keywords\" CONTENT=\"key,word,key,word\">") + CrLf);
    m.tag(QStringLiteral("<META NAME=\"description\" CONTENT=\"Great page! Come see!\">  ") +
          CrLf);
    m.tag(QStringLiteral("<META NAME=\"generator\" CONTENT=\"Marquill\">") + CrLf);
    m.tag(QStringLiteral("<META NAME=\"author\" CONTENT=\"Your Name\">") + CrLf);
    m.tag(QStringLiteral("<META NAME=\"copyright\" CONTENT=\"Copyright \u00A9 1998 Your Name\">") +
          CrLf);
    m.tag(QStringLiteral("</HEAD>") + CrLf);
    m.tag(CrLf);
    // Unlike bodyTag, this spells TEXT in upper case, but the colours read back as the same five
    // defaults.
    m.tag(QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" "
                         "VLINK=\"#000099\" ALINK=\"#00FF00\">") +
          CrLf);
    m.tag(CrLf);
    m.text(QStringLiteral("Content of page here.") + CrLf);
    m.text(QStringLiteral("Java Script also goes here when called for.") + CrLf);
    m.text(CrLf);
    m.tag(QStringLiteral("</BODY>") + CrLf);
    m.tag(QStringLiteral("</HTML>") + CrLf);
    return m;
}
