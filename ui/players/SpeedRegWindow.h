#pragma once

#include "engine/players/SpeedRegistration.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QToolBar;

namespace qov {

class DbConnection;
class TQovStatusBar;

// Speed registration of players, pairs or triples (one window for the three
// kinds): entries typed one after another, each a line and Enter, or read
// from a plain text file, into the chosen team and type (the rules are
// SpeedRegistration's). The list shows the entries saved here since the type
// was last chosen; the main window is told after every entry so that the
// open registers reload.
class TfrmSpeedreg : public QWidget {
    Q_OBJECT

public:
    TfrmSpeedreg(DbConnection& AConnection, TSpeedKind AKind, QWidget* AMainWindow, QWidget* AParent = nullptr);
    ~TfrmSpeedreg() override;

    // The line of the input, taken by Enter (the box is emptied first): the
    // text saved and listed, or refused with its message; a line whose
    // same-name question is cancelled comes back into the box while nothing
    // else was typed. True when the entry was saved.
    bool AddSpeedEntry(const QString& AText);
    // An import item of the open menu (1 plain, 2 with team names, 3 with
    // short team names): the file is asked for and read when its first line
    // has that format.
    void ImportFile(int AFormat);
    // Reads the lines of a file of that format and shows what was imported
    // and which lines were skipped.
    void ImportLines(const QStringList& ALines, int AFormat);

    QComboBox* Teams() const { return cmbTeams; }
    QComboBox* PlayerTypes() const { return cmbPlayerType; }
    QLineEdit* NameBox() const { return txtName; }
    QListWidget* Saved() const { return lstPlayers; }
    QString StatusText() const;

private:
    void BuildWindow();
    void FillTeams();
    void TeamChosen();
    void ShowCount();
    void TellMainWindow();
    int ChosenTeam() const;

    DbConnection& FConnection;
    const TSpeedKind FKind;
    QPointer<QWidget> FMainWindow;

    QToolBar* advBar = nullptr;
    QComboBox* cmbTType = nullptr;
    QComboBox* cmbTeams = nullptr;
    QComboBox* cmbPlayerType = nullptr;
    QLineEdit* txtName = nullptr;
    QListWidget* lstPlayers = nullptr;
    QLabel* labInfo = nullptr;
    TQovStatusBar* stBar = nullptr;
};

// "Speed register" - Singles, Pairs or Triples of the main menu: the window
// of the kind in the area.
TfrmSpeedreg* OpenSpeedRegistration(QWidget* AMainWindow, QMdiArea* AArea, DbConnection& AConnection,
                                    TSpeedKind AKind);

}  // namespace qov
