/*
 * Answers questions about a stored match from its saved legs and checkouts: its format text, the
 * legs of a set, averages, breaks, checkouts and pentathlon points. Every routine runs its own
 * read on the given connection, passes a read error on as a failure and keeps nothing between
 * calls. Findsetnum is the base for the set routines: AverageInSet and LegsInSet first ask it for
 * the leg range and then work within that range.
 */
#include "engine/stats/QovUtilMatch.h"

#include "domain/stats/ScoreSplitter.h"
#include "engine/stats/QovShotDarts.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/records/SavedlegRows.h"
#include "storage/stats/MatchStatsRows.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qov {

// Facts about a stored match read from its saved legs and checkouts.

using namespace Qt::StringLiterals;

// The game type picks the wording, and the numbers come from the stored leg format. An unknown
// game type gives an empty text, the same as a match without legs, so callers cannot tell the two
// apart.
Result<QString> TQovUtil::GetBestofText(int AMatchId, DbConnection& AConnection)
{
    if (AMatchId < 1)
        return QString();
    const Result<std::optional<TSavedlegFormat>> format = ReadSavedlegFormat(AConnection, AMatchId);
    if (!format)
        return Failure{format.error()};
    if (!format.value().has_value())
        return QString();
    const int gameType = format.value()->Gametype;
    const int legCount = format.value()->BestOfLegs;
    const int sets = format.value()->BestOfSets;
    const int matchType = format.value()->MatchType;
    const int playerType = format.value()->Playertype;
    switch (gameType) {
    case 0:
        if (legCount == 0)
            return u"Unlimited number of legs"_s;
        // An even number of legs can end level, for example 3-3 after 6, so the text says "Play 6
        // legs" rather than "Best of 6 legs.".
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
        // Without a stored leg count the number depends on the player type: 25 for an even value,
        // 9 for an odd one.
        return Format(u"Play %d legs"_s, {playerType % 2 == 0 ? 25 : 9});
    case 7:
        if (legCount < 1)
            return u"Unlimited number of legs"_s;
        // The integer division gives the smallest majority: 7 legs are won by the first to 4, 8
        // legs by the first to 5.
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
        // The number is the checkout's place in the list, counted from 1, and not a leg number
        // read from the row.
        const int position = i + 1;
        const QString suffix = position == 1 ? u"st"_s : position == 2 ? u"nd"_s : position == 3 ? u"rd"_s : u"th"_s;
        text += Format(u" %d%s leg %s %d darts - shot %d "_s,
                       {position, suffix, checkout->Player, checkout->Darts, checkout->Shot});
    }
    return text;
}

