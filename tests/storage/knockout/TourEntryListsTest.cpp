/*
 * Checks the lists from which entries for a tournament or round robin are picked. SetUp registers
 * players, pairs, a team of four and a triple and places some of them in draws; each test then
 * describes a list with a TTourEntryQuery, runs it through ListTourEntries and compares ids or
 * texts in order. Entries are narrowed by type, team, filter and deletion, and by what the given
 * draw or round robin already holds. The ids are made by the database, so expectations use the
 * members set in SetUp.
 */
#include "domain/util/EntryIds.h"
#include "storage/knockout/TourEntryLists.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QStringList>

using namespace qov;

namespace {

// Kent: Ann Lee (men, filter 1), Bea Day (women, filter 1), Cat Ray (men);
// Essex: Dan Fox (men). Pairs "Kent A" (Ann/Cat, men), "Kent B" (Bea/Cat,
// women), a deleted pair "Old", the team of four "Kent Four" (men) and the
// triple "Kent T". Tournament 5 has Cat and a bye in its draw, tournament 6
// the pair "Kent A".
class TourEntryListsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Kent = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        Essex = AddTeam(QStringLiteral("Essex"), QStringLiteral("ESS"));
        Ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 0, Kent);
        Bea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Day"), 1, Kent);
        Cat = AddPlayer(QStringLiteral("Cat"), QStringLiteral("Ray"), 0, Kent);
        Dan = AddPlayer(QStringLiteral("Dan"), QStringLiteral("Fox"), 0, Essex);
        // Ann and Bea share the filter value but differ in type, so the two conditions can be
        // tested apart and together.
        Exec(QStringLiteral("UPDATE Players SET Tourfilter=1 WHERE Id IN (?,?)"), {Ann, Bea});
        PairA = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName,Playertype) "
                                      "VALUES (?,?,?,'Kent A',0)"),
                       {Ann, Cat, Kent});
        PairB = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName,Playertype) "
                                      "VALUES (?,?,?,'Kent B',1)"),
                       {Bea, Cat, Kent});
        // Marked as deleted but otherwise like "Kent A" in team and type, so that its absence from
        // a list can be put down to the Deleted flag.
        Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName,Playertype,Deleted) "
                              "VALUES (?,?,?,'Old',0,1)"),
               {Ann, Dan, Kent});
        Four = Insert(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,TeamName,Display,"
                                     "Playertype,TeamId) VALUES (?,?,?,?,'Kent','Kent Four',0,?)"),
                      {Ann, Bea, Cat, Dan, Kent});
        Triple = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,TeamId,DisplayName,Playertype) "
                                       "VALUES (?,?,?,?,'Kent T',0)"),
                        {Ann, Bea, Cat, Kent});
        // The PlayerId column of Draw takes whatever kind of entry the tournament has: players and
        // a bye in tournament 5, a pair id in tournament 6.
        for (const auto& [tournament, entry] : {std::pair{5, Cat}, std::pair{5, ByeId}, std::pair{6, PairA}})
            Exec(QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (?,0,-1,?)"),
                 {tournament, entry});
    }

    // Runs a query and keeps the ids in list order. EXPECT is used because ASSERT cannot leave a
    // function that returns a value; after a failed read the list is empty and the caller's
    // comparison fails too.
    std::vector<int> Ids(const TTourEntryQuery& AQuery)
    {
        const Result<std::vector<TTourEntryLine>> lines = ListTourEntries(Db(), AQuery);
        EXPECT_TRUE(lines) << lines.error().toStdString();
        std::vector<int> ids;
        for (const TTourEntryLine& line : lines.valueOr({}))
            ids.push_back(line.Id);
        return ids;
    }

    // The ids are 0 until SetUp has run, and 0 as a team in a query means no narrowing, so they
    // must not be used earlier.
    int Kent = 0, Essex = 0, Ann = 0, Bea = 0, Cat = 0, Dan = 0, PairA = 0, PairB = 0, Four = 0, Triple = 0;
};

}  // namespace

TEST_F(TourEntryListsTest, PlayersAreNarrowedByTypeTeamFilterAndTheDraw)
{
    using K = TTourEntryKind;
    // The query fields are given in the order kind, type, team, filter, sort, tournament. A type
    // of -1 takes in all types, and 0 switches off the team, filter or tournament condition. With
    // tournament 5 the men Dan, Ann and Cat shrink to Dan and Ann, because Cat is in its draw.
    // Tournament 7 has no draw and removes nobody.
    struct Case {
        TTourEntryQuery Query;
        std::vector<int> Expected;
    };
    // Sort 0: last name, first name.
    const Case cases[] = {
        {{K::Players, -1, 0, 0, 0, 0}, {Bea, Dan, Ann, Cat}},
        {{K::Players, 0, 0, 0, 0, 0}, {Dan, Ann, Cat}},
        {{K::Players, 0, 0, 0, 0, 5}, {Dan, Ann}},
        {{K::Players, 0, Kent, 0, 0, 5}, {Ann}},
        {{K::Players, -1, 0, 1, 0, 0}, {Bea, Ann}},
        {{K::Players, 1, 0, 1, 0, 0}, {Bea}},
        {{K::Players, 0, 0, 0, 0, 7}, {Dan, Ann, Cat}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(c.Query), c.Expected) << c.Query.Playertype << " " << c.Query.Team << " "
                                            << c.Query.Tourfilter << " " << c.Query.TournamentId;
}

TEST_F(TourEntryListsTest, PlayerLinesFollowTheSortOrder)
{
    const Result<std::vector<TTourEntryLine>> lines =
        ListTourEntries(Db(), {TTourEntryKind::Players, 0, Essex, 0, 1, 0});
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines.value().size(), 1u);
    // Just the start of the text is compared, so whatever follows the name is left open.
    EXPECT_TRUE(lines.value()[0].Text.startsWith(QStringLiteral("Dan Fox"))) << lines.value()[0].Text.toStdString();
    // Sort 1 goes by first name: Ann, Cat, Dan, where sort 0 gives Dan, Ann, Cat.
    EXPECT_EQ(Ids({TTourEntryKind::Players, 0, 0, 0, 1, 0}), (std::vector<int>{Ann, Cat, Dan}));
}

