// The match editor: a stored match corrected in the grid and stored again
// as a new match.

#include "storage/db/ProgramFolders.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/scoring/MatchEditorWindow.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

constexpr int kFirstVisit = kEditorFirstVisitColumn;

class MatchEditorWindowTest : public ClassicTeamsTest {
protected:
    // The export folder of the test's own, which the score files go into.
    void SetUp() override
    {
        ClassicTeamsTest::SetUp();
        SetProgramFolder(TempPath(u"program"_s) + u'/');
    }
    void TearDown() override
    {
        delete Editor.data();
        ClassicTeamsTest::TearDown();
        SetProgramFolder(QString());
    }
    // A best of three won 2-1 by the left side; each checkout is 141 after
    // 180 and 180.
    void PlayMatch()
    {
        Start(0, 0, 3, 0, 101, 201);
        for (const bool leftWins : {true, false, true})
            WinLeg(leftWins);
        delete Frm.data();
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) { return qobject_cast<const TfrmStats*>(AWindow); });
    }
    // The operator types AText into a cell of the grid.
    void Type(int ACol, int ARow, const QString& AText) { Editor->strE->SetCells(ACol, ARow, AText); }
    qint64 Matches() { return Number(u"SELECT COUNT(*) FROM Matchlog"_s); }
    // The points and darts of a player in a match.
    std::pair<qint64, qint64> Stats(int AMatch, int APlayer)
    {
        return {Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {AMatch, APlayer}),
                Number(u"SELECT Darts FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {AMatch, APlayer})};
    }

    QPointer<TfrmEdit> Editor;
};

TEST_F(MatchEditorWindowTest, OpensOnTheMatchWithItsFormatAndTwoRowsALeg)
{
    PlayMatch();
    Editor = OpenMatchEditor(Match, nullptr, Db());
    EXPECT_EQ(Editor->windowTitle(), u"Match Editor v.0.4"_s);
    EXPECT_EQ(Editor->pg1->currentIndex(), 1);
    EXPECT_EQ(Editor->spFormat->value(), 501);
    EXPECT_EQ(Editor->spLegs->value(), 3);
    EXPECT_FALSE(Editor->spLegs->isEnabled());
    EXPECT_FALSE(Editor->spSets->isEnabled());
    EXPECT_EQ(Editor->cmbStart->currentText(), u"Left"_s);
    EXPECT_EQ(Editor->cmdMatchtype->currentText(), u"Singles"_s);
    const TEditorRows& rows = Editor->Rows();
    ASSERT_EQ(rows.RowCount(), 7);
    const QStringList leg1Left{u"Al One"_s, u"1"_s, u"L"_s,   u"9"_s,   u"141"_s,
                               u"501"_s,    u"0"_s, u"180"_s, u"180"_s, u"141"_s};
    for (int col = 0; col < leg1Left.size(); ++col)
        EXPECT_EQ(Editor->strE->Cells(col, 1), leg1Left[col]) << col;
    EXPECT_EQ(Editor->strE->Cells(0, 4), u"Ed Five"_s);
    EXPECT_EQ(Editor->strE->Cells(kFirstVisit, 0), u"3"_s);
    EXPECT_EQ(Editor->strE->Cells(kFirstVisit + 2, 0), u"9"_s);
    EXPECT_FALSE(QFile::exists(GetExportFolder(true) + u"tmp.xml"_s)) << "loading leaves no file behind";
    // The list holds that match only.
    EXPECT_EQ(Editor->strP->Objects(1, 1), Match);
    EXPECT_EQ(Editor->strP->RowCount(), 2);
}

// A match whose legs are no longer stored opens nothing to edit and says
// so, from the match log's command and from the editor's own list alike.
TEST_F(MatchEditorWindowTest, AMatchWithoutStoredLegsSaysItIsNotFound)
{
    PlayMatch();
    Exec(u"DELETE FROM Savedlegs WHERE FMatchId=?"_s, {Match});
    Editor = OpenMatchEditor(Match, nullptr, Db());
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Match not found !"_s});
    EXPECT_EQ(Editor->pg1->currentIndex(), 0);
    EXPECT_EQ(Editor->strE->RowCount(), 3) << "the prepared grid, empty";
    EXPECT_TRUE(Editor->strE->Cells(0, 1).isEmpty());
    EXPECT_FALSE(Editor->cmdSaveTo->isEnabled());
    EXPECT_FALSE(QFile::exists(GetExportFolder(true) + u"tmp.xml"_s));

    Script().ClearShown();
    Q_EMIT Editor->strP->CellDoubleClicked(1, 1);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Match not found !"_s});
    EXPECT_EQ(Editor->pg1->currentIndex(), 0);
}

