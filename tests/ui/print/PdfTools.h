#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "platform/Clock.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The poppler tools that read back the PDF files the tests write: the test
// command installs them; a test that needs them skips only where they are
// missing.

namespace qov::test {

inline bool PdfToolsPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

#define QOV_NEED_PDF_TOOLS()                                                                      \
    if (!::qov::test::PdfToolsPresent())                                                         \
    GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed"

// A copy of a written file for a person to look at, when the run asks for
// one (TOLVANE_TEST_SHOTS names a folder).
inline void KeepForLooking(const QString& AFile, const QString& AName)
{
    const QString folder = qEnvironmentVariable("TOLVANE_TEST_SHOTS");
    if (!folder.isEmpty())
        QFile::copy(AFile, QDir(folder).filePath(AName));
}

inline QString RunTool(const QString& AProgram, const QStringList& AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One field of pdfinfo ("Pages", "Title", "Author", "Page size").
inline QString PdfInfoField(const QString& AFile, const QString& AField)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {AFile});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(AField)),
                           QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

inline int PdfPages(const QString& AFile)
{
    return PdfInfoField(AFile, QStringLiteral("Pages")).toInt();
}

// The text of the file (or of one page, from 1) in reading order.
inline QString PdfText(const QString& AFile, int APage = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (APage > 0)
        arguments << QStringLiteral("-f") << QString::number(APage) << QStringLiteral("-l") << QString::number(APage);
    arguments << AFile << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), arguments);
}

// Whether the texts stand in the text in this order.
inline ::testing::AssertionResult InOrder(const QString& AText, const QStringList& AParts)
{
    qsizetype at = 0;
    for (const QString& part : AParts) {
        const qsizetype found = AText.indexOf(part, at);
        if (found < 0)
            return ::testing::AssertionFailure() << '"' << part.toStdString() << "\" missing after position " << at
                                                 << " in:\n" << AText.toStdString();
        at = found + part.size();
    }
    return ::testing::AssertionSuccess();
}

// The text against the expected text kept as AExpected in
// tests/fixtures/print; with TOLVANE_UPDATE_EXPECTED set the text is kept
// anew instead.
inline void ExpectStoredText(const QString& AText, const QString& AExpected)
{
    ExpectFixtureText(AText, QStringLiteral("print/") + AExpected);
}

// The text of the file against the expected text kept as AExpected.
// AComparable, when given, first takes out of the text what changes from run
// to run.
inline void ExpectTextAsStored(const QString& AFile, const QString& AExpected,
                               const std::function<QString(const QString&)>& AComparable = {})
{
    const QString text = PdfText(AFile);
    ExpectStoredText(AComparable ? AComparable(text) : text, AExpected);
}

// A printed page without what changes from run to run and from release to
// release: the dates and times of its header and footer, the program's
// version. Runs of blanks become two blanks: pdftotext sets its columns by
// the widths of everything on the page, so a longer day name in the footer
// (Wednesday against Monday) moves the blanks of a wide table by one.
// For ExpectTextAsStored.
inline QString WithoutRunDetails(const QString& AText)
{
    static const QRegularExpression dates(QStringLiteral(
        "\\d{1,2}[ ./]\\w{2,3}[ ./]\\d{4}( \\d{1,2}:\\d{2}(:\\d{2})?( [A-Z]+)?)?|(Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day"));
    static const QRegularExpression version(QStringLiteral("Tolvane (v\\.)?\\d+(\\.\\d+)+"));
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    static const QRegularExpression lineEnds(QStringLiteral(" +\\n"));
    return QString(AText)
        .replace(dates, QStringLiteral("<date>"))
        .replace(version, QStringLiteral("Tolvane <version>"))
        .replace(blanks, QStringLiteral("  "))
        .replace(lineEnds, QStringLiteral("\n"));
}

