/*
 * Reads, stores and rates the computer opponent's templates, each one Autoplay row with its visit
 * scores in AutoplaySc. Fillautoplay and SaveAutoplay move a whole template between the record and
 * the database, while ReadAutoplayThrows reads just what is needed to throw, on the caller's
 * connection. FillAutoplayList loads the templates one after the other and turns their ratings
 * into sorted list texts.
 */
#include "storage/games/QovAutoplay.h"

#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/DelphiFormat.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/RecordConnection.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

Result<TAutoplayThrows> ReadAutoplayThrows(DbConnection& AConnection, int AId)
{
    TAutoplayThrows throws;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT HighestOut FROM Autoplay WHERE Id=?"_s, {AId}))
        return Failure{query.LastError()};
    // No row leaves HighestOut without a value, which differs from a stored 0. The scores are read
    // in either case.
    if (!query.IsEmpty())
        throws.HighestOut = query.AsInteger(0);
    if (!query.Open(u"SELECT Score FROM AutoplaySc WHERE AutoplayId=? ORDER BY ID"_s, {AId}))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next())
        throws.Scores.append(query.AsInteger(0));
    return throws;
}

void TQovAutoplay::Clear()
{
    FScores.clear();
    FId = 0;
    FTitle.clear();
    FHighesout = 0;
    FRecordcount = 0;
}

void TQovAutoplay::Fillautoplay(int AId)
{
    // Cleared first, so that a failed or empty read leaves no values of the template loaded
    // before.
    Clear();
    auto standalone = qov::TQovDatabase::GetAutoplayQuery();
    // The query belongs to standalone, which must live as long as the reference is used.
    qov::DbQuery& query = standalone->Query();
    if (!query.Open(u"SELECT * FROM Autoplay WHERE Id=?"_s, {AId}) || query.IsEmpty())
        return;
    query.First();
    FId = query.AsInteger(u"Id"_s);
    FDate = query.AsDateTime(u"TheDate"_s);
    FTitle = query.AsString(u"Title"_s);
    FHighesout = query.AsInteger(u"HighestOut"_s);
    qov::TQovDatabase::FillAutoplayScoresList(FScores, FId);
    // Counted from the scores loaded, not taken from the stored Recnums.
    FRecordcount = int(FScores.size());
}

Result<int> TQovAutoplay::SaveAutoplay(const QString& ATitle, const TQovItemList& AScores, int AId,
                                       int AMaxOutshot)
{
    const QDateTime now = QDateTime::currentDateTime();
    auto standalone = TQovDatabase::GetAutoplayQuery();
    DbConnection& connection = standalone->Connection();
    DbQuery& query = standalone->Query();
    // Covers the template row and its scores together; each return before Commit leaves the
    // changes uncommitted.
    DbTransaction transaction(connection);
    if (!transaction.Active())
        return TransactionNotBegun(connection);
    if (!query.Open(u"SELECT * FROM Autoplay WHERE Id=?"_s, {AId}))
        return WriteFailed(query.LastError());
    query.EditOrAppend();
    query.SetValue(u"Title"_s, ATitle);
    query.SetValue(u"TheDate"_s, now);
    query.SetValue(u"Recnums"_s, int(AScores.size()));
    query.SetValue(u"HighestOut"_s, AMaxOutshot);
    const std::optional<qint64> posted = query.Post();
    if (!posted)
        return WriteFailed(query.LastError());
    // A new template's id is known only after Post, and the score rows need it.
    const int id = int(*posted);
    // The old scores go first: saving 3 scores over a template of 5 would otherwise leave 8.
    if (!connection.Execute(u"DELETE FROM AutoplaySc WHERE AutoplayId=?"_s, {id}))
        return WriteFailed(connection.LastError());
    for (const TQovListItem& score : AScores)
        if (!connection.Execute(u"INSERT INTO AutoplaySc (Score,AutoplayId) VALUES (?,?)"_s, {score.Object, id}))
            return WriteFailed(connection.LastError());
    if (!transaction.Commit())
        return WriteFailed(connection.LastError());

    // The record changes only after the commit, so a failed save leaves it as it was.
    FDate = now;
    FId = id;
    FTitle = ATitle;
    FScores = AScores;
    FHighesout = AMaxOutshot;
    FRecordcount = int(AScores.size());
    return id;
}

QString TQovAutoplay::RatingText(const TQovItemList& AScores, int AOutshot)
{
    // Visits of 60, 45 and 75 average 60, or 20 per dart; with an outshot of 85 the text is
    // "20.00-50%".
    return Format(u"%2.2f-%d%%"_s, {double(RatingOf(AScores)), Outshotrating(AOutshot)});
}

float TQovAutoplay::RatingOf(const TQovItemList& AScores)
{
    qint64 sum = 0;
    for (const auto& score : AScores)
        sum += score.Object;
    if (AScores.isEmpty() || sum <= 0)
        return 0;
    return float(double(sum) / double(AScores.size()) / 3.0);
}

int TQovAutoplay::Outshotrating(int AOutshot)
{
    if (AOutshot < 1 || AOutshot > 170)
        return 0;
    return int(qov::Round(AOutshot / 170.0 * 100.0));
}

bool TQovUtil::FillAutoplayList(TQovItemList& AList, const QString& AFilename, bool AAddSelect)
{
    AList.clear();
    auto titles = TQovDatabase::FillAutoplayTitles(AFilename);
    DbQuery& query = titles->Query();
    if (!query.Open())
        return false;
    TQovAutoplay autoplay;
    for (query.First(); !query.Eof(); query.Next()) {
        autoplay.Fillautoplay(query.AsInteger(u"Id"_s));
        // Written with "." as the decimal separator whatever the user's is.
        AList.append({u"Level: "_s + autoplay.RatingText() + u' ' + autoplay.Title(), query.AsInteger(u"Id"_s)});
    }
    // Compares whole texts, not numbers: "Level: 15.00" comes before "Level: 9.00".
    std::stable_sort(AList.begin(), AList.end(), [](const TQovListItem& a, const TQovListItem& b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    // Added after sorting to stay on top. Its id 0 names no template, and it makes the result true
    // even when there are none.
    if (AAddSelect)
        AList.prepend({u"Select autoplay template/level"_s, 0});
    return !AList.isEmpty();
}

}  // namespace qov
