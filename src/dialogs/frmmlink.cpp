/*
 * Collects the three fields of an e-mail link in a modal dialog, and on OK turns them into markup
 * with mailLinkMarkup, writes it into the page surface it was given and closes with accept. The
 * menu item and the toolbar button both reach ShowMailLink.
 */
#include "dialogs/frmmlink.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/helpviewer.h"
#include "ui_frmmlink.h"

frmMLink::frmMLink(SourceSurface &surface, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMLink>()), m_surface(surface)
{
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmMLink::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmMLink::cmdHelp_Click);
}

frmMLink::~frmMLink() = default;

MailLinkFields frmMLink::fields() const
{
    return {ui->txtQlink->text(), ui->txtDisplay->text(), ui->txtMouse->text()};
}

void frmMLink::cmdOK_Click()
{
    // A selection stays where it is; the link follows it.
    insertMarkup(m_surface, mailLinkMarkup(fields()));
    accept();
}

void frmMLink::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::EmailLink);
}

void ShowMailLink(fRTFEditor &window)
{
    // The dialog is built on the stack for this call only. exec blocks until OK, Cancel or close,
    // and nothing is returned because OK has already written the link.
    frmMLink dialog(*window.rtfData(), &window);
    dialog.exec();
}

static RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuMLink"), [&w] { ShowMailLink(w); });
    w.wireToolbar(QStringLiteral("mail"), [&w] { ShowMailLink(w); });
});
