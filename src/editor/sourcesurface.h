#pragma once
// The source surface: the page as colour-coded HTML source. Positions and lengths are UTF-16
// indices into Text(), where CR LF counts as two characters; the document keeps every line end
// as it was loaded. Text moves between files and the widget as bytes, never cut at a NUL.

#include <Qsci/qsciscintilla.h>

#include <QColor>

#include <optional>
#include <vector>

#include "editor/colourscheme.h"
#include "markup/markup.h"
#include "platform/textfile.h"

class SourceSurface : public QsciScintilla
{
    Q_OBJECT
public:
    // Find options.
    enum FindOption { WholeWord = 2, MatchCase = 4 };

    explicit SourceSurface(QWidget *parent = nullptr);

    // The whole page.
    QString Text() const;
    // Replaces the whole page (no colouring; call RecolourPage afterwards).
    void setText(const QString &text) override;
    bool isEmpty() const;
    // Length of Text() in UTF-16 units, without building it.
    qsizetype textLength() const;

    qsizetype SelStart() const;
    void setSelStart(qsizetype index); // moves the caret; nothing stays selected
    qsizetype SelLength() const;
    void setSelLength(qsizetype length); // selects from SelStart on
    QString SelText() const;
    // Replaces the selection; the written range takes the insertion ink, the caret ends after it.
    void setSelText(const QString &text);
    // Colours the selection and makes the ink the one for what is written or typed next.
    void setSelColor(Ink ink);
    Ink insertionInk() const { return m_insertionInk; }
    // Sets the ink for what is written or typed next, leaving the selection's colours alone.
    void setInsertionInk(Ink ink) { m_insertionInk = ink; }
    // The colour of the first selected character (or of the one before the caret).
    QColor SelColor() const;

    // Searches text[start, end) (end defaults to the end of the page; with neither given, the
    // selection when there is one, else the whole page). Returns the index of the match and
    // selects it, or -1.
    qsizetype Find(const QString &text, std::optional<qsizetype> start = std::nullopt,
                   std::optional<qsizetype> end = std::nullopt, int options = 0);
    // Selects the run of characters next to the caret that are in `characters` (or, with negate,
    // not in them), forwards or backwards.
    void Span(const QString &characters, bool forward = true, bool negate = false);

    // Reads a page as plain text. The encoding, BOM and line ends are kept for SaveFile.
    struct LoadResult
    {
        bool ok = false;
        QString error;
        bool undecodable = false; // bytes that did not fit the declared encoding were kept as read
    };
    LoadResult LoadFile(const QString &path);
    // Writes the page atomically in the form it was loaded in (new pages: UTF-8, CR LF). The
    // page's modified state is the window's business, so nothing else changes.
    FileResult SaveFile(const QString &path);
    // Forgets the loaded form: the next save writes UTF-8 with CR LF.
    void resetFormat();
    const TextFormat &format() const { return m_format; }
    LineEnd lineEnd() const { return m_lineEnd; }

    // The colour scheme in force: sets the inks' colours and the level.
    void applyScheme(const ColourScheme &scheme);
    const ColourScheme &scheme() const { return m_scheme; }
    // Recolours the whole page by the markup rules of the scheme. Changes colours only.
    void recolourAll();
    // The ink of the character at a UTF-16 index.
    Ink inkAt(qsizetype index) const;

    // One replacement of the byte range [from, to) by text, styled byte by byte with styles.
    struct RangeEdit
    {
        long from = 0;
        long to = 0;
        QByteArray text;
        QByteArray styles;
    };
    // Makes many replacements (in increasing order, not overlapping) as one undo step, with the
    // change reported once; the caret ends after the last one.
    void replaceRanges(const std::vector<RangeEdit> &edits);

    // Position mapping between UTF-16 indices and the widget's byte positions.
    qsizetype positionFromIndex(qsizetype index) const;
    qsizetype indexFromPosition(qsizetype position) const;

    // While set, a key-down does not reset the insertion ink (hot keys and colour tools).
    void setColourHold(int hold) { m_colourHold = hold; }
    int colourHold() const { return m_colourHold; }

    // When set, the widget's own context menu is not shown (the window shows one from MouseDown).
    void setOwnContextMenu(bool own) { m_ownContextMenu = own; }

    // Pages at least this long show "Coloring..." while they are recoloured.
    static constexpr qsizetype LargePage = 1 << 20;

Q_SIGNALS:
    // The text changed, by typing or by any write of the program.
    void Change();
    void Click();
    void KeyDown(int &key, Qt::KeyboardModifiers modifiers);
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void KeyPress(const QString &text);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    // Around recolouring a large page, so the window can show that it is busy.
    void colouringStarted();
    void colouringFinished();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void onModified(int position, int modificationType, const char *text, int length,
                    int linesAdded, int line, int foldNow, int foldPrev, int token,
                    int annotationLinesAdded);
    void setStyleRange(qsizetype position, qsizetype length, Ink ink);
    void recolourLines(qsizetype fromPosition, qsizetype toPosition);
    QByteArray bytes(qsizetype position, qsizetype length) const;
    QByteArray adaptLineEnds(QString text) const;
    void setBytes(const QByteArray &utf8);
    long sci(unsigned int msg, unsigned long w = 0, long l = 0) const;

    ColourScheme m_scheme;
    Ink m_insertionInk = Ink::Normal;
    TextFormat m_format;
    LineEnd m_lineEnd = LineEnd::CrLf;
    bool m_writing = false; // a write of ours is in progress: it styles what it writes
    bool m_pressed = false;
    int m_colourHold = 0;
    bool m_ownContextMenu = false;
    bool m_schemeApplied = false;
    bool m_restyling = false;
};
