// The tournament window's frame: its pages, tool bar and settings pages,
// the stored values, and the messages it receives.

#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/PentathlonPage.h"
#include "ui/knockout/TournamentStatsPage.h"
#include "ui/knockout/WdfDrawPage.h"
#include "ui/knockout/WdfTablesPage.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/paint/WinColor.h"
#include "domain/util/EntryIds.h"
#include "domain/util/FreeRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovLegsets.h"
#include "domain/util/QovVersion.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TournamentSheets.h"
#include "engine/publishing/QovFTP.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/knockout/AssignWdfWindow.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/EntryListOpeners.h"
#include "ui/knockout/SeedWindow.h"
#include "ui/knockout/TimeWindow.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/shell/ColourBox.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qov {

namespace {

constexpr int MinimumRefresh = 60;
constexpr int FirstStartBoxWidth = 200;
// The picture type of the draw sheet's background in Gfx.
constexpr int DrawBackgroundPicture = 1;

QCheckBox* StoredCheckBox(const QString& AText, const TBoolSetting& ASetting, QWidget* AParent)
{
    auto* box = new QCheckBox(AText, AParent);
    box->setChecked(ASetting.Read());
    return box;
}

QSpinBox* RangeSpinBox(int AMinimum, int AMaximum, int AValue, QWidget* AParent)
{
    auto* spin = new QSpinBox(AParent);
    spin->setRange(AMinimum, AMaximum);
    spin->setValue(AValue);
    return spin;
}

QStringList SinglesNameFormats()
{
    return {QStringLiteral("Firstname Lastname - short team name"),
            QStringLiteral("Firstname Lastname - full team name"),
            QStringLiteral("short team name - Firstname Lastname"),
            QStringLiteral("full team name - Firstname Lastname"),
            QStringLiteral("Lastname, Firstname - short team name"),
            QStringLiteral("Lastname, Firstname - full team name"),
            QStringLiteral("Firstname Lastname"),
            QStringLiteral("Lastname Firstname"),
            QStringLiteral("Firstname Lastname - entry number"),
            QStringLiteral("Firstname Lastname -suffix"),
            QStringLiteral("suffix-Firstname Lastname"),
            QStringLiteral("Firstname Lastname Teamname Suffix"),
            QStringLiteral("Firstname Lastname short team name Suffix")};
}

QStringList PairsNameFormats()
{
    return {QStringLiteral("Lastname/Lastname - Short team name"),
            QStringLiteral("Lastname/Lastname - Display name"),
            QStringLiteral("short team name -Lastname/Lastname"),
            QStringLiteral("Display name - Lastname/Lastname"),
            QStringLiteral("Display name only"),
            QStringLiteral("F.Lastname/F.Lastname-Short team name"),
            QStringLiteral("F.Lastname/F.Lastname-Display name"),
            QStringLiteral("Lastname/Lastname - entry #"),
            QStringLiteral("Lastname/Lastname"),
            QStringLiteral("First Lastname/First Lastname"),
            QStringLiteral("F.Lastname/F.Lastname")};
}

// The maker's pages of online help.
const QString TournamentHelpPage = QStringLiteral("/help/tournaments");
const QString BackgroundHelpPage = QStringLiteral("/help/background-pictures");

void OpenHelpPage(const QString& APage)
{
    ShellExecute(QStringLiteral("https://") + GetWebSiteAddress() + APage, TQovShellOperation::soOpen);
}

}  // namespace

void FillGroupCombo(QComboBox& ACombo, int ACount)
{
    ACombo.clear();
    for (int group = 1; group <= ACount; ++group)
        ACombo.addItem(QStringLiteral("Group %1").arg(group));
    ACombo.setEnabled(ACount > 0);
    if (ACount > 0)
        ACombo.setCurrentIndex(0);
}

const TfrmDraw::TMessageRoute TfrmDraw::MessageRoutes[] = {
    {msg::drawwindow::DrawOpened, &TfrmDraw::WMDrawOpened},
    {msg::drawwindow::WdfTableChanged, &TfrmDraw::WMWdfTableChanged},
    {msg::drawwindow::MatchResult, &TfrmDraw::WMMatchResult},
    {msg::drawwindow::Sessions, &TfrmDraw::WMSessions},
    {msg::drawwindow::MatchStored, &TfrmDraw::WMRoundRobinResult},
    {msg::drawwindow::Reload, &TfrmDraw::WMReload},
    {msg::drawwindow::ListViewResult, &TfrmDraw::WMListViewResult},
    {msg::drawwindow::ShowsRoundRobin, &TfrmDraw::WMShowsRoundRobin},
    {msg::drawwindow::AddRoundRobinEntry, &TfrmDraw::WMAddRoundRobinEntry},
    {msg::drawwindow::RoundRobinCleared, &TfrmDraw::WMRoundRobinCleared},
};

const TfrmDraw::TReloadRoute TfrmDraw::ReloadRoutes[] = {
    {msg::drawwindow::rlMainFormats, &TfrmDraw::ReloadMainFormats},
    {msg::drawwindow::rlFinalsFormats, &TfrmDraw::ReloadFinalsFormats},
    {msg::drawwindow::rlMainRows, &TfrmDraw::ReloadMainRows},
    {msg::drawwindow::rlSinglesRows, &TfrmDraw::ReloadMainRows},
    {msg::drawwindow::rlFinalsRows, &TfrmDraw::ReloadFinalsRows},
    {msg::drawwindow::rlGroupCombo, &TfrmDraw::ReloadGroupCombo},
    {msg::drawwindow::rlGroupNumbers, &TfrmDraw::ReloadGroupNumbers},
    {msg::drawwindow::rlTournamentList, &TfrmDraw::ReloadTournamentList},
    {msg::drawwindow::rlOpenTournament, &TfrmDraw::ReloadOpenTournament},
};

