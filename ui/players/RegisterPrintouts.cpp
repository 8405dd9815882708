/*
 * Adds the print, PDF, FTP and Excel commands to the register's popup menu, builds the attendance
 * page, and carries out the commands of both. An entry's position in its submenu is the tag that
 * the player and pair handlers turn into list flags for order and paid status. The print, PDF and
 * FTP handlers stop quietly when the list they concern is empty, then pass the current player type
 * and the shared database connection on to the list routines. PDF and FTP share one export method.
 * The attendance page is built on first use, loaded when its tab is shown, and keeps a hidden
 * total up to date.
 */
#include "ui/players/RegisterWindow.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "engine/players/RegisterSheet.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/WaitCursor.h"
#include "ui/print/AlphaListPrint.h"
#include "ui/print/MatchPdf.h"
#include "ui/publishing/FtpUploads.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/QovUtilControls.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The venue holds at most this many characters.
constexpr int VenueLength = 200;

// Adds the items of a list submenu, each with its tag; the first item is
// followed by a separator.
void AddListItems(QMenu* AMenu, const std::vector<std::pair<QString, QString>>& AItems,
                  const std::function<void(int)>& AHandler)
{
    // The position is the tag, so the order of the entries is a contract with the handler: in the
    // Print submenu "ordered by entry number" arrives as 2. Moving an entry changes which list it
    // produces.
    for (int tag = 0; tag < int(AItems.size()); ++tag) {
        // The lambda copies the handler and the tag, because the reference parameter and the loop
        // variable are gone by the time of a click.
        QAction* action = AMenu->addAction(AItems[std::size_t(tag)].second, AMenu, [AHandler, tag] { AHandler(tag); });
        action->setObjectName(AItems[std::size_t(tag)].first);
        action->setProperty("Tag", tag);
        // The size test keeps a submenu with a single entry, such as the triples one, from ending
        // in a bare separator.
        if (tag == 0 && AItems.size() > 1)
            AMenu->addSeparator();
    }
}

}  // namespace

// Needs mnuPop to exist already. The print, PDF and FTP submenus offer the same five variants in
// the same order, because their tags all go through PlayersListFlags; the pairs submenu has four,
// read by PairsListFlags.
void TfrmRegPl::CreatePrintMenus()
{
    mnuPop->addSeparator();
    mnuP = mnuPop->addMenu(u"Print"_s);
    mnuP->setObjectName(u"mnuP"_s);
    AddListItems(mnuP,
                 {{u"mnuPAlpha"_s, u"Print alpha list of listed players"_s},
                  {u"mnuPrintAlpha"_s, u"Print alpha list of listed players including the \"Paid\" status"_s},
                  {u"mnuPentry"_s, u"Print listed players ordered by entry number"_s},
                  {u"mnuPP"_s, u"Print listed players including \"Paid\" status ordered by entry number"_s},
                  {u"mnuPrintNP"_s, u"Print list of players with non \"Paid\" status ordered by entry number"_s}},
                 [this](int ATag) { mnuPAlphaClick(ATag); });
    mnuPdf = mnuPop->addMenu(u"Save to PDF"_s);
    mnuPdf->setObjectName(u"mnuPdf"_s);
    AddListItems(mnuPdf,
                 {{u"mnuPlistToPDF"_s, u"Save alpha list of listed players to PDF"_s},
                  {u"mnuSp1"_s, u"Save alpha list of listed players including the \"Paid\" status to PDF"_s},
                  {u"mnuSp2"_s, u"Save listed players ordered by entry number to PDF"_s},
                  {u"mnuSp3"_s, u"Save listed players including \"Paid\" status ordered by entry number to PDF"_s},
                  {u"mnuSp4"_s, u"Save list of players with non \"Paid\" status ordered by entry number to PDF"_s}},
                 [this](int ATag) { mnuPlistToPDFClick(ATag); });
    mnuFtpl = mnuPop->addMenu(u"FTP listed players"_s);
    mnuFtpl->setObjectName(u"mnuFtpl"_s);
    AddListItems(mnuFtpl,
                 {{u"mnuFtpAlist"_s, u"FTP alpha list of listed players"_s},
                  {u"mnuFt1"_s, u"FTP alpha list of listed players including the \"Paid\" status"_s},
                  {u"mnuFt2"_s, u"FTP listed players ordered by entry number"_s},
                  {u"mnuFt3"_s, u"FTP listed players including \"Paid\" status ordered by entry number"_s},
                  {u"mnuFt4"_s, u"FTP list of players with non \"Paid\" status ordered by entry number"_s}},
                 [this](int ATag) { mnuFtpAlistClick(ATag); });
    mnuPPairs = mnuPop->addMenu(u"Print pairs"_s);
    mnuPPairs->setObjectName(u"mnuPPairs"_s);
    AddListItems(mnuPPairs,
                 {{u"mnuPP1"_s, u"Print alpha list of listed pairs"_s},
                  {u"mnuPP2"_s, u"Print alpha list of listed pairs including the \"Paid\" status"_s},
                  {u"mnuPP3"_s, u"Print listed pairs ordered by entry number"_s},
                  {u"mnuPP4"_s, u"Print listed pairs including \"Paid\" status ordered by entry number"_s}},
                 [this](int ATag) { mnuPP1Click(ATag); });
    mnuPTriples = mnuPop->addMenu(u"Print Triples"_s);
    mnuPTriples->setObjectName(u"mnuPTriples"_s);
    AddListItems(mnuPTriples, {{u"mnuTT1"_s, u"Print alpha list of listed triples"_s}}, [this](int) { mnuTT1Click(); });
    mnuExcel = mnuPop->addAction(u"Open players in Excel"_s, this, &TfrmRegPl::mnuExcelClick);
    mnuExcel->setObjectName(u"mnuExcel"_s);
}

