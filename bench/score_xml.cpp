// A stored match opened again: 1,000 stored matches written as score files,
// the leg viewer opened on a match of 20 legs, and the match editor's save
// of a match of 20 legs (the score file written and stored as a new match)
// beside a plain program that writes the same score file as bare bytes,
// reads it with bare Qt XML, replays its visits in plain code and writes
// the same rows with bare statements.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/OperatorAnswers.h"
#include "bench/support/PlainCopy.h"
#include "bench/support/StatementCount.h"
#include "engine/publishing/ScoreXmlExport.h"
#include "engine/scoring/MatchEditorGrid.h"
#include "storage/records/QovSetupGame.h"
#include "ui/publishing/ScoreXmlImport.h"
#include "ui/scoring/ShowMatchWindow.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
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
// but the Id, held in memory, for the cells the plain replay does not work
// out itself (the flags and texts every save writes alike).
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

    // The bound place of AColumn, in any letter case; 0 when the table has
    // no such column.
    int Place(const char* AColumn)
    {
        for (const auto& [name, place] : Copy.Bound)
            if (sqlite3_stricmp(name.c_str(), AColumn) == 0)
                return place;
        return 0;
    }
    // The held cell AColumn of row ARow.
    sqlite3_value* Held(std::size_t ARow, const char* AColumn) { return Rows[ARow][std::size_t(Place(AColumn) - 1)]; }

    // Inserts row ARow again for the match AMatch, with the cells ABind
    // binds over the held ones.
    template <class Bind>
    bool Insert(std::size_t ARow, sqlite3_int64 AMatch, Bind ABind)
    {
        for (std::size_t column = 0; column < Rows[ARow].size(); ++column)
            sqlite3_bind_value(Copy.Insert, int(column) + 1, Rows[ARow][column]);
        if (MatchColumn > 0)
            sqlite3_bind_int64(Copy.Insert, MatchColumn, AMatch);
        ABind(Copy.Insert);
        const bool done = sqlite3_step(Copy.Insert) == SQLITE_DONE;
        sqlite3_reset(Copy.Insert);
        return done;
    }
};

// The plain side's match: per leg both sides' visits, the side that throws
// first and the darts of the checkout.
struct PlainSide {
    int Start = 0;
    int Codarts = 0;
    int Darts = 0;
    int Points = 0;
    std::vector<int> Scores;
};
struct PlainLeg {
    int Num = 0;
    PlainSide Sides[2];
};

// The twenty legs of TwentyLegs as plain data.
std::vector<PlainLeg> PlainTwentyLegs()
{
    std::vector<PlainLeg> legs(kViewedLegs);
    for (int leg = 0; leg < kViewedLegs; ++leg) {
        legs[std::size_t(leg)].Num = leg + 1;
        const bool leftWins = leg % 2 == 0;
        for (const int side : {0, 1}) {
            PlainSide& plain = legs[std::size_t(leg)].Sides[side];
            const bool wins = (side == 0) == leftWins;
            plain.Scores = wins ? std::vector<int>{180, 180, 141} : std::vector<int>{60, 60};
            plain.Start = leftWins ? 0 : 1;
            plain.Darts = 3 * int(plain.Scores.size());
            plain.Points = wins ? 501 : 120;
            plain.Codarts = wins ? 3 : 0;
        }
    }
    return legs;
}

