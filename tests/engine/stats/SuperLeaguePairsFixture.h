#pragma once

#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QDateTime>

#include <vector>

// A Super League pairs match of two games stored leg by leg, Devon against
// Kent, two pairs a side. Game 1: Devon's first pair (A.Lee/B.Ray) beats
// Kent's first pair (E.Moss/F.Nye) in legs 1 and 2. Game 2: Kent's second
// pair (G.Orr/H.Pike) beats Devon's second pair (C.Fox/D.Hart) in legs 3 and
// 5, Devon winning leg 4. Every row names the pair who threw it.
class SuperLeaguePairsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const auto pair = [this](const QString& AFirst, const QString& ASecond) {
            const int one = AddPlayer(AFirst.section(u' ', 0, 0), AFirst.section(u' ', 1));
            const int two = AddPlayer(ASecond.section(u' ', 0, 0), ASecond.section(u' ', 1));
            return Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,DisplayName) VALUES (?,?,?)"),
                          {one, two, QString(AFirst + u'/' + ASecond)});
        };
        devonPairs = {pair(QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray")),
                      pair(QStringLiteral("Cy Fox"), QStringLiteral("Di Hart"))};
        kentPairs = {pair(QStringLiteral("Ed Moss"), QStringLiteral("Flo Nye")),
                     pair(QStringLiteral("Gus Orr"), QStringLiteral("Hal Pike"))};
        const auto entry = [this](const QString& ADisplay, const std::vector<int>& APairs) {
            return Insert(QStringLiteral("INSERT INTO CountyTeam (DisplayName,Players,Teamtype,Player1,Player2) VALUES "
                                         "(?,2,9,?,?)"),
                          {ADisplay, APairs[0], APairs[1]});
        };
        devon = entry(QStringLiteral("Devon"), devonPairs);
        kent = entry(QStringLiteral("Kent"), kentPairs);
        match =
            CreateMatchlogEntry(QStringLiteral("Devon v Kent"), 1, 501, QDateTime::currentDateTime(), 0, 9, false, Db())
                .value();
        // Leg, game (from 0), whether Devon won it, and the legs and sets
        // (games) each side had won after it.
        const struct {
            int Leg, Game;
            bool DevonWins;
            int LegsL, LegsR, SetsL, SetsR;
        } legs[] = {{1, 0, true, 1, 0, 0, 0},
                    {2, 0, true, 0, 0, 1, 0},
                    {3, 1, false, 0, 1, 1, 0},
                    {4, 1, true, 1, 1, 1, 0},
                    {5, 1, false, 0, 0, 1, 1}};
        for (const auto& leg : legs)
            for (const bool left : {true, false}) {
                const bool won = left == leg.DevonWins;
                Exec(QStringLiteral(
                         "INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FGametype,FMatchType,"
                         "FLegsWon,FSetsWon,FIsSetActive,FBestOfLegs,FBestOfSets,FPointsleft,FDartsUsed,FTotalInLeg,"
                         "Gridtext) VALUES (?,?,?,?,?,9,1,?,?,-1,3,2,?,?,?,?)"),
                     {match, leg.Leg, left ? 0 : 1, left ? devon : kent,
                      (left ? devonPairs : kentPairs)[std::size_t(leg.Game)], left ? leg.LegsL : leg.LegsR,
                      left ? leg.SetsL : leg.SetsR, won ? 0 : 381, won ? 9 : 6, won ? 501 : 120,
                      won ? QStringLiteral("180;321;180;141;141;0;") : QStringLiteral("60;441;60;381;")});
            }
    }

    std::vector<int> devonPairs;
    std::vector<int> kentPairs;
    int devon = 0;
    int kent = 0;
    int match = 0;
};
