/*
 * Checks how the sides of a darts match get onto the score sheets and the top strip, and how they
 * are read back from the register. The fixture fills a database with players, pairs and teams.
 * Tests then either run the setup routines on a pair of linked sheets and inspect sheets, strip
 * and caption, or store leg rows and ask the reading functions who played. Some do both and
 * compare the two. Results travel through ids of register rows, so a match entry and its legs have
 * to be stored before they can be read.
 */
#include "engine/scoring/LegRecording.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/StoredMatchReads.h"
#include "engine/scoring/StoredMatchView.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/ScoreSheet.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovMatchCue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/TeamOrders.h"
#include "tests/storage/db/RegisterFixture.h"

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

// Two sheets of a score window, each the other's opponent, keeping the leg
// records they hand out.
struct WindowSheets {
    // The two sheets point at each other and the handler captures this object's address, so a
    // WindowSheets has to stay where it was built. The tests pass it on by reference.
    WindowSheets()
    {
        Left.SetOpponentGrid(&Right);
        Right.SetOpponentGrid(&Left);
        Left.SetSidePos(TScoreside::ssLeft);
        Right.SetSidePos(TScoreside::ssRight);
        // The handler is set on the left sheet only, so the legs kept here are the ones that sheet
        // reports. It takes ownership of both records; without the moves into Legs they would be
        // gone when the handler returns.
        Left.SetOnLegEnd([this](ScoreSheet&, int, int, int, int, int, const QDateTime&,
                                std::unique_ptr<TSavedLegState> AOwn, std::unique_ptr<TSavedLegState> AOther) {
            Legs.push_back(std::move(AOwn));
            Legs.push_back(std::move(AOther));
        });
    }

    ScoreSheet Left;
    ScoreSheet Right;
    TQovTopPanelData Strip;
    // Two entries for each leg reported, the reporting sheet's own record first and its opponent's
    // second. After one leg won by the left side, Legs[0] is the left side's record and Legs[1]
    // the right side's.
    std::vector<std::unique_ptr<TSavedLegState>> Legs;
};

// What a stored leg row keeps of a side, as one text.
QString SideText(const TSavedLegState& AState)
{
    // The first arg call fills %1 and %2 together, and each later one fills the lowest number
    // still open, so the order of the calls decides which field lands where. Grid text and points
    // left are included, so two equal texts mean the same scores as well as the same side.
    return QStringLiteral("%1|%2|%3|%4|%5|%6/%7|%8|%9")
        .arg(AState.PlayerName, AState.Country)
        .arg(AState.PlayerId)
        .arg(AState.TeamId)
        .arg(AState.MatchType)
        .arg(AState.PairPlayers[0])
        .arg(AState.PairPlayers[1])
        .arg(AState.GridText)
        .arg(AState.PointsLeft);
}

