/*
 * Runs the picture window. FolderLists drives the drive, folder and file lists, and its
 * folderChanged and fileClicked signals reach Dir1_Change and File1_Click, which reset or fill the
 * preview, the height and width labels and the two insert buttons. Both buttons read the same
 * fields and go through insert, which writes the markup, may copy the picture into the working
 * directory and then calls afterInsert. PicturePreview draws the decoded image in the rectangle
 * fitPreview gives for the full size. ShowPictures finds the window among the main window's direct
 * children by the object name frmPicView.
 */
#include "dialogs/frmpicview.h"

#include "app/commandregistry.h"
#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "dialogs/folderlists.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "markup/links.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/pictures.h"
#include "platform/prompts.h"
#include "platform/volumes.h"
#include "ui_frmpicview.h"

#include <QCompleter>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
const QString AppTitle = QStringLiteral("Marquill");
// The file kinds authors put on pages.
const QStringList PicturePatterns = {
    QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpe"),
    QStringLiteral("*.jfif"), QStringLiteral("*.gif"), QStringLiteral("*.png"),
    QStringLiteral("*.svg"), QStringLiteral("*.webp")};
// The smallest the window may be made, in twips.
constexpr int MinimumTwips = 6000;
} // namespace

// The sizes are qint64 so h * W and w * H cannot overflow int. Width is reduced first, then
// height, each keeping proportions by integer division. A 1600 by 1200 picture in a 400 by 400 box
// becomes 400 by 300 at (0, 50). Any empty size gives an empty rect.
QRect fitPreview(const QSize &picture, const QSize &box)
{
    qint64 w = picture.width(), h = picture.height();
    const qint64 W = box.width(), H = box.height();
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return {};
    if (w > W) {
        h = h * W / w;
        w = W;
    }
    if (h > H) {
        w = w * H / h;
        h = H;
    }
    // A very thin picture can round to zero on one side: 2000 by 1 in a 400 box gives height 0,
    // kept at 1 so something is still drawn.
    return QRect(int((W - w) / 2), int((H - h) / 2), int(std::max<qint64>(w, 1)),
                 int(std::max<qint64>(h, 1)));
}

// ---- PicturePreview

PicturePreview::PicturePreview(QWidget *parent) : QWidget(parent)
{
    // A Base background that fills itself, so the box shows as a plain field even when empty.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void PicturePreview::setPicture(const QImage &image, const QSize &fullSize)
{
    m_image = image;
    m_fullSize = fullSize;
    update();
}

void PicturePreview::clear()
{
    m_image = QImage();
    m_fullSize = QSize();
    update();
}

QRect PicturePreview::pictureRect() const
{
    // Uses the full size, not the decoded image's, so an image decoded smaller keeps the
    // proportions and placement of the real picture.
    return hasPicture() ? fitPreview(m_fullSize, contentsRect().size()) : QRect();
}

void PicturePreview::paintEvent(QPaintEvent *)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // pictureRect is relative to the contents area, hence the shift by its top-left corner.
    painter.drawImage(pictureRect().translated(contentsRect().topLeft()), m_image);
}

// ---- frmPicView

frmPicView::frmPicView(SourceSurface &surface, Prompts &prompts, const QString &workDir,
                       const QString &startFolder, std::function<void()> afterInsert,
                       QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::frmPicView>()), m_surface(surface),
      m_prompts(prompts), m_workDir(workDir), m_afterInsert(std::move(afterInsert))
{
    ui->setupUi(this);
    // Closing destroys the window. ShowPictures deletes one that is found hidden rather than
    // reusing it.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmPicView::cmdAdd_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmPicView::Command1_Click);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmPicView::cmdHelp_Click);
    // The twips minimum is converted at the horizontal logical DPI and used for both sides. The
    // window's minimum is the larger of that square and the layout's own hint.
    const int least = twipsToPixels(MinimumTwips, logicalDpiX());
    setMinimumSize(minimumSizeHint().expandedTo(QSize(least, least)));
    // Room for a useful preview from the start.
    resize(minimumSize().expandedTo(QSize(760, 560)));
    Form_Load(startFolder);
}

frmPicView::~frmPicView() = default;

PicturePreview &frmPicView::preview() const
{
    return *ui->Picture1;
}

void frmPicView::Form_Load(const QString &startFolder)
{
    // The connections are made before setFolder, so any signal from the first listing already
    // reaches this window.
    m_lists = new FolderLists({ui->Drive1, ui->Dir1, ui->File1}, m_prompts, PicturePatterns, this);
    connect(m_lists, &FolderLists::folderChanged, this, &frmPicView::Dir1_Change);
    connect(m_lists, &FolderLists::fileClicked, this, &frmPicView::File1_Click);
    m_lists->setFolder(startFolder);

    // Both insert buttons wait until a picture has been read.
    ui->cmdAdd->setEnabled(false);
    ui->Command1->setEnabled(false);
    // The chosen text goes into fields().align as it stands, "None" included.
    ui->Combo2->addItems({QStringLiteral("None"), QStringLiteral("Left"), QStringLiteral("Center"),
                          QStringLiteral("Right")});
    ui->Combo2->setCurrentIndex(0);

    // The link names offered come from the working directory. A failed search is reported only
    // after the lists are filled, and the window still opens.
    const LinkFileList files = linkFileChoices(m_workDir);
    ui->Combo1->addItems(files.names);
    // Suggest file names, but never complete the typed text in place.
    ui->Combo1->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Index -1 and empty text, so the link field starts blank rather than with the first name.
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo1->setEditText(QString());
    ui->File1->setFocus();
    if (files.failed)
        m_prompts.message(this, AppTitle,
                          QStringLiteral("An error occured while looking for Directory."));
}

