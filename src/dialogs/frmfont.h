#pragma once
// Font Formatting: wraps the selected text in a font element (inside bold, italic and underline
// elements as chosen). The author picks a face from the fonts installed, an HTML size and a
// colour, and sees the result over the page's own background and text colours.

#include <QColor>
#include <QDialog>

#include <memory>

#include "markup/fonts.h"

class fRTFEditor;

namespace Ui {
class frmFont;
}

class frmFont : public QDialog
{
    Q_OBJECT
public:
    explicit frmFont(fRTFEditor &main, QWidget *parent = nullptr);
    ~frmFont() override;

    // The fields as they stand: the face of lblFace, the size text of cmbSize, the colour text
    // of lblColor.
    FontFields fields() const;

private:
    void Form_Load();
    void fillFontList();
    void readPageColours();
    void List1_Click(const QString &face);
    void cmbSize_Click(const QString &size);
    void showStyles();
    void Pallet1_MouseMove();
    void Pallet1_MouseDown();
    void cmdOk_Click();
    void cmdHelp_Click();
    void setPreviewColour(QPalette::ColorRole role, QWidget *widget, const QColor &colour);

    std::unique_ptr<Ui::frmFont> ui;
    fRTFEditor &m_main;
    QColor m_curC; // what lblCurC shows: the palette's colour last pointed at
};
