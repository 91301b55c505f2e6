#pragma once
// The background-sound markup of the sound wizard: the elements that play a wave or MIDI file
// with the page, for one browser family or both. The file is named as it stands.

#include <QString>

#include "markup/markup.h"

enum class SoundKind { None, Wave, Midi };
// Which browsers the markup is written for.
enum class SoundBrowser { InternetExplorer, Netscape, Both };

// The kind of a sound from the name the wizard shows (in capitals): a name ending in ".WAV" is a
// wave file, one ending in ".MID" a MIDI file, anything else (nothing chosen) no kind. The
// comparison is exact, so the caller capitalises first.
SoundKind soundKind(const QString &shownName);

// The elements for the sound in the tag ink, each line ending in CR LF; nothing for no kind.
// Wave sounds play once, MIDI sounds repeat.
Markup backgroundSoundMarkup(const QString &fileName, SoundKind kind, SoundBrowser browser);
