/*
 * Keeps the SingleStats rows, the counters of a player in a match, in two ways: Edit adds a credit
 * to a row, and the Rebuild methods recompute a row from the stored legs. A rebuild clears the
 * object, splits the text of each stored leg into figures, sums them through AddLeg and hands the
 * totals to Save, which overwrites instead of adding. Edit, Insert and Save write what the
 * object's fields hold at that moment, so these must be filled first. Writing does not reset the
 * counters, so a second Edit with the same object counts its credit twice.
 */
#include "storage/stats/QovStats.h"

#include "domain/stats/ScoreSplitter.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowWriter.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"
#include "storage/db/TableNames.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace qov {

namespace singlestatsCol = columns::singlestats;

namespace {

// A new statistics row with the parameters of TQovStats::RowParams.
const QString InsertRow = QStringLiteral(
    "INSERT INTO SingleStats (MatchId,PlayerId,Darts,Points,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot) "
    "VALUES(:MatchId,:PlayerId,:Darts,:Points,:LegsPlayed,:Legswon,:Tons,:Tonplus,:Maxs,:BestShot)");

// The update that adds the parameters of TQovStats::RowParams to a row: the
// stored best shot replaced by the object's (ASetBestShot) or the larger of
// the two kept. Its parameters in order: the counters, the best shot, the
// match and the player.
const QString& CreditUpdate(bool ASetBestShot)
{
    // In SQL a NULL plus a number stays NULL, so without IFNULL an empty counter would swallow
    // every later credit. Both texts are static and built on the first call, which also lets the
    // function return a reference.
    static const auto update = [](const QString& ABestShot) -> QString {
        return QStringLiteral("UPDATE SingleStats SET Darts=IFNULL(Darts,0)+:Darts,Points=IFNULL(Points,0)+:Points,"
                              "LegsPlayed=IFNULL(LegsPlayed,0)+:LegsPlayed,Legswon=IFNULL(Legswon,0)+:Legswon,"
                              "Tons=IFNULL(Tons,0)+:Tons,Tonplus=IFNULL(Tonplus,0)+:Tonplus,Maxs=IFNULL(Maxs,0)+:Maxs,")
               + ABestShot + QStringLiteral(" WHERE MatchId=:MatchId AND PlayerId=:PlayerId");
    };
    // This form can lower the stored value: 120 in the row and 40 in the object leave 40.
    static const QString set = update(QStringLiteral("BestShot=:BestShot"));
    // MAX with two arguments compares values within the row and is no aggregate: 80 stored and 120
    // in the object leave 120, and an empty column gives way to the object's value.
    static const QString larger = update(QStringLiteral("BestShot=MAX(IFNULL(BestShot,0),:BestShot)"));
    return ASetBestShot ? set : larger;
}

}  // namespace

// The writer is built on the form that keeps the larger best shot, so Edit may use it only when
// the best shot is not to be replaced.
TStatsCreditUpdate::TStatsCreditUpdate(qov::DbConnection& AConnection)
    : FConnection(AConnection), FWriter(std::make_unique<qov::DbRowWriter>(AConnection, CreditUpdate(false)))
{
    // A player's first credit of the match makes his row.
    AConnection.Prepare(InsertRow);
}

// Defined here because the unique_ptr needs the complete DbRowWriter to delete it, and the header
// only declares that class.
TStatsCreditUpdate::~TStatsCreditUpdate() = default;

TQovStats::TQovStats()
{
    Clear();
}

// Rebuild depends on this between partners: AddLeg only adds, so a counter left out here would
// carry one partner's figures into the next one's row.
void TQovStats::Clear()
{
    FMatchId = 0;
    FPlayerId = 0;
    FLegsplayed = 0;
    FLegsWon = 0;
    FDarts = 0;
    FPoints = 0;
    FTons = 0;
    FTonPlus = 0;
    FMax = 0;
    FBestShot = 0;
    FId = 0;
    FWon = false;
    FAverage = 0;
    FAverage3 = 0;
}

