#include "dialogs/frmqlink.h"

#include <QCompleter>
#include <QTimer>

#include <new>

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/helpviewer.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "ui_frmqlink.h"

namespace {
const QString AppTitle = QStringLiteral("Marquill");
}

frmQLink::frmQLink(Settings &settings, SourceSurface &surface, Prompts &prompts,
                   const QString &workDir, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmQLink>()), m_settings(settings),
      m_surface(surface), m_prompts(prompts)
{
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmQLink::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmQLink::cmdHelp_Click);
    Form_Load(workDir);
}

frmQLink::~frmQLink() = default;

void frmQLink::Form_Load(const QString &workDir)
{
    ui->txtOther->setText(m_settings.get(SettingKeys::Target));

    const LinkFileList files = linkFileChoices(workDir);
    ui->Combo1->addItems(files.names);
    // Suggest file names, but never complete the typed text in place: a URL that is the start of
    // a file's name ("page" beside "page.html") must go into the link as typed.
    ui->Combo1->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // The author types or picks a URL; nothing is proposed.
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo1->setEditText(QString());
    if (files.failed)
        m_prompts.message(this, AppTitle,
                          QStringLiteral("An error occured while looking for Directory."));
}

void frmQLink::setLinkText(const QString &text)
{
    ui->txtDisplay->setText(text);
    ui->txtMouse->setText(text);
}

QuickLinkFields frmQLink::fields() const
{
    QuickLinkFields f;
    f.url = ui->Combo1->currentText();
    f.display = ui->txtDisplay->text();
    f.mouse = ui->txtMouse->text();
    f.other = ui->txtOther->text();
    if (ui->optBlank->isChecked())
        f.target = LinkTarget::Blank;
    else if (ui->optTop->isChecked())
        f.target = LinkTarget::Top;
    else if (ui->optOther->isChecked())
        f.target = LinkTarget::Other;
    return f;
}

void frmQLink::done(int result)
{
    m_settings.save(SettingKeys::Target, ui->txtOther->text());
    QDialog::done(result);
}

void frmQLink::cmdOK_Click()
{
    bool grouped = false;
    try {
        const Markup markup = quickLinkMarkup(fields());
        RefreshElementColours(m_surface);
        // The space and the link are one step for Undo.
        m_surface.beginUndoAction();
        grouped = true;
        // A selected word becomes the link's text, so it gives way to a space; a selection that
        // starts with a line break or tab is layout and stays in front of the link.
        if (linkReplacesSelection(m_surface.SelText()))
            ReplaceSelection(m_surface, QStringLiteral(" "));
        insertMarkup(m_surface, markup);
        m_surface.endUndoAction();
    } catch (const std::exception &) {
        // What was written stays; the dialog stays open for another try.
        if (grouped)
            m_surface.endUndoAction();
        m_prompts.message(this, AppTitle, QStringLiteral("An Unexpected Error Occured"));
        return;
    }
    accept();
}

void frmQLink::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::Link);
}

void ShowQuickLink(fRTFEditor &window, bool fromSelection)
{
    SourceSurface &surface = *window.rtfData();
    Settings settings;
    frmQLink dialog(settings, surface, window.prompts(), window.WorkDir, &window);
    if (fromSelection)
        dialog.setLinkText(surface.SelText());
    dialog.exec();
}

static RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuQLink"), [&w] { ShowQuickLink(w, false); });
    w.wireToolbar(QStringLiteral("qlink"), [&w] { ShowQuickLink(w, false); });
    // The page's context menu may be built by a registration that runs after this one; its item
    // is then wired as soon as the window's construction is over.
    auto wireHyperlink = [](fRTFEditor &window) {
        return window.wire(QStringLiteral("mnuLink2"), [&window] { ShowQuickLink(window, true); });
    };
    if (!w.action(QStringLiteral("mnuLink2")))
        QTimer::singleShot(0, &w, [&w, wireHyperlink] { wireHyperlink(w); });
    else
        wireHyperlink(w);
});
