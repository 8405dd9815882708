/*
 * Turns the score of a visit into three texts, one for each dart. A visit that takes all the
 * points left gets a checkout route, and one that leaves at least a point gets a scoring route.
 * Fixed routes are tried first; other values go through a search that takes the first fitting dart
 * from a list ordered by preference, so the same input always gives the same texts.
 */
#include "domain/games/DartTexts.h"

#include "domain/scoring/ScoreRules.h"

#include <array>
#include <optional>
#include <vector>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// None and Bounce both score 0 and differ only in their text.
enum class Ring { None, Bounce, Single, Double, Treble, Outer, Bull };

struct Dart {
    Ring ring = Ring::None;
    // Read for singles, doubles and trebles only; Outer and Bull have fixed values and texts.
    int number = 0;
};

using Route = std::array<Dart, 3>;

constexpr Dart None{};
constexpr Dart Bounce{Ring::Bounce, 0};
constexpr Dart Outer{Ring::Outer, 25};
constexpr Dart Bull{Ring::Bull, 50};
constexpr Dart S(int ANumber) { return {Ring::Single, ANumber}; }
constexpr Dart D(int ANumber) { return {Ring::Double, ANumber}; }
constexpr Dart T(int ANumber) { return {Ring::Treble, ANumber}; }

// Three treble 20s; it also sets the width of the table in Reachable.
constexpr int MaxVisit = 180;

int Value(Dart ADart)
{
    switch (ADart.ring) {
    case Ring::Single:
        return ADart.number;
    case Ring::Double:
        return 2 * ADart.number;
    case Ring::Treble:
        return 3 * ADart.number;
    case Ring::Outer:
        return 25;
    case Ring::Bull:
        return 50;
    case Ring::None:
    case Ring::Bounce:
        break;
    }
    return 0;
}

QString Text(Dart ADart)
{
    switch (ADart.ring) {
    case Ring::Single:
        return u"SINGLE "_s + QString::number(ADart.number);
    case Ring::Double:
        return u"DOUBLE "_s + QString::number(ADart.number);
    case Ring::Treble:
        return u"TREBLE "_s + QString::number(ADart.number);
    case Ring::Outer:
        return u"SINGLE 25"_s;
    case Ring::Bull:
        return u"BULL"_s;
    case Ring::Bounce:
        return u"BOUNCE OUT !!!!"_s;
    case Ring::None:
        break;
    }
    return u"NO SCORE......."_s;
}

// The darts in the order the computer plans a visit with them: the trebles
// around the 20, the singles, the bull, then the other trebles and doubles.
const std::vector<Dart>& PlanningDarts()
{
    // Built once, on the first call. The order decides which route Plan finds, but not what
    // Reachable answers.
    static const std::vector<Dart> darts = [] {
        std::vector<Dart> all;
        for (int number = 20; number >= 17; --number)
            all.push_back(T(number));
        for (int number = 20; number >= 1; --number)
            all.push_back(S(number));
        all.push_back(Outer);
        all.push_back(Bull);
        for (int number = 16; number >= 1; --number)
            all.push_back(T(number));
        for (int number = 20; number >= 1; --number)
            all.push_back(D(number));
        return all;
    }();
    return darts;
}

// The last darts of a checkout, favourite doubles first.
const std::vector<Dart>& FinishingDarts()
{
    static const std::vector<Dart> darts = [] {
        std::vector<Dart> all;
        // PlannedCheckout takes the first double that works, so moving a number here changes the
        // routes shown.
        for (const int number : {20, 16, 18, 12, 10, 8, 19, 17, 15, 14, 13, 11, 9, 7, 6, 5, 4, 3, 2, 1})
            all.push_back(D(number));
        all.push_back(Bull);
        return all;
    }();
    return darts;
}

// Whether AValue can be scored with at most ADarts darts.
bool Reachable(int AValue, int ADarts)
{
    static const auto table = [] {
        std::array<std::array<bool, MaxVisit + 1>, 4> reach{};
        reach[0][0] = true;
        for (std::size_t darts = 1; darts < reach.size(); ++darts) {
            // Starting from the row before makes a row mean "at most" this many darts, not exactly
            // this many.
            reach[darts] = reach[darts - 1];
            for (int value = 0; value <= MaxVisit; ++value) {
                if (!reach[darts - 1][std::size_t(value)])
                    continue;
                for (const Dart dart : PlanningDarts())
                    if (value + Value(dart) <= MaxVisit)
                        reach[darts][std::size_t(value + Value(dart))] = true;
            }
        }
        return reach;
    }();
    // The range tests come first, so that a value or dart count outside the table is answered with
    // false and not used as an index.
    return AValue >= 0 && AValue <= MaxVisit && ADarts >= 0 && ADarts <= 3
           && table[std::size_t(ADarts)][std::size_t(AValue)];
}

// AValue in ADarts darts, each the first planning dart that leaves what the
// rest can score; darts not needed score nothing.
bool Plan(int AValue, int ADarts, Dart* AOut)
{
    // Tested before the darts run out, so that a value used up exactly by the last dart succeeds.
    if (AValue == 0) {
        for (int i = 0; i < ADarts; ++i)
            AOut[i] = None;
        return true;
    }
    if (ADarts == 0)
        return false;
    for (const Dart dart : PlanningDarts()) {
        const int value = Value(dart);
        // A dart is taken only if the rest can still be scored, so the first match never has to be
        // undone. For 26 in three darts the trebles 20 to 17 are too high, single 20 leaves 6,
        // single 6 leaves 0, and the third dart scores nothing.
        if (value <= AValue && Reachable(AValue - value, ADarts - 1)) {
            AOut[0] = dart;
            return Plan(AValue - value, ADarts - 1, AOut + 1);
        }
    }
    return false;
}