// Writes the score file of the legs as bare bytes, made in memory and
// written safely at once (a temporary file, flushed to the disk and renamed
// over the file), as the editor's save writes it.
bool WritePlainScoreFile(const QString& AFile, const std::vector<PlainLeg>& ALegs, const QDateTime& ADate)
{
    QByteArray bytes;
    bytes.reserve(4096);
    const auto element = [&bytes](const char* AName, const QByteArray& AText) {
        bytes.append("    <").append(AName).append('>').append(AText);
        bytes.append("</").append(AName).append(">\r\n");
    };
    const auto attribute = [&bytes](const char* AName, int AValue) {
        bytes.append(' ').append(AName).append("=\"").append(QByteArray::number(AValue)).append('"');
    };
    bytes.append("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<BODY>\r\n  <FORMAT>\r\n");
    element("PLAYERLEFT", "Ann Lee");
    element("PLAYERRIGHT", "Bob Hart");
    element("BOLEGS", "0");
    element("BOSETS", "0");
    element("DATE", ADate.toString(u"yyyy-MM-ddThh:mm:ss"_s).toLatin1());
    element("GAMETYPE", "SINGLES");
    element("MATCHTYPE", "LEGS");
    element("MATCHTYPEX", "SINGLES");
    element("PLAYERTYPE", "MENS");
    element("STARTFROM", "501");
    element("THROWFIRST", "0");
    element("LEGS", QByteArray::number(qsizetype(ALegs.size())));
    bytes.append("  </FORMAT>\r\n  <LEGS>\r\n");
    for (const PlainLeg& leg : ALegs) {
        bytes.append("    <LEG");
        attribute("num", leg.Num);
        bytes.append(">\r\n");
        for (const int side : {0, 1}) {
            const PlainSide& plain = leg.Sides[side];
            const char* name = side == 0 ? "LEFT" : "RIGHT";
            bytes.append("      <").append(name);
            attribute("start", plain.Start);
            attribute("codarts", plain.Codarts);
            attribute("darts", plain.Darts);
            attribute("pointsinleg", plain.Points);
            bytes.append(">\r\n");
            for (const int score : plain.Scores)
                bytes.append("        <SCORE>").append(QByteArray::number(score)).append("</SCORE>\r\n");
            bytes.append("      </").append(name).append(">\r\n");
        }
        bytes.append("    </LEG>\r\n");
    }
    bytes.append("  </LEGS>\r\n</BODY>\r\n");
    QSaveFile file(AFile);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The bytes of a file; empty when it cannot be read.
QByteArray FileBytes(const QString& AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the legs of the score file back with bare Qt XML.
std::vector<PlainLeg> ReadPlainScoreFile(const QString& AFile)
{
    std::vector<PlainLeg> legs;
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return legs;
    QXmlStreamReader xml(file.readAll());
    PlainSide* side = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == "LEG"_L1) {
            legs.emplace_back().Num = xml.attributes().value("num"_L1).toInt();
        } else if (!legs.empty() && (name == "LEFT"_L1 || name == "RIGHT"_L1)) {
            side = &legs.back().Sides[name == "LEFT"_L1 ? 0 : 1];
            const QXmlStreamAttributes attributes = xml.attributes();
            side->Start = attributes.value("start"_L1).toInt();
            side->Codarts = attributes.value("codarts"_L1).toInt();
            side->Darts = attributes.value("darts"_L1).toInt();
            side->Points = attributes.value("pointsinleg"_L1).toInt();
        } else if (side && name == "SCORE"_L1) {
            side->Scores.push_back(xml.readElementText().toInt());
        }
    }
    return xml.hasError() ? std::vector<PlainLeg>{} : legs;
}

// What the replay of the legs gives the rows: per leg and side the sheet
// text, darts, points left and legs won after it, the checkout, and per
// side the statistics sums.
struct PlainReplay {
    struct SideLeg {
        std::string Gridtext;
        int Darts = 0;
        int Left = 0;
        int LegsWon = 0;
    };
    struct Stats {
        int Darts = 0;
        int Points = 0;
        int LegsWon = 0;
        int Tons = 0;
        int Tonplus = 0;
        int Maxs = 0;
        int BestShot = 0;
    };
    std::vector<SideLeg> Legs[2];
    // The checkout of each leg: the winning side, its finish and the darts
    // of its leg.
    std::vector<std::array<int, 3>> Checkouts;
    Stats Totals[2];
};

PlainReplay ReplayPlain(const std::vector<PlainLeg>& ALegs)
{
    PlainReplay replay;
    int won[2] = {0, 0};
    for (const PlainLeg& leg : ALegs) {
        for (const int side : {0, 1}) {
            const PlainSide& plain = leg.Sides[side];
            PlainReplay::SideLeg row;
            PlainReplay::Stats& stats = replay.Totals[side];
            int left = 501;
            for (std::size_t visit = 0; visit < plain.Scores.size(); ++visit) {
                const int score = plain.Scores[visit];
                left -= score;
                const bool last = left == 0;
                row.Darts += last ? plain.Codarts : 3;
                row.Gridtext += std::to_string(score) + ';' + std::to_string(left) + ';';
                stats.Points += score;
                stats.Tons += score >= 100 && score < 140 ? 1 : 0;
                stats.Tonplus += score >= 140 && score < 180 ? 1 : 0;
                stats.Maxs += score == 180 ? 1 : 0;
                if (last) {
                    ++won[side];
                    ++stats.LegsWon;
                    stats.BestShot = std::max(stats.BestShot, score);
                    replay.Checkouts.push_back({side, score, row.Darts});
                }
            }
            stats.Darts += row.Darts;
            row.Left = left;
            replay.Legs[side].push_back(std::move(row));
        }
        for (const int side : {0, 1})
            replay.Legs[side].back().LegsWon = won[side];
    }
    return replay;
}

