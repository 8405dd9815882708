/*
 * Drives the download window against a fake web service, from loading a list to opening the
 * unpacked database. A test serves a list and mostly an archive too, starts the work and waits
 * with Settled() before it looks at the grid, the messages and the folder. The window's open
 * callback records the path and category in Opened, so no database window is needed. Answers to
 * questions are given to Script() before the step that asks.
 */
#include "ui/downloads/DownloadWindow.h"

#include "platform/Zip.h"
#include "storage/db/DatabaseFile.h"
#include "tests/support/NonFiles.h"
#include "tests/ui/downloads/WebServiceFixture.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class DownloadWindowTest : public test::WebServiceFixture {
protected:
    void SetUp() override
    {
        WebServiceFixture::SetUp();
        Window = std::make_unique<TfrmDownload>(nullptr, Client());
        Window->OnOpenDatabase = [this](const QString& ADatabase, int ACategory) {
            Opened << ADatabase + u':' + QString::number(ACategory);
        };
    }

    void TearDown() override
    {
        // The window goes first, while the program folder and the settings of the fixture are
        // still in place.
        Window.reset();
        WebServiceFixture::TearDown();
    }

    // Runs the event loop until the window is idle, for at most 30 seconds. It returns false on a
    // timeout, hence the ASSERT_TRUE around its calls.
    bool Settled() { return QTest::qWaitFor([&] { return !Window->Busy(); }, 30000); }

    // A zip archive of a database of AFiller after the header.
    QByteArray DatabaseArchive(const QString& AName, const QByteArray& AFiller = QByteArray(100, '\0'))
    {
        const QString database = TempPath(AName);
        QFile out(database);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The literal has 15 characters and an explicit zero byte, so the header is 16 bytes long;
        // the size check of the large archive counts on that.
        out.write(QByteArrayLiteral("SQLite format 3\0") + AFiller);
        // Closed before zipping, so that the buffered bytes are on disk when the archive is made.
        out.close();
        const QString archive = TempPath(AName + u".zip"_s);
        EXPECT_TRUE(ZipAddFile(archive, database, AName));
        QFile in(archive);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    std::unique_ptr<TfrmDownload> Window;
    QStringList Opened;
};

TEST_F(DownloadWindowTest, AListIsShownGroupedAndADoubleClickOpensTheDatabaseItDownloaded)
{
    // The service lists Kent first, but Premier is expected on row 1 and Division 1 on row 3.
    // Premier's later match comes after that, so the grouping is by date and then by division.
    // Three headings and three files make file number 3 land on row 6.
    Server.Serve(u"/biccrtg.csv"_s, {200, "<START>\n"
                                          "07.03.2026;kent.zip;Kent v Essex;2;Division 1;2026\n"
                                          "07.03.2026;avon.zip;Avon v Dorset;1;Premier;2026\n"
                                          "14.03.2026;dorset.zip;Dorset v Kent;1;Premier;2026\n"});
    Server.Serve(u"/bicc/PD/avon.zip"_s, {200, DatabaseArchive(u"avon.qov"_s)});
    Window->LoadDownloadList(5);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Window->labCount->text(), u"3 files"_s);
    const TQovGrid& grid = *Window->strGrid;
    EXPECT_EQ(grid.Cells(2, 1), u"Premier"_s);
    EXPECT_EQ(grid.Cells(1, 1), u"Match date"_s);
    EXPECT_EQ(grid.Cells(2, 2), u"Avon v Dorset"_s);
    EXPECT_EQ(grid.Cells(1, 2), u"07.03.2026"_s);
    EXPECT_EQ(grid.Cells(2, 3), u"Division 1"_s);
    EXPECT_EQ(grid.Cells(0, 6), u"3"_s);
    EXPECT_FALSE(grid.isColumnHidden(1));

    // A heading row downloads nothing.
    Window->DownloadDatabase(1, true);
    EXPECT_FALSE(Window->Busy());
    Window->DownloadDatabase(2, true);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'\n').toStdString();
    // Stops the test unless the database folder lies in its own program folder, before files there
    // are checked.
    ASSERT_TRUE(GetDatabaseFolder().startsWith(Program));
    const QString database = QDir(GetDatabaseFolder()).filePath(u"avon.qov"_s);
    EXPECT_EQ(Opened, QStringList{database + u":5"_s});
    EXPECT_TRUE(QFile::exists(database));
    // Opened at once, the archive is not kept.
    EXPECT_FALSE(QFile::exists(QDir(GetDatabaseFolder()).filePath(u"avon.zip"_s)));

    // Again: the file there is replaced only on "Yes".
    Script().Choose(1);
    Window->DownloadDatabase(2, true);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text,
              u"File avon.qov exists. Do you want to overwrite the file ?"_s);
    // The answer 1 declines, so the count stays at the one opening of the first download.
    EXPECT_EQ(Opened.size(), 1);
}

