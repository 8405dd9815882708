/*
 * Checks how players, pairs and teams stored in a match database reach the two score sheets and
 * the strip, and how a set-up gives the sheets their format. The shared fixture fills a database
 * with two teams and four players, logs a match and links the sheets as opponents. The tests
 * mostly call one routine and then read the result back from the strip, the sheets, the database
 * or the messages a window received. Since the strip and the sheets live for a whole test, later
 * steps often build on what earlier ones left there.
 */
#include "engine/scoring/SheetRowNames.h"
#include "engine/scoring/SidePlayers.h"

#include "engine/scoring/RoundTheBoardSides.h"
#include "engine/scoring/SheetsFromSetup.h"
#include "engine/scoring/StoredMatchTeams.h"
#include "platform/DbConnection.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"

#include "domain/board/DataPanel.h"
#include "domain/board/TopPanelData.h"
#include "domain/scoring/CheckoutSuggestion.h"
#include "domain/scoring/ScoreSheet.h"
#include "domain/util/QovVersion.h"
#include "engine/scoring/LegRecording.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <vector>

using namespace qov;

namespace {

// A window that notes the messages it is sent.
class MessageLog : public QObject {
public:
    struct Message {
        int Msg;
        qint64 WParam;
        qint64 LParam;
        // The defaulted comparison lets a test compare the whole list at once, so a missing, extra
        // or misplaced message fails as well as a wrong value.
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> Received;

protected:
    // The type is tested before the cast because static_cast does not check it; other events go on
    // to QObject. The tests look at Received right after the call, with no event loop of their
    // own, so they rely on messages being delivered before the call returns.
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != WinMessageEvent::eventType())
            return QObject::event(AEvent);
        const auto* message = static_cast<WinMessageEvent*>(AEvent);
        Received.push_back({message->Msg, message->WParam, message->LParam});
        return true;
    }
};

}  // namespace

class SidePlayers : public MatchDatabaseTest {
protected:
    // The base class has to go first, since the inserts need its open database. The rows differ on
    // purpose: only team 101 has a flag and only player 11 a sound file, so a mix-up of the sides
    // shows in the results.
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(QStringLiteral("INSERT INTO Teams (Id,Name,ShortName,Flagid) VALUES (101,'Dartford','DAR',7),"
                            "(102,'Bexley','BEX',0)"));
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname,Team,Soundfile) VALUES "
                            "(11,'Ann Able','Ann','Able',101,'ann.wav'),(22,'Bob Brown','Bob','Brown',102,''),"
                            "(33,'Cid Cole','Cid','Cole',101,''),(44,'Dan Dunn','Dan','Dunn',102,'')"));
        // These entries have ids of their own, 1 and 2, apart from the teams 101 and 102 they
        // point to. Their display names also differ from the team names, so a test can tell which
        // of the two was used. Places three and four are empty, marked by 0.
        Exec(QStringLiteral("INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,TeamName,Display,TeamId) "
                            "VALUES (1,11,33,0,0,'Dartford','Kent A',101),(2,22,44,0,0,'Bexley','Kent B',102)"));
        // The title is a placeholder that the swap test expects to find replaced.
        Match = CreateMatchlogEntry(QStringLiteral("old title"), 0, 501, QDateTime::currentDateTime(), 0, 0, false, Db()).value();
        // Each sheet refers to the other, so both must live equally long; as members of the
        // fixture they do. Only the right sheet is told its position, the left one keeps its
        // default.
        Left.SetOpponentGrid(&Right);
        Right.SetOpponentGrid(&Left);
        Right.SetSidePos(TScoreside::ssRight);
        for (ScoreSheet* sheet : {&Left, &Right})
            sheet->SetMatchID(Match);
    }

    // Reads the title from the table itself, so a test sees what was stored and not just what a
    // routine returned.
    QString StoredTitle() { return Db().ScalarValue(QStringLiteral("SELECT Title FROM Matchlog WHERE Id=?"), {Match}).toString(); }

    ScoreSheet Left;
    ScoreSheet Right;
    TQovTopPanelData Strip;
    int Match = 0;
};

