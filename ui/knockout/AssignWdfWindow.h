#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

namespace qov {

class DbConnection;
class DrawSheet;
class TRoundRobinData;

// The window that links a round robin (its WDF type and table) or a knockout
// tournament (its table) to the WDF points table its results are written
// into. Shown modally; "Save" stores the link and closes it.
class TfrmAssignWdf : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAssignWdf(DbConnection& AConnection, QWidget* AParent = nullptr);

    // For round robin ARRId: its type (-1: none chosen yet) and its table
    // preselected.
    void SetRoundRobin(int ARRId, int AType, int ATableId);
    // For tournament ATournamentId: the type is not asked for; its table
    // preselected.
    void SetTournament(int ATournamentId, int ATableId);
    // Selects the table of the id, or the prompt when it is not listed.
    void SetWDFindex(int ATableId);
    // "Save": checks the choice, stores it, says "Save ok !" and closes; a
    // refused choice or a failure is shown and the window stays open.
    bool Save();
    // The table stored for a tournament; 0 until saved.
    int SavedTableId() const { return FSavedTable; }

private:
    DbConnection& FConnection;
    int FRRId = 0;
    int FTournamentId = 0;
    int FSavedTable = 0;
    QLabel* labRRt = nullptr;
    QLabel* labWdfT = nullptr;
    QComboBox* cmbWdfType = nullptr;
    QComboBox* cmbTables = nullptr;
};

// "Assign tournament to WDF table": the window for the sheet's tournament.
// The table id the sheet is to hold afterwards: the one saved, else (no
// tournament loaded, or closed without saving) the sheet's own.
int AssignDrawToWdfTable(DbConnection& AConnection, const DrawSheet& ASheet, QWidget* AParent);

// "Assign loaded Round Robin to WDF table": the window for the round robin
// ARecord (nullptr: the error "Round Robin not selected !"). True when a
// link was saved.
bool AssignRoundRobinToWdf(DbConnection& AConnection, const TRoundRobinData* ARecord, QWidget* AParent);

}  // namespace qov
