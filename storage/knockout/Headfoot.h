#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;

// Which row the texts belong to: a tournament (Tournament) or a round robin
// (RoundRobin).
enum class THeadfootType { htTournament = 0, htRoundRobin = 1 };

// The header, footer and message texts that a tournament or a round robin
// prints on its sheets; a round robin has no message.
class THeadfoot {
public:
    // Writes the texts into the row AId of the type's table, appending a row
    // when there is none.
    Result<void> Save(DbConnection& AConnection, int AId, THeadfootType AType);

    QString Header;
    QString Footer;
    QString Msg;
};

// THeadfoot::Save of the texts.
Result<void> SaveHeadFoot(int AId, THeadfootType AType, const QString& AHeader, const QString& AMessage,
                          const QString& AFooter, DbConnection& AConnection);

}  // namespace qov
