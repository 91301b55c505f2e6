#include "app/editcommands.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "markup/formatting.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/prompts.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

const QString DownloadFilter = QStringLiteral(
    "Zip Files (*.zip);;Documents (*.doc);;AVI (*.avi);;MPG (*.mpg);;Wav (*.wav);;All Files (*)");

long sci(const SourceSurface &s, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return s.SendScintilla(msg, w, l);
}

// Searches the surface's text between two byte positions (backwards when from > to) for one
// character; -1 when it is not there.
long searchByte(SourceSurface &s, long from, long to, char ch)
{
    sci(s, QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_MATCHCASE);
    sci(s, QsciScintillaBase::SCI_SETTARGETRANGE, from, to);
    return s.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, uintptr_t(1), &ch);
}

} // namespace

void SelectCurrentTag(SourceSurface &surface)
{
    // Byte positions of the surface throughout: "<" and ">" are single bytes, and the selection
    // is set in the same terms, so nothing needs mapping and the page is never copied.
    const long caret = sci(surface, QsciScintillaBase::SCI_GETSELECTIONSTART);
    if (caret <= 0)
        return;
    const long open = searchByte(surface, caret, 0, '<');
    if (open < 0)
        return;
    // A ">" just before the caret still closes the tag the caret stands after.
    const long before = sci(surface, QsciScintillaBase::SCI_POSITIONBEFORE, caret);
    const long close =
        searchByte(surface, before, sci(surface, QsciScintillaBase::SCI_GETLENGTH), '>');
    sci(surface, QsciScintillaBase::SCI_SETSEL, open, close < 0 ? open : close + 1);
}

EditCommands::EditCommands(fRTFEditor &window)
    : QObject(&window), m_window(window), m_surface(*window.rtfData())
{
    setObjectName(QStringLiteral("editCommands"));
    createContextMenu();

    fRTFEditor &w = m_window;
    w.wire(QStringLiteral("mnuBreak"), [this] { mnuBreak_Click(); });
    w.wire(QStringLiteral("mnuComment"), [this] { mnuComment_Click(); });
    for (const ListTags &tags : listKinds())
        w.wire(tags.name, [this, &tags] { mnuList_Click(tags); });
    w.wire(QStringLiteral("mnuSpacer"), [this] { mnuSpacer_Click(); });
    w.wire(QStringLiteral("mnusep"), [this] { mnusep_Click(); });
    w.wire(QStringLiteral("mnuTable"), [this] { mnuTable_Click(); });
    w.wire(QStringLiteral("mnuDownFile"), [this] { mnuDownFile_Click(); });

    w.wire(QStringLiteral("mnuClear"), [this] { mnuClear_Click(); });
    w.wire(QStringLiteral("mnuSelTag"), [this] { mnuSelTag_Click(); });

    w.wire(QStringLiteral("mnuCopy2"), [this] { mnuCopy2_Click(); });
    w.wire(QStringLiteral("mnuCut2"), [this] { mnuCut2_Click(); });
    w.wire(QStringLiteral("mnuPaste2"), [this] { mnuPaste2_Click(); });
    w.wire(QStringLiteral("mnuDelete2"), [this] { mnuDelete2_Click(); });
    w.wire(QStringLiteral("mnuSellTagg"), [this] { mnuSelTag_Click(); });
    for (const QList<WrapPair> *pairs : {&formattingPairs(), &alignmentPairs()}) {
        for (const WrapPair &pair : *pairs)
            w.wire(pair.name, [this, &pair] { WrapSelection(m_surface, pair.open, pair.close); });
    }

    // The window shows its own menu, so the widget's built-in one must stay away.
    m_surface.setOwnContextMenu(true);
    connect(&m_surface, &SourceSurface::MouseDown, this, &EditCommands::rtfData_MouseDown);
    m_surface.installEventFilter(this);
}

// ---- the context menu

void EditCommands::createContextMenu()
{
    m_mnuEdit2 = new QMenu(QStringLiteral("Edit2"), &m_window);
    m_mnuEdit2->setObjectName(QStringLiteral("mnuEdit2"));

    // Items start unavailable; wiring a command to one makes it available. They belong to the
    // window, so fRTFEditor::action() finds them by name for every command group.
    const auto item = [this](QMenu *menu, const QString &name, const QString &caption) {
        auto *a = new QAction(caption, &m_window);
        a->setObjectName(name);
        a->setProperty("built", false);
        a->setEnabled(false);
        menu->addAction(a);
        return a;
    };
    const auto subMenu = [this](const QString &name, const QString &caption) {
        QMenu *m = m_mnuEdit2->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    item(m_mnuEdit2, QStringLiteral("mnuCopy2"), QStringLiteral("Copy"));
    item(m_mnuEdit2, QStringLiteral("mnuCut2"), QStringLiteral("Cut"));
    item(m_mnuEdit2, QStringLiteral("mnuPaste2"), QStringLiteral("Paste"));
    item(m_mnuEdit2, QStringLiteral("mnuDelete2"), QStringLiteral("Delete"));
    m_mnuEdit2->addSeparator();
    item(m_mnuEdit2, QStringLiteral("mnuChSpell"), QStringLiteral("Check Spelling"));
    m_mnuEdit2->addSeparator();
    item(m_mnuEdit2, QStringLiteral("mnuSellTagg"), QStringLiteral("Select Tag"));
    m_mnuEdit2->addSeparator();
    QMenu *formatting = subMenu(QStringLiteral("mnuFormatting"), QStringLiteral("Formatting"));
    const QList<WrapPair> &pairs = formattingPairs();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // Bold to Strike, then Small and Large, then Preformatted.
        if (i == 4 || i == 6)
            formatting->addSeparator();
        item(formatting, pairs[i].name, pairs[i].caption);
    }
    m_mnuEdit2->addSeparator();
    QMenu *align = subMenu(QStringLiteral("mnuAlign"), QStringLiteral("Alignment"));
    for (const WrapPair &pair : alignmentPairs())
        item(align, pair.name, pair.caption);
    m_mnuEdit2->addSeparator();
    item(m_mnuEdit2, QStringLiteral("mnuFFont2"), QStringLiteral("Font Style"));
    item(m_mnuEdit2, QStringLiteral("mnuLink2"), QStringLiteral("Hyperlink"));
}

