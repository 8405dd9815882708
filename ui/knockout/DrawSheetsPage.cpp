// The "Draw" page of the tournament window: its sheets and sub-pages, and
// the list views of its draw.

#include "ui/knockout/DrawSheetsPage.h"

#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/EntryListOpeners.h"
#include "ui/players/EntryListWindow.h"
#include "ui/shell/ListViewWindow.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace qov {

// Builds the page: two tabs with one sheet control each, the main draw first and the finals
// second, and the list view button below them. The other methods rely on that tab order and choose
// between the sheets by index and visibility. Windows opened from here are remembered through
// guarded pointers, so that ReloadListViews can pass draw changes on to those still open.
// HookSheets comes last in the constructor because it needs both sheets.
TDrawSheetsPage::TDrawSheetsPage(DbConnection& AConnection, QMdiArea* AArea, QWidget& AWindow, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea), FWindow(&AWindow)
{
    setObjectName(QStringLiteral("tbDraw"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgDraw = new QTabWidget(this);
    pgDraw->setObjectName(QStringLiteral("pgDraw"));
    tbDrawM = new QWidget(pgDraw);
    tbFinals = new QWidget(pgDraw);
    drSheet = new TDrawSheet(tbDrawM);
    drSheet->setObjectName(QStringLiteral("drSheet"));
    drFinals = new TDrawSheet(tbFinals);
    drFinals->setObjectName(QStringLiteral("drFinals"));
    for (auto [holder, sheet] : {std::pair{tbDrawM, drSheet}, std::pair{tbFinals, drFinals}}) {
        auto* sheetLayout = new QVBoxLayout(holder);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        sheetLayout->addWidget(sheet);
    }
    pgDraw->addTab(tbDrawM, QStringLiteral("Draw"));
    pgDraw->addTab(tbFinals, QStringLiteral("The Finals"));
    layout->addWidget(pgDraw, 1);
    cmdListView = new QPushButton(QStringLiteral("List view"), this);
    cmdListView->setObjectName(QStringLiteral("cmdListView"));
    cmdListView->setToolTip(QStringLiteral("Open draw in list view"));
    // The button stays disabled until EnableListView is called with true.
    cmdListView->setEnabled(false);
    layout->addWidget(cmdListView, 0, Qt::AlignLeft);
    connect(cmdListView, &QPushButton::clicked, this, &TDrawSheetsPage::ListViewRequested);
    HookSheets();
}

TDrawSheetsPage::~TDrawSheetsPage() = default;

bool TDrawSheetsPage::FinalsVisible() const
{
    // Index 1 is the finals tab, by the order of the addTab calls in the constructor.
    return pgDraw->isTabVisible(1);
}

void TDrawSheetsPage::SetFinalsVisible(bool AVisible)
{
    pgDraw->setTabVisible(1, AVisible);
}

DrawSheet* TDrawSheetsPage::VisibleFinals() const
{
    // Null when the tab is hidden and also when the finals sheet holds no tournament, so callers
    // must test the pointer.
    return FinalsVisible() && drFinals->Sheet().TournamentId() > 0 ? &drFinals->Sheet() : nullptr;
}

TDrawSheet& TDrawSheetsPage::ShownSheet() const
{
    // Falls back to the main sheet unless the finals tab is both current and visible, so there is
    // always a sheet to return.
    return pgDraw->currentIndex() == 1 && FinalsVisible() ? *drFinals : *drSheet;
}

int TDrawSheetsPage::SubPage() const
{
    return pgDraw->currentIndex();
}

void TDrawSheetsPage::SetSubPage(int AIndex)
{
    pgDraw->setCurrentIndex(AIndex);
}

void TDrawSheetsPage::EnableListView(bool AEnabled)
{
    cmdListView->setEnabled(AEnabled);
}

void TDrawSheetsPage::DoTheSheetSize()
{
    // Despite the method's name no size is computed; both scroll bars are kept on permanently in
    // both sheets.
    for (TDrawSheet* sheet : {drSheet, drFinals}) {
        sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        sheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

void TDrawSheetsPage::ApplyBoxWidth(int AWidth)
{
    drSheet->Sheet().SetLabelWidth(AWidth);
    drFinals->Sheet().SetLabelWidth(AWidth);
}

void TDrawSheetsPage::ApplyDrawFontSize(int ASize)
{
    for (TDrawSheet* sheet : {drSheet, drFinals}) {
        // The font is changed in a copy and set again, which keeps family and style and replaces
        // just the point size.
        QFont font = sheet->font();
        font.setPointSize(ASize);
        sheet->setFont(font);
    }
}

void TDrawSheetsPage::ShowDrawListView(int ATournamentId)
{
    const TQovTournaments tournament = LoadTournament(ATournamentId, FConnection);
    // An id of 0 or below means no tournament was loaded, so no window is created.
    if (tournament.Id <= 0)
        return;
    auto* window = new TfrmListView;
    // Init hands the window its tournament and this page's window; Reload gets only the
    // connection, so it has to come second.
    SendMessage(window, msg::listview::Init, tournament.Id, PointerParam(FWindow.data()));
    window->Reload(FConnection);
    ShowAsChild(*window, FArea);
    // A QPointer turns null once its window is destroyed. Dropping those before adding keeps the
    // list from growing with every window opened and closed.
    std::erase_if(FListViews, [](const QPointer<TfrmListView>& AList) { return AList.isNull(); });
    FListViews.emplace_back(window);
}

TEntryListWindow* TDrawSheetsPage::OpenAssignmentCards(int AMatchIndex, bool AFromBox)
{
    // The qov:: prefix is needed: inside the class the plain name would find this method instead
    // of the free function.
    TEntryListWindow* window = qov::OpenAssignmentCards(drSheet->Sheet(), AMatchIndex, AFromBox, FArea, FConnection);
    std::erase_if(FCardLists, [](const QPointer<TEntryListWindow>& AList) { return AList.isNull(); });
    // The opener may give no window, and only a real one is remembered. The caller gets the null
    // pointer back.
    if (window)
        FCardLists.emplace_back(window);
    return window;
}

void TDrawSheetsPage::ReloadListViews()
{
    const int tournament = drSheet->Sheet().TournamentId();
    if (tournament <= 0)
        return;
    // Entries of closed windows may still be in the lists, hence the null test. With tournament 12
    // in the main sheet, a list showing 12 reloads and one showing 15 is left alone.
    for (const QPointer<TfrmListView>& list : FListViews)
        if (list && list->TournamentId() == tournament)
            list->Reload(FConnection);
    for (const QPointer<TEntryListWindow>& list : FCardLists)
        if (list && list->TournamentId() == tournament)
            list->LoadEntryList();
}

}  // namespace qov
