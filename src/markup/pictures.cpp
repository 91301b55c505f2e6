/*
 * Builds the picture wizard's markup from PictureFields. imageStart() writes the opening of the
 * IMG element that both forms share. pictureMarkup() closes it plainly and pictureLinkMarkup()
 * closes it with status-bar handlers inside a link, each inside an aligned paragraph when
 * pictureAligned() allows it.
 */
#include "markup/pictures.h"

namespace {
const QString CrLf = QStringLiteral("\r\n");

QString imageStart(const PictureFields &f)
{
    return QStringLiteral("<IMG BORDER=\"0\" SRC=\"") + f.file + QStringLiteral("\" Height=\"") +
           f.height + QStringLiteral("\" Width =\"") + f.width + QLatin1Char('"');
}

QString paragraphStart(const QString &align)
{
    return QStringLiteral("<P ALIGN =\"") + align + QStringLiteral("\">") + CrLf;
}
} // namespace

bool pictureAligned(const QString &align)
{
    return align.toUpper() != QLatin1String("NONE");
}

int pictureSideLabel(int pixels)
{
    // 2540 HIMETRIC to the inch, 96 pixels to the inch, rounded to the nearest unit.
    const qint64 himetric = (qint64(pixels) * 2540 + 48) / 96;
    // For 200 pixels, (508000 + 48) / 96 = 5292 and 5292 / 26 = 203 after truncation.
    return int(himetric / 26);
}

Markup pictureMarkup(const PictureFields &f)
{
    Markup m;
    const bool aligned = pictureAligned(f.align);
    if (aligned)
        m.tag(paragraphStart(f.align));
    m.picture(imageStart(f) + QLatin1Char('>'));
    if (aligned)
        m.tag(QStringLiteral("</P>") + CrLf);
    return m;
}

Markup pictureLinkMarkup(const PictureFields &f)
{
    Markup m;
    const bool aligned = pictureAligned(f.align);
    if (aligned)
        m.tag(paragraphStart(f.align));
    m.link(QStringLiteral("<A HREF=\"") + f.url + QStringLiteral("\">"));
    // The handler text follows the closing Width quote from imageStart() directly, with no space
    // between them.
    m.picture(imageStart(f) + QStringLiteral("OnmouseOver = \"window.status='") + f.status +
              QStringLiteral("'; return true\" OnMouseOut=\"window.status=' '; return true\">"));
    m.link(QStringLiteral("</A>"));
    if (aligned)
        m.tag(CrLf + QStringLiteral("</P>"));
    return m;
}
