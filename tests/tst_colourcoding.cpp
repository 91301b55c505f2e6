// Colour coding: special characters, hot keys and the Code Coloring window, driven through the
// real main window and its source surface.

#include "testsupport.h"

#include "app/frtfeditor.h"
#include "editor/colourscheme.h"
#include "dialogs/frmcolorcode.h"
#include "dialogs/frmhotkeys.h"
#include "editor/hotkeys.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "markup/charreferences.h"
#include "dialogs/pallet.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace {
using testsupport::inks;
using testsupport::onNextModal;
using testsupport::clearSettings;

template <typename T> T *child(QWidget *w, const char *name)
{
    // Returns null, after a warning naming the missing child, when the window has no descendant of
    // type T with that object name; callers that go on to use the widget must check for null
    // themselves.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no %s", name);
    return c;
}

// QAbstractButton covers push, radio and check buttons alike, so one helper can press any of them
// by object name.
void click(QWidget *w, const char *name)
{
    if (auto *b = child<QAbstractButton>(w, name))
        b->click();
    else
        w->close(); // never leave a modal window open on a failed lookup
}

// The colour a style is drawn in, as a colour value (red in the low byte).
quint32 styleColour(SourceSurface &s, Ink ink)
{
    // The Ink value is passed unchanged as the Scintilla style number, so each ink is read back as
    // the foreground of the style with the same number.
    return quint32(s.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, int(ink)));
}

// Builds the key event by hand so the test can set the auto-repeat flag itself; the event carries
// no text, so only the key code and modifiers can matter to the receiver.
void sendKey(QWidget *w, QEvent::Type type, int key, bool autoRepeat,
             Qt::KeyboardModifiers mods = {})
{
    QKeyEvent e(type, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

// Mouse events straight to the widget, so they do not depend on the test window's placement.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button)
{
    // Qt reports the buttons still held after the event: on a press or double-click the button is
    // down, but after a release it has just been let go, and the moves sent here carry no button
    // at all.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(button);
    // The global position is derived from the local one, so the two positions in the event agree
    // wherever the widget sits on screen.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void moveTo(QWidget *w, const QPoint &pos)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton);
}

// Sends press, release, double-click, release in that order, the same sequence Qt delivers for a
// real double-click, so code that reacts to either the press or the double-click event sees what
// it would in use.
void doubleClick(QWidget *w, const QPoint &pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}

// The prompts and the shell are declared before the window, so they are built first and destroyed
// after it; the window, which is given both by reference, never outlives them.
struct Fixture
{
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<fRTFEditor> w;

    Fixture() { w = std::make_unique<fRTFEditor>(prompts, shell); }
    // The window's source surface, which every test reads and types into.
    SourceSurface &surface() const { return *w->rtfData(); }
    // A page with the caret at `caret`, coloured as after loading.
    void page(const QString &text, qsizetype caret)
    {
        // Replacing the text first and recolouring after leaves the page coloured as if it had
        // just been loaded; the caret is placed last, once text and inks are in place.
        surface().setText(text);
        RecolourPage(surface());
        surface().setSelStart(caret);
    }
};

} // namespace

// A data-driven QtTest class: each slot ending in _data fills a table whose rows are fed, one run
// per row, to the slot of the same name without the suffix.
class TestColourCoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so stored settings never leak between
    // runs; tests that need settings save them before building the Fixture so the window starts
    // from them.
    void init() { clearSettings(); }

    void specialCharacterRows_data();
    void specialCharacterRows();
    void everyReferenceDecodesToItsCharacter();
    void specialCharacterWindow_data();
    void specialCharacterWindow();

    void hotKeyMarkup_data();
    void hotKeyMarkup();
    void hotKeys_data();
    void hotKeys();
    void heldHotKeyWritesOnce();
    void hotKeyWindow_data();
    void hotKeyWindow();

    void colourWindowOk_data();
    void colourWindowOk();
    void colourWindowCancelStoresNothing();
    void colourWindowDefaults();
    void helpButtons();
};

// ---- special characters

