#pragma once
// The markup of the picture wizard: an image element, or an image inside a link with status-bar
// handlers, optionally in an aligned paragraph. Every field lands in the markup as it stands.

#include <QString>

#include "markup/markup.h"

struct PictureFields
{
    QString file;   // the bare file name, as the file list shows it
    QString height; // the height label, as text
    QString width;  // the width label, as text
    QString align;  // the alignment box's text: "None", "Left", "Center", "Right" or anything typed
    QString url;    // link target (As Link only)
    QString status; // status-bar text (As Link only)
};

// A paragraph is written unless the alignment says "None" in any letter case.
bool pictureAligned(const QString &align);
// The number the wizard shows and writes for a picture side of `pixels` screen pixels: the
// side in HIMETRIC (hundredths of a millimetre at 96 pixels per inch, rounded) divided by 26 and
// truncated, so 200 pixels give 203 and 100 give 101.
int pictureSideLabel(int pixels);

// Add: the image in the picture ink, inside an aligned paragraph in the tag ink when aligned.
Markup pictureMarkup(const PictureFields &fields);
// As Link: the image in a link (link ink) with the status-bar handlers on the image element.
Markup pictureLinkMarkup(const PictureFields &fields);
