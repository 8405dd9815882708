#include "domain/util/NameIndex.h"

#include <algorithm>

namespace qov {

void NameIndex::Add(const QString& AName, int AId)
{
    std::vector<Row>& rows = FRows[NameKey(AName)];
    const auto at =
        std::upper_bound(rows.begin(), rows.end(), AId, [](int AWanted, const Row& ARow) { return AWanted < ARow.Id; });
    rows.insert(at, Row{AId, AName});
}

void NameIndex::Remove(const QString& AName, int AId)
{
    const auto found = FRows.find(NameKey(AName));
    if (found == FRows.end())
        return;
    std::erase_if(found->second, [AId](const Row& ARow) { return ARow.Id == AId; });
    if (found->second.empty())
        FRows.erase(found);
}

void NameIndex::Rename(const QString& AOldName, const QString& ANewName, int AId)
{
    Remove(AOldName, AId);
    Add(ANewName, AId);
}

int NameIndex::Find(const QString& AName) const
{
    const auto found = FRows.find(NameKey(AName));
    if (found == FRows.end())
        return 0;
    // The rows are in the order of their ids: the first of the best level.
    const Row* caseOnly = nullptr;
    for (const Row& row : found->second) {
        if (row.Name == AName)
            return row.Id;
        if (!caseOnly && SameTextButCase(row.Name, AName))
            caseOnly = &row;
    }
    return caseOnly ? caseOnly->Id : found->second.front().Id;
}

}  // namespace qov
