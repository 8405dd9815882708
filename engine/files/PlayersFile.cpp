/*
 * Turns the stored players of a type into separated text lines, and such lines back into stored
 * players and teams. The export walks one query and hands the finished lines over for saving. The
 * import parses all lines before it stores anything, then settles the teams, lets the players
 * claim their rows together, and writes them last. One RegisterImport carries what is known of the
 * register through these steps, so its calls must keep that order. Everything the import writes
 * belongs to one transaction, committed at the end.
 */
#include "engine/files/PlayersFile.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/WaitCursor.h"

#include <unordered_set>

namespace qov {

namespace {

const QString kNotAPlayersFile = QStringLiteral("The file is not a legal Qov import file. Import aborted.");

// The player of one line, or std::nullopt for a malformed line with why in
// AWhy. A line with a ";" is split there alone, so that a comma in a name is
// kept; the separator of a line without one is ",".
std::optional<TRegisterPlayer> ReadPlayerLine(const QString& ALine, QString& AWhy)
{
    // A line "1,Ann,Lee,Reds" becomes "1;Ann;Lee;Reds" and gives four fields, the fewest accepted.
    QStringList fields = SplitExchangeLine(ALine.contains(u';') ? ALine : QString(ALine).replace(u',', u';'));
    if (fields.size() < 4 || fields.size() > 8) {
        AWhy = QStringLiteral("it has %1 fields, a players line 4 to 8.").arg(fields.size());
        return std::nullopt;
    }
    // The texts are converted after the split, so whatever the conversion yields cannot change the
    // number of fields.
    for (QString& field : fields)
        field = ExchangeFieldFromText(field);
    TRegisterPlayer player;
    player.Playertype = StrToIntOrZero(fields.at(0));
    player.FirstName = fields.at(1);
    player.LastName = fields.at(2);
    player.TeamName = fields.at(3);
    // Fields past the fourth are optional. A suffix or league player id that is absent stays
    // unset, and an update then keeps what the stored row holds.
    if (fields.size() > 4)
        player.TeamShort = fields.at(4);
    if (fields.size() > 5)
        player.Suf = fields.at(5);
    if (fields.size() > 6)
        player.Player = fields.at(6);
    // Only a date of the full ten characters is read; one that is no date
    // spoils its line alone.
    if (fields.size() > 7 && fields.at(7).size() == 10) {
        // A text of another length, such as the eight characters of "1.2.1990", never gets here:
        // the player is imported without a date, and a stored one stays.
        player.DateOfBirth = ExchangeDateFromText(fields.at(7));
        if (!player.DateOfBirth) {
            AWhy = QStringLiteral("the date of birth \"%1\" is no date.").arg(CutName(fields.at(7), 10));
            return std::nullopt;
        }
    }
    // One of the two names is enough here; LineRefusal checks the texts themselves later.
    if (CleanedName(player.FirstName).isEmpty() && CleanedName(player.LastName).isEmpty()) {
        AWhy = QStringLiteral("it names no player.");
        return std::nullopt;
    }
    return player;
}

}  // namespace

Result<int> ExportPlayers(DbConnection& AConnection, const QString& AFilename, int APlayertype)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    WaitCursor wait;
    Result<std::unique_ptr<DbQuery>> listed =
        TQovUtil::GetPlayersRecordset(AConnection, APlayertype, TQovSortOrder::soLastnameFirstname);
    if (!listed)
        return WriteFailed(listed.error());
    const std::unique_ptr<DbQuery> players = listed.take();
    // The columns of the player and the name and short name of his team.
    QStringList lines;
    for (players->First(); !players->Eof(); players->Next()) {
        QStringList fields{QString::number(players->AsInteger(QStringLiteral("Playertype")))};
        // The order of these columns is the file format: ReadPlayerLine reads them back by
        // position, the type at 0, these at 1 to 6 and the date of birth at 7.
        for (const char* column : {"FirstName", "LastName", "Name", "Shortname", "Suf", "Player"})
            fields << ExchangeFieldText(players->AsString(QString::fromLatin1(column)));
        fields << ExchangeDateText(players->AsDateTime(QStringLiteral("Birthdate")).date());
        lines << fields.join(u';');
    }
    // With no players an existing file of that name is left as it is, and the result is 0.
    if (!lines.isEmpty())
        if (const Result<void> saved = SaveExchangeLines(AFilename, lines); !saved)
            return Failure{saved.error()};
    return static_cast<int>(lines.size());
}

