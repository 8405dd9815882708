/*
 * Brings players, pairs and teams into the register from other files and exports them again. The
 * import from another Qov database has two stages that share strImp and FSourcePlayers:
 * mnuImpQov1Click has ReadSourceDatabase load the source into the grid, the filter and check
 * commands narrow and mark the rows, and cmdSaveDClick stores the visible checked ones. The CSV
 * and XML commands run in one go and report their outcome, and the imports among them reload the
 * lists of the window.
 */
#include "ui/players/RegisterWindow.h"

#include "domain/players/ImportFilter.h"
#include "domain/util/MessageBoxes.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "ui/players/CsvFileCommands.h"
#include "ui/players/EntryListRoutines.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/WorkingWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Settings keys for the folder last used. The player export and the pairs import share this one,
// so a folder chosen in either is offered by the other, while database imports keep their own
// under the next key.
const QString kCsvFolderKey = u"CSVImpExpDir"_s;
const QString kDbImportKey = u"DbImportdir"_s;

// Column positions in strImp, the same for Qt's item() and for the grid's own SetCell and Cells.
// Rows differ: the grid's own calls count the header as row 0, so player i is in row i + 1 there
// but in Qt row i.
enum ImportColumn { icNumber = 0, icCheck = 1, icName = 2, icTeam = 3 };

