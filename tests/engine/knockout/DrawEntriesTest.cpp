/*
 * Checks how entries get into, through and out of a knockout draw, with the sheet in memory and
 * the rows in the Draw table compared side by side. Boxes are numbered through the rounds, so in a
 * draw of 8 the boxes 0 to 3 are the first round, 4 and 5 the second and 6 the final; an even box
 * sends its entry to the upper place of the next box, an odd one to the lower. An entry beside a
 * bye travels on in the same call, so one insert can store several rows. Write errors reach the
 * tests through the sheet's callback and last error.
 */
#include "domain/knockout/BoxNumbering.h"
#include "engine/knockout/TournamentSheets.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "tests/engine/knockout/KnockoutFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class DrawEntriesTest : public DrawDatabaseTest {
protected:
    // The entry ids of the first round's places, "upper/lower" per box.
    QStringList FirstRoundIds() const
    {
        QStringList boxes;
        // Half the places is the number of boxes in the first round.
        for (int index = 0; index < Sheet->Places() / 2; ++index) {
            const TDrawLabel& box = *Sheet->GetDrawlabel(index);
            boxes << QStringLiteral("%1/%2").arg(box.PlayerId1()).arg(box.PlayerId2());
        }
        return boxes;
    }

    // 1-based boxes within each group that hold a bye in their lower place.
    QList<int> ByeBoxesOfGroup(int AGroup, int ABoxesPerGroup) const
    {
        QList<int> boxes;
        // Looks at the lower places only, where SetByePlayers puts its byes; the result counts
        // from 1 in each group.
        for (int i = 0; i < ABoxesPerGroup; ++i)
            if (Sheet->GetDrawlabel(AGroup * ABoxesPerGroup + i)->PlayerId2() == ByeId)
                boxes << i + 1;
        return boxes;
    }
};

}  // namespace

TEST_F(DrawEntriesTest, EntriesFillTheFirstFreePlacesUntilTheDrawIsFull)
{
    const QVector<int> players = AddPlayers(9);
    Sheet->SetDrawType(TDrawType::dr8);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Sheet->InsertIntoFirstAvailable(players[i]));
    EXPECT_EQ(FirstRoundIds(), (QStringList{QStringLiteral("%1/%2").arg(players[0]).arg(players[1]),
                                            QStringLiteral("%1/%2").arg(players[2]).arg(players[3]),
                                            QStringLiteral("%1/%2").arg(players[4]).arg(players[5]),
                                            QStringLiteral("%1/%2").arg(players[6]).arg(players[7])}));
    EXPECT_EQ(Sheet->GetDrawlabel(0)->Player1(), QStringLiteral("First1 Last1-KEN"));
    EXPECT_FALSE(Sheet->IsFirstRoundEmpty());
    EXPECT_EQ(Sheet->InsertIntoFirstAvailable(players[8]), ioDrawFull);
    EXPECT_EQ(InsertRefusalText(ioDrawFull), QStringLiteral("Failed to insert the player. Drawsheet is full !"));
    // The sheet shows no message itself; it returns the reason, and the text is fetched apart from
    // it.
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_EQ(DrawRows().size(), 8);
    // Each text starts with the box, the half as U or L, and the entry id.
    EXPECT_EQ(DrawRows().first(), QStringLiteral("0:U:%1:0").arg(players[0]));
}

