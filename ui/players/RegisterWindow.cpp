/*
 * Builds the register window in which players, pairs and teams are entered, and switches it
 * between entry types. The chosen type drives everything: SetupEntryType resets the page,
 * BuildBoxes refills the player types, lays out the member boxes and shows the controls that type
 * needs, and then the lists and counts are refreshed. FBoxes holds the ids and texts of picked
 * members, and ShowBoxes copies them to the line edits. FSettingUp keeps the size boxes from
 * triggering a rebuild while code changes them. An opener constructs the window, calls Initvals
 * and then shows it; later, messages arrive in event() and mouse, key and focus events in
 * eventFilter().
 */
#include "ui/players/RegisterWindow.h"

#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/NameBox.h"
#include "ui/widgets/OwnerDrawList.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/PlayerSortMenu.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

namespace {

// The pictures at the left and, to delete, at the right edge of the
// register's list items.
constexpr int RegisterPictureWidth = 16;

}  // namespace

using namespace Qt::StringLiterals;

namespace {

// The colour of a focused edit of the register.
const QColor FocusColour(0xEA, 0xF4, 0xFF);

QLineEdit* NewEdit(QWidget* AParent, const QString& AName, int AMaxLength)
{
    auto* edit = new QLineEdit(AParent);
    edit->setObjectName(AName);
    edit->setMaxLength(AMaxLength);
    return edit;
}

}  // namespace

// Makes the controls and reads a few settings; the entry type, teams and saved entries are set up
// by Initvals, which has to follow before the window is of use. CreateControls comes before the
// line that stores the sort order on cmdSortPl, since it creates that button.
TfrmRegPl::TfrmRegPl(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(u"frmRegPl"_s);
    setWindowTitle(u"Add players and teams"_s);
    // Closing deletes the window, so a pointer to it, such as the one OpenPlayerRegister returns,
    // is good only while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    resize(640, 470);
    cmdSortPl->setProperty("Tag", ReadPlayerSortOrder());
    FNoDuplicates = Setting::Noteamduplicates.Read();
    // The message comes back through event(), which fills the tour filters by the same path as a
    // later change of players.
    PostMessage(this, msg::registerwindow::PlayersChanged);
}

TfrmRegPl::~TfrmRegPl() = default;

// The order matters: CreateToolBar makes tbMain before it is laid out, CreateEntryPage makes
// lstSavedTeams before its click is connected, and AddDeletePictures comes at the end because it
// needs all three lists.
void TfrmRegPl::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    CreateToolBar();
    layout->addWidget(tbMain);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 0, 4, 0);
    pgEntry = new QTabWidget(this);
    pgEntry->setObjectName(u"pgEntry"_s);
    tb1 = CreateEntryPage();
    pgEntry->addTab(tb1, u"Singles"_s);
    // The other pages get their controls when they are first shown.
    pgUtils = new QWidget;
    pgUtils->setObjectName(u"pgUtils"_s);
    pgEntry->addTab(pgUtils, u"Download -Import"_s);
    tbAtt = new QWidget;
    tbAtt->setObjectName(u"tbAtt"_s);
    pgEntry->addTab(tbAtt, u"BICC"_s);
    // Connected only after the three pages are in place, because adding the first tab already
    // changes the current one and would run the handler half-way through the setup.
    connect(pgEntry, &QTabWidget::currentChanged, this, [this] {
        if (pgEntry->currentWidget() == pgUtils)
            CreateImportPage();
        pg1Change();
    });
    body->addWidget(pgEntry, 3);

    auto* lists = new QVBoxLayout;
    lstPlayers = new QListWidget(this);
    lstPlayers->setObjectName(u"lstPlayers"_s);
    lstPlayers->setDragEnabled(true);
    // With this policy the widget's own actions form its context menu, which is how actFill gets
    // there.
    lstPlayers->setContextMenuPolicy(Qt::ActionsContextMenu);
    lstSLpairs = new QListWidget(this);
    lstSLpairs->setObjectName(u"lstSLpairs"_s);
    lstSLpairs->setDragEnabled(true);
    lists->addWidget(lstPlayers);
    lists->addWidget(lstSLpairs);
    body->addLayout(lists, 2);
    layout->addLayout(body, 1);

    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(120);
    stBar->AddPanel(120);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    actFill = new QAction(u"Fill all playertypes"_s, this);
    actFill->setObjectName(u"actFill"_s);
    lstPlayers->addAction(actFill);
    connect(actFill, &QAction::triggered, this, &TfrmRegPl::actFillExecute);

    popRemove = new QMenu(this);
    mnuRem = popRemove->addAction(u"Remove player"_s);
    mnuRem->setObjectName(u"mnuRem"_s);
    connect(mnuRem, &QAction::triggered, this, &TfrmRegPl::mnuRemClick);

    connect(lstPlayers, &QListWidget::itemClicked, this, [this] { lstPlayersClick(); });
    // A double click picks the item under the pointer.
    connect(lstPlayers, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* AItem) {
        lstPlayers->setCurrentItem(AItem);
        lstPlayersDblClick();
    });
    connect(lstSLpairs, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* AItem) {
        lstSLpairs->setCurrentItem(AItem);
        lstSLpairsDblClick();
    });
    connect(lstSavedTeams, &QListWidget::itemClicked, this, [this] { lstSavedTeamsClick(); });
    // Shows the id kept in the bar's Tag property; while that is unset it reads as 0.
    connect(stBar, &TQovStatusBar::PanelDblClick, this, [this] {
        stBar->SetPanelText(2, u"PlayerId: "_s + QString::number(stBar->property("Tag").toInt()));
    });
    CreateOptionsMenu();
    AddDeletePictures();
}

