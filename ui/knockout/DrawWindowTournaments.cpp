// The tournament window's tournaments: the list (open, new, re-date, count,
// delete, imports of new tournaments) and the draw commands of the tool bar
// that leave the "Draw" page's sheets to the page.

#include "ui/knockout/DrawWindow.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/knockout/DrawRows.h"
#include "ui/knockout/DrawExchangeCommands.h"
#include "ui/knockout/DrawFileCommands.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/NewTournamentDialog.h"
#include "ui/knockout/TournamentStatsPage.h"
#include "ui/knockout/TourplayersWindow.h"
#include "ui/widgets/PickListControls.h"
#include "ui/widgets/ShownText.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Painting, the hand cursor and the click tests all use this width, so the picture and the area
// that reacts to the mouse change together.
constexpr int DeletePictureWidth = 16;
// The least room for the date; a wider date pushes the name further right.
constexpr int DateWidth = 70;
// Each row carries its tournament's id under this role and its date text under the next one,
// Qt::UserRole + 1, where the painter reads it.
constexpr int IdRole = Qt::UserRole;

// The words of the player types in the list.
QString PlayertypeWord(int APlayertype)
{
    // The position in the list is the player type's number, 0 for "Mens" up to 6 for "Mixed
    // Triples", so the order must not change.
    const QStringList words{QStringLiteral("Mens"),        QStringLiteral("Women"),
                            QStringLiteral("Boys"),        QStringLiteral("Girls"),
                            QStringLiteral("Mixed Youth"), QStringLiteral("Mixed Pairs"),
                            QStringLiteral("Mixed Triples")};
    // value() gives an empty string for a number outside the list, where an index operator would
    // not be allowed.
    return words.value(APlayertype);
}

// What a row of the list says after its date.
QString TournamentRowText(const TQovTournaments& ATournament)
{
    // A singles draw of 32 places reads "Club Cup (32 players) - Saturday (Mens)"; a team draw
    // ends in "(Teams)" instead, without the player type.
    QString text = ATournament.Tournamentname + QStringLiteral(" (") +
                   QString::number(PlacesOfSize(ATournament.Drawtype)) + QStringLiteral(" players) - ") +
                   ATournament.Desc;
    if (ATournament.Matchtype == tmTeams)
        return text + QStringLiteral(" (Teams)");
    return text + QStringLiteral(" (") + PlayertypeWord(ATournament.Playertype) + u')';
}

// The delete picture of a row: a small dustbin.
void PaintDeletePicture(QPainter& APainter, const QRect& ARect)
{
    // Pen, brush and antialiasing are put back at the end, since the view paints further rows with
    // the same painter.
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x80, 0x20, 0x20);
    APainter.setPen(QPen(ink, 1.2));
    APainter.setBrush(QColor(0xF0, 0xD8, 0xD8));
    // All measures are fractions of the rectangle, so the picture scales with it. At 16 pixels the
    // bin starts 0.25 * 16 = 4 pixels in and is 8 wide.
    const QRectF box(ARect);
    const qreal w = box.width();
    const qreal h = box.height();
    // Lid with its handle, then the bin with three ribs.
    APainter.drawLine(QPointF(box.left() + w * 0.15, box.top() + h * 0.22), QPointF(box.right() - w * 0.15, box.top() + h * 0.22));
    APainter.drawRect(QRectF(box.left() + w * 0.4, box.top() + h * 0.08, w * 0.2, h * 0.14));
    APainter.drawRect(QRectF(box.left() + w * 0.25, box.top() + h * 0.3, w * 0.5, h * 0.62));
    for (const qreal x : {0.4, 0.5, 0.6})
        APainter.drawLine(QPointF(box.left() + w * x, box.top() + h * 0.4), QPointF(box.left() + w * x, box.top() + h * 0.82));
    APainter.restore();
}

