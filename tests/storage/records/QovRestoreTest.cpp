/*
 * Saves match states into the Restore table of a test database and checks that they read back
 * whole and in the expected column layout. FillSide and RunningMatch build a state with telling
 * values, the fixture's Save and Load move it through the database, and ExpectSameState compares
 * what went in with what came out. ExpectStoredLayout looks at the row itself instead, so a
 * packing mistake that Save and Load share is still caught. Other tests insert rows by hand to
 * imitate older layouts, or to control the dates and titles that the list of restorable matches is
 * sorted by.
 */
#include "storage/records/QovRestore.h"

#include "domain/util/QovUtil.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <functional>
#include <vector>

using namespace qov;

namespace {

// Flattens the integer fields of a side so that two sides can be compared in one check. The order
// matches the pointer list in FillSide, so index 0 of a filled side holds the seed; a new integer
// field has to be added in both places or it goes unchecked.
std::vector<int> IntFields(const TQovRestoreData& A)
{
    return {A.Points,      A.Darts,       A.Tons,        A.Tonplus,     A.Maximums,    A.Bestleg,
            A.Highestout,  A.PlayerId,    A.Currentpos,  A.Rowcount,    A.Scores,      A.Legs,
            A.Sets,        A.Totalinleg,  A.Pairplayer1, A.Pairplayer2, A.Teamplayer1, A.Teamplayer2,
            A.Teamplayer3, A.Teamplayer4, A.Teamplayer5, A.Pointsleft,  A.Dartsused,   A.TeamId};
}

// Gives every field of the side its own value, starting at ASeed.
void FillSide(TQovRestoreData& A, int ASeed, const QString& AScores)
{
    // Pointers let the loop below number the fields in list order. Scorestext is a string and is
    // therefore set separately.
    int* fields[] = {&A.Points,      &A.Darts,       &A.Tons,        &A.Tonplus,     &A.Maximums,    &A.Bestleg,
                     &A.Highestout,  &A.PlayerId,    &A.Currentpos,  &A.Rowcount,    &A.Scores,      &A.Legs,
                     &A.Sets,        &A.Totalinleg,  &A.Pairplayer1, &A.Pairplayer2, &A.Teamplayer1, &A.Teamplayer2,
                     &A.Teamplayer3, &A.Teamplayer4, &A.Teamplayer5, &A.Pointsleft,  &A.Dartsused,   &A.TeamId};
    int value = ASeed;
    for (int* field : fields)
        *field = value++;
    A.Scorestext = AScores;
}

// Uses EXPECT rather than ASSERT, so one run reports each field that differs. The score texts need
// their own checks because IntFields covers the integers alone. When a vector differs, the
// position of the element tells which field it was, by the order in IntFields.
void ExpectSameState(const TQovRestore& AExpected, const TQovRestore& AActual)
{
    EXPECT_EQ(AExpected.Title, AActual.Title);
    EXPECT_EQ(AExpected.MatchId, AActual.MatchId);
    EXPECT_EQ(AExpected.Side, AActual.Side);
    EXPECT_EQ(AExpected.Legnum, AActual.Legnum);
    EXPECT_EQ(AExpected.BestOfLegs, AActual.BestOfLegs);
    EXPECT_EQ(AExpected.BestOfSets, AActual.BestOfSets);
    EXPECT_EQ(AExpected.Tiebreak, AActual.Tiebreak);
    EXPECT_EQ(AExpected.Playertype, AActual.Playertype);
    EXPECT_EQ(AExpected.Setsmatch, AActual.Setsmatch);
    EXPECT_EQ(AExpected.Startfrom, AActual.Startfrom);
    EXPECT_EQ(AExpected.Gametype, AActual.Gametype);
    EXPECT_EQ(AExpected.Matchtype, AActual.Matchtype);
    EXPECT_EQ(AExpected.Myturn, AActual.Myturn);
    EXPECT_EQ(AExpected.Startedmatch, AActual.Startedmatch);
    EXPECT_EQ(AExpected.PlayallLegs, AActual.PlayallLegs);
    EXPECT_EQ(AExpected.Leftside.Scorestext, AActual.Leftside.Scorestext);
    EXPECT_EQ(AExpected.Rightside.Scorestext, AActual.Rightside.Scorestext);
    EXPECT_EQ(IntFields(AExpected.Leftside), IntFields(AActual.Leftside));
    EXPECT_EQ(IntFields(AExpected.Rightside), IntFields(AActual.Rightside));
}

// A running match with a different value in every field.
TQovRestore RunningMatch(int AMatchId)
{
    TQovRestore state;
    state.Title = QStringLiteral("Dart's Night: Ann v Bob");
    state.MatchId = AMatchId;
    state.Side = true;
    state.Legnum = 4;
    state.BestOfLegs = 5;
    state.BestOfSets = 3;
    state.Tiebreak = true;
    state.Playertype = 1;
    state.Setsmatch = true;
    state.Startfrom = 501;
    state.Gametype = 1;
    state.Matchtype = 0;
    state.Myturn = false;
    state.Startedmatch = true;
    state.PlayallLegs = true;
    // The left side gets 10 to 33 and the right side 40 to 63, so swapped sides or swapped fields
    // cannot compare equal. These values stay below 128, which keeps them within one byte of the
    // packed columns and keeps the top byte from turning the stored number negative.
    FillSide(state.Leftside, 10, QStringLiteral("60;441;100;341;"));
    FillSide(state.Rightside, 40, QStringLiteral("45;456;"));
    return state;
}

// Adds short helpers for the Restore table to the database fixture, whose Db(), Number() and
// Exec() the tests use directly as well.
class QovRestoreTest : public MatchDatabaseTest {
protected:
    // The row is filed under the MatchId of the state itself, so a test picks the row by setting
    // that field.
    bool Save(const TQovRestore& AState) { return AState.Save(AState.MatchId, Db()).ok(); }
    // A database error and a missing row both come back as false here. A test that expects false
    // therefore does not tell the two apart.
    bool Load(TQovRestore& AState, int AMatchId) { return AState.Load(AMatchId, Db()).valueOr(false); }

