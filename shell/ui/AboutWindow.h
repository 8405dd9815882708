#pragma once

#include <QDialog>

class QPushButton;
class QTimer;

namespace qov {

// The about window: the logo and the version on a dark borderless window. At
// the program start it closes itself after its timer's interval; from the
// about command it waits for its Continue button.
class TfrmA : public QDialog {
    Q_OBJECT

public:
    explicit TfrmA(QWidget* AParent = nullptr);

    // With bTm the close timer runs and Continue is hidden; without it the
    // window waits for Continue.
    void InitAbout(bool bTm);

    QTimer* tmClose = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace qov
