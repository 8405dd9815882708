#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qov {

class DbConnection;

// "Tourfilter": adds, renames and deletes the named player filters (a
// player belongs to at most one; his filter is set in the register). After
// every save or delete the main window hears that player data changed.
class TfrmTourfilter : public QDialog {
    Q_OBJECT

public:
    explicit TfrmTourfilter(DbConnection& AConnection, QWidget* AOwner = nullptr);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FillFilters();
    void ShowCount();
    void cmbTfilterChange();
    void actAddExecute();
    void actSaveExecute();
    void actDelExecute();
    void UpdateActions();
    bool CanSave() const;
    int ChosenFilter() const;
    void ColourName(bool ANew);
    void FiltersChanged();

    DbConnection& FConnection;
    bool FNew = false;
    QComboBox* cmbTfilter = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* labFilters = nullptr;
    QAction* actClose = nullptr;
    QAction* actAdd = nullptr;
    QAction* actSave = nullptr;
    QAction* actDel = nullptr;
};

// Shows the named player filters window modally on the connection; gives
// its modal result.
int ShowTourfilterDialog(DbConnection& AConnection, QWidget* AOwner = nullptr);

}  // namespace qov
