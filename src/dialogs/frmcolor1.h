#pragma once
// Page Properties: a tool window that edits the page's BODY start tag (background, text and link
// colours, background picture). While open it reads the tag once a second, and it writes the
// whole tag again every time a colour is picked, a picture chosen or dropped, or "Make It" pressed.

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QRadioButton;
class QTimer;
class fRTFEditor;

namespace Ui {
class frmColor1;
}

class frmColor1 : public QWidget
{
    Q_OBJECT
public:
    // The colour targets, in the order of their option buttons.
    enum Target { Background, Text, Link, VisitedLink, ActiveLink };

    // A tool window of the main window: it stays above it while the author goes on editing.
    explicit frmColor1(fRTFEditor &main);
    ~frmColor1() override;

    // The colour text a target writes into the page ("#RRGGBB").
    QString storedColour(Target target) const { return m_stored.at(target); }
    QTimer *timer() const { return m_timer1; }

    // Reads the five colours from the page's BODY tag; the timer calls it every second.
    void BodyFind();
    // Reads the background picture's name from the page's BODY tag.
    void FindBackground();
    // Writes the page's BODY tag again from the window's values; offers a skeleton page when the
    // page is empty.
    void WriteBody();
    void Timer1_Timer() { BodyFind(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void SSTab1_Click(int tab);
    void Picture1_MouseMove(const QColor &colour);
    void Picture1_MouseDown(const QColor &colour);
    void cmdChoose_Click();
    void chkNo_Click();

    Target activeTarget() const;
    void setStored(Target target, const QString &text);
    // The preview of the picture txtBGpic names (a name alone is looked for in the working
    // directory).
    void showPicture();

    std::unique_ptr<Ui::frmColor1> ui;
    fRTFEditor &m_main;
    QTimer *m_timer1 = nullptr;
    std::array<QRadioButton *, 5> m_options{};
    std::array<QLabel *, 5> m_swatches{}; // picA1 to picA5
    std::array<QString, 5> m_stored;      // the colour texts the option buttons carry
};
