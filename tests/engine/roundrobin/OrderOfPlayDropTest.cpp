#include "domain/roundrobin/OrderOfPlay.h"
#include "engine/roundrobin/OrderOfPlayDrop.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The stored order of play of group 1 of a best-of-3 round robin of four
// entries (11 to 14) in two cycles, its first two rows played, and the same
// rows as the standings layout's order-of-play grid holds them.
class OrderOfPlayDropTest : public MatchDatabaseTest {
protected:
    static constexpr int RRId = 5;

    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        const std::vector<TStoredOrderRow> rows = {
            {11, 12, 1, 2, 0, 0, {}}, {13, 14, 1, 2, 1, 0, {}}, {11, 13, 1, 0, 0, 0, {}}, {12, 14, 1, 0, 0, 0, {}},
            {14, 11, 1, 0, 0, 0, {}}, {12, 13, 1, 0, 0, 0, {}}, {12, 11, 2, 0, 0, 0, {}}};
        int line = 0;
        for (const TStoredOrderRow& row : rows)
            Exec(
                u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Round,Line,Matchnum,Legfor,Legag,MatchId) "
                u"VALUES (?,1,?,?,?,?,0,?,?,0)"_s,
                {RRId, row.Player, row.Opponent, row.Round, ++line, row.Legfor, row.Legag});
        Order.Append(rows, TStandings());
    }

    // A stored match of the kind, AFirst on the left and ASecond on the
    // right of its legs (as players, or as the teams of a team match).
    int StoredMatch(int AMatchType, int AFirst, int ASecond, int ALegsLeft, int ALegsRight, bool ATeams = false)
    {
        Exec(u"INSERT INTO Matchlog (Matchtype,LegSetL,LegSetR) VALUES (?,?,?)"_s, {AMatchType, ALegsLeft, ALegsRight});
        const int match = int(Number(u"SELECT MAX(Id) FROM Matchlog"_s));
        for (const auto& [side, entry] : {std::pair{0, AFirst}, std::pair{1, ASecond}})
            Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId) VALUES (?,1,?,?,?)"_s,
                 {match, side, ATeams ? 100 + entry : entry, ATeams ? entry : 0});
        return match;
    }

    Result<TMatchDrop> Drop(int AMatchId, int ARound = 1, int AEntryType = 0)
    {
        return DropStoredMatch(Db(), Order, {RRId, 1, ARound, AEntryType, 3}, AMatchId);
    }

    // The stored rows by line: "player-opponent legfor-legag #match".
    QStringList StoredRows()
    {
        QStringList rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT Player,Opponent,Legfor,Legag,MatchId FROM RoundRobinpoints WHERE RRId=? "
                                u"ORDER BY Round,Line"_s,
                                {RRId}));
        for (query->First(); !query->Eof(); query->Next())
            rows << u"%1-%2 %3-%4 #%5"_s.arg(query->AsInteger(0))
                        .arg(query->AsInteger(1))
                        .arg(query->AsInteger(2))
                        .arg(query->AsInteger(3))
                        .arg(query->AsInteger(4));
        return rows;
    }

    // The rows of Order in the same form.
    QStringList ShownRows() const
    {
        QStringList rows;
        for (const TOrderRow& row : Order.Rows())
            rows << u"%1-%2 %3-%4 #%5"_s.arg(row.Left.PlayerId)
                        .arg(row.Right.PlayerId)
                        .arg(row.Left.Results.LegsFor)
                        .arg(row.Left.Results.Legsagainst)
                        .arg(row.Left.MatchId);
        return rows;
    }

    TOrderOfPlay Order;
};

TEST_F(OrderOfPlayDropTest, AMatchPlayedOutsideTheRoundRobinTakesItsFixtureAndMovesUp)
{
    // 11 beat 14 2-1; the fixture stands as 14 v 11 in row 5, and row 3 is
    // the cycle's first row without a result.
    const int match = StoredMatch(0, 11, 14, 2, 1);
    const Result<TMatchDrop> drop = Drop(match);
    ASSERT_TRUE(drop) << drop.error().toStdString();
    EXPECT_EQ(drop.value().Outcome, TMatchDrop::TOutcome::Saved);
    EXPECT_EQ(drop.value().Row, 5);
    EXPECT_EQ(drop.value().MovedTo, 3);
    const QStringList expected = {u"11-12 2-0 #0"_s, u"13-14 2-1 #0"_s, u"14-11 1-2 #%1"_s.arg(match),
                                  u"11-13 0-0 #0"_s, u"12-14 0-0 #0"_s, u"12-13 0-0 #0"_s,
                                  u"12-11 0-0 #0"_s};
    EXPECT_EQ(ShownRows(), expected);
    EXPECT_EQ(StoredRows(), expected);

    // A fixture that already is the first free row stays where it is.
    const int next = StoredMatch(0, 13, 11, 1, 2);
    const Result<TMatchDrop> stays = Drop(next);
    ASSERT_TRUE(stays) << stays.error().toStdString();
    EXPECT_EQ(stays.value().Outcome, TMatchDrop::TOutcome::Saved);
    EXPECT_EQ(stays.value().Row, 4);
    EXPECT_EQ(stays.value().MovedTo, 0);
    EXPECT_EQ(ShownRows()[3], u"11-13 2-1 #%1"_s.arg(next));
    EXPECT_EQ(StoredRows(), ShownRows());

    // The cycle dropped on decides which of two fixtures of a pair it is.
    const int second = StoredMatch(0, 11, 12, 2, 0);
    const Result<TMatchDrop> cycleTwo = Drop(second, 2);
    ASSERT_TRUE(cycleTwo);
    EXPECT_EQ(cycleTwo.value().Row, 7);
    EXPECT_EQ(ShownRows()[0], u"11-12 2-0 #0"_s);
    EXPECT_EQ(ShownRows()[6], u"12-11 0-2 #%1"_s.arg(second));
    EXPECT_EQ(StoredRows(), ShownRows());
}

