/*
 * Keeps the boxes and lists of the window in step with one TPairBuilder, FPair, which holds the
 * pair being worked on. A double click or a drop caught in the event filter leads to PutPlayer,
 * which loads the player, asks the builder whether he may stand in the place and only then shows
 * him. Saving, opening and deleting report a failure and leave FPair as it was; after success the
 * boxes are written again from it. Initvals must run before the lists are used, since it sets the
 * player type and team type they are read with.
 */
#include "ui/players/AddPairsWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "engine/players/AddPairs.h"
#include "engine/players/RegisterEntryTypes.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/records/PlayerLists.h"
#include "storage/records/QovTeam.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/NameBox.h"
#include "ui/widgets/OwnerDrawList.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/PlayerSortMenu.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qov {

namespace {

// Serves both the drawing of the pictures and the test whether a click hit the delete picture, so
// the two areas agree.
constexpr int AddPairsPictureWidth = 16;

// The stored pairs: a pair picture at the left, the delete picture at the
// right edge of every item.
TListItemDrawing SavedPairsDrawing(const QStyle& AStyle)
{
    TListItemDrawing drawing;
    drawing.Images.Width = AddPairsPictureWidth;
    for (const QStyle::StandardPixmap picture : {QStyle::SP_DirIcon, QStyle::SP_TrashIcon})
        drawing.Images.Pictures.append(AStyle.standardIcon(picture).pixmap(AddPairsPictureWidth, AddPairsPictureWidth));
    // The indexes follow the order of the loop above: 0 is the folder picture, 1 the trash can.
    drawing.ImageIndex = 0;
    drawing.RightImageIndex = 1;
    return drawing;
}

}  // namespace

TfrmAddpair::TfrmAddpair(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(u"frmAddpair"_s);
    setWindowTitle(u"Add pairs"_s);
    // Without this a child widget would not paint its own background, and the window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WinColor(13616833));
    setPalette(colours);
    BuildWindow();
    // A dialog's frame: the size does not change.
    setFixedSize(560, 420);
}

TfrmAddpair::~TfrmAddpair() = default;

