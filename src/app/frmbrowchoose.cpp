/*
 * Runs the Browser Preview Preferences dialog. m_browser starts as the setting Browser and is
 * changed only in memory: Command1 picks a program file through Prompts, Reset empties it to mean
 * the desktop's default, OK saves it, and Cancel leaves the setting as it was. After each change,
 * showBrowser shows the path or the default text in Label1 and a matching icon in Picture1.
 */
#include "app/frmbrowchoose.h"

#include "platform/helpviewer.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "ui_frmbrowchoose.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>

namespace {
// Where the file dialog opens when no browser is chosen yet or the folder of the chosen one has
// gone.
const QString DefaultProgramFolder = QStringLiteral("/usr/bin");
}

frmBrowChoose::frmBrowChoose(Settings &settings, Prompts &prompts, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmBrowChoose>()), m_settings(settings),
      m_prompts(prompts), m_browser(settings.get(SettingKeys::Browser))
{
    ui->setupUi(this);
    showBrowser();

    connect(ui->Command1, &QPushButton::clicked, this, &frmBrowChoose::Command1_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &frmBrowChoose::cmdReset_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmBrowChoose::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmBrowChoose::cmdCancel_Click);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmBrowChoose::cmdHelp_Click);
}

frmBrowChoose::~frmBrowChoose() = default;

void frmBrowChoose::Command1_Click()
{
    Prompts::FileDialog dialog;
    dialog.title = tr("Choose a Web Browser");
    // The folder of the current choice is used only when a program is set and that folder still
    // exists.
    const QString currentFolder = QFileInfo(m_browser).absolutePath();
    dialog.directory = !m_browser.isEmpty() && QFileInfo(currentFolder).isDir()
                           ? currentFolder
                           : DefaultProgramFolder;
    dialog.filter = tr("All Files (*)");
    if (!m_browser.isEmpty())
        dialog.selectedFile = m_browser;
    // An empty result means the file dialog was cancelled; the earlier choice then stays.
    const QString chosen = m_prompts.openFile(this, dialog);
    if (chosen.isEmpty())
        return;

    // Preview starts the program directly, so only a file that can run will do; a page, a
    // folder or a desktop entry would fail only later, when the author previews a page.
    const QFileInfo info(chosen);
    // A folder, a missing file or a file without execute permission is refused with a warning, and
    // m_browser keeps its earlier value.
    if (!info.isFile() || !info.isExecutable()) {
        m_prompts.message(this, QStringLiteral("Marquill"),
                          tr("\"%1\" is not a program that can be started.\n\n"
                             "Please choose the program file of a web browser.")
                              .arg(QDir::toNativeSeparators(chosen)),
                          QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // Stored cleaned and absolute, so "/usr/bin/../bin/firefox" is kept as "/usr/bin/firefox".
    m_browser = QDir::cleanPath(info.absoluteFilePath());
    showBrowser();
}

void frmBrowChoose::cmdReset_Click()
{
    // Only in memory: the setting becomes empty only when OK follows.
    m_browser.clear();
    showBrowser();
}

void frmBrowChoose::cmdOK_Click()
{
    // The only place the setting is written; Cancel and closing the window keep the value stored
    // before.
    m_settings.save(SettingKeys::Browser, m_browser);
    accept();
}

void frmBrowChoose::cmdCancel_Click()
{
    reject();
}

void frmBrowChoose::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::BrowserPreferences);
}

void frmBrowChoose::showBrowser()
{
    QIcon icon;
    if (m_browser.isEmpty()) {
        ui->Label1->setText(tr("System default browser"));
        ui->Label1->setToolTip(tr("Pages are opened with the desktop's default web browser."));
        icon = QIcon::fromTheme(QStringLiteral("web-browser"),
                                style()->standardIcon(QStyle::SP_DriveNetIcon));
    } else {
        const QFileInfo info(m_browser);
        ui->Label1->setText(m_browser);
        ui->Label1->setToolTip(
            info.isFile() ? m_browser : tr("This program no longer exists:\n%1").arg(m_browser));
        // Browsers install an icon named after their program ("firefox", "chromium").
        icon = QIcon::fromTheme(info.fileName());
        // Icon lookup order: a theme icon named after the program file, then the theme's generic
        // executable icon, and last the file's own icon from QFileIconProvider.
        if (icon.isNull())
            icon = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                    QFileIconProvider().icon(info));
    }
    // The picture uses the style's large icon size, so it scales with the desktop's settings.
    const int extent = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    ui->Picture1->setPixmap(icon.pixmap(extent, extent));
}
