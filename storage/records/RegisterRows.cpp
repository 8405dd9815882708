#include "storage/records/RegisterRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"

#include <QStringList>

#include <array>
#include <iterator>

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

namespace {

// The columns an update writes: the first always, the others when given.
constexpr const char* kPlayerColumns[] = {"Name",      "Firstname", "Lastname", "Playertype", "Entry",    "Team",
                                          "Soundfile", "Paid",      "Suf",      "Player",     "BirthDate"};
constexpr std::size_t kAlwaysWritten = 5;
constexpr std::size_t kMaybeWritten = std::size(kPlayerColumns) - kAlwaysWritten;

// The update of the columns whose bits AGiven sets (bit 0: the first column
// that may be left out): it sets them, and touches the row only where one
// of them differs from what is stored (in any way, the letter case of a
// name too). Its values are bound twice: in the SET list and in the test.
const QString& UpdatePlayerText(unsigned AGiven)
{
    static const std::array<QString, 1u << kMaybeWritten> texts = [] {
        std::array<QString, 1u << kMaybeWritten> made;
        for (unsigned given = 0; given < made.size(); ++given) {
            QStringList assignments;
            QStringList differences;
            for (std::size_t column = 0; column < std::size(kPlayerColumns); ++column) {
                if (column >= kAlwaysWritten && !(given & (1u << (column - kAlwaysWritten))))
                    continue;
                const QLatin1StringView name(kPlayerColumns[column]);
                assignments << name + QStringLiteral("=?");
                differences << name + QStringLiteral(" IS NOT ? COLLATE BINARY");
            }
            made[given] = QStringLiteral("UPDATE Players SET %1 WHERE Id=? AND (%2)")
                              .arg(assignments.join(u','), differences.join(QStringLiteral(" OR ")));
        }
        return made;
    }();
    return texts[AGiven];
}

}  // namespace

Result<void> UpdateRegisterPlayer(DbConnection& AConnection, int AId, const TRegisterPlayerValues& AValues)
{
    QVector<QVariant> values{AValues.Name, AValues.Firstname, AValues.Lastname, AValues.Playertype, AValues.Entry};
    unsigned given = 0;
    // A value left out keeps the stored one.
    const auto set = [&values, &given](std::size_t ABit, const auto& AValue) {
        if (!AValue)
            return;
        given |= 1u << ABit;
        values << QVariant(*AValue);
    };
    set(0, AValues.Team);
    set(1, AValues.Soundfile);
    set(2, AValues.Paid);
    set(3, AValues.Suf);
    set(4, AValues.Player);
    set(5, AValues.BirthDate);
    DbParams params;
    params.positional = values;
    params.positional << AId << values;
    return ExecuteOrFail(AConnection, UpdatePlayerText(given), params);
}

}  // namespace qov
