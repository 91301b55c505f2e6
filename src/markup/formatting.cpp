/*
 * Collects the ready-made Insert-menu markup. The tag-pair tables are function-local statics,
 * built once on their first call and then returned by reference, so callers share one list each.
 * The block builders assemble fixed sequences of tag and text pieces, ending lines with CR LF.
 * Only commentMarkup and downloadLinkMarkup depend on their argument, and listMarkup reuses one
 * template for every list kind.
 */
#include "markup/formatting.h"

#include <QFileInfo>

namespace {
const QString CrLf = QStringLiteral("\r\n");
} // namespace

// Each entry's name matches a menu item's objectName and its caption matches the item's text, so
// the list ties menu items to their tags; the order is the menu order.
const QList<WrapPair> &formattingPairs()
{
    // The opening tag of Large is mixed case on purpose: authors know the markup as written so.
    static const QList<WrapPair> pairs = {
        {QStringLiteral("mnuBold"), QStringLiteral("Bold"), QStringLiteral("<B>"),
         QStringLiteral("</B>")},
        {QStringLiteral("mnuItalic"), QStringLiteral("Italic"), QStringLiteral("<I>"),
         QStringLiteral("</I>")},
        {QStringLiteral("mnuUnder"), QStringLiteral("UnderLine"), QStringLiteral("<U>"),
         QStringLiteral("</U>")},
        {QStringLiteral("mnuStrike"), QStringLiteral("Strike"), QStringLiteral("<S>"),
         QStringLiteral("</S>")},
        {QStringLiteral("mnuSmall"), QStringLiteral("Small"), QStringLiteral("<SMALL>"),
         QStringLiteral("</SMALL>")},
        {QStringLiteral("mnuLarge"), QStringLiteral("Large"), QStringLiteral("<Big>"),
         QStringLiteral("</BIG>")},
        {QStringLiteral("mnuPre"), QStringLiteral("Preformatted"), QStringLiteral("<PRE>"),
         QStringLiteral("</PRE>")},
    };
    return pairs;
}

const QList<WrapPair> &alignmentPairs()
{
    // All three alignments close with the same "</p>", so only the opening tag differs between
    // them.
    static const QList<WrapPair> pairs = {
        {QStringLiteral("mnuLeft"), QStringLiteral("Left"), QStringLiteral("<p align=\"Left\">"),
         QStringLiteral("</p>")},
        {QStringLiteral("mnuCenter2"), QStringLiteral("Center"),
         QStringLiteral("<p align=\"Center\">"), QStringLiteral("</p>")},
        {QStringLiteral("mnuRight2"), QStringLiteral("Right"),
         QStringLiteral("<p align=\"Right\">"), QStringLiteral("</p>")},
    };
    return pairs;
}

const QList<ListTags> &listKinds()
{
    // Each entry's open and close tags become the enclosing tags in listMarkup.
    static const QList<ListTags> kinds = {
        {QStringLiteral("mnuBull"), QStringLiteral("Bullets"), QStringLiteral("<List>"),
         QStringLiteral("</List>")},
        {QStringLiteral("mnuSquarees"), QStringLiteral("Squares"),
         QStringLiteral("<UL TYPE=\"square\">"), QStringLiteral("</UL>")},
        {QStringLiteral("mnuNumbers"), QStringLiteral("Numbers"), QStringLiteral("<OL>"),
         QStringLiteral("</OL>")},
        {QStringLiteral("mnuRoman"), QStringLiteral("Roman Numerals"),
         QStringLiteral("<OL TYPE=\"I\">"), QStringLiteral("</OL>")},
    };
    return kinds;
}

Markup breakMarkup()
{
    return Markup().tag(QStringLiteral("<br>"));
}

Markup spaceMarkup()
{
    return Markup().tag(QStringLiteral("&nbsp;"));
}

Markup commentMarkup(const QString &answer)
{
    // Only a truly empty answer produces no markup; an answer of blanks is still written as a
    // comment.
    if (answer.isEmpty())
        return {};
    return Markup().tag(QStringLiteral("<!--- ") + answer + QStringLiteral(" --->") + CrLf);
}

Markup separatorMarkup()
{
    // The leading CR LF is a separate piece, so the rule starts on a fresh line after whatever
    // precedes it.
    return Markup().tag(CrLf).tag(QStringLiteral("<HR WIDTH=\"90%\"ALIGN=\"CENTER\" NOSHADE>") +
                                  CrLf);
}

Markup listMarkup(const ListTags &tags)
{
    // "Topic", "One" and "Two" go in as text pieces and everything else as tag pieces; each sample
    // line ends with CR LF.
    return Markup()
        .tag(CrLf)
        .tag(tags.open)
        .text(QStringLiteral("Topic") + CrLf)
        .tag(QStringLiteral("<li>"))
        .text(QStringLiteral("One") + CrLf)
        .tag(QStringLiteral("<li>"))
        .text(QStringLiteral("Two") + CrLf)
        .tag(tags.close + CrLf);
}

Markup newsPaperStyleMarkup()
{
    // One cell tag is shared by all three columns; each column is followed by a blank line and
    // then "</TD>".
    const QString cell = QStringLiteral("<TD WIDTH=\"33%\">") + CrLf;
    return Markup()
        .tag(CrLf)
        .tag(QStringLiteral("<TABLE WIDTH=\"99%\">") + CrLf)
        .tag(QStringLiteral("<TR>") + cell)
        .text(QStringLiteral("Left column text in here.") + CrLf)
        .text(CrLf)
        .tag(QStringLiteral("</TD>") + CrLf)
        .tag(cell)
        .text(QStringLiteral("Center column text in here.") + CrLf)
        .text(CrLf)
        .tag(QStringLiteral("</TD>") + CrLf)
        .tag(cell)
        .text(QStringLiteral("Right column text in here.") + CrLf)
        .text(CrLf)
        .tag(QStringLiteral("</TD>") + CrLf)
        .tag(QStringLiteral("</TR>") + CrLf)
        .tag(QStringLiteral("</TABLE>") + CrLf);
}

Markup downloadLinkMarkup(const QString &chosenFile)
{
    // Only the file name is kept, so "docs/report.zip" becomes "report.zip", which is used for
    // both the address and the link text.
    const QString name = QFileInfo(chosenFile).fileName();
    return Markup().tag(QStringLiteral("<A Href=\"") + name + QStringLiteral("\">") + name +
                        QStringLiteral("</A>") + CrLf);
}

const QList<WrapPair> &headingPairs()
{
    // The lambda runs once and builds six pairs; for level 3 it gives "mnuHeader3", "Header 3",
    // "<H3>" and "</H3>".
    static const QList<WrapPair> pairs = [] {
        QList<WrapPair> list;
        for (int level = 1; level <= 6; ++level) {
            const QString n = QString::number(level);
            list.append({QStringLiteral("mnuHeader") + n, QStringLiteral("Header ") + n,
                         QStringLiteral("<H") + n + u'>', QStringLiteral("</H") + n + u'>'});
        }
        return list;
    }();
    return pairs;
}
