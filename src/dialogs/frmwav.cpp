/*
 * Runs the Background Sound Wizard as a modal dialog. FolderLists lists *.wav and *.mid files, and
 * clicking a file puts its name in Label2. kind(), read from that label, decides whether Play and
 * Stop use the WavePlayer or the MIDI player. Add writes the sound markup into the page, copies
 * the file to the working directory if asked, and accepts, while Done closes with Finished.
 * ShowSounds runs the dialog and recolours the page only for Finished.
 */
#include "dialogs/frmwav.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "dialogs/folderlists.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/midisynth.h"
#include "platform/modplaymidi.h"
#include "platform/prompts.h"
#include "platform/volumes.h"
#include "platform/waveplayer.h"
#include "ui_frmwav.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

frmWav::frmWav(SourceSurface &surface, Prompts &prompts, const QString &workDir, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmWav>()), m_surface(surface), m_prompts(prompts),
      m_workDir(workDir)
{
    ui->setupUi(this);
    // Both players are Qt children of the dialog and send their status lines to the status bar.
    m_wave = new WavePlayer(this);
    m_wave->setObjectName(QStringLiteral("MMControl1"));
    m_midi = new modPlayMidi(modPlayMidi::Output::Device, this);
    m_midi->setObjectName(QStringLiteral("modPlayMidi"));
    connect(m_wave, &WavePlayer::status, this, &frmWav::showStatus);
    connect(m_midi, &modPlayMidi::status, this, &frmWav::showStatus);
    // A song that ends, or cannot begin, may be played again.
    connect(m_midi, &modPlayMidi::stopped, this, [this] {
        // Play comes back only while a MIDI file is still the chosen kind and the folder has
        // files.
        if (kind() == SoundKind::Midi)
            ui->cmdPlay->setEnabled(lists().fileCount() > 0);
    });

    connect(ui->cmdPlay, &QPushButton::clicked, this, &frmWav::cmdPlay_Click);
    connect(ui->cmdStop, &QPushButton::clicked, this, &frmWav::cmdStop_Click);
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmWav::cmdAdd_Click);
    connect(ui->cmdExit, &QPushButton::clicked, this, &frmWav::cmdExit_Click);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmWav::cmdHelp_Click);
    Form_Load();
}

frmWav::~frmWav() = default;

void frmWav::Form_Load()
{
    m_lists = new FolderLists({ui->Drive1, ui->Dir1, ui->File1}, m_prompts,
                              {QStringLiteral("*.wav"), QStringLiteral("*.mid")}, this);
    // The lists start where the program was started; going to the working directory counts as
    // a change of folder only when it is another folder.
    m_lists->setFolder(QDir::currentPath());
    // Connected only after the first setFolder, so listing the start folder raises no Dir1_Change.
    connect(m_lists, &FolderLists::folderChanged, this, &frmWav::Dir1_Change);
    connect(m_lists, &FolderLists::fileClicked, this, &frmWav::File1_Click);
    m_lists->setFolder(m_workDir);
    // Set here because moving to the working directory may raise no folderChanged. Copying is
    // offered only while the listed folder is not the working directory.
    ui->chkCopy->setEnabled(m_lists->folder() != cleanFolder(m_workDir));
    ui->File1->setFocus();
}

SoundKind frmWav::kind() const
{
    // Label2 holds the last clicked file name, so the kind follows that click even after the
    // folder changes.
    return soundKind(ui->Label2->text());
}

QString frmWav::chosenPath() const
{
    return joinPath(m_lists->folder(), m_lists->fileName());
}

SoundBrowser frmWav::browser() const
{
    if (ui->optIE->isChecked())
        return SoundBrowser::InternetExplorer;
    if (ui->optNET->isChecked())
        return SoundBrowser::Netscape;
    return SoundBrowser::Both;
}

void frmWav::showStatus(const QString &line)
{
    if (line.isEmpty())
        ui->StatusBar1->clearMessage();
    else
        ui->StatusBar1->showMessage(line);
}

void frmWav::Dir1_Change()
{
    const bool files = m_lists->fileCount() > 0;
    ui->cmdAdd->setEnabled(files);
    ui->cmdPlay->setEnabled(files);
    ui->chkCopy->setEnabled(m_lists->folder() != cleanFolder(m_workDir));
}

