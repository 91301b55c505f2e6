// Loading and colouring large pages: SourceSurface against plain QsciScintilla with its own HTML
// lexer. Each measurement runs in a fresh process (bench/run starts them), so that one side's
// heap cannot flatter or burden the other's peak memory.
//
//   bench_surface generate SIZE_MB PATH   writes the deterministic test page
//   bench_surface ours SIZE_MB PATH       SourceSurface::LoadFile, then RecolourPage
//   bench_surface peer SIZE_MB PATH       QsciScintilla::setText, then QsciLexerHTML
//
// "ours" and "peer" print one line: load_ms=... colour_ms=... peak_mb=...

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/insertion.h"
#include "editor/sourcesurface.h"

namespace {

constexpr qint64 MiB = 1024 * 1024;

// ---- the page

// xorshift64*: fixed output for a fixed seed on every platform and library, which the standard
// distributions do not promise.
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
    template <std::size_t N> const char *pick(const char *const (&items)[N])
    {
        return items[below(int(N))];
    }

private:
    quint64 m_state;
};

const char *const Words[] = {
    "the", "page", "editor", "colour", "source", "markup", "table", "link", "picture", "frame",
    "script", "window", "folder", "toolbar", "author", "text", "and", "of", "to", "in", "with", "a",
    "is", "for",
    // Two-, three- and four-byte UTF-8, the last outside the BMP (a UTF-16 surrogate pair).
    "café", "naïve", "Grüße", "façade", "€20", "日本語", "Ελληνικά", "😀"};
const char *const Tags[] = {"P", "DIV", "SPAN", "FONT", "TD", "LI", "H2", "B", "I", "CENTER"};
const char *const Aligns[] = {"left", "center", "right", "justify"};
const char *const Colours[] = {"#FF0000", "#008000", "#0000FF", "navy", "maroon", "teal"};

struct PageWriter
{
    std::string out;
    Random rnd{0x4D61727175696C6CULL}; // fixed seed: the same bytes on every run

    void words(int n)
    {
        for (int k = 0; k < n; ++k) {
            if (k)
                out += ' ';
            out += rnd.pick(Words);
        }
    }
    void line(const std::string &s)
    {
        out += s;
        out += "\r\n";
    }
    std::string number() { return std::to_string(rnd.below(10000)); }

    void paragraph()
    {
        const char *tag = rnd.pick(Tags);
        out += '<';
        out += tag;
        out += " ALIGN=";
        out += rnd.pick(Aligns);
        out += " CLASS=\"c" + number() + "\">";
        words(4 + rnd.below(8));
        out += ' ';
        anchorInline();
        out += ' ';
        words(3 + rnd.below(10));
        out += "</";
        out += tag;
        out += ">\r\n";
        // Plain text lines with the odd "a < b" that opens no tag.
        for (int n = rnd.below(3); n > 0; --n) {
            words(6 + rnd.below(10));
            if (rnd.below(4) == 0)
                out += " 3 < 4 and 5 > 2";
            out += "\r\n";
        }
    }
    void anchorInline()
    {
        out += "<A HREF=\"page" + number() + ".html#s" + number() + "\" TARGET=\"_blank\">";
        words(1 + rnd.below(4));
        out += "</A>";
    }
    void picture()
    {
        out += "<IMG SRC=\"images/pic" + number() + ".gif\" WIDTH=" + number() +
               " HEIGHT=" + number() + " ALT='";
        words(2 + rnd.below(3));
        out += "' BORDER=0>";
        out += rnd.below(2) ? "<BR>\r\n" : "\r\n";
    }
    void script()
    {
        const std::string n = number();
        line("<SCRIPT LANGUAGE=\"JavaScript\">");
        line("<!--");
        line("function f" + n + "(a, b) {");
        line("  if (a < b && b > 0) { return \"<b>\" + a + '</b>'; }");
        line("  document.write('<A HREF=\"x" + n + ".html\">go</A>');");
        line("  return a * " + number() + ";");
        line("}");
        line("//-->");
        line("</SCRIPT>");
    }
    void comment()
    {
        out += "<!-- section " + number() + ": ";
        words(3 + rnd.below(5));
        out += rnd.below(3) == 0 ? "\r\n   continued -->\r\n" : " -->\r\n";
    }
    void table()
    {
        line("<TABLE BORDER=1 CELLPADDING=" + std::to_string(rnd.below(8)) + " BGCOLOR=\"" +
             rnd.pick(Colours) + "\">");
        for (int r = 1 + rnd.below(3); r > 0; --r) {
            out += "<TR>";
            for (int c = 1 + rnd.below(3); c > 0; --c) {
                out += "<TD VALIGN=top>";
                words(1 + rnd.below(5));
                out += "</TD>";
            }
            out += "</TR>\r\n";
        }
        line("</TABLE>");
    }
    void block()
    {
        const int kind = rnd.below(20);
        if (kind < 9)
            paragraph();
        else if (kind < 12)
            picture();
        else if (kind < 14)
            script();
        else if (kind < 16)
            comment();
        else
            table();
    }
};

