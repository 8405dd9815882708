/*
 * Checks helpers that work on numbered groups of controls, which they find on a form by a name
 * prefix and a number, such as txtPlayer and 3. A box carries two separate things, the text it
 * shows and the record id in its window tag, and the cases check how each helper treats both. The
 * fixture builds six boxes and three labels afresh for each case, on top of the database and
 * scripted dialogs of its base. Only the last two cases read and write records; the others need
 * just the form.
 */
#include "platform/Dialogs.h"
#include "storage/records/QovTeamData.h"
#include "tests/storage/db/RegisterFixture.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/ControlGroups.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A form with the boxes txtPlayer1..6 and the labels lblPlayer1..3, as the
// registration windows have them.
class ControlGroupsTest : public RegisterTest {
protected:
    // The base is set up first. The form owns the controls, and the lists only point at them. No
    // case shows the form, and a child of an unshown window is never visible, so the cases ask
    // isHidden, which tells the state of the control itself.
    void SetUp() override
    {
        RegisterTest::SetUp();
        for (int n = 1; n <= 6; ++n) {
            auto* edit = new QLineEdit(&FForm);
            edit->setObjectName(u"txtPlayer"_s + QString::number(n));
            // Box n has its top at 30 * n, so box 2 is at 60 and box 4 at 120; the move case
            // relies on these positions.
            edit->setGeometry(10, 30 * n, 100, 20);
            FEdits.append(edit);
        }
        for (int n = 1; n <= 3; ++n) {
            auto* label = new QLabel(&FForm);
            label->setObjectName(u"lblPlayer"_s + QString::number(n));
            FLabels.append(label);
        }
    }

    // Numbers run from 1 as in the object names, while the list counts from 0; ANumber must be 1
    // to 6.
    QLineEdit* Box(int ANumber) const { return FEdits[ANumber - 1]; }

    // Sets id and text separately, so a case can tell whether a helper cleared one or both.
    void Place(int ANumber, int AId, const QString& AText)
    {
        SetWindowTag(Box(ANumber), AId);
        Box(ANumber)->setText(AText);
    }

    QWidget FForm;
    QList<QLineEdit*> FEdits;
    QList<QLabel*> FLabels;
};

TEST_F(ControlGroupsTest, DoEnableEditsSizesTheTeam)
{
    for (int n = 1; n <= 6; ++n)
        Place(n, 10 + n, u"Player"_s);
    // A team of 4 on a form with 6 boxes: 5 and 6 lose text and id and are greyed out but not
    // hidden, while 3 and 4 are emptied yet stay usable.
    EXPECT_EQ(TQovUtil::DoEnableEdits(4, 6, &FForm), u"4 players team"_s);
    for (int n : {5, 6}) {
        EXPECT_FALSE(Box(n)->isEnabled()) << n;
        EXPECT_TRUE(Box(n)->text().isEmpty()) << n;
        EXPECT_EQ(WindowTag(Box(n)), 0) << n;
        EXPECT_FALSE(Box(n)->isHidden()) << n;
        EXPECT_EQ(Box(n)->palette().color(QPalette::Base), QColor(0xB4, 0xBB, 0xC5)) << n;
    }
    for (int n : {3, 4}) {
        EXPECT_TRUE(Box(n)->isEnabled()) << n;
        EXPECT_TRUE(Box(n)->text().isEmpty()) << n;
    }
    // The first two boxes are the caller's.
    EXPECT_EQ(Box(1)->text(), u"Player"_s);
    EXPECT_EQ(WindowTag(Box(2)), 12);
}

