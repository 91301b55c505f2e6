#include "editor/sourcesurface.h"

#include "editor/htmlcolouring.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScopedValueRollback>

#include <cstring>
#include <memory>

namespace {
constexpr int Utf16Index = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16;
constexpr int InkStyles = 5; // one style per Ink
} // namespace

SourceSurface::SourceSurface(QWidget *parent)
    : QsciScintilla(parent)
{
    setObjectName(QStringLiteral("rtfData"));
    setAccessibleName(tr("Page source"));
    setUtf8(true);
    // Container styling: Scintilla keeps the styles we set and never restyles on its own.
    SendScintilla(SCI_SETLEXER, SCLEX_CONTAINER);
    sci(SCI_ALLOCATELINECHARACTERINDEX, Utf16Index);
    sci(SCI_SETEOLMODE, SC_EOL_CRLF);
    setMarginLineNumbers(1, true);
    setMarginWidth(1, QStringLiteral("00000"));
    setMarginWidth(0, 0);
    setMarginWidth(2, 0);
    setFolding(NoFoldStyle);
    setWrapMode(WrapNone);
    setCaretLineVisible(false);
    // The horizontal scroll bar follows the longest line shown, not a fixed guess.
    sci(SCI_SETSCROLLWIDTH, 1);
    sci(SCI_SETSCROLLWIDTHTRACKING, 1);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &SourceSurface::onModified);
    applyScheme(ColourScheme{});
}

long SourceSurface::sci(unsigned int msg, unsigned long w, long l) const
{
    return SendScintilla(msg, w, l);
}

// ---- positions

qsizetype SourceSurface::textLength() const
{
    return sci(SCI_INDEXPOSITIONFROMLINE, sci(SCI_GETLINECOUNT), Utf16Index);
}

qsizetype SourceSurface::positionFromIndex(qsizetype index) const
{
    if (index <= 0)
        return 0;
    if (index >= textLength())
        return sci(SCI_GETLENGTH);
    const long line = sci(SCI_LINEFROMINDEXPOSITION, index, Utf16Index);
    const long lineIndex = sci(SCI_INDEXPOSITIONFROMLINE, line, Utf16Index);
    const long lineStart = sci(SCI_POSITIONFROMLINE, line);
    const long within = long(index - lineIndex);
    const long pos = sci(SCI_POSITIONRELATIVECODEUNITS, lineStart, within);
    // An index between the two halves of a surrogate pair has no position of its own (Scintilla
    // answers 0): it stands for the character the pair makes.
    if (pos <= lineStart && within > 0)
        return sci(SCI_POSITIONRELATIVECODEUNITS, lineStart, within - 1);
    return pos;
}

qsizetype SourceSurface::indexFromPosition(qsizetype position) const
{
    const long line = sci(SCI_LINEFROMPOSITION, position);
    const long lineStart = sci(SCI_POSITIONFROMLINE, line);
    return sci(SCI_INDEXPOSITIONFROMLINE, line, Utf16Index) +
           sci(SCI_COUNTCODEUNITS, lineStart, long(position));
}

// ---- text

QByteArray SourceSurface::bytes(qsizetype position, qsizetype length) const
{
    if (length <= 0)
        return {};
    const auto *p =
        reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, position, long(length)));
    return QByteArray(p, length);
}

QString SourceSurface::Text() const
{
    const qsizetype length = sci(SCI_GETLENGTH);
    if (length == 0)
        return {};
    const auto *p = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(p, length);
}

bool SourceSurface::isEmpty() const
{
    return sci(SCI_GETLENGTH) == 0;
}

void SourceSurface::setBytes(const QByteArray &utf8)
{
    // A whole page goes in with modification events off: QScintilla would otherwise turn the
    // page into a QString for accessibility and count characters from the start, which costs
    // twice the page's size in memory and much of the load time. New text has style 0, the
    // normal ink, so nothing needs styling afterwards.
    m_writing = true;
    sci(SCI_SETMODEVENTMASK, 0);
    sci(SCI_CLEARALL);
    if (!utf8.isEmpty()) {
        // Room for the terminating NUL that SCI_GETCHARACTERPOINTER adds, so it never copies.
        sci(SCI_ALLOCATE, utf8.size() + 2);
        SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData());
    }
    sci(SCI_SETMODEVENTMASK, SC_MODEVENTMASKALL);
    m_writing = false;
    sci(SCI_SETEMPTYSELECTION, 0);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, QString(), Text());
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT textChanged();
    Q_EMIT Change();
}

