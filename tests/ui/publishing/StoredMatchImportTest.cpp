// Matches stored by the score windows themselves, of every kind, exported
// into a file of their own and imported from it: each comes through whole
// and unchanged.

#include "engine/files/MatchTransfer.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/scoring/MatchEditorWindow.h"
#include "ui/scoring/ShowMatchWindow.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The match as its rows tell it, whatever the ids of its file: the match
// row, both rows of every leg (but the row count, which a copy counts again
// from the visits), the checkouts, the statistics and the deciding-leg line,
// players named by name.
QStringList MatchRows(DbConnection& AConnection, int AMatchId)
{
    const QString who = u"(SELECT UPPER(Name) FROM Players WHERE Id=%1)"_s;
    const QString reads[] = {
        u"SELECT Title,TheDate,LegFormat,MatchType,Gametype,Playertype,LegSetL,LegSetR FROM Matchlog WHERE Id=?"_s,
        u"SELECT FLegnum,FScoreside,FPlayerName,Gridtext,FPointsleft,FLegStartPoints,FDartsUsed,"
        "FTotalInLeg,FTotalPoints,FTotalDarts,FLegswon,FSetsWon,FBestOfLegs,FBestOfSets,FTieBreak,FIsSetActive,"
        "FGametype,FMatchType FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside"_s,
        u"SELECT Legnum,Darts,Outshot FROM DartsOut WHERE MatchId=? ORDER BY Legnum"_s,
        u"SELECT %1 AS Who,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot FROM SingleStats"
        " WHERE MatchId=? ORDER BY Who"_s.arg(who.arg(u"PlayerId"_s)),
        u"SELECT Matchno,%1,%2 FROM TeamMatchLog WHERE MatchId=?"_s.arg(who.arg(u"Player1"_s), who.arg(u"Player2"_s)),
    };
    QStringList rows;
    for (const QString& sql : reads) {
        DbQuery query(&AConnection);
        EXPECT_TRUE(query.Open(sql, {AMatchId})) << query.LastError().toStdString();
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList values;
            for (int column = 0; column < query.FieldCount(); ++column)
                values << query.Value(column).toString();
            rows << values.join(u'|');
        }
        rows << u"--"_s;
    }
    return rows;
}

class StoredMatchImportTest : public ClassicTeamsTest {
protected:
    // The export folder of the test's own, which the match editor's score
    // file goes into.
    void SetUp() override
    {
        ClassicTeamsTest::SetUp();
        SetProgramFolder(TempPath(u"program"_s) + u'/');
        AddTeams();
        Exec(u"INSERT INTO Pairs (Id,Player1,Player2,DisplayName) VALUES (31,101,102,'Reds'),(32,201,202,'Blues')"_s);
        Exec(u"INSERT INTO Triples (Id,Player1,Player2,Player3,DisplayName) VALUES (7,101,102,103,'Ones'),"
             "(8,201,202,203,'Fives')"_s);
    }
    void TearDown() override
    {
        ClassicTeamsTest::TearDown();
        SetProgramFolder(QString());
    }

    // The score window and the screens it opened closed, the match stored
    // as it stands.
    void CloseWindows()
    {
        delete Frm.data();
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) {
            return qobject_cast<const TfrmStats*>(AWindow) || qobject_cast<const TfrmCstats*>(AWindow)
                   || qobject_cast<const TfrmShow*>(AWindow) || qobject_cast<const TfrmEdit*>(AWindow);
        });
    }

    // The legs, each won by the left side when true; the screen of a county
    // game is closed after it.
    void WinLegs(std::initializer_list<bool> ALegs)
    {
        for (const bool leftWins : ALegs) {
            WinLeg(leftWins);
            delete TopLevel<TfrmCstats>();
        }
    }
};

TEST_F(StoredMatchImportTest, EveryKindOfStoredMatchImportsUnchanged)
{
    const struct {
        const char* Name;
        std::function<int()> Play;
    } kinds[] = {
        {"singles in legs",
         [&] {
             Start(0, 0, 5, 0, 101, 201);
             WinLegs({true, false, false, true, true});
             return Match;
         }},
        {"singles in sets, the last set a tie-break",
         [&] {
             Start(0, 1, 3, 3, 101, 201);
             WinLegs({true, true, false});
             // The tie-break asked at one set all.
             WinLeg(false, [this] { Script().Answer(DialogResult::Yes); });
             WinLegs({true, false, true, true});
             EXPECT_EQ(Result(), u"2-1"_s);
             return Match;
         }},
        {"pairs",
         [&] {
             Start(1, 0, 3, 0, 31, 32);
             WinLegs({false, true, true});
             return Match;
         }},
        {"team of four with its deciding leg",
         [&] {
             Start(2, 2, 17, 0, 1, 2);
             for (int leg = 1; leg <= 16; ++leg)
                 WinLeg(leg % 2 != 0, leg == 16 ? ChooseDecidingPlayers(2, 1) : std::function<void()>());
             WinLeg(false);
             EXPECT_EQ(Result(), u"8-9"_s);
             return Match;
         }},
        {"county",
         [&] {
             Start(0, 3, 1, 3, 5, 6);
             WinLegs({true, false, true});
             EXPECT_EQ(Result(), u"2-1"_s);
             return Match;
         }},
        {"triples",
         [&] {
             Start(4, 10, 3, 0, 7, 8);
             WinLegs({true, false, true});
             return Match;
         }},
        {"closed before its end",
         [&] {
             Start(0, 0, 7, 0, 101, 201);
             WinLegs({true, false});
             Type(u"100"_s);
             return Match;
         }},
        {"saved by the match editor",
         [&] {
             Start(0, 0, 3, 0, 101, 201);
             WinLegs({true, false, true});
             CloseWindows();
             QPointer<TfrmEdit> editor = OpenMatchEditor(Match, nullptr, Db());
             Script().Choose(0);  // "Save"
             const int created = editor->SaveToDatabase();
             EXPECT_GT(created, Match);
             return created;
         }},
    };
    auto target = OpenNewDatabase(TempPath(u"target.qov"_s));
    ASSERT_TRUE(target);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        const int match = kind.Play();
        CloseWindows();
        EXPECT_TRUE(Script().AllAnswersUsed());
        const QStringList played = MatchRows(Db(), match);
        ASSERT_GT(played.size(), 8);

        const QString file = TempPath(QString::fromLatin1(kind.Name).replace(u' ', u'_') + u".qov"_s);
        const qov::Result<void> exported = ExportMatchToDatabase(Db(), match, file);
        ASSERT_TRUE(exported) << exported.error().toStdString();
        qov::Result<std::unique_ptr<ReadOnlyDatabase>> source = OpenMatchSource(file, target->FileName());
        ASSERT_TRUE(source) << source.error().toStdString();
        const int exportedId = source.value()->Connection().ScalarValue(u"SELECT MAX(Id) FROM Matchlog"_s).toInt();
        const qov::Result<int> imported =
            ImportMatchFromDatabase(exportedId, false, source.value()->Connection(), *target);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        EXPECT_EQ(MatchRows(*target, imported.value()), played);
    }
}

}  // namespace
