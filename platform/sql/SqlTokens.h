#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace qov::sql {

// The tokens of one SQL text, with their text exactly as written, so that
// the joined tokens give the text back. The translation and the check of the
// database layer work on these instead of on characters, so that nothing
// inside a literal, a quoted name or a comment is ever taken for SQL.

enum class TokenKind {
    Space,        // blanks and line ends
    Comment,      // "-- ..." or "/* ... */"
    Word,         // a name or a keyword
    QuotedName,   // "name", [name] or `name`
    String,       // 'text'
    Number,       // 12, 1.5, .5, 1e3, 0x1F
    Parameter,    // ?, ?3, :name, @name, $name
    DateLiteral,  // #7/13/2015# of the classic dialect
    Punct,        // operators and punctuation: ( ) , ; . || <= ...
};

struct Token {
    TokenKind kind;
    QString text;

    bool isWord(QStringView word) const { return kind == TokenKind::Word && text.compare(word, Qt::CaseInsensitive) == 0; }
    bool isPunct(QStringView punct) const { return kind == TokenKind::Punct && text == punct; }
    // Neither blank nor comment.
    bool significant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
};

using Tokens = std::vector<Token>;

Tokens Tokenize(QStringView sql);
QString JoinTokens(const Tokens& tokens, std::size_t from = 0, std::size_t to = std::size_t(-1));

// The index of the next (previous) significant token after (before) index,
// or -1 when there is none.
int NextSignificant(const Tokens& tokens, int index);
int PreviousSignificant(const Tokens& tokens, int index);

}  // namespace qov::sql
