/*
 * Runs the dialog that lists the stored chains, shows the matches of the selected one, makes new
 * chains and deletes matches from them. The free functions at the end build the window on the
 * stack and send it msg::matchcue::Init before running it; event passes the two numbers to
 * Initialise, which fills the combo boxes. A selection in cmdCue then leads through cmdCueChange
 * to FillChainMatches, which loads lstCue and FEntries side by side. Row 0 of cmdCue is a
 * placeholder, so a chain counts as chosen from index 1 on.
 */
#include "ui/scoring/MatchCueWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/MatchLogLists.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "ui/widgets/OwnerDrawList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>

namespace qov {

namespace {

// The window's picture of a chained item: two links of a chain.
TListImages ChainPictures()
{
    // Two links of 8 by 5 pixels start 5 pixels apart, so they overlap by 3 (x 6.5 to 9.5) and
    // look joined.
    QPixmap link(16, 16);
    link.fill(Qt::transparent);
    QPainter painter(&link);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.6));
    painter.drawRoundedRect(QRectF(1.5, 5.5, 8, 5), 2.5, 2.5);
    painter.drawRoundedRect(QRectF(6.5, 5.5, 8, 5), 2.5, 2.5);
    // The painter has to let go of the pixmap before the pixmap is copied into the result.
    painter.end();
    return {{link}, link.width() + 2};
}

// AHeadingLimit is the index of the last row written plain: 0 covers just the placeholder, 2
// covers rows 0 to 2.
TListItemDrawing ChainDrawing(int AHeadingLimit, int ABoldLength)
{
    TListItemDrawing drawing;
    drawing.Images = ChainPictures();
    drawing.HeadingLimit = AHeadingLimit;
    drawing.BoldLength = ABoldLength;
    // Windows colours keep red in the lowest byte, so this value is red and not blue.
    drawing.BoldColor = WinColor(0x000000FF);
    return drawing;
}

// The lists are owner-drawn with the chain picture: a chain item shows its
// date (10 characters) and a match item its number (2) in bold red; the
// placeholder item 0 of the combo boxes and the first three chained matches
// are written plain.
void OwnerDraw(QComboBox& ABox, int ABoldLength)
{
    // setItemDelegate takes no ownership; the box as parent deletes the delegate.
    ABox.setItemDelegate(new TOwnerDrawItems(ChainDrawing(0, ABoldLength), &ABox));
}

// The object stored with each item is what SelectedCue later reads as the chain id. Adding the
// first item to an empty box makes it current and emits a change signal, so a caller that doesn't
// want that must block signals.
void FillCombo(QComboBox& ABox, const TQovItemList& AItems)
{
    ABox.clear();
    for (const TQovListItem& item : AItems)
        ABox.addItem(item.Text, item.Object);
}

}  // namespace

