/*
 * Runs the static routines of TQovUtil on a match database: listing players, recasing their names,
 * creating tables and keeping pictures in the Gfx table. QovUtilDatabase is the fixture, which
 * adds the rows and picture files. The routines return results that carry either a value or an
 * error text, and many tests check that a closed connection, a locked file or a table of the wrong
 * shape gives an error and leaves the data as it was. Tests that drop or replace a table do so
 * late, since the fixture's later calls use the same database.
 */
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

class QovUtilDatabase : public MatchDatabaseTest {
protected:
    void AddPlayers()
    {
        // The club names sort in the opposite order to their ids, so a listing sorted by team id
        // would fail.
        Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Beta Club','BC'),(102,'Alpha Club','AC')"_s);
        // Two players share the last name Adams, so the first name has to settle their order. Team
        // 999 does not exist, which keeps player 4 out of the listings below.
        Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname,Team,Playertype) VALUES "
             u"(1,'Cy Adams','Cy','Adams',101,0),(2,'Al Brown','Al','Brown',102,1),(3,'Bo Adams','Bo','Adams',102,0),"
             u"(4,'No Team','No','Team',999,0)"_s);
    }

    // Gives one text per player in id order, with bars between the fields, so that an empty first
    // name stays visible as a leading bar.
    QStringList Names()
    {
        QStringList names;
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT Firstname,Lastname,Name FROM Players ORDER BY Id"_s));
        for (query->First(); !query->Eof(); query->Next())
            names << query->AsString(u"Firstname"_s) + u'|' + query->AsString(u"Lastname"_s) + u'|'
                         + query->AsString(u"Name"_s);
        return names;
    }

    QString PictureFile(const QString& AName, const QSize& ASize, QColor AColour)
    {
        QImage image(ASize, QImage::Format_RGB32);
        image.fill(AColour);
        const QString file = TempPath(AName);
        // QImage takes the file format from the suffix of the name.
        EXPECT_TRUE(image.save(file));
        return file;
    }
};

TEST_F(QovUtilDatabase, PlayersRecordsetByTypeAndOrder)
{
    AddPlayers();
    struct Case {
        int playerType;
        qov::TQovSortOrder order;
        QList<int> ids;
    };
    // Type -1 lists every type. By last name Bo Adams (3) and Cy Adams (1) come before Al Brown
    // (2). By team, Alpha Club's players 2 and 3 come before Beta Club's 1, and the name order
    // within the team decides between 2,3 and 3,2. Type 5 has no players and gives an empty
    // listing, not an error.
    const Case cases[] = {
        {-1, qov::TQovSortOrder::soLastnameFirstname, {3, 1, 2}},
        {-1, qov::TQovSortOrder::soFirstnameLastname, {2, 3, 1}},
        {-1, qov::TQovSortOrder::soTeamFirstLastname, {2, 3, 1}},
        {-1, qov::TQovSortOrder::soTeamLastFirstname, {3, 2, 1}},
        {0, qov::TQovSortOrder::soLastnameFirstname, {3, 1}},
        {1, qov::TQovSortOrder::soLastnameFirstname, {2}},
        {5, qov::TQovSortOrder::soLastnameFirstname, {}},
    };
    for (const Case& c : cases) {
        auto listed = TQovUtil::GetPlayersRecordset(Db(), c.playerType, c.order);
        ASSERT_TRUE(listed.ok()) << listed.error().toStdString();
        const auto& players = listed.value();
        QList<int> ids;
        for (players->First(); !players->Eof(); players->Next())
            ids << players->AsInteger(u"Id"_s);
        EXPECT_EQ(ids, c.ids) << "type " << c.playerType << " order " << int(c.order);
    }
    auto listed = TQovUtil::GetPlayersRecordset(Db(), 1, qov::TQovSortOrder::soLastnameFirstname);
    ASSERT_TRUE(listed.ok());
    const auto& players = listed.value();
    // Name holds the team's name here, not the player's, and the first row can be read without a
    // call to First.
    EXPECT_EQ(players->AsString(u"Name"_s), u"Alpha Club"_s);
    EXPECT_EQ(players->AsString(u"Shortname"_s), u"AC"_s);

    auto closed = qov::NewConnection();
    const auto unopened = TQovUtil::GetPlayersRecordset(*closed, -1, qov::TQovSortOrder::soLastnameFirstname);
    ASSERT_FALSE(unopened.ok());
    EXPECT_EQ(unopened.error(), u"Connection not connected !"_s);
    // The listing needs the team names, so without the table it fails and the error names Teams.
    // This comes last because the listing can't work afterwards.
    Exec(u"DROP TABLE Teams"_s);
    const auto unread = TQovUtil::GetPlayersRecordset(Db(), -1, qov::TQovSortOrder::soLastnameFirstname);
    ASSERT_FALSE(unread.ok());
    EXPECT_TRUE(unread.error().contains(u"Teams"_s)) << unread.error().toStdString();
}