TEST_F(DrawEntriesTest, AFillPlacesItsEntriesAsSingleInsertsDoAndLandsWhole)
{
    const QVector<int> players = AddPlayers(7);
    Sheet->SetDrawType(TDrawType::dr8);
    // The last argument is false, so this entry stands in the sheet without a stored row; it is
    // left out of the row count below.
    Sheet->InsertPlayer(players[6], 5, 0, 0, 0, false, true, false);
    const std::vector<int> order{players[0], players[1], ByeId, players[2], players[0], players[6], players[3]};
    // The fill is told its whole order first; each entry must still be inserted one by one, and
    // EndFill closes the transaction.
    Sheet->BeginFill(order);
    std::vector<TInsertOutcome> outcomes;
    for (const int id : order)
        outcomes.push_back(Sheet->InsertIntoFirstAvailable(id));
    // An entry placed by the fill or standing in the draw before it is
    // refused again; the bye moves its neighbour on.
    EXPECT_EQ(outcomes,
              (std::vector<TInsertOutcome>{ioPlaced, ioPlaced, ioPlaced, ioPlaced, ioInDraw, ioInDraw, ioPlaced}));
    // Nothing is stored before the fill ends, in its one transaction.
    EXPECT_TRUE(Db().InTransaction());
    ASSERT_TRUE(Sheet->EndFill());
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(FirstRoundIds(), (QStringList{QStringLiteral("%1/%2").arg(players[0]).arg(players[1]),
                                            QStringLiteral("%1/%2").arg(ByeId).arg(players[2]),
                                            QStringLiteral("%1/0").arg(players[3]), u"0/0"_s}));
    EXPECT_EQ(Sheet->GetDrawlabel(1)->Player2(), QStringLiteral("First3 Last3-KEN"));
    // Box 1 is odd, so the entry beside its bye goes to the lower place of box 4.
    EXPECT_EQ(Sheet->GetDrawlabel(4)->PlayerId2(), players[2]);
    // Five entries were placed and one of them moved on, which makes six rows.
    EXPECT_EQ(DrawRows().size(), 6);

    // A fill with a write that fails stores none of its places.
    StoreSheetPlacements(*Sheet, Db());
    bool rolledBack = false;
    Sheet->OnWriteRolledBack = [&rolledBack] { rolledBack = true; };
    // The first entry takes the lower place of box 2 and the second the upper place of box 3,
    // where the trigger strikes. The row for box 2 was fine by itself and must go as well, so the
    // count stays at six.
    Exec(QStringLiteral("CREATE TRIGGER Broken BEFORE INSERT ON Draw WHEN NEW.Matchnum=3 "
                        "BEGIN SELECT RAISE(ABORT,'broken'); END"));
    Sheet->BeginFill({players[4], players[5]});
    Sheet->InsertIntoFirstAvailable(players[4]);
    Sheet->InsertIntoFirstAvailable(players[5]);
    const Result<void> stored = Sheet->EndFill();
    ASSERT_FALSE(stored);
    EXPECT_TRUE(stored.error().contains(u"broken"_s)) << stored.error().toStdString();
    EXPECT_TRUE(rolledBack);
    EXPECT_EQ(DrawRows().size(), 6);
}

TEST_F(DrawEntriesTest, AFillTakesAPlaceFreedWhileItRuns)
{
    const QVector<int> players = AddPlayers(5);
    Sheet->SetDrawType(TDrawType::dr8);
    Sheet->BeginFill({players.begin(), players.end()});
    for (int i = 0; i < 4; ++i)
        Sheet->InsertIntoFirstAvailable(players[i]);
    // Frees the upper place of box 0 after the fill has already gone past it; the next entry must
    // land there and not in box 2.
    Sheet->RemovePlayer(players[0], 0, true, true);
    EXPECT_EQ(Sheet->InsertIntoFirstAvailable(players[4]), ioPlaced);
    ASSERT_TRUE(Sheet->EndFill());
    EXPECT_EQ(FirstRoundIds(), (QStringList{QStringLiteral("%1/%2").arg(players[4]).arg(players[1]),
                                            QStringLiteral("%1/%2").arg(players[2]).arg(players[3]), u"0/0"_s,
                                            u"0/0"_s}));
    // The row of the removed entry is gone, and the new one makes four again.
    EXPECT_EQ(DrawRows().size(), 4);
}