void TestColourCoding::specialCharacterRows_data()
{
    // Each row gives a character, the reference the table must hold for it and its description
    // text.
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("description");
    // The rows cover both ends of the Latin-1 block, a symbol, a letter, a name with capitals,
    // characters beyond Latin-1 and one without a named reference, which falls back to a decimal
    // reference: 0x17D is 256 + 112 + 13 = 381, hence "&#381;".
    QTest::newRow("first of Latin-1") << QChar(0xA0) << "&nbsp;"
                                      << "no-break space";
    QTest::newRow("symbol") << QChar(0xA9) << "&copy;"
                            << "copyright sign";
    QTest::newRow("letter") << QChar(0xE9) << "&eacute;"
                            << "Latin small letter e with acute";
    QTest::newRow("upper-case name") << QChar(0xC6) << "&AElig;"
                                     << "Latin capital letter AE";
    QTest::newRow("last of Latin-1") << QChar(0xFF) << "&yuml;"
                                     << "Latin small letter y with diaeresis";
    QTest::newRow("typographic") << QChar(0x2014) << "&mdash;"
                                 << "em dash";
    QTest::newRow("euro") << QChar(0x20AC) << "&euro;"
                          << "euro sign";
    QTest::newRow("no name: numeric") << QChar(0x17D) << "&#381;"
                                      << "Latin capital letter Z with caron";
}

void TestColourCoding::specialCharacterRows()
{
    QFETCH(QChar, character);
    QFETCH(QString, reference);
    QFETCH(QString, description);
    // Null when the character is not in the table, so the QVERIFY stops the row before the entry
    // is used.
    const SpecialChar *entry = findSpecialCharacter(character);
    QVERIFY(entry);
    QCOMPARE(entry->reference(), reference);
    QCOMPARE(entry->descriptionText(), description);
    // The inserted markup must be the reference as a single tag run, which is why the page shows
    // the inserted reference in the tag ink.
    const Markup markup = specialCharacterMarkup(*entry);
    QCOMPARE(markup, Markup().tag(reference));
}

void TestColourCoding::everyReferenceDecodesToItsCharacter()
{
    // Codes and references seen so far, so a duplicate anywhere in the table fails on the entry
    // that repeats it, named by its reference.
    QSet<char16_t> codes;
    QSet<QString> references;
    for (const SpecialChar &entry : specialCharacters()) {
        const QString reference = entry.reference();
        QVERIFY2(!codes.contains(entry.code), qPrintable(reference));
        QVERIFY2(!references.contains(reference), qPrintable(reference));
        codes.insert(entry.code);
        references.insert(reference);
        // The description is a C string, so qstrlen checks that it is not empty.
        QVERIFY(qstrlen(entry.description) > 0);

        // Qt's HTML parser decodes the reference, named or numeric, so the raw text must come back
        // as exactly the entry's character.
        QTextDocument doc;
        doc.setHtml(reference);
        QCOMPARE(doc.toRawText(), entry.character());
    }
    // The whole Latin-1 range is there.
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        QVERIFY2(codes.contains(c), qPrintable(QString::number(c, 16)));
}

// Each row says how the window is closed and what the page "ab" must read afterwards: inserting
// the eight characters of "&eacute;" after the "a" gives ten characters, N, eight T, N, while
// Cancel leaves the page as it was.
void TestColourCoding::specialCharacterWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedInks");
    QTest::newRow("OK") << "ok"
                        << "a&eacute;b"
                        << "NTTTTTTTTN";
    QTest::newRow("double-click") << "double-click"
                                  << "a&eacute;b"
                                  << "NTTTTTTTTN";
    QTest::newRow("Enter") << "enter"
                           << "a&eacute;b"
                           << "NTTTTTTTTN";
    QTest::newRow("Cancel") << "cancel"
                            << "ab"
                            << "NN";
}

