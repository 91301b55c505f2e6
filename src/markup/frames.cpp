/*
 * Builds the frames wizard's output from one table: layoutOf() maps a layout number to the outer
 * frameset's split attribute, the lines nested inside it and the rectangles its picture shows.
 * frameAreas() and frameLetters() read only the rectangles. framesetMarkup() wraps the split and
 * the lines in a fixed document with a notice for browsers without frames. framePage() and
 * framePageFileName() give each frame's page and its file; every frame line's SRC is the letter
 * plus ".html", the same name framePageFileName() returns, so the two must change together.
 */
#include "markup/frames.h"

namespace {
// CR LF ends every line of the frameset document and of each frame page.
const QString CrLf = QStringLiteral("\r\n");
const QString DocType = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 //EN\">");
const QString MicrosoftSite = QStringLiteral("http://www.microsoft.com/ie/");
const QString NetscapeSite = QStringLiteral("http://home.netscape.com/");

// Wraps the value in double quotes without escaping, so a quote inside the value ends the
// attribute early.
QString quoted(const QString &value)
{
    return u'"' + value + u'"';
}

// For "A" this gives <FRAME name="A" SRC="A.html">; with spaceBeforeSrc false the space is left
// out, so the result is name="C"SRC="C.html".
QString frameLine(const QString &letter, bool spaceBeforeSrc = true)
{
    return QStringLiteral("<FRAME name=\"%1\"%2SRC=\"%1.html\">")
        .arg(letter, spaceBeforeSrc ? QStringLiteral(" ") : QString());
}

// Keeps a layout's document lines and its picture geometry in one value, so both come from the
// same case of layoutOf().
struct Layout
{
    QString split;     // the outer frameset's COLS or ROWS attribute
    QStringList inner; // the lines between </NOFRAMES> and the closing </FRAMESET>
    QList<FrameArea> areas;
};

// Any number outside 1 to 9 falls to the default and gives an empty Layout; framesetMarkup() tests
// for it by its empty split. The areas are listed A, B, C in that order even where the inner lines
// name the frames in another order (case 5 writes B first).
Layout layoutOf(int layout)
{
    // The three-way layouts write 33% in the markup but use exact thirds for the picture, so the
    // rectangles fill the window up to 1.
    const double third = 1.0 / 3.0;
    const QString a = frameLine(QStringLiteral("A"));
    const QString b = frameLine(QStringLiteral("B"));
    const QString c = frameLine(QStringLiteral("C"));
    const QString close = QStringLiteral("</FRAMESET>");
    const auto area = [](const char *letter, double x, double y, double w, double h) {
        return FrameArea{QString::fromLatin1(letter), QRectF(x, y, w, h)};
    };
    switch (layout) {
    case 1:
        return {QStringLiteral("COLS=\"50%,50%\""),
                {a, b},
                {area("A", 0, 0, 0.5, 1), area("B", 0.5, 0, 0.5, 1)}};
    case 2:
        return {QStringLiteral("ROWS=\"50%,50%\""),
                {a, b},
                {area("A", 0, 0, 1, 0.5), area("B", 0, 0.5, 1, 0.5)}};
    case 3:
        return {QStringLiteral("COLS=\"33%,33%,33%\""),
                {a, b, c},
                {area("A", 0, 0, third, 1), area("B", third, 0, third, 1),
                 area("C", 2 * third, 0, third, 1)}};
    case 4:
        return {QStringLiteral("ROWS=\"33%,33%,33%\""),
                {a, b, c},
                {area("A", 0, 0, 1, third), area("B", 0, third, 1, third),
                 area("C", 0, 2 * third, 1, third)}};
    // Cases 5 to 8 nest a second frameset inside the first. Here frame B is a top row of 25%, and
    // A and C are columns below it. The inner close line ends the nested frameset;
    // framesetMarkup() writes the outer one.
    case 5:
        return {QStringLiteral("ROWS=\"25%,75%\""),
                {b, QStringLiteral("<FRAMESET COLS=\"25%,75%\">"), a, c, close},
                {area("A", 0, 0.25, 0.25, 0.75), area("B", 0, 0, 1, 0.25),
                 area("C", 0.25, 0.25, 0.75, 0.75)}};
    case 6:
        return {QStringLiteral("COLS=\"25%,75%\""),
                {a, QStringLiteral("<FRAMESET ROWS=\"25%,75%\">"), b, c, close},
                {area("A", 0, 0, 0.25, 1), area("B", 0.25, 0, 0.75, 0.25),
                 area("C", 0.25, 0.25, 0.75, 0.75)}};
    case 7:
        return {QStringLiteral("ROWS=\"25%,75%\""),
                {b, QStringLiteral("<FRAMESET COLS=\"75%,25%\">"), a, c, close},
                {area("A", 0, 0.25, 0.75, 0.75), area("B", 0, 0, 1, 0.25),
                 area("C", 0.75, 0.25, 0.25, 0.75)}};
    // The left 75% column is split into rows A and B, and the right column holds C alone in a
    // one-row frameset.
    case 8:
        return {QStringLiteral("COLS=\"75%,25%\""),
                {QStringLiteral("<FRAMESET ROWS=\"25%,75%\"> "), a, b, close,
                 QStringLiteral("<FRAMESET ROWS=\"100%\">"), frameLine(QStringLiteral("C"), false),
                 close},
                {area("A", 0, 0, 0.75, 0.25), area("B", 0, 0.25, 0.75, 0.75),
                 area("C", 0.75, 0, 0.25, 1)}};
    // Five frames: A fills the left column, B, C and D stack in the middle one, and E sits in the
    // right column, inside a frameset with a second, zero-width column.
    case 9:
        return {QStringLiteral("COLS=\"33%,33%,33%\""),
                {QStringLiteral("<FRAMESET COLS=\"100%\">"), a, close,
                 QStringLiteral("<FRAMESET ROWS=\"33%,33%,33%\">"), b, c,
                 frameLine(QStringLiteral("D")), close,
                 QStringLiteral("<FRAMESET COLS=\"100%,0%\">"), frameLine(QStringLiteral("E")),
                 close},
                {area("A", 0, 0, third, 1), area("B", third, 0, third, third),
                 area("C", third, third, third, third), area("D", third, 2 * third, third, third),
                 area("E", 2 * third, 0, third, 1)}};
    default:
        return {};
    }
}
} // namespace

