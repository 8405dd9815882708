/*
 * Checks the static helpers of TQovUtil, mostly with tables of inputs and expected results:
 * averages, bonus points, turn order, the path through a knockout draw, session numbers and the
 * copying of a player. Most of them depend on their arguments alone. The average factor and the
 * HTML charset come from stored settings, so those tests write a setting first and then call the
 * helper again. Their first checks expect the defaults and therefore have to run before the
 * setting is written.
 */
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/stats/QovPlayerStats.h"
#include "tests/support/TestEnvironment.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

class QovUtilAverages : public qov::test::TestEnvironment {};

TEST_F(QovUtilAverages, FactorsFollowTheSettings)
{
    EXPECT_EQ(TQovUtil::AveFactor(), 1);
    EXPECT_EQ(TQovUtil::SuperLeagueMaxValue(), 177);
    qov::RegWriteBool(u"Average"_s, u"Average3"_s, true);
    qov::RegWriteBool(u"Settings"_s, u"Max177"_s, true);
    // The setting is read at the time of the call, not once at the start: the factor goes from 1
    // to 3 and, after the next write, back to 1 within one test.
    EXPECT_EQ(TQovUtil::AveFactor(), 3);
    EXPECT_EQ(TQovUtil::SuperLeagueMaxValue(), 169);
    qov::RegWriteBool(u"Average"_s, u"Average3"_s, false);
    EXPECT_EQ(TQovUtil::AveFactor(), 1);
}

TEST_F(QovUtilAverages, HtmlCharsetFollowsTheSetting)
{
    EXPECT_EQ(TQovUtil::GetHtmlCharset(), u"charset=iso-8859-1"_s);
    struct Case {
        int setting;
        QString charset;
    };
    // A value outside the five names the first.
    for (const Case& c : {Case{1, u"charset=windows-1250"_s}, Case{2, u"charset=utf-8"_s},
                          Case{3, u"charset=iso-8859-15"_s}, Case{4, u"charset=windows-1257"_s},
                          Case{0, u"charset=iso-8859-1"_s}, Case{5, u"charset=iso-8859-1"_s},
                          Case{-1, u"charset=iso-8859-1"_s}}) {
        // Each round overwrites the same setting. Because 0 comes right after 4, a helper that
        // kept its last valid charset would fail there.
        qov::RegWriteInteger(u"Settings"_s, u"charset"_s, c.setting);
        EXPECT_EQ(TQovUtil::GetHtmlCharset(), c.charset) << c.setting;
    }
}

TEST_F(QovUtilAverages, AverageNeverDividesByZero)
{
    struct Case {
        int points;
        int darts;
        int factor;
        float average;
        QString text;
    };
    // The average is points times factor divided by darts: 501 * 3 / 15 = 100.2 and 501 / 45 =
    // 11.13. No darts, or a negative number on either side, gives 0 instead of a division by zero
    // or a negative average.
    const Case cases[] = {
        {501, 15, 3, 100.2f, u"100.20"_s},
        {501, 45, 1, 501.0f / 45.0f, u"11.13"_s},
        {501, 45, 3, 33.4f, u"33.40"_s},
        {0, 0, 3, 0.0f, u"0.00"_s},
        {100, 0, 3, 0.0f, u"0.00"_s},
        {0, 12, 3, 0.0f, u"0.00"_s},
        {-60, 3, 1, 0.0f, u"0.00"_s},
        {60, -3, 1, 0.0f, u"0.00"_s},
        {7, 2, 1, 3.5f, u"3.50"_s},
        // In single precision 26.575 lies just above the half.
        {1063, 40, 1, 26.575f, u"26.58"_s},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TQovUtil::Average(c.points, c.darts, c.factor), c.average) << c.points << "/" << c.darts;
        EXPECT_EQ(TQovUtil::AverageString(c.points, c.darts, c.factor), c.text) << c.points << "/" << c.darts;
    }
}

