/*
 * Checks the alphabetical lists of a knockout draw, from the rows of the Draw table to the
 * finished lines. The tests fill Draw through one helper and then ask either for the printed
 * table, with board, time, group and session, or for the first-round lists with their opponents.
 * Boxes are numbered from 0 through all the rounds, so a higher box number means a later match,
 * and the search for an entry's next match rests on that. An entry that faces the bye has no real
 * first match, so its board and time come from its next box.
 */
#include "domain/knockout/DrawHelper.h"
#include "domain/util/EntryIds.h"
#include "storage/knockout/AlphaList.h"
#include "tests/storage/db/RegisterFixture.h"

#include <optional>
#include <utility>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST(AlphaListGroups, TheGroupOfABoxInTheFirstRounds)
{
    struct Case {
        int groups;
        int box;
        TDrawType draw;
        int group;
    };
    // With 32 places the rounds take boxes 0 to 15, 16 to 23, 24 to 27, 28 to 29 and the final 30.
    // Box 20 is the fifth of eight in the second round; at four boxes a group it belongs to group
    // 2. The final cannot be divided between two groups and gives 0. With 64 places box 60 lies in
    // the fifth round, which groups of 16 places no longer reach but a single group of 64 does.
    const Case cases[] = {
        // 32 places in 2 groups: 16, 8, 4 and 2 boxes a round, each round cut in two.
        {2, 0, TDrawType::dr32, 1},  {2, 7, TDrawType::dr32, 1},  {2, 8, TDrawType::dr32, 2},
        {2, 15, TDrawType::dr32, 2}, {2, 16, TDrawType::dr32, 1}, {2, 20, TDrawType::dr32, 2},
        {2, 25, TDrawType::dr32, 1}, {2, 26, TDrawType::dr32, 2}, {2, 28, TDrawType::dr32, 1},
        {2, 29, TDrawType::dr32, 2}, {2, 30, TDrawType::dr32, 0},
        // 4 groups of 64 places.
        {4, 0, TDrawType::dr64, 1},  {4, 8, TDrawType::dr64, 2},  {4, 31, TDrawType::dr64, 4},
        {4, 32, TDrawType::dr64, 1}, {4, 47, TDrawType::dr64, 4},
        // Groups of fewer than 32 places search four rounds, larger ones more; no groups.
        {4, 60, TDrawType::dr64, 0}, {1, 60, TDrawType::dr64, 1}, {0, 3, TDrawType::dr32, 0}, {-1, 3, TDrawType::dr32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupOfDrawMatch(c.groups, c.box, static_cast<int>(c.draw)), c.group)
            << c.groups << " groups, box " << c.box;
}

class AlphaListTest : public RegisterTest {
protected:
    // Puts one side of a match into the draw, so a full box takes two calls. Nothing checks the
    // entry or the box. The default board "0" and time "00:00" mean that none is set, and the
    // lists must show them as empty.
    void Place(int ATournament, int ABox, int AEntry, bool AUpper, const QString& ABoard = u"0"_s,
               const QString& ATime = u"00:00"_s)
    {
        // Playerpos holds -1 for the upper side and 0 for the lower one.
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,Board,BTime) VALUES (?,?,?,?,?,?)"_s,
             {ATournament, ABox, AEntry, AUpper ? -1 : 0, ABoard, ATime});
    }
};

