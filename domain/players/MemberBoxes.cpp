/*
 * Keeps the text, the id and the enabled state of a fixed row of boxes numbered from 1. Layout
 * decides which boxes are enabled, and the other changing methods touch only text and id. An id of
 * 0 marks a box without a member, which TargetBox looks for when a member is to be placed.
 */
#include "domain/players/MemberBoxes.h"

#include <algorithm>
#include <utility>

namespace qov {

namespace {

std::size_t Slot(int ANumber)
{
    // Clamping keeps the index inside the array: a number below 1 reaches the first box, one above
    // Count the last.
    return static_cast<std::size_t>(std::clamp(ANumber, 1, TMemberBoxes::Count) - 1);
}

}  // namespace

void TMemberBoxes::Layout(int AEnabled)
{
    for (int i = 1; i <= Count; ++i)
        FBoxes[Slot(i)] = {QString(), 0, i <= AEnabled};
}

void TMemberBoxes::Clear()
{
    for (TMemberBox& box : FBoxes) {
        box.Text.clear();
        box.Id = 0;
    }
}

const TMemberBox& TMemberBoxes::Box(int ANumber) const
{
    return FBoxes[Slot(ANumber)];
}

void TMemberBoxes::Set(int ANumber, const QString& AText, int AId)
{
    TMemberBox& box = FBoxes[Slot(ANumber)];
    box.Text = AText;
    box.Id = AId;
}

int TMemberBoxes::EnabledCount() const
{
    return static_cast<int>(std::ranges::count_if(FBoxes, &TMemberBox::Enabled));
}

int TMemberBoxes::TargetBox(int ATarget, int ABound) const
{
    // An explicitly chosen box is accepted even when it is occupied; only the search below looks
    // for a free one.
    if (ATarget > 0)
        return ATarget <= Count && Box(ATarget).Enabled ? ATarget : 0;
    for (int i = 1; i <= std::min(ABound, Count); ++i) {
        const TMemberBox& box = Box(i);
        if (box.Enabled && (box.Id == 0 || box.Text.isEmpty()))
            return i;
    }
    return 0;
}

bool TMemberBoxes::HoldsId(int AId, int ABound, int AExcept) const
{
    // Disabled boxes count here too, unlike in FindId, and an AExcept of 0 leaves out no box.
    for (int i = 1; i <= std::min(ABound, Count); ++i)
        if (i != AExcept && Box(i).Id == AId)
            return true;
    return false;
}

int TMemberBoxes::FindId(int AId) const
{
    // Stops at the first disabled box, which relies on the enabled ones standing in front, as
    // Layout arranges them.
    for (int i = 1; i <= Count && Box(i).Enabled; ++i)
        if (Box(i).Id == AId)
            return i;
    return 0;
}

bool TMemberBoxes::SwapIds(int AId1, int AId2)
{
    const int first = FindId(AId1);
    const int second = FindId(AId2);
    if (first == 0 || second == 0)
        return false;
    SwapBoxes(first, second);
    return true;
}

void TMemberBoxes::SwapBoxes(int AFirst, int ASecond)
{
    TMemberBox& first = FBoxes[Slot(AFirst)];
    TMemberBox& second = FBoxes[Slot(ASecond)];
    std::swap(first.Text, second.Text);
    std::swap(first.Id, second.Id);
}

bool TMemberBoxes::RemoveId(int AId)
{
    const int box = FindId(AId);
    if (box == 0)
        return false;
    // The later boxes do not move up, so the gap is free for the next TargetBox search.
    Set(box, QString(), 0);
    return true;
}

std::vector<int> TMemberBoxes::Ids(int ACount) const
{
    std::vector<int> ids;
    // Empty boxes are included as 0, so positions in the result match the box numbers.
    for (int i = 1; i <= std::min(ACount, Count); ++i)
        ids.push_back(Box(i).Id);
    return ids;
}

}  // namespace qov
