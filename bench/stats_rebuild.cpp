// The statistics of a whole file: rebuilding every match, listing a player's
// matches, and deleting a played match, on a small file and on files of
// 1,000 to 10,000 matches (10 legs a match).

#include "bench/support/BenchMatchFile.h"
#include "bench/support/StatementCount.h"
#include "engine/stats/AllStatsRebuild.h"
#include "platform/DbQuery.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/stats/QovPlayerStats.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kLegsPerMatch = 10;
// The player whose matches are listed plays the first 600 matches of a file.
constexpr int kListedPlayer = 11;
constexpr int kListedMatches = 600;

// One generated file per size (matches of kLegsPerMatch legs), made once and
// shared by the benchmarks; 5,000 matches make 50,000 legs.
MatchFile* GeneratedFile(benchmark::State& AState, int AMatches)
{
    // Keyed by the number of matches and kept until the process ends, so benchmarks that ask for
    // the same size work on the same file. A benchmark that adds or deletes rows has to leave the
    // file as it found it, or the counts checked by the others no longer hold.
    static std::map<int, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[AMatches];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!file->FillOtherMatches(AState, 0))
            return nullptr;
        // Both ids follow the same remainder, so from match 600 on the two players are always 10
        // apart and never the same: match 645 has remainder 5 and is played by 25 and 35. These
        // ids run from 20 to 69, so player 11 gets no matches beyond his 600.
        for (int match = 0; match < AMatches; ++match)
            file->PlayedMatch(kLegsPerMatch, match < kListedMatches ? kListedPlayer : 20 + match % 40,
                              30 + match % 40);
    }
    // Set on each call and not only when the file is made: the call before may have been for
    // another size, and the shared connection would still point at that file.
    qov::SetSharedConnection(&file->Db());
    return file.get();
}

void BM_DeleteTenLegMatch(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        AState.PauseTiming();
        // The match to delete is played untimed and deleted in the same round, so the file is back
        // at its size for the next round and for the benchmarks that share it.
        const int match = file->PlayedMatch(kLegsPerMatch, 11, 12);
        AState.ResumeTiming();
        if (!TQovMatchlog::DeleteMatch(match, file->Db())) {
            AState.SkipWithError("delete failed");
            break;
        }
    }
}
BENCHMARK(BM_DeleteTenLegMatch)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ListPlayerMatchStats(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        const auto list = ListPlayerMatchStats(kListedPlayer, -1, QDate(), file->Db());
        // A file smaller than 600 matches holds only matches of the listed player: 60 are expected
        // for the size 60, and 600 for the size 5,000.
        if (!list || list.value().size() != size_t(std::min<int64_t>(AState.range(0), kListedMatches))) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
        benchmark::DoNotOptimize(list.value().data());
    }
}
BENCHMARK(BM_ListPlayerMatchStats)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond);

// The visits of a score-sheet text ("score;left;" each) of 100 and more.
int TonsOfText(const QString& AText)
{
    int tons = 0;
    // Scores stand at the even places and the points left at the odd ones, hence the step of two:
    // "60;441;100;341;" gives the cells 60, 441, 100 and 341, of which 60 and 100 are looked at
    // and one counts. Skipping empty parts drops the piece after the last semicolon.
    const QList<QStringView> cells = QStringView(AText).split(u';', Qt::SkipEmptyParts);
    for (qsizetype cell = 0; cell < cells.size(); cell += 2)
        tons += cells[cell].toInt() >= 100 ? 1 : 0;
    return tons;
}

