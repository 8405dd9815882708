#include "engine/files/RegisterImport.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace Qt::StringLiterals;

namespace {

class RegisterImportTest : public RegisterTest {
protected:
    // A Super League file of two sides, each with one player.
    static TScoreXmlBody SuperLeague(const QString& ALeftTeam, const QString& ALeftPlayer)
    {
        TScoreXmlBody body;
        body.Format.PlayerLeft = ALeftTeam;
        body.Format.PlayerRight = u"Harbour"_s;
        body.Format.GameType = u"SUPER LEAGUE"_s;
        TScoreXmlLeg leg;
        leg.Left.Player = ALeftPlayer;
        leg.Right.Player = u"Cy Fox"_s;
        body.Legs.push_back(leg);
        return body;
    }

    QString Counts()
    {
        QStringList counts;
        for (const char* table : {"Players", "Teams", "CountyTeam"})
            counts << QString::number(Number(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1StringView(table))));
        return counts.join(u' ');
    }
};

// Team, entry and player names of a Super League file are held to their
// columns: one beyond refuses the file and nothing is written.
TEST_F(RegisterImportTest, ASuperLeagueFileWithANameBeyondItsColumnWritesNothing)
{
    const QString huge(100011, u'x');
    const struct {
        const char* Name;
        QString Team;
        QString Player;
        QString Expected;
    } cases[] = {
        {"a team of 100011 characters", huge, u"Ann Lee"_s, u"The team name \"xxx"_s},
        {"a team one beyond", QString(41, u't'), u"Ann Lee"_s, u"is longer than 40 characters."_s},
        {"a player of 100011 characters", u"Kent A"_s, u"Ann "_s + huge, u"The last name \"xxx"_s},
        {"a first name beyond", u"Kent A"_s, QString(21, u'f') + u" Lee"_s, u"The first name"_s},
    };
    const QString before = Counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(SuperLeague(c.Team, c.Player), {}, Db());
        ASSERT_FALSE(imported);
        EXPECT_TRUE(imported.error().contains(c.Expected)) << imported.error().left(200).toStdString();
        EXPECT_EQ(Counts(), before);
    }
    const Result<TScoreXmlTeamsImport> fits =
        ImportScoreXmlTeams(SuperLeague(QString(40, u't'), QString(20, u'f') + u" Lee"_s), {}, Db());
    ASSERT_TRUE(fits) << fits.error().toStdString();
    EXPECT_EQ(fits.value().Saved, 2);
}

// Names come in cleaned as every other import cleans them: direction
// overrides, non-characters and control characters are left out.
TEST_F(RegisterImportTest, ASuperLeagueFileAndARegisterImportCleanTheirNames)
{
    const Result<TScoreXmlTeamsImport> imported =
        ImportScoreXmlTeams(SuperLeague(u"Kent\u202E\uFFFE A"_s, u"Ann\uFFFE \u202ELee\u0007"_s), {}, Db());
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='Kent A'"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE DisplayName='Kent A' AND TeamName='Kent A'"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann Lee' AND Firstname='Ann' AND Lastname='Lee'"_s), 1);

    RegisterImport store(Db());
    ASSERT_TRUE(store.Load());
    TRegisterPlayer player;
    player.FirstName = u"Bo\u2066"_s;
    player.LastName = u"Hart\uFFFF"_s;
    player.TeamName = u"\u202EDover"_s;
    const Result<int> stored = store.StorePlayer(player);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players P JOIN Teams T ON T.Id=P.Team WHERE P.Name='Bo Hart'"
                     " AND T.Name='Dover' AND T.ShortName='DOV'"_s),
              1);
}

}  // namespace
