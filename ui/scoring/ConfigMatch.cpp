/*
 * Runs the match set-up form, from the choice of format and sides to the opened score window. A
 * control's signal goes to FRules or FSides, and ShowRules and ShowSides write the resulting state
 * back with signals blocked. StartMatch completes recSetup and opens the cricket, simple or
 * classic window; Finish notes FResult and closes the form. The opponent panel is a second way in:
 * a database file is listed, one tick or All fills FOpponentChoice, and StartMatch hands that on.
 * The order of play is printed from the chosen sides.
 */
#include "ui/scoring/ConfigMatch.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "domain/util/QovVersion.h"
#include "engine/setup/MatchSetupRules.h"
#include "engine/setup/MatchSetupSides.h"
#include "engine/setup/MatchStart.h"
#include "engine/setup/OpponentDatabase.h"
#include "engine/setup/StoredMatchOpponent.h"
#include "platform/DbConnection.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/games/QovAutoplay.h"
#include "storage/records/MatchlogRows.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovSetupGame.h"
#include "ui/games/CricketWindow.h"
#include "ui/players/RegisterWindow.h"
#include "ui/print/CountySheetPrint.h"
#include "ui/print/Printers.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreWindowResume.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/OwnerDrawList.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/ShownText.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The position is what Setting::Sortplayers stores: 2 means Teamname - Lastname, Firstname. A new
// order must go to the end, or stored choices change their meaning.
const QStringList SortOrders{u"Lastname, Firstname - Teamname"_s, u"Firstname, Lastname - Teamname"_s,
                             u"Teamname - Lastname, Firstname"_s, u"Teamname - Firstname, Lastname"_s,
                             u"Shortteam - Lastname, Firstname"_s, u"Shortteam - Firstname, Lastname"_s,
                             u"Sort by entry number"_s};

// A section header of the window.
QLabel* Header(const QString& AText, QWidget* AParent, const QRect& AGeometry)
{
    auto* label = new QLabel(AText, AParent);
    label->setGeometry(AGeometry);
    label->setStyleSheet(u"QLabel { color: white; font-weight: bold; padding-left: 4px;"
                         u" background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0A246A, stop:1 #A6CAF0); }"_s);
    return label;
}

// A spin box that tells of its up and down steps apart from typing.
class TStepSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    std::function<void(int AValue)> OnStep;

    // Qt calls stepBy for the arrows, the up and down keys and the wheel, but not for typed
    // digits. The base runs first, so OnStep is given the value after the step, already held
    // within the range.
    void stepBy(int ASteps) override
    {
        QSpinBox::stepBy(ASteps);
        if (OnStep)
            OnStep(value());
    }
};

TStepSpinBox* SpinBox(QWidget* AParent, const QRect& AGeometry, const QString& AHint)
{
    auto* spin = new TStepSpinBox(AParent);
    spin->setGeometry(AGeometry);
    spin->setToolTip(AHint);
    spin->setAlignment(Qt::AlignCenter);
    return spin;
}

// The side lists' items: the first letter in bold red.
TListItemDrawing SideListDrawing()
{
    TListItemDrawing drawing;
    drawing.BoldLength = 1;
    // WinColor takes Windows colours, with red in the lowest byte, so 0xFF is pure red.
    drawing.BoldColor = WinColor(0x000000FF);
    return drawing;
}

// Shows a rule state without echo: with signals on, setRange and setValue would call the rules
// again from inside their own refresh.
void ShowSpin(QSpinBox* ASpin, const TWizardSpin& AState)
{
    const QSignalBlocker quiet(ASpin);
    // The range goes first because setValue clamps to the range in force: with an old range of 0
    // to 3, a new value of 5 would end up as 3.
    ASpin->setRange(AState.Min, AState.Max);
    ASpin->setSingleStep(AState.Step);
    ASpin->setValue(AState.Value);
    ASpin->setEnabled(AState.Enabled);
}

void ShowCheck(QCheckBox* ABox, const TWizardCheck& AState)
{
    const QSignalBlocker quiet(ABox);
    ABox->setChecked(AState.Checked);
    ABox->setEnabled(AState.Enabled);
    ABox->setVisible(AState.Visible);
    ABox->setText(AState.Caption);
}

// The id kept under Qt::UserRole is what PickSide hands to FSides. Passing the list to the item's
// constructor appends the row and makes the list its owner.
void ShowItems(QListWidget* AList, const TQovStringList& AItems)
{
    const QSignalBlocker quiet(AList);
    AList->clear();
    for (const TQovStringItem& item : AItems) {
        auto* row = new QListWidgetItem(item.Text, AList);
        row->setData(Qt::UserRole, item.Id);
    }
}

}  // namespace