void TestColourCoding::specialCharacterWindow()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, expectedInks);
    Fixture f;
    // The caret sits between "a" and "b", where the reference is to be inserted.
    f.page(QStringLiteral("ab"), 1);

    QString preview;
    QString shownReference;
    // The callback drives the window opened by the action triggered below; it must close that
    // window on every path, or the trigger would never return.
    onNextModal([&](QWidget *dlg) {
        auto *grid = child<QTableWidget>(dlg, "grdChars");
        if (!grid) {
            dlg->close();
            return;
        }
        // From the first cell to é (row 4, column 9) with the arrow keys.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(grid, Qt::Key_Right);
        // Preview and reference are read now, while the window is still open and shows the cell
        // that was reached.
        preview = child<QLabel>(dlg, "lblChar")->text();
        shownReference = child<QLabel>(dlg, "lblRef")->text();
        if (how == QLatin1String("double-click")) {
            // visualItemRect gives the cell in the viewport's coordinates, so the clicks go to the
            // viewport rather than to the table.
            const QRect cell = grid->visualItemRect(grid->currentItem());
            doubleClick(grid->viewport(), cell.center());
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            click(dlg, how == QLatin1String("ok") ? "cmdOK" : "cmdCancel");
        }
        // Covers paths that picked a character without closing the window, so the modal call
        // always returns.
        if (dlg->isVisible())
            dlg->close();
    });
    // Returns only once the window has been closed by the callback above.
    f.w->action(QStringLiteral("mnuCharatc"))->trigger();

    QCOMPARE(preview, QStringLiteral("é"));
    QCOMPARE(shownReference, QStringLiteral("&eacute;"));
    QCOMPARE(f.surface().Text(), text);
    QCOMPARE(inks(f.surface()), expectedInks);
    // The caret ends after the reference, and typing goes on in the normal ink.
    QCOMPARE(f.surface().SelStart(), text.size() - 1);
    QCOMPARE(f.surface().insertionInk(), Ink::Normal);
}

// ---- hot keys

void TestColourCoding::hotKeyMarkup_data()
{
    // Inks are one letter per character: T tag, N normal text, L link and P picture.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedInks");
    QTest::newRow("a tag") << "<BR>"
                           << "TTTT";
    QTest::newRow("plain text") << "Yours,"
                                << "NNNNNN";
    QTest::newRow("tags around text") << "<B>bold</B>"
                                      << "TTTNNNNTTTT";
    QTest::newRow("a character reference is text") << "&nbsp;"
                                                   << "NNNNNN";
    // The opening tag `<A HREF="x">` is twelve characters, all in the link ink; é is one character
    // of normal text, and "</A>" adds four more L, seventeen in all.
    QTest::newRow("link with a non-ASCII text") << "<A HREF=\"x\">é</A>"
                                                << "LLLLLLLLLLLLNLLLL";
    QTest::newRow("picture") << "<IMG SRC=\"a.png\">"
                             << "PPPPPPPPPPPPPPPPP";
}

void TestColourCoding::hotKeyMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedInks);
    // The global function has to be named with :: because this slot has the same name and hides it
    // inside the class.
    const Markup markup = ::hotKeyMarkup(text);
    // The hot-key text must come through unchanged; only the inks are derived from it.
    QCOMPARE(markup.plainText(), text);
    QCOMPARE(inks(markup), expectedInks);
}

void TestColourCoding::hotKeys_data()
{
    QTest::addColumn<QString>("useHK");
    // Slots count from 1 in the window's order, Enter, Space, then F1 to F10 as slots 3 to 12, and
    // are stored at hk[slot - 1].
    QTest::addColumn<int>("slot"); // the slot given a text
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedInks");
    // Default-constructed, so no modifier is held.
    const Qt::KeyboardModifiers none;
    QTest::newRow("F1 with a text writes it instead of the key")
        << "1" << 3 << "<BR>" << int(Qt::Key_F1) << none << "x<BR>y"
        << "NTTTTN";
    QTest::newRow("hot keys off: F1 does nothing to the page")
        << "0" << 3 << "<BR>" << int(Qt::Key_F1) << none << "xy"
        << "NN";
    QTest::newRow("F10 is the last slot")
        << "1" << 12 << "<HR>" << int(Qt::Key_F10) << none << "x<HR>y"
        << "NTTTTN";
    QTest::newRow("F2 without a text does nothing")
        << "1" << 3 << "<BR>" << int(Qt::Key_F2) << none << "xy"
        << "NN";
    // Slot 3 is F1's, so Enter has no text and inserts its normal line break, "\r\n", two
    // characters of normal ink; the caret lands at 3, before "y".
    QTest::newRow("Enter without a text breaks the line")
        << "1" << 3 << "<BR>" << int(Qt::Key_Return) << none << "x\r\ny"
        << "NNNN";
    QTest::newRow("Enter with a text writes only the text")
        << "1" << 1 << "<P>" << int(Qt::Key_Return) << none << "x<P>y"
        << "NTTTN";
    QTest::newRow("keypad Enter is Enter") << "1" << 1 << "<P>" << int(Qt::Key_Enter)
                                           << Qt::KeyboardModifiers(Qt::KeypadModifier) << "x<P>y"
                                           << "NTTTN";
    // A character reference is text, so the whole inserted "&nbsp;" stays in the normal ink.
    QTest::newRow("Space with a text")
        << "1" << 2 << "&nbsp;" << int(Qt::Key_Space) << none << "x&nbsp;y"
        << "NNNNNNNN";
    QTest::newRow("Space without a text types a blank")
        << "1" << 1 << "<P>" << int(Qt::Key_Space) << none << "x y"
        << "NNN";
    // With a modifier held the key is not taken as a hot key: Ctrl+F1 inserts nothing, and
    // Shift+Enter breaks the line as a plain Enter would.
    QTest::newRow("Ctrl+F1 is no hot key") << "1" << 3 << "<BR>" << int(Qt::Key_F1)
                                           << Qt::KeyboardModifiers(Qt::ControlModifier) << "xy"
                                           << "NN";
    QTest::newRow("Shift+Enter is no hot key")
        << "1" << 1 << "<P>" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << "x\r\ny"
        << "NNNN";
    QTest::newRow("mixed markup and text")
        << "1" << 4 << "<B>hi</B>" << int(Qt::Key_F2) << none << "x<B>hi</B>y"
        << "NTTTNNTTTTN";
}

