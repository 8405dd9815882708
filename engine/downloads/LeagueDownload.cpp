/*
 * Loads the divisions, fixtures and players of a league from XML documents of the web service, and
 * writes the players of a fixture into a database. The fetching routines share one download helper
 * and hand the bytes to a parser, each needing a value from the step before: a division names its
 * fixtures document, and a fixture gives the season and the two counties of its players. Writing
 * goes from the new file through a connection to a single transaction, which stores the players
 * that can be kept. Players left out and display names changed are reported in the result rather
 * than failing the whole.
 */
#include "engine/downloads/LeagueDownload.h"

#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "engine/publishing/WebService.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"
#include "storage/records/QovTeam.h"

#include <algorithm>
#include <map>
#include <optional>

namespace qov {

namespace {

Result<QByteArray> FetchDocument(const QString& AHost, const QString& APath, const HttpOptions& AOptions)
{
    HttpOptions options = AOptions;
    // The smaller limit wins, so options that allow more than HttpPageLimit are still held to it.
    options.MaxBytes = std::min(options.MaxBytes, HttpPageLimit);
    const HttpResponse response = HttpGet(WebServiceFileUrl(AHost, APath), options);
    // A broken transfer and a complete answer with another status get different messages; only a
    // status of 200 lets the body through to a parser.
    if (!response.Complete())
        return Failure{QStringLiteral("%1 could not be loaded: %2").arg(APath, response.Error)};
    if (response.Status != 200)
        return Failure{QStringLiteral("%1 could not be loaded: the web service answered with the status %2.")
                           .arg(APath)
                           .arg(response.Status)};
    return response.Body;
}

// The display text of a player as the register keeps it: cleaned as a name
// first, then cut at a character to fit its column; a text that is no text
// is left out. What was cut or left out, for the operator; empty when the
// text is kept whole.
struct TDisplayText {
    QString Kept;
    QString Change;
};
TDisplayText DisplayText(const QString& AText)
{
    // A faulty display name does not refuse the player: the text is left empty and the reason goes
    // to the operator.
    if (const QString fault = NotTextFault(AText); !fault.isEmpty())
        return {QString(), QStringLiteral("the display name %1; it was left out.").arg(fault)};
    // The limit comes from the schema of the Players table, so it follows the column; it is looked
    // up once and then kept for the run.
    static const int limit = RegisterTextLength(tables::Players, columns::players::Player);
    const QString cleaned = CleanedName(AText);
    // A cut can fall just after a blank, hence the trimming: with a limit of 5, "Anna Berg" is cut
    // to "Anna " and kept as "Anna".
    const QString kept = CutAtCharacter(cleaned, limit).trimmed();
    // The comparison is with the cleaned text, so changes made by the cleaning alone are not
    // reported.
    if (kept == cleaned)
        return {kept, QString()};
    return {kept,
            QStringLiteral("the display name is longer than %1 characters; \"%2\" was kept.").arg(limit).arg(kept)};
}

}  // namespace

Result<std::vector<TLeagueDivision>> FetchLeagueDivisions(const QString& AHost, const HttpOptions& AOptions)
{
    const Result<QByteArray> document = FetchDocument(AHost, QStringLiteral("Divisions.xml"), AOptions);
    if (!document)
        return Failure{document.error()};
    return ParseLeagueDivisions(document.value());
}

Result<std::vector<TLeagueFixture>> FetchLeagueFixtures(const QString& AHost, const TLeagueDivision& ADivision,
                                                        const HttpOptions& AOptions)
{
    const Result<QByteArray> document = FetchDocument(AHost, ADivision.Filename, AOptions);
    if (!document)
        return Failure{document.error()};
    return ParseLeagueFixtures(document.value());
}

Result<std::vector<TLeaguePlayer>> FetchLeaguePlayers(const QString& AHost, const TLeagueFixture& AFixture,
                                                      const HttpOptions& AOptions)
{
    // The document covers a whole season; the parser is given the two counties of the fixture to
    // choose by.
    const Result<QByteArray> document =
        FetchDocument(AHost, QStringLiteral("Players%1.xml").arg(AFixture.Season), AOptions);
    if (!document)
        return Failure{document.error()};
    return ParseLeaguePlayers(document.value(), AFixture.Home, AFixture.Away);
}

Result<TLeaguePlayersSaved> FillLeaguePlayers(DbConnection& AConnection, const std::vector<TLeaguePlayer>& APlayers)
{
    // All players are stored under one transaction: each failure below returns before Commit,
    // while a player who is merely skipped does not stop the others.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return Failure{QStringLiteral("The players cannot be saved: the database refused the transaction.")};
    RegisterImport store(AConnection);
    if (const Result<void> read = store.LoadFor(qsizetype(APlayers.size())); !read)
        return Failure{read.error()};
    TLeaguePlayersSaved saved;
    // Each county's team id is looked up once and remembered, also as 0 when no team is found, so
    // an unknown county is not searched for again with each of its players.
    std::map<QString, int> countyTeams;
    std::map<QString, int> places;
    std::vector<TRegisterPlayer> players;
    std::vector<std::optional<int>> teams;
    for (const TLeaguePlayer& entry : APlayers) {
        // The place counts every entry of a county, skipped ones too, so that messages match the
        // list: if the second of three players has no name, the third is still reported as player
        // 3.
        const int place = ++places[entry.County];
        // Only a player without both names is dropped here; one with just a first or a last name
        // goes on to PlayerRefusal.
        if (CleanedName(entry.Firstname).isEmpty() && CleanedName(entry.Lastname).isEmpty()) {
            saved.Skipped
                << QStringLiteral("Player %1 of %2 has no name.").arg(place).arg(CutAtCharacter(entry.County, 40));
            continue;
        }
        TRegisterPlayer player;
        player.Playertype = entry.Sex;
        player.FirstName = entry.Firstname;
        player.LastName = entry.Lastname;
        const TDisplayText display = DisplayText(entry.Display);
        player.Player = display.Kept;
        if (const QString refusal = RegisterImport::PlayerRefusal(player); !refusal.isEmpty()) {
            saved.Skipped
                << QStringLiteral("Player %1 of %2: %3").arg(place).arg(CutAtCharacter(entry.County, 40), refusal);
            continue;
        }
        // Noted only after the refusal check, so a player who is skipped is not also reported as
        // shortened.
        if (!display.Change.isEmpty())
            saved.Shortened << QStringLiteral("Player %1 of %2: %3")
                                   .arg(place)
                                   .arg(CutAtCharacter(entry.County, 40), display.Change);
        auto county = countyTeams.find(entry.County);
        if (county == countyTeams.end()) {
            TTeam team;
            team.SetConnection(AConnection);
            const Result<bool> found = team.LoadByShortname(entry.County, 1);
            if (!found)
                return Failure{found.error()};
            county = countyTeams.emplace(entry.County, found.value() ? team.Id() : 0).first;
        }
        // Both vectors grow together and only for accepted players, so one index leads to a player
        // and his team.
        players.push_back(std::move(player));
        teams.emplace_back(county->second);
    }
    // The keys are claimed for the whole batch before the first player is stored, and are used
    // below by the same index; a player added to or dropped from one vector alone would shift them
    // all.
    const std::vector<QString> keys = store.ClaimPlayers(players, teams);
    for (std::size_t index = 0; index < players.size(); ++index) {
        const TRegisterPlayer& player = players[index];
        if (const Result<int> id = store.StoreClaimedPlayer(player, teams[index], keys[index]); !id)
            return Failure{QStringLiteral("%1: %2").arg(RegisterImport::FullName(player), id.error())};
        ++saved.Saved;
    }
    if (!transaction.Commit())
        return Failure{QStringLiteral("The players cannot be saved: the database refused the commit.")};
    return saved;
}

Result<TLeaguePlayersSaved> FillLeagueDatabase(const QString& AFile, const std::vector<TLeaguePlayer>& APlayers)
{
    // The connection is local, so it lives only for this one filling.
    DbConnection connection;
    connection.SetConnectionString(DatabaseConnectionString(AFile), AFile);
    if (!connection.Open())
        return Failure{QStringLiteral("%1 cannot be opened: %2").arg(AFile, connection.LastError())};
    return FillLeaguePlayers(connection, APlayers);
}

Result<TLeagueDatabase> WriteLeagueDatabase(const QString& AFile, const TLeagueFixture& AFixture,
                                            const std::vector<TLeaguePlayer>& APlayers)
{
    TLeagueDatabase written;
    // A county counts as present as soon as one player carries exactly its name. With one county
    // missing the database is still made and the gap is told in Missing; with both missing it is
    // refused before any file is begun.
    for (const QString& county : {AFixture.Home, AFixture.Away})
        if (std::none_of(APlayers.cbegin(), APlayers.cend(),
                         [&county](const TLeaguePlayer& APlayer) { return APlayer.County == county; }))
            written.Missing << county;
    if (written.Missing.size() == 2)
        return Failure{
            QStringLiteral("The players list of season %1 holds no players of %2 or %3: no database was made.")
                .arg(AFixture.Season)
                .arg(AFixture.Home, AFixture.Away)};
    // The database is created and filled under the name ABuilding, and a failure returned from
    // here makes the whole writing fail. The lambda holds references to locals, so it must run
    // before this routine returns.
    const Result<void> made = WriteFileWhole(AFile, [&](const QString& ABuilding) -> Result<void> {
        if (const Result<void> created = CreateNewDatabaseFile(ABuilding); !created)
            return Failure{AFile + QStringLiteral(" could not be created!")};
        const Result<TLeaguePlayersSaved> saved = FillLeagueDatabase(ABuilding, APlayers);
        if (!saved)
            return Failure{saved.error()};
        // The counts and messages are copied out here because the filling's result ends with the
        // lambda.
        written.Saved = saved.value().Saved;
        written.Skipped = saved.value().Skipped;
        written.Shortened = saved.value().Shortened;
        return {};
    });
    if (!made)
        return Failure{made.error()};
    return written;
}

}  // namespace qov
