#pragma once

#include "domain/stats/ScoreSplitter.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QDateTime>

#include <vector>

// Stored matches whose sheet figures are worked out by hand.
//
// Leg A: the home side wins in 12 darts with 100, 100, 140 and a checkout of
// 161 (501 points, ton sum 501); the away side throws 60 three times (180
// points in 9 darts, 321 left).
// Leg B: the away side wins in 9 darts with 180, 180 and a checkout of 141
// (ton sum 501, "3+2"); the home side throws 45 three times (135 points, 366
// left).
class BdoMatchTest : public RegisterTest {
protected:
    static QString LegAHome() { return QStringLiteral("100;401;100;301;140;161;161;0;"); }
    static QString LegAAway() { return QStringLiteral("60;441;60;381;60;321;"); }
    static QString LegBHome() { return QStringLiteral("45;456;45;411;45;366;"); }
    static QString LegBAway() { return QStringLiteral("180;321;180;141;141;0;"); }

    // One side of a leg: the row with its darts, points left and counts
    // after the leg.
    void StoreSide(int AMatch, int ALeg, bool ALeft, int ATeam, int APlayer, const QString& AText, int AGametype,
                   int ALegsWon, int ASetsWon, int ABestOfLegs, int ABestOfSets, bool AStarted)
    {
        const std::vector<int> visits = TQovScoresplitter::VisitScores(AText);
        const bool won = AText.endsWith(QStringLiteral(";0;"));
        int points = 0;
        for (const int visit : visits)
            points += visit;
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FGametype,FMatchType,"
                            "FSetsWon,FLegswon,FIsSetActive,FPointsleft,FDartsUsed,FTotalInLeg,Gridtext,FBestOfLegs,"
                            "FBestOfSets,FStartedMatch) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {AMatch, ALeg, ALeft ? 0 : 1, ATeam, APlayer, AGametype, AGametype >= 2 && AGametype != 7 ? 2 : 0,
              ASetsWon, ALegsWon, ABestOfSets > 0 ? -1 : 0, won ? 0 : 501 - points, int(visits.size()) * 3, points,
              AText, ABestOfLegs, ABestOfSets, AStarted ? -1 : 0});
        if (won)
            Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,Legnum) VALUES (?,?,?,?,?)"),
                 {AMatch, APlayer, int(visits.size()) * 3, visits.back(), ALeg});
    }

    void Stats(int AMatch, int APlayer, int APoints, int ADarts, int ALegs, int AWon, int ATons, int ATonplus,
               int AMaxs)
    {
        Exec(QStringLiteral(
                 "INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs) "
                 "VALUES (?,?,?,?,?,?,?,?,?)"),
             {AMatch, APlayer, APoints, ADarts, ALegs, AWon, ATons, ATonplus, AMaxs});
    }

    void SetResult(int AMatch, int ALeft, int ARight)
    {
        Exec(QStringLiteral("UPDATE Matchlog SET LegSetL=?,LegSetR=? WHERE Id=?"), {ALeft, ARight, AMatch});
    }

    // Devon v Kent, AGames games (12 unless given) of best of 3 legs. Odd games: the home player
    // wins legs A, A (2-0); even games: legs A, B, B, the away player wins
    // 2-1. 6-6 in games.
    // Odd-game home player: 1002 points in 24 darts (41.75), 4 tons, 4
    // ton-plus, 2 legs won of 2. Odd-game away player: 360 in 18 (20.00).
    // Even-game home player: 771 in 30 (25.70), 2 tons, 2 ton-plus, 1 leg won
    // of 3. Even-game away player: 1182 in 27 (43.78), 2 ton-plus, 4 180s, 2
    // legs of 3.
    int StoreCountyMatch(int AGames = 12)
    {
        const int homeTeam = AddTeam(QStringLiteral("Devon"), QStringLiteral("DEV"));
        const int awayTeam = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        for (int i = 1; i <= AGames; ++i) {
            home.push_back(AddPlayer(QStringLiteral("H%1").arg(i), QStringLiteral("Devon"), 0, homeTeam));
            away.push_back(AddPlayer(QStringLiteral("A%1").arg(i), QStringLiteral("Kent"), 0, awayTeam));
        }
        devon = AddCountyTeam(QStringLiteral("Devon"), home, homeTeam);
        kent = AddCountyTeam(QStringLiteral("Kent"), away, awayTeam);
        const int match = CreateMatchlogEntry(QStringLiteral("Devon v Kent"), 2, 501,
                                              QDateTime(QDate(2026, 3, 14), QTime(19, 30)), 0, 3, false, Db())
                              .value();
        int leg = 0;
        int homeGames = 0;
        int awayGames = 0;
        for (int game = 0; game < AGames; ++game) {
            const bool odd = game % 2 == 0;
            const std::vector<bool> homeWins =
                odd ? std::vector<bool>{true, true} : std::vector<bool>{true, false, false};
            int homeLegs = 0;
            int awayLegs = 0;
            for (size_t l = 0; l < homeWins.size(); ++l) {
                ++leg;
                (homeWins[l] ? homeLegs : awayLegs)++;
                const bool last = l + 1 == homeWins.size();
                if (last)
                    (odd ? homeGames : awayGames)++;
                StoreSide(match, leg, true, devon, home[size_t(game)], homeWins[l] ? LegAHome() : LegBHome(), 3,
                          last ? 0 : homeLegs, homeGames, 3, AGames, true);
                StoreSide(match, leg, false, kent, away[size_t(game)], homeWins[l] ? LegAAway() : LegBAway(), 3,
                          last ? 0 : awayLegs, awayGames, 3, AGames, false);
            }
            if (odd) {
                Stats(match, home[size_t(game)], 1002, 24, 2, 2, 4, 4, 0);
                Stats(match, away[size_t(game)], 360, 18, 2, 0, 0, 0, 0);
            } else {
                Stats(match, home[size_t(game)], 771, 30, 3, 1, 2, 2, 0);
                Stats(match, away[size_t(game)], 1182, 27, 3, 2, 0, 2, 4);
            }
        }
        SetResult(match, (AGames + 1) / 2, AGames / 2);
        return match;
    }

    // Ann Lee v Bob Ray, a singles match of legs (game type 0, or 7 for the
    // Premier League) of ALegs legs: Ann wins the odd legs with leg A, Bob the
    // even ones with leg B; Ann throws first.
    int StoreSinglesLegsMatch(int ALegs, int AGametype)
    {
        const int reds = AddTeam(QStringLiteral("Red Lions"), QStringLiteral("RL"));
        const int blues = AddTeam(QStringLiteral("Blue Bulls"), QStringLiteral("BB"));
        ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 0, reds);
        bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, blues);
        const int match = CreateMatchlogEntry(QStringLiteral("Ann Lee v Bob Ray"), 0, 501,
                                              QDateTime(QDate(2026, 3, 14), QTime(20, 0)), 0, AGametype, false, Db())
                              .value();
        int annLegs = 0;
        int bobLegs = 0;
        for (int leg = 1; leg <= ALegs; ++leg) {
            const bool annWins = leg % 2 == 1;
            (annWins ? annLegs : bobLegs)++;
            StoreSide(match, leg, true, 0, ann, annWins ? LegAHome() : LegBHome(), AGametype, annLegs, 0, ALegs, 0,
                      true);
            StoreSide(match, leg, false, 0, bob, annWins ? LegAAway() : LegBAway(), AGametype, bobLegs, 0, ALegs, 0,
                      false);
        }
        // Ann: 6 legs A (3006 points, 72 darts) and 5 legs B (675, 45) in
        // an 11-leg match.
        const int a = (ALegs + 1) / 2;
        const int b = ALegs / 2;
        Stats(match, ann, 501 * a + 135 * b, 12 * a + 9 * b, ALegs, a, 2 * a, 2 * a, 0);
        Stats(match, bob, 180 * a + 501 * b, 9 * a + 9 * b, ALegs, b, 0, b, 2 * b);
        SetResult(match, a, b);
        return match;
    }

    // Ann Lee v Bob Ray, a singles match of sets of best of 3 legs: set 1
    // Ann wins 2-0 (A, A), set 2 Bob wins 2-1 (A, B, B), set 3 Ann wins 2-0.
    // Ann wins 2-1 in sets.
    int StoreSinglesSetsMatch()
    {
        const int reds = AddTeam(QStringLiteral("Red Lions"), QStringLiteral("RL"));
        const int blues = AddTeam(QStringLiteral("Blue Bulls"), QStringLiteral("BB"));
        ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 0, reds);
        bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, blues);
        const int match = CreateMatchlogEntry(QStringLiteral("Ann Lee v Bob Ray"), 0, 501,
                                              QDateTime(QDate(2026, 3, 14), QTime(21, 0)), 0, 1, false, Db())
                              .value();
        const std::vector<std::vector<bool>> sets = {{true, true}, {true, false, false}, {true, true}};
        int leg = 0;
        int annSets = 0;
        int bobSets = 0;
        for (const std::vector<bool>& set : sets) {
            int annLegs = 0;
            int bobLegs = 0;
            for (size_t l = 0; l < set.size(); ++l) {
                ++leg;
                (set[l] ? annLegs : bobLegs)++;
                const bool last = l + 1 == set.size();
                if (last)
                    (annLegs > bobLegs ? annSets : bobSets)++;
                StoreSide(match, leg, true, 0, ann, set[l] ? LegAHome() : LegBHome(), 1, last ? 0 : annLegs, annSets, 3,
                          3, true);
                StoreSide(match, leg, false, 0, bob, set[l] ? LegAAway() : LegBAway(), 1, last ? 0 : bobLegs, bobSets,
                          3, 3, false);
            }
        }
        // Ann: 5 legs A, 2 legs B; Bob: 5 legs of 60s, 2 legs B.
        Stats(match, ann, 501 * 5 + 135 * 2, 12 * 5 + 9 * 2, 7, 5, 10, 10, 0);
        Stats(match, bob, 180 * 5 + 501 * 2, 9 * 7, 7, 2, 0, 2, 4);
        SetResult(match, 2, 1);
        return match;
    }

    // Two Six Nations entries of five men, Wales and Scotland.
    std::pair<int, int> StoreSixNationsTeams()
    {
        int entries[2] = {0, 0};
        const QString names[2] = {QStringLiteral("Wales"), QStringLiteral("Scotland")};
        for (int side = 0; side < 2; ++side) {
            std::vector<int> players;
            for (int place = 1; place <= 5; ++place)
                players.push_back(AddPlayer(names[side].left(1) + QString::number(place), names[side]));
            entries[side] =
                Insert(QStringLiteral("INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,Player5,"
                                      "Playertype,TeamName,Display) VALUES (?,?,?,?,?,0,?,?)"),
                       {players[0], players[1], players[2], players[3], players[4], names[side], names[side]});
        }
        return {entries[0], entries[1]};
    }

    std::vector<int> home;
    std::vector<int> away;
    int devon = 0;
    int kent = 0;
    int ann = 0;
    int bob = 0;
};