TEST_F(OrderOfPlayDropTest, AMatchThatFitsNoFixtureChangesNothing)
{
    struct Case {
        const char* what;
        int match;
        int round;
        TMatchDrop::TOutcome outcome;
    };
    const Case cases[] = {
        {"an entry of another group", StoredMatch(0, 11, 99, 2, 0), 1, TMatchDrop::TOutcome::NotFound},
        {"no such fixture in the cycle", StoredMatch(0, 13, 14, 2, 0), 2, TMatchDrop::TOutcome::NotFound},
        {"a match without legs", StoredMatch(0, 0, 0, 2, 0), 1, TMatchDrop::TOutcome::NotFound},
        {"a pairs match", StoredMatch(1, 11, 14, 2, 0), 1, TMatchDrop::TOutcome::Ignored},
        {"an unknown match", 999, 1, TMatchDrop::TOutcome::Ignored},
        {"a result best of 3 cannot end with", StoredMatch(0, 11, 14, 3, 2), 1, TMatchDrop::TOutcome::Refused},
    };
    Exec(u"DELETE FROM Savedlegs WHERE FMatchId=?"_s, {cases[2].match});
    const QStringList before = StoredRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<TMatchDrop> drop = Drop(c.match, c.round);
        ASSERT_TRUE(drop) << drop.error().toStdString();
        EXPECT_EQ(drop.value().Outcome, c.outcome);
        EXPECT_EQ(drop.value().Refusal.isEmpty(), c.outcome != TMatchDrop::TOutcome::Refused);
        EXPECT_EQ(StoredRows(), before);
        EXPECT_EQ(ShownRows(), before);
    }
}

TEST_F(OrderOfPlayDropTest, ATeamMatchIsTheFixtureOfItsTwoTeams)
{
    // The entries of a "Team of 4 or 5" round robin are teams: the players
    // of the legs are not; a team match without its teams does nothing.
    const int match = StoredMatch(2, 12, 14, 1, 2, true);
    const Result<TMatchDrop> drop = Drop(match, 1, 3);
    ASSERT_TRUE(drop) << drop.error().toStdString();
    EXPECT_EQ(drop.value().Outcome, TMatchDrop::TOutcome::Saved);
    EXPECT_EQ(drop.value().Row, 4);
    EXPECT_EQ(drop.value().MovedTo, 3);
    EXPECT_EQ(ShownRows()[2], u"12-14 1-2 #%1"_s.arg(match));
    EXPECT_EQ(StoredRows(), ShownRows());

    const int unnamed = StoredMatch(2, 0, 0, 2, 0, true);
    const Result<TMatchDrop> ignored = Drop(unnamed, 1, 3);
    ASSERT_TRUE(ignored);
    EXPECT_EQ(ignored.value().Outcome, TMatchDrop::TOutcome::Ignored);
    // Singles dropped on it are not its kind.
    const Result<TMatchDrop> singles = Drop(StoredMatch(0, 12, 13, 2, 0), 1, 3);
    ASSERT_TRUE(singles);
    EXPECT_EQ(singles.value().Outcome, TMatchDrop::TOutcome::Ignored);
}

TEST_F(OrderOfPlayDropTest, AFailedWriteLeavesTheFixtureAndTheOrderAsTheyWere)
{
    Exec(u"CREATE TRIGGER NoMatchIds BEFORE UPDATE OF MatchId ON RoundRobinpoints "
         u"BEGIN SELECT RAISE(ABORT,'no match ids'); END"_s);
    const QStringList before = StoredRows();
    const Result<TMatchDrop> drop = Drop(StoredMatch(0, 11, 14, 2, 1));
    ASSERT_FALSE(drop);
    EXPECT_TRUE(drop.error().contains(u"no match ids"_s)) << drop.error().toStdString();
    EXPECT_EQ(StoredRows(), before);
    EXPECT_EQ(ShownRows(), before);
}

}  // namespace
