#pragma once
// Find and Replace: a small modeless tool window over the main window that searches the page in
// the source surface and replaces what it finds. Searches run from SearchStart, which each Find
// moves to one character after the match it found.

#include <QDialog>

#include <memory>

class Prompts;
class QPushButton;
class QRadioButton;
class SourceSurface;

namespace Ui {
class frmFindRe;
}

class frmFindRe : public QDialog
{
    Q_OBJECT
public:
    // A tool window of `parent` (the main window), so it stays in front of it.
    frmFindRe(SourceSurface &surface, Prompts &prompts, QWidget *parent);
    ~frmFindRe() override;

    // Puts the search text in "Find This"; the next search starts from the top of the page.
    void setSearchText(const QString &text);

    // kind 1 checks "Find This", kind 2 "Replace With": true when filled in, otherwise the author
    // is told what is missing.
    bool ValidateField(int kind);

    // The controls, by their index: Option1(0) "Match Case", Option1(1) "Whole Word";
    // cmdFind(0) "Find" / "Find Next", cmdFind(1) "Replace", cmdFind(2) "Replace All".
    QRadioButton *Option1(int index) const;
    QPushButton *cmdFind(int index) const;

private:
    void Form_Load();
    void Text1_Change();
    void Text2_Change();
    void Option1_Click(int index);
    void cmdFind_Click(int index);
    void Find();
    void Replace();
    void ReplaceAll();
    void say(const QString &text);

    std::unique_ptr<Ui::frmFindRe> ui;
    SourceSurface &m_surface;
    Prompts &m_prompts;
    // Where the next search begins (a UTF-16 index into the page), and the find options.
    qsizetype SearchStart = 0;
    int SearchOptions = 0;
};
