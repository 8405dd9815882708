/*
 * Exercises the switch of a running match between legs and sets formats, first the counting alone
 * and then the stored rows. The counting tests turn a string of leg winners into the counters
 * after each leg and at the end. The database tests share one logged match: StoreLegs writes its
 * legs, result and backup, Change asks for a new format, and SavedRows, LogRow and Restored read
 * back what was stored. An accepted format is the starting point of the next request, so the steps
 * of a test depend on their order. A refused or failed request has to leave the stored match as it
 * was.
 */
#include "engine/play/FormatChange.h"

#include "storage/records/QovMatchlog.h"
#include "storage/records/QovRestore.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <vector>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

// Leg winners written as "LRL": left, right, left.
std::vector<TStoredLegWinner> Winners(const QString& AWinners)
{
    std::vector<TStoredLegWinner> legs;
    for (const QChar c : AWinners)
        legs.push_back({c == u'L', c == u'R'});
    return legs;
}

// The counters of every leg as "legs left/right sets left/right".
QStringList RowTexts(const std::vector<TLegCounters>& ARows)
{
    QStringList texts;
    for (const TLegCounters& row : ARows)
        texts << QStringLiteral("%1/%2 %3/%4")
                     .arg(row.Left.LegsWon)
                     .arg(row.Right.LegsWon)
                     .arg(row.Left.SetsWon)
                     .arg(row.Right.SetsWon);
    return texts;
}

TEST(FormatCountersTest, LegsMatchCountsEveryLegWonSoFar)
{
    // The nines must all be gone afterwards, those of the sets included: the function has to set
    // the counters, not add to what it is given.
    TLegSetCounters counters{9, 9, 9, 9};
    EXPECT_EQ(RowTexts(CountAsLegsMatch(Winners(u"LRL"_s), counters)),
              QStringList({u"1/0 0/0"_s, u"1/1 0/0"_s, u"2/1 0/0"_s}));
    EXPECT_EQ(counters, (TLegSetCounters{2, 1, 0, 0}));
}

