#pragma once

#include "domain/board/ClassicLayout.h"
#include "engine/scoring/SheetRowNames.h"
#include "engine/scoring/StoredMatchView.h"

#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QPushButton;
class QSpinBox;

namespace qov {

class DbConnection;
class TQovDataPanel;
class TQovStatusBar;
class TQovTopPanel;
class TScoreGrid;

// The leg viewer of a stored match (TfrmShow): the two stored sheets of one
// leg side by side under the scoreboard strip, a statistics column at each
// side, and between the sheets the buttons that step through the legs,
// print the match, export it as a score file and save the window as a
// picture. A status-bar progress bar shows the leg among the legs.
class TfrmShow : public QWidget {
    Q_OBJECT

public:
    explicit TfrmShow(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmShow() override;

    // Reads match AMatchId and shows leg ALeg (counted from 1; 0 the first).
    // A match without stored legs shows empty sheets; a failure to read it
    // is shown.
    void LoadMatch(int AMatchId, int ALeg);

    // The leg shown (from 0) and the number of legs.
    int LegIndex() const { return FPosition.Index(); }
    int LegCount() const { return FPosition.Count(); }
    const TStoredMatchView& Match() const { return FMatch; }
    // The name written beside row ARow of a sheet: the partner who threw it
    // in a pairs match, the side's player of a team leg or of a county game;
    // none in other matches.
    QString SheetRowName(const TScoreGrid& ASheet, int APlayer, int ARow);

    TQovTopPanel* panTop = nullptr;
    TQovDataPanel* panDataLeft = nullptr;
    TQovDataPanel* panDataRight = nullptr;
    QFrame* panScoreL = nullptr;
    QFrame* panScoreR = nullptr;
    TScoreGrid* strScore1 = nullptr;
    TScoreGrid* strScore2 = nullptr;
    QWidget* panMiddle = nullptr;
    QLabel* imgV = nullptr;
    QLabel* imgH = nullptr;
    QLabel* labScL = nullptr;
    QSpinBox* spLines = nullptr;
    QWidget* panNav = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintSheets = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdSaveJPG = nullptr;
    QPushButton* cmdUploadFB = nullptr;
    TQovStatusBar* stBar = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void CreateControls();
    void ApplySettings();
    // Both sheets, the strip and the columns show the leg at the position;
    // AOpening when the window opens on it.
    void ShowLeg(bool AOpening);
    // The bar and the "N of M" beside it at leg ALeg (from 1; 0: none).
    void ShowLegProgress(int ALeg);
    void Move(void (TLegPosition::*AStep)());
    void ArrangeControls();
    void PrintMatch(bool ASheets);
    void Export();
    void PostToFacebook();

    DbConnection& FConnection;
    TStoredMatchView FMatch;
    TLegPosition FPosition;
    TClassicLayout FLayout;
    // The partner who threw each row of a pairs sheet.
    TSheetRowNames FRowNames;
};

// Opens the leg viewer as a child of AArea (a window of its own without
// one) on leg ALeg (from 1; 0 the first) of match AMatchId; for an id of 0
// or less it opens empty.
TfrmShow* OpenShowMatch(int ALeg, int AMatchId, QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
