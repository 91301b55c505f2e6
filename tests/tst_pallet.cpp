// The web colour palette: the layout of its field, the colour it reports as the pointer moves,
// what a pick applies, and the keyboard marker.

#include "testsupport.h"

#include "dialogs/pallet.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Packs red into the low byte, green into the next and blue into the third, so QColor(0x1A, 0x2B,
// 0x3C) gives 0x3C2B1A, the order WebHex and SelColor are checked against.
quint32 colourValue(const QColor &c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// Each component is padded to two hex digits, so a green of 10 gives "0A" and not "A", and toUpper
// gives "#FF8000" rather than "#ff8000", the form CurColors is expected to report.
QString webText(const QColor &c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// True only when red, green and blue each lie within the tolerance; alpha is not compared.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// sendEvent delivers the move at once, so every slot connected to the pallet's signals has run
// before this returns; passing buttons lets a call stand for a drag, while the button that changed
// stays NoButton.
void moveTo(QWidget *w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A dialog's way of using the control: MouseMove paints the current-colour box from WebHex,
// MouseDown applies whatever the box shows.
struct ColourDialog
{
    Pallet pallet;
    // The colour the dialog last painted, taken from WebHex inside the MouseMove handler only.
    QColor box;
    // One entry per MouseDown, so a count other than one shows a missed or repeated pick.
    QList<QColor> applied;
    QString appliedText;
    // The coordinates carried by each MouseMove, checked against the press point and the keyboard
    // marker.
    QList<QPoint> moves;

    ColourDialog()
    {
        QObject::connect(&pallet, &Pallet::MouseMove, [this](Qt::MouseButtons, auto, int x, int y) {
            const quint32 v = pallet.WebHex();
            // Undoes colourValue's byte order: 0x3C2B1A becomes red 0x1A, green 0x2B, blue 0x3C.
            box = QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
            moves.append({x, y});
        });
        QObject::connect(&pallet, &Pallet::MouseDown, [this](Qt::MouseButton, auto, int, int) {
            // Applies the box rather than the colour under the press, so a pick is right only if
            // the pallet sends a MouseMove for that point before MouseDown.
            applied.append(box);
            appliedText = pallet.CurColors();
        });
    }
};

} // namespace

class TestPallet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldLayout_data();
    void fieldLayout();
    void everyColumnRunsFromWhiteThroughItsHueToNearBlack();
    void theFieldShownIsTheFieldPicked();

    void moveReportsTheColourUnderThePointerBeforeTheEvent();
    void properties_data();
    void properties();

    void pickAppliesTheColourLastShown_data();
    void pickAppliesTheColourLastShown();

    void keyboardMarker();
    void enterPicksInsteadOfClosingTheDialog();
};

// ---- the field

void TestPallet::fieldLayout_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");

    // The row where each column shows its hue at full strength; columns a sixth of the width apart
    // stand sixty degrees apart on the hue circle.
    constexpr int mid = Pallet::FieldHeight / 2;
    constexpr int w = Pallet::FieldWidth;
    QTest::newRow("top left: white") << QPoint(0, 0) << QColor(255, 255, 255) << 3;
    QTest::newRow("top right: white") << QPoint(w - 1, 0) << QColor(255, 255, 255) << 3;
    QTest::newRow("bottom left: near black")
        << QPoint(0, Pallet::FieldHeight - 1) << QColor(0, 0, 0) << 8;
    QTest::newRow("bottom right: near black")
        << QPoint(w - 1, Pallet::FieldHeight - 1) << QColor(0, 0, 0) << 8;
    QTest::newRow("mid-height, left: red") << QPoint(0, mid) << QColor(255, 0, 0) << 3;
    QTest::newRow("mid-height, a sixth across: yellow")
        << QPoint(w / 6, mid) << QColor(255, 255, 0) << 3;
    QTest::newRow("mid-height, a third across: green")
        << QPoint(w / 3, mid) << QColor(0, 255, 0) << 3;
    QTest::newRow("mid-height, half across: cyan")
        << QPoint(w / 2, mid) << QColor(0, 255, 255) << 3;
    QTest::newRow("mid-height, two thirds across: blue")
        << QPoint(2 * w / 3, mid) << QColor(0, 0, 255) << 3;
    QTest::newRow("mid-height, five sixths across: magenta")
        << QPoint(5 * w / 6, mid) << QColor(255, 0, 255) << 3;
    // The last column is one step short of closing the circle, so its red is allowed more slack
    // than the other hues.
    QTest::newRow("mid-height, right: back towards red")
        << QPoint(w - 1, mid) << QColor(255, 0, 0) << 12;
    // A quarter of the height lies half way between white at the top and the full hue at mid, so
    // green there is about (128, 255, 128).
    QTest::newRow("quarter height, green column: half way from white")
        << QPoint(w / 3, mid / 2) << QColor(128, 255, 128) << 4;
    QTest::newRow("three quarters, blue column: half way to black")
        << QPoint(2 * w / 3, mid + mid / 2) << QColor(0, 0, 128) << 4;
}

