// Source view and page view, browser preview, file properties and display settings.

#include "app/frtfeditor.h"
#include "app/pageview.h"
#include "app/workdir.h"
#include "editor/sourcesurface.h"
#include "platform/folders.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardPaths>

bool fRTFEditor::isSourceView() const
{
    // Source view means the editor widget is the stack's current page; anything else counts as
    // page view.
    return m_views->currentWidget() == m_rtfData;
}

void fRTFEditor::mnuChange_Click()
{
    // Toolbar button 17's icon always shows the view a click switches to, not the view currently
    // shown.
    QAction *button = toolbarButton(17);
    if (isSourceView()) {
        DisableEditing();
        m_views->setCurrentWidget(m_webBrowser);
        m_panels[1]->setText(QStringLiteral("Page View"));
        button->setIcon(themeIcon({"accessories-text-editor", "text-editor", "document-edit"},
                                  QStyle::SP_FileDialogDetailedView));
        // Refreshed after the switch, so page view shows the editor's current text.
        refreshPageView();
        m_webBrowser->setFocus();
    } else {
        EnableEditing();
        m_views->setCurrentWidget(m_rtfData);
        m_panels[1]->setText(QStringLiteral("Source View"));
        button->setIcon(themeIcon({"view-reveal", "document-print-preview"},
                                  QStyle::SP_FileDialogContentsView));
        m_rtfData->setFocus();
    }
}

void fRTFEditor::refreshPageView()
{
    // Page view shows a scratch copy in Temp.thm, never the page file itself, so unsaved edits are
    // visible without saving.
    const QString temp = tempPagePath(WorkDir);
    // Setting the root limits the pages and pictures the view will serve to files inside WorkDir.
    m_webBrowser->setRoot(WorkDir);
    bool shown = false;
    // An empty editor shows the error page instead of a blank page.
    if (!m_rtfData->isEmpty()) {
        shown = m_rtfData->SaveFile(temp).ok && m_webBrowser->navigate(temp);
    } else {
        WriteErrorPage(WorkDir);
        shown = m_webBrowser->navigate(temp);
    }
    // Fallback order: the saved copy, then the error page on disk, then the error page from
    // memory.
    if (!shown) {
        WriteErrorPage(WorkDir);
        if (!m_webBrowser->navigate(temp)) {
            // Not even the scratch file can be written (a read-only working directory): show
            // the error page straight from memory.
            m_webBrowser->setHtml(QString::fromLatin1(errorPageText()));
        }
    }
}

void fRTFEditor::mnuPagePre_Click()
{
    // An empty browser setting means the desktop's default handler is used.
    const QString browser = Settings().get(SettingKeys::Browser);
    QString file = CurrentFile;
    // An untitled page is saved to the hidden preview file, so an outside browser has something to
    // open.
    if (file.isEmpty()) {
        file = previewPagePath(WorkDir);
        if (!m_rtfData->SaveFile(file).ok) {
            m_shell.beep();
            return;
        }
    }
    bool ok = false;
    if (browser.isEmpty()) {
        // Only the default-handler path asks about unsaved changes; answering cancel stops the
        // preview.
        if (!AskSaveChanges(false))
            return;
        ok = m_shell.open(file);
    } else {
        // The chosen program gets the page as its one argument, whatever the path holds.
        ok = m_shell.startProgram(browser, {file});
    }
    if (!ok)
        m_shell.beep();
}

void fRTFEditor::mnufileprop_Click()
{
    if (CurrentFile.isEmpty()) {
        m_prompts.message(this, QStringLiteral("Marquill"),
                          QStringLiteral("File has not been saved,\nand has no properties."));
        return;
    }
    // Only pages that have been saved have a path to show properties for.
    m_shell.showProperties(this, CurrentFile);
}

void fRTFEditor::mnuScreen_Click()
{
    // The desktop's own display settings, whichever desktop is installed.
    struct Program
    {
        const char *name;
        QStringList arguments;
    };
    // Checked in this order, and the first program found on the search path wins.
    const Program programs[] = {
        {"gnome-control-center", {QStringLiteral("display")}},
        {"systemsettings", {QStringLiteral("kcm_kscreen")}},
        {"kcmshell6", {QStringLiteral("kcm_kscreen")}},
        {"kcmshell5", {QStringLiteral("kcm_kscreen")}},
        {"xfce4-display-settings", {}},
        {"mate-display-properties", {}},
        {"cinnamon-settings", {QStringLiteral("display")}},
        {"lxqt-config-monitor", {}},
        {"arandr", {}},
        {"lxrandr", {}},
    };
    for (const Program &p : programs) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(p.name));
        if (!path.isEmpty()) {
            // A program that is found but fails to start beeps and ends the search; later entries
            // are not tried.
            if (!m_shell.startProgram(path, p.arguments))
                m_shell.beep();
            return;
        }
    }
    // Reached only when none of the programs is installed.
    m_shell.beep();
}
