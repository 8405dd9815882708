#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qov {

class DbConnection;
class TQovGrid;
class TStatsGrid;

// The tournament choice list of the statistics page: a prompt and one item
// per tournament (name - description, the id as the item's data), or the
// single item "<No tournament in database>".
void FillTournamentChoiceList(QComboBox& ACombo, DbConnection& AConnection);

// The "Tournament stats" page of the tournament window: the choice of a
// tournament, the legs of its stored matches in a grid, printed and sent to
// a workbook.
class TTournamentStatsPage : public QWidget {
    Q_OBJECT

public:
    explicit TTournamentStatsPage(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TTournamentStatsPage() override;

    // Refills the choice list, the prompt selected.
    void RefillTournamentChoices();
    const TQovGrid& Grid() const { return *strGrid; }

    void TournamentChoiceChanged(int AIndex);
    void ShowTournamentStats();
    void ClearStatsPage();
    void PrintStats();
    void StatsToExcel();

private:
    void ShowStatsGrid(const TStatsGrid& AGrid);

    DbConnection& FConnection;
    QComboBox* cmdTour = nullptr;
    QPushButton* cmdShowStats = nullptr;
    QPushButton* cmdTsPrt = nullptr;
    QPushButton* cmdTsExcel = nullptr;
    QLineEdit* txtSheader = nullptr;
    QLabel* labTour = nullptr;
    QProgressBar* pgBar = nullptr;
    TQovGrid* strGrid = nullptr;
};

}  // namespace qov