// Puts late-built content on an empty page. Call it once for a page, because a widget accepts only
// one layout.
void TfrmRegPl::ShowOnPage(QWidget& APage, QWidget* AContent)
{
    auto* layout = new QVBoxLayout(&APage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AContent);
    // Laying out and showing at once makes the content ready when this returns, without waiting
    // for the event loop.
    layout->activate();
    AContent->show();
}

void TfrmRegPl::AddDeletePictures()
{
    TListItemDrawing drawing;
    drawing.Images.Width = RegisterPictureWidth;
    // The order of the two pictures fixes the indexes used below: 0 is the file icon at the left,
    // 1 the bin at the right.
    for (const QStyle::StandardPixmap picture : {QStyle::SP_FileIcon, QStyle::SP_TrashIcon})
        drawing.Images.Pictures.append(
            style()->standardIcon(picture).pixmap(RegisterPictureWidth, RegisterPictureWidth));
    drawing.ImageIndex = 0;
    drawing.BoldLength = 1;
    drawing.BoldColor = Qt::red;
    drawing.RightImageIndex = 1;
    for (QListWidget* list : {lstPlayers, lstSavedTeams, lstSLpairs}) {
        // setItemDelegate does not take ownership, so the list is given as the delegate's parent
        // and deletes it.
        list->setItemDelegate(new TOwnerDrawItems(drawing, list));
        // Without tracking, moves arrive only while a button is held, and the hand cursor could
        // not follow the pointer. The filter sits on the viewport because that is where an item
        // view gets its mouse events.
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
    }
}

// Returns true only for a press it has used up; false lets the list treat the event as usual.
bool TfrmRegPl::DeletePictureEvent(QListWidget& AList, QEvent& AEvent)
{
    if (AEvent.type() == QEvent::MouseMove) {
        // A move only changes the cursor and is passed on, so that dragging out of the list still
        // works.
        if (AList.count() > 0)
            ShowHandCursor(AList, static_cast<QMouseEvent&>(AEvent).position().toPoint().x(), RegisterPictureWidth);
        return false;
    }
    if (AEvent.type() != QEvent::MouseButtonPress)
        return false;
    const auto& press = static_cast<QMouseEvent&>(AEvent);
    const QPoint point = press.position().toPoint();
    QListWidgetItem* item = AList.itemAt(point);
    // Other buttons, a press below the last row, where itemAt gives null, and a press beside the
    // picture all stay with the list.
    if (press.button() != Qt::LeftButton || !item || !IsDeleteClick(AList, point.x(), RegisterPictureWidth))
        return false;
    // A press on the picture deletes the item's record after the question;
    // it neither selects for editing nor starts a drag.
    AList.setCurrentItem(item);
    // Players have a delete command of their own, which the Delete key uses too; the other two
    // lists share DeleteListedEntry.
    if (&AList == lstPlayers)
        actDelpExecute();
    else
        DeleteListedEntry(AList);
    return true;
}

void TfrmRegPl::CreateToolBar()
{
    tbMain = new QToolBar(this);
    tbMain->setObjectName(u"tbMain"_s);
    // Close goes to what ChildFrame gives and not straight to this widget, since the window may
    // sit inside an MDI subwindow.
    cmdCloseA = tbMain->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    cmdCloseA->setObjectName(u"cmdCloseA"_s);
    cmdClearA = tbMain->addAction(u"New/clear"_s, this, &TfrmRegPl::cmdClearAClick);
    cmdClearA->setObjectName(u"cmdClearA"_s);
    cmdSaveA = tbMain->addAction(u"Save"_s, this, &TfrmRegPl::cmdSaveAClick);
    cmdSaveA->setObjectName(u"cmdSaveA"_s);
    cmdSaveA->setShortcut(QKeySequence(u"Ctrl+S"_s));
    actAddpair = tbMain->addAction(u"Add pair"_s, this, &TfrmRegPl::actAddpairExecute);
    actAddpair->setObjectName(u"actAddpair"_s);
    tbMain->addSeparator();

    // Creates mnuSortPlayer, which the button below takes as its menu.
    CreateSortMenu();
    cmdSortPl = new QToolButton(tbMain);
    cmdSortPl->setObjectName(u"cmdSortPl"_s);
    cmdSortPl->setText(u"Sort"_s);
    cmdSortPl->setToolTip(u"Sort order - Players"_s);
    cmdSortPl->setMenu(mnuSortPlayer);
    cmdSortPl->setPopupMode(QToolButton::InstantPopup);
    tbMain->addWidget(cmdSortPl);

    cmbTType = new QComboBox(tbMain);
    cmbTType->setObjectName(u"cmbTType"_s);
    cmbTType->addItems(RegTeamTypeTexts());
    tbMain->addWidget(cmbTType);
    connect(cmbTType, &QComboBox::activated, this, [this] { cmbTTypeChange(); });

    txtFilter = NewEdit(tbMain, u"txtFilter"_s, 10);
    txtFilter->setText(u"*"_s);
    txtFilter->setMaximumWidth(90);
    txtFilter->setToolTip(u"Type the first characters of the team or name and press Enter.\r\n"
                          "Double click to turn the filter off."_s);
    // QLineEdit has no double click signal, so turning the filter off is caught in eventFilter.
    txtFilter->installEventFilter(this);
    tbMain->addWidget(txtFilter);
    connect(txtFilter, &QLineEdit::returnPressed, this, &TfrmRegPl::RunFilter);

    auto* filterMenu = new QMenu(this);
    // No action group ties this entry to the next one, so code that checks one must uncheck the
    // other; Initvals sets both from a single setting.
    mnuF1 = filterMenu->addAction(u"Filter by team"_s, this, &TfrmRegPl::mnuF1Click);
    mnuF1->setObjectName(u"mnuF1"_s);
    mnuF1->setCheckable(true);
    mnuF2 = filterMenu->addAction(u"Filter by last name"_s, this, &TfrmRegPl::mnuF2Click);
    mnuF2->setObjectName(u"mnuF2"_s);
    mnuF2->setCheckable(true);
    cmdFilter = new QToolButton(tbMain);
    cmdFilter->setObjectName(u"cmdFilter"_s);
    cmdFilter->setText(u"Filter"_s);
    cmdFilter->setToolTip(u"Click to run filter"_s);
    cmdFilter->setMenu(filterMenu);
    // In this mode a click on the button itself runs the filter, and only its arrow opens the
    // menu.
    cmdFilter->setPopupMode(QToolButton::MenuButtonPopup);
    tbMain->addWidget(cmdFilter);
    connect(cmdFilter, &QToolButton::clicked, this, &TfrmRegPl::RunFilter);
}

