#include "editor/findreplace.h"

#include "editor/sourcesurface.h"


#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

// The same mapping as SourceSurface::Find, so Find and Replace All agree on what a match is.
int searchFlags(int options)
{
    int flags = 0;
    if (options & SourceSurface::WholeWord)
        flags |= Sci::SCFIND_WHOLEWORD;
    if (options & SourceSurface::MatchCase)
        flags |= Sci::SCFIND_MATCHCASE;
    return flags;
}

// The replacement as setSelText would write it: with the page's own line ends.
QByteArray inPageForm(const SourceSurface &surface, QString text)
{
    if (surface.lineEnd() == LineEnd::Lf)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    else if (surface.lineEnd() == LineEnd::Cr)
        text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    return text.toUtf8();
}

const char *pageBytes(const SourceSurface &surface)
{
    return static_cast<const char *>(surface.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
}

using Match = std::pair<long, long>; // byte range in the page

// Every match from byte position `from` on, each search going on after the previous match.
std::vector<Match> findMatches(const SourceSurface &surface, const QByteArray &needle, long from,
                               int options)
{
    std::vector<Match> matches;
    const long length = surface.SendScintilla(Sci::SCI_GETLENGTH);
    if (options == SourceSurface::MatchCase) {
        // A case-sensitive match is the same bytes in the same order (the page and the text are
        // both UTF-8), so a plain byte search finds what the widget's search finds, many times
        // faster than asking the widget once per match.
        const std::string_view page(pageBytes(surface), size_t(length));
        const std::boyer_moore_horspool_searcher searcher(needle.cbegin(), needle.cend());
        for (auto at = page.begin() + from;;) {
            at = std::search(at, page.end(), searcher);
            if (at == page.end())
                break;
            const long begin = long(at - page.begin());
            matches.emplace_back(begin, begin + long(needle.size()));
            at += needle.size();
        }
        return matches;
    }
    // Case-insensitive and whole-word matching are the widget's own rules.
    surface.SendScintilla(Sci::SCI_SETSEARCHFLAGS, searchFlags(options));
    while (from < length) {
        surface.SendScintilla(Sci::SCI_SETTARGETRANGE, from, length);
        const long found = surface.SendScintilla(Sci::SCI_SEARCHINTARGET, uintptr_t(needle.size()),
                                                 needle.constData());
        if (found < 0)
            break;
        const long end = surface.SendScintilla(Sci::SCI_GETTARGETEND);
        matches.emplace_back(found, end);
        from = end > found ? end : surface.SendScintilla(Sci::SCI_POSITIONAFTER, found);
    }
    return matches;
}

// Copies the styles of [from, to) to `out`, through a small buffer, since the widget hands out
// styles only interleaved with the text.
char *copyStyles(const SourceSurface &surface, long from, long to, char *out, QByteArray &buffer)
{
    constexpr long Piece = 64 * 1024;
    for (long p = from; p < to; p += Piece) {
        const long end = std::min(to, p + Piece);
        buffer.resize(2 * (end - p) + 2);
        surface.SendScintilla(Sci::SCI_GETSTYLEDTEXT, p, end, buffer.data());
        const char *styled = buffer.constData();
        for (long i = 0; i < end - p; ++i)
            *out++ = styled[2 * i + 1];
    }
    return out;
}

// One edit of the page: the byte range [from, to) becomes `text`, coloured with `styles`.
using Edit = SourceSurface::RangeEdit;

// Two matches closer than this go into one edit that rewrites the text between them too. An edit
// of its own costs the widget a fixed amount, and undoing it costs work that grows with its
// position in the page (every undone change is reported with its character offset, counted from
// the top); rewriting the text between costs work that grows with the gap.
long separateEditGap(long position)
{
    return 2048 + position / 8;
}

std::vector<Edit> planEdits(const SourceSurface &surface, const std::vector<Match> &matches,
                            const QByteArray &with, char ink)
{
    std::vector<Edit> edits;
    const char *doc = pageBytes(surface);
    QByteArray buffer;
    for (size_t i = 0; i < matches.size();) {
        size_t j = i + 1;
        while (j < matches.size() &&
               matches[j].first - matches[j - 1].second < separateEditGap(matches[j].first))
            ++j;
        Edit edit{matches[i].first, matches[j - 1].second, {}, {}};
        qsizetype length = 0;
        for (size_t k = i; k < j; ++k)
            length += (k > i ? matches[k].first - matches[k - 1].second : 0) + with.size();
        edit.text.resize(length);
        edit.styles.resize(length);
        char *t = edit.text.data();
        char *s = edit.styles.data();
        for (size_t k = i; k < j; ++k) {
            if (k > i) {
                const long gapFrom = matches[k - 1].second;
                const long gapTo = matches[k].first;
                t = std::copy(doc + gapFrom, doc + gapTo, t);
                s = copyStyles(surface, gapFrom, gapTo, s, buffer);
            }
            t = std::copy(with.cbegin(), with.cend(), t);
            s = std::fill_n(s, with.size(), ink);
        }
        edits.push_back(std::move(edit));
        i = j;
    }
    return edits;
}

} // namespace

qsizetype replaceAll(SourceSurface &surface, const QString &text, const QString &replacement,
                     qsizetype start, int options)
{
    if (text.isEmpty())
        return 0;
    const std::vector<Match> matches =
        findMatches(surface, text.toUtf8(), long(surface.positionFromIndex(start)), options);
    if (matches.empty())
        return 0;
    const std::vector<Edit> edits =
        planEdits(surface, matches, inPageForm(surface, replacement), char(surface.insertionInk()));

    surface.replaceRanges(edits);
    return qsizetype(matches.size());
}