TEST_F(ControlGroupsTest, FindingIdsAndFreeBoxes)
{
    EXPECT_TRUE(TQovUtil::IsEmpty(u"txtPlayer"_s, &FForm, 1, 6));
    EXPECT_FALSE(TQovUtil::EditTagHasValue(u"txtPlayer"_s, &FForm, 3));
    EXPECT_EQ(TQovUtil::GetAvailable(u"txtPlayer"_s, &FForm, 6), Box(1));

    Place(2, 44, u"Ann"_s);
    // The second name is the box that asks, which is left out of the search: box 2 holds 44 but
    // doesn't find itself, while box 1 finds it in box 2.
    EXPECT_EQ(TQovUtil::IsThere(u"txtPlayer"_s, u"txtPlayer2"_s, &FForm, 1, 6, 44), -1);
    EXPECT_EQ(TQovUtil::IsThere(u"txtPlayer"_s, u"txtPlayer1"_s, &FForm, 1, 6, 44), 2);
    Place(5, 44, u"Ann"_s);
    EXPECT_EQ(TQovUtil::IsThere(u"txtPlayer"_s, u"txtPlayer2"_s, &FForm, 1, 6, 44), 5);
    // Box 5 still holds 44 but lies outside 1 to 4, so nothing is found.
    EXPECT_EQ(TQovUtil::IsThere(u"txtPlayer"_s, u"txtPlayer2"_s, &FForm, 1, 4, 44), -1);

    EXPECT_FALSE(TQovUtil::IsEmpty(u"txtPlayer"_s, &FForm, 1, 6));
    EXPECT_TRUE(TQovUtil::IsEmpty(u"txtPlayer"_s, &FForm, 3, 4));
    // A range that runs backwards covers no box and counts as empty, although box 2 is filled.
    EXPECT_TRUE(TQovUtil::IsEmpty(u"txtPlayer"_s, &FForm, 6, 1));
    // Text without an id is enough to make a range not empty, yet GetAvailable below still offers
    // this box, as it has no id.
    Box(3)->setText(u"typed"_s);
    EXPECT_FALSE(TQovUtil::IsEmpty(u"txtPlayer"_s, &FForm, 3, 4));

    // Box 1 is free; once taken, box 3 (text but no id) is the next.
    Place(1, 7, u"Bob"_s);
    EXPECT_EQ(TQovUtil::GetAvailable(u"txtPlayer"_s, &FForm, 6), Box(3));
    // A disabled box is passed over, so box 4 is next; with a limit of 3 the search ends before
    // reaching it.
    Box(3)->setEnabled(false);
    EXPECT_EQ(TQovUtil::GetAvailable(u"txtPlayer"_s, &FForm, 6), Box(4));
    EXPECT_EQ(TQovUtil::GetAvailable(u"txtPlayer"_s, &FForm, 3), nullptr);
    // A missing number ends the search.
    Box(4)->setObjectName(u"gone"_s);
    // Box 6 is still free, but the search stops at the missing number 4 and never gets there.
    EXPECT_EQ(TQovUtil::GetAvailable(u"txtPlayer"_s, &FForm, 6), nullptr);

    EXPECT_TRUE(TQovUtil::EditTagHasValue(u"txtPlayer"_s, &FForm, 2));
    EXPECT_FALSE(TQovUtil::EditTagHasValue(u"txtPlayer"_s, &FForm, 3));
    EXPECT_FALSE(TQovUtil::EditTagHasValue(u"txtNone"_s, &FForm, 3));
}

TEST_F(ControlGroupsTest, RangesClearEnableMoveAndCaption)
{
    for (int n = 1; n <= 6; ++n)
        Place(n, n, u"x"_s);
    TQovUtil::ClearEditRange(u"txtPlayer"_s, &FForm, 2, 3);
    EXPECT_EQ(Box(1)->text(), u"x"_s);
    EXPECT_TRUE(Box(2)->text().isEmpty());
    EXPECT_EQ(WindowTag(Box(3)), 0);
    EXPECT_EQ(WindowTag(Box(4)), 4);

    // With all three flags false the boxes are disabled and hidden but keep their text.
    TQovUtil::EnableEditRange(u"txtPlayer"_s, &FForm, 4, 5, false, false, false);
    EXPECT_FALSE(Box(4)->isEnabled());
    EXPECT_TRUE(Box(4)->isHidden());
    EXPECT_EQ(Box(4)->text(), u"x"_s);
    TQovUtil::EnableEditRange(u"txtPlayer"_s, &FForm, 4, 5, true, false, true);
    EXPECT_EQ(Box(4)->palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Base));

    // The range runs to 9 although there are only three labels; the missing numbers do no harm.
    TQovUtil::EnableLabelRange(u"lblPlayer"_s, &FForm, 1, 9, false, false);
    for (QLabel* label : FLabels) {
        EXPECT_FALSE(label->isEnabled());
        EXPECT_TRUE(label->isHidden());
    }

    TQovUtil::MoveControls(u"txtPlayer"_s, &FForm, 2, 3, -15);
    EXPECT_EQ(Box(2)->y(), 45);
    EXPECT_EQ(Box(3)->y(), 75);
    EXPECT_EQ(Box(4)->y(), 120);

    TQovUtil::SetCaptions(u"lblPlayer"_s, u"Player "_s, &FForm, 1, 2);
    // Line edits are no target for captions: box 1 keeps its text.
    TQovUtil::SetCaptions(u"txtPlayer"_s, u"Player "_s, &FForm, 1, 2);
    EXPECT_EQ(FLabels[0]->text(), u"Player 1"_s);
    EXPECT_EQ(FLabels[1]->text(), u"Player 2"_s);
    EXPECT_TRUE(FLabels[2]->text().isEmpty());
    EXPECT_EQ(Box(1)->text(), u"x"_s);
}

