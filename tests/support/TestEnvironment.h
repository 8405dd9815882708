#pragma once

#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestPrinters.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <utility>

// Base fixture of every test: a fresh temporary folder, a settings file inside
// it and the scripted dialog layer. Dialogs() in the test is the answerer.
// A clock the test fixed (FixClock) follows the system's clock again after it.

namespace qov::test {

class TestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's temporary folder.
    QString TempPath(const QString& name) const;
    // A file of the test's temporary folder holding ABytes; its path.
    QString TempFile(const QString& AName, const QByteArray& ABytes) const;
    ScriptedDialogs& Script() { return *FDialogs; }

private:
    QTemporaryDir FDir;
    ScriptedDialogs* FDialogs = nullptr;
};

// Many cases run in one process, one after another. From the end of each case,
// its fixture gone, the objects it left to deleteLater are deleted, so that
// none of its windows lives on into the next case and answers its messages.
// The test programs' main calls it once.
void ListenForCaseEnds();

// An exit of the application asked for while no event loop ran (the main
// window ending the start) leaves the application quitting: every later event
// loop, a modal dialog's too, would return at once. This lets that exit
// happen, so the tests after it run their loops again.
void EndApplicationExit();

// Collects the warnings Qt writes while it lives (a font given no valid
// size, for one) into the list it is given.
class CollectWarnings {
public:
    explicit CollectWarnings(QStringList& AWarnings);
    ~CollectWarnings();
    CollectWarnings(const CollectWarnings&) = delete;
    CollectWarnings& operator=(const CollectWarnings&) = delete;

private:
    QtMessageHandler FPrevious;
};

// Those of ANames (parts of a file name, "libQt6Multimedia") that name a
// shared library loaded into this process.
QStringList LoadedLibraries(const QStringList& ANames);

// One case of this test program run in a process of its own, for what a
// process sets once as it starts (its environment, the libraries it loads).
struct CaseRun {
    bool Passed = false;
    QString Output;
};
// Runs the case ACase ("Suite.Case") alone, whatever shard this process is,
// with AVariables (name, value) added to the environment.
CaseRun RunCaseAlone(const QString& ACase, const QList<std::pair<QString, QString>>& AVariables);

// A case that needs a user whom read-only folders stop (they do not stop
// root) runs as it is under any other user. Under root it runs again in a
// process of its own that has given up root for the user "nobody" before
// the test program starts, and that run's outcome is the case's.
struct UserRun {
    // The case runs here: this process is not root.
    bool RunsHere = false;
    // Why the case cannot run as another user (no user "nobody"); empty
    // when it could.
    QString Impossible;
    CaseRun Run;
};
UserRun RunAsAUserWhomReadOnlyFoldersStop();

// The first line of such a case: under root the case returns here with the
// outcome of its run as "nobody", or is skipped, saying why, where that run
// is impossible.
#define QOV_RUN_AS_A_USER_WHOM_READ_ONLY_FOLDERS_STOP()                                                                \
    if (const ::qov::test::UserRun userRun = ::qov::test::RunAsAUserWhomReadOnlyFoldersStop(); !userRun.RunsHere) {    \
        if (!userRun.Impossible.isEmpty())                                                                             \
            GTEST_SKIP() << userRun.Impossible.toStdString();                                                          \
        EXPECT_TRUE(userRun.Run.Passed) << "the run as nobody:\n" << userRun.Run.Output.toStdString();                 \
        return;                                                                                                        \
    }

// The path of a small data file under tests/fixtures.
QString FixturePath(const QString& name);

// AText against the text kept in the file AFixture under tests/fixtures; with
// TOLVANE_UPDATE_EXPECTED set the text is kept anew instead.
void ExpectFixtureText(const QString& AText, const QString& AFixture);

// The bytes of the file; a failed check where it cannot be read.
QByteArray FileBytes(const QString& AFile);

// The file AFile (and its folder) written anew with ABytes; a failed check
// where it cannot be written. Gives AFile back.
QString WriteFileBytes(const QString& AFile, const QByteArray& ABytes);

}  // namespace qov::test
