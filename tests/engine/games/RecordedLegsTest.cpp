// The recorded legs of the replaying computer: the ".mpl" file, the legs of
// a database and the visits thrown from them in a match.

#include "engine/games/Autobase.h"
#include "tests/domain/scoring/SheetFixture.h"
#include "tests/storage/db/DatabaseFileFixture.h"

#include <QtEndian>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The name is the first argument here, but the braces fill TThelegs with the visits first and the
// name second, so this line depends on the order of its fields.
TThelegs Leg(const QString& AWho, QVector<int> AScores)
{
    return {std::move(AScores), AWho};
}

bool SameLegs(const QVector<TThelegs>& AOne, const QVector<TThelegs>& AOther)
{
    // The sizes are compared first, since the loop uses the index of AOne on AOther as well.
    if (AOne.size() != AOther.size())
        return false;
    for (qsizetype i = 0; i < AOne.size(); ++i)
        if (AOne[i].Who != AOther[i].Who || AOne[i].Scores != AOther[i].Scores)
            return false;
    return true;
}

// The legs in the order the unique engine of ASeed deals them.
QVector<TThelegs> Dealt(const QVector<TThelegs>& ALegs, quint32 ASeed)
{
    TRandomEngine engine(ASeed);
    engine.Unique = true;
    // A unique engine gives each number of the range once, so n draws from 1 to n touch every leg
    // once; the numbers start at 1, hence the -1 on the index. Draws of 3, 1, 2 would deal legs 2,
    // 0, 1. The tests rely on the replaying computer drawing in just this way from the same seed.
    engine.SetMinNumber(1);
    engine.SetMaxNumber(int(ALegs.size()));
    QVector<TThelegs> dealt;
    for (qsizetype i = 0; i < ALegs.size(); ++i)
        dealt.append(ALegs.at(engine.GetRandom() - 1));
    return dealt;
}

// Gives the four bytes of a count with the lowest byte first on any host: 2 becomes 02 00 00 00.
QByteArray Int32(qint32 AValue)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(AValue, bytes.data());
    return bytes;
}

class RecordedLegsFile : public DatabaseFileTest {};

TEST_F(RecordedLegsFile, WritingAndReadingKeepsEveryLegInOrder)
{
    TAutobase base;
    // The legs cover a name outside Latin-1 with a surrogate pair, a first visit of 0, and a leg
    // without a name, which must come back with an empty name and not be dropped.
    const QVector<TThelegs> legs{Leg(u"Ann Lee"_s, {180, 140, 100, 81}), Leg(u"Zoë Ørsted 😀"_s, {0, 60, 45, 180, 76, 140}),
                                 Leg(QString(), {170})};
    base.SetLegs(legs);
    const QString file = TempPath(u"legs.mpl"_s);
    ASSERT_TRUE(base.SaveDataToDisk(file));

    TAutobase other;
    ASSERT_TRUE(other.GetDataFromDisk(file));
    EXPECT_TRUE(SameLegs(other.Legs(), legs));
    // After a read the replay stands at the first leg with no score prepared.
    EXPECT_EQ(other.CurrentLeg(), 0);
    EXPECT_EQ(other.CurrentScore(), 0);
}

TEST_F(RecordedLegsFile, TheBytesOfAFile)
{
    TAutobase base;
    base.SetLegs({Leg(u"Bo"_s, {60, 41}), Leg(u"\u00C5"_s, {0})});
    const QString file = TempPath(u"bytes.mpl"_s);
    ASSERT_TRUE(base.SaveDataToDisk(file));
    // After the count, each leg is a marker byte 0xFF, the length of the name in bytes, the name
    // in UTF-16 with the low byte first, the number of visits less one, and one byte per visit.
    // "Bo" thus has length 4, and its two visits 60 and 41 are announced by 1. The explicit sizes
    // 9 and 6 keep the zero bytes inside the literals, and the literals are split because a hex
    // escape would swallow a following "B" as another digit.
    const QByteArray expected = Int32(2) + QByteArray("\xFF\x04" "B\0o\0" "\x01" "\x3C\x29", 9)
                                + QByteArray("\xFF\x02" "\xC5\0" "\x00" "\x00", 6);
    // Both sides are turned into hex text so that a failure prints readable bytes.
    EXPECT_EQ(test::FileBytes(file).toHex(' '), expected.toHex(' '));
}

