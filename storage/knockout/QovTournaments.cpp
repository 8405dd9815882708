/*
 * Loads, changes, saves and deletes rows of table Tournament, lists them and ranks the entries of
 * a draw. Both ways of reading a row, by id and by list, end in FillData, which copies the query's
 * current row and may write a repaired group count back through that same query. UpdateTournament
 * ties the steps together: read a fresh record, let the callback change it, save all of it.
 * Failures come back as Result values, while a row that is not found counts as success in
 * FillTournament, so callers have to compare ids.
 */
#include "storage/knockout/QovTournaments.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"

#include <QLocale>

namespace qov {

namespace tournamentCol = columns::tournament;

namespace {

// Draws of 64 places (draw type 3) and more are split into groups of 32.
int RepairedGroups(int ADrawtype)
{
    // 8 << ADrawtype is the number of places. Type 2 has 32 places and stays one group, type 3
    // gives 64 / 32 = 2 groups and type 8 gives 2048 / 32 = 64.
    return ADrawtype > 2 ? (8 << ADrawtype) / 32 : 1;
}

// The highest row of every entry of the tournament (no row of the same
// entry in a later box), byes and empty places left out.
const QString kLastRowOfEntry = QStringLiteral(
    " WHERE D.TournamentId=:TournamentId AND D.PlayerId>0 AND D.PlayerId<:Bye AND NOT EXISTS "
    "(SELECT 1 FROM Draw AS L WHERE L.TournamentId=D.TournamentId AND L.PlayerId=D.PlayerId "
    "AND L.Matchnum>D.Matchnum) ORDER BY D.Matchnum DESC,D.Legswon DESC");

// The shared tail refers to the aliases D and P, so each statement built on it must name its draw
// table D. An entry with rows in boxes 3, 40 and 70 yields just the row of box 70. The tail must
// also stay defined above this constant, because constants of one source are initialised in the
// order they stand.
const QString kSinglesResults =
    QStringLiteral("SELECT P.Name,P.Player,(SELECT Name FROM Teams WHERE Id=P.Team) AS Team,D.Matchnum "
                   "FROM Draw AS D INNER JOIN Players AS P ON D.PlayerId=P.Id")
    + kLastRowOfEntry;

// The empty Player column gives pairs the same four column names as singles, so one loop can read
// every kind of result.
const QString kPairsResults =
    QStringLiteral("SELECT (SELECT Name FROM Players WHERE Id=P.Player1) || '-' || "
                   "(SELECT Name FROM Players WHERE Id=P.Player2) AS Name,P.DisplayName AS Team,'' AS Player,"
                   "D.Matchnum FROM Draw AS D INNER JOIN Pairs AS P ON D.PlayerId=P.Id")
    + kLastRowOfEntry;

// %1 takes the member number 1 to 3 and completes the column name, as in P.Player2. The subselect
// uses the alias P of the statement it is put into.
const QString kTriplesMember =
    QStringLiteral("(SELECT substr(Firstname,1,1) || '.' || Lastname FROM Players WHERE Id=P.Player%1)");

// Each arg call fills its own copy of the member template before the parts are joined, giving
// names such as "J.Smith-A.Jones-B.Brown".
const QString kTriplesResults = QStringLiteral("SELECT ") + kTriplesMember.arg(1) + QStringLiteral(" || '-' || ")
    + kTriplesMember.arg(2) + QStringLiteral(" || '-' || ") + kTriplesMember.arg(3)
    + QStringLiteral(" AS Name,P.DisplayName AS Team,'' AS Player,D.Matchnum "
                     "FROM Draw AS D INNER JOIN Triples AS P ON D.PlayerId=P.Id")
    + kLastRowOfEntry;

}  // namespace

Result<void> TQovTournaments::FillTournament(DbConnection& AConnection, int AId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(tables::Tournament, tournamentCol::Id),
                    {AId > 0 ? AId : Id}))
        return Failure{query.LastError()};
    // No row is reported as success with the record untouched. A caller that needs the row must
    // check Id afterwards, as UpdateTournament does.
    if (query.IsEmpty())
        return {};
    return FillData(query);
}

// The query must already stand on a row, and it is not moved here. It must also be editable, since
// the group repair posts through it; even filling a list can therefore write to the table.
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
    // Only the record changes here; the 1 reaches the table with the next Save.
    if (Sessions == 0)
        Sessions = 1;
    // Drawtype has to be read before this point, as the repair is derived from it: type 4 means
    // 128 places and so 4 groups. Once posted, the row no longer holds 0 and later reads skip this
    // step. If the post fails, the record is already filled although an error is returned.
    if (Groups == 0) {
        Groups = RepairedGroups(Drawtype);
        AQuery.Edit();
        AQuery.SetValue(tournamentCol::Groups, Groups);
        if (!AQuery.Post())
            return WriteFailed(AQuery.LastError());
    }
    return {};
}