// The list's reads as one bare statement: each of the player's rows with
// the score sheets of his legs, every text split into its visits.
void BM_ListPlayerMatchStatsPlain(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        struct Row {
            int Id = 0;
            int Darts = 0;
            int Points = 0;
            int Tons = 0;
        };
        std::vector<Row> list;
        DbQuery query(&file->Db());
        // The left join keeps a statistics row whose match has no saved legs, so the number of
        // rows listed does not depend on the legs. The order brings the legs of one statistics row
        // together, which the grouping below relies on.
        query.Open(QStringLiteral("SELECT S.Id,S.Darts,S.Points,L.Gridtext FROM SingleStats AS S LEFT JOIN Savedlegs "
                                  "AS L ON L.FMatchId=S.MatchId AND L.FPlayerId=S.PlayerId WHERE S.PlayerId=? "
                                  "ORDER BY S.MatchId,S.Id,L.FLegnum"),
                   {kListedPlayer});
        for (query.First(); !query.Eof(); query.Next()) {
            // A new entry starts when the statistics id changes; the other legs of the same id
            // only add their tons. With ten legs a match, ten result rows become one entry.
            if (list.empty() || list.back().Id != query.AsInteger(0))
                list.push_back({query.AsInteger(0), query.AsInteger(1), query.AsInteger(2), 0});
            list.back().Tons += TonsOfText(query.AsString(3));
        }
        if (list.size() != size_t(std::min<int64_t>(AState.range(0), kListedMatches))) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ListPlayerMatchStatsPlain)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond);

// The generated file of the size with the statistics rows and checkouts that
// play leaves (the file is made with rows that lack their figures): one
// rebuild, untimed, writes them, so that a timed rebuild, ours and the
// plain side, reads a file whose rows are right and writes nothing unless
// the rows are made wrong before it.
MatchFile* RebuiltFile(benchmark::State& AState, int AMatches)
{
    // A size is entered only after its rebuild succeeded, so a failed one is tried again on the
    // next call.
    static std::set<int> rebuilt;
    MatchFile* file = GeneratedFile(AState, AMatches);
    if (!file || rebuilt.contains(AMatches))
        return file;
    const Result<TRebuildAllResult> result = RebuildAllMatchStats({}, file->Db());
    if (!result || !result.value().Ok()) {
        AState.SkipWithError("rebuild failed");
        return nullptr;
    }
    rebuilt.insert(AMatches);
    return file;
}

// The files the rebuild and its plain side run on, each rebuilt three times.
void RebuildSizes(benchmark::internal::Benchmark* ABenchmark)
{
    ABenchmark->Arg(60)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
}

