/*
 * Checks the small prompt that changes a tournament's title or description. The fixture gives the
 * row and the sheet different texts, so each check can tell which of the two was read or written.
 * The tests cover a stored answer, a cancelled prompt, a sheet without a stored tournament and a
 * write that fails.
 */
#include "engine/knockout/DrawSheet.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/knockout/TournamentText.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The stored tournament 4 ("Kent Open", "Singles") on a sheet that shows
// other texts.
class TournamentTextTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Groups) VALUES (4,'Kent Open','Singles',?,1,1)"_s,
             {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
        Sheet.SetTournamentId(4);
        Sheet.SetTitle(u"Sheet title"_s);
        Sheet.SetDescription(u"Sheet description"_s);
    }

    QString Stored(const QString& AColumn)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text; the
        // callers pass fixed names. A NULL would read as an empty string.
        return Db().ScalarValue(u"SELECT %1 FROM Tournament WHERE Id=4"_s.arg(AColumn)).toString();
    }

    DrawSheet Sheet;
};

TEST_F(TournamentTextTest, TheAnswerIsStoredInTheRowAndTheSheet)
{
    const struct {
        bool Title;
        QString Answer;
        QString Caption;
        QString Prompt;
        QString Preset;
        QString Column;
    } cases[] = {
        {true, u"Kent Masters"_s, u"Tournament title"_s, u"Set tournament: title:"_s, u"Kent Open"_s, u"Name"_s},
        {false, u""_s, u"Tournament description"_s, u"Set tournament: description:"_s, u"Singles"_s,
         u"Description"_s},
    };
    for (const auto& c : cases) {
        Script().ClearShown();
        Script().Text(c.Answer);
        EXPECT_TRUE(EditTournamentText(Sheet, c.Title, Db()));
        const auto asked = Script().Requests<TextInputRequest>();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].caption, c.Caption);
        EXPECT_EQ(asked[0].prompt, c.Prompt);
        EXPECT_EQ(asked[0].value, c.Preset);
        EXPECT_EQ(Stored(c.Column), c.Answer);
        EXPECT_EQ(c.Title ? Sheet.Title() : Sheet.Description(), c.Answer);
    }
    // Still one row, with its Drawtype kept: the answer updates the row in place.
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Tournament"_s).toInt(), 1);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Drawtype FROM Tournament WHERE Id=4"_s).toInt(), 1);
}

TEST_F(TournamentTextTest, NothingWithoutATournamentOrWhenCancelled)
{
    // No value stands for a cancelled prompt, unlike an empty answer, which is stored as the new
    // text.
    Script().Text(std::nullopt);
    EXPECT_FALSE(EditTournamentText(Sheet, true, Db()));
    EXPECT_EQ(Stored(u"Name"_s), u"Kent Open"_s);
    EXPECT_EQ(Sheet.Title(), u"Sheet title"_s);

    // Id 0 means no tournament and 9 has no row; both must return before anything is asked.
    for (const int id : {0, 9}) {
        Script().ClearShown();
        Sheet.SetTournamentId(id);
        EXPECT_FALSE(EditTournamentText(Sheet, false, Db())) << id;
        EXPECT_TRUE(Script().Shown().empty()) << id;
    }
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Tournament"_s).toInt(), 1);
}

TEST_F(TournamentTextTest, AFailedWriteIsToldAndChangesNothing)
{
    // The lock lasts as long as this object, so the write fails after the prompt was answered, and
    // the sheet must keep its old title.
    const auto lock = HoldWriteLock();
    Script().Text(u"Kent Masters"_s);
    EXPECT_FALSE(EditTournamentText(Sheet, true, Db()));
    EXPECT_EQ(Script().Requests<TextInputRequest>().size(), 1u);
    EXPECT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_EQ(Sheet.Title(), u"Sheet title"_s);
}

}  // namespace
