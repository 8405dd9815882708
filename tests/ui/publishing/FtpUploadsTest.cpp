/*
 * Runs uploads against a fake FTP server or a refusing port, and checks the message shown to the
 * operator and what becomes of the local file. The settings must be saved before an upload starts,
 * since they carry the port. The outcome is waited for, up to 30 seconds, before it is checked.
 */
#include "ui/publishing/FtpUploads.h"

#include "storage/db/SettingsCatalogue.h"
#include "tests/engine/publishing/FtpTestSettings.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QTest>

using namespace qov;

namespace {

class FtpUploadsTest : public test::TestEnvironment {
protected:
    QString LocalFile()
    {
        const QString name = TempPath(QStringLiteral("score.html"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("page");
        // The QFile is closed as it goes out of scope here, which writes its buffered text to disk
        // before an upload reads it.
        return name;
    }

    void SaveSettings(int APort) const
    {
        FtpTestSettings(APort, TempPath(QString()) + QLatin1Char('/')).SaveFTPsettings();
        Setting::SecureFTP.Write(false);
    }
};

TEST_F(FtpUploadsTest, TheOperatorIsToldWhereTheFileWent)
{
    test::FakeFtpServer server;
    SaveSettings(server.Port());
    UploadFileFtpAndTell(LocalFile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Script().MessageTexts().isEmpty(); }, 30000));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("File uploaded to 127.0.0.1:%1htdocs/live").arg(server.Port())});
    EXPECT_TRUE(QFile::exists(TempPath(QStringLiteral("score.html"))));
}

TEST_F(FtpUploadsTest, AFailedUploadOfAWrittenFileIsToldAndTheFileRemoved)
{
    SaveSettings(test::RefusingPort());
    const QString file = LocalFile();
    UploadFileFtpRemoveAndTell(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Script().Shown().empty(); }, 30000));
    // front() below needs a message to exist, so the test stops here unless there is exactly one.
    ASSERT_EQ(Script().Requests<MessageRequest>().size(), 1u);
    EXPECT_EQ(Script().Requests<MessageRequest>().front().kind, MsgKind::Error);
    EXPECT_FALSE(Script().MessageTexts().front().isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
