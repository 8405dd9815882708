#pragma once

#include "ui/print/CardFontSelectors.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QMdiArea;
class QMenu;
class QAction;
class QToolBar;

namespace qov {

class DbConnection;
class TfrmPreview;
class TQovGrid;
class TQovPentathlon;
class TQovStatusBar;

// "Pentathlon - Order of Play": who meets whom on which board in one round
// of a pentathlon, or in all rounds, with the game of the round. From here
// the operator prints an assignment card for each match and sends the list
// to Excel.
class TfrmOoPlayP : public QWidget {
    Q_OBJECT

public:
    TfrmOoPlayP(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);
    ~TfrmOoPlayP() override;

    TQovGrid& Grid() const { return *strD; }
    QComboBox& Rounds() const { return *cmbRound; }
    QAction& PrintCardsAction() const { return *mnuPrintAss; }
    QString StatusText() const;

    // Shows round ARound (1 .. 24), or every round for 0.
    void FillPentathlonOrderOfPlay(int ARound);
    // The score cards of the rows shown, two a match, in a preview; none
    // when the grid holds no match.
    TfrmPreview* PrintAssignmentCards();
    void ExportToExcel();

protected:
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void LoadPentathlon(int APentathlonId);
    void RoundChosen();
    void EnablePrint();

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    std::unique_ptr<TQovPentathlon> pPent;

    QToolBar* panTop = nullptr;
    QComboBox* cmbRound = nullptr;
    QCheckBox* chkST = nullptr;
    TCardFontSelectors FCardFont;
    QMenu* mnuPrint = nullptr;
    QAction* mnuPrintAss = nullptr;
    TQovGrid* strD = nullptr;
    TQovStatusBar* stBar = nullptr;
};

// Creates the window for the pentathlon as a child of AArea (a window of its
// own without one), loads the pentathlon and shows it.
TfrmOoPlayP* ShowPentathlonOrderOfPlay(int APentathlonId, QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
