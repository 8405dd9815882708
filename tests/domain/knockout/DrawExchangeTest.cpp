/*
 * Checks how a tournament draw is read from the tables of an exchange file and how faults in them
 * are reported. PairsDraw builds a sound draw, ExchangeTablesOf turns it into tables, and the
 * tests hand these to ReadDrawExchange, either untouched or after Set, Drop or a direct edit has
 * spoilt them. A second path, ReadInExportOrder, feeds the same tables one at a time to a
 * DrawExchangeCheck, with the draw ahead of the teams, players and pairs it refers to. Both paths
 * must name the same fault, so the texts and the order of the checks matter as much as the refusal
 * itself.
 */
#include "domain/knockout/DrawExchange.h"
#include "domain/util/EntryIds.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A pairs draw of 8 places: two teams, four players in two pairs, the first
// box played (a seed, a board, a time and a toss) and a bye.
TDrawExchange PairsDraw()
{
    TDrawExchange draw;
    draw.Tournament = {7, u"Kent Pairs"_s, u"Open"_s, 1, 1, 0, QDateTime(QDate(2026, 5, 2), QTime(0, 0)),
                       1, 2, u"Header"_s, u"Footer"_s, 2, 701};
    // The two ranges follow each other without a gap. The second starts at 5, which is why the
    // case that sets its end to 2 is refused with 5 as the lowest value.
    draw.Formats = {{1, 4, 701, 5, 0}, {5, 7, 701, 7, 0}};
    draw.Teams = {{3, u"Kent"_s, u"KEN"_s, 1, 0, 12}, {9, u"Essex"_s, u"ESS"_s, 1, 0, 0}};
    // The team numbers must be found in the teams above, except that 0, as for Dan White, is
    // accepted as no team. The suffix "jr" keeps within the 4 characters that Limit allows.
    draw.Players = {{11, u"Anne Smith"_s, u"Anne"_s, u"Smith"_s, 3, QDate(1990, 1, 2), 1, u"Annie"_s, {}, {}, true},
                    {12, u"Bob Jones"_s, u"Bob"_s, u"Jones"_s, 3, {}, 1, {}, {}, u"jr"_s, false},
                    {13, u"Cleo Brown"_s, u"Cleo"_s, u"Brown"_s, 9, {}, 1, {}, {}, {}, true},
                    {14, u"Dan White"_s, u"Dan"_s, u"White"_s, 0, {}, 1, {}, {}, {}, true}};
    // The ids 21 and 22 are what the draw rows name as PlayerId in a pairs draw. The members are
    // ids of the players above.
    draw.Entries = {{21, {11, 12}, 1, u"Kent"_s, u"Smith/Jones"_s, 3, true},
                    {22, {13, 14}, 1, u"Essex"_s, u"Brown/White"_s, 9, false}};
    const QString played = u"2026-05-02 19:30:00"_s;
    // A draw of 8 places has 7 boxes: 0 to 3 are round 1, 4 and 5 are round 2, and 6 is the final.
    // Entry 21 therefore stands in box 0 and again in box 4 without breaking the rule of one place
    // a round. The bye stands alone in box 1 and needs no row in the entries.
    draw.Draw = {{0, true, 21, 3, u"19:30"_s, u"4"_s, played, true, 1, u"*"_s, 1, {}},
                 {0, false, 22, 1, u"19:30"_s, u"4"_s, played, false, 0, {}, 0, {}},
                 {1, true, ByeId, 0, {}, {}, played, false, 0, {}, 0, {}},
                 {4, true, 21, 0, {}, {}, played, false, 0, {}, 1, {}}};
    return draw;
}

QVariant DateValue(const QDateTime& AMoment)
{
    // An invalid date becomes a null value, the form an empty cell has in these tables.
    return AMoment.isValid() ? QVariant(AMoment) : QVariant();
}