TEST_F(SidePlayers, SinglesPlayersGoOntoTheirSidesWithNamesTeamsFlagsAndSounds)
{
    // The setting changes only the names on the strip. The sheet keeps the full name and the
    // returned last names stay the same, whichever form is shown.
    for (const bool lastNames : {false, true}) {
        MessageLog window;
        TSideTexts last;
        // The sheets are passed right before left, but the player ids left before right.
        // Exchanging either pair would put the players on the wrong sides.
        const TSideTexts sounds = LoadSinglesPlayers(lastNames, Strip, last, &window, Right, Left, 11, 22, Db());
        EXPECT_EQ(Strip.Players.Leftvalue, lastNames ? QStringLiteral("Able") : QStringLiteral("Ann Able"));
        EXPECT_EQ(Strip.Players.Rightvalue, lastNames ? QStringLiteral("Brown") : QStringLiteral("Bob Brown"));
        EXPECT_EQ(Strip.Teams.Leftvalue, QStringLiteral("Dartford"));
        EXPECT_EQ(Strip.Teams.Rightvalue, QStringLiteral("Bexley"));
        EXPECT_EQ(Strip.PlayerIds.Leftvalue(), 11);
        EXPECT_EQ(Strip.TeamIds.Rightvalue(), 102);
        EXPECT_EQ(last.Left, QStringLiteral("Able"));
        EXPECT_EQ(last.Right, QStringLiteral("Brown"));
        EXPECT_EQ(sounds.Left, QStringLiteral("ann.wav"));
        EXPECT_EQ(sounds.Right, QString());
        EXPECT_EQ(Left.PlayerName(), QStringLiteral("Ann Able"));
        EXPECT_EQ(Left.PlayerCountry(), QStringLiteral("Dartford"));
        EXPECT_EQ(Right.PlayerId(), 22);
        EXPECT_EQ(Right.TeamId(), 102);
        // Only the left team has a flag.
        EXPECT_EQ(window.Received, (std::vector<MessageLog::Message>{{msg::scorewindow::ShowFlag, 0, 7}}));
    }
}

TEST_F(SidePlayers, APlayerChosenDuringTheMatchIsShownInCapitals)
{
    QString sound;
    QString last;
    // No side is passed, so the sheet alone decides which half of the strip is filled. Capitals
    // are for the strip only: the last name handed back keeps its stored spelling, "Cole".
    ShowPlayerOnSide(Strip, Right, 33, sound, last, true, Db());
    EXPECT_EQ(Strip.Players.Rightvalue, QStringLiteral("COLE"));
    EXPECT_EQ(Strip.Teams.Rightvalue, QStringLiteral("Dartford"));
    EXPECT_EQ(Strip.PlayerIds.Rightvalue(), 33);
    EXPECT_EQ(Right.PlayerId(), 33);
    EXPECT_EQ(last, QStringLiteral("Cole"));
    ShowPlayerOnSide(Strip, Left, 11, sound, last, false, Db());
    EXPECT_EQ(Strip.Players.Leftvalue, QStringLiteral("ANN ABLE"));
    EXPECT_EQ(sound, QStringLiteral("ann.wav"));
}

TEST_F(SidePlayers, SwappingSidesExchangesEverythingAndRetitlesTheMatch)
{
    TSideTexts last;
    // A null window is accepted here; the names still reach the strip and the sheets, only no flag
    // message can be noted.
    LoadSinglesPlayers(false, Strip, last, nullptr, Right, Left, 11, 22, Db());
    std::vector<std::pair<int, int>> flags;
    // The swap reports flags through a callback instead of a window message, so the pairs of side
    // and flag id are collected here.
    const auto showFlag = [&flags](int ASide, int AFlagId) { flags.emplace_back(ASide, AFlagId); };
    const Result<QString> singles = SwapSides(Left, Right, Strip, showFlag, Db());
    ASSERT_TRUE(singles);
    // Ann's team flag goes to the right with her; Bob's team has none.
    EXPECT_EQ(flags, (std::vector<std::pair<int, int>>{{1, 7}}));
    // The title names the new left side first. It is both returned and written to the match log.
    EXPECT_EQ(singles.value(), QStringLiteral("Bob Brown v Ann Able"));
    EXPECT_EQ(StoredTitle(), singles.value());
    EXPECT_EQ(Strip.Players.Leftvalue, QStringLiteral("Bob Brown"));
    EXPECT_EQ(Strip.PlayerIds.Leftvalue(), 22);
    EXPECT_EQ(Strip.TeamIds.Rightvalue(), 101);
    EXPECT_EQ(Right.TeamId(), 101) << "the team travels with its player";
    EXPECT_EQ(Left.PlayerId(), 22);
    EXPECT_EQ(Right.PlayerCountry(), QStringLiteral("Dartford"));

    // The match type of the sheets decides what the title is built from, so both are changed
    // before the next swap. In doubles it comes from the two partners of each side, as initial and
    // last name.
    for (ScoreSheet* sheet : {&Left, &Right})
        sheet->SetMatchType(TMatchType::mtDoubles);
    Left.SetPairPlayer1(11);
    Left.SetPairPlayer2(33);
    Right.SetPairPlayer1(22);
    Right.SetPairPlayer2(44);
    const Result<QString> pairs = SwapSides(Left, Right, Strip, showFlag, Db());
    ASSERT_TRUE(pairs);
    EXPECT_EQ(pairs.value(), QStringLiteral("B.Brown/D.Dunn v A.Able/C.Cole"));
    EXPECT_EQ(Left.PairPlayer2(), 44);
    EXPECT_EQ(Right.PairPlayer1(), 11);

    for (ScoreSheet* sheet : {&Left, &Right})
        sheet->SetMatchType(TMatchType::mtTeam);
    // In a team match the team id is that of the four-person entry, not of the club, and the title
    // takes the entry's display name: after the swap entry 2, "Kent B", stands first.
    Left.SetTeamId(1);
    Left.SetTeamPlayer2(33);
    Right.SetTeamId(2);
    Right.SetTeamPlayer2(44);
    const Result<QString> teams = SwapSides(Left, Right, Strip, showFlag, Db());
    ASSERT_TRUE(teams);
    EXPECT_EQ(teams.value(), QStringLiteral("Kent B v Kent A"));
    EXPECT_EQ(Left.TeamPlayer2(), 44);
    EXPECT_EQ(Right.TeamId(), 1);
}

