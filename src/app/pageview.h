#pragma once
// Page view: the page rendered by Qt WebEngine. Files are served through a scheme of our own so
// that "Temp.thm" renders as HTML (Chromium shows unknown extensions as text), pictures and links
// resolve against the working directory, and pages of any size load (setHtml stops at 2 MB).
// Only files inside the working directory are served, so a page's script cannot read the rest of
// the author's files.

#include <QString>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

class PageSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void setRoot(const QString &folder) { m_root = folder; }
    QString root() const { return m_root; }
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString m_root;
};

class PageView : public QWebEngineView
{
    Q_OBJECT
public:
    static constexpr const char *Scheme = "marquill";
    // Must run before the application object exists.
    static void registerScheme();
    // The address under which a local file is shown.
    static QUrl urlForFile(const QString &path);

    explicit PageView(QWidget *parent = nullptr);
    // The folder whose files pages may load (the working directory).
    void setRoot(const QString &folder);
    // Shows a local file; false when it is outside the working directory or missing.
    bool navigate(const QString &path);

private:
    PageSchemeHandler *m_handler = nullptr;
};
