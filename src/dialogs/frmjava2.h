#pragma once
// Java Editor: writes, opens and saves script templates (".jav"): a title, the code for the
// page's head and the code for its body, each code in a coloured source pane. A modeless window
// with its own File menu; it asks before changes are lost, also when the main window closes.

#include <QMainWindow>

#include <memory>

#include "markup/scripttemplate.h"

class Prompts;
class SourceSurface;
class fRTFEditor;

namespace Ui {
class frmJava2;
}

class frmJava2 : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmJava2(Prompts &prompts, QWidget *parent = nullptr);
    ~frmJava2() override;

    SourceSurface *rtfJava1() const; // head code
    SourceSurface *rtfJava2() const; // body code
    // The template as the fields hold it.
    ScriptTemplate fields() const;
    void setFields(const ScriptTemplate &t);
    // The file the template was opened from or saved to; empty for a new template.
    QString fileName() const { return m_file; }
    bool changed() const { return m_changed; }

    void mnuNew_Click();
    void mnuOpen_Click();
    bool mnuSave_Click();
    bool mnuSaveAs_Click();
    void mnuExit_Click();
    void mnujhHelp_Click();

    // With unsaved changes, asks "Save your changes?": Yes saves (through the file dialog when
    // `chooseFile` is set or the template has no file yet), No leaves the changes to be dropped.
    // False when the author wanted a save that did not happen (cancelled or failed).
    bool askSaveChanges(bool chooseFile = false);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool writeTo(const QString &path);
    void showCaption();
    void recolour();
    void setChanged();

    std::unique_ptr<Ui::frmJava2> ui;
    Prompts &m_prompts;
    QString m_file;
    bool m_changed = false;
    bool m_loading = false;
};

// Shows the editor, opening it first if needed; there is one per main window.
void ShowScriptEditor(fRTFEditor &window);
