/*
 * Checks the main window's services around the scoring: the status bar, the menu texts of a
 * language file, the JPEG picture of a window and the download of the installer. File questions
 * are answered in advance through Script(), and what a command opens on the desktop is collected
 * in FDesktop, so a test can compare both with the files on disk. The download tests put a local
 * server's address in the settings before Start(), and take the menu command being enabled again
 * as the end of the work. The picture test calls SaveFormAsJpeg directly and starts no main
 * window.
 */
#include "domain/util/QovVersion.h"
#include "engine/shell/LanguageFile.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/StatusBar.h"

#include "tests/support/DesktopSink.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/shell/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace qov;

namespace {

class MainServicesTest : public MainWindowTest {
protected:
    // Looks the action up through FWindow at each call, so it needs a started window and reads the
    // new one after a restart.
    QString ActionText(const char* AName) const { return FWindow->Action(QString::fromLatin1(AName))->text(); }

    // What the commands open with the desktop, so that no browser starts.
    test::DesktopSink FDesktop{{QStringLiteral("file")}};
};

TEST_F(MainServicesTest, StatusBarShowsLinkDatabaseAndFloatingWindowButton)
{
    TfrmMDImain& window = Start();
    TQovStatusBar& bar = *window.stBar;
    // The panels are read by index from 0 to 3 below, so a different count ends the test here.
    ASSERT_EQ(bar.PanelCount(), 4);
    EXPECT_TRUE(bar.PanelText(0).contains(GetWebSiteAddress()));
    EXPECT_TRUE(bar.PanelText(0).startsWith(QStringLiteral("<a href=")));
    EXPECT_EQ(bar.PanelText(1), DefaultFile());
    EXPECT_EQ(bar.PanelText(2), QStringLiteral("FW"));
    EXPECT_EQ(bar.Panel(2)->toolTip(), QStringLiteral("Activate floating window"));
    EXPECT_TRUE(bar.PanelText(3).isEmpty());
    EXPECT_EQ(bar.Panel(0)->width(), 162);
    EXPECT_EQ(bar.Panel(1)->width(), 392);
    EXPECT_EQ(bar.Panel(2)->width(), 30);

    // The database panel opens the database's folder; the button the popup.
    QTest::mouseClick(bar.Panel(1), Qt::LeftButton);
    ASSERT_EQ(FDesktop.Opened.size(), 1);
    // The panel shows the path of the database file, but the click opens the folder that holds it.
    EXPECT_EQ(FDesktop.Opened[0], QUrl::fromLocalFile(DatabaseFolder()));
    QTest::mouseClick(bar.Panel(2), Qt::LeftButton);
    EXPECT_TRUE(window.popMain->isVisible());
    // Without a match the averages and darts switches are off.
    EXPECT_FALSE(window.Action(QStringLiteral("mnuShave"))->isEnabled());
    // The click returned with the popup still open, so it is closed before the fixture takes the
    // window down.
    window.popMain->hide();
}

TEST_F(MainServicesTest, LanguageFileExportedEditedAndLoadedStaysAfterARestart)
{
    const QString file = TempPath(QStringLiteral("langde.ini"));
    Start();
    // The answer to the save question has to be waiting before the command is triggered.
    Script().Files({file});
    FWindow->Action(QStringLiteral("mnuSaveLang"))->trigger();
    const QByteArray exported = test::FileBytes(file);
    ASSERT_TRUE(exported.startsWith("[Menu]\r\nmnuFile=File\r\nM1_1=New match\r\n"));
    // Captions without "&", the recent files and hidden items left out.
    EXPECT_TRUE(exported.contains("\r\nM1_1=New match\r\n"));
    // An entry takes one line, so a line break inside a hint is written as <br>.
    EXPECT_TRUE(exported.contains("\r\nmnuFlags=Add, edit or delete flags-logos-graphics<br>for the main score "));
    EXPECT_FALSE(exported.contains("mnuTieBreak"));
    EXPECT_FALSE(exported.contains("mnuLogonFace"));
    EXPECT_FALSE(exported.contains(".qov"));
    EXPECT_EQ(FDesktop.Opened.size(), 1);
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    // The proposed name is "lang", twelve digits and ".ini"; the file written is the one the
    // script answered with.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^lang\\d{12}\\.ini$")).match(asked[0].fileName).hasMatch())
        << asked[0].fileName.toStdString();
    // The folder of the chosen file is remembered. Comparing as QDir ignores a difference such as
    // a closing slash.
    EXPECT_EQ(QDir(Setting::Langpath.Read()), QDir(TempPath(QString())));

    QByteArray translated = exported;
    // M1_1 stands for a caption in one place and a hint in another, so each replacement matches
    // the whole line with its text. mnuFile and M1_1 are neighbours sharing one line end; every
    // replacement puts its line ends back, so the next one still finds its line.
    translated.replace("\r\nM1_1=New match\r\n", "\r\nM1_1=Neues Spiel\r\n")
        .replace("\r\nmnuFile=File\r\n", "\r\nmnuFile=Datei\r\n")
        .replace("\r\nM1_1=Start a new match\r\n", "\r\nM1_1=Ein neues<br>Spiel beginnen\r\n")
        .replace("\r\nOutshots1=Outshots\r\n", "\r\nOutshots1=Ausmachen\r\n");
    test::WriteFileBytes(file, translated);

    Script().Files({file});
    FWindow->Action(QStringLiteral("mnuLoadLang"))->trigger();
    EXPECT_EQ(GetLanguageFile(), file);
    // Run once after loading and once after a restart, to show that the stored file name is enough
    // to bring the texts back.
    const auto checkGerman = [this] {
        EXPECT_EQ(ActionText("M1_1"), QStringLiteral("Neues Spiel"));
        // The <br> of the file comes back as a line break in the status tip.
        EXPECT_EQ(FWindow->Action(QStringLiteral("M1_1"))->statusTip(), QStringLiteral("Ein neues\r\nSpiel beginnen"));
        EXPECT_EQ(FWindow->Menu(QStringLiteral("mnuFile"))->title(), QStringLiteral("Datei"));
        // The shortcut shown beside a caption stays.
        EXPECT_TRUE(ActionText("Outshots1").startsWith(QStringLiteral("Ausmachen\t")));
        // Captions lose their "&" marks.
        EXPECT_EQ(ActionText("mnuOpenDb"), QStringLiteral("Open"));
    };
    checkGerman();

    Stop();
    Start();
    checkGerman();

    // Reset: the texts stay until the next start.
    FWindow->Action(QStringLiteral("mnuResetLang"))->trigger();
    EXPECT_TRUE(Script().MessageTexts().contains(QStringLiteral("Please restart Tolvane!")));
    // Resetting clears the stored name at once, while the open window keeps its German captions.
    EXPECT_TRUE(GetLanguageFile().isEmpty());
    EXPECT_EQ(ActionText("M1_1"), QStringLiteral("Neues Spiel"));
    Stop();
    Start();
    // The "&" shows that the built-in caption is back, as the file's captions have none.
    EXPECT_EQ(ActionText("M1_1"), QStringLiteral("&New match"));
}

TEST_F(MainServicesTest, WindowPictureIsAJpegOfTheWindowsSize)
{
    QWidget form;
    // The object name becomes the first part of the proposed file name further down.
    form.setObjectName(QStringLiteral("frmList"));
    form.resize(321, 123);
    QPalette colours = form.palette();
    colours.setColor(QPalette::Window, QColor(200, 30, 30));
    form.setPalette(colours);
    form.setAutoFillBackground(true);
    auto* label = new QLabel(QStringLiteral("Final"), &form);
    label->move(10, 10);

    const QString named = TempPath(QStringLiteral("named.jpg"));
    EXPECT_EQ(SaveFormAsJpeg(form, named), named);
    QImageReader reader(named);
    // The format is asked before read(), because QImageReader gives an empty one once the image
    // has been read.
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(321, 123));
    // This point lies well away from the label at (10, 10), so it shows the plain background.
    const QColor corner = picture.pixelColor(300, 100);
    // JPEG is lossy, so the colour may be off by 8: red passes from 192 to 208.
    EXPECT_NEAR(corner.red(), 200, 8);
    EXPECT_NEAR(corner.green(), 30, 8);