void TfrmRegPl::CreateSortMenu()
{
    mnuSortPlayer = NewPlayerSortMenu(this, [this](int ASort) { mnuSortClick(ASort); });
}

// One page serves the different entry types: the controls for singles, pairs, teams and counties
// are all made here, and BuildBoxes later shows those that the chosen type needs.
QWidget* TfrmRegPl::CreateEntryPage()
{
    auto* page = new QWidget;
    page->setObjectName(u"tb1"_s);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(3);
    int row = 0;
    // One row of the page: its label and its controls side by side, the
    // first one stretched.
    const auto addRow = [&](QWidget* ALabel, std::initializer_list<QWidget*> AControls) {
        auto* line = new QHBoxLayout;
        for (QWidget* control : AControls)
            line->addWidget(control, control == *AControls.begin() ? 1 : 0);
        if (ALabel)
            grid->addWidget(ALabel, row, 0);
        grid->addLayout(line, row++, 1);
    };

    cmdType = new QComboBox(page);
    cmdType->setObjectName(u"cmdType"_s);
    cmdType->addItems(RegEntryTypeTexts());
    addRow(new QLabel(u"Type"_s, page), {cmdType});

    cmbPlayerType = new QComboBox(page);
    cmbPlayerType->setObjectName(u"cmbPlayerType"_s);
    spPlayers = new QSpinBox(page);
    spPlayers->setObjectName(u"spPlayers"_s);
    spPlayers->setRange(SuperLeagueSizeMin, SuperLeagueSizeMax);
    spPlayers->setValue(SuperLeagueSizeStart);
    spCounty = new QSpinBox(page);
    spCounty->setObjectName(u"spCounty"_s);
    // These are only starting values; ApplyCountyLimits sets range, step and size to suit the
    // player type.
    spCounty->setRange(3, 12);
    spCounty->setValue(12);
    for (QSpinBox* spin : {spPlayers, spCounty}) {
        // Only the arrows change the size.
        spin->findChild<QLineEdit*>()->setReadOnly(true);
        // valueChanged also fires when code sets a value or a range. The FSettingUp test keeps
        // such a change from rebuilding the boxes in the middle of a setup.
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            if (!FSettingUp)
                spPlayersBottomClick();
        });
    }
    addRow(new QLabel(u"Player type"_s, page), {cmbPlayerType, spPlayers, spCounty});

    txtTeam = new QLabel(u"Team"_s, page);
    txtTeam->setObjectName(u"txtTeam"_s);
    cmbTeams = new QComboBox(page);
    cmbTeams->setObjectName(u"cmbTeams"_s);
    chkDefT = new QCheckBox(page);
    chkDefT->setObjectName(u"chkDefT"_s);
    chkDefT->setToolTip(u"Default team"_s);
    addRow(txtTeam, {cmbTeams, chkDefT});

    labDisplay = new QLabel(u"Display"_s, page);
    labDisplay->setObjectName(u"labDisplay"_s);
    txtDisplay = NewEdit(page, u"txtDisplay"_s, 40);
    LimitNameBox(*txtDisplay, 40);
    cmbDisplay = new QComboBox(page);
    cmbDisplay->setObjectName(u"cmbDisplay"_s);
    txtSpeedReg = NewEdit(page, u"txtSpeedReg"_s, 50);
    LimitNameBox(*txtSpeedReg, 50);
    txtSpeedReg->installEventFilter(this);
    addRow(labDisplay, {txtDisplay, cmbDisplay, txtSpeedReg});

    labDiv = new QLabel(u"Division"_s, page);
    labDiv->setObjectName(u"labDiv"_s);
    cmbDiv = new QComboBox(page);
    cmbDiv->setObjectName(u"cmbDiv"_s);
    addRow(labDiv, {cmbDiv});

    for (int i = 0; i < TMemberBoxes::Count; ++i) {
        // The arrays count from 0, but names, the Box property and FBoxes count from 1:
        // txtPlayer[0] is "txtPlayer1" and belongs to FBoxes.Box(1).
        const QString number = QString::number(i + 1);
        plr[std::size_t(i)] = new QLabel(u"Player "_s + number, page);
        plr[std::size_t(i)]->setObjectName(u"plr"_s + number);
        QLineEdit* box = NewEdit(page, u"txtPlayer"_s + number, 40);
        // The property also marks a member box for eventFilter; on other edits it is unset and
        // reads as 0.
        box->setProperty("Box", i + 1);
        box->setAcceptDrops(true);
        box->installEventFilter(this);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QLineEdit::customContextMenuRequested, this, [this, box, i](const QPoint& APos) {
            // For singles the boxes hold typed names and not picked players, so there is no member
            // to remove.
            if (EntryType() == TRegEntryType::etSingles || !box->isEnabled())
                return;
            // Must come before the menu opens, because mnuRemClick is not told which box was
            // clicked.
            RememberBox(i + 1);
            popRemove->popup(box->mapToGlobal(APos));
        });
        txtPlayer[std::size_t(i)] = box;
        grid->addWidget(plr[std::size_t(i)], row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }

    chkPaid = new QCheckBox(u"Paid"_s, page);
    chkPaid->setObjectName(u"chkPaid"_s);
    labEntry = new QLabel(u"Entry"_s, page);
    labEntry->setObjectName(u"labEntry"_s);
    txtEntry = NewEdit(page, u"txtEntry"_s, 6);
    txtEntry->setText(u"0"_s);
    txtEntry->setToolTip(u"Entry number - This value is set by the program"_s);
    addRow(nullptr, {labEntry, txtEntry, chkPaid});

    panSingles = new QWidget(page);
    panSingles->setObjectName(u"panSingles"_s);
    auto* singles = new QGridLayout(panSingles);
    singles->setContentsMargins(0, 0, 0, 0);
    txtSuf = NewEdit(panSingles, u"txtSuf"_s, 4);
    txtBdoId = NewEdit(panSingles, u"txtBdoId"_s, 9);
    txtBdoId->setToolTip(u"BICC/Super League unique player Id."_s);
    txtSound = NewEdit(panSingles, u"txtSound"_s, 20);
    txtSound->setToolTip(u"WAV filename for this player. Leave out the \".wav\" part"_s);
    labSndText = new QLabel(u"* Name of the player's wave file in the sound folder"_s, panSingles);
    labSndText->setObjectName(u"labSndText"_s);
    cmbTfilter = new QComboBox(panSingles);
    cmbTfilter->setObjectName(u"cmbTfilter"_s);
    cmbTfilter->setToolTip(u"Set tournament filter - Singles only"_s);
    actAddF = new QAction(u"+"_s, this);
    actAddF->setObjectName(u"actAddF"_s);
    connect(actAddF, &QAction::triggered, this, &TfrmRegPl::actAddFExecute);
    auto* cmdAddF = new QToolButton(panSingles);
    cmdAddF->setDefaultAction(actAddF);
    dtBirthdate = new QDateEdit(panSingles);
    dtBirthdate->setObjectName(u"dtBirthdate"_s);
    dtBirthdate->setDisplayFormat(u"dd.MM.yyyy"_s);
    dtBirthdate->setCalendarPopup(true);
    // The lowest date stands for no birth date and shows empty.
    dtBirthdate->setMinimumDate(QDate(1900, 1, 1));
    // A single space, because Qt takes an empty special text to mean that there is none and would
    // then show 01.01.1900.
    dtBirthdate->setSpecialValueText(u" "_s);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Suffix", txtSuf},         {"Player Id", txtBdoId}, {"Sound file *", txtSound},
        {"Tour filter", cmbTfilter}, {"Birthdate", dtBirthdate},
    };
    int singlesRow = 0;
    for (const auto& [caption, field] : fields) {
        singles->addWidget(new QLabel(QString::fromLatin1(caption), panSingles), singlesRow, 0);
        singles->addWidget(field, singlesRow, 1);
        if (field == cmbTfilter)
            singles->addWidget(cmdAddF, singlesRow, 2);
        ++singlesRow;
    }
    singles->addWidget(labSndText, singlesRow, 0, 1, 3);
    grid->addWidget(panSingles, row, 0, 1, 2);
    ++row;

    grpTeams = new QLabel(u"Teams"_s, page);
    grpTeams->setObjectName(u"grpTeams"_s);
    lstSavedTeams = new QListWidget(page);
    lstSavedTeams->setObjectName(u"lstSavedTeams"_s);
    grid->addWidget(grpTeams, row, 0, 1, 2);
    ++row;
    grid->addWidget(lstSavedTeams, row, 0, 1, 2);
    // Only the list of saved entries stretches, so it takes the spare height and the rows above
    // keep theirs.
    grid->setRowStretch(row, 1);

    // activated fires only for a choice made by the user. The many setCurrentIndex calls in the
    // setup methods therefore do not run these handlers.
    connect(cmdType, &QComboBox::activated, this, [this] { cmdTypeChange(); });
    connect(cmbPlayerType, &QComboBox::activated, this, [this] { cmbPlayerTypeChange(); });
    connect(cmbTeams, &QComboBox::activated, this, [this] { cmbTeamsChange(); });
    connect(cmbDisplay, &QComboBox::activated, this, [this] { cmbDisplayChange(); });
    connect(cmbDiv, &QComboBox::activated, this, [this] { cmbDivChange(); });
    // clicked, unlike toggled, is not sent by setChecked. That lets SetupEntryType clear the box
    // for county entries without overwriting the stored setting.
    connect(chkDefT, &QCheckBox::clicked, this, [this](bool AChecked) { Setting::DefaultTeam.Write(AChecked); });
    // Brings these edits the focus colour and the key handling of eventFilter. txtSpeedReg has the
    // filter already; Qt does not enter the same filter object twice, so its events still arrive
    // once.
    for (QLineEdit* edit : {txtDisplay, txtSpeedReg, txtSuf, txtBdoId, txtSound, txtEntry})
        edit->installEventFilter(this);
    return page;
}

