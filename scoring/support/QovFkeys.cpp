/*
 * Fills a fixed set of slots with key and score pairs from the table Fkeys, then looks scores up
 * by key code and Shift state.
 */
#include "scoring/support/QovFkeys.h"

#include "core/db/DatabaseFile.h"
#include "platform/DbQuery.h"

namespace qov {

using namespace Qt::StringLiterals;

void TQovFkeys::FillKeys(DbQuery& AQuery)
{
    if (!AQuery.Open(u"SELECT * FROM Fkeys ORDER BY Fkey,Shift"_s))
        return;
    size_t slot = 0;
    // Rows beyond the last slot are dropped; with fewer rows the remaining slots keep their
    // previous contents.
    for (AQuery.First(); !AQuery.Eof() && slot < FSlots.size(); AQuery.Next(), ++slot) {
        FSlots[slot].SetKey(AQuery.AsInteger(u"Fkey"_s));
        FSlots[slot].SetScore(AQuery.AsInteger(u"Keyvalue"_s));
        FSlots[slot].SetShift(AQuery.AsBoolean(u"Shift"_s));
    }
    AQuery.Close();
}

int TQovFkeys::Score(int AKey, bool AShift) const
{
    for (const TQovScorekey& slot : FSlots)
        if (slot.Key() == AKey && slot.Shift() == AShift)
            return slot.Score();
    // A key without a slot gives the same 0 as a stored score of 0.
    return 0;
}

const TQovScorekey* TQovFkeys::Key(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Keys())
        return nullptr;
    return &FSlots[size_t(AIndex)];
}

std::unique_ptr<TQovFkeys> LoadFkeys()
{
    auto keys = std::make_unique<TQovFkeys>();
    if (auto query = NewQuery())
        keys->FillKeys(*query);
    return keys;
}

}  // namespace qov
