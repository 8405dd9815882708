/*
 * Gathers the statistics shown at the end of a match as finished texts and works out where the
 * full-screen page places them. MatchStatsFigures starts from the two score sheets and then reads
 * sets, names, team totals and checkouts through the connection; a failed read ends it with that
 * failure, so no half-filled figures reach the caller. MatchStatsLayout and FitHeaderFontSize need
 * no database: they work from sizes in pixels and keep no state, so they can run before or without
 * the figures.
 */
#include "engine/stats/MatchStatsScreenData.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/QovUtil.h"
#include "engine/scoring/StoredMatchReads.h"
#include "engine/stats/QovUtilMatch.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovTeam.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

QString AverageText(const ScoreSheet& ASheet)
{
    const int factor = ASheet.Show3dartAverage() ? 3 : 1;
    const double average = TQovUtil::Average(ASheet.TotalPoints(), ASheet.TotalDarts(), factor);
    return Format(u"%2.2f"_s, {average}).replace(u',', u'.');
}

// The name of a side on the screen: the team entry's display name (its
// team's name when it has none) in team matches, the country in county
// games, else the name given.
Result<QString> SideName(const ScoreSheet& ASheet, const QString& AGiven, DbConnection& AConnection)
{
    switch (ASheet.GameType()) {
    case TGameType::gtTeam:
    case TGameType::gtSixNations: {
        // The entry owns the team, so the name is taken as a QString of its own before the entry
        // goes out of scope.
        const Result<std::unique_ptr<TQovTeamData>> entry =
            LoadTeamData(ASheet.TeamId(), TSaveTeamtype::stFourFiveplayers, AConnection);
        if (!entry)
            return Failure{entry.error()};
        const TTeam& team = entry.value()->Team();
        return team.Display().isEmpty() ? team.TeamName() : team.Display();
    }
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
        return ASheet.PlayerCountry();
    default:
        return AGiven;
    }
}

// Decides both the "RESULT" heading and whether team totals may replace the sheet figures. The
// count of county games is narrower: it is shown for gtCounty alone.
bool CountyKind(TGameType AGame)
{
    return AGame == TGameType::gtCounty || AGame == TGameType::gtSuperLeague || AGame == TGameType::gtCelticCup;
}

// The result of each side: the total legs where the sheets show legs as
// sets, else the sets with those the match chain's other matches brought,
// else the legs.
Result<std::pair<int, int>> SidesWon(const ScoreSheet& ALeft, const ScoreSheet& ARight, DbConnection& AConnection)
{
    // Tested before IsSetActive, so the total legs are shown when both hold. The left sheet's
    // flags decide for both sides, which keeps the two numbers in the same unit.
    if (ALeft.ShowLegsAsSet())
        return std::pair{ALeft.Totalegswon(), ARight.Totalegswon()};
    if (!ALeft.IsSetActive())
        return std::pair{ALeft.LegsWon(), ARight.LegsWon()};
    const Result<TQovlegsets> chain = GetMatchChainTotals(ALeft.MatchID(), AConnection);
    if (!chain)
        return Failure{chain.error()};
    // With sets of 2-1 on the sheets and 3-2 from the chain, the result is 5-3.
    return std::pair{ALeft.SetsWon() + chain.value().LegSet1, ARight.SetsWon() + chain.value().LegSet2};
}

// The figures of both county teams over the whole match, for sheets that
// restarted their statistics with every game.
Result<void> TeamTotals(TMatchStatsFigures& AFigures, const ScoreSheet& ALeft, DbConnection& AConnection)
{
    Result<std::unique_ptr<TQovCounties>> loaded = LoadMatchCounties(ALeft.MatchID(), AConnection);
    if (!loaded)
        return Failure{loaded.error()};
    const std::unique_ptr<TQovCounties> counties = loaded.take();
    const int factor = ALeft.Show3dartAverage() ? 3 : 1;
    // Fills one side's five texts. The legs are read first and a failure returns before any text
    // is assigned; the team's statistics must be filled before Stats() is read. When the right
    // team fails, the left texts are already replaced, so the caller has to drop the figures, as
    // MatchStatsFigures does.
    const auto fill = [&](TQovTeamData& ATeam, QString& ATons, QString& ATonPlus, QString& AMax, QString& ALw,
                          QString& AAverage) -> Result<void> {
        const Result<int> legs = ATeam.LegsWonAgainstTheDarts(ALeft.MatchID(), 0);
        if (!legs)
            return Failure{legs.error()};
        ATeam.FillTeamStats();
        const TQovPlayerStats& stats = ATeam.Stats();
        ATons = QString::number(stats.Tons());
        ATonPlus = QString::number(stats.TonPlus());
        AMax = QString::number(stats.Max());
        ALw = QString::number(legs.value());
        AAverage = Format(u"%2.2f"_s, {TQovUtil::Average(stats.Points(), stats.Darts(), factor)}).replace(u',', u'.');
        return {};
    };
    if (const Result<void> left =
            fill(counties->Team1(), AFigures.Ton1, AFigures.TonPl1, AFigures.Max1, AFigures.LW1, AFigures.Ave1);
        !left)
        return left;
    return fill(counties->Team2(), AFigures.Ton2, AFigures.TonPl2, AFigures.Max2, AFigures.LW2, AFigures.Ave2);
}

