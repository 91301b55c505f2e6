/*
 * A modal picture chooser. A PickerBrowser does the folder browsing with the dialog's drive box,
 * up button, list, folder lists and status bar, and this dialog adds what is special to pictures:
 * the file patterns, a type name from the MIME database, square thumbnails and a preview of the
 * selected file. Selection changes reach showPreview. An activated file reaches choose, whether by
 * Enter, double click or Open on a file. choose hands the full path to the write target and closes
 * the dialog.
 */
#include "dialogs/frmpicopen.h"

#include "dialogs/pickerbrowser.h"
#include "platform/icons.h"
#include "platform/pictures.h"
#include "ui_frmpicopen.h"

#include <QDir>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>

namespace {
const QStringList PicturePatterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                     QStringLiteral("*.jpe"), QStringLiteral("*.jfif"),
                                     QStringLiteral("*.gif"), QStringLiteral("*.png")};

QIcon pictureThumbnail(const QString &path, int side)
{
    // An unreadable file gives an empty icon, and the row shows no thumbnail.
    const QImage image = readPicture(path, QSize(side, side)).image;
    if (image.isNull())
        return {};
    // Centred on a square, so rows of wide and tall pictures line up.
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // With side 64 and an image that comes back 64 by 32, it is drawn at x 0, y 16, leaving 16
    // transparent rows above and below.
    painter.drawImage((side - image.width()) / 2, (side - image.height()) / 2, image);
    painter.end();
    return QIcon(square);
}
} // namespace

FrmPicopen::FrmPicopen(const QString &startFolder, std::function<void(const QString &)> writeTarget,
                       QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::FrmPicopen>()), target(std::move(writeTarget))
{
    ui->setupUi(this);
    ui->Command1->setIcon(themeIcon({"go-up"}, QStyle::SP_FileDialogToParent));

    PickerBrowser::Kind kind;
    kind.patterns = PicturePatterns;
    kind.icon = themeIcon({"image-x-generic"}, QStyle::SP_FileIcon);
    kind.typeName = [](const QString &path) {
        // One database is made on first use and shared by every row. MatchExtension judges by the
        // file name alone, so listing a folder does not read each picture.
        static const QMimeDatabase mime;
        return mime.mimeTypeForFile(path, QMimeDatabase::MatchExtension).comment();
    };
    // Thumbnails are made at the list's icon height so they fill its icon space. side is captured
    // by value, so a later change of the icon size does not reach them.
    const int side = ui->ListView1->iconSize().height();
    kind.thumbnail = [side](const QString &path) { return pictureThumbnail(path, side); };
    m_browser = new PickerBrowser({ui->Drive1, ui->Command1, ui->ListView1, ui->lstDir, ui->lstFile,
                                   ui->StatusBar1, ui->lblFolder},
                                  std::move(kind), this);

    connect(m_browser, &PickerBrowser::selectionChanged, this, &FrmPicopen::showPreview);
    connect(m_browser, &PickerBrowser::fileActivated, this, &FrmPicopen::choose);
    // Open is usable only while the list has a current row; it stays disabled until then.
    connect(ui->ListView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { ui->cmdOpen->setEnabled(current != nullptr); });
    connect(ui->cmdOpen, &QPushButton::clicked, this, &FrmPicopen::cmdOpen_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    ui->ListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->ListView1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui->ListView1->header()->setStretchLastSection(false);
    ui->cmdOpen->setEnabled(false);
    // The first listing comes after every connection is made, so a selection it produces already
    // reaches showPreview and the Open button.
    browse(PickerBrowser::startingFolder(startFolder));
    ui->ListView1->setFocus();
}

FrmPicopen::~FrmPicopen() = default;

void FrmPicopen::setStatus(const QString &status)
{
    ui->lblStatus->setText(status);
}

QString FrmPicopen::currentFolder() const
{
    return m_browser->folder();
}

bool FrmPicopen::browse(const QString &folder)
{
    return m_browser->browse(folder);
}

void FrmPicopen::showPreview(const QString &path)
{
    ui->Picture1->clear();
    // An empty path means nothing is selected, and the status line shows the folder in native
    // separators instead.
    if (path.isEmpty()) {
        m_browser->showStatus(QDir::toNativeSeparators(m_browser->folder()));
        return;
    }
    // The picture is decoded to the label's content size. The status reports its full size, not
    // the decoded one.
    const PictureRead picture = readPicture(path, ui->Picture1->contentsRect().size());
    if (picture.image.isNull()) {
        m_browser->showStatus(tr("This picture cannot be read."));
        return;
    }
    ui->Picture1->setPixmap(QPixmap::fromImage(picture.image));
    m_browser->showStatus(
        tr("%1 x %2 pixels").arg(picture.fullSize.width()).arg(picture.fullSize.height()));
}

void FrmPicopen::cmdOpen_Click()
{
    // Open on a folder goes into it, as Enter does.
    m_browser->activateCurrent();
}

void FrmPicopen::choose(const QString &path)
{
    // Without a target the path goes nowhere, but the dialog still closes with accept.
    if (target)
        target(path);
    accept();
}
