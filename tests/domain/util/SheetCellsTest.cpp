/*
 * Checks how SheetCellOf turns a text from a grid into a spreadsheet cell with a kind, a value and
 * a number format. The locale passed along decides which signs separate decimals and groups and
 * how a date is written. One table covers numbers and the texts that only resemble them; a second
 * test covers dates with times, short years and an impossible day. The last test narrows dates to
 * ten characters and checks what then stays text.
 */
#include "domain/util/SheetCells.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// One row of the number table. Text rows expect Number 0 and an empty NumberFormat, so a rejected
// text must not leave a half-read value in the cell.
struct CellCase {
    const char* Locale;
    QString Text;
    TSheetCellKind Kind;
    double Number;
    QString NumberFormat;
};

}  // namespace

TEST(SheetCells, TextsBecomeNumbersDatesOrTextByTheLocalesSeparators)
{
    using K = TSheetCellKind;
    // "1,234.5" in en_GB and "1.234,5" in de_DE give the same number and the same format, because
    // the format is written with fixed signs whatever the locale. Grouping in the text selects the
    // format with "#,##0". A zero typed as "0.00" is still of kind Decimal but gets the plain "0".
    // In "1.23.456" the middle group has two digits instead of three, which makes it text.
    const CellCase cases[] = {
        {"en_GB", u"42"_s, K::Integer, 42, u"0"_s},
        {"en_GB", u"-17"_s, K::Integer, -17, u"0"_s},
        {"en_GB", u"20.07"_s, K::Decimal, 20.07, u"0.00;[Red]-0.00"_s},
        {"en_GB", u"0.00"_s, K::Decimal, 0, u"0"_s},
        {"en_GB", u"1,234.5"_s, K::Decimal, 1234.5, u"#,##0.00;[Red]-#,##0.00"_s},
        {"de_DE", u"1.234,5"_s, K::Decimal, 1234.5, u"#,##0.00;[Red]-#,##0.00"_s},
        {"de_DE", u",5"_s, K::Decimal, 0.5, u"0.00;[Red]-0.00"_s},
        // A result or a score line is no number, nor written as a 0.
        {"en_GB", u"4-2"_s, K::Text, 0, QString()},
        {"en_GB", u"20.07-19.48"_s, K::Text, 0, QString()},
        {"en_GB", u"--5"_s, K::Text, 0, QString()},
        {"en_GB", u"1.2.3"_s, K::Text, 0, QString()},
        {"de_DE", u".123"_s, K::Text, 0, QString()},
        {"de_DE", u"1.23.456"_s, K::Text, 0, QString()},
        {"en_GB", u"-"_s, K::Text, 0, QString()},
        {"en_GB", u"Ann v Bob"_s, K::Text, 0, QString()},
        {"en_GB", u""_s, K::Text, 0, QString()},
    };
    for (const CellCase& c : cases) {
        const TSheetCell cell = SheetCellOf(c.Text, QLocale(QString::fromLatin1(c.Locale)));
        EXPECT_EQ(cell.Kind, c.Kind) << c.Locale << " " << c.Text.toStdString();
        // EXPECT_DOUBLE_EQ allows for the last binary places, as 20.07 has no exact double.
        EXPECT_DOUBLE_EQ(cell.Number, c.Number) << c.Text.toStdString();
        EXPECT_EQ(cell.NumberFormat, c.NumberFormat) << c.Text.toStdString();
    }
}

