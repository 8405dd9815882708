/*
 * Plays matches out of a knockout draw through the real score window and checks what comes back in
 * the sheet, the Draw table and the match log. The fixture stores a small tournament and seats two
 * players in its first box. Tests then start a match either from a box of that sheet or directly
 * from entry ids. Questions raised during a start are answered from a script, so each answer has
 * to be queued before the call that asks for it.
 */
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"

#include <QApplication>

using namespace qov;

namespace {

// An eight-place singles tournament (round 1 best of one leg) with Ann Lee
// and Bob Hart in box 0.
class DrawMatchStartTest : public ScoreWindowTest {
protected:
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        TNewTournament settings;
        settings.Name = QStringLiteral("Kent Open");
        settings.Description = QStringLiteral("Singles");
        settings.Drawtype = 0;
        // Three rounds bring eight places down to one winner: 8, 4, 2, 1. With best of one in the
        // first, a single leg decides box 0.
        settings.Rounds = {{1, 0}, {3, 0}, {5, 0}};
        StoreSheetPlacements(Sheet, Db());
        // A failed creation becomes Id 0, and the assertion below then ends SetUp, so the test
        // body does not run on a missing tournament.
        Id = CreateTournament(Db(), settings, Sheet).valueOr(0);
        ASSERT_GT(Id, 0);
        // The last argument but one picks the place in the box: true seats Ann in the upper one,
        // false seats Bob in the lower.
        Sheet.InsertPlayer(Ann, 0, 0, 0, 0, false, true, true);
        Sheet.InsertPlayer(Bob, 0, 0, 0, 0, false, false, true);
    }

    static TfrmMain* ScoreWindow() { return test::FindTopLevelWindow<TfrmMain>(); }

    // Each box has two rows in Draw, one for each place. The column name is put into the SQL text
    // because a name cannot be bound as a parameter; the other values are bound.
    qint64 Row(const char* AColumn, int AMatchnum, bool AUpper)
    {
        return Number(QStringLiteral("SELECT %1 FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?")
                          .arg(QLatin1StringView(AColumn)),
                      {Id, AMatchnum, AUpper});
    }

    DrawSheet Sheet;
    int Id = 0;
};

TEST_F(DrawMatchStartTest, AMatchStartedFromABoxIsPlayedAndItsWinnerCarriedOn)
{
    Script().Choose(0);  // Ann starts
    ASSERT_TRUE(StartMatchFromBox(Sheet, nullptr, 0, nullptr, Db()));
    TfrmMain* frm = ScoreWindow();
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(IsDrawMatchWindow(*frm));
    // The same match id must stand in the window, the sheet's box and both stored rows, as it ties
    // the match to its box.
    const int match = frm->strScore1->Sheet().MatchID();
    ASSERT_GT(match, 0);
    EXPECT_EQ(Sheet.GetDrawlabel(0)->MatchId(), match);
    EXPECT_EQ(Row("MatchId", 0, true), match);
    EXPECT_EQ(Row("MatchId", 0, false), match);
    EXPECT_TRUE(frm->windowTitle().startsWith(QStringLiteral("QF - ")));

    // The side is passed as a function, so the helper reads it from the window when needed instead
    // of using a value fixed beforehand.
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 0, [frm] { return frm->Side() ? 1 : 0; });
    // One leg ends this match, so the winner moves on at once. Boxes 0 to 3 are the first round
    // and 4 and 5 the second, so box 0 feeds box 4.
    EXPECT_EQ(Number(QStringLiteral("SELECT LegSetL FROM Matchlog WHERE Id=?"), {match}), 1);
    EXPECT_EQ(Row("Legswon", 0, true), 1);
    EXPECT_EQ(Row("Legswon", 0, false), 0);
    // The winner stands in the upper place of box 4.
    EXPECT_EQ(Row("PlayerId", 4, true), Ann);
}

TEST_F(DrawMatchStartTest, ARestartIsAskedAndRefusedWhileTheMatchIsOpen)
{
    // A match id already in the box is what brings up the restart question; no match has been
    // played here.
    Sheet.SetMatchId(0, 55);
    Script().Choose(1);  // Cancel
    EXPECT_FALSE(StartMatchFromBox(Sheet, nullptr, 0, nullptr, Db()));
    // Exactly one question shows that cancelling stops the start before anyone is asked who throws
    // first.
    ASSERT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    EXPECT_TRUE(Script().Requests<ChoiceRequest>()[0].text.contains(QStringLiteral("Do you want to restart this match ?")));
    EXPECT_EQ(ScoreWindow(), nullptr);
    // Box 1 gets a bye in its lower place and nobody in its upper one, so the start is refused
    // with a message and needs no scripted choice.
    Sheet.InsertPlayer(ByeId, 1, 0, 0, 0, false, false, false);
    EXPECT_FALSE(StartMatchFromBox(Sheet, nullptr, 1, nullptr, Db()));
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(QStringLiteral("Sorry, match not playable. One player is missing")));
}

// A draw match is titled by its round before the two entries' names, for
// every kind of entry, in its window and in the match log.
TEST_F(DrawMatchStartTest, AMatchStartedFromADrawIsTitledByItsRoundAndBothEntries)
{
    const int cat = AddPlayer(QStringLiteral("Cat"), QStringLiteral("Fox"));
    const int dan = AddPlayer(QStringLiteral("Dan"), QStringLiteral("Kim"));
    const int eve = AddPlayer(QStringLiteral("Eve"), QStringLiteral("Orr"));
    const int fay = AddPlayer(QStringLiteral("Fay"), QStringLiteral("Pym"));
    // The display name differs from the members' names, so the expected title proves that the
    // members are what is shown.
    const int pairA = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Reds')"),
                             {Ann, Bob});
    const int pairB = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,'Blues')"),
                             {cat, dan});
    const int triA = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,DisplayName) "
                                           "VALUES (?,?,?,'Ones')"),
                            {Ann, Bob, cat});
    const int triB = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,DisplayName) "
                                           "VALUES (?,?,?,'Fives')"),
                            {dan, eve, fay});
    struct Case {
        const char* name;
        int kind;
        int left;
        int right;
        QString title;
    };
    // The ids belong to Players, Pairs or Triples according to the kind. Triples shorten first
    // names to initials: Ann Lee becomes A.Lee.
    const Case cases[] = {
        {"singles", 0, Ann, Bob, QStringLiteral("QF - Ann Lee v Bob Hart")},
        {"pairs", 1, pairA, pairB, QStringLiteral("QF - Ann Lee/Bob Hart v Cat Fox/Dan Kim")},
        {"triples", 5, triA, triB, QStringLiteral("QF - A.Lee/B.Hart/C.Fox v D.Kim/E.Orr/F.Pym")},
    };
    for (const Case& c : cases) {
        Script().Choose(0);
        TfrmMain* frm = StartDrawMatch(Id, 0, c.left, c.right, 1, 0, 0, c.kind, 501, false, QStringLiteral("QF"),
                                       nullptr, nullptr, Db());
        ASSERT_NE(frm, nullptr) << c.name;
        EXPECT_EQ(frm->windowTitle(), c.title) << c.name;
        EXPECT_EQ(Text(QStringLiteral("SELECT Title FROM Matchlog WHERE Id=?"), {frm->strScore1->Sheet().MatchID()}),
                  c.title)
            << c.name;
        // Closes this case's window before the next case opens its own.
        delete frm;
    }
}

}  // namespace
