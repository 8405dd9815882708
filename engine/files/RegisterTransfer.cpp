#include "engine/files/RegisterTransfer.h"

#include "engine/files/SpeedRegLine.h"
#include "engine/players/RegisterSaving.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"

#include <QDomDocument>
#include <QFileInfo>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

Result<std::vector<TRegisterPlayer>> ReadPlayers(const QString& AFilename, TQovSortOrder AOrder)
{
    Result<std::unique_ptr<ReadOnlyDatabase>> source = ReadOnlyDatabase::Open(AFilename);
    if (!source)
        return Failure{source.error()};
    Result<std::unique_ptr<DbQuery>> opened = TQovUtil::GetPlayersRecordset(source.value()->Connection(), -1, AOrder);
    if (!opened)
        return Failure{opened.error()};
    DbQuery& query = *opened.value();
    std::vector<TRegisterPlayer> players;
    players.reserve(std::size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        TRegisterPlayer player;
        player.Playertype = query.AsInteger(u"Playertype"_s);
        player.FirstName = query.AsString(u"FirstName"_s);
        player.LastName = query.AsString(u"LastName"_s);
        player.TeamName = query.AsString(u"Name"_s);
        player.TeamShort = query.AsString(u"Shortname"_s);
        player.Player = query.AsString(u"Player"_s);
        const QDate birth = query.AsDateTime(u"Birthdate"_s).date();
        player.DateOfBirth = birth;
        players.push_back(std::move(player));
    }
    return players;
}

Result<int> StorePlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection, bool ACountUpdated)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    RegisterImport store(AConnection);
    if (const Result<void> read = store.Load(); !read)
        return Failure{read.error()};
    int counted = 0;
    for (const TRegisterPlayer& player : APlayers) {
        if (!RegisterImport::PlayerFits(player))
            return Failure{u"The player %1 %2 does not fit the register."_s.arg(player.FirstName, player.LastName)};
        const bool added = !store.IsStored(player);
        if (const Result<int> stored = store.StorePlayer(player); !stored)
            return Failure{stored.error()};
        if (added || ACountUpdated)
            ++counted;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return counted;
}

}  // namespace

bool IsSameDatabaseFile(const QString& AFilename, const QString& AOpenFilename)
{
    if (AFilename == AOpenFilename)
        return true;
    const QString chosen = QFileInfo(AFilename).canonicalFilePath();
    return !chosen.isEmpty() && chosen == QFileInfo(AOpenFilename).canonicalFilePath();
}

Result<std::vector<TRegisterPlayer>> ReadSourcePlayers(const QString& AFilename, TQovSortOrder AOrder)
{
    if (QFileInfo(AFilename).suffix().toUpper() != u"QOV"_s)
        return std::vector<TRegisterPlayer>();
    return ReadPlayers(AFilename, AOrder);
}

Result<int> ImportSourcePlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection)
{
    return StorePlayers(APlayers, AConnection, false);
}

Result<std::vector<TRegisterPlayer>> ReadBdoXmlPlayers(const QByteArray& ABytes)
{
    QByteArray bytes = ABytes;
    bytes.removeIf([](char AByte) { return AByte == 0; });
    QDomDocument document;
    if (!document.setContent(bytes) || document.documentElement().tagName() != u"Players"_s)
        return Failure{QString::fromUtf16(NotBdoXmlText)};
    std::vector<TRegisterPlayer> players;
    for (QDomElement group = document.documentElement().firstChildElement(); !group.isNull();
         group = group.nextSiblingElement())
        for (QDomElement team = group.firstChildElement(); !team.isNull(); team = team.nextSiblingElement()) {
            const QString teamName = team.attribute(u"Teamname"_s);
            for (QDomElement element = team.firstChildElement(); !element.isNull();
                 element = element.nextSiblingElement()) {
                TRegisterPlayer player;
                player.FirstName = element.attribute(u"Firstname"_s);
                player.LastName = element.attribute(u"Lastname"_s);
                player.Playertype = element.attribute(u"iSex"_s).toInt();
                player.Player = element.attribute(u"PlayerId"_s);
                player.TeamName = teamName;
                player.TeamShort = SpeedRegShortName(teamName);
                players.push_back(std::move(player));
            }
        }
    return players;
}

Result<int> ImportBdoXmlPlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection)
{
    return StorePlayers(APlayers, AConnection, true);
}

Result<int> ImportScoreXmlTeams(const TScoreXmlBody& ABody, DbConnection& AConnection)
{
    if (ABody.Format.GameType != u"SUPER LEAGUE"_s)
        return 0;
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    int playertype = 0;
    for (const TQovListItem& type : PlayerTypesForEntryType(TRegEntryType::etSingles, false))
        if (type.Text.compare(ABody.Format.PlayerType, Qt::CaseInsensitive) == 0)
            playertype = type.Object;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    RegisterImport store(AConnection);
    if (const Result<void> read = store.Load(); !read)
        return Failure{read.error()};
    int saved = 0;
    for (const bool left : {true, false}) {
        const QString team = QString(left ? ABody.Format.PlayerLeft : ABody.Format.PlayerRight)
                                 .remove(u',')
                                 .remove(u"''"_s)
                                 .remove(u'\u00B4');
        if (team.isEmpty())
            continue;
        const QString shortName = SpeedRegShortName(team);
        const Result<int> teamId = store.StoreTeam(team, shortName);
        if (!teamId)
            return Failure{teamId.error()};
        TTeamEntry entry;
        entry.Type = TRegEntryType::etSuperLeague;
        entry.Playertype = playertype;
        entry.TeamId = teamId.value();
        entry.Display = team;
        QString last;
        for (const TScoreXmlLeg& leg : ABody.Legs) {
            const QString name = (left ? leg.Left : leg.Right).Player.trimmed();
            if (name.isEmpty() || name == last)
                continue;
            last = name;
            TQovPlayer split;
            split.SplitName(name);
            TRegisterPlayer player;
            player.Playertype = playertype;
            player.FirstName = split.FirstName();
            player.LastName = split.LastName();
            player.TeamName = team;
            player.TeamShort = shortName;
            const Result<int> id = store.StorePlayer(player);
            if (!id)
                return Failure{id.error()};
            entry.Members.push_back(id.value());
        }
        const Result<int> stored = SaveTeamEntry(entry, false, AConnection);
        if (!stored)
            return Failure{stored.error()};
        ++saved;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return saved;
}

}  // namespace qov
