#include "platform/WorkFolder.h"

#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace qov;

namespace {

class WorkFolderTest : public test::TestEnvironment {
protected:
    // A work folder in AParent whose owner is gone, as a killed run leaves
    // it: its marker there and unlocked. Its path.
    static QString LeftOver(const QString& AParent, const QString& APrefix, const QString& AFile)
    {
        EXPECT_TRUE(QDir().mkpath(AParent));
        WorkFolder left(AParent, APrefix);
        EXPECT_TRUE(left.isValid()) << left.errorString().toStdString();
        test::WriteFileBytes(left.filePath(AFile), "left");
        const QString path = left.path();
        left.Keep();
        return path;
    }

    static QFileInfoList Entries(const QString& AFolder)
    {
        return QDir(AFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    static void Link(const QString& ATarget, const QString& AName) { ASSERT_TRUE(QFile::link(ATarget, AName)); }
};

// The cleaning removes a folder of the prefix only when it carries the marker
// of a work folder that nobody holds, or is one whose making was cut short
// (empty), and enters no link: links of the name (to a folder, to a leftover
// elsewhere, to a file, to nothing), folders of the operator's (also named as
// the making names them, holding a file of the name the making once wrote
// its marker under, whatever it holds), ones with a file of the marker's name
// that holds more or less than a marker or is a link to one, a folder in use
// and one of another prefix keep all they hold; links inside a leftover go
// without what they point to.
TEST_F(WorkFolderTest, TheCleaningRemovesOnlyLeftoversWhoseOwnerIsGoneAndEntersNoLink)
{
    const QString parent = TempPath(QStringLiteral("parent"));
    const QString outside = TempPath(QStringLiteral("outside"));
    const QByteArray kept = "the operator's";
    test::WriteFileBytes(outside + QStringLiteral("/keep.txt"), kept);
    ASSERT_TRUE(QDir().mkpath(parent));

    const QString gone = LeftOver(parent, QStringLiteral(".w-"), QStringLiteral("sub/deeper/copy.qov"));
    Link(outside, gone + QStringLiteral("/sub/out"));
    Link(outside + QStringLiteral("/keep.txt"), gone + QStringLiteral("/keep-link"));
    const QString elsewhere =
        LeftOver(TempPath(QStringLiteral("elsewhere")), QStringLiteral(".w-"), QStringLiteral("t.txt"));
    const QString other = LeftOver(parent, QStringLiteral(".v-"), QStringLiteral("copy.qov"));
    std::optional<WorkFolder> live(std::in_place, parent, QStringLiteral(".w-"));
    test::WriteFileBytes(live->filePath(QStringLiteral("copy.qov")), "live");
    test::WriteFileBytes(parent + QStringLiteral("/.w-notes/a.txt"), kept);
    test::WriteFileBytes(parent + QStringLiteral("/.w-notes/sub/b.txt"), kept);
    test::WriteFileBytes(parent + QStringLiteral("/.w-marked/.tolvane-work"), "process 1\n");
    test::WriteFileBytes(parent + QStringLiteral("/.w-marked/data.txt"), kept);
    Link(outside, parent + QStringLiteral("/.w-folder-link"));
    Link(elsewhere, parent + QStringLiteral("/.w-leftover-link"));
    Link(outside + QStringLiteral("/keep.txt"), parent + QStringLiteral("/.w-file-link"));
    Link(TempPath(QStringLiteral("nothing")), parent + QStringLiteral("/.w-dangling"));
    test::WriteFileBytes(parent + QStringLiteral("/.w-Photos/a.txt"), kept);
    test::WriteFileBytes(parent + QStringLiteral("/.w-QrS456/.tolvane-work-new"), kept);
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/.w-my-notes")));
    const std::pair<const char*, QByteArray> usersFiles[] = {
        {"/.w-XyZ789/.tolvane-work-new", "Tolvane wo"},
        {"/.w-Empty1/.tolvane-work-new", ""},
        {"/.w-Whole1/.tolvane-work-new", "Tolvane work folder\nprocess 12\n"},
        {"/.w-More12/.tolvane-work", "Tolvane work folder\nprocess 12\nmy notes\n"},
        {"/.w-Part12/.tolvane-work", "Tolvane work folder\nprocess \n"},
    };
    for (const auto& [file, bytes] : usersFiles)
        test::WriteFileBytes(parent + QLatin1StringView(file), bytes);
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/.w-Link12")));
    Link(elsewhere + QStringLiteral("/.tolvane-work"), parent + QStringLiteral("/.w-Link12/.tolvane-work"));
    // A folder whose making a killed run never finished: still empty.
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/.w-AbC123")));

    QStringList stay = test::NamesIn(parent);
    for (const QString& name : {QFileInfo(gone).fileName(), QStringLiteral(".w-AbC123")})
        stay.removeOne(name);
    RemoveWorkFolderLeftovers(Entries(parent), QStringLiteral(".w-"));

    EXPECT_EQ(test::NamesIn(parent), stay);
    EXPECT_EQ(test::NamesIn(outside), QStringList{QStringLiteral("keep.txt")});
    EXPECT_EQ(test::FileBytes(outside + QStringLiteral("/keep.txt")), kept);
    EXPECT_EQ(test::NamesIn(elsewhere), (QStringList{QStringLiteral(".tolvane-work"), QStringLiteral("t.txt")}));
    for (const QString& file :
         {QStringLiteral(".w-notes/a.txt"), QStringLiteral(".w-notes/sub/b.txt"), QStringLiteral(".w-marked/data.txt"),
          QStringLiteral(".w-Photos/a.txt"), QStringLiteral(".w-QrS456/.tolvane-work-new")})
        EXPECT_EQ(test::FileBytes(parent + u'/' + file), kept) << file.toStdString();
    for (const auto& [file, bytes] : usersFiles)
        EXPECT_EQ(test::FileBytes(parent + QLatin1StringView(file)), bytes) << file;
    EXPECT_TRUE(QFileInfo(parent + QStringLiteral("/.w-Link12/.tolvane-work")).isSymLink());
    EXPECT_EQ(test::FileBytes(live->filePath(QStringLiteral("copy.qov"))), "live");
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/copy.qov")));

    // Its owner done, the live folder goes with what it holds, a link too,
    // and nothing behind the link.
    Link(outside, live->filePath(QStringLiteral("out")));
    const QString livePath = live->path();
    live.reset();
    EXPECT_FALSE(QFileInfo::exists(livePath));
    EXPECT_EQ(test::NamesIn(outside), QStringList{QStringLiteral("keep.txt")});
}

// A folder handed on counts as in use while its handle lives, in this
// process as in any other, and is a leftover once the handle is gone.
TEST_F(WorkFolderTest, AFolderHandedOnStaysWhileItsHandleLives)
{
    const QString parent = TempPath(QStringLiteral("parent"));
    ASSERT_TRUE(QDir().mkpath(parent));
    std::shared_ptr<const void> handle;
    QString path;
    {
        WorkFolder made(parent, QStringLiteral(".w-"));
        ASSERT_TRUE(made.isValid()) << made.errorString().toStdString();
        test::WriteFileBytes(made.filePath(QStringLiteral("archive.zip")), "zip");
        path = made.path();
        handle = made.Keep();
    }
    RemoveWorkFolderLeftovers(Entries(parent), QStringLiteral(".w-"));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/archive.zip")));

    handle.reset();
    RemoveWorkFolderLeftovers(Entries(parent), QStringLiteral(".w-"));
    EXPECT_EQ(test::NamesIn(parent), QStringList());
}

// The removal of a tree removes nothing through a link: a link named as the
// tree is refused, and a folder that cannot be made says why.
TEST_F(WorkFolderTest, ATreeRemovalRefusesALinkAndAFolderThatCannotBeMadeSaysWhy)
{
    const QString target = TempPath(QStringLiteral("target"));
    test::WriteFileBytes(target + QStringLiteral("/keep.txt"), "kept");
    const QString link = TempPath(QStringLiteral("link"));
    Link(target, link);
    EXPECT_FALSE(RemoveFolderTree(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::FileBytes(target + QStringLiteral("/keep.txt")), "kept");

    const WorkFolder nowhere(TempPath(QStringLiteral("missing/parent")), QStringLiteral(".w-"));
    EXPECT_FALSE(nowhere.isValid());
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}

}  // namespace
