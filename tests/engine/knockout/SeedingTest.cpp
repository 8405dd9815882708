#include "domain/knockout/BoxNumbering.h"
#include "storage/knockout/QovDraw.h"
#include "tests/engine/knockout/KnockoutFixture.h"

#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The first rounds as "upper v lower" per line, from the seed positions.
QStringList FirstRound(int APlaces)
{
    // Each line has one upper and one lower place, hence half as many lines as places.
    std::vector<QString> upper(static_cast<std::size_t>(APlaces / 2));
    std::vector<QString> lower(upper.size());
    for (int seed = 1; seed <= APlaces; ++seed) {
        const TQovSeeds place = TQovDraw::SeedPosInDraw(seed, APlaces);
        (place.Pos ? upper : lower)[static_cast<std::size_t>(place.Seed - 1)] = QString::number(seed);
    }
    QStringList lines;
    for (std::size_t line = 0; line < upper.size(); ++line)
        lines << upper[line] + QStringLiteral(" v ") + lower[line];
    return lines;
}

// The round (1-based) in which two first-round lines can meet at the earliest.
int MeetingRound(int ALineA, int ALineB)
{
    int round = 1;
    for (int a = ALineA - 1, b = ALineB - 1; a != b; a /= 2, b /= 2)
        ++round;
    return round;
}

}  // namespace

TEST(SeedPositions, FirstRoundsPairSeedsFromTheOutsideIn)
{
    // The two seeds of a line add up to the number of places plus 1, here 9. Seeds 1 and 2 stand
    // at opposite ends of the draw.
    EXPECT_EQ(FirstRound(8).join(u','), QStringLiteral("1 v 8,4 v 5,3 v 6,2 v 7"));
    EXPECT_EQ(FirstRound(16).join(u','),
              QStringLiteral("1 v 16,8 v 9,5 v 12,4 v 13,3 v 14,6 v 11,7 v 10,2 v 15"));
    EXPECT_EQ(FirstRound(32).join(u','),
              QStringLiteral("1 v 32,16 v 17,9 v 24,8 v 25,5 v 28,12 v 21,13 v 20,4 v 29,3 v 30,14 v 19,11 v 22,"
                             "6 v 27,7 v 26,10 v 23,15 v 18,2 v 31"));
    // Of the 32 lines the first quarter is compared in full, then the lines around the middle,
    // where seed 4 closes the upper half and seed 3 opens the lower one, and the last line.
    const QStringList draw64 = FirstRound(64);
    EXPECT_EQ(draw64.mid(0, 8).join(u','),
              QStringLiteral("1 v 64,32 v 33,17 v 48,16 v 49,9 v 56,24 v 41,25 v 40,8 v 57"));
    EXPECT_EQ(draw64[15], QStringLiteral("4 v 61"));
    EXPECT_EQ(draw64[16], QStringLiteral("3 v 62"));
    EXPECT_EQ(draw64[31], QStringLiteral("2 v 63"));

    QList<int> lines;
    for (int seed = 1; seed <= 8; ++seed)
        lines << TQovDraw::SeedPosInDraw(seed, 8).Seed;
    // The list reads the same in both directions because seeds s and 9 - s share a line.
    EXPECT_EQ(lines, (QList<int>{1, 4, 3, 2, 2, 3, 4, 1}));
}