// The times a page is printed at to be read as stored: its date and time
// once as narrow and once as wide as they print, a one-digit day, month and
// hour on a Monday and a two-digit day, month and hour on a Wednesday.
inline const std::vector<QDateTime>& StampClocks()
{
    static const std::vector<QDateTime> clocks{QDateTime(QDate(2026, 3, 2), QTime(4, 7, 9)),
                                               QDateTime(QDate(2026, 12, 23), QTime(23, 45, 59))};
    return clocks;
}

// Runs APrint once at each of the StampClocks, the program's clock fixed at
// it, whatever the hour of the run.
inline void AtEachStampClock(const std::function<void()>& APrint)
{
    for (const QDateTime& at : StampClocks()) {
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        FixClock(at);
        APrint();
    }
    FixClock(QDateTime());
}

// Millimetres in a point, to state bounds given in points.
constexpr double PointMm = 25.4 / 72;

// One word of a page and where it stands, in millimetres from the page's
// top-left corner.
struct PdfWord {
    QString Text;
    QRectF Box;
};

inline std::vector<PdfWord> PdfWords(const QString& AFile, int APage)
{
    const QString html = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(APage),
                                  QStringLiteral("-l"), QString::number(APage), AFile, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto found = word.globalMatch(html); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        QString text = match.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const auto at = [&match](int AField) { return match.captured(AField).toDouble() * PointMm; };
        words.push_back({text, QRectF(QPointF(at(1), at(2)), QPointF(at(3), at(4)))});
    }
    return words;
}

// The first word of the page whose whole text matches the regular
// expression APattern.
inline std::optional<PdfWord> PdfWordMatching(const QString& AFile, int APage, const QString& APattern)
{
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(APattern));
    for (const PdfWord& word : PdfWords(AFile, APage))
        if (pattern.match(word.Text).hasMatch())
            return word;
    return std::nullopt;
}

// The words of the page whose middle lies in the area (millimetres).
inline QStringList PdfWordsIn(const QString& AFile, int APage, const QRectF& AArea)
{
    QStringList texts;
    for (const PdfWord& word : PdfWords(AFile, APage))
        if (AArea.contains(word.Box.center()))
            texts << word.Text;
    return texts;
}

// Checks that the large-print leg report AFile shows the dart counts of
// ARows rows (3, 6, 9 ...) in order, each twice on its line beside the
// middle line (the left one's right edge 8 mm before the right one's left
// edge) and each no wider than its cell of 6 mm.
inline void ExpectDartCountsWhole(const QString& AFile, int ARows)
{
    QStringList counts;
    for (int page = 1; page <= PdfPages(AFile); ++page) {
        const std::vector<PdfWord> words = PdfWords(AFile, page);
        for (const PdfWord& left : words)
            for (const PdfWord& right : words)
                if (left.Text == right.Text && qAbs(left.Box.top() - right.Box.top()) < 0.5
                    && qAbs(right.Box.left() - left.Box.right() - 8) < 0.5) {
                    counts << left.Text;
                    EXPECT_LE(left.Box.width(), 6.05) << left.Text.toStdString();
                    EXPECT_LE(right.Box.width(), 6.05) << right.Text.toStdString();
                }
    }
    QStringList wanted;
    for (int row = 0; row < ARows; ++row)
        wanted << QString::number(3 * (row + 1));
    EXPECT_EQ(counts, wanted);
}

// Checks that every word of the page named in ARoom is no wider than its
// room in millimetres; gives how often each of them stands on the page.
inline std::map<QString, int> ExpectWordsWithin(const QString& AFile, int APage, const std::map<QString, double>& ARoom)
{
    std::map<QString, int> found;
    for (const PdfWord& word : PdfWords(AFile, APage))
        if (const auto room = ARoom.find(word.Text); room != ARoom.end()) {
            ++found[word.Text];
            EXPECT_LE(word.Box.width(), room->second) << word.Text.toStdString();
        }
    return found;
}

}  // namespace qov::test
