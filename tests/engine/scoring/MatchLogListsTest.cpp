/*
 * Checks the match log's pick lists, log rows, text filter and editor grid, partly against a
 * database and partly on hand-made data. The database tests load the five matches of matchlog.sql
 * before each test and compare ids, titles and results with literal values, so a change to that
 * script shifts the expectations here. Rows come from MatchLogRows, become text through
 * MatchLogCellText, and go on to FilterMatchLogRows, which answers with indexes into the rows it
 * was given and not with match ids. The grid tests use no database: they run the editor's free
 * functions over Cells, a grid held in memory whose row 0 is the header.
 */
#include "engine/scoring/MatchEditorGrid.h"
#include "engine/scoring/MatchLogLists.h"

#include "platform/DelphiFormat.h"
#include "storage/knockout/QovTournaments.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QFile>

#include <vector>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

// The match log of tests/fixtures/matchlog.sql.
class MatchLogListsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class has to set up first, since the inserts below run on its database.
        MatchDatabaseTest::SetUp();
        QFile file(test::FixturePath(QStringLiteral("matchlog.sql")));
        // A failed assertion in SetUp makes GoogleTest skip the test body, so a missing script
        // does not lead to a string of misleading mismatches.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each line is run as a statement of its own. An INSERT in the script therefore has to
        // stand whole on one line, and lines that start with anything else are passed over.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(QStringLiteral("INSERT")))
                Exec(line);
    }
};

TEST_F(MatchLogListsTest, MatchesToPlayAndToAppendTo)
{
    // The list starts with a stale entry, so the comparison below also shows that filling replaces
    // the old content instead of adding to it.
    TQovItemList list{{QStringLiteral("old"), 9}};
    ASSERT_TRUE(FillMatchToPlayList(list, Db()));
    // Object carries the match id, with 0 for the prompt line. The order is 3, 2, 1, 4, 5 and not
    // that of the ids: the three matches of 1 March 2026 stand before the one of 14 February.
    EXPECT_EQ(list, (TQovItemList{{QStringLiteral("<select match to play>"), 0},
                                  {QStringLiteral("Devon v Kent triples"), 3},
                                  {QStringLiteral("Lee/Ray v Fox/Kim"), 2},
                                  {QStringLiteral("Lee v Fox"), 1},
                                  {QStringLiteral("Ann's final"), 4},
                                  {QStringLiteral("Pairs cup"), 5}}));

    // The league matches of the men other than the triples match.
    ASSERT_TRUE(FillAppendMatchList(list, 0, 3, Db()));
    // The prompt plus matches 2 and 1. Match 3 was passed as the one to leave out, as a match
    // cannot be appended to itself.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], (TQovListItem{QStringLiteral("<select match to append to>"), 0}));
    // Only the running number, title and type at the start and the closing bracket at the end are
    // compared; the part between them is left open.
    EXPECT_TRUE(list[1].Text.startsWith(QStringLiteral("01 Lee/Ray v Fox/Kim Pairs - "))) << list[1].Text.toStdString();
    EXPECT_TRUE(list[1].Text.endsWith(u')'));
    EXPECT_EQ(list[1].Object, 2);
    EXPECT_TRUE(list[2].Text.startsWith(QStringLiteral("02 Lee v Fox Singles - ")));
    // No league match of the women.
    ASSERT_TRUE(FillAppendMatchList(list, 1, 0, Db()));
    // Only the prompt is left, and the two matches of the fill before are gone.
    EXPECT_EQ(list.size(), 1);

    FillMatchTypeNames(list);
    ASSERT_EQ(list.size(), 11);
    EXPECT_EQ(list[2].Text, u"Team of 4"_s);
    EXPECT_EQ(list[10].Text, u"Triples"_s);
}

