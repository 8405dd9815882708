/*
 * Draws random pairs and triples from made-up player lists and checks the groups, the leftover
 * players, the texts shown for them and the filter expression of the import. Listed builds a list
 * with the men first, Draw runs DrawBlind on it with two engines made from one seed, and IsWoman
 * reads the sex back from the id alone. Listed and IsWoman therefore share the rule that women's
 * ids start at 1001, and a change to one needs the same change to the other.
 */
#include "domain/players/BlindDraws.h"
#include "domain/players/ImportFilter.h"
#include "domain/util/RandomEngine.h"

#include <gtest/gtest.h>

#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// AMen men (ids from 1) and AWomen women (ids from 1001), men first.
std::vector<TBlindPlayer> Listed(int AMen, int AWomen, int AWomanType = 1)
{
    std::vector<TBlindPlayer> listed;
    // The second value is the player type: 0 for a man, AWomanType for a woman. The ids run from
    // 1, so a list may hold up to 1000 men before IsWoman would take one for a woman.
    for (int i = 0; i < AMen; ++i)
        listed.push_back({1 + i, 0});
    for (int i = 0; i < AWomen; ++i)
        listed.push_back({1001 + i, AWomanType});
    return listed;
}

// One number fixes the whole draw: the second engine gets ASeed + 1, so a failing case can be
// repeated from its seed alone. The engines are new on each call, so no draw depends on an earlier
// one.
TBlindDraw Draw(TBlindDrawKind AKind, const std::vector<TBlindPlayer>& AListed, quint32 ASeed)
{
    TQovRandomEngine engine(ASeed);
    TQovRandomEngine women(ASeed + 1);
    return DrawBlind(AKind, AListed, engine, women);
}

bool IsWoman(int AId)
{
    return AId > 1000;
}

}  // namespace

TEST(BlindDraws, EveryListedPlayerIsUsedAtMostOnceAndTheLeftoverIsWhatNoGroupTakes)
{
    const TBlindDrawKind kinds[] = {TBlindDrawKind::bdPairs, TBlindDrawKind::bdMixedPairs, TBlindDrawKind::bdTriples,
                                    TBlindDrawKind::bdMixedTriples};
    // The counts run 2, 9, 16 and so on up to 198. Modulo 3 the first three give 2, 0 and 1, and
    // odd and even counts alternate, so each possible remainder is met for pairs and for triples.
    // The women range from a single one to all players but one.
    for (const TBlindDrawKind kind : kinds)
        for (int count = 2; count <= 200; count += 7)
            for (const int women : {1, std::max(1, count / 3), count / 2, count - 1}) {
                const std::vector<TBlindPlayer> listed = Listed(count - women, women);
                const TBlindDraw draw = Draw(kind, listed, quint32(count * 31 + women));
                const int size = BlindGroupSize(kind);
                std::set<int> used;
                for (const std::vector<int>& group : draw.Groups) {
                    ASSERT_EQ(int(group.size()), size);
                    // The insert reports false for an id already in the set, so a player in two
                    // groups, or twice in one group, fails here.
                    for (const int id : group)
                        EXPECT_TRUE(used.insert(id).second) << "player " << id << " drawn twice";
                }
                // The leftover ids go into the same set as the drawn ones, which also catches a
                // player who is both drawn and left over.
                for (const int id : draw.Leftover)
                    EXPECT_TRUE(used.insert(id).second) << "left-over player " << id << " also drawn";
                // The number of groups does not depend on the number of women: 9 players with one
                // woman still have to give 3 mixed triples.
                EXPECT_EQ(int(draw.Groups.size()), count / size) << "kind " << int(kind) << ", " << count;
                EXPECT_EQ(draw.LeftoverCount, count % size);
                // Without the leftover ids the set holds just the drawn players: 9 players in
                // pairs leave 9 - 1 = 8.
                EXPECT_EQ(int(used.size()) - int(draw.Leftover.size()), count - count % size);
                // For mixed draws only LeftoverCount is held to the remainder; the length of the
                // Leftover list is checked for the plain kinds alone.
                if (!IsMixedBlindDraw(kind)) {
                    EXPECT_EQ(int(draw.Leftover.size()), count % size);
                }
            }
}

TEST(BlindDraws, TheSameSeedGivesTheSameGroupsAndAnotherSeedOthers)
{
    const std::vector<TBlindPlayer> listed = Listed(30, 20);
    for (const TBlindDrawKind kind : {TBlindDrawKind::bdPairs, TBlindDrawKind::bdMixedTriples}) {
        EXPECT_EQ(Draw(kind, listed, 7).Groups, Draw(kind, listed, 7).Groups);
        // Two seeds could in principle give equal groups, so this rests on seeds 7 and 8 giving
        // different ones for these 50 players.
        EXPECT_NE(Draw(kind, listed, 7).Groups, Draw(kind, listed, 8).Groups);
    }
}

