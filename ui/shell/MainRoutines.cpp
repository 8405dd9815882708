/*
 * Carries the main window through its start and gives the shell code common access to the child
 * windows. PrepareStartup runs while the window is constructed and returns the parsed command
 * line; StartupDatabaseCheck runs at the first show, opens a database and may resume an
 * interrupted match. The child helpers find windows by class name and by a Tag kept as a widget
 * property, so they need no knowledge of the individual window classes. The recovery flag links
 * two runs of the program: UpdateRecoveryFlag writes it and OfferCrashRestore reads it at the next
 * start.
 */
#include "ui/shell/MainRoutines.h"

#include "domain/util/MessageBoxes.h"
#include "engine/downloads/DatabaseDownload.h"
#include "engine/publishing/DatabaseBackup.h"
#include "engine/shell/DatabaseCommands.h"
#include "engine/shell/StartupDatabase.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/SideDatabases.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/HistoryList.h"
#include "ui/widgets/QovUtilControls.h"
#include "ui/widgets/ScreenFit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace qov {

namespace {

}  // namespace

int GetScreenDpi()
{
    // A scale of 150 % gives 96 * 1.5 = 144, which WarnLargeFonts reports. The -1 of a program
    // without a screen stays under its limit of 96 and brings no warning.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // High-dpi scaling keeps the logical dpi at 96 and puts the screen's
    // scale into the device pixel ratio: the screen's real dpi is both.
    return screen ? qRound(screen->logicalDotsPerInchX() * screen->devicePixelRatio()) : -1;
}

void WarnLargeFonts(int ADpi)
{
    if (ADpi <= 96)
        return;
    ShowInfo(QStringLiteral("Your screen is set to use \"Large fonts\".\r\nTolvane does not support the use of large "
                            "fonts.\r\nYou may experience problems with the fonts in some screens or text boxes."));
}

bool InheritsClass(const QObject* AObject, QLatin1StringView AClass)
{
    // Starts at the object's own class and climbs through its bases; a null object never enters
    // the loop and gives false.
    for (const QMetaObject* meta = AObject ? AObject->metaObject() : nullptr; meta; meta = meta->superClass()) {
        const QLatin1StringView name(meta->className());
        // The meta-object carries the qualified name. In "qov::TfrmMain" the last "::" stands at 3
        // and the text from 3 + 2 = 5 is "TfrmMain"; a name without a scope is compared whole.
        const qsizetype scope = name.lastIndexOf(QLatin1StringView("::"));
        if ((scope < 0 ? name : name.sliced(scope + 2)) == AClass)
            return true;
    }
    return false;
}

QWidget* ProgramMainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (InheritsClass(window, QLatin1StringView("TfrmMDImain")))
            return window;
    return nullptr;
}

int WindowTag(const QWidget* AForm)
{
    // An unset property is an invalid QVariant whose toInt is 0, so a window without a Tag and a
    // null window read the same.
    return AForm ? AForm->property(TagProperty).toInt() : 0;
}

void SetWindowTag(QWidget* AForm, int ATag)
{
    if (AForm)
        AForm->setProperty(TagProperty, ATag);
}

QList<QWidget*> ChildForms(const TfrmMDImain& AMainWindow)
{
    QList<QWidget*> forms;
    // A frame that holds no form stands for itself, so the result has one entry for each child, in
    // the order of subWindowList.
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    for (QMdiSubWindow* child : children)
        forms << (child->widget() ? child->widget() : child);
    return forms;
}

QWidget* ActiveChildForm(const TfrmMDImain& AMainWindow)
{
    QMdiSubWindow* child = AMainWindow.MdiArea()->currentSubWindow();
    if (!child)
        return nullptr;
    return child->widget() ? child->widget() : child;
}

int CountScoreWindows(const TfrmMDImain& AMainWindow)
{
    const QList<QWidget*> forms = ChildForms(AMainWindow);
    return static_cast<int>(std::count_if(forms.cbegin(), forms.cend(), [](const QWidget* AForm) {
        const int tag = WindowTag(AForm);
        return tag == 1 || tag == 2;
    }));
}

void SendToChildren(const TfrmMDImain& AMainWindow, QLatin1StringView AClass, int AMsg, qint64 AWParam,
                    qint64 ALParam)
{
    const QList<QWidget*> forms = ChildForms(AMainWindow);
    for (QWidget* form : forms)
        if (InheritsClass(form, AClass))
            SendMessage(form, AMsg, AWParam, ALParam);
}

TStartupCommandLine PrepareStartup(TfrmMDImain& AMainWindow, const QStringList& AArguments)
{
    // A failure here is shown and the start goes on; its result decides nothing in the steps
    // below.
    if (const Result<void> autoplay = EnsureAutoplayDatabase(); !autoplay)
        ShowRecordError(autoplay.error(), nullptr);
    CreateGlobalDatabase();
    EnsureTemplatesDatabase(GetTemplatesFolder());

    // A file named on the command line joins the recent files once it has
    // opened (StartupDatabaseCheck).
    const TStartupCommandLine commandLine = ParseStartupCommandLine(AArguments);

    // The maximised case leaves before any sizing. The request goes out as a message, which the
    // main window carries out in HandleMessage.
    if (Setting::ShowMaximized.Read()) {
        SendMessage(&AMainWindow, msg::mainwindow::WindowState, 0, msg::mainwindow::wsMaximised);
        return commandLine;
    }
    // The order matters: first the normal size, then the reduction to the screen's room, then the
    // position, which is worked out from the size of the frame as it ended up.
    AMainWindow.resize(NormalClientSize);
    // On a low screen (large fonts) no larger than the screen's free area.
    FitIntoRoom(AMainWindow, RoomOnScreen(AMainWindow));
    if (const QScreen* screen = AMainWindow.screen())
        AMainWindow.move(NormalWindowPosition(AMainWindow.frameGeometry().size(), screen->availableGeometry(),
                                              screen->geometry().width()));
    return commandLine;
}