TEST(SeedPositions, EverySeedOfEverySizeHasItsOwnPlaceAndTopSeedsMeetLate)
{
    for (int places = 8; places <= 2048; places *= 2) {
        SCOPED_TRACE(places);
        const int rounds = RoundCount(places);
        // Holds line and side of every place given out. As there are as many seeds as places and
        // each line is within range, a draw without a repeat fills every place exactly once.
        std::set<std::pair<int, bool>> taken;
        for (int seed = 1; seed <= places; ++seed) {
            const TQovSeeds place = TQovDraw::SeedPosInDraw(seed, places);
            ASSERT_GE(place.Seed, 1);
            ASSERT_LE(place.Seed, places / 2);
            EXPECT_EQ(place.Pos, seed <= places / 2) << seed;
            EXPECT_TRUE(taken.insert({place.Seed, place.Pos}).second) << "seed " << seed << " shares a place";
            // The opponents of a full first round: in a draw of 32, seed 5 and seed 28 share a
            // line.
            EXPECT_EQ(place.Seed, TQovDraw::SeedPosInDraw(places + 1 - seed, places).Seed);
        }
        EXPECT_EQ(TQovDraw::SeedPosInDraw(1, places).Seed, 1);
        EXPECT_EQ(TQovDraw::SeedPosInDraw(2, places).Seed, places / 2);
        EXPECT_TRUE(TQovDraw::SeedPosInDraw(2, places).Pos);
        EXPECT_EQ(TQovDraw::SeedPosInDraw(places, places).Seed, 1);
        EXPECT_FALSE(TQovDraw::SeedPosInDraw(places, places).Pos);
        // The best 2^k seeds meet no earlier than the round of the last 2^k:
        // seeds 1 and 2 in the final, 1 to 4 in the semi-finals and so on.
        for (int k = 1; (1 << k) <= places / 2; ++k) {
            // With 8 places there are 3 rounds: k = 1 demands round 3 for seeds 1 and 2, k = 2 at
            // least round 2 for seeds 1 to 4. The loop ends at half the places, where each of the
            // best seeds has a line to itself. At 2048 places that is 523,776 pairs, so the
            // assertion stops at the first bad one.
            const int best = 1 << k;
            for (int a = 1; a <= best; ++a)
                for (int b = a + 1; b <= best; ++b)
                    ASSERT_GE(MeetingRound(TQovDraw::SeedPosInDraw(a, places).Seed,
                                           TQovDraw::SeedPosInDraw(b, places).Seed),
                              rounds - k + 1)
                        << "seeds " << a << " and " << b;
        }
    }
}

TEST(SeedPositions, UnknownSizesAndSeedsGoToTheFirstLine)
{
    // The pairs are seed 0, a negative seed, a size that is no power of two, a size above 2048 and
    // a seed above the number of places. The answer equals the true place of seed 1, so the result
    // alone does not tell a caller that the input was out of range.
    for (const auto& [seed, places] : {std::pair{0, 32}, {-3, 32}, {5, 12}, {1, 4096}, {33, 32}}) {
        const TQovSeeds place = TQovDraw::SeedPosInDraw(seed, places);
        EXPECT_EQ(place.Seed, 1) << seed << " in " << places;
        EXPECT_TRUE(place.Pos);
    }
    // Seeds above 512 have places of their own in the large draws.
    EXPECT_EQ(TQovDraw::SeedPosInDraw(513, 1024).Seed, TQovDraw::SeedPosInDraw(512, 1024).Seed);
    EXPECT_FALSE(TQovDraw::SeedPosInDraw(513, 1024).Pos);
    EXPECT_NE(TQovDraw::SeedPosInDraw(513, 2048).Seed, 1);

    // A draw of 8 has boxes 0 to 3, then 4 and 5, then the final, 6. Box 2 leads to 4 + 2 / 2 = 5
    // and, being even, to the upper side; box 5 is odd and leads to the lower side of 6. The final
    // has no next box and returns itself.
    bool upper = false;
    EXPECT_EQ(TQovDraw::FindNextPosInDraw(6, 8, upper), 6);
    EXPECT_EQ(TQovDraw::FindNextPosInDraw(5, 8, upper), 6);
    EXPECT_FALSE(upper);
    EXPECT_EQ(TQovDraw::FindNextPosInDraw(2, 8, upper), 5);
    EXPECT_TRUE(upper);
}

