#pragma once

#include "engine/knockout/RandomDrawFill.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qov {

class DbConnection;
class DrawSheet;
class TQovRandomEngine;
class TQovStatusBar;
class TfrmPreview;

// "Draw tournament": shuffles the entries of a knockout draw at random while
// seeds, byes and the entries the operator ticks keep their places, shows
// the current and the new order side by side and, on request, replaces the
// draw by the new order. In its round-robin use the opener fills the
// current list and takes the drawn order back itself. Both lists are plain
// tables: 0 the place, 1 the tick (fixed), 2 the name, 3 (hidden) the entry
// id with its seed number.
class TfrmAutoDraw : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAutoDraw(QWidget* AOwner = nullptr);
    ~TfrmAutoDraw() override;

    // The draw to shuffle and the connection its rows are written on.
    void SetSheet(DrawSheet& ASheet, DbConnection& AConnection);
    // Prepares the knockout use from the sheet.
    void Init();
    // Switches to the round-robin use: the opener fills the current list
    // (AddRoundRobinEntry) and handles Insert (OnInsert).
    void InitRR();
    void AddRoundRobinEntry(const QString& AName, int AId, bool AFixed);

    // Draws a new order from the unchanged current list.
    void cmdDrawClick();
    // Asks, then writes the new order into the draw and closes with OK; a
    // declined question closes with Cancel.
    void cmdInsertClick();
    // The new order of the round-robin use: name and id of every row.
    std::vector<TDrawPlace> DrawnOrder() const;

    // "Print original draw" and "Print new draw": the current or the new
    // list in a preview under the tournament's name, its description and
    // "Original draw" or "New random draw".
    TfrmPreview* PrintOriginalDraw();
    TfrmPreview* PrintNewDraw();

    // The engine the draws come from (a seeded one in tests).
    void SetRandomEngine(std::unique_ptr<TQovRandomEngine> AEngine);
    // The round-robin use's own Insert.
    std::function<void()> OnInsert;

private:
    void BuildControls();
    void FillRow(QTableWidget& AGrid, int ARow, const TDrawPlace& APlace, bool AFixed);
    TDrawPlace PlaceOfRow(const QTableWidget& AGrid, int ARow) const;
    bool IsTicked(int ARow) const;
    void TickChanged(int ARow);
    void PaintRows(QTableWidget& AGrid);
    void CountSeeds();
    TfrmPreview* PrintDraw(const QTableWidget& AGrid, const QString& ACaption);

    QLabel* labDesc = nullptr;
    QLineEdit* txtTournament = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLabel* labDesct = nullptr;
    QPushButton* cmdDraw = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdPrintO = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QAction* actSaveJPG = nullptr;
    QTableWidget* strDraw = nullptr;
    QTableWidget* strDone = nullptr;
    TQovStatusBar* stBar = nullptr;

    DrawSheet* FSheet = nullptr;
    DbConnection* FConnection = nullptr;
    std::unique_ptr<TQovRandomEngine> FEngine;
    bool FRoundRobin = false;
    bool FFilling = false;
};

}  // namespace qov
