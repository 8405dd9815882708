/*
 * Carries out the tournament window's operations on the main sheet and brings The Finals and the
 * ranking points into line afterwards. Changes are made on the main sheet first and then loaded
 * into The Finals from there, so box indexes passed in are those of the main sheet;
 * MainIndexOfFinalsBox translates an index of the other one. Searching and scrolling work on
 * whichever sheet they are given.
 */
#include "engine/knockout/DrawWindowRules.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DelphiFormat.h"
#include "storage/knockout/WdfResults.h"

namespace qov {

namespace {

constexpr int FinalsSheetPlaces = 32;
constexpr int FirstGroupPosition = 40;

}  // namespace

TMatchResultMessage UnpackMatchResult(qint64 AWParam, qint64 ALParam)
{
    TMatchResultMessage result;
    result.MatchId = static_cast<int>(AWParam);
    // The upper side's count sits in bits 16 to 31. A value of 262146 is 4 * 65536 + 2 and so
    // gives 4-2.
    result.Legs1 = static_cast<int>((ALParam >> 16) & 0xFFFF);
    result.Legs2 = static_cast<int>(ALParam & 0xFFFF);
    return result;
}

qint64 PackMatchResult(int ALegs1, int ALegs2)
{
    // Each count is cut to 16 bits so that it cannot spill into the other: 4-2 becomes 262146,
    // which UnpackMatchResult turns back into 4-2.
    return (static_cast<qint64>(ALegs1 & 0xFFFF) << 16) + (ALegs2 & 0xFFFF);
}

int MainIndexOfFinalsBox(const DrawSheet& AMain, int AFinalsIndex)
{
    const int places = AMain.Places();
    // A sheet of 32 places has 31 boxes, with indexes 0 to 30. A main draw of 32 places or fewer
    // has no separate boxes to translate to.
    if (places <= FinalsSheetPlaces || AFinalsIndex < 0 || AFinalsIndex > FinalsSheetPlaces - 2)
        return -1;
    // The Finals are the last 31 boxes of the main sheet. With 64 places, index 0 becomes 32 and
    // index 30 becomes 62, the final.
    return AFinalsIndex + places - FinalsSheetPlaces;
}

void FinalsFollowMain(const DrawSheet& AMain, DrawSheet& AFinals)
{
    if (HasFinalsSheet(static_cast<int>(AMain.DrawType())) && AFinals.TournamentId() > 0)
        LoadFinalsRows(AMain, AFinals);
}

Result<int> StoreBoxWdfPoints(DbConnection& AConnection, const DrawSheet& AMain, const TDrawLabel& ABox)
{
    if (AMain.TournamentId() <= 0 || AMain.WDFId() <= 0)
        return 0;
    TWdfBox box;
    box.MatchIndex = ABox.Index();
    box.Places = AMain.Places();
    box.Matchtype = AMain.Matchtype();
    box.Done = ABox.IsMatchDone();
    box.EntryIds = {ABox.PlayerId1(), ABox.PlayerId2()};
    box.Sides[0].Legs = ABox.Legs1();
    box.Sides[1].Legs = ABox.Legs2();
    // A box with a bye or an empty place counts for no points, so it is left before anything is
    // read.
    if (!IsRealEntry(box.EntryIds[0]) || !IsRealEntry(box.EntryIds[1]))
        return 0;
    if (const Result<void> entries = ReadWdfEntries(AConnection, box); !entries)
        return Failure{entries.error()};
    return SetWDFpoints(AConnection, AMain.TournamentId(), box);
}

void RemoveEntryFromBox(DrawSheet& AMain, DrawSheet* AFinals, int AMainIndex, int AEntry)
{
    const TDrawLabel* box = AMain.GetDrawlabel(AMainIndex);
    if (!box)
        return;
    // An entry that is not in the upper place is taken to stand in the lower one, so the caller
    // must pass an entry of this box.
    AMain.RemovePlayer(AEntry, AMainIndex, box->PlayerId1() == AEntry, true);
    if (AFinals)
        FinalsFollowMain(AMain, *AFinals);
}

void MoveEntryOn(DrawSheet& AMain, DrawSheet* AFinals, int AMainIndex, int AEntry)
{
    if (!AMain.GetDrawlabel(AMainIndex))
        return;
    AMain.MovePlayerToNextPos(AMainIndex, AEntry, true);
    // The check looks for the entry in the next round, so it has to come after the move.
    AMain.CheckForWO(AMainIndex);
    if (AFinals)
        FinalsFollowMain(AMain, *AFinals);
}

TDrawSearch SearchDraw(DrawSheet& ASheet, const QString& AText)
{
    TDrawSearch search;
    if (ASheet.TournamentId() <= 0) {
        search.Message = QStringLiteral("Search aborted. No draw loaded !");
        return search;
    }
    if (AText.trimmed().isEmpty()) {
        search.Error = true;
        search.Message = QStringLiteral("ERROR: Blank search string not allowed !");
        return search;
    }
    search.Position = ASheet.SearchForPlayerPos(AText, search.Hits, 0);
    if (search.Position < 0) {
        search.Message = AText + QStringLiteral(" not found in draw");
        return search;
    }
    search.Message = Format(QStringLiteral("%d occurrences of the word \"%s\" found in the draw.\r\n"
                                           "Scrolling to the first occurrence.\r\n"
                                           "All matches are highlighted in green."),
                            {search.Hits, AText});
    return search;
}

int GroupScrollPosition(const DrawSheet& ASheet, int AGroup)
{
    // At least one group is assumed, which avoids a division by 0.
    const int groups = std::max(1, ASheet.Groups());
    // The index of the first box of the second group: 128 places in 4 groups give 16, as each
    // group has 16 boxes in the first round.
    const int k = ASheet.Places() / groups / 2;
    if (AGroup <= 1 || k < 1 || k >= ASheet.BoxCount())
        return FirstGroupPosition;
    const int groupHeight = ASheet.BoxRect(k).top() - ASheet.BoxRect(0).top();
    const int gap = ASheet.BoxRect(k).top() - ASheet.BoxRect(k - 1).top();
    // Every group is as high as the first. For group 3 that is two group heights, plus the space
    // left between two neighbouring boxes.
    return (AGroup - 1) * groupHeight + gap - ASheet.BoxRect(0).height();
}

}  // namespace qov
