/*
 * Checks how download lists are read, where their archives lie and how they are shown.
 * ParseDownloadList turns text and a category into entries or an error naming the line;
 * DownloadArchivePath builds the path from category and entry, and GroupDownloadList makes headed
 * rows for display. The category runs through all three: it decides the field order, the folder
 * and the sort direction, so the same number must be passed at each step. One test also holds the
 * user guide to what this code does.
 */
#include "domain/downloads/DownloadList.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST(DownloadListTest, PlainAndDatedLinesGiveTheirFields)
{
    // Five lines give two entries: the <START> line, the blank line and "solo", which has a single
    // field, are passed over without an error. The fields are file, title, year and number.
    const Result<std::vector<TDownloadEntry>> plain =
        ParseDownloadList(u"<START>;x\r\nopen2024.zip;Open 2024;2024;3\r\nsolo\r\n\r\nold.zip;Old;nineteen;x\r\n"_s, 1);
    ASSERT_TRUE(plain.ok()) << plain.error().toStdString();
    ASSERT_EQ(plain.value().size(), 2u);
    EXPECT_EQ(plain.value()[0].File, u"open2024.zip"_s);
    EXPECT_EQ(plain.value()[0].Title, u"Open 2024"_s);
    EXPECT_EQ(plain.value()[0].Year, 2024);
    EXPECT_EQ(plain.value()[0].Number, 3);
    // Plain entries have no date.
    EXPECT_FALSE(plain.value()[0].Date.isValid());
    // Numbers that are no integer count as 0.
    EXPECT_EQ(plain.value()[1].Year, 0);
    EXPECT_EQ(plain.value()[1].Number, 0);

    // Dated lines put the date first, then file, title, number, division and year. The day comes
    // before the month, so 07/03 is 7 March, and the blanks around 3 and 2026 do no harm.
    const Result<std::vector<TDownloadEntry>> dated =
        ParseDownloadList(u"07/03/2026;kent.zip;Kent v Essex; 3 ;Premier; 2026 \n"_s, 5);
    ASSERT_TRUE(dated.ok());
    ASSERT_EQ(dated.value().size(), 1u);
    const TDownloadEntry& entry = dated.value()[0];
    EXPECT_EQ(entry.Date, QDate(2026, 3, 7));
    EXPECT_EQ(entry.File, u"kent.zip"_s);
    EXPECT_EQ(entry.Title, u"Kent v Essex"_s);
    EXPECT_EQ(entry.Number, 3);
    EXPECT_EQ(entry.Division, u"Premier"_s);
    EXPECT_EQ(entry.Year, 2026);
    // The folder comes from Number, where 3 is D2; the division text "Premier" has no part in it.
    EXPECT_EQ(DownloadArchivePath(5, entry), u"/bicc/D2/kent.zip"_s);
}

