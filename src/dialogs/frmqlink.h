#pragma once
// Quick Link Wizard: a link to an address or to a file of the working directory, with a status-bar
// text and an optional target window, written at the caret of the page. The name typed for an
// OTHER target is remembered (setting Target) however the dialog closes.

#include <QDialog>

#include <memory>

#include "markup/links.h"

class fRTFEditor;
class Prompts;
class Settings;
class SourceSurface;

namespace Ui {
class frmQLink;
}

class frmQLink : public QDialog
{
    Q_OBJECT
public:
    // Fills the URL list from the files of workDir.
    frmQLink(Settings &settings, SourceSurface &surface, Prompts &prompts, const QString &workDir,
             QWidget *parent = nullptr);
    ~frmQLink() override;

    // Starts both the display and the status-bar text as the given text (the page's selection).
    void setLinkText(const QString &text);
    // What the fields say now.
    QuickLinkFields fields() const;

    // Saves the remembered target name whether the dialog ends with OK or Cancel.
    void done(int result) override;

private:
    void Form_Load(const QString &workDir);
    void cmdOK_Click();
    void cmdHelp_Click();

    std::unique_ptr<Ui::frmQLink> ui;
    Settings &m_settings;
    SourceSurface &m_surface;
    Prompts &m_prompts;
};

// Shows the dialog modally over the main window, writing into its page. With fromSelection (the
// page's context menu) the selected text starts as the link's display and status-bar text.
void ShowQuickLink(fRTFEditor &window, bool fromSelection);
