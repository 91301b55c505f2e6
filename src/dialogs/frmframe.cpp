/*
 * Runs the frames wizard. The constructor draws a picture for each of the nine layouts, wires the
 * buttons and starts on layout 1; choose keeps m_layout and the selection frame shpSel in step. OK
 * first asks the questions that can stop it: whether to save the page, and, when chkGen is
 * checked, which frame pages to write. Only then does it clear the main window's page, forget its
 * file and the sLast setting, and insert the frameset markup built from m_layout and options().
 * Any requested pages are written afterwards and the file list is reloaded. runFramesWizard runs
 * the dialog modally, and the registration wires New Frame page, its toolbar button and the Frames
 * menu item.
 */
#include "dialogs/frmframe.h"

#include "app/commandregistry.h"
#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "ui_frmframe.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {
// What each layout's picture shows, for those who cannot see it.
const char *const LayoutDescriptions[FrameLayoutCount] = {
    "A and B side by side",
    "A above B",
    "A, B and C side by side",
    "A, B and C stacked",
    "B across the top, A and C below it",
    "A down the left, B above C to its right",
    "B across the top, a wide A and a narrow C below it",
    "A above B on the left, C down the right",
    "A on the left, B, C and D stacked in the middle, E on the right",
};

// The selection frame stands this far above and left of the chosen picture.
constexpr int SelectionOffsetTwips = 50;

// The Settings object lives on this stack frame for the whole modal exec, because frmFrame keeps
// only a reference to it.
void runFramesWizard(fRTFEditor &w, bool askBeforeReplacing)
{
    Settings settings;
    frmFrame wizard(w, settings, &w);
    wizard.setAskBeforeReplacing(askBeforeReplacing);
    wizard.exec();
}
} // namespace

frmFrame::frmFrame(fRTFEditor &window, Settings &settings, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmFrame>()), m_window(window), m_settings(settings)
{
    ui->setupUi(this);
    // Grid order: the second row holds imgSix, imgFour, imgFive.
    QToolButton *const inGridOrder[FrameLayoutCount] = {ui->imgOne,   ui->imgTwo,   ui->imgThree,
                                                        ui->imgSix,   ui->imgFour,  ui->imgFive,
                                                        ui->imgSeven, ui->imgEight, ui->imgNine};
    // Icons are drawn at the screen's pixel ratio so they look sharp on high-density displays.
    const qreal ratio = devicePixelRatioF();
    for (int i = 0; i < FrameLayoutCount; ++i) {
        // m_pictures is indexed by layout minus 1 in grid reading order, so the second row maps
        // layout 4 to imgSix, 5 to imgFour and 6 to imgFive.
        QToolButton *picture = m_pictures[i] = inGridOrder[i];
        const int layout = i + 1;
        // The width of the button's icon size is used as the side of the square picture.
        picture->setIcon(layoutPicture(layout, picture->iconSize().width(), ratio));
        const QString description =
            tr("Layout %1: %2").arg(layout).arg(QString::fromLatin1(LayoutDescriptions[i]));
        picture->setAccessibleName(description);
        picture->setToolTip(description);
        connect(picture, &QToolButton::clicked, this, [this, layout] { choose(layout); });
    }
    // Moved below its siblings so the selection frame, which is larger than the picture it
    // surrounds, stays behind the pictures.
    ui->shpSel->lower();

    // Starting texts for the four attributes; options() reads them back as plain text.
    ui->cmbFB->setCurrentText(QStringLiteral("1"));
    ui->cmbFS->setCurrentText(QStringLiteral("1"));
    ui->cmbB->setCurrentText(QStringLiteral("1"));
    ui->cmbS->setCurrentText(QStringLiteral("Auto"));

    connect(ui->cmdOk, &QPushButton::clicked, this, &frmFrame::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmFrame::cmdHelp_Click);

    // Starting on layout 1 means m_layout, the checked picture and the frame agree before the
    // author clicks anything.
    choose(1);
    m_pictures[0]->setFocus();
}

frmFrame::~frmFrame() = default;

QPixmap frmFrame::layoutPicture(int layout, int side, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels but painted in logical units: side 32 at ratio 2 gives
    // 64×64 pixels drawn as a 32-unit square.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    font.setBold(true);
    // The font is a sixth of the side but never below 8 px. Side 32 gives 32/6 = 5, which is
    // raised to 8; side 60 gives 10.
    font.setPixelSize(qMax(8, side / 6));
    painter.setFont(font);
    // Areas are scaled by side − 1, so an area edge at 1.0 lands on the last pixel and the outline
    // stays inside the pixmap.
    const qreal inner = side - 1;
    for (const FrameArea &frame : frameAreas(layout)) {
        const QRectF r(frame.area.x() * inner, frame.area.y() * inner, frame.area.width() * inner,
                       frame.area.height() * inner);
        const QRect box = r.toRect();
        // The fill starts one pixel in from the top and left so it does not cover the outline
        // drawn next.
        painter.fillRect(box.adjusted(1, 1, 0, 0), QColor(0xE8, 0xF0, 0xFF));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box);
        painter.setPen(QColor(0x00, 0x00, 0x80));
        painter.drawText(box, Qt::AlignCenter, frame.letter);
    }
    painter.end();
    return pixmap;
}