void TestPallet::fieldLayout()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    Pallet pallet;
    // The field fills the whole widget, so its size is pinned here as well.
    QCOMPARE(pallet.size(), QSize(174, 168));
    const QColor c = pallet.colourAt(point);
    QVERIFY2(near(c, expected, tolerance), qPrintable(webText(c) + " vs " + webText(expected)));
}

void TestPallet::everyColumnRunsFromWhiteThroughItsHueToNearBlack()
{
    Pallet pallet;
    constexpr int mid = Pallet::FieldHeight / 2;
    for (int x = 0; x < Pallet::FieldWidth; ++x) {
        const QColor top = pallet.colourAt({x, 0});
        const QColor full = pallet.colourAt({x, mid});
        const QColor bottom = pallet.colourAt({x, Pallet::FieldHeight - 1});
        QVERIFY2(near(top, Qt::white, 3), qPrintable(QString::number(x)));
        QVERIFY2(near(bottom, Qt::black, 8), qPrintable(QString::number(x)));
        // The full colour: one component at full strength, one off.
        QCOMPARE(qMax(full.red(), qMax(full.green(), full.blue())), 255);
        QCOMPARE(qMin(full.red(), qMin(full.green(), full.blue())), 0);
        // Lightness falls all the way down, with no step back up.
        for (int y = 1; y < Pallet::FieldHeight; ++y) {
            const QColor a = pallet.colourAt({x, y - 1});
            const QColor b = pallet.colourAt({x, y});
            QVERIFY2(b.red() <= a.red() && b.green() <= a.green() && b.blue() <= a.blue(),
                     qPrintable(QStringLiteral("column %1 row %2").arg(x).arg(y)));
        }
    }
    // Every hue of the circle is there: neighbouring columns differ, none repeats another.
    QSet<QRgb> hues;
    for (int x = 0; x < Pallet::FieldWidth; ++x)
        hues.insert(pallet.colourAt({x, mid}).rgb());
    // A duplicate rgb value would collapse in the set and leave it smaller than the column count.
    QCOMPARE(hues.size(), Pallet::FieldWidth);
}

void TestPallet::theFieldShownIsTheFieldPicked()
{
    Pallet pallet;
    // The field is shown through a QLabel child named Picture1; its pixmap must match colourAt,
    // including at both corners (0, 0) and (173, 167).
    auto *picture = pallet.findChild<QLabel *>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    const QImage shown = picture->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(174, 168));
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 130), QPoint(90, 40), QPoint(173, 167),
                           QPoint(60, 84), QPoint(150, 100)})
        QCOMPARE(QColor(shown.pixel(p)), pallet.colourAt(p));
}

// ---- moving and picking

