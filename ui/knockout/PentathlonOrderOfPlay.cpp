/*
 * Shows who meets whom in a pentathlon, for one round or for the whole event, and turns the rows
 * shown into assignment cards or an Excel sheet. ShowPentathlonOrderOfPlay creates the window and
 * sends it a message, which event() passes on to LoadPentathlon. That fills pPent with the players
 * and the combo with the rounds; a change of round runs RoundChosen, which rebuilds the grid. The
 * grid then serves as the source for printing: it keeps the player ids as cell objects, and
 * PrintAssignmentCards reads them back. The players must be filled before a round is chosen,
 * because the rows take their names from pPent.
 */
#include "ui/knockout/PentathlonOrderOfPlay.h"

#include "domain/knockout/PentathlonSheet.h"
#include "domain/print/CardSettings.h"
#include "domain/util/MessageBoxes.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/QovPentathlon.h"
#include "storage/records/QovPlayer.h"
#include "ui/print/ScoreCardPrint.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qov {

namespace {

const QColor kOoPlayPShade(0xEA, 0xF4, 0xFF);

// The columns of the grid.
enum TOoPlayPColumn : int {
    // The numbers are grid column indexes, so their order must match the headings and widths set
    // in the constructor. ooppStart stays last, as the fitting of the text columns runs up to it.
    ooppRound = 0,
    ooppBoard = 1,
    ooppPlayer = 2,
    ooppPos = 3,
    ooppOpponent = 4,
    ooppFormat = 5,
    ooppStart = 6,
};

}  // namespace

// The connection is kept by reference and must outlive the window. FArea is a QPointer and turns
// null if the area is destroyed first.
TfrmOoPlayP::TfrmOoPlayP(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea), pPent(std::make_unique<TQovPentathlon>(AConnection))
{
    setObjectName(QStringLiteral("frmOoPlayP"));
    setWindowTitle(QStringLiteral("Pentathlon - Order of Play"));
    resize(539, 392);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panTop = new QToolBar(this);
    panTop->setObjectName(QStringLiteral("panTop"));
    QAction* close = panTop->addAction(QStringLiteral("Close"), this, [this] { ChildFrame(*this).close(); });
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setToolTip(QStringLiteral("Close tournament form"));
    mnuPrint = new QMenu(this);
    mnuPrintAss = mnuPrint->addAction(QStringLiteral("Print assignment cards"), this,
                                      [this] { PrintAssignmentCards(); });
    mnuPrintAss->setObjectName(QStringLiteral("mnuPrintAss"));
    auto* cmdCPrint = new QToolButton(panTop);
    cmdCPrint->setObjectName(QStringLiteral("cmdCPrint"));
    cmdCPrint->setText(QStringLiteral("Print"));
    cmdCPrint->setToolTip(QStringLiteral("Print assignment cards..."));
    cmdCPrint->setMenu(mnuPrint);
    cmdCPrint->setPopupMode(QToolButton::InstantPopup);
    panTop->addWidget(cmdCPrint);
    QAction* excel = panTop->addAction(QStringLiteral("Excel"), this, &TfrmOoPlayP::ExportToExcel);
    excel->setObjectName(QStringLiteral("cmdExcel"));
    excel->setToolTip(QStringLiteral("Excel Export"));
    cmbRound = new QComboBox(panTop);
    cmbRound->setObjectName(QStringLiteral("cmbRound"));
    cmbRound->setMinimumWidth(170);
    panTop->addWidget(cmbRound);
    chkST = new QCheckBox(QStringLiteral("Show team"), panTop);
    chkST->setObjectName(QStringLiteral("chkST"));
    chkST->setToolTip(QStringLiteral("Show team names on assignment cards"));
    // The box starts from the stored setting. The handler below listens to clicked, which
    // setChecked does not emit, so a change made by code is not written back.
    chkST->setChecked(Setting::Showteamnameac.Read());
    panTop->addWidget(chkST);
    panTop->addWidget(new QLabel(QStringLiteral(" Card title font "), panTop));
    FCardFont = MakeCardFontSelectors(panTop);
    panTop->addWidget(FCardFont.advFont);
    panTop->addWidget(new QLabel(QStringLiteral(" Size "), panTop));
    panTop->addWidget(FCardFont.advFsize);
    layout->addWidget(panTop);

    strD = new TQovGrid(this);
    strD->setObjectName(QStringLiteral("strD"));
    strD->SetColCount(7);
    strD->SetHeaders({QStringLiteral("Match"), QStringLiteral("Board"), QStringLiteral("Player"), QStringLiteral("P"),
                      QStringLiteral("Opponent"), QStringLiteral("Format"), QString()});
    strD->verticalHeader()->hide();
    strD->SetDefaultRowHeight(18);
    strD->ShadeOddRows(kOoPlayPShade);
    strD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {40, 36, 130, 26, 138, 64, 64};
    for (int col = 0; col < 7; ++col)
        strD->SetColWidths(col, widths[col]);
    layout->addWidget(strD, 1);

    stBar = new TQovStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    connect(cmbRound, &QComboBox::currentIndexChanged, this, &TfrmOoPlayP::RoundChosen);
    connect(chkST, &QCheckBox::clicked, this, [](bool AChecked) { Setting::Showteamnameac.Write(AChecked); });
    EnablePrint();
}

