#pragma once

#include "storage/db/QovFlags.h"
#include "storage/records/QovTeam.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QToolBar;

namespace qov {

class DbConnection;
class TQovStatusBar;

// "Flags - Graphics - Logos": the pictures of the flags file and their
// teams. A picture is added, replaced, renamed or deleted, the shown one
// assigned to the chosen team, and every picture to the teams of its name
// at once.
class TfrmFlags : public QWidget {
    Q_OBJECT

public:
    explicit TfrmFlags(DbConnection& AConnection, QWidget* AParent = nullptr);

    void cmbFlagsChange();
    void cmbTeamsChange();
    void cmdAddFlagClick();
    void cmdReplaceClick();
    void cmdEditClick();
    void cmdDelFlagClick();
    void cmdSaveTeamClick();
    void cmdSyncClick();

    // The flag shown (0: none).
    int ShownFlag() const { return FFlag.Id(); }

    QToolBar* tbMain = nullptr;
    QComboBox* cmbFlags = nullptr;
    QAction* cmdAddFlag = nullptr;
    QAction* cmdDelFlag = nullptr;
    QAction* cmdEdit = nullptr;
    QAction* cmdReplace = nullptr;
    QComboBox* cmbTeams = nullptr;
    QAction* cmdSaveTeam = nullptr;
    QAction* cmdSync = nullptr;
    QAction* actSaveJPG = nullptr;
    QLabel* imgPic = nullptr;
    TQovStatusBar* stBar = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void FillFlags(int ASelectId);
    void FillTeams();
    void ShowFlag(int AFlagId);
    void PlacePicture();
    void ShowCount();

    DbConnection& FConnection;
    TQovFlags FFlag;
    TTeam FTeam;
};

TfrmFlags* OpenFlags(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
