// A stored match opened again: 1,000 stored matches written as score files,
// the leg viewer opened on a match of 20 legs, and the match editor's save
// of a match of 20 legs (the score file written and stored as a new match)
// beside a plain program that writes the same rows with bare statements.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PlainCopy.h"
#include "bench/support/StatementCount.h"
#include "engine/publishing/ScoreXmlExport.h"
#include "engine/scoring/MatchEditorGrid.h"
#include "storage/records/QovSetupGame.h"
#include "ui/publishing/ScoreXmlImport.h"
#include "ui/scoring/ShowMatchWindow.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;
using qov::bench::MatchFile;
using qov::bench::OperatorAnswers;

namespace {

constexpr int kExportedMatches = 1000;
constexpr int kExportedLegs = 9;
constexpr int kViewedLegs = 20;

void BM_ExportMatchesToXml(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 0))
        return;
    std::vector<TScoreXmlExportRow> rows;
    for (int i = 1; i <= kExportedMatches; ++i)
        rows.push_back({file.PlayedMatch(kExportedLegs, 11, 12), u"Ann v Bob"_s, i});
    QTemporaryDir folder;
    for (auto _ : AState) {
        const Result<int> written = ExportMatchesToXML(rows, folder.path(), file.Db());
        if (!written || written.value() != kExportedMatches) {
            AState.SkipWithError("the matches could not be exported");
            break;
        }
    }
    AState.counters["matches"] = kExportedMatches;
}
BENCHMARK(BM_ExportMatchesToXml)->Unit(benchmark::kMillisecond);

void BM_OpenLegViewer(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, 0))
        return;
    const int match = file.PlayedMatch(kViewedLegs, 11, 12);
    for (auto _ : AState) {
        TfrmShow* viewer = OpenShowMatch(0, match, nullptr, file.Db());
        if (viewer->LegCount() != kViewedLegs) {
            AState.SkipWithError("the legs were not shown");
            delete viewer;
            break;
        }
        AState.PauseTiming();
        delete viewer;
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLegViewer)->Unit(benchmark::kMillisecond);

// The editor's grid of 20 legs, each won by the side that throws first in
// nine darts against two visits of 60.
TEditorRows TwentyLegs()
{
    TEditorRows rows;
    for (int i = 0; i < 3; ++i)
        rows.AddColumn();
    for (int leg = 0; leg < kViewedLegs; ++leg) {
        const int row = rows.RowCount();
        rows.InsertRows(row, 2);
        const bool leftWins = leg % 2 == 0;
        for (const int side : {0, 1}) {
            const bool wins = (side == 0) == leftWins;
            const QList<int> visits = wins ? QList<int>{180, 180, 141} : QList<int>{60, 60};
            for (int i = 0; i < visits.size(); ++i)
                rows.SetCell(kEditorFirstVisitColumn + i, row + side, QString::number(visits[i]));
            rows.SetCell(0, row + side, side == 0 ? u"Ann Lee"_s : u"Bob Hart"_s);
            rows.SetCell(3, row + side, QString::number(3 * visits.size()));
            rows.SetCell(5, row + side, wins ? u"501"_s : u"120"_s);
        }
    }
    RenumberEditorRows(rows, 501);
    return rows;
}

// The match file with the two players of the twenty legs.
bool TwentyLegsFile(benchmark::State& AState, MatchFile& AFile)
{
    if (!AFile.FillOtherMatches(AState, 0))
        return false;
    AFile.Db().Execute(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (11,'Ann Lee','Ann','Lee'),"
                       "(12,'Bob Hart','Bob','Hart')"_s);
    return true;
}

// The editor's save of the twenty legs: the grid written as the score file
// AXml and stored as a new match of the two players whose title takes the
// sides after "*". The new match id; 0 when the file was not stored.
int SaveTwentyLegs(const TEditorRows& ARows, const TEditorFormat& AFormat, const QString& AXml, DbConnection& ADb)
{
    TQovSetupGame setup;
    setup.GameFormat = 501;
    setup.PlayerLeft = 11;
    setup.PlayerRight = 12;
    setup.Matchtitle = u"*"_s;
    setup.MatchtitleIsPrefix = true;
    setup.Starter = 1;
    if (!SaveScoreXml(EditorGridToScoreXml(ARows, AFormat), AXml, TScoreXmlFields::EditorGrid))
        return 0;
    return CreateMatchFromXML(AXml, setup, nullptr, ADb);
}

// Whether the match AMatch was stored with all twenty legs.
bool TwentyLegsStored(int AMatch, DbConnection& ADb)
{
    return AMatch > 0
           && ADb.ScalarValue(u"SELECT LegSetL+LegSetR FROM Matchlog WHERE Id=?"_s, {AMatch}).toInt() == kViewedLegs;
}