void frmFrame::choose(int layout)
{
    // Layouts outside 1 to FrameLayoutCount leave the choice unchanged.
    if (layout < 1 || layout > FrameLayoutCount)
        return;
    m_layout = layout;
    QToolButton *picture = m_pictures[layout - 1];
    picture->setChecked(true);
    // The 50-twip offset is converted to pixels, and the frame grows by that much on each side. An
    // offset of 3 turns a 40×40 picture into a 46×46 frame starting 3 pixels up and left.
    const int offset = twipsToPixels(SelectionOffsetTwips);
    ui->shpSel->setGeometry(picture->geometry().adjusted(-offset, -offset, offset, offset));
}

FrameOptions frmFrame::options() const
{
    // The four combo texts are taken exactly as shown, in the order cmbFB, cmbFS, cmbB, cmbS.
    return {ui->cmbFB->currentText(), ui->cmbFS->currentText(), ui->cmbB->currentText(),
            ui->cmbS->currentText()};
}

bool frmFrame::pagesToWrite(QStringList &letters)
{
    // letters starts as every frame of the chosen layout; only pages whose files already exist in
    // WorkDir are collected in existing.
    letters = frameLetters(m_layout);
    QStringList existing;
    for (const QString &letter : std::as_const(letters)) {
        if (QFileInfo::exists(joinPath(m_window.WorkDir, framePageFileName(letter))))
            existing.append(framePageFileName(letter));
    }
    if (existing.isEmpty())
        return true;
    // The author's own pages of these names must never go unasked.
    const auto answer = m_window.prompts().message(
        this, QStringLiteral("Marquill - Warning"),
        tr("The working directory already has these frame pages:\n%1\n\n"
           "Replace them with new pages?\n"
           "(No keeps them as they are and writes only the missing pages.)")
            .arg(existing.join(QStringLiteral(", "))),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
        QMessageBox::No);
    // Yes keeps every letter, so the existing pages are written over.
    if (answer == QMessageBox::Yes)
        return true;
    // Cancel, or any other answer, returns false, and cmdOk_Click stops before the page is
    // touched.
    if (answer != QMessageBox::No)
        return false;
    // For No, letters whose page exists are dropped. With letters A and B where only A's page
    // exists, just B is written.
    letters.removeIf([&existing](const QString &letter) {
        return existing.contains(framePageFileName(letter));
    });
    return true;
}

void frmFrame::writeFramePages(const QStringList &letters)
{
    const QString folder = m_window.WorkDir;
    // A missing or empty working directory produces one message for the whole set, and nothing is
    // written.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_window.prompts().message(
            this, QStringLiteral("Marquill"),
            tr("The frame pages could not be written: the working directory \"%1\" is not "
               "available.")
                .arg(QDir::toNativeSeparators(folder)),
            QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    for (const QString &letter : letters) {
        const QString path = joinPath(folder, framePageFileName(letter));
        const FileResult written = writeTextFile(path, framePage(letter).toUtf8());
        // A failed page is reported, and the loop still goes on to the remaining letters.
        if (!written.ok) {
            m_window.prompts().message(this, QStringLiteral("Marquill"),
                                       tr("%1 could not be written.\n%2")
                                           .arg(QDir::toNativeSeparators(path), written.error),
                                       QMessageBox::Ok, QMessageBox::Critical);
        }
    }
}

void frmFrame::cmdOk_Click()
{
    // Both questions come before the page is cleared, so cancelling either one leaves the main
    // window's page as it was.
    if (m_askBeforeReplacing && !m_window.AskSaveChanges(true))
        return;
    const bool generate = ui->chkGen->isChecked();
    QStringList letters;
    if (generate && !pagesToWrite(letters))
        return;

    // The page is emptied and its file, the sLast setting and the title are reset, so the frameset
    // starts as an unnamed document.
    SourceSurface &surface = *m_window.rtfData();
    surface.setText(QString());
    surface.resetFormat();
    m_window.CurrentFile.clear();
    m_settings.save(SettingKeys::sLast, QString());
    m_window.setWindowTitle(QStringLiteral("Marquill"));

    insertMarkup(surface, framesetMarkup(m_layout, options()));

    if (generate) {
        writeFramePages(letters);
        // The list is reloaded for the folder the browser already shows, so newly written pages
        // appear there.
        const QString shown = m_window.fileBrowser()->directory();
        m_window.FillFileList(shown);
        // fileName() of the root path is empty, so the root is shown in full.
        m_window.fileBrowser()->setDirsLabel(
            shown == QDir::rootPath() ? shown : QFileInfo(shown).fileName());
    }

    m_window.ShowCurrentFile(QString());
    // The new frameset has no file yet; the label says so rather than standing empty.
    if (auto *fileLabel = m_window.findChild<QLabel *>(QStringLiteral("lblFiles")))
        fileLabel->setText(QStringLiteral("UNSAVED"));
    // The freshly inserted frameset counts as unchanged.
    m_window.PageChanged = false;
    accept();
}

void frmFrame::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::FramesWizard);
}

static RegisterCommands registration([](fRTFEditor &w) {
    // Through New Frame page the wizard gets false, so it does not ask to save again; the Frames
    // menu item passes true.
    const auto newFramePage = [&w] { w.newPage([&w] { runFramesWizard(w, false); }); };
    w.wire(QStringLiteral("mnFileNewF"), newFramePage);
    w.wireToolbar(QStringLiteral("qFrame"), newFramePage);
    w.wire(QStringLiteral("mnuFrames"), [&w] { runFramesWizard(w, true); });
});
