// Speed of knockout draws: a 2048-place draw built with its byes and 512
// seeds, every row written; the part of a 2048-place draw in a 1920 x 1080
// view painted; the whole 2048-place draw painted into one picture; the
// fill, and the draw XML file written and read, each beside a plain
// program's reads and writes.

#include "bench/support/PlainSql.h"
#include "bench/support/StatementCount.h"
#include "domain/knockout/DrawXml.h"
#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/RandomDrawFill.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/SettingsStore.h"
#include "storage/db/QovDatabase.h"
#include "storage/knockout/DrawRows.h"
#include "storage/knockout/QovDraw.h"
#include "ui/knockout/DrawSheetControl.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <sqlite3.h>

#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

using namespace qov;
using qov::bench::ColumnText;

namespace {

constexpr int Tournament = 1;
constexpr int Seeds = 512;
constexpr int Byes = 512;

// Every player into the first free place of the sheet, as one fill.
void FillDraw(DrawSheet& ASheet, const std::vector<int>& APlayers)
{
    ASheet.BeginFill(APlayers);
    for (const int player : APlayers)
        ASheet.InsertIntoFirstAvailable(player);
    static_cast<void>(ASheet.EndFill());
}

// A database file with every table and the seeded players.
std::unique_ptr<qov::DbConnection> OpenDrawDatabase(const QString& AFile)
{
    {
        qov::TQovDatabase database;
        if (!database.CreateDatabase(AFile, false) || !database.CreateAllTables(true))
            return nullptr;
    }
    auto connection = qov::NewConnection();
    connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
    if (!connection->Open())
        return nullptr;
    qov::DbTransaction transaction(*connection);
    connection->Execute(QStringLiteral("INSERT INTO Teams (Name,ShortName) VALUES ('Kent','KEN')"));
    for (int i = 1; i <= Seeds; ++i)
        connection->Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES (?,?,?,1)"),
                            {QStringLiteral("First%1 Last%1").arg(i), QStringLiteral("First%1").arg(i),
                             QStringLiteral("Last%1").arg(i)});
    transaction.Commit();
    return connection;
}

// The players after the seeded ones, up to 2048.
void AddUnseededPlayers(qov::DbConnection& AConnection)
{
    qov::DbTransaction transaction(AConnection);
    for (int i = Seeds + 1; i <= 2048; ++i)
        AConnection.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES (?,?,?,1)"),
                            {QStringLiteral("First%1 Last%1").arg(i), QStringLiteral("First%1").arg(i),
                             QStringLiteral("Last%1").arg(i)});
    transaction.Commit();
}

// The knockout seeds of the tournament's entries, read on the bare engine.
std::unordered_map<int, int> PlainSeeds(sqlite3* ADb)
{
    std::unordered_map<int, int> seeds;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(ADb, "SELECT PlayerId,Seed FROM Seeding WHERE TournamentId=? AND Seedtype=0", -1, &read,
                       nullptr);
    sqlite3_bind_int(read, 1, Tournament);
    while (sqlite3_step(read) == SQLITE_ROW)
        seeds.emplace(sqlite3_column_int(read, 0), sqlite3_column_int(read, 1));
    sqlite3_finalize(read);
    return seeds;
}

