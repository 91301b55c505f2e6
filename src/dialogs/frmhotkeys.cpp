#include "dialogs/frmhotkeys.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/hotkeys.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/settings.h"
#include "ui_frmhotkeys.h"

#include <QAction>

namespace {
// The hot keys' section of the manual.
const QString HelpAnchor = QStringLiteral("hot-keys");

RegisterCommands registration([](fRTFEditor &w) {
    new HotKeys(*w.rtfData(), Settings(), &w);
    w.wire(QStringLiteral("mnuHotkeys"), [&w] {
        Settings settings;
        frmHotkeys dialog(settings, w.action(QStringLiteral("mnuUHK")), &w);
        dialog.exec();
    });
});
} // namespace

frmHotkeys::frmHotkeys(Settings &settings, QAction *useHotKeys, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmHotkeys>()), m_settings(settings),
      m_useHotKeys(useHotKeys)
{
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmHotkeys::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmHotkeys::cmdCancel_Click);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmHotkeys::cmdHelp_Click);
    Form_Load();
}

frmHotkeys::~frmHotkeys() = default;

QLineEdit *frmHotkeys::textBox(int slot) const
{
    return findChild<QLineEdit *>(QStringLiteral("txt%1").arg(slot));
}

void frmHotkeys::Form_Load()
{
    for (int slot = 1; slot <= HotKeys::Count; ++slot)
        textBox(slot)->setText(m_settings.get(SettingKeys::hk[slot - 1]));
    ui->chkUseHK->setChecked(m_settings.get(SettingKeys::UseHK) == QLatin1String("1"));
}

void frmHotkeys::cmdOK_Click()
{
    // The texts are kept exactly as typed: blanks can be what a key is meant to write.
    for (int slot = 1; slot <= HotKeys::Count; ++slot)
        m_settings.save(SettingKeys::hk[slot - 1], textBox(slot)->text());
    const bool on = ui->chkUseHK->isChecked();
    m_settings.save(SettingKeys::UseHK, on ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_useHotKeys)
        m_useHotKeys->setChecked(on);
    accept();
}

void frmHotkeys::cmdCancel_Click()
{
    reject();
}

void frmHotkeys::cmdHelp_Click()
{
    // The hot keys have a section of the manual but no topic number of their own.
    if (!helpWindow() && !ShowManual())
        return;
    helpWindow()->showDocument(manualPath(), HelpAnchor);
}