TEST_F(AlphaListTest, SinglesInAlphabeticalOrderWithBoardsTimesGroupsAndSessions)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int zed = AddPlayer(u"Zoe"_s, u"Zed"_s, 0, kent, 7);
    const int adams = AddPlayer(u"Al"_s, u"Adams"_s, 0, kent, 12);
    const int brown = AddPlayer(u"Bo"_s, u"Brown"_s, 0, kent, 3);
    // The small letter is deliberate: the list must ignore case and put cole between Brown and
    // Dunn, with a capital C as the letter. A plain comparison of character codes would place him
    // after Zed.
    const int cole = AddPlayer(u"Cy"_s, u"cole"_s, 0, kent, 4);
    const int dunn = AddPlayer(u"Di"_s, u"Dunn"_s, 0, kent, 5);
    const int young = AddPlayer(u"Yu"_s, u"Young"_s, 0, kent, 6);
    // Brown is the one player who has not paid, so his line has an empty mark where the others
    // have an X.
    Exec(u"UPDATE Players SET Paid=0 WHERE Id=?"_s, {brown});
    // A 16-place draw: box 0 Zed against the bye, his next match in box 8.
    Place(1, 0, zed, true);
    Place(1, 0, ByeId, false);
    Place(1, 8, zed, true, u"5"_s, u"20:15"_s);
    Place(1, 1, adams, true, u"3"_s, u"19:30"_s);
    Place(1, 1, brown, false, u"3"_s, u"19:30"_s);
    Place(1, 5, cole, true);
    Place(1, 5, dunn, false);
    // Young's next match has no board or time yet.
    Place(1, 2, young, true);
    Place(1, 2, ByeId, false);
    Place(1, 9, young, true);
    // The same player in another tournament: board 9 must not turn up in the list of tournament 1.
    Place(2, 0, adams, true, u"9"_s);

    const Result<TAlphaListTable> table =
        FillAlphaListTable(Db(), TAlphaListKind::Singles, 1, 2, static_cast<int>(TDrawType::dr16), 2);
    ASSERT_TRUE(table) << table.error().toStdString();
    struct Line {
        QString last, first, board, time, letter, paid;
        int group, session;
    };
    // A draw of 16 has eight first-round boxes, so with two groups boxes 0 to 3 belong to group 1
    // and boxes 4 to 7 to group 2. That puts cole and Dunn in box 5 into group 2 and the others
    // into group 1. The bye gets no line.
    const Line expected[] = {
        {u"Adams"_s, u"Al"_s, u"3"_s, u"19:30"_s, u"A"_s, u"X"_s, 1, 1},
        {u"Brown"_s, u"Bo"_s, u"3"_s, u"19:30"_s, u"B"_s, u""_s, 1, 1},
        {u"cole"_s, u"Cy"_s, u""_s, u""_s, u"C"_s, u"X"_s, 2, 2},
        {u"Dunn"_s, u"Di"_s, u""_s, u""_s, u"D"_s, u"X"_s, 2, 2},
        {u"Young"_s, u"Yu"_s, u""_s, u""_s, u"Y"_s, u"X"_s, 1, 1},
        {u"Zed"_s, u"Zoe"_s, u"5"_s, u"20:15"_s, u"Z"_s, u"X"_s, 1, 1},
    };
    // Has to stop the test on a difference, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(table.value().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TAlphaListRow& row = table.value()[i];
        const Line& line = expected[i];
        EXPECT_EQ(row.Lastname, line.last) << i;
        EXPECT_EQ(row.Firstname, line.first) << i;
        EXPECT_EQ(row.Board, line.board) << i;
        EXPECT_EQ(row.BTime, line.time) << i;
        EXPECT_EQ(row.Letter, line.letter) << i;
        EXPECT_EQ(row.Paid, line.paid) << i;
        EXPECT_EQ(row.Team, u"Kent"_s) << i;
        EXPECT_EQ(row.Group, line.group) << i;
        EXPECT_EQ(row.Session, line.session) << i;
    }
    // The entry number is padded to four digits behind a leading space, so 12 becomes " 0012".
    EXPECT_EQ(table.value()[0].Entry, u" 0012"_s);

    // Without groups every line has group and session 0.
    const Result<TAlphaListTable> noGroups =
        FillAlphaListTable(Db(), TAlphaListKind::Singles, 1, 0, static_cast<int>(TDrawType::dr16), 2);
    ASSERT_TRUE(noGroups);
    ASSERT_EQ(noGroups.value().size(), std::size(expected));
    for (const TAlphaListRow& row : noGroups.value()) {
        EXPECT_EQ(row.Group, 0);
        EXPECT_EQ(row.Session, 0);
    }
}

