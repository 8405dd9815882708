/*
 * Keeps the program's long-lived queries in one object and reopens them with other parameters on
 * request. The constructor gives each query its SQL and registers the object, which dmDatamodule
 * then hands to the free functions that need it; without a module they return a failure or a
 * default. adoQ is shared: it starts on Cards, OpenDrawQuery turns it to Draw and CloseCardQuery
 * leaves it without SQL, so its rows depend on the last caller.
 */
#include "storage/db/Datamodule.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/QovUtil.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/records/Tourfilters.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

TdmDatamodule* TheDatamodule = nullptr;

}  // namespace

TdmDatamodule::TdmDatamodule()
{
    TheDatamodule = this;
    // Subqueries instead of an inner join keep a player whose Team matches no row; both names are
    // then NULL.
    tbPlayers.SetSql(u"SELECT P.*,(SELECT Name FROM Teams WHERE ID=P.Team) AS Teamname,"
                     "(SELECT Shortname FROM Teams WHERE ID=P.Team) AS Shortname FROM Players AS P"_s);
    tbPlayers.SetTable(u"Players"_s);
    tbTeams.SetSql(u"SELECT * FROM Teams"_s);
    // The inner SELECT must yield no NULL PlayerId: NOT IN would then be true for no player.
    adoTourfilter.SetSql(u"SELECT * FROM Players WHERE Tourfilter=:Tourfilter AND Id NOT IN "
                         "(SELECT DISTINCT PlayerId FROM Draw WHERE TournamentId=:TournamentId)"_s);
    adoQ.SetSql(u"SELECT * FROM Cards"_s);
    tbSc24.SetSql(u"SELECT * FROM Scoring24 ORDER BY Id DESC"_s);
    tbSc24Data.SetSql(u"SELECT * FROM Scoring24Data ORDER BY MatchId,Id"_s);
    adoSc24.SetSql(u"SELECT * FROM Scoring24Data WHERE MatchId=:MatchId ORDER BY Id"_s);
}

TdmDatamodule::~TdmDatamodule()
{
    // Closed here, while adoConn still exists, whatever order the members are destroyed in.
    for (DbQuery* query : {&adoQuery, &tbPlayers, &tbTeams, &adoTourfilter, &adoQ, &tbSc24, &tbSc24Data, &adoSc24})
        query->Close();
    if (SharedConnection() == &adoConn)
        SetSharedConnection(nullptr);
    // A module made later has replaced the pointer and stays registered.
    if (TheDatamodule == this)
        TheDatamodule = nullptr;
}

bool TdmDatamodule::ActivateTables()
{
    tbPlayers.Close();
    tbTeams.Close();
    // Two separate calls, so that Teams is opened even when Players fails.
    const bool players = tbPlayers.Open();
    const bool teams = tbTeams.Open();
    return players && teams;
}

float TdmDatamodule::GetAveFromTable(int APlayerId, int AMatchId, int AFactor)
{
    if (APlayerId == 0 || AMatchId == 0)
        return 0;
    // A query of its own leaves the rows of the module's queries alone. The lowest Id wins among
    // duplicates, and 0 can also mean a failed query or no row.
    DbQuery row(&adoConn);
    if (!row.Open(u"SELECT Points,Darts FROM SingleStats WHERE PlayerId=:PlayerId AND MatchId=:MatchId "
                  "ORDER BY Id LIMIT 1"_s,
                  DbParams().bind(u"PlayerId"_s, APlayerId).bind(u"MatchId"_s, AMatchId))
        || row.IsEmpty())
        return 0;
    return TQovUtil::Average(row.AsInteger(u"Points"_s), row.AsInteger(u"Darts"_s), AFactor);
}

bool TdmDatamodule::OpenTourfilter(int ATourfilter, int ATournamentId)
{
    adoTourfilter.Close();
    adoTourfilter.Bind(u"Tourfilter"_s, ATourfilter).Bind(u"TournamentId"_s, ATournamentId);
    return adoTourfilter.Open();
}

bool TdmDatamodule::OpenSc24(int AMatchId)
{
    adoSc24.Close();
    adoSc24.Bind(u"MatchId"_s, AMatchId);
    return adoSc24.Open();
}

TdmDatamodule* dmDatamodule()
{
    return TheDatamodule;
}

bool OpenDrawQuery(int ATournamentId)
{
    TdmDatamodule* module = dmDatamodule();
    if (!module)
        return false;
    module->adoQ.Close();
    module->adoQ.SetSql(u"SELECT * FROM Draw WHERE TournamentId=:TournamentId"_s);
    module->adoQ.Bind(u"TournamentId"_s, ATournamentId);
    return module->adoQ.Open();
}

bool GetCardPlayerPos(int AMatchnum, int APlayerId)
{
    TdmDatamodule* module = dmDatamodule();
    if (!module)
        return true;
    DbQuery& cards = module->adoQ;
    // adoQ must be on a table with PlayerId, Matchnum and Playerpos; no matching row gives true.
    cards.SetFilter([AMatchnum, APlayerId](const DbQuery& ARow) {
        return ARow.AsInteger(u"PlayerId"_s) == APlayerId && ARow.AsInteger(u"Matchnum"_s) == AMatchnum;
    });
    const bool position = cards.IsEmpty() || cards.AsBoolean(u"Playerpos"_s);
    // Later users of adoQ would otherwise see only this player's rows.
    cards.SetFilter({});
    return position;
}

void CloseCardQuery()
{
    if (TdmDatamodule* module = dmDatamodule()) {
        module->adoQ.Close();
        module->adoQ.SetSql(QString());
    }
}

QString AlphaListJobTitle(const QString& ATournamentName, const QString& ADescription)
{
    return TQovUtil::RemoveFromText(ATournamentName + u'-' + ADescription, u" ,&,/,\\"_s);
}

QString AlphaListPdfName(bool AInExportFolder, const QString& ATournamentName, const QString& ADescription)
{
    // The extension is added after the cleaning, which therefore cannot alter its dot.
    const QString name = CleanFileTitle(AlphaListJobTitle(ATournamentName, ADescription)) + u".pdf"_s;
    return AInExportFolder ? GetExportFolder(true) + name : name;
}

void ReopenTable(DbQuery& ATable)
{
    ATable.Close();
    ATable.Open();
}

void ResetDataSetFilter(DbQuery& ADataSet)
{
    ADataSet.SetFilter({});
    ADataSet.Close();
    ADataSet.Open();
    ADataSet.First();
}

Result<void> ChangeTourfilter(int AOldFilter, int ANewFilter)
{
    TdmDatamodule* module = dmDatamodule();
    if (!module)
        return Failure{u"Connection not assigned !"_s};
    // No query is reopened here: tbPlayers and adoTourfilter need it to show the moved players.
    return MoveTourfilterPlayers(module->adoConn, AOldFilter, ANewFilter);
}

}  // namespace qov