class SeedingTest : public DrawDatabaseTest {
protected:
    std::unique_ptr<TQovDraw> NewDraw() { return std::make_unique<TQovDraw>(Db()); }

    QStringList SeedingRows()
    {
        // Sorting by ID within a seed number keeps a seed stored twice visible as two rows in a
        // fixed order.
        QStringList rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT Seed,PlayerId FROM Seeding ORDER BY Seed,ID")));
        for (query->First(); !query->Eof(); query->Next())
            rows << QStringLiteral("%1:%2").arg(query->AsInteger(QStringLiteral("Seed"))).arg(
                query->AsInteger(QStringLiteral("PlayerId")));
        return rows;
    }
};

TEST_F(SeedingTest, ARefusedPlaceKeepsEveryRowOutAndTellsTheEngineText)
{
    // The trigger refuses only the Draw rows. That Seeding is empty as well shows that the list is
    // rolled back together with the places.
    Exec(QStringLiteral("CREATE TRIGGER RefuseDraw BEFORE INSERT ON Draw BEGIN SELECT RAISE(ABORT,'refused'); END"));
    auto draw = NewDraw();
    const Result<void> saved = draw->SaveSeeds(Tournament, 8, {{1, 11, false}, {2, 12, false}}, 0);
    ASSERT_FALSE(saved.ok());
    // The database's own message must reach the caller, not just the fact of a failure.
    EXPECT_TRUE(saved.error().contains(QStringLiteral("refused"))) << saved.error().toStdString();
    EXPECT_TRUE(SeedingRows().isEmpty());
    EXPECT_TRUE(DrawRows().isEmpty());
}

// A transaction that cannot begin (here: one of somebody else's is open on
// the connection) writes nothing, where the seeds would otherwise land in
// the other's transaction.
TEST_F(SeedingTest, SeedsAreNotWrittenWhenTheirTransactionCannotBegin)
{
    auto draw = NewDraw();
    Exec(QStringLiteral("BEGIN"));
    const Result<void> saved = draw->SaveSeeds(Tournament, 8, {{1, 11, false}, {2, 12, false}}, 0);
    // Committing the outer transaction before the checks matters: seeds that had slipped into it
    // would now be stored and found.
    Exec(QStringLiteral("COMMIT"));
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(SeedingRows().isEmpty());
    EXPECT_TRUE(DrawRows().isEmpty());
}

TEST_F(SeedingTest, SeedsAreStoredInTheListAndInTheirPlacesOnce)
{
    auto draw = NewDraw();
    const TQovSeedinglist seeds{{1, 11, false}, {2, 12, false}, {3, 13, false}, {4, 14, false}};
    ASSERT_TRUE(draw->SaveSeeds(Tournament, 8, seeds, 0));
    // The second save differs only in seed 1. Entry 11 must vanish from both tables, and the three
    // unchanged seeds must not appear twice.
    ASSERT_TRUE(draw->SaveSeeds(Tournament, 8, {{1, 21, false}, {2, 12, false}, {3, 13, false}, {4, 14, false}}, 0));
    EXPECT_EQ(SeedingRows(), (QStringList{u"1:21"_s, u"2:12"_s, u"3:13"_s, u"4:14"_s}));
    EXPECT_EQ(DrawRows(), (QStringList{u"0:U:21:0"_s, u"1:U:14:0"_s, u"2:U:13:0"_s, u"3:U:12:0"_s}));
    EXPECT_EQ(Number(QStringLiteral("SELECT Seed FROM Draw WHERE PlayerId=13")), 3);

    const TQovSeedinglist stored = draw->GetSeeds(Tournament).valueOr({});
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].PlayerId, 21);
    EXPECT_EQ(stored[3].Seed, 4);
    EXPECT_EQ(draw->PlayerSeeding(Tournament, 13), 3);
    // 0 means not seeded.
    EXPECT_EQ(draw->PlayerSeeding(Tournament, 99), 0);
    // The result is the number of deleted seeds, so a second call gives 0. The fallback -1 keeps a
    // failed delete from passing as "nothing deleted", as the one-element fallback below does for
    // a failed read.
    EXPECT_EQ(draw->DeleteSeed(Tournament, 13).valueOr(-1), 1);
    EXPECT_EQ(draw->DeleteSeed(Tournament, 13).valueOr(-1), 0);
    EXPECT_TRUE(draw->GetSeeds(2).valueOr({{}}).empty());
}