TEST_F(MatchEditorWindowTest, ALegWonThreeDartsLaterIsStoredAsANewMatchDifferingByThatChange)
{
    PlayMatch();
    const auto [leftPoints, leftDarts] = Stats(Match, 101);
    const auto [rightPoints, rightDarts] = Stats(Match, 201);
    Editor = OpenMatchEditor(Match, nullptr, Db());

    // Leg 1: the left side's 141 becomes 100, the right side throws one
    // more 60, and the left side checks out 41 with its third dart.
    Type(kFirstVisit + 2, 1, u"100"_s);
    EXPECT_EQ(Editor->strE->Cells(5, 1), u"460"_s);
    Type(kFirstVisit + 2, 2, u"60"_s);
    Editor->AddColumn();
    Script().Darts(3);
    Type(kFirstVisit + 3, 1, u"41"_s);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Darts in this leg: 12"_s});
    EXPECT_EQ(Editor->strE->Cells(3, 1), u"12"_s);

    // The save asks nothing but "Save": the darts of every checkout come
    // from the grid. The new match opens in the leg viewer.
    Script().ClearShown();
    Script().Choose(0);  // "Save"
    const int created = Editor->SaveToDatabase();
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_EQ(Script().Shown().size(), 1u);
    EXPECT_GT(created, Match);
    TfrmShow* viewer = TopLevel<TfrmShow>();
    ASSERT_NE(viewer, nullptr);
    delete viewer;
    EXPECT_EQ(Number(u"SELECT LegSetL*10+LegSetR FROM Matchlog WHERE Id=?"_s, {created}), 21);
    // Only leg 1 differs: the left side three darts more, the right side
    // one visit of 60 more; the checkout is 41 in twelve darts.
    EXPECT_EQ(leftPoints, 1122);
    EXPECT_EQ(Stats(created, 101), std::pair(leftPoints, leftDarts + 3));
    EXPECT_EQ(Stats(created, 201), std::pair(rightPoints + 60, rightDarts + 3));
    EXPECT_EQ(Number(u"SELECT Outshot*100+Darts FROM DartsOut WHERE MatchId=? AND LegNum=1"_s, {created}), 4112);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog WHERE Id=?"_s, {Match}), 1) << "the old match stays";
    EXPECT_TRUE(QFile::exists(GetExportFolder(true) + u"tmp.xml"_s));
}