TEST(SheetCells, TenCharacterDatesInTheLocalesShortFormAreDates)
{
    // 17 can't be a month, so a reading with day and month swapped would find no date.
    const TSheetCell british = SheetCellOf(u"17/05/2024"_s, QLocale(u"en_GB"_s));
    EXPECT_EQ(british.Kind, TSheetCellKind::Date);
    EXPECT_EQ(british.Date, QDate(2024, 5, 17));
    EXPECT_EQ(british.NumberFormat, u"dd/mm/yyyy"_s);

    const TSheetCell german = SheetCellOf(u"17.05.2024"_s, QLocale(u"de_DE"_s));
    EXPECT_EQ(german.Kind, TSheetCellKind::Date);
    EXPECT_EQ(german.Date, QDate(2024, 5, 17));

    // A date with its time is a date of that time.
    const TSheetCell evening = SheetCellOf(u"17/05/2024 19:30:05"_s, QLocale(u"en_GB"_s));
    EXPECT_EQ(evening.Kind, TSheetCellKind::Date);
    EXPECT_EQ(evening.Date, QDate(2024, 5, 17));
    EXPECT_EQ(evening.Time, QTime(19, 30, 5));
    EXPECT_EQ(evening.NumberFormat, u"dd/mm/yyyy hh:mm:ss"_s);
    // The seconds may be left out, but what follows the date must be a time: with "late" the whole
    // text stays text instead of becoming a date with its tail lost.
    EXPECT_EQ(SheetCellOf(u"17/05/2024 19:30"_s, QLocale(u"en_GB"_s)).Time, QTime(19, 30));
    EXPECT_EQ(SheetCellOf(u"17/05/2024 late"_s, QLocale(u"en_GB"_s)).Kind, TSheetCellKind::Text);
    // Short forms with two-digit years, as the program writes its dates.
    const TSheetCell morning = SheetCellOf(u"03.07.15 09:05:07"_s, QLocale(u"de_DE"_s));
    EXPECT_EQ(morning.Kind, TSheetCellKind::Date);
    EXPECT_EQ(morning.Date, QDate(2015, 7, 3));
    EXPECT_EQ(morning.NumberFormat, u"dd.mm.yyyy hh:mm:ss"_s);
    // en_US puts the month first, so 7/3 is 3 July. The century depends on the two digits: 15
    // becomes 2015 and 99 becomes 1999.
    EXPECT_EQ(SheetCellOf(u"7/3/15"_s, QLocale(u"en_US"_s)).Date, QDate(2015, 7, 3));
    EXPECT_EQ(SheetCellOf(u"7/3/99"_s, QLocale(u"en_US"_s)).Date, QDate(1999, 7, 3));
    // Not a day of the calendar.
    EXPECT_EQ(SheetCellOf(u"31/02/2024"_s, QLocale(u"en_GB"_s)).Kind, TSheetCellKind::Text);
}

// Read for ten-character dates only, a date with a two-digit year or with
// its time is text as the grid shows it; a date of ten characters stays a
// date.
TEST(SheetCells, TenCharacterDatesLeaveShortYearsAndTimesAsText)
{
    // "02.03.2014" has exactly ten characters, "02.03.14" has eight, and a time makes either
    // longer. The row with 42 shows that the narrower setting touches dates only and numbers are
    // still read.
    const struct {
        const char* Locale;
        QString Text;
        TSheetCellKind Kind;
    } cases[] = {
        {"de_DE", u"02.03.2014"_s, TSheetCellKind::Date},
        {"de_DE", u"02.03.2014 19:30:00"_s, TSheetCellKind::Text},
        {"de_DE", u"02.03.2014 19:30"_s, TSheetCellKind::Text},
        {"de_DE", u"02.03.14"_s, TSheetCellKind::Text},
        {"de_DE", u"02.03.14 19:30"_s, TSheetCellKind::Text},
        {"en_GB", u"17/05/2024 19:30:05"_s, TSheetCellKind::Text},
        {"en_US", u"7/3/15"_s, TSheetCellKind::Text},
        {"de_DE", u"42"_s, TSheetCellKind::Integer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetCellOf(c.Text, QLocale(QString::fromLatin1(c.Locale)), false, TSheetDates::TenCharacters).Kind,
                  c.Kind)
            << c.Locale << " " << c.Text.toStdString();
    // The kind alone doesn't show that the parts were read in the right order: 02.03. is 2 March
    // in German, not 3 February.
    EXPECT_EQ(SheetCellOf(u"02.03.2014"_s, QLocale(u"de_DE"_s), false, TSheetDates::TenCharacters).Date,
              QDate(2014, 3, 2));
}