// The user guide tells a league how to serve its own lists: every list
// file and archive folder, and an example line of each kind that reads as
// the guide says.
TEST(DownloadListTest, TheUserGuideShowsTheListsAndALineOfEachKind)
{
    const QString guide = QString::fromUtf8(test::FileBytes(test::FixturePath(u"../../docs/user-guide.md"_s)));
    // A guide that cannot be read stops the test here instead of failing every check below.
    ASSERT_FALSE(guide.isEmpty());
    for (int category = 1; category <= DownloadCategoryCount; ++category)
        EXPECT_TRUE(guide.contains(u'`' + DownloadListFile(category) + u'`')) << category;
    TDownloadEntry entry;
    entry.File = u"x.zip"_s;
    for (int number = 1; number <= 7; ++number) {
        entry.Number = number;
        // Cutting the length of "x.zip" off "/bicc/PD/x.zip" leaves "/bicc/PD/", the folder as the
        // guide writes it.
        const QString folder = DownloadArchivePath(5, entry).value().chopped(entry.File.size());
        EXPECT_TRUE(guide.contains(u"%1 `%2`"_s.arg(number).arg(folder))) << folder.toStdString();
    }
    // These folders do not depend on the number. Category 1 stands for 1 to 4, which share one
    // folder.
    for (const int category : {1, 6})
        EXPECT_TRUE(
            guide.contains(u'`' + DownloadArchivePath(category, entry).value().chopped(entry.File.size()) + u'`'));

    // The example lines are the guide's fenced blocks, in their order.
    QStringList examples;
    const QStringList lines = guide.split(u'\n');
    // A block counts only when both fences are bare and exactly one line lies between them, so a
    // fence with a language name or a longer block is not taken as an example. The bound on i + 2
    // keeps the look ahead inside the list.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == u"```"_s && i + 2 < lines.size() && lines[i + 2].trimmed() == u"```"_s) {
            examples << lines[i + 1].trimmed();
            // Moves to the closing fence, and the loop's ++i goes past it. Otherwise the closing
            // fence could be taken for the opening of another block.
            i += 2;
        }
    // Must stop the test on failure, since both examples are read by index below.
    ASSERT_EQ(examples.size(), 2);
    const Result<std::vector<TDownloadEntry>> plain = ParseDownloadList(examples[0], 1);
    ASSERT_TRUE(plain.ok()) << plain.error().toStdString();
    ASSERT_EQ(plain.value().size(), 1u);
    EXPECT_EQ(plain.value()[0].File, u"kentopen2026.zip"_s);
    EXPECT_EQ(plain.value()[0].Title, u"Kent Open 2026"_s);
    EXPECT_EQ(plain.value()[0].Year, 2026);
    EXPECT_EQ(plain.value()[0].Number, 1);
    const Result<std::vector<TDownloadEntry>> dated = ParseDownloadList(examples[1], 5);
    ASSERT_TRUE(dated.ok()) << dated.error().toStdString();
    ASSERT_EQ(dated.value().size(), 1u);
    EXPECT_EQ(dated.value()[0].Date, QDate(2026, 3, 7));
    EXPECT_EQ(dated.value()[0].File, u"kentvessex.zip"_s);
    EXPECT_EQ(dated.value()[0].Division, u"Premier Division"_s);
    EXPECT_EQ(dated.value()[0].Year, 2026);
    EXPECT_EQ(DownloadArchivePath(5, dated.value()[0]), u"/bicc/PD/kentvessex.zip"_s);
}