// A click on a filled Shot cell asks the darts of that checkout again; the
// leg's darts follow the answer.
TEST_F(MatchEditorWindowTest, AClickOnAFilledShotCellAsksTheCheckoutDartsAgain)
{
    PlayMatch();
    Editor = OpenMatchEditor(Match, nullptr, Db());
    Type(kFirstVisit + 2, 1, u"100"_s);
    Type(kFirstVisit + 2, 2, u"60"_s);
    Editor->AddColumn();
    Script().Darts(3);
    Type(kFirstVisit + 3, 1, u"41"_s);
    ASSERT_EQ(Editor->strE->Cells(3, 1), u"12"_s);

    Script().ClearShown();
    Script().Darts(2);
    Q_EMIT Editor->strE->CellClicked(4, 1);
    EXPECT_EQ(Editor->strE->Cells(3, 1), u"11"_s);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Darts in this leg: 11"_s});
    // An empty Shot cell asks nothing.
    Script().ClearShown();
    Q_EMIT Editor->strE->CellClicked(4, 2);
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(MatchEditorWindowTest, EveryRefusedEditIsToldAndNothingIsStored)
{
    PlayMatch();
    Editor = OpenMatchEditor(Match, nullptr, Db());
    Editor->AddColumn();
    const qint64 matches = Matches();
    struct Case {
        int Col;
        int Row;
        const char* Typed;
        QStringList Messages;
    };
    const Case cases[] = {
        {kFirstVisit + 1,
         2,
         "179",
         {u"179 is not a legal score !"_s, u"Illegal score !\r\nPlease enter correct score."_s}},
        {kFirstVisit + 1, 2, "180", {}},
        {kFirstVisit + 2, 2, "180", {}},
        {kFirstVisit + 3, 2, "100", {u"Sum of points are to high !\r\nPlease correct score."_s}},
        {kFirstVisit + 3, 2, "81", {u"Both players can not win the same leg.\r\nPlease correct score(s)."_s}},
        {kFirstVisit + 1, 1, "162", {}},
        {kFirstVisit + 2, 1, "159", {u"159 is not a legal outshot !"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Script().ClearShown();
        Type(c.Col, c.Row, QString::fromLatin1(c.Typed));
        EXPECT_EQ(Script().MessageTexts(), c.Messages);
    }
    // Leg 1 has no winner now: the save asks nothing.
    Script().ClearShown();
    EXPECT_EQ(Editor->SaveToDatabase(), 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Save aborted. One or more leg is not completed !"_s});
    EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty());
    EXPECT_EQ(Matches(), matches);

    // A cancelled save writes nothing either.
    Script().Choose(0);
    Editor->Reload();
    Script().Choose(1);
    EXPECT_EQ(Editor->SaveToDatabase(), 0);
    EXPECT_EQ(Matches(), matches);
    EXPECT_TRUE(Script().AllAnswersUsed());
}

// A checkout the score window would refuse is refused by the save before
// it asks anything, naming the leg and the visit only (the temporary file
// the save goes through is no business of the operator's); no match is
// stored.
TEST_F(MatchEditorWindowTest, TheSaveRefusesAnImpossibleCheckoutByItsLegAndVisit)
{
    PlayMatch();
    const auto open = [&] {
        delete Editor.data();
        Editor = OpenMatchEditor(Match, nullptr, Db());
    };
    struct Case {
        const char* Name;
        std::function<void()> Edit;
        QString Told;
    };
    const Case cases[] = {
        // An earlier visit typed anew makes the last one (162) the checkout:
        // the typing checks the visit typed only.
        {"no legal outshot",
         [&] {
             open();
             Type(kFirstVisit + 1, 1, u"100"_s);
             Type(kFirstVisit + 2, 1, u"162"_s);
             Type(kFirstVisit + 1, 1, u"159"_s);
         },
         u"Save aborted. LEG 1 LEFT SCORE 3 (162) is not a legal outshot."_s},
        // 141 as the last dart of seven.
        {"darts the checkout cannot have taken",
         [&] {
             Exec(u"UPDATE Savedlegs SET FDartsUsed=7 WHERE FMatchId=? AND FLegnum=1 AND FScoreside=0"_s, {Match});
             open();
         },
         u"Save aborted. LEG 1 LEFT SCORE 3 (141) is a checkout of at least 3 darts, not 1."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Edit();
        const qint64 matches = Matches();
        Script().ClearShown();
        EXPECT_EQ(Editor->SaveToDatabase(), 0);
        EXPECT_EQ(Script().MessageTexts(), QStringList{c.Told});
        EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty()) << "nothing is asked";
        EXPECT_EQ(Matches(), matches);
    }
}

TEST_F(MatchEditorWindowTest, LegsAreAppendedInsertedAndRemoved)
{
    PlayMatch();
    Editor = OpenMatchEditor(Match, nullptr, Db());
    Editor->strE->SetCurrentCell(kFirstVisit, 3);
    Editor->InsertLeg(false);
    EXPECT_EQ(Editor->Rows().RowCount(), 9);
    EXPECT_EQ(Editor->strE->Cells(0, 3), u"Al One"_s);
    EXPECT_EQ(Editor->strE->Cells(1, 3), u"2"_s);
    EXPECT_EQ(Editor->strE->Cells(6, 3), u"501"_s);
    EXPECT_EQ(Editor->strE->Cells(1, 5), u"3"_s) << "the legs after it are numbered on";
    Editor->AppendLeg();
    EXPECT_EQ(Editor->Rows().RowCount(), 11);
    for (int i = 0; i < 4; ++i) {
        Editor->strE->SetCurrentCell(kFirstVisit, 1);
        Editor->RemoveLeg();
    }
    ASSERT_EQ(Editor->Rows().RowCount(), 3);
    Editor->strE->SetCurrentCell(kFirstVisit, 1);
    Editor->RemoveLeg();
    // The only leg is cleared: numbers, sides, zeros and the start score.
    EXPECT_EQ(Editor->Rows().RowCount(), 3);
    EXPECT_EQ(Editor->strE->Cells(0, 1), QString());
    EXPECT_EQ(Editor->strE->Cells(1, 2), u"1"_s);
    EXPECT_EQ(Editor->strE->Cells(2, 2), u"R"_s);
    EXPECT_EQ(Editor->strE->Cells(5, 1), u"0"_s);
    EXPECT_EQ(Editor->strE->Cells(6, 1), u"501"_s);
}

TEST_F(MatchEditorWindowTest, TheEditorOpensOnTheWholeLogFromTheMenu)
{
    PlayMatch();
    Editor = OpenMatchEditor(0, nullptr, Db());
    EXPECT_EQ(Editor->pg1->currentIndex(), 0);
    EXPECT_EQ(Editor->strP->Objects(1, 1), Match);
    EXPECT_FALSE(Editor->cmdSaveTo->isEnabled());
    // A double click on the row opens the match in the editor page.
    Q_EMIT Editor->strP->CellDoubleClicked(1, 1);
    EXPECT_EQ(Editor->pg1->currentIndex(), 1);
    EXPECT_TRUE(Editor->cmdSaveTo->isEnabled());
    EXPECT_EQ(Editor->MatchId(), Match);
}

}  // namespace
