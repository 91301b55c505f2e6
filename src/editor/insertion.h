#pragma once
// The coloured insertion that every command and dialog uses to write into the page: set the ink,
// append the piece at the caret, and at the end go back to the normal ink for typing.

#include <QString>

#include "markup/markup.h"

class SourceSurface;

// Makes the surface's element colours those of the current colour scheme.
void RefreshElementColours(SourceSurface &surface);
// Sets the insertion ink to `ink` (the tag ink unless told otherwise) and appends the fragment.
void InsertTag(SourceSurface &surface, const QString &fragment, Ink ink = Ink::Tag);
// Sets the insertion ink to normal and appends the fragment.
void InsertText(SourceSurface &surface, const QString &fragment);
// Typing goes on in the normal ink.
void ResetTypingColour(SourceSurface &surface);
// Writes the fragment over the selection.
void ReplaceSelection(SourceSurface &surface, const QString &fragment);
// Writes open + selection + close over the selection; the insertion ink is not touched.
void WrapSelection(SourceSurface &surface, const QString &open, const QString &close);
// Recolours the whole page by the current scheme; changes colours only.
void RecolourPage(SourceSurface &surface);

// Appending: the selected text followed by the fragment, written over the selection, so a
// selection stays and takes the insertion ink with the fragment.
void Append(SourceSurface &surface, const QString &fragment);

// Writes a whole piece of markup at the caret as one undo step: refresh the colours, append each
// piece in its ink, reset the typing ink.
void insertMarkup(SourceSurface &surface, const Markup &markup);
