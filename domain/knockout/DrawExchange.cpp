/*
 * Checks the tables of a tournament and its draw row by row and hands each accepted row to a
 * function of the caller. The tournament has to be read first, since its id, match type and draw
 * size set the limits for the rest; teams come before players and entries, and players before
 * entries, because references are checked against the ids collected so far. The draw may come
 * before its entries: its ids are then kept and settled in Finish, which is called last.
 * ReadDrawExchange runs these steps over tables already in memory and gathers the rows into one
 * result.
 */
#include "domain/knockout/DrawExchange.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"

#include <QHash>
#include <QSet>

#include <climits>
#include <initializer_list>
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
    // The case of a table name does not matter, and the first table that matches is taken.
    for (const TExchangeTable& table : ATables) {
        if (table.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

}  // namespace

// Singles and county teams have no entry table of their own: the draw refers to the players or the
// teams directly.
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
    // 0 tells ReadDrawExchange that there is no separate table of entries to read for this kind.
    return 0;
}

int RequiredMembersOf(TDrawEntryKind AKind)
{
    // A team of four has five places, of which the fifth may stay empty; pairs and triples need
    // all of theirs.
    return AKind == TDrawEntryKind::TeamOfFour ? 4 : MemberPlacesOf(AKind);
}

DrawExchangeCheck::DrawExchangeCheck(TExchangeTextLimit ATextLimit) : FTextLimit(std::move(ATextLimit)) {}

void DrawExchangeCheck::Missing(const QString& ATable)
{
    FFault.Set(u"The file has no table %1."_s.arg(ATable));
}

// Steps to the first row of a table and refuses the table into AFault when
// it lacks one of AKeys (a file without its keys would be read as empty or
// as rows without places); whether there is a first row to read.
bool DrawExchangeCheck::Begin(ExchangeTableRows& ARows, std::initializer_list<QString> AKeys, ExchangeFault& AFault)
{
    // The keys are checked even when there is no first row, so an empty table without its columns
    // is refused too.
    const bool first = ARows.Next();
    for (const QString& key : AKeys) {
        if (!AFault.Found() && !ARows.Columns().contains(key, Qt::CaseInsensitive))
            AFault.Set(u"Table %1 lacks the column %2."_s.arg(ARows.Name(), key));
    }
    return first && !AFault.Found();
}

// Reads the rows of a table with ARead up to the first fault, kept in
// AFault.
template <class TRead>
void DrawExchangeCheck::Rows(ExchangeTableRows& ARows, std::initializer_list<QString> AKeys, ExchangeFault& AFault,
                             TRead ARead)
{
    // This looks at the common fault even when AFault is the draw's own: after a fault in an
    // earlier table no further one is read.
    if (FFault.Found())
        return;
    bool more = Begin(ARows, AKeys, AFault);
    const ExchangeColumns columns(ARows.Name(), ARows.Columns(), FTextLimit);
    for (std::size_t row = 0; more; ++row) {
        ARead(ExchangeRow(ARows, row, columns, AFault));
        // The fault is tested before the step, so the reader stays on the faulty row and ARead
        // never runs for a later one.
        more = !AFault.Found() && ARows.Next();
    }
}

// The rows of the tournament only: a row of another tournament is a fault.
void DrawExchangeCheck::RequireTournament(const ExchangeRow& ARow) const
{
    const int owner = ARow.Int(u"TournamentId"_s, 0, INT_MAX, std::nullopt);
    if (owner != FTournament.Id)
        ARow.Refuse(u"TournamentId is %1, not the tournament %2 of the file."_s.arg(owner).arg(FTournament.Id));
}

// The id of a row of a table of entries: above 0 and not given before.
int DrawExchangeCheck::UniqueId(const ExchangeRow& ARow, QSet<int>& AIds) const
{
    // The upper limit keeps ByeId out of the entries; in the draw that number marks a bye, so an
    // entry using it could not be told apart.
    const int id = ARow.Int(u"Id"_s, 1, ByeId - 1, std::nullopt);
    if (AIds.contains(id))
        ARow.Refuse(u"the id %1 is given twice."_s.arg(id));
    AIds.insert(id);
    return id;
}

