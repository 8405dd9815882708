#pragma once

#include "domain/util/QovResult.h"
#include "storage/knockout/DrawRows.h"

#include <QString>

#include <optional>

#include <vector>

namespace qov {

class DbConnection;

// The group (from 1) of box AMatchnum (from 0) of a knockout draw of the
// draw type split into AGroups groups, searching its first rounds; 0 beyond
// them, and 0 for fewer than one group.
int GroupOfDrawMatch(int AGroups, int AMatchnum, int ADrawtype);

// Board, time, marker and toss of one match; the alphabetical lists set and
// read the board and the time.
class TQovBoardTime {
public:
    const QString& Board() const { return FBoard; }
    void SetBoard(const QString& AValue) { FBoard = AValue; }
    const QString& Time() const { return FTime; }
    void SetTime(const QString& AValue) { FTime = AValue; }

private:
    QString FBoard;
    QString FTime;
};

// The board and time of the entry's first match after box AMatchnum in the
// tournament's draw: empty when there is none or they are the unset "0" and
// "00:00". Fails when the rows cannot be read.
Result<TQovBoardTime> GetBoardTime(DbConnection& AConnection, int ATournamentId, int APlayerId, int AMatchnum);

// Board and time of the entry's first row after box AMatchnum as stored;
// nothing when the entry has no later row.
Result<std::optional<TQovBoardTime>> LaterBoardTime(DbConnection& AConnection, int ATournamentId, int APlayerId,
                                                    int AMatchnum);

// One line of a tournament's alphabetical list of entries.
struct TAlphaListRow {
    QString BTime;
    QString Board;
    QString Entry;
    QString Letter;
    QString Paid;
    QString Firstname;
    QString Lastname;
    QString Team;
    int Group = 0;
    int Session = 0;
};
using TAlphaListTable = std::vector<TAlphaListRow>;

// Which entries an alphabetical list holds.
enum class TAlphaListKind { Singles, Pairs };

// The entries of the first round of the tournament's draw of type
// ADrawtype (byes left out), each once, in alphabetical order, by last and
// first name (singles) or by the pair's two names (pairs: Firstname and
// Lastname each hold one player as "Last, First"). An entry whose opponent
// is the bye shows the board and time of its next match. With AGroups above
// 0 each line carries the group of its box, and with ASessions above 0 also
// that group's session.
Result<TAlphaListTable> FillAlphaListTable(DbConnection& AConnection, TAlphaListKind AKind, int ATournamentId,
                                           int AGroups, int ADrawtype, int ASessions);

// One entrant of the alphabetical list of a draw's first round: a player
// (of a singles draw, or a member of a pair or triple) or a team.
struct TDrawAlphaEntry {
    QString Lastname;   // a team's name
    QString Firstname;  // a team's short name
    int Id = 0;
    int Entry = 0;      // a team's id
    bool Paid = false;
    QString Team;       // the player's team; empty for a team
};

// One first-round Draw row of a singles draw with its opponent's entry.
struct TDrawFirstRoundRow {
    TDrawRow Row;
    int Opp = 0;  // 0 when the box has no other row
};

// What the alphabetical lists of a draw read: the entrants of the first
// round (boxes below APlaces / 2) by last and first name, and for singles
// the first-round rows by box.
struct TDrawAlphaLists {
    std::vector<TDrawAlphaEntry> List;
    std::vector<TDrawFirstRoundRow> Draw;
};

// The first-round row of entry AEntryId; none when the entry has no row in
// the first round.
const TDrawFirstRoundRow* FirstRoundRowOf(const TDrawAlphaLists& ALists, int AEntryId);

// What the alphabetical lists of a singles draw show for board and time of
// an entry facing the bye that has no later match yet.
inline const QString ByeBoardTime = QStringLiteral("BYE");

// Where the entry of a first-round row plays first: the board and time of
// the row; facing the bye, those of the entry's next match in the draw,
// and nothing while the draw holds none (the lists show ByeBoardTime).
Result<std::optional<TQovBoardTime>> FirstMatchBoardTime(DbConnection& AConnection, int ATournamentId,
                                                         const TDrawFirstRoundRow& ARow);

// The lists by the tournament's match type: singles (0) the players with
// their rows; pairs and mixed pairs (1, 3) and triples (5) the players of
// the entries, each once; teams (6) the teams; none for the other types.
Result<TDrawAlphaLists> OpenDrawAlphaListQueries(DbConnection& AConnection, int AMatchtype, int ATournamentId,
                                                 int APlaces);

}  // namespace qov
