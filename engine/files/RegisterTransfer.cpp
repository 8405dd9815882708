#include "engine/files/RegisterTransfer.h"

#include "domain/util/NameText.h"
#include "engine/files/ExchangeFile.h"
#include "engine/files/SpeedRegLine.h"
#include "engine/players/RegisterSaving.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/XmlText.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/records/MatchTransferRows.h"
#include "storage/records/QovTeamData.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <optional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

Result<TSourcePlayers> ReadPlayers(const QString& AFilename, TQovSortOrder AOrder)
{
    Result<std::unique_ptr<ReadOnlyDatabase>> source = ReadOnlyDatabase::Open(AFilename);
    if (!source)
        return Failure{source.error()};
    const Result<TRegisterTextFaults> faults =
        ReadRegisterTextFaults(source.value()->Connection(), TRegisterTexts::PlayersAndTeams);
    if (!faults)
        return Failure{faults.error()};
    Result<std::unique_ptr<DbQuery>> opened = TQovUtil::GetPlayersRecordset(source.value()->Connection(), -1, AOrder);
    if (!opened)
        return Failure{opened.error()};
    DbQuery& query = *opened.value();
    TSourcePlayers read;
    // The players each fault leaves out of the list.
    std::map<const TRegisterTextFault*, int> leftOut;
    // The players left out for a text the register cannot hold.
    QStringList refused;
    read.Players.reserve(std::size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        TRegisterPlayer player;
        player.SourceId = query.AsInteger(u"Id"_s);
        if (const TRegisterTextFault* fault = faults.value().Stopping(tables::Players, player.SourceId)) {
            ++leftOut[fault];
            continue;
        }
        player.Playertype = query.AsInteger(u"Playertype"_s);
        player.FirstName = query.AsString(u"FirstName"_s);
        player.LastName = query.AsString(u"LastName"_s);
        player.TeamName = query.AsString(u"Name"_s);
        player.TeamShort = query.AsString(u"Shortname"_s);
        player.Suf = query.AsString(u"Suf"_s);
        player.Player = query.AsString(u"Player"_s);
        const QDate birth = query.AsDateTime(u"Birthdate"_s).date();
        player.DateOfBirth = birth;
        if (const QString refusal = RegisterImport::PlayerRefusal(player); !refusal.isEmpty()) {
            refused << u"In the file %1, the player with the id %2: %3 The player is left out."_s.arg(AFilename)
                           .arg(player.SourceId)
                           .arg(refusal);
            continue;
        }
        read.Players.push_back(std::move(player));
    }
    for (const TRegisterTextFault& fault : faults.value().Faults) {
        const auto left = leftOut.find(&fault);
        if (left == leftOut.end())
            continue;
        const QString stops = fault.Table == tables::Players
                                  ? u"The player of that row is left out."_s
                                  : u"The team of that row is left out with its %1 players."_s.arg(left->second);
        read.LeftOut << u"In the file %1, %2 %3"_s.arg(AFilename, fault.Text(), stops);
    }
    read.LeftOut << refused;
    return read;
}

// Stores APlayers in one transaction; each counts when he is added, and
// with ACountUpdated also when he is updated. Every player's team is stored
// first (with AMadeShortNames their short names were made from the team
// names, and a stored team keeps its own), then the players claim their rows
// over the whole source (RegisterImport::ClaimPlayers). With AChecked the
// reading of the source refused each player the register cannot hold
// (RegisterImport::PlayerRefusal) already; else a player it refuses refuses
// the store.
Result<TStoredPlayers> StorePlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection,
                                    bool ACountUpdated, bool AMadeShortNames, bool AChecked)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    RegisterImport store(AConnection);
    if (const Result<void> read = store.LoadFor(qsizetype(APlayers.size())); !read)
        return Failure{read.error()};
    std::vector<std::pair<QString, QString>> sourceTeams;
    sourceTeams.reserve(APlayers.size());
    for (const TRegisterPlayer& player : APlayers)
        sourceTeams.emplace_back(player.TeamName, player.TeamShort);
    store.ReadTeamsOfSource(sourceTeams);
    std::vector<std::optional<int>> teams;
    teams.reserve(APlayers.size());
    for (const TRegisterPlayer& player : APlayers) {
        if (const QString refusal = AChecked ? QString() : RegisterImport::PlayerRefusal(player); !refusal.isEmpty())
            return Failure{refusal};
        const Result<int> team = store.StoreTeam(player.TeamName, player.TeamShort, AMadeShortNames);
        if (!team)
            return Failure{team.error()};
        teams.emplace_back(team.value());
    }
    const std::vector<QString> keys = store.ClaimPlayers(APlayers, teams);
    int counted = 0;
    for (std::size_t index = 0; index < APlayers.size(); ++index) {
        const bool added = store.ClaimedRow(keys[index]) == 0;
        const Result<int> row = store.StoreClaimedPlayer(APlayers[index], teams[index], keys[index]);
        if (!row)
            return Failure{row.error()};
        if (added || ACountUpdated)
            ++counted;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return TStoredPlayers{counted, store.RenamedTeams()};
}

