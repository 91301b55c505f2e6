#pragma once
// The welcome screen offered at start-up: what to begin with (new page, open a page, the last
// edited page, new frame page), and whether to show this screen again. The main window runs
// the chosen command; this window only asks.

#include <QDialog>

#include <memory>

class Settings;
class QAbstractButton;
class QLabel;

namespace Ui {
class frmBegin;
}

class frmBegin : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { NewPage, Open, LastPage, FramePage };
    Q_ENUM(Choice)

    explicit frmBegin(Settings &settings, QWidget *parent = nullptr);
    ~frmBegin() override;

    // The selected choice; what to do when exec() returned Accepted.
    Choice choice() const;

Q_SIGNALS:
    // "Show This Screen at startup." changed; the setting fShow is already saved.
    void showAtStartupChanged(bool show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void chkShow_Click(bool checked);
    // OptLast is only offered when the last edited page still exists.
    void updateLastPage();
    // The option a picture or option button stands for, or nullptr.
    QAbstractButton *optionFor(QObject *watched) const;

    std::unique_ptr<Ui::frmBegin> ui;
    Settings &m_settings;
};