// The rows of the tournament list: alternate colours, the date in bold,
// the name with the draw's size, description and player type, and the
// delete picture at the right edge.
class TournamentListPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole row itself rather than calling the base class. The order matters: the
    // background first, then the texts and the dustbin, and the selection frame last.
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QRect rect = AOption.rect;
        const bool selected = AOption.state.testFlag(QStyle::State_Selected);
        QColor background = AIndex.row() % 2 == 1 ? QColor(0xEA, 0xF4, 0xFF) : AOption.palette.color(QPalette::Base);
        // The selection colour overrides the alternate row colour. It is lightened because the
        // text stays black on it.
        if (selected)
            background = AOption.palette.color(QPalette::Highlight).lighter(170);
        APainter->fillRect(rect, background);
        APainter->setPen(Qt::black);
        const QString date = AIndex.data(Qt::UserRole + 1).toString();
        const QString text = AIndex.data(Qt::DisplayRole).toString();
        // A row without a tournament shows its plain text, with no date and no dustbin.
        // SelectedTournament gives nullptr for such a row, so clicks on it do nothing either.
        if (AIndex.data(IdRole).toInt() <= 0) {
            APainter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
            return;
        }
        QFont bold = AOption.font;
        bold.setBold(true);
        APainter->setFont(bold);
        APainter->drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, date);
        // The name starts 70 pixels on, or after a date that is wider.
        const int textLeft = 4 + std::max(DateWidth, QFontMetrics(bold).horizontalAdvance(date) + 8);
        // A date 50 pixels wide leaves the name at 4 + 70 = 74; one of 80 moves it to 4 + 88 = 92.
        // On the right 20 pixels stay free for the dustbin, and a longer text is cut with an
        // ellipsis.
        const QRect textRect = rect.adjusted(textLeft, 0, -(DeletePictureWidth + 4), 0);
        APainter->setFont(AOption.font);
        APainter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                           QFontMetrics(AOption.font).elidedText(text, Qt::ElideRight, textRect.width()));
        // Centred in height, with two pixels free at the right: in a row covering pixels 0 to 299
        // it takes 282 to 297.
        PaintDeletePicture(*APainter, QRect(rect.right() - DeletePictureWidth - 1,
                                            rect.top() + (rect.height() - DeletePictureWidth) / 2, DeletePictureWidth,
                                            DeletePictureWidth));
        if (selected) {
            APainter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and
            // height, so both are reduced to keep the frame inside the row.
            APainter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
        // At least 20 pixels, so that the dustbin of 16 has two pixels above and below it even
        // with a small font.
        size.setHeight(std::max(size.height(), DeletePictureWidth + 4));
        return size;
    }
};

}  // namespace

// Sets up the list's look, its mouse handling and its context menu. The list must exist already,
// and FExchange must be there by the time the export command is used.
void TfrmDraw::HookTournamentList()
{
    lstTournaments->setFrameShape(QFrame::NoFrame);
    lstTournaments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstTournaments->setItemDelegate(new TournamentListPainter(lstTournaments));
    // Without tracking, move events arrive only while a button is held, and the hand cursor over
    // the dustbin would not follow the mouse.
    lstTournaments->setMouseTracking(true);
    // The mouse events of an item view go to its viewport, so the filter has to sit there and not
    // on the list.
    lstTournaments->viewport()->installEventFilter(this);
    lstTournaments->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuExpdraw = new QMenu(this);
    mnuEport = mnuExpdraw->addAction(QStringLiteral("Export selected draw to file"));
    connect(mnuEport, &QAction::triggered, this, [this] { FExchange->ExportSelectedDraw(SelectedTournament()); });
    mnuExpdraw->addSeparator();
    mnuListView = mnuExpdraw->addAction(QStringLiteral("List view selected draw"));
    mnuListView->setToolTip(QStringLiteral("Open the draw in list view in a separate window"));
    // Disabled until ConnectPrintCommands gives it its handler and enables it.
    mnuListView->setEnabled(false);
    connect(mnuExpdraw->addAction(QStringLiteral("Change date")), &QAction::triggered, this,
            &TfrmDraw::ChangeDateOfSelected);
    mnuExpdraw->addSeparator();
    connect(mnuExpdraw->addAction(QStringLiteral("Count players in draw")), &QAction::triggered, this,
            &TfrmDraw::CountPlayersOfSelected);
    mnuExpdraw->addSeparator();
    mnuDelT = mnuExpdraw->addAction(QStringLiteral("Delete selected tournament"));
    connect(mnuDelT, &QAction::triggered, this, &TfrmDraw::DeleteSelected);
    mnuExpdraw->addSeparator();
    QAction* importText = mnuExpdraw->addAction(QStringLiteral("Import draw from textfile"));
    importText->setToolTip(QStringLiteral("Import and create a draw from a text file"));
    connect(importText, &QAction::triggered, this, &TfrmDraw::ImportTextDrawCommand);
    connect(lstTournaments, &QListWidget::customContextMenuRequested, this, &TfrmDraw::ListMenuRequested);
    // The signal brings the item but not where it was hit. The position comes from FListPress,
    // which eventFilter stores at the press before this signal is sent.
    connect(lstTournaments, &QListWidget::itemClicked, this, [this] { ListClicked(FListPress); });
    connect(lstTournaments, &QListWidget::itemDoubleClicked, this, [this] { ListDoubleClicked(FListPress); });
}

