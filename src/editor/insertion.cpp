/*
 * Thin helpers over SourceSurface for writing coloured text at the caret. InsertTag and InsertText
 * choose the ink with setSelColor, which also recolours any existing selection, then Append writes
 * the selected text plus the fragment over the selection. insertMarkup reloads the colour scheme
 * from Settings, writes every piece inside one undo action and ends by putting the typing ink back
 * to normal.
 */
#include "editor/insertion.h"

#include "editor/colourscheme.h"
#include "editor/sourcesurface.h"
#include "platform/settings.h"

void RefreshElementColours(SourceSurface &surface)
{
    surface.applyScheme(ColourScheme::load(Settings()));
}

void Append(SourceSurface &surface, const QString &fragment)
{
    if (surface.SelLength() > 0)
        surface.setSelText(surface.SelText() + fragment);
    else
        surface.setSelText(fragment);
}

void InsertTag(SourceSurface &surface, const QString &fragment, Ink ink)
{
    surface.setSelColor(ink);
    Append(surface, fragment);
}

void InsertText(SourceSurface &surface, const QString &fragment)
{
    surface.setSelColor(Ink::Normal);
    Append(surface, fragment);
}

void ResetTypingColour(SourceSurface &surface)
{
    // Only the ink for what comes next: recolouring a selection here would strip the colours of
    // text the author merely selected with the keyboard.
    surface.setInsertionInk(Ink::Normal);
}

void ReplaceSelection(SourceSurface &surface, const QString &fragment)
{
    surface.setSelText(fragment);
}

void WrapSelection(SourceSurface &surface, const QString &open, const QString &close)
{
    surface.setSelText(open + surface.SelText() + close);
}

void RecolourPage(SourceSurface &surface)
{
    RefreshElementColours(surface);
    surface.recolourAll();
}

void insertMarkup(SourceSurface &surface, const Markup &markup)
{
    RefreshElementColours(surface);
    surface.beginUndoAction();
    // Only the first piece can meet a selection: setSelText leaves the caret after what it wrote
    // with nothing selected, so each later piece lands right after the one before it.
    for (const Piece &piece : markup.pieces()) {
        if (piece.ink == Ink::Normal)
            InsertText(surface, piece.text);
        else
            InsertTag(surface, piece.text, piece.ink);
    }
    ResetTypingColour(surface);
    surface.endUndoAction();
}