// A Draw row for each of APlaces first-round places, the entry of a place
// given by AEntryOf, on the bare engine.
template <typename TEntryOf>
void InsertPlainRows(sqlite3* ADb, int APlaces, TEntryOf AEntryOf, const std::unordered_map<int, int>& ASeeds)
{
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(ADb, "INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Seed) VALUES (?,?,?,?,?)", -1,
                       &insert, nullptr);
    for (int place = 0; place < APlaces; ++place) {
        const int entry = AEntryOf(place);
        const auto seed = ASeeds.find(entry);
        sqlite3_bind_int(insert, 1, Tournament);
        sqlite3_bind_int(insert, 2, place / 2);
        sqlite3_bind_int(insert, 3, place % 2 == 0 ? -1 : 0);
        sqlite3_bind_int(insert, 4, entry);
        sqlite3_bind_int(insert, 5, seed == ASeeds.end() ? 0 : seed->second);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// A draw database in a folder of its own, with its settings file, for one
// benchmark.
struct TDrawFile {
    TDrawFile()
    {
        qov::UseSettingsFile(Dir.filePath(QStringLiteral("settings.ini")));
        Connection = OpenDrawDatabase(Dir.filePath(QStringLiteral("bench.qov")));
    }
    ~TDrawFile()
    {
        if (Connection)
            Connection->Close();
        qov::UseSettingsFile(QString());
    }
    QTemporaryDir Dir;
    std::unique_ptr<qov::DbConnection> Connection;
};

// The draw file with all 2048 players; false, with the benchmark skipped,
// without a database.
bool WithEveryPlayer(TDrawFile& AFile, benchmark::State& AState)
{
    if (!AFile.Connection) {
        AState.SkipWithError("no database file");
        return false;
    }
    AddUnseededPlayers(*AFile.Connection);
    return true;
}

// The statements a run took and the rows of the draw it left.
void ReportDrawRows(benchmark::State& AState, const bench::StatementCount& ACount, qov::DbConnection& AConnection)
{
    ACount.Report(AState);
    AState.counters["rows"] =
        static_cast<double>(AConnection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Draw")).toLongLong());
}

// A new 2048-place draw: the byes placed evenly in its 64 groups by the
// sheet (each placement stored as the draw window stores it), then 512
// seeds saved into the seed list and the draw.
void BM_Build2048DrawWithSeedsAndByes(benchmark::State& AState)
{
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!connection) {
        AState.SkipWithError("no database file");
        return;
    }
    TQovSeedinglist seeds;
    for (int seed = 1; seed <= Seeds; ++seed)
        seeds.push_back({seed, seed, false});
    for (auto _ : AState) {
        AState.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM Draw"));
        connection->Execute(QStringLiteral("DELETE FROM Seeding"));
        AState.ResumeTiming();

        DrawSheet sheet;
        sheet.SetDrawType(TDrawType::dr2048);
        sheet.SetAdoConnection(*connection);
        sheet.SetTournamentId(Tournament);
        sheet.OnDroppedPlayer = [&connection](TDrawLabel&, int AIndex, int APlayer, int APosition) {
            static_cast<void>(StoreDroppedEntry(*connection, Tournament, AIndex, APosition, APlayer));
        };
        sheet.SetByePlayers(Byes, sheet.Groups(), 1);
        TQovDraw draw(*connection);
        if (!draw.SaveSeeds(Tournament, 2048, seeds, 0))
            AState.SkipWithError("seeds not stored");
    }
    AState.counters["rows"] =
        static_cast<double>(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Draw")).toLongLong()
                            + connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Seeding")).toLongLong());
}
BENCHMARK(BM_Build2048DrawWithSeedsAndByes)->Unit(benchmark::kMillisecond);

// The draw type of a draw of APlaces places (512 or 2048).
TDrawType DrawTypeOf(int APlaces)
{
    return APlaces == 512 ? TDrawType::dr512 : TDrawType::dr2048;
}

// A new draw of 2048 or 512 places filled with as many players, one after
// another into the first free place, each placement stored by the draw
// window's handler.
void BM_FillDrawWithPlayers(benchmark::State& AState)
{
    const int places = int(AState.range(0));
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!WithEveryPlayer(file, AState))
        return;
    std::vector<int> players;
    for (int i = 1; i <= places; ++i)
        players.push_back(i);
    bench::StatementCount count;
    for (auto _ : AState) {
        AState.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM Draw"));
        AState.ResumeTiming();
        DrawSheet sheet;
        sheet.SetDrawType(DrawTypeOf(places));
        sheet.SetAdoConnection(*connection);
        sheet.SetTournamentId(Tournament);
        StoreSheetPlacements(sheet, *connection);
        count.Watch(*connection);
        FillDraw(sheet, players);
        count.Stop();
        if (sheet.GetDrawlabel(places / 2 - 1)->PlayerId2() != places)
            AState.SkipWithError("the draw is not full");
    }
    ReportDrawRows(AState, count, *connection);
}
BENCHMARK(BM_FillDrawWithPlayers)->Arg(2048)->Arg(512)->Unit(benchmark::kMillisecond);

// The fill's reads and writes on the bare engine: the names of the players
// placed and their seeds in the tournament read with one statement each,
// then a Draw row inserted for every place, in one transaction.
void BM_FillDrawWithPlayersPlain(benchmark::State& AState)
{
    const int places = int(AState.range(0));
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!WithEveryPlayer(file, AState))
        return;
    sqlite3* const db = connection->handle()->db;
    bench::StatementCount count;
    for (auto _ : AState) {
        AState.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM Draw"));
        count.Watch(db);
        AState.ResumeTiming();
        std::unordered_map<int, QString> names;
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT P.Id,P.Firstname,P.Lastname,T.ShortName FROM Players AS P "
                           "LEFT JOIN Teams AS T ON P.Team=T.Id WHERE P.Id<=?",
                           -1, &read, nullptr);
        sqlite3_bind_int(read, 1, places);
        while (sqlite3_step(read) == SQLITE_ROW)
            names.emplace(sqlite3_column_int(read, 0),
                          ColumnText(read, 1) + u' ' + ColumnText(read, 2) + u'-' + ColumnText(read, 3));
        sqlite3_finalize(read);
        const std::unordered_map<int, int> seeds = PlainSeeds(db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        InsertPlainRows(
            db, places, [](int APlace) { return APlace + 1; }, seeds);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        count.Stop();
        benchmark::DoNotOptimize(names.size());
    }
    ReportDrawRows(AState, count, *connection);
}
BENCHMARK(BM_FillDrawWithPlayersPlain)->Arg(2048)->Arg(512)->Unit(benchmark::kMillisecond);

// A full 2048-place draw drawn anew: its places in the reverse order of the
// last draw, the tournament's rows replaced, as the random draw stores them.
void BM_RandomDraw2048(benchmark::State& AState)
{
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!WithEveryPlayer(file, AState))
        return;
    std::vector<int> players;
    for (int i = 1; i <= 2048; ++i)
        players.push_back(i);
    DrawSheet sheet;
    sheet.SetDrawType(TDrawType::dr2048);
    sheet.SetAdoConnection(*connection);
    sheet.SetTournamentId(Tournament);
    StoreSheetPlacements(sheet, *connection);
    FillDraw(sheet, players);
    std::vector<int> reverse;
    for (int place = 2048; place >= 1; --place)
        reverse.push_back(place);
    bench::StatementCount count;
    for (auto _ : AState) {
        AState.PauseTiming();
        const std::vector<TDrawPlace> places = Reordered(FirstRoundPlaces(sheet), reverse);
        count.Watch(*connection);
        AState.ResumeTiming();
        if (!FillTheNewDraw(sheet, *connection, places))
            AState.SkipWithError("the draw was not stored");
        count.Stop();
    }
    ReportDrawRows(AState, count, *connection);
}
BENCHMARK(BM_RandomDraw2048)->Unit(benchmark::kMillisecond);

