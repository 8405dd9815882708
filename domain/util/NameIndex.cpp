/*
 * Keeps two maps from a name to a sorted list of row ids, one by the name's key and one by a hash
 * of its text without case. Add and Remove change both maps together, and every lookup runs
 * through VisitAlike, which fixes the order of preference. Lookups ask FNameOf for the present
 * text of a row, so the owner's names must agree with the index by then.
 */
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

template <typename Map, typename Key>
void AddId(Map& AMap, const Key& AKey, int AId)
{
    QVarLengthArray<int, 1>& ids = AMap[AKey];
    // Inserting in order keeps the lowest id first: 3 added to 2, 7 gives 2, 3, 7. Lookups rely on
    // this and do not sort.
    ids.insert(std::upper_bound(ids.begin(), ids.end(), AId), AId);
}

template <typename Map, typename Key>
void RemoveId(Map& AMap, const Key& AKey, int AId)
{
    const auto found = AMap.find(AKey);
    if (found == AMap.end())
        return;
    found->second.removeAll(AId);
    // A list left empty goes with its entry, so names without rows do not pile up in the map.
    if (found->second.isEmpty())
        AMap.erase(found);
}

}  // namespace

NameIndex::NameIndex(NameOf ANameOf, std::pmr::memory_resource* AMemory)
    : FNameOf(std::move(ANameOf)), FByKey(AMemory), FByTextButCase(AMemory)
{
}

void NameIndex::Reserve(std::size_t ARows)
{
    FByKey.reserve(ARows);
    FByTextButCase.reserve(ARows);
}

void NameIndex::Add(const QString& AName, int AId)
{
    AddId(FByKey, NameKey(AName), AId);
    AddId(FByTextButCase, TextButCaseHash(AName), AId);
}

// AName must be the name the row was added under; another one leads to other lists and leaves the
// id behind in the old ones.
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

template <typename Visit>
void NameIndex::VisitAlike(const QString& AName, const Visit& AVisit) const
{
    // The ids of each level are in order.
    if (const auto found = FByTextButCase.find(TextButCaseHash(AName)); found != FByTextButCase.end()) {
        // The same list is walked twice, so that an exact text with a high id still comes before a
        // lower id that differs in case.
        for (const int id : found->second)
            if (FNameOf(id) == AName && AVisit(id))
                return;
        // Different texts may share a hash, so the stored text is compared again before the row
        // counts.
        for (const int id : found->second)
            if (const QString& stored = FNameOf(id); stored != AName && SameTextButCase(stored, AName) && AVisit(id))
                return;
    }
    const auto visitKey = [&](const QString& AKey) {
        if (const auto found = FByKey.find(AKey); found != FByKey.end())
            for (const int id : found->second)
                if (AVisit(id))
                    return true;
        return false;
    };
    const QString key = NameKey(AName);
    if (visitKey(key))
        return;
    // The older form of the key is tried only where it differs, or the same list would be visited
    // again.
    if (const QString earlier = EarlierBuildsKey(key); earlier != key)
        visitKey(earlier);
}

template <typename Free>
int NameIndex::FindWhere(const QString& AName, const Free& AFree) const
{
    int found = 0;
    VisitAlike(AName, [&](int AId) {
        // 0 stands for not found and lets the visit go on, so a row whose id is 0 could never be
        // returned.
        found = AFree(AId) ? AId : 0;
        return found != 0;
    });
    return found;
}

int NameIndex::Find(const QString& AName) const
{
    return FindWhere(AName, [](int) { return true; });
}

int NameIndex::FindFree(const QString& AName, const std::function<bool(int AId)>& AFree) const
{
    return FindWhere(AName, AFree);
}

std::vector<int> NameIndex::Alike(const QString& AName) const
{
    std::vector<int> ids;
    VisitAlike(AName, [&ids](int AId) {
        ids.push_back(AId);
        // Answering false keeps the visit going through all levels.
        return false;
    });
    return ids;
}

}  // namespace qov
