/*
 * Draws pages whose black square stands one inch further right from page to page, exports them as
 * a Word document, HTML or mailed PDF, and reads the result back to check pictures, paper size and
 * page order. A table printout is checked in the same way through its workbook. Some tests call
 * the export functions on a bare preview; others go through the preview window, whose file
 * questions are answered from a script that has to be filled before the command runs. Failing
 * exports must give an error text, and failing saves must leave no partial files.
 */
#include "ui/print/PageExports.h"

#include "platform/Zip.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WorkbookReader.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/TablePrintout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <optional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The helpers are static and keep no state: what passes from one step to the next is the preview
// and the files on disk.
class PageExportsTest : public test::TestEnvironment {
protected:
    // APages A4 pages at 96 dpi; page N carries a black square whose left
    // edge lies at N inches, so that each picture shows which page it is.
    static void DrawPages(TNicePreview& APreview, int APages, TPrinterOrientation AOrientation)
    {
        TPreviewSetup setup;
        setup.Orientation = AOrientation;
        SetupPreview(APreview, setup);
        // Drops the pages of an earlier call, so a test can draw a shorter report on the same
        // preview, as the HTML test does when it goes from three pages to one.
        APreview.Clear();
        APreview.SetTitle(u"Club championship"_s);
        for (int page = 1; page <= APages; ++page) {
            QPainter* painter = APreview.BeginPage();
            // ASSERT returns from this helper alone, not from the test that called it.
            ASSERT_NE(painter, nullptr);
            // The square is half an inch wide and starts one inch from the top: on page 2 it
            // covers x 192 to 239 and y 96 to 143.
            painter->fillRect(QRect(96 * page, 96, 48, 48), Qt::black);
            APreview.EndPage();
        }
    }

    // Whether the picture shows page APage's square, and only that one.
    static bool ShowsPage(const QImage& AImage, int APage, int ADpi)
    {
        // Samples a quarter inch inside each of the three possible squares, away from edges that
        // scaling may blur, because the comparison wants exact black. At 150 dpi the points are x
        // 187, 337 and 487 at y 187 (150 / 4 gives 37 in whole numbers); for page 2 just the
        // middle one may be black. APage must be 1 to 3.
        for (int page = 1; page <= 3; ++page) {
            const QColor seen = AImage.pixelColor(ADpi * page + ADpi / 4, ADpi + ADpi / 4);
            if ((seen == Qt::black) != (page == APage))
                return false;
        }
        return true;
    }