// A file name with a direction override or another invisible character
// would be shown otherwise than it is stored; the refusal shows its code.
TEST(DownloadListTest, ListsThatNameFoldersHiddenCharactersOrNoDatesAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        int category;
        const char* line;
        // Text the error must contain; a hidden character is expected as its code, with at least
        // four hex digits.
        const char* shows;
    };
    const Case cases[] = {
        {"ok.zip;A;2020;1\n../../etc/evil.zip;B;2020;1\n", 1, "Line 2 ", "evil.zip"},
        {"/tmp/abs.zip;B;2020;1\n", 3, "Line 1 ", "abs.zip"},
        {"a\\b.zip;B;2020;1\n", 4, "Line 1 ", "b.zip"},
        {"..;B;2020;1\n", 1, "Line 1 ", ".."},
        {"<START>\n;B;2020;1\n", 1, "Line 2 ", ";B"},
        {"32/13/2026;a.zip;T;1;D;2026\n", 2, "Line 1 ", "32/13/2026"},
        {"soon;a.zip;T;1;D;2026\n", 6, "Line 1 ", "soon"},
        {"ok.zip;A;2020;1\nle\u202Eague.zip;League;2020;1\n", 1, "Line 2 ", "le<U+202E>ague.zip"},
        {"07/03/2026;kent\u2066.zip;T;1;D;2026\n", 5, "Line 1 ", "kent<U+2066>.zip"},
        {"\u200Bkent.zip;B;2020;1\n", 3, "Line 1 ", "<U+200B>kent.zip"},
        {"ke\u00ADnt.zip;B;2020;1\n", 3, "Line 1 ", "ke<U+00AD>nt.zip"},
        {"kent\U000E0041.zip;B;2020;1\n", 3, "Line 1 ", "kent<U+E0041>.zip"},
        {"ke\tnt.zip;B;2020;1\n", 4, "Line 1 ", "ke<U+0009>nt.zip"},
        // Line and paragraph separators, and the blank fillers.
        {"ke\u2028nt.zip;B;2020;1\n", 4, "Line 1 ", "ke<U+2028>nt.zip"},
        {"ok.zip;A;2020;1\nkent\u2029.zip;B;2020;1\n", 1, "Line 2 ", "kent<U+2029>.zip"},
        {"\u3164kent.zip;B;2020;1\n", 3, "Line 1 ", "<U+3164>kent.zip"},
        {"ke\u115Fnt.zip;B;2020;1\n", 3, "Line 1 ", "ke<U+115F>nt.zip"},
        {"ke\u1160nt.zip;B;2020;1\n", 3, "Line 1 ", "ke<U+1160>nt.zip"},
        {"07/03/2026;kent\uFFA0.zip;T;1;D;2026\n", 5, "Line 1 ", "kent<U+FFA0>.zip"},
        {"\u2800.zip;B;2020;1\n", 3, "Line 1 ", "<U+2800>.zip"},
        // Every default-ignorable code point, marks and selectors among them.
        {"le\u034Fague.zip;B;2020;1\n", 3, "Line 1 ", "le<U+034F>ague.zip"},
        {"le\uFE0Fague.zip;B;2020;1\n", 3, "Line 1 ", "le<U+FE0F>ague.zip"},
        {"le\u17B4ague.zip;B;2020;1\n", 3, "Line 1 ", "le<U+17B4>ague.zip"},
        {"league\U000E0100.zip;B;2020;1\n", 3, "Line 1 ", "league<U+E0100>.zip"},
        {"\uFE0F.zip;B;2020;1\n", 3, "Line 1 ", "<U+FE0F>.zip"},
        // A stem that shows nothing.
        {"\u0301\u0301.zip;B;2020;1\n", 3, "Line 1 ", "shows nothing: <U+0301><U+0301>.zip"},
        {"ok.zip;A;2020;1\n \u20DD.zip;B;2020;1\n", 1, "Line 2 ", "shows nothing: <U+20DD>.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The narrow literals hold the escapes as UTF-8 bytes, provided the compiler's execution
        // character set is UTF-8; fromUtf8 makes characters of them again.
        const Result<std::vector<TDownloadEntry>> list = ParseDownloadList(QString::fromUtf8(c.text), c.category);
        ASSERT_FALSE(list.ok());
        EXPECT_TRUE(list.error().startsWith(QLatin1StringView(c.line))) << list.error().toStdString();
        EXPECT_TRUE(list.error().contains(QString::fromUtf8(c.shows))) << list.error().toStdString();
    }
    // A list of nothing but <START> lines is valid and empty, which differs from a refusal.
    EXPECT_TRUE(ParseDownloadList(u"<START>\n<START>;x;y\n"_s, 1).value().empty());
    // Letters of any script, and marks that are part of a letter, are no
    // hidden characters.
    const Result<std::vector<TDownloadEntry>> letters =
        ParseDownloadList(u"\u05D0\u05D1.zip;A;2020;1\nCafe\u0301 Zo\u00EB.zip;B;2020;1\n"_s, 1);
    ASSERT_TRUE(letters.ok()) << letters.error().toStdString();
    // The mark U+0301 that was refused as a whole stem is accepted after the "e". The name must
    // come back with the same code units, not composed into one letter, as QString compares them
    // one by one.
    EXPECT_EQ(letters.value()[1].File, u"Cafe\u0301 Zo\u00EB.zip"_s);
    // A name of its extension alone shows what it is.
    EXPECT_TRUE(ParseDownloadList(u".zip;A;2020;1\n"_s, 1).ok());
}

