#pragma once

#include <QDateTime>
#include <QString>

namespace qov {

// The description of a match as a score file carries it: kind of match
// (Gametype), legs or sets (Matchtype), the match type of the sides
// (Matchtypex, a TMatchType value), player type, start score, format, date
// and who threw first. A new one holds the present date and time, zeros and
// an empty text.
struct TMatchdata {
    int Gametype = 0;
    int Matchtype = 0;
    int Matchtypex = 0;
    int Playertype = 0;
    int StartFrom = 0;
    int BestOfLegs = 0;
    int BestOfSets = 0;
    QDateTime TheDate = QDateTime::currentDateTime();
    QString Throwfirst;
};

}  // namespace qov
