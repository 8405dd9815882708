/*
 * Draws random groups of two or three from a list of players and words the messages that go with
 * the draw. DrawBlind picks the group size and one of two ways: a single-type draw shuffles the
 * whole list with one engine, a mixed draw splits it into men and women and draws from each with
 * its own engine. The engines belong to the caller, and a draw overwrites their range and
 * uniqueness settings. The text functions only format the numbers they are given and share the
 * group size with the draw, so messages and groups agree.
 */
#include "domain/players/BlindDraws.h"

#include "domain/util/RandomEngine.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// An engine that hands out each index 0 .. ACount - 1 once.
void PrepareEngine(TQovRandomEngine& AEngine, int ACount)
{
    AEngine.Unique = true;
    AEngine.SetMinNumber(0);
    AEngine.SetMaxNumber(ACount - 1);
}

// The next id of a group, or nothing when the group is used up.
std::optional<int> Next(const std::vector<int>& AIds, TQovRandomEngine& AEngine)
{
    // The empty list is tested first because an engine prepared for no ids would have the range 0
    // to -1.
    if (AIds.empty() || AEngine.NumbersFree() <= 0)
        return std::nullopt;
    return AIds[std::size_t(AEngine.GetRandom())];
}

// Draws as many numbers as there are players, so the list is used up exactly and the last,
// unfinished group becomes the leftover. 8 players in triples give two groups and 2 left over, the
// same number as 8 % 3.
TBlindDraw DrawOneType(int ASize, const std::vector<TBlindPlayer>& AListed, TQovRandomEngine& AEngine)
{
    TBlindDraw draw;
    const int count = int(AListed.size());
    draw.LeftoverCount = count % ASize;
    PrepareEngine(AEngine, count);
    std::vector<int> group;
    for (int k = 0; k < count; ++k) {
        group.push_back(AListed[std::size_t(AEngine.GetRandom())].Id);
        if (int(group.size()) == ASize) {
            draw.Groups.push_back(group);
            group.clear();
        }
    }
    draw.Leftover = group;
    return draw;
}

TBlindDraw DrawMixed(int ASize, const std::vector<TBlindPlayer>& AListed, TQovRandomEngine& AMenEngine,
                     TQovRandomEngine& AWomenEngine)
{
    TBlindDraw draw;
    std::vector<int> men;
    std::vector<int> women;
    for (const TBlindPlayer& player : AListed)
        (player.Playertype == 0 ? men : women).push_back(player.Id);
    draw.Men = int(men.size());
    draw.Women = int(women.size());
    // Leaves before the engines are prepared; the result then holds the count of men but no groups
    // and a LeftoverCount of 0.
    if (women.empty())
        return draw;
    const int count = int(AListed.size());
    draw.LeftoverCount = count % ASize;
    // The two engines must be separate objects: each holds the range of its own id list, and a
    // shared one would apply the women's range to the men as well.
    PrepareEngine(AMenEngine, draw.Men);
    PrepareEngine(AWomenEngine, draw.Women);
    const auto man = [&] { return men.empty() ? std::nullopt : Next(men, AMenEngine); };
    const auto woman = [&] { return Next(women, AWomenEngine); };
    // A pair is a man and a woman; a triple two men and a woman.
    const std::vector<bool> wantsMan = ASize == 2 ? std::vector<bool>{true, false} : std::vector<bool>{true, true, false};
    // Runs for the full groups only, so the players beyond them are counted in LeftoverCount but
    // not drawn.
    for (int k = 0; k < count / ASize; ++k) {
        std::vector<int> group;
        for (const bool preferMan : wantsMan) {
            std::optional<int> id = preferMan ? man() : woman();
            // 5 men and 1 woman in pairs become one mixed pair and two pairs of men: from the
            // second pair on, the woman's place finds no id and is filled by a man.
            if (!id)
                id = preferMan ? woman() : man();
            if (id)
                group.push_back(*id);
        }
        // A group that neither list can complete is not saved; its players are handed back and the
        // draw ends.
        if (int(group.size()) < ASize) {
            draw.Leftover = group;
            break;
        }
        draw.Groups.push_back(group);
    }
    return draw;
}

}  // namespace

