#include "dialogs/frmprogress.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/sourcesurface.h"
#include "ui_frmprogress.h"

#include <QApplication>
#include <QPainter>

frmProgress::frmProgress(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::frmProgress>())
{
    ui->setupUi(this);
    // Only a notice: the keyboard stays where the author was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QFontMetrics metrics(font());
    // Wide enough for the caption beside a title bar's buttons, which often use a bolder font.
    setFixedSize(metrics.horizontalAdvance(windowTitle()) * 3 / 2 + 10 * metrics.height(),
                 2 * metrics.height());
}

frmProgress::~frmProgress() = default;

void frmProgress::start()
{
    if (QWidget *owner = parentWidget(); owner && owner->isVisible())
        move(owner->frameGeometry().center() - rect().center());
    show();
    raise();
    // The recolouring holds the event loop; let the notice appear first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmProgress::finish()
{
    hide();
}

void frmProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, windowTitle());
}

static RegisterCommands registration([](fRTFEditor &w) {
    auto *notice = new frmProgress(&w);
    SourceSurface *page = w.rtfData();
    QObject::connect(page, &SourceSurface::colouringStarted, notice, &frmProgress::start);
    QObject::connect(page, &SourceSurface::colouringFinished, notice, &frmProgress::finish);
});
