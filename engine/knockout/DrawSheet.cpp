/*
 * Keeps the boxes, geometry and labels of one draw in step with its size settings. A change of
 * draw type, groups or spacing builds new, empty boxes, while a change of box size only moves the
 * existing ones; both paths store the new geometry first and then derive the round and group
 * labels from it, because the labels are placed by the box rectangles. Boxes report changes back
 * through hooks set when they are built, and the sheet passes word on to its view. Entry ids are
 * resolved to names here too, from the names of a running fill or from the database.
 */
#include "engine/knockout/DrawSheet.h"

#include "domain/knockout/BoxNumbering.h"
#include "engine/knockout/DrawSheetWrite.h"
#include "platform/DbConnection.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"

#include <algorithm>

namespace qov {

namespace {

// From dr64 on a draw is played in groups of 32 places.
constexpr int PlacesPerGroup = 32;
// Shared by title and description, so that both start at the same left edge.
constexpr int TitleLeft = 26;

}  // namespace

DrawSheet::DrawSheet()
{
    RebuildBoxes();
}

DrawSheet::~DrawSheet()
{
    // A fill cut short by the sheet's end keeps what it placed; nobody is
    // left to be told of a rollback.
    OnWriteRolledBack = nullptr;
    // Ended here while every member still exists; left to the implicit destruction, the members
    // declared after FFill would be gone before it.
    FFill.reset();
}

int DrawSheet::Places() const
{
    return TDDrawhelper::DrawtypeToValue(FDrawType, TDHelpertype::hpPlayers);
}

int DrawSheet::GetMaxMatches() const
{
    return TDDrawhelper::DrawtypeToValue(FDrawType, TDHelpertype::hpId);
}

int DrawSheet::UsableGroupCount() const
{
    return UsableGroups(FGroups, Places());
}

// The pointer is tested before it is used, as a sheet may not have been given a connection yet.
bool DrawSheet::Writable() const
{
    return FTournamentId > 0 && FConnection && FConnection->Connected();
}

void DrawSheet::SetDrawType(TDrawType AValue)
{
    // Set first, because Places() is worked out from it: 128 places give 128 / 32 = 4 groups.
    FDrawType = AValue;
    FGroups = AValue >= TDrawType::dr64 ? Places() / PlacesPerGroup : 1;
    RebuildBoxes();
    SheetChanged();
}

void DrawSheet::SetGroups(int AValue)
{
    // No groups is one group: every group routine divides by the count.
    FGroups = std::max(1, AValue);
    RebuildBoxes();
}

void DrawSheet::SetLabelWidth(int AValue)
{
    // Box sizes go through ReplaceBoxes, so entries and results stay in their boxes.
    FLabelWidth = EvenSize(AValue);
    ReplaceBoxes();
}

void DrawSheet::SetLabelHeight(int AValue)
{
    FLabelHeight = EvenSize(AValue);
    ReplaceBoxes();
}

// Unlike the box size, spacing goes through RebuildBoxes: the boxes come back empty and the
// entries have to be placed again.
void DrawSheet::SetSpace(int AValue)
{
    FSpace = EvenSize(AValue);
    RebuildBoxes();
}

void DrawSheet::SetWidthSpace(int AValue)
{
    FWidthSpace = AValue;
    RebuildBoxes();
}

void DrawSheet::SetTopstart(int AValue)
{
    FTopstart = AValue;
    RebuildBoxes();
}

void DrawSheet::SetSessions(int AValue)
{
    if (AValue == FSessions)
        return;
    FSessions = AValue;
    BuildGroupLabels();
    SheetChanged();
}

// Destroys every box, so pointers from GetDrawlabel are invalid afterwards.
void DrawSheet::RebuildBoxes()
{
    // Read before the boxes go, since the colour is kept only in them; after the clear Backcolor()
    // would give the default.
    const QColor backcolor = Backcolor();
    FBoxes.clear();
    // A knockout needs one match fewer than it has places: 32 places, 31 boxes.
    const int count = Places() - 1;
    FBoxes.reserve(static_cast<std::size_t>(count));
    for (int m = 0; m < count; ++m) {
        auto box = std::make_unique<TDrawLabel>(m);
        box->SetBackColor(backcolor);
        box->SetHideboardtime(FHideboardtime);
        box->SetHideseed(FHideseeds);
        box->SetRound(Roundnum(m));
        // Hooked after the setters above, so that preparing a box does not reach the sheet's
        // handlers.
        HookBox(*box);
        FBoxes.push_back(std::move(box));
    }
    // Must be set before ApplyGeometry, as BuildRoundLabels reads it to place the first round's
    // label.
    FLabelsReplaced = false;
    ApplyGeometry(LayOutBoxes({Places(), FLabelWidth, FLabelHeight, FSpace, FWidthSpace, FGroups, FTopstart, false}));
}

void DrawSheet::ReplaceBoxes()
{
    FLabelsReplaced = true;
    // Here the bracket starts 27 pixels below the description and FTopstart is not used.
    const int firstTop = DescriptionRect().top() + DescriptionRect().height() + 27;
    ApplyGeometry(LayOutBoxes({Places(), FLabelWidth, FLabelHeight, FSpace, FWidthSpace, FGroups, firstTop, true}));
    SheetChanged();
}

void DrawSheet::ApplyGeometry(const TDrawGeometry& AGeometry)
{
    // Stored before the labels are laid out, because they ask BoxRect for their positions.
    FGeometry = AGeometry;
    LayOutLabels();
}

void DrawSheet::LayOutLabels()
{
    BuildRoundLabels();
    BuildGroupLabels();
    LayoutChanged();
}

void DrawSheet::HookBox(TDrawLabel& ABox)
{
    // Capturing this is sound because the sheet owns its boxes and can be neither copied nor
    // assigned.
    ABox.OnChange = [this](TCustomDrawLabel& ASender) { BoxChanged(ASender); };
    ABox.OnScoreSet = [this](TCustomDrawLabel& ASender) { GetScoreSet(ASender); };
}

TDrawLabel* DrawSheet::GetDrawlabel(int iIndex) const
{
    if (iIndex < 0 || iIndex >= BoxCount())
        return nullptr;
    return FBoxes[static_cast<std::size_t>(iIndex)].get();
}

// Checked against the geometry, not the box list; an index outside it gives an empty rectangle.
QRect DrawSheet::BoxRect(int AIndex) const
{
    if (AIndex < 0 || AIndex >= static_cast<int>(FGeometry.Boxes.size()))
        return {};
    return FGeometry.Boxes[static_cast<std::size_t>(AIndex)];
}

QRect DrawSheet::TitleRect() const
{
    return QRect(TitleLeft, 0, TitleWidth(), TitleHeight());
}

QRect DrawSheet::DescriptionRect() const
{
    return QRect(TitleLeft, TitleHeight() + 2, DescriptionWidth(), DescriptionHeight());
}

// Labels are stored by distance from the final, so index 0 is the final's. In a draw of 32 places
// distance 4 is round 1.
void DrawSheet::BuildRoundLabels()
{
    FRoundLabels.clear();
    const int places = Places();
    const int rounds = TDDrawhelper::ArrayLength(FDrawType);
    const int height = LabelTextHeight();
    for (int distance = 0; distance < rounds; ++distance) {
        const int round = rounds - distance;
        const QRect box = BoxRect(FirstBoxOfRound(places, round));
        int top = box.top() - height - 1;
        // The first round's label moves up a second line to leave room for the group label
        // directly above the box. With a text height of 15 it starts 32 pixels above the box, the
        // group label 16.
        if (round == 1 && FLabelsReplaced)
            top = box.top() - 2 * (height + 1);
        else if (round == 1 && UsableGroupCount() >= 2)
            top = FTopstart - 2 * height + 1;
        QString caption = RoundName(distance);
        // Formats are numbered the other way round, with the final in the last range: for a Count
        // of 5 the final reads Data[5] and distance 4 reads Data[1]. Rounds outside 1 to MaxRanges
        // get the bare name.
        const int range = FTourdata.Count - distance;
        if (FTourdata.TournamentId > 0 && range >= 1 && range <= TTourData::MaxRanges) {
            const TTourFormat& format = FTourdata.Data[static_cast<std::size_t>(range)];
            // No sets means that the match is played in legs alone, so the caption leaves sets
            // out.
            caption += format.BestOfSets <= 0
                ? qov::Format(QStringLiteral(" - Best of %d legs"), {format.BestOfLegs})
                : qov::Format(QStringLiteral(" - Best of %d sets,%d legs"), {format.BestOfSets, format.BestOfLegs});
        }
        FRoundLabels.push_back(
            {QStringLiteral("drBo") + QString::number(distance), caption, QRect(box.left() + 2, top, FLabelWidth, height)});
    }
}

void DrawSheet::BuildGroupLabels()
{
    FGroupLabels.clear();
    const int groups = UsableGroupCount();
    if (groups < 2)
        return;
    // The first round has half as many boxes as places. With 64 places and 2 groups each group has
    // 16, so the labels stand over boxes 0 and 16.
    const int boxesPerGroup = Places() / 2 / groups;
    const int height = LabelTextHeight();
    for (int group = 0; group < groups; ++group) {
        const QRect box = BoxRect(group * boxesPerGroup);
        FGroupLabels.push_back({QStringLiteral("drGr") + QString::number(group),
                                qov::Format(QStringLiteral("GROUP %d"), {group + 1}),
                                QRect(box.left() + 2, box.top() - height - 1, FLabelWidth, height)});
    }
}

const TSheetLabel& DrawSheet::GetBestOfLable(int iIndex) const
{
    // at() throws for an index outside the rounds, where GetDrawlabel would give nullptr.
    return FRoundLabels.at(static_cast<std::size_t>(iIndex));
}

// SetTourdataValue only stores the formats; the captions follow when this is called.
void DrawSheet::Showbestof()
{
    BuildRoundLabels();
    SheetChanged();
}

int DrawSheet::Roundnum(int AMatchnumber) const
{
    return RoundOfBox(Places(), AMatchnumber);
}

QString DrawSheet::RoundText(int AMatchNum, TDrawType AType)
{
    // Counts by the draw type passed in, so it also serves draws that no sheet shows.
    return RoundLetters(DistanceFromFinal(TDDrawhelper::DrawtypeToValue(AType, TDHelpertype::hpPlayers), AMatchNum));
}

QString DrawSheet::RoundTextEx(int AMatchNum, TDrawType ADrawtype)
{
    return RoundShortName(
        DistanceFromFinal(TDDrawhelper::DrawtypeToValue(ADrawtype, TDHelpertype::hpPlayers), AMatchNum));
}

void DrawSheet::SetTitle(const QString& AValue)
{
    FTitle = AValue;
    SheetChanged();
}

void DrawSheet::SetDescription(const QString& AValue)
{
    FDescription = AValue;
    SheetChanged();
}

void DrawSheet::SetHideboardtime(bool AValue)
{
    // Kept in the sheet as well as in the boxes, so that RebuildBoxes can hand it to new ones.
    FHideboardtime = AValue;
    for (const auto& box : FBoxes)
        box->SetHideboardtime(AValue);
}

void DrawSheet::Sethideseed(bool AHide)
{
    FHideseeds = AHide;
    for (const auto& box : FBoxes)
        box->SetHideseed(AHide);
}

QColor DrawSheet::Backcolor() const
{
    return FBoxes.empty() ? DefaultLegsColour : FBoxes.front()->BackColor();
}

void DrawSheet::SetBackcolor(const QColor& AValue)
{
    for (const auto& box : FBoxes)
        box->SetBackColor(AValue);
}

void DrawSheet::SetLinecolor(const QColor& AValue)
{
    FLinecolor = AValue;
    SheetChanged();
}

QString DrawSheet::IdPlayertype() const
{
    return u'-' + QString::number(FTournamentId) + QString::number(FPlayertype) + QString::number(FMatchtype);
}

// Box sizes, spacing, colours, name styles and the connection stay as they were set.
void DrawSheet::Reset()
{
    Resetpos();
    FPlayertype = 0;
    FStartfrom = 501;
    FTourdata = TTourData();
    FDrawType = TDrawType::dr32;
    FGroups = 1;
    FSessions = 1;
    // Comes after the draw type and groups, which decide how many boxes are built and where they
    // stand.
    RebuildBoxes();
    FTitle = QStringLiteral("Tournament title");
    FDescription = QStringLiteral("Tournament description");
    FTournamentId = 0;
    FMatchtype = 0;
    Clear();
    SheetChanged();
}

void DrawSheet::Clear()
{
    for (const auto& box : FBoxes)
        box->Clear();
}

void DrawSheet::Clear(int iIndex)
{
    if (TDrawLabel* box = GetDrawlabel(iIndex))
        box->Clear();
}

TDrawEntry DrawSheet::EntryOf(int AId)
{
    // During a fill the names were read in advance, so this saves a query for each entry.
    if (const auto known = FFillEntries.find(AId); known != FFillEntries.end())
        return known->second;
    if (AId == ByeId)
        return {ByeId, QStringLiteral("bye")};
    // An empty place, or a sheet without a connection, gives a blank entry and counts as no
    // failure.
    if (AId == EmptyPlace || !FConnection)
        return {};
    Result<TDrawEntry> entry = LoadDrawEntry(*FConnection, FMatchtype, AId, FSinglesname, FPairsname);
    if (!entry) {
        // The caller still gets a blank entry and carries on; the noted failure is what keeps its
        // rows from being stored.
        NoteWrite(Failure{entry.error()});
        return {};
    }
    return entry.take();
}

Result<void> DrawSheet::GetTeamById(int iId, TFourPersTeamData& ARecord) const
{
    // Checked before the pointer is dereferenced below.
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    return LoadFourPersTeam(*FConnection, iId, ARecord);
}

}  // namespace qov
