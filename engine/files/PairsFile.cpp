/*
 * Exchanges pairs with a text file that gives each pair a team line of kind 0 and player lines of
 * kind 1 and 2. Export fills the listed pairs from the database and saves all lines at the end.
 * Import goes over the lines twice inside one transaction: the first pass parses them, stores
 * teams and collects players, the second stores the players and joins them into pairs under the
 * latest team line. The players' rows are claimed between the passes. Malformed lines are skipped
 * and counted, while a database failure ends the import.
 */
#include "engine/files/PairsFile.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/EntryRecord.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/RegisterRows.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qov {

namespace entriesCol = columns::entries;

namespace {

QString PlayerLine(int AKind, const TQovPlayer& APlayer)
{
    // The fields stand in the order the import reads them by index: kind, player type, first name,
    // last name, team name, short name. One arg() call with all texts fills the places in a single
    // pass, so a %1 inside a name stays as it is.
    return QStringLiteral("%1;%2;%3;%4;%5;%6;")
        .arg(QString::number(AKind), QString::number(APlayer.Playertype()), ExchangeFieldText(APlayer.FirstName()),
             ExchangeFieldText(APlayer.LastName()), ExchangeFieldText(APlayer.Team().TeamName()),
             ExchangeFieldText(APlayer.Team().TeamShort()));
}

// The team line of a pair being read.
struct TeamLine {
    int TeamId = 0;
    QString TeamName;
    QString Display;
    int Playertype = 0;
};

// The pairs a file adds only once: those stored, and those the file added,
// each by its two players in either order.
class KnownPairs {
public:
    Result<void> Load(DbConnection& AConnection)
    {
        const Result<std::vector<std::pair<int, int>>> pairs = ReadPairMembers(AConnection);
        if (!pairs)
            return WriteFailed(pairs.error());
        for (const auto& [one, two] : pairs.value())
            Add(one, two);
        return {};
    }
    bool Contains(int APlayer1, int APlayer2) const { return FPairs.contains(Members(APlayer1, APlayer2)); }
    void Add(int APlayer1, int APlayer2) { FPairs.insert(Members(APlayer1, APlayer2)); }

private:
    static std::uint64_t Members(int APlayer1, int APlayer2)
    {
        // The smaller id goes into the upper half, so 7 and 3 give the same key as 3 and 7: 3
        // shifted up by 32 bits, with 7 below it. Going through uint32 keeps the sign bits of a
        // negative id out of the other half.
        const auto [low, high] = std::minmax(APlayer1, APlayer2);
        return (std::uint64_t(std::uint32_t(low)) << 32) | std::uint32_t(high);
    }

    std::unordered_set<std::uint64_t> FPairs;
};

// The entry numbers of the pairs a file adds, by player type: the first as
// a pair's save reads it (one above the highest of the type), each next one
// above the last, as the save would read it again after the pairs added.
class PairEntries {
public:
    // Only proposes a number and remembers nothing. Added must follow once the pair is saved, or a
    // later call could propose the same number again.
    Result<int> Next(DbConnection& AConnection, int APlayertype)
    {
        const auto last = FLast.find(APlayertype);
        // After entry 12 the next is 13 without asking the table. At the largest int adding one
        // would overflow, so the table is asked instead.
        if (last != FLast.end() && last->second < std::numeric_limits<int>::max())
            return last->second + 1;
        return NextEntryNumber(APlayertype, 0, tables::Pairs, AConnection);
    }
    void Added(int APlayertype, int AEntry) { FLast[APlayertype] = AEntry; }

private:
    std::unordered_map<int, int> FLast;
};

Result<void> AddPair(DbConnection& AConnection, const TeamLine& ATeam, const std::array<int, 2>& APlayers,
                     PairEntries& AEntries)
{
    const Result<int> entry = AEntries.Next(AConnection, ATeam.Playertype);
    if (!entry)
        return WriteFailed(entry.error());
    TQovPairs pair;
    pair.SetConnection(AConnection);
    pair.Team().SetId(ATeam.TeamId);
    pair.Team().SetTeamName(ATeam.TeamName);
    pair.Team().SetDisplay(ATeam.Display);
    pair.SetPlayerType(ATeam.Playertype);
    pair.SetPlayer(0, APlayers[0]);
    pair.SetPlayer(1, APlayers[1]);
    pair.SetEntry(entry.value());
    if (const Result<int> saved = pair.SavePair(); !saved)
        return Failure{saved.error()};
    AEntries.Added(ATeam.Playertype, entry.value());
    return {};
}

}  // namespace

