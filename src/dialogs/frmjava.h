#pragma once
// Java Script Insertion: lists the script templates (".jav") of a folder, shows the title of the
// one chosen, and on Insert puts its body code in front of the page's </BODY> and its head code
// in front of its </HEAD>. The folder shown is remembered (setting JavaDir).

#include <QDialog>

#include <memory>
#include <optional>

#include "markup/scripttemplate.h"

class FolderLists;
class Prompts;
class Settings;
class SourceSurface;
class fRTFEditor;

namespace Ui {
class frmJava;
}

// The folder of script templates: the JavaDir setting when that folder exists, else the
// author's own script folder, which starts as a copy of the templates that come with Marquill.
QString javaDir(const Settings &settings);

// Reads a template file; nullopt when it cannot be read.
std::optional<ScriptTemplate> readScriptTemplate(const QString &path);

class frmJava : public QDialog
{
    Q_OBJECT
public:
    frmJava(Settings &settings, SourceSurface &surface, Prompts &prompts,
            QWidget *parent = nullptr);
    ~frmJava() override;

    // Shows another folder of templates.
    void setFolder(const QString &folder);
    QString folder() const;
    // The sections held for Insert: those of the template clicked last.
    const ScriptTemplate &chosen() const { return m_chosen; }

    // Remembers the folder shown, however the dialog ends.
    void done(int result) override;

private:
    void Form_Load();
    void Dir1_Change();
    void File1_Click(const QString &name);
    void cmdOk_Click();
    void cmdHelp_Click();

    std::unique_ptr<Ui::frmJava> ui;
    Settings &m_settings;
    SourceSurface &m_surface;
    Prompts &m_prompts;
    FolderLists *m_lists = nullptr;
    ScriptTemplate m_chosen;
    bool m_inserted = false;
};

// Shows the dialog modally over the main window, writing into its page.
void ShowInsertScript(fRTFEditor &window);