// Of several rows of the player in the match the one with the lowest Id is read, the same one that
// Save updates.
qov::Result<void> TQovStats::Load(int AMatchid, int APlayerid, qov::DbConnection& AConnection)
{
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT *,") + qov::PlayersMatchHiout
                        + QStringLiteral(" AS Hiout FROM SingleStats WHERE PlayerId=:Pid AND MatchId=:Mid ORDER BY Id"),
                    qov::DbParams().bind(QStringLiteral("Mid"), AMatchid).bind(QStringLiteral("Pid"), APlayerid)))
        return qov::Failure{query.LastError()};
    // A missing row counts as success. The caller can't tell it from the result, and a reused
    // object still shows the figures of its former match.
    if (query.IsEmpty())
        return {};
    FId = query.AsInteger(tables::Id);
    FPlayerId = APlayerid;
    FMatchId = AMatchid;
    FDarts = query.AsInteger(singlestatsCol::Darts);
    FPoints = query.AsInteger(singlestatsCol::Points);
    FLegsplayed = query.AsInteger(singlestatsCol::LegsPlayed);
    FLegsWon = query.AsInteger(singlestatsCol::Legswon);
    FTons = query.AsInteger(singlestatsCol::Tons);
    FTonPlus = query.AsInteger(singlestatsCol::Tonplus);
    FMax = query.AsInteger(singlestatsCol::Maxs);
    // The checkout value comes from the computed Hiout column, while the stored BestShot also
    // arrives through the asterisk and is not read. A later Save of this object writes the
    // computed value into BestShot.
    FBestShot = query.AsInteger(QStringLiteral("Hiout"));
    ApplyWonRule();
    // The casts prevent an integer division: 501 points in 15 darts give 33.4 per dart and 100.2
    // per three darts. With no darts or no points both averages keep their former values.
    if (FDarts > 0 && FPoints > 0) {
        FAverage = float(FPoints) / float(FDarts);
        FAverage3 = 3.0f * float(FPoints) / float(FDarts);
    }
    return {};
}

Result<int> TQovStats::NumberOfLegsPlayed(int AMatchId, int APlayerId, qov::DbConnection& AConnection)
{
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT COUNT(*) AS Legs FROM Savedlegs WHERE FMatchId=? AND FPlayerId=?"),
                    {AMatchId, APlayerId}))
        return Failure{query.LastError()};
    return query.IsEmpty() ? 0 : query.AsInteger(QStringLiteral("Legs"));
}

qov::Result<void> TQovStats::Loadsinglestats(int AMatchid, int APlayerid, qov::DbConnection& AConnection)
{
    FLegsplayed = 0;
    return Collect(AMatchid, APlayerid, TEntryKind::Singles, 0, APlayerid, AConnection);
}

qov::Result<void> TQovStats::Edit(int AMatchid, int APlayerid, qov::DbConnection& AConnection, bool ASaveBestshot,
                                  TStatsCreditUpdate* AUpdate)
{
    if (APlayerid <= 0)
        return {};
    qov::DbConnection& connection = AConnection;
    // The counters are added by the database itself, never read, added to and
    // written back: two programs scoring on one file then never overwrite
    // each other's visits. The transaction takes the write lock before the
    // update, so that of two programs adding the first visit of a player only
    // one inserts his row; a transaction of the caller has taken it already
    // and holds the row with the rest of its writes. An empty column counts
    // as 0.
    std::optional<qov::DbTransaction> transaction;
    // Inside a caller's transaction the optional stays empty, and the commit below is then left to
    // the caller.
    if (!connection.InTransaction()) {
        transaction.emplace(connection);
        if (!transaction->Active())
            return qov::WriteFailed(connection.LastError());
    }
    bool updated = false;
    // The kept update fits only its own connection, compared by address, and only the form with
    // the larger best shot. Any other call runs the matching text with parameters bound by name.
    if (AUpdate && !ASaveBestshot && &AUpdate->FConnection == &connection) {
        qov::DbRowWriter& update = *AUpdate->FWriter;
        int at = 1;
        // These values are bound by position from 1, so their order must follow the parameters in
        // the text of CreditUpdate: the counters, the best shot, the match, the player.
        for (const int value :
             {FDarts, FPoints, FLegsplayed, FLegsWon, FTons, FTonPlus, FMax, FBestShot, AMatchid, APlayerid})
            update.Bind(at++, value);
        updated = update.Execute();
    } else {
        updated = connection.Execute(CreditUpdate(ASaveBestshot), RowParams(AMatchid, APlayerid));
    }
    if (!updated)
        return qov::WriteFailed(connection.LastError());
    // The count belongs to the update just run, so no other statement may come between. SQLite
    // counts a matched row even if its values stay the same, so a credit of zeros does not lead to
    // a second row.
    if (connection.RowsAffected() == 0 && !connection.Execute(InsertRow, RowParams(AMatchid, APlayerid)))
        return qov::WriteFailed(connection.LastError());
    if (transaction && !transaction->Commit())
        return qov::WriteFailed(connection.LastError());
    return {};
}