// Exactly `size` bytes of valid UTF-8 HTML with CR LF line ends.
std::string makePage(qint64 size)
{
    static const std::string tail = "</BODY>\r\n</HTML>\r\n";
    PageWriter w;
    w.out.reserve(size_t(size));
    w.line("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
    w.line("<HTML>");
    w.line("<HEAD>");
    w.line("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">");
    w.line("<TITLE>Benchmark page</TITLE>");
    w.line("</HEAD>");
    w.line("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">");
    // Every block is far shorter than this margin, so the page never overshoots.
    constexpr qint64 Margin = 8192;
    while (qint64(w.out.size() + tail.size()) + Margin < size)
        w.block();
    // Pad with ASCII lines to the exact size; multi-byte characters are never cut.
    qint64 left = size - qint64(w.out.size() + tail.size());
    while (left > 0) {
        const qint64 n = qMin<qint64>(left, 72);
        if (n >= 2) {
            w.out.append(size_t(n - 2), 'x');
            w.out += "\r\n";
        } else {
            w.out += ' ';
        }
        left -= n;
    }
    w.out += tail;
    return w.out;
}

int generate(qint64 sizeMb, const QString &path)
{
    if (sizeMb <= 0 || sizeMb > 4096) {
        std::fprintf(stderr, "bench_surface: size must be 1 to 4096 MB\n");
        return 2;
    }
    const std::string page = makePage(sizeMb * MiB);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(page.data(), qint64(page.size())) != qint64(page.size()) || !file.flush()) {
        std::fprintf(stderr, "bench_surface: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

// ---- measuring

// A "VmXxx:" field of /proc/self/status, in bytes.
qint64 statusField(const char *name)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char buf[256];
    qint64 kb = -1;
    const size_t len = std::strlen(name);
    while (std::fgets(buf, sizeof buf, f)) {
        if (std::strncmp(buf, name, len) == 0 && buf[len] == ':') {
            kb = std::atoll(buf + len + 1);
            break;
        }
    }
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

// The resident size now; also starts the high-water mark afresh where the kernel allows it, so
// the peak reported afterwards belongs to the measured work alone.
qint64 residentBeforeWork()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    return statusField("VmRSS");
}

struct Figures
{
    double loadMs = 0;
    double colourMs = 0;
    double peakMb = 0;
};

void print(const Figures &f)
{
    std::printf("load_ms=%.3f colour_ms=%.3f peak_mb=%.3f\n", f.loadMs, f.colourMs, f.peakMb);
    std::fflush(stdout);
}

int fail(const char *what)
{
    std::fprintf(stderr, "bench_surface: %s\n", what);
    return 1;
}

int runOurs(const QString &path)
{
    SourceSurface surface;
    surface.resize(800, 600);
    QApplication::processEvents();

    Figures f;
    const qint64 before = residentBeforeWork();
    QElapsedTimer timer;
    timer.start();
    const SourceSurface::LoadResult loaded = surface.LoadFile(path);
    f.loadMs = timer.nsecsElapsed() / 1e6;
    if (!loaded.ok)
        return fail(qPrintable(QStringLiteral("LoadFile failed: ") + loaded.error));
    timer.restart();
    RecolourPage(surface);
    f.colourMs = timer.nsecsElapsed() / 1e6;
    f.peakMb = double(statusField("VmHWM") - before) / MiB;

    // A benchmark that measured the wrong thing is worse than none.
    if (loaded.undecodable || surface.format().encoding != "UTF-8")
        return fail("the page was not read as UTF-8");
    if (surface.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) != QFileInfo(path).size())
        return fail("the surface does not hold the whole page");
    const qsizetype script =
        surface.Find(QStringLiteral("<SCRIPT"), 0, std::nullopt, SourceSurface::MatchCase);
    if (script < 0 || surface.inkAt(script) != Ink::Script)
        return fail("the page was not coloured");
    print(f);
    return 0;
}

int runPeer(const QString &path)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.resize(800, 600);
    QApplication::processEvents();

    Figures f;
    const qint64 before = residentBeforeWork();
    QElapsedTimer timer;
    timer.start();
    {
        // Read and convert as a plain QScintilla program does; both sides start from the path.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail("cannot read the page");
        const QByteArray bytes = file.readAll();
        editor.setText(QString::fromUtf8(bytes));
    }
    f.loadMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    editor.setLexer(new QsciLexerHTML(&editor));
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    f.colourMs = timer.nsecsElapsed() / 1e6;
    f.peakMb = double(statusField("VmHWM") - before) / MiB;

    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (length != QFileInfo(path).size())
        return fail("the editor does not hold the whole page");
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) != length)
        return fail("the lexer did not colour the whole page");
    print(f);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_surface generate|ours|peer SIZE_MB PATH\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return usage();
    const QByteArray mode = argv[1];
    bool numeric = false;
    const qint64 sizeMb = QByteArray(argv[2]).toLongLong(&numeric);
    const QString path = QString::fromLocal8Bit(argv[3]);
    if (!numeric)
        return usage();
    if (mode == "generate")
        return generate(sizeMb, path);
    if (mode != "ours" && mode != "peer")
        return usage();

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Marquill"));
    return mode == "ours" ? runOurs(path) : runPeer(path);
}