// A won set puts both leg counters back to zero in the very row of the leg that won it. The
// counters handed back equal those of the last row.
TEST(FormatCountersTest, SetsMatchCountsLegsOfTheRunningSet)
{
    struct Case {
        QString Winners;
        // The most legs a set can have, not the number needed to win it: 3 needs two, 4 needs
        // three and 1 needs one.
        int LegsPerSet;
        QStringList Rows;
        TLegSetCounters Counters;
    };
    // In the first case legs 1 and 2 give the left side a set, legs 3 and 4 the right side one,
    // and leg 5 opens a third set, hence 0/1 1/1.
    const std::vector<Case> cases = {
        {u"LLRRR"_s, 3, {u"1/0 0/0"_s, u"0/0 1/0"_s, u"0/1 1/0"_s, u"0/0 1/1"_s, u"0/1 1/1"_s}, {0, 1, 1, 1}},
        // The right side wins the first set, the left the second: the
        // deciding leg of the second set carries one set each.
        {u"RRLL"_s, 3, {u"0/1 0/0"_s, u"0/0 0/1"_s, u"1/0 0/1"_s, u"0/0 1/1"_s}, {0, 0, 1, 1}},
        // Four legs a set need three, as the running score sheet ends such a
        // set: two legs won do not win it.
        {u"LRLL"_s, 4, {u"1/0 0/0"_s, u"1/1 0/0"_s, u"2/1 0/0"_s, u"0/0 1/0"_s}, {0, 0, 1, 0}},
        {u"LRL"_s, 1, {u"0/0 1/0"_s, u"0/0 1/1"_s, u"0/0 2/1"_s}, {0, 0, 2, 1}},
        {u""_s, 3, {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The sevens show that the counters are written even for the match without legs, where
        // they must come back as zeros.
        TLegSetCounters counters{7, 7, 7, 7};
        EXPECT_EQ(RowTexts(CountAsSetsMatch(Winners(c.Winners), c.LegsPerSet, counters)), c.Rows) << c.Winners.toStdString();
        EXPECT_EQ(counters, c.Counters) << c.Winners.toStdString();
    }
}

TEST(FormatCountersTest, OnlyLegsAndSetsMatchesChangeTheirFormat)
{
    EXPECT_TRUE(CanChangeFormat(0));
    EXPECT_TRUE(CanChangeFormat(1));
    EXPECT_EQ(CanChangeFormat(2).error(),
              u"Error: Can't change format in a team match ! A team match is always best of 17 legs."_s);
    EXPECT_EQ(CanChangeFormat(4).error(), u"Error: Can't change format ! A 5 team match is always 25 or best of 25 legs."_s);
    // These are refused with an empty error, so a caller has to ask the result itself: an empty
    // text does not mean that the change is allowed.
    for (int league : {3, 5, 6, 7, 9}) {
        EXPECT_FALSE(CanChangeFormat(league)) << league;
        EXPECT_TRUE(CanChangeFormat(league).error().isEmpty()) << league;
    }
}

// A running singles match of legs with its stored legs, Matchlog and Restore
// rows, as the score window leaves them.
class FormatChangeTest : public MatchDatabaseTest {
protected:
    // The base set-up comes first, as the match entry is written through Db(). A failed ASSERT
    // here keeps the test body from running without a match.
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0, false, Db()).value();
        ASSERT_GT(Match, 0);
    }

    // The legs, one per letter, stored as a best of ABestOf legs match.
    void StoreLegs(const QString& AWinners, int ABestOf)
    {
        int legnum = 0;
        // Running totals, raised before the two rows of a leg are written, so both rows hold the
        // score after that leg.
        int legs[2] = {0, 0};
        for (const QChar c : AWinners) {
            ++legnum;
            ++legs[c == u'L' ? 0 : 1];
            for (int side = 0; side < 2; ++side) {
                // The winner's row gets 0 points left and the loser's 32. For LRL the third leg
                // stores the left side with 2 legs and 0 points left, the right side with 1 leg
                // and 32.
                const bool won = (side == 0) == (c == u'L');
                Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPointsleft,FLegswon,FSetsWon,"
                                    "FBestOfLegs,FBestOfSets,FIsSetActive,FGameType,FPlayerId) "
                                    "VALUES(?,?,?,?,?,0,?,0,0,0,?)"),
                     {Match, legnum, side, won ? 0 : 32, legs[side], ABestOf, side == 0 ? 11 : 22});
            }
        }
        Exec(QStringLiteral("UPDATE Matchlog SET LegSetL=?,LegSetR=? WHERE Id=?"), {legs[0], legs[1], Match});
        TQovRestore state;
        state.Title = QStringLiteral("Ann v Bob");
        state.MatchId = Match;
        state.BestOfLegs = ABestOf;
        state.Legnum = legnum + 1;
        state.Startfrom = 501;
        state.Leftside.PlayerId = 11;
        state.Rightside.PlayerId = 22;
        state.Leftside.Legs = legs[0];
        state.Rightside.Legs = legs[1];
        // A visit of 60 from 501, leaving 441. It gives the running leg something that a change of
        // format must not touch.
        state.Leftside.Scorestext = QStringLiteral("60;441;");
        ASSERT_TRUE(state.Save(Match, Db()));
        Current = {false, ABestOf, 0};
    }

    // Asks for ANew from the format in Current, which moves on only when the change was accepted.
    // After a refusal the next call starts from the same format again.
    Result<TFormatChanged> Change(TMatchFormat ANew)
    {
        Result<TFormatChanged> changed = ChangeRunningMatchFormat({Match, Current.Sets ? 1 : 0, 0, Current, ANew}, Db());
        if (changed)
            Current = ANew;
        return changed;
    }

    // Every stored leg row: "leg side: legs/sets format", the format as
    // "S" (sets) or "L", best of legs, best of sets and the game type.
    QStringList SavedRows()
    {
        QStringList rows;
        DbQuery query(&Db());
        // Ordering by side puts L before R within a leg. The text 3L 0/1 S3/3 g1 is the left side
        // after leg 3 with no legs and one set, best of 3 legs and 3 sets, game type 1.
        EXPECT_TRUE(query.Open(QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside"),
                               {Match}));
        for (query.First(); !query.Eof(); query.Next())
            rows << QStringLiteral("%1%2 %3/%4 %5%6/%7 g%8")
                        .arg(query.AsInteger(QStringLiteral("FLegnum")))
                        .arg(query.AsInteger(QStringLiteral("FScoreside")) == 0 ? u"L"_s : u"R"_s)
                        .arg(query.AsInteger(QStringLiteral("FLegswon")))
                        .arg(query.AsInteger(QStringLiteral("FSetsWon")))
                        .arg(query.AsBoolean(QStringLiteral("FIsSetActive")) ? u"S"_s : u"L"_s)
                        .arg(query.AsInteger(QStringLiteral("FBestOfLegs")))
                        .arg(query.AsInteger(QStringLiteral("FBestOfSets")))
                        .arg(query.AsInteger(QStringLiteral("FGameType")));
        return rows;
    }

    // The Matchlog row: "game type: left-right".
    QString LogRow()
    {
        TQovMatchlog log(Db());
        EXPECT_TRUE(log.FillMatchData(Match, false).valueOr(false));
        return QStringLiteral("%1: %2-%3").arg(log.Gametype).arg(log.ResultLeft).arg(log.ResultRight);
    }

    TQovRestore Restored()
    {
        TQovRestore state;
        EXPECT_TRUE(state.Load(Match, Db()).valueOr(false));
        return state;
    }

    int Match = 0;
    TMatchFormat Current;
};

