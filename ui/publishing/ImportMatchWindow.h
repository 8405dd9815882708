#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QMdiArea;
class QToolBar;

namespace qov {

class DbConnection;
class ReadOnlyDatabase;
class TQovGrid;
class TQovStatusBar;

// "Import match from external Tolvane database": another database file
// opened for reading only, its matches listed with check boxes and a date
// filter, and the checked ones copied into the open database from the bottom
// of the list up, all of them in one import that lands whole or not at all.
class TfrmImpMatch : public QWidget {
    Q_OBJECT

public:
    explicit TfrmImpMatch(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TfrmImpMatch() override;

    QToolBar* advBar = nullptr;
    QAction* cmdCloseA = nullptr;
    QAction* cmdPrintA = nullptr;
    QAction* cmdSaveAs = nullptr;
    QAction* actImp = nullptr;
    QAction* actSaveJpg = nullptr;
    QCheckBox* chkAll = nullptr;
    QComboBox* cmdDate = nullptr;
    QCheckBox* chkDraws = nullptr;
    TQovGrid* strGrid = nullptr;
    TQovStatusBar* stBar = nullptr;

    // Opens a source chosen in the open question.
    void actImpExecute();
    // Opens the file as the source and lists its matches; false (and the
    // reason shown) when it cannot be.
    bool OpenDatabase(const QString& AFilename);
    void cmdDateChange();
    // Imports the checked rows; the number imported.
    int cmdSaveAsClick();
    void chkAllClick();
    void DoCount();

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void FillImportMatchGrid(const QDate& ADate);
    int ImportCheckedMatches();

    DbConnection& FConnection;
    std::unique_ptr<ReadOnlyDatabase> qovDb;
    bool bCanClose = true;
};

// Opens the window as a child of the main window's area.
TfrmImpMatch* OpenImportMatchWindow(QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
