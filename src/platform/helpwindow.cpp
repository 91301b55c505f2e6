/*
 * A top-level help viewer: a QTextBrowser under a toolbar with Back, Forward, Contents and a find
 * field. showDocument() loads a page, ties the window to any open modal dialog and brings the
 * window forward. The browser does not follow links itself; followLink() decides where each one
 * goes. Back and Forward track the browser's history signals, the window title follows each page's
 * title, and the find field drives findNext(), which wraps once round the page.
 */
#include "platform/helpwindow.h"

#include "platform/shell.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Marquill Help"));
    // Help open beside the editor must not keep the program running once the editor has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(860, 720);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setAccessibleName(tr("Help page"));
    // Links are ours to follow: help pages stay here, web and mail addresses go to the desktop.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbHelp"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each action takes the desktop theme's icon when there is one, and the style's standard icon
    // otherwise.
    const auto makeAction = [&](const char *name, const QString &text, const QString &themeIcon,
                                QStyle::StandardPixmap fallback, const QKeySequence &key) {
        auto *action =
            new QAction(QIcon::fromTheme(themeIcon, style()->standardIcon(fallback)), text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        bar->addAction(action);
        return action;
    };
    m_back = makeAction("actBack", tr("Back"), QStringLiteral("go-previous"), QStyle::SP_ArrowBack,
                        QKeySequence::Back);
    m_forward = makeAction("actForward", tr("Forward"), QStringLiteral("go-next"),
                           QStyle::SP_ArrowForward, QKeySequence::Forward);
    m_home = makeAction("actHome", tr("Contents"), QStringLiteral("go-home"),
                        QStyle::SP_DirHomeIcon, QKeySequence(Qt::ALT | Qt::Key_Home));
    // Stay disabled until the browser reports history in that direction.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    // The expanding spacer pushes the not-found label and the find field to the toolbar's right
    // end.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);

    auto *notFound = new QLabel(tr("Not found"), bar);
    notFound->setObjectName(QStringLiteral("lblNotFound"));
    notFound->setContentsMargins(0, 0, 6, 0);
    // A widget in a toolbar is shown and hidden through its action.
    m_notFound = bar->addWidget(notFound);
    m_notFound->setVisible(false);

    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("txtFind"));
    m_search->setPlaceholderText(tr("Find in page"));
    m_search->setAccessibleName(tr("Find in page"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(260);
    bar->addWidget(m_search);

    QAction *previous = makeAction("actFindPrevious", tr("Previous"), QStringLiteral("go-up"),
                                   QStyle::SP_ArrowUp, QKeySequence::FindPrevious);
    QAction *next = makeAction("actFindNext", tr("Next"), QStringLiteral("go-down"),
                               QStyle::SP_ArrowDown, QKeySequence::FindNext);
    // Has no button; it only carries the Find shortcut, which puts the cursor in the find field
    // with its text selected.
    auto *focusSearch = new QAction(this);
    focusSearch->setShortcut(QKeySequence::Find);
    addAction(focusSearch);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser, 1);

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_home, &QAction::triggered, this, &HelpWindow::goHome);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    connect(m_search, &QLineEdit::textEdited, this, &HelpWindow::searchEdited);
    // Enter in the find field searches forward, as Next does.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(next, &QAction::triggered, this, [this] { findNext(); });
    connect(previous, &QAction::triggered, this, [this] { findNext(true); });
    connect(focusSearch, &QAction::triggered, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
}

bool HelpWindow::showDocument(const QString &path, const QString &anchor)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    // The anchor becomes the URL fragment, so topic 50 opens as .../using-marquill.html#topic50.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_browser->setSource(url);
    // Runs after loading and before show(), because it may hide the window and only the show()
    // that follows lets the new owner take effect.
    attachToModalDialog();
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::attachToModalDialog()
{
    // Help buttons sit in modal dialogs, which block input to every other window. A window that
    // belongs to the modal dialog is not blocked, so the help window is made the dialog's
    // (transient) child while one is open, and stands on its own again otherwise.
    QWidget *modal = QApplication::activeModalWidget();
    // The help window is never its own owner even when it is the active modal widget, and with no
    // modal dialog open there is no owner.
    QWindow *owner = modal && modal != this ? modal->window()->windowHandle() : nullptr;
    // create() makes the native window, so the transient parent can be set even before the first
    // show.
    if (!windowHandle())
        create();
    QWindow *handle = windowHandle();
    // An unchanged owner returns here and spares the window a hide and show.
    if (handle->transientParent() == owner)
        return;
    handle->setTransientParent(owner);
    // Whether a window is blocked is decided when it is shown.
    if (isVisible())
        hide();
}

void HelpWindow::followLink(const QUrl &link)
{
    // Relative links are resolved against the current page, so "#topic60" or "other.html" stay
    // within the help folder.
    const QUrl target = m_browser->source().resolved(link);
    if (!target.isLocalFile()) {
        // Web and mail links go to the shell set with setHelpShell(), or else to a QtShell made
        // just for this call.
        QtShell desktop;
        Shell &shell = m_shell ? *m_shell : desktop;
        shell.open(target.toString());
        return;
    }
    // A link to a missing local page beeps and leaves the current page showing.
    if (!QFileInfo(target.toLocalFile()).isFile()) {
        QApplication::beep();
        return;
    }
    m_browser->setSource(target);
}

void HelpWindow::goHome()
{
    QUrl top = m_browser->source();
    if (top.isEmpty())
        return;
    // Dropping the fragment returns to the top of the current page; with nothing loaded yet, there
    // is nowhere to go.
    top.setFragment(QString());
    m_browser->setSource(top);
}

bool HelpWindow::findNext(bool backward)
{
    const QString text = m_search->text();
    if (text.isEmpty()) {
        m_notFound->setVisible(false);
        return false;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = m_browser->find(text, flags);
    // The first search starts at the cursor. When it misses, the cursor moves to the start (or to
    // the end when going backward) for one more try. If that also misses, the cursor is put back,
    // so the old selection stays.
    if (!found) {
        // Go round once: from the other end of the page.
        const QTextCursor before = m_browser->textCursor();
        QTextCursor from(m_browser->document());
        from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(from);
        found = m_browser->find(text, flags);
        if (!found)
            m_browser->setTextCursor(before);
    }
    m_notFound->setVisible(!found);
    return found;
}

void HelpWindow::searchEdited()
{
    // Typing refines the match in place: search again from where the current match begins.
    QTextCursor cursor = m_browser->textCursor();
    // Collapsing the cursor to the match's start lets a longer text match there again. With "hel"
    // selected, typing "p" finds "help" at the same place instead of the next occurrence.
    cursor.setPosition(cursor.selectionStart());
    m_browser->setTextCursor(cursor);
    findNext();
}

void HelpWindow::updateTitle()
{
    const QString title = m_browser->documentTitle();
    // A page titled "Tables" gives "Tables - Marquill Help", and an untitled page gives the plain
    // name.
    setWindowTitle(title.isEmpty() ? QStringLiteral("Marquill Help")
                                   : title + QStringLiteral(" - Marquill Help"));
}
