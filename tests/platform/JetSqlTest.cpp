// The classic (Jet) SQL forms and what the statements written in SQLite form
// give: the classic engine's results, through the real connection.

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QLocale>
#include <QVariant>

#include <cmath>
#include <iterator>
#include <utility>

using namespace qov;

namespace {

// A statement used here must return at least one row, because ExpectValues compares only the first
// column of the first row. The expected text is UTF-8 and is matched against the value's text
// form, so a real 3.5 is written as "3.5" and a flag as "-1".
struct Case {
    const char* sql;
    const char* expected;  // nullptr: NULL
};

// Each test gets its own fixture object and fills a database through it. The tests rely on the row
// numbers that the inserts in SetUp produce: player 1 is Jan, 2 is Åse and 3 is Zola, whose
// Firstname is NULL. Adding or reordering inserts there shifts the IDs that the statements name.
class JetSqlTest : public test::TestEnvironment {
protected:
    // The base class is set up first, before TempPath is asked for a name. A fatal failure in
    // here, also one raised inside Exec, makes googletest skip the test body, while TearDown still
    // runs.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The default locale belongs to the whole process, and the tests must not depend on the
        // machine they run on. US English gives the month-first reading of typed dates that most
        // cases start from; tests that need another locale switch it themselves.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString file = TempPath(QStringLiteral("jet.qov"));
        ASSERT_TRUE(DbConnection::CreateFile(file));
        FDb.SetConnectionString(QStringLiteral("Data Source=") + file + u';');
        ASSERT_TRUE(FDb.Open()) << FDb.LastError().toStdString();
        // The sums and divisions in the tests come from these rows: match 1 has 2+1=3 throws on
        // double and 4+6=10 hits, and the one Stats row has 7 points in 2 darts. Seeding holds one
        // NULL and one 2, so that both sides of a NULL check are reached.
        for (const char* sql : {
                 "CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT, Firstname TEXT COLLATE NOCASE, "
                 "Lastname TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE, Entry INTEGER, Flag INTEGER DEFAULT 0, "
                 "TheDate TEXT)",
                 "CREATE TABLE Hits (ID INTEGER PRIMARY KEY AUTOINCREMENT, MatchId INTEGER, PlayerId INTEGER, "
                 "ThrowsOnDouble INTEGER, Hits INTEGER)",
                 "CREATE TABLE Stats (ID INTEGER PRIMARY KEY AUTOINCREMENT, PlayerId INTEGER, Points INTEGER, "
                 "Darts INTEGER)",
                 "CREATE TABLE Seeding (ID INTEGER PRIMARY KEY AUTOINCREMENT, Seedtype INTEGER)",
                 "INSERT INTO Players (Firstname, Lastname, Name, Entry) VALUES ('Jan', 'de Vries', 'Jan de Vries', 5)",
                 "INSERT INTO Players (Firstname, Lastname, Name, Entry) VALUES ('Åse', 'Östberg', 'Åse Östberg', 12345)",
                 "INSERT INTO Players (Firstname, Lastname, Name, Entry) VALUES (NULL, 'Zola', 'ZOLA', 123456)",
                 "INSERT INTO Hits (MatchId, PlayerId, ThrowsOnDouble, Hits) VALUES (1, 1, 2, 4), (1, 1, 1, 6)",
                 "INSERT INTO Stats (PlayerId, Points, Darts) VALUES (1, 7, 2)",
                 "INSERT INTO Seeding (Seedtype) VALUES (NULL), (2)",
             })
            Exec(QString::fromUtf8(sql));
    }

    // Some tests leave another locale as the default, so it is set to the C locale here rather
    // than left for the next test in the process. The connection is closed before the base class
    // tears down its environment.
    void TearDown() override
    {
        FDb.Close();
        QLocale::setDefault(QLocale::c());
        TestEnvironment::TearDown();
    }

    // ASSERT_TRUE returns from this helper only, not from the test that called it. A failed
    // statement is therefore recorded with its text and error, and the calling test goes on to its
    // next line.
    void Exec(const QString& ASql, const DbParams& AParams = {})
    {
        ASSERT_TRUE(FDb.Execute(ASql, AParams)) << ASql.toStdString() << ": " << FDb.LastError().toStdString();
    }

    // Collects the first column of every row as text, in the order the query gives. The word NULL
    // stands for a NULL value, so a list can show where one occurred. It uses EXPECT_TRUE because
    // the ASSERT macros cannot be used in a function that returns a value.
    QStringList Column(const QString& ASql, const DbParams& AParams = {})
    {
        DbQuery query(&FDb);
        EXPECT_TRUE(query.Open(ASql, AParams)) << ASql.toStdString() << ": " << query.LastError().toStdString();
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << (query.IsNull(query.FieldName(0)) ? QStringLiteral("NULL") : query.Value(0).toString());
        return values;
    }

    // Runs each case and compares the text of its one value.
    void ExpectValues(std::initializer_list<Case> ACases)
    {
        // A statement that fails to open or gives no row ends the whole list, since the ASSERT
        // macros return from this helper. A wrong value is only recorded, so the cases after it
        // still run. Every case gets a fresh query on the shared connection.
        for (const Case& c : ACases) {
            DbQuery query(&FDb);
            ASSERT_TRUE(query.Open(QString::fromUtf8(c.sql))) << c.sql << ": " << query.LastError().toStdString();
            ASSERT_FALSE(query.IsEmpty()) << c.sql;
            const QVariant actual = query.Value(0);
            // NULL is checked through isNull() and not through the text, because a NULL value has
            // an empty text form and could not be told from an empty string that way.
            if (!c.expected)
                EXPECT_TRUE(actual.isNull()) << c.sql << " gave " << actual.toString().toStdString();
            else
                EXPECT_EQ(actual.toString(), QString::fromUtf8(c.expected)) << c.sql;
        }
    }