    // Without a name the picture question asks, proposing the window's name
    // and the date, in the folder of Lastpicdir.
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("Lastpicdir"), TempPath(QString()));
    const QString asked = TempPath(QStringLiteral("asked.jpg"));
    Script().Files({asked});
    EXPECT_EQ(SaveFormAsJpeg(form, QString()), asked);
    const std::vector<FileRequest> requests = Script().Requests<FileRequest>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].fileName,
              QStringLiteral("frmList") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                  + QStringLiteral(".jpg"));
    EXPECT_EQ(requests[0].initialDir, TempPath(QString()));
    // A file that could not be loaded would give a null image of size 0 by 0, so this also proves
    // that the picture was written.
    EXPECT_EQ(QImage(asked).size(), QSize(321, 123));

    // Cancelled: nothing saved.
    Script().Files({});
    EXPECT_TRUE(SaveFormAsJpeg(form, QString()).isEmpty());
}

TEST_F(MainServicesTest, DownloadLatestVersionFetchesTheInstallerAndShowsItsFolder)
{
    test::FakeHttpServer server;
    NewRegistry(QStringLiteral("Settings"))->Write(QString::fromUtf16(LiveScoreHostKey), server.BaseUrl());
    // The "file" entry names what is fetched next from the same server, here /tolvane.msi.
    server.Serve(QStringLiteral("/update2.inf"),
                 {200, "[update]\r\nversion=0.0.0.1\r\nfile=tolvane.msi\r\n", test::FakeHttpServer::Delivery::Whole});
    server.Serve(QStringLiteral("/tolvane.msi"), {200, QByteArray(3000, 'i'), test::FakeHttpServer::Delivery::Whole});
    Start();
    QAction* command = FWindow->Action(QStringLiteral("mnuManDownload"));
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    // The command is disabled for as long as the download runs, which keeps a second one from
    // being started from it.
    EXPECT_FALSE(command->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([command] { return command->isEnabled(); }, 30000));

    EXPECT_EQ(test::FileBytes(GetDownloadFolder() + QStringLiteral("tolvane.msi")), QByteArray(3000, 'i'));
    ASSERT_EQ(FDesktop.Opened.size(), 1);
    EXPECT_EQ(FDesktop.Opened[0], QUrl::fromLocalFile(GetDownloadFolder()));
    EXPECT_TRUE(command->isEnabled());

    // A server without the update information: the reason is shown.
    server.Serve(QStringLiteral("/update2.inf"), {404, {}, test::FakeHttpServer::Delivery::Whole});
    Script().ClearShown();
    command->trigger();
    ASSERT_TRUE(QTest::qWaitFor([command] { return command->isEnabled(); }, 30000));
    // The command is enabled again after a failure too, and exactly one message gives the reason.
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts()[0].startsWith(QStringLiteral("The update information could not be read")));
}

