/*
 * Holds a pentathlon in memory: a fixed set of player records, one per line, and the schedule of
 * who plays on which board. The constructor creates every record up front, so Fillplayers only
 * refills them through AddPlayer and then reads the title. GetPlayer and GetPlayerData check their
 * 1-based arguments and give a null pointer outside the range; the object keeps ownership of what
 * they return.
 */
#include "storage/knockout/QovPentathlon.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovPlayer.h"

namespace qov {

TQovPentathlon::TQovPentathlon(DbConnection& AConnection)
    : FConnection(AConnection)
    , FSchedule(BuildPentathlonSchedule())
{
    FPlayers.reserve(PentathlonPlayers);
    for (int line = 1; line <= PentathlonPlayers; ++line) {
        auto player = std::make_unique<TQovPlayer>();
        player->SetConnection(AConnection);
        player->SetPlayernum(line);
        FPlayers.push_back(std::move(player));
    }
}

TQovPentathlon::~TQovPentathlon() = default;

Result<void> TQovPentathlon::Fillplayers(int APentathlonId)
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    std::vector<std::pair<int, int>> lines;
    {
        // The lines are copied out and this query is closed by the end of the block before
        // AddPlayer starts loading players on the same connection.
        DbQuery query(&FConnection);
        if (!query.Open(QStringLiteral("SELECT * FROM %1 WHERE PentId=? ORDER BY Line").arg(tables::Pentlines),
                        {APentathlonId}))
            return Failure{query.LastError()};
        for (; !query.Eof(); query.Next())
            lines.emplace_back(query.AsInteger(QStringLiteral("Line")), query.AsInteger(QStringLiteral("PlayerId")));
    }
    Result<void> firstFailure;
    for (const auto& [line, player] : lines)
        if (Result<void> added = AddPlayer(line, player); !added && firstFailure)
            firstFailure = std::move(added);
    DbQuery query(&FConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM %1 WHERE Id=?").arg(tables::Pent), {APentathlonId}))
        return Failure{query.LastError()};
    if (!query.IsEmpty())
        Title = query.AsString(QStringLiteral("Title"));
    return firstFailure;
}

Result<void> TQovPentathlon::AddPlayer(int APosition, int APlayer)
{
    TQovPlayer* record = GetPlayer(APosition);
    // A stored line outside the sheet is skipped and counts as success.
    if (record == nullptr)
        return {};
    record->Clear();
    Result<void> loaded = record->LoadPlayerFromDatabase(APlayer);
    // Set again after Clear and the load, so that the record's number is its line whatever those
    // two left there.
    record->SetPlayernum(APosition);
    return loaded;
}

TQovPlayer* TQovPentathlon::GetPlayer(int APosition) const
{
    if (APosition < 1 || APosition > Players())
        return nullptr;
    return FPlayers[static_cast<size_t>(APosition - 1)].get();
}

const TQovPentdata* TQovPentathlon::GetPlayerData(int AMatch, int ABoard) const
{
    if (AMatch < 1 || AMatch > PentathlonRounds || ABoard < 1 || ABoard > PentathlonBoards)
        return nullptr;
    // The schedule runs match by match, with the boards in order inside each: match 1, board 1 is
    // index 0 and match 2, board 1 is index PentathlonBoards.
    return &FSchedule[static_cast<size_t>((AMatch - 1) * PentathlonBoards + ABoard - 1)];
}

Result<void> TQovPentathlon::SetPentathlonTitle(DbConnection& AConnection, int APentathlonId, const QString& ATitle)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!query.ExecSQL(QStringLiteral("UPDATE %1 SET Title=? WHERE Id=?").arg(tables::Pent), {ATitle, APentathlonId}))
        return WriteFailed(query.LastError());
    return {};
}

}  // namespace qov