void TestColourCoding::hotKeys()
{
    QFETCH(QString, useHK);
    QFETCH(int, slot);
    QFETCH(QString, keyText);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(QString, text);
    QFETCH(QString, expectedInks);
    // Both settings are saved before the Fixture is built, so the window starts with them.
    Settings settings;
    settings.save(SettingKeys::UseHK, useHK);
    settings.save(SettingKeys::hk[slot - 1], keyText);
    Fixture f;
    f.page(QStringLiteral("xy"), 1);

    QTest::keyClick(&f.surface(), Qt::Key(key), mods);
    QCOMPARE(f.surface().Text(), text);
    QCOMPARE(inks(f.surface()), expectedInks);
    // Whatever was inserted, only the original "y" should follow the caret.
    QCOMPARE(f.surface().SelStart(), text.size() - 1);

    // What the author types next is in the normal ink.
    QTest::keyClicks(&f.surface(), QStringLiteral("z"));
    // "z" goes in at the caret, just before "y", so it sits at index text.size() - 1.
    QCOMPARE(f.surface().inkAt(text.size() - 1), Ink::Normal);
}

void TestColourCoding::heldHotKeyWritesOnce()
{
    Settings settings;
    settings.save(SettingKeys::UseHK, QStringLiteral("1"));
    settings.save(SettingKeys::hk[2], QStringLiteral("<BR>"));
    Fixture f;
    // An empty page with the caret at 0, so the page holds nothing but what the hot key writes.
    f.page(QString(), 0);
    SourceSurface *s = &f.surface();

    // Held down: Qt reports the repeats as release and press pairs marked as auto-repeat.
    sendKey(s, QEvent::KeyPress, Qt::Key_F1, false);
    for (int i = 0; i < 3; ++i) {
        sendKey(s, QEvent::KeyRelease, Qt::Key_F1, true);
        sendKey(s, QEvent::KeyPress, Qt::Key_F1, true);
    }
    sendKey(s, QEvent::KeyRelease, Qt::Key_F1, false);
    QCOMPARE(s->Text(), QStringLiteral("<BR>"));

    // The next press writes again.
    QTest::keyClick(s, Qt::Key_F1);
    QCOMPARE(s->Text(), QStringLiteral("<BR><BR>"));

    // A key released while the surface had no focus does not stay "held".
    sendKey(s, QEvent::KeyPress, Qt::Key_F1, false);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(s, &out);
    // After focus was lost, this press counts as new even though F1 was never released, so it
    // writes the fourth "<BR>".
    sendKey(s, QEvent::KeyPress, Qt::Key_F1, false);
    QCOMPARE(s->Text(), QStringLiteral("<BR><BR><BR><BR>"));
}

void TestColourCoding::hotKeyWindow_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK stores") << true;
    QTest::newRow("Cancel stores nothing") << false;
}

