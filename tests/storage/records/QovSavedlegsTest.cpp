/*
 * Plays darts legs through two linked score sheets, stores each finished leg as one row per side
 * in Savedlegs, and checks how the rows are read back. Data flows from Play through the leg-end
 * callback set in SetUp into the table, and from there through TQovSavedlegsData, which joins rows
 * into left and right pairs. A reader is opened first, then FillData loads the current pair, and
 * Next moves on until Eof. Further tests work on single TQovSavedlegs records: their columns,
 * fixed thresholds, refused values and error texts.
 */
#include "domain/scoring/ScoreSheet.h"
#include "domain/stats/ScoreSplitter.h"
#include "platform/DbTransaction.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;

// A match played through two score sheets, each finished leg stored as its
// two rows the way the score windows store them.
class SavedLegs : public MatchDatabaseTest {
protected:
    // Links the sheets in both directions and starts the same 501 match on each. The match id 12
    // and the player ids 1 and 2 set here are the ones the queries in the tests ask for.
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Left.SetOpponentGrid(&Right);
        Right.SetOpponentGrid(&Left);
        Right.SetSidePos(TScoreside::ssRight);
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->InitMatch(501, 0, 0, 0, 5, 0, false, false, sheet == &Left);
            sheet->InitNewLeg();
            sheet->SetMatchID(12);
            // Runs when a leg ends and receives the state of both sides at once. Both rows are
            // written inside one transaction and with id 0, which inserts a new row and returns
            // its id. The readers need both rows, since a leg with one side missing does not count
            // as a pair.
            sheet->SetOnLegEnd([this](ScoreSheet&, int, int, int, int, int, const QDateTime&,
                                      std::unique_ptr<TSavedLegState> AOwn, std::unique_ptr<TSavedLegState> AOpp) {
                qov::DbTransaction transaction(Db());
                EXPECT_GT(TQovSavedlegs(*AOwn).Save(0, Db()).value(), 0);
                EXPECT_GT(TQovSavedlegs(*AOpp).Save(0, Db()).value(), 0);
                EXPECT_TRUE(transaction.Commit());
            });
        }
        Left.SetPlayerId(1);
        Right.SetPlayerId(2);
        Left.SetPlayerName(QStringLiteral("Anna"));
        Right.SetPlayerName(QStringLiteral("Bert"));
    }

    // Legs won in turn, "LRL"; the winner throws 180, 180, 101 and 40 (with
    // two darts), the other side scores 60.
    void Play(const char* AWinners)
    {
        // The visits add up to 501, so the fourth one ends the leg. The loser throws three times
        // 60 in between and is left with 501 - 180 = 321.
        const std::vector<int> visits{180, 180, 101, 40};
        for (const char* c = AWinners; *c; ++c) {
            ScoreSheet& winner = *c == 'L' ? Left : Right;
            ScoreSheet& loser = *c == 'L' ? Right : Left;
            for (std::size_t i = 0; i < visits.size(); ++i) {
                // The number of darts for the checkout has to be scripted before the last score is
                // entered, because that score ends the leg. Three visits of three darts and one of
                // two give the 11 darts the tests expect.
                if (i + 1 == visits.size())
                    Script().Darts(2);
                winner.InsertScore(visits[i], 3, -1, false);
                if (i + 1 < visits.size())
                    loser.InsertScore(60, 3, -1, false);
            }
        }
    }

    // Each sheet is given the address of the other, and their callbacks capture the fixture, so
    // both are members that live as long as the test.
    ScoreSheet Left;
    ScoreSheet Right;
};

