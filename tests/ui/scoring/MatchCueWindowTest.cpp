/*
 * Drives the chain window, its drawn lists, the editor's match log grid and the match log window
 * against a test database. Answers are queued on Script() before the call that asks for them; the
 * expectations inside a dialog callback run while that window is open, the others read the
 * database or the recorded requests afterwards. Every test but one starts from the loaded fixture
 * log; the exception covers a new match when no chain has been loaded.
 */
#include "ui/scoring/MatchCueWindow.h"
#include "ui/scoring/MatchLogGrids.h"
#include "ui/stats/MatchLogModel.h"
#include "ui/stats/MatchLogWindow.h"

#include "domain/util/QovVersion.h"
#include "platform/DelphiFormat.h"
#include "storage/records/QovMatchCue.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/widgets/OwnerDrawList.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

// Gives the texts in list order, entries such as the "<select cue from list>" prompt included, so
// that one comparison checks count, order and wording together.
QStringList Items(const QComboBox& ABox)
{
    QStringList items;
    for (int index = 0; index < ABox.count(); ++index)
        items << ABox.itemText(index);
    return items;
}

QStringList Items(const QListWidget& AList)
{
    QStringList items;
    for (int row = 0; row < AList.count(); ++row)
        items << AList.item(row)->text();
    return items;
}

// The match log of tests/fixtures/matchlog.sql: one chain of three league
// matches.
class MatchCueWindowTest : public MatchDatabaseTest {
protected:
    // Runs the lines that begin with INSERT, each as a whole statement, so a statement in the
    // fixture has to stay on one line and may not be indented. The function is void because
    // ASSERT_TRUE returns from it; that ends Load, not the test that called it.
    void Load()
    {
        QFile file(test::FixturePath(QStringLiteral("matchlog.sql")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(QStringLiteral("INSERT")))
                Exec(line);
    }

    // Returns the id of a fresh match that no test has chained yet. Its title comes back later as
    // the proposed title of a new chain and as the title of a chain made without asking.
    int NewLeagueMatch()
    {
        return CreateMatchlogEntry(QStringLiteral("Ray v Kim"), 0, 501, QDateTime::currentDateTime(), 0, 5, false, Db()).value();
    }
};

TEST_F(MatchCueWindowTest, BrowsingShowsTheNewestChainAndItsMatches)
{
    Load();
    Script().Dialog([](QDialog& ADialog) {
        auto& window = static_cast<TfrmMatchcue&>(ADialog);
        EXPECT_EQ(window.windowTitle(), u"Super League - Match Chain"_s);
        EXPECT_EQ(Items(*window.cmdCue).size(), 2);
        EXPECT_EQ(window.cmdCue->itemText(0), u"<select cue from list>"_s);
        // Only the end of the entry is compared; the text before the title is left open.
        EXPECT_TRUE(window.cmdCue->itemText(1).endsWith(QStringLiteral(" Fixture Devon v Kent")));
        // Index 0 is the prompt, so 1 means that the first real chain is already chosen when the
        // window opens.
        EXPECT_EQ(window.cmdCue->currentIndex(), 1);
        EXPECT_EQ(Items(*window.lstCue), QStringList({u"Super League-Lee v Fox"_s, u"Super League Pairs-Lee/Ray v Fox/Kim"_s,
                                                      u"Triples-Devon v Kent triples"_s}));
        EXPECT_TRUE(window.cmdOk->isEnabled());
        EXPECT_FALSE(window.cmdMatches->isEnabled());
        EXPECT_EQ(window.cmdMatches->count(), 4);
        // Browsing: no new chain without a match.
        QTest::mouseClick(window.cmdVisGeb, Qt::LeftButton);
        EXPECT_EQ(window.cmdCue->count(), 2);
        // Back on the prompt no chain is chosen: there is nothing to confirm and no match to list.
        window.cmdCue->setCurrentIndex(0);
        EXPECT_FALSE(window.cmdOk->isEnabled());
        EXPECT_EQ(window.lstCue->count(), 0);
        return 2;
    });
    ShowCueEditor(Db());
}

TEST_F(MatchCueWindowTest, ListsAreOwnerDrawnWithTheirBoldParts)
{
    Load();
    // The fixture's chain has three matches, and its list is expected to write those plain. The
    // added one becomes the fourth, the first that can show a red part.
    ASSERT_TRUE(TQovMatchCue::AddToCue(1, NewLeagueMatch(), Db()));
    TfrmMatchcue window(Db());
    window.Initialise(100, 0);
    struct Case {
        QAbstractItemDelegate* Delegate;
        int HeadingLimit;
        int BoldLength;
    };
    // The chain list alone has a heading limit, 2, which goes with rows 0 to 2 being plain and row
    // 3 being partly red in the picture below.
    for (const Case& c : {Case{window.cmdCue->itemDelegate(), 0, 10}, Case{window.cmdMatches->itemDelegate(), 0, 2},
                          Case{window.lstCue->itemDelegate(), 2, 2}}) {
        const auto* drawn = dynamic_cast<const TOwnerDrawItems*>(c.Delegate);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->Drawing().HeadingLimit, c.HeadingLimit);
        EXPECT_EQ(drawn->Drawing().BoldLength, c.BoldLength);
        EXPECT_EQ(drawn->Drawing().BoldColor, QColor(Qt::red));
    }

