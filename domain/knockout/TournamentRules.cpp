/*
 * Computes the choices and limits of a knockout tournament from its draw-size index, and maps
 * between rounds, box indexes and match numbers. Most functions first turn the index into a number
 * of places and derive the rest by halving, since each round has half the boxes of the one before.
 * Boxes are numbered from 0 through all rounds, so a draw of P places ends with the final at P -
 * 2. The functions keep no state between calls; only the random draw changes something outside,
 * the engine passed to it.
 */
#include "domain/knockout/TournamentRules.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/DrawLayout.h"
#include "domain/util/RandomEngine.h"

#include <algorithm>
#include <array>

namespace qov {

namespace {

bool IsSizeIndex(int ASizeIndex)
{
    return ASizeIndex >= 0 && ASizeIndex < DrawSizeCount;
}

// The seeds a size allows by index, as the dialog's table has them.
constexpr std::array<int, 11> SeedLimits{8, 16, 32, 64, 128, 256, 512, 512, 512, 64, 64};
constexpr int OtherSeedLimit = 32;
constexpr int MostRankingPositions = 10;
constexpr int FinalsPlaces = 32;
// The ranges of box indexes of a sheet of 32 places, first round first.
constexpr std::array<std::pair<int, int>, 5> FinalsRanges{{{0, 15}, {16, 23}, {24, 27}, {28, 29}, {30, 30}}};

// True for 1, 3, 7, 15 and so on: adding 1 carries through every set bit, so the two values share
// none.
bool IsPowerOfTwoLessOne(int AValue)
{
    return AValue > 0 && ((AValue + 1) & AValue) == 0;
}

}  // namespace

int PlacesOfSize(int ASizeIndex)
{
    // Callers that must refuse an unknown index have to test it themselves, because the fallback
    // looks like a real draw of 32 places.
    return IsSizeIndex(ASizeIndex) ? 8 << ASizeIndex : FinalsPlaces;
}

QString DrawSizeText(int ASizeIndex)
{
    const int places = PlacesOfSize(ASizeIndex);
    // The smallest draw also takes four entries.
    const int fewest = places == 8 ? 4 : places / 2 + 1;
    // One entry fewer would fit the next smaller size: 32 places give "17-32".
    return QString::number(fewest) + u'-' + QString::number(places);
}

QStringList RoundNamesOfSize(int ASizeIndex)
{
    const int places = PlacesOfSize(ASizeIndex);
    const int rounds = RoundCount(places);
    QStringList names;
    for (int round = 1; round <= rounds; ++round) {
        const int distance = rounds - round;
        // "Round 2" needs at least three rounds after it, so 32 places use it while the second
        // round of 16 places gets its name by distance from the final.
        if (round == 1)
            names << QStringLiteral("Round 1");
        else if (round == 2 && distance >= 3)
            names << QStringLiteral("Round 2");
        else
            names << RoundName(distance);
    }
    return names;
}

int RankingPositionsOfSize(int ASizeIndex)
{
    // One position for the winner and one for the losers of each round: 8 places have 3 rounds and
    // so 4 positions. From 512 places on the cap of 10 holds.
    return std::min(RoundCount(PlacesOfSize(ASizeIndex)) + 1, MostRankingPositions);
}

int MaxSeedsOfSize(int ASizeIndex)
{
    const int limit = ASizeIndex >= 0 && ASizeIndex < static_cast<int>(SeedLimits.size())
        ? SeedLimits[static_cast<std::size_t>(ASizeIndex)]
        : OtherSeedLimit;
    // An index just past the sizes still finds a table entry of 64, but its places fall back to
    // 32, which lowers the answer to 32.
    return std::min(limit, PlacesOfSize(ASizeIndex));
}

TGroupChoice GroupChoicesOfSize(int ASizeIndex)
{
    const int places = PlacesOfSize(ASizeIndex);
    if (places < FinalsPlaces)
        return {};
    // 64 places offer 2, 4 or 8 groups with 2 preselected; 128 places offer the same counts with 4
    // preselected.
    if (places <= 64)
        return {{places / 32, places / 16, places / 8}, places / 32};
    return {{places / 64, places / 32, places / 16}, places / 32};
}

int SeedsAfterStep(int AOld, bool AUp, int AMax)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int stepped = std::clamp(AOld + (AUp ? 1 : -1), 0, std::max(0, AMax));
    if (stepped == AOld)
        return AOld;
    int seeds = stepped;
    if (AUp) {
        // The single step is widened to the next power of two. Going up, 2 steps to 3 and becomes
        // 4, while 4 steps to 5 and becomes 2 * 5 - 2 = 8. The two branches are needed because 0
        // and 2 step onto a power of two less one, but 4 and above step past it.
        if (IsPowerOfTwoLessOne(stepped) && stepped <= 511)
            seeds = stepped + 1;
        else if (stepped >= 5 && stepped <= 513 && IsPowerOfTwoLessOne(stepped - 2))
            seeds = 2 * stepped - 2;
    } else {
        // Going down, 8 steps to 7 and becomes 4; 2 steps to 1 and becomes 0. A count off the
        // sequence also drops to 0, for example 6.
        seeds = IsPowerOfTwoLessOne(stepped) && stepped >= 3 && stepped <= 511 ? (stepped + 1) / 2 : 0;
    }
    return std::min(seeds, AMax);
}