TEST_F(MatchLogListsTest, MatchLogRowsOfAFilterAndADay)
{
    using C = TMatchLogColumns;
    // Filter 0 and a null QDate both mean no restriction, so the whole log comes back.
    const std::vector<TMatchLogRow> all = MatchLogRows(0, QDate(), Db()).value();
    ASSERT_EQ(all.size(), 5u);
    const TMatchLogRow& first = all[0];
    EXPECT_EQ(first.Title, u"Devon v Kent triples"_s);
    EXPECT_EQ(first.Id, 3);
    EXPECT_EQ(MatchLogCellText(first, C::colType), u"Triples"_s);
    EXPECT_EQ(MatchLogCellText(first, C::colMT), u"Triples"_s);
    EXPECT_EQ(first.CueId, 1);
    const TMatchLogRow& league = all[2];
    EXPECT_EQ(MatchLogCellText(league, C::colResult), u"4-2"_s);
    EXPECT_EQ(MatchLogCellText(league, C::colMT), u"Super League"_s);
    EXPECT_EQ(league.TeamKind, 2);
    const TMatchLogRow& final = all[3];
    EXPECT_EQ(MatchLogCellText(final, C::colTitle), u"Ann's final"_s);
    // Averages per dart, the default: 602 points in 30 darts, 526 in 27.
    EXPECT_EQ(MatchLogCellText(final, C::colAverage), u"20.07-19.48"_s);
    EXPECT_EQ(MatchLogCellText(final, C::colFormat), u"301"_s);
    EXPECT_EQ(MatchLogCellText(final, C::colPT), u"Women"_s);
    EXPECT_EQ(final.CueId, 0);
    // The date is kept as a number and shown as the program shows a date.
    const QDateTime played(QDate(2026, 2, 14), QTime(18, 0));
    // Date may be absent, so it is asserted before the next line dereferences it.
    ASSERT_TRUE(final.Date);
    EXPECT_EQ(*final.Date, MatchLogDateOf(played));
    // The expected text is made by DateTimeToStr and not written out, so the test holds whatever
    // date format is set.
    EXPECT_EQ(MatchLogCellText(final, C::colDate), DateTimeToStr(played));
    // The number column gets no text from the row's own data.
    EXPECT_EQ(MatchLogCellText(final, C::colNo), QString());

    // Filter 2: women's singles; a day: the league evening only.
    const std::vector<TMatchLogRow> women = MatchLogRows(2, QDate(), Db()).value();
    ASSERT_EQ(women.size(), 1u);
    EXPECT_EQ(women[0].Id, 4);
    // The day alone narrows the log to matches 3, 2 and 1.
    EXPECT_EQ(MatchLogRows(0, QDate(2026, 3, 1), Db()).value().size(), 3u);
    // Filter and day both have to hold: filter 7 finds only match 5, which was not played on that
    // day.
    EXPECT_TRUE(MatchLogRows(7, QDate(2026, 3, 1), Db()).value().empty());

    // A match without a date shows none.
    Exec(u"UPDATE Matchlog SET TheDate=NULL WHERE Id=5"_s);
    const std::vector<TMatchLogRow> undated = MatchLogRows(7, QDate(), Db()).value();
    ASSERT_EQ(undated.size(), 1u);
    // A NULL in the database has to arrive as an absent date and not as a number 0, which would be
    // shown as a real day.
    EXPECT_FALSE(undated[0].Date);
    EXPECT_EQ(MatchLogCellText(undated[0], C::colDate), QString());
}

TEST_F(MatchLogListsTest, MatchLogDatesBeforeAndAfter1970)
{
    // The first two moments lie before 1970, so a count from there is negative. The second falls
    // on day zero of a Delphi date, where 06:00 is the value 0.25. The third is one second past
    // midnight, so rounding to minutes would show.
    for (const QDateTime& date :
         {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 58)), QDateTime(QDate(1899, 12, 30), QTime(6, 0)),
          QDateTime(QDate(2026, 3, 1), QTime(0, 0, 1))}) {
        EXPECT_EQ(MatchLogDateText(MatchLogDateOf(date)), DateTimeToStr(date)) << date.toString().toStdString();
        TMatchLogRow row;
        row.Date = MatchLogDateOf(date);
        // The row has nothing but its date, so a hit can come only from the date. A search for the
        // text as shown has to find the number it was made from.
        EXPECT_TRUE(TMatchLogSearch(DateTimeToStr(date)).Shows(row)) << date.toString().toStdString();
    }
}

