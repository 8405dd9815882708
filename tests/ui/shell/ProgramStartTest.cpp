/*
 * Covers two decisions at program start: whether a second instance may go on, and whether a match
 * left by a crash is offered again. Dialogs are answered by the fixture's script, which also
 * records what was shown, so an answer has to be queued before the call that asks. The restore
 * tests share one database row and a callback that notes each resumed match id.
 */
#include "ui/shell/MainRoutines.h"
#include "ui/shell/ProgramStart.h"

#include "engine/shell/StartupDatabase.h"
#include "platform/DbConnection.h"
#include "platform/SingleInstance.h"
#include "storage/db/QovDatabase.h"

#include "tests/engine/shell/ShellFixture.h"

#include <vector>

using namespace qov;

namespace {

class ProgramStartTest : public ShellFixture {};

TEST_F(ProgramStartTest, SecondInstanceIsToldAndRefused)
{
    const QString file = TempPath(QStringLiteral("Tolvane.lock"));
    SingleInstance first(file);
    ASSERT_TRUE(AcquireInstanceLock(first));
    EXPECT_TRUE(Script().Shown().empty());

    SingleInstance second(file);
    EXPECT_FALSE(AcquireInstanceLock(second));
    // front() on an empty list is undefined, so this check has to end the test when nothing was
    // shown.
    ASSERT_EQ(Script().Shown().size(), 1u);
    EXPECT_EQ(Script().Shown().front().caption, QStringLiteral("Application already running"));
    EXPECT_EQ(Script().Shown().front().text, QStringLiteral("Instance of this application is already running."));
}

class CrashRestoreQuestionTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        CreateGlobalDatabase();
        ASSERT_TRUE(ConnectDatabase(FConnection, TempPath(QStringLiteral("restore.qov"))));
        // The row is there in every case, so the recovery flag alone decides whether the question
        // appears. Its id 34 is what the callback must receive.
        ASSERT_TRUE(FConnection.Execute(
            QStringLiteral("INSERT INTO Restore (MatchId, Matchdate, Title) VALUES (34, '2024-03-02 19:30:00', 'Match')")));
    }

    void TearDown() override
    {
        FConnection.Close();
        ShellFixture::TearDown();
    }

    std::function<void(int)> Recorder() { return [this](int AMatchId) { FResumed.push_back(AMatchId); }; }

    DbConnection FConnection;
    std::vector<int> FResumed;
};

TEST_F(CrashRestoreQuestionTest, NoQuestionAfterANormalEnd)
{
    SetRecoveryFlag(false);
    EXPECT_FALSE(OfferCrashRestore(Recorder(), FConnection));
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_TRUE(FResumed.empty());
}

TEST_F(CrashRestoreQuestionTest, RestoreIsAskedAndResumesTheMatch)
{
    SetRecoveryFlag(true);
    // Index 0 is the first button, Restore.
    Script().Choose(0);

    EXPECT_TRUE(OfferCrashRestore(Recorder(), FConnection));

    ASSERT_EQ(Script().Shown().size(), 1u);
    const auto& question = Script().Shown().front();
    EXPECT_EQ(question.text, QStringLiteral("The program had an illegal shutdown.\r\nRestore the match and continue ?"));
    EXPECT_EQ(question.buttons, (QStringList{QStringLiteral("Restore"), QStringLiteral("Cancel")}));
    EXPECT_EQ(FResumed, std::vector<int>{34});
    EXPECT_FALSE(GetRecoveryFlag());
}

TEST_F(CrashRestoreQuestionTest, CancelOrClosingTheQuestionKeepsTheFlagForTheNextStart)
{
    // 1 is Cancel, -1 the question closed without a button. The flag is set anew in each round, so
    // the second answer does not rest on the first.
    for (const int answer : {1, -1}) {
        SetRecoveryFlag(true);
        Script().Choose(answer);
        EXPECT_FALSE(OfferCrashRestore(Recorder(), FConnection)) << answer;
        EXPECT_TRUE(GetRecoveryFlag()) << answer;
    }
    EXPECT_TRUE(FResumed.empty());
}

}  // namespace