// The rows a fill leaves, whole: a place's first row is written over and
// the rest of its rows are left, a row is appended only where a place has
// none, the seed is the entry's knockout seed in the tournament (its first
// such row) and a bye is never seeded.
TEST_F(DrawEntriesTest, AFillWritesOverAPlacesFirstRowAndAppendsOnlyWhereThereIsNone)
{
    const QVector<int> players = AddPlayers(8);
    // The expected rows spell the ids out, so they hold only if the register numbers the players
    // from 1.
    ASSERT_EQ(players, (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    Sheet->SetDrawType(TDrawType::dr16);
    const QString seed = u"INSERT INTO Seeding (TournamentId,PlayerId,Seed,Seedtype) VALUES (?,?,?,?)"_s;
    // Entry 2 gets seed 4. Entry 6 has two knockout seeds and takes the first, 1. The seed of
    // entry 3 is of another type and that of entry 4 belongs to another tournament, so both are
    // stored with seed 0.
    Exec(seed, {Tournament, players[1], 4, 0});
    Exec(seed, {Tournament, players[5], 1, 0});
    Exec(seed, {Tournament, players[5], 9, 0});
    Exec(seed, {Tournament, players[2], 2, 1});
    Exec(seed, {Tournament + 1, players[3], 3, 0});
    // Fills box 0 with 1 and 2, box 1 with a bye and 3, box 2 with 4 and 5, box 3 with 6 and a
    // bye, and the upper place of box 4 with 7. Entries 3 and 6 move on to the lower places of
    // boxes 8 and 9.
    const std::vector<int> order{players[0], players[1], ByeId, players[2], players[3],
                                 players[4], players[5], ByeId, players[6]};
    // ID|TournamentId|MatchId|Matchnum|Playerpos|PlayerId|Legswon|BTime|Board|Paid|Start|Marker|Seed|dated,
    // the players being 1 to 8.
    const QStringList expected{
        u"1|1|0|2|0|5|0|19:30|7|0|0|old|0|1"_s,       u"2|1|0|3|-1|6|0|20:00|2|0|0|first|1|1"_s,
        u"3|1|0|3|-1|997|0|20:15|3|0|0|second|0|1"_s, u"4|2|0|0|-1|996|0|21:00|4|0|0|other|0|1"_s,
        u"5|1|0|0|-1|1|0|00:00|0|0|0||0|1"_s,         u"6|1|0|0|0|2|0|00:00|0|0|0||4|1"_s,
        u"7|1|0|1|-1|999999|0|00:00|0|0|0||0|1"_s,    u"8|1|0|8|0|3|0|00:00|0|0|0||0|1"_s,
        u"9|1|0|1|0|3|0|00:00|0|0|0||0|1"_s,          u"10|1|0|2|-1|4|0|00:00|0|0|0||0|1"_s,
        u"11|1|0|9|0|6|0|00:00|0|0|0||1|1"_s,         u"12|1|0|3|0|999999|0|00:00|0|0|0||0|1"_s,
        u"13|1|0|4|-1|7|0|00:00|0|0|0||0|1"_s,        u"14|1|0|5|0|8|0|00:00|0|0|0||0|1"_s,
    };
    // The draw window's handler, which knows the places with rows during a
    // fill, and one that searches every place's row.
    for (const bool windowHandler : {true, false}) {
        SCOPED_TRACE(windowHandler);
        if (windowHandler)
            StoreSheetPlacements(*Sheet, Db());
        else
            Sheet->OnDroppedPlayer = [this](TDrawLabel&, int AIndex, int APlayer, int APosition) {
                EXPECT_TRUE(StoreDroppedEntry(Db(), Tournament, AIndex, APosition, APlayer));
            };
        Exec(u"DELETE FROM Draw"_s);
        // Deleting the rows does not reset SQLite's autoincrement counter; without this line the
        // second pass would start at a higher id and miss the expected texts.
        Exec(u"DELETE FROM sqlite_sequence WHERE name='Draw'"_s);
        // The entries of the first pass must leave the sheet, or the second pass would be refused
        // with ioInDraw.
        Sheet->Clear();
        const QString draw = u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Board,BTime,Marker,Seed)"
                             " VALUES (?,?,?,?,?,?,?,?)"_s;
        // Four older rows: the lower place of box 2, the upper place of box 3 twice, and box 0 of
        // the next tournament. Their entries 999 to 996 show afterwards which rows were written
        // over.
        Exec(draw, {Tournament, 2, 0, 999, u"7"_s, u"19:30"_s, u"old"_s, 5});
        Exec(draw, {Tournament, 3, -1, 998, u"2"_s, u"20:00"_s, u"first"_s, 0});
        Exec(draw, {Tournament, 3, -1, 997, u"3"_s, u"20:15"_s, u"second"_s, 0});
        Exec(draw, {Tournament + 1, 0, -1, 996, u"4"_s, u"21:00"_s, u"other"_s, 0});
        Sheet->BeginFill(order);
        for (const int id : order)
            EXPECT_EQ(Sheet->InsertIntoFirstAvailable(id), ioPlaced);
        ASSERT_TRUE(Sheet->EndFill());
        // A stored insert outside the fill checks that the handler still finds or adds its row
        // once the fill has ended.
        Sheet->InsertPlayer(players[7], 5, 0, 0, 0, false, false, true);

        QStringList rows;
        auto query = Query();
        ASSERT_TRUE(query->Open(u"SELECT ID,TournamentId,MatchId,Matchnum,Playerpos,PlayerId,Legswon,BTime,Board,"
                                "Paid,Start,Marker,Seed,TheDate IS NOT NULL FROM Draw ORDER BY ID"_s));
        for (query->First(); !query->Eof(); query->Next()) {
            QStringList values;
            for (int column = 0; column < query->FieldCount(); ++column)
                values << query->AsString(column);
            rows << values.join(u'|');
        }
        EXPECT_EQ(rows, expected) << rows.join(u"\n"_s).toStdString();
    }
}

TEST_F(DrawEntriesTest, AnEntryStandsInTheDrawOnceAByeAnyNumberOfTimes)
{
    const QVector<int> players = AddPlayers(2);
    Sheet->SetDrawType(TDrawType::dr8);
    // Puts the entry into the final only, which shows that the search for a double covers every
    // round and not just the first.
    Sheet->InsertPlayer(players[0], 6, 0, 0, 0, false, true, false);
    EXPECT_EQ(Sheet->InsertIntoFirstAvailable(players[0]), ioInDraw);
    EXPECT_EQ(InsertRefusalText(ioInDraw), QStringLiteral("Error: Player exists in the draw !"));
    EXPECT_TRUE(Sheet->IsFirstRoundEmpty());
    EXPECT_EQ(Sheet->GetDrawlabel(0)->PlayerId1(), 0);
    EXPECT_FALSE(Sheet->InsertIntoFirstAvailable(ByeId));
    EXPECT_FALSE(Sheet->InsertIntoFirstAvailable(ByeId));
    EXPECT_EQ(Sheet->GetDrawlabel(0)->Player2(), QStringLiteral("bye"));
    // The bye below the second one sends the first bye on into the next round.
    EXPECT_EQ(Sheet->GetDrawlabel(4)->PlayerId1(), ByeId);
}

TEST_F(DrawEntriesTest, AnEntryBesideAByeMovesOnAtOnceThroughEveryByeBox)
{
    const QVector<int> players = AddPlayers(2);
    Sheet->SetDrawType(TDrawType::dr8);
    Sheet->InsertPlayer(ByeId, 1, 0, 0, 0, false, false, true);
    Sheet->InsertPlayer(ByeId, 5, 0, 0, 0, false, true, true);
    EXPECT_EQ(Sheet->GetDrawlabel(6)->PlayerId2(), 0);
    // The bye already stands in the lower place of box 1, so the entry leaves at once and takes
    // its seed 7 along.
    Sheet->InsertPlayer(players[0], 1, 0, 0, 7, false, true, true);
    // Box 1 -> lower place of box 4; box 5's bye sends nobody on, the
    // entry in box 4 has no bye beside it.
    EXPECT_EQ(Sheet->GetDrawlabel(4)->PlayerId2(), players[0]);
    EXPECT_EQ(Sheet->GetDrawlabel(4)->Seed2(), 7);
    EXPECT_EQ(Sheet->GetDrawlabel(4)->Player2(), QStringLiteral("First1 Last1-KEN"));

    // A move starts when an entry arrives beside a bye or a bye arrives below an entry. A bye that
    // arrives above an entry, as here, starts none.
    Sheet->InsertPlayer(ByeId, 4, 0, 0, 0, false, true, true);
    EXPECT_EQ(Sheet->GetDrawlabel(6)->PlayerId1(), 0) << "a bye above an entry moves nobody on";
    Sheet->InsertPlayer(ByeId, 3, 0, 0, 0, false, false, true);
    // One insert crosses two rounds, because the entry meets a second bye in box 5 and each
    // arrival is checked anew; the row for the final is stored as well.
    Sheet->InsertPlayer(players[1], 3, 0, 0, 0, false, true, true);
    // Box 3 -> box 5 lower, beside the bye in its upper place -> the final.
    EXPECT_EQ(Sheet->GetDrawlabel(5)->PlayerId2(), players[1]);
    EXPECT_EQ(Sheet->GetDrawlabel(6)->PlayerId2(), players[1]);
    EXPECT_TRUE(DrawRows().contains(QStringLiteral("6:L:%1:0").arg(players[1])));
}

TEST_F(DrawEntriesTest, ByesAreSpreadOverTheGroupsByTheirOrder)
{
    Sheet->SetDrawType(TDrawType::dr32);
    // The arguments are the byes, the groups and the kind of placement. Three byes over two groups
    // of 8 boxes are dealt in turn, two to the first and one to the second.
    Sheet->SetByePlayers(3, 2, 1);
    EXPECT_EQ(ByeBoxesOfGroup(0, 8), (QList<int>{1, 8}));
    EXPECT_EQ(ByeBoxesOfGroup(1, 8), (QList<int>{1}));
    // No entries stand beside the byes, so nothing moves on and there is one row per bye.
    EXPECT_EQ(DrawRows().size(), 3);

    Sheet->Clear();
    Sheet->SetDrawType(TDrawType::dr64);
    Sheet->SetByePlayers(20, 1, 1);
    // The first 20 boxes in the order of spreading over 32 boxes; the list is sorted because the
    // helper reports the boxes from low to high.
    QList<int> expected{1, 32, 17, 16, 25, 9, 24, 8, 5, 21, 12, 28, 13, 20, 29, 4, 3, 30, 19, 14};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ByeBoxesOfGroup(0, 32), expected);

    struct Case {
        TDrawType type;
        int byes;
        int groups;
        int kind;
        QList<QList<int>> perGroup;
    };
    // Kind 0 fills each group from its first box, so 5 byes over 2 groups give 1, 2, 3 and 1, 2.
    // Kind 1 spreads them, and with fewer byes than groups the later groups get none.
    const Case cases[] = {
        {TDrawType::dr16, 3, 1, 0, {{1, 2, 3}}},
        {TDrawType::dr32, 5, 2, 2, {{1, 2, 3}, {1, 2}}},
        {TDrawType::dr64, 2, 4, 1, {{1}, {1}, {}, {}}},
        {TDrawType::dr32, 3, 0, 1, {{1, 9, 16}}},  // no group count: one group
        {TDrawType::dr32, 4, 2, 7, {{}, {}}},     // an unknown placement places none
    };
    for (const Case& c : cases) {
        // Each case needs a sheet free of the byes before it: the last one expects none, right
        // after a case of the same size that filled boxes 1, 9 and 16.
        Sheet->SetDrawType(c.type);
        Sheet->SetByePlayers(c.byes, c.groups, c.kind);
        const int groups = static_cast<int>(c.perGroup.size());
        for (int group = 0; group < groups; ++group)
            EXPECT_EQ(ByeBoxesOfGroup(group, Sheet->Places() / 2 / groups), c.perGroup[group])
                << "kind " << c.kind << " group " << group;
    }
    // Without a tournament no byes are placed.
    Sheet->SetTournamentId(0);
    Sheet->SetDrawType(TDrawType::dr8);
    Sheet->SetByePlayers(2, 1, 0);
    EXPECT_EQ(Sheet->GetDrawlabel(0)->PlayerId2(), 0);
}

