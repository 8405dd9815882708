#pragma once

#include "domain/scoring/MatchFormats.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qov {

struct TSavedLegState;

// The rules of one side's X01 score sheet: the visits of the current leg (one
// row each: the score thrown and the points left after it), the counters of
// the leg and of the match, the checks of every visit, the darts question of
// a checkout, the leg, set and match end by the match's format, corrections,
// undo and the score-sheet text. A scoring window holds two sheets that point
// at each other as opponents. The score sheet control paints one of these;
// tests drive them directly.
//
// The counters of a leg and a match only change through the sheet's own
// operations (entry, correction, undo, a stored leg), so that the visits on
// the sheet and the counters always agree; what a window may set has a
// setter.
class ScoreSheet {
public:
    // What a sheet tells the control that shows it; both optional.
    struct View {
        // The sheet must be drawn again.
        std::function<void()> Repaint;
        // The rows shown per leg changed: fit rows and font to the control.
        std::function<void()> RowsChanged;
    };

    // The view hears of changes from the end of the construction on.
    explicit ScoreSheet(View AView = {});
    ~ScoreSheet();
    ScoreSheet(const ScoreSheet&) = delete;
    ScoreSheet& operator=(const ScoreSheet&) = delete;

    // --- Identity of the side -------------------------------------------
    ScoreSheet* OpponentGrid() const { return FOpponentGrid; }
    void SetOpponentGrid(ScoreSheet* AValue) { FOpponentGrid = AValue; }
    TScoreside SidePos() const { return FSidePos; }
    void SetSidePos(TScoreside AValue) { FSidePos = AValue; }
    const QString& PlayerName() const { return FPlayerName; }
    void SetPlayerName(const QString& AValue) { FPlayerName = AValue; }
    const QString& PlayerCountry() const { return FPlayerCountry; }
    void SetPlayerCountry(const QString& AValue) { FPlayerCountry = AValue; }
    int PlayerId() const { return FPlayerId; }
    void SetPlayerId(int AValue) { FPlayerId = AValue; }
    int TeamId() const { return FTeamId; }
    void SetTeamId(int AValue) { FTeamId = AValue; }
    int PairPlayer1() const { return FPairPlayer1; }
    void SetPairPlayer1(int AValue) { FPairPlayer1 = AValue; }
    int PairPlayer2() const { return FPairPlayer2; }
    void SetPairPlayer2(int AValue) { FPairPlayer2 = AValue; }
    int TeamPlayer1() const { return FTeamPlayer1; }
    void SetTeamPlayer1(int AValue) { FTeamPlayer1 = AValue; }
    int TeamPlayer2() const { return FTeamPlayer2; }
    void SetTeamPlayer2(int AValue) { FTeamPlayer2 = AValue; }
    int TeamPlayer3() const { return FTeamPlayer3; }
    void SetTeamPlayer3(int AValue) { FTeamPlayer3 = AValue; }
    int TeamPlayer4() const { return FTeamPlayer4; }
    void SetTeamPlayer4(int AValue) { FTeamPlayer4 = AValue; }
    int TeamPlayer5() const { return FTeamPlayer5; }
    void SetTeamPlayer5(int AValue) { FTeamPlayer5 = AValue; }
    int MatchID() const { return FMatchID; }
    void SetMatchID(int AValue) { FMatchID = AValue; }

    // --- Format ------------------------------------------------------------
    TGameType GameType() const { return FGameType; }
    void SetGameType(TGameType AValue) { FGameType = AValue; }
    TMatchType MatchType() const { return FMatchType; }
    void SetMatchType(TMatchType AValue) { FMatchType = AValue; }
    TPlayerType PlayerType() const { return FPlayerType; }
    void SetPlayerType(TPlayerType AValue) { FPlayerType = AValue; }
    // 0: unlimited.
    int BestOfLegs() const { return FBestOfLegs; }
    void SetBestOfLegs(int AValue) { FBestOfLegs = AValue; }
    int BestOfSets() const { return FBestOfSets; }
    void SetBestOfSets(int AValue) { FBestOfSets = AValue; }
    bool IsSetActive() const { return FIsSetActive; }
    void SetSetActive(bool AValue) { FIsSetActive = AValue; }
    bool TieBreak() const { return FTieBreak; }
    void SetTieBreak(bool AValue) { FTieBreak = AValue; }
    bool Askfortieinlegs() const { return FAskfortieinlegs; }
    void SetAskfortieinlegs(bool AValue) { FAskfortieinlegs = AValue; }
    bool Playalllegs() const { return FPlayalllegs; }
    void SetPlayalllegs(bool AValue) { FPlayalllegs = AValue; }
    bool Resetstats() const { return FResetstats; }
    void SetResetstats(bool AValue) { FResetstats = AValue; }

