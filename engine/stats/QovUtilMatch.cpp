#include "engine/stats/QovUtilMatch.h"

#include "domain/stats/ScoreSplitter.h"
#include "engine/stats/QovShotDarts.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/QovUtilDatabase.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qov {

// Facts about a stored match read from its saved legs and checkouts.

using namespace Qt::StringLiterals;

namespace savedlegsCol = columns::savedlegs;
namespace dartsout = columns::dartsout;

Result<QString> TQovUtil::GetBestofText(int AMatchId, DbConnection& AConnection)
{
    if (AMatchId < 1)
        return QString();
    DbQuery query(&AConnection);
    // The player type is not kept with the legs; the match log holds it.
    const QString sql = u"SELECT S.FGametype,S.FBestOfLegs,S.FBestOfSets,S.FMatchType,M.Playertype "
                        u"FROM Savedlegs AS S LEFT JOIN Matchlog AS M ON M.Id=S.FMatchId "
                        u"WHERE S.FMatchId=? ORDER BY S.FLegnum,S.FScoreside LIMIT 1"_s;
    if (!query.Open(sql, {AMatchId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return QString();
    const int gameType = query.AsInteger(savedlegsCol::FGametype);
    const int legCount = query.AsInteger(savedlegsCol::FBestOfLegs);
    const int sets = query.AsInteger(savedlegsCol::FBestOfSets);
    const int matchType = query.AsInteger(savedlegsCol::FMatchType);
    const int playerType = query.AsInteger(columns::matchlog::Playertype);
    switch (gameType) {
    case 0:
        if (legCount == 0)
            return u"Unlimited number of legs"_s;
        if ((matchType == 0 || matchType == 1) && legCount % 2 == 0)
            return Format(u"Play %d legs"_s, {legCount});
        return Format(u"Best of %d legs."_s, {legCount});
    case 1:
        return Format(u"Best of %s sets, %d legs."_s,
                            {sets == 0 ? u"unlimited."_s : QString::number(sets), legCount});
    case 2:
        return Format(u"Best of %d legs."_s, {legCount});
    case 4:
        if (legCount != 0)
            return Format(u"Best of %d legs."_s, {legCount});
        return Format(u"Play %d legs"_s, {playerType % 2 == 0 ? 25 : 9});
    case 7:
        if (legCount < 1)
            return u"Unlimited number of legs"_s;
        return Format(u"%d legs, or first to %d legs"_s, {legCount, legCount / 2 + 1});
    case 3:
    case 5:
    case 6:
    case 9:
        return Format(u"%d sets, %d legs."_s, {sets, legCount});
    default:
        return QString();
    }
}

Result<QString> TQovUtil::DartsShotText(int AMatchId, DbConnection& AConnection)
{
    TQovShotDartsList checkouts;
    if (const Result<void> filled = checkouts.FillShotsAndDarts(AMatchId, AConnection); !filled)
        return Failure{filled.error()};
    QString text;
    for (int i = 0; i < checkouts.Count(); ++i) {
        const TQovShotDarts* checkout = checkouts.Dataline(i);
        const int position = i + 1;
        const QString suffix = position == 1 ? u"st"_s : position == 2 ? u"nd"_s : position == 3 ? u"rd"_s : u"th"_s;
        text += Format(u" %d%s leg %s %d darts - shot %d "_s,
                       {position, suffix, checkout->Player, checkout->Darts, checkout->Shot});
    }
    return text;
}

Result<QPoint> TQovUtil::Findsetnum(int AMatchId, int ASetnum, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    int first = 1;
    int last = 1;
    bool found = false;
    bool closed = false;
    int lastLeg = 1;
    if (!query.Open(u"SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside"_s, {AMatchId}))
        return Failure{query.LastError()};
    {
        query.First();
        // The rows come in pairs: the left and the right side of one leg.
        while (!query.Eof()) {
            const int setsLeft = query.AsInteger(savedlegsCol::FSetsWon);
            const int legsLeft = query.AsInteger(savedlegsCol::FLegswon);
            query.Next();
            if (query.Eof())
                break;  // a leg stored on one side only
            const int setsBoth = setsLeft + query.AsInteger(savedlegsCol::FSetsWon);
            const int legsBoth = legsLeft + query.AsInteger(savedlegsCol::FLegswon);
            const int leg = query.AsInteger(savedlegsCol::FLegnum);
            lastLeg = leg;
            // The leg that closed the previous set has its legs counts back at
            // 0 and does not open the next one.
            if (!found && ASetnum == setsBoth + 1 && (ASetnum < 2 || legsBoth > 0)) {
                found = true;
                first = leg;
            }
            if (found && ASetnum == setsBoth) {
                last = leg;
                closed = true;
                break;
            }
            query.Next();
        }
    }
    // A set still in play runs to the last stored leg.
    if (found && !closed)
        last = lastLeg;
    return QPoint(first, last);
}

Result<double> TQovUtil::AverageInSet(int AMatchId, int APlayerId, int ASetnum, DbConnection& AConnection)
{
    const Result<QPoint> found = Findsetnum(AMatchId, ASetnum, AConnection);
    if (!found)
        return Failure{found.error()};
    const QPoint setLegs = found.value();
    DbQuery query(&AConnection);
    const QString sql = u"SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? AND FLegnum BETWEEN ? AND ?"
                        u"  ORDER BY FLegnum,FScoreside"_s;
    if (!query.Open(sql, {AMatchId, APlayerId, setLegs.x(), setLegs.y()}))
        return Failure{query.LastError()};
    int points = 0;
    int darts = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        points += query.AsInteger(savedlegsCol::FTotalInLeg);
        darts += query.AsInteger(savedlegsCol::FDartsUsed);
    }
    return Average(points, darts, 1);
}

Result<int> TQovUtil::LegsInSet(int AMatchId, int /*APlayerId*/, int ASetnum, DbConnection& AConnection)
{
    const Result<QPoint> found = Findsetnum(AMatchId, ASetnum, AConnection);
    if (!found)
        return Failure{found.error()};
    return found.value().y() - found.value().x() + 1;
}

Result<void> TQovUtil::PlayerIdsFromMatch(DbConnection& AConnection, int AMatchId, int& ALeft, int& ARight)
{
    ALeft = 0;
    ARight = 0;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT FPlayerId FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside LIMIT 2"_s,
                    {AMatchId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    query.First();
    ALeft = query.AsInteger(savedlegsCol::FPlayerId);
    query.Next();
    if (!query.Eof())
        ARight = query.AsInteger(savedlegsCol::FPlayerId);
    return {};
}

Result<int> TQovUtil::Lwat(int AMatchId, int APlayerId, int ALegnum, DbConnection& AConnection)
{
    // Each leg the player won (his side left 0) counts once for every other
    // player's side of that leg that used no fewer darts. One pass over the
    // match's sides, grouped by leg, instead of joining the sides with each
    // other: the work grows with the legs, not with their square.
    const QString sql = u"SELECT FLegnum, FDartsUsed, FPointsleft=0 AND FPlayerId=:PlayerId AS Won, "
                        u"FPlayerId<>:PlayerId AS Other FROM Savedlegs WHERE FMatchId=:MatchId AND FLegnum IS NOT NULL"_s
                        + (ALegnum > 0 ? u" AND FLegnum<=:Legnum"_s : QString());
    DbParams params;
    params.bind(u"MatchId"_s, AMatchId).bind(u"PlayerId"_s, APlayerId);
    if (ALegnum > 0)
        params.bind(u"Legnum"_s, ALegnum);
    DbQuery query(&AConnection);
    if (!query.Open(sql, params))
        return Failure{query.LastError()};
    struct TLegSides {
        std::vector<int> Won;    // darts of the player's won sides
        std::vector<int> Other;  // darts of the other players' sides
    };
    std::map<qint64, TLegSides> legs;
    for (query.First(); !query.Eof(); query.Next()) {
        TLegSides& leg = legs[query.Value(0).toLongLong()];
        const int darts = query.Value(1).toInt();
        if (query.Value(2).toInt() == 1)
            leg.Won.push_back(darts);
        if (query.Value(3).toInt() == 1)
            leg.Other.push_back(darts);
    }
    int count = 0;
    for (const auto& [legnum, leg] : legs)
        for (const int won : leg.Won)
            count += int(std::count_if(leg.Other.begin(), leg.Other.end(), [won](int AOther) { return won <= AOther; }));
    return count;
}

Result<TQovDartsShots> TQovUtil::OutshotsFromMatch(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    TQovDartsShots result;
    DbParams params;
    params.bind(u"MatchId"_s, AMatchId);
    QString filter;
    if (APlayerId > 0) {
        filter = u" AND PlayerId=:PlayerId"_s;
        params.bind(u"PlayerId"_s, APlayerId);
    }
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT * FROM DartsOut WHERE MatchId=:MatchId"_s + filter + u"  ORDER BY Id"_s, params))
        return Failure{query.LastError()};
    QStringList outshots;
    QStringList darts;
    for (query.First(); !query.Eof(); query.Next()) {
        outshots << QString::number(query.AsInteger(dartsout::Outshot));
        darts << QString::number(query.AsInteger(dartsout::Darts));
    }
    result.Outshots = outshots.join(u", "_s);
    result.Darts = darts.join(u", "_s);
    return result;
}

Result<int> TQovUtil::GetPentathlonPointsFromMatch(int AMatchId, int APlayerId, DbConnection& AConnection, int AToLeg)
{
    QStringList lines{u"SELECT * FROM Savedlegs WHERE "_s, u"FMatchId=:MatchId AND FPlayerId=:PlayerId"_s,
                      u" AND FIsSetActive=0"_s};
    DbParams params;
    params.bind(u"MatchId"_s, AMatchId).bind(u"PlayerId"_s, APlayerId);
    if (AToLeg > 0) {
        lines << u" AND FLegnum<=:Legnum"_s;
        params.bind(u"Legnum"_s, AToLeg);
    }
    lines << u" ORDER BY FLegnum"_s;
    DbQuery query(&AConnection);
    if (!query.Open(lines.join(u"\r\n"_s), params))
        return Failure{query.LastError()};
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    for (query.First(); !query.Eof(); query.Next()) {
        splitter.Data().Score = query.AsString(savedlegsCol::Gridtext);
        splitter.SplitPentathlonScore(query.AsInteger(savedlegsCol::FLegStartPoints), false);
    }
    return splitter.Data().Scorepoints + splitter.Data().Bonuspoints;
}

}  // namespace qov