void SourceSurface::setText(const QString &text)
{
    setBytes(text.toUtf8());
}

QByteArray SourceSurface::adaptLineEnds(QString text) const
{
    // Generated pieces carry CR LF; a page whose lines end otherwise gets its own line ends.
    if (m_lineEnd == LineEnd::Lf)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    else if (m_lineEnd == LineEnd::Cr)
        text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    return text.toUtf8();
}

// ---- selection

qsizetype SourceSurface::SelStart() const
{
    return indexFromPosition(sci(SCI_GETSELECTIONSTART));
}

void SourceSurface::setSelStart(qsizetype index)
{
    const qsizetype pos = positionFromIndex(qMax<qsizetype>(0, index));
    sci(SCI_SETSEL, pos, long(pos));
}

qsizetype SourceSurface::SelLength() const
{
    const long start = sci(SCI_GETSELECTIONSTART);
    const long end = sci(SCI_GETSELECTIONEND);
    return end <= start ? 0 : sci(SCI_COUNTCODEUNITS, start, end);
}

void SourceSurface::setSelLength(qsizetype length)
{
    const qsizetype start = SelStart();
    const qsizetype anchor = positionFromIndex(start);
    const qsizetype caret = positionFromIndex(start + qMax<qsizetype>(0, length));
    sci(SCI_SETSEL, anchor, long(caret));
}

QString SourceSurface::SelText() const
{
    const long start = sci(SCI_GETSELECTIONSTART);
    const long end = sci(SCI_GETSELECTIONEND);
    return QString::fromUtf8(bytes(start, end - start));
}

void SourceSurface::setSelText(const QString &text)
{
    const QByteArray utf8 = adaptLineEnds(text);
    const long start = sci(SCI_GETSELECTIONSTART);
    const long end = sci(SCI_GETSELECTIONEND);
    m_writing = true;
    sci(SCI_SETTARGETRANGE, start, end);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(utf8.size()), utf8.constData());
    m_writing = false;
    setStyleRange(start, utf8.size(), m_insertionInk);
    sci(SCI_SETEMPTYSELECTION, start + long(utf8.size()));
    sci(SCI_SCROLLCARET);
}

void SourceSurface::replaceRanges(const std::vector<RangeEdit> &edits)
{
    if (edits.empty())
        return;
    const long rangeFrom = edits.front().from;
    long lengthChange = 0;
    for (const RangeEdit &e : edits)
        lengthChange += long(e.text.size()) - (e.to - e.from);
    const long rangeTo = edits.back().to + lengthChange; // after the edits
    const long linesBefore = sci(SCI_GETLINECOUNT);
    const bool accessible = QAccessible::isActive();
    QString oldText;
    int accessibleOffset = 0;
    if (accessible) {
        oldText = QString::fromUtf8(bytes(rangeFrom, edits.back().to - rangeFrom));
        accessibleOffset = int(sci(SCI_COUNTCHARACTERS, 0, rangeFrom));
    }

    // Change reports are off while the edits go in: for each one QScintilla would decode the
    // whole removed and inserted text for assistive technology, which on a large page costs as
    // much as the edit itself. What they would have told is told once, afterwards.
    m_writing = true;
    const long eventMask = sci(SCI_GETMODEVENTMASK);
    sci(SCI_SETMODEVENTMASK, 0);
    beginUndoAction();
    // From the last to the first, so each edit's positions are still those it was planned with.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
        sci(SCI_SETTARGETRANGE, e->from, e->to);
        SendScintilla(SCI_REPLACETARGET, uintptr_t(e->text.size()), e->text.constData());
        sci(SCI_STARTSTYLING, e->from, 0);
        SendScintilla(SCI_SETSTYLINGEX, uintptr_t(e->styles.size()), e->styles.constData());
    }
    endUndoAction();
    sci(SCI_SETMODEVENTMASK, eventMask);
    m_writing = false;

    sci(SCI_SETEMPTYSELECTION, rangeTo);
    sci(SCI_SCROLLCARET);
    if (accessible) {
        QAccessibleTextUpdateEvent event(this, accessibleOffset, oldText,
                                         QString::fromUtf8(bytes(rangeFrom, rangeTo - rangeFrom)));
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT textChanged();
    if (sci(SCI_GETLINECOUNT) != linesBefore)
        Q_EMIT linesChanged();
    Q_EMIT Change();
}

