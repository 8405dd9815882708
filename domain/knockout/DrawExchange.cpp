#include "domain/knockout/DrawExchange.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"

#include <QSet>

#include <climits>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxDrawtype = 8;
constexpr int kMaxMatchType = 6;
// What a count of legs, sets or a start score may be at most.
constexpr int kMaxNumber = 100000;

const QString kTournament = u"Tournament"_s;
const QString kTourformat = u"Tourformat"_s;
const QString kDraw = u"Draw"_s;
const QString kTeams = u"Teams"_s;
const QString kPlayers = u"Players"_s;

const TExchangeTable* FindTable(const TExchangeTables& ATables, const QString& AName)
{
    for (const TExchangeTable& table : ATables) {
        if (table.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// The table of that name; an empty one and the fault when the file lacks it.
const TExchangeTable& RequireTable(const TExchangeTables& ATables, const QString& AName, ExchangeFault& AFault)
{
    static const TExchangeTable none;
    const TExchangeTable* table = FindTable(ATables, AName);
    if (!table) {
        AFault.Set(u"The file has no table %1."_s.arg(AName));
        return none;
    }
    return *table;
}

// The tables of a file being read, with the first fault found.
struct ExchangeInput {
    const TExchangeTables& Tables;
    const TExchangeTextLimit& Limit;
    ExchangeFault Fault;

    const TExchangeTable& Table(const QString& AName) { return RequireTable(Tables, AName, Fault); }
    // The table, which must have every one of AColumns (a file without its
    // keys would be read as empty or as rows without places).
    const TExchangeTable& Table(const QString& AName, std::initializer_list<QString> AColumns)
    {
        const TExchangeTable& table = Table(AName);
        for (const QString& column : AColumns) {
            if (!Fault.Found() && !table.Columns.contains(column, Qt::CaseInsensitive))
                Fault.Set(u"Table %1 lacks the column %2."_s.arg(table.Name, column));
        }
        return table;
    }
    template <class TRead>
    void Rows(const QString& AName, std::initializer_list<QString> AColumns, TRead ARead)
    {
        const TExchangeTable& table = Table(AName, AColumns);
        if (!Fault.Found())
            ForEachRow(table, Limit, Fault, ARead);
    }
};

// The id of a row of a table of entries: above 0 and not given before.
int UniqueId(const ExchangeRow& ARow, QSet<int>& AIds)
{
    const int id = ARow.Int(u"Id"_s, 1, ByeId - 1, std::nullopt);
    if (AIds.contains(id))
        ARow.Refuse(u"the id %1 is given twice."_s.arg(id));
    AIds.insert(id);
    return id;
}

TExchangeTournament ReadTournament(ExchangeInput& AInput)
{
    TExchangeTournament tournament;
    const TExchangeTable& table = AInput.Table(kTournament, {u"Id"_s, u"MatchType"_s, u"Drawtype"_s});
    if (AInput.Fault.Found())
        return tournament;
    if (table.Rows.size() != 1) {
        AInput.Fault.Set(u"Table %1 holds %2 rows, not one tournament."_s.arg(kTournament).arg(table.Rows.size()));
        return tournament;
    }
    const ExchangeColumns columns(table, AInput.Limit);
    const ExchangeRow row(table, 0, columns, AInput.Fault);
    tournament.Id = row.Int(u"Id"_s, 1, INT_MAX, std::nullopt);
    tournament.Name = row.Text(u"Name"_s);
    tournament.Description = row.Text(u"Description"_s);
    tournament.Playertype = row.Int(u"Playertype"_s, 0, kMaxNumber);
    tournament.MatchType = row.Int(u"MatchType"_s, 0, kMaxMatchType, std::nullopt);
    tournament.Drawtype = row.Int(u"Drawtype"_s, 0, kMaxDrawtype, std::nullopt);
    tournament.TheDate = row.DateTime(u"TheDate"_s);
    tournament.Groups = row.Int(u"Groups"_s, 0, PlacesOfSize(kMaxDrawtype), 1);
    tournament.Sessions = row.Int(u"Sessions"_s, 0, kMaxNumber, 1);
    tournament.Header = row.Text(u"Header"_s);
    tournament.Footer = row.Text(u"Footer"_s);
    tournament.Seeds = row.Int(u"Seeds"_s, 0, PlacesOfSize(kMaxDrawtype));
    tournament.Startfrom = row.Int(u"Startfrom"_s, 0, kMaxNumber, 501);
    return tournament;
}

// The rows of the tournament only: a row of another tournament is a fault.
void RequireTournament(const ExchangeRow& ARow, int ATournamentId)
{
    const int owner = ARow.Int(u"TournamentId"_s, 0, INT_MAX, std::nullopt);
    if (owner != ATournamentId)
        ARow.Refuse(u"TournamentId is %1, not the tournament %2 of the file."_s.arg(owner).arg(ATournamentId));
}

std::vector<TExchangeFormat> ReadFormats(ExchangeInput& AInput, const TExchangeTournament& ATournament)
{
    const int places = PlacesOfSize(ATournament.Drawtype);
    std::vector<TExchangeFormat> formats;
    AInput.Rows(kTourformat, {u"TournamentId"_s, u"FormatFrom"_s, u"FormatTo"_s}, [&](const ExchangeRow& ARow) {
        RequireTournament(ARow, ATournament.Id);
        if (formats.size() == 11)
            ARow.Refuse(u"a tournament has at most 11 ranges of formats."_s);
        TExchangeFormat format;
        format.FormatFrom = ARow.Int(u"FormatFrom"_s, 0, places);
        format.FormatTo = ARow.Int(u"FormatTo"_s, format.FormatFrom, places);
        format.Startfrom = ARow.Int(u"Startfrom"_s, 0, kMaxNumber);
        // As the new-tournament window offers them.
        format.BestOfLegs = ARow.Int(u"BestOfLegs"_s, MinRoundLegs, MaxRoundLegs, std::nullopt);
        format.BestOfSets = ARow.Int(u"BestOfSets"_s, 0, MaxRoundSets);
        formats.push_back(format);
    });
    return formats;
}

std::vector<TExchangeTeam> ReadTeams(ExchangeInput& AInput)
{
    std::vector<TExchangeTeam> teams;
    QSet<int> ids;
    AInput.Rows(kTeams, {u"Id"_s, u"Name"_s}, [&](const ExchangeRow& ARow) {
        TExchangeTeam team;
        team.Id = UniqueId(ARow, ids);
        team.Name = ARow.Text(u"Name"_s).trimmed();
        if (team.Name.isEmpty())
            ARow.Refuse(u"the team has no name."_s);
        team.ShortName = ARow.Text(u"ShortName"_s);
        team.County = ARow.Int(u"County"_s, 0, kMaxNumber);
        team.Division = ARow.Int(u"iDiv"_s, 0, kMaxNumber);
        team.FlagId = ARow.Int(u"Flagid"_s, 0, INT_MAX);
        teams.push_back(team);
    });
    return teams;
}

// 0 or a team of the file.
int TeamReference(const ExchangeRow& ARow, const QString& AColumn, const QSet<int>& ATeams)
{
    const int team = ARow.Int(AColumn, 0, INT_MAX);
    if (team != 0 && !ATeams.contains(team))
        ARow.Refuse(u"%1 is %2, a team the file does not hold."_s.arg(AColumn).arg(team));
    return team;
}

std::vector<TExchangePlayer> ReadPlayers(ExchangeInput& AInput, const QSet<int>& ATeams)
{
    std::vector<TExchangePlayer> players;
    QSet<int> ids;
    AInput.Rows(kPlayers, {u"Id"_s, u"Firstname"_s, u"Lastname"_s}, [&](const ExchangeRow& ARow) {
        TExchangePlayer player;
        player.Id = UniqueId(ARow, ids);
        player.Name = ARow.Text(u"Name"_s);
        player.Firstname = ARow.Text(u"Firstname"_s);
        player.Lastname = ARow.Text(u"Lastname"_s);
        if (player.Firstname.trimmed().isEmpty() && player.Lastname.trimmed().isEmpty())
            ARow.Refuse(u"the player has neither a first nor a last name."_s);
        player.Team = TeamReference(ARow, u"Team"_s, ATeams);
        player.BirthDate = ARow.DateTime(u"BirthDate"_s).date();
        player.Playertype = ARow.Int(u"Playertype"_s, 0, kMaxNumber);
        player.Player = ARow.Text(u"Player"_s);
        player.Soundfile = ARow.Text(u"Soundfile"_s);
        player.Suf = ARow.Text(u"Suf"_s);
        player.Paid = ARow.Flag(u"Paid"_s, true);
        players.push_back(player);
    });
    return players;
}

std::vector<TExchangeEntry> ReadEntries(ExchangeInput& AInput, TDrawEntryKind AKind, const QSet<int>& APlayers,
                                        const QSet<int>& ATeams)
{
    const int places = MemberPlacesOf(AKind);
    const int required = RequiredMembersOf(AKind);
    const QString display = AKind == TDrawEntryKind::TeamOfFour ? u"Display"_s : u"DisplayName"_s;
    std::vector<TExchangeEntry> entries;
    QSet<int> ids;
    AInput.Rows(EntryTableOf(AKind), {u"Id"_s, u"Player1"_s, u"Player2"_s}, [&](const ExchangeRow& ARow) {
        TExchangeEntry entry;
        entry.Id = UniqueId(ARow, ids);
        for (int place = 1; place <= places; ++place) {
            const QString column = u"Player%1"_s.arg(place);
            const int member = ARow.Int(column, 0, INT_MAX, place <= required ? std::nullopt : std::optional<int>(0));
            if ((member != 0 || place <= required) && !APlayers.contains(member))
                ARow.Refuse(u"%1 is %2, a player the file does not hold."_s.arg(column).arg(member));
            entry.Members.push_back(member);
        }
        entry.Playertype = ARow.Int(u"Playertype"_s, 0, kMaxNumber);
        entry.TeamName = ARow.Text(u"TeamName"_s);
        entry.DisplayName = ARow.Text(display);
        entry.TeamId = TeamReference(ARow, u"TeamId"_s, ATeams);
        entry.Paid = ARow.Flag(u"Paid"_s, true);
        entries.push_back(entry);
    });
    return entries;
}

std::vector<TExchangeDrawRow> ReadDraw(ExchangeInput& AInput, const TExchangeTournament& ATournament,
                                       const QSet<int>& AEntries)
{
    const int places = PlacesOfSize(ATournament.Drawtype);
    std::vector<TExchangeDrawRow> rows;
    // The row (from 1) of each place, and of each entry in each round: a
    // draw has one row a place and holds an entry once a round.
    std::map<std::pair<int, bool>, std::size_t> rowOfPlace;
    std::map<std::pair<int, int>, std::size_t> rowOfEntry;
    const std::initializer_list<QString> keys{u"TournamentId"_s, u"Matchnum"_s, u"Playerpos"_s, u"PlayerId"_s};
    AInput.Rows(kDraw, keys, [&](const ExchangeRow& ARow) {
        RequireTournament(ARow, ATournament.Id);
        TExchangeDrawRow row;
        row.Matchnum = ARow.Int(u"Matchnum"_s, 0, places - 2, std::nullopt);
        row.Upper = ARow.Int(u"Playerpos"_s, -1, 1, std::nullopt) != 0;
        row.PlayerId = ARow.Int(u"PlayerId"_s, 0, ByeId, std::nullopt);
        if (IsRealEntry(row.PlayerId) && !AEntries.contains(row.PlayerId))
            ARow.Refuse(u"PlayerId is %1, an entry the file does not hold."_s.arg(row.PlayerId));
        const std::size_t number = rows.size() + 1;
        if (const auto [at, added] = rowOfPlace.try_emplace({row.Matchnum, row.Upper}, number); !added)
            ARow.Refuse(u"Matchnum %1 and Playerpos %2 name the place of row %3 again."_s.arg(row.Matchnum)
                            .arg(row.Upper ? -1 : 0)
                            .arg(at->second));
        const int round = RoundOfBox(places, row.Matchnum);
        if (IsRealEntry(row.PlayerId)) {
            if (const auto [at, added] = rowOfEntry.try_emplace({round, row.PlayerId}, number); !added)
                ARow.Refuse(u"PlayerId %1 stands in round %2 already (row %3): a draw holds an entry once a round."_s
                                .arg(row.PlayerId)
                                .arg(round)
                                .arg(at->second));
        }
        row.Legswon = ARow.Int(u"Legswon"_s, 0, kMaxNumber);
        row.BTime = ARow.Text(u"BTime"_s);
        row.Board = ARow.Text(u"Board"_s);
        row.TheDate = ARow.DateText(u"TheDate"_s);
        row.Paid = ARow.Flag(u"Paid"_s, false);
        row.Start = ARow.Int(u"Start"_s, 0, 2);
        row.Marker = ARow.Text(u"Marker"_s);
        row.Seed = ARow.Int(u"Seed"_s, 0, places);
        rows.push_back(row);
    });
    return rows;
}

template <class TRecord>
QSet<int> IdsOf(const std::vector<TRecord>& ARecords)
{
    QSet<int> ids;
    for (const TRecord& record : ARecords)
        ids.insert(record.Id);
    return ids;
}

}  // namespace

QString EntryTableOf(TDrawEntryKind AKind)
{
    switch (AKind) {
    case TDrawEntryKind::Single:
        return kPlayers;
    case TDrawEntryKind::Pair:
        return u"Pairs"_s;
    case TDrawEntryKind::TeamOfFour:
        return u"FourPersTeam"_s;
    case TDrawEntryKind::Triple:
        return u"Triples"_s;
    case TDrawEntryKind::CountyTeam:
        return kTeams;
    }
    return kPlayers;
}

int MemberPlacesOf(TDrawEntryKind AKind)
{
    switch (AKind) {
    case TDrawEntryKind::Pair:
        return 2;
    case TDrawEntryKind::Triple:
        return 3;
    case TDrawEntryKind::TeamOfFour:
        return 5;
    case TDrawEntryKind::Single:
    case TDrawEntryKind::CountyTeam:
        break;
    }
    return 0;
}

int RequiredMembersOf(TDrawEntryKind AKind)
{
    return AKind == TDrawEntryKind::TeamOfFour ? 4 : MemberPlacesOf(AKind);
}

Result<TDrawExchange> ReadDrawExchange(const TExchangeTables& ATables, const TExchangeTextLimit& ATextLimit)
{
    ExchangeInput input{ATables, ATextLimit, {}};
    TDrawExchange draw;
    draw.Tournament = ReadTournament(input);
    if (!input.Fault.Found())
        draw.Formats = ReadFormats(input, draw.Tournament);
    if (!input.Fault.Found())
        draw.Teams = ReadTeams(input);
    const QSet<int> teams = IdsOf(draw.Teams);
    const TDrawEntryKind kind = draw.Kind();
    if (!input.Fault.Found() && kind != TDrawEntryKind::CountyTeam)
        draw.Players = ReadPlayers(input, teams);
    const QSet<int> players = IdsOf(draw.Players);
    if (!input.Fault.Found() && MemberPlacesOf(kind) > 0)
        draw.Entries = ReadEntries(input, kind, players, teams);
    const QSet<int> entries = kind == TDrawEntryKind::Single       ? players
                              : kind == TDrawEntryKind::CountyTeam ? teams
                                                                   : IdsOf(draw.Entries);
    if (!input.Fault.Found())
        draw.Draw = ReadDraw(input, draw.Tournament, entries);
    if (input.Fault.Found())
        return Failure{input.Fault.Text()};
    return draw;
}

Result<TExchangeTournament> ReadExchangeTournament(const TExchangeTables& ATables, const TExchangeTextLimit& ATextLimit)
{
    ExchangeInput input{ATables, ATextLimit, {}};
    const TExchangeTournament tournament = ReadTournament(input);
    if (input.Fault.Found())
        return Failure{input.Fault.Text()};
    return tournament;
}

}  // namespace qov
