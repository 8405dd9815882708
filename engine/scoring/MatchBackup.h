#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;
class ScoreSheet;
class TQovRestore;
class TRestoreUpdate;

// The crash backup of a running match: after every visit, correction, undo
// and leg the complete state of both sheets goes into the match's one Restore
// row, and a resumed match gets both sheets back from it.

// The state of both sheets as the backup stores it. Either order of the
// sheets is accepted: the one on the left side becomes the left side.
// ALeftThrows: the left side's turn arrow is set. The title is left empty:
// the stored backup takes the match log's.
TQovRestore BackupState(const ScoreSheet& ASheet, const ScoreSheet& AOther, bool ALeftThrows);
// Writes the state into the match's Restore row (appended when missing) with
// the match's title; AFirst tells that the match has no row yet. AUpdate is
// the update kept for the running match, when there is one.
Result<void> BackupMatch(const ScoreSheet& ASheet, const ScoreSheet& AOther, bool ALeftThrows,
                         DbConnection& AConnection, bool AFirst = false, TRestoreUpdate* AUpdate = nullptr);
// Puts the match's backed-up state into both sheets: visits of the running
// leg, points left, darts, totals, legs and sets won in the set and in the
// whole match, the players and the format. Each side keeps the start score of
// its own leg (a handicap side too). False, with the sheets untouched, when
// the match has no backup; a failure when the backup cannot be read.
Result<bool> RestoreMatch(int AMatchId, ScoreSheet& ALeft, ScoreSheet& ARight, DbConnection& AConnection);
// Deletes the match's backup; it can no longer be resumed.
Result<void> DeleteBackup(int AMatchId, DbConnection& AConnection);

}  // namespace qov