    // Shared by the helpers and the test bodies. It stays open across a whole test, so tables
    // created by a test and changes to the default locale are seen by the statements that follow
    // on the same connection.
    DbConnection FDb;
};

// The casts to REAL matter because SQLite divides two integers as integers: 7/2 would give 3 and
// not 3.5. In the percentage, 100/3.0 is worked out first and then multiplied by 10, which is
// where the last digit of 333.33333333333337 comes from.
TEST_F(JetSqlTest, OperatorsWrittenInSqliteFormGiveTheClassicResults)
{
    // For MatchId=2 there are no rows, so both sums are NULL and the NULL passes through the whole
    // expression. The brackets in 'x' || (1+2) are needed because || binds tighter than + in
    // SQLite: without them 'x1' + 2 would be computed, which gives 2.
    ExpectValues({
        // '/' divides reals: 100/(SUM(ThrowsOnDouble))*SUM(Hits), S.Points/S.Darts, 7/2.
        {"SELECT (100/CAST(SUM(ThrowsOnDouble) AS REAL)*SUM(Hits)) AS HitPercent FROM Hits WHERE MatchId=1", "333.33333333333337"},
        {"SELECT CAST(S.Points AS REAL)/S.Darts FROM Stats AS S", "3.5"},
        {"SELECT CAST(7 AS REAL)/2", "3.5"},
        // Division by zero: NULL where the classic engine fails (read as 0).
        {"SELECT 100/CAST(SUM(ThrowsOnDouble) AS REAL)*SUM(Hits) FROM Hits WHERE MatchId=2", nullptr},
        // '+' joining texts: First + SPACE(1) + Last, LEFT(Firstname,1) + '.' + Lastname; NULL + text is NULL.
        {"SELECT Firstname || SPACE(1) || Lastname FROM Players WHERE ID=1", "Jan de Vries"},
        {"SELECT substr(Firstname,1,1) || '.' || Lastname FROM Players WHERE ID=2", "Å.Östberg"},
        {"SELECT Firstname || SPACE(1) || Lastname FROM Players WHERE ID=3", nullptr},
        {"SELECT Lastname || ', ' || Firstname FROM Players WHERE ID=1", "de Vries, Jan"},
        // '&' takes NULL as empty: First & ' ' & NULL; 'x' & 1+2 ('+' binds first).
        {"SELECT IFNULL(Firstname,'') || ' ' || IFNULL(NULL,'') FROM Players WHERE ID=1", "Jan "},
        {"SELECT IFNULL(Firstname,'') || ' ' || IFNULL(Lastname,'') FROM Players WHERE ID=3", " Zola"},
        {"SELECT 'x' || (1+2)", "x3"},
        // RIGHT(x,n) and LEN; Len of NULL is NULL, so IIF(LEN(x)>0,...) takes the other side.
        {"SELECT substr(Lastname,-3) FROM Players WHERE ID=1", "ies"},
        {"SELECT IIF(LEN(Firstname)>0,Firstname,Lastname) FROM Players WHERE ID=3", "Zola"},
        // isnull(x) as a function.
        {"SELECT iif(IsNullValue(Seedtype),0,Seedtype) FROM Seeding WHERE ID=1", "0"},
        {"SELECT iif(IsNullValue(Seedtype),0,Seedtype) FROM Seeding WHERE ID=2", "2"},
        {"SELECT IsNullValue(NULL)", "-1"},
        {"SELECT COUNT(*) FROM (SELECT *,iif(IsNullValue(Seedtype),0,Seedtype) AS Seedingtype FROM Seeding) sqlx "
         "WHERE Seedingtype=0",
         "1"},
    });
}

