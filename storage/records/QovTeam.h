#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/TeamListType.h"

#include <QString>

#include <memory>

class QObject;

namespace qov {

class DbConnection;
class DbQuery;
struct DbParams;

enum class TLoadTeamBy { ltLoadById = 0, ltLoadByName = 1 };

// One row of Teams: a club, country, county or super-league team. Players,
// pairs and team entries each own one; it borrows their connection.
class TTeam {
public:
    TTeam();

    void Clear();

    // Loads the row of Id (by id) or of TeamName (by name, any letter case).
    // True when a row was read; without one the record keeps its values. A
    // failure without an open connection or when the row cannot be read.
    qov::Result<bool> LoadTeam(TLoadTeamBy ALoadType);
    // Id := 0, then loads the team that carries the flag. True when a team
    // was found; a failure as for LoadTeam.
    qov::Result<bool> LoadTeamByFlag(int AFlagId);
    // Loads the team with the short name (and the County kind unless ACounty
    // is -1). True when a team was found; a failure as for LoadTeam.
    qov::Result<bool> LoadByShortname(const QString& AShortname, int ACounty);

    // Stores the team under ATeamname and ATeamshort, both cleaned as the
    // register keeps names (CleanedName): the row AId, or for AId <= 0 the
    // row of that name, or a new row with the record's County.
    // Gives the row's id; a failure ("Teamname blank !" or the engine's
    // text) when nothing was written.
    Result<int> SaveTeam(int AId, const QString& ATeamname, const QString& ATeamshort, bool ALoadTeam);
    // Renames the team AId to TeamName wherever its old name is kept (saved
    // legs, entries, pairs), all or none; the Teams row itself is saved by
    // the caller. Gives the row's id; a failure when nothing was done (an
    // unknown team, no new name: an empty text).
    Result<int> UpdateTeam(int AId);
    // Deletes the team unless a player, pair or team entry uses it ("Delete
    // aborted, team in use !"). The window tells the operator "Team name
    // deleted from database." on success.
    Result<void> DeleteTeam(int AId);

    // Whether a team of that name (short name) exists, the same name by its
    // key (NameKey); its row is read into the record. A failure as for LoadTeam.
    qov::Result<bool> TeamExist(const QString& ATeamname);
    qov::Result<bool> TeamExistShort(const QString& AShortname);

    static TTeamlisttype Teamlisttype(int Atype);

    const QString& TeamName() const { return FTeamName; }
    void SetTeamName(const QString& AValue) { FTeamName = AValue; }
    const QString& Display() const { return FDisplay; }
    void SetDisplay(const QString& AValue) { FDisplay = AValue; }
    const QString& TeamShort() const { return FTeamShort; }
    void SetTeamShort(const QString& AValue) { FTeamShort = AValue; }
    int TeamId() const { return FTeamId; }
    void SetTeamId(int AValue) { FTeamId = AValue; }
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    int County() const { return FCounty; }
    void SetCounty(int AValue) { FCounty = AValue; }
    int Division() const { return FDivision; }
    void SetDivision(int AValue) { FDivision = AValue; }
    qov::DbConnection* Connection() const { return FConnection; }
    void SetConnection(qov::DbConnection& AValue) { FConnection = &AValue; }
    int Teamtype() const { return FTeamtype; }
    void SetTeamtype(int AValue) { FTeamtype = AValue; }
    int FlagId() const { return FFlagId; }
    void SetFlagId(int AValue) { FFlagId = AValue; }

private:
    // Reads the first row of the opened query into the record; true when
    // there was one.
    bool ReadTeamRow(const qov::DbQuery& AQuery);
    // Opens ASql on the connection and reads its first row; a failure when
    // the query cannot be opened.
    qov::Result<bool> LoadFirstRow(const QString& ASql, const qov::DbParams& AParams);
    // LoadFirstRow on an open connection; true when a stored team was read.
    qov::Result<bool> FindTeam(const QString& ASql, const qov::DbParams& AParams);

    QString FTeamName;
    QString FDisplay;
    QString FTeamShort;
    int FTeamId = 0;
    int FId = 0;
    int FCounty = 0;
    int FDivision = 0;
    qov::DbConnection* FConnection = nullptr;
    int FTeamtype = 0;
    int FFlagId = 0;
};

// The team of a player for whom none was chosen: "No Team" in any letter
// case, added as "NO TEAM" without a short name when the register has none
// (into the caller's transaction). Gives its id.
qov::Result<int> FindOrAddNoTeam(qov::DbConnection& AConnection);

}  // namespace qov