// One player element of a BDO Super League player file as it stands.
struct BdoXmlPlayer {
    QString TeamName;
    // His place among his team's player elements, from 1.
    int Number = 0;
    QString FirstName;
    QString LastName;
    QString Playertype;
    QString PlayerId;
};

Failure BdoXmlRefused(const QString& AReason)
{
    return Failure{QString::fromUtf16(NotBdoXmlText) + u"\r\n"_s + AReason};
}

// Whether the bytes are a text in 16-bit units with a byte-order mark, or
// without one in little-endian order: the first character "<" and a zero
// byte after it.
bool InSixteenBitUnits(const QByteArray& ABytes)
{
    return ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF") || (ABytes.size() > 1 && ABytes[1] == '\0');
}

// The player elements of a BDO Super League player file in their order:
// the groups, their teams and the teams' players. What lies below a player
// is skipped unread, so that no depth of nesting costs more than reading it
// once.
Result<std::vector<BdoXmlPlayer>> ReadBdoXmlElements(const QByteArray& ABytes)
{
    QXmlStreamReader xml;
    if (const QString unread = FeedXmlReader(xml, ABytes); !unread.isEmpty())
        return BdoXmlRefused(u"Its encoding cannot be read: %1."_s.arg(unread));
    while (!xml.atEnd() && !xml.isStartElement())
        if (xml.readNext() == QXmlStreamReader::DTD)
            return BdoXmlRefused(u"It declares a document type."_s);
    if (!xml.isStartElement() || xml.name() != "Players"_L1)
        return Failure{QString::fromUtf16(NotBdoXmlText)};
    std::vector<BdoXmlPlayer> players;
    while (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            const QString teamName = xml.attributes().value("Teamname"_L1).toString();
            int number = 0;
            while (xml.readNextStartElement()) {
                const QXmlStreamAttributes attributes = xml.attributes();
                xml.skipCurrentElement();
                players.push_back({teamName, ++number, attributes.value("Firstname"_L1).toString(),
                                   attributes.value("Lastname"_L1).toString(), attributes.value("iSex"_L1).toString(),
                                   attributes.value("PlayerId"_L1).toString()});
            }
        }
    }
    // The rest of the document must be well-formed too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return BdoXmlRefused(u"It is not well-formed XML (line %1, column %2: %3)."_s.arg(xml.lineNumber())
                                 .arg(xml.columnNumber())
                                 .arg(xml.errorString()));
    return players;
}

}  // namespace

bool IsSameDatabaseFile(const QString& AFilename, const QString& AOpenFilename)
{
    if (AFilename == AOpenFilename)
        return true;
    const QString chosen = QFileInfo(AFilename).canonicalFilePath();
    return !chosen.isEmpty() && chosen == QFileInfo(AOpenFilename).canonicalFilePath();
}

Result<TSourcePlayers> ReadSourcePlayers(const QString& AFilename, TQovSortOrder AOrder)
{
    if (QFileInfo(AFilename).suffix().toUpper() != u"QOV"_s)
        return TSourcePlayers();
    return ReadPlayers(AFilename, AOrder);
}

Result<TStoredPlayers> ImportSourcePlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection)
{
    return StorePlayers(APlayers, AConnection, false, false, false);
}

