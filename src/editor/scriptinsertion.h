#pragma once
// Putting a script template into a page: its body code in front of the page's closing body tag,
// its head code in front of the closing head tag.

#include <QString>

#include "markup/scripttemplate.h"

class SourceSurface;

// Looks for `closingTag` ("</BODY>") without regard to letter case, inside the selection when
// text is selected, else in the whole page. When found, the tag gives way to one space, the
// section, a line break and the tag in capitals; the caret ends after the tag. False, with the
// page unchanged, when the tag is not there.
bool InsertBeforeClosingTag(SourceSurface &surface, const QString &closingTag,
                            const QString &section);

// The body code before "</BODY>", then the head code before "</HEAD>", as one step for Undo; a
// section whose tag is missing is left out. The page is recoloured afterwards in any case.
void InsertScript(SourceSurface &surface, const ScriptTemplate &script);
