#pragma once

#include "domain/knockout/PentathlonSchedule.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <memory>
#include <vector>

namespace qov {

class DbConnection;
class TQovPlayer;

// One pentathlon (a Pent row) in memory: its title, the twenty players on
// their sheet lines (Pentlines rows) and the fixed schedule of every round
// and board. The object borrows its connection and lends it to the player
// records.
class TQovPentathlon {
public:
    explicit TQovPentathlon(DbConnection& AConnection);
    ~TQovPentathlon();
    TQovPentathlon(const TQovPentathlon&) = delete;
    TQovPentathlon& operator=(const TQovPentathlon&) = delete;

    int PentathlonId = 0;
    QString Title;

    // Loads the player of every Pentlines row of the pentathlon onto its
    // line, then the title of its Pent row. Lines without a row, and the
    // title without a Pent row, stay as they were. A player id that is not
    // in the register leaves its line empty; the first such failure is
    // reported after every line and the title were read.
    Result<void> Fillplayers(int APentathlonId);
    // Loads player APlayer into the record of line APosition (emptied
    // first; it keeps its line number). Nothing for a line outside 1 .. 20.
    Result<void> AddPlayer(int APosition, int APlayer);
    // The record of line APosition; none outside 1 .. 20.
    TQovPlayer* GetPlayer(int APosition) const;
    // The board entry of round AMatch and board ABoard; none outside the
    // schedule.
    const TQovPentdata* GetPlayerData(int AMatch, int ABoard) const;
    int Players() const { return static_cast<int>(FPlayers.size()); }

    // Writes ATitle into the Pent row APentathlonId when there is one; the
    // title of an object is not changed.
    static Result<void> SetPentathlonTitle(DbConnection& AConnection, int APentathlonId, const QString& ATitle);

private:
    DbConnection& FConnection;
    std::vector<std::unique_ptr<TQovPlayer>> FPlayers;
    std::vector<TQovPentdata> FSchedule;
};

}  // namespace qov
