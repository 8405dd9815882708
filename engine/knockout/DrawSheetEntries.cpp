// Entries of a draw sheet: placing, moving on past byes, removing, the first
// free place, search, and what a drop onto a box does.

#include "engine/knockout/DrawSheet.h"

#include "domain/knockout/BoxNumbering.h"
#include "engine/knockout/DrawSheetWrite.h"
#include "storage/knockout/DrawRows.h"
#include "storage/records/QovPlayer.h"

#include <algorithm>

namespace qov {

namespace {

// Puts entries and byes into the two places of a box and keeps the rest of the sheet in step.
// Inserts with a given box resolve a name and go through PutEntry, while first-free filling and
// drops call PlaceEntry and AfterPlacing themselves. PlaceEntry writes id and name; AfterPlacing
// then moves an entry on if it faces a bye. Between BeginFill and EndFill, FFill holds one write
// scope open, and FFillPlaces and FFillFirstFree spare repeated inserts a scan of the sheet. Both
// rely on ids being changed through PlaceEntry.
const QString ByeName = QStringLiteral("bye");
// Pairs need wider boxes than single players.
constexpr int SinglesLabelWidth = 190;
constexpr int PairsLabelWidth = 230;
// A team of four without a format plays best of 17.
constexpr int TeamOfFourBestOf = 17;

const QString InDrawText = QStringLiteral("Error: Player exists in the draw !");

}  // namespace

QString InsertRefusalText(TInsertOutcome AOutcome)
{
    switch (AOutcome) {
    case ioInDraw:
        return InDrawText;
    case ioDrawFull:
        return QStringLiteral("Failed to insert the player. Drawsheet is full !");
    case ioPlaced:
        break;
    }
    return {};
}

// Looks the name up by id through EntryOf, then leaves the placing to PutEntry. An index without a
// box is ignored silently.
void DrawSheet::InsertPlayer(int AId, int AIndex, int AMatchId, int ALegs, int ASeed, bool, bool ATop, bool ASave)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box)
        return;
    WriteScope scope(*this);
    const QString name = EntryOf(AId).Name;
    // Widens only from 190 or less, so a sheet that is already wider keeps its width.
    if (EntryKindOf(FMatchtype) == TDrawEntryKind::Pair && FLabelWidth <= SinglesLabelWidth)
        SetLabelWidth(PairsLabelWidth);
    PutEntry(*box, AId, name, AMatchId, ALegs, ASeed, ATop, ASave);
}

void DrawSheet::InsertSinglesPlayer(const TQovPlayer& APlayer, int AId, int AIndex, int AMatchId, int ALegs, int ASeed,
                                    bool, bool ATop, bool ASave)
{
    InsertSinglesPlayer(SingleNameParts(APlayer), AId, AIndex, AMatchId, ALegs, ASeed, ATop, ASave);
}

void DrawSheet::InsertSinglesPlayer(const TSingleNameParts& AParts, int AId, int AIndex, int AMatchId, int ALegs,
                                    int ASeed, bool ATop, bool ASave)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box)
        return;
    WriteScope scope(*this);
    QString name;
    // Only a real entry in match type 0 gets a built name. Other ids are shown as a bye, and
    // EmptyPlace keeps the empty name.
    if (IsRealEntry(AId) && FMatchtype == 0) {
        if (FLabelWidth > SinglesLabelWidth)
            SetLabelWidth(SinglesLabelWidth);
        name = SinglesName(AParts, FSinglesname);
    } else if (AId != EmptyPlace) {
        name = ByeName;
    }
    PutEntry(*box, AId, name, AMatchId, ALegs, ASeed, ATop, ASave);
}

// The caller supplies the name, so no entry is looked up; for ByeId the given name is ignored.
void DrawSheet::InsertNamedEntry(int AId, const QString& AName, int AIndex, int AMatchId, int ALegs, int ASeed,
                                 bool ATop, bool ASave)
{
    TDrawLabel* box = GetDrawlabel(AIndex);
    if (!box)
        return;
    WriteScope scope(*this);
    PutEntry(*box, AId, AId == ByeId ? ByeName : AName, AMatchId, ALegs, ASeed, ATop, ASave);
}

