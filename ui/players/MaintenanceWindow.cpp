/*
 * Shows the players that match a set of filters in a grid and writes each edited cell straight to
 * the database. FillGrid reads the filter boxes and rebuilds the rows. An edit runs through the
 * MaintenanceCells delegate, which asks the window whether and with which list a cell may be
 * edited, stores the text in the grid and then calls strGridEditCellDone to write it. FTeams and
 * FTourfilters supply the box entries and turn chosen names back into ids, so they must be filled
 * before the grid is.
 */
#include "ui/players/MaintenanceWindow.h"

#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "platform/WindowMessages.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovList.h"
#include "ui/players/TourfilterDialog.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The position is the stored player type, so the order must not change: 0 is Mens, 3 is Girls. The
// filter box and the cell editor offer just the first four; the fifth is there to display type 4.
const QStringList kPlayertypeNames{u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s, u"All"_s};
const QString kSelectFilter = u"<select filter>"_s;
// Cells are written and parsed back with this one format; a different one on either side would
// make the dates unreadable to the editor.
const QString kDateFormat = u"dd.MM.yyyy"_s;
const QColor kOddRows(0xEA, 0xF4, 0xFF);

// A type outside the list gives an empty text, which in turn makes strGridCanEditCell lock the
// row.
QString PlayertypeName(int AType)
{
    return AType >= 0 && AType < kPlayertypeNames.size() ? kPlayertypeNames.at(AType) : QString();
}

// The editors of the grid's cells: a list for the type, team and named
// filter, a date picker for the birth date, text otherwise; odd rows
// shaded.
class MaintenanceCells : public QStyledItemDelegate {
public:
    explicit MaintenanceCells(TfrmMaintenance& AWindow) : QStyledItemDelegate(&AWindow), FWindow(AWindow) {}

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                          const QModelIndex& AIndex) const override
    {
        const int col = AIndex.column();
        // The model does not count the header row but the window's grid calls do, so model row 0
        // is grid row 1.
        const int row = AIndex.row() + 1;
        if (!FWindow.strGridCanEditCell(col, row))
            return nullptr;
        if (col == TfrmMaintenance::gcBirthdate) {
            auto* editor = new QDateEdit(AParent);
            editor->setDisplayFormat(kDateFormat);
            editor->setCalendarPopup(true);
            return editor;
        }
        if (col == TfrmMaintenance::gcPlayertype || col == TfrmMaintenance::gcTeam
            || col == TfrmMaintenance::gcTourfilter) {
            // An empty cell of a list column gets no editor, so a player without a team name
            // cannot be given one here. FillGrid puts the first filter entry in the cell of a
            // player without a tour filter, which keeps that cell editable.
            if (AIndex.data().toString().isEmpty())
                return nullptr;
            auto* editor = new QComboBox(AParent);
            editor->addItems(FWindow.ListItems(col));
            // The opened list may be wider than the column, so long names stay readable.
            editor->view()->setMinimumWidth(130);
            return editor;
        }
        return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
    }

    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override
    {
        if (auto* date = qobject_cast<QDateEdit*>(AEditor)) {
            const QDate value = QDate::fromString(AIndex.data().toString(), kDateFormat);
            // A date editor cannot be empty, so a cell without a readable date opens on today.
            date->setDate(value.isValid() ? value : QDate::currentDate());
        } else if (auto* list = qobject_cast<QComboBox*>(AEditor)) {
            // A text that is not in the list gives index -1, which leaves the box with nothing
            // selected.
            list->setCurrentIndex(list->findText(AIndex.data().toString()));
        } else {
            QStyledItemDelegate::setEditorData(AEditor, AIndex);
        }
    }

    // The cell must be set before strGridEditCellDone is called, because that method takes the new
    // text from the grid and not from the editor.
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override
    {
        if (auto* date = qobject_cast<QDateEdit*>(AEditor))
            AModel->setData(AIndex, date->date().toString(kDateFormat));
        else if (auto* list = qobject_cast<QComboBox*>(AEditor))
            AModel->setData(AIndex, list->currentText());
        else
            QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
        // Each change is written at once.
        FWindow.strGridEditCellDone(AIndex.column(), AIndex.row() + 1);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        // Even model rows are the odd grid rows: model rows 0 and 2 are grid rows 1 and 3, and
        // these get the shade.
        if (AIndex.row() % 2 == 0)
            AOption->backgroundBrush = kOddRows;
        if (AIndex.column() == TfrmMaintenance::gcCode) {
            AOption->font.setBold(true);
            AOption->palette.setColor(QPalette::Text, Qt::red);
        }
    }

