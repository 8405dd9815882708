#include "domain/util/QovDigest.h"
#include "domain/util/QovJPEGBitmap.h"
#include "domain/util/QovVersion.h"
#include "storage/db/QovZip.h"

#include "platform/Zip.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

using namespace qov;

namespace {

class QovZipTest : public qov::test::TestEnvironment {
protected:
};

TEST_F(QovZipTest, AddFileCreatesTheArchiveAndAddsFilesWithoutFolders)
{
    TQovZip zip;
    zip.SetFilename(TempPath(QStringLiteral("BACKUP.zip")));
    const QString database = TempFile(QStringLiteral("club.qov"), "database");
    ASSERT_TRUE(zip.AddFile(database)) << zip.LastError().toStdString();
    EXPECT_EQ(ZipEntryNames(zip.Filename()), QStringList{QStringLiteral("club.qov")});
    ASSERT_TRUE(zip.AddFile(TempFile(QStringLiteral("note.txt"), "note")));
    EXPECT_EQ(ZipEntryNames(zip.Filename()), (QStringList{QStringLiteral("club.qov"), QStringLiteral("note.txt")}));
    EXPECT_TRUE(QFile::exists(database));
}

TEST_F(QovZipTest, CompressFilesDeletesThePendingFileOnlyWhenAsked)
{
    TQovZip zip;
    zip.SetFilename(TempPath(QStringLiteral("UPLOAD.zip")));
    const QString note = TempFile(QStringLiteral("note.txt"), "note");
    ASSERT_TRUE(zip.AddFile(note));
    ASSERT_TRUE(zip.CompressFiles(true));
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_EQ(ZipEntryNames(zip.Filename()), QStringList{QStringLiteral("note.txt")});

    // The pending file is gone now: nothing happens and nothing is reported.
    EXPECT_TRUE(zip.CompressFiles(true));
    EXPECT_TRUE(zip.LastError().isEmpty());
    EXPECT_TRUE(zip.AddFile(TempPath(QStringLiteral("missing.qov"))));
    EXPECT_EQ(ZipEntryNames(zip.Filename()), QStringList{QStringLiteral("note.txt")});
}

TEST_F(QovZipTest, AnArchiveThatCannotBeWrittenIsReportedAndKeepsThePendingFile)
{
    TQovZip zip;
    zip.SetFilename(TempFile(QStringLiteral("broken.zip"), "no zip"));
    const QString note = TempFile(QStringLiteral("note.txt"), "note");
    EXPECT_FALSE(zip.AddFile(note));
    EXPECT_FALSE(zip.CompressFiles(true));
    EXPECT_FALSE(zip.LastError().isEmpty());
    EXPECT_TRUE(QFile::exists(note));
}

TEST(QovVersion, VersionTextHasFourNumbers)
{
    EXPECT_EQ(VersionText(FileVersion{3, 4, 0, 112}), QStringLiteral("3.4.0.112"));
    EXPECT_EQ(TQovVersioninfo(FileVersion{3, 4, 0, 112}).Version, QStringLiteral("3.4.0.112"));
    EXPECT_EQ(VersionText(FileVersion{65535, 0, 0, 65535}), QStringLiteral("65535.0.0.65535"));
    EXPECT_TRUE(TQovVersioninfo(std::nullopt).Version.isEmpty());
    EXPECT_EQ(TQovVersioninfo().Version.split(QLatin1Char('.')).size(), 4);
}

TEST(QovDigest, Md5InUpperCaseHexOfSevenBitText)
{
    const std::pair<QString, const char*> cases[] = {
        {QString(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QStringLiteral("a"), "0CC175B9C0F1B6A831C399E269772661"},
        {QStringLiteral("abc"), "900150983CD24FB0D6963F7D28E17F72"},
        {QStringLiteral("message digest"), "F96B697D7CB7938D525A2F31AAF161D0"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(TQovEncrypt::CreateHash(text), QString::fromLatin1(digest)) << text.toStdString();
    EXPECT_EQ(TQovEncrypt::CreateHash(QStringLiteral("Jörg|Müller")), TQovEncrypt::CreateHash(QStringLiteral("J?rg|M?ller")));
    EXPECT_EQ(TQovEncrypt::CreateHash(QStringLiteral("€")), TQovEncrypt::CreateHash(QStringLiteral("?")));
    EXPECT_NE(TQovEncrypt::CreateHash(QStringLiteral("Jorg")), TQovEncrypt::CreateHash(QStringLiteral("jorg")));
}

TEST(QovJPEGBitmap, MissingResourcesGiveNoPicture)
{
    EXPECT_EQ(TQovJPEGBitmap::GetResourceAsJpeg(QStringLiteral("nosuchpicture")), std::nullopt);
    EXPECT_EQ(TQovJPEGBitmap::GetResourceAsJpeg(QString()), std::nullopt);
    QImage untouched(3, 3, QImage::Format_RGB32);
    untouched.fill(Qt::red);
    EXPECT_FALSE(TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(QStringLiteral("nosuchpicture"), untouched));
    EXPECT_EQ(untouched.size(), QSize(3, 3));
}

}  // namespace

void InitProgramResources()
{
    Q_INIT_RESOURCE(tolvane);
}

namespace {

TEST(QovJPEGBitmap, TheLogoLoadsInAnyLetterCaseAndSizesTheBitmap)
{
    InitProgramResources();
    const std::optional<QImage> logo = TQovJPEGBitmap::GetResourceAsJpeg(QStringLiteral("QOVLOGOJPG"));
    ASSERT_TRUE(logo.has_value());
    EXPECT_FALSE(logo->isNull());
    QImage bitmap(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(QStringLiteral("qovlogojpg"), bitmap));
    EXPECT_EQ(bitmap.size(), logo->size());
    EXPECT_EQ(bitmap.pixel(0, 0), logo->convertToFormat(bitmap.format()).pixel(0, 0));
}

}  // namespace
