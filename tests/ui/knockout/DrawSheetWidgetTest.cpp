/*
 * Drives the draw-sheet control through real mouse and drag events and checks what reaches the
 * sheet, the database rows and the dialogs. A fixture builds an eight-entry draw on the test
 * database and wires the sheet's callbacks to the control's editors. Dialogs run inside the press
 * or drop that opens them, so each test queues its scripted answers first and inspects the widgets
 * from within the answer. Points are given relative to a box and mapped to the viewport, and the
 * outcome is read back from the box labels and the stored rows. The last tests cover hints, scroll
 * ranges and jumps to a box.
 */
#include "domain/knockout/BoxNumbering.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawDragData.h"
#include "tests/engine/knockout/KnockoutFixture.h"
#include "tests/ui/support/ResultDialog.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/NumberEdit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace qov;

namespace {

// The draw-sheet control on the database, wired as the draw window wires
// it: a press on a name opens the box menu, on the legs the result editor,
// on the board area the board and time editor.
class DrawWidgetTest : public KnockoutDatabaseTest {
protected:
    // The base fixture comes first, because the control's sheet is attached to what it sets up;
    // TearDown runs the other way round.
    void SetUp() override
    {
        KnockoutDatabaseTest::SetUp();
        Control = std::make_unique<TDrawSheet>();
        Attach(Sheet());
        Sheet().SetDrawType(TDrawType::dr8);
        Control->resize(800, 600);
        Sheet().OnClickedResult = [this](TDrawLabel& ABox, int, int APlayer) {
            // The side is derived from the pressed entry's id, so a press on the lower name's legs
            // opens the editor with bpLower. A failure with an empty text ends silently; only one
            // with a message is shown.
            const Result<TResultChange> edited = Control->EditResult(
                ABox.Index(), APlayer, APlayer == ABox.PlayerId1() ? TBoxPosition::bpUpper : TBoxPosition::bpLower);
            if (!edited && !edited.error().isEmpty())
                ShowError(edited.error());
        };
        Sheet().OnClickedPlayer = [this](TDrawLabel& ABox, int APlayer) {
            const bool upper = APlayer == ABox.PlayerId1();
            const QString match = ABox.Player1() + QStringLiteral(" v ") + ABox.Player2();
            // The answer is kept in Chosen for every operation, but only deletion is carried out
            // here. The pressed name is passed beside the match text, so the menu knows which of
            // the two it concerns.
            Chosen = Control->ReturnOperation(Sheet().Matchtype(), match, upper ? ABox.Player1() : ABox.Player2());
            if (Chosen == TDrawOperation::doDeletePlayer)
                Sheet().RemovePlayer(APlayer, ABox.Index(), upper, true);
        };
        Sheet().OnClickBoard = [this](TDrawLabel& ABox) { Control->EditBoard(ABox.Index(), ABox.Index()); };
    }

    void TearDown() override
    {
        // The control must go before the base fixture is torn down. Left to the member's
        // destructor it would outlive that step, with its sheet still attached.
        Control.reset();
        KnockoutDatabaseTest::TearDown();
    }

    // Fills the places in order, two to a box: players[2] and players[3] land in box 1 as upper
    // and lower, named First3 and First4. The ids come back in that order, so a test can tell a
    // box's entries from the index.
    QVector<int> FillDraw()
    {
        const QVector<int> players = AddPlayers(8);
        for (const int player : players)
            Sheet().InsertIntoFirstAvailable(player);
        BestOfLegs(Sheet(), 5);
        return players;
    }

    // A point of a box (x, y inside the box) in the viewport.
    QPoint At(int AIndex, int AX, int AY) const
    {
        return Control->ViewportPoint(Sheet().BoxRect(AIndex).topLeft() + QPoint(AX, AY));
    }

    void Press(int AIndex, int AX, int AY)
    {
        // The click is handled before this returns, so any dialog it opens has already been
        // answered by then.
        QTest::mouseClick(Control->viewport(), Qt::LeftButton, {}, At(AIndex, AX, AY));
    }

