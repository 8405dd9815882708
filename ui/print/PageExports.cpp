/*
 * Turns a preview's pages into files for use outside the program. The docx and HTML exports first
 * draw the pages as PNG data through PagePictures, then give WriteFileWhole a callback that writes
 * to the path ABuilding. The HTML export also builds a picture folder under a temporary name and
 * swaps it in by renaming. The mail takes another path: the preview writes its own PDF into a
 * temporary folder, and the outcome goes to ADone instead of a return value.
 */
#include "ui/print/PageExports.h"

#include "domain/print/PrintTexts.h"
#include "engine/publishing/QovSendemail.h"
#include "platform/Zip.h"
#include "storage/db/DatabaseFile.h"
#include "ui/print/NicePreview.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include <unistd.h>

namespace qov {

namespace {

// The finest pictures are not needed: a page at 150 dots to the inch reads
// well on screen and on paper.
constexpr int kPictureDpi = 150;

Failure WriteFailure(const QString& AFileName, const QString& AReason)
{
    return Failure{QStringLiteral("Cannot write the file %1: %2").arg(AFileName, AReason)};
}

// Puts the whole folder ANewFolder in the place of AFolder: an earlier
// folder of the name goes only once the new one can take its place.
Result<void> PutFolderInPlace(const QString& ANewFolder, const QString& AFolder)
{
    // The process id keeps two running programs from using the same spare name: in process 4711,
    // report.files steps aside as report.files.old-4711.
    const QString old = AFolder + QStringLiteral(".old-") + QString::number(::getpid());
    const bool hadOne = QFileInfo::exists(AFolder);
    if (hadOne && !QDir().rename(AFolder, old))
        return Failure{QStringLiteral("The folder %1 cannot be replaced.").arg(AFolder)};
    // The name must be free by now, since QDir::rename does not replace an existing folder. If
    // this move fails, the earlier folder is moved back.
    if (!QDir().rename(ANewFolder, AFolder)) {
        if (hadOne)
            QDir().rename(old, AFolder);
        return Failure{QStringLiteral("The folder %1 cannot be written.").arg(AFolder)};
    }
    if (hadOne)
        QDir(old).removeRecursively();
    return {};
}

// The pictures written into the new folder AFolder.
Result<void> WritePictures(const std::vector<TPagePicture>& APages, const QString& AFolder)
{
    if (!QDir().mkpath(AFolder))
        return WriteFailure(AFolder, QStringLiteral("the folder cannot be made"));
    for (int i = 0; i < int(APages.size()); ++i) {
        QFile file(QDir(AFolder).filePath(PagePictureName(i)));
        const QByteArray& png = APages[std::size_t(i)].Png;
        // QFile buffers its data, so write can report the full size before anything reaches the
        // disk; flush brings out a late error such as a full disk.
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush())
            return WriteFailure(file.fileName(), file.errorString());
    }
    return {};
}

}  // namespace

std::vector<TPagePicture> PagePictures(const TNicePreview& APreview)
{
    // A preview at 96 dpi gives pictures at 150, one at 300 keeps its 300.
    const int dpi = std::max(APreview.Dpi(), kPictureDpi);
    std::vector<TPagePicture> pages;
    for (int i = 0; i < APreview.PageCount(); ++i) {
        const QImage image = APreview.PageImage(i, dpi);
        TPagePicture page;
        QBuffer buffer(&page.Png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        page.Pixels = image.size();
        page.Dpi = dpi;
        pages.push_back(std::move(page));
    }
    return pages;
}

Result<void> SavePagesAsDocx(const TNicePreview& APreview, const QString& AFileName)
{
    const QList<std::pair<QString, QByteArray>> parts = DocxPageParts(PagePictures(APreview));
    return WriteFileWhole(AFileName, [&](const QString& ABuilding) -> Result<void> {
        if (QString error; !ZipWriteEntries(ABuilding, parts, &error))
            return WriteFailure(AFileName, error);
        return {};
    });
}

// Drops only the last suffix: report.v2.html gives report.v2.files.
QString HtmlPicturesFolder(const QString& AFileName)
{
    const QFileInfo file(AFileName);
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".files"));
}

Result<void> SavePagesAsHtml(const TNicePreview& APreview, const QString& AFileName)
{
    const std::vector<TPagePicture> pages = PagePictures(APreview);
    const QString folder = HtmlPicturesFolder(AFileName);
    QStringList names;
    // The names are relative to the HTML file, so they still hold when file and folder are moved
    // together.
    for (int i = 0; i < int(pages.size()); ++i)
        names << QFileInfo(folder).fileName() + u'/' + PagePictureName(i);
    const QByteArray html = HtmlPagesText(APreview.Title(), names, pages);
    return WriteFileWhole(AFileName, [&](const QString& ABuilding) -> Result<void> {
        QFile file(ABuilding);
        if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.flush())
            return WriteFailure(AFileName, file.errorString());
        file.close();
        // The pictures take their place only once the page is whole and can
        // take its own.
        if (QFileInfo(AFileName).isDir())
            return WriteFailure(AFileName, QStringLiteral("a folder has that name"));
        const QString newFolder = folder + QStringLiteral(".new-") + QString::number(::getpid());
        // mkpath accepts a folder that already exists, so leftovers under this name would
        // otherwise end up among the new pictures.
        QDir(newFolder).removeRecursively();
        Result<void> placed = WritePictures(pages, newFolder);
        if (placed)
            placed = PutFolderInPlace(newFolder, folder);
        // Writing or swapping can fail with the new folder still on disk; both cases are cleared
        // up here.
        if (!placed)
            QDir(newFolder).removeRecursively();
        return placed;
    });
}

void SendPagesAsMail(TNicePreview& APreview, const QString& AAddress, int APort,
                     std::function<void(const Result<void>&)> ADone)
{
    // The folder and the PDF in it are deleted when this function returns, so the file cannot be
    // read after that.
    const QTemporaryDir folder;
    QString title = CleanFileTitle(APreview.Title());
    if (title.isEmpty())
        title = QStringLiteral("Report");
    const QString pdf = folder.filePath(title + QStringLiteral(".pdf"));
    // SaveAsPDF is not called when the temporary folder is invalid, so only that case needs a
    // reason of its own here.
    if (!folder.isValid() || !APreview.SaveAsPDF(pdf)) {
        ADone(Failure{folder.isValid() ? QString() : WriteFailure(pdf, folder.errorString()).text});
        return;
    }
    TQovSendemail mail;
    mail.Mailport = APort;
    mail.Timeouts = {5000, 60000};
    mail.RequireTls = false;
    mail.Recipients = {AAddress};
    mail.Blindcopies.clear();
    mail.Subject = APreview.Title();
    // The attachment is read before the mail leaves on its worker.
    mail.Files = {pdf};
    mail.SendFilesAsEmail(QString(), std::move(ADone));
}

}  // namespace qov
