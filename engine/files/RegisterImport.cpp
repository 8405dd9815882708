#include "engine/files/RegisterImport.h"

#include "engine/files/ExchangeFile.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"

#include <algorithm>

namespace qov {

namespace pcol = columns::players;
namespace tcol = columns::teams;

namespace {

const QString kNoTeam = QStringLiteral("NO TEAM");

bool Fits(const QString& AText, QLatin1StringView ATable, QLatin1StringView AColumn)
{
    return AText.size() <= RegisterTextLength(ATable, AColumn);
}

QString FullName(const TRegisterPlayer& APlayer)
{
    return APlayer.FirstName.trimmed() + u' ' + APlayer.LastName.trimmed();
}

}  // namespace

bool RegisterImport::NoCaseLess::operator()(const QString& A, const QString& B) const
{
    return CompareTextNoCase(A, B) < 0;
}

RegisterImport::RegisterImport(DbConnection& AConnection)
    : FConnection(AConnection)
{
}

RegisterImport::~RegisterImport() = default;

Result<void> RegisterImport::Load()
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    DbQuery teams(&FConnection);
    if (!teams.Open(QStringLiteral("SELECT %2,%3,%4 FROM %1 ORDER BY %2")
                        .arg(tables::Teams, tcol::Id, tcol::Name, tcol::ShortName)))
        return WriteFailed(teams.LastError());
    // The first row of a name (by id) is the one a lookup by name finds.
    for (teams.First(); !teams.Eof(); teams.Next())
        FTeams.try_emplace(teams.AsString(tcol::Name), StoredTeam{teams.AsInteger(tcol::Id),
                                                                  teams.AsString(tcol::Name),
                                                                  teams.AsString(tcol::ShortName)});
    DbQuery players(&FConnection);
    if (!players.Open(QStringLiteral("SELECT %2,%3,%4,%5 FROM %1 ORDER BY %2")
                          .arg(tables::Players, pcol::Id, pcol::Name, pcol::Entry, pcol::Playertype)))
        return WriteFailed(players.LastError());
    for (players.First(); !players.Eof(); players.Next()) {
        const StoredPlayer player{players.AsInteger(pcol::Id), players.AsInteger(pcol::Entry),
                                  players.AsInteger(pcol::Playertype)};
        FEntries[player.Playertype].insert(player.Entry);
        FPlayers.try_emplace(players.AsString(pcol::Name), player);
    }
    return {};
}

void RegisterImport::CompleteTeam(QString& ATeamName, QString& ATeamShort)
{
    if (ATeamName.isEmpty()) {
        ATeamName = kNoTeam;
        ATeamShort.clear();
    }
    if (ATeamShort.isEmpty() && ATeamName != kNoTeam)
        ATeamShort = ShortNameFromTeamName(ATeamName);
}

bool RegisterImport::TeamFits(const QString& ATeamName, const QString& ATeamShort)
{
    return Fits(ATeamName, tables::Teams, tcol::Name) && Fits(ATeamShort, tables::Teams, tcol::ShortName);
}

bool RegisterImport::PlayerFits(const TRegisterPlayer& APlayer)
{
    QString team = APlayer.TeamName;
    QString shortName = APlayer.TeamShort;
    CompleteTeam(team, shortName);
    return Fits(APlayer.FirstName.trimmed(), tables::Players, pcol::Firstname)
        && Fits(APlayer.LastName.trimmed(), tables::Players, pcol::Lastname)
        && Fits(FullName(APlayer), tables::Players, pcol::Name) && TeamFits(team, shortName)
        && Fits(APlayer.Suf.value_or(QString()), tables::Players, pcol::Suf)
        && Fits(APlayer.Player.value_or(QString()), tables::Players, pcol::Player);
}

int RegisterImport::NextEntry(int APlayertype) const
{
    const auto used = FEntries.find(APlayertype);
    if (used == FEntries.end() || used->second.empty())
        return 1;
    return std::max(*used->second.rbegin() + 1, 1);
}

