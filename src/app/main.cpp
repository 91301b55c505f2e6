// tavrel: the Marquill program.

#include "app/frtfeditor.h"
#include "app/pageview.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "platform/shell.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    // Answered before anything graphical starts.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: tavrel [page.html]\n"
                        "Marquill, an HTML source editor. Opens the page given, if any.\n"
                        "\n"
                        "  --help     show this text\n"
                        "  --version  show the version\n");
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
    PageView::registerScheme();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marquill"));
    QApplication::setApplicationVersion(QStringLiteral(MARQUILL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("marquill"));
    initIconTheme();

    // The page is every argument after the program's name, joined by single blanks, so an
    // unquoted path with blanks still opens.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);

    QtPrompts prompts;
    QtShell shell;
    fRTFEditor window(prompts, shell);
    window.Form_Load(words.join(QLatin1Char(' ')));
    window.show();
    return app.exec();
}