// Defined here and not in the header, because the unique_ptr needs the complete TQovPentathlon to
// delete it and the header only declares that class.
TfrmOoPlayP::~TfrmOoPlayP() = default;

QString TfrmOoPlayP::StatusText() const
{
    return stBar->PanelText(0);
}

void TfrmOoPlayP::LoadPentathlon(int APentathlonId)
{
    pPent->PentathlonId = APentathlonId;
    // A line whose player left the register shows empty; the rest is shown.
    if (const Result<void> filled = pPent->Fillplayers(APentathlonId); !filled)
        ShowError(filled.error());
    {
        // Adding the first item to an empty combo makes it current. With signals on, that would
        // fill the grid for index 0 before the list is complete.
        const QSignalBlocker blocker(cmbRound);
        cmbRound->clear();
        for (const TQovListItem& item : PentathlonRoundItems())
            cmbRound->addItem(item.Text, item.Object);
    }
    stBar->SetPanelText(0, pPent->Title);
    // Index 0 became current silently above, so moving to 1 is a change and fires RoundChosen,
    // which draws the grid. This holds on a second load too, since clear() resets the index.
    cmbRound->setCurrentIndex(1);
}

void TfrmOoPlayP::RoundChosen()
{
    // With no current item the data is an invalid QVariant and toInt() gives 0, which stands for
    // every round.
    FillPentathlonOrderOfPlay(cmbRound->currentData().toInt());
}

