#include "engine/knockout/DrawSheet.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/ui/knockout/DrawWindowFixture.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/players/EntryListWindow.h"
#include "ui/shell/ListViewWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// An 8-place singles draw, full, listed in its list view.
class ListViewResultTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        NewTournament(u"Spring Open"_s);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_FALSE(Main().InsertIntoFirstAvailable(Players[i + 2]));
        Script().ClearShown();
        Window->SheetsPage().ShowDrawListView(Window->OpenTournamentId());
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfrmListView*>(widget))
                List = found;
        ASSERT_NE(List, nullptr);
    }

    void TearDown() override
    {
        delete List;
        DrawWindowFixture::TearDown();
    }

    // A new 8-place tournament through the window, which then shows it.
    void NewTournament(const QString& AName)
    {
        Script().Choose(0);
        Script().Dialog([AName](QDialog& ADialog) {
            ADialog.findChild<QComboBox*>(u"cmbNumPlayers"_s)->setCurrentIndex(0);
            ADialog.findChild<QLineEdit*>(u"txtTourname"_s)->setText(AName);
            ADialog.findChild<QLineEdit*>(u"txtDesc"_s)->setText(u"Singles"_s);
            return int(QDialog::Accepted);
        });
        Window->NewTournament();
    }

    // Answers the result dialog with the legs (or cancels it).
    void Answer(int ALegs1, int ALegs2, bool AOk = true)
    {
        Script().Dialog([=](QDialog& ADialog) {
            auto* l1 = ADialog.findChild<TNumberEdit*>(u"L1"_s);
            auto* l2 = ADialog.findChild<TNumberEdit*>(u"L2"_s);
            l1->setText(QString::number(ALegs1));
            l2->setText(QString::number(ALegs2));
            return int(AOk ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    int StoredLegs(int ABox, int APlayerpos)
    {
        return Number(u"SELECT Legswon FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?"_s,
                      {Window->OpenTournamentId(), ABox, APlayerpos});
    }

    TfrmListView* List = nullptr;
};

}  // namespace

TEST_F(ListViewResultTest, AResultEnteredInTheListReachesTheDrawAndIsStored)
{
    Answer(3, 1);
    List->strGridClickCell(0, 4);
    EXPECT_EQ(List->strGrid->item(0, 4)->text(), u"3-1"_s);
    EXPECT_EQ(List->RowResult(0).Left, 3);
    EXPECT_EQ(List->RowResult(0).Right, 1);
    EXPECT_EQ(StoredLegs(0, -1), 3);
    EXPECT_EQ(StoredLegs(0, 0), 1);
    // The draw shows it and moves the winner on.
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 3);
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs2(), 1);
    EXPECT_EQ(Main().GetDrawlabel(4)->PlayerId1(), Main().GetDrawlabel(0)->PlayerId1());
    // The list follows: the semi-final now lists the winner.
    ASSERT_EQ(List->strGrid->rowCount(), 5);
    EXPECT_EQ(List->strGrid->item(4, 2)->text(), List->strGrid->item(0, 2)->text());
    EXPECT_EQ(List->strGrid->item(4, 3)->text(), u"*"_s);

    // Cancel changes nothing.
    const QString before = List->strGrid->item(1, 4)->text();
    Answer(0, 3, false);
    List->strGridClickCell(1, 4);
    EXPECT_EQ(List->strGrid->item(1, 4)->text(), before);
    EXPECT_EQ(StoredLegs(1, 0), 0);
}

TEST_F(ListViewResultTest, RowsWithoutBothSidesAndOtherColumnsAskNothing)
{
    // A first semi-final with one place filled, listed anew.
    Answer(3, 0);
    List->strGridClickCell(0, 4);
    delete List;
    List = nullptr;
    Window->SheetsPage().ShowDrawListView(Window->OpenTournamentId());
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmListView*>(widget))
            List = found;
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(List->strGrid->rowCount(), 5);
    ASSERT_EQ(List->strGrid->item(4, 3)->text(), u"*"_s);
    Script().ClearShown();
    List->strGridClickCell(4, 4);
    List->strGridClickCell(0, 2);
    EXPECT_TRUE(Script().Shown().empty());
}