// The random draw's writes on the bare engine: the tournament's rows
// deleted, the seeds read, and a row inserted for every place of the new
// order, in one transaction.
void BM_RandomDraw2048Plain(benchmark::State& AState)
{
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!WithEveryPlayer(file, AState))
        return;
    sqlite3* const db = connection->handle()->db;
    bench::StatementCount count;
    bool reversed = false;
    for (auto _ : AState) {
        count.Watch(db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* clear = nullptr;
        sqlite3_prepare_v2(db, "DELETE FROM Draw WHERE TournamentId=?", -1, &clear, nullptr);
        sqlite3_bind_int(clear, 1, Tournament);
        sqlite3_step(clear);
        sqlite3_finalize(clear);
        const std::unordered_map<int, int> seeds = PlainSeeds(db);
        reversed = !reversed;
        InsertPlainRows(
            db, 2048, [reversed](int APlace) { return reversed ? 2048 - APlace : APlace + 1; }, seeds);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        count.Stop();
    }
    ReportDrawRows(AState, count, *connection);
}
BENCHMARK(BM_RandomDraw2048Plain)->Unit(benchmark::kMillisecond);

// A 2048-place sheet with every first-round place named, seeded and a few
// results, boards and averages, as a played draw shows it.
void FillSheet(DrawSheet& ASheet)
{
    ASheet.SetDrawType(TDrawType::dr2048);
    for (int index = 0; index < ASheet.BoxCount(); ++index) {
        TDrawLabel& box = *ASheet.GetDrawlabel(index);
        box.SetPlayerId1(2 * index + 1);
        box.SetPlayerId2(2 * index + 2);
        box.SetPlayer1(QStringLiteral("Firstname%1 Lastname-KEN").arg(2 * index + 1));
        box.SetPlayer2(QStringLiteral("Firstname%1 Lastname-KEN").arg(2 * index + 2));
        box.SetSeed1(index % 4 == 0 ? index / 4 + 1 : 0);
        if (index % 3 == 0) {
            box.SetBoard(QString::number(index % 40 + 1));
            box.SetTime(QStringLiteral("19:30"));
        }
        if (index % 5 == 0) {
            box.SetMatchId(index + 1);
            box.SetAve1(61.5f);
            box.SetAve2(58.25f);
        }
    }
}