// The order of construction matters. FSides refers to FRules, the callbacks use both and the
// lists, and FRules->Create may fire them, so controls and callbacks come before it. Signals are
// connected last, so that filling the boxes does not reach the rules as if the user had chosen
// something.
TfrmConfigMatch::TfrmConfigMatch(DbConnection& AConnection, QMdiArea* AArea, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FArea(AArea), recSetup(std::make_unique<TQovSetupGame>()),
      qovSettings(std::make_unique<TQovLastUsed>()), FOpponentRows(std::make_unique<TOpponentRows>()),
      FOpponentChoice(std::make_unique<TOpponentChoice>())
{
    setObjectName(u"frmConfigMatch"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Match setup"_s);
    setFont(QFont(u"Tahoma"_s, 8));
    setFixedSize(654, 394);
    FRules = std::make_unique<TMatchSetupRules>(*recSetup, FConnection);
    FSides = std::make_unique<TMatchSetupSides>(*FRules, *recSetup, FConnection);
    FRules->OnFillSides = [this](bool AQuiet) { FillPlayerLists(AQuiet); };
    FRules->OnClearSides = [this] {
        FSides->ClearSides();
        ShowSides();
    };
    FRules->ListsHoldSinglesOf = [this](int APlayertype) {
        return FSides->bSingles && FSides->iPType == APlayertype;
    };
    CreateControls();
    FillAutoplayList();
    FRules->Create(*qovSettings);
    ShowRules();
    ShowSides();
    ConnectControls();
}

TfrmConfigMatch::~TfrmConfigMatch()
{
    // The remembered values change only with a start.
    if (FResult == mrStartMatch || FResult == mrChainStart) {
        // Runs on deletion, so Finish must have set FResult by then. Results other than these two
        // leave the remembered values as they were.
        FRules->StoreLastUsed(*qovSettings);
        qovSettings->WriteSettingsToRegistry();
    }
}

TfrmMain* TfrmConfigMatch::ScoreWindow() const
{
    // Set by the classic route of StartMatch; the cricket and simple routes do not touch it.
    return hMain;
}

void TfrmConfigMatch::CreateControls()
{
    Header(u"Playertype"_s, this, {3, 3, 218, 17});
    cmdPlayertype = new QComboBox(this);
    cmdPlayertype->setGeometry(3, 22, 218, 22);
    cmdPlayertype->setToolTip(u"Select type of player"_s);
    cmdPlayertype->addItems(TMatchSetupRules::PlayerTypeNames());

    Header(u"Select configuration"_s, this, {3, 50, 218, 17});
    cmdMatchtype = new QComboBox(this);
    cmdMatchtype->setGeometry(3, 69, 218, 22);
    cmdMatchtype->setToolTip(u"Select match type..."_s);
    cmdMatchtype->setMaxVisibleItems(11);
    cmdMatchtype->addItems(TMatchSetupRules::FormatNames());
    chkSIxNat = new QCheckBox(u"Play all legs"_s, this);
    chkSIxNat->setGeometry(6, 94, 215, 20);

    Header(u"Format"_s, this, {3, 118, 218, 17});
    spFormat = SpinBox(this, {3, 138, 100, 24}, u"Spin the up or down or type to set format"_s);
    // Holds valueChanged back until typing is done; otherwise typing 501 would run the format
    // rules for 5, 50 and 501.
    spFormat->setKeyboardTracking(false);
    labHcp = new QLabel(u"Hcp"_s, this);
    labHcp->setGeometry(112, 138, 30, 24);
    spHcp = SpinBox(this, {145, 138, 76, 24}, QString());
    cmbGametype = new QComboBox(this);
    cmbGametype->setGeometry(3, 166, 100, 22);
    cmbGametype->setToolTip(u"Select game type..."_s);
    cmbGametype->addItems({u"Legs"_s, u"Sets"_s});
    cmbPlayers = new QComboBox(this);
    cmbPlayers->setGeometry(112, 166, 109, 22);
    cmbPlayers->setToolTip(u"Select number of players in County or Super League"_s);

    Header(u"Best of"_s, this, {3, 194, 218, 17});
    spLegs = SpinBox(this, {3, 214, 100, 24}, u"Select the number of legs...Can be set to zero"_s);
    spLegs->setProperty("Tag", 1);
    spSets = SpinBox(this, {112, 214, 109, 24}, u"Select the number of sets...."_s);
    spSets->setProperty("Tag", 2);
    chkPentpoints = new QCheckBox(this);
    chkPentpoints->setGeometry(6, 244, 215, 20);
    chkPlayAll = new QCheckBox(this);
    chkPlayAll->setGeometry(6, 264, 215, 20);
    chkPlayAll->setToolTip(u"Play all legs in legs or set matches"_s);
    chkShowLegs = new QCheckBox(this);
    chkShowLegs->setGeometry(chkSIxNat->geometry());

    cmdCont = new QPushButton(u"Resume a match"_s, this);
    cmdCont->setGeometry(3, 296, 218, 26);
    cmdCancel = new QPushButton(u"Cancel and close"_s, this);
    cmdCancel->setGeometry(3, 326, 218, 26);
    cmdSaveJPG = new QPushButton(u"Save this form to JPG"_s, this);
    cmdSaveJPG->setGeometry(3, 356, 160, 26);
    cmdHelp = new QPushButton(u"Help"_s, this);
    cmdHelp->setGeometry(167, 356, 54, 26);

    labMatchConfig = new QLabel(u"Select players"_s, this);
    labMatchConfig->setGeometry(228, 3, 422, 36);
    labMatchConfig->setWordWrap(true);
    labMatchConfig->setStyleSheet(u"QLabel { color: white; font-weight: bold; padding-left: 4px;"
                                  u" background: #0A246A; }"_s);

    for (THLabel** label : {&txtPlayer1, &txtPlayer2}) {
        *label = new THLabel(this);
        (*label)->SetHeaderHeight(16);
        (*label)->setGeometry(label == &txtPlayer1 ? 228 : 440, 60, 210, 26);
        (*label)->Color = 0xFFFFFF;
    }
    for (QListWidget** list : {&lstPlayer1, &lstPlayer2}) {
        *list = new QListWidget(this);
        (*list)->setGeometry(list == &lstPlayer1 ? 228 : 440, 90, 210, 146);
        (*list)->setToolTip(u"Click to select player ot team...."_s);
        (*list)->setItemDelegate(new TOwnerDrawItems(SideListDrawing(), *list));
        (*list)->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* clear = new QAction(u"Clear selection"_s, *list);
        (*list)->addAction(clear);
        const int side = list == &lstPlayer1 ? TMatchSetupSides::Left : TMatchSetupSides::Right;
        connect(clear, &QAction::triggered, this, [this, side] { ClearSide(side); });
    }

    cmdAddPl = new QPushButton(u"Add"_s, this);
    cmdAddPl->setGeometry(228, 240, 50, 24);
    cmdAddPl->setToolTip(u"Add new players, pairs or teams to the list"_s);
    cmdClear = new QPushButton(u"Clear"_s, this);
    cmdClear->setGeometry(282, 240, 50, 24);
    cmdClear->setToolTip(u"Clear selected players-pairs-teams"_s);
    cmdSort = new QToolButton(this);
    cmdSort->setText(u"Sort"_s);
    cmdSort->setGeometry(336, 240, 50, 24);
    cmdSort->setToolTip(u"Sort order - Singles players"_s);
    cmdSort->setPopupMode(QToolButton::InstantPopup);
    mnuSortPlayer = new QMenu(cmdSort);
    // The group makes the entries exclusive, so ticking one unticks the others. A stored number
    // outside 0 to 6 leaves all unticked.
    auto* sortGroup = new QActionGroup(mnuSortPlayer);
    const int sort = Setting::Sortplayers.Read();
    for (int i = 0; i < SortOrders.size(); ++i) {
        QAction* entry = mnuSortPlayer->addAction(SortOrders.at(i));
        entry->setCheckable(true);
        entry->setChecked(i == sort);
        sortGroup->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, i] { SortPlayers(i); });
    }
    cmdSort->setMenu(mnuSortPlayer);
    cmdPrintC = new QPushButton(u"Print order of play"_s, this);
    cmdPrintC->setGeometry(390, 240, 120, 24);
    // Not attached to the button with setMenu: cmdPrintCClick opens it itself after checking that
    // both teams are chosen.
    mnuPc = new QMenu(cmdPrintC);
    mnuPscoresheet = mnuPc->addAction(u"Print as scoresheet"_s);
    mnuPasList = mnuPc->addAction(u"Print as list"_s);
    mnuPc->addSeparator();
    mnuPc->addAction(u"Close menu"_s);
    chkListAll = new QCheckBox(this);
    chkListAll->setGeometry(516, 242, 134, 20);

    Header(u"Match log title"_s, this, {228, 270, 422, 17});
    txtMatchtitle = new QLineEdit(this);
    txtMatchtitle->setGeometry(228, 289, 422, 22);
    QLabel* computer = Header(u"Select template or database if you wish to play against the computer"_s, this,
                              {228, 316, 422, 17});
    computer->setFont(QFont(u"Tahoma"_s, 7));
    labTmp = new QLabel(u"Autoplay"_s, this);
    labTmp->setGeometry(228, 336, 50, 22);
    // The template list takes the whole row, so that its heading entry is
    // read in full; the stored-match button stands left of the Start button.
    cmbAutoplay = new QComboBox(this);
    cmbAutoplay->setGeometry(280, 336, 370, 22);
    cmbAutoplay->setToolTip(u"Select a template if you want to play against the computer"_s);
    cmdMatch = new QPushButton(u"Play against match or players"_s, this);
    cmdMatch->setGeometry(228, 364, 190, 26);

    cmdStart = new QToolButton(this);
    cmdStart->setText(u"Start match"_s);
    cmdStart->setGeometry(530, 364, 120, 26);
    cmdStart->setPopupMode(QToolButton::InstantPopup);
    mnuStart = new QMenu(cmdStart);
    mnuClassic = mnuStart->addAction(u"Classic score sheet"_s);
    mnuStartCC = mnuStart->addAction(u"Add match to Super League chain and start"_s);
    mnuLarge = mnuStart->addAction(u"Simple score sheet"_s);
    cmdStart->setMenu(mnuStart);
    CreateOpponentPanel();
}

