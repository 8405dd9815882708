#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"

namespace qov {

class TAutoplaybase;

// The routines that the score windows and the template editor share for the
// computer-opponent templates: loading a template into the computer player,
// and the editing of a template's list of visit scores.

// The template AId of the template database into the computer player: its
// scores in row order and its highest checkout; a missing template leaves
// the highest checkout at 60 and no scores.
void LoadAutoplayTemplate(TAutoplaybase& AAutoplay, int AId);

// Inserts AScore (text and object) where it keeps the list ascending, after
// the scores equal to it.
void InsertScoreSorted(TQovItemList& AList, int AScore);

// A legal visit score other than 0 is inserted in order; any other number
// is refused with "%d is not a legal score !".
Result<void> AddLegalScore(TQovItemList& AList, int AScore);

// AValue, moved on by AStep (1 or -1) until it is a legal checkout; stops at
// the end of the checkouts (2 and 170).
int StepToLegalScore(int AStep, int AValue);

// Settings\Replayinterval: read (default 5) with ARead, else AValue written
// and 1 returned.
int ReplayInterval(int AValue, bool ARead);

}  // namespace qov