TEST_F(SavedLegs, AMatchIsReadBackLegByLegAsLeftAndRightPairs)
{
    Play("LRL");
    // Three legs with two rows each make 6, while the reader below counts pairs and reports 3.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=12")), 6);

    TQovSavedlegsData data;
    ASSERT_TRUE(data.Open(12, 0, TOpentype::otAll, Db()));
    EXPECT_EQ(data.Rows(), 3);
    EXPECT_TRUE(data.FillData());
    int legs = 0;
    const char winners[] = "LRL";
    // The end of the walk is told by Eof and not by Next, which returns true even when it steps
    // past the last leg.
    while (!data.Eof()) {
        const TQovSavedlegs& left = data.Leftside();
        const TQovSavedlegs& right = data.Rightside();
        SCOPED_TRACE(legs);
        EXPECT_EQ(data.Legnum(), legs + 1);
        EXPECT_EQ(left.LegNum, legs + 1);
        EXPECT_EQ(right.LegNum, legs + 1);
        EXPECT_EQ(left.Scoreside, 0);
        EXPECT_EQ(right.Scoreside, 1);
        EXPECT_EQ(left.PlayerName, QStringLiteral("Anna"));
        EXPECT_EQ(right.PlayerId, 2);
        EXPECT_EQ(data.GameformatLeft(), 501);
        EXPECT_EQ(data.Setnum(), 0);
        const bool leftWon = winners[legs] == 'L';
        const TQovSavedlegs& winner = leftWon ? left : right;
        const TQovSavedlegs& loser = leftWon ? right : left;
        EXPECT_TRUE(winner.WonThisLeg());
        EXPECT_EQ(winner.PointsLeft, 0);
        EXPECT_EQ(winner.GridText, QStringLiteral("180;321;180;141;101;40;40;0;"));
        EXPECT_EQ(winner.Scores, QStringList({QStringLiteral("180"), QStringLiteral("180"), QStringLiteral("101"),
                                              QStringLiteral("40")}));
        EXPECT_EQ(winner.Checkout, 40);
        EXPECT_EQ(winner.DartsUsed, 11);
        EXPECT_EQ(winner.DartsForCheckout, 2);
        // Maximums run on through the match instead of starting over with each leg. Each win adds
        // two, so the left side has 2 after leg 1 and 4 after leg 3, while the right side has 2
        // after its one win in leg 2.
        EXPECT_EQ(winner.Maximums, 2 * (leftWon ? (legs == 0 ? 1 : 2) : 1));
        EXPECT_FALSE(loser.WonThisLeg());
        EXPECT_EQ(loser.PointsLeft, 321);
        EXPECT_EQ(loser.Checkout, 0);
        EXPECT_EQ(loser.DartsForCheckout, 0);
        EXPECT_EQ(loser.GridText, QStringLiteral("60;441;60;381;60;321;"));
        // The split of each row's own text, though the records are refilled
        // leg after leg.
        EXPECT_EQ(winner.ScoreData().Data().TonsSum, 180 + 180 + 101);
        EXPECT_EQ(winner.ScoreData().Data().Outshot, 40);
        EXPECT_EQ(loser.ScoreData().Data().TonsSum, 0);
        ++legs;
        EXPECT_TRUE(data.Next());
    }
    EXPECT_EQ(legs, 3);

    // Legs won by each side, up to a leg or all of them.
    TQovSavedlegsData counted;
    // The second argument is the last leg to count, and 0 means no limit. After two legs of LRL
    // the score is 1 to 1, after the whole match it is 2 to 1.
    ASSERT_TRUE(counted.FillLegswon(12, 2, Db()));
    EXPECT_EQ(counted.Leftside().LegsWon, 1);
    EXPECT_EQ(counted.Rightside().LegsWon, 1);
    TQovSavedlegsData all;
    ASSERT_TRUE(all.FillLegswon(12, 0, Db()));
    EXPECT_EQ(all.Leftside().LegsWon, 2);
    EXPECT_EQ(all.Rightside().LegsWon, 1);
}