void TfrmConfigMatch::ConnectControls()
{
    connect(cmdPrintC, &QPushButton::clicked, this, &TfrmConfigMatch::cmdPrintCClick);
    connect(mnuPscoresheet, &QAction::triggered, this, &TfrmConfigMatch::mnuPscoresheetClick);
    connect(mnuPasList, &QAction::triggered, this, &TfrmConfigMatch::mnuPasListClick);
    // Turns a member function of the rules into a slot that runs it and then refreshes the form.
    // Both lambdas are generic, so the same helper fits index and spin signals with an int and
    // toggled with a bool. FRules is looked up at the time of the call.
    const auto change = [this](auto AOperation) {
        return [this, AOperation](auto AValue) {
            (FRules.get()->*AOperation)(AValue);
            ShowRules();
        };
    };
    connect(cmdPlayertype, &QComboBox::currentIndexChanged, this, change(&TMatchSetupRules::PlayertypeChange));
    connect(cmdMatchtype, &QComboBox::currentIndexChanged, this, change(&TMatchSetupRules::MatchtypeChange));
    connect(cmbGametype, &QComboBox::currentIndexChanged, this, change(&TMatchSetupRules::GametypeChange));
    connect(cmbPlayers, &QComboBox::currentIndexChanged, this, change(&TMatchSetupRules::PlayersChange));
    connect(spFormat, &QSpinBox::valueChanged, this, change(&TMatchSetupRules::SpinFormat));
    connect(spHcp, &QSpinBox::valueChanged, this, change(&TMatchSetupRules::SpinHcp));
    connect(chkSIxNat, &QCheckBox::toggled, this, change(&TMatchSetupRules::SixNatClick));
    connect(chkPlayAll, &QCheckBox::toggled, this, change(&TMatchSetupRules::PlayAllClick));
    connect(chkShowLegs, &QCheckBox::toggled, this, change(&TMatchSetupRules::ShowLegsClick));
    // The spin rules run on up and down; a typed value is taken as it is
    // once the box is left (or Return pressed).
    for (QSpinBox* box : {spLegs, spSets}) {
        const bool sets = box == spSets;
        box->setKeyboardTracking(false);
        // The cast is valid because CreateControls makes both boxes with SpinBox, which returns a
        // TStepSpinBox. Building them otherwise would break it.
        static_cast<TStepSpinBox*>(box)->OnStep = [this, sets](int AValue) {
            FRules->SpinLegs(sets, AValue);
            ShowRules();
        };
        connect(box, &QSpinBox::editingFinished, this, [this, box, sets] {
            // editingFinished also comes when the box just loses the focus. If it shows what the
            // rules hold, for instance after an arrow step that SpinLegs has already handled,
            // nothing was typed and TypeLegs must not run.
            if (box->value() == (sets ? FRules->spSets.Value : FRules->spLegs.Value))
                return;
            FRules->TypeLegs(sets, box->value());
            ShowRules();
        });
    }
    connect(chkPentpoints, &QCheckBox::toggled, this, [this](bool AChecked) { FRules->chkPentpoints.Checked = AChecked; });
    // The state is stored before the refill, since FillPlayerLists reads it from the rules.
    connect(chkListAll, &QCheckBox::toggled, this, [this](bool AChecked) {
        FRules->chkListAll.Checked = AChecked;
        FillPlayerLists(true);
    });
    // The title is held twice, in the rules and in recSetup, and both must stay equal.
    connect(txtMatchtitle, &QLineEdit::textChanged, this, [this](const QString& AText) {
        FRules->txtMatchtitle = AText;
        recSetup->Matchtitle = AText;
    });
    // Entry 0 is the list's heading, so any index above 0 means that the computer plays.
    connect(cmbAutoplay, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        FRules->cmbAutoplayIndex = AIndex;
        FSides->SetComputerOpponent(AIndex > 0);
        ShowSides();
    });
    // A pick by the mouse or by the arrow keys.
    connect(lstPlayer1, &QListWidget::itemSelectionChanged, this, [this] { PickSide(TMatchSetupSides::Left); });
    connect(lstPlayer2, &QListWidget::itemSelectionChanged, this, [this] { PickSide(TMatchSetupSides::Right); });
    connect(cmdAddPl, &QPushButton::clicked, this, &TfrmConfigMatch::cmdAddPlClick);
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        FSides->ClearSides();
        ShowSides();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(mrCancelled); });
    connect(cmdCont, &QPushButton::clicked, this, &TfrmConfigMatch::cmdContClick);
    connect(cmdSaveJPG, &QPushButton::clicked, this, [this] { SaveFormAsJpeg(*this, QString()); });
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(u"https://"_s + GetWebSiteAddress() + u"/howto/startmatch.html"_s));
    });
    connect(mnuStart, &QMenu::aboutToShow, this, &TfrmConfigMatch::UpdateStartMenu);
    connect(mnuClassic, &QAction::triggered, this, &TfrmConfigMatch::actClassicExecute);
    connect(mnuLarge, &QAction::triggered, this, &TfrmConfigMatch::actSimpleExecute);
    connect(mnuStartCC, &QAction::triggered, this, &TfrmConfigMatch::cmdStartCueCExecute);
    connect(cmdMatch, &QPushButton::clicked, this, &TfrmConfigMatch::cmdMatchClick);
    // itemChanged fires for changes by the program too, which FFillingGrid filters out. Columns 4
    // to 6 hold the tick boxes. Table rows count without the header row and grid rows with it, so
    // table row 0 is passed on as row 1.
    connect(strG, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (!FFillingGrid && AItem->column() >= 4 && AItem->column() <= 6)
            strGCheckBoxMouseUp(AItem->column(), AItem->row() + strG->FixedRows(), AItem->checkState() == Qt::Checked);
    });
    // clicked, unlike toggled, is not emitted by setChecked, so UntickOpponentGrid can clear the
    // box without running the handler.
    connect(chkAllM, &QCheckBox::clicked, this, &TfrmConfigMatch::chkAllMMouseUp);
    connect(cmdClose, &QPushButton::clicked, this, &TfrmConfigMatch::cmdCloseClick);
    connect(cmdStartMatch, &QPushButton::clicked, this, &TfrmConfigMatch::cmdStartMatchClick);
}

