/*
 * Runs the welcome dialog shown at start-up. Each option button has a picture beside it, and both
 * are watched by the event filter: a click on a picture selects its option, and a double click on
 * either the picture or the button also presses OK. After exec() returns, choice() reads which
 * option button is checked. The "show at startup" box saves the setting fShow as soon as it is
 * toggled, and the "last page" option is switched off when the page saved in sLast no longer
 * exists.
 */
#include "app/frmbegin.h"

#include "platform/icons.h"

#include "platform/helpviewer.h"
#include "platform/settings.h"
#include "ui_frmbegin.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyle>

frmBegin::frmBegin(Settings &settings, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmBegin>()), m_settings(settings)
{
    ui->setupUi(this);

    // Desktop theme pictures where the theme has them, the style's own otherwise.
    const int extent = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    // Each picture gets the event filter so that clicks on it can stand for its option button;
    // eventFilter maps it back through optionFor.
    const auto picture = [&](QLabel *label, std::initializer_list<const char *> names,
                             QStyle::StandardPixmap fallback) {
        label->setPixmap(themeIcon(names, fallback).pixmap(extent, extent));
        label->installEventFilter(this);
    };
    picture(ui->imgNew, {"document-new"}, QStyle::SP_FileIcon);
    picture(ui->imgOpen, {"document-open"}, QStyle::SP_DialogOpenButton);
    picture(ui->imgLast, {"document-open-recent"}, QStyle::SP_BrowserReload);
    picture(ui->imgFrame, {"view-split-left-right", "view-dual"}, QStyle::SP_FileDialogDetailedView);
    // The option buttons are filtered too, but only for double clicks: a single press on a button
    // is passed on untouched, so the button checks itself.
    for (QAbstractButton *option :
         {static_cast<QAbstractButton *>(ui->optNew), static_cast<QAbstractButton *>(ui->optOpen),
          static_cast<QAbstractButton *>(ui->OptLast),
          static_cast<QAbstractButton *>(ui->optFrame)})
        option->installEventFilter(this);

    // Read once, when the dialog is built; a page deleted while the dialog is open stays offered
    // until the next showing.
    updateLastPage();
    ui->optNew->setFocus();

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmBegin::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmBegin::cmdCancel_Click);
    connect(ui->chkShow, &QCheckBox::toggled, this, &frmBegin::chkShow_Click);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] { ShowHelpTopic(HelpTopic::WelcomeScreen); });
}

frmBegin::~frmBegin() = default;

// Falls through to NewPage when optNew is checked, and also when no option is checked at all.
frmBegin::Choice frmBegin::choice() const
{
    if (ui->optOpen->isChecked())
        return Choice::Open;
    if (ui->OptLast->isChecked())
        return Choice::LastPage;
    if (ui->optFrame->isChecked())
        return Choice::FramePage;
    return Choice::NewPage;
}

void frmBegin::cmdOK_Click()
{
    accept();
}

void frmBegin::cmdCancel_Click()
{
    reject();
}

// Saved at once, so the new value stands even when the dialog is then cancelled.
void frmBegin::chkShow_Click(bool checked)
{
    m_settings.save(SettingKeys::fShow, checked ? QStringLiteral("YES") : QStringLiteral("NO"));
    Q_EMIT showAtStartupChanged(checked);
}

void frmBegin::updateLastPage()
{
    const QString last = m_settings.get(SettingKeys::sLast);
    // An empty sLast and a path that is now a folder or missing both count as unavailable; the
    // tooltip then says which case applies.
    const bool available = !last.isEmpty() && QFileInfo(last).isFile();
    QString tip = last;
    if (last.isEmpty())
        tip = tr("No web page has been edited yet.");
    else if (!available)
        tip = tr("The last edited web page no longer exists:\n%1").arg(last);
    for (QWidget *w : {static_cast<QWidget *>(ui->OptLast), static_cast<QWidget *>(ui->imgLast)}) {
        w->setEnabled(available);
        w->setToolTip(tip);
    }
}

QAbstractButton *frmBegin::optionFor(QObject *watched) const
{
    if (watched == ui->imgNew || watched == ui->optNew)
        return ui->optNew;
    if (watched == ui->imgOpen || watched == ui->optOpen)
        return ui->optOpen;
    if (watched == ui->imgLast || watched == ui->OptLast)
        return ui->OptLast;
    if (watched == ui->imgFrame || watched == ui->optFrame)
        return ui->optFrame;
    return nullptr;
}

// Only left-button presses and double clicks on an enabled option or its picture are handled;
// every other event goes on to QDialog, so a disabled OptLast ignores clicks on its picture too.
bool frmBegin::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    QAbstractButton *option = optionFor(watched);
    if (!option || !option->isEnabled() ||
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    // Worked case: a press on imgOpen gives optOpen, onPicture is true, so optOpen is checked and
    // focused and the press is consumed; a double click on optNew checks it and runs cmdOK_Click,
    // so exec() returns Accepted with choice() NewPage.
    const bool onPicture = watched != option;
    if (type == QEvent::MouseButtonPress && !onPicture)
        return QDialog::eventFilter(watched, event); // the option button handles its own click
    // A click on a picture selects its choice; a double click on either is the choice and OK.
    option->setChecked(true);
    option->setFocus();
    if (type == QEvent::MouseButtonDblClick)
        cmdOK_Click();
    return true;
}
