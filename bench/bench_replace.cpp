// Replace All over a large page: the Find and Replace window against sed doing the same
// replacement on the same page. Each measurement runs in a fresh process (bench/run starts them).
//
//   bench_replace generate PATH   writes the deterministic 10 MB page with 100,000 matches
//   bench_replace ours PATH       loads and colours the page, then times Replace All in the window
//   bench_replace peer PATH       times sed as a whole process, output to a file
//
// "ours" prints replace_ms=... undo_ms=..., "peer" prints replace_ms=...; both check that the
// result is the page with every match replaced, and fail otherwise.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "dialogs/frmfindre.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/prompts.h"

namespace {

constexpr qint64 PageSize = 10 * 1024 * 1024;
constexpr int Matches = 100000;
const char *const SearchText = "colour";
// Longer than the search text and containing it: the replacement must never be searched again.
const char *const Replacement = "tint colour";

// xorshift64*: fixed output for a fixed seed on every platform and library.
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1DULL;
    }
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 m_state;
};

// None of them contains the search text; some are two-, three- and four-byte UTF-8, the last
// outside the BMP.
const char *const Words[] = {"the",  "page",  "editor", "source", "markup", "table",
                             "link", "frame", "and",    "of",     "to",     "in",
                             "café", "naïve", "Grüße",  "€20",    "日本語", "😀"};

// Exactly PageSize bytes of valid UTF-8 HTML with CR LF line ends and exactly Matches matches,
// one in each table cell.
std::string makePage()
{
    static const std::string head = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n"
                                    "<HTML>\r\n<HEAD>\r\n"
                                    "<META HTTP-EQUIV=\"Content-Type\" "
                                    "CONTENT=\"text/html; charset=UTF-8\">\r\n"
                                    "<TITLE>Replace benchmark</TITLE>\r\n</HEAD>\r\n"
                                    "<BODY>\r\n<TABLE BORDER=1>\r\n";
    static const std::string tail = "</TABLE>\r\n</BODY>\r\n</HTML>\r\n";
    static const std::string cellEnd = "</TD>\r\n";
    Random rnd{0x5265706C616365ULL};
    const auto word = [&] { return std::string(Words[rnd.below(int(std::size(Words)))]); };
    std::string out = head;
    out.reserve(size_t(PageSize));
    const qint64 body = PageSize - qint64(head.size() + tail.size());
    for (qint64 i = 0; i < Matches; ++i) {
        const size_t cellStop = head.size() + size_t(body * (i + 1) / Matches) - cellEnd.size();
        out += "<TD CLASS=\"c" + std::to_string(rnd.below(10000)) + "\">";
        for (int n = 1 + rnd.below(3); n > 0; --n)
            out += word() + ' ';
        out += SearchText;
        for (;;) {
            const std::string w = ' ' + word();
            if (out.size() + w.size() > cellStop)
                break;
            out += w;
        }
        out.append(cellStop - out.size(), '.');
        out += cellEnd;
    }
    out += tail;
    return out;
}

int fail(const char *what)
{
    std::fprintf(stderr, "bench_replace: %s\n", what);
    return 1;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page with every match replaced, as both sides must leave it.
QByteArray expected(const QByteArray &page)
{
    return QByteArray(page).replace(SearchText, Replacement);
}

int generate(const QString &path)
{
    const std::string page = makePage();
    const QByteArray bytes = QByteArray::fromStdString(page);
    if (bytes.size() != PageSize || bytes.count(SearchText) != Matches)
        return fail("the generated page is not what it should be");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return fail("cannot write the page");
    return 0;
}

int runOurs(const QString &path)
{
    const QByteArray original = readFile(path);
    SourceSurface surface;
    surface.resize(800, 600);
    surface.show();
    if (!surface.LoadFile(path).ok || surface.format().encoding != "UTF-8")
        return fail("the page was not read as UTF-8");
    RecolourPage(surface);
    int changes = 0;
    QObject::connect(&surface, &SourceSurface::Change, [&changes] { ++changes; });

    ScriptedPrompts prompts;
    frmFindRe window(surface, prompts, nullptr);
    window.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QString::fromUtf8(SearchText));
    window.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QString::fromUtf8(Replacement));
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    window.cmdFind(2)->click();
    const double replaceMs = timer.nsecsElapsed() / 1e6;

    if (!prompts.asked.isEmpty())
        return fail("Replace All asked something");
    if (surface.Text().toUtf8() != expected(original))
        return fail("Replace All did not leave the page with every match replaced");
    if (changes == 0)
        return fail("Replace All did not report the change");
    const qsizetype tag =
        surface.Find(QStringLiteral("</TABLE>"), 0, std::nullopt, SourceSurface::MatchCase);
    const qsizetype replaced = surface.Find(QString::fromUtf8(Replacement), tag - 200, std::nullopt,
                                            SourceSurface::MatchCase);
    if (tag < 0 || surface.inkAt(tag) != Ink::Tag || replaced < 0 ||
        surface.inkAt(replaced) != Ink::Normal)
        return fail("Replace All lost the colours of the page");

    timer.restart();
    surface.undo();
    const double undoMs = timer.nsecsElapsed() / 1e6;
    if (surface.Text().toUtf8() != original)
        return fail("one undo did not bring the page back");
    std::printf("replace_ms=%.3f undo_ms=%.3f\n", replaceMs, undoMs);
    return 0;
}

int runPeer(const QString &path)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail("no temporary folder");
    const QString output = dir.filePath(QStringLiteral("sed-output.html"));
    QProcess sed;
    // Bytes, not characters: the fastest sed can be, and exact on any page.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    sed.setProcessEnvironment(env);
    sed.setStandardOutputFile(output);
    const QString script = QStringLiteral("s/%1/%2/g")
                               .arg(QString::fromUtf8(SearchText), QString::fromUtf8(Replacement));

    QElapsedTimer timer;
    timer.start();
    sed.start(QStringLiteral("sed"), {script, path});
    if (!sed.waitForFinished(-1) || sed.exitStatus() != QProcess::NormalExit || sed.exitCode() != 0)
        return fail("sed failed");
    const double replaceMs = timer.nsecsElapsed() / 1e6;

    if (readFile(output) != expected(readFile(path)))
        return fail("sed did not leave the page with every match replaced");
    std::printf("replace_ms=%.3f\n", replaceMs);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_replace generate|ours|peer PATH\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return usage();
    const QByteArray mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (mode == "generate")
        return generate(path);
    if (mode != "ours" && mode != "peer")
        return usage();

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Marquill"));
    return mode == "ours" ? runOurs(path) : runPeer(path);
}