// The county games each county team won, in County matches of men or women.
Result<QString> CountyGames(const ScoreSheet& ALeft, DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovCounties>> loaded = LoadMatchCounties(ALeft.MatchID(), AConnection);
    if (!loaded)
        return Failure{loaded.error()};
    const std::unique_ptr<TQovCounties>& counties = loaded.value();
    const Result<int> left = counties->Team1().GetMatchesWon();
    if (!left)
        return Failure{left.error()};
    const Result<int> right = counties->Team2().GetMatchesWon();
    if (!right)
        return Failure{right.error()};
    return Format(u"%d-%d"_s, {left.value(), right.value()});
}

}  // namespace

Result<TMatchStatsFigures> MatchStatsFigures(const ScoreSheet& ALeft, const QString& ALeftName,
                                             const QString& ARightName, const QString& ARightLwat,
                                             const QString& ALeftLwat, DbConnection& AConnection)
{
    // Without an opponent sheet the left one stands in for both sides, so the figures below need
    // no null check.
    const ScoreSheet& right = ALeft.OpponentGrid() ? *ALeft.OpponentGrid() : ALeft;
    TMatchStatsFigures f;
    const Result<std::pair<int, int>> won = SidesWon(ALeft, right, AConnection);
    if (!won)
        return Failure{won.error()};
    const auto [leftWon, rightWon] = won.value();
    f.Legs = Format(u"%d-%d"_s, {leftWon, rightWon});
    f.Ton1 = QString::number(ALeft.Tons());
    f.Ton2 = QString::number(right.Tons());
    f.TonPl1 = QString::number(ALeft.TonPlus());
    f.TonPl2 = QString::number(right.TonPlus());
    f.Max1 = QString::number(ALeft.Maximums());
    f.Max2 = QString::number(right.Maximums());
    // The right side's breaks come before the left side's in the parameter list, the reverse of
    // the names. Both are plain strings, so the compiler would not notice a swap.
    f.LW1 = ALeftLwat;
    f.LW2 = ARightLwat;
    f.Ave1 = AverageText(ALeft);
    f.Ave2 = AverageText(right);
    const Result<QString> leftName = SideName(ALeft, ALeftName, AConnection);
    if (!leftName)
        return Failure{leftName.error()};
    const Result<QString> rightName = SideName(right, ARightName, AConnection);
    if (!rightName)
        return Failure{rightName.error()};
    f.Players = Format(u"%s * %s"_s, {leftName.value(), rightName.value()}).toUpper();
    const TGameType game = ALeft.GameType();
    if (ALeft.IsSetActive())
        f.LegsHeader = CountyKind(game) ? u"RESULT"_s : u"SETS"_s;
    // Has to come after the sheet figures above, because it overwrites the tons, ton-plus,
    // maximums, breaks and averages with team totals. Legs and Players keep their values.
    if (CountyKind(game) && ALeft.Resetstats()) {
        if (const Result<void> totals = TeamTotals(f, ALeft, AConnection); !totals)
            return Failure{totals.error()};
    }
    const TPlayerType player = ALeft.PlayerType();
    if (game == TGameType::gtCounty && (player == TPlayerType::ptMen || player == TPlayerType::ptWomen)) {
        const Result<QString> games = CountyGames(ALeft, AConnection);
        if (!games)
            return Failure{games.error()};
        f.CountyGames = games.value();
    }
    const Result<QString> checkouts = TQovUtil::DartsShotText(ALeft.MatchID(), AConnection);
    if (!checkouts)
        return Failure{checkouts.error()};
    // Limits the scrolling text to its first 1130 characters; a long match loses its last
    // checkouts here.
    f.Checkouts = checkouts.value().left(1130);
    return f;
}