TEST_F(MatchLogListsTest, MatchLogRowsOfACategoryAndTypeAcrossTheFilters)
{
    // A filter number with the ids it should give, in the order in which the log lists them.
    struct Case {
        int Filter;
        std::vector<int> Ids;
    };
    // 2 women's singles, 7 ladies' pairs, 8 team matches (none), 11 triples.
    for (const Case& c : {Case{0, {3, 2, 1, 4, 5}}, Case{1, {1}}, Case{2, {4}}, Case{6, {2}}, Case{7, {5}},
                          Case{8, {}}, Case{10, {3, 2, 1, 4, 5}}, Case{11, {3}}}) {
        std::vector<int> ids;
        const std::vector<TMatchLogRow> rows = MatchLogRows(c.Filter, QDate(), Db()).value();
        for (const TMatchLogRow& row : rows)
            ids.push_back(row.Id);
        // The vectors are compared as they are, so a wrong order fails as well as a wrong
        // selection.
        EXPECT_EQ(ids, c.Ids) << "filter " << c.Filter;
    }
    // A day without matches, and a category on a day.
    EXPECT_TRUE(MatchLogRows(0, QDate(2026, 3, 2), Db()).value().empty());
    // Of the three matches on that day only match 1 passes filter 1.
    EXPECT_EQ(MatchLogRows(1, QDate(2026, 3, 1), Db()).value().size(), 1u);
    EXPECT_EQ(MatchLogRows(2, QDate(2026, 2, 14), Db()).value().size(), 1u);
}

TEST_F(MatchLogListsTest, TheTextFilterFindsTitlesAndShownDetails)
{
    const std::vector<TMatchLogRow> all = MatchLogRows(0, QDate(), Db()).value();
    const QString leagueDay = DateToStr(QDate(2026, 3, 1));
    struct Case {
        QString Text;
        std::vector<int> Ids;
    };
    // Blanks alone count as no text, and case does not matter. The word "pairs" finds match 5 by
    // its title but match 2, titled Lee/Ray v Fox/Kim, by a detail shown in another column.
    for (const Case& c : {Case{QString(), {3, 2, 1, 4, 5}}, Case{u"  "_s, {3, 2, 1, 4, 5}}, Case{u"lee"_s, {2, 1}},
                          Case{u"FOX/KIM"_s, {2}}, Case{u"pairs"_s, {2, 5}}, Case{u"Super League"_s, {2, 1}},
                          Case{u"women"_s, {4, 5}}, Case{u"301"_s, {4}}, Case{u"3-1"_s, {4}}, Case{u"20.07"_s, {4}},
                          Case{leagueDay, {3, 2, 1}}, Case{u"nobody"_s, {}}}) {
        std::vector<int> ids;
        // The filter returns positions in the vector, which are turned into ids here.
        for (const int index : FilterMatchLogRows(all, c.Text))
            ids.push_back(all[std::size_t(index)].Id);
        EXPECT_EQ(ids, c.Ids) << c.Text.toStdString();
    }
}