TfrmDraw::TfrmDraw(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea)
{
    setObjectName(QStringLiteral("frmDraw"));
    setWindowTitle(QStringLiteral("Tournament mode"));
    setMinimumSize(680, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(tBar);
    pg1 = new QTabWidget(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->addTab(BuildTournamentsPage(), QStringLiteral("Tournaments"));
    tbDraw = new TDrawSheetsPage(pg1);
    pg1->addTab(tbDraw, QStringLiteral("Draw"));
    tbStat = new TTournamentStatsPage(FConnection, pg1);
    pg1->addTab(tbStat, QStringLiteral("Tournament stats"));
    for (const QString& caption : {QStringLiteral("Round Robin"), QStringLiteral("WDF Draw"),
                                   QStringLiteral("Pentathlon"), QStringLiteral("WDF Tables")}) {
        if (caption == u"Round Robin") {
            tbRR = new TRoundRobinPage(FConnection, FArea, this, pg1);
            pg1->addTab(tbRR, caption);
            continue;
        }
        if (caption == u"WDF Draw") {
            pg1->addTab(new TWdfDrawPage(FConnection, pg1), caption);
            continue;
        }
        if (caption == u"Pentathlon") {
            tbPenth = new TPentathlonPage(FConnection, FArea, pg1);
            pg1->addTab(tbPenth, caption);
            continue;
        }
        if (caption == u"WDF Tables") {
            FWdfTables = new TWdfTablesPage(FConnection, pg1);
            pg1->addTab(FWdfTables, caption);
            continue;
        }
        pg1->addTab(new QWidget(pg1), caption);
    }
    layout->addWidget(pg1, 1);
    HookSheets();
    ConnectPrintCommands();
    InitWindow();
}

TfrmDraw::~TfrmDraw() = default;

QAction* TfrmDraw::AddCommand(const char* AName, const QString& AText, const QString& AHint, bool AEnabled)
{
    QAction* action = tBar->addAction(AText);
    action->setObjectName(QLatin1StringView(AName));
    action->setToolTip(AHint.isEmpty() ? AText : AHint);
    action->setEnabled(AEnabled);
    FCommands.insert(QLatin1StringView(AName), action);
    return action;
}

void TfrmDraw::AddMenuCommand(const char* AName, const QString& AText, const QString& AHint,
                              std::initializer_list<std::pair<const char*, QString>> AItems)
{
    QAction* button = AddCommand(AName, AText, AHint, false);
    auto* menu = new QMenu(this);
    for (const auto& [name, caption] : AItems) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QLatin1StringView(name));
        FCommands.insert(QLatin1StringView(name), item);
    }
    button->setMenu(menu);
    if (auto* tool = qobject_cast<QToolButton*>(tBar->widgetForAction(button)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

void TfrmDraw::BuildToolBar()
{
    tBar = new QToolBar(this);
    tBar->setObjectName(QStringLiteral("tBar"));
    tBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(AddCommand("cmdClose", QStringLiteral("Close"), QStringLiteral("Close tournament form"), true),
            &QAction::triggered, this, [this] { ChildFrame(*this).close(); });
    AddCommand("cmdPrint", QStringLiteral("Print"), QStringLiteral("Print drawsheet..."), false);
    connect(AddCommand("cmdNew", QStringLiteral("New"), QStringLiteral("Create a new tournament..."), true),
            &QAction::triggered, this, &TfrmDraw::NewTournament);
    connect(AddCommand("cmdAdd", QStringLiteral("Add"), QStringLiteral("Add players to draw...."), false),
            &QAction::triggered, this, &TfrmDraw::AddPlayersToDraw);
    connect(AddCommand("cmdRandom", QStringLiteral("Random"), QStringLiteral("Randomize draw"), false),
            &QAction::triggered, this, [this] {
                if (CurrentPage() == TDrawPage::Draw)
                    StartRandomDraw();
            });
    connect(AddCommand("cmdRefresh", QStringLiteral("Reload"), QStringLiteral("Reload draw"), false),
            &QAction::triggered, this, &TfrmDraw::ReloadTournament);
    AddCommand("cmdClear", QStringLiteral("Clear"), QStringLiteral("Remove all players from current draw"), false);
    connect(AddCommand("cmdSearch", QStringLiteral("Search"), QStringLiteral("Search for player in draw"), true),
            &QAction::triggered, this, &TfrmDraw::SearchDraw);
    connect(AddCommand("cmdTime", QStringLiteral("Time"), QStringLiteral("Set time and board"), false),
            &QAction::triggered, this, [this] { OpenBoardsAndTimes(this, MainSheet(), FConnection); });
    connect(AddCommand("cmdEdit", QStringLiteral("Edit"), QStringLiteral("Edit tournament settings"), false),
            &QAction::triggered, this, &TfrmDraw::EditSettings);
    tBar->addWidget(new QLabel(QStringLiteral("Go to "), tBar));
    cmbGroup = new QComboBox(tBar);
    cmbGroup->setObjectName(QStringLiteral("cmbGroup"));
    cmbGroup->setEnabled(false);
    tBar->addWidget(cmbGroup);
    connect(cmbGroup, &QComboBox::activated, this, [this](int AIndex) { ScrollToGroup(AIndex + 1); });
    connect(AddCommand("cmdList", QStringLiteral("Cards"), QStringLiteral("Assignment cards...."), false),
            &QAction::triggered, this, [this] {
                if (OpenTournamentId() > 0)
                    OpenAssignmentCards(MainSheet().Sheet(), -1, false, FArea, FConnection);
            });
    AddCommand("cmdPub", QStringLiteral("Publish"), QString(), false);
    BuildFileCommands();
    connect(AddCommand("cmdExportDraw", QStringLiteral("Export"), QStringLiteral("Export draw to file"), false),
            &QAction::triggered, this, &TfrmDraw::ExportDrawCommand);
    connect(AddCommand("cmdImport", QStringLiteral("Import"), QStringLiteral("Import draw"), true),
            &QAction::triggered, this, &TfrmDraw::ImportDrawCommand);
    connect(AddCommand("cmdWdf", QStringLiteral("WDF"),
                       QStringLiteral("Assign tournament to WDF table\r\n(Europe and World Cup)"), false),
            &QAction::triggered, this, [this] {
                const int table = AssignDrawToWdfTable(FConnection, MainSheet().Sheet(), this);
                MainSheet().Sheet().SetWDFId(table);
                if (FinalsSheet().Sheet().TournamentId() == MainSheet().Sheet().TournamentId())
                    FinalsSheet().Sheet().SetWDFId(table);
            });
    connect(Command(QStringLiteral("cmdAdd")), &QAction::enabledChanged, Command(QStringLiteral("cmdWdf")),
            &QAction::setEnabled);
    AddMenuCommand("cmdSortPrint", QStringLiteral("Alpha"), QStringLiteral("Alpha list"),
                   {{"mnuPrintA", QStringLiteral("Print alpha list of players")},
                    {"mnuAlpToPDF", QStringLiteral("Save alpha list of players to PDF")},
                    {"mnuAlphftp", QStringLiteral("FTP alpha list of players in PDF format")},
                    {"mnuAExcel", QStringLiteral("Export alpha list to Excel")}});
    connect(Command(QStringLiteral("mnuAExcel")), &QAction::triggered, this, &TfrmDraw::ExportAlphaListToExcel);
    AddMenuCommand("cmdListe", QStringLiteral("Results"), QStringLiteral("Results from draw"),
                   {{"mnuPrintList", QStringLiteral("Print results from draw")},
                    {"mnuPrevList", QStringLiteral("Print preview results from draw")},
                    {"mnuResExcel", QStringLiteral("Open results in Excel")}});
    connect(Command(QStringLiteral("mnuPrintList")), &QAction::triggered, this, [this] { PrintResults(false); });
    connect(Command(QStringLiteral("mnuPrevList")), &QAction::triggered, this, [this] { PrintResults(true); });
    AddMenuCommand("cmdPrintPrview", QStringLiteral("PDF"), QStringLiteral("Preview or print to PDF"),
                   {{"mnuPre", QStringLiteral("Preview draw")},
                    {"mnuSavePdf", QStringLiteral("Save as PDF file")},
                    {"mnuUpPDF", QStringLiteral("FTP - Save and upload draw in PDF format")}});
    connect(AddCommand("cmdSeed", QStringLiteral("Seeds"), QStringLiteral("Add seeded players to draw"), false),
            &QAction::triggered, this, [this] {
                if (OpenTournamentId() > 0)
                    ShowSeedWindow(OpenTournamentId(), this, FArea, FConnection);
            });
    connect(AddCommand("cmdHelp", QStringLiteral("Help"),
                       QStringLiteral("Online help, must be connected to the internet"), true),
            &QAction::triggered, this, [] { OpenHelpPage(TournamentHelpPage); });
    AddCommand("cmsJpg", QStringLiteral("JPG"), QStringLiteral("Save this form to JPG file"), false);
    AddCommand("actFacebook", QStringLiteral("Addto FB"), QStringLiteral("Post screenshot to Facebook"), false);
    pgBarLoad = new QProgressBar(tBar);
    pgBarLoad->setObjectName(QStringLiteral("pgBarLoad"));
    pgBarLoad->setMaximumWidth(120);
    pgBarLoad->setTextVisible(false);
    tBar->addWidget(pgBarLoad);
}

QWidget* TfrmDraw::BuildTournamentsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* listSide = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Tournaments in database"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    listSide->addWidget(heading);
    auto* howTo = new QLabel(QStringLiteral("Double click to open or RIGHT click in list for extended options"), page);
    howTo->setWordWrap(true);
    listSide->addWidget(howTo);
    lstTournaments = new QListWidget(page);
    lstTournaments->setObjectName(QStringLiteral("lstTournaments"));
    lstTournaments->setToolTip(QStringLiteral("RIGHT click for menu, click the trashcan on the right hand\r\n"
                                              "side to delete a tournament permanently from the database."));
    listSide->addWidget(lstTournaments, 1);
    layout->addLayout(listSide, 3);
    pgS = new QTabWidget(page);
    pgS->setObjectName(QStringLiteral("pgS"));
    pgS->setMinimumWidth(380);
    pgS->addTab(BuildSheetSettings(), QStringLiteral("Draw sheet settings"));
    pgS->addTab(BuildFtpSettings(), QStringLiteral("FTP settings"));
    pgS->addTab(BuildHtmlSettings(), QStringLiteral("HTML output settings"));
    layout->addWidget(pgS, 2);
    return page;
}

QWidget* TfrmDraw::BuildSheetSettings()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbDs"));
    auto* form = new QFormLayout(page);
    form->addRow(new QLabel(QStringLiteral("Draw sheet display filters"), page));
    cmbSingles = new QComboBox(page);
    cmbSingles->setObjectName(QStringLiteral("cmbSingles"));
    cmbSingles->addItems(SinglesNameFormats());
    form->addRow(QStringLiteral("Singles"), cmbSingles);
    cmbPairs = new QComboBox(page);
    cmbPairs->setObjectName(QStringLiteral("cmbPairs"));
    cmbPairs->addItems(PairsNameFormats());
    form->addRow(QStringLiteral("Pairs/Triples"), cmbPairs);
    spBoxWidth = RangeSpinBox(8, 300, 200, page);
    spBoxWidth->setObjectName(QStringLiteral("spBoxWidth"));
    form->addRow(QStringLiteral("Box width"), spBoxWidth);
    spFsize = RangeSpinBox(7, 12, 8, page);
    spFsize->setObjectName(QStringLiteral("spFsize"));
    form->addRow(QStringLiteral("Drawsheet fontsize"), spFsize);
    auto* picture = new QHBoxLayout;
    txtBgPic = new QLineEdit(page);
    txtBgPic->setObjectName(QStringLiteral("txtBgPic"));
    txtBgPic->setReadOnly(true);
    txtBgPic->setToolTip(QStringLiteral("Draw sheet background picture name"));
    picture->addWidget(txtBgPic);
    auto* cmdOpenPic = new QPushButton(QStringLiteral("..."), page);
    cmdOpenPic->setToolTip(QStringLiteral("Set background picture in draw sheet"));
    auto* cmdDelbg = new QPushButton(QStringLiteral("Delete"), page);
    cmdDelbg->setToolTip(QStringLiteral("Delete background picture from database"));
    auto* cmdHelpBg = new QPushButton(QStringLiteral("?"), page);
    cmdHelpBg->setToolTip(QStringLiteral("Background image help"));
    picture->addWidget(cmdOpenPic);
    picture->addWidget(cmdDelbg);
    picture->addWidget(cmdHelpBg);
    form->addRow(QStringLiteral("Background image"), picture);
    connect(cmdOpenPic, &QPushButton::clicked, this, &TfrmDraw::ChooseBackgroundPicture);
    connect(cmdDelbg, &QPushButton::clicked, this, [this] {
        if (const Result<void> cleared = TQovUtil::ClearPic(DrawBackgroundPicture, FConnection); !cleared)
            ShowError(cleared.error());
        txtBgPic->clear();
    });
    connect(cmdHelpBg, &QPushButton::clicked, this, [] { OpenHelpPage(BackgroundHelpPage); });
    auto* position = new QGridLayout;
    prPageH = new QSlider(Qt::Horizontal, page);
    prPageH->setObjectName(QStringLiteral("prPageH"));
    prPageH->setRange(0, 290);
    prPageV = new QSlider(Qt::Horizontal, page);
    prPageV->setObjectName(QStringLiteral("prPageV"));
    prPageV->setRange(0, 210);
    labPosH = new QLabel(page);
    labPosV = new QLabel(page);
    position->addWidget(new QLabel(QStringLiteral("Horizontal"), page), 0, 0);
    position->addWidget(new QLabel(QStringLiteral("L"), page), 0, 1);
    position->addWidget(prPageH, 0, 2);
    position->addWidget(new QLabel(QStringLiteral("R"), page), 0, 3);
    position->addWidget(labPosH, 0, 4);
    position->addWidget(new QLabel(QStringLiteral("Vertical"), page), 1, 0);
    position->addWidget(new QLabel(QStringLiteral("U"), page), 1, 1);
    position->addWidget(prPageV, 1, 2);
    position->addWidget(new QLabel(QStringLiteral("D"), page), 1, 3);
    position->addWidget(labPosV, 1, 4);
    form->addRow(QStringLiteral("Background position"), position);
    chkUpper = StoredCheckBox(QStringLiteral("Print in upper case"), Setting::Upper, page);
    chkFont = StoredCheckBox(QStringLiteral("Override font size in printout"), Setting::Ownfont, page);
    spFont = RangeSpinBox(6, 30, 10, page);
    spFont->setObjectName(QStringLiteral("spFont"));
    chkBgPrint = StoredCheckBox(QStringLiteral("Background picture in printout"), Setting::Bgpicdrawsheet, page);
    chkAutoset = StoredCheckBox(QStringLiteral("Autoset opponent result"), Setting::Autoresult, page);
    chkHideBT = StoredCheckBox(QStringLiteral("Hide board and time"), Setting::BoardTime, page);
    chkHideBT->setToolTip(QStringLiteral("Show or hide the board and time in the draw sheet"));
    chkSaveXML = StoredCheckBox(QStringLiteral("Autosave draw to XML file"), Setting::AutosavedrawtoXML, page);
    chkSaveXML->setToolTip(QStringLiteral("Autosave the draw to an XML file every time it is updated."));
    chkHideSeed = StoredCheckBox(QStringLiteral("Hide seeding number in draw"), Setting::Hideseeding, page);
    chkSecure = StoredCheckBox(QStringLiteral("Use FTPS"), Setting::SecureFTP, page);
    chkUpper->setObjectName(QStringLiteral("chkUpper"));
    chkFont->setObjectName(QStringLiteral("chkFont"));
    chkBgPrint->setObjectName(QStringLiteral("chkBgPrint"));
    chkAutoset->setObjectName(QStringLiteral("chkAutoset"));
    chkHideBT->setObjectName(QStringLiteral("chkHideBT"));
    chkSaveXML->setObjectName(QStringLiteral("chkSaveXML"));
    chkHideSeed->setObjectName(QStringLiteral("chkHideSeed"));
    chkSecure->setObjectName(QStringLiteral("chkSecure"));
    form->addRow(chkUpper);
    form->addRow(chkFont, spFont);
    for (QCheckBox* box : {chkBgPrint, chkAutoset, chkHideBT, chkSaveXML, chkHideSeed, chkSecure})
        form->addRow(box);
    return page;
}

QWidget* TfrmDraw::BuildFtpSettings()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbFtp"));
    auto* form = new QFormLayout(page);
    form->addRow(new QLabel(QStringLiteral("FTP settings for uploading files to your own server"), page));
    edtHost = new QLineEdit(page);
    edtUser = new QLineEdit(page);
    edtPwd = new QLineEdit(page);
    edtPwd->setEchoMode(QLineEdit::Password);
    edtPath = new QLineEdit(page);
    edtHost->setObjectName(QStringLiteral("edtHost"));
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtPwd->setObjectName(QStringLiteral("edtPwd"));
    edtPath->setObjectName(QStringLiteral("edtPath"));
    form->addRow(QStringLiteral("Host"), edtHost);
    form->addRow(QStringLiteral("Username"), edtUser);
    form->addRow(QStringLiteral("Password"), edtPwd);
    form->addRow(QStringLiteral("Destination path"), edtPath);
    auto* cmdSaveFtp = new QPushButton(QStringLiteral("Save"), page);
    cmdSaveFtp->setObjectName(QStringLiteral("cmdSaveFtp"));
    form->addRow(cmdSaveFtp);
    connect(cmdSaveFtp, &QPushButton::clicked, this, [this] {
        TQovFTP ftp;
        ftp.FillFTPsettings();
        ftp.UserName = edtUser->text();
        ftp.Password = edtPwd->text();
        ftp.Path = edtPath->text();
        ftp.Host = edtHost->text();
        if (!ftp.SaveFTPsettings())
            ShowError(QStringLiteral("The FTP password could not be stored !"));
    });
    return page;
}

