#pragma once

#include <QString>

namespace qov {

// A name as the registers keep it, whatever it came from (a window, a text
// or players file, a draw file, a download): blanks at either end removed,
// tabs and line breaks turned into blanks, every sign that stands for an
// apostrophe (the typographic quotes, the acute and grave accents, the
// modifier letter) turned into the apostrophe, so that "O’Hara" and
// "O´Hara" are the "O'Hara" of the register, and every other control
// character, format character (zero widths, direction marks and overrides,
// the soft hyphen, the byte order mark), blank filler (IsInvisibleCharacter),
// non-character and lone surrogate left out, and the rest put in one Unicode form (NFC: "e" with a combining
// acute is the one character "é"), so that two names that look the same
// are the same. A name of nothing but combining marks (the grapheme joiner
// and the variation selectors among them) shows nothing and is empty.
QString CleanedName(const QString& AText);

// Whether the character shows nothing of its own: a format character (zero
// widths, direction marks and overrides, the byte order mark, tags), the
// soft hyphen, or one of the blank fillers (the Hangul fillers, the
// halfwidth Hangul filler, the blank braille pattern).
bool IsInvisibleCharacter(char32_t ACode);

}  // namespace qov
