/*
 * Finds the fewest darts of a checkout with one MIN query, which yields a row even when nothing
 * matches, its value then being NULL.
 */
#include "storage/stats/MatchSheetFigures.h"

#include "platform/DbQuery.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<int> FewestDartsOut(int APlayerId, int AMatchId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT MIN(Darts) AS Darts FROM DartsOut WHERE PlayerId=? AND MatchId=?"_s, {APlayerId, AMatchId}))
        return Failure{query.LastError()};
    query.First();
    return query.Eof() ? 0 : query.AsInteger(u"Darts"_s);
}

}  // namespace qov