TEST_F(FormatChangeTest, LegsMatchToSetsAndBackAndToAnotherBestOf)
{
    StoreLegs(u"LRL"_s, 7);

    // Sets of three legs, best of three sets: the left side has won the first
    // set with the third leg.
    const Result<TFormatChanged> sets = Change({true, 3, 3});
    ASSERT_TRUE(sets) << sets.error().toStdString();
    EXPECT_EQ(sets.value().Gametype, 1);
    EXPECT_EQ(sets.value().Counters, (TLegSetCounters{0, 0, 1, 0}));
    // The rows of leg 3 show no legs for either side, since that leg ended the set. Legs 1 and 2
    // keep their counts, as no set was won before them.
    EXPECT_EQ(SavedRows(), QStringList({u"1L 1/0 S3/3 g1"_s, u"1R 0/0 S3/3 g1"_s, u"2L 1/0 S3/3 g1"_s, u"2R 1/0 S3/3 g1"_s,
                                        u"3L 0/1 S3/3 g1"_s, u"3R 0/0 S3/3 g1"_s}));
    EXPECT_EQ(LogRow(), u"1: 1-0"_s);
    TQovRestore state = Restored();
    EXPECT_TRUE(state.Setsmatch);
    EXPECT_EQ(state.Gametype, 1);
    EXPECT_EQ(state.BestOfLegs, 3);
    EXPECT_EQ(state.BestOfSets, 3);
    EXPECT_EQ(state.Leftside.Legs, 0);
    EXPECT_EQ(state.Rightside.Legs, 0);
    EXPECT_EQ(state.Leftside.Sets, 1);
    EXPECT_EQ(state.Rightside.Sets, 0);
    // What is not the format stays.
    EXPECT_EQ(state.Leftside.Scorestext, u"60;441;"_s);
    EXPECT_EQ(state.Leftside.PlayerId, 11);

    // Back to legs, best of nine.
    const Result<TFormatChanged> legs = Change({false, 9, 0});
    ASSERT_TRUE(legs) << legs.error().toStdString();
    EXPECT_EQ(legs.value().Gametype, 0);
    // The 2-1 comes back although the rows of leg 3 held 0 legs a moment ago, so it has to be
    // counted from who won each leg and not from the stored leg counters.
    EXPECT_EQ(legs.value().Counters, (TLegSetCounters{2, 1, 0, 0}));
    EXPECT_EQ(SavedRows(), QStringList({u"1L 1/0 L9/0 g0"_s, u"1R 0/0 L9/0 g0"_s, u"2L 1/0 L9/0 g0"_s, u"2R 1/0 L9/0 g0"_s,
                                        u"3L 2/0 L9/0 g0"_s, u"3R 1/0 L9/0 g0"_s}));
    EXPECT_EQ(LogRow(), u"0: 2-1"_s);
    state = Restored();
    EXPECT_FALSE(state.Setsmatch);
    EXPECT_EQ(state.Gametype, 0);
    EXPECT_EQ(state.BestOfLegs, 9);
    EXPECT_EQ(state.BestOfSets, 0);
    EXPECT_EQ(state.Leftside.Legs, 2);
    EXPECT_EQ(state.Rightside.Legs, 1);
    EXPECT_EQ(state.Leftside.Sets, 0);

    // Another best of legs: only the format changes.
    const Result<TFormatChanged> five = Change({false, 5, 0});
    ASSERT_TRUE(five) << five.error().toStdString();
    EXPECT_EQ(five.value().Counters, (TLegSetCounters{2, 1, 0, 0}));
    EXPECT_EQ(SavedRows(), QStringList({u"1L 1/0 L5/0 g0"_s, u"1R 0/0 L5/0 g0"_s, u"2L 1/0 L5/0 g0"_s, u"2R 1/0 L5/0 g0"_s,
                                        u"3L 2/0 L5/0 g0"_s, u"3R 1/0 L5/0 g0"_s}));
    EXPECT_EQ(LogRow(), u"0: 2-1"_s);
    EXPECT_EQ(Restored().BestOfLegs, 5);

    // Unlimited legs.
    ASSERT_TRUE(Change({false, 0, 0}));
    EXPECT_EQ(SavedRows().first(), u"1L 1/0 L0/0 g0"_s);
    EXPECT_EQ(Restored().BestOfLegs, 0);
}

