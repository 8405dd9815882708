#include "engine/files/RegisterImport.h"

#include "domain/util/NameText.h"
#include "engine/files/ExchangeFile.h"
#include "platform/DbConnection.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/RegisterRows.h"

#include <algorithm>
#include <tuple>

namespace qov {

using namespace Qt::StringLiterals;

namespace pcol = columns::players;
namespace tcol = columns::teams;

namespace {

const QString kNoTeam = QStringLiteral("NO TEAM");

bool Fits(const QString& AText, QLatin1StringView ATable, QLatin1StringView AColumn)
{
    return AText.size() <= RegisterTextLength(ATable, AColumn);
}

}  // namespace

RegisterImport::RegisterImport(DbConnection& AConnection) : FConnection(AConnection), FPlayerRows(AConnection) {}

RegisterImport::~RegisterImport() = default;

Result<void> RegisterImport::Load()
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    const Result<std::vector<TRegisterTeamRow>> teams = ReadRegisterTeams(FConnection);
    if (!teams)
        return WriteFailed(teams.error());
    FTeams.reserve(teams.value().size());
    for (const TRegisterTeamRow& team : teams.value()) {
        FTeams.try_emplace(team.Id, StoredTeam{team.Id, team.Name, team.ShortName});
        FTeamNames.Add(team.Name, team.Id);
    }
    const Result<std::vector<TRegisterPlayerRow>> players = ReadRegisterPlayers(FConnection);
    if (!players)
        return WriteFailed(players.error());
    FPlayers.reserve(players.value().size());
    for (const TRegisterPlayerRow& row : players.value()) {
        const StoredPlayer player{row.Id, row.Name, row.Entry, row.Playertype};
        FEntries[player.Playertype].push_back(player.Entry);
        FPlayers.try_emplace(row.Id, player);
        FPlayerNames.Add(row.Name, row.Id);
    }
    for (auto& [type, entries] : FEntries)
        std::sort(entries.begin(), entries.end());
    return {};
}

void RegisterImport::CompleteTeam(QString& ATeamName, QString& ATeamShort)
{
    ATeamName = CleanedName(ATeamName);
    ATeamShort = CleanedName(ATeamShort);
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
    return StoredPlayerName(APlayer.FirstName, APlayer.LastName).ok() && TeamFits(team, shortName)
           && Fits(APlayer.Suf.value_or(QString()), tables::Players, pcol::Suf)
           && Fits(APlayer.Player.value_or(QString()), tables::Players, pcol::Player);
}

int RegisterImport::NextEntry(int APlayertype) const
{
    const auto used = FEntries.find(APlayertype);
    if (used == FEntries.end() || used->second.empty())
        return 1;
    return std::max(used->second.back() + 1, 1);
}

void RegisterImport::AddEntry(int APlayertype, int AEntry)
{
    std::vector<int>& entries = FEntries[APlayertype];
    entries.insert(std::upper_bound(entries.begin(), entries.end(), AEntry), AEntry);
}

Result<int> RegisterImport::StoreTeam(QString ATeamName, QString ATeamShort)
{
    for (const auto& [text, column, what] : {std::tuple{&ATeamName, tcol::Name, u"team name"_s},
                                             std::tuple{&ATeamShort, tcol::ShortName, u"team short name"_s}}) {
        const Result<QString> stored = StoredRegisterText(*text, tables::Teams, column, what);
        if (!stored)
            return Failure{stored.error()};
        *text = stored.value();
    }
    CompleteTeam(ATeamName, ATeamShort);
    const auto found = FTeams.find(FTeamNames.Find(ATeamName));
    if (found == FTeams.end()) {
        const Result<int> inserted = InsertRegisterTeam(FConnection, ATeamName, ATeamShort);
        if (!inserted)
            return WriteFailed(inserted.error());
        const int id = inserted.value();
        FTeams.emplace(id, StoredTeam{id, ATeamName, ATeamShort});
        FTeamNames.Add(ATeamName, id);
        return id;
    }
    StoredTeam& team = found->second;
    if (team.Name != ATeamName || team.ShortName != ATeamShort) {
        if (const Result<void> updated = UpdateRegisterTeam(FConnection, team.Id, ATeamName, ATeamShort); !updated)
            return WriteFailed(updated.error());
        FTeamNames.Rename(team.Name, ATeamName, team.Id);
        team.Name = ATeamName;
        team.ShortName = ATeamShort;
    }
    return team.Id;
}

int RegisterImport::PlayerIdOfName(const QString& AFullName) const
{
    return FPlayerNames.Find(AFullName);
}

bool RegisterImport::SameStoredPlayer(const QString& AFullName, const QString& AOtherFullName) const
{
    if (AFullName == AOtherFullName)
        return true;
    return NameKey(AFullName) == NameKey(AOtherFullName)
           && FPlayerNames.Find(AFullName) == FPlayerNames.Find(AOtherFullName);
}