TRegEntryType TfrmRegPl::EntryType() const
{
    return RegEntryTypeOf(cmdType->currentIndex());
}

// An empty combo box has index -1, which is turned into 0 here so that callers always get a usable
// index.
int TfrmRegPl::PlayerTypeIndex() const
{
    return std::max(cmbPlayerType->currentIndex(), 0);
}

int TfrmRegPl::BoxId(int ABox) const
{
    return FBoxes.Box(ABox).Id;
}

int TfrmRegPl::EditedId() const
{
    return FEditedId;
}

// Computed afresh from the entry type, the player type and both size boxes, so these must be set
// before the count is used.
int TfrmRegPl::MemberCount() const
{
    return RegMemberCount(EntryType(), PlayerTypeIndex(), spPlayers->value(), spCounty->value());
}

int TfrmRegPl::PlaceBound() const
{
    return MemberCount();
}

bool TfrmRegPl::KeepTeam() const
{
    return RegKeepsTeam(EntryType(), chkDefT->isChecked());
}

// Prepares the window for its opener. A negative APlayertype counts as 0, and an APlayers below 1
// leaves the team size alone. cmdType is set early because later steps read the entry type back
// from it. FSettingUp stays raised until the values are in place, and SetupEntryType then builds
// the page once.
void TfrmRegPl::Initvals(QObject* AHandle, int APlayertype, int AType, int APlayers)
{
    FSettingUp = true;
    int playertype = std::max(APlayertype, 0);
    int type = AType;
    // Callers may ask for triples with a special type value; only then does player type 6 become
    // 2. Such a call with 6 opens triples with player type 2, while one with 3 keeps 3.
    if (type == RegTriplesCallerType) {
        type = static_cast<int>(TRegEntryType::etTriples);
        if (playertype == 6)
            playertype = 2;
    }
    const TRegEntryType entryType = RegEntryTypeOf(type);
    if (APlayers >= 1 && (entryType == TRegEntryType::etSuperLeague || entryType == TRegEntryType::etSuperLeaguePairs))
        spPlayers->setValue(std::clamp(APlayers, SuperLeagueSizeMin, SuperLeagueSizeMax));
    FOpener = AHandle;
    cmdType->setCurrentIndex(static_cast<int>(entryType));

    FillDivisions(cmbDiv);
    // The stored index is forced into the filled list. FillDivisions must run first and give at
    // least one division, as std::clamp needs an upper bound that is not below the lower one.
    cmbDiv->setCurrentIndex(std::clamp(Setting::Div.Read(), 0, cmbDiv->count() - 1));
    const TRegTeamChoice choice = RegTeamChoice(entryType);
    cmbTType->setCurrentIndex(std::clamp(Setting::TeamTypeIndex.Read(), 0, RegTeamTypeAll));
    // County entries work with one fixed team type, so it replaces the stored choice and the box
    // is locked.
    if (entryType == TRegEntryType::etCounty) {
        cmbTType->setCurrentIndex(choice.TeamTypeIndex);
        cmbTType->setEnabled(false);
    }
    chkDefT->setChecked(Setting::DefaultTeam.Read());
    // One stored flag decides both menu entries: true filters by team, false by last name. FFilter
    // is then taken from the menu state.
    const bool byTeam = Setting::Filtertype.Read();
    mnuF1->setChecked(byTeam);
    mnuF2->setChecked(!byTeam);
    FFilter = mnuF2->isChecked() ? TQovFilter::flPlayername : TQovFilter::flTeam;
    cmbDisplay->hide();

    if (entryType == TRegEntryType::etCounty) {
        ListCountyTeams();
        // Has to run before the caller's size is applied, because it sets the start value for the
        // player type and would overwrite that size. The size is then fitted into the new range.
        ApplyCountyLimits(playertype);
        if (APlayers >= 1)
            spCounty->setValue(std::clamp(APlayers, spCounty->minimum(), spCounty->maximum()));
    } else {
        ListTeamsOfTeamType();
    }
    FSettingUp = false;
    SetupEntryType(playertype);
}

