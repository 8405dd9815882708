/*
 * Checks how typed or imported lines of player names become players, pairs and triples in the
 * register. The first two tests and the one on member types call the plain functions that detect a
 * line's format, refuse bad names and derive the members' types, with no database. The tests on
 * the fixture save through SaveSpeedEntry for one entry or ImportSpeedEntries for a list of lines,
 * then read the tables back with SQL. Both routines hand a question about a stored name back in
 * TakenName, and the caller repeats the call with its answers added. Several tests count rows
 * after a refusal, a question or a database error, because such a run must leave nothing half
 * written.
 */
#include "engine/players/SpeedRegistration.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The new team Riverside (short name RIV), and the database's own "No
// Team".
class SpeedRegistrationTest : public RegisterTest {
protected:
    // The base set-up runs first because adding a team and running a query need its database. The
    // id of the "No Team" row is looked up, not assumed, and a lookup that finds no such row fails
    // the assertion, which keeps the test body from running with a useless id.
    void SetUp() override
    {
        RegisterTest::SetUp();
        River = AddTeam(u"Riverside"_s, u"RIV"_s);
        NoTeam = int(Number(u"SELECT MIN(Id) FROM Teams WHERE UPPER(Name)='NO TEAM'"_s));
        ASSERT_GT(NoTeam, 0);
    }

    // Counts players of all teams and types, so one number shows whether a refused or cancelled
    // run left anybody behind.
    qint64 Players() { return Number(u"SELECT COUNT(*) FROM Players"_s); }

    int River = 0;
    int NoTeam = 0;
};

}  // namespace

// Runs a table of first lines through the detection, one row per rule. The separators decide the
// result: a player line needs a blank inside the name, and a semicolon or a comma starts a team
// field. sifNone means that the line fits no format.
TEST(SpeedRegistration, TheFirstLineTellsTheFormat)
{
    constexpr TSpeedKind P = TSpeedKind::skPlayers;
    constexpr TSpeedKind Pr = TSpeedKind::skPairs;
    constexpr TSpeedKind Tr = TSpeedKind::skTriples;
    struct Case {
        TSpeedKind Kind;
        const char* Line;
        // Chooses between the two team formats when the line has a team field: "Ann Lee;KEN" with
        // true gives sifShortTeamNames, while "Ann Lee;River" with false gives sifTeamNames. A
        // line without a team stays sifPlain even with true, as the second row shows.
        bool Short;
        TSpeedImportFormat Format;
    };
    // Blanks around the name do not count: "  Ann Lee  " is plain through its one inner blank,
    // while "Ann;River" has a team but no full name and gives sifNone. For players a second
    // separator also gives sifNone, whether it is the same sign or the other one.
    const Case cases[] = {
        {P, "Ann Lee", false, sifPlain},
        {P, "  Ann Lee  ", true, sifPlain},
        {P, "Ann", false, sifNone},
        {P, "", false, sifNone},
        {P, "Ann Lee;River", false, sifTeamNames},
        {P, "Ann Lee,River", false, sifTeamNames},
        {P, "Ann Lee;KEN", true, sifShortTeamNames},
        {P, "Ann;River", false, sifNone},
        {P, "Ann Lee;River,Essex", false, sifNone},
        {P, "Ann Lee;River;x", true, sifNone},
        // Pairs: one "/" and two blanks; a comma and a semicolon together
        // count as the plain format.
        {Pr, "Ann Lee/Bob Hart", false, sifPlain},
        {Pr, "Ann Lee/Bob Hart;Riverside", false, sifTeamNames},
        {Pr, "Ann Lee/Bob Hart,RIV", true, sifShortTeamNames},
        {Pr, "Ann Lee/Bob Hart;River, Kent", false, sifPlain},
        {Pr, "Ann Lee/BobHart", false, sifNone},
        {Pr, "Ann Lee/Bob Hart/Cy Fox", false, sifNone},
        {Pr, "", false, sifNone},
        // Triples: two "/" and three blanks.
        {Tr, "Ann Lee/Bob Hart/Cy Fox", false, sifPlain},
        {Tr, "Ann Lee/Bob Hart/Cy Fox;Riverside", false, sifTeamNames},
        {Tr, "Ann Lee/Bob Hart;Riverside", false, sifNone},
        {Tr, "Ann Lee;Bob Hart;Cy Fox", false, sifPlain},
    };
    // The line is added to the failure message, since the loop would otherwise not show which row
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(DetectSpeedImportFormat(c.Kind, QString::fromLatin1(c.Line), c.Short), c.Format) << c.Line;
}