    // Gives empty bytes when the file cannot be opened, so a missing file shows up in the caller's
    // content checks.
    static QByteArray FileBytes(const QString& AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The names in AFolder that a write in progress leaves behind.
    static QStringList Leftovers(const QString& AFolder)
    {
        // Folders are listed as well as files, since the HTML export writes a folder of pictures
        // beside its page.
        return QDir(AFolder).entryList({u"*.new-*"_s, u"*.old-*"_s}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

TEST_F(PageExportsTest, WordDocumentHoldsOnePictureAPageAtThePapersSize)
{
    // Both rounds write to the same name, so the second one also saves over an existing document.
    for (const TPrinterOrientation orientation : {TPrinterOrientation::poPortrait, TPrinterOrientation::poLandscape}) {
        SCOPED_TRACE(orientation == TPrinterOrientation::poPortrait ? "portrait" : "landscape");
        TNicePreview preview;
        DrawPages(preview, 3, orientation);
        const QString file = TempPath(u"report.docx"_s);
        const Result<void> saved = SavePagesAsDocx(preview, file);
        ASSERT_TRUE(saved.ok()) << saved.error().toStdString();

        // The whole list is compared, so a part too many fails the test just as a missing one
        // does.
        EXPECT_EQ(ZipEntryNames(file), (QStringList{u"[Content_Types].xml"_s, u"_rels/.rels"_s, u"word/document.xml"_s,
                                                    u"word/_rels/document.xml.rels"_s, u"word/media/page1.png"_s,
                                                    u"word/media/page2.png"_s, u"word/media/page3.png"_s}));
        const QString unpacked = TempPath(u"unpacked"_s);
        // Without this the pictures of the portrait round would still lie here and could stand in
        // for ones the landscape round failed to write.
        QDir(unpacked).removeRecursively();
        ASSERT_TRUE(Unzip(file, unpacked));
        const QByteArray document = FileBytes(unpacked + u"/word/document.xml"_s);
        const QByteArray relations = FileBytes(unpacked + u"/word/_rels/document.xml.rels"_s);
        for (const QString& part :
             {u"[Content_Types].xml"_s, u"_rels/.rels"_s, u"word/document.xml"_s, u"word/_rels/document.xml.rels"_s}) {
            QXmlStreamReader xml(FileBytes(unpacked + u'/' + part));
            // The reader has to run to the end, as it reports an error only once it reaches the
            // bad place.
            while (!xml.atEnd())
                xml.readNext();
            EXPECT_FALSE(xml.hasError()) << part.toStdString() << ": " << xml.errorString().toStdString();
        }
        // Every page embeds its own picture, and the relation leads to it.
        for (int page = 1; page <= 3; ++page) {
            // The same id ties the two parts together: for page 2, rIdPage2 is embedded in the
            // document and points to media/page2.png in the relations.
            const QByteArray id = "rIdPage" + QByteArray::number(page);
            EXPECT_TRUE(document.contains(QByteArray("r:embed=\"" + id + '"'))) << page;
            EXPECT_TRUE(relations.contains(QByteArray("Id=\"" + id
                                                      + "\" Type=\"http://schemas.openxmlformats.org/"
                                                        "officeDocument/2006/relationships/image\" Target=\"media/page"
                                                      + QByteArray::number(page) + ".png\"")));
            const QImage picture(unpacked + u"/word/media/page%1.png"_s.arg(page));
            ASSERT_FALSE(picture.isNull());
            // The pages were drawn at 96 dpi but are stored at 150, so the square of page 2 now
            // starts at x 300 instead of 192.
            EXPECT_TRUE(ShowsPage(picture, page, 150)) << page;
        }
        // A4 in twentieths of a point, one section a page.
        const bool portrait = orientation == TPrinterOrientation::poPortrait;
        // Group 1 is the width and group 2 the height; the checks below swap them for landscape.
        // The short side of A4 is 210 mm, 210 / 25.4 * 1440 = 11906, and the long side of 297 mm
        // gives 16838. The tolerance of 20 is one point.
        const QRegularExpression paper(u"<w:pgSz w:w=\"(\\d+)\" w:h=\"(\\d+)\""_s);
        int sections = 0;
        for (auto match = paper.globalMatch(QString::fromUtf8(document)); match.hasNext(); ++sections) {
            const QRegularExpressionMatch size = match.next();
            EXPECT_NEAR(size.captured(portrait ? 1 : 2).toInt(), 11906, 20);
            EXPECT_NEAR(size.captured(portrait ? 2 : 1).toInt(), 16838, 20);
        }
        // The loop above passes when nothing matches, so the count is what proves that the sizes
        // were there.
        EXPECT_EQ(sections, 3);
        EXPECT_EQ(document.count("w:orient=\"landscape\""), portrait ? 0 : 3);
    }
}

TEST_F(PageExportsTest, HtmlNamesItsPagesPicturesAndASecondSaveReplacesThem)
{
    TNicePreview preview;
    DrawPages(preview, 3, TPrinterOrientation::poPortrait);
    const QString file = TempPath(u"Club report.html"_s);
    ASSERT_TRUE(SavePagesAsHtml(preview, file).ok());
    // The pictures folder takes the page's name with its extension replaced by .files.
    EXPECT_EQ(HtmlPicturesFolder(file), TempPath(u"Club report.files"_s));
    const QString html = QString::fromUtf8(FileBytes(file));
    EXPECT_TRUE(html.contains(u"<title>Club championship</title>"_s));
    QStringList sources;
    const QRegularExpression image(u"<img src=\"([^\"]+)\" width=\"(\\d+)\" height=\"(\\d+)\""_s);
    for (auto match = image.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        sources << found.captured(1);
        // A4 at 96 picture elements to the inch.
        EXPECT_NEAR(found.captured(2).toInt(), 794, 1);
        // 210 mm / 25.4 * 96 is 793.7 and 297 mm gives 1122.5, so rounding either way is accepted.
        EXPECT_NEAR(found.captured(3).toInt(), 1123, 1);
    }
    // The links are relative and have the blank written as %20, while the folder on disk keeps a
    // real blank, as the next check reads it.
    EXPECT_EQ(sources, (QStringList{u"Club%20report.files/page1.png"_s, u"Club%20report.files/page2.png"_s,
                                    u"Club%20report.files/page3.png"_s}));
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(ShowsPage(QImage(TempPath(u"Club report.files/page%1.png"_s.arg(page))), page, 150)) << page;

    // A shorter report over the longer one: the pictures of pages 2 and 3 must go, not stay beside
    // the new page1.png.
    DrawPages(preview, 1, TPrinterOrientation::poPortrait);
    ASSERT_TRUE(SavePagesAsHtml(preview, file).ok());
    EXPECT_EQ(QDir(HtmlPicturesFolder(file)).entryList(QDir::Files), QStringList{u"page1.png"_s});
    EXPECT_EQ(QString::fromUtf8(FileBytes(file)).count(u"<img "_s), 1);
    // TempPath with an empty name stands for the temporary folder itself.
    EXPECT_TRUE(Leftovers(TempPath(QString())).isEmpty()) << Leftovers(TempPath(QString())).join(u' ').toStdString();
}

TEST_F(PageExportsTest, AFailedSaveSaysWhyAndLeavesNoPartOfAFile)
{
    TNicePreview preview;
    DrawPages(preview, 2, TPrinterOrientation::poPortrait);
    // A folder that does not exist, and a name that a folder holds.
    const QString missing = TempPath(u"no such folder/report"_s);
    const QString taken = TempPath(u"taken"_s);
    // The inner folder gives the later check something to find: it shows that the failed saves did
    // not clear away what was there.
    ASSERT_TRUE(QDir().mkpath(taken + u"/inside"_s));
    for (const QString& name : {missing, taken}) {
        SCOPED_TRACE(name.toStdString());
        const Result<void> docx = SavePagesAsDocx(preview, name);
        ASSERT_FALSE(docx.ok());
        // The message has to carry the full path, so the user can tell which file could not be
        // written.
        EXPECT_TRUE(docx.error().contains(name)) << docx.error().toStdString();
        const Result<void> html = SavePagesAsHtml(preview, name);
        ASSERT_FALSE(html.ok());
        EXPECT_TRUE(html.error().contains(name)) << html.error().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo::exists(taken + u"/inside"_s));
    // The HTML export writes two things, so when the page itself cannot be put in place its
    // pictures folder must not stay behind.
    EXPECT_FALSE(QFileInfo::exists(HtmlPicturesFolder(taken)));
    EXPECT_TRUE(Leftovers(TempPath(QString())).isEmpty()) << Leftovers(TempPath(QString())).join(u' ').toStdString();
}

TEST_F(PageExportsTest, TablePrintoutWorkbookHoldsTheRowsWithAPageBreakWherePagesBegin)
{
    TTablePrint table;
    table.Title = u"Averages"_s;
    table.Columns = {{u"Pos"_s, 10, TSheetAlign::Right}, {u"Player"_s, 60, TSheetAlign::Left}};
    // Asked from the layout instead of written as a number, so the test holds when the row height
    // changes. Two full pages and three more rows make three pages: with 40 rows a page there are
    // 83 rows.
    const int rowsPerPage = TableRowsPerPage(table);
    const int rows = 2 * rowsPerPage + 3;
    for (int row = 1; row <= rows; ++row)
        table.Rows.push_back({QString::number(row), u"Player %1"_s.arg(row)});

    QWidget owner;
    TfrmPreview* window = ShowTablePrintout(owner, table);
    ASSERT_EQ(window->Preview().PageCount(), 3);
    auto* xls = window->findChild<QToolButton*>(u"cmdXls"_s);
    ASSERT_NE(xls, nullptr);
    EXPECT_TRUE(xls->isEnabled());
    const QString file = TempPath(u"averages.xlsx"_s);
    // The answer to the file question has to be ready before the command asks.
    Script().Files({file});
    window->SaveAsWorkbook();

    // Unpacks into the folder that WorkbookPart reads further down, so it must come first.
    const test::ReadBook book = test::ReadWorkbook(file, TempPath(u"book"_s));
    // ASSERT, because the checks below index the first sheet's cells.
    ASSERT_EQ(book.Sheets, QStringList{u"Averages"_s});
    EXPECT_EQ(book.Cells[0].at(u"A1"_s), u"Pos"_s);
    EXPECT_EQ(book.Cells[0].at(u"B1"_s), u"Player"_s);
    EXPECT_EQ(book.Cells[0].at(u"A2"_s), u"1"_s);
    // The heading takes sheet row 1, so table row n stands in sheet row n + 1.
    EXPECT_EQ(book.Cells[0].at(u"B%1"_s.arg(rows + 1)), u"Player %1"_s.arg(rows));
    // The first page's rows stand under the heading row; each later page
    // begins above its first row.
    const QByteArray sheet = test::WorkbookPart(TempPath(u"book"_s), u"xl/worksheets/sheet1.xml"_s);
    EXPECT_TRUE(sheet.contains("<rowBreaks count=\"2\" manualBreakCount=\"2\">")) << sheet.constData();
    // A break's id is the sheet row it follows. With 40 rows a page the first page ends at sheet
    // row 41 and the second at 81.
    EXPECT_TRUE(sheet.contains(QByteArray("<brk id=\"" + QByteArray::number(rowsPerPage + 1) + '"')));
    EXPECT_TRUE(sheet.contains(QByteArray("<brk id=\"" + QByteArray::number(2 * rowsPerPage + 1) + '"')));
    window->close();
}

TEST_F(PageExportsTest, APreviewWithoutRowsOffersNoWorkbook)
{
    TfrmPreview window;
    // The workbook needs a table's rows, which this window was never given; the other commands
    // stay enabled even though no page is drawn.
    EXPECT_FALSE(window.findChild<QToolButton*>(u"cmdXls"_s)->isEnabled());
    for (const QString& name : {u"cmdDocx"_s, u"cmdHtml"_s, u"cmdMail"_s, u"cmdPrintPDF"_s})
        EXPECT_TRUE(window.findChild<QToolButton*>(name)->isEnabled()) << name.toStdString();
    // Without a table nothing is asked or written.
    window.SaveAsWorkbook();
}

TEST_F(PageExportsTest, WordAndHtmlCommandsWriteTheChosenFile)
{
    TfrmPreview window;
    DrawPages(window.Preview(), 2, TPrinterOrientation::poPortrait);
    Script().Files({TempPath(u"window.docx"_s)});
    window.SaveAsDocx();
    // Four fixed parts and one picture for each of the two pages.
    EXPECT_EQ(ZipEntryNames(TempPath(u"window.docx"_s)).count(), 6);
    Script().Files({TempPath(u"window.html"_s)});
    window.SaveAsHtml();
    EXPECT_TRUE(QFileInfo::exists(TempPath(u"window.files/page2.png"_s)));
    // A cancelled choice writes nothing.
    Script().Files({});
    // The count below is still 1 because of the first save; a second document would raise it.
    window.SaveAsDocx();
    EXPECT_EQ(QDir(TempPath(QString())).entryList({u"*.docx"_s}, QDir::Files).count(), 1);
}

TEST_F(PageExportsTest, ReportMailReachesTheServerWithThePdfAttached)
{
    test::FakeSmtpServer server;
    NewRegistry(u"Settings"_s)->Write(u"MailHost"_s, u"127.0.0.1"_s);
    // Set so that the recipient check below means something: this address must not turn up there.
    NewRegistry(u"Settings"_s)->Write(u"MailBcc"_s, u"maker@example.org"_s);
    TNicePreview preview;
    DrawPages(preview, 2, TPrinterOrientation::poPortrait);
    // Stays empty until the callback runs, which tells a pending mail from a finished one.
    std::optional<Result<void>> outcome;
    SendPagesAsMail(preview, u"secretary@example.org"_s, server.Port(),
                    [&](const Result<void>& ASent) { outcome = ASent; });
    // Runs the event loop while it waits, so the sending can go on in this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
    ASSERT_TRUE(outcome->ok()) << outcome->error().toStdString();
    ASSERT_TRUE(server.Mails.WaitFor(1));
    const test::MailSeen mail = server.Mails.Items().at(0);
    // The report goes to the address asked, not to the maker's blind copy.
    EXPECT_EQ(mail.Recipients, QList<QByteArray>{"TO:<secretary@example.org>"});
    EXPECT_TRUE(mail.Message.contains("Subject: Club championship\r\n")) << mail.Message.left(400).constData();
    // The file name is the title without its blank. The empty line at the end closes the headers
    // of the part, so the encoded file starts right after the marker.
    const QByteArray marker = "filename=\"Clubchampionship.pdf\"\r\n\r\n";
    const qsizetype start = mail.Message.indexOf(marker);
    ASSERT_GE(start, 0) << mail.Message.left(800).constData();
    // Base64 has no hyphen in its alphabet, so the first pair of them belongs to the boundary
    // after the attachment.
    const qsizetype end = mail.Message.indexOf("--", start + marker.size());
    const QByteArray pdf = QByteArray::fromBase64(mail.Message.mid(start + marker.size(), end - start - marker.size()));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after the word matters: it keeps the page tree's "/Type /Pages" out of the
    // count.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

TEST_F(PageExportsTest, ReportMailFailuresSayWhy)
{
    TNicePreview preview;
    DrawPages(preview, 1, TPrinterOrientation::poPortrait);
    // Each call has its own outcome. A timeout comes back as a failure with the text "no outcome",
    // and the check is EXPECT because ASSERT cannot be used in a lambda that returns a value.
    const auto send = [&](int APort) {
        std::optional<Result<void>> outcome;
        SendPagesAsMail(preview, u"secretary@example.org"_s, APort,
                        [&](const Result<void>& ASent) { outcome = ASent; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
        return outcome.value_or(Failure{u"no outcome"_s});
    };
    // No mail server in the settings.
    const Result<void> noServer = send(test::RefusingPort());
    EXPECT_EQ(noServer.error(), u"No mail server is set"_s);

    // A server that refuses the connection.
    NewRegistry(u"Settings"_s)->Write(u"MailHost"_s, u"127.0.0.1"_s);
    const Result<void> refused = send(test::RefusingPort());
    ASSERT_FALSE(refused.ok());
    // Just the presence of a text is checked, not its wording.
    EXPECT_FALSE(refused.error().isEmpty());

    // A log-in waits for STARTTLS, which this server does not offer.
    test::FakeSmtpServer server;
    // MailHost is still set from the step before; the user name is what makes this send need a
    // log-in.
    NewRegistry(u"Settings"_s)->Write(u"MailUser"_s, u"club@example.org"_s);
    const Result<void> plain = send(server.Port());
    ASSERT_FALSE(plain.ok());
    EXPECT_FALSE(plain.error().isEmpty());
    // The failure must come before the message is handed over, so the server has seen no mail.
    EXPECT_TRUE(server.Mails.Items().isEmpty());
}

}  // namespace