void TfrmRegPl::ApplyCountyLimits(int APlayertype)
{
    // Initvals calls this with the flag already raised, so the former state is put back instead of
    // false. Changing the range can move the value as well, and each change would otherwise
    // rebuild the boxes.
    const bool settingUp = FSettingUp;
    FSettingUp = true;
    const TCountySizeLimits limits = CountySizeLimits(APlayertype);
    spCounty->setRange(limits.Minimum, limits.Maximum);
    spCounty->setSingleStep(limits.Step);
    spCounty->setValue(limits.Start);
    FSettingUp = settingUp;
}

void TfrmRegPl::cmdTypeChange()
{
    const TRegEntryType type = EntryType();
    FSettingUp = true;
    if (type == TRegEntryType::etSuperLeaguePairs)
        spPlayers->setValue(SuperLeaguePairsSize);
    FSettingUp = false;
    ListTeamsForEntryType();
    // The player type is carried over to the new entry type and BuildBoxes fits it to the new
    // list: index 5 in a list of three becomes 2.
    SetupEntryType(PlayerTypeIndex() < cmbPlayerType->count() ? PlayerTypeIndex() : 0);
    // SetupEntryType must come first, since it fills the county player types that the limits
    // depend on. The limits can then change the team size, so boxes and saved entries are made a
    // second time.
    if (type == TRegEntryType::etCounty) {
        ApplyCountyLimits(PlayerTypeIndex());
        BuildBoxes(PlayerTypeIndex());
        RelistSavedEntries(false);
    }
}

