#include "ui/roundrobin/RoundRobinPage.h"

#include "domain/roundrobin/GroupPrinting.h"
#include "domain/util/MessageBoxes.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/GroupExports.h"
#include "ui/roundrobin/OrderOfPlayStart.h"
#include "ui/roundrobin/RoundRobinPrint.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/widgets/GridExports.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace qov {

namespace {

constexpr int ExcelButtonSize = 24;
constexpr int ButtonHeight = 22;

const char* const TriplesStyles[] = {
    "Lastname/Lastname/Lastname",
    "Lastname/Lastname/Lastname Shortteam",
    "F.Lastname/F.Lastname/F.Lastname",
    "F.Lastname/F.Lastname/F.Lastname Shortteam",
    "Display name",
};

}  // namespace

void TRoundRobinPage::AddPrintCommands()
{
    const auto popup = [this](QAction* AAction, QMenu* AMenu) {
        AAction->setMenu(AMenu);
        if (auto* button = qobject_cast<QToolButton*>(stRR->widgetForAction(AAction)))
            button->setPopupMode(QToolButton::InstantPopup);
    };
    mnuRRgroup = new QMenu(this);
    mnuRRgroup->setObjectName(QStringLiteral("mnuRRgroup"));
    mnuRRgroupPdf = new QMenu(this);
    mnuRRgroupPdf->setObjectName(QStringLiteral("mnuRRgroupPdf"));
    popup(AddCommand("cmdPrintRR", QStringLiteral("Print"), QStringLiteral("Print Round Robin groups"), false),
          mnuRRgroup);
    popup(AddCommand("mnuPrevRR", QStringLiteral("PDF"), QStringLiteral("Save Round Robin to PDF file"), false),
          mnuRRgroupPdf);

    auto* upload = new QMenu(this);
    QAction* saveUp = upload->addAction(QStringLiteral("FTP - Save and upload in PDF format"));
    saveUp->setObjectName(QStringLiteral("mnuSaveUpRR"));
    FCommands.insert(QStringLiteral("mnuSaveUpRR"), saveUp);
    connect(saveUp, &QAction::triggered, this, &TRoundRobinPage::UploadGroupsPdf);
    popup(AddCommand("cmdUpRR", QStringLiteral("Upload"), QStringLiteral("Upload Round Robin to FTP server"), false),
          upload);

    connect(AddCommand("cmdPrintRRAlpha", QStringLiteral("Alpha list"),
                       QStringLiteral("Print alphalist of Round Robin players"), false),
            &QAction::triggered, this, &TRoundRobinPage::PrintAlphabetic);

    mnuSettingsRR = new QMenu(this);
    mnuSettingsRR->setObjectName(QStringLiteral("mnuSettingsRR"));
    QMenu* triples = mnuSettingsRR->addMenu(QStringLiteral("Display: Triples"));
    auto* styles = new QActionGroup(triples);
    const int stored = Setting::Triplesname.Read();
    for (int style = 1; style <= 5; ++style) {
        QAction* item = triples->addAction(QLatin1StringView(TriplesStyles[style - 1]));
        item->setObjectName(QStringLiteral("mnuTN%1").arg(style));
        item->setCheckable(true);
        item->setChecked(style == stored);
        styles->addAction(item);
        FCommands.insert(item->objectName(), item);
        connect(item, &QAction::triggered, this, [this, style] { SetTriplesName(style); });
    }
    popup(AddCommand("cmbRRsettings", QStringLiteral("Display"), QStringLiteral("Display settings"), true),
          mnuSettingsRR);
}

void TRoundRobinPage::FillGroupPrintMenus(const TRoundRobinData& ARecord)
{
    const bool groups = !rrGrps.empty() || !rrGrpsX.empty();
    const std::vector<TGroupPrintItem> items =
        GroupPrintMenuItems(ARecord.Groups, ARecord.Layout, ARecord.Rounds, ARecord.Players, ARecord.WDFTableId > 0,
                            Setting::Groupletter.Read());
    for (QMenu* menu : {mnuRRgroup, mnuRRgroupPdf}) {
        menu->clear();
        const bool pdf = menu == mnuRRgroupPdf;
        for (const TGroupPrintItem& item : items) {
            if (item.SeparatorBefore)
                menu->addSeparator();
            QAction* action = menu->addAction(item.Caption);
            action->setData(item.Tag);
            connect(action, &QAction::triggered, this, [this, tag = item.Tag, pdf] { PrintGroups(tag, pdf); });
        }
    }
    SetEnabled("cmdPrintRR", groups);
    SetEnabled("mnuPrevRR", groups);
    SetEnabled("cmdUpRR", true);
    SetEnabled("cmdPrintRRAlpha", ARecord.Drawtype == 0);
}

void TRoundRobinPage::PrintGroups(int ATag, bool APdf)
{
    const TRoundRobinData* record = SelectedRecord();
    if (FLoadedId <= 0 || !record)
        return;
    const TRoundRobinPrintJob job = rrGrps.empty()
                                        ? StandingsPrintJob(rrGrpsX, ATag, record->Title)
                                        : RoundRobinPrintJob(rrGrps, ATag, FLoadedId, record->Title, APdf, FConnection);
    PrintOrSaveRoundRobin(job, APdf, FArea, FConnection);
}

