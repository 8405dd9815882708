#include "platform/sql/JetTop.h"

#include <QStringList>

#include <optional>

namespace qov::sql {

namespace {

bool isAnyWord(const Token& token, std::initializer_list<QStringView> words)
{
    for (const QStringView word : words)
        if (token.isWord(word))
            return true;
    return false;
}

// The text of tokens [from, to) with each run of blanks and comments made
// one blank, so that the rewritten text never ends inside a line comment.
QString compactText(const Tokens& tokens, int from, int to)
{
    QString text;
    bool blank = false;
    for (int i = from; i < to; ++i) {
        const Token& token = tokens[std::size_t(i)];
        if (!token.significant()) {
            blank = true;
            continue;
        }
        if (blank && !text.isEmpty())
            text += u' ';
        blank = false;
        text += token.text;
    }
    return text;
}

// The ranges [from, to) of tokens between the commas of one nesting level.
std::vector<std::pair<int, int>> splitAtCommas(const Tokens& tokens, int from, int to)
{
    std::vector<std::pair<int, int>> parts;
    int depth = 0;
    int start = from;
    for (int i = from; i < to; ++i) {
        const Token& token = tokens[std::size_t(i)];
        if (token.isPunct(u"("))
            ++depth;
        else if (token.isPunct(u")"))
            --depth;
        else if (depth == 0 && token.isPunct(u",")) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    parts.emplace_back(start, to);
    return parts;
}

std::vector<int> significantIn(const Tokens& tokens, int from, int to)
{
    std::vector<int> indexes;
    for (int i = from; i < to; ++i)
        if (tokens[std::size_t(i)].significant())
            indexes.push_back(i);
    return indexes;
}

QString unquoted(const Token& token)
{
    if (token.kind == TokenKind::QuotedName || token.kind == TokenKind::String)
        return token.text.mid(1, token.text.size() - 2);
    return token.text;
}

// One item of a select list: its expression, its name when it has one, and
// whether it is a "*" or "T.*".
struct ListItem {
    QString expression;
    QString alias;
    QString name;
    bool star = false;
};

ListItem listItem(const Tokens& tokens, int from, int to)
{
    ListItem item;
    const std::vector<int> sig = significantIn(tokens, from, to);
    if (sig.empty())
        return item;
    const Token& last = tokens[std::size_t(sig.back())];
    item.star = last.isPunct(u"*");
    int expressionEnd = to;
    if (sig.size() >= 2) {
        const Token& before = tokens[std::size_t(sig[sig.size() - 2])];
        const bool nameToken = last.kind == TokenKind::Word || last.kind == TokenKind::QuotedName;
        if (before.isWord(u"AS")) {
            item.alias = unquoted(last);
            expressionEnd = sig[sig.size() - 2];
        } else if (nameToken && !isAnyWord(last, {u"END", u"NULL", u"ISNULL", u"NOTNULL", u"TRUE", u"FALSE"})
                   && (before.kind != TokenKind::Punct || before.isPunct(u")"))
                   && !isAnyWord(before, {u"AND", u"OR", u"NOT", u"IS", u"IN", u"LIKE", u"GLOB", u"BETWEEN",
                                          u"THEN", u"ELSE", u"WHEN", u"CASE", u"COLLATE", u"ESCAPE", u"MATCH",
                                          u"REGEXP", u"DISTINCT", u"ALL", u"EXISTS"})) {
            item.alias = unquoted(last);
            expressionEnd = sig[sig.size() - 2] + 1;
        }
    }
    item.expression = compactText(tokens, from, expressionEnd);
    if (!item.alias.isEmpty()) {
        item.name = item.alias;
    } else if (last.kind == TokenKind::Word || last.kind == TokenKind::QuotedName) {
        // A column, bare or qualified, keeps its column name.
        const bool column = sig.size() == 1
            || (sig.size() == 3 && tokens[std::size_t(sig[1])].isPunct(u"."));
        if (column)
            item.name = unquoted(last);
    }
    return item;
}

// Whether a text holds the rewrite of a TOP. Such a text is never written
// twice: a rewrite that copied it would double it at every level of nesting.
bool holdsRewrittenTop(const QString& text)
{
    return text.contains(kTopColumnPrefix);
}

// The ORDER BY terms for the window: a term that is a select-list alias or a
// position becomes that item's expression, since a window sees neither. An
// expression that holds a rewritten TOP is not copied: no terms then.
std::optional<QString> windowTerms(const Tokens& tokens, int from, int to, const std::vector<ListItem>& items)
{
    QStringList terms;
    for (const auto& [start, end] : splitAtCommas(tokens, from, to)) {
        const std::vector<int> sig = significantIn(tokens, start, end);
        if (sig.empty())
            return std::nullopt;
        const Token& first = tokens[std::size_t(sig.front())];
        const bool lone = sig.size() == 1
            || isAnyWord(tokens[std::size_t(sig[1])], {u"ASC", u"DESC", u"COLLATE", u"NULLS"});
        std::optional<QString> replacement;
        if (lone && first.kind == TokenKind::Number) {
            bool ok = false;
            const int position = first.text.toInt(&ok);
            if (!ok || position < 1 || position > int(items.size()))
                return std::nullopt;
            for (int i = 0; i < position; ++i)
                if (items[std::size_t(i)].star)
                    return std::nullopt;
            replacement = items[std::size_t(position - 1)].expression;
        } else if (lone && (first.kind == TokenKind::Word || first.kind == TokenKind::QuotedName)) {
            for (const ListItem& item : items) {
                if (!item.alias.isEmpty() && item.alias.compare(unquoted(first), Qt::CaseInsensitive) == 0) {
                    replacement = item.expression;
                    break;
                }
            }
        }
        if (replacement && holdsRewrittenTop(*replacement))
            return std::nullopt;
        if (replacement)
            terms << u'(' + *replacement + u')' + (sig.size() > 1 ? u' ' + compactText(tokens, sig[1], end) : QString());
        else
            terms << compactText(tokens, start, end);
    }
    return terms.join(QStringLiteral(", "));
}

// The whole number of rows that n percent of a row count gives, rounded up.
QString percentRows(const QString& percent, const QString& rowCount)
{
    const QString rows = QStringLiteral("(%1 * %2 / 100.0)").arg(percent, rowCount);
    return QStringLiteral("(CAST(%1 AS INTEGER) + (%1 > CAST(%1 AS INTEGER)))").arg(rows);
}

QString quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The end of the select that starts at index start: the closing parenthesis
// of its group, a ';' or the end of the text.
int selectEnd(const Tokens& tokens, int start)
{
    int depth = 0;
    for (int i = start + 1; i < int(tokens.size()); ++i) {
        const Token& token = tokens[std::size_t(i)];
        if (token.isPunct(u"("))
            ++depth;
        else if (token.isPunct(u")") && depth-- == 0)
            return i;
        else if (depth == 0 && token.isPunct(u";"))
            return i;
    }
    return int(tokens.size());
}

bool isCompoundWord(const Token& token)
{
    return isAnyWord(token, {u"UNION", u"INTERSECT", u"EXCEPT"});
}

// Rewrites the select at index start when it carries TOP; the tokens after
// its end stay as they are.
void rewriteSelect(Tokens& tokens, int start, bool statementSelect)
{
    const int end = selectEnd(tokens, start);
    int at = NextSignificant(tokens, start);
    if (at < 0 || at >= end)
        return;
    int distinctAt = -1;
    if (isAnyWord(tokens[std::size_t(at)], {u"DISTINCT", u"ALL"})) {
        if (tokens[std::size_t(at)].isWord(u"DISTINCT"))
            distinctAt = at;
        at = NextSignificant(tokens, at);
    }
    if (at < 0 || at >= end || !tokens[std::size_t(at)].isWord(u"TOP"))
        return;
    const int topAt = at;
    const int countAt = NextSignificant(tokens, topAt);
    if (countAt < 0 || countAt >= end || tokens[std::size_t(countAt)].kind != TokenKind::Number)
        return;
    int headEnd = countAt;
    const int percentAt = NextSignificant(tokens, countAt);
    const bool percent = percentAt >= 0 && percentAt < end && tokens[std::size_t(percentAt)].isWord(u"PERCENT");
    if (percent)
        headEnd = percentAt;
    const int listStart = headEnd + 1;

    const int before = PreviousSignificant(tokens, start);
    if (before >= 0 && (isCompoundWord(tokens[std::size_t(before)]) || tokens[std::size_t(before)].isWord(u"ALL")))
        return;
    int listEnd = end;
    int orderAt = -1;
    int depth = 0;
    for (int i = listStart; i < end; ++i) {
        const Token& token = tokens[std::size_t(i)];
        if (token.isPunct(u"(")) {
            ++depth;
        } else if (token.isPunct(u")")) {
            --depth;
        } else if (depth == 0) {
            if (isCompoundWord(token) || token.isWord(u"LIMIT"))
                return;
            if (listEnd == end && isAnyWord(token, {u"FROM", u"WHERE", u"GROUP", u"HAVING", u"WINDOW", u"ORDER"}))
                listEnd = i;
            if (token.isWord(u"ORDER"))
                orderAt = i;
        }
    }
    const QString count = tokens[std::size_t(countAt)].text;

    if (orderAt < 0 && !percent) {
        // Any n rows: the engine's LIMIT says the same.
        const int lastAt = PreviousSignificant(tokens, end);
        tokens.insert(tokens.begin() + lastAt + 1, {{TokenKind::Space, QStringLiteral(" ")},
                                                    {TokenKind::Word, QStringLiteral("LIMIT")},
                                                    {TokenKind::Space, QStringLiteral(" ")},
                                                    {TokenKind::Number, count}});
        tokens.erase(tokens.begin() + topAt, tokens.begin() + listStart);
        return;
    }
    if (distinctAt >= 0)
        return;

    std::vector<ListItem> items;
    for (const auto& [from, to] : splitAtCommas(tokens, listStart, listEnd))
        items.push_back(listItem(tokens, from, to));
    QString rank = QStringLiteral("ROW_NUMBER() OVER ()");
    QString terms;
    if (orderAt >= 0) {
        const int byAt = NextSignificant(tokens, orderAt);
        if (byAt < 0 || !tokens[std::size_t(byAt)].isWord(u"BY"))
            return;
        const auto windowOrder = windowTerms(tokens, byAt + 1, end, items);
        if (!windowOrder)
            return;
        terms = *windowOrder;
        rank = QStringLiteral("RANK() OVER (ORDER BY ") + terms + u')';
    }
    const QString select = tokens[std::size_t(start)].text;
    const QString list = compactText(tokens, listStart, listEnd);
    const QString rest = listEnd < (orderAt >= 0 ? orderAt : end)
        ? u' ' + compactText(tokens, listEnd, orderAt >= 0 ? orderAt : end)
        : QString();

    QString rewritten;
    if (statementSelect) {
        // The order is written once, in a named window that both the rank
        // and the order of the rows use.
        const QString limit = percent ? percentRows(count, QStringLiteral("COUNT(*) OVER ()")) : count;
        const QString window = QStringLiteral("qov_top_order");
        const QString ranked = orderAt >= 0 ? QStringLiteral("RANK() OVER ") + window : rank;
        rewritten = select + u' ' + list + QStringLiteral(", (") + ranked + QStringLiteral(" <= ") + limit
            + QStringLiteral(") AS ") + kTopKeepColumn + rest;
        if (orderAt >= 0)
            rewritten += QStringLiteral(" WINDOW ") + window
                + QStringLiteral(" AS (ORDER BY ") + terms + QStringLiteral(") ORDER BY ") + ranked;
    } else {
        const bool single = items.size() == 1 && !items.front().star;
        const QString innerList = single ? items.front().expression + QStringLiteral(" AS qov_top_value") : list;
        const QString outerList = single
            ? QStringLiteral("qov_top_value")
                + (items.front().name.isEmpty() ? QString() : QStringLiteral(" AS ") + quotedName(items.front().name))
            : QStringLiteral("*");
        const QString limit = percent ? percentRows(count, QStringLiteral("qov_top_rows")) : count;
        rewritten = QStringLiteral("SELECT ") + outerList + QStringLiteral(" FROM (") + select + u' ' + innerList
            + QStringLiteral(", ") + rank + QStringLiteral(" AS qov_top_rank")
            + (percent ? QStringLiteral(", COUNT(*) OVER () AS qov_top_rows") : QString()) + rest
            + QStringLiteral(") WHERE qov_top_rank <= ") + limit + QStringLiteral(" ORDER BY qov_top_rank");
    }
    const int lastAt = PreviousSignificant(tokens, end);
    const Tokens replacement = Tokenize(rewritten);
    tokens.erase(tokens.begin() + start, tokens.begin() + lastAt + 1);
    tokens.insert(tokens.begin() + start, replacement.begin(), replacement.end());
}

}  // namespace

void RewriteTop(Tokens& tokens)
{
    const int statementStart = NextSignificant(tokens, -1);
    // From the last select to the first: a rewrite changes only the tokens
    // from its own start on, so the earlier selects keep their places.
    for (int i = int(tokens.size()) - 1; i >= 0; --i) {
        if (tokens[std::size_t(i)].isWord(u"SELECT"))
            rewriteSelect(tokens, i, i == statementStart);
    }
}

}  // namespace qov::sql
