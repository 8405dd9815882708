// The resume-match window over the backups of a database file, driven with
// Qt Test events.

#include "ui/scoring/RestorePrev.h"

#include "storage/records/QovRestore.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace qov;

// Each test starts with two backups in the table and a shown, filled window. Row 0 is match 5, the
// newer one, and row 1 is match 3.
class RestorePrev : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        // The older backup is saved first, so a list in order of saving or of match id would fail
        // the newest-first test.
        Backup(3, QStringLiteral("Ann v Bob"), QStringLiteral("2026-12-01 20:00:00"));
        Backup(5, QStringLiteral("Cid v Dan"), QStringLiteral("2026-12-03 21:30:00"));
        // Window is a member, constructed before either backup was saved, so it has to be filled
        // here.
        Window.Fill();
        Window.show();
    }

    // A failed ASSERT_TRUE leaves only this helper; SetUp() carries on with the next statement.
    void Backup(int AMatchId, const QString& ATitle, const QString& ADate)
    {
        TQovRestore state;
        state.Title = ATitle;
        state.MatchId = AMatchId;
        ASSERT_TRUE(state.Save(AMatchId, Db()));
        // The date is overwritten after saving, so the order of the list does not hang on when the
        // test runs.
        Exec(QStringLiteral("UPDATE Restore SET Matchdate=? WHERE MatchId=?"), {ADate, AMatchId});
    }

    QStringList Items() const
    {
        QStringList texts;
        for (int i = 0; i < Window.lstMatches->count(); ++i)
            texts << Window.lstMatches->item(i)->text();
        return texts;
    }

    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the list itself. ARow must exist, as item() returns null outside the list.
    void Click(int ARow)
    {
        QListWidget& list = *Window.lstMatches;
        const QRect rect = list.visualItemRect(list.item(ARow));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    }

    void DoubleClick(int ARow)
    {
        QListWidget& list = *Window.lstMatches;
        const QPoint at = list.visualItemRect(list.item(ARow)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }

    TfrmRestorePrev Window;
};

TEST_F(RestorePrev, ListsTheBackupsNewestFirstAndStartsOnlyWithOneChosen)
{
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Resume match"));
    ASSERT_EQ(Items().size(), 2);
    // Only the end of the text is compared, which leaves the form of the part before the title
    // open.
    EXPECT_TRUE(Items()[0].endsWith(QStringLiteral("-Cid v Dan")));
    EXPECT_TRUE(Items()[1].endsWith(QStringLiteral("-Ann v Bob")));
    EXPECT_FALSE(Window.cmdStart->isEnabled());
    Click(1);
    EXPECT_TRUE(Window.cmdStart->isEnabled());
    EXPECT_EQ(Window.SelectedMatchId(), 3);
}

TEST_F(RestorePrev, ADoubleClickReopensInTheChosenStyle)
{
    struct Case {
        int button;
        int result;
    };
    for (const Case c : {Case{0, TfrmRestorePrev::mrClassic}, Case{1, TfrmRestorePrev::mrSimple}}) {
        // Clearing the result keeps the second pass from succeeding on what the first one left
        // behind.
        Window.setResult(0);
        // The answer is queued beforehand because the question comes up while the double click is
        // being handled.
        Script().Choose(c.button);
        DoubleClick(0);
        EXPECT_EQ(Window.result(), c.result);
        EXPECT_EQ(Window.SelectedMatchId(), 5);
        Window.show();
    }
    const auto asked = Script().Requests<ChoiceRequest>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, QStringLiteral("Select score sheet style"));
    EXPECT_EQ(asked[0].buttons, QStringList({QStringLiteral("Classic"), QStringLiteral("Simple")}));

    // The drop-down's items give the same results.
    Window.mnuLarge->trigger();
    EXPECT_EQ(Window.result(), TfrmRestorePrev::mrSimple);
    // The result is mrSimple at this point, so mrClassic can only come from this trigger.
    Window.mnuClassic->trigger();
    EXPECT_EQ(Window.result(), TfrmRestorePrev::mrClassic);
}

TEST_F(RestorePrev, DeleteRemovesABackupOnlyWhenConfirmed)
{
    Click(0);
    // Answers are indexes into the buttons checked at the end: 1 is Cancel, 0 is Yes.
    Script().Choose(1);
    QTest::keyClick(Window.lstMatches, Qt::Key_Delete);
    EXPECT_EQ(Items().size(), 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Restore")), 2);

    // There is no second click: the row chosen before the cancelled deletion must still be the
    // chosen one.
    Script().Choose(0);
    QTest::keyClick(Window.lstMatches, Qt::Key_Delete);
    ASSERT_EQ(Items().size(), 1);
    EXPECT_TRUE(Items()[0].endsWith(QStringLiteral("-Ann v Bob")));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Restore WHERE MatchId=5")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Restore WHERE MatchId=3")), 1);
    const auto asked = Script().Requests<ChoiceRequest>();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text, QStringLiteral("Delete selected match from backup ?"));
    EXPECT_EQ(asked.back().buttons, QStringList({QStringLiteral("Yes"), QStringLiteral("Cancel")}));
}
