#include "app/pageview.h"

#include "platform/textfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
bool isPageFile(const QString &path)
{
    static const QStringList pageSuffixes = {QStringLiteral("thm"), QStringLiteral("html"),
                                             QStringLiteral("htm"), QStringLiteral("shtml"),
                                             QStringLiteral("asp")};
    return pageSuffixes.contains(QFileInfo(path).suffix().toLower());
}

bool isInside(const QString &path, const QString &root)
{
    if (root.isEmpty())
        return false;
    const QString r = QFileInfo(root).canonicalFilePath();
    const QString p = QFileInfo(path).canonicalFilePath();
    if (r.isEmpty() || p.isEmpty())
        return false;
    return p == r || p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}
} // namespace

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString path = QDir::cleanPath(job->requestUrl().path());
    if (!isInside(path, m_root)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    auto *file = new QFile(path, job);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (isPageFile(path)) {
        // Tell the browser the page's character set the way the editor reads it.
        const QByteArray bytes = file->readAll();
        const TextFormat format = decodeText(bytes).format;
        auto *buffer = new QBuffer(job);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html;charset=") + format.encoding, buffer);
        return;
    }
    const QByteArray mime = QMimeDatabase().mimeTypeForFile(path).name().toLatin1();
    job->reply(mime, file);
}

void PageView::registerScheme()
{
    QWebEngineUrlScheme scheme(Scheme);
    // One fixed host: every page of the working directory shares one origin, so the frames of
    // a frameset can reach each other's documents as on a real site.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // A local scheme that may load its own kind: a page's pictures come through it too.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl PageView::urlForFile(const QString &path)
{
    QUrl url;
    url.setScheme(QLatin1String(Scheme));
    url.setHost(QStringLiteral("page"));
    url.setPath(QFileInfo(path).absoluteFilePath());
    return url;
}

namespace {
// One profile for every page view: a scheme handler can be installed once per profile, and the
// profile must outlive its pages, so it belongs to the application. It keeps nothing on disk.
QWebEngineProfile *pageProfile(PageSchemeHandler **handler)
{
    static QWebEngineProfile *profile = nullptr;
    static PageSchemeHandler *schemeHandler = nullptr;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        schemeHandler = new PageSchemeHandler(profile);
        profile->installUrlSchemeHandler(PageView::Scheme, schemeHandler);
        profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls,
                                          false);
    }
    *handler = schemeHandler;
    return profile;
}
} // namespace

PageView::PageView(QWidget *parent)
    : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    setAccessibleName(tr("Page view"));
    setPage(new QWebEnginePage(pageProfile(&m_handler), this));
}

void PageView::setRoot(const QString &folder)
{
    m_handler->setRoot(folder);
}

bool PageView::navigate(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    load(urlForFile(path));
    return true;
}
