#pragma once
// The notice shown while a long page is being recoloured: a window with nothing but its caption,
// "Colorizing your Code, Please Wait.". The caption is also drawn inside the window, for
// desktops that show small windows without a title bar.

#include <QWidget>

#include <memory>

namespace Ui {
class frmProgress;
}

class frmProgress : public QWidget
{
    Q_OBJECT
public:
    explicit frmProgress(QWidget *parent = nullptr);
    ~frmProgress() override;

    // Shows the notice centred over its parent and has it drawn before the work starts.
    void start();
    void finish();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::frmProgress> ui;
};
