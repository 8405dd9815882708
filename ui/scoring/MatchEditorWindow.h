#pragma once

#include "engine/scoring/MatchEditorGrid.h"

#include <QWidget>

class QAction;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QMdiArea;
class QMenu;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qov {

class DbConnection;
class TQovGrid;

// The match editor (TfrmEdit): a stored match's legs in a grid, two rows a
// leg, whose visits the operator corrects, inserts, appends and removes;
// "Save match to database" writes the grid as a score file and stores it as a
// new match, as a classic score window would store its visits. The match it
// was loaded from stays as it was.
class TfrmEdit : public QWidget {
    Q_OBJECT

public:
    explicit TfrmEdit(DbConnection& AConnection, QMdiArea* AArea = nullptr, QWidget* AParent = nullptr);
    ~TfrmEdit() override;

    // Lists every match (AMatchId 0) or only that match, and loads it.
    void Init(int AMatchId);
    // Loads the match into the editor page; false when it has no legs.
    bool LoadMatch(int AMatchId);
    // The grid's rules in force on the shown grid.
    const TEditorRows& Rows() const { return FRows; }
    int MatchId() const { return FMatchId; }
    // "Save match to database": the grid stored as a new match in one
    // transaction; the new match id, or 0 when nothing was stored.
    int SaveToDatabase();
    // The grid commands (popup menu mnuGrid).
    void InsertLeg(bool AAfter);
    void AppendLeg();
    void RemoveLeg();
    void AddColumn();
    void Reload();

    QTabWidget* pg1 = nullptr;
    TQovGrid* strP = nullptr;
    TQovGrid* strE = nullptr;
    QSpinBox* spFormat = nullptr;
    QSpinBox* spLegs = nullptr;
    QSpinBox* spSets = nullptr;
    QComboBox* cmbStart = nullptr;
    QComboBox* cmbGametype = nullptr;
    QComboBox* cmdMatchtype = nullptr;
    QComboBox* cmdPlayertype = nullptr;
    QDateEdit* dtDate = nullptr;
    QDateTimeEdit* dtTime = nullptr;
    QLabel* labTitle = nullptr;
    QToolButton* cmdSaveTo = nullptr;
    QAction* mnuSaveToDb = nullptr;
    QMenu* mnuGrid = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void CreateControls();
    void FillMatchList(int AMatchId);
    void ShowRows();
    void CellEdited(int ARow, int ACol);
    void AskCheckoutDarts(int ARow);
    void FinishLegCommand();
    int StartFrom() const;
    TEditorFormat CurrentFormat() const;
    void UpdateSaveCommand();

    DbConnection& FConnection;
    QMdiArea* FArea = nullptr;
    TEditorRows FRows;
    int FMatchId = 0;
    QString FLeftName;
    QString FRightName;
    QString FFileTitle;
    bool FCanClose = true;
    bool FShowing = false;
};

// Opens the match editor as a child of AArea (a window of its own without
// one) on match AMatchId, or on the list of every match for 0.
TfrmEdit* OpenMatchEditor(int AMatchId, QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