// Relies on rows in leg order with the two sides of a leg next to each other, and on counters that
// show the score after the leg. Take sets won with two legs, the first over in two legs and the
// second in three: leg 2 shows 1 set and 0 legs, leg 3 shows 1 set and 1 leg, leg 5 shows 2 sets.
// Set 2 then opens at leg 3 and closes at leg 5, giving (3, 5).
Result<QPoint> TQovUtil::Findsetnum(int AMatchId, int ASetnum, DbConnection& AConnection)
{
    const Result<std::vector<TSavedlegCounters>> rows = ReadSavedlegCounters(AConnection, AMatchId);
    if (!rows)
        return Failure{rows.error()};
    int first = 1;
    int last = 1;
    bool found = false;
    bool closed = false;
    int lastLeg = 1;
    // The rows come in pairs: the left and the right side of one leg (a leg
    // stored on one side only ends the list).
    for (std::size_t left = 0; left + 1 < rows.value().size(); left += 2) {
        const TSavedlegCounters& right = rows.value()[left + 1];
        const int setsBoth = rows.value()[left].SetsWon + right.SetsWon;
        const int legsBoth = rows.value()[left].LegsWon + right.LegsWon;
        const int leg = right.Legnum;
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
    const Result<std::vector<TSavedlegScore>> legs =
        ReadPlayerLegScores(AConnection, AMatchId, APlayerId, setLegs.x(), setLegs.y());
    if (!legs)
        return Failure{legs.error()};
    int points = 0;
    int darts = 0;
    for (const TSavedlegScore& leg : legs.value()) {
        points += leg.Points;
        darts += leg.Darts;
    }
    // Points and darts are added up before dividing, so longer legs weigh more: 501 in 15 darts
    // and 501 in 21 give 1002 / 36 = 27.83, not the 28.63 that averaging the two leg averages
    // would give.
    return Average(points, darts, 1);
}

Result<int> TQovUtil::LegsInSet(int AMatchId, int /*APlayerId*/, int ASetnum, DbConnection& AConnection)
{
    const Result<QPoint> found = Findsetnum(AMatchId, ASetnum, AConnection);
    if (!found)
        return Failure{found.error()};
    // Both ends count: legs 3 to 5 are 3 legs. A set that is not found has the range 1 to 1 and so
    // gives 1, not 0.
    return found.value().y() - found.value().x() + 1;
}

Result<void> TQovUtil::PlayerIdsFromMatch(DbConnection& AConnection, int AMatchId, int& ALeft, int& ARight)
{
    // Cleared before the read, so the caller's old values do not survive a failure or a match with
    // fewer than two sides.
    ALeft = 0;
    ARight = 0;
    const Result<std::vector<TSavedlegSide>> sides = ReadSavedlegSides(AConnection, AMatchId, 0);
    if (!sides)
        return Failure{sides.error()};
    if (!sides.value().empty())
        ALeft = sides.value().front().PlayerId;
    if (sides.value().size() > 1)
        ARight = sides.value()[1].PlayerId;
    return {};
}

Result<int> TQovUtil::Lwat(int AMatchId, int APlayerId, int ALegnum, DbConnection& AConnection)
{
    // Each leg the player won (his side left 0) counts once for every other
    // player's side of that leg that used no fewer darts. One pass over the
    // match's sides, grouped by leg, instead of joining the sides with each
    // other: the work grows with the legs, not with their square.
    const Result<std::vector<TSavedlegDarts>> rows = ReadLegDartsOfPlayer(AConnection, AMatchId, APlayerId, ALegnum);
    if (!rows)
        return Failure{rows.error()};
    struct TLegSides {
        std::vector<int> Won;    // darts of the player's won sides
        std::vector<int> Other;  // darts of the other players' sides
    };
    std::map<qint64, TLegSides> legs;
    for (const TSavedlegDarts& row : rows.value()) {
        TLegSides& leg = legs[row.Legnum];
        if (row.WonByPlayer)
            leg.Won.push_back(row.Darts);
        if (row.Other)
            leg.Other.push_back(row.Darts);
    }
    int count = 0;
    // With the throw, the winner has used more darts than the opponent, such as 15 against 12, and
    // the leg is not counted. Against it, the opponent has completed as many visits, 15 against
    // 15, and it is. That is why equal darts must count.
    for (const auto& [legnum, leg] : legs)
        for (const int won : leg.Won)
            count += int(std::count_if(leg.Other.begin(), leg.Other.end(), [won](int AOther) { return won <= AOther; }));
    return count;
}

Result<TQovDartsShots> TQovUtil::OutshotsFromMatch(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    TQovDartsShots result;
    const Result<std::vector<TCheckoutRow>> checkouts =
        ReadMatchCheckouts(AConnection, AMatchId, APlayerId, TCheckoutOrder::ById);
    if (!checkouts)
        return Failure{checkouts.error()};
    QStringList outshots;
    QStringList darts;
    // Both lists grow in the same step, so the first dart count belongs to the first checkout
    // score, and so on. A match without checkouts gives two empty texts.
    for (const TCheckoutRow& checkout : checkouts.value()) {
        outshots << QString::number(checkout.Outshot);
        darts << QString::number(checkout.Darts);
    }
    result.Outshots = outshots.join(u", "_s);
    result.Darts = darts.join(u", "_s);
    return result;
}

Result<int> TQovUtil::GetPentathlonPointsFromMatch(int AMatchId, int APlayerId, DbConnection& AConnection, int AToLeg)
{
    const Result<std::vector<TSavedlegSheet>> legs = ReadPlayerLegSheets(AConnection, AMatchId, APlayerId, AToLeg);
    if (!legs)
        return Failure{legs.error()};
    // One splitter serves all legs and its points are read only after the loop; creating it inside
    // the loop would lose the earlier legs.
    TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
    for (const TSavedlegSheet& leg : legs.value()) {
        splitter.Data().Score = leg.Gridtext;
        splitter.SplitPentathlonScore(leg.LegStartPoints, false);
    }
    return splitter.Data().Scorepoints + splitter.Data().Bonuspoints;
}

}  // namespace qov