Result<TPairsExport> ExportPairsToFile(DbConnection& AConnection, const QString& AFilename,
                                       const TQovItemList& APairlist, int APlayertype, const TQovProgress& AProgress)
{
    if (APairlist.isEmpty())
        return Failure{QStringLiteral("List empty, nothing to export !")};
    const int count = static_cast<int>(APairlist.size());
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};

    WaitCursor wait;
    TPairsExport result;
    result.Items = count;
    QStringList lines;
    for (int index = 0; index < count; ++index) {
        TQovPairs pair;
        pair.SetConnection(AConnection);
        // A failed read ends the export before the file is written, while a pair that comes back
        // with id 0 is only noted by its place in the list, counted from 1, and the rest go on.
        if (const Result<void> filled = pair.FillPair(APairlist.at(index).Object, 0); !filled)
            return Failure{filled.error()};
        if (pair.Id() == 0) {
            result.Errors << QStringLiteral("Error exporting pair ") + pair.Team().TeamName()
                                 + QStringLiteral(" (pair number %1)").arg(index + 1);
        } else {
            // A pair without a display name is exported with its team name in that field, so the
            // line carries the name twice.
            const QString display = pair.Team().Display().isEmpty() ? pair.Team().TeamName() : pair.Team().Display();
            lines << QStringLiteral("0;%1;%2;%3;%4;")
                         .arg(QString::number(APlayertype), ExchangeFieldText(pair.Team().TeamName()),
                              ExchangeFieldText(display), ExchangeFieldText(pair.Team().TeamShort()))
                  << PlayerLine(1, *pair.Player(0)) << PlayerLine(2, *pair.Player(1));
        }
        if (AProgress)
            AProgress(index, count);
    }
    if (AProgress)
        AProgress(0, count);
    if (const Result<void> saved = SaveExchangeLines(AFilename, lines); !saved)
        return Failure{saved.error()};
    return result;
}

