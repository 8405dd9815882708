// Format(value, pattern) of the classic engine for numbers: the VBA
// user-defined number patterns. It replaces the engine's own format() of two
// arguments (printf), which would read "# 0000" as a printf text.
//
// A pattern has up to four sections split by ';': positive (and every value
// when alone), negative, zero, NULL. In a section: '0' a digit or 0, '#' a
// digit or nothing, '.' the decimal separator, ',' between digit places the
// thousands separator (before the decimal point or at the end: the number
// divided by 1000), '%' the number times 100, "E+"/"E-" an exponent, "\x"
// and "..." literal text, anything else literal too. Digits fill the places
// from the right; digits beyond the first place are written there. Literals
// are always written, wherever they stand.

#include "platform/sql/SqlFunctions.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <vector>

namespace qov::sql {

namespace {

enum class PieceKind { Zero, Hash, Point, Comma, Percent, Exponent, Literal };

struct Piece {
    PieceKind kind;
    QString text;  // the literal, or "+"/"-" of an exponent
};

// The sections of a pattern, split at the ';' outside quotes and escapes.
QStringList sections(const QString& pattern)
{
    QStringList result;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            result << current;
            current.clear();
            continue;
        }
        current += c;
    }
    result << current;
    return result;
}

std::vector<Piece> pieces(const QString& section)
{
    std::vector<Piece> result;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const QChar next = i + 1 < section.size() ? section[i + 1] : QChar();
        if (c == u'0') {
            result.push_back({PieceKind::Zero, {}});
        } else if (c == u'#') {
            result.push_back({PieceKind::Hash, {}});
        } else if (c == u'.') {
            result.push_back({PieceKind::Point, {}});
        } else if (c == u',') {
            result.push_back({PieceKind::Comma, {}});
        } else if (c == u'%') {
            result.push_back({PieceKind::Percent, QStringLiteral("%")});
        } else if ((c == u'E' || c == u'e') && (next == u'+' || next == u'-')) {
            result.push_back({PieceKind::Exponent, QString(next)});
            ++i;
        } else if (c == u'\\' && !next.isNull()) {
            result.push_back({PieceKind::Literal, QString(next)});
            ++i;
        } else if (c == u'"') {
            const qsizetype close = section.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            result.push_back({PieceKind::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else {
            result.push_back({PieceKind::Literal, QString(c)});
        }
    }
    return result;
}

bool isDigitPlace(const Piece& piece)
{
    return piece.kind == PieceKind::Zero || piece.kind == PieceKind::Hash;
}

// The digits before and after the point of a value of zero or more, rounded
// half away from zero to the given decimals. The value is taken with 15
// significant digits first, as the classic Format does, so 1.005 gives 1.01
// with two decimals.
std::pair<QString, QString> roundedDigits(double value, int decimals)
{
    if (value == 0.0)
        return {QString(), QString(decimals, u'0')};
    const QString scientific = QString::number(value, 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    int wholeCount = scientific.mid(e + 1).toInt() + 1;
    if (wholeCount < 0) {
        digits.prepend(QString(-wholeCount, u'0'));
        wholeCount = 0;
    }
    while (digits.size() < wholeCount + decimals + 1)
        digits.append(u'0');
    QString kept = digits.left(wholeCount + decimals);
    if (digits[wholeCount + decimals] >= u'5') {
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept[i] == u'9')
            kept[i--] = u'0';
        if (i >= 0) {
            kept[i] = QChar(kept[i].unicode() + 1);
        } else {
            kept.prepend(u'1');
            ++wholeCount;
        }
    }
    QString whole = kept.left(wholeCount);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    return {whole, kept.mid(wholeCount)};
}

// The literal text of a section: what the NULL section shows.
QString literalText(const QString& section)
{
    QString text;
    for (const Piece& piece : pieces(section))
        if (piece.kind == PieceKind::Literal || piece.kind == PieceKind::Percent)
            text += piece.text;
    return text;
}

// The integer places of the pattern filled from the right with the digits.
QString fillWhole(const std::vector<Piece>& places, QString digits, bool grouping, const QLocale& locale)
{
    if (grouping) {
        int zeros = 0;
        for (const Piece& piece : places)
            zeros += piece.kind == PieceKind::Zero ? 1 : 0;
        while (digits.size() < zeros)
            digits.prepend(u'0');
        QString grouped;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += locale.groupSeparator();
            grouped += digits[i];
        }
        QString result;
        bool written = false;
        for (const Piece& piece : places) {
            if (isDigitPlace(piece)) {
                if (!written)
                    result += grouped;
                written = true;
            } else {
                result += piece.text;
            }
        }
        return result;
    }
    qsizetype firstPlace = -1;
    for (qsizetype i = 0; i < qsizetype(places.size()); ++i) {
        if (isDigitPlace(places[std::size_t(i)])) {
            firstPlace = i;
            break;
        }
    }
    QString result;
    for (qsizetype i = qsizetype(places.size()) - 1; i >= 0; --i) {
        const Piece& piece = places[std::size_t(i)];
        if (!isDigitPlace(piece)) {
            result.prepend(piece.text);
            continue;
        }
        if (!digits.isEmpty()) {
            result.prepend(digits.back());
            digits.chop(1);
        } else if (piece.kind == PieceKind::Zero) {
            result.prepend(u'0');
        }
        if (i == firstPlace) {
            result.prepend(digits);
            digits.clear();
        }
    }
    return result + digits;
}

// The fraction places filled from the left; a '#' shows no trailing zero.
QString fillFraction(const std::vector<Piece>& places, const QString& digits)
{
    qsizetype lastSignificant = digits.size() - 1;
    while (lastSignificant >= 0 && digits[lastSignificant] == u'0')
        --lastSignificant;
    QString result;
    qsizetype next = 0;
    for (const Piece& piece : places) {
        if (!isDigitPlace(piece)) {
            result += piece.text;
            continue;
        }
        const QChar digit = digits[next];
        if (piece.kind == PieceKind::Zero || next <= lastSignificant)
            result += digit;
        ++next;
    }
    return result;
}

// One section applied to a value of zero or more.
QString formatSection(double value, const QString& section)
{
    const QLocale locale;
    const std::vector<Piece> all = pieces(section);
    std::vector<Piece> whole;
    std::vector<Piece> fraction;
    std::vector<Piece> exponent;
    std::optional<Piece> exponentSign;
    bool point = false;
    int percents = 0;
    for (const Piece& piece : all) {
        if (piece.kind == PieceKind::Percent)
            ++percents;
        if (piece.kind == PieceKind::Exponent && !exponentSign) {
            exponentSign = piece;
            continue;
        }
        if (piece.kind == PieceKind::Point && !point && !exponentSign) {
            point = true;
            continue;
        }
        (exponentSign ? exponent : point ? fraction : whole).push_back(piece);
    }
    // Commas: between digit places they group thousands; after the last
    // digit place of the whole part each one divides by 1000.
    bool grouping = false;
    int scaling = 0;
    std::vector<Piece> wholePlaces;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].kind != PieceKind::Comma) {
            wholePlaces.push_back(whole[i]);
            continue;
        }
        bool placeAfter = false;
        for (std::size_t j = i + 1; j < whole.size(); ++j)
            placeAfter = placeAfter || isDigitPlace(whole[j]);
        if (placeAfter)
            grouping = true;
        else
            ++scaling;
    }
    std::vector<Piece> fractionPlaces;
    for (const Piece& piece : fraction)
        if (piece.kind != PieceKind::Comma)
            fractionPlaces.push_back(piece);
    value *= std::pow(100.0, percents) / std::pow(1000.0, scaling);
    int decimals = 0;
    for (const Piece& piece : fractionPlaces)
        decimals += isDigitPlace(piece) ? 1 : 0;

    QString exponentText;
    if (exponentSign) {
        int wholeDigits = 0;
        for (const Piece& piece : wholePlaces)
            wholeDigits += isDigitPlace(piece) ? 1 : 0;
        wholeDigits = std::max(wholeDigits, 1);
        int power = value > 0 ? int(std::floor(std::log10(value))) - (wholeDigits - 1) : 0;
        double mantissa = value / std::pow(10.0, power);
        if (std::round(mantissa * std::pow(10.0, decimals)) >= std::pow(10.0, wholeDigits + decimals)) {
            ++power;
            mantissa /= 10.0;
        }
        value = mantissa;
        int minimum = 0;
        QString after;
        for (const Piece& piece : exponent) {
            if (isDigitPlace(piece))
                minimum += piece.kind == PieceKind::Zero ? 1 : 0;
            else
                after += piece.text;
        }
        QString digits = QString::number(std::abs(power));
        while (digits.size() < minimum)
            digits.prepend(u'0');
        const QString sign = power < 0 ? QStringLiteral("-") : exponentSign->text == u"+" ? QStringLiteral("+") : QString();
        exponentText = u'E' + sign + digits + after;
    }
    const auto [wholeDigits, fractionDigits] = roundedDigits(value, decimals);
    QString result = fillWhole(wholePlaces, wholeDigits, grouping, locale);
    if (point)
        result += locale.decimalPoint() + fillFraction(fractionPlaces, fractionDigits);
    return result + exponentText;
}