// ATop picks the upper place. Format and match id belong to the whole box, so placing one side
// also sets them for the other.
void DrawSheet::PutEntry(TDrawLabel& ABox, int AId, const QString& AName, int AMatchId, int ALegs, int ASeed, bool ATop,
                         bool ASave)
{
    ABox.SetSearchHit(false);
    const TTourFormat format = GetPlayFormatFromIndex(ABox.Index());
    ABox.SetBestOfLegs(format.BestOfLegs);
    ABox.SetBestOfSets(format.BestOfSets);
    ABox.SetMatchId(AMatchId);
    PlaceEntry(ABox, ATop, AId, AName);
    // The seed is in place before the legs, whose winner check carries it on.
    if (ATop) {
        ABox.SetSeed1(ASeed);
        ABox.SetLegs1(ALegs);
    } else {
        ABox.SetSeed2(ASeed);
        ABox.SetLegs2(ALegs);
    }
    // Runs last, so that the move to the next box and the drop handler find id, name, seed and
    // legs already set.
    AfterPlacing(ABox, ATop, AId, ASave);
    BoxChanged(ABox);
}

void DrawSheet::PlaceEntry(TDrawLabel& ABox, bool AUpper, int AId, const QString& AName)
{
    // The counts must change before the ids do, since the old id is read from the box. Replacing
    // EmptyPlace by 7 takes one from EmptyPlace's count and adds one to 7's.
    if (FFill) {
        --FFillPlaces[AUpper ? ABox.PlayerId1() : ABox.PlayerId2()];
        ++FFillPlaces[AId];
        // A place emptied during a fill pulls the search start back. With the start at 5, clearing
        // a place in box 2 makes it 2, otherwise that place would be skipped.
        if (AId == EmptyPlace)
            FFillFirstFree = std::min(FFillFirstFree, ABox.Index());
    }
    if (AUpper) {
        ABox.SetPlayerId1(AId);
        ABox.SetPlayer1(AName);
    } else {
        ABox.SetPlayerId2(AId);
        ABox.SetPlayer2(AName);
    }
    // The box shows its hint while either place holds a name.
    ABox.SetShowHint(!ABox.Player1().isEmpty() || !ABox.Player2().isEmpty());
}

// Moves an entry on when its opponent is a bye, then reports the placing with 0 for the upper and
// 1 for the lower place. Emptying a place, or placing without ASave, does neither.
void DrawSheet::AfterPlacing(TDrawLabel& ABox, bool AUpper, int AId, bool ASave)
{
    if (AId == EmptyPlace || !ASave)
        return;
    const int index = ABox.Index();
    if (AUpper) {
        if (ABox.PlayerId2() == ByeId)
            MovePlayerToNextPos(index, AId, true);
    } else if (ABox.PlayerId1() == ByeId) {
        // The upper place holds the bye, so the entry just placed below goes on.
        MovePlayerToNextPos(index, AId, true);
    } else if (AId == ByeId && ABox.PlayerId1() > 0) {
        // Here the bye itself arrived below, so the entry already waiting above goes on instead.
        MovePlayerToNextPos(index, ABox.PlayerId1(), true);
    }
    if (OnDroppedPlayer)
        OnDroppedPlayer(ABox, index, AId, AUpper ? 0 : 1);
}

void DrawSheet::ClearPlace(TDrawLabel& ABox, bool AUpper)
{
    // Compared before PlaceEntry empties the place, because afterwards the id that had advanced
    // could no longer be matched.
    if (ABox.AdvancedId() == (AUpper ? ABox.PlayerId1() : ABox.PlayerId2()))
        ABox.SetAdvancedId(0);
    PlaceEntry(ABox, AUpper, EmptyPlace, QString());
    ABox.ResetLegs(AUpper);
    if (AUpper)
        ABox.SetSeed1(0);
    else
        ABox.SetSeed2(0);
}

// AIndex and AUpper name a place to leave out, so an entry may be put again where it already
// stands. The other place of that same box still counts.
bool DrawSheet::StandsInDraw(int AId, int AIndex, bool AUpper) const
{
    // The fill's counts cover the whole sheet and cannot leave a place out, so they answer only
    // when AIndex is negative.
    if (FFill && AIndex < 0) {
        const auto places = FFillPlaces.find(AId);
        return places != FFillPlaces.end() && places->second > 0;
    }
    for (const auto& box : FBoxes) {
        const bool own = box->Index() == AIndex;
        if ((box->PlayerId1() == AId && !(own && AUpper)) || (box->PlayerId2() == AId && !(own && !AUpper)))
            return true;
    }
    return false;
}

// Fills the first round box by box, upper place before lower. With 8 places it tries boxes 0 to 3.
// Byes skip the duplicate check, as many may stand in one draw.
TInsertOutcome DrawSheet::InsertIntoFirstAvailable(int iId)
{
    if (iId != ByeId && StandsInDraw(iId))
        return ioInDraw;
    WriteScope scope(*this);
    const QString name = EntryOf(iId).Name;
    const int firstRound = Places() / 2;
    for (int index = FFill ? FFillFirstFree : 0; index < firstRound; ++index) {
        TDrawLabel& box = *FBoxes[static_cast<std::size_t>(index)];
        bool upper;
        if (box.PlayerId1() == EmptyPlace)
            upper = true;
        else if (box.PlayerId2() == EmptyPlace)
            upper = false;
        else
            continue;
        // Stays on this box rather than the next, since its lower place may still be free.
        if (FFill)
            FFillFirstFree = index;
        PlaceEntry(box, upper, iId, name);
        AfterPlacing(box, upper, iId, true);
        BoxChanged(box);
        return ioPlaced;
    }
    return ioDrawFull;
}

