/*
 * Checks the queries that read finished or running matches back from the database: the legs of a
 * set, averages, legs won against the throw, checkouts, pentathlon points and the texts for format
 * and darts shot. The fixture writes rows straight into Savedlegs, DartsOut and Matchlog, and the
 * tests then call TQovUtil with the same connection. The results keep two outcomes apart: a match
 * without rows succeeds with a neutral value such as 0 or an empty text, while an unreadable
 * connection is a failure. That is why valueOr is given values that no case expects.
 */
#include "engine/stats/QovUtilMatch.h"
#include "platform/DbQuery.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

// Stored matches: saved legs, checkouts and the match log rows they belong to.
class QovUtilMatch : public MatchDatabaseTest {
protected:
    // One side of a leg: the player, the counters after the leg, the darts
    // and points of the leg, the points left and the score-sheet text.
    struct Side {
        // Not explicit, so that AddLeg can take a bare list such as {5} for a side where only the
        // player matters; the remaining values then describe a leg won in 15 darts with nothing
        // left.
        Side(int APlayer, int ASetsWon = 0, int ALegsWon = 0, int ADarts = 15, int AInLeg = 0, int ALeft = 0,
             const QString& AGrid = QString())
            : player(APlayer), setsWon(ASetsWon), legsWon(ALegsWon), darts(ADarts), inLeg(AInLeg), left(ALeft),
              grid(AGrid)
        {
        }
        int player;
        int setsWon;
        int legsWon;
        int darts;
        int inLeg;
        int left;
        QString grid;
    };

    // Both sides of a leg: the left row (side 0) and the right one (side 1).
    void AddLeg(int AMatch, int ALeg, const Side& ALeft, const Side& ARight, bool ASets = false)
    {
        // A leg is two rows that share match and leg number and differ in FScoreside. The set flag
        // is stored as -1 for true, not 1.
        for (const auto& [side, row] : {std::pair{0, ALeft}, std::pair{1, ARight}})
            Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FSetsWon,FLegswon,FDartsUsed,"
                 u"FTotalInLeg,FPointsleft,Gridtext,FLegStartPoints,FIsSetActive) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                 {AMatch, ALeg, side, row.player, row.setsWon, row.legsWon, row.darts, row.inLeg, row.left, row.grid,
                  501, ASets ? -1 : 0});
    }

    // Stores what GetBestofText needs: the match log row, which alone carries the player type, and
    // both sides of leg 1 with the numbers of legs and sets. The game and match types go into both
    // tables.
    void AddFormat(int AMatch, int AGameType, int AMatchType, int ALegs, int ASets, int APlayerType)
    {
        Exec(u"INSERT INTO Matchlog (Id,Title,Playertype,Gametype,MatchType) VALUES (?,'match',?,?,?)"_s,
             {AMatch, APlayerType, AGameType, AMatchType});
        for (int side = 0; side < 2; ++side)
            Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FGametype,FMatchType,FBestOfLegs,FBestOfSets)"
                 u" VALUES (?,1,?,?,?,?,?)"_s,
                 {AMatch, side, AGameType, AMatchType, ALegs, ASets});
    }

    // AMatchType decides what APlayer refers to: with 0 it is a player, with 1 the id of a row in
    // Pairs, as the test of DartsShotText uses it.
    void AddCheckout(int AMatch, int ALeg, int APlayer, int AOutshot, int ADarts, int AMatchType = 0)
    {
        Exec(u"INSERT INTO DartsOut (MatchId,Legnum,PlayerId,Outshot,Darts,MatchType) VALUES (?,?,?,?,?,?)"_s,
             {AMatch, ALeg, APlayer, AOutshot, ADarts, AMatchType});
    }

    // A match of sets, first to two legs, between players 1 (left) and 2:
    // set 1 is legs 1-3, set 2 legs 4-5, set 3 started with leg 6.
    void AddSetMatch(int AMatch)
    {
        // The counters are those after the leg. The leg that wins a set raises the sets won and
        // puts the legs back to 0 on both sides, as legs 3 and 5 do, so a set ends where the sum
        // of the sets won grows.
        AddLeg(AMatch, 1, {1, 0, 1, 15, 501, 0}, {2, 0, 0, 15, 441, 60}, true);
        AddLeg(AMatch, 2, {1, 0, 1, 18, 400, 101}, {2, 0, 1, 18, 501, 0}, true);
        AddLeg(AMatch, 3, {1, 1, 0, 21, 501, 0}, {2, 0, 0, 21, 480, 21}, true);
        AddLeg(AMatch, 4, {1, 1, 0, 12, 300, 201}, {2, 0, 1, 12, 501, 0}, true);
        AddLeg(AMatch, 5, {1, 1, 0, 24, 420, 81}, {2, 1, 0, 24, 501, 0}, true);
        AddLeg(AMatch, 6, {1, 1, 1, 15, 501, 0}, {2, 1, 0, 15, 360, 141}, true);
    }
};

