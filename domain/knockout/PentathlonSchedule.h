#pragma once

#include "domain/util/QovItemList.h"

#include <QString>

#include <array>
#include <vector>

namespace qov {

// A pentathlon: twenty players on sheet lines 1 .. 20 meet in 24 rounds on
// ten boards. Most rounds are two legs of 501; rounds 5, 10, 14, 18 and 22
// are other games and repeat the round before them with the sides
// exchanged. The nineteen rounds of 501 form a complete round robin.

inline constexpr int PentathlonPlayers = 20;
inline constexpr int PentathlonRounds = 24;
inline constexpr int PentathlonBoards = 10;

enum class TQovPentMatchType { pmt501, pmt1001, pmtShanghi, pmt2001, pmtHalveIt, pmtRoundTheBoard };

// Who plays on one board in one round: Player(0) against Player(1), the
// sheet lines; entries 2 and 3 stay 0.
class TQovPentdata {
public:
    int Match = 0;
    int Board = 0;
    TQovPentMatchType Matchtype = TQovPentMatchType::pmt501;

    // 0 for an index outside 0 .. 3.
    int Player(int AIndex) const;
    // Ignored for an index outside 0 .. 3.
    void SetPlayer(int AIndex, int ALine);

private:
    std::array<int, 4> FPlayers{};
};

// The game of round AMatch; a number outside 1 .. 24 counts as two legs of 501.
TQovPentMatchType PentathlonMatchType(int AMatch);
// "Two legs 501", "One leg 1001", "Shanghi", "One leg 2001", "Halve-It" or
// "RtB on Doubles".
QString PentathlonMatchTypeText(int AMatch);
// Whether round AMatch is a game played down from a start score: false for
// Shanghi, Halve-It and round the board on doubles.
bool PentathlonIs01(int AMatch);
// "List all rounds" (no object), then "01 - Two legs 501" .. "24 - Two legs
// 501" with the round number as object.
TQovItemList PentathlonRoundItems();

// The 240 board entries, round by round, board by board.
std::vector<TQovPentdata> BuildPentathlonSchedule();

}  // namespace qov
