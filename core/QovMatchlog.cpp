/*
 * Reads, writes and deletes match rows in the Matchlog table and keeps the tables that refer to a
 * match in step with them. An object carries one match's fields: FillMatchData loads them from the
 * row, Save writes them back. The methods that take a query own it and run on it or on its
 * connection. Deleting a match and updating its result touch several tables, so each runs in one
 * transaction. The free functions at the end build a temporary object, most of them on the shared
 * connection.
 */
#include "core/QovMatchlog.h"

#include "core/DatabaseFile.h"
#include "core/QovUtil.h"
#include "core/RecordConnection.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"

#include <QLocale>

namespace {

constexpr int kTeamMatch = 2;
constexpr int kSixNations = 4;

// True means only that the query ran; the result may still hold no row, so callers test IsEmpty
// themselves.
bool OpenMatchRow(qov::DbQuery& AQuery, int AMatchId)
{
    return AQuery.Open(QStringLiteral("SELECT * FROM Matchlog WHERE Id=?"), {AMatchId});
}

}  // namespace

TQovMatchlog::TQovMatchlog(qov::DbConnection* AConnection) : FConnection(AConnection) {}

// Returns whether the Matchlog row exists. Without a row the fields read from it keep their
// earlier values, while the parts below for saved legs and chain still run.
bool TQovMatchlog::FillMatchData(int AMatchId, bool AFillBestof, const QString& AIdField)
{
    if (!qov::ConnectionOpen(FConnection))
        return false;
    // An id of 0 or less stands for the match this object already holds.
    const int id = AMatchId > 0 ? AMatchId : MatchId;
    qov::DbQuery query(FConnection);
    if (!OpenMatchRow(query, id))
        return false;
    // Kept now because the same query object is opened again below for the saved legs, after which
    // IsEmpty would speak of those rows.
    const bool found = !query.IsEmpty();
    if (found) {
        MatchId = id;
        MatchTitle = query.AsString(QStringLiteral("Title"));
        Date = query.AsDateTime(QStringLiteral("TheDate"));
        MatchType = query.AsInteger(QStringLiteral("MatchType"));
        StartFrom = query.AsInteger(QStringLiteral("LegFormat"));
        Playertype = query.AsInteger(QStringLiteral("Playertype"));
        Gametype = query.AsInteger(QStringLiteral("Gametype"));
        ResultLeft = query.AsInteger(QStringLiteral("LegSetL"));
        ResultRight = query.AsInteger(QStringLiteral("LegSetR"));
        Showpentpoints = query.AsBoolean(QStringLiteral("Pentpoints"));
        PlayallLegs = query.AsBoolean(QStringLiteral("PlayAllLegs"));
        Showtotallegs = query.AsBoolean(QStringLiteral("Totallegs"));
        Cueid = query.AsInteger(QStringLiteral("CueId"));
    }
    // The first leg is saved as one row per side, and the ordering by FScoreside puts the left
    // player first. With fewer than two rows nothing is taken over, so the two players are set
    // together or not at all. AIdField names the column the player ids come from, FPlayerId when
    // empty.
    if (AFillBestof
        && query.Open(QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum=? ORDER BY FLegnum,FScoreside"),
                      {id, 1})
        && query.RecordCount() > 1) {
        const QString idField = AIdField.isEmpty() ? QStringLiteral("FPlayerId") : AIdField;
        query.First();
        BestOfLegs = query.AsInteger(QStringLiteral("FBestOfLegs"));
        BestOfSets = query.AsInteger(QStringLiteral("FBestOfSets"));
        Started = query.AsBoolean(QStringLiteral("FStartedMatch"));
        IsSetMatch = query.AsBoolean(QStringLiteral("FIsSetActive"));
        PlayerLeft = query.AsInteger(idField);
        query.Next();
        PlayerRight = query.AsInteger(idField);
    }
    // A match is first in its chain when no row with the same CueId has a lower id. With matches
    // 12, 13 and 14 in one chain, 12 counts 0 and is first, while 13 counts 1 and is not. Outside
    // a chain, or if the count cannot be read, IsFirstInCue stays as it was.
    if (Cueid > 0) {
        const QVariant earlier = FConnection->ScalarValue(
            QStringLiteral("SELECT COUNT(*) FROM Matchlog WHERE CueId=? AND Id<?"), {Cueid, id});
        if (earlier.isValid())
            IsFirstInCue = earlier.toInt() == 0;
    }
    return found;
}

