#pragma once
// Quick E-Mail Link Wizard: a mailto: link with a status-bar text, written at the caret of the
// page after whatever is selected there.

#include <QDialog>

#include <memory>

#include "markup/links.h"

class fRTFEditor;
class SourceSurface;

namespace Ui {
class frmMLink;
}

class frmMLink : public QDialog
{
    Q_OBJECT
public:
    explicit frmMLink(SourceSurface &surface, QWidget *parent = nullptr);
    ~frmMLink() override;

    MailLinkFields fields() const;

private:
    void cmdOK_Click();
    void cmdHelp_Click();

    std::unique_ptr<Ui::frmMLink> ui;
    SourceSurface &m_surface;
};

// Shows the dialog modally over the main window, writing into its page.
void ShowMailLink(fRTFEditor &window);
