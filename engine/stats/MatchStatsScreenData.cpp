#include "engine/stats/MatchStatsScreenData.h"

#include "domain/scoring/ScoreSheet.h"
#include "domain/util/QovUtil.h"
#include "engine/stats/QovUtilMatch.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovTeam.h"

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
QString SideName(const ScoreSheet& ASheet, const QString& AGiven, DbConnection& AConnection)
{
    switch (ASheet.GameType()) {
    case TGameType::gtTeam:
    case TGameType::gtSixNations: {
        const std::unique_ptr<TQovTeamData> entry =
            LoadTeamData(ASheet.TeamId(), TSaveTeamtype::stFourFiveplayers, AConnection);
        if (!entry)
            return AGiven;
        return entry->Team().Display().isEmpty() ? entry->Team().TeamName() : entry->Team().Display();
    }
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
        return ASheet.PlayerCountry();
    default:
        return AGiven;
    }
}

int Won(const ScoreSheet& ASheet)
{
    if (ASheet.IsSetActive())
        return ASheet.SetsWon();
    return ASheet.ShowLegsAsSet() ? ASheet.Totalegswon() : ASheet.LegsWon();
}

}  // namespace

TMatchStatsFigures MatchStatsFigures(const ScoreSheet& ALeft, const QString& ALeftName, const QString& ARightName,
                                     const QString& ARightLwat, const QString& ALeftLwat, DbConnection& AConnection)
{
    const ScoreSheet& right = ALeft.OpponentGrid() ? *ALeft.OpponentGrid() : ALeft;
    TMatchStatsFigures f;
    f.Legs = Format(u"%d-%d"_s, {Won(ALeft), Won(right)});
    f.Ton1 = QString::number(ALeft.Tons());
    f.Ton2 = QString::number(right.Tons());
    f.TonPl1 = QString::number(ALeft.TonPlus());
    f.TonPl2 = QString::number(right.TonPlus());
    f.Max1 = QString::number(ALeft.Maximums());
    f.Max2 = QString::number(right.Maximums());
    f.LW1 = ALeftLwat;
    f.LW2 = ARightLwat;
    f.Ave1 = AverageText(ALeft);
    f.Ave2 = AverageText(right);
    f.Players = Format(u"%s * %s"_s, {SideName(ALeft, ALeftName, AConnection), SideName(right, ARightName, AConnection)})
                    .toUpper();
    if (ALeft.IsSetActive()) {
        const TGameType game = ALeft.GameType();
        const bool county = game == TGameType::gtCounty || game == TGameType::gtSuperLeague
                            || game == TGameType::gtCelticCup;
        f.LegsHeader = county ? u"RESULT"_s : u"SETS"_s;
    }
    f.Checkouts = TQovUtil::DartsShotText(ALeft.MatchID(), AConnection).left(1130);
    return f;
}

TMatchStatsLayout MatchStatsLayout(int AWidth, int AHeight, int APlayersHeader, int APlayersSpacing,
                                   int AScrollHeight, QSize ALogo, QSize AClose)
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
    const auto outwards = [&](QRect& ALeftBox, QRect& ARightBox, int AWidthOf) {
        left -= 2 + AWidthOf;
        ALeftBox = {left, legsTop, AWidthOf, aveHeight};
        ARightBox = {right + 2, legsTop, AWidthOf, aveHeight};
        right += 2 + AWidthOf;
    };
    outwards(l.Ton1, l.Ton2, tonWidth);
    outwards(l.TonPl1, l.TonPl2, tonWidth);
    outwards(l.Max1, l.Max2, maxWidth);
    outwards(l.LW1, l.LW2, aveHeight);

    l.Scroll = {(w - (w - 80)) / 2, (h - AScrollHeight) / 2, w - 80, AScrollHeight};
    l.Close = {w - 35 - AClose.width(), h - 35 - AClose.height(), AClose.width(), AClose.height()};
    return l;
}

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