// Fixes the order of the refusals as well as their texts. An empty result means that the name is
// accepted, so callers can use the text itself as the test.
TEST(SpeedRegistration, ANameNeedsATeamAndBothNames)
{
    // Team 0 stands for no choice; the 3 in the next calls is just some id above zero, as these
    // functions get no database to look it up in.
    EXPECT_EQ(SpeedNameRefusal(0, u"Ann Lee"_s), u"No team selected!"_s);
    EXPECT_EQ(SpeedNameRefusal(3, u"   "_s), u"Blank name not allowed!"_s);
    // The blanks around the word must not pass for the gap between two names: trimmed, one word is
    // left.
    EXPECT_EQ(SpeedNameRefusal(3, u" Madonna "_s),
              u"First or last name missing!\r\nName must contain first and last name."_s);
    EXPECT_TRUE(SpeedNameRefusal(3, u" Ann Lee "_s).isEmpty());

    constexpr TSpeedKind pairs = TSpeedKind::skPairs;
    constexpr TSpeedKind triples = TSpeedKind::skTriples;
    // The number of slashes is tested against the kind: a pair without any and a triple with one,
    // where two are needed, get the same message.
    EXPECT_EQ(SpeedEntryRefusal(pairs, 3, u"Ann Lee Bob Hart"_s), u"No separator found in player names!"_s);
    EXPECT_EQ(SpeedEntryRefusal(triples, 3, u"Ann Lee/Bob Hart"_s), u"No separator found in player names!"_s);
    EXPECT_EQ(SpeedEntryRefusal(pairs, 3, u"Ann Lee/Hart"_s),
              u"First or last name missing!\r\nName must contain first and last name."_s);
    // A partner made of blanks alone counts as an incomplete name, not as a blank entry; the blank
    // message is for an entry that is empty as a whole, as with the triple below.
    EXPECT_EQ(SpeedEntryRefusal(pairs, 3, u"Ann Lee/ "_s),
              u"First or last name missing!\r\nName must contain first and last name."_s);
    // The names are in order here, so the missing team alone causes the refusal.
    EXPECT_EQ(SpeedEntryRefusal(pairs, 0, u"Ann Lee/Bob Hart"_s), u"No team selected!"_s);
    EXPECT_EQ(SpeedEntryRefusal(pairs, 3, u"Ann Lee/Bob Hart/Cy Fox"_s),
              u"Too many names: a pair is two players separated by one /"_s);
    EXPECT_EQ(SpeedEntryRefusal(triples, 3, u"  "_s), u"Blank name not allowed!"_s);
    // Blanks around the slashes are allowed.
    EXPECT_TRUE(SpeedEntryRefusal(triples, 3, u"Ann Lee / Bob Hart / Cy Fox"_s).isEmpty());
}

