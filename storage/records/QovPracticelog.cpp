#include "storage/records/QovPracticelog.h"

#include "domain/util/QovVersion.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"

#include <memory>

namespace qov {

namespace {

// A practice match of two players of different player types.
constexpr int kMixedPlayertypes = 4;

}  // namespace

TQovPracticelog::TQovPracticelog(DbConnection& AConnection) : FConnection(AConnection) {}

Result<int> TQovPracticelog::GetNewMatchId(int APlayer1, int APlayer2, TPracticetype APracticetype)
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return Failure{ready.error()};
    QString title;
    int playertype = 0;
    if (APlayer1 > 0) {
        const std::unique_ptr<TQovPlayer> first = LoadPlayer(APlayer1, FConnection);
        title = first->PName();
        playertype = first->Playertype();
    }
    if (APlayer2 > 0) {
        const std::unique_ptr<TQovPlayer> second = LoadPlayer(APlayer2, FConnection);
        if (!title.isEmpty())
            title += QStringLiteral(" vs. ");
        title += second->PName();
        if (second->Playertype() != playertype)
            playertype = kMixedPlayertypes;
    }
    DbQuery query(&FConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM RTBoardLog WHERE Id=0")))
        return WriteFailed(query.LastError());
    query.Append();
    query.SetValue(QStringLiteral("Title"), title);
    query.SetValue(QStringLiteral("Playertype"), playertype);
    query.SetValue(QStringLiteral("Gametype"), static_cast<int>(APracticetype));
    query.SetValue(QStringLiteral("Player1"), APlayer1);
    query.SetValue(QStringLiteral("Player2"), APlayer2);
    query.SetValue(QStringLiteral("Version"), TQovVersioninfo().Version);
    const std::optional<qint64> id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    return int(*id);
}

}  // namespace qov