    // The fourth chained match shows its bold part in red, the first three
    // are written plain.
    ASSERT_EQ(window.lstCue->count(), 4);
    // The window is never shown, so the size is set and the layout forced by hand; the grab covers
    // the viewport only, and all four rows must lie inside it.
    window.lstCue->resize(300, 200);
    window.lstCue->doItemsLayout();
    const QImage list = window.lstCue->viewport()->grab().toImage();
    // Counts the red pixels of one row. The item's rectangle is in viewport coordinates, the same
    // as those of the grabbed picture as long as one logical pixel is one image pixel.
    const auto redPixels = [&](int ARow) {
        const QRect rect = window.lstCue->visualItemRect(window.lstCue->item(ARow));
        int count = 0;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                const QColor pixel = list.pixelColor(x, y);
                // All three channels are needed: white (255,255,255) passes on red but fails on
                // green, and a half-blended edge (255,128,128) is left out too, so only nearly
                // full red counts.
                count += pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(redPixels(0), 0);
    EXPECT_EQ(redPixels(2), 0);
    EXPECT_GT(redPixels(3), 0);
}

TEST_F(MatchCueWindowTest, DeleteKeyTakesAMatchOutOfTheChain)
{
    Load();
    Script().Dialog([](QDialog& ADialog) {
        auto& window = static_cast<TfrmMatchcue&>(ADialog);
        window.lstCue->setCurrentRow(1);
        // This key press meets the first queued choice, Cancel, so all three matches stay; the
        // next one meets Delete. The answers are queued further down, but before ShowCueEditor
        // runs this callback.
        QTest::keyClick(window.lstCue, Qt::Key_Delete);
        EXPECT_EQ(window.lstCue->count(), 3);
        QTest::keyClick(window.lstCue, Qt::Key_Delete);
        EXPECT_EQ(Items(*window.lstCue), QStringList({u"Super League-Lee v Fox"_s, u"Triples-Devon v Kent triples"_s}));
        return 2;
    });
    // Cancel first, then Delete.
    Script().Choose(1).Choose(0);
    ShowCueEditor(Db());
    const std::vector<ChoiceRequest> asked = Script().Requests<ChoiceRequest>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, u"Delete match from cue?"_s);
    EXPECT_EQ(asked[0].buttons, QStringList({u"Delete"_s, u"Cancel"_s}));
    // Removal must also reach the database: the match's own link to the chain is back to 0.
    EXPECT_EQ(Number(QStringLiteral("SELECT CueId FROM Matchlog WHERE Id=2")), 0);
}

TEST_F(MatchCueWindowTest, NewMatchJoinsTheChosenChain)
{
    Load();
    const int match = NewLeagueMatch();
    // The callback's return value is the dialog's result; 2 leaves the window without a choice,
    // and ChainNewMatch answers 0.
    Script().Dialog([](QDialog&) { return 2; });
    EXPECT_EQ(ChainNewMatch(match, 0, Db()), 0);

    Script().Dialog([](QDialog& ADialog) {
        auto& window = static_cast<TfrmMatchcue&>(ADialog);
        // The other league matches of the men to append to.
        EXPECT_EQ(window.cmdMatches->count(), 4);
        // The result is taken from the window after the click, so the test also covers that Ok
        // itself accepts.
        QTest::mouseClick(window.cmdOk, Qt::LeftButton);
        return window.result();
    });
    EXPECT_EQ(ChainNewMatch(match, 0, Db()), 1);
}