// The type of a pair or triple is turned into one type per member, in the order of the names. Pair
// type 5 gives 0 and 1, so the first player gets type 0 and the second type 1; pair type 1 gives 1
// to both. Triple type 2 gives 0, 0, 1. The same number means different things for the two kinds,
// so the kind has to go with it.
TEST(SpeedRegistration, MixedTypesGiveTheirMembersTheirOwnTypes)
{
    EXPECT_EQ(SpeedMemberTypes(TSpeedKind::skPairs, 5), (std::vector<int>{0, 1}));
    EXPECT_EQ(SpeedMemberTypes(TSpeedKind::skPairs, 4), (std::vector<int>{2, 3}));
    EXPECT_EQ(SpeedMemberTypes(TSpeedKind::skPairs, 1), (std::vector<int>{1, 1}));
    EXPECT_EQ(SpeedMemberTypes(TSpeedKind::skTriples, 2), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(SpeedMemberTypes(TSpeedKind::skTriples, 0), (std::vector<int>{0, 0, 0}));
}

// Follows one name through the possible ends of a save: stored, refused, asked about, added a
// second time and cancelled.
TEST_F(SpeedRegistrationTest, ATypedNameIsSavedTrimmedInItsTeamAndType)
{
    const Result<TSpeedEntry> saved = SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"  Ann Lee  "_s, 1, River);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    // The text returned puts the last name first and adds the team after a dash. The save for "No
    // Team" further down gives "Hart, Bob" without any team.
    EXPECT_EQ(saved.value().Text, u"Lee, Ann-Riverside"_s);
    // The two name columns are joined with a bar so that one comparison shows both the split at
    // the blank and the trimming.
    EXPECT_EQ(Text(u"SELECT Firstname || '|' || Lastname FROM Players WHERE Id=?"_s, {saved.value().Id}),
              u"Ann|Lee"_s);
    EXPECT_EQ(Number(u"SELECT Playertype FROM Players WHERE Id=?"_s, {saved.value().Id}), 1);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {saved.value().Id}), River);
    EXPECT_EQ(SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Bob Hart"_s, 0, NoTeam).value().Text, u"Hart, Bob"_s);
    EXPECT_EQ(SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Madonna"_s, 0, River).error(),
              u"First or last name missing!\r\nName must contain first and last name."_s);

    // A name that is stored already is named first and nothing written;
    // New then makes a second player, Cancel none.
    const Result<TSpeedEntry> asked = SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Ann Lee"_s, 0, River);
    // A question is not an error: the result is ok, TakenName holds the name and Id stays 0. A
    // caller must look at TakenName before it treats an ok result as saved.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked.value().TakenName, u"Ann Lee"_s);
    EXPECT_EQ(asked.value().Id, 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 1);
    const Result<TSpeedEntry> second =
        SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Ann Lee"_s, 0, River, {TSameName::New});
    // With the answer New the call goes through and TakenName is empty, which tells a finished
    // save from an open question.
    ASSERT_TRUE(second);
    EXPECT_TRUE(second.value().TakenName.isEmpty());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 2);
    const Result<TSpeedEntry> cancelled =
        SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Ann Lee"_s, 0, River, {std::nullopt});
    // An answer holding nullopt is a cancel, which differs from an empty answer list, where the
    // question is still open. The cancel comes back as an error with an empty text, so the caller
    // has no message to show.
    ASSERT_FALSE(cancelled);
    EXPECT_TRUE(cancelled.error().isEmpty());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 2);
    // The routine shows no message of its own on any of these paths; questions and errors travel
    // in the result.
    EXPECT_TRUE(Script().Shown().empty());
}

// Imports five lines, of which three are saved and one is skipped. The blank third line is in
// neither count.
TEST_F(SpeedRegistrationTest, MalformedLinesAreSkippedCountedAndReportedTheRestRegistered)
{
    const QStringList lines{u"Ann Lee"_s, u"Madonna"_s, u""_s, u"  Bob Hart  "_s, u"Cy Fox"_s};
    const Result<TSpeedImport> imported = ImportSpeedEntries(Db(), TSpeedKind::skPlayers, lines, sifPlain, 0, River);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Saved.size(), 3u);
    ASSERT_EQ(imported.value().Skipped.size(), 1u);
    EXPECT_EQ(imported.value().Skipped[0].Line, 2);
    // The reason keeps just the first line of the two-line message that a typed name gets, so that
    // it fits on one line of the report.
    EXPECT_EQ(imported.value().Skipped[0].Reason, u"First or last name missing!"_s);
    EXPECT_EQ(Players(), 3);
    // The type and team names are passed in as texts and appear under the count; the skipped lines
    // follow, each with its number, its content and the reason.
    const QString report = SpeedImportReport(TSpeedKind::skPlayers, imported.value(), u"Mens"_s, u"Riverside"_s);
    EXPECT_TRUE(report.startsWith(u"3 players imported.\r\nPlayer type: Mens\r\nTeam: Riverside"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"1 lines skipped:\r\nLine 2 \"Madonna\": First or last name missing!"_s))
        << report.toStdString();
}