// The rows a file of the draw holds, as the reader takes them: Tournament,
// Tourformat, Draw, Teams and, by the draw's kind, Players and the entries'
// table.
TExchangeTables ExchangeTablesOf(const TDrawExchange& ADraw)
{
    TExchangeTables tables;
    const TExchangeTournament& t = ADraw.Tournament;
    // The cells of a row are matched to the columns by position alone, so both lists have to be
    // changed together, here and in the tables below.
    tables.push_back({u"Tournament"_s,
                      {u"Id"_s, u"Name"_s, u"Description"_s, u"Playertype"_s, u"MatchType"_s, u"Drawtype"_s,
                       u"TheDate"_s, u"Groups"_s, u"Sessions"_s, u"Header"_s, u"Footer"_s, u"Seeds"_s, u"Startfrom"_s},
                      {{t.Id, t.Name, t.Description, t.Playertype, t.MatchType, t.Drawtype, DateValue(t.TheDate),
                        t.Groups, t.Sessions, t.Header, t.Footer, t.Seeds, t.Startfrom}}});

    TExchangeTable formats{
        u"Tourformat"_s,
        {u"Id"_s, u"TournamentId"_s, u"FormatFrom"_s, u"FormatTo"_s, u"Startfrom"_s, u"BestOfLegs"_s, u"BestOfSets"_s},
        {}};
    // Formats carry no id of their own, so their rows are numbered from 1. The faults name rows by
    // this Id: the row at index 1 is reported as the row of Id 2. The draw rows below are numbered
    // in the same way.
    int id = 0;
    for (const TExchangeFormat& f : ADraw.Formats)
        formats.Rows.push_back({++id, t.Id, f.FormatFrom, f.FormatTo, f.Startfrom, f.BestOfLegs, f.BestOfSets});
    tables.push_back(std::move(formats));

    TExchangeTable draw{u"Draw"_s,
                        {u"Id"_s, u"TournamentId"_s, u"MatchId"_s, u"Matchnum"_s, u"Playerpos"_s, u"PlayerId"_s,
                         u"Legswon"_s, u"BTime"_s, u"Board"_s, u"TheDate"_s, u"Paid"_s, u"Start"_s, u"Marker"_s,
                         u"Seed"_s},
                        {}};
    id = 0;
    draw.Rows.reserve(ADraw.Draw.size());
    // The side of the place goes in as a bool, and an empty date as a null value instead of an
    // empty text.
    for (const TExchangeDrawRow& r : ADraw.Draw)
        draw.Rows.push_back({++id, t.Id, 0, r.Matchnum, r.Upper, r.PlayerId, r.Legswon, r.BTime, r.Board,
                             r.TheDate.isEmpty() ? QVariant() : QVariant(r.TheDate), r.Paid, r.Start, r.Marker,
                             r.Seed});
    tables.push_back(std::move(draw));

    TExchangeTable teams{u"Teams"_s, {u"Id"_s, u"Name"_s, u"ShortName"_s, u"County"_s, u"iDiv"_s, u"Flagid"_s}, {}};
    for (const TExchangeTeam& team : ADraw.Teams)
        teams.Rows.push_back({team.Id, team.Name, team.ShortName, team.County, team.Division, team.FlagId});
    tables.push_back(std::move(teams));

    const TDrawEntryKind kind = ADraw.Kind();
    // In a draw of teams the draw rows point straight at the Teams table, so neither players nor
    // entries follow.
    if (kind == TDrawEntryKind::CountyTeam)
        return tables;
    TExchangeTable players{u"Players"_s,
                           {u"Id"_s, u"Name"_s, u"Firstname"_s, u"Lastname"_s, u"Team"_s, u"BirthDate"_s,
                            u"Playertype"_s, u"Player"_s, u"Soundfile"_s, u"Suf"_s, u"Paid"_s},
                           {}};
    players.Rows.reserve(ADraw.Players.size());
    for (const TExchangePlayer& p : ADraw.Players)
        players.Rows.push_back({p.Id, p.Name, p.Firstname, p.Lastname, p.Team,
                                DateValue(p.BirthDate.isValid() ? QDateTime(p.BirthDate, QTime(0, 0)) : QDateTime()),
                                p.Playertype, p.Player, p.Soundfile, p.Suf, p.Paid});
    tables.push_back(std::move(players));
    // A kind without member places has the players themselves as its entries, so the Players table
    // is the last one.
    if (MemberPlacesOf(kind) == 0)
        return tables;

    // The columns depend on the kind: one Player column for each member place, then Display for
    // teams of four but DisplayName for the others, and Paid only for the others.
    TExchangeTable entries{EntryTableOf(kind), {u"Id"_s}, {}};
    for (int place = 1; place <= MemberPlacesOf(kind); ++place)
        entries.Columns << u"Player%1"_s.arg(place);
    entries.Columns << u"Playertype"_s << u"TeamName"_s
                    << (kind == TDrawEntryKind::TeamOfFour ? u"Display"_s : u"DisplayName"_s) << u"TeamId"_s;
    if (kind != TDrawEntryKind::TeamOfFour)
        entries.Columns << u"Paid"_s;
    // Each entry must have as many members as the kind has places, and the Paid cell must follow
    // the same condition as its column. Otherwise the cells after them would stand under the wrong
    // names.
    for (const TExchangeEntry& e : ADraw.Entries) {
        QVariantList row{e.Id};
        for (int member : e.Members)
            row << member;
        row << e.Playertype << e.TeamName << e.DisplayName << e.TeamId;
        if (kind != TDrawEntryKind::TeamOfFour)
            row << e.Paid;
        entries.Rows.push_back(std::move(row));
    }
    tables.push_back(std::move(entries));
    return tables;
}