void SourceSurface::setSelColor(Ink ink)
{
    m_insertionInk = ink;
    const long start = sci(SCI_GETSELECTIONSTART);
    const long end = sci(SCI_GETSELECTIONEND);
    if (end > start)
        setStyleRange(start, end - start, ink);
}

QColor SourceSurface::SelColor() const
{
    long pos = sci(SCI_GETSELECTIONSTART);
    if (sci(SCI_GETSELECTIONEND) == pos && pos > 0)
        pos = sci(SCI_POSITIONBEFORE, pos);
    return m_scheme.colour(Ink(sci(SCI_GETSTYLEAT, pos) % InkStyles));
}

Ink SourceSurface::inkAt(qsizetype index) const
{
    return Ink(sci(SCI_GETSTYLEAT, positionFromIndex(index)) % InkStyles);
}

// ---- find and span

qsizetype SourceSurface::Find(const QString &text, std::optional<qsizetype> start,
                              std::optional<qsizetype> end, int options)
{
    if (text.isEmpty())
        return -1;
    long from = 0;
    long to = sci(SCI_GETLENGTH);
    if (!start && !end && sci(SCI_GETSELECTIONEND) > sci(SCI_GETSELECTIONSTART)) {
        from = sci(SCI_GETSELECTIONSTART);
        to = sci(SCI_GETSELECTIONEND);
    } else {
        if (start)
            from = positionFromIndex(*start);
        if (end && *end >= 0)
            to = positionFromIndex(*end);
    }
    if (from > to)
        return -1;
    int flags = 0;
    if (options & WholeWord)
        flags |= SCFIND_WHOLEWORD;
    if (options & MatchCase)
        flags |= SCFIND_MATCHCASE;
    const QByteArray needle = text.toUtf8();
    sci(SCI_SETSEARCHFLAGS, flags);
    sci(SCI_SETTARGETRANGE, from, to);
    const long found = SendScintilla(SCI_SEARCHINTARGET, uintptr_t(needle.size()), needle.constData());
    if (found < 0)
        return -1;
    sci(SCI_SETSEL, found, sci(SCI_GETTARGETEND));
    return indexFromPosition(found);
}

void SourceSurface::Span(const QString &characters, bool forward, bool negate)
{
    const auto inSet = [&](long pos) {
        const long next = sci(SCI_POSITIONAFTER, pos);
        const QString ch = QString::fromUtf8(bytes(pos, next - pos));
        return characters.contains(ch) != negate;
    };
    const long caret = sci(SCI_GETCURRENTPOS);
    const long length = sci(SCI_GETLENGTH);
    long pos = caret;
    if (forward) {
        while (pos < length && inSet(pos))
            pos = sci(SCI_POSITIONAFTER, pos);
        sci(SCI_SETSEL, caret, pos);
    } else {
        while (pos > 0) {
            const long before = sci(SCI_POSITIONBEFORE, pos);
            if (!inSet(before))
                break;
            pos = before;
        }
        sci(SCI_SETSEL, caret, pos);
    }
}

// ---- files

SourceSurface::LoadResult SourceSurface::LoadFile(const QString &path)
{
    LoadResult result;
    ReadTextResult read = readTextFile(path);
    if (!read.ok) {
        result.error = read.error;
        return result;
    }
    const bool wasUndo = sci(SCI_GETUNDOCOLLECTION);
    sci(SCI_SETUNDOCOLLECTION, 0);
    m_format = read.text.format;
    m_lineEnd = detectLineEnd(read.text.utf8);
    sci(SCI_SETEOLMODE, m_lineEnd == LineEnd::Lf ? SC_EOL_LF
                        : m_lineEnd == LineEnd::Cr ? SC_EOL_CR
                                                   : SC_EOL_CRLF);
    {
        // The file's bytes are not needed once the widget holds the text.
        const QByteArray utf8 = std::move(read.text.utf8);
        setBytes(utf8);
    }
    sci(SCI_SETUNDOCOLLECTION, wasUndo);
    sci(SCI_EMPTYUNDOBUFFER);
    sci(SCI_SETSAVEPOINT);
    result.ok = true;
    result.undecodable = read.text.undecodable;
    return result;
}

