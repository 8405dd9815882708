// The statements of the record classes are SQLite SQL with the classic
// engine's meaning. Only what can be translated exactly, everywhere, is
// translated here (True/False, TOP, DELETE *, a PARAMETERS header, #date#
// literals); operators whose meaning differs are written out in each
// statement, and the check in JetCheck.cpp refuses what is left of them.

#include "platform/DbEngine.h"
#include "platform/DbQuery.h"
#include "platform/sql/JetDates.h"
#include "platform/sql/JetTop.h"
#include "platform/sql/SqlTokens.h"

#include <QHash>

namespace qov {

namespace {

using sql::Token;
using sql::TokenKind;
using sql::Tokens;

bool nextIs(const Tokens& tokens, int index, QStringView punct)
{
    const int next = sql::NextSignificant(tokens, index);
    return next >= 0 && tokens[std::size_t(next)].isPunct(punct);
}

bool previousIs(const Tokens& tokens, int index, QStringView punct)
{
    const int previous = sql::PreviousSignificant(tokens, index);
    return previous >= 0 && tokens[std::size_t(previous)].isPunct(punct);
}

// A bare name: not a column of a table ("T.Name"), not a table before one,
// not a function.
bool isBareName(const Tokens& tokens, int index)
{
    return !previousIs(tokens, index, u".") && !nextIs(tokens, index, u".") && !nextIs(tokens, index, u"(");
}

// The value after "=" in a PARAMETERS declaration: a number, a text, a date
// literal or True/False.
std::optional<QVariant> declaredValue(const Tokens& tokens, int from, int to)
{
    QString sign;
    for (int i = from; i < to; ++i) {
        const Token& token = tokens[std::size_t(i)];
        if (!token.significant())
            continue;
        if (sign.isEmpty() && (token.isPunct(u"-") || token.isPunct(u"+"))) {
            sign = token.text;
            continue;
        }
        if (sql::NextSignificant(tokens, i) >= 0 && sql::NextSignificant(tokens, i) < to)
            return std::nullopt;
        if (token.kind == TokenKind::Number) {
            bool whole = false;
            const QString number = sign + token.text;
            const qint64 integer = number.toLongLong(&whole);
            if (whole)
                return QVariant(integer);
            bool ok = false;
            const double real = number.toDouble(&ok);
            return ok ? std::optional<QVariant>(real) : std::nullopt;
        }
        if (!sign.isEmpty())
            return std::nullopt;
        if (token.kind == TokenKind::String)
            return QVariant(token.text.mid(1, token.text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
        if (token.kind == TokenKind::DateLiteral) {
            const auto date = sql::ParseDateLiteral(QStringView(token.text).mid(1, token.text.size() - 2));
            return date ? std::optional<QVariant>(DbDateTimeText(*date)) : std::nullopt;
        }
        if (token.isWord(u"TRUE") || token.isWord(u"FALSE"))
            return QVariant(token.isWord(u"TRUE") ? -1 : 0);
        return std::nullopt;
    }
    return std::nullopt;
}

// "PARAMETERS a LONG[=value], b TEXT(50);" at the start: the header goes, the
// declared names in the body become ":a", ":b", and a value given in the
// header is bound unless the caller binds the name. A header that cannot be
// read stays, and the engine refuses it.
void translateParameters(Tokens& tokens, JetStatement& statement)
{
    const int first = sql::NextSignificant(tokens, -1);
    if (first < 0 || !tokens[std::size_t(first)].isWord(u"PARAMETERS"))
        return;
    QStringList names;
    QVector<std::pair<QString, QVariant>> values;
    int at = first;
    int headerEnd = -1;
    while (headerEnd < 0) {
        const int nameAt = sql::NextSignificant(tokens, at);
        if (nameAt < 0 || tokens[std::size_t(nameAt)].kind != TokenKind::Word)
            return;
        const QString name = tokens[std::size_t(nameAt)].text;
        int depth = 0;
        int equalsAt = -1;
        int i = nameAt + 1;
        for (; i < int(tokens.size()); ++i) {
            const Token& token = tokens[std::size_t(i)];
            if (token.isPunct(u"("))
                ++depth;
            else if (token.isPunct(u")"))
                --depth;
            else if (depth == 0 && token.isPunct(u"=") && equalsAt < 0)
                equalsAt = i;
            else if (depth == 0 && (token.isPunct(u",") || token.isPunct(u";")))
                break;
        }
        if (i >= int(tokens.size()))
            return;
        if (equalsAt >= 0) {
            const auto value = declaredValue(tokens, equalsAt + 1, i);
            if (!value)
                return;
            values.push_back({name, *value});
        }
        names << name;
        at = i;
        if (tokens[std::size_t(i)].isPunct(u";"))
            headerEnd = i;
    }
    int bodyStart = headerEnd + 1;
    while (bodyStart < int(tokens.size()) && tokens[std::size_t(bodyStart)].kind == TokenKind::Space)
        ++bodyStart;
    tokens.erase(tokens.begin() + first, tokens.begin() + bodyStart);
    for (int i = 0; i < int(tokens.size()); ++i) {
        Token& token = tokens[std::size_t(i)];
        if (token.kind != TokenKind::Word || !isBareName(tokens, i))
            continue;
        const int previous = sql::PreviousSignificant(tokens, i);
        if (previous >= 0 && tokens[std::size_t(previous)].isWord(u"AS"))
            continue;
        for (const QString& name : names) {
            if (token.text.compare(name, Qt::CaseInsensitive) == 0) {
                token = {TokenKind::Parameter, u':' + name};
                break;
            }
        }
    }
    statement.values += values;
}

// True/False, "DELETE *" and "DELETE T.*", and date literals.
void translateWords(Tokens& tokens, JetStatement& statement)
{
    int dates = 0;
    for (int i = 0; i < int(tokens.size()); ++i) {
        Token& token = tokens[std::size_t(i)];
        if ((token.isWord(u"TRUE") || token.isWord(u"FALSE")) && isBareName(tokens, i)) {
            token = {TokenKind::Number, token.isWord(u"TRUE") ? QStringLiteral("-1") : QStringLiteral("0")};
        } else if (token.kind == TokenKind::DateLiteral) {
            const auto date = sql::ParseDateLiteral(QStringView(token.text).mid(1, token.text.size() - 2));
            if (!date)
                continue;
            const QString name = QStringLiteral("qov_date%1").arg(++dates);
            statement.values.push_back({name, DbDateTimeText(*date)});
            token = {TokenKind::Parameter, u':' + name};
        } else if (token.isWord(u"DELETE")) {
            // DELETE [T.]* FROM: the star (with its table) goes.
            int at = sql::NextSignificant(tokens, i);
            if (at < 0)
                continue;
            int starAt = -1;
            if (tokens[std::size_t(at)].isPunct(u"*")) {
                starAt = at;
            } else if (tokens[std::size_t(at)].kind == TokenKind::Word
                       || tokens[std::size_t(at)].kind == TokenKind::QuotedName) {
                const int dot = sql::NextSignificant(tokens, at);
                const int star = dot >= 0 ? sql::NextSignificant(tokens, dot) : -1;
                if (star >= 0 && tokens[std::size_t(dot)].isPunct(u".") && tokens[std::size_t(star)].isPunct(u"*"))
                    starAt = star;
            }
            const int fromAt = starAt >= 0 ? sql::NextSignificant(tokens, starAt) : -1;
            if (fromAt < 0 || !tokens[std::size_t(fromAt)].isWord(u"FROM"))
                continue;
            tokens.erase(tokens.begin() + at, tokens.begin() + fromAt);
        }
    }
}

}  // namespace

JetStatement TranslateJetStatement(const QString& sql)
{
    // Every connection prepares the program's texts again (another file
    // opened, the side files, a second connection to a file): a text is
    // translated once and its translation kept. The long texts made for one
    // run of rows are not kept, and neither are more texts than the program
    // has statements.
    constexpr qsizetype kKeptTextLength = 4096;
    constexpr qsizetype kKeptTexts = 1024;
    thread_local QHash<QString, JetStatement> kept;
    if (const auto found = kept.constFind(sql); found != kept.cend())
        return *found;
    JetStatement statement;
    Tokens tokens = sql::Tokenize(sql);
    translateParameters(tokens, statement);
    translateWords(tokens, statement);
    sql::RewriteTop(tokens);
    statement.text = sql::JoinTokens(tokens).trimmed();
    if (sql.size() <= kKeptTextLength) {
        if (kept.size() >= kKeptTexts)
            kept.clear();
        kept.insert(sql, statement);
    }
    return statement;
}

QString TranslateJetSql(const QString& sql)
{
    return TranslateJetStatement(sql).text;
}

}  // namespace qov
