#include "domain/knockout/BoxNumbering.h"
#include "domain/util/QovUtil.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TournamentSheets.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"
#include "tests/engine/knockout/KnockoutFixture.h"

using namespace qov;

namespace {

// An 8-place draw of tournament 1, best of 5 legs, entries in place order:
// box 0 holds entries 0 and 1, box 1 entries 2 and 3, ...; boxes 4 and 5
// are the semi-finals, box 6 the final.
class KnockoutResultTest : public DrawDatabaseTest {
protected:
    void SetUp() override
    {
        DrawDatabaseTest::SetUp();
        // Placed entries are stored as the draw window stores them.
        StoreSheetPlacements(*Sheet, Db());
        Sheet->SetDrawType(TDrawType::dr8);
        Players = AddPlayers(8);
        for (const int player : Players)
            Sheet->InsertIntoFirstAvailable(player);
        BestOfLegs(5);
    }

    Result<TResultChange> Apply(int AIndex, int ALegs1, int ALegs2, int AMatchId = 0)
    {
        return ApplyKnockoutResult(Db(), *Sheet, {AIndex, AMatchId, ALegs1, ALegs2});
    }

    TDrawLabel& Box(int AIndex) { return *Sheet->GetDrawlabel(AIndex); }

    // The entry in a place, on the sheet and in the rows (0: empty or no
    // row), as "sheet/rows".
    QString Place(int AIndex, bool AUpper)
    {
        const int shown = AUpper ? Box(AIndex).PlayerId1() : Box(AIndex).PlayerId2();
        const qint64 stored = Number(QStringLiteral("SELECT COALESCE(MAX(PlayerId),0) FROM Draw WHERE TournamentId=?"
                                                    " AND Matchnum=? AND Playerpos=?"),
                                     {Tournament, AIndex, AUpper ? -1 : 0});
        return QStringLiteral("%1/%2").arg(shown).arg(stored);
    }

    // The legs of a box, on the sheet and in the rows, as "l1-l2/l1-l2".
    QString Legs(int AIndex)
    {
        const auto stored = [this, AIndex](bool AUpper) {
            return Number(QStringLiteral("SELECT Legswon FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?"),
                          {Tournament, AIndex, AUpper ? -1 : 0});
        };
        return QStringLiteral("%1-%2/%3-%4").arg(Box(AIndex).Legs1()).arg(Box(AIndex).Legs2()).arg(stored(true)).arg(stored(false));
    }

    QVector<int> Players;
};

}  // namespace

