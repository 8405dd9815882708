#pragma once

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <memory>

// A database file with every table, made by the program's own schema code in
// the test's temporary folder, open on a connection that is also the shared
// one for the routines that use it.
class MatchDatabaseTest : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        FFile = TempPath(QStringLiteral("matches.qov"));
        FConnection = OpenNewDatabase(FFile);
        ASSERT_TRUE(FConnection);
        qov::SetSharedConnection(FConnection.get());
    }

    void TearDown() override
    {
        qov::SetSharedConnection(nullptr);
        FConnection.reset();
        TestEnvironment::TearDown();
    }

    // A new database file with every table, and a connection open on it.
    static std::unique_ptr<qov::DbConnection> OpenNewDatabase(const QString& AFile)
    {
        {
            qov::TQovDatabase database;
            if (!database.CreateDatabase(AFile, false) || !database.CreateAllTables(true))
                return nullptr;
        }
        auto connection = qov::NewConnection();
        connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
        if (!connection->Open())
            return nullptr;
        return connection;
    }

    // A second connection on the file that holds the write lock, as another
    // program in the middle of a write would, until it is destroyed. The
    // test's own connection stops waiting for the lock at once.
    std::unique_ptr<qov::DbConnection> HoldWriteLock()
    {
        EXPECT_TRUE(FConnection->Execute(QStringLiteral("PRAGMA busy_timeout=0")));
        auto other = qov::NewConnection();
        other->SetConnectionString(QStringLiteral("Data Source=") + FFile + u';');
        EXPECT_TRUE(other->Open());
        EXPECT_TRUE(other->Execute(QStringLiteral("BEGIN IMMEDIATE"))) << other->LastError().toStdString();
        return other;
    }

    qov::DbConnection& Db() { return *FConnection; }
    std::unique_ptr<qov::DbQuery> Query() { return std::make_unique<qov::DbQuery>(FConnection.get()); }

    // The first value of a statement, as a number.
    qint64 Number(const QString& ASql, const qov::DbParams& AParams = {})
    {
        return FConnection->ScalarValue(ASql, AParams).toLongLong();
    }

    void Exec(const QString& ASql, const qov::DbParams& AParams = {})
    {
        ASSERT_TRUE(FConnection->Execute(ASql, AParams)) << ASql.toStdString() << ": "
                                                         << FConnection->LastError().toStdString();
    }

    QString FFile;
    std::unique_ptr<qov::DbConnection> FConnection;
};
