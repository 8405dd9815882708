/*
 * Builds a tool window in which stored flag pictures are browsed, changed and linked to teams.
 * FFlag holds the flag on show and FTeam the team an assignment goes to; replacing and assigning
 * work on these two, so they have to stay in step with the combo boxes. Choosing a flag runs
 * ShowFlag, which loads the picture, places it and looks up the team using it. Entry 0 of either
 * box counts as no choice.
 */
#include "ui/players/FlagsWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/PlayerLists.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/FlagCommands.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

// The fills near the end need both combo boxes and the status bar, because FillFlags also writes
// the count panel.
TfrmFlags::TfrmFlags(DbConnection& AConnection, QWidget* AParent) : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmFlags"_s);
    setWindowTitle(u"Flags - Graphics - Logos"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    FTeam.SetConnection(FConnection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbMain = new QToolBar(this);
    tbMain->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    tbMain->addWidget(new QLabel(u" Flag "_s, tbMain));
    cmbFlags = new QComboBox(tbMain);
    cmbFlags->setObjectName(u"cmbFlags"_s);
    cmbFlags->setMinimumWidth(160);
    tbMain->addWidget(cmbFlags);
    // Actions are appended in call order, so the calls between the labels and boxes fix the layout
    // of the bar. The handler's type is left open because both member functions and a lambda are
    // passed.
    const auto add = [this](const QString& AName, const QString& AText, const QString& AHint, auto AHandler) {
        QAction* action = tbMain->addAction(AText, this, AHandler);
        action->setObjectName(AName);
        action->setToolTip(AHint);
        return action;
    };
    cmdAddFlag = add(u"cmdAddFlag"_s, u"Add"_s, u"Add flag to database"_s, &TfrmFlags::cmdAddFlagClick);
    cmdDelFlag = add(u"cmdDelFlag"_s, u"Delete"_s, u"Delete flag permanently from database"_s,
                     &TfrmFlags::cmdDelFlagClick);
    cmdEdit = add(u"cmdEdit"_s, u"Rename"_s, u"Edit flag name"_s, &TfrmFlags::cmdEditClick);
    cmdReplace = add(u"cmdReplace"_s, u"Replace"_s, u"Replace selected flag-logo-graphics"_s,
                     &TfrmFlags::cmdReplaceClick);
    tbMain->addWidget(new QLabel(u" Assign to "_s, tbMain));
    cmbTeams = new QComboBox(tbMain);
    cmbTeams->setObjectName(u"cmbTeams"_s);
    cmbTeams->setMinimumWidth(160);
    tbMain->addWidget(cmbTeams);
    cmdSaveTeam = add(u"cmdSaveTeam"_s, u"Assign"_s, u"Assign selected flag to selected team"_s,
                      &TfrmFlags::cmdSaveTeamClick);
    cmdSync = add(u"cmdSync"_s, u"Resync"_s, u"Resync flagnames with team names"_s, &TfrmFlags::cmdSyncClick);
    actSaveJPG = add(u"actSaveJPG"_s, u"JPG"_s, u"Save this form to JPG"_s,
                     [this] { SaveFormAsJpeg(ChildFrame(*this), QString()); });
    layout->addWidget(tbMain);

    auto* area = new QWidget(this);
    area->setObjectName(u"panPicture"_s);
    // The label is in no layout; PlacePicture moves it by hand within the area.
    imgPic = new QLabel(area);
    imgPic->setObjectName(u"imgPic"_s);
    layout->addWidget(area, 1);
    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    // The picture lies on the colour of the main score window.
    area->setAutoFillBackground(true);
    QPalette colours = area->palette();
    colours.setColor(QPalette::Window, WinColor(Setting::BgroundMainM.Read()));
    area->setPalette(colours);

    for (QAction* action : {cmdDelFlag, cmdEdit, cmdReplace})
        action->setEnabled(false);
    FillFlags(0);
    FillTeams();
    // The activated signal comes from a user's choice and not from setCurrentIndex, so code can
    // move either box without starting a load.
    connect(cmbFlags, &QComboBox::activated, this, &TfrmFlags::cmbFlagsChange);
    connect(cmbTeams, &QComboBox::activated, this, &TfrmFlags::cmbTeamsChange);
}

// Rebuilds the list and selects the given flag; 0 or an id that is not in the list selects entry
// 0. Only the box changes here, so a caller that wants the picture too must run ShowFlag
// afterwards.
void TfrmFlags::FillFlags(int ASelectId)
{
    TQovItemList flags;
    if (const Result<void> listed = FFlag.Fillflagslist(flags); !listed)
        ShowError(listed.error());
    cmbFlags->clear();
    if (flags.isEmpty())
        cmbFlags->addItem(u"<select flag from list>"_s, 0);
    for (const TQovListItem& flag : flags)
        cmbFlags->addItem(flag.Text, flag.Object);
    const int index = ASelectId > 0 ? cmbFlags->findData(ASelectId) : 0;
    cmbFlags->setCurrentIndex(std::max(index, 0));
    ShowCount();
}

void TfrmFlags::FillTeams()
{
    TQovStringList teams;
    if (const Result<void> listed = ListTeams(teams, 2, true, FConnection); !listed)
        ShowError(listed.error());
    ShowItemsInCombo(*cmbTeams, teams, 0);
}

void TfrmFlags::ShowCount()
{
    // Entry 0 is not a picture: five entries are reported as 4 graphics. The lower bound keeps an
    // empty box from giving -1.
    stBar->SetPanelText(0, u"%1 graphics in database"_s.arg(std::max(cmbFlags->count() - 1, 0)));
}

// Makes a flag the current one: picture, enabled commands and the team assigned to it all follow
// from the id.
void TfrmFlags::ShowFlag(int AFlagId)
{
    if (AFlagId > 0) {
        if (const Result<void> loaded = FFlag.Fillflag(AFlagId); !loaded)
            ShowError(loaded.error());
        imgPic->setPixmap(QPixmap::fromImage(FFlag.Flag()));
        imgPic->adjustSize();
    }
    PlacePicture();
    for (QAction* action : {cmdDelFlag, cmdEdit, cmdReplace})
        action->setEnabled(AFlagId > 0);
    // Cleared first, so that when no team uses the flag, cmdSaveTeamClick finds no id left over
    // from the previous flag.
    FTeam.SetId(0);
    const Result<bool> found = FTeam.LoadTeamByFlag(AFlagId);
    // A failed lookup is treated like no team found, and a team missing from the box gives -1,
    // which the next line turns into entry 0.
    const int index = found && found.value() ? cmbTeams->findData(FTeam.Id()) : 0;
    cmbTeams->setCurrentIndex(std::max(index, 0));
}

// Centres the picture, keeping its left edge in view when it is wider than the area, and makes the
// frame taller if it does not fit. The frame is never made smaller here.
void TfrmFlags::PlacePicture()
{
    QWidget* area = imgPic->parentWidget();
    imgPic->move(std::max((area->width() - imgPic->width()) / 2, 0), 32);
    // A picture 100 high at top 32 has its bottom at 131, so 151 is needed; an area 140 high makes
    // the frame grow by 11.
    const int needed = imgPic->geometry().bottom() + 20;
    const QWidget& frame = ChildFrame(*this);
    if (!imgPic->pixmap().isNull() && needed > area->height())
        ResizeChildFrame(*this, QSize(frame.width(), frame.height() + needed - area->height()));
}

void TfrmFlags::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Placing may resize the frame and so lead back here; once the area is tall enough no further
    // resize is asked for.
    PlacePicture();
}

