#pragma once

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovResult.h"
#include "engine/play/PlayStats.h"
#include "engine/scoring/LegRecording.h"
#include "storage/stats/MatchStatsRows.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qov {

class DbConnection;
class DbTransaction;
class ScoreSheet;
class TQovTopPanelData;
class TRestoreUpdate;
class TStatsCreditUpdate;
struct TSavedLegState;

// What a score window does with the visits of a running X01 match, without
// the window: it hands each visit to the sheet of the side to throw, keeps the
// turn, the undo states and the history of visits, and records everything in
// the match's rows on the connection it is given: each visit, correction and leg
// end credited to the player who really threw it, the checkout, both sides of
// every finished leg, the running result, and the crash backup of both
// sheets while the match runs.
//
// Every operation (a visit, a correction, an undo, the throws at a double) is
// one transaction: its statistics, legs and backup land together or not at
// all. The transaction begins with the first write, after any question the
// sheet asks, and what comes with a leg end (OnFinalLeg and the other
// events) is raised after it is committed. An undo takes back exactly what its visit
// credited, a leg end included.
// The message of a visit entered after the match has ended.
QString MatchOverText();

class TMatchRecorder {
public:
    // The sheets point at each other and stay set up by their owner (format,
    // players, match id); the recorder handles their events from now on and
    // writes on AConnection.
    TMatchRecorder(ScoreSheet& ALeft, ScoreSheet& ARight, DbConnection& AConnection);
    ~TMatchRecorder();
    TMatchRecorder(const TMatchRecorder&) = delete;
    TMatchRecorder& operator=(const TMatchRecorder&) = delete;

    // The members of triples and team sides (team players by their number in
    // the team entry).
    void SetMembers(const TSideMembers& AMembers) { FMembers = AMembers; }
    const TSideMembers& Members() const { return FMembers; }
    // The scoreboard strip whose Super League extras count in the match log
    // and that keeps the pentathlon points while it shows them; none by
    // default.
    void SetStrip(TQovTopPanelData* AStrip) { FStrip = AStrip; }
    // Whether OnFinalLeg is raised (the Throwforbull setting).
    void SetThrowForBull(bool AValue) { FThrowForBull = AValue; }

    // The side to throw: 0 left, 1 right.
    int Side() const { return FSide; }
    // The side of the last visit that can be undone; 0 without one.
    int LastSide() const { return FHistory.empty() ? 0 : FHistory.back().Side; }
    // The side to throw from now on (0 left, 1 right).
    void SetSide(int ASide) { SetTurn(ASide); }
    // A new match on the sheets: the side that started it throws. A failure
    // when the playing order of a team match cannot be read.
    Result<void> StartMatch();
    // Brings a backed-up match back into both sheets, with the turn of its
    // running leg and, on the strip, the pentathlon points when its match log
    // row asks for them; nothing to undo afterwards. False when there is no backup;
    // a failure when it cannot be read.
    Result<bool> Restore(int AMatchId);

    // The match on the sheets has ended (by the legs and sets won under its
    // format): it takes no more visits until a visit is undone, the match
    // restarts or its format gets longer.
    bool MatchOver() const;
    // Enters a visit for the side to throw (APointsLeft: AValue is the points
    // left after it). The value is whether the sheet took the visit. When its
    // rows cannot be written, both sheets and the turn go back to where they
    // stood before it (a checkout can be entered again) and nothing of it is
    // stored. After the match has ended the visit is refused with
    // MatchOverText() and nothing changes.
    Result<bool> EnterScore(int AValue, bool APointsLeft = false);
    // The score of a visit entered so for the side to throw: AValue, or the
    // side's points left less AValue.
    int VisitScore(int AValue, bool APointsLeft) const;
    // Lets the operator correct row ARow of a side's sheet (the sheet asks for
    // the score); the old score leaves the statistics of whoever threw it.
    Result<void> CorrectScore(int ASide, int ARow);
    // Takes the last visit back, a visit that ended a leg with the whole leg
    // end. The turn goes to the side whose visit it was. False without a
    // visit to undo.
    Result<bool> Undo();
    // An arrow click: before any dart the starter of the match is swapped,
    // afterwards the turn passes.
    void ChangeOrder();
    // The players who meet in the running leg of a team match by its playing
    // order (their places in the teams); none in a deciding leg.
    const TTeamPlaces& TeamOrder() const { return FTeamOrder; }
    // The two players chosen for the deciding leg of a team match: they throw
    // it and are stored with the match.
    Result<void> SetDecidingLegPlayers(int ALeftPlayerId, int ARightPlayerId);
    // Throws at a double and hits of the side's player, counted with the last
    // visit (an undo of that visit takes them back).
    Result<void> AddThrowsOnDouble(int ASide, int AThrows, int AHits);