Result<std::optional<TSameName>> RegisterImport::SameNameAnswer(const QString& AFullName,
                                                                TSameNameCursor& ACursor) const
{
    if (PlayerIdOfName(AFullName) == 0)
        return std::optional<TSameName>();
    if (ACursor.Next >= ACursor.Answers.size()) {
        ACursor.Taken = AFullName;
        return std::optional<TSameName>();
    }
    const std::optional<TSameName> answer = ACursor.Answers.at(ACursor.Next++);
    if (!answer)
        return Failure{};
    return answer;
}

QString RegisterImport::FullName(const TRegisterPlayer& APlayer)
{
    return CleanedName(APlayer.FirstName) + u' ' + CleanedName(APlayer.LastName);
}

bool RegisterImport::IsStored(const TRegisterPlayer& APlayer) const
{
    return FPlayerNames.Contains(FullName(APlayer));
}

Result<int> RegisterImport::StorePlayer(const TRegisterPlayer& APlayer)
{
    const Result<int> team = StoreTeam(APlayer.TeamName, APlayer.TeamShort);
    if (!team)
        return team;
    return StorePlayerInTeam(APlayer, team.value());
}

int RegisterImport::TeamIdOfName(const QString& AName) const
{
    return FTeamNames.Find(AName);
}

void RegisterImport::ClaimOwnRow(const QString& AFullName)
{
    const auto found = FPlayers.find(FPlayerNames.Find(AFullName));
    if (found != FPlayers.end() && found->second.Name == AFullName)
        FTakenBy.try_emplace(found->first, AFullName);
}

int RegisterImport::TakeSourcePlayer(const QString& AFullName)
{
    const int found = FPlayerNames.Find(AFullName);
    if (found == 0)
        return 0;
    const auto [taken, added] = FTakenBy.try_emplace(found, AFullName);
    return added || taken->second == AFullName ? found : 0;
}

Result<int> RegisterImport::StoreSourcePlayer(const TRegisterPlayer& APlayer, std::optional<int> ATeamId)
{
    const QString name = FullName(APlayer);
    const Result<int> stored = StorePlayerInTeam(APlayer, ATeamId, TakeSourcePlayer(name) == 0);
    if (stored)
        FTakenBy.try_emplace(stored.value(), name);
    return stored;
}

Result<int> RegisterImport::StorePlayerInTeam(const TRegisterPlayer& APlayer, std::optional<int> ATeamId,
                                              bool AAnotherOfName)
{
    const Result<TPlayerName> checked = StoredPlayerName(APlayer.FirstName, APlayer.LastName);
    if (!checked)
        return Failure{checked.error()};
    const QString& firstName = checked.value().FirstName;
    const QString& lastName = checked.value().LastName;
    // The full name as FullName gives it: both parts cleaned.
    const QString name = checked.value().FullName();
    const QVariant birthDate = APlayer.DateOfBirth && APlayer.DateOfBirth->isValid()
        ? QVariant(*APlayer.DateOfBirth)
        : QVariant();

    TRegisterPlayerValues values;
    values.Name = name;
    values.Firstname = firstName;
    values.Lastname = lastName;
    values.Team = ATeamId;
    values.Playertype = APlayer.Playertype;
    values.Soundfile = APlayer.Soundfile;
    values.Paid = APlayer.Paid;

    const auto found = AAnotherOfName ? FPlayers.end() : FPlayers.find(FPlayerNames.Find(name));
    if (found == FPlayers.end()) {
        const int entry = NextEntry(APlayer.Playertype);
        AddEntry(APlayer.Playertype, entry);
        values.Entry = entry;
        values.Player = APlayer.Player;
        values.Suf = APlayer.Suf;
        values.BirthDate = birthDate;
        const Result<int> inserted = FPlayerRows.Insert(values);
        if (!inserted)
            return WriteFailed(inserted.error());
        const int id = inserted.value();
        FPlayers.try_emplace(id, StoredPlayer{id, name, entry, APlayer.Playertype});
        FPlayerNames.Add(name, id);
        return id;
    }

    StoredPlayer& stored = found->second;
    // The player keeps his entry number, or gets one when he has none.
    if (stored.Entry == 0 || stored.Playertype != APlayer.Playertype) {
        std::vector<int>& before = FEntries[stored.Playertype];
        if (const auto entry = std::lower_bound(before.begin(), before.end(), stored.Entry);
            entry != before.end() && *entry == stored.Entry)
            before.erase(entry);
        if (stored.Entry == 0)
            stored.Entry = NextEntry(APlayer.Playertype);
        stored.Playertype = APlayer.Playertype;
        AddEntry(stored.Playertype, stored.Entry);
    }
    values.Entry = stored.Entry;
    values.Suf = APlayer.Suf;
    values.Player = APlayer.Player;
    if (APlayer.DateOfBirth)
        values.BirthDate = birthDate;
    if (const Result<void> updated = FPlayerRows.Update(stored.Id, values); !updated)
        return WriteFailed(updated.error());
    if (stored.Name != name) {
        FPlayerNames.Rename(stored.Name, name, stored.Id);
        stored.Name = name;
    }
    return stored.Id;
}

}  // namespace qov