// A true flag is stored as -1, while SQLite's own NOT gives 1. The minus sign turns that into -1
// and leaves 0 as 0, so the same update flips a flag back and forth: -(NOT 0) is -1 and -(NOT -1)
// is 0.
TEST_F(JetSqlTest, FlagsKeepMinusOneAndZero)
{
    // SET f = NOT f, then WHERE f = True: NOT of a flag is written -(NOT f).
    Exec(QStringLiteral("UPDATE Players SET Flag = -(NOT Flag) WHERE ID=1"));
    // This finds player 1 only if True is read as -1. SQLite's own TRUE is 1, which would match no
    // row here.
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM Players WHERE Flag = True")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT Flag FROM Players WHERE ID=1")).toInt(), -1);
    Exec(QStringLiteral("UPDATE Players SET Flag = -(NOT Flag) WHERE ID=1"));
    // The second flip puts player 1 back to 0, so all three players count as False again.
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players WHERE Flag = False")).toInt(), 3);

    // True and False as whole words outside literals, also in a default; the
    // true side sorts first.
    Exec(QStringLiteral("CREATE TABLE Draw (ID INTEGER PRIMARY KEY, PlayerId INTEGER, Playerpos INTEGER, "
                        "Paid INTEGER DEFAULT TRUE)"));
    Exec(QStringLiteral("INSERT INTO Draw (PlayerId, Playerpos) VALUES (2, FALSE), (1, TRUE)"));
    // Playerpos was inserted as the word TRUE and is compared with the word TRUE, so both places
    // must be turned into the same number for player 1 to be found.
    EXPECT_EQ(Column(QStringLiteral("SELECT PlayerId FROM Draw WHERE Playerpos=TRUE")), QStringList{QStringLiteral("1")});
    // Player 1 holds -1 and player 2 holds 0, so ascending order puts the true row first although
    // it was inserted last. If true were stored as 1, the order would be reversed.
    EXPECT_EQ(Column(QStringLiteral("SELECT PlayerId FROM Draw ORDER BY Playerpos")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Paid was not named in the insert, so its -1 comes from the column's DEFAULT TRUE. The quoted
    // 'True' must come back as the letters typed.
    EXPECT_EQ(Column(QStringLiteral("SELECT Paid || ',' || 'True' FROM Draw WHERE PlayerId=1")),
              QStringList{QStringLiteral("-1,True")});
}

// Digits fill the placeholders from the right, and the leftmost placeholder takes all that remain.
// With '# 0000', 123456 puts 3456 in the zeros and 12 in the '#', giving "12 3456", while 5 leaves
// the '#' empty but keeps the blank after it, giving " 0005". In the phone pattern 5551234 has no
// digits left for the brackets, hence "()".
TEST_F(JetSqlTest, FormatFollowsTheVbaNumberPatterns)
{
    // Halves round away from zero on the decimal digits: 2.5 gives 3, and 1.005 gives 1.01
    // although its binary value lies slightly below. A comma at the end of the pattern divides by
    // a thousand, so 1234567 becomes 1,235. Sections split by ';' serve positive, negative, zero
    // and NULL in turn, and a negative section supplies its own sign, as in "(3)". Text that is a
    // number is formatted as one; other text comes back unchanged.
    ExpectValues({
        {"SELECT Format(P.Entry,'# 0000') FROM Players AS P WHERE ID=1", " 0005"},
        {"SELECT Format(P.Entry,'# 0000') FROM Players AS P WHERE ID=2", "1 2345"},
        {"SELECT Format(P.Entry,'# 0000') FROM Players AS P WHERE ID=3", "12 3456"},
        {"SELECT Format(0,'# 0000')", " 0000"},
        {"SELECT Format(-5,'# 0000')", "- 0005"},
        {"SELECT Format(NULL,'# 0000')", nullptr},
        {"SELECT Format(1234567.891,'#,##0.00')", "1,234,567.89"},
        {"SELECT Format(1234567,'#,##0,')", "1,235"},
        {"SELECT Format(0.5,'0%')", "50%"},
        {"SELECT Format(1.005,'0.00')", "1.01"},
        {"SELECT Format(2.5,'0')", "3"},
        {"SELECT Format(5,'#.##')", "5."},
        {"SELECT Format(0.5,'#.##')", ".5"},
        {"SELECT Format(5551234,'(###) ###-####')", "() 555-1234"},
        {"SELECT Format(-3,'0;(0)')", "(3)"},
        {"SELECT Format(0,'0;-0;\"zero\"')", "zero"},
        {"SELECT Format(NULL,'0;-0;0;\"none\"')", "none"},
        {"SELECT Format(12345,'0.00E+00')", "1.23E+04"},
        {"SELECT Format(0.00012,'0.0E-0')", "1.2E-4"},
        {"SELECT Format(7,'\\#0')", "#7"},
        {"SELECT Format('12','000')", "012"},
        {"SELECT Format('abc','000')", "abc"},
    });
}

// Case folding covers letters outside ASCII but does not drop accents: 'åse%' finds Åse and 'ase%'
// does not. Upper case keeps ß as one letter, and StrConv with 3 raises the first letter after a
// blank but not the one after a hyphen.
TEST_F(JetSqlTest, TextFunctionsFoldEveryLetter)
{
    // Val skips blanks and stops at the first character that does not fit, so ' 1615 198th Street'
    // gives 1615198, and '&HFFFF' is read as a signed 16-bit number, -1. Int rounds down, while
    // CLng rounds halves to the even number: 2.5 to 2 and 3.5 to 4. In the last case a plain byte
    // order would put "Zola, " before "de Vries, Jan", because joined text does not keep the
    // collation of its columns.
    ExpectValues({
        {"SELECT UCase('émile')", "ÉMILE"},
        {"SELECT UCase('straße')", "STRAßE"},
        {"SELECT upper('åse')", "ÅSE"},
        {"SELECT LCase('ÉMILE')", "émile"},
        {"SELECT StrConv('jean-pierre van dijk',3)", "Jean-pierre Van Dijk"},
        {"SELECT StrConv('ÅSE ÖSTBERG',3)", "Åse Östberg"},
        {"SELECT substr(UCase(Lastname),1,1) FROM Players WHERE ID=2", "Ö"},
        {"SELECT Len('Zoë')", "3"},
        {"SELECT Len(12.5)", "4"},
        {"SELECT Len(NULL)", nullptr},
        {"SELECT Space(2) || 'x'", "  x"},
        {"SELECT Mid('abcdef', 2, 3)", "bcd"},
        {"SELECT Nz(NULL)", ""},
        {"SELECT Nz(NULL, 5)", "5"},
        {"SELECT Nz(3, 5)", "3"},
        {"SELECT Val(' 1615 198th Street')", "1615198"},
        {"SELECT Val('&HFFFF')", "-1"},
        {"SELECT Val('&H10')", "16"},
        {"SELECT Val('2.5e2x')", "250"},
        {"SELECT Val('abc')", "0"},
        {"SELECT CStr(3.0)", "3"},
        {"SELECT CStr(0.5)", "0.5"},
        {"SELECT CStr(1e20)", "1E+20"},
        {"SELECT Int(-2.5)", "-3"},
        {"SELECT CLng(2.5)", "2"},
        {"SELECT CLng(3.5)", "4"},
        // LIKE folds every letter; '%%' matches as '%'.
        {"SELECT COUNT(*) FROM Players WHERE Firstname LIKE 'åse%'", "1"},
        {"SELECT COUNT(*) FROM Players WHERE Lastname LIKE 'öst%'", "1"},
        {"SELECT COUNT(*) FROM Players WHERE Lastname LIKE 'DE%%'", "1"},
        {"SELECT COUNT(*) FROM Players WHERE Name LIKE '%ÖSTBERG'", "1"},
        {"SELECT COUNT(*) FROM Players WHERE Firstname LIKE '_se'", "1"},
        {"SELECT COUNT(*) FROM Players WHERE Firstname LIKE 'ase%'", "0"},
        {"SELECT 'a%b' LIKE 'a\\%%' ESCAPE '\\'", "1"},
        {"SELECT 'ab' LIKE 'a\\%%' ESCAPE '\\'", "0"},
        {"SELECT NULL LIKE 'a%'", nullptr},
        // The NOCASE collation of the columns folds every letter too.
        {"SELECT COUNT(*) FROM Players WHERE Firstname = 'ÅSE'", "1"},
        // Sorting computed text needs the collation on the term.
        {"SELECT Lastname || ', ' || IFNULL(Firstname,'') AS Sorted FROM Players WHERE ID<>2 "
         "ORDER BY Sorted COLLATE NOCASE",
         "de Vries, Jan"},
    });
}

// DateAdd keeps the time of day and moves a day that the target month lacks to that month's last
// day: 31 January plus a month is 28 February. A date may also be given as a number, whose whole
// part counts days and whose fraction is the time, so .75 is 18:00.
TEST_F(JetSqlTest, DateArithmeticGoesThroughTheDateFunctions)
{
    // DateDiff counts the boundaries crossed, not the time elapsed: 10:59 to 11:01 is one hour,
    // and 31 December to 1 January is one year. 'w' counts full spans of seven days, so the 13
    // days from 1 to 14 July give 1. 'ww' counts the Sundays after the start, or the Mondays when
    // the last argument is 2; 12 July 2015 is a Sunday, so starting on it does not count it.
    ExpectValues({
        {"SELECT DateAdd('m', 1, '2015-01-31')", "2015-02-28 00:00:00"},
        {"SELECT DateAdd('yyyy', 1, '2016-02-29 10:00:00')", "2017-02-28 10:00:00"},
        {"SELECT DateAdd('q', 1, '2015-11-30')", "2016-02-29 00:00:00"},
        {"SELECT DateAdd('d', -1, '2015-03-01 10:00:00')", "2015-02-28 10:00:00"},
        {"SELECT DateAdd('ww', 2, '2015-07-13')", "2015-07-27 00:00:00"},
        {"SELECT DateAdd('h', 25, '2015-07-13 23:00:00')", "2015-07-15 00:00:00"},
        {"SELECT DateAdd('n', -90, '2015-07-13 00:30:00')", "2015-07-12 23:00:00"},
        {"SELECT DateAdd('d', 2.5, '2015-07-13')", "2015-07-15 00:00:00"},
        {"SELECT DateAdd('s', 0, 42198.75)", "2015-07-13 18:00:00"},
        {"SELECT DateAdd('d', 1, NULL)", nullptr},
        {"SELECT DateDiff('yyyy', '2015-12-31', '2016-01-01')", "1"},
        {"SELECT DateDiff('m', '2015-01-31', '2015-02-01')", "1"},
        {"SELECT DateDiff('q', '2015-03-31', '2015-04-01')", "1"},
        {"SELECT DateDiff('d', '2015-07-13 23:00:00', '2015-07-14 01:00:00')", "1"},
        {"SELECT DateDiff('d', '2015-07-14', '2015-07-13')", "-1"},
        {"SELECT DateDiff('h', '2015-07-13 10:59:00', '2015-07-13 11:01:00')", "1"},
        {"SELECT DateDiff('n', '2015-07-13 10:59:59', '2015-07-13 11:00:00')", "1"},
        {"SELECT DateDiff('s', '2015-07-13 10:59:59', '2015-07-13 11:00:01')", "2"},
        {"SELECT DateDiff('w', '2015-07-01', '2015-07-14')", "1"},
        {"SELECT DateDiff('ww', '2015-07-11', '2015-07-12')", "1"},
        {"SELECT DateDiff('ww', '2015-07-12', '2015-07-18')", "0"},
        {"SELECT DateDiff('ww', '2015-07-12', '2015-07-13', 2)", "1"},
        {"SELECT Year('2015-07-13 10:00:00') || '-' || Month('2015-07-13') || '-' || Day('2015-07-13')", "2015-7-13"},
    });

    // Date()-1, and TheDate > Now()-7.
    const QString yesterday = DbDateTimeText(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT DateAdd('d', -1, Date())")).toString(), yesterday);
    const QDateTime now = QDateTime::currentDateTime();
    // The dates are bound as QDateTime and stored as text with the year first, which makes the
    // comparison of texts below follow the order of time. Three days ago lies inside the seven-day
    // window and ten days ago outside it.
    Exec(QStringLiteral("UPDATE Players SET TheDate=? WHERE ID=1"), {now.addDays(-3)});
    Exec(QStringLiteral("UPDATE Players SET TheDate=? WHERE ID=2"), {now.addDays(-10)});
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM Players WHERE TheDate > DateAdd('d', -7, Now())")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Column(QStringLiteral("SELECT DateDiff('d', TheDate, Now()) FROM Players WHERE ID=2")),
              QStringList{QStringLiteral("10")});
}

// The default locale decides which number is the day: 1/5/2015 is 5 January for US English, and
// 1.5.2015 is 1 May for German. When the locale's order gives no date, the other order is tried,
// so German still reads 7/13/2015 as 13 July, while 31/31/2015 fits neither and gives NULL. A time
// in the text is dropped.
TEST_F(JetSqlTest, DateValueReadsTheOperatorsDateForms)
{
    struct DateCase {
        QLocale locale;
        const char* text;
        const char* expected;  // nullptr: NULL
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const DateCase cases[] = {
        {us, "7/13/2015", "2015-07-13 00:00:00"},
        {us, "1/5/2015", "2015-01-05 00:00:00"},
        {us, "7/13/15", "2015-07-13 00:00:00"},
        {us, "7/13/2015 10:30 PM", "2015-07-13 00:00:00"},
        {us, "July 13, 2015", "2015-07-13 00:00:00"},
        {us, "13 Jul 2015", "2015-07-13 00:00:00"},
        {us, "2015-07-13 18:00:00", "2015-07-13 00:00:00"},
        {us, "2015-07-13T18:00:00", "2015-07-13 00:00:00"},
        {german, "13.07.2015", "2015-07-13 00:00:00"},
        {german, "1.5.2015", "2015-05-01 00:00:00"},
        // Not a date in the locale's order: read in the other one.
        {german, "7/13/2015", "2015-07-13 00:00:00"},
        {german, "13. Juli 2015", "2015-07-13 00:00:00"},
        {us, "31/31/2015", nullptr},
        {us, "soon", nullptr},
        {us, "", nullptr},
    };
    for (const DateCase& c : cases) {
        // The locale changes while the connection stays open, so DateValue has to look up the
        // default locale when it runs and not once when the connection is opened.
        QLocale::setDefault(c.locale);
        const QVariant value = FDb.ScalarValue(QStringLiteral("SELECT DateValue(?)"), {QString::fromUtf8(c.text)});
        if (c.expected)
            EXPECT_EQ(value.toString(), QString::fromUtf8(c.expected)) << c.text;
        else
            EXPECT_TRUE(value.isNull()) << c.text << " gave " << value.toString().toStdString();
    }
    // Set explicitly so that the checks below do not depend on which locale the last row of the
    // table happens to use.
    QLocale::setDefault(us);
    // DateAdd reads the same typed forms as DateValue but keeps the time. Adding zero minutes thus
    // shows the parsed value itself, with 10:30 PM as 22:30.
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT DateAdd('n', 0, '7/13/2015 10:30 PM')")).toString(),
              QStringLiteral("2015-07-13 22:30:00"));
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT DateValue(42198.75)")).toString(),
              QStringLiteral("2015-07-13 00:00:00"));
}