TExchangeTable& TableOf(TExchangeTables& ATables, const QString& AName)
{
    for (TExchangeTable& table : ATables)
        if (table.Name == AName)
            return table;
    // The function has to return some table, so a wrong name marks the test as failed and the
    // first table stands in. The list must therefore not be empty.
    ADD_FAILURE() << "no table " << AName.toStdString();
    return ATables.front();
}

void Set(TExchangeTables& ATables, const QString& ATable, std::size_t ARow, const QString& AColumn,
         const QVariant& AValue)
{
    // ARow counts from 0 and is not the Id that the faults show. The column is checked because
    // indexOf gives -1 for an unknown name, which must not be used as an index. The ASSERT leaves
    // only this function, not the test that called it.
    TExchangeTable& table = TableOf(ATables, ATable);
    const qsizetype column = table.Columns.indexOf(AColumn);
    ASSERT_GE(column, 0) << AColumn.toStdString();
    table.Rows.at(ARow)[column] = AValue;
}

void Drop(TExchangeTables& ATables, const QString& ATable)
{
    std::erase_if(ATables, [&](const TExchangeTable& A) { return A.Name == ATable; });
}

int Limit(const QString& ATable, const QString& AColumn)
{
    // 0 stands for no limit: long texts such as "Kent Pairs" are read with this function without
    // complaint.
    return ATable == u"Players" && AColumn == u"Suf" ? 4 : 0;
}

}  // namespace

TEST(DrawExchangeTest, TheMatchTypeIsReadByTheDrawListNotAsAMatchFormat)
{
    // The types 1, 2 and 3 share one table. Type 4 has five places for members but requires only
    // four, so the fifth may stay empty.
    const std::pair<int, const char16_t*> kinds[] = {{0, u"Players"}, {1, u"Pairs"},        {2, u"Pairs"},
                                                     {3, u"Pairs"},   {4, u"FourPersTeam"}, {5, u"Triples"},
                                                     {6, u"Teams"}};
    for (const auto& [matchType, table] : kinds)
        EXPECT_EQ(EntryTableOf(EntryKindOf(matchType)), QString::fromUtf16(table)) << matchType;
    EXPECT_EQ(MemberPlacesOf(EntryKindOf(4)), 5);
    EXPECT_EQ(RequiredMembersOf(EntryKindOf(4)), 4);
}