TEST_F(SidePlayers, TeamPlayersOfALegAreShownWithTheirNumbers)
{
    TQovTeamData left;
    TQovTeamData right;
    for (auto [entry, id] : {std::pair{&left, 1}, std::pair{&right, 2}}) {
        // The connection has to be set before the entry can be filled from the database.
        entry->SetConnection(Db());
        EXPECT_TRUE(entry->FillTheTeam(id, TSaveTeamtype::stFourFiveplayers, true));
    }
    TSideTexts last;
    // The two numbers are the places in the playing order for left and right, counted from one. A
    // 0 on either side means there is nothing to show yet: the result is empty and the strip stays
    // as it was.
    EXPECT_EQ(ShowTeamOrderPlayers(Strip, 0, 1, left, right, last, Right, Left), QString()) << "no order yet";
    EXPECT_EQ(Strip.Teams.Leftvalue, QString());

    EXPECT_EQ(ShowTeamOrderPlayers(Strip, 2, 1, left, right, last, Right, Left), QStringLiteral("Kent A v Kent B"));
    // Compared with singles the strip's fields trade places: the team line carries the thrower
    // with his number, and the player line the name of the team. Order 2 on the left gives the
    // second member, Cid Cole; order 1 on the right gives the first, Bob Brown.
    EXPECT_EQ(Strip.Teams.Leftvalue, QStringLiteral("(2) Cid Cole"));
    EXPECT_EQ(Strip.Teams.Rightvalue, QStringLiteral("(1) Bob Brown"));
    EXPECT_EQ(Strip.Players.Leftvalue, QStringLiteral("Kent A"));
    EXPECT_EQ(Strip.TeamIds.Rightvalue(), 2);
    EXPECT_EQ(Left.PlayerName(), QStringLiteral("Kent A"));
    EXPECT_EQ(last.Left, QStringLiteral("Cole"));
    EXPECT_EQ(last.Right, QStringLiteral("Brown"));
}

TEST_F(SidePlayers, ASuperLeaguePairGoesOntoItsSide)
{
    Exec(QStringLiteral("INSERT INTO Pairs (Id,Player1,Player2,TeamId) VALUES (5,11,33,101)"));
    TQovTeamData team;
    team.SetConnection(Db());
    // Only the pair is loaded, not a whole team, so the id and names of the team are filled in by
    // hand below. The pair goes into place 1, counted from zero, and is shown as number "(2)".
    ASSERT_TRUE(team.LoadPair(1, 5));
    team.SetId(101);
    team.Team().SetTeamName(QStringLiteral("Dartford"));
    team.Team().SetDisplay(QStringLiteral("Dartford SL"));
    QString last;
    ShowSLPairOnSide(1, team, Strip, last, false, Right);
    EXPECT_EQ(Strip.Players.Rightvalue, QStringLiteral("A.Able/C.Cole"));
    EXPECT_EQ(Strip.Teams.Rightvalue, QStringLiteral("(2) Dartford SL"));
    EXPECT_EQ(Strip.TeamIds.Rightvalue(), 101);
    // For a pair the sheet's player id holds the id of the pair, 5, while the two partners are
    // kept apart in the pair players.
    EXPECT_EQ(Right.PlayerId(), 5);
    EXPECT_EQ(Right.PairPlayer1(), 11);
    EXPECT_EQ(Right.PairPlayer2(), 33);
    EXPECT_EQ(Right.PlayerCountry(), QStringLiteral("Dartford"));
    EXPECT_FALSE(last.isEmpty());
}

TEST_F(SidePlayers, CheckoutTipsShowWhenEitherSideCanFinish)
{
    const TSideTexts both = CheckoutTips(170, 40);
    EXPECT_EQ(both.Left, CheckoutSuggestion(170));
    EXPECT_EQ(both.Right, CheckoutSuggestion(40));
    EXPECT_FALSE(both.Left.isEmpty());
    // 501 is beyond any three-dart finish, so that side gets no tip, while 2 can still go out on
    // double 1. Each side is judged by itself.
    const TSideTexts one = CheckoutTips(501, 2);
    EXPECT_EQ(one.Left, QString());
    EXPECT_EQ(one.Right, CheckoutSuggestion(2));
    // 171 is one above the highest three-dart finish, so it marks the upper limit.
    const TSideTexts none = CheckoutTips(171, 301);
    EXPECT_TRUE(none.Left.isEmpty() && none.Right.isEmpty());
    // The same scores that gave two tips above now give none, so the setting must be read on each
    // call.
    Setting::ShowOutshotTip.Write(false);
    const TSideTexts off = CheckoutTips(170, 40);
    EXPECT_TRUE(off.Left.isEmpty() && off.Right.isEmpty()) << "the setting is off";
}