Result<TPairsImportCounts> ImportPairs(DbConnection& AConnection, const QString& AFilename,
                                       const TQovProgress& AProgress)
{
    // A missing file is a success with zero counts, while an empty one is a failure.
    if (!QFileInfo::exists(AFilename))
        return TPairsImportCounts{};
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    WaitCursor wait;
    const Result<QStringList> loaded = LoadExchangeLines(AFilename);
    if (!loaded)
        return Failure{loaded.error()};
    if (loaded.value().isEmpty())
        return Failure{QStringLiteral("File is empty !")};
    // Only the first line is held to this: it must be a team line whose player type is a single
    // digit from 0 to 5.
    static const QStringList kTeamLineStarts{QStringLiteral("0;0;"), QStringLiteral("0;1;"), QStringLiteral("0;2;"),
                                             QStringLiteral("0;3;"), QStringLiteral("0;4;"), QStringLiteral("0;5;")};
    if (!kTeamLineStarts.contains(loaded.value().first().left(4)))
        return Failure{QStringLiteral("The file is not a legal Qov pairs import file. Import aborted.")};
    if (const QString refusal = NotTextLinesRefusal(AFilename, loaded.value()); !refusal.isEmpty())
        return Failure{refusal};

    // Teams, players and pairs are all written under this one transaction, which is committed only
    // after the last line. The register and the known pairs are read after it begins.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    RegisterImport store(AConnection);
    if (const Result<void> read = store.LoadFor(loaded.value().size()); !read)
        return Failure{read.error()};
    KnownPairs known;
    if (const Result<void> read = known.Load(AConnection); !read)
        return Failure{read.error()};

    TPairsImportCounts counts;
    counts.Lines = static_cast<int>(loaded.value().size());
    // Each line read and its teams stored first, so that the players claim
    // their rows over the whole file before any is written.
    struct ReadLine {
        int Kind = 0;
        std::optional<TeamLine> Team;
        std::optional<std::size_t> Player;
        // Why the line is refused; empty where it is not.
        QString Refusal;
    };
    // One slot for each loaded line, so that both passes and the line numbers in the refusals
    // share one index.
    std::vector<ReadLine> lines(static_cast<std::size_t>(counts.Lines));
    std::vector<TRegisterPlayer> players;
    std::vector<std::optional<int>> playerTeams;
    for (int index = 0; index < counts.Lines; ++index) {
        const QString& text = loaded.value().at(index);
        ReadLine& line = lines[std::size_t(index)];
        QStringList fields = SplitExchangeLine(text);
        for (QString& field : fields)
            field = ExchangeFieldFromText(field);
        // Only the first character decides: an empty line, or one that starts with a letter, is
        // treated as a team line, and a line starting with 12 is read as kind 1. Kinds 3 to 9 are
        // passed over without being counted as skipped.
        line.Kind = text.isEmpty() || !text.at(0).isDigit() ? 0 : text.at(0).digitValue();
        if (line.Kind == 0) {
            // A team line without its short name, or refused for a text,
            // names no team: the players that follow form no pair with the
            // team before it.
            QString teamName = fields.value(2);
            QString teamShort = fields.value(4);
            RegisterImport::CompleteTeam(teamName, teamShort);
            // value() above gives an empty text for a missing field, but at(3) and at(1) below
            // need the field to exist, so shorter lines must leave here.
            if (fields.size() < 5)
                continue;
            // Both the team names and the display name are checked before StoreTeam runs, so a
            // refused line stores no team.
            line.Refusal = store.TeamRefusal(teamName, teamShort);
            if (line.Refusal.isEmpty())
                if (const Result<QString> display = StoredRegisterText(
                        fields.at(3), tables::Pairs, entriesCol::DisplayName, QStringLiteral("display name"));
                    !display)
                    line.Refusal = display.error();
            if (!line.Refusal.isEmpty())
                continue;
            const Result<int> teamId = store.StoreTeam(teamName, teamShort);
            if (!teamId)
                return Failure{teamId.error()};
            line.Team = TeamLine{teamId.value(), teamName, fields.at(3), StrToIntOrZero(fields.at(1))};
        } else if ((line.Kind == 1 || line.Kind == 2) && fields.size() == 6) {
            TRegisterPlayer player;
            player.Playertype = StrToIntOrZero(fields.at(1));
            player.FirstName = fields.at(2);
            player.LastName = fields.at(3);
            player.TeamName = fields.at(4);
            player.TeamShort = fields.at(5);
            // A line without a name names no player.
            if (CleanedName(player.FirstName).isEmpty() && CleanedName(player.LastName).isEmpty())
                continue;
            line.Refusal = store.LineRefusal(player);
            if (!line.Refusal.isEmpty())
                continue;
            const Result<int> teamId = store.StoreTeam(player.TeamName, player.TeamShort);
            if (!teamId)
                return Failure{teamId.error()};
            // Taken before the push, so it is the place this player is about to get; players,
            // playerTeams and keys are all read at that same place.
            line.Player = players.size();
            players.push_back(std::move(player));
            playerTeams.emplace_back(teamId.value());
        }
    }
    const std::vector<QString> keys = store.ClaimPlayers(players, playerTeams);

    // Carried from line to line: the team in force and the players gathered for it, with 0 for an
    // empty slot.
    TeamLine team;
    std::array<int, 2> pair{0, 0};
    PairEntries entries;
    for (int index = 0; index < counts.Lines; ++index) {
        const ReadLine& line = lines[std::size_t(index)];
        const auto skip = [&] {
            ++counts.Skipped;
            if (!line.Refusal.isEmpty())
                counts.Refused << RefusedLineText(index + 1, line.Refusal);
        };
        if (line.Kind == 0) {
            // A bad team line leaves team id 0, so the player lines after it still store their
            // players but complete no pair.
            team = line.Team.value_or(TeamLine{});
            pair = {0, 0};
            if (!line.Team)
                skip();
        } else if (line.Kind == 1 || line.Kind == 2) {
            const std::size_t place = line.Kind == 1 ? 0 : 1;
            if (line.Kind == 1)
                pair[1] = 0;
            pair[place] = 0;
            // No player means a wrong field count, no name or a refusal; only the refusal has a
            // text to report.
            if (!line.Player) {
                skip();
            } else {
                const std::size_t player = *line.Player;
                const Result<int> stored = store.StoreClaimedPlayer(players[player], playerTeams[player], keys[player]);
                if (!stored)
                    return Failure{stored.error()};
                // A player paired with himself makes no pair: the line is
                // malformed.
                if (stored.value() == pair[1 - place])
                    ++counts.Skipped;
                else
                    pair[place] = stored.value();
            }
        }
        if (team.TeamId > 0 && pair[0] > 0 && pair[1] > 0) {
            // A pair already known, even in the other order or under another team, is counted
            // neither as added nor as skipped.
            if (!known.Contains(pair[0], pair[1])) {
                if (const Result<void> added = AddPair(AConnection, team, pair, entries); !added)
                    return Failure{added.error()};
                known.Add(pair[0], pair[1]);
                ++counts.Added;
            }
            pair = {0, 0};
        }
        if (AProgress)
            AProgress(index, counts.Lines);
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    counts.RenamedTeams = store.RenamedTeams();
    return counts;
}

}  // namespace qov
