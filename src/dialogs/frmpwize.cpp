/*
 * A modal page wizard. It gathers a new page's head details, five colours and an optional tiled
 * background picture, then replaces the main window's page with the generated markup. Five
 * parallel arrays indexed by Target tie each radio option to its swatch, hex label and preview
 * word. fields() reads the hex labels, not the stored colours, so the labels decide what the page
 * and templates get. A colour from the fixed swatches or the Pallet goes to the checked option.
 * Templates are saved and loaded as .wpt files. The picture comes through FrmPicopen and is copied
 * into the working directory when the page is made.
 */
#include "dialogs/frmpwize.h"

#include "app/commandregistry.h"
#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "dialogs/colourswatches.h"
#include "dialogs/frmpicopen.h"
#include "dialogs/frmtempopen.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "markup/colours.h"
#include "dialogs/pallet.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "ui_frmpwize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The 32 fixed swatch colours, taken from FixedSwatchColours.
const std::array<const char *, 32> frmPWizE::FixedColours = FixedSwatchColours;

namespace {
// Only the text role changes, so the preview word keeps its font and background.
void paintWord(QLabel *word, const QColor &colour)
{
    QPalette palette = word->palette();
    palette.setColor(QPalette::WindowText, colour);
    word->setPalette(palette);
}
} // namespace

frmPWizE::frmPWizE(fRTFEditor &main, Settings &settings, QWidget *parent)
    : QDialog(parent ? parent : &main), ui(std::make_unique<Ui::frmPWizE>()), m_main(main),
      m_settings(settings)
{
    ui->setupUi(this);
    ui->SSTab1->setCurrentIndex(0);

    // The four arrays must stay in Target order. m_previewWords has null at Background because the
    // background has no word; setTargetColour sends Background to showPreview and never to
    // paintWord.
    m_options = {ui->optBackColor, ui->optTC, ui->optLink, ui->optVLink, ui->optALink};
    m_swatches = {ui->picA1, ui->picA2, ui->picA3, ui->picA4, ui->picA5};
    m_colourTexts = {ui->lblBGC, ui->lblTC, ui->lblLC, ui->lblVLC, ui->lblALC};
    m_previewWords = {nullptr, ui->lblpT, ui->lblpL, ui->lblpV, ui->lblpA};
    // The visited-link swatch starts as navy while its label, and so the page, says #000099.
    const std::array<QColor, 5> initial{QColor(Qt::white), QColor(Qt::black), QColor(Qt::blue),
                                        QColor(0x00, 0x00, 0x80), QColor(Qt::green)};
    // Each target takes its starting colour from the list, but its text from the label already in
    // the form, so the hex text is kept as designed.
    for (int t = Background; t <= ActiveLink; ++t)
        setTargetColour(Target(t), initial.at(t), m_colourTexts.at(t)->text());
    // The three link words are underlined, as links show on a page.
    for (QLabel *word : {ui->lblpL, ui->lblpV, ui->lblpA}) {
        QFont font = word->font();
        font.setUnderline(true);
        word->setFont(font);
    }
    // The current-colour box starts white, beside the text lblHex already holds.
    setCurrentColour(Qt::white, ui->lblHex->text());

    // Pressing a swatch only makes it the current colour. A full click also applies it to the
    // checked option.
    addFixedSwatches(
        ui->gridColors, [this](int i) { lblColors_MouseDown(i); },
        [this](int i) { lblColors_Click(i); });

    connect(ui->cmdMake, &QPushButton::clicked, this, &frmPWizE::cmdMake_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmPWizE::cmdSave_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmPWizE::Command1_Click);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmPWizE::cmdHelp_Click);
    connect(ui->cmdBGPIC, &QPushButton::clicked, this, &frmPWizE::cmdBGPIC_Click);
    connect(ui->txtPic, &QLineEdit::textChanged, this, &frmPWizE::refreshPicture);
    connect(ui->Pallet1, &Pallet::MouseMove, this, &frmPWizE::Pallet1_MouseMove);
    connect(ui->Pallet1, &Pallet::MouseDown, this, &frmPWizE::Pallet1_MouseDown);
}