// Fixture with a register of four players in two pairs. Ann and Bea belong to Devon and their pair
// has a team and a display name; Cat and Dot have no team and their pair has neither. A test can
// thus see a side with a team and one without in the same match.
class StoredMatchTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base class has to be set up from here, and
        // before the first insert. The rows below also depend on each other: the players need
        // Devon's id and the pairs need the players' ids.
        RegisterTest::SetUp();
        // Flag 7 is the number that the pairs test expects to be shown for the left side.
        Devon = Insert(QStringLiteral("INSERT INTO Teams (Name,ShortName,Flagid) VALUES ('Devon','DEV',7)"));
        Ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, Devon);
        Bea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Ray"), 1, Devon);
        Cat = AddPlayer(QStringLiteral("Cat"), QStringLiteral("Fox"), 1);
        Dot = AddPlayer(QStringLiteral("Dot"), QStringLiteral("Kim"), 1);
        // The team is called Devon but the pair is displayed as Devon A. The different texts let a
        // test tell which of the two was used in which place.
        PairA = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,TeamName,DisplayName) "
                                      "VALUES (?,?,?,'Devon','Devon A')"),
                       {Ann, Bea, Devon});
        PairB = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2) VALUES (?,?)"), {Cat, Dot});
    }

    // A leg for the left side in nine darts, the right side scoring 60s.
    void LeftWinsLeg(WindowSheets& ASheets)
    {
        // Needs sheets that start the leg at 501. Two visits of 180 leave the left side 501 - 360
        // = 141, which the last visit takes out; the right side stops at 501 - 120 = 381.
        for (int visit = 0; visit < 2; ++visit) {
            ASheets.Left.InsertScore(180, 3, -1, false);
            ASheets.Right.InsertScore(60, 3, -1, false);
        }
        // The script gets its three darts just before the 141 that brings the left side to 0. The
        // earlier visits leave points standing and need no such entry.
        Script().Darts(3);
        ASheets.Left.InsertScore(141, 3, -1, false);
    }

    static void StartMatch(WindowSheets& ASheets, int AMatch)
    {
        // Both sheets go through the same steps in the same order and get the same match id. The
        // last argument of InitMatch is the one difference between them: true for the left sheet,
        // false for the right.
        for (ScoreSheet* sheet : {&ASheets.Left, &ASheets.Right}) {
            sheet->InitNewMatch();
            sheet->InitMatch(501, 0, 1, 1, 3, 0, false, false, sheet == &ASheets.Left);
            sheet->SetMatchID(AMatch);
            sheet->InitNewLeg();
        }
    }

    // A stored leg of a match: the rows of the two sides, the left one won.
    void StoreLeg(int AMatch, int ALeg, int ALeftId, int ARightId, int AMatchType, int AGametype, int ALeftTeam = 0,
                  int ARightTeam = 0)
    {
        // Writes two rows, FScoreside 0 for the left and 1 for the right side. The left row has 0
        // points left and the right one 100, which makes the left side the winner whoever is
        // passed. The team ids stay 0 unless a test gives them.
        for (int side = 0; side < 2; ++side)
            Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FMatchType,"
                                "FGametype,FPointsleft) VALUES(?,?,?,?,?,?,?,?)"),
                 {AMatch, ALeg, side, side == 0 ? ALeftId : ARightId, side == 0 ? ALeftTeam : ARightTeam, AMatchType,
                  AGametype, side == 0 ? 0 : 100});
    }

    // A four- or five-player entry of the player type with the given members.
    int AddFourEntry(const QString& ADisplay, const std::vector<int>& AMembers, int APlayertype = 0)
    {
        // The statement has seven placeholders: the display name, the player type and five
        // members. Places without a member are filled with 0, so a team of three is stored as its
        // three ids followed by 0, 0. Ids after the fifth are ignored.
        DbParams params{ADisplay, APlayertype};
        for (std::size_t i = 0; i < 5; ++i)
            params.positional << (i < AMembers.size() ? AMembers[i] : 0);
        return Insert(QStringLiteral("INSERT INTO FourPersTeam (Display,Playertype,Player1,Player2,Player3,Player4,"
                                     "Player5) VALUES (?,?,?,?,?,?,?)"),
                      params);
    }

    // A team-of-four match of Reds (members "Home No1" to 4) and Blues ("Away
    // No1" to 4) whose deciding leg is played by the home and the away member
    // of the given indexes.
    struct TeamMatch {
        // Left and Right are the ids of the two four-player entries, not of players; Match is the
        // id of the match entry that the deciding leg is stored under.
        int Left = 0;
        int Right = 0;
        int Match = 0;
    };
    // The indexes count from 0 while the names count from 1, so AddTeamMatch(2, 1) has the
    // deciding leg played by Home No3 and Away No2. Each index must be below 4, as it is used on
    // the member vectors unchecked.
    TeamMatch AddTeamMatch(std::size_t AHomeDecider, std::size_t AAwayDecider)
    {
        const std::vector<int> home = AddMembers(QStringLiteral("Home"), 4, 0);
        const std::vector<int> away = AddMembers(QStringLiteral("Away"), 4, 0);
        // The entries in a braced list are evaluated from left to right, so Reds is stored before
        // Blues and the match after both.
        const TeamMatch team{AddFourEntry(QStringLiteral("Reds"), home), AddFourEntry(QStringLiteral("Blues"), away),
                             CreateMatchlogEntry(QStringLiteral("Reds v Blues"), 2, 501, QDateTime::currentDateTime(),
                                                 0, 2, false, Db()).value()};
        TQovFinalTeamleg decider;
        decider.SetPlayer1(home[AHomeDecider]);
        decider.SetPlayer2(away[AAwayDecider]);
        // The players chosen are filed under DecidingLegNumber, which is how they can be found
        // again for the last leg. The other legs take their players from the playing order
        // instead.
        decider.SetMatchnum(DecidingLegNumber);
        EXPECT_TRUE(decider.Save(team.Match, Db()));
        return team;
    }

    // Returns the ids in the order of the names, so the element at index i is the player "No" i +
    // 1. Tests rely on this to get from a place in the order to an id.
    std::vector<int> AddMembers(const QString& AFirst, int ACount, int APlayertype)
    {
        std::vector<int> ids;
        for (int i = 1; i <= ACount; ++i)
            ids.push_back(AddPlayer(AFirst, QStringLiteral("No%1").arg(i), APlayertype));
        return ids;
    }

    // Row ids, filled anew by SetUp for each test.
    int Devon = 0;
    int Ann = 0;
    int Bea = 0;
    int Cat = 0;
    int Dot = 0;
    int PairA = 0;
    int PairB = 0;
};

// Plays the same leg on two windows, one set up by the routine and one through the sheets'
// setters, and compares the leg records that come out. A value the routine forgets to set shows up
// as a difference in the records, even if no getter is checked for it.
TEST_F(StoredMatchTest, PairsPutOnTheSheetsPlayLikeSidesSetUpByHand)
{
    WindowSheets routines;
    TScoreWindowSides sides(routines.Left, routines.Right, routines.Strip, Db());
    std::vector<std::pair<int, int>> flags;
    // Collects the calls instead of drawing anything, so the test can check how many flags were
    // shown as well as which.
    sides.ShowFlag = [&](int ASide, int AFlag) { flags.emplace_back(ASide, AFlag); };
    EXPECT_TRUE(SetupPlayerSides(sides, PairA, PairB, QStringLiteral("Final: "), QString()));

    EXPECT_EQ(sides.Caption, u"Final: Ann Lee/Bea Ray v Cat Fox/Dot Kim"_s);
    // The caption carries full names, while sLastL and sLastR carry last names only.
    EXPECT_EQ(sides.sLastL, u"Lee/Ray"_s);
    EXPECT_EQ(sides.sLastR, u"Fox/Kim"_s);
    EXPECT_EQ(routines.Strip.Players.Leftvalue, u"Ann Lee/Bea Ray"_s);
    EXPECT_EQ(routines.Strip.Teams.Leftvalue, u"Devon"_s);
    // For a pairs match the strip's team ids are the ids of the pairs, not Devon's id.
    EXPECT_EQ(routines.Strip.TeamIds.Leftvalue(), PairA);
    EXPECT_EQ(routines.Strip.TeamIds.Rightvalue(), PairB);
    // Only side 0 shows a flag, number 7 from the Devon row. The right pair has no team, and the
    // exact comparison would also catch an extra call for it.
    EXPECT_EQ(flags, (std::vector<std::pair<int, int>>{{0, 7}}));

    WindowSheets byHand;
    // A pair's id serves as player id and as team id alike; the two partners are set separately.
    const auto side = [](ScoreSheet& ASheet, int APair, const QString& ANames, const QString& ACountry, int AOne,
                         int ATwo) {
        ASheet.SetPlayerId(APair);
        ASheet.SetTeamId(APair);
        ASheet.SetPlayerName(ANames);
        ASheet.SetPlayerCountry(ACountry);
        ASheet.SetPairPlayer1(AOne);
        ASheet.SetPairPlayer2(ATwo);
    };
    // The sheet's country is the pair's display name, Devon A, whereas the strip above shows the
    // team name, Devon. The right pair has neither, so its country is empty.
    side(byHand.Left, PairA, QStringLiteral("Ann Lee/Bea Ray"), QStringLiteral("Devon A"), Ann, Bea);
    side(byHand.Right, PairB, QStringLiteral("Cat Fox/Dot Kim"), QString(), Cat, Dot);

    const int match = CreateMatchlogEntry(sides.Caption, 1, 501, QDateTime::currentDateTime(), 1, 0, false, Db()).value();
    // Both windows play under the same match id and with the same darts, so a difference between
    // their records can come only from how the sides were set up.
    for (WindowSheets* sheets : {&routines, &byHand}) {
        StartMatch(*sheets, match);
        LeftWinsLeg(*sheets);
        // Has to stop the test when it fails, because the loop below indexes both records.
        ASSERT_EQ(sheets->Legs.size(), 2u);
    }
    for (std::size_t index = 0; index < 2; ++index)
        EXPECT_EQ(SideText(*routines.Legs[index]), SideText(*byHand.Legs[index])) << index;
    // Comparing the two windows would also pass if both were wrong in the same way, so two values
    // of the record are checked on their own.
    EXPECT_EQ(routines.Legs[0]->PointsLeft, 0);
    EXPECT_EQ(routines.Legs[0]->MatchType, int(TMatchType::mtDoubles));
}

