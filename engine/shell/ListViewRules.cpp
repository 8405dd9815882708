/*
 * Converts a pair of leg counts to one integer, back again and to display text.
 */
#include "engine/shell/ListViewRules.h"

#include "domain/util/FreeRoutines.h"

namespace qov {

int PackLegsResult(const TLegsResult& AResult)
{
    return PackWords(AResult.Left, AResult.Right);
}

TLegsResult UnpackLegsResult(int AValue)
{
    // Shifting an unsigned copy keeps a left count of 32768 or more from coming back negative.
    const auto value = static_cast<quint32>(AValue);
    return {static_cast<int>(value >> 16), static_cast<int>(value & 0xFFFFu)};
}

QString LegsResultText(const TLegsResult& AResult)
{
    return QStringLiteral("%1-%2").arg(AResult.Left).arg(AResult.Right);
}

bool IsPlayedResult(const QString& AText)
{
    return !AText.isEmpty() && AText != QLatin1String("0-0");
}

}  // namespace qov
