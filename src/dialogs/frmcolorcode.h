#pragma once
// Code Coloring: the colour scheme's level ("None", "Basic ", "Advanced ") and the colours of
// the four elements (HTML tags, links, pictures, scripts), picked on the palette. OK stores the
// scheme and recolours the page; Cancel stores nothing.

#include <QDialog>

#include <array>
#include <memory>

#include "editor/colourscheme.h"

class QLabel;
class QRadioButton;
class Settings;
class SourceSurface;

namespace Ui {
class frmColorCode;
}

class frmColorCode : public QDialog
{
    Q_OBJECT
public:
    frmColorCode(Settings &settings, SourceSurface &surface, QWidget *parent = nullptr);
    ~frmColorCode() override;

    // The scheme as chosen so far (stored only by OK).
    const ColourScheme &scheme() const { return m_scheme; }
    // The element the palette colours: 0 HTML tag, 1 links, 2 pictures, 3 scripts.
    int element() const { return m_element; }
    // The colour value the Current Color box shows.
    quint32 currentColour() const { return m_boxColour; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Pallet1_MouseMove();
    void Pallet1_MouseDown();
    void optElement_Click(int element);
    void optLevel_Click(ColourScheme::Level level);
    void cmdDefaults_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    void showLevel();
    void showSwatches();
    // Paints the Current Color box.
    void showCurrent(quint32 value, const QString &hex);
    void showElementColour();

    std::unique_ptr<Ui::frmColorCode> ui;
    Settings &m_settings;
    SourceSurface &m_surface;
    ColourScheme m_scheme;
    // Elements without a stored colour follow the built-in default of the desktop's theme, so a
    // later switch between light and dark themes keeps them readable; OK keeps them that way.
    std::array<bool, 4> m_followsDefault{};
    int m_element = 0;
    quint32 m_boxColour = 0;
};