// Resets the page for the current entry type and lists everything again. BuildBoxes runs before
// the listing and counting, because it settles the player type and the number of boxes.
void TfrmRegPl::SetupEntryType(int APlayertype)
{
    const TRegEntryType type = EntryType();
    const bool singles = type == TRegEntryType::etSingles;
    lstPlayers->setToolTip(singles ? u"Click to select a player to edit.\r\nTo delete a player permanently, select\r\n"
                                     "player by a single click and then press the DEL\r\nkey on your keyboard."_s
                                   : u"Double click to insert player at first available position\r\nor drag player "
                                     "to any position.\r\nUse drag and drop to replace a player."_s);
    if (singles)
        stBar->SetPanelText(1, QString());
    cmbTeams->setCurrentIndex(0);
    cmbTeams->setProperty("Tag", 0);
    lstPlayers->show();
    txtDisplay->clear();
    cmbDisplay->clear();
    lstSavedTeams->clear();
    chkDefT->setChecked(type == TRegEntryType::etCounty ? false : Setting::DefaultTeam.Read());

    BuildBoxes(APlayertype);
    RelistSavedEntries(false);
    if (type == TRegEntryType::etCounty)
        ListCountyTeams();
    else
        RefillPlayers(FFilter);
    ShowCounts();
    // The page names the entry type however the type was chosen, also when
    // an opener prepared the window for pairs or teams.
    pgEntry->setTabText(0, RegEntryTypeInfo(type).Text);
    actFill->setEnabled(type == TRegEntryType::etPairs);
    actAddpair->setEnabled(type == TRegEntryType::etSuperLeaguePairs);
    ShowEntryTypeCommands();
    // Relies on the order of the enum: the types numbered up to etTriples start as paid.
    // ClearEntry sets the same default for the next entry.
    if (static_cast<int>(type) <= static_cast<int>(TRegEntryType::etTriples))
        chkPaid->setChecked(true);
}

// Throws away the current entry and rebuilds the page for the entry type, the given player type
// and the size boxes. Callers that need the index afterwards should read PlayerTypeIndex again,
// since the value passed in may have been clamped.
void TfrmRegPl::BuildBoxes(int APlayertype)
{
    const TRegEntryType type = EntryType();
    const bool singles = type == TRegEntryType::etSingles;
    const bool county = type == TRegEntryType::etCounty;
    // The edited record is let go together with its fields, so that the emptied fields are no
    // longer tied to it.
    FEditedId = 0;
    for (QLineEdit* edit : {txtSuf, txtBdoId, txtSound, txtDisplay, txtSpeedReg})
        edit->clear();
    txtEntry->setText(u"0"_s);
    dtBirthdate->setDate(dtBirthdate->minimumDate());

    // The flag ends as false whatever it was before, so a caller that needs it raised after this
    // method must set it again.
    FSettingUp = true;
    cmbPlayerType->clear();
    for (const TQovListItem& item : PlayerTypesForEntryType(type, false))
        cmbPlayerType->addItem(item.Text, item.Object);
    cmbPlayerType->setCurrentIndex(std::clamp(APlayertype, 0, cmbPlayerType->count() - 1));
    FSettingUp = false;
    // Comes after the player type is selected, because MemberCount reads it.
    FBoxes.Layout(MemberCount());

    txtTeam->setText(county ? u"County"_s : u"Team"_s);
    chkDefT->setVisible(singles || type == TRegEntryType::etPairs || type == TRegEntryType::etTriples || county);
    spPlayers->setVisible(type == TRegEntryType::etSuperLeague || type == TRegEntryType::etSuperLeaguePairs);
    spCounty->setVisible(county);
    // The division matters only for county player types 0 and 1; cmbDivChange stores it under the
    // same condition.
    const bool showDivision = county && PlayerTypeIndex() <= 1;
    labDiv->setVisible(showDivision);
    cmbDiv->setVisible(showDivision);
    cmbDisplay->setVisible(county);
    txtDisplay->setVisible(!singles && !county);
    txtSpeedReg->setVisible(singles);
    labDisplay->setText(singles ? u"Full name"_s : county ? u"Team"_s : u"Display"_s);
    panSingles->setVisible(singles);
    const bool entryRow = singles || type == TRegEntryType::etPairs || type == TRegEntryType::etTriples;
    chkPaid->setVisible(entryRow);
    labEntry->setVisible(entryRow);
    txtEntry->setVisible(entryRow);
    grpTeams->setVisible(!singles);
    lstSavedTeams->setVisible(!singles);
    const bool pairs = type == TRegEntryType::etSuperLeaguePairs;
    lstPlayers->setVisible(!pairs);
    lstSLpairs->setVisible(pairs);

    // Singles use box 1 for the first name and box 2 for the last name. A box that the layout left
    // disabled is hidden along with its label.
    for (int i = 1; i <= TMemberBoxes::Count; ++i) {
        QLabel* label = plr[std::size_t(i - 1)];
        QLineEdit* box = txtPlayer[std::size_t(i - 1)];
        const bool enabled = FBoxes.Box(i).Enabled;
        label->setText(singles ? (i == 1 ? u"First name"_s : u"Last name"_s)
                               : (pairs ? u"Pair "_s : u"Player "_s) + QString::number(i));
        box->setEnabled(enabled);
        // Team boxes show players picked with an id, and typed text would have no player behind
        // it; only singles are typed in.
        box->setReadOnly(!singles);
        box->setVisible(enabled);
        label->setVisible(enabled);
    }
    ShowBoxes();
}