// 0 or a team of the file.
int DrawExchangeCheck::TeamReference(const ExchangeRow& ARow, const QString& AColumn) const
{
    const int team = ARow.Int(AColumn, 0, INT_MAX);
    // Only teams read so far are known here, so the table of teams has to be finished before
    // players or entries refer to it.
    if (team != 0 && !FTeams.Ids.contains(team))
        ARow.Refuse(u"%1 is %2, a team the file does not hold."_s.arg(AColumn).arg(team));
    return team;
}

const DrawExchangeCheck::TReadIds& DrawExchangeCheck::EntriesOfKind() const
{
    switch (EntryKindOf(FTournament.MatchType)) {
    case TDrawEntryKind::Single:
        return FPlayers;
    case TDrawEntryKind::CountyTeam:
        return FTeams;
    case TDrawEntryKind::Pair:
    case TDrawEntryKind::Triple:
    case TDrawEntryKind::TeamOfFour:
        break;
    }
    // Pairs, triples and teams of four share one set, because a tournament has a single match type
    // and therefore one such table.
    return FEntries;
}

TExchangeTournament DrawExchangeCheck::ReadTournament(ExchangeTableRows& ARows)
{
    if (FFault.Found())
        return FTournament;
    bool more = Begin(ARows, {u"Id"_s, u"MatchType"_s, u"Drawtype"_s}, FFault);
    if (FFault.Found())
        return FTournament;
    // The first row is read as it comes; its faults count only when it is
    // the one row of the table.
    const ExchangeColumns columns(ARows.Name(), ARows.Columns(), FTextLimit);
    ExchangeFault rowFault;
    std::size_t rows = 0;
    // The further rows are only counted, so that the message can give their number. A wrong count,
    // 0 included, is reported before any fault inside the first row.
    for (; more; more = ARows.Next()) {
        if (rows++ > 0)
            continue;
        const ExchangeRow row(ARows, 0, columns, rowFault);
        FTournament.Id = row.Int(u"Id"_s, 1, INT_MAX, std::nullopt);
        FTournament.Name = row.Text(u"Name"_s);
        FTournament.Description = row.Text(u"Description"_s);
        FTournament.Playertype = row.Int(u"Playertype"_s, 0, kMaxNumber);
        FTournament.MatchType = row.Int(u"MatchType"_s, 0, kMaxMatchType, std::nullopt);
        FTournament.Drawtype = row.Int(u"Drawtype"_s, 0, kMaxDrawtype, std::nullopt);
        FTournament.TheDate = row.DateTime(u"TheDate"_s);
        FTournament.Groups = row.Int(u"Groups"_s, 0, PlacesOfSize(kMaxDrawtype), 1);
        FTournament.Sessions = row.Int(u"Sessions"_s, 0, kMaxNumber, 1);
        FTournament.Header = row.Text(u"Header"_s);
        FTournament.Footer = row.Text(u"Footer"_s);
        FTournament.Seeds = row.Int(u"Seeds"_s, 0, PlacesOfSize(kMaxDrawtype));
        FTournament.Startfrom = row.Int(u"Startfrom"_s, 0, kMaxNumber, 501);
    }
    if (rows != 1)
        FFault.Set(u"Table %1 holds %2 rows, not one tournament."_s.arg(ARows.Name()).arg(rows));
    else if (rowFault.Found())
        FFault.Set(rowFault.Text());
    return FTournament;
}

void DrawExchangeCheck::ReadFormats(ExchangeTableRows& ARows, const std::function<void(const TExchangeFormat&)>& ATake)
{
    const int places = PlacesOfSize(FTournament.Drawtype);
    std::size_t formats = 0;
    Rows(ARows, {u"TournamentId"_s, u"FormatFrom"_s, u"FormatTo"_s}, FFault, [&](const ExchangeRow& ARow) {
        RequireTournament(ARow);
        // The counter is compared before it goes up, so 11 rows pass and the twelfth is refused.
        if (formats++ == 11)
            ARow.Refuse(u"a tournament has at most 11 ranges of formats."_s);
        TExchangeFormat format;
        format.FormatFrom = ARow.Int(u"FormatFrom"_s, 0, places);
        // The start of the range is the lower limit of its end, so a range cannot run backwards.
        format.FormatTo = ARow.Int(u"FormatTo"_s, format.FormatFrom, places);
        format.Startfrom = ARow.Int(u"Startfrom"_s, 0, kMaxNumber);
        // As the new-tournament window offers them.
        format.BestOfLegs = ARow.Int(u"BestOfLegs"_s, MinRoundLegs, MaxRoundLegs, std::nullopt);
        format.BestOfSets = ARow.Int(u"BestOfSets"_s, 0, MaxRoundSets);
        // A row with a fault is still read to its end but never handed on, so the caller sees only
        // rows that passed every check.
        if (!FFault.Found())
            ATake(format);
    });
}

