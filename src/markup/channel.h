#pragma once
// An active channel: the channel definition file "mychannel.cdf" that describes the site for
// browsers that subscribe to it, and the button block in the page that links to that file.

#include <QByteArray>
#include <QString>

#include "markup/markup.h"

inline const QString ChannelFileName = QStringLiteral("mychannel.cdf");
inline const QString ChannelButtonPicture = QStringLiteral("addchan.gif");

// A logo picture: its full path as chosen, and its file name, under which it is copied beside
// the channel file. A logo without a path is left out.
struct ChannelLogo
{
    QString path;
    QString name;
};

struct ChannelFields
{
    QString channel;     // txtChan: the channel's page
    QString base;        // txtBase: the site's root address
    QString title;       // txtTitle
    QString description; // txtDescript
    QString interval;    // cmbUpDate: days between updates, as typed
    ChannelLogo image;   // style IMAGE, 32 x 80
    ChannelLogo icon;    // style ICON, 16 x 16
    ChannelLogo wide;    // style IMAGE-WIDE, 32 x 194
};

// The commented block with the add-channel button that links to the channel file.
Markup channelButtonMarkup();

// A logo's address: the base address and the logo's name, with one "/" between them.
QString channelLogoAddress(const QString &base, const QString &name);

// The lines of the channel file, each ended by CR LF. Every field is escaped for XML, so the
// file stays well-formed whatever was typed.
QString channelFileText(const ChannelFields &fields);

// The file's bytes in ISO-8859-1, as its declaration says; a character outside ISO-8859-1 is
// written as a character reference ("&#8364;").
QByteArray channelFileBytes(const ChannelFields &fields);

// `text` with &, <, >, " and ' as entity references and characters that XML cannot carry at all
// (control characters, unpaired surrogates) as U+FFFD.
QString xmlEscaped(const QString &text);