TEST_F(QovUtilDatabase, CapitalizePlayernamesInEachCase)
{
    // The stored Name is x throughout, so the full names below must have been put together from
    // the first and last names. A doubled apostrophe is one apostrophe in SQL.
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (1,'x','JEAN-PIERRE','DUPONT'),"
         u"(2,'x','anne marie','o''neil-smith'),(3,'x','émile','ØSTERGAARD'),(4,'x','','lee'),"
         u"(5,'x','chloé','D''ANGELO')"_s);

    // The capitals of the register's one capitalisation: after an
    // apostrophe too, as the team names have them.
    ASSERT_TRUE(TQovUtil::CapitalizePlayernames(Db(), qov::TQovCharcase::ccCapitalize));
    // The full name is first name, space, last name, so an empty first name leaves a space in
    // front of Lee.
    EXPECT_EQ(
        Names(),
        QStringList({u"Jean-Pierre|Dupont|Jean-Pierre Dupont"_s, u"Anne Marie|O'Neil-Smith|Anne Marie O'Neil-Smith"_s,
                     u"Émile|Østergaard|Émile Østergaard"_s, u"|Lee| Lee"_s, u"Chloé|D'Angelo|Chloé D'Angelo"_s}));

    // The accented letters must change too; SQLite's built-in UPPER handles ASCII letters only.
    ASSERT_TRUE(TQovUtil::CapitalizePlayernames(Db(), qov::TQovCharcase::ccUpper));
    EXPECT_EQ(
        Names(),
        QStringList({u"JEAN-PIERRE|DUPONT|JEAN-PIERRE DUPONT"_s, u"ANNE MARIE|O'NEIL-SMITH|ANNE MARIE O'NEIL-SMITH"_s,
                     u"ÉMILE|ØSTERGAARD|ÉMILE ØSTERGAARD"_s, u"|LEE| LEE"_s, u"CHLOÉ|D'ANGELO|CHLOÉ D'ANGELO"_s}));

    // The run before left the names in capitals, so one row is put back to small letters to show
    // what the next mode changes.
    Exec(u"UPDATE Players SET Firstname='émile',Lastname='østergaard' WHERE Id=3"_s);
    ASSERT_TRUE(TQovUtil::CapitalizePlayernames(Db(), qov::TQovCharcase::ccCapitalizeUpper));
    // The last name goes to capitals. The first name gets its initials raised while its other
    // letters stay: émile becomes Émile, but JEAN-PIERRE is not lowered as ccCapitalize did.
    EXPECT_EQ(
        Names(),
        QStringList({u"JEAN-PIERRE|DUPONT|JEAN-PIERRE DUPONT"_s, u"ANNE MARIE|O'NEIL-SMITH|ANNE MARIE O'NEIL-SMITH"_s,
                     u"Émile|ØSTERGAARD|Émile ØSTERGAARD"_s, u"|LEE| LEE"_s, u"CHLOÉ|D'ANGELO|CHLOÉ D'ANGELO"_s}));

    qov::DbConnection closed;
    EXPECT_EQ(TQovUtil::CapitalizePlayernames(closed, qov::TQovCharcase::ccUpper).error(),
              u"Connection not connected !"_s);
    // The override cursor must be gone after the failed call as well as after the ones that
    // worked.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass stays";
}

