/*
 * Expands a fixed table of pairings into one record per board and round, and tells which game each
 * round is. The choice of game lives in PentathlonMatchType alone: the round texts, the X01 test
 * and the schedule records all derive from it, so they cannot disagree. BuildPentathlonSchedule
 * makes a new list on each call and nothing is kept between calls. The table holds sheet line
 * numbers, not players, so it stays the same whoever is entered.
 */
#include "domain/knockout/PentathlonSchedule.h"

namespace qov {

namespace {

// Two sheet lines that meet on a board. Upper becomes Player(0) of the record and Lower Player(1),
// so their order is what tells a reversed round from the one before it.
struct PentPairing {
    int Upper;
    int Lower;
};

// The rounds of 501 and the five rounds that repeat them reversed, as the
// sheet lines on boards 1 .. 10.
constexpr PentPairing kPentathlonSchedule[PentathlonRounds][PentathlonBoards] = {
    {{1, 2}, {19, 3}, {20, 11}, {4, 18}, {17, 5}, {16, 6}, {15, 7}, {14, 8}, {9, 13}, {10, 12}},
    {{13, 10}, {3, 1}, {2, 20}, {12, 11}, {4, 19}, {5, 18}, {6, 17}, {7, 16}, {8, 15}, {14, 9}},
    {{9, 15}, {10, 14}, {1, 4}, {3, 2}, {20, 12}, {13, 11}, {19, 5}, {18, 6}, {17, 7}, {16, 8}},
    {{8, 17}, {16, 9}, {10, 15}, {5, 1}, {7, 18}, {3, 20}, {14, 11}, {12, 13}, {6, 19}, {2, 4}},
    {{17, 8}, {9, 16}, {15, 10}, {1, 5}, {18, 7}, {20, 3}, {11, 14}, {13, 12}, {19, 6}, {4, 2}},
    {{7, 19}, {8, 18}, {17, 9}, {16, 10}, {6, 1}, {14, 12}, {3, 4}, {15, 11}, {2, 5}, {13, 20}},
    {{15, 12}, {13, 14}, {19, 8}, {9, 18}, {10, 17}, {1, 7}, {6, 2}, {5, 3}, {4, 20}, {11, 16}},
    {{17, 11}, {12, 16}, {15, 13}, {20, 14}, {19, 9}, {5, 4}, {8, 1}, {2, 7}, {3, 6}, {18, 10}},
    {{4, 6}, {20, 5}, {11, 18}, {17, 12}, {13, 16}, {14, 15}, {10, 19}, {1, 9}, {8, 2}, {7, 3}},
    {{6, 4}, {5, 20}, {18, 11}, {12, 17}, {16, 13}, {15, 14}, {19, 10}, {9, 1}, {2, 8}, {3, 7}},
    {{8, 3}, {4, 7}, {6, 5}, {11, 19}, {18, 12}, {13, 17}, {16, 14}, {20, 15}, {1, 10}, {9, 2}},
    {{2, 10}, {3, 9}, {8, 4}, {5, 7}, {6, 20}, {12, 19}, {13, 18}, {17, 14}, {16, 15}, {11, 1}},
    {{1, 12}, {11, 2}, {19, 13}, {4, 9}, {17, 15}, {7, 6}, {16, 20}, {10, 3}, {14, 18}, {8, 5}},
    {{12, 1}, {2, 11}, {13, 19}, {9, 4}, {15, 17}, {6, 7}, {20, 16}, {3, 10}, {18, 14}, {5, 8}},
    {{18, 15}, {1, 13}, {12, 2}, {11, 3}, {4, 10}, {9, 5}, {8, 6}, {7, 20}, {16, 17}, {19, 14}},
    {{20, 17}, {15, 19}, {14, 1}, {2, 13}, {3, 12}, {11, 4}, {5, 10}, {6, 9}, {8, 7}, {18, 16}},
    {{16, 19}, {20, 8}, {17, 18}, {1, 15}, {14, 2}, {13, 3}, {4, 12}, {10, 6}, {11, 5}, {7, 9}},
    {{19, 16}, {8, 20}, {18, 17}, {15, 1}, {2, 14}, {3, 13}, {12, 4}, {6, 10}, {5, 11}, {9, 7}},
    {{7, 10}, {19, 17}, {9, 8}, {11, 6}, {1, 16}, {15, 2}, {14, 3}, {4, 13}, {12, 5}, {20, 18}},
    {{6, 12}, {11, 7}, {3, 15}, {10, 8}, {20, 9}, {17, 1}, {2, 16}, {18, 19}, {14, 4}, {5, 13}},
    {{14, 5}, {13, 6}, {7, 12}, {19, 20}, {8, 11}, {10, 9}, {18, 1}, {17, 2}, {16, 3}, {4, 15}},
    {{5, 14}, {6, 13}, {12, 7}, {20, 19}, {11, 8}, {9, 10}, {1, 18}, {2, 17}, {3, 16}, {15, 4}},
    {{10, 20}, {15, 5}, {14, 6}, {7, 13}, {16, 4}, {12, 8}, {9, 11}, {19, 1}, {18, 2}, {17, 3}},
    {{3, 18}, {4, 17}, {5, 16}, {6, 15}, {7, 14}, {2, 19}, {13, 8}, {12, 9}, {1, 20}, {10, 11}},
};

}  // namespace

int TQovPentdata::Player(int AIndex) const
{
    // The test for a negative index must come before the cast, which would turn -1 into a huge
    // position. The fallback 0 cannot be mistaken for a player, since sheet lines start at 1.
    return AIndex >= 0 && AIndex < static_cast<int>(FPlayers.size()) ? FPlayers[static_cast<size_t>(AIndex)] : 0;
}

void TQovPentdata::SetPlayer(int AIndex, int ALine)
{
    if (AIndex >= 0 && AIndex < static_cast<int>(FPlayers.size()))
        FPlayers[static_cast<size_t>(AIndex)] = ALine;
}

TQovPentMatchType PentathlonMatchType(int AMatch)
{
    // These rounds must stay in step with the pairing table, where each is its predecessor with
    // the sides exchanged: board 1 has 8 against 17 in round 4 and 17 against 8 in round 5.
    switch (AMatch) {
    case 5:
        return TQovPentMatchType::pmt1001;
    case 10:
        return TQovPentMatchType::pmtShanghi;
    case 14:
        return TQovPentMatchType::pmt2001;
    case 18:
        return TQovPentMatchType::pmtHalveIt;
    case 22:
        return TQovPentMatchType::pmtRoundTheBoard;
    default:
        return TQovPentMatchType::pmt501;
    }
}

QString PentathlonMatchTypeText(int AMatch)
{
    // There is no default label, so a compiler that checks switches over enumerations can report a
    // game added without a text. 501 leaves the switch and takes the return below.
    switch (PentathlonMatchType(AMatch)) {
    case TQovPentMatchType::pmt1001:
        return QStringLiteral("One leg 1001");
    case TQovPentMatchType::pmtShanghi:
        return QStringLiteral("Shanghi");
    case TQovPentMatchType::pmt2001:
        return QStringLiteral("One leg 2001");
    case TQovPentMatchType::pmtHalveIt:
        return QStringLiteral("Halve-It");
    case TQovPentMatchType::pmtRoundTheBoard:
        return QStringLiteral("RtB on Doubles");
    case TQovPentMatchType::pmt501:
        break;
    }
    return QStringLiteral("Two legs 501");
}

bool PentathlonIs01(int AMatch)
{
    const TQovPentMatchType type = PentathlonMatchType(AMatch);
    // Names the games that are excluded, so 1001 and 2001 count along with 501, and a game added
    // to the enumeration counts as X01 until it is listed here.
    return type != TQovPentMatchType::pmtShanghi && type != TQovPentMatchType::pmtHalveIt
        && type != TQovPentMatchType::pmtRoundTheBoard;
}

TQovItemList PentathlonRoundItems()
{
    TQovItemList items;
    items.append({QStringLiteral("List all rounds"), 0});
    // The number is padded to two digits, so round 5 reads "05 - One leg 1001". The objects are
    // the values PentathlonOrderOfPlay accepts, where 0 stands for every round.
    for (int round = 1; round <= PentathlonRounds; ++round)
        items.append({QStringLiteral("%1 - %2").arg(round, 2, 10, QLatin1Char('0')).arg(PentathlonMatchTypeText(round)),
                      round});
    return items;
}

std::vector<TQovPentdata> BuildPentathlonSchedule()
{
    std::vector<TQovPentdata> schedule;
    schedule.reserve(PentathlonRounds * PentathlonBoards);
    for (int round = 1; round <= PentathlonRounds; ++round)
        for (int board = 1; board <= PentathlonBoards; ++board) {
            // Rounds and boards count from 1 but the table from 0: round 3, board 4 reads row 2,
            // column 3, which is 3 against 2, and becomes record 23 of the result.
            const PentPairing& pairing = kPentathlonSchedule[round - 1][board - 1];
            TQovPentdata& entry = schedule.emplace_back();
            entry.Match = round;
            entry.Board = board;
            entry.Matchtype = PentathlonMatchType(round);
            entry.SetPlayer(0, pairing.Upper);
            entry.SetPlayer(1, pairing.Lower);
        }
    return schedule;
}

}  // namespace qov
