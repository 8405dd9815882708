#pragma once

#include "platform/DbQuery.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovFlags.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/storage/support/FlagsFile.h"

#include <QDir>

#include <vector>

using namespace qov;

// A fresh database file for the register of players, teams and entries, with
// the program folder (where the flags file lives) inside the test's folder.
class RegisterTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(TempPath(QStringLiteral("program")));
        qov::SetProgramFolder(TempPath(QStringLiteral("program")) + u'/');
        MatchDatabaseTest::SetUp();
    }

    void TearDown() override
    {
        MatchDatabaseTest::TearDown();
        qov::SetProgramFolder(QString());
    }

    int Insert(const QString& ASql, const qov::DbParams& AParams = {})
    {
        EXPECT_TRUE(Db().Execute(ASql, AParams)) << ASql.toStdString() << ": " << Db().LastError().toStdString();
        return static_cast<int>(Db().LastInsertId());
    }

    // Every row of a query as its values joined by "|".
    static QStringList QueryRows(qov::DbConnection& AConnection, const QString& ASql)
    {
        qov::DbQuery query(&AConnection);
        EXPECT_TRUE(query.Open(ASql)) << ASql.toStdString();
        QStringList rows;
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList row;
            for (int i = 0; i < query.FieldCount(); ++i)
                row << query.Value(i).toString();
            rows << row.join(u'|');
        }
        return rows;
    }

    int AddTeam(const QString& AName, const QString& AShort, int ACounty = 0, int ADivision = 0)
    {
        return Insert(QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv) VALUES (?,?,?,?)"),
                      {AName, AShort, ACounty, ADivision});
    }

    int AddPlayer(const QString& AFirst, const QString& ALast, int APlayertype = 0, int ATeam = 0, int AEntry = 0)
    {
        return Insert(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Entry)"
                                     " VALUES (?,?,?,?,?,?)"),
                      {QString(AFirst + u' ' + ALast), AFirst, ALast, APlayertype, ATeam, AEntry});
    }

    // A county team entry of the players AMembers, of team ATeam when given
    // (its entries of Teamtype 3 count the county games it won).
    int AddCountyTeam(const QString& ADisplay, const std::vector<int>& AMembers, int ATeam = 0)
    {
        const int entry =
            Insert(QStringLiteral("INSERT INTO CountyTeam (DisplayName,Players,TeamId,Teamtype) VALUES (?,?,?,?)"),
                   {ADisplay, int(AMembers.size()), ATeam, ATeam > 0 ? 3 : 0});
        for (std::size_t i = 0; i < AMembers.size(); ++i)
            Exec(QStringLiteral("UPDATE CountyTeam SET Player%1=? WHERE Id=?").arg(i + 1), {AMembers[i], entry});
        return entry;
    }

    // Leg ALeg of a county match: the left row for ALeftPlayer of ALeftTeam
    // and the right row for ARightPlayer of ARightTeam, with the sets (games)
    // each side had won after it.
    void StoreTeamLeg(int AMatch, int ALeg, int ALeftTeam, int ALeftPlayer, int ARightTeam, int ARightPlayer,
                      int ALeftSets = 0, int ARightSets = 0)
    {
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FGametype,FSetsWon)"
                            " VALUES (?,?,0,?,?,3,?),(?,?,1,?,?,3,?)"),
             {AMatch, ALeg, ALeftTeam, ALeftPlayer, ALeftSets, AMatch, ALeg, ARightTeam, ARightPlayer, ARightSets});
    }

    static QByteArray PictureBytes(int AWidth, int AHeight, const char* AFormat = "PNG")
    {
        return test::PictureBytes(AWidth, AHeight, AFormat);
    }
    using FlagRow = test::FlagRow;
    static QString FlagsFile() { return test::FlagsFile(); }
    static void MakeFlagsFile(const std::vector<FlagRow>& ARows) { test::MakeFlagsFile(ARows); }

    QString Text(const QString& ASql, const qov::DbParams& AParams = {})
    {
        return Db().ScalarValue(ASql, AParams).toString();
    }
};