private:
    TfrmMaintenance& FWindow;
};

}  // namespace

// The filter strip is built before the grid because PlaceFilters, which follows the column widths,
// needs its boxes and labels. The lists are filled last, and no players are read yet.
TfrmMaintenance::TfrmMaintenance(DbConnection& AConnection, QWidget* AMainWindow, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FMainWindow(AMainWindow)
{
    setObjectName(u"frmMaintenance"_s);
    setWindowTitle(u"Maintenance - Players"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    tbMain = new QToolBar(this);
    tbMain->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    actRefresh = tbMain->addAction(u"Refresh"_s, this, &TfrmMaintenance::FillGrid);
    actRefresh->setObjectName(u"actRefresh"_s);
    actExcel = tbMain->addAction(u"Excel"_s, this, &TfrmMaintenance::SendToExcel);
    actExcel->setObjectName(u"actExcel"_s);
    actAddTf = tbMain->addAction(u"Add tour filter"_s, this, [this] {
        ShowTourfilterDialog(FConnection, this);
        // The window sends the message to itself; event then refills the filter list, so new
        // filters can be chosen without reopening the window.
        SendMessage(this, msg::registerwindow::PlayersChanged, 0, 0);
    });
    actAddTf->setObjectName(u"actAddTf"_s);
    actSaveJPG = tbMain->addAction(u"Save as JPG"_s, this, [this] { SaveFormAsJpeg(ChildFrame(*this), QString()); });
    actSaveJPG->setObjectName(u"actSaveJPG"_s);
    tbMain->addWidget(new QLabel(u" Player type "_s, tbMain));
    cmbPlayertype = new QComboBox(tbMain);
    cmbPlayertype->setObjectName(u"cmbPlayertype"_s);
    // The data of an entry is the type passed to the query, with -1 for no restriction. Entry 1,
    // Mens, is preselected below.
    cmbPlayertype->addItem(u"<show all>"_s, -1);
    for (int type = 0; type < 4; ++type)
        cmbPlayertype->addItem(kPlayertypeNames.at(type), type);
    cmbPlayertype->setCurrentIndex(1);
    tbMain->addWidget(cmbPlayertype);
    layout->addWidget(tbMain);

    // The team, code and named-filter boxes stand over the grid's columns of
    // team, code and named filter, each under its label (PlaceFilters).
    pnlFilters = new QWidget(this);
    pnlFilters->setObjectName(u"pnlFilters"_s);
    cmbTeamf = new QComboBox(pnlFilters);
    cmbTeamf->setObjectName(u"cmbTeamf"_s);
    txtPlayer = new QLineEdit(pnlFilters);
    txtPlayer->setObjectName(u"txtPlayer"_s);
    cmbTf = new QComboBox(pnlFilters);
    cmbTf->setObjectName(u"cmbTf"_s);
    chkFiltered = new QCheckBox(u"Filtered"_s, pnlFilters);
    chkFiltered->setObjectName(u"chkFiltered"_s);
    labTeamf = new QLabel(u"Teams"_s, pnlFilters);
    labPlayer = new QLabel(u"Player id"_s, pnlFilters);
    labTf = new QLabel(u"Tourfilter"_s, pnlFilters);
    const int labelHeight = labTeamf->sizeHint().height();
    // The tallest control sets the height of the strip, so none is cut off. PlaceFilters subtracts
    // the label height and the 2 again: with a label of 16 and a box of 24 the strip is 42, which
    // gives back 24.
    const int boxHeight = std::max({cmbTeamf->sizeHint().height(), txtPlayer->sizeHint().height(),
                                    cmbTf->sizeHint().height(), chkFiltered->sizeHint().height()});
    pnlFilters->setFixedHeight(labelHeight + boxHeight + 2);
    layout->addWidget(pnlFilters);

    strGrid = new TQovGrid(this);
    strGrid->setObjectName(u"strGrid"_s);
    strGrid->SetColCount(8);
    strGrid->SetFixedRows(1);
    strGrid->SetHeaders({u"No"_s, u"First"_s, u"Last"_s, u"Playertype"_s, u"Team"_s, u"Id#"_s, u"Tour filter"_s,
                         u"Birthdate"_s});
    strGrid->SetDefaultRowHeight(18);
    strGrid->SetSortOnHeaderClick(true);
    // A view does not own its delegate; this one is a child of the window and is deleted with it.
    strGrid->setItemDelegate(new MaintenanceCells(*this));
    strGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(strGrid, 1);
    // Dragging a header and the width changes made by FillGrid both end up here, so the boxes stay
    // over their columns.
    connect(strGrid->horizontalHeader(), &QHeaderView::sectionResized, this, &TfrmMaintenance::PlaceFilters);
    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    TQovStringList teams;
    if (const Result<void> listed = ListTeams(teams, 2, false, FConnection); !listed)
        ShowError(listed.error());
    FTeams = std::move(teams);
    cmbTeamf->addItem(u"<select team filter>"_s, 0);
    for (const TQovStringItem& team : FTeams)
        cmbTeamf->addItem(team.Text, team.Id);
    FillTourfilters();

    connect(cmbPlayertype, &QComboBox::activated, this, &TfrmMaintenance::FillGrid);
    connect(cmbTeamf, &QComboBox::activated, this, &TfrmMaintenance::FillGrid);
    connect(cmbTf, &QComboBox::activated, this, &TfrmMaintenance::FillGrid);
    connect(txtPlayer, &QLineEdit::returnPressed, this, &TfrmMaintenance::FillGrid);
    // Typing only updates the check box; the players are read when Return is pressed.
    connect(txtPlayer, &QLineEdit::textChanged, this, &TfrmMaintenance::UpdateFiltered);
    connect(chkFiltered, &QCheckBox::clicked, this, &TfrmMaintenance::actFilteredExecute);
    // The grid stays empty until a filter is chosen or it is refreshed.
    actExcel->setEnabled(false);
    UpdateFiltered();
    PlaceFilters();
}

// Works out the position of each box from the current column widths, so it has to run after every
// change of the grid's width or columns.
void TfrmMaintenance::PlaceFilters()
{
    // The left edge of the grid's cells in the strip of the filters.
    const int cellsLeft = strGrid->x() + strGrid->viewport()->x() - pnlFilters->x();
    const int labelHeight = labTeamf->sizeHint().height();
    const int boxHeight = pnlFilters->height() - labelHeight - 2;
    int left = cellsLeft;
    for (int col = 0; col < gcTeam; ++col)
        left += strGrid->ColWidths(col);
    // The order must match the columns, as the box at index i takes the width of column gcTeam +
    // i. Team, code and tour filter therefore have to stay neighbours.
    const std::pair<QWidget*, QLabel*> boxes[] = {{cmbTeamf, labTeamf}, {txtPlayer, labPlayer}, {cmbTf, labTf}};
    for (int i = 0; i < 3; ++i) {
        const int width = strGrid->ColWidths(gcTeam + i);
        boxes[i].second->setGeometry(left, 0, width, labelHeight);
        boxes[i].first->setGeometry(left, labelHeight, width, boxHeight);
        left += width;
    }
    chkFiltered->setGeometry(cellsLeft + 4, labelHeight, chkFiltered->sizeHint().width(), boxHeight);
}

void TfrmMaintenance::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceFilters();
}

// Also runs after a filter was added; the box then returns to its first entry, and the rows of the
// grid are not read again.
void TfrmMaintenance::FillTourfilters()
{
    FTourfilters.clear();
    if (const Result<void> listed = TQovList::FillTourfilter(FConnection, FTourfilters, TFilterlisttype::ftSingles,
                                                              kSelectFilter);
        !listed)
        ShowError(listed.error());
    cmbTf->clear();
    for (const TQovStringItem& filter : FTourfilters)
        cmbTf->addItem(filter.Text, filter.Id);
    cmbTf->setCurrentIndex(0);
}

// The box reports whether a team, code or tour filter is set; the player type does not count. It
// is enabled only while checked, so the one thing a click can do is switch the filters off.
void TfrmMaintenance::UpdateFiltered()
{
    chkFiltered->setChecked(cmbTeamf->currentIndex() > 0 || cmbTf->currentIndex() > 0 || !txtPlayer->text().isEmpty());
    chkFiltered->setEnabled(chkFiltered->isChecked());
}

void TfrmMaintenance::actFilteredExecute()
{
    // Setting the boxes from code does not emit activated, so the grid is read once, by the call
    // at the end, and not once per box.
    cmbTeamf->setCurrentIndex(0);
    cmbTf->setCurrentIndex(0);
    txtPlayer->clear();
    FillGrid();
}

// Reads the players first and touches the grid only on success, so a failed query leaves the old
// rows standing. A box without entries yields 0 for its id.
void TfrmMaintenance::FillGrid()
{
    TMaintenanceFilter filter;
    filter.Playertype = cmbPlayertype->currentData().toInt();
    filter.Tourfilter = cmbTf->currentData().toInt();
    filter.Team = cmbTeamf->currentData().toInt();
    filter.Code = txtPlayer->text();
    // The lambda limits the wait cursor to the query; it is gone before an error message can open.
    const Result<std::vector<TMaintenancePlayer>> read = [&] {
        WaitCursor wait;
        return ReadMaintenancePlayers(FConnection, filter);
    }();
    if (!read) {
        ShowError(read.error());
        return;
    }
    strGrid->setUpdatesEnabled(false);
    const std::vector<TMaintenancePlayer>& players = read.value();
    // The header row is counted too: 3 players need 4 rows.
    strGrid->ResetRows(int(players.size()) + 1);
    for (int i = 0; i < int(players.size()); ++i) {
        const TMaintenancePlayer& player = players[std::size_t(i)];
        const int row = i + 1;
        // Starts from the first list entry, which stays for a player with no tour filter or one
        // that is not in the list.
        QString filterName = FTourfilters.empty() ? QString() : FTourfilters.front().Text;
        for (const TQovStringItem& item : FTourfilters)
            if (item.Id == player.Tourfilter && player.Tourfilter > 0)
                filterName = item.Text;
        // The player's id is attached to the number cell; strGridEditCellDone finds the player
        // through it, so it must be set for each row.
        strGrid->SetCell(gcNumber, row, QString::number(row), player.Id);
        strGrid->SetCell(gcFirst, row, player.FirstName);
        strGrid->SetCell(gcLast, row, player.LastName);
        strGrid->SetCell(gcPlayertype, row, PlayertypeName(player.Playertype));
        strGrid->SetCell(gcTeam, row, player.TeamName);
        strGrid->SetCell(gcCode, row, player.Code);
        strGrid->SetCell(gcTourfilter, row, filterName);
        strGrid->SetCell(gcBirthdate, row, player.BirthDate.isValid() ? player.BirthDate.toString(kDateFormat) : QString());
        // Leaving out the editable flag keeps the running number read-only. The item call counts
        // without the header row, hence row - 1.
        strGrid->item(row - 1, gcNumber)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    for (const int col : {gcFirst, gcLast, gcPlayertype, gcTeam})
        strGrid->resizeColumnToContents(col);
    // Fitting to the contents can make a column very narrow, so the team column, with a filter box
    // above it, keeps at least 120.
    strGrid->SetColWidths(gcTeam, std::max(strGrid->ColWidths(gcTeam), 120));
    strGrid->SetColWidths(gcBirthdate, std::max(strGrid->ColWidths(gcBirthdate), 86));
    strGrid->setUpdatesEnabled(true);
    stBar->SetPanelText(0, u"%1 players"_s.arg(players.size()));
    // Judged by the first player read: an empty first name there disables the export as well.
    actExcel->setEnabled(!players.empty() && !players.front().FirstName.isEmpty());
    UpdateFiltered();
    PlaceFilters();
}

void TfrmMaintenance::SendToExcel()
{
    ExportGridToExcel(*strGrid, windowTitle(), u"QovExport"_s, TSheetDates::TenCharacters);
}

// Asked by the delegate before it opens an editor. The number column, the header row and rows
// whose type has no name are refused.
bool TfrmMaintenance::strGridCanEditCell(int ACol, int ARow) const
{
    return ACol >= gcFirst && ACol <= gcBirthdate && ARow >= 1 && !strGrid->Cells(gcPlayertype, ARow).isEmpty();
}

// Meant for the three list columns: anything other than type or team gets the tour filters.
QStringList TfrmMaintenance::ListItems(int ACol) const
{
    QStringList items;
    if (ACol == gcPlayertype)
        return kPlayertypeNames.mid(0, 4);
    for (const TQovStringItem& item : ACol == gcTeam ? FTeams : FTourfilters)
        items << item.Text;
    return items;
}

// The reverse of ListItems: Boys gives 2, and a team or filter name gives its id, the first match
// counting. A text that is not listed gives no value, which is kept apart from the valid value 0.
std::optional<int> TfrmMaintenance::ListValue(int ACol, const QString& AText) const
{
    if (ACol == gcPlayertype) {
        const qsizetype index = kPlayertypeNames.mid(0, 4).indexOf(AText);
        return index < 0 ? std::nullopt : std::optional<int>(int(index));
    }
    for (const TQovStringItem& item : ACol == gcTeam ? FTeams : FTourfilters)
        if (item.Text == AText)
            return item.Id;
    return std::nullopt;
}

// Writes one cell of one player. The grid is not read again, so a player whose new value no longer
// fits the filters stays listed until the next FillGrid.
void TfrmMaintenance::strGridEditCellDone(int ACol, int ARow)
{
    if (ARow < 1 || ACol < gcFirst)
        return;
    // Taken from the row itself and not from its position in the list, because a header click can
    // reorder the rows.
    const int id = strGrid->Objects(gcNumber, ARow);
    if (id < 1) {
        ShowError(u"Player not found!"_s);
        return;
    }
    const QString text = strGrid->Cells(ACol, ARow);
    TMaintenanceField field = TMaintenanceField::mfFirstname;
    QVariant value = text;
    switch (ACol) {
    case gcFirst:
        field = TMaintenanceField::mfFirstname;
        break;
    case gcLast:
        field = TMaintenanceField::mfLastname;
        break;
    case gcCode:
        field = TMaintenanceField::mfCode;
        break;
    case gcBirthdate:
        field = TMaintenanceField::mfBirthDate;
        // The field gets a real date rather than the cell's text; a text in another form would
        // become an invalid date.
        value = QDate::fromString(text, kDateFormat);
        break;
    default: {
        // Type, team and tour filter are stored as numbers. A text without a match ends the edit
        // with nothing written.
        const std::optional<int> listed = ListValue(ACol, text);
        if (!listed)
            return;
        field = ACol == gcPlayertype ? TMaintenanceField::mfPlayertype
                : ACol == gcTeam     ? TMaintenanceField::mfTeam
                                     : TMaintenanceField::mfTourfilter;
        value = *listed;
    }
    }
    if (const Result<void> written = WriteMaintenanceField(FConnection, id, field, value); !written) {
        ShowError(written.error());
        return;
    }
    // Sent only after a successful write, so the main window is not told to reload for a change
    // that failed.
    SendMessage(FMainWindow, msg::mainwindow::Command, 0, msg::mainwindow::mcRegistersReload);
}

bool TfrmMaintenance::event(QEvent* AEvent)
{
    // The event type is tested first, since the cast is valid only for a WinMessageEvent. Other
    // events go on to QWidget.
    if (AEvent->type() == WinMessageEvent::eventType()
        && static_cast<WinMessageEvent*>(AEvent)->Msg == msg::registerwindow::PlayersChanged) {
        FillTourfilters();
        return true;
    }
    return QWidget::event(AEvent);
}

TfrmMaintenance* OpenMaintenance(QMdiArea* AArea, DbConnection& AConnection, QWidget* AMainWindow)
{
    // The window deletes itself on closing, which ends the life of the returned pointer.
    auto* window = new TfrmMaintenance(AConnection, AMainWindow);
    window->resize(820, 560);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
