#pragma once
// Background Sound Wizard: pick a wave or MIDI file, listen to it, and write the markup that
// plays it with the page, copying the file into the working directory if asked.

#include <QDialog>

#include <memory>

#include "markup/sounds.h"

class FolderLists;
class fRTFEditor;
class modPlayMidi;
class Prompts;
class SourceSurface;
class WavePlayer;

namespace Ui {
class frmWav;
}

class frmWav : public QDialog
{
    Q_OBJECT
public:
    // The result of exec() after Done (Add accepts, the close box and Escape reject).
    static constexpr int Finished = 2;

    // The folder list starts at the process's current folder and then goes to workDir.
    frmWav(SourceSurface &surface, Prompts &prompts, const QString &workDir,
           QWidget *parent = nullptr);
    ~frmWav() override;

    // The kind of the file shown in Label2.
    SoundKind kind() const;
    // The folder list's folder and the file list's selected name, joined.
    QString chosenPath() const;
    SoundBrowser browser() const;
    FolderLists &lists() const { return *m_lists; }
    WavePlayer &MMControl1() const { return *m_wave; }
    modPlayMidi &midi() const { return *m_midi; }

    // Every way of closing stops what plays.
    void done(int result) override;

private:
    void Form_Load();
    void Dir1_Change();
    void File1_Click(const QString &name);
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdAdd_Click();
    void cmdExit_Click();
    void cmdHelp_Click();
    void cannotPlay(const QString &why);
    void showStatus(const QString &line);

    std::unique_ptr<Ui::frmWav> ui;
    SourceSurface &m_surface;
    Prompts &m_prompts;
    QString m_workDir;
    FolderLists *m_lists = nullptr;
    WavePlayer *m_wave = nullptr;
    modPlayMidi *m_midi = nullptr;
};

// Shows the wizard modally over the main window, writing into its page; Done recolours the page
// without marking it changed.
void ShowSounds(fRTFEditor &window);
