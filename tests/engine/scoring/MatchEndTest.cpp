/*
 * Plays whole matches on two score sheets, Left and Right, and checks when a match ends, which
 * counters remain and in which order the events arrive. A test sets a format, plays legs given as
 * strings of L and R, and then reads the sheets, the event log, the leg records or the scripted
 * dialogs. A won leg is 180, 180, 141 against two visits of 60, which is where the expected points
 * and darts come from. The test of the format texts works on sheets of its own and plays nothing.
 */
#include "engine/scoring/LegRecording.h"
#include "tests/domain/scoring/SheetFixture.h"

#include <gtest/gtest.h>

using namespace qov;

class MatchEnd : public TwoSheets {
protected:
    // Plays the legs one by one and gives the leg after which the match was
    // over (0 when it never was).
    int PlayUntilEnd(const char* AWinners)
    {
        int leg = 0;
        for (const char* c = AWinners; *c; ++c) {
            // Any letter other than L is a leg for the right side, so a typing slip in a winners
            // string goes unnoticed here.
            WinLeg(*c == 'L' ? Left : Right);
            ++leg;
            // Either sheet may be the one that reports the end, so both are asked after each leg.
            // The letters after that leg are not played.
            if (Left.Matchend() || Right.Matchend())
                return leg;
        }
        return 0;
    }
};