// The rebuild as bare statements of the engine over the singles matches of
// the generated file: the file-wide deletes of broken statistics rows and of
// checkouts of matches no longer logged in one transaction, then in
// transactions of 500 matches, each batch's legs, statistics rows and
// checkouts read with one statement each, every leg's visits counted, and
// only the rows that differ written with prepared statements run for each
// row: a leg's running counters, a player's row, a match's checkouts anew.
class PlainRebuild {
public:
    explicit PlainRebuild(sqlite3* ADb) : FDb(ADb)
    {
        // The matches come in the order of their ids, and the three batch reads below sort by
        // match id first. RebuildMatch walks them side by side and finds no rows for a match if
        // one of these orders changes.
        FListed = Prepare("SELECT Id,MatchType,Gametype,Playertype,TheDate FROM Matchlog ORDER BY Id");
        FPlayertypes = Prepare("SELECT Id,Playertype FROM Players");
        // Within a match the legs must come in the order they were played, because the counters
        // stored with a leg are running totals of its side. The column order is fixed too: LegOf
        // reads by position.
        FLegs = Prepare("SELECT Id,FMatchId,FScoreside,FLegnum,FPlayerId,FPointsleft,FDartsUsed,FGameFormat,FTons,"
                        "FTonplus,FMaximums,Gridtext FROM Savedlegs WHERE FMatchId BETWEEN ? AND ? "
                        "ORDER BY FMatchId,FLegnum,FScoreside,Id");
        // The last column tells whether the eight figures are all present. SQLite hands a NULL out
        // as the integer 0, so without it a missing figure would pass for a correct zero and the
        // row would not be written.
        FStats = Prepare("SELECT Id,MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot,"
                         "Darts IS NOT NULL AND Points IS NOT NULL AND LegsPlayed IS NOT NULL AND Legswon IS NOT NULL "
                         "AND Tons IS NOT NULL AND Tonplus IS NOT NULL AND Maxs IS NOT NULL AND BestShot IS NOT NULL "
                         "FROM SingleStats WHERE MatchId BETWEEN ? AND ? ORDER BY MatchId,Id");
        FCheckouts = Prepare("SELECT MatchId,PlayerId,Darts,Outshot,LegFormat,MatchType,Playertype,Legnum,TheDate,"
                             "Comments IS NOT NULL FROM DartsOut WHERE MatchId BETWEEN ? AND ? ORDER BY MatchId,Id");
        FBroken = Prepare("DELETE FROM SingleStats WHERE Darts<0 OR Points<0");
        FUnlogged = Prepare("DELETE FROM DartsOut WHERE MatchType IN (0,1,2) AND NOT EXISTS "
                            "(SELECT 1 FROM Matchlog WHERE Matchlog.Id=DartsOut.MatchId)");
        FBands = Prepare("UPDATE Savedlegs SET FTons=?,FTonplus=?,FMaximums=? WHERE Id=?");
        FUpdateStats = Prepare("UPDATE SingleStats SET Darts=?,Points=?,LegsPlayed=?,Legswon=?,Tons=?,Tonplus=?,"
                               "Maxs=?,BestShot=? WHERE Id=?");
        FInsertStats = Prepare("INSERT INTO SingleStats (Darts,Points,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot,"
                               "MatchId,PlayerId) VALUES(?,?,?,?,?,?,?,?,?,?)");
        FDeleteCheckouts = Prepare("DELETE FROM DartsOut WHERE MatchId=?");
        FInsertCheckout = Prepare("INSERT INTO DartsOut (Outshot,Darts,TheDate,PlayerId,LegFormat,PlayerType,MatchId,"
                                  "MatchType,LegNum) VALUES(?,?,?,?,?,?,?,?,?)");
        FBegin = Prepare("BEGIN");
        FCommit = Prepare("COMMIT");
    }
    ~PlainRebuild()
    {
        for (sqlite3_stmt* statement : FStatements)
            sqlite3_finalize(statement);
    }
    // A copy would hold the same statements, and both destructors would finalize them.
    PlainRebuild(const PlainRebuild&) = delete;
    PlainRebuild& operator=(const PlainRebuild&) = delete;

    // Rebuilds every match; false when a statement failed.
    bool Run()
    {
        std::vector<Match> matches;
        while (sqlite3_step(FListed) == SQLITE_ROW)
            matches.push_back({sqlite3_column_int(FListed, 0), sqlite3_column_int(FListed, 1),
                               sqlite3_column_int(FListed, 2), sqlite3_column_int(FListed, 3), Text(FListed, 4)});
        sqlite3_reset(FListed);
        std::unordered_map<int, int> playertypes;
        // The map of player types is new in each run, so the flag has to start over with it. Left
        // set from the run before, the map would stay empty and the checkouts would be written
        // with the type 0.
        FTypesRead = false;
        // The checkouts of unlogged matches are deleted only when the log holds a match. On an
        // empty log the condition would be true for every checkout of the types 0, 1 and 2, and
        // they would all go.
        bool ok = Run(FBegin) && Run(FBroken) && (matches.empty() || Run(FUnlogged)) && Run(FCommit);
        // A file of 1,000 matches takes two batches, one of 60 a single shorter one. The rows are
        // read by the range from the first to the last match id of the batch, which works because
        // the matches are sorted by id.
        for (std::size_t first = 0; ok && first < matches.size(); first += kBatch) {
            const std::size_t end = std::min(matches.size(), first + kBatch);
            ok = Run(FBegin) && ReadBatch(matches[first].Id, matches[end - 1].Id);
            for (std::size_t at = first; ok && at < end; ++at)
                ok = RebuildMatch(matches[at], playertypes);
            ok = ok && Run(FCommit);
        }
        return ok;
    }

private:
    static constexpr std::size_t kBatch = 500;