void TRoundRobinPage::UploadGroupsPdf()
{
    const TRoundRobinData* record = SelectedRecord();
    if (FLoadedId <= 0 || !record)
        return;
    UploadRoundRobinPdf(rrGrps, FLoadedId, record->Rounds, record->Title, FConnection);
}

void TRoundRobinPage::PrintAlphabetic()
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record || record->Drawtype != 0)
        return;
    PrintRoundRobinAlphabetic(false, false, false, record->Title, record->Drawtype, record->Id, FConnection);
}

void TRoundRobinPage::UpdateLineStatistics()
{
    if (UpdateCheckoutsAndMaximums(SelectedRecord(), FConnection))
        ShowSelectedRoundRobin();
}

void TRoundRobinPage::SetTriplesName(int AStyle)
{
    Setting::Triplesname.Write(AStyle);
    if (QAction* item = Command(QStringLiteral("mnuTN%1").arg(AStyle)))
        item->setChecked(true);
    if (FLoadedId > 0 && FPlayertype == 4)
        ShowSelectedRoundRobin();
}

void TRoundRobinPage::AddStandingsButtons(const TRoundRobinMulti& AStandings, const TRoundRobinOOP& AOrder,
                                          int AGroup, int AGroups)
{
    const auto button = [this](const QString& AName, const QString& AHint, int ALeft, int ATop,
                               std::function<void()> AClick) {
        auto* created = new QPushButton(QStringLiteral("X"), FContent);
        created->setObjectName(AName);
        created->setToolTip(AHint);
        created->setGeometry(ALeft, ATop, ExcelButtonSize, ButtonHeight);
        connect(created, &QPushButton::clicked, this, std::move(AClick));
        created->show();
        return created;
    };
    const int standingsRight = AStandings.x() + AStandings.width();
    const int orderRight = AOrder.x() + AOrder.width();
    const int standingsTop = AStandings.y() - 23;
    const int orderTop = AOrder.y() - 23;
    if (AGroup == 1) {
        button(QStringLiteral("rrUpdStats"), QStringLiteral("Update 180s and highest outshots"),
               standingsRight - (AGroups >= 2 ? 75 : 50), standingsTop, [this] { UpdateLineStatistics(); })
            ->setText(QStringLiteral("180"));
        if (AGroups >= 2)
            button(QStringLiteral("rrExcelA"), QStringLiteral("Export tables to Excel"), standingsRight - 50,
                   standingsTop, [this] { ExportAllGroupTables(); });
    }
    const int left = orderRight - ExcelButtonSize;
    button(QStringLiteral("rrExcel%1").arg(AGroup), QStringLiteral("Export order of play for this group to Excel"),
           left, orderTop, [this, AGroup] { ExportGroupOrderOfPlay(AGroup); });
    button(QStringLiteral("rrExcelO%1").arg(AGroup), QStringLiteral("Export order of play to Excel, grouped by player"),
           left - 25, orderTop, [this, AGroup] { ExportOrderOfPlayByPlayer(AGroup); });
    button(QStringLiteral("rrExcelX%1").arg(AGroup), QStringLiteral("Export order of play to Excel, grouped by round"),
           left - 50, orderTop, [this, AGroup] { ExportOrderOfPlayByRound(AGroup); });
    button(QStringLiteral("rrExcelT%1").arg(AGroup), QStringLiteral("Export this table to Excel"), standingsRight - 25,
           standingsTop, [this, AGroup] { ExportGroupTable(AGroup); });
}

QString TRoundRobinPage::ExportGroupTable(int AGroup) const
{
    if (AGroup < 1 || AGroup > int(rrGrpsX.size()))
        return {};
    return ExportGroupTableToExcel(*rrGrpsX[std::size_t(AGroup - 1)]);
}

QString TRoundRobinPage::ExportGroupOrderOfPlay(int AGroup) const
{
    if (AGroup < 1 || AGroup > int(rrOOP.size()))
        return {};
    return ExportOrderOfPlayToExcel(*rrOOP[std::size_t(AGroup - 1)]);
}

QString TRoundRobinPage::ExportOrderOfPlayByPlayer(int AGroup) const
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record || AGroup < 1 || AGroup > int(rrOOP.size()))
        return {};
    return FillOrderOfPlayByPlayer(FConnection, record->Playertype, record->Drawtype,
                                   *rrOOP[std::size_t(AGroup - 1)]);
}

QString TRoundRobinPage::ExportOrderOfPlayByRound(int AGroup) const
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record || AGroup < 1 || AGroup > int(rrOOP.size()))
        return {};
    return FillOrderOfPlayByRound(FConnection, record->Drawtype, *rrOOP[std::size_t(AGroup - 1)]);
}

QString TRoundRobinPage::ExportAllGroupTables() const
{
    if (rrGrpsX.empty())
        return {};
    TSheetTable all = GroupTableSheet(*rrGrpsX.front());
    for (std::size_t g = 1; g < rrGrpsX.size(); ++g) {
        const TSheetTable next = GroupTableSheet(*rrGrpsX[g]);
        all.Rows.push_back(QStringList());
        all.Rows.push_back(next.Headers);
        all.Rows.insert(all.Rows.end(), next.Rows.begin(), next.Rows.end());
    }
    return ExportSheetToExcel(all, QStringLiteral("GroupTable"));
}

}  // namespace qov