void DrawExchangeCheck::ReadTeams(ExchangeTableRows& ARows, const std::function<void(const TExchangeTeam&)>& ATake)
{
    Rows(ARows, {u"Id"_s, u"Name"_s}, FFault, [&](const ExchangeRow& ARow) {
        TExchangeTeam team;
        team.Id = UniqueId(ARow, FTeams.Ids);
        team.Name = ARow.Text(u"Name"_s).trimmed();
        // Tested after trimming, so a name of blanks counts as none.
        if (team.Name.isEmpty())
            ARow.Refuse(u"the team has no name."_s);
        team.ShortName = ARow.Text(u"ShortName"_s);
        team.County = ARow.Int(u"County"_s, 0, kMaxNumber);
        team.Division = ARow.Int(u"iDiv"_s, 0, kMaxNumber);
        team.FlagId = ARow.Int(u"Flagid"_s, 0, INT_MAX);
        if (!FFault.Found())
            ATake(team);
    });
    // Set even when the table had no rows: a draw of county teams is then checked at once against
    // the empty set instead of being put off.
    FTeams.Read = true;
}

void DrawExchangeCheck::ReadPlayers(ExchangeTableRows& ARows, const std::function<void(const TExchangePlayer&)>& ATake)
{
    Rows(ARows, {u"Id"_s, u"Firstname"_s, u"Lastname"_s}, FFault, [&](const ExchangeRow& ARow) {
        TExchangePlayer player;
        player.Id = UniqueId(ARow, FPlayers.Ids);
        player.Name = ARow.Text(u"Name"_s);
        player.Firstname = ARow.Text(u"Firstname"_s);
        player.Lastname = ARow.Text(u"Lastname"_s);
        // One of the two names is enough; the separate Name column does not make up for both being
        // blank.
        if (player.Firstname.trimmed().isEmpty() && player.Lastname.trimmed().isEmpty())
            ARow.Refuse(u"the player has neither a first nor a last name."_s);
        player.Team = TeamReference(ARow, u"Team"_s);
        player.BirthDate = ARow.DateTime(u"BirthDate"_s).date();
        player.Playertype = ARow.Int(u"Playertype"_s, 0, kMaxNumber);
        player.Player = ARow.Text(u"Player"_s);
        player.Soundfile = ARow.Text(u"Soundfile"_s);
        player.Suf = ARow.Text(u"Suf"_s);
        player.Paid = ARow.Flag(u"Paid"_s, true);
        if (!FFault.Found())
            ATake(player);
    });
    FPlayers.Read = true;
}

void DrawExchangeCheck::ReadEntries(ExchangeTableRows& ARows, const std::function<void(const TExchangeEntry&)>& ATake)
{
    const TDrawEntryKind kind = EntryKindOf(FTournament.MatchType);
    const int places = MemberPlacesOf(kind);
    // For a team of four this is 4 against 5 places, so the loop below treats Player5 differently
    // from the rest.
    const int required = RequiredMembersOf(kind);
    const QString display = kind == TDrawEntryKind::TeamOfFour ? u"Display"_s : u"DisplayName"_s;
    Rows(ARows, {u"Id"_s, u"Player1"_s, u"Player2"_s}, FFault, [&](const ExchangeRow& ARow) {
        TExchangeEntry entry;
        entry.Id = UniqueId(ARow, FEntries.Ids);
        for (int place = 1; place <= places; ++place) {
            const QString column = u"Player%1"_s.arg(place);
            const int member = ARow.Int(column, 0, INT_MAX, place <= required ? std::nullopt : std::optional<int>(0));
            // A 0 passes only in a place that is not required. In a required one it is refused,
            // because player ids start at 1 and the set cannot hold it.
            if ((member != 0 || place <= required) && !FPlayers.Ids.contains(member))
                ARow.Refuse(u"%1 is %2, a player the file does not hold."_s.arg(column).arg(member));
            // An empty optional place is stored as 0, so the position in Members still tells the
            // place.
            entry.Members.push_back(member);
        }
        entry.Playertype = ARow.Int(u"Playertype"_s, 0, kMaxNumber);
        entry.TeamName = ARow.Text(u"TeamName"_s);
        entry.DisplayName = ARow.Text(display);
        entry.TeamId = TeamReference(ARow, u"TeamId"_s);
        entry.Paid = ARow.Flag(u"Paid"_s, true);
        if (!FFault.Found())
            ATake(entry);
    });
    FEntries.Read = true;
}