    // Drags the payload over a point of the viewport and drops it there;
    // whether the sheet accepted the drag there.
    bool Drop(const TDrawDrop& APayload, const QPoint& APoint)
    {
        // The events only point to the mime data, so it has to live until the drop has been
        // delivered.
        const std::unique_ptr<QMimeData> data = DrawDropMimeData(APayload);
        // Qt routes move and drop to the widget that accepted the enter event, so this one has to
        // be sent first.
        QDragEnterEvent enter(APoint, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(Control->viewport(), &enter);
        QDragMoveEvent move(APoint, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(Control->viewport(), &move);
        // The result is the verdict on the move alone. True does not mean the entry was placed:
        // the drop itself may still refuse it, as with an entry that is already in the draw.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(APoint, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(Control->viewport(), &drop);
        return true;
    }

    // Both overloads go through Control, so they can be used only between SetUp and TearDown.
    DrawSheet& Sheet() { return Control->Sheet(); }
    const DrawSheet& Sheet() const { return Control->Sheet(); }

    std::unique_ptr<TDrawSheet> Control;
    // The menu's last answer. A press that opens no menu leaves the former value standing.
    TDrawOperation Chosen = TDrawOperation::doCancel;
};

}  // namespace

TEST_F(DrawWidgetTest, EntriesDraggedOntoBoxesTakeThePlaceUnderTheMouse)
{
    const QVector<int> players = AddPlayers(3);
    const TDrawDrop first{TDrawDragSource::dsListBox, players[0], 0, {}};
    // Height 25 lies on the lower line and 5 on the upper. The first entry thus goes to the lower
    // place although the upper one is still free.
    ASSERT_TRUE(Drop(first, At(1, 100, 25)));
    EXPECT_EQ(Sheet().GetDrawlabel(1)->PlayerId2(), players[0]);
    EXPECT_EQ(Sheet().GetDrawlabel(1)->Player2(), QStringLiteral("First1 Last1-KEN"));
    ASSERT_TRUE(Drop({TDrawDragSource::dsListBox, players[1], 0, {}}, At(1, 100, 5)));
    EXPECT_EQ(Sheet().GetDrawlabel(1)->PlayerId1(), players[1]);
    // A row reads box, side, player id and legs. The upper side is listed first although it was
    // filled second.
    EXPECT_EQ(DrawRows(), (QStringList{QStringLiteral("1:U:%1:0").arg(players[1]),
                                       QStringLiteral("1:L:%1:0").arg(players[0])}));

    // Dragged on to another box the entry is refused there and keeps its place.
    ASSERT_TRUE(Drop(first, At(3, 100, 5)));
    // The refusal comes at the drop, not during the drag. Exactly one message also shows that the
    // two earlier drops raised none.
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Error: Player exists in the draw !")});
    EXPECT_EQ(Sheet().GetDrawlabel(3)->PlayerId1(), 0);
    EXPECT_EQ(Sheet().GetDrawlabel(1)->PlayerId2(), players[0]);
    // A list entry is not taken over a later round or beside the boxes.
    EXPECT_FALSE(Drop({TDrawDragSource::dsListBox, players[2], 0, {}}, At(4, 100, 5)));
    // With eight entries boxes 0 to 3 form the first round, so box 1 would be a valid target here
    // if the point were not outside it.
    EXPECT_FALSE(Drop({TDrawDragSource::dsListBox, players[2], 0, {}}, At(1, 100, 40)));
    EXPECT_EQ(Sheet().GetDrawlabel(4)->PlayerId1(), 0);
    // A round-robin entry is taken over any box.
    ASSERT_TRUE(Drop({TDrawDragSource::dsRoundRobin, players[2], 0, {}}, At(5, 100, 5)));
    EXPECT_EQ(Sheet().GetDrawlabel(5)->PlayerId1(), players[2]);
    // The id matches no entry, yet the drag is accepted, so only the empty box tells that nothing
    // was found.
    ASSERT_TRUE(Drop({TDrawDragSource::dsListBox, players[2] + 1000, 0, {}}, At(2, 100, 5)));
    EXPECT_EQ(Sheet().GetDrawlabel(2)->PlayerId1(), 0) << "an unknown entry places nothing";
    // A stored match from a grid is taken only over a box of two entries,
    // and only when the operator confirms it.
    const TDrawDrop match{TDrawDragSource::dsMatchGrid, 77, 0, QStringLiteral("Ann v Bob")};
    EXPECT_FALSE(Drop(match, At(2, 100, 5)));
    // Queued before the drop, since the question is asked while the drop is handled.
    Script().Choose(1);  // Cancel
    ASSERT_TRUE(Drop(match, At(1, 100, 5)));
    // One request in all: the refused drag over the empty box 2 asked nothing.
    ASSERT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    EXPECT_EQ(Script().Requests<ChoiceRequest>()[0].text, QStringLiteral("Assign \"Ann v Bob\" to draw?"));
    EXPECT_EQ(Sheet().GetDrawlabel(1)->MatchId(), 0);
    // Without a tournament nothing is taken.
    Sheet().SetTournamentId(0);
    // Box 0 is a free first-round box, so the missing tournament is the only reason for the
    // refusal.
    EXPECT_FALSE(Drop({TDrawDragSource::dsListBox, players[2], 0, {}}, At(0, 100, 5)));
}

TEST_F(DrawWidgetTest, AResultTypedIntoABoxMovesTheWinnerOnAndIsStored)
{
    const QVector<int> players = FillDraw();
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("Edit result..."));
        EXPECT_EQ(ADialog.findChild<QLabel*>(QStringLiteral("BestOf"))->text(), QStringLiteral("Best of 5 legs"));
        EXPECT_EQ(ADialog.findChild<QLabel*>(QStringLiteral("Message"))->text(), QStringLiteral("First3 Last3-KEN"));
        EXPECT_EQ(ADialog.findChild<QLabel*>(QStringLiteral("Lower"))->text(), QStringLiteral("First4 Last4-KEN"));
        auto* upper = ADialog.findChild<TNumberEdit*>(QStringLiteral("L1"));
        auto* lower = ADialog.findChild<TNumberEdit*>(QStringLiteral("L2"));
        // The press fell on the lower line, so the editor starts in the lower entry's field.
        EXPECT_EQ(ADialog.focusWidget(), lower);
        // The loser's legs fill in the winner's and move on to it.
        QTest::keyClicks(lower, QStringLiteral("1"));
        EXPECT_EQ(lower->text(), QStringLiteral("1"));
        // Best of 5 is won with 5 / 2 + 1 = 3 legs, so a loser's 1 leaves 3 for the other side.
        EXPECT_EQ(upper->text(), QStringLiteral("3"));
        EXPECT_EQ(ADialog.focusWidget(), upper);
        // Letters are not taken.
        QTest::keyClicks(upper, QStringLiteral("x"));
        EXPECT_EQ(upper->iValue(), 3);
        return int(QDialog::Accepted);
    });
    // The legs column takes the last Scorewidth pixels of a box; this point lies two pixels inside
    // it.
    const int legsColumn = Sheet().BoxRect(1).width() - Control->Scorewidth() + 2;
    Press(1, legsColumn, 25);
    EXPECT_EQ(Sheet().GetDrawlabel(1)->Legs1(), 3);
    EXPECT_EQ(Sheet().GetDrawlabel(1)->Legs2(), 1);
    // Box 1 feeds the lower place of box 4. The winner appears there with 0 legs, while the row in
    // box 1 keeps its 3.
    EXPECT_EQ(Sheet().GetDrawlabel(4)->PlayerId2(), players[2]);
    EXPECT_TRUE(DrawRows().contains(QStringLiteral("1:U:%1:3").arg(players[2])));
    EXPECT_TRUE(DrawRows().contains(QStringLiteral("1:L:%1:1").arg(players[3])));
    EXPECT_TRUE(DrawRows().contains(QStringLiteral("4:L:%1:0").arg(players[2])));

    // 3-3 is refused, also when the dialog was passed by.
    test::AnswerResult(Script(), 3, 3);
    Press(0, legsColumn, 5);
    // The text travels back as the error of EditResult and is shown by the OnClickedResult
    // handler.
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("This match is played best of 5.\r\nBoth players can not win the same number "
                                         "of legs.\r\nPlease enter the correct number of legs won.")});
    EXPECT_EQ(Sheet().GetDrawlabel(0)->Legs1(), 0);

    // Cancelled: nothing changes; a bye box opens no editor.
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    Press(2, legsColumn, 5);
    EXPECT_EQ(Sheet().GetDrawlabel(2)->Legs1(), 0);
    Sheet().InsertPlayer(ByeId, 3, 0, 0, 0, false, false, true);
    // Called directly to see the refusal as a return value. No answer is queued at this point.
    EXPECT_FALSE(Control->EditResult(3, players[6], TBoxPosition::bpUpper));
    // An answer left over would mean that an expected dialog never opened.
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(DrawWidgetTest, TheBoxMenuOffersTheOperationsOfAnEntry)
{
    const QVector<int> players = FillDraw();
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("What to do..."));
        auto* operations = ADialog.findChild<QGroupBox*>(QStringLiteral("Operations"));
        EXPECT_EQ(operations->title(), QStringLiteral("First5 Last5-KEN"));
        EXPECT_EQ(ADialog.findChild<QLabel*>(QStringLiteral("Match"))->text(),
                  QStringLiteral("First5 Last5-KEN v First6 Last6-KEN"));
        const QList<QRadioButton*> items = operations->findChildren<QRadioButton*>();
        EXPECT_EQ(items.size(), 6);
        EXPECT_EQ(items[5]->text(), QStringLiteral("Create assigment card for this match"));
        // The fourth item is preselected, so the test has to check another one to get a different
        // operation.
        EXPECT_TRUE(items[3]->isChecked());
        items[0]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Press(2, 100, 5);
    EXPECT_EQ(Chosen, TDrawOperation::doDeletePlayer);
    EXPECT_EQ(Sheet().GetDrawlabel(2)->PlayerId1(), 0);
    // The handler's removal reaches the stored rows too, not just the label.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE PlayerId=?"), {players[4]}), 0);

    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[4]->setChecked(true);
        return int(QDialog::Accepted);
    });
    // Only the upper entry was removed, so the lower line of box 2 still opens the menu.
    Press(2, 100, 25);
    EXPECT_EQ(Chosen, TDrawOperation::doShowFormat);
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    Press(2, 100, 25);
    // Chosen held doShowFormat before, so this value must come from the rejected menu.
    EXPECT_EQ(Chosen, TDrawOperation::doCancel);
    // The press on an empty place opens nothing, nor does a sheet without a tournament.
    Press(2, 100, 5);
    Sheet().SetTournamentId(0);
    // Box 1 still has both entries; only the tournament id of 0 keeps the menu shut.
    Press(1, 100, 5);
    EXPECT_EQ(Chosen, TDrawOperation::doCancel);
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_EQ(Control->ReturnOperation(4, QString(), QString()), TDrawOperation::doCancel);
}

