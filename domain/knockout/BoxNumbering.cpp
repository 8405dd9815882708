/*
 * Does the index arithmetic of a knockout draw and names its rounds. Nothing is stored: each
 * answer is computed from the number of places, which is taken to be a power of two. With 8
 * places, round 1 has boxes 0 to 3, round 2 boxes 4 and 5, and the final is box 6.
 */
#include "domain/knockout/BoxNumbering.h"

namespace qov {

int RoundCount(int APlaces)
{
    int rounds = 0;
    for (int boxes = APlaces / 2; boxes >= 1; boxes /= 2)
        ++rounds;
    return rounds;
}

int FirstBoxOfRound(int APlaces, int ARound)
{
    return APlaces - (APlaces >> (ARound - 1));
}

int BoxesInRound(int APlaces, int ARound)
{
    return APlaces >> ARound;
}

int RoundOfBox(int APlaces, int AIndex)
{
    int start = 0;
    int round = 1;
    for (int boxes = APlaces / 2; boxes >= 1; boxes /= 2, ++round) {
        if (AIndex >= start && AIndex < start + boxes)
            return round;
        start += boxes;
    }
    // A negative index also falls through to here, so callers that need a valid round check the
    // index first, as DistanceFromFinal does.
    return round;
}

int DistanceFromFinal(int APlaces, int AIndex)
{
    if (AIndex < 0 || AIndex > APlaces - 2)
        return -1;
    return RoundCount(APlaces) - RoundOfBox(APlaces, AIndex);
}

int NextBoxIndex(int APlaces, int AIndex)
{
    if (AIndex < 0 || AIndex >= APlaces - 2)
        return -1;
    // With 8 places, boxes 2 and 3 both lead to 4 + 1 = 5.
    return APlaces / 2 + AIndex / 2;
}

int FirstFeedingBox(int APlaces, int AIndex)
{
    if (AIndex < APlaces / 2 || AIndex > APlaces - 2)
        return -1;
    // The reverse of NextBoxIndex: box 5 of 8 places is fed by 2 and 3.
    return 2 * AIndex - APlaces;
}

namespace {

QString LastOf(int ADistance)
{
    return QString::number(2 << ADistance);
}

}  // namespace

QString RoundName(int ADistance)
{
    switch (ADistance) {
    case 0:
        return QStringLiteral("Final");
    case 1:
        return QStringLiteral("Semi-finals");
    case 2:
        return QStringLiteral("Quarter-finals");
    default:
        break;
    }
    // The range is tested before the shift in LastOf, so the -1 of DistanceFromFinal gives an
    // empty name. Distance 3 gives 2 << 3 = 16.
    return ADistance >= 3 && ADistance <= 10 ? QStringLiteral("Last ") + LastOf(ADistance) : QString();
}

QString RoundShortName(int ADistance)
{
    return ADistance == 0 ? QStringLiteral("Final") : RoundLetters(ADistance);
}

QString RoundLetters(int ADistance)
{
    switch (ADistance) {
    case 0:
        return QStringLiteral("F");
    case 1:
        return QStringLiteral("SF");
    case 2:
        return QStringLiteral("QF");
    default:
        break;
    }
    return ADistance >= 3 && ADistance <= 10 ? u'L' + LastOf(ADistance) : QString();
}

}  // namespace qov