void DrawExchangeCheck::ReadDraw(ExchangeTableRows& ARows, const std::function<void(const TExchangeDrawRow&)>& ATake)
{
    // Whether the entries are known is decided once, before the first row. If they are not, the
    // draw's faults go to FDrawFault, so that the tables still to come can be read. Rows handed on
    // in that case are provisional until Finish has found no fault.
    FDrawBeforeEntries = !EntriesOfKind().Read;
    FDrawName = ARows.Name();
    ExchangeFault& fault = FDrawBeforeEntries ? FDrawFault : FFault;
    const int places = PlacesOfSize(FTournament.Drawtype);
    // The row of each place by its box and side (place 0 for none yet), and
    // of each entry in each round: a draw has one row a place and holds an
    // entry once a round.
    std::vector<TExchangeRowName> rowOfPlace(std::size_t(2 * (places - 1)));
    QHash<qint64, TExchangeRowName> rowOfEntry;
    rowOfEntry.reserve(2 * places);
    std::size_t number = 0;
    Rows(ARows, {u"TournamentId"_s, u"Matchnum"_s, u"Playerpos"_s, u"PlayerId"_s}, fault, [&](const ExchangeRow& ARow) {
        ++number;
        RequireTournament(ARow);
        TExchangeDrawRow row;
        row.Matchnum = ARow.Int(u"Matchnum"_s, 0, places - 2, std::nullopt);
        // Both -1 and 1 mean the upper place, 0 the lower one.
        row.Upper = ARow.Int(u"Playerpos"_s, -1, 1, std::nullopt) != 0;
        row.PlayerId = ARow.Int(u"PlayerId"_s, 0, ByeId, std::nullopt);
        row.Row = ARow.Name();
        if (IsRealEntry(row.PlayerId)) {
            if (FDrawBeforeEntries) {
                // Kept with the name of its row, so that Finish can report the place once the
                // entries are known.
                FDrawEntries.emplace_back(row.Row, row.PlayerId);
                // Remembers whether this row already had a fault before its entry was looked at.
                // Finish needs it to report faults in the order in which a draw read after its
                // entries would meet them.
                FDrawFaultBeforeEntry = fault.Found();
            } else if (!EntriesOfKind().Ids.contains(row.PlayerId)) {
                ARow.Refuse(u"PlayerId is %1, an entry the file does not hold."_s.arg(row.PlayerId));
            }
        }
        // Each box has two slots, the lower place first. With 8 places there are 14, and box 6,
        // upper place, uses the last one, 13. The reference lets the else branch fill the slot in
        // place.
        if (TExchangeRowName& at = rowOfPlace[std::size_t(2 * row.Matchnum + (row.Upper ? 1 : 0))]; at.Place != 0)
            ARow.Refuse(u"Matchnum %1 and Playerpos %2 name the place of %3 again."_s.arg(row.Matchnum)
                            .arg(row.Upper ? -1 : 0)
                            .arg(at.Text()));
        else
            at = row.Row;
        const int round = RoundOfBox(places, row.Matchnum);
        // Empty places and byes may repeat within a round, so only real entries are tracked.
        if (IsRealEntry(row.PlayerId)) {
            // The round goes in the upper 32 bits and the id, which is not negative, in the lower
            // ones, so two different pairs never share a key. The same entry in a later round gets
            // a new key and passes.
            const qint64 key = (qint64(round) << 32) | row.PlayerId;
            if (const auto at = rowOfEntry.constFind(key); at != rowOfEntry.cend())
                ARow.Refuse(u"PlayerId %1 stands in round %2 already (%3): a draw holds an entry once a round."_s
                                .arg(row.PlayerId)
                                .arg(round)
                                .arg(at->Text()));
            else
                rowOfEntry.insert(key, row.Row);
        }
        row.Legswon = ARow.Int(u"Legswon"_s, 0, kMaxNumber);
        row.BTime = ARow.Text(u"BTime"_s);
        row.Board = ARow.Text(u"Board"_s);
        row.TheDate = ARow.DateText(u"TheDate"_s);
        row.Paid = ARow.Flag(u"Paid"_s, false);
        row.Start = ARow.Int(u"Start"_s, 0, 2);
        row.Marker = ARow.Text(u"Marker"_s);
        row.Seed = ARow.Int(u"Seed"_s, 0, places);
        if (!fault.Found())
            ATake(row);
    });
    // Reading stops at the first fault, so the last row counted is the faulty one if there was
    // any.
    FDrawFaultRow = number;
}

