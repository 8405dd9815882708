/*
 * Writes header, footer and message texts into the row of a tournament or a round robin. Both
 * kinds take the same path through THeadfoot::Save, which picks the table by type; SaveHeadFoot
 * only packs loose texts into an object for it.
 */
#include "storage/knockout/Headfoot.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"

namespace qov {

namespace tournamentCol = columns::tournament;

namespace {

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
    // The column names of the tournament table serve for both tables.
    query.SetValue(tournamentCol::Header, Header);
    query.SetValue(tournamentCol::Footer, Footer);
    // Msg is set for tournaments only, so a message given for a round robin is dropped without an
    // error.
    if (tournament)
        query.SetValue(tournamentCol::Msg, Msg);
    if (!query.Post())
        return WriteFailed(query.LastError());
    return {};
}

Result<void> SaveHeadFoot(int AId, THeadfootType AType, const QString& AHeader, const QString& AMessage,
                          const QString& AFooter, DbConnection& AConnection)
{
    THeadfoot texts;
    texts.Header = AHeader;
    texts.Footer = AFooter;
    texts.Msg = AMessage;
    return texts.Save(AConnection, AId, AType);
}

}  // namespace qov
