// Playing against a stored match: the rows of a database file's matches, the
// choice among them, and the legs the computer then throws again.

#include "engine/games/Autobase.h"
#include "engine/setup/StoredMatchOpponent.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/records/MatchlogRows.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovSetupGame.h"
#include "tests/engine/play/RecorderFixture.h"
#include "tests/engine/stats/CountyMatchFixture.h"

#include <QFile>

#include <algorithm>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Writes a leg as one text, such as "180,180,141", so that legs can be sorted and compared as
// plain strings.
QString Joined(const QVector<int>& AVisits)
{
    QStringList texts;
    for (const int visit : AVisits)
        texts << QString::number(visit);
    return texts.join(u',');
}

// A singles match, best of 5 legs, stored through the recorder: Ann Lee (1)
// on the left, Bob Hart (2) on the right. Leg 1: Bob wins with 140, 140, a
// bust (0), 121 and 100. Leg 2: Ann wins in nine darts. Leg 3: Bob wins with
// 180, 180, 81 and 60. Ann scores 60 whenever she does not win.
class StoredMatchOpponentTest : public RecorderTest {
protected:
    // The second argument of Throw is the side, 1 for left and 2 for right, while that of Checkout
    // is the number of darts used in the last visit. Checkout(100, 2) therefore closes leg 1 after
    // 4 * 3 + 2 = 14 darts, and Checkout(60, 2) closes leg 3 after 3 * 3 + 2 = 11.
    void SetUp() override
    {
        RecorderTest::SetUp();
        SetProgramFolder(TempPath(u"program"_s) + u'/');
        AddPlayer(1, u"Ann Lee"_s);
        AddPlayer(2, u"Bob Hart"_s);
        Format(TMatchType::mtSingles, 5);
        Left.SetPlayerId(1);
        Right.SetPlayerId(2);
        // With the checkout of 100 these make 140 + 140 + 0 + 121 + 100 = 501, so the bust costs
        // three darts and no points.
        for (const int visit : {140, 140, 0, 121}) {
            Throw(60, 1);
            Throw(visit, 2);
        }
        Throw(60, 1);
        Checkout(100, 2);
        // Bob starts leg 2.
        for (const int visit : {180, 180}) {
            // The order of the two calls follows the starter of the leg, so here the right side
            // has to throw before the left.
            Throw(60, 2);
            Throw(visit, 1);
        }
        Throw(60, 2);
        Checkout(141, 3);
        for (const int visit : {180, 180, 81}) {
            Throw(60, 1);
            Throw(visit, 2);
        }
        Throw(60, 1);
        Checkout(60, 2);
        // Guards the script above: if a visit were refused or a leg miscounted, the tests would
        // read wrong rows. Best of 5 needs three legs, so the match is still open at 1-2 and has
        // to be offered all the same.
        ASSERT_EQ(Right.LegsWon(), 2);
        // A second database, separate from the one that holds the match, for the tests to pass as
        // the operator's own.
        Target = OpenNewDatabase(TempPath(u"mine.qov"_s));
        ASSERT_TRUE(Target);
    }

    // The program folder is set outside the fixture and would outlast it, so it is emptied before
    // the next test.
    void TearDown() override
    {
        SetProgramFolder(QString());
        RecorderTest::TearDown();
    }

    QString Connstring() const { return DatabaseConnectionString(FFile); }

    // Goes through both reading steps: first the matches with a start score of 501, then their
    // rows without a split into pairings. EXPECT does not stop the method, so an empty list gives
    // a default row instead of a call to front() on nothing.
    TOpponentRow OnlyRow()
    {
        const Result<std::vector<TMatchlogRow>> matches = ReadReplayableMatchlogRows(Db(), 501);
        EXPECT_TRUE(matches);
        EXPECT_FALSE(OffersSplitRows(matches.value()));
        const Result<TOpponentRows> rows = ReadOpponentRows(Db(), matches.value(), false, 3);
        EXPECT_TRUE(rows) << rows.error().toStdString();
        EXPECT_EQ(rows.value().Rows.size(), 1u);
        return rows.value().Rows.empty() ? TOpponentRow() : rows.value().Rows.front();
    }

    // Needs Target open, since it is dereferenced for each choice.
    TOpponentChoice Choose(TOpponentSide ASide)
    {
        TQovSingleplayers players;
        const Result<TOpponentChoice> choice =
            ChooseOpponentSide(OnlyRow(), false, ASide, *Target, Connstring(), players);
        EXPECT_TRUE(choice) << choice.error().toStdString();
        return choice.value();
    }

