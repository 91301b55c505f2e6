#pragma once
// Shared by every test program: a sandboxed home, so that no test ever reads or writes the
// user's own settings, registry store or documents.

#include <QApplication>
#include <QString>
#include <QtTest>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "platform/prompts.h"
#include "platform/shell.h"

class QWebEnginePage;
class Markup;
class SourceSurface;
class fRTFEditor;

namespace testsupport {

// Points HOME and the XDG folders at a fresh temporary folder. Must run before QApplication.
void enterSandbox();
// The sandbox root (valid after enterSandbox()).
QString sandboxRoot();
// Absolute path of a file under tests/fixtures.
QString fixture(const QString &name);
// Reads / writes a whole file as bytes; fail the calling test through QVERIFY on error.
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

// Forgets every setting of the sandboxed store.
void clearSettings();

// One letter per UTF-16 unit of the page (or of the markup as it lands in the page): N normal,
// T tag, L link, P picture, S script.
QString inks(const SourceSurface &surface);
QString inks(const Markup &markup);
// Runs handle on the next modal window of ours that opens (the splash, a dialog ...), so a test
// can drive it through its controls.
void onNextModal(std::function<void(QWidget *)> handle, int tries = 200);

// Reads a window as a screen reader does, every element of its accessibility tree with its name,
// description, value, place and state, and returns the object names of the controls a person
// could use (buttons, boxes, lists, fields) that have no name to be read out.
QStringList unnamedControls(QWidget *window);

// Runs a script in a Qt WebEngine page and returns its result (invalid after 20 s without one).
QVariant runJavaScript(QWebEnginePage *page, const QString &script);
// How often the rendered page, frames included, shows the text (find in page); -1 without answer.
int findTextCount(QWebEnginePage *page, const QString &text);

// A main window over a fresh working directory, with scripted prompts and a recording shell; the
// commands that wire themselves once the window is built are wired.
struct MainWindow
{
    ScriptedPrompts prompts;
    RecordingShell shell;
    QTemporaryDir dir; // the working directory
    std::unique_ptr<fRTFEditor> w;

    MainWindow();
    ~MainWindow();
    SourceSurface &page() const;
    QString file(const QString &name) const { return dir.filePath(name); }
};

// A control of a window by its object name; warns when there is none.
template <typename T> T *child(QWidget *window, const char *name)
{
    auto *c = window->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// Tells a signal spy that an asynchronous answer has come.
class Answer : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void arrived();
};

} // namespace testsupport

#define MARQUILL_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        testsupport::enterSandbox();                                                               \
        QApplication app(argc, argv);                                                              \
        app.setApplicationName(QStringLiteral("Marquill"));                                       \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
