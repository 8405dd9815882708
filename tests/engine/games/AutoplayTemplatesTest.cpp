// The computer-opponent templates: storing and loading them, the editing of
// their scores and the template editor's rules.

#include "domain/games/AutoplayThrow.h"
#include "engine/games/AutoplayEditor.h"
#include "engine/games/AutoplayTemplates.h"
#include "storage/db/SideDatabases.h"
#include "storage/games/QovAutoplay.h"
#include "tests/storage/db/DatabaseFileFixture.h"

using namespace qov;

namespace {

class AutoplayTemplates : public DatabaseFileTest {
protected:
    void SetUp() override
    {
        DatabaseFileTest::SetUp();
        ASSERT_TRUE(EnsureAutoplayDatabase());
    }

    static TQovItemList Scores(std::initializer_list<int> AValues)
    {
        TQovItemList list;
        for (int value : AValues)
            list.append({QString::number(value), value});
        return list;
    }

    static QStringList Texts(const TQovItemList& AList)
    {
        QStringList texts;
        for (const TQovListItem& item : AList)
            texts << item.Text;
        return texts;
    }

    QStringList Stored(const QString& ASql) { return Column(*Connect(GetAutoplayFilename().value()), ASql); }
};

TEST_F(AutoplayTemplates, SavingIdZeroMakesANewTemplateAndSavingItAgainReplacesItsScores)
{
    TQovAutoplay autoplay;
    const Result<int> made = autoplay.SaveAutoplay(QStringLiteral("Club night"), Scores({26, 41, 60}), 0, 60);
    ASSERT_TRUE(made) << made.error().toStdString();
    EXPECT_EQ(made.value(), 6);
    EXPECT_EQ(autoplay.Id(), 6);
    EXPECT_EQ(autoplay.RatingText(), QStringLiteral("14.11-35%"));

    TQovItemList list;
    ASSERT_TRUE(TQovUtil::FillAutoplayList(list, GetAutoplayFilename().value(), false));
    EXPECT_TRUE(list.contains(TQovListItem{QStringLiteral("Level: 14.11-35% Club night"), 6}));

    const Result<int> again = autoplay.SaveAutoplay(QStringLiteral("Club night 2"), Scores({100, 140}), 6, 100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), 6);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Title||'/'||Recnums||'/'||HighestOut FROM Autoplay WHERE ID=6")),
              QStringList{QStringLiteral("Club night 2/2/100")});
    EXPECT_EQ(Stored(QStringLiteral("SELECT Score FROM AutoplaySc WHERE AutoplayId=6 ORDER BY ID")),
              (QStringList{QStringLiteral("100"), QStringLiteral("140")}));

    TQovAutoplay loaded;
    loaded.Fillautoplay(6);
    EXPECT_EQ(loaded.Title(), QStringLiteral("Club night 2"));
    EXPECT_EQ(loaded.Highesout(), 100);
    EXPECT_EQ(Texts(loaded.Scores()), (QStringList{QStringLiteral("100"), QStringLiteral("140")}));
}

TEST_F(AutoplayTemplates, LoadingIntoTheComputerKeepsRowOrderAndAMissingTemplatePlaysFromNothing)
{
    TAutoplaybase computer(std::make_unique<TAutoplayRandom>(1));
    LoadAutoplayTemplate(computer, 5);
    EXPECT_EQ(computer.MaxOutshot(), 70);
    EXPECT_EQ(computer.Scores(), (QVector<int>{96, 41, 60, 60, 99, 100, 140, 81}));

    LoadAutoplayTemplate(computer, 99);
    EXPECT_EQ(computer.MaxOutshot(), 60);
    EXPECT_TRUE(computer.Scores().isEmpty());
}

TEST_F(AutoplayTemplates, ScoresAreAskedCheckedAndKeptInOrder)
{
    TQovItemList list = Scores({26, 60, 100});
    InsertScoreSorted(list, 60);
    InsertScoreSorted(list, 5);
    InsertScoreSorted(list, 180);
    EXPECT_EQ(Texts(list).join(u','), QStringLiteral("5,26,60,60,100,180"));

    list = Scores({26});
    Script().Number(41).Number(0).Number(179).Number(std::nullopt);
    EXPECT_TRUE(AskAndAddScore(list));
    EXPECT_FALSE(AskAndAddScore(list));
    EXPECT_FALSE(AskAndAddScore(list));
    EXPECT_FALSE(AskAndAddScore(list));
    EXPECT_EQ(Texts(list).join(u','), QStringLiteral("26,41"));
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{QStringLiteral("0 is not a legal score !"), QStringLiteral("179 is not a legal score !")}));
    EXPECT_EQ(Script().Requests<NumberInputRequest>().front().prompt, QStringLiteral("Enter score"));
    EXPECT_EQ(Script().Requests<NumberInputRequest>().front().value, 60);

    Script().ClearShown();
    EXPECT_FALSE(AskDeleteScore(list, -1));
    EXPECT_TRUE(Script().Shown().empty());
    Script().Choose(1).Choose(0);
    EXPECT_FALSE(AskDeleteScore(list, 0));
    EXPECT_TRUE(AskDeleteScore(list, 0));
    EXPECT_EQ(Texts(list), QStringList{QStringLiteral("41")});
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Delete this score ?"));
    EXPECT_EQ(Script().Shown().back().buttons, (QStringList{QStringLiteral("Delete"), QStringLiteral("Cancel")}));
}