    // Start score of a leg; 0 stores 501. A change also sets StartPoints and
    // PointsLeft.
    int GameFormat() const { return FGameFormat; }
    void SetGameFormat(int AValue);

    // --- Leg counters (read only) --------------------------------------------
    int StartPoints() const { return FStartPoints; }
    int PointsLeft() const { return FPointsLeft; }
    int TotalInLeg() const { return FTotalInLeg; }
    int DartsUsed() const { return FDartsUsed; }
    // The row of the next visit.
    int CurrentPos() const { return FCurrentPos; }

    // --- Match counters -----------------------------------------------------------
    // Read only: the visits, the legs and the checkouts of the match.
    int TotalPoints() const { return FTotalPoints; }
    int TotalDarts() const { return FTotalDarts; }
    int LegNum() const { return FLegNum; }
    int HighestOutshot() const { return FHighestOutshot; }
    int BestLeg() const { return FBestLeg; }
    int ScoresEntered() const { return FScoresEntered; }
    // The sheet only resets it.
    const QString& Average() const { return FAverage; }
    // The visit scores of the last finished leg, "," between them.
    const QString& Lastscored() const { return FLastscored; }
    // The window sets these: a changed format or a restored match brings the
    // legs and sets won, a visit taken out of the statistics lowers its ton
    // count, and the window computes the pentathlon points.
    int LegsWon() const { return FLegsWon; }
    void SetLegsWon(int AValue) { FLegsWon = AValue; }
    int Totalegswon() const { return FTotalegswon; }
    void SetTotalegswon(int AValue) { FTotalegswon = AValue; }
    int SetsWon() const { return FSetsWon; }
    void SetSetsWon(int AValue) { FSetsWon = AValue; }
    int Tons() const { return FTons; }
    void SetTons(int AValue) { FTons = AValue; }
    int TonPlus() const { return FTonPlus; }
    void SetTonPlus(int AValue) { FTonPlus = AValue; }
    int Maximums() const { return FMaximums; }
    void SetMaximums(int AValue) { FMaximums = AValue; }
    int Pentpoints() const { return FPentpoints; }
    void SetPentpoints(int AValue) { FPentpoints = AValue; }
    // The thresholds of the ton counts.
    int TonValue() const { return FTonValue; }
    void SetTonValue(int AValue) { FTonValue = AValue; }
    int TonPlusValue() const { return FTonPlusValue; }
    void SetTonPlusValue(int AValue) { FTonPlusValue = AValue; }
    int MaximumValue() const { return FMaximumValue; }
    void SetMaximumValue(int AValue) { FMaximumValue = AValue; }

    // --- Flags ----------------------------------------------------------------
    // A leg, a set or the match has just been won. The window clears the leg
    // and set flags when it starts the next leg; the match flag only changes
    // by the sheet's rules and resets.
    bool GameShot() const { return FGameShot; }
    void SetGameShot(bool AValue) { FGameShot = AValue; }
    bool SetEnd() const { return FSetEnd; }
    void SetSetEnd(bool AValue) { FSetEnd = AValue; }
    bool Matchend() const { return FMatchend; }
    bool StartedMatch() const { return FStartedMatch; }
    void SetStartedMatch(bool AValue) { FStartedMatch = AValue; }
    bool MyTurnToThrow() const { return FMyTurnToThrow; }
    void SetMyTurnToThrow(bool AValue) { FMyTurnToThrow = AValue; }
    // A computer opponent's side: no darts question at a checkout.
    bool AutoplayOn() const { return FAutoplayOn; }
    void SetAutoplayOn(bool AValue) { FAutoplayOn = AValue; }
    // The darts that the computer's next visit, when it checks out, leaves
    // unthrown.
    void SetAutoplaySpareDarts(int AValue) { FAutoplaySpareDarts = AValue; }
    // The darts count that closed the open darts question (AnswerDartsQuestion).
    int Autodarts() const { return FAutodarts; }
    // The darts of the finishing visit of every checkout from now on (1 to
    // 3), taken without asking; 0 asks again. A checkout they cannot have
    // made (IsPossibleCheckout) is refused.
    void SetCheckoutDarts(int ADarts) { FCheckoutDarts = ADarts; }
    bool AllowEdit() const { return FAllowEdit; }
    void SetAllowEdit(bool AValue) { FAllowEdit = AValue; }
    bool ShowLegsAsSet() const { return FShowLegsAsSet; }
    void SetShowLegsAsSet(bool AValue) { FShowLegsAsSet = AValue; }
    bool Show3dartAverage() const { return FShow3dartAverage; }
    void SetShow3dartAverage(bool AValue) { FShow3dartAverage = AValue; }
    // Kept here because the leg records carry them.
    int TonColor() const { return FTonColor; }
    void SetTonColor(int AValue) { FTonColor = AValue; }
    bool ShowToncolor() const { return FShowToncolor; }
    void SetShowToncolor(bool AValue) { FShowToncolor = AValue; }