// Sets up team matches of two order types and checks which text goes where. The second case also
// has entries of three members, which leaves two of the five places empty.
TEST_F(StoredMatchTest, TeamSidesCarryTheEntriesAndThePlayersOfTheFirstLeg)
{
    struct Case {
        TOrdertype Order;
        int Playertype;
        int Members;
        QString LeftTeam;   // the first game's home player by his place
        QString RightTeam;  // and the away player
    };
    // Game 1 of the four-player order is (1, 2), of the women's Six Nations
    // order (1, 1).
    for (const Case& c : {Case{TOrdertype::otFourPlayers, 0, 4, u"(1) Home No1"_s, u"(2) Away No2"_s},
                          Case{TOrdertype::otSixNations, 1, 3, u"(1) Home No1"_s, u"(1) Away No1"_s}}) {
        // The second round adds players with the same names as the first, so a name alone does not
        // identify one. The expected ids are therefore taken from these vectors and not looked up.
        const std::vector<int> home = AddMembers(QStringLiteral("Home"), c.Members, c.Playertype);
        const std::vector<int> away = AddMembers(QStringLiteral("Away"), c.Members, c.Playertype);
        const int left = AddFourEntry(QStringLiteral("Reds"), home, c.Playertype);
        const int right = AddFourEntry(QStringLiteral("Blues"), away, c.Playertype);
        WindowSheets sheets;
        TScoreWindowSides sides(sheets.Left, sheets.Right, sheets.Strip, Db());
        EXPECT_TRUE(SetupTeamSides(sides, left, right, c.Order, QStringLiteral("Cup: "), QString()));

        // In a team match the strip's texts change places compared with a pairs match: Teams names
        // the player of the leg with his place, and Players names the entry.
        EXPECT_EQ(sheets.Strip.Teams.Leftvalue, c.LeftTeam);
        EXPECT_EQ(sheets.Strip.Teams.Rightvalue, c.RightTeam);
        EXPECT_EQ(sheets.Strip.Players.Leftvalue, u"Reds"_s);
        EXPECT_EQ(sheets.Strip.Players.Rightvalue, u"Blues"_s);
        EXPECT_EQ(sheets.Strip.TeamIds.Leftvalue(), left);
        EXPECT_EQ(sheets.Strip.TeamIds.Rightvalue(), right);
        EXPECT_EQ(sides.Caption, u"Cup: Reds v Blues"_s);
        EXPECT_EQ(sides.sLastL, u"Reds"_s);
        EXPECT_EQ(sides.sLastR, u"Blues"_s);
        // Stops the test before rTeam2 is dereferenced below.
        ASSERT_TRUE(sides.rTeam1 && sides.rTeam2 && sides.rTeamOrdx);
        EXPECT_EQ(sides.rTeam2->Id(), right);
        EXPECT_EQ(sheets.Left.PlayerName(), u"Reds"_s);
        EXPECT_EQ(sheets.Left.PlayerId(), left);
        EXPECT_EQ(sheets.Right.TeamId(), right);
        const std::vector<int> members{sheets.Right.TeamPlayer1(), sheets.Right.TeamPlayer2(),
                                       sheets.Right.TeamPlayer3(), sheets.Right.TeamPlayer4(),
                                       sheets.Right.TeamPlayer5()};
        std::vector<int> expected = away;
        // The sheet always has five team players. For three members the expected list becomes
        // their three ids and then 0, 0, as the entry was stored.
        expected.resize(5, 0);
        EXPECT_EQ(members, expected);
    }
}

// The changed row makes game 1 ask for place 5, which these entries of four hold as 0. The setup
// still has to succeed and show the place without a name.
TEST_F(StoredMatchTest, TeamSideWithAPlaceOutsideTheEntryNamesNobody)
{
    // An order changed by hand names a fifth place for a team of four.
    Exec(QStringLiteral("UPDATE TeamPlayorder SET Player1=5 WHERE Matchno=1"));
    const int left = AddFourEntry(QStringLiteral("Reds"), AddMembers(QStringLiteral("Home"), 4, 0));
    const int right = AddFourEntry(QStringLiteral("Blues"), AddMembers(QStringLiteral("Away"), 4, 0));
    WindowSheets sheets;
    TScoreWindowSides sides(sheets.Left, sheets.Right, sheets.Strip, Db());
    EXPECT_TRUE(SetupTeamSides(sides, left, right, TOrdertype::otFourPlayers, QString(), QStringLiteral("Final")));
    // The space after the bracket belongs to the text; the name that would follow it is empty.
    EXPECT_EQ(sheets.Strip.Teams.Leftvalue, u"(5) "_s);
    // The last argument is a complete caption, so it is used as it is and no "Reds v Blues" is
    // built.
    EXPECT_EQ(sides.Caption, u"Final"_s);
}