frmPWizE::~frmPWizE() = default;

PageFields frmPWizE::fields() const
{
    PageFields f;
    f.title = ui->txtTitle->text();
    f.description = ui->txtDescript->text();
    f.keyWords = ui->txtKeyWord->text();
    f.author = ui->txtAuthor->text();
    f.copyright = ui->txtCopyright->text();
    f.backColour = ui->lblBGC->text();
    f.textColour = ui->lblTC->text();
    f.linkColour = ui->lblLC->text();
    f.visitedLinkColour = ui->lblVLC->text();
    f.activeLinkColour = ui->lblALC->text();
    f.picture = ui->txtPic->text();
    return f;
}

// ---- colours

frmPWizE::Target frmPWizE::activeTarget() const
{
    // The first checked option wins. With none checked the colour goes to the background.
    for (int t = Background; t <= ActiveLink; ++t) {
        if (m_options.at(t)->isChecked())
            return Target(t);
    }
    return Background;
}

void frmPWizE::setTargetColour(Target target, const QColor &colour, const QString &text)
{
    m_colours.at(target) = colour;
    paintBox(m_swatches.at(target), colour);
    m_colourTexts.at(target)->setText(text);
    // A background change redraws the tiled preview, while any other target repaints its preview
    // word.
    if (target == Background)
        showPreview();
    else
        paintWord(m_previewWords.at(target), colour);
}

void frmPWizE::applyColour(const QColor &colour, const QString &text)
{
    const Target target = activeTarget();
    setTargetColour(target, colour, text);
    // The picture is tiled again over the new colour.
    if (target == Background)
        refreshPicture();
}

void frmPWizE::setCurrentColour(const QColor &colour, const QString &text)
{
    m_currentColour = colour;
    paintBox(ui->lblCColor, colour);
    ui->lblHex->setText(text);
}

void frmPWizE::lblColors_MouseDown(int index)
{
    const QColor colour = fixedSwatchColour(index);
    // The hex text comes from the swatch colour through colourValue and ColorToWebHex, so label
    // and swatch agree.
    m_currentText = ColorToWebHex(colourValue(colour));
    setCurrentColour(colour, m_currentText);
}

void frmPWizE::lblColors_Click(int index)
{
    const QColor colour = fixedSwatchColour(index);
    m_currentText = ColorToWebHex(colourValue(colour));
    ui->lblHex->setText(m_currentText);
    // lblHex is set here directly because applyColour does not touch the current-colour box.
    applyColour(colour, m_currentText);
}

void frmPWizE::Pallet1_MouseMove()
{
    // Hovering over the Pallet only updates the current-colour box and hex label; nothing is
    // applied.
    setCurrentColour(toQColor(ui->Pallet1->WebHex()), ui->Pallet1->CurColors());
}

void frmPWizE::Pallet1_MouseDown()
{
    // The pick takes the colour the current-colour box shows: the one last pointed at.
    const QString text = ui->Pallet1->CurColors();
    applyColour(m_currentColour, text);
    // The hex label is set after applyColour, so it shows the Pallet's text for the pick.
    ui->lblHex->setText(text);
}

// ---- the preview

QString frmPWizE::picturePath() const
{
    // Empty text stays empty, and an absolute path is used as is. A relative name is resolved
    // against the working directory: "back.gif" with WorkDir /site gives /site/back.gif.
    const QString text = ui->txtPic->text();
    if (text.isEmpty() || QFileInfo(text).isAbsolute())
        return text;
    return QDir(m_main.WorkDir).absoluteFilePath(text);
}

