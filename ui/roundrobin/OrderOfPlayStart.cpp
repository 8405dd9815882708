/*
 * Ties the fixtures of a round robin to stored matches and score windows. One path goes out: a
 * fixture is checked, a score window is opened for it and the new match id is recorded on the
 * fixture. The other comes back: the fixture row of a stored match is read and its legs are put
 * into the order-of-play grid or a group table, with 0-0 taken as a match not ended. Two further
 * functions work on the figures of the lines, from stored matches or from what the operator types.
 * A failed database call is shown to the operator and ends the function.
 */
#include "ui/roundrobin/OrderOfPlayStart.h"

#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"

#include <QMdiArea>

namespace qov {

int StartRoundRobinMatch(int AHome, int AAway, int AGroup, int ARound, int AStarter, const TRoundRobinData& ARecord,
                         QMdiArea* AArea, DbConnection& AConnection)
{
    // Both sides need a positive entry id. Otherwise nothing is read, opened or shown.
    if (AHome <= 0 || AAway <= 0)
        return 0;
    const Result<int> stored = FixtureMatchId(AConnection, ARecord.Id, AGroup, AHome, AAway);
    if (!stored) {
        ShowError(stored.error());
        return 0;
    }
    // Checked before a window is opened, since recording a new id later would cut the running
    // match off from its fixture.
    if (IsMatchOnScoreWindow(stored.value())) {
        ShowError(QStringLiteral("This match is in progress. Close the score sheet window before you restart the "
                                 "match !"));
        return 0;
    }
    // The kind is read from the home entry alone and serves for both sides.
    const Result<TEntryMatchKind> kind = EntryMatchKind(AConnection, ARecord.Playertype, AHome);
    if (!kind) {
        ShowError(kind.error());
        return 0;
    }
    TfrmMain* window = StartDrawMatch(0, 0, AHome, AAway, ARecord.BestOfLegs, 0, kind.value().PlayerType, kind.value().Kind,
                                      ARecord.Startfrom, ARecord.PlayAllLegs, QString(), nullptr, AArea, AConnection,
                                      AStarter);
    if (!window)
        return 0;
    // The id comes from the sheet of the opened window, so the fixture can only be updated after
    // the window exists.
    const int match = window->strScore1->Sheet().MatchID();
    const Result<void> recorded = ARound > 0
                                      ? SetFixtureMatchId(AConnection, match, AHome, AAway, ARecord.Id, ARound, AGroup)
                                      : RecordStartedMatchId(AConnection, match, AHome, AAway, ARecord.Id, AGroup);
    if (!recorded) {
        ShowError(recorded.error());
        return 0;
    }
    // The fixture's views drop a match left unfinished for it.
    TellMatchChanged(AArea ? AArea->window() : nullptr, match);
    return match;
}

namespace {

// The first fixture row of a stored match; nothing when it has none or it
// cannot be read (told).
std::optional<TMatchPoints> FixtureOfMatch(int AMatchId, DbConnection& AConnection)
{
    const Result<std::optional<TMatchPoints>> points = ReadMatchPoints(AConnection, AMatchId);
    if (!points) {
        ShowError(points.error());
        return std::nullopt;
    }
    return points.value();
}

// The match of a fixture that holds no result: not ended, with whether a
// score window plays it; nothing when it has ended or cannot be read (told).
std::optional<TMatchSoFar> MatchSoFarOf(int AMatchId, int APlayer, DbConnection& AConnection)
{
    const Result<std::optional<TStoredMatchSoFar>> stored = ReadMatchSoFar(AConnection, AMatchId);
    if (!stored) {
        ShowError(stored.error());
        return std::nullopt;
    }
    if (!stored.value())
        return std::nullopt;
    // The stored legs are seen from the stored Player. When the caller asks for the other entry
    // they are turned round, so 3-1 for one is handed over as 1-3 for the other.
    TMatchSoFar match = stored.value()->Player == APlayer ? stored.value()->Match : stored.value()->Match.Mirrored();
    // Taken from the score windows open at this moment, so a later call for the same match can
    // give another answer.
    match.Playing = IsMatchOnScoreWindow(AMatchId);
    return match;
}

}  // namespace

bool AddOopResultFromMatch(TRoundRobinOOP& AGrid, int AMatchId, DbConnection& AConnection)
{
    if (!AGrid.RoundRobin())
        return false;
    const std::optional<TMatchPoints> fixture = FixtureOfMatch(AMatchId, AConnection);
    if (!fixture)
        return false;
    const TMatchPoints& row = *fixture;
    // Legs of 0-0 mean that the fixture holds no result yet. This branch leaves without AddResult
    // and without Updatepoints, so nothing is counted.
    if (row.Legfor == 0 && row.Legag == 0)
        return AGrid.ShowMatchSoFar(AMatchId, row.Player, MatchSoFarOf(AMatchId, row.Player, AConnection));
    const bool added = AGrid.AddResult(row.Player, row.Opponent, row.Round, row.Legfor, row.Legag) > 0;
    AGrid.RoundRobin()->Updatepoints();
    return added;
}

bool SetGroupLegsFromMatch(const std::vector<TRoundRobin*>& ATables, int AMatchId, DbConnection& AConnection)
{
    const std::optional<TMatchPoints> fixture = FixtureOfMatch(AMatchId, AConnection);
    if (!fixture)
        return false;
    const TMatchPoints& row = *fixture;
    // Groups count from 1 and the tables from 0, so group 3 uses ATables[2]. The lower bound is
    // tested before the cast to an unsigned index.
    if (row.Group < 1 || std::size_t(row.Group) > ATables.size() || !ATables[std::size_t(row.Group - 1)])
        return false;
    TRoundRobin& table = *ATables[std::size_t(row.Group - 1)];
    if (!table.SetLegs(row.Line, row.Matchnum, row.Legag, row.Legfor))
        return false;
    // SetLegs has already run for 0-0 too, so a table that refused the cell never gets here to be
    // marked.
    if (row.Legfor == 0 && row.Legag == 0)
        table.SetMatchSoFar(row.Line, row.Matchnum, MatchSoFarOf(AMatchId, row.Player, AConnection));
    return true;
}

bool UpdateCheckoutsAndMaximums(const TRoundRobinData* ARecord, DbConnection& AConnection)
{
    if (!ARecord)
        return false;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"), QStringLiteral("Update checkouts and maximums?"))
        != mrYes)
        return false;
    const Result<int> updated = UpdateRRData(AConnection, ARecord->Id);
    if (!updated) {
        ShowError(updated.error());
        return false;
    }
    // A run that changed nothing gives 0 and so false, without a message. Only a failure is told.
    return updated.value() > 0;
}