TEST_F(StoredMatchTest, TeamSidesOfAResumedMatchNameThePlayersOfItsRunningLeg)
{
    // The deciding leg goes to Home No3 and Away No2. Game 3 of the order has Home No3 as well but
    // Away No4, so the away player shows which of the two sources was used.
    const TeamMatch team = AddTeamMatch(2, 1);

    // Legs played before the interruption, and the players of the running
    // leg: leg 3 by the order, the deciding leg 17 by the players chosen.
    for (const auto& [played, players] : {std::pair{2, u"(3) Home No3|(4) Away No4"_s},
                                          std::pair{16, u"(3) Home No3|(2) Away No2"_s}}) {
        WindowSheets sheets;
        for (ScoreSheet* sheet : {&sheets.Left, &sheets.Right}) {
            // Takes the sheet's present state, changes only what a resumed match needs and puts it
            // back. This must come before SetupTeamSides, whose arguments name neither a match nor
            // a leg, so it can learn them only from the sheets.
            std::unique_ptr<TSavedLegState> state = ScoreSheet::GetBackupRec(*sheet);
            state->MatchId = team.Match;
            state->GameType = int(TGameType::gtTeam);
            state->MatchType = int(TMatchType::mtTeam);
            state->BestOfLegs = 17;
            // LegNum holds the legs already played, so the running leg is one higher: 2 leads to
            // leg 3, and 16 leads to leg 17, the last of best of 17.
            state->LegNum = played;
            ASSERT_TRUE(sheet->SetBackupRec(*state));
        }
        TScoreWindowSides sides(sheets.Left, sheets.Right, sheets.Strip, Db());
        EXPECT_TRUE(SetupTeamSides(sides, team.Left, team.Right, TOrdertype::otFourPlayers, QString(), QString()));
        EXPECT_EQ(sheets.Strip.Teams.Leftvalue + u'|' + sheets.Strip.Teams.Rightvalue, players) << played;
    }
}

TEST_F(StoredMatchTest, LegsOfTeamMatchesNameThePlayersOfTheOrderAndOfTheDecidingLeg)
{
    // Here the deciding leg belongs to Home No3 and Away No1.
    const TeamMatch team = AddTeamMatch(2, 0);
    const int match = team.Match;
    for (int leg = 1; leg <= 17; ++leg)
        StoreLeg(match, leg, team.Left, team.Right, 2, 2, team.Left, team.Right);

    const std::vector<int> women = AddMembers(QStringLiteral("Rose"), 3, 1);
    const std::vector<int> guests = AddMembers(QStringLiteral("Iris"), 3, 1);
    const int roses = AddFourEntry(QStringLiteral("Roses"), women, 1);
    const int irises = AddFourEntry(QStringLiteral("Irises"), guests, 1);
    const int nations = CreateMatchlogEntry(QStringLiteral("Six Nations"), 2, 501, QDateTime::currentDateTime(), 1,
                                            4, false, Db()).value();
    // Nine legs cover both games asked for below, 5 and 9. The leg number is also the number of
    // the game in the order.
    for (int leg = 1; leg <= 9; ++leg)
        StoreLeg(nations, leg, roses, irises, 2, 4, roses, irises);

    struct Case {
        int Match;
        int Leg;
        QString Left;
        QString Right;
    };
    // Four-player games 1 (1, 2), 6 (1, 4) and 16 (4, 2), then the deciding
    // leg; women's Six Nations games 5 (3, 2) and 9 (1, 2).
    for (const Case& c : {Case{match, 1, u"Home No1"_s, u"Away No2"_s}, Case{match, 6, u"Home No1"_s, u"Away No4"_s},
                          Case{match, 16, u"Home No4"_s, u"Away No2"_s}, Case{match, 17, u"Home No3"_s, u"Away No1"_s},
                          Case{nations, 5, u"Rose No3"_s, u"Iris No2"_s},
                          Case{nations, 9, u"Rose No1"_s, u"Iris No2"_s}}) {
        // A failed read becomes an empty TPlayers, so it fails the name checks below instead of
        // ending the test.
        const TPlayers players = GetLegSides(c.Match, c.Leg, Db()).valueOr(TPlayers());
        EXPECT_EQ(players.PlayerLeft(), c.Left) << c.Leg;
        EXPECT_EQ(players.PlayerRight(), c.Right) << c.Leg;
    }
    // Without a stored deciding leg nobody is named for it.
    Exec(QStringLiteral("DELETE FROM TeamMatchLog"));
    // The row of leg 17 is still stored; only the choice of its players is gone. The deletion has
    // to stay at the end, because the case for leg 17 above needs that choice.
    EXPECT_TRUE(GetLegSides(match, 17, Db()).valueOr(TPlayers()).PlayerLeft().isEmpty());
}

TEST_F(StoredMatchTest, IndividualStatisticsFollowTheSetting)
{
    // Both values are written and read back on new sheets, so neither result can be a default or a
    // leftover of the other round.
    for (const bool on : {true, false}) {
        Setting::Indstats.Write(on);
        WindowSheets sheets;
        ApplyIndividualStats(sheets.Left, sheets.Right);
        EXPECT_EQ(sheets.Left.Resetstats(), on);
        EXPECT_EQ(sheets.Right.Resetstats(), on);
    }
}

