#include "app/frmabout.h"

#include "platform/settings.h"
#include "platform/shell.h"
#include "ui_frmabout.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>

namespace {

const QChar AboutMode = u'A';

// The splash picture: drawn rather than shipped as a bitmap, so it stays sharp at any scale.
// It is dark in every colour scheme, so the labels over it are always light.
void paintSplash(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0.0, QColor(0x1b, 0x26, 0x45));
    sky.setColorAt(0.6, QColor(0x23, 0x4b, 0x63));
    sky.setColorAt(1.0, QColor(0x2f, 0x6f, 0x73));
    p.fillRect(r, sky);

    // A soft glow behind the name.
    QRadialGradient glow(QPointF(r.width() * 0.3, r.height() * 0.32), r.width() * 0.45);
    glow.setColorAt(0.0, QColor(255, 255, 255, 38));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(r, glow);

    // Large, faint angle brackets: the markup the program is for.
    QPen bracketPen(QColor(255, 255, 255, 30), r.height() * 0.05, Qt::SolidLine, Qt::RoundCap,
                    Qt::RoundJoin);
    p.setPen(bracketPen);
    const qreal cy = r.height() * 0.56;
    const qreal h = r.height() * 0.2;
    const qreal x0 = r.width() * 0.95 - h * 2.5;
    p.drawPolyline(
        QPolygonF{QPointF(x0 + h * 0.45, cy - h), QPointF(x0, cy), QPointF(x0 + h * 0.45, cy + h)});
    p.drawLine(QPointF(x0 + h * 1.05, cy + h * 1.05), QPointF(x0 + h * 1.45, cy - h * 1.05));
    const qreal x1 = x0 + h * 2.5;
    p.drawPolyline(
        QPolygonF{QPointF(x1 - h * 0.45, cy - h), QPointF(x1, cy), QPointF(x1 - h * 0.45, cy + h)});

    // The quill: a curved vane on a fine shaft, in gold.
    const QColor gold(0xe8, 0xc1, 0x70);
    const QPointF tip(r.width() * 0.085, r.height() * 0.50);
    const QPointF top(r.width() * 0.175, r.height() * 0.09);
    QPainterPath vane(tip);
    vane.cubicTo(QPointF(tip.x() - r.width() * 0.01, r.height() * 0.30),
                 QPointF(top.x() - r.width() * 0.06, r.height() * 0.14), top);
    vane.cubicTo(QPointF(top.x() + r.width() * 0.005, r.height() * 0.22),
                 QPointF(tip.x() + r.width() * 0.05, r.height() * 0.36), tip);
    QLinearGradient feather(tip, top);
    feather.setColorAt(0.0, gold);
    feather.setColorAt(1.0, QColor(0xf6, 0xe7, 0xc1));
    p.setPen(Qt::NoPen);
    p.setBrush(feather);
    p.drawPath(vane);
    p.setPen(QPen(QColor(0x1b, 0x26, 0x45, 160), 1.2));
    p.drawLine(tip, QPointF(top.x() - r.width() * 0.012, top.y() + r.height() * 0.05));
    p.setPen(QPen(gold, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, QPointF(tip.x() - r.width() * 0.015, tip.y() + r.height() * 0.07));

    // The name, and a gold rule under it.
    QFont name(QStringLiteral("serif"));
    name.setPixelSize(int(r.height() * 0.19));
    name.setWeight(QFont::DemiBold);
    name.setLetterSpacing(QFont::PercentageSpacing, 103);
    p.setFont(name);
    p.setPen(QColor(0xfb, 0xf8, 0xf1));
    const QRectF nameBox(r.width() * 0.2, r.height() * 0.12, r.width() * 0.6, r.height() * 0.26);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Marquill"));

    QFont tag(QStringLiteral("sans-serif"));
    tag.setPixelSize(qMax(9, int(r.height() * 0.052)));
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(tag);
    p.setPen(QColor(0xd6, 0xe4, 0xe6));
    p.drawText(QRectF(nameBox.left() + 2, nameBox.bottom(), r.width() * 0.6, r.height() * 0.09),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("HTML SOURCE EDITOR"));

    p.setPen(QPen(QColor(0xe8, 0xc1, 0x70, 200), 1.5));
    const qreal ruleY = nameBox.bottom() + r.height() * 0.11;
    p.drawLine(QPointF(nameBox.left() + 2, ruleY), QPointF(r.width() * 0.62, ruleY));
}

} // namespace

frmAbout::frmAbout(Settings &settings, Shell &shell, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAbout>()), m_settings(settings), m_shell(shell)
{
    ui->setupUi(this);
    setFixedSize(size());

    // Light text in every colour scheme: the picture behind it is always dark.
    for (QLabel *label : {ui->Label1, ui->Label2}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0xf1, 0xf4, 0xf5));
        label->setPalette(pal);
    }

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);

    connect(ui->cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);
    connect(ui->cmdEmail, &QPushButton::clicked, this, &frmAbout::cmdEmail_Click);
    connect(ui->cmdHome, &QPushButton::clicked, this, &frmAbout::cmdHome_Click);
}

frmAbout::~frmAbout() = default;

void frmAbout::setMode(QChar mode)
{
    ui->lblStat->setText(QString(mode));
    // A splash has no title bar; the about box is an ordinary dialog. Flags change only while
    // the window is hidden, since changing them hides it.
    if (!isVisible())
        setWindowFlag(Qt::FramelessWindowHint, mode != AboutMode);
}

QChar frmAbout::mode() const
{
    const QString text = ui->lblStat->text();
    return text.size() == 1 ? text.front() : QChar();
}

void frmAbout::setButtonsVisible(bool visible)
{
    ui->cmdOk->setVisible(visible);
    ui->cmdEmail->setVisible(visible);
    ui->cmdHome->setVisible(visible);
}

QLabel *frmAbout::lblStat() const
{
    return ui->lblStat;
}

QLabel *frmAbout::Label1() const
{
    return ui->Label1;
}

QLabel *frmAbout::Label2() const
{
    return ui->Label2;
}

QPushButton *frmAbout::cmdOk() const
{
    return ui->cmdOk;
}

QPushButton *frmAbout::cmdEmail() const
{
    return ui->cmdEmail;
}

QPushButton *frmAbout::cmdHome() const
{
    return ui->cmdHome;
}

void frmAbout::Form_Load()
{
    // Each showing starts afresh, whichever mode the window was in before.
    if (mode() == AboutMode)
        m_timer1->stop();
    else
        m_timer1->start();
    m_counter = 0;
}

void frmAbout::Timer1_Timer()
{
    if (mode() == AboutMode)
        return;
    if (m_counter == 4) {
        m_timer1->stop();
        close();
        return;
    }
    ++m_counter;
}

void frmAbout::Form_Click()
{
    if (mode() != AboutMode)
        close();
}

void frmAbout::cmdOk_Click()
{
    close();
}

void frmAbout::cmdEmail_Click()
{
    // A failure to start the mail program is not worth a message here.
    m_shell.open(QStringLiteral("mailto:") + m_settings.get(SettingKeys::EmailAddress));
}

void frmAbout::cmdHome_Click()
{
    m_shell.open(m_settings.get(SettingKeys::HomePage));
}

void frmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Load();
}

void frmAbout::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        m_timer1->stop();
}

void frmAbout::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Form_Click();
    else
        QDialog::mouseReleaseEvent(event);
}

void frmAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSplash(painter, QRectF(rect()));
}
