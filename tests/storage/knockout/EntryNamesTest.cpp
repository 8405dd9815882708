/*
 * Checks the names given to draw entries and round robin entries, from single players to whole
 * teams. SetUp stores one entry of each kind, and the tests read its name in the various styles
 * and compare it with a literal text. Draw names take their style as an argument through Named,
 * while round robin names take it from the stored settings, which must be written before each
 * read. The functions that read many entries at once are held to the results of those reading one.
 * Absent entries and failed reads are kept apart throughout: the first give an empty name or NOT
 * FOUND, the second an error.
 */
#include "domain/knockout/BoxNumbering.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/DrawEntries.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;

namespace {

// A register with one player of each kind of entry: Ann Lee (suffix B,
// entry 7) of Kent (KEN), the pair Ann Lee / Bea Day ("Kent A", entry 3),
// the triple Ann Lee / Bea Day / Cat Ray ("Kent T", entry 4), a team of four
// and the team Kent itself.
class EntryNamesTest : public RegisterTest {
protected:
    // The team comes first because the players and the pair refer to its id, and the players come
    // before the pair, the triple and the four that list them.
    void SetUp() override
    {
        RegisterTest::SetUp();
        Team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        Ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, Team, 7);
        Exec(QStringLiteral("UPDATE Players SET Suf='B' WHERE Id=?"), {Ann});
        Bea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Day"), 1, Team);
        Cat = AddPlayer(QStringLiteral("Cat"), QStringLiteral("Ray"), 1, Team);
        Pair = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName,Entry) VALUES (?,?,?,?,3)"),
                      {Ann, Bea, Team, QStringLiteral("Kent A")});
        Triple = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,TeamId,DisplayName,Entry) "
                                       "VALUES (?,?,?,?,'Kent T',4)"),
                        {Ann, Bea, Cat, Team});
        // This row has no TeamId; its names come from its own TeamName and Display, which differ
        // so that a test can tell which was used.
        Four = Insert(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,TeamName,Display) VALUES (?,?,'Kent',?)"),
                      {Ann, Bea, QStringLiteral("Kent Four")});
    }

    // The one style number is cast to both enums, and the match type decides which of them counts.
    // An error becomes a text starting with "failed: ", so it cannot be mistaken for the empty
    // name of an unknown id.
    QString Named(int AMatchtype, int AId, int AStyle)
    {
        const Result<TDrawEntry> entry = LoadDrawEntry(*FConnection, AMatchtype, AId,
                                                       static_cast<TSinglesnameshow>(AStyle),
                                                       static_cast<TPairsnameshow>(AStyle));
        return entry ? entry.value().Name : QStringLiteral("failed: ") + entry.error();
    }

    // Ids of the stored rows, filled by SetUp. Tests add 100 to one of them to get an id that no
    // row has.
    int Team = 0, Ann = 0, Bea = 0, Cat = 0, Pair = 0, Triple = 0, Four = 0;
};

TEST_F(EntryNamesTest, ASinglePlayerInEveryStyle)
{
    // The position in the list is the style's number, from 0 to 12, so the order must follow the
    // enum. Style 8 adds the entry number 7, and styles 9 to 12 add the suffix B.
    const QStringList expected{
        QStringLiteral("Ann Lee-KEN"),   QStringLiteral("Ann Lee-Kent"),   QStringLiteral("KEN-Ann Lee"),
        QStringLiteral("Kent-Ann Lee"),  QStringLiteral("Lee, Ann-KEN"),   QStringLiteral("Lee, Ann-Kent"),
        QStringLiteral("Ann Lee"),       QStringLiteral("Lee Ann"),        QStringLiteral("Ann Lee 7"),
        QStringLiteral("Ann Lee B"),     QStringLiteral("B-Ann Lee"),      QStringLiteral("Ann Lee Kent B"),
        QStringLiteral("Ann Lee KEN B"),
    };
    for (int style = 0; style < expected.size(); ++style)
        EXPECT_EQ(Named(0, Ann, style), expected[style]) << "style " << style;
    // A team without a short name adds nothing in the dash styles.
    Exec(QStringLiteral("UPDATE Teams SET ShortName='' WHERE Id=?"), {Team});
    // Style 1 shows the full team name, yet clearing the short name alone drops it: "Ann Lee-Kent"
    // becomes "Ann Lee".
    EXPECT_EQ(Named(0, Ann, 1), QStringLiteral("Ann Lee"));
    // An unknown id is not an error for the draw; it gives an empty name.
    EXPECT_EQ(Named(0, Ann + 100, 0), QString());
}

