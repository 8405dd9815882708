// Byes of a new draw: in box order, spread evenly over the groups, or on top
// of each group.

#include "engine/knockout/DrawSheet.h"

#include "domain/knockout/BoxNumbering.h"
#include "engine/knockout/DrawSheetWrite.h"

#include <algorithm>
#include <array>
#include <span>

namespace qov {

namespace {

// Boxes (1-based within a group) that take a group's byes in turn, so that
// they meet the entries placed where the seeds stand.
constexpr std::array<int, 4> ByeOrder4{1, 4, 3, 2};
constexpr std::array<int, 8> ByeOrder8{1, 8, 5, 4, 3, 6, 7, 2};
constexpr std::array<int, 16> ByeOrder16{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2};
constexpr std::array<int, 32> ByeOrder32{1,  32, 17, 16, 25, 9,  24, 8,  5, 21, 12, 28, 13, 20, 29, 4,
                                         3,  30, 19, 14, 27, 11, 22, 6,  7, 23, 10, 26, 15, 18, 31, 2};

std::span<const int> ByeOrder(int ABoxesPerGroup)
{
    switch (ABoxesPerGroup) {
    case 4:
        return ByeOrder4;
    case 8:
        return ByeOrder8;
    case 16:
        return ByeOrder16;
    case 32:
        return ByeOrder32;
    default:
        break;
    }
    return {};
}

// One bye per group is placed in batches of this size between two breaths
// of the window.
constexpr int ByesPerBatch = 32;

}  // namespace

std::vector<std::vector<int>> DrawSheet::ByeBoxes(int ANum, int AGroups, int AType) const
{
    const int places = Places();
    const int groups = UsableGroups(AGroups, places);
    const int perGroup = places / groups / 2;
    std::vector<std::vector<int>> batches;
    if (AType == 0) {
        batches.emplace_back();
        for (int index = 0; index < std::min(ANum, places / 2); ++index)
            batches.back().push_back(index);
        return batches;
    }
    if (AType != 1 && AType != 2)
        return batches;
    if (groups >= ANum) {
        for (int group = 0; group < ANum; ++group) {
            if (group % ByesPerBatch == 0)
                batches.emplace_back();
            batches.back().push_back(group * perGroup);
        }
        return batches;
    }
    for (int group = 0; group < groups; ++group) {
        const int count = std::min(ANum / groups + (group < ANum % groups ? 1 : 0), perGroup);
        std::vector<int>& batch = batches.emplace_back();
        if (AType == 1) {
            const std::span<const int> order = ByeOrder(perGroup);
            for (int i = 0; i < std::min(count, static_cast<int>(order.size())); ++i)
                batch.push_back(group * perGroup + order[static_cast<std::size_t>(i)] - 1);
        } else {
            for (int i = 0; i < count; ++i)
                batch.push_back(group * perGroup + i);
        }
    }
    return batches;
}

void DrawSheet::SetByePlayers(int ANum, int AGroups, int AType)
{
    if (FTournamentId <= 0 || ANum <= 0)
        return;
    WriteScope scope(*this);
    for (const std::vector<int>& batch : ByeBoxes(ANum, AGroups, AType)) {
        for (const int index : batch)
            InsertPlayer(ByeId, index, 0, 0, 0, false, false, true);
        ServeQueue();
    }
}

}  // namespace qov
