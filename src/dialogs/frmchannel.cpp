/*
 * A modal dialog that gathers the channel's fields and up to three logo pictures. controls maps
 * each Logo value to its picture, path and name widgets and its browse title, so browse, setLogo
 * and fields share one table. The constructor wires the buttons, then Form_Load fills in default
 * values. cmdMake_Click writes the channel file first, inserts the button markup only if that
 * succeeds, then copies the logos and the button picture, reporting all copy failures in one
 * message before accepting. ShowActiveChannel runs the dialog and refreshes the file pane when
 * that pane shows the working directory.
 */
#include "dialogs/frmchannel.h"

#include "app/commandregistry.h"
#include "app/filebrowser.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/filecopy.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "ui_frmchannel.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <limits>

namespace {
const QString AppTitle = QStringLiteral("Marquill");
} // namespace

frmChannel::frmChannel(SourceSurface &surface, Prompts &prompts, const QString &workDir,
                       QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmChannel>()), m_surface(surface),
      m_prompts(prompts), m_workDir(workDir)
{
    ui->setupUi(this);
    QFont heading = ui->lblHeading->font();
    heading.setBold(true);
    // Scales the heading's point size by 1.3, so 9 pt becomes 11.7 pt.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    ui->lblHeading->setFont(heading);
    // Lifts QLineEdit's default limit of 32767 characters, so long addresses and descriptions are
    // not cut off.
    for (QLineEdit *box : {ui->txtChan, ui->txtBase, ui->txtTitle, ui->txtDescript})
        box->setMaxLength(std::numeric_limits<int>::max());

    connect(ui->cmdImage, &QPushButton::clicked, this, [this] { browse(Logo::Image); });
    connect(ui->cmdIcon, &QPushButton::clicked, this, [this] { browse(Logo::Icon); });
    connect(ui->cmdWide, &QPushButton::clicked, this, [this] { browse(Logo::Wide); });
    connect(ui->cmdMake, &QPushButton::clicked, this, &frmChannel::cmdMake_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmChannel::cmdHelp_Click);
    Form_Load();
}

frmChannel::~frmChannel() = default;

void frmChannel::Form_Load()
{
    ui->txtChan->setText(QStringLiteral("http://www.example.com/channel.html"));
    ui->txtBase->setText(QStringLiteral("http://www.example.com"));
    ui->txtTitle->setText(QStringLiteral("My Active Cannel"));
    ui->txtDescript->setText(QStringLiteral("This is my Active Channel"));
    // The box inside the editable list is what a screen reader lands on.
    ui->cmbUpDate->lineEdit()->setAccessibleName(QStringLiteral("Update Interval"));
    // Offers 1 to 31, and index 0 selects "1".
    for (int day = 1; day <= 31; ++day)
        ui->cmbUpDate->addItem(QString::number(day));
    ui->cmbUpDate->setCurrentIndex(0);
    ui->txtChan->setFocus();
    ui->txtChan->selectAll();
}

frmChannel::LogoControls frmChannel::controls(Logo logo) const
{
    switch (logo) {
    case Logo::Image:
        return {ui->picImage, ui->txtImage, ui->txtImage2, QStringLiteral("Image")};
    case Logo::Icon:
        return {ui->picIcon, ui->txtIcon, ui->txtIcon2, QStringLiteral("Icon")};
    case Logo::Wide:
        // Wide falls through to the return after the switch, so every value of the enum returns.
        break;
    }
    return {ui->picWide, ui->txtWide, ui->txtWide2, QStringLiteral("Wide")};
}

ChannelFields frmChannel::fields() const
{
    const auto logo = [this](Logo l) {
        const LogoControls c = controls(l);
        return ChannelLogo{c.path->text(), c.name->text()};
    };
    // The braced list fills ChannelFields in this order: the four text fields, the update
    // interval, then the Image, Icon and Wide logos.
    return {ui->txtChan->text(),        ui->txtBase->text(),  ui->txtTitle->text(),
            ui->txtDescript->text(),    ui->cmbUpDate->currentText(), logo(Logo::Image),
            logo(Logo::Icon),           logo(Logo::Wide)};
}

bool frmChannel::setLogo(Logo logo, const QString &path)
{
    // The picture is loaded before any widget changes, so an unreadable file leaves all three
    // controls untouched.
    const QPixmap picture(path);
    if (picture.isNull())
        return false;
    const LogoControls c = controls(logo);
    c.path->setText(path);
    c.name->setText(QFileInfo(path).fileName());
    // The label's contents are bounded by its maximum size. A larger picture is scaled down
    // keeping its shape, so 200×100 in a 100×100 box becomes 100×50. A smaller one is shown at its
    // own size.
    const QSize box = c.picture->contentsRect().size().boundedTo(c.picture->maximumSize());
    c.picture->setPixmap(picture.width() > box.width() || picture.height() > box.height()
                             ? picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : picture);
    c.picture->setToolTip(QDir::toNativeSeparators(path));
    return true;
}

