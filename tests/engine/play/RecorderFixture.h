#pragma once

#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/LegRecording.h"
#include "engine/scoring/MatchRecorder.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovRestore.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <map>
#include <ostream>
#include <tuple>
#include <vector>

using namespace qov;

// A match played through the recorder on two sheets and a database file, with
// a hand count of what every player's statistics row, the checkouts and the
// result must show. A test states who really threw each visit and who won
// each leg; the count follows those statements, never the code.
class RecorderTest : public MatchDatabaseTest {
public:
    // One SingleStats row, in column order.
    struct Counts {
        qint64 Points = 0, Darts = 0, LegsPlayed = 0, Legswon = 0, Tons = 0, Tonplus = 0, Maxs = 0, BestShot = 0;
        bool operator==(const Counts&) const = default;
    };
    struct DartsOutRow {
        int Player = 0, Darts = 0, Outshot = 0, Legnum = 0;
        auto operator<=>(const DartsOutRow&) const = default;
    };
    // What the rows of the match must hold.
    struct Expected {
        std::map<int, Counts> Players;
        std::vector<DartsOutRow> Checkouts;
        int ResultLeft = 0;
        int ResultRight = 0;
    };

    // The visits of a sheet's running leg as "score;left;" per row.
    static QString Visits(const ScoreSheet& ASheet)
    {
        QString text;
        for (int row = 0; row < ASheet.RowCount(); ++row)
            if (!ASheet.Cell(0, row).isEmpty())
                text += ASheet.Cell(0, row) + u';' + ASheet.Cell(1, row) + u';';
        return text;
    }

protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Left.SetOpponentGrid(&Right);
        Right.SetOpponentGrid(&Left);
        Left.SetSidePos(TScoreside::ssLeft);
        Right.SetSidePos(TScoreside::ssRight);
        Recorder = std::make_unique<TMatchRecorder>(Left, Right, Db());
    }

    void TearDown() override
    {
        Recorder.reset();
        MatchDatabaseTest::TearDown();
    }

    // A logged match of the format on both sheets; the left side starts.
    void Format(TMatchType AMatch, int ALegs, int ASets = 0, TGameType AGame = TGameType::gtLegMatch,
                int APlayertype = 0)
    {
        Match = CreateMatchlogEntry(QStringLiteral("Left v Right"), static_cast<int>(AMatch), 501,
                                    QDateTime::currentDateTime(), APlayertype, static_cast<int>(AGame), false, Db())
                    .value();
        ASSERT_GT(Match, 0);
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->InitNewMatch();
            sheet->InitMatch(501, static_cast<int>(AGame), static_cast<int>(AMatch), APlayertype, ALegs, ASets, false,
                             ASets > 0, sheet == &Left);
            sheet->InitNewLeg();
            sheet->SetMatchID(Match);
        }
        ASSERT_TRUE(Recorder->StartMatch());
    }

    // A player of the register, named "first last".
    void AddPlayer(int AId, const QString& AName, int ATeam = 0)
    {
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname,Team) VALUES (?,?,?,?,?)"),
             {AId, AName, AName.section(u' ', 0, 0), AName.section(u' ', 1), ATeam});
    }

    // Ann Lee (11, of team AAnnTeam) against Bob Ray (22, of team ABobTeam)
    // in singles of the format; Ann on the left.
    void Singles(int ALegs, int ASets = 0, TGameType AGame = TGameType::gtLegMatch, int AAnnTeam = 0, int ABobTeam = 0)
    {
        AddPlayer(11, QStringLiteral("Ann Lee"), AAnnTeam);
        AddPlayer(22, QStringLiteral("Bob Ray"), ABobTeam);
        Format(TMatchType::mtSingles, ALegs, ASets, AGame);
        Left.SetPlayerId(11);
        Right.SetPlayerId(22);
        Left.SetPlayerName(QStringLiteral("Ann Lee"));
        Right.SetPlayerName(QStringLiteral("Bob Ray"));
    }

    // The team entries of the Lions (1: Home P1 to P4, ids 101 to 104) and
    // the Bulls (2: Away P1 to P4, ids 201 to 204) with their players.
    void AddTeamsOfFour()
    {
        for (int i = 1; i <= 4; ++i) {
            AddPlayer(100 + i, QStringLiteral("Home P%1").arg(i));
            AddPlayer(200 + i, QStringLiteral("Away P%1").arg(i));
        }
        Exec(QStringLiteral("INSERT INTO FourPersTeam (Id,Display,Player1,Player2,Player3,Player4) "
                            "VALUES (1,'Lions',101,102,103,104),(2,'Bulls',201,202,203,204)"));
    }

    // Triple 500 (players 51 to 53 by their places) on the left sheet against
    // triple 600 (61 to 63) on the right.
    void SetTripleSides()
    {
        Left.SetPlayerId(500);
        Right.SetPlayerId(600);
        TSideMembers members;
        members.LeftTriple = {51, 52, 53};
        members.RightTriple = {61, 62, 63};
        Recorder->SetMembers(members);
    }

    // Team entry 1 on the left sheet against team entry 2 on the right, with
    // the players of each by their places; the match starts.
    void SetTeamSides(const std::array<int, 5>& ALeft, const std::array<int, 5>& ARight)
    {
        Left.SetPlayerId(1);
        Left.SetTeamId(1);
        Right.SetPlayerId(2);
        Right.SetTeamId(2);
        TSideMembers members;
        members.LeftTeam = ALeft;
        members.RightTeam = ARight;
        Recorder->SetMembers(members);
        ASSERT_TRUE(Recorder->StartMatch());
    }

    // The match resumed by a recorder of its own on two new sheets, with the
    // members of the running recorder; null when it cannot be resumed.
    struct ResumedMatch {
        ScoreSheet Left;
        ScoreSheet Right;
        std::unique_ptr<TMatchRecorder> Recorder;
    };
    std::unique_ptr<ResumedMatch> Resume()
    {
        auto resumed = std::make_unique<ResumedMatch>();
        resumed->Left.SetOpponentGrid(&resumed->Right);
        resumed->Right.SetOpponentGrid(&resumed->Left);
        resumed->Right.SetSidePos(TScoreside::ssRight);
        resumed->Recorder = std::make_unique<TMatchRecorder>(resumed->Left, resumed->Right, Db());
        resumed->Recorder->SetMembers(Recorder->Members());
        const Result<bool> restored = resumed->Recorder->Restore(Match);
        EXPECT_TRUE(restored && restored.value());
        return restored.valueOr(false) ? std::move(resumed) : nullptr;
    }

    // The Lions (Home P1 to P4, ids 101 to 104) against the Bulls (Away P1
    // to P4, ids 201 to 204), a team of four playing all 16 legs and the
    // deciding leg 17 between Home P3 and Away P2: the starter of each leg
    // wins it in nine darts, the Lions the odd legs.
    void PlayTeamOfFour()
    {
        AddTeamsOfFour();
        Format(TMatchType::mtTeam, 17, 0, TGameType::gtTeam);
        Left.SetPlayerName(QStringLiteral("Lions"));
        Right.SetPlayerName(QStringLiteral("Bulls"));
        SetTeamSides({101, 102, 103, 104, 0}, {201, 202, 203, 204, 0});
        Recorder->OnTeamTieBreak = [this](ScoreSheet&) { ASSERT_TRUE(Recorder->SetDecidingLegPlayers(103, 202)); };
        for (int leg = 1; leg <= 16; ++leg) {
            const int home = 100 + Recorder->TeamOrder().Left;
            const int away = 200 + Recorder->TeamOrder().Right;
            leg % 2 != 0 ? NineDarter(home, away, leg) : NineDarter(away, home, leg);
        }
        NineDarter(103, 202, 17);
    }

    // One/Two (Al One and Bo Two, pair 100) against Three/Four (Cy Three and
    // Di Four, pair 200), best of 3 legs, two legs played. Leg 1: Al 180, Cy
    // 60, Bo 180, Di 60, Al checks out 141 (9 darts). Leg 2, the right pair
    // starts: Cy 100, Al 60, Di 100, Bo 60, Cy 100, Al 60, Di 100, Bo 60, Cy
    // 101 in 2 darts (14 darts). Pairs unless AType says mixed doubles.
    void PlayPairs(TMatchType AType = TMatchType::mtDoubles)
    {
        for (const auto& [id, name] : {std::pair{1, QStringLiteral("Al One")}, {2, QStringLiteral("Bo Two")},
                                       {3, QStringLiteral("Cy Three")}, {4, QStringLiteral("Di Four")}})
            AddPlayer(id, name);
        Exec(QStringLiteral(
            "INSERT INTO Pairs (Id,Player1,Player2,Displayname) VALUES (100,1,2,'One/Two'),(200,3,4,'Three/Four')"));
        Format(AType, 3);
        Left.SetPlayerId(100);
        Left.SetPairPlayer1(1);
        Left.SetPairPlayer2(2);
        Left.SetPlayerName(QStringLiteral("One/Two"));
        Right.SetPlayerId(200);
        Right.SetPairPlayer1(3);
        Right.SetPairPlayer2(4);
        Right.SetPlayerName(QStringLiteral("Three/Four"));
        NineDarter(1, 3, 1);
        for (const auto& [right, left] : {std::pair{3, 1}, {4, 2}, {3, 1}, {4, 2}}) {
            Throw(100, right);
            Throw(60, left);
        }
        Checkout(101, 2);
    }

    // --- Play ------------------------------------------------------------------------
    // A visit of the side to throw, which APlayer threw.
    void Throw(int AScore, int APlayer)
    {
        const Result<bool> taken = Recorder->EnterScore(AScore);
        ASSERT_TRUE(taken) << taken.error().toStdString();
        ASSERT_TRUE(taken.value()) << "visit " << AScore << " refused";
        Count(APlayer, AScore, 3);
    }
    // The checkout visit of the side to throw in ADarts darts.
    void Checkout(int AScore, int ADarts)
    {
        Script().Darts(ADarts);
        const Result<bool> taken = Recorder->EnterScore(AScore);
        ASSERT_TRUE(taken) << taken.error().toStdString();
        ASSERT_TRUE(taken.value()) << "checkout " << AScore << " refused";
    }
    // A nine-dart leg (180, 180, 141) won by the side that starts it
    // (AWinner's), the other side's player scoring 60 twice.
    void NineDarter(int AWinner, int ALoser, int ALeg)
    {
        Throw(180, AWinner);
        Throw(60, ALoser);
        Throw(180, AWinner);
        Throw(60, ALoser);
        Checkout(141, 3);
        Count(AWinner, 141, 3);
        Played(AWinner, true, 141);
        Played(ALoser, false);
        Want.Checkouts.push_back({AWinner, 9, 141, ALeg});
    }
    void UndoLast()
    {
        const Result<bool> undone = Recorder->Undo();
        ASSERT_TRUE(undone) << undone.error().toStdString();
        ASSERT_TRUE(undone.value());
    }

    // --- The hand count ---------------------------------------------------------------
    void Count(int APlayer, int AScore, int ADarts)
    {
        // A negative score takes a visit out again.
        const int sign = AScore < 0 ? -1 : 1;
        const int score = sign * AScore;
        Counts& c = Want.Players[APlayer];
        c.Points += AScore;
        c.Darts += ADarts;
        c.Tons += sign * (score >= 100 && score < 140);
        c.Tonplus += sign * (score >= 140 && score < 180);
        c.Maxs += sign * (score == 180);
    }
    void Played(int APlayer, bool AWon, int ABestShot = 0, int ADarts = 0)
    {
        Counts& c = Want.Players[APlayer];
        c.LegsPlayed += 1;
        c.Legswon += AWon;
        c.Darts += ADarts;
        c.BestShot = std::max<qint64>(c.BestShot, ABestShot);
    }

    // --- The rows ---------------------------------------------------------------------
    Counts Row(int APlayer)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"),
                                {Match, APlayer}));
        EXPECT_LE(query->RecordCount(), 1);
        const auto v = [&query](const char16_t* AColumn) { return query->AsInt64(QString::fromUtf16(AColumn)); };
        return {v(u"Points"), v(u"Darts"), v(u"LegsPlayed"), v(u"Legswon"),
                v(u"Tons"),   v(u"Tonplus"), v(u"Maxs"),     v(u"BestShot")};
    }
    std::vector<DartsOutRow> Checkouts()
    {
        std::vector<DartsOutRow> rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(
            QStringLiteral("SELECT PlayerId,Darts,Outshot,LegNum FROM DartsOut WHERE MatchId=? ORDER BY Id"), {Match}));
        for (query->First(); !query->Eof(); query->Next())
            rows.push_back({query->AsInteger(QStringLiteral("PlayerId")), query->AsInteger(QStringLiteral("Darts")),
                            query->AsInteger(QStringLiteral("Outshot")), query->AsInteger(QStringLiteral("LegNum"))});
        return rows;
    }

    // Every row of the match against the hand count and the sheets: the
    // statistics of each player (and of nobody else), the checkouts, both
    // sides of each finished leg, the running result and the backup.
    void CheckRows(const char* AStep)
    {
        SCOPED_TRACE(AStep);
        for (const auto& [player, counts] : Want.Players)
            EXPECT_EQ(Row(player), counts) << "player " << player;
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats WHERE MatchId=?"), {Match}),
                  qint64(Want.Players.size()));
        EXPECT_EQ(Checkouts(), Want.Checkouts);
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"), {Match}),
                  2 * qint64(Want.Checkouts.size()));
        EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FPointsleft=0"), {Match}),
                  qint64(Want.Checkouts.size()));
        EXPECT_EQ(Number(QStringLiteral("SELECT LegSetL FROM Matchlog WHERE Id=?"), {Match}), Want.ResultLeft);
        EXPECT_EQ(Number(QStringLiteral("SELECT LegSetR FROM Matchlog WHERE Id=?"), {Match}), Want.ResultRight);
        CheckBackup();
    }

    // The backup holds both sheets as they stand and whose turn it is; a
    // finished match has none.
    void CheckBackup()
    {
        TQovRestore state;
        const bool kept = state.Load(Match, Db()).valueOr(false);
        if (MatchFinished(Left, Right)) {
            EXPECT_FALSE(kept) << "a finished match is no longer resumable";
            return;
        }
        ASSERT_TRUE(kept);
        EXPECT_EQ(state.Leftside.Scorestext, Visits(Left));
        EXPECT_EQ(state.Rightside.Scorestext, Visits(Right));
        EXPECT_EQ(state.Leftside.Points, Left.TotalPoints());
        EXPECT_EQ(state.Rightside.Points, Right.TotalPoints());
        EXPECT_EQ(state.Leftside.Darts, Left.TotalDarts());
        EXPECT_EQ(state.Rightside.Darts, Right.TotalDarts());
        EXPECT_EQ(state.Leftside.Legs, Left.LegsWon());
        EXPECT_EQ(state.Rightside.Legs, Right.LegsWon());
        EXPECT_EQ(state.Leftside.Pointsleft, Left.PointsLeft());
        EXPECT_EQ(state.Rightside.Pointsleft, Right.PointsLeft());
        EXPECT_EQ(state.Side, Recorder->Side() == 0);
    }

    ScoreSheet Left;
    ScoreSheet Right;
    std::unique_ptr<TMatchRecorder> Recorder;
    int Match = 0;
    Expected Want;
};

inline std::ostream& operator<<(std::ostream& AStream, const RecorderTest::Counts& A)
{
    return AStream << "{points " << A.Points << ", darts " << A.Darts << ", legs " << A.LegsPlayed << "/"
                   << A.Legswon << ", bands " << A.Tons << "/" << A.Tonplus << "/" << A.Maxs << ", best "
                   << A.BestShot << "}";
}

inline std::ostream& operator<<(std::ostream& AStream, const RecorderTest::DartsOutRow& A)
{
    return AStream << "{player " << A.Player << ", darts " << A.Darts << ", out " << A.Outshot << ", leg "
                   << A.Legnum << "}";
}
