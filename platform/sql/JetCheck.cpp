// The check of the statements: forms that the classic engine reads one way
// and SQLite silently another (or not at all), left in a statement after the
// translation. They are written out in SQLite form in each statement
// ("IFNULL(a,'') || IFNULL(b,'')", "DateAdd('d', -7, Now())", "IsNullValue(x)");
// in tests and debug builds a statement that still carries one is refused.

#include "platform/DbEngine.h"
#include "platform/sql/SqlTokens.h"

#include <atomic>

namespace qov {

namespace {

using sql::Token;
using sql::TokenKind;
using sql::Tokens;

#ifdef NDEBUG
constexpr bool kCheckByDefault = false;
#else
constexpr bool kCheckByDefault = true;
#endif

std::atomic<bool>& checkSwitch()
{
    static std::atomic<bool> on{kCheckByDefault};
    return on;
}

const Token* significantAt(const Tokens& tokens, int index)
{
    return index >= 0 ? &tokens[std::size_t(index)] : nullptr;
}

bool isText(const Token* token)
{
    return token && (token->kind == TokenKind::String || token->isPunct(u"||"));
}

bool isPlusOrMinus(const Token* token)
{
    return token && (token->isPunct(u"+") || token->isPunct(u"-"));
}

// The index of the parenthesis that closes the one at open, or -1.
int closingParenthesis(const Tokens& tokens, int open)
{
    int depth = 0;
    for (int i = open; i < int(tokens.size()); ++i) {
        if (tokens[std::size_t(i)].isPunct(u"("))
            ++depth;
        else if (tokens[std::size_t(i)].isPunct(u")") && --depth == 0)
            return i;
    }
    return -1;
}

bool isDateFunction(const Token& token)
{
    for (const QStringView name : {u"Now", u"Date", u"Time", u"DateValue", u"DateAdd", u"datetime"})
        if (token.isWord(name))
            return true;
    return false;
}

}  // namespace

void SetJetFormCheck(bool on)
{
    checkSwitch() = on;
}

bool JetFormCheck()
{
    return checkSwitch();
}

QStringList JetFormsLeft(const QString& sqliteText)
{
    const Tokens tokens = sql::Tokenize(sqliteText);
    QStringList forms;
    auto found = [&forms](const QString& form) {
        if (!forms.contains(form))
            forms << form;
    };
    for (int i = 0; i < int(tokens.size()); ++i) {
        const Token& token = tokens[std::size_t(i)];
        const Token* previous = significantAt(tokens, sql::PreviousSignificant(tokens, i));
        const Token* next = significantAt(tokens, sql::NextSignificant(tokens, i));
        if (token.kind == TokenKind::DateLiteral || token.isPunct(u"#")) {
            found(QStringLiteral("#date# literal"));
        } else if (token.isPunct(u"&") && (isText(previous) || isText(next))) {
            found(QStringLiteral("'&' joining texts"));
        } else if (token.isPunct(u"+") && (isText(previous) || isText(next))) {
            found(QStringLiteral("'+' joining texts"));
        } else if (token.isWord(u"ISNULL") && next && next->isPunct(u"(")) {
            found(QStringLiteral("IsNull() as a function"));
        } else if (isDateFunction(token) && next && next->isPunct(u"(")) {
            const int close = closingParenthesis(tokens, sql::NextSignificant(tokens, i));
            const Token* after = close >= 0 ? significantAt(tokens, sql::NextSignificant(tokens, close)) : nullptr;
            if (isPlusOrMinus(previous) || isPlusOrMinus(after))
                found(QStringLiteral("arithmetic on a date"));
        } else if (token.isWord(u"SELECT")) {
            int at = sql::NextSignificant(tokens, i);
            if (at >= 0 && (tokens[std::size_t(at)].isWord(u"DISTINCT") || tokens[std::size_t(at)].isWord(u"ALL")))
                at = sql::NextSignificant(tokens, at);
            const int count = at >= 0 ? sql::NextSignificant(tokens, at) : -1;
            if (count >= 0 && tokens[std::size_t(at)].isWord(u"TOP")
                && tokens[std::size_t(count)].kind == TokenKind::Number)
                found(QStringLiteral("TOP that has no exact translation here"));
        }
    }
    return forms;
}

}  // namespace qov