// --- Showing the rules ---------------------------------------------------------------

void TfrmConfigMatch::ShowRules()
{
    // Writes the whole state of the rules to the controls, whatever changed, because one choice
    // can change the range, text or enabling of others.
    const TMatchSetupRules& rules = *FRules;
    {
        const QSignalBlocker quietType(cmdPlayertype);
        const QSignalBlocker quietFormat(cmdMatchtype);
        const QSignalBlocker quietGame(cmbGametype);
        const QSignalBlocker quietPlayers(cmbPlayers);
        const QSignalBlocker quietAutoplay(cmbAutoplay);
        cmdPlayertype->setCurrentIndex(rules.cmdPlayertype);
        cmdMatchtype->setCurrentIndex(rules.cmdMatchtype);
        cmbGametype->setCurrentIndex(rules.cmbGametype);
        cmbGametype->setEnabled(rules.cmbGametypeEnabled);
        // Refilled just when the choices differ, judged by their number and the first entry. Lists
        // of equal length must therefore differ in their first text to be told apart.
        if (cmbPlayers->count() != rules.cmbPlayers.size()
            || (cmbPlayers->count() > 0 && cmbPlayers->itemText(0) != rules.cmbPlayers.first())) {
            cmbPlayers->clear();
            cmbPlayers->addItems(rules.cmbPlayers);
        }
        cmbPlayers->setCurrentIndex(rules.cmbPlayersIndex);
        cmbPlayers->setEnabled(rules.cmbPlayersEnabled);
        cmbAutoplay->setCurrentIndex(rules.cmbAutoplayIndex);
        cmbAutoplay->setEnabled(rules.cmbAutoplayEnabled);
    }
    ShowSpin(spFormat, rules.spFormat);
    ShowSpin(spHcp, rules.spHcp);
    ShowSpin(spLegs, rules.spLegs);
    ShowSpin(spSets, rules.spSets);
    ShowCheck(chkSIxNat, rules.chkSIxNat);
    ShowCheck(chkPlayAll, rules.chkPlayAll);
    ShowCheck(chkShowLegs, rules.chkShowLegs);
    ShowCheck(chkListAll, rules.chkListAll);
    ShowCheck(chkPentpoints, rules.chkPentpoints);
    // The two boxes share their place: the total legs box stands where the
    // Six Nations box would, which shows only with its caption.
    chkSIxNat->setVisible(rules.chkSIxNat.Visible && !rules.chkSIxNat.Caption.isEmpty()
                          && !rules.chkShowLegs.Visible);
    // ShowRules may run while the opponent panel is open and must not unlock this button or the
    // resume button then.
    cmdMatch->setEnabled(!panMatch->isVisible());
    cmdCont->setEnabled(rules.cmdContEnabled && !panMatch->isVisible());
    cmdPrintC->setEnabled(rules.cmdPrintCEnabled);
    labMatchConfig->setText(rules.labMatchConfig);
    // Left alone when equal, as setText would move the cursor to the end and drop the undo
    // history. The blocked signal is why recSetup gets the title here directly.
    if (txtMatchtitle->text() != rules.txtMatchtitle) {
        const QSignalBlocker quiet(txtMatchtitle);
        txtMatchtitle->setText(rules.txtMatchtitle);
        recSetup->Matchtitle = rules.txtMatchtitle;
    }
}