TEST(DrawExchangeTest, ADrawWrittenIntoRowsReadsBackWhole)
{
    const TDrawExchange draw = PairsDraw();
    const TExchangeTables tables = ExchangeTablesOf(draw);
    QStringList names;
    for (const TExchangeTable& table : tables)
        names << table.Name;
    EXPECT_EQ(names, (QStringList{u"Tournament"_s, u"Tourformat"_s, u"Draw"_s, u"Teams"_s, u"Players"_s, u"Pairs"_s}));

    const Result<TDrawExchange> read = ReadDrawExchange(tables, Limit);
    ASSERT_TRUE(read) << read.error().toStdString();
    // Refers to the draw inside the result, so it may only be used while read exists.
    const TDrawExchange& back = read.value();
    EXPECT_EQ(back.Tournament.Name, u"Kent Pairs"_s);
    EXPECT_EQ(back.Tournament.Startfrom, 701);
    EXPECT_EQ(back.Tournament.Seeds, 2);
    EXPECT_EQ(back.Tournament.TheDate, draw.Tournament.TheDate);
    ASSERT_EQ(back.Formats.size(), 2U);
    EXPECT_EQ(back.Formats[1].BestOfLegs, 7);
    // The sizes have to agree before the loop uses one index for both lists.
    ASSERT_EQ(back.Draw.size(), draw.Draw.size());
    for (std::size_t i = 0; i < draw.Draw.size(); ++i) {
        const TExchangeDrawRow& a = draw.Draw[i];
        const TExchangeDrawRow& b = back.Draw[i];
        EXPECT_EQ(std::tuple(a.Matchnum, a.Upper, a.PlayerId, a.Legswon, a.BTime, a.Board, a.Paid, a.Start, a.Marker,
                             a.Seed, a.TheDate),
                  std::tuple(b.Matchnum, b.Upper, b.PlayerId, b.Legswon, b.BTime, b.Board, b.Paid, b.Start, b.Marker,
                             b.Seed, b.TheDate))
            << i;
    }
    ASSERT_EQ(back.Players.size(), 4U);
    EXPECT_EQ(back.Players[0].BirthDate, QDate(1990, 1, 2));
    EXPECT_EQ(back.Players[0].Player, u"Annie"_s);
    EXPECT_FALSE(back.Players[1].Paid);
    ASSERT_EQ(back.Entries.size(), 2U);
    // The members come back from the columns Player1 and Player2, in the order of the places.
    EXPECT_EQ(back.Entries[1].Members, (std::vector<int>{13, 14}));
    EXPECT_EQ(back.Entries[1].DisplayName, u"Brown/White"_s);
    EXPECT_EQ(back.Teams[0].FlagId, 12);
}

TEST(DrawExchangeTest, ATeamDrawCarriesTeamsOnly)
{
    TDrawExchange draw = PairsDraw();
    // Type 6 makes the teams the entries. The ids in the new draw rows, 3 and 9, are therefore
    // those of Kent and Essex, and players and pairs are emptied.
    draw.Tournament.MatchType = 6;
    draw.Players.clear();
    draw.Entries.clear();
    draw.Draw = {{0, true, 3, 2, {}, {}, {}, false, 0, {}, 0, {}}, {0, false, 9, 0, {}, {}, {}, false, 0, {}, 0, {}}};
    const TExchangeTables tables = ExchangeTablesOf(draw);
    // The four are Tournament, Tourformat, Draw and Teams. Reading them without a limit function
    // is allowed too.
    EXPECT_EQ(tables.size(), 4U);
    const Result<TDrawExchange> read = ReadDrawExchange(tables, {});
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value().Draw[1].PlayerId, 9);
}