TEST_F(DrawEntriesTest, ARemovedEntryLeavesEveryRoundItReached)
{
    const QVector<int> players = AddPlayers(4);
    Sheet->SetDrawType(TDrawType::dr8);
    for (const int player : players)
        Sheet->InsertIntoFirstAvailable(player);
    BestOfLegs(3);
    // Two legs win a best of three, and setting them sends the winner on: player 0 to the upper
    // place of box 4, player 3 to its lower place, and after the second win player 0 to the final.
    Sheet->GetDrawlabel(0)->SetLegs1(2);
    Sheet->GetDrawlabel(1)->SetLegs2(2);
    Sheet->GetDrawlabel(4)->SetLegs1(2);
    ASSERT_EQ(Sheet->GetDrawlabel(6)->PlayerId1(), players[0]);
    Exec(QStringLiteral("UPDATE Draw SET Legswon=2 WHERE PlayerId=? AND Matchnum=0"), {players[0]});

    // Starts at box 4, so the entry disappears from there and from the final but stays in box 0,
    // where it was drawn; its opponent in box 4 stays too.
    Sheet->RemovePlayer(players[0], 4, true, true);
    EXPECT_EQ(Sheet->GetDrawlabel(0)->PlayerId1(), players[0]);
    for (const int index : {4, 6}) {
        const TDrawLabel& box = *Sheet->GetDrawlabel(index);
        EXPECT_EQ(box.PlayerId1(), 0) << index;
        EXPECT_TRUE(box.Player1().isEmpty());
        EXPECT_EQ(box.Legs1(), 0);
    }
    EXPECT_EQ(Sheet->GetDrawlabel(4)->PlayerId2(), players[3]);
    // The one row left is that of box 0.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE PlayerId=?"), {players[0]}), 1);

    // A bye goes from its own place only.
    Sheet->InsertPlayer(ByeId, 3, 0, 0, 0, false, false, true);
    Sheet->RemovePlayer(ByeId, 3, false, true);
    EXPECT_EQ(Sheet->GetDrawlabel(3)->PlayerId2(), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE PlayerId=?"), {ByeId}), 0);
}

TEST_F(DrawEntriesTest, ASearchMarksEveryBoxWithTheNameAndForgetsTheLastOne)
{
    Sheet->SetDrawType(TDrawType::dr8);
    Sheet->GetDrawlabel(2)->SetPlayer2(QStringLiteral("John Smith"));
    Sheet->GetDrawlabel(5)->SetPlayer1(QStringLiteral("John Smith"));
    Sheet->GetDrawlabel(1)->SetPlayer1(QStringLiteral("Anna Berg"));
    int hits = 0;
    // The search ignores case and finds part of a name. It returns the first box that matches,
    // here 2, and counts all matches in hits; without a match it returns -1 and sets hits to 0.
    EXPECT_EQ(Sheet->SearchForPlayerPos(QStringLiteral("SMITH"), hits, 0), 2);
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(Sheet->GetDrawlabel(5)->SearchHit());
    EXPECT_EQ(Sheet->GetDrawlabel(5)->StateColour(Qt::white), DefaultSearchColour);
    EXPECT_EQ(Sheet->SearchForPlayerPos(QStringLiteral("berg"), hits, 0), 1);
    EXPECT_EQ(hits, 1);
    // Box 5 was marked by the search before, so a new search must clear the old marks.
    EXPECT_FALSE(Sheet->GetDrawlabel(5)->SearchHit());
    EXPECT_EQ(Sheet->SearchForPlayerPos(QStringLiteral("Nobody"), hits, 0), -1);
    EXPECT_EQ(hits, 0);
}

TEST_F(DrawEntriesTest, EntriesAreNamedByTheKindOfTheDraw)
{
    const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, team);
    const int bea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Day"), 1, team);
    const int cat = AddPlayer(QStringLiteral("Cat"), QStringLiteral("Ray"), 1, team);
    const int pair = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName) VALUES (?,?,?,?)"),
                            {ann, bea, team, QStringLiteral("Kent A")});
    const int triple = Insert(
        QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,TeamId,DisplayName) VALUES (?,?,?,?,'Kent T')"),
        {ann, bea, cat, team});
    const int four = Insert(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,Display) VALUES (?,?,'Four')"),
                            {ann, bea});
    struct Case {
        int matchtype;
        int id;
        TPairsnameshow style;
        QString name;
    };
    // The match type selects the table the id is looked up in, and the style arranges the names
    // for pairs and triples; single players, teams and the four-person entry come out alike under
    // the style used here.
    const Case cases[] = {
        {0, ann, TPairsnameshow::pnLastLastShort, QStringLiteral("Ann Lee-KEN")},
        {1, pair, TPairsnameshow::pnLastLastShort, QStringLiteral("Lee/Day-KEN")},
        {3, pair, TPairsnameshow::pnFirstTwoLastDisplay, QStringLiteral("A.Lee/B.Day-Kent A")},
        {4, four, TPairsnameshow::pnLastLastShort, QStringLiteral("Four")},
        {5, triple, TPairsnameshow::pnShortLastLast, QStringLiteral("KEN-Lee/Day/Ray")},
        {6, team, TPairsnameshow::pnLastLastShort, QStringLiteral("Kent")},
    };
    for (const Case& c : cases) {
        Sheet->SetMatchtype(c.matchtype);
        Sheet->SetPairsname(c.style);
        // Each case writes over the same place, and the false at the end keeps these entries of
        // mixed kinds out of the stored draw.
        Sheet->InsertPlayer(c.id, 2, 0, 0, 0, false, true, false);
        EXPECT_EQ(Sheet->GetDrawlabel(2)->Player1(), c.name) << "match type " << c.matchtype;
    }
    // Pairs widen the boxes.
    EXPECT_EQ(Sheet->LabelWidth(), 230);
    TFourPersTeamData record;
    record.Display = QStringLiteral("kept");
    // An id without a row is no error: the read succeeds and leaves the record untouched, so the
    // caller cannot tell from the result alone whether a team was found.
    EXPECT_TRUE(Sheet->GetTeamById(four + 50, record));
    EXPECT_EQ(record.Display, QStringLiteral("kept"));
    EXPECT_TRUE(Sheet->GetTeamById(four, record));
    EXPECT_EQ(record.TeamID, four);
    EXPECT_EQ(record.P2Id, bea);
    EXPECT_EQ(record.Player1, QStringLiteral("Ann Lee"));

    // An entry that cannot be read fails the operation (its error kept for
    // the owner to tell), not a box without a name; a team that cannot be
    // read leaves the record as it was.
    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE Pairs RENAME TO PairsGone")));
    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE FourPersTeam RENAME TO FourGone")));
    // Forgets earlier messages, so the check below covers only the failed insert.
    Script().ClearShown();
    int rolledBack = 0;
    Sheet->OnWriteRolledBack = [&rolledBack] { ++rolledBack; };
    Sheet->SetMatchtype(1);
    Sheet->InsertPlayer(pair, 5, 0, 0, 0, false, true, false);
    EXPECT_EQ(rolledBack, 1);
    EXPECT_TRUE(Sheet->LastWriteError().contains(QStringLiteral("Pairs")));
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_TRUE(Sheet->GetDrawlabel(5)->Player1().isEmpty());
    const Result<void> read = Sheet->GetTeamById(four, record);
    EXPECT_TRUE(read.error().contains(QStringLiteral("FourPersTeam")));
    EXPECT_EQ(record.TeamID, four);
    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE PairsGone RENAME TO Pairs")));
    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE FourGone RENAME TO FourPersTeam")));

    TQovPlayer player;
    player.SetPName(QStringLiteral("Dan Fox"));
    player.Team().SetTeamShort(QStringLiteral("SUR"));
    Sheet->SetMatchtype(0);
    // The name comes from the record handed in, not from the register, so an id without a stored
    // player will do.
    Sheet->InsertSinglesPlayer(player, 77, 3, 0, 0, 0, false, false, false);
    EXPECT_EQ(Sheet->GetDrawlabel(3)->Player2(), QStringLiteral("Dan Fox-SUR"));
    EXPECT_EQ(Sheet->LabelWidth(), 190);
    // The bye id wins over the name in the record.
    Sheet->InsertSinglesPlayer(player, ByeId, 3, 0, 0, 0, false, true, false);
    EXPECT_EQ(Sheet->GetDrawlabel(3)->Player1(), QStringLiteral("bye"));
}

