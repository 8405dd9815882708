#include "ui/downloads/ReadyToGoWindow.h"

#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "tests/ui/downloads/WebServiceFixture.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace qov;
using qov::test::FakeHttpServer;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kKentAndEssex =
    "<Players><County Shortname=\"KEN\"><Player sex=\"0\" Firstname=\"Ann\" Lastname=\"Lee\"/>"
    "<Player sex=\"0\" Firstname=\"Cy\" Lastname=\"Moss\"/>"
    "</County><County Shortname=\"ESS\"><Player sex=\"1\" Firstname=\"Bea\" Lastname=\"Hart\"/>"
    "</County></Players>";

// The window on a web service of one division, whose one fixture date holds
// Kent v Essex and Yorks v Lancs of the season 2015. The databases are saved
// into a folder of their own.
class ReadyToGoWindowTest : public test::WebServiceFixture {
protected:
    void SetUp() override
    {
        WebServiceFixture::SetUp();
        Folder = TempPath(u"saved"_s);
        QDir().mkpath(Folder);
        Server.Serve(u"/Divisions.xml"_s, {200, "<Divisions><Division name=\"BICC\">"
                                                "<Divs Div=\"1\" Divname=\"Premier\" Filename=\"premier.xml\"/>"
                                                "<Divs Div=\"2\" Divname=\"Division 1\" Filename=\"div1.xml\"/>"
                                                "</Division></Divisions>"});
        Server.Serve(u"/premier.xml"_s,
                     {200, "<Fixturedates><Division Season=\"2015\"><Fixture date=\"2015-09-01\">"
                           "<match num=\"1\" Filename=\"KenEss.qov\" Home=\"KEN\" Away=\"ESS\">Kent v Essex</match>"
                           "<match num=\"2\" Filename=\"YorLan.qov\" Home=\"YOR\" Away=\"LAN\">Yorks v Lancs</match>"
                           "</Fixture></Division></Fixturedates>"});
        Window = std::make_unique<TfrmRtg>(nullptr, Client());
        Window->OnOpenDatabase = [this](const QString& AFile) { Opened << AFile; };
        ASSERT_TRUE(Settled());
        Window->DownloadFixtures(1);
        ASSERT_TRUE(Settled());
    }

    void TearDown() override
    {
        Window.reset();
        WebServiceFixture::TearDown();
    }

    bool Settled()
    {
        return QTest::qWaitFor([&] { return !Window->Busy(); }, 30000);
    }

    // "Save" of fixture ARow into the file AName of the folder; AOpen answers
    // the question whether to open it (0 "Yes", 1 "No").
    void Save(int ARow, const QString& AName, std::optional<int> AOpen = std::nullopt)
    {
        Script().Files({File(AName)});
        if (AOpen)
            Script().Choose(*AOpen);
        Window->SaveFixtureDatabase(ARow);
        ASSERT_TRUE(Settled());
    }

    QString File(const QString& AName) const { return QDir(Folder).filePath(AName); }
    QStringList FolderFiles() const
    {
        return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The names of the players in the file, sorted.
    static QStringList PlayerNames(const QString& AFile)
    {
        DbConnection db;
        db.SetConnectionString(DatabaseConnectionString(AFile), AFile);
        EXPECT_TRUE(db.Open()) << db.LastError().toStdString();
        QStringList names;
        for (const QString& first : {u"Ann"_s, u"Bea"_s, u"Cy"_s, u"Old"_s})
            if (db.ScalarValue(u"SELECT COUNT(*) FROM Players WHERE Firstname=?"_s, {first}).toInt() > 0)
                names << first;
        EXPECT_EQ(db.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).toInt(), names.size());
        return names;
    }

    // A database of the club's own at AName, holding the player "Old Timer".
    QString OlderDatabase(const QString& AName)
    {
        const QString file = File(AName);
        EXPECT_TRUE(CreateNewDatabaseFile(file));
        DbConnection db;
        db.SetConnectionString(DatabaseConnectionString(file), file);
        EXPECT_TRUE(db.Open());
        EXPECT_TRUE(db.Execute(u"INSERT INTO Players (Firstname, Lastname) VALUES ('Old', 'Timer')"_s));
        return file;
    }

    QString Folder;
    std::unique_ptr<TfrmRtg> Window;
    QStringList Opened;
};

TEST_F(ReadyToGoWindowTest, AFixturesDatabaseHoldsItsCountiesPlayersAndIsOfferedToOpen)
{
    ASSERT_EQ(Window->cmbFilter->count(), 3);
    EXPECT_EQ(Window->cmbFilter->currentText(), u"Premier"_s);
    EXPECT_EQ(Window->strD->Cells(2, 2), u"Yorks v Lancs"_s);
    EXPECT_EQ(Window->strD->Cells(1, 1), u"01.09.2015"_s);
    Server.Serve(u"/Players2015.xml"_s, {200, kKentAndEssex});

    Save(1, u"KenEss.qov"_s, 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text, u"Open database "_s + File(u"KenEss.qov"_s) + u"?"_s);
    EXPECT_EQ(Opened, QStringList{File(u"KenEss.qov"_s)});
    EXPECT_EQ(Window->labState->text(), u"3 players saved in "_s + File(u"KenEss.qov"_s));
    EXPECT_EQ(PlayerNames(File(u"KenEss.qov"_s)), (QStringList{u"Ann"_s, u"Bea"_s, u"Cy"_s}));
    DbConnection db;
    db.SetConnectionString(DatabaseConnectionString(File(u"KenEss.qov"_s)), File(u"KenEss.qov"_s));
    ASSERT_TRUE(db.Open());
    EXPECT_EQ(db.ScalarValue(u"SELECT COUNT(*) FROM Players AS P JOIN Teams AS T ON T.Id=P.Team "
                             "WHERE T.ShortName IN ('KEN','ESS') AND T.County=1"_s)
                  .toInt(),
              3);
}

