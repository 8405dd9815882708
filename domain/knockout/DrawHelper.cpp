/*
 * Derives the sizes and box indices of a draw from its ordinal by shifts and halvings, where the
 * overloads taking an int clamp it through IntToDrawtype first and those taking a TDrawType use it
 * as it is.
 */
#include "domain/knockout/DrawHelper.h"

#include <algorithm>

namespace qov {

int TDDrawhelper::DrawtypeToValue(TDrawType ADrawtype, TDHelpertype AHelpertype)
{
    const int ordinal = static_cast<int>(ADrawtype);
    const int base = AHelpertype == TDHelpertype::hpBoxes ? 2 : 4;
    // dr8 has ordinal 0, so 4 << 1 gives its 8 places and 2 << 1 its 4 first-round boxes.
    const int value = base << (ordinal + 1);
    switch (AHelpertype) {
    case TDHelpertype::hpDrawBoxes:
        return value - 1;
    case TDHelpertype::hpId:
        return value - 2;
    case TDHelpertype::hpBoxes:
    case TDHelpertype::hpPlayers:
        break;
    }
    return value;
}

int TDDrawhelper::DrawtypeToValue(int ADrawtype, TDHelpertype AHelpertype)
{
    return DrawtypeToValue(IntToDrawtype(ADrawtype), AHelpertype);
}

TDrawType TDDrawhelper::IntToDrawtype(int ADrawtype)
{
    return static_cast<TDrawType>(std::clamp(ADrawtype, 0, static_cast<int>(TDrawType::dr2048)));
}

int TDDrawhelper::DrawtypeToFactor(TDrawType ADrawtype)
{
    return 1 << static_cast<int>(ADrawtype);
}

int TDDrawhelper::ArrayLength(TDrawType ADrawtype)
{
    return static_cast<int>(ADrawtype) + 3;
}

int TDDrawhelper::ArrayLength(int ADrawtype)
{
    return ArrayLength(IntToDrawtype(ADrawtype));
}

int TDDrawhelper::Distance(TDrawType ADrawtype, int ARoundnum, TDistancetype AType)
{
    if (ARoundnum < 2)
        return 0;
    int value = DrawtypeToValue(ADrawtype, TDHelpertype::hpBoxes);
    int addend = value / 2;
    // For 8 places, rounds 2 and 3 give 4 and 6 with dtRound, 4 and 2 with dtDistance; past the
    // final the values stop at 6 and 1.
    for (int step = 0; step < ARoundnum - 2; ++step) {
        if (AType == TDistancetype::dtDistance) {
            if (value > 1)
                value /= 2;
        } else if (addend > 1) {
            value += addend;
            addend /= 2;
        }
    }
    return value;
}

}  // namespace qov
