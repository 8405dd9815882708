#pragma once

#include <QDialog>

class QPushButton;

namespace qov {

class ScoreSheet;
class TNumEdit;

// "Restart match": the start score of the restarted match.
class TfrmRestartPrompt : public QDialog {
    Q_OBJECT

public:
    explicit TfrmRestartPrompt(int AStartScore, QWidget* AParent = nullptr);

    TNumEdit* txtStart = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// Asks "Start from" with the left sheet's start score; on OK both sheets
// take the number given. True on OK.
bool AskRestartStartScore(ScoreSheet& ALeft, ScoreSheet& ARight);

}  // namespace qov