int SessionsAfterStep(int AOld, bool AUp)
{
    // The ends hold: up from 4 stays 4, and down from 1 stays 1.
    if (AUp)
        return AOld >= 2 ? 4 : 2;
    return AOld >= 4 ? 2 : 1;
}

std::optional<int> ByesForPlayers(int APlaces, int ANumber)
{
    if (ANumber <= ByeMaximum(APlaces) || ANumber > APlaces)
        return std::nullopt;
    // In a draw of 32, 20 players leave 12 byes. 16 players would leave 16, which the cap lowers
    // to 15.
    return std::min(APlaces - ANumber, ByeMaximum(APlaces));
}

QStringList TourMatchtypeTexts()
{
    // The order follows TTourMatchtype, so a list position equals the enum value; a new text must
    // go in at the same place in both.
    return {QStringLiteral("Singles"),        QStringLiteral("Pairs"),   QStringLiteral("Mixed Youth"),
            QStringLiteral("Mixed Pairs"),    QStringLiteral("4 Players Team"), QStringLiteral("Triples"),
            QStringLiteral("Teams")};
}

QStringList TourPlayertypeTexts()
{
    // The order follows TTourPlayertype in the same way.
    return {QStringLiteral("Mens"),        QStringLiteral("Ladies"),      QStringLiteral("Boys"),
            QStringLiteral("Girls"),       QStringLiteral("Mixed Youth"), QStringLiteral("Mixed Pairs"),
            QStringLiteral("Mixed Triples")};
}

TTypeChoice AfterMatchtypeChosen(TTypeChoice AChoice)
{
    switch (AChoice.Matchtype) {
    case tmMixedYouth:
        AChoice.Playertype = tpMixedYouth;
        break;
    case tmMixedPairs:
        AChoice.Playertype = tpMixedPairs;
        break;
    case tmTeams:
        AChoice.Playertype = tpMens;
        break;
    case tmTriples:
        if (AChoice.Playertype != tpMens && AChoice.Playertype != tpLadies && AChoice.Playertype != tpMixedTriples)
            AChoice.Playertype = tpMixedTriples;
        break;
    case tmFourPlayersTeam:
        // Relies on the enum order: the mixed types all come after tpGirls.
        if (AChoice.Playertype > tpGirls)
            AChoice.Playertype = tpMens;
        break;
    default:
        break;
    }
    return AChoice;
}

TTypeChoice AfterPlayertypeChosen(TTypeChoice AChoice)
{
    // Here the player type leads: each mixed type pulls in its own match type, whatever was chosen
    // before.
    if (AChoice.Playertype == tpMixedYouth)
        AChoice.Matchtype = tmMixedYouth;
    else if (AChoice.Playertype == tpMixedPairs)
        AChoice.Matchtype = tmMixedPairs;
    else if (AChoice.Playertype == tpMixedTriples)
        AChoice.Matchtype = tmTriples;
    else if (AChoice.Matchtype == tmTriples && AChoice.Playertype > tpBoys)
        AChoice.Playertype = tpBoys;
    return AChoice;
}