// The top seed faces a bye and stands in the first box of the second round
// already; the draws of 8 and 16 places list every entry of the first round
// once.
TEST_F(AlphaListTest, AnEntryMovedOnByAByeIsListedOnce)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    std::vector<int> players;
    for (const QString& name : {u"Adams"_s, u"Brown"_s, u"Cole"_s, u"Dunn"_s, u"Evans"_s})
        players.push_back(AddPlayer(u"Al"_s, name, 0, kent));
    std::vector<int> pairs;
    // Takes the players two at a time: Adams with Brown and Cole with Dunn. Evans, the fifth, has
    // no partner and stays out, because the condition asks for a player at p + 1.
    for (std::size_t p = 0; p + 1 < players.size(); p += 2)
        pairs.push_back(Insert(u"INSERT INTO Pairs (Player1,Player2,TeamName,DisplayName,Entry) "
                               "VALUES (?,?,'Kent','',1)"_s,
                               {players[p], players[p + 1]}));
    for (const TDrawType draw : {TDrawType::dr8, TDrawType::dr16}) {
        // The number of first-round boxes is also the number of the first box in the second round,
        // as boxes count from 0: 4 for a draw of 8 and 8 for a draw of 16.
        const int secondRound = TDDrawhelper::DrawtypeToValue(draw, TDHelpertype::hpBoxes);
        // Each draw size gets tournament numbers of its own, so the second pass does not find the
        // rows of the first.
        const int singles = 10 + static_cast<int>(draw);
        const int doubles = 20 + static_cast<int>(draw);
        Place(singles, 0, players[0], true, u"1"_s, u"19:00"_s);
        Place(singles, 0, ByeId, false);
        Place(singles, secondRound, players[0], true, u"4"_s, u"20:00"_s);
        Place(singles, 1, players[1], true);
        Place(singles, 1, players[2], false);
        Place(doubles, 0, pairs[0], true);
        Place(doubles, 0, ByeId, false);
        Place(doubles, secondRound, pairs[0], true);
        Place(doubles, 1, pairs[1], true);
        Place(doubles, 1, ByeId, false);

        const Result<TAlphaListTable> single =
            FillAlphaListTable(Db(), TAlphaListKind::Singles, singles, 0, static_cast<int>(draw), 0);
        ASSERT_TRUE(single) << single.error().toStdString();
        // Four entries that are not the bye stand in the draw, but two of them are Adams, in box 0
        // and in the second round. A list that took the second-round box for a first-round one
        // would have four lines.
        ASSERT_EQ(single.value().size(), 3u) << secondRound << " first-round boxes";
        EXPECT_EQ(single.value()[0].Lastname, u"Adams"_s);
        EXPECT_EQ(single.value()[0].Board, u"4"_s) << "the board of the match after the bye";
        EXPECT_EQ(single.value()[1].Lastname, u"Brown"_s);
        const Result<TAlphaListTable> pair =
            FillAlphaListTable(Db(), TAlphaListKind::Pairs, doubles, 0, static_cast<int>(draw), 0);
        ASSERT_TRUE(pair) << pair.error().toStdString();
        // The first pair moved on and the second has no later match; each is listed once.
        EXPECT_EQ(pair.value().size(), 2u) << secondRound << " first-round boxes";
    }
}