TEST_F(JetSqlTest, DateLiteralsAreBoundValuesMonthFirst)
{
    Exec(QStringLiteral("CREATE TABLE Matchlog (ID INTEGER PRIMARY KEY, Title TEXT, TheDate TEXT)"));
    Exec(QStringLiteral("INSERT INTO Matchlog (ID, Title, TheDate) VALUES (1, 'a', '2015-07-13 00:00:00'), "
                        "(2, 'b', '2015-07-13 23:59:59'), (3, 'c', '2015-07-14 00:00:00'), "
                        "(4, 'd', '2015-01-05 18:00:00')"));
    // A day-first locale is chosen on purpose: a literal between # signs must stay month first
    // whatever the locale is. Read day first, #1/5/2015# would be 1 May and match no row instead
    // of row 4.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // DateValue cuts the time off the column, so rows 1 and 2, at the first and last second of 13
    // July, both equal the literal. Row 3 is one second later and belongs to the next day.
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM Matchlog WHERE DateValue(TheDate)=#7/13/2015# ORDER BY ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT M.ID FROM Matchlog AS M WHERE DateValue(M.TheDate)=#1/5/2015#")),
              QStringList{QStringLiteral("4")});
    // Positional values still go to their "?" after a literal.
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM Matchlog WHERE TheDate >= #7/13/2015 12:00# AND Title = ?"),
                     {QStringLiteral("b")}),
              QStringList{QStringLiteral("2")});
    // The alias has the same name as the column it is computed from. The four rows fall on three
    // days, because the two of 13 July become equal once their time is gone.
    EXPECT_EQ(Column(QStringLiteral("SELECT DISTINCT DateValue(TheDate) AS TheDate FROM Matchlog "
                                    "ORDER BY DateValue(TheDate) DESC ")),
              (QStringList{QStringLiteral("2015-07-14 00:00:00"), QStringLiteral("2015-07-13 00:00:00"),
                           QStringLiteral("2015-01-05 00:00:00")}));
}

