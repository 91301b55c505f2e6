#pragma once
// The commands that work on the page source directly: the Insert menu's ready-made markup, the
// Edit menu's Delete and Current Tag, and the source's own context menu with its clipboard
// commands, formatting and alignment. One instance lives on the main window.

#include <QObject>

class QMenu;
class QPoint;
class SourceSurface;
class fRTFEditor;
struct ListTags;

// Selects from the nearest "<" before the caret through the nearest ">" at or after the character
// before the caret. Does nothing at the very start of the page or without a "<" before the caret;
// without a ">" after it, moves the caret to that "<" and selects nothing. Works on the surface's
// own text, so it costs one search each way however large the page is.
void SelectCurrentTag(SourceSurface &surface);

class EditCommands : public QObject
{
    Q_OBJECT
public:
    explicit EditCommands(fRTFEditor &window);

    // The context menu "Edit2" (objectName "mnuEdit2"); it is never part of the menu bar.
    QMenu *contextMenu() const { return m_mnuEdit2; }

    // ---- Insert menu
    void mnuBreak_Click();
    void mnuComment_Click();
    void mnuList_Click(const ListTags &tags);
    void mnuSpacer_Click();
    void mnusep_Click();
    void mnuTable_Click();
    void mnuDownFile_Click();

    // ---- Edit menu
    void mnuClear_Click();
    void mnuSelTag_Click();

    // ---- context menu: plain text through the clipboard, whatever the focus
    void mnuCopy2_Click();
    void mnuCut2_Click();
    void mnuPaste2_Click();
    void mnuDelete2_Click();

    // ---- the surface
    void rtfData_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                           const QPoint &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createContextMenu();
    void showContextMenu(const QPoint &globalPos);
    QPoint caretGlobalPos() const;

    fRTFEditor &m_window;
    SourceSurface &m_surface;
    QMenu *m_mnuEdit2 = nullptr;
};