// A player outside any team, or whose team was deleted, keeps his name on
// the draw; only the team's parts are left out.
TEST_F(EntryNamesTest, APlayerWithoutATeamKeepsHisName)
{
    // The loner has team id 0 and entry 9. The orphan points to a team id that has no row and gets
    // no entry number, which style 8 shows as 0.
    const int loner = AddPlayer(QStringLiteral("Dan"), QStringLiteral("Fox"), 1, 0, 9);
    const int orphan = AddPlayer(QStringLiteral("Eve"), QStringLiteral("Gray"), 1, Team + 100);
    struct Case {
        int Style;
        QString Loner;
        QString Orphan;
    };
    // Covers the team after and before the name, the surname first, the plain name, the entry
    // number and the styles with a suffix. No dash, comma or space may be left behind where the
    // team is missing.
    const Case cases[] = {
        {0, QStringLiteral("Dan Fox"), QStringLiteral("Eve Gray")},
        {3, QStringLiteral("Dan Fox"), QStringLiteral("Eve Gray")},
        {4, QStringLiteral("Fox, Dan"), QStringLiteral("Gray, Eve")},
        {6, QStringLiteral("Dan Fox"), QStringLiteral("Eve Gray")},
        {8, QStringLiteral("Dan Fox 9"), QStringLiteral("Eve Gray 0")},
        {11, QStringLiteral("Dan Fox"), QStringLiteral("Eve Gray")},
        {12, QStringLiteral("Dan Fox"), QStringLiteral("Eve Gray")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Named(0, loner, c.Style), c.Loner) << "style " << c.Style;
        EXPECT_EQ(Named(0, orphan, c.Style), c.Orphan) << "style " << c.Style;
    }
}

// Match types 1 and 3 both read the Pairs table and must give equal names; type 5 reads Triples.
// Where a single player's style shows the full team name, these show the entry's own display name,
// as in "Lee/Day-Kent A".
TEST_F(EntryNamesTest, PairsAndTriplesInEveryStyle)
{
    const QStringList pairs{
        QStringLiteral("Lee/Day-KEN"),         QStringLiteral("Lee/Day-Kent A"),     QStringLiteral("KEN-Lee/Day"),
        QStringLiteral("Kent A-Lee/Day"),      QStringLiteral("Kent A"),             QStringLiteral("A.Lee/B.Day-KEN"),
        QStringLiteral("A.Lee/B.Day-Kent A"),  QStringLiteral("Lee/Day 3"),          QStringLiteral("Lee/Day"),
        QStringLiteral("Ann Lee/Bea Day"),     QStringLiteral("A.Lee/B.Day"),
    };
    const QStringList triples{
        QStringLiteral("Lee/Day/Ray-KEN"),            QStringLiteral("Lee/Day/Ray-Kent T"),
        QStringLiteral("KEN-Lee/Day/Ray"),            QStringLiteral("Kent T-Lee/Day/Ray"),
        QStringLiteral("Kent T"),                     QStringLiteral("A.Lee/B.Day/C.Ray-KEN"),
        QStringLiteral("A.Lee/B.Day/C.Ray-Kent T"),   QStringLiteral("Lee/Day/Ray 4"),
        QStringLiteral("Lee/Day/Ray"),                QStringLiteral("Ann Lee/Bea Day/Cat Ray"),
        QStringLiteral("A.Lee/B.Day/C.Ray"),
    };
    // One loop serves both lists because each has 11 styles, numbered 0 to 10; a style added to
    // one list must be added to the other.
    for (int style = 0; style < pairs.size(); ++style) {
        EXPECT_EQ(Named(1, Pair, style), pairs[style]) << "pair style " << style;
        EXPECT_EQ(Named(3, Pair, style), pairs[style]) << "mixed pair style " << style;
        EXPECT_EQ(Named(5, Triple, style), triples[style]) << "triple style " << style;
    }
    // A pair without a display name has no name in any style.
    Exec(QStringLiteral("UPDATE Pairs SET DisplayName='' WHERE Id=?"), {Pair});
    // This holds even for styles that show only the players: style 8 gave "Lee/Day" before and now
    // gives an empty name.
    for (int style = 0; style < pairs.size(); ++style)
        EXPECT_EQ(Named(1, Pair, style), QString()) << "style " << style;
}