bool TQovMatchlog::Save(int AMatchId)
{
    if (!qov::ConnectionReady(FConnection))
        return false;
    const int id = AMatchId > 0 ? AMatchId : MatchId;
    qov::DbQuery query(FConnection);
    if (!OpenMatchRow(query, id))
        return false;
    // An unknown id adds a new row instead of failing; this is how Save(0) on a fresh object
    // creates a match.
    if (query.IsEmpty())
        query.Append();
    else
        query.Edit();
    query.SetValue(QStringLiteral("Title"), MatchTitle);
    query.SetValue(QStringLiteral("TheDate"), Date);
    query.SetValue(QStringLiteral("LegFormat"), StartFrom);
    query.SetValue(QStringLiteral("MatchType"), MatchType);
    query.SetValue(QStringLiteral("Playertype"), Playertype);
    query.SetValue(QStringLiteral("Gametype"), Gametype);
    query.SetValue(QStringLiteral("LegSetR"), ResultRight);
    query.SetValue(QStringLiteral("LegSetL"), ResultLeft);
    query.SetValue(QStringLiteral("Pentpoints"), Showpentpoints);
    query.SetValue(QStringLiteral("PlayAllLegs"), PlayallLegs);
    query.SetValue(QStringLiteral("Totallegs"), Showtotallegs);
    query.SetValue(QStringLiteral("CueId"), Cueid);
    const std::optional<qint64> rowId = query.Post();
    if (!rowId)
        return false;
    // Taken from the database, since a newly added row gets its id only on Post. Later calls with
    // id 0 then reach this same row.
    MatchId = int(*rowId);
    return true;
}

// Changes the stored row only. An object's own Cueid field stays as it is, and a later Save of
// that object writes the field's value over this one.
bool TQovMatchlog::SaveCueId(int AMatchId, int AId)
{
    if (!qov::ConnectionReady(FConnection))
        return false;
    qov::DbQuery query(FConnection);
    return query.ExecSQL(QStringLiteral("UPDATE Matchlog SET CueId=? WHERE Id=?"), {AId, AMatchId});
}

// One matching row is enough for the answer, hence LIMIT 1.
bool TQovMatchlog::HasSixNations()
{
    if (!qov::ConnectionReady(FConnection))
        return false;
    qov::DbQuery query(FConnection);
    return query.Open(QStringLiteral("SELECT Id FROM Matchlog WHERE MatchType=? AND Gametype=? LIMIT 1"),
                      {kTeamMatch, kSixNations})
        && !query.IsEmpty();
}

// Every failure leaves before Commit, the only point at which the deletions are confirmed.
bool TQovMatchlog::DeleteMatch(int AMatchId, std::unique_ptr<qov::DbQuery> AQuery)
{
    // Fetched first, because the query is destroyed halfway through while the connection is needed
    // to the end.
    qov::DbConnection* connection = AQuery->Connection();
    if (!qov::ConnectionReady(connection))
        return false;
    qov::DbTransaction transaction(*connection);
    if (!transaction.Active())
        return false;

    // The chain id must be read before the Matchlog row is deleted below.
    TQovMatchlog match(connection);
    match.FillMatchData(AMatchId, false);
    // Deleting one match dissolves its whole chain. If 12, 13 and 14 share a chain and 13 is
    // deleted, all three get CueId 0 and the chain's own rows go, but 12 and 14 remain as single
    // matches.
    if (match.Cueid > 0) {
        const QVariant chain = match.Cueid;
        for (const char16_t* sql : {u"DELETE FROM MatchcueMain WHERE Id=?", u"DELETE FROM Matchcue WHERE CueId=?",
                                    u"UPDATE Matchlog SET CueId=0 WHERE CueId=?"}) {
            if (!AQuery->ExecSQL(QString::fromUtf16(sql), {chain}))
                return false;
        }
    }
    AQuery.reset();

    // The order matters for Draw: Legswon is reset while its rows can still be found by MatchId,
    // and only then is MatchId set to 0. Each statement takes the match id as its one parameter.
    for (const char16_t* sql : {
             u"DELETE FROM SingleStats WHERE MatchId=?",
             u"DELETE FROM Matchlog WHERE Id=?",
             u"DELETE FROM Savedlegs WHERE FMatchId=?",
             u"DELETE FROM Hits WHERE MatchId=?",
             u"UPDATE Draw SET Legswon=0 WHERE MatchId=?",
             u"UPDATE Draw SET MatchId=0 WHERE MatchId=?",
             u"DELETE FROM Restore WHERE MatchId=?",
             u"DELETE FROM DartsOut WHERE MatchId=?",
             u"DELETE FROM TeamMatchLog WHERE MatchId=?",
             u"DELETE FROM Scores WHERE MatchId=?",
         }) {
        if (!connection->Execute(QString::fromUtf16(sql), {AMatchId}))
            return false;
    }
    return transaction.Commit();
}