TEST_F(DrawWidgetTest, BoardAndTimeAreEditedFromTheBoardArea)
{
    FillDraw();
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("Board and board time"));
        auto* time = ADialog.findChild<QLineEdit*>(QStringLiteral("Time"));
        EXPECT_EQ(time->text(), QStringLiteral("00:00"));
        EXPECT_EQ(time->maxLength(), 10);
        time->setText(QStringLiteral("19:30"));
        ADialog.findChild<QLineEdit*>(QStringLiteral("Board"))->setText(QStringLiteral("4"));
        return int(QDialog::Accepted);
    });
    Press(1, 10, 10);
    EXPECT_EQ(Sheet().GetDrawlabel(1)->Time(), QStringLiteral("19:30"));
    EXPECT_EQ(Sheet().GetDrawlabel(1)->Board(), QStringLiteral("4"));
    // A match is stored as two rows, one for each side, and both carry the board and the time.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE Matchnum=1 AND Board='4' AND BTime='19:30'")), 2);
    // Between the board area and the names lies no area; without the board
    // area the names start at once.
    Press(1, 26, 10);
    EXPECT_TRUE(Script().AllAnswersUsed());
    Sheet().SetHideboardtime(true);
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("What to do..."));
        return int(QDialog::Rejected);
    });
    // The same point opened the board editor before; with that area hidden it belongs to the name.
    Press(1, 10, 10);
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(DrawWidgetTest, HintsTellWhatAPressDoes)
{
    FillDraw();
    const QRect box = Sheet().BoxRect(0);
    const QPoint inBox = box.topLeft();
    // HintAt takes sheet coordinates, while a mouse click needs them mapped by ViewportPoint.
    EXPECT_EQ(Control->HintAt(inBox + QPoint(100, 5)), QStringLiteral("Click for menu..."));
    EXPECT_EQ(Control->HintAt(inBox + QPoint(box.width() - 3, 5)), QStringLiteral("Click to edit result..."));
    EXPECT_EQ(Control->HintAt(inBox + QPoint(10, 5)), QStringLiteral("Click to edit board or time..."));
    EXPECT_EQ(Control->HintAt(inBox + QPoint(-10, 15)), QStringLiteral("Match number"));
    EXPECT_EQ(Control->HintAt(Sheet().TitleRect().center()), QStringLiteral("Click to edit..."));
    EXPECT_TRUE(Control->HintAt(Sheet().BoxRect(6).topLeft() + QPoint(100, 5)).isEmpty()) << "an empty box shows none";
    int titleClicks = 0;
    // The counter is captured by reference, so the callback may fire only while this test body
    // runs.
    Sheet().OnTournamentTitleClick = [&] { ++titleClicks; };
    QTest::mouseClick(Control->viewport(), Qt::LeftButton, {}, Control->ViewportPoint(Sheet().TitleRect().center()));
    EXPECT_EQ(titleClicks, 1);
}

