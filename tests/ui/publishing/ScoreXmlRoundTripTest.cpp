// Stored matches written as score files and rebuilt from them: the rebuilt
// match stores the same legs, visits and statistics as the one played.

#include "engine/publishing/ScoreXmlExport.h"
#include "engine/scoring/StoredMatchReads.h"
#include "storage/db/ProgramFolders.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/publishing/ScoreXmlImport.h"

#include <QDir>
#include <QFile>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class ScoreXmlRoundTripTest : public ClassicTeamsTest {
protected:
    // The export folder of the test's own, which the score files go into.
    void SetUp() override
    {
        ClassicTeamsTest::SetUp();
        SetProgramFolder(TempPath(u"program"_s) + u'/');
    }
    void TearDown() override
    {
        ClassicTeamsTest::TearDown();
        SetProgramFolder(QString());
    }
    // The id of the row the statement added.
    int Added(const QString& ASql)
    {
        Exec(ASql);
        return int(Db().LastInsertId());
    }
    // Everything of the match that the rebuilt match must repeat: the
    // stored rows of the two windows' comparison, each leg's visits and
    // darts, and the figures the match log shows.
    QStringList Stored(int AMatchId)
    {
        QStringList rows = StoredMatchRows(Db(), AMatchId);
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT FLegnum,FScoreside,Gridtext,FDartsUsed,FTotalInLeg,FPlayerName,FCountry "
                                "FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside"_s,
                                {AMatchId}));
        for (query->First(); !query->Eof(); query->Next()) {
            QStringList fields;
            for (int i = 0; i < query->FieldCount(); ++i)
                fields << query->AsString(i);
            rows << fields.join(u'|');
        }
        return rows;
    }

    // The played match exported, its window closed, and the match rebuilt
    // from the file; the new match's id. The file gives the darts of every
    // checkout: nothing is asked but what AAnswers scripts.
    int RoundTrip(const std::function<void()>& AAnswers)
    {
        const QString file = QDir(GetExportFolder(false)).filePath(u"match.xml"_s);
        const qov::Result<bool> exported = ExportMatchToXML(Match, file, Db());
        EXPECT_TRUE(exported && exported.value());
        delete Frm.data();
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) {
            return qobject_cast<const TfrmStats*>(AWindow) || qobject_cast<const TfrmCstats*>(AWindow);
        });

        TQovSetupGame setup;
        const qov::Result<void> read = StoredMatchSetup(Match, setup, Db());
        EXPECT_TRUE(read) << read.error().toStdString();
        Script().ClearShown();
        if (AAnswers)
            AAnswers();
        const int rebuilt = CreateMatchFromXML(file, setup, nullptr, Db());
        if (AAnswers)
            EXPECT_TRUE(Script().AllAnswersUsed());
        else
            EXPECT_TRUE(Script().Shown().empty()) << Script().MessageTexts().join(u'|').toStdString();
        return rebuilt;
    }

    void ExpectSameMatch(const std::function<void()>& AAnswers = {})
    {
        const QStringList played = Stored(Match);
        const int rebuilt = RoundTrip(AAnswers);
        ASSERT_GT(rebuilt, Match);
        EXPECT_EQ(Stored(rebuilt), played);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog WHERE Id=? AND TheDate=(SELECT TheDate FROM Matchlog "
                         "WHERE Id=?)"_s,
                         {rebuilt, Match}),
                  1)
            << "the rebuilt match keeps the date";
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog WHERE Id=? AND Title LIKE '*%'"_s, {rebuilt}), 1);
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog WHERE Id=?"_s, {Match}), 1) << "the old match stays";
    }
};

TEST_F(ScoreXmlRoundTripTest, ASinglesMatchInLegs)
{
    Start(0, 0, 5, 0, 101, 201);
    for (const bool leftWins : {true, false, false, true, true})
        WinLeg(leftWins);
    ExpectSameMatch();
}

// A match that showed pentathlon points is rebuilt showing them.
TEST_F(ScoreXmlRoundTripTest, APentathlonMatchKeepsItsPentathlonPoints)
{
    Start(0, 0, 3, 0, 101, 201);
    WinLeg(true);
    WinLeg(true);
    Exec(u"UPDATE Matchlog SET Pentpoints=-1 WHERE Id=?"_s, {Match});
    const int rebuilt = RoundTrip({});
    ASSERT_GT(rebuilt, Match);
    EXPECT_EQ(Number(u"SELECT Pentpoints FROM Matchlog WHERE Id=?"_s, {rebuilt}), -1);
}

