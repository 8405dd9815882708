/*
 * Carries out the main window's commands for matches, players, child windows, backup, uploads and
 * updates. Commands for one match first find the active score window and then act on its two
 * sheets or send it a message, while changes that concern several windows are broadcast to the
 * child forms by class name or tag. Database commands check the shared connection before using it
 * and report why it is not ready. Uploads and the update run on after the command returns and
 * report through callbacks, so whatever these use is held by shared or guarded pointers.
 */
#include "ui/shell/MainCommands.h"

#include "domain/util/MessageBoxes.h"
#include "engine/publishing/DatabaseBackup.h"
#include "engine/publishing/FacebookPosting.h"
#include "engine/publishing/LivePublisher.h"
#include "engine/shell/WebRoutines.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPlayer.h"
#include "ui/games/ConfigAutoplay.h"
#include "ui/players/RegisterWindow.h"
#include "ui/publishing/DlgLiveScore.h"
#include "ui/scoring/ConfigMatch.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/MatchCueWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/MainRoutines.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/WorkingWindow.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace qov {

namespace {

// The active score window, after the two checks of the match commands;
// nullptr (and the operator told) when there is none.
TScoreWindowAccess* ActiveScoreWindow(TfrmMDImain& AMainWindow)
{
    // Separates "no match at all" from "a match exists but another window is active", since the
    // operator has to do something different in each case.
    if (CountScoreWindows(AMainWindow) == 0) {
        ShowInfo(QStringLiteral("No match started !\r\nChoose \"New Match\" from File menu."));
        return nullptr;
    }
    QWidget* form = ActiveChildForm(AMainWindow);
    const int tag = WindowTag(form);
    auto* window = dynamic_cast<TScoreWindowAccess*>(form);
    // Both conditions are needed: the tag marks the form as a score window, and the cast yields
    // the interface the callers work with.
    if ((tag != 1 && tag != 2) || !window) {
        ShowInfo(QStringLiteral("No match window is active or in focus !\r\nActivate a match window and try again."));
        return nullptr;
    }
    return window;
}

}  // namespace

// The active score window's own format comes first. With no score window open, or with an active
// form of tag 0, the answer is 501. Any other active form while matches are open gives no value,
// so callers must handle the empty case.
std::optional<int> CurrentStartScore(TfrmMDImain& AMainWindow)
{
    QWidget* form = ActiveChildForm(AMainWindow);
    const int tag = WindowTag(form);
    if (auto* window = dynamic_cast<TScoreWindowAccess*>(form); window && (tag == 1 || tag == 2))
        return window->LeftSheet().Sheet().GameFormat();
    if (CountScoreWindows(AMainWindow) == 0 || tag == 0)
        return 501;
    return std::nullopt;
}

// Needs a working connection. The setup window opens even with fewer than two players, so that the
// register can then be opened on top of it.
void NewMatchCommand(TfrmMDImain& AMainWindow)
{
    DbConnection* connection = SharedConnection();
    if (Result<void> ready = CheckConnection(connection); !ready) {
        ShowError(ready.error());
        return;
    }
    const Result<int> players = CountPlayers(*connection);
    if (!players) {
        ShowError(players.error());
        return;
    }
    // With 0 or 1 players the register is wanted as well; from 2 on the setup window opens alone.
    const bool registerWanted = players.value() < 2;
    if (registerWanted)
        ShowInfo(QStringLiteral("Before you can start a match you must add 2 or more players to the database."));
    // A tie-break mark left from an earlier match must not carry over into the new one.
    AMainWindow.mnuTieBreak->setChecked(false);
    TfrmConfigMatch* wizard = ShowMatchSetup(*connection, AMainWindow.MdiArea());
    // The register is given the setup window it was opened for; AddPlayersCommand passes nullptr
    // when there is none.
    if (registerWanted)
        OpenPlayerRegister(AMainWindow.MdiArea(), wizard, 0, 0);
}

