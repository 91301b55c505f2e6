#pragma once
// The rules by which a page is coloured: markup from "<" to ">" in the tag ink, anchors ("<A" and
// "</A") in the link ink, "<IMG" in the picture ink, "<SCRIPT" through "</SCRIPT>" in the script
// ink, comments in the tag ink, everything else normal. Works on UTF-8 bytes (every marker is
// ASCII), one linear pass, and carries its state across calls so lines can be redone alone.

#include <QtGlobal>

#include <functional>

namespace HtmlColouring {

// The scanner's state between two bytes; 0 is ordinary text. Fits in a Scintilla line state.
using State = int;
inline constexpr State TextState = 0;

// Colours doc[from, to) into styles[0, to - from) (one style byte per document byte, the values
// of Ink), starting in `state`, and returns the state after `to`. Bytes past `to` up to docLen
// may be looked at to decide a marker. onLineEnd, if given, is called with the state after each
// line end in the range, in order.
State colour(const char *doc, qsizetype docLen, qsizetype from, qsizetype to, char *styles,
             State state, const std::function<void(State)> &onLineEnd = {});

} // namespace HtmlColouring
