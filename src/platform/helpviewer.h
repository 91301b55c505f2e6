#pragma once
// The program's help: the manual "Using Marquill" (one anchor per topic number) and the
// "HTML Reference", HTML pages shipped in resourceDir()/help, shown in a help window of ours.

#include <QString>

#include <array>

class HelpWindow;
class QWidget;
class Shell;

// Help topic numbers of the windows that have a Help button.
namespace HelpTopic {
inline constexpr int Contents = 0;
inline constexpr int MainWindow = 10;
inline constexpr int BrowserPreferences = 20;
inline constexpr int WelcomeScreen = 30;
inline constexpr int PageWizard = 50;
inline constexpr int FramesWizard = 60;
inline constexpr int FontFormatting = 175;
inline constexpr int ActiveChannel = 180;
inline constexpr int Picture = 190;
inline constexpr int Sounds = 200;
inline constexpr int TableWizard = 210;
inline constexpr int Link = 220;
inline constexpr int EmailLink = 230;
inline constexpr int InsertScript = 240;
inline constexpr int ScriptEditor = 250;
inline constexpr int CodeColoring = 145;
// Every topic above: each has its anchor "topic<n>" in the manual.
inline constexpr std::array<int, 16> All{
    Contents,     MainWindow,     BrowserPreferences, WelcomeScreen, PageWizard,
    FramesWizard, CodeColoring,   FontFormatting,     ActiveChannel, Picture,
    Sounds,       TableWizard,    Link,               EmailLink,     InsertScript,
    ScriptEditor};
} // namespace HelpTopic

// Shows topic n of "Using Marquill" in the help window (created on first use). False, with
// nothing shown, when the manual cannot be found.
bool ShowHelpTopic(int topic);
// Opens the contents of the manual ("Using Marquill") or of the "HTML Reference"; false when the
// file is missing.
bool ShowManual();
bool ShowHtmlReference();
// The files themselves.
QString manualPath();
QString htmlReferencePath();
// The anchor name of a topic in the manual: "topic50".
QString helpTopicAnchor(int topic);

// The shell that the help window hands web and e-mail links to; without one, the desktop's own.
// The shell must outlive the help window, or be unset (nullptr) before it goes.
void setHelpShell(Shell *shell);
// The help window, or nullptr before the first help was shown.
HelpWindow *helpWindow();
