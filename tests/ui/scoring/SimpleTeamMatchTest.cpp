// Team of four, County and Super League matches scored in the simple window:
// the deciding leg's players chosen as in the classic window (also when a
// match is resumed at that leg), the screen of every county game, and the
// same rows stored as the classic window stores for the same visits.

#include "storage/db/SettingsCatalogue.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/widgets/QovLabel.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class SimpleTeamMatchTest : public ClassicTeamsTest {
protected:
    void SetUp() override
    {
        ClassicTeamsTest::SetUp();
        AddTeams();
    }

    // The legs of a team of four up to 8 all: the starter of each leg wins
    // it; AAtLeg16 runs before the checkout that levels the match.
    void PlayToEightAll(TScoreWindowBase& AWindow, const std::function<void()>& AAtLeg16)
    {
        for (int leg = 1; leg <= 16; ++leg) {
            SCOPED_TRACE(leg);
            WinLegIn(AWindow, leg % 2 != 0, leg == 16 ? AAtLeg16 : std::function<void()>());
        }
    }
};

TEST_F(SimpleTeamMatchTest, ATeamOfFourStoresItsDecidingLegAsTheClassicWindowDoes)
{
    Start(2, 2, 17, 0, 1, 2);
    PlayToEightAll(*Frm, ChooseDecidingPlayers(2, 1));
    WinLegIn(*Frm, true);
    const QStringList classicRows = StoredMatchRows(Db(), Match);

    StartSimple(2, 2, 17, 0, 1, 2);
    Match = Simple->sc1->Sheet().MatchID();
    Script().ClearShown();
    PlayToEightAll(*Simple, ChooseDecidingPlayers(2, 1));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"The score is now 8 legs all. There will be a deciding leg !"_s});
    const TQovTopPanelData& strip = Simple->panTop->Data();
    EXPECT_EQ(strip.Teams.Leftvalue + u'|' + strip.Teams.Rightvalue, u"(3) Cy Three|(2) Flo Six"_s);
    EXPECT_EQ(Number(u"SELECT Player1*1000+Player2 FROM TeamMatchLog WHERE MatchId=? AND Matchno=17"_s, {Match}),
              103202);

    WinLegIn(*Simple, true);
    EXPECT_EQ(Result(), u"9-8"_s);
    EXPECT_EQ(Row(103), (Stats{3 * 501 + 2 * 120, 5, 3}));
    EXPECT_EQ(Row(202).LegsPlayed, 5);
    EXPECT_EQ(StoredMatchRows(Db(), Match), classicRows);
}

// A team of four whose deciding-leg choice was skipped and that is resumed at
// that leg: the window asks for the players before the leg is thrown.
TEST_F(SimpleTeamMatchTest, ATeamOfFourResumedAtItsDecidingLegAsksForItsPlayers)
{
    Start(2, 2, 17, 0, 1, 2);
    PlayToEightAll(*Frm, [this] { Script().Dialog([](QDialog&) { return int(QDialog::Rejected); }); });
    ASSERT_EQ(Result(), u"8-8"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM TeamMatchLog WHERE MatchId=?"_s, {Match}), 0);
    Frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Reconnect();

    ChooseDecidingPlayers(2, 1)();
    Simple = qobject_cast<TfrmScore*>(ResumeInSimpleWindow(Match, nullptr));
    ASSERT_TRUE(Simple);
    EXPECT_EQ(Simple->sc1->Sheet().PairPlayer1(), 103);
    EXPECT_EQ(Simple->sc2->Sheet().PairPlayer1(), 202);

    WinLegIn(*Simple, true);
    EXPECT_EQ(Result(), u"9-8"_s);
    EXPECT_EQ(CheckoutsBy(103), 3) << "two legs of the order and the deciding leg";
    EXPECT_EQ(Row(103), (Stats{3 * 501 + 2 * 120, 5, 3}));
    EXPECT_EQ(Row(202).LegsPlayed, 5);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM SingleStats WHERE MatchId=? AND PlayerId<=0"_s, {Match}), 0);
}

// County (3), Super League (5) and Celtic Cup (6), with the individual
// statistics off and on.
class SimpleCountyMatchTest : public SimpleTeamMatchTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(SimpleCountyMatchTest, EachGameShowsItsScreenAndTheMatchStoresWhatTheClassicWindowStores)
{
    const auto [game, individual] = GetParam();
    Setting::Indstats.Write(individual);
    // Game 1 is won by the right side against the throw, games 2 and 3 by
    // the left.
    const bool winners[] = {false, true, true};
    Start(0, game, 1, 3, 5, 6);
    for (const bool leftWins : winners) {
        WinLegIn(*Frm, leftWins);
        CloseGameScreen();
    }
    const QStringList classicRows = StoredMatchRows(Db(), Match);

    StartSimple(0, game, 1, 3, 5, 6);
    Match = Simple->sc1->Sheet().MatchID();
    EXPECT_EQ(Simple->windowTitle(), u"Devon v Kent"_s);
    EXPECT_EQ(Simple->sc1->Sheet().PlayerId(), 101);
    WinLegIn(*Simple, winners[0]);
    EXPECT_NE(TopLevel<TfrmCstats>(), nullptr) << "the screen of the game";
    CloseGameScreen();
    EXPECT_EQ(Simple->sc1->Sheet().PlayerId(), 102) << "the second game's players throw next";
    if (individual) {
        EXPECT_EQ(Simple->txtRight[4]->Caption(), u"0"_s) << "BREAKS start again with the game";
    }
    for (const bool leftWins : {winners[1], winners[2]}) {
        WinLegIn(*Simple, leftWins);
        CloseGameScreen();
    }
    EXPECT_EQ(Row(201), (Stats{501, 1, 1}));
    EXPECT_EQ(StoredMatchRows(Db(), Match), classicRows);
}

INSTANTIATE_TEST_SUITE_P(Games, SimpleCountyMatchTest,
                         testing::Combine(testing::Values(3, 5, 6), testing::Values(false, true)));

}  // namespace