TEST_F(DrawEntriesTest, DropsPlaceEntriesByTheirSourceAndPlace)
{
    const QVector<int> players = AddPlayers(3);
    Sheet->SetDrawType(TDrawType::dr16);
    // A list box drops only onto the first round, into the half under the mouse.
    EXPECT_TRUE(Sheet->AcceptsDrop(7, TDrawDragSource::dsListBox));
    EXPECT_FALSE(Sheet->AcceptsDrop(8, TDrawDragSource::dsListBox));
    EXPECT_TRUE(Sheet->AcceptsDrop(8, TDrawDragSource::dsRoundRobin));
    // The second argument picks the half, with true for the lower place.
    EXPECT_TRUE(Sheet->DropOnBox(2, true, {TDrawDragSource::dsListBox, players[0], 0, {}}));
    EXPECT_EQ(Sheet->GetDrawlabel(2)->PlayerId2(), players[0]);
    // The same entry again on its own place is fine, elsewhere it is refused.
    EXPECT_TRUE(Sheet->DropOnBox(2, true, {TDrawDragSource::dsListBox, players[0], 0, {}}));
    EXPECT_EQ(Sheet->DropOnBox(4, false, {TDrawDragSource::dsListBox, players[0], 0, {}}).error(),
              QStringLiteral("Error: Player exists in the draw !"));
    // A stored match goes only onto a box of two entries.
    EXPECT_FALSE(Sheet->AcceptsDrop(2, TDrawDragSource::dsMatchGrid));
    // A refused drop must leave the target box empty.
    EXPECT_EQ(Sheet->GetDrawlabel(4)->PlayerId1(), 0);
    // Ids outside the register's range are byes.
    EXPECT_TRUE(Sheet->DropOnBox(4, false, {TDrawDragSource::dsListBox, ByeId, 0, {}}));
    EXPECT_EQ(Sheet->GetDrawlabel(4)->Player1(), QStringLiteral("bye"));
    // A round-robin entry of another player type becomes a bye; a bye above
    // an entry sends nobody on.
    EXPECT_TRUE(Sheet->DropOnBox(2, false, {TDrawDragSource::dsRoundRobin, players[1], 1, {}}));
    EXPECT_EQ(Sheet->GetDrawlabel(2)->PlayerId1(), ByeId);
    EXPECT_EQ(Sheet->GetDrawlabel(9)->PlayerId1(), 0);
    EXPECT_TRUE(Sheet->DropOnBox(3, false, {TDrawDragSource::dsRoundRobin, players[1], 0, {}}));
    EXPECT_EQ(Sheet->GetDrawlabel(3)->PlayerId1(), players[1]);
    // The rows are the entry and the bye in box 2, the bye in box 4 and the entry in box 3; the
    // repeated drop on the same place has added none.
    EXPECT_EQ(DrawRows().size(), 4);
    // Nothing is dropped while dropping is off or without a tournament.
    Sheet->SetAllowDrop(false);
    EXPECT_FALSE(Sheet->DropOnBox(5, false, {TDrawDragSource::dsListBox, players[2], 0, {}}));
    EXPECT_EQ(Sheet->GetDrawlabel(5)->PlayerId1(), 0);
    Sheet->SetAllowDrop(true);
    // Dropping is allowed again first, so the refusal below can only come from the tournament id
    // of 0.
    Sheet->SetTournamentId(0);
    EXPECT_FALSE(Sheet->AcceptsDrop(5, TDrawDragSource::dsListBox));
}

