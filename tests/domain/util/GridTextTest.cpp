/*
 * Checks how a grid of cells becomes the text of an exported file: the file name's extension
 * selects the format, and the format decides how cells are separated, quoted or escaped. Rows go
 * in as string lists with the headings first.
 */
#include "domain/util/GridText.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(GridText, TheFileTypeFollowsTheExtension)
{
    EXPECT_EQ(GridFileFormat(u"ave.CSV"_s), TGridFileFormat::Csv);
    EXPECT_EQ(GridFileFormat(u"ave.htm"_s), TGridFileFormat::Html);
    EXPECT_EQ(GridFileFormat(u"ave.txt"_s), TGridFileFormat::Text);
    EXPECT_EQ(GridFileFormat(u"ave.doc"_s), TGridFileFormat::Word);
    // A name without an extension falls back to CSV.
    EXPECT_EQ(GridFileFormat(u"ave"_s), TGridFileFormat::Csv);
}

TEST(GridText, CellsAreQuotedOrEscapedWhereTheyMustBe)
{
    const std::vector<QStringList> rows{{u"No"_s, u"Name"_s}, {u"1"_s, u"Berg, \"Anna\""_s}, {u"2"_s, u"<Bert>"_s}};
    // The comma forces quotes around the cell, and the quotes inside it are doubled. Each row ends
    // with \r\n, the last one too.
    EXPECT_EQ(GridFileText(rows, TGridFileFormat::Csv), u"No,Name\r\n1,\"Berg, \"\"Anna\"\"\"\r\n2,<Bert>\r\n"_s);
    EXPECT_EQ(GridFileText(rows, TGridFileFormat::Text), u"No\tName\r\n1\tBerg, \"Anna\"\r\n2\t<Bert>\r\n"_s);
    const QString html = GridFileText(rows, TGridFileFormat::Html);
    EXPECT_TRUE(html.contains(u"<tr><th>No</th><th>Name</th></tr>"_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"<td>&lt;Bert&gt;</td>"_s));
    // Word files get the same HTML text, so a change to the HTML output changes them as well.
    EXPECT_EQ(GridFileText(rows, TGridFileFormat::Word), html);
}

// A cell a spreadsheet would run as a formula is written to CSV as text,
// with one apostrophe before it (quoted as well where it must be); the
// other file types keep it as it is.
TEST(GridText, ACsvCellThatWouldRunAsAFormulaIsWrittenAsText)
{
    // The first character decides: Ray =1 and O'Hara stay as they are. The apostrophe is added
    // before the quoting, so it ends up inside the quotes of the HYPERLINK cell.
    const struct {
        QString Cell;
        QString Csv;
    } cases[] = {
        {u"@SUM(1) Ray"_s, u"'@SUM(1) Ray"_s},
        {u"=1+2"_s, u"'=1+2"_s},
        {u"+44 20"_s, u"'+44 20"_s},
        {u"-3"_s, u"'-3"_s},
        {u"'=A1"_s, u"''=A1"_s},
        {u"=HYPERLINK(\"x\",\"y\")"_s, u"\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""_s},
        {u"Ray =1"_s, u"Ray =1"_s},
        {u"O'Hara"_s, u"O'Hara"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell.toStdString());
        const std::vector<QStringList> rows{{u"Name"_s}, {c.Cell}};
        EXPECT_EQ(GridFileText(rows, TGridFileFormat::Csv), u"Name\r\n"_s + c.Csv + u"\r\n"_s);
        EXPECT_EQ(GridFileText(rows, TGridFileFormat::Text), u"Name\r\n"_s + c.Cell + u"\r\n"_s);
    }
}
