#include "engine/knockout/DrawExchange.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/DrawExchange.h"
#include "domain/knockout/TourFormat.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawExchangeFile.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The records of a file by their ids, which the reader has found unique and
// every reference to be among them.
template <class TRecord>
class RecordsById {
public:
    explicit RecordsById(const std::vector<TRecord>& ARecords)
    {
        for (const TRecord& record : ARecords)
            FById.emplace(record.Id, &record);
    }
    const TRecord& operator[](int AId) const { return *FById.at(AId); }

private:
    std::unordered_map<int, const TRecord*> FById;
};

// A player of the file as it spells him, with his row there.
TRegisterPlayer SourcePlayer(const TExchangePlayer& APlayer)
{
    TRegisterPlayer player;
    player.Playertype = APlayer.Playertype;
    player.FirstName = APlayer.Firstname;
    player.LastName = APlayer.Lastname;
    player.Suf = APlayer.Suf;
    player.Player = APlayer.Player;
    player.DateOfBirth = APlayer.BirthDate;
    player.Soundfile = APlayer.Soundfile;
    player.Paid = APlayer.Paid;
    player.SourceId = APlayer.Id;
    return player;
}

// The entries of a file made again in the open database, each once: the
// ids of the file are mapped to the ids they get, in memory only.
class ExchangeImport {
public:
    ExchangeImport(DbConnection& AConnection, const TDrawExchange& ADraw)
        : FConnection(AConnection), FDraw(ADraw), FRegister(AConnection), FTeamRecords(ADraw.Teams),
          FPlayerRecords(ADraw.Players), FEntryRecords(ADraw.Entries)
    {
    }

    // Reads the stored players and teams that the file's names find; every
    // player of the file whose name a stored row holds exactly takes that
    // row, the players of one name in the order of their ids in the file,
    // and the teams claim theirs alike (RegisterImport::ClaimSourceTeams).
    Result<void> Load()
    {
        FRegister.LoadByName();
        // The teams the file's players and entries name claim theirs first.
        std::set<int> named;
        for (const TExchangePlayer& player : FDraw.Players)
            named.insert(player.Team);
        for (const TExchangeEntry& entry : FDraw.Entries)
            named.insert(entry.TeamId);
        std::vector<TSourceTeam> teams;
        for (const TExchangeTeam& team : FDraw.Teams)
            if (named.contains(team.Id))
                teams.push_back({team.Id, team.Name});
        std::ranges::stable_sort(teams, {}, &TSourceTeam::SourceId);
        FRegister.ClaimSourceTeams(teams);
        // Then each player, with the stored team his team takes.
        std::vector<TRegisterPlayer> players;
        players.reserve(FDraw.Players.size());
        for (const TExchangePlayer& player : FDraw.Players) {
            TRegisterPlayer source = SourcePlayer(player);
            if (player.Team != 0) {
                source.SourceTeamId = player.Team;
                source.TeamName = FTeamRecords[player.Team].Name;
            }
            players.push_back(std::move(source));
        }
        std::ranges::stable_sort(players, {}, &TRegisterPlayer::SourceId);
        FRegister.ClaimPlayers(players, FRegister.SourceTeamsTaken(players));
        return FRegister.ReadFailure();
    }

    // Finds or adds every entry of the draw, the players of the entries
    // first, each kind in the order of their ids in the file: the rows an
    // import adds follow the file's ids as the claims of a later import of
    // the file do, so that every import maps each row of the file to the
    // same stored row.
    Result<void> MakeEntries()
    {
        std::set<int> entries;
        for (const TExchangeDrawRow& row : FDraw.Draw)
            if (row.PlayerId != 0 && row.PlayerId != ByeId)
                entries.insert(row.PlayerId);
        if (FDraw.Kind() != TDrawEntryKind::Single && FDraw.Kind() != TDrawEntryKind::CountyTeam) {
            std::set<int> members;
            for (int entry : entries)
                for (int member : FEntryRecords[entry].Members)
                    if (member != 0)
                        members.insert(member);
            for (int member : members)
                if (const Result<int> player = PlayerId(member); !player)
                    return Failure{player.error()};
        }
        for (int entry : entries)
            if (const Result<int> made = EntryId(entry); !made)
                return Failure{made.error()};
        return {};
    }