void EditHiOutOrMaximum(TRoundRobinMulti& AGrid, int ARow, int AEntry, TLineFigure AWhich, int AValue, int ARRId,
                        DbConnection& AConnection)
{
    if (AEntry <= 0)
        return;
    const std::vector<TStandingsEntry>& entries = AGrid.Standings().Players();
    // Grid row 1 is entries[0]. A row outside the standings leaves the name blank, but the
    // question is still asked.
    const QString name = ARow >= 1 && std::size_t(ARow) <= entries.size() ? entries[std::size_t(ARow - 1)].Name
                                                                           : QString();
    const std::optional<QString> typed = Dialogs().inputText(
        {QStringLiteral("Round Robin"),
         (AWhich == TLineFigure::Maxs ? QStringLiteral("Maximums - ") : QStringLiteral("Highest out - ")) + name,
         QString::number(AValue)});
    if (!typed)
        return;
    // Text that is not a whole number reads as 0, so an emptied field stores 0.
    const int value = typed->trimmed().toInt();
    // Stored first and shown second, so a value that could not be saved does not appear in the
    // grid.
    if (const Result<void> stored = SetRoundRobinLineValue(AConnection, ARRId, AEntry, value, AWhich); !stored) {
        ShowError(stored.error());
        return;
    }
    if (AWhich == TLineFigure::Maxs)
        AGrid.AddMaximum(value, ARow);
    else
        AGrid.AddHiOut(value, ARow);
}

}  // namespace qov
