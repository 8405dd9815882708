/*
 * Tests routines that several windows share: attendance boxes, toolbar placing, status bar counts,
 * the check for a player entered twice and the list of teams by type. The controls are plain Qt
 * widgets built inside each test and never shown. Results are read back from those widgets, from
 * the database and from the messages the script recorded.
 */
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/Attendance.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/StatusBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

class WindowRoutinesTest : public MatchDatabaseTest {};

TEST_F(WindowRoutinesTest, AttendanceIsWrittenOnceAndReadIntoBoxesOrARecord)
{
    QPlainTextEdit venue;
    QLineEdit day1;
    QLineEdit day2;
    venue.setPlainText(u"Town hall"_s);
    day1.setText(u"120"_s);
    // A text that is no number is stored as 0, as the third field of the row below shows.
    day2.setText(u"many"_s);
    // Mode 1 on the empty table appends the row; mode 3 writes like 1 and
    // edits that row.
    ASSERT_TRUE(LoadSaveAttendance(&venue, &day1, &day2, 1, nullptr));
    // One query checks the row count and the contents together. SQLite allows plain columns beside
    // COUNT, and with a single row they can only come from that row.
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) || '|' || Day1 || '|' || Day2 || '|' || Venue FROM Attendance"_s).toString(),
              u"1|120|0|Town hall"_s);
    day2.setText(u"95"_s);
    ASSERT_TRUE(LoadSaveAttendance(&venue, &day1, &day2, 3, nullptr));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Attendance"_s), 1);

    // Mode 0 reads into the boxes, mode 2 into a record when one is given.
    QPlainTextEdit shownVenue;
    QLineEdit shown1;
    QLineEdit shown2;
    ASSERT_TRUE(LoadSaveAttendance(&shownVenue, &shown1, &shown2, 0, nullptr));
    EXPECT_EQ(shown1.text(), u"120"_s);
    EXPECT_EQ(shown2.text(), u"95"_s);
    EXPECT_EQ(shownVenue.toPlainText(), u"Town hall"_s);
    TQovAttendance record;
    // Emptied first, so that the last check can tell whether mode 2 wrote into the box although a
    // record was given.
    shown1.clear();
    ASSERT_TRUE(LoadSaveAttendance(&shownVenue, &shown1, &shown2, 2, &record));
    EXPECT_EQ(record.Day1, 120);
    EXPECT_EQ(record.Day2, 95);
    EXPECT_EQ(record.Venue, u"Town hall"_s);
    EXPECT_TRUE(shown1.text().isEmpty());
}

TEST_F(WindowRoutinesTest, AttendanceWithoutADatabaseIsReported)
{
    SetSharedConnection(nullptr);
    TQovAttendance record;
    // With a record to fill, the three boxes may be null. The missing connection is reported in a
    // message and by the result.
    EXPECT_FALSE(LoadSaveAttendance(nullptr, nullptr, nullptr, 2, &record));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Connection not assigned !"_s});
    DbConnection closed;
    EXPECT_FALSE(LoadAttendance(closed));
}

TEST_F(WindowRoutinesTest, ToolbarAndCounts)
{
    QWidget form;
    form.resize(400, 300);
    QToolBar toolbar(&form);
    toolbar.setGeometry(30, 40, 50, 28);
    // The bar moves to the corner and takes the form's width of 400, but keeps its own height of
    // 28.
    PlaceToolbarTop(toolbar, form);
    EXPECT_EQ(toolbar.geometry(), QRect(0, 0, 400, 28));

    TQovStatusBar bar;
    bar.AddPanel(100);
    bar.AddPanel(100);
    bar.SetPanelText(1, u"kept"_s);
    QListWidget players;
    players.addItems({u"A"_s, u"B"_s, u"C"_s});
    // A null list leaves its panel as it was, whereas an empty list is counted and shown as "0
    // teams".
    ShowPlayerTeamCounts(bar, &players, nullptr);
    EXPECT_EQ(bar.PanelText(0), u"3 players"_s);
    EXPECT_EQ(bar.PanelText(1), u"kept"_s);
    QListWidget teams;
    ShowPlayerTeamCounts(bar, nullptr, &teams);
    EXPECT_EQ(bar.PanelText(0), u"3 players"_s);
    EXPECT_EQ(bar.PanelText(1), u"0 teams"_s);
}

TEST_F(WindowRoutinesTest, APlayerInAnotherBoxOfTheFormIsInUse)
{
    QWidget form;
    std::vector<QLineEdit*> boxes;
    for (int i = 1; i <= 4; ++i) {
        auto* box = new QLineEdit(&form);
        box->setObjectName(u"txtPlayer%1"_s.arg(i));
        boxes.push_back(box);
    }
    // The names count from 1 and the vector from 0: player 7 sits in txtPlayer2 and player 9 in
    // txtPlayer4. Asked from the first box, player 9 is free when the last number is 3 and in use
    // when it is 4.
    SetWindowTag(boxes[1], 7);
    SetWindowTag(boxes[3], 9);
    struct Case {
        int box;
        int player;
        int lastEdit;
        bool inUse;
    };
    // The box itself does not count, nor boxes beyond the last number.
    for (const Case& c : {Case{1, 7, 4, false}, Case{0, 9, 3, false}, Case{2, 5, 4, false}, Case{0, 9, 4, true},
                          Case{0, 7, 4, true}}) {
        // Each case must see only its own messages. The last case is one in use, so Shown() is not
        // empty when the caption is read after the loop.
        Script().ClearShown();
        EXPECT_EQ(CheckPlayerInUse(*boxes[std::size_t(c.box)], c.player, c.lastEdit), c.inUse)
            << c.box << "/" << c.player;
        EXPECT_EQ(Script().MessageTexts(),
                  c.inUse ? QStringList{u"Sorry, this player is already in use !"_s} : QStringList());
    }
    EXPECT_EQ(Script().Shown().back().caption, u"Tolvane"_s);
}

TEST_F(WindowRoutinesTest, ChangingTheTeamTypeRelistsTheTeams)
{
    Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Anchor Inn','AIN',0),('Zedshire','ZED',1)"_s);
    QComboBox combo;
    // Stands for an earlier selection. Relisting must reset it to 0 along with the prompt line, or
    // the combo would still carry a team that is no longer chosen.
    SetWindowTag(&combo, 12);
    QLineEdit display;
    display.setText(u"Old team"_s);
    ChangeTeamType(combo, 1, &display);
    ASSERT_GE(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), u"<select team from list>"_s);
    EXPECT_EQ(combo.currentIndex(), 0);
    QStringList names;
    for (int i = 1; i < combo.count(); ++i)
        names << combo.itemText(i);
    EXPECT_TRUE(names.contains(u"Zedshire"_s)) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(u"Anchor Inn"_s));
    EXPECT_EQ(WindowTag(&combo), 0);
    EXPECT_TRUE(display.text().isEmpty());
    EXPECT_EQ(Setting::TeamTypeIndex.Read(), 1);

    // The display box is optional. The chosen type is also kept in the settings, here and with the
    // call above.
    ChangeTeamType(combo, 0, nullptr);
    names.clear();
    for (int i = 1; i < combo.count(); ++i)
        names << combo.itemText(i);
    EXPECT_TRUE(names.contains(u"Anchor Inn"_s));
    EXPECT_EQ(Setting::TeamTypeIndex.Read(), 0);
}

}  // namespace