// Sends two messages to the active score window: the first takes the visit back, the second sets
// the turn. Both work from values read beforehand.
void UndoLastScore(TfrmMDImain& AMainWindow)
{
    TScoreWindowAccess* window = ActiveScoreWindow(AMainWindow);
    if (!window)
        return;
    // Read before anything is sent, because undoing may change which side threw last, and the
    // second message needs the side as it was.
    const int side = window->LastSide() ? 1 : 0;
    const TScoreGrid& left = window->LeftSheet();
    const TScoreGrid& right = window->RightSheet();
    // True when both sheets still stand at their starting points, so nothing has been scored in
    // this leg.
    const bool legUntouched = left.Sheet().PointsLeft() == left.Sheet().StartPoints() && right.Sheet().PointsLeft() == right.Sheet().StartPoints();
    QWidget* form = ActiveChildForm(AMainWindow);
    // The side and the untouched leg share one number: 0 or 1 is the side in a running leg, 2 or 3
    // the same side with an untouched leg. Side 1 at 501 to 501 is sent as 3, after the first
    // score as 1.
    SendMessage(form, msg::scorewindow::UndoVisit, 0, legUntouched ? side + 2 : side);
    SendMessage(form, msg::scorewindow::TurnAfterUndo, 0, side);
}

void ToggleTieBreak(TfrmMDImain& AMainWindow)
{
    TScoreWindowAccess* window = ActiveScoreWindow(AMainWindow);
    if (!window)
        return;
    // The new state is the opposite of the current mark. Without an active score window the
    // function has already returned and the mark stays unchanged.
    const bool checked = !AMainWindow.mnuTieBreak->isChecked();
    AMainWindow.mnuTieBreak->setChecked(checked);
    // The left sheet decides for both, so the two sheets get the same setting. Without an active
    // set just the menu mark changes.
    if (window->LeftSheet().Sheet().IsSetActive()) {
        window->LeftSheet().Sheet().SetTieBreak(checked);
        window->RightSheet().Sheet().SetTieBreak(checked);
    }
}

void EditMatchTitle(TfrmMDImain& AMainWindow)
{
    TScoreWindowAccess* window = ActiveScoreWindow(AMainWindow);
    if (!window)
        return;
    const int matchId = window->LeftSheet().Sheet().MatchID();
    // Ids start at 1; a sheet without a stored match has no title to edit.
    if (matchId < 1)
        return;
    const Result<QString> stored = GetMatchTitle(matchId, *SharedConnection());
    if (!stored) {
        ShowRecordError(stored.error(), nullptr);
        return;
    }
    const std::optional<QString> title =
        Dialogs().inputText({QStringLiteral("Matchtitle"), QStringLiteral("Title"), stored.value()});
    // Nothing is written on Cancel, for an unchanged title, or for one of fewer than two
    // characters: "A" is dropped, "AB" is stored.
    if (!title || *title == stored.value() || title->size() <= 1)
        return;
    if (const Result<void> set = TQovMatchlog::SetMatchTitle(matchId, *title, *SharedConnection()); !set) {
        ShowRecordError(set.error(), nullptr);
        return;
    }
    // The window caption follows only once the title has been stored, so it does not show a title
    // the database refused.
    SetShownTitle(*ActiveChildForm(AMainWindow), *title);
}

// Unlike the other match commands this one stays silent when no score window is open or active.
void ShowCurrentMatchStats(TfrmMDImain& AMainWindow)
{
    if (CountScoreWindows(AMainWindow) == 0)
        return;
    QWidget* form = ActiveChildForm(AMainWindow);
    if (InheritsClass(form, QLatin1StringView("TfrmMain")) || InheritsClass(form, QLatin1StringView("TfrmScore")))
        SendMessage(form, msg::scorewindow::ShowStats, 0, 0);
}

// ALParam goes unchanged to every score window; it tells them what to do with the floating board.
void BroadcastToScoreWindows(TfrmMDImain& AMainWindow, int ALParam)
{
    for (QWidget* form : ChildForms(AMainWindow))
        if (InheritsClass(form, QLatin1StringView("TfrmMain")) || InheritsClass(form, QLatin1StringView("TfrmScore")))
            SendMessage(form, msg::scorewindow::FloatingBoard, 0, ALParam);
}

void FloatingBoardCommand(TfrmMDImain& AMainWindow, int ATag)
{
    // With matches open the score windows handle the operation; otherwise it goes straight to the
    // floating window.
    if (CountScoreWindows(AMainWindow) > 0)
        BroadcastToScoreWindows(AMainWindow, ATag);
    else
        Floatwin().SetOperation(ATag);
}

