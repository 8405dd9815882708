/*
 * Checks that an author is added to a PDF file by appending to it, with the old bytes left as they
 * were. The tests write a small document, call AddPdfDocumentAuthor and look at the bytes on disk,
 * both for a file that is extended and for files that are refused.
 */
#include "platform/PdfDocumentInfo.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>

using namespace qov;

namespace {

class PdfDocumentInfoTest : public test::TestEnvironment {
protected:
};

// A complete one-page document as a PDF writer leaves it.
const QByteArray SmallPdf =
    "%PDF-1.4\n"
    "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n"
    "2 0 obj\n<<\n/Type /Pages\n/Kids []\n/Count 0\n>>\nendobj\n"
    "3 0 obj\n<<\n/Title (Tolvane)\n/Creator (Tolvane)\n>>\nendobj\n"
    "xref\n0 4\n0000000000 65535 f \n0000000009 00000 n \n0000000058 00000 n \n0000000115 00000 n \n"
    "trailer\n<<\n/Size 4\n/Info 3 0 R\n/Root 1 0 R\n>>\nstartxref\n170\n%%EOF\n";

TEST_F(PdfDocumentInfoTest, AddsTheAuthorAsAnUpdateAtTheEnd)
{
    const QString path = TempFile(QStringLiteral("small.pdf"), SmallPdf);
    QString error;
    ASSERT_TRUE(AddPdfDocumentAuthor(path, QStringLiteral("Tolvane"), &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(SmallPdf));
    const QByteArray update = bytes.mid(SmallPdf.size());
    // Objects 0 to 3 are taken, as /Size 4 says, so the new one is number 4. The author is UTF-16
    // in hex after the mark FEFF: T is 0054, o is 006F. The old title is carried over, since /Info
    // now points here.
    EXPECT_TRUE(update.contains("4 0 obj\n<<\n/Author <FEFF0054006F006C00760061006E0065>\n/Title (Tolvane)"));
    // /Prev repeats the number after the old startxref, which links the new table to the old one.
    EXPECT_TRUE(update.contains("/Info 4 0 R\n/Prev 170\n"));
    EXPECT_TRUE(update.contains("/Root 1 0 R"));
    // The new cross-reference table points at the new object.
    const qsizetype object = bytes.indexOf("4 0 obj");
    // An entry is the offset in ten digits, counted from the start of the file: an object at 9
    // would give 0000000009.
    const QByteArray entry = QByteArray::number(object).rightJustified(10, '0') + QByteArray(" 00000 n ");
    EXPECT_TRUE(update.contains(entry));
    // The old table begins with "0 4", so searching for "0 1" finds the new one.
    const QByteArray end = QByteArray("startxref\n") + QByteArray::number(bytes.indexOf("xref\n0 1")) + QByteArray("\n%%EOF\n");
    EXPECT_TRUE(update.endsWith(end));
}

TEST_F(PdfDocumentInfoTest, RefusesWhatIsNoCompletePdfFile)
{
    QString error;
    EXPECT_FALSE(AddPdfDocumentAuthor(TempPath(QStringLiteral("missing.pdf")), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    const QString text = TempFile(QStringLiteral("text.pdf"), "just some text\n");
    EXPECT_FALSE(AddPdfDocumentAuthor(text, QStringLiteral("x"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a PDF file")));
    const QString cut = TempFile(QStringLiteral("cut.pdf"), SmallPdf.left(SmallPdf.indexOf("trailer")));
    EXPECT_FALSE(AddPdfDocumentAuthor(cut, QStringLiteral("x")));
    QFile file(cut);
    // The refusal comes before anything is appended.
    EXPECT_EQ(file.size(), SmallPdf.indexOf("trailer"));
}

}  // namespace
