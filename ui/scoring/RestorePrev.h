#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QStatusBar;
class QPushButton;
class QToolButton;
class QAction;

namespace qov {

// "Resume match": the matches with a crash backup, newest first. A double
// click (or "Resume match" with its style) ends the dialog with 1 to go on in
// the classic score window or 6 in the simple one; Delete removes a backup
// after a question. The opener reads the chosen match with SelectedMatchId.
class TfrmRestorePrev : public QDialog {
public:
    static constexpr int mrClassic = 1;
    static constexpr int mrSimple = 6;

    explicit TfrmRestorePrev(QWidget* AParent = nullptr);

    // Lists the backups of the shared connection's file.
    void Fill();
    // The match of the item chosen last; 0 for none.
    int SelectedMatchId() const;

    QLabel* labInfo = nullptr;
    QListWidget* lstMatches = nullptr;
    QPushButton* cmdCancel = nullptr;
    QToolButton* cmdStart = nullptr;
    QMenu* mnuStart = nullptr;
    QAction* mnuClassic = nullptr;
    QAction* mnuLarge = nullptr;
    QStatusBar* stBar = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void lstMatchesClick();
    void lstMatchesDblClick();
    void DeleteSelected();

    int FSelectedId = 0;
};

}  // namespace qov