TEST_F(KnockoutResultTest, LegalResultsAreStoredAndMoveTheWinnerOnIllegalOnesChangeNothing)
{
    const QString illegal = QStringLiteral("Illegal result: the winner needs exactly 3, the loser less !");
    const QString sameLegs = QStringLiteral("This match is played best of 5.\r\nBoth players can not win the same "
                                            "number of legs.\r\nPlease enter the correct number of legs won.");
    struct Case {
        int Box;
        int Legs1;
        int Legs2;
        QString Error;     // empty: applied
        QString Legs;      // the box's legs afterwards, sheet/rows
        int Winner;        // the entry (index into Players) in the next box, -1: none
    };
    const Case cases[] = {
        {0, 3, 1, {}, QStringLiteral("3-1/3-1"), 0},
        {1, 0, 3, {}, QStringLiteral("0-3/0-3"), 3},
        {2, 2, 1, illegal, QStringLiteral("0-0/0-0"), -1},  // still being played
        {2, 2, 2, sameLegs, QStringLiteral("0-0/0-0"), -1},
        {3, 3, 3, sameLegs, QStringLiteral("0-0/0-0"), -1},
        {3, 4, 1, illegal, QStringLiteral("0-0/0-0"), -1},
        {3, 0, 5, illegal, QStringLiteral("0-0/0-0"), -1},
        {3, -1, 3, illegal, QStringLiteral("0-0/0-0"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("box %1: %2-%3").arg(c.Box).arg(c.Legs1).arg(c.Legs2).toStdString());
        const Result<TResultChange> applied = Apply(c.Box, c.Legs1, c.Legs2);
        EXPECT_EQ(applied.ok(), c.Error.isEmpty());
        EXPECT_EQ(applied.error(), c.Error);
        EXPECT_EQ(Legs(c.Box), c.Legs);
        const int next = NextBoxIndex(8, c.Box);
        const int winner = c.Winner < 0 ? 0 : Players[c.Winner];
        EXPECT_EQ(Place(next, GoesToUpperPlace(c.Box)), QStringLiteral("%1/%1").arg(winner));
        if (applied) {
            EXPECT_EQ(applied.value().Index, c.Box);
            EXPECT_EQ(applied.value().Next, next);
            EXPECT_EQ(applied.value().Advanced, winner);
            EXPECT_EQ(applied.value().TakenBack, 0);
        }
    }
    // Sets: best of 7 sets needs 4.
    Box(3).SetBestOfSets(7);
    EXPECT_EQ(Apply(3, 5, 0).error(), QStringLiteral("Illegal result: the winner needs exactly 4, the loser less !"));
    ASSERT_TRUE(Apply(3, 4, 3));
    EXPECT_EQ(Place(5, false), QStringLiteral("%1/%1").arg(Players[6]));
}

TEST_F(KnockoutResultTest, AMatchPlayedOutOnAScoreWindowMayHavePlayedAllLegsOfItsFormat)
{
    // Best of 5: a played match that went on after 3 legs may end 4-1 or
    // 1-4; more legs than the format holds stay illegal, and a typed 4-1
    // stays illegal as before.
    const QString illegal = QStringLiteral("Illegal result: the winner needs exactly 3, the loser less !");
    const auto played = [this](int AIndex, int ALegs1, int ALegs2) {
        return ApplyKnockoutResult(Db(), *Sheet, {AIndex, 0, ALegs1, ALegs2, true});
    };
    EXPECT_EQ(Apply(0, 4, 1).error(), illegal);
    ASSERT_TRUE(played(0, 4, 1));
    EXPECT_EQ(Legs(0), QStringLiteral("4-1/4-1"));
    EXPECT_EQ(Place(4, true), QStringLiteral("%1/%1").arg(Players[0]));
    ASSERT_TRUE(played(1, 1, 4));
    EXPECT_EQ(Place(4, false), QStringLiteral("%1/%1").arg(Players[3]));
    EXPECT_EQ(played(2, 4, 2).error(), illegal);
    EXPECT_EQ(played(2, -1, 3).error(), illegal);
    EXPECT_EQ(Legs(2), QStringLiteral("0-0/0-0"));
}

TEST_F(KnockoutResultTest, AChangedWinnerIsTakenBackUnlessHeHasPlayedOn)
{
    ASSERT_TRUE(Apply(0, 3, 1));
    const Result<TResultChange> changed = Apply(0, 1, 3);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed.value().Advanced, Players[1]);
    EXPECT_EQ(changed.value().TakenBack, Players[0]);
    EXPECT_EQ(Place(4, true), QStringLiteral("%1/%1").arg(Players[1]));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE PlayerId=?"), {Players[0]}), 1);
    // A result taken back (0-0) empties the next place.
    ASSERT_TRUE(Apply(0, 0, 0));
    EXPECT_EQ(Place(4, true), QStringLiteral("0/0"));
    ASSERT_TRUE(Apply(0, 1, 3));

    // Once the winner has a result in the next round, another winner is
    // refused; the score alone may change.
    ASSERT_TRUE(Apply(1, 3, 0));
    ASSERT_TRUE(Apply(4, 3, 1));
    const QString rows = DrawRows().join(u' ');
    EXPECT_EQ(Apply(0, 3, 2).error(),
              QStringLiteral("Result not changed: the winner has already played in the next round !"));
    EXPECT_EQ(DrawRows().join(u' '), rows);
    EXPECT_EQ(Legs(0), QStringLiteral("1-3/1-3"));
    ASSERT_TRUE(Apply(0, 2, 3));
    EXPECT_EQ(Legs(0), QStringLiteral("2-3/2-3"));
    EXPECT_EQ(Place(4, true), QStringLiteral("%1/%1").arg(Players[1]));
}

