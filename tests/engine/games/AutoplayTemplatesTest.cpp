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

// Every test starts with the template database in place. The tests rely on the templates it comes
// with having the ids 1 to 5, so the first one saved anew gets 6.
class AutoplayTemplates : public DatabaseFileTest {
protected:
    void SetUp() override
    {
        DatabaseFileTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // database that is not there.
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

    // Reads the database file directly, so a check sees what was stored and not what the object
    // under test believes it stored.
    QStringList Stored(const QString& ASql) { return Column(*Connect(GetAutoplayFilename().value()), ASql); }
};

TEST_F(AutoplayTemplates, SavingIdZeroMakesANewTemplateAndSavingItAgainReplacesItsScores)
{
    TQovAutoplay autoplay;
    const Result<int> made = autoplay.SaveAutoplay(QStringLiteral("Club night"), Scores({26, 41, 60}), 0, 60);
    ASSERT_TRUE(made) << made.error().toStdString();
    EXPECT_EQ(made.value(), 6);
    EXPECT_EQ(autoplay.Id(), 6);
    // The scores add up to 127, which over three visits of three darts is 127 / 9 = 14.11 a dart.
    EXPECT_EQ(autoplay.RatingText(), QStringLiteral("14.11-35%"));

    TQovItemList list;
    ASSERT_TRUE(TQovUtil::FillAutoplayList(list, GetAutoplayFilename().value(), false));
    EXPECT_TRUE(list.contains(TQovListItem{QStringLiteral("Level: 14.11-35% Club night"), 6}));

    const Result<int> again = autoplay.SaveAutoplay(QStringLiteral("Club night 2"), Scores({100, 140}), 6, 100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), 6);
    // The count stored with the template must follow its scores: three at first, two after the
    // second save.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Title||'/'||Recnums||'/'||HighestOut FROM Autoplay WHERE ID=6")),
              QStringList{QStringLiteral("Club night 2/2/100")});
    // Two rows are left, so the three earlier scores were removed and not added to.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Score FROM AutoplaySc WHERE AutoplayId=6 ORDER BY ID")),
              (QStringList{QStringLiteral("100"), QStringLiteral("140")}));

    // A second object is filled from the database, so nothing can come from the memory of the one
    // that saved.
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
    // The scores are not sorted on loading: 96 comes first and 81 last, as their rows lie in the
    // database. The computer draws by index, so another order would change which score a given
    // draw picks.
    EXPECT_EQ(computer.Scores(), (QVector<int>{96, 41, 60, 60, 99, 100, 140, 81}));

    // The same computer is used again to show that nothing of template 5 stays: its eight scores
    // are cleared and its highest checkout of 70 becomes 60.
    LoadAutoplayTemplate(computer, 99);
    EXPECT_EQ(computer.MaxOutshot(), 60);
    EXPECT_TRUE(computer.Scores().isEmpty());
}

