#include "engine/players/SpeedRegistration.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The new team Riverside (short name RIV), and the database's own "No
// Team".
class SpeedRegistrationTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        River = AddTeam(u"Riverside"_s, u"RIV"_s);
        NoTeam = int(Number(u"SELECT MIN(Id) FROM Teams WHERE UPPER(Name)='NO TEAM'"_s));
        ASSERT_GT(NoTeam, 0);
    }

    qint64 Players() { return Number(u"SELECT COUNT(*) FROM Players"_s); }

    int River = 0;
    int NoTeam = 0;
};

}  // namespace

TEST(SpeedRegistration, TheFirstLineTellsTheFormat)
{
    struct Case {
        const char* Line;
        bool Short;
        TSpeedImportFormat Format;
    };
    const Case cases[] = {
        {"Ann Lee", false, sifPlain},           {"  Ann Lee  ", true, sifPlain},
        {"Ann", false, sifNone},                {"", false, sifNone},
        {"Ann Lee;River", false, sifTeamNames},  {"Ann Lee,River", false, sifTeamNames},
        {"Ann Lee;KEN", true, sifShortTeamNames}, {"Ann;River", false, sifNone},
        {"Ann Lee;River,Essex", false, sifNone},  {"Ann Lee;River;x", true, sifNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectSpeedImportFormat(QString::fromLatin1(c.Line), c.Short), c.Format) << c.Line;
}

TEST(SpeedRegistration, ANameNeedsATeamAndBothNames)
{
    EXPECT_EQ(SpeedNameRefusal(0, u"Ann Lee"_s), u"No team selected!"_s);
    EXPECT_EQ(SpeedNameRefusal(3, u"   "_s), u"Blank name not allowed!"_s);
    EXPECT_EQ(SpeedNameRefusal(3, u" Madonna "_s),
              u"First or last name missing!\r\nName must contain first and last name."_s);
    EXPECT_TRUE(SpeedNameRefusal(3, u" Ann Lee "_s).isEmpty());
}

TEST_F(SpeedRegistrationTest, ATypedNameIsSavedTrimmedInItsTeamAndType)
{
    const Result<TSpeedEntry> saved = SaveSpeedPlayer(Db(), u"  Ann Lee  "_s, 1, River);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(saved.value().Text, u"Lee, Ann-Riverside"_s);
    EXPECT_EQ(Text(u"SELECT Firstname || '|' || Lastname FROM Players WHERE Id=?"_s, {saved.value().Id}),
              u"Ann|Lee"_s);
    EXPECT_EQ(Number(u"SELECT Playertype FROM Players WHERE Id=?"_s, {saved.value().Id}), 1);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Id=?"_s, {saved.value().Id}), River);
    EXPECT_EQ(SaveSpeedPlayer(Db(), u"Bob Hart"_s, 0, NoTeam).value().Text, u"Hart, Bob"_s);
    EXPECT_EQ(SaveSpeedPlayer(Db(), u"Madonna"_s, 0, River).error(),
              u"First or last name missing!\r\nName must contain first and last name."_s);

    // A name that is stored already: New makes a second player, Cancel none.
    Script().Choose(1);
    ASSERT_TRUE(SaveSpeedPlayer(Db(), u"Ann Lee"_s, 0, River));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 2);
    Script().Choose(2);
    const Result<TSpeedEntry> cancelled = SaveSpeedPlayer(Db(), u"Ann Lee"_s, 0, River);
    ASSERT_FALSE(cancelled);
    EXPECT_TRUE(cancelled.error().isEmpty());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Lastname='Lee'"_s), 2);
}

TEST_F(SpeedRegistrationTest, MalformedLinesAreSkippedCountedAndReportedTheRestRegistered)
{
    const QStringList lines{u"Ann Lee"_s, u"Madonna"_s, u""_s, u"  Bob Hart  "_s, u"Cy Fox"_s};
    const Result<TSpeedImport> imported = ImportSpeedPlayers(Db(), lines, sifPlain, 0, River);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Saved.size(), 3u);
    ASSERT_EQ(imported.value().Skipped.size(), 1u);
    EXPECT_EQ(imported.value().Skipped[0].Line, 2);
    EXPECT_EQ(imported.value().Skipped[0].Reason, u"First or last name missing!"_s);
    EXPECT_EQ(Players(), 3);
    const QString report = SpeedImportReport(imported.value(), u"Mens"_s, u"Riverside"_s);
    EXPECT_TRUE(report.startsWith(u"3 players imported.\r\nPlayer type: Mens\r\nTeam: Riverside"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"1 lines skipped:\r\nLine 2 \"Madonna\": First or last name missing!"_s))
        << report.toStdString();
}

TEST_F(SpeedRegistrationTest, LinesWithTeamsFindOrAddTheirTeams)
{
    const QStringList lines{u"Ann Lee;Riverside"_s, u"Bob Hart;Essex Tigers"_s, u"Bad;Riverside"_s, u"Cy Fox"_s};
    const Result<TSpeedImport> imported = ImportSpeedPlayers(Db(), lines, sifTeamNames, 0, 0);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().Saved.size(), 2u);
    ASSERT_EQ(imported.value().Skipped.size(), 2u);
    EXPECT_EQ(imported.value().Skipped[1].Reason, u"No team selected!"_s);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Lastname='Lee'"_s), River);
    EXPECT_EQ(Text(u"SELECT T.ShortName FROM Players AS P JOIN Teams AS T ON T.Id=P.Team WHERE P.Lastname='Hart'"_s),
              u"ESS"_s);
    // By short name; an unknown short name takes "NO TEAM".
    const Result<TSpeedImport> shorts =
        ImportSpeedPlayers(Db(), {u"Dan Kim;RIV"_s, u"Eve Orr;XYZ"_s}, sifShortTeamNames, 1, 0);
    ASSERT_TRUE(shorts);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Lastname='Kim'"_s), River);
    EXPECT_EQ(Number(u"SELECT Team FROM Players WHERE Lastname='Orr'"_s), NoTeam);
}

TEST_F(SpeedRegistrationTest, AFailureOfTheDatabaseRegistersNoLineOfTheFile)
{
    Exec(u"CREATE TRIGGER NoCy BEFORE INSERT ON Players WHEN NEW.Lastname='Fox' BEGIN SELECT RAISE(ABORT,'locked'); "
         "END"_s);
    const Result<TSpeedImport> imported =
        ImportSpeedPlayers(Db(), {u"Ann Lee"_s, u"Bob Hart"_s, u"Cy Fox"_s}, sifPlain, 0, River);
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.error().contains(u"locked"_s)) << imported.error().toStdString();
    EXPECT_EQ(Players(), 0);
}