// "Autoset opponent result" of the draws holds in the list as in the draw
// box: the loser's legs typed into one field give the other the legs that
// win (best of 5: 3).
TEST_F(ListViewResultTest, TheLosersLegsFillInTheWinnersAsTheDrawSettingSays)
{
    struct Case {
        const char* what;
        bool setting;
        const char* typed;
        const char* other;
        const char* shown;
    };
    const Case cases[] = {
        {"right typed", true, "L2", "L1", "3-1"},
        {"left typed", true, "L1", "L2", "1-3"},
        {"setting off, then cancelled", false, "L1", "L2", ""},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setting::Autoresult.Write(c.setting);
        QString filled;
        Script().Dialog([&c, &filled](QDialog& ADialog) {
            auto* typed = ADialog.findChild<TNumberEdit*>(QString::fromLatin1(c.typed));
            typed->setFocus();
            typed->clear();
            QTest::keyClicks(typed, u"1"_s);
            filled = ADialog.findChild<TNumberEdit*>(QString::fromLatin1(c.other))->text();
            // An incomplete result is not taken: nothing to store then.
            return int(c.setting ? QDialog::Accepted : QDialog::Rejected);
        });
        List->strGridClickCell(row, 4);
        EXPECT_EQ(filled, c.setting ? u"3"_s : u"0"_s);
        if (c.setting) {
            EXPECT_EQ(List->strGrid->item(row, 4)->text(), QLatin1StringView(c.shown));
        }
        ++row;
    }
}

// While the draw window shows another draw, the list's result goes to the
// stored draw; a result the box cannot take is told and not shown.
TEST_F(ListViewResultTest, ADrawNotOnScreenTakesTheResultFromItsRows)
{
    const int tournament = Window->OpenTournamentId();
    const int winner = Main().GetDrawlabel(0)->PlayerId2();
    NewTournament(u"Summer Open"_s);
    ASSERT_NE(Window->OpenTournamentId(), tournament);
    const auto stored = [this, tournament](int ABox, int APlayerpos, const char* AColumn) {
        return Number(u"SELECT %1 FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?"_s.arg(
                          QLatin1StringView(AColumn)),
                      {tournament, ABox, APlayerpos});
    };
    Script().ClearShown();
    Answer(1, 3);
    List->strGridClickCell(0, 4);
    EXPECT_EQ(List->strGrid->item(0, 4)->text(), u"1-3"_s);
    EXPECT_EQ(stored(0, -1, "Legswon"), 1);
    EXPECT_EQ(stored(0, 0, "Legswon"), 3);
    EXPECT_EQ(stored(4, -1, "PlayerId"), winner);
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1() + Main().GetDrawlabel(0)->Legs2(), 0) << "the other draw";

    const QString before = List->strGrid->item(1, 4)->text();
    Answer(3, 3);
    List->strGridClickCell(1, 4);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"This match is played best of 5.\r\nBoth players can not win the "
                                                   u"same number of legs.\r\nPlease enter the correct number of legs "
                                                   u"won."_s});
    EXPECT_EQ(List->strGrid->item(1, 4)->text(), before);
    EXPECT_EQ(stored(1, -1, "Legswon"), 0);
}