TEST_F(MatchLogListsTest, TheTextFilterFindsADateAndTimeInAnyPartOfIt)
{
    const QDateTime played(QDate(2026, 2, 14), QTime(18, 5, 9));
    const QString shown = DateTimeToStr(played);
    // The day and the time are joined by this blank; the cases below cut the text on either side
    // of it.
    const qsizetype blank = shown.indexOf(u' ');
    TMatchLogRow row;
    row.Title = u"Lee v Fox"_s;
    row.Date = MatchLogDateOf(played);
    struct Case {
        QString Text;
        bool Shown;
    };
    // Within the day, within the time, from the day over the blank into the
    // time, and texts that run on past either side.
    for (const Case& c : {Case{shown, true}, Case{shown.left(blank), true}, Case{u"18:05"_s, true},
                          Case{shown.mid(blank - 2, 6), true}, Case{shown.right(shown.size() - 1), true},
                          Case{shown.left(blank) + u" 19"_s, false}, Case{shown + u"9"_s, false},
                          Case{u"v Fox 18"_s, false}, Case{u"18:05:099"_s, false}}) {
        EXPECT_EQ(TMatchLogSearch(c.Text).Shows(row), c.Shown) << c.Text.toStdString();
        // The list filter has to agree with the single-row search on the same text.
        EXPECT_EQ(FilterMatchLogRows({row}, c.Text).size(), c.Shown ? 1u : 0u) << c.Text.toStdString();
    }
}

TEST_F(MatchLogListsTest, TheAveragesTextsAreMadeOnceForASearchThatLooksIntoThem)
{
    const std::vector<TMatchLogRow> all = MatchLogRows(0, QDate(), Db()).value();
    // Filled by the filter on demand with one text per row; an empty vector means that none were
    // made yet.
    std::vector<QString> averages;
    // No text, or a text of letters that cannot stand in an average: none
    // made.
    EXPECT_EQ(FilterMatchLogRows(all, QString(), &averages).size(), all.size());
    EXPECT_TRUE(averages.empty());
    // The result with the store passed in has to equal the result without it, here and for the
    // searches below.
    EXPECT_EQ(FilterMatchLogRows(all, u"lee"_s, &averages), FilterMatchLogRows(all, u"lee"_s));
    EXPECT_TRUE(averages.empty());
    const std::vector<int> found = FilterMatchLogRows(all, u"20.07"_s, &averages);
    EXPECT_EQ(found, FilterMatchLogRows(all, u"20.07"_s));
    ASSERT_EQ(averages.size(), all.size());
    for (std::size_t row = 0; row < all.size(); ++row)
        EXPECT_EQ(averages[row], MatchLogCellText(all[row], TMatchLogColumns::colAverage));
    // The texts kept serve the next search.
    EXPECT_EQ(FilterMatchLogRows(all, u"19.4"_s, &averages), FilterMatchLogRows(all, u"19.4"_s));

    // Texts made before (here one that no row's averages give) are kept, and
    // only those missing are made.
    std::vector<QString> some(all.size());
    // An empty entry marks a text still to be made. This one is filled with a value that no row
    // gives, so the search for 99.99 can find row 1 only if the entry was used as it stood.
    some[1] = u"99.99-99.99"_s;
    EXPECT_EQ(FilterMatchLogRows(all, u"99.99"_s, &some), std::vector<int>{1});
    for (std::size_t row = 0; row < all.size(); ++row) {
        if (row != 1) {
            EXPECT_EQ(some[row], averages[row]);
        }
    }
}

TEST_F(MatchLogListsTest, CountTextAndRowColours)
{
    // Zero takes the singular wording too; the plural is expected from 2.
    EXPECT_EQ(MatchLogCountText(0), u"0 Match in log"_s);
    EXPECT_EQ(MatchLogCountText(1), u"1 Match in log"_s);
    EXPECT_EQ(MatchLogCountText(2), u"2 Matches in log"_s);
    // An id of 0 stands for no chain, and the colour then goes by the row number.
    EXPECT_EQ(MatchLogRowColour(1, 0), QColor(234, 244, 255));
    EXPECT_EQ(MatchLogRowColour(2, 0), QColor(Qt::white));
    // A chain colours its rows by its id, wherever they stand.
    EXPECT_EQ(MatchLogRowColour(2, 7), QColor(255, 232, 163));
    EXPECT_EQ(MatchLogRowColour(1, 8), QColor(236, 233, 216));
}

