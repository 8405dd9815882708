/*
 * Tests the window in which two players are put together as a pair, saved, reopened and deleted.
 * Players come from a filtered list into two places by double click or drop; SavePair, NewPair and
 * DeleteSavedPair then change the Pairs table and must tell the register, which the message log
 * Owner stands for. After the filter text is changed, FillPlayers has to run before a player is
 * selected. The last test opens the window inside a main area and checks its place and size.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "tests/engine/players/PairsRegisterFixture.h"
#include "tests/ui/support/MessageLog.h"
#include "ui/players/AddPairsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The window on men's pairs with all teams.
class AddPairsWindowTest : public PairsRegisterTest {
protected:
    void SetUp() override
    {
        PairsRegisterTest::SetUp();
        Window = std::make_unique<TfrmAddpair>(Db());
        Window->Initvals(2, 0);
        // From here on the log receives what the window would send to the register.
        Window->SetOwner(&Owner);
    }

    void TearDown() override
    {
        // The window was built on Db(), so it goes before the base class takes its part down.
        Window.reset();
        PairsRegisterTest::TearDown();
    }

    // Selects the player whose list line holds ALastName; false when none.
    bool Select(const QString& ALastName)
    {
        // A line holds more than the last name, hence the search by content. The first match wins,
        // so a test needs a name that fits one player only.
        const QList<QListWidgetItem*> found = Window->Players()->findItems(ALastName, Qt::MatchContains);
        if (found.isEmpty())
            return false;
        Window->Players()->setCurrentItem(found.constFirst());
        return true;
    }

    void DoubleClick(const QString& ALastName)
    {
        // ASSERT leaves only this helper, not the test that called it; the double click is then
        // left out and the test runs on.
        ASSERT_TRUE(Select(ALastName)) << ALastName.toStdString();
        Window->PlayerDoubleClicked();
    }

    // Ann and Bob picked from the whole list and saved as a pair.
    int SaveAnnAndBob()
    {
        // The star lifts the filter. Picking Ann narrows the list to her team, which still offers
        // Bob.
        Window->Filter()->setText(u"*"_s);
        Window->FillPlayers();
        DoubleClick(u"Lee"_s);
        DoubleClick(u"Hart"_s);
        Window->SavePair();
        // The highest Id is returned even when the save was refused, and it is then that of an
        // earlier pair.
        return int(Number(u"SELECT MAX(Id) FROM Pairs"_s));
    }

    QString Messages() { return Script().MessageTexts().join(u'|'); }
    // How often the register was told that the pairs changed.
    qint64 PairsSaved() const { return std::ranges::count(Owner.LParams(msg::registerwindow::PairsSaved), 1); }

    // Declared before Window and therefore destroyed after it, so the log outlives the window that
    // sends to it.
    test::MessageLog Owner;
    std::unique_ptr<TfrmAddpair> Window;
};

}  // namespace

TEST_F(AddPairsWindowTest, DoubleClicksBuildThePairFromOneTeam)
{
    EXPECT_EQ(Window->Players()->count(), 3);
    EXPECT_EQ(Window->StatusText(0), u"3 players"_s);
    DoubleClick(u"Lee"_s);
    EXPECT_EQ(Window->PlayerBox(0)->text(), u"Ann Lee"_s);
    EXPECT_EQ(Window->DisplayBox()->text(), u"Riverside"_s);
    EXPECT_EQ(Window->TeamBox()->currentData().toInt(), River);
    // The partner is offered from Ann's team, without her.
    EXPECT_EQ(Window->Filter()->text(), u"Riverside"_s);
    EXPECT_FALSE(Select(u"Fox"_s));
    EXPECT_FALSE(Select(u"Lee"_s));
    // Of the three players Ann is taken and Cy is not in her team, which leaves Bob.
    EXPECT_EQ(Window->Players()->count(), 1);
    EXPECT_FALSE(Window->SaveAction()->isEnabled());

    // Listed again, she is refused for the other place.
    Window->FillPlayers();
    DoubleClick(u"Lee"_s);
    EXPECT_TRUE(Messages().contains(u"Operation aborted, Ann Lee already exist in this pair!"_s));
    EXPECT_TRUE(Window->PlayerBox(1)->text().isEmpty());

    DoubleClick(u"Hart"_s);
    EXPECT_EQ(Window->PlayerBox(1)->text(), u"Bob Hart"_s);
    EXPECT_TRUE(Window->SaveAction()->isEnabled());
    // The check below looks at the start of the joined messages, where the earlier refusal would
    // otherwise stand.
    Script().ClearShown();
    Window->Filter()->setText(u"*"_s);
    Window->FillPlayers();
    DoubleClick(u"Fox"_s);
    EXPECT_TRUE(Messages().startsWith(u"Operation aborted, pair is full."_s)) << Messages().toStdString();
    EXPECT_EQ(Window->Pair().At(1).Id, Bob);

    // A drop replaces the player of its box.
    ASSERT_TRUE(Select(u"Fox"_s));
    // The place counts from 0, and the player dropped is the one selected in the list.
    Window->DropOnPlace(1);
    EXPECT_EQ(Window->PlayerBox(1)->text(), u"Cy Fox"_s);
    // Cy was not offered under Riverside, yet the pair keeps the team it got from Ann.
    EXPECT_EQ(Window->Pair().TeamId(), River);
}

TEST_F(AddPairsWindowTest, ASavedPairIsListedTheBoxesClearedAndTheRegisterTold)
{
    const int pair = SaveAnnAndBob();
    ASSERT_GT(pair, 0);
    EXPECT_EQ(Text(u"SELECT Player1 || '|' || Player2 || '|' || TeamId || '|' || DisplayName FROM Pairs"_s),
              u"%1|%2|%3|Riverside"_s.arg(Ann).arg(Bob).arg(River));
    EXPECT_EQ(Window->SavedPairs()->count(), 1);
    EXPECT_EQ(Window->StatusText(1), u"1 teams"_s);
    EXPECT_TRUE(Window->PlayerBox(0)->text().isEmpty());
    EXPECT_TRUE(Window->DisplayBox()->text().isEmpty());
    EXPECT_EQ(Window->TeamBox()->currentIndex(), 0);
    // One save, one message. The refused save further down must not add a second.
    EXPECT_EQ(PairsSaved(), 1);

    // The same two players once more: refused, the pair kept on screen.
    SaveAnnAndBob();
    EXPECT_TRUE(Messages().contains(u"This pair is stored already!"_s));
    EXPECT_EQ(Pairs(), 1);
    EXPECT_EQ(Window->PlayerBox(1)->text(), u"Bob Hart"_s);
    EXPECT_EQ(PairsSaved(), 1);
}

TEST_F(AddPairsWindowTest, NewAsksOnlyWhenPlayersOrTeamChangedAndKeepsAPairThatFailedToSave)
{
    SaveAnnAndBob();
    Window->SavedPairs()->setCurrentRow(0);
    Window->OpenSavedPair();
    EXPECT_EQ(Window->PlayerBox(0)->text(), u"Ann Lee"_s);
    EXPECT_EQ(Window->TeamBox()->currentData().toInt(), River);

    // Only the display name edited: nothing asked.
    Window->DisplayBox()->setText(u"Riverside A"_s);
    // setText does not emit textEdited in Qt, so the signal is raised by hand to look like typing.
    Window->DisplayBox()->textEdited(u"Riverside A"_s);
    Window->NewPair();
    EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty());
    // Id 0 marks a pair that is not stored.
    EXPECT_EQ(Window->Pair().Id(), 0);

    // A new pair of the same players, answered Yes: the failed save keeps it.
    Window->Filter()->setText(u"*"_s);
    Window->FillPlayers();
    DoubleClick(u"Lee"_s);
    DoubleClick(u"Hart"_s);
    Window->DisplayBox()->textEdited(u"Riverside B"_s);
    // Answer 0 is Yes. It leads to a save of Ann and Bob, who are stored already, so the save
    // fails and the pair must not be cleared.
    Script().Choose(0);
    Window->NewPair();
    ASSERT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    EXPECT_TRUE(Messages().contains(u"This pair is stored already!"_s));
    EXPECT_EQ(Window->Pair().At(0).Id, Ann);
    EXPECT_EQ(Pairs(), 1);

    // Another partner, answered Yes: saved, listed, the register told.
    Window->Filter()->setText(u"*"_s);
    Window->FillPlayers();
    ASSERT_TRUE(Select(u"Fox"_s));
    // Cy takes Bob's place, and Ann with Cy is a new combination that can be stored.
    Window->DropOnPlace(1);
    Script().Choose(0);
    Window->NewPair();
    EXPECT_EQ(Pairs(), 2);
    EXPECT_EQ(Window->SavedPairs()->count(), 2);
    // One message from the first save and one from this one; the failed save between them sent
    // none.
    EXPECT_EQ(PairsSaved(), 2);
    EXPECT_TRUE(Window->PlayerBox(0)->text().isEmpty());
}

TEST_F(AddPairsWindowTest, ADeletedPairLeavesTheListAndTellsTheRegister)
{
    SaveAnnAndBob();
    Window->SavedPairs()->setCurrentRow(0);
    Window->OpenSavedPair();
    // Answer 1 declines, so the pair has to survive the first attempt and stay open for the
    // second.
    Script().Choose(1);
    Window->DeleteSavedPair();
    EXPECT_EQ(Pairs(), 1);
    Script().Choose(0);
    Window->DeleteSavedPair();
    EXPECT_EQ(Pairs(), 0);
    EXPECT_EQ(Window->SavedPairs()->count(), 0);
    EXPECT_TRUE(Window->PlayerBox(0)->text().isEmpty());
    EXPECT_EQ(Window->Pair().Id(), 0);
    // One message for the save and one for the delete that was confirmed.
    EXPECT_EQ(PairsSaved(), 2);
}

TEST_F(AddPairsWindowTest, OpensCentredInTheMainWindowAtAFixedSize)
{
    struct Case {
        QSize area;
        bool centred;
    };
    // The window is 560 x 420 without its frame. The first two areas have room to centre it; 500 x
    // 300 is smaller, so it goes to the corner instead.
    for (const Case& c : {Case{{1280, 820}, true}, Case{{853, 520}, true}, Case{{500, 300}, false}}) {
        SCOPED_TRACE(std::to_string(c.area.width()) + "x" + std::to_string(c.area.height()));
        QMdiArea area;
        area.resize(c.area);
        area.show();
        // The register that opened it stands at the top left.
        QMdiSubWindow* other = area.addSubWindow(new QWidget);
        other->setGeometry(0, 0, 690, 500);
        other->show();
        TfrmAddpair* window = OpenAddPairs(&area, Db(), nullptr, 0, 2);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        // Sub-windows are placed in the coordinates of the viewport, so the two rectangles can be
        // compared directly.
        const QRect view = area.viewport()->rect();
        const QRect placed = frame->geometry();
        if (c.centred) {
            EXPECT_TRUE(view.contains(placed)) << "wholly in view";
            // Centres are whole numbers, so halving an odd width or height can put them one pixel
            // apart.
            EXPECT_LE(std::abs(placed.center().x() - view.center().x()), 1);
            EXPECT_LE(std::abs(placed.center().y() - view.center().y()), 1);
        } else {
            EXPECT_EQ(placed.topLeft(), QPoint(0, 0)) << "its title bar and left side in view";
        }
        // Equal minimum and maximum sizes keep the user from resizing the window.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a dialog's frame";
        EXPECT_EQ(window->size(), QSize(560, 420));
        EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
}