TEST_F(FormatChangeTest, FormatThatASideHasAlreadyWonIsRefusedAndNothingChanges)
{
    // Stored without a limit on legs, so 3-1 decides nothing yet and each format below is a real
    // change.
    StoreLegs(u"LRLL"_s, 0);
    const QStringList rows = SavedRows();
    struct Case {
        TMatchFormat Format;
        QString Message;
    };
    // A best of 5 needs 3 and a best of 3 needs 2, and the left side has 3 legs. With one-leg sets
    // LRLL is 3-1 in sets, which is enough for a best of five.
    const std::vector<Case> cases = {
        // Three legs of five are the match: refused, not only more than three.
        {{false, 5, 0}, u"Error: Best of legs value to high ! Too many legs are played already"_s},
        {{false, 3, 0}, u"Error: Best of legs value to high ! Too many legs are played already"_s},
        // Counted in sets of three legs the left side has won one set: a
        // single set is over, and so is a best of five of one-leg sets.
        {{true, 3, 1}, u"Error: Best of sets value to high ! Too many sets has been played already"_s},
        {{true, 1, 5}, u"Error: Best of sets value to high ! Too many sets has been played already"_s},
    };
    for (const Case& c : cases) {
        const Result<TFormatChanged> refused = Change(c.Format);
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.error(), c.Message);
        EXPECT_EQ(SavedRows(), rows);
        EXPECT_EQ(LogRow(), u"0: 3-1"_s);
        EXPECT_EQ(Restored().BestOfLegs, 0);
        EXPECT_FALSE(Restored().Setsmatch);
    }
    // One leg more to play is fine.
    EXPECT_TRUE(Change({false, 7, 0}));
    // In sets of five legs LRLL is one set for the left side, won with its third leg. Without a
    // limit on sets that does not end the match.
    EXPECT_TRUE(Change({true, 5, 0}));
}

TEST_F(FormatChangeTest, SetsToLegsRefusedWhenTheLegsAlreadyDecideTheMatch)
{
    StoreLegs(u"LLRL"_s, 0);
    ASSERT_TRUE(Change({true, 3, 0}));
    const QStringList rows = SavedRows();
    // LLRL is 1-0 in sets of three, with one leg each in the second set. Counted in legs the left
    // side has three, enough for best of five, so the check cannot rely on the 1-0 in the log.
    EXPECT_EQ(Change({false, 5, 0}).error(), u"Error: Best of legs value to high ! Too many legs are played already"_s);
    EXPECT_EQ(SavedRows(), rows);
    EXPECT_EQ(LogRow(), u"1: 1-0"_s);
    EXPECT_TRUE(Restored().Setsmatch);
}

TEST_F(FormatChangeTest, MatchWithoutStoredLegsKeepsNoCounters)
{
    TQovRestore state;
    state.Title = QStringLiteral("Ann v Bob");
    state.MatchId = Match;
    ASSERT_TRUE(state.Save(Match, Db()));
    // Called directly because Current was never set here; the request itself names best of five
    // legs as the old format.
    const Result<TFormatChanged> changed = ChangeRunningMatchFormat({Match, 0, 0, {false, 5, 0}, {true, 5, 3}}, Db());
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed.value().Counters, TLegSetCounters{});
    EXPECT_EQ(LogRow(), u"1: 0-0"_s);
    EXPECT_EQ(Restored().BestOfSets, 3);
}

TEST_F(FormatChangeTest, WriteLockHeldElsewhereChangesNothing)
{
    StoreLegs(u"LR"_s, 5);
    const QStringList rows = SavedRows();
    auto other = HoldWriteLock();
    // The failed change must not leave one table altered and another not, so the legs and the log
    // are both compared below.
    EXPECT_FALSE(Change({true, 3, 3}));
    other.reset();
    EXPECT_EQ(SavedRows(), rows);
    EXPECT_EQ(LogRow(), u"0: 1-1"_s);
}

TEST_F(FormatChangeTest, TeamMatchIsRefusedWithItsMessage)
{
    StoreLegs(u"LR"_s, 17);
    // The refusal follows from the 2s in the request: SetUp logged this match with 0 in their
    // place, and the stored legs have game type 0.
    const Result<TFormatChanged> refused = ChangeRunningMatchFormat({Match, 2, 2, {false, 17, 0}, {false, 5, 0}}, Db());
    EXPECT_EQ(refused.error(), u"Error: Can't change format in a team match ! A team match is always best of 17 legs."_s);
    EXPECT_EQ(SavedRows().first(), u"1L 1/0 L17/0 g0"_s);
}

}  // namespace
