#include "games/QovAutoplay.h"

#include "core/DatabaseFile.h"
#include "core/QovDatabase.h"
#include "platform/DelphiFormat.h"

using namespace Qt::StringLiterals;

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

float TQovAutoplay::Rating() const
{
    qint64 sum = 0;
    for (const auto& score : FScores)
        sum += score.Object;
    if (FScores.isEmpty() || sum <= 0)
        return 0;
    return float(double(sum) / double(FScores.size()) / 3.0);
}

int TQovAutoplay::Outshotrating(int AOutshot)
{
    if (AOutshot < 1 || AOutshot > 170)
        return 0;
    return int(qov::Round(AOutshot / 170.0 * 100.0));
}
