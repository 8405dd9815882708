/*
 * Answers questions about one stored match from its saved legs and checkouts: the format as text,
 * the legs of a set, averages, checkout lists and points. Most functions take ownership of a
 * query, run one SELECT on it and free it on return; a missing query or a failed SELECT gives an
 * empty or zero result. The set functions share Findsetnum, which borrows the query and closes it
 * so that the caller can open its next SELECT on the same object.
 */
#include "stats/QovUtilMatch.h"

#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "stats/QovShotDarts.h"
#include "stats/values/ScoreSplitter.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qov {

// Facts about a stored match read from its saved legs and checkouts.

using namespace Qt::StringLiterals;

QString TQovUtil::GetBestofText(int AMatchId, std::unique_ptr<DbQuery> AQuery)
{
    if (AMatchId < 1 || !AQuery)
        return QString();
    // The player type is not kept with the legs; the match log holds it.
    const QString sql = u"SELECT S.FGametype,S.FBestOfLegs,S.FBestOfSets,S.FMatchType,M.Playertype "
                        u"FROM Savedlegs AS S LEFT JOIN Matchlog AS M ON M.Id=S.FMatchId "
                        u"WHERE S.FMatchId=? ORDER BY S.FLegnum,S.FScoreside LIMIT 1"_s;
    // One leg row is enough, since only the match's format is read from it. The LEFT JOIN keeps
    // that row even when the match log has no entry.
    if (!AQuery->Open(sql, {AMatchId}) || AQuery->IsEmpty())
        return QString();
    const int gameType = AQuery->AsInteger(u"FGametype"_s);
    const int legs = AQuery->AsInteger(u"FBestOfLegs"_s);
    const int sets = AQuery->AsInteger(u"FBestOfSets"_s);
    const int matchType = AQuery->AsInteger(u"FMatchType"_s);
    const int playerType = AQuery->AsInteger(u"Playertype"_s);
    switch (gameType) {
    case 0:
        if (legs == 0)
            return u"Unlimited number of legs"_s;
        // For these two match types an even number is a fixed count: 10 legs give "Play 10 legs",
        // 11 give "Best of 11 legs."
        if ((matchType == 0 || matchType == 1) && legs % 2 == 0)
            return Format(u"Play %d legs"_s, {legs});
        return Format(u"Best of %d legs."_s, {legs});
    case 1:
        // The sets go in as text, because 0 is shown as a word instead of a number.
        return Format(u"Best of %s sets, %d legs."_s,
                            {sets == 0 ? u"unlimited."_s : QString::number(sets), legs});
    case 2:
        return Format(u"Best of %d legs."_s, {legs});
    case 4:
        if (legs != 0)
            return Format(u"Best of %d legs."_s, {legs});
        // Without a stored number of legs, the player type decides: an even one gives 25, an odd
        // one 9.
        return Format(u"Play %d legs"_s, {playerType % 2 == 0 ? 25 : 9});
    case 7:
        if (legs < 1)
            return u"Unlimited number of legs"_s;
        // Integer division gives the majority: 7 legs need 7 / 2 + 1 = 4, and 8 legs need 5.
        return Format(u"%d legs, or first to %d legs"_s, {legs, legs / 2 + 1});
    case 3:
    case 5:
    case 6:
    case 9:
        return Format(u"%d sets, %d legs."_s, {sets, legs});
    default:
        return QString();
    }
}

