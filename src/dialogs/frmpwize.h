#pragma once
// Page Wizard: starts a new page from a title, meta data, body colours and an optional
// background picture, and keeps those choices as web page templates (".wpt"). "Make it" replaces
// the main window's page with the generated skeleton, an unsaved new document.

#include <QColor>
#include <QDialog>
#include <QImage>

#include <array>
#include <memory>

#include "markup/pagewizard.h"

class QLabel;
class QRadioButton;
class Settings;
class fRTFEditor;

namespace Ui {
class frmPWizE;
}

class frmPWizE : public QDialog
{
    Q_OBJECT
public:
    // The colour targets, in the order of their option buttons.
    enum Target { Background, Text, Link, VisitedLink, ActiveLink };
    // The fixed swatches lblColors0 to lblColors31, column by column, top to bottom.
    static const std::array<const char *, 32> FixedColours;

    frmPWizE(fRTFEditor &main, Settings &settings, QWidget *parent = nullptr);
    ~frmPWizE() override;

    // The fields as they stand (the colours are the texts of the colour labels).
    PageFields fields() const;
    // What the template browser and the picture chooser hand over: a template to load, a picture
    // for the background.
    void lblTemplate_Change(const QString &path);
    void lblTpName_Change(const QString &path);

private:
    void cmdMake_Click();
    void cmdSave_Click();
    void Command1_Click();
    void cmdHelp_Click();
    void cmdBGPIC_Click();
    void lblColors_MouseDown(int index);
    void lblColors_Click(int index);
    void Pallet1_MouseMove();
    void Pallet1_MouseDown();

    Target activeTarget() const;
    // Applies a colour and its #RRGGBB text to the active target.
    void applyColour(const QColor &colour, const QString &text);
    void setTargetColour(Target target, const QColor &colour, const QString &text);
    void setCurrentColour(const QColor &colour, const QString &text);
    // Loads the picture that txtPic names and shows the preview again.
    void refreshPicture();
    void showPreview();
    // txtPic as a full path: a relative name is taken from the working directory.
    QString picturePath() const;
    // Copies the background picture into the working directory; false (the author told) when
    // it could not.
    bool copyPictureToWorkDir();
    void showFields(const PageFields &fields);

    std::unique_ptr<Ui::frmPWizE> ui;
    fRTFEditor &m_main;
    Settings &m_settings;
    std::array<QRadioButton *, 5> m_options{};
    std::array<QLabel *, 5> m_swatches{};     // picA1 to picA5
    std::array<QLabel *, 5> m_colourTexts{};  // lblBGC, lblTC, lblLC, lblVLC, lblALC
    std::array<QLabel *, 5> m_previewWords{}; // the preview's background has no word: nullptr
    std::array<QColor, 5> m_colours;
    QColor m_currentColour{Qt::white}; // what lblCColor shows
    QString m_currentText;             // the current colour text of the last swatch pressed
    QImage m_image1;                   // the background picture being tiled
};