TEST_F(QovUtilAverages, AverageTextUsesAFullStopWhateverTheLocale)
{
    // A default-constructed QLocale is the current default, so this keeps the setting to restore.
    // It is put back before the check, so a failure cannot leave later tests in the German locale,
    // which would write "100,20".
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = TQovUtil::AverageString(501, 15, 3);
    QLocale::setDefault(saved);
    EXPECT_EQ(text, u"100.20"_s);
}

TEST_F(QovUtilAverages, PentathlonPoints)
{
    // Both edges of each band are tried: 95 to 130 gives one point, 131 to 159 two and 160 to 180
    // three. Scores below 95 or above 180, negative ones included, give none.
    const std::pair<int, int> scores[] = {{94, 0},  {95, 1},  {130, 1}, {131, 2}, {159, 2},
                                          {160, 3}, {180, 3}, {181, 0}, {0, 0},   {-100, 0}};
    for (const auto& [score, points] : scores)
        EXPECT_EQ(TQovUtil::ScoreToPentathlonPoints(score), points) << score;

    struct Bonus {
        int darts;
        int start;
        bool win;
        int points;
    };
    // Nine darts give 10 points, up to 12 give 4, up to 15 give 3, up to 18 give 2 and up to 21
    // give 1. A win adds 2, so nine darts make 12 and 22 darts still make 2. Legs from 301 earn
    // nothing, not even for the win. Eight darts give 0, as 8 * 60 = 480 cannot finish 501.
    const Bonus bonuses[] = {{9, 501, true, 12}, {9, 501, false, 10}, {9, 301, true, 0}, {10, 501, false, 4},
                             {12, 501, false, 4}, {13, 501, false, 3}, {15, 501, false, 3}, {16, 501, false, 2},
                             {18, 501, false, 2}, {19, 501, false, 1}, {21, 501, false, 1}, {22, 501, false, 0},
                             {22, 501, true, 2}, {8, 501, false, 0}};
    for (const Bonus& b : bonuses)
        EXPECT_EQ(TQovUtil::DartsToPentBonusPoints(b.darts, b.start, b.win), b.points)
            << b.darts << " darts from " << b.start;
}

TEST_F(QovUtilAverages, DartsOfTheFinishingVisit)
{
    // The result is the remainder after full visits of three darts: 10 leaves 1 and 11 leaves 2. A
    // remainder of 0 means a full visit, so 9 gives 3. In C++ the remainder of -19 is -1, so
    // counts below 1 need a case of their own. The last value is the smallest int, written as a
    // difference because its digits alone do not fit an int.
    const std::pair<int, int> cases[] = {{9, 3}, {10, 1}, {11, 2}, {12, 3}, {3, 3}, {1, 1},
                                               // a broken count is never a negative number of darts
                                               {0, 3}, {-19, 3}, {-2147483647 - 1, 3}};
    for (const auto& [darts, last] : cases)
        EXPECT_EQ(TQovUtil::DartsInCheckout(darts), last) << darts;
}

