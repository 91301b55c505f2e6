#include "app/frtfeditor.h"

#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

fRTFEditor::fRTFEditor(Prompts &prompts, Shell &shell, QWidget *parent)
    : QMainWindow(parent), m_prompts(prompts), m_shell(shell)
{
    setObjectName(QStringLiteral("fRTFEditor"));
    setWindowTitle(QStringLiteral("Marquill"));
    resize(960, 680);

    m_rtfData = new SourceSurface(this);
    setCentralWidget(m_rtfData);
    createStatusBar();

    connect(m_rtfData, &SourceSurface::Change, this, &fRTFEditor::rtfData_Change);
    connect(m_rtfData, &SourceSurface::Click, this, &fRTFEditor::UpdateCaretStatus);
    connect(m_rtfData, &SourceSurface::KeyDown, this, [this](int &, Qt::KeyboardModifiers) {
        UpdateCaretStatus();
        if (m_rtfData->colourHold() == 0)
            ResetTypingColour(*m_rtfData);
    });
    connect(m_rtfData, &SourceSurface::colouringStarted, this, [this] {
        statusBar()->showMessage(QStringLiteral("Coloring..."));
        statusBar()->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    connect(m_rtfData, &SourceSurface::colouringFinished, this, [this] {
        QApplication::restoreOverrideCursor();
        statusBar()->clearMessage();
    });

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, &fRTFEditor::Timer1_Timer);
    m_timer1->start();
    RefreshElementColours(*m_rtfData);
}

void fRTFEditor::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const QString texts[5] = {QStringLiteral("Work Directory:"), QStringLiteral("Source View"),
                              QStringLiteral("Auto save:"), QStringLiteral("Line:1 of 1 "),
                              QStringLiteral("Char:1 ")};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(texts[i], bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        m_panels[i] = label;
        // Panel 1 takes the free width; the others keep their text's width.
        if (i == 0)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
    }
}

QLabel *fRTFEditor::panel(int number) const
{
    return number >= 1 && number <= 5 ? m_panels[number - 1] : nullptr;
}

void fRTFEditor::rtfData_Change()
{
    if (!m_rtfData->isEmpty())
        PageChanged = true;
}

bool fRTFEditor::LoadPage(const QString &path)
{
    const SourceSurface::LoadResult result = m_rtfData->LoadFile(path);
    if (!result.ok) {
        m_prompts.message(this, QStringLiteral("Marquill"),
                          QStringLiteral("%1\n\n%2").arg(QFileInfo(path).fileName(), result.error),
                          QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    RecolourPage(*m_rtfData);
    CurrentFile = path;
    PageChanged = false;
    setWindowTitle(path);
    if (result.undecodable) {
        m_prompts.message(this, QStringLiteral("Marquill"),
                          tr("Some bytes of this page do not fit the character set it declares. "
                             "They were read as Windows-1252 and will be saved back unchanged."),
                          QMessageBox::Ok, QMessageBox::Information);
    }
    UpdateCaretStatus();
    return true;
}

void fRTFEditor::UpdateCaretStatus()
{
    int line = 0;
    int index = 0;
    m_rtfData->getCursorPosition(&line, &index);
    const long lineStart = m_rtfData->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long caret = m_rtfData->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long column =
        m_rtfData->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, caret);
    m_panels[3]->setText(QStringLiteral("Line:%1 of %2 ").arg(line + 1).arg(m_rtfData->lines()));
    m_panels[4]->setText(QStringLiteral("Char:%1 ").arg(column + 1));
}