TEST_F(RecordedLegsFile, WhatTheFormatCannotHoldIsCutNotCorrupted)
{
    TAutobase base;
    QVector<int> longLeg(300, 20);
    // The count byte holds at most 255, which stands for 256 visits, so index 255 is the last
    // visit kept; the 7 there marks it among the twenties.
    longLeg[255] = 7;
    // The name has 126 + 2 = 128 UTF-16 units or 256 bytes, one more than the length byte can
    // hold. The 127 units that would fit end in half of the surrogate pair, so the cut falls back
    // to 126.
    const QString longName = QString(126, u'x') + u"😀"_s;
    base.SetLegs({Leg(longName, longLeg), Leg(u"empty"_s, {}), Leg(u"last"_s, {3})});
    const QString file = TempPath(u"long.mpl"_s);
    ASSERT_TRUE(base.SaveDataToDisk(file));

    TAutobase other;
    ASSERT_TRUE(other.GetDataFromDisk(file));
    // The stored count has to leave the empty leg out too, because a file that announces more legs
    // than it holds is refused on reading.
    ASSERT_EQ(other.Legs().size(), 2) << "a leg without visits is left out";
    EXPECT_EQ(other.Legs()[0].Who, QString(126, u'x')) << "the name is cut before a character split in two";
    EXPECT_EQ(other.Legs()[0].Scores.size(), 256);
    EXPECT_EQ(other.Legs()[0].Scores.last(), 7);
    EXPECT_EQ(other.Legs()[1].Who, u"last"_s);
}

TEST_F(RecordedLegsFile, ALegWithoutMarkerHasNoNameAndNoCountMeansNoLegs)
{
    const QString file = TempPath(u"plain.mpl"_s);
    // The first byte is not 0xFF, so no name length and no name follow it; the next byte, 1,
    // announces two visits, 0x64 = 100 and 0x2D = 45.
    test::WriteFileBytes(file, Int32(1) + QByteArray("\x00\x01\x64\x2D", 4));
    TAutobase base;
    ASSERT_TRUE(base.GetDataFromDisk(file));
    ASSERT_EQ(base.Legs().size(), 1);
    EXPECT_TRUE(base.Legs()[0].Who.isEmpty());
    EXPECT_EQ(base.Legs()[0].Scores, (QVector<int>{100, 45}));

    // The base still holds the leg read above, so an empty list shows that a count of 0 or below
    // succeeds and replaces the old legs. The bytes after such a count are not read as a leg.
    for (const qint32 count : {0, -3}) {
        test::WriteFileBytes(file, Int32(count) + QByteArray("\xFF\x00\x00\x3C", 4));
        ASSERT_TRUE(base.GetDataFromDisk(file));
        EXPECT_TRUE(base.Legs().isEmpty()) << count;
    }
}

TEST_F(RecordedLegsFile, ADamagedFileIsRefusedAndChangesNothing)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
    };
    // Each entry breaks one rule of the format. The huge count has only four bytes behind it, the
    // cut name announces 8 bytes and has 2, a name of 3 bytes is no whole number of UTF-16 units,
    // the count byte 5 announces six visits where two follow, and 0xB5 is 181.
    const std::vector<Case> cases{
        {"empty", QByteArray()},
        {"short count", QByteArray("\x01\x00", 2)},
        {"a leg missing", Int32(2) + QByteArray("\xFF\x00\x00\x3C", 4)},
        {"a count far beyond the file", Int32(0x7FFFFFFF) + QByteArray("\xFF\x00\x00\x3C", 4)},
        {"name cut short", Int32(1) + QByteArray("\xFF\x08" "A\0", 4)},
        {"name of odd length", Int32(1) + QByteArray("\xFF\x03" "A\0B" "\x00\x3C", 7)},
        {"visits cut short", Int32(1) + QByteArray("\xFF\x00\x05\x3C\x3C", 5)},
        {"a visit above 180", Int32(1) + QByteArray("\xFF\x00\x00\xB5", 4)},
    };
    // The list is filled before each read, so a reader that stored legs before it had checked the
    // whole file would be caught.
    const QVector<TThelegs> kept{Leg(u"Kept"_s, {100, 100})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = TempPath(u"damaged.mpl"_s);
        test::WriteFileBytes(file, c.Bytes);
        TAutobase base;
        base.SetLegs(kept);
        const Result<void> read = base.GetDataFromDisk(file);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), u"\"%1\" is no autoplay match data file or it is damaged."_s.arg(file));
        EXPECT_TRUE(SameLegs(base.Legs(), kept));
    }
    TAutobase base;
    // A file that cannot be opened gets a message of its own, apart from the one for damaged
    // contents.
    const Result<void> missing = base.GetDataFromDisk(TempPath(u"missing.mpl"_s));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().startsWith(u"Cannot read"_s));
}