FileResult SourceSurface::SaveFile(const QString &path)
{
    const qsizetype length = sci(SCI_GETLENGTH);
    QByteArray utf8;
    if (length > 0) {
        const auto *p = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
        utf8 = QByteArray::fromRawData(p, length);
    }
    return writeTextFile(path, encodeText(utf8, m_format));
}

void SourceSurface::resetFormat()
{
    m_format = TextFormat{};
    m_lineEnd = LineEnd::CrLf;
    sci(SCI_SETEOLMODE, SC_EOL_CRLF);
}

// ---- colours

void SourceSurface::applyScheme(const ColourScheme &scheme)
{
    // Every coloured insertion refreshes the colours; restyling the widget is only needed when
    // they really changed (it makes Scintilla lay out and repaint the whole view).
    if (m_schemeApplied && scheme == m_scheme)
        return;
    m_schemeApplied = true;
    m_scheme = scheme;
    const QScopedValueRollback<bool> restyling(m_restyling, true);
    const QPalette pal = QApplication::palette();
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    setPaper(pal.color(QPalette::Base));
    setColor(scheme.colour(Ink::Normal));
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, scheme.colour(Ink::Normal));
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, pal.color(QPalette::Base));
    sci(SCI_STYLECLEARALL);
    for (int s = 0; s < InkStyles; ++s)
        SendScintilla(SCI_STYLESETFORE, s, scheme.colour(Ink(s)));
    SendScintilla(SCI_STYLESETFORE, STYLE_LINENUMBER, pal.color(QPalette::PlaceholderText));
    SendScintilla(SCI_STYLESETBACK, STYLE_LINENUMBER, pal.color(QPalette::Window));
    SendScintilla(SCI_SETCARETFORE, pal.color(QPalette::Text));
    SendScintilla(SCI_SETSELBACK, 1, pal.color(QPalette::Highlight));
    SendScintilla(SCI_SETSELFORE, 1, pal.color(QPalette::HighlightedText));
}

void SourceSurface::setStyleRange(qsizetype position, qsizetype length, Ink ink)
{
    if (length <= 0)
        return;
    sci(SCI_STARTSTYLING, position, 0);
    sci(SCI_SETSTYLING, length, int(ink));
}

void SourceSurface::recolourAll()
{
    const qsizetype length = sci(SCI_GETLENGTH);
    const bool large = length >= LargePage;
    if (large)
        Q_EMIT colouringStarted();
    if (m_scheme.level == ColourScheme::Level::None || length == 0) {
        setStyleRange(0, length, Ink::Normal);
    } else {
        const auto *doc = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
        const bool advanced = m_scheme.level == ColourScheme::Level::Advanced;
        long line = 0;
        const std::function<void(HtmlColouring::State)> keepLineState =
            [&](HtmlColouring::State s) { sci(SCI_SETLINESTATE, line++, s); };
        // One pass in chunks through one small buffer, so colouring a page never needs a second
        // page-sized block of memory. Chunks end after a line end where there is one, so no
        // marker is split between two of them.
        constexpr qsizetype Chunk = 256 * 1024;
        std::unique_ptr<char[]> styles(new char[size_t(qMin(length, 2 * Chunk))]);
        HtmlColouring::State state = HtmlColouring::TextState;
        sci(SCI_STARTSTYLING, 0, 0);
        for (qsizetype from = 0; from < length;) {
            qsizetype to = qMin(length, from + Chunk);
            if (to < length) {
                const void *nl = std::memchr(doc + to, '\n', size_t(qMin(Chunk, length - to)));
                to = nl ? static_cast<const char *>(nl) - doc + 1 : qMin(length, to + Chunk);
            }
            state = HtmlColouring::colour(doc, length, from, to, styles.get(), state,
                                          advanced ? keepLineState
                                                   : std::function<void(HtmlColouring::State)>());
            SendScintilla(SCI_SETSTYLINGEX, uintptr_t(to - from), styles.get());
            from = to;
        }
    }
    if (large)
        Q_EMIT colouringFinished();
}

