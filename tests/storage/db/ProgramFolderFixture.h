#pragma once

#include "storage/db/ProgramFolders.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>

// A program folder (FProgram, without a closing "/") inside the test's
// temporary folder, given back when the test ends.
class ProgramFolderTest : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        FProgram = TempPath(QStringLiteral("program"));
        QDir().mkpath(FProgram);
        qov::SetProgramFolder(FProgram);
    }

    void TearDown() override
    {
        qov::SetProgramFolder(QString());
        TestEnvironment::TearDown();
    }

    QString FProgram;
};
