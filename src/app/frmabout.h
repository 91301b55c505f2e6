#pragma once
// The about box, which also serves as the splash screen at start-up. Its mode label lblStat
// reads "S" (splash: closes itself on the fifth tick of Timer1, or at a click) or "A" (about:
// stays until Done). The background is the program's splash picture.

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class Settings;
class Shell;

namespace Ui {
class frmAbout;
}

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    frmAbout(Settings &settings, Shell &shell, QWidget *parent = nullptr);
    ~frmAbout() override;

    // 'S' splash or 'A' about. Call it before showing: the splash has no window frame.
    void setMode(QChar mode);
    // What lblStat says now; every event reads it afresh.
    QChar mode() const;
    // Done, Email and Home: hidden for the splash, shown for the about box.
    void setButtonsVisible(bool visible);

    QLabel *lblStat() const;
    QLabel *Label1() const;
    QLabel *Label2() const;
    QPushButton *cmdOk() const;
    QPushButton *cmdEmail() const;
    QPushButton *cmdHome() const;
    QTimer *Timer1() const { return m_timer1; }
    int tickCount() const { return m_counter; }

    // Timer1's tick: in splash mode the fifth tick closes the window.
    void Timer1_Timer();
    void cmdOk_Click();
    void cmdEmail_Click();
    void cmdHome_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    void Form_Click();

    std::unique_ptr<Ui::frmAbout> ui;
    Settings &m_settings;
    Shell &m_shell;
    QTimer *m_timer1 = nullptr;
    quint16 m_counter = 0;
};
