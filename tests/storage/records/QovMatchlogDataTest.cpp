/*
 * Checks the match log browser, which loads rows by filter, day or league and then moves through
 * them like a cursor. The tests log matches with chosen types and dates, fill a TQovMatchlogData
 * and compare the order, results, averages and texts of its rows. Accessors read the current row,
 * so their values change with every Next and Prior. Averages depend on a stored setting, which
 * some tests switch from one dart to three.
 */
#include "domain/stats/QovDartsPoints.h"
#include "storage/db/QovRegistry.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include "storage/db/QovUtilDatabase.h"
#include <QLocale>

#include <gtest/gtest.h>

using namespace qov;

namespace {

class MatchlogBrowser : public MatchDatabaseTest {
protected:
    // All matches are of 501. The argument order differs from CreateMatchlogEntry, which takes the
    // date before the player type.
    int NewMatch(const QString& ATitle, const QDateTime& ADate, int AMatchType = 0, int APlayertype = 0,
                 int AGametype = 0)
    {
        const int id = CreateMatchlogEntry(ATitle, AMatchType, 501, ADate, APlayertype, AGametype, false, Db()).value();
        EXPECT_GT(id, 0);
        return id;
    }

    // Stores the darts and points of one side in one leg. The browser adds these rows up per match
    // and side, so a full leg needs two calls.
    void AddLeg(int AMatch, int ALeg, int ASide, int ADarts, int APoints)
    {
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FDartsUsed,FTotalInLeg) "
                             "VALUES(?,?,?,?,?)"),
             {AMatch, ALeg, ASide, ADarts, APoints});
    }

    // The titles of the listed rows, walked from the first to the last.
    QStringList Titles(TQovMatchlogData& AData)
    {
        // Moves the cursor to the end, so the rows must be filled again before they can be read a
        // second time.
        QStringList titles;
        while (!AData.Eof()) {
            titles << AData.Matchtitle();
            AData.Next();
        }
        return titles;
    }

    // Saturday's matches must come before Friday's in every list, whatever the order in which they
    // were logged.
    const QDateTime Friday{QDate(2024, 5, 17), QTime(19, 30)};
    const QDateTime Saturday{QDate(2024, 5, 18), QTime(11, 0)};
};

// Shows which combinations of match type and player type each filter number lets through.
TEST_F(MatchlogBrowser, FiltersListTheirMatchesNewestFirst)
{
    // Title: player type and match type.
    NewMatch(QStringLiteral("mens singles"), Friday, 0, 0);
    NewMatch(QStringLiteral("women singles"), Friday, 0, 1);
    NewMatch(QStringLiteral("boys singles"), Saturday, 0, 2);
    NewMatch(QStringLiteral("mixed pairs"), Friday, 1, 5);
    NewMatch(QStringLiteral("team"), Friday, 2, 0);
    NewMatch(QStringLiteral("triples"), Friday, 4, 6);
    // Has the same date and types as the first match, so its place above that one shows that the
    // later entry comes first among equal dates.
    NewMatch(QStringLiteral("late mens singles"), Friday, 0, 0);

    struct Case {
        int Filter;
        QStringList Titles;
    };
    // The Saturday match leads, followed by the Friday matches in the reverse order of their
    // creation.
    const QStringList all = {QStringLiteral("boys singles"),  QStringLiteral("late mens singles"),
                             QStringLiteral("triples"),       QStringLiteral("team"),
                             QStringLiteral("mixed pairs"),   QStringLiteral("women singles"),
                             QStringLiteral("mens singles")};
    // Filter 1 wants men's singles, so the team match stays out although its player type is also
    // 0. Filter 10 takes everything but triples, 5 finds no match here, and the unknown 42 filters
    // nothing.
    const Case cases[] = {
        {0, all},
        {1, {QStringLiteral("late mens singles"), QStringLiteral("mens singles")}},
        {3, {QStringLiteral("boys singles")}},
        {8, {QStringLiteral("team")}},
        {9, {QStringLiteral("mixed pairs")}},
        {10, {QStringLiteral("boys singles"), QStringLiteral("late mens singles"), QStringLiteral("team"),
              QStringLiteral("mixed pairs"), QStringLiteral("women singles"), QStringLiteral("mens singles")}},
        {11, {QStringLiteral("triples")}},
        {5, {}},
        {42, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Filter);
        TQovMatchlogData data(Db());
        ASSERT_TRUE(data.Fill(c.Filter));
        // Rows is read before Titles walks the list.
        EXPECT_EQ(data.Rows(), c.Titles.size());
        EXPECT_EQ(Titles(data), c.Titles);
    }
}

