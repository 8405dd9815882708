/*
 * Reads, writes, deletes and lists the rows of the Matchlog table. TQovMatchlog holds one row:
 * FillMatchData loads it and Save writes it back, while its static methods change single columns,
 * store results or delete a match with everything that refers to it. Lists come in two ways:
 * TQovMatchlogData steps through an open query and loads one row at a time, and ReadMatchLog
 * returns all rows from one statement. Both build their filter with MatchLogCondition, and the
 * stored type numbers become names through the text tables, whose order therefore has to match the
 * stored values.
 */
#include "storage/records/QovMatchlog.h"

#include "domain/stats/QovDartsPoints.h"
#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"

#include <array>

namespace qov {

namespace {

// The MatchType and Gametype that HasSixNations looks for; they agree with the places of "Team"
// and "Six Nations" in the text tables below.
constexpr int kTeamMatch = 2;
constexpr int kSixNations = 4;

// Where a match stands besides the match log (TQovMatchlog::Places), and the
// writes of its result.
const QString SelectPlacesSql = QStringLiteral(
    "SELECT EXISTS(SELECT 1 FROM Draw WHERE MatchId=?)+2*EXISTS(SELECT 1 FROM RoundRobinpoints WHERE MatchId=?)");
// Left before right here, while InsertMatchRow lists the right side first; the bound values have
// to follow each statement's own order.
const QString UpdateResultSql = QStringLiteral("UPDATE Matchlog SET LegSetL=?,LegSetR=? WHERE Id=?");
// The player's id picks the side's row, so a match in the draw needs this once for each player.
const QString UpdateDrawLegsSql = QStringLiteral("UPDATE Draw SET Legswon=? WHERE MatchId=? AND PlayerId=?");

// The list filters of TQovMatchlogData::Fill by number; 0 lists every match.
const std::array<QString, 12> kListFilters = {
    QString(),
    QStringLiteral(" WHERE Playertype=0 AND MatchType=0"),
    QStringLiteral(" WHERE Playertype=1 AND MatchType=0"),
    QStringLiteral(" WHERE Playertype=2 AND MatchType=0"),
    QStringLiteral(" WHERE Playertype=3 AND MatchType=0"),
    QStringLiteral(" WHERE Playertype=4 AND MatchType=1"),
    QStringLiteral(" WHERE Playertype=0 AND MatchType=1"),
    QStringLiteral(" WHERE Playertype=1 AND MatchType=1"),
    QStringLiteral(" WHERE MatchType=2"),
    QStringLiteral(" WHERE Playertype=5 AND MatchType=1"),
    QStringLiteral(" WHERE Playertype IN (0,1,2,3,4,5,9)"),
    QStringLiteral(" WHERE MatchType=4"),
};

// The index is the stored MatchType. Moving an entry would rename matches already in the database,
// so new ones belong at the end; the same holds for the two tables below.
const std::array<QString, 5> kMatchTypeTexts = {QStringLiteral("Singles"), QStringLiteral("Pairs"),
                                                QStringLiteral("Team"), QStringLiteral("N/A"),
                                                QStringLiteral("Triples")};
// The index is the stored Gametype. FillSL and MatchLogTeamKind use these numbers directly, so
// they depend on this order as well.
const std::array<QString, 11> kGameTypeTexts = {
    QStringLiteral("Legs"),        QStringLiteral("Sets"),         QStringLiteral("Team of 4"),
    QStringLiteral("County"),      QStringLiteral("Six Nations"),  QStringLiteral("Super League"),
    QStringLiteral("Celtic Cup"),  QStringLiteral("Premier League"), QStringLiteral("Cricket"),
    QStringLiteral("Super League Pairs"), QStringLiteral("Triples")};
// The index is the stored Playertype. The value 9, which one of the list filters accepts, has no
// text here and shows as empty.
const std::array<QString, 7> kPlayertypeTexts = {QStringLiteral("Mens"),        QStringLiteral("Women"),
                                                 QStringLiteral("Boys"),        QStringLiteral("Girls"),
                                                 QStringLiteral("Mixed Youth"), QStringLiteral("Mixed Pairs"),
                                                 QStringLiteral("Mixed Triples")};

// The text of a stored number; empty for a number without one.
template <std::size_t N>
QString TextOf(const std::array<QString, N>& ATexts, int ANumber)
{
    // With the five match types, 4 gives "Triples", while 5 and -1 give an empty text instead of
    // reading outside the array.
    return ANumber >= 0 && ANumber < int(N) ? ATexts[std::size_t(ANumber)] : QString();
}

// Begins with a blank because it is appended straight to a condition. Id puts matches with the
// same date in a fixed order, the latest added first.
const QString kMatchlogOrder = QStringLiteral(" ORDER BY TheDate DESC,Id DESC");

// False means that the query failed; a match without a row still gives true, and the caller has to
// check for an empty result or let EditOrAppend deal with it.
bool OpenMatchRow(qov::DbQuery& AQuery, int AMatchId)
{
    return AQuery.Open(QStringLiteral("SELECT * FROM Matchlog WHERE Id=?"), {AMatchId});
}

// Every match has a date: one without its own is dated now, as the column's
// default would date it.
QDateTime StoredMatchDate(const TQovMatchlog& AMatch)
{
    // Only the stored value is filled in; the Date of the match object stays invalid.
    return AMatch.Date.isValid() ? AMatch.Date : QDateTime::currentDateTime();
}

// Adds the row of the match AMatch with the flags and chain given; the new
// id.
qov::Result<int> InsertMatchRow(const TQovMatchlog& AMatch, bool APentpoints, bool APlayAllLegs, bool ATotalLegs,
                                int ACueId, qov::DbConnection& AConnection)
{
    const QDateTime date = StoredMatchDate(AMatch);
    // The right result comes before the left in both the column list and the values; changing one
    // list alone would swap the sides.
    if (!AConnection.Execute(
            QStringLiteral("INSERT INTO Matchlog (Title,TheDate,LegFormat,MatchType,Playertype,Gametype,"
                           "LegSetR,LegSetL,Pentpoints,PlayAllLegs,Totallegs,CueId)"
                           " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
            {AMatch.MatchTitle, date, AMatch.StartFrom, AMatch.MatchType, AMatch.Playertype, AMatch.Gametype,
             AMatch.ResultRight, AMatch.ResultLeft, APentpoints, APlayAllLegs, ATotalLegs, ACueId}))
        return qov::WriteFailed(AConnection.LastError());
    // Has to be read before anything else is inserted on this connection.
    return int(AConnection.LastInsertId());
}

}  // namespace

QString MatchlogMatchTypeText(int AMatchType)
{
    return TextOf(kMatchTypeTexts, AMatchType);
}

QString MatchlogGameTypeText(int AGametype)
{
    return TextOf(kGameTypeTexts, AGametype);
}

QString MatchlogPlayertypeText(int APlayertype)
{
    return TextOf(kPlayertypeTexts, APlayertype);
}

TQovMatchlog::TQovMatchlog(qov::DbConnection& AConnection) : FConnection(&AConnection) {}

// Changes the object only. The results, the flags other than PlayallLegs, the chain and MatchId
// stay as they were, so an object that already has a MatchId above 0 overwrites that row when
// Save(0) follows.
void TQovMatchlog::SetNewMatch(const QString& ATitle, const QDateTime& ADate, int AMatchType, int AStartFrom,
                               int APlayertype, int AGametype, bool APlayallLegs)
{
    MatchTitle = ATitle;
    Date = ADate;
    MatchType = AMatchType;
    StartFrom = AStartFrom;
    Playertype = APlayertype;
    Gametype = AGametype;
    PlayallLegs = APlayallLegs;
}

// Loads the match row first, then on request the set-up from its first leg, and last its place in
// the chain. False with no error means that the match has no row.
qov::Result<bool> TQovMatchlog::FillMatchData(int AMatchId, bool AFillBestof, const QString& AIdField)
{
    if (const qov::Result<void> ready = qov::CheckConnection(FConnection); !ready)
        return qov::Failure{ready.error()};
    // An id of 0 or less reloads the match the object already holds.
    const int id = AMatchId > 0 ? AMatchId : MatchId;
    qov::DbQuery query(FConnection);
    if (!OpenMatchRow(query, id))
        return qov::Failure{query.LastError()};
    // A missing match leaves the record as it was: no leg-1 data, no chain flag.
    if (query.IsEmpty())
        return false;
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
    // Opening the legs replaces the match row in the same query object, so the match's columns
    // have to be read before this.
    if (AFillBestof
        && !query.Open(QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum=? ORDER BY FLegnum,FScoreside"),
                       {id, 1}))
        return qov::Failure{query.LastError()};
    // Both sides must have a row for leg 1; with fewer, the best-of values and the players keep
    // what they had.
    if (AFillBestof && query.RecordCount() > 1) {
        // AIdField names another column of Savedlegs to take the players' ids from.
        const QString idField = AIdField.isEmpty() ? QStringLiteral("FPlayerId") : AIdField;
        // The rows are sorted by side, so the first is the left player and the next the right. The
        // best-of values are taken from the left row alone.
        query.First();
        BestOfLegs = query.AsInteger(QStringLiteral("FBestOfLegs"));
        BestOfSets = query.AsInteger(QStringLiteral("FBestOfSets"));
        Started = query.AsBoolean(QStringLiteral("FStartedMatch"));
        IsSetMatch = query.AsBoolean(QStringLiteral("FIsSetActive"));
        PlayerLeft = query.AsInteger(idField);
        query.Next();
        PlayerRight = query.AsInteger(idField);
    }
    // First means the lowest match id in the chain, not the entry's position. In a chain of
    // matches 12, 15 and 19 the count is 0 for 12 and 1 for 15, so only 12 is first. Without a
    // chain IsFirstInCue is left alone.
    if (Cueid > 0) {
        const QVariant earlier = FConnection->ScalarValue(
            QStringLiteral("SELECT COUNT(*) FROM Matchlog WHERE CueId=? AND Id<?"), {Cueid, id});
        // COUNT gives a number even when nothing matches, so an invalid value can only be a failed
        // query.
        if (!earlier.isValid())
            return qov::Failure{FConnection->LastError()};
        IsFirstInCue = earlier.toInt() == 0;
    }
    return true;
}

// Inserts or edits depending on the id, and in both cases leaves the written row's id in MatchId,
// so that a second Save reaches the same row.
qov::Result<void> TQovMatchlog::Save(int AMatchId)
{
    if (const qov::Result<void> ready = qov::CheckConnection(FConnection); !ready)
        return ready;
    // As in FillMatchData, an argument above 0 wins over the object's own id.
    const int id = AMatchId > 0 ? AMatchId : MatchId;
    // A new match has no row to look for: it is added at once.
    if (id <= 0) {
        const qov::Result<int> added =
            InsertMatchRow(*this, Showpentpoints, PlayallLegs, Showtotallegs, Cueid, *FConnection);
        if (!added)
            return qov::Failure{added.error()};
        MatchId = added.value();
        return {};
    }
    qov::DbQuery query(FConnection);
    if (!OpenMatchRow(query, id))
        return qov::WriteFailed(query.LastError());
    // An id whose row is gone is not an error: the match is appended instead.
    query.EditOrAppend();
    query.SetValue(QStringLiteral("Title"), MatchTitle);
    query.SetValue(QStringLiteral("TheDate"), StoredMatchDate(*this));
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
        return qov::WriteFailed(query.LastError());
    // Taken from the row written, since an append may have given a different id from the one asked
    // for.
    MatchId = int(*rowId);
    return {};
}

// Writes the column in Matchlog only; the Matchcue entries and this object's Cueid do not change.
// A match without a row is not reported.
qov::Result<void> TQovMatchlog::SaveCueId(int AMatchId, int AId)
{
    if (const qov::Result<void> ready = qov::CheckConnection(FConnection); !ready)
        return ready;
    qov::DbQuery query(FConnection);
    if (!query.ExecSQL(QStringLiteral("UPDATE Matchlog SET CueId=? WHERE Id=?"), {AId, AMatchId}))
        return qov::WriteFailed(query.LastError());
    return {};
}

// Also false when the connection is closed or the query fails, so false does not prove that there
// is no such match.
bool TQovMatchlog::HasSixNations()
{
    if (!qov::ConnectionOpen(FConnection))
        return false;
    qov::DbQuery query(FConnection);
    return query.Open(QStringLiteral("SELECT Id FROM Matchlog WHERE MatchType=? AND Gametype=? LIMIT 1"),
                      {kTeamMatch, kSixNations})
        && !query.IsEmpty();
}

// Removes the match from every table listed here in one transaction. If the match belongs to a
// chain, the whole chain is dissolved and its other matches stay in the log without one.
qov::Result<void> TQovMatchlog::DeleteMatch(int AMatchId, qov::DbConnection& AConnection)
{
    if (const qov::Result<void> ready = qov::CheckConnection(&AConnection); !ready)
        return ready;
    qov::DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return qov::TransactionNotBegun(AConnection);

    // Has to be read before the match row is deleted, as the chain's id is stored there.
    const qov::Result<QVariant> cue =
        qov::ReadScalar(AConnection, QStringLiteral("SELECT CueId FROM Matchlog WHERE Id=?"), {AMatchId});
    if (!cue)
        return qov::Failure{cue.error()};
    // An empty value converts to 0, which skips the chain's deletion.
    const int chain = cue.value().toInt();
    if (chain > 0) {
        for (const char16_t* sql : {u"DELETE FROM MatchcueMain WHERE Id=?", u"DELETE FROM Matchcue WHERE CueId=?",
                                    u"UPDATE Matchlog SET CueId=0 WHERE CueId=?"}) {
            if (!AConnection.Execute(QString::fromUtf16(sql), {chain}))
                return qov::WriteFailed(AConnection.LastError());
        }
    }

    // Each statement takes the match's id as its one value, so a table added here needs the same
    // form. Draw and RoundRobinpoints rows are kept and only lose their link. Legswon has to be
    // reset before the draw's MatchId, because afterwards no draw row could be found by this
    // match.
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
             u"DELETE FROM Matchcue WHERE MatchId=?",
             u"UPDATE RoundRobinpoints SET MatchId=0 WHERE MatchId=?",
         }) {
        if (!AConnection.Execute(QString::fromUtf16(sql), {AMatchId}))
            return qov::WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

// The list shows each day once, however many matches it has, with the day's number as the item's
// id.
qov::Result<void> TQovMatchlog::FillMatchDates(qov::TQovItemList& AList, qov::DbConnection& AConnection)
{
    AList.clear();
    // Added before the query, so this prompt is in the list even when reading the dates fails.
    AList.push_back({QStringLiteral("<select date>"), 0});
    qov::DbQuery query(&AConnection);
    // The stored dates are ISO texts: SQLite's own date() takes their day
    // without a call into the program for each match, and gives it as an ISO
    // date, read without a time zone.
    if (!query.Open(QStringLiteral("SELECT DISTINCT date(TheDate) AS TheDate FROM Matchlog ORDER BY 1 DESC")))
        return qov::Failure{query.LastError()};
    // The day zero of Delphi dates: 1 January 1900 becomes 2.
    const QDate dayZero(1899, 12, 30);
    for (query.First(); !query.Eof(); query.Next()) {
        const QDate day = QDate::fromString(query.AsString(0), Qt::ISODate);
        // SQLite's date() gives NULL for a text it cannot read as a date; that row turns into an
        // invalid day and is left out.
        if (day.isValid())
            AList.push_back({qov::DateToStr(day), int(dayZero.daysTo(day))});
    }
    return {};
}

namespace {

// One column of the match's row.
qov::Result<void> SetMatchValue(qov::DbConnection& AConnection, const QString& ASql, const QVariant& AValue,
                                int AMatchId)
{
    // The statement must take the new value first and the match's id second. The number of rows is
    // not checked, so a missing match counts as success, unlike in StoreResult.
    if (!AConnection.Execute(ASql, {AValue, AMatchId}))
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace

qov::Result<void> TQovMatchlog::SetMatchTitle(int AMatchId, const QString& ATitle, qov::DbConnection& AConnection)
{
    return SetMatchValue(AConnection, QStringLiteral("UPDATE Matchlog SET Title=? WHERE Id=?"), ATitle, AMatchId);
}

qov::Result<void> TQovMatchlog::SetShowPentathlonPoints(int AMatchId, bool AValue, qov::DbConnection& AConnection)
{
    return SetMatchValue(AConnection, QStringLiteral("UPDATE Matchlog SET Pentpoints=? WHERE Id=?"), AValue,
                         AMatchId);
}

qov::Result<void> TQovMatchlog::SetShowTotallegswon(int AMatchId, bool AValue, qov::DbConnection& AConnection)
{
    return SetMatchValue(AConnection, QStringLiteral("UPDATE Matchlog SET Totallegs=? WHERE Id=?"), AValue,
                         AMatchId);
}

// Wraps StoreResult in a transaction of its own, so that the log and the draw cannot end up with
// different results.
qov::Result<void> TQovMatchlog::Updateresult(int AMatchId, int ALegSetL, int ALegSetR, int APlayerL, int APlayerR,
                                             qov::DbConnection& AConnection)
{
    if (const qov::Result<void> ready = qov::CheckConnection(&AConnection); !ready)
        return ready;
    qov::DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return qov::TransactionNotBegun(AConnection);
    // The draw is updated without asking Places first; for a match outside the draw those updates
    // simply find no row.
    if (const qov::Result<void> stored =
            StoreResult(AMatchId, ALegSetL, ALegSetR, APlayerL, APlayerR, true, AConnection);
        !stored)
        return stored;
    if (!transaction.Commit())
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

// Prepares the statements that Places and StoreResult run, from the same constants, so their texts
// cannot drift apart.
void TQovMatchlog::PrepareResultWrites(qov::DbConnection& AConnection)
{
    for (const QString* sql : {&SelectPlacesSql, &UpdateResultSql, &UpdateDrawLegsSql})
        AConnection.Prepare(*sql);
}

// Answers both questions with one statement, which is why the match's id is bound twice.
qov::Result<TQovMatchlog::TPlaces> TQovMatchlog::Places(int AMatchId, qov::DbConnection& AConnection)
{
    // One bit a place.
    const qov::Result<QVariant> places = qov::ReadScalar(AConnection, SelectPlacesSql, {AMatchId, AMatchId});
    if (!places)
        return qov::Failure{places.error()};
    // The draw adds 1 and the round robin 2: a value of 2 means the round robin alone, 3 means
    // both.
    const int bits = places.value().toInt();
    return TPlaces{(bits & 1) != 0, (bits & 2) != 0};
}

// Begins no transaction. A caller that needs the log and the draw to change together has to hold
// one, as Updateresult does.
qov::Result<void> TQovMatchlog::StoreResult(int AMatchId, int ALegSetL, int ALegSetR, int APlayerL, int APlayerR,
                                            bool AInDraw, qov::DbConnection& AConnection)
{
    if (!AConnection.Execute(UpdateResultSql, {ALegSetL, ALegSetR, AMatchId}))
        return qov::WriteFailed(AConnection.LastError());
    // No row means that the match does not exist, reported as a failure without a text to set it
    // apart from a database error. SQLite also counts a matched row whose values stay the same, so
    // storing an unchanged result still succeeds.
    if (AConnection.RowsAffected() == 0)
        return qov::Failure{};
    if (!AInDraw)
        return {};
    // Each side's legs go to the draw row of its own player, so swapped player ids would swap the
    // result in the draw.
    if (!AConnection.Execute(UpdateDrawLegsSql, {ALegSetL, AMatchId, APlayerL})
        || !AConnection.Execute(UpdateDrawLegsSql, {ALegSetR, AMatchId, APlayerR}))
        return qov::WriteFailed(AConnection.LastError());
    return {};
}

qov::Result<int> CreateMatchlogEntry(const QString& ATitle, int AMatchType, int AStartFrom, const QDateTime& ADate,
                                     int APlayertype, int AGametype, bool APlayallLegs,
                                     qov::DbConnection& AConnection)
{
    TQovMatchlog match(AConnection);
    match.SetNewMatch(ATitle, ADate, AMatchType, AStartFrom, APlayertype, AGametype, APlayallLegs);
    if (const qov::Result<void> saved = match.Save(0); !saved)
        return qov::Failure{saved.error()};
    return match.MatchId;
}

// The copy starts with all three flags off and outside any chain, whatever the source has.
// Afterwards ASource.MatchId names the copy, so later saves through that object go to the new row
// and not to the original.
qov::Result<void> SaveMatchlogCopy(TQovMatchlog& ASource, qov::DbConnection& AConnection)
{
    if (const qov::Result<void> ready = qov::CheckConnection(&AConnection); !ready)
        return ready;
    // A new row at once: the copy has no row to look for.
    const qov::Result<int> added = InsertMatchRow(ASource, false, false, false, 0, AConnection);
    if (!added)
        return qov::Failure{added.error()};
    ASource.MatchId = added.value();
    return {};
}

qov::Result<QString> GetMatchTitle(int AMatchId, qov::DbConnection& AConnection)
{
    TQovMatchlog match(AConnection);
    const qov::Result<bool> found = match.FillMatchData(AMatchId, false);
    if (!found)
        return qov::Failure{found.error()};
    // A missing match is not an error here: the caller gets this text in place of a title.
    return found.value() ? match.MatchTitle : QStringLiteral("No match found !");
}

// --- Browsing the match log -------------------------------------------------------

TQovMatchlogData::TQovMatchlogData(qov::DbConnection& AConnection)
    : FQuery(&AConnection)
    , FPlayerLeft(std::make_unique<TQovDartsPoints>(TQovUtil::AveFactor()))
    , FPlayerRight(std::make_unique<TQovDartsPoints>(TQovUtil::AveFactor()))
{
}

// Defined here, where TQovDartsPoints is a complete type, which the unique_ptr members need in
// order to delete their objects.
TQovMatchlogData::~TQovMatchlogData() = default;

namespace {

// The WHERE clause of a list filter and a day (none for an invalid date),
// its values bound in AParams.
QString MatchLogCondition(int AFilter, const QDate& ADate, qov::DbParams& AParams)
{
    // A filter number outside the table gives an empty text and so lists every match, just as 0
    // does.
    QString condition = TextOf(kListFilters, AFilter);
    // Dates up to the end of 1899 count as no date. That covers day number 0 of the prompt in
    // FillMatchDates, which is 30 December 1899.
    if (ADate.isValid() && ADate > QDate(1899, 12, 31)) {
        // Supplies a WHERE that is true for every row, so the day can be joined with AND whether
        // or not a filter is set.
        if (condition.isEmpty())
            condition += QStringLiteral(" WHERE 0=0");
        const qov::TQovSqlText day = qov::TQovUtil::DateToSQL(ADate, QStringLiteral("TheDate"));
        condition += QStringLiteral(" AND ") + day.Sql + u' ';
        // The numbered filters have no bound values, so the day's parameters can replace the whole
        // set.
        AParams = day.Params;
    }
    return condition;
}

}  // namespace

// Filter 8 without a date lists the rows with MatchType 2, newest first.
qov::Result<void> TQovMatchlogData::Fill(int AFilter, const QDate& ADate)
{
    qov::DbParams params;
    const QString condition = MatchLogCondition(AFilter, ADate, params);
    return OpenList(QStringLiteral("SELECT * FROM Matchlog ") + condition + kMatchlogOrder, params);
}

qov::Result<std::vector<TMatchLogRow>> ReadMatchLog(int AFilter, const QDate& ADate, qov::DbConnection& AConnection)
{
    qov::DbParams params;
    const QString condition = MatchLogCondition(AFilter, ADate, params);
    // The sides' sums come from one grouped pass over the stored legs of the
    // listed matches, so that the list costs one statement however many
    // matches it holds.
    const QString listed = condition.isEmpty()
        ? QString()
        : QStringLiteral(" WHERE FMatchId IN (SELECT Id FROM Matchlog") + condition + u')';
    // Grouping gives one row of sums per match, so the join cannot list a match twice, and LEFT
    // JOIN keeps matches that have no stored legs. Two legs of 15 and 18 darts on side 0 give
    // DartsL 33. The order of the columns is fixed by the numbered reads below: a new column has
    // to go at the end or shift them all.
    const QString sql =
        QStringLiteral(
            "SELECT Id,Title,strftime('%s',TheDate),MatchType,Gametype,Playertype,LegSetL,LegSetR,LegFormat,CueId,"
            "DartsL,PointsL,DartsR,PointsR FROM Matchlog LEFT JOIN "
            "(SELECT FMatchId,"
            "SUM(CASE WHEN FScoreside=0 THEN FDartsUsed ELSE 0 END) AS DartsL,"
            "SUM(CASE WHEN FScoreside=0 THEN FTotalInLeg ELSE 0 END) AS PointsL,"
            "SUM(CASE WHEN FScoreside=1 THEN FDartsUsed ELSE 0 END) AS DartsR,"
            "SUM(CASE WHEN FScoreside=1 THEN FTotalInLeg ELSE 0 END) AS PointsR "
            "FROM Savedlegs")
        + listed + QStringLiteral(" GROUP BY FMatchId) AS Sides ON Sides.FMatchId=Matchlog.Id") + condition
        + kMatchlogOrder;
    qov::DbQuery query(&AConnection);
    if (!query.Open(sql, params))
        return qov::Failure{query.LastError()};
    std::vector<TMatchLogRow> entries;
    entries.reserve(std::size_t(query.RecordCount()));
    // The columns by their place in the statement above.
    for (query.First(); !query.Eof(); query.Next()) {
        TMatchLogRow& entry = entries.emplace_back();
        entry.Id = query.AsInteger(0);
        entry.Title = query.AsString(1);
        // The date arrives as Unix seconds. SQLite gives NULL for a text it cannot read as a date,
        // and the entry then keeps its default.
        if (const QVariant date = query.Value(2); !date.isNull())
            entry.Date = query.AsInt64(2);
        entry.MatchType = query.AsInteger(3);
        entry.Gametype = query.AsInteger(4);
        entry.Playertype = query.AsInteger(5);
        entry.LegSetLeft = query.AsInteger(6);
        entry.LegSetRight = query.AsInteger(7);
        entry.LegFormat = query.AsInteger(8);
        entry.CueId = query.AsInteger(9);
        entry.DartsLeft = query.AsInteger(10);
        entry.PointsLeft = query.AsInteger(11);
        entry.DartsRight = query.AsInteger(12);
        entry.PointsRight = query.AsInteger(13);
        // Worked out from the two types just read, so it has to come after them.
        entry.TeamKind = MatchLogTeamKind(entry.Gametype, entry.Playertype);
    }
    return entries;
}

// Lists the matches of game types 5, 9 and 10, which the text table names as Super League, Super
// League Pairs and Triples. An AMatchId above 0 leaves that match out.
qov::Result<void> TQovMatchlogData::FillSL(int APlayertype, int AMatchId)
{
    QString sql = QStringLiteral("SELECT * FROM Matchlog  WHERE Playertype=:Playertype AND Gametype IN (5,9,10)");
    qov::DbParams params;
    params.bind(QStringLiteral("Playertype"), APlayertype);
    if (AMatchId > 0) {
        sql += QStringLiteral(" AND Id<>:Id");
        params.bind(QStringLiteral("Id"), AMatchId);
    }
    return OpenList(sql + kMatchlogOrder, params);
}

// Shared end of Fill and FillSL: opens the query and loads the row it stands on, so the fields can
// be read without a call to Next.
qov::Result<void> TQovMatchlogData::OpenList(const QString& ASql, const qov::DbParams& AParams)
{
    // Reset first, so that a failed query does not leave the count of the previous list.
    FRows = 0;
    if (!FQuery.Open(ASql, AParams))
        return qov::Failure{FQuery.LastError()};
    FRows = FQuery.RecordCount();
    LoadRow();
    return {};
}

void TQovMatchlogData::Next()
{
    if (Eof())
        return;
    FQuery.Next();
    // After a step past the last row this loads nothing, and the fields still show the last match;
    // callers have to check Eof.
    LoadRow();
}

void TQovMatchlogData::Prior()
{
    // Record numbers start at 1, so there is nothing before the first row.
    if (RecNo() <= 1)
        return;
    FQuery.Prior();
    LoadRow();
}

int TQovMatchlogData::RecNo() const
{
    return FQuery.RecNo();
}

bool TQovMatchlogData::Eof() const
{
    // A query that is not open counts as being at the end, so Next and LoadRow do nothing before a
    // list is filled.
    return !FQuery.Active() || FQuery.Eof();
}

// Copies the current row into the fields and adds up its stored legs with a query for each row,
// where ReadMatchLog gets the sums of all matches in one statement.
void TQovMatchlogData::LoadRow()
{
    if (Eof())
        return;
    const qov::DbQuery& row = FQuery;
    FIdObject = row.AsInteger(QStringLiteral("Id"));

    // Cleared first because a side without stored legs has no row in the sums; it would otherwise
    // show the figures of the match before.
    FPlayerLeft->Clear();
    FPlayerRight->Clear();
    // A separate query on the same connection, since FQuery has to keep its place in the list.
    qov::DbQuery sums(FQuery.Connection());
    // If the sums cannot be read, no error is reported: both sides stay cleared and the other
    // fields are still loaded.
    if (sums.Open(QStringLiteral("SELECT FScoreside,SUM(FDartsUsed) AS Darts,SUM(FTotalInLeg) AS Points "
                                 "FROM Savedlegs WHERE FMatchId=? GROUP BY FScoreside ORDER BY FScoreside"),
                  {FIdObject})) {
        for (sums.First(); !sums.Eof(); sums.Next()) {
            const int side = sums.AsInteger(QStringLiteral("FScoreside"));
            // Only 0 (left) and 1 (right) are sides of the match; rows with another number are
            // passed over.
            if (side != 0 && side != 1)
                continue;
            TQovDartsPoints& sideSums = side == 0 ? *FPlayerLeft : *FPlayerRight;
            sideSums.SetDarts(sums.AsInteger(QStringLiteral("Darts")));
            sideSums.SetPoints(sums.AsInteger(QStringLiteral("Points")));
        }
    }

    FMatchtitle = row.AsString(QStringLiteral("Title"));
    FLegSetLeft = row.AsInteger(QStringLiteral("LegSetL"));
    FLegSetRight = row.AsInteger(QStringLiteral("LegSetR"));
    FMatchdate = row.AsDateTime(QStringLiteral("TheDate"));
    FMatchType = row.AsInteger(QStringLiteral("MatchType"));
    FGametype = row.AsInteger(QStringLiteral("Gametype"));
    FPlayertype = row.AsInteger(QStringLiteral("Playertype"));
    FLegformat = row.AsInteger(QStringLiteral("LegFormat"));
    FCueId = row.AsInteger(QStringLiteral("CueId"));
}

// Depends on Playertype only for game type 3: player types 0 and 1 give 1, and 2 or more give 2. A
// game type not listed gives 0, including 9 and 10, although FillSL lists them together with 5.
int MatchLogTeamKind(int AGametype, int APlayertype)
{
    switch (AGametype) {
    case 2:
    case 4:
        return 4;
    case 3:
        return APlayertype >= 2 ? 2 : 1;
    case 5:
        return 2;
    default:
        return 0;
    }
}

// Uses the same function as ReadMatchLog, so both ways of listing agree on the kind.
int TQovMatchlogData::Matchobject() const
{
    return MatchLogTeamKind(FGametype, FPlayertype);
}

// The left side comes first: 3 and 1 give "3-1".
QString TQovMatchlogData::LegSet() const
{
    return QStringLiteral("%1-%2").arg(FLegSetLeft).arg(FLegSetRight);
}

// Rests on the darts and points that LoadRow set for the current row, left side first.
QString TQovMatchlogData::Averages() const
{
    return qov::Format(QStringLiteral("%2f-%2f"),
                       {double(FPlayerLeft->Average()), double(FPlayerRight->Average())});
}

QString TQovMatchlogData::MatchdateStr() const
{
    return qov::DateTimeToStr(FMatchdate);
}

QString TQovMatchlogData::MatchTypeStr() const
{
    return TextOf(kMatchTypeTexts, FMatchType);
}

QString TQovMatchlogData::GameTypeStr() const
{
    return TextOf(kGameTypeTexts, FGametype);
}

QString TQovMatchlogData::PlayertypeStr() const
{
    return TextOf(kPlayertypeTexts, FPlayertype);
}

// LegFormat is the column that holds a match's StartFrom, so a match from 501 shows "501".
QString TQovMatchlogData::LegformatStr() const
{
    return QString::number(FLegformat);
}

}  // namespace qov