// Each place builds on an earlier one: the players label fixes the top of the legs box, the legs
// box the averages, and the averages the boxes outside them. Moving one assignment above the one
// it reads from would use an empty QRect.
TMatchStatsLayout MatchStatsLayout(int AWidth, int AHeight, int APlayersHeader, int APlayersSpacing,
                                   int AScrollHeight, QSize ALogo, QSize AClose, QSize ACorner)
{
    const int w = AWidth;
    const int h = AHeight;
    const auto centred = [w](int AWidthOf, int ATop, int AHeightOf) {
        return QRect((w - AWidthOf) / 2, ATop, AWidthOf, AHeightOf);
    };
    TMatchStatsLayout l;
    const int playersWidth = w - 70;
    l.Players = centred(playersWidth, 60, Rounded(playersWidth * 0.0468));

    const int legsWidth = Rounded(w * 0.2);
    const int legsTop = APlayersHeader + l.Players.top() + l.Players.height() + APlayersSpacing + 5;
    l.Legs = centred(legsWidth, legsTop, Rounded(legsWidth * 0.34));
    // QRect::bottom() and right() give the last pixel inside the box, one less than top plus
    // height or left plus width. The + 1 makes up for that; the number after it is the real gap.
    l.CountyLegs = centred(legsWidth, l.Legs.bottom() + 1 + 2, l.Legs.height());
    l.Logo = centred(ALogo.width(), h - 40 - ALogo.height(), ALogo.height());

    const int aveWidth = Rounded(w / 8.17);
    const int aveHeight = Rounded(aveWidth * 0.39);
    l.Ave1 = {l.Legs.left() - 5 - aveWidth, legsTop, aveWidth, aveHeight};
    l.Ave2 = {l.Legs.right() + 1 + 5, legsTop, aveWidth, aveHeight};

    const int tonWidth = Rounded(w * 0.068);
    const int maxWidth = Rounded(w * 0.057);
    // Outwards from the averages, 2 pixels apart: tons, ton-plus, 180s and
    // the square breaks.
    int left = l.Ave1.left();
    int right = l.Ave2.right() + 1;
    // Keeps the outer edges reached so far in left and right, so the order of the calls is the
    // order on the screen. At a width of 1920 the left average starts at 528, and the boxes that
    // follow start at 395, 262, 151 and 57; the right side mirrors them and ends at 1863.
    const auto outwards = [&](QRect& ALeftBox, QRect& ARightBox, int AWidthOf) {
        left -= 2 + AWidthOf;
        ALeftBox = {left, legsTop, AWidthOf, aveHeight};
        ARightBox = {right + 2, legsTop, AWidthOf, aveHeight};
        right += 2 + AWidthOf;
    };
    outwards(l.Ton1, l.Ton2, tonWidth);
    outwards(l.TonPl1, l.TonPl2, tonWidth);
    outwards(l.Max1, l.Max2, maxWidth);
    // The breaks boxes are square because they take the height of the averages as their width.
    outwards(l.LW1, l.LW2, aveHeight);

    l.Scroll = {(w - (w - 80)) / 2, (h - AScrollHeight) / 2, w - 80, AScrollHeight};
    l.Close = {w - 35 - AClose.width(), h - 35 - AClose.height(), AClose.width(), AClose.height()};

    const int cw = ACorner.width();
    const int ch = ACorner.height();
    l.LeftUpper = {0, 0, cw, ch};
    l.RightUpper = {w - cw, 0, cw, ch};
    l.BottomLeft = {0, h - ch, cw, ch};
    l.BottomRight = {w - cw, h - ch, cw, ch};
    // The edges fill what the corners leave; in a window smaller than two corners the length stops
    // at 0 instead of turning negative.
    l.Top = {cw, 0, std::max(w - 2 * cw, 0), ch};
    l.Bottom = {cw, h - ch, std::max(w - 2 * cw, 0), ch};
    l.Left = {0, ch, cw, std::max(h - 2 * ch, 0)};
    l.Right = {w - cw, ch, cw, std::max(h - 2 * ch, 0)};
    return l;
}

// The test before a step wants 10 pixels to spare, the one after it accepts anything above 5. With
// text 10 pixels wide per size unit, size 20 in a 196-pixel label drops to 19: 190 + 5 is below
// 196, so 19 is kept although the first test would have asked for 200.
int FitHeaderFontSize(int ASize, int ALabelWidth, const std::function<int(int)>& ATextWidth)
{
    int size = ASize;
    for (int step = 0; step < 6; ++step) {
        if (ALabelWidth >= ATextWidth(size) + 10)
            break;
        size = Rounded(size * 0.95);
        if (ATextWidth(size) + 5 < ALabelWidth)
            break;
    }
    return size;
}

}  // namespace qov