TEST_F(StoredMatchTest, CaptionGivenIsKept)
{
    WindowSheets sheets;
    TScoreWindowSides sides(sheets.Left, sheets.Right, sheets.Strip, Db());
    SetMatchCaption(QStringLiteral("League night"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X: "),
                    sides);
    EXPECT_EQ(sides.Caption, u"League night"_s);
    // With an empty caption one is built from the prefix and the two names: "X: " + "A" + " v " +
    // "B". It replaces the caption kept from the call before, where the prefix was ignored.
    SetMatchCaption(QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X: "), sides);
    EXPECT_EQ(sides.Caption, u"X: A v B"_s);
}

TEST_F(StoredMatchTest, WhoStartsIsMarkedAsAnswered)
{
    for (const bool leftStarts : {true, false}) {
        WindowSheets sheets;
        // Both flags start as true, so a flag that the call fails to touch is noticed: flag2 must
        // be false in both rounds, and flag1 when the left side starts.
        bool flag1 = true;
        bool flag2 = true;
        std::vector<bool> turns;
        DecideWhoStarts(sheets.Left, sheets.Right, leftStarts, [&](bool AFlag) { turns.push_back(AFlag); },
                        sheets.Strip, flag1, flag2);
        EXPECT_EQ(sheets.Left.StartedMatch(), leftStarts);
        EXPECT_EQ(sheets.Right.StartedMatch(), !leftStarts);
        EXPECT_EQ(flag1, !leftStarts);
        EXPECT_FALSE(flag2);
        // Comparing with a vector of one element checks the value and also that the turn was set
        // exactly once. If the left side starts, that value is false.
        EXPECT_EQ(turns, std::vector<bool>{!leftStarts});
        EXPECT_EQ(sheets.Strip.Bulletside, leftStarts ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight);
    }
    // The starter is passed in as an argument, so nothing may have been shown in either round.
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(StoredMatchTest, TriplesSidesCarryTheirTeamsAndPlayers)
{
    // Two triples need six players and the fixture has four, so two more are added.
    const int eve = AddPlayer(QStringLiteral("Eve"), QStringLiteral("Hall"), 1);
    const int fay = AddPlayer(QStringLiteral("Fay"), QStringLiteral("Ng"), 1);
    const int left = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,DisplayName) "
                                           "VALUES (?,?,?,'Reds')"),
                            {Ann, Bea, Cat});
    const int right = Insert(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3,DisplayName) "
                                            "VALUES (?,?,?,'Blues')"),
                             {Dot, eve, fay});
    WindowSheets sheets;
    TScoreWindowSides sides(sheets.Left, sheets.Right, sheets.Strip, Db());
    EXPECT_TRUE(SetupTriplesSides(sides, left, right, QString(), QString()));
    EXPECT_EQ(sheets.Strip.Players.Leftvalue, sheets.Left.PlayerName());
    EXPECT_EQ(sheets.Left.PlayerId(), left);
    EXPECT_EQ(sheets.Right.TeamId(), right);
    EXPECT_EQ(sheets.Strip.TeamIds.Rightvalue(), right);
    // Stops the test before the pointer is dereferenced in the next check.
    ASSERT_TRUE(sides.rCounty1);
    EXPECT_EQ(sides.rCounty1->Id(), left);
    EXPECT_EQ(sides.Caption, sheets.Strip.Players.Leftvalue + u" v "_s + sheets.Strip.Players.Rightvalue);

    // The stored match reads back the same sides.
    const int match = CreateMatchlogEntry(sides.Caption, 4, 501, QDateTime::currentDateTime(), 6, 10, false, Db()).value();
    // The rows carry the triple's id both as player and as team, the way the sheets above hold it,
    // and the same two type numbers, 4 and 10, as the match entry.
    for (int side = 0; side < 2; ++side)
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FMatchType,FGametype) "
                            "VALUES(?,1,?,?,?,4,10)"),
             {match, side, side == 0 ? left : right, side == 0 ? left : right});
    const TPlayers players = GetMatchSides(match, Db()).value();
    EXPECT_EQ(players.PlayerLeft(), sheets.Strip.Players.Leftvalue);
    EXPECT_EQ(players.PlayerRight(), sheets.Strip.Players.Rightvalue);
    // For triples GetMatchSides also gives the ids of the sides. For the singles match in the next
    // test it leaves them 0.
    EXPECT_EQ(players.PlayerLefti(), left);
    EXPECT_EQ(GetLegSides(match, 1, Db()).valueOr(TPlayers()).PlayerRight(), sheets.Strip.Players.Rightvalue);
    EXPECT_EQ(GetMatchSideIds(match, Db()).valueOr(TPlayers()).PlayerRighti(), right);
}

TEST_F(StoredMatchTest, SidesOfStoredMatchesAndLegs)
{
    const int singles = CreateMatchlogEntry(QStringLiteral("Ann v Cat"), 0, 501, QDateTime::currentDateTime(), 1, 0,
                                            false, Db()).value();
    // Leg 2 is stored before leg 1 on purpose: the sides of the match have to come from the leg
    // with the lowest number, not from the row written first.
    StoreLeg(singles, 2, Cat, Ann, 0, 0);
    StoreLeg(singles, 1, Ann, Cat, 0, 0);
    const TPlayers sides = GetMatchSides(singles, Db()).value();
    EXPECT_EQ(sides.PlayerLeft(), u"Ann Lee"_s);
    EXPECT_EQ(sides.PlayerRight(), u"Cat Fox"_s);
    // GetMatchSides names the players of a singles match but gives no id; the id comes from
    // GetMatchSideIds below.
    EXPECT_EQ(sides.PlayerLefti(), 0);
    // Leg 2 was thrown the other way round.
    const TPlayers leg2 = GetLegSides(singles, 2, Db()).valueOr(TPlayers());
    EXPECT_EQ(leg2.PlayerLeft(), u"Cat Fox"_s);
    EXPECT_EQ(leg2.PlayerRight(), u"Ann Lee"_s);
    EXPECT_EQ(GetMatchSideIds(singles, Db()).valueOr(TPlayers()).PlayerLefti(), Ann);

    const int pairs = CreateMatchlogEntry(QStringLiteral("Pairs"), 1, 501, QDateTime::currentDateTime(), 1, 0, false, Db()).value();
    StoreLeg(pairs, 1, PairA, PairB, 1, 0);
    // Names of a stored pair are shortened to two letters of the first name, a dot and the last
    // name: Ann Lee and Bea Ray become "An.Lee/Be.Ray". The setup routine writes the same pair in
    // full.
    EXPECT_EQ(GetMatchSides(pairs, Db()).value().PlayerLeft(), u"An.Lee/Be.Ray"_s);
    EXPECT_EQ(GetLegSides(pairs, 1, Db()).valueOr(TPlayers()).PlayerRight(), u"Ca.Fox/Do.Kim"_s);
    EXPECT_EQ(GetMatchSideIds(pairs, Db()).valueOr(TPlayers()).PlayerRighti(), PairB);

    // A league singles match names and counts its sides by their team entries.
    const int county = Insert(QStringLiteral("INSERT INTO CountyTeam (DisplayName,Player1) VALUES ('Devon Men',?)"),
                              {Ann});
    const int other = Insert(QStringLiteral("INSERT INTO CountyTeam (DisplayName,Player1) VALUES ('Kent Men',?)"),
                             {Cat});
    const int league = CreateMatchlogEntry(QStringLiteral("League"), 0, 501, QDateTime::currentDateTime(), 1, 5,
                                           false, Db()).value();
    // The row holds the players' ids and the team entries' ids side by side, so the checks below
    // can tell which of them was read.
    StoreLeg(league, 1, Ann, Cat, 0, 5, county, other);
    EXPECT_EQ(GetMatchSides(league, Db()).value().PlayerLeft(), u"Devon Men"_s);
    EXPECT_EQ(GetMatchSideIds(league, Db()).valueOr(TPlayers()).PlayerRighti(), other);

    // Missing rows give empty sides.
    const TPlayers none = GetMatchSides(9999, Db()).value();
    // An unknown match is no error here: value() is present and holds empty names. A table that
    // cannot be read is one, as the next test shows.
    EXPECT_TRUE(none.PlayerLeft().isEmpty());
    EXPECT_TRUE(GetLegSides(singles, 7, Db()).valueOr(TPlayers()).PlayerLeft().isEmpty());
    EXPECT_EQ(GetMatchSideIds(9999, Db()).valueOr(TPlayers()).PlayerLefti(), 0);
}