TEST_F(DrawWidgetTest, EveryEdgeOfTheBracketCanBeScrolledIntoView)
{
    // Sizes about the bracket's: the bar of one direction takes the room
    // that the other direction needed, so the final's legs column must
    // still be reachable.
    Control->show();
    const QSize bracket = Sheet().BracketSize();
    const int bar = Control->verticalScrollBar()->sizeHint().width();
    const int frame = 2 * Control->frameWidth();
    // With a bar 16 wide, the first size has 8 spare pixels across but is too low. The vertical
    // bar takes 16, leaving the view 8 short, so a horizontal range is needed as well. The second
    // size is the same case turned round; the last two hold the whole bracket, with some room and
    // exactly.
    for (const QSize& size : {QSize(bracket.width() + frame + bar / 2, bracket.height() / 2),
                              QSize(bracket.width() / 2, bracket.height() + frame + bar / 2),
                              QSize(bracket.width() + frame + bar / 2, bracket.height() + frame + bar / 2),
                              QSize(bracket.width() + frame, bracket.height() + frame)}) {
        Control->resize(size);
        // Lets pending layout work finish before the viewport and the ranges are read.
        QCoreApplication::processEvents();
        const QSize view = Control->viewport()->size();
        // Maximum plus view width is the farthest reachable column: a bracket 700 wide in a view
        // of 692 needs a maximum of at least 8.
        EXPECT_GE(Control->horizontalScrollBar()->maximum() + view.width(), bracket.width()) << size.width();
        EXPECT_GE(Control->verticalScrollBar()->maximum() + view.height(), bracket.height()) << size.height();
    }
}