void frmPWizE::refreshPicture()
{
    // Without a picture the preview shows the colour alone, as the page will.
    m_image1 = QImage();
    // A failed load leaves the image null, so the preview shows the colour alone, as with no
    // picture.
    if (!ui->txtPic->text().isEmpty())
        m_image1.load(picturePath());
    showPreview();
}

void frmPWizE::showPreview()
{
    // The preview always pairs the current picture with the background colour as stored, not as
    // the label reads.
    showTiled(ui->Picture1, m_image1, m_colours.at(Background));
}

// ---- making the page

void frmPWizE::cmdMake_Click()
{
    const PageFields f = fields();
    SourceSurface &surface = *m_main.rtfData();
    // The replaced page and the new one are a single undo step, so Undo brings the old page back.
    surface.beginUndoAction();
    // The page no longer belongs to a file. The text, CurrentFile, the sLast setting and the title
    // are reset before the new markup goes in.
    surface.setText(QString());
    // A new document: saved as UTF-8 with CR LF, whatever the page before it was.
    surface.resetFormat();
    m_main.CurrentFile.clear();
    m_settings.save(SettingKeys::sLast, QString());
    m_main.setWindowTitle(QStringLiteral("Marquill"));
    const Markup page = pageMarkup(f);
    insertMarkup(surface, page);
    surface.endUndoAction();
    m_main.PageChanged = true;
    // The caret goes to the offset pageContentOffset gives for the generated markup, and the view
    // scrolls to it.
    surface.setSelStart(pageContentOffset(page));
    surface.ensureCursorVisible();

    // A failed copy only warns; the page is still made and the dialog still closes.
    if (!f.picture.isEmpty())
        copyPictureToWorkDir();
    accept();
    // PageChanged is set once more after ShowCurrentFile and the label update, so it is true at
    // the end whatever happened in between.
    m_main.ShowCurrentFile(QString());
    if (auto *label = m_main.findChild<QLabel *>(QStringLiteral("lblFiles")))
        label->setText(QStringLiteral("UNSAVED"));
    m_main.PageChanged = true;
    m_main.UpdateCaretStatus();
}

bool frmPWizE::copyPictureToWorkDir()
{
    const QString source = picturePath();
    // The copy is named by pictureFileName from the typed text and goes straight into the working
    // directory.
    const QString target = joinPath(m_main.WorkDir, pictureFileName(ui->txtPic->text()));
    const QFileInfo sourceInfo(source);
    // A picture that already lives in the working directory stays as it is: copying a file
    // onto itself would empty it.
    if (QFileInfo::exists(target) &&
        sourceInfo.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any older file of that name as it was.
    QString error;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
    } else {
        QSaveFile out(target);
        // The error text comes from whichever step failed: open, write or commit.
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
            error = out.errorString();
    }
    if (error.isEmpty()) {
        // Let the file pane show the picture beside the pages.
        const QString shown = m_main.fileBrowser()->directory();
        // The file pane is refilled only when it already shows the working directory. The
        // QFileInfo comparison is by path.
        if (QFileInfo(shown) == QFileInfo(m_main.WorkDir))
            m_main.FillFileList(shown);
        return true;
    }
    // Without the copy the page shows no background; the author should know why.
    m_main.prompts().message(this, QStringLiteral("Marquill"),
                             tr("The background picture could not be copied into the working "
                                "directory.\n%1\n\n%2")
                                 .arg(QDir::toNativeSeparators(source), error),
                             QMessageBox::Ok, QMessageBox::Warning);
    return false;
}

// ---- templates, picture, help

void frmPWizE::cmdSave_Click()
{
    Prompts::FileDialog dialog;
    dialog.title = tr("Save Template");
    dialog.directory = m_main.WorkDir;
    dialog.filter = QStringLiteral("Web Page Template (*.wpt)");
    dialog.defaultSuffix = QStringLiteral("wpt");
    const QString path = m_main.prompts().saveFile(this, dialog);
    // An empty path means the dialog was cancelled. ConfirmOverwrite may also stop the save.
    if (path.isEmpty() || !m_main.ConfirmOverwrite(path))
        return;
    const FileResult result = writeTemplateFile(path, fields());
    // Only a failure is reported; a successful save is silent.
    if (!result.ok)
        m_main.prompts().message(this, QStringLiteral("Marquill"), result.error, QMessageBox::Ok,
                                 QMessageBox::Warning);
}

