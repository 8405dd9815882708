/*
 * Stores the changes to one match box and tells its owner about them. A setter writes its field
 * before it raises OnChange, so a handler reads the new value; a legs setter raises OnScoreSet
 * after that. Either callback may be left empty. Setters that compare first stay silent on an
 * equal value, so a handler may set the same value again without starting a loop.
 */
#include "domain/knockout/DrawLabel.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TourFormat.h"

namespace qov {


namespace {

// A bye box: pale yellow.
const QColor ByeBoxColour{255, 255, 164};

}  // namespace

void TCustomDrawLabel::Clear()
{
    // A cleared box takes nobody back out of the next round.
    FAdvancedId = 0;
    SetPlayer1(QString());
    SetPlayer2(QString());
    FPlayerId1 = 0;
    FPlayerId2 = 0;
    SetLegs1(0);
    SetLegs2(0);
    FMatchId = 0;
    FBestOfLegs = 0;
    FBestOfSets = 0;
    FDbIdUpper = 0;
    FDbIdLower = 0;
    FGroup = 0;
    SetBoard(QStringLiteral("0"));
    SetTime(QStringLiteral("00:00"));
    FIsWalkover = false;
    FSeed1 = 0;
    FSeed2 = 0;
    SetSearchHit(false);
    // Ids, seeds, format and the walk-over mark are written without a notice, so a box whose names
    // and legs were already empty still gets its repaint here.
    Changed();
}

void TCustomDrawLabel::ResetLegs(bool AUpper)
{
    int& legs = AUpper ? FLegs1 : FLegs2;
    if (legs == 0)
        return;
    legs = 0;
    Changed();
}

void TCustomDrawLabel::SetAve1(float AValue)
{
    FAve1 = AValue;
    Changed();
}

void TCustomDrawLabel::SetAve2(float AValue)
{
    FAve2 = AValue;
    Changed();
}

void TCustomDrawLabel::SetSearchColor(const QColor& AValue)
{
    FSearchColor = AValue;
    // The colour shows only while the box is a search hit; otherwise there is nothing to repaint.
    if (FSearchHit)
        Changed();
}

void TCustomDrawLabel::SetWOColour(const QColor& AValue)
{
    FWOColour = AValue;
    Changed();
}

QColor TCustomDrawLabel::StateColour(const QColor& AOwnColour) const
{
    QColor colour = AOwnColour;
    if (FMatchId > 0)
        colour = FMatchDone;
    if (FPlayerId1 + FPlayerId2 >= ByeId)
        colour = ByeBoxColour;
    if (FIsWalkover)
        colour = FWOColour;
    if (FSearchHit)
        colour = FSearchColor;
    return colour;
}

void TCustomDrawLabel::SetResultLegs(int ALegs1, int ALegs2)
{
    if (FLegs1 == ALegs1 && FLegs2 == ALegs2)
        return;
    FLegs1 = ALegs1;
    FLegs2 = ALegs2;
    Changed();
}

void TCustomDrawLabel::ChangeLegs(int& AField, int AValue)
{
    if (AField == AValue)
        return;
    AField = AValue;
    Changed();
    if (OnScoreSet)
        OnScoreSet(*this);
}

void TCustomDrawLabel::Changed()
{
    if (OnChange)
        OnChange(*this);
}

bool TDrawLabel::IsMatchDone() const
{
    const int wins = WinningNumber(BestOfLegs(), BestOfSets());
    return Legs1() == wins || Legs2() == wins;
}

}  // namespace qov
