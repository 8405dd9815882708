/*
 * Writes the header and footer texts of a tournament or a round robin, chosen by THeadfootType,
 * into the row with the given id. SaveHeadFoot packs loose strings into a THeadfoot and hands it
 * to Save with the shared connection; Save checks the connection, opens the row, sets the fields
 * and posts them.
 */
#include "knockout/Headfoot.h"

#include "core/db/ColumnNames.h"
#include "core/db/DatabaseFile.h"
#include "core/db/RecordConnection.h"
#include "core/db/TableNames.h"
#include "platform/DbQuery.h"

namespace qov {

namespace {

namespace col = columns::tournament;

}  // namespace

Result<void> THeadfoot::Save(DbConnection& AConnection, int AId, THeadfootType AType)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    const bool tournament = AType == THeadfootType::htTournament;
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM %1 WHERE Id=?")
                        .arg(tournament ? tables::Tournament : tables::RoundRobin),
                    {AId}))
        return WriteFailed(query.LastError());
    query.EditOrAppend();
    query.SetValue(col::Header, Header);
    query.SetValue(col::Footer, Footer);
    // The message goes only to the tournament table; for a round robin Msg is dropped without an
    // error.
    if (tournament)
        query.SetValue(col::Msg, Msg);
    if (!query.Post())
        return WriteFailed(query.LastError());
    return {};
}

Result<void> SaveHeadFoot(int AId, THeadfootType AType, const QString& AHeader, const QString& AMessage,
                          const QString& AFooter)
{
    DbConnection* connection = SharedConnection();
    if (const Result<void> ready = CheckConnection(connection); !ready)
        return ready;
    THeadfoot texts;
    texts.Header = AHeader;
    texts.Footer = AFooter;
    texts.Msg = AMessage;
    return texts.Save(*connection, AId, AType);
}

}  // namespace qov