TEST_F(AutoplayTemplates, ScoresAreCheckedAndKeptInOrder)
{
    TQovItemList list = Scores({26, 60, 100});
    // A score already in the list is kept a second time, because repeats make that score more
    // likely to be drawn.
    InsertScoreSorted(list, 60);
    InsertScoreSorted(list, 5);
    InsertScoreSorted(list, 180);
    EXPECT_EQ(Texts(list).join(u','), QStringLiteral("5,26,60,60,100,180"));

    list = Scores({26});
    const struct {
        int score;
        bool added;
    } cases[] = {{41, true}, {0, false}, {179, false}, {-3, false}, {180, true}};
    // Zero, a negative number and 179, which three darts cannot make, are refused and leave the
    // list as it was, so 26 is joined just by 41 and 180.
    for (const auto& c : cases) {
        const Result<void> added = AddLegalScore(list, c.score);
        EXPECT_EQ(added.ok(), c.added) << c.score;
        if (!c.added) {
            EXPECT_EQ(added.error(), QStringLiteral("%1 is not a legal score !").arg(c.score));
        }
    }
    EXPECT_EQ(Texts(list).join(u','), QStringLiteral("26,41,180"));
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(AutoplayTemplates, CheckoutStepsSkipImpossibleFinishes)
{
    // The second number is the value already stepped to. A possible finish is returned as it is,
    // so 60 stays 60; an impossible one moves on in the direction of the step, so 162 passes 163
    // and ends at 164, and 169 passes 168 down to 167.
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
    // With true the call reads and its first argument plays no part: the default 5 comes before
    // anything is stored, and 9 after the write, which itself returns 1.
    EXPECT_EQ(ReplayInterval(0, true), 5);
    EXPECT_EQ(ReplayInterval(9, false), 1);
    EXPECT_EQ(ReplayInterval(0, true), 9);
}

// Adds an editor whose template list is already filled, as the tests pick templates by their place
// in that list.
class AutoplayEditorTest : public AutoplayTemplates {
protected:
    void SetUp() override
    {
        AutoplayTemplates::SetUp();
        ASSERT_TRUE(Editor.FillTemplates());
    }

    // Compares the end of the text because the list puts the level in front of the title. Returns
    // -1 when no template matches.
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
    EXPECT_TRUE(Editor.NothingToEdit());
    // A new template can be edited at once, but it cannot be saved until it has a score.
    Editor.NewTemplate();
    EXPECT_FALSE(Editor.NothingToEdit());
    EXPECT_EQ(Editor.Title(), QStringLiteral("Enter description..."));
    EXPECT_EQ(Editor.Panel0(), QStringLiteral("New"));
    EXPECT_FALSE(Editor.SaveEnabled());
    EXPECT_FALSE(Editor.SaveOfferDue()) << "nothing to save without scores";
    Editor.SetTitle(QStringLiteral("Club night"));
    // The scores go in as 60, 26, 41 and are kept in rising order, which the deletion by index
    // further down relies on.
    Editor.AddScore(60);
    Editor.AddScore(26);
    EXPECT_TRUE(Editor.AddCustomScore(41));
    EXPECT_FALSE(Editor.AddCustomScore(179));
    EXPECT_EQ(Editor.Panel0(), QStringLiteral("3 scores"));
    EXPECT_EQ(Editor.RatingText(), QStringLiteral("14.11-35%"));
    EXPECT_TRUE(Editor.SaveOfferDue());
    ASSERT_TRUE(Editor.Save());
    EXPECT_FALSE(Editor.Editing());
    // A successful save empties the editor, so a later change cannot land on the template just
    // stored.
    EXPECT_EQ(Editor.EditedId(), 0);
    EXPECT_TRUE(Editor.Scores().isEmpty());
    EXPECT_TRUE(Editor.Panel0().isEmpty());
    const int index = IndexOf(QStringLiteral("Club night"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(Editor.Templates().at(index).Text, QStringLiteral("Level: 14.11-35% Club night"));
    // With nothing being edited Save fails with an empty error, so a caller must test the result
    // itself and not the text.
    const Result<void> empty = Editor.Save();
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.error().isEmpty());

    Editor.LoadTemplate(index);
    EXPECT_TRUE(Editor.Editing());
    EXPECT_EQ(Editor.Panel1(), QStringLiteral("Loaded \"Club night\" for editing.."));
    EXPECT_EQ(Editor.Panel0(), QStringLiteral("3 scores"));
    // No checkout was set in this test, so 60 is the value a new template starts with.
    EXPECT_EQ(Editor.Checkout(), 60);
    Editor.DeleteScore(0);
    // After the first deletion two scores are left, so index 7 is out of range and must change
    // nothing.
    Editor.DeleteScore(7);
    EXPECT_EQ(Texts(Editor.Scores()), (QStringList{QStringLiteral("41"), QStringLiteral("60")}));
    EXPECT_TRUE(Editor.IsChanged());
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(AutoplayEditorTest, TheAnswerToTheSaveOfferStoresOrForgetsTheChange)
{
    Editor.LoadTemplate(IndexOf(QStringLiteral("Beginners...")));
    EXPECT_FALSE(Editor.SaveOfferDue());
    // The second argument is the value stepped to, not the one before it; 41 is a possible finish
    // and stays.
    Editor.StepCheckout(1, 41);
    EXPECT_EQ(Editor.Checkout(), 41);
    ASSERT_TRUE(Editor.SaveOfferDue());
    ASSERT_TRUE(Editor.AnswerSaveOffer(true));
    EXPECT_EQ(Stored(QStringLiteral("SELECT HighestOut FROM Autoplay WHERE ID=1")), QStringList{QStringLiteral("41")});

    // Counted before the change, so the check needs no knowledge of how many scores the template
    // comes with.
    const QStringList scoresBefore = Stored(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc WHERE AutoplayId=1"));
    Editor.AddScore(180);
    ASSERT_TRUE(Editor.AnswerSaveOffer(false));
    EXPECT_FALSE(Editor.IsChanged());
    EXPECT_FALSE(Editor.SaveOfferDue());
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc WHERE AutoplayId=1")), scoresBefore);
}

TEST_F(AutoplayEditorTest, ATemplateIsDeletedWithItsScoresButNeverTheLastOne)
{
    ASSERT_TRUE(Editor.DeleteTemplate(IndexOf(QStringLiteral("Default..."))));
    EXPECT_EQ(Editor.Templates().size(), 4);
    // Scores lie in a table of their own, so they have to go with their template or they would
    // stay behind without an owner.
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM AutoplaySc WHERE AutoplayId=2")),
              QStringList{QStringLiteral("0")});
    // The list shrinks with each deletion, so index 0 is valid each time; three rounds bring four
    // templates down to one.
    while (Editor.CanDeleteTemplate())
        ASSERT_TRUE(Editor.DeleteTemplate(0));
    ASSERT_EQ(Editor.Templates().size(), 1);
    // DeleteTemplate itself refuses the last template, even when a caller has not asked
    // CanDeleteTemplate first. The error is empty, as with a save that has nothing to store.
    const Result<void> last = Editor.DeleteTemplate(0);
    EXPECT_FALSE(last);
    EXPECT_TRUE(last.error().isEmpty());
    EXPECT_EQ(Editor.Templates().size(), 1);
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Autoplay")), QStringList{QStringLiteral("1")});
}

}  // namespace
