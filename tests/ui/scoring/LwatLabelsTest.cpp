/*
 * Stores one four-leg match and checks the counts two labels show for its players, in both orders
 * of the players, with either label missing and with no match at all.
 */
#include "ui/scoring/LwatLabels.h"

#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/widgets/QovLabel.h"

using namespace qov;

class LwatLabels : public MatchDatabaseTest {};

TEST_F(LwatLabels, EachLabelShowsItsPlayersLegsWonAgainstTheThrow)
{
    const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0,
                                          false, Db()).value();
    // Player 11 wins leg 1 in 12 darts against 15 and leg 3 in 15 against
    // 15; player 22 wins leg 2 in 15 against 15 and leg 4 in 18 against 15.
    Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FPointsleft,FDartsUsed) VALUES "
                        "(?,1,0,11,0,12),(?,1,1,22,40,15),(?,2,0,11,32,15),(?,2,1,22,0,15),(?,3,0,11,0,15),"
                        "(?,3,1,22,20,15),(?,4,0,11,8,15),(?,4,1,22,0,18)"),
         {match, match, match, match, match, match, match, match});
    TQovLabel left;
    TQovLabel right;
    // The expected 2 and 1 fit a count of legs whose winner used no fewer darts than the loser:
    // legs 2 and 4 for player 22, leg 3 for player 11, while leg 1 (12 against 15) adds to
    // neither.
    ShowLwatLabels(&left, &right, match, 22, 11);
    EXPECT_EQ(left.Caption(), QStringLiteral("2"));
    EXPECT_EQ(right.Caption(), QStringLiteral("1"));
    // The players are swapped, so the right label must now follow player 22.
    ShowLwatLabels(nullptr, &right, match, 11, 22);
    EXPECT_EQ(right.Caption(), QStringLiteral("2"));
    ShowLwatLabels(&left, nullptr, 0, 22, 11);
    EXPECT_EQ(left.Caption(), QStringLiteral("0")) << "no match, no legs";
}
