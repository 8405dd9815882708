#pragma once

#include "platform/NameKey.h"

#include <QString>

namespace qov {

// A name as the registers keep it, whatever it came from (a window, a text
// or players file, a draw file, a download): what ShownNameText keeps of it
// (every sign that stands for an apostrophe the apostrophe, so that
// "O’Hara" and "O´Hara" are the "O'Hara" of the register; tabs and line
// breaks blanks; of what shows nothing only what changes how its neighbours
// show, a flag's tags only as the flag of a subdivision), blanks at either
// end removed, in one Unicode form (NFC: "e" with a combining acute is the
// one character "é"). A name that shows nothing (ShowsNothing) or whose key
// is empty (NameKey) is empty. Whether two names are the same name is decided
// by their keys, and which stored row a name finds by NameLevel.
QString CleanedName(const QString& AText);

// A name as a source spells it (ARaw, cleaned as CleanedName cleans but for
// the composition) where that differs from its cleaned form ACleaned
// (CleanedName) only in how its letters are composed ("e" with a combining acute for "é", the Kelvin sign
// for "K"), else ACleaned: two such spellings are two texts, each finding its
// own stored row first, and a row keeps the one it was given.
QString KeptSpelling(const QString& ARaw, const QString& ACleaned);
// A name a source brings whole (a side of a text draw's line): CleanedName,
// kept as spelt where it differs only in how its letters are composed.
QString SpelledName(const QString& AText);

// Whether a text holds nothing that shows: only combining marks, blanks and
// characters that show nothing of their own (IsInvisibleCharacter). An empty
// text shows nothing.
bool ShowsNothing(QStringView AText);

// Why a text read for the registers (a line of a file, a typed line, a text
// of another file's row) cannot be taken: "holds a zero character", "holds
// the control character U+0085" (U+0080..U+009F) or "holds the
// non-character U+FFFF" (IsNonCharacter), which CleanedName would drop so
// that "Bo\0x Two" met "Box Two", or "holds bytes that are not text", a lone
// surrogate, which is how DecodeText keeps such bytes (only where the text
// holds none of the others; of those the first is named). Empty for a text.
// Every reader of names asks it of what it reads before anything of it is
// looked up or written.
QString NotTextFault(QStringView AText);

// The start of AText that a limit of AUnits UTF-16 units leaves, cut
// between two characters as they show (QTextBoundaryFinder's graphemes):
// never half of a pair of surrogates, never a letter without the marks on
// it. The whole text where it fits. Every cut of a name or of a quote of one
// goes through it.
QString CutAtCharacter(QStringView AText, qsizetype AUnits);
// A name's text within AUnits UTF-16 units: AText where it fits, else what
// ShownNameText keeps of it, cut by CutAtCharacter (what shows nothing goes
// before the name is cut).
QString CutName(const QString& AText, qsizetype AUnits);
// The first ACount characters of AText as they show, whole (an initial).
QString FirstCharacters(QStringView AText, qsizetype ACount);

}  // namespace qov