    // The set-up of a new 501 match against the choice.
    TQovSetupGame Against(const TOpponentChoice& AChoice, bool ASplit = false)
    {
        TQovSetupGame setup;
        // The start score is also what the stored legs are looked up by; the level test sets 301
        // here to find none.
        setup.GameFormat = 501;
        setup.ModalResult = TQovSetupGame::mrStart;
        SetMatchAgainst(setup.MatchAg, AChoice, ASplit, Connstring());
        return setup;
    }

    std::unique_ptr<DbConnection> Target;
};

TEST_F(StoredMatchOpponentTest, AStoredMatchIsOneRowWithItsResultAndAverages)
{
    const TOpponentRow row = OnlyRow();
    EXPECT_EQ(row.MatchId, Match);
    // The title does not show the names of the stored players; they are identified by the ids
    // below.
    EXPECT_EQ(row.Title, u"Left v Right"_s);
    EXPECT_EQ(row.ResultText(), u"1-2"_s);
    // The match's running totals: Ann 1041 points in 36 darts, Bob 1182 in
    // 34 darts.
    EXPECT_EQ(row.AveragesText(), u"86.75-104.29"_s);
    EXPECT_EQ(row.LeftId, 1);
    EXPECT_EQ(row.RightId, 2);
}

TEST_F(StoredMatchOpponentTest, EachSideOfTheRowChoosesItsPlayersLegs)
{
    struct Case {
        TOpponentSide Side;
        int Level;
        std::vector<int> Players;
        QString Name;
        QString What;
    };
    // The level follows from the side: 1 left, 2 right, 3 both. For both sides of an unsplit row
    // PlayerIds stays empty, and the choice goes by the match alone. The joint name is made of the
    // last names.
    const std::vector<Case> cases{
        {TOpponentSide::Left, 1, {1}, u"Ann Lee"_s, u"Play against Ann Lee"_s},
        {TOpponentSide::Right, 2, {2}, u"Bob Hart"_s, u"Play against Bob Hart"_s},
        {TOpponentSide::Both, 3, {}, u"Lee-Hart"_s, u"Play against Lee-Hart"_s},
    };
    for (const Case& c : cases) {
        const TOpponentChoice choice = Choose(c.Side);
        EXPECT_TRUE(choice.Info.isEmpty());
        EXPECT_EQ(choice.Level, c.Level);
        EXPECT_EQ(choice.MatchId, Match);
        EXPECT_EQ(choice.PlayerIds, c.Players);
        EXPECT_EQ(choice.Name, c.Name);
        EXPECT_EQ(choice.What, c.What);
    }
    // Level 4 takes no row, since it is not tied to one match.
    const TOpponentChoice all = AllPlayersChoice();
    EXPECT_EQ(all.Level, 4);
    EXPECT_EQ(all.What, u"Play against all players in the database"_s);
    TQovSetupGame setup = Against(all);
    EXPECT_EQ(ReplayerNames(setup.MatchAg), u"Playing against all players"_s);
}

// A refusal is a successful result whose Info holds the message and whose Level stays 0, so
// callers have to look at Info before they use the choice.
TEST_F(StoredMatchOpponentTest, ASideThatWonNoLegIsNotChosen)
{
    TOpponentRow row = OnlyRow();
    // Only the row is changed. The database still holds the leg Ann won, so the refusal must come
    // from the count in the row.
    row.LeftWon = 0;
    TQovSingleplayers players;
    const Result<TOpponentChoice> choice =
        ChooseOpponentSide(row, false, TOpponentSide::Left, *Target, Connstring(), players);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice.value().Info, u"This player won no legs !"_s);
    EXPECT_EQ(choice.value().Level, 0);
}

