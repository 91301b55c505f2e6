/*
 * Finds and rewrites the page's BODY start tag by querying Scintilla directly, with every position
 * a byte offset. findBodyTag walks through the "<body" matches and accepts the first whose name
 * really ends there. replaceBodyTag saves the selection, scroll and typing ink, rewrites the range
 * as one undo step, then maps the old positions onto the new text. isBlankPage scans the bytes one
 * by one.
 */
#include "editor/pagebody.h"

#include "editor/sourcesurface.h"
#include "markup/bodytag.h"

#include <cstring>

namespace {
long sci(const SourceSurface &s, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return s.SendScintilla(msg, w, l);
}

// The first occurrence of `text` in [from, to) of the surface's bytes, or -1.
long search(const SourceSurface &s, long from, long to, const char *text, int flags)
{
    sci(s, QsciScintillaBase::SCI_SETSEARCHFLAGS, flags);
    sci(s, QsciScintillaBase::SCI_SETTARGETRANGE, from, to);
    return s.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, uintptr_t(std::strlen(text)),
                           text);
}
} // namespace

BodyTagRange findBodyTag(const SourceSurface &s)
{
    const long length = sci(s, QsciScintillaBase::SCI_GETLENGTH);
    long from = 0;
    while (from < length) {
        const long at = search(s, from, length, "<body", 0); // any letter case
        if (at < 0)
            return {};
        const long after = at + 5;
        // Only the byte after the match is tested, so "<bodyx" is rejected and the search resumes
        // at the "x", one byte past the "<body" that failed.
        if (after < length && endsTagName(QChar(char16_t(
                                  sci(s, QsciScintillaBase::SCI_GETCHARAT, after) & 0xFF)))) {
            const long close = search(s, after, length, ">", QsciScintillaBase::SCFIND_MATCHCASE);
            // A "<" before the ">" starts the next tag: this one is never closed.
            if (close < 0 || search(s, after, close, "<", QsciScintillaBase::SCFIND_MATCHCASE) >= 0)
                return {};
            BodyTagRange range;
            range.start = at;
            range.end = close + 1;
            const auto *bytes = reinterpret_cast<const char *>(
                sci(s, QsciScintillaBase::SCI_GETRANGEPOINTER, at, range.end - at));
            range.text = QString::fromUtf8(bytes, range.end - at);
            return range;
        }
        from = after;
    }
    return {};
}

void replaceBodyTag(SourceSurface &s, const BodyTagRange &range, const QString &tag)
{
    const long anchor = sci(s, QsciScintillaBase::SCI_GETANCHOR);
    const long caret = sci(s, QsciScintillaBase::SCI_GETCURRENTPOS);
    const long firstLine = sci(s, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = sci(s, QsciScintillaBase::SCI_GETXOFFSET);
    const Ink typing = s.insertionInk();

    s.beginUndoAction();
    sci(s, QsciScintillaBase::SCI_SETSEL, range.start, range.end);
    s.setInsertionInk(Ink::Tag);
    s.setSelText(tag);
    s.setInsertionInk(typing);
    s.endUndoAction();

    // The new tag's length is read from the caret that setSelText leaves after it. For example, a
    // 20-byte tag at 10..30 rewritten as 26 bytes gives a shift of 6, so a caret at 100 moves to
    // 106, and one inside the old tag lands at 36.
    const long written = sci(s, QsciScintillaBase::SCI_GETCURRENTPOS) - range.start;
    const long shift = written - (range.end - range.start);
    const auto moved = [&](long pos) {
        if (pos <= range.start)
            return pos;
        if (pos >= range.end)
            return pos + shift;
        return range.start + written;
    };
    sci(s, QsciScintillaBase::SCI_SETSEL, moved(anchor), moved(caret));
    sci(s, QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, firstLine);
    sci(s, QsciScintillaBase::SCI_SETXOFFSET, xOffset);
}

bool isBlankPage(const SourceSurface &s)
{
    const long length = sci(s, QsciScintillaBase::SCI_GETLENGTH);
    // Any byte other than the five ASCII blanks makes the page non-blank, and that includes every
    // byte of a non-ASCII character.
    for (long pos = 0; pos < length; ++pos) {
        const int c = int(sci(s, QsciScintillaBase::SCI_GETCHARAT, pos) & 0xFF);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            return false;
    }
    return true;
}