TEST_F(MatchLogListsTest, ATournamentIsListedWithItsDateDrawAndPlayerType)
{
    TQovTournaments tournament;
    tournament.Id = 4;
    tournament.Tournamentname = u"Spring Open"_s;
    tournament.Desc = u"Men's singles"_s;
    // Draw type 2 is shown as a draw of 32, and player type 1 as women.
    tournament.Drawtype = 2;
    tournament.Playertype = 1;
    tournament.TheDate = QDate(2026, 4, 5);
    EXPECT_EQ(MatchLogTournamentText(tournament),
              DateToStr(QDate(2026, 4, 5)) + u"  Spring Open(32) Desc: Men's singles (women)"_s);
}

TEST_F(MatchLogListsTest, EditorRowsOfAllMatchesOrOne)
{
    // Match id 0 asks for the whole log, any other id for that one match.
    const std::vector<TEditorMatchRow> all = EditorMatchLogRows(0, Db());
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].Cells[1], u"Devon v Kent triples"_s);
    EXPECT_EQ(all[4].Cells[1], u"Pairs cup"_s);

    const std::vector<TEditorMatchRow> one = EditorMatchLogRows(4, Db());
    ASSERT_EQ(one.size(), 1u);
    const TEditorMatchRow& row = one[0];
    // Column 0 is the running number in the list, so match 4 shows 1 here; its id travels in the
    // Objects entry of column 1.
    EXPECT_EQ(row.Cells[0], u"1"_s);
    EXPECT_EQ(row.Objects[1], 4);
    EXPECT_EQ(row.Cells[2], u"3-1"_s);
    // The averages after the last leg: 1204 and 1000 points in 60 darts.
    EXPECT_EQ(row.Cells[3], u"20.07-16.67"_s);
    EXPECT_EQ(row.Cells[5], u"Singles"_s);
    EXPECT_EQ(row.Cells[6], u"Legs"_s);
    EXPECT_EQ(row.Cells[7], u"301"_s);
    EXPECT_EQ(row.Cells[8], u"Women"_s);
    // Match 5 shows zeros here and not an empty cell.
    EXPECT_EQ(EditorMatchLogRows(5, Db())[0].Cells[3], u"0.00-0.00"_s);
    EXPECT_TRUE(EditorMatchLogRows(99, Db()).empty());
}

TEST_F(MatchLogListsTest, DateOfAMatchStoredOnlyForADateOfALoggedMatch)
{
    // The blanks around the text are there on purpose: they must not make the date invalid.
    const Result<QDateTime> stored = SetMatchLogDate(5, QStringLiteral(" 2026-01-11 13:45:00 "), Db());
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(stored.value(), QDateTime(QDate(2026, 1, 11), QTime(13, 45)));
    // The rest of the row stays as it was.
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT TheDate || '|' || Title || '|' || LegSetL FROM Matchlog "
                                              "WHERE Id=5")).toString(),
              u"2026-01-11 13:45:00|Pairs cup|2"_s);

    // 31 cannot be a month, so the text is invalid whether the day or the month is read first.
    const Result<QDateTime> notADate = SetMatchLogDate(5, QStringLiteral("31/31/2026"), Db());
    EXPECT_EQ(notADate.error(), u"'31/31/2026' is not a valid date and time"_s);
    // A match that is not in the log gets no new row.
    EXPECT_FALSE(SetMatchLogDate(99, QStringLiteral("2026-01-11 13:45:00"), Db()));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Matchlog")), 5);
    // Neither failed call touched the date stored first.
    EXPECT_EQ(Db().ScalarValue(QStringLiteral("SELECT TheDate FROM Matchlog WHERE Id=5")).toString(), u"2026-01-11 13:45:00"_s);
}