// ATitle selects the title or the description. The same routine reads the stored text when its
// second argument is false and writes it when true; the dialog in between edits the text in place.
void EditFloatingBoardText(TfrmMDImain& AMainWindow, bool ATitle)
{
    QString text = TQovFloatwin::GetSetFlotingWinDesc(QString(), false, ATitle);
    if (!TQovFloatwin::SetFloatTitleDesc(text, ATitle))
        return;
    TQovFloatwin::GetSetFlotingWinDesc(text, true, ATitle);
    // Sent after the new text is stored: 10 for the title, 9 for the description.
    BroadcastToScoreWindows(AMainWindow, ATitle ? 10 : 9);
}

void AddPlayersCommand(TfrmMDImain& AMainWindow)
{
    const QList<QWidget*> forms = ChildForms(AMainWindow);
    // The setup window is recognised by its caption, so changing that caption breaks this search.
    // The first one found gets the message, and the register is not opened here.
    for (QWidget* form : forms)
        if (form->windowTitle() == QLatin1StringView("Match setup")) {
            SendMessage(form, msg::matchsetup::AddPlayers, 0, 0);
            return;
        }
    OpenPlayerRegister(AMainWindow.MdiArea(), nullptr, 0, 0);
}

void BroadcastPlayersChanged(TfrmMDImain& AMainWindow)
{
    for (QWidget* form : ChildForms(AMainWindow))
        if (InheritsClass(form, QLatin1StringView("TfrmRegPl")) || InheritsClass(form, QLatin1StringView("TfrmMaintenance"))
            || InheritsClass(form, QLatin1StringView("TfrmSeed")))
            SendMessage(form, msg::registerwindow::PlayersChanged, 0, 0);
    // The tournament players form is searched for among all widgets of the program, since the loop
    // above reaches just the child forms of the main window.
    const QWidgetList forms = QApplication::allWidgets();
    for (QWidget* form : forms)
        if (InheritsClass(form, QLatin1StringView("TfrmTourplayers")))
            SendMessage(form, msg::registerwindow::PlayersChanged, 0, 0);
}

void RefreshMatchLogWindow(TfrmMDImain& AMainWindow)
{
    const QList<QWidget*> forms = ChildForms(AMainWindow);
    // Searches from the end of the list and stops at the first hit, so one match log window is
    // refreshed even if several are open.
    for (auto form = forms.crbegin(); form != forms.crend(); ++form)
        if (InheritsClass(*form, QLatin1StringView("TfrmMatchLog"))) {
            SendMessage(*form, msg::matchlog::Refresh, 0, 0);
            return;
        }
}

// Rebuilds the window entries at the end of the menu. Entries made here carry the "ChildWindow"
// property, by which the next call removes them and leaves the menu's fixed items alone.
void ListChildWindows(TfrmMDImain& AMainWindow)
{
    QMenu* menu = AMainWindow.mnuMdiWindows;
    const QList<QAction*> actions = menu->actions();
    // Runs over a copy of the action list, because deleting an action also takes it out of the
    // menu.
    for (QAction* action : actions)
        if (action->property("ChildWindow").toBool())
            delete action;
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    // The separator is marked as well, otherwise one more would be left behind at each rebuild.
    if (!children.isEmpty())
        menu->addSeparator()->setProperty("ChildWindow", true);
    QMdiSubWindow* current = AMainWindow.MdiArea()->currentSubWindow();
    for (QMdiSubWindow* child : children) {
        // A caption's "&" is a letter here, not a shortcut mark.
        QAction* item = menu->addAction(MenuItemText(ShownTitle(*child)));
        item->setProperty("ChildWindow", true);
        item->setCheckable(true);
        item->setChecked(child == current);
        // The child is the context of the connection, so Qt drops the connection when that window
        // is destroyed and an outdated entry cannot reach a deleted window.
        QObject::connect(item, &QAction::triggered, child, [&AMainWindow, child] {
            AMainWindow.MdiArea()->setActiveSubWindow(child);
        });
    }
}

void MinimizeAllChildren(TfrmMDImain& AMainWindow)
{
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        (*child)->showMinimized();
}

void ShowDatabaseInfo()
{
    ShowInfo(QStringLiteral("Current database: %1").arg(GetDatabaseFilename()));
}

void OpenMatchChainEditor()
{
    DbConnection* connection = SharedConnection();
    if (Result<void> ready = CheckConnection(connection); !ready) {
        ShowError(ready.error());
        return;
    }
    ShowCueEditor(*connection);
}