TEST_F(MatchCueWindowTest, NewChainMadeInTheWindowIsChosen)
{
    Load();
    const int match = NewLeagueMatch();
    Script().Dialog([](QDialog& ADialog) {
        auto& window = static_cast<TfrmMatchcue&>(ADialog);
        // The click opens the title prompt while this window is still open; its answer is the Text
        // queued below.
        QTest::mouseClick(window.cmdVisGeb, Qt::LeftButton);
        EXPECT_EQ(window.cmdCue->currentText(), u"Fixture Ray"_s);
        EXPECT_TRUE(window.cmdMatches->isEnabled());
        EXPECT_TRUE(window.cmdOk->isEnabled());
        EXPECT_EQ(window.lstCue->count(), 0);
        // The fixture already uses chain 1, so a new chain must have a higher id.
        EXPECT_GT(window.iNewId, 1);
        return 1;
    });
    Script().Text(QStringLiteral("Fixture Ray"));
    const int cue = AddMatch(0, match, Db());
    EXPECT_GT(cue, 1);
    const std::vector<TextInputRequest> asked = Script().Requests<TextInputRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, u"Set cue title"_s);
    EXPECT_EQ(asked[0].prompt, u"Title"_s);
    // The prompt proposes the match's title, while the stored title is the one typed over it.
    EXPECT_EQ(asked[0].value, u"Ray v Kim"_s);
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT Title FROM MatchcueMain WHERE Id=?"), {cue}).toString(),
              u"Fixture Ray"_s);
}

TEST_F(MatchCueWindowTest, FirstChainedMatchMakesAChainWithoutAWindow)
{
    const int match = NewLeagueMatch();
    // The three kinds of answer differ: 0 for a cancelled window, the chain's id for a chosen
    // chain, and -1 here, where the chain is made at once and nothing is shown.
    EXPECT_EQ(ChainNewMatch(match, 0, Db()), -1);
    EXPECT_TRUE(Script().Shown().empty());
    const int cue = int(Number(QStringLiteral("SELECT CueId FROM Matchlog WHERE Id=?"), {match}));
    EXPECT_GT(cue, 0);
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT Title FROM MatchcueMain WHERE Id=?"), {cue}).toString(),
              u"Ray v Kim"_s);
    EXPECT_EQ(Number(QStringLiteral("SELECT Pos FROM Matchcue WHERE MatchId=?"), {match}), 1);
}

TEST_F(MatchCueWindowTest, EditorMatchLogGridFromTheFixture)
{
    Load();
    QTableWidget editor;
    // A match id gives that match alone, 0 gives the whole log; the return value is the number of
    // rows filled.
    EXPECT_EQ(FillEditorMatchLog(editor, 4, Db()), 1);
    EXPECT_EQ(editor.item(0, 1)->text(), u"Ann's final"_s);
    EXPECT_EQ(editor.item(0, 3)->text(), u"20.07-16.67"_s);
    EXPECT_EQ(FillEditorMatchLog(editor, 0, Db()), 5);
    EXPECT_EQ(editor.rowCount(), 5);
}

TEST_F(MatchCueWindowTest, DateOfALoggedMatchIsEditedInItsCell)
{
    Load();
    TfrmMatchLog log(Db());
    log.Init();
    log.show();
    // Cells and MatchIdOfRow count the heading as row 0, while the model's own index starts at the
    // first match. Row 4 here is therefore index row 3 in the click below.
    const TMatchLogModel& grid = log.Model();
    // Row 4 holds Ann's final (match 4).
    ASSERT_EQ(log.MatchIdOfRow(4), 4);
    const auto storedDate = [this] {
        return Db().ScalarValue(QStringLiteral("SELECT TheDate FROM Matchlog WHERE Id=4")).toString();
    };
    const QString before = grid.Cells(TfrmMatchLog::colDate, 4);
    const auto click = [&log, &grid](int ACol) {
        QTest::mouseClick(log.Grid().viewport(), Qt::LeftButton, {},
                          log.Grid().visualRect(grid.index(3, ACol)).center());
    };

    // Another column asks nothing.
    click(TfrmMatchLog::colAverage);
    EXPECT_TRUE(Script().Shown().empty());

    // The date as the operator's locale writes it.
    const QString typed = DateTimeToStr(QDateTime(QDate(2026, 2, 16), QTime(21, 5)));
    Script().Text(typed);
    click(TfrmMatchLog::colDate);
    const TextInputRequest asked = Script().Requests<TextInputRequest>().back();
    EXPECT_EQ(asked.caption, GetVersionFooter());
    EXPECT_EQ(asked.prompt, u"Date and time"_s);
    EXPECT_EQ(asked.value, before);
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colDate, 4), typed);
    EXPECT_EQ(storedDate(), u"2026-02-16 21:05:00"_s);

    // A text that is no date is refused with a message; cancelling keeps
    // the date.
    Script().Text(u"next Tuesday"_s).Text(std::nullopt);
    click(TfrmMatchLog::colDate);
    click(TfrmMatchLog::colDate);
    EXPECT_EQ(Script().MessageTexts().back(), u"'next Tuesday' is not a valid date and time"_s);
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colDate, 4), typed);
    EXPECT_EQ(storedDate(), u"2026-02-16 21:05:00"_s);
    // The edits changed the existing row and added none.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchlog")), 5);
}

}  // namespace