// The names of the two players, looked up as the save looks them up.
std::pair<std::string, std::string> PlainNames(sqlite3_stmt* AName)
{
    std::string names[2];
    for (const int side : {0, 1}) {
        sqlite3_bind_int(AName, 1, side == 0 ? 11 : 12);
        if (sqlite3_step(AName) == SQLITE_ROW)
            names[side] = reinterpret_cast<const char*>(sqlite3_column_text(AName, 0));
        sqlite3_reset(AName);
    }
    return {names[0], names[1]};
}

void BindText(sqlite3_stmt* AStatement, int APlace, const std::string& AText)
{
    sqlite3_bind_text(AStatement, APlace, AText.c_str(), int(AText.size()), SQLITE_TRANSIENT);
}

// The held rows of one save of ours, with the places of the cells the plain
// replay works out.
struct PlainTables {
    HeldRows Matchlog;
    HeldRows Checkouts;
    HeldRows Legs;
    HeldRows Stats;
    HeldRows Backup;

    PlainTables(sqlite3* ADb, int AMatch)
        : Matchlog(ADb, "Matchlog", "Id", AMatch), Checkouts(ADb, "DartsOut", "MatchId", AMatch),
          Legs(ADb, "Savedlegs", "FMatchId", AMatch), Stats(ADb, "SingleStats", "MatchId", AMatch),
          Backup(ADb, "Restore", "MatchId", AMatch)
    {
        // The leg rows by leg and side, in the order they were written.
        for (std::size_t row = 0; row < Legs.Rows.size(); ++row) {
            const std::size_t leg = std::size_t(sqlite3_value_int(Legs.Held(row, "FLegnum")) - 1);
            const int side = sqlite3_value_int(Legs.Held(row, "FScoreside"));
            if (leg >= LegRows.size())
                LegRows.resize(leg + 1, {0, 0});
            LegRows[leg][side == 0 ? 0 : 1] = row;
        }
        CheckoutsDarts = Checkouts.Place("Darts");
        CheckoutsLegNum = Checkouts.Place("LegNum");
        CheckoutsOutshot = Checkouts.Place("Outshot");
        CheckoutsPlayerId = Checkouts.Place("PlayerId");
        LegsFDartsUsed = Legs.Place("FDartsUsed");
        LegsFLegswon = Legs.Place("FLegswon");
        LegsFPlayerName = Legs.Place("FPlayerName");
        LegsFPointsleft = Legs.Place("FPointsleft");
        LegsGridtext = Legs.Place("Gridtext");
        MatchlogLegSetL = Matchlog.Place("LegSetL");
        MatchlogLegSetR = Matchlog.Place("LegSetR");
        MatchlogTitle = Matchlog.Place("Title");
        StatsBestShot = Stats.Place("BestShot");
        StatsDarts = Stats.Place("Darts");
        StatsLegswon = Stats.Place("Legswon");
        StatsMaxs = Stats.Place("Maxs");
        StatsPoints = Stats.Place("Points");
        StatsTonplus = Stats.Place("Tonplus");
        StatsTons = Stats.Place("Tons");
    }

    // The held leg row of each leg's left and right side.
    std::vector<std::array<std::size_t, 2>> LegRows;

    // The bound places of the cells the replay works out.
    int CheckoutsDarts = 0;
    int CheckoutsLegNum = 0;
    int CheckoutsOutshot = 0;
    int CheckoutsPlayerId = 0;
    int LegsFDartsUsed = 0;
    int LegsFLegswon = 0;
    int LegsFPlayerName = 0;
    int LegsFPointsleft = 0;
    int LegsGridtext = 0;
    int MatchlogLegSetL = 0;
    int MatchlogLegSetR = 0;
    int MatchlogTitle = 0;
    int StatsBestShot = 0;
    int StatsDarts = 0;
    int StatsLegswon = 0;
    int StatsMaxs = 0;
    int StatsPoints = 0;
    int StatsTonplus = 0;
    int StatsTons = 0;