TEST_F(DrawEntriesTest, ARefusedWriteIsKeptForTheOwnerAndChangesNoRow)
{
    const QVector<int> players = AddPlayers(2);
    Sheet->SetDrawType(TDrawType::dr8);
    Sheet->InsertIntoFirstAvailable(players[0]);
    Sheet->InsertIntoFirstAvailable(players[1]);
    // SQLite runs the trigger before each delete and aborts the statement with this text, which
    // must turn up in the sheet's last error.
    Exec(QStringLiteral("CREATE TRIGGER NoDelete BEFORE DELETE ON Draw BEGIN SELECT RAISE(ABORT, 'rows kept'); END"));
    int rolledBack = 0;
    Sheet->OnWriteRolledBack = [&rolledBack] { ++rolledBack; };
    Sheet->RemovePlayer(players[1], 0, false, true);
    EXPECT_EQ(rolledBack, 1);
    EXPECT_TRUE(Sheet->LastWriteError().contains(QStringLiteral("rows kept")));
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_EQ(DrawRows().size(), 2);
    // The sheet itself keeps the change; the window reloads the stored rows.
    EXPECT_EQ(Sheet->GetDrawlabel(0)->PlayerId2(), 0);
}

TEST_F(DrawEntriesTest, ABoxTellsOnlyOfChangedLegs)
{
    TCustomDrawLabel box(3);
    int scoreSets = 0;
    int changes = 0;
    box.OnScoreSet = [&](TCustomDrawLabel&) { ++scoreSets; };
    box.OnChange = [&](TCustomDrawLabel&) { ++changes; };
    // Both setters are given the value the box already holds, so neither callback may fire.
    box.SetLegs1(0);
    box.SetPlayer1(QString());
    EXPECT_EQ(scoreSets, 0);
    EXPECT_EQ(changes, 0);
    box.SetLegs1(2);
    box.SetLegs2(1);
    EXPECT_EQ(scoreSets, 2);
    // Resetting takes the legs back to 0 without telling of a score, so a reset cannot pass for a
    // result.
    box.ResetLegs(true);
    EXPECT_EQ(box.Legs1(), 0);
    EXPECT_EQ(scoreSets, 2);
    box.SetSeed1(4);
    box.SetIsWalkover(true);
    // The setters before this line have raised the count by a number that is not checked here, so
    // the colour change is measured from this point.
    const int beforeColour = changes;
    box.SetWOColour(DefaultWalkoverColour);
    EXPECT_EQ(changes, beforeColour + 1);
    box.Clear();
    EXPECT_EQ(box.Seed1(), 0);
    EXPECT_FALSE(box.IsWalkover());
    // An emptied box has the texts "0" and "00:00", not empty ones.
    EXPECT_EQ(box.Board(), QStringLiteral("0"));
    EXPECT_EQ(box.Time(), QStringLiteral("00:00"));
}