QWidget* TfrmDraw::BuildHtmlSettings()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbHtml"));
    auto* form = new QFormLayout(page);
    const auto colour = [this, page, form](TColourBox*& ABox, const char* AName, const QString& ALabel,
                                           const TIntSetting& ASetting) {
        ABox = new TColourBox(page);
        ABox->setObjectName(QLatin1StringView(AName));
        ABox->SetSelected(ASetting.Read());
        ABox->OnChange = [this, &ASetting](TColourBox& ASender) {
            ASetting.Write(ASender.Selected());
            ShowHtmlColourSample();
        };
        form->addRow(ALabel, ABox);
    };
    colour(csPlayer, "csPlayer", QStringLiteral("Player background colour"), Setting::PlCl);
    colour(csPlFont, "csPlFont", QStringLiteral("Player font colour"), Setting::PlFontCl);
    colour(csResBk, "csResBk", QStringLiteral("Results background colour"), Setting::ResCl);
    colour(csResFcol, "csResFcol", QStringLiteral("Results font colour"), Setting::ResFontCl);
    colour(csBackground, "csBackground", QStringLiteral("Background colour"), Setting::BackCl);
    auto* sample = new QHBoxLayout;
    labPln1 = new QLabel(QStringLiteral("Firstname Lastname"), page);
    labRes1 = new QLabel(QStringLiteral("0"), page);
    for (QLabel* label : {labPln1, labRes1}) {
        label->setAutoFillBackground(true);
        label->setMargin(3);
        sample->addWidget(label);
    }
    sample->addStretch();
    form->addRow(QStringLiteral("Sample"), sample);
    spRefresh = RangeSpinBox(0, 9999, 180, page);
    spRefresh->setObjectName(QStringLiteral("spRefresh"));
    form->addRow(QStringLiteral("HTML page autorefresh rate in seconds"), spRefresh);
    cmbChar = new QComboBox(page);
    cmbChar->setObjectName(QStringLiteral("cmbChar"));
    form->addRow(QStringLiteral("Characterset"), cmbChar);
    chkNoGroup = StoredCheckBox(QStringLiteral("Exclude group numbers in HTML output"), Setting::NoGroup, page);
    chkNoGroup->setObjectName(QStringLiteral("chkNoGroup"));
    chkNoGroup->setVisible(false);
    form->addRow(chkNoGroup);
    return page;
}

