#include "dialogs/frmfont.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "dialogs/colourswatches.h"
#include "dialogs/pallet.h"
#include "editor/insertion.h"
#include "editor/pagebody.h"
#include "editor/sourcesurface.h"
#include "markup/bodytag.h"
#include "markup/colours.h"
#include "platform/helpviewer.h"
#include "ui_frmfont.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QTimer>

#include <limits>

namespace {
long sci(SourceSurface &s, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return s.SendScintilla(msg, w, l);
}

// Writes the tags around the selection as one undo step, leaving the selected text itself as it
// is (its characters and line ends) in the normal ink; the caret ends after the closing tags.
// A rectangular or multiple selection counts as the plain one between its outer ends.
void wrapKeepingText(SourceSurface &s, const FontTags &tags)
{
    const long start = sci(s, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = sci(s, QsciScintillaBase::SCI_GETSELECTIONEND);
    RefreshElementColours(s);
    s.beginUndoAction();
    sci(s, QsciScintillaBase::SCI_SETSEL, start, end);
    if (end > start)
        s.setSelColor(Ink::Normal);
    sci(s, QsciScintillaBase::SCI_SETSEL, end, end);
    InsertTag(s, tags.close);
    const long after = sci(s, QsciScintillaBase::SCI_GETCURRENTPOS);
    sci(s, QsciScintillaBase::SCI_SETSEL, start, start);
    InsertTag(s, tags.open);
    const long opened = sci(s, QsciScintillaBase::SCI_GETCURRENTPOS) - start;
    sci(s, QsciScintillaBase::SCI_SETSEL, after + opened, after + opened);
    ResetTypingColour(s);
    s.endUndoAction();
}
} // namespace

frmFont::frmFont(fRTFEditor &main, QWidget *parent)
    : QDialog(parent ? parent : &main), ui(std::make_unique<Ui::frmFont>()), m_main(main)
{
    ui->setupUi(this);
    ui->cmbSize->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    ui->cmbSize->lineEdit()->setAccessibleName(ui->Label4->text());
    // A face is chosen by selecting it (a click, or the arrow keys), not by the list taking the
    // focus.
    connect(ui->List1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = ui->List1->selectedItems();
        if (!chosen.isEmpty())
            List1_Click(chosen.first()->text());
    });
    connect(ui->cmbSize, &QComboBox::currentTextChanged, this, &frmFont::cmbSize_Click);
    for (QCheckBox *style : {ui->chkBold, ui->chkItalic, ui->chkUnder})
        connect(style, &QCheckBox::toggled, this, &frmFont::showStyles);
    connect(ui->Pallet1, &Pallet::MouseMove, this, &frmFont::Pallet1_MouseMove);
    connect(ui->Pallet1, &Pallet::MouseDown, this, &frmFont::Pallet1_MouseDown);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmFont::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmFont::cmdHelp_Click);
    Form_Load();
}

frmFont::~frmFont() = default;

void frmFont::Form_Load()
{
    QFont preview(ui->lblFace->text());
    preview.setPointSize(*previewPointSize(QStringLiteral("4")));
    ui->lblFont->setFont(preview);
    fillFontList();
    for (int size = 1; size <= 7; ++size)
        ui->cmbSize->addItem(QString::number(size));
    ui->cmbSize->setCurrentText(QStringLiteral("4"));
    m_curC = Qt::black;
    paintBox(ui->lblCurC, m_curC);
    readPageColours();
    ui->List1->setFocus();
}

