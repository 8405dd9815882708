/*
 * Keeps the stored statistics, saved legs, log result and resume backup in step with two score
 * sheets while a match is scored. An operation such as EnterScore or CorrectScore changes a sheet,
 * and the sheet's events come back into the handlers here, which write within that same operation.
 * Begin resets the operation's state, Write opens its transaction on first need, and Finish
 * commits or rolls back and then runs the queued notices. A history entry and the undo stacks of
 * the two sides let Undo take back both the sheets and the credited figures. While holding,
 * credits and legs gather in memory until WriteHeldRows or the end of a county game writes them.
 */
#include "engine/scoring/MatchRecorder.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/MatchBackup.h"
#include "engine/scoring/PentathlonPoints.h"
#include "engine/scoring/Starters.h"
#include "engine/stats/MatchStatsRebuild.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovRestore.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/QovStats.h"

namespace qov {

namespace {

// Compares with zero and not for positive values, because a correction credits negative figures
// that must still be written.
bool IsEmptyCredit(const TStatsCredit& ACredit)
{
    return ACredit.Points == 0 && ACredit.Darts == 0 && ACredit.LegsPlayed == 0 && ACredit.LegsWon == 0
        && ACredit.BestShot == 0;
}

// The stack must not be empty: back() on an empty vector is undefined, so RestoreSheets tests for
// that before each call.
TUndo Pop(std::vector<TUndo>& AStack)
{
    TUndo state = std::move(AStack.back());
    AStack.pop_back();
    return state;
}

}  // namespace

QString MatchOverText()
{
    return QStringLiteral("The match is over ! No more scores can be entered.");
}

// The sheets must outlive the recorder, because its destructor still reaches into both of them.
TMatchRecorder::TMatchRecorder(ScoreSheet& ALeft, ScoreSheet& ARight, DbConnection& AConnection)
    : FLeft(ALeft), FRight(ARight), FConnection(AConnection)
{
    Wire(FLeft);
    Wire(FRight);
}

TMatchRecorder::~TMatchRecorder()
{
    // The handlers capture this recorder, so they are taken off before it goes; a sheet that
    // raised an event later would otherwise call into a destroyed object.
    for (ScoreSheet* sheet : {&FLeft, &FRight}) {
        sheet->SetOnScoreEntered({});
        sheet->SetOnBeforeLegEnd({});
        sheet->SetOnLegEnd({});
        sheet->SetOnMatchEnd({});
        sheet->SetOnCorrectedScore({});
        sheet->SetOnTeamTieBreak({});
        sheet->SetOnChangeCountyplayer({});
    }
}

void TMatchRecorder::Wire(ScoreSheet& ASheet)
{
    ASheet.SetOnScoreEntered([this](ScoreSheet& ASender, int AScore) { VisitEntered(ASender, AScore); });
    ASheet.SetOnBeforeLegEnd([this](ScoreSheet& ASender) { BeforeLegEnd(ASender); });
    ASheet.SetOnLegEnd([this](ScoreSheet& ASender, int, int, int ADarts, int AOutshot, int, const QDateTime& ADate,
                              std::unique_ptr<TSavedLegState> AWinner, std::unique_ptr<TSavedLegState> ALoser) {
        LegEnd(ASender, ADarts, AOutshot, ADate, std::move(AWinner), std::move(ALoser));
    });
    ASheet.SetOnMatchEnd([this](ScoreSheet&, int) { MatchEnded(); });
    ASheet.SetOnCorrectedScore(
        [this](ScoreSheet& ASender, int AOldScore, int APlayerId, int) { ScoreCorrected(ASender, AOldScore, APlayerId); });
    ASheet.SetOnChangeCountyplayer(
        [this](ScoreSheet& ASender, int ASetsPlayed) { CountyGameEnded(ASender, ASetsPlayed); });
    ASheet.SetOnTeamTieBreak([this](ScoreSheet& ASender) {
        // Queued and not called at once, so the listener hears of the tie break after the writes
        // have succeeded, and not at all when the operation fails. OnTeamTieBreak is looked at
        // when the notice runs, so a listener may also be set after the queueing.
        FAfterWrites.push_back([this, &ASender] {
            if (OnTeamTieBreak)
                OnTeamTieBreak(ASender);
        });
    });
}

void TMatchRecorder::SetTurn(int ASide)
{
    // Any side other than 0 counts as the right one, so exactly one of the two sheets has the turn
    // afterwards.
    FSide = ASide == 0 ? 0 : 1;
    FLeft.SetMyTurnToThrow(FSide == 0);
    FRight.SetMyTurnToThrow(FSide == 1);
}

Result<void> TMatchRecorder::StartMatch()
{
    // The history and both undo stacks are emptied together: an entry relies on the sheet state
    // stacked with it, so clearing one without the other would make Undo restore a wrong state.
    FHistory.clear();
    FUndoLeft.clear();
    FUndoRight.clear();
    SetTurn(FLeft.StartedMatch() ? 0 : 1);
    FTeamOrder = {};
    PrepareVisitWrites();
    return TeamOrderForNextLeg(FTeamOrder, FLeft, FConnection);
}

void TMatchRecorder::OrderNextLeg()
{
    // A failure is handed to Fail and not returned, so this belongs between Begin and Finish:
    // there it makes Finish roll back the whole operation.
    if (const Result<void> ordered = TeamOrderForNextLeg(FTeamOrder, FLeft, FConnection); !ordered)
        Fail(ordered.error());
}

Result<bool> TMatchRecorder::Restore(int AMatchId)
{
    const Result<bool> restored = RestoreMatch(AMatchId, FLeft, FRight, FConnection);
    if (!restored || !restored.value())
        return restored;
    // The visits made before the restore have no entries here, so Undo gives false until a new
    // visit is entered. When nothing was restored, the return above leaves the history and the
    // turn as they were.
    FHistory.clear();
    FUndoLeft.clear();
    FUndoRight.clear();
    SetTurn(TurnFromSheets(FLeft, FRight));
    FTeamOrder = {};
    PrepareVisitWrites();
    if (const Result<void> ordered = TeamOrderForNextLeg(FTeamOrder, FLeft, FConnection); !ordered)
        return Failure{ordered.error()};
    if (FStrip) {
        // A singles match shows the pentathlon points again when its log row
        // asks for them, counted from its stored legs and its sheets.
        TQovMatchlog log(FConnection);
        if (const Result<bool> read = log.FillMatchData(AMatchId, false); !read)
            return Failure{read.error()};
        FStrip->SetShowPentPoints(FLeft.MatchType() == TMatchType::mtSingles && log.Showpentpoints);
        if (const Result<void> recounted = RecountPentathlonPoints(FLeft, FRight, *FStrip, FConnection); !recounted)
            return Failure{recounted.error()};
    }
    return true;
}

// --- The writes of one operation -------------------------------------------------

void TMatchRecorder::Begin()
{
    // The transaction and the joined mark are not touched here, since Finish has already ended
    // them for the operation before.
    FFailed = false;
    FFailure.clear();
    FMatchOver = false;
    FAfterWrites.clear();
}

bool TMatchRecorder::Write()
{
    // Every write of an operation asks here first. The first call opens or joins a transaction and
    // later calls find it open; after a failure the answer is false, so the remaining steps can be
    // passed over without tests of their own.
    if (FFailed)
        return false;
    if (FTransaction || FJoined)
        return true;
    // Held writes join a transaction of the caller, which makes the whole
    // task land or not at all: no savepoint per operation.
    if (FHolding && FConnection.InTransaction()) {
        FJoined = true;
        return true;
    }
    FTransaction = std::make_unique<DbTransaction>(FConnection);
    if (!FTransaction->Active()) {
        Fail(TransactionNotBegun(FConnection).text);
        return false;
    }
    return true;
}

void TMatchRecorder::Fail(const QString& AText)
{
    // The first failure wins, so the caller is told the cause and not a later consequence of it.
    if (FFailed)
        return;
    FFailed = true;
    FFailure = AText;
}

Result<void> TMatchRecorder::Finish()
{
    FJoined = false;
    // The backup is written just before the commit, so it lands together with the figures it
    // belongs to. An operation that opened no transaction writes none, and one that joined the
    // caller's transaction leaves the commit to the caller.
    if (FTransaction) {
        Backup();
        if (!FFailed && !FTransaction->Commit())
            Fail(WriteFailed(FConnection.LastError()).text);
        // Rolls back what a failed operation wrote.
        FTransaction.reset();
    }
    // What follows the writes (notices, the match end) waits for them: after
    // a failure nothing of the operation happened.
    std::vector<std::function<void()>> after = std::move(FAfterWrites);
    // The queue is moved to a local list before it runs, so a notice that starts another
    // operation, whose Begin empties the queue, does not disturb the loop below.
    FAfterWrites.clear();
    if (FFailed)
        return Failure{FFailure};
    // Several handlers may mark the match as over in one operation; the flag turns that into one
    // notice, placed after the queued ones.
    if (FMatchOver)
        after.push_back([this] {
            if (OnMatchFinished)
                OnMatchFinished(FLeft);
        });
    for (const auto& action : after)
        action();
    return {};
}

void TMatchRecorder::Credit(const TStatsCredit& ACredit)
{
    // An id of 0 or less stands for no player, which is how TeamPlayer and ScoreCorrected pass on
    // a thrower they could not find.
    if (ACredit.PlayerId <= 0 || IsEmptyCredit(ACredit))
        return;
    if (FHolding) {
        FHeldCredits.push_back(ACredit);
        return;
    }
    if (!Write())
        return;
    const int match = FLeft.MatchID();
    int bestBefore = 0;
    // Subtracting cannot bring back a maximum. With a stored best of 100 and a credit of 140,
    // bestBefore keeps 100, and Reverse later hands that 100 back.
    if (ACredit.BestShot > 0) {
        // The best shot before the credit is what an undo puts back.
        const Result<int> stored = StoredBestShot(match, ACredit.PlayerId, FConnection);
        if (!stored) {
            Fail(stored.error());
            return;
        }
        bestBefore = stored.value();
    }
    PrepareVisitWrites();
    if (const Result<void> credited = CreditStats(match, ACredit, FConnection, FCreditUpdate.get()); !credited) {
        Fail(credited.error());
        return;
    }
    // Noted only after the write succeeded, so an undo reverses nothing that was not credited.
    // FEntry is -1 when no visit is open, and the credit then belongs to no entry.
    if (FEntry >= 0)
        FHistory[std::size_t(FEntry)].Credits.push_back({ACredit, bestBefore});
}

Result<void> TMatchRecorder::WriteHeldCredits()
{
    // The list is emptied before writing, because CountyGameEnded and WriteHeldRows both come
    // here: the later call must write only what was gathered since, or figures would count twice.
    const std::vector<TStatsCredit> credits = std::move(FHeldCredits);
    FHeldCredits.clear();
    return CreditStatsTotals(FLeft.MatchID(), credits, FConnection);
}

Result<void> TMatchRecorder::WriteHeldLegs()
{
    const int match = FLeft.MatchID();
    std::vector<const TSavedLegState*> rows;
    rows.reserve(FHeldLegs.size());
    for (const std::unique_ptr<TSavedLegState>& row : FHeldLegs) {
        // Legs ended before the match had its row take its id.
        if (row->MatchId == 0)
            row->MatchId = match;
        // These are borrowed pointers into FHeldLegs, so that list may be cleared only after
        // InsertSavedlegRows has used them.
        rows.push_back(row.get());
    }
    for (TMatchCheckout& checkout : FHeldCheckouts)
        checkout.MatchId = match;
    // A checkout of no match is never written.
    if (match > 0)
        if (const Result<void> added = InsertCheckouts(FConnection, FHeldCheckouts); !added)
            return WriteFailed(added.error());
    FHeldCheckouts.clear();
    const Result<void> saved = InsertSavedlegRows(FConnection, rows);
    FHeldLegs.clear();
    return saved;
}

Result<void> TMatchRecorder::WriteHeldRows(const TNewMatchRow& ANewRow)
{
    // The order matters. The new row comes first, since legs and credits take their match id from
    // the sheets. Holding stays on until they are written, so that Write can join the caller's
    // transaction.
    Begin();
    if (ANewRow && Write()) {
        if (const Result<int> made = ANewRow(LoggedLegResult(FLeft, FRight, FStrip)); !made) {
            Fail(made.error());
        } else {
            FLeft.SetMatchID(made.value());
            FRight.SetMatchID(made.value());
        }
    }
    if (Write())
        if (const Result<void> written = WriteHeldLegs(); !written)
            Fail(written.error());
    if (Write())
        if (const Result<void> credited = WriteHeldCredits(); !credited)
            Fail(credited.error());
    // WriteLegResult and Backup do nothing while holding, so it is switched off for them. It is on
    // again before Finish, which would otherwise write the backup a second time.
    FHolding = false;
    // A new row was already made with the leg result, so only the listener has to be told; an
    // existing row still needs the result written.
    if (ANewRow)
        TellLegResult(LegResultCounts(FLeft, FRight));
    else
        WriteLegResult();
    Backup(true);
    FHolding = true;
    return Finish();
}

void TMatchRecorder::PrepareVisitWrites()
{
    // Each update object is made once and then reused for later visits, so calling this before
    // every credit or backup costs little.
    if (!FCreditUpdate) {
        FCreditUpdate = std::make_unique<TStatsCreditUpdate>(FConnection);
        PrepareLegEndWrites(FConnection);
    }
    if (!FBackupUpdate)
        FBackupUpdate = std::make_unique<TRestoreUpdate>(FConnection);
}

void TMatchRecorder::Backup(bool AFirst)
{
    if (FHolding || !Write())
        return;
    // Only a running match can be resumed: a finished one loses its backup,
    // which an undo of its winning visit writes again.
    if (MatchOver()) {
        if (const Result<void> deleted = DeleteBackup(FLeft.MatchID(), FConnection); !deleted)
            Fail(deleted.error());
        return;
    }
    PrepareVisitWrites();
    // The side to throw is stored with the sheets, so an operation must set the turn before it
    // calls Finish.
    if (const Result<void> saved = BackupMatch(FLeft, FRight, FSide == 0, FConnection, AFirst, FBackupUpdate.get());
        !saved)
        Fail(saved.error());
}

// --- Operations ---------------------------------------------------------------------

bool TMatchRecorder::MatchOver() const
{
    return MatchFinished(FLeft, FRight);
}

int TMatchRecorder::VisitScore(int AValue, bool APointsLeft) const
{
    // With 301 points left, a typed 241 meant as points left becomes a visit of 60; otherwise the
    // typed value is the score itself.
    return APointsLeft ? SheetOf(FSide).PointsLeft() - AValue : AValue;
}

Result<bool> TMatchRecorder::EnterScore(int AValue, bool APointsLeft)
{
    // A finished match takes no more visits: they would be stored beyond its
    // result.
    FLegJustWon = false;
    if (MatchOver())
        return Failure{MatchOverText()};
    Begin();
    const int side = FSide;
    ScoreSheet& sheet = SheetOf(side);
    const int score = VisitScore(AValue, APointsLeft);
    // The state must be stacked before InsertScore changes the sheet. The history entry also has
    // to exist by then, because events raised inside InsertScore add their credits to it through
    // FEntry.
    StackOf(side).push_back(sheet.GetUndoData());
    FHistory.push_back({side});
    FEntry = int(FHistory.size()) - 1;
    const bool taken = sheet.InsertScore(score, 3, -1, false);
    FEntry = -1;
    if (!taken) {
        // Nothing changed: there is nothing to undo either.
        FHistory.pop_back();
        StackOf(side).pop_back();
    } else if (FLeft.GameShot() || FRight.GameShot()) {
        // A won leg gives the turn to the starter of the next leg, whoever threw last; any other
        // visit passes it to the opponent.
        FLegJustWon = true;
        SetTurn(NextLegStarter(FLeft, FRight));
        OrderNextLeg();
    } else {
        SetTurn(1 - side);
    }
    if (const Result<void> done = Finish(); !done) {
        FLegJustWon = false;
        if (taken) {
            // The rollback has already removed the stored figures, so only the sheets and the turn
            // go back here. Calling Reverse as well would take the credits off twice.
            const TEntry entry = std::move(FHistory.back());
            FHistory.pop_back();
            FUndoing = true;
            RestoreSheets(entry);
            FUndoing = false;
            SetTurn(side);
        }
        return Failure{done.error()};
    }
    return taken;
}

Result<void> TMatchRecorder::CorrectScore(int ASide, int ARow)
{
    Begin();
    ScoreSheet& sheet = SheetOf(ASide);
    FCorrectionStart = sheet.GetUndoData();
    // A correction that does not end the leg gets no entry of its own: its credits join the side's
    // latest visit, and undoing that visit takes them back too.
    FEntry = LastEntryOf(ASide);
    sheet.EditScore(ARow);
    FCorrectionStart.reset();
    FEntry = -1;
    FLegJustWon = FLeft.GameShot() || FRight.GameShot();
    if (FLegJustWon) {
        SetTurn(NextLegStarter(FLeft, FRight));
        OrderNextLeg();
    }
    const Result<void> done = Finish();
    if (!done)
        FLegJustWon = false;
    return done;
}

Result<bool> TMatchRecorder::Undo()
{
    FLegJustWon = false;
    if (FHistory.empty())
        return false;
    Begin();
    const TEntry entry = std::move(FHistory.back());
    FHistory.pop_back();
    ScoreSheet& sheet = SheetOf(entry.Side);
    FUndoing = true;
    // Done before RestoreSheets, so the leg number is read as the visit left it and not as the
    // undo sets it.
    if (entry.LegEnded && Write())
        if (const Result<void> deleted = DeleteLegsFrom(sheet.MatchID(), sheet.LegNum(), FConnection);
            !deleted)
            Fail(deleted.error());
    RestoreSheets(entry);
    FUndoing = false;
    if (FStrip) {
        RestorePentathlonAfterUndo(sheet, *FStrip, sheet.GetUndoData());
        ScoreSheet& other = SheetOf(1 - entry.Side);
        RestorePentathlonAfterUndo(other, *FStrip, other.GetUndoData());
    }
    Reverse(entry);
    // The stored result still counts the leg that was taken back, so it is recorded anew from the
    // restored sheets.
    if (entry.LegEnded)
        WriteLegResult();
    SetTurn(entry.Side);
    OrderNextLeg();
    // The backup follows the sheets back even when the visit wrote nothing.
    Write();
    if (const Result<void> done = Finish(); !done)
        return Failure{done.error()};
    return true;
}

void TMatchRecorder::RestoreSheets(const TEntry& AEntry)
{
    std::vector<TUndo>& stack = StackOf(AEntry.Side);
    if (!stack.empty())
        SheetOf(AEntry.Side).Undo(Pop(stack), true);
    // The opponent's state is stacked only when a leg ends, so it is popped only then; popping
    // after a plain visit would use up the state of one of his own visits.
    std::vector<TUndo>& other = StackOf(1 - AEntry.Side);
    if (AEntry.LegEnded && !other.empty())
        SheetOf(1 - AEntry.Side).Undo(Pop(other), false);
}

void TMatchRecorder::ChangeOrder()
{
    // Before the first throw the starter himself changes and the turn follows him; later only the
    // turn passes over.
    if (SwapStarterIfNothingThrown(FLeft))
        SetTurn(FLeft.StartedMatch() ? 0 : 1);
    else
        SetTurn(1 - FSide);
}

Result<void> TMatchRecorder::AddThrowsOnDouble(int ASide, int AThrows, int AHits)
{
    Begin();
    const int player = SheetOf(ASide).PlayerId();
    if (Write()) {
        if (const Result<void> added = AddHitsRow(FLeft.MatchID(), player, AThrows, AHits, FConnection); !added)
            Fail(added.error());
        else if (!FHistory.empty())
            FHistory.back().Hits.push_back({player, AThrows, AHits});
    }
    return Finish();
}

QString TMatchRecorder::DartsOutText(int AMaxLegs) const
{
    return DartsOutListText(FLeft.MatchID(), AMaxLegs, FConnection);
}

Result<void> TMatchRecorder::SetDecidingLegPlayers(int ALeftPlayerId, int ARightPlayerId)
{
    Begin();
    const std::array<int, 4> pairPlayers{FLeft.PairPlayer1(), FLeft.PairPlayer2(), FRight.PairPlayer1(),
                                         FRight.PairPlayer2()};
    const TTeamPlaces order = FTeamOrder;
    // Each sheet names its own player first. With ids 7 on the left and 9 on the right, the left
    // sheet gets 7 and 9, the right one 9 and 7. They are set before Finish because the backup is
    // taken from the sheets.
    FLeft.SetPairPlayer1(ALeftPlayerId);
    FLeft.SetPairPlayer2(ARightPlayerId);
    FRight.SetPairPlayer1(ARightPlayerId);
    FRight.SetPairPlayer2(ALeftPlayerId);
    FTeamOrder = {};
    // Each player is stored with his own team entry; the backup keeps the
    // choice on the sheets.
    if (Write())
        if (const Result<void> saved =
                SaveFinalTeamLeg(ALeftPlayerId, ARightPlayerId, FLeft.MatchID(), FLeft.TeamId(), FRight.TeamId(),
                                 FConnection);
            !saved)
            Fail(saved.error());
    Result<void> done = Finish();
    if (!done) {
        // Nothing was stored: the sheets keep the players they had.
        FLeft.SetPairPlayer1(pairPlayers[0]);
        FLeft.SetPairPlayer2(pairPlayers[1]);
        FRight.SetPairPlayer1(pairPlayers[2]);
        FRight.SetPairPlayer2(pairPlayers[3]);
        FTeamOrder = order;
    }
    return done;
}

int TMatchRecorder::TeamPlayer(const ScoreSheet& ASheet)
{
    if (ASheet.MatchType() != TMatchType::mtTeam)
        return 0;
    // While the leg runs, FTeamOrder holds its order. Once it is shot, the order is read by the
    // sheet's leg number, since FTeamOrder is about to move on to the next leg.
    if (!ASheet.GameShot())
        return TeamPlayerOfSide(FMembers, FTeamOrder, ASheet);
    const Result<TTeamPlaces> order = TeamLegOrder(ASheet, ASheet.LegNum(), FConnection);
    if (!order) {
        Fail(order.error());
        return 0;
    }
    return TeamPlayerOfSide(FMembers, order.value(), ASheet);
}

int TMatchRecorder::LastEntryOf(int ASide) const
{
    // Searches from the newest entry back. With visits of sides 0, 1, 0, side 1 gives index 1; a
    // side without a visit gives -1, which Credit takes as no entry.
    for (int i = int(FHistory.size()) - 1; i >= 0; --i)
        if (FHistory[std::size_t(i)].Side == ASide)
            return i;
    return -1;
}

// --- The sheets' events -----------------------------------------------------------------

void TMatchRecorder::VisitEntered(ScoreSheet& ASheet, int AScore)
{
    // An undo sets the figures back by itself, so events the sheets raise meanwhile must not
    // credit anything.
    if (FUndoing)
        return;
    if (FStrip && ASheet.MatchType() == TMatchType::mtSingles)
        PentathlonVisit(AScore, ASheet, *FStrip);
    Credit(VisitCredit(ASheet, AScore, FMembers, TeamPlayer(ASheet)));
}

void TMatchRecorder::BeforeLegEnd(ScoreSheet& ASheet)
{
    if (FUndoing)
        return;
    const int side = SideOf(ASheet);
    // A leg end changes both sheets, but a visit stacks only the thrower's state. The opponent's
    // is added here, while his sheet still stands in the old leg.
    StackOf(1 - side).push_back(SheetOf(1 - side).GetUndoData());
    if (FCorrectionStart) {
        // A correction that checks the leg out is undone as a visit of its
        // own, back to the sheet before the correction.
        StackOf(side).push_back(*FCorrectionStart);
        FHistory.push_back({side});
        // Credits that follow in this operation go to the new entry, so undoing the checkout takes
        // them back with it.
        FEntry = int(FHistory.size()) - 1;
    }
    if (FEntry >= 0)
        FHistory[std::size_t(FEntry)].LegEnded = true;
}

void TMatchRecorder::LegEnd(ScoreSheet& ASheet, int ADarts, int ACheckout, const QDateTime& ADate,
                            std::unique_ptr<TSavedLegState> AWinner, std::unique_ptr<TSavedLegState> ALoser)
{
    if (FUndoing || !AWinner)
        return;
    const Result<std::array<int, 2>> players = TeamLegPlayers(ASheet, FLeft.BestOfLegs(), FMembers, FConnection);
    if (!players) {
        Fail(players.error());
        return;
    }
    const TLegCredits leg = LegEndCredits(ASheet, ADarts, ACheckout, FMembers, players.value());
    for (const TStatsCredit& credit : leg.Credits)
        Credit(credit);
    // Whether the notice is due is judged when it runs, after the writes, from the sheets as they
    // stand then.
    if (ASheet.MatchType() == TMatchType::mtSingles)
        FAfterWrites.push_back([this, &ASheet] {
            if (OnFinalLeg && FinalLegBullNoticeDue(FThrowForBull, ASheet))
                OnFinalLeg();
        });
    if (FStrip && ASheet.StartPoints() == 501)
        AddPentathlonPoints(0, ADarts, ASheet, *FStrip);
    if (!Write())
        return;
    if (FHolding) {
        // Kept for WriteHeldRows, as AddDartsOut and the records would write
        // them now.
        if (leg.DartsOutPlayer > 0)
            FHeldCheckouts.push_back({ASheet.MatchID(),
                                      {leg.DartsOutPlayer, ADarts, ACheckout, AWinner->GameFormat,
                                       static_cast<int>(ASheet.MatchType()), static_cast<int>(ASheet.PlayerType()),
                                       AWinner->LegNum, DbDateTimeText(FLegDate.isValid() ? FLegDate : ADate), false}});
        // The winner is moved away only after the checkout above has read its format and leg
        // number.
        FHeldLegs.push_back(std::move(AWinner));
        if (ALoser)
            FHeldLegs.push_back(std::move(ALoser));
    } else {
        // A valid FLegDate replaces the date given by the sheet, here as for held checkouts, so
        // both ways date a checkout alike.
        if (const Result<void> added =
                AddDartsOut(leg.DartsOutPlayer, ASheet.MatchID(), ADarts, ACheckout, AWinner->GameFormat,
                            static_cast<int>(ASheet.MatchType()), static_cast<int>(ASheet.PlayerType()),
                            AWinner->LegNum, FLegDate.isValid() ? FLegDate : ADate, FConnection);
            !added) {
            Fail(added.error());
            return;
        }
        for (const TSavedLegState* side : {AWinner.get(), ALoser.get()}) {
            if (!side)
                continue;
            if (const Result<int> saved = TQovSavedlegs(*side).Save(0, FConnection); !saved) {
                Fail(saved.error());
                return;
            }
        }
    }
    // Comes after the legs are stored or held, and is not reached when storing one failed.
    WriteLegResult();
    if (AllLegsPlayed(FLeft, FRight))
        FMatchOver = true;
}

void TMatchRecorder::WriteLegResult()
{
    if (FHolding || !Write())
        return;
    const Result<TLegResult> result = RecordLegResult(FLeft, FRight, FStrip, FConnection);
    if (!result) {
        Fail(result.error());
        return;
    }
    TellLegResult(result.value());
}

void TMatchRecorder::TellLegResult(const TLegResult& ACounts)
{
    // The match id and the counts are copied into the notice, so it reports this leg even if the
    // sheets have changed by the time it runs.
    const int match = FLeft.MatchID();
    FAfterWrites.push_back([this, match, ACounts] {
        if (OnLegResult)
            OnLegResult(match, ACounts);
    });
}

void TMatchRecorder::MatchEnded()
{
    if (FUndoing)
        return;
    // An even best-of legs match ends when all its legs are played; a
    // play-all-legs match only in Super League ends here.
    if (FLeft.IsBestOfEvenLegs())
        return;
    if (FLeft.Playalllegs() && FLeft.GameType() != TGameType::gtSuperLeague)
        return;
    FMatchOver = true;
}

void TMatchRecorder::ScoreCorrected(ScoreSheet& ASheet, int AOldScore, int APlayerId)
{
    if (FUndoing)
        return;
    // The sheet names a triple's thrower by his place in the triple.
    int player = APlayerId;
    if (ASheet.MatchType() == TMatchType::mtTriples) {
        // For a left triple with ids 4, 8 and 15, place 1 gives player 8. A place outside the
        // triple gives 0, and Credit then writes nothing.
        const auto& triple = ASheet.SidePos() == TScoreside::ssLeft ? FMembers.LeftTriple : FMembers.RightTriple;
        player = APlayerId >= 0 && APlayerId < int(triple.size()) ? triple[std::size_t(APlayerId)] : 0;
    } else if (ASheet.MatchType() == TMatchType::mtTeam) {
        player = TeamPlayer(ASheet);
        // Without a known team player the correction goes to the sheet's first pair player, so
        // that it is not lost.
        if (player == 0)
            player = ASheet.PairPlayer1();
    }
    if (FStrip)
        AddPentathlonPoints(-AOldScore, 0, ASheet, *FStrip);
    Credit({player, -AOldScore, -3});
}

void TMatchRecorder::CountyGameEnded(ScoreSheet& ASheet, int ASetsPlayed)
{
    if (FUndoing)
        return;
    const TGameType game = FLeft.GameType();
    // The rows of the game's two players are made whole from its stored legs.
    if ((game == TGameType::gtCounty || game == TGameType::gtSuperLeague || game == TGameType::gtCelticCup)
        && Write()) {
        // The rebuild reads the game's stored legs and starts from the rows as
        // the credits so far left them.
        if (const Result<void> written = WriteHeldLegs(); !written)
            Fail(written.error());
        else if (const Result<void> credited = WriteHeldCredits(); !credited)
            Fail(credited.error());
        // A sheet without a player is passed over. The ids are read now, before the queued notice
        // below tells the listener that the game has ended.
        for (const ScoreSheet* sheet : {&FLeft, &FRight})
            if (sheet->PlayerId() > 0)
                if (const Result<void> rebuilt = RebuildMatchPlayerStats(FLeft.MatchID(), sheet->PlayerId(), FConnection);
                    !rebuilt)
                    Fail(rebuilt.error());
    }
    FAfterWrites.push_back([this, &ASheet, ASetsPlayed] {
        if (OnChangeCountyplayer)
            OnChangeCountyplayer(ASheet, ASetsPlayed);
    });
}

void TMatchRecorder::Reverse(const TEntry& AEntry)
{
    // An entry with nothing credited returns before Write, so it opens no transaction on its own
    // account.
    if ((AEntry.Credits.empty() && AEntry.Hits.empty()) || !Write())
        return;
    const int match = FLeft.MatchID();
    // Newest first, so that the best shot ends at its oldest value: with 80 and then 100 noted as
    // the values before two credits, 100 is put back first and 80 last.
    for (auto credit = AEntry.Credits.rbegin(); credit != AEntry.Credits.rend(); ++credit)
        if (const Result<void> reversed = ReverseStatsCredit(match, credit->Credit, credit->BestShotBefore, FConnection);
            !reversed)
            Fail(reversed.error());
    for (const THitsCredit& hits : AEntry.Hits)
        if (const Result<void> added = AddHitsRow(match, hits.PlayerId, -hits.Throws, -hits.Hits, FConnection); !added)
            Fail(added.error());
}

}  // namespace qov