// The computer plays the right side of a new match against Bob's stored legs:
// each of its legs is one of his, visit for visit, and ends with his last
// visit in the darts he took for it (14 and 11 darts, not 15 and 12).
TEST_F(StoredMatchOpponentTest, TheComputerThrowsTheStoredVisitsInOrderAndEndsWhereTheLegEnded)
{
    TAutobase base;
    // A fixed seed makes the random choice of legs the same on every run.
    base.SetRandomEngine(TRandomEngine(5));
    const TQovSetupGame setup = Against(Choose(TOpponentSide::Right));
    // The moment names the file the legs are written to: 4 March 2026, 19:07 becomes
    // 202603041907.mpl.
    const QDateTime now(QDate(2026, 3, 4), QTime(19, 7));
    const Result<bool> loaded = LoadStoredMatchOpponent(base, setup, now);
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    ASSERT_TRUE(loaded.value());
    EXPECT_TRUE(QFile::exists(GetAutoplayPath().value() + u"/202603041907.mpl"_s)) << "the legs are kept on disk";
    EXPECT_EQ(base.Names, u"Bob Hart"_s);

    // A new match on fresh sheets: the computer on the right throws first in
    // each leg, the operator on the left scores 26 after each of its visits.
    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    left.SetSidePos(TScoreside::ssLeft);
    right.SetSidePos(TScoreside::ssRight);
    for (ScoreSheet* sheet : {&left, &right}) {
        sheet->InitNewMatch();
        sheet->InitMatch(501, int(TGameType::gtLegMatch), int(TMatchType::mtSingles), 0, 5, 0, false, false,
                         sheet == &right);
        sheet->InitNewLeg();
    }
    right.SetAutoplayOn(true);
    QStringList thrown;
    // Two rounds, because Bob won two legs and each of them has to come up once.
    for (int leg = 0; leg < 2; ++leg) {
        QVector<int> visits;
        const int legNum = right.LegNum();
        const int dartsBefore = right.TotalDarts();
        // InsertScore moves the sheet to the next leg as soon as one is won, so a changed leg
        // number is the sign that this leg is over.
        while (right.LegNum() == legNum) {
            // The order matters: the visit is prepared, its score taken, and the spare darts
            // handed to the sheet before the score goes in. InsertScore is given three darts each
            // time, so without the spare dart of the last visit the legs would count 15 and 12
            // darts.
            ASSERT_TRUE(base.PrepareVisit(right));
            const int score = base.ThrowScore(right.PointsLeft());
            // The longest stored leg has five visits, so ten means that the replay has gone
            // astray; the check ends the test instead of looping on.
            ASSERT_LT(visits.size(), 10) << "the leg does not end";
            visits << score;
            right.SetAutoplaySpareDarts(base.SpareDarts());
            ASSERT_TRUE(right.InsertScore(score, 3, -1, false));
            // After the winning visit the sheets stand in a new leg, and a 26 entered now would be
            // scored there.
            if (right.LegNum() == legNum) {
                ASSERT_TRUE(left.InsertScore(26, 3, -1, false));
            }
        }
        // TotalDarts runs on through the match, so the darts of one leg are the difference from
        // its start.
        thrown << Joined(visits) + u" in "_s + QString::number(right.TotalDarts() - dartsBefore);
    }
    // Which leg is thrown first depends on the random engine; sorting takes that out of the
    // comparison.
    std::sort(thrown.begin(), thrown.end());
    EXPECT_EQ(thrown, (QStringList{u"140,140,0,121,100 in 14"_s, u"180,180,81,60 in 11"_s}));
    EXPECT_EQ(right.LegsWon(), 2);
}

// Only legs that were won are replayed, each with its winner's visits: Ann's 60s from legs 1 and 3
// do not turn up at any level.
TEST_F(StoredMatchOpponentTest, WhatIsReplayedByLevel)
{
    struct Case {
        const char* Name;
        TOpponentChoice Choice;
        QStringList Legs;
    };
    const QString bob1 = u"140,140,0,121,100"_s;
    const QString bob3 = u"180,180,81,60"_s;
    const QString ann = u"180,180,141"_s;
    // The file holds a single match, so level 3 and level 4 find the same three legs here.
    const std::vector<Case> cases{
        {"the left player", Choose(TOpponentSide::Left), {ann}},
        {"the right player", Choose(TOpponentSide::Right), {bob1, bob3}},
        {"both players of the match", Choose(TOpponentSide::Both), {ann, bob1, bob3}},
        {"every player of the file", AllPlayersChoice(), {ann, bob1, bob3}},
    };
    for (const Case& c : cases) {
        // Each case gets its own base, so legs loaded for one choice cannot pass for those of the
        // next.
        TAutobase base;
        ASSERT_TRUE(LoadStoredMatchOpponent(base, Against(c.Choice), QDateTime::currentDateTime()).value()) << c.Name;
        QStringList legs;
        for (const TThelegs& leg : base.Legs())
            legs << Joined(leg.Scores);
        std::sort(legs.begin(), legs.end());
        QStringList expected = c.Legs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(legs, expected) << c.Name;
    }
    // At another start score nothing is found, and the computer keeps no legs.
    TAutobase base;
    // Finding no legs is not a failure: the result is valid and holds false, which sets it apart
    // from a database that cannot be read.
    TQovSetupGame other = Against(AllPlayersChoice());
    other.GameFormat = 301;
    const Result<bool> none = LoadStoredMatchOpponent(base, other, QDateTime::currentDateTime());
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value());
    EXPECT_TRUE(base.Legs().isEmpty());
}