    struct Match {
        int Id = 0;
        int MatchType = 0;
        int Gametype = 0;
        int Playertype = 0;
        std::string Date;
    };
    struct Leg {
        sqlite3_int64 Id = 0;
        int MatchId = 0;
        int Side = 0;
        int Legnum = 0;
        int PlayerId = 0;
        int Pointsleft = 0;
        int Darts = 0;
        int Format = 0;
        // Visits of 100 to 139, of 140 to 179 and of 180, in this order, as stored with the leg:
        // the running totals of its side up to and including this leg.
        int Bands[3] = {};
        std::string Text;
    };
    struct Stats {
        sqlite3_int64 Id = 0;
        int MatchId = 0;
        // The player id comes first, then points, darts, legs played, legs won, tons, ton-plus,
        // 180s and best shot. The comparison in RebuildMatch therefore starts at index 1.
        int Counters[9] = {};
        bool Complete = false;
    };
    struct Checkout {
        int MatchId = 0;
        // Player id, darts, outshot, leg format, match type, player type and leg number, in the
        // column order of the checkout query. RebuildMatch fills new checkouts in the same order,
        // so that old and new can be compared value by value.
        int Values[7] = {};
        std::string Date;
        bool DateNull = false;
        bool Comments = false;
    };

    sqlite3_stmt* Prepare(const char* ASql)
    {
        // The pointer stays null when the SQL does not compile, for instance because a column is
        // missing. Stepping a null statement gives an error code, so Run then returns false, and
        // finalizing it does nothing.
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(FDb, ASql, -1, &statement, nullptr);
        FStatements.push_back(statement);
        return statement;
    }
    static bool Run(sqlite3_stmt* AStatement)
    {
        const int rc = sqlite3_step(AStatement);
        // Reset after success and failure alike: SQLite refuses new bindings on a statement that
        // was stepped and not reset, and the writing statements are bound anew for each row.
        sqlite3_reset(AStatement);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    static std::string Text(sqlite3_stmt* AStatement, int AColumn)
    {
        // The text belongs to the statement and is gone after its next step or reset, so it is
        // copied here. A NULL becomes an empty string; where the difference counts, as with the
        // date of a checkout, the column type is asked as well.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStatement, AColumn));
        return text ? std::string(text, std::size_t(sqlite3_column_bytes(AStatement, AColumn))) : std::string();
    }
    template <class Row, class Make>
    bool ReadRows(sqlite3_stmt* AStatement, int AFirst, int ALast, std::vector<Row>& ARows, Make AMake)
    {
        ARows.clear();
        sqlite3_bind_int(AStatement, 1, AFirst);
        sqlite3_bind_int(AStatement, 2, ALast);
        // The loop ends on the last row as well as on an error; only the code kept here tells them
        // apart, so a read that broke off is not taken for a complete one.
        int rc;
        while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW)
            ARows.push_back(AMake(AStatement));
        sqlite3_reset(AStatement);
        return rc == SQLITE_DONE;
    }
    static Leg LegOf(sqlite3_stmt* ARow)
    {
        Leg leg{sqlite3_column_int64(ARow, 0),
                sqlite3_column_int(ARow, 1),
                sqlite3_column_int(ARow, 2),
                sqlite3_column_int(ARow, 3),
                sqlite3_column_int(ARow, 4),
                sqlite3_column_int(ARow, 5),
                sqlite3_column_int(ARow, 6),
                sqlite3_column_int(ARow, 7),
                {},
                Text(ARow, 11)};
        for (int band = 0; band < 3; ++band)
            leg.Bands[band] = sqlite3_column_int(ARow, 8 + band);
        return leg;
    }
    static Stats StatsOf(sqlite3_stmt* ARow)
    {
        Stats stats{sqlite3_column_int64(ARow, 0), sqlite3_column_int(ARow, 1), {}, sqlite3_column_int(ARow, 11) != 0};
        for (int counter = 0; counter < 9; ++counter)
            stats.Counters[counter] = sqlite3_column_int(ARow, 2 + counter);
        return stats;
    }
    static Checkout CheckoutOf(sqlite3_stmt* ARow)
    {
        Checkout checkout{sqlite3_column_int(ARow, 0),
                          {},
                          Text(ARow, 8),
                          sqlite3_column_type(ARow, 8) == SQLITE_NULL,
                          sqlite3_column_int(ARow, 9) != 0};
        for (int value = 0; value < 7; ++value)
            checkout.Values[value] = sqlite3_column_int(ARow, 1 + value);
        return checkout;
    }
    bool ReadBatch(int AFirst, int ALast)
    {
        // The three positions move forward together with the matches of the batch and point into
        // the row lists, which are replaced here, so they return to the start with them.
        FLegRow = FStatsRow = FCheckoutRow = 0;
        return ReadRows(FLegs, AFirst, ALast, FLegRows, LegOf) && ReadRows(FStats, AFirst, ALast, FStatsRows, StatsOf)
               && ReadRows(FCheckouts, AFirst, ALast, FCheckoutRows, CheckoutOf);
    }