// A database name taken by a pipe is no file to overwrite: nothing is asked,
// the install is refused naming it, and no staging folder stays.
TEST_F(DownloadWindowTest, ADatabaseNameTakenByAPipeIsRefusedWithoutAQuestion)
{
    Server.Serve(u"/qovdbs.csv"_s, {200, "open.zip;Open;2026;1\n"});
    Server.Serve(u"/download/db/open.zip"_s, {200, DatabaseArchive(u"open.qov"_s)});
    const test::NonFile pipe(test::NonFile::Kind::Pipe, QDir(GetDatabaseFolder()).filePath(u"open.qov"_s));
    Window->LoadDownloadList(1);
    ASSERT_TRUE(Settled());
    Window->DownloadDatabase(2, true);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty());
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"%1 is a pipe, not a file."_s.arg(pipe.Path())});
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(pipe.Unchanged());
    EXPECT_EQ(test::NamesIn(GetDatabaseFolder()), QStringList{u"open.qov"_s});
}

// A database archive is a download, not a page: one past the page limit
// arrives whole.
TEST_F(DownloadWindowTest, AnArchiveLargerThanAPageIsDownloaded)
{
    // Random bytes hardly compress, so the archive stays about as large as the filler. The fixed
    // seed gives the same bytes in every run, and 5,700,000 divides by 4, so fillRange leaves no
    // byte unset.
    QByteArray filler(5'700'000, Qt::Uninitialized);
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(filler.data()), filler.size() / int(sizeof(quint32)));
    const QByteArray archive = DatabaseArchive(u"open.qov"_s, filler);
    // Guards the premise: with an archive below the limit the test would pass without proving
    // anything.
    ASSERT_GT(archive.size(), HttpPageLimit);
    Server.Serve(u"/qovdbs.csv"_s, {200, "open.zip;Open;2026;1\n"});
    Server.Serve(u"/download/db/open.zip"_s, {200, archive});
    Window->LoadDownloadList(1);
    ASSERT_TRUE(Settled());
    Window->DownloadDatabase(2, true);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'\n').toStdString();
    const QString database = QDir(GetDatabaseFolder()).filePath(u"open.qov"_s);
    EXPECT_EQ(Opened, QStringList{database + u":1"_s});
    EXPECT_EQ(QFileInfo(database).size(), 16 + filler.size());
}

// The plain kinds are undated: their rows show no date.
TEST_F(DownloadWindowTest, APlainListShowsNoDate)
{
    Server.Serve(u"/qovdbs.csv"_s, {200, "open.zip;Open;2026;1\nmasters.zip;Masters;2025;1\n"});
    Window->LoadDownloadList(1);
    ASSERT_TRUE(Settled());
    const TQovGrid& grid = *Window->strGrid;
    ASSERT_EQ(grid.Cells(2, 2), u"Open"_s);
    // The two files differ in their year and stand on rows 2 and 4, with a row before each. The
    // loop below therefore covers those rows as well.
    ASSERT_EQ(grid.Cells(2, 4), u"Masters"_s);
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(grid.Cells(1, row), QString()) << row;
    EXPECT_TRUE(grid.isColumnHidden(1));
}

TEST_F(DownloadWindowTest, AFailedDownloadIsToldAndTheWindowStaysUsable)
{
    Server.Serve(u"/qovdbs.csv"_s, {200, "open.zip;Open;2026;1\n"});
    // The status is 200, so the failure has to be found in the content and not in the reply code.
    Server.Serve(u"/download/db/open.zip"_s, {200, "<html>not here</html>"});
    Window->LoadDownloadList(1);
    ASSERT_TRUE(Settled());
    Window->DownloadDatabase(2, true);
    // Closing waits for the download.
    QCloseEvent close;
    // Sent without running the event loop after the start, so the download is still under way when
    // the window has to refuse.
    QCoreApplication::sendEvent(Window.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(Script().MessageTexts().isEmpty());
    EXPECT_TRUE(Script().MessageTexts().contains(u"Wait for download to complete before you close the screen !"_s));
    EXPECT_TRUE(Script().MessageTexts().last().contains(u"no zip archive"_s)) << Script().MessageTexts().last().toStdString();
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(QDir(GetDatabaseFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .filter(u"open"_s)
                    .isEmpty());
    // A missing list is told and leaves the list shown, and the category
    // chosen goes back to the one whose list it is.
    ASSERT_EQ(Window->cmbFilter->currentIndex(), 1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it itself.
    Window->cmbFilter->setCurrentIndex(3);
    Q_EMIT Window->cmbFilter->activated(3);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Script().MessageTexts().last().contains(u"404"_s));
    EXPECT_EQ(Window->strGrid->Cells(2, 2), u"Open"_s);
    EXPECT_EQ(Window->cmbFilter->currentIndex(), 1);
    EXPECT_EQ(Window->cmbFilter->currentText(), u"International Tournaments"_s);
}

}  // namespace
