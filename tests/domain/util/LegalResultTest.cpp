#include "domain/util/LegalResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The results a match can really end with, by playing its legs one by one:
// a side wins a leg until one side has the winning number (first to win),
// or until every leg of the format is played where the format allows it.
std::set<std::pair<int, int>> PlayableResults(const TResultFormat& AFormat)
{
    const int wins = AFormat.BestOf / 2 + 1;
    const int legs = AFormat.DrawAllowed ? AFormat.BestOf : 2 * wins - 1;
    const bool playOn = AFormat.DrawAllowed || AFormat.Played;
    std::set<std::pair<int, int>> ends;
    // Every state of legs won on the way, and where it may end.
    for (int a = 0; a <= legs; ++a)
        for (int b = 0; a + b <= legs; ++b) {
            const bool decided = std::max(a, b) == wins && std::min(a, b) < wins;
            const bool allPlayed = a + b == legs && (AFormat.DrawAllowed || a != b);
            // A state is reached only while no side has passed the winning
            // number without the format playing on.
            const bool reached = playOn || std::max(a, b) <= wins;
            if (reached && (decided || (playOn && allPlayed)))
                ends.insert({a, b});
        }
    return ends;
}

}  // namespace

// Best of 1 to 21, as a knockout (no draw) and as a round robin (an even
// best of may end level), typed in or played out: exactly the results that
// a match of the format can end with are legal (and 0-0 typed in, which
// takes a result back), nothing else up to 25 legs a side.
TEST(LegalResult, ExactlyTheResultsAMatchCanEndWithAreLegal)
{
    for (int bestOf = 1; bestOf <= 21; ++bestOf)
        for (const bool roundRobin : {false, true})
            for (const bool played : {false, true}) {
                const TResultFormat format{bestOf, roundRobin && bestOf % 2 == 0, played};
                std::set<std::pair<int, int>> legal = PlayableResults(format);
                if (!played)
                    legal.insert({0, 0});
                for (int a = -1; a <= 25; ++a)
                    for (int b = -1; b <= 25; ++b)
                        EXPECT_EQ(IsLegalMatchResult(a, b, format), legal.count({a, b}) == 1)
                            << "best of " << bestOf << (format.DrawAllowed ? " with draws" : "")
                            << (played ? " played " : " typed ") << a << "-" << b;
            }
}

TEST(LegalResult, TheResultsTheOrganiserMetAndTheirMessages)
{
    const QString sameLegs5 = u"This match is played best of 5.\r\nBoth players can not win the same number of legs."
                              u"\r\nPlease enter the correct number of legs won."_s;
    const struct {
        TResultFormat Format;
        int Legs1;
        int Legs2;
        QString Refusal;  // empty: legal
    } cases[] = {
        {{5}, 3, 3, sameLegs5},
        {{5}, 3, 1, {}},
        {{5}, 1, 3, {}},
        {{5}, 2, 1, u"Illegal result: the winner needs exactly 3, the loser less !"_s},  // still being played
        {{5}, 4, 1, u"Illegal result: the winner needs exactly 3, the loser less !"_s},
        {{5, false, true}, 4, 1, {}},  // played on after the winner was decided
        {{5, false, true}, 0, 0, u"Illegal result: the winner needs exactly 3, the loser less !"_s},
        {{3}, 2, 2, u"This match is played best of 3.\r\nBoth players can not win the same number of legs."
                    u"\r\nPlease enter the correct number of legs won."_s},
        {{6, true}, 3, 3, {}},
        {{6, true}, 4, 1, {}},
        {{6, true}, 6, 0, {}},
        {{6, true}, 2, 2, u"Illegal result: all 6 legs are played, or the winner needs exactly 4 !"_s},
        {{6, true}, 4, 3, u"Illegal result: all 6 legs are played, or the winner needs exactly 4 !"_s},
        {{0}, 1, 0, {}},  // a box without a format: one leg wins
        {{7}, 4, 3, {}},
        {{7}, -1, 4, u"Illegal result: the winner needs exactly 4, the loser less !"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IllegalResultText(c.Legs1, c.Legs2, c.Format), c.Refusal)
            << "best of " << c.Format.BestOf << " " << c.Legs1 << "-" << c.Legs2;
        EXPECT_EQ(IsLegalMatchResult(c.Legs1, c.Legs2, c.Format), c.Refusal.isEmpty());
    }
    EXPECT_EQ(WinsNeeded(0), 1);
    EXPECT_EQ(WinsNeeded(21), 11);
}