void TfrmDraw::InitWindow()
{
    // Place, size and state of the last time, kept on the screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    resize(std::min(Setting::Dw.Read(), screen.width()), std::min(Setting::Dh.Read(), screen.height() - 30));
    move(std::max(0, Setting::Dx.Read()), std::max(0, Setting::Dy.Read()));
    cmbSingles->setCurrentIndex(std::clamp(Setting::SinglesDisplay.Read(), 0, cmbSingles->count() - 1));
    cmbPairs->setCurrentIndex(std::clamp(Setting::PairsDisplay.Read(), 0, cmbPairs->count() - 1));

    tbDraw->SetSubPage(0);
    // Only the main sheet writes rows. The Finals mirror it and get no
    // connection: their box numbers are not the rows' match numbers, so a
    // write of theirs would land in the wrong boxes.
    MainSheet().Sheet().SetAdoConnection(FConnection);
    MainSheet().Sheet().Clear();
    FinalsSheet().Sheet().Clear();
    FinalsSheet().Sheet().SetAllowDrop(false);
    RefillTournamentList();
    QStringList charsets;
    FillCharsetList(charsets);
    cmbChar->addItems(charsets);
    pg1->setCurrentIndex(static_cast<int>(TDrawPage::Tournaments));
    ReadSettings();
    tbDraw->SetFinalsVisible(false);
    pgS->setCurrentIndex(0);
    if (const Result<QString> picture = TQovUtil::PicName(DrawBackgroundPicture, FConnection); picture)
        txtBgPic->setText(picture.value());
    else
        ShowError(picture.error());
    ShowBackgroundPosition();
}