// For pairs the name fields change their meaning: Firstname holds the whole name of the first
// player and Lastname that of the second. The players keep the order stored in the pair, so Smith
// stays before Brown, while the lines and their letters go by the first player.
TEST_F(AlphaListTest, PairsByTheirPlayersNames)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int smith = AddPlayer(u"John"_s, u"Smith"_s, 0, kent);
    const int brown = AddPlayer(u"Peter"_s, u"Brown"_s, 0, kent);
    const int adams = AddPlayer(u"Al"_s, u"Adams"_s, 0, kent);
    const int cole = AddPlayer(u"Cy"_s, u"Cole"_s, 0, kent);
    const int first = Insert(u"INSERT INTO Pairs (Player1,Player2,TeamName,DisplayName,Entry) "
                             "VALUES (?,?,'Kent','Kent A',2)"_s, {smith, brown});
    // This pair has no display name, so its line falls back to the team name, Devon. The other
    // pair shows its display name, Kent A, instead of Kent.
    const int second = Insert(u"INSERT INTO Pairs (Player1,Player2,TeamName,DisplayName,Entry) "
                              "VALUES (?,?,'Devon','',3)"_s, {adams, cole});
    Place(3, 0, first, true, u"2"_s, u"18:00"_s);
    Place(3, 0, second, false, u"2"_s, u"18:00"_s);

    const Result<TAlphaListTable> table = FillAlphaListTable(Db(), TAlphaListKind::Pairs, 3, 0, 0, 0);
    ASSERT_TRUE(table) << table.error().toStdString();
    ASSERT_EQ(table.value().size(), 2u);
    const TAlphaListRow& devon = table.value()[0];
    EXPECT_EQ(devon.Firstname, u"Adams, Al"_s);
    EXPECT_EQ(devon.Lastname, u"Cole, Cy"_s);
    EXPECT_EQ(devon.Team, u"Devon"_s);
    EXPECT_EQ(devon.Letter, u"A"_s);
    EXPECT_EQ(devon.Board, u"2"_s);
    EXPECT_EQ(devon.BTime, u"18:00"_s);
    const TAlphaListRow& kentA = table.value()[1];
    EXPECT_EQ(kentA.Firstname, u"Smith, John"_s);
    EXPECT_EQ(kentA.Lastname, u"Brown, Peter"_s);
    EXPECT_EQ(kentA.Team, u"Kent A"_s);
    EXPECT_EQ(kentA.Letter, u"S"_s);
}

TEST_F(AlphaListTest, TheBoardAndTimeOfTheNextMatch)
{
    // Entry 21 stands in three boxes. Asked from box 0, the answer must be the nearest later one,
    // box 9, and not box 12.
    Place(4, 0, 21, true);
    Place(4, 9, 21, true, u"7"_s, u"21:00"_s);
    Place(4, 12, 21, true, u"8"_s, u"22:00"_s);
    const Result<TQovBoardTime> next = GetBoardTime(Db(), 4, 21, 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next.value().Board(), u"7"_s);
    EXPECT_EQ(next.value().Time(), u"21:00"_s);
    // Box 12 is the last one the entry has. Finding no later match is a success with an empty
    // board and time, unlike the failed query at the end of the test.
    const Result<TQovBoardTime> none = GetBoardTime(Db(), 4, 21, 12);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.value().Board().isEmpty());
    EXPECT_TRUE(none.value().Time().isEmpty());
    // An unset board and time of the next match read as none.
    Place(4, 14, 21, true);
    // The same question as before, but now box 14 answers it with the unset "0" and "00:00", which
    // must come out as empty too.
    const Result<TQovBoardTime> unset = GetBoardTime(Db(), 4, 21, 12);
    ASSERT_TRUE(unset);
    EXPECT_TRUE(unset.value().Board().isEmpty());
    EXPECT_TRUE(unset.value().Time().isEmpty());
    Exec(u"DROP TABLE Draw"_s);
    EXPECT_FALSE(GetBoardTime(Db(), 4, 21, 0));
}

}  // namespace

namespace {

// Derives from AlphaListTest for the sake of Place; the tests of that suite are not run again
// under this name.
class DrawAlphaListsTest : public AlphaListTest {
protected:
    // Keeps the order of the list, so comparing the result checks the sorting together with the
    // names.
    static QStringList Names(const TDrawAlphaLists& ALists)
    {
        QStringList names;
        for (const TDrawAlphaEntry& entry : ALists.List)
            names << entry.Lastname + u',' + entry.Firstname;
        return names;
    }
};

// The first round of an 8-place singles draw: its players by name (a player
// only in a later box is left out) and its rows by box with the opponents.
TEST_F(DrawAlphaListsTest, SinglesListTheFirstRoundWithItsOpponents)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int zed = AddPlayer(u"Zoe"_s, u"Zed"_s, 0, kent, 7);
    // Has no team, unlike the others, and must still be listed, with an empty team name.
    const int adams = AddPlayer(u"Al"_s, u"Adams"_s, 0, 0, 12);
    const int brown = AddPlayer(u"Bo"_s, u"Brown"_s, 0, kent, 3);
    const int late = AddPlayer(u"Lu"_s, u"Late"_s, 0, kent, 4);
    Exec(u"UPDATE Players SET Paid=0 WHERE Id=?"_s, {brown});
    Place(1, 0, zed, true, u"2"_s, u"19:00"_s);
    Place(1, 0, ByeId, false);
    Place(1, 3, adams, true);
    Place(1, 3, brown, false);
    // Box 4 opens the second round of an 8-place draw, whose first round is boxes 0 to 3. Late
    // also stands in a first-round box of tournament 2, and neither row may bring him into the
    // list.
    Place(1, 4, late, true);
    Place(2, 0, late, true);