    // A singles match: each side's running counters, each player's row
    // (points, darts, legs, legs won, tons, ton-plus, 180s, best shot) and a
    // checkout for each won leg.
    bool RebuildMatch(const Match& AMatch, std::unordered_map<int, int>& APlayertypes)
    {
        // The totals run on over the legs of a side: with one visit of 100 in its first leg and
        // one of 140 in its second, the first leg is stored with 1 and 0, the second with 1 and 1.
        // The players below are counted apart, by id and not by side.
        std::map<int, std::array<int, 3>> running;
        std::vector<std::pair<int, std::array<int, 9>>> players;
        std::vector<Checkout> checkouts;
        for (; FLegRow < FLegRows.size() && FLegRows[FLegRow].MatchId == AMatch.Id; ++FLegRow) {
            const Leg& leg = FLegRows[FLegRow];
            int bands[3] = {};
            int points = 0;
            int last = 0;
            bool visit = true;
            // Score and points left alternate, so every second cell is a visit. "180;321;121;200;"
            // gives 301 points, one 180, one ton and 121 as the last visit. An empty cell still
            // flips the flag and so keeps its place, but adds nothing and leaves the last visit as
            // it was. The conversion stops at the semicolon by itself.
            for (const char* cell = leg.Text.c_str(); *cell;) {
                const char* next = cell;
                while (*next && *next != ';')
                    ++next;
                if (visit && next != cell) {
                    last = std::atoi(cell);
                    points += last;
                    if (last == 180)
                        ++bands[2];
                    else if (last >= 140)
                        ++bands[1];
                    else if (last >= 100)
                        ++bands[0];
                }
                visit = !visit;
                cell = *next ? next + 1 : next;
            }
            std::array<int, 3>& side = running[leg.Side];
            for (int band = 0; band < 3; ++band)
                side[std::size_t(band)] += bands[band];
            if (side[0] != leg.Bands[0] || side[1] != leg.Bands[1] || side[2] != leg.Bands[2]) {
                sqlite3_bind_int(FBands, 1, side[0]);
                sqlite3_bind_int(FBands, 2, side[1]);
                sqlite3_bind_int(FBands, 3, side[2]);
                sqlite3_bind_int64(FBands, 4, leg.Id);
                if (!Run(FBands))
                    return false;
            }
            // Left only after the counters of the side are settled: a leg without a player still
            // counts for the running totals, but has nobody to give a statistics row or a checkout
            // to.
            if (leg.PlayerId <= 0)
                continue;
            auto player = std::find_if(players.begin(), players.end(),
                                       [&leg](const auto& ARow) { return ARow.first == leg.PlayerId; });
            if (player == players.end())
                player = players.insert(players.end(), {leg.PlayerId, {}});
            const bool won = leg.Pointsleft == 0;
            std::array<int, 9>& row = player->second;
            row[0] += points;
            row[1] += leg.Darts;
            row[2] += 1;
            row[3] += won ? 1 : 0;
            for (int band = 0; band < 3; ++band)
                row[std::size_t(4 + band)] += bands[band];
            if (won) {
                // In a won leg the last visit is the one that finished it, so it serves as best
                // shot and as outshot. Legs finished with 40 and 121 leave a best shot of 121;
                // lost legs do not touch it.
                row[7] = std::max(row[7], last);
                // The player types, read once a rebuild when a checkout first needs one.
                if (!FTypesRead) {
                    while (sqlite3_step(FPlayertypes) == SQLITE_ROW)
                        APlayertypes.emplace(sqlite3_column_int(FPlayertypes, 0), sqlite3_column_int(FPlayertypes, 1));
                    sqlite3_reset(FPlayertypes);
                    FTypesRead = true;
                }
                // A player who is not in the table gets the type 0.
                const auto type = APlayertypes.find(leg.PlayerId);
                checkouts.push_back({AMatch.Id,
                                     {leg.PlayerId, leg.Darts, last, leg.Format, AMatch.MatchType,
                                      type == APlayertypes.end() ? 0 : type->second, leg.Legnum},
                                     AMatch.Date,
                                     false,
                                     false});
            }
        }
        const std::size_t statsEnd = Following(FStatsRows, FStatsRow, AMatch.Id);
        for (const auto& [player, counters] : players) {
            const Stats* kept = nullptr;
            for (std::size_t at = FStatsRow; at < statsEnd && !kept; ++at)
                if (FStatsRows[at].Counters[0] == player)
                    kept = &FStatsRows[at];
            // Compares the eight figures after the player id. A row that has them right and
            // complete is left alone, which is why a rebuild of a correct file writes nothing
            // here.
            if (kept && kept->Complete && std::equal(counters.begin(), counters.begin() + 8, kept->Counters + 1))
                continue;
            // The counters in the order of the statements: darts, points,
            // legs, legs won, tons, ton-plus, 180s, best shot.
            sqlite3_stmt* write = kept ? FUpdateStats : FInsertStats;
            // Points and darts change places between the counters and the statements. The first
            // eight parameters are the same for both statements; from the ninth on they differ:
            // the update takes the id of its row, the insert the match and the player.
            const int values[8] = {counters[1], counters[0], counters[2], counters[3],
                                   counters[4], counters[5], counters[6], counters[7]};
            for (int value = 0; value < 8; ++value)
                sqlite3_bind_int(write, value + 1, values[value]);
            if (kept) {
                sqlite3_bind_int64(write, 9, kept->Id);
            } else {
                sqlite3_bind_int(write, 9, AMatch.Id);
                sqlite3_bind_int(write, 10, player);
            }
            if (!Run(write))
                return false;
        }
        // Moved past the rows of this match even when none was used, or the next match would find
        // these rows in front of its own and take itself for one without statistics.
        FStatsRow = statsEnd;
        const std::size_t checkoutsEnd = Following(FCheckoutRows, FCheckoutRow, AMatch.Id);
        // The number is compared first because the comparison after it takes its length from the
        // new checkouts alone and would read past the kept ones if there were fewer. Both lists
        // are in leg order, the kept ones through their ids. A kept checkout with a comment or
        // without a date counts as different.
        const bool same = checkoutsEnd - FCheckoutRow == checkouts.size()
                          && std::equal(checkouts.begin(), checkouts.end(), FCheckoutRows.begin() + long(FCheckoutRow),
                                        [](const Checkout& ANew, const Checkout& AKept) {
                                            return std::equal(ANew.Values, ANew.Values + 7, AKept.Values)
                                                   && ANew.Date == AKept.Date && !AKept.DateNull && !AKept.Comments;
                                        });
        // Has to come before the return for equal checkouts, so that the next match starts at its
        // own rows.
        FCheckoutRow = checkoutsEnd;
        if (same)
            return true;
        // Runs also when the match has no won leg left: its old checkouts go and none are added.
        sqlite3_bind_int(FDeleteCheckouts, 1, AMatch.Id);
        if (!Run(FDeleteCheckouts))
            return false;
        for (const Checkout& checkout : checkouts) {
            const int* values = checkout.Values;
            sqlite3_bind_int(FInsertCheckout, 1, values[2]);
            sqlite3_bind_int(FInsertCheckout, 2, values[1]);
            // SQLite does not copy the date, it only keeps the pointer. The string lives in the
            // list of new checkouts until the loop is done, and each round binds its own before
            // the statement runs.
            sqlite3_bind_text(FInsertCheckout, 3, checkout.Date.data(), int(checkout.Date.size()), SQLITE_STATIC);
            sqlite3_bind_int(FInsertCheckout, 4, values[0]);
            sqlite3_bind_int(FInsertCheckout, 5, values[3]);
            sqlite3_bind_int(FInsertCheckout, 6, values[5]);
            sqlite3_bind_int(FInsertCheckout, 7, AMatch.Id);
            sqlite3_bind_int(FInsertCheckout, 8, values[4]);
            sqlite3_bind_int(FInsertCheckout, 9, values[6]);
            if (!Run(FInsertCheckout))
                return false;
        }
        return true;
    }
    // The end of the rows of the match among a table's rows from AFrom on.
    template <class Row>
    static std::size_t Following(const std::vector<Row>& ARows, std::size_t AFrom, int AMatchId)
    {
        while (AFrom < ARows.size() && ARows[AFrom].MatchId == AMatchId)
            ++AFrom;
        return AFrom;
    }