// Each fault of a file is refused, naming the table and the row.
TEST(DrawExchangeTest, ABadFileIsRefusedNamingTheTableAndRow)
{
    struct Case {
        const char* name;
        std::function<void(TExchangeTables&)> spoil;
        QString expected;
    };
    // Each case spoils a sound draw, so the expected text belongs to that change alone. The bounds
    // in the texts follow from PairsDraw: its 8 places give the boxes 0 to 6, so box 7 is the
    // first one refused. The id of the bye, 999999, is kept out of the range for teams, which ends
    // at 999998.
    const Case cases[] = {
        {"no draw table", [](TExchangeTables& T) { Drop(T, u"Draw"_s); }, u"The file has no table Draw."_s},
        {"no pairs table", [](TExchangeTables& T) { Drop(T, u"Pairs"_s); }, u"The file has no table Pairs."_s},
        {"two tournaments",
         [](TExchangeTables& T) { TableOf(T, u"Tournament"_s).Rows.push_back(TableOf(T, u"Tournament"_s).Rows[0]); },
         u"Table Tournament holds 2 rows, not one tournament."_s},
        {"unknown match type", [](TExchangeTables& T) { Set(T, u"Tournament"_s, 0, u"MatchType"_s, 7); },
         u"Table Tournament, the row of Id 7: MatchType is 7, not a number from 0 to 6."_s},
        {"draw of 4096 places", [](TExchangeTables& T) { Set(T, u"Tournament"_s, 0, u"Drawtype"_s, 9); },
         u"Table Tournament, the row of Id 7: Drawtype is 9, not a number from 0 to 8."_s},
        {"text for a number", [](TExchangeTables& T) { Set(T, u"Draw"_s, 1, u"Legswon"_s, u"three"_s); },
         u"Table Draw, the row of Id 2: Legswon is \"three\", not a whole number."_s},
        {"fraction", [](TExchangeTables& T) { Set(T, u"Draw"_s, 0, u"Legswon"_s, 2.5); },
         u"Table Draw, the row of Id 1: Legswon is \"2.5\", not a whole number."_s},
        {"box beyond the draw", [](TExchangeTables& T) { Set(T, u"Draw"_s, 3, u"Matchnum"_s, 7); },
         u"Table Draw, the row of Id 4: Matchnum is 7, not a number from 0 to 6."_s},
        {"entry not in the file", [](TExchangeTables& T) { Set(T, u"Draw"_s, 1, u"PlayerId"_s, 23); },
         u"Table Draw, the row of Id 2: PlayerId is 23, an entry the file does not hold."_s},
        {"no box number", [](TExchangeTables& T) { Set(T, u"Draw"_s, 2, u"Matchnum"_s, QVariant()); },
         u"Table Draw, the row of Id 3: Matchnum is missing."_s},
        {"draw row of another tournament", [](TExchangeTables& T) { Set(T, u"Draw"_s, 0, u"TournamentId"_s, 8); },
         u"Table Draw, the row of Id 1: TournamentId is 8, not the tournament 7 of the file."_s},
        {"bad date", [](TExchangeTables& T) { Set(T, u"Draw"_s, 0, u"TheDate"_s, u"yesterday"_s); },
         u"Table Draw, the row of Id 1: TheDate is \"yesterday\", not a date."_s},
        {"twelve format ranges",
         [](TExchangeTables& T) {
             // Fills the table up with copies of the first row. Each copy gets an Id of its own,
             // the row count after it was added, so the twelfth row is the one named. The repeated
             // range is not what is refused here.
             auto& rows = TableOf(T, u"Tourformat"_s).Rows;
             while (rows.size() < 12) {
                 rows.push_back(rows[0]);
                 rows.back()[0] = int(rows.size());
             }
         },
         u"Table Tourformat, the row of Id 12: a tournament has at most 11 ranges of formats."_s},
        {"format range upside down", [](TExchangeTables& T) { Set(T, u"Tourformat"_s, 1, u"FormatTo"_s, 2); },
         u"Table Tourformat, the row of Id 2: FormatTo is 2, not a number from 5 to 8."_s},
        {"a round of best of 0 legs", [](TExchangeTables& T) { Set(T, u"Tourformat"_s, 0, u"BestOfLegs"_s, 0); },
         u"Table Tourformat, the row of Id 1: BestOfLegs is 0, not a number from 1 to 99."_s},
        {"a round of best of 101 legs", [](TExchangeTables& T) { Set(T, u"Tourformat"_s, 1, u"BestOfLegs"_s, 101); },
         u"Table Tourformat, the row of Id 2: BestOfLegs is 101, not a number from 1 to 99."_s},
        {"a round without its legs",
         [](TExchangeTables& T) { Set(T, u"Tourformat"_s, 1, u"BestOfLegs"_s, QVariant()); },
         u"Table Tourformat, the row of Id 2: BestOfLegs is missing."_s},
        {"a round of best of 100 sets", [](TExchangeTables& T) { Set(T, u"Tourformat"_s, 1, u"BestOfSets"_s, 100); },
         u"Table Tourformat, the row of Id 2: BestOfSets is 100, not a number from 0 to 99."_s},
        {"a round of best of -1 sets", [](TExchangeTables& T) { Set(T, u"Tourformat"_s, 0, u"BestOfSets"_s, -1); },
         u"Table Tourformat, the row of Id 1: BestOfSets is -1, not a number from 0 to 99."_s},
        {"pair member not in the file", [](TExchangeTables& T) { Set(T, u"Pairs"_s, 1, u"Player2"_s, 99); },
         u"Table Pairs, the row of Id 22: Player2 is 99, a player the file does not hold."_s},
        {"pair of one player", [](TExchangeTables& T) { Set(T, u"Pairs"_s, 0, u"Player2"_s, 0); },
         u"Table Pairs, the row of Id 21: Player2 is 0, a player the file does not hold."_s},
        {"player twice", [](TExchangeTables& T) { Set(T, u"Players"_s, 3, u"Id"_s, 11); },
         u"Table Players, the row of Id 11: the id 11 is given twice."_s},
        {"player without a name",
         [](TExchangeTables& T) {
             // Both names have to go, and in two ways: a blank text and a null value each count as
             // no name.
             Set(T, u"Players"_s, 2, u"Firstname"_s, u" "_s);
             Set(T, u"Players"_s, 2, u"Lastname"_s, QVariant());
         },
         u"Table Players, the row of Id 13: the player has neither a first nor a last name."_s},
        {"team not in the file", [](TExchangeTables& T) { Set(T, u"Players"_s, 0, u"Team"_s, 4); },
         u"Table Players, the row of Id 11: Team is 4, a team the file does not hold."_s},
        {"text too long", [](TExchangeTables& T) { Set(T, u"Players"_s, 1, u"Suf"_s, u"junior"_s); },
         u"Table Players, the row of Id 12: Suf is longer than 4 characters."_s},
        {"bytes for a text", [](TExchangeTables& T) { Set(T, u"Players"_s, 1, u"Player"_s, QByteArray("\x01\x02")); },
         u"Table Players, the row of Id 12: Player holds bytes, not a text."_s},
        {"team without a name", [](TExchangeTables& T) { Set(T, u"Teams"_s, 1, u"Name"_s, u""_s); },
         u"Table Teams, the row of Id 9: the team has no name."_s},
        {"bye id as a team", [](TExchangeTables& T) { Set(T, u"Teams"_s, 0, u"Id"_s, ByeId); },
         u"Table Teams, the row of Id 999999: Id is 999999, not a number from 1 to 999998."_s},
        {"a place given twice",
         [](TExchangeTables& T) {
             // The copy gets the new Id 5 but keeps box 0, the upper side and entry 21. It thus
             // repeats both a place and an entry of round 1, and the fault about the place is the
             // one expected. The text writes the upper side as -1, although the table holds it as
             // true.
             auto& rows = TableOf(T, u"Draw"_s).Rows;
             rows.push_back(rows[0]);
             rows.back()[0] = int(rows.size());
         },
         u"Table Draw, the row of Id 5: Matchnum 0 and Playerpos -1 name the place of the row of Id 1 again."_s},
        {"one entry in both places of a box", [](TExchangeTables& T) { Set(T, u"Draw"_s, 1, u"PlayerId"_s, 21); },
         u"Table Draw, the row of Id 2: PlayerId 21 stands in round 1 already (the row of Id 1): a draw holds an entry once a round."_s},
        {"one entry in two boxes of a round", [](TExchangeTables& T) { Set(T, u"Draw"_s, 2, u"PlayerId"_s, 22); },
         u"Table Draw, the row of Id 3: PlayerId 22 stands in round 1 already (the row of Id 2): a draw holds an entry once a round."_s},
        {"no side of the place", [](TExchangeTables& T) { Set(T, u"Draw"_s, 2, u"Playerpos"_s, QVariant()); },
         u"Table Draw, the row of Id 3: Playerpos is missing."_s},
        {"a draw table without its columns",
         [](TExchangeTables& T) {
             // Without rows no cell can be at fault, so this shows that missing columns are
             // reported even for an empty table. TournamentId is the first one named.
             TableOf(T, u"Draw"_s).Columns = {u"Id"_s};
             TableOf(T, u"Draw"_s).Rows.clear();
         },
         u"Table Draw lacks the column TournamentId."_s},
        {"a draw table without the sides of its places",
         [](TExchangeTables& T) {
             TExchangeTable& draw = TableOf(T, u"Draw"_s);
             // The cell is taken out of every row together with the column name. Removing the name
             // alone would shift the later cells under the wrong columns and bring up other
             // faults.
             const qsizetype index = draw.Columns.indexOf(u"Playerpos"_s);
             draw.Columns.removeAt(index);
             for (QVariantList& row : draw.Rows)
                 row.removeAt(index);
         },
         u"Table Draw lacks the column Playerpos."_s},
        {"a tournament without its draw size",
         [](TExchangeTables& T) {
             // The table now has no row either, but the missing column is expected to be named
             // before the number of tournaments.
             TableOf(T, u"Tournament"_s).Columns.removeAll(u"Drawtype"_s);
             TableOf(T, u"Tournament"_s).Rows.clear();
         },
         u"Table Tournament lacks the column Drawtype."_s},
        {"a players table without names",
         [](TExchangeTables& T) {
             TableOf(T, u"Players"_s).Columns = {u"Id"_s};
             TableOf(T, u"Players"_s).Rows.clear();
         },
         u"Table Players lacks the column Firstname."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are built anew for every case, so one spoilt table cannot reach the next
        // case.
        TExchangeTables tables = ExchangeTablesOf(PairsDraw());
        c.spoil(tables);
        // Limit is needed for the case of the suffix "junior", which has 6 characters where 4 are
        // allowed.
        const Result<TDrawExchange> read = ReadDrawExchange(tables, Limit);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), c.expected);
    }
}

