/*
 * Works the player selection dialog through its widgets and checks the ids that
 * SelectPracticePlayers() hands back. A test first queues a function with Script().Dialog() and
 * only then calls SelectPracticePlayers(). The queued function gets the dialog, clicks in it and
 * returns the code that the dialog ends with. The fixture's three players are inserted before each
 * test, and the row counts, captions and headers expected below follow from them.
 */
#include "ui/games/SelectPlayersDialog.h"

#include "storage/db/SettingsCatalogue.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/PlayerSortMenu.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace qov;

class SelectPlayers : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the inserts below need its database.
        MatchDatabaseTest::SetUp();
        Exec(QStringLiteral("INSERT INTO Teams (Id,Name) VALUES (101,'Dartford'),(102,'No Team')"));
        // Two players have Playertype 0 (Brown, Cole) and one has 1 (Able), so the lists hold 2
        // rows, 1 row or, unfiltered, 3. Changing a row here changes the counts in the tests.
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname,Team,Playertype) VALUES "
                            "(11,'Ann Able','Ann','Able',101,1),(22,'Bob Brown','Bob','Brown',102,0),"
                            "(33,'Cid Cole','Cid','Cole',101,0)"));
    }

    // Clicks the row of the player in the list.
    static void Pick(QListWidget& AList, const QString& AText)
    {
        // The text may stand anywhere in the row, so a last name finds its player in both "Ann
        // Able - Dartford" and "Dartford - Able, Ann".
        const QList<QListWidgetItem*> found = AList.findItems(AText, Qt::MatchContains);
        // A failed ASSERT leaves only Pick(), not the test that called it; the checks after the
        // call still run.
        ASSERT_EQ(found.size(), 1) << AText.toStdString();
        AList.setCurrentItem(found.first());
        QTest::mouseClick(AList.viewport(), Qt::LeftButton, {}, AList.visualItemRect(found.first()).center());
    }

    static QStringList Items(const QListWidget& AList)
    {
        QStringList items;
        for (int i = 0; i < AList.count(); ++i)
            items << AList.item(i)->text();
        return items;
    }

    // Gives nullptr when no action has that object name. The callers dereference the result at
    // once, so they must pass a name that exists in the menu.
    static QAction* SortItem(const TfrmSelpl& ADialog, const QString& AName)
    {
        for (QAction* item : ADialog.mnuSortPlayer->actions())
            if (item->objectName() == AName)
                return item;
        return nullptr;
    }
};

TEST_F(SelectPlayers, OneSideNeedsOnlyTheLeftPlayer)
{
    int result = 0;
    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = static_cast<TfrmSelpl&>(ADialog);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select players"));
        EXPECT_EQ(dialog.width(), 273);
        EXPECT_FALSE(dialog.lstPlayer2->isEnabled());
        EXPECT_EQ(dialog.txtPlayer1->HeaderText(), QStringLiteral("PLAYER"));
        EXPECT_EQ(dialog.lstPlayer1->count(), 2) << "the men";
        EXPECT_FALSE(dialog.cmdStart->isEnabled());
        Pick(*dialog.lstPlayer1, QStringLiteral("Cole"));
        EXPECT_EQ(dialog.txtPlayer1->Caption(), QStringLiteral("Cid Cole"));
        EXPECT_EQ(dialog.txtPlayer1->HeaderText(), QStringLiteral("DARTFORD"));
        EXPECT_TRUE(dialog.cmdStart->isEnabled());
        // The click itself must end the dialog: the code returned below is whatever the click left
        // in result(), and the test expects Accepted.
        QTest::mouseClick(dialog.cmdStart, Qt::LeftButton);
        return dialog.result();
    });
    const TQovIds ids = SelectPracticePlayers(0, 1, result);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ids.Player1(), 33);
    EXPECT_EQ(ids.Player2(), 0);
}

