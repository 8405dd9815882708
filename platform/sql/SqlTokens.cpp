/*
 * Cuts SQL text into tokens and offers the small searches that a rewriter needs to walk them.
 * Tokenize chooses a token's kind from its first one or two characters, and a helper finds where
 * it ends. Blanks, comments and unknown characters become tokens too, so joining all the tokens
 * gives back the exact text. The searches step from one significant token to its neighbour, and -1
 * means there is none.
 */
#include "platform/sql/SqlTokens.h"

namespace qov::sql {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// A '$' may continue a word but not start one: "a$b" is one word, while "$b" is read as a
// parameter.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The end of a literal or quoted name that opened at start with the quote
// character; a doubled closing quote stands for itself. An unterminated one
// runs to the end of the text.
qsizetype quotedEnd(QStringView sql, qsizetype start, QChar close, bool doubled)
{
    // With doubling, 'it''s' is one literal: the pair is skipped together, so its second quote
    // cannot close the text.
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (doubled && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

qsizetype numberEnd(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (sql[i] == u'0' && i + 1 < n && (sql[i + 1] == u'x' || sql[i + 1] == u'X')) {
        i += 2;
        while (i < n && isxdigit(sql[i].toLatin1()))
            ++i;
        return i;
    }
    while (i < n && sql[i].isDigit())
        ++i;
    if (i < n && sql[i] == u'.') {
        ++i;
        while (i < n && sql[i].isDigit())
            ++i;
    }
    // The exponent is taken only when a digit follows: "1.5e-3" is one number, but "12e+" ends
    // after 12 and leaves the "e" to become a word.
    if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
            ++j;
        if (j < n && sql[j].isDigit()) {
            while (j < n && sql[j].isDigit())
                ++j;
            i = j;
        }
    }
    return i;
}

// A date literal of the classic dialect is short, on one line, and starts
// with a digit or a letter: "#7/13/2015#", "#2015-07-13 10:30#", "#13 July 2015#".
qsizetype dateLiteralEnd(QStringView sql, qsizetype start)
{
    // The closing '#' may stand at most 64 characters after the opening one. On -1 the caller
    // keeps the '#' as plain punctuation.
    constexpr qsizetype kLongest = 64;
    if (start + 1 >= sql.size() || !sql[start + 1].isLetterOrNumber())
        return -1;
    for (qsizetype i = start + 1; i < sql.size() && i - start <= kLongest; ++i) {
        if (sql[i] == u'#')
            return i + 1;
        if (sql[i] == u'\n' || sql[i] == u'\r' || sql[i] == u'\'' || sql[i] == u';')
            return -1;
    }
    return -1;
}

// The first match wins, so "->>" must stand before "->"; otherwise it would be split into "->" and
// ">".
constexpr QStringView kLongOperators[] = {u"->>", u"||", u"<=", u">=", u"<>", u"!=", u"==", u"<<", u">>", u"->"};

}  // namespace

Tokens Tokenize(QStringView sql)
{
    Tokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Each token starts at i, and push moves i to its end, so every branch must pass an end beyond
    // i or the loop would not finish.
    auto push = [&](TokenKind kind, qsizetype end) {
        tokens.push_back({kind, sql.mid(i, end - i).toString()});
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        // At the last character this is a null QChar, which fails all the two-character tests
        // below.
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype end = i + 1;
            while (end < n && sql[end].isSpace())
                ++end;
            push(TokenKind::Space, end);
        } else if (c == u'-' && next == u'-') {
            // The newline stays outside the comment and begins the next Space token.
            qsizetype end = i + 2;
            while (end < n && sql[end] != u'\n')
                ++end;
            push(TokenKind::Comment, end);
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = sql.indexOf(u"*/", i + 2);
            push(TokenKind::Comment, close < 0 ? n : close + 2);
        } else if (c == u'\'') {
            push(TokenKind::String, quotedEnd(sql, i, u'\'', true));
        } else if (c == u'"' || c == u'`') {
            push(TokenKind::QuotedName, quotedEnd(sql, i, c, true));
        } else if (c == u'[') {
            push(TokenKind::QuotedName, quotedEnd(sql, i, u']', false));
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            push(TokenKind::Number, numberEnd(sql, i));
        } else if (isWordStart(c)) {
            qsizetype end = i + 1;
            while (end < n && isWordChar(sql[end]))
                ++end;
            push(TokenKind::Word, end);
        } else if (c == u'?') {
            qsizetype end = i + 1;
            while (end < n && sql[end].isDigit())
                ++end;
            push(TokenKind::Parameter, end);
        } else if ((c == u':' || c == u'@' || c == u'$') && isWordChar(next)) {
            qsizetype end = i + 1;
            while (end < n && isWordChar(sql[end]))
                ++end;
            push(TokenKind::Parameter, end);
        } else if (c == u'#' && dateLiteralEnd(sql, i) > 0) {
            push(TokenKind::DateLiteral, dateLiteralEnd(sql, i));
        } else {
            qsizetype length = 1;
            for (const QStringView op : kLongOperators) {
                if (sql.mid(i).startsWith(op)) {
                    length = op.size();
                    break;
                }
            }
            push(TokenKind::Punct, i + length);
        }
    }
    return tokens;
}

// Joins the range [from, to); a to beyond the last token is cut to the size.
QString JoinTokens(const Tokens& tokens, std::size_t from, std::size_t to)
{
    QString text;
    for (std::size_t i = from; i < std::min(to, tokens.size()); ++i)
        text += tokens[i].text;
    return text;
}

// The token at index itself is not looked at, so -1 starts the search at the first token.
int NextSignificant(const Tokens& tokens, int index)
{
    for (int i = index + 1; i < int(tokens.size()); ++i)
        if (tokens[std::size_t(i)].significant())
            return i;
    return -1;
}

// An index equal to the token count is allowed and starts the search at the last token.
int PreviousSignificant(const Tokens& tokens, int index)
{
    for (int i = std::min(index, int(tokens.size())) - 1; i >= 0; --i)
        if (tokens[std::size_t(i)].significant())
            return i;
    return -1;
}

}  // namespace qov::sql
