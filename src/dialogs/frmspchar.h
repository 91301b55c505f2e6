#pragma once
// Special Charactors: a grid of the characters of the special-character table with a preview of
// the chosen one (large, with its reference and name). OK, a double-click or Enter writes the
// chosen character's reference at the caret in the tag ink.

#include <QDialog>

#include <memory>

class SourceSurface;
struct SpecialChar;

namespace Ui {
class frmspChar;
}

class frmspChar : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Columns = 16;

    explicit frmspChar(SourceSurface &surface, QWidget *parent = nullptr);
    ~frmspChar() override;

    // The entry the grid's current cell holds, or nullptr.
    const SpecialChar *chosen() const;

private:
    void fillGrid();
    void showPreview();
    void cmdOK_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmspChar> ui;
    SourceSurface &m_surface;
};