// txtVenue doubles as the mark that the page is built, so showing the tab and saving can both call
// this and the second call does nothing. It must therefore be null until the page is made.
void TfrmRegPl::CreateAttendancePage()
{
    if (txtVenue)
        return;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"BICC - Attendance and venue"_s, page), 0, 0, 1, 2);
    txtVenue = new QPlainTextEdit(page);
    txtVenue->setObjectName(u"txtVenue"_s);
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change. Setting
    // the cut text fires the signal again, but the nested call finds 200 characters and stops: 250
    // pasted characters end as the first 200.
    connect(txtVenue, &QPlainTextEdit::textChanged, this, [this] {
        if (txtVenue->toPlainText().size() > VenueLength)
            txtVenue->setPlainText(txtVenue->toPlainText().left(VenueLength));
    });
    grid->addWidget(new QLabel(u"Venue"_s, page), 1, 0);
    grid->addWidget(txtVenue, 1, 1);
    const auto dayEdit = [this, page](const QString& AName) {
        auto* edit = new QLineEdit(u"0"_s, page);
        edit->setObjectName(AName);
        // The validator limits what can be typed, which keeps the total of the two days at no more
        // than 1999998, well inside an int.
        edit->setValidator(new QIntValidator(0, 999999, edit));
        // Connected after the starting "0" is in place. num1Change reads both day fields and
        // writes num3, and these do not all exist yet while the fields are being made.
        connect(edit, &QLineEdit::textChanged, this, &TfrmRegPl::num1Change);
        return edit;
    };
    num1 = dayEdit(u"num1"_s);
    num2 = dayEdit(u"num2"_s);
    grid->addWidget(new QLabel(u"Saturday"_s, page), 2, 0);
    grid->addWidget(num1, 2, 1);
    grid->addWidget(new QLabel(u"Sunday"_s, page), 3, 0);
    grid->addWidget(num2, 3, 1);
    // The total of both days, written by num1Change. It stays hidden and out of the grid, but as a
    // child of the page it is deleted with it.
    num3 = new QLineEdit(u"0"_s, page);
    num3->setObjectName(u"num3"_s);
    num3->setReadOnly(true);
    num3->hide();
    cmdSaveAtt = new QPushButton(u"Save"_s, page);
    cmdSaveAtt->setObjectName(u"cmdSaveAtt"_s);
    connect(cmdSaveAtt, &QPushButton::clicked, this, &TfrmRegPl::cmdSaveAttClick);
    grid->addWidget(cmdSaveAtt, 4, 1, Qt::AlignLeft);
    auto* note = new QLabel(u"The number of attendance and venue will be printed to the BDO styled printout."_s, page);
    note->setWordWrap(true);
    grid->addWidget(note, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    ShowOnPage(*tbAtt, page);
}

// The list widget only decides whether there is something to print; the pages are made from the
// player type, the flags and the database connection.
void TfrmRegPl::mnuPAlphaClick(int ATag)
{
    if (lstPlayers->count() == 0)
        return;
    const TRegisterListFlags flags = PlayersListFlags(ATag);
    const QString title = cmbPlayerType->currentText();
    const int playertype = PlayerTypeIndex();
    // The callback holds references to locals of this method, so it may be used only while
    // PrintListPages is running and must not be stored.
    const Result<void> printed = PrintListPages(title, CleanFileTitle(title), [&](TQovPreCanvas& ACanvas) {
        return PrintPlayersAlphabeticallyToPDF(ACanvas, playertype, flags.Entry, flags.Paid, flags.NonPaidOnly,
                                               *SharedConnection());
    });
    if (!printed)
        ShowError(printed.error());
}

