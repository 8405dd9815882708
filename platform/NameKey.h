#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qov {

// What decides that two names are the same name, wherever names are compared
// (the register, the imports, the lookups by name, the SQL of storage/ through
// the function NameKey of every connection).

// Whether the code point is default-ignorable in Unicode's sense: it shows
// nothing where a renderer does not know it (zero widths, joiners, the
// grapheme joiner, variation selectors, direction marks, fillers, tags, the
// Khmer and Mongolian invisible marks, the byte order mark, ...).
bool IsDefaultIgnorable(char32_t ACode);

// Whether the character shows nothing of its own: a default-ignorable code
// point, any other format character (the Arabic number signs and annotation
// marks among them), or the blank braille pattern.
bool IsInvisibleCharacter(char32_t ACode);

// Whether the code point is a combining mark (Unicode categories Mn, Mc, Me):
// it shows on the character before it.
bool IsCombiningMark(char32_t ACode);

// Whether the code point is a pictograph (an emoji and its kin) or an emoji
// skin tone modifier: what a zero-width joiner joins besides letters.
bool IsPictograph(char32_t ACode);

// Whether the code point is a non-character (U+FDD0..U+FDEF and the last two
// of every plane): it is never part of a text.
bool IsNonCharacter(char32_t ACode);

// Whether the character is a sign that stands for an apostrophe in a name:
// the typographic quotes, the acute and grave accents, the modifier letter.
bool StandsForApostrophe(char32_t ACode);

// The key of a name: two names are the same name exactly when their keys are
// equal. It is the name without control and invisible characters, every
// apostrophe sign the apostrophe, in its compatibility form without case
// (Unicode's NFKC_Casefold, which also drops every default-ignorable code
// point), each run of white space one blank and none at either end. A name
// of nothing but white space and invisible characters has an empty key.
QString NameKey(const QString& AName);
// The same of a name in UTF-8, giving the key in UTF-8.
QByteArray NameKeyUtf8(QByteArrayView AName);

}  // namespace qov
