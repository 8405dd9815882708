#pragma once

#include "core/DatabaseFile.h"
#include "core/ProgramFolders.h"
#include "core/QovDatabase.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <memory>

// A program folder inside the test's temporary folder (the database folder,
// the template file and the flags file lie there), and the means to look at
// database files from outside the code under test.
class DatabaseFileTest : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        FProgram = TempPath(QStringLiteral("program")) + u'/';
        QDir().mkpath(FProgram);
        qov::SetProgramFolder(FProgram);
    }

    void TearDown() override
    {
        qov::SetProgramFolder(QString());
        TestEnvironment::TearDown();
    }

    // A connection of the test's own on a file.
    static std::unique_ptr<qov::DbConnection> Connect(const QString& AFile)
    {
        auto connection = qov::NewConnection();
        connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
        EXPECT_TRUE(connection->Open()) << connection->LastError().toStdString();
        return connection;
    }

    // The first column of every row of a query.
    static QStringList Column(qov::DbConnection& AConnection, const QString& ASql)
    {
        QStringList values;
        qov::DbQuery query(&AConnection);
        EXPECT_TRUE(query.Open(ASql)) << query.LastError().toStdString();
        for (query.First(); !query.Eof(); query.Next())
            values << query.Value(0).toString();
        return values;
    }

    // A new file with every table, made through the connection code.
    QString NewDatabase(const QString& AName)
    {
        const QString file = TempPath(AName);
        EXPECT_TRUE(qov::CreateNewDatabaseFile(file));
        return file;
    }

    static QByteArray Bytes(const QString& AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteBytes(const QString& AFile, const QByteArray& ABytes)
    {
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ABytes);
    }

    // Every table's definition and every row of a file, as text.
    static QString Dump(const QString& AFile)
    {
        auto connection = Connect(AFile);
        QString text;
        qov::DbQuery schema(connection.get());
        EXPECT_TRUE(schema.Open(QStringLiteral("SELECT type,name,sql FROM sqlite_master ORDER BY type,name")));
        QStringList tables;
        for (schema.First(); !schema.Eof(); schema.Next()) {
            text += schema.AsString(QStringLiteral("sql")) + u'\n';
            if (schema.AsString(QStringLiteral("type")) == u"table")
                tables << schema.AsString(QStringLiteral("name"));
        }
        for (const QString& table : tables) {
            qov::DbQuery rows(connection.get());
            EXPECT_TRUE(rows.Open(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)));
            for (rows.First(); !rows.Eof(); rows.Next()) {
                text += table + u':';
                for (int i = 0; i < rows.FieldCount(); ++i)
                    text += rows.Value(i).toString() + u'|';
                text += u'\n';
            }
        }
        return text;
    }

    QString FProgram;
};
