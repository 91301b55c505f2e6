#include "dialogs/frmfindre.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/findreplace.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/prompts.h"
#include "ui_frmfindre.h"

namespace {

const QString FindCaption = QStringLiteral("Find");
const QString FindNextCaption = QStringLiteral("Find Next");

// Edit > Find and Replace: the one window of the main window, with the page's selection as the
// search text.
void mnuScheme_Click(fRTFEditor &w)
{
    auto *window =
        w.findChild<frmFindRe *>(QStringLiteral("frmFindRe"), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new frmFindRe(*w.rtfData(), w.prompts(), &w);
    window->setSearchText(w.rtfData()->SelText());
    window->show();
    window->raise();
    window->activateWindow();
}

RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuScheme"), [&w] { mnuScheme_Click(w); });
});

} // namespace

frmFindRe::frmFindRe(SourceSurface &surface, Prompts &prompts, QWidget *parent)
    : QDialog(parent, Qt::Tool), ui(std::make_unique<Ui::frmFindRe>()), m_surface(surface),
      m_prompts(prompts)
{
    ui->setupUi(this);
    // Closing unloads the window; the next opening starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);

    connect(ui->Text1, &QLineEdit::textChanged, this, &frmFindRe::Text1_Change);
    connect(ui->Text2, &QLineEdit::textChanged, this, &frmFindRe::Text2_Change);
    for (int i = 0; i < 2; ++i)
        connect(Option1(i), &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(cmdFind(i), &QPushButton::clicked, this, [this, i] { cmdFind_Click(i); });
    Form_Load();
}

frmFindRe::~frmFindRe() = default;

QRadioButton *frmFindRe::Option1(int index) const
{
    return index == 0 ? ui->Option1_0 : index == 1 ? ui->Option1_1 : nullptr;
}

QPushButton *frmFindRe::cmdFind(int index) const
{
    switch (index) {
    case 0:
        return ui->cmdFind_0;
    case 1:
        return ui->cmdFind_1;
    case 2:
        return ui->cmdFind_2;
    default:
        return nullptr;
    }
}

void frmFindRe::Form_Load()
{
    cmdFind(0)->setText(ui->Text1->text().isEmpty() ? FindCaption : FindNextCaption);
    // From the very first character, so a match there is found too.
    SearchStart = 0;
    SearchOptions = SourceSurface::MatchCase;
}

void frmFindRe::setSearchText(const QString &text)
{
    ui->Text1->setText(text);
    // Also when the text is the one already there: opening the window starts a new search.
    Text1_Change();
}

void frmFindRe::Text1_Change()
{
    SearchStart = 0;
    cmdFind(0)->setText(FindCaption);
}

void frmFindRe::Text2_Change()
{
    // Once there has been a replacement text, the replace buttons stay on.
    cmdFind(1)->setEnabled(true);
    cmdFind(2)->setEnabled(true);
}

void frmFindRe::Option1_Click(int index)
{
    SearchOptions = index == 0 ? SourceSurface::MatchCase : SourceSurface::WholeWord;
}

void frmFindRe::cmdFind_Click(int index)
{
    switch (index) {
    case 0:
        Find();
        break;
    case 1:
        Replace();
        break;
    case 2:
        ReplaceAll();
        break;
    }
}

void frmFindRe::say(const QString &text)
{
    m_prompts.message(this, QStringLiteral("Marquill"), text, QMessageBox::Ok);
}

bool frmFindRe::ValidateField(int kind)
{
    const QLineEdit *field = kind == 1 ? ui->Text1 : ui->Text2;
    if (!field->text().isEmpty())
        return true;
    say(QStringLiteral("Please fill in the text\n") +
        (kind == 1 ? QStringLiteral("that you wish to find")
                   : QStringLiteral("that you wish to replace with")));
    return false;
}

void frmFindRe::Find()
{
    if (ValidateField(1)) {
        const qsizetype pos =
            m_surface.Find(ui->Text1->text(), SearchStart, m_surface.textLength(), SearchOptions);
        if (pos < 0) {
            say(QStringLiteral("Search text not found."));
        } else {
            // One character on from the start of the match: a character outside the BMP is two
            // UTF-16 units, and a search must not start between them.
            const QString match = m_surface.SelText();
            SearchStart = pos + (!match.isEmpty() && match.front().isHighSurrogate() ? 2 : 1);
        }
    }
    cmdFind(0)->setText(FindNextCaption);
}

void frmFindRe::Replace()
{
    // Both checks run, so an author with both boxes empty hears about both.
    const bool haveFind = ValidateField(1);
    const bool haveReplacement = ValidateField(2);
    if (!haveFind || !haveReplacement)
        return;
    if (m_surface.SelLength() > 0)
        ReplaceSelection(m_surface, ui->Text2->text());
}

void frmFindRe::ReplaceAll()
{
    const bool haveFind = ValidateField(1);
    const bool haveReplacement = ValidateField(2);
    if (haveFind && haveReplacement)
        replaceAll(m_surface, ui->Text1->text(), ui->Text2->text(), SearchStart, SearchOptions);
    SearchStart = 0;
}
