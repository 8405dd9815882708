#pragma once

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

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

    // The columns of a table as the file keeps them, in order, each as its
    // name and a short code of its declaration: K the automatic key (its
    // constraint named Idx and the table), P a plain number key, a number the
    // default of a number or flag column, T text, T'x' text with default x,
    // D date, N date stamped on insertion, M long text, M' long text with a
    // default text, F floating point, B bytes. Any other declaration is shown
    // whole, so that it stands out.
    static QString ColumnShapes(qov::DbConnection& AConnection, const QString& ATable)
    {
        const QString sql =
            AConnection
                .ScalarValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"), {ATable})
                .toString();
        const qsizetype open = sql.indexOf(u'(');
        const QString body = sql.mid(open + 1, sql.lastIndexOf(u')') - open - 1);
        QStringList shapes;
        for (const QString& column : body.split(QRegularExpression(QStringLiteral(",(?=\")")))) {
            const qsizetype nameEnd = column.indexOf(u'"', 1);
            const QString name = column.mid(1, nameEnd - 1);
            const QString declaration = column.mid(nameEnd + 1).trimmed();
            const QString key = QStringLiteral("INTEGER CONSTRAINT \"Idx%1\" PRIMARY KEY AUTOINCREMENT NOT NULL");
            shapes << name + u' ' + (declaration == key.arg(ATable) ? QStringLiteral("K") : ShapeOf(declaration));
        }
        return shapes.join(u',');
    }

    static QString ShapeOf(const QString& ADeclaration)
    {
        static const QRegularExpression number(QStringLiteral("^INTEGER DEFAULT (-?\\d+)$"));
        static const QRegularExpression textDefault(QStringLiteral("^TEXT COLLATE NOCASE DEFAULT ('.*')$"));
        if (const auto match = number.match(ADeclaration); match.hasMatch())
            return match.captured(1);
        if (const auto match = textDefault.match(ADeclaration); match.hasMatch())
            return u'T' + match.captured(1);
        if (ADeclaration.startsWith(QStringLiteral("TEXT DEFAULT '")))
            return QStringLiteral("M'");
        static const QHash<QString, QString> shapes = {
            {QStringLiteral("INTEGER"), QStringLiteral("P")},
            {QStringLiteral("TEXT COLLATE NOCASE"), QStringLiteral("T")},
            {QStringLiteral("TEXT"), QStringLiteral("D")},
            {QStringLiteral("TEXT DEFAULT (datetime('now','localtime'))"), QStringLiteral("N")},
            {QStringLiteral("TEXT DEFAULT NULL"), QStringLiteral("M")},
            {QStringLiteral("REAL DEFAULT 0"), QStringLiteral("F")},
            {QStringLiteral("BLOB"), QStringLiteral("B")},
        };
        return shapes.value(ADeclaration, u'[' + ADeclaration + u']');
    }

    QString FProgram;
};