TfrmMatchcue::TfrmMatchcue(DbConnection& AConnection, QWidget* AParent) : QDialog(AParent), FConnection(AConnection)
{
    setWindowTitle(QStringLiteral("Super League - Match Chain"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // Windows colour 13616833 ($00CFC5C1).
    palette.setColor(QPalette::Window, QColor(0xC1, 0xC5, 0xCF));
    setPalette(palette);
    resize(460, 330);

    auto* cueCaption = new QLabel(QStringLiteral("Select chain"), this);
    cueCaption->setGeometry(10, 10, 100, 17);
    cmdCue = new QComboBox(this);
    cmdCue->setGeometry(110, 8, 250, 22);
    auto* listCaption = new QLabel(QStringLiteral("Chained\r\nmatches"), this);
    listCaption->setGeometry(10, 40, 100, 34);
    lstCue = new QListWidget(this);
    lstCue->setGeometry(110, 40, 250, 180);
    // The key press goes to the focused list and not to the dialog, so Delete has to be caught
    // through a filter.
    lstCue->installEventFilter(this);
    auto* matchesCaption = new QLabel(QStringLiteral("Chained to"), this);
    matchesCaption->setGeometry(10, 232, 100, 17);
    cmdMatches = new QComboBox(this);
    cmdMatches->setGeometry(110, 230, 250, 22);
    cmdMatches->setEnabled(false);

    actNew = new QAction(QStringLiteral("New"), this);
    cmdVisGeb = new QPushButton(QStringLiteral("New"), this);
    cmdVisGeb->setGeometry(370, 8, 80, 25);
    connect(cmdVisGeb, &QPushButton::clicked, actNew, &QAction::trigger);
    connect(actNew, &QAction::triggered, this, [this] { actNewExecute(); });
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setGeometry(370, 230, 80, 25);
    cmdOk->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(370, 262, 80, 25);
    // AddMatch accepts only result 1; Cancel's 2 and the 0 of the Escape key both mean that no
    // chain was chosen.
    connect(cmdOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(2); });

    chkShowLegs = new QCheckBox(QStringLiteral("Show total legs won"), this);
    chkShowLegs->setToolTip(QStringLiteral("Show total number of legs won instead of sets\r\nin a Super League match"));
    chkShowLegs->setGeometry(110, 262, 200, 17);
    chkShowLegs->hide();
    stBar = new QStatusBar(this);
    stBar->setGeometry(0, 308, 460, 22);
    stBar->setSizeGripEnabled(false);

    OwnerDraw(*cmdCue, 10);
    OwnerDraw(*cmdMatches, 2);
    lstCue->setItemDelegate(new TOwnerDrawItems(ChainDrawing(2, 2), lstCue));

    // Connected last, because cmdCueChange uses lstCue, cmdMatches and cmdOk, which must exist by
    // then.
    connect(cmdCue, &QComboBox::currentIndexChanged, this, [this] { cmdCueChange(); });
}

void TfrmMatchcue::Initialise(int AWParam, int ALParam)
{
    // Browsing leaves iMatchId at 0, which also turns actNewExecute into a no-op.
    if (AWParam == msg::matchcue::Browse) {
        iPlayerType = 0;
        iMatchId = 0;
    } else {
        iPlayerType = AWParam;
        iMatchId = ALParam;
    }
    TQovItemList matches;
    if (const Result<void> filled = FillAppendMatchList(matches, iPlayerType, iMatchId, FConnection); !filled)
        ShowError(filled.error());
    FillCombo(*cmdMatches, matches);
    cmdMatches->setCurrentIndex(0);
    cmdMatches->setEnabled(false);

    TQovItemList chains;
    if (const Result<void> listed = TQovMatchCue::FillCueList(chains, FConnection); !listed)
        ShowError(listed.error());
    {
        // Filling the box and selecting the placeholder stay silent, so the chain's matches are
        // not read for these intermediate states.
        const QSignalBlocker quiet(cmdCue);
        FillCombo(*cmdCue, chains);
        cmdCue->setCurrentIndex(0);
    }
    // Selected outside the blocker on purpose: the signal runs cmdCueChange, which fills lstCue
    // and enables OK. With the placeholder and one chain the count is 2 and that chain is
    // selected; with the placeholder alone nothing happens and OK stays disabled.
    if (cmdCue->count() >= 2)
        cmdCue->setCurrentIndex(1);
}

int TfrmMatchcue::SelectedCue() const
{
    // Both the placeholder (index 0) and an empty box (index -1) give 0.
    return cmdCue->currentIndex() >= 1 ? cmdCue->currentData().toInt() : 0;
}

void TfrmMatchcue::cmdCueChange()
{
    const int index = cmdCue->currentIndex();
    // The match list is enabled only for the chain made in this window; the test against 0 keeps
    // the placeholder from matching an unset iNewId.
    cmdMatches->setEnabled(index >= 1 && iNewId != 0 && SelectedCue() == iNewId);
    FillChainMatches(SelectedCue());
    cmdOk->setEnabled(index >= 1);
}

void TfrmMatchcue::FillChainMatches(int ACueId)
{
    // Row n of lstCue belongs to FEntries[n], and DeleteSelectedEntry relies on it. Both are
    // emptied before the read, so a failed read leaves no stale rows behind.
    lstCue->clear();
    FEntries.clear();
    if (ACueId == 0)
        return;
    Result<std::vector<TQovMatchcueData>> entries = TQovMatchCue::FillMatchCueList(ACueId, FConnection);
    if (!entries) {
        ShowError(entries.error());
        return;
    }
    FEntries = entries.take();
    for (const TQovMatchcueData& entry : FEntries)
        lstCue->addItem(entry.Text());
}

void TfrmMatchcue::actNewExecute()
{
    // A chain is made only on behalf of a match, whose title is offered as the default below.
    if (iMatchId <= 0)
        return;
    TQovMatchlog match(FConnection);
    if (const Result<bool> found = match.FillMatchData(iMatchId, false); !found) {
        ShowError(found.error());
        return;
    }
    const std::optional<QString> title =
        Dialogs().inputText({QStringLiteral("Set cue title"), QStringLiteral("Title"), match.MatchTitle});
    if (!title)
        return;
    TQovMatchCue cue;
    cue.Title = *title;
    const Result<int> saved = cue.Save(FConnection);
    if (!saved) {
        ShowError(saved.error());
        return;
    }
    iNewId = saved.value();
    // The new chain goes behind the placeholder, so that it counts as a
    // chosen chain.
    const QSignalBlocker quiet(cmdCue);
    cmdCue->insertItem(1, cue.Title, iNewId);
    cmdCue->setCurrentIndex(1);
    // With the signal blocked cmdCueChange does not run, so its results are set by hand; the lists
    // are simply emptied instead of being read for the new chain.
    cmdMatches->setEnabled(true);
    lstCue->clear();
    FEntries.clear();
    cmdOk->setEnabled(true);
}

void TfrmMatchcue::DeleteSelectedEntry()
{
    const int row = lstCue->currentRow();
    // currentRow is -1 when no row is current.
    if (row < 0 || row >= int(FEntries.size()))
        return;
    if (AskYesNo(QStringLiteral("Delete"), QStringLiteral("Cancel"), QStringLiteral("Delete match from cue?"))
        != mrYes)
        return;
    if (Result<void> deleted = TQovMatchcueData::DeleteFromId(FEntries[std::size_t(row)].Id, FConnection);
        !deleted) {
        ShowError(deleted.error());
        return;
    }
    // Reading the chain again keeps the list and FEntries in step after the deletion.
    FillChainMatches(SelectedCue());
}

bool TfrmMatchcue::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lstCue && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        DeleteSelectedEntry();
        // The key counts as handled, so the list does not see it too.
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

bool TfrmMatchcue::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QDialog::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::matchcue::Init)
        Initialise(int(message->WParam), int(message->LParam));
    // Window messages with another number are swallowed here and do not reach QDialog.
    return true;
}