void TfrmConfigMatch::ShowSides()
{
    const std::array<THLabel*, 2> labels{txtPlayer1, txtPlayer2};
    // The sides double as array indexes, so Left must be 0 and Right 1, as the loop over the lists
    // also assumes.
    for (int side : {TMatchSetupSides::Left, TMatchSetupSides::Right}) {
        const TWizardSideLabel& label = FSides->Label(side);
        THLabel* shown = labels.at(std::size_t(side));
        shown->SetCaption(label.Value);
        shown->SetHeaderText(label.Header);
        // The id of the chosen player or team, 0 for none; cmdMatchClick tests it.
        shown->Id = label.Tag;
    }
    for (QListWidget* list : {lstPlayer1, lstPlayer2})
        if (FSides->Label(list == lstPlayer1 ? 0 : 1).Tag == 0) {
            // An emptied side loses its highlight too. If the row stayed selected, clicking it
            // again would change no selection and PickSide would not run.
            const QSignalBlocker quiet(list);
            list->clearSelection();
            list->viewport()->update();
        }
    cmdStart->setEnabled(FSides->StartEnabled());
}

void TfrmConfigMatch::FillPlayerLists(bool AQuiet)
{
    // The box for listing all counts just while it is visible, so a tick left over from another
    // format has no effect.
    const Result<QString> filled =
        FSides->FillPlayerLists(FRules->chkListAll.Checked && FRules->chkListAll.Visible, Setting::Sortplayers.Read());
    // Both lists offer the same entries. They are filled before any message, so the message stands
    // in front of the new lists.
    ShowItems(lstPlayer1, FSides->Items());
    ShowItems(lstPlayer2, FSides->Items());
    // An error is shown even on a quiet call; the information text is held back when AQuiet is set
    // or the rules are still loading.
    if (!filled)
        ShowError(filled.error());
    else if (!filled.value().isEmpty() && !AQuiet && !FRules->Loading())
        ShowInfo(filled.value());
}

void TfrmConfigMatch::FillAutoplayList()
{
    TQovItemList templates;
    if (const Result<QString> file = GetAutoplayFilename(); file.ok())
        TQovUtil::FillAutoplayList(templates, file.value(), true);
    else
        ShowError(file.error());
    const QSignalBlocker quiet(cmbAutoplay);
    cmbAutoplay->clear();
    // The item data carries the template's level, which StartMatch reads with currentData; the
    // position gives the template index.
    for (const TQovListItem& item : templates)
        cmbAutoplay->addItem(item.Text, item.Object);
    if (cmbAutoplay->count() > 0)
        cmbAutoplay->setCurrentIndex(0);
}

// --- The sides -----------------------------------------------------------------------

void TfrmConfigMatch::PickSide(int ASide)
{
    QListWidget* list = ASide == TMatchSetupSides::Left ? lstPlayer1 : lstPlayer2;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // A selection that was cleared also raises the signal and must not count as a pick.
    if (selected.isEmpty())
        return;
    const QListWidgetItem* item = selected.first();
    const TWizardPick pick = FSides->Pick(ASide, item->data(Qt::UserRole).toInt());
    // The form is refreshed before any message, so it already shows the outcome of the pick behind
    // the box.
    ShowSides();
    ShowRules();
    if (!pick.Info.isEmpty())
        ShowInfo(pick.Info);
    if (!pick.Error.isEmpty())
        ShowError(pick.Error);
}

TfrmRegPl* TfrmConfigMatch::cmdAddPlClick()
{
    recSetup->PlayerType = FRules->cmdPlayertype;
    const TRegisterEntry entry = FSides->RegisterEntry();
    return OpenPlayerRegister(FArea, this, recSetup->PlayerType, entry.EntryType, entry.TeamSize);
}

void TfrmConfigMatch::ClearSide(int ASide)
{
    FSides->ClearSide(ASide);
    ShowSides();
}

void TfrmConfigMatch::SortPlayers(int ASort)
{
    // Written first, as FillPlayerLists reads the order from the setting. The refill is limited to
    // lists of single players; with others the choice is stored and shows at a later fill.
    Setting::Sortplayers.Write(ASort);
    if (FSides->bSingles && FRules->cmdPlayertype <= 3 && FRules->GameTypeOfLists() <= 1)
        FillPlayerLists(true);
}

// --- The start ---------------------------------------------------------------------------

void TfrmConfigMatch::UpdateStartMenu()
{
    const TStartMenu menu = StartMenuState(*FRules, *recSetup);
    mnuClassic->setText(menu.ClassicCaption);
    mnuClassic->setEnabled(menu.ClassicEnabled);
    mnuStartCC->setEnabled(menu.ChainEnabled);
    mnuLarge->setEnabled(menu.SimpleEnabled);
}

void TfrmConfigMatch::actClassicExecute()
{
    // The enabled state may date from the last time the menu was opened, so it is worked out again
    // before it is relied on.
    UpdateStartMenu();
    if (mnuClassic->isEnabled())
        StartMatch(TQovSetupGame::mrScoreSheet);
}

void TfrmConfigMatch::actSimpleExecute()
{
    UpdateStartMenu();
    if (mnuLarge->isEnabled())
        StartMatch(TQovSetupGame::mrScoreSheet, true);
}

void TfrmConfigMatch::cmdStartCueCExecute()
{
    UpdateStartMenu();
    if (mnuStartCC->isEnabled())
        StartMatch(TQovSetupGame::mrChainAndStart);
}

void TfrmConfigMatch::cmdContClick()
{
    recSetup->ModalResult = TQovSetupGame::mrResume;
    // The set-up closes before the resume list opens.
    QMdiArea* area = FArea;
    Finish(mrResume);
    ResumeMatch(0, area);
}

