#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace qov {

class DbConnection;

// One computer-opponent template of the template database: its title, the
// visit scores the computer draws from and the highest checkout it may take.
class TQovAutoplay {
public:
    TQovAutoplay() = default;

    // Empties the scores; Id, Title, Highesout and Recordcount to 0 or empty.
    // The date stays.
    void Clear();
    // Loads the template AId with its scores in ascending order from the
    // template database; a missing template leaves the record cleared.
    void Fillautoplay(int AId);

    // Stores the template AId (0: a new one) with ATitle, the scores of
    // AScores (their objects, in list order) and AMaxOutshot, stamped now, in
    // one transaction; the record then holds what was stored. The template's
    // Id, or the error that kept it from the file.
    Result<int> SaveAutoplay(const QString& ATitle, const TQovItemList& AScores, int AId, int AMaxOutshot);

    // The per-dart average of the scores; 0 without scores.
    float Rating() const { return RatingOf(FScores); }
    // The per-dart average of a list of visit scores (their objects): the sum
    // / their number / 3; 0 without scores or without a positive sum.
    static float RatingOf(const TQovItemList& AScores);
    // "%2.2f-%d%%" of RatingOf(AScores) and Outshotrating(AOutshot), "." as
    // the decimal separator.
    static QString RatingText(const TQovItemList& AScores, int AOutshot);
    // The checkout rating in per cent (AOutshot of 170); 0 outside 1..170.
    static int Outshotrating(int AOutshot);

    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    const QDateTime& Date() const { return FDate; }
    void SetDate(const QDateTime& AValue) { FDate = AValue; }
    int Recordcount() const { return FRecordcount; }
    void SetRecordcount(int AValue) { FRecordcount = AValue; }
    int Highesout() const { return FHighesout; }
    void SetHighesout(int AValue) { FHighesout = AValue; }
    // RatingText of the template's scores and Highesout.
    QString RatingText() const { return RatingText(FScores, FHighesout); }
    // The scores as text and value.
    const qov::TQovItemList& Scores() const { return FScores; }

private:
    int FId = 0;
    QString FTitle;
    QDateTime FDate;
    int FRecordcount = 0;
    int FHighesout = 0;
    qov::TQovItemList FScores;
};

// What the computer throws by a template: its highest checkout (none for a
// template that is not stored) and its visit scores in the order stored.
struct TAutoplayThrows {
    std::optional<int> HighestOut;
    QVector<int> Scores;
};

Result<TAutoplayThrows> ReadAutoplayThrows(DbConnection& AConnection, int AId);

namespace TQovUtil {

// The templates of the computer-opponent database AFilename as
// "Level: <rating>-<checkout rating>% <title>" with their ids, sorted; with
// AAddSelect the heading "Select autoplay template/level" first. True when
// the list holds any item.
bool FillAutoplayList(TQovItemList& AList, const QString& AFilename, bool AAddSelect);

}  // namespace TQovUtil

}  // namespace qov
