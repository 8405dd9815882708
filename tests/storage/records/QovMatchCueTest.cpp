/*
 * Checks chains of matches, in which the legs or sets won in one match count towards the others. A
 * chain is a row in MatchcueMain with its entries in Matchcue, and each logged match also stores
 * the id of its chain in Matchlog. The tests build chains through TQovMatchCue and then read the
 * tables to see that all three places agree after adding, deleting and clearing. Failed reads and
 * a blocked write are covered too.
 */
#include "storage/records/QovMatchCue.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

class QovMatchCueTest : public MatchDatabaseTest {
protected:
    // A logged match with its result, of game type AGametype.
    int Match(const QString& ATitle, int ALeft, int ARight, int AGametype = 5)
    {
        // The default game type 5 appears as "Super League" in the entry texts.
        const int match = CreateMatchlogEntry(ATitle, 0, 501, QDateTime::currentDateTime(), 0, AGametype, false, Db()).value();
        EXPECT_GT(match, 0);
        // The result is written directly to the log, which is where GetSets is expected to find
        // it.
        Exec(QStringLiteral("UPDATE Matchlog SET LegSetL=?,LegSetR=? WHERE Id=?"), {ALeft, ARight, match});
        return match;
    }

    // Gives 0 for a match that belongs to no chain.
    int CueIdOf(int AMatch) { return int(Number(QStringLiteral("SELECT CueId FROM Matchlog WHERE Id=?"), {AMatch})); }
};

TEST_F(QovMatchCueTest, ChainOfThreeMatchesAddsUpTheOthers)
{
    // The fallback is the opposite of the expected value, so a failed read fails the test as well.
    EXPECT_TRUE(TQovMatchCue::IsCueEmpty(Db()).valueOr(false));
    const int singles = Match(QStringLiteral("Ann v Bob"), 3, 1);
    const int pairs = Match(QStringLiteral("Ann/Cat v Bob/Dan"), 2, 3, 9);
    const int triples = Match(QStringLiteral("Triples"), 0, 0, 10);

    // Creates the chain and its first entry in one call and returns the id of the new chain.
    const Result<int> cue = TQovMatchCue::AddMatchToEmptyCue(singles, Db());
    ASSERT_TRUE(cue) << cue.error().toStdString();
    EXPECT_FALSE(TQovMatchCue::IsCueEmpty(Db()).valueOr(true));
    EXPECT_EQ(CueIdOf(singles), cue.value());
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue.value(), pairs, Db()));
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue.value(), triples, Db()));
    EXPECT_EQ(CueIdOf(triples), cue.value());

    // The running triples match sees the legs of the two others.
    const TQovlegsets others = TQovMatchCue::GetSets(cue.value(), triples, Db()).value();
    // The asking match is left out of the sum: 3 + 2 legs on the left and 1 + 3 on the right. Seen
    // from the pairs match below, the singles' 3-1 and the triples' 0-0 remain.
    EXPECT_EQ(others.LegSet1, 5);
    EXPECT_EQ(others.LegSet2, 4);
    const TQovlegsets beside = TQovMatchCue::GetSets(cue.value(), pairs, Db()).value();
    EXPECT_EQ(beside.LegSet1, 3);
    EXPECT_EQ(beside.LegSet2, 1);

    // Entries in their order, named by game type and title.
    const std::vector<TQovMatchcueData> entries = TQovMatchCue::FillMatchCueList(cue.value(), Db()).value();
    // The indexed checks below need all three entries to exist.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Text(), u"Super League-Ann v Bob"_s);
    EXPECT_EQ(entries[1].Text(), u"Super League Pairs-Ann/Cat v Bob/Dan"_s);
    EXPECT_EQ(entries[2].Text(), u"Triples-Triples"_s);
    EXPECT_EQ(entries[0].Pos, 1);
    EXPECT_EQ(entries[1].Pos, 2);
    EXPECT_EQ(entries[2].Pos, 3);
    EXPECT_EQ(entries[2].MatchId, triples);

    TQovItemList chains;
    ASSERT_TRUE(TQovMatchCue::FillCueList(chains, Db()));
    ASSERT_EQ(chains.size(), 2);
    EXPECT_EQ(chains[0], (TQovListItem{QStringLiteral("<select cue from list>"), 0}));
    // Only the end is compared, because the title of a chain made from a match has more text in
    // front of the match title.
    EXPECT_TRUE(chains[1].Text.endsWith(QStringLiteral(" Ann v Bob")));
    EXPECT_EQ(chains[1].Object, cue.value());
}

