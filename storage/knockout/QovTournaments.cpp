#include "storage/knockout/QovTournaments.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"

namespace qov {

namespace tournamentCol = columns::tournament;

namespace {

// Draws of 64 places (draw type 3) and more are split into groups of 32.
int RepairedGroups(int ADrawtype)
{
    return ADrawtype > 2 ? (8 << ADrawtype) / 32 : 1;
}

}  // namespace

Result<void> TQovTournaments::FillTournament(DbConnection& AConnection, int AId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(tables::Tournament, tournamentCol::Id),
                    {AId > 0 ? AId : Id}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    return FillData(query);
}

Result<void> TQovTournaments::FillData(DbQuery& AQuery)
{
    Desc = AQuery.AsString(tournamentCol::Description);
    Drawtype = AQuery.AsInteger(tournamentCol::Drawtype);
    Id = AQuery.AsInteger(tournamentCol::Id);
    Tournamentname = AQuery.AsString(tournamentCol::Name);
    Playertype = AQuery.AsInteger(tournamentCol::Playertype);
    Matchtype = AQuery.AsInteger(tournamentCol::MatchType);
    TheDate = AQuery.AsDateTime(tournamentCol::TheDate).date();
    Groups = AQuery.AsInteger(tournamentCol::Groups);
    Sessions = AQuery.AsInteger(tournamentCol::Sessions);
    Header = AQuery.AsString(tournamentCol::Header);
    Footer = AQuery.AsString(tournamentCol::Footer);
    WDFTable = AQuery.AsInteger(tournamentCol::Wdftable);
    Startfrom = AQuery.AsInteger(tournamentCol::Startfrom);
    Seeds = AQuery.AsInteger(tournamentCol::Seeds);
    if (Sessions == 0)
        Sessions = 1;
    if (Groups == 0) {
        Groups = RepairedGroups(Drawtype);
        AQuery.Edit();
        AQuery.SetValue(tournamentCol::Groups, Groups);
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
    if (AMatchtype != -1) {
        sql += QStringLiteral(" WHERE %1=?").arg(tournamentCol::MatchType);
        params.positional << AMatchtype;
        if (APlayertype != -1) {
            sql += QStringLiteral(" AND %1=?").arg(tournamentCol::Playertype);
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
    if (FList.empty()) {
        TQovTournaments none;
        none.Tournamentname = QStringLiteral("<no tournaments in database>");
        FList.push_back(std::move(none));
    }
    return {};
}

TQovTournaments LoadTournament(int ATournamentId, DbConnection& AConnection)
{
    TQovTournaments tournament;
    if (ATournamentId > 0)
        (void)tournament.FillTournament(AConnection, ATournamentId);
    return tournament;
}

Result<void> ListTournaments(TQovTournamentList& AList, int AMatchtype, int APlayertype, DbConnection& AConnection)
{
    AList.clear();
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    TQovFillList fill(AConnection, AList);
    return fill.Filltournamentlist(AMatchtype, APlayertype);
}

}  // namespace qov