TEST_F(QovUtilMatch, FindsetnumFindsTheLegsOfEachSet)
{
    AddSetMatch(7);
    AddSetMatch(8);  // another match must not disturb
    struct Case {
        int set;
        QPoint legs;
        int count;
    };
    // The point holds the first leg of the set in x and the last in y; the count is y - x + 1, so
    // legs 4 to 5 make 2. A set that was not played gives (1, 1) and therefore counts 1, the same
    // answer as a first set of one leg.
    const Case cases[] = {
        {1, {1, 3}, 3},
        {2, {4, 5}, 2},
        {3, {6, 6}, 1},  // still in play: runs to the last stored leg
        {4, {1, 1}, 1},  // not found
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TQovUtil::Findsetnum(7, c.set, Db()).valueOr(QPoint(-1, -1)), c.legs) << "set " << c.set;
        EXPECT_EQ(TQovUtil::LegsInSet(7, 1, c.set, Db()).valueOr(-1), c.count) << "set " << c.set;
    }
    // A match without legs gets the same (1, 1) as an unknown set, not a failure.
    EXPECT_EQ(TQovUtil::Findsetnum(99, 1, Db()).valueOr(QPoint(-1, -1)), QPoint(1, 1));
}

TEST_F(QovUtilMatch, AverageInSetTakesThePlayersLegsOfTheSet)
{
    AddSetMatch(7);
    // Set 2 is legs 4 and 5: player 1 scored 300 + 420 in 12 + 24 darts.
    EXPECT_DOUBLE_EQ(TQovUtil::AverageInSet(7, 1, 2, Db()).valueOr(-1.0), double(TQovUtil::Average(720, 36, 1)));
    // Player 2 won both legs of set 2: 501 + 501 = 1002 points in 12 + 24 darts.
    EXPECT_DOUBLE_EQ(TQovUtil::AverageInSet(7, 2, 2, Db()).valueOr(-1.0), double(TQovUtil::Average(1002, 36, 1)));
    // Set 1 is legs 1 to 3: 501 + 400 + 501 = 1402 points in 15 + 18 + 21 = 54 darts.
    EXPECT_DOUBLE_EQ(TQovUtil::AverageInSet(7, 1, 1, Db()).valueOr(-1.0), double(TQovUtil::Average(1402, 54, 1)));
    // A player who is not in the match has an average of 0 and no error.
    EXPECT_EQ(TQovUtil::AverageInSet(7, 3, 1, Db()).valueOr(-1.0), 0.0);
    // This connection is never opened. Each query has to report that, since a 0 or an empty text
    // would look like a match without data.
    qov::DbConnection closed;
    EXPECT_FALSE(TQovUtil::AverageInSet(7, 1, 1, closed)) << "a connection that cannot be read is a failure";
    EXPECT_FALSE(TQovUtil::Lwat(7, 1, 0, closed));
    EXPECT_FALSE(TQovUtil::OutshotsFromMatch(7, 0, closed));
    EXPECT_FALSE(TQovUtil::GetBestofText(7, closed));
    EXPECT_FALSE(TQovUtil::GetPentathlonPointsFromMatch(7, 1, closed, 0));
    int left = 0;
    int right = 0;
    EXPECT_FALSE(TQovUtil::PlayerIdsFromMatch(closed, 7, left, right));
}