Result<TImportCounts> ImportPlayers(DbConnection& AConnection, const QString& AFilename,
                                   const TQovProgress& AProgress)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    WaitCursor wait;
    const Result<QStringList> loaded = LoadExchangeLines(AFilename);
    if (!loaded)
        return Failure{loaded.error()};
    if (loaded.value().isEmpty())
        return TImportCounts{};
    const int count = static_cast<int>(loaded.value().size());
    if (AProgress)
        AProgress(0, count);
    const QString& first = loaded.value().first();
    // The type must be one character followed by a separator: "1;Ann" passes, "12;Ann" ends the
    // import. Only the first line is tested so; a later bad line is merely refused.
    if (first.size() < 2 || (first.at(1) != u';' && first.at(1) != u','))
        return Failure{kNotAPlayersFile};
    if (const QString refusal = NotTextLinesRefusal(AFilename, loaded.value()); !refusal.isEmpty())
        return Failure{refusal};

    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    RegisterImport store(AConnection);
    // The line count decides how the register is read: 300 lines against a highest player id of
    // 500 read it whole (600 >= 500), 200 lines read it by name.
    if (const Result<void> read = store.LoadFor(count); !read)
        return Failure{read.error()};
    // Every line's team first, so that the players claim their rows by team
    // over the whole file before any is written.
    TImportCounts counts;
    // players and teams get an entry for each accepted line only and stay parallel; read gets one
    // flag for every line of the file.
    std::vector<TRegisterPlayer> players;
    std::vector<std::optional<int>> teams;
    std::vector<bool> read;
    std::vector<std::pair<std::optional<TRegisterPlayer>, QString>> lines;
    std::vector<std::pair<QString, QString>> sourceTeams;
    lines.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index) {
        QString malformed;
        std::optional<TRegisterPlayer> player = ReadPlayerLine(loaded.value().at(index), malformed);
        if (player)
            sourceTeams.emplace_back(player->TeamName, player->TeamShort);
        lines.emplace_back(std::move(player), std::move(malformed));
    }
    // Reads the rows of all the teams together, where StoreTeam would otherwise look up each name
    // by itself.
    store.ReadTeamsOfSource(sourceTeams);
    for (int index = 0; index < count; ++index) {
        std::optional<TRegisterPlayer>& player = lines[std::size_t(index)].first;
        read.push_back(player.has_value());
        if (!player) {
            counts.Refused << RefusedLineText(index + 1, lines[std::size_t(index)].second);
            continue;
        }
        // Asked before StoreTeam, so that a refused line adds or renames no team.
        if (const QString refusal = store.LineRefusal(*player); !refusal.isEmpty()) {
            read.back() = false;
            counts.Refused << RefusedLineText(index + 1, refusal);
            continue;
        }
        const Result<int> team = store.StoreTeam(player->TeamName, player->TeamShort);
        if (!team)
            return Failure{team.error()};
        players.push_back(std::move(*player));
        teams.emplace_back(team.value());
    }
    // Needs the complete lists, because which stored row a player gets can depend on the other
    // lines. The keys come back in the order of players.
    const std::vector<QString> keys = store.ClaimPlayers(players, teams);
    // Lines that name one player (a line doubled) import him once.
    std::unordered_set<QString> imported;
    // index counts lines of the file, line counts accepted ones. With the second of three lines
    // refused, the third has index 2 but its player, team and key at 1.
    for (std::size_t index = 0, line = 0; index < read.size(); ++index) {
        if (read[index]) {
            if (const Result<int> stored = store.StoreClaimedPlayer(players[line], teams[line], keys[line]); !stored)
                return Failure{stored.error()};
            // A doubled line is still written, to the same row, so a differing type on the later
            // line wins; only the count leaves it out.
            if (imported.insert(keys[line]).second)
                ++counts.Imported;
            ++line;
        } else {
            ++counts.Failed;
        }
        if (AProgress)
            AProgress(int(index) + 1, count);
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    counts.RenamedTeams = store.RenamedTeams();
    return counts;
}

}  // namespace qov