TEST_F(QovUtilAverages, WhoStartedAndWhoThrows)
{
    // When the first two numbers are equal, the last two decide. When they differ, they decide
    // alone: 12 against 15 gives 1 and 18 against 15 gives 0, although the last two would point
    // the other way.
    EXPECT_EQ(TQovUtil::WhoStartedThisLeg(15, 15, 0, 40), 1);
    EXPECT_EQ(TQovUtil::WhoStartedThisLeg(15, 15, 12, 0), 0);
    EXPECT_EQ(TQovUtil::WhoStartedThisLeg(12, 15, 40, 0), 1);
    EXPECT_EQ(TQovUtil::WhoStartedThisLeg(18, 15, 0, 40), 0);

    struct Case {
        int leg;
        int set;
        int lineMe;
        int lineOpponent;
        bool started;
        bool throws;
    };
    // Set 0 means a match without sets. With sets and equal lines, the starter of the match throws
    // first when leg plus set is even: leg 2 of set 2 gives 4, so he throws, while leg 1 of set 2
    // gives 3, so the opponent does.
    const Case cases[] = {
        // Legs only: the starter of the match throws first in odd legs.
        {1, 0, 0, 0, true, true},
        {2, 0, 0, 0, true, false},
        {2, 0, 0, 0, false, true},
        {3, 0, 0, 0, false, false},
        // The visit lines decide first: the side behind throws.
        {2, 0, 2, 3, true, true},
        {1, 0, 3, 2, true, false},
        // Sets: the starter of a set alternates by set.
        {1, 1, 0, 0, true, true},
        {1, 2, 0, 0, true, false},
        {2, 2, 0, 0, true, true},
        {1, 2, 0, 0, false, true},
        {2, 3, 0, 0, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQovUtil::WhoThrowsNow(c.leg, c.set, c.lineMe, c.lineOpponent, c.started), c.throws)
            << "leg " << c.leg << " set " << c.set << " lines " << c.lineMe << "/" << c.lineOpponent;
}

TEST_F(QovUtilAverages, NextMatchnumLeadsEveryBoxToTheFinal)
{
    // Draw type 0 has four first-round boxes, 0 to 3. They feed boxes 4 and 5, which feed the
    // final in box 6, and -1 says that no match follows.
    const std::pair<int, int> draw8[] = {{0, 4}, {1, 4}, {2, 5}, {3, 5}, {4, 6}, {5, 6}, {6, -1}};
    for (const auto& [box, next] : draw8)
        EXPECT_EQ(TQovUtil::NextMatchnum(0, box), next) << box;

    // From every first-round box of every draw size the winner reaches the
    // final (box 2T - 2) after one step per round, and goes no further.
    for (int drawType = 0; drawType <= 8; ++drawType) {
        // The number of first-round boxes doubles with each type: type 0 has 4 and its final is
        // box 6, type 8 has 1024 and its final is box 2046.
        const int firstRound = 4 << drawType;
        for (int box = 0; box < firstRound; ++box) {
            int at = box;
            int steps = 0;
            // The loop ends at the final, at -1 or after 20 steps. The last limit matters only for
            // a wrong chain that goes round in circles, since the longest correct path has ten
            // steps.
            while (at != 2 * firstRound - 2 && at >= 0 && steps < 20) {
                at = TQovUtil::NextMatchnum(drawType, at);
                ++steps;
            }
            ASSERT_EQ(at, 2 * firstRound - 2) << "draw type " << drawType << " box " << box;
            // Each round halves the boxes, so 4 boxes need two steps and every higher type one
            // more. Box 0 of type 0 goes to 4 and then to 6.
            ASSERT_EQ(steps, drawType + 2) << "draw type " << drawType << " box " << box;
            ASSERT_EQ(TQovUtil::NextMatchnum(drawType, at), -1);
        }
    }
    EXPECT_EQ(TQovUtil::NextMatchnum(9, 0), -1);
    EXPECT_EQ(TQovUtil::NextMatchnum(-1, 0), -1);
}

TEST_F(QovUtilAverages, SessionsAndCodes)
{
    struct Session {
        int groups;
        int group;
        int sessions;
        int session;
    };
    // Ten groups in three sessions make three groups a session, with the rest in the last one:
    // group 4 plays in session 2, groups 7 and 10 in session 3. One session or none gives 0. With
    // fewer groups than sessions, 2 / 3 would leave no group per session, and both groups are put
    // in the last.
    const Session sessions[] = {{10, 10, 3, 3}, {10, 4, 3, 2}, {10, 3, 3, 1}, {10, 7, 3, 3}, {5, 5, 2, 2},
                                {5, 2, 2, 1},   {8, 8, 4, 4},  {8, 6, 4, 3},  {8, 1, 4, 1},  {8, 8, 1, 0},
                                {8, 8, 0, 0},   {2, 2, 3, 3},  {2, 1, 3, 3}};
    for (const Session& s : sessions)
        EXPECT_EQ(TQovUtil::SessionNumber(s.groups, s.group, s.sessions), s.session)
            << "group " << s.group << " of " << s.groups << " in " << s.sessions;

    // Types 2 and 3 change places, while 1, 4 and 7 keep their number. The others tried give 0.
    const std::pair<int, int> drawTypes[] = {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {7, 7}, {0, 0}, {5, 0}, {6, 0}, {8, 0}};
    for (const auto& [drawType, matchType] : drawTypes)
        EXPECT_EQ(TQovUtil::RRDrawtype2Matchtype(drawType), matchType) << drawType;

    EXPECT_EQ(TQovUtil::OrdertypeFromGametype(4), TOrdertype::otSixNations);
    EXPECT_EQ(TQovUtil::OrdertypeFromGametype(2), TOrdertype::otFourPlayers);
    EXPECT_EQ(TQovUtil::OrdertypeFromGametype(3), TOrdertype::otFourPlayers);
}

TEST_F(QovUtilAverages, CloneplayerCopiesEveryFieldButTheQuery)
{
    // Declared before both players, so it is destroyed after them. It is not opened, because
    // copying a player runs no query.
    auto connection = qov::NewConnection();
    TQovPlayer from;
    from.SetConnection(*connection);
    // Nearly every field gets a value of its own, so a copy that mixes up two fields fails as
    // surely as one that leaves a field out.
    from.SetPName(u"John Smith"_s);
    from.SetFirstName(u"John"_s);
    from.SetLastName(u"Smith"_s);
    from.SetPlayer(u"BICC-7"_s);
    from.SetSoundfile(u"john"_s);
    from.SetSuf(u"Jr"_s);
    from.SetPlayerId(17);
    from.SetPlayertype(3);
    from.SetPaid(true);
    from.SetEntry(12);
    from.SetOldId(99);
    from.SetFirstLast(u"J.Smith"_s);
    from.SetExist(true);
    from.SetPlayernum(4);
    from.SetTourfilter(2);
    from.SetDateOfBirth(QDate(1970, 5, 6));
    from.Team().SetId(8);
    from.Team().SetTeamName(u"Darts Club"_s);
    from.Team().SetTeamShort(u"DC"_s);
    // Differs from the team name on purpose: a copy that filled the display name from the team
    // name would be noticed.
    from.Team().SetDisplay(u"The Club"_s);
    from.PlayerStats().SetPoints(501);
    from.PlayerStats().SetDarts(15);
    from.PlayerStats().SetShotstext(u"40"_s);

    // Gets no connection of its own. The checks at the end can therefore hold only if the copy
    // takes over the source's connection, for the player and for his team.
    TQovPlayer to;
    TQovUtil::Cloneplayer(from, to);

    EXPECT_EQ(to.PName(), u"John Smith"_s);
    EXPECT_EQ(to.FirstName(), u"John"_s);
    EXPECT_EQ(to.LastName(), u"Smith"_s);
    EXPECT_EQ(to.Player(), u"BICC-7"_s);
    EXPECT_EQ(to.Soundfile(), u"john"_s);
    EXPECT_EQ(to.Suf(), u"Jr"_s);
    EXPECT_EQ(to.PlayerId(), 17);
    EXPECT_EQ(to.Playertype(), 3);
    EXPECT_TRUE(to.Paid());
    EXPECT_EQ(to.Entry(), 12);
    EXPECT_EQ(to.OldId(), 99);
    EXPECT_EQ(to.FirstLast(), u"J.Smith"_s);
    EXPECT_TRUE(to.Exist());
    EXPECT_EQ(to.Playernum(), 4);
    EXPECT_EQ(to.Tourfilter(), 2);
    EXPECT_EQ(to.DateOfBirth(), QDate(1970, 5, 6));
    EXPECT_EQ(to.Team().Id(), 8);
    EXPECT_EQ(to.Team().TeamName(), u"Darts Club"_s);
    EXPECT_EQ(to.Team().TeamShort(), u"DC"_s);
    EXPECT_EQ(to.Team().Display(), u"The Club"_s);
    EXPECT_EQ(to.PlayerStats().Points(), 501);
    EXPECT_EQ(to.PlayerStats().Darts(), 15);
    EXPECT_EQ(to.PlayerStats().Shotstext(), u"40"_s);
    EXPECT_EQ(to.Connection(), connection.get());
    EXPECT_EQ(to.Team().Connection(), connection.get());

    // The statistics are copied, not shared.
    from.PlayerStats().SetPoints(0);
    EXPECT_EQ(to.PlayerStats().Points(), 501);
}