// A side that cannot be read fails the reading of the stored match and the
// putting on of the sides, instead of showing a side without a name.
TEST_F(StoredMatchTest, SidesThatCannotBeReadAreReported)
{
    const int pairs =
        CreateMatchlogEntry(QStringLiteral("Pairs"), 1, 501, QDateTime::currentDateTime(), 1, 0, false, Db()).value();
    StoreLeg(pairs, 1, PairA, PairB, 1, 0);
    const std::pair<TSidesKind, QString> kinds[] = {{TSidesKind::skPairs, u"Pairs"_s},
                                                    {TSidesKind::skTriples, u"Triples"_s},
                                                    {TSidesKind::skTeam, u"FourPersTeam"_s},
                                                    {TSidesKind::skCounty, u"CountyTeam"_s}};
    // Takes away one table at a time, so the error has to name exactly the table missing in this
    // round.
    for (const auto& [kind, table] : kinds) {
        Exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(table));
        WindowSheets sheets;
        TScoreWindowSides sides(sheets.Left, sheets.Right, sheets.Strip, Db());
        // The pair ids are passed for all four kinds. They need not fit the other tables, since
        // the read already fails on the missing table.
        const Result<bool> put = PutEntrySides(sides, kind, PairA, PairB, QString());
        EXPECT_TRUE(put.error().contains(table)) << put.error().toStdString();
        // A failed setup must not leave a caption behind for sides that were not put on.
        EXPECT_TRUE(sides.Caption.isEmpty()) << table.toStdString();
        // The one match stored here is a pairs match, so reading it back can fail only in the
        // round without the Pairs table.
        if (kind == TSidesKind::skPairs) {
            EXPECT_TRUE(GetMatchSides(pairs, Db()).error().contains(table));
            EXPECT_TRUE(GetLegSides(pairs, 1, Db()).error().contains(table));
        }
        // The name Gone has to be free again before the next round renames another table to it.
        Exec(QStringLiteral("ALTER TABLE Gone RENAME TO %1").arg(table));
    }
    // With the tables back the same leg reads normally, which shows that the errors came from the
    // missing table and not from the stored rows.
    EXPECT_EQ(GetLegSides(pairs, 1, Db()).valueOr(TPlayers()).PlayerRight(), u"Ca.Fox/Do.Kim"_s);

    // Without its legs the match has no sides it could tell.
    Exec(QStringLiteral("ALTER TABLE Savedlegs RENAME TO LegsGone"));
    EXPECT_FALSE(GetMatchSides(pairs, Db()));
    EXPECT_FALSE(GetLegSides(pairs, 1, Db()));
    EXPECT_FALSE(GetMatchSideIds(pairs, Db()));
}

TEST_F(StoredMatchTest, ChainTotalsReachTheStrip)
{
    const int first = CreateMatchlogEntry(QStringLiteral("A"), 0, 501, QDateTime::currentDateTime(), 0, 5, false, Db()).value();
    const int second = CreateMatchlogEntry(QStringLiteral("B"), 1, 501, QDateTime::currentDateTime(), 0, 9, false, Db()).value();
    const int third = CreateMatchlogEntry(QStringLiteral("C"), 4, 501, QDateTime::currentDateTime(), 0, 10, false, Db()).value();
    // The first match ends 4-2 and the second 1-4; the third gets no result and so adds nothing to
    // a total.
    ASSERT_TRUE(TQovMatchlog::Updateresult(first, 4, 2, 0, 0, Db()));
    ASSERT_TRUE(TQovMatchlog::Updateresult(second, 1, 4, 0, 0, Db()));
    const int cue = TQovMatchCue::AddMatchToEmptyCue(first, Db()).valueOr(0);
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue, second, Db()));
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue, third, Db()));

    // Adds up the chain by side: 4 + 1 = 5 and 2 + 4 = 6.
    const TQovlegsets totals = GetMatchChainTotals(third, Db()).value();
    EXPECT_EQ(totals.LegSet1, 5);
    EXPECT_EQ(totals.LegSet2, 6);
    const TQovlegsets outside = GetMatchChainTotals(
        CreateMatchlogEntry(QStringLiteral("D"), 0, 501, QDateTime::currentDateTime(), 0, 5, false, Db()).value(), Db())
                                        .value();
    // A match that is in no chain gives totals of 0 and not an error.
    EXPECT_EQ(outside.LegSet1, 0);

    TQovTopPanelData strip;
    int repaints = 0;
    strip.OnRepaint = [&] { ++repaints; };
    // For the third match the strip shows what the other two brought, 5 and 6. ShowTotalLegs is
    // still off, so the figures go to Extrasets and Extralegs stays 0.
    ASSERT_TRUE(ShowMatchChainSets(strip, third, cue, Db()));
    EXPECT_EQ(strip.Extrasets.Leftvalue(), 5);
    EXPECT_EQ(strip.Extrasets.Rightvalue(), 6);
    EXPECT_EQ(strip.Extralegs.Leftvalue(), 0);
    strip.ShowTotalLegs = true;
    // For the first match its own 4-2 is left out, so only the second match's 1-4 remains. With
    // ShowTotalLegs on, the figures go to Extralegs.
    ASSERT_TRUE(ShowMatchChainSets(strip, first, cue, Db()));
    EXPECT_EQ(strip.Extralegs.Leftvalue(), 1);
    EXPECT_EQ(strip.Extralegs.Rightvalue(), 4);
    // One repaint for each of the two calls, although a call sets more than one value.
    EXPECT_EQ(repaints, 2);
}