void TestPallet::moveReportsTheColourUnderThePointerBeforeTheEvent()
{
    Pallet pallet;
    QString textSeen;
    quint32 valueSeen = 0;
    QPoint at;
    connect(&pallet, &Pallet::MouseMove,
            [&](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                textSeen = pallet.CurColors();
                valueSeen = pallet.WebHex();
                at = {x, y};
            });
    // A point whose red, green and blue all differ, so a swapped byte order shows.
    const QPoint p(20, 60);
    const QColor under = pallet.colourAt(p);
    // Guards the point choice: were two components equal, a swapped byte order could still compare
    // equal.
    QVERIFY(under.red() != under.blue() && under.green() != under.blue());
    moveTo(&pallet, p);
    QCOMPARE(at, p);
    QCOMPARE(textSeen, webText(under));
    // Also requires a leading '#' followed by exactly six upper-case hex digits.
    QVERIFY(QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$")).match(textSeen).hasMatch());
    QCOMPARE(valueSeen, colourValue(under));

    // Dragging off the field keeps the colour of its edge rather than inventing one.
    moveTo(&pallet, QPoint(-30, 500), Qt::LeftButton);
    QCOMPARE(textSeen, webText(pallet.colourAt({0, Pallet::FieldHeight - 1})));
}

void TestPallet::properties_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("value");

    QTest::newRow("upper-case text") << "#1A2B3C"
                                     << "#1A2B3C" << 0x3C2B1Au;
    QTest::newRow("lower-case text reads back upper-case") << "#ff8000"
                                                           << "#FF8000" << 0x0080FFu;
    // Five digits is not a colour, so the earlier white stays in place.
    QTest::newRow("robustness: not a colour leaves it") << "#12345"
                                                        << "#FFFFFF" << 0xFFFFFFu;
    QTest::newRow("robustness: not hexadecimal leaves it") << "#GG0000"
                                                           << "#FFFFFF" << 0xFFFFFFu;
}

void TestPallet::properties()
{
    QFETCH(QString, written);
    QFETCH(QString, text);
    QFETCH(quint32, value);
    Pallet pallet;
    // Writing white first gives the rejected rows a known colour to keep.
    pallet.setCurColors(QStringLiteral("#FFFFFF"));
    pallet.setCurColors(written);
    QCOMPARE(pallet.CurColors(), text);
    QCOMPARE(pallet.WebHex(), value);
    // The same colour written as a value gives the same text.
    Pallet other;
    // Writing the value to a fresh pallet must give the same text, which ties setWebHex's byte
    // order to CurColors.
    other.setWebHex(value);
    QCOMPARE(other.CurColors(), text);
}

void TestPallet::pickAppliesTheColourLastShown_data()
{
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("press");

    QTest::newRow("press where the pointer stopped")
        << QList<QPoint>{{10, 10}, {120, 30}} << QPoint(120, 30);
    // With no move at all the box is still invalid, so only a MouseMove sent by the press itself
    // can fill it.
    QTest::newRow("press with no movement first") << QList<QPoint>{} << QPoint(40, 140);
    QTest::newRow("press away from the last movement")
        << QList<QPoint>{{10, 10}} << QPoint(100, 100);
}

void TestPallet::pickAppliesTheColourLastShown()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, press);
    ColourDialog d;
    for (const QPoint &p : moves)
        moveTo(&d.pallet, p);
    // mousePress sends a press with no move event, so any MouseMove recorded at the press point
    // comes from the pallet.
    QTest::mousePress(&d.pallet, Qt::LeftButton, {}, press);
    // The box showed the colour under the press when the pick came, and the pick applied it.
    QVERIFY(!d.moves.isEmpty());
    QCOMPARE(d.moves.last(), press);
    QCOMPARE(d.applied, QList<QColor>{d.pallet.colourAt(press)});
    QCOMPARE(d.appliedText, webText(d.pallet.colourAt(press)));
    // SelColor uses the same byte order as WebHex.
    QCOMPARE(d.pallet.SelColor(), colourValue(d.pallet.colourAt(press)));
    // Releasing the button leaves no button held for later events.
    QTest::mouseRelease(&d.pallet, Qt::LeftButton, {}, press);
}

