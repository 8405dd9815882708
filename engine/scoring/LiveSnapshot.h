#pragma once

#include "engine/publishing/QovLivescore.h"

#include <QList>
#include <QString>

namespace qov {

class DbConnection;
class ScoreSheet;
class TLiveSnapshotSink;
class TQovTopPanelData;

// What a score window knows of its match besides the two sheets: the strip
// with its rows of names and teams (in team and Six Nations matches the
// player row holds the team names and the team row the players at the
// board), who threw first in the leg, the games won, the identity under
// which this installation publishes, and whether the visit just taken won a
// leg (the sheets then show the next leg).
struct TLiveSnapshotSides {
    const TQovTopPanelData& Strip;
    const ScoreSheet& LeftSheet;
    const ScoreSheet& RightSheet;
    bool LeftStarts = true;
    int LeftGames = 0;
    int RightGames = 0;
    QString LeftPlayer;
    QString RightPlayer;
    QString LeftTeam;
    QString RightTeam;
    QString LiveId;
    QString LiveUser;
    bool LegJustWon = false;
};

// Builds the snapshots of one match, a score window holding one. The legs
// won against the throw and the checkouts of the stored legs are read from
// the database once per leg: they change only when a leg ends, and the
// builder reads them again whenever the legs won or the game-shot flags of
// the sheets change.
class TLiveSnapshotBuilder {
public:
    explicit TLiveSnapshotBuilder(DbConnection& AConnection) : FConnection(AConnection) {}

    // The snapshot of the match as it stands. After a game shot (a sheet's
    // flag, or LegJustWon) it carries the visits of the leg just won. An
    // export-only snapshot carries no title, message, checkout texts or user,
    // and keeps the visits of the leg on the sheets after a game shot. Title and message
    // are "*" each while their digest equals Settings\MsgHash; the builder
    // never writes the digest (the publisher stores it once the web service
    // has taken the texts).
    TQovLivescore BuildLivescore(const TLiveSnapshotSides& ASides, bool AExportOnly);

    // What the score windows do after every visit: with live scoring or the
    // export on, one snapshot (export only when live scoring is off) goes
    // to the export table and to the upload. Returns at once.
    void PublishLiveSnapshot(const TLiveSnapshotSides& ASides, bool ALiveOn, bool AExportOn,
                             TLiveSnapshotSink& ASink);

private:
    // What the stored legs say, and the state of the sheets it was read in.
    struct StoredFacts {
        QList<int> Key;
        int Lwat1 = 0;
        int Lwat2 = 0;
        bool HasCheckouts = false;
        QString Legstext;
        QString Outshots;
    };
    const StoredFacts& Facts(const TLiveSnapshotSides& ASides, bool ACheckouts);

    DbConnection& FConnection;
    StoredFacts FFacts;
};

}  // namespace qov
