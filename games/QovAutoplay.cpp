/*
 * Loads stored autoplay templates with their scores, rates them and lists them for selection.
 * FillAutoplayList loads each title through Fillautoplay and puts its Rating and Outshotrating in
 * front of the title.
 */
#include "games/QovAutoplay.h"

#include "core/db/DatabaseFile.h"
#include "core/db/QovDatabase.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

void TQovAutoplay::Clear()
{
    FScores.clear();
    FId = 0;
    FTitle.clear();
    FHighesout = 0;
    FRecordcount = 0;
}

// Clears first, so an id that is missing or cannot be read leaves Id 0 and no scores.
void TQovAutoplay::Fillautoplay(int AId)
{
    Clear();
    auto standalone = qov::TQovDatabase::GetAutoplayQuery();
    qov::DbQuery& query = standalone->Query();
    if (!query.Open(u"SELECT * FROM Autoplay WHERE Id=?"_s, {AId}) || query.IsEmpty())
        return;
    query.First();
    FId = query.AsInteger(u"Id"_s);
    FDate = query.AsDateTime(u"TheDate"_s);
    FTitle = query.AsString(u"Title"_s);
    FHighesout = query.AsInteger(u"HighestOut"_s);
    qov::TQovDatabase::FillAutoplayScoresList(FScores, FId);
    FRecordcount = int(FScores.size());
}

// The mean score divided by three, an average per dart: 180, 60 and 60 give 33.33. No scores, or a
// sum of 0 or less, rate 0.
float TQovAutoplay::Rating() const
{
    qint64 sum = 0;
    for (const auto& score : FScores)
        sum += score.Object;
    if (FScores.isEmpty() || sum <= 0)
        return 0;
    return float(double(sum) / double(FScores.size()) / 3.0);
}

// A percentage of 170, the highest possible checkout: 85 gives 50. Values outside 1 to 170 give 0.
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
        const QString level = Format(u"Level: %2.2f-%d%% "_s, {double(autoplay.Rating()),
                                                              TQovAutoplay::Outshotrating(autoplay.Highesout())});
        AList.append({level + autoplay.Title(), query.AsInteger(u"Id"_s)});
    }
    std::stable_sort(AList.begin(), AList.end(), [](const TQovListItem& a, const TQovListItem& b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    // Added after sorting so that it stays on top, with Id 0 for no template. It also makes the
    // result true when no template exists.
    if (AAddSelect)
        AList.prepend({u"Select autoplay template/level"_s, 0});
    return !AList.isEmpty();
}

}  // namespace qov