bool PlayertypeListEnabled(const TTypeChoice& AChoice)
{
    return AChoice.Playertype != tpMixedYouth && AChoice.Playertype != tpMixedPairs && AChoice.Matchtype != tmTeams;
}

TTourData RoundFormatsOfDraw(int ATournamentId, int AStartfrom, int ADrawtype,
                             const std::vector<TRoundFormat>& ARounds)
{
    TTourData data;
    data.TournamentId = ATournamentId;
    data.Startfrom = AStartfrom;
    // Clamping takes an unknown draw type to the nearest size instead of the 32 places
    // PlacesOfSize would give.
    const int places = PlacesOfSize(std::clamp(ADrawtype, 0, DrawSizeCount - 1));
    data.Count = std::min(RoundCount(places), TTourData::MaxRanges);
    for (int round = 1; round <= data.Count; ++round) {
        TTourFormat& range = data.Data[static_cast<std::size_t>(round)];
        // With 32 places, round 1 covers 0 to 15, round 2 covers 16 to 23 and round 5 only 30. As
        // the first range starts at 0, TTourData looks boxes up by plain index, not by index + 1.
        range.FormatFrom = places - (places >> (round - 1));
        range.FormatTo = places - (places >> round) - 1;
        if (round <= static_cast<int>(ARounds.size())) {
            range.BestOfLegs = ARounds[static_cast<std::size_t>(round - 1)].BestOfLegs;
            range.BestOfSets = ARounds[static_cast<std::size_t>(round - 1)].BestOfSets;
        }
    }
    return data;
}

TTourData FinalsFormats(const TTourData& AHeader, const std::vector<TTourFormat>& ALastRoundFirst)
{
    TTourData data;
    data.TournamentId = AHeader.TournamentId;
    data.Count = AHeader.Count;
    data.Startfrom = AHeader.Startfrom;
    const int rows = std::min(static_cast<int>(ALastRoundFirst.size()), static_cast<int>(FinalsRanges.size()));
    for (int row = 0; row < rows; ++row) {
        // The input runs from the final backwards and the ranges from the first round on, so row 0
        // fills entry 5 (box 30) and row 4 fills entry 1. With fewer rows the earliest rounds keep
        // zeros.
        const int entry = static_cast<int>(FinalsRanges.size()) - row;
        const auto& [from, to] = FinalsRanges[static_cast<std::size_t>(entry - 1)];
        const TTourFormat& source = ALastRoundFirst[static_cast<std::size_t>(row)];
        data.Data[static_cast<std::size_t>(entry)] = {from, to, source.BestOfLegs, source.BestOfSets};
    }
    return data;
}

TWdfPosition WdfPositionOf(int APosition, int ADrawtype)
{
    const int places = PlacesOfSize(std::clamp(ADrawtype, 0, DrawSizeCount - 1));
    const int rounds = RoundCount(places);
    // Counts back from the final to the first match of the round in which the position's players
    // lost. With 32 places, positions 1 and 2 share match 31 and differ only in Win; position 3
    // gives 31 - 2 = 29 and position 4 gives 31 - 6 = 25.
    const int distance = APosition <= 1 ? 0 : (1 << (APosition - 1)) - 2;
    TWdfPosition position;
    position.Matchnum = places - 1 - distance;
    position.Win = APosition == 1;
    position.Roundnum = APosition <= 2 ? rounds : rounds - (APosition - 2);
    return position;
}

int MatchNumFromRound(int ARound, int ADrawtype)
{
    if (!IsSizeIndex(ADrawtype))
        return -1;
    const int places = PlacesOfSize(ADrawtype);
    if (ARound < 1 || ARound > RoundCount(places))
        return -1;
    return FirstBoxOfRound(places, ARound);
}

QString RoundAbbreviation(int AMatchNumber, int ADrawtype)
{
    if (!IsSizeIndex(ADrawtype))
        return RoundShortName(0);
    const int distance = DistanceFromFinal(PlacesOfSize(ADrawtype), AMatchNumber - 1);
    // A negative distance is raised to 0, the final.
    return RoundShortName(std::max(distance, 0));
}