void ShowAboutWindow(TfrmMDImain& AMainWindow)
{
    TfrmA about(&AMainWindow);
    about.InitAbout(false);
    Dialogs().runDialog(about);
}

void DownloadLatestVersion(TfrmMDImain& AMainWindow)
{
    // Guarded, because the download may end after the action is gone. It stays disabled during the
    // run, so a second download cannot be started from it.
    QPointer<QAction> command = AMainWindow.Action(QStringLiteral("mnuManDownload"));
    command->setEnabled(false);
    // The check and the download run on a worker: the windows go on, the
    // working window shows how far the download is and can stop it.
    QPointer<QWidget> working = ShowWorkingWindow(QStringLiteral("DOWNLOADING....."), 36);
    working->setObjectName(QStringLiteral("frmUpdateProgress"));
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), working);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(207, 66, 80, 26);
    cmdCancel->show();
    // Shared by the Cancel button, the update run and the final callback, which may outlive this
    // function and each other; it is atomic because the worker runs on another thread.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(cmdCancel, &QPushButton::clicked, working, [cancel, working] {
        *cancel = true;
        working->close();
    });
    auto* aProg = working->findChild<QProgressBar*>(QStringLiteral("aProg"));
    StartWebUpdate(
        GetWebServiceHost(), ProgramFileVersion(), GetDownloadFolder(), true, cancel,
        [aProg = QPointer<QProgressBar>(aProg)](qint64 AReceived, qint64 ATotal) {
            // The bar runs in thousandths, since byte counts may exceed its int range: 1,500,000
            // of 3,000,000 bytes gives 500. Without a known total the bar is left alone, which
            // also avoids a division by zero.
            if (aProg && ATotal > 0) {
                aProg->setRange(0, 1000);
                aProg->setValue(int(AReceived * 1000 / ATotal));
            }
        },
        [command, working, cancel](const Result<TUpdateRun>& ARun) {
            // The command is enabled and the window closed before the outcome is looked at, so
            // this happens after success, failure and Cancel alike.
            if (command)
                command->setEnabled(true);
            if (working)
                working->close();
            // After Cancel nothing more is said, not even an error the interruption may have
            // caused.
            if (cancel->load())
                return;
            if (!ARun) {
                ShowError(ARun.error());
                return;
            }
            // The folder opens just for a downloaded installer; the suffix is compared in
            // capitals, so "setup.msi" counts too.
            if (QFileInfo(ARun.value().DownloadedFile).suffix().toUpper() == QLatin1String("MSI"))
                ShellExecute(GetDownloadFolder(), TQovShellOperation::soOpen);
        });
}

void OpenLiveScorePage()
{
    ShellExecute(QStringLiteral("https://") + GetWebSiteAddress() + QStringLiteral("/live"),
                 TQovShellOperation::soOpen);
}

namespace {

// Ends the watch of the transfer, then tells the operator its outcome.
std::function<void(const Result<void>&)> Reporting(const QString& ASuccessText, const TransferWatch& AWatch)
{
    // Runs at once, while the callback is being built, so the watch has begun before the transfer
    // starts. Callers should build it only when they are really about to start.
    if (AWatch.Started)
        AWatch.Started();
    // The callback keeps its own copies of the text and of Finished, as it runs after this
    // function has returned.
    return [ASuccessText, finished = AWatch.Finished](const Result<void>& AResult) {
        // The watch ends first, so the working window is told to close before a message box waits
        // for the operator.
        if (finished)
            finished();
        if (!AResult) {
            // A failure with an empty error text is passed over in silence, as is a success
            // without a success text.
            if (!AResult.error().isEmpty())
                ShowError(AResult.error());
        } else if (!ASuccessText.isEmpty()) {
            ShowInfo(ASuccessText);
        }
    };
}

}  // namespace

void BackupDatabase()
{
    const QString database = GetDatabaseFilename();
    // Runs to its end before the command returns, unlike the uploads, so the result can be shown
    // directly.
    const Result<QString> archive =
        ArchiveDatabase(database, QStringLiteral("BACKUP"), QString(), QDateTime::currentDateTime());
    if (!archive) {
        ShowError(archive.error());
        return;
    }
    ShowInfo(QStringLiteral("Database ") + database + QStringLiteral(" backed up to file ") + archive.value());
}