    // The id in the open database of the file's entry of the draw's kind.
    Result<int> EntryId(int AFileId)
    {
        switch (FDraw.Kind()) {
        case TDrawEntryKind::Single:
            return PlayerId(AFileId);
        case TDrawEntryKind::CountyTeam:
            return TeamId(AFileId);
        case TDrawEntryKind::Pair:
        case TDrawEntryKind::Triple:
        case TDrawEntryKind::TeamOfFour:
            break;
        }
        return Mapped(FEntries, AFileId, [this](int AId) { return MakeEntry(FEntryRecords[AId]); });
    }

    int KnownEntryId(int AFileId) const
    {
        const std::map<int, int>& map = FDraw.Kind() == TDrawEntryKind::Single       ? FPlayers
                                        : FDraw.Kind() == TDrawEntryKind::CountyTeam ? FTeams
                                                                                     : FEntries;
        return Known(map, AFileId);
    }

    // Refuses a draw in which an entry or a player of the open database
    // stands in two places of a round once the file's entries are matched to
    // it: two rows of the file with one name are one player. Run after every
    // entry of the draw has its id.
    Result<void> CheckEachOnceARound() const
    {
        const int places = PlacesOfSize(FDraw.Tournament.Drawtype);
        // The row of each entry and each player in each round.
        std::map<std::tuple<int, bool, int>, const TExchangeRowName*> rowOf;
        for (const TExchangeDrawRow& row : FDraw.Draw) {
            const int fileId = row.PlayerId;
            if (fileId == 0 || fileId == ByeId)
                continue;
            const int round = RoundOfBox(places, row.Matchnum);
            // What stands in the place: the entry, and the players of a pair,
            // triple or team of four, each with its id in the file (named
            // only in the failure).
            std::vector<std::tuple<bool, int, int>> standing{{false, KnownEntryId(fileId), fileId}};
            if (FDraw.Kind() != TDrawEntryKind::Single && FDraw.Kind() != TDrawEntryKind::CountyTeam) {
                for (int member : FEntryRecords[fileId].Members) {
                    if (member != 0)
                        standing.emplace_back(true, Known(FPlayers, member), member);
                }
            }
            for (const auto& [player, id, inFile] : standing) {
                const auto [at, added] = rowOf.try_emplace({round, player, id}, &row.Row);
                if (!added)
                    return Failure{u"Table Draw, %1: %2 stands in round %3 already (%4) once the names are matched"
                                   " to the open database: a draw holds an entry or a player once a round."_s.arg(
                                       row.Row.Text(), player ? PlayerName(inFile) : EntryName(inFile),
                                       QString::number(round), at->second->Text())};
            }
        }
        return {};
    }

private:
    static int Known(const std::map<int, int>& AMap, int AFileId)
    {
        const auto found = AMap.find(AFileId);
        return found == AMap.end() ? 0 : found->second;
    }

    QString PlayerName(int AFileId) const
    {
        const TExchangePlayer& player = FPlayerRecords[AFileId];
        return u"the player \"%1\""_s.arg(QString(player.Firstname + u' ' + player.Lastname).trimmed());
    }

    QString EntryName(int AFileId) const
    {
        switch (FDraw.Kind()) {
        case TDrawEntryKind::Single:
            return PlayerName(AFileId);
        case TDrawEntryKind::CountyTeam:
            return u"the team \"%1\""_s.arg(FTeamRecords[AFileId].Name);
        case TDrawEntryKind::Pair:
        case TDrawEntryKind::Triple:
        case TDrawEntryKind::TeamOfFour:
            break;
        }
        return u"the entry \"%1\""_s.arg(FEntryRecords[AFileId].DisplayName);
    }

    template <class TMake>
    static Result<int> Mapped(std::map<int, int>& AMap, int AFileId, TMake AMake)
    {
        if (const auto found = AMap.find(AFileId); found != AMap.end())
            return found->second;
        const Result<int> made = AMake(AFileId);
        if (made)
            AMap.emplace(AFileId, made.value());
        return made;
    }

    // A stored team of the name is taken as it is, each by one team of the
    // file (RegisterImport::TakeSourceTeam); otherwise one is added with the
    // file's spelling, short name, county, division and flag. A name like two
    // stored teams and spelt as neither is refused.
    Result<int> TeamId(int AFileId)
    {
        if (AFileId == 0)
            return 0;
        return Mapped(FTeams, AFileId, [this](int AId) -> Result<int> {
            const TExchangeTeam& source = FTeamRecords[AId];
            const TSourceTeam team{AId, source.Name};
            if (const int stored = FRegister.TakeSourceTeam(team); stored > 0)
                return stored;
            if (const QString refusal = FRegister.SourceTeamRefusal(team); !refusal.isEmpty())
                return Failure{u"The team %1 of the file: %2"_s.arg(AId).arg(refusal)};
            if (const Result<void> read = FRegister.ReadFailure(); !read)
                return Failure{read.error()};
            TTeam added;
            added.SetId(AId);
            added.SetTeamName(source.Name);
            added.SetTeamShort(source.ShortName);
            added.SetCounty(source.County);
            added.SetDivision(source.Division);
            added.SetFlagId(source.FlagId);
            return FRegister.AddSourceTeam(added);
        });
    }