void TfrmDraw::ReadSettings()
{
    prPageH->setValue(Setting::Bgpicposition.Read());
    prPageV->setValue(Setting::Bgpicpositionh.Read());
    spFont->setValue(Setting::Printfontsize.Read());
    TQovFTP ftp;
    ftp.FillFTPsettings();
    edtHost->setText(ftp.Host);
    edtPath->setText(ftp.Path);
    edtUser->setText(ftp.UserName);
    edtPwd->setText(ftp.Password);
    // A first start stores the window's own box width, which every sheet
    // opened from now on takes.
    if (Setting::Bwidth.Read(-1) < 0)
        Setting::Bwidth.Write(FirstStartBoxWidth);
    spBoxWidth->setValue(Setting::Bwidth.Read());
    const int refresh = Setting::Refresh.Read();
    spRefresh->setValue(refresh > 0 && refresh < MinimumRefresh ? MinimumRefresh : refresh);
    cmbChar->setCurrentIndex(std::clamp(Setting::Charset.Read(), 0, std::max(0, cmbChar->count() - 1)));
    spFsize->setValue(Setting::Drawfontsize.Read());
    tbDraw->ApplyDrawFontSize(spFsize->value());
    spFont->setEnabled(chkFont->isChecked());
    for (DrawSheet* sheet : {&MainSheet().Sheet(), &FinalsSheet().Sheet()}) {
        sheet->SetSetmaxval(chkAutoset->isChecked());
        sheet->SetHideboardtime(chkHideBT->isChecked());
    }
    tbDraw->ApplyBoxWidth(spBoxWidth->value());
    ShowHtmlColourSample();

    // From here on the controls write their values.
    connect(prPageH, &QSlider::valueChanged, this, [this](int AValue) {
        Setting::Bgpicposition.Write(AValue);
        ShowBackgroundPosition();
    });
    connect(prPageV, &QSlider::valueChanged, this, [this](int AValue) {
        Setting::Bgpicpositionh.Write(AValue);
        ShowBackgroundPosition();
    });
    connect(chkUpper, &QCheckBox::toggled, this, [](bool AOn) { Setting::Upper.Write(AOn); });
    connect(chkFont, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::Ownfont.Write(AOn);
        spFont->setEnabled(AOn);
    });
    connect(chkBgPrint, &QCheckBox::toggled, this, [](bool AOn) { Setting::Bgpicdrawsheet.Write(AOn); });
    connect(chkSaveXML, &QCheckBox::toggled, this, [](bool AOn) { Setting::AutosavedrawtoXML.Write(AOn); });
    connect(chkSecure, &QCheckBox::toggled, this, [](bool AOn) { Setting::SecureFTP.Write(AOn); });
    connect(chkNoGroup, &QCheckBox::toggled, this, [](bool AOn) { Setting::NoGroup.Write(AOn); });
    connect(spFont, &QSpinBox::valueChanged, this, [](int AValue) { Setting::Printfontsize.Write(AValue); });
    connect(spFsize, &QSpinBox::valueChanged, this, [this](int AValue) {
        Setting::Drawfontsize.Write(AValue);
        tbDraw->ApplyDrawFontSize(AValue);
    });
    connect(spBoxWidth, &QSpinBox::valueChanged, this, [this](int AValue) {
        tbDraw->ApplyBoxWidth(AValue);
        Setting::Bwidth.Write(AValue);
    });
    connect(spRefresh, &QSpinBox::valueChanged, this, [](int AValue) { Setting::Refresh.Write(AValue); });
    connect(cmbChar, &QComboBox::currentIndexChanged, this, [](int AIndex) {
        if (AIndex >= 0)
            Setting::Charset.Write(AIndex);
    });
    connect(cmbSingles, &QComboBox::activated, this, [this](int AIndex) {
        MainSheet().Sheet().SetSinglesname(static_cast<TSinglesnameshow>(AIndex));
        Setting::SinglesDisplay.Write(AIndex);
        if (OpenTournamentId() > 0)
            ReloadMainRows(OpenTournamentId());
    });
    connect(cmbPairs, &QComboBox::activated, this, [this](int AIndex) {
        MainSheet().Sheet().SetPairsname(static_cast<TPairsnameshow>(AIndex));
        Setting::PairsDisplay.Write(AIndex);
        if (OpenTournamentId() > 0)
            ReloadMainRows(OpenTournamentId());
    });
    connect(chkHideBT, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::BoardTime.Write(AOn);
        MainSheet().Sheet().SetHideboardtime(AOn);
        FinalsSheet().Sheet().SetHideboardtime(MainSheet().Sheet().Hideboardtime());
    });
    connect(chkHideSeed, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::Hideseeding.Write(AOn);
        MainSheet().Sheet().Sethideseed(AOn);
        FinalsSheet().Sheet().Sethideseed(AOn);
    });
    connect(chkAutoset, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::Autoresult.Write(AOn);
        MainSheet().Sheet().SetSetmaxval(AOn);
        FinalsSheet().Sheet().SetSetmaxval(MainSheet().Sheet().Setmaxval());
    });
}

