/*
 * Prepares the two score sheets of a new match, and the names around them, from a stored match
 * set-up. Both ways of setting the format end in InitSheet: InitGridFromSetup takes the side from
 * the sheet, InitGridsFromSetup fixes it by parameter. The sheets therefore need their sides, as
 * LinkMatchSheets sets them, before StartMatchSheets runs.
 */
#include "engine/scoring/SheetsFromSetup.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"

namespace qov {

namespace {

void InitSheet(ScoreSheet& ASheet, const TQovSetupGame& ASetup, bool ALeft, bool ASets)
{
    // Only the left sheet has the handicap taken off: a 501 game with a handicap of 100 starts at
    // 401 on the left and at 501 on the right.
    ASheet.InitMatch(ALeft ? ASetup.GameFormat - ASetup.Handicap : ASetup.GameFormat, ASetup.GameType,
                     ASetup.MatchType, ASetup.PlayerType, ASetup.BestOfLegs, ASetup.BestOfSets, ASetup.Playalllegs,
                     ASets, ALeft);
}

// Set matches, the team rounds played in sets and a set-up played in sets
// (Super League pairs, triples in sets) count their sets.
bool IsSetFormat(const TQovSetupGame& ASetup)
{
    const int game = ASetup.GameType;
    return game == 1 || game == 3 || game == 5 || game == 6 || game == 9 || ASetup.IsSetMatch;
}

// The exceptions are listed, so a new game type qualifies for the tie-break unless it is added
// here.
bool HasTieBreakInLegs(int AGameType)
{
    return AGameType != 1 && AGameType != 2 && AGameType != 7;
}

}  // namespace

void InitGridFromSetup(ScoreSheet& ASheet, const TQovSetupGame& ASetup)
{
    InitSheet(ASheet, ASetup, ASheet.SidePos() == TScoreside::ssLeft, ASetup.IsSetMatch);
}

bool InitGridsFromSetup(const TQovSetupGame& ASetup, ScoreSheet& ALeft, ScoreSheet& ARight, int* AOpponentTag,
                        bool AMarkOpponent, const std::function<void()>& AReset)
{
    if (AMarkOpponent && AOpponentTag)
        *AOpponentTag = 1;
    // The reset comes first, so that it cannot undo the format the sheets get below.
    if (AReset)
        AReset();
    const bool sets = IsSetFormat(ASetup);
    InitSheet(ALeft, ASetup, true, sets);
    InitSheet(ARight, ASetup, false, sets);
    return sets;
}

void LinkMatchSheets(ScoreSheet& ALeft, ScoreSheet& ARight)
{
    ALeft.SetOpponentGrid(&ARight);
    ARight.SetOpponentGrid(&ALeft);
    ALeft.SetSidePos(TScoreside::ssLeft);
    ARight.SetSidePos(TScoreside::ssRight);
    for (ScoreSheet* sheet : {&ALeft, &ARight}) {
        sheet->SetAllowEdit(false);
        sheet->SetTonValue(100);
        sheet->SetTonPlusValue(140);
    }
}

void StartMatchSheets(ScoreSheet& ALeft, ScoreSheet& ARight, const TQovSetupGame& ASetup, int AMatchId)
{
    for (ScoreSheet* sheet : {&ALeft, &ARight}) {
        // The format is set between the two calls, so that the first leg opens on a sheet that
        // already has its start score.
        sheet->InitNewMatch();
        InitGridFromSetup(*sheet, ASetup);
        sheet->InitNewLeg();
        sheet->SetMatchID(AMatchId);
    }
}

bool TieBreakInLegs(const TQovSetupGame& ASetup)
{
    return HasTieBreakInLegs(ASetup.GameType) && ASetup.BestOfLegs > 0 && Setting::Tiebreaklegs.Read();
}

TSinglesSetup SetupFromSetupGame(QObject* AWindow, TScoreWindowSides& ASides, const TQovSetupGame& ASetup)
{
    TSideTexts lastNames;
    TSinglesSetup kept;
    kept.SoundFiles = LoadSinglesPlayers(Setting::Name.Read() != 0, ASides.panTop, lastNames, AWindow,
                                         ASides.strScore2, ASides.strScore1, ASetup.PlayerLeft, ASetup.PlayerRight,
                                         ASides.Connection);
    ASides.sLastL = lastNames.Left;
    ASides.sLastR = lastNames.Right;
    kept.Legends = ASetup.Legends;
    // The names are read back from the sheets, which LoadSinglesPlayers has filled above.
    SetMatchCaption(ASetup.Matchtitle, ASides.strScore1.PlayerName(), ASides.strScore2.PlayerName(), QString(),
                    ASides);
    ASides.panTop.SetShowPentPoints(ASetup.Showpentpoints);
    if (TieBreakInLegs(ASetup))
        SendMessage(AWindow, msg::scorewindow::Command, msg::scorewindow::scTieBreak, 1);
    return kept;
}

}  // namespace qov