TEST_F(SelectPlayers, TwoSidesNeedTwoDifferentPlayers)
{
    int result = 0;
    Script().Dialog([this](QDialog& ADialog) {
        auto& dialog = static_cast<TfrmSelpl&>(ADialog);
        dialog.show();
        EXPECT_EQ(dialog.width(), 530);
        EXPECT_EQ(dialog.cmdPlayertype->currentText(), QStringLiteral("All"));
        EXPECT_EQ(dialog.lstPlayer2->count(), 3);
        Pick(*dialog.lstPlayer1, QStringLiteral("Brown"));
        // Brown belongs to team 102, whose name is 'No Team', while Cole's team above gave the
        // header DARTFORD.
        EXPECT_EQ(dialog.txtPlayer1->HeaderText(), QString()) << "no header for NO TEAM";
        EXPECT_FALSE(dialog.cmdStart->isEnabled());
        // Empties the message list, so the comparison below sees only what the second pick brings
        // up.
        Script().ClearShown();
        Pick(*dialog.lstPlayer2, QStringLiteral("Brown"));
        EXPECT_EQ(Script().MessageTexts(),
                  QStringList{QStringLiteral("Yo are not allowed to select the same player on both sides!")});
        // The refused pick leaves the right side at Id 0, which is why the start button stays
        // disabled.
        EXPECT_EQ(dialog.txtPlayer2->Id, 0);
        EXPECT_FALSE(dialog.cmdStart->isEnabled());

        // Another player type refills the lists; the chosen player stays.
        dialog.cmdPlayertype->setCurrentIndex(1);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand.
        Q_EMIT dialog.cmdPlayertype->activated(1);
        EXPECT_EQ(dialog.lstPlayer1->count(), 1);
        EXPECT_EQ(dialog.txtPlayer1->Id, 22);
        Pick(*dialog.lstPlayer2, QStringLiteral("Able"));
        EXPECT_TRUE(dialog.cmdStart->isEnabled());
        // Both sides are filled and the start button is enabled at this point, yet ending with
        // Rejected must still give 0 for both ids.
        return int(QDialog::Rejected);
    });
    const TQovIds ids = SelectPracticePlayers(4, 2, result);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(ids.Player1(), 0) << "nothing chosen without Ok";
    EXPECT_EQ(ids.Player2(), 0);
}

TEST_F(SelectPlayers, TheListsFollowTheStoredSortOrderAndAChosenOrderKeepsThePickedPlayers)
{
    // Stored before the dialog opens, since the dialog takes its order from the setting. The value
    // is one less than the number in the action's name: 1 checks mnuSort2, and mnuSort3 later
    // stores 2.
    WritePlayerSortOrder(1);
    int result = 0;
    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = static_cast<TfrmSelpl&>(ADialog);
        dialog.show();
        EXPECT_EQ(dialog.cmdSort->toolTip(), QStringLiteral("Sort order - Singles players"));
        EXPECT_EQ(dialog.cmdSort->menu(), dialog.mnuSortPlayer);
        EXPECT_TRUE(SortItem(dialog, QStringLiteral("mnuSort2"))->isChecked());
        EXPECT_EQ(Items(*dialog.lstPlayer1).first(), QStringLiteral("Ann Able - Dartford"));
        Pick(*dialog.lstPlayer1, QStringLiteral("Cole"));
        Pick(*dialog.lstPlayer2, QStringLiteral("Brown"));

        // Team name first: the lists are refilled in both sides in the new
        // order, which is stored; the sides keep their players.
        SortItem(dialog, QStringLiteral("mnuSort3"))->trigger();
        EXPECT_EQ(Setting::Sortplayers.Read(), 2);
        EXPECT_TRUE(SortItem(dialog, QStringLiteral("mnuSort3"))->isChecked());
        EXPECT_FALSE(SortItem(dialog, QStringLiteral("mnuSort2"))->isChecked());
        EXPECT_EQ(Items(*dialog.lstPlayer1), Items(*dialog.lstPlayer2));
        // Able leads in this order too: Dartford sorts before No Team, and within Dartford Able
        // comes before Cole. The changed text format is what shows that the list was refilled.
        EXPECT_EQ(Items(*dialog.lstPlayer1).first(), QStringLiteral("Dartford - Able, Ann"));
        EXPECT_EQ(dialog.txtPlayer1->Id, 33);
        EXPECT_EQ(dialog.txtPlayer2->Id, 22);
        EXPECT_TRUE(dialog.cmdStart->isEnabled());
        return int(QDialog::Accepted);
    });
    const TQovIds ids = SelectPracticePlayers(4, 2, result);
    EXPECT_EQ(ids.Player1(), 33);
    EXPECT_EQ(ids.Player2(), 22);
}
