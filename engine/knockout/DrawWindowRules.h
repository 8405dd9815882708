#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class DrawSheet;
class TDrawLabel;

// What the tournament window does to its two sheets, without the window:
// results arriving by message, edited results and their follow-up on The
// Finals and the ranking points, the entry operations of a box's menu, the
// search and the group jump.

// A result message of a score window: the match id and the counts of both
// sides, the left (upper) side's in the high word.
struct TMatchResultMessage {
    int MatchId = 0;
    int Legs1 = 0;
    int Legs2 = 0;
};
TMatchResultMessage UnpackMatchResult(qint64 AWParam, qint64 ALParam);
qint64 PackMatchResult(int ALegs1, int ALegs2);

// The main sheet's box that a box of "The Finals" shows; -1 when none.
int MainIndexOfFinalsBox(const DrawSheet& AMain, int AFinalsIndex);

// The Finals of a draw of 64 places and more brought in step with the main
// sheet (every one of its 31 boxes); nothing for smaller draws.
void FinalsFollowMain(const DrawSheet& AMain, DrawSheet& AFinals);

// The ranking points of a box whose result changed, written into the
// tournament's WDF table. Gives the table id when the box counts for one,
// else 0; nothing is read for a tournament without a table.
Result<int> StoreBoxWdfPoints(DbConnection& AConnection, const DrawSheet& AMain, const TDrawLabel& ABox);

// "Delete player" of a box's menu: the entry leaves box AMainIndex of the
// main sheet and every later box (its rows deleted); The Finals follow.
void RemoveEntryFromBox(DrawSheet& AMain, DrawSheet* AFinals, int AMainIndex, int AEntry);
// "Move to next match": the entry goes on into the next round's box (its row
// stored) and the box is checked for a walk-over; The Finals follow.
void MoveEntryOn(DrawSheet& AMain, DrawSheet* AFinals, int AMainIndex, int AEntry);

// What a search of the draw found: the first box (-1 for none), the number
// of boxes, and the message to show (an error for a blank text).
struct TDrawSearch {
    int Position = -1;
    int Hits = 0;
    bool Error = false;
    QString Message;
};
// Marks every box whose names hold the text. Without a tournament, or for a
// blank text, nothing is searched.
TDrawSearch SearchDraw(DrawSheet& ASheet, const QString& AText);

// The vertical scroll position that shows group AGroup (from 1) of the
// sheet: 40 for the first group.
int GroupScrollPosition(const DrawSheet& ASheet, int AGroup);

}  // namespace qov
