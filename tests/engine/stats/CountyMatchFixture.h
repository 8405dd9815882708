/*
 * Stores one hand-made county match in the register database, so that tests can compare the
 * statistics drawn from it with figures worked out on paper. SetUp goes in order of dependence:
 * players, then teams, then the match entry, then legs and statistics, which use the ids kept from
 * the earlier steps. Leg derives its rows from the score texts, while Stats stores the totals as
 * typed, so a change to a leg's text needs the matching Stats line changed by hand.
 */
#pragma once

#include "domain/stats/ScoreSplitter.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QDateTime>

#include <vector>

// A county match stored leg by leg: Devon fields H1 (legs 1, 2 and again 5)
// and H2 (legs 3, 4); Kent fields K1 (legs 1, 2), K2 (3, 4) and K3 (5), one
// more player than Devon. Devon wins games 1 and 3, Kent games 2 and 4.
class CountyDetailsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // H3 belongs to the team but throws in no leg and gets no statistics row.
        for (const QString& name : {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3")})
            home.push_back(AddPlayer(name, QStringLiteral("Home")));
        for (const QString& name : {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")})
            away.push_back(AddPlayer(name, QStringLiteral("Away")));
        devon = AddCountyTeam(QStringLiteral("Devon"), home);
        kent = AddCountyTeam(QStringLiteral("Kent"), away);
        match =
            CreateMatchlogEntry(QStringLiteral("Devon v Kent"), 0, 501, QDateTime::currentDateTime(), 0, 3, false, Db())
                .value();
        // Leg, left player and text, right player and text, sets (games)
        // won by each side after the leg.
        Leg(1, home[0], QStringLiteral("100;401;100;301;100;201;100;101;101;0;"), away[0],
            QStringLiteral("60;441;60;381;60;321;60;261;"), 1, 0);
        Leg(2, home[0], QStringLiteral("45;456;45;411;45;366;"), away[0],
            QStringLiteral("140;361;140;221;121;100;100;0;"), 1, 1);
        Leg(3, home[1], QStringLiteral("180;321;180;141;141;0;"), away[1], QStringLiteral("26;475;26;449;"), 1, 1);
        Leg(4, home[1], QStringLiteral("100;401;140;261;180;81;81;0;"), away[1],
            QStringLiteral("85;416;85;331;85;246;"), 2, 1);
        Leg(5, home[0], QStringLiteral("60;441;60;381;"), away[2], QStringLiteral("170;331;170;161;161;0;"), 2, 2);
        // The statistics rows as the recorder writes them: points, darts,
        // legs played and won, tons, ton-plus, 180s.
        Stats(home[0], 756, 30, 3, 1, 5, 0, 0);
        // H2's legs 3 and 4 give 501 + 501 points in 9 + 12 darts. The 100 is his ton, 141 and 140
        // his ton-plus.
        Stats(home[1], 1002, 21, 2, 2, 1, 2, 3);
        // K1 scored 240 and 501. His 121 counts as a ton and his two 140s as ton-plus.
        Stats(away[0], 741, 24, 2, 1, 2, 2, 0);
        Stats(away[1], 307, 15, 2, 0, 0, 0, 0);
        Stats(away[2], 501, 9, 1, 1, 0, 3, 0);
    }

    // Stores both sides of a leg. A text alternates a visit's score with the points then left, so
    // "60;441;60;381;" is two visits of 60 from 501.
    void Leg(int ALeg, int ALeft, const QString& ALeftText, int ARight, const QString& ARightText, int ALeftSets,
             int ARightSets)
    {
        for (const bool left : {true, false}) {
            const QString text = left ? ALeftText : ARightText;
            const std::vector<int> visits = TQovScoresplitter::VisitScores(text);
            const bool won = text.endsWith(QStringLiteral(";0;"));
            int points = 0;
            for (const int visit : visits)
                points += visit;
            // A winning last visit counts three darts too: five visits make 15.
            const int darts = int(visits.size()) * 3;
            Exec(QStringLiteral(
                     "INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FGametype,FMatchType,"
                     "FSetsWon,FIsSetActive,FPointsleft,FDartsUsed,FTotalInLeg,Gridtext) "
                     "VALUES (?,?,?,?,?,3,0,?,-1,?,?,?,?)"),
                 {match, ALeg, left ? 0 : 1, left ? devon : kent, left ? ALeft : ARight, left ? ALeftSets : ARightSets,
                  won ? 0 : 501 - points, darts, points, text});
            // The loser gets no checkout row. The winner's last visit is the outshot, 141 in leg
            // 3.
            if (won)
                Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,Legnum) VALUES (?,?,?,?,?)"),
                     {match, left ? ALeft : ARight, darts, visits.back(), ALeg});
        }
    }

    void Stats(int APlayer, int APoints, int ADarts, int ALegs, int AWon, int ATons, int ATonplus, int AMaxs)
    {
        Exec(QStringLiteral(
                 "INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs) "
                 "VALUES (?,?,?,?,?,?,?,?,?)"),
             {match, APlayer, APoints, ADarts, ALegs, AWon, ATons, ATonplus, AMaxs});
    }

    std::vector<int> home;
    std::vector<int> away;
    int devon = 0;
    int kent = 0;
    int match = 0;
};