// Creates the controls, then connects them at the end, when every control a handler touches
// exists. The lists stay empty until Initvals.
void TfrmAddpair::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbMain = new QToolBar(this);
    tbMain->setObjectName(u"tbMain"_s);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actClose = tbMain->addAction(u"Close"_s, this, [this] { ChildFrame(*this).close(); });
    actClose->setObjectName(u"actClose"_s);
    actSave = tbMain->addAction(u"Save"_s, this, &TfrmAddpair::SavePair);
    actSave->setObjectName(u"actSave"_s);
    actNewPair = tbMain->addAction(u"New"_s, this, &TfrmAddpair::NewPair);
    actNewPair->setObjectName(u"actNewPair"_s);
    actNewPair->setToolTip(u"Clear settings and add new pair"_s);
    tbMain->addSeparator();
    tbMain->addWidget(new QLabel(u" Team filter "_s, tbMain));
    txtFilter = new QLineEdit(u"*"_s, tbMain);
    txtFilter->setObjectName(u"txtFilter"_s);
    txtFilter->setMaxLength(10);
    txtFilter->setFixedWidth(90);
    txtFilter->setToolTip(u"Input the first characters in the team or name and then press the \"Enter\" "
                          "key.\r\nDouble click to turn off filter."_s);
    txtFilter->installEventFilter(this);
    tbMain->addWidget(txtFilter);
    chkAll = new QCheckBox(u"List all playertypes"_s, tbMain);
    chkAll->setObjectName(u"chkAll"_s);
    tbMain->addWidget(chkAll);
    layout->addWidget(tbMain);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    lstPlayers = new QListWidget(this);
    lstPlayers->setObjectName(u"lstPlayers"_s);
    lstPlayers->setAlternatingRowColors(true);
    lstPlayers->setDragEnabled(true);
    lstPlayers->setDragDropMode(QAbstractItemView::DragOnly);
    body->addWidget(lstPlayers, 1);

    auto* right = new QVBoxLayout;
    auto* fields = new QFormLayout;
    cmbPlayerType = new QComboBox(this);
    cmbPlayerType->setObjectName(u"cmbPlayerType"_s);
    fields->addRow(u"Player type"_s, cmbPlayerType);
    cmbTeams = new QComboBox(this);
    cmbTeams->setObjectName(u"cmbTeams"_s);
    fields->addRow(u"TEAM"_s, cmbTeams);
    txtDisplay = new QLineEdit(this);
    txtDisplay->setObjectName(u"txtDisplay"_s);
    LimitNameBox(*txtDisplay, 40);
    txtDisplay->setToolTip(u"Teams display name (Example: \"Devon Ladies A\")"_s);
    fields->addRow(u"Display"_s, txtDisplay);
    for (int place = 0; place < TPairBuilder::Places; ++place) {
        auto* box = new QLineEdit(this);
        box->setObjectName(u"txtPlayer%1"_s.arg(place + 1));
        // The name can't be typed: only PutPlayer and ShowPair write it, so the box shows what
        // FPair holds.
        box->setReadOnly(true);
        box->setMaxLength(40);
        box->setPlaceholderText(u"Drag and drop into this box"_s);
        // The tag is the place counted from 0, while names and labels count from 1: place 0 is
        // txtPlayer1, "Player 1". The event filter reads the tag to know where a drop belongs.
        box->setProperty("Tag", place);
        box->setAcceptDrops(true);
        box->installEventFilter(this);
        txtPlayer.at(std::size_t(place)) = box;
        fields->addRow(u"Player %1"_s.arg(place + 1), box);
    }
    right->addLayout(fields);
    right->addWidget(new QLabel(u"Pairs"_s, this));
    lstSavedTeams = new QListWidget(this);
    lstSavedTeams->setObjectName(u"lstSavedTeams"_s);
    // The view does not own its delegate, so the list is also made its parent and deletes it.
    lstSavedTeams->setItemDelegate(new TOwnerDrawItems(SavedPairsDrawing(*style()), lstSavedTeams));
    // Mouse moves arrive without a pressed button only with tracking on; the hand cursor over the
    // delete picture depends on them.
    lstSavedTeams->setMouseTracking(true);
    lstSavedTeams->viewport()->installEventFilter(this);
    right->addWidget(lstSavedTeams, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(120);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    connect(chkAll, &QCheckBox::clicked, this, &TfrmAddpair::FillPlayers);
    connect(txtFilter, &QLineEdit::returnPressed, this, &TfrmAddpair::FillPlayers);
    // The index is taken as the player type itself, so the entries must stand in the order of the
    // types. The type goes into FPair first because both fills read it from there.
    connect(cmbPlayerType, &QComboBox::activated, this, [this](int AIndex) {
        FPair.SetPlayertype(AIndex);
        FillPairs();
        FillPlayers();
    });
    connect(cmbTeams, &QComboBox::activated, this, &TfrmAddpair::TeamChosen);
    // textEdited comes only from typing, not from setText, so names written by the code do not
    // come back through here.
    connect(txtDisplay, &QLineEdit::textEdited, this, [this](const QString& AText) {
        FPair.SetDisplay(AText);
        UpdateSave();
    });
    // A double click picks the item under the pointer.
    connect(lstPlayers, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* AItem) {
        lstPlayers->setCurrentItem(AItem);
        PlayerDoubleClicked();
    });
    // itemClicked carries no position, so the test uses the point the event filter kept from the
    // last press.
    connect(lstSavedTeams, &QListWidget::itemClicked, this, [this] {
        if (IsDeleteClick(*lstSavedTeams, FSavedPress.x(), AddPairsPictureWidth))
            DeleteSavedPair();
    });
    // A double click on the delete picture is left out here, otherwise the pair would be opened as
    // well as offered for deletion.
    connect(lstSavedTeams, &QListWidget::itemDoubleClicked, this, [this] {
        if (!IsDeleteClick(*lstSavedTeams, FSavedPress.x(), AddPairsPictureWidth))
            OpenSavedPair();
    });
    UpdateSave();
}

// The order matters: the team type and the new FPair are set before the fills, which read them.
// Any pair being built is dropped. Setting the combo's index from code does not emit activated, so
// the lists are filled just once, below.
void TfrmAddpair::Initvals(int ATeamtype, int APlayertype)
{
    FTeamtype = ATeamtype;
    FPair = TPairBuilder(APlayertype);
    cmbPlayerType->clear();
    for (const TQovListItem& type : PlayerTypesForEntryType(TRegEntryType::etPairs, false))
        cmbPlayerType->addItem(type.Text, type.Object);
    cmbPlayerType->setCurrentIndex(APlayertype);
    FillTeams();
    FillPairs();
    FillPlayers();
}

// A failed read is shown, and the combo is still filled with what the list holds. Index 0 is
// chosen, which TeamChosen treats as no team.
void TfrmAddpair::FillTeams()
{
    TQovStringList teams;
    const Result<void> filled = ListTeams(teams, FTeamtype, true, FConnection);
    if (!filled)
        ShowError(filled.error());
    ShowItemsInCombo(*cmbTeams, teams, 0);
}

// The stars are taken out of the filter before it is passed on: "Dev*" searches for "Dev", and "*"
// alone leaves an empty filter. With "List all playertypes" ticked the type is passed as -1 in
// place of the pair's own.
void TfrmAddpair::FillPlayers()
{
    TQovStringList players;
    const Result<void> filled =
        ListPlayers(players, TQovFilter::flTeam, chkAll->isChecked() ? -1 : FPair.Playertype(), ReadPlayerSortOrder(),
                    QString(txtFilter->text()).remove(u'*'), TTeam::Teamlisttype(FTeamtype), true, FConnection);
    if (!filled)
        ShowError(filled.error());
    ShowItemsInListBox(*lstPlayers, players);
    ShowCounts();
}

