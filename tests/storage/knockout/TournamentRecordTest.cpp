/*
 * Checks how tournament rows are loaded, listed and given new header and footer texts, using a
 * test database. The fixture writes its rows with plain SQL, so that the storage functions meet
 * values such as zero groups, which they have to repair while reading. Where a repair or a save is
 * meant to reach the database, the row is read back with a separate query.
 */
#include "storage/knockout/Headfoot.h"
#include "storage/knockout/QovTournaments.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TournamentRecordTest : public MatchDatabaseTest {
protected:
    // The columns not passed in get fixed values, among them 'Open', 'Head', 'Foot', 4 seeds and a
    // start of 301. LoadedTournamentCarriesItsRow compares against these literals, so a change
    // here needs the same change there.
    int AddTournament(const QString& AName, const QString& ADate, int AMatchtype, int APlayertype, int ADrawtype = 2,
                      int AGroups = 1, int ASessions = 1)
    {
        Exec(QStringLiteral("INSERT INTO Tournament (Name,Description,TheDate,MatchType,Playertype,Drawtype,Groups,"
                            "Sessions,Header,Footer,Wdftable,Seeds,Startfrom) "
                            "VALUES (?,'Open',?,?,?,?,?,?,'Head','Foot',3,4,301)"),
             {AName, ADate, AMatchtype, APlayertype, ADrawtype, AGroups, ASessions});
        return int(Db().LastInsertId());
    }

    static QStringList Names(const TQovTournamentList& AList)
    {
        QStringList names;
        for (const TQovTournaments& tournament : AList)
            names << tournament.Tournamentname;
        return names;
    }
};

TEST_F(TournamentRecordTest, LoadedTournamentCarriesItsRow)
{
    const int id = AddTournament(u"Kent Open"_s, u"2026-05-02 10:00:00"_s, 1, 0, 4);
    const TQovTournaments loaded = LoadTournament(id, Db());
    EXPECT_EQ(loaded.Id, id);
    EXPECT_EQ(loaded.Tournamentname, u"Kent Open"_s);
    EXPECT_EQ(loaded.Desc, u"Open"_s);
    EXPECT_EQ(loaded.Matchtype, 1);
    EXPECT_EQ(loaded.Drawtype, 4);
    EXPECT_EQ(loaded.TheDate, QDate(2026, 5, 2));
    EXPECT_EQ(loaded.Header, u"Head"_s);
    EXPECT_EQ(loaded.Footer, u"Foot"_s);
    EXPECT_EQ(loaded.WDFTable, 3);
    EXPECT_EQ(loaded.Seeds, 4);
    EXPECT_EQ(loaded.Startfrom, 301);

    // Id 0, and an id without a row, give the new record.
    for (const int none : {0, id + 5}) {
        // Only one row was inserted, so id + 5 is sure to be unused. The default start of 501
        // differs from the row's 301, which shows that nothing of that row ends up in the new
        // record.
        const TQovTournaments empty = LoadTournament(none, Db());
        EXPECT_EQ(empty.Id, 0) << none;
        EXPECT_EQ(empty.Sessions, 1);
        EXPECT_EQ(empty.Startfrom, 501);
        EXPECT_EQ(empty.TheDate, QDate::currentDate());
    }
}

TEST_F(TournamentRecordTest, MissingGroupsAreRepairedInTheRowAndMissingSessionsOnlyInTheRecord)
{
    // The places are 8 shifted left by the draw type, and 32 places make one group: type 5 gives 8
    // << 5 = 256 places and 256 / 32 = 8 groups.
    struct Case {
        int Drawtype;
        int Groups;
    };
    // 32 places: one group; 64: 2; 256: 8; 2048: 64.
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{5, 8}, Case{8, 64}}) {
        const int id = AddTournament(u"T"_s, u"2026-01-01 00:00:00"_s, 0, 0, c.Drawtype, 0, 0);
        const TQovTournaments loaded = LoadTournament(id, Db());
        EXPECT_EQ(loaded.Groups, c.Groups) << c.Drawtype;
        EXPECT_EQ(Number(u"SELECT Groups FROM Tournament WHERE Id=?"_s, {id}), c.Groups) << c.Drawtype;
        EXPECT_EQ(loaded.Sessions, 1);
        // The stored 0 stays although the record says 1, so SQL that reads Sessions directly still
        // has to reckon with 0.
        EXPECT_EQ(Number(u"SELECT Sessions FROM Tournament WHERE Id=?"_s, {id}), 0);
    }
}