void TestColourCoding::hotKeyWindow()
{
    QFETCH(bool, ok);
    Settings settings;
    settings.save(SettingKeys::UseHK, QStringLiteral("1"));
    // hk[2] is F1's slot, shown in the window's "txt3" box.
    settings.save(SettingKeys::hk[2], QStringLiteral("<BR>"));
    Fixture f;
    // The menu item is checked to match the stored UseHK, so the test can see whether the window's
    // OK brings it back into step.
    QAction *useHotKeys = f.w->action(QStringLiteral("mnuUHK"));
    useHotKeys->setChecked(true);

    QStringList labels;
    QString loaded;
    bool loadedOn = false;
    onNextModal([&](QWidget *dlg) {
        // Each slot needs a box named txtN and a label lblN whose buddy is that box; on a mismatch
        // the window is closed untouched, and the label list then fails to compare.
        for (int slot = 1; slot <= HotKeys::Count; ++slot) {
            auto *box = dlg->findChild<QLineEdit *>(QStringLiteral("txt%1").arg(slot));
            auto *label = dlg->findChild<QLabel *>(QStringLiteral("lbl%1").arg(slot));
            if (!box || !label || label->buddy() != box) {
                dlg->close();
                return;
            }
            labels << label->text();
        }
        loaded = child<QLineEdit>(dlg, "txt3")->text();
        loadedOn = child<QCheckBox>(dlg, "chkUseHK")->isChecked();
        child<QLineEdit>(dlg, "txt1")->setText(QStringLiteral("<P>"));
        child<QLineEdit>(dlg, "txt3")->clear();
        // The leading and trailing blanks are kept, and OK must store them as typed.
        child<QLineEdit>(dlg, "txt12")->setText(QStringLiteral(" <HR> "));
        child<QCheckBox>(dlg, "chkUseHK")->setChecked(false);
        click(dlg, ok ? "cmdOK" : "cmdCancel");
    });
    f.w->action(QStringLiteral("mnuHotkeys"))->trigger();

    // The label order fixes which key each slot number and hk index belong to.
    QCOMPARE(labels, (QStringList{"Enter", "Space", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                                  "F9", "F10"}));
    QCOMPARE(loaded, QStringLiteral("<BR>"));
    QVERIFY(loadedOn);
    if (ok) {
        QCOMPARE(settings.get(SettingKeys::hk[0]), QStringLiteral("<P>"));
        // A cleared box is stored as an empty value rather than keeping its old text.
        QCOMPARE(settings.get(SettingKeys::hk[2]), QString());
        QCOMPARE(settings.get(SettingKeys::hk[11]), QStringLiteral(" <HR> "));
        QCOMPARE(settings.get(SettingKeys::UseHK), QStringLiteral("0"));
        QVERIFY(!useHotKeys->isChecked());
    } else {
        // Cancel writes nothing, so slot 1, never saved in this test, is still empty.
        QCOMPARE(settings.get(SettingKeys::hk[0]), QString());
        QCOMPARE(settings.get(SettingKeys::hk[2]), QStringLiteral("<BR>"));
        QCOMPARE(settings.get(SettingKeys::UseHK), QStringLiteral("1"));
        QVERIFY(useHotKeys->isChecked());
    }
}

// ---- Code Coloring

void TestColourCoding::colourWindowOk_data()
{
    // Each row gives the level button and element button to click, the STY text OK must store, the
    // element's index and the inks expected after recolouring.
    QTest::addColumn<QString>("levelOption");
    QTest::addColumn<QString>("elementOption");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("element"); // 0 tag ... 3 script
    QTest::addColumn<QString>("expectedInks");
    // The page "<B>x</B><A HREF=y>z</A>" after recolouring.
    const QString coloured = QStringLiteral("TTTNTTTTLLLLLLLLLLNLLLL");
    // The stored level texts are compared exactly: "Advanced " and "Basic " end in a blank, "None"
    // does not.
    QTest::newRow("Advanced, tag colour") << "optAdvanced"
                                          << "optTag"
                                          << "Advanced " << 0 << coloured;
    QTest::newRow("Basic, link colour") << "optBasic"
                                        << "optLinks"
                                        << "Basic " << 1 << coloured;
    QTest::newRow("None: the page is all normal") << "optNone"
                                                  << "optPictures"
                                                  << "None" << 2 << QString(23, QLatin1Char('N'));
    QTest::newRow("Basic, script colour") << "optBasic"
                                          << "optJava"
                                          << "Basic " << 3 << coloured;
}

