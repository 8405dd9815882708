#include "domain/util/NameIndex.h"

#include "platform/TextPoints.h"

#include <algorithm>
#include <utility>

namespace qov {

namespace {

// A hash of the text with every letter folded (FoldedLetter): two texts that
// are the same but for case (SameTextButCase) have one hash.
std::size_t TextButCaseHash(QStringView AText)
{
    // 64-bit FNV-1a over the folded code points.
    std::size_t hash = 14695981039346656037ULL;
    for (Utf16Points points(AText); !points.AtEnd();) {
        hash ^= FoldedLetter(points.Next());
        hash *= 1099511628211ULL;
    }
    return hash;
}

template <typename Key>
void AddId(std::unordered_map<Key, QVarLengthArray<int, 1>>& AMap, const Key& AKey, int AId)
{
    QVarLengthArray<int, 1>& ids = AMap[AKey];
    ids.insert(std::upper_bound(ids.begin(), ids.end(), AId), AId);
}

template <typename Key>
void RemoveId(std::unordered_map<Key, QVarLengthArray<int, 1>>& AMap, const Key& AKey, int AId)
{
    const auto found = AMap.find(AKey);
    if (found == AMap.end())
        return;
    found->second.removeAll(AId);
    if (found->second.isEmpty())
        AMap.erase(found);
}

}  // namespace

NameIndex::NameIndex(NameOf ANameOf) : FNameOf(std::move(ANameOf)) {}

void NameIndex::Add(const QString& AName, int AId)
{
    AddId(FByKey, NameKey(AName), AId);
    AddId(FByTextButCase, TextButCaseHash(AName), AId);
}

void NameIndex::Remove(const QString& AName, int AId)
{
    RemoveId(FByKey, NameKey(AName), AId);
    RemoveId(FByTextButCase, TextButCaseHash(AName), AId);
}

void NameIndex::Rename(const QString& AOldName, const QString& ANewName, int AId)
{
    Remove(AOldName, AId);
    Add(ANewName, AId);
}

int NameIndex::Find(const QString& AName, const std::function<bool(int AId)>& ATakes) const
{
    const auto takes = [&ATakes](int AId) { return !ATakes || ATakes(AId); };
    const auto first = [&takes](const Ids& AIds) {
        const auto found = std::find_if(AIds.begin(), AIds.end(), takes);
        return found == AIds.end() ? 0 : *found;
    };
    // The ids are in order: the first of the best level.
    if (const auto found = FByTextButCase.find(TextButCaseHash(AName)); found != FByTextButCase.end()) {
        int sameButCase = 0;
        for (const int id : found->second) {
            if (!takes(id))
                continue;
            const QString& stored = FNameOf(id);
            if (stored == AName)
                return id;
            if (sameButCase == 0 && SameTextButCase(stored, AName))
                sameButCase = id;
        }
        if (sameButCase != 0)
            return sameButCase;
    }
    const QString key = NameKey(AName);
    if (const auto found = FByKey.find(key); found != FByKey.end())
        if (const int id = first(found->second))
            return id;
    if (const QString earlier = EarlierBuildsKey(key); earlier != key)
        if (const auto found = FByKey.find(earlier); found != FByKey.end())
            return first(found->second);
    return 0;
}

}  // namespace qov
