#pragma once

#include "engine/shell/StartupRoutines.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"

#include "platform/DbConnection.h"
#include "tests/support/TestEnvironment.h"

// A program folder and a Templates folder inside the test's temporary folder,
// and the program-wide database objects cleared afterwards.
class ShellFixture : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        qov::SetProgramFolder(TempPath(QStringLiteral("program")));
        qov::SetTemplatesFolder(TempPath(QStringLiteral("templates")));
    }

    void TearDown() override
    {
        qov::FreeGlobalDatabase();
        qov::SetSharedConnection(nullptr);
        qov::SetTemplatesFolder(QString());
        qov::SetProgramFolder(QString());
        TestEnvironment::TearDown();
    }

    QString DatabaseFolder() const { return TempPath(QStringLiteral("program/database")); }
    QString DefaultFile() const { return DatabaseFolder() + QStringLiteral("/tolvane.qov"); }

    // The current database file as the settings hold it (empty when unset).
    static QString CurrentSetting()
    {
        return qov::Setting::Filename.Read();
    }

    // A file that is no database: text well above the smallest database.
    void WriteTextFile(const QString& AFilename) const { qov::test::WriteFileBytes(AFilename, QByteArray(4096, 'x')); }
};

// The program-wide database object made, and a connection of the case's own,
// closed afterwards.
class GlobalDatabaseFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        qov::CreateGlobalDatabase();
    }

    void TearDown() override
    {
        FConnection.Close();
        ShellFixture::TearDown();
    }

    qov::DbConnection FConnection;
};