void frmFont::fillFontList()
{
    ui->List1->clear();
    const QSignalBlocker quiet(ui->List1);
    for (const QString &family : sortedFontNames(QFontDatabase::families())) {
        auto *entry = new QListWidgetItem(family, ui->List1);
        // The kind of font, as the system reports it: scalable or not, fixed pitch or not.
        entry->setData(Qt::UserRole, (QFontDatabase::isScalable(family) ? 1 : 0) |
                                         (QFontDatabase::isFixedPitch(family) ? 2 : 0));
    }
    // The list starts at the face shown, when the computer has it, without choosing it anew.
    const QList<QListWidgetItem *> shown = ui->List1->findItems(ui->lblFace->text(), Qt::MatchExactly);
    if (!shown.isEmpty())
        ui->List1->setCurrentItem(shown.first(), QItemSelectionModel::NoUpdate);
}

void frmFont::readPageColours()
{
    // The preview stands on the page's own background, in the page's own text colour; the text
    // colour is only shown, the markup keeps "#000000" until a colour is picked.
    const QString tag = findBodyTag(*m_main.rtfData()).text;
    setPreviewColour(QPalette::Window, ui->Picture1,
                     toQColor(WebHexToColor(bodyColour(tag, BodyTarget::Background))));
    setPreviewColour(QPalette::WindowText, ui->lblFont,
                     toQColor(WebHexToColor(bodyColour(tag, BodyTarget::Text))));
}

void frmFont::setPreviewColour(QPalette::ColorRole role, QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

FontFields frmFont::fields() const
{
    FontFields f;
    f.face = ui->lblFace->text();
    f.useFace = ui->chkFont->isChecked();
    f.size = ui->cmbSize->currentText();
    f.colour = ui->lblColor->text();
    f.bold = ui->chkBold->isChecked();
    f.italic = ui->chkItalic->isChecked();
    f.underline = ui->chkUnder->isChecked();
    return f;
}

// ---- the preview

void frmFont::List1_Click(const QString &face)
{
    if (face.isEmpty())
        return;
    ui->lblFace->setText(face);
    QFont font = ui->lblFont->font();
    font.setFamily(face);
    ui->lblFont->setFont(font);
}

void frmFont::cmbSize_Click(const QString &size)
{
    const std::optional<int> points = previewPointSize(size);
    if (!points)
        return;
    QFont font = ui->lblFont->font();
    font.setPointSize(*points);
    ui->lblFont->setFont(font);
    ui->lblSizing->setText(size);
}

void frmFont::showStyles()
{
    QFont font = ui->lblFont->font();
    font.setBold(ui->chkBold->isChecked());
    font.setItalic(ui->chkItalic->isChecked());
    font.setUnderline(ui->chkUnder->isChecked());
    ui->lblFont->setFont(font);
}

void frmFont::Pallet1_MouseMove()
{
    m_curC = toQColor(ui->Pallet1->WebHex());
    paintBox(ui->lblCurC, m_curC);
}

void frmFont::Pallet1_MouseDown()
{
    // The pick is the palette's current colour: the box shows it, and the preview and the markup
    // take it.
    Pallet1_MouseMove();
    setPreviewColour(QPalette::WindowText, ui->lblFont, m_curC);
    ui->lblColor->setText(ColorToWebHex(colourValue(m_curC)));
}

// ---- writing

void frmFont::cmdOk_Click()
{
    wrapKeepingText(*m_main.rtfData(), fontTags(fields()));
    accept();
}

void frmFont::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::FontFormatting);
}

// ---- commands

namespace {
void runFontFormatting(fRTFEditor &w)
{
    frmFont dialog(w);
    if (dialog.exec() == QDialog::Accepted)
        w.rtfData()->setFocus(Qt::OtherFocusReason);
}

RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuFFont"), [&w] { runFontFormatting(w); });
    // The source's context menu may be built by a registration that runs after this one; its
    // item is then wired as soon as the window's construction is over.
    const auto wireFontStyle = [&w] {
        w.wire(QStringLiteral("mnuFFont2"), [&w] { runFontFormatting(w); });
    };
    if (w.action(QStringLiteral("mnuFFont2")))
        wireFontStyle();
    else
        QTimer::singleShot(0, &w, wireFontStyle);
});
} // namespace
