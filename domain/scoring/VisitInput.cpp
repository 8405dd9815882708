/*
 * Filters the key presses of the score box and converts its text into a visit. VisitInputKey only
 * reports what a key does and changes nothing itself; the text it leaves is read by
 * ReadVisitInput, which splits off a leading "L".
 */
#include "domain/scoring/VisitInput.h"

#include <QRegularExpression>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The whole-number conversion: optional leading blanks and sign, decimal
// digits, 32 bits.
std::optional<int> WholeNumber(const QString& AText)
{
    // Blanks are allowed in front only: "  40" passes, "40 " does not, though the trimmed
    // conversion below would take it.
    static const QRegularExpression pattern(u"^ *[+-]?[0-9]+$"_s);
    if (!pattern.match(AText).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok, 10);
    // Digits beyond 32 bits pass the pattern but fail here, so 3000000000 gives nullopt.
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

TVisitKey VisitInputKey(const QString& AText, QChar AKey)
{
    const char16_t key = AKey.unicode();
    if (key == KeyBackspace || (key >= u'1' && key <= u'9'))
        return {AKey, std::nullopt, false};
    switch (key) {
    case u'0':
        // Two zeros into an empty box start a points-left entry.
        if (AText == u"0"_s)
            return {QChar(0), u"L"_s, false};
        return {AKey, std::nullopt, false};
    case KeyEnter:
        return {AKey, std::nullopt, true};
    case KeySpace:
        // Replaces whatever was typed: "45" and then Space enters 0.
        return {QChar(0), u"0"_s, true};
    case u'L':
    case u'l':
        return {AText.isEmpty() ? AKey : QChar(0), std::nullopt, false};
    default:
        return {QChar(0), std::nullopt, false};
    }
}

Result<TVisitEntry> ReadVisitInput(const QString& AText)
{
    QString text = AText;
    bool pointsLeft = false;
    if (text.startsWith(u'l', Qt::CaseInsensitive)) {
        pointsLeft = true;
        // "L40" becomes 40 with pointsLeft set; a lone "L" leaves an empty text, which fails
        // below.
        text.remove(0, 1);
    }
    const std::optional<int> value = WholeNumber(text);
    if (!value)
        return Failure{text + u" is not a valid score !"_s};
    return TVisitEntry{*value, pointsLeft};
}

QString PointsLeftEntry(const QString& AText)
{
    QString digits = AText;
    digits.remove(QChar(u'L'), Qt::CaseInsensitive);
    return QStringLiteral("L") + digits;
}

}  // namespace qov
