#include "storage/db/DatabaseFile.h"
#include "ui/shell/MainWindow.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/shell/MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace qov;

namespace {

// A start loads neither the sound module with Qt Multimedia, nor the print
// module, nor libcurl, libzip or libxlsxwriter: they come with the first
// sound, printer, transfer, archive and workbook. (This program links Qt
// Print Support itself for its print tests; that the program does not is
// the test program_libraries.) The start runs in a process of its own (this test program
// again, for the first case alone), as earlier cases of a process may have
// used them.
constexpr char kAloneVariable[] = "TOLVANE_TEST_START_ALONE";

class StartLibrariesTest : public MainWindowTest {};

TEST_F(StartLibrariesTest, StartInAProcessOfItsOwn)
{
    if (!qEnvironmentVariableIsSet(kAloneVariable))
        GTEST_SKIP() << "runs in the process that the next case starts";
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
    ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
    ASSERT_TRUE(Start().Started());
    QCoreApplication::processEvents();
    EXPECT_EQ(qov::test::LoadedLibraries({QStringLiteral("libtolvane_sound"), QStringLiteral("libQt6Multimedia"),
                                          QStringLiteral("libtolvane_print"), QStringLiteral("libcurl"),
                                          QStringLiteral("libzip"), QStringLiteral("libxlsxwriter")}),
              QStringList());
}

TEST(StartLibraries, WhatAStartDoesNotUseIsNotLoaded)
{
    const qov::test::CaseRun run =
        qov::test::RunCaseAlone(QStringLiteral("StartLibrariesTest.StartInAProcessOfItsOwn"),
                                {{QString::fromLatin1(kAloneVariable), QStringLiteral("1")}});
    EXPECT_TRUE(run.Passed) << run.Output.toStdString();
}

}  // namespace