TEST_F(TournamentRecordTest, ListsByMatchAndPlayerTypeNewestFirst)
{
    TQovTournamentList list;
    ASSERT_TRUE(ListTournaments(list, -1, -1, Db()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Tournamentname, u"<no tournaments in database>"_s);
    EXPECT_EQ(list[0].Id, 0);

    AddTournament(u"Spring"_s, u"2026-03-01 00:00:00"_s, 0, 0);
    AddTournament(u"Autumn"_s, u"2026-09-01 00:00:00"_s, 0, 1, 3, 0);
    AddTournament(u"Alpha"_s, u"2026-09-01 00:00:00"_s, 1, 0);
    // A match type of -1 lists tournaments of both player types, whatever is asked for: Case{-1,
    // 1} also returns Spring and Alpha, whose player type is 0. With match type 0, a player type
    // of -1 drops only that filter. Alpha and Autumn share a date, and Alpha is expected first.
    struct Case {
        int Matchtype;
        int Playertype;
        QStringList Names;
    };
    for (const Case& c : {Case{-1, 1, {u"Alpha"_s, u"Autumn"_s, u"Spring"_s}}, Case{0, -1, {u"Autumn"_s, u"Spring"_s}},
                          Case{0, 0, {u"Spring"_s}}, Case{1, 1, {u"<no tournaments in database>"_s}}}) {
        ASSERT_TRUE(ListTournaments(list, c.Matchtype, c.Playertype, Db()));
        EXPECT_EQ(Names(list), c.Names) << c.Matchtype << "/" << c.Playertype;
    }
    // The rows read while listing are repaired like a loaded one.
    ASSERT_TRUE(ListTournaments(list, 0, 1, Db()));
    EXPECT_EQ(list[0].Groups, 2);
    EXPECT_EQ(Number(u"SELECT Groups FROM Tournament WHERE Name='Autumn'"_s), 2);
}

TEST_F(TournamentRecordTest, HeaderAndFooterTextsOfATournamentAndARoundRobin)
{
    const int id = AddTournament(u"Kent Open"_s, u"2026-05-02 10:00:00"_s, 0, 0);
    // The texts are passed as header, message, footer, while the query joins header, footer,
    // message. In SQL, || yields NULL as soon as one part is NULL, so the comparison also proves
    // that none of these columns is NULL.
    ASSERT_TRUE(SaveHeadFoot(id, THeadfootType::htTournament, u"Kent"_s, u"Good luck"_s, u"Sponsor"_s, Db()));
    EXPECT_EQ(Db().ScalarValue(u"SELECT Header || '|' || Footer || '|' || Msg || '|' || Name FROM Tournament "
                               "WHERE Id=?"_s,
                               {id}).toString(),
              u"Kent|Sponsor|Good luck|Kent Open"_s);

    Exec(u"INSERT INTO RoundRobin (Title) VALUES ('League')"_s);
    const int league = int(Db().LastInsertId());
    ASSERT_TRUE(SaveHeadFoot(league, THeadfootType::htRoundRobin, u"Top"_s, u"Not kept"_s, u"Bottom"_s, Db()));
    EXPECT_EQ(Db().ScalarValue(u"SELECT Header || '|' || Footer || '|' || Title FROM RoundRobin WHERE Id=?"_s, {league}).toString(),
              u"Top|Bottom|League"_s);
}

}  // namespace