int BlindGroupSize(TBlindDrawKind AKind)
{
    return AKind == TBlindDrawKind::bdPairs || AKind == TBlindDrawKind::bdMixedPairs ? 2 : 3;
}

bool IsMixedBlindDraw(TBlindDrawKind AKind)
{
    return AKind == TBlindDrawKind::bdMixedPairs || AKind == TBlindDrawKind::bdMixedTriples;
}

TBlindDraw DrawBlind(TBlindDrawKind AKind, const std::vector<TBlindPlayer>& AListed, TQovRandomEngine& AEngine,
                     TQovRandomEngine& AWomenEngine)
{
    // Without players the engines stay untouched, and the result has no groups and only zero
    // counts.
    if (AListed.empty())
        return {};
    const int size = BlindGroupSize(AKind);
    return IsMixedBlindDraw(AKind) ? DrawMixed(size, AListed, AEngine, AWomenEngine)
                                   : DrawOneType(size, AListed, AEngine);
}

QString BlindNoWomenText(TBlindDrawKind AKind)
{
    return u"No women in the database, not possible to create mixed %1 without women!"_s.arg(
        BlindGroupSize(AKind) == 2 ? u"pairs"_s : u"triples"_s);
}

std::optional<QString> BlindWomenNotice(TBlindDrawKind AKind, int AListed, int AWomen)
{
    if (!IsMixedBlindDraw(AKind))
        return std::nullopt;
    const QString noun = BlindGroupSize(AKind) == 2 ? u"pairs"_s : u"triples"_s;
    // One woman per group is the measure for pairs and triples alike. 10 listed players make 5
    // pairs: 3 women bring the first notice, 7 the second and 5 none.
    const int groups = AListed / BlindGroupSize(AKind);
    // The noun's marker %3 stands twice in the text; arg fills both places in one call.
    if (AWomen < groups)
        return u"%1 blind %3 will be created, but there are only\r\n%2 women in the database so some of the %3 will\r\n"
               "have no female player!"_s.arg(groups).arg(AWomen).arg(noun);
    if (AWomen > groups)
        return u"%1 blind %3 will be created, but there are\r\n%2 women in the database so some of the %3 will\r\n"
               "have more than 1 female player!"_s.arg(groups).arg(AWomen).arg(noun);
    return std::nullopt;
}

QString BlindLeftoverText(TBlindDrawKind AKind, int ALeftover)
{
    return (BlindGroupSize(AKind) == 2 ? u"%1 players left over :)"_s : u"%1 player(s) left over :)"_s).arg(ALeftover);
}

QString BlindEnteredText(TBlindDrawKind AKind, int ALeftOut)
{
    return u"%1 player(s) already in a %2 left out of the draw."_s.arg(ALeftOut).arg(
        BlindGroupSize(AKind) == 2 ? u"pair"_s : u"triple"_s);
}

QString BlindCreatedText(TBlindDrawKind AKind, int ACreated)
{
    switch (AKind) {
    case TBlindDrawKind::bdPairs:
        return u"Created %1 blind pairs"_s.arg(ACreated);
    case TBlindDrawKind::bdMixedPairs:
        return u"Created %1 blind mixed pairs"_s.arg(ACreated);
    default:
        return u"Created %1 blind triples"_s.arg(ACreated);
    }
}

QString BlindDisplayName(TBlindDrawKind AKind, int ANumber)
{
    switch (AKind) {
    case TBlindDrawKind::bdPairs:
        return u"BlindPair "_s + QString::number(ANumber);
    case TBlindDrawKind::bdMixedPairs:
        return u"BP "_s + QString::number(ANumber);
    case TBlindDrawKind::bdTriples:
        return u"BlindTriples "_s + QString::number(ANumber);
    case TBlindDrawKind::bdMixedTriples:
        return u"BT "_s + QString::number(ANumber);
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

}  // namespace qov
