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
// the soft hyphen, the byte order mark), non-character and lone surrogate
// left out, so that two names that look the same are the same.
QString CleanedName(const QString& AText);

}  // namespace qov
