/*
 * Shuffles the entries of a draw while ticked rows keep their places, and shows the old and the
 * new order side by side. For a knockout, SetSheet must come before Init, which reads the first
 * round into strDraw; for a round robin, InitRR is followed by AddRoundRobinEntry for each entry.
 * cmdDrawClick reads strDraw, draws an order and fills strDone, and DrawnOrder reads that back for
 * inserting. The tables themselves hold the data, and the ticks in strDraw decide what is fixed
 * and how both tables are coloured. FFilling marks changes made by the code, so that they are not
 * taken for clicks.
 */
#include "ui/knockout/AutoDrawWindow.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/RandomEngine.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"
#include "ui/print/TablePrintout.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

namespace {

// The enum is unscoped so that its values pass directly as Qt column numbers. PaintRows runs from
// dcName to dcId, so these two must stay the last columns, in this order.
enum TDrawColumn { dcPlace = 0, dcTick = 1, dcName = 2, dcId = 3 };
// The seed number is kept under this role in the hidden id cell, whose text is the entry id.
// FillRow writes both and PlaceOfRow reads them back.
constexpr int SeedRole = Qt::UserRole + 1;
const QColor FirstBoxesColour(168, 225, 237);

QTableWidget* NewDrawGrid(const QString& AName, QWidget* AParent)
{
    auto* grid = new QTableWidget(0, 4, AParent);
    grid->setObjectName(AName);
    grid->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Name"), QString()});
    grid->verticalHeader()->hide();
    grid->setColumnHidden(dcId, true);
    // This stops the editing of cell texts only; the tick boxes still react to clicks, because
    // that depends on the item's flags.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(dcName, QHeaderView::Stretch);
    grid->setColumnWidth(dcPlace, 40);
    grid->setColumnWidth(dcTick, 30);
    return grid;
}

}  // namespace

TfrmAutoDraw::TfrmAutoDraw(QWidget* AOwner) : QDialog(AOwner), FEngine(std::make_unique<TQovRandomEngine>())
{
    setObjectName(QStringLiteral("frmAutoDraw"));
    setWindowTitle(QStringLiteral("Draw tournament"));
    BuildControls();
}

// Defined here because the header only declares TQovRandomEngine, and unique_ptr needs the
// complete type to delete it.
TfrmAutoDraw::~TfrmAutoDraw() = default;