TEST_F(DrawWidgetTest, TheSheetScrollsToABoxOfALargeDraw)
{
    // Boxes are numbered round by round. The first round of 2048 entries takes 0 to 1023, so box
    // 1500 lies in the second, at position 476.
    Sheet().SetDrawType(TDrawType::dr2048);
    Control->ScrollToBoxPosition(1500);
    // The visible part in sheet coordinates, so that it can be compared with box rectangles.
    const QRect view(Control->SheetPoint(QPoint(0, 0)), Control->viewport()->size());
    EXPECT_TRUE(view.contains(Sheet().BoxRect(1500)));
    // Scrolling down stops with 20 pixels left below the box, whereas scrolling back up to box 0
    // puts its top edge at the top of the view.
    EXPECT_EQ(view.bottom(), Sheet().BoxRect(1500).bottom() + 20);
    Control->ScrollToBoxPosition(0);
    EXPECT_EQ(Control->verticalScrollBar()->value(), Sheet().BoxRect(0).top());
    // The vertical position comes first, so 300, 40 ends at the point x 40, y 300.
    Control->ScrollToPlayer(300, 40);
    EXPECT_EQ(Control->SheetPoint(QPoint(0, 0)), QPoint(40, 300));
    Control->Resetpos();
    EXPECT_EQ(Control->SheetPoint(QPoint(0, 0)), QPoint(0, 0));
}