Result<void> TQovTournaments::Save(DbConnection& AConnection, int AId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(tables::Tournament, tournamentCol::Id), {AId}))
        return WriteFailed(query.LastError());
    // The query holds either the one row with this id or nothing, which decides between editing
    // and appending.
    query.EditOrAppend();
    query.SetValue(tournamentCol::Name, Tournamentname);
    query.SetValue(tournamentCol::Description, Desc);
    query.SetValue(tournamentCol::Playertype, Playertype);
    query.SetValue(tournamentCol::MatchType, Matchtype);
    query.SetValue(tournamentCol::TheDate, TheDate);
    query.SetValue(tournamentCol::Drawtype, Drawtype);
    query.SetValue(tournamentCol::Groups, Groups);
    query.SetValue(tournamentCol::Sessions, Sessions);
    query.SetValue(tournamentCol::Header, Header);
    query.SetValue(tournamentCol::Footer, Footer);
    query.SetValue(tournamentCol::Wdftable, WDFTable);
    query.SetValue(tournamentCol::Seeds, Seeds);
    query.SetValue(tournamentCol::Startfrom, Startfrom);
    // The id column is not among the values set above, so the id of an appended row is known only
    // from what Post returns.
    const std::optional<qint64> posted = query.Post();
    if (!posted)
        return WriteFailed(query.LastError());
    Id = static_cast<int>(*posted);
    return {};
}

Result<void> TQovTournaments::DeleteTournament(DbConnection& AConnection, int AId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    // The record's own fields, Id included, are left as they are by the deletion.
    const int id = AId > 0 ? AId : Id;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // Each statement has exactly one placeholder, because the loop binds the same id to all of
    // them. Seeding also holds rows of other seed types, whose TournamentId must not be matched
    // here; IFNULL makes a row without a type count as type 0.
    const QString statements[] = {
        QStringLiteral("DELETE FROM Tournament WHERE Id=?"),
        QStringLiteral("DELETE FROM Tourformat WHERE TournamentId=?"),
        QStringLiteral("DELETE FROM Draw WHERE TournamentId=?"),
        QStringLiteral("DELETE FROM WDFPoints WHERE TournamentId=?"),
        QStringLiteral("DELETE FROM Seeding WHERE TournamentId=? AND IFNULL(Seedtype,0)=0"),
    };
    // The first statement that fails leaves the function before Commit is reached.
    for (const QString& statement : statements) {
        if (!AConnection.Execute(statement, {id}))
            return WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

QString TQovTournaments::IdPlayertype() const
{
    return u'-' + QString::number(Id) + QString::number(Playertype) + QString::number(Matchtype);
}

Result<TQovTournaments> UpdateTournament(DbConnection& AConnection, int ATournamentId,
                                         const std::function<void(TQovTournaments&)>& AChange)
{
    TQovTournaments tournament;
    if (const Result<void> loaded = tournament.FillTournament(AConnection, ATournamentId); !loaded)
        return Failure{loaded.error()};
    // A missing row leaves the new record's Id at 0, which differs from the id asked for. The test
    // for ids of 0 or less is needed as well: with 0 both sides would be equal, and Save would
    // append a new tournament instead of refusing.
    if (ATournamentId <= 0 || tournament.Id != ATournamentId)
        return Failure{QStringLiteral("Tournament not found !")};
    AChange(tournament);
    // Save writes every column it knows, so values AChange did not touch go back as just read,
    // with 0 sessions turned into 1.
    if (const Result<void> saved = tournament.Save(AConnection, ATournamentId); !saved)
        return Failure{saved.error()};
    return tournament;
}

Result<QDate> ChangeTournamentDate(DbConnection& AConnection, int ATournamentId, const QString& AText)
{
    const QString text = AText.trimmed();
    // The operator's locale is tried first, so a text that is valid in both forms is read the
    // locale's way.
    QDate date = QLocale().toDate(text, QLocale::ShortFormat);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    // The message quotes the text as typed, before trimming.
    if (!date.isValid())
        return Failure{qov::Format(QStringLiteral("\"%s\" is not a valid date !"), {AText})};
    // The callback runs before UpdateTournament returns, so capturing date by reference is enough.
    const Result<TQovTournaments> updated =
        UpdateTournament(AConnection, ATournamentId, [&date](TQovTournaments& ARow) { ARow.TheDate = date; });
    if (!updated)
        return Failure{updated.error()};
    return date;
}

// Connection and list are held by reference and must outlive this object.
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
    // The player type is looked at only inside a match type: (-1, 4) lists all tournaments, (1,
    // -1) those of match type 1, and (1, 0) adds the player type. Values are appended in the order
    // of their question marks.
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
        // A failing row ends the loop, and the records read before it remain in the list.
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
    // The result is dropped on purpose of the signature, which has no room for an error: a missing
    // row or a query that fails gives the defaults with Id 0.
    if (ATournamentId > 0)
        (void)tournament.FillTournament(AConnection, ATournamentId);
    return tournament;
}

Result<std::vector<TDrawResult>> GetResultsFromDraw(DbConnection& AConnection, int ATournamentId, int AMatchType)
{
    std::vector<TDrawResult> results;
    const QString* sql = nullptr;
    switch (AMatchType) {
    case tmSingles:
        sql = &kSinglesResults;
        break;
    case tmPairs:
    case tmMixedPairs:
        sql = &kPairsResults;
        break;
    case tmTriples:
        sql = &kTriplesResults;
        break;
    default:
        // Other match types give an empty success before the connection is even checked.
        return results;
    }
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    // Ids from ByeId upwards are shut out by the statement's PlayerId<:Bye condition, ids of 0 or
    // less by PlayerId>0.
    const DbParams params =
        DbParams().bind(QStringLiteral("TournamentId"), ATournamentId).bind(QStringLiteral("Bye"), ByeId);
    if (!query.Open(*sql, params))
        return Failure{query.LastError()};
    results.reserve(static_cast<std::size_t>(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next())
        results.push_back({query.AsString(QStringLiteral("Name")), query.AsString(QStringLiteral("Team")),
                           query.AsString(QStringLiteral("Player")), query.AsInteger(QStringLiteral("Matchnum"))});
    return results;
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
