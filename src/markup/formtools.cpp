/*
 * Supplies the form window's tools, each a caption paired with the Markup block it inserts. The
 * list is a function-local static, built on the first call and returned by reference afterwards,
 * and its order is the order the tools are offered in.
 */
#include "markup/formtools.h"

namespace {
const QString CrLf = QStringLiteral("\r\n");
} // namespace

const QList<FormTool> &formTools()
{
    // Every block ends with CR LF so that the next insertion starts on its own line. Drop Down Box
    // also begins with CR LF, so the SELECT element starts on a fresh line. Its option labels go
    // in as text pieces while the tags stay tag pieces, keeping the editable words apart from the
    // markup around them.
    static const QList<FormTool> tools = {
        {QStringLiteral("Begin and End Code"),
         Markup()
             .tag(QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"mailto:your email address\" "
                                 "enctype=\"text/plain\">") +
                  CrLf)
             .text(CrLf) // the empty line for the form's fields
             .tag(QStringLiteral("</FORM>") + CrLf)},
        {QStringLiteral("Text Box"),
         Markup().tag(QStringLiteral("<INPUT TYPE=\"text\" NAME=\"name\" SIZE=\"30\">") + CrLf)},
        {QStringLiteral("Text Area Box"),
         Markup().tag(QStringLiteral("<TEXTAREA NAME=\"comment\" ROWS=\"6\" COLS=\"40\">"
                                     "</TEXTAREA>") +
                      CrLf)},
        {QStringLiteral("Radio Button"),
         Markup().tag(QStringLiteral("<INPUT TYPE=\"radio\" NAME=\"heading of button\" "
                                     "VALUE=\"button name\">") +
                      CrLf)},
        {QStringLiteral("Check Box"),
         Markup().tag(QStringLiteral("<INPUT TYPE=\"checkbox\" NAME=\"Signing_from\" "
                                     "VALUE=\"my_page\">") +
                      CrLf)},
        {QStringLiteral("Drop Down Box"),
         Markup()
             .tag(CrLf + QStringLiteral("<SELECT NAME=\"Options\" SIZE=\"1\">") + CrLf +
                  QStringLiteral("<OPTION SELECTED>"))
             .text(QStringLiteral("One") + CrLf)
             .tag(QStringLiteral("<OPTION>"))
             .text(QStringLiteral("Two") + CrLf)
             .tag(QStringLiteral("<OPTION>"))
             .text(QStringLiteral("Three") + CrLf)
             .tag(QStringLiteral("</SELECT>") + CrLf)},
        {QStringLiteral("Submit / Reset"),
         Markup().tag(QStringLiteral("<INPUT TYPE=\"submit\"><INPUT TYPE=\"reset\">") + CrLf)},
    };
    return tools;
}