void TestColourCoding::colourWindowOk()
{
    QFETCH(QString, levelOption);
    QFETCH(QString, elementOption);
    QFETCH(QString, stored);
    QFETCH(int, element);
    QFETCH(QString, expectedInks);
    Settings settings;
    // Starting at None, the recolouring under a coloured level shows in the inks.
    settings.save(SettingKeys::STY, QStringLiteral("None"));
    Fixture f;
    f.page(QStringLiteral("<B>x</B><A HREF=y>z</A>"), 0);
    QCOMPARE(inks(f.surface()), QString(23, QLatin1Char('N')));
    // Cleared so that only the window could set it during the rest of the test.
    f.w->PageChanged = false;

    // After the window closes, the same two points are looked up on a freshly built Pallet to get
    // the colours expected there.
    const QPoint over(30, 40);
    const QPoint picked(120, 100);
    QColor shownWhileOver, expected;
    // Starting at 1 and 0 makes the comparison fail if the callback returns before filling them
    // in.
    quint32 shownAfterLeaving = 1;
    quint32 elementBefore = 0;
    onNextModal([&](QWidget *dlg) {
        auto *window = qobject_cast<frmColorCode *>(dlg);
        auto *pallet = child<Pallet>(dlg, "Pallet1");
        if (!window || !pallet) {
            dlg->close();
            return;
        }
        child<QRadioButton>(dlg, qPrintable(levelOption))->click();
        child<QRadioButton>(dlg, qPrintable(elementOption))->click();
        // The element's colour before any pick, which the window must show again once the pointer
        // leaves the palette.
        elementBefore = window->scheme().elements[size_t(element)];
        // Passing over the palette shows the colour under the pointer; leaving it shows the
        // element's own colour again.
        moveTo(pallet, over);
        shownWhileOver = colourFromValue(window->currentColour());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pallet, &leave);
        shownAfterLeaving = window->currentColour();
        // The pick takes the colour last shown.
        moveTo(pallet, picked);
        expected = colourFromValue(window->currentColour());
        // The press comes after the move to the same point, so the colour picked is the one shown
        // there.
        sendMouse(pallet, QEvent::MouseButtonPress, picked, Qt::LeftButton);
        click(dlg, "cmdOK");
    });
    f.w->action(QStringLiteral("mnuColorCode"))->trigger();

    QCOMPARE(shownWhileOver, Pallet().colourAt(over));
    QCOMPARE(shownAfterLeaving, elementBefore);
    QCOMPARE(expected, Pallet().colourAt(picked));

    QCOMPARE(settings.get(SettingKeys::STY), stored);
    const SettingKey *keys[4] = {&SettingKeys::cc1, &SettingKeys::cc2, &SettingKeys::cc3,
                                 &SettingKeys::cc4};
    for (int k = 0; k < 4; ++k) {
        // Only the colour picked is stored; the others keep following the theme's defaults.
        const QString value = settings.get(*keys[k]);
        // Only the picked element has a stored value, the decimal form of valueFromColour of the
        // picked colour; the other keys stay empty.
        QCOMPARE(value, k == element ? QString::number(valueFromColour(expected)) : QString());
    }

    // The page was recoloured under the new scheme.
    QCOMPARE(inks(f.surface()), expectedInks);
    if (stored != QLatin1String("None")) {
        // Element index k maps to ink k + 1, so element 0, the tag colour, is Ink 1; under None
        // the style colour is not checked, and the scheme reports the normal text colour instead.
        QCOMPARE(styleColour(f.surface(), Ink(element + 1)), valueFromColour(expected));
        QCOMPARE(f.surface().scheme().colour(Ink(element + 1)), expected);
    } else {
        QCOMPARE(f.surface().scheme().colour(Ink(element + 1)), colourFromValue(NormalTextColour));
    }
    // No override cursor may remain set once the window has closed.
    QVERIFY(!QApplication::overrideCursor());
    // Colours are no change to the page.
    QVERIFY(!f.w->PageChanged);
}

