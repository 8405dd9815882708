/*
 * Takes a result from its check to the stored rows. CheckKnockoutResult finds the box and refuses
 * what may not be entered; ApplyKnockoutResult then writes the legs, lets the sheet move entries
 * on or back, and updates walk-over and ranking points within one WriteScope.
 * ApplyStoredDrawResult loads a draw into temporary sheets and goes the same way, while
 * ShowRunningResult touches no rows itself.
 */
#include "engine/knockout/KnockoutResult.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/util/EntryIds.h"
#include "domain/util/LegalResult.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/DrawSheetWrite.h"
#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/TournamentSheets.h"
#include "storage/knockout/DrawRows.h"

#include <algorithm>

namespace qov {

TDrawLabel* BoxOfMatch(const DrawSheet& AMain, int AMatchId)
{
    // Boxes without a stored match have the id 0, so searching for 0 would find one of them.
    if (AMatchId <= 0)
        return nullptr;
    for (int index = 0; index < AMain.BoxCount(); ++index) {
        if (TDrawLabel* box = AMain.GetDrawlabel(index); box->MatchId() == AMatchId)
            return box;
    }
    return nullptr;
}

Result<int> CheckKnockoutResult(const DrawSheet& AMain, const TKnockoutResult& AResult)
{
    // An index of 0 or more takes precedence; the match id is then not used for finding the box.
    const TDrawLabel* box = AResult.Index >= 0 ? AMain.GetDrawlabel(AResult.Index) : BoxOfMatch(AMain, AResult.MatchId);
    if (!box)
        return Failure{QStringLiteral("Match not found!")};
    if (box->PlayerId1() == EmptyPlace || box->PlayerId2() == EmptyPlace)
        return Failure{QStringLiteral("Sorry, match not playable. One player is missing")};
    // In a set match the counts are sets, so the number of sets decides whenever there is one.
    const TResultFormat format{box->BestOfSets() > 0 ? box->BestOfSets() : box->BestOfLegs(), false, AResult.Played};
    if (const QString illegal = IllegalResultText(AResult.Legs1, AResult.Legs2, format); !illegal.isEmpty())
        return Failure{illegal};
    if (!AMain.ResultChangeAllowed(box->Index(), box->PlayerId1(), box->PlayerId2(), AResult.Legs1, AResult.Legs2))
        return Failure{QStringLiteral("Result not changed: the winner has already played in the next round !")};
    return box->Index();
}

bool ShowRunningResult(DrawSheet& AMain, int AMatchId, int ALegs1, int ALegs2)
{
    TDrawLabel* box = BoxOfMatch(AMain, AMatchId);
    if (!box)
        return false;
    const int wins = WinsNeeded(box->BestOfSets() > 0 ? box->BestOfSets() : box->BestOfLegs());
    // With 4 wins needed, 3-2 is shown but 4-2 is not: a decided result has to go through
    // ApplyKnockoutResult, which also moves the winner on.
    if (ALegs1 < 0 || ALegs2 < 0 || std::max(ALegs1, ALegs2) >= wins)
        return false;
    box->SetResultLegs(ALegs1, ALegs2);
    return true;
}

Result<TResultChange> ApplyKnockoutResult(DbConnection& AConnection, DrawSheet& AMain, const TKnockoutResult& AResult)
{
    // Cleared before the first return, so that a refusal is not mistaken for the write error of an
    // earlier operation.
    AMain.FWriteError.clear();
    // The rows are written on AConnection but the transaction belongs to the sheet's connection,
    // so both must be the same.
    if (AMain.TournamentId() <= 0 || AMain.Loading() || AMain.AdoConnection() != &AConnection)
        return Failure{};
    const Result<int> checked = CheckKnockoutResult(AMain, AResult);
    if (!checked)
        return Failure{checked.error()};
    const int index = checked.value();
    TDrawLabel* box = AMain.GetDrawlabel(index);
    const int player1 = box->PlayerId1();
    const int player2 = box->PlayerId2();

    DrawSheet::WriteScope scope(AMain);
    if (!scope.Active())
        return Failure{};
    const int tournament = AMain.TournamentId();
    // Must be read before the entries move, as GetScoreSet and Advance change it.
    const int advancedBefore = box->AdvancedId();
    scope.Check(UpdateBoxLegs(AConnection, tournament, index, player1, AResult.Legs1, player2, AResult.Legs2));
    if (AResult.MatchId > 0) {
        box->SetMatchId(AResult.MatchId);
        scope.Check(UpdateBoxMatchId(AConnection, tournament, index, AResult.MatchId));
    }
    box->SetResultLegs(AResult.Legs1, AResult.Legs2);
    // Against a bye the entry moves on whatever the legs are, so the winning number is not asked.
    // With two byes nobody moves.
    if (player1 == ByeId || player2 == ByeId) {
        if (const int entry = player1 == ByeId ? player2 : player1; IsRealEntry(entry))
            AMain.Advance(index, entry);
    } else {
        AMain.GetScoreSet(*box);
    }
    AMain.CheckForWO(index);
    TResultChange change;
    change.Index = index;
    change.Next = NextBoxIndex(AMain.Places(), index);
    change.Walkover = box->IsWalkover();
    // If 7 had gone on and 9 now wins, Advanced is 9 and TakenBack is 7. If the same winner stays,
    // both remain 0.
    if (const int advanced = box->AdvancedId(); advanced != advancedBefore) {
        change.Advanced = advanced;
        change.TakenBack = advancedBefore;
    }
    // After a failed write everything is rolled back anyway, so the points are not worked out.
    if (AMain.LastWriteError().isEmpty()) {
        const Result<int> table = StoreBoxWdfPoints(AConnection, AMain, *box);
        scope.Check(table ? Result<void>{} : Result<void>{Failure{table.error()}});
        change.WdfTable = table.valueOr(0);
    }
    // Ending the scope here lets a failed commit reach the caller as this call's own failure.
    if (const Result<void> done = scope.Finish(); !done)
        return Failure{done.error()};
    return change;
}

Result<TStoredDrawResult> ApplyStoredDrawResult(DbConnection& AConnection, int ATournamentId,
                                                const TKnockoutResult& AResult)
{
    DrawSheet main;
    DrawSheet finals;
    main.SetAdoConnection(AConnection);
    // No window looks after this sheet, so storing its placements is set up here, before the
    // result moves an entry into the next round.
    StoreSheetPlacements(main, AConnection);
    if (const Result<void> loaded = LoadTournamentIntoSheets(AConnection, ATournamentId, main, finals); !loaded)
        return Failure{loaded.error()};
    const Result<TResultChange> applied = ApplyKnockoutResult(AConnection, main, AResult);
    if (!applied)
        return Failure{applied.error()};
    TStoredDrawResult stored{applied.value(), {}};
    // Reached only when the result has been applied, so the file is written from the new state of
    // the sheet.
    if (const Result<bool> saved = AutosaveDrawXml(AConnection, main); !saved)
        stored.AutosaveError = saved.error();
    return stored;
}

}  // namespace qov