TEST_F(SidePlayers, RoundTheBoardSidesShowAPlayerWithoutTheNoTeamName)
{
    Exec(QStringLiteral("INSERT INTO Teams (Id,Name) VALUES (103,'No Team')"));
    Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname,Team) VALUES (55,'Eve East','Eve','East',103)"));
    ASSERT_TRUE(ShowRtbPlayer(55, Strip, 1, Db()));
    EXPECT_EQ(Strip.Players.Rightvalue, QStringLiteral("Eve East"));
    EXPECT_EQ(Strip.Teams.Rightvalue, QString());
    EXPECT_EQ(Strip.PlayerIds.Rightvalue(), 55);
    ASSERT_TRUE(ShowRtbPlayer(11, Strip, 0, Db()));
    EXPECT_EQ(Strip.Teams.Leftvalue, QStringLiteral("Dartford"));
    // Player 0 counts as success and leaves the side alone, unlike a failed read, which gives a
    // false result as at the end of this test.
    ASSERT_TRUE(ShowRtbPlayer(0, Strip, 0, Db()));
    EXPECT_EQ(Strip.PlayerIds.Leftvalue(), 11) << "no player, no change";

    // 0 clears the left side, 1 the right, 2 both, and any other number, here 3, neither.
    const struct {
        int which;
        bool leftCleared, rightCleared;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}};
    for (const auto& c : cases) {
        // Both sides are filled again for each case, otherwise a side cleared earlier would still
        // look cleared.
        ASSERT_TRUE(ShowRtbPlayer(11, Strip, 0, Db()));
        ASSERT_TRUE(ShowRtbPlayer(55, Strip, 1, Db()));
        ClearRtbSideNames(Strip, c.which);
        // A side counts as cleared only when its name is empty and its id is 0, so clearing just
        // one of them fails the cases that expect a cleared side.
        EXPECT_EQ(Strip.Players.Leftvalue.isEmpty() && Strip.PlayerIds.Leftvalue() == 0, c.leftCleared) << c.which;
        EXPECT_EQ(Strip.Players.Rightvalue.isEmpty() && Strip.PlayerIds.Rightvalue() == 0, c.rightCleared) << c.which;
    }
    // This connection was never opened, so the player cannot be read and the strip must not pass
    // for updated.
    qov::DbConnection closed;
    EXPECT_FALSE(ShowRtbPlayer(55, Strip, 1, closed)) << "a player who cannot be read";
}

TEST_F(SidePlayers, ANewRoundTheBoardMatchIsLoggedWithItsPlayersAndTheirType)
{
    // Only Bob gets type 1. Two players of the same type log that type, so Ann and Cid give 0,
    // while Ann and Bob differ and give 4. Bob alone in first place logs his own 1, but in second
    // place with nobody first he logs 4. The title has "vs." only when there are two names.
    Exec(QStringLiteral("UPDATE Players SET Playertype=1 WHERE Id=22"));
    const struct {
        int first, second;
        QString title;
        int playertype;
    } cases[] = {{11, 33, QStringLiteral("Ann Able vs. Cid Cole"), 0},
                 {11, 22, QStringLiteral("Ann Able vs. Bob Brown"), 4},
                 {22, 0, QStringLiteral("Bob Brown"), 1},
                 {0, 22, QStringLiteral("Bob Brown"), 4}};
    for (const auto& c : cases) {
        const Result<int> id = NewRtbMatchId(c.first, c.second, Db());
        ASSERT_TRUE(id) << id.error().toStdString();
        EXPECT_GT(id.value(), 0);
        // The row is read back from the table, since the id alone says nothing about what was
        // logged.
        auto row = Query();
        ASSERT_TRUE(row->Open(QStringLiteral("SELECT * FROM RTBoardLog WHERE Id=?"), {id.value()}));
        ASSERT_EQ(row->RecordCount(), 1);
        EXPECT_EQ(row->AsString(QStringLiteral("Title")), c.title);
        EXPECT_EQ(row->AsInteger(QStringLiteral("Playertype")), c.playertype) << c.title.toStdString();
        EXPECT_EQ(row->AsInteger(QStringLiteral("Gametype")), 0);
        EXPECT_EQ(row->AsInteger(QStringLiteral("Player1")), c.first);
        EXPECT_EQ(row->AsInteger(QStringLiteral("Player2")), c.second);
        EXPECT_EQ(row->AsString(QStringLiteral("Version")), TQovVersioninfo().Version);
    }
}