    // A whole match entered at once (rebuilt from its visits): from now on
    // the statistics credits are held and summed per player, the rows of the
    // legs and their checkouts are kept until the end, and neither the crash
    // backup nor the running result is written per visit. WriteHeldRows
    // writes what was held, once: the match's legs, checkouts, first
    // statistics rows and backup. No undo while writes are held. Inside a
    // transaction of the caller each operation writes into it and begins none
    // of its own: after a failure the caller rolls back.
    void HoldWrites() { FHolding = true; }
    // The date the checkouts of the legs are stored with: that of a match
    // entered afterwards rather than the moment of entry (an invalid date for
    // the moment each leg ends).
    void SetLegDate(const QDateTime& ADate) { FLegDate = ADate; }
    // Makes the row of a match that has none yet, with the result as the
    // match log keeps it; gives the new match id.
    using TNewMatchRow = std::function<Result<int>(const TLegResult& AResult)>;
    // The held legs and checkouts, the held credits as one new row of each
    // player, the running result and the crash backup as they stand, in one
    // operation (OnLegResult follows its writes); writes stay held
    // afterwards. With ANewRow the match has no row yet: ANewRow makes it
    // with its result first (nothing to update afterwards), and the sheets
    // and the held rows take its id.
    Result<void> WriteHeldRows(const TNewMatchRow& ANewRow = {});

    // Whether the last visit or correction finished a leg: the sheets show
    // the next leg, and what the live page shows is the leg just won.
    bool LegJustWon() const { return FLegJustWon; }

    // The darts of the won legs, oldest first (the status bar's list).
    QString DartsOutText(int AMaxLegs = 50) const;

    // After a leg end was written: the running result (for the draw windows).
    std::function<void(int AMatchId, const TLegResult& AResult)> OnLegResult;
    // The match is over (once per match end, after its writes landed).
    std::function<void(ScoreSheet& ALeft)> OnMatchFinished;
    // A singles legs match stands level before its last leg and the operator
    // is to be told to throw for the bull (SetThrowForBull; after the writes).
    std::function<void()> OnFinalLeg;
    // A team match stands level before its deciding leg (after the writes).
    std::function<void(ScoreSheet& ASheet)> OnTeamTieBreak;
    // A game of a county-type match is over (ASetsPlayed games played): the
    // next pairing is due (after the writes).
    std::function<void(ScoreSheet& ASheet, int ASetsPlayed)> OnChangeCountyplayer;

private:
    // One addition to a statistics row as made, with what undoing it needs.
    struct TMadeCredit {
        TStatsCredit Credit;
        int BestShotBefore = 0;
    };
    struct THitsCredit {
        int PlayerId = 0;
        int Throws = 0;
        int Hits = 0;
    };
    // One visit handed to a sheet, with everything it wrote.
    struct TEntry {
        int Side = 0;
        bool LegEnded = false;
        std::vector<TMadeCredit> Credits{};
        std::vector<THitsCredit> Hits{};
    };