TEST_F(SavedLegs, OpeningsSelectTheirLegs)
{
    Play("LRLR");
    // Holds one way of opening the reader, with the number of pairs and the first leg number it
    // should give. A firstLeg of 0 goes with an opening that finds nothing.
    struct Case {
        const char* name;
        std::function<Result<void>(TQovSavedlegsData&)> open;
        int rows;
        int firstLeg;
    };
    // Four legs are stored as 8 rows, which make 4 pairs when nothing is filtered out. No sets are
    // played, so asking for set 0 also finds the whole match. The first two and the last two rows
    // make one pair each, leg 1 and leg 4.
    const Case cases[] = {
        {"all", [this](TQovSavedlegsData& d) { return d.Open(12, 0, TOpentype::otAll, Db()); }, 4, 1},
        {"sets", [this](TQovSavedlegsData& d) { return d.Open(12, 0, TOpentype::otSetNum, Db()); }, 4, 1},
        {"first two", [this](TQovSavedlegsData& d) { return d.Open(12, 0, TOpentype::otFirstTwo, Db()); }, 1, 1},
        {"last two", [this](TQovSavedlegsData& d) { return d.Open(12, 0, TOpentype::otLastTwo, Db()); }, 1, 4},
        {"leg 3", [this](TQovSavedlegsData& d) { return d.Open(12, 3, TOpentype::otLegNum, Db()); }, 1, 3},
        {"by ids", [this](TQovSavedlegsData& d) { return d.OpenByIds(12, 1, 2, Db()); }, 4, 1},
        // Only the left side's rows: the pairs are then leg 1 and leg 2 of it.
        {"by other ids", [this](TQovSavedlegsData& d) { return d.OpenByIds(12, 1, 9, Db()); }, 2, 1},
        {"legs 2 to 3", [this](TQovSavedlegsData& d) { return d.OpenByLegnums(12, 1, 2, 2, 3, Db()); }, 2, 2},
        {"another match", [this](TQovSavedlegsData& d) { return d.Open(13, 0, TOpentype::otAll, Db()); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQovSavedlegsData data;
        ASSERT_TRUE(c.open(data));
        EXPECT_EQ(data.Rows(), c.rows);
        // FillData succeeds on an empty selection too; that there is nothing to read shows in Eof
        // and in a leg number of 0.
        EXPECT_TRUE(data.FillData());
        EXPECT_EQ(data.Legnum(), c.firstLeg);
        if (c.rows > 0) {
            EXPECT_EQ(data.Leftside().Scoreside, 0);
            // With the rows of one player alone, the right record is filled with the next row of
            // that same player, so its Scoreside is 0 and its id is 1. The other openings give a
            // true right side with player 2.
            EXPECT_EQ(data.Rightside().PlayerId, data.Rightside().Scoreside == 1 ? 2 : 1);
        } else {
            EXPECT_TRUE(data.Eof());
        }
    }
}

// A trigger makes SQLite reject the insert with a known text, which must come back in the error of
// Save. The row count shows that nothing was stored.
TEST_F(SavedLegs, ARefusedRowReachesTheCallerWithTheEngineText)
{
    const int before = Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs"));
    Exec(QStringLiteral("CREATE TRIGGER RefuseLeg BEFORE INSERT ON Savedlegs BEGIN SELECT RAISE(ABORT,'refused'); END"));
    TQovSavedlegs leg;
    leg.MatchId = 12;
    leg.LegNum = 1;
    const Result<int> saved = leg.Save(0, Db());
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.error().contains(QStringLiteral("refused"))) << saved.error().toStdString();
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs")), before);
}

TEST_F(SavedLegs, AnUnreadableFileGivesEveryOpeningTheEngineText)
{
    Exec(QStringLiteral("DROP TABLE Savedlegs"));
    TQovSavedlegsData data;
    // The three openings run one after the other on the same reader before their results are
    // looked at. Each must report its own error, and Rows must be 0 after the last one. The error
    // is recognised by the table name, in whatever case it is written.
    const Result<void> openings[] = {data.Open(12, 0, TOpentype::otAll, Db()), data.OpenByIds(12, 1, 2, Db()),
                                     data.OpenByLegnums(12, 1, 2, 1, 3, Db())};
    for (const Result<void>& opened : openings) {
        ASSERT_FALSE(opened.ok());
        EXPECT_TRUE(opened.error().contains(QStringLiteral("Savedlegs"), Qt::CaseInsensitive))
            << opened.error().toStdString();
    }
    EXPECT_EQ(data.Rows(), 0);
}

TEST_F(SavedLegs, ALegStoredOnOneSideOnlyIsNoWholeLeg)
{
    Play("L");
    // Takes the left sheet's state as a record and turns it into a second leg that has no row for
    // the right side, so the table holds three rows for this match.
    auto lone = ScoreSheet::GetBackupRec(Left);
    lone->LegNum = 2;
    lone->GridText = QStringLiteral("100;401;");
    ASSERT_GT(TQovSavedlegs(*lone).Save(0, Db()).value(), 0);

    TQovSavedlegsData data;
    ASSERT_TRUE(data.Open(12, 0, TOpentype::otAll, Db()));
    // Three rows make one whole pair, and the odd row is not counted.
    EXPECT_EQ(data.Rows(), 1);
    // A walk to the end sees the whole leg only.
    std::vector<std::pair<int, int>> pairs;
    EXPECT_TRUE(data.FillData());
    while (!data.Eof()) {
        pairs.emplace_back(data.Leftside().LegNum, data.Rightside().LegNum);
        EXPECT_TRUE(data.Next());
    }
    // The walk yields leg 1 alone, yet the left record ends up with the data of leg 2. After Eof
    // the records must not be taken for the last whole leg.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 1}}));
    // The lone row was read on the way.
    EXPECT_EQ(data.Leftside().LegNum, 2);
    EXPECT_EQ(data.Leftside().GridText, QStringLiteral("100;401;"));

    // Opened on the lone row itself, the walk ends at once.
    ASSERT_TRUE(data.Open(12, 2, TOpentype::otLegNum, Db()));
    // One row makes no pair, so Rows is 0 and Eof is true right after FillData, although the left
    // record has been filled.
    EXPECT_EQ(data.Rows(), 0);
    EXPECT_TRUE(data.FillData());
    EXPECT_TRUE(data.Eof());
    EXPECT_EQ(data.Leftside().GridText, QStringLiteral("100;401;"));
}

TEST_F(SavedLegs, ARowKeepsItsColumnsAndFixedThresholds)
{
    TQovSavedlegs leg;
    // Sets thresholds other than the usual ones to show that Save does not store them; the row
    // gets 100 and 180, and the loaded record has 100, 140 and 180.
    leg.TonValue = 90;
    leg.TonPlusValue = 130;
    leg.MaxValue = 170;
    leg.MatchId = 20;
    leg.PlayerName = QStringLiteral("Zoë Ångström");
    leg.TieBreak = true;
    leg.StartedMatch = true;
    leg.GameType = 5;
    leg.BestOfSets = 3;
    leg.Side = true;
    const int id = leg.Save(0, Db()).value();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT FTonValue FROM Savedlegs WHERE Id=?"), {id}), 100);
    EXPECT_EQ(Number(QStringLiteral("SELECT FMaxValue FROM Savedlegs WHERE Id=?"), {id}), 180);
    // A flag that is true is stored as -1, as in the Restore table.
    EXPECT_EQ(Number(QStringLiteral("SELECT FTieBreak FROM Savedlegs WHERE Id=?"), {id}), -1);
    // No text: the length mark keeps its default.
    EXPECT_EQ(Number(QStringLiteral("SELECT GridtextLen FROM Savedlegs WHERE Id=?"), {id}), 0);

    TQovSavedlegs loaded;
    ASSERT_TRUE(loaded.Load(id, Db()).valueOr(false));
    EXPECT_EQ(loaded.Id, id);
    EXPECT_EQ(loaded.TonValue, 100);
    EXPECT_EQ(loaded.TonPlusValue, 140);
    EXPECT_EQ(loaded.MaxValue, 180);
    EXPECT_EQ(loaded.PlayerName, QStringLiteral("Zoë Ångström"));
    EXPECT_TRUE(loaded.TieBreak);
    EXPECT_TRUE(loaded.StartedMatch);
    EXPECT_TRUE(loaded.Side);
    EXPECT_FALSE(loaded.GameShot);
    EXPECT_EQ(loaded.GameType, 5);
    EXPECT_EQ(loaded.BestOfSets, 3);

    // Saving by id edits the row.
    loaded.GridText = QStringLiteral("60;441;");
    // Passing an existing id updates that row and returns the same id, so the table still has one
    // row afterwards.
    EXPECT_EQ(loaded.Save(id, Db()).value(), id);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs")), 1);
    // Despite its name the column is a mark for text being present: a text of seven characters
    // gives 1.
    EXPECT_EQ(Number(QStringLiteral("SELECT GridtextLen FROM Savedlegs WHERE Id=?"), {id}), 1);

    // A missing row leaves the record cleared.
    EXPECT_FALSE(loaded.Load(id + 1, Db()).valueOr(true));
    EXPECT_EQ(loaded.Id, 0);
    EXPECT_EQ(loaded.GridText, QString());
}

TEST_F(SavedLegs, ARowWithSizesNoSheetCanHoldIsRefused)
{
    // Each column is damaged in a row of its own, so each limit is tested alone. Load must answer
    // with an error text and leave the record without an id, rather than accept a size of
    // 2000000000. The column name is joined into the SQL because names cannot be bound.
    for (const char* column : {"FRowcount", "FCurrentpos"}) {
        TQovSavedlegs leg;
        leg.MatchId = 12;
        const int id = leg.Save(0, Db()).value();
        ASSERT_GT(id, 0);
        ASSERT_TRUE(Db().Execute(
            QStringLiteral("UPDATE Savedlegs SET %1=2000000000 WHERE Id=:Id").arg(QLatin1String(column)),
            DbParams().bind(QStringLiteral("Id"), id)));
        TQovSavedlegs loaded;
        EXPECT_FALSE(loaded.Load(id, Db()).error().isEmpty()) << column;
        EXPECT_EQ(loaded.Id, 0) << column;
    }
}

TEST_F(SavedLegs, EveryPropertyHasItsOwnColumn)
{
    // Pairs each member with its column through member pointers, so the same tables serve for
    // filling the record, checking the row and checking the loaded copy. A new property is tested
    // once it is entered here with its column.
    const std::vector<std::pair<int TQovSavedlegs::*, QString>> numbers = {
        {&TQovSavedlegs::RowCount, QStringLiteral("FRowcount")},
        {&TQovSavedlegs::TonColor, QStringLiteral("FTonColor")},
        {&TQovSavedlegs::PlayerId, QStringLiteral("FPlayerId")},
        {&TQovSavedlegs::BestOfLegs, QStringLiteral("FBestOfLegs")},
        {&TQovSavedlegs::BestOfSets, QStringLiteral("FBestOfSets")},
        {&TQovSavedlegs::TotalPoints, QStringLiteral("FTotalPoints")},
        {&TQovSavedlegs::TotalDarts, QStringLiteral("FTotalDarts")},
        {&TQovSavedlegs::LegsWon, QStringLiteral("FLegswon")},
        {&TQovSavedlegs::SetsWon, QStringLiteral("FSetsWon")},
        {&TQovSavedlegs::DartsUsed, QStringLiteral("FDartsUsed")},
        {&TQovSavedlegs::TotalInLeg, QStringLiteral("FTotalInLeg")},
        {&TQovSavedlegs::GameFormat, QStringLiteral("FGameFormat")},
        {&TQovSavedlegs::MatchType, QStringLiteral("FMatchType")},
        {&TQovSavedlegs::LegStartPoints, QStringLiteral("FLegStartPoints")},
        {&TQovSavedlegs::CurrentPos, QStringLiteral("FCurrentpos")},
        {&TQovSavedlegs::PointsLeft, QStringLiteral("FPointsleft")},
        {&TQovSavedlegs::HighestOutshot, QStringLiteral("FHighestOutshot")},
        {&TQovSavedlegs::BestLeg, QStringLiteral("FBestLeg")},
        {&TQovSavedlegs::TonPlus, QStringLiteral("FTonplus")},
        {&TQovSavedlegs::Maximums, QStringLiteral("FMaximums")},
        {&TQovSavedlegs::Tons, QStringLiteral("FTons")},
        {&TQovSavedlegs::Scoreside, QStringLiteral("FScoreside")},
        {&TQovSavedlegs::MatchId, QStringLiteral("FMatchId")},
        {&TQovSavedlegs::LegNum, QStringLiteral("FLegnum")},
        {&TQovSavedlegs::TeamId, QStringLiteral("FTeamId")},
    };
    const std::vector<std::pair<bool TQovSavedlegs::*, QString>> flags = {
        {&TQovSavedlegs::ShowTonColor, QStringLiteral("FShowTonColor")},
        {&TQovSavedlegs::AllowEdit, QStringLiteral("FAllowEdit")},
        {&TQovSavedlegs::IsSetActive, QStringLiteral("FIsSetActive")},
        {&TQovSavedlegs::TieBreak, QStringLiteral("FTieBreak")},
        {&TQovSavedlegs::GameShot, QStringLiteral("FGameShot")},
        {&TQovSavedlegs::Side, QStringLiteral("FSide")},
        {&TQovSavedlegs::StartedMatch, QStringLiteral("FStartedMatch")},
    };
    const std::vector<std::pair<QString TQovSavedlegs::*, QString>> texts = {
        {&TQovSavedlegs::PlayerName, QStringLiteral("FPlayerName")},
        {&TQovSavedlegs::Country, QStringLiteral("FCountry")},
        {&TQovSavedlegs::GridText, QStringLiteral("Gridtext")},
    };
    // A game type that loads no team entry; every other number differs.
    TQovSavedlegs leg;
    leg.GameType = 7;
    // The numbers run from 301 to 325 in table order, so two columns that are swapped cannot both
    // match.
    int value = 301;
    for (const auto& [field, column] : numbers)
        leg.*field = value++;
    // These two values replace the running numbers so that the record describes a won leg that
    // fits its text. With 0 points left the last visit of 40 counts as the checkout, and 17 darts
    // are five full visits and 2 more, the number expected for the checkout further down.
    leg.PointsLeft = 0;
    leg.DartsUsed = 17;
    leg.PlayerName = QStringLiteral("Anna");
    leg.Country = QStringLiteral("Nowhere");
    leg.GridText = QStringLiteral("180;321;180;141;101;40;40;0;");

    // Sets one flag per round and clears the other six. If two flags shared a column or were
    // swapped, the round of either one would find -1 in the wrong place. Each round saves with id
    // 0 and so works on a new row.
    for (std::size_t only = 0; only < flags.size(); ++only) {
        SCOPED_TRACE(flags[only].second.toStdString());
        for (std::size_t i = 0; i < flags.size(); ++i)
            leg.*flags[i].first = i == only;
        const int id = leg.Save(0, Db()).value();
        ASSERT_GT(id, 0);
        const QString row = QStringLiteral(" FROM Savedlegs WHERE Id=?");
        for (const auto& [field, column] : numbers)
            EXPECT_EQ(Number(QStringLiteral("SELECT ") + column + row, {id}), leg.*field) << column.toStdString();
        EXPECT_EQ(Number(QStringLiteral("SELECT FGametype") + row, {id}), 7);
        for (std::size_t i = 0; i < flags.size(); ++i)
            EXPECT_EQ(Number(QStringLiteral("SELECT ") + flags[i].second + row, {id}), i == only ? -1 : 0)
                << flags[i].second.toStdString();
        for (const auto& [field, column] : texts)
            EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT ") + column + row, {id}).toString(), leg.*field)
                << column.toStdString();

        // Reads into a new record, so what it holds afterwards comes from the row and not from the
        // record that was saved.
        TQovSavedlegs loaded;
        ASSERT_TRUE(loaded.Load(id, Db()).valueOr(false));
        for (const auto& [field, column] : numbers)
            EXPECT_EQ(loaded.*field, leg.*field) << column.toStdString();
        for (const auto& [field, column] : flags)
            EXPECT_EQ(loaded.*field, leg.*field) << column.toStdString();
        for (const auto& [field, column] : texts)
            EXPECT_EQ(loaded.*field, leg.*field) << column.toStdString();
        EXPECT_EQ(loaded.GameType, 7);
        // Checkout, DartsForCheckout and Scores are not among the columns listed above. They are
        // expected to follow from the grid text, the points left and the darts used.
        EXPECT_EQ(loaded.Checkout, 40);
        EXPECT_EQ(loaded.DartsForCheckout, 2);
        EXPECT_EQ(loaded.Scores, QStringList({QStringLiteral("180"), QStringLiteral("180"), QStringLiteral("101"),
                                              QStringLiteral("40")}));
    }
}

// The left side carries a country equal to the name of a stored team, and the loaded record must
// find that team by it. The right side has no country set and gets a team with id 0.
TEST_F(SavedLegs, TheTeamOfASideIsFoundByItsName)
{
    TTeam team;
    team.SetConnection(Db());
    const int teamId = team.SaveTeam(0, QStringLiteral("Wales"), QStringLiteral("WAL"), false).valueOr(0);
    ASSERT_GT(teamId, 0);
    // The country has to be set before the leg is played, since the rows are written when the leg
    // ends.
    Left.SetPlayerCountry(QStringLiteral("Wales"));
    Play("L");

    TQovSavedlegsData data;
    ASSERT_TRUE(data.Open(12, 1, TOpentype::otLegNum, Db()));
    EXPECT_TRUE(data.FillData());
    EXPECT_EQ(data.Leftside().Team().Team().Id(), teamId);
    EXPECT_EQ(data.Leftside().Team().Team().TeamShort(), QStringLiteral("WAL"));
    EXPECT_EQ(data.Rightside().Team().Team().Id(), 0);
}