    // Borrowed: the connection is not closed here and has to outlive this object, whose destructor
    // still finalizes statements on it.
    sqlite3* FDb;
    std::vector<sqlite3_stmt*> FStatements;
    sqlite3_stmt* FListed = nullptr;
    sqlite3_stmt* FPlayertypes = nullptr;
    sqlite3_stmt* FLegs = nullptr;
    sqlite3_stmt* FStats = nullptr;
    sqlite3_stmt* FCheckouts = nullptr;
    sqlite3_stmt* FBroken = nullptr;
    sqlite3_stmt* FUnlogged = nullptr;
    sqlite3_stmt* FBands = nullptr;
    sqlite3_stmt* FUpdateStats = nullptr;
    sqlite3_stmt* FInsertStats = nullptr;
    sqlite3_stmt* FDeleteCheckouts = nullptr;
    sqlite3_stmt* FInsertCheckout = nullptr;
    sqlite3_stmt* FBegin = nullptr;
    sqlite3_stmt* FCommit = nullptr;
    bool FTypesRead = false;
    std::vector<Leg> FLegRows;
    std::vector<Stats> FStatsRows;
    std::vector<Checkout> FCheckoutRows;
    std::size_t FLegRow = 0;
    std::size_t FStatsRow = 0;
    std::size_t FCheckoutRow = 0;
};

