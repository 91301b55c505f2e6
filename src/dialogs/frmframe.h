#pragma once
// "Quick Frame Wizrard": starts a new frameset document. The author picks one of nine layouts
// and four frame attributes; OK replaces the page in the main window with the frameset and, when
// asked to, writes a small page for each frame into the working directory.

#include <QDialog>

#include <memory>

#include "markup/frames.h"

class QToolButton;
class Settings;
class fRTFEditor;

namespace Ui {
class frmFrame;
}

class frmFrame : public QDialog
{
    Q_OBJECT
public:
    frmFrame(fRTFEditor &window, Settings &settings, QWidget *parent = nullptr);
    ~frmFrame() override;

    // The chosen layout, 1 to 9 in the reading order of the picture grid.
    int layout() const { return m_layout; }
    // When set, OK first offers to save the page it replaces (the wizard was not opened through
    // New Frame page, which has done so already).
    void setAskBeforeReplacing(bool ask) { m_askBeforeReplacing = ask; }

private:
    // A picture of a layout: its frames with their letters, `side` pixels square.
    static QPixmap layoutPicture(int layout, int side, qreal devicePixelRatio);
    void choose(int layout);
    void cmdOk_Click();
    void cmdHelp_Click();
    FrameOptions options() const;
    // Which of the layout's frame pages to write; false when the author cancelled.
    bool pagesToWrite(QStringList &letters);
    void writeFramePages(const QStringList &letters);

    std::unique_ptr<Ui::frmFrame> ui;
    fRTFEditor &m_window;
    Settings &m_settings;
    QToolButton *m_pictures[FrameLayoutCount] = {};
    int m_layout = 1;
    bool m_askBeforeReplacing = false;
};