TEST_F(SidePlayers, AStoredMatchOpponentBringsItsPlayersTeamsIntoThisFile)
{
    const QString other = TempPath(QStringLiteral("stored.qov"));
    {
        // The braces end the life of this connection, so the other file is released before the
        // import opens it through its own connection string.
        const auto source = OpenNewDatabase(other);
        ASSERT_TRUE(source);
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Teams (Id,Name,ShortName) VALUES (201,'Sevenoaks','SEV'),"
                             "(202,'Bexley','BXL')"),
              QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname,Team) VALUES "
                             "(61,'Fay Fox','Fay','Fox',201),(62,'Gus Gray','Gus','Gray',202)"),
              QStringLiteral("INSERT INTO Matchlog (Id,Title,MatchType) VALUES (9,'Fay v Gus',0),(10,'Pairs',1)"),
              QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId) VALUES "
                             "(9,1,0,61),(9,1,1,62)")})
            ASSERT_TRUE(source->Execute(sql)) << source->LastError().toStdString();
    }
    const QString connection = QStringLiteral("Data Source=") + other + u';';

    TQovSingleplayers players;
    ASSERT_TRUE(ImportStoredMatchTeams(9, Db(), connection, players));
    EXPECT_EQ(players.PlayerLeft().PName(), QStringLiteral("Fay Fox"));
    // The old id keeps the number of the stored match, 9, not the id 61 the player had in the
    // other file.
    EXPECT_EQ(players.PlayerLeft().OldId(), 9);
    EXPECT_EQ(players.PlayerRight().LastName(), QStringLiteral("Gray"));
    // Ids of the other file mean nothing here, so the new team is looked up by name and the player
    // must carry the id it was given in this database.
    const qint64 sevenoaks = Number(QStringLiteral("SELECT Id FROM Teams WHERE Name='Sevenoaks'"));
    EXPECT_GT(sevenoaks, 0) << "a new team";
    EXPECT_EQ(players.PlayerLeft().Team().Id(), sevenoaks);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Name='Bexley'")), 1) << "the one of that name";
    // Bexley exists in both files. No second team is added, but the short name of the stored file,
    // BXL, replaces BEX. Gus then belongs to team 102, the id of this database, although his team
    // was 202 in the other.
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT ShortName FROM Teams WHERE Name='Bexley'")).toString(),
              QStringLiteral("BXL"));
    EXPECT_EQ(players.PlayerRight().Team().Id(), 102);

    TQovSingleplayers pairs;
    // A pairs match is no failure: the import succeeds and leaves the players empty.
    ASSERT_TRUE(ImportStoredMatchTeams(10, Db(), connection, pairs));
    EXPECT_EQ(pairs.PlayerLeft().PName(), QString()) << "no players of a pairs match";
    // The folder in this path was never created, so the file cannot be opened and the import has
    // to fail.
    EXPECT_FALSE(ImportStoredMatchTeams(9, Db(), QStringLiteral("Data Source=") + TempPath(QStringLiteral("none/x.qov")) + u';', pairs));
}

TEST_F(SidePlayers, LegsWonAgainstTheThrowOfPlayersAndOfTeamEntries)
{
    // Leg 1: the left side wins in 12 darts against 12; leg 2: the right side
    // in 15 against 15; leg 3: the left side in 15 against 12 darts.
    Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FTeamId,FPointsleft,FDartsUsed) "
                        "VALUES (?,1,0,11,1,0,12),(?,1,1,22,2,40,12),(?,2,0,11,1,32,15),(?,2,1,22,2,0,15),"
                        "(?,3,0,11,1,0,15),(?,3,1,22,2,20,12)"),
         {Match, Match, Match, Match, Match, Match});
    // A winner who used as many darts as the loser threw second, and so won against the throw:
    // that holds for leg 1 (12 and 12) and leg 2 (15 and 15). In leg 3 the winner used 15 against
    // 12, so he threw first and the leg does not count. The ids go in right before left, and a
    // failed read shows as -1.
    const TSideCounts players = LwatCounts(Match, 22, 11, Db()).valueOr(TSideCounts{-1, -1});
    EXPECT_EQ(players.Left, 1);
    EXPECT_EQ(players.Right, 1);
    TQovDataPanelData leftPanel;
    // Either panel may be null; only the one given is filled.
    ShowLwatPanels(&leftPanel, nullptr, Match, 22, 11, Db());
    EXPECT_EQ(leftPanel.Value(TQovBoxpos::bpLwat), 1);

    Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (55,'Eve East','Eve','East'),"
                        "(66,'Fay Fox','Fay','Fox'),(77,'Gus Gray','Gus','Gray'),(88,'Hal Hunt','Hal','Hunt')"));
    // With places three and four filled, the strip has four names to join for each side.
    Exec(QStringLiteral("UPDATE FourPersTeam SET Player3=55,Player4=77 WHERE Id=1"));
    Exec(QStringLiteral("UPDATE FourPersTeam SET Player3=66,Player4=88 WHERE Id=2"));
    TQovTeamData left;
    TQovTeamData right;
    for (auto [entry, id] : {std::pair{&left, 1}, std::pair{&right, 2}}) {
        entry->SetConnection(Db());
        EXPECT_TRUE(entry->FillTheTeam(id, TSaveTeamtype::stFourFiveplayers, true));
    }
    MessageLog window;
    TQovDataPanelData rightPanel;
    // The same rows serve this count, as they carry the entry ids 1 and 2 beside the player ids.
    // Here the right panel comes first and the left one is null. Unlike the display of a single
    // leg, the player line now lists all members and the team line holds the display name.
    const TSideCounts teams = ShowTeamsOnStrip(left, right, Strip, &window, Match, &rightPanel, nullptr);
    EXPECT_EQ(teams.Left, 1);
    EXPECT_EQ(teams.Right, 1);
    EXPECT_EQ(rightPanel.Value(TQovBoxpos::bpLwat), 1);
    EXPECT_EQ(Strip.Players.Leftvalue, QStringLiteral("A.Able/C.Cole/E.East/G.Gray"));
    EXPECT_EQ(Strip.Players.Rightvalue, QStringLiteral("B.Brown/D.Dunn/F.Fox/H.Hunt"));
    EXPECT_EQ(Strip.Teams.Leftvalue, QStringLiteral("Kent A"));
    EXPECT_EQ(Strip.Teams.Rightvalue, QStringLiteral("Kent B"));
    EXPECT_EQ(Strip.TeamIds.Leftvalue(), 1);
    EXPECT_EQ(Strip.TeamIds.Rightvalue(), 2);
    EXPECT_EQ(window.Received, (std::vector<MessageLog::Message>{{msg::scorewindow::ShowFlag, 0, 7}}))
        << "only Dartford has a flag";
}

