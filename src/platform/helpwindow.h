#pragma once
// The help window: the program's HTML help pages in a browser of their own, with back, forward
// and home (the contents), and a search field that finds text in the page shown.

#include <QWidget>

class QAction;
class QLineEdit;
class QTextBrowser;
class QUrl;
class Shell;

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows a help document at an anchor (empty: its top) and brings the window to the front.
    // False, with nothing changed, when the file cannot be read.
    bool showDocument(const QString &path, const QString &anchor = {});

    // Web and e-mail links go to this shell; nullptr means the desktop's own.
    void setShell(Shell *shell) { m_shell = shell; }

    // Follows a link of the page shown: help pages open here, anything else goes to the shell.
    void followLink(const QUrl &link);
    // Finds the search field's text after (or before) the current selection, going round the
    // page once. The match is selected; false when the page does not hold the text.
    bool findNext(bool backward = false);
    // The top of the document shown, where its contents are.
    void goHome();

    QTextBrowser *browser() const { return m_browser; }
    QLineEdit *searchField() const { return m_search; }

private:
    void attachToModalDialog();
    void updateTitle();
    void searchEdited();

    QTextBrowser *m_browser = nullptr;
    QLineEdit *m_search = nullptr;
    QAction *m_notFound = nullptr; // the "Not found" label's place in the toolbar
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_home = nullptr;
    Shell *m_shell = nullptr;
};
