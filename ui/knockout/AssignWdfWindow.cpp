/*
 * Links a round robin or a knockout tournament to a WDF points table through a small modal window.
 * The two functions at the end check that there is something to link, then call SetRoundRobin or
 * SetTournament and run the window. Each of these setters stores its own id and zeroes the other,
 * and Save chooses its branch by whether FTournamentId is set. In both boxes entry 0 counts as
 * nothing chosen. The window is accepted only after the link has been stored.
 */
#include "ui/knockout/AssignWdfWindow.h"

#include "domain/knockout/WdfTables.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/Dialogs.h"
#include "storage/knockout/WdfAssign.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "ui/knockout/WdfTablesPage.h"
#include "ui/widgets/OwnerDrawList.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

namespace {

// The entries from 1 on with their first ABoldLength letters in bold red.
void DrawAssignEntries(QComboBox& ACombo, int ABoldLength)
{
    TListItemDrawing drawing;
    drawing.HeadingLimit = 0;
    drawing.BoldLength = ABoldLength;
    drawing.BoldColor = Qt::red;
    // The combo box is the delegate's parent, so the delegate is destroyed together with it.
    ACombo.setItemDelegate(new TOwnerDrawItems(drawing, &ACombo));
}

}  // namespace

TfrmAssignWdf::TfrmAssignWdf(DbConnection& AConnection, QWidget* AParent) : QDialog(AParent), FConnection(AConnection)
{
    setObjectName(QStringLiteral("frmAssignWdf"));
    setWindowTitle(QStringLiteral("Assign Round Robin to WDF table"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    QAction* close = bar->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdCloseA"));
    QAction* save = bar->addAction(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("cmdSaveAsA"));
    save->setToolTip(QStringLiteral("Save"));
    layout->addWidget(bar);

    auto* form = new QGridLayout;
    labRRt = new QLabel(QStringLiteral("Round Robin type"), this);
    labRRt->setObjectName(QStringLiteral("labRRt"));
    cmbWdfType = new QComboBox(this);
    cmbWdfType->setObjectName(QStringLiteral("cmbWdfType"));
    // The position in this list is the type number: SetRoundRobin selects by it and Save stores
    // it, so the order of the names must not change.
    cmbWdfType->addItems(WdfRoundRobinTypeNames());
    DrawAssignEntries(*cmbWdfType, 3);
    labWdfT = new QLabel(QStringLiteral("Select WDF table"), this);
    labWdfT->setObjectName(QStringLiteral("labWdfT"));
    cmbTables = new QComboBox(this);
    cmbTables->setObjectName(QStringLiteral("cmbTables"));
    cmbTables->setMinimumContentsLength(30);
    DrawAssignEntries(*cmbTables, 1);
    // The tables must be listed before SetWDFindex runs, which looks for a table id in the item
    // data. Save reads the id from there too, and the table's kind from WdfTableKindRole.
    FillWdfTableCombo(*cmbTables, FConnection);
    form->addWidget(labRRt, 0, 0);
    form->addWidget(cmbWdfType, 0, 1);
    form->addWidget(labWdfT, 1, 0);
    form->addWidget(cmbTables, 1, 1);
    layout->addLayout(form);
    layout->addStretch();

    connect(close, &QAction::triggered, this, &QDialog::reject);
    connect(save, &QAction::triggered, this, &TfrmAssignWdf::Save);
}

void TfrmAssignWdf::SetRoundRobin(int ARRId, int AType, int ATableId)
{
    FRRId = ARRId;
    FTournamentId = 0;
    // A type outside the list, such as -1, leaves the box on its first entry, which Save refuses
    // as not chosen.
    if (AType >= 0 && AType < cmbWdfType->count())
        cmbWdfType->setCurrentIndex(AType);
    SetWDFindex(ATableId);
}

void TfrmAssignWdf::SetTournament(int ATournamentId, int ATableId)
{
    FTournamentId = ATournamentId;
    FRRId = 0;
    // The type box keeps its entries but is hidden; the tournament branch of Save does not read
    // it.
    labRRt->hide();
    cmbWdfType->hide();
    setWindowTitle(QStringLiteral("Assign draw to WDF table"));
    SetWDFindex(ATableId);
}

void TfrmAssignWdf::SetWDFindex(int ATableId)
{
    // findData gives -1 for an id that is not listed, and ids of 0 or less are not searched for at
    // all. Both end as max(0, -1) = 0, the first entry.
    const int index = ATableId > 0 ? cmbTables->findData(ATableId) : -1;
    cmbTables->setCurrentIndex(std::max(0, index));
}

bool TfrmAssignWdf::Save()
{
    // The first entry, or an empty box with index -1, gives table 0, which both branches below
    // refuse.
    const int table = cmbTables->currentIndex() > 0 ? cmbTables->currentData().toInt() : 0;
    if (FTournamentId > 0) {
        if (table <= 0) {
            ShowInfo(QStringLiteral("No WDF table selected !"));
            return false;
        }
        if (const Result<void> saved = AssignTournamentToWdfTable(FConnection, FTournamentId, table); !saved) {
            ShowError(saved.error());
            return false;
        }
        // Set only once the table is stored, so a value above 0 tells AssignDrawToWdfTable that
        // the link has changed.
        FSavedTable = table;
    } else {
        const int type = cmbWdfType->currentIndex();
        if (type <= 0 || table <= 0) {
            ShowError(QStringLiteral("Save aborted. Both Round Robin type and WDF table must be selected !"));
            return false;
        }
        // Tested after both choices are known to be made, because the kind belongs to a real table
        // entry and not to the first one.
        if (!WdfTypeFitsKind(type, cmbTables->currentData(WdfTableKindRole).toInt())) {
            ShowError(QStringLiteral("Save aborted. Round Robin type does not match WDF table selected !"));
            return false;
        }
        if (const Result<void> saved = AssignRoundRobinToWdfTable(FConnection, FRRId, type, table); !saved) {
            ShowError(saved.error());
            return false;
        }
    }
    ShowInfo(QStringLiteral("Save ok !"));
    // Reached only when storing succeeded; each refusal or failure above returns first and keeps
    // the window open with its choices.
    accept();
    return true;
}

int AssignDrawToWdfTable(DbConnection& AConnection, const DrawSheet& ASheet, QWidget* AParent)
{
    if (ASheet.TournamentId() <= 0) {
        ShowInfo(QStringLiteral("No tournament loaded !"));
        // The caller takes the result as the sheet's table id, so the present id is handed back
        // unchanged.
        return ASheet.WDFId();
    }
    TfrmAssignWdf window(AConnection, AParent);
    window.SetTournament(ASheet.TournamentId(), ASheet.WDFId());
    // The dialog's result is not needed here, since SavedTableId already tells whether something
    // was stored.
    Dialogs().runDialog(window);
    // Closed without saving, the tournament keeps its table.
    return window.SavedTableId() > 0 ? window.SavedTableId() : ASheet.WDFId();
}

bool AssignRoundRobinToWdf(DbConnection& AConnection, const TRoundRobinData* ARecord, QWidget* AParent)
{
    // The null test has to come first, as the id is read through the pointer.
    if (!ARecord || ARecord->Id <= 0) {
        ShowError(QStringLiteral("Round Robin not selected !"));
        return false;
    }
    TfrmAssignWdf window(AConnection, AParent);
    window.SetRoundRobin(ARecord->Id, ARecord->WDFtype, ARecord->WDFTableId);
    // Save is the only place that accepts the window and Close rejects it, so Accepted means that
    // the link was stored.
    return Dialogs().runDialog(window) == QDialog::Accepted;
}

}  // namespace qov
