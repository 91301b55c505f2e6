#include "editor/htmlcolouring.h"

#include "markup/markup.h"

#include <cstring>

namespace HtmlColouring {

namespace {

// State layout: the low four bits say where the scanner is; inside a tag two more bits hold an
// open quote and one bit says an "=" was just seen (only a quote right after "=" opens a value,
// so a stray apostrophe in a tag cannot swallow the rest of the page).
enum Where : int {
    InText = 0,
    InTag = 1,     // generic markup, tag ink
    InLink = 2,    // <A ...> or </A ...>, link ink
    InPicture = 3, // <IMG ...>, picture ink
    InComment = 4, // <!-- ... -->, tag ink
    InScript = 5,  // <SCRIPT ... up to </SCRIPT, script ink
    InScriptEnd = 6, // the closing </SCRIPT ...>, script ink
};
constexpr int WhereMask = 0x0f;
constexpr int QuoteShift = 4; // 0 none, 1 double, 2 single
constexpr int QuoteMask = 0x3 << QuoteShift;
constexpr int AfterEquals = 1 << 6;

constexpr char style(Ink ink)
{
    return char(ink);
}

constexpr char inkOf(int where)
{
    switch (where) {
    case InTag:
    case InComment:
        return style(Ink::Tag);
    case InLink:
        return style(Ink::Link);
    case InPicture:
        return style(Ink::Picture);
    case InScript:
    case InScriptEnd:
        return style(Ink::Script);
    default:
        return style(Ink::Normal);
    }
}

inline char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

inline bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool isLineEnd(const char *doc, qsizetype docLen, qsizetype i)
{
    return doc[i] == '\n' || (doc[i] == '\r' && (i + 1 >= docLen || doc[i + 1] != '\n'));
}

// True when doc[i..] starts with the lower-case ASCII word, ignoring case.
inline bool startsWithWord(const char *doc, qsizetype docLen, qsizetype i, const char *word)
{
    const qsizetype n = qsizetype(std::strlen(word));
    if (i + n > docLen)
        return false;
    for (qsizetype k = 0; k < n; ++k) {
        if (lower(doc[i + k]) != word[k])
            return false;
    }
    return true;
}

// A tag name ends at a blank, a line end, ">" or "/", or at the end of the page.
inline bool endsName(const char *doc, qsizetype docLen, qsizetype i)
{
    if (i >= docLen)
        return true;
    const char c = doc[i];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '>' || c == '/';
}

inline bool nameFollows(const char *doc, qsizetype docLen, qsizetype i, const char *word)
{
    return startsWithWord(doc, docLen, i, word) &&
           endsName(doc, docLen, i + qsizetype(std::strlen(word)));
}

// What a "<" at i opens, or InText when it opens nothing ("a < b").
int opened(const char *doc, qsizetype docLen, qsizetype i)
{
    if (i + 1 >= docLen)
        return InText;
    const char next = doc[i + 1];
    if (next == '!')
        return startsWithWord(doc, docLen, i, "<!--") ? InComment : InTag;
    if (next == '/')
        return nameFollows(doc, docLen, i + 2, "a") ? InLink : InTag;
    if (next == '?')
        return InTag;
    if (!isAsciiLetter(next))
        return InText;
    if (nameFollows(doc, docLen, i + 1, "a"))
        return InLink;
    if (nameFollows(doc, docLen, i + 1, "img"))
        return InPicture;
    if (nameFollows(doc, docLen, i + 1, "script"))
        return InScript;
    return InTag;
}

} // namespace

State colour(const char *doc, qsizetype docLen, qsizetype from, qsizetype to, char *styles,
             State state, const std::function<void(State)> &onLineEnd)
{
    char *out = styles - from; // out[i] for document index i
    qsizetype i = from;

    // Reports every line end in doc[a, b) while the state stays the same.
    const auto lineEndsIn = [&](qsizetype a, qsizetype b) {
        if (!onLineEnd)
            return;
        for (qsizetype k = a; k < b; ++k) {
            if (isLineEnd(doc, docLen, k))
                onLineEnd(state);
        }
    };
    // Fills doc[a, b) with one ink and reports its line ends.
    const auto run = [&](qsizetype a, qsizetype b, char ink) {
        std::memset(out + a, ink, size_t(b - a));
        lineEndsIn(a, b);
    };

    while (i < to) {
        const int where = state & WhereMask;
        switch (where) {
        case InText: {
            const void *hit = std::memchr(doc + i, '<', size_t(to - i));
            const qsizetype lt = hit ? static_cast<const char *>(hit) - doc : to;
            run(i, lt, style(Ink::Normal));
            i = lt;
            if (i >= to)
                break;
            const int opens = opened(doc, docLen, i);
            if (opens == InText) {
                out[i++] = style(Ink::Normal);
            } else if (opens == InComment) {
                const qsizetype end = qMin(i + 4, to);
                run(i, end, style(Ink::Tag));
                i = end;
                state = InComment;
            } else {
                out[i++] = inkOf(opens);
                state = opens;
            }
            break;
        }
        case InTag:
        case InLink:
        case InPicture: {
            const char ink = inkOf(where);
            const char c = doc[i];
            out[i] = ink;
            const int quote = (state & QuoteMask) >> QuoteShift;
            if (quote) {
                if ((quote == 1 && c == '"') || (quote == 2 && c == '\''))
                    state = where;
            } else if (c == '>') {
                state = InText;
            } else if (c == '=') {
                state = where | AfterEquals;
            } else if (state & AfterEquals) {
                if (c == '"')
                    state = where | (1 << QuoteShift);
                else if (c == '\'')
                    state = where | (2 << QuoteShift);
                else if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                    state = where;
            }
            ++i;
            if (onLineEnd && isLineEnd(doc, docLen, i - 1))
                onLineEnd(state);
            break;
        }
        case InComment: {
            // Jump to the next "-" that may start "-->".
            qsizetype k = i;
            while (k < to) {
                const void *hit = std::memchr(doc + k, '-', size_t(to - k));
                if (!hit) {
                    k = to;
                    break;
                }
                k = static_cast<const char *>(hit) - doc;
                if (startsWithWord(doc, docLen, k, "-->"))
                    break;
                ++k;
            }
            if (k >= to) {
                run(i, to, style(Ink::Tag));
                i = to;
                break;
            }
            run(i, k, style(Ink::Tag));
            const qsizetype end = qMin(k + 3, to);
            run(k, end, style(Ink::Tag));
            i = end;
            state = InText;
            break;
        }
        case InScript: {
            qsizetype k = i;
            while (k < to) {
                const void *hit = std::memchr(doc + k, '<', size_t(to - k));
                if (!hit) {
                    k = to;
                    break;
                }
                k = static_cast<const char *>(hit) - doc;
                if (startsWithWord(doc, docLen, k, "</script"))
                    break;
                ++k;
            }
            if (k >= to) {
                run(i, to, style(Ink::Script));
                i = to;
                break;
            }
            run(i, k, style(Ink::Script));
            i = k;
            state = InScriptEnd;
            break;
        }
        case InScriptEnd:
        default: {
            const char c = doc[i];
            out[i] = style(Ink::Script);
            ++i;
            if (c == '>')
                state = InText;
            if (onLineEnd && isLineEnd(doc, docLen, i - 1))
                onLineEnd(state);
            break;
        }
        }
    }
    return state;
}

} // namespace HtmlColouring