TEST_F(QovMatchCueTest, EmptyAndMissingChains)
{
    // Starts with an old item to show that the fill replaces the list instead of adding to it.
    TQovItemList chains{{QStringLiteral("old"), 3}};
    ASSERT_TRUE(TQovMatchCue::FillCueList(chains, Db()));
    // With no chain stored, the single item is a hint to create one rather than the usual prompt.
    EXPECT_EQ(chains, (TQovItemList{{QStringLiteral("<click the \"New\" button to create a new cue>"), 0}}));
    // Positions start at 1, also for a chain id that does not exist. The fallback -1 keeps a
    // failed read from passing.
    EXPECT_EQ(TQovMatchcueData::GetNextPos(42, Db()).valueOr(-1), 1);
    const TQovlegsets none = TQovMatchCue::GetSets(42, 1, Db()).value();
    EXPECT_EQ(none.LegSet1, 0);
    EXPECT_EQ(none.LegSet2, 0);
    EXPECT_TRUE(TQovMatchCue::FillMatchCueList(42, Db()).value().empty());

    // Chains that cannot be read are a failure, not an empty file.
    Exec(QStringLiteral("ALTER TABLE MatchcueMain RENAME TO Gone"));
    Exec(QStringLiteral("ALTER TABLE Matchcue RENAME TO EntriesGone"));
    // This tests the Result itself, not the bool inside: the call must report failure and not
    // answer yes or no.
    EXPECT_FALSE(TQovMatchCue::IsCueEmpty(Db()));
    EXPECT_FALSE(TQovMatchCue::FillCueList(chains, Db()));
    EXPECT_FALSE(TQovMatchcueData::GetNextPos(42, Db()));
    TQovMatchcueData entry(Db());
    // Only the chain is given, so saving depends on finding the next position, which cannot be
    // read now.
    entry.CueId = 42;
    EXPECT_FALSE(entry.Save(Db())) << "no entry at a made-up position";
}

// The first Save stores the new row's id in the object, and the second must update that row and
// return the same id.
TEST_F(QovMatchCueTest, SavingATitleTwiceKeepsOneChain)
{
    TQovMatchCue cue;
    cue.Title = QStringLiteral("Fixture 1");
    ASSERT_TRUE(cue.Save(Db()));
    const int id = cue.Id;
    cue.Title = QStringLiteral("Fixture 1 (replayed)");
    ASSERT_EQ(cue.Save(Db()).valueOr(0), id);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM MatchcueMain")), 1);
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT Title FROM MatchcueMain")).toString(), u"Fixture 1 (replayed)"_s);
}

// An entry can be removed by its own row id or by chain and match. Both ways must also reset the
// chain id in the match's log row, or the match would still seem to belong to the chain.
TEST_F(QovMatchCueTest, MatchTakenOutOfAChainNoLongerCounts)
{
    const int first = Match(QStringLiteral("A"), 3, 0);
    const int second = Match(QStringLiteral("B"), 1, 3);
    const int third = Match(QStringLiteral("C"), 0, 0);
    const int cue = TQovMatchCue::AddMatchToEmptyCue(first, Db()).valueOr(0);
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue, second, Db()));
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue, third, Db()));

    // The chain window deletes an entry by its row id.
    const std::vector<TQovMatchcueData> entries = TQovMatchCue::FillMatchCueList(cue, Db()).value();
    ASSERT_TRUE(TQovMatchcueData::DeleteFromId(entries[1].Id, Db()));
    EXPECT_EQ(CueIdOf(second), 0);
    // Before the deletion the third match saw 0 + 3 legs on the right. Without the second match
    // only the first one's 0 is left.
    EXPECT_EQ(TQovMatchCue::GetSets(cue, third, Db()).value().LegSet2, 0);
    EXPECT_EQ(TQovMatchCue::FillMatchCueList(cue, Db()).value().size(), 2u);

    ASSERT_TRUE(TQovMatchcueData::Delete(cue, first, Db()));
    EXPECT_EQ(CueIdOf(first), 0);
    // The remaining match was added third, yet the next position expected below is 2, directly
    // behind a single entry.
    EXPECT_EQ(TQovMatchCue::FillMatchCueList(cue, Db()).value().size(), 1u);
    // A new entry goes behind the ones left.
    EXPECT_EQ(TQovMatchcueData::GetNextPos(cue, Db()).valueOr(-1), 2);
}

TEST_F(QovMatchCueTest, DeletingAndClearingChainsDetachTheirMatches)
{
    const int a = Match(QStringLiteral("A"), 1, 0);
    const int b = Match(QStringLiteral("B"), 0, 1);
    const int cueA = TQovMatchCue::AddMatchToEmptyCue(a, Db()).valueOr(0);
    const int cueB = TQovMatchCue::AddMatchToEmptyCue(b, Db()).valueOr(0);
    // Only the first chain may be touched: its match is detached, while the other chain keeps its
    // entry and its match.
    ASSERT_TRUE(TQovMatchCue::DeleteCue(cueA, Db()));
    EXPECT_EQ(CueIdOf(a), 0);
    EXPECT_EQ(CueIdOf(b), cueB);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchcue")), 1);

    ASSERT_TRUE(TQovMatchCue::ClearCue(Db()));
    EXPECT_EQ(CueIdOf(b), 0);
    EXPECT_TRUE(TQovMatchCue::IsCueEmpty(Db()).valueOr(false));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchcue")), 0);
}

// Starting a chain writes to several tables, so a failure must leave none of them changed.
TEST_F(QovMatchCueTest, WriteLockHeldElsewhereLeavesNoHalfChain)
{
    const int a = Match(QStringLiteral("A"), 1, 0);
    // The lock lasts as long as this object lives.
    auto other = HoldWriteLock();
    EXPECT_FALSE(TQovMatchCue::AddMatchToEmptyCue(a, Db()));
    // Released before the checks, which then show what the failed call left in the tables.
    other.reset();
    EXPECT_TRUE(TQovMatchCue::IsCueEmpty(Db()).valueOr(false));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchcue")), 0);
    EXPECT_EQ(CueIdOf(a), 0);
}

}  // namespace