// Columns a file of an older program lacks take their defaults; the keys
// may not be missing.
TEST(DrawExchangeTest, MissingColumnsTakeTheirDefaults)
{
    TExchangeTables tables = ExchangeTablesOf(PairsDraw());
    TExchangeTable& draw = TableOf(tables, u"Draw"_s);
    for (const QString& column : {u"Start"_s, u"Marker"_s, u"Seed"_s}) {
        // Looked up again for each column, because removing one moves those behind it.
        const qsizetype index = draw.Columns.indexOf(column);
        draw.Columns.removeAt(index);
        for (QVariantList& row : draw.Rows)
            row.removeAt(index);
    }
    const Result<TDrawExchange> read = ReadDrawExchange(tables, {});
    ASSERT_TRUE(read) << read.error().toStdString();
    // The first draw row had 1 for both its seed and its start, so the 0 read here can only be the
    // default.
    EXPECT_EQ(read.value().Draw[0].Seed, 0);
    EXPECT_EQ(read.value().Draw[0].Start, 0);
}

namespace {

// Reads a pairs draw's tables as the export does, the draw before its
// teams, players and pairs: the fault found, and how many draw rows and
// other rows were handed on.
struct TExportOrderRead {
    // Empty when the tables are sound.
    QString Fault;
    std::size_t DrawRows = 0;
    std::size_t OtherRows = 0;
};

TExportOrderRead ReadInExportOrder(TExchangeTables& ATables)
{
    TExportOrderRead result;
    // One check serves all the tables, because what it reads from one is needed for the next: a
    // draw row can be judged only against the tournament and, later, the entries.
    DrawExchangeCheck check(Limit);
    // Takes a row of whatever type, so the same counter serves formats, teams, players and pairs.
    const auto other = [&result](const auto&) { ++result.OtherRows; };
    ExchangeTableReader tournament(TableOf(ATables, u"Tournament"_s));
    check.ReadTournament(tournament);
    ExchangeTableReader formats(TableOf(ATables, u"Tourformat"_s));
    check.ReadFormats(formats, other);
    ExchangeTableReader draw(TableOf(ATables, u"Draw"_s));
    // The pairs are not known yet at this point, so an entry that is missing from the file cannot
    // be named while its draw row is being read.
    check.ReadDraw(draw, [&result](const TExchangeDrawRow&) { ++result.DrawRows; });
    ExchangeTableReader teams(TableOf(ATables, u"Teams"_s));
    check.ReadTeams(teams, other);
    ExchangeTableReader players(TableOf(ATables, u"Players"_s));
    check.ReadPlayers(players, other);
    ExchangeTableReader pairs(TableOf(ATables, u"Pairs"_s));
    check.ReadEntries(pairs, other);
    // Must come last: only after the pairs are read can the entries of the draw rows be looked up
    // and the first fault be settled.
    result.Fault = check.Finish().Text();
    return result;
}

}  // namespace