    const Result<TDrawAlphaLists> lists = OpenDrawAlphaListQueries(Db(), 0, 1, 8);
    ASSERT_TRUE(lists) << lists.error().toStdString();
    EXPECT_EQ(Names(lists.value()), (QStringList{u"Adams,Al"_s, u"Brown,Bo"_s, u"Zed,Zoe"_s}));
    const TDrawAlphaEntry& first = lists.value().List.front();
    EXPECT_EQ(first.Id, adams);
    EXPECT_EQ(first.Entry, 12);
    EXPECT_TRUE(first.Paid);
    EXPECT_TRUE(first.Team.isEmpty());
    EXPECT_FALSE(lists.value().List[1].Paid);
    EXPECT_EQ(lists.value().List[2].Team, u"Kent"_s);

    const std::vector<TDrawFirstRoundRow>& rows = lists.value().Draw;
    // Unlike the list of names, these rows include the bye. Box 0 gives Zed and the bye, box 3
    // gives Adams and Brown, with the upper side first, and each row names the other side of its
    // box as the opponent.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Row.PlayerId, zed);
    EXPECT_TRUE(rows[0].Row.Upper);
    EXPECT_EQ(rows[0].Opp, ByeId);
    EXPECT_EQ(rows[0].Row.Board, u"2"_s);
    EXPECT_EQ(rows[0].Row.BTime, u"19:00"_s);
    EXPECT_EQ(rows[1].Opp, zed);
    EXPECT_EQ(rows[2].Row.PlayerId, adams);
    EXPECT_EQ(rows[2].Opp, brown);
    EXPECT_EQ(rows[3].Row.Matchnum, 3);
}

// Where a first-round entry plays first: its own box; facing the bye, its
// next match, or nothing while the draw holds none.
TEST_F(DrawAlphaListsTest, WhereAFirstRoundEntryPlaysFirst)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int adams = AddPlayer(u"Al"_s, u"Adams"_s, 0, kent, 1);
    const int brown = AddPlayer(u"Bo"_s, u"Brown"_s, 0, kent, 2);
    const int cole = AddPlayer(u"Cy"_s, u"Cole"_s, 0, kent, 3);
    const int dunn = AddPlayer(u"Di"_s, u"Dunn"_s, 0, kent, 4);
    Place(1, 0, adams, true, u"1"_s, u"19:00"_s);
    Place(1, 0, brown, false, u"1"_s, u"19:00"_s);
    Place(1, 1, cole, true, u"2"_s, u"19:15"_s);
    Place(1, 1, ByeId, false);
    // Cole's match after the bye. Its board 3 must be reported instead of the board 2 given to box
    // 1, where he does not really play.
    Place(1, 4, cole, false, u"3"_s, u"20:30"_s);
    Place(1, 2, ByeId, true);
    // The bye is on the upper side this time, so the opponent has to be recognised from either
    // side. Dunn has no later box, and the board 4 of this one must not be given out in its place.
    Place(1, 2, dunn, false, u"4"_s, u"19:30"_s);
    const Result<TDrawAlphaLists> lists = OpenDrawAlphaListQueries(Db(), 0, 1, 8);
    ASSERT_TRUE(lists) << lists.error().toStdString();
    struct Case {
        int Entry;
        std::optional<std::pair<QString, QString>> First;
    };
    const Case cases[] = {
        {adams, std::pair{u"1"_s, u"19:00"_s}},
        {brown, std::pair{u"1"_s, u"19:00"_s}},
        {cole, std::pair{u"3"_s, u"20:30"_s}},
        {dunn, std::nullopt},
    };
    for (const Case& c : cases) {
        // The pointer is null for an entry without a first-round row, so it is checked before it
        // is dereferenced.
        const TDrawFirstRoundRow* row = FirstRoundRowOf(lists.value(), c.Entry);
        ASSERT_NE(row, nullptr) << c.Entry;
        const Result<std::optional<TQovBoardTime>> first = FirstMatchBoardTime(Db(), 1, *row);
        ASSERT_TRUE(first) << first.error().toStdString();
        // Must stop the test on a difference: below, only c.First is asked before both values are
        // read.
        ASSERT_EQ(first.value().has_value(), c.First.has_value()) << c.Entry;
        if (c.First) {
            EXPECT_EQ(first.value()->Board(), c.First->first) << c.Entry;
            EXPECT_EQ(first.value()->Time(), c.First->second) << c.Entry;
        }
    }
    EXPECT_EQ(FirstRoundRowOf(lists.value(), ByeId + 1), nullptr);
    Exec(u"DROP TABLE Draw"_s);
    // The lists were read before the table was dropped, so Dunn's row is still there. Facing the
    // bye, he needs a search in Draw for his next match, and that is what fails.
    EXPECT_FALSE(FirstMatchBoardTime(Db(), 1, *FirstRoundRowOf(lists.value(), dunn)));
}

