/*
 * Reads and writes the marker-delimited text of a script template and maps a chosen name to its
 * .jav file. parseScriptTemplate() and scriptTemplateText() use the same four JavMarker strings in
 * the same order.
 */
#include "markup/scripttemplate.h"

QString readSection(const QString &text, const QString &start, const QString &end)
{
    const qsizetype at = text.indexOf(start);
    if (at < 0)
        return {};
    const qsizetype from = at + start.size();
    // The end marker is searched only after the section's start, so an earlier one does not cut
    // the section short.
    const qsizetype to = text.indexOf(end, from);
    return to < 0 ? text.mid(from) : text.mid(from, to - from);
}

ScriptTemplate parseScriptTemplate(const QString &text)
{
    return {readSection(text, JavMarker::BeginTitle, JavMarker::BeginHead),
            readSection(text, JavMarker::BeginHead, JavMarker::BeginBody),
            readSection(text, JavMarker::BeginBody, JavMarker::EndBody)};
}

QString scriptTemplateText(const ScriptTemplate &t)
{
    return JavMarker::BeginTitle + t.title + JavMarker::BeginHead + t.head + JavMarker::BeginBody +
           t.body + JavMarker::EndBody + QStringLiteral("\r\n");
}

QString scriptTemplateFile(const QString &chosen)
{
    const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the name (".jav", a hidden file) is no extension's dot.
    if (dot > slash + 1)
        return chosen.left(dot + 1) + QStringLiteral("jav");
    return chosen + QStringLiteral(".jav");
}
