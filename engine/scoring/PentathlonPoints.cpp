/*
 * Keeps two totals for each side on the strip, one for the match and one for the running leg, by
 * adding the same points to both after a visit. The sheet then gets a copy of the match total, and
 * an undo puts a recorded match total back. Adding, recounting and undoing do nothing while the
 * strip hides the points, so switching them on rebuilds both totals from the stored legs and the
 * visits on the sheets.
 */
#include "engine/scoring/PentathlonPoints.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/stats/ScoreSplitter.h"
#include "domain/util/QovUtil.h"
#include "engine/stats/QovUtilMatch.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/records/QovMatchlog.h"

#include <array>
#include <cstdlib>

namespace qov {

// Scores the leg afresh from the text of the sheet's grid, so it does not depend on the totals the
// strip holds.
int PentathlonPointsOnSheet(const ScoreSheet& ASheet)
{
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    splitter.Data().Score = ASheet.GetTextFromGrid();
    splitter.SplitPentathlonScore(ASheet.StartPoints(), true);
    return splitter.Data().Scorepoints + splitter.Data().Bonuspoints;
}

void PentathlonVisit(int AScore, ScoreSheet& ASheet, TQovTopPanelData& AStrip)
{
    if (!AStrip.ShowPentPoints())
        return;
    // Three darts used marks the first visit, so the sheet must have counted the visit before this
    // call. The reset has to precede the adding, or it would wipe the new points.
    if (ASheet.DartsUsed() == 3)
        AStrip.Pentpointinleg.SetValue(SideIndex(ASheet), 0);
    AddPentathlonPoints(AScore, 0, ASheet, AStrip);
}

void AddPentathlonPoints(int AScore, int ADarts, ScoreSheet& ASheet, TQovTopPanelData& AStrip)
{
    if (!AStrip.ShowPentPoints())
        return;
    const int side = SideIndex(ASheet);
    int points = 0;
    // Scores from -94 to 94 add nothing: 95 is the first one looked up, and -100 takes off what
    // 100 would give.
    if (AScore > 94)
        points = TQovUtil::ScoreToPentathlonPoints(AScore);
    else if (AScore < -94)
        points = -TQovUtil::ScoreToPentathlonPoints(std::abs(AScore));
    if (ASheet.StartPoints() == 501 && ASheet.PointsLeft() == 0)
        points += TQovUtil::DartsToPentBonusPoints(ADarts, 501, true);
    AStrip.Pentpoints.Add(side, points);
    AStrip.Pentpointinleg.Add(side, points);
    ASheet.SetPentpoints(AStrip.Pentpoints.GetValue(side));
}

Result<void> RecountPentathlonPoints(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                                     DbConnection& AConnection)
{
    if (!AStrip.ShowPentPoints())
        return {};
    // Both sides are read before either is written, so a failed second read cannot leave one side
    // updated and the other not.
    std::array<int, 2> stored{};
    for (const ScoreSheet* sheet : {&ALeft, &ARight}) {
        const Result<int> points =
            TQovUtil::GetPentathlonPointsFromMatch(sheet->MatchID(), sheet->PlayerId(), AConnection, 0);
        if (!points)
            return Failure{points.error()};
        stored[std::size_t(SideIndex(*sheet))] = points.value();
    }
    for (ScoreSheet* sheet : {&ALeft, &ARight}) {
        const int side = SideIndex(*sheet);
        const int inLeg = sheet->TotalInLeg() > 0 ? PentathlonPointsOnSheet(*sheet) : 0;
        AStrip.Pentpoints.SetValue(side, stored[std::size_t(side)] + inLeg);
        AStrip.Pentpointinleg.SetValue(side, inLeg);
        sheet->SetPentpoints(AStrip.Pentpoints.GetValue(side));
    }
    return {};
}

Result<void> SwitchPentathlonPoints(bool AOn, ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                                    DbConnection& AConnection)
{
    // The flag is set first because the recount returns at once while the points are hidden.
    AStrip.SetShowPentPoints(AOn);
    if (AOn)
        if (const Result<void> recounted = RecountPentathlonPoints(ALeft, ARight, AStrip, AConnection); !recounted)
            return recounted;
    AStrip.Repaint();
    return TQovMatchlog::SetShowPentathlonPoints(ALeft.MatchID(), AOn, AConnection);
}

void RestorePentathlonAfterUndo(const ScoreSheet& ASheet, TQovTopPanelData& AStrip, const TUndo& AAfter)
{
    if (AStrip.ShowPentPoints())
        AStrip.Pentpoints.SetValue(SideIndex(ASheet), AAfter.Pentpoints);
}

bool PentathlonPointsAllowed(int APlayerTypeIndex, int AGameTypeIndex, int AMatchTypeIndex)
{
    return APlayerTypeIndex <= 3 && AGameTypeIndex == 0 && AMatchTypeIndex == 0;
}

}  // namespace qov