TEST_F(TourEntryListsTest, TeamEntriesLeaveOutDeletedOnesAndThoseInTheDraw)
{
    const Result<std::vector<TTourEntryLine>> pairs = ListTourEntries(Db(), {TTourEntryKind::Pairs, -1, 0, 0, 0, 0});
    ASSERT_TRUE(pairs);
    QStringList texts;
    for (const TTourEntryLine& line : pairs.value())
        texts << line.Text;
    // A pair's text is its display name followed by both players. The deleted pair "Old" is
    // missing.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Kent A - Ann Lee/Cat Ray"), QStringLiteral("Kent B - Bea Day/Cat Ray")}));
    // Tournament 6 has "Kent A" in its draw, which leaves "Kent B".
    EXPECT_EQ(Ids({TTourEntryKind::Pairs, -1, 0, 0, 0, 6}), (std::vector<int>{PairB}));
    EXPECT_EQ(Ids({TTourEntryKind::Pairs, 1, 0, 0, 0, 0}), (std::vector<int>{PairB}));
    EXPECT_EQ(Ids({TTourEntryKind::TeamsOfFour, 0, 0, 0, 0, 0}), (std::vector<int>{Four}));
    EXPECT_EQ(Ids({TTourEntryKind::TeamsOfFour, 1, 0, 0, 0, 0}), std::vector<int>{});

    const Result<std::vector<TTourEntryLine>> triples =
        ListTourEntries(Db(), {TTourEntryKind::Triples, 0, 0, 0, 0, 0});
    ASSERT_TRUE(triples);
    ASSERT_EQ(triples.value().size(), 1u);
    // Triples show their players by initial and last name, unlike the full names of pairs.
    EXPECT_EQ(triples.value()[0].Text, QStringLiteral("Kent T - A.Lee/B.Day/C.Ray"));
}

TEST_F(TourEntryListsTest, ARoundRobinsLinesAreLeftOutOfItsOwnListOnly)
{
    using K = TTourEntryKind;
    // Round robins of players (3 and 7), pairs (4), teams of four (5) and
    // triples (6).
    for (const auto& [rr, entry] : {std::pair{3, Ann}, std::pair{7, Dan}, std::pair{4, PairB}, std::pair{5, Four},
                                    std::pair{6, Triple}})
        Exec(QStringLiteral("INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (?,1,?,1)"), {rr, entry});
    // Tournament and team are left at 0 in these cases, so what drops out is due to the type, the
    // filter or the round robin.
    struct Case {
        TTourEntryKind Kind;
        int Playertype;
        int Tourfilter;
        int RoundRobin;
        std::vector<int> Expected;
    };
    // Round robin 3 holds Ann, so Bea, Dan and Cat remain; filter 1 alone would give Bea and Ann,
    // and the two together leave Bea. The one team of four is in round robin 5, hence the empty
    // list.
    const Case cases[] = {
        {K::Players, -1, 0, 3, {Bea, Dan, Cat}},
        {K::Players, -1, 1, 3, {Bea}},  // a filter keeps the round robin's players out
        {K::Pairs, -1, 0, 4, {PairA}},
        {K::TeamsOfFour, -1, 0, 5, {}},
        {K::Triples, 0, 0, 6, {Triple}},  // triples leave nothing out
    };
    for (const Case& c : cases) {
        TTourEntryQuery query{c.Kind, c.Playertype, 0, c.Tourfilter, 0, 0};
        // Set separately because the initializer above ends with the tournament id.
        query.RoundRobinId = c.RoundRobin;
        EXPECT_EQ(Ids(query), c.Expected) << c.RoundRobin << " " << c.Tourfilter;
    }
}

TEST_F(TourEntryListsTest, TeamFilterListsTheTeamsOfTheEntries)
{
    const Result<std::vector<TTourEntryLine>> all = ListTourEntryTeams(Db(), TTourEntryKind::Players, -1);
    ASSERT_TRUE(all);
    ASSERT_EQ(all.value().size(), 2u);
    // Teams are ordered by name: Essex comes first although Kent was added before it. Each team is
    // listed once, even though Kent has three players.
    EXPECT_EQ(all.value()[0].Text, QStringLiteral("Essex"));
    EXPECT_EQ(all.value()[1].Id, Kent);
    const Result<std::vector<TTourEntryLine>> women = ListTourEntryTeams(Db(), TTourEntryKind::Players, 1);
    ASSERT_TRUE(women);
    ASSERT_EQ(women.value().size(), 1u);
    // Bea is the one player of type 1, so her team is the only one left.
    EXPECT_EQ(women.value()[0].Id, Kent);
}

TEST_F(TourEntryListsTest, AFailedReadIsReported)
{
    // Renaming the table makes the query itself fail. The check is an EXPECT, which does not leave
    // the test, so the table gets its name back even when the check fails.
    Exec(QStringLiteral("ALTER TABLE Pairs RENAME TO PairsGone"));
    EXPECT_FALSE(ListTourEntries(Db(), {TTourEntryKind::Pairs, -1, 0, 0, 0, 0}));
    Exec(QStringLiteral("ALTER TABLE PairsGone RENAME TO Pairs"));
}