std::vector<int> FirstRoundGroups(int APlaces, int AGroups)
{
    std::vector<int> groups(static_cast<std::size_t>(std::max(APlaces - 1, 0)), 0);
    if (APlaces < 64)
        return groups;
    const int boxes = APlaces / 2;
    int perGroup = boxes / UsableGroups(AGroups, APlaces);
    int roundEnd = boxes;
    int nextRound = boxes / 2;
    int roundStart = 0;
    for (int index = 0; index < APlaces - 1; ++index) {
        // Groups are numbered afresh in each round. With 64 places and 16 boxes per group, boxes 0
        // to 15 are group 1 and 16 to 31 group 2; the next round starts at 32 with 8 boxes per
        // group.
        groups[static_cast<std::size_t>(index)] = (index - roundStart) / perGroup + 1;
        if (index + 1 == roundEnd) {
            perGroup /= 2;
            roundStart = index + 1;
            roundEnd += nextRound;
            nextRound /= 2;
        }
        // Stops before perGroup can reach 0 and be divided by; the later boxes keep their 0.
        if (perGroup <= 1)
            break;
    }
    return groups;
}

int FinalsIndexOf(int AMainPlaces, int AIndex)
{
    if (AMainPlaces < FinalsPlaces)
        return -1;
    // A draw of 128 places has 96 boxes before its last 32 places, so box 100 shows as box 4.
    const int finalsIndex = AIndex - (AMainPlaces - FinalsPlaces);
    return finalsIndex >= 0 && finalsIndex <= FinalsPlaces - 2 ? finalsIndex : -1;
}

std::vector<int> RandomDrawOrder(const std::vector<bool>& AFixed, TQovRandomEngine& AEngine)
{
    const int places = static_cast<int>(AFixed.size());
    std::vector<int> order(AFixed.size(), 0);
    if (places == 0)
        return order;
    AEngine.Unique = true;
    AEngine.SetMinNumber(1);
    AEngine.SetMaxNumber(places);
    std::vector<int> drawn;
    drawn.reserve(AFixed.size());
    for (int i = 0; i < places; ++i) {
        // All places are drawn, fixed ones too, and the fixed ones are then passed over. If place
        // 2 of 4 is fixed and the engine gives 3, 2, 4, 1, the result is 3, 2, 4, 1 for places 1
        // to 4.
        const int place = AEngine.GetRandom();
        if (place >= 1 && !AFixed[static_cast<std::size_t>(place - 1)])
            drawn.push_back(place);
    }
    auto next = drawn.begin();
    for (int place = 1; place <= places; ++place) {
        const bool keep = AFixed[static_cast<std::size_t>(place - 1)];
        order[static_cast<std::size_t>(place - 1)] = keep || next == drawn.end() ? place : *next++;
    }
    return order;
}

bool SessionsEditable(int ADrawtype, int AGroups)
{
    // The index test matters here: an unknown type would otherwise count as 32 places and pass.
    return IsSizeIndex(ADrawtype) && PlacesOfSize(ADrawtype) >= FinalsPlaces && AGroups > 1;
}

bool FinalsFollowSettings(int ADrawtype, int AGroups)
{
    return IsSizeIndex(ADrawtype) && PlacesOfSize(ADrawtype) > FinalsPlaces && AGroups > 1;
}

QString FinalsTitle(const QString& ATournamentTitle)
{
    return QStringLiteral("The Finals - ") + ATournamentTitle;
}

int BoxWidthForMatchtype(int AMatchtype, int AWidth)
{
    constexpr int SinglesWidth = 190;
    constexpr int PairsWidth = 230;
    const bool wide = AMatchtype == tmPairs || AMatchtype == tmMixedYouth || AMatchtype == tmMixedPairs
                   || AMatchtype == tmTriples;
    // Only widths up to 190 are raised; a pairs draw already at 200 keeps it.
    return wide && AWidth <= SinglesWidth ? PairsWidth : AWidth;
}

}  // namespace qov
