/*
 * Reads a stored draw from the database and turns it into plain rows: a list of matches, or a
 * workbook sheet of the final standings. The match list is built in one pass that joins
 * neighbouring rows of the same match, with a namer that turns entry ids into texts and remembers
 * those it had to load. The standings put position texts beside the results by row number alone,
 * so they depend on GetResultsFromDraw giving the entries in order of standing. The first failed
 * read ends either job.
 */
#include "engine/knockout/DrawLists.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/knockout/DrawRows.h"
#include "storage/knockout/QovTournaments.h"

#include <map>

namespace qov {

namespace {

// DrawListRows recognises a bye by comparing with this same text, so both uses must share it.
const QString ByeText = QStringLiteral("bye");

// Names the entries of a draw: a player from the singles' columns of its
// row, any other entry from its record, each read once.
class TDrawEntryNamer {
public:
    TDrawEntryNamer(DbConnection& AConnection, int AMatchtype, TSinglesnameshow ASingles, TPairsnameshow APairs)
        : FConnection(AConnection), FMatchtype(AMatchtype), FSingles(ASingles), FPairs(APairs)
    {
    }

    // Also decides which name columns DrawListRows asks ReadDrawRows for; Name relies on them
    // being filled for singles.
    bool Singles() const { return EntryKindOf(FMatchtype) == TDrawEntryKind::Single; }

    // The order of the cases matters: empty places and byes are settled before any lookup, singles
    // need only the row at hand, and only other entries cost a database read.
    Result<QString> Name(const TDrawRow& ARow)
    {
        if (ARow.PlayerId <= 0)
            return QString();
        if (ARow.PlayerId == ByeId)
            return ByeText;
        if (Singles()) {
            const TSingleNameParts parts = SingleNameParts(ARow);
            return parts.Name.isEmpty() ? QStringLiteral("Unknown") : SinglesName(parts, FSingles);
        }
        // An entry that advances has a row in each round it reaches; from the second on its name
        // comes from here.
        if (const auto known = FNames.find(ARow.PlayerId); known != FNames.end())
            return known->second;
        const Result<TDrawEntry> entry = LoadDrawEntry(FConnection, FMatchtype, ARow.PlayerId, FSingles, FPairs);
        if (!entry)
            return Failure{entry.error()};
        FNames.emplace(ARow.PlayerId, entry.value().Name);
        return entry.value().Name;
    }

private:
    DbConnection& FConnection;
    int FMatchtype;
    TSinglesnameshow FSingles;
    TPairsnameshow FPairs;
    // The id alone is enough as key, because a namer serves one match type and one pair of name
    // styles.
    std::map<int, QString> FNames;
};

}  // namespace

Result<std::vector<TDrawListRow>> DrawListRows(DbConnection& AConnection, int ATournamentId, int AMatchtype,
                                               TDrawType ADrawtype, TSinglesnameshow ASingles,
                                               TPairsnameshow APairs)
{
    TDrawEntryNamer namer(AConnection, AMatchtype, ASingles, APairs);
    const Result<std::vector<TDrawRow>> read =
        ReadDrawRows(AConnection, ATournamentId, 0, namer.Singles() ? TDrawRowNames::Singles : TDrawRowNames::None);
    if (!read)
        return Failure{read.error()};
    const std::vector<TDrawRow>& rows = read.value();
    std::vector<TDrawListRow> list;
    // Takes one or two rows a turn, which needs the rows of a match to be adjacent. Match numbers
    // 0, 0, 1 give two lines, the second with "*" as opponent.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const TDrawRow& first = rows[index];
        TDrawListRow& line = list.emplace_back();
        // Stored match numbers count from 0.
        line.MatchNumber = first.Matchnum + 1;
        line.Round = RoundAbbreviation(first.Matchnum + 1, static_cast<int>(ADrawtype));
        line.Board = first.Board == u"0" ? QString() : first.Board;
        line.Time = first.BTime == u"00:00" ? QString() : first.BTime;
        const Result<QString> name1 = namer.Name(first);
        if (!name1)
            return Failure{name1.error()};
        line.Player1 = name1.value();
        int legs2 = 0;
        if (index + 1 < rows.size() && rows[index + 1].Matchnum == first.Matchnum) {
            // Steps over the second row, which would otherwise begin a line of its own.
            ++index;
            const Result<QString> name2 = namer.Name(rows[index]);
            if (!name2)
                return Failure{name2.error()};
            line.Player2 = name2.value();
            legs2 = rows[index].Legswon;
        } else {
            line.Player2 = QStringLiteral("*");
        }
        // A bye read first changes places with its opponent, and the line keeps HasResult false.
        if (line.Player1 == ByeText) {
            line.Player1 = line.Player2;
            line.Player2 = ByeText;
        } else if (!line.Player1.isEmpty()) {
            line.HasResult = true;
            line.Result = {first.Legswon, legs2};
        }
    }
    return list;
}

// Example for 6 entries: "1", "2", "3-4", "", "5-8", "". A block is named in full even when the
// entries end inside it.
QStringList StandingPositions(int AEntries)
{
    QStringList positions;
    for (int row = 0; row < AEntries; ++row)
        positions << QString();
    if (AEntries > 0)
        positions[0] = QStringLiteral("1");
    if (AEntries > 1)
        positions[1] = QStringLiteral("2");
    // The number of positions already covered, which is also the row where the next block starts:
    // row 2 gives "3-4" and doubles it to 4, row 4 gives "5-8" and doubles it to 8.
    int block = 2;
    for (int entry = 1; entry < AEntries; ++entry) {
        if (entry >= block) {
            positions[entry] = QStringLiteral("%1-%2").arg(block + 1).arg(2 * block);
            block *= 2;
        }
    }
    return positions;
}

Result<TSheetTable> TournamentResultsSheet(DbConnection& AConnection, int ATournamentId)
{
    TQovTournaments tournament;
    if (const Result<void> read = tournament.FillTournament(AConnection, ATournamentId); !read)
        return Failure{read.error()};
    const Result<std::vector<TDrawResult>> results = GetResultsFromDraw(AConnection, ATournamentId, tournament.Matchtype);
    if (!results)
        return Failure{results.error()};
    const bool singles = tournament.Matchtype == 0;
    TSheetTable table;
    table.SheetName = tournament.Tournamentname;
    table.Headers = {QStringLiteral("Pos"), QStringLiteral("Name"), QStringLiteral("Team")};
    if (singles)
        table.Headers << QStringLiteral("Player Id");
    // Sized after the optional header was added, so that every column has a width.
    table.ColumnPixels.assign(static_cast<std::size_t>(table.Headers.size()), 120);
    table.ColumnPixels[0] = 50;
    const QStringList positions = StandingPositions(static_cast<int>(results.value().size()));
    for (std::size_t row = 0; row < results.value().size(); ++row) {
        const TDrawResult& entry = results.value()[row];
        QStringList cells{positions[static_cast<int>(row)], entry.Name, entry.Team};
        if (singles)
            cells << entry.Player;
        table.Rows.push_back(cells);
    }
    return table;
}

}  // namespace qov
