#include "editor/hotkeys.h"

#include "editor/htmlcolouring.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"

#include <QKeyEvent>

HotKeys::HotKeys(SourceSurface &surface, const Settings &settings, QObject *parent)
    : QObject(parent), m_surface(surface), m_settings(settings)
{
    setObjectName(QStringLiteral("HotKeys"));
    surface.installEventFilter(this);
    connect(&surface, &SourceSurface::KeyDown, this,
            [this](int &key, Qt::KeyboardModifiers modifiers) {
                const int pressed = key;
                HotKeyDown(key, modifiers);
                NoteKeyState(pressed, true);
            });
    connect(&surface, &SourceSurface::KeyUp, this,
            [this](int key, Qt::KeyboardModifiers) { NoteKeyState(key, false); });
}

int HotKeys::slotOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+F5 and the like belong to whoever else wants them; the keypad's Enter is Enter.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 1;
    if (key == Qt::Key_Space)
        return 2;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F10)
        return 3 + (key - Qt::Key_F1);
    return 0;
}

QString HotKeys::keyName(int slot)
{
    if (slot == 1)
        return QStringLiteral("Enter");
    if (slot == 2)
        return QStringLiteral("Space");
    if (slot >= 3 && slot <= Count)
        return QStringLiteral("F%1").arg(slot - 2);
    return {};
}

void HotKeys::HotKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    const int slot = slotOf(key, modifiers);
    if (slot == 0 || m_settings.get(SettingKeys::UseHK) != QLatin1String("1"))
        return;
    const QString text = m_settings.get(SettingKeys::hk[slot - 1]);
    if (text.isEmpty())
        return;
    // A key already down is repeating: its text was written when the press began.
    if (!m_held.contains(key))
        insertMarkup(m_surface, hotKeyMarkup(text));
    key = 0;
}

void HotKeys::NoteKeyState(int key, bool down)
{
    if (down) {
        m_held.insert(key);
    } else if (!m_autoRepeat) {
        // Qt reports a held key as release and press pairs marked as auto-repeat; only the
        // real release ends the hold.
        m_held.remove(key);
    }
    m_autoRepeat = false;
}

bool HotKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_autoRepeat = static_cast<QKeyEvent *>(event)->isAutoRepeat();
        break;
    case QEvent::FocusOut:
        // A key released while another window had the keyboard never reports its key-up.
        m_held.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

Markup hotKeyMarkup(const QString &text)
{
    Markup markup;
    const QByteArray utf8 = text.toUtf8();
    const qsizetype n = utf8.size();
    if (n == 0)
        return markup;
    QByteArray styles(n, char(Ink::Normal));
    HtmlColouring::colour(utf8.constData(), n, 0, n, styles.data(), HtmlColouring::TextState);
    qsizetype start = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        // A run ends where the ink changes; the trailing bytes of a character stay with it.
        if (i < n && (styles[i] == styles[start] || (uchar(utf8[i]) & 0xC0) == 0x80))
            continue;
        markup.add(QString::fromUtf8(utf8.constData() + start, i - start), Ink(styles[start]));
        start = i;
    }
    return markup;
}
