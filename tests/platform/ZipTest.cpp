/*
 * Exercises the zip routines on real archives in a temporary folder: packing files and memory
 * blocks, listing, unpacking and refusing. Ordinary archives are made with the routines under
 * test; the unusual ones come from MakeArchive, which calls libzip directly, and from
 * DeclareSizes, which then rewrites the size fields on disk. Tests of refused archives look at the
 * error and, through FilesBelow, at what was left in the target folder. The last test replaces the
 * library for all calls that follow, so it has to put it back before it lists an archive again.
 */
#include "platform/Zip.h"

#include "platform/OnDemandLibrary.h"

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

using namespace qov;

namespace {

class ZipTest : public ::testing::Test {
protected:
    QString Path(const QString& AName) const { return FDir.filePath(AName); }
    // AName may hold folders that do not exist yet, as in data/sub/club.qov. The callers use the
    // result as the path of the written file.
    QString Write(const QString& AName, const QByteArray& AContent) const
    {
        return test::WriteFileBytes(Path(AName), AContent);
    }
    // GoogleTest builds a new fixture for each test, so each gets its own folder and names such as
    // out or a.zip can be used again. The folder goes with the fixture.
    QTemporaryDir FDir;
};

TEST_F(ZipTest, FilesGoInUnderTheirBareNamesAndComeOutWhole)
{
    QByteArray big;
    // The numbers 0 to 96 over and over come to 189,690 bytes, long enough that a copy cut short
    // shows in the comparison after unpacking.
    for (int i = 0; i < 100000; ++i)
        big += QByteArray::number(i % 97);
    const QString a = Write(QStringLiteral("data/sub/club.qov"), big);
    const QString b = Write(QStringLiteral("data/note.txt"), QByteArray("hello"));
    const QString archive = Path(QStringLiteral("backup.zip"));
    QString error;
    ASSERT_TRUE(ZipFiles(archive, {a, b}, &error)) << error.toStdString();
    // The folders data and data/sub are dropped from the names, and the entries keep the order of
    // the list.
    EXPECT_EQ(ZipEntryNames(archive), (QStringList{QStringLiteral("club.qov"), QStringLiteral("note.txt")}));

    QStringList extracted;
    ASSERT_TRUE(Unzip(archive, Path(QStringLiteral("out")), &extracted, &error)) << error.toStdString();
    EXPECT_EQ(extracted.size(), 2);
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("out/club.qov"))), big);
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("out/note.txt"))), QByteArray("hello"));
}

TEST_F(ZipTest, AddingAnEntryOfTheSameNameReplacesIt)
{
    const QString archive = Path(QStringLiteral("a.zip"));
    ASSERT_TRUE(ZipAddFile(archive, Write(QStringLiteral("x.txt"), "one"), QStringLiteral("x.txt")));
    // This source lies in another folder. Only the entry name passed along decides what is
    // replaced, and one entry must be left, not two.
    ASSERT_TRUE(ZipAddFile(archive, Write(QStringLiteral("y/x.txt"), "two"), QStringLiteral("x.txt")));
    EXPECT_EQ(ZipEntryNames(archive), QStringList{QStringLiteral("x.txt")});
    ASSERT_TRUE(Unzip(archive, Path(QStringLiteral("out"))));
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("out/x.txt"))), QByteArray("two"));
}