TEST_F(MatchlogBrowser, ADayKeepsOnlyTheMatchesOfThatDay)
{
    NewMatch(QStringLiteral("friday mens"), Friday, 0, 0);
    NewMatch(QStringLiteral("friday women"), Friday, 0, 1);
    NewMatch(QStringLiteral("saturday mens"), Saturday, 0, 0);

    struct Case {
        int Filter;
        QDate Day;
        QStringList Titles;
    };
    // The day works together with the filter: filter 1 on Friday drops the women's match of the
    // same day. A day without matches gives an empty list, while 30 December 1899 counts as no day
    // at all and lists everything.
    const Case cases[] = {
        {0, Friday.date(), {QStringLiteral("friday women"), QStringLiteral("friday mens")}},
        {1, Friday.date(), {QStringLiteral("friday mens")}},
        {1, Saturday.date(), {QStringLiteral("saturday mens")}},
        {0, QDate(2024, 5, 19), {}},
        {0, QDate(1899, 12, 30), {QStringLiteral("saturday mens"), QStringLiteral("friday women"),
                                  QStringLiteral("friday mens")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Day.toString().toStdString());
        TQovMatchlogData data(Db());
        ASSERT_TRUE(data.Fill(c.Filter, c.Day));
        EXPECT_EQ(Titles(data), c.Titles);
    }
}

// FillSL takes game types 5, 9 and 10 of one player type. The county match fails on its game type
// and the men's match on its player type.
TEST_F(MatchlogBrowser, LeagueMatchesOfAPlayerTypeCanLeaveOneOut)
{
    const int league = NewMatch(QStringLiteral("league"), Friday, 0, 1, 5);
    NewMatch(QStringLiteral("league pairs"), Friday, 1, 1, 9);
    NewMatch(QStringLiteral("league triples"), Saturday, 4, 1, 10);
    NewMatch(QStringLiteral("county"), Friday, 0, 1, 3);
    NewMatch(QStringLiteral("mens league"), Friday, 0, 0, 5);

    TQovMatchlogData data(Db());
    // An id of 0 leaves out no match; the second call passes a real id, and only that match
    // disappears.
    ASSERT_TRUE(data.FillSL(1, 0));
    EXPECT_EQ(Titles(data), QStringList({QStringLiteral("league triples"), QStringLiteral("league pairs"),
                                         QStringLiteral("league")}));
    ASSERT_TRUE(data.FillSL(1, league));
    EXPECT_EQ(Titles(data), QStringList({QStringLiteral("league triples"), QStringLiteral("league pairs")}));
}

// Compares a played match with one that has neither legs nor known type numbers, and moves over
// both ends of the list.
TEST_F(MatchlogBrowser, EachRowCarriesItsResultSidesAndTexts)
{
    // Switches averages to three darts, on which the expected 33.40 depends.
    qov::RegWriteBool(QStringLiteral("Average"), QStringLiteral("Average3"), true);
    const int first = NewMatch(QStringLiteral("played"), Friday, 3, 4, 9);
    TQovMatchlog match(Db());
    // The fallback makes both a failed read and a match that was not found stop the test here.
    ASSERT_TRUE(match.FillMatchData(first, false).valueOr(false));
    // The result is 3-1 although only two legs are stored below, which shows that LegSet comes
    // from the match and is not counted from the legs.
    match.ResultLeft = 3;
    match.ResultRight = 1;
    match.Cueid = 6;
    ASSERT_TRUE(match.Save(0));
    // Each side's two rows add up to 45 darts (15 + 30 and 12 + 33) and 501 points.
    AddLeg(first, 1, 0, 15, 301);
    AddLeg(first, 1, 1, 12, 200);
    AddLeg(first, 2, 0, 30, 200);
    AddLeg(first, 2, 1, 33, 301);
    // None of the three type numbers has a text, so the row must give empty strings. It is dated
    // later and therefore becomes row 1.
    const int second = NewMatch(QStringLiteral("not played"), Saturday, 7, 9, 12);

    TQovMatchlogData data(Db());
    ASSERT_TRUE(data.Fill(0));
    ASSERT_EQ(data.RecNo(), 1);
    EXPECT_EQ(data.IdObject(), second);
    EXPECT_EQ(data.Matchtitle(), QStringLiteral("not played"));
    EXPECT_EQ(data.PlayerLeft().Darts(), 0);
    EXPECT_EQ(data.Averages(), QStringLiteral("0.00-0.00"));
    EXPECT_EQ(data.LegSet(), QStringLiteral("0-0"));
    EXPECT_TRUE(data.MatchTypeStr().isEmpty());
    EXPECT_TRUE(data.GameTypeStr().isEmpty());
    EXPECT_TRUE(data.PlayertypeStr().isEmpty());

    data.Next();
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_EQ(data.IdObject(), first);
    EXPECT_EQ(data.PlayerLeft().Darts(), 45);
    EXPECT_EQ(data.PlayerLeft().Points(), 501);
    EXPECT_EQ(data.PlayerRight().Darts(), 45);
    EXPECT_EQ(data.PlayerRight().Points(), 501);
    // 501 points in 45 darts is 33.40 per three darts.
    EXPECT_EQ(data.Averages(), QStringLiteral("33.40-33.40"));
    EXPECT_EQ(data.LegSetLeft(), 3);
    EXPECT_EQ(data.LegSetRight(), 1);
    EXPECT_EQ(data.LegSet(), QStringLiteral("3-1"));
    EXPECT_EQ(data.Matchdate(), Friday);
    // Formatted with the default locale here too, so the test does not depend on the machine's
    // settings.
    EXPECT_EQ(data.MatchdateStr(), QLocale().toString(Friday, QLocale::ShortFormat));
    // Match type 3 has a text of its own, "N/A", unlike the unknown 7 of the other row, which
    // gives an empty string.
    EXPECT_EQ(data.MatchTypeStr(), QStringLiteral("N/A"));
    EXPECT_EQ(data.GameTypeStr(), QStringLiteral("Super League Pairs"));
    EXPECT_EQ(data.PlayertypeStr(), QStringLiteral("Mixed Youth"));
    EXPECT_EQ(data.LegformatStr(), QStringLiteral("501"));
    EXPECT_EQ(data.CueId(), 6);

    // Steps past the last row. Two steps back must then reach the first row, and a third must stay
    // there.
    data.Next();
    EXPECT_TRUE(data.Eof());
    data.Prior();
    data.Prior();
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(data.IdObject(), second);
    EXPECT_EQ(data.PlayerRight().Points(), 0);
    data.Prior();
    EXPECT_EQ(data.RecNo(), 1);
}

// Matchobject does not follow from the game type alone: County gives 1 for women but 2 for boys.
TEST_F(MatchlogBrowser, TextsAndMatchObjectFollowTheStoredNumbers)
{
    struct Case {
        int MatchType, Playertype, Gametype;
        const char* MatchText;
        const char* PlayerText;
        const char* GameText;
        int Matchobject;
    };
    const Case cases[] = {
        {0, 0, 0, "Singles", "Mens", "Legs", 0},
        {1, 1, 1, "Pairs", "Women", "Sets", 0},
        {2, 2, 2, "Team", "Boys", "Team of 4", 4},
        {2, 3, 4, "Team", "Girls", "Six Nations", 4},
        {0, 1, 3, "Singles", "Women", "County", 1},
        {0, 2, 3, "Singles", "Boys", "County", 2},
        {0, 0, 5, "Singles", "Mens", "Super League", 2},
        {4, 6, 10, "Triples", "Mixed Triples", "Triples", 0},
        {1, 5, 6, "Pairs", "Mixed Pairs", "Celtic Cup", 0},
        {0, 0, 7, "Singles", "Mens", "Premier League", 0},
        {0, 0, 8, "Singles", "Mens", "Cricket", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.GameText);
        const int id = NewMatch(QStringLiteral("m"), Friday, c.MatchType, c.Playertype, c.Gametype);
        TQovMatchlogData data(Db());
        ASSERT_TRUE(data.Fill(0));
        // Earlier matches of the loop stay in the log with the same date, so the newest entry has
        // to be on top for the checks below to read the right row.
        ASSERT_EQ(data.IdObject(), id);
        EXPECT_EQ(data.MatchTypeStr(), QLatin1String(c.MatchText));
        EXPECT_EQ(data.PlayertypeStr(), QLatin1String(c.PlayerText));
        EXPECT_EQ(data.GameTypeStr(), QLatin1String(c.GameText));
        EXPECT_EQ(data.Matchobject(), c.Matchobject);
    }
}

TEST_F(MatchlogBrowser, AveragesUseTheFactorOfTheSettings)
{
    // The factor is handed over at construction. Without the setting it is 1, so the average is
    // per single dart.
    TQovDartsPoints perDart(TQovUtil::AveFactor());
    perDart.SetPoints(501);
    perDart.SetDarts(45);
    EXPECT_FLOAT_EQ(perDart.Average(), 501.0f / 45.0f);
    // No darts, or a negative count, must give 0 instead of a division by zero or a negative
    // average.
    perDart.SetDarts(0);
    EXPECT_EQ(perDart.Average(), 0.0f);
    perDart.SetDarts(-3);
    EXPECT_EQ(perDart.Average(), 0.0f);

    qov::RegWriteBool(QStringLiteral("Average"), QStringLiteral("Average3"), true);
    TQovDartsPoints perVisit(TQovUtil::AveFactor());
    perVisit.SetPoints(501);
    perVisit.SetDarts(45);
    EXPECT_FLOAT_EQ(perVisit.Average(), 33.4f);
    // Clear resets the points but keeps the factor, so the object can be used again with the same
    // setting.
    perVisit.Clear();
    EXPECT_EQ(perVisit.Points(), 0);
    EXPECT_EQ(perVisit.Avefactor(), 3);
}

TEST_F(MatchlogBrowser, AnEmptyLogHasNoRows)
{
    TQovMatchlogData data(Db());
    ASSERT_TRUE(data.Fill(0, Friday.date()));
    EXPECT_EQ(data.Rows(), 0);
    EXPECT_TRUE(data.Eof());
    // Moving in an empty log must change nothing, and the id of the missing row reads as 0.
    data.Next();
    data.Prior();
    EXPECT_EQ(data.IdObject(), 0);
}

}  // namespace