void EditCommands::showContextMenu(const QPoint &globalPos)
{
    // Spelling is offered for a selection only, and only once a checker is there to run.
    if (QAction *spell = m_window.action(QStringLiteral("mnuChSpell")))
        spell->setEnabled(spell->property("built").toBool() && m_surface.SelLength() > 0);
    m_mnuEdit2->popup(globalPos);
}

QPoint EditCommands::caretGlobalPos() const
{
    const long pos = sci(m_surface, QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = sci(m_surface, QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    QPoint p(int(sci(m_surface, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos)),
             int(sci(m_surface, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos) +
                 sci(m_surface, QsciScintillaBase::SCI_TEXTHEIGHT, line)));
    // Below the caret's line, or inside the source when the caret is scrolled out of sight.
    const QRect area = m_surface.viewport()->rect();
    p.setX(qBound(area.left(), p.x(), area.right()));
    p.setY(qBound(area.top(), p.y(), area.bottom()));
    return m_surface.viewport()->mapToGlobal(p);
}

void EditCommands::rtfData_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers,
                                     const QPoint &pos)
{
    if (button != Qt::RightButton)
        return;
    // Mouse positions of the surface are those of its viewport, where the text is drawn.
    showContextMenu(m_surface.viewport()->mapToGlobal(pos));
}

bool EditCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_surface)
        return false;
    // The context-menu key and Shift+F10 open the same menu at the caret.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            showContextMenu(caretGlobalPos());
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        // Some platforms follow the menu key with a context-menu request of their own.
        const auto *request = static_cast<QContextMenuEvent *>(event);
        if (request->reason() != QContextMenuEvent::Mouse) {
            if (!m_mnuEdit2->isVisible())
                showContextMenu(caretGlobalPos());
            return true;
        }
    }
    return false;
}

// ---- Insert menu

void EditCommands::mnuBreak_Click()
{
    // The one block written over the selection instead of after it.
    const Piece piece = breakMarkup().pieces().constFirst();
    RefreshElementColours(m_surface);
    m_surface.setInsertionInk(piece.ink);
    ReplaceSelection(m_surface, piece.text);
    ResetTypingColour(m_surface);
}

void EditCommands::mnuComment_Click()
{
    const std::optional<QString> answer = m_window.prompts().input(
        &m_window, QStringLiteral("Insert Comment"), QStringLiteral("Enter your comment:"));
    const Markup markup = commentMarkup(answer.value_or(QString()));
    if (!markup.isEmpty())
        insertMarkup(m_surface, markup);
}

void EditCommands::mnuList_Click(const ListTags &tags)
{
    insertMarkup(m_surface, listMarkup(tags));
}

void EditCommands::mnuSpacer_Click()
{
    insertMarkup(m_surface, spaceMarkup());
}

void EditCommands::mnusep_Click()
{
    insertMarkup(m_surface, separatorMarkup());
}

void EditCommands::mnuTable_Click()
{
    insertMarkup(m_surface, newsPaperStyleMarkup());
}

void EditCommands::mnuDownFile_Click()
{
    Prompts::FileDialog dialog;
    dialog.directory = m_window.WorkDir;
    dialog.filter = DownloadFilter;
    dialog.defaultSuffix = QStringLiteral("zip");
    const QString chosen = m_window.prompts().openFile(&m_window, dialog);
    if (chosen.isEmpty())
        return;
    insertMarkup(m_surface, downloadLinkMarkup(chosen));
}

// ---- Edit menu

void EditCommands::mnuClear_Click()
{
    ReplaceSelection(m_surface, QString());
}

void EditCommands::mnuSelTag_Click()
{
    SelectCurrentTag(m_surface);
}

// ---- context menu

void EditCommands::mnuCopy2_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_surface.SelText());
}

void EditCommands::mnuCut2_Click()
{
    mnuCopy2_Click();
    ReplaceSelection(m_surface, QString());
}

void EditCommands::mnuPaste2_Click()
{
    // Text from other programs may end its lines otherwise; the page keeps its own line ends.
    QString text = QGuiApplication::clipboard()->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    ReplaceSelection(m_surface, text);
}

void EditCommands::mnuDelete2_Click()
{
    ReplaceSelection(m_surface, QString());
}

namespace {
// Other command groups wire entries of the context menu (Hyperlink, Font Style, Check Spelling),
// so it is built before any of their installers runs.
RegisterCommands registration
    __attribute__((init_priority(1000))){[](fRTFEditor &w) { new EditCommands(w); }};
} // namespace
