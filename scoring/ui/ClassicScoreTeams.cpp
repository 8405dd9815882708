// The classic window's team, county and triples sides: the players of each
// leg or game on the strip and the sheets, the deciding leg of a team of
// four, the pairings of a county match and the names inside the sheets.

#include "core/db/DatabaseFile.h"
#include "core/db/SettingsCatalogue.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovSetupGame.h"
#include "core/records/QovTeamData.h"
#include "platform/WinMessage.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/support/MatchRecorder.h"
#include "scoring/support/MatchSidesSetup.h"
#include "scoring/support/ScoreBoardRoutines.h"
#include "scoring/support/SheetRowNames.h"
#include "scoring/support/SidePlayers.h"
#include "scoring/ui/ClassicScoreWindow.h"
#include "scoring/ui/DataPanel.h"
#include "scoring/ui/FinalTeamLegDialog.h"
#include "scoring/ui/ScoreGrid.h"
#include "scoring/ui/TopPanel.h"
#include "stats/ui/CountyStatsScreen.h"

namespace qov {

namespace {

// The three game types that ShowPlayersOfLeg and ChangeCountyPlayer treat alike;
// gtSuperLeaguePairs is left out because it has its own way of showing players.
bool IsCountyGame(TGameType AType)
{
    return AType == TGameType::gtCounty || AType == TGameType::gtSuperLeague || AType == TGameType::gtCelticCup;
}

// Each finished set counts for one side, so the sum tells which game of the match comes next: 3
// sets to 2 gives 5 played.
int SetsPlayed(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    return ALeft.SetsWon() + ARight.SetsWon();
}

}  // namespace

// Takes the records over from ASides, whose four pointers are empty afterwards; its caption is
// untouched and can still be read. The recorder then gets the player ids of the same records, so
// that window and recorder agree on who plays.
void TfrmMain::KeepSides(TScoreWindowSides& ASides)
{
    rTeam1 = std::move(ASides.rTeam1);
    rTeam2 = std::move(ASides.rTeam2);
    rCounty1 = std::move(ASides.rCounty1);
    rCounty2 = std::move(ASides.rCounty2);
    sLastL = ASides.sLastL;
    sLastR = ASides.sLastR;
    // Starts from the members the recorder already has, so groups and places not filled below keep
    // their ids.
    TSideMembers members = FRecorder->Members();
    // Stops at the size of the group it is given, three or four players alike. A null entry
    // changes nothing, and a missing player leaves the id already in that place.
    const auto ids = [](const TQovTeamData* AEntry, auto& AMembers) {
        for (int i = 0; AEntry && i < int(AMembers.size()); ++i)
            if (const TQovPlayer* player = AEntry->Player(i))
                AMembers[std::size_t(i)] = player->PlayerId();
    };
    // The county entries hold the players of a triple only in this match type; in other matches
    // they must not overwrite the triple ids.
    if (strScore1->Sheet().MatchType() == TMatchType::mtTriples) {
        ids(rCounty1.get(), members.LeftTriple);
        ids(rCounty2.get(), members.RightTriple);
    }
    ids(rTeam1.get(), members.LeftTeam);
    ids(rTeam2.get(), members.RightTeam);
    FRecorder->SetMembers(members);
}

// Without a database connection only the games display is switched off; sides, records and title
// stay as they were.
void TfrmMain::CountySetup(const TQovSetupGame& ASetup)
{
    TQovTopPanelData& strip = panTop->Data();
    strip.ShowGames = false;
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    TScoreWindowSides sides(strScore1->Sheet(), strScore2->Sheet(), strip, *connection);
    sides.ShowFlag = [this](int ASide, int AFlagId) { SendMessage(this, WM_USER + 3, ASide, AFlagId); };
    SetupCountySides(sides, ASetup);
    KeepSides(sides);
    setWindowTitle(sides.Caption);
    // The games display needs a gtCounty match, a PlayerType below 4 and the ShowTL setting. The
    // message goes out after KeepSides, so its handler finds the new records in the window.
    if (strScore1->Sheet().GameType() == TGameType::gtCounty && ASetup.PlayerType < 4) {
        strip.ShowGames = Setting::ShowTL.Read();
        if (strip.ShowGames)
            SendMessage(this, WM_USER + 44);
    }
}

// The matches won are copied only while the games are shown and both county records exist; the
// averages are refreshed in every case.
void TfrmMain::RefreshStrip()
{
    TQovTopPanelData& strip = panTop->Data();
    const ScoreSheet& left = strScore1->Sheet();
    if (left.GameType() == TGameType::gtCounty && strip.ShowGames && rCounty1 && rCounty2) {
        strip.Games.SetLeftvalue(rCounty1->GetMatchesWon());
        strip.Games.SetRightvalue(rCounty2->GetMatchesWon());
    }
    UpdateStripAverages(strip, &panDataLeft->Data(), &panDataRight->Data(), left, strScore2->Sheet());
}

// The left sheet's game type picks the source of the names: the recorder's team order, the county
// records by sets played, or the pairs, one side at a time. A game that fits none of them, or
// lacks its records, leaves the strip alone.
void TfrmMain::ShowPlayersOfLeg()
{
    ScoreSheet& left = strScore1->Sheet();
    ScoreSheet& right = strScore2->Sheet();
    TQovTopPanelData& strip = panTop->Data();
    const bool lastNames = Setting::Name.Read() != 0;
    const TGameType game = left.GameType();
    // Seeded with the current short names and copied back at the end, so a branch that sets none
    // keeps the old ones.
    TSideTexts shortNames{sLastL, sLastR};
    if ((game == TGameType::gtTeam || game == TGameType::gtSixNations) && rTeam1 && rTeam2) {
        const TTeamPlaces& order = FRecorder->TeamOrder();
        const QString caption =
            ShowTeamOrderPlayers(strip, order.Left, order.Right, *rTeam1, *rTeam2, shortNames, right, left);
        // An empty caption means the present title stays.
        if (!caption.isEmpty())
            setWindowTitle(caption);
    } else if (IsCountyGame(game) && rCounty1 && rCounty2) {
        ShowCountyPlayers(SetsPlayed(left, right), left.BestOfSets(), strip, shortNames, *rCounty1, *rCounty2, left,
                          right, lastNames);
    } else if (game == TGameType::gtSuperLeaguePairs && rCounty1 && rCounty2
               && SetsPlayed(left, right) <= left.BestOfSets()) {
        ShowSLPairOnSide(SetsPlayed(left, right), *rCounty1, strip, shortNames.Left, lastNames, left);
        ShowSLPairOnSide(SetsPlayed(left, right), *rCounty2, strip, shortNames.Right, lastNames, right);
        strip.Repaint();
    }
    sLastL = shortNames.Left;
    sLastR = shortNames.Right;
}

// Runs after a set, with the number played. With a BestOfSets of 9, a value of 8 shows the next
// players and goes on to the statistics, 9 has no next players but still reaches the statistics,
// and 10 does nothing. The argument only decides these cases; ShowPlayersOfLeg counts the sets
// again from the sheets.
void TfrmMain::ChangeCountyPlayer(int ASetsPlayed)
{
    const ScoreSheet& left = strScore1->Sheet();
    if (ASetsPlayed > left.BestOfSets())
        return;
    if (ASetsPlayed < left.BestOfSets())
        ShowPlayersOfLeg();
    // The left sheet's flag decides for both panels.
    if (left.Resetstats()) {
        panDataLeft->Data().SetValue(TQovBoxpos::bpLwat, 0);
        panDataRight->Data().SetValue(TQovBoxpos::bpLwat, 0);
    }
    // Held back during an import. The screen gets plain pointers to the county records, which
    // remain the window's and may be null.
    if (IsCountyGame(left.GameType()) && !Importing())
        ShowCountyStatsScreen(left.MatchID(), iPl1, iPl2, rCounty1.get(), rCounty2.get(), left, strScore2->Sheet(),
                              MainWindow());
}

void TfrmMain::TeamTieBreak()
{
    if (!rTeam1 || !rTeam2)
        return;
    TQovTopPanelData& strip = panTop->Data();
    // The left side's legs stand for both, as the score is level here: at 3 legs each the notice
    // reads 3 legs all.
    DecidingTeamLeg(*FRecorder, strScore1->Sheet().LegsWon(), *rTeam1, *rTeam2, strip.Players.Leftvalue,
                    strip.Players.Rightvalue, strip);
}

QString TfrmMain::SheetRowName(TScoreGrid& ASheet, int APlayer, int ARow)
{
    if (!bShowNamesInSS)
        return {};
    // Created at the first name asked for and then kept. The members are still fetched from the
    // recorder on each call, so a change of players reaches it.
    if (!FRowNames)
        FRowNames = std::make_unique<TSheetRowNames>();
    return FRowNames->Name(ASheet.Sheet(), APlayer, ARow, FRecorder->Members());
}

}  // namespace qov
