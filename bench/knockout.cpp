// Speed of knockout draws: a 2048-place draw built with its byes and 512
// seeds, every row written; the part of a 2048-place draw in a 1920 x 1080
// view painted; the whole 2048-place draw painted into one picture; the
// fill and the draw XML file each beside a plain program's reads and writes.

#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawSheet.h"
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
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

using namespace qov;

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

// A 2048-place draw filled with 2048 players, one after another into the
// first free place, each placement stored by the draw window's handler.
void BM_Fill2048DrawWithPlayers(benchmark::State& AState)
{
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!connection) {
        AState.SkipWithError("no database file");
        return;
    }
    AddUnseededPlayers(*connection);
    std::vector<int> players;
    for (int i = 1; i <= 2048; ++i)
        players.push_back(i);
    for (auto _ : AState) {
        AState.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM Draw"));
        AState.ResumeTiming();
        DrawSheet sheet;
        sheet.SetDrawType(TDrawType::dr2048);
        sheet.SetAdoConnection(*connection);
        sheet.SetTournamentId(Tournament);
        StoreSheetPlacements(sheet, *connection);
        FillDraw(sheet, players);
        if (sheet.GetDrawlabel(1023)->PlayerId2() != 2048)
            AState.SkipWithError("the draw is not full");
    }
    AState.counters["rows"] =
        static_cast<double>(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Draw")).toLongLong());
}
BENCHMARK(BM_Fill2048DrawWithPlayers)->Unit(benchmark::kMillisecond);

// The fill's reads and writes as bare statements: the names of the players
// and their seeds in the tournament read with one statement each, then a
// Draw row inserted for every place, in one transaction.
void BM_Fill2048DrawWithPlayersPlain(benchmark::State& AState)
{
    TDrawFile file;
    std::unique_ptr<qov::DbConnection>& connection = file.Connection;
    if (!connection) {
        AState.SkipWithError("no database file");
        return;
    }
    AddUnseededPlayers(*connection);
    for (auto _ : AState) {
        AState.PauseTiming();
        connection->Execute(QStringLiteral("DELETE FROM Draw"));
        AState.ResumeTiming();
        QHash<int, QString> names;
        qov::DbQuery query(connection.get());
        query.Open(QStringLiteral("SELECT P.Id,P.Firstname,P.Lastname,T.ShortName FROM Players AS P "
                                  "LEFT JOIN Teams AS T ON P.Team=T.Id"));
        for (query.First(); !query.Eof(); query.Next())
            names.insert(query.AsInteger(0), query.AsString(1) + u' ' + query.AsString(2) + u'-' + query.AsString(3));
        QHash<int, int> seeds;
        query.Open(QStringLiteral("SELECT PlayerId,Seed FROM Seeding WHERE TournamentId=? AND Seedtype=0"),
                   {Tournament});
        for (query.First(); !query.Eof(); query.Next())
            seeds.insert(query.AsInteger(0), query.AsInteger(1));
        qov::DbTransaction transaction(*connection);
        for (int place = 0; place < 2048; ++place) {
            const int player = place + 1;
            connection->Execute(QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Seed) "
                                               "VALUES (?,?,?,?,?)"),
                                {Tournament, place / 2, place % 2 == 0 ? -1 : 0, player, seeds.value(player)});
        }
        transaction.Commit();
        benchmark::DoNotOptimize(names.size());
    }
    AState.counters["rows"] =
        static_cast<double>(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Draw")).toLongLong());
}
BENCHMARK(BM_Fill2048DrawWithPlayersPlain)->Unit(benchmark::kMillisecond);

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

}  // namespace