TEST(DrawByes, EveryDrawSizeTakesItsByesWhereTheWindowPlacesThem)
{
    // The draw window places byes in box order for 8 and 16 places, else
    // evenly in the groups of 32 places (16 boxes), the entry beside each
    // bye going on at once.
    const QList<int> order16{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2};
    for (int type = 0; type <= 8; ++type) {
        DrawSheet sheet;
        // A sheet without a tournament places no byes, so an id is set although no database is
        // connected.
        sheet.SetTournamentId(1);
        sheet.SetDrawType(TDDrawhelper::IntToDrawtype(type));
        const int places = sheet.Places();
        SCOPED_TRACE(places);
        // Each first-round box gets one entry in its upper place, with its box index plus 1 as its
        // id, so an entry found in the next round tells where it came from.
        for (int index = 0; index < places / 2; ++index)
            sheet.InsertPlayer(index + 1, index, 0, 0, 0, false, true, false);
        // One bye more than half of the boxes, so that the groups cannot share them evenly: 64
        // places have 32 boxes and 17 byes, which go 9 to the first group and 8 to the second.
        const int byes = places / 4 + 1;
        const int kind = places <= 16 ? 0 : 1;
        sheet.SetByePlayers(byes, sheet.Groups(), kind);
        const int groups = sheet.Groups();
        const int perGroup = places / 2 / groups;
        QList<int> expected;
        for (int group = 0; group < groups; ++group) {
            // The first groups take one bye more until the remainder is used up; the placement in
            // box order puts all byes into its one group.
            const int count = kind == 0 ? byes : byes / groups + (group < byes % groups ? 1 : 0);
            for (int i = 0; i < count; ++i)
                expected << group * perGroup + (kind == 0 ? i + 1 : order16[i]) - 1;
        }
        // The loop below finds the byes in box order, so the spread order has to be sorted before
        // the comparison.
        std::sort(expected.begin(), expected.end());
        QList<int> found;
        for (int index = 0; index < places / 2; ++index) {
            const TDrawLabel& box = *sheet.GetDrawlabel(index);
            if (box.PlayerId2() != ByeId)
                continue;
            found << index;
            const TDrawLabel& next = *sheet.GetDrawlabel(NextBoxIndex(places, index));
            // The next box must already hold the entry, in its upper place if it comes from an
            // even box and in its lower place if from an odd one.
            EXPECT_EQ(index % 2 == 0 ? next.PlayerId1() : next.PlayerId2(), index + 1) << index;
        }
        EXPECT_EQ(found, expected);
    }
}