TEST(DownloadListTest, ArchiveFoldersByCategoryAndDivisionNumber)
{
    TDownloadEntry entry;
    entry.File = u"a.zip"_s;
    const std::pair<int, const char*> numbers[] = {{1, "/bicc/PD/a.zip"}, {2, "/bicc/D1/a.zip"}, {3, "/bicc/D2/a.zip"},
                                                   {4, "/bicc/D3/a.zip"}, {5, "/bicc/D4/a.zip"}, {6, "/bicc/SN/a.zip"},
                                                   {7, "/bicc/SS/a.zip"}};
    for (const auto& [number, path] : numbers) {
        entry.Number = number;
        EXPECT_EQ(DownloadArchivePath(5, entry), QString::fromLatin1(path));
    }
    // Numbers outside 1 to 7 have no folder, so the result is empty and callers must test it
    // before taking the value.
    for (int number : {0, 8, -1}) {
        entry.Number = number;
        EXPECT_FALSE(DownloadArchivePath(5, entry).has_value()) << number;
    }
    // entry.Number is still -1 from the loop above, which shows that these categories ignore it.
    EXPECT_EQ(DownloadArchivePath(6, entry), u"/Youth/a.zip"_s);
    for (int category : {1, 2, 3, 4})
        EXPECT_EQ(DownloadArchivePath(category, entry), u"/download/db/a.zip"_s);
    EXPECT_EQ(DownloadListFile(5), u"biccrtg.csv"_s);
    // Categories outside 1 to 6 give an empty name rather than an error.
    EXPECT_TRUE(DownloadListFile(0).isEmpty());
    EXPECT_TRUE(DownloadListFile(7).isEmpty());
}

// The grouped list as text: "[group]" for a heading, "n title" for an entry.
QStringList ShownDownloadRows(const std::vector<TDownloadRow>& ARows)
{
    QStringList lines;
    // Both branches are made QString explicitly, because with Qt's string builder the two sums
    // would have different types and the conditional would not compile.
    for (const TDownloadRow& row : ARows)
        lines << (row.Heading ? QString(u"["_s + row.Group + u"]"_s)
                              : QString(QString::number(row.Number) + u' ' + row.Entry.Title));
    return lines;
}

TEST(DownloadListTest, PlainKindsGroupByYearNewestFirst)
{
    const std::vector<TDownloadEntry> entries =
        ParseDownloadList(u"a.zip;Spring;2024;1\nb.zip;Autumn;2025;1\nc.zip;Summer;2024;2\n"_s, 1).value();
    // The number shown is the row's place in the whole list and runs on across headings: Spring is
    // shown as 3 though its entry has number 1. Within 2024, Summer with number 2 comes before
    // Spring.
    EXPECT_EQ(ShownDownloadRows(GroupDownloadList(entries, 1)),
              (QStringList{u"[2025]"_s, u"1 Autumn"_s, u"[2024]"_s, u"2 Summer"_s, u"3 Spring"_s}));
}

TEST(DownloadListTest, DatedKindsSortByDateThenNumberAndGroupRunsOfADivision)
{
    // Dates may also be written with dots. The first two lines share a date and stand with number
    // 2 before number 1, so the sort has something to change.
    const QString text = u"01.02.2026;a.zip;Kent v Essex;2;D1;2026\n"
                         u"01.02.2026;b.zip;Avon v Dorset;1;PD;2026\n"
                         u"08.02.2026;c.zip;Kent v Avon;1;PD;2026\n"_s;
    const std::vector<TDownloadEntry> entries = ParseDownloadList(text, 5).value();
    // Ready-made files: oldest date first.
    EXPECT_EQ(ShownDownloadRows(GroupDownloadList(entries, 5)),
              (QStringList{u"[PD]"_s, u"1 Avon v Dorset"_s, u"[D1]"_s, u"2 Kent v Essex"_s, u"[PD]"_s,
                           u"3 Kent v Avon"_s}));
    // The championships: newest date first.
    EXPECT_EQ(ShownDownloadRows(GroupDownloadList(entries, 2)),
              (QStringList{u"[PD]"_s, u"1 Kent v Avon"_s, u"2 Avon v Dorset"_s, u"[D1]"_s, u"3 Kent v Essex"_s}));
    EXPECT_TRUE(GroupDownloadList({}, 2).empty());
}

}  // namespace