void frmWav::File1_Click(const QString &name)
{
    ui->Label2->setText(name.toUpper());
    // Whatever plays stops, of either kind: a song left playing could not be stopped any more
    // once a wave file is chosen.
    m_wave->close();
    m_midi->CloseMidi();
    if (kind() == SoundKind::Wave) {
        // A wave file is opened as soon as it is clicked; Play opens it again before sounding it.
        m_wave->open(chosenPath());
    } else if (kind() == SoundKind::Midi) {
        // The instruments load while the author decides.
        MidiSynth::instance().start();
    }
    const bool files = m_lists->fileCount() > 0;
    ui->cmdAdd->setEnabled(files);
    ui->cmdPlay->setEnabled(files);
    ui->cmdStop->setEnabled(files);
}

void frmWav::cannotPlay(const QString &why)
{
    m_prompts.message(this, QStringLiteral("Marquill"),
                      tr("%1 cannot be played: %2.").arg(m_lists->fileName(), why),
                      QMessageBox::Ok, QMessageBox::Warning);
}

void frmWav::cmdPlay_Click()
{
    switch (kind()) {
    case SoundKind::None:
        return;
    case SoundKind::Wave: {
        m_wave->open(chosenPath());
        // sound() gives an error text, which is empty when the sound started.
        const QString error = m_wave->sound();
        if (!error.isEmpty()) {
            cannotPlay(error);
            return;
        }
        ui->cmdStop->setEnabled(true);
        return;
    }
    case SoundKind::Midi: {
        const QString error = m_midi->OpenMidi(chosenPath());
        if (!error.isEmpty()) {
            cannotPlay(error);
            return;
        }
        // Disabled first: a song that cannot begin enables it again at once.
        ui->cmdPlay->setEnabled(false);
        m_midi->PlayMidi();
        return;
    }
    }
}

void frmWav::cmdStop_Click()
{
    if (kind() == SoundKind::Wave) {
        m_wave->close();
    } else if (kind() == SoundKind::Midi) {
        m_midi->CloseMidi();
        // MIDI Play was disabled while the song ran; a wave's Play button stays enabled
        // throughout.
        ui->cmdPlay->setEnabled(true);
    }
}

void frmWav::cmdAdd_Click()
{
    const QString name = m_lists->fileName();
    // The markup names the file by its name alone, not by the folder it was picked from.
    insertMarkup(m_surface, backgroundSoundMarkup(name, kind(), browser()));
    // Copying needs the box both enabled (the file is outside the working directory) and ticked.
    if (ui->chkCopy->isEnabled() && ui->chkCopy->isChecked()) {
        CopyToWorkDir(m_prompts, this, m_lists->folder(), name, m_workDir,
                      {QStringLiteral("Please Select A File in the First File List"),
                       QStringLiteral("File could not be copied to Work Dir."), true});
        m_lists->refreshFiles();
    }
    // Add closes with Accepted, not Finished, so ShowSounds does not recolour after it.
    accept();
}

void frmWav::cmdExit_Click()
{
    // Finished (2) is the only result that makes ShowSounds recolour the page.
    done(Finished);
}

void frmWav::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::Sounds);
}

void frmWav::done(int result)
{
    m_wave->close();
    m_midi->CloseMidi();
    QDialog::done(result);
}

void ShowSounds(fRTFEditor &window)
{
    SourceSurface &surface = *window.rtfData();
    frmWav dialog(surface, window.prompts(), window.WorkDir, &window);
    if (dialog.exec() == frmWav::Finished) {
        // Recolouring changes no text, so the page is as changed as it was.
        const bool changed = window.PageChanged;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        RecolourPage(surface);
        QApplication::restoreOverrideCursor();
        window.PageChanged = changed;
    }
    // Focus returns to the source surface only when the source view is showing.
    if (window.isSourceView())
        surface.setFocus();
}

static RegisterCommands registration([](fRTFEditor &w) {
    // Two menu items and a toolbar button all open the same wizard.
    w.wire(QStringLiteral("mnuWav"), [&w] { ShowSounds(w); });
    w.wire(QStringLiteral("mnuWav2"), [&w] { ShowSounds(w); });
    w.wireToolbar(QStringLiteral("wav"), [&w] { ShowSounds(w); });
});
