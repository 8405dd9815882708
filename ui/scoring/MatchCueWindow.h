#pragma once

#include "storage/records/QovMatchCue.h"

#include <QDialog>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace qov {

class DbConnection;

// "Super League - Match Chain": picks the chain a new match joins (or makes
// a new one), or, opened without a match, browses the chains and takes
// matches out of them.
class TfrmMatchcue : public QDialog {
    Q_OBJECT

public:
    explicit TfrmMatchcue(DbConnection& AConnection, QWidget* AParent = nullptr);

    // What msg::matchcue::Init does: AWParam Browse browses; otherwise AWParam is the
    // player type and ALParam the match to chain.
    void Initialise(int AWParam, int ALParam);
    // The chain selected in cmdCue, 0 when none.
    int SelectedCue() const;

    QComboBox* cmdCue = nullptr;
    QListWidget* lstCue = nullptr;
    QComboBox* cmdMatches = nullptr;
    QPushButton* cmdVisGeb = nullptr;
    QAction* actNew = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QStatusBar* stBar = nullptr;
    QCheckBox* chkShowLegs = nullptr;

    int iMatchId = 0;
    int iPlayerType = 0;
    int iNewId = 0;

protected:
    bool event(QEvent* AEvent) override;
    // The Delete key in lstCue takes the selected match out of the chain.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void cmdCueChange();
    void actNewExecute();
    void DeleteSelectedEntry();
    void FillChainMatches(int ACueId);

    DbConnection& FConnection;
    std::vector<TQovMatchcueData> FEntries;
};

// Opens the chain window for the new match AMatchId; the chain chosen on OK,
// 0 otherwise.
int AddMatch(int APlayerType, int AMatchId, DbConnection& AConnection);
// Opens the chain window to browse the chains.
void ShowCueEditor(DbConnection& AConnection);
// Puts a new league match into a chain: without any chain, a chain of this
// match alone (-1); otherwise the chain chosen in the window (0: none).
int ChainNewMatch(int AMatchId, int APlayerType, DbConnection& AConnection);

}  // namespace qov