Result<TBdoXmlPlayers> ReadBdoXmlPlayers(const QByteArray& ABytes)
{
    if (ABytes.size() > MaxRegisterFileBytes)
        return BdoXmlRefused(u"It is larger than %1 bytes."_s.arg(MaxRegisterFileBytes));
    // A file written in 16-bit units without a byte-order mark that starts
    // with a zero byte is read without its zero bytes. In any other file of
    // 8-bit units a zero byte is a zero character, which the parser takes
    // nowhere: it is read as a blank, and once more as two, so that the
    // names that differ between the readings are those that hold one.
    QByteArray bytes = ABytes;
    std::optional<Result<std::vector<BdoXmlPlayer>>> doubled;
    if (!bytes.isEmpty() && bytes.front() == '\0') {
        bytes.removeIf([](char AByte) { return AByte == 0; });
    } else if (!InSixteenBitUnits(bytes) && bytes.contains('\0')) {
        doubled = ReadBdoXmlElements(QByteArray(bytes).replace(QByteArrayView("\0", 1), "  "));
        bytes.replace('\0', ' ');
    }
    const Result<std::vector<BdoXmlPlayer>> elements = ReadBdoXmlElements(bytes);
    if (!elements)
        return Failure{elements.error()};
    if (doubled && !*doubled)
        return Failure{doubled->error()};

    TBdoXmlPlayers read;
    QStringList playertypes;
    for (const TQovListItem& type : PlayerTypesForEntryType(TRegEntryType::etSingles, false))
        playertypes << QString::number(type.Object);
    const auto skip = [&read](const QString& AReason) {
        if (++read.SkippedCount <= MaxListedBdoSkips)
            read.Skipped << AReason;
    };
    // The players of a team follow one another: its short name is made once.
    QString shortNameOf;
    QString shortName;
    for (std::size_t index = 0; index < elements.value().size(); ++index) {
        const BdoXmlPlayer& element = elements.value()[index];
        const BdoXmlPlayer* other = doubled && index < doubled->value().size() ? &doubled->value()[index] : nullptr;
        // The reading with two blanks for a zero byte holds the same players.
        const auto fault = [&](const QString& AText, const QString BdoXmlPlayer::*AField) {
            if (doubled && (!other || other->*AField != AText))
                return u"holds a zero character"_s;
            return NotTextFault(AText);
        };
        const QString team = u"team \"%1\""_s.arg(CutAtCharacter(element.TeamName, 40));
        TRegisterPlayer player;
        player.FirstName = element.FirstName;
        player.LastName = element.LastName;
        const QString playertype = element.Playertype.trimmed();
        if (const QString teamFault = fault(element.TeamName, &BdoXmlPlayer::TeamName); !teamFault.isEmpty()) {
            skip(u"Player %1 of %2: the team name %3."_s.arg(element.Number).arg(team, teamFault));
            continue;
        }
        QString nameFault = fault(player.FirstName, &BdoXmlPlayer::FirstName);
        if (nameFault.isEmpty())
            nameFault = fault(player.LastName, &BdoXmlPlayer::LastName);
        if (!nameFault.isEmpty()) {
            skip(u"Player %1 of %2: the name %3."_s.arg(element.Number).arg(team, nameFault));
            continue;
        }
        if (CleanedName(player.FirstName).isEmpty() && CleanedName(player.LastName).isEmpty()) {
            skip(u"Player %1 of %2 has no name."_s.arg(element.Number).arg(team));
            continue;
        }
        if (!playertypes.contains(playertype)) {
            skip(u"%1 %2 of %3 has the unknown player type \"%4\"."_s.arg(CutAtCharacter(player.FirstName, 40),
                                                                          CutAtCharacter(player.LastName, 40), team,
                                                                          CutAtCharacter(playertype, 20)));
            continue;
        }
        player.Playertype = playertype.toInt();
        player.Player = element.PlayerId;
        player.TeamName = element.TeamName;
        if (index == 0 || element.TeamName != shortNameOf) {
            shortNameOf = element.TeamName;
            shortName = SpeedRegShortName(element.TeamName);
        }
        player.TeamShort = shortName;
        if (const QString refusal = RegisterImport::PlayerRefusal(player); !refusal.isEmpty()) {
            skip(u"Player %1 of %2: %3"_s.arg(element.Number).arg(team, refusal));
            continue;
        }
        read.Players.push_back(std::move(player));
    }
    return read;
}

Result<TBdoXmlPlayers> LoadBdoXmlPlayers(const QString& AFilename)
{
    const Result<QByteArray> bytes = ReadRegisterFile(AFilename);
    if (!bytes)
        return Failure{bytes.error()};
    return ReadBdoXmlPlayers(bytes.value());
}

QString BdoXmlImportReport(const TStoredPlayers& AImported, const TBdoXmlPlayers& ARead)
{
    QString report = u"XML import done !\r\nPlayers imported/updated: %1"_s.arg(AImported.Count);
    if (const QString renamed = RenamedTeamsText(AImported.RenamedTeams); !renamed.isEmpty())
        report += u"\r\n"_s + renamed;
    if (ARead.SkippedCount == 0)
        return report;
    report += u"\r\nPlayers left out: %1\r\n"_s.arg(ARead.SkippedCount) + ARead.Skipped.join(u"\r\n"_s);
    if (ARead.SkippedCount > ARead.Skipped.size())
        report += u"\r\n..."_s;
    return report;
}

Result<TStoredPlayers> ImportBdoXmlPlayers(const std::vector<TRegisterPlayer>& APlayers, DbConnection& AConnection)
{
    return StorePlayers(APlayers, AConnection, true, true, true);
}

