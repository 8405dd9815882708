#pragma once

#include "storage/roundrobin/RoundRobinData.h"

#include <QString>

#include <algorithm>

namespace qov {

// The settings of a new round robin as the new-round-robin dialog hands them
// to the routine that creates it: the stored settings with the dialog's
// defaults (one group of at most 8 entries, best of legs from 501, 1 point
// for a draw), the entry type chosen, the dialog's texts and its modal
// result. The cycles go through SetRounds, which keeps them within 1 .. 8.
struct TQovRoundRobin : TRoundRobinData {
    // The largest number of cycles a round robin plays.
    static constexpr int MaxRounds = 8;

    // The code of the entry type chosen in the dialog.
    int Index = 0;
    int Max = 32;
    int Modalresult = 0;
    QString Cancel = QStringLiteral("Cancel");
    QString Ok = QStringLiteral("Ok");
    QString Msg = QStringLiteral("Enter title and choose type");

    TQovRoundRobin()
    {
        Title = QStringLiteral("Round Robin title...");
        Groups = 1;
        Players = 8;
        Bolegs = true;
        PointsDraw = 1;
        WDFtype = 0;
    }

    // Back to the dialog's defaults.
    void Clear() { *this = TQovRoundRobin(); }

    // 0 (or less) stores 1, more than 8 stores 8.
    void SetRounds(int AValue) { Rounds = std::clamp(AValue, 1, MaxRounds); }
};

}  // namespace qov
