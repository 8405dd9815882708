#include "storage/records/QovTeam.h"

#include "domain/scoring/MatchFormats.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/NameKeys.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"
#include "storage/db/TableNames.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qov {

using namespace Qt::StringLiterals;

namespace teamsCol = columns::teams;
namespace entriesCol = columns::entries;
namespace savedlegsCol = columns::savedlegs;

namespace {

const QString kSelectTeamById = QStringLiteral("SELECT * FROM %1 WHERE %2=:Id").arg(tables::Teams, teamsCol::Id);

// An update of ATable that sets each column to :New on the rows where its
// condition holds, in one pass over the table.
QString RenameColumns(QLatin1StringView ATable, std::initializer_list<std::pair<QLatin1StringView, QString>> AColumns)
{
    if (AColumns.size() == 1)
        return u"UPDATE %1 SET %2=:New WHERE %3"_s.arg(ATable, AColumns.begin()->first, AColumns.begin()->second);
    QStringList sets;
    QStringList rows;
    for (const auto& [column, condition] : AColumns) {
        sets << u"%1=CASE WHEN %2 THEN :New ELSE %1 END"_s.arg(column, condition);
        rows << u'(' + condition + u')';
    }
    return u"UPDATE %1 SET %2 WHERE %3"_s.arg(ATable, sets.join(u','), rows.join(u" OR "_s));
}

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

bool TTeam::ReadTeamRow(const DbQuery& AQuery)
{
    if (!AQuery.Active() || AQuery.IsEmpty())
        return false;
    FTeamName = AQuery.AsString(teamsCol::Name);
    FTeamShort = AQuery.AsString(teamsCol::ShortName);
    FId = AQuery.AsInteger(teamsCol::Id);
    FTeamId = FId;
    FCounty = AQuery.AsInteger(teamsCol::County);
    FDivision = AQuery.AsInteger(teamsCol::Division);
    FDisplay = FTeamName;
    if (AQuery.HasField(teamsCol::Flagid))
        FFlagId = AQuery.AsInteger(teamsCol::Flagid);
    return true;
}

Result<bool> TTeam::LoadFirstRow(const QString& ASql, const DbParams& AParams)
{
    DbQuery query(FConnection);
    if (!query.Open(ASql, AParams))
        return Failure{query.LastError()};
    return ReadTeamRow(query);
}

Result<bool> TTeam::LoadTeam(TLoadTeamBy ALoadType)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    int row = FId;
    if (ALoadType == TLoadTeamBy::ltLoadByName) {
        const Result<int> id = IdByName(*FConnection, TeamNames, FTeamName);
        if (!id)
            return Failure{id.error()};
        row = id.value();
    }
    const Result<bool> read = LoadFirstRow(kSelectTeamById, DbParams().bind(QStringLiteral("Id"), row));
    if (!read)
        return read;
    return read.value() && FId > 0;
}

Result<bool> TTeam::LoadTeamByFlag(int AFlagId)
{
    FId = 0;
    if (AFlagId == 0)
        return false;
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    const Result<bool> read = LoadFirstRow(QStringLiteral("SELECT * FROM Teams WHERE Flagid=:Flagid ORDER BY Id"),
                                           DbParams().bind(QStringLiteral("Flagid"), AFlagId));
    if (!read)
        return read;
    return FId > 0;
}

Result<bool> TTeam::LoadByShortname(const QString& AShortname, int ACounty)
{
    QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tables::Teams, NameIs(teamsCol::ShortName, u"ShortName"));
    DbParams params;
    params.bind(teamsCol::ShortName, AShortname);
    if (ACounty != -1) {
        sql += QStringLiteral(" AND %1=:County").arg(teamsCol::County);
        params.bind(teamsCol::County, ACounty);
    }
    return FindTeam(
        sql + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(NameOrder(teamsCol::ShortName, u"ShortName", teamsCol::Id)),
        params);
}