void BM_EditorSaveTwentyLegs(benchmark::State& AState)
{
    MatchFile file;
    if (!TwentyLegsFile(AState, file))
        return;
    std::unique_ptr<DialogLayer> previous = SetDialogLayer(std::make_unique<OperatorAnswers>());
    const TEditorRows rows = TwentyLegs();
    TEditorFormat format;
    format.Date = QDateTime::currentDateTime();
    QTemporaryDir folder;
    const QString xml = folder.filePath(u"tmp.xml"_s);
    bench::StatementCount count;
    for (auto _ : AState) {
        count.Watch(file.Db());
        const int match = SaveTwentyLegs(rows, format, xml, file.Db());
        count.Stop();
        if (!TwentyLegsStored(match, file.Db())) {
            AState.SkipWithError("the match was not stored");
            break;
        }
    }
    count.Report(AState);
    SetDialogLayer(std::move(previous));
}
BENCHMARK(BM_EditorSaveTwentyLegs)->Unit(benchmark::kMillisecond);

// The rows of one table that a save of ours wrote for a match: every cell
// but the Id, held in memory.
struct HeldRows {
    bench::PlainCopy Copy;
    // The bound place of the match id; 0 for the match log row itself.
    int MatchColumn = 0;
    std::vector<std::vector<sqlite3_value*>> Rows;

    HeldRows(sqlite3* ADb, const std::string& ATable, const std::string& AMatchColumn, int AMatch)
        : Copy(bench::PrepareCopy(ADb, ADb, ATable, AMatchColumn))
    {
        if (AMatchColumn != "Id")
            MatchColumn = Copy.Bound[AMatchColumn];
        sqlite3_bind_int(Copy.Read, 1, AMatch);
        while (sqlite3_step(Copy.Read) == SQLITE_ROW) {
            std::vector<sqlite3_value*>& row = Rows.emplace_back();
            for (const int column : Copy.Columns)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(Copy.Read, column)));
        }
    }
    ~HeldRows()
    {
        for (const std::vector<sqlite3_value*>& row : Rows)
            for (sqlite3_value* value : row)
                sqlite3_value_free(value);
        sqlite3_finalize(Copy.Read);
        sqlite3_finalize(Copy.Insert);
    }
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;

    // Inserts row ARow again for the match AMatch.
    bool Insert(std::size_t ARow, sqlite3_int64 AMatch)
    {
        for (std::size_t column = 0; column < Rows[ARow].size(); ++column)
            sqlite3_bind_value(Copy.Insert, int(column) + 1, Rows[ARow][column]);
        if (MatchColumn > 0)
            sqlite3_bind_int64(Copy.Insert, MatchColumn, AMatch);
        const bool done = sqlite3_step(Copy.Insert) == SQLITE_DONE;
        sqlite3_reset(Copy.Insert);
        return done;
    }
};

// The plain side: the rows of one editor's save of ours (the match log row,
// each leg's checkout and both its sides, the two statistics rows and the
// crash backup), written again per round with bare statements of the engine
// on a connection of its own, in one transaction.
void BM_EditorSaveTwentyLegsPlain(benchmark::State& AState)
{
    MatchFile file;
    if (!TwentyLegsFile(AState, file))
        return;
    std::unique_ptr<DialogLayer> previous = SetDialogLayer(std::make_unique<OperatorAnswers>());
    TEditorFormat format;
    format.Date = QDateTime::currentDateTime();
    QTemporaryDir folder;
    const int saved = SaveTwentyLegs(TwentyLegs(), format, folder.filePath(u"tmp.xml"_s), file.Db());
    SetDialogLayer(std::move(previous));
    sqlite3* db = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(file.Db().handle()->db, "main"), &db, SQLITE_OPEN_READWRITE, nullptr);
    {
        HeldRows matchlog(db, "Matchlog", "Id", saved);
        HeldRows checkouts(db, "DartsOut", "MatchId", saved);
        HeldRows legs(db, "Savedlegs", "FMatchId", saved);
        HeldRows stats(db, "SingleStats", "MatchId", saved);
        HeldRows backup(db, "Restore", "MatchId", saved);
        if (!TwentyLegsStored(saved, file.Db()) || matchlog.Rows.size() != 1 || checkouts.Rows.size() != kViewedLegs
            || legs.Rows.size() != 2 * kViewedLegs) {
            AState.SkipWithError("the match was not stored");
        } else {
            bench::StatementCount count;
            count.Watch(db);
            for (auto _ : AState) {
                bool written = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                               && matchlog.Insert(0, 0);
                const sqlite3_int64 match = sqlite3_last_insert_rowid(db);
                for (std::size_t leg = 0; written && leg < kViewedLegs; ++leg)
                    written =
                        checkouts.Insert(leg, match) && legs.Insert(2 * leg, match) && legs.Insert(2 * leg + 1, match);
                for (HeldRows* table : {&stats, &backup})
                    for (std::size_t row = 0; written && row < table->Rows.size(); ++row)
                        written = table->Insert(row, match);
                if (!written || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    AState.SkipWithError("the rows were not written");
                    break;
                }
            }
            count.Report(AState);
        }
    }
    sqlite3_close(db);
}
BENCHMARK(BM_EditorSaveTwentyLegsPlain)->Unit(benchmark::kMillisecond);

}  // namespace