Result<TScoreXmlTeamsImport> ImportScoreXmlTeams(const TScoreXmlBody& ABody, const TSameNameAnswers& AAnswers,
                                                 DbConnection& AConnection)
{
    if (ABody.Format.GameType != u"SUPER LEAGUE"_s)
        return TScoreXmlTeamsImport{};
    // The number of games is each entry's number of places: a file of no
    // games is no team match.
    if (ABody.Format.BoSets < 1)
        return Failure{u"The score file is no team match: its FORMAT BOSETS is %1, so its teams play no games. "
                       "Nothing was imported."_s.arg(ABody.Format.BoSets)};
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
    store.LoadByName();

    // Who plays for which side is decided before anything is written, so
    // that a run stopped by a stored name writes nothing.
    struct Side {
        QString Team;
        QString ShortName;
        std::vector<std::size_t> Members;
    };
    struct Player {
        TRegisterPlayer Values;
        std::size_t Side = 0;
        std::optional<TSameName> SameName;
    };
    std::vector<Side> sides;
    std::vector<Player> players;
    TSameNameCursor answers{AAnswers, 0, QString()};
    for (const bool left : {true, false}) {
        Side side;
        const QString team = QString(left ? ABody.Format.PlayerLeft : ABody.Format.PlayerRight)
                                 .remove(u',')
                                 .remove(u"''"_s)
                                 .remove(u'\u00B4');
        // The cleaning would drop what is no text, so that "Bo\uFFFFx" met
        // "Box".
        if (const QString fault = NotTextFault(team); !fault.isEmpty())
            return Failure{u"The team name %1."_s.arg(fault)};
        side.Team = SpelledName(team);
        if (side.Team.isEmpty())
            continue;
        side.ShortName = SpeedRegShortName(side.Team);
        QString last;
        for (const TScoreXmlLeg& leg : ABody.Legs) {
            const QString& given = (left ? leg.Left : leg.Right).Player;
            if (const QString fault = NotTextFault(given); !fault.isEmpty())
                return Failure{u"The name %1."_s.arg(fault)};
            const QString name = CleanedName(given);
            if (name.isEmpty() || name == last)
                continue;
            last = name;
            // A new player is stored as the file spells him, as every other
            // source's players are; a name of one word is his first name.
            const TPlayerName split = SplitWholeName(KeptSpelling(given, name));
            Player player;
            player.Values.Playertype = playertype;
            player.Values.FirstName = split.FirstName;
            player.Values.LastName = split.LastName;
            player.Side = sides.size();
            const QString fullName = RegisterImport::FullName(player.Values);
            const auto named = std::ranges::find_if(players, [&](const Player& AOther) {
                return store.SameStoredPlayer(RegisterImport::FullName(AOther.Values), fullName);
            });
            if (named != players.end()) {
                side.Members.push_back(std::size_t(named - players.begin()));
                continue;
            }
            const Result<std::optional<TSameName>> answer = store.SameNameAnswer(fullName, answers);
            if (!answer)
                return Failure{answer.error()};
            if (!answers.Taken.isEmpty())
                return TScoreXmlTeamsImport{0, answers.Taken};
            player.SameName = answer.value();
            side.Members.push_back(players.size());
            players.push_back(std::move(player));
        }
        sides.push_back(std::move(side));
    }

    std::vector<int> teamIds;
    for (const Side& side : sides) {
        const Result<int> teamId = store.StoreTeam(side.Team, side.ShortName, true);
        if (!teamId)
            return Failure{teamId.error()};
        teamIds.push_back(teamId.value());
    }
    std::vector<int> playerIds;
    for (const Player& player : players) {
        const Result<int> id =
            store.StorePlayerInTeam(player.Values, teamIds.at(player.Side), player.SameName == TSameName::New);
        if (!id)
            return Failure{id.error()};
        playerIds.push_back(id.value());
    }
    // Each entry has the file's number of games as its places, filled by
    // the side's players in the order they come to throw; a place without
    // one stays empty, and a player beyond the places gets none.
    const std::size_t places = std::size_t(std::clamp(ABody.Format.BoSets, 0, TQovTeamData::MaxMembers));
    TScoreXmlTeamsImport import;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        TTeamEntry entry;
        entry.Type = TRegEntryType::etSuperLeague;
        entry.Playertype = playertype;
        entry.TeamId = teamIds.at(i);
        entry.Display = sides[i].Team;
        entry.Members.assign(places, 0);
        for (std::size_t place = 0; place < places && place < sides[i].Members.size(); ++place)
            entry.Members[place] = playerIds.at(sides[i].Members[place]);
        const Result<int> stored = StoreTeamEntry(entry, false, AConnection);
        if (!stored)
            return Failure{stored.error()};
        ++import.Saved;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return import;
}

}  // namespace qov
