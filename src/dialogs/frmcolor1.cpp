#include "dialogs/frmcolor1.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "dialogs/colourchart.h"
#include "dialogs/colourswatches.h"
#include "dialogs/workdircopy.h"
#include "editor/insertion.h"
#include "editor/pagebody.h"
#include "editor/sourcesurface.h"
#include "markup/bodytag.h"
#include "markup/colours.h"
#include "platform/folders.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "ui_frmcolor1.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <limits>

namespace {
// The window's height on each tab, in twips: the Image tab needs less room.
constexpr int ColorsTabTwips = 2820;
constexpr int ImageTabTwips = 2430;

const QString AppTitle = QStringLiteral("Marquill");
} // namespace

frmColor1::frmColor1(fRTFEditor &main)
    : QWidget(&main, Qt::Tool), ui(std::make_unique<Ui::frmColor1>()), m_main(main)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_options = {ui->optBGC, ui->optTC, ui->optLC, ui->optVLC, ui->optALC};
    m_swatches = {ui->picA1, ui->picA2, ui->picA3, ui->picA4, ui->picA5};
    ui->txtBGpic->setMaxLength(std::numeric_limits<int>::max());

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &frmColor1::Timer1_Timer);

    connect(ui->SSTab1, &QTabWidget::currentChanged, this, &frmColor1::SSTab1_Click);
    connect(ui->Picture1, &ColourChart::pointed, this, &frmColor1::Picture1_MouseMove);
    connect(ui->Picture1, &ColourChart::picked, this, &frmColor1::Picture1_MouseDown);
    connect(ui->Command1, &QPushButton::clicked, this, &frmColor1::WriteBody);
    connect(ui->cmdChoose, &QPushButton::clicked, this, &frmColor1::cmdChoose_Click);
    connect(ui->chkNo, &QCheckBox::clicked, this, &frmColor1::chkNo_Click);
    // A tool window closes with Escape, as a dialog does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    Form_Load();
}

frmColor1::~frmColor1() = default;

void frmColor1::Form_Load()
{
    ui->SSTab1->setCurrentIndex(0);
    Settings settings;
    settings.save(SettingKeys::ColorOpen, QStringLiteral("Yes"));

    // The initial colours until the page says otherwise; the visited-link swatch starts as navy
    // while the text it carries says #000099.
    const std::array<QColor, 5> initial{QColor(Qt::white), QColor(Qt::black), QColor(Qt::blue),
                                        QColor(0x00, 0x00, 0x80), QColor(Qt::green)};
    for (int t = Background; t <= ActiveLink; ++t) {
        setStored(Target(t), bodyDefaultColour(BodyTarget(t)));
        paintBox(m_swatches.at(t), initial.at(t));
    }
    paintBox(ui->Picture3, Qt::black);

    QPoint at(twipsToPixels(settings.get(SettingKeys::ColorLeft).toInt()),
              twipsToPixels(settings.get(SettingKeys::ColorTop).toInt()));
    // A position stored on another screen layout must not leave the window out of reach.
    if (const QScreen *screen = m_main.screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), qMax(area.left(), area.right() - 100)));
        at.setY(std::clamp(at.y(), area.top(), qMax(area.top(), area.bottom() - 100)));
    }
    // The place is the window's own, without the frame the window manager adds: placed and read
    // back that way, it stays put from one session to the next whatever the frame.
    setGeometry(QRect(at, size()));
    SSTab1_Click(0);
    FindBackground();
    BodyFind();
    m_timer1->start();
    // The keys start with the colour targets; Tab leads on to the chart.
    ui->optBGC->setFocus();
}

void frmColor1::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmColor1::Form_Unload()
{
    m_timer1->stop();
    Settings settings;
    settings.save(SettingKeys::ColorOpen, QStringLiteral("No"));
    settings.save(SettingKeys::ColorTop, QString::number(pixelsToTwips(geometry().y())));
    settings.save(SettingKeys::ColorLeft, QString::number(pixelsToTwips(geometry().x())));
}