void TfrmOoPlayP::FillPentathlonOrderOfPlay(int ARound)
{
    const std::vector<TPentOrderRow> rows = PentathlonOrderOfPlay(ARound);
    // One row more than there are matches: row 0 is the heading, so ten matches ask for 11 rows
    // and fill rows 1 to 10.
    strD->ResetRows(static_cast<int>(rows.size()) + 1);
    int row = 1;
    for (const TPentOrderRow& match : rows) {
        strD->SetCell(ooppRound, row, QString::number(match.Round));
        strD->SetCell(ooppBoard, row, QString::number(match.Board));
        for (const auto& [line, col] :
             {std::pair{match.Line1, int(ooppPlayer)}, std::pair{match.Line2, int(ooppOpponent)}}) {
            const TQovPlayer* player = pPent->GetPlayer(line);
            const bool present = player && player->PlayerId() > 0;
            // The id goes into the cell as its object, where PrintAssignmentCards finds it. A line
            // without a player gets an empty name and id 0, and the match keeps its row.
            strD->SetCell(col, row, present ? player->PName() : QString(), present ? player->PlayerId() : 0);
        }
        strD->SetCell(ooppPos, row, QStringLiteral("%1 v %2").arg(match.Line1).arg(match.Line2), 0, Qt::AlignCenter);
        strD->SetCell(ooppFormat, row, match.Format);
        if (match.Is01) {
            // The score windows start pentathlon matches from elsewhere; the
            // button marks the rounds of X01 games.
            auto* start = new QPushButton(QStringLiteral("Start match"), strD);
            start->setEnabled(false);
            // Cell widgets are addressed without the heading row, so the fixed rows are
            // subtracted. The table takes ownership of the button.
            strD->setCellWidget(row - strD->FixedRows(), ooppStart, start);
        }
        ++row;
    }
    if (strD->RowCount() > 2) {
        for (int col = ooppRound; col < ooppStart; ++col)
            strD->resizeColumnToContents(col);
        // The first match row decides the width of the button column, with 64 as the least.
        // Without a button there, the width stays as it was.
        if (QWidget* button = strD->cellWidget(0, ooppStart))
            strD->SetColWidths(ooppStart, std::max(64, button->sizeHint().width()));
    }
    EnablePrint();
}

void TfrmOoPlayP::EnablePrint()
{
    // The count includes the heading row, so the action is enabled from two matches up.
    mnuPrintAss->setEnabled(strD->RowCount() > 2);
}

TfrmPreview* TfrmOoPlayP::PrintAssignmentCards()
{
    // This method is public and can be called without the menu, so it repeats the test of
    // EnablePrint.
    if (strD->RowCount() <= 2)
        return nullptr;
    std::vector<TQovCardsettings> matches;
    // The cards are built from the rows shown, so the chosen round decides what is printed. The
    // round is read per row: a row of round 5 gives the footer "Round 5" and the header "ROUND 5",
    // even in the list of every round.
    for (int row = 1; row < strD->RowCount(); ++row) {
        TQovCardsettings settings;
        settings.Printoption = TQovCardPrintOptions::cpoTwoPlusTwo;
        settings.PlayerLeft = strD->Objects(ooppPlayer, row);
        settings.PlayerRight = strD->Objects(ooppOpponent, row);
        settings.Start = 1;
        settings.Board = strD->Cells(ooppBoard, row);
        settings.Matchformat = strD->Cells(ooppFormat, row);
        settings.Cardfooter = QStringLiteral("Round ") + strD->Cells(ooppRound, row);
        settings.Cardheader = settings.Cardfooter.toUpper();
        settings.Title = pPent->Title;
        settings.Fontname = FCardFont.Fontname();
        settings.Fontsize = FCardFont.Fontsize();
        settings.Showteamname = chkST->isChecked();
        matches.push_back(settings);
    }
    return PrintSinglesScoreCards(FConnection, FArea, 0, matches);
}

void TfrmOoPlayP::ExportToExcel()
{
    ExportGridToExcel(*strD, QStringLiteral("Order of Play - ") + pPent->Title, QStringLiteral("Pentathlon"));
}

bool TfrmOoPlayP::event(QEvent* AEvent)
{
    if (AEvent->type() == WinMessageEvent::eventType()) {
        auto& message = static_cast<WinMessageEvent&>(*AEvent);
        if (message.Msg == msg::pentorderofplay::LoadPentathlon) {
            LoadPentathlon(static_cast<int>(message.LParam));
            return true;
        }
    }
    return QWidget::event(AEvent);
}

void TfrmOoPlayP::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceToolbarTop(*panTop, *this);
}

TfrmOoPlayP* ShowPentathlonOrderOfPlay(int APentathlonId, QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmOoPlayP(AConnection, AArea);
    // The id travels in LParam, where event() reads it back. The load is requested before the
    // window is shown.
    SendMessage(window, msg::pentorderofplay::LoadPentathlon, 0, APentathlonId);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
