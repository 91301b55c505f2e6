#pragma once
// Every message box, input box and file dialog of the program goes through Prompts, so tests can
// answer them and read exactly what was asked.

#include <QList>
#include <QMessageBox>
#include <QString>

#include <optional>
#include <variant>

class QWidget;

class Prompts
{
public:
    struct FileDialog
    {
        QString title;
        QString directory;
        QString filter;        // "HTML (*.html *.htm);;All Files (*)"
        QString defaultSuffix; // "html"
        QString selectedFile;  // proposed name
    };

    virtual ~Prompts() = default;

    // A message box; returns the button chosen (Cancel or Escape gives the escape button).
    virtual QMessageBox::StandardButton
    message(QWidget *parent, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::Icon icon = QMessageBox::NoIcon,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget *parent, const QString &title,
                                         const QString &label, const QString &text = {}) = 0;
    // File dialogs; an empty string when cancelled.
    virtual QString openFile(QWidget *parent, const FileDialog &dialog) = 0;
    virtual QString saveFile(QWidget *parent, const FileDialog &dialog) = 0;
    virtual QString folder(QWidget *parent, const QString &title, const QString &directory) = 0;
};

// The real dialogs.
class QtPrompts : public Prompts
{
public:
    QMessageBox::StandardButton message(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButton defaultButton) override;
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &label,
                                 const QString &text) override;
    QString openFile(QWidget *parent, const FileDialog &dialog) override;
    QString saveFile(QWidget *parent, const FileDialog &dialog) override;
    QString folder(QWidget *parent, const QString &title, const QString &directory) override;
};

// For tests: answers come from a queue, and every prompt is recorded. A prompt with no queued
// answer (or one of the wrong kind) is answered as if cancelled and counted in `unexpected`.
class ScriptedPrompts : public Prompts
{
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder };
    struct Asked
    {
        Kind kind;
        QString title;
        QString text; // message text or input label
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        FileDialog dialog;
    };

    void answerMessage(QMessageBox::StandardButton button);
    void answerInput(std::optional<QString> text);
    void answerFile(const QString &path); // for open, save and folder dialogs; "" cancels

    QList<Asked> asked;
    int unexpected = 0;
    bool allAnswered() const { return m_answers.isEmpty(); }

    QMessageBox::StandardButton message(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButton defaultButton) override;
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &label,
                                 const QString &text) override;
    QString openFile(QWidget *parent, const FileDialog &dialog) override;
    QString saveFile(QWidget *parent, const FileDialog &dialog) override;
    QString folder(QWidget *parent, const QString &title, const QString &directory) override;

private:
    struct FileAnswer
    {
        QString path;
    };
    using Answer = std::variant<QMessageBox::StandardButton, std::optional<QString>, FileAnswer>;
    template <typename T> std::optional<T> take();
    QList<Answer> m_answers;
};