void TfrmConfigMatch::StartMatch(int AModalResult, bool ASimple)
{
    // Guards all ways in, including the opponent panel's Start button, which does not follow
    // cmdStart.
    if (!FSides->StartEnabled())
        return;
    recSetup->ModalResult = AModalResult;
    const int autoplay = cmbAutoplay->currentIndex();
    // Entry 0 of the box is the heading. Entry 3 therefore passes the level stored with it and
    // template index 2, while entry 0 passes level 0 and index -1, no template.
    CompleteSetup(*FRules, *recSetup, autoplay > 0 ? cmbAutoplay->currentData().toInt() : 0, autoplay - 1);
    // mrStart comes from the opponent panel, so the choice made there goes into the set-up.
    if (AModalResult == TQovSetupGame::mrStart)
        SetMatchAgainst(recSetup->MatchAg, *FOpponentChoice, FOpponentRows->Split, FOpponentConnstring);
    QMdiArea* area = FArea;
    // Cricket starts without the question and keeps no match log row.
    if (static_cast<TWizardFormat>(recSetup->GameType) == TWizardFormat::Cricket) {
        OpenCricketWindow(*recSetup, area, FConnection);
        Finish(mrStartMatch);
        return;
    }
    // A no leaves the form open for another try; so does a score window that fails to open.
    if (AskYesNo(u"Yes"_s, u"No"_s, StartQuestion(*recSetup)) != mrYes)
        return;
    if (ASimple) {
        if (!OpenSimpleScoreWindow(*recSetup, area))
            return;
        Finish(mrStartMatch);
        return;
    }
    hMain = OpenClassicScoreWindow(*recSetup, area, FConnection);
    if (!hMain)
        return;
    if (recSetup->Autoplaylevel != 0)
        SendMessage(hMain, msg::scorewindow::ChooseTemplate, recSetup->Autoplaylevel, recSetup->AutoplayIndex);
    // Live viewers see the match before its first visit.
    SendMessage(hMain, msg::scorewindow::Command, msg::scorewindow::scPublish, 0);
    // The result decides what the destructor does: chain and ordinary starts save the last used
    // values, a stored-match start does not.
    Finish(AModalResult == TQovSetupGame::mrChainAndStart ? mrChainStart
           : AModalResult == TQovSetupGame::mrStart       ? mrStoredMatchStart
                                                          : mrStartMatch);
}

void TfrmConfigMatch::Finish(int AResult)
{
    // Set before closing, since the destructor reads it.
    FResult = AResult;
    ChildFrame(*this).close();
}

bool TfrmConfigMatch::event(QEvent* AEvent)
{
    // The cast below is valid just after this test of the event type; other events go to QWidget.
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    const auto* message = static_cast<WinMessageEvent*>(AEvent);
    switch (message->Msg) {
    case msg::matchsetup::SinglesSaved:
        FillPlayerLists(true);
        return true;
    case msg::matchsetup::PairsSaved:
    case msg::matchsetup::TeamOfFourSaved:
    case msg::matchsetup::CountySaved:
    case msg::matchsetup::SixNationsSaved:
    case msg::matchsetup::CelticCupSaved:
    case msg::matchsetup::SuperLeagueSaved:
    case msg::matchsetup::TriplesSaved:
        FillPlayerLists(false);
        return true;
    case msg::matchsetup::AddPlayers:
        cmdAddPlClick();
        return true;
    default:
        return QWidget::event(AEvent);
    }
}

// --- Playing against a stored match ------------------------------------------------------

void TfrmConfigMatch::CreateOpponentPanel()
{
    panMatch = new QWidget(this);
    panMatch->setAutoFillBackground(true);
    // Hidden explicitly, as a child would otherwise appear with the form, and ShowRules takes its
    // visibility as the sign that the panel is in use.
    panMatch->hide();
    labWhat = PlainLabel(QString(), panMatch);
    labWhat->setGeometry(4, 2, 414, 20);
    labWhat->setStyleSheet(u"QLabel { color: #0A246A; font-weight: bold; }"_s);
    strG = new TQovGrid(panMatch);
    // The header counts as grid row 0. Data starts at row 1, and strG->item needs the row less
    // FixedRows.
    strG->SetFixedRows(1);
    strG->SetColCount(10);
    strG->SetHeaders({QString(), u"Match title"_s, u"Result"_s, u"Averages"_s, u"Left"_s, u"Right"_s, u"Both"_s});
    strG->SetColWidths(0, 28);
    strG->SetColWidths(1, 170);
    strG->SetColWidths(2, 44);
    strG->SetColWidths(3, 78);
    for (int col = 4; col <= 6; ++col)
        strG->SetColWidths(col, 30);
    // Columns 7 to 9 exist but stay hidden; the seven headers cover the visible ones.
    for (int col = 7; col <= 9; ++col)
        strG->setColumnHidden(col, true);
    strG->verticalHeader()->hide();
    strG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strG->ShadeOddRows(QColor(0xE0, 0xF0, 0xFF));
    strG->SetRowCount(2);
    chkAllM = new QCheckBox(u"All"_s, panMatch);
    cmdClose = new QPushButton(u"Cancel"_s, panMatch);
    cmdClose->setToolTip(u"Cancel play against a match/player"_s);
    cmdStartMatch = new QPushButton(u"Start"_s, panMatch);
    cmdStartMatch->setEnabled(false);
}

// Turning everything on ignores the rules, so ShowRules and ShowSides have to follow, as in
// cmdCloseClick. While off, these controls cannot change the format the listed matches were read
// for.
void TfrmConfigMatch::EnableOutsidePanel(bool AEnabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmdPlayertype, cmdMatchtype, chkSIxNat, spFormat, spHcp, cmbGametype, cmbPlayers, spLegs, spSets,
             chkPentpoints, chkPlayAll, chkShowLegs, cmdMatch, cmdCancel, cmdCont, cmdStart})
        control->setEnabled(AEnabled);
}

