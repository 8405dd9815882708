#include "engine/scoring/QovFkeys.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"

namespace qov {

using namespace Qt::StringLiterals;

Result<void> TQovFkeys::FillKeys(DbConnection& AConnection)
{
    namespace col = columns::fkeys;
    DbQuery query(&AConnection);
    if (!query.Open(u"SELECT * FROM Fkeys ORDER BY Fkey,Shift"_s))
        return Failure{query.LastError()};
    size_t slot = 0;
    for (query.First(); !query.Eof() && slot < FSlots.size(); query.Next(), ++slot) {
        FSlots[slot].SetKey(query.AsInteger(col::Fkey));
        FSlots[slot].SetScore(query.AsInteger(col::Keyvalue));
        FSlots[slot].SetShift(query.AsBoolean(col::Shift));
    }
    return {};
}

std::optional<int> TQovFkeys::Score(int AKey, bool AShift) const
{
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
