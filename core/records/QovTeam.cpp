/*
 * Loads, saves and deletes rows of the Teams table through one record object. The lookups each
 * pick a SELECT and end in ReadTeamRow, which copies the first row into the fields and leaves them
 * alone when there is none. SaveTeam writes a row from its arguments and some of the fields, and
 * can reload it afterwards. UpdateTeam carries a changed name into the tables that store it as
 * text, so it has to run while the Teams row still holds the old name. These work on FConnection,
 * while LoadByShortname runs on the query it is handed.
 */
#include "core/records/QovTeam.h"

#include "core/util/MessageBoxes.h"
#include "core/db/RecordConnection.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"

#include <array>

namespace qov {

namespace {

const QString kSelectById = QStringLiteral("SELECT * FROM Teams WHERE Id=:Id");
// Ignores case, so several rows can match; ordering by Id makes the lowest id win each time.
const QString kSelectByName = QStringLiteral("SELECT * FROM Teams WHERE Name=:Name COLLATE NOCASE ORDER BY Id");

}  // namespace

TTeam::TTeam()
{
    Clear();
}

void TTeam::Clear()
{
    FTeamName.clear();
    FDisplay.clear();
    FTeamShort.clear();
    FTeamId = 0;
    FId = 0;
    FCounty = 0;
    FDivision = 0;
    FTeamtype = 0;
    FFlagId = 0;
}

// Returns false before touching a field when there is no row, so a failed lookup leaves the
// previous team's values behind. Callers must check the result or the id.
bool TTeam::ReadTeamRow(const DbQuery& AQuery)
{
    if (!AQuery.Active() || AQuery.IsEmpty())
        return false;
    FTeamName = AQuery.AsString(QStringLiteral("Name"));
    FTeamShort = AQuery.AsString(QStringLiteral("ShortName"));
    FId = AQuery.AsInteger(QStringLiteral("Id"));
    FTeamId = FId;
    FCounty = AQuery.AsInteger(QStringLiteral("County"));
    FDivision = AQuery.AsInteger(QStringLiteral("iDiv"));
    // Loading resets the display name to the team name, so a caller with its own display text has
    // to set it after the load.
    FDisplay = FTeamName;
    // A result without this column leaves FFlagId at its earlier value.
    if (AQuery.HasField(QStringLiteral("Flagid")))
        FFlagId = AQuery.AsInteger(QStringLiteral("Flagid"));
    return true;
}

bool TTeam::ReadFirstRow(const QString& ASql, const DbParams& AParams)
{
    auto query = NewQueryOn(FConnection);
    query->Open(ASql, AParams);
    return ReadTeamRow(*query);
}

bool TTeam::FindByName(const QString& AName)
{
    return ReadFirstRow(kSelectByName, DbParams().bind(QStringLiteral("Name"), AName));
}

// Takes its search key from the object itself: FTeamName for a load by name, otherwise FId. The
// key must be set before the call.
bool TTeam::LoadTeam(TLoadTeamBy ALoadType)
{
    if (!ConnectionReady(FConnection))
        return false;
    if (ALoadType == TLoadTeamBy::ltLoadByName)
        return FindByName(FTeamName) && FId > 0;
    return ReadFirstRow(kSelectById, DbParams().bind(QStringLiteral("Id"), FId)) && FId > 0;
}

bool TTeam::LoadTeamByFlag(int AFlagId)
{
    // Zeroed first, so that a lookup without a match leaves 0 here and not the id of the team
    // loaded before.
    FId = 0;
    if (AFlagId == 0 || !FConnection)
        return false;
    ReadFirstRow(QStringLiteral("SELECT * FROM Teams WHERE Flagid=:Flagid ORDER BY Id"),
                 DbParams().bind(QStringLiteral("Flagid"), AFlagId));
    return true;
}

// Takes ownership of the query, which is destroyed on return. Nothing is reported back, and
// without a match the fields keep their old values.
void TTeam::LoadByShortname(const QString& AShortname, int ACounty, std::unique_ptr<DbQuery> AQuery)
{
    if (!AQuery)
        return;
    QString sql = QStringLiteral("SELECT * FROM Teams WHERE ShortName=:ShortName");
    DbParams params;
    params.bind(QStringLiteral("ShortName"), AShortname);
    // Only -1 means any county; 0 is a filter like other numbers.
    if (ACounty != -1) {
        sql += QStringLiteral(" AND County=:County");
        params.bind(QStringLiteral("County"), ACounty);
    }
    AQuery->Open(sql + QStringLiteral(" ORDER BY Id"), params);
    ReadTeamRow(*AQuery);
}

// Returns the id of the written row, or 0 when nothing was saved. Name and short name come from
// the arguments, but division and flag come from the fields, so these must be current before the
// call.
int TTeam::SaveTeam(int AId, const QString& ATeamname, const QString& ATeamshort, bool ALoadTeam, QObject* AHandle)
{
    if (!ConnectionReady(FConnection))
        return 0;
    if (ATeamname.isEmpty()) {
        ShowRecordError(QStringLiteral("Teamname blank !"), AHandle);
        return 0;
    }
    auto query = NewQueryOn(FConnection);
    // Without an id the name decides: saving "lions" with AId 0 while "Lions" is stored edits that
    // row instead of adding a second one.
    const bool opened = AId <= 0
        ? query->Open(kSelectByName, DbParams().bind(QStringLiteral("Name"), ATeamname))
        : query->Open(kSelectById, DbParams().bind(QStringLiteral("Id"), AId));
    if (!opened)
        return 0;
    if (query->IsEmpty()) {
        query->Append();
        // The county is written only for a new row; saving an existing team leaves its county as
        // stored.
        query->SetValue(QStringLiteral("County"), FCounty);
    } else {
        query->Edit();
    }
    query->SetValue(QStringLiteral("Name"), ATeamname);
    query->SetValue(QStringLiteral("ShortName"), ATeamshort);
    query->SetValue(QStringLiteral("iDiv"), FDivision);
    query->SetValue(QStringLiteral("Flagid"), FFlagId);
    const auto id = query->Post();
    if (!id)
        return 0;
    const int result = static_cast<int>(*id);
    if (ALoadTeam) {
        // The reload searches by FId, so the new id must be in place first. Its outcome does not
        // change the returned id.
        FId = result;
        LoadTeam(TLoadTeamBy::ltLoadById);
    }
    return result;
}

// Replaces the stored name of team AId with FTeamName in the dependent tables and returns the id,
// or 0 on failure. The Teams row itself is only read here.
int TTeam::UpdateTeam(int AId)
{
    if (!ConnectionOpen(FConnection) || AId <= 0 || FTeamName.isEmpty())
        return 0;
    auto query = NewQueryOn(FConnection);
    if (!query->Open(kSelectById, DbParams().bind(QStringLiteral("Id"), AId)) || query->IsEmpty())
        return 0;
    const int id = query->AsInteger(QStringLiteral("Id"));
    // The old name comes from the Teams row. If that row already held the new name, Old and New
    // would be equal and the updates would change nothing.
    const QString oldName = query->AsString(QStringLiteral("Name"));
    query.reset();

    // Every place that keeps a team's name as text rather than by its id.
    static const std::array<const char16_t*, 7> statements = {
        u"UPDATE Savedlegs SET FCountry=:New WHERE FCountry=:Old",
        u"UPDATE CountyTeam SET TeamName=:New WHERE TeamName=:Old",
        u"UPDATE CountyTeam SET DisplayName=:New WHERE DisplayName=:Old",
        u"UPDATE Savedlegs SET FPlayerName=:New WHERE FPlayerName=:Old",
        u"UPDATE Pairs SET TeamName=:New WHERE TeamName=:Old",
        u"UPDATE Triples SET TeamName=:New WHERE TeamName=:Old",
        u"UPDATE FourPersTeam SET TeamName=:New WHERE TeamName=:Old",
    };
    DbParams params;
    params.bind(QStringLiteral("New"), FTeamName).bind(QStringLiteral("Old"), oldName);
    // The updates share one transaction, and Commit is reached only after the last of them
    // succeeded.
    DbTransaction transaction(*FConnection);
    for (const char16_t* sql : statements) {
        if (!FConnection->Execute(QString::fromUtf16(sql), params))
            return 0;
    }
    return transaction.Commit() ? id : 0;
}

bool TTeam::DeleteTeam(int AId, bool ASilent)
{
    if (!ConnectionReady(FConnection))
        return false;
    // A team stays while anything refers to it by its id.
    const QVariant users = FConnection->ScalarValue(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Players WHERE Team=:Id)"
                       " + (SELECT COUNT(*) FROM Pairs WHERE TeamId=:Id)"
                       " + (SELECT COUNT(*) FROM Triples WHERE TeamId=:Id)"
                       " + (SELECT COUNT(*) FROM FourPersTeam WHERE TeamId=:Id)"
                       " + (SELECT COUNT(*) FROM CountyTeam WHERE TeamId=:Id) AS Cnt"),
        DbParams().bind(QStringLiteral("Id"), AId));
    // A failed count must not pass for zero users, so it stops the delete.
    if (!users.isValid())
        return false;
    // The five counts are added up: two players and one pair give 3, and the team stays. ASilent
    // suppresses the message, not this check.
    if (users.toInt() != 0) {
        if (!ASilent)
            ShowErrorMsg(QStringLiteral("Delete aborted, team in use !"));
        return false;
    }
    if (!FConnection->Execute(QStringLiteral("DELETE FROM Teams WHERE Id=:Id"), DbParams().bind(QStringLiteral("Id"), AId)))
        return false;
    if (!ASilent)
        ShowInfoMsg(QStringLiteral("Team name deleted from database."));
    return true;
}

// Not a pure test: a match overwrites this object's fields with the team found.
bool TTeam::TeamExist(const QString& ATeamname)
{
    if (!ConnectionOpen(FConnection))
        return false;
    return FindByName(ATeamname) && FTeamId > 0;
}

bool TTeam::TeamExistShort(const QString& AShortname)
{
    if (!ConnectionOpen(FConnection))
        return false;
    return ReadFirstRow(QStringLiteral("SELECT * FROM Teams WHERE ShortName=:ShortName COLLATE NOCASE ORDER BY Id"),
                        DbParams().bind(QStringLiteral("ShortName"), AShortname))
        && FTeamId > 0;
}

TTeamlisttype TTeam::Teamlisttype(int Atype)
{
    switch (Atype) {
    case 0:
        return TTeamlisttype::tltTeams;
    case 1:
        return TTeamlisttype::tltAllCounties;
    default:
        return TTeamlisttype::tltAll;
    }
}

}  // namespace qov