void TfrmConfigMatch::cmdMatchClick()
{
    if (txtPlayer1->Id == 0 || txtPlayer2->Id == 0) {
        ShowInfo(u"Select the players first !"_s);
        return;
    }
    // Player types 0 to 3 are the singles ones the message names, and MatchType 0 is singles.
    if (FRules->cmdPlayertype > 3 || recSetup->MatchType != 0) {
        ShowInfo(u"Match type must be set to singles.\r\nPlayertype must be mens, ladies, boys or girls."_s);
        return;
    }
    FileRequest request;
    request.caption = u"Open Qov database..."_s;
    request.filter = u"Tolvane DB (*.qov);;ZIP compressed qov file (*.zip)"_s;
    request.fileName = u"*.qov"_s;
    request.defaultExt = u"qov"_s;
    const QStringList chosen = Dialogs().fileNames(request);
    if (chosen.isEmpty())
        return;
    const QString file = chosen.constFirst();
    if (QFileInfo(file).suffix() != u"zip"_s) {
        OpenOpponentDatabase(file);
        return;
    }
    // A zipped file is unpacked into a folder of the set-up's own, never
    // beside the archive.
    FUnzipFolder = std::make_unique<QTemporaryDir>();
    // The folder is a member because QTemporaryDir deletes it when destroyed, and the database in
    // it is still needed after this call through FOpponentConnstring. Opening another zip replaces
    // it.
    const Result<QString> database = ExtractDatabaseFromZip(file, FUnzipFolder->path());
    if (!database) {
        ShowError(database.error());
        return;
    }
    OpenOpponentDatabase(database.value());
}

void TfrmConfigMatch::OpenOpponentDatabase(const QString& AFilename)
{
    if (!QFileInfo::exists(AFilename))
        return;
    // Locked until the grid is filled, so no tick can be set on rows still being read.
    panMatch->setEnabled(false);
    EnableOutsidePanel(false);
    *FOpponentChoice = TOpponentChoice();
    // A template and a stored match are alternatives. The signal is left on here, so FSides learns
    // that the template is gone.
    cmbAutoplay->setCurrentIndex(0);
    FOpponentConnstring = DatabaseConnectionString(AFilename);
    // Over the side lists and what follows them; the chosen sides stay in
    // sight above it.
    const int top = txtPlayer1->geometry().bottom() + 2;
    // In figures: the labels start at x 228 and end at y 85, so top is 87 and the panel is 654 -
    // 228 - 4 = 422 wide and 394 - 87 = 307 high. The grid gets 249 of that height, and the
    // buttons stand at y 277.
    panMatch->setGeometry(txtPlayer1->x(), top, width() - txtPlayer1->x() - 4, height() - top);
    const int wide = panMatch->width();
    const int high = panMatch->height();
    strG->setGeometry(0, 24, wide, high - 58);
    chkAllM->setGeometry(4, high - 30, 60, 24);
    cmdClose->setGeometry(wide - 184, high - 30, 88, 26);
    cmdStartMatch->setGeometry(wide - 92, high - 30, 88, 26);
    panMatch->show();
    panMatch->raise();
    labWhat->clear();
    cmdStartMatch->setEnabled(false);
    chkAllM->setChecked(false);
    // Local to this method, so the file is closed again at the end. What is needed later is kept
    // in FOpponentRows and FOpponentConnstring.
    const std::unique_ptr<DbConnection> file = NewConnection();
    file->SetConnectionString(FOpponentConnstring);
    if (file->Open() && file->Connected())
        FillOpponentGrid(*file, spFormat->value());
    else
        ShowError(file->LastError());
    cmdCancel->setEnabled(false);
    cmdCont->setEnabled(false);
    panMatch->setEnabled(true);
}

void TfrmConfigMatch::FillOpponentGrid(DbConnection& AFile, int AStartScore)
{
    // Set to true for the whole method and put back on any return, so the ticks written here do
    // not reach strGCheckBoxMouseUp.
    const QScopedValueRollback filling(FFillingGrid, true);
    *FOpponentRows = TOpponentRows();
    strG->ResetRows(2);
    // Matches are read for the start score set in the format box.
    const Result<std::vector<TMatchlogRow>> matches = ReadReplayableMatchlogRows(AFile, AStartScore);
    if (!matches) {
        ShowError(matches.error());
        return;
    }
    const bool split = OffersSplitRows(matches.value())
                       && AskYesNo(u"Yes"_s, u"No"_s, u"Split match into individual matches ?"_s) == mrYes;
    // The lambda limits the wait cursor to the reading: it is gone before an error box can appear.
    Result<TOpponentRows> rows = [&] {
        const WaitCursor waiting;
        return ReadOpponentRows(AFile, matches.value(), split, Setting::Average3.Read() ? 3 : 1);
    }();
    if (!rows) {
        ShowError(rows.error());
        return;
    }
    *FOpponentRows = rows.take();
    const std::vector<TOpponentRow>& shown = FOpponentRows->Rows;
    // One row more than the matches for the header, and at least 2: no match gives 2, five give 6.
    strG->ResetRows(std::max<int>(2, int(shown.size()) + 1));
    for (int i = 0; i < int(shown.size()); ++i) {
        const TOpponentRow& row = shown.at(std::size_t(i));
        const int r = i + 1;
        strG->SetCell(0, r, QString::number(r), row.MatchId, Qt::AlignCenter);
        strG->SetCellColors(0, r, QColor(), QColor(Qt::red));
        strG->SetCellBold(0, r, true);
        strG->SetCell(1, r, row.Title);
        strG->SetCell(2, r, row.ResultText(), 0, Qt::AlignCenter);
        strG->SetCell(3, r, row.AveragesText(), 0, Qt::AlignCenter);
        for (int col = 4; col <= 6; ++col) {
            // The empty text comes first so that there is an item to fetch; box is used without a
            // null test.
            strG->SetCell(col, r, QString());
            QTableWidgetItem* box = strG->item(r - strG->FixedRows(), col);
            box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            box->setCheckState(Qt::Unchecked);
        }
    }
    if (!FOpponentRows->Error.isEmpty())
        ShowError(FOpponentRows->Error);
}