bool TfrmDraw::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == tBarFiles && AEvent->type() == QEvent::Enter)
        UpdateFacebookCommand();
    // This reads lstTournaments for whichever object is watched, so the list must be built before
    // events reach this filter.
    if (AWatched == lstTournaments->viewport()) {
        switch (AEvent->type()) {
        case QEvent::MouseMove:
            ShowHandCursor(*lstTournaments, static_cast<QMouseEvent*>(AEvent)->position().toPoint().x(),
                           DeletePictureWidth);
            break;
        case QEvent::MouseButtonPress:
        // The second press of a double click arrives as this event and not as a press, so it has
        // to update the position as well.
        case QEvent::MouseButtonDblClick:
            FListPress = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
            break;
        default:
            break;
        }
    }
    // The events are only looked at and then passed on; swallowing them here would stop selection
    // and clicks in the list.
    return QWidget::eventFilter(AWatched, AEvent);
}

// --- The tournament list ---------------------------------------------------

void TfrmDraw::RefillTournamentList()
{
    // A failed reading is reported, and the list is then still rebuilt from what FTournaments
    // holds, so that rows and records keep matching.
    if (const Result<void> listed = ListTournaments(FTournaments, -1, -1, FConnection); !listed)
        ShowFailure(listed.error());
    lstTournaments->clear();
    // One row for each record, in the same order, including records without a positive id.
    // SelectedTournament uses the row number as index into FTournaments, so rows must not be
    // sorted, skipped or added on their own.
    for (const TQovTournaments& tournament : FTournaments) {
        auto* item = new QListWidgetItem(tournament.Id > 0 ? TournamentRowText(tournament) : tournament.Tournamentname,
                                         lstTournaments);
        item->setData(IdRole, tournament.Id);
        item->setData(Qt::UserRole + 1, QLocale().toString(tournament.TheDate, QLocale::ShortFormat));
    }
    // The selection falls back to the first row. Callers that want another tournament selected
    // call SelectTournament afterwards.
    if (lstTournaments->count() > 0)
        lstTournaments->setCurrentRow(0);
    // The stats page offers tournaments too, so its choices are refilled whenever the list is.
    tbStat->RefillTournamentChoices();
}

std::vector<int> TfrmDraw::ListedTournaments() const
{
    std::vector<int> ids;
    for (const TQovTournaments& tournament : FTournaments) {
        // Rows that stand for no tournament are left out, so the result can be shorter than the
        // list on screen.
        if (tournament.Id > 0)
            ids.push_back(tournament.Id);
    }
    return ids;
}

