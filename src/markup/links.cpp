#include "markup/links.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString CrLf = QStringLiteral("\r\n");
// The status bar shows the mouse text while the pointer is over the link and is cleared after.
const QString MouseOverStart = QStringLiteral(" OnmouseOver=\"window.status='");
const QString MouseOverEnd =
    QStringLiteral("'; return true\" OnMouseOut=\"window.status=' '; return true\">");
} // namespace

Markup quickLinkMarkup(const QuickLinkFields &f)
{
    Markup m;
    m.link(CrLf).link(QStringLiteral("<A HREF=\"")).link(f.url).link(QStringLiteral("\""));
    switch (f.target) {
    case LinkTarget::None:
        break;
    case LinkTarget::Blank:
        m.link(QStringLiteral(" target=\"_blank\""));
        break;
    case LinkTarget::Top:
        m.link(QStringLiteral(" target=\"_top\""));
        break;
    case LinkTarget::Other:
        m.link(QStringLiteral(" target=\"") + f.other + QLatin1Char('"'));
        break;
    }
    m.link(MouseOverStart).link(f.mouse).link(MouseOverEnd);
    m.text(f.display);
    m.link(QStringLiteral("</A>") + CrLf);
    return m;
}

Markup mailLinkMarkup(const MailLinkFields &f)
{
    Markup m;
    m.link(CrLf).link(QStringLiteral("<A HREF=\"mailto:")).link(f.address);
    m.link(QStringLiteral("\"")).link(MouseOverStart).link(f.mouse).link(MouseOverEnd);
    m.text(f.display);
    m.link(QStringLiteral("</A>"));
    return m;
}

bool linkReplacesSelection(const QString &selectedText)
{
    return QString::compare(selectedText, QStringLiteral(" "), Qt::CaseSensitive) > 0;
}

LinkFileList linkFileChoices(const QString &folder)
{
    LinkFileList result;
    const QFileInfo info(folder);
    // No folder (or no name at all) is an empty list; a folder we may not read is a failure.
    if (folder.isEmpty() || !info.isDir())
        return result;
    if (!info.isReadable()) {
        result.failed = true;
        return result;
    }
    const QDir dir(folder);
    // QDir::Files without Hidden and System: no dot-files, sockets, devices or broken links.
    const QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &name : names) {
        if (name.toUpper() != QLatin1String("TEMP.THM"))
            result.names.append(name);
    }
    std::sort(result.names.begin(), result.names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case (possible here) keep one fixed order.
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return result;
}