void frmColor1::SSTab1_Click(int tab)
{
    // The window takes the height of the tab shown, not of the tallest one.
    for (int i = 0; i < ui->SSTab1->count(); ++i)
        ui->SSTab1->widget(i)->setSizePolicy(
            QSizePolicy::Preferred, i == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    ui->SSTab1->updateGeometry();
    layout()->activate();
    const int twips = tab == 0 ? ColorsTabTwips : ImageTabTwips;
    resize(width(), qMax(twipsToPixels(twips), minimumSizeHint().height()));
    if (tab == 1)
        FindBackground();
}

// ---- reading the page

void frmColor1::BodyFind()
{
    const BodyTagRange tag = findBodyTag(*m_main.rtfData());
    // Without a BODY tag there is nothing to read; the window keeps what it shows.
    if (!tag.found())
        return;
    for (int t = Background; t <= ActiveLink; ++t) {
        const QString colour = bodyColour(tag.text, BodyTarget(t));
        setStored(Target(t), colour);
        paintBox(m_swatches.at(t), toQColor(WebHexToColor(colour)));
    }
}

void frmColor1::FindBackground()
{
    const BodyTagRange tag = findBodyTag(*m_main.rtfData());
    const std::optional<QString> picture =
        tag.found() ? GetAttrValue(tag.text, QStringLiteral("BACKGROUND")) : std::nullopt;
    ui->txtBGpic->setText(picture.value_or(QString()));
    showPicture();
}

void frmColor1::showPicture()
{
    const QString name = ui->txtBGpic->text();
    ui->picBGpre->clear();
    ui->picBGpre->setToolTip(name);
    if (name.isEmpty())
        return;
    const QString path =
        QFileInfo(name).isAbsolute() ? name : QDir(m_main.WorkDir).absoluteFilePath(name);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const QSize box = ui->picBGpre->contentsRect().size();
    ui->picBGpre->setPixmap(QPixmap::fromImage(
        image.width() > box.width() || image.height() > box.height()
            ? image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : image));
}

// ---- colours

frmColor1::Target frmColor1::activeTarget() const
{
    for (int t = Background; t <= ActiveLink; ++t) {
        if (m_options.at(t)->isChecked())
            return Target(t);
    }
    return Background;
}

void frmColor1::setStored(Target target, const QString &text)
{
    m_stored.at(target) = text;
    // The swatch says which colour it shows to those who cannot see it.
    m_swatches.at(target)->setToolTip(text);
    m_swatches.at(target)->setAccessibleDescription(text);
}

void frmColor1::Picture1_MouseMove(const QColor &colour)
{
    paintBox(ui->Picture3, colour);
    ui->lblHex->setText(ColorToWebHex(colourValue(colour)));
}

void frmColor1::Picture1_MouseDown(const QColor &colour)
{
    Picture1_MouseMove(colour);
    const Target target = activeTarget();
    paintBox(m_swatches.at(target), colour);
    setStored(target, ui->lblHex->text());
    WriteBody();
}

// ---- the picture

void frmColor1::cmdChoose_Click()
{
    Prompts::FileDialog dialog;
    dialog.title = QStringLiteral("Select a File");
    dialog.directory = m_main.WorkDir;
    dialog.filter = QStringLiteral("JPEG Files (*.jpg);;GIF Files (*.gif);;All Files (*)");
    dialog.defaultSuffix = QStringLiteral("jpg");
    const QString path = m_main.prompts().openFile(this, dialog);
    // Cancelling leaves the page as it is.
    if (path.isEmpty())
        return;
    // The page names the picture without a folder: it has to be beside the page.
    copyBackgroundToWorkDir(m_main, this, path);
    ui->txtBGpic->setText(QFileInfo(path).fileName());
    ui->chkNo->setChecked(false);
    showPicture();
    WriteBody();
}

void frmColor1::chkNo_Click()
{
    if (ui->chkNo->isChecked()) {
        ui->txtBGpic->clear();
        showPicture();
    }
    WriteBody();
}

// ---- writing the page

void frmColor1::WriteBody()
{
    SourceSurface &surface = *m_main.rtfData();
    const BodyTagRange tag = findBodyTag(surface);
    if (!tag.found()) {
        if (!isBlankPage(surface)) {
            m_main.prompts().message(
                this, AppTitle,
                QStringLiteral("An error occured while looking for the <BODY> command"));
            return;
        }
        const auto answer = m_main.prompts().message(
            this, QStringLiteral("Marquill - Page Properties"),
            QStringLiteral(
                "Your Web page does not have the proper formating.\nWould you like it formatted?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
        if (answer == QMessageBox::Yes) {
            insertMarkup(surface, bodySkeleton());
            m_main.PageChanged = true;
        }
        return;
    }
    BodyProperties properties;
    if (!ui->chkNo->isChecked())
        properties.picture = ui->txtBGpic->text();
    for (int t = Background; t <= ActiveLink; ++t)
        properties.colours.at(t) = m_stored.at(t);
    replaceBodyTag(surface, tag, bodyTag(properties));
    if (!m_main.isSourceView())
        m_main.refreshPageView();
    m_main.PageChanged = true;
}

// ---- commands

namespace {
RegisterCommands registration([](fRTFEditor &w) {
    w.registerToolWindow(SettingKeys::ColorOpen, [&w]() -> QWidget * {
        QWidget *window = w.toolWindow(SettingKeys::ColorOpen);
        // A closed window is on its way out (it deletes itself); a new one takes its place.
        if (!window || !window->isVisible())
            window = new frmColor1(w);
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    });
    w.wire(QStringLiteral("mnuColorRef"), [&w] { w.openToolWindow(SettingKeys::ColorOpen); });
});
} // namespace