TEST_F(ZipTest, EntriesWrittenFromMemoryMakeANewArchiveInTheirOrder)
{
    const QString archive = Path(QStringLiteral("doc.zip"));
    ASSERT_TRUE(ZipAddFile(archive, Write(QStringLiteral("old.txt"), "old"), QStringLiteral("old.txt")));
    // More than 65,535 bytes, so a length kept in 16 bits would lose the end of it.
    const QByteArray picture(70000, '\x7f');
    QString error;
    ASSERT_TRUE(ZipWriteEntries(archive,
                                {{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
                                 {QStringLiteral("word/media/page1.png"), picture}},
                                &error))
        << error.toStdString();
    // The earlier archive's entries are gone.
    EXPECT_EQ(ZipEntryNames(archive),
              (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("word/media/page1.png")}));
    ASSERT_TRUE(Unzip(archive, Path(QStringLiteral("out"))));
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("out/word/media/page1.png"))), picture);

    // Missing folders on the way to the archive are not made: the call fails instead.
    EXPECT_FALSE(ZipWriteEntries(Path(QStringLiteral("no/such/folder/doc.zip")),
                                 {{QStringLiteral("a.txt"), QByteArray("a")}}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ZipTest, FailuresAreReportedNotThrown)
{
    QString error;
    EXPECT_FALSE(ZipAddFile(Path(QStringLiteral("a.zip")), Path(QStringLiteral("missing.txt")),
                            QStringLiteral("m.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed add must not leave a new, empty archive behind.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.zip"))));

    const QString notZip = Write(QStringLiteral("not.zip"), "this is no archive at all");
    // Emptied so that the text checked below comes from this call and not from the one before.
    error.clear();
    EXPECT_FALSE(ZipAddFile(notZip, Write(QStringLiteral("f.txt"), "f"), QStringLiteral("f.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::FileBytes(notZip), QByteArray("this is no archive at all"));
    error.clear();
    EXPECT_TRUE(ZipEntryNames(notZip, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Unzip(Path(QStringLiteral("none.zip")), Path(QStringLiteral("out")), nullptr, &error));

    // A plain file cannot hold a folder entry, so creating an archive below it fails whatever
    // rights the test runs with.
    const QString intoFile = Write(QStringLiteral("plain"), "x");
    error.clear();
    EXPECT_FALSE(ZipAddFile(intoFile + QStringLiteral("/a.zip"), Write(QStringLiteral("g.txt"), "g"),
                            QStringLiteral("g.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// An archive written with libzip itself, so that it can hold what Tolvane
// never writes: climbing names, links, many entries.
struct RawEntry {
    QByteArray Name;
    QByteArray Content;
    // Marks the entry as a symbolic link; Content is then the path it points to.
    bool Link = false;
};

QString MakeArchive(const QString& AFile, const std::vector<RawEntry>& AEntries)
{
    // ZIP_CREATE opens an archive that is already there and keeps its entries. Tests call this in
    // a loop with one file name, and from the second round on adding first.txt again would fail as
    // a duplicate.
    QFile::remove(AFile);
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(AFile).constData(), ZIP_CREATE, &code);
    EXPECT_NE(zip, nullptr);
    if (!zip)
        return AFile;
    for (const RawEntry& entry : AEntries) {
        // With 0 as the last argument libzip neither copies nor frees the bytes. It reads them in
        // zip_close, so AEntries has to stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, entry.Content.constData(), zip_uint64_t(entry.Content.size()), 0);
        const zip_int64_t index = zip_file_add(zip, entry.Name.constData(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << entry.Name.constData();
        // For a Unix entry the upper 16 bits of the attributes hold the file mode: 0120777 is the
        // link type 0120000 with the rights 0777.
        if (entry.Link)
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    }
    EXPECT_EQ(zip_close(zip), 0);
    return AFile;
}

// Writes ASize as the unpacked size of every entry into the archive's local
// and central headers: an archive that lies about its sizes.
void DeclareSizes(const QString& AFile, quint32 ASize)
{
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Finds each header by its signature and writes ASize at AOffset from it, lowest byte first:
    // 10 becomes 0A 00 00 00. The search goes on 4 bytes later, behind the signature just found.
    // It would also match the same four bytes inside packed data, so test contents should not
    // produce them.
    const auto patch = [&](const QByteArray& ASignature, int AOffset) {
        for (qsizetype at = bytes.indexOf(ASignature); at >= 0; at = bytes.indexOf(ASignature, at + 4))
            for (int i = 0; i < 4; ++i)
                bytes[at + AOffset + i] = char((ASize >> (8 * i)) & 0xFF);
    };
    // The unpacked size lies 22 bytes into a local header and 24 into a central one, which has a
    // further two-byte version field near its start.
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    // Reading moved the position to the end. The bytes have kept their number, so writing from the
    // start replaces the whole file and no old tail remains.
    file.seek(0);
    file.write(bytes);
}

// The files below a folder, as paths relative to it.
QStringList FilesBelow(const QString& AFolder)
{
    QStringList files;
    // Hidden and System bring in dotted names and links to nothing, so leftovers of these kinds
    // count too. Folders are not listed: an empty one, or a target that was never made, gives an
    // empty list.
    QDirIterator it(AFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(AFolder).relativeFilePath(it.next());
    return files;
}

TEST_F(ZipTest, EntriesThatWouldLeaveTheTargetFolderRefuseTheWholeArchive)
{
    // Names that climb out, are absolute, or stand for a folder instead of a file, written with
    // slashes, backslashes, drives and server names. Backslash and drive forms must be refused on
    // every platform, also where they would be ordinary characters. In a/..//../evil.txt the first
    // .. only cancels a, the empty part changes nothing, and the second .. leaves the target.
    const char* const names[] = {
        "../evil.txt",       "a/../../evil.txt", "/tmp/evil.txt",     "..\\evil.txt",
        "a\\..\\..\\evil.txt", "\\evil.txt",       "C:evil.txt",        "C:\\evil.txt",
        "C:/evil.txt",       "//server/evil.txt", "\\\\server\\evil.txt", "./../evil.txt",
        "a/./../../evil.txt", "..",               "../",               ".",
        "a/..//../evil.txt",
    };
    for (const char* name : names) {
        // The harmless first.txt comes before the bad name. An unpacker that wrote entries as it
        // went and then simply stopped would leave it in the target, which must end up empty.
        const QString archive = MakeArchive(Path(QStringLiteral("evil.zip")),
                                            {{"first.txt", "fine"}, {name, "boo"}});
        QString error;
        // Unpacking one level down makes ../evil.txt land in target, where FilesBelow would find
        // it.
        EXPECT_FALSE(Unzip(archive, Path(QStringLiteral("target/inner")), nullptr, &error)) << name;
        EXPECT_TRUE(error.contains(QLatin1String("Unsafe"))) << name;
        EXPECT_EQ(FilesBelow(Path(QStringLiteral("target"))), QStringList()) << name;
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("evil.txt"))));
    }
}

TEST_F(ZipTest, LinksNeverLeadOutOfTheTargetFolder)
{
    const QString target = Path(QStringLiteral("target"));
    const QString outside = Path(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString kept = Write(QStringLiteral("outside/kept.txt"), "kept");

    // A link entry is refused, whatever it points at.
    QString error;
    // If the link were created, the second entry would go through it and end up in outside.
    const QString linkArchive = MakeArchive(Path(QStringLiteral("link.zip")),
                                            {{"up", "../outside", true}, {"up/evil.txt", "boo"}});
    EXPECT_FALSE(Unzip(linkArchive, target, nullptr, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Unsafe"))) << error.toStdString();
    EXPECT_EQ(FilesBelow(target), QStringList());

    // Links already in the target folder are not written through, neither as
    // a folder nor as the file itself.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/up")));
    ASSERT_TRUE(QFile::link(kept, target + QStringLiteral("/note.txt")));
    // Three ways through a link: a new file below a linked folder, the linked file itself, and a
    // linked folder behind a leading ./ where the file already exists outside.
    for (const char* name : {"up/evil.txt", "note.txt", "./up/kept.txt"}) {
        error.clear();
        const QString archive = MakeArchive(Path(QStringLiteral("through.zip")), {{name, "boo"}});
        EXPECT_FALSE(Unzip(archive, target, nullptr, &error)) << name;
        EXPECT_TRUE(error.contains(QLatin1String("Unsafe"))) << name;
        EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/evil.txt"))) << name;
        EXPECT_EQ(test::FileBytes(kept), QByteArray("kept")) << name;
    }
}

TEST_F(ZipTest, ArchivesBeyondTheLimitsAreRefusedBeforeAnythingIsWritten)
{
    const QString target = Path(QStringLiteral("out"));
    QString error;

    // One entry more than the limit, each of them empty.
    std::vector<RawEntry> many;
    for (int i = 0; i <= kMaxUnzipEntries; ++i)
        many.push_back({"e" + QByteArray::number(i), {}});
    EXPECT_FALSE(Unzip(MakeArchive(Path(QStringLiteral("many.zip")), many), target, nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("more than %1 entries").arg(kMaxUnzipEntries))) << error.toStdString();
    EXPECT_EQ(FilesBelow(target), QStringList());

    // Sizes that add up beyond the limit, as the archive declares them.
    const QString big = MakeArchive(Path(QStringLiteral("big.zip")), {{"a.qov", "x"}, {"b.qov", "y"}});
    // Half of the 1024 MiB limit plus one is 536,870,913 bytes; two entries make 1,073,741,826,
    // two bytes too many. Each entry really holds one byte, so only the declared sizes can cause
    // the refusal.
    DeclareSizes(big, quint32(kMaxUnzipBytes / 2 + 1));
    error.clear();
    EXPECT_FALSE(Unzip(big, target, nullptr, &error));
    EXPECT_TRUE(error.contains(QLatin1String("more than 1024 MiB"))) << error.toStdString();
    EXPECT_EQ(FilesBelow(target), QStringList());

    // Exactly at the limits is fine.
    const UnzipLimits limits{2, 2};
    EXPECT_TRUE(Unzip(MakeArchive(Path(QStringLiteral("two.zip")), {{"a", "1"}, {"b", "2"}}), target, nullptr,
                      &error, limits))
        << error.toStdString();
    EXPECT_EQ(FilesBelow(target).size(), 2);
}

TEST_F(ZipTest, AnArchiveThatUnderstatesItsSizesStopsAtTheLimitAndLeavesNothing)
{
    // 4 MiB of zeros pack into a few kilobytes; the headers claim 10 bytes.
    const QByteArray zeros(4 * 1024 * 1024, '\0');
    const QString bomb = MakeArchive(Path(QStringLiteral("bomb.zip")), {{"small.txt", "small"}, {"zeros.qov", zeros}});
    ASSERT_LT(QFileInfo(bomb).size(), 64 * 1024);
    // Two entries of 10 declared bytes stay far below the 1 MiB limit, so the declared total gives
    // no reason to refuse and the failure has to come from unpacking the data.
    DeclareSizes(bomb, 10);
    const QString target = Path(QStringLiteral("out"));
    QString error;
    EXPECT_FALSE(Unzip(bomb, target, nullptr, &error, UnzipLimits{1024 * 1024, kMaxUnzipEntries}));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FilesBelow(target), QStringList());

    // A file that was there before stays.
    Write(QStringLiteral("out/small.txt"), "before");
    // Here small.txt is an entry and also an earlier file, so clearing up after the failure must
    // not delete by entry name alone. The check below covers the name, not the content.
    EXPECT_FALSE(Unzip(bomb, target, nullptr, &error, UnzipLimits{1024 * 1024, kMaxUnzipEntries}));
    EXPECT_EQ(FilesBelow(target), QStringList{QStringLiteral("small.txt")});
}

// libzip is loaded with the first archive: without it every routine fails,
// names the library and leaves the archive and the target folder as they
// were; with it back, archives open again.
TEST_F(ZipTest, WithoutLibzipEveryRoutineFailsAndSaysWhy)
{
    const QString file = Write(QStringLiteral("club.qov"), "data");
    const QString archive = Path(QStringLiteral("backup.zip"));
    // Made while libzip still loads, so the failures below cannot be due to the archive.
    ASSERT_TRUE(ZipFiles(archive, {file}));
    const QString library = Path(QStringLiteral("libzip-missing.so.4"));
    ReplaceSystemLibrary(QString::fromLatin1(kZipLibrary), library);
    // The middle of the expected text: the archive's path stands before it and the loader's own
    // words follow, which are not compared.
    const QString reason = QStringLiteral(": ") + library + QStringLiteral(" could not be loaded: ");
    QString added, written, listed, unpacked;
    EXPECT_FALSE(ZipAddFile(archive, file, QStringLiteral("again.qov"), &added));
    EXPECT_FALSE(ZipWriteEntries(Path(QStringLiteral("new.zip")), {{QStringLiteral("a.txt"), "a"}}, &written));
    EXPECT_EQ(ZipEntryNames(archive, &listed), QStringList());
    EXPECT_FALSE(Unzip(archive, Path(QStringLiteral("out")), nullptr, &unpacked));
    // Undoes the replacement before the texts are judged. The EXPECT checks above do not end the
    // test, so this is reached even when one of them fails.
    ReplaceSystemLibrary(QString::fromLatin1(kZipLibrary), QString());
    for (const QString& error : {added, written, listed, unpacked})
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open archive ")) && error.contains(reason))
            << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("new.zip"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out"))));
    EXPECT_EQ(ZipEntryNames(archive), QStringList{QStringLiteral("club.qov")});
}

}  // namespace