    ScoreSheet& SheetOf(int ASide) const { return ASide == 0 ? FLeft : FRight; }
    int SideOf(const ScoreSheet& ASheet) const { return &ASheet == &FLeft ? 0 : 1; }
    std::vector<TUndo>& StackOf(int ASide) { return ASide == 0 ? FUndoLeft : FUndoRight; }
    void Wire(ScoreSheet& ASheet);
    void SetTurn(int ASide);

    // The writes of one operation.
    void Begin();
    bool Write();
    void Fail(const QString& AText);
    Result<void> Finish();
    void Credit(const TStatsCredit& ACredit);
    // AFirst: the match has no backup yet.
    void Backup(bool AFirst = false);
    // The statements written with every visit (the credit and the backup)
    // and with a leg end, prepared when the match starts.
    void PrepareVisitWrites();

    void VisitEntered(ScoreSheet& ASheet, int AScore);
    void BeforeLegEnd(ScoreSheet& ASheet);
    void LegEnd(ScoreSheet& ASheet, int ADarts, int ACheckout, const QDateTime& ADate,
                std::unique_ptr<TSavedLegState> AWinner, std::unique_ptr<TSavedLegState> ALoser);
    void ScoreCorrected(ScoreSheet& ASheet, int AOldScore, int APlayerId);
    void CountyGameEnded(ScoreSheet& ASheet, int ASetsPlayed);
    // The team player whose turn it is on the sheet's side (by the order of
    // the leg a checkout has just finished); 0 when the order names nobody.
    // The team player of the sheet's side in the running leg; 0, the
    // operation failed, when the order cannot be read.
    int TeamPlayer(const ScoreSheet& ASheet);
    // The playing order of the next leg; the operation fails when it cannot
    // be read.
    void OrderNextLeg();
    // The last entry of a side in the history; -1 when it has none.
    int LastEntryOf(int ASide) const;
    void WriteLegResult();
    void MatchEnded();
    void Reverse(const TEntry& AEntry);
    // Puts the sheets back to the states saved before the entry's visit.
    void RestoreSheets(const TEntry& AEntry);

    ScoreSheet& FLeft;
    ScoreSheet& FRight;
    DbConnection& FConnection;
    TSideMembers FMembers;
    TQovTopPanelData* FStrip = nullptr;
    bool FThrowForBull = false;
    int FSide = 0;
    TTeamPlaces FTeamOrder;

    std::vector<TEntry> FHistory;
    std::vector<TUndo> FUndoLeft;
    std::vector<TUndo> FUndoRight;
    // The history entry that the running operation writes into; -1: none.
    int FEntry = -1;
    // The running operation is an undo: the sheets' events credit nothing.
    bool FUndoing = false;
    // A correction: the state of its sheet before it, for a correction that
    // ends the leg.
    std::optional<TUndo> FCorrectionStart;

    // HoldWrites: the credits, the legs' rows and checkouts not written yet.
    bool FHolding = false;
    std::vector<TStatsCredit> FHeldCredits;
    std::vector<std::unique_ptr<TSavedLegState>> FHeldLegs;
    std::vector<TMatchCheckout> FHeldCheckouts;
    Result<void> WriteHeldCredits();
    Result<void> WriteHeldLegs();
    // OnLegResult with the counts, after the writes.
    void TellLegResult(const TLegResult& ACounts);
    // SetLegDate.
    QDateTime FLegDate;

    std::unique_ptr<DbTransaction> FTransaction;
    // The updates of the statistics rows and of the backup row, prepared once
    // when the match starts (or with their first use) and kept for every
    // visit after it.
    std::unique_ptr<TStatsCreditUpdate> FCreditUpdate;
    std::unique_ptr<TRestoreUpdate> FBackupUpdate;
    // The running operation writes into the caller's transaction (held
    // writes).
    bool FJoined = false;
    QString FFailure;
    bool FFailed = false;
    bool FMatchOver = false;
    bool FLegJustWon = false;
    std::vector<std::function<void()>> FAfterWrites;
};

}  // namespace qov