// The export reads the draw before its teams, players and entries (the order
// the file is written in) and checks each draw row's entry at the end: the
// fault it names is the one the reader of the file meets first.
TEST(DrawExchangeTest, ReadingTheDrawBeforeItsEntriesNamesTheFaultTheReaderMeetsFirst)
{
    struct Change {
        QString table;
        std::size_t row;
        QString column;
        QVariant value;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
    };
    // Entry 23 is not among the pairs 21 and 22. Most cases combine it with a second fault to test
    // which of the two is named.
    const Change missingEntry{u"Draw"_s, 1, u"PlayerId"_s, 23};
    // The cases place two faults in one draw row, in different draw rows or in different tables.
    // No text is given, since the fault that ReadDrawExchange names for the same tables is the
    // measure.
    const Case cases[] = {
        {"entry not in the file", {missingEntry}},
        {"entry not in the file, then a bad result", {missingEntry, {u"Draw"_s, 2, u"Legswon"_s, u"three"_s}}},
        {"a bad result, then an entry not in the file", {{u"Draw"_s, 0, u"Legswon"_s, u"three"_s}, missingEntry}},
        {"a box beyond the draw and an entry not in the file in one row",
         {{u"Draw"_s, 1, u"Matchnum"_s, 7}, missingEntry}},
        {"an entry not in the file and a bad result in one row", {missingEntry, {u"Draw"_s, 1, u"Legswon"_s, 2.5}}},
        {"a bad draw row and a player without a name",
         {{u"Draw"_s, 0, u"Legswon"_s, 2.5},
          {u"Players"_s, 2, u"Firstname"_s, u" "_s},
          {u"Players"_s, 2, u"Lastname"_s, QVariant()}}},
        {"an entry not in the file and a pair of one player", {missingEntry, {u"Pairs"_s, 0, u"Player2"_s, 0}}},
        {"a draw row of another tournament", {{u"Draw"_s, 3, u"TournamentId"_s, 8}}},
        {"a draw row of another tournament and a team without a name",
         {{u"Draw"_s, 0, u"TournamentId"_s, 8}, {u"Teams"_s, 1, u"Name"_s, u""_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TExchangeTables tables = ExchangeTablesOf(PairsDraw());
        // Several changes can fall on one row, and for the player without a name it takes two of
        // them to make the fault.
        for (const Change& change : c.changes)
            Set(tables, change.table, change.row, change.column, change.value);
        const Result<TDrawExchange> read = ReadDrawExchange(tables, Limit);
        ASSERT_FALSE(read);
        EXPECT_EQ(ReadInExportOrder(tables).Fault, read.error());
    }

    // A draw table without its columns is met after a team without a name.
    TExchangeTables tables = ExchangeTablesOf(PairsDraw());
    // The draw is read before the teams here, so the fault of its columns is found first but must
    // give way to the one in Teams.
    TableOf(tables, u"Draw"_s).Columns = {u"Id"_s};
    TableOf(tables, u"Draw"_s).Rows.clear();
    Set(tables, u"Teams"_s, 1, u"Name"_s, u""_s);
    EXPECT_EQ(ReadInExportOrder(tables).Fault, u"Table Teams, the row of Id 9: the team has no name."_s);

    TExchangeTables sound = ExchangeTablesOf(PairsDraw());
    const TExportOrderRead exported = ReadInExportOrder(sound);
    EXPECT_EQ(exported.Fault, QString());
    EXPECT_EQ(exported.DrawRows, 4U);
    // In the order read: 2 formats, 2 teams, 4 players and 2 pairs. The tournament is not counted,
    // as ReadTournament takes no callback.
    EXPECT_EQ(exported.OtherRows, 2U + 2U + 4U + 2U);
}
