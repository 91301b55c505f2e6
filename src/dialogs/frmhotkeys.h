#pragma once
// Hot Keys: the texts that Enter, Space and F1 to F10 write into the page ("hk1" to "hk12") and
// whether hot keys are on ("Use Hot Keys", setting UseHK and the menu item's check mark). Nothing
// is stored before OK.

#include <QDialog>

#include <memory>

class QAction;
class QLineEdit;
class Settings;

namespace Ui {
class frmHotkeys;
}

class frmHotkeys : public QDialog
{
    Q_OBJECT
public:
    // useHotKeys is the menu item that mirrors the setting (may be null).
    frmHotkeys(Settings &settings, QAction *useHotKeys, QWidget *parent = nullptr);
    ~frmHotkeys() override;

    // The text box of a slot, 1 (Enter) to 12 (F10).
    QLineEdit *textBox(int slot) const;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    std::unique_ptr<Ui::frmHotkeys> ui;
    Settings &m_settings;
    QAction *m_useHotKeys;
};
