#pragma once

#include "domain/downloads/LeagueXml.h"
#include "domain/util/QovResult.h"
#include "platform/net/HttpClient.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

class DbConnection;

// The league documents of the web service and the "ready to go" database of
// a fixture. The fetches block for their transfer (the window runs them on a
// worker thread); only a whole answer with the status 200 counts.

Result<std::vector<TLeagueDivision>> FetchLeagueDivisions(const QString& AHost, const HttpOptions& AOptions);
Result<std::vector<TLeagueFixture>> FetchLeagueFixtures(const QString& AHost, const TLeagueDivision& ADivision,
                                                        const HttpOptions& AOptions);
// The players of the season of the fixture's two counties.
Result<std::vector<TLeaguePlayer>> FetchLeaguePlayers(const QString& AHost, const TLeagueFixture& AFixture,
                                                      const HttpOptions& AOptions);

// The players saved, those left out, and those saved whose display name
// was cut or left out, each named by his county and his place among its
// players.
struct TLeaguePlayersSaved {
    int Saved = 0;
    QStringList Skipped;
    QStringList Shortened;
};
// Saves the players into the database of AConnection, each with its county
// (the county team of that short name; none when the file has no such
// county). The players claim the stored rows over the whole list before any
// is written (RegisterImport::ClaimPlayers): players of one name in two
// counties, or of look-alike names, are rows of their own. A player without
// a name, or with a text the register cannot hold
// (RegisterImport::PlayerRefusal), is left out, Skipped naming him by his
// place in his county and why. A display name is cleaned as a name and then
// measured: one longer than its column is cut at a character, one that is
// no text left out, and the player kept (Shortened). One transaction.
Result<TLeaguePlayersSaved> FillLeaguePlayers(DbConnection& AConnection, const std::vector<TLeaguePlayer>& APlayers);
// The same into the database file AFile, opened for this and closed again.
Result<TLeaguePlayersSaved> FillLeagueDatabase(const QString& AFile, const std::vector<TLeaguePlayer>& APlayers);

// A "ready to go" database written: the players saved, and the fixture's
// counties the players list holds no player of.
struct TLeagueDatabase {
    int Saved = 0;
    QStringList Missing;
    QStringList Skipped;
    QStringList Shortened;
};
// Writes AFile as a new database holding the players of the fixture's two
// counties: made and filled under a name of its own beside AFile, closed, and
// then put in the place of AFile, so that an older file of the name is
// replaced whole. Without a player of either county nothing is written. A
// failure leaves AFile as it was.
Result<TLeagueDatabase> WriteLeagueDatabase(const QString& AFile, const TLeagueFixture& AFixture,
                                            const std::vector<TLeaguePlayer>& APlayers);

}  // namespace qov
