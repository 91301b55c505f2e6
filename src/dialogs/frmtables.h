#pragma once
// Table Wizard: writes a whole table at the caret. The author sweeps a grid for the rows and
// columns, picks the border, spacing, width, alignment and font size from lists, and the
// background, border and font colours from swatches or the palette.

#include <QColor>
#include <QDialog>
#include <QImage>

#include <array>
#include <memory>

#include "dialogs/qtables.h"
#include "markup/tables.h"

class QLabel;
class QRadioButton;
class fRTFEditor;

namespace Ui {
class frmTables;
}

class frmTables : public QDialog
{
    Q_OBJECT
public:
    // The colour targets, in the order of their option buttons.
    enum Target { Background, Border, BorderDark, BorderLight, FontColour };

    explicit frmTables(fRTFEditor &main, QWidget *parent = nullptr);
    ~frmTables() override;

    // The fields as they stand (the colours are the texts of the colour labels).
    TableFields fields() const;
    // Whether a sweep of the grid is on (between the click that begins it and the one that ends
    // it).
    bool sizing() const { return m_sizing; }
    const qTables &grid() const { return m_grid; }

    // Closing in any way removes a stray "ttemp.htm" from the program's own folder.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cmdMake_Click();
    void cmdHelp_Click();
    void cmdBGP_Click();
    void picDropDown_MouseDown(const QPoint &pos, Qt::MouseButtons buttons);
    void picDropDown_MouseMove(const QPoint &pos, Qt::MouseButtons buttons);
    bool picDropDown_KeyDown(int key);
    void lblColors_MouseDown(int index);
    void lblColors_Click(int index);
    void Pallet1_MouseMove();
    void Pallet1_MouseDown();

    Target activeTarget() const;
    void applyColour(const QColor &colour, const QString &text);
    void setCurrentColour(const QColor &colour, const QString &text);
    // Loads the picture that txtPic names and tiles it over the preview.
    void refreshPicture();

    std::unique_ptr<Ui::frmTables> ui;
    fRTFEditor &m_main;
    qTables m_grid;
    bool m_sizing = false;
    std::array<QRadioButton *, 5> m_options{};
    std::array<QLabel *, 5> m_swatches{};    // picA1 to picA5
    std::array<QLabel *, 5> m_colourTexts{}; // lblBGC, lblBC, lblBD, lblBL, lblFont
    QColor m_currentColour{Qt::white};       // what lblCColor shows
    QString m_currentText;                   // the current colour text of the last swatch pressed
    QImage m_image1;                         // the background picture being tiled
};
