// The classic window's team, county and triples sides: the players of each
// leg or game on the strip and the sheets, the pairings of a county match and
// the names inside the sheets.

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchRecorder.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "engine/scoring/SheetRowNames.h"
#include "engine/scoring/SidePlayers.h"
#include "storage/db/DatabaseFile.h"
#include "storage/records/QovTeamData.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/TopPanel.h"
#include "ui/stats/CountyStatsScreen.h"

namespace qov {

namespace {

// gtSuperLeaguePairs is left out, so ChangeCountyPlayer publishes no game result for it.
bool IsCountyGame(TGameType AType)
{
    return AType == TGameType::gtCounty || AType == TGameType::gtSuperLeague || AType == TGameType::gtCelticCup;
}

int SetsPlayed(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    return ALeft.SetsWon() + ARight.SetsWon();
}

}  // namespace

void TfrmMain::RefreshStrip()
{
    CountGamesOnStrip();
    UpdateStripAverages(panTop->Data(), &panDataLeft->Data(), &panDataRight->Data(), strScore1->Sheet(),
                        strScore2->Sheet());
}

void TfrmMain::ShowPlayersOfLeg()
{
    // The names go in as they stand and come back changed or not; the floating board reads them
    // from sLastL and sLastR.
    TSideTexts shortNames{sLastL, sLastR};
    const TTeamPlaces& order = FRecorder->TeamOrder();
    const QString caption =
        ShowPlayersOfRunningLeg(panTop->Data(), strScore1->Sheet(), strScore2->Sheet(), order.Left, order.Right,
                                rTeam1.get(), rTeam2.get(), rCounty1.get(), rCounty2.get(), shortNames);
    ShowLegCaption(caption);
    sLastL = shortNames.Left;
    sLastR = shortNames.Right;
}

void TfrmMain::ShowSuperLeaguePairs(int ASetsPlayed, int ABestOfSets)
{
    // Both entries are dereferenced below, so the call is dropped unless both are loaded.
    if (!rCounty1 || !rCounty2)
        return;
    TSideTexts shortNames{sLastL, sLastR};
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    qov::ShowSuperLeaguePairs(ASetsPlayed, ABestOfSets, *rCounty1, *rCounty2, panTop->Data(), strScore1->Sheet(),
                              strScore2->Sheet(), shortNames);
    sLastL = shortNames.Left;
    sLastR = shortNames.Right;
}

void TfrmMain::CountyTeamsReloaded()
{
    const ScoreSheet& left = strScore1->Sheet();
    const TGameType game = left.GameType();
    // An entry that cannot be read again shows what was read of it.
    const auto refill = [](const std::unique_ptr<TQovTeamData>& AEntry, TSaveTeamtype AKind) {
        if (!AEntry || AEntry->Id() <= 0)
            return;
        if (const Result<void> filled = AEntry->FillTheTeam(AEntry->Id(), AKind, true); !filled)
            ShowError(filled.error());
    };
    if (game == TGameType::gtCounty || game == TGameType::gtSuperLeague) {
        refill(rCounty1, TSaveTeamtype::stCountySuperLeague);
        refill(rCounty2, TSaveTeamtype::stCountySuperLeague);
        // Emptied so that names from before the reload are not handed on to ShowPlayersOfLeg.
        sLastL.clear();
        sLastR.clear();
        ShowPlayersOfLeg();
    } else if (game == TGameType::gtSuperLeaguePairs) {
        refill(rCounty1, TSaveTeamtype::stSuperLeaguePairs);
        refill(rCounty2, TSaveTeamtype::stSuperLeaguePairs);
        ShowSuperLeaguePairs(SetsPlayed(left, strScore2->Sheet()), left.BestOfSets());
    }
}

// Moves the window on after a game, given the sets played so far. With a best of 12, 11 shows the
// next players and then publishes the result; 12 has no next players but still publishes; 13 does
// nothing. Only county games publish.
void TfrmMain::ChangeCountyPlayer(int ASetsPlayed)
{
    const ScoreSheet& left = strScore1->Sheet();
    if (ASetsPlayed > left.BestOfSets())
        return;
    if (ASetsPlayed < left.BestOfSets())
        ShowPlayersOfLeg();
    // The left sheet's flag decides for both columns, and this comes before the county check, so
    // it holds for other games too.
    if (left.Resetstats()) {
        panDataLeft->Data().SetValue(TQovBoxpos::bpLwat, 0);
        panDataRight->Data().SetValue(TQovBoxpos::bpLwat, 0);
    }
    if (!IsCountyGame(left.GameType()))
        return;
    FLiveOut->PublishGameResult(panTop->Data(), left, strScore2->Sheet(), rCounty1.get(), rCounty2.get(), iPl1, iPl2);
    // During an import the result still goes to the live output, but no statistics screen opens.
    if (!Importing())
        ShowCountyStatsScreen(left.MatchID(), iPl1, iPl2, rCounty1.get(), rCounty2.get(), left, strScore2->Sheet(),
                              MainWindow());
}

QString TfrmMain::SheetRowName(TScoreGrid& ASheet, int APlayer, int ARow)
{
    if (!bShowNamesInSS)
        return {};
    // Made at the first request and kept for later rows. The shared connection must be open by
    // then, as it is dereferenced.
    if (!FRowNames)
        FRowNames = std::make_unique<TSheetRowNames>(*SharedConnection());
    const Result<QString> name = FRowNames->Name(ASheet.Sheet(), APlayer, ARow, FRecorder->Members());
    // The text is captured by value, since name is gone by the time the queued call runs. With
    // this as context, Qt drops the call if the window is destroyed first.
    if (!name) {
        // Asked while the sheet paints: the error box waits for the paint to end.
        QMetaObject::invokeMethod(this, [text = name.error()] { ShowError(text); },
                                  Qt::QueuedConnection);
        return {};
    }
    return name.value();
}

}  // namespace qov
