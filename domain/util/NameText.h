#pragma once

#include "platform/NameKey.h"

#include <QString>

namespace qov {

// A name as the registers keep it, whatever it came from (a window, a text
// or players file, a draw file, a download): blanks at either end removed,
// tabs and line breaks turned into blanks, every sign that stands for an
// apostrophe (StandsForApostrophe: the typographic quotes, the acute and
// grave accents, the modifier letter) turned into the apostrophe, so that
// "O’Hara" and "O´Hara" are the "O'Hara" of the register, and every other
// control character, non-character and lone surrogate left out. Of what
// shows nothing of its own (IsInvisibleCharacter) the name keeps what
// changes how its neighbours show, as typed: a zero-width joiner or
// non-joiner between letters or pictographs (Persian, the Indic scripts, an
// emoji family), a variation selector right after its base (a Mongolian one
// after a Mongolian letter), a tag sequence ended by its cancel tag right
// after a pictograph (a flag); everything else of it goes (zero widths,
// direction marks and overrides, the soft hyphen, the grapheme joiner, a
// lone selector or joiner, fillers, the byte order mark, the Khmer and
// Mongolian invisible marks). The rest is put in one Unicode form (NFC: "e"
// with a combining acute is the one character "é"). A name that shows
// nothing (ShowsNothing) or whose key is empty (NameKey) is empty. Whether
// two names are the same name is decided by their keys, never by the texts.
QString CleanedName(const QString& AText);

// Whether a text holds nothing that shows: only combining marks, blanks and
// characters that show nothing of their own (IsInvisibleCharacter). An empty
// text shows nothing.
bool ShowsNothing(QStringView AText);

}  // namespace qov
