#pragma once

#include "domain/util/QovResult.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace qov {

class DbConnection;

// The figures and the layout of the screen shown after each game of a county
// match, as plain data that the screen shows.

// One player's column: his figures in the match from his statistics row.
struct TCountyStatsSide {
    QString Legs;      // txtLeg1 / txtLeg2
    QString Average;   // ave1 / ave2: "%2f" with "." (empty without points or darts)
    QString Tons;      // ton1 / ton2
    QString TonPlus;   // tonp1 / tonp2
    QString Maxs;      // max1 / max2
    QString BestLeg;   // bleg1 / bleg2: the fewest darts of a won leg
    QString BestShot;  // bs1 / bs2
};
// The column of APlayerId in match AMatchId (averages per dart times
// AFactor); none when he has no statistics row in the match, a failure
// when the rows cannot be read.
Result<std::optional<TCountyStatsSide>> CountyStatsSide(int APlayerId, int AMatchId, int AFactor,
                                                        DbConnection& AConnection);

// The next game of a match of AGamesInMatch games after AGamesPlayed:
// empty when no game follows; "left v right" of the members at index
// AGamesPlayed of both teams (counted from 0) for games 1 to 12; else
// "MATCH END".
QString NextGameText(int AGamesPlayed, int AGamesInMatch, const QStringList& ALeftMembers,
                     const QStringList& ARightMembers);
// The scrolling line of the screen for the upper-cased next-game text: empty
// (the line stops) for a text shorter than 6 characters, else "NEXT: " and
// the text three times, five blanks apart.
QString NextGameScroll(const QString& ANextGame);

// The places of the screen's controls in a window of AWindow (outer size)
// with a client area of AClient; the close button and the logo bring their
// sizes, the scrolling text its height.
struct TCountyStatsLayout {
    QRect Leg1, Leg2, Ave1, Ave2, Player1, Player2;
    QRect Ton1, TonP1, Max1, BestLeg1, BestShot1;
    QRect Ton2, TonP2, Max2, BestLeg2, BestShot2;
    QRect Scroll, Close, Logo;
};
TCountyStatsLayout CountyStatsLayout(QSize AWindow, QSize AClient, int AScrollHeight, QSize AClose, QSize ALogo);

}  // namespace qov