// The match editor's grid as a table of texts (row 0 the header) with the
// match ids of column 1.
class Cells : public TEditorGridCells {
public:
    // The column count is given separately because rows may be shorter than the grid is wide.
    Cells(std::vector<QStringList> ARows, int AColumns) : FRows(std::move(ARows)), FColumns(AColumns) {}
    int RowCount() const override { return int(FRows.size()); }
    int ColCount() const override { return FColumns; }
    QString Cell(int ACol, int ARow) const override
    {
        // A cell that a short row does not have reads as empty, so tests can leave out trailing
        // cells.
        return ARow < RowCount() && ACol < FRows[std::size_t(ARow)].size() ? FRows[std::size_t(ARow)][ACol]
                                                                             : QString();
    }
    void SetCell(int ACol, int ARow, const QString& AText) override
    {
        QStringList& row = FRows[std::size_t(ARow)];
        // Pads a short row with empty cells until the column exists. Writing column 6 of a row
        // that holds only a name first adds columns 1 to 6. The row itself has to exist already.
        while (row.size() <= ACol)
            row << QString();
        row[ACol] = AText;
    }
    // The id is read from the text in column 8 of the same row, and toInt turns an empty or
    // non-numeric text into 0. Column 8 is also a visit column, so a test uses it for one purpose
    // or the other.
    int Object(int ACol, int ARow) const override { return ACol == 1 ? Cell(8, ARow).toInt() : 0; }

private:
    std::vector<QStringList> FRows;
    int FColumns;
};

// Player, Leg, Side, Darts, Shot, Points, Left, then visits.
Cells Editor(std::vector<QStringList> ADataRows, int AColumns = 10)
{
    // The header goes in front, so the first data row of a test is grid row 1. Seven fixed columns
    // of the default ten leave 7, 8 and 9 for visits.
    ADataRows.insert(ADataRows.begin(), QStringList{u"Player"_s, u"Leg"_s, u"Side"_s, u"Darts"_s, u"Shot"_s, u"Points"_s, u"Left"_s});
    return Cells(std::move(ADataRows), AColumns);
}

