#pragma once
// The ready-made pieces of form markup that the form tools palette writes at the caret: a form
// with its closing tag, the usual input elements and a pair of submit and reset buttons. The
// names and values in them are placeholders for the author to edit.

#include <QList>
#include <QString>

#include "markup/markup.h"

struct FormTool
{
    QString toolTip;
    Markup markup;
};

// The seven tools in the palette's order: "Begin and End Code", "Text Box", "Text Area Box",
// "Radio Button", "Check Box", "Drop Down Box", "Submit / Reset".
const QList<FormTool> &formTools();