Result<int> RegisterImport::StoreTeam(QString ATeamName, QString ATeamShort)
{
    CompleteTeam(ATeamName, ATeamShort);
    const auto found = FTeams.find(ATeamName);
    if (found == FTeams.end()) {
        if (!FConnection.Execute(QStringLiteral("INSERT INTO %1 (%2,%3,%4,%5,%6) VALUES (:Name,:Short,0,0,0)")
                                     .arg(tables::Teams, tcol::Name, tcol::ShortName, tcol::County,
                                          tcol::Division, tcol::Flagid),
                                 DbParams().bind(QStringLiteral("Name"), ATeamName)
                                     .bind(QStringLiteral("Short"), ATeamShort)))
            return WriteFailed(FConnection.LastError());
        const int id = static_cast<int>(FConnection.LastInsertId());
        FTeams.emplace(ATeamName, StoredTeam{id, ATeamName, ATeamShort});
        return id;
    }
    StoredTeam& team = found->second;
    if (team.Name != ATeamName || team.ShortName != ATeamShort) {
        if (!FConnection.Execute(QStringLiteral("UPDATE %1 SET %2=:Name,%3=:Short WHERE %4=:Id")
                                     .arg(tables::Teams, tcol::Name, tcol::ShortName, tcol::Id),
                                 DbParams().bind(QStringLiteral("Name"), ATeamName)
                                     .bind(QStringLiteral("Short"), ATeamShort)
                                     .bind(QStringLiteral("Id"), team.Id)))
            return WriteFailed(FConnection.LastError());
        team.Name = ATeamName;
        team.ShortName = ATeamShort;
    }
    return team.Id;
}

Result<int> RegisterImport::StorePlayer(const TRegisterPlayer& APlayer)
{
    const Result<int> team = StoreTeam(APlayer.TeamName, APlayer.TeamShort);
    if (!team)
        return team;
    const QString firstName = APlayer.FirstName.trimmed();
    const QString lastName = APlayer.LastName.trimmed();
    const QString name = FullName(APlayer);
    const QVariant birthDate = APlayer.DateOfBirth && APlayer.DateOfBirth->isValid()
        ? QVariant(*APlayer.DateOfBirth)
        : QVariant();

    DbParams params;
    params.bind(pcol::Name, name)
        .bind(pcol::Firstname, firstName)
        .bind(pcol::Lastname, lastName)
        .bind(pcol::Team, team.value())
        .bind(pcol::Playertype, APlayer.Playertype);

    const auto found = FPlayers.find(name);
    if (found == FPlayers.end()) {
        const int entry = NextEntry(APlayer.Playertype);
        FEntries[APlayer.Playertype].insert(entry);
        params.bind(pcol::Player, APlayer.Player.value_or(QString()))
            .bind(pcol::Suf, APlayer.Suf.value_or(QString()))
            .bind(pcol::BirthDate, birthDate)
            .bind(pcol::Entry, entry);
        if (!FConnection.Execute(
                QStringLiteral("INSERT INTO %1 (%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13)"
                               " VALUES (:%2,:%3,:%4,:%5,:%6,:%7,:%8,:%9,:%10,'',0,0)")
                    .arg(tables::Players, pcol::Name, pcol::Firstname, pcol::Lastname, pcol::Team,
                         pcol::Playertype, pcol::Player, pcol::Suf, pcol::BirthDate)
                    .arg(pcol::Entry, pcol::Soundfile, pcol::Paid, pcol::Tourfilter),
                params))
            return WriteFailed(FConnection.LastError());
        const int id = static_cast<int>(FConnection.LastInsertId());
        FPlayers.emplace(name, StoredPlayer{id, entry, APlayer.Playertype});
        return id;
    }

    StoredPlayer& stored = found->second;
    // The player keeps his entry number, or gets one when he has none.
    std::multiset<int>& before = FEntries[stored.Playertype];
    if (const auto entry = before.find(stored.Entry); entry != before.end())
        before.erase(entry);
    if (stored.Entry == 0)
        stored.Entry = NextEntry(APlayer.Playertype);
    stored.Playertype = APlayer.Playertype;
    FEntries[stored.Playertype].insert(stored.Entry);
    QString set = QStringLiteral("%1=:%1,%2=:%2,%3=:%3,%4=:%4,%5=:%5,%6=:%6")
                      .arg(pcol::Name, pcol::Firstname, pcol::Lastname, pcol::Team, pcol::Playertype, pcol::Entry);
    params.bind(pcol::Entry, stored.Entry).bind(pcol::Id, stored.Id);
    if (APlayer.Suf) {
        set += QStringLiteral(",%1=:%1").arg(pcol::Suf);
        params.bind(pcol::Suf, *APlayer.Suf);
    }
    if (APlayer.Player) {
        set += QStringLiteral(",%1=:%1").arg(pcol::Player);
        params.bind(pcol::Player, *APlayer.Player);
    }
    if (APlayer.DateOfBirth) {
        set += QStringLiteral(",%1=:%1").arg(pcol::BirthDate);
        params.bind(pcol::BirthDate, birthDate);
    }
    if (!FConnection.Execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3=:%3").arg(tables::Players, set, pcol::Id), params))
        return WriteFailed(FConnection.LastError());
    return stored.Id;
}

}  // namespace qov
