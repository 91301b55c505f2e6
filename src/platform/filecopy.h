#pragma once
// Copying a chosen file into a folder (the working directory) under its own name, as the media
// wizards do. A different file of the same name is never replaced unless the caller says so, a
// copy onto itself does nothing, and the copy lands whole or not at all.

#include <QString>

struct FileCopy
{
    enum class Outcome {
        Copied,
        SameFile,     // the source is the target itself: nothing to do
        AlreadyThere, // the target holds the same bytes already: nothing to do
        Exists,       // a different file of that name is there, and was left alone
        Failed,
    };
    Outcome outcome = Outcome::Failed;
    QString target; // the path in the folder
    QString error;  // Failed: why, in the system's words
    bool done() const { return outcome != Outcome::Exists && outcome != Outcome::Failed; }
};

// Copies `source` into `folder`. With `replace`, a different file of the same name is replaced.
FileCopy copyIntoFolder(const QString &source, const QString &folder, bool replace = false);
