/*
 * Checks how shared libraries are opened at run time and where the program's own modules are
 * looked for. LibraryOnDemand hands out an object for a file name, Resolve looks up a function in
 * it, and Error then tells how that went. A library that cannot be loaded and a function that is
 * not there give different messages.
 */
#include "platform/OnDemandLibrary.h"

#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace qov;

namespace {

class OnDemandLibraryTest : public qov::test::TestEnvironment {};

TEST_F(OnDemandLibraryTest, ALibraryThatCannotBeLoadedIsAFailureThatNamesIt)
{
    const QString missing = TempPath(QStringLiteral("libmissing.so"));
    const QString broken = TempFile(QStringLiteral("libbroken.so"), "not a shared library");
    for (const QString& file : {missing, broken}) {
        SCOPED_TRACE(file.toStdString());
        OnDemandLibrary& library = LibraryOnDemand(file);
        // Compared by address: asking twice for one file gives the same object, not a second one.
        EXPECT_EQ(&library, &LibraryOnDemand(file));
        EXPECT_EQ(library.Resolve("anything"), nullptr);
        EXPECT_TRUE(library.Error().startsWith(file + QStringLiteral(" could not be loaded: ")))
            << library.Error().toStdString();
        // Asked again, it fails the same way.
        void (*function)() = nullptr;
        EXPECT_FALSE(library.Resolve("anything", function));
        EXPECT_TRUE(library.Error().startsWith(file));
    }
}

TEST_F(OnDemandLibraryTest, ASystemLibraryGivesItsFunctionsAndNamesAMissingOne)
{
    OnDemandLibrary& library = LibraryOnDemand(QStringLiteral("libsqlite3.so.0"));
    const char* (*version)() = nullptr;
    ASSERT_TRUE(library.Resolve("sqlite3_libversion", version)) << library.Error().toStdString();
    EXPECT_STRNE(version(), "");
    // A lookup that succeeds leaves the error text empty.
    EXPECT_TRUE(library.Error().isEmpty());
    // The library itself is loaded by now, so the message names the function as missing.
    EXPECT_EQ(library.Resolve("sqlite3_no_such_function"), nullptr);
    EXPECT_EQ(library.Error(), QStringLiteral("libsqlite3.so.0 has no function sqlite3_no_such_function"));
}

TEST_F(OnDemandLibraryTest, TheProgramsModulesLieInTheModuleFolder)
{
    const QString besideTheProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/libtolvane_sound.so");
    EXPECT_EQ(ProgramModuleFile(QStringLiteral("tolvane_sound")), besideTheProgram);
    SetModuleFolder(TempPath(QStringLiteral("modules")));
    EXPECT_EQ(ProgramModuleFile(QStringLiteral("tolvane_sound")),
              TempPath(QStringLiteral("modules/libtolvane_sound.so")));
    // An empty folder name brings back the default place beside the program.
    SetModuleFolder(QString());
    EXPECT_EQ(ProgramModuleFile(QStringLiteral("tolvane_sound")), besideTheProgram);
}

}  // namespace