const ExchangeFault& DrawExchangeCheck::Finish()
{
    // A fault of another table goes before anything put off from the draw, so the kept entries are
    // not looked at in that case.
    if (!FFault.Found() && FDrawBeforeEntries) {
        const QSet<int>& entries = EntriesOfKind().Ids;
        for (const auto& [row, id] : FDrawEntries) {
            if (entries.contains(id))
                continue;
            // The draw's own fault of that row came first.
            if (FDrawFault.Found() && row.Place == FDrawFaultRow && FDrawFaultBeforeEntry)
                break;
            FFault.Set(
                u"Table %1, %2: PlayerId is %3, an entry the file does not hold."_s.arg(FDrawName, row.Text()).arg(id));
            break;
        }
        if (FDrawFault.Found())
            FFault.Set(FDrawFault.Text());
        // With the flag and the list reset, a second call returns the same fault without going
        // through the draw again.
        FDrawBeforeEntries = false;
        FDrawEntries.clear();
    }
    return FFault;
}

Result<TDrawExchange> ReadDrawExchange(const TExchangeTables& ATables, const TExchangeTextLimit& ATextLimit)
{
    DrawExchangeCheck check(ATextLimit);
    TDrawExchange draw;
    // After the first failure every later call does nothing, so the calls below can stand in a row
    // without tests between them. A table that is not there counts as a failure.
    const auto read = [&](const QString& AName, const auto& ARead) {
        if (check.Failed())
            return;
        const TExchangeTable* table = FindTable(ATables, AName);
        if (!table) {
            check.Missing(AName);
            return;
        }
        ExchangeTableReader rows(*table);
        ARead(rows);
    };
    // Makes the function that appends each accepted row to the given vector; it holds a reference,
    // so the vector must live as long as the reading does.
    const auto into = [](auto& AVector) { return [&AVector](const auto& ARow) { AVector.push_back(ARow); }; };
    read(kTournament, [&](ExchangeTableRows& ARows) { draw.Tournament = check.ReadTournament(ARows); });
    read(kTourformat, [&](ExchangeTableRows& ARows) { check.ReadFormats(ARows, into(draw.Formats)); });
    read(kTeams, [&](ExchangeTableRows& ARows) { check.ReadTeams(ARows, into(draw.Teams)); });
    // The kind decides which tables must be there: county teams need no Players, singles need
    // Players only, and the others need Players and their own table.
    const TDrawEntryKind kind = draw.Kind();
    if (kind != TDrawEntryKind::CountyTeam)
        read(kPlayers, [&](ExchangeTableRows& ARows) { check.ReadPlayers(ARows, into(draw.Players)); });
    if (MemberPlacesOf(kind) > 0)
        read(EntryTableOf(kind), [&](ExchangeTableRows& ARows) { check.ReadEntries(ARows, into(draw.Entries)); });
    // Read last, so the entries are already known here and each PlayerId is checked at its own
    // row.
    read(kDraw, [&](ExchangeTableRows& ARows) { check.ReadDraw(ARows, into(draw.Draw)); });
    // On a fault the rows gathered so far are dropped, so a caller gets either a complete draw or
    // a message.
    if (const ExchangeFault& fault = check.Finish(); fault.Found())
        return Failure{fault.Text()};
    return draw;
}

}  // namespace qov
