/*
 * Builds the round robin page's print, PDF, upload and display commands and the Excel buttons
 * above its tables, and carries out what they ask. AddPrintCommands makes the menus and must run
 * before FillGroupPrintMenus, which puts in the items that fit a record. The print handlers take
 * the record from SelectedRecord and the tables from rrGrps (cross tables) or rrGrpsX (standings),
 * then hand over to the print functions. The display setters write a setting and redraw the page
 * if it concerns the loaded round robin. Group numbers count from 1, while the widget lists are
 * indexed from 0.
 */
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

#include <functional>
#include <span>

namespace qov {

namespace {

constexpr int ExcelButtonSize = 24;
constexpr int ButtonHeight = 22;

// A name style of the display menus: its item's name and caption; the
// style number is its place in the list, from 1.
struct TNameStyleItem {
    const char* Name;
    const char* Caption;
};

// The settings store an entry's place in these lists, so moving or inserting an entry gives stored
// numbers another meaning. In this list 1 is mnuSFL and 3 is mnuFLS.
const TNameStyleItem SinglesStyles[] = {
    {"mnuSFL", "Firstname Lastname"},
    {"mnuSFLT", "Firstname Lastname - Team name"},
    {"mnuFLS", "Firstname Lastname Short team name"},
};

const TNameStyleItem PairsStyles[] = {
    {"mnuPFLFL", "F.Lastname/F.Lastname"},
    {"mnuFLFLD", "F.Lastname/F.Lastname Display name"},
    {"mnuFLFLS", "F.Lastname/F.Lastname Short team name"},
    {"mnuFLFLT", "F.Lastname/F.Lastname Team name"},
    {"mnuDISP", "Display name"},
};

const TNameStyleItem TriplesStyles[] = {
    {"mnuTN1", "Lastname/Lastname/Lastname"},
    {"mnuTN2", "Lastname/Lastname/Lastname Shortteam"},
    {"mnuTN3", "F.Lastname/F.Lastname/F.Lastname"},
    {"mnuTN4", "F.Lastname/F.Lastname/F.Lastname Shortteam"},
    {"mnuTN5", "Display name"},
};

// A submenu of AParent whose items choose one name style; the item of
// AStored is checked and each item's name joins ACommands.
void AddNameStyleMenu(QMenu& AParent, QHash<QString, QAction*>& ACommands, const QString& ATitle,
                      std::span<const TNameStyleItem> AItems, int AStored, const std::function<void(int)>& AChosen)
{
    QMenu* menu = AParent.addMenu(ATitle);
    // An action group is exclusive by default, so checking one style takes the check off the
    // others.
    auto* styles = new QActionGroup(menu);
    for (int style = 1; style <= static_cast<int>(AItems.size()); ++style) {
        QAction* item = menu->addAction(QLatin1StringView(AItems[style - 1].Caption));
        item->setObjectName(QLatin1StringView(AItems[style - 1].Name));
        item->setCheckable(true);
        // A stored number outside the list leaves every item of the menu unchecked.
        item->setChecked(style == AStored);
        styles->addAction(item);
        ACommands.insert(item->objectName(), item);
        QObject::connect(item, &QAction::triggered, menu, [AChosen, style] { AChosen(style); });
    }
}

// The name of the item of style AStyle; empty outside the list.
QString NameStyleItem(std::span<const TNameStyleItem> AItems, int AStyle)
{
    // PairsStyles has five entries, so 5 gives mnuDISP while 0 and 6 give an empty name.
    return AStyle >= 1 && AStyle <= static_cast<int>(AItems.size()) ? QLatin1StringView(AItems[AStyle - 1].Name)
                                                                     : QString();
}

}  // namespace

void TRoundRobinPage::AddPrintCommands()
{
    // Gives a toolbar command a menu that opens at the first press instead of after a delay. The
    // action must already be on stRR, since widgetForAction finds no button for it otherwise and
    // the popup mode stays as it was.
    const auto popup = [this](QAction* AAction, QMenu* AMenu) {
        AAction->setMenu(AMenu);
        if (auto* button = qobject_cast<QToolButton*>(stRR->widgetForAction(AAction)))
            button->setPopupMode(QToolButton::InstantPopup);
    };
    // This menu and mnuRRgroupPdf stay empty until FillGroupPrintMenus runs, as their items depend
    // on the groups of the record.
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
    AddNameStyleMenu(*mnuSettingsRR, FCommands, QStringLiteral("Display: Singles"), SinglesStyles, Setting::Singlesname.Read(),
                     [this](int AStyle) { SetSinglesName(AStyle); });
    AddNameStyleMenu(*mnuSettingsRR, FCommands, QStringLiteral("Display: Pairs"), PairsStyles, Setting::Pairssname.Read(),
                     [this](int AStyle) { SetPairsName(AStyle); });
    AddNameStyleMenu(*mnuSettingsRR, FCommands, QStringLiteral("Display: Triples"), TriplesStyles, Setting::Triplesname.Read(),
                     [this](int AStyle) { SetTriplesName(AStyle); });
    // Adds an on/off item to the display menu. AHandler may be a member function or a lambda
    // taking the new state.
    const auto toggle = [this](const char* AName, const QString& ACaption, bool AChecked, auto AHandler) {
        QAction* item = mnuSettingsRR->addAction(ACaption);
        item->setObjectName(QLatin1StringView(AName));
        item->setCheckable(true);
        // The stored state goes in before the handler is connected. The other way round, toggled
        // would fire while the menu is being built and run the handler, which writes the setting
        // again.
        item->setChecked(AChecked);
        FCommands.insert(item->objectName(), item);
        connect(item, &QAction::toggled, this, AHandler);
    };
    toggle("mnuSgn", QStringLiteral("Show groupnumber as letter "), Setting::Groupletter.Read(),
           &TRoundRobinPage::SetGroupLetters);
    toggle("mnuAutsetOpp", QStringLiteral("Autoset opponent result"), Setting::AutoresultRR.Read(),
           [](bool AChecked) { Setting::AutoresultRR.Write(AChecked); });
    popup(AddCommand("cmbRRsettings", QStringLiteral("Display"), QStringLiteral("Display settings"), true),
          mnuSettingsRR);
}

void TRoundRobinPage::FillGroupPrintMenus(const TRoundRobinData& ARecord)
{
    // Either kind of table will do, so rrGrps and rrGrpsX must already hold the tables of ARecord
    // when this method is called.
    const bool groups = !rrGrps.empty() || !rrGrpsX.empty();
    const std::vector<TGroupPrintItem> items =
        GroupPrintMenuItems(ARecord.Groups, ARecord.Layout, ARecord.Rounds, ARecord.Players, ARecord.WDFTableId > 0,
                            Setting::Groupletter.Read());
    // A reload that leaves the items as they are keeps the menus.
    if (items != FPrintItems) {
        for (QMenu* menu : {mnuRRgroup, mnuRRgroupPdf}) {
            // Clearing deletes the actions the menu owns and their connections with them, so
            // repeated fills do not pile up handlers.
            menu->clear();
            // Both menus get the same items and tags; only this flag tells PrintGroups whether to
            // print or to make a PDF.
            const bool pdf = menu == mnuRRgroupPdf;
            for (const TGroupPrintItem& item : items) {
                if (item.SeparatorBefore)
                    menu->addSeparator();
                QAction* action = menu->addAction(item.Caption);
                action->setData(item.Tag);
                connect(action, &QAction::triggered, this, [this, tag = item.Tag, pdf] { PrintGroups(tag, pdf); });
            }
        }
        FPrintItems = items;
    }
    SetEnabled("cmdPrintRR", groups);
    SetEnabled("mnuPrevRR", groups);
    // Upload stays enabled for every record, because UploadRoundRobinPdf answers with a message
    // when it cannot serve the round robin.
    SetEnabled("cmdUpRR", true);
    // PrintAlphabetic makes the same test on the draw type, so the two must change together.
    SetEnabled("cmdPrintRRAlpha", ARecord.Drawtype == 0);
}

void TRoundRobinPage::PrintGroups(int ATag, bool APdf)
{
    const TRoundRobinData* record = SelectedRecord();
    if (FLoadedId <= 0 || !record)
        return;
    // Cross tables come first; the standings are used only when rrGrps is empty. APdf does not
    // reach the standings job, and PrintOrSaveRoundRobin shows such a job as a preview when a PDF
    // is asked for.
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
    // An empty rrGrps is passed on as it is; the callee then shows its message instead of
    // uploading.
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
    // The page is redrawn only when the update reports true, which saves a reload when it does
    // not.
    if (UpdateCheckoutsAndMaximums(SelectedRecord(), FConnection))
        ShowSelectedRoundRobin();
}

// The setting is stored in any case, but the page is redrawn only while a round robin with player
// type 0 is loaded, as other types do not show singles names.
void TRoundRobinPage::SetSinglesName(int AStyle)
{
    Setting::Singlesname.Write(AStyle);
    CheckStyleItem(NameStyleItem(SinglesStyles, AStyle));
    if (FLoadedId > 0 && FPlayertype == 0)
        ShowSelectedRoundRobin();
}

void TRoundRobinPage::SetPairsName(int AStyle)
{
    Setting::Pairssname.Write(AStyle);
    CheckStyleItem(NameStyleItem(PairsStyles, AStyle));
    // Player types 1 and 2 both use the pairs style.
    if (FLoadedId > 0 && (FPlayertype == 1 || FPlayertype == 2))
        ShowSelectedRoundRobin();
}

void TRoundRobinPage::SetTriplesName(int AStyle)
{
    Setting::Triplesname.Write(AStyle);
    CheckStyleItem(NameStyleItem(TriplesStyles, AStyle));
    if (FLoadedId > 0 && FPlayertype == 4)
        ShowSelectedRoundRobin();
}

// Brings the menu in line with a style that was set by other means than a click on its item. The
// action group unchecks the former style, and a null Command result leaves the checks alone.
void TRoundRobinPage::CheckStyleItem(const QString& AName)
{
    if (QAction* item = Command(AName))
        item->setChecked(true);
}

// Connected to toggled, so it runs on each change of the check, also one made by code. The redraw
// does not depend on the player type.
void TRoundRobinPage::SetGroupLetters(bool AOn)
{
    Setting::Groupletter.Write(AOn);
    if (FLoadedId > 0)
        ShowSelectedRoundRobin();
}

// Places the buttons of one group above its standings and its order of play. Both widgets must
// already have their final geometry, since the positions are worked out from it once.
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
        // A child added to a parent that is already visible stays hidden until it is shown.
        created->show();
        return created;
    };
    const int standingsRight = AStandings.x() + AStandings.width();
    const int orderRight = AOrder.x() + AOrder.width();
    // With a button height of 22, an offset of 23 leaves one pixel between button and table.
    const int standingsTop = AStandings.y() - 23;
    const int orderTop = AOrder.y() - 23;
    // These two buttons serve the whole round robin, so only the call for group 1 makes them.
    if (AGroup == 1) {
        // With a right edge at 500 and several groups, the table export stands at 475, the export
        // of all tables at 450 and this button at 425. With one group the middle one is left out
        // and this button takes 450.
        button(QStringLiteral("rrUpdStats"), QStringLiteral("Update 180s and highest outshots"),
               standingsRight - (AGroups >= 2 ? 75 : 50), standingsTop, [this] { UpdateLineStatistics(); })
            ->setText(QStringLiteral("180"));
        if (AGroups >= 2)
            button(QStringLiteral("rrExcelA"), QStringLiteral("Export tables to Excel"), standingsRight - 50,
                   standingsTop, [this] { ExportAllGroupTables(); });
    }
    // With a right edge at 500 the three buttons stand at 476, 451 and 426, each one pixel clear
    // of the next.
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
    // Group 1 is element 0 of the list. A number outside the list gives an empty string, as in the
    // other exports of this page.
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
    // Besides the grid this export needs the record, whose player type and draw type steer how the
    // rows are filled.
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

// Joins the standings of all groups into one sheet. The first group supplies the sheet's headers,
// and each later group follows as a blank row, its headers as an ordinary row, and its own rows.
// Two groups of four rows thus give 4 + 1 + 1 + 4 = 10 rows below the headers.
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