// A division whose fixtures cannot be loaded is told; the fixtures shown
// stay, and so does the division they are of.
TEST_F(ReadyToGoWindowTest, AFailedFixtureListKeepsTheDivisionShown)
{
    Window->cmbFilter->setCurrentIndex(2);
    Q_EMIT Window->cmbFilter->activated(2);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts().constFirst().contains(u"404"_s));
    EXPECT_EQ(Window->cmbFilter->currentText(), u"Premier"_s);
    EXPECT_EQ(Window->strD->Cells(2, 2), u"Yorks v Lancs"_s);
}

// Saved over a file of the club's own under another name than proposed: the
// file becomes the fixture's database alone, with no side file of the old one
// or of the making left beside it, and the question names it.
TEST_F(ReadyToGoWindowTest, SavingOverAnExistingFileReplacesItWhole)
{
    Server.Serve(u"/Players2015.xml"_s, {200, kKentAndEssex});
    const QString file = OlderDatabase(u"Club.qov"_s);
    {
        // While another connection holds it, it is not replaced.
        DbConnection holder;
        holder.SetConnectionString(DatabaseConnectionString(file), file);
        ASSERT_TRUE(holder.Open());
        const QByteArray before = test::FileBytes(file);
        Save(1, u"Club.qov"_s);
        ASSERT_EQ(Script().MessageTexts().size(), 1);
        EXPECT_EQ(Script().MessageTexts().constFirst(),
                  u"The file "_s + file + u" is in use and cannot be replaced."_s);
        EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty());
        EXPECT_EQ(test::FileBytes(file), before);
        EXPECT_FALSE(FolderFiles().join(u' ').contains(u".new"_s)) << FolderFiles().join(u' ').toStdString();
    }
    ASSERT_EQ(PlayerNames(file), QStringList{u"Old"_s});
    // Side files a killed program left beside the old file.
    test::WriteFileBytes(file + u"-wal"_s, QByteArray(64, 'w'));
    test::WriteFileBytes(file + u"-shm"_s, QByteArray(64, 's'));

    Script().ClearShown();
    Save(1, u"Club.qov"_s, 1);
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text, u"Open database "_s + file + u"?"_s);
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(FolderFiles(), QStringList{u"Club.qov"_s});
    EXPECT_EQ(PlayerNames(file), (QStringList{u"Ann"_s, u"Bea"_s, u"Cy"_s}));
}

// A players list without one of the two counties: the database holds the
// other, and the operator is told which county is missing.
TEST_F(ReadyToGoWindowTest, ACountyMissingFromThePlayersListIsTold)
{
    Server.Serve(u"/Players2015.xml"_s,
                 {200, "<Players><County Shortname=\"ESS\"/><County Shortname=\"KEN\">"
                       "<Player sex=\"0\" Firstname=\"Ann\" Lastname=\"Lee\"/></County></Players>"});
    Save(1, u"KenEss.qov"_s, 1);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"The players list of season 2015 holds no players of ESS: "_s
                                                   + File(u"KenEss.qov"_s) + u" holds the players of KEN only."_s});
    EXPECT_EQ(Window->labState->text(), u"1 player saved in "_s + File(u"KenEss.qov"_s));
    EXPECT_EQ(PlayerNames(File(u"KenEss.qov"_s)), QStringList{u"Ann"_s});
}

// A save that fails makes no file and leaves a file of the name as it was.
TEST_F(ReadyToGoWindowTest, AFailedSaveLeavesNoFileAndAnOlderFileUntouched)
{
    const struct {
        const char* Case;
        FakeHttpServer::Reply Players;
        const char* Told;
    } cases[] = {
        {"players list missing", {404, "not here"}, "404"},
        {"neither county listed",
         {200, "<Players><County Shortname=\"YOR\"><Player Firstname=\"Di\"/></County></Players>"},
         "holds no players of KEN or ESS: no database was made."},
        {"players list broken", {200, "<Players><County"}, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Case);
        Server.Serve(u"/Players2015.xml"_s, test.Players);
        Script().ClearShown();
        Save(1, u"KenEss.qov"_s);
        ASSERT_EQ(Script().MessageTexts().size(), 1);
        EXPECT_TRUE(Script().MessageTexts().constFirst().contains(QLatin1StringView(test.Told)))
            << Script().MessageTexts().constFirst().toStdString();
        EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty());
        EXPECT_TRUE(FolderFiles().isEmpty()) << FolderFiles().join(u' ').toStdString();

        const QString file = OlderDatabase(u"Club.qov"_s);
        const QByteArray before = test::FileBytes(file);
        Save(1, u"Club.qov"_s);
        EXPECT_EQ(test::FileBytes(file), before);
        EXPECT_EQ(FolderFiles(), QStringList{u"Club.qov"_s});
        EXPECT_TRUE(QFile::remove(file));
    }
    EXPECT_TRUE(Opened.isEmpty());
}

}  // namespace