// For the team of four, Display "Kent Four" wins over TeamName "Kent".
TEST_F(EntryNamesTest, TeamsAreNamedByTheirDisplayOrTeamName)
{
    EXPECT_EQ(Named(4, Four, 0), QStringLiteral("Kent Four"));
    EXPECT_EQ(Named(6, Team, 0), QStringLiteral("Kent"));
}

TEST_F(EntryNamesTest, RoundRobinEntriesInTheirSettingsStyles)
{
    // Setting is the stored setting that receives Style before the name is read. Id is an index
    // into the ids array below, not a record id, since the real ids are known only after SetUp.
    struct Case {
        const TIntSetting* Setting;
        int Style;
        int EntryType;
        int Id;
        QString Name;
    };
    // Entry types differ from the match types of the draw: 1 and 2 are pairs, 3 a team of four, 4
    // a triple and 7 a team. Styles count from 1 here, and a single player in style 4, which has
    // no format, is NOT FOUND.
    const Case cases[] = {
        {&Setting::Singlesname, 1, 0, 0, QStringLiteral("Ann Lee B")},
        {&Setting::Singlesname, 2, 0, 0, QStringLiteral("Ann Lee - Kent B")},
        {&Setting::Singlesname, 3, 0, 0, QStringLiteral("Ann Lee KEN B")},
        {&Setting::Singlesname, 4, 0, 0, QStringLiteral("NOT FOUND")},
        {&Setting::Pairssname, 1, 1, 1, QStringLiteral("A.Lee/B.Day")},
        {&Setting::Pairssname, 2, 2, 1, QStringLiteral("A.Lee/B.Day Kent A")},
        {&Setting::Pairssname, 3, 1, 1, QStringLiteral("A.Lee/B.Day KEN")},
        {&Setting::Pairssname, 4, 1, 1, QStringLiteral("A.Lee/B.Day Kent")},
        {&Setting::Pairssname, 5, 1, 1, QStringLiteral("Kent A")},
        {&Setting::Triplesname, 5, 4, 2, QStringLiteral("Kent T")},
        {&Setting::Triplesname, 9, 4, 2, QStringLiteral("Kent T")},
        {&Setting::Singlesname, 1, 3, 3, QStringLiteral("Kent Four")},
        {&Setting::Singlesname, 1, 7, 4, QStringLiteral("Kent")},
    };
    const int ids[] = {Ann, Pair, Triple, Four, Team};
    for (const Case& c : cases) {
        // GetNameForRoundRobin has no style argument, so the setting must be written before the
        // call. It keeps its value for later cases until one writes it again.
        c.Setting->Write(c.Style);
        EXPECT_EQ(TDrawfuncs::GetNameForRoundRobin(c.EntryType, ids[c.Id], Db()).valueOr(QString()), c.Name)
            << "type " << c.EntryType << " style " << c.Style;
    }
    // NOT FOUND is a successful value: an error would turn into the empty string through valueOr
    // and fail the comparison.
    EXPECT_EQ(TDrawfuncs::GetNameForRoundRobin(0, 0, Db()).valueOr(QString()), QStringLiteral("NOT FOUND"));
    EXPECT_EQ(TDrawfuncs::GetNameForRoundRobin(0, Ann + 100, Db()).valueOr(QString()), QStringLiteral("NOT FOUND"));
    // Three different values show which setting GetnameStyle read for each entry type.
    Setting::Pairssname.Write(2);
    Setting::Triplesname.Write(3);
    Setting::Singlesname.Write(1);
    EXPECT_EQ(TDrawfuncs::GetnameStyle(1), 2);
    EXPECT_EQ(TDrawfuncs::GetnameStyle(4), 3);
    EXPECT_EQ(TDrawfuncs::GetnameStyle(2), 1);
}