// A text is translated once for every connection that prepares it: its
// date literal and TOP give the same rows on another connection, after the
// kept translations were dropped to make room, and in a text too long to keep.
TEST_F(JetSqlTest, ATranslationKeptForItsTextServesEveryConnection)
{
    Exec(QStringLiteral("CREATE TABLE Matchlog (ID INTEGER PRIMARY KEY, TheDate TEXT)"));
    Exec(QStringLiteral("INSERT INTO Matchlog (ID, TheDate) VALUES (1, '2015-07-13 10:00:00'), "
                        "(2, '2015-07-14 10:00:00'), (3, '2015-07-15 10:00:00')"));
    // The text holds both a date literal and a TOP, so a translation that is reused has to bring
    // back the literal's value as well as the rewritten SQL. Rows 2 and 3 pass the date, and TOP 1
    // leaves row 2.
    const QString sql = QStringLiteral("SELECT TOP 1 ID FROM Matchlog WHERE TheDate >= #7/14/2015# ORDER BY ID");
    const QStringList second{QStringLiteral("2")};
    DbConnection other;
    // Opens the same database a second time, so both connections see the same rows and any
    // difference in the results would come from the handling of the text.
    other.SetConnectionString(FDb.ConnectionString());
    ASSERT_TRUE(other.Open()) << other.LastError().toStdString();
    const auto onOther = [&other](const QString& ASql) {
        DbQuery query(&other);
        EXPECT_TRUE(query.Open(ASql)) << query.LastError().toStdString();
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.Value(0).toString();
        return values;
    };

    EXPECT_EQ(Column(sql), second);
    EXPECT_EQ(onOther(sql), second);
    // Each pass uses a different text, so that the translations kept earlier are pushed out. The
    // number of passes has to stay above the number of texts that are kept; with fewer, the check
    // after the loop would merely reuse the first translation.
    for (int i = 0; i < 1100; ++i)
        ASSERT_EQ(Column(QStringLiteral("SELECT %1 FROM Matchlog WHERE ID=1").arg(i)), QStringList{QString::number(i)});
    EXPECT_EQ(onOther(sql), second);
    // The blanks change nothing in the statement's meaning but make its text over 5000 characters
    // long, so the same row must come back by the path for texts that are not kept.
    EXPECT_EQ(Column(sql + QString(5000, u' ')), second);
    EXPECT_EQ(onOther(sql + QString(5000, u' ')), second);
}