TEST_F(SidePlayers, SheetsTakeTheFormatOfTheSetUpWithTheHandicapOnTheLeftOnly)
{
    TQovSetupGame setup;
    setup.GameFormat = 501;
    setup.Handicap = 100;
    setup.GameType = 1;
    setup.MatchType = 3;
    setup.PlayerType = 1;
    setup.BestOfLegs = 3;
    setup.BestOfSets = 5;
    setup.Playalllegs = true;
    for (ScoreSheet* sheet : {&Left, &Right}) {
        // The tie break is switched on first so that the set-up can be seen to switch it off.
        sheet->SetTieBreak(true);
        InitGridFromSetup(*sheet, setup);
    }
    // The handicap of 100 comes off the left side only: 501 - 100 = 401, while the right starts
    // from the full 501.
    EXPECT_EQ(Left.StartPoints(), 401);
    EXPECT_EQ(Right.StartPoints(), 501);
    EXPECT_TRUE(Left.StartedMatch());
    EXPECT_FALSE(Right.StartedMatch());
    EXPECT_FALSE(Left.IsSetActive()) << "the set-up plays legs";
    EXPECT_EQ(Left.MatchType(), TMatchType::mtDoubles);
    EXPECT_FALSE(Right.TieBreak());
    EXPECT_TRUE(Right.Playalllegs());

    // A window that sets up its own sheets: sets by the game type, and by the
    // set-up for Super League pairs and triples played in sets.
    const struct {
        // Type 9 plays sets whether or not the set-up asks for them, while type 10 follows the
        // set-up. Types 0, 2 and 7 play legs.
        int gameType;
        bool setMatch;
        bool sets;
    } cases[] = {{0, false, false}, {1, true, true},  {2, false, false}, {3, true, true},
                 {5, true, true},   {6, true, true},  {7, false, false}, {9, true, true},
                 {9, false, true},  {10, true, true}, {10, false, false}};
    for (const auto& c : cases) {
        setup.GameType = c.gameType;
        setup.IsSetMatch = c.setMatch;
        int tag = 0;
        int resets = 0;
        // The expected value is also passed in as the request to mark the opponent, so the tag
        // follows that request and the returned value the game type. The callback puts a wrong
        // format of 301 on the left sheet; the 401 checked below can only come out if the callback
        // ran before the set-up was applied.
        EXPECT_EQ(InitGridsFromSetup(setup, Left, Right, &tag, c.sets, [&] {
                      ++resets;
                      Left.SetGameFormat(301);
                  }),
                  c.sets)
            << c.gameType;
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(tag, c.sets ? 1 : 0) << "the opponent is marked only when asked";
        EXPECT_EQ(Left.IsSetActive(), c.sets);
        EXPECT_EQ(Right.IsSetActive(), c.sets);
        EXPECT_EQ(Left.StartPoints(), 401) << "the reset comes first";
        EXPECT_EQ(Right.StartPoints(), 501);
        EXPECT_EQ(Left.BestOfLegs(), 3);
        if (c.sets) {
            EXPECT_EQ(Right.BestOfSets(), 5) << "the match ends after its sets";
        }
        // Playing sets does not by itself make the sheet a set match: types 3, 5, 6 and 9 play
        // sets under another game type.
        EXPECT_EQ(Left.GameType() == TGameType::gtSetMatch, c.gameType == 1 || (c.gameType == 10 && c.sets));
        EXPECT_TRUE(Left.StartedMatch() && !Right.StartedMatch());
    }
    // The set-up still holds the last case, type 10 without sets, so the answer is false. A null
    // tag and an empty callback are accepted, even with marking asked for.
    EXPECT_FALSE(InitGridsFromSetup(setup, Left, Right, nullptr, true, {}));
}