TEST_F(MatchEnd, EveryFormatEndsAfterItsLegsAndSets)
{
    // The winners string holds one letter per leg. In the rows that end, it runs at least one leg
    // past the expected end, so an end that comes too late gives a different number. An endsAfter
    // of 0 stands for a match that is still running after the last letter.
    struct Case {
        const char* name;
        TGameType type;
        int legs;
        int sets;
        bool playAll;
        TPlayerType player;
        const char* winners;
        int endsAfter;
        int leftSets;
        int rightSets;
    };
    const TPlayerType men = TPlayerType::ptMen;
    // A best-of count needs half of it, rounded down, plus one: 4 sets need 3 and 17 legs need 9.
    // In a best of 4 sets with 3 legs each, LL LL RR LL gives 3-1 after 8 legs. With playAll the
    // lead does not matter, so LLLRR over 4 legs ends at the fourth and not at the third. Six
    // nations without a leg count plays 9 legs for women, even at 5-0, and has not ended after 13
    // legs for men.
    const Case cases[] = {
        {"best of 5 legs, 3-0", TGameType::gtLegMatch, 5, 0, false, men, "LLLL", 3, 0, 0},
        {"best of 5 legs, 3-2", TGameType::gtLegMatch, 5, 0, false, men, "LRLRLL", 5, 0, 0},
        {"best of 5 legs, 2-3", TGameType::gtLegMatch, 5, 0, false, men, "RRLLRR", 5, 0, 0},
        {"play 4 legs, decided early", TGameType::gtLegMatch, 4, 0, false, men, "LLLL", 3, 0, 0},
        {"play 4 legs, level after all four", TGameType::gtLegMatch, 4, 0, false, men, "LRLRL", 4, 0, 0},
        {"play all 4 legs", TGameType::gtLegMatch, 4, 0, true, men, "LLLRR", 4, 0, 0},
        {"play all 5 legs", TGameType::gtLegMatch, 5, 0, true, men, "LLLRRL", 5, 0, 0},
        {"unlimited legs", TGameType::gtLegMatch, 0, 0, false, men, "LLLLLLLL", 0, 0, 0},
        {"best of 3 sets", TGameType::gtSetMatch, 3, 3, false, men, "LLLLL", 4, 2, 0},
        {"best of 4 sets needs 3", TGameType::gtSetMatch, 3, 4, false, men, "LLLLRRLLL", 8, 3, 1},
        {"best of 6 sets needs 4", TGameType::gtSetMatch, 1, 6, false, men, "LLLRLL", 5, 4, 1},
        {"play all sets", TGameType::gtSetMatch, 3, 2, true, men, "LLLRRRR", 6, 1, 1},
        {"premier, first to 5", TGameType::gtPremier, 8, 0, false, men, "LLLLLL", 5, 0, 0},
        {"premier, draw 4-4", TGameType::gtPremier, 8, 0, false, men, "LRLRLRLRL", 8, 0, 0},
        {"premier, all legs", TGameType::gtPremier, 8, 0, true, men, "LLLLLRRRL", 8, 0, 0},
        {"premier, unlimited", TGameType::gtPremier, 0, 0, false, men, "LLLLLL", 0, 0, 0},
        {"team of four, 17 legs", TGameType::gtTeam, 17, 0, false, men, "LLLLLLLLLL", 9, 0, 0},
        {"six nations, best of 5", TGameType::gtSixNations, 5, 0, false, men, "LRLLL", 4, 0, 0},
        {"six nations, women: 9 legs", TGameType::gtSixNations, 0, 0, false, TPlayerType::ptWomen,
         "LLLLLRRRRL", 9, 0, 0},
        {"six nations, men: 25 legs", TGameType::gtSixNations, 0, 0, false, men, "LLLLLLLLLLLLL", 0, 0, 0},
        {"super league, 3 rounds", TGameType::gtSuperLeague, 3, 3, false, men, "LLRRLRLL", 7, 2, 1},
        {"county, 2 rounds", TGameType::gtCounty, 3, 2, false, men, "LLRRL", 4, 1, 1},
        {"celtic cup, 1 round", TGameType::gtCelticCup, 5, 1, false, men, "LRLLL", 4, 1, 0},
        {"super league pairs, 2 rounds", TGameType::gtSuperLeaguePairs, 1, 2, false, men, "LRL", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Format(c.type, c.legs, c.sets, c.playAll, TMatchType::mtSingles, 501, c.player);
        // Setting a format does not empty the log, so it is cleared here. Otherwise the notices of
        // the rows before would be counted as well.
        Log.clear();
        EXPECT_EQ(PlayUntilEnd(c.winners), c.endsAfter);
        // The counts of both sides are added because the notice must come once per match, from one
        // sheet only, whichever side wins the last leg.
        EXPECT_EQ(LogCount(QStringLiteral("L:MatchEnd")) + LogCount(QStringLiteral("R:MatchEnd")),
                  c.endsAfter > 0 ? 1 : 0);
        // A match that never ends has no notice whose place could be checked. For the others the
        // last two entries must be a leg end and then the match end.
        if (c.endsAfter > 0) {
            // The notice follows the leg end of the deciding leg.
            const QStringList ends = Only({QStringLiteral("LegEnd"), QStringLiteral("MatchEnd")});
            EXPECT_TRUE(ends.last().endsWith(QStringLiteral("MatchEnd")));
            EXPECT_TRUE(ends[ends.size() - 2].endsWith(QStringLiteral("LegEnd")));
        }
        EXPECT_EQ(Left.SetsWon(), c.leftSets);
        EXPECT_EQ(Right.SetsWon(), c.rightSets);
        // Both sheets have to move to the next leg together, whoever won the last one.
        EXPECT_EQ(Left.LegNum(), Right.LegNum());
    }
}

TEST_F(MatchEnd, AScoreWindowTakesNoVisitsOnceTheMatchIsFinished)
{
    struct Case {
        const char* name;
        TGameType type;
        int legs;
        int sets;
        bool playAll;
        const char* winners;
        bool finished;
    };
    // MatchFinished is not the same as the Matchend flag. In a match of 4 legs the flag is raised
    // at 3-0, as the test above shows, while MatchFinished stays false until the fourth leg is
    // played, so that visits can still be entered. A drawn match counts as finished too: 2-2 in 4
    // legs, or 4-4 in a premier match of 8.
    const Case cases[] = {
        {"best of 3 legs, 1-0", TGameType::gtLegMatch, 3, 0, false, "L", false},
        {"best of 3 legs, 2-0", TGameType::gtLegMatch, 3, 0, false, "LL", true},
        {"play 4 legs, 3-0 goes on", TGameType::gtLegMatch, 4, 0, false, "LLL", false},
        {"play 4 legs, 3-1", TGameType::gtLegMatch, 4, 0, false, "LLLR", true},
        {"play 4 legs, drawn 2-2", TGameType::gtLegMatch, 4, 0, false, "LRLR", true},
        {"play all 5 legs, 3-0 goes on", TGameType::gtLegMatch, 5, 0, true, "LLL", false},
        {"play all 5 legs, 3-2", TGameType::gtLegMatch, 5, 0, true, "LLLRR", true},
        {"unlimited legs", TGameType::gtLegMatch, 0, 0, false, "LLLLLL", false},
        {"best of 3 sets, 1-0", TGameType::gtSetMatch, 3, 3, false, "LL", false},
        {"best of 3 sets, 2-0", TGameType::gtSetMatch, 3, 3, false, "LLLL", true},
        {"play all 2 sets, 1-1", TGameType::gtSetMatch, 3, 2, true, "LLLRRR", true},
        {"premier, drawn 4-4", TGameType::gtPremier, 8, 0, false, "LRLRLRLR", true},
        {"super league, 2 of 3 rounds", TGameType::gtSuperLeague, 3, 3, false, "LLRR", false},
        {"super league, 3 rounds", TGameType::gtSuperLeague, 3, 3, false, "LLRRLL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Format(c.type, c.legs, c.sets, c.playAll);
        PlayLegs(c.winners);
        EXPECT_EQ(MatchFinished(Left, Right), c.finished);
    }
}

TEST_F(MatchEnd, ALevelSetPlayedInFullGoesToTheSideThatLostTheLastLeg)
{
    // Two legs to a set and every set played in full, so a set can end 1-1. After LR the right
    // side won the last leg and the set goes to the left; after RL it is the other way round.
    Format(TGameType::gtSetMatch, 2, 5, true);
    PlayLegs("LR");
    EXPECT_EQ(Left.SetsWon(), 1);
    EXPECT_EQ(Right.SetsWon(), 0);
    PlayLegs("RL");
    EXPECT_EQ(Left.SetsWon(), 1);
    EXPECT_EQ(Right.SetsWon(), 1);
    // The legs of the set start again at 0 with each new set, while the total goes on: Left won
    // one leg in each of the two sets.
    EXPECT_EQ(Left.LegsWon(), 0);
    EXPECT_EQ(Left.Totalegswon(), 2);
}

TEST_F(MatchEnd, ASideAlreadyPastTheWinningCountEndsTheMatch)
{
    // The format of a running match is cut down so that a side holds more
    // legs or sets than the new format needs.
    struct Case {
        const char* name;
        TGameType type;
        int legsBefore;
        int setsBefore;
        const char* before;
        int legs;
        int sets;
    };
    const Case cases[] = {
        {"winner past the count", TGameType::gtLegMatch, 11, 0, "LLL", 3, 0},
        {"opponent past the count", TGameType::gtLegMatch, 11, 0, "RRR", 5, 0},
        {"team match", TGameType::gtTeam, 11, 0, "LLLLL", 5, 0},
        {"six nations", TGameType::gtSixNations, 11, 0, "RRRR", 5, 0},
        {"premier", TGameType::gtPremier, 12, 0, "LLLLL", 6, 0},
        {"sets", TGameType::gtSetMatch, 1, 9, "LLL", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Format(c.type, c.legsBefore, c.setsBefore);
        PlayLegs(c.before);
        // The match must still be running under the old format, or the end seen later would not
        // come from the shorter one.
        ASSERT_FALSE(Left.Matchend() || Right.Matchend());
        // Each sheet keeps its own limits, so the new format has to be set on both.
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->SetBestOfLegs(c.legs);
            sheet->SetBestOfSets(c.sets);
        }
        Log.clear();
        // The end is noticed by the sheet that wins the next leg, even when the opponent is the
        // one past the count. With RRR and then a best of 5, Right already has the 3 legs needed,
        // and Left's first leg still raises the notice on Left's sheet.
        WinLeg(Left);
        EXPECT_TRUE(Left.Matchend());
        EXPECT_EQ(LogCount(QStringLiteral("L:MatchEnd")), 1);
    }
}

TEST_F(MatchEnd, EventsOfAWinningVisitComeInTheirOrder)
{
    Format(TGameType::gtLegMatch, 1);
    int entryPos = -1;
    int entryLeft = -1;
    // The position and the points left are read inside the handler because they differ from what
    // the sheet shows once the visit is done. The handler writes its own log line so that the
    // event can still be found in the order below.
    Left.SetOnScoreEntered([&](ScoreSheet& ASheet, int AScore) {
        Log << QStringLiteral("L:ScoreEntered %1").arg(AScore);
        entryPos = ASheet.CurrentPos();
        entryLeft = ASheet.PointsLeft();
    });
    WinLeg(Left);
    const QStringList kinds{QStringLiteral("BeforeLegEnd"), QStringLiteral("LegEnd"), QStringLiteral("LegEndEx"),
                            QStringLiteral("MatchEnd"),     QStringLiteral("ScoreEntered"),
                            QStringLiteral("ScoreDone"),    QStringLiteral("SetEnd")};
    // The four visits before the checkout, two from each side, log ScoreEntered and ScoreDone
    // each, which makes the 8 entries skipped. SetEnd is in the filter but not in the result, so a
    // leg match must not raise it.
    EXPECT_EQ(Only(kinds).mid(8),
              QStringList({QStringLiteral("L:BeforeLegEnd"), QStringLiteral("L:LegEnd"), QStringLiteral("L:LegEndEx 11"),
                           QStringLiteral("L:MatchEnd"), QStringLiteral("L:ScoreEntered 141"),
                           QStringLiteral("L:ScoreDone 141")}));
    // The sheet is on the next leg already, but still shows the checkout row.
    EXPECT_EQ(entryPos, 2);
    // The points are those of the new leg, 501, while the position is still 2, the third row of
    // the old one. Once the visit is done the position is 0 as well.
    EXPECT_EQ(entryLeft, 501);
    EXPECT_EQ(Left.CurrentPos(), 0);
    EXPECT_EQ(Right.PointsLeft(), 501);
    // The last scores and the game shot flag still tell of the finished leg although the sheet has
    // started a new one.
    EXPECT_EQ(Left.Lastscored(), QStringLiteral("180,180,141"));
    EXPECT_EQ(Right.Lastscored(), QStringLiteral("60,60"));
    EXPECT_TRUE(Left.GameShot());
}

TEST_F(MatchEnd, ASetEndComesBeforeTheLegEnd)
{
    Format(TGameType::gtSetMatch, 3, 3);
    PlayLegs("L");
    Log.clear();
    WinLeg(Left);
    // The second leg wins a best of 3 legs, so the set end comes in between the two leg events.
    // MatchEnd is filtered for as well and must be absent, since 1-0 in sets does not decide a
    // best of 3.
    EXPECT_EQ(Only({QStringLiteral("BeforeLegEnd"), QStringLiteral("SetEnd"), QStringLiteral("LegEnd"),
                    QStringLiteral("LegEndEx"), QStringLiteral("MatchEnd")}),
              QStringList({QStringLiteral("L:BeforeLegEnd"), QStringLiteral("L:SetEnd 11"), QStringLiteral("L:LegEnd"),
                           QStringLiteral("L:LegEndEx 11")}));
    EXPECT_TRUE(Left.SetEnd());
    EXPECT_EQ(Left.SetsWon(), 1);
    EXPECT_EQ(Left.LegsWon(), 0);
    EXPECT_EQ(Left.Totalegswon(), 2);
    // The leg records hold the counters after the set end.
    EXPECT_EQ(Legs.back().Own->LegsWon, 0);
    EXPECT_EQ(Legs.back().Own->SetsWon, 1);
}

TEST_F(MatchEnd, EachLegHandsOutBothSidesAsLegRecords)
{
    Format(TGameType::gtLegMatch, 3);
    Left.SetPlayerName(QStringLiteral("Anna"));
    Right.SetPlayerCountry(QStringLiteral("Wales"));
    Left.SetMyTurnToThrow(true);
    WinLeg(Left);
    // One won leg gives one entry that holds the records of both sides: Own is the winner,
    // Opponent the loser. The id handed out is the winner's player id.
    ASSERT_EQ(Legs.size(), 1u);
    const TwoSheets::LegRecords& leg = Legs.front();
    EXPECT_EQ(leg.Id, 11);
    EXPECT_EQ(leg.Darts, 9);
    EXPECT_EQ(leg.Outshot, 141);
    const TSavedLegState& own = *leg.Own;
    // The grid text lists each visit as the score followed by the points left: 501 - 180 = 321,
    // 321 - 180 = 141, 141 - 141 = 0. The loser's text stops at 381 after two visits.
    EXPECT_EQ(own.GridText, QStringLiteral("180;321;180;141;141;0;"));
    EXPECT_EQ(own.PointsLeft, 0);
    EXPECT_EQ(own.PlayerName, QStringLiteral("Anna"));
    EXPECT_EQ(own.PlayerId, 11);
    EXPECT_EQ(own.Scoreside, 0);
    EXPECT_EQ(own.MatchId, 7);
    // The record belongs to the finished leg, so it keeps leg number 1 and 0 points left, while
    // the legs won already include this leg.
    EXPECT_EQ(own.LegNum, 1);
    EXPECT_EQ(own.LegsWon, 1);
    EXPECT_EQ(own.DartsUsed, 9);
    EXPECT_EQ(own.TotalInLeg, 501);
    // A 180 counts as a maximum and not as a ton plus, so the leg gives 2 maximums and a ton plus
    // of 1 for the 141.
    EXPECT_EQ(own.Maximums, 2);
    EXPECT_EQ(own.TonPlus, 1);
    EXPECT_EQ(own.HighestOutshot, 141);
    EXPECT_EQ(own.BestLeg, 9);
    EXPECT_EQ(own.BestOfLegs, 3);
    EXPECT_EQ(own.GameFormat, 501);
    EXPECT_EQ(own.LegStartPoints, 501);
    EXPECT_TRUE(own.GameShot);
    EXPECT_TRUE(own.Side);
    EXPECT_TRUE(own.StartedMatch);
    const TSavedLegState& opp = *leg.Opponent;
    EXPECT_EQ(opp.GridText, QStringLiteral("60;441;60;381;"));
    EXPECT_EQ(opp.PointsLeft, 381);
    EXPECT_EQ(opp.Scoreside, 1);
    EXPECT_EQ(opp.PlayerId, 22);
    EXPECT_EQ(opp.Country, QStringLiteral("Wales"));
    EXPECT_EQ(opp.LegNum, 1);
    EXPECT_EQ(opp.LegsWon, 0);
    EXPECT_FALSE(opp.StartedMatch);
}

TEST_F(MatchEnd, WhoWonALegInTriplesAndLeaguePairs)
{
    // The checkout is the third visit: the third player of a triple, the
    // first of a pair.
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtTriples);
    WinLeg(Left);
    // In triples the id is the place of the player who checked out, counted from 0, so the third
    // visit gives 2.
    EXPECT_EQ(Legs.back().Id, 2);
    EXPECT_EQ(LogCount(QStringLiteral("L:LegEndEx 2")), 1);

    Format(TGameType::gtTeam, 5, 0, false, TMatchType::mtTriples);
    WinLeg(Left);
    // In a team match the leg record carries the player id, while the LegEndEx event still gives
    // the place in the triple. The count of 2 in the next check includes the leg of the first
    // format, as the log was not cleared in between.
    EXPECT_EQ(Legs.back().Id, 11);
    EXPECT_EQ(LogCount(QStringLiteral("L:LegEndEx 2")), 2);

    Format(TGameType::gtSuperLeaguePairs, 1, 3, false, TMatchType::mtDoubles);
    Left.SetPairPlayer1(31);
    Left.SetPairPlayer2(32);
    Log.clear();
    WinLeg(Left);
    // Two players take turns, so the third visit is the first player's again and both events carry
    // 31. With one leg to a set this leg also ends the set.
    EXPECT_EQ(Legs.back().Id, 31);
    EXPECT_EQ(Only({QStringLiteral("SetEnd"), QStringLiteral("LegEndEx")}),
              QStringList({QStringLiteral("L:SetEnd 31"), QStringLiteral("L:LegEndEx 31")}));
}

TEST_F(MatchEnd, CricketLegsAreNotTheSheetsToCount)
{
    Format(TGameType::gtCricket, 3);
    WinLeg(Left);
    // In cricket the sheet reports the end of the leg and goes back to 501, but writes no leg
    // record, counts no leg and never ends the match, even though a best of 3 is set.
    EXPECT_TRUE(Legs.empty());
    EXPECT_EQ(Left.LegsWon(), 0);
    EXPECT_EQ(LogCount(QStringLiteral("L:MatchEnd")), 0);
    EXPECT_EQ(LogCount(QStringLiteral("L:LegEndEx 11")), 1);
    EXPECT_EQ(Left.PointsLeft(), 501);
}

TEST_F(MatchEnd, ALegMatchTieBreakNeedsTwoClearLegs)
{
    Format(TGameType::gtLegMatch, 5);
    Left.SetAskfortieinlegs(true);
    Right.SetAskfortieinlegs(true);
    PlayLegs("LRL");
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    // The question is raised by the win that levels the match one leg before the last, so the
    // answer has to be given together with the leg.
    WinLegAnswering(Right, qov::DialogResult::Yes);  // 2-2
    EXPECT_EQ(Script().MessageTexts(),
              QStringList({QStringLiteral("Enable tie-break ?"),
                           QStringLiteral("The score is now 2 legs all.\r\nThe match must be won by 2 clear legs !")}));
    EXPECT_EQ(Script().Shown()[Script().Shown().size() - 2].caption, QStringLiteral("Tie-break"));
    // One answer switches the tie-break on for both sheets, though the event is logged by the side
    // that won the levelling leg.
    EXPECT_TRUE(Left.TieBreak());
    EXPECT_TRUE(Right.TieBreak());
    EXPECT_EQ(LogCount(QStringLiteral("R:SetTiebreak")), 1);

    PlayLegs("L");
    EXPECT_FALSE(Left.Matchend());  // 3-2
    // No side gets two legs ahead here, so the match goes on past the fifth leg. At 5-5 the
    // message announces the last leg, and 6-5 then ends the match with a lead of only one.
    PlayLegs("RRLLR");            // 3-3, 3-4, 4-4, 5-4, 5-5
    EXPECT_FALSE(Left.Matchend() || Right.Matchend());
    EXPECT_EQ(Script().MessageTexts().last(), QStringLiteral("Final leg !"));
    PlayLegs("L");  // 6-5: eleven legs
    EXPECT_TRUE(Left.Matchend());
    EXPECT_EQ(LogCount(QStringLiteral("L:MatchEnd")), 1);

    // Two clear legs end it before that.
    Format(TGameType::gtLegMatch, 5);
    // The setting to ask is not given again: it outlives the new format, while the tie-break
    // itself has to be asked for again.
    PlayLegs("LRL");
    WinLegAnswering(Right, qov::DialogResult::Yes);
    PlayLegs("L");
    EXPECT_FALSE(Left.Matchend());  // 3-2
    PlayLegs("L");
    EXPECT_TRUE(Left.Matchend());  // 4-2
}

TEST_F(MatchEnd, ARejectedTieBreakLeavesTheBestOf)
{
    Format(TGameType::gtLegMatch, 5);
    Left.SetAskfortieinlegs(true);
    Right.SetAskfortieinlegs(true);
    PlayLegs("LRR");
    // After LRR this leg makes it 2-2 and raises the question. With No the best of 5 stays in
    // force, and the next leg ends the match at 3-2.
    WinLegAnswering(Left, qov::DialogResult::No);
    EXPECT_FALSE(Left.TieBreak());
    EXPECT_EQ(LogCount(QStringLiteral("L:RejectTieBreak")), 1);
    PlayLegs("L");
    EXPECT_TRUE(Left.Matchend());

    // Without the setting, no question.
    Format(TGameType::gtLegMatch, 5);
    // The setting has to be switched off by hand, as it is kept from the match before. The
    // messages are kept too, so the count of 1 below is the question of the first match alone.
    Left.SetAskfortieinlegs(false);
    Right.SetAskfortieinlegs(false);
    PlayLegs("LRLRL");
    EXPECT_TRUE(Left.Matchend());
    EXPECT_EQ(Script().MessageTexts().count(QStringLiteral("Enable tie-break ?")), 1);
}

TEST_F(MatchEnd, ADecidingSetTieBreakEndsTheMatchAtOnce)
{
    Format(TGameType::gtSetMatch, 3, 3);
    PlayLegs("LLR");
    WinLegAnswering(Right, qov::DialogResult::Yes);  // sets 1-1: the question comes with the set end
    EXPECT_TRUE(Left.TieBreak() && Right.TieBreak());
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Enable tie-break ?")});

    Log.clear();
    // Without the tie-break the third leg would win this set at 2-1. With it the set runs 1-0,
    // 1-1, 2-1, 2-2, 3-2, 3-3, and only then is one leg enough.
    PlayLegs("LRLRLR");  // 3-3 in the deciding set: final leg
    EXPECT_FALSE(Left.Matchend() || Right.Matchend());
    EXPECT_EQ(Script().MessageTexts().last(), QStringLiteral("Final leg !"));
    WinLeg(Left);
    EXPECT_TRUE(Left.Matchend());
    EXPECT_TRUE(Left.SetEnd());
    EXPECT_EQ(Left.SetsWon(), 2);
    EXPECT_EQ(Left.LegsWon(), 0);
    // Raised once, and before the leg end of the same leg.
    EXPECT_EQ(Only({QStringLiteral("LegEnd"), QStringLiteral("MatchEnd")}).mid(6),
              QStringList({QStringLiteral("L:MatchEnd"), QStringLiteral("L:LegEnd")}));

    // Two clear legs end the deciding set early.
    Format(TGameType::gtSetMatch, 3, 3);
    PlayLegs("LLR");
    WinLegAnswering(Right, qov::DialogResult::Yes);
    PlayLegs("LRL");
    EXPECT_FALSE(Left.Matchend());  // 2-1
    PlayLegs("L");
    EXPECT_TRUE(Left.Matchend());  // 3-1
}

TEST_F(MatchEnd, ATeamMatchLevelBeforeTheLastLegAsksForTheDecider)
{
    Format(TGameType::gtTeam, 17);
    // Fifteen legs in turn make 8-7. The score was level several times on the way, but the decider
    // is asked for only when one leg is left.
    PlayLegs("LRLRLRLRLRLRLRL");
    EXPECT_EQ(LogCount(QStringLiteral("L:TeamTieBreak")) + LogCount(QStringLiteral("R:TeamTieBreak")), 0);
    PlayLegs("R");  // 8-8 after 16 legs
    EXPECT_EQ(LogCount(QStringLiteral("R:TeamTieBreak")), 1);
    // The request comes after the winning visit has been reported as done, so a handler finds that
    // visit complete.
    EXPECT_TRUE(Only({QStringLiteral("ScoreDone"), QStringLiteral("TeamTieBreak")}).last().endsWith(
        QStringLiteral("TeamTieBreak")));
    PlayLegs("L");
    EXPECT_TRUE(Left.Matchend());
    EXPECT_EQ(Left.LegsWon(), 9);
}

TEST_F(MatchEnd, LeagueRoundsClearTheStatisticsBetweenRounds)
{
    Format(TGameType::gtSuperLeague, 3, 3);
    Left.SetResetstats(true);
    Right.SetResetstats(true);
    PlayLegs("L");
    EXPECT_GT(Left.TotalPoints(), 0);
    PlayLegs("L");  // round 1
    // Winning the round clears the figures of both sides, not only those of the winner. A round is
    // won with two legs here.
    EXPECT_EQ(Left.TotalPoints(), 0);
    EXPECT_EQ(Right.TotalPoints(), 0);
    EXPECT_EQ(Left.Maximums(), 0);
    EXPECT_EQ(Left.BestLeg(), 0);
    EXPECT_EQ(Left.HighestOutshot(), 0);
    // Unlike in a set match, a finished league round does not leave the set end flag raised.
    EXPECT_FALSE(Left.SetEnd());
    PlayLegs("RR");  // round 2
    EXPECT_EQ(Right.TotalPoints(), 0);
    PlayLegs("LL");  // round 3: the match is over, the figures stay
    // Only round 3 is left in the figures: two legs of 501 make 1002, and four visits of 60 make
    // 240. Clearing after the last round would lose them.
    EXPECT_EQ(Left.TotalPoints(), 1002);
    EXPECT_EQ(Right.TotalPoints(), 240);
    EXPECT_EQ(Left.HighestOutshot(), 141);
    EXPECT_TRUE(Left.Matchend());
    // Each round raises one event, on the sheet of its winner and with the round's number, the
    // last round included. As the next check shows, it follows the ScoreDone of the deciding
    // visit.
    EXPECT_EQ(Only({QStringLiteral("ChangeCountyplayer")}),
              QStringList({QStringLiteral("L:ChangeCountyplayer 1"), QStringLiteral("R:ChangeCountyplayer 2"),
                           QStringLiteral("L:ChangeCountyplayer 3")}));
    EXPECT_TRUE(Only({QStringLiteral("ScoreDone"), QStringLiteral("ChangeCountyplayer")})
                    .last()
                    .endsWith(QStringLiteral("ChangeCountyplayer 3")));
}

TEST_F(MatchEnd, FormatTexts)
{
    struct Case {
        TGameType type;
        TMatchType match;
        int legs;
        int sets;
        TPlayerType player;
        const char* text;
    };
    const TMatchType singles = TMatchType::mtSingles;
    const TPlayerType men = TPlayerType::ptMen;
    // An even number of legs reads as Play and an odd one as Best of, except for a team, where 4
    // legs are still a best of. Premier names the legs needed to win, 8 / 2 + 1 = 5. A six nations
    // match without a leg count takes its number from the player type, and cricket has no text.
    const Case cases[] = {
        {TGameType::gtLegMatch, singles, 0, 0, men, "Unlimited number of legs"},
        {TGameType::gtLegMatch, singles, 4, 0, men, "Play 4 legs"},
        {TGameType::gtLegMatch, TMatchType::mtTriples, 6, 0, men, "Play 6 legs"},
        {TGameType::gtLegMatch, singles, 5, 0, men, "Best of 5 legs."},
        {TGameType::gtLegMatch, TMatchType::mtTeam, 4, 0, men, "Best of 4 legs."},
        {TGameType::gtSetMatch, singles, 5, 3, men, "Best of 3 sets, 5 legs."},
        {TGameType::gtSetMatch, singles, 5, 0, men, "Best of unlimited. sets, 5 legs."},
        {TGameType::gtTeam, singles, 17, 0, men, "Best of 17 legs."},
        {TGameType::gtSixNations, singles, 0, 0, TPlayerType::ptBoys, "Play 25 legs"},
        {TGameType::gtSixNations, singles, 0, 0, TPlayerType::ptGirls, "Play 9 legs"},
        {TGameType::gtSixNations, singles, 7, 0, men, "Best of 7 legs."},
        {TGameType::gtPremier, singles, 8, 0, men, "8 legs, or first to 5 legs"},
        {TGameType::gtPremier, singles, 0, 0, men, "Unlimited number of legs"},
        {TGameType::gtSuperLeague, singles, 3, 4, men, "4 sets, 3 legs."},
        {TGameType::gtCounty, singles, 5, 2, men, "2 sets, 5 legs."},
        {TGameType::gtCricket, singles, 5, 0, men, ""},
    };
    for (const Case& c : cases) {
        // A fresh sheet for each row, so no setting of the row before can get into the text.
        ScoreSheet sheet;
        sheet.SetGameType(c.type);
        sheet.SetMatchType(c.match);
        sheet.SetBestOfLegs(c.legs);
        sheet.SetBestOfSets(c.sets);
        sheet.SetPlayerType(c.player);
        EXPECT_EQ(sheet.GetBestOfLegSetsText(), QString::fromLatin1(c.text));
    }
}

TEST_F(MatchEnd, TheWindowHearsOfTheCountersOnlyWhereTheFormatIsTested)
{
    // OnUpdateData of the winning sheet for one leg: the checkout row and the
    // new leg always; the match-end check and the notice only where the
    // format has a limit to test.
    struct Case {
        const char* name;
        TGameType type;
        int legs;
        int sets;
        const char* before;
        int updates;
    };
    // Updates beyond the two that always come depend on the format. At 4-0 in a premier match of 8
    // the fifth leg decides it and brings one update more than a leg while the match is running.
    const Case cases[] = {
        {"best of 5 legs", TGameType::gtLegMatch, 5, 0, "", 4},
        {"unlimited legs", TGameType::gtLegMatch, 0, 0, "", 2},
        {"team of four", TGameType::gtTeam, 17, 0, "", 4},
        {"six nations without best-of", TGameType::gtSixNations, 0, 0, "", 3},
        {"premier, running", TGameType::gtPremier, 8, 0, "", 2},
        {"premier, decided", TGameType::gtPremier, 8, 0, "LLLL", 3},
        {"set running", TGameType::gtSetMatch, 3, 3, "", 3},
        {"set won", TGameType::gtSetMatch, 3, 3, "L", 5},
        {"unlimited sets", TGameType::gtSetMatch, 3, 0, "", 2},
        {"league round running", TGameType::gtSuperLeague, 3, 3, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Format(c.type, c.legs, c.sets);
        PlayLegs(c.before);
        int updates = 0;
        Left.SetOnUpdateData([&updates](ScoreSheet&) { ++updates; });
        Visit(Left, 180);
        Visit(Right, 60);
        Visit(Left, 180);
        Visit(Right, 60);
        // The leg is played visit by visit instead of with WinLeg so that the counter can be set
        // back here. Only the updates of the winning visit are then counted.
        updates = 0;
        // The checkout asks how many darts it took, so the answer must be ready before the visit
        // is entered.
        Script().Darts(3);
        Visit(Left, 141);
        EXPECT_EQ(updates, c.updates);
        // The handler refers to a counter that ends with this pass of the loop. It must be removed
        // before the next row sets its format and plays on the same sheet.
        Left.SetOnUpdateData(nullptr);
    }
}