TEST_F(ScoreXmlRoundTripTest, ASinglesMatchInSets)
{
    // Best of five sets of three legs; the sets never stand level at two
    // all, where the tie-break would be asked.
    Start(0, 1, 3, 5, 101, 201);
    for (const bool leftWins : {true, true, false, false, true, false, true, true, true})
        WinLeg(leftWins);
    ASSERT_EQ(Result(), u"3-1"_s);
    ExpectSameMatch();
}

TEST_F(ScoreXmlRoundTripTest, APairsMatch)
{
    const int reds = Added(u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (101,102,'Reds')"_s);
    const int blues = Added(u"INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (201,202,'Blues')"_s);
    Start(1, 0, 3, 0, reds, blues);
    for (const bool leftWins : {false, true, true})
        WinLeg(leftWins);
    ExpectSameMatch();
}

TEST_F(ScoreXmlRoundTripTest, ATriplesMatch)
{
    Exec(u"INSERT INTO Triples (Id,Player1,Player2,Player3,DisplayName) VALUES "
         "(7,101,102,103,'Ones'),(8,201,202,203,'Fives')"_s);
    Start(4, 10, 3, 0, 7, 8);
    for (const bool leftWins : {true, false, true})
        WinLeg(leftWins);
    ExpectSameMatch();
}

TEST_F(ScoreXmlRoundTripTest, ATeamOfFourMatch)
{
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    Start(2, 2, 7, 0, 1, 2);
    for (const bool leftWins : {true, false, true, true, false, true})
        WinLeg(leftWins);
    // Each leg names the players who threw it, by the playing order, beside
    // their teams.
    const qov::Result<std::optional<TScoreXmlBody>> body = StoredMatchScoreXml(Match, Db());
    ASSERT_TRUE(body && body.value());
    QStringList legs;
    for (const TScoreXmlLeg& leg : body.value()->Legs)
        legs << leg.Left.Player + u'/' + leg.Left.Team + u" v "_s + leg.Right.Player + u'/' + leg.Right.Team;
    EXPECT_EQ(legs.mid(0, 3), (QStringList{u"Al One/Home v Flo Six/Away"_s, u"Bo Two/Home v Ed Five/Away"_s,
                                           u"Cy Three/Home v Hal Eight/Away"_s}));
    EXPECT_EQ(body.value()->Format.PlayerLeft, u"Home"_s);
    ExpectSameMatch();
}

TEST_F(ScoreXmlRoundTripTest, ATeamOfFourMatchWithItsDecidingLeg)
{
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    Start(2, 2, 17, 0, 1, 2);
    for (int leg = 1; leg <= 16; ++leg)
        WinLeg(leg % 2 != 0, leg == 16 ? ChooseDecidingPlayers(2, 1) : std::function<void()>());
    WinLeg(true);
    ASSERT_EQ(Result(), u"9-8"_s);
    // The operator picks the same two players again when the rebuilt match
    // reaches its deciding leg.
    ExpectSameMatch(ChooseDecidingPlayers(2, 1));
    EXPECT_EQ(Number(u"SELECT Player1*1000+Player2 FROM TeamMatchLog WHERE Matchno=17 AND MatchId=(SELECT "
                     "MAX(Id) FROM Matchlog)"_s),
              103202);
}

TEST_F(ScoreXmlRoundTripTest, ACountyMatch)
{
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"_s);
    Start(0, 3, 1, 3, 5, 6);
    for (const bool leftWins : {true, false, true}) {
        WinLeg(leftWins);
        delete TopLevel<TfrmCstats>();
    }
    ExpectSameMatch();
}

TEST_F(ScoreXmlRoundTripTest, TheLogsExportWritesOneFilePerListedMatchNamedByTitleAndRow)
{
    Start(0, 0, 1, 0, 101, 201);
    WinLeg(true);
    const int first = Match;
    delete Frm.data();
    Start(0, 0, 1, 0, 101, 201);
    WinLeg(false);
    Exec(u"UPDATE Matchlog SET Title='Al One v Ed Five (final)' WHERE Id IN (?,?)"_s, {first, Match});
    const QString folder = GetExportFolder(false);
    const qov::Result<int> written = ExportMatchesToXML(
        {{first, u"Al One v Ed Five (final)"_s, 1}, {0, QString(), 2}, {Match, u"Al One v Ed Five (final)"_s, 3}},
        folder, Db());
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(written.value(), 2);
    const QString names[] = {u"AlOneEdFivefinal_0001.xml"_s, u"AlOneEdFivefinal_0003.xml"_s};
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(file.readLine().startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"));
    }
    // A match without stored legs writes nothing.
    const int empty = Added(u"INSERT INTO Matchlog (Title,LegFormat) VALUES ('Empty',501)"_s);
    EXPECT_EQ(ExportMatchesToXML({{empty, u"Empty"_s, 1}}, folder, Db()).value(), 0);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(u"Empty_0001.xml"_s)));
}

}  // namespace