TEST(MatchEditorGridTest, RenumberingGivesLegsAndSidesAndFillsEmptyCells)
{
    // Bob's first row has a wrong leg and side to be overwritten, but darts, points and rest to be
    // kept. The last four rows hold only a name, so their other cells have to be created.
    Cells grid = Editor({{u"Ann"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}, {u"Bob"_s, u"9"_s, u"X"_s, u"12"_s, u""_s, u"501"_s, u"0"_s},
                         {u"Ann"_s}, {u"Bob"_s}, {u"Ann"_s}, {u"Bob"_s}});
    RenumberEditorRows(grid, 501);
    QStringList legs;
    QStringList sides;
    for (int row = 1; row < grid.RowCount(); ++row) {
        legs << grid.Cell(1, row);
        sides << grid.Cell(2, row);
    }
    EXPECT_EQ(legs, QStringList({u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(sides, QStringList({u"L"_s, u"R"_s, u"L"_s, u"R"_s, u"L"_s, u"R"_s}));
    // Empty points and darts become 0, and the empty rest becomes the start score passed in.
    EXPECT_EQ(grid.Cell(5, 1), u"0"_s);
    EXPECT_EQ(grid.Cell(6, 1), u"501"_s);
    EXPECT_EQ(grid.Cell(3, 1), u"0"_s);
    // Filled cells stay.
    EXPECT_EQ(grid.Cell(3, 2), u"12"_s);
    EXPECT_EQ(grid.Cell(5, 2), u"501"_s);
    EXPECT_EQ(grid.Cell(6, 2), u"0"_s);
}

TEST(MatchEditorGridTest, VisitCellsOfARow)
{
    // Ann's visits have a gap in column 8, while Bob's three are all filled.
    Cells grid = Editor({{u"Ann"_s, u"1"_s, u"L"_s, u"9"_s, u""_s, u"501"_s, u"0"_s, u"180"_s, u""_s, u"141"_s},
                         {u"Bob"_s, u"1"_s, u"R"_s, u"9"_s, u""_s, u"501"_s, u"0"_s, u"60"_s, u"60"_s, u"60"_s}});
    EXPECT_TRUE(HasFreeVisitCell(grid, 1, 10));
    EXPECT_FALSE(HasFreeVisitCell(grid, 2, 10));
    // With the limit at column 7 the gap in column 8 lies outside the search.
    EXPECT_FALSE(HasFreeVisitCell(grid, 1, 7));
    // The sum runs past the gap: 180 + 141 = 321.
    EXPECT_EQ(SumEditorVisits(grid, 1), 321);
    EXPECT_EQ(SumEditorVisits(grid, 2), 180);
    // Darts count the visits up to the first gap.
    EXPECT_EQ(EditorRowDarts(grid, 1), 3);
    EXPECT_EQ(EditorRowDarts(grid, 2), 9);
    EXPECT_TRUE(IsLastVisitColumn(grid, 1, 9));
    // The 141 in column 9 comes later, even though column 8 between them is empty.
    EXPECT_FALSE(IsLastVisitColumn(grid, 1, 7));
    EXPECT_FALSE(IsLastVisitColumn(grid, 1, 8));
    EXPECT_TRUE(HasPreviousVisit(grid, 2, 9));
    EXPECT_FALSE(HasPreviousVisit(grid, 1, 9));
    EXPECT_FALSE(HasPreviousVisit(grid, 2, 8));
    // Bob's 60 is enough to make column 8 count as used. Column 4 is empty in both data rows, and
    // its heading in row 0 does not count.
    EXPECT_FALSE(IsEditorColumnEmpty(grid, 8));
    EXPECT_TRUE(IsEditorColumnEmpty(grid, 4));
}

TEST(MatchEditorGridTest, LegsDecidedAndRowsOfAMatch)
{
    // In each leg one side has reached 501 points, Ann in the first and Bob in the second.
    const Cells decided = Editor({{u"Ann"_s, u"1"_s, u"L"_s, u""_s, u""_s, u"501"_s, u"0"_s}, {u"Bob"_s, u"1"_s, u"R"_s, u""_s, u""_s, u"380"_s, u"121"_s},
                                  {u"Ann"_s, u"2"_s, u"L"_s, u""_s, u""_s, u"200"_s, u"301"_s}, {u"Bob"_s, u"2"_s, u"R"_s, u""_s, u""_s, u"501"_s, u"0"_s}});
    EXPECT_TRUE(AllLegsDecided(decided, 501));
    const Cells open = Editor({{u"Ann"_s, u"1"_s, u"L"_s, u""_s, u""_s, u"440"_s, u"61"_s}, {u"Bob"_s, u"1"_s, u"R"_s, u""_s, u""_s, u"380"_s, u"121"_s}});
    EXPECT_FALSE(AllLegsDecided(open, 501));
    const Cells unfilled = Editor({{u"Ann"_s, u"1"_s, u"L"_s, u""_s, u""_s, u"501"_s, u"0"_s}, {u"Bob"_s, u"1"_s, u"R"_s, u""_s, u""_s, u""_s, u""_s}});
    // Ann has her 501, but the leg does not count as decided while Bob's points are blank.
    EXPECT_FALSE(AllLegsDecided(unfilled, 501));
    // A leg needs the rows of both sides; a winner's row alone is not enough.
    EXPECT_FALSE(AllLegsDecided(Editor({{u"Ann"_s, u"1"_s, u"L"_s, u""_s, u""_s, u"501"_s, u"0"_s}}), 501));

    const Cells matches = Editor({{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"12"_s}, {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"15"_s}});
    // Id 15 stands in the second data row. The header's row number 0 serves as the answer for not
    // found.
    EXPECT_EQ(FindEditorRowByMatch(15, matches, matches), 2);
    EXPECT_EQ(FindEditorRowByMatch(99, matches, matches), 0);
}

}  // namespace