// Writes one phrase per checkout in list order. The leg number shown is the place in that list,
// counted from 1, and each phrase carries its own leading and trailing space.
QString TQovUtil::DartsShotText(int AMatchId, std::unique_ptr<DbQuery> AQuery)
{
    TQovShotDartsList checkouts;
    checkouts.FillShotsAndDarts(AMatchId, std::move(AQuery));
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

// Returns the first leg of a set in x and the last in y, both inclusive. The sets won by both
// sides are added up, which tells how many sets were complete after each leg. If no leg opens the
// set, the result is {1, 1}.
QPoint TQovUtil::Findsetnum(int AMatchId, int ASetnum, DbQuery& AQuery)
{
    int first = 1;
    int last = 1;
    bool found = false;
    bool closed = false;
    int lastLeg = 1;
    if (AQuery.Open(u"SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside"_s, {AMatchId})) {
        AQuery.First();
        // The rows come in pairs: the left and the right side of one leg.
        while (!AQuery.Eof()) {
            // The left side's values are read before Next(), because the query then stands on the
            // right side's row.
            const int setsLeft = AQuery.AsInteger(u"FSetsWon"_s);
            const int legsLeft = AQuery.AsInteger(u"FLegswon"_s);
            AQuery.Next();
            if (AQuery.Eof())
                break;  // a leg stored on one side only
            const int setsBoth = setsLeft + AQuery.AsInteger(u"FSetsWon"_s);
            const int legsBoth = legsLeft + AQuery.AsInteger(u"FLegswon"_s);
            const int leg = AQuery.AsInteger(u"FLegnum"_s);
            lastLeg = leg;
            // The leg that closed the previous set has its legs counts back at
            // 0 and does not open the next one.
            if (!found && ASetnum == setsBoth + 1 && (ASetnum < 2 || legsBoth > 0)) {
                found = true;
                first = leg;
            }
            // The set ends with the leg that raises the completed sets to its own number: if leg 6
            // brings the total to 2, set 2 is {4, 6}.
            if (found && ASetnum == setsBoth) {
                last = leg;
                closed = true;
                break;
            }
            AQuery.Next();
        }
    }
    // A set still in play runs to the last stored leg.
    if (found && !closed)
        last = lastLeg;
    // The callers that go on to read legs open another SELECT on this query.
    AQuery.Close();
    return {first, last};
}

// Finds the leg range of the set first, then reads only this player's rows within it. Both SELECTs
// run one after the other on the same query.
double TQovUtil::AverageInSet(int AMatchId, int APlayerId, int ASetnum, std::unique_ptr<DbQuery> AQuery)
{
    if (!AQuery)
        return 0;
    const QPoint legs = Findsetnum(AMatchId, ASetnum, *AQuery);
    const QString sql = u"SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? AND FLegnum BETWEEN ? AND ?"
                        u"  ORDER BY FLegnum,FScoreside"_s;
    if (!AQuery->Open(sql, {AMatchId, APlayerId, legs.x(), legs.y()}))
        return 0;
    int points = 0;
    int darts = 0;
    for (AQuery->First(); !AQuery->Eof(); AQuery->Next()) {
        points += AQuery->AsInteger(u"FTotalInLeg"_s);
        darts += AQuery->AsInteger(u"FDartsUsed"_s);
    }
    // Points and darts are totalled over the set and averaged once, so the result is not a mean of
    // the leg averages.
    return Average(points, darts, 1);
}

int TQovUtil::LegsInSet(int AMatchId, int /*APlayerId*/, int ASetnum, std::unique_ptr<DbQuery> AQuery)
{
    if (!AQuery)
        return 0;
    const QPoint legs = Findsetnum(AMatchId, ASetnum, *AQuery);
    // Both ends belong to the set, hence the + 1: legs 4 to 6 are 3 legs.
    return legs.y() - legs.x() + 1;
}

void TQovUtil::PlayerIdsFromMatch(std::unique_ptr<DbQuery> AQuery, int AMatchId, int& ALeft, int& ARight)
{
    // Cleared first, so that each early return leaves both ids at 0.
    ALeft = 0;
    ARight = 0;
    if (!AQuery
        || !AQuery->Open(u"SELECT FPlayerId FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside LIMIT 2"_s,
                         {AMatchId})
        || AQuery->IsEmpty())
        return;
    AQuery->First();
    ALeft = AQuery->AsInteger(u"FPlayerId"_s);
    // The second row is the other side of the first leg. With a single stored row, the right id
    // stays 0.
    AQuery->Next();
    if (!AQuery->Eof())
        ARight = AQuery->AsInteger(u"FPlayerId"_s);
}

// A leg number of 0 or below takes in the whole match; a positive one stops after that leg.
int TQovUtil::Lwat(int AMatchId, int APlayerId, int ALegnum, std::unique_ptr<DbQuery> AQuery)
{
    if (!AQuery)
        return 0;
    // Each leg the player won (his side left 0) counts once for every other
    // player's side of that leg that used no fewer darts. One pass over the
    // match's sides, grouped by leg, instead of joining the sides with each
    // other: the work grows with the legs, not with their square.
    const QString sql = u"SELECT FLegnum, FDartsUsed, FPointsleft=0 AND FPlayerId=:PlayerId AS Won, "
                        u"FPlayerId<>:PlayerId AS Other FROM Savedlegs WHERE FMatchId=:MatchId AND FLegnum IS NOT NULL"_s
                        + (ALegnum > 0 ? u" AND FLegnum<=:Legnum"_s : QString());
    DbParams params;
    params.bind(u"MatchId"_s, AMatchId).bind(u"PlayerId"_s, APlayerId);
    // Bound only when the SQL text above contains the placeholder, so the condition must be the
    // same in both places.
    if (ALegnum > 0)
        params.bind(u"Legnum"_s, ALegnum);
    if (!AQuery->Open(sql, params))
        return 0;
    struct TLegSides {
        std::vector<int> Won;    // darts of the player's won sides
        std::vector<int> Other;  // darts of the other players' sides
    };
    std::map<qint64, TLegSides> legs;
    for (AQuery->First(); !AQuery->Eof(); AQuery->Next()) {
        // Columns are read by position, so the order in the SELECT matters: leg number, darts,
        // won, other. The map creates a leg's entry at its first row.
        TLegSides& leg = legs[AQuery->Value(0).toLongLong()];
        const int darts = AQuery->Value(1).toInt();
        if (AQuery->Value(2).toInt() == 1)
            leg.Won.push_back(darts);
        if (AQuery->Value(3).toInt() == 1)
            leg.Other.push_back(darts);
    }
    int count = 0;
    // If the player won a leg in 15 darts and the other sides used 18, 15 and 12, the leg adds 2:
    // a tie counts, the 12 does not.
    for (const auto& [legnum, leg] : legs)
        for (const int won : leg.Won)
            count += int(std::count_if(leg.Other.begin(), leg.Other.end(), [won](int AOther) { return won <= AOther; }));
    return count;
}

// Gives a match's checkouts as two comma-separated texts, one with the scores and one with the
// darts. Both are filled from the same row in the same pass, so equal places belong together: 40
// in 2 darts and 100 in 3 give "40, 100" and "2, 3".
TQovDartsShots TQovUtil::OutshotsFromMatch(int AMatchId, int APlayerId, std::unique_ptr<DbQuery> AQuery)
{
    TQovDartsShots result;
    if (!AQuery)
        return result;
    DbParams params;
    params.bind(u"MatchId"_s, AMatchId);
    QString filter;
    // A player id of 0 or below leaves the filter out and lists the checkouts of all players in
    // the match.
    if (APlayerId > 0) {
        filter = u" AND PlayerId=:PlayerId"_s;
        params.bind(u"PlayerId"_s, APlayerId);
    }
    if (!AQuery->Open(u"SELECT * FROM DartsOut WHERE MatchId=:MatchId"_s + filter + u"  ORDER BY Id"_s, params))
        return result;
    QStringList outshots;
    QStringList darts;
    for (AQuery->First(); !AQuery->Eof(); AQuery->Next()) {
        outshots << QString::number(AQuery->AsInteger(u"Outshot"_s));
        darts << QString::number(AQuery->AsInteger(u"Darts"_s));
    }
    result.Outshots = outshots.join(u", "_s);
    result.Darts = darts.join(u", "_s);
    return result;
}

// Works the points out again from the score text stored with each leg. AToLeg limits the legs
// read, and 0 or below reads them all.
int TQovUtil::GetPentathlonPointsFromMatch(int AMatchId, int APlayerId, std::unique_ptr<DbQuery> AQuery, int AToLeg)
{
    if (!AQuery)
        return 0;
    QStringList lines{u"SELECT * FROM Savedlegs WHERE "_s, u"FMatchId=:MatchId AND FPlayerId=:PlayerId"_s,
                      u" AND FIsSetActive=0"_s};
    DbParams params;
    params.bind(u"MatchId"_s, AMatchId).bind(u"PlayerId"_s, APlayerId);
    if (AToLeg > 0) {
        lines << u" AND FLegnum<=:Legnum"_s;
        params.bind(u"Legnum"_s, AToLeg);
    }
    // Added last, since the optional leg condition has to stand before ORDER BY.
    lines << u" ORDER BY FLegnum"_s;
    if (!AQuery->Open(lines.join(u"\r\n"_s), params))
        return 0;
    TQovScoresplitter splitter;
    for (AQuery->First(); !AQuery->Eof(); AQuery->Next()) {
        // The text has to be in place before the split, which works on the splitter's own data.
        // One splitter takes all legs in turn, and its score and bonus points are read once after
        // the last.
        splitter.Data().Score = AQuery->AsString(u"Gridtext"_s);
        splitter.SplitPentathlonScore(AQuery->AsInteger(u"FLegStartPoints"_s), false);
    }
    return splitter.Data().Scorepoints + splitter.Data().Bonuspoints;
}

}  // namespace qov