TEST_F(StoredMatchTest, ASuperLeagueResultAddsWhatTheChainBroughtInItsOwnCount)
{
    // The strip holds both what the chain's other matches brought in sets
    // and in legs; the result takes the one it counts in.
    struct Case {
        const char* name;
        bool totalLegs;
        const char* stored;
    };
    // With sets counted the result is 2 + 1 = 3 against 1 + 0 = 1. With total legs it is 7 + 5 =
    // 12 against 5 + 4 = 9. All eight figures are set in both cases, so taking the wrong pair
    // gives a different result.
    const Case cases[] = {
        {"sets counted: sets won and the chain's sets", false, "3-1"},
        {"total legs shown: legs won and the chain's legs", true, "12-9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new match for each case, so the second cannot read the result stored by the first.
        const int match =
            CreateMatchlogEntry(u"SL"_s, 0, 501, QDateTime::currentDateTime(), 0, 5, false, Db()).value();
        WindowSheets sheets;
        for (ScoreSheet* sheet : {&sheets.Left, &sheets.Right}) {
            sheet->SetGameType(TGameType::gtSuperLeague);
            sheet->SetSetActive(true);
            sheet->SetShowLegsAsSet(c.totalLegs);
            sheet->SetMatchID(match);
        }
        sheets.Left.SetSetsWon(2);
        sheets.Right.SetSetsWon(1);
        sheets.Left.SetTotalegswon(7);
        sheets.Right.SetTotalegswon(5);
        TQovTopPanelData strip;
        strip.Extrasets.SetLeftvalue(1);
        strip.Extrasets.SetRightvalue(0);
        strip.Extralegs.SetLeftvalue(5);
        strip.Extralegs.SetRightvalue(4);
        ASSERT_TRUE(RecordLegResult(sheets.Left, sheets.Right, &strip, Db()));
        // Reads the two columns straight from the match row, which checks what was stored and not
        // what the sheets hold.
        EXPECT_EQ(u"%1-%2"_s.arg(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {match}))
                      .arg(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {match})),
                  QString::fromLatin1(c.stored));
    }
}

}  // namespace

// The game of a county-type match that a stored leg was thrown in: its sheets
// were stored after a game's last leg counted the game among the sets and
// cleared the legs.
TEST(StoredMatchView, AStoredLegBelongsToTheGameItWasThrownIn)
{
    // While a game is running its number is the sets won plus one: 2 legs and 2 sets give game 3.
    // With no legs standing the game just ended is already among the sets, so 0 legs and 3 sets
    // also give game 3.
    const struct {
        const char* Leg;
        int LegsWon, SetsWon, Game;
    } games[] = {{"a leg inside the first game", 1, 0, 1},
                 {"the leg that ended the first game", 0, 1, 1},
                 {"a leg inside the third game", 2, 2, 3},
                 {"the last of three one-leg games", 0, 3, 3}};
    for (const auto& c : games)
        EXPECT_EQ(StoredLegGame(c.LegsWon, c.SetsWon), c.Game) << c.Leg;

    // Opened on a leg, the viewer numbers its game unless the leg ended a
    // game of two legs or more, or the game lies beyond the left team.
    const struct {
        // No legs standing means that a game of three has just ended, but in a one-leg game that
        // is so after each leg. That is why the same 0 gives false with best of 3 and true with
        // best of 1. Game 4 is refused for three players in both forms.
        const char* Leg;
        int BestOfLegs, LegsWon, Game, Players;
        bool Named;
    } openings[] = {{"a leg inside a game of three", 3, 1, 1, 3, true},
                    {"the leg that ended a game of three", 3, 0, 1, 3, false},
                    {"a one-leg game", 1, 0, 1, 3, true},
                    {"the last one-leg game", 1, 0, 3, 3, true},
                    {"a game beyond the left team's players", 1, 0, 4, 3, false},
                    {"a game of three beyond the left team's players", 3, 1, 4, 3, false}};
    for (const auto& c : openings)
        EXPECT_EQ(OpeningNamesCountyGame(c.BestOfLegs, c.LegsWon, c.Game, c.Players), c.Named) << c.Leg;
}

