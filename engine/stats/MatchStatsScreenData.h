#pragma once

#include "domain/util/QovResult.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace qov {

class DbConnection;
class ScoreSheet;

// The figures and the layout of the full-screen statistics at the end of a
// match, as plain data that the screen shows.

struct TMatchStatsFigures {
    QString Players;                         // blPlayers: "LEFT * RIGHT"
    QString Legs;                            // labLegs: "%d-%d"
    QString LegsHeader = QStringLiteral("LEGS");
    QString Ave1, Ave2;                      // blAve1, blAve2
    QString Ton1, Ton2;                      // txtTon1, txtTon2
    QString TonPl1, TonPl2;                  // txtTonPl1, txtTonpl2
    QString Max1, Max2;                      // txtMax1, txtMax2
    QString LW1, LW2;                        // labLW1, labLw2: breaks
    QString CountyGames;                     // txtCountylegs: "%d-%d"; empty: not shown
    QString Checkouts;                       // vrScroll
};

// The figures of the match of ALeft and its opponent sheet: legs (or sets,
// with those of the match chain's other matches) won, averages, tons,
// ton-plus, maximums, the breaks as given, and the checkouts of the match
// read on AConnection. County-type games whose sheets restart their
// statistics every game show both teams' totals of the match; County matches
// of men or women the county games each team won.
Result<TMatchStatsFigures> MatchStatsFigures(const ScoreSheet& ALeft, const QString& ALeftName,
                                             const QString& ARightName, const QString& ARightLwat,
                                             const QString& ALeftLwat, DbConnection& AConnection);

// The places of the screen's labels in a window of AWidth x AHeight; the
// players label's header height and label spacing and the scrolling text's
// height come from the controls.
// The frame: its corner pictures of ACorner at the four corners, the top
// and bottom edges between the upper and the lower corners, the left and the
// right edges between them.
struct TMatchStatsLayout {
    QRect Players, Legs, CountyLegs, Logo;
    QRect Ave1, Ave2, Ton1, Ton2, TonPl1, TonPl2, Max1, Max2, LW1, LW2;
    QRect Scroll, Close;
    QRect LeftUpper, RightUpper, BottomLeft, BottomRight, Top, Bottom, Left, Right;
};
TMatchStatsLayout MatchStatsLayout(int AWidth, int AHeight, int APlayersHeader, int APlayersSpacing,
                                   int AScrollHeight, QSize ALogo, QSize AClose, QSize ACorner = {});

// The font size of a label's text after fitting: up to six steps of 5 %
// (rounded) until the text (measured by ATextWidth at a size) fits the
// label's width with 10 pixels to spare; the size of the last step when it
// never fits.
int FitHeaderFontSize(int ASize, int ALabelWidth, const std::function<int(int ASize)>& ATextWidth);

}  // namespace qov