// A player moved on without a result (a walk-over) from the draw's box menu
// stands in the open list at once: the semi-final of the two moved on takes
// its result from the list, and the walk-over box lists "0-0".
TEST_F(ListViewResultTest, AWalkOverInTheDrawReachesTheOpenList)
{
    Answer(0, 3);
    List->strGridClickCell(1, 4);
    ASSERT_EQ(List->strGrid->rowCount(), 5);
    ASSERT_EQ(List->strGrid->item(4, 3)->text(), u"*"_s);

    const int mover = Main().GetDrawlabel(0)->PlayerId1();
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[1]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(0), mover);
    ASSERT_TRUE(Main().GetDrawlabel(0)->IsWalkover());
    EXPECT_EQ(List->strGrid->item(0, 4)->text(), u"0-0"_s);
    EXPECT_EQ(List->strGrid->item(4, 2)->text(), List->strGrid->item(0, 2)->text());
    EXPECT_EQ(List->strGrid->item(4, 3)->text(), List->strGrid->item(1, 3)->text());

    Script().ClearShown();
    Answer(3, 2);
    List->strGridClickCell(4, 4);
    EXPECT_EQ(Script().Shown().size(), 1u) << "the result dialog";
    EXPECT_EQ(List->strGrid->item(4, 4)->text(), u"3-2"_s);
    EXPECT_EQ(StoredLegs(4, -1), 3);
    EXPECT_EQ(Main().GetDrawlabel(6)->PlayerId1(), mover);

    // Taking the player out of the draw empties the place in the list too.
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[0]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(3), Main().GetDrawlabel(3)->PlayerId2());
    EXPECT_EQ(List->strGrid->item(3, 3)->text(), u"*"_s);

    // A board and time set on a box show in the list as well.
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChild<QLineEdit*>(u"Time"_s)->setText(u"19:30"_s);
        ADialog.findChild<QLineEdit*>(u"Board"_s)->setText(u"7"_s);
        return int(QDialog::Accepted);
    });
    Window->SheetsPage().EditMainSheetBoard(2);
    EXPECT_EQ(List->strGrid->item(2, 5)->text(), u"7"_s);
    EXPECT_EQ(List->strGrid->item(2, 6)->text(), u"19:30"_s);
}

// The card list follows the draw as the list view does: the match a
// walk-over makes joins it, and a match that loses a player leaves it.
TEST_F(ListViewResultTest, TheCardListFollowsTheDraw)
{
    const QPointer<TEntryListWindow> cards = Window->SheetsPage().OpenAssignmentCards(-1, false);
    ASSERT_FALSE(cards.isNull());
    const auto matches = [&cards] {
        std::vector<int> boxes;
        for (int row = 1; row < cards->Grid().RowCount(); ++row)
            boxes.push_back(cards->Grid().Cells(14, row).toInt());
        std::sort(boxes.begin(), boxes.end());
        return boxes;
    };
    EXPECT_EQ(matches(), (std::vector<int>{0, 1, 2, 3}));

    // Box 1 decided by a result, box 0 by a walk-over: the semi-final of the
    // two is a match to be played.
    Answer(0, 3);
    List->strGridClickCell(1, 4);
    const int mover = Main().GetDrawlabel(0)->PlayerId1();
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[1]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(0), mover);
    ASSERT_TRUE(Main().GetDrawlabel(0)->IsWalkover());
    EXPECT_EQ(matches(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int row = 1; row < cards->Grid().RowCount(); ++row)
        if (cards->Grid().Cells(14, row) == u"4"_s) {
            EXPECT_EQ(cards->Grid().Cells(15, row).toInt(), mover);
            EXPECT_EQ(cards->Grid().Cells(16, row).toInt(), Main().GetDrawlabel(4)->PlayerId2());
        }

    // A player taken out of box 3: its match is no longer offered.
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[0]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(3), Main().GetDrawlabel(3)->PlayerId2());
    EXPECT_EQ(matches(), (std::vector<int>{0, 1, 2, 4}));
    delete cards.data();
}

// A winner moved on by a result brings its name into a row that listed "*":
// the columns widen to the longer names, so no name is cut.
TEST_F(ListViewResultTest, NamesThatAResultMovesOnFitTheirColumns)
{
    Exec(u"UPDATE Players SET Name=?,Firstname=?,Lastname=? WHERE Id=?"_s,
         {u"Maximilian Wolfeschlegelstein-Oberhausen"_s, u"Maximilian"_s, u"Wolfeschlegelstein-Oberhausen"_s,
          Main().GetDrawlabel(0)->PlayerId1()});
    Answer(3, 0);
    List->strGridClickCell(0, 4);
    ASSERT_EQ(List->strGrid->rowCount(), 5);
    ASSERT_TRUE(List->strGrid->item(4, 2)->text().contains(u"Wolfeschlegelstein-Oberhausen"_s));
    for (int row = 0; row < List->strGrid->rowCount(); ++row)
        for (const int column : {2, 3}) {
            SCOPED_TRACE(row * 10 + column);
            const QString name = List->strGrid->item(row, column)->text();
            EXPECT_GE(List->strGrid->columnWidth(column), List->strGrid->fontMetrics().horizontalAdvance(name));
        }
}