TEST_F(KnockoutResultTest, ByesWalkoversStoredMatchesAndBoxesThatCannotTakeAResult)
{
    // A bye box sends its entry on.
    Sheet->RemovePlayer(Players[7], 3, false, true);
    Sheet->InsertPlayer(ByeId, 3, 0, 0, 0, false, false, true);
    ASSERT_TRUE(Apply(3, 0, 0));
    EXPECT_EQ(Place(5, false), QStringLiteral("%1/%1").arg(Players[6]));

    // An entry moved on without a result makes the box a walk-over.
    Sheet->MovePlayerToNextPos(2, Players[4], true);
    const Result<TResultChange> walkover = Apply(2, 0, 0);
    ASSERT_TRUE(walkover);
    EXPECT_TRUE(walkover.value().Walkover);
    EXPECT_TRUE(Box(2).IsWalkover());

    // By the stored match of a box: found by its id, which is stored too.
    Sheet->SetMatchId(1, 40);
    ASSERT_TRUE(ApplyKnockoutResult(Db(), *Sheet, {-1, 40, 1, 3}));
    EXPECT_EQ(Legs(1), QStringLiteral("1-3/1-3"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE MatchId=40")), 2);
    EXPECT_EQ(ApplyKnockoutResult(Db(), *Sheet, {-1, 41, 3, 0}).error(), QStringLiteral("Match not found!"));

    // A box with an empty place, a box outside the draw, a sheet loading.
    EXPECT_EQ(Apply(6, 3, 0).error(), QStringLiteral("Sorry, match not playable. One player is missing"));
    EXPECT_EQ(Apply(9, 3, 0).error(), QStringLiteral("Match not found!"));
    Sheet->SetLoading(true);
    EXPECT_FALSE(Apply(0, 3, 0));
    Sheet->SetLoading(false);
    EXPECT_EQ(Legs(0), QStringLiteral("0-0/0-0"));
}

TEST_F(KnockoutResultTest, AStoredMatchDroppedOnTheDrawGoesToTheBoxOfItsSides)
{
    // The match of the two entries of box 3, its sides the other way round.
    for (const auto& [leg, side, player, won] :
         {std::tuple{1, 0, Players[7], 1}, {1, 1, Players[6], 0}, {2, 0, Players[7], 2}, {2, 1, Players[6], 3}}) {
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FLegsWon) VALUES (77,?,?,?,?)"),
             {leg, side, player, won});
    }
    // Only the upper player of the box has statistics of the match.
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts) VALUES (77,?,301,27)"), {Players[6]});
    const Result<TResultChange> dropped = Sheet->DropMatch(77);
    ASSERT_TRUE(dropped) << dropped.error().toStdString();
    EXPECT_EQ(dropped.value().Index, 3);
    EXPECT_EQ(dropped.value().Next, 5);
    EXPECT_EQ(dropped.value().Advanced, Players[6]);
    EXPECT_EQ(Box(3).MatchId(), 77);
    EXPECT_EQ(Legs(3), QStringLiteral("3-2/3-2"));
    EXPECT_EQ(Place(5, false), QStringLiteral("%1/%1").arg(Players[6]));
    EXPECT_NEAR(Box(3).Ave1(), 301.0 / 27 * TQovUtil::AveFactor(), 0.01);
    EXPECT_EQ(Box(3).Ave2(), 0);
    EXPECT_EQ(Sheet->DropMatch(78).error(), QStringLiteral("Match not found!"));

    // The drop of a grid's match: only onto a box of two entries.
    const TDrawDrop drop{TDrawDragSource::dsMatchGrid, 77, 0, QStringLiteral("match")};
    EXPECT_TRUE(Sheet->DropMatchOnBox(3, drop));
    const Result<TResultChange> onEmptyBox = Sheet->DropMatchOnBox(6, drop);
    ASSERT_FALSE(onEmptyBox);
    EXPECT_TRUE(onEmptyBox.error().isEmpty());
    EXPECT_FALSE(Sheet->DropOnBox(3, false, drop)) << "a match is no entry";
}

