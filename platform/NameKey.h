#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string_view>

namespace qov {

// What decides that two names are the same name, wherever names are compared
// (the register, the imports, the lookups by name, the SQL of storage/ through
// the function NameLevel of every connection).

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

// A letter without its case, as an upper-case comparison folds it: one code
// point for one (simple case folding), so "ß" stays "ß".
char32_t FoldedLetter(char32_t ACode);

// Whether the tag letters (the tag characters U+E0020..U+E007E standing for
// ASCII) name a subdivision whose flag shows as a flag of its own: England
// "gbeng", Scotland "gbsct" and Wales "gbwls". Any other subdivision shows as
// the black flag alone.
bool IsSubdivisionFlagTag(std::u32string_view ATags);

// A text as a name keeps it, without what shows nothing: every sign that
// stands for an apostrophe the apostrophe, tabs and line breaks blanks, and
// every other control character, non-character and lone surrogate left out.
// Of what shows nothing of its own (IsInvisibleCharacter) it keeps what
// changes how its neighbours show: a zero-width joiner or non-joiner between
// letters or pictographs, a variation selector right after its base (a
// Mongolian one after a Mongolian letter), and the tag letters of a
// subdivision flag with their cancel tag right after the black flag U+1F3F4;
// everything else of it goes. Blanks at either end stay.
QString ShownNameText(QStringView AText);

// The key of a name: two names are the same name exactly when their keys are
// equal. It is the name as ShownNameText keeps it, in its canonical form
// (NFC) and without case (FoldedLetter), each run of white space one blank
// and none at either end, and without the joiners and selectors that only
// shape their neighbours. What makes two names show differently stays: a
// joiner between pictographs (an emoji family), a flag's tag letters, and
// every compatibility form ("ß" is no "ss", "Ｂ" no "B", "²" no "2"). A name
// of nothing but white space and invisible characters has an empty key.
QString NameKey(const QString& AName);
// The same of a name in UTF-8, giving the key in UTF-8.
QByteArray NameKeyUtf8(QByteArrayView AName);
// A key (NameKey) as the builds that dropped the joiners between pictographs
// and the tag letters of a flag stored the name: without them. It is AKey
// itself where the key holds neither.
QString EarlierBuildsKey(const QString& AKey);

// How a stored name stands to a name asked for, best first. A lookup by name
// takes the stored row of the best level and, among rows of one level, the
// lowest id.
enum class NameLevel {
    Same = 0,        // the same text
    SameButCase,     // the same text but for case (FoldedLetter)
    SameKey,         // the same name by its key (NameKey)
    SameEarlierKey,  // the name as earlier builds stored it: the stored key is
                     // the asked name's EarlierBuildsKey, and that differs
                     // from the asked name's key (an emoji family stored
                     // without its joiners, a flag without its tag letters)
    Other,           // another name
};

// Tells how stored names, in UTF-8 as the engine keeps them, stand to one
// name asked for. The asked name's key is made once; a stored name is
// compared with it key letter by key letter as far as it is ASCII, and only
// a name beyond ASCII gets a key of its own.
class NameMatcher {
public:
    explicit NameMatcher(const QString& AAsked);

    NameLevel OfUtf8(std::string_view AStored) const;

private:
    QByteArray FAskedUtf8;
    QByteArray FKeyUtf8;
    // The asked name's EarlierBuildsKey where it differs from its key, else
    // empty.
    QByteArray FEarlierKeyUtf8;
    bool FKeyAscii = true;
};

// Whether two texts are the same text but for case (FoldedLetter).
bool SameTextButCase(QStringView A, QStringView B);
// The same of two texts in UTF-8, read as Utf8Points reads them.
bool SameUtf8ButCase(std::string_view A, std::string_view B);
// A text in UTF-8 with every code point folded (FoldedLetter), read as
// Utf8Points reads it and written in UTF-8: two texts are the same but for
// case exactly when their folded texts are equal.
QByteArray FoldedTextUtf8(std::string_view AText);
// The folded text of a name in UTF-8 where it differs from its key
// (NameKeyUtf8): a row of that name is found under both. A null array where
// they are equal.
QByteArray FoldedTextBesideKeyUtf8(std::string_view AName);
// The same, given the name's key (NameKeyUtf8 of AName), which a caller that
// keeps both makes once.
QByteArray FoldedTextBesideKeyUtf8(std::string_view AName, QByteArrayView AKey);

}  // namespace qov