// TOP n returns the first n rows and also those that equal the n-th in the ORDER BY terms, so more
// than n rows may come back. A plain LIMIT would cut such a group at an arbitrary row.
TEST_F(JetSqlTest, TopKeepsTheRowsThatTieWithTheLast)
{
    Exec(QStringLiteral("CREATE TABLE Savedlegs (ID INTEGER PRIMARY KEY, FMatchId INTEGER, FLegnum INTEGER, "
                        "FScoreside INTEGER, FPlayerId INTEGER, FDartsUsed INTEGER)"));
    Exec(QStringLiteral("CREATE TABLE Tourformat (ID INTEGER PRIMARY KEY, TournamentId INTEGER, FormatTo INTEGER, "
                        "BestOfLegs INTEGER)"));
    Exec(QStringLiteral("CREATE TABLE Draw (ID INTEGER PRIMARY KEY, TournamentId INTEGER, Matchnum INTEGER)"));
    // The rows get the IDs 1 to 6 in this order. Sorted by FDartsUsed they run 6 (12 darts), 3 and
    // 4 (15 each), 1 (18), 2 (21), 5 (24). TOP 2 by darts thus yields 6, 3 and 4, as the two rows
    // with 15 tie for second place.
    Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId, FLegnum, FScoreside, FPlayerId, FDartsUsed) VALUES "
                        "(7,1,0,11,18), (7,1,1,12,21), (7,2,0,11,15), (7,2,1,12,15), (7,3,0,11,24), (7,3,1,12,12)"));
    Exec(QStringLiteral("INSERT INTO Tourformat (TournamentId, FormatTo, BestOfLegs) VALUES (1,5,5), (1,2,3)"));
    Exec(QStringLiteral("INSERT INTO Draw (TournamentId, Matchnum) VALUES (1,1), (1,3), (1,6)"));

    struct TopCase {
        const char* sql;
        // Must be listed in text order, because the loop sorts the rows it gets as strings before
        // comparing; "10" would come before "2".
        QStringList rows;
    };
    // Percent works on the six rows: 25 percent is 1.5 and becomes 2 rows; 50 percent is 3, and
    // the third row has leg 2, so the other leg 2 row joins it. In the nested order each row is
    // ranked by its distance from its player's highest dart count: rows 2 and 5 both have 0, and
    // the ID as second term leaves row 2 alone.
    const TopCase cases[] = {
        {"SELECT TOP 2 * FROM Savedlegs WHERE FMatchId=7 ORDER BY FLegnum DESC,FScoreside",
         {QStringLiteral("5"), QStringLiteral("6")}},
        // The rows that tie with the second one come along.
        {"SELECT TOP 1 FPlayerId FROM Savedlegs ORDER BY FLegnum DESC",
         {QStringLiteral("11"), QStringLiteral("12")}},
        {"SELECT TOP 1 ID FROM Savedlegs ORDER BY FDartsUsed DESC", {QStringLiteral("5")}},
        {"SELECT TOP  2 ID FROM Savedlegs ORDER BY FDartsUsed", {QStringLiteral("3"), QStringLiteral("4"),
                                                                 QStringLiteral("6")}},
        {"SELECT TOP 2 ID, FDartsUsed AS Used FROM Savedlegs ORDER BY Used, ID",
         {QStringLiteral("3"), QStringLiteral("6")}},
        {"SELECT TOP 1 ID FROM Savedlegs ORDER BY 1 DESC", {QStringLiteral("6")}},
        // Without ORDER BY any n rows.
        {"SELECT COUNT(*) FROM (SELECT TOP 4 ID FROM Savedlegs)", {QStringLiteral("4")}},
        // Percent: rounded up, ties included.
        {"SELECT TOP 25 PERCENT ID FROM Savedlegs ORDER BY ID", {QStringLiteral("1"), QStringLiteral("2")}},
        {"SELECT TOP 50 PERCENT FLegnum FROM Savedlegs ORDER BY FLegnum",
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}},
        {"SELECT COUNT(*) FROM (SELECT TOP 50 PERCENT ID FROM Savedlegs)", {QStringLiteral("3")}},
        {"SELECT COUNT(*) FROM Savedlegs AS S WHERE FDartsUsed<=(SELECT TOP 1 FDartsUsed FROM Savedlegs "
         "WHERE FMatchId=S.FMatchId ORDER BY FDartsUsed)",
         {QStringLiteral("1")}},
        // In IN (...) the tied rows count.
        {"SELECT ID FROM Savedlegs WHERE ID IN (SELECT TOP 1 ID FROM Savedlegs ORDER BY FDartsUsed DESC, FLegnum) "
         "ORDER BY ID",
         {QStringLiteral("5")}},
        {"SELECT ID FROM Savedlegs WHERE FDartsUsed IN (SELECT TOP 1 FDartsUsed FROM Savedlegs "
         "ORDER BY FLegnum DESC) ORDER BY ID",
         {QStringLiteral("5"), QStringLiteral("6")}},
        {"SELECT COUNT(*) FROM (SELECT TOP 3 FLegnum FROM Savedlegs ORDER BY FLegnum)", {QStringLiteral("4")}},
        {"SELECT * FROM (SELECT TOP 1 FPlayerId, FLegnum FROM Savedlegs ORDER BY FLegnum DESC) ORDER BY FPlayerId",
         {QStringLiteral("11"), QStringLiteral("12")}},
        // An order that holds another TOP, in the statement's select and in a
        // nested one.
        {"SELECT TOP 1 ID FROM Savedlegs AS S ORDER BY ABS(FDartsUsed - (SELECT TOP 1 FDartsUsed FROM Savedlegs "
         "WHERE FPlayerId=S.FPlayerId ORDER BY FDartsUsed DESC)), ID",
         {QStringLiteral("2")}},
        {"SELECT COUNT(*) FROM (SELECT TOP 1 ID FROM Savedlegs ORDER BY (SELECT TOP 1 FLegnum FROM Savedlegs AS L "
         "WHERE L.FDartsUsed=Savedlegs.FDartsUsed ORDER BY FLegnum))",
         {QStringLiteral("2")}},
    };
    // Which rows, in any order: the order among tied rows is not defined.
    for (const TopCase& c : cases) {
        QStringList rows = Column(QString::fromUtf8(c.sql));
        rows.sort();
        EXPECT_EQ(rows, c.rows) << c.sql;
    }

    // In a correlated subquery: the format of the first range that holds the
    // match.
    const auto bestOf = Column(QStringLiteral(
        "SELECT (SELECT TOP  1 BestOfLegs FROM Tourformat WHERE TournamentId=D.TournamentId "
        "AND FormatTo>=(D.Matchnum) ORDER BY FormatTo) AS BestOfLegs FROM Draw AS D ORDER BY Matchnum"));
    // Match 1 fits both ranges, and the lower FormatTo, 2, gives best of 3. Match 3 fits only the
    // range up to 5. Match 6 lies beyond both, so the subquery has no row and yields NULL.
    EXPECT_EQ(bestOf, (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("NULL")}));

    // The added columns never show, and a join keeps its table-qualified names.
    DbQuery joined(&FDb);
    // Subtracting 10 maps the player IDs 11 and 12 to the players 1 and 2 of SetUp. The fewest
    // darts, 12, are in row 6, which belongs to player 12 and so joins player 2.
    ASSERT_TRUE(joined.Open(QStringLiteral("SELECT TOP 1 * FROM Savedlegs AS S INNER JOIN Players AS P "
                                           "ON P.ID=S.FPlayerId - 10 ORDER BY S.FDartsUsed")))
        << joined.LastError().toStdString();
    EXPECT_EQ(joined.RecordCount(), 1);
    // Six columns of Savedlegs and seven of Players. A helper column used for ranking the rows
    // would raise this count.
    EXPECT_EQ(joined.FieldCount(), 13);
    // Both tables have an ID, so the fields are told apart by the table's real name and not by the
    // aliases S and P of the statement.
    EXPECT_EQ(joined.AsInteger(QStringLiteral("Savedlegs.ID")), 6);
    EXPECT_EQ(joined.AsInteger(QStringLiteral("Players.ID")), 2);
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT TOP 1 FPlayerId FROM Savedlegs ORDER BY FDartsUsed")).toInt(), 12);
}

