/*
 * Changes the strip's data and decides which changes ask for a new paint. A request runs from a
 * pair's Event, or from a setter or clear method here, through Repaint to OnRepaint. Values
 * written another way, such as by AddToLeft or straight into a text, stay unseen until the next
 * paint.
 */
#include "domain/board/TopPanelData.h"

#include "domain/board/TopPanelLayout.h"

namespace qov {

// Event runs even when the value is unchanged. AddToLeft and Clear write the field directly and do
// not raise it.
void TQovIntData::SetLeftvalue(int AValue)
{
    FLeft = AValue;
    if (Event)
        Event();
}

void TQovIntData::SetRightvalue(int AValue)
{
    FRight = AValue;
    if (Event)
        Event();
}

// The handlers capture this, so they are tied to this very object; a copied handler would still
// repaint the first one.
TQovTopPanelData::TQovTopPanelData()
{
    // Only these three pairs repaint the strip when a side is set.
    Hits.Event = [this] { Repaint(); };
    Sets.Event = [this] { Repaint(); };
    Darts.Event = [this] { Repaint(); };
}

void TQovTopPanelData::Repaint() const
{
    if (OnRepaint)
        OnRepaint();
}

void TQovTopPanelData::SetShowPentPoints(bool AValue)
{
    // SetCricket(true) turns ShowSets on, so after it this setter does nothing, not even switch
    // the view off, until ShowSets is cleared.
    if (ShowSets)
        return;
    FShowPentPoints = AValue;
    LegsFont.Color = AValue ? 0xFFFFFF : 0x00FFFF;
    Repaint();
}

void TQovTopPanelData::SetCricket(bool AValue)
{
    FCricket = AValue;
    // Switching off leaves these three flags as they are; only the caption goes back.
    if (AValue) {
        ShowSets = true;
        Showleg = true;
        Showlegave = true;
    }
    Avetext = AValue ? QStringLiteral("HITS") : QStringLiteral("AVERAGE");
    Repaint();
}

namespace {

void RepaintIf(const TQovTopPanelData& AData, bool AInvalidate)
{
    if (AInvalidate)
        AData.Repaint();
}

}  // namespace

void TQovTopPanelData::ClearLegs(bool AInvalidate)
{
    Legs.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearGames(bool AInvalidate)
{
    Games.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearSets(bool AInvalidate)
{
    // Both pairs go together because the strip shows one or the other in the same boxes, as
    // ShowTotalLegs decides.
    Sets.Clear();
    TotalLegsWon.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearNames(bool AInvalidate)
{
    Players.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearTeams(bool AInvalidate)
{
    Teams.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearAverages(bool AInvalidate)
{
    Averages = {QStringLiteral("0"), QStringLiteral("0")};
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearHits(bool)
{
    Hits.Clear();
}

void TQovTopPanelData::ClearExtrasets(bool AInvalidate)
{
    Extrasets.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearExtralegs(bool AInvalidate)
{
    Extralegs.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearLegAverages(bool AInvalidate)
{
    Legaverages = {QStringLiteral("0"), QStringLiteral("0")};
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearPentPoints(bool AInvalidate)
{
    Pentpoints.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearPentpointsInLeg(bool AInvalidate)
{
    Pentpointinleg.Clear();
    RepaintIf(*this, AInvalidate);
}

void TQovTopPanelData::ClearDarts()
{
    Darts.Clear();
}

void TQovTopPanelData::ClearData()
{
    // Clear raises no Event, so emptying Hits and Darts here adds no repaint to the one at the
    // end.
    Legs.Clear();
    Games.Clear();
    Sets.Clear();
    TotalLegsWon.Clear();
    Averages = {QStringLiteral("0"), QStringLiteral("0")};
    Legaverages = {QStringLiteral("0"), QStringLiteral("0")};
    Pentpoints.Clear();
    Pentpointinleg.Clear();
    Hits.Clear();
    Darts.Clear();
    Extrasets.Clear();
    Extralegs.Clear();
    Repaint();
}

void TQovTopPanelData::ClearCricket(bool ALegs)
{
    // Without ALegs the legs and sets won stay and only the running figures go; leg averages are
    // kept either way.
    if (ALegs) {
        Legs.Clear();
        Sets.Clear();
        TotalLegsWon.Clear();
    }
    Averages = {QStringLiteral("0"), QStringLiteral("0")};
    Pentpoints.Clear();
    Hits.Clear();
    Darts.Clear();
    Repaint();
}

QString TQovTopPanelData::GetTheMatchTitle() const
{
    return Players.Leftvalue + QStringLiteral(" v ") + Players.Rightvalue;
}

QString TQovTopPanelData::GetLegLegaverage(int AIndex) const
{
    return Legaverages.GetValue(AIndex);
}

void TQovTopPanelData::SetLegaverage(int AIndex, const QString& AValue)
{
    (AIndex == 0 ? Legaverages.Leftvalue : Legaverages.Rightvalue) = AValue;
}

std::optional<TThrowSide> TQovTopPanelData::ClickedSide(int AX, int AY, int AWidth, int AClientHeight) const
{
    // NameBandTop is the edge the layout uses too. At height 90 it is 59, so a click at 58 reports
    // none and one at 59 a side.
    if (AY < NameBandTop(AClientHeight))
        return std::nullopt;
    return AX < AWidth / 2 ? TThrowSide::tsLeft : TThrowSide::tsRight;
}

}  // namespace qov
