#pragma once

#include "domain/util/QovResult.h"

#include <QHash>
#include <QString>

namespace qov {

class DbConnection;
class ScoreSheet;
struct TSideMembers;

// The names written beside the rows of a score sheet, in capitals: the
// member of a triple who threw a triples row (APlayer is his place in the
// triple), the partner who threw a pairs row (the first partner the even
// rows, the second the odd ones); no name in other matches. Names are read
// once on the connection given and kept; a name that cannot be read is a
// failure the first time it is asked for and no name after.
class TSheetRowNames {
public:
    explicit TSheetRowNames(DbConnection& AConnection) : FConnection(AConnection) {}

    Result<QString> Name(const ScoreSheet& ASheet, int APlayer, int ARow, const TSideMembers& AMembers);

private:
    Result<QString> PlayerName(int APlayerId);

    DbConnection& FConnection;
    QHash<int, QString> FNames;
};

}  // namespace qov
