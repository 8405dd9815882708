#include "domain/util/NameIndex.h"

#include "platform/TextPoints.h"

#include <algorithm>

namespace qov {

namespace {

// The text with every letter folded (FoldedLetter): two texts are the same
// but for case (SameTextButCase) exactly when these are equal.
std::u32string TextButCase(const QString& AText)
{
    std::u32string folded;
    folded.reserve(std::size_t(AText.size()));
    for (Utf16Points points(AText); !points.AtEnd();)
        folded.push_back(FoldedLetter(points.Next()));
    return folded;
}

template <typename Key, typename Rows>
void AddRow(std::unordered_map<Key, Rows>& AMap, const Key& AKey, int AId, const QString& AName)
{
    Rows& rows = AMap[AKey];
    const auto at = std::upper_bound(rows.begin(), rows.end(), AId,
                                     [](int AWanted, const auto& ARow) { return AWanted < ARow.Id; });
    rows.insert(at, {AId, AName});
}

template <typename Key, typename Rows>
void RemoveRow(std::unordered_map<Key, Rows>& AMap, const Key& AKey, int AId)
{
    const auto found = AMap.find(AKey);
    if (found == AMap.end())
        return;
    std::erase_if(found->second, [AId](const auto& ARow) { return ARow.Id == AId; });
    if (found->second.empty())
        AMap.erase(found);
}

}  // namespace

void NameIndex::Add(const QString& AName, int AId)
{
    AddRow(FByKey, NameKey(AName), AId, AName);
    AddRow(FByTextButCase, TextButCase(AName), AId, AName);
}

void NameIndex::Remove(const QString& AName, int AId)
{
    RemoveRow(FByKey, NameKey(AName), AId);
    RemoveRow(FByTextButCase, TextButCase(AName), AId);
}

void NameIndex::Rename(const QString& AOldName, const QString& ANewName, int AId)
{
    Remove(AOldName, AId);
    Add(ANewName, AId);
}

int NameIndex::Find(const QString& AName) const
{
    // The rows are in the order of their ids: the first of the best level.
    if (const auto found = FByTextButCase.find(TextButCase(AName)); found != FByTextButCase.end()) {
        const auto same = std::find_if(found->second.begin(), found->second.end(),
                                       [&AName](const Row& ARow) { return ARow.Name == AName; });
        return same != found->second.end() ? same->Id : found->second.front().Id;
    }
    const QString key = NameKey(AName);
    if (const auto found = FByKey.find(key); found != FByKey.end())
        return found->second.front().Id;
    if (const QString earlier = EarlierBuildsKey(key); earlier != key)
        if (const auto found = FByKey.find(earlier); found != FByKey.end())
            return found->second.front().Id;
    return 0;
}

}  // namespace qov