TEST_F(AutoplayTemplates, CheckoutStepsSkipImpossibleFinishes)
{
    const struct {
        int step;
        int from;
        int to;
    } cases[] = {{1, 159, 160}, {-1, 159, 158}, {1, 162, 164}, {-1, 169, 167}, {1, 165, 167}, {1, 168, 170},
                 {1, 60, 60},   {-1, 20, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(StepToLegalScore(c.step, c.from), c.to) << c.from << " by " << c.step;
}

TEST_F(AutoplayTemplates, ReplayIntervalIsReadWithItsDefaultAndWritten)
{
    EXPECT_EQ(ReplayInterval(0, true), 5);
    EXPECT_EQ(ReplayInterval(9, false), 1);
    EXPECT_EQ(ReplayInterval(0, true), 9);
}

class AutoplayEditorTest : public AutoplayTemplates {
protected:
    void SetUp() override
    {
        AutoplayTemplates::SetUp();
        ASSERT_TRUE(Editor.FillTemplates());
    }

    int IndexOf(const QString& AText) const
    {
        for (qsizetype i = 0; i < Editor.Templates().size(); ++i)
            if (Editor.Templates().at(i).Text.endsWith(AText))
                return int(i);
        return -1;
    }

    TAutoplayEditor Editor;
};

TEST_F(AutoplayEditorTest, ANewTemplateIsBuiltSavedAndListedWithItsLevel)
{
    EXPECT_FALSE(Editor.Editing());
    Script().Choose(0);
    ASSERT_TRUE(Editor.NewTemplate());
    EXPECT_EQ(Editor.Title(), QStringLiteral("Enter description..."));
    EXPECT_EQ(Editor.Panel0(), QStringLiteral("New"));
    EXPECT_FALSE(Editor.SaveEnabled());
    Editor.SetTitle(QStringLiteral("Club night"));
    Editor.AddScore(60);
    Editor.AddScore(26);
    Editor.AddScore(41);
    EXPECT_EQ(Editor.Panel0(), QStringLiteral("3 scores"));
    EXPECT_EQ(Editor.RatingText(), QStringLiteral("14.11-35%"));
    ASSERT_TRUE(Editor.Save());
    EXPECT_FALSE(Editor.Editing());
    EXPECT_EQ(Editor.EditedId(), 0);
    EXPECT_TRUE(Editor.Scores().isEmpty());
    EXPECT_TRUE(Editor.Panel0().isEmpty());
    const int index = IndexOf(QStringLiteral("Club night"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(Editor.Templates().at(index).Text, QStringLiteral("Level: 14.11-35% Club night"));

    Editor.LoadTemplate(index);
    EXPECT_TRUE(Editor.Editing());
    EXPECT_EQ(Editor.Panel1(), QStringLiteral("Loaded \"Club night\" for editing.."));
    EXPECT_EQ(Editor.Panel0(), QStringLiteral("3 scores"));
    EXPECT_EQ(Editor.Checkout(), 60);
}

TEST_F(AutoplayEditorTest, PendingChangesAreOfferedBeforeAnotherTemplateLoads)
{
    Editor.LoadTemplate(IndexOf(QStringLiteral("Beginners...")));
    Editor.StepCheckout(1, 41);
    EXPECT_EQ(Editor.Checkout(), 41);
    EXPECT_TRUE(Editor.IsChanged());
    // Yes saves the changed checkout.
    Script().Choose(0);
    Editor.LoadTemplate(IndexOf(QStringLiteral("Default...")));
    EXPECT_EQ(Stored(QStringLiteral("SELECT HighestOut FROM Autoplay WHERE ID=1")), QStringList{QStringLiteral("41")});
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Template is not saved. Save template ?"));

    // No forgets the change; a template without a change is not offered.
    Editor.AddScore(180);
    Script().Choose(1);
    Editor.LoadTemplate(IndexOf(QStringLiteral("Beginners...")));
    EXPECT_FALSE(Editor.IsChanged());
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc WHERE AutoplayId=2")),
              QStringList{QStringLiteral("15")});
    Script().ClearShown();
    Editor.LoadTemplate(IndexOf(QStringLiteral("Default...")));
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(AutoplayEditorTest, NothingBeingEditedRefusesCustomScoresAndACancelledScoreKeepsTheMark)
{
    Editor.AddCustomScore();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("No entries in list. Click the \"New\" button in the toolbar to create a new "
                                         "template")});
    Editor.LoadTemplate(0);
    Script().Number(std::nullopt);
    Editor.AddCustomScore();
    EXPECT_FALSE(Editor.IsChanged());
    Script().Number(140);
    Editor.AddCustomScore();
    EXPECT_TRUE(Editor.IsChanged());
}

TEST_F(AutoplayEditorTest, ATemplateIsDeletedWithItsScoresButNeverTheLastOne)
{
    const int index = IndexOf(QStringLiteral("Default..."));
    Script().Choose(0);
    Editor.DeleteTemplate(index);
    EXPECT_EQ(Editor.Templates().size(), 4);
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc WHERE AutoplayId=2")),
              QStringList{QStringLiteral("0")});
    for (int left = 4; left > 1; --left) {
        Script().Choose(0);
        Editor.DeleteTemplate(0);
    }
    ASSERT_EQ(Editor.Templates().size(), 1);
    Script().ClearShown();
    Editor.DeleteTemplate(0);
    EXPECT_EQ(Editor.Templates().size(), 1);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("There must be more than 1 item in the list to delete a template")});
}

TEST_F(AutoplayEditorTest, ClosingOffersToSaveANewTemplateWithScores)
{
    Script().Choose(0);
    ASSERT_TRUE(Editor.NewTemplate());
    Editor.CloseQuery();
    EXPECT_TRUE(Script().AllAnswersUsed());
    Editor.AddScore(100);
    Script().Choose(0);
    Editor.CloseQuery();
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Autoplay")), QStringList{QStringLiteral("6")});
}

}  // namespace
