#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <memory>

namespace qov {

class DbConnection;
class TTeam;

// The splitter of one speed-registration line, "name;team": the player's
// name, his player type and his team, looked up (or added) on the
// connection given at creation. The caller stores the player and calls
// Clear before the next line.
class TQovImportplayer {
public:
    explicit TQovImportplayer(DbConnection& AConn);
    ~TQovImportplayer();
    TQovImportplayer(const TQovImportplayer&) = delete;
    TQovImportplayer& operator=(const TQovImportplayer&) = delete;

    void Clear();
    // Splits AText. AFiletype above 2: the team field is a short name (a
    // team without it becomes "NO TEAM" when that exists, or is added under
    // the field as its name); 2 or less: a team name (added with a short name
    // made from it when missing). A failure when a team could not be added.
    Result<void> SplitString(const QString& AText, int AFiletype, int APlayertype);

    const QString& Name() const { return FName; }
    int Playertype() const { return FPlayertype; }
    TTeam& Team() const { return *FTeam; }

private:
    QString FName;
    int FPlayertype = 0;
    std::unique_ptr<TTeam> FTeam;
    DbConnection& FConnection;
};

// The short name a speed-registration line gives a new team: the name
// upper-cased, without "vs", "v" and the signs that join or bracket names,
// its first three characters.
QString SpeedRegShortName(const QString& ATeamName);

}  // namespace qov