TEST_F(QovUtilDatabase, CapitalizePlayernamesChangesNothingWhenItFails)
{
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (1,'JOHN SMITH','JOHN','SMITH')"_s);
    // A trigger that refuses the second row's update makes the whole task fail.
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (2,'ANN LEE','ANN','LEE')"_s);
    // ABORT undoes just the statement that failed, so a change to row 1 made by an earlier
    // statement goes away only through a rollback of the transaction.
    Exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON Players WHEN OLD.Id=2 BEGIN SELECT RAISE(ABORT,'no'); END"_s);
    EXPECT_FALSE(TQovUtil::CapitalizePlayernames(Db(), qov::TQovCharcase::ccCapitalize));
    EXPECT_EQ(Names(), QStringList({u"JOHN|SMITH|JOHN SMITH"_s, u"ANN|LEE|ANN LEE"_s}));
}

TEST_F(QovUtilDatabase, CapitalizePlayernamesWritesNothingWhileAnotherConnectionWrites)
{
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (1,'JOHN SMITH','JOHN','SMITH')"_s);
    // Kept in a variable because the lock lasts as long as this object.
    const auto writer = HoldWriteLock();
    for (const auto charcase : {qov::TQovCharcase::ccCapitalize, qov::TQovCharcase::ccUpper,
                                qov::TQovCharcase::ccCapitalizeUpper})
        EXPECT_FALSE(TQovUtil::CapitalizePlayernames(Db(), charcase));
    // The lock is still held here; it stops writing but not this read.
    EXPECT_EQ(Names(), QStringList({u"JOHN|SMITH|JOHN SMITH"_s}));
}

TEST_F(QovUtilDatabase, TableExistAndCreateTable)
{
    // Each fallback is the opposite of the expected answer, so a failed check can't pass for a
    // right one. Table names match in any case.
    EXPECT_TRUE(TQovUtil::TableExist(u"gfx"_s, Db()).valueOr(false));
    EXPECT_TRUE(TQovUtil::TableExist(u"SAVEDLEGS"_s, Db()).valueOr(false));
    EXPECT_FALSE(TQovUtil::TableExist(u"Extra"_s, Db()).valueOr(true));
    // SQLite keeps this table for itself, and it is not reported as one of the database's tables.
    EXPECT_FALSE(TQovUtil::TableExist(u"sqlite_sequence"_s, Db()).valueOr(true));
    const auto closed = qov::NewConnection();
    EXPECT_EQ(TQovUtil::TableExist(u"Gfx"_s, *closed).error(), u"Connection not connected !"_s);

    qov::TQovFieldList fields;
    // For a long field the number is the default: a row inserted with just a Label reads 7 in
    // Count.
    qov::DeclareField(fields, qov::qftLong, u"Count"_s, 7, QString());
    qov::DeclareField(fields, qov::qftText, u"Label"_s, 20, QString());
    qov::DeclareField(fields, qov::qftBitTrue, u"Active"_s, 0, QString());
    qov::DeclareField(fields, qov::qftLongBinary, u"Data"_s, 0, QString());
    EXPECT_TRUE(TQovUtil::CreateTable(u"Extra"_s, fields, Db()));
    EXPECT_TRUE(TQovUtil::TableExist(u"extra"_s, Db()).valueOr(false));
    // An ID column comes before the declared fields, and it numbers the two rows below without
    // being named in the insert.
    EXPECT_EQ(Db().ColumnNames(u"Extra"_s).value_or(QStringList()),
              QStringList({u"ID"_s, u"Count"_s, u"Label"_s, u"Active"_s, u"Data"_s}));
    Exec(u"INSERT INTO Extra (Label) VALUES ('a')"_s);
    Exec(u"INSERT INTO Extra (Label) VALUES ('b')"_s);
    EXPECT_EQ(Number(u"SELECT Count FROM Extra WHERE Label='a'"_s), 7);
    // A qftBitTrue field defaults to true, which is stored as -1.
    EXPECT_EQ(Number(u"SELECT Active FROM Extra WHERE Label='a'"_s), -1);
    EXPECT_EQ(Number(u"SELECT MAX(ID) FROM Extra"_s), 2);

    // Creating a table that exists already is an error and not a silent success.
    EXPECT_FALSE(TQovUtil::CreateTable(u"Extra"_s, fields, Db()));
    EXPECT_FALSE(TQovUtil::CreateTable(u"Other"_s, fields, *closed));
}