// Progress of a long command in the progress bar of a status bar; the bar
// is hidden again when the guard ends.
class ProgressShown {
public:
    explicit ProgressShown(TQovStatusBar& ABar) : FBar(ABar)
    {
        FBar.ProgressBar()->setValue(0);
        FBar.ProgressBar()->show();
    }
    ~ProgressShown() { FBar.ProgressBar()->hide(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    TQovProgress Callback() const
    {
        return [bar = FBar.ProgressBar()](int APosition, int AMax) {
            // With a minimum of 0, a maximum of 0 would turn the QProgressBar into a busy
            // indicator, so at least 1 is set. The clamp keeps the value in range: position 7 of 5
            // shows as 5.
            bar->setMaximum(std::max(AMax, 1));
            bar->setValue(std::clamp(APosition, 0, std::max(AMax, 1)));
        };
    }

private:
    TQovStatusBar& FBar;
};

// Keeps the pages disabled while a file command runs.
class PagesDisabled {
public:
    // The pages are enabled again when the guard ends, on early returns too, whatever their state
    // was before.
    explicit PagesDisabled(QWidget& APages) : FPages(APages) { FPages.setEnabled(false); }
    ~PagesDisabled() { FPages.setEnabled(true); }
    PagesDisabled(const PagesDisabled&) = delete;
    PagesDisabled& operator=(const PagesDisabled&) = delete;

private:
    QWidget& FPages;
};

}  // namespace

// strImp doubles as the sign that the page exists, which lets methods such as cmdImpFilterClick
// call this first without building the page twice.
void TfrmRegPl::CreateImportPage()
{
    if (strImp)
        return;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QToolBar(page);

    auto* orders = new QMenu(this);
    QMenu* fromQov = orders->addMenu(u"Import players from Qov database"_s);
    // The position in this array is the order number handed to mnuImpQov1Click. ReadSourceDatabase
    // casts it to TQovSortOrder and tests it for 1 and 2, so moving a text changes what it sorts
    // by.
    const QString orderTexts[] = {u"Order players by lastname firstname"_s, u"Order players by firstname lastname"_s,
                                  u"Order players by team, firstname, lastname"_s,
                                  u"Order players by team, lastname, firstname"_s};
    for (int order = 0; order < 4; ++order) {
        QAction* item = fromQov->addAction(orderTexts[order], this, [this, order] { mnuImpQov1Click(order); });
        item->setObjectName(u"mnuImpQov%1"_s.arg(order + 1));
    }
    cmdDown = new QToolButton(bar);
    cmdDown->setObjectName(u"cmdDown"_s);
    cmdDown->setText(u"Import"_s);
    cmdDown->setToolTip(u"Import players from Qov databases."_s);
    cmdDown->setMenu(orders);
    cmdDown->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(cmdDown);
    cmdSaveD = bar->addAction(u"Save"_s, this, [this] { cmdSaveDClick(); });
    cmdSaveD->setObjectName(u"cmdSaveD"_s);
    cmdSaveD->setToolTip(u"Import the checked players"_s);
    cmdCheck = bar->addAction(u"Check"_s, this, &TfrmRegPl::cmdCheckClick);
    cmdCheck->setObjectName(u"cmdCheck"_s);
    cmdCheck->setToolTip(u"Click to check/uncheck the \r\nplayers you want to import"_s);
    cmdCheck->setProperty("Tag", 0);
    bar->addWidget(new QLabel(u" Filter "_s, bar));

    auto* filterMenu = new QMenu(this);
    mnuImp1 = filterMenu->addAction(u"Filter by team"_s);
    mnuImp1->setObjectName(u"mnuImp1"_s);
    mnuImp2 = filterMenu->addAction(u"Filter by name"_s);
    mnuImp2->setObjectName(u"mnuImp2"_s);
    for (QAction* item : {mnuImp1, mnuImp2}) {
        item->setCheckable(true);
        // triggered comes from a choice by the operator and not from setChecked, so marking the
        // other item here does not call this handler again. The two stay opposite: choosing the
        // item that is already checked unchecks it and checks the other one.
        connect(item, &QAction::triggered, this, [this, item](bool AChecked) {
            (item == mnuImp1 ? mnuImp2 : mnuImp1)->setChecked(!AChecked);
            Setting::Impfilter.Write(mnuImp1->isChecked());
        });
    }
    filterMenu->addSeparator();
    QAction* off = filterMenu->addAction(u"Turn off filter"_s, this, &TfrmRegPl::txtImpfilterDblClick);
    off->setObjectName(u"mnuOffImp"_s);
    cmdImpFilter = new QToolButton(bar);
    cmdImpFilter->setObjectName(u"cmdImpFilter"_s);
    cmdImpFilter->setText(u"Filter"_s);
    cmdImpFilter->setToolTip(u"Set filter"_s);
    cmdImpFilter->setMenu(filterMenu);
    cmdImpFilter->setPopupMode(QToolButton::MenuButtonPopup);
    connect(cmdImpFilter, &QToolButton::clicked, this, &TfrmRegPl::cmdImpFilterClick);
    bar->addWidget(cmdImpFilter);
    txtImpfilter = new QLineEdit(bar);
    txtImpfilter->setObjectName(u"txtImpfilter"_s);
    txtImpfilter->setMaxLength(20);
    txtImpfilter->setMaximumWidth(110);
    txtImpfilter->setText(u"*"_s);
    txtImpfilter->setToolTip(u"Use * as a wildcard....\r\nPress \"ENTER\" key to run the filter.\r\n"
                             "Double click to turn off filter."_s);
    txtImpfilter->installEventFilter(this);
    connect(txtImpfilter, &QLineEdit::returnPressed, this, &TfrmRegPl::cmdImpFilterClick);
    bar->addWidget(txtImpfilter);
    layout->addWidget(bar);

    strImp = new TQovGrid(page);
    strImp->setObjectName(u"strImp"_s);
    strImp->setToolTip(u"Check the players you want to import"_s);
    strImp->SetColCount(4);
    strImp->SetFixedRows(1);
    strImp->SetHeaders({u"No"_s, QString(), u"Name"_s, u"Team"_s});
    strImp->SetDefaultRowHeight(17);
    strImp->ShadeOddRows(QColor(0xEA, 0xF4, 0xFF));
    strImp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strImp->horizontalHeader()->setStretchLastSection(true);
    strImp->SetColWidths(icNumber, 40);
    strImp->SetColWidths(icCheck, 24);
    strImp->SetColWidths(icName, 170);
    layout->addWidget(strImp, 1);

    stBar2 = new TQovStatusBar(page);
    stBar2->setObjectName(u"stBar2"_s);
    stBar2->AddPanel(120);
    stBar2->AddPanel(0);
    layout->addWidget(stBar2);

    // True means filtering by team. setChecked does not emit triggered, so the setting is not
    // written back here.
    const bool byTeam = Setting::Impfilter.Read();
    mnuImp1->setChecked(byTeam);
    mnuImp2->setChecked(!byTeam);
    ShowOnPage(*pgUtils, page);
}

void TfrmRegPl::ShowImportCount()
{
    int shown = 0;
    for (int row = 0; row < strImp->rowCount(); ++row)
        shown += strImp->isRowHidden(row) ? 0 : 1;
    stBar2->SetPanelText(0, u"Players: %1"_s.arg(shown));
}

void TfrmRegPl::mnuImpQov1Click(int AOrder)
{
    CreateImportPage();
    TQovDialog dialog(TQovFiletypes::ftDatabase);
    dialog.SetTitle(u"Open a Tolvane *.qov file for import players"_s);
    dialog.SetInitdir(dialog.Getlastpath(kDbImportKey));
    if (!dialog.Open())
        return;
    // Save stays disabled while FSourcePlayers and the rows are being replaced, since
    // cmdSaveDClick relies on the two matching.
    cmdSaveD->setEnabled(false);
    if (IsSameDatabaseFile(dialog.Filename(), SharedConnection()->FileName())) {
        ShowErrorMsg(QString::fromUtf16(SameSourceText));
    } else {
        ReadSourceDatabase(dialog.Filename(), AOrder);
        dialog.Writepath(dialog.Filepath(), kDbImportKey);
    }
    cmdSaveD->setEnabled(true);
}

void TfrmRegPl::ReadSourceDatabase(const QString& AFilename, int AOrder)
{
    CreateImportPage();
    // The lambda limits the wait cursor to the read, so that it is gone before a message box can
    // open.
    Result<TSourcePlayers> read = [&] {
        WaitCursor wait;
        return ReadSourcePlayers(AFilename, static_cast<TQovSortOrder>(AOrder));
    }();
    if (!read) {
        ShowErrorMsg(read.error().isEmpty() ? u"Database error !"_s : u"Database error !\r\n"_s + read.error());
        return;
    }
    if (QFileInfo(AFilename).suffix().toUpper() != u"QOV"_s)
        return;
    const QStringList leftOut = read.value().LeftOut;
    FSourcePlayers = std::move(read.value().Players);
    // One row more than there are players, because the grid counts its header row: 3 players need
    // 4 rows.
    strImp->ResetRows(int(FSourcePlayers.size()) + 1);
    // Orders 1 and 2 sort with the first name ahead of the last name, and the name cell follows
    // that.
    const bool firstLast = AOrder == 1 || AOrder == 2;
    for (int i = 0; i < int(FSourcePlayers.size()); ++i) {
        const TRegisterPlayer& player = FSourcePlayers[std::size_t(i)];
        const int row = i + 1;
        // The fourth argument keeps the index into FSourcePlayers with the cell; cmdSaveDClick
        // gets it back through Objects.
        strImp->SetCell(icNumber, row, QString::number(row), i);
        // The empty text gives the cell an item. For a cell without one, item() below would return
        // null.
        strImp->SetCell(icCheck, row, QString());
        QTableWidgetItem* check = strImp->item(row - 1, icCheck);
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        strImp->SetCell(icName, row,
                        firstLast ? u"%1 %2"_s.arg(player.FirstName, player.LastName)
                                  : u"%1, %2"_s.arg(player.LastName, player.FirstName));
        strImp->SetCell(icTeam, row, player.TeamName);
    }
    cmdCheck->setProperty("Tag", 0);
    ShowImportCount();
    ShowInfo(u"File read done !"_s);
    if (!leftOut.isEmpty())
        ShowErrorMsg(leftOut.join(u"\r\n"_s));
}

// Hides the rows whose team or name, depending on the marked menu item, does not match the text.
// Hidden rows keep their check marks, but cmdCheckClick and cmdSaveDClick pass over them. With an
// empty field an earlier filter stays in force.
void TfrmRegPl::cmdImpFilterClick()
{
    CreateImportPage();
    const QString text = txtImpfilter->text();
    if (text.isEmpty())
        return;
    const QRegularExpression pattern = ImportFilterExpression(text);
    const int column = mnuImp1->isChecked() ? icTeam : icName;
    for (int row = 1; row < strImp->RowCount(); ++row)
        strImp->setRowHidden(row - 1, !pattern.match(strImp->Cells(column, row)).hasMatch());
    ShowImportCount();
}

void TfrmRegPl::txtImpfilterDblClick()
{
    CreateImportPage();
    for (int row = 0; row < strImp->rowCount(); ++row)
        strImp->setRowHidden(row, false);
    txtImpfilter->setText(u"*"_s);
    ShowImportCount();
}

// The direction comes from Tag and not from the rows: after a click that checks, the next one
// unchecks, even if the filter has changed in between and shows rows that are still unchecked. A
// new source file or a successful import sets Tag back to 0.
void TfrmRegPl::cmdCheckClick()
{
    if (FSourcePlayers.empty())
        return;
    const bool checked = cmdCheck->property("Tag").toInt() == 0;
    cmdCheck->setProperty("Tag", checked ? 1 : 0);
    for (int row = 1; row < strImp->RowCount(); ++row)
        if (!strImp->isRowHidden(row - 1))
            strImp->item(row - 1, icCheck)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TfrmRegPl::cmdSaveDClick()
{
    if (FSourcePlayers.empty())
        return 0;
    std::vector<TRegisterPlayer> chosen;
    std::vector<int> rows;
    // The name cell needs more than 2 characters: with both names empty it holds a comma and a
    // space, or a single space, and such rows are passed over.
    for (int row = 1; row < strImp->RowCount(); ++row)
        if (!strImp->isRowHidden(row - 1) && strImp->item(row - 1, icCheck)->checkState() == Qt::Checked
            && strImp->Cells(icName, row).size() > 2) {
            chosen.push_back(FSourcePlayers[std::size_t(strImp->Objects(icNumber, row))]);
            rows.push_back(row);
        }
    if (chosen.empty()) {
        ShowErrorMsg(u"No players selected!"_s);
        return 0;
    }
    const Result<TStoredPlayers> imported = [&] {
        WaitCursor wait;
        return ImportSourcePlayers(chosen, *SharedConnection());
    }();
    if (!imported) {
        ShowRecordError(imported.error(), this);
        return 0;
    }
    // The marks go once the import has succeeded, so a repeated Save does not take the same rows
    // again; after an error they stay for another try.
    for (const int row : rows)
        strImp->item(row - 1, icCheck)->setCheckState(Qt::Unchecked);
    const TStoredPlayers& done = imported.value();
    // A renamed team counts as a change even if no player was added, since the team list would go
    // on showing the old name.
    if (done.Count > 0 || done.RenamedTeams > 0) {
        ClearEntry();
        RelistTeams(0);
        RefillPlayers(FFilter);
        ShowCounts();
        if (FOpener)
            SendMessage(FOpener, msg::registerwindow::RefillPlayers, 0, 0);
        cmdCheck->setProperty("Tag", 0);
        QString text = QString::number(done.Count) + u" players imported"_s;
        if (const QString renamed = RenamedTeamsText(done.RenamedTeams); !renamed.isEmpty())
            text += u"\r\n"_s + renamed;
        ShowInfo(text);
    }
    return done.Count;
}

void TfrmRegPl::mnuImpCsvClick()
{
    PagesDisabled disabled(*pgEntry);
    ProgressShown progress(*stBar);
    if (ImportPlayersFromCSV(*SharedConnection(), progress.Callback(), this) > 0) {
        ShowAllPlayers();
        RelistTeams(0);
    }
}

void TfrmRegPl::mnuExpCsvClick()
{
    PagesDisabled disabled(*pgEntry);
    TQovDialog dialog(TQovFiletypes::ftCsv);
    dialog.SetTitle(u"Export players to CSV file..."_s);
    dialog.SetInitdir(dialog.Getlastpath(kCsvFolderKey));
    if (!dialog.Save())
        return;
    const Result<int> exported = ExportPlayers(*SharedConnection(), dialog.Filename(), PlayerTypeIndex());
    if (!exported) {
        ShowRecordError(exported.error(), this);
        return;
    }
    dialog.Writepath(dialog.Filepath(), kCsvFolderKey);
    ShowInfo(u"%1 players exported !"_s.arg(exported.value()));
}

void TfrmRegPl::mnuImpPairsClick()
{
    ProgressShown progress(*stBar);
    PagesDisabled disabled(*pgEntry);
    TQovDialog dialog(TQovFiletypes::ftCsv);
    dialog.SetTitle(u"Import pairs from Qov formatted CSV file..."_s);
    dialog.SetInitdir(dialog.Getlastpath(kCsvFolderKey));
    if (!dialog.Open())
        return;
    const Result<TPairsImportCounts> imported = ImportPairs(*SharedConnection(), dialog.Filename(), progress.Callback());
    // The folder is remembered before the result is checked, so after a failed import the next
    // dialog starts in the same place.
    dialog.Writepath(dialog.Filepath(), kCsvFolderKey);
    if (!imported) {
        ShowRecordError(imported.error(), this);
        return;
    }
    // A file that yields no lines leaves the window as it is. Otherwise the filter text is reset
    // before the lists are set up again.
    if (imported.value().Lines > 0) {
        txtFilter->setText(u"*"_s);
        RelistTeams(0);
        SetupEntryType(0);
    }
    // A line that cannot be read leaves its pair out, and a team is renamed
    // to the file's spelling: the operator is told.
    const TPairsImportCounts& done = imported.value();
    // Skipped lines make the whole text an error message, with renamed teams added to it; renamed
    // teams alone give plain information, and with neither nothing is shown. 10 added and 2
    // skipped reads "10 pairs imported, 2 lines failed".
    QStringList lines;
    if (done.Skipped > 0)
        lines << u"%1 pairs imported, %2 lines failed"_s.arg(done.Added).arg(done.Skipped) << done.Refused;
    if (const QString renamed = RenamedTeamsText(done.RenamedTeams); !renamed.isEmpty())
        lines << renamed;
    if (done.Skipped > 0)
        ShowErrorMsg(lines.join(u"\r\n"_s));
    else if (!lines.isEmpty())
        ShowInfoMsg(lines.join(u"\r\n"_s));
}

// Hands over the pairs as they stand in lstSavedTeams, text and id together. No file dialog is
// opened here: the name is made from the player type and today's date.
void TfrmRegPl::mnuExpPairsClick()
{
    PagesDisabled disabled(*pgEntry);
    ProgressShown progress(*stBar);
    TQovItemList pairs;
    for (int row = 0; row < lstSavedTeams->count(); ++row)
        pairs.append({lstSavedTeams->item(row)->text(), ListBoxItemId(*lstSavedTeams, row)});
    const Result<TPairsExport> exported =
        ExportPairsToCSV(*SharedConnection(), PairsExportFileName(cmbPlayerType->currentText(), QDate::currentDate()),
                         QString(), pairs, PlayerTypeIndex(), progress.Callback());
    if (!exported) {
        ShowRecordError(exported.error(), this);
        return;
    }
    for (const QString& error : exported.value().Errors)
        ShowErrorMsg(error);
}

void TfrmRegPl::mnuImpXMLClick()
{
    TQovDialog dialog(TQovFiletypes::ftXML);
    dialog.SetTitle(u"Import players from BDO Super League XML file"_s);
    if (!dialog.Open())
        return;
    // Declared outside the lambda because the report needs the loaded data as well as the import
    // result.
    TBdoXmlPlayers read;
    // Loading and storing share one result, so a failure of either ends in the same message below.
    // The wait cursor covers the loading and the working window the storing, and both are gone
    // before a box opens.
    const Result<TStoredPlayers> imported = [&]() -> Result<TStoredPlayers> {
        Result<TBdoXmlPlayers> loaded = [&] {
            WaitCursor wait;
            return LoadBdoXmlPlayers(dialog.Filename());
        }();
        if (!loaded)
            return Failure{loaded.error()};
        read = loaded.take();
        const WorkingWindowShown working(u"IMPORTING PLAYERS....."_s);
        return ImportBdoXmlPlayers(read.Players, *SharedConnection());
    }();
    if (!imported) {
        ShowErrorMsg(imported.error());
        return;
    }
    ShowInfo(BdoXmlImportReport(imported.value(), read));
    ShowAllPlayers();
    RelistTeams(0);
}

void TfrmRegPl::actImpXMLExecute()
{
    TQovDialog dialog(TQovFiletypes::ftXML);
    dialog.SetInitdir(ScoreXmlFolder());
    if (!dialog.Open() || !QFileInfo::exists(dialog.Filename()))
        return;
    // The body is loaded before the callable below, so running that callable does not read the
    // file again.
    const Result<TScoreXmlBody> body = LoadBODY(dialog.Filename());
    if (!body) {
        ShowErrorMsg(body.error());
        return;
    }
    // Every registered player the file names is asked about before the
    // import writes.
    const Result<TScoreXmlTeamsImport> imported =
        RunAskingSameNames<TScoreXmlTeamsImport>([&](const TSameNameAnswers& AAnswers) {
            return ImportScoreXmlTeams(body.value(), AAnswers, *SharedConnection());
        });
    if (!imported)
        ShowRecordError(imported.error(), this);
    RefillPlayers(TQovFilter::flTeam);
    ShowCounts();
    RelistTeams(0);
}

}  // namespace qov