// Copies one way, from FBoxes to the screen, so change FBoxes first and then call this. Singles
// are left out because their names are typed into the edits and would be overwritten. The id goes
// into the Tag property.
void TfrmRegPl::ShowBoxes()
{
    if (EntryType() == TRegEntryType::etSingles)
        return;
    for (int i = 1; i <= TMemberBoxes::Count; ++i) {
        QLineEdit* box = txtPlayer[std::size_t(i - 1)];
        box->setText(FBoxes.Box(i).Text);
        box->setProperty("Tag", FBoxes.Box(i).Id);
    }
}

void TfrmRegPl::cmbPlayerTypeChange()
{
    const TRegEntryType type = EntryType();
    // Read before the switch, because BuildBoxes empties and refills the combo box.
    const int playertype = PlayerTypeIndex();
    ClearEntry();
    switch (type) {
    case TRegEntryType::etCounty:
        ApplyCountyLimits(playertype);
        BuildBoxes(playertype);
        if (cmbTeams->currentIndex() > 0 && playertype <= 1)
            ListCountySides(playertype);
        break;
    case TRegEntryType::etSixNations:
    case TRegEntryType::etCelticCup:
        BuildBoxes(playertype);
        break;
    default:
        break;
    }
    RefillPlayers(FFilter);
    RelistSavedEntries(false);
    ShowCounts();
}

// Both size boxes end up here. A new size means a new box layout, so the members picked so far are
// dropped.
void TfrmRegPl::spPlayersBottomClick()
{
    BuildBoxes(PlayerTypeIndex());
    RelistSavedEntries(false);
    ShowCounts();
}

void TfrmRegPl::cmbDisplayChange()
{
    // The first item stands for no side. For county entries txtDisplay is hidden but still carries
    // the chosen name.
    if (cmbDisplay->currentIndex() <= 0)
        txtDisplay->clear();
    else
        txtDisplay->setText(cmbDisplay->currentText());
}

void TfrmRegPl::cmbDivChange()
{
    if (PlayerTypeIndex() <= 1)
        Setting::Div.Write(cmbDiv->currentIndex());
    ClearEntry();
    ListCountyTeams();
}

void TfrmRegPl::cmdClearAClick()
{
    ClearEntry();
    // ClearEntry leaves the team box alone when the team is kept, so the tag is reset here if no
    // team is selected.
    if (cmbTeams->currentIndex() <= 0)
        cmbTeams->setProperty("Tag", 0);
    // The players picked into the boxes come back to the list.
    RefillPlayers(FFilter);
    ShowCounts();
}

void TfrmRegPl::ClearEntry()
{
    ClearEntryFields(!KeepTeam());
    if (static_cast<int>(EntryType()) <= 2)
        chkPaid->setChecked(true);
    cmbDisplay->clear();
}

// Empties the fields for the next entry, with or without the team. FBoxes is cleared before
// ShowBoxes, which copies it to the screen.
void TfrmRegPl::ClearEntryFields(bool AResetTeam)
{
    FBoxes.Clear();
    FEditedId = 0;
    ShowBoxes();
    // ShowBoxes skips singles, so the two typed names are cleared by hand.
    if (EntryType() == TRegEntryType::etSingles) {
        txtPlayer[0]->clear();
        txtPlayer[1]->clear();
    }
    for (QLineEdit* edit : {txtSound, txtBdoId, txtSuf})
        edit->clear();
    dtBirthdate->setDate(dtBirthdate->minimumDate());
    txtEntry->setText(u"0"_s);
    // The full name typed belongs to the entry just made, never to the next.
    if (!FSpeedLineTaken)
        txtSpeedReg->clear();
    // The other branch asks isHidden and not isVisible, because the latter is also false while the
    // window or its tab is not showing. County entries show cmbDisplay and so do not take the
    // team's name.
    if (AResetTeam) {
        txtDisplay->clear();
        cmbTeams->setCurrentIndex(0);
        cmbTeams->setProperty("Tag", 0);
    } else if (cmbDisplay->isHidden()) {
        // A kept team is the next entry's display name, as when it was chosen.
        txtDisplay->setText(cmbTeams->currentIndex() > 0 ? cmbTeams->currentText() : QString());
    }
    cmbDisplay->setCurrentIndex(0);
}

