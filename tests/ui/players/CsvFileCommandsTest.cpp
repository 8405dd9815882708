/*
 * Runs the player import and the pairs export on the fixture's register database, with scripted
 * answers in place of a user's. A test queues file choices with Script().Files before the call,
 * because the command raises its question inside that call, and afterwards reads back the requests
 * and messages that were shown. Those records pile up during a test until ClearShown is called, so
 * the import test clears them between its runs while the export test indexes further into the
 * list.
 */
#include "ui/players/CsvFileCommands.h"

#include "platform/TextEncoding.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

using namespace qov;

namespace {

class CsvFileCommandsTest : public RegisterTest {
protected:
    // Joins with CRLF and adds none at the end, so two strings make exactly two lines. A second
    // call reuses in.csv, and WriteOnly cuts the old content off first. The local QFile closes on
    // return, so the bytes are on disk before a command opens the path.
    QString WriteLines(const QStringList& ALines)
    {
        const QString path = TempPath(QStringLiteral("in.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FromUnicode(ALines.join(QStringLiteral("\r\n")), AnsiEncoding));
        return path;
    }
};

TEST_F(CsvFileCommandsTest, ImportFromCsvAsksForTheFileAndReportsTheCounts)
{
    std::vector<std::pair<int, int>> progress;
    // The first line has four fields, the fewest the message below allows, and the second has two.
    // One failure does not undo the other line, so the call still returns 1.
    const QString file = WriteLines({QStringLiteral("0;Anna;Smith;Kent"), QStringLiteral("0;Bad")});
    Script().Files({file});
    EXPECT_EQ(ImportPlayersFromCSV(Db(), [&](int APos, int AMax) { progress.emplace_back(APos, AMax); }, nullptr),
              1);
    const auto requests = Script().Requests<FileRequest>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, QStringLiteral("Import players from CSV file..."));
    EXPECT_TRUE(requests[0].initialDir.endsWith(QStringLiteral("export")));
    // The counts as they were ever written, then each failed line named.
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("1 players imported, 1 failed\r\n"
                                         "Line 2 was not imported: it has 2 fields, a players line 4 to 8.")});
    // A failed line counts as progress too: two lines report 0, 1 and 2 of 2.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));

    Script().ClearShown();
    // No line here is a players line, so the file is refused as a whole with one message and no
    // list of failed lines.
    Script().Files({WriteLines({QStringLiteral("not a players line")})});
    EXPECT_EQ(ImportPlayersFromCSV(Db(), {}, nullptr), 0);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("The file is not a legal Qov import file. Import aborted.")});

    Script().ClearShown();
    // An empty list of files plays a cancelled question: nothing is imported and nothing is shown.
    Script().Files({});
    EXPECT_EQ(ImportPlayersFromCSV(Db(), {}, nullptr), 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(CsvFileCommandsTest, ExportingPairsAsksForTheFileAndKeepsItsFolder)
{
    const Result<TPairsExport> empty = ExportPairsToCSV(Db(), QStringLiteral("p.csv"), QString(), {}, 0);
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), QStringLiteral("List empty, nothing to export !"));
    EXPECT_TRUE(Script().Shown().empty()) << "no question for an empty list";

    // Cancelling also comes back as a failed Result, and only the empty error text tells it from a
    // real failure.
    Script().Files({});
    const Result<TPairsExport> cancelled =
        ExportPairsToCSV(Db(), QStringLiteral("p.csv"), TempPath(QString()), {{QString(), 99}}, 0);
    ASSERT_FALSE(cancelled);
    EXPECT_TRUE(cancelled.error().isEmpty()) << "a cancelled file choice is nothing to show";

    // The file goes to a folder other than the one passed in, so the last check can tell a
    // remembered folder from the given one.
    QDir().mkpath(TempPath(QStringLiteral("out")));
    const QString file = TempPath(QStringLiteral("out/p.csv"));
    Script().Files({file});
    const Result<TPairsExport> written =
        ExportPairsToCSV(Db(), QStringLiteral("p.csv"), TempPath(QString()), {{QString(), 99}}, 0);
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(written.value().Items, 1);
    EXPECT_TRUE(QFileInfo::exists(file));
    const auto requests = Script().Requests<FileRequest>();
    // The empty list asked nothing, so the cancelled run is request 0 and this one is request 1.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].save);
    EXPECT_EQ(requests[1].caption, QStringLiteral("Export pairs to CSV file"));
    EXPECT_EQ(requests[1].fileName, QStringLiteral("p.csv"));

    // Without a folder given the question starts where the last file went.
    Script().Files({});
    static_cast<void>(ExportPairsToCSV(Db(), QStringLiteral("p.csv"), QString(), {{QString(), 99}}, 0));
    // Comparing as QDir rather than as text keeps a trailing slash from making equal folders
    // differ.
    EXPECT_EQ(QDir(Script().Requests<FileRequest>().back().initialDir), QDir(TempPath(QStringLiteral("out"))));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

}  // namespace