void TfrmFlags::cmbFlagsChange()
{
    if (cmbFlags->currentIndex() > 0)
        ShowFlag(cmbFlags->currentData().toInt());
}

void TfrmFlags::cmbTeamsChange()
{
    FTeam.SetId(0);
    if (cmbTeams->currentIndex() > 0) {
        // The whole team is loaded, because cmdSaveTeamClick writes its name and short name back
        // along with the flag.
        FTeam.SetId(ComboItemId(*cmbTeams, cmbTeams->currentIndex()));
        if (const Result<bool> loaded = FTeam.LoadTeam(TLoadTeamBy::ltLoadById); !loaded)
            ShowError(loaded.error());
    }
}

void TfrmFlags::cmdAddFlagClick()
{
    TQovFlags flag;
    if (!AddFlagFromFile(flag, 0))
        return;
    // The list is rebuilt first so that the new id can be found in it; selecting it there does not
    // load the picture.
    FillFlags(flag.Id());
    ShowFlag(flag.Id());
}

void TfrmFlags::cmdReplaceClick()
{
    if (FFlag.Id() <= 0)
        return;
    // A separate object takes the file's picture, so FFlag stays as it was if the operator gives
    // up. ShowFlag then reads the same id again.
    TQovFlags flag;
    if (!AddFlagFromFile(flag, FFlag.Id()))
        return;
    ShowFlag(FFlag.Id());
}

void TfrmFlags::cmdEditClick()
{
    const int index = cmbFlags->currentIndex();
    if (index <= 0 || cmbFlags->count() < 2)
        return;
    QString name;
    if (!EditFlagName(cmbFlags->currentData().toInt(), name))
        return;
    // The shown flag and its list entry are both renamed in place, which keeps the selection and
    // saves a reload.
    FFlag.SetText(name);
    cmbFlags->setItemText(index, name);
}

void TfrmFlags::cmdDelFlagClick()
{
    const int index = cmbFlags->currentIndex();
    if (index <= 0)
        return;
    if (AskYesNo(u"Delete"_s, u"Cancel"_s, u"Delete  permanently from the database?"_s) != mrYes)
        return;
    const int id = cmbFlags->currentData().toInt();
    if (const Result<void> deleted = FFlag.DeleteFlag(id); !deleted) {
        ShowError(deleted.error());
        return;
    }
    // The entry goes only after the deletion succeeded, so a failure leaves list and picture as
    // they were.
    cmbFlags->removeItem(index);
    // With id 0, ShownFlag reports none and cmdReplaceClick does nothing until another flag is
    // shown.
    FFlag.SetId(0);
    cmbFlags->setCurrentIndex(0);
    imgPic->clear();
    imgPic->resize(0, 0);
    for (QAction* action : {cmdDelFlag, cmdEdit, cmdReplace})
        action->setEnabled(false);
    ShowCount();
}

void TfrmFlags::cmdSaveTeamClick()
{
    if (cmbTeams->currentIndex() <= 0 || FTeam.Id() <= 0)
        return;
    // With no flag shown the team is saved with flag id 0.
    FTeam.SetFlagId(std::max(FFlag.Id(), 0));
    if (const Result<int> saved = FTeam.SaveTeam(FTeam.Id(), FTeam.TeamName(), FTeam.TeamShort(), true); !saved)
        ShowError(saved.error());
}

void TfrmFlags::cmdSyncClick()
{
    {
        // The inner block ends the wait cursor before the closing message appears.
        WaitCursor wait;
        if (const Result<void> synced = FFlag.Syncdatabase(FConnection); !synced)
            ShowError(synced.error());
    }
    ShowInfo(u"All available flags assigned by name to matching\r\nteam names in the database."_s);
}

TfrmFlags* OpenFlags(QMdiArea* AArea, DbConnection& AConnection)
{
    // The window deletes itself on closing, so the returned pointer must not be used after that.
    auto* window = new TfrmFlags(AConnection);
    window->resize(760, 420);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
