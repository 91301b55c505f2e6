/*
 * Builds the two parts of an active channel: the fixed button block for the page, and the channel
 * file made from the author's fields. channelFileText escapes each field with xmlEscaped and
 * builds the file's lines. It adds one Logo element per logo that has a path, and joins the lines
 * with CR LF. channelFileBytes turns that text into ISO-8859-1 bytes, so escaping happens first
 * and byte encoding last. channelLogoAddress joins the base and a logo name for the Logo elements,
 * and the button block uses none of the fields.
 */
#include "markup/channel.h"

#include <QStringList>

namespace {
// Line ending used for every generated line, both in the button block and in the channel file.
const QString CrLf = QStringLiteral("\r\n");

// Accepts exactly the characters of the XML 1.0 Char production, which excludes most C0 controls,
// the surrogate range and U+FFFE and U+FFFF.
bool isXmlChar(char32_t c)
{
    // For example, U+0001, a lone U+D800 and U+FFFE all give false, while tab, U+00E9 and U+10000
    // give true.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}
} // namespace

Markup channelButtonMarkup()
{
    return Markup()
        .tag(QStringLiteral("<!---Begin Active Channel Place After <BODY>--->") + CrLf)
        .link(QStringLiteral("<A HREF=\"mychannel.cdf\" OnmouseOver=\"window.status='Add this "
                             "page to your channels'; return true\" OnMouseOut=\"window.status=' "
                             "'; return true\">") +
              CrLf)
        .picture(QStringLiteral("<IMG border =\"0\" SRC=\"addchan.gif\" align=\"left\"></A>") +
                 CrLf)
        .tag(QStringLiteral("<!---End Active Channel Place After </BODY>--->") + CrLf);
}

// With base "site/" and name "logo.gif" this gives "site/logo.gif", and base "site" gives the
// same; an empty base gives "/logo.gif".
QString channelLogoAddress(const QString &base, const QString &name)
{
    // A base typed with its closing slash gets no second one.
    return base.endsWith(QLatin1Char('/')) ? base + name : base + QLatin1Char('/') + name;
}

QString xmlEscaped(const QString &text)
{
    QString out;
    // The input size is only a lower bound, because each entity grows one character into four to
    // six.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        char32_t c = ch.unicode();
        // isXmlChar sees one UTF-16 unit at a time, so a valid pair must be copied whole here;
        // otherwise each half, being in D800 to DFFF, would become U+FFFD. A lone surrogate falls
        // through to the default branch and is replaced.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        // Both quote characters are escaped, so the result can go inside an attribute value
        // whichever quote delimits it.
        switch (c) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\'': out += QLatin1String("&apos;"); break;
        default:
            // For example, "a<b" gives "a&lt;b", and "x" followed by U+0001 gives "x" followed by
            // U+FFFD.
            out += isXmlChar(c) ? ch : QChar(0xFFFD);
        }
    }
    return out;
}

QString channelFileText(const ChannelFields &f)
{
    // Escaped once and reused in the Channel, LogTarget and ITEM elements.
    const QString channel = xmlEscaped(f.channel);
    const QString base = xmlEscaped(f.base);
    QStringList lines;
    // The declaration is written as XML parsers require it (lower case), or none would read it.
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>")
          << QStringLiteral("<Channel HREF=\"") + channel + QStringLiteral("\" BASE=\"") + base +
                 QStringLiteral("\">")
          << QStringLiteral("<Title>") + xmlEscaped(f.title) + QStringLiteral("</Title>")
          << QStringLiteral("<Abstract>") + xmlEscaped(f.description) +
                 QStringLiteral("</Abstract>");
    // Holds references into f, so no logo is copied; the array order fixes the order of the Logo
    // elements as IMAGE, ICON, then IMAGE-WIDE.
    const struct
    {
        const ChannelLogo &logo;
        const char *style;
    } logos[] = {{f.image, "IMAGE"}, {f.icon, "ICON"}, {f.wide, "IMAGE-WIDE"}};
    for (const auto &l : logos) {
        // An empty path marks a logo as not chosen; for a chosen logo only its name goes into the
        // address.
        if (l.logo.path.isEmpty())
            continue;
        // The address is built from the unescaped base and escaped afterwards, so
        // channelLogoAddress checks for the slash the author actually typed.
        lines << QStringLiteral("<Logo HREF=\"") +
                     xmlEscaped(channelLogoAddress(f.base, l.logo.name)) +
                     QStringLiteral("\" Style=\"") + QLatin1String(l.style) +
                     QStringLiteral("\" />");
    }
    lines << QStringLiteral("<LogTarget HREF=\"") + channel +
                 QStringLiteral("\" Method=\"Post\" Scope=\"Offline\">")
          << QStringLiteral("</LogTarget>")
          // Closed in itself, so that the elements nest and the schedule stays the channel's.
          << QStringLiteral("<ITEM HREF=\"") + channel + QStringLiteral("\" PRECACHE=\"yes\" />")
          << QStringLiteral("<Schedule>")
          << QStringLiteral("<IntervalTime DAY=\"") + xmlEscaped(f.interval) +
                 QStringLiteral("\" />")
          << QStringLiteral("</Schedule>") << QStringLiteral("</Channel>");
    // The trailing CR LF makes the last line end like the others, so N lines produce N line
    // endings.
    return lines.join(CrLf) + CrLf;
}

QByteArray channelFileBytes(const ChannelFields &fields)
{
    const QString text = channelFileText(fields);
    QByteArray out;
    // One byte per UTF-16 unit is a lower bound; each character reference adds several bytes.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A surrogate pair is combined into one code point, so it becomes a single reference; for
        // example, U+1F600 gives "&#128512;".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // Code points below 0x100 are their own ISO-8859-1 byte, so "é" (U+00E9) becomes byte
        // 0xE9, while an em dash (U+2014) becomes "&#8212;".
        if (c < 0x100)
            out += char(c);
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return out;
}