void TfrmAddpair::FillPairs()
{
    TQovStringList pairs;
    const Result<void> filled = ListEntries(pairs, FPair.Playertype(), 0, TListfilltype::lfPairs, true, FConnection);
    if (!filled)
        ShowError(filled.error());
    ShowItemsInListBox(*lstSavedTeams, pairs);
    ShowCounts();
}

// Counts what the two lists hold at this moment, so it has to be called again after every fill or
// removal.
void TfrmAddpair::ShowCounts()
{
    ShowPlayerTeamCounts(*stBar, lstPlayers, lstSavedTeams);
}

QString TfrmAddpair::StatusText(int APanel) const
{
    return stBar->PanelText(APanel);
}

// Must follow each change to FPair, as the builder alone decides whether the pair can be saved.
void TfrmAddpair::UpdateSave()
{
    actSave->setEnabled(FPair.CanSave());
}

// FOwner is a QPointer and turns null when the owner is destroyed, so a window that outlives its
// owner sends nothing.
void TfrmAddpair::TellOwner()
{
    if (FOwner)
        SendMessage(FOwner, msg::registerwindow::PairsSaved, 0, 1);
}

// The first entry, or none at all, empties the display name. For a real team the builder gets the
// id and the title, and the box then shows the display name the builder gives back.
void TfrmAddpair::TeamChosen()
{
    if (cmbTeams->currentIndex() <= 0) {
        FPair.SetDisplay(QString());
        txtDisplay->clear();
    } else {
        FPair.SetTeam(ComboItemId(*cmbTeams, cmbTeams->currentIndex()), cmbTeams->currentText());
        txtDisplay->setText(FPair.Display());
    }
    UpdateSave();
}

// Loads the player and checks him before anything changes, so after an error or a refusal the pair
// and its boxes are as before and the result is empty.
std::optional<TPairMember> TfrmAddpair::PutPlayer(int APlace, int APlayerId)
{
    const Result<TPairMember> member = LoadPairMember(FConnection, APlayerId);
    if (!member) {
        ShowError(member.error());
        return std::nullopt;
    }
    // An empty text means the player may take the place; otherwise it is the reason shown to the
    // operator.
    if (const QString refusal = FPair.PlaceRefusal(member.value().Id, member.value().Name, APlace);
        !refusal.isEmpty()) {
        ShowError(refusal);
        return std::nullopt;
    }
    if (FPair.Place(APlace, member.value().Id, member.value().Name, member.value().TeamId, member.value().TeamName))
        txtDisplay->setText(FPair.Display());
    txtPlayer.at(std::size_t(APlace))->setText(member.value().Name);
    // The combo follows the pair's team only while no team is chosen, so a choice already made is
    // kept. A team that is not listed gives -1 and leaves the combo alone.
    if (cmbTeams->currentIndex() < 1) {
        const int team = cmbTeams->findData(FPair.TeamId());
        if (team >= 0)
            cmbTeams->setCurrentIndex(team);
    }
    UpdateSave();
    return member.value();
}

// Fills the first free place. FreePlace gives a negative number when there is none, and the
// operator is then told that the pair is full.
void TfrmAddpair::PlayerDoubleClicked()
{
    const int row = lstPlayers->currentRow();
    if (row < 0)
        return;
    const int place = FPair.FreePlace();
    if (place < 0) {
        ShowError(PairFullText());
        return;
    }
    // The id is read before the player is placed, because filling the list again below makes the
    // row number meaningless.
    const int id = ListBoxItemId(*lstPlayers, row);
    const std::optional<TPairMember> member = PutPlayer(place, id);
    if (!member)
        return;
    // The partner is offered from the same team.
    if (txtFilter->text() == u"*"_s) {
        // Setting the text does not emit returnPressed, so the list has to be filled explicitly. A
        // filter the operator typed himself is not replaced.
        txtFilter->setText(member->TeamName);
        FillPlayers();
    }
    // The player leaves the list, also when it was just filled again.
    RemoveListBoxId(*lstPlayers, id);
    ShowCounts();
}

// Uses the current row of the player list instead of the dropped data. The player stays in the
// list here, unlike after a double click.
void TfrmAddpair::DropOnPlace(int APlace)
{
    const int row = lstPlayers->currentRow();
    if (row >= 0)
        PutPlayer(APlace, ListBoxItemId(*lstPlayers, row));
}