    // Rows shown when a leg starts.
    int Rows() const { return FRows; }
    void SetRows(int AValue);

    // --- Cells ------------------------------------------------------------------
    int RowCount() const { return static_cast<int>(FCells.size()); }
    // The text of a cell; empty outside the sheet.
    QString Cell(int ACol, int ARow) const;
    int SelectedRow() const { return FSelRow; }
    int SelectedCol() const { return FSelCol; }
    void SelectCell(int ACol, int ARow);

    // --- Events (all optional) --------------------------------------------------
    using TNotifyEvent = std::function<void(ScoreSheet& Sender)>;
    using TScoreEvent = std::function<void(ScoreSheet& Sender, int AScore)>;
    // The handler owns both leg records.
    using TLegEndEvent = std::function<void(ScoreSheet& Sender, int AId, int AMatchId, int ADart, int AOutshot,
                                            int AFormat, const QDateTime& TheDate,
                                            std::unique_ptr<TSavedLegState> ABackup,
                                            std::unique_ptr<TSavedLegState> ABackupOpp)>;
    using TSetEndEvent = std::function<void(ScoreSheet& Sender, int AId, int AMatchId)>;
    using TMatchEndEvent = std::function<void(ScoreSheet& Sender, int AMatchID)>;
    using TChangeCountyplayerEvent = std::function<void(ScoreSheet& Sender, int SetsPlayed)>;
    using TCorrectedScoreEvent = std::function<void(ScoreSheet& Sender, int AScore, int AId, int ARow)>;
    using TAfterUndoEvent = std::function<void(ScoreSheet& Sender, const TUndo& uBefore, const TUndo& uAfter)>;
    using TAfterUndoExEvent =
        std::function<void(ScoreSheet& Sender, const TUndo& ABefore, const TUndo& AAfter, int APlayerId)>;