// Starts the bookkeeping for many inserts in a row; a call during a running fill changes nothing.
// Load failures go to NoteWrite, as there is no result to return them in.
void DrawSheet::BeginFill(const std::vector<int>& AEntries)
{
    if (FFill)
        return;
    FFill = std::make_unique<WriteScope>(*this);
    FFillPlaces.clear();
    FFillFirstFree = 0;
    // Counts all rounds, and EmptyPlace and byes too, so that PlaceEntry can later subtract
    // whatever id it replaces.
    for (const auto& box : FBoxes) {
        ++FFillPlaces[box->PlayerId1()];
        ++FFillPlaces[box->PlayerId2()];
    }
    if (!FConnection)
        return;
    Result<std::unordered_map<int, TDrawEntry>> entries =
        LoadDrawEntries(*FConnection, FMatchtype, AEntries, FSinglesname, FPairsname);
    if (entries)
        FFillEntries = entries.take();
    else
        NoteWrite(Failure{entries.error()});
    if (!FFill->Active())
        return;
    Result<TDrawFillRows> rows = TDrawFillRows::Read(*FConnection, FTournamentId);
    if (rows)
        FFillRows = rows.take();
    else
        NoteWrite(Failure{rows.error()});
}

// Finishes the shared scope and returns its result; without a running fill it succeeds at once.
// The fill state is dropped before OnWriteRolledBack, so the handler finds no fill in progress.
Result<void> DrawSheet::EndFill()
{
    if (!FFill)
        return {};
    const Result<void> stored = FFill->Finish();
    FFill.reset();
    FFillEntries.clear();
    FFillPlaces.clear();
    FFillRows.reset();
    if (!stored && OnWriteRolledBack)
        OnWriteRolledBack();
    return stored;
}

void DrawSheet::RemovePlayer(int iId, int iIndex, bool bTop, bool bSave)
{
    TDrawLabel* box = GetDrawlabel(iIndex);
    if (iId == EmptyPlace || !FConnection || !box)
        return;
    WriteScope scope(*this);
    // Without bSave the stored rows stay and only the sheet is cleared.
    if (bSave && scope.Active()) {
        scope.Check(iId == ByeId ? DeleteByeRow(*FConnection, FTournamentId, iIndex, bTop)
                                 : DeleteEntryRows(*FConnection, FTournamentId, iId, iIndex));
    }
    ClearPlace(*box, bTop);
    // A real entry may have moved on, so it is also cleared from this box up to GetMaxMatches
    // inclusive. A bye is not followed, because the same id stands for other byes as well.
    if (IsRealEntry(iId)) {
        for (int index = iIndex; index <= GetMaxMatches(); ++index) {
            TDrawLabel& later = *FBoxes[static_cast<std::size_t>(index)];
            if (later.PlayerId1() == iId)
                ClearPlace(later, true);
            if (later.PlayerId2() == iId)
                ClearPlace(later, false);
        }
    }
    SheetChanged();
}

// Looks at the last box alone: true once both of its places hold an id above 0.
bool DrawSheet::IsDrawFull() const
{
    const TDrawLabel& final = *FBoxes.back();
    return final.PlayerId1() > 0 && final.PlayerId2() > 0;
}

// True as soon as one first-round place is free, not only when the whole round is; a bye counts as
// taken.
bool DrawSheet::IsFirstRoundEmpty() const
{
    for (int index = 0; index < Places() / 2; ++index) {
        const TDrawLabel& box = *FBoxes[static_cast<std::size_t>(index)];
        if (box.PlayerId1() == EmptyPlace || box.PlayerId2() == EmptyPlace)
            return true;
    }
    return false;
}

int DrawSheet::FirstRoundByes() const
{
    int byes = 0;
    for (int index = 0; index < Places() / 2; ++index) {
        const TDrawLabel& box = *FBoxes[static_cast<std::size_t>(index)];
        byes += int(box.PlayerId1() == ByeId) + int(box.PlayerId2() == ByeId);
    }
    return byes;
}

