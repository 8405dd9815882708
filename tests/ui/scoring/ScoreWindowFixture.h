#pragma once

#include "domain/scoring/ScoreSheet.h"
#include "storage/records/QovSetupGame.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/support/TopLevelWindows.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The stored rows of match AMatchId that two score windows must agree on:
// statistics, checkouts, saved legs and the result.
inline QStringList StoredMatchRows(qov::DbConnection& AConnection, int AMatchId)
{
    QStringList rows;
    const auto add = [&](const QString& ASql) {
        qov::DbQuery query(&AConnection);
        EXPECT_TRUE(query.Open(ASql, {AMatchId}));
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList fields;
            for (int i = 0; i < query.FieldCount(); ++i)
                fields << query.AsString(i);
            rows << fields.join(u'|');
        }
    };
    add(QStringLiteral("SELECT PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs FROM SingleStats "
                       "WHERE MatchId=? ORDER BY PlayerId"));
    add(QStringLiteral("SELECT PlayerId,Darts,Outshot,LegNum FROM DartsOut WHERE MatchId=? ORDER BY Id"));
    add(QStringLiteral("SELECT FLegnum,FScoreside,FPointsleft,FLegswon,FSetsWon,FBestOfLegs,FBestOfSets,"
                       "FIsSetActive,FGameType,FPlayerId,FTeamId FROM Savedlegs WHERE FMatchId=? "
                       "ORDER BY FLegnum,FScoreside"));
    add(QStringLiteral("SELECT LegSetL,LegSetR,Gametype FROM Matchlog WHERE Id=?"));
    return rows;
}

// A register of two players, Ann Lee and Bob Hart, and the set-up of a
// singles match of 501 between them (Ann on the left), with helpers that type
// visits into a score window's input box as an operator does.
class ScoreWindowTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"));
        Bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Hart"));
        Setup.GameFormat = 501;
        Setup.MatchType = 0;
        Setup.PlayerLeft = Ann;
        Setup.PlayerRight = Bob;
        Setup.Matchtitle = QStringLiteral("Ann v Bob");
    }

    void TearDown() override
    {
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) {
            return AWindow->property("Tag").isValid() || AWindow->inherits("qov::TfrmStats");
        });
        RegisterTest::TearDown();
    }

    // A legs match of best of ABestOfLegs (0 unlimited), or sets of
    // ABestOfLegs legs when ABestOfSets is above 0.
    void Format(int ABestOfLegs, int ABestOfSets = 0)
    {
        Setup.BestOfLegs = ABestOfLegs;
        Setup.BestOfSets = ABestOfSets;
        Setup.IsSetMatch = ABestOfSets > 0;
        Setup.GameType = ABestOfSets > 0 ? 1 : 0;
    }

    // The operator types a visit and presses Enter.
    static void Type(QLineEdit* AInput, const QString& AText)
    {
        QTest::keyClicks(AInput, AText);
        QTest::keyClick(AInput, Qt::Key_Return);
    }

    // The leg on the two sheets won by AWinner (0 left, 1 right) in nine
    // darts (180, 180, 141); the loser scores 0.
    void WinLeg(QLineEdit* AInput, qov::ScoreSheet& ALeft, qov::ScoreSheet& ARight, int AWinner,
                const std::function<int()>& ASide)
    {
        qov::ScoreSheet& winner = AWinner == 0 ? ALeft : ARight;
        for (int visit = 0; visit < 8; ++visit) {
            if (ASide() != AWinner) {
                Type(AInput, QStringLiteral("0"));
            } else if (winner.PointsLeft() == 141) {
                Script().Darts(3);
                Type(AInput, QStringLiteral("141"));
                return;
            } else {
                Type(AInput, QStringLiteral("180"));
            }
        }
        ADD_FAILURE() << "the leg did not end";
    }

    // The stored rows of a match that two score windows must agree on.
    QStringList StoredRows(int AMatchId) { return StoredMatchRows(Db(), AMatchId); }

    int Ann = 0;
    int Bob = 0;
    qov::TQovSetupGame Setup;
};
