#include "storage/records/RegisterRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"

namespace qov {

Result<std::vector<TRegisterTeamRow>> ReadRegisterTeams(DbConnection& AConnection)
{
    return ReadRowsOf<TRegisterTeamRow>(
        AConnection, QStringLiteral("SELECT Id,Name,ShortName FROM Teams ORDER BY Id"), {}, [](const DbQuery& AQuery) {
            return TRegisterTeamRow{AQuery.AsInteger(0), AQuery.AsString(1), AQuery.AsString(2)};
        });
}

Result<std::vector<TRegisterPlayerRow>> ReadRegisterPlayers(DbConnection& AConnection)
{
    return ReadRowsOf<TRegisterPlayerRow>(AConnection,
                                          QStringLiteral("SELECT Id,Name,Entry,Playertype FROM Players ORDER BY Id"),
                                          {}, [](const DbQuery& AQuery) {
                                              return TRegisterPlayerRow{AQuery.AsInteger(0), AQuery.AsString(1),
                                                                        AQuery.AsInteger(2), AQuery.AsInteger(3)};
                                          });
}

Result<std::vector<std::pair<int, int>>> ReadPairMembers(DbConnection& AConnection)
{
    return ReadRowsOf<std::pair<int, int>>(
        AConnection, QStringLiteral("SELECT Player1,Player2 FROM Pairs"), {},
        [](const DbQuery& AQuery) { return std::pair<int, int>(AQuery.AsInteger(0), AQuery.AsInteger(1)); });
}

Result<QString> ReadPlayerName(DbConnection& AConnection, int APlayerId)
{
    const Result<QVariant> name =
        ReadScalar(AConnection, QStringLiteral("SELECT Name FROM Players WHERE Id=?"), {APlayerId});
    if (!name)
        return Failure{name.error()};
    return name.value().toString();
}

Result<int> InsertRegisterTeam(DbConnection& AConnection, const QString& AName, const QString& AShortName)
{
    if (!AConnection.Execute(QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv,Flagid) VALUES (?,?,0,0,0)"),
                             {AName, AShortName}))
        return Failure{AConnection.LastError()};
    return static_cast<int>(AConnection.LastInsertId());
}

Result<void> UpdateRegisterTeam(DbConnection& AConnection, int AId, const QString& AName, const QString& AShortName)
{
    return ExecuteOrFail(AConnection, QStringLiteral("UPDATE Teams SET Name=?,ShortName=? WHERE Id=?"),
                         {AName, AShortName, AId});
}

Result<int> InsertRegisterPlayer(DbConnection& AConnection, const TRegisterPlayerValues& AValues)
{
    if (!AConnection.Execute(
            QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team,Playertype,Player,Suf,BirthDate,Entry,"
                           "Soundfile,Paid,Tourfilter) VALUES (?,?,?,?,?,?,?,?,?,?,?,0)"),
            {AValues.Name, AValues.Firstname, AValues.Lastname, AValues.Team.value_or(0), AValues.Playertype,
             AValues.Player.value_or(QString()), AValues.Suf.value_or(QString()),
             AValues.BirthDate.value_or(QVariant()), AValues.Entry, AValues.Soundfile.value_or(QString()),
             AValues.Paid.value_or(false)}))
        return Failure{AConnection.LastError()};
    return static_cast<int>(AConnection.LastInsertId());
}

Result<void> UpdateRegisterPlayer(DbConnection& AConnection, int AId, const TRegisterPlayerValues& AValues)
{
    QString sql = QStringLiteral("UPDATE Players SET Name=?,Firstname=?,Lastname=?,Playertype=?,Entry=?");
    DbParams params{AValues.Name, AValues.Firstname, AValues.Lastname, AValues.Playertype, AValues.Entry};
    // A value left out keeps the stored one.
    const auto set = [&sql, &params](const char* AColumn, const auto& AValue) {
        if (!AValue)
            return;
        sql += u',' + QLatin1StringView(AColumn) + QStringLiteral("=?");
        params.positional << QVariant(*AValue);
    };
    set("Team", AValues.Team);
    set("Soundfile", AValues.Soundfile);
    set("Paid", AValues.Paid);
    set("Suf", AValues.Suf);
    set("Player", AValues.Player);
    set("BirthDate", AValues.BirthDate);
    params.positional << AId;
    return ExecuteOrFail(AConnection, sql + QStringLiteral(" WHERE Id=?"), params);
}

}  // namespace qov