bool TfrmDraw::SelectTournament(int AId)
{
    for (int row = 0; row < lstTournaments->count(); ++row) {
        // Compares the id stored with the row, so a new or re-dated tournament is found wherever
        // it is now listed. When nothing matches, the selection stays as it was.
        if (lstTournaments->item(row)->data(IdRole).toInt() == AId) {
            lstTournaments->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// The pointer leads into FTournaments and holds only until the next RefillTournamentList. Commands
// that refill the list copy the id first. It is nullptr without a current row and for a row that
// stands for no tournament.
const TQovTournaments* TfrmDraw::SelectedTournament() const
{
    const int row = lstTournaments->currentRow();
    if (row < 0 || row >= static_cast<int>(FTournaments.size()))
        return nullptr;
    const TQovTournaments& tournament = FTournaments[static_cast<std::size_t>(row)];
    return tournament.Id > 0 ? &tournament : nullptr;
}

void TfrmDraw::ListClicked(const QPoint& APosition)
{
    // The click has already made its row current, so the selected tournament is the one whose
    // dustbin was hit. DeleteSelected still asks before deleting.
    if (SelectedTournament() && IsDeleteClick(*lstTournaments, APosition.x(), DeletePictureWidth))
        DeleteSelected();
}

void TfrmDraw::ListDoubleClicked(const QPoint& APosition)
{
    const TQovTournaments* tournament = SelectedTournament();
    // A double click on the dustbin must not open the tournament, since its first click was
    // already taken as the wish to delete.
    if (tournament && !IsDeleteClick(*lstTournaments, APosition.x(), DeletePictureWidth))
        OpenTournament(tournament->Id);
}

void TfrmDraw::ListMenuRequested(const QPoint& APosition)
{
    // The neutral texts come first, because the menu is reused and may still name the tournament
    // of its last use.
    mnuEport->setText(QStringLiteral("Export selected draw to file"));
    mnuDelT->setText(QStringLiteral("Delete selected tournament"));
    // A right click selects the row under the mouse, so the commands act on what was clicked.
    // Below the last row there is no item and the selection stays.
    if (QListWidgetItem* item = lstTournaments->itemAt(APosition))
        lstTournaments->setCurrentItem(item);
    if (const TQovTournaments* tournament = SelectedTournament()) {
        const QString quoted = u'"' + MenuItemText(tournament->Tournamentname) + u'"';
        mnuEport->setText(QStringLiteral("Export ") + quoted + QStringLiteral(" to file"));
        mnuDelT->setText(QStringLiteral("Delete ") + quoted + QStringLiteral(" from database"));
    }
    mnuDelT->setEnabled(SelectedTournament() != nullptr);
    // Both itemAt and this mapping take the position in viewport coordinates. popup() returns at
    // once; the chosen command runs later through its signal.
    mnuExpdraw->popup(lstTournaments->viewport()->mapToGlobal(APosition));
}

void TfrmDraw::ChangeDateOfSelected()
{
    const TQovTournaments* tournament = SelectedTournament();
    if (!tournament)
        return;
    // The present date is offered in the locale's short format. The answer goes on as typed text,
    // and ChangeTournamentDate reports what it cannot use.
    const std::optional<QString> answer =
        Dialogs().inputText({GetVersionFooter(), QStringLiteral("Set new date:"),
                             QLocale().toString(tournament->TheDate, QLocale::ShortFormat), false});
    if (!answer)
        return;
    // Copied because the refill below replaces the records that tournament points into. The id
    // also finds the row again if the new date has moved it.
    const int id = tournament->Id;
    if (const Result<QDate> changed = ChangeTournamentDate(FConnection, id, *answer); !changed) {
        ShowFailure(changed.error());
        return;
    }
    RefillTournamentList();
    SelectTournament(id);
}

void TfrmDraw::CountPlayersOfSelected()
{
    const TQovTournaments* tournament = SelectedTournament();
    if (!tournament)
        return;
    // Counted from the database by id, so the selected tournament need not be the open one.
    const Result<int> count = CountTournamentPlayers(FConnection, tournament->Id);
    if (!count) {
        ShowFailure(count.error());
        return;
    }
    ShowInfo(Format(QStringLiteral("%d players in %s"), {count.value(), tournament->Tournamentname}));
}

void TfrmDraw::DeleteSelected()
{
    const TQovTournaments* tournament = SelectedTournament();
    if (!tournament)
        return;
    // Kept by value: the list is refilled once the record is gone, and TournamentDeleted needs the
    // id to see whether the open draw was hit.
    const int id = tournament->Id;
    // Any answer but mrYes leaves the tournament alone.
    if (AskYesNo(QStringLiteral("Delete"), QStringLiteral("Cancel"),
                 Format(QStringLiteral("Delete tournament \"%s-%s\" from database ?"),
                        {tournament->Tournamentname, tournament->Desc}),
                 true)
        != mrYes)
        return;
    TQovTournaments record;
    if (const Result<void> deleted = record.DeleteTournament(FConnection, id); !deleted) {
        ShowFailure(deleted.error());
        return;
    }
    TournamentDeleted(id);
}

void TfrmDraw::TournamentDeleted(int AId)
{
    if (AId == OpenTournamentId())
        ResetSheets();
    RefillTournamentList();
}

// Puts the window in its state without a tournament. It runs before a draw is created or imported,
// after a failed load, and when the open tournament is deleted. The players window goes first,
// since it works on the main sheet that is emptied next.
void TfrmDraw::ResetSheets()
{
    ClosePlayersWindow();
    for (TDrawSheet* sheet : {&MainSheet(), &FinalsSheet()}) {
        sheet->Sheet().Reset();
        sheet->Sheet().SetTitle(QStringLiteral("Tournament title"));
        sheet->Sheet().SetDescription(QStringLiteral("Tournament description"));
    }
    tbDraw->SetFinalsVisible(false);
    FillGroupCombo(*cmbGroup, 0);
    EnableDrawCommands(false);
}

// The one way a stored tournament gets into the sheets; new, imported and reloaded draws come
// through here too. It blanks the finals, loads both sheets, sets what depends on the loaded draw,
// tells the window by message and then shows the "Draw" page. A failed load ends with empty
// sheets.
void TfrmDraw::OpenTournament(int AId)
{
    // Must be worked out before loading, which changes the open id. A reload keeps the players
    // window and the sub-page; another tournament closes the window and starts on the main sheet.
    const bool reload = AId > 0 && AId == OpenTournamentId();
    const int subPage = tbDraw->SubPage();
    if (!reload)
        ClosePlayersWindow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MainSheet().Resetpos();
    FinalsSheet().Resetpos();
    // Emptied first, so that a draw without finals does not leave those of the previous tournament
    // behind.
    FinalsSheet().Sheet().SetTournamentId(0);
    FinalsSheet().Sheet().Clear();
    ApplySheetDisplaySettings(MainSheet().Sheet(), &FinalsSheet().Sheet());
    MainSheet().Sheet().SetHideboardtime(Setting::BoardTime.Read());
    const Result<void> loaded = LoadTournamentIntoSheets(FConnection, AId, MainSheet().Sheet(), FinalsSheet().Sheet());
    // Restored before the result is looked at, so an error box does not appear under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        ShowFailure(loaded.error());
        ResetSheets();
        return;
    }
    MainSheet().Sheet().Sethideseed(Setting::Hideseeding.Read());
    // The finals take seed hiding and the highest set value from the main sheet, so the main sheet
    // has to be loaded and set before these lines.
    FinalsSheet().Sheet().Sethideseed(MainSheet().Sheet().Hideseeds());
    FinalsSheet().Sheet().SetSetmaxval(MainSheet().Sheet().Setmaxval());
    // A draw with a finals sheet gets its groups into the "Go to" list by the window's own reload
    // message; a smaller draw has none, and the list is emptied and disabled.
    if (HasFinalsSheet(static_cast<int>(MainSheet().Sheet().DrawType())))
        SendMessage(this, msg::drawwindow::Reload, msg::drawwindow::rlGroupCombo, MainSheet().Sheet().Groups());
    else
        FillGroupCombo(*cmbGroup, 0);
    SendMessage(this, msg::drawwindow::DrawOpened, 0, AId);
    tbDraw->DoTheSheetSize();
    ShowPage(TDrawPage::Draw);
    // A reload can also change the draw, so the old sub-page is taken up again only if the finals
    // are still there.
    tbDraw->SetSubPage(reload && FinalsVisible() ? subPage : 0);
    // The players window stays open over a reload: its list follows the
    // draw read again (entries placed meanwhile, seeds, leave it).
    if (reload && FPlayersWindow)
        FPlayersWindow->Refresh();
}

void TfrmDraw::ReloadTournament()
{
    // Passing the id that is already open is what makes OpenTournament treat the call as a reload.
    if (OpenTournamentId() > 0)
        OpenTournament(OpenTournamentId());
}

void TfrmDraw::NewTournament()
{
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"), QStringLiteral("Create a new tournament ?"))
        != mrYes)
        return;
    // Switched off while the form is open. Cancelling must undo this and the hidden finals, which
    // the branch after the dialog does.
    for (const char* name : {"cmdEdit", "cmdClear", "cmdRefresh"})
        SetCommandEnabled(name, false);
    tbDraw->SetFinalsVisible(false);
    MainSheet().Resetpos();
    FinalsSheet().Resetpos();
    DrawSheet& main = MainSheet().Sheet();
    TfrmNewTournament form(this);
    // The form starts with the player type, match type and size of the draw in the main sheet.
    form.SetPlayertype(main.Playertype());
    form.SetMatchtype(main.Matchtype());
    form.SetDrawSize(static_cast<int>(main.DrawType()));
    form.ConfigPanels(static_cast<int>(main.DrawType()));
    form.SetMaxPlayers();
    if (Dialogs().runDialog(form) != QDialog::Accepted) {
        EnableDrawCommands(OpenTournamentId() > 0);
        // The finals tab returns only when the finals sheet holds a tournament; the sheets
        // themselves have not been touched yet.
        tbDraw->SetFinalsVisible(FinalsSheet().Sheet().TournamentId() > 0);
        return;
    }
    const TNewTournament settings = form.Settings();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old draw is dropped once the form is accepted. If creating fails, the window is left
    // without an open tournament.
    ResetSheets();
    const Result<int> created = CreateTournament(FConnection, settings, main);
    QApplication::restoreOverrideCursor();
    if (!created) {
        ShowFailure(created.error());
        ResetSheets();
        return;
    }
    main.SetHideboardtime(Setting::BoardTime.Read());
    // A fresh tournament opens as every stored one does: from its rows.
    OpenTournament(created.value());
    // The new tournament has no row until the list is refilled, so it can be selected only
    // afterwards.
    RefillTournamentList();
    SelectTournament(created.value());
    ShowInfo(QStringLiteral("Click on the \"Add players to draw....\" button on the menu bar to add players to the "
                            "drawsheet"));
}

// File, pairings, form, database, sheets: each step can end the import, and nothing is changed
// before the form is accepted.
void TfrmDraw::ImportTextDrawCommand()
{
    const QString file = ChooseTextFile(u"Import textfile to draw"_s);
    if (file.isEmpty())
        return;
    const Result<TTextDraw> parsed =
        ReadTextDraw(file, TTextImportKind::Draw, u"No valid file tournament file found!\r\n"_s);
    if (!parsed) {
        ShowFailure(parsed.error());
        return;
    }
    // The parser's notes are shown before the form, so the user can still cancel after reading
    // them.
    if (!parsed.value().Notes.isEmpty())
        ShowInfo(u"Read from the file:\r\n"_s + parsed.value().Notes.join(u"\r\n"_s));
    const int places = TextDrawPlaces(parsed.value());
    int sizeIndex = 0;
    // Doubles from 8 until the pairings fit: 48 places pass 8, 16 and 32 and end at 64, index 3.
    // An exact 32 stays at index 2.
    while ((8 << sizeIndex) < places)
        ++sizeIndex;
    TfrmNewTournament form(this);
    form.SetDrawSize(sizeIndex);
    form.ConfigPanels(sizeIndex);
    form.SetMaxPlayers();
    form.LockSinglesWithoutByes();
    form.SetName(QFileInfo(file).completeBaseName());
    // A value of 3 from the file sets 2 * 3 - 1 = 5 for all rounds; without a positive value the
    // form keeps its own.
    if (parsed.value().BestOf > 0)
        form.SetAllRoundsBestOf(2 * parsed.value().BestOf - 1);
    if (Dialogs().runDialog(form) != QDialog::Accepted)
        return;
    TNewTournament settings = form.Settings();
    // The size must fit the pairings read, and the draw comes without seeds, whatever the form
    // returns for the two.
    settings.Drawtype = sizeIndex;
    settings.Seeds = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResetSheets();
    const Result<int> imported = ImportTextDraw(FConnection, parsed.value(), settings, MainSheet().Sheet());
    QApplication::restoreOverrideCursor();
    if (!imported) {
        // The failed import was given the main sheet to work on, so it is emptied again before the
        // error is shown.
        ResetSheets();
        ShowFailure(imported.error());
        return;
    }
    OpenTournament(imported.value());
    RefillTournamentList();
    SelectTournament(imported.value());
}

void TfrmDraw::ImportDrawCommand()
{
    const std::optional<int> imported = FExchange->ImportDraw();
    // Without an id there is no new tournament, so the list and its selection stay as they are. An
    // imported draw is selected but not opened.
    if (!imported)
        return;
    RefillTournamentList();
    SelectTournament(*imported);
}

// --- The draw commands ----------------------------------------------------------

void TfrmDraw::ClosePlayersWindow()
{
    // Deleting the window sets the QPointer to null, and deleting null does nothing, so this can
    // be called whether or not a window is open.
    delete FPlayersWindow.data();
}

TfrmTourplayers* TfrmDraw::PlayersWindow() const
{
    return FPlayersWindow.data();
}

void TfrmDraw::AddPlayersToDraw()
{
    // Comes before the checks, so an open players window is closed even when no new one can
    // follow.
    ClosePlayersWindow();
    if (CurrentPage() != TDrawPage::Draw || OpenTournamentId() <= 0)
        return;
    {
        // The wait cursor covers building and filling the window and ends with this block, before
        // the window is shown.
        WaitCursor wait;
        FPlayersWindow = new TfrmTourplayers(FConnection, this);
        FPlayersWindow->InitForDraw(MainSheet());
    }
    FPlayersWindow->ShowBeside(*this);
}

void TfrmDraw::SearchDraw()
{
    DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0) {
        // The qov:: is needed because this method hides the free function of the same name. Called
        // without a search text, that function supplies the message for a missing draw.
        ShowInfo(qov::SearchDraw(main, {}).Message);
        return;
    }
    const std::optional<QString> text = Dialogs().inputText({ProgramTitle(), QStringLiteral("Search for"), {}, false});
    if (!text)
        return;
    const TDrawSearch found = qov::SearchDraw(main, *text);
    if (found.Error) {
        ShowFailure(found.Message);
        return;
    }
    // The main sheet must be in view before it is scrolled to the box. A negative position means
    // there is no box to go to, and the message alone tells the outcome.
    ShowPage(TDrawPage::Draw);
    tbDraw->SetSubPage(0);
    if (found.Position >= 0)
        MainSheet().ScrollToBoxPosition(found.Position);
    ShowInfo(found.Message);
    // After the message box, so that the keyboard is back on the sheet once it is closed.
    MainSheet().setFocus();
}

}  // namespace qov