// The control painting its 1920 x 1080 view as its paint event does, into
// a surface like the window's, at the top of the draw and halfway down it
// where the lines of the late rounds pass.
void BM_Paint2048DrawView(benchmark::State& AState)
{
    TDrawSheet sheet;
    sheet.resize(1920, 1080);
    FillSheet(sheet.Sheet());
    sheet.verticalScrollBar()->setValue(AState.range(0) == 0 ? 0 : sheet.Sheet().BracketSize().height() / 2);
    QImage surface(sheet.viewport()->size(), QImage::Format_RGB32);
    surface.fill(Qt::white);
    for (auto _ : AState) {
        QPainter painter(&surface);
        sheet.PaintView(painter, surface.rect());
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_Paint2048DrawView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole 2048-place draw painted into one picture of its size.
void BM_Paint2048DrawWhole(benchmark::State& AState)
{
    TDrawSheet sheet;
    FillSheet(sheet.Sheet());
    // The picture's memory is the caller's; it is taken from the system
    // before the clock runs.
    QImage picture(sheet.Sheet().BracketSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (auto _ : AState) {
        sheet.RenderPicture(picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    AState.counters["pixels"] = static_cast<double>(picture.width()) * picture.height();
}
BENCHMARK(BM_Paint2048DrawWhole)->Unit(benchmark::kMillisecond);

// The tournament of the draw XML file and its filled sheet.
void FillXmlDraw(qov::DbConnection& AConnection, DrawSheet& ASheet)
{
    AConnection.Execute(QStringLiteral("INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype) "
                                       "VALUES (1,'Open','Singles','2026-04-05',9)"));
    FillSheet(ASheet);
}

// The draw XML file of a 2048-place draw with every first-round place named.
void BM_Write2048DrawXml(benchmark::State& AState)
{
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!connection) {
        AState.SkipWithError("no database file");
        return;
    }
    DrawSheet sheet;
    FillXmlDraw(*connection, sheet);
    sheet.SetTournamentId(Tournament);
    const QString xml = file.Dir.filePath(QStringLiteral("draw.xml"));
    for (auto _ : AState)
        if (!WriteDrawXml(*connection, sheet, xml)) {
            AState.SkipWithError("the file was not written");
            break;
        }
}
BENCHMARK(BM_Write2048DrawXml)->Unit(benchmark::kMillisecond);

// The draw XML file's reads and writes as a plain program does them: the
// tournament's row read, then the same elements and attributes of every
// round and box of the sheet written by Qt's XML writer into the file.
void BM_Write2048DrawXmlPlain(benchmark::State& AState)
{
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!connection) {
        AState.SkipWithError("no database file");
        return;
    }
    DrawSheet sheet;
    FillXmlDraw(*connection, sheet);
    const QString xml = file.Dir.filePath(QStringLiteral("plain.xml"));
    for (auto _ : AState) {
        qov::DbQuery query(connection.get());
        query.Open(QStringLiteral("SELECT Id,Name,Description,Drawtype FROM Tournament WHERE Id=?"), {Tournament});
        QFile out(xml);
        if (!out.open(QIODevice::WriteOnly)) {
            AState.SkipWithError("the file was not written");
            break;
        }
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("Draw"));
        writer.writeStartElement(QStringLiteral("Tournament"));
        writer.writeTextElement(QStringLiteral("Id"), query.AsString(0));
        writer.writeTextElement(QStringLiteral("Name"), query.AsString(1));
        writer.writeTextElement(QStringLiteral("Description"), query.AsString(2));
        writer.writeTextElement(QStringLiteral("Updated"), QDateTime::currentDateTime().toString(Qt::ISODate));
        writer.writeTextElement(QStringLiteral("Drawtype"), query.AsString(3));
        writer.writeEndElement();
        writer.writeStartElement(QStringLiteral("Data"));
        int box = 0;
        for (int round = 1, boxes = sheet.Places() / 2; boxes >= 1; ++round, boxes /= 2) {
            writer.writeStartElement(QStringLiteral("Round"));
            writer.writeTextElement(QStringLiteral("Roundnum"), QString::number(round));
            writer.writeTextElement(QStringLiteral("Description"), QStringLiteral("Round %1").arg(round));
            for (int at = 0; at < boxes; ++at, ++box) {
                const TDrawLabel& label = *sheet.GetDrawlabel(box);
                writer.writeEmptyElement(QStringLiteral("Match"));
                writer.writeAttribute(QStringLiteral("Matchnum"), QString::number(box));
                writer.writeAttribute(QStringLiteral("Player"), label.Player1());
                writer.writeAttribute(QStringLiteral("LegSetL"), QString::number(label.Legs1()));
                writer.writeAttribute(QStringLiteral("Opponent"), label.Player2());
                writer.writeAttribute(QStringLiteral("LegSetR"), QString::number(label.Legs2()));
                writer.writeAttribute(QStringLiteral("Board"), label.Board());
                writer.writeAttribute(QStringLiteral("Time"), label.Time());
                writer.writeAttribute(QStringLiteral("BestOfLegs"), QString::number(label.BestOfLegs()));
                writer.writeAttribute(QStringLiteral("BestOfSets"), QString::number(label.BestOfSets()));
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndDocument();
    }
}
BENCHMARK(BM_Write2048DrawXmlPlain)->Unit(benchmark::kMillisecond);

// The draw XML file of a 2048-place draw with every first-round place named;
// empty, with the benchmark skipped, when it could not be written.
QString WrittenDrawXml(TDrawFile& AFile, benchmark::State& AState)
{
    if (!AFile.Connection) {
        AState.SkipWithError("no database file");
        return {};
    }
    DrawSheet sheet;
    FillXmlDraw(*AFile.Connection, sheet);
    sheet.SetTournamentId(Tournament);
    const QString xml = AFile.Dir.filePath(QStringLiteral("draw.xml"));
    if (WriteDrawXml(*AFile.Connection, sheet, xml))
        return xml;
    AState.SkipWithError("the file was not written");
    return {};
}

// The draw XML file of a 2048-place draw written once, then read whole.
void BM_Read2048DrawXml(benchmark::State& AState)
{
    TDrawFile file;
    const QString xml = WrittenDrawXml(file, AState);
    if (xml.isEmpty())
        return;
    for (auto _ : AState)
        if (!LoadDrawXml(xml)) {
            AState.SkipWithError("the file was not read");
            break;
        }
}
BENCHMARK(BM_Read2048DrawXml)->Unit(benchmark::kMillisecond);

// The same file read by Qt's XML reader alone: the bytes decoded, every
// element's text and every box's attributes taken, the numbers converted.
void BM_Read2048DrawXmlPlain(benchmark::State& AState)
{
    TDrawFile file;
    const QString xml = WrittenDrawXml(file, AState);
    if (xml.isEmpty())
        return;
    for (auto _ : AState) {
        QFile in(xml);
        if (!in.open(QIODevice::ReadOnly)) {
            AState.SkipWithError("the file was not read");
            break;
        }
        QXmlStreamReader reader(QString::fromLatin1(in.readAll()));
        std::vector<QString> texts;
        std::vector<std::vector<TXMLMatchType>> rounds;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1StringView("Round")) {
                rounds.emplace_back();
            } else if (reader.name() == QLatin1StringView("Match")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                TXMLMatchType box;
                box.Matchnum = attributes.value(QLatin1StringView("Matchnum")).toInt();
                box.Player = attributes.value(QLatin1StringView("Player")).toString();
                box.LegSetL = attributes.value(QLatin1StringView("LegSetL")).toInt();
                box.Opponent = attributes.value(QLatin1StringView("Opponent")).toString();
                box.LegSetR = attributes.value(QLatin1StringView("LegSetR")).toInt();
                box.Board = attributes.value(QLatin1StringView("Board")).toString();
                box.Time = attributes.value(QLatin1StringView("Time")).toString();
                box.BestOfLegs = attributes.value(QLatin1StringView("BestOfLegs")).toInt();
                box.BestOfSets = attributes.value(QLatin1StringView("BestOfSets")).toInt();
                rounds.back().push_back(std::move(box));
            } else if (reader.name() != QLatin1StringView("Draw") && reader.name() != QLatin1StringView("Tournament")
                       && reader.name() != QLatin1StringView("Data")) {
                texts.push_back(reader.readElementText());
            }
        }
        if (reader.hasError() || rounds.size() != 11) {
            AState.SkipWithError("the file was not read");
            break;
        }
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_Read2048DrawXmlPlain)->Unit(benchmark::kMillisecond);

}  // namespace
