// tavrel: the Marquill program.

#include "app/frtfeditor.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    // Answered before anything graphical starts.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: tavrel [page.html]\n"
                        "Marquill, an HTML source editor. Opens the page given, if any.\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Marquill %s\n", MARQUILL_VERSION);
            return 0;
        }
    }
    // Qt WebEngine refuses to run as root with its sandbox on.
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marquill"));
    QApplication::setApplicationVersion(QStringLiteral(MARQUILL_VERSION));

    // The page is every argument after the program's name, joined by single blanks, so an
    // unquoted path with blanks still opens.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    const QString page = words.join(QLatin1Char(' '));

    QtPrompts prompts;
    QtShell shell;
    fRTFEditor window(prompts, shell);
    window.show();
    if (!page.isEmpty())
        window.LoadPage(page);
    return app.exec();
}