TEST_F(SidePlayers, ASinglesSetUpPutsBothPlayersOnTheWindowWithItsCaptionAndTieBreak)
{
    // A given title becomes the caption; without one it is built from the full names, even though
    // the strip shows last names. The tie break needs the setting on, a leg count above 0 and a
    // fitting game type: type 0 gets it, types 1 and 7 do not.
    const struct {
        QString title;
        int gameType;
        int bestOfLegs;
        bool tieSetting;
        QString caption;
        bool tieBreak;
    } cases[] = {
        {QString(), 0, 5, true, QStringLiteral("Ann Able v Bob Brown"), true},
        {QStringLiteral("Final"), 0, 5, true, QStringLiteral("Final"), true},
        {QString(), 0, 5, false, QStringLiteral("Ann Able v Bob Brown"), false},
        {QString(), 0, 0, true, QStringLiteral("Ann Able v Bob Brown"), false},
        {QString(), 1, 5, true, QStringLiteral("Ann Able v Bob Brown"), false},
        {QString(), 7, 5, true, QStringLiteral("Ann Able v Bob Brown"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " game type " + std::to_string(c.gameType));
        // Both settings are written before the call because the set-up reads them; with Name at 1
        // the strip shows last names.
        Setting::Tiebreaklegs.Write(c.tieSetting);
        Setting::Name.Write(1);
        TQovSetupGame setup;
        setup.PlayerLeft = 11;
        setup.PlayerRight = 22;
        setup.Matchtitle = c.title;
        setup.GameType = c.gameType;
        setup.BestOfLegs = c.bestOfLegs;
        setup.Legends = true;
        setup.Showpentpoints = true;
        MessageLog window;
        TScoreWindowSides sides(Left, Right, Strip, Db());
        const TSinglesSetup kept = SetupFromSetupGame(&window, sides, setup);
        EXPECT_EQ(sides.Caption, c.caption);
        EXPECT_EQ(sides.sLastL, QStringLiteral("Able"));
        EXPECT_EQ(sides.sLastR, QStringLiteral("Brown"));
        EXPECT_EQ(Strip.Players.Leftvalue, QStringLiteral("Able")) << "last names by the setting";
        EXPECT_EQ(Left.PlayerId(), 11);
        EXPECT_EQ(Right.PlayerName(), QStringLiteral("Bob Brown"));
        EXPECT_EQ(kept.SoundFiles.Left, QStringLiteral("ann.wav"));
        EXPECT_TRUE(kept.Legends);
        EXPECT_TRUE(Strip.ShowPentPoints());
        // The flag message is expected first and the tie break after it; the list comparison
        // checks that order too.
        std::vector<MessageLog::Message> messages{{msg::scorewindow::ShowFlag, 0, 7}};
        if (c.tieBreak)
            messages.push_back({msg::scorewindow::Command, msg::scorewindow::scTieBreak, 1});
        EXPECT_EQ(window.Received, messages);
    }
}

TEST_F(SidePlayers, CountyPairingsFollowTheGamesAndStopAfterTheLast)
{
    Exec(QStringLiteral("INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2) VALUES (5,'Devon',2,11,33),(6,'',2,22,44)"));
    TQovTeamData home;
    TQovTeamData away;
    for (auto [entry, id] : {std::pair{&home, 5}, std::pair{&away, 6}}) {
        entry->SetConnection(Db());
        EXPECT_TRUE(entry->FillTheTeam(id, TSaveTeamtype::stCountySuperLeague, true));
    }
    // Games played, then the players, teams and ids shown; the last game's
    // players stay after it; a third game of two is no pairing.
    const struct {
        // The strip is shared by all cases, so their order matters. With 3 games played nothing
        // new is shown and the strip still holds the texts of the case before. The texts for the
        // last names are new in each round, which is why they come out empty there.
        int played;
        bool lastNames;
        const char* players;
        const char* teams;
        int leftId;
    } cases[] = {{0, false, "Ann Able|Bob Brown", "(1) Devon|(1) ", 11},
                 {1, true, "Cole|Dunn", "(2) Devon|(2) ", 33},
                 {2, false, "Cid Cole|Dan Dunn", "(2) Devon|(2) ", 33},
                 {3, false, "Cid Cole|Dan Dunn", "(2) Devon|(2) ", 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        TSideTexts last;
        ShowCountyPlayers(c.played, 2, Strip, last, home, away, Left, Right, c.lastNames);
        EXPECT_EQ(QString(Strip.Players.Leftvalue + u'|' + Strip.Players.Rightvalue), QString::fromUtf8(c.players));
        // Only the start is compared, so what follows the number on the right side is left open.
        EXPECT_TRUE(QString(Strip.Teams.Leftvalue + u'|' + Strip.Teams.Rightvalue).startsWith(QString::fromUtf8(c.teams)));
        EXPECT_EQ(Left.PlayerId(), c.leftId);
        EXPECT_EQ(Strip.PlayerIds.Leftvalue(), c.leftId);
        EXPECT_EQ(Strip.TeamIds.Rightvalue(), 6);
        EXPECT_EQ(Left.TeamId(), 5);
        EXPECT_EQ(Left.PlayerCountry(), QStringLiteral("Devon"));
        // In step with the left player: Ann on the left means Bob on the right, Cid means Dan, and
        // after the last game there is no name.
        const QString lastName = c.played == 3 ? QString() : c.leftId == 11 ? QStringLiteral("Brown") : QStringLiteral("Dunn");
        EXPECT_EQ(last.Right, lastName) << "no pairing after the last game";
    }
}

TEST_F(SidePlayers, RowNamesNameTheTripleMemberOrThePartnerWhoThrew)
{
    TSideMembers members;
    // Each side has three places and 0 marks an empty one. Player 11 is in both triples, at
    // different places.
    members.LeftTriple = {11, 22, 0};
    members.RightTriple = {33, 44, 11};
    TSheetRowNames names(Db());
    Left.SetMatchType(TMatchType::mtTriples);
    Right.SetMatchType(TMatchType::mtTriples);
    // For triples the first number picks the member, counted from zero, so 1 is Bob. The "?"
    // stands for a failed read and so differs from an empty text, which is a success without a
    // name. Place 3, past the end, gives such an empty text too.
    EXPECT_EQ(names.Name(Left, 1, 0, members).valueOr(QStringLiteral("?")), QStringLiteral("BOB BROWN"));
    EXPECT_EQ(names.Name(Right, 1, 0, members).valueOr(QStringLiteral("?")), QStringLiteral("DAN DUNN")) << "the right side's own triple";
    EXPECT_EQ(names.Name(Left, 2, 0, members).valueOr(QStringLiteral("?")), QString()) << "an empty place";
    EXPECT_EQ(names.Name(Left, 3, 0, members).valueOr(QStringLiteral("?")), QString());

    Left.SetMatchType(TMatchType::mtDoubles);
    Left.SetPairPlayer1(33);
    Left.SetPairPlayer2(44);
    // For doubles the second number, the row, decides: the partners take turns, so row 4 belongs
    // to the first and row 5 to the second.
    EXPECT_EQ(names.Name(Left, 0, 4, members).valueOr(QStringLiteral("?")), QStringLiteral("CID COLE"));
    EXPECT_EQ(names.Name(Left, 0, 5, members).valueOr(QStringLiteral("?")), QStringLiteral("DAN DUNN"));
    // The change comes after Cid's name was read, and the old name must still come back. A new
    // name would need a new TSheetRowNames.
    Exec(QStringLiteral("UPDATE Players SET Name='Renamed' WHERE Id=33"));
    EXPECT_EQ(names.Name(Left, 0, 0, members).valueOr(QStringLiteral("?")), QStringLiteral("CID COLE")) << "names are read once";

    Left.SetMatchType(TMatchType::mtSingles);
    // In singles there is no name to add, even though 11 is the id of a real player.
    EXPECT_EQ(names.Name(Left, 11, 0, members).valueOr(QStringLiteral("?")), QString());
}

TEST_F(SidePlayers, ARowNameThatCannotBeReadIsAFailureOnceAndThenNoName)
{
    TSideMembers members;
    members.LeftTriple = {11, 22, 0};
    TSheetRowNames names(Db());
    Left.SetMatchType(TMatchType::mtTriples);
    // Ann has to be read before the table goes away, so that the last check can find her name
    // among those already kept.
    ASSERT_EQ(names.Name(Left, 0, 0, members).valueOr(QStringLiteral("?")), QStringLiteral("ANN ABLE"));
    Exec(QStringLiteral("ALTER TABLE Players RENAME TO PlayersGone"));
    // Bob was not read before, so this call goes to the missing table and fails. The failure is
    // remembered as an empty name, and the next call for him succeeds with no text instead of
    // failing on each repaint.
    EXPECT_FALSE(names.Name(Left, 1, 0, members)) << "the failure is reported";
    EXPECT_EQ(names.Name(Left, 1, 0, members).valueOr(QStringLiteral("?")), QString()) << "once: the sheet repaints without it";
    EXPECT_EQ(names.Name(Left, 0, 0, members).valueOr(QStringLiteral("?")), QStringLiteral("ANN ABLE")) << "a name read before";
}
