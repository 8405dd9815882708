/*
 * Works out figures of one match from its stored legs and hits: the averages of both sides, their
 * percentages at a double and the results of the finished sets. The three classes do not depend on
 * each other. Each is filled by one call that resets its results before it queries, so an object
 * can be filled again for another match; the getters then work on memory alone.
 */
#include "storage/stats/QovMatchFigures.h"

#include "domain/stats/AverageRows.h"
#include "domain/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<void> TQovMatchAverage::FillAverage(int AMatchId, DbConnection& AConnection)
{
    FLeftAve = FRightAve = 0;
    FPlayerleft = FPlayerright = 0;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT FTotalPoints,FTotalDarts,FPlayerId FROM Savedlegs WHERE FMatchId=? "
                    u"ORDER BY FLegnum DESC,FScoreside LIMIT 2"_s,
                    {AMatchId}))
        return Failure{query.LastError()};
    // A match without stored legs ends here with the zeros set above, and that counts as success.
    if (query.RecordCount() != 2)
        return {};
    query.First();
    FLeftAve = TQovUtil::Average(query.AsInteger(columns::savedlegs::FTotalPoints), query.AsInteger(columns::savedlegs::FTotalDarts),
                                 FAvefactor);
    FPlayerleft = query.AsInteger(columns::savedlegs::FPlayerId);
    query.Next();
    FRightAve = TQovUtil::Average(query.AsInteger(columns::savedlegs::FTotalPoints), query.AsInteger(columns::savedlegs::FTotalDarts),
                                  FAvefactor);
    FPlayerright = query.AsInteger(columns::savedlegs::FPlayerId);
    return {};
}

Result<void> TQovHitsondouble::Fill(int AMatchId, int APlayer1, int APlayer2, DbConnection& AConnection)
{
    FPlayerLeft = FPlayerRight = 0;
    DbQuery query(&AConnection);
    for (double* target : {&FPlayerLeft, &FPlayerRight}) {
        // The address of the field being filled decides which player is queried.
        const int player = target == &FPlayerLeft ? APlayer1 : APlayer2;
        // A sum without GROUP BY gives one row even when the player has no hits, so there is no
        // check for an empty result.
        if (!query.Open(u"SELECT SUM(ThrowsOnDouble) AS Throws,SUM(Hits) AS Hit FROM Hits "
                        u"WHERE MatchId=? AND PlayerId=?"_s,
                        {AMatchId, player}))
            return Failure{query.LastError()};
        *target = HitPercent(query.AsInteger(u"Throws"_s), query.AsInteger(u"Hit"_s));
    }
    return {};
}

Result<void> TQovSetsResults::Fill(int AMatchId, DbConnection& AConnection)
{
    FSets.clear();
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT FPointsleft,FSetsWon,FIsSetActive FROM Savedlegs WHERE FMatchId=? "
                    u"ORDER BY FLegnum,FScoreside"_s,
                    {AMatchId}))
        return Failure{query.LastError()};
    query.First();
    // The flag on the first stored row decides for the whole match; when it is not set, there are
    // no sets to list.
    if (query.Eof() || !query.AsBoolean(columns::savedlegs::FIsSetActive))
        return {};
    // left and right count the legs of the current set; lastLeft and lastRight hold the sets won
    // as last seen, so a changed value marks the end of a set.
    int left = 0;
    int right = 0;
    int lastLeft = 0;
    int lastRight = 0;
    // The rows come in pairs: the left side of a leg, then its right side.
    while (!query.Eof()) {
        // A side with 0 points left has won the leg.
        if (query.AsInteger(columns::savedlegs::FPointsleft) == 0)
            ++left;
        const int setsLeft = query.AsInteger(columns::savedlegs::FSetsWon);
        query.Next();
        // Say left wins legs 1, 2 and 4, right wins leg 3, and left's sets won go from 0 to 1 at
        // leg 4: left is 3 and right is 1, so 3-1 is recorded and both counts restart at 0.
        if (setsLeft != lastLeft && !query.Eof()) {
            lastLeft = setsLeft;
            Addset(left, right);
            left = right = 0;
        }
        // A left row without its right partner ends the reading, and its set is not recorded.
        if (query.Eof())
            break;
        if (query.AsInteger(columns::savedlegs::FPointsleft) == 0)
            ++right;
        const int setsRight = query.AsInteger(columns::savedlegs::FSetsWon);
        if (setsRight != lastRight) {
            lastRight = setsRight;
            Addset(left, right);
            left = right = 0;
        }
        query.Next();
    }
    return {};
}

TSets TQovSetsResults::GetSetresult(int ASet) const
{
    return ASet >= 1 && ASet <= Sets() ? FSets[size_t(ASet - 1)] : TSets{};
}

TSets TQovSetsResults::GetMatchresult() const
{
    // Sets of 3-1, 2-3 and 3-0 give 2-1.
    TSets result;
    for (const TSets& set : FSets) {
        if (set.Left > set.Right)
            ++result.Left;
        else if (set.Right > set.Left)
            ++result.Right;
    }
    return result;
}

QString TQovSetsResults::GetSetResultstext() const
{
    QStringList sets;
    for (const TSets& set : FSets)
        sets << u"%1-%2"_s.arg(set.Left).arg(set.Right);
    return sets.join(u',');
}

}  // namespace qov