// Fills the list with the distinct days that have matches, newest first, below a prompt entry with
// value 0. If the query fails, the prompt is all the list holds.
void TQovMatchlog::FillMatchDates(qov::TQovItemList& AList, std::unique_ptr<qov::DbQuery> AQuery)
{
    AList.clear();
    AList.push_back({QStringLiteral("<select date>"), 0});
    if (!AQuery->Open(QStringLiteral("SELECT DISTINCT DateValue(TheDate) AS TheDate FROM Matchlog "
                                     "ORDER BY DateValue(TheDate) DESC ")))
        return;
    // Day numbers count from this date, as in Delphi's TDateTime: 1 January 2000 becomes 36526.
    // Days that cannot be read as a date are left out.
    const QDate dayZero(1899, 12, 30);
    for (AQuery->First(); !AQuery->Eof(); AQuery->Next()) {
        const QDate day = AQuery->AsDateTime(QStringLiteral("TheDate")).date();
        if (day.isValid())
            AList.push_back({QLocale().toString(day, QLocale::ShortFormat), int(dayZero.daysTo(day))});
    }
}

bool TQovMatchlog::SetMatchTitle(int AMatchId, const QString& ATitle, std::unique_ptr<qov::DbQuery> AQuery)
{
    return AQuery->ExecSQL(QStringLiteral("UPDATE Matchlog SET Title=? WHERE Id=?"), {ATitle, AMatchId});
}

bool TQovMatchlog::SetShowPentathlonPoints(int AMatchId, bool AValue, std::unique_ptr<qov::DbQuery> AQuery)
{
    return AQuery->ExecSQL(QStringLiteral("UPDATE Matchlog SET Pentpoints=? WHERE Id=?"), {AValue, AMatchId});
}

bool TQovMatchlog::SetShowTotallegswon(int AMatchId, bool AValue, std::unique_ptr<qov::DbQuery> AQuery)
{
    return AQuery->ExecSQL(QStringLiteral("UPDATE Matchlog SET Totallegs=? WHERE Id=?"), {AValue, AMatchId});
}

// Stores the result in the match row and each player's legs in Draw, found by match and player id.
// A match without a row is refused, and Commit is reached only when both Draw updates have
// succeeded.
bool TQovMatchlog::Updateresult(int AMatchId, int ALegSetL, int ALegSetR, int APlayerL, int APlayerR,
                                std::unique_ptr<qov::DbQuery> AQuery)
{
    qov::DbConnection* connection = AQuery->Connection();
    if (!qov::ConnectionReady(connection))
        return false;
    qov::DbTransaction transaction(*connection);
    if (!OpenMatchRow(*AQuery, AMatchId) || AQuery->IsEmpty())
        return false;
    AQuery->Edit();
    AQuery->SetValue(QStringLiteral("LegSetL"), ALegSetL);
    AQuery->SetValue(QStringLiteral("LegSetR"), ALegSetR);
    if (!AQuery->Post())
        return false;
    const QString draw = QStringLiteral("UPDATE Draw SET Legswon=? WHERE MatchId=? AND PlayerId=?");
    return connection->Execute(draw, {ALegSetL, AMatchId, APlayerL})
        && connection->Execute(draw, {ALegSetR, AMatchId, APlayerR}) && transaction.Commit();
}

// Returns the new match's id, or 0 when it could not be saved.
int CreateMatchlogEntry(const QString& ATitle, int AMatchType, int AStartFrom, const QDateTime& ADate,
                        int APlayertype, int AGametype, bool APlayallLegs)
{
    TQovMatchlog match(qov::SharedConnection());
    match.MatchTitle = ATitle;
    match.Date = ADate;
    match.MatchType = AMatchType;
    match.StartFrom = AStartFrom;
    match.Playertype = APlayertype;
    match.Gametype = AGametype;
    match.PlayallLegs = APlayallLegs;
    return match.Save(0) ? match.MatchId : 0;
}

// Adds a new row with the source's title, date, format and result, on the shared connection if
// none is given. On success ASource takes the new row's id, so it refers to the copy from then on;
// on failure it is unchanged.
bool SaveMatchlogCopy(TQovMatchlog& ASource, qov::DbConnection* AConnection)
{
    TQovMatchlog copy(AConnection ? AConnection : qov::SharedConnection());
    copy.MatchTitle = ASource.MatchTitle;
    copy.Date = ASource.Date;
    copy.MatchType = ASource.MatchType;
    copy.StartFrom = ASource.StartFrom;
    copy.Playertype = ASource.Playertype;
    copy.Gametype = ASource.Gametype;
    copy.ResultLeft = ASource.ResultLeft;
    copy.ResultRight = ASource.ResultRight;
    if (!copy.Save(0))
        return false;
    ASource.MatchId = copy.MatchId;
    return true;
}

// The fallback is a text for display, so callers cannot tell a missing match from a failed read.
QString GetMatchTitle(int AMatchId)
{
    TQovMatchlog match(qov::SharedConnection());
    if (match.FillMatchData(AMatchId, false))
        return match.MatchTitle;
    return QStringLiteral("No match found !");
}