// Every leg counter, statistics row and checkout of the file (the
// checkouts without their ids, which a rewrite renews), as text.
std::string RebuiltRows(sqlite3* ADb)
{
    std::string rows;
    for (const char* select :
         {"SELECT Id,FTons,FTonplus,FMaximums FROM Savedlegs ORDER BY Id", "SELECT * FROM SingleStats ORDER BY Id",
          "SELECT MatchId,PlayerId,Darts,Outshot,LegFormat,MatchType,PlayerType,LegNum,TheDate,"
          "Comments FROM DartsOut ORDER BY MatchId,Id"}) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(ADb, select, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // A NULL is spelled out, so that it differs from a zero and from an empty text
                // when two states of the file are compared.
                rows.append(text ? text : "null").push_back(',');
            }
            rows.push_back('\n');
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

// Makes every leg's counters, player's row and checkout wrong.
void SpoilRows(sqlite3* ADb)
{
    // One wrong figure is enough to have the whole row written again. Darts and points of the
    // statistics rows are left alone, and none becomes negative, so the delete of broken rows does
    // not remove them.
    sqlite3_exec(ADb,
                 "BEGIN;UPDATE Savedlegs SET FMaximums=99;UPDATE SingleStats SET Maxs=99;"
                 "UPDATE DartsOut SET Darts=99;COMMIT",
                 nullptr, nullptr, nullptr);
}

// Whether the plain side writes what ours writes on the spoiled file of the
// size and leaves it as ours does: checked once a size, before it is timed.
bool PlainWritesOurRows(benchmark::State& AState, MatchFile& AFile, PlainRebuild& APlain)
{
    static std::set<int> checked;
    if (checked.contains(int(AState.range(0))))
        return true;
    sqlite3* db = AFile.Db().handle()->db;
    // The state after the untimed rebuild is the measure for both sides. The rows are spoiled
    // again between the two, or the plain side would find the work done by ours and pass without
    // writing.
    const std::string kept = RebuiltRows(db);
    SpoilRows(db);
    const Result<TRebuildAllResult> ours = RebuildAllMatchStats({}, AFile.Db());
    const std::string oursRows = RebuiltRows(db);
    SpoilRows(db);
    const bool plainRan = APlain.Run();
    if (!ours || !ours.value().Ok() || !plainRan || oursRows != RebuiltRows(db) || oursRows != kept)
        return false;
    // Noted only when the rows of both sides match the state at the start, so the file goes into
    // the timing as RebuiltFile left it.
    checked.insert(int(AState.range(0)));
    return true;
}

// Our rebuild, or its plain side, timed on the file of the size: with
// ASpoil, every leg's counters, player's row and checkout is made wrong
// before each rebuild (untimed), so that the rebuild writes them all again.
template <bool Plain>
void TimedRebuild(benchmark::State& AState, bool ASpoil)
{
    MatchFile* file = RebuiltFile(AState, int(AState.range(0)));
    if (!file)
        return;
    sqlite3* db = file->Db().handle()->db;
    // Made once before the timed loop, so preparing the statements is not part of the measured
    // time; the rounds reuse them.
    std::optional<PlainRebuild> plain;
    if constexpr (Plain) {
        plain.emplace(db);
        if (!PlainWritesOurRows(AState, *file, *plain)) {
            AState.SkipWithError("the plain rebuild does not write the rows of ours");
            return;
        }
    }
    int reported = 0;
    qov::bench::StatementCount count;
    for (auto _ : AState) {
        if (ASpoil) {
            AState.PauseTiming();
            SpoilRows(db);
            AState.ResumeTiming();
        }
        // Begins after the spoiling, so that its updates are not counted with the statements of
        // the rebuild.
        count.Watch(db);
        bool ok = false;
        if constexpr (Plain) {
            ok = plain->Run();
        } else {
            const Result<TRebuildAllResult> result =
                RebuildAllMatchStats([&reported](int ADone, int) { reported = ADone; }, file->Db());
            // The last progress reported has to equal the number of matches in the result, so a
            // rebuild whose progress stops short counts as failed.
            ok = result && result.value().Ok() && reported == result.value().Matches;
        }
        count.Stop();
        if (!ok) {
            AState.SkipWithError("rebuild failed");
            break;
        }
    }
    count.Report(AState);
    if constexpr (!Plain)
        AState.counters["matches"] = reported;
}

void BM_RebuildAllMatchStats(benchmark::State& AState)
{
    TimedRebuild<false>(AState, false);
}
BENCHMARK(BM_RebuildAllMatchStats)->Apply(RebuildSizes);

void BM_RebuildAllMatchStatsPlain(benchmark::State& AState)
{
    TimedRebuild<true>(AState, false);
}
BENCHMARK(BM_RebuildAllMatchStatsPlain)->Apply(RebuildSizes);

void BM_RebuildAllMatchStatsWrites(benchmark::State& AState)
{
    TimedRebuild<false>(AState, true);
}
BENCHMARK(BM_RebuildAllMatchStatsWrites)->Apply(RebuildSizes);

void BM_RebuildAllMatchStatsWritesPlain(benchmark::State& AState)
{
    TimedRebuild<true>(AState, true);
}
BENCHMARK(BM_RebuildAllMatchStatsWritesPlain)->Apply(RebuildSizes);

}  // namespace