TEST_F(ControlGroupsTest, ClearTagRangeClearsEditsAndDatesOfTheTags)
{
    SetWindowTag(Box(1), 5);
    SetWindowTag(Box(2), 101);
    SetWindowTag(Box(3), 300);
    SetWindowTag(Box(4), 4);
    for (int n = 1; n <= 4; ++n)
        Box(n)->setText(u"old"_s);
    auto* date = new QDateEdit(QDate(2024, 1, 2), &FForm);
    SetWindowTag(date, 6);
    // Tags 5 to 400 are asked for. Tag 5 is emptied, 101 becomes "0", and 300 keeps its text
    // although it is in the range; tag 4 lies below it. The date with tag 6 falls back to its
    // minimum.
    TQovUtil::ClearTagRange(&FForm, 5, 400);
    EXPECT_TRUE(Box(1)->text().isEmpty());
    EXPECT_EQ(Box(2)->text(), u"0"_s);
    EXPECT_EQ(Box(3)->text(), u"old"_s);
    EXPECT_EQ(Box(4)->text(), u"old"_s);
    EXPECT_EQ(date->date(), date->minimumDate());
}

TEST_F(ControlGroupsTest, CloneControlPropsPutsOneControlInThePlaceOfTheOther)
{
    QWidget other;
    // Declared after its parent so that it is destroyed first; a parent destroyed earlier would
    // delete a child that lives on the stack.
    QLabel dest(&other);
    TQovUtil::CloneControlProps(Box(2), &dest, true);
    EXPECT_EQ(dest.parentWidget(), &FForm);
    EXPECT_EQ(dest.geometry(), Box(2)->geometry());
    EXPECT_TRUE(Box(2)->isHidden());
    EXPECT_FALSE(dest.isHidden());
    TQovUtil::CloneControlProps(Box(2), &dest, false);
    EXPECT_FALSE(Box(2)->isHidden());
    EXPECT_TRUE(dest.isHidden());
    dest.setParent(nullptr);
}

TEST_F(ControlGroupsTest, SetOperationActsOnEveryControlOfTheRow)
{
    const QList<QLineEdit*> edits{Box(1), Box(2)};
    TQovControls::SetOperation(edits, 3);
    EXPECT_FALSE(Box(1)->isEnabled());
    EXPECT_FALSE(Box(2)->isEnabled());
    EXPECT_FALSE(Box(1)->isHidden());
    TQovControls::SetOperation(edits, 2);
    EXPECT_TRUE(Box(2)->isEnabled());
    TQovControls::SetOperation(FLabels, 0);
    EXPECT_TRUE(FLabels[2]->isHidden());
    // A number without an operation, here 7, leaves the labels as they were, still hidden.
    TQovControls::SetOperation(FLabels, 7);
    EXPECT_TRUE(FLabels[2]->isHidden());
    TQovControls::SetOperation(FLabels, 1);
    EXPECT_FALSE(FLabels[2]->isHidden());
    TQovUtil::Enable(edits, false);
    EXPECT_FALSE(Box(2)->isEnabled());
}