void TfrmConfigMatch::UntickOpponentGrid()
{
    // Keeps the unticking from being handled as clicks. Cells of a blank row may have no item,
    // hence the null test in the loop.
    const QScopedValueRollback filling(FFillingGrid, true);
    for (int r = 1; r < strG->RowCount(); ++r)
        for (int col = 4; col <= 6; ++col)
            if (QTableWidgetItem* box = strG->item(r - strG->FixedRows(), col))
                box->setCheckState(Qt::Unchecked);
    chkAllM->setChecked(false);
}

// Keeps at most one tick in the grid. The old choice and all ticks go first, the new one included,
// and it is set again just when ChooseOpponentSide accepts it. Any early return thus leaves no
// tick, no choice and a disabled Start button. Example: a tick in grid row 3, column 5 takes
// Rows[2] with its right side.
void TfrmConfigMatch::strGCheckBoxMouseUp(int ACol, int ARow, bool AChecked)
{
    *FOpponentChoice = TOpponentChoice();
    labWhat->clear();
    if (!pubPl)
        pubPl = std::make_unique<TQovSingleplayers>();
    pubPl->Clear();
    UntickOpponentGrid();
    cmdStartMatch->setEnabled(false);
    // ARow 0 would wrap to a huge number here; the next line returns before the index is used.
    const std::size_t index = std::size_t(ARow - 1);
    if (!AChecked || ARow < 1 || index >= FOpponentRows->Rows.size() || ACol < 4 || ACol > 6)
        return;
    const TOpponentSide side = ACol == 4 ? TOpponentSide::Left : ACol == 5 ? TOpponentSide::Right : TOpponentSide::Both;
    const Result<TOpponentChoice> choice = ChooseOpponentSide(FOpponentRows->Rows.at(index), FOpponentRows->Split, side,
                                                              FConnection, FOpponentConnstring, *pubPl);
    if (!choice) {
        ShowError(choice.error());
        return;
    }
    // An information text in place of a choice means a refusal: the tick stays off.
    if (!choice.value().Info.isEmpty()) {
        ShowInfo(choice.value().Info);
        return;
    }
    {
        const QScopedValueRollback filling(FFillingGrid, true);
        strG->item(ARow - strG->FixedRows(), ACol)->setCheckState(Qt::Checked);
    }
    *FOpponentChoice = choice.value();
    labWhat->setText(FOpponentChoice->What);
    cmdStartMatch->setEnabled(true);
}

void TfrmConfigMatch::chkAllMMouseUp()
{
    // Read before UntickOpponentGrid, which clears this box as well; afterwards it is put back.
    const bool all = chkAllM->isChecked();
    if (FOpponentRows->Rows.empty()) {
        chkAllM->setChecked(false);
        return;
    }
    UntickOpponentGrid();
    chkAllM->setChecked(all);
    cmdStartMatch->setEnabled(all);
    *FOpponentChoice = all ? AllPlayersChoice() : TOpponentChoice();
    labWhat->setText(FOpponentChoice->What);
}

void TfrmConfigMatch::cmdCloseClick()
{
    // Hidden first, because ShowRules asks whether the panel is visible before it enables the
    // stored-match and resume buttons. Then all controls are switched on, and the rules and sides
    // restrict them again.
    panMatch->hide();
    EnableOutsidePanel(true);
    *FOpponentChoice = TOpponentChoice();
    ShowRules();
    ShowSides();
}

void TfrmConfigMatch::cmdStartMatchClick()
{
    if (FOpponentChoice->Level == 0)
        return;
    StartMatch(TQovSetupGame::mrStart);
}

// The form deletes itself on closing, so the returned pointer is valid until then. In an MDI area
// the sub-window needs the same attribute, or closing would just hide it.
TfrmConfigMatch* ShowMatchSetup(DbConnection& AConnection, QMdiArea* AArea)
{
    auto* wizard = new TfrmConfigMatch(AConnection, AArea);
    if (AArea) {
        QMdiSubWindow* child = AArea->addSubWindow(wizard);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
    } else {
        FitToScreen(*wizard);
        wizard->show();
    }
    GiveFirstBoxTheKeyboard(*wizard);
    return wizard;
}

// --- The printed order of play ------------------------------------------------

void TfrmConfigMatch::cmdPrintCClick()
{
    if (lstPlayer1->count() == 0 || lstPlayer2->count() == 0)
        return;
    if (FSides->Label(TMatchSetupSides::Left).Tag <= 0 || FSides->Label(TMatchSetupSides::Right).Tag <= 0) {
        ShowError(u"Both teams must be selected before you can print !"_s);
        return;
    }
    const TWizardFormat format = FRules->Format();
    // The blank scoresheet is offered for these two formats; for others the list entry stands
    // alone.
    mnuPscoresheet->setVisible(format == TWizardFormat::County || format == TWizardFormat::SuperLeague);
    mnuPc->popup(cmdPrintC->mapToGlobal(QPoint(0, cmdPrintC->height())));
}

void TfrmConfigMatch::mnuPscoresheetClick()
{
    PrintOrderOfPlay(&PrintBlankCountyForm);
}

void TfrmConfigMatch::mnuPasListClick()
{
    // This format has its own print, which takes the title and player type first and the right
    // side's id before the left's, the reverse of PrintOrderOfPlay.
    if (FRules->Format() == TWizardFormat::SixNations) {
        PrintNationsCupOrder(txtMatchtitle->text(), FRules->cmdPlayertype, FSides->Label(TMatchSetupSides::Right).Tag,
                             FSides->Label(TMatchSetupSides::Left).Tag, FConnection);
        return;
    }
    PrintOrderOfPlay(&PrintCountyList);
}

// Shared by both prints: APrint is a function that draws on the chosen printer's device, so a new
// form needs just a function of that signature. Leaving the printer dialog without a choice prints
// nothing and shows nothing.
void TfrmConfigMatch::PrintOrderOfPlay(TOrderOfPlayPrint APrint)
{
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    const Result<void> printed = APrint(*printer.Device(), FSides->Label(TMatchSetupSides::Left).Tag,
                                        FSides->Label(TMatchSetupSides::Right).Tag, txtMatchtitle->text(), FConnection);
    if (!printed)
        ShowError(printed.error());
}

}  // namespace qov