void UploadDatabase(bool AByMail, const QString& ADescription, const TransferWatch& AWatch)
{
    // Tested before Reporting is called, so an unreachable host does not open the working window.
    if (!UploadHostReachable(AByMail)) {
        ShowError(QString(NoInternetText));
        return;
    }
    const QString database = GetDatabaseFilename();
    const QString archiveText = AByMail ? QStringLiteral(" successfully sent to author of Tolvane") : QString();
    // The success text depends on the way taken: by mail it names the database file, otherwise it
    // is the short "Upload done !".
    StartDatabaseUpload(AByMail, ADescription, database,
                        Reporting(AByMail ? database + archiveText : QStringLiteral("Upload done !"), AWatch));
}

void UploadAnyFile(const QString& AUserName, const QString& AUserId, const TransferWatch& AWatch)
{
    if (!UploadHostReachable(false)) {
        ShowError(QString(NoInternetText));
        return;
    }
    FileRequest request;
    request.caption = QStringLiteral("Upload a file to the author of Tolvane");
    request.filter = QStringLiteral("Any file (*.*);;Tolvane DB (*.qov)");
    const QStringList chosen = Dialogs().fileNames(request);
    // Cancelling the dialog ends the command before the watch has started.
    if (chosen.isEmpty())
        return;
    // One file is sent, the first chosen. User name and id are joined by a hyphen: "anna" and "7"
    // become "anna-7".
    StartFileUpload(chosen.first(), AUserName + QLatin1Char('-') + AUserId,
                    Reporting(QStringLiteral("Upload done !"), AWatch));
}

TransferWatch UploadWatch()
{
    // Both functions share this holder, because the window does not exist until Started runs. The
    // guarded pointer inside turns null if the window is destroyed earlier, and Finished then does
    // nothing.
    auto window = std::make_shared<QPointer<QWidget>>();
    return {[window] { *window = ShowWorkingWindow(QStringLiteral("UPLOADING....."), 0); },
            [window] {
                if (*window)
                    (*window)->close();
            }};
}

void OfferLiveScorePublish(QWidget* AWindow, int AKind)
{
    // The order of the tests matters: kind 1 leaves before the text editor opens, other kinds edit
    // the texts, and of these just kind 0, with the editor confirmed, goes on to the question.
    // Kind 2, for example, edits without being asked to publish.
    if (AKind == 1 || !EditLiveScoreTexts(AWindow) || AKind != 0)
        return;
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("No"),
                 QStringLiteral("Publish title and text to your live scoring page?"))
        != mrYes)
        return;
    const InstallationIdentity identity = GetInstallationIdentity();
    LivePublishing().StartLiveTextUpload(identity.User, identity.Id, true);
}

void PostScreenshotToFacebook()
{
    const std::optional<QString> comment = Dialogs().inputText(
        {QStringLiteral("Post screenshot to Facebook"), QStringLiteral("Comment"), QString(), true});
    // Cancel gives no value and stops here; an empty comment is still a value and is posted.
    if (!comment)
        return;
    PostImageToFacebook(*comment, GetFacebookPictureFile(), [](const Result<void>& APosted) {
        // Success is not announced, and an error without text is passed over.
        if (!APosted && !APosted.error().isEmpty())
            ShowError(APosted.error());
    });
}

void OpenPracticeTemplates(TfrmMDImain& AMainWindow)
{
    auto* editor = new TfrmConfigAutoplay;
    // The area wraps the editor in a child window that owns it, so with the attribute set below
    // closing that window deletes both.
    QMdiSubWindow* child = AMainWindow.MdiArea()->addSubWindow(editor);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
}

// For commands that need the database: a nullptr means the reason has already been shown, so the
// caller just returns.
DbConnection* OpenConnectionOrSay()
{
    DbConnection* connection = SharedConnection();
    if (Result<void> ready = CheckConnection(connection); !ready) {
        ShowError(ready.error());
        return nullptr;
    }
    return connection;
}

void NotifyAutoplayChanged(TfrmMDImain& AMainWindow)
{
    for (QWidget* form : ChildForms(AMainWindow))
        if (WindowTag(form) == 1)
            SendMessage(form, msg::scorewindow::TemplatesChanged, 0, 0);
}

}  // namespace qov
