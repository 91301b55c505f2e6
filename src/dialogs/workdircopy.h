#pragma once
// Copying a chosen background picture (of a table, of a page) into the working directory under its
// own name, so that the page beside it finds the picture by that name.

#include <QString>

class QWidget;
class fRTFEditor;

// As the media wizards copy their files (CopyToWorkDir): a different file of the same name is only
// replaced when the author agrees, a file is never copied onto itself, and a failure is reported
// in a message. A relative source is taken from the working directory. The file pane is refreshed
// when it shows the working directory. True when the picture is there afterwards.
bool copyBackgroundToWorkDir(fRTFEditor &main, QWidget *parent, const QString &source);