// ---- keyboard

void TestPallet::keyboardMarker()
{
    ColourDialog d;
    QCOMPARE(d.pallet.accessibleName(), QStringLiteral("Colour field"));
    QCOMPARE(d.pallet.focusPolicy(), Qt::StrongFocus);
    d.pallet.show();
    // The window has to be active for setFocus to take effect, and markerShown depends on focus.
    QApplication::setActiveWindow(&d.pallet);
    d.pallet.setFocus();
    QVERIFY(d.pallet.hasFocus());
    QVERIFY(d.pallet.markerShown());

    // The marker is drawn over the field where the keys act.
    auto *picture = d.pallet.findChild<QLabel *>(QStringLiteral("Picture1"));
    const QPoint start = d.pallet.markerPos();
    const QImage withMarker = picture->pixmap().toImage();
    bool drawn = false;
    // Scans thirteen pixels along the marker's row for one that differs from the field, so the
    // test does not depend on the marker's exact shape.
    for (int dx = -6; dx <= 6 && !drawn; ++dx)
        drawn = QColor(withMarker.pixel(start + QPoint(dx, 0))) !=
                d.pallet.colourAt(start + QPoint(dx, 0));
    QVERIFY(drawn);

    QTest::keyClick(&d.pallet, Qt::Key_Right);
    QTest::keyClick(&d.pallet, Qt::Key_Right);
    QTest::keyClick(&d.pallet, Qt::Key_Down, Qt::ControlModifier);
    // Each Right moves one pixel and Ctrl+Down moves ten, giving (2, 10) from the start.
    const QPoint moved = start + QPoint(2, 10);
    QCOMPARE(d.pallet.markerPos(), moved);
    QCOMPARE(d.moves.last(), moved);
    QCOMPARE(d.box, d.pallet.colourAt(moved));
    // Moving the marker reports the colour through MouseMove but picks nothing.
    QVERIFY(d.applied.isEmpty());

    // The marker stops at the edges.
    QTest::keyClick(&d.pallet, Qt::Key_Home);
    QTest::keyClick(&d.pallet, Qt::Key_Left);
    // Home takes the marker to x 0, the following Left cannot go below it, and y is untouched.
    QCOMPARE(d.pallet.markerPos(), QPoint(0, moved.y()));

    // Space picks the colour under the marker, which the box already shows.
    QTest::keyClick(&d.pallet, Qt::Key_Space);
    QCOMPARE(d.applied, QList<QColor>{d.pallet.colourAt({0, moved.y()})});

    // Without the focus the field is shown bare.
    d.pallet.clearFocus();
    QVERIFY(!d.pallet.markerShown());
    // Losing focus redraws the pixmap, so the field under the old marker position is plain again.
    QCOMPARE(picture->pixmap().toImage().pixel(start), d.pallet.colourAt(start).rgb());
}

void TestPallet::enterPicksInsteadOfClosingTheDialog()
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *pallet = new Pallet(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // As the default button, OK would accept the dialog on Return unless the pallet takes that key
    // itself.
    ok->setDefault(true);
    layout->addWidget(pallet);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    int picks = 0;
    connect(pallet, &Pallet::MouseDown, [&] { ++picks; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    pallet->setFocus();
    QTest::keyClick(pallet, Qt::Key_Return);
    QCOMPARE(picks, 1);
    QVERIFY(dialog.isVisible());
    // A result of 0 means the dialog was not accepted, so Return only picked.
    QCOMPARE(dialog.result(), 0);
}

MARQUILL_TEST_MAIN(TestPallet)
#include "tst_pallet.moc"
