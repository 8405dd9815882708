/*
 * Moves data between a window's controls and the database or utility routines, so that several
 * windows can share the same steps. Most control pointers may be null, and such a control is
 * skipped. Database failures are shown to the user here through ShowError, so callers need not
 * report them again.
 */
#include "ui/widgets/QovUtilControls.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/Attendance.h"
#include "storage/records/PlayerLists.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/ControlGroups.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/StatusBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>

namespace qov {

void FillDivisions(QComboBox* ACombo)
{
    if (!ACombo)
        return;
    TQovItemList divisions;
    TQovUtil::FillDivisions(divisions);
    // Emptied first, so that filling the box again keeps each item's index equal to its place in
    // the list.
    ACombo->clear();
    for (const TQovListItem& division : divisions)
        ACombo->addItem(division.Text);
    ACombo->setCurrentIndex(0);
}

bool LoadSaveAttendance(QPlainTextEdit* AMemo, QLineEdit* ADay1, QLineEdit* ADay2, int AMode,
                        TQovAttendance* AAttendance)
{
    DbConnection* shared = SharedConnection();
    // Checked before the pointer is dereferenced below.
    if (const Result<void> ready = CheckConnection(shared); !ready) {
        ShowError(ready.error());
        return false;
    }
    DbConnection& connection = *shared;
    if (AMode == 0 || AMode == 2) {
        Result<TQovAttendance> read = LoadAttendance(connection);
        if (!read) {
            ShowError(read.error());
            return false;
        }
        const TQovAttendance& row = read.value();
        // A given record takes the whole row and the controls stay untouched.
        if (AAttendance) {
            *AAttendance = row;
            return true;
        }
        if (ADay1)
            ADay1->setText(QString::number(row.Day1));
        if (ADay2)
            ADay2->setText(QString::number(row.Day2));
        if (AMemo)
            AMemo->setPlainText(row.Venue);
        return true;
    }
    TQovAttendance row;
    // AAttendance plays no part in writing. A missing control puts 0 or an empty venue into the
    // row that is saved.
    row.Day1 = ADay1 ? StrToIntOrZero(ADay1->text()) : 0;
    row.Day2 = ADay2 ? StrToIntOrZero(ADay2->text()) : 0;
    row.Venue = AMemo ? AMemo->toPlainText() : QString();
    if (const Result<void> saved = SaveAttendance(row, connection); !saved) {
        ShowError(saved.error());
        return false;
    }
    return true;
}

void PlaceToolbarTop(QToolBar& AToolbar, const QWidget& AForm)
{
    // Sets the geometry once and keeps the bar's own height; call it again when the form's width
    // changes.
    AToolbar.setGeometry(0, 0, AForm.contentsRect().width(), AToolbar.height());
}

void ShowPlayerTeamCounts(TQovStatusBar& AStatusBar, const QListWidget* APlayers, const QListWidget* ATeams)
{
    if (APlayers)
        AStatusBar.SetPanelText(0, QStringLiteral("%1 players").arg(APlayers->count()));
    if (ATeams)
        AStatusBar.SetPanelText(1, QStringLiteral("%1 teams").arg(ATeams->count()));
}

bool CheckPlayerInUse(const QLineEdit& AEdit, int APlayerId, int ALastEdit)
{
    QWidget* form = AEdit.window();
    // The search covers the top-level window that holds AEdit. A negative answer means no match,
    // while 0 and above count as found.
    if (TQovUtil::IsThere(QStringLiteral("txtPlayer"), AEdit.objectName(), form, 1, ALastEdit, APlayerId) < 0)
        return false;
    MessageBoxError(QStringLiteral("Sorry, this player is already in use !"), ApplicationTitle());
    return true;
}

void ChangeTeamType(QComboBox& ACombo, int ATeamType, QLineEdit* AEdit)
{
    TQovStringList teams;
    // Needs a shared connection in place. A failure is shown but does not stop the rest: the combo
    // box takes whatever the list holds and the team type is still stored.
    if (const Result<void> listed = ListTeams(teams, ATeamType, true, *SharedConnection()); !listed)
        ShowError(listed.error());
    ShowItemsInCombo(ACombo, teams, 0);
    SetWindowTag(&ACombo, 0);
    Setting::TeamTypeIndex.Write(ATeamType);
    if (AEdit)
        AEdit->clear();
}

}  // namespace qov