void SourceSurface::recolourLines(qsizetype fromPosition, qsizetype toPosition)
{
    // Redo whole lines from the first one touched, carrying the scanner's state from the line
    // before, until a line ends in the state it ended in before and the touched range is done.
    const long docLength = sci(SCI_GETLENGTH);
    const long lineCount = sci(SCI_GETLINECOUNT);
    long line = sci(SCI_LINEFROMPOSITION, fromPosition);
    const long lastTouched = sci(SCI_LINEFROMPOSITION, toPosition);
    HtmlColouring::State state =
        line > 0 ? HtmlColouring::State(sci(SCI_GETLINESTATE, line - 1)) : HtmlColouring::TextState;
    QByteArray styles;
    for (; line < lineCount; ++line) {
        const long start = sci(SCI_POSITIONFROMLINE, line);
        const long end = line + 1 < lineCount ? sci(SCI_POSITIONFROMLINE, line + 1) : docLength;
        if (end <= start) {
            sci(SCI_SETLINESTATE, line, state);
            continue;
        }
        // Look a little past the line so a marker split by nothing but the range end is seen.
        const long window = qMin<long>(docLength - start, end - start + 16);
        const auto *p = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, start, window));
        styles.resize(end - start);
        const HtmlColouring::State after =
            HtmlColouring::colour(p, window, 0, end - start, styles.data(), state);
        sci(SCI_STARTSTYLING, start, 0);
        SendScintilla(SCI_SETSTYLINGEX, uintptr_t(end - start), styles.constData());
        const HtmlColouring::State before = HtmlColouring::State(sci(SCI_GETLINESTATE, line));
        sci(SCI_SETLINESTATE, line, after);
        state = after;
        if (line >= lastTouched && after == before)
            break;
    }
}

// ---- events

void SourceSurface::onModified(int position, int modificationType, const char *, int length,
                               int, int, int, int, int, int)
{
    const bool inserted = modificationType & SC_MOD_INSERTTEXT;
    const bool deleted = modificationType & SC_MOD_DELETETEXT;
    if (!inserted && !deleted)
        return;
    if (!m_writing) {
        const bool undoRedo = modificationType & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO);
        if (inserted && !undoRedo)
            setStyleRange(position, length, m_insertionInk); // typed or pasted
        // Undo does not bring styles back, and Advanced follows the author's typing.
        const bool rules = m_scheme.level == ColourScheme::Level::Advanced ||
                           (undoRedo && m_scheme.level == ColourScheme::Level::Basic);
        if (rules)
            recolourLines(position, inserted ? position + length : position);
        else if (inserted && undoRedo)
            setStyleRange(position, length, Ink::Normal);
    }
    Q_EMIT Change();
}

void SourceSurface::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    // System colours (the normal text colour among them) follow a new desktop palette.
    // A palette change caused by our own restyling is no new desktop palette.
    if (!m_restyling && (event->type() == QEvent::ApplicationPaletteChange ||
                         event->type() == QEvent::PaletteChange)) {
        m_schemeApplied = false;
        applyScheme(m_scheme);
    }
}

void SourceSurface::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    Q_EMIT KeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept(); // a handler swallowed the key
        return;
    }
    if (!event->text().isEmpty())
        Q_EMIT KeyPress(event->text());
    QsciScintilla::keyPressEvent(event);
}

void SourceSurface::keyReleaseEvent(QKeyEvent *event)
{
    Q_EMIT KeyUp(event->key(), event->modifiers());
    QsciScintilla::keyReleaseEvent(event);
}

void SourceSurface::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT MouseDown(event->button(), event->modifiers(), event->position().toPoint());
    m_pressed = true;
    QsciScintilla::mousePressEvent(event);
}

void SourceSurface::mouseReleaseEvent(QMouseEvent *event)
{
    QsciScintilla::mouseReleaseEvent(event);
    if (m_pressed && event->button() == Qt::LeftButton)
        Q_EMIT Click();
    m_pressed = false;
}

void SourceSurface::contextMenuEvent(QContextMenuEvent *event)
{
    // A window that shows its own menu from MouseDown does not want QScintilla's on top of it.
    if (m_ownContextMenu)
        event->accept();
    else
        QsciScintilla::contextMenuEvent(event);
}