// Hostile lines of a file: what cannot be cleaned into a name the register
// holds, and a line with a zero character, a control character or a
// non-character (which would meet the name without it), is skipped with its
// reason; the rest is stored clean.
TEST_F(SpeedRegistrationTest, NamesAreStoredCleanOrRefusedNamingTheLine)
{
    // Of the eight lines the first and the third are stored: the leading U+FEFF is dropped and the
    // tab becomes the blank between the names. The literals need the _s suffix to keep what
    // follows the zero character, since a C string would end there.
    const QStringList lines{u"\uFEFFAnn Lee"_s,
                            u"Bob\u0000 Hart\u0007"_s,
                            u"Cy\tFox"_s,
                            u"Dan "_s + QString(200, u'k'),
                            QString(25, u'f') + u" Elm"_s,
                            u"\u0001\u0002 \u0003"_s,
                            u"Cy\uFFFF Fox"_s,
                            u"Cy\u0085 Fox"_s};
    const Result<TSpeedImport> imported = ImportSpeedEntries(Db(), TSpeedKind::skPlayers, lines, sifPlain, 0, River);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    // Ordering by Id gives the names in the order they were written, which is the order of the
    // file.
    EXPECT_EQ(Text(u"SELECT GROUP_CONCAT(Name,'|') FROM (SELECT Name FROM Players ORDER BY Id)"_s),
              u"Ann Lee|Cy Fox"_s);
    ASSERT_EQ(imported.value().Skipped.size(), 6u);
    EXPECT_EQ(imported.value().Skipped[0].Line, 2);
    EXPECT_EQ(imported.value().Skipped[0].Reason, u"The line holds a zero character"_s);
    EXPECT_EQ(imported.value().Skipped[1].Line, 4);
    EXPECT_TRUE(imported.value().Skipped[1].Reason.startsWith(u"The last name \"kkk"_s))
        << imported.value().Skipped[1].Reason.toStdString();
    EXPECT_TRUE(imported.value().Skipped[1].Reason.endsWith(u"is longer than 30 characters."_s));
    EXPECT_EQ(imported.value().Skipped[2].Line, 5);
    EXPECT_TRUE(imported.value().Skipped[2].Reason.contains(u"longer than 20 characters"_s));
    EXPECT_EQ(imported.value().Skipped[3].Line, 6);
    EXPECT_EQ(imported.value().Skipped[4].Line, 7);
    EXPECT_EQ(imported.value().Skipped[4].Reason, u"The line holds the non-character U+FFFF"_s);
    EXPECT_EQ(imported.value().Skipped[5].Line, 8);
    EXPECT_EQ(imported.value().Skipped[5].Reason, u"The line holds the control character U+0085"_s);
    // A typed name is refused for the same character, but the message speaks of the name, not of a
    // line, and ends with a full stop.
    EXPECT_EQ(SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Cy\uFFFF Fox"_s, 0, River).error(),
              u"The name holds the non-character U+FFFF."_s);
    // The message quotes the first 30 of the 200 characters and then three dots, so an overlong
    // name cannot blow up the message.
    EXPECT_EQ(SaveSpeedEntry(Db(), TSpeedKind::skPlayers, u"Dan "_s + QString(200, u'k'), 0, River).error(),
              u"The last name \""_s + QString(30, u'k') + u"...\" is longer than 30 characters."_s);
}