// No existing row is looked for and no transaction is opened here; a caller unsure whether the
// player has a row needs Edit or Save.
qov::Result<void> TQovStats::Insert(int AMatchid, int APlayerid, qov::DbConnection& AConnection)
{
    if (APlayerid > 0 && !AConnection.Execute(InsertRow, RowParams(AMatchid, APlayerid)))
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

// Binding by name lets one set of parameters serve the insert, which starts with the match and
// player, and the updates, which end with them. A new counter must be added here, in InsertRow, in
// CreditUpdate, in the positional list of Edit and in both lists of Save.
qov::DbParams TQovStats::RowParams(int AMatchid, int APlayerid) const
{
    qov::DbParams params;
    params.bind(QStringLiteral("Darts"), FDarts);
    params.bind(QStringLiteral("Points"), FPoints);
    params.bind(QStringLiteral("LegsPlayed"), FLegsplayed);
    params.bind(QStringLiteral("Legswon"), FLegsWon);
    params.bind(QStringLiteral("Tons"), FTons);
    params.bind(QStringLiteral("Tonplus"), FTonPlus);
    params.bind(QStringLiteral("Maxs"), FMax);
    params.bind(QStringLiteral("BestShot"), FBestShot);
    params.bind(QStringLiteral("MatchId"), AMatchid);
    params.bind(QStringLiteral("PlayerId"), APlayerid);
    return params;
}

// The integer division rounds down: of 5 legs 5 / 2 is 2, so 3 are needed, and of 4 legs 2 won is
// a draw and not a win.
void TQovStats::ApplyWonRule()
{
    if (FLegsplayed > 0)
        FWon = FLegsWon > FLegsplayed / 2;
}

// Opens no transaction itself, so looking up the row and writing it form one unit only inside the
// caller's, as in Rebuild.
qov::Result<void> TQovStats::Save(int AMatchid, int APlayerid, qov::DbConnection& AConnection)
{
    if (APlayerid <= 0)
        return {};
    // Of several rows of the player in the match only the first is the
    // player's row; the others are left as they are.
    qov::DbQuery first(&AConnection);
    if (!first.Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=? ORDER BY Id LIMIT 1"),
                    {AMatchid, APlayerid}))
        return qov::Failure{first.LastError()};
    qint64 id = 0;
    if (first.IsEmpty()) {
        if (!AConnection.Execute(InsertRow, RowParams(AMatchid, APlayerid)))
            return qov::Failure{AConnection.LastError()};
        // Must be read before another insert on this connection replaces it.
        id = AConnection.LastInsertId();
    } else {
        id = first.AsInt64(tables::Id);
        // A row that already holds the counters is not written again: a
        // rebuild of a file whose rows are right writes nothing.
        const std::pair<QLatin1StringView, int> counters[] = {
            {singlestatsCol::Darts, FDarts}, {singlestatsCol::Points, FPoints}, {singlestatsCol::LegsPlayed, FLegsplayed}, {singlestatsCol::Legswon, FLegsWon},
            {singlestatsCol::Tons, FTons},   {singlestatsCol::Tonplus, FTonPlus}, {singlestatsCol::Maxs, FMax},           {singlestatsCol::BestShot, FBestShot}};
        const bool same = std::all_of(std::begin(counters), std::end(counters), [&first](const auto& ACounter) {
            // An empty column counts as different even from a counter of 0, so the update turns it
            // into a stored 0.
            return !first.IsNull(ACounter.first) && first.AsInteger(ACounter.first) == ACounter.second;
        });
        if (!same
            && !AConnection.Execute(QStringLiteral("UPDATE SingleStats SET Darts=?,Points=?,LegsPlayed=?,Legswon=?,"
                                                   "Tons=?,Tonplus=?,Maxs=?,BestShot=? WHERE Id=?"),
                                    {FDarts, FPoints, FLegsplayed, FLegsWon, FTons, FTonPlus, FMax, FBestShot, id}))
            return qov::Failure{AConnection.LastError()};
    }
    // Runs also when the row was already right and nothing was written, so the derived fields
    // always match the counters after a successful save with legs.
    ApplyWonRule();
    if (FDarts > 0 && FPoints > 0)
        FAverage = float(FPoints) / float(FDarts);
    FId = int(id);
    return {};
}

