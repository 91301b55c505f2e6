#pragma once
// The ready-made markup of the Insert menu and of the source's context menu: tag pairs that wrap
// the selection, and blocks that are appended after it. Pure builders; the commands that write
// them into the page live in app/editcommands.cpp.

#include <QList>
#include <QString>

#include "markup/markup.h"

// A pair of tags that a formatting command writes around the selection.
struct WrapPair
{
    QString name;    // the menu item's objectName
    QString caption; // the menu item's text
    QString open;
    QString close;
};

// Bold, Italic, UnderLine, Strike, Small, Large, Preformatted, then Left, Center, Right.
const QList<WrapPair> &formattingPairs();
const QList<WrapPair> &alignmentPairs();

// The four sample lists share one template and differ in their enclosing tags.
struct ListTags
{
    QString name;
    QString caption;
    QString open;
    QString close;
};
const QList<ListTags> &listKinds();

// "<br>", written over the selection.
Markup breakMarkup();
// "&nbsp;" after the selection.
Markup spaceMarkup();
// The author's comment between "<!--- " and " --->", taken as typed; empty when the answer is.
Markup commentMarkup(const QString &answer);
// A centred horizontal rule on a line of its own.
Markup separatorMarkup();
// A line break, then a caption line and two items to edit, inside the given list tags.
Markup listMarkup(const ListTags &tags);
// A three-column layout table with a sample text in each column.
Markup newsPaperStyleMarkup();
// A link to a file for visitors to download: the chosen file's bare name is both the address and
// the visible text, so the file is expected beside the page on the server.
Markup downloadLinkMarkup(const QString &chosenFile);

// Header 1 to Header 6: "<H1>" and "</H1>" ... around the selection.
const QList<WrapPair> &headingPairs();