void frmChannel::browse(Logo logo)
{
    Prompts::FileDialog dialog;
    dialog.title = controls(logo).title;
    dialog.directory = m_workDir;
    dialog.filter = QStringLiteral("Gif Files (*.gif)");
    dialog.defaultSuffix = QStringLiteral("gif");
    // An empty result means the dialog was cancelled.
    const QString chosen = m_prompts.openFile(this, dialog);
    // Cancelled, or not a picture: the logo stays as it was.
    if (!chosen.isEmpty())
        setLogo(logo, chosen);
}

bool frmChannel::copyIntoWorkDir(const QString &source, QStringList &failures)
{
    // Returns true when the file was copied, was already the same, or the author declined to
    // replace it. Only a failed copy adds the line "path: error" and returns false.
    FileCopy copy = copyIntoFolder(source, m_workDir);
    if (copy.outcome == FileCopy::Outcome::Exists) {
        const QString name = QFileInfo(source).fileName();
        const auto answer = m_prompts.message(
            this, QStringLiteral("Marquill - Warning"),
            tr("The working directory already has a different file named %1.\n"
               "Replace it with %2?")
                .arg(name, QDir::toNativeSeparators(source)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return true;
        copy = copyIntoFolder(source, m_workDir, true);
    }
    if (copy.outcome != FileCopy::Outcome::Failed)
        return true;
    failures << QDir::toNativeSeparators(source) + QStringLiteral(": ") + copy.error;
    return false;
}

void frmChannel::cmdMake_Click()
{
    const ChannelFields f = fields();
    // The channel file first: a button that links to a file that could not be written would
    // only mislead, so nothing goes into the page then and the dialog stays for another try.
    const QString channelFile = joinPath(m_workDir, ChannelFileName);
    // An empty working directory makes a failing result without touching the disk.
    const FileResult written = m_workDir.isEmpty()
                                   ? FileResult{false, tr("There is no working directory.")}
                                   : writeTextFile(channelFile, channelFileBytes(f));
    if (!written.ok) {
        m_prompts.message(this, AppTitle,
                          tr("The channel file could not be written.\n%1\n\n%2")
                              .arg(QDir::toNativeSeparators(channelFile), written.error),
                          QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // The button goes into the page only after its channel file exists.
    insertMarkup(m_surface, channelButtonMarkup());

    QStringList failures;
    // Logos never chosen have empty paths and are skipped.
    for (const ChannelLogo &logo : {f.image, f.icon, f.wide}) {
        if (!logo.path.isEmpty())
            copyIntoWorkDir(logo.path, failures);
    }
    // Looks for the button picture among the data files, then falls back to the resource folder.
    QString button = findDataFile(ChannelButtonPicture);
    if (button.isEmpty())
        button = joinPath(resourceDir(), ChannelButtonPicture);
    copyIntoWorkDir(button, failures);
    // The channel already exists at this point, so copy failures are only reported and the dialog
    // still closes as accepted.
    if (!failures.isEmpty()) {
        m_prompts.message(this, AppTitle,
                          tr("The channel is made, but these pictures could not be copied into "
                             "the working directory:\n\n%1")
                              .arg(failures.join(u'\n')),
                          QMessageBox::Ok, QMessageBox::Warning);
    }
    accept();
}

void frmChannel::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::ActiveChannel);
}

void ShowActiveChannel(fRTFEditor &window)
{
    // Dereferences the window's surface, so the window must have one.
    SourceSurface &surface = *window.rtfData();
    frmChannel dialog(surface, window.prompts(), window.WorkDir, &window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The file pane shows the new files beside the pages.
    const QString shown = window.fileBrowser()->directory();
    // Compares the two locations as files rather than as strings, so differently written paths to
    // the same folder still match.
    if (!shown.isEmpty() && QFileInfo(shown) == QFileInfo(window.WorkDir))
        window.FillFileList(shown);
    window.UpdateCaretStatus();
    // Returns focus to the page, where the button was inserted.
    surface.setFocus();
}

static RegisterCommands registration([](fRTFEditor &w) {
    // The lambda captures the window by reference, so the menu action opens the dialog over that
    // same window.
    w.wire(QStringLiteral("mnuActive"), [&w] { ShowActiveChannel(w); });
});
