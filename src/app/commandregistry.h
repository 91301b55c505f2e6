#pragma once
// Each group of commands (insert, find and replace, wizards ...) lives in its own file and
// registers how it wires itself into the main window; the window runs every registration once,
// at the end of its construction:
//
//     static RegisterCommands registration([](fRTFEditor &w) { ... w.wire("mnuBreak", ...); });

class fRTFEditor;

using CommandInstaller = void (*)(fRTFEditor &window);

struct RegisterCommands
{
    explicit RegisterCommands(CommandInstaller installer);
};

// Runs every registered installer on the window.
void installCommands(fRTFEditor &window);