    void SetOnScoreEntered(TScoreEvent AHandler) { FOnScoreEntered = std::move(AHandler); }
    void SetOnScoreDone(TScoreEvent AHandler) { FOnScoreDone = std::move(AHandler); }
    void SetOnNoScore(TNotifyEvent AHandler) { FOnNoScore = std::move(AHandler); }
    void SetOnDartsUsedShow(TNotifyEvent AHandler) { FOnDartsUsedShow = std::move(AHandler); }
    void SetOnBeforeLegEnd(TNotifyEvent AHandler) { FOnBeforeLegEnd = std::move(AHandler); }
    void SetOnLegEnd(TLegEndEvent AHandler) { FOnLegEnd = std::move(AHandler); }
    void SetOnLegEndEx(TLegEndEvent AHandler) { FOnLegEndEx = std::move(AHandler); }
    void SetOnSetEnd(TSetEndEvent AHandler) { FOnSetEnd = std::move(AHandler); }
    void SetOnMatchEnd(TMatchEndEvent AHandler) { FOnMatchEnd = std::move(AHandler); }
    void SetOnSetTiebreak(TNotifyEvent AHandler) { FOnSetTiebreak = std::move(AHandler); }
    void SetOnRejectTieBreak(TNotifyEvent AHandler) { FOnRejectTieBreak = std::move(AHandler); }
    void SetOnTeamTieBreak(TNotifyEvent AHandler) { FOnTeamTieBreak = std::move(AHandler); }
    void SetOnChangeCountyplayer(TChangeCountyplayerEvent AHandler) { FOnChangeCountyplayer = std::move(AHandler); }
    void SetOnCorrectedScore(TCorrectedScoreEvent AHandler) { FOnCorrectedScore = std::move(AHandler); }
    void SetOnUndo(TNotifyEvent AHandler) { FOnUndo = std::move(AHandler); }
    void SetOnAfterUndo(TAfterUndoEvent AHandler) { FOnAfterUndo = std::move(AHandler); }
    void SetOnAfterUndoEx(TAfterUndoExEvent AHandler) { FOnAfterUndoEx = std::move(AHandler); }
    void SetOnUpdateData(TNotifyEvent AHandler) { FOnUpdateData = std::move(AHandler); }
    // The handler set, so that a second listener can chain it.
    const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }

    // --- Set-up and reset -------------------------------------------------------
    void InitMatch(int AStartfrom, int AGametyp, int AMatchtyp, int APlayertyp, int ABestOfLegs, int ABestOfSets,
                   bool APlayallLegs, bool ASetactive, bool AStartmatch);
    void InitNewMatch();
    void InitNewLeg();
    void StartNewLeg() { InitNewLeg(); }
    void InitRestartMatch();
    void ResetOpponent();
    void Clear();
    void NewLine();
    void Removeline();
    void UpdateTheData();
    void LegsWonInc();
    void SetsWonInc();

    // --- Rules without a sheet -------------------------------------------------------
    // False with the message "%d is not a legal score !".
    static bool IsScoreLegal(int iScore);
    // False for an impossible checkout; the message "%d is not a legal outshot !"
    // is shown for the notable values unless bSilent.
    static bool IsOutShotLegal(int iScore, bool bSilent);
    static int NumOfDartsOutshot(int iScore);
    static int NumOfDartsCheckout(int iScore);

    // --- Queries ------------------------------------------------------------------------
    int Lastscore() const;
    int GetCurrentpos() const;
    int CurrentPlayer(int ARow, int APlayerId) const;
    bool IsBestOfEvenLegs() const;
    // Whether the legs and sets won on both sheets end the match by its
    // format (the first to the winning count, or every leg played).
    bool MatchIsOver() const;
    int BestOfLegsValue() const;
    QString GetBestOfLegSetsText() const;

    // --- Entry ----------------------------------------------------------------------------
    // Enters a visit of ADarts darts; ARow -1 for a new visit, a row for a
    // correction of it (the old score taken out first). AEdit true: not counted
    // in ScoresEntered. True when the visit was taken.
    bool InsertScore(int AScore, int ADarts, int ARow, bool AEdit);

    // The private message that answers an open darts question with ADarts
    // (1 to 3; 4 cancels). Does nothing when no question is open.
    void AnswerDartsQuestion(int ADarts);
    // Whether a darts question is open anywhere in the program.
    static bool DartsQuestionOpen();

    // --- Correction, undo and the score-sheet text ----------------------------------------
    // The correction dialog for a row.
    void EditScore(int iRow);
    TUndo GetUndoData() const;
    TScoreAndLeft GetPointsFromGrid() const;
    void Undo(const TUndo& rUndo, bool bDec);
    QString GetTextFromGrid() const;
    // Fills the cells in turn from a score-sheet text; a text with an entry
    // that is no number a sheet can hold (SheetTextError) is refused with
    // a message and the sheet stays as it was.
    bool SetTextToGrid(const QString& AText);
    QString GetScoreTextFromGrid(const QString& ASep) const;
    // Replays a visit list ("60,45,..." or "60;45;..."), the last visit only
    // shown. A list with an entry that is not a whole number is refused with
    // a message naming the entry, before any visit is entered.
    bool SetScoreToGrid(const QString& AText);
    // The leg record of AGrid.
    static std::unique_ptr<TSavedLegState> GetBackupRec(const ScoreSheet& AGrid);
    // Shows a stored leg on the sheet. A state that does not fit a leg
    // (SavedLegStateError) is refused with a message and the sheet stays as
    // it was.
    bool SetBackupRec(const TSavedLegState& ABackup);

