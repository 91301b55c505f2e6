#pragma once
// The frames wizard's pure side: the frameset document of each of the nine layouts and the small
// page written for each of its frames. Nothing here touches a widget or the disk.

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "markup/markup.h"

// The four texts of the wizard's lists, as they go into the outer frameset tag (each is put
// between double quotes exactly as it stands).
struct FrameOptions
{
    QString frameBorder = QStringLiteral("1");
    QString frameSpacing = QStringLiteral("1");
    QString border = QStringLiteral("1");
    QString scrolling = QStringLiteral("Auto");
};

// Layouts are numbered 1 to 9 in the reading order of the wizard's picture grid.
inline constexpr int FrameLayoutCount = 9;

// One frame of a layout as its picture shows it: the letter and where it lies, in fractions of
// the whole window (0 to 1 across and down).
struct FrameArea
{
    QString letter;
    QRectF area;
};
// The frames of a layout in alphabetical order; empty for a number outside 1 to 9.
QList<FrameArea> frameAreas(int layout);
// The letters of the layout's frames, in alphabetical order ("A", "B" ...).
QStringList frameLetters(int layout);

// The whole frameset document, every line ended by CR LF: all markup in the tag ink, the two
// sentences for browsers without frames in the normal ink. Empty for a number outside 1 to 9.
Markup framesetMarkup(int layout, const FrameOptions &options = {});

// The page shown in the frame with the given letter, seven lines each ended by CR LF, and the
// name of its file in the working directory ("A.html").
QString framePage(const QString &letter);
QString framePageFileName(const QString &letter);