    // Writes the rows of the replayed legs in one transaction.
    bool Write(sqlite3* ADb, const PlainReplay& AReplay, const std::pair<std::string, std::string>& ANames)
    {
        const std::string title = '*' + ANames.first + " v " + ANames.second;
        const int legsL = AReplay.Legs[0].back().LegsWon;
        const int legsR = AReplay.Legs[1].back().LegsWon;
        bool written = sqlite3_exec(ADb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                       && Matchlog.Insert(0, 0, [&](sqlite3_stmt* AInsert) {
                              BindText(AInsert, MatchlogTitle, title);
                              sqlite3_bind_int(AInsert, MatchlogLegSetL, legsL);
                              sqlite3_bind_int(AInsert, MatchlogLegSetR, legsR);
                          });
        const sqlite3_int64 match = sqlite3_last_insert_rowid(ADb);
        for (std::size_t leg = 0; written && leg < AReplay.Checkouts.size(); ++leg) {
            const std::array<int, 3>& checkout = AReplay.Checkouts[leg];
            written = Checkouts.Insert(leg, match, [&](sqlite3_stmt* AInsert) {
                sqlite3_bind_int(AInsert, CheckoutsPlayerId, checkout[0] == 0 ? 11 : 12);
                sqlite3_bind_int(AInsert, CheckoutsOutshot, checkout[1]);
                sqlite3_bind_int(AInsert, CheckoutsDarts, checkout[2]);
                sqlite3_bind_int(AInsert, CheckoutsLegNum, int(leg) + 1);
            });
            // The two rows of the leg in the order they were written.
            for (const std::size_t held : {2 * leg, 2 * leg + 1}) {
                const int side = held == LegRows[leg][0] ? 0 : 1;
                const PlainReplay::SideLeg& row = AReplay.Legs[side][leg];
                written = written && Legs.Insert(held, match, [&](sqlite3_stmt* AInsert) {
                    BindText(AInsert, LegsGridtext, row.Gridtext);
                    BindText(AInsert, LegsFPlayerName, side == 0 ? ANames.first : ANames.second);
                    sqlite3_bind_int(AInsert, LegsFDartsUsed, row.Darts);
                    sqlite3_bind_int(AInsert, LegsFPointsleft, row.Left);
                    sqlite3_bind_int(AInsert, LegsFLegswon, row.LegsWon);
                });
            }
        }
        for (std::size_t side = 0; written && side < Stats.Rows.size(); ++side) {
            const PlainReplay::Stats& stats = AReplay.Totals[side];
            written = Stats.Insert(side, match, [&](sqlite3_stmt* AInsert) {
                sqlite3_bind_int(AInsert, StatsDarts, stats.Darts);
                sqlite3_bind_int(AInsert, StatsPoints, stats.Points);
                sqlite3_bind_int(AInsert, StatsLegswon, stats.LegsWon);
                sqlite3_bind_int(AInsert, StatsTons, stats.Tons);
                sqlite3_bind_int(AInsert, StatsTonplus, stats.Tonplus);
                sqlite3_bind_int(AInsert, StatsMaxs, stats.Maxs);
                sqlite3_bind_int(AInsert, StatsBestShot, stats.BestShot);
            });
        }
        for (std::size_t row = 0; written && row < Backup.Rows.size(); ++row)
            written = Backup.Insert(row, match, [](sqlite3_stmt*) {});
        return written && sqlite3_exec(ADb, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Whether the replay works out the cells the save of ours wrote.
    bool Agrees(const PlainReplay& AReplay, const std::pair<std::string, std::string>& ANames)
    {
        const auto same = [](sqlite3_value* AHeld, int AValue) { return sqlite3_value_int(AHeld) == AValue; };
        const auto sameText = [](sqlite3_value* AHeld, const std::string& AText) {
            return reinterpret_cast<const char*>(sqlite3_value_text(AHeld)) == AText;
        };
        if (Checkouts.Rows.size() != AReplay.Checkouts.size() || LegRows.size() != AReplay.Checkouts.size()
            || Legs.Rows.size() != 2 * AReplay.Checkouts.size() || Stats.Rows.size() != 2 || Matchlog.Rows.size() != 1
            || !sameText(Matchlog.Held(0, "Title"), '*' + ANames.first + " v " + ANames.second)
            || !same(Matchlog.Held(0, "LegSetL"), AReplay.Legs[0].back().LegsWon)
            || !same(Matchlog.Held(0, "LegSetR"), AReplay.Legs[1].back().LegsWon))
            return false;
        for (std::size_t leg = 0; leg < AReplay.Checkouts.size(); ++leg) {
            const std::array<int, 3>& checkout = AReplay.Checkouts[leg];
            if (std::min(LegRows[leg][0], LegRows[leg][1]) != 2 * leg
                || std::max(LegRows[leg][0], LegRows[leg][1]) != 2 * leg + 1)
                return false;
            if (!same(Checkouts.Held(leg, "PlayerId"), checkout[0] == 0 ? 11 : 12)
                || !same(Checkouts.Held(leg, "Outshot"), checkout[1])
                || !same(Checkouts.Held(leg, "Darts"), checkout[2])
                || !same(Checkouts.Held(leg, "LegNum"), int(leg) + 1))
                return false;
            for (const int side : {0, 1}) {
                const PlainReplay::SideLeg& row = AReplay.Legs[side][leg];
                const std::size_t held = LegRows[leg][std::size_t(side)];
                if (!sameText(Legs.Held(held, "Gridtext"), row.Gridtext)
                    || !sameText(Legs.Held(held, "FPlayerName"), side == 0 ? ANames.first : ANames.second)
                    || !same(Legs.Held(held, "FDartsUsed"), row.Darts)
                    || !same(Legs.Held(held, "FPointsleft"), row.Left)
                    || !same(Legs.Held(held, "FLegswon"), row.LegsWon))
                    return false;
            }
        }
        for (std::size_t side = 0; side < 2; ++side) {
            const PlainReplay::Stats& stats = AReplay.Totals[side];
            if (!same(Stats.Held(side, "Darts"), stats.Darts) || !same(Stats.Held(side, "Points"), stats.Points)
                || !same(Stats.Held(side, "Legswon"), stats.LegsWon) || !same(Stats.Held(side, "Tons"), stats.Tons)
                || !same(Stats.Held(side, "Tonplus"), stats.Tonplus) || !same(Stats.Held(side, "Maxs"), stats.Maxs)
                || !same(Stats.Held(side, "BestShot"), stats.BestShot))
                return false;
        }
        return true;
    }
};

// The plain side: the score file of the twenty legs written as the same
// bytes as ours (checked) and read back with bare Qt XML, the players' names
// looked up, the visits replayed in
// plain code and the rows of one save of ours written with bare statements
// of the engine on a connection of its own, in one transaction: the cells
// the replay works out from the file, the others as held.
void BM_EditorSaveTwentyLegsPlain(benchmark::State& AState)
{
    MatchFile file;
    if (!TwentyLegsFile(AState, file))
        return;
    std::unique_ptr<DialogLayer> previous = SetDialogLayer(std::make_unique<OperatorAnswers>());
    TEditorFormat format;
    format.Date = QDateTime::currentDateTime();
    QTemporaryDir folder;
    const QString xml = folder.filePath(u"tmp.xml"_s);
    const int saved = SaveTwentyLegs(TwentyLegs(), format, xml, file.Db());
    SetDialogLayer(std::move(previous));
    sqlite3* db = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(file.Db().handle()->db, "main"), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* name = bench::Prepare(db, "SELECT Name FROM Players WHERE Id=?");
    {
        PlainTables tables(db, saved);
        const std::vector<PlainLeg> legs = PlainTwentyLegs();
        const QByteArray ours = FileBytes(xml);
        if (!TwentyLegsStored(saved, file.Db()) || !WritePlainScoreFile(xml, legs, format.Date)
            || FileBytes(xml) != ours || !tables.Agrees(ReplayPlain(ReadPlainScoreFile(xml)), PlainNames(name))) {
            AState.SkipWithError("the plain side does not write the file and the rows of ours");
        } else {
            bench::StatementCount count;
            count.Watch(db);
            for (auto _ : AState) {
                if (!WritePlainScoreFile(xml, legs, format.Date)) {
                    AState.SkipWithError("the score file was not written");
                    break;
                }
                const std::vector<PlainLeg> read = ReadPlainScoreFile(xml);
                if (read.size() != legs.size() || !tables.Write(db, ReplayPlain(read), PlainNames(name))) {
                    AState.SkipWithError("the rows were not written");
                    break;
                }
            }
            count.Report(AState);
        }
    }
    sqlite3_finalize(name);
    sqlite3_close(db);
}
BENCHMARK(BM_EditorSaveTwentyLegsPlain)->Unit(benchmark::kMillisecond);

}  // namespace
