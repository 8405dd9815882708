#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qov {

// The about window: the logo, the web and mail links and the version on a
// dark borderless window with rounded corners. At the program start it
// closes itself after its timer's interval; from the about command it waits
// for its Continue button. However it closes, its result is OK.
class TfrmA : public QDialog {
    Q_OBJECT

public:
    explicit TfrmA(QWidget* AParent = nullptr);

    // With bTm the close timer runs and Continue is hidden; without it the
    // window waits for Continue.
    void InitAbout(bool bTm);

    void reject() override;

    QLabel* Image1 = nullptr;
    QLabel* uLab = nullptr;
    QLabel* uMail = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* tmClose = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
};

// The address the about window's mail link opens: "mailto:" + the address +
// "?subject=" + a subject naming the product.
QString AboutMailLink(const QString& AAddress);

}  // namespace qov