void frmPicView::Dir1_Change()
{
    // Copying is offered only when the folder shown differs from the working directory, compared
    // after cleanFolder.
    ui->chkCopy->setEnabled(m_lists->folder() != cleanFolder(m_workDir));
    ui->Picture1->clear();
    // The buttons follow whether the folder lists any file. The size labels go to 0 only when
    // there are none.
    const bool files = m_lists->fileCount() > 0;
    ui->cmdAdd->setEnabled(files);
    ui->Command1->setEnabled(files);
    if (!files) {
        ui->Label1->setText(QStringLiteral("0"));
        ui->Label2->setText(QStringLiteral("0"));
    }
}

void frmPicView::File1_Click(const QString &name)
{
    if (m_lists->fileCount() == 0) {
        ui->cmdAdd->setEnabled(false);
        ui->Command1->setEnabled(false);
        return;
    }
    // Decoded no larger than the screen: the preview never shows more.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize most = screen ? screen->size() * screen->devicePixelRatio() : QSize(4096, 4096);
    const PictureRead picture = readPicture(joinPath(m_lists->folder(), name), most);
    // An unreadable picture leaves the preview, buttons and labels as they were; the warning gives
    // the file and the reason.
    if (picture.image.isNull()) {
        m_prompts.message(this, AppTitle,
                          tr("Invalid picture: %1 cannot be read (%2).").arg(name, picture.error),
                          QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    ui->Picture1->setPicture(picture.image, picture.fullSize);
    ui->cmdAdd->setEnabled(true);
    ui->Command1->setEnabled(true);
    // Label1 holds the height and Label2 the width. fields() reads them back as text.
    ui->Label1->setText(QString::number(pictureSideLabel(picture.fullSize.height())));
    ui->Label2->setText(QString::number(pictureSideLabel(picture.fullSize.width())));
}

PictureFields frmPicView::fields() const
{
    PictureFields f;
    f.file = m_lists->fileName();
    f.height = ui->Label1->text();
    f.width = ui->Label2->text();
    f.align = ui->Combo2->currentText();
    f.url = ui->Combo1->currentText();
    f.status = ui->txtDis->text();
    return f;
}

void frmPicView::insert(const Markup &markup)
{
    insertMarkup(m_surface, markup);
    // The copy runs only when the box is enabled, which needs a folder other than the working
    // directory, and checked. It comes after the markup, so a failed copy leaves the inserted
    // markup in place.
    if (ui->chkCopy->isEnabled() && ui->chkCopy->isChecked()) {
        const QString failed = QStringLiteral("File could not be copied to Work Dir.");
        CopyToWorkDir(m_prompts, this, m_lists->folder(), m_lists->fileName(), m_workDir,
                      {failed, failed, false});
    }
    // The callback may be empty.
    if (m_afterInsert)
        m_afterInsert();
}

void frmPicView::cmdAdd_Click()
{
    insert(pictureMarkup(fields()));
}

void frmPicView::Command1_Click()
{
    insert(pictureLinkMarkup(fields()));
}

void frmPicView::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::Picture);
}

frmPicView *ShowPictures(fRTFEditor &window)
{
    // Only direct children are searched, so a window of that name deeper in the tree is not taken.
    auto *view = window.findChild<frmPicView *>(QStringLiteral("frmPicView"),
                                                Qt::FindDirectChildrenOnly);
    // A window closed a moment ago is on its way out: a fresh one starts from the beginning.
    if (view && !view->isVisible()) {
        delete view;
        view = nullptr;
    }
    if (!view) {
        // The callback captures the main window by reference. That window is also the view's
        // parent and so outlives it.
        view = new frmPicView(
            *window.rtfData(), window.prompts(), window.WorkDir, window.fileBrowser()->directory(),
            [&window] {
                // The author goes on typing in the page; the window stays open above it.
                window.activateWindow();
                // The page gets the keyboard back only in the source view.
                if (window.isSourceView())
                    window.rtfData()->setFocus();
            },
            &window);
    }
    // Restored before show, so a minimised window comes back at its normal size.
    if (view->isMinimized())
        view->showNormal();
    view->show();
    view->raise();
    view->activateWindow();
    return view;
}

static RegisterCommands registration([](fRTFEditor &w) {
    // Both menu items open the same window; which markup goes in depends on the button pressed
    // there.
    for (const char *name : {"mnuPicF", "mnuPLink"})
        w.wire(QLatin1String(name), [&w] { ShowPictures(w); });
    w.wireToolbar(QStringLiteral("pic"), [&w] { ShowPictures(w); });
});
