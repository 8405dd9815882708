#include "engine/files/MatchTransfer.h"
#include "engine/files/RegisterTransfer.h"
#include "storage/db/DatabaseFile.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A source file as a writer of another program left it when it was killed in
// the middle of a transaction: pages of the transaction already in the file
// (it wrote past its cache), and beside it the journal that undoes them.
class ReadOnlySourceTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const QString writer = TempPath(u"writer.qov"_s);
        {
            auto made = OpenNewDatabase(writer);
            ASSERT_TRUE(made);
            ASSERT_TRUE(
                made->Execute(u"INSERT INTO Players (Name,Firstname,Lastname) VALUES ('Ann Lee','Ann','Lee')"_s));
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(writer).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const char* const statements[] = {
            "PRAGMA journal_mode=DELETE",
            "PRAGMA cache_size=10",
            "BEGIN",
            "UPDATE Players SET Name='Changed'",
            "CREATE TABLE Spill (Bytes BLOB)",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400) "
            "INSERT INTO Spill SELECT randomblob(2000) FROM n",
        };
        for (const char* statement : statements)
            ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        FBytes = test::FileBytes(writer);
        FJournalBytes = test::FileBytes(writer + u"-journal"_s);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // The journal is complete (it starts with its mark) and the file holds
        // pages of the transaction: whoever opens the pair to write rolls the
        // file back.
        ASSERT_TRUE(FJournalBytes.startsWith(QByteArray::fromHex("d9d505f920a163d7")));
        ASSERT_GT(FBytes.size(), test::FileBytes(writer).size());
    }

    // The source laid out anew, its header marked closed when AClosed.
    QString Source(bool AClosed)
    {
        const QString source = TempPath(u"source.qov"_s);
        QByteArray bytes = FBytes;
        if (AClosed)
            bytes.replace(0, 15, "Foxpro database");
        test::WriteFileBytes(source, bytes);
        test::WriteFileBytes(source + u"-journal"_s, FJournalBytes);
        return source;
    }

    QByteArray FBytes;
    QByteArray FJournalBytes;
};

// Whatever a read of the source answers, the file and its journal stay as
// they were, byte for byte, and nothing is made beside them.
TEST_F(ReadOnlySourceTest, AFileWithTheJournalOfAnUnfinishedWriteIsNeverRolledBack)
{
    struct Case {
        const char* Name;
        bool Closed;
        std::function<Result<void>(const QString&)> Attempt;
    };
    const auto refusal = [](const auto& AResult) -> Result<void> {
        if (AResult)
            return {};
        return Failure{AResult.error()};
    };
    const Case cases[] = {
        {"in-use check", false,
         [](const QString& ASource) -> Result<void> {
             EXPECT_FALSE(IsFileInUse(ASource));
             EXPECT_EQ(TQovDatabase::DatabaseValidation(ASource), TDbReturnval::rvOpen);
             return Failure{u"checked"_s};
         }},
        {"match import", false, [&](const QString& ASource) { return refusal(OpenMatchSource(ASource, FFile)); }},
        {"match import of a closed file", true,
         [&](const QString& ASource) { return refusal(OpenMatchSource(ASource, FFile)); }},
        {"register import", false,
         [&](const QString& ASource) {
             return refusal(ReadSourcePlayers(ASource, TQovSortOrder::soLastnameFirstname));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString source = Source(c.Closed);
        const QByteArray bytes = test::FileBytes(source);
        const Result<void> attempted = c.Attempt(source);
        ASSERT_FALSE(attempted);
        if (attempted.error() != u"checked"_s) {
            EXPECT_TRUE(attempted.error().contains(u"an unfinished write is left in its journal"_s))
                << attempted.error().toStdString();
        }
        EXPECT_EQ(test::FileBytes(source), bytes);
        EXPECT_EQ(test::FileBytes(source + u"-journal"_s), FJournalBytes);
        EXPECT_EQ(QDir(QFileInfo(source).absolutePath()).entryList({u"source.qov*"_s}, QDir::Files),
                  (QStringList{u"source.qov"_s, u"source.qov-journal"_s}));
    }
}

}  // namespace
