#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;

namespace qov {

class DbConnection;
class TNumEdit;
class TQovGrid;

// "Edit percentage on doubles": the singles matches with the throws at a
// double and the hits of both players; for the match clicked each side's
// figures are entered afterwards and saved into the player's leg-1 row.
class TfrmEditPercent : public QWidget {
    Q_OBJECT

public:
    enum TColumn { colNo, colTitle, colDate, colResult, colThrows, colPercent, colCount };

    explicit TfrmEditPercent(DbConnection& AConnection, QWidget* AParent = nullptr);

    // Lists the singles matches anew.
    void FillSinglesMatchHits();
    // Loads the match of a data row into the two sides.
    void LoadRow(int ARow);
    // Saves one side (0 left, 1 right), then lists the matches anew.
    void SaveSide(int ASide);
    // Adds a throw to one side.
    void AddThrow(int ASide);

    TQovGrid& Grid() { return *strGrid; }
    TNumEdit& Throws(int ASide) { return *FSides[size_t(ASide)].Throws; }
    TNumEdit& Hits(int ASide) { return *FSides[size_t(ASide)].Hits; }
    QString PlayerName(int ASide) const;
    QString PercentText(int ASide) const;

private:
    struct TSide {
        QLineEdit* Player = nullptr;
        int PlayerId = 0;
        TNumEdit* Throws = nullptr;
        TNumEdit* Hits = nullptr;
        QLineEdit* Percent = nullptr;
    };
    // The side's percentage from its boxes; AEmpty when it has none.
    void DoPercent(int ASide, const QString& AEmpty);

    DbConnection& FConnection;
    TQovGrid* strGrid = nullptr;
    std::array<TSide, 2> FSides;
    int FMatchId = 0;
};

// The editor as a child of the main window's area.
TfrmEditPercent* OpenEditPercent(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