// A write that fails anywhere in a result (the legs, the winner's place in
// the next round, the WDF points) leaves every row as it was.
TEST_F(KnockoutResultTest, AFailedWriteLeavesNoPartOfTheResult)
{
    Exec(QStringLiteral("INSERT INTO Wdf (Title,Playertype) VALUES ('World Cup',0)"));
    const int table = Db().ScalarValue(QStringLiteral("SELECT max(Id) FROM Wdf")).toInt();
    const int england = AddTeam(QStringLiteral("England"), QStringLiteral("ENG"));
    Exec(QStringLiteral("INSERT INTO WdfLines (WdfId,Team) VALUES (?,?)"), {table, england});
    Exec(QStringLiteral("UPDATE Players SET Team=?"), {england});
    TQovTournaments tournament;
    tournament.Tournamentname = QStringLiteral("Cup singles");
    tournament.Drawtype = 0;
    tournament.Groups = 1;
    tournament.WDFTable = table;
    ASSERT_TRUE(tournament.Save(Db(), 0));
    ASSERT_EQ(tournament.Id, Tournament);
    ASSERT_TRUE(SaveWdfMatchPoints(Db(), Tournament, 0, {100, 70, 40, 20}));
    Sheet->SetWDFId(table);
    for (const int box : {0, 1, 2, 3, 5})
        ASSERT_TRUE(Apply(box, 3, 0));

    const auto refused = [this](int ABox, const char* ATrigger) {
        SCOPED_TRACE(ATrigger);
        const QString rows = DrawRows().join(u' ');
        const qint64 points = Number(QStringLiteral("SELECT COALESCE(SUM(S1),0) FROM WdfLines"));
        Exec(QString::fromLatin1(ATrigger));
        const Result<TResultChange> applied = Apply(ABox, 3, 1);
        Exec(QStringLiteral("DROP TRIGGER Refuse"));
        EXPECT_FALSE(applied);
        EXPECT_FALSE(applied.error().isEmpty());
        EXPECT_EQ(Sheet->LastWriteError(), applied.error());
        EXPECT_EQ(DrawRows().join(u' '), rows);
        EXPECT_EQ(Number(QStringLiteral("SELECT COALESCE(SUM(S1),0) FROM WdfLines")), points);
        // The owner shows the stored rows again.
        Sheet->Clear();
        ASSERT_TRUE(LoadDrawRows(*Sheet, Db()));
        BestOfLegs(5);
    };
    refused(4, "CREATE TRIGGER Refuse BEFORE UPDATE OF Legswon ON Draw BEGIN SELECT RAISE(ABORT,'no legs'); END");
    refused(4, "CREATE TRIGGER Refuse BEFORE INSERT ON Draw WHEN NEW.Matchnum=6 BEGIN SELECT RAISE(ABORT,'no place'); END");
    ASSERT_TRUE(Apply(4, 3, 1));
    EXPECT_EQ(Place(6, true), QStringLiteral("%1/%1").arg(Players[0]));
    refused(6, "CREATE TRIGGER Refuse BEFORE UPDATE ON WdfLines BEGIN SELECT RAISE(ABORT,'no points'); END");
    const Result<TResultChange> final = Apply(6, 3, 1);
    ASSERT_TRUE(final) << final.error().toStdString();
    EXPECT_EQ(final.value().WdfTable, table);
    EXPECT_EQ(final.value().Next, -1);
    EXPECT_GT(Number(QStringLiteral("SELECT SUM(S1) FROM WdfLines")), 0);
    EXPECT_EQ(Legs(6), QStringLiteral("3-1/3-1"));
}