// Marks the matching boxes, ignoring case, and returns the index of the first, or -1. AHits counts
// boxes, so two matching names in one box make one hit. An empty text matches every box.
int DrawSheet::SearchForPlayerPos(const QString& APlayerName, int& AHits, int)
{
    for (const auto& box : FBoxes)
        box->SetSearchHit(false);
    AHits = 0;
    int first = -1;
    const QString wanted = APlayerName.toLower();
    for (const auto& box : FBoxes) {
        if (!box->Player1().toLower().contains(wanted) && !box->Player2().toLower().contains(wanted))
            continue;
        ++AHits;
        box->SetSearchHit(true);
        if (first < 0)
            first = box->Index();
    }
    return first;
}

// List entries go into first-round boxes only. A grid match needs both places taken, where a bye
// counts, and a round robin drop may land on any box.
bool DrawSheet::AcceptsDrop(int AIndex, TDrawDragSource ASource) const
{
    if (FTournamentId == 0 || !GetDrawlabel(AIndex))
        return false;
    switch (ASource) {
    case TDrawDragSource::dsListBox:
        return AIndex < Places() / 2;
    case TDrawDragSource::dsMatchGrid: {
        const TDrawLabel& box = *GetDrawlabel(AIndex);
        return box.PlayerId1() != EmptyPlace && box.PlayerId2() != EmptyPlace;
    }
    case TDrawDragSource::dsRoundRobin:
        break;
    }
    return true;
}

Result<void> DrawSheet::DropOnBox(int AIndex, bool ALower, const TDrawDrop& ADrop)
{
    if (!FAllowDrop || !AcceptsDrop(AIndex, ADrop.Source))
        return Failure{};
    TDrawLabel& box = *GetDrawlabel(AIndex);
    switch (ADrop.Source) {
    case TDrawDragSource::dsListBox:
        return DropEntry(box, ALower, ADrop.Id, true);
    // Grid matches yield a TResultChange and go through DropMatchOnBox instead.
    case TDrawDragSource::dsMatchGrid:
        return Failure{};
    case TDrawDragSource::dsRoundRobin:
        break;
    }
    const TDrawEntryKind kind = EntryKindOf(FMatchtype);
    if (kind == TDrawEntryKind::Triple)
        return Failure{};
    // The dropped player type must suit the match type; a county team draw takes any. Without a
    // fit, DropEntry does not load the entry and places a bye.
    const bool fits = (FMatchtype == 0 && ADrop.Playertype == 0)
        || (kind == TDrawEntryKind::Pair && (ADrop.Playertype == 1 || ADrop.Playertype == 2))
        || (kind == TDrawEntryKind::TeamOfFour && ADrop.Playertype == 3) || kind == TDrawEntryKind::CountyTeam;
    return DropEntry(box, ALower, ADrop.Id, fits);
}

Result<void> DrawSheet::DropEntry(TDrawLabel& ABox, bool ALower, int AId, bool ALoadEntry)
{
    QString name = ByeName;
    int placed = ByeId;
    // Ids outside 1 to ByeId - 1 are not looked up and leave the bye set above.
    if (ALoadEntry && AId > 0 && AId < ByeId) {
        const TDrawEntry entry = EntryOf(AId);
        if (entry.RecordId == EmptyPlace)
            return Failure{FWriteError};
        name = entry.Name;
        placed = entry.RecordId;
        if (EntryKindOf(FMatchtype) == TDrawEntryKind::TeamOfFour && ABox.BestOfLegs() == 0)
            ABox.SetBestOfLegs(TeamOfFourBestOf);
    }
    // The target place is left out of the check, so dropping an entry onto its own place is not
    // refused.
    if (placed != ByeId && StandsInDraw(placed, ABox.Index(), !ALower))
        return Failure{InDrawText};
    WriteScope scope(*this);
    PlaceEntry(ABox, !ALower, placed, name);
    AfterPlacing(ABox, !ALower, placed, true);
    BoxChanged(ABox);
    return {};
}

Result<TResultChange> DrawSheet::DropMatchOnBox(int AIndex, const TDrawDrop& ADrop)
{
    if (!FAllowDrop || ADrop.Source != TDrawDragSource::dsMatchGrid || !AcceptsDrop(AIndex, ADrop.Source))
        return Failure{};
    return DropGridMatch(*GetDrawlabel(AIndex), ADrop);
}

Result<TResultChange> DrawSheet::DropGridMatch(TDrawLabel& ABox, const TDrawDrop& ADrop)
{
    // Sets the default only while the box has no best-of value, so an existing format is kept.
    if (EntryKindOf(FMatchtype) == TDrawEntryKind::TeamOfFour && ABox.BestOfLegs() == 0)
        ABox.SetBestOfLegs(TeamOfFourBestOf);
    if (ADrop.Id <= 0)
        return Failure{};
    return DropMatch(ADrop.Id);
}

}  // namespace qov