// A database with the saved legs of two matches: match 1 (501) between
// players 1 and 2, match 2 (301) and match 3 (501, a split team match
// between players 3 and 4).
class RecordedLegsFromDatabase : public DatabaseFileTest {
protected:
    void SetUp() override
    {
        DatabaseFileTest::SetUp();
        File = NewDatabase(u"legs.qov"_s);
        auto connection = Connect(File);
        // The game format also goes in as the start score of the leg. The grid text holds pairs of
        // a score and the points left after it, as in "180;321;" from 501. An ASSERT in here
        // leaves only the lambda, not SetUp.
        const auto add = [&](int AMatch, int ALeg, int APlayer, const QString& AName, int AFormat, int ALeft,
                             int ATotal, const QString& AGrid) {
            DbQuery query(connection.get());
            ASSERT_TRUE(query.ExecSQL(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FPlayerId,FPlayerName,FGameFormat,"
                                      "FPointsleft,FTotalInLeg,FLegStartPoints,Gridtext) VALUES (?,?,?,?,?,?,?,?,?)"_s,
                                      {AMatch, ALeg, APlayer, AName, AFormat, ALeft, ATotal, AFormat, AGrid}))
                << query.LastError().toStdString();
        };
        // Leg 2 goes in before leg 1, so the order of insertion cannot pass for the order of the
        // legs.
        add(1, 2, 1, u"Ann"_s, 501, 0, 501, u"180;321;180;141;141;0;"_s);
        add(1, 2, 2, u"Bob"_s, 501, 201, 300, u"100;401;100;301;100;201;"_s);
        // The row claims 501 scored and 0 left, but its readable visits give 140 + 121 = 261; the
        // empty pair and the "x" add nothing.
        add(1, 1, 2, u"Bob"_s, 501, 0, 501, u"140;361;;;121;240;x;240;"_s);
        add(1, 1, 1, u"Ann"_s, 501, 81, 420, u"140;361;140;221;140;81;"_s);
        add(1, 3, 1, u"Ann"_s, 501, 0, 501, u"100;401;100;301;100;201;101;100;100;0;"_s);
        // Points left 0 without the whole start score scored: not a won leg.
        add(1, 4, 2, u"Bob"_s, 501, 0, 400, u"100;301;"_s);
        add(2, 1, 1, u"Ann"_s, 301, 0, 301, u"180;121;121;0;"_s);
        add(3, 1, 3, u"Cy"_s, 501, 0, 501, u"180;321;180;141;141;0;"_s);
        add(3, 2, 4, u"Di"_s, 501, 0, 501, u"60;441;180;261;180;81;81;0;"_s);
        add(3, 3, 5, u"Ed"_s, 501, 0, 501, u"180;321;180;141;141;0;"_s);
        // A player id beyond 16 bits.
        add(3, 4, 70000, u"Fay"_s, 501, 0, 501, u"100;401;180;221;180;41;41;0;"_s);
    }

    // The legs loaded, by who threw them, with their visits, in leg order
    // (the seeded shuffle undone).
    QStringList Loaded(int AMatchId, int AStartScore, const std::vector<int>& APlayers)
    {
        TAutobase base;
        // Loading shuffles the legs, and the fixed seed lets the code below work out that shuffle
        // again.
        base.SetRandomEngine(TRandomEngine(7));
        const Result<bool> filled = base.FillTheScores(DatabaseConnectionString(File), AMatchId, AStartScore, APlayers);
        // EXPECT is used because ASSERT needs a function that returns void; the check below then
        // ends the helper with an empty list.
        EXPECT_TRUE(filled) << filled.error().toStdString();
        if (!filled || !filled.value())
            return {};
        QVector<TThelegs> order;
        for (const TThelegs& leg : base.Legs())
            order.append(leg);
        // The same deal over the indexes gives where each leg went.
        QVector<TThelegs> indexes;
        for (qsizetype i = 0; i < order.size(); ++i)
            indexes.append(Leg(QString::number(i), {}));
        const QVector<TThelegs> dealt = Dealt(indexes, 7);
        QVector<TThelegs> unshuffled(order.size());
        // If the deal gives the names 2, 0, 1, the first loaded leg goes back to place 2, the
        // second to 0 and the third to 1.
        for (qsizetype k = 0; k < dealt.size(); ++k)
            unshuffled[dealt[k].Who.toInt()] = order[k];
        QStringList texts;
        for (const TThelegs& leg : unshuffled) {
            QStringList visits;
            for (const int visit : leg.Scores)
                visits << QString::number(visit);
            texts << leg.Who + u':' + visits.join(u',');
        }
        return texts;
    }

