#pragma once

#include "scoring/rules/MatchFormats.h"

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
class ScoreSheet {
public:
    ScoreSheet();
    virtual ~ScoreSheet();
    ScoreSheet(const ScoreSheet&) = delete;
    ScoreSheet& operator=(const ScoreSheet&) = delete;

    // --- Identity of the side -------------------------------------------
    ScoreSheet* OpponentGrid = nullptr;
    TScoreside SidePos = TScoreside::ssLeft;
    QString PlayerName = QStringLiteral("Player");
    QString PlayerCountry;
    int PlayerId = 0;
    int TeamId = 0;
    int PairPlayer1 = 0;
    int PairPlayer2 = 0;
    int TeamPlayer1 = 0;
    int TeamPlayer2 = 0;
    int TeamPlayer3 = 0;
    int TeamPlayer4 = 0;
    int TeamPlayer5 = 0;
    int MatchID = 0;

    // --- Format ------------------------------------------------------------
    TGameType GameType = TGameType::gtLegMatch;
    TMatchType MatchType = TMatchType::mtSingles;
    TPlayerType PlayerType = TPlayerType::ptMen;
    int BestOfLegs = 0;
    int BestOfSets = 0;
    bool IsSetActive = false;
    bool TieBreak = false;
    bool Askfortieinlegs = false;
    bool Playalllegs = false;
    bool Resetstats = false;

    // Start score of a leg; 0 stores 501. A change also sets StartPoints and
    // PointsLeft.
    int GameFormat() const { return FGameFormat; }
    void SetGameFormat(int AValue);

    // --- Leg and match counters ---------------------------------------------
    int StartPoints = 501;
    int PointsLeft = 501;
    int TotalInLeg = 0;
    int DartsUsed = 0;
    int CurrentPos = 0;
    int TotalPoints = 0;
    int TotalDarts = 0;
    QString Average = QStringLiteral("0.00");
    bool Show3dartAverage = false;
    int LegsWon = 0;
    int Totalegswon = 0;
    int SetsWon = 0;
    int LegNum = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Maximums = 0;
    int TonValue = 100;
    int TonPlusValue = 140;
    int MaximumValue = 180;
    int HighestOutshot = 0;
    int BestLeg = 0;
    int Pentpoints = 0;
    QString Lastscored;
    int ScoresEntered() const { return FScoresEntered; }

    // --- Flags ----------------------------------------------------------------
    bool GameShot = false;
    bool SetEnd = false;
    bool Matchend = false;
    bool StartedMatch = false;
    bool MyTurnToThrow = false;
    bool AutoplayOn = false;
    int Autodarts = 0;
    bool AllowEdit = true;
    bool ShowLegsAsSet = false;
    // Kept here because the leg records carry them.
    int TonColor = 0xFF0000;
    bool ShowToncolor = true;

    // Rows shown when a leg starts.
    int Rows() const { return FRows; }
    virtual void SetRows(int AValue);

    // --- Cells ------------------------------------------------------------------
    int RowCount() const { return static_cast<int>(FCells.size()); }
    // The text of a cell; empty outside the sheet.
    QString Cell(int ACol, int ARow) const;
    int SelectedRow() const { return FSelRow; }
    int SelectedCol() const { return FSelCol; }
    void SelectCell(int ACol, int ARow);

    // --- Events (all optional) --------------------------------------------------
    std::function<void(ScoreSheet& Sender, int AScore)> OnScoreEntered;
    std::function<void(ScoreSheet& Sender, int AScore)> OnScoreDone;
    std::function<void(ScoreSheet& Sender)> OnNoScore;
    std::function<void(ScoreSheet& Sender)> OnDartsUsedShow;
    std::function<void(ScoreSheet& Sender)> OnBeforeLegEnd;
    // The handler owns both leg records.
    using TLegEndEvent = std::function<void(ScoreSheet& Sender, int AId, int AMatchId, int ADart, int AOutshot,
                                            int AFormat, const QDateTime& TheDate,
                                            std::unique_ptr<TSavedLegState> ABackup,
                                            std::unique_ptr<TSavedLegState> ABackupOpp)>;
    TLegEndEvent OnLegEnd;
    TLegEndEvent OnLegEndEx;
    std::function<void(ScoreSheet& Sender, int AId, int AMatchId)> OnSetEnd;
    std::function<void(ScoreSheet& Sender, int AMatchID)> OnMatchEnd;
    std::function<void(ScoreSheet& Sender)> OnSetTiebreak;
    std::function<void(ScoreSheet& Sender)> OnRejectTieBreak;
    std::function<void(ScoreSheet& Sender)> OnTeamTieBreak;
    std::function<void(ScoreSheet& Sender, int SetsPlayed)> OnChangeCountyplayer;
    std::function<void(ScoreSheet& Sender, int AScore, int AId, int ARow)> OnCorrectedScore;
    std::function<void(ScoreSheet& Sender)> OnUndo;
    std::function<void(ScoreSheet& Sender, const TUndo& uBefore, const TUndo& uAfter)> OnAfterUndo;
    std::function<void(ScoreSheet& Sender, const TUndo& ABefore, const TUndo& AAfter, int APlayerId)>
        OnAfterUndoEx;
    std::function<void(ScoreSheet& Sender)> OnUpdateData;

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
    void SetTextToGrid(const QString& AText);
    QString GetScoreTextFromGrid(const QString& ASep) const;
    void SetScoreToGrid(const QString& AText);
    // The leg record of AGrid.
    static std::unique_ptr<TSavedLegState> GetBackupRec(const ScoreSheet& AGrid);
    // Shows a stored leg on the sheet.
    void SetBackupRec(const TSavedLegState& ABackup);

protected:
    // Called where the sheet must be drawn again; the control repaints.
    virtual void Repaint() {}

private:
    struct Correction;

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
    bool MatchIsOver() const;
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

    int FGameFormat = 501;
    int FRows = 5;
    int FScoresEntered = 0;
    int FSelRow = 0;
    int FSelCol = 0;
    bool FMatchEndRaised = false;
    const Correction* FCorrectionStart = nullptr;
    std::vector<std::array<QString, 2>> FCells;
};

}  // namespace qov
