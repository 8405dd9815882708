#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QMdiArea;
class QPushButton;

namespace qov {

class DbConnection;
class THLabel;

// "Practice setup": the two kinds of computer opponent, the autoplay
// templates and the players' recorded matches. For the templates the
// operator also chooses a template and a player. Start opens the match
// set-up with that choice made: the player on the left side and the
// template as the computer opponent; for the recorded matches the set-up's
// own choice of a match or players follows.
class TfrmApstart : public QWidget {
    Q_OBJECT

public:
    explicit TfrmApstart(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent = nullptr);

    // Either large button: its kind of opponent is chosen.
    void cmdApClick(QPushButton* AButton);
    void cmdBackClick();
    void cmdStartClick();

    QPushButton* cmdAp = nullptr;
    QPushButton* cmdDb = nullptr;
    QLabel* labSel = nullptr;
    QComboBox* cmbAutoplay = nullptr;
    THLabel* txtPlayer = nullptr;
    QListWidget* lstPlayers = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdStart = nullptr;

private:
    DbConnection& FConnection;
    QMdiArea* FArea = nullptr;
    // The tag of the large button chosen: 0 templates, 1 recorded matches.
    int FKind = 0;
};

TfrmApstart* OpenPracticeSetup(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
