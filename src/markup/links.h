#pragma once
// The anchors of the link and e-mail link dialogs as data, and the choices of the link dialog's
// URL list. Nothing typed is checked or escaped: every field lands in the markup as it stands.

#include <QString>
#include <QStringList>

#include "markup/markup.h"

// The window a link opens in.
enum class LinkTarget { None, Blank, Top, Other };

struct QuickLinkFields
{
    QString url;     // Combo1
    QString display; // txtDisplay
    QString mouse;   // txtMouse: the status-bar text
    LinkTarget target = LinkTarget::None;
    QString other; // txtOther: the frame or window name used with LinkTarget::Other
};

struct MailLinkFields
{
    QString address; // txtQlink
    QString display;
    QString mouse;
};

// CR LF, the anchor in the link ink with its display text in the normal ink, then CR LF.
Markup quickLinkMarkup(const QuickLinkFields &fields);
// The same for a mailto: address, with no line break after the anchor.
Markup mailLinkMarkup(const MailLinkFields &fields);

// Whether the link dialog writes one space over the current selection before its link: a
// selection that sorts after " " by character codes (it starts with a printable character) is
// replaced; an empty one, or one that starts with a line break or a tab, stays.
bool linkReplacesSelection(const QString &selectedText);

// The file names the link dialog offers as URLs: the ordinary files of the folder (no folders,
// no hidden or special files) except the page view's scratch file "Temp.thm" in any letter case,
// in alphabetical order without regard to letter case.
struct LinkFileList
{
    QStringList names;
    bool failed = false; // the folder exists but could not be read
};
LinkFileList linkFileChoices(const QString &folder);