bool StartupDatabaseCheck(TfrmMDImain& AMainWindow, DbConnection& AConnection, const QString& ARequestedFile,
                          QStringList* ADatabaseFiles)
{
    enum class Outcome { Opened, HeldElsewhere, Failed };
    // A file that cannot be opened is reported with its reason and the start
    // goes on with the next one; only a file that another process holds ends
    // the program, as it always did.
    const auto tryFile = [&AConnection](const QString& AFile) {
        bool held = false;
        // A file in use elsewhere is told apart by the held flag and gets no message here, as the
        // caller shows one. An empty reason means that the file may be connected.
        QString reason = DatabaseFileProblem(AFile, QString(), &held);
        if (held)
            return Outcome::HeldElsewhere;
        if (reason.isEmpty()) {
            const Result<void> connected = ConnectDatabase(AConnection, AFile, true);
            if (connected)
                return Outcome::Opened;
            reason = connected.error();
        }
        ShowError(DatabaseLoadFailure(AFile, reason));
        return Outcome::Failed;
    };
    // Returns false so that the check can hand the result straight on to its caller.
    const auto terminate = [&AMainWindow](const QString& AText) {
        ShowError(AText);
        AMainWindow.Terminate();
        return false;
    };

    Outcome outcome = Outcome::Failed;
    if (!ARequestedFile.isEmpty()) {
        outcome = tryFile(ARequestedFile);
        if (outcome == Outcome::Opened)
            AMainWindow.mnuHistory->addFilename(ARequestedFile);
    }
    // Without a requested file the outcome still has its starting value Failed, which leads to the
    // last database. A requested file that is held elsewhere skips this block and ends the program
    // below.
    if (outcome == Outcome::Failed) {
        const TStartupFile last = EnsureLastDatabase();
        ShowNotices(last.Notices);
        outcome = tryFile(last.File);
        const QString fallback = QDir(GetDatabaseFolder()).filePath(QString::fromUtf16(DefaultDatabaseName));
        // The default database gets its turn only when it is another file than the one that just
        // failed, so no file is reported twice. A missing one is created first; even after a
        // failed creation tryFile has the last word on the outcome.
        if (outcome == Outcome::Failed && QFileInfo(fallback) != QFileInfo(last.File)) {
            if (!QFileInfo::exists(fallback)) {
                if (const Result<void> created = CreateNewDatabaseFile(fallback); !created)
                    ShowError(created.error());
            }
            outcome = tryFile(fallback);
        }
    }
    if (outcome == Outcome::HeldElsewhere)
        return terminate(QStringLiteral("ERROR: The database file is in use by another process. Program terminating"));
    if (outcome == Outcome::Failed)
        return terminate(QStringLiteral("ERROR: No database could be opened. Program terminating"));
    // A backup, a download or the read of a source killed in an earlier run
    // left its parts beside the database or in the database folder. The
    // folder is listed once for these and for the databases menu; its
    // leftovers are no "*.qov" entries.
    const QString databaseFolder = GetDatabaseFolder();
    const QFileInfoList entries = FolderEntries(databaseFolder);
    // The open database may lie outside the database folder, and its backup parts lie beside it.
    // In that case its own folder is cleaned instead of the entries listed above.
    const QString fileFolder = QFileInfo(GetDatabaseFilename()).absolutePath();
    if (fileFolder == QFileInfo(databaseFolder).absoluteFilePath())
        RemoveBackupLeftovers(entries);
    else
        RemoveBackupLeftovers(fileFolder);
    RemoveDownloadLeftovers(entries);
    RemoveSourceCopyLeftovers(entries);
    if (ADatabaseFiles)
        *ADatabaseFiles = DatabaseFilesAmong(entries);
    AMainWindow.setWindowTitle(GetVersionFooter());
    // The answer is turned round: a restored match gives false, which makes the first show stop.
    return !OfferCrashRestore(AMainWindow.ResumeMatch, *SharedConnection());
}

bool OfferCrashRestore(const std::function<void(int AMatchId)>& AResumeMatch, DbConnection& AConnection)
{
    if (!GetRecoveryFlag())
        return false;
    if (AskYesNo(QStringLiteral("Restore"), QStringLiteral("Cancel"),
                 QStringLiteral("The program had an illegal shutdown.\r\nRestore the match and continue ?"))
        != mrYes)
        return false;
    return ResumeCrashedMatch(AResumeMatch, AConnection);
}

void UpdateRecoveryFlag(TfrmMDImain& AMainWindow)
{
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    // The class decides here, not the Tag. The flag is written for either result, so an update
    // after the last such window has gone clears it.
    const bool classicOpen = std::any_of(children.cbegin(), children.cend(), [](const QMdiSubWindow* AChild) {
        return InheritsClass(AChild->widget(), QLatin1StringView("TfrmMain"));
    });
    SetRecoveryFlag(classicOpen);
}

void CloseChildWindows(TfrmMDImain& AMainWindow)
{
    // The list is a copy, so closing a child while walking it does not shift the entries still to
    // come.
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        (*child)->close();
}

void CloseUnpinnedMdiChildren(TfrmMDImain& AMainWindow)
{
    const QList<QMdiSubWindow*> children = AMainWindow.MdiArea()->subWindowList();
    // The Tag is read from the form inside the frame, where SetWindowTag puts it for a child form.
    // A window without a Tag reads 0 and is closed.
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (WindowTag((*child)->widget() ? (*child)->widget() : *child) != 499)
            (*child)->close();
}

}  // namespace qov
