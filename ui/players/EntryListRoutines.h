#pragma once

#include "storage/knockout/EntryListRows.h"
#include "storage/records/QovPlayer.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QMenu;

namespace qov {

class DbConnection;
class TQovGrid;

// Asks what to do with a new player whose name AName is stored already
// ("Overwrite", "New", "Cancel"); nothing when cancelled.
std::optional<TSameName> AskSameName(const QString& AName);

// Runs ARun with the answers so far until it names no stored player beyond
// them (its value's TakenName): each name it names is asked (AskSameName)
// and the run goes again with the answer added. Gives the last run's result.
template <typename T, typename TRun>
Result<T> RunAskingSameNames(TRun ARun)
{
    TSameNameAnswers answers;
    Result<T> result = ARun(std::as_const(answers));
    while (result && !result.value().TakenName.isEmpty()) {
        answers << AskSameName(result.value().TakenName);
        result = ARun(std::as_const(answers));
    }
    return result;
}

// Where a toss finds its matches in an entry list's grid.
struct TTossColumns {
    int Toss = 0;
    int Round = 0;
    int LeftName = 0;
    int RightName = 0;
    int LeftId = 0;
    int RightId = 0;
    int Matchnum = 0;
};

// Tosses the grid's matches of round ARound (every round for 0 or less)
// that have both entries, after the operator's answers: again when a match
// of the round is tossed already, and by team (the teams take turns in
// throwing first) or at random. The texts go into the toss cells and the
// tosses into the matches' Draw rows. False when the operator cancelled or
// the tosses could not be stored (shown).
bool TossMatchesInGrid(TQovGrid& AGrid, DbConnection& AConnection, int ATournamentId, const TTossColumns& AColumns,
                       int ARound, TEntryListKind AKind);

// The round menus: "Toss round %d" per round of the grid's round column,
// and "Print all cards" (round 0), a separator and "Print round %d cards".
// A click calls AHandler with the item's round.
void BuildTossRoundMenu(QMenu& AMenu, const TQovGrid& AGrid, int ARoundCol, const std::function<void(int)>& AHandler);
void BuildPrintCardsMenu(QMenu& AMenu, const TQovGrid& AGrid, int ARoundCol,
                         const std::function<void(int)>& AHandler);

// The operator chooses a picture file: it is stored as the footer picture in
// Pics and given back, with the settings of its folder and file. A null
// picture when nothing was chosen or it could not be read or stored (shown).
QImage LoadFooterPictureFromFile(DbConnection& AConnection);
// Offers to save the stored footer picture ("footerpic" and its extension)
// to a file; the folder chosen is kept (a cancelled dialog keeps the last
// one). Nothing is written when Pics is empty or the operator cancels.
void SaveFooterPictureToFile(DbConnection& AConnection);
// The footer picture stored in Pics; a null picture when there is none.
QImage LoadFooterPictureFromDatabase(DbConnection& AConnection);

}  // namespace qov
