#include "platform/helpviewer.h"

#include "platform/folders.h"
#include "platform/helpwindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace {
QPointer<HelpWindow> g_window;
Shell *g_shell = nullptr;

bool showHelpDocument(const QString &path, const QString &anchor)
{
    // A missing manual leaves everything as it was: no empty help window appears.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    if (!g_window) {
        g_window = new HelpWindow;
        g_window->setShell(g_shell);
        // One help window for the whole run; it goes with the program.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_window.data(),
                         &QObject::deleteLater);
    }
    return g_window->showDocument(path, anchor);
}
} // namespace

QString manualPath()
{
    return joinPath(resourceDir(), QStringLiteral("help/using-marquill.html"));
}

QString htmlReferencePath()
{
    return joinPath(resourceDir(), QStringLiteral("help/html-reference.html"));
}

QString helpTopicAnchor(int topic)
{
    return QStringLiteral("topic%1").arg(topic);
}

bool ShowHelpTopic(int topic)
{
    // A topic the manual does not have shows its contents rather than nothing.
    const bool known =
        std::find(HelpTopic::All.begin(), HelpTopic::All.end(), topic) != HelpTopic::All.end();
    return showHelpDocument(manualPath(), known ? helpTopicAnchor(topic) : QString());
}

bool ShowManual()
{
    return showHelpDocument(manualPath(), {});
}

bool ShowHtmlReference()
{
    return showHelpDocument(htmlReferencePath(), {});
}

void setHelpShell(Shell *shell)
{
    g_shell = shell;
    if (g_window)
        g_window->setShell(shell);
}

HelpWindow *helpWindow()
{
    return g_window.data();
}
