/*
 * Prepares the screen shown between the games of a county match as plain values: a player's
 * figures as texts, the announcement of the next game and the rectangles of the controls. The text
 * from NextGameText is what NextGameScroll repeats for the scrolling line. Only CountyStatsSide
 * touches the database; the rest depends on its arguments alone.
 */
#include "engine/stats/CountyStatsScreenData.h"

#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"
#include "storage/stats/MatchStatsRows.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The top of the legs and averages, below their headers.
constexpr int FiguresTop = 40;

}  // namespace

Result<std::optional<TCountyStatsSide>> CountyStatsSide(int APlayerId, int AMatchId, int AFactor,
                                                        DbConnection& AConnection)
{
    const Result<std::optional<TSingleStatsWithBestLeg>> read =
        ReadSingleStatsWithBestLeg(AConnection, AMatchId, APlayerId);
    if (!read)
        return Failure{read.error()};
    // A player without a row is no error: the caller gets an empty optional and can tell it from a
    // failed read.
    if (!read.value().has_value())
        return std::optional<TCountyStatsSide>();
    const TSingleStatsCounters& row = read.value()->Counters;
    TCountyStatsSide side;
    side.Legs = QString::number(row.Legswon);
    side.BestShot = QString::number(row.BestShot);
    const qint64 darts = row.Darts;
    const qint64 points = row.Points;
    // The test prevents a division by zero and leaves the text empty before the first throw. 501
    // points with 15 darts and factor 3 give 33.4 * 3 = 100.2. A decimal comma is turned into a
    // point.
    if (darts > 0 && points > 0)
        side.Average = Format(u"%2f"_s, {double(points) / double(darts) * AFactor}).replace(u',', u'.');
    side.Tons = QString::number(row.Tons);
    side.TonPlus = QString::number(row.Tonplus);
    side.Maxs = QString::number(row.Maxs);
    side.BestLeg = QString::number(read.value()->BestLeg);
    return std::optional<TCountyStatsSide>(side);
}

QString NextGameText(int AGamesPlayed, int AGamesInMatch, const QStringList& ALeftMembers,
                     const QStringList& ARightMembers)
{
    // Tested first, so a finished match gives an empty text and not "MATCH END".
    if (AGamesPlayed >= AGamesInMatch)
        return {};
    if (AGamesPlayed < 1 || AGamesPlayed > 12)
        return u"MATCH END"_s;
    // The number of games played is also the index of the next one: after 3 games, index 3 is the
    // fourth member. A missing member gives an empty name.
    return ALeftMembers.value(AGamesPlayed) + u" v "_s + ARightMembers.value(AGamesPlayed);
}

QString NextGameScroll(const QString& ANextGame)
{
    // With both names missing the text is just " v ", 3 characters, and stops the line; "MATCH
    // END" has 9 and scrolls.
    if (ANextGame.size() < 6)
        return {};
    const QString once = u"NEXT: "_s + ANextGame;
    const QString gap(5, u' ');
    return once + gap + once + gap + once;
}

TCountyStatsLayout CountyStatsLayout(QSize AWindow, QSize AClient, int AScrollHeight, QSize AClose, QSize ALogo)
{
    const double w = AWindow.width();
    const double h = AWindow.height();
    const int cw = AClient.width();
    const int ch = AClient.height();
    TCountyStatsLayout l;

    // Sizes scale with the outer window, while positions are taken from the middle of the client
    // area.
    const int legWidth = Rounded(w / 11.36);
    const int legHeight = Rounded(h / 10.78);
    l.Leg1 = QRect(cw / 2 - legWidth - 5, FiguresTop, legWidth, legHeight);
    // QRect::right() is the last column inside, so + 1 gives the true edge. With cw 1000 and
    // legWidth 100, Leg1 covers 395 to 494 and Leg2 starts at 505, 5 from the middle on both
    // sides.
    l.Leg2 = QRect(l.Leg1.right() + 1 + 10, FiguresTop, legWidth, legHeight);

    const int aveWidth = Rounded(w / 7);
    const int aveHeight = Rounded(h / 15.5);
    l.Ave1 = QRect(l.Leg1.left() - 3 - aveWidth, FiguresTop, aveWidth, aveHeight);
    l.Ave2 = QRect(l.Leg2.right() + 1 + 3, FiguresTop, aveWidth, aveHeight);

    const int playerWidth = Rounded(w * 0.488);
    const int playerHeight = Rounded(h / 13.77);
    const int playerTop = l.Leg1.bottom() + 1 + 27;
    l.Player1 = QRect(cw / 2 - playerWidth + 1, playerTop, playerWidth, playerHeight);
    l.Player2 = QRect(cw / 2 + 1, playerTop, playerWidth, playerHeight);

    const int figureWidth = Rounded(w / 9.2);
    const int figureHeight = Rounded(h / 11.81);
    int top = l.Player1.bottom() + 1 + 3;
    // The order of the pairs is the order of the rows from top to bottom. BestShot has to stay
    // last, because the scrolling line is placed below it.
    for (auto [left, right] : {std::pair{&l.Ton1, &l.Ton2}, {&l.TonP1, &l.TonP2}, {&l.Max1, &l.Max2},
                               {&l.BestLeg1, &l.BestLeg2}, {&l.BestShot1, &l.BestShot2}}) {
        *left = QRect(cw / 2 - 5 - figureWidth, top, figureWidth, figureHeight);
        *right = QRect(cw / 2 + 5, top, figureWidth, figureHeight);
        top += figureHeight + 3;
    }

    l.Scroll = QRect(30, l.BestShot1.bottom() + 1 + 4, cw - 60, AScrollHeight);
    l.Close = QRect(cw - 2 - AClose.width(), ch - 2 - AClose.height(), AClose.width(), AClose.height());
    // Hangs on the close button, which is fixed to the bottom right corner, so Close must be set
    // first.
    l.Logo = QRect((cw - ALogo.width()) / 2, l.Close.top() - 2 - ALogo.height(), ALogo.width(), ALogo.height());
    return l;
}

}  // namespace qov