TEST_F(EntryNamesTest, RoundRobinNamesReadTogetherAreThoseReadOneByOne)
{
    // Every entry of the file, no entry, an unknown id and one asked twice.
    const std::vector<int> asked{Ann, 0, Ann + 100, Ann, Pair, Triple, Four, Team};
    // Each type is asked for all the ids, including those belonging to other tables, so both ways
    // must agree on whatever row, or none, an id meets there.
    for (const int type : {0, 1, 2, 3, 4, 7}) {
        for (int style = 1; style <= 4; ++style) {
            // All three settings get the same style, so the loop need not know which one a type
            // reads.
            for (const TIntSetting* setting : {&Setting::Singlesname, &Setting::Pairssname, &Setting::Triplesname})
                setting->Write(style);
            const Result<std::unordered_map<int, QString>> names =
                TDrawfuncs::GetNamesForRoundRobin(type, asked, Db());
            ASSERT_TRUE(names) << names.error().toStdString();
            // The map must hold a key for each id asked, even 0 and the unknown one, because at()
            // throws on a missing key.
            for (const int id : asked)
                EXPECT_EQ(names.value().at(id),
                          TDrawfuncs::GetNameForRoundRobin(type, id, Db()).valueOr(QStringLiteral("failed")))
                    << "type " << type << " style " << style << " id " << id;
        }
    }
}