// Rebuilds the whole layout on each call and returns only its rectangles.
QList<FrameArea> frameAreas(int layout)
{
    return layoutOf(layout).areas;
}

// The letters come in area order, so layout 5 gives "A", "B", "C" even though its markup lists B
// first.
QStringList frameLetters(int layout)
{
    QStringList letters;
    for (const FrameArea &frame : layoutOf(layout).areas)
        letters.append(frame.letter);
    return letters;
}

// Only the two sentences for browsers without frames go in the normal ink; every other piece, the
// anchors included, is in the tag ink.
Markup framesetMarkup(int layout, const FrameOptions &options)
{
    const Layout chosen = layoutOf(layout);
    Markup m;
    // An empty split means an unknown layout, so nothing is written, not even the doctype.
    if (chosen.split.isEmpty())
        return m;
    m.tag(DocType + CrLf);
    m.tag(QStringLiteral("<HTML>") + CrLf);
    m.tag(QStringLiteral("<TITLE>First Frame Page</TITLE>") + CrLf);
    // With the default FrameOptions, layout 1 gives <FRAMESET COLS="50%,50%" frameborder="1"
    // framespacing="1" border="1" scrolling="Auto">.
    m.tag(QStringLiteral("<FRAMESET ") + chosen.split + QStringLiteral(" frameborder=") +
          quoted(options.frameBorder) + QStringLiteral(" framespacing=") +
          quoted(options.frameSpacing) + QStringLiteral(" border=") + quoted(options.border) +
          QStringLiteral(" scrolling=") + quoted(options.scrolling) + u'>' + CrLf);
    m.tag(QStringLiteral("<NOFRAMES>") + CrLf);
    m.text(QStringLiteral("The page you are attempting to enter has frames.") + CrLf);
    m.tag(QStringLiteral("<BR>") + CrLf);
    m.text(QStringLiteral("I suggest you get a Browser that can handle Frames.") + CrLf);
    m.tag(QStringLiteral("<BR><BR>") + CrLf);
    // Each anchor sets the window status text while the pointer is over it and blanks it when the
    // pointer leaves.
    m.tag(QStringLiteral("<A HREF=\"") + MicrosoftSite +
          QStringLiteral("\" OnmouseOver=\"window.status='Get IE'; return true\" "
                         "OnMouseOut=\"window.status=' '; return true\">Microsoft Internet "
                         "Explorer</A><BR><BR>") +
          CrLf);
    m.tag(QStringLiteral("<A HREF=\"") + NetscapeSite +
          QStringLiteral("\" OnmouseOver=\"window.status='Get Netscape'; return true\" "
                         "OnMouseOut=\"window.status=' '; return true\">Netscape</A>") +
          CrLf);
    m.tag(QStringLiteral("</NOFRAMES>") + CrLf);
    // The layout's lines, nested framesets and their closes included, each get their own CR LF;
    // the outer frameset is closed right after them.
    for (const QString &line : chosen.inner)
        m.tag(line + CrLf);
    m.tag(QStringLiteral("</FRAMESET>") + CrLf);
    m.tag(QStringLiteral("</HTML>") + CrLf);
    return m;
}

// For "B" the page has the title "Page B" and shows the text "Page B" in the fixed colours. The
// letter is written without escaping.
QString framePage(const QString &letter)
{
    return DocType + CrLf + QStringLiteral("<HTML>") + CrLf + QStringLiteral("<HEAD><TITLE>Page ") +
           letter + QStringLiteral("</TITLE></HEAD>") + CrLf +
           QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" Text = \"#000000\" LINK = \"#0000FF\" "
                          "VLINK = \"#000099\" ALINK = \"#00FF00\" >") +
           CrLf + QStringLiteral("Page ") + letter + CrLf + QStringLiteral("</BODY>") + CrLf +
           QStringLiteral("</HTML>") + CrLf;
}

// This must match the SRC that frameLine() writes for the same letter.
QString framePageFileName(const QString &letter)
{
    return letter + QStringLiteral(".html");
}