// A long file is numbered in one pass: each new player of a type the next
// entry number of that type, after the stored ones.
TEST_F(SpeedRegistrationTest, AFileNumbersItsPlayersAfterTheStoredOnesOfTheirType)
{
    // The stored player is given entry number 41, so the 500 imported ones must take 42 to 541.
    // Starting well above 1 shows that the numbering goes on from the highest stored number and
    // not from the count of players.
    AddPlayer(u"Old"_s, u"Timer"_s, 0, River);
    Exec(u"UPDATE Players SET Entry=41"_s);
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << u"First%1 Last%1"_s.arg(i);
    const Result<TSpeedImport> men = ImportSpeedEntries(Db(), TSpeedKind::skPlayers, lines, sifPlain, 0, River);
    ASSERT_TRUE(men) << men.error().toStdString();
    const Result<TSpeedImport> women =
        ImportSpeedEntries(Db(), TSpeedKind::skPlayers, {u"Ann Lee"_s, u"Eve Elm"_s}, sifPlain, 1, River);
    ASSERT_TRUE(women) << women.error().toStdString();
    // 501 different numbers for 501 players of the type mean that no number was given twice.
    EXPECT_EQ(Number(u"SELECT COUNT(DISTINCT Entry) FROM Players WHERE Playertype=0"_s), 501);
    // The stored player is left out because his own 41 would be the minimum.
    EXPECT_EQ(Number(u"SELECT MIN(Entry) FROM Players WHERE Playertype=0 AND Name<>'Old Timer'"_s), 42);
    EXPECT_EQ(Number(u"SELECT MAX(Entry) FROM Players WHERE Playertype=0"_s), 541);
    // The numbering runs per type: the two players of type 1 start at 1 although type 0 has
    // reached 541.
    EXPECT_EQ(Text(u"SELECT GROUP_CONCAT(Entry) FROM Players WHERE Playertype=1"_s), u"1,2"_s);
}