namespace {

// One body serves the UTF-16 and the UTF-8 text, so both SplitLeg overloads count a leg alike.
template <class View>
void SplitLegText(TQovScoresplitter& ASplitter, TQovStats::TEntryKind AKind, View AText, int ADartsUsed, bool AWon)
{
    // Only the counters are read: no texts are made, and a singles entry
    // reads the side's counters (LegFigures).
    switch (AKind) {
    case TQovStats::TEntryKind::Singles:
        ASplitter.CountLeg(TQovScoresplitter::SplitKind::Singles, AText, 0, false,
                           TQovScoresplitter::PartnerCounts::Skipped);
        // Set after the split so that the leg's stored number of darts is what AddLeg finds in
        // Data(). The win is not passed to the splitter for singles; it reaches the counters
        // through AddLeg.
        ASplitter.Data().Darts = ADartsUsed;
        break;
    // For pairs and triples the darts and the win go into the splitter, because each partner's
    // figures are read from it separately.
    case TQovStats::TEntryKind::Pairs:
        ASplitter.CountLeg(TQovScoresplitter::SplitKind::Pairs, AText, ADartsUsed, AWon);
        break;
    case TQovStats::TEntryKind::Triples:
        ASplitter.CountLeg(TQovScoresplitter::SplitKind::Triples, AText, ADartsUsed, AWon);
        break;
    }
}

}  // namespace

void TQovStats::SplitLeg(TQovScoresplitter& ASplitter, TEntryKind AKind, QStringView AText, int ADartsUsed, bool AWon)
{
    SplitLegText(ASplitter, AKind, AText, ADartsUsed, AWon);
}

void TQovStats::SplitLeg(TQovScoresplitter& ASplitter, TEntryKind AKind, QUtf8StringView AText, int ADartsUsed,
                         bool AWon)
{
    SplitLegText(ASplitter, AKind, AText, ADartsUsed, AWon);
}

// The result refers into the splitter, so it must be used up before the next leg is split. A
// position other than 0 or 1 gives the third partner.
const TQovMatchdata& TQovStats::LegFigures(const TQovScoresplitter& ASplitter, TEntryKind AKind, int APosition)
{
    if (AKind == TEntryKind::Singles)
        return ASplitter.Data();
    switch (APosition) {
    case 0:
        return ASplitter.Player1();
    case 1:
        return ASplitter.Player2();
    default:
        return ASplitter.Player3();
    }
}

// A leg won in 15 darts with a checkout of 40 adds 1 to the legs played and won and 15 to the
// darts, and raises a best shot of 32 to 40. The outshot of a lost leg is ignored.
void TQovStats::AddLeg(const TQovMatchdata& AFigures, bool AWon)
{
    ++FLegsplayed;
    FDarts += AFigures.Darts;
    if (AWon) {
        ++FLegsWon;
        FBestShot = std::max(FBestShot, AFigures.Outshot);
    }
    FPoints += AFigures.Points;
    FTons += AFigures.Tons;
    FTonPlus += AFigures.TonPlus;
    FMax += AFigures.Max;
}