// Writes every box from FPair. These calls do not emit textEdited or activated, so nothing flows
// back into the pair.
void TfrmAddpair::ShowPair()
{
    for (int place = 0; place < TPairBuilder::Places; ++place)
        txtPlayer.at(std::size_t(place))->setText(FPair.At(place).Name);
    txtDisplay->setText(FPair.Display());
    const int team = cmbTeams->findData(FPair.TeamId());
    // Falls back to entry 0 when the pair has no team or its team is not in the combo, for which
    // findData gives -1.
    cmbTeams->setCurrentIndex(FPair.TeamId() > 0 && team >= 0 ? team : 0);
    UpdateSave();
}

void TfrmAddpair::ClearPair()
{
    FPair.Clear();
    ShowPair();
}

// After an error the pair stays in the boxes to be corrected. After success the boxes are emptied
// before the stored pairs are read again.
void TfrmAddpair::SavePair()
{
    const Result<int> saved = SaveBuiltPair(FConnection, FPair);
    if (!saved) {
        ShowError(saved.error());
        return;
    }
    ClearPair();
    FillPairs();
    TellOwner();
}

// The question comes only for a changed pair. Any answer but Yes drops the changes and goes
// straight to the empty pair.
void TfrmAddpair::NewPair()
{
    if (FPair.Changed() && AskYesNo(u"Yes"_s, u"No"_s, u"Pair changed, save to database?"_s) == mrYes) {
        const Result<int> saved = SaveBuiltPair(FConnection, FPair);
        if (!saved) {
            // The pair stays as it is, to be mended and saved again.
            ShowError(saved.error());
            return;
        }
        FillPairs();
        TellOwner();
    }
    ClearPair();
}

void TfrmAddpair::OpenSavedPair()
{
    const int id = ListBoxItemId(*lstSavedTeams, lstSavedTeams->currentRow());
    if (id <= 0)
        return;
    // Loads into a builder of its own, so a failed load leaves the pair in the boxes untouched.
    TPairBuilder opened(FPair.Playertype());
    if (const Result<void> loaded = LoadBuiltPair(FConnection, id, opened); !loaded) {
        ShowError(loaded.error());
        return;
    }
    FPair = opened;
    ShowPair();
}

// The item is removed only after the database has deleted the pair, so the list never loses a pair
// that is still stored.
void TfrmAddpair::DeleteSavedPair()
{
    const int row = lstSavedTeams->currentRow();
    const int id = ListBoxItemId(*lstSavedTeams, row);
    if (id <= 0 || AskYesNo(u"Yes"_s, u"Cancel"_s, u"Delete pair from database permanently?"_s) != mrYes)
        return;
    if (const Result<void> deleted = DeleteBuiltPair(FConnection, id); !deleted) {
        ShowError(deleted.error());
        return;
    }
    // takeItem hands the item over to the caller, who has to delete it.
    delete lstSavedTeams->takeItem(row);
    ClearPair();
    ShowCounts();
    TellOwner();
}

bool TfrmAddpair::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The filter already watches other boxes while the window is being built, before this list
    // exists, hence the null test.
    if (lstSavedTeams && AWatched == lstSavedTeams->viewport()) {
        if (AEvent->type() == QEvent::MouseMove)
            ShowHandCursor(*lstSavedTeams, static_cast<QMouseEvent*>(AEvent)->position().toPoint().x(),
                           AddPairsPictureWidth);
        else if (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick)
            FSavedPress = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
        // The event goes on to the list, which needs it to select the item and emit its click
        // signals. The point is already kept by then.
        return false;
    }
    if (AWatched == txtFilter && AEvent->type() == QEvent::MouseButtonDblClick) {
        txtFilter->setText(u"*"_s);
        FillPlayers();
        // Swallowed, so that the line edit does not also select a word.
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(AWatched);
    if (!box || box == txtFilter)
        return QWidget::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(AEvent);
        // A drag from another program has no source widget, so both casts give null and it is
        // ignored.
        if (qobject_cast<QListWidget*>(drag->source()) || qobject_cast<QLineEdit*>(drag->source()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // The box must not handle the event itself: being read-only, it would refuse the drag.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(AEvent);
        // Only a drag from the player list places a player, since DropOnPlace reads that list's
        // current row.
        if (drop->source() == lstPlayers)
            DropOnPlace(box->property("Tag").toInt());
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QWidget::eventFilter(AWatched, AEvent);
    }
}

TfrmAddpair* OpenAddPairs(QMdiArea* AArea, DbConnection& AConnection, QObject* AOwner, int APlayertype,
                          int ATeamtype)
{
    auto* window = new TfrmAddpair(AConnection);
    // Initvals takes the team type first, the reverse of this function's parameters; both are int,
    // so a swap would compile unnoticed.
    window->Initvals(ATeamtype, APlayertype);
    window->SetOwner(AOwner);
    ShowCentredChild(*window, AArea);
    return window;
}

}  // namespace qov
