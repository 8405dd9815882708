#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qov {

// "Live Scoring": the title and message of the live page, and the address of
// the page (read only). Its size is kept in LiveW and LiveH.
class TfrmDlgLiveScore : public QDialog {
    Q_OBJECT

public:
    explicit TfrmDlgLiveScore(QWidget* AParent = nullptr);
    ~TfrmDlgLiveScore() override;

    QLineEdit* txtTitle = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    QLineEdit* txtLiveUrl = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void done(int AResult) override;
};

// Shows the dialog with the stored title and message (Settings\FTPHeader,
// FTPText) and the live page's address; "Save" stores both and gives true,
// "Cancel" changes nothing.
bool EditLiveScoreTexts(QWidget* AParent = nullptr);

}  // namespace qov