// A county match split into its pairings: Devon fielded two players, Kent
// three, so the third pairing has Kent's third player alone.
class SplitCountyMatch : public CountyDetailsTest {
protected:
    // The update has to follow the base SetUp, which stores the legs. It puts them all at 501, the
    // start score the tests ask for.
    void SetUp() override
    {
        CountyDetailsTest::SetUp();
        Exec(u"UPDATE Savedlegs SET FGameFormat=501,FLegStartPoints=501"_s);
    }
};

TEST_F(SplitCountyMatch, EachPairingIsARowAndBothReplaysOnlyItsPlayers)
{
    const Result<std::vector<TMatchlogRow>> matches = ReadReplayableMatchlogRows(Db(), 501);
    ASSERT_TRUE(matches);
    ASSERT_TRUE(OffersSplitRows(matches.value()));
    const Result<TOpponentRows> read = ReadOpponentRows(Db(), matches.value(), true, 3);
    ASSERT_TRUE(read) << read.error().toStdString();
    const TOpponentRows& rows = read.value();
    EXPECT_TRUE(rows.Split);
    EXPECT_TRUE(rows.Error.isEmpty());
    ASSERT_EQ(rows.Rows.size(), 3u);
    QStringList shown;
    for (const TOpponentRow& row : rows.Rows)
        shown << row.Title + u' ' + row.ResultText();
    // The empty place leaves its name blank, so the third title begins with the space before the
    // "v".
    EXPECT_EQ(shown, (QStringList{u"H1 Home v K1 Away 1-1"_s, u"H2 Home v K2 Away 2-0"_s, u" v K3 Away 0-1"_s}));
    EXPECT_EQ(rows.Rows[2].RightId, away[2]);
    // Id 0 means that nobody stands in the place.
    EXPECT_EQ(rows.Rows[2].LeftId, 0);

    TQovSingleplayers players;
    // Here the database with the match is passed as the operator's own as well.
    const Result<TOpponentChoice> both =
        ChooseOpponentSide(rows.Rows[1], true, TOpponentSide::Both, Db(), DatabaseConnectionString(FFile), players);
    ASSERT_TRUE(both);
    // Unlike an unsplit row, a pairing names its two players, because the match also holds the
    // legs of the other pairings.
    EXPECT_EQ(both.value().PlayerIds, (std::vector<int>{home[1], away[1]}));
    EXPECT_EQ(both.value().What, u"Play against Home-Away"_s);
    TQovSetupGame setup;
    setup.GameFormat = 501;
    SetMatchAgainst(setup.MatchAg, both.value(), true, DatabaseConnectionString(FFile));
    EXPECT_TRUE(setup.MatchAg.IsTwo);
    // Loading keeps the legs on disk and so needs a program folder. This fixture has no TearDown
    // for it, hence the reset further down.
    SetProgramFolder(TempPath(u"program"_s) + u'/');
    TAutobase base;
    ASSERT_TRUE(LoadStoredMatchOpponent(base, setup, QDateTime::currentDateTime()).value());
    QStringList legs;
    for (const TThelegs& leg : base.Legs())
        legs << Joined(leg.Scores);
    std::sort(legs.begin(), legs.end());
    // H2 won legs 3 and 4; K2 won none.
    EXPECT_EQ(legs, (QStringList{u"100,140,180,81"_s, u"180,180,141"_s}));
    SetProgramFolder(QString());

    // The left place of the third pairing is empty and has won nothing, so it gets the same
    // message as a player without a leg.
    const Result<TOpponentChoice> k3 =
        ChooseOpponentSide(rows.Rows[2], true, TOpponentSide::Left, Db(), DatabaseConnectionString(FFile), players);
    ASSERT_TRUE(k3);
    EXPECT_EQ(k3.value().Info, u"This player won no legs !"_s) << "nobody in the place";
}

}  // namespace