Result<int> TTeam::SaveTeam(int AId, const QString& ATeamname, const QString& ATeamshort, bool ALoadTeam)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    const Result<QString> name =
        StoredRegisterText(ATeamname, tables::Teams, teamsCol::Name, QStringLiteral("team name"));
    if (!name)
        return Failure{name.error()};
    const Result<QString> shortName =
        StoredRegisterText(ATeamshort, tables::Teams, teamsCol::ShortName, QStringLiteral("team short name"));
    if (!shortName)
        return Failure{shortName.error()};
    if (name.value().isEmpty())
        return Failure{QStringLiteral("Teamname blank !")};
    int row = AId;
    if (AId <= 0) {
        const Result<int> named = IdByName(*FConnection, TeamNames, name.value());
        if (!named)
            return Failure{named.error()};
        row = named.value();
    }
    DbQuery query(FConnection);
    if (!query.Open(kSelectTeamById, DbParams().bind(teamsCol::Id, row)))
        return WriteFailed(query.LastError());
    if (query.IsEmpty()) {
        query.Append();
        query.SetValue(teamsCol::County, FCounty);
    } else {
        query.Edit();
    }
    query.SetValue(teamsCol::Name, name.value());
    query.SetValue(teamsCol::ShortName, shortName.value());
    query.SetValue(teamsCol::Division, FDivision);
    query.SetValue(teamsCol::Flagid, FFlagId);
    const auto id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    const int result = static_cast<int>(*id);
    if (ALoadTeam) {
        FId = result;
        if (const Result<bool> loaded = LoadTeam(TLoadTeamBy::ltLoadById); !loaded)
            return Failure{loaded.error()};
    }
    return result;
}

Result<int> TTeam::UpdateTeam(int AId)
{
    if (!ConnectionOpen(FConnection) || AId <= 0 || FTeamName.isEmpty())
        return Failure{};
    int id = 0;
    QString oldName;
    {
        DbQuery query(FConnection);
        if (!query.Open(kSelectTeamById, DbParams().bind(teamsCol::Id, AId)) || query.IsEmpty())
            return Failure{};
        id = query.AsInteger(teamsCol::Id);
        oldName = query.AsString(teamsCol::Name);
    }

    // Every place that keeps a team's name as text. A row that carries the
    // team's id is the team's, whatever text it holds: the entries by their
    // team id, the saved legs of a player's side by FTeamId. The legs of an
    // entry's side carry the entry's id in FTeamId and follow it to its team
    // through the entry table of their kind of match; their texts (the
    // entry's name in FCountry or FPlayerName) change where they hold the old
    // name exactly as stored. A row without an id, or whose entry is gone,
    // is the team's only when it holds the old name exactly as stored and no
    // other team holds that text: two teams may differ by case or spelling
    // only, or hold one text (a name stored once with a character that shows
    // nothing). A row whose id leads to another team is never changed.
    const QVariant shared =
        FConnection->ScalarValue(u"SELECT COUNT(*) FROM Teams WHERE Id<>:Id AND Name=:Old COLLATE BINARY"_s,
                                 DbParams().bind(QStringLiteral("Id"), id).bind(QStringLiteral("Old"), oldName));
    if (!shared.isValid())
        return WriteFailed(FConnection->LastError());
    const bool byName = shared.toInt() == 0;
    static_assert(int(TMatchType::mtSingles) == 0 && int(TGameType::gtCounty) == 3 && int(TGameType::gtSuperLeague) == 5
                  && int(TGameType::gtCelticCup) == 6);
    const QString playersSide = PlayersSideLeg;
    // The team a leg's id names: a player's side names it itself, the side
    // of a county, Super League or Celtic match (also of pairs) its
    // CountyTeam entry, a pairs, team or triples side its own entry.
    const QString entryTeam = u"(SELECT %1 FROM %2 WHERE %3=FTeamId)"_s;
    const QString legTeam =
        u"CASE WHEN %1 THEN FTeamId WHEN IFNULL(FMatchType,0)=%2 OR IFNULL(FGametype,0)=%3 THEN %4"
        " WHEN FMatchType IN (%5,%6) THEN %7 WHEN FMatchType=%8 THEN %9 WHEN FMatchType=%10 THEN %11 END"_s
            .arg(playersSide)
            .arg(int(TMatchType::mtSingles))
            .arg(int(TGameType::gtSuperLeaguePairs))
            .arg(entryTeam.arg(entriesCol::TeamId, tables::CountyTeam, entriesCol::Id))
            .arg(int(TMatchType::mtDoubles))
            .arg(int(TMatchType::mtMixedDoubles))
            .arg(entryTeam.arg(entriesCol::TeamId, tables::Pairs, entriesCol::Id))
            .arg(int(TMatchType::mtTeam))
            .arg(entryTeam.arg(entriesCol::TeamId, tables::FourPersTeam, entriesCol::Id))
            .arg(int(TMatchType::mtTriples))
            .arg(entryTeam.arg(entriesCol::TeamId, tables::Triples, entriesCol::Id));
    const QString ownLeg = byName ? u"IFNULL(%1,0) IN (:Id,0)"_s.arg(legTeam) : u"%1=:Id"_s.arg(legTeam);
    const QString ownTeamName =
        byName ? u"TeamId=:Id OR (IFNULL(TeamId,0)=0 AND TeamName=:Old COLLATE BINARY)"_s : u"TeamId=:Id"_s;
    const QString ownDisplayName = byName ? u"DisplayName=:Old COLLATE BINARY AND (TeamId=:Id OR IFNULL(TeamId,0)=0)"_s
                                          : u"DisplayName=:Old COLLATE BINARY AND TeamId=:Id"_s;
    // The legs of a player's side of the team through the index of FTeamId;
    // the other legs that hold the old name through the indexes of both name
    // columns as stored (the schema's upgrade steps), which hold those legs
    // only, so that a leg's team is looked up only for the rows of that name.
    const QString namedLeg = u"%1=:Old COLLATE BINARY AND %2 AND "_s;
    const std::vector<QString> statements = {
        RenameColumns(tables::Savedlegs, {{savedlegsCol::FCountry, u"FTeamId=:Id AND "_s + playersSide}}),
        RenameColumns(tables::CountyTeam,
                      {{entriesCol::TeamName, ownTeamName}, {entriesCol::DisplayName, ownDisplayName}}),
        RenameColumns(tables::Pairs, {{entriesCol::TeamName, ownTeamName}}),
        RenameColumns(tables::Triples, {{entriesCol::TeamName, ownTeamName}}),
        RenameColumns(tables::FourPersTeam, {{entriesCol::TeamName, ownTeamName}}),
        RenameColumns(tables::Savedlegs,
                      {{savedlegsCol::FCountry, namedLeg.arg(savedlegsCol::FCountry, LegNamedByText) + ownLeg},
                       {savedlegsCol::FPlayerName, namedLeg.arg(savedlegsCol::FPlayerName, LegNamedByText) + ownLeg}}),
    };
    // Each statement is given the values it names.
    const std::pair<QString, QVariant> values[] = {{u"New"_s, FTeamName}, {u"Old"_s, oldName}, {u"Id"_s, id}};
    const auto rename = [&](const QString& ASql) {
        DbParams params;
        for (const auto& [name, value] : values)
            if (ASql.contains(u':' + name))
                params.bind(name, value);
        return FConnection->Execute(ASql, params);
    };
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return TransactionNotBegun(*FConnection);
    if (!std::ranges::all_of(statements, rename))
        return WriteFailed(FConnection->LastError());
    if (!transaction.Commit())
        return WriteFailed(FConnection->LastError());
    return id;
}