std::optional<Route> PlannedVisit(int AVisit)
{
    Route route{};
    if (!Plan(AVisit, 3, route.data()))
        return std::nullopt;
    return route;
}

std::optional<Route> PlannedCheckout(int AVisit)
{
    // The search below would find single 10 and double 20 for 50; this keeps it a single dart at
    // the bull.
    if (AVisit == 50)
        return Route{None, None, Bull};
    // Finishes in two darts are tried with every last dart before any in three. 98 passes over
    // doubles 20, 16, 18, 12, 10 and 8, whose rests no single dart scores, and ends as treble 20,
    // double 19.
    for (const Dart last : FinishingDarts()) {
        const int rest = AVisit - Value(last);
        Dart first;
        if (rest > 0 && Plan(rest, 1, &first))
            return Route{first, None, last};
    }
    // Here the first two darts share the rest: 120 leaves 80 before double 20, planned as treble
    // 20 and single 20.
    for (const Dart last : FinishingDarts()) {
        const int rest = AVisit - Value(last);
        Route route{None, None, last};
        if (rest > 0 && Plan(rest, 2, route.data()))
            return route;
    }
    return std::nullopt;
}

// The checkout routes of 2 to 170.
std::optional<Route> CheckoutRoute(int AVisit)
{
    if (AVisit < 2 || AVisit > 170 || !IsLegalOutshotValue(AVisit))
        return std::nullopt;
    if (AVisit <= 40 && AVisit % 2 == 0) {
        // An odd double is avoided by a single 2 first: 34 becomes single 2 and double 16, while
        // 36 goes straight to double 18. For 2 itself nothing would be left, so it stays double 1.
        if (AVisit % 4 == 2 && AVisit > 2)
            return Route{S(2), None, D((AVisit - 2) / 2)};
        return Route{None, None, D(AVisit / 2)};
    }
    // Only odd values get here, so AVisit % 8 is at least 1. 37 gives single 5 and double 16.
    if (AVisit < 40) {
        // From 9 on the single leaves a multiple of 8 (1 for 3 and 5, 3 for 7).
        const int single = AVisit >= 9 ? AVisit % 8 : (AVisit == 7 ? 3 : 1);
        return Route{S(single), None, D((AVisit - single) / 2)};
    }
    // These values have set routes, which can differ from what the search finds: 41 would come out
    // as single 1 and double 20. The darts of each route must add up to its value.
    switch (AVisit) {
    case 170:
        return Route{T(20), T(20), Bull};
    case 167:
        return Route{T(20), T(19), Bull};
    case 164:
        return Route{T(20), T(18), Bull};
    case 161:
        return Route{T(20), T(17), Bull};
    case 160:
        return Route{T(20), T(20), D(20)};
    case 121:
        return Route{T(20), Outer, D(18)};
    case 100:
        return Route{S(20), T(20), D(10)};
    case 97:
        return Route{T(19), None, D(20)};
    case 57:
        return Route{None, S(17), D(20)};
    case 41:
        return Route{S(9), None, D(16)};
    default:
        return PlannedCheckout(AVisit);
    }
}

// The routes of visits that leave points; APointsLeft chooses between the
// two routes of 25, 30 and 99.
std::optional<Route> VisitRoute(int AVisit, int APointsLeft)
{
    switch (AVisit) {
    case 25:
        // Both routes make 25: 9 + 16, or 5 + 15 + 5. The two pairs below also agree in their
        // sums.
        return APointsLeft < 42 ? Route{S(9), S(16), None} : Route{S(5), T(5), S(5)};
    case 30:
        return APointsLeft < 71 ? Route{S(20), S(10), None} : Route{S(20), S(5), S(5)};
    case 99:
        return APointsLeft < 140 ? Route{T(20), T(13), None} : Route{T(20), S(20), S(19)};
    case 40:
        return Route{S(20), S(20), Bounce};
    case 60:
        return Route{S(20), S(20), S(20)};
    case 100:
        return Route{S(20), S(20), T(20)};
    case 120:
        return Route{T(20), T(20), Bounce};
    case 142:
    case 143:
    case 147:
    case 148:
    case 151:
    case 152:
    case 154:
    case 156:
    case 157:
        // These visits borrow the checkout route although points remain, so they end on a double
        // or the bull: 142 is treble 20, treble 14, double 20.
        return CheckoutRoute(AVisit);
    default:
        return AVisit >= 1 && AVisit <= MaxVisit ? PlannedVisit(AVisit) : std::nullopt;
    }
}

}  // namespace

QStringList DartTexts(int AVisit, int APointsLeft)
{
    std::optional<Route> route;
    // The order matters: a visit equal to the points left must be tried as a checkout, as the
    // second branch needs at least one point to remain.
    if (AVisit > 0 && AVisit == APointsLeft)
        route = CheckoutRoute(AVisit);
    else if (AVisit > 0 && APointsLeft - AVisit >= 1)
        route = VisitRoute(AVisit, APointsLeft);
    // A visit of 0, one above the points left, or one no route can make, such as 179, falls back
    // to three default darts, which all read as no score.
    const Route darts = route.value_or(Route{});
    return {Text(darts[0]), Text(darts[1]), Text(darts[2])};
}

}  // namespace qov
