/*
 * Turns a function key and its Shift state into a score by scanning a fixed array of slots in
 * order. The slots are filled from database rows, and the loader hands out the object only after
 * that filling has succeeded.
 */
#include "engine/scoring/QovFkeys.h"

#include "storage/scoring/FunctionKeyRows.h"

namespace qov {

Result<void> TQovFkeys::FillKeys(DbConnection& AConnection)
{
    const Result<std::vector<TFunctionKeyRow>> rows = ReadFunctionKeyRows(AConnection, TFunctionKeyOrder::KeyAndShift);
    if (!rows)
        return Failure{rows.error()};
    for (size_t slot = 0; slot < rows.value().size() && slot < FSlots.size(); ++slot) {
        const TFunctionKeyRow& row = rows.value()[slot];
        FSlots[slot].SetKey(row.Key);
        FSlots[slot].SetScore(row.Score);
        FSlots[slot].SetShift(row.Shift);
    }
    return {};
}

std::optional<int> TQovFkeys::Score(int AKey, bool AShift) const
{
    // A slot that no row has filled holds key 0 without Shift, so it matches only a lookup for key
    // 0.
    for (const TQovScorekey& slot : FSlots)
        if (slot.Key() == AKey && slot.Shift() == AShift)
            return slot.Score();
    return std::nullopt;
}

const TQovScorekey* TQovFkeys::Key(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Keys())
        return nullptr;
    return &FSlots[size_t(AIndex)];
}

Result<std::unique_ptr<TQovFkeys>> LoadFkeys(DbConnection& AConnection)
{
    auto keys = std::make_unique<TQovFkeys>();
    if (const Result<void> filled = keys->FillKeys(AConnection); !filled)
        return Failure{filled.error()};
    return keys;
}

}  // namespace qov