    QString File;
};

TEST_F(RecordedLegsFromDatabase, TheWonLegsOfTheFiltersInLegOrder)
{
    struct Case {
        const char* Name;
        int MatchId;
        int StartScore;
        std::vector<int> Players;
        QStringList Legs;
    };
    const QString ann2 = u"Ann:180,180,141"_s;
    const QString ann3 = u"Ann:100,100,100,101,100"_s;
    const QString fay = u"Fay:100,180,180,41"_s;
    // Bob's won leg 1 holds visits of 261 only: it is never thrown again.
    const std::vector<Case> cases{
        {"one player of a match", 1, 0, {1}, {ann2, ann3}},
        {"both players of a match", 1, 0, {}, {ann2, ann3}},
        {"the other player, whose leg does not add up", 1, 0, {2}, {}},
        {"all players at 501",
         0,
         501,
         {},
         {u"Cy:180,180,141"_s, ann2, u"Di:60,180,180,81"_s, ann3, u"Ed:180,180,141"_s, fay}},
        {"all players at 301", 0, 301, {}, {u"Ann:180,121"_s}},
        {"both players of a team match's singles", 3, 0, {3, 4}, {u"Cy:180,180,141"_s, u"Di:60,180,180,81"_s}},
        {"the right player of a team match's singles", 3, 0, {4}, {u"Di:60,180,180,81"_s}},
        {"a player whose id needs more than 16 bits", 3, 0, {3, 70000}, {u"Cy:180,180,141"_s, fay}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loaded(c.MatchId, c.StartScore, c.Players), c.Legs) << c.Name;
}

TEST_F(RecordedLegsFromDatabase, NoLegOrNoFileLeavesTheListAsItWas)
{
    TAutobase base;
    base.SetLegs({Leg(u"Kept"_s, {60})});
    // No row has player 9. Finding nothing is a successful read with the value false, while the
    // unreachable file further down is an error; both leave the old legs in place.
    const Result<bool> none = base.FillTheScores(DatabaseConnectionString(File), 1, 0, {9});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value());
    ASSERT_EQ(base.Legs().size(), 1);
    EXPECT_EQ(base.Legs()[0].Who, u"Kept"_s);

    const Result<bool> broken =
        base.FillTheScores(DatabaseConnectionString(TempPath(u"no/such/folder/x.qov"_s)), 1, 0, {1});
    EXPECT_FALSE(broken);
    EXPECT_EQ(base.Legs().size(), 1);
}

TEST(RecordedLegsShuffle, EveryOrderComesUpAndNoLegIsLostOrDoubled)
{
    TAutobase base;
    base.SetRandomEngine(TRandomEngine(11));
    base.SetLegs({Leg(u"a"_s, {1}), Leg(u"b"_s, {2}), Leg(u"c"_s, {3})});
    QSet<QString> orders;
    for (int i = 0; i < 200; ++i) {
        base.RandomizeLegs();
        QString order;
        for (const TThelegs& leg : base.Legs())
            order += leg.Who;
        // Sorting the letters must give "abc" after each shuffle, which shows a lost or doubled
        // leg at once.
        QString sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, u"abc"_s);
        orders.insert(order);
    }
    // Three legs have 3 * 2 * 1 = 6 orders; the fixed seed makes the 200 shuffles the same in each
    // run.
    EXPECT_EQ(orders.size(), 6);
}

class ReplayedVisits : public TwoSheets {};