TEST_F(QovUtilMatch, PlayerIdsComeFromTheFirstLeg)
{
    // Stored out of order: the first leg's left side is still player 5.
    AddLeg(3, 2, {5}, {6});
    AddLeg(3, 1, {5}, {6});
    // Starting at -1 makes it visible that the call writes both ids, also for the unknown match 4,
    // where it succeeds and sets them to 0.
    int left = -1;
    int right = -1;
    ASSERT_TRUE(TQovUtil::PlayerIdsFromMatch(Db(), 3, left, right));
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 6);
    ASSERT_TRUE(TQovUtil::PlayerIdsFromMatch(Db(), 4, left, right));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST_F(QovUtilMatch, LwatCountsLegsWonWithoutTheThrow)
{
    // Player 1 wins legs 1 and 4 against the throw (no more darts than the
    // opponent, who threw first) and leg 2 with it; player 2 wins leg 3
    // against the throw.
    AddLeg(9, 1, {1, 0, 1, 15, 501, 0}, {2, 0, 0, 15, 400, 101});
    // A winner who threw first has used more darts than the opponent, here 16 against 15, so this
    // leg does not count. In leg 1 it is 15 against 15 and in leg 4 11 against 12, and both count.
    AddLeg(9, 2, {1, 0, 2, 16, 501, 0}, {2, 0, 0, 15, 400, 101});
    AddLeg(9, 3, {1, 0, 2, 18, 460, 41}, {2, 0, 1, 18, 501, 0});
    AddLeg(9, 4, {1, 0, 3, 11, 501, 0}, {2, 0, 1, 12, 440, 61});
    EXPECT_EQ(TQovUtil::Lwat(9, 1, 0, Db()).valueOr(-1), 2);
    // The third argument is the last leg to look at, and 0 means the whole match. Up to leg 3 only
    // leg 1 is left for player 1.
    EXPECT_EQ(TQovUtil::Lwat(9, 1, 3, Db()).valueOr(-1), 1);
    EXPECT_EQ(TQovUtil::Lwat(9, 2, 0, Db()).valueOr(-1), 1);
    EXPECT_EQ(TQovUtil::Lwat(10, 1, 0, Db()).valueOr(-1), 0);
}

// Compares Lwat with a plain self-join of Savedlegs, written out in the test, for many players and
// leg limits. The rows list match, leg, player, darts and points left.
TEST_F(QovUtilMatch, LwatCountsAsTheSidesOfEachLegJoinedWithEachOther)
{
    // Irregular rows as well: a third player in a leg, a side stored twice,
    // sides without a player or a leg number, a tie in darts.
    const char16_t* rows[] = {
        u"(9,1,1,12,0)", u"(9,1,2,15,101)", u"(9,2,1,15,0)", u"(9,2,2,15,40)",  u"(9,3,2,12,0)",
        u"(9,3,1,18,32)", u"(9,4,1,9,0)",   u"(9,4,1,9,0)",   u"(9,4,2,12,60)", u"(9,4,3,9,2)",
        u"(9,5,NULL,3,0)", u"(9,5,1,14,0)", u"(9,5,NULL,20,9)", u"(9,NULL,1,3,0)", u"(9,NULL,2,30,5)",
        u"(9,6,1,NULL,0)", u"(9,6,2,NULL,8)", u"(8,1,1,3,0)",   u"(8,1,2,30,4)"};
    for (const char16_t* row : rows)
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FPlayerId,FDartsUsed,FPointsleft) VALUES "_s
             + QString::fromUtf16(row));
    // Pairs each row of the player that ended on 0 with each row of another player in the same
    // leg. In SQL a comparison with NULL is not true, so rows without a player or a leg number
    // drop out of the join.
    const auto joined = [this](int APlayer, int ALegnum) {
        int count = 0;
        DbQuery query(&Db());
        EXPECT_TRUE(query.Open(u"SELECT S.FDartsUsed,X.FDartsUsed FROM Savedlegs AS S INNER JOIN Savedlegs AS X "
                                u"ON X.FMatchId=S.FMatchId AND X.FPlayerId<>S.FPlayerId AND X.FLegnum=S.FLegnum "
                                u"WHERE S.FMatchId=9 AND S.FPlayerId=? AND (?=0 OR S.FLegnum<=?) AND S.FPointsleft=0"_s,
                                {APlayer, ALegnum, ALegnum}));
        // The darts are compared here and not in the SQL, where NULL would remove the row. As
        // toInt() gives 0 for NULL, leg 6 compares 0 with 0 and counts.
        for (query.First(); !query.Eof(); query.Next())
            count += query.Value(0).toInt() <= query.Value(1).toInt() ? 1 : 0;
        return count;
    };
    for (const int player : {1, 2, 3, 4})
        for (const int legnum : {0, 1, 3, 4, 5, 6}) {
            // The trace puts player and limit into one number: 23 is player 2 up to leg 3.
            SCOPED_TRACE(player * 10 + legnum);
            EXPECT_EQ(TQovUtil::Lwat(9, player, legnum, Db()).valueOr(-1), joined(player, legnum));
        }
    // Leg 4 counts 2 * 2 = 4 times, since 9 darts are no more than the 12 of player 2 or the 9 of
    // player 3. With legs 1, 2 and 6 that makes 7. Leg 5 adds nothing, as its other rows have no
    // player.
    EXPECT_EQ(TQovUtil::Lwat(9, 1, 0, Db()).valueOr(-1), 7)
        << "legs 1, 2 and 6 once, leg 4 stored twice against two players";
}