// Where one player throws a side's whole leg, the stored match names him for
// the rows of the side's sheet: the players of the order or of the deciding
// leg in a team match, the stored player of a county game.
TEST_F(StoredMatchTest, TheViewOfAStoredMatchNamesWhoThrewATeamLegOrACountyGame)
{
    const TeamMatch team = AddTeamMatch(2, 0);
    for (int leg = 1; leg <= 17; ++leg)
        StoreLeg(team.Match, leg, team.Left, team.Right, 2, 2, team.Left, team.Right);
    const std::vector<int> women = AddMembers(QStringLiteral("Rose"), 3, 1);
    const std::vector<int> guests = AddMembers(QStringLiteral("Iris"), 3, 1);
    const int roses = AddFourEntry(QStringLiteral("Roses"), women, 1);
    const int irises = AddFourEntry(QStringLiteral("Irises"), guests, 1);
    const int nations =
        CreateMatchlogEntry(QStringLiteral("Six Nations"), 2, 501, QDateTime::currentDateTime(), 1, 4, false, Db())
            .value();
    // Only leg 5 of this match is looked at, so the legs after it are not stored.
    for (int leg = 1; leg <= 5; ++leg)
        StoreLeg(nations, leg, roses, irises, 2, 4, roses, irises);
    const int county =
        CreateMatchlogEntry(QStringLiteral("County"), 0, 501, QDateTime::currentDateTime(), 0, 3, false, Db()).value();
    // StoreLeg writes no player name, and the thrower of a county game is taken from the stored
    // name. The two updates that follow supply it for each side.
    StoreLeg(county, 1, Ann, Cat, 0, 3);
    Exec(QStringLiteral("UPDATE Savedlegs SET FPlayerName='Ann Lee' WHERE FMatchId=? AND FScoreside=0"), {county});
    Exec(QStringLiteral("UPDATE Savedlegs SET FPlayerName='Cat Fox' WHERE FMatchId=? AND FScoreside=1"), {county});
    const int singles =
        CreateMatchlogEntry(QStringLiteral("Ann v Cat"), 0, 501, QDateTime::currentDateTime(), 0, 0, false, Db())
            .value();
    StoreLeg(singles, 1, Ann, Cat, 0, 0);
    const int pairs =
        CreateMatchlogEntry(QStringLiteral("Pairs"), 1, 501, QDateTime::currentDateTime(), 0, 0, false, Db()).value();
    StoreLeg(pairs, 1, PairA, PairB, 1, 0);

    // Throwers is the left and the right name joined by a bar, so a bar alone means that neither
    // side names a thrower. Singles and pairs have to give that.
    const struct {
        const char* Name;
        int Match, Leg;
        QString Throwers;
    } cases[] = {{"a team of four's first leg", team.Match, 1, u"Home No1|Away No2"_s},
                 {"a team of four's sixteenth leg", team.Match, 16, u"Home No4|Away No2"_s},
                 {"a team of four's deciding leg", team.Match, 17, u"Home No3|Away No1"_s},
                 {"a women's Six Nations leg", nations, 5, u"Rose No3|Iris No2"_s},
                 {"a county game", county, 1, u"Ann Lee|Cat Fox"_s},
                 {"a singles match", singles, 1, u"|"_s},
                 {"a pairs match, whose partners take turns", pairs, 1, u"|"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Result<TStoredMatchView> view = ReadStoredMatchView(c.Match, Db());
        ASSERT_TRUE(view) << view.error().toStdString();
        // Guards the index below: the legs are listed from leg 1 on, so leg n is found at n - 1.
        ASSERT_GE(int(view.value().Legs.size()), c.Leg);
        const TStoredLegView& leg = view.value().Legs[std::size_t(c.Leg - 1)];
        EXPECT_EQ(leg.LeftThrower + u'|' + leg.RightThrower, c.Throwers);
    }
}

// A county match of three players a side over games of three legs: every leg
// carries the number of its game, and the legs that ended a game show plain
// team texts when the viewer opens on them.
TEST_F(StoredMatchTest, TheViewOfACountyMatchNumbersTheGameOfEachLeg)
{
    // Players is set to 3 to match the three members given; the viewer's rule for numbering a game
    // on opening depends on the size of the left team.
    const int devon = Insert(QStringLiteral("INSERT INTO CountyTeam (DisplayName,Players,Player1,Player2,Player3) "
                                            "VALUES ('Devon',3,?,?,?)"),
                             {Ann, Bea, Cat});
    const int kent = Insert(QStringLiteral("INSERT INTO CountyTeam (DisplayName,Players,Player1,Player2,Player3) "
                                           "VALUES ('Kent',3,?,?,?)"),
                            {Dot, Ann, Bea});
    const int match =
        CreateMatchlogEntry(QStringLiteral("County"), 0, 501, QDateTime::currentDateTime(), 0, 3, false, Db()).value();
    // Legs and sets each side's sheet held after each leg: game 1 won 2-0,
    // game 2 lost 1-2.
    const struct {
        // Added over both sides the counts tell the game: leg 4 has 1 + 1 legs and 1 set, so it
        // belongs to game 2. Leg 5 has no legs and 1 + 1 sets, so it is the one that ended game 2.
        int LeftLegs, RightLegs, LeftSets, RightSets;
    } legs[] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}, {0, 0, 1, 1}};
    int legnum = 0;
    for (const auto& l : legs) {
        ++legnum;
        // The stored country, Devon CC or Kent CC, differs from the display name of the team
        // entry. The texts expected below therefore show that the entry's name is the one used.
        for (int side = 0; side < 2; ++side)
            Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FMatchType,"
                                "FGametype,FBestOfLegs,FLegswon,FSetsWon,FCountry) VALUES(?,?,?,?,?,0,3,3,?,?,?)"),
                 {match, legnum, side, side == 0 ? Ann : Dot, side == 0 ? devon : kent,
                  side == 0 ? l.LeftLegs : l.RightLegs, side == 0 ? l.LeftSets : l.RightSets,
                  side == 0 ? u"Devon CC"_s : u"Kent CC"_s});
    }
    const Result<TStoredMatchView> view = ReadStoredMatchView(match, Db());
    ASSERT_TRUE(view) << view.error().toStdString();
    QStringList shown;
    // Joins both team texts and the opening mark into one string per leg, so the single comparison
    // below covers number, name and mark together, and the count of legs too.
    for (const TStoredLegView& leg : view.value().Legs)
        shown << leg.LeftTeam + u'|' + leg.RightTeam + (leg.PlainTeamsOnOpening ? u" (plain on opening)"_s : u""_s);
    // Legs 2 and 5 ended their games and carry the mark. Leg 2 still counts as game 1, although
    // its set had already been added when it was stored.
    EXPECT_EQ(shown,
              (QStringList{u"(1) Devon|(1) Kent"_s, u"(1) Devon|(1) Kent (plain on opening)"_s, u"(2) Devon|(2) Kent"_s,
                           u"(2) Devon|(2) Kent"_s, u"(2) Devon|(2) Kent (plain on opening)"_s}));
}
