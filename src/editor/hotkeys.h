#pragma once
// Hot keys: Enter, Space and F1 to F10 can each write a text the author keeps ready for them
// (settings "hk1" to "hk12"), while "Use Hot Keys" (setting UseHK) is on. A hot key with a text
// writes it at the caret as a coloured insertion and the key itself goes no further; a key whose
// text is empty, and any key pressed with Shift, Ctrl, Alt or Meta, types as usual.
//
// A hot key writes its text once per press: holding it down does not repeat the text, so a
// piece of markup cannot flood the page. NoteKeyState keeps which keys are held for that.

#include <QObject>
#include <QSet>
#include <QString>

#include "markup/markup.h"
#include "platform/settings.h"

class SourceSurface;

class HotKeys : public QObject
{
    Q_OBJECT
public:
    static constexpr int Count = 12;

    // Follows the surface's key-down and key-up.
    HotKeys(SourceSurface &surface, const Settings &settings, QObject *parent = nullptr);

    // The slot (1 Enter, 2 Space, 3 to 12 F1 to F10) of a key pressed with these modifiers, or 0
    // when the key is no hot key.
    static int slotOf(int key, Qt::KeyboardModifiers modifiers);
    // The key's name as the hot-key window shows it: "Enter", "Space", "F1" ...
    static QString keyName(int slot);

    // A key went down in the surface: a hot key with a text writes it and sets key to 0, so the
    // surface does not type the key.
    void HotKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    // Every key-down (down true) and key-up of the surface.
    void NoteKeyState(int key, bool down);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SourceSurface &m_surface;
    Settings m_settings;
    QSet<int> m_held;          // keys that are down
    bool m_autoRepeat = false; // the key event being handled is an auto-repeat
};

// A hot key's text as markup, coloured as colouring the whole page would colour it: tags in the
// tag ink, anchors in the link ink and so on, the text between them normal.
Markup hotKeyMarkup(const QString &text);