void TfrmRegPl::RememberBox(int ABox)
{
    // Keeps the id and not the box number, so the removal finds the same player even if the boxes
    // have changed since.
    FRememberedBox = FBoxes.Box(ABox).Id;
}

void TfrmRegPl::mnuRemClick()
{
    if (FBoxes.RemoveId(FRememberedBox))
        ShowBoxes();
}

// Messages from other windows arrive as WinMessageEvent; other events go to QWidget. A message
// counts as handled even when no case matches it.
bool TfrmRegPl::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    const auto* message = static_cast<WinMessageEvent*>(AEvent);
    switch (message->Msg) {
    case msg::registerwindow::RefillPlayers:
        RefillPlayers(TQovFilter::flTeam);
        ShowCounts();
        break;
    case msg::registerwindow::TeamsChanged: {
        // The id is taken before the list is filled again and the team is then selected by it,
        // since its index may have shifted.
        const int team = cmbTeams->currentData().toInt();
        ListTeamsOfTeamType();
        SelectTeam(team);
        break;
    }
    case msg::registerwindow::PairsSaved:
        // LParam names the entry type that was saved. Types 1 and 8 relist only a window set to
        // that same type. A saved 1 also matters to a window for super league pairs, which picks
        // its members from those pairs.
        if ((message->LParam == 1 || message->LParam == 8) && message->LParam == static_cast<int>(EntryType())) {
            RelistSavedEntries(true);
            ShowCounts();
        } else if (message->LParam == 1 && EntryType() == TRegEntryType::etSuperLeaguePairs) {
            // The pairs its members are picked from.
            RefillPlayers(FFilter);
            ShowCounts();
        }
        break;
    case msg::registerwindow::PlayersChanged:
        RefillTourFilters();
        break;
    default:
        break;
    }
    return true;
}

// Returning true swallows the event. The list viewports are dealt with first, then the Delete key
// on the lists, and what is left concerns only line edits; other objects go to the base class.
bool TfrmRegPl::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The null test is needed because the toolbar edit gets this filter before the lists are
    // created.
    for (QListWidget* list : {lstPlayers, lstSavedTeams, lstSLpairs})
        if (list && AWatched == list->viewport())
            return DeletePictureEvent(*list, *AEvent);
    if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        if (AWatched == lstPlayers) {
            actDelpExecute();
            return true;
        }
        if (AWatched == lstSavedTeams || AWatched == lstSLpairs) {
            DeleteListedEntry(*static_cast<QListWidget*>(AWatched));
            return true;
        }
    }
    auto* edit = qobject_cast<QLineEdit*>(AWatched);
    if (!edit)
        return QWidget::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        QPalette palette = edit->palette();
        // Losing the focus brings back the application's base colour, not a remembered one. The
        // case breaks instead of returning, so the edit still receives the event.
        palette.setColor(QPalette::Base,
                         AEvent->type() == QEvent::FocusIn ? FocusColour : QPalette().color(QPalette::Base));
        edit->setPalette(palette);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (edit == txtFilter) {
            txtFilterDblClick();
            return true;
        }
        if (edit == txtImpfilter) {
            txtImpfilterDblClick();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            break;
        if (edit == txtSpeedReg) {
            txtSpeedRegKeyDown();
            return true;
        }
        // In the singles name boxes Enter moves on to the next field, as Tab would.
        if (EntryType() == TRegEntryType::etSingles && edit->property("Box").toInt() > 0) {
            edit->setFocus();
            focusNextChild();
            return true;
        }
        break;
    }
    default:
        break;
    }
    // What no case has used up is offered to the drag handling first, and to the base class only
    // if that declines.
    return HandleBoxDrag(edit, AEvent) || QWidget::eventFilter(AWatched, AEvent);
}

// Opens the register as an MDI child, or as a window of its own when AArea is null. The result
// deletes itself on closing, so the caller must not delete it or keep the pointer beyond that.
TfrmRegPl* OpenPlayerRegister(QMdiArea* AArea, QObject* AHandle, int APlayertype, int AType, int APlayers)
{
    auto* window = new TfrmRegPl;
    if (AArea) {
        QMdiSubWindow* child = AArea->addSubWindow(window);
        // The attribute on the form does not cover the frame around it; without this a closed
        // frame could stay behind hidden.
        child->setAttribute(Qt::WA_DeleteOnClose);
        // Called before show(), so that the window appears already filled.
        window->Initvals(AHandle, APlayertype, AType, APlayers);
        child->show();
    } else {
        // Set before the window is shown, because changing window flags hides a visible widget.
        window->setWindowFlag(Qt::WindowStaysOnTopHint);
        window->Initvals(AHandle, APlayertype, AType, APlayers);
        FitToScreen(*window);
        window->show();
    }
    // Comes after show() in both branches, since a widget that is not visible cannot hold the
    // keyboard.
    GiveFirstBoxTheKeyboard(*window);
    return window;
}

}  // namespace qov
