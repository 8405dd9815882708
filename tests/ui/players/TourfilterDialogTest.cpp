/*
 * Drives the tour filter dialog through its own widgets and checks the outcome both there and in
 * the register's tables. Each test first gives Script() a callback, and ShowTourfilterDialog then
 * runs it against the open dialog and returns the callback's value. Checks inside the callback
 * therefore see the live widgets, while those after the call see what stayed in the database.
 */
#include "domain/paint/WinColor.h"
#include "tests/storage/db/RegisterFixture.h"
#include "ui/players/TourfilterDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TourfilterDialogTest : public RegisterTest {
protected:
    template <class T>
    static T* Child(QDialog& ADialog, const QString& AName)
    {
        // Looks the child up by object name. A miss is recorded with EXPECT, as ASSERT cannot be
        // used in a function that returns a value, so the null pointer still reaches the caller.
        T* child = ADialog.findChild<T*>(AName);
        EXPECT_NE(child, nullptr) << AName.toStdString();
        return child;
    }
    static QStringList Items(QDialog& ADialog)
    {
        QStringList items;
        auto* combo = Child<QComboBox>(ADialog, u"cmbTfilter"_s);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    static void Trigger(QDialog& ADialog, const QString& AAction) { Child<QAction>(ADialog, AAction)->trigger(); }
};

// Add with Enter, rename with Save, delete after the question: the list,
// the count and the players follow; without a chosen filter Save and Delete
// are off.
TEST_F(TourfilterDialogTest, FiltersAreAddedRenamedAndDeleted)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    Script().Dialog([&](QDialog& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), u"Tourfilter"_s);
        auto* name = Child<QLineEdit>(ADialog, u"txtName"_s);
        auto* filters = Child<QComboBox>(ADialog, u"cmbTfilter"_s);
        EXPECT_EQ(Items(ADialog), QStringList{u"<select filter>"_s});
        EXPECT_FALSE(Child<QAction>(ADialog, u"actSave"_s)->isEnabled());
        EXPECT_FALSE(Child<QAction>(ADialog, u"actDel"_s)->isEnabled());
        // A typed name without "Add new filter" is not saved.
        name->setText(u"Stray"_s);
        EXPECT_FALSE(Child<QAction>(ADialog, u"actSave"_s)->isEnabled());

        // Each round enters add mode, which empties the box and tints it, then types real keys so
        // that Return stores the name.
        for (const QString& typed : {u"Juniors"_s, u"Seniors"_s}) {
            Trigger(ADialog, u"actAdd"_s);
            EXPECT_TRUE(name->text().isEmpty());
            EXPECT_EQ(name->palette().color(QPalette::Base), WinColor(0xFFF4EA));
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Juniors was added first yet stands last, at index 2; the steps below pick it by that
        // index.
        EXPECT_EQ(Items(ADialog), (QStringList{u"<select filter>"_s, u"Seniors"_s, u"Juniors"_s}));
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_NE(name->palette().color(QPalette::Base), WinColor(0xFFF4EA));
        // The count leaves out the "<select filter>" entry: three items, two filters.
        EXPECT_EQ(Child<QLabel>(ADialog, u"labFilters"_s)->text(), u"2"_s);
        // The item data holds the filter's id, the value that Players.Tourfilter refers to.
        const int juniors = filters->itemData(2).toInt();
        Exec(u"UPDATE Players SET Tourfilter=? WHERE Id=?"_s, {juniors, ann});

        filters->setCurrentIndex(2);
        EXPECT_EQ(name->text(), u"Juniors"_s);
        name->setText(u"Youth"_s);
        Trigger(ADialog, u"actSave"_s);
        EXPECT_EQ(Items(ADialog), (QStringList{u"<select filter>"_s, u"Seniors"_s, u"Youth"_s}));
        // Renaming keeps the id, so Ann's reference still holds.
        EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {ann}), juniors);

        filters->setCurrentIndex(2);
        // Answers are queued before the trigger that asks the question. They index the buttons
        // Delete and Cancel, so 1 cancels and all three items stay.
        Script().Choose(1);
        Trigger(ADialog, u"actDel"_s);
        EXPECT_EQ(Items(ADialog).size(), 3);
        // Answer 0 deletes. The filter is not chosen again, so this also relies on the cancelled
        // attempt keeping the selection.
        Script().Choose(0);
        Trigger(ADialog, u"actDel"_s);
        EXPECT_EQ(Items(ADialog), (QStringList{u"<select filter>"_s, u"Seniors"_s}));
        EXPECT_EQ(Child<QLabel>(ADialog, u"labFilters"_s)->text(), u"1"_s);
        EXPECT_FALSE(Child<QAction>(ADialog, u"actDel"_s)->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ShowTourfilterDialog(Db()), int(QDialog::Rejected));
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_EQ(Script().MessageTexts(), QStringList{});
    // Deleting the filter set its player back to 0, and this lasts although the dialog ended as
    // Rejected.
    EXPECT_EQ(Number(u"SELECT Tourfilter FROM Players WHERE Id=?"_s, {ann}), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tourfilter WHERE Name='Stray'"_s), 0);
    const std::vector<ChoiceRequest> asked = Script().Requests<ChoiceRequest>();
    // One question for the cancelled attempt and one for the deletion; ASSERT stops here before
    // asked[0] could be read from an empty list.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, u"Delete filter from table?"_s);
    EXPECT_EQ(asked[0].buttons, (QStringList{u"Delete"_s, u"Cancel"_s}));
}

TEST_F(TourfilterDialogTest, TheNameBoxShowsItsHintWhole)
{
    Script().Dialog([&](QDialog& ADialog) {
        auto* name = Child<QLineEdit>(ADialog, u"txtName"_s);
        ADialog.show();
        // Showing the dialog and handling its pending events lets the layout give the box its real
        // width before it is measured.
        QApplication::processEvents();
        // Frame and margins take 4 pixels a side of the box.
        EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->placeholderText()) + 8);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ShowTourfilterDialog(Db()), int(QDialog::Rejected));
}

}  // namespace
