/*
 * Runs TQovFlags against the register database behind Db() and a separate flags file at
 * FlagsFile(). Most tests first lay down that file with MakeFlagsFile, giving an id, a name and a
 * picture width per flag, then drive a TQovFlags object and check both its fields and the stored
 * rows. The object keeps the id, text and picture it loaded last, so the order of calls within a
 * test matters. Teams are read back through the fixture's connection, flags through a second one.
 */
#include "storage/db/QovDatabase.h"
#include "storage/db/QovFlags.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QFileInfo>

using namespace qov;

namespace {

class FlagsTest : public RegisterTest {
protected:
    // Reads the flags file on a connection of its own.
    qint64 FlagsNumber(const QString& ASql, const DbParams& AParams = {})
    {
        TQovDatabase database;
        // Minus one can't be a row count, so a flags file that fails to open shows up as a failed
        // comparison and not as an empty table.
        if (!database.OpenDatabase(FlagsFile(), false))
            return -1;
        return database.Connection()->ScalarValue(ASql, AParams).toLongLong();
    }

    QString PictureFile(const QString& AName, int AWidth)
    {
        // The file is closed when out goes out of scope, so the picture is complete on disk before
        // the caller passes the path on.
        const QString file = TempPath(AName);
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        // The height is fixed at 10, which leaves the width as the mark that tells one test
        // picture from another.
        out.write(PictureBytes(AWidth, 10));
        return file;
    }

