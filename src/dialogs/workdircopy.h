#pragma once
// Copying a chosen file (a table's or a page's background picture) into the working directory
// under its own name, so that the page beside it finds the file by that name.

#include <QString>

class QWidget;
class fRTFEditor;

enum class CopyOutcome {
    Copied,       // the file is now in the working directory
    AlreadyThere, // it was there already (the same file, or one with the same bytes)
    Kept,         // another file of that name is there and the author chose to keep it
    Failed,       // nothing was copied; the author has been told why
};

// A different file of the same name is only replaced when the author agrees; a file is never
// copied onto itself; a failure is reported in a message. A relative source is taken from the
// working directory. The file pane is refreshed when it shows the working directory.
CopyOutcome copyIntoWorkDir(fRTFEditor &main, QWidget *parent, const QString &source);