TEST_F(DrawAlphaListsTest, PairsTriplesAndTeamsListTheirPlayersOrThemselves)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int essex = AddTeam(u"Essex"_s, u"ESS"_s);
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, kent);
    const int bob = AddPlayer(u"Bob"_s, u"Day"_s, 0, kent);
    const int cy = AddPlayer(u"Cy"_s, u"Fox"_s, 0, essex);
    const int pair = Insert(u"INSERT INTO Pairs (Player1,Player2) VALUES (?,?)"_s, {ann, bob});
    // Bob plays in both pairs of the draw and must be listed only once.
    const int again = Insert(u"INSERT INTO Pairs (Player1,Player2) VALUES (?,?)"_s, {bob, cy});
    const int triple = Insert(u"INSERT INTO Triples (Player1,Player2,Player3) VALUES (?,?,?)"_s, {cy, ann, bob});
    Place(1, 0, pair, true);
    Place(1, 0, again, false);
    Place(2, 1, triple, true);
    Place(3, 2, essex, true);
    Place(3, 2, kent, false);

    // Match types 1 and 3 both read the entries of the draw as pairs and list the players behind
    // them by name. The first-round rows stay empty for them.
    for (const int matchtype : {1, 3}) {
        const TDrawAlphaLists lists = OpenDrawAlphaListQueries(Db(), matchtype, 1, 8).valueOr({});
        EXPECT_EQ(Names(lists), (QStringList{u"Day,Bob"_s, u"Fox,Cy"_s, u"Lee,Ann"_s})) << matchtype;
        EXPECT_TRUE(lists.Draw.empty());
    }
    // Type 5 takes the entries as triples and resolves three players from each. An error turns
    // into empty lists through valueOr and then fails the comparison.
    EXPECT_EQ(Names(OpenDrawAlphaListQueries(Db(), 5, 2, 8).valueOr({})),
              (QStringList{u"Day,Bob"_s, u"Fox,Cy"_s, u"Lee,Ann"_s}));
    // Type 6 lists the teams themselves: the name stands as Lastname, the short name as Firstname
    // and the team's id as Entry.
    const TDrawAlphaLists teams = OpenDrawAlphaListQueries(Db(), 6, 3, 8).valueOr({});
    EXPECT_EQ(Names(teams), (QStringList{u"Essex,ESS"_s, u"Kent,KEN"_s}));
    EXPECT_EQ(teams.List.front().Entry, essex);
    for (const int none : {2, 4})
        EXPECT_TRUE(OpenDrawAlphaListQueries(Db(), none, 1, 8).valueOr({}).List.empty()) << none;
}

}  // namespace