void TfrmDraw::SaveLayout() const
{
    const QWidget& frame = ChildFrame(const_cast<TfrmDraw&>(*this));
    Setting::Dx.Write(std::max(0, frame.x()));
    Setting::Dy.Write(std::max(0, frame.y()));
    Setting::Dw.Write(frame.width());
    Setting::Dh.Write(frame.height());
    Setting::Ws.Write(frame.isMaximized() ? 2 : (frame.isMinimized() ? 1 : 0));
    Setting::SinglesDisplay.Write(cmbSingles->currentIndex());
    Setting::PairsDisplay.Write(cmbPairs->currentIndex());
}

void TfrmDraw::closeEvent(QCloseEvent* AEvent)
{
    SaveLayout();
    QWidget::closeEvent(AEvent);
}

void TfrmDraw::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    tbDraw->DoTheSheetSize();
}

void TfrmDraw::ShowHtmlColourSample()
{
    const auto paint = [](QLabel* ALabel, int ABackground, int AText) {
        QPalette palette = ALabel->palette();
        palette.setColor(QPalette::Window, WinColor(ABackground));
        palette.setColor(QPalette::WindowText, WinColor(AText));
        ALabel->setPalette(palette);
    };
    paint(labPln1, csPlayer->Selected(), csPlFont->Selected());
    paint(labRes1, csResBk->Selected(), csResFcol->Selected());
}

