/*
 * Implements prompts twice: QtPrompts runs the real modal dialogs, while ScriptedPrompts records
 * every prompt in asked and replies from a queue filled by the answer methods. take pops the front
 * answer only when it is of the kind the prompt expects; otherwise it counts the prompt in
 * unexpected and the caller returns a cancel-like value. Answers must therefore be queued in the
 * order the prompts will come.
 */
#include "platform/prompts.h"

#include <QFileDialog>
#include <QInputDialog>

QMessageBox::StandardButton QtPrompts::message(QWidget *parent, const QString &title,
                                               const QString &text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::Icon icon,
                                               QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // NoButton leaves the message box's own choice of default in place.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec returns the standard button clicked, so the cast hands it straight back.
    return QMessageBox::StandardButton(box.exec());
}

std::optional<QString> QtPrompts::input(QWidget *parent, const QString &title,
                                        const QString &label, const QString &text)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    // Cancel gives nullopt, while an accepted empty field comes back as an empty string.
    if (!ok)
        return std::nullopt;
    return answer;
}

namespace {
QString runFileDialog(QWidget *parent, const Prompts::FileDialog &d, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, d.title, d.directory, d.filter);
    dialog.setAcceptMode(mode);
    // Opening needs an existing file; saving accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The program asks about overwriting itself, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!d.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(d.defaultSuffix);
    if (!d.selectedFile.isEmpty())
        dialog.selectFile(d.selectedFile);
    // Cancelling and an empty selection both give an empty string, which callers read as cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString QtPrompts::openFile(QWidget *parent, const FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptOpen);
}

QString QtPrompts::saveFile(QWidget *parent, const FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptSave);
}

QString QtPrompts::folder(QWidget *parent, const QString &title, const QString &directory)
{
    // Returns an empty string when cancelled, like the file dialogs.
    return QFileDialog::getExistingDirectory(parent, title, directory);
}

// ---- ScriptedPrompts

void ScriptedPrompts::answerMessage(QMessageBox::StandardButton button)
{
    m_answers.append(button);
}

void ScriptedPrompts::answerInput(std::optional<QString> text)
{
    m_answers.append(std::move(text));
}

void ScriptedPrompts::answerFile(const QString &path)
{
    m_answers.append(FileAnswer{path});
}

template <typename T> std::optional<T> ScriptedPrompts::take()
{
    // A mismatched answer stays at the front, so one unexpected prompt does not shift later
    // answers onto the wrong prompts.
    if (m_answers.isEmpty() || !std::holds_alternative<T>(m_answers.constFirst())) {
        ++unexpected;
        return std::nullopt;
    }
    return std::get<T>(m_answers.takeFirst());
}

QMessageBox::StandardButton ScriptedPrompts::message(QWidget *, const QString &title,
                                                     const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::Icon icon,
                                                     QMessageBox::StandardButton)
{
    // Recorded before answering, so asked holds unanswered prompts as well.
    asked.append({Kind::Message, title, text, buttons, icon, {}});
    if (auto a = take<QMessageBox::StandardButton>())
        return *a;
    // Unanswered: behave like Escape.
    if (buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return QMessageBox::Ok;
}

std::optional<QString> ScriptedPrompts::input(QWidget *, const QString &title,
                                              const QString &label, const QString &)
{
    asked.append({Kind::Input, title, label, {}, QMessageBox::NoIcon, {}});
    // A queued nullopt and a missing answer both return nullopt; only unexpected tells them apart.
    if (auto a = take<std::optional<QString>>())
        return *a;
    return std::nullopt;
}

QString ScriptedPrompts::openFile(QWidget *, const FileDialog &dialog)
{
    asked.append({Kind::OpenFile, dialog.title, {}, {}, QMessageBox::NoIcon, dialog});
    // answerFile with an empty path returns an empty string, which callers take as cancel.
    if (auto a = take<FileAnswer>())
        return a->path;
    return {};
}

QString ScriptedPrompts::saveFile(QWidget *, const FileDialog &dialog)
{
    asked.append({Kind::SaveFile, dialog.title, {}, {}, QMessageBox::NoIcon, dialog});
    if (auto a = take<FileAnswer>())
        return a->path;
    return {};
}

QString ScriptedPrompts::folder(QWidget *, const QString &title, const QString &directory)
{
    // The folder prompt is recorded as a FileDialog holding only the title and directory, so tests
    // read it like the file dialogs.
    FileDialog d;
    d.title = title;
    d.directory = directory;
    asked.append({Kind::Folder, title, {}, {}, QMessageBox::NoIcon, d});
    if (auto a = take<FileAnswer>())
        return a->path;
    return {};
}