private:
    struct Correction;

    void Repaint();
    void SetCell(int ACol, int ARow, const QString& AText);
    void SetRowCount(int ACount);
    void EmptyCells();
    int LastFilledRow() const;
    // Adds (ADelta 1) or takes back (-1) a visit of AScore in ADarts darts:
    // points left, leg and match totals and the ton counters.
    void CountVisit(int AScore, int ADarts, int ADelta);
    void RaiseUpdateData();
    // A visit taken: OnScoreEntered and OnScoreDone, then true.
    bool TakeVisit(int AScore);
    // A visit not taken: OnNoScore, then false.
    bool RefuseVisit();
    // A checkout given up: the leg, set and match end flags cleared, then
    // RefuseVisit.
    bool CancelCheckout();

    // Darts question of a checkout: the spare darts (0 to 2), or -1 when cancelled.
    int AskDartsUsed(int ACheckout);

    // Leg, set and match end.
    void LegWon(int AScore, int ASpareDarts, bool AFromCorrection);
    void CountLeg();
    void OfferTieBreak();
    void CheckMatchEnd();
    // Whether the window hears OnUpdateData before the match-end check
    // (ANotice false) or the match-end notice (true) tests the format.
    bool UpdatesBeforeEndTest(bool ANotice) const;
    void CheckSetEnd(int ACheckoutRow);
    void DecidingSet();
    // A set over: both sides start the next one at no legs won.
    void ClearLegsOfSet();
    void RaiseLegEnd(const TLegEndEvent& AEvent, int AId, int AOutshot);
    void ClearMatchStats();
    // What a new and a restarted match both clear: the match statistics, legs
    // and sets won, the average, the end flags, the best-of values, the leg
    // number, the visits entered, the darts answer and the last scores.
    void ResetMatchCounters();
    int LegEndId(int ACheckoutRow) const;
    int LegEndExId(int ACheckoutRow) const;

    // The correction of row ARow to AScore; PointsLeft holds the old score.
    bool CorrectRow(int AScore, int ARow);
    void RecalcPointsLeftColumn();

    // Identity of the side.
    ScoreSheet* FOpponentGrid = nullptr;
    TScoreside FSidePos = TScoreside::ssLeft;
    QString FPlayerName = QStringLiteral("Player");
    QString FPlayerCountry;
    int FPlayerId = 0;
    int FTeamId = 0;
    int FPairPlayer1 = 0;
    int FPairPlayer2 = 0;
    int FTeamPlayer1 = 0;
    int FTeamPlayer2 = 0;
    int FTeamPlayer3 = 0;
    int FTeamPlayer4 = 0;
    int FTeamPlayer5 = 0;
    int FMatchID = 0;

    // Format.
    TGameType FGameType = TGameType::gtLegMatch;
    TMatchType FMatchType = TMatchType::mtSingles;
    TPlayerType FPlayerType = TPlayerType::ptMen;
    int FBestOfLegs = 0;
    int FBestOfSets = 0;
    bool FIsSetActive = false;
    bool FTieBreak = false;
    bool FAskfortieinlegs = false;
    bool FPlayalllegs = false;
    bool FResetstats = false;
    int FGameFormat = 501;

    // Leg and match counters.
    int FStartPoints = 501;
    int FPointsLeft = 501;
    int FTotalInLeg = 0;
    int FDartsUsed = 0;
    int FCurrentPos = 0;
    int FTotalPoints = 0;
    int FTotalDarts = 0;
    QString FAverage = QStringLiteral("0.00");
    bool FShow3dartAverage = false;
    int FLegsWon = 0;
    int FTotalegswon = 0;
    int FSetsWon = 0;
    int FLegNum = 0;
    int FTons = 0;
    int FTonPlus = 0;
    int FMaximums = 0;
    int FTonValue = 100;
    int FTonPlusValue = 140;
    int FMaximumValue = 180;
    int FHighestOutshot = 0;
    int FBestLeg = 0;
    int FPentpoints = 0;
    QString FLastscored;
    int FScoresEntered = 0;

    // Flags.
    bool FGameShot = false;
    bool FSetEnd = false;
    bool FMatchend = false;
    bool FStartedMatch = false;
    bool FMyTurnToThrow = false;
    bool FAutoplayOn = false;
    int FAutoplaySpareDarts = 0;
    int FAutodarts = 0;
    int FCheckoutDarts = 0;
    bool FAllowEdit = true;
    bool FShowLegsAsSet = false;
    int FTonColor = 0xFF0000;
    bool FShowToncolor = true;

    // Events.
    TScoreEvent FOnScoreEntered;
    TScoreEvent FOnScoreDone;
    TNotifyEvent FOnNoScore;
    TNotifyEvent FOnDartsUsedShow;
    TNotifyEvent FOnBeforeLegEnd;
    TLegEndEvent FOnLegEnd;
    TLegEndEvent FOnLegEndEx;
    TSetEndEvent FOnSetEnd;
    TMatchEndEvent FOnMatchEnd;
    TNotifyEvent FOnSetTiebreak;
    TNotifyEvent FOnRejectTieBreak;
    TNotifyEvent FOnTeamTieBreak;
    TChangeCountyplayerEvent FOnChangeCountyplayer;
    TCorrectedScoreEvent FOnCorrectedScore;
    TNotifyEvent FOnUndo;
    TAfterUndoEvent FOnAfterUndo;
    TAfterUndoExEvent FOnAfterUndoEx;
    TNotifyEvent FOnUpdateData;

    // Cells and state of the dialogs.
    int FRows = 5;
    int FSelRow = 0;
    int FSelCol = 0;
    bool FMatchEndRaised = false;
    const Correction* FCorrectionStart = nullptr;
    std::vector<std::array<QString, 2>> FCells;
    View FView;
};

// The index of the side a sheet scores: 0 left, 1 right.
inline int SideIndex(const ScoreSheet& ASheet)
{
    return ASheet.SidePos() == TScoreside::ssLeft ? 0 : 1;
}

}  // namespace qov