void TfrmDraw::ShowBackgroundPosition()
{
    labPosV->setText(QString::number(prPageV->value()));
    labPosH->setText(QString::number(prPageH->value()));
}

void TfrmDraw::ChooseBackgroundPicture()
{
    TQovDialog dialog(TQovFiletypes::ftPics);
    dialog.SetTitle(QStringLiteral("Open background picture"));
    if (!dialog.Open() || !QFileInfo::exists(dialog.Filename()))
        return;
    const Result<int> saved = TQovUtil::SavePictureToDatabase(dialog.Filename(), DrawBackgroundPicture, FConnection);
    if (!saved)
        ShowError(saved.error());
    else if (saved.value() > 0)
        txtBgPic->setText(QFileInfo(dialog.Filename()).fileName());
}

QAction* TfrmDraw::Command(const QString& AName) const
{
    return FCommands.value(AName, nullptr);
}

void TfrmDraw::SetCommandEnabled(const char* AName, bool AEnabled)
{
    if (QAction* action = FCommands.value(QLatin1StringView(AName), nullptr))
        action->setEnabled(AEnabled);
}

void TfrmDraw::EnableDrawCommands(bool AEnabled)
{
    // cmdWdf follows cmdAdd.
    for (const char* name : {"cmdAdd", "cmdRandom", "cmdRefresh", "cmdEdit", "cmdSortPrint", "cmdListe", "cmdSeed",
                             "cmdTime", "cmdPrint", "cmdClear", "mnuUpPDF", "cmdExportDraw"})
        SetCommandEnabled(name, AEnabled);
    tbDraw->EnableListView(AEnabled);
    SetCommandEnabled("cmdList", AEnabled);
    EnableFileCommands(AEnabled);
}

int TfrmDraw::OpenTournamentId() const
{
    return MainSheet().Sheet().TournamentId();
}

TDrawPage TfrmDraw::CurrentPage() const
{
    return static_cast<TDrawPage>(pg1->currentIndex());
}

void TfrmDraw::ShowPage(TDrawPage APage)
{
    pg1->setCurrentIndex(static_cast<int>(APage));
}

TDrawSheet& TfrmDraw::MainSheet() const
{
    return tbDraw->MainSheet();
}

TDrawSheet& TfrmDraw::FinalsSheet() const
{
    return tbDraw->FinalsSheet();
}

bool TfrmDraw::FinalsVisible() const
{
    return tbDraw->FinalsVisible();
}

void TfrmDraw::ShowError(const QString& AText) const
{
    if (!AText.isEmpty())
        qov::ShowError(AText);
}

bool TfrmDraw::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    auto& message = static_cast<WinMessageEvent&>(*AEvent);
    for (const TMessageRoute& route : MessageRoutes) {
        if (route.Msg == message.Msg) {
            (this->*route.Handler)(message);
            return true;
        }
    }
    return QWidget::event(AEvent);
}

void TfrmDraw::WMDrawOpened(WinMessageEvent& AMessage)
{
    if (AMessage.LParam < 1)
        return;
    EnableDrawCommands(true);
    tbDraw->SetFinalsVisible(FinalsSheet().Sheet().TournamentId() > 0);
}

void TfrmDraw::WMWdfTableChanged(WinMessageEvent& AMessage)
{
    FWdfTables->TableChanged(static_cast<int>(AMessage.LParam));
}

void TfrmDraw::WMMatchResult(WinMessageEvent& AMessage)
{
    const TMatchResultMessage result = UnpackMatchResult(AMessage.WParam, AMessage.LParam);
    DrawSheet& main = MainSheet().Sheet();
    AMessage.Result = 0;
    if (main.TournamentId() <= 0 || !BoxOfMatch(main, result.MatchId))
        return;
    AMessage.Result = 1;
    FollowUpResult(ApplyKnockoutResult(FConnection, main, {-1, result.MatchId, result.Legs1, result.Legs2, true}), true);
}