TEST(BlindDraws, MixedPairsPairAManWithAWomanWhileWomenLastThenTwoMen)
{
    // Eight listed, three of them women: four pairs, the last of two men.
    const TBlindDraw draw = Draw(TBlindDrawKind::bdMixedPairs, Listed(5, 3), 3);
    ASSERT_EQ(draw.Groups.size(), 4u);
    // The women go into the first groups, always at index 1 behind the man, so the pair without a
    // woman is the last one.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(IsWoman(draw.Groups[i][0]));
        EXPECT_TRUE(IsWoman(draw.Groups[i][1]));
    }
    EXPECT_FALSE(IsWoman(draw.Groups[3][0]));
    EXPECT_FALSE(IsWoman(draw.Groups[3][1]));
    // The notice compares the women with the number of groups. Here 8 / 2 = 4 pairs face 3 women,
    // too few; below, 9 / 3 = 3 triples face 5 women, too many.
    EXPECT_EQ(BlindWomenNotice(TBlindDrawKind::bdMixedPairs, 8, 3),
              u"4 blind pairs will be created, but there are only\r\n3 women in the database so some of the pairs "
              "will\r\nhave no female player!"_s);
    EXPECT_EQ(BlindWomenNotice(TBlindDrawKind::bdMixedTriples, 9, 5),
              u"3 blind triples will be created, but there are\r\n5 women in the database so some of the triples "
              "will\r\nhave more than 1 female player!"_s);
    // Four women for four pairs fit exactly, so there is no notice. A plain draw has none even
    // with no women at all.
    EXPECT_EQ(BlindWomenNotice(TBlindDrawKind::bdMixedPairs, 8, 4), std::nullopt);
    EXPECT_EQ(BlindWomenNotice(TBlindDrawKind::bdPairs, 8, 0), std::nullopt);
}

TEST(BlindDraws, MixedTriplesTakeTwoMenAndAWoman)
{
    // Six men and three women use up both lists exactly: three triples, the woman last in each.
    const TBlindDraw draw = Draw(TBlindDrawKind::bdMixedTriples, Listed(6, 3), 5);
    ASSERT_EQ(draw.Groups.size(), 3u);
    for (const std::vector<int>& group : draw.Groups) {
        EXPECT_FALSE(IsWoman(group[0]));
        EXPECT_FALSE(IsWoman(group[1]));
        EXPECT_TRUE(IsWoman(group[2]));
    }
}

TEST(BlindDraws, AMixedDrawWithoutWomenDrawsNothingAndOneListedPlayerIsLeftOver)
{
    // Six men would be enough for three pairs, but a mixed draw with no women has to give no
    // groups at all instead of pairs of men.
    const TBlindDraw none = Draw(TBlindDrawKind::bdMixedPairs, Listed(6, 0), 1);
    EXPECT_TRUE(none.Groups.empty());
    EXPECT_EQ(none.Women, 0);
    EXPECT_EQ(BlindNoWomenText(TBlindDrawKind::bdMixedPairs),
              u"No women in the database, not possible to create mixed pairs without women!"_s);
    EXPECT_EQ(BlindNoWomenText(TBlindDrawKind::bdMixedTriples),
              u"No women in the database, not possible to create mixed triples without women!"_s);

    // A single player is too few for a pair, so his id comes back in Leftover.
    const TBlindDraw single = Draw(TBlindDrawKind::bdPairs, Listed(1, 0), 1);
    EXPECT_TRUE(single.Groups.empty());
    EXPECT_EQ(single.Leftover, std::vector<int>{1});
    // The wording depends on the kind, not on the number: pairs say "players" even for one,
    // triples say "player(s)".
    EXPECT_EQ(BlindLeftoverText(TBlindDrawKind::bdPairs, 1), u"1 players left over :)"_s);
    EXPECT_EQ(BlindLeftoverText(TBlindDrawKind::bdTriples, 1), u"1 player(s) left over :)"_s);
    EXPECT_TRUE(Draw(TBlindDrawKind::bdTriples, {}, 1).Groups.empty());
}

TEST(BlindDraws, DisplayNamesAndMessagesByKind)
{
    // The number follows a prefix of its own for each kind, and the mixed kinds use the short
    // ones.
    EXPECT_EQ(BlindDisplayName(TBlindDrawKind::bdPairs, 4), u"BlindPair 4"_s);
    EXPECT_EQ(BlindDisplayName(TBlindDrawKind::bdMixedPairs, 4), u"BP 4"_s);
    EXPECT_EQ(BlindDisplayName(TBlindDrawKind::bdTriples, 4), u"BlindTriples 4"_s);
    EXPECT_EQ(BlindDisplayName(TBlindDrawKind::bdMixedTriples, 4), u"BT 4"_s);
    EXPECT_EQ(BlindCreatedText(TBlindDrawKind::bdMixedPairs, 2), u"Created 2 blind mixed pairs"_s);
    EXPECT_EQ(BlindCreatedText(TBlindDrawKind::bdMixedTriples, 2), u"Created 2 blind triples"_s);
}

TEST(ImportFilter, BlanksMatchOneCharacterAndATextWithoutStarMatchesWhatStartsWithIt)
{
    struct Case {
        QString filter;
        QString text;
        bool matches;
    };
    // Letter case does not count. In "big r" the blank stands for exactly one character: it takes
    // the hyphen of "Big-Rock", but in "BigRiver" it takes the R and the next letter, i, is no r.
    // With a leading star the text must end with the rest of the filter, so "Big River FC" fails.
    // A dot is a plain dot, and a lone star matches even an empty text.
    const Case cases[] = {
        {u"riv"_s, u"Riverside"_s, true},       {u"riv"_s, u"Big River"_s, false},
        {u"big r"_s, u"Big River"_s, true},     {u"big r"_s, u"Big-Rock FC"_s, true},
        {u"big r"_s, u"BigRiver"_s, false},     {u"*river"_s, u"Big River"_s, true},
        {u"*river"_s, u"Big River FC"_s, false}, {u"a.b"_s, u"aXb"_s, false},
        {u"100%"_s, u"100% Darts"_s, true},     {u"*"_s, u""_s, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportFilterExpression(c.filter).match(c.text).hasMatch(), c.matches)
            << c.filter.toStdString() << " on " << c.text.toStdString();
}