    qint64 FlagOf(const QString& ATeam)
    {
        // The name is bound as a parameter, so a name with apostrophes can be looked up as it
        // stands.
        return Number(QStringLiteral("SELECT Flagid FROM Teams WHERE Name=?"), {ATeam});
    }
};

TEST_F(FlagsTest, TeamsWithoutAFlagGetTheFlagOfTheirNameAndScottishCountiesScotlands)
{
    MakeFlagsFile({{5, QStringLiteral("England"), 8}, {9, QStringLiteral("Scotland"), 8}});
    // Scotland already holds flag 3 although the flags file offers 9 under its name, so the sync
    // must leave a chosen flag alone.
    Db().Execute(QStringLiteral("UPDATE Teams SET Flagid=3 WHERE Name='Scotland'"));

    TQovFlags flags;
    ASSERT_TRUE(flags.Syncdatabase(Db()));
    struct Case {
        const char* team;
        int flag;
    };
    // Fife, Angus and Ayrshire have no flag of their own and get 9, the file's Scotland flag, not
    // the 3 that the Scotland team holds. Devon and Wales match nothing and stay at 0.
    for (const Case& c : {Case{"England", 5}, Case{"Scotland", 3}, Case{"Fife", 9}, Case{"Angus", 9},
                          Case{"Ayrshire", 9}, Case{"Devon", 0}, Case{"Wales", 0}})
        EXPECT_EQ(FlagOf(QLatin1String(c.team)), c.flag) << c.team;
}

TEST_F(FlagsTest, NamesWithApostrophesAreMatchedSafely)
{
    AddTeam(QStringLiteral("Côte d'Ivoire"), QStringLiteral("CIV"));
    // Pasted into a quoted SQL text, this name would make the condition true for every team.
    AddTeam(QStringLiteral("x' OR '1'='1"), QStringLiteral("INJ"));
    MakeFlagsFile({{4, QStringLiteral("Côte d'Ivoire"), 8}, {6, QStringLiteral("x' OR '1'='1"), 8}});

    TQovFlags flags;
    ASSERT_TRUE(flags.Syncdatabase(Db()));
    EXPECT_EQ(FlagOf(QStringLiteral("Côte d'Ivoire")), 4);
    EXPECT_EQ(FlagOf(QStringLiteral("x' OR '1'='1")), 6);
    // Exactly two teams have a flag, so neither name matched more than its own row.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Flagid>0")), 2);

    ASSERT_TRUE(flags.Fillflag(QStringLiteral("Côte d'Ivoire")));
    EXPECT_EQ(flags.Id(), 4);
}

TEST_F(FlagsTest, WithoutAFlagsFileNothingChanges)
{
    // MakeFlagsFile is not called here: each call below succeeds without doing anything to a flag,
    // and none of them creates the file.
    TQovFlags flags;
    ASSERT_TRUE(flags.Syncdatabase(Db()));
    flags.SetText(QStringLiteral("kept"));
    ASSERT_TRUE(flags.Fillflag(1));
    ASSERT_TRUE(flags.Fillflag(QStringLiteral("England")));
    // The list starts with an entry so that the check for an empty list shows it was cleared.
    TQovItemList list{{QStringLiteral("old"), 1}};
    ASSERT_TRUE(flags.Fillflagslist(list));
    ASSERT_TRUE(flags.EditFlag(1));
    ASSERT_TRUE(flags.DeleteFlag(1));

    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(flags.Text(), QStringLiteral("kept"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Flagid<>0")), 0);
    EXPECT_FALSE(QFileInfo::exists(FlagsFile()));
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(FlagsTest, TheListOffersTheFlagsByName)
{
    // A flags file without rows gives an empty list, without even the entry that asks for a
    // choice.
    MakeFlagsFile({});
    TQovFlags flags;
    TQovItemList list;
    ASSERT_TRUE(flags.Fillflagslist(list));
    EXPECT_TRUE(list.isEmpty());

    // Wales has the lower id but must come second, which shows that the order follows the name and
    // not the id.
    MakeFlagsFile({{3, QStringLiteral("Wales"), 4}, {8, QStringLiteral("Austria"), 4}});
    ASSERT_TRUE(flags.Fillflagslist(list));
    const TQovItemList expected{{QStringLiteral("<select flag from list>"), 0},
                                {QStringLiteral("Austria"), 8},
                                {QStringLiteral("Wales"), 3}};
    EXPECT_EQ(list, expected);
}

TEST_F(FlagsTest, LoadingAFlagFillsThePicture)
{
    MakeFlagsFile({{3, QStringLiteral("Wales"), 12}, {8, QStringLiteral("Austria"), 20}});
    TQovFlags flags;
    ASSERT_TRUE(flags.Fillflag(3));
    EXPECT_EQ(flags.Id(), 3);
    EXPECT_EQ(flags.Text(), QStringLiteral("Wales"));
    EXPECT_EQ(flags.Filetype(), QStringLiteral(".png"));
    EXPECT_EQ(flags.Flag().size(), QSize(12, 10));

    // A name that isn't found is no error, and the flag loaded before stays in the object.
    ASSERT_TRUE(flags.Fillflag(QStringLiteral("Nowhere")));
    EXPECT_EQ(flags.Id(), 3);
    EXPECT_EQ(flags.Flag().size(), QSize(12, 10));

    ASSERT_TRUE(flags.Fillflag(QStringLiteral("Austria")));
    EXPECT_EQ(flags.Flag().width(), 20);
}

// A flag found by a team's name is found as every row by name: its own
// spelling first, then any case, then the same name by its key.
TEST_F(FlagsTest, AFlagByNameIsFoundAsEveryRowByName)
{
    MakeFlagsFile({{2, QStringLiteral("scotland"), 4},
                   {3, QStringLiteral("Scotland"), 6},
                   {5, QStringLiteral("Isle\u00A0of Man"), 8},
                   {6, QStringLiteral("Wales"), 10}});
    // SCOTLAND has no row of its own spelling and two in another case, of which id 2 is taken. The
    // name isle of man finds the row written with a no-break space. Wale is no flag at all, so the
    // 5 loaded just before remains.
    const std::pair<QString, int> names[] = {
        {QStringLiteral("Scotland"), 3}, {QStringLiteral("scotland"), 2},    {QStringLiteral("SCOTLAND"), 2},
        {QStringLiteral("WALES"), 6},    {QStringLiteral("isle of man"), 5}, {QStringLiteral("Wale"), 5},
    };
    TQovFlags flags;
    for (const auto& [name, id] : names) {
        // Loads flag 5 before each lookup, because a miss leaves the object unchanged and would
        // otherwise show the id of the previous round.
        ASSERT_TRUE(flags.Fillflag(QStringLiteral("Isle of Man")));
        ASSERT_TRUE(flags.Fillflag(name));
        EXPECT_EQ(flags.Id(), id) << name.toStdString();
    }
}

TEST_F(FlagsTest, ANewFlagTakesItsNameAndMakesTheFile)
{
    const QString picture = PictureFile(QStringLiteral("england.png"), 16);
    TQovFlags flags;
    flags.SetText(QStringLiteral("England"));
    // Id 0 asks for a new row. Its name comes from the text set above, not from the picture's file
    // name, while the extension comes from the file.
    ASSERT_TRUE(flags.AddFlag(0, picture));
    EXPECT_TRUE(QFileInfo::exists(FlagsFile()));
    EXPECT_GT(flags.Id(), 0);
    EXPECT_EQ(FlagsNumber(QStringLiteral("SELECT COUNT(*) FROM Flags WHERE Picname='England' AND Picext='.png'")), 1);

    // A missing picture gives an error with a text and adds no row, so the count below stays at 1.
    const Result<void> missing = flags.AddFlag(0, TempPath(QStringLiteral("gone.png")));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error().isEmpty());
    EXPECT_EQ(FlagsNumber(QStringLiteral("SELECT COUNT(*) FROM Flags")), 1);
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(FlagsTest, AnExistingFlagGetsANewPictureAndKeepsItsName)
{
    MakeFlagsFile({{3, QStringLiteral("Wales"), 4}});
    TQovFlags flags;
    flags.SetText(QStringLiteral("ignored"));
    ASSERT_TRUE(flags.AddFlag(3, PictureFile(QStringLiteral("dragon.png"), 30)));
    EXPECT_EQ(flags.Id(), 3);
    // Loads the row again, so that the checks see what was stored and not the text set on the
    // object.
    ASSERT_TRUE(flags.Fillflag(3));
    EXPECT_EQ(flags.Text(), QStringLiteral("Wales"));
    EXPECT_EQ(flags.Flag().width(), 30);
}

TEST_F(FlagsTest, EditingAndDeletingWorkOnTheLoadedFlag)
{
    MakeFlagsFile({{3, QStringLiteral("Wales"), 4}, {8, QStringLiteral("Austria"), 4}});
    TQovFlags flags;
    ASSERT_TRUE(flags.Fillflag(3));
    flags.SetText(QStringLiteral("Cymru"));
    flags.SetTransparent(true);
    // Id 0 stands for the loaded flag, here 3; the same holds for DeleteFlag below.
    ASSERT_TRUE(flags.EditFlag(0));
    // A true value is stored as -1, not 1.
    EXPECT_EQ(FlagsNumber(QStringLiteral("SELECT COUNT(*) FROM Flags WHERE Id=3 AND Picname='Cymru' AND Transparent=-1")),
              1);

    ASSERT_TRUE(flags.DeleteFlag(0));
    EXPECT_EQ(FlagsNumber(QStringLiteral("SELECT COUNT(*) FROM Flags WHERE Id=3")), 0);
    EXPECT_EQ(FlagsNumber(QStringLiteral("SELECT COUNT(*) FROM Flags")), 1);
    // An id that is given is used as it is, even though this object never loaded flag 8.
    ASSERT_TRUE(flags.DeleteFlag(8));
    EXPECT_EQ(FlagsNumber(QStringLiteral("SELECT COUNT(*) FROM Flags")), 0);
}

TEST_F(FlagsTest, AFlagsFileThatCannotBeReadIsReportedAndChangesNothing)
{
    {
        // The inner block closes the file, so its bytes are on disk before the flags code opens
        // it.
        QFile broken(FlagsFile());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a database at all, but long enough to have a header of its own..........");
    }
    TQovFlags flags;
    TQovItemList list{{QStringLiteral("old"), 1}};
    // With no file at all these calls succeed; with an unreadable one they fail. The list is
    // emptied in both cases.
    EXPECT_FALSE(flags.Fillflagslist(list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(flags.Fillflag(1));
    EXPECT_FALSE(flags.EditFlag(1));
    EXPECT_FALSE(flags.DeleteFlag(1));
    EXPECT_FALSE(flags.Syncdatabase(Db()));
    flags.SetText(QStringLiteral("New"));
    EXPECT_FALSE(flags.AddFlag(0, PictureFile(QStringLiteral("flag.png"), 8)));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Flagid<>0")), 0);
}

TEST_F(FlagsTest, ANewDatabaseTakesTheFlagsOfItsDefaultTeams)
{
    // The flags file must be there before the database is made, since the teams get their flags
    // during OpenNewDatabase, with no call to Syncdatabase here.
    MakeFlagsFile({{5, QStringLiteral("England"), 8}, {9, QStringLiteral("Scotland"), 8}});
    const QString file = TempPath(QStringLiteral("second.qov"));
    auto connection = OpenNewDatabase(file);
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Flagid FROM Teams WHERE Name='England'")).toInt(), 5);
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Flagid FROM Teams WHERE Name='Lothian'")).toInt(), 9);
}

}  // namespace
