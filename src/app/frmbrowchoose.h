#pragma once
// Browser Preview Preferences: which program shows pages for Browser Preview. The choice is
// stored in the setting Browser on OK; empty means the desktop's default handler.

#include <QDialog>

#include <memory>

class Prompts;
class Settings;

namespace Ui {
class frmBrowChoose;
}

class frmBrowChoose : public QDialog
{
    Q_OBJECT
public:
    frmBrowChoose(Settings &settings, Prompts &prompts, QWidget *parent = nullptr);
    ~frmBrowChoose() override;

    // The program chosen so far (empty: the default handler); stored only by OK.
    QString browser() const { return m_browser; }

private:
    void Command1_Click();
    void cmdReset_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // Shows the chosen program (or the default) in Label1 and Picture1.
    void showBrowser();

    std::unique_ptr<Ui::frmBrowChoose> ui;
    Settings &m_settings;
    Prompts &m_prompts;
    QString m_browser;
};