TEST_F(QovUtilMatch, OutshotsOfAMatch)
{
    AddCheckout(4, 1, 1, 40, 15);
    AddCheckout(4, 2, 2, 121, 14);
    AddCheckout(4, 3, 1, 32, 20);
    AddCheckout(5, 1, 1, 170, 9);

    const qov::TQovDartsShots failed{u"failed"_s, u"failed"_s};
    qov::TQovDartsShots all = TQovUtil::OutshotsFromMatch(4, 0, Db()).valueOr(failed);
    // Both texts keep the same order, so the entries at one position belong together: the shot of
    // 121 took 14 darts. Player 0 asks for everyone's checkouts.
    EXPECT_EQ(all.Outshots, u"40, 121, 32"_s);
    EXPECT_EQ(all.Darts, u"15, 14, 20"_s);
    qov::TQovDartsShots one = TQovUtil::OutshotsFromMatch(4, 1, Db()).valueOr(failed);
    EXPECT_EQ(one.Outshots, u"40, 32"_s);
    EXPECT_EQ(one.Darts, u"15, 20"_s);
    qov::TQovDartsShots none = TQovUtil::OutshotsFromMatch(6, 0, Db()).valueOr(failed);
    EXPECT_TRUE(none.Outshots.isEmpty() && none.Darts.isEmpty());
}

TEST_F(QovUtilMatch, PentathlonPointsAddVisitsAndBonusOverTheLegs)
{
    // Visits 100 (1 point), 140 (2), 180 (3) and 81 out in 12 darts (bonus
    // 4 + 2 for the win).
    const QString won = u"100;401;140;261;180;81;81;0;"_s;
    // 95 (1) and 60: not finished, no bonus.
    const QString lost = u"95;406;60;346;"_s;
    // The sheet text alternates the score of a visit and the points left after it. The winning
    // sheet gives 1 + 2 + 3 + 0 for its visits and 6 as bonus, 12 in all; the losing one gives 1.
    AddLeg(2, 1, {1, 0, 1, 12, 501, 0, won}, {2, 0, 0, 12, 155, 346, lost});
    AddLeg(2, 2, {1, 0, 1, 6, 155, 346, lost}, {2, 0, 1, 6, 501, 0, won});
    // Had this leg been counted, player 1 would have 12 + 1 + 12 = 25 points.
    AddLeg(2, 3, {1, 0, 2, 12, 501, 0, won}, {2, 0, 1, 12, 155, 346, lost}, true);  // a set leg: left out

    EXPECT_EQ(TQovUtil::GetPentathlonPointsFromMatch(2, 1, Db(), 0).valueOr(-1), 12 + 1);
    // The last argument narrows the sum to leg 1, which player 1 won; 0 adds up the legs.
    EXPECT_EQ(TQovUtil::GetPentathlonPointsFromMatch(2, 1, Db(), 1).valueOr(-1), 12);
    // Player 2's winning leg is stored with 6 darts instead of 12, and the same sheet text still
    // has to give 12 points.
    EXPECT_EQ(TQovUtil::GetPentathlonPointsFromMatch(2, 2, Db(), 0).valueOr(-1), 1 + 12);
    EXPECT_EQ(TQovUtil::GetPentathlonPointsFromMatch(3, 1, Db(), 0).valueOr(-1), 0);
}

