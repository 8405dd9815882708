#pragma once

#include "core/util/QovItemList.h"

#include <QDateTime>
#include <QString>

namespace qov {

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

    // The per-dart average of the scores; 0 without scores.
    float Rating() const;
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

namespace TQovUtil {

// The templates of the computer-opponent database AFilename as
// "Level: <rating>-<checkout rating>% <title>" with their ids, sorted; with
// AAddSelect the heading "Select autoplay template/level" first. True when
// the list holds any item.
bool FillAutoplayList(TQovItemList& AList, const QString& AFilename, bool AAddSelect);

}  // namespace TQovUtil

}  // namespace qov