// Plays the caller's side of the questions. Each call starts again at the first line with one more
// answer, and the answers are matched to the questions by position. The first call stops at Bob
// Hart, the second, given New, at Cy Fox, and the third, given New and a cancel, saves the file.
TEST_F(SpeedRegistrationTest, AFileWithStoredNamesWritesNothingUntilEachIsAnswered)
{
    AddPlayer(u"Bob"_s, u"Hart"_s, 0, River);
    AddPlayer(u"Cy"_s, u"Fox"_s, 0, River);
    const QStringList lines{u"Ann Lee"_s, u"Bob Hart"_s, u"Cy Fox"_s, u"Dan Kim"_s};
    TSameNameAnswers answers;
    QStringList asked;
    Result<TSpeedImport> imported = ImportSpeedEntries(Db(), TSpeedKind::skPlayers, lines, sifPlain, 0, River, answers);
    // The loop ends on an error as well as on a finished import, so value() is never read from a
    // failed result.
    while (imported && !imported.value().TakenName.isEmpty()) {
        asked << imported.value().TakenName;
        // Ann Lee stands before the first question in the file, yet she must not be stored while
        // it is open; the two players are those added above.
        EXPECT_EQ(Players(), 2) << "nothing written while a question is open";
        // New for Bob, Cancel for Cy.
        answers << (answers.isEmpty() ? std::optional<TSameName>(TSameName::New) : std::nullopt);
        imported = ImportSpeedEntries(Db(), TSpeedKind::skPlayers, lines, sifPlain, 0, River, answers);
    }
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(asked, (QStringList{u"Bob Hart"_s, u"Cy Fox"_s}));
    EXPECT_EQ(imported.value().Saved.size(), 3u);
    // A cancelled name skips its own line and lets the rest go on, unlike the single save, where a
    // cancel ends the call with an error.
    ASSERT_EQ(imported.value().Skipped.size(), 1u);
    EXPECT_EQ(imported.value().Skipped[0].Line, 3);
    EXPECT_EQ(imported.value().Skipped[0].Reason, u"not saved"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Hart'"_s), 2);
    // Two stored players plus Ann Lee, the second Bob Hart and Dan Kim make five.
    EXPECT_EQ(Players(), 5);
}

// The team argument is 0 because each line should name its own team. A known name is matched, an
// unknown one is added as a new team, and a line without a team field has nothing to fall back on
// and is skipped.
TEST_F(SpeedRegistrationTest, LinesWithTeamsFindOrAddTheirTeams)
{
    const QStringList lines{u"Ann Lee;Riverside"_s, u"Bob Hart;Essex Tigers"_s, u"Bad;Riverside"_s, u"Cy Fox"_s};
    const Result<TSpeedImport> imported = ImportSpeedEntries(Db(), TSpeedKind::skPlayers, lines, sifTeamNames, 0, 0);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Saved.size(), 2u);
    // The skipped lines are "Bad", which lacks a second name, and "Cy Fox", which has no team.
    ASSERT_EQ(imported.value().Skipped.size(), 2u);
    EXPECT_EQ(imported.value().Skipped[1].Reason, u"No team selected!"_s);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Lastname='Lee'"_s), River);
    // The added team "Essex Tigers" got the short name ESS, the first three letters of its name in
    // capitals.
    EXPECT_EQ(Text(u"SELECT T.ShortName FROM Players AS P JOIN Teams AS T ON T.Id=P.Team WHERE P.Lastname='Hart'"_s),
              u"ESS"_s);
    // By short name; an unknown short name takes "NO TEAM".
    const Result<TSpeedImport> shorts =
        ImportSpeedEntries(Db(), TSpeedKind::skPlayers, {u"Dan Kim;RIV"_s, u"Eve Orr;XYZ"_s}, sifShortTeamNames, 1, 0);
    ASSERT_TRUE(shorts);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Lastname='Kim'"_s), River);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Lastname='Orr'"_s), NoTeam);
    // The lines name their own teams: the report gives the count alone.
    EXPECT_EQ(SpeedImportReport(TSpeedKind::skPlayers, shorts.value(), u"Women"_s, QString()),
              u"2 players imported."_s);
}

// The trigger makes the database refuse the third of three inserts. The first two have gone
// through by then, so a count of zero proves that the whole file is undone and not just the
// failing line.
TEST_F(SpeedRegistrationTest, AFailureOfTheDatabaseRegistersNoLineOfTheFile)
{
    Exec(u"CREATE TRIGGER NoCy BEFORE INSERT ON Players WHEN NEW.Lastname='Fox' BEGIN SELECT RAISE(ABORT,'locked'); "
         "END"_s);
    const Result<TSpeedImport> imported =
        ImportSpeedEntries(Db(), TSpeedKind::skPlayers, {u"Ann Lee"_s, u"Bob Hart"_s, u"Cy Fox"_s}, sifPlain, 0, River);
    // Unlike a malformed line, which is skipped, an error of the database fails the whole import
    // and carries the database's own text.
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.error().contains(u"locked"_s)) << imported.error().toStdString();
    EXPECT_EQ(Players(), 0);
}

