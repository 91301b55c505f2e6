#pragma once
// Replace All over the source surface: every match of a text replaced in one edit, so that a large
// page with many matches takes one pass and one undo step.

#include <QString>

class SourceSurface;

// Replaces every match of `text` from the UTF-16 index `start` on by `replacement`; `options` are
// those of SourceSurface::Find (MatchCase, WholeWord). The matches are those of the page as it
// was: each search goes on after the previous match, so the replacement's own text is never
// searched again and the command always ends. The replacements take the surface's insertion ink
// and the rest of the page keeps its colours. The whole command is one undo step, fires the
// surface's Change once the text is in, and leaves the caret after the last replacement with
// nothing selected. Returns the number of replacements; with none, nothing changes at all.
qsizetype replaceAll(SourceSurface &surface, const QString &text, const QString &replacement,
                     qsizetype start, int options);