void TfrmRegPl::mnuPlistToPDFClick(int ATag)
{
    if (lstPlayers->count() > 0)
        ExportPlayerList(0, ATag);
}

void TfrmRegPl::mnuFtpAlistClick(int ATag)
{
    if (lstPlayers->count() > 0)
        ExportPlayerList(1, ATag);
}

// AMode 0 asks the user for a file and saves there; AMode 1 writes to the export folder and then
// uploads. The title is built from both the player type and the entry type, and the file name is
// derived from that title.
void TfrmRegPl::ExportPlayerList(int AMode, int ATag)
{
    const TRegisterListFlags flags = PlayersListFlags(ATag);
    const QString title = PlayersListExportTitle(cmbPlayerType->currentText(), cmdType->currentText());
    const QString name = CleanFileTitle(title) + u".pdf"_s;
    QString file;
    if (AMode == 0) {
        // An empty name ends the command without a message.
        file = AskPdfFile(name);
        if (file.isEmpty())
            return;
    } else {
        file = GetExportFolder(true) + name;
    }
    // Created only after the file dialog is done. As a local it lives until the method returns, so
    // it spans the upload too.
    const WaitCursor wait;
    const Result<void> saved = SavePlayerListToPDF(title, file, PlayerTypeIndex(), flags.Entry, flags.Paid,
                                                   flags.NonPaidOnly, this, *SharedConnection());
    if (!saved) {
        ShowError(saved.error());
        return;
    }
    // The upload needs a file on disk, so a save that reports success without leaving one is
    // passed over.
    if (AMode == 1 && QFile::exists(file))
        UploadFileFtpRemoveAndTell(file);
}

// Pairs are saved entries, so lstSavedTeams and not lstPlayers decides whether there is anything
// to print.
void TfrmRegPl::mnuPP1Click(int ATag)
{
    if (lstSavedTeams->count() == 0)
        return;
    const TRegisterListFlags flags = PairsListFlags(ATag);
    const QString title = PairsListTitle(cmbPlayerType->currentText(), PlayerTypeIndex());
    const int playertype = PlayerTypeIndex();
    const Result<void> printed =
        PrintListPages(title, TQovUtil::RemoveFromText(title, u" ,\\,/,&"_s), [&](TQovPreCanvas& ACanvas) {
            return PrintPairsAlphabetically(ACanvas, playertype, flags.Entry, flags.Paid, *SharedConnection());
        });
    if (!printed)
        ShowError(printed.error());
}

// Follows mnuPP1Click, but with false fixed in the two places where that method passes the
// entry-order and paid flags, as the submenu offers no variants.
void TfrmRegPl::mnuTT1Click()
{
    if (lstSavedTeams->count() == 0)
        return;
    const QString title = cmbPlayerType->currentText();
    const int playertype = PlayerTypeIndex();
    const Result<void> printed =
        PrintListPages(title, TQovUtil::RemoveFromText(title, u" ,\\,/,&,'"_s), [&](TQovPreCanvas& ACanvas) {
            return PrintTriplesAlphabetically(ACanvas, playertype, false, false, *SharedConnection());
        });
    if (!printed)
        ShowError(printed.error());
}

// Does not look at the list on screen: the sheet is read from the database first, and a player
// type without rows exports nothing and shows no message.
void TfrmRegPl::mnuExcelClick()
{
    const Result<TSheetTable> sheet = RegisterPlayersSheet(*SharedConnection(), PlayerTypeIndex());
    if (!sheet) {
        ShowError(sheet.error());
        return;
    }
    if (!sheet.value().Rows.empty())
        ExportSheetToExcel(sheet.value(), u"Players"_s);
}

// Runs on tab changes but acts only for the attendance page. The controls must exist before they
// are loaded, and the total is refreshed by hand because a field loaded with the text it already
// shows sends no textChanged.
void TfrmRegPl::pg1Change()
{
    if (pgEntry->currentWidget() != tbAtt)
        return;
    CreateAttendancePage();
    LoadSaveAttendance(txtVenue, num1, num2, 0, nullptr);
    num1Change();
}

void TfrmRegPl::cmdSaveAttClick()
{
    CreateAttendancePage();
    LoadSaveAttendance(txtVenue, num1, num2, 1, nullptr);
}

// toInt gives 0 for text that is not a number, so an emptied field counts as nothing: "120" and ""
// make 120.
void TfrmRegPl::num1Change()
{
    num3->setText(QString::number(num1->text().toInt() + num2->text().toInt()));
}

}  // namespace qov