// Pair type 5 must reach the two members as types 0 and 1, while the pair itself keeps 5.
TEST_F(SpeedRegistrationTest, APairIsSavedWithItsMembersTypedByThePairType)
{
    const Result<TSpeedEntry> saved = SaveSpeedEntry(Db(), TSpeedKind::skPairs, u" Ann Lee / Bob Hart "_s, 5, River);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(saved.value().Text, u"Ann Lee/Bob Hart - Riverside"_s);
    // One query checks the members' types, the pair's type, its team and its display name. The
    // expected text starts with 01, type 0 for Ann Lee followed by type 1 for Bob Hart.
    EXPECT_EQ(Text(u"SELECT P1.Playertype || P2.Playertype || '|' || R.Playertype || '|' || R.TeamId || '|' || "
                   "R.DisplayName FROM Pairs AS R JOIN Players AS P1 ON P1.Id=R.Player1 JOIN Players AS P2 ON "
                   "P2.Id=R.Player2 WHERE R.Id=?"_s,
                   {saved.value().Id}),
              u"01|5|%1|Riverside"_s.arg(River));
    EXPECT_EQ(Number(u"SELECT Entry FROM Pairs WHERE Id=?"_s, {saved.value().Id}), 1);

    // The same two players again (both overwritten): no second pair.
    const Result<TSpeedEntry> again = SaveSpeedEntry(Db(), TSpeedKind::skPairs, u"Bob Hart/Ann Lee"_s, 5, River,
                                                     {TSameName::Overwrite, TSameName::Overwrite});
    // The names come in reverse order and still count as the same pair. Both are stored, so two
    // answers are needed to get past the questions and reach the check for a stored pair.
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), u"This pair is stored already!"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 1);
    EXPECT_EQ(Players(), 2);
    // One player twice is no pair.
    EXPECT_EQ(SaveSpeedEntry(Db(), TSpeedKind::skPairs, u"Cy Fox/Cy Fox"_s, 0, River, {TSameName::Overwrite}).error(),
              u"Operation aborted, Cy Fox already exist in this pair!"_s);
    // The refusal has to take Cy Fox back out too, so the count stays at the two members of the
    // stored pair.
    EXPECT_EQ(Players(), 2);
}

// Covers three ways for a pair to fail while one partner is stored and the other is new. Bob Hart
// is there from the start, so the count must stay at 1 throughout.
TEST_F(SpeedRegistrationTest, ARefusedOrCancelledPairLeavesNoPlayerBehind)
{
    AddPlayer(u"Bob"_s, u"Hart"_s, 0, River);
    // A name without its last name refuses the pair before anyone is saved.
    EXPECT_FALSE(SaveSpeedEntry(Db(), TSpeedKind::skPairs, u"Ann Lee/Hart"_s, 0, River));
    // The second name is stored: the run stops there and keeps nothing.
    const Result<TSpeedEntry> asked = SaveSpeedEntry(Db(), TSpeedKind::skPairs, u"Ann Lee/Bob Hart"_s, 0, River);
    // Again an ok result with a name in TakenName. Ann Lee, the new first partner, must not be
    // stored while the question is open.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked.value().TakenName, u"Bob Hart"_s);
    EXPECT_EQ(Players(), 1);
    // The question on the second name cancelled: the first is not kept.
    const Result<TSpeedEntry> cancelled =
        SaveSpeedEntry(Db(), TSpeedKind::skPairs, u"Ann Lee/Bob Hart"_s, 0, River, {std::nullopt});
    // The empty error text marks a cancel, as for a single player.
    ASSERT_FALSE(cancelled);
    EXPECT_TRUE(cancelled.error().isEmpty());
    EXPECT_EQ(Players(), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 0);
}