void frmPWizE::Command1_Click()
{
    // The browser starts in the Templates data folder, or in the working directory when that
    // folder is not found.
    QString folder = findDataFile(QStringLiteral("Templates"));
    if (folder.isEmpty())
        folder = m_main.WorkDir;
    QString chosen;
    // The callback only records the path. After a cancel it stays empty, and lblTemplate_Change
    // then does nothing.
    frmTempOpen browser(
        folder, [&chosen](const QString &path) { chosen = path; }, this);
    browser.exec();
    lblTemplate_Change(chosen);
}

void frmPWizE::lblTemplate_Change(const QString &path)
{
    if (path.isEmpty())
        return;
    const TemplateResult read = readTemplateFile(path);
    // An unreadable template leaves every field as it was.
    if (!read.ok) {
        m_main.prompts().message(this, QStringLiteral("Marquill"),
                                 tr("The template %1 could not be loaded.\n\n%2")
                                     .arg(QDir::toNativeSeparators(path), read.error),
                                 QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    showFields(read.fields);
}

void frmPWizE::showFields(const PageFields &f)
{
    ui->txtTitle->setText(f.title);
    ui->txtDescript->setText(f.description);
    ui->txtKeyWord->setText(f.keyWords);
    ui->txtAuthor->setText(f.author);
    ui->txtCopyright->setText(f.copyright);
    const std::array<const QString *, 5> colours{&f.backColour, &f.textColour, &f.linkColour,
                                                 &f.visitedLinkColour, &f.activeLinkColour};
    // Each swatch gets the colour WebHexToColor reads from the template text, while the label
    // keeps that text exactly as written.
    for (int t = Background; t <= ActiveLink; ++t)
        setTargetColour(Target(t), toQColor(WebHexToColor(*colours.at(t))), *colours.at(t));
    // Loads the picture when it changed; the same picture is tiled over the new colour.
    ui->txtPic->setText(f.picture);
    showPreview();
}

void frmPWizE::lblTpName_Change(const QString &path)
{
    // Setting the text loads and tiles the picture through the textChanged connection to
    // refreshPicture.
    ui->txtPic->setText(path);
}

void frmPWizE::cmdBGPIC_Click()
{
    const QFileInfo current(picturePath());
    // The chooser opens in the current picture's folder when a picture is named and that folder
    // exists, otherwise in the working directory.
    const QString folder = !ui->txtPic->text().isEmpty() && current.absoluteDir().exists()
                               ? current.absolutePath()
                               : m_main.WorkDir;
    FrmPicopen chooser(
        folder, [this](const QString &path) { lblTpName_Change(path); }, this);
    chooser.setStatus(QStringLiteral("1"));
    chooser.exec();
}

void frmPWizE::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::PageWizard);
}

// ---- commands

namespace {
void runPageWizard(fRTFEditor &w)
{
    // Each run opens its own Settings, which cmdMake_Click uses to clear sLast.
    Settings settings;
    frmPWizE wizard(w, settings);
    wizard.exec();
}

RegisterCommands registration([](fRTFEditor &w) {
    // New page settles the current page first and marks the new one changed afterwards, also
    // when the wizard is cancelled; Wizards > Page is the wizard alone.
    w.wire(QStringLiteral("mnFileNew"), [&w] { w.newPage([&w] { runPageWizard(w); }); });
    w.wireToolbar(QStringLiteral("new"), [&w] { w.newPage([&w] { runPageWizard(w); }); });
    w.wire(QStringLiteral("mnuPWizrd"), [&w] { runPageWizard(w); });
});
} // namespace