TEST_F(ReplayedVisits, EachLegOfTheMatchThrowsTheNextRecordedLegAndStartsAgainAfterTheLast)
{
    Format(TGameType::gtLegMatch, 9);
    TAutobase base;
    base.SetRandomEngine(TRandomEngine(3));
    // Each leg adds up to 501, so its last visit wins the leg: 100 + 140 + 180 + 81, 0 + 180 + 180
    // + 141 and 3 * 140 + 81. The 0 that opens B leaves the score at 501, as at the start of a
    // leg.
    const QVector<TThelegs> legs{Leg(u"A"_s, {100, 140, 180, 81}), Leg(u"B"_s, {0, 180, 180, 141}),
                                 Leg(u"C"_s, {140, 140, 140, 81})};
    base.SetLegs(legs);
    const auto throwLeg = [&](QStringList& AWho) {
        // The right side throws its recorded visits, the left side 0.
        const int leg = Right.LegNum();
        // Winning the leg raises the leg number and ends the loop. PrepareVisit has to come before
        // CurrentWho and ThrowScore, which work on the visit it has chosen.
        while (Right.LegNum() == leg) {
            Visit(Left, 0);
            if (!base.PrepareVisit(Right))
                return;
            AWho << base.CurrentWho();
            const int score = base.ThrowScore(Right.PointsLeft());
            base.SetCurrentScore(0);
            // A finishing score needs the number of darts, so the answer is scripted before the
            // visit is entered.
            if (Right.PointsLeft() == score)
                Script().Darts(3);
            ASSERT_TRUE(Visit(Right, score));
        }
    };
    QStringList who;
    for (int leg = 0; leg < 4; ++leg)
        throwLeg(who);
    QStringList expected;
    for (const TThelegs& leg : legs)
        expected << QStringList(leg.Scores.size(), leg.Who);
    // After the last leg the list is dealt anew. SetLegs has drawn nothing from the engine, so
    // this first deal equals that of a fresh engine with seed 3, and the fourth leg of the match
    // is its first leg.
    const QVector<TThelegs> again = Dealt(legs, 3);
    expected << QStringList(again[0].Scores.size(), again[0].Who);
    EXPECT_EQ(who, expected) << "a first visit of 0 keeps the computer in its recorded leg";
}

TEST_F(ReplayedVisits, ABustOrAVisitPastTheRecordedOnesScoresNothing)
{
    Format(TGameType::gtLegMatch, 3, 0, false, TMatchType::mtSingles, 301);
    TAutobase base;
    base.SetLegs({Leg(u"A"_s, {180, 140})});
    ASSERT_TRUE(base.PrepareVisit(Right));
    EXPECT_EQ(base.ThrowScore(Right.PointsLeft()), 180);
    Visit(Right, 180);
    ASSERT_TRUE(base.PrepareVisit(Right));
    EXPECT_EQ(base.CurrentScore(), 140);
    // ThrowScore judges the prepared 140 against the points it is given and can be asked again:
    // 121 left is a bust, 141 would leave 1, which no double can finish, and 140 is an exact
    // finish.
    EXPECT_EQ(base.ThrowScore(Right.PointsLeft()), 0) << "140 with 121 left busts";
    EXPECT_EQ(base.ThrowScore(141), 0) << "a leave of 1";
    EXPECT_EQ(base.ThrowScore(140), 140);
    // This visit uses up the second recorded one, so the next PrepareVisit still succeeds but has
    // only a 0 to offer.
    Visit(Right, 0);
    ASSERT_TRUE(base.PrepareVisit(Right));
    EXPECT_EQ(base.CurrentScore(), 0);

    TAutobase empty;
    EXPECT_FALSE(empty.PrepareVisit(Right));
    EXPECT_EQ(empty.CurrentScore(), 0);
}

TEST(RecordedLegsIntervals, SecondsAndTheDartTick)
{
    // Values up to 49 are taken as seconds and values from 50 on as milliseconds, so 49 gives
    // 49000 but 50 stays 50.
    EXPECT_EQ(TAutobase::IntervalMs(7), 7000u);
    EXPECT_EQ(TAutobase::IntervalMs(49), 49000u);
    EXPECT_EQ(TAutobase::IntervalMs(0), 0u);
    EXPECT_EQ(TAutobase::IntervalMs(50), 50u);
    // From 1000 on the tick is a third of the interval, rounded: 5000 / 3 gives 1667 and 1000 / 3
    // gives 333. Below 1000 it is fixed at 30, so 999 does not give 333.
    EXPECT_EQ(TAutobase::SoundIntervalMs(5000), 1667);
    EXPECT_EQ(TAutobase::SoundIntervalMs(6000), 2000);
    EXPECT_EQ(TAutobase::SoundIntervalMs(999), 30);
    EXPECT_EQ(TAutobase::SoundIntervalMs(1000), 333);
}

}  // namespace