    // Every column of the match's row holds the fields of AState in the
    // stored layout: numbers as integers, flags as -1 or 0, the whole ids and
    // counters as their text.
    void ExpectStoredLayout(const TQovRestore& AState, const QString& ATitle);

    // Reads one integer column of a match. A column name cannot be a bound parameter in SQL, so it
    // is joined into the text, while the match id is bound.
    qint64 Column(const char16_t* AColumn, int AMatchId)
    {
        return Number(QStringLiteral("SELECT ") + QString::fromUtf16(AColumn)
                          + QStringLiteral(" FROM Restore WHERE MatchId=?"),
                      {AMatchId});
    }
};

// Loads into a freshly constructed object, so a field that Load skips would keep its default
// instead of the saved value.
TEST_F(QovRestoreTest, StateSavedAfterAVisitReadsBackTheSame)
{
    const TQovRestore saved = RunningMatch(7);
    ASSERT_TRUE(Save(saved));

    TQovRestore loaded;
    ASSERT_TRUE(Load(loaded, 7));
    ExpectSameState(saved, loaded);
}

// The expected turn, started and tie-break bytes are fixed at 0, 1 and 1 as RunningMatch sets
// them. A state passed in here must keep those three flags, or the check of MyTurnStartTie fails.
// The title is a separate argument because the stored one can differ from the title in the state.
void QovRestoreTest::ExpectStoredLayout(const TQovRestore& AState, const QString& ATitle)
{
    const TQovRestore& state = AState;
    const int match = state.MatchId;
    const TQovRestoreData& l = state.Leftside;
    const TQovRestoreData& r = state.Rightside;
    // Multiplies instead of shifting so that a negative high word also gives the right sum, as
    // with -216 points left in the test with several visits.
    const auto words = [](qint64 AHigh, qint64 ALow) { return AHigh * 65536 + ALow; };
    // Adds up in 64 bits without wrapping, so the result equals the stored 32-bit number only
    // while the top byte is below 128. With RunningMatch, Legshot is built from the bytes 15, 16,
    // 45 and 46.
    const auto bytes = [](qint64 A1, qint64 A2, qint64 A3, qint64 A4) {
        return (A1 << 24) + (A2 << 16) + (A3 << 8) + A4;
    };
    // Darts is expected to be 0 although both sides have thrown, because the counts are kept in
    // Dartsl and Dartsr. The flags PlayAllLegs and Side are stored as -1 for true, not as 1.
    const std::vector<std::pair<const char16_t*, qint64>> columns = {
        {u"PointsL", l.Points},
        {u"PointsR", r.Points},
        {u"PlayerId", words(l.PlayerId, r.PlayerId)},
        {u"Darts", 0},
        {u"Dartsl", l.Darts},
        {u"Dartsr", r.Darts},
        {u"Legshot", bytes(l.Bestleg, l.Highestout, r.Bestleg, r.Highestout)},
        {u"Rowcountpos", bytes(l.Rowcount, l.Currentpos, r.Rowcount, r.Currentpos)},
        {u"Setactive", -1},
        {u"SetLegsWon", words(l.Sets, r.Sets)},
        {u"Legswon", words(l.Legs, r.Legs)},
        {u"ScoresEntered", words(l.Scores, r.Scores)},
        {u"Legnum", state.Legnum},
        {u"TonTonpMaxL", words(l.Tons, l.Tonplus)},
        {u"TonTonpMaxR", words(r.Tons, r.Tonplus)},
        {u"MaxL", l.Maximums},
        {u"MaxR", r.Maximums},
        {u"TotalInLeg", words(l.Totalinleg, r.Totalinleg)},
        {u"PairPlayerL", words(l.Pairplayer1, l.Pairplayer2)},
        {u"PairPlayerR", words(r.Pairplayer1, r.Pairplayer2)},
        {u"TeamPlayer12L", words(l.Teamplayer1, l.Teamplayer2)},
        {u"TeamPlayer34L", words(l.Teamplayer3, l.Teamplayer4)},
        {u"TeamPlayer12R", words(r.Teamplayer1, r.Teamplayer2)},
        {u"TeamPlayer34R", words(r.Teamplayer3, r.Teamplayer4)},
        {u"TeamPlayer5", words(l.Teamplayer5, r.Teamplayer5)},
        {u"StartPoints", state.Startfrom},
        {u"Pointsleft", words(l.Pointsleft, r.Pointsleft)},
        {u"BestOfLegSets", words(state.BestOfLegs, state.BestOfSets)},
        {u"DartsUsed", words(l.Dartsused, r.Dartsused)},
        {u"GameMatchFormat", words(state.Gametype, state.Matchtype)},
        {u"MyTurnStartTie", bytes(0, 1, 1, 0)},
        {u"Playertype", state.Playertype},
        {u"TeamId", words(l.TeamId, r.TeamId)},
        {u"PlayAllLegs", state.PlayallLegs ? -1 : 0},
        {u"Side", state.Side ? -1 : 0},
    };
    // Takes any SQL expression, not just a column name, so the same helper also serves the
    // typeof() checks.
    const auto stored = [&](const QString& AExpression) {
        return Db().ScalarValue(
            QStringLiteral("SELECT ") + AExpression + QStringLiteral(" FROM Restore WHERE MatchId=?"), {match});
    };
    for (const auto& [column, value] : columns) {
        const QString name = QString::fromUtf16(column);
        EXPECT_EQ(stored(name).toLongLong(), value) << name.toStdString();
        // SQLite keeps a type with each value, and toLongLong would also accept a number held as
        // text. Asking for typeof() makes sure the column really holds an integer.
        EXPECT_EQ(stored(QStringLiteral("typeof(%1)").arg(name)).toString(), u"integer") << name.toStdString();
    }
    // SideIds lists nine ids of the left side and then the same nine of the right side, unpacked.
    // For RunningMatch it begins 17;24;25;26;27;28;29;30;33 and goes on with 47;54;55. Its order
    // must stay fixed, since nothing in the text names the ids.
    const std::pair<const char16_t*, QString> texts[] = {
        {u"ScoreL", l.Scorestext},
        {u"ScoreR", r.Scorestext},
        {u"Title", ATitle},
        {u"SideIds", QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8;%9")
                             .arg(l.PlayerId)
                             .arg(l.Pairplayer1)
                             .arg(l.Pairplayer2)
                             .arg(l.Teamplayer1)
                             .arg(l.Teamplayer2)
                             .arg(l.Teamplayer3)
                             .arg(l.Teamplayer4)
                             .arg(l.Teamplayer5)
                             .arg(l.TeamId)
                         + QStringLiteral(";%1;%2;%3;%4;%5;%6;%7;%8;%9")
                               .arg(r.PlayerId)
                               .arg(r.Pairplayer1)
                               .arg(r.Pairplayer2)
                               .arg(r.Teamplayer1)
                               .arg(r.Teamplayer2)
                               .arg(r.Teamplayer3)
                               .arg(r.Teamplayer4)
                               .arg(r.Teamplayer5)
                               .arg(r.TeamId)},
    };
    for (const auto& [column, value] : texts) {
        const QString name = QString::fromUtf16(column);
        EXPECT_EQ(stored(name).toString(), value) << name.toStdString();
        EXPECT_EQ(stored(QStringLiteral("typeof(%1)").arg(name)).toString(), u"text") << name.toStdString();
    }
    // SideValues repeats the packed counters in full width, twelve for the left side followed by
    // twelve for the right. For RunningMatch the left part is 15;16;19;18;21;22;20;12;13;23;31;32.
    // The order is its own and differs from the one in IntFields, for instance with Rowcount ahead
    // of Currentpos.
    QStringList values;
    for (const TQovRestoreData* side : {&l, &r})
        for (const int value :
             {side->Bestleg, side->Highestout, side->Rowcount, side->Currentpos, side->Legs, side->Sets, side->Scores,
              side->Tons, side->Tonplus, side->Totalinleg, side->Pointsleft, side->Dartsused})
            values << QString::number(value);
    EXPECT_EQ(stored(QStringLiteral("SideValues")).toString(), values.join(u';'));
    EXPECT_EQ(stored(QStringLiteral("typeof(Matchdate)")).toString(), u"text");
    const QDateTime written = qov::DbDateTimeFromText(stored(QStringLiteral("Matchdate")).toString());
    // Save stamps the row with the current time, so the check allows a few seconds between writing
    // and reading.
    EXPECT_LE(std::abs(written.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(QovRestoreTest, EveryColumnHoldsItsFieldsInTheStoredLayout)
{
    const TQovRestore state = RunningMatch(7);
    ASSERT_TRUE(Save(state));
    ExpectStoredLayout(state, state.Title);
}

TEST_F(QovRestoreTest, AfterSeveralVisitsTheRowHoldsTheLastStateInEveryColumn)
{
    const Result<int> logged =
        CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0, false, Db());
    ASSERT_TRUE(logged);
    const int match = logged.value();
    TQovRestore state = RunningMatch(match);
    // With no title in the state, the row is expected to carry the title of the match log entry.
    // Save works on a const object, so state.Title stays empty through the loop and the later
    // saves must not wipe the stored title.
    state.Title.clear();
    ASSERT_TRUE(state.Save(match, Db(), true).ok());
    // Points left on the left side go from 31 to 5, -135 and -216, so the packed column ends as
    // -216 * 65536 + 61 and the high word is tested with a negative number. Side and PlayallLegs
    // flip three times and end as false, which the flag columns show as 0.
    for (const int score : {26, 140, 81}) {
        state.Leftside.Scorestext += QStringLiteral("%1;%2;").arg(score).arg(state.Leftside.Pointsleft - score);
        state.Leftside.Points += score;
        state.Leftside.Pointsleft -= score;
        state.Leftside.Dartsused += 3;
        state.Rightside.Tons += 1;
        state.Side = !state.Side;
        state.PlayallLegs = !state.PlayallLegs;
        ASSERT_TRUE(Save(state));
    }
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Restore")), 1);
    ExpectStoredLayout(state, QStringLiteral("Ann v Bob"));
}

// Match 8 is saved between the two saves of match 7. The counts of 1 and 2 show that the second
// save replaced its own row and neither added one nor touched the other.
TEST_F(QovRestoreTest, EveryVisitRewritesTheOneRowOfTheMatch)
{
    TQovRestore state = RunningMatch(7);
    ASSERT_TRUE(Save(state));
    ASSERT_TRUE(Save(RunningMatch(8)));
    state.Leftside.Scorestext += QStringLiteral("26;315;");
    state.Leftside.Points += 26;
    state.Side = false;
    ASSERT_TRUE(Save(state));

    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Restore WHERE MatchId=7")), 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Restore")), 2);
    TQovRestore loaded;
    ASSERT_TRUE(Load(loaded, 7));
    ExpectSameState(state, loaded);
    const QDateTime written = qov::DbDateTimeFromText(
        Db().ScalarValue(QStringLiteral("SELECT Matchdate FROM Restore WHERE MatchId=7")).toString());
    EXPECT_LE(std::abs(written.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(QovRestoreTest, PackedColumnsHoldBothSidesInWordsAndBytes)
{
    // Each case changes a few fields of a default state and names the one column they are packed
    // into. The expected number therefore also relies on the untouched fields being zero.
    struct Case {
        const char* what;
        std::function<void(TQovRestore&)> set;
        const char16_t* column;
        qint64 stored;
    };
    // Two words give high * 65536 + low, so the ids 12 and 34 are stored as 786466. A byte of 200
    // on top sets the sign bit of the 32-bit number, which makes it 3355443200 - 4294967296 =
    // -939524096.
    const std::vector<Case> cases = {
        {"player ids left high, right low",
         [](TQovRestore& s) {
             s.Leftside.PlayerId = 12;
             s.Rightside.PlayerId = 34;
         },
         u"PlayerId", 12 * 65536 + 34},
        {"best leg and checkout as bytes, right side empty",
         [](TQovRestore& s) {
             s.Leftside.Bestleg = 15;
             s.Leftside.Highestout = 121;
         },
         u"Legshot", 15LL * (1 << 24) + 121 * (1 << 16)},
        {"a top byte of 200 is stored negative", [](TQovRestore& s) { s.Leftside.Rowcount = 200; }, u"Rowcountpos",
         qint64(qint32(200u << 24))},
        {"format words",
         [](TQovRestore& s) {
             s.BestOfLegs = 11;
             s.BestOfSets = 3;
         },
         u"BestOfLegSets", 11 * 65536 + 3},
        {"turn, started and tie-break flags as bytes",
         [](TQovRestore& s) {
             s.Myturn = true;
             s.Startedmatch = true;
             s.Tiebreak = true;
         },
         u"MyTurnStartTie", 0x01010100},
        {"tons and ton-plus of one side",
         [](TQovRestore& s) {
             s.Rightside.Tons = 3;
             s.Rightside.Tonplus = 2;
         },
         u"TonTonpMaxR", 3 * 65536 + 2},
    };
    // Each case gets a match id of its own, from 101 upwards, so no case reads the row of an
    // earlier one.
    int matchId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TQovRestore state;
        state.MatchId = ++matchId;
        c.set(state);
        ASSERT_TRUE(Save(state));
        EXPECT_EQ(Column(c.column, matchId), c.stored);

        TQovRestore loaded;
        ASSERT_TRUE(Load(loaded, matchId));
        ExpectSameState(state, loaded);
    }
}

// A 16-bit word would lose these ids: 65536 and 131072 would become 0, and 123456 would become
// 57920. They can come back only from a column that keeps them in full, which is what SideIds
// does.
TEST_F(QovRestoreTest, IdsAboveSixteenBitsComeBackWhole)
{
    TQovRestore state = RunningMatch(9);
    state.Leftside.PlayerId = 65536;
    state.Rightside.PlayerId = 123456;
    state.Leftside.Pairplayer2 = 70001;
    state.Rightside.Teamplayer5 = 999999;
    state.Rightside.TeamId = 131072;
    ASSERT_TRUE(Save(state));

    TQovRestore loaded;
    ASSERT_TRUE(Load(loaded, 9));
    ExpectSameState(state, loaded);
}

TEST_F(QovRestoreTest, CountersBeyondTheirPackedWidthComeBackWhole)
{
    // A leg of 300 visits from a start of 100,000: row counts above a byte,
    // points above 16 bits.
    TQovRestore state = RunningMatch(9);
    // Cut to a byte, 300 would read as 44 and 900 as 132; cut to a word, 70000 would read as 4464
    // and 65536 as 0. The full numbers are kept in SideValues.
    state.Leftside.Rowcount = 300;
    state.Leftside.Currentpos = 299;
    state.Rightside.Bestleg = 900;
    state.Leftside.Pointsleft = 70000;
    state.Leftside.Totalinleg = 30000;
    state.Rightside.Dartsused = 66000;
    state.Rightside.Scores = 65536;
    ASSERT_TRUE(Save(state));

    TQovRestore loaded;
    ASSERT_TRUE(Load(loaded, 9));
    ExpectSameState(state, loaded);
}

TEST_F(QovRestoreTest, RowsWrittenBeforeIdsWereKeptWholeReadThePackedIds)
{
    // A NULL or a list that cannot be read as ids must send Load back to the packed columns. The
    // two sides share PlayerId and TeamId, whereas PairPlayerL holds two players of the left side,
    // here 7 and 8.
    for (const QVariant& ids : {QVariant(), QVariant(QStringLiteral("1;2;x")), QVariant(QStringLiteral(""))}) {
        SCOPED_TRACE(ids.toString().toStdString());
        Exec(QStringLiteral("DELETE FROM Restore"));
        Exec(QStringLiteral("INSERT INTO Restore (MatchId,PlayerId,PairPlayerL,TeamId,SideIds) VALUES(5,?,?,?,?)"),
             {12 * 65536 + 34, 7 * 65536 + 8, 3 * 65536 + 4, ids});
        TQovRestore loaded;
        ASSERT_TRUE(Load(loaded, 5));
        EXPECT_EQ(loaded.Leftside.PlayerId, 12);
        EXPECT_EQ(loaded.Rightside.PlayerId, 34);
        EXPECT_EQ(loaded.Leftside.Pairplayer1, 7);
        EXPECT_EQ(loaded.Leftside.Pairplayer2, 8);
        EXPECT_EQ(loaded.Leftside.TeamId, 3);
        EXPECT_EQ(loaded.Rightside.TeamId, 4);
    }
}

TEST_F(QovRestoreTest, OlderRowWithPackedDartsIsRewrittenOnItsFirstLoad)
{
    // The old layout packs both dart counts into Darts, here 40 for the left and 37 for the right,
    // and leaves the two separate columns at 0.
    Exec(QStringLiteral("INSERT INTO Restore (MatchId,Darts,Dartsl,Dartsr) VALUES(5,?,0,0)"), {40 * 65536 + 37});

    TQovRestore first;
    ASSERT_TRUE(Load(first, 5));
    EXPECT_EQ(first.Leftside.Darts, 40);
    EXPECT_EQ(first.Rightside.Darts, 37);
    EXPECT_EQ(Column(u"Darts", 5), 0);
    EXPECT_EQ(Column(u"Dartsl", 5), 40);
    EXPECT_EQ(Column(u"Dartsr", 5), 37);

    // The second load meets the rewritten row, where Darts is 0, and must take the counts from the
    // separate columns instead of unpacking zeros.
    TQovRestore second;
    ASSERT_TRUE(Load(second, 5));
    EXPECT_EQ(second.Leftside.Darts, 40);
    EXPECT_EQ(second.Rightside.Darts, 37);
}

// A row for match 7 exists, so the table is not empty and the load of match 4 fails on the id
// alone. The caller's object must keep its old values, as there is nothing to replace them with.
TEST_F(QovRestoreTest, LoadOfAMatchWithoutRowLeavesTheObjectAsItWas)
{
    ASSERT_TRUE(Save(RunningMatch(7)));
    TQovRestore state = RunningMatch(3);
    EXPECT_FALSE(Load(state, 4));
    ExpectSameState(RunningMatch(3), state);
}

TEST_F(QovRestoreTest, RestorableMatchesAreListedNewestFirstAndByTitle)
{
    // With no rows to choose from, Fillnewest resets the id, so the 12 set beforehand must not
    // survive.
    TQovRestorematch none(Db());
    none.MatchId = 12;
    none.Fillnewest();
    EXPECT_EQ(none.MatchId, 0);

    // Matches 2 and 3 share the same time, so the date alone cannot order them and the title puts
    // 3 ahead of 2.
    const QString insert = QStringLiteral("INSERT INTO Restore (MatchId,Matchdate,Title) VALUES(?,?,?)");
    Exec(insert, {1, QStringLiteral("2024-03-01 20:00:00"), QStringLiteral("Old match")});
    Exec(insert, {2, QStringLiteral("2024-03-02 21:15:00"), QStringLiteral("zed v amy")});
    Exec(insert, {3, QStringLiteral("2024-03-02 21:15:00"), QStringLiteral("Bob v Cy")});

    TQovRestorematch matches(Db());
    matches.Fillnewest();
    EXPECT_EQ(matches.MatchId, 3);
    EXPECT_EQ(matches.Title, QStringLiteral("Bob v Cy"));
    EXPECT_EQ(matches.Matchdate, QDateTime(QDate(2024, 3, 2), QTime(21, 15)));

    // The list starts with an entry of its own; a size of 3 after filling shows that the old
    // content was dropped.
    qov::TQovItemList list{{QStringLiteral("stale"), 99}};
    matches.Fillrestorelist(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Object, 3);
    EXPECT_EQ(list[1].Object, 2);
    EXPECT_EQ(list[2].Object, 1);
    EXPECT_TRUE(list[0].Text.endsWith(QStringLiteral("-Bob v Cy"))) << list[0].Text.toStdString();
    EXPECT_TRUE(list[2].Text.contains(QStringLiteral("20:00"))) << list[2].Text.toStdString();
}

TEST_F(QovRestoreTest, DeletingABackupLeavesTheOtherMatches)
{
    ASSERT_TRUE(Save(RunningMatch(7)));
    ASSERT_TRUE(Save(RunningMatch(8)));
    ASSERT_TRUE(DeleteRestoreRow(7, Db()));
    // Deleting the same row again matches nothing and still counts as success, so callers need not
    // look for a backup first.
    ASSERT_TRUE(DeleteRestoreRow(7, Db())) << "a match without backup is no failure";
    TQovRestore state;
    EXPECT_FALSE(Load(state, 7));
    EXPECT_TRUE(Load(state, 8));
}

}  // namespace
