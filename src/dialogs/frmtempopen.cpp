/*
 * A file picker for ".wpt" page templates. A PickerBrowser drives the drive list, the up button,
 * the file lists and the status bar, and this dialog adds a thumbnail for each template and a
 * preview of the selected one. Selection changes reach showPreview, which reads the template,
 * colours Picture1 and four sample labels, and tiles the template's background picture. Activating
 * a file reaches choose(), which passes the path to the target callback and accepts. A template
 * that cannot be read gets a null thumbnail and a status message in place of a preview.
 */
#include "dialogs/frmtempopen.h"

#include "dialogs/pickerbrowser.h"
#include "markup/colours.h"
#include "markup/pagewizard.h"
#include "platform/icons.h"
#include "ui_frmtempopen.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {
// Converts a #RRGGBB text to a QColor through the markup colour conversion.
QColor webColour(const QString &text)
{
    return toQColor(WebHexToColor(text));
}

// A small picture of a template: its background with stripes in its text and link colours.
QIcon templateThumbnail(const QString &path, int side)
{
    // An unreadable template returns a null icon.
    const TemplateResult read = readTemplateFile(path);
    if (!read.ok)
        return {};
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A 1-pixel margin all round; adjusted keeps drawRect's outline inside the filled box.
    const QRect box(1, 1, side - 2, side - 2);
    painter.fillRect(box, webColour(read.fields.backColour));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QString stripes[3] = {read.fields.textColour, read.fields.linkColour,
                                read.fields.visitedLinkColour};
    // Stripes 2 px high at quarter heights: with side 32, step is 8, the stripes lie at y 7, 15
    // and 23, and each is 24 px wide, inset 4 px.
    const int step = side / 4;
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(4, step * (i + 1) - 1, side - 8, 2), webColour(stripes[i]));
    painter.end();
    return QIcon(pixmap);
}
} // namespace

frmTempOpen::frmTempOpen(const QString &startFolder,
                         std::function<void(const QString &)> writeTarget, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmTempOpen>()), target(std::move(writeTarget))
{
    ui->setupUi(this);
    ui->Command1->setIcon(themeIcon({"go-up"}, QStyle::SP_FileDialogToParent));
    // Image1 covers Picture1's contents and is lowered below its siblings, so the tiled picture
    // shows behind the sample labels.
    ui->Image1->setGeometry(ui->Picture1->contentsRect());
    ui->Image1->lower();

    PickerBrowser::Kind kind;
    kind.patterns = {QStringLiteral("*.wpt")};
    kind.icon = themeIcon({"text-x-generic-template", "text-x-generic"}, QStyle::SP_FileIcon);
    kind.typeName = [](const QString &) { return tr("Web Page Template"); };
    // Thumbnails are drawn at the list's icon height so they fill the icon slot.
    const int side = ui->ListView1->iconSize().height();
    kind.thumbnail = [side](const QString &path) { return templateThumbnail(path, side); };
    m_browser = new PickerBrowser({ui->Drive1, ui->Command1, ui->ListView1, ui->lstDir, ui->lstFile,
                                   ui->StatusBar1, ui->lblFolder},
                                  std::move(kind), this);

    connect(m_browser, &PickerBrowser::selectionChanged, this, &frmTempOpen::showPreview);
    connect(m_browser, &PickerBrowser::fileActivated, this, &frmTempOpen::choose);
    connect(ui->ListView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { ui->cmdOpen->setEnabled(current != nullptr); });
    connect(ui->cmdOpen, &QPushButton::clicked, this, &frmTempOpen::cmdOpen_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    ui->ListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->ListView1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui->ListView1->header()->setStretchLastSection(false);
    ui->cmdOpen->setEnabled(false);
    clearPreview();
    browse(PickerBrowser::startingFolder(startFolder));
    ui->ListView1->setFocus();
}

frmTempOpen::~frmTempOpen() = default;

QString frmTempOpen::currentFolder() const
{
    return m_browser->folder();
}

bool frmTempOpen::browse(const QString &folder)
{
    return m_browser->browse(folder);
}

void frmTempOpen::clearPreview()
{
    // Resets the palettes to the dialog's and clears the picture, so no colours of a previous
    // template remain.
    ui->Picture1->setPalette(palette());
    for (QLabel *label : {ui->lblpT, ui->lblpL, ui->lblpV, ui->lblpA})
        label->setPalette(palette());
    ui->Image1->clear();
}

void frmTempOpen::showPreview(const QString &path)
{
    clearPreview();
    if (path.isEmpty()) {
        // With nothing selected, the status bar shows the current folder.
        m_browser->showStatus(QDir::toNativeSeparators(m_browser->folder()));
        return;
    }
    const TemplateResult read = readTemplateFile(path);
    if (!read.ok) {
        m_browser->showStatus(tr("This template cannot be read: %1").arg(read.error));
        return;
    }
    const PageFields &f = read.fields;
    QPalette background = ui->Picture1->palette();
    // The Window role gives Picture1 the page's background colour.
    background.setColor(QPalette::Window, webColour(f.backColour));
    ui->Picture1->setPalette(background);
    const std::pair<QLabel *, QString> samples[] = {{ui->lblpT, f.textColour},
                                                    {ui->lblpL, f.linkColour},
                                                    {ui->lblpV, f.visitedLinkColour},
                                                    {ui->lblpA, f.activeLinkColour}};
    for (const auto &[label, colour] : samples) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, webColour(colour));
        label->setPalette(p);
    }

    QString status = f.title;
    if (!f.picture.isEmpty()) {
        const QImage picture(f.picture);
        if (picture.isNull()) {
            status = tr("%1 (background picture %2 not found)")
                         .arg(f.title, QDir::toNativeSeparators(f.picture));
        } else {
            // Tiled over the background colour, as the page will show it.
            QPixmap tiled(ui->Image1->size());
            tiled.fill(Qt::transparent);
            QPainter painter(&tiled);
            painter.drawTiledPixmap(tiled.rect(), QPixmap::fromImage(picture));
            painter.end();
            ui->Image1->setPixmap(tiled);
        }
    }
    m_browser->showStatus(status);
}

void frmTempOpen::cmdOpen_Click()
{
    // Open on a folder goes into it, as Enter does.
    m_browser->activateCurrent();
}

void frmTempOpen::choose(const QString &path)
{
    // An empty callback is skipped, but the dialog still accepts.
    if (target)
        target(path);
    accept();
}
