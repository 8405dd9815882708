#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qov {

class DbConnection;
class ReadOnlyDatabase;

// Stored matches moved between two database files: one match of the open
// database written into a file of its own, and matches of another file
// copied into the open database. Both run the same copy of one match: its
// match log row, its players, pairs or sides (a player of the same name in
// the receiving file, in any letter case, is taken as he is; a pair of the
// same two players too, and a side of the same players and name), its
// legs, statistics, checkouts and throws at doubles with the receiving
// file's ids. The file that gives the match is only read.

inline constexpr char16_t SameSourceMatchText[] = u"Error: Source and destination is the same !";
inline constexpr char16_t NoMatchlogText[] = u"Error: Import aborted. Matchlog not found !";

// The kind of a stored match as its first leg row tells it.
class TQovImpmatchData {
public:
    TQovImpmatchData() = default;
    void Clear() { *this = TQovImpmatchData(); }
    // From the row's FMatchType and FGametype.
    void FillData(int AMatchType, int AGametype);

    // 0 singles, 1 pairs, 2 team, 3 none, 4 triples.
    int MatchType() const { return FMatchType; }
    // A pairs match, or Super League pairs.
    bool Pairs() const { return FPairs; }
    // Singles played between two sides of players (county, Six Nations,
    // Super League).
    bool Team() const { return FTeam; }
    bool SuperLeaguePairs() const { return FSuperLeaguePairs; }
    // Neither pairs, sides nor triples.
    bool IsSingles() const { return !FPairs && !FTeam && FMatchType != 4; }

private:
    int FMatchType = 0;
    bool FPairs = false;
    bool FTeam = false;
    bool FSuperLeaguePairs = false;
};

// The file a match of that title and date is proposed to be exported to:
// the title without blanks, " vs ", " v " and the other separators, then the
// month in two digits and the year ("HomeClubAwayClub072015.qov").
QString ExportMatchFileName(const QString& ATitle, const QDate& ADate);

// Opens the database file AFilename to import matches from, for reading
// only. Refused with SameSourceMatchText when it is the open database
// AOpenFilename by any name, with NoMatchlogText when it holds no match log,
// with "Error: Import aborted. <table> not found !" when it lacks another
// table of the matches (a view of its name is no table), and with the
// reason when it cannot be read as a database or is no regular file (nor
// is its log or journal).
Result<std::unique_ptr<ReadOnlyDatabase>> OpenMatchSource(const QString& AFilename, const QString& AOpenFilename);

// What an import of several matches did: how many were asked, the new ids
// of the matches that landed, in the order asked, and, when one could not be
// imported, why (it names the match by its title in the source). The matches
// before it stay imported; those after it are not tried. A match that plays
// a name of the giving file that is no text, or that holds a row at fault,
// is refused alone (RefusedMatches, their ids in the giving file in the order
// asked, and Refused, why: the file, the row by its id and what it stops),
// and the others are copied.
struct TImportedMatches {
    std::size_t Asked = 0;
    std::vector<int> Ids;
    QString Failure;
    std::vector<int> RefusedMatches;
    QStringList Refused;
    // For the operator, when a match was not imported: why each was not,
    // then how many of those asked were imported and how many not. Empty when
    // every match asked was imported.
    QString NotImportedText() const;
};

// Copies the matches AMatchIds of ASource into AConnection, in that order,
// in one transaction with each match landing whole or not at all. Every row
// of a match is checked before it is written: a leg number, visit count, row
// count, date, number or text beyond what a stored match holds refuses the
// match alone, naming the file ASourceName (ASource's file when empty), the
// table and the row's id, and the other matches are copied. A name of the
// register of ASource that is no text (ReadRegisterTextFaults) refuses the
// matches that play it, naming the file, the row and what it stops, and the
// other matches are copied. A match whose legs name a
// participant that ASource does not hold, or a kind of match that cannot be
// carried, is refused saying why. A participant named by several of the
// matches is found or added once. Titles and names are cleaned as every
// stored name is. With AUpdateDraw a singles or pairs match (not one between
// two sides) is then entered into the first open knockout match of its two
// entries. A failure before any match is copied (the source, the
// transaction) writes nothing.
Result<TImportedMatches> ImportMatchesFromDatabase(const std::vector<int>& AMatchIds, bool AUpdateDraw,
                                                   DbConnection& ASource, DbConnection& AConnection,
                                                   const QString& ASourceName = QString());
// The same for one match; its new id.
Result<int> ImportMatchFromDatabase(int AMatchId, bool AUpdateDraw, DbConnection& ASource, DbConnection& AConnection);

// Writes the match AMatchId of AConnection into a new database file
// AFilename of its own. Refused when AFilename is the open database, a
// file another connection holds, or no regular file (nor its log or
// journal); an older file of that name is replaced only when the new one
// is complete, and no half-written file stays.
Result<void> ExportMatchToDatabase(DbConnection& AConnection, int AMatchId, const QString& AFilename);

}  // namespace qov