void TfrmDraw::WMSessions(WinMessageEvent& AMessage)
{
    DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0)
        return;
    main.SetSessions(static_cast<int>(AMessage.LParam));
    // The tournament keeps its date.
    const TQovTournaments stored = LoadTournament(main.TournamentId(), FConnection);
    if (const Result<int> saved = SaveTournamentFromSheet(FConnection, main, stored.TheDate); !saved)
        ShowError(saved.error());
}

void TfrmDraw::WMRoundRobinResult(WinMessageEvent& AMessage)
{
    tbRR->MatchStored(static_cast<int>(AMessage.WParam));
}

void TfrmDraw::WMShowsRoundRobin(WinMessageEvent& AMessage)
{
    if (tbRR->ShowsRoundRobin(static_cast<int>(AMessage.LParam))) {
        AMessage.Result = 1;
        return;
    }
    AMessage.Result = 0;
    ShowError(QStringLiteral("The original Round Robin is no longer active, the \"OOP\" window will now be closed !"));
    if (auto* sender = MessagePointer<QObject>(AMessage.WParam))
        SendMessage(sender, msg::orderofplay::Close, 0, 0);
}

void TfrmDraw::WMAddRoundRobinEntry(WinMessageEvent& AMessage)
{
    tbRR->InsertEntry(static_cast<int>(AMessage.LParam), MessagePointer<QObject>(AMessage.WParam));
}

void TfrmDraw::WMRoundRobinCleared(WinMessageEvent& AMessage)
{
    if (AMessage.LParam == tbRR->LoadedId())
        tbRR->ShowSelectedRoundRobin();
}

void TfrmDraw::WMReload(WinMessageEvent& AMessage)
{
    for (const TReloadRoute& route : ReloadRoutes) {
        if (route.Code == AMessage.WParam) {
            (this->*route.Handler)(AMessage.LParam);
            return;
        }
    }
}

void TfrmDraw::WMListViewResult(WinMessageEvent& AMessage)
{
    const auto* legsets = MessagePointer<TQovlegsets>(AMessage.LParam);
    DrawSheet& main = MainSheet().Sheet();
    AMessage.Result = 0;
    if (!legsets || legsets->Id != main.TournamentId() || main.TournamentId() <= 0)
        return;
    const Result<TResultChange> applied =
        ApplyKnockoutResult(FConnection, main, {static_cast<int>(AMessage.WParam), 0, legsets->LegSet1, legsets->LegSet2});
    AMessage.Result = applied ? 1 : -1;
    FollowUpResult(applied, true);
}

void TfrmDraw::ReloadMainFormats(qint64 ATournamentId)
{
    if (const Result<void> loaded =
            LoadTourFormatIntoSheet(FConnection, static_cast<int>(ATournamentId), MainSheet().Sheet(), false);
        !loaded)
        ShowError(loaded.error());
    MainSheet().Sheet().Showbestof();
}

void TfrmDraw::ReloadFinalsFormats(qint64 ATournamentId)
{
    if (const Result<void> loaded =
            LoadTourFormatIntoSheet(FConnection, static_cast<int>(ATournamentId), FinalsSheet().Sheet(), true);
        !loaded)
        ShowError(loaded.error());
    FinalsSheet().Sheet().Showbestof();
}

void TfrmDraw::ReloadMainRows(qint64)
{
    DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0)
        return;
    main.Clear();
    const Result<void> loaded = main.Matchtype() == tmSingles ? LoadDrawIntoSheet(main, FConnection)
                                                              : LoadDrawRows(main, FConnection);
    if (!loaded)
        ShowError(loaded.error());
    main.SetIsWalkover();
    AssignFirstRoundGroups(main);
    FinalsFollowMain(main, FinalsSheet().Sheet());
    tbDraw->DoTheSheetSize();
}

void TfrmDraw::ReloadFinalsRows(qint64)
{
    FinalsFollowMain(MainSheet().Sheet(), FinalsSheet().Sheet());
}

void TfrmDraw::ReloadGroupCombo(qint64 AGroups)
{
    FillGroupCombo(*cmbGroup, static_cast<int>(AGroups));
}

void TfrmDraw::ReloadGroupNumbers(qint64)
{
    AssignFirstRoundGroups(MainSheet().Sheet());
}

void TfrmDraw::ReloadTournamentList(qint64)
{
    RefillTournamentList();
}

void TfrmDraw::ReloadOpenTournament(qint64 ATournamentId)
{
    OpenTournament(static_cast<int>(ATournamentId));
}

TfrmDraw* OpenDrawWindow(int AId, int APage, QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmDraw(AConnection, AArea);
    const QPoint place = window->pos();
    QWidget& frame = ShowAsChild(*window, AArea);
    // The stored place and size, but never larger than the main window's
    // area.
    if (AArea) {
        const QSize room = AArea->viewport()->size();
        frame.resize(frame.size().boundedTo(room));
        frame.move(std::clamp(place.x(), 0, room.width() - frame.width()),
                   std::clamp(place.y(), 0, room.height() - frame.height()));
    }
    if (Setting::Ws.Read() == 2)
        frame.showMaximized();
    switch (APage) {
    case 1:
        window->ShowPage(TDrawPage::Draw);
        if (AId > 0)
            window->OpenTournament(AId);
        break;
    case 3:
        window->ShowPage(TDrawPage::RoundRobin);
        if (AId > 0)
            window->RoundRobinPage().SelectRoundRobin(AId);
        break;
    case 4:
        window->ShowPage(TDrawPage::Pentathlon);
        if (AId > 0)
            window->PentathlonPage().SelectPentathlon(AId);
        break;
    default:
        break;
    }
    return window;
}

}  // namespace qov
