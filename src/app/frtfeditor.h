#pragma once
// The main window: one page as colour-coded source, with the status bar panels.

#include <QMainWindow>

class QLabel;
class QTimer;
class SourceSurface;
class Prompts;
class Shell;

class fRTFEditor : public QMainWindow
{
    Q_OBJECT
public:
    fRTFEditor(Prompts &prompts, Shell &shell, QWidget *parent = nullptr);

    SourceSurface *rtfData() const { return m_rtfData; }
    // Status bar panel 1 to 5.
    QLabel *panel(int number) const;

    QString CurrentFile;
    bool PageChanged = false;

    // Opens a page into the source surface and colours it; false (with a message) when it fails.
    bool LoadPage(const QString &path);
    // Keeps panels 4 and 5 on the caret's line and character.
    void UpdateCaretStatus();
    // Timer1's tick.
    void Timer1_Timer() { UpdateCaretStatus(); }

private:
    void createStatusBar();
    void rtfData_Change();

    Prompts &m_prompts;
    Shell &m_shell;
    SourceSurface *m_rtfData = nullptr;
    QLabel *m_panels[5] = {};
    QTimer *m_timer1 = nullptr;
};