int AddMatch(int APlayerType, int AMatchId, DbConnection& AConnection)
{
    TfrmMatchcue window(AConnection);
    SendMessage(&window, msg::matchcue::Init, APlayerType, AMatchId);
    if (Dialogs().runDialog(window) != 1)
        return 0;
    // The window is a local object and still exists after it was closed, so its selection can be
    // read.
    return window.SelectedCue();
}

void ShowCueEditor(DbConnection& AConnection)
{
    TfrmMatchcue window(AConnection);
    // The dialog's result is ignored: deletions are carried out at once and do not wait for OK.
    SendMessage(&window, msg::matchcue::Init, msg::matchcue::Browse, 0);
    Dialogs().runDialog(window);
}

int ChainNewMatch(int AMatchId, int APlayerType, DbConnection& AConnection)
{
    const Result<bool> empty = TQovMatchCue::IsCueEmpty(AConnection);
    if (!empty) {
        ShowError(empty.error());
        return 0;
    }
    if (empty.value()) {
        if (Result<int> made = TQovMatchCue::AddMatchToEmptyCue(AMatchId, AConnection); !made) {
            ShowError(made.error());
            return 0;
        }
        // -1 tells the caller that a chain was made without asking; 0 stands for a failure or no
        // choice.
        return -1;
    }
    return AddMatch(APlayerType, AMatchId, AConnection);
}

}  // namespace qov