// Entries whose members, team or display are missing, and members whose
// names are padded or too short, read one by one and all together.
TEST_F(EntryNamesTest, RoundRobinEntriesWithPartsMissing)
{
    // Spaces around stored names must be trimmed before the initial is taken, so this player shows
    // as "D.Ng". The one-letter surname of the next player is the case of a name that is too
    // short.
    const int padded = AddPlayer(QStringLiteral("  Dot "), QStringLiteral(" Ng  "), 1, Team);
    const int initial = AddPlayer(QStringLiteral("Eli"), QStringLiteral("X"), 1, Team);
    const auto pair = [&](int AFirst, int ASecond, int ATeam, const QString& ADisplay) {
        return Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,DisplayName) VALUES (?,?,?,?)"),
                      {AFirst, ASecond, ATeam, ADisplay});
    };
    // Ann and Bea are fixed as the first two members, so only the third can be missing, padded or
    // too short.
    const auto triple = [&](int AThird, int ATeam, const QString& ADisplay) {
        return Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,TeamId,DisplayName) "
                                     "VALUES (?,?,?,?,?)"),
                      {Ann, Bea, AThird, ATeam, ADisplay});
    };
    // TeamName is "Own" in these rows, but no expected name contains it: without a Display the
    // name comes from the Teams row, and without that row it is empty.
    const auto four = [&](int ATeam, const QString& ADisplay) {
        return Insert(QStringLiteral("INSERT INTO FourPersTeam (Player1,TeamId,TeamName,Display) VALUES (?,?,'Own',?)"),
                      {Ann, ATeam, ADisplay});
    };
    const int pairMemberGone = pair(Ann, Cat + 100, Team, QStringLiteral("Gone"));
    const int pairTeamGone = pair(Ann, padded, Team + 100, QStringLiteral("Loose"));
    const int tripleShort = triple(initial, Team, QStringLiteral("Short"));
    const int tripleBare = triple(padded, Team + 100, QString());
    const int tripleMemberGone = triple(Cat + 100, Team, QStringLiteral("Gone T"));
    const int fourOfTeam = four(Team, QString());
    const int fourBare = four(Team + 100, QString());
    struct Case {
        int EntryType;
        int Style;
        int Id;
        QString Name;
    };
    const QString none = QStringLiteral("NOT FOUND");
    // A pair that lacks a member is NOT FOUND even in style 5, which shows just the display name,
    // whereas a triple that lacks one gives an empty name in style 3 and its display name in style
    // 9. A missing team only removes the team's part, but triples in styles 2 and 4 keep the space
    // before it, as in "Lee/Day/Ng ". With no display name, style 9 falls back to the surnames.
    // Type 5 is no round robin type.
    const Case cases[] = {
        {1, 1, pairMemberGone, none},
        {1, 5, pairMemberGone, none},
        {1, 1, pairTeamGone, QStringLiteral("A.Lee/D.Ng")},
        {1, 2, pairTeamGone, QStringLiteral("A.Lee/D.Ng Loose")},
        {1, 3, pairTeamGone, QStringLiteral("A.Lee/D.Ng")},
        {1, 4, pairTeamGone, QStringLiteral("A.Lee/D.Ng")},
        {2, 5, pairTeamGone, QStringLiteral("Loose")},
        {1, 6, pairTeamGone, none},
        {1, 1, Pair + 100, none},
        {4, 1, tripleShort, QString()},
        {4, 5, tripleShort, QString()},
        {4, 9, tripleShort, QStringLiteral("Short")},
        {4, 1, tripleBare, QStringLiteral("Lee/Day/Ng")},
        {4, 2, tripleBare, QStringLiteral("Lee/Day/Ng ")},
        {4, 3, tripleBare, QStringLiteral("A.Lee/B.Day/D.Ng")},
        {4, 4, tripleBare, QStringLiteral("A.Lee/B.Day/D.Ng ")},
        {4, 5, tripleBare, QString()},
        {4, 9, tripleBare, QStringLiteral("Lee/Day/Ng")},
        {4, 2, Triple, QStringLiteral("Lee/Day/Ray KEN")},
        {4, 4, Triple, QStringLiteral("A.Lee/B.Day/C.Ray KEN")},
        {4, 3, tripleMemberGone, QString()},
        {4, 9, tripleMemberGone, QStringLiteral("Gone T")},
        {4, 1, Triple + 100, none},
        {3, 1, fourOfTeam, QStringLiteral("Kent")},
        {3, 1, fourBare, QString()},
        {3, 1, Four + 100, none},
        {7, 1, Team + 100, none},
        {5, 1, Pair, none},
    };
    for (const Case& c : cases) {
        for (const TIntSetting* setting : {&Setting::Singlesname, &Setting::Pairssname, &Setting::Triplesname})
            setting->Write(c.Style);
        // Several cases expect an empty name, so an error is replaced by "failed" to keep the two
        // apart.
        EXPECT_EQ(TDrawfuncs::GetNameForRoundRobin(c.EntryType, c.Id, Db()).valueOr(QStringLiteral("failed")), c.Name)
            << "type " << c.EntryType << " style " << c.Style << " id " << c.Id;
        // The case's id is read along with good entries, so a defective one must neither fail the
        // whole read nor change its own result.
        const Result<std::unordered_map<int, QString>> names =
            TDrawfuncs::GetNamesForRoundRobin(c.EntryType, {c.Id, Ann, Pair, Triple, Four, Team}, Db());
        ASSERT_TRUE(names) << names.error().toStdString();
        EXPECT_EQ(names.value().at(c.Id), c.Name) << "together: type " << c.EntryType << " style " << c.Style;
    }
}