    // A player of the same full name is taken and updated from the file
    // (his entry number and filter stay, and his team when the file gives
    // none), unless another player of the file in another spelling of the
    // name has taken him; otherwise one is added.
    Result<int> PlayerId(int AFileId)
    {
        return Mapped(FPlayers, AFileId, [this](int AId) -> Result<int> {
            const TExchangePlayer& source = FPlayerRecords[AId];
            const Result<TPlayerName> name = StoredPlayerName(source.Firstname, source.Lastname);
            if (!name)
                return Failure{u"The player %1 of the file: %2"_s.arg(AId).arg(name.error())};
            const Result<int> team = TeamId(source.Team);
            if (!team)
                return Failure{team.error()};
            return FRegister.StoreSourcePlayer(SourcePlayer(source),
                                               team.value() > 0 ? std::optional<int>(team.value()) : std::nullopt);
        });
    }

    // A pair of the same two players (in either order), a triple of the
    // same three or a team of four of the same players and team is taken;
    // otherwise the entry is added with the file's names.
    Result<int> MakeEntry(const TExchangeEntry& ASource)
    {
        std::vector<int> members;
        for (int member : ASource.Members) {
            if (member == 0)
                continue;
            const Result<int> id = PlayerId(member);
            if (!id)
                return Failure{id.error()};
            members.push_back(id.value());
        }
        const Result<int> team = TeamId(ASource.TeamId);
        if (!team)
            return Failure{team.error()};
        if (FDraw.Kind() == TDrawEntryKind::Pair)
            return MakePair(ASource, members, team.value());
        const TSaveTeamtype type =
            FDraw.Kind() == TDrawEntryKind::Triple ? TSaveTeamtype::stTriples : TSaveTeamtype::stFourFiveplayers;
        TQovTeamData entry;
        entry.SetConnection(FConnection);
        entry.SetPlayers(static_cast<int>(members.size()));
        for (std::size_t i = 0; i < members.size(); ++i)
            entry.SetPlayer(static_cast<int>(i), members[i]);
        entry.Team().SetId(team.value());
        entry.Team().SetTeamId(team.value());
        entry.Team().SetTeamName(ASource.TeamName);
        entry.Team().SetDisplay(ASource.DisplayName);
        const Result<int> found = type == TSaveTeamtype::stTriples
                                      ? entry.LoadTriplesByPlayerIds(members[0], members[1], members[2], false)
                                      : entry.TeamExist(team.value(), type);
        if (!found || found.value() > 0)
            return found;
        entry.SetPlayerType(ASource.Playertype);
        entry.SetPaid(ASource.Paid);
        entry.SetEntry(0);
        return entry.SaveTeam(0, type);
    }

    Result<int> MakePair(const TExchangeEntry& ASource, const std::vector<int>& AMembers, int ATeam)
    {
        TQovPairs pair;
        pair.SetConnection(FConnection);
        const Result<int> found = pair.LoadPairByPlayers(AMembers[0], AMembers[1], false, true);
        if (!found || found.value() > 0)
            return found;
        pair.SetPlayer(0, AMembers[0]);
        pair.SetPlayer(1, AMembers[1]);
        pair.Team().SetId(ATeam);
        pair.Team().SetTeamName(ASource.TeamName);
        pair.Team().SetDisplay(ASource.DisplayName);
        pair.SetPlayerType(ASource.Playertype);
        pair.SetPaid(ASource.Paid);
        pair.SetEntry(0);
        pair.SetId(0);
        return pair.SavePair();
    }

    DbConnection& FConnection;
    const TDrawExchange& FDraw;
    RegisterImport FRegister;
    RecordsById<TExchangeTeam> FTeamRecords;
    RecordsById<TExchangePlayer> FPlayerRecords;
    RecordsById<TExchangeEntry> FEntryRecords;
    std::map<int, int> FTeams;
    std::map<int, int> FPlayers;
    std::map<int, int> FEntries;
};

