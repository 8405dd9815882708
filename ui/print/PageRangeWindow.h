#pragma once

#include <QDialog>

class QSpinBox;

namespace qov {

// "Pages": the first and the last page of a printout. The two boxes keep
// the range valid as the operator types (From at least 1 and at most To,
// To at most the last page).
class TfrmPages : public QDialog {
    Q_OBJECT

public:
    TfrmPages(int ALastPage, QWidget* AParent = nullptr);

    int From() const;
    int To() const;
    void SetRange(int AFrom, int ATo);

    QSpinBox* numFrom = nullptr;
    QSpinBox* numTo = nullptr;

    void numFromKeyUp();
    void numToKeyUp();

private:
    int FLastPage = 1;
};

struct TPageRange {
    int From = 0;
    int To = 0;
};

// Shows the window modally through the dialog layer with From 1 and To
// APages, and gives both however it was closed.
TPageRange ShowPageRangeDialog(int APages);

}  // namespace qov