// The check runs on a worker: against a server that never answers, the
// windows go on and the operator stops it with the working window's button.
TEST_F(MainServicesTest, DownloadLatestVersionNeverHoldsTheWindowsAndCanBeCancelled)
{
    test::FakeHttpServer server;
    NewRegistry(QStringLiteral("Settings"))->Write(QString::fromUtf16(LiveScoreHostKey), server.BaseUrl());
    server.Serve(QStringLiteral("/update2.inf"),
                 {200, "[update]\r\nversion=0.0.0.1\r\nfile=tolvane.msi\r\n", test::FakeHttpServer::Delivery::Whole});
    // The installer is large and its delivery stalls, so the download stays unfinished until it is
    // cancelled.
    server.Serve(QStringLiteral("/tolvane.msi"), {200, QByteArray(300000, 'i'), test::FakeHttpServer::Delivery::Stall});
    Start();
    Script().ClearShown();
    QAction* command = FWindow->Action(QStringLiteral("mnuManDownload"));
    command->trigger();
    EXPECT_FALSE(command->isEnabled());
    QWidget* working = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&working] {
            // The progress window is looked for by name among the top-level widgets. The search is
            // repeated while events run, as the window may appear some time after the trigger.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == QStringLiteral("frmUpdateProgress") && window->isVisible())
                    working = window;
            return working != nullptr;
        },
        10000));
    // The download has begun and stalls half-way: the bar shows how far.
    auto* bar = working->findChild<QProgressBar*>(QStringLiteral("aProg"));
    ASSERT_NE(bar, nullptr);
    // A QProgressBar has a maximum of 100 until told otherwise, so waiting for 1000 makes sure the
    // download has set its own scale. A value of 400 is then 40 percent, a little short of the
    // half at which the delivery stalls.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() == 1000 && bar->value() >= 400; }, 20000));
    auto* cancel = working->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Stopped at once, well before the download's own time-out of 15 minutes.
    ASSERT_TRUE(QTest::qWaitFor([command] { return command->isEnabled(); }, 20000));
    // Cancelling is no failure: no message is shown, no installer is left under its name and no
    // folder is opened.
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(GetDownloadFolder() + QStringLiteral("tolvane.msi")));
    EXPECT_TRUE(FDesktop.Opened.isEmpty());
}

}  // namespace
