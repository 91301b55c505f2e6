/*
 * Helpers shared by the test programs. enterSandbox() points HOME and the XDG folders at a
 * temporary folder that lives as long as the process, and must run before QApplication exists.
 * runJavaScript() and findTextCount() turn Qt WebEngine callbacks into blocking calls: the
 * callback stores the value and emits Answer::arrived, and a QSignalSpy waits for that signal.
 * onNextModal() polls for a modal window on zero-delay timers, and unnamedControls() walks a
 * window's accessibility tree. MainWindow builds the real editor window over its own temporary
 * working directory.
 */
#include "testsupport.h"

#include "app/frtfeditor.h"
#include "app/pageview.h"
#include "markup/markup.h"
#include "editor/sourcesurface.h"
#include "platform/settings.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <QSignalSpy>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>

namespace testsupport {

namespace {
// Empty until enterSandbox() sets it.
QString g_root;
}

void enterSandbox()
{
    // Static, so the folder is made once, lives until the process exits and is removed then. The
    // program aborts because no test may fall back to the real home.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/marquill-test-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    g_root = dir.path();
    const auto set = [](const char *name, const QString &sub) {
        const QString path = g_root + sub;
        QDir().mkpath(path);
        // Owner-only permissions; the XDG base directory rules require this mode for
        // XDG_RUNTIME_DIR.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ::setenv(name, QFile::encodeName(path).constData(), 1);
    };
    set("HOME", QStringLiteral("/home"));
    set("XDG_CONFIG_HOME", QStringLiteral("/home/.config"));
    set("XDG_DATA_HOME", QStringLiteral("/home/.local/share"));
    set("XDG_CACHE_HOME", QStringLiteral("/home/.cache"));
    set("XDG_STATE_HOME", QStringLiteral("/home/.local/state"));
    set("XDG_RUNTIME_DIR", QStringLiteral("/runtime"));
    ::unsetenv("XDG_DOCUMENTS_DIR");
    // Qt WebEngine refuses to run as root with its sandbox on.
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // Qt WebEngine needs this attribute, and it must be set before QApplication is constructed.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PageView::registerScheme();
}

void clearSettings()
{
    // Opens the same INI file that Settings uses; sync() writes the emptied store out at once.
    QSettings s(Settings::fileName(), QSettings::IniFormat);
    s.clear();
    s.sync();
}

QString inks(const SourceSurface &surface)
{
    static const char letters[] = "NTLPS";
    QString out;
    // The ink's int value indexes the letter table: inks 1, 1, 1, 0 give "TTTN".
    for (qsizetype i = 0, n = surface.textLength(); i < n; ++i)
        out += QLatin1Char(letters[int(surface.inkAt(i))]);
    return out;
}

QString inks(const Markup &markup)
{
    static const char letters[] = "NTLPS";
    QString out;
    for (const Piece &p : markup.pieces())
        out += QString(p.text.size(), QLatin1Char(letters[int(p.ink)]));
    return out;
}

void onNextModal(std::function<void(QWidget *)> handle, int tries)
{
    // The zero-delay timer fires only inside the event loop that the modal dialog's exec() runs.
    // Each miss queues another timer, so with tries 200 the check runs up to 201 times; with tries
    // 0 it runs once, and handle is never called if no modal window turns up.
    QTimer::singleShot(0, [handle, tries] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            handle(w);
            return;
        }
        if (tries > 0)
            onNextModal(handle, tries - 1);
    });
}

QStringList unnamedControls(QWidget *window)
{
    static const QList<QAccessible::Role> usable{
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::List,
        QAccessible::SpinBox,    QAccessible::Slider,       QAccessible::PageTabList};
    QStringList unnamed;
    const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *a,
                                                                      int depth) {
        // The depth limit ends the walk on very deep or cyclic trees.
        if (!a || !a->isValid() || depth > 40)
            return;
        const QString name = a->text(QAccessible::Name);
        // These results are thrown away; querying them makes every element answer the way it would
        // for a screen reader.
        a->text(QAccessible::Description);
        a->text(QAccessible::Value);
        a->rect();
        a->state();
        const auto *widget = qobject_cast<const QWidget *>(a->object());
        // Only controls of the listed roles that are backed by a widget visible within the window
        // count. A name made only of spaces counts as no name.
        if (usable.contains(a->role()) && name.trimmed().isEmpty() && widget &&
            widget->isVisibleTo(window))
            unnamed.append(widget->objectName());
        for (int i = 0; i < a->childCount(); ++i)
            walk(a->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return unnamed;
}

QVariant runJavaScript(QWebEnginePage *page, const QString &script)
{
    Answer answer;
    QSignalSpy spy(&answer, &Answer::arrived);
    QVariant result;
    page->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        Q_EMIT answer.arrived();
    });
    // The first check covers an answer that has already come; otherwise wait() spins the event
    // loop for up to 20 s. On a timeout the result is an invalid QVariant.
    if (spy.isEmpty() && !spy.wait(20000))
        return {};
    return result;
}

int findTextCount(QWebEnginePage *page, const QString &text)
{
    Answer answer;
    QSignalSpy spy(&answer, &Answer::arrived);
    // Stays -1 when no callback runs within the wait.
    int found = -1;
    page->findText(text, QWebEnginePage::FindCaseSensitively,
                   [&](const QWebEngineFindTextResult &r) {
                       found = r.numberOfMatches();
                       Q_EMIT answer.arrived();
                   });
    if (spy.isEmpty() && !spy.wait(20000))
        return -1;
    page->findText(QString()); // ends the search
    return found;
}

MainWindow::MainWindow()
{
    // prompts, shell and dir are declared before w, so they are built first and live longer than
    // the window that uses them.
    w = std::make_unique<fRTFEditor>(prompts, shell);
    w->WorkDir = dir.path();
    // Delivers the events posted while the window was built before any test drives it.
    QCoreApplication::sendPostedEvents();
}

// Defined here, where fRTFEditor is complete, because the header only declares it and the
// unique_ptr needs the full type to delete it.
MainWindow::~MainWindow() = default;

SourceSurface &MainWindow::page() const
{
    return *w->rtfData();
}

QString sandboxRoot()
{
    return g_root;
}

QString fixture(const QString &name)
{
    // MARQUILL_FIXTURES is a string literal that the build must define; it is joined to "/" at
    // compile time.
    return QStringLiteral(MARQUILL_FIXTURES "/") + name;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Open and write failures pass silently.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace testsupport