// Triple type 2 must give the members the types 0, 0 and 1. An entry with one slash is refused
// first, before anything is stored.
TEST_F(SpeedRegistrationTest, ATripleIsSavedWithItsMembersTypedByTheTriplesType)
{
    EXPECT_EQ(SaveSpeedEntry(Db(), TSpeedKind::skTriples, u"Ann Lee/Bob Hart"_s, 0, River).error(),
              u"No separator found in player names!"_s);
    const Result<TSpeedEntry> saved =
        SaveSpeedEntry(Db(), TSpeedKind::skTriples, u"Ann Lee/Bob Hart/Cy Fox"_s, 2, River);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    // The text of a triple puts the team first and shortens each first name to its initial, unlike
    // the text of a pair.
    EXPECT_EQ(saved.value().Text, u"Riverside - A.Lee/B.Hart/C.Fox"_s);
    EXPECT_EQ(Text(u"SELECT P1.Playertype || P2.Playertype || P3.Playertype || '|' || T.Playertype || '|' || "
                   "T.TeamId FROM Triples AS T JOIN Players AS P1 ON P1.Id=T.Player1 JOIN Players AS P2 ON "
                   "P2.Id=T.Player2 JOIN Players AS P3 ON P3.Id=T.Player3 WHERE T.Id=?"_s,
                   {saved.value().Id}),
              u"001|2|%1"_s.arg(River));
    // One answer for each of the three members, who are all stored by now.
    const TSameNameAnswers overwrite(3, TSameName::Overwrite);
    // The members are given in another order, which must still be recognised as the stored triple.
    EXPECT_EQ(SaveSpeedEntry(Db(), TSpeedKind::skTriples, u"Cy Fox/Ann Lee/Bob Hart"_s, 2, River, overwrite).error(),
              u"This triple is stored already!"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Triples"_s), 1);
}

TEST_F(SpeedRegistrationTest, APairsFileWithTeamsSkipsAndReportsItsMalformedLines)
{
    const QStringList lines{
        u"Ann Lee/Bob Hart;Riverside"_s,  // the team by name
        u"Cy Fox/Dan Kim, Unknown"_s,     // an unknown team: "NO TEAM"
        u"Eve Orr/Fay Poe;River, Kent"_s, // three fields
        u"Gus Ray;Riverside"_s,           // no partner
        u""_s,
        u"Hal Roe/Ida Sun;Riverside;"_s,
    };
    const Result<TSpeedImport> imported = ImportSpeedEntries(Db(), TSpeedKind::skPairs, lines, sifTeamNames, 0, 0);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Saved.size(), 3u);
    ASSERT_EQ(imported.value().Skipped.size(), 2u);
    EXPECT_EQ(imported.value().Skipped[0].Line, 3);
    EXPECT_EQ(imported.value().Skipped[1].Line, 4);
    EXPECT_EQ(imported.value().Skipped[1].Reason, u"No separator found in player names!"_s);
    EXPECT_EQ(Number(u"SELECT TeamId FROM Pairs WHERE DisplayName='Riverside' ORDER BY Id LIMIT 1"_s), River);
    // For pairs an unknown team name leads to the "No Team" row; in a file of players the same
    // format adds the team.
    EXPECT_EQ(Number(u"SELECT R.TeamId FROM Pairs AS R JOIN Players AS P ON P.Id=R.Player1 WHERE P.Lastname='Fox'"_s),
              NoTeam);
    // Three saved pairs with two new players each; the skipped lines left none.
    EXPECT_EQ(Players(), 6);
    // With an empty team text the report has no team line, but the type is still shown.
    const QString report = SpeedImportReport(TSpeedKind::skPairs, imported.value(), u"Mens"_s, QString());
    EXPECT_TRUE(report.startsWith(u"3 pairs imported.\r\nPlayer type: Mens\r\n\r\n2 lines skipped:"_s))
        << report.toStdString();
}

// The trigger lets the first pair in and refuses the second, as one pair is stored by then. Both
// the first pair and the players of both pairs must be gone afterwards.
TEST_F(SpeedRegistrationTest, AFailureOfTheDatabaseRegistersNoPairOfTheFile)
{
    Exec(u"CREATE TRIGGER NoSecondPair BEFORE INSERT ON Pairs WHEN (SELECT COUNT(*) FROM Pairs)=1 BEGIN SELECT "
         "RAISE(ABORT,'locked'); END"_s);
    const Result<TSpeedImport> imported = ImportSpeedEntries(
        Db(), TSpeedKind::skPairs, {u"Ann Lee/Bob Hart"_s, u"Cy Fox/Dan Kim"_s}, sifPlain, 0, River);
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.error().contains(u"locked"_s)) << imported.error().toStdString();
    EXPECT_EQ(Players(), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 0);
}
