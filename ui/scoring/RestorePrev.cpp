/*
 * Lists the backed-up matches and ends with a result code that tells the opener which score window
 * to use. Fill turns each backup into a list item that carries its match id, and the handlers read
 * that id back from the current item into FSelectedId, which also decides whether the resume
 * button is enabled. The opener calls Fill, runs the dialog, and reads SelectedMatchId after a
 * result of mrClassic or mrSimple. Deleting goes through the database first and the list second.
 */
#include "ui/scoring/RestorePrev.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovItemList.h"
#include "engine/scoring/MatchBackup.h"
#include "platform/Dialogs.h"
#include "storage/db/DatabaseFile.h"
#include "storage/records/QovRestore.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov {

namespace {

constexpr int kItemHeight = 18;

// The rows of the list: the window colour, every second row 0xFFF4EA, a focus
// rectangle only on the selected row while the list has the focus (the
// selection itself is not highlighted), the backup picture at the left and
// the text in black beside it.
class RestoreItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QRect rect = AOption.rect;
        const bool odd = AIndex.row() % 2 != 0;
        // The view paints its rows with one painter, so the pen set here must not leak into the
        // next row.
        APainter->save();
        // Row indexes start at 0, so the second, fourth and sixth rows are tinted. QColor takes
        // red first: EA, F4, FF is the 0xFFF4EA named above with blue in the high byte.
        APainter->fillRect(rect, odd ? QColor(0xEA, 0xF4, 0xFF) : AOption.palette.color(QPalette::Base));
        if (AOption.state.testFlag(QStyle::State_Selected) && AOption.state.testFlag(QStyle::State_HasFocus)) {
            APainter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's
            // size. Taking 1 off keeps the frame inside the row: 18 pixels high, it covers 0 to
            // 17.
            APainter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
        const QPixmap picture =
            QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(kItemHeight - 2, kItemHeight - 2);
        // One pixel above and one below a 16-pixel picture fill the row height of 18; the text
        // then starts 18 pixels from the left.
        APainter->drawPixmap(rect.left(), rect.top() + 1, picture);
        APainter->setPen(Qt::black);
        const QRect text = rect.adjusted(picture.width() + 2, 0, 0, 0);
        APainter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           AIndex.data(Qt::DisplayRole).toString());
        APainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        return {QStyledItemDelegate::sizeHint(AOption, AIndex).width(), kItemHeight};
    }
};

// Gives 0 for no item as well as for an item without a number, so callers test one value for "no
// match".
int MatchIdOf(const QListWidgetItem* AItem)
{
    return AItem ? AItem->data(Qt::UserRole).toInt() : 0;
}

}  // namespace

TfrmRestorePrev::TfrmRestorePrev(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Resume match"));
    resize(408, 283);

    labInfo = new QLabel(QStringLiteral("Double click to start or select match and then \"Resume match\""), this);
    QFont bold = labInfo->font();
    bold.setBold(true);
    labInfo->setFont(bold);
    labInfo->setAlignment(Qt::AlignCenter);

    lstMatches = new QListWidget(this);
    // The view does not take ownership of a delegate; the list as its parent frees it.
    lstMatches->setItemDelegate(new RestoreItems(lstMatches));
    // Lets the view measure one item for all, which holds because sizeHint gives every row the
    // same height.
    lstMatches->setUniformItemSizes(true);
    lstMatches->installEventFilter(this);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setToolTip(QStringLiteral("Cancel and close form"));
    cmdStart = new QToolButton(this);
    cmdStart->setText(QStringLiteral("Resume match"));
    cmdStart->setEnabled(false);
    // A press opens the menu at once; the button has no action of its own, so a resume from here
    // always names a style.
    cmdStart->setPopupMode(QToolButton::InstantPopup);
    mnuStart = new QMenu(cmdStart);
    mnuClassic = mnuStart->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                     QStringLiteral("Classic score sheet"));
    mnuLarge =
        mnuStart->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Simple score sheet"));
    cmdStart->setMenu(mnuStart);
    stBar = new QStatusBar(this);
    stBar->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdStart);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(labInfo);
    layout->addWidget(lstMatches, 1);
    layout->addLayout(buttons);
    layout->addWidget(stBar);

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // mrClassic has the same value as QDialog::Accepted, but mrSimple does not, and Cancel gives
    // 0. The opener must compare with both constants, as a test for Accepted alone would miss the
    // simple window.
    connect(mnuClassic, &QAction::triggered, this, [this] { done(mrClassic); });
    connect(mnuLarge, &QAction::triggered, this, [this] { done(mrSimple); });
    connect(lstMatches, &QListWidget::itemClicked, this, [this] { lstMatchesClick(); });
    connect(lstMatches, &QListWidget::itemSelectionChanged, this, [this] { lstMatchesClick(); });
    connect(lstMatches, &QListWidget::itemDoubleClicked, this, [this] { lstMatchesDblClick(); });
}

void TfrmRestorePrev::Fill()
{
    lstMatches->clear();
    TQovItemList backups;
    // Without a shared connection the list simply stays empty.
    if (DbConnection* connection = SharedConnection())
        TQovRestorematch(*connection).Fillrestorelist(backups);
    for (const TQovListItem& backup : backups) {
        // Built with the list as parent, the item is appended and owned by it, so the rows keep
        // the order of the backups.
        auto* item = new QListWidgetItem(backup.Text, lstMatches);
        item->setData(Qt::UserRole, backup.Object);
    }
}

int TfrmRestorePrev::SelectedMatchId() const
{
    return FSelectedId;
}

void TfrmRestorePrev::lstMatchesClick()
{
    FSelectedId = MatchIdOf(lstMatches->currentItem());
    cmdStart->setEnabled(FSelectedId != 0);
}

void TfrmRestorePrev::lstMatchesDblClick()
{
    // Reads the choice again first, so that the enabled state tested next and the id the opener
    // gets belong to the current row.
    lstMatchesClick();
    if (!cmdStart->isEnabled())
        return;
    ChoiceRequest request;
    request.text = QStringLiteral("Select score sheet style");
    request.buttons = {QStringLiteral("Classic"), QStringLiteral("Simple")};
    // The answer is used as an index into the buttons above: 0 is Classic, 1 is Simple. Any other
    // answer leaves the dialog open with the match still chosen.
    const int answer = Dialogs().choose(request);
    if (answer == 0)
        done(mrClassic);
    else if (answer == 1)
        done(mrSimple);
}

// Works on the current item. The row goes only after the database step has not failed; on an error
// the message is shown and the row stays, so the list still shows the backup.
void TfrmRestorePrev::DeleteSelected()
{
    QListWidgetItem* item = lstMatches->currentItem();
    if (!item)
        return;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"), QStringLiteral("Delete selected match from backup ?"))
        != mrYes)
        return;
    const int match = MatchIdOf(item);
    if (match == 0)
        return;
    if (DbConnection* connection = SharedConnection()) {
        if (const Result<void> deleted = DeleteBackup(match, *connection); !deleted) {
            ShowError(deleted.error());
            return;
        }
    }
    // A list item takes itself out of its list when deleted, so no takeItem is needed.
    delete item;
    // Another row, or none, is current now. Without this, FSelectedId would go on naming the
    // deleted match; with an empty list it becomes 0 and the button is disabled.
    lstMatchesClick();
}

bool TfrmRestorePrev::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lstMatches && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
        DeleteSelected();
        // True ends the key press here, so the list does not handle Delete as well; other events
        // take the normal way.
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

}  // namespace qov