void TfrmAutoDraw::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    labDesc = new QLabel(this);
    labDesc->setObjectName(QStringLiteral("labDesc"));
    labDesc->setAlignment(Qt::AlignCenter);
    labDesc->setAutoFillBackground(true);
    labDesc->setStyleSheet(QStringLiteral("background-color: white;"));
    layout->addWidget(labDesc);
    auto* texts = new QHBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("Tournament"), this));
    txtTournament = new QLineEdit(this);
    txtTournament->setObjectName(QStringLiteral("txtTournament"));
    txtTournament->setReadOnly(true);
    texts->addWidget(txtTournament);
    labDesct = new QLabel(QStringLiteral("Description"), this);
    texts->addWidget(labDesct);
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setReadOnly(true);
    texts->addWidget(txtDesc);
    layout->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    cmdDraw = new QPushButton(QStringLiteral("Do random draw"), this);
    cmdDraw->setObjectName(QStringLiteral("cmdDraw"));
    cmdDraw->setToolTip(QStringLiteral("Draw !"));
    cmdInsert = new QPushButton(QStringLiteral("Insert new draw"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    // Stays off until cmdDrawClick has filled strDone, so there is a new order to insert.
    cmdInsert->setEnabled(false);
    cmdPrintO = new QPushButton(QStringLiteral("Print original draw"), this);
    cmdPrintO->setObjectName(QStringLiteral("cmdPrintO"));
    cmdPrintO->setToolTip(QStringLiteral("Print original draw"));
    SpeedButton1 = new QPushButton(QStringLiteral("Print new draw"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Print new draw"));
    actSaveJPG = new QAction(QStringLiteral("JPG"), this);
    actSaveJPG->setObjectName(QStringLiteral("actSaveJPG"));
    actSaveJPG->setToolTip(QStringLiteral("Save this form to JPG"));
    auto* picture = new QToolButton(this);
    picture->setDefaultAction(actSaveJPG);
    buttons->addWidget(cmdDraw);
    buttons->addWidget(cmdInsert);
    buttons->addStretch();
    buttons->addWidget(cmdPrintO);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(picture);
    layout->addLayout(buttons);
    auto* grids = new QHBoxLayout;
    auto* current = new QVBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("Current draw"), this));
    strDraw = NewDrawGrid(QStringLiteral("strDraw"), this);
    strDraw->setToolTip(QStringLiteral("Click checkbox to seed player.\rSeeded players will stay in same\r"
                                       "position after random draw"));
    current->addWidget(strDraw);
    auto* drawn = new QVBoxLayout;
    drawn->addWidget(new QLabel(QStringLiteral("New draw"), this));
    strDone = NewDrawGrid(QStringLiteral("strDone"), this);
    drawn->addWidget(strDone);
    grids->addLayout(current);
    grids->addLayout(drawn);
    layout->addLayout(grids);
    stBar = new TQovStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    // CountSeeds writes into panel 0, so it has to exist before the first list is filled.
    stBar->AddPanel(0);
    layout->addWidget(stBar);
    resize(760, 640);

    connect(cmdDraw, &QPushButton::clicked, this, [this] { cmdDrawClick(); });
    connect(cmdPrintO, &QPushButton::clicked, this, [this] { PrintOriginalDraw(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { PrintNewDraw(); });
    connect(actSaveJPG, &QAction::triggered, this, [this] { SaveFormAsJpeg(*this, QString()); });
    // The round-robin use hands Insert to its opener and does not close the window here; without
    // an OnInsert the button does nothing.
    connect(cmdInsert, &QPushButton::clicked, this, [this] {
        if (FRoundRobin) {
            if (OnInsert)
                OnInsert();
            return;
        }
        cmdInsertClick();
    });
    // setItem and setCheckState emit itemChanged just as a click does. Without the FFilling test,
    // filling a row would run TickChanged while its other cells are still being set.
    connect(strDraw, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (!FFilling && AItem->column() == dcTick)
            TickChanged(AItem->row());
    });
}

void TfrmAutoDraw::SetSheet(DrawSheet& ASheet, DbConnection& AConnection)
{
    // Only the addresses are kept, so the sheet and the connection must outlive their use by this
    // window.
    FSheet = &ASheet;
    FConnection = &AConnection;
}

void TfrmAutoDraw::SetRandomEngine(std::unique_ptr<TQovRandomEngine> AEngine)
{
    FEngine = std::move(AEngine);
}

void TfrmAutoDraw::FillRow(QTableWidget& AGrid, int ARow, const TDrawPlace& APlace, bool AFixed)
{
    // FFilling is a plain flag and not a counter: whoever sets it also clears it. A method that
    // sets it must therefore not call another one that does so before it has finished its own
    // changes.
    FFilling = true;
    // The place shown counts from 1, so row 0 reads "1".
    auto* place = new QTableWidgetItem(QString::number(ARow + 1));
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    tick->setCheckState(AFixed ? Qt::Checked : Qt::Unchecked);
    tick->setTextAlignment(Qt::AlignCenter);
    auto* name = new QTableWidgetItem(APlace.Name);
    auto* id = new QTableWidgetItem(QString::number(APlace.Id));
    id->setData(SeedRole, APlace.Seed);
    // The table takes ownership of the items and deletes those they replace, so a row can be
    // filled again without removing the old cells.
    AGrid.setItem(ARow, dcPlace, place);
    AGrid.setItem(ARow, dcTick, tick);
    AGrid.setItem(ARow, dcName, name);
    AGrid.setItem(ARow, dcId, id);
    FFilling = false;
}

TDrawPlace TfrmAutoDraw::PlaceOfRow(const QTableWidget& AGrid, int ARow) const
{
    // Cells that do not exist leave the matching members of the place at their defaults.
    TDrawPlace place;
    if (const QTableWidgetItem* id = AGrid.item(ARow, dcId)) {
        place.Id = id->text().toInt();
        place.Seed = id->data(SeedRole).toInt();
    }
    if (const QTableWidgetItem* name = AGrid.item(ARow, dcName))
        place.Name = name->text();
    return place;
}

bool TfrmAutoDraw::IsTicked(int ARow) const
{
    const QTableWidgetItem* tick = strDraw->item(ARow, dcTick);
    // A row without a tick cell counts as not ticked.
    return tick && tick->checkState() == Qt::Checked;
}

void TfrmAutoDraw::Init()
{
    FRoundRobin = false;
    strDraw->setRowCount(0);
    // The inserted text brings its own trailing space, so the sentence reads correctly both here
    // and in InitRR, where nothing is inserted.
    labDesc->setText(qov::Format(QStringLiteral("Seeded players %swill not be affected by the random draw"),
                                 {QStringLiteral("and \"bye\" players ")}));
    // Without a sheet the list stays empty and the texts are left as they are.
    if (!FSheet)
        return;
    txtDesc->setText(FSheet->Description());
    txtTournament->setText(FSheet->Title());
    const std::vector<TDrawPlace> places = FirstRoundPlaces(*FSheet);
    strDraw->setRowCount(static_cast<int>(places.size()));
    // IsFixedPlace sets the first ticks; the operator can add more by clicking.
    for (int row = 0; row < static_cast<int>(places.size()); ++row)
        FillRow(*strDraw, row, places[static_cast<std::size_t>(row)], IsFixedPlace(places[static_cast<std::size_t>(row)]));
    PaintRows(*strDraw);
    CountSeeds();
}

void TfrmAutoDraw::InitRR()
{
    // This flag sends Insert to OnInsert and lets the operator remove any tick, also one that was
    // set when the entry was added.
    FRoundRobin = true;
    labDesc->setText(qov::Format(QStringLiteral("Seeded players %swill not be affected by the random draw"), {QString()}));
    labDesct->hide();
    txtDesc->hide();
    setWindowTitle(QStringLiteral("Randomize Round Robin"));
}

void TfrmAutoDraw::AddRoundRobinEntry(const QString& AName, int AId, bool AFixed)
{
    // The old row count is the index of the new last row: the first entry goes into row 0 and
    // shows place 1.
    const int row = strDraw->rowCount();
    strDraw->setRowCount(row + 1);
    // Round-robin entries carry no seed number, so the seed is 0 and AFixed alone decides the
    // tick.
    FillRow(*strDraw, row, {AId, AName, 0}, AFixed);
    PaintRows(*strDraw);
    CountSeeds();
}

void TfrmAutoDraw::TickChanged(int ARow)
{
    // A bye or a seed stays fixed.
    const TDrawPlace place = PlaceOfRow(*strDraw, ARow);
    // In the knockout use the tick is simply put back. FFilling is raised around it so that this
    // change does not call TickChanged again.
    if (!FRoundRobin && IsFixedPlace(place) && !IsTicked(ARow)) {
        FFilling = true;
        strDraw->item(ARow, dcTick)->setCheckState(Qt::Checked);
        FFilling = false;
    }
    PaintRows(*strDraw);
    // The new list is repainted as well, because its bold and coloured rows follow the ticks of
    // strDraw.
    PaintRows(*strDone);
    CountSeeds();
}

void TfrmAutoDraw::cmdDrawClick()
{
    const int rows = strDraw->rowCount();
    std::vector<bool> fixed;
    std::vector<TDrawPlace> places;
    for (int row = 0; row < rows; ++row) {
        places.push_back(PlaceOfRow(*strDraw, row));
        // An empty place is not held even when its row is ticked. places is filled first, so that
        // back() is the entry of this same row.
        fixed.push_back(IsTicked(row) && places.back().Id != EmptyPlace);
    }
    // The random order is made from the fixed flags alone and then applied to the entries. With
    // the flags true, false, false, true, only the second and third entries can change places.
    // Since the source is strDraw, another press starts from the current draw and not from the
    // last result.
    const std::vector<TDrawPlace> drawn = Reordered(places, RandomDrawOrder(fixed, *FEngine));
    strDone->setRowCount(static_cast<int>(drawn.size()));
    // The flags can be reused by row number, because a fixed entry stands in the same row in both
    // lists.
    for (int row = 0; row < static_cast<int>(drawn.size()); ++row)
        FillRow(*strDone, row, drawn[static_cast<std::size_t>(row)], fixed[static_cast<std::size_t>(row)]);
    PaintRows(*strDone);
    cmdInsert->setEnabled(true);
}

std::vector<TDrawPlace> TfrmAutoDraw::DrawnOrder() const
{
    std::vector<TDrawPlace> places;
    for (int row = 0; row < strDone->rowCount(); ++row)
        places.push_back(PlaceOfRow(*strDone, row));
    return places;
}

void TfrmAutoDraw::cmdInsertClick()
{
    // Asked before anything is written; any answer other than yes closes the window as cancelled.
    if (qov::AskYesNo(QStringLiteral("Insert"), QStringLiteral("Cancel"),
                      QStringLiteral("This operation can not be undone. Insert new draw ?"), false)
        != qov::mrYes) {
        reject();
        return;
    }
    if (!FSheet || !FConnection)
        return;
    // Insert is off while the draw is written. A failure turns it on again, and strDone still
    // holds the drawn order for another try.
    cmdInsert->setEnabled(false);
    QProgressBar* progress = stBar->ProgressBar();
    // The bar counts first-round boxes of two places each: 32 places give a range of 0 to 16.
    progress->setRange(0, FSheet->Places() / 2);
    progress->setValue(0);
    progress->show();
    const Result<void> filled =
        FillTheNewDraw(*FSheet, *FConnection, DrawnOrder(), [progress](int ABoxes) { progress->setValue(ABoxes); });
    // The bar is reset and hidden before the result is looked at, so it disappears after a failure
    // too.
    progress->setValue(0);
    progress->hide();
    if (!filled) {
        ShowRecordError(filled.error(), this);
        cmdInsert->setEnabled(true);
        return;
    }
    accept();
}

void TfrmAutoDraw::PaintRows(QTableWidget& AGrid)
{
    FFilling = true;
    for (int row = 0; row < AGrid.rowCount(); ++row) {
        // Ticks and byes are looked up in strDraw for both tables, matched by row number. The row
        // test covers a new list that is longer than the current one.
        const bool fixed = row < strDraw->rowCount() && IsTicked(row);
        const bool bye = row < strDraw->rowCount() && PlaceOfRow(*strDraw, row).Id == ByeId;
        // Rows of the first, third, fifth ... first-round box.
        const bool shaded = (row / 2) % 2 == 0;
        // Rows 0 and 1 give 0 and are shaded, rows 2 and 3 give 1 and stay plain, rows 4 and 5
        // give 2 and are shaded again. The place and tick columns are left unpainted.
        for (int column = dcName; column <= dcId; ++column) {
            QTableWidgetItem* item = AGrid.item(row, column);
            if (!item)
                continue;
            item->setBackground(shaded ? QBrush(FirstBoxesColour) : QBrush());
            QFont font = item->font();
            font.setBold(fixed);
            item->setFont(font);
            // The bye is tested first, so a ticked bye is blue and not red, though still bold.
            item->setForeground(bye ? QBrush(Qt::blue) : (fixed ? QBrush(Qt::red) : QBrush(Qt::black)));
        }
    }
    FFilling = false;
}

void TfrmAutoDraw::CountSeeds()
{
    int ticked = 0;
    // The ticks are counted afresh on each call, so the number cannot drift from what the list
    // shows. Ticked byes are included.
    for (int row = 0; row < strDraw->rowCount(); ++row)
        ticked += IsTicked(row) ? 1 : 0;
    stBar->SetPanelText(0, qov::Format(QStringLiteral("%d seeded or non moveable players in this draw"), {ticked}));
}

TfrmPreview* TfrmAutoDraw::PrintOriginalDraw()
{
    return PrintDraw(*strDraw, QStringLiteral("Original draw"));
}

TfrmPreview* TfrmAutoDraw::PrintNewDraw()
{
    return PrintDraw(*strDone, QStringLiteral("New random draw"));
}

TfrmPreview* TfrmAutoDraw::PrintDraw(const QTableWidget& AGrid, const QString& ACaption)
{
    TTablePrint table;
    table.Title = txtTournament->text();
    // InitRR hides the description, which keeps it out of the round-robin printout; an empty one
    // adds no blank line either.
    if (!txtDesc->isHidden() && !txtDesc->text().isEmpty())
        table.TitleLines << txtDesc->text();
    table.TitleLines << ACaption;
    table.Center = true;
    table.Columns = {{QStringLiteral("No"), 12, TSheetAlign::Right},
                     {QStringLiteral("Fixed"), 12, TSheetAlign::Centre},
                     {QStringLiteral("Name"), 110, TSheetAlign::Left}};
    for (int row = 0; row < AGrid.rowCount(); ++row) {
        const QTableWidgetItem* tick = AGrid.item(row, dcTick);
        // The tick is read from the printed table itself, since IsTicked looks only at strDraw and
        // the new list has tick cells of its own.
        const bool fixed = tick && tick->checkState() == Qt::Checked;
        table.Rows.push_back(
            {QString::number(row + 1), fixed ? QStringLiteral("X") : QString(), PlaceOfRow(AGrid, row).Name});
    }
    // Before the first draw strDone has no rows, so the new draw then prints as headings without
    // entries.
    return ShowTablePrintout(*this, table);
}

}  // namespace qov
