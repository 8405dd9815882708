/*
 * Reads tournament rows into TQovTournaments objects, either one by id or a filtered list with the
 * newest first. FillTournament and Filltournamentlist both open a query and let FillData copy its
 * current row, so missing values are repaired on either path. That repair can write to the
 * database, so loading a row without a group count needs a connection that may write.
 * LoadTournament and ListTournaments do the same over the shared connection.
 */
#include "knockout/QovTournaments.h"

#include "core/db/ColumnNames.h"
#include "core/db/DatabaseFile.h"
#include "core/db/RecordConnection.h"
#include "core/db/TableNames.h"
#include "platform/DbQuery.h"

namespace qov {

namespace {

namespace col = columns::tournament;

// Draws of 64 places (draw type 3) and more are split into groups of 32.
int RepairedGroups(int ADrawtype)
{
    // Draw type 4 gives 8 << 4 = 128 places and so 4 groups. Types 0 and 1 would divide to 0,
    // which FillData takes for a missing count, hence the fixed 1.
    return ADrawtype > 2 ? (8 << ADrawtype) / 32 : 1;
}

}  // namespace

Result<void> TQovTournaments::FillTournament(DbConnection& AConnection, int AId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(tables::Tournament, col::Id),
                    {AId > 0 ? AId : Id}))
        return Failure{query.LastError()};
    // An unknown id counts as success and leaves the fields as they were.
    if (query.IsEmpty())
        return {};
    return FillData(query);
}

Result<void> TQovTournaments::FillData(DbQuery& AQuery)
{
    Desc = AQuery.AsString(col::Description);
    Drawtype = AQuery.AsInteger(col::Drawtype);
    Id = AQuery.AsInteger(col::Id);
    Tournamentname = AQuery.AsString(col::Name);
    Playertype = AQuery.AsInteger(col::Playertype);
    Matchtype = AQuery.AsInteger(col::MatchType);
    TheDate = AQuery.AsDateTime(col::TheDate).date();
    Groups = AQuery.AsInteger(col::Groups);
    Sessions = AQuery.AsInteger(col::Sessions);
    Header = AQuery.AsString(col::Header);
    Footer = AQuery.AsString(col::Footer);
    WDFTable = AQuery.AsInteger(col::Wdftable);
    Startfrom = AQuery.AsInteger(col::Startfrom);
    Seeds = AQuery.AsInteger(col::Seeds);
    // A missing session count is mended in memory only, while the group count below is also stored
    // in the row.
    if (Sessions == 0)
        Sessions = 1;
    if (Groups == 0) {
        Groups = RepairedGroups(Drawtype);
        AQuery.Edit();
        AQuery.SetValue(col::Groups, Groups);
        if (!AQuery.Post())
            return WriteFailed(AQuery.LastError());
    }
    return {};
}

TQovFillList::TQovFillList(DbConnection& AConnection, TQovTournamentList& AList)
    : FConnection(AConnection), FList(AList)
{
    FList.clear();
}

Result<void> TQovFillList::Filltournamentlist(int AMatchtype, int APlayertype)
{
    FList.clear();
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(tables::Tournament);
    DbParams params;
    // -1 means no filter. APlayertype is looked at only together with a match type.
    if (AMatchtype != -1) {
        sql += QStringLiteral(" WHERE %1=?").arg(col::MatchType);
        params.positional << AMatchtype;
        if (APlayertype != -1) {
            sql += QStringLiteral(" AND %1=?").arg(col::Playertype);
            params.positional << APlayertype;
        }
    }
    DbQuery query(&FConnection);
    if (!query.Open(sql + QStringLiteral(" ORDER BY TheDate DESC,Name"), params))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next()) {
        TQovTournaments tournament;
        if (const Result<void> filled = tournament.FillData(query); !filled)
            return filled;
        FList.push_back(std::move(tournament));
    }
    // A successful call never leaves the list empty: without a match, callers get one placeholder
    // entry that is no tournament.
    if (FList.empty()) {
        TQovTournaments none;
        none.Tournamentname = QStringLiteral("<no tournaments in database>");
        FList.push_back(std::move(none));
    }
    return {};
}

TQovTournaments LoadTournament(int ATournamentId)
{
    TQovTournaments tournament;
    // A failed load is not reported here; with an unknown id the caller gets a default tournament.
    if (ATournamentId > 0 && SharedConnection())
        (void)tournament.FillTournament(*SharedConnection(), ATournamentId);
    return tournament;
}

Result<void> ListTournaments(TQovTournamentList& AList, int AMatchtype, int APlayertype)
{
    AList.clear();
    DbConnection* connection = SharedConnection();
    if (const Result<void> ready = CheckConnection(connection); !ready)
        return ready;
    TQovFillList fill(*connection, AList);
    return fill.Filltournamentlist(AMatchtype, APlayertype);
}

}  // namespace qov