void TestColourCoding::colourWindowCancelStoresNothing()
{
    Fixture f;
    f.page(QStringLiteral("<B>x</B>"), 0);
    // Read before the window opens, to show that Cancel leaves the tag style as it was.
    const quint32 tagBefore = styleColour(f.surface(), Ink::Tag);

    onNextModal([&](QWidget *dlg) {
        auto *pallet = child<Pallet>(dlg, "Pallet1");
        if (!pallet) {
            dlg->close();
            return;
        }
        child<QRadioButton>(dlg, "optNone")->click();
        sendMouse(pallet, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
        click(dlg, "cmdCancel");
    });
    f.w->action(QStringLiteral("mnuColorCode"))->trigger();

    // Reads the settings file itself: contains tells a missing key from one stored empty, which a
    // plain read of the value cannot.
    QSettings store(Settings::fileName(), QSettings::IniFormat);
    for (const char *key : {"STY", "cc1", "cc2", "cc3", "cc4"})
        QVERIFY2(!store.contains(QStringLiteral("Settings/") + QLatin1String(key)), key);
    // Cancel leaves the inks as they were, even though None had been chosen and a colour picked.
    QCOMPARE(inks(f.surface()), QStringLiteral("TTTNTTTT"));
    QCOMPARE(styleColour(f.surface(), Ink::Tag), tagBefore);
}

void TestColourCoding::colourWindowDefaults()
{
    Settings settings;
    // The level None and two custom element colours are stored before the window opens.
    settings.save(SettingKeys::STY, QStringLiteral("None"));
    settings.save(SettingKeys::cc1, QString::number(0x123456));
    settings.save(SettingKeys::cc3, QString::number(0x654321));
    Fixture f;
    f.page(QStringLiteral("<B>x</B>"), 0);

    QString shownLevel;
    onNextModal([&](QWidget *dlg) {
        // A mark set only if the window did not open at the stored level; it is overwritten by
        // "Basic" should Defaults select that level.
        if (!child<QRadioButton>(dlg, "optNone")->isChecked())
            shownLevel = QStringLiteral("not None");
        click(dlg, "cmdDefaults");
        if (child<QRadioButton>(dlg, "optBasic")->isChecked())
            shownLevel = QStringLiteral("Basic");
        click(dlg, "cmdOK");
    });
    f.w->action(QStringLiteral("mnuColorCode"))->trigger();

    QCOMPARE(shownLevel, QStringLiteral("Basic"));
    // Defaults picks the Basic level, stored with its trailing blank, and clears both custom
    // colours, so the tag style falls back to the first default element colour.
    QCOMPARE(settings.get(SettingKeys::STY), QStringLiteral("Basic "));
    QCOMPARE(settings.get(SettingKeys::cc1), QString());
    QCOMPARE(settings.get(SettingKeys::cc3), QString());
    QCOMPARE(inks(f.surface()), QStringLiteral("TTTNTTTT"));
    QCOMPARE(styleColour(f.surface(), Ink::Tag), ColourScheme::defaultElements()[0]);
}

// Each window's Help button must open the manual; the paths are compared after canonicalisation,
// so different spellings of the same file still match.
void TestColourCoding::helpButtons()
{
    Fixture f;
    QUrl shown;
    onNextModal([&](QWidget *dlg) {
        click(dlg, "cmdHelp");
        if (helpWindow())
            shown = helpWindow()->browser()->source();
        click(dlg, "cmdCancel");
    });
    f.w->action(QStringLiteral("mnuHotkeys"))->trigger();
    QCOMPARE(QFileInfo(shown.toLocalFile()).canonicalFilePath(),
             QFileInfo(manualPath()).canonicalFilePath());
    // Only the hot-key window is checked for landing on its own anchor in the manual.
    QCOMPARE(shown.fragment(), QStringLiteral("hot-keys"));

    // Cleared so that the URL from the first window cannot satisfy the check on the second.
    shown.clear();
    onNextModal([&](QWidget *dlg) {
        click(dlg, "cmdHelp");
        if (helpWindow())
            shown = helpWindow()->browser()->source();
        click(dlg, "cmdCancel");
    });
    f.w->action(QStringLiteral("mnuColorCode"))->trigger();
    QCOMPARE(QFileInfo(shown.toLocalFile()).canonicalFilePath(),
             QFileInfo(manualPath()).canonicalFilePath());
}

MARQUILL_TEST_MAIN(TestColourCoding)
#include "tst_colourcoding.moc"