TEST_F(JetSqlTest, ParametersHeaderIsDroppedAndItsNamesBound)
{
    Exec(QStringLiteral("CREATE TABLE SingleStats (ID INTEGER PRIMARY KEY, MatchId INTEGER, PlayerId INTEGER, "
                        "Points INTEGER)"));
    Exec(QStringLiteral("CREATE TABLE MatchLog (ID INTEGER PRIMARY KEY, Playertype INTEGER, Gametype INTEGER)"));
    Exec(QStringLiteral("INSERT INTO MatchLog (ID, Playertype, Gametype) VALUES (1, 0, 4), (2, 1, 4), (3, 0, 2)"));
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId, PlayerId, Points) VALUES (1, 5, 100), (2, 5, 60), "
                        "(3, 5, 45), (1, 0, 1)"));
    // G has a value in the header and P has none, so the caller must supply P. The header also
    // names a parameter M, the same as the alias of MatchLog, and M.ID must still mean the table's
    // column.
    const QString byType = QStringLiteral(
        "PARAMETERS G LONG=4,M LONG=2,P LONG;\r\n"
        "SELECT S.Points FROM MatchLog AS M INNER JOIN SingleStats AS S ON M.ID=S.MatchId "
        "WHERE M.Gametype=G AND M.Playertype=P AND S.PlayerId=5 ORDER BY S.Points;");
    // With G=4 from the header, P=0 selects log 1 and P=1 selects log 2. Binding G=2 as well moves
    // on to log 3 with its 45 points. The row of player 0 in match 1 is kept out by the PlayerId
    // condition.
    EXPECT_EQ(Column(byType, DbParams().bind(QStringLiteral("P"), 0)), QStringList{QStringLiteral("100")});
    EXPECT_EQ(Column(byType, DbParams().bind(QStringLiteral("p"), 1)), QStringList{QStringLiteral("60")})
        << "names bind whatever their case";
    EXPECT_EQ(Column(byType, DbParams().bind(QStringLiteral("P"), 0).bind(QStringLiteral("G"), 2)),
              QStringList{QStringLiteral("45")})
        << "the caller's value wins over the header's";

    // Mid occurs in both halves of the union but is bound once, so a single named value has to
    // reach each place that uses it.
    const QString unionBody = QStringLiteral(
        "PARAMETERS Mid LONG;SELECT PlayerId FROM SingleStats WHERE MatchId=Mid "
        "UNION SELECT PlayerId FROM SingleStats WHERE MatchId=Mid ORDER BY PlayerId");
    EXPECT_EQ(Column(unionBody, DbParams().bind(QStringLiteral("Mid"), 1)),
              (QStringList{QStringLiteral("0"), QStringLiteral("5")}));
}

// SQLite's DELETE takes no column list, so the star has to be removed before the statement runs.
// In the second form Hits is both the table and one of its columns: the list before FROM goes, and
// the condition Hits=4 must stay. The last form has a line break after the star instead of a
// blank.
TEST_F(JetSqlTest, DeleteStarDeletesTheRows)
{
    Exec(QStringLiteral("DELETE * FROM Seeding WHERE ID=1"));
    Exec(QStringLiteral("DELETE Hits.* FROM Hits WHERE Hits=4"));
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Seeding")).toInt(), 1);
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Hits")).toInt(), 1);
    Exec(QStringLiteral("DELETE *\r\nFROM Stats"));
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Stats")).toInt(), 0);
}

