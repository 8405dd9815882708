/*
 * Points the program folder at a directory inside the test's own folder, then lets the base
 * fixture bring up the database, and undoes both in reverse order. Rows go in through one helper
 * that runs a parameterised INSERT and hands back the new row's ID, so a test can pass a team's ID
 * on to the player who belongs to it. Flag pictures go into a separate database file, filled with
 * images drawn in memory.
 */
#pragma once

#include "core/db/ProgramFolders.h"
#include "core/db/QovDatabase.h"
#include "core/db/QovFlags.h"
#include "tests/core/MatchDatabaseFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

using namespace qov;

// A fresh database file for the register of players, teams and entries, with
// the program folder (where the flags file lives) inside the test's folder.
class RegisterTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(TempPath(QStringLiteral("program")));
        // Set before the base SetUp, so that whatever the base does there already sees the test's
        // folder.
        qov::SetProgramFolder(TempPath(QStringLiteral("program")) + u'/');
        MatchDatabaseTest::SetUp();
    }

    void TearDown() override
    {
        // The base goes down first, while the program folder it ran with is still set.
        MatchDatabaseTest::TearDown();
        qov::SetProgramFolder(QString());
    }

    // A failed statement is reported with its SQL and error, but the test goes on, and the
    // returned ID then belongs to no row of this call.
    int Insert(const QString& ASql, const qov::DbParams& AParams = {})
    {
        EXPECT_TRUE(Db().Execute(ASql, AParams)) << ASql.toStdString() << ": " << Db().LastError().toStdString();
        return static_cast<int>(Db().LastInsertId());
    }

    int AddTeam(const QString& AName, const QString& AShort, int ACounty = 0, int ADivision = 0)
    {
        return Insert(QStringLiteral("INSERT INTO Teams (Name,ShortName,County,iDiv) VALUES (?,?,?,?)"),
                      {AName, AShort, ACounty, ADivision});
    }

    int AddPlayer(const QString& AFirst, const QString& ALast, int APlayertype = 0, int ATeam = 0, int AEntry = 0)
    {
        // Name is built from the two parts, so "Ann" and "Lee" are stored as "Ann Lee".
        return Insert(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Entry)"
                                     " VALUES (?,?,?,?,?,?)"),
                      {QString(AFirst + u' ' + ALast), AFirst, ALast, APlayertype, ATeam, AEntry});
    }

    // A picture of the size in the format, as the bytes of its file.
    static QByteArray PictureBytes(int AWidth, int AHeight, const char* AFormat = "PNG")
    {
        QImage image(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, AFormat);
        return bytes;
    }

    struct FlagRow {
        int id;
        QString name;
        int width;
    };

    QString FlagsFile() const { return TQovFlags::Getflagfile(QString::fromUtf16(FlagsDatabaseName)); }

    // The flags file in the program folder with the rows given (pictures
    // width x 10).
    void MakeFlagsFile(const std::vector<FlagRow>& ARows)
    {
        qov::TQovDatabase database;
        ASSERT_TRUE(database.CreateDatabase(FlagsFile(), false));
        ASSERT_TRUE(database.OpenDatabase(FlagsFile(), false));
        ASSERT_TRUE(CreateTableFlags(database, true));
        for (const FlagRow& row : ARows)
            ASSERT_TRUE(database.Connection()->Execute(
                QStringLiteral("INSERT INTO Flags (ID,Picname,Picext,Pict) VALUES (?,?,'.png',?)"),
                {row.id, row.name, PictureBytes(row.width, 10)}));
    }

    QString Text(const QString& ASql, const qov::DbParams& AParams = {})
    {
        return Db().ScalarValue(ASql, AParams).toString();
    }
};