TEST_F(QovUtilDatabase, PicturesAreStoredOncePerType)
{
    const QString red = PictureFile(u"red.png"_s, {3, 2}, Qt::red);
    const QString blue = PictureFile(u"blue picture.png"_s, {5, 4}, Qt::blue);

    const int id = TQovUtil::SavePictureToDatabase(red, 1, Db()).valueOr(0);
    EXPECT_GT(id, 0);
    // The name is kept without its folder.
    EXPECT_EQ(TQovUtil::PicName(1, Db()).valueOr(QString()), u"red.png"_s);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Picext FROM Gfx WHERE Id=?"_s, {id}).toString(), u".png"_s);
    QImage loaded = TQovUtil::LoadPictureFromDatabase(1, Db()).valueOr(QImage());
    EXPECT_EQ(loaded.size(), QSize(3, 2));
    // The last pixel of a 3 by 2 picture, so the picture has come back to its far corner.
    EXPECT_EQ(loaded.pixelColor(2, 1), QColor(Qt::red));

    // The same type again keeps one row, now holding the second picture.
    EXPECT_EQ(TQovUtil::SavePictureToDatabase(blue, 1, Db()).valueOr(0), id);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Gfx WHERE Pictype=1"_s), 1);
    EXPECT_EQ(TQovUtil::PicName(1, Db()).valueOr(QString()), u"blue picture.png"_s);
    loaded = TQovUtil::LoadPictureFromDatabase(1, Db()).valueOr(QImage());
    EXPECT_EQ(loaded.size(), QSize(5, 4));
    EXPECT_EQ(loaded.pixelColor(0, 0), QColor(Qt::blue));

    // Another type is a row of its own.
    const int other = TQovUtil::SavePictureToDatabase(red, 2, Db()).valueOr(0);
    EXPECT_GT(other, 0);
    EXPECT_NE(other, id);
    EXPECT_TRUE(TQovUtil::ClearPic(1, Db()));
    // With this fallback an error would read as failed, so the empty text means that no picture
    // was found. The 1 by 1 image below does the same for loading, since it is not null.
    EXPECT_EQ(TQovUtil::PicName(1, Db()).valueOr(u"failed"_s), QString());
    EXPECT_TRUE(TQovUtil::LoadPictureFromDatabase(1, Db()).valueOr(QImage(1, 1, QImage::Format_RGB32)).isNull());
    EXPECT_EQ(TQovUtil::PicName(2, Db()).valueOr(QString()), u"red.png"_s);

    // A picture file that doesn't exist gives 0 as a value; an error would give the fallback -1.
    // The one row left is that of type 2.
    EXPECT_EQ(TQovUtil::SavePictureToDatabase(TempPath(u"missing.png"_s), 3, Db()).valueOr(-1), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Gfx"_s), 1);
}

TEST_F(QovUtilDatabase, PicturesWithoutTableOrQuery)
{
    Exec(u"DROP TABLE Gfx"_s);
    EXPECT_EQ(TQovUtil::PicName(1, Db()).valueOr(u"failed"_s), QString());
    EXPECT_TRUE(TQovUtil::LoadPictureFromDatabase(1, Db()).valueOr(QImage(1, 1, QImage::Format_RGB32)).isNull());
    // With no table there is nothing to remove, which counts as success, and the check below shows
    // that none of these calls made the table.
    EXPECT_TRUE(TQovUtil::ClearPic(1, Db()));
    EXPECT_FALSE(TQovUtil::TableExist(u"Gfx"_s, Db()).valueOr(true));

    // Storing a picture makes the table again.
    const QString green = PictureFile(u"green.png"_s, {2, 2}, Qt::green);
    EXPECT_GT(TQovUtil::SavePictureToDatabase(green, 4, Db()).valueOr(0), 0);
    EXPECT_EQ(Db().ColumnNames(u"Gfx"_s).value_or(QStringList()),
              QStringList({u"ID"_s, u"Pict"_s, u"Picext"_s, u"Pictype"_s, u"Picname"_s}));
    EXPECT_EQ(TQovUtil::LoadPictureFromDatabase(4, Db()).valueOr(QImage()).pixelColor(1, 1), QColor(Qt::green));

    // A closed connection reads and writes nothing, and says so.
    const auto closed = qov::NewConnection();
    const QString notConnected = u"Connection not connected !"_s;
    EXPECT_EQ(TQovUtil::SavePictureToDatabase(green, 4, *closed).error(), notConnected);
    EXPECT_EQ(TQovUtil::PicName(4, *closed).error(), notConnected);
    EXPECT_EQ(TQovUtil::ClearPic(4, *closed).error(), notConnected);
    EXPECT_EQ(TQovUtil::LoadPictureFromDatabase(4, *closed).error(), notConnected);
    // The one row is the green picture stored above, untouched by the calls on the closed
    // connection.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Gfx"_s), 1);

    // A table that cannot be read is reported, not drawn as no picture.
    Exec(u"DROP TABLE Gfx"_s);
    // This table lacks the columns for type, name and extension, so it exists but can't answer the
    // query.
    Exec(u"CREATE TABLE Gfx (ID INTEGER PRIMARY KEY, Pict BLOB)"_s);
    EXPECT_FALSE(TQovUtil::LoadPictureFromDatabase(4, Db()));
}

TEST_F(QovUtilDatabase, PictureFailuresAreReported)
{
    const QString green = PictureFile(u"green.png"_s, {2, 2}, Qt::green);
    ASSERT_GT(TQovUtil::SavePictureToDatabase(green, 4, Db()).valueOr(0), 0);

    // A picture that cannot be read (a folder of that name) stores nothing.
    const QString folder = TempPath(u"folder.png"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The path exists but can't be read as a file, which is an error, unlike the missing file that
    // gave 0.
    const Result<int> unread = TQovUtil::SavePictureToDatabase(folder, 5, Db());
    EXPECT_TRUE(unread.error().startsWith(u"Cannot read "_s)) << unread.error().toStdString();
    const QString locked = PictureFile(u"locked.png"_s, {2, 2}, Qt::red);

    // While another writer holds the file the picture is neither stored
    // nor removed, and both say so.
    {
        // The inner block ends the lock, so the calls after it fail or succeed for reasons of
        // their own.
        const auto writer = HoldWriteLock();
        EXPECT_FALSE(TQovUtil::SavePictureToDatabase(locked, 5, Db()));
        EXPECT_FALSE(TQovUtil::ClearPic(4, Db()));
    }
    // The row of type 4 survived the refused removal, and the picture for type 5 was not added.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Gfx"_s), 1);

    // A Gfx table of another shape (no picture type) fails every routine
    // instead of passing for "no picture".
    Exec(u"ALTER TABLE Gfx RENAME TO GfxKept"_s);
    Exec(u"CREATE TABLE Gfx (ID INTEGER PRIMARY KEY, Pict BLOB)"_s);
    // The error names the column that could not be found.
    EXPECT_TRUE(TQovUtil::PicName(4, Db()).error().contains(u"Pictype"_s));
    EXPECT_FALSE(TQovUtil::ClearPic(4, Db()));
    EXPECT_FALSE(TQovUtil::SavePictureToDatabase(green, 4, Db()));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Gfx"_s), 0);
    // The renamed table still has its row, so the failed calls touched neither table.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM GfxKept"_s), 1);
}

TEST_F(QovUtilDatabase, SuperLeagueMaxValueFollowsTheSetting)
{
    EXPECT_EQ(TQovUtil::SuperLeagueMaxValue(), 177);
    // The setting changes between two calls in one test, so the value has to be looked up on each
    // call.
    Setting::Max177.Write(true);
    EXPECT_EQ(TQovUtil::SuperLeagueMaxValue(), 169);
}