// The legs are found by the entry's id, but the object takes the player's id, which differs for
// pairs and triples. Figures are added to what the fields hold, which is why Rebuild clears first.
qov::Result<void> TQovStats::Collect(int AMatchid, int AEntryId, TEntryKind AKind, int APosition, int APlayerid,
                                     qov::DbConnection& AConnection)
{
    namespace legs = columns::savedlegs;
    qov::DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT FDartsUsed,FPointsleft,Gridtext FROM Savedlegs WHERE FMatchId=? "
                                   "AND FPlayerId=? ORDER BY FLegnum"),
                    {AMatchid, AEntryId}))
        return qov::Failure{query.LastError()};
    // An entry without stored legs is no failure: the ids and counters stay as they are, and after
    // the Clear of Rebuild a row of zeros is saved.
    if (query.RecordCount() > 0) {
        FPlayerId = APlayerid;
        FMatchId = AMatchid;
    }
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    // Declared outside the loop so that the readers of all rows share it.
    qov::DbFieldReader::Cache fieldIndexes;
    for (query.First(); !query.Eof(); query.Next()) {
        qov::DbFieldReader row(query, fieldIndexes);
        // A side with no points left has finished the leg and won it.
        const bool won = row.Integer(legs::FPointsleft) == 0;
        const QString text = row.String(legs::Gridtext);
        SplitLeg(splitter, AKind, text, row.Integer(legs::FDartsUsed), won);
        AddLeg(LegFigures(splitter, AKind, APosition), won);
    }
    return {};
}

// Reads the entry's legs anew for each partner. A failure returns before the commit, so the rows
// of earlier partners are not committed here either. Afterwards the object holds the figures of
// the last partner with a valid id.
qov::Result<void> TQovStats::Rebuild(int AMatchid, int AEntryId, TEntryKind AKind, std::initializer_list<int> APlayers,
                                     qov::DbConnection& AConnection)
{
    qov::DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return qov::WriteFailed(AConnection.LastError());
    int position = 0;
    for (const int player : APlayers) {
        // The position advances before a missing partner is skipped: with the ids 0 and 7, player
        // 7 still gets position 1 and thus the second partner's visits.
        const int partner = position++;
        if (player <= 0)
            continue;
        Clear();
        if (const qov::Result<void> collected = Collect(AMatchid, AEntryId, AKind, partner, player, AConnection);
            !collected)
            return qov::WriteFailed(collected.error());
        if (const qov::Result<void> saved = Save(AMatchid, player, AConnection); !saved)
            return qov::WriteFailed(saved.error());
    }
    if (!transaction.Commit())
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

// In singles the legs are stored under the player's own id, so he is both the entry and its only
// partner.
qov::Result<void> TQovStats::RebuildSingleStats(int AMatchid, int APlayerid, qov::DbConnection& AConnection)
{
    return Rebuild(AMatchid, APlayerid, TEntryKind::Singles, {APlayerid}, AConnection);
}

// The order of the player ids decides whose visits each one gets: the first id takes the figures
// of Player1, the second those of Player2. Swapped ids would swap the two rows.
qov::Result<void> TQovStats::RebuildPairsStats(int AMatchid, int APairId, int APlayerid1, int APlayerid2,
                                               qov::DbConnection& AConnection)
{
    return Rebuild(AMatchid, APairId, TEntryKind::Pairs, {APlayerid1, APlayerid2}, AConnection);
}

// As with pairs, the ids must come in the order of the partners; the third one takes the figures
// of Player3.
qov::Result<void> TQovStats::RebuildTriplesStats(int AMatchid, int ATriplesId, int APlayerid1, int APlayerid2,
                                                 int APlayerId3, qov::DbConnection& AConnection)
{
    return Rebuild(AMatchid, ATriplesId, TEntryKind::Triples, {APlayerid1, APlayerid2, APlayerId3}, AConnection);
}

}  // namespace qov