// The new tournament's row from the file's.
Result<int> SaveImportedTournament(DbConnection& AConnection, const TExchangeTournament& ASource)
{
    TQovTournaments tournament;
    tournament.Tournamentname = ASource.Name;
    tournament.Desc = ASource.Description;
    tournament.Playertype = ASource.Playertype;
    tournament.Matchtype = ASource.MatchType;
    tournament.Drawtype = ASource.Drawtype;
    if (ASource.TheDate.isValid())
        tournament.TheDate = ASource.TheDate.date();
    tournament.Groups = ASource.Groups;
    tournament.Sessions = ASource.Sessions;
    tournament.Header = ASource.Header;
    tournament.Footer = ASource.Footer;
    tournament.Seeds = ASource.Seeds;
    tournament.Startfrom = ASource.Startfrom;
    if (const Result<void> saved = tournament.Save(AConnection, 0); !saved)
        return Failure{saved.error()};
    return tournament.Id;
}

// The file's ranges of formats, first round first, as the new tournament's.
Result<void> SaveImportedFormats(DbConnection& AConnection, int ATournamentId,
                                 std::vector<TExchangeFormat> AFormats)
{
    std::sort(AFormats.begin(), AFormats.end(), [](const TExchangeFormat& A, const TExchangeFormat& B) {
        return std::pair(A.FormatTo, A.FormatFrom) < std::pair(B.FormatTo, B.FormatFrom);
    });
    TTourData data;
    data.TournamentId = ATournamentId;
    data.Count = static_cast<int>(AFormats.size());
    data.Startfrom = AFormats.empty() ? 0 : AFormats.back().Startfrom;
    for (std::size_t i = 0; i < AFormats.size(); ++i) {
        const TExchangeFormat& format = AFormats[i];
        data.Data[i + 1] = {format.FormatFrom, format.FormatTo, format.BestOfLegs, format.BestOfSets};
    }
    return SaveTourFormat(AConnection, data);
}

}  // namespace

Result<TDrawExport> ExportDrawToFile(DbConnection& AConnection, int ATournamentId, const QString& AFilename)
{
    if (ATournamentId <= 0)
        return Failure{u"Tournament not found !"_s};
    DrawExchangeCheck check(ExchangeTextLimit);
    const Result<TExchangeTournament> tournament = ReadExchangeTournamentRow(AConnection, ATournamentId, check);
    if (!tournament)
        return Failure{tournament.error()};
    if (!check.Fault().Found() && tournament.value().MatchType == tmMixedYouth)
        return TDrawExport::TeamDrawRefused;
    const Result<void> written =
        check.Fault().Found() ? Result<void>() : WriteExchangeFile(AConnection, tournament.value(), check, AFilename);
    if (check.Fault().Found())
        return Failure{u"The draw cannot be exported to a file:\r\n"_s + check.Fault().Text()};
    if (!written)
        return Failure{written.error()};
    return TDrawExport::Written;
}

Result<int> ImportDrawFile(DbConnection& AConnection, const QString& AFilename)
{
    if (IsSameExistingFile(AFilename, AConnection.FileName()))
        return Failure{u"The file %1 is the open database, not a draw file; it was not imported."_s.arg(AFilename)};
    const Result<TExchangeTables> tables = ReadExchangeFile(AFilename);
    if (!tables)
        return Failure{tables.error()};
    const Result<TDrawExchange> read = ReadDrawExchange(tables.value(), ExchangeTextLimit);
    if (!read)
        return Failure{u"The file %1 is no valid draw file and was not imported:\r\n%2"_s.arg(AFilename, read.error())};
    const TDrawExchange& draw = read.value();
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    const Result<int> tournament = SaveImportedTournament(AConnection, draw.Tournament);
    if (!tournament)
        return tournament;
    if (const Result<void> formats = SaveImportedFormats(AConnection, tournament.value(), draw.Formats); !formats)
        return Failure{formats.error()};
    ExchangeImport entries(AConnection, draw);
    if (const Result<void> loaded = entries.Load(); !loaded)
        return Failure{loaded.error()};
    if (const Result<void> made = entries.MakeEntries(); !made)
        return Failure{made.error()};
    if (const Result<void> once = entries.CheckEachOnceARound(); !once)
        return Failure{u"The file %1 is no valid draw file and was not imported:\r\n%2"_s.arg(AFilename, once.error())};
    if (const Result<void> rows = AppendExchangeDrawRows(AConnection, tournament.value(), draw.Draw,
                                                         [&entries](int AId) { return entries.KnownEntryId(AId); });
        !rows)
        return Failure{rows.error()};
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return tournament.value();
}

}  // namespace qov
