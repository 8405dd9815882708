#include "engine/files/PairsFile.h"

#include "domain/util/FreeRoutines.h"
#include "engine/files/RegisterImport.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/RegisterRows.h"

#include <QFileInfo>

#include <array>
#include <utility>
#include <vector>

namespace qov {

namespace entriesCol = columns::entries;

namespace {

QString PlayerLine(int AKind, const TQovPlayer& APlayer)
{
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

// The pairs a file adds only once: those stored, and those the file added.
class KnownPairs {
public:
    Result<void> Load(DbConnection& AConnection)
    {
        const Result<std::vector<std::pair<int, int>>> pairs = ReadPairMembers(AConnection);
        if (!pairs)
            return WriteFailed(pairs.error());
        FPairs.insert(FPairs.end(), pairs.value().begin(), pairs.value().end());
        return {};
    }
    bool Contains(int APlayer1, int APlayer2) const
    {
        for (const auto& [one, two] : FPairs)
            if ((one == APlayer1 && two == APlayer2) || (one == APlayer2 && two == APlayer1))
                return true;
        return false;
    }
    void Add(int APlayer1, int APlayer2) { FPairs.emplace_back(APlayer1, APlayer2); }

private:
    std::vector<std::pair<int, int>> FPairs;
};

Result<void> AddPair(DbConnection& AConnection, const TeamLine& ATeam, const std::array<int, 2>& APlayers)
{
    TQovPairs pair;
    pair.SetConnection(AConnection);
    pair.Team().SetId(ATeam.TeamId);
    pair.Team().SetTeamName(ATeam.TeamName);
    pair.Team().SetDisplay(ATeam.Display);
    pair.SetPlayerType(ATeam.Playertype);
    pair.SetPlayer(0, APlayers[0]);
    pair.SetPlayer(1, APlayers[1]);
    if (const Result<int> saved = pair.SavePair(); !saved)
        return Failure{saved.error()};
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
        if (const Result<void> filled = pair.FillPair(APairlist.at(index).Object, 0); !filled)
            return Failure{filled.error()};
        if (pair.Id() == 0) {
            result.Errors << QStringLiteral("Error exporting pair ") + pair.Team().TeamName()
                                 + QStringLiteral(" (pair number %1)").arg(index + 1);
        } else {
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
    static const QStringList kTeamLineStarts{QStringLiteral("0;0;"), QStringLiteral("0;1;"), QStringLiteral("0;2;"),
                                             QStringLiteral("0;3;"), QStringLiteral("0;4;"), QStringLiteral("0;5;")};
    if (!kTeamLineStarts.contains(loaded.value().first().left(4)))
        return Failure{QStringLiteral("The file is not a legal Qov pairs import file. Import aborted.")};
    if (const QString refusal = NotTextLinesRefusal(AFilename, loaded.value()); !refusal.isEmpty())
        return Failure{refusal};

    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    RegisterImport store(AConnection);
    if (const Result<void> read = store.Load(); !read)
        return Failure{read.error()};
    KnownPairs known;
    if (const Result<void> read = known.Load(AConnection); !read)
        return Failure{read.error()};

    TPairsImportCounts counts;
    counts.Lines = static_cast<int>(loaded.value().size());
    TeamLine team;
    std::array<int, 2> players{0, 0};
    for (int index = 0; index < counts.Lines; ++index) {
        const auto refuse = [&counts, index](const QString& AWhy) {
            ++counts.Skipped;
            counts.Refused << RefusedLineText(index + 1, AWhy);
        };
        const QString& line = loaded.value().at(index);
        QStringList fields = SplitExchangeLine(line);
        for (QString& field : fields)
            field = ExchangeFieldFromText(field);
        const int kind = line.isEmpty() || !line.at(0).isDigit() ? 0 : line.at(0).digitValue();
        if (kind == 0) {
            // A team line without its short name, or with a text too long,
            // names no team: the players that follow form no pair with the
            // team before it.
            team = TeamLine{};
            players = {0, 0};
            QString teamName = fields.value(2);
            QString teamShort = fields.value(4);
            RegisterImport::CompleteTeam(teamName, teamShort);
            if (fields.size() < 5 || !RegisterImport::TeamFits(teamName, teamShort)
                || fields.at(3).size() > RegisterTextLength(tables::Pairs, entriesCol::DisplayName)) {
                ++counts.Skipped;
            } else if (const QString refusal = store.TeamRefusal(teamName, teamShort); !refusal.isEmpty()) {
                refuse(refusal);
            } else {
                const Result<int> teamId = store.StoreTeam(teamName, teamShort);
                if (!teamId)
                    return Failure{teamId.error()};
                team = TeamLine{teamId.value(), teamName, fields.at(3), StrToIntOrZero(fields.at(1))};
            }
        } else if (kind == 1 || kind == 2) {
            const std::size_t place = kind == 1 ? 0 : 1;
            if (kind == 1)
                players[1] = 0;
            players[place] = 0;
            TRegisterPlayer player;
            if (fields.size() == 6) {
                player.Playertype = StrToIntOrZero(fields.at(1));
                player.FirstName = fields.at(2);
                player.LastName = fields.at(3);
                player.TeamName = fields.at(4);
                player.TeamShort = fields.at(5);
            }
            if (fields.size() != 6 || !RegisterImport::PlayerFits(player)) {
                ++counts.Skipped;
            } else if (const QString refusal = store.TeamRefusal(player.TeamName, player.TeamShort);
                       !refusal.isEmpty()) {
                refuse(refusal);
            } else {
                const Result<int> stored = store.StorePlayer(player);
                if (!stored)
                    return Failure{stored.error()};
                // A player paired with himself makes no pair: the line is
                // malformed.
                if (stored.value() == players[1 - place])
                    ++counts.Skipped;
                else
                    players[place] = stored.value();
            }
        }
        if (team.TeamId > 0 && players[0] > 0 && players[1] > 0) {
            if (!known.Contains(players[0], players[1])) {
                if (const Result<void> added = AddPair(AConnection, team, players); !added)
                    return Failure{added.error()};
                known.Add(players[0], players[1]);
                ++counts.Added;
            }
            players = {0, 0};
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
