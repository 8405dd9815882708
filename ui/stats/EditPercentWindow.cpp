/*
 * Edits the throws and hits on doubles of both players in a singles match. The grid lists the
 * matches and keeps the ids behind its cells; a click on a row loads that match into the two sides
 * below. Typing a figure or pressing "+" only updates the screen, and Save writes one side and
 * reads the list again. FMatchId and FSides hold the loaded match on their own, apart from the
 * grid, so the fields outlast a refill of the list.
 */
#include "ui/stats/EditPercentWindow.h"

#include "domain/stats/AverageRows.h"
#include "domain/util/MessageBoxes.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovPlayer.h"
#include "storage/stats/QovLegOneHits.h"
#include "storage/stats/QovStats.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/QovGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

QString percentText(double APercent)
{
    return QString::number(APercent, 'f', 2);
}

}  // namespace

TfrmEditPercent::TfrmEditPercent(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmEditPercent"_s);
    setWindowTitle(u"Edit percentage on doubles"_s);
    resize(600, 480);

    auto* tools = new QToolBar(this);
    tools->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    QAction* refresh = tools->addAction(u"Refresh"_s, this, &TfrmEditPercent::FillSinglesMatchHits);
    refresh->setToolTip(u"Refresh.."_s);
    tools->addWidget(new QLabel(u"  Please note than the number of hits is the same as the number of legs won"_s, tools));

    strGrid = new TQovGrid(this);
    strGrid->SetColCount(colCount);
    strGrid->SetRowCount(2);
    strGrid->SetHeaders({u"No"_s, u"Title"_s, u"Date"_s, u"Result"_s, u"Throws"_s, u"Percent"_s});
    const int widths[colCount] = {35, 285, 63, 40, 51, 76};
    for (int col = 0; col < colCount; ++col)
        strGrid->SetColWidths(col, widths[col]);
    strGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    strGrid->ShadeOddRows(QColor(234, 244, 255));
    // The column does not matter: a click on any cell loads the whole match.
    connect(strGrid, &TQovGrid::CellClicked, this, [this](int, int ARow) { LoadRow(ARow); });

    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    const QStringList captions{u"Player"_s, u"Throws"_s, u"Hits"_s, u"Percent"_s};
    // Column 1 belongs to the "+" buttons and has no caption, so the captions after "Player" move
    // one to the right: "Throws" stands over column 2, "Hits" over 3 and "Percent" over 4.
    for (int col = 0; col < captions.size(); ++col)
        grid->addWidget(new QLabel(captions[col], panel), 0, col == 0 ? 0 : col + 1);
    const QString hint = u"Press \"Enter\" key when done..."_s;
    for (int side = 0; side < 2; ++side) {
        TSide& s = FSides[size_t(side)];
        s.Player = new QLineEdit(panel);
        s.Player->setReadOnly(true);
        s.Throws = new TNumEdit(panel);
        s.Throws->setToolTip(hint);
        // The handlers capture the side's index and look the side up when they run, as the
        // reference s ends with this pass of the loop.
        s.Throws->OnEnterPressed = [this, side](TNumEdit&) {
            DoPercent(side, u"0,00"_s);
            FSides[size_t(side)].Hits->setFocus();
        };
        auto* plus = new QPushButton(u"+"_s, panel);
        plus->setFixedWidth(24);
        connect(plus, &QPushButton::clicked, this, [this, side] { AddThrow(side); });
        s.Hits = new TNumEdit(panel);
        // The left player's hits are the legs he won and are not typed; the
        // right player's may be.
        if (side == 0) {
            s.Hits->setReadOnly(true);
        } else {
            s.Hits->setToolTip(hint);
            s.Hits->OnEnterPressed = [this, side](TNumEdit&) { DoPercent(side, u"0,00"_s); };
        }
        s.Percent = new QLineEdit(u"0,00"_s, panel);
        s.Percent->setReadOnly(true);
        auto* save = new QPushButton(u"Save"_s, panel);
        connect(save, &QPushButton::clicked, this, [this, side] { SaveSide(side); });
        const int row = side + 1;
        grid->addWidget(s.Player, row, 0);
        grid->addWidget(s.Throws, row, 2);
        grid->addWidget(plus, row, 1);
        grid->addWidget(s.Hits, row, 3);
        grid->addWidget(s.Percent, row, 4);
        grid->addWidget(save, row, 5);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->addWidget(tools);
    layout->addWidget(strGrid, 1);
    layout->addWidget(panel);
    // Comes last because it writes to the grid built above; the window thus opens with its list
    // already filled.
    FillSinglesMatchHits();
}

QString TfrmEditPercent::PlayerName(int ASide) const
{
    return FSides[size_t(ASide)].Player->text();
}

QString TfrmEditPercent::PercentText(int ASide) const
{
    return FSides[size_t(ASide)].Percent->text();
}

void TfrmEditPercent::FillSinglesMatchHits()
{
    // Emptied before the read, so after a failure or with no matches one blank row remains instead
    // of an outdated list.
    strGrid->ClearRows();
    strGrid->SetRowCount(2);
    const Result<std::vector<TMatchHitsRow>> read = ListSinglesMatchHits(FConnection);
    if (!read) {
        ShowRecordError(read.error(), this);
        return;
    }
    const std::vector<TMatchHitsRow>& rows = read.value();
    if (rows.empty())
        return;
    strGrid->SetRowCount(int(rows.size()) + 1);
    int row = 1;
    for (const TMatchHitsRow& match : rows) {
        strGrid->SetCells(colNo, row, QString::number(row));
        // Three ids travel behind the visible cells: the match under "No", the left player under
        // "Title" and the right player under "Date". LoadRow reads them from these same columns,
        // so both places have to change together.
        strGrid->SetObjects(colNo, row, match.MatchId);
        strGrid->SetCells(colTitle, row, match.Title);
        strGrid->SetObjects(colTitle, row, match.LeftPlayer);
        strGrid->SetCells(colDate, row, DateToStr(match.TheDate.date()));
        strGrid->SetObjects(colDate, row, match.RightPlayer);
        strGrid->SetCells(colResult, row, u"%1-%2"_s.arg(match.LegSetL).arg(match.LegSetR));
        // A player without a record gives an empty text and not a zero: "-12" means nothing is
        // stored for the left player, "0-12" that he has a record with no throws.
        const auto throws = [](const THitsFigure& AFigure) {
            return AFigure.Found ? QString::number(AFigure.Throws) : QString();
        };
        strGrid->SetCells(colThrows, row, throws(match.Left) + u'-' + throws(match.Right));
        strGrid->SetCells(colPercent, row,
                          percentText(HitPercent(match.Left.Throws, match.Left.Hits)) + u'-'
                              + percentText(HitPercent(match.Right.Throws, match.Right.Hits)));
        for (int col = colDate; col < colCount; ++col)
            strGrid->SetCellAlignment(col, row, Qt::AlignCenter);
        ++row;
    }
}

void TfrmEditPercent::LoadRow(int ARow)
{
    // Turns away the heading, a row beyond the end and the blank row of an empty list, which has
    // no match id.
    if (ARow < 1 || ARow >= strGrid->RowCount() || strGrid->Objects(colNo, ARow) == 0)
        return;
    FMatchId = strGrid->Objects(colNo, ARow);
    for (int side = 0; side < 2; ++side) {
        TSide& s = FSides[size_t(side)];
        s.PlayerId = strGrid->Objects(side == 0 ? colTitle : colDate, ARow);
        TQovPlayer player;
        player.SetConnection(FConnection);
        // A missing id or a failed load only leaves the name empty; the figures are still looked
        // up.
        s.Player->setText(s.PlayerId != 0 && player.LoadPlayerFromDatabase(s.PlayerId) ? player.PName() : QString());
        // The hits start as the legs the player won.
        TQovStats stats;
        if (Result<void> loaded = stats.Load(FMatchId, s.PlayerId, FConnection); !loaded) {
            ShowRecordError(loaded.error(), this);
            return;
        }
        s.Hits->SetiValue(stats.LegsWon());
        // Cleared before the stored figures are looked up, so a match without a record does not
        // keep the throws and percentage of the one loaded before.
        s.Throws->SetiValue(0);
        s.Percent->setText(u"0"_s);
        const Result<THitsFigure> stored = LoadLegOneHits(FMatchId, s.PlayerId, FConnection);
        if (!stored) {
            ShowRecordError(stored.error(), this);
            return;
        }
        // A stored record takes precedence over the legs won: with 3 legs won but 4 hits on
        // record, the field shows 4.
        if (stored.value().Found) {
            s.Throws->SetiValue(stored.value().Throws);
            s.Hits->SetiValue(stored.value().Hits);
            DoPercent(side, u"0"_s);
        }
    }
}

void TfrmEditPercent::DoPercent(int ASide, const QString& AEmpty)
{
    TSide& s = FSides[size_t(ASide)];
    const int throws = s.Throws->iValue();
    const int hits = s.Hits->iValue();
    // Both figures have to be above zero, so 9 throws without a hit show AEmpty and not a
    // calculated zero. The caller chooses that text: "0" while loading, "0,00" after an edit.
    s.Percent->setText(throws > 0 && hits > 0 ? percentText(HitPercent(throws, hits)) : AEmpty);
}

void TfrmEditPercent::AddThrow(int ASide)
{
    TNumEdit& throws = *FSides[size_t(ASide)].Throws;
    // Counts on from whatever the field holds, typed figures included; nothing is stored until
    // Save is pressed.
    throws.SetiValue(throws.iValue() + 1);
    DoPercent(ASide, u"0,00"_s);
}

void TfrmEditPercent::SaveSide(int ASide)
{
    const TSide& s = FSides[size_t(ASide)];
    // Nothing to save before a match has been loaded, or for a side without a player.
    if (FMatchId == 0 || s.PlayerId == 0)
        return;
    // Takes the figures straight from the fields, so they count even if Enter was not pressed. The
    // percentage is not passed on, as the list works it out again from throws and hits.
    if (Result<void> saved = SaveLegOneHits(s.PlayerId, FMatchId, s.Throws->iValue(), s.Hits->iValue(), FConnection);
        !saved) {
        ShowRecordError(saved.error(), this);
        return;
    }
    // Brings the saved figures into the list. The fields and the loaded match stay, so the other
    // side can be saved next without another click on the row.
    FillSinglesMatchHits();
}

TfrmEditPercent* OpenEditPercent(QMdiArea* AArea, DbConnection& AConnection)
{
    // The constructor already reads the matches, so a read error is reported before the window
    // appears in the area.
    auto* window = new TfrmEditPercent(AConnection);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
