// The "Draw" page of the tournament window.

#include "ui/knockout/DrawSheetsPage.h"

#include "ui/knockout/DrawSheetControl.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace qov {

TDrawSheetsPage::TDrawSheetsPage(QWidget* AParent) : QWidget(AParent)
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
    cmdListView->setEnabled(false);
    layout->addWidget(cmdListView, 0, Qt::AlignLeft);
    connect(cmdListView, &QPushButton::clicked, this, &TDrawSheetsPage::ListViewRequested);
}

TDrawSheetsPage::~TDrawSheetsPage() = default;

bool TDrawSheetsPage::FinalsVisible() const
{
    return pgDraw->isTabVisible(1);
}

void TDrawSheetsPage::SetFinalsVisible(bool AVisible)
{
    pgDraw->setTabVisible(1, AVisible);
}

DrawSheet* TDrawSheetsPage::VisibleFinals() const
{
    return FinalsVisible() && drFinals->Sheet().TournamentId() > 0 ? &drFinals->Sheet() : nullptr;
}

TDrawSheet& TDrawSheetsPage::ShownSheet() const
{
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
        QFont font = sheet->font();
        font.setPointSize(ASize);
        sheet->setFont(font);
    }
}

}  // namespace qov
