/*
 * Checks that secrets are kept in a file of their own beside the settings file, readable by the
 * owner alone. The fixture points the settings at a temporary folder, and the tests then compare
 * what WriteSecret and ReadSecret report with what is really on disk: mode, inode and bytes. A
 * link or a corrupt file in that place has to make the write fail and stay as it is.
 */
#include "platform/SecretStore.h"

#include "platform/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qov {
namespace {

class SecretStoreTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The place of the secrets file follows from this name, so it must be set before a secret
        // is read or written.
        UseSettingsFile(TempPath(QStringLiteral("settings.ini")));
    }

    QString SecretsFile() const { return TempPath(QStringLiteral("settings.secrets")); }

    // Uses lstat, which describes a link itself and not its target. If the call fails, the test is
    // marked as failed and a zeroed struct comes back.
    static struct stat StatOf(const QString& AFile)
    {
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(AFile).constData(), &info), 0);
        return info;
    }
};

TEST_F(SecretStoreTest, SecretsLiveInAnOwnerOnlyFileReplacedWholeOnEveryWrite)
{
    ASSERT_TRUE(WriteSecret(QStringLiteral("FTPpwd"), QStringLiteral("first")));
    const struct stat first = StatOf(SecretsFile());
    EXPECT_TRUE(S_ISREG(first.st_mode));
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(first.st_mode & 0777, 0600u);
    ASSERT_TRUE(WriteSecret(QStringLiteral("Mail"), QStringLiteral("second")));
    const struct stat second = StatOf(SecretsFile());
    // A file rewritten in place would keep its inode number; another number shows that a new file
    // took its place.
    EXPECT_NE(second.st_ino, first.st_ino);
    EXPECT_EQ(second.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadSecret(QStringLiteral("FTPpwd")), QStringLiteral("first"));
    EXPECT_EQ(ReadSecret(QStringLiteral("Mail")), QStringLiteral("second"));
    // Writing an empty value clears this secret and leaves the others alone.
    ASSERT_TRUE(WriteSecret(QStringLiteral("FTPpwd"), QString()));
    EXPECT_TRUE(ReadSecret(QStringLiteral("FTPpwd")).isEmpty());
    EXPECT_EQ(ReadSecret(QStringLiteral("Mail")), QStringLiteral("second"));

    // A file of the old program with a looser mode is made owner-only.
    ASSERT_TRUE(QFile::setPermissions(SecretsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ReadOther | QFileDevice::ReadGroup));
    ASSERT_TRUE(WriteSecret(QStringLiteral("Mail"), QStringLiteral("third")));
    EXPECT_EQ(StatOf(SecretsFile()).st_mode & 0777, 0600u);
}

TEST_F(SecretStoreTest, ALinkInThePlaceOfTheFileIsNeitherFollowedNorChanged)
{
    const QString victim = TempPath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Secrets]\nFTPpwd=@ByteArray(c3RvbGVu)\n");
    }
    ASSERT_TRUE(QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Kept to show at the end that the target's looser permissions were not tightened through the
    // link.
    const mode_t mode = StatOf(victim).st_mode;
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a link to nowhere" : "a link to a file");
        // Removes the link of the round before, not its target; otherwise symlink would fail
        // because the name is taken.
        QFile::remove(SecretsFile());
        const QString target = dangling ? TempPath(QStringLiteral("nowhere.txt")) : victim;
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(SecretsFile()).constData()), 0);
        EXPECT_FALSE(WriteSecret(QStringLiteral("FTPpwd"), QStringLiteral("new")));
        // The target of the first link has an entry of this name, so a read that followed the link
        // could find a value.
        EXPECT_TRUE(ReadSecret(QStringLiteral("FTPpwd")).isEmpty());
        EXPECT_TRUE(QFileInfo(SecretsFile()).isSymLink());
        // Opening a dangling link for writing could create its target, so the target must still be
        // absent.
        EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("nowhere.txt"))));
    }
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[Secrets]\nFTPpwd=@ByteArray(c3RvbGVu)\n");
    EXPECT_EQ(StatOf(victim).st_mode, mode);
}

// A secrets file that cannot be read is left as it is, and the refused write
// leaves no trace: a read gives what the file holds.
TEST_F(SecretStoreTest, AWriteRefusedOnACorruptFileChangesNothingThatIsRead)
{
    // The section header lacks its closing bracket, which makes the file unreadable as settings.
    const QByteArray corrupt = "[Secrets\nFTPpwd=@ByteArray(c3RvbGVu)\n";
    {
        QFile file(SecretsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(corrupt);
    }
    // With the mode already owner-only, the content is what is left to cause the refusal.
    ASSERT_TRUE(QFile::setPermissions(SecretsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(WriteSecret(QStringLiteral("FTPpwd"), QStringLiteral("new")));
    // Only the refused value is ruled out; what a read makes of the damaged entry is left open.
    EXPECT_NE(ReadSecret(QStringLiteral("FTPpwd")), QStringLiteral("new"));
    EXPECT_TRUE(ReadSecret(QStringLiteral("Mail")).isEmpty());
    QFile file(SecretsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), corrupt);
}

}  // namespace
}  // namespace qov