TEST_F(QovUtilMatch, FormatTextOfAStoredMatch)
{
    struct Case {
        int gameType;
        int matchType;
        int legs;
        int sets;
        int playerType;
        QString text;
    };
    // For game type 0 with match type 0 the parity decides: 6 legs are played out, 7 are a best
    // of. Match types 1 and 2 fix the wording, so 6 legs can also be a best of. In game type 7 the
    // winning number is half the legs plus one: 12 / 2 + 1 = 7.
    const Case cases[] = {
        {0, 0, 6, 0, 0, u"Play 6 legs"_s},
        {0, 0, 7, 0, 0, u"Best of 7 legs."_s},
        {0, 1, 6, 0, 0, u"Play 6 legs"_s},
        {0, 2, 6, 0, 0, u"Best of 6 legs."_s},
        {0, 0, 0, 0, 0, u"Unlimited number of legs"_s},
        {1, 0, 5, 3, 0, u"Best of 3 sets, 5 legs."_s},
        {1, 0, 5, 0, 0, u"Best of unlimited. sets, 5 legs."_s},
        {2, 2, 17, 0, 0, u"Best of 17 legs."_s},
        {4, 2, 9, 0, 1, u"Best of 9 legs."_s},
        {4, 2, 0, 0, 2, u"Play 25 legs"_s},
        {4, 2, 0, 0, 3, u"Play 9 legs"_s},
        {7, 0, 12, 0, 0, u"12 legs, or first to 7 legs"_s},
        {7, 0, 0, 0, 0, u"Unlimited number of legs"_s},
        {3, 2, 3, 12, 0, u"12 sets, 3 legs."_s},
        {9, 1, 3, 4, 0, u"4 sets, 3 legs."_s},
        {8, 0, 3, 0, 0, QString()},
        {10, 4, 3, 0, 0, QString()},
    };
    // Every case gets a match id of its own, from 101 on, so that no case reads the rows of
    // another.
    int match = 100;
    for (const Case& c : cases) {
        ++match;
        AddFormat(match, c.gameType, c.matchType, c.legs, c.sets, c.playerType);
        EXPECT_EQ(TQovUtil::GetBestofText(match, Db()).valueOr(u"failed"_s), c.text) << "game type " << c.gameType;
    }
    // Neither id has rows. Both calls succeed with an empty text, which the fallback "failed"
    // tells apart from an error.
    EXPECT_EQ(TQovUtil::GetBestofText(0, Db()).valueOr(u"failed"_s), QString());
    EXPECT_EQ(TQovUtil::GetBestofText(999, Db()).valueOr(u"failed"_s), QString());
}

TEST_F(QovUtilMatch, DartsShotTextNamesPlayersAndPairs)
{
    Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Darts Club','DC'),(102,'Other','')"_s);
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname,Team) VALUES (1,'John Smith','John','Smith',101),"
         u"(2,'Ann Lee','Ann','Lee',102),(3,'Bo Ek','Bo','Ek',101)"_s);
    // Pair 4 plays for team 101, although its first player belongs to team 102.
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2,TeamId) VALUES (4,2,3,101)"_s);
    AddCheckout(1, 1, 1, 40, 15);
    AddCheckout(1, 2, 2, 121, 14);
    AddCheckout(1, 3, 1, 32, 20);
    AddCheckout(1, 4, 1, 2, 30);
    AddCheckout(2, 1, 4, 60, 12, 1);

    // Each entry begins and ends with a space, so two spaces stand between entries. Ann Lee's team
    // has an empty short name, and the brackets are then left out.
    EXPECT_EQ(TQovUtil::DartsShotText(1, Db()).valueOr(u"failed"_s),
              u" 1st leg John Smith (DC) 15 darts - shot 40 "
              u" 2nd leg Ann Lee 14 darts - shot 121 "
              u" 3rd leg John Smith (DC) 20 darts - shot 32 "
              u" 4th leg John Smith (DC) 30 darts - shot 2 "_s);
    // The checkout was stored with match type 1, so id 4 is looked up as a pair and both names are
    // joined with a slash.
    EXPECT_EQ(TQovUtil::DartsShotText(2, Db()).valueOr(u"failed"_s),
              u" 1st leg Ann Lee/Bo Ek (DC) 12 darts - shot 60 "_s);
    EXPECT_EQ(TQovUtil::DartsShotText(3, Db()).valueOr(u"failed"_s), QString());
}