TEST_F(SeedingTest, ASeedFacingAByeAlsoStandsInTheSecondRound)
{
    // The bye waits on the lower side of box 3, opposite seed 2. Box 3 leads to 4 + 3 / 2 = 5,
    // lower side, where entry 12 appears a second time; seed 1 faces no bye and stays in box 0
    // alone.
    Exec(QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (1,3,0,999999)"));
    auto draw = NewDraw();
    ASSERT_TRUE(draw->SaveSeeds(Tournament, 8, {{1, 11, false}, {2, 12, false}}, 0));
    EXPECT_EQ(DrawRows(), (QStringList{u"0:U:11:0"_s, u"3:U:12:0"_s, u"3:L:999999:0"_s, u"5:L:12:0"_s}));
    EXPECT_EQ(Number(QStringLiteral("SELECT Seed FROM Draw WHERE Matchnum=5")), 2);
}

TEST_F(SeedingTest, ADrawMayBeSeededOnlyWhileNoOtherEntryStandsInIt)
{
    // The first argument of IsDrawEmpty is the number of seeds that may already stand there: byes
    // and seeds 1 to that number do not count as entries. That is why seed 5 blocks a draw of four
    // seeds but not one of five. Each fallback is the opposite of the expected answer, so a failed
    // query cannot pass.
    auto draw = NewDraw();
    ASSERT_TRUE(draw->SaveSeeds(Tournament, 16, {{1, 11, false}, {2, 12, false}, {3, 13, false}, {4, 14, false}}, 0));
    Exec(QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (1,5,0,999999)"));
    EXPECT_TRUE(draw->IsDrawEmpty(4, Tournament).valueOr(false));
    // An unseeded entry would be lost when seeds are written over the draw.
    Exec(QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Seed) VALUES (1,6,0,30,0)"));
    EXPECT_FALSE(draw->IsDrawEmpty(4, Tournament).valueOr(true));
    Exec(QStringLiteral("UPDATE Draw SET Seed=5 WHERE PlayerId=30"));
    EXPECT_FALSE(draw->IsDrawEmpty(4, Tournament).valueOr(true));
    EXPECT_TRUE(draw->IsDrawEmpty(5, Tournament).valueOr(false));
    // The object's tournament wins over the argument.
    draw->SetTournamentId(2);
    // Tournament 2 has no rows, so it is empty even with no seeds allowed, while tournament 1
    // would not be.
    EXPECT_TRUE(draw->IsDrawEmpty(0, Tournament).valueOr(false));
}

TEST_F(SeedingTest, ADrawOf2048PlacesTakes1024SeedsInPlacesOfTheirOwn)
{
    // Half the places are seeded, one in each of the 1024 first-round boxes. Entry ids are 1000
    // plus the seed, so 1001 in box 0 is seed 1 and 1002 in the last box is seed 2. Without byes
    // no seed gets a second row, and the count stays at 1024.
    TQovSeedinglist seeds;
    for (int seed = 1; seed <= 1024; ++seed)
        seeds.push_back({seed, 1000 + seed, false});
    auto draw = NewDraw();
    ASSERT_TRUE(draw->SaveSeeds(Tournament, 2048, seeds, 0));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw")), 1024);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(DISTINCT Matchnum) FROM Draw")), 1024);
    EXPECT_EQ(Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE Matchnum=0")), 1001);
    EXPECT_EQ(Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE Matchnum=1023")), 1002);
}