// Seven ids give three entries: the repeated one counts once, and the unknown id, the bye and the
// free place get no key. The round robin map differs here, as it has a key for each id asked.
TEST_F(EntryNamesTest, DrawEntriesReadTogetherAreThoseReadOneByOne)
{
    // Stored players, one asked twice, an unknown id, a bye and a free place.
    const std::vector<int> asked{Ann, Bea, Ann, Ann + 100, ByeId, EmptyPlace, Cat};
    for (const int style : {0, 4, 12}) {
        const Result<std::unordered_map<int, TDrawEntry>> entries =
            LoadDrawEntries(Db(), 0, asked, static_cast<TSinglesnameshow>(style), static_cast<TPairsnameshow>(style));
        ASSERT_TRUE(entries) << entries.error().toStdString();
        EXPECT_EQ(entries.value().size(), 3u) << "style " << style;
        for (const int id : {Ann, Bea, Cat}) {
            ASSERT_TRUE(entries.value().count(id)) << id;
            EXPECT_EQ(entries.value().at(id).RecordId, id);
            EXPECT_EQ(entries.value().at(id).Name, Named(0, id, style)) << "style " << style << " id " << id;
        }
    }
}

// An entry that cannot be read is an error, never an entry without a name
// (which the draw would take for a free place).
TEST_F(EntryNamesTest, EntriesThatCannotBeReadAreReported)
{
    struct Case {
        int Matchtype;   // draw
        int EntryType;   // round robin
        int Id;
    };
    // The last number is an index into ids. Index 3, the team of four, is left out because it is
    // tested further down against its own table.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {5, 4, 2}, {6, 7, 4}};
    const int ids[] = {Ann, Pair, Triple, Four, Team};
    // Every kind reads its team (singles by a join), so without the teams
    // none can be read.
    Exec(QStringLiteral("ALTER TABLE Teams RENAME TO TeamsGone"));
    for (const Case& c : cases) {
        EXPECT_TRUE(Named(c.Matchtype, ids[c.Id], 0).startsWith(QStringLiteral("failed: "))) << c.Matchtype;
        const Result<QString> name = TDrawfuncs::GetNameForRoundRobin(c.EntryType, ids[c.Id], Db());
        // The error text has to name the table that could not be read.
        EXPECT_TRUE(name.error().contains(QStringLiteral("Teams")))
            << c.EntryType << ": " << name.error().toStdString();
    }
    // Teams must be back before the next check, so that the failure there can only come from the
    // missing FourPersTeam table.
    Exec(QStringLiteral("ALTER TABLE TeamsGone RENAME TO Teams"));
    // A team of four is read from its own row.
    Exec(QStringLiteral("ALTER TABLE FourPersTeam RENAME TO FourGone"));
    EXPECT_TRUE(Named(4, Four, 0).startsWith(QStringLiteral("failed: ")));
    EXPECT_FALSE(TDrawfuncs::GetNameForRoundRobin(3, Four, Db()));

    // A closed connection names nothing and says so.
    FConnection->Close();
    // These checks stand last because nothing can be read once the connection is closed. The first
    // goes through Named, hence the prefix; the second compares the bare error text.
    EXPECT_EQ(Named(0, Ann, 0), QStringLiteral("failed: Connection not connected !"));
    EXPECT_EQ(TDrawfuncs::GetNameForRoundRobin(1, Pair, Db()).error(), QStringLiteral("Connection not connected !"));
    // Id 0 is no entry, whatever the connection.
    EXPECT_EQ(TDrawfuncs::GetNameForRoundRobin(1, 0, Db()).valueOr(QString()), QStringLiteral("NOT FOUND"));
}

}  // namespace
