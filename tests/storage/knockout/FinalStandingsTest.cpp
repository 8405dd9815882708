/*
 * Checks how GetResultsFromDraw turns a tournament's stored Draw rows into a finishing order. Each
 * test writes a tournament and its entries straight into the tables, fills boxes through AddBox
 * and compares the names, teams and box numbers that come back. The entry ids in a box refer to
 * players, pairs or triples depending on the match type, so the type given to AddTournament has to
 * match the one passed to the call.
 */
#include "domain/util/EntryIds.h"
#include "storage/knockout/QovTournaments.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class FinalStandingsTest : public RegisterTest {
protected:
    int AddTournament(int AMatchtype)
    {
        return Insert(
            u"INSERT INTO Tournament (Name,Description,MatchType,Drawtype,Groups) VALUES ('Open','X',?,0,1)"_s,
            {AMatchtype});
    }

    // One box of the draw: the upper and the lower entry with their legs.
    void AddBox(int ATournament, int AMatchnum, int AUpper, int ALegsUpper, int ALower, int ALegsLower)
    {
        // One statement writes both places of the box, Playerpos -1 for the upper and 0 for the
        // lower, so the tournament and box number are bound twice, in placeholder order.
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Legswon) VALUES (?,?,-1,?,?),(?,?,0,?,?)"_s,
             {ATournament, AMatchnum, AUpper, ALegsUpper, ATournament, AMatchnum, ALower, ALegsLower});
    }

    // Reduces the results to their names, so that one comparison covers the order as well as
    // missing or surplus entries.
    static QStringList Names(const std::vector<TDrawResult>& AResults)
    {
        QStringList names;
        for (const TDrawResult& result : AResults)
            names << result.Name;
        return names;
    }
};

// A finished draw of 8 singles with one bye: the finalists (the winner
// first), the losing semi-finalists, then the first round's losers; the bye
// never appears and an entry counts once, at its last box.
TEST_F(FinalStandingsTest, EntriesComeInFinishingOrder)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    std::vector<int> p;
    for (int i = 1; i <= 7; ++i)
        p.push_back(AddPlayer(u"Ann%1"_s.arg(i), u"Lee"_s, 0, kent));
    Exec(u"UPDATE Players SET Player='Nick' WHERE Id=?"_s, {p[0]});
    const int id = AddTournament(0);
    // A second draw with the same players and a box 0 of its own; its rows must not leak into the
    // first one's standings.
    const int other = AddTournament(0);
    // Boxes 0 to 3 are the first round, 4 and 5 the semi-finals and 6 the final. Ann1 wins the
    // final 3-2 from the lower place, so the order must follow the legs and not the place.
    AddBox(id, 0, p[0], 3, p[1], 1);
    AddBox(id, 1, p[2], 3, ByeId, 0);
    AddBox(id, 2, p[3], 2, p[4], 3);
    AddBox(id, 3, p[5], 0, p[6], 3);
    AddBox(id, 4, p[0], 3, p[2], 2);
    AddBox(id, 5, p[4], 1, p[6], 3);
    AddBox(id, 6, p[6], 2, p[0], 3);
    AddBox(other, 0, p[1], 3, p[2], 0);

    const Result<std::vector<TDrawResult>> results = GetResultsFromDraw(Db(), id, 0);
    ASSERT_TRUE(results) << results.error().toStdString();
    // Losers of one round come with the higher box first: Ann5 lost in box 5 and Ann3 in box 4.
    EXPECT_EQ(Names(results.value()), (QStringList{u"Ann1 Lee"_s, u"Ann7 Lee"_s, u"Ann5 Lee"_s, u"Ann3 Lee"_s,
                                                   u"Ann6 Lee"_s, u"Ann4 Lee"_s, u"Ann2 Lee"_s}));
    const TDrawResult& winner = results.value().front();
    EXPECT_EQ(winner.Team, u"Kent"_s);
    EXPECT_EQ(winner.Player, u"Nick"_s);
    EXPECT_EQ(winner.Matchnum, 6);
    EXPECT_EQ(results.value().back().Matchnum, 0);
}

TEST_F(FinalStandingsTest, PairsAndTriplesAreNamedByTheirPlayers)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    const int bob = AddPlayer(u"Bob"_s, u"Day"_s);
    const int cy = AddPlayer(u"Cy"_s, u"Fox"_s);
    const int dee = AddPlayer(u"Dee"_s, u"Hay"_s);
    const int pair1 = Insert(u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Lee/Day')"_s, {ann, bob});
    const int pair2 = Insert(u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Fox/Hay')"_s, {cy, dee});
    for (const int matchtype : {1, 3}) {
        const int id = AddTournament(matchtype);
        // Box 6 alone is enough for standings. The winner, 4-1, again sits in the lower place.
        AddBox(id, 6, pair2, 1, pair1, 4);
        // A failed read becomes an empty list here, which the size check reports before any
        // element is indexed.
        const std::vector<TDrawResult> results = GetResultsFromDraw(Db(), id, matchtype).valueOr({});
        ASSERT_EQ(results.size(), 2u) << matchtype;
        EXPECT_EQ(results[0].Name, u"Ann Lee-Bob Day"_s);
        EXPECT_EQ(results[0].Team, u"Lee/Day"_s);
        EXPECT_EQ(results[1].Name, u"Cy Fox-Dee Hay"_s);
    }
    const int triple =
        Insert(u"INSERT INTO Triples (Player1,Player2,Player3,DisplayName) VALUES (?,?,?,'Three')"_s, {ann, bob, cy});
    const int id = AddTournament(5);
    // With a bye as the opponent the triple is the sole result, named by initials where pairs use
    // full first names.
    AddBox(id, 6, triple, 2, ByeId, 0);
    const std::vector<TDrawResult> results = GetResultsFromDraw(Db(), id, 5).valueOr({});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Name, u"A.Lee-B.Day-C.Fox"_s);
    EXPECT_EQ(results[0].Team, u"Three"_s);
}

TEST_F(FinalStandingsTest, OtherMatchTypesHaveNoStandings)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    for (const int matchtype : {2, 4, 6, 9}) {
        const int id = AddTournament(matchtype);
        // The box holds a registered player, so the empty list comes from the match type and not
        // from an empty draw. It has to be a success, not an error.
        AddBox(id, 0, ann, 3, ann, 1);
        const Result<std::vector<TDrawResult>> results = GetResultsFromDraw(Db(), id, matchtype);
        ASSERT_TRUE(results) << matchtype;
        EXPECT_TRUE(results.value().empty()) << matchtype;
    }
}

}  // namespace