TEST_F(ControlGroupsTest, FillPlayersInBoxesShowsPlayersOrPairs)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    const int bob = AddPlayer(u"Bob"_s, u"Day"_s);
    TQovTeamData team;
    team.SetConnection(Db());
    team.SetPlayers(2);
    // Players are counted from 0 in the team but from 1 in the boxes, so player 0 lands in
    // txtPlayer1.
    ASSERT_TRUE(team.LoadPlayer(0, ann));
    ASSERT_TRUE(team.LoadPlayer(1, bob));
    TQovUtil::FillPlayersInBoxes(team, u"txtPlayer"_s, &FForm);
    EXPECT_EQ(Box(1)->text(), u"Ann Lee"_s);
    EXPECT_EQ(WindowTag(Box(1)), ann);
    EXPECT_EQ(Box(2)->text(), u"Bob Day"_s);
    EXPECT_EQ(WindowTag(Box(2)), bob);
    EXPECT_TRUE(Box(3)->text().isEmpty());

    const int pair = Insert(u"INSERT INTO Pairs (Player1, Player2) VALUES (?, ?)"_s, {ann, bob});
    TQovTeamData pairs;
    pairs.SetConnection(Db());
    // With this team type the one entry is a pair: box 1 takes the pair's id instead of a
    // player's, and both names shortened to initials.
    pairs.SetTeamtype(9);
    pairs.SetPlayers(1);
    ASSERT_TRUE(pairs.LoadPair(0, pair));
    TQovUtil::FillPlayersInBoxes(pairs, u"txtPlayer"_s, &FForm);
    EXPECT_EQ(WindowTag(Box(1)), pair);
    EXPECT_EQ(Box(1)->text(), u"A.Lee/B.Day"_s);
}

TEST_F(ControlGroupsTest, ComboValuesWidthsAndTeamDeletion)
{
    QComboBox combo;
    EXPECT_EQ(TQovUtil::IntValue(&combo), 0);
    EXPECT_FALSE(TQovUtil::DeleteTeam(&combo, Db()));
    combo.addItem(u"<select team>"_s, 0);
    const int unused = AddTeam(u"Unused club"_s, u"UC"_s);
    const int used = AddTeam(u"Used club"_s, u"US"_s);
    // A player in this club is what makes its deletion fail below; the combo's tag then stays 3,
    // whereas a successful deletion sets it to 0.
    AddPlayer(u"Cid"_s, u"Ray"_s, 0, used);
    combo.addItem(u"Unused club"_s, unused);
    combo.addItem(u"Used club"_s, used);
    combo.setCurrentIndex(0);
    EXPECT_FALSE(TQovUtil::DeleteTeam(&combo, Db()));
    // One message comes from the empty combo and one from the entry whose id is 0; both count as
    // no selection.
    EXPECT_EQ(Script().MessageTexts(), (QStringList{u"No team selected !"_s, u"No team selected !"_s}));
    Script().ClearShown();

    combo.setCurrentIndex(2);
    EXPECT_EQ(TQovUtil::IntValue(&combo), used);
    SetWindowTag(&combo, 3);
    EXPECT_FALSE(TQovUtil::DeleteTeam(&combo, Db()));
    EXPECT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_EQ(WindowTag(&combo), 3);
    Script().ClearShown();

    combo.setCurrentIndex(1);
    EXPECT_TRUE(TQovUtil::DeleteTeam(&combo, Db()));
    EXPECT_EQ(WindowTag(&combo), 0);
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Teams WHERE Id=?"_s, {unused}).toInt(), 0);
    const auto deletedMessages = Script().Requests<MessageRequest>();
    ASSERT_EQ(deletedMessages.size(), 1u);
    EXPECT_EQ(deletedMessages.front().kind, MsgKind::Information);
    EXPECT_EQ(deletedMessages.front().text, u"Team name deleted from database."_s);

    // Removed from the back, so that index 1 still means the same entry; only the placeholder is
    // left to be measured.
    combo.removeItem(2);
    combo.removeItem(1);
    // The longest text plus 24 exceeds the minimum of 10 and is returned; a minimum of 5000 wins
    // over it.
    EXPECT_EQ(TQovUtil::TextMaxWidth(&combo, 10, 16),
              QFontMetrics(combo.font()).horizontalAdvance(u"<select team>"_s) + 24);
    EXPECT_EQ(TQovUtil::TextMaxWidth(&combo, 5000, 16), 5000);

    ClearComboObjects(&combo);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(TQovUtil::IntValue(&combo), 0);
}

}  // namespace