Result<void> TTeam::DeleteTeam(int AId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    // A team stays while anything refers to it by its id.
    const QVariant users = FConnection->ScalarValue(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Players WHERE Team=:Id)"
                       " + (SELECT COUNT(*) FROM Pairs WHERE TeamId=:Id)"
                       " + (SELECT COUNT(*) FROM Triples WHERE TeamId=:Id)"
                       " + (SELECT COUNT(*) FROM FourPersTeam WHERE TeamId=:Id)"
                       " + (SELECT COUNT(*) FROM CountyTeam WHERE TeamId=:Id) AS Cnt"),
        DbParams().bind(QStringLiteral("Id"), AId));
    if (!users.isValid())
        return WriteFailed(FConnection->LastError());
    if (users.toInt() != 0)
        return Failure{QStringLiteral("Delete aborted, team in use !")};
    if (!FConnection->Execute(QStringLiteral("DELETE FROM %1 WHERE %2=:Id").arg(tables::Teams, teamsCol::Id),
                              DbParams().bind(teamsCol::Id, AId)))
        return WriteFailed(FConnection->LastError());
    return {};
}

Result<bool> TTeam::FindTeam(const QString& ASql, const DbParams& AParams)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    const Result<bool> read = LoadFirstRow(ASql, AParams);
    if (!read)
        return read;
    return read.value() && FTeamId > 0;
}

Result<bool> TTeam::TeamExist(const QString& ATeamname)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    const Result<int> id = IdByName(*FConnection, TeamNames, ATeamname);
    if (!id)
        return Failure{id.error()};
    return FindTeam(kSelectTeamById, DbParams().bind(QStringLiteral("Id"), id.value()));
}

Result<bool> TTeam::TeamExistShort(const QString& AShortname)
{
    return FindTeam(
        QStringLiteral("SELECT * FROM Teams WHERE %1 ORDER BY %2 LIMIT 1")
            .arg(NameIs(teamsCol::ShortName, u"ShortName"), NameOrder(teamsCol::ShortName, u"ShortName", teamsCol::Id)),
        DbParams().bind(QStringLiteral("ShortName"), AShortname));
}

Result<int> FindOrAddNoTeam(DbConnection& AConnection)
{
    TTeam team;
    team.SetConnection(AConnection);
    const QString noTeam = QStringLiteral("NO TEAM");
    const Result<bool> found = team.TeamExist(noTeam);
    if (!found)
        return Failure{found.error()};
    if (found.value())
        return team.Id();
    return team.SaveTeam(0, noTeam, QString(), false);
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
