/*
 * Works out match figures from plain numbers: averages, pentathlon points, who started a leg or
 * throws next, and places in draws and sessions. The functions keep no state and can be called in
 * any order. Average feeds AverageString, which fixes the decimal separator, while FloatToText
 * follows the locale.
 */
#include "domain/util/QovUtil.h"

#include "platform/DelphiFormat.h"

#include <QLocale>

#include <algorithm>

namespace qov {

// Averages, pentathlon points, who starts and who throws, and the numbers of
// knockout boxes and round-robin sessions.

using namespace Qt::StringLiterals;

float TQovUtil::Average(int APoints, int ADarts, int AFactor)
{
    if (APoints <= 0 || ADarts <= 0)
        return 0;
    // Divided as doubles, since whole numbers would drop the fraction: 501 points in 15 darts with
    // factor 3 give 100.2, not 99.
    return float(double(APoints) / double(ADarts) * AFactor);
}

QString TQovUtil::AverageString(int APoints, int ADarts, int AFactor)
{
    // Whichever of the two separators Format writes, the text ends up with a full stop.
    return Format(u"%2.2f"_s, {double(Average(APoints, ADarts, AFactor))}).replace(u',', u'.');
}

QString TQovUtil::FloatToText(float AValue)
{
    FormatSettings settings;
    const QString decimal = QLocale().decimalPoint();
    if (!decimal.isEmpty())
        settings.DecimalSeparator = decimal.front();
    return Format(u"%2.2f"_s, {double(AValue)}, settings);
}

int TQovUtil::ScoreToPentathlonPoints(int AScore)
{
    if (AScore >= 95 && AScore <= 130)
        return 1;
    if (AScore >= 131 && AScore <= 159)
        return 2;
    if (AScore >= 160 && AScore <= 180)
        return 3;
    return 0;
}

int TQovUtil::DartsToPentBonusPoints(int ADarts, int AStartfrom, bool AAddwinning)
{
    if (AStartfrom != 501)
        return 0;
    int points = 0;
    if (ADarts == 9)
        points = 10;
    else if (ADarts >= 10 && ADarts <= 12)
        points = 4;
    else if (ADarts >= 13 && ADarts <= 15)
        points = 3;
    else if (ADarts >= 16 && ADarts <= 18)
        points = 2;
    else if (ADarts >= 19 && ADarts <= 21)
        points = 1;
    // The win counts even when the darts earn nothing: 24 darts and a win give 2.
    return points + (AAddwinning ? 2 : 0);
}

int TQovUtil::DartsInCheckout(int ADarts)
{
    // A count below one (unknown or broken) is a visit of three darts, never
    // a negative number of darts.
    if (ADarts < 1)
        return 3;
    const int rest = ADarts % 3;
    return rest == 0 ? 3 : rest;
}

int TQovUtil::WhoStartedThisLeg(int ALeftDarts, int ARightDarts, int ALeftPoints, int /*ARightPoints*/)
{
    // The side that threw second has fewer darts, or as many if it finished the leg: 15 darts each
    // and 0 left points mean that the right side started.
    return ALeftDarts < ARightDarts || (ALeftDarts == ARightDarts && ALeftPoints == 0) ? 1 : 0;
}

bool TQovUtil::WhoThrowsNow(int ALegnumber, int ASetNumber, int ALineMe, int ALineOpponent, bool AStarted)
{
    const bool legOdd = ALegnumber % 2 != 0;
    bool meFirst;
    if (ASetNumber == 0) {
        meFirst = AStarted ? legOdd : !legOdd;
    } else {
        const bool setOdd = ASetNumber % 2 != 0;
        const bool startsSet = AStarted ? setOdd : !setOdd;
        // The start alternates by set and, within a set, by leg: with AStarted true, "me" begins
        // set 2, leg 2 but not set 2, leg 1.
        meFirst = startsSet ? legOdd : !legOdd;
    }
    if (ALineMe < ALineOpponent)
        return true;
    if (ALineMe > ALineOpponent)
        return false;
    // Only equal lines get this far; then the side that begins the leg is to throw.
    return meFirst;
}

int TQovUtil::NextMatchnum(int ADrawtype, int AMatchnum)
{
    if (ADrawtype < 0 || ADrawtype > 8)
        return -1;
    const int firstRound = 4 << ADrawtype;
    // Boxes are numbered from 0 through all rounds, and two feed one: in draw type 0, boxes 0 to 3
    // lead to 4 and 5, and these to 6, the final.
    const int next = firstRound + AMatchnum / 2;
    return next > 2 * firstRound - 2 ? -1 : next;
}

int TQovUtil::SessionNumber(int AGroups, int AGroup, int ASessions)
{
    if (ASessions < 2)
        return 0;
    const int per = AGroups / ASessions;
    int session = 1;
    if (AGroup > per)
        session = 2;
    if (ASessions > 2) {
        if (AGroup > 2 * per)
            session = 3;
        if (AGroup > 3 * per)
            session = 4;
    }
    // With 10 groups in 3 sessions, per is 3 and group 10 would reach session 4; the limit puts
    // the remainder into the last session.
    return std::min(session, ASessions);
}

int TQovUtil::RRDrawtype2Matchtype(int ADrawtype)
{
    switch (ADrawtype) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 4;
    case 7:
        return 7;
    default:
        return 0;
    }
}

TOrdertype TQovUtil::OrdertypeFromGametype(int AGametype)
{
    return AGametype == 4 ? TOrdertype::otSixNations : TOrdertype::otFourPlayers;
}

}  // namespace qov