// The text of a value by the pattern; nullopt for NULL without a section
// for it.
std::optional<QString> formatValue(sqlite3_value* value, const QString& pattern)
{
    const QStringList parts = sections(pattern);
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        if (parts.size() < 4)
            return std::nullopt;
        return literalText(parts[3]);
    }
    double number = 0.0;
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        // A text that is no number comes back as it is.
        bool ok = false;
        number = ArgText(value).trimmed().toDouble(&ok);
        if (!ok)
            return ArgText(value);
    } else {
        number = sqlite3_value_double(value);
    }
    if (number < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return formatSection(-number, parts[1]);
    if (number == 0 && parts.size() > 2 && !parts[2].isEmpty())
        return formatSection(0.0, parts[2]);
    const QString text = formatSection(std::fabs(number), parts[0]);
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    const bool shownAsZero = !text.contains(nonZero);
    return number < 0 && !shownAsZero ? u'-' + text : text;
}

void fnFormat(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto text = formatValue(argv[0], ArgText(argv[1]));
    if (!text)
        return sqlite3_result_null(context);
    ResultText(context, *text);
}

constexpr FunctionEntry kFormat[] = {
    {"Format", 2, fnFormat, true},
};

}  // namespace

void RegisterFormatFunction(sqlite3* db)
{
    RegisterFunctions(db, kFormat);
}

}  // namespace qov::sql