TEST_F(JetSqlTest, NullValuesBindAsNull)
{
    // The second member is the result of IS NULL. Null values of the Qt types must arrive as NULL,
    // while an empty string that is not null stays a text.
    const std::pair<QVariant, int> cases[] = {
        {QVariant(), 1},
        {QString(), 1},
        {QStringLiteral(""), 0},
        {QDateTime(), 1},
        {QDate(), 1},
        {QByteArray(), 1},
        {QDateTime(QDate(2015, 7, 13), QTime(10, 0)), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT ? IS NULL"), {cases[i].first}).toInt(), cases[i].second)
            << "case " << i;

    DbQuery query(&FDb);
    ASSERT_TRUE(query.Open(QStringLiteral("SELECT * FROM Players WHERE ID=1")));
    // The same rule has to hold when a row is edited through the query: Edit comes first, then the
    // values, and Post writes them. Firstname held 'Jan' before, so its type can only be null if
    // the change was stored; an empty text would show as "text".
    query.Edit();
    query.SetValue(QStringLiteral("Firstname"), QString());
    query.SetValue(QStringLiteral("TheDate"), QDateTime());
    ASSERT_TRUE(query.Post().has_value()) << query.LastError().toStdString();
    EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT typeof(Firstname) || typeof(TheDate) FROM Players WHERE ID=1")),
              QStringLiteral("nullnull"));
}

// Every kind of value binds as the engine's value of that kind: numbers as
// integers (beyond 32 bits too), a flag as -1, a text as the same letters,
// a date in the stored form.
TEST_F(JetSqlTest, ValuesBindAsTheirKind)
{
    // The 1 is widened to 64 bits before the shift, because shifting a 32-bit int by 40 is
    // undefined in C++. The accented letters are written as escapes, which keeps them independent
    // of the encoding of the source.
    const std::pair<QVariant, QString> cases[] = {
        {7, QStringLiteral("integer:7")},
        {qlonglong(1) << 40, QStringLiteral("integer:1099511627776")},
        {true, QStringLiteral("integer:-1")},
        {2.5, QStringLiteral("real:2.5")},
        {QStringLiteral("Zo\u00EB \u00C5sa"), QStringLiteral("text:Zo\u00EB \u00C5sa")},
        {QDate(2015, 7, 13), QStringLiteral("text:2015-07-13 00:00:00")},
    };
    // ?1 is used twice and takes the one bound value both times. The type has to be asked for
    // separately, because || turns its operands into text and the number 7 would look the same as
    // the text '7'.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FDb.ScalarValue(QStringLiteral("SELECT typeof(?1) || ':' || ?1"), {cases[i].first}).toString(),
                  cases[i].second)
            << "case " << i;
}

TEST_F(JetSqlTest, FormsOnlyTheClassicEngineReadsThatWayAreRefused)
{
    // The refusals below come from this check, so the test stops here if it is not active.
    ASSERT_TRUE(JetFormCheck());
    // Many of these would run in SQLite and quietly give something else: & works on bits and +
    // adds numbers, so joining two names would yield a number. Now()-7 would take just the leading
    // year of the date text and subtract 7 from that. The literal 13/45/2015 is no date in either
    // order.
    const char* refused[] = {
        "SELECT Firstname & ' ' & Lastname FROM Players",
        "SELECT 'x' & 1+2",
        "SELECT Firstname + ' ' + Lastname FROM Players",
        "SELECT LEFT(Firstname,1) + '.' + Lastname FROM Players",
        "SELECT ID FROM Players WHERE TheDate > Now()-7",
        "SELECT Date()-1",
        "SELECT iif(isnull(Seedtype),0,Seedtype) FROM Seeding",
        "SELECT ID FROM Players WHERE TheDate = #13/45/2015#",
        "SELECT TOP 1 ID FROM Players UNION SELECT ID FROM Seeding",
        "SELECT DISTINCT TOP 1 Lastname FROM Players ORDER BY Lastname",
        // The order names an item that holds another TOP: copying the item
        // into the rank would double it at every level.
        "SELECT TOP 1 (SELECT TOP 1 ID FROM Seeding ORDER BY ID) AS First FROM Players ORDER BY First",
        "SELECT TOP 1 (SELECT TOP 1 ID FROM Seeding ORDER BY ID) FROM Players ORDER BY 1",
    };
    // Checking for failure alone would not be enough, since an ordinary syntax error fails as
    // well. The start of the message shows that the statement was turned down for its classic
    // form.
    for (const char* sql : refused) {
        EXPECT_FALSE(FDb.Execute(QString::fromUtf8(sql))) << sql;
        EXPECT_TRUE(FDb.LastError().startsWith(QStringLiteral("The statement still carries a form of the classic")))
            << sql << ": " << FDb.LastError().toStdString();
    }
    // Close neighbours of the refused forms, which guard against a check that is too strict: & and
    // + between numbers, the same signs and a date literal inside quotes, ISNULL written after its
    // operand, and DISTINCT TOP without an ORDER BY.
    const char* accepted[] = {
        "SELECT 5 & 3",
        "SELECT Lastname || ' & ' || Name FROM Players WHERE Name LIKE '%&%'",
        "SELECT Entry + 1 FROM Players",
        "SELECT 'a + b' || '#1/1/2015#'",
        "SELECT DateDiff('d', TheDate, Now()) FROM Players",
        "SELECT ID FROM Players WHERE Firstname ISNULL",
        "SELECT DISTINCT TOP 1 Lastname FROM Players",
    };
    for (const char* sql : accepted)
        EXPECT_TRUE(FDb.Execute(QString::fromUtf8(sql))) << sql << ": " << FDb.LastError().toStdString();
}

}  // namespace
