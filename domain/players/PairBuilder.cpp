/*
 * Keeps the pair under construction and detects unsaved edits by snapshot. Key() gathers the two
 * player ids, the team and the type; MarkStored() copies that key and Changed() compares the
 * current one with it. The constructor, Clear() and Load() each finish with a fresh snapshot, so
 * only later edits count as changes.
 */
#include "domain/players/PairBuilder.h"

using namespace Qt::StringLiterals;

namespace qov {

TPairBuilder::TPairBuilder(int APlayertype)
    : FPlayertype(APlayertype)
{
    MarkStored();
}

int TPairBuilder::FreePlace() const
{
    for (int place = 0; place < Places; ++place)
        if (At(place).Id <= 0)
            return place;
    return -1;
}

QString TPairBuilder::PlaceRefusal(int APlayerId, const QString& AName, int APlace) const
{
    // Only the other place is checked, so a player dropped again on his own place is not refused.
    if (At(APlace == 0 ? 1 : 0).Id == APlayerId)
        return MemberTwiceText(AName);
    return {};
}

bool TPairBuilder::Place(int APlace, int APlayerId, const QString& AName, int ATeamId, const QString& ATeamDisplay)
{
    FPlaces.at(static_cast<std::size_t>(APlace)) = {APlayerId, AName};
    // The player is already written here, so false means the earlier team was kept, not that
    // placing failed.
    if (FTeamId > 0)
        return false;
    FTeamId = ATeamId;
    FDisplay = ATeamDisplay;
    return true;
}

void TPairBuilder::SetTeam(int ATeamId, const QString& ATeamName)
{
    FTeamId = ATeamId;
    FDisplay = ATeamName;
}

bool TPairBuilder::CanSave() const
{
    return FTeamId > 0 && FPlaces[0].Id > 0 && FPlaces[1].Id > 0 && !FDisplay.trimmed().isEmpty();
}

TPairBuilder::TKey TPairBuilder::Key() const
{
    // Order counts: players 7 and 9 swapped to 9 and 7 make Changed() true.
    return {{FPlaces[0].Id, FPlaces[1].Id}, FTeamId, FPlayertype};
}

bool TPairBuilder::Changed() const
{
    return Key() != FStored;
}

void TPairBuilder::MarkStored()
{
    FStored = Key();
}

void TPairBuilder::Clear()
{
    FId = 0;
    FPlaces = {};
    FTeamId = 0;
    FDisplay.clear();
    FEntry = 0;
    FPaid = false;
    MarkStored();
}

void TPairBuilder::Load(int AId, const std::array<TPairPlace, Places>& APlaces, int ATeamId, const QString& ADisplay,
                        int AEntry, bool APaid)
{
    FId = AId;
    FPlaces = APlaces;
    FTeamId = ATeamId;
    FDisplay = ADisplay;
    FEntry = AEntry;
    FPaid = APaid;
    MarkStored();
}

QString MemberTwiceText(const QString& AName)
{
    return u"Operation aborted, "_s + AName + u" already exist in this pair!"_s;
}

QString PairFullText()
{
    return u"Operation aborted, pair is full.\r\nIf you want to replace a player, drag and drop the player into the "
           "\"Player x\" box."_s;
}

QString BuiltPairIncompleteText()
{
    return u"Save aborted, pair is not complete!"_s;
}

}  // namespace qov
