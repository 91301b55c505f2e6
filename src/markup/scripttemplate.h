#pragma once
// Script templates (".jav" files): a title, the code that goes into a page's head and the code
// that goes into its body, stored as one run of text between fixed markers and ended by CR LF:
//
//     <!---BeginTitle--->title<!---BeginJAVHead--->head<!---BeginJAVBody--->body<!--EndJAVBody-->
//
// Pure functions: reading a section, the whole template, its text, and the file a chosen name
// stands for.

#include <QString>

struct ScriptTemplate
{
    QString title;
    QString head; // goes in front of the page's </HEAD>
    QString body; // goes in front of the page's </BODY>
    bool operator==(const ScriptTemplate &) const = default;
};

namespace JavMarker {
inline const QString BeginTitle = QStringLiteral("<!---BeginTitle--->");
inline const QString BeginHead = QStringLiteral("<!---BeginJAVHead--->");
inline const QString BeginBody = QStringLiteral("<!---BeginJAVBody--->");
inline const QString EndBody = QStringLiteral("<!--EndJAVBody-->"); // two hyphens only
} // namespace JavMarker

// The text after the first `start` (exact case) up to the first `end` after it. Without `start`
// the section is empty; without an `end` after it, the section runs to the end of the text.
QString readSection(const QString &text, const QString &start, const QString &end);

// The title, head and body sections of a template file's text. A title whose head marker is
// missing runs to the end of the text; the other sections are found as usual.
ScriptTemplate parseScriptTemplate(const QString &text);

// The text of a template file: the markers and sections in order, then CR LF.
QString scriptTemplateText(const ScriptTemplate &t);

// The file that opening `chosen` reads: the file name's extension becomes ".jav" (one is added
// when the name has none). Dots in folder names are left alone, so "web.v2/clock.jav" stays
// what it is.
QString scriptTemplateFile(const QString &chosen);
