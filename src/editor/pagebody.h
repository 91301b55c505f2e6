#pragma once
// The page's first BODY start tag, found and rewritten in the source surface itself: the page
// properties window reads it every second while it is open, so it is never copied whole.

#include <QString>

class SourceSurface;

struct BodyTagRange
{
    long start = -1; // byte positions of the surface: the "<" and just after the ">"
    long end = -1;
    QString text; // the whole start tag
    bool found() const { return start >= 0; }
};

// The first "<BODY" in any letter case that is followed by a blank, "/" or ">", through the next
// ">". Not found when there is none, or when no ">" closes it before the next "<" (a rewrite
// would otherwise take the following markup, or the rest of the page, for the tag).
BodyTagRange findBodyTag(const SourceSurface &surface);

// Writes `tag` over the range in the tag ink as one undo step. The ink for typing and the author's
// selection stay as they were (moved along when they lay after the tag; after the new tag when
// they overlapped it), and so does the scroll position.
void replaceBodyTag(SourceSurface &surface, const BodyTagRange &range, const QString &tag);

// Whether the page holds nothing but blanks and line breaks (or nothing at all).
bool isBlankPage(const SourceSurface &surface);
