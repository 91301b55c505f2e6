#pragma once
// Active Channel: from a few fields, writes the channel definition file "mychannel.cdf" into the
// working directory, copies the chosen logos and the add-channel button picture beside it, and
// writes at the caret of the page a button that links to the channel file.

#include <QDialog>

#include <memory>

#include "markup/channel.h"

class Prompts;
class SourceSurface;
class fRTFEditor;
class QLabel;
class QLineEdit;

namespace Ui {
class frmChannel;
}

class frmChannel : public QDialog
{
    Q_OBJECT
public:
    frmChannel(SourceSurface &surface, Prompts &prompts, const QString &workDir,
               QWidget *parent = nullptr);
    ~frmChannel() override;

    ChannelFields fields() const;
    // Takes a logo picture as Browse does; false, with nothing changed, when it cannot be read.
    enum class Logo { Image, Icon, Wide };
    bool setLogo(Logo logo, const QString &path);

private:
    void Form_Load();
    void browse(Logo logo);
    void cmdMake_Click();
    void cmdHelp_Click();
    // Copies a picture beside the channel file; a different file of its name is replaced only
    // when the author agrees. A failure is added to `failures`.
    bool copyIntoWorkDir(const QString &source, QStringList &failures);

    struct LogoControls
    {
        QLabel *picture;
        QLineEdit *path;
        QLineEdit *name;
        QString title;
    };
    LogoControls controls(Logo logo) const;

    std::unique_ptr<Ui::frmChannel> ui;
    SourceSurface &m_surface;
    Prompts &m_prompts;
    QString m_workDir;
};

// Shows the dialog modally over the main window, writing into its page and working directory.
void ShowActiveChannel(fRTFEditor &window);
