/*
 * Checks that an edit of an open tournament's settings reaches the database rows, the main sheet
 * and The Finals together, or none of them. Settings builds a tournament, Open stores it and loads
 * it back into the two fixture sheets, Edited derives the changed settings, and Apply runs the
 * edit while recording every reload request in Sent. Open has to come before Apply, since the edit
 * works on the tournament that the sheets hold. Tests that need an old date, foreign texts or a
 * refusing trigger put them into the database between the two calls.
 */
#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSettings.h"
#include "engine/knockout/TournamentSheets.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/Headfoot.h"
#include "storage/knockout/TourFormats.h"
#include "tests/storage/db/RegisterFixture.h"

#include <QStringList>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

using msg::drawwindow::TReload;

class TournamentSettingsTest : public RegisterTest {
protected:
    static TNewTournament Settings(int ADrawtype, int AMatchtype = 0)
    {
        TNewTournament settings;
        settings.Name = u"Kent Open"_s;
        settings.Description = u"Singles"_s;
        settings.Matchtype = AMatchtype;
        settings.Drawtype = ADrawtype;
        const TGroupChoice groups = GroupChoicesOfSize(ADrawtype);
        // A size that offers no choice of groups gets one group; the others take the preselected
        // number.
        settings.Groups = groups.Counts.empty() ? 1 : groups.Preselected;
        settings.Sessions = 1;
        settings.Seeds = 4;
        // Draw sizes double from type to type, 8 places for type 0 and 64 for type 3, so a
        // knockout needs ADrawtype + 3 rounds: six for type 3.
        for (int round = 0; round < ADrawtype + 3; ++round)
            settings.Rounds.push_back({5, 0});
        // The points rise as 10, 20, 30 and so on, so a value stored at the wrong position shows.
        for (int position = 1; position <= RankingPositionsOfSize(ADrawtype); ++position)
            settings.RankingPoints.push_back(10 * position);
        return settings;
    }

    // A stored tournament loaded into both sheets.
    int Open(const TNewTournament& ASettings)
    {
        // The tournament is created through a sheet of its own, so what Main and Finals hold
        // afterwards was loaded from the rows.
        DrawSheet created;
        created.SetAdoConnection(Db());
        const Result<int> id = CreateTournament(Db(), ASettings, created);
        // EXPECT instead of ASSERT, because a fatal assertion can only stand in a function that
        // returns void; after a failed creation the id is 0.
        EXPECT_TRUE(id) << id.error().toStdString();
        Main.SetAdoConnection(Db());
        Finals.SetAdoConnection(Db());
        EXPECT_TRUE(LoadTournamentIntoSheets(Db(), id.valueOr(0), Main, Finals));
        return id.valueOr(0);
    }

    // The edit of the open tournament: its settings with every editable one
    // changed.
    static TNewTournament Edited(const TNewTournament& AOpened, int AGroups)
    {
        TNewTournament edit = AOpened;
        edit.Name = u"Kent Masters"_s;
        edit.Description = u"Final day"_s;
        edit.Startfrom = 701;
        edit.Seeds = 8;
        edit.Sessions = 2;
        edit.Groups = AGroups;
        // The legs become 3, 5, 7 and so on, and the last round alone gets 3 sets: with six rounds
        // the final is {13, 3}.
        for (std::size_t round = 0; round < edit.Rounds.size(); ++round)
            edit.Rounds[round] = {static_cast<int>(2 * round + 3), round + 1 == edit.Rounds.size() ? 3 : 0};
        for (int& points : edit.RankingPoints)
            points += 1;
        return edit;
    }

    // Runs the edit on the fixture's two sheets. The callback stores each request as code and
    // argument, such as "5:4", so that one comparison of lists checks codes, arguments and order.
    // Sent keeps growing over several calls until a test clears it.
    Result<void> Apply(const TNewTournament& AEdit)
    {
        return ApplyTournamentSettings(Db(), Main, Finals, AEdit, [this](TReload ACode, qint64 AArgument) {
            Sent << u"%1:%2"_s.arg(ACode).arg(AArgument);
        });
    }

    DrawSheet Main;
    DrawSheet Finals;
    QStringList Sent;
};

// A draw of 64 places in two groups edited to four groups: the row, formats
// and points are stored, the sheets take the settings, The Finals follows,
// and the window is asked for its reloads in order.
TEST_F(TournamentSettingsTest, AnEditOfAGroupedDrawReachesTheFinals)
{
    const TNewTournament opened = Settings(3);
    const int id = Open(opened);
    // An old date is stored first, so the check for today's date below can pass only when the edit
    // wrote the date.
    Exec(u"UPDATE Tournament SET TheDate='2020-01-02 00:00:00' WHERE Id=?"_s, {id});
    const TNewTournament edit = Edited(opened, 4);
    ASSERT_TRUE(Apply(edit));

    // Code 5 carries the new number of groups. The last request, code 2, is the one missing in the
    // next test, where the number of groups stays.
    EXPECT_EQ(Sent, (QStringList{u"0:%1"_s.arg(id), u"5:4"_s, u"1:%1"_s.arg(id), u"7:0"_s, u"2:%1"_s.arg(id)}));
    EXPECT_EQ(Main.TournamentId(), id);
    EXPECT_EQ(Main.Title(), u"Kent Masters"_s);
    EXPECT_EQ(Main.Description(), u"Final day"_s);
    EXPECT_EQ(Main.Groups(), 4);
    EXPECT_EQ(Main.Sessions(), 2);
    EXPECT_EQ(Main.Startfrom(), 701);
    EXPECT_EQ(Main.Seeds(), 8);
    EXPECT_EQ(Finals.Title(), u"The Finals - Kent Masters"_s);
    EXPECT_EQ(Finals.Description(), u"Final day"_s);
    EXPECT_EQ(Finals.Sessions(), 2);

    // One row in all: the edit changes the stored tournament and adds no second one.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament WHERE Id=? AND Name='Kent Masters' AND Description='Final day' "
                     "AND Groups=4 AND Sessions=2 AND Startfrom=701 AND Seeds=8 AND Drawtype=3 AND date(TheDate)=?"_s,
                     {id, QDate::currentDate().toString(Qt::ISODate)}),
              1);
    const Result<TTourData> formats = LoadTourFormat(Db(), id);
    ASSERT_TRUE(formats);
    // Data counts the rounds from 1. With 64 places the first round has boxes 0 to 31 and the
    // final is box 62, so Data[1] ends at 31 and Data[6] starts at 62.
    ASSERT_EQ(formats.value().Count, 6);
    EXPECT_EQ(formats.value().Startfrom, 701);
    EXPECT_EQ(formats.value().Data[1].FormatTo, 31);
    EXPECT_EQ(formats.value().Data[1].BestOfLegs, 3);
    EXPECT_EQ(formats.value().Data[6].FormatFrom, 62);
    EXPECT_EQ(formats.value().Data[6].BestOfLegs, 13);
    EXPECT_EQ(formats.value().Data[6].BestOfSets, 3);
    EXPECT_EQ(LoadWdfMatchPoints(Db(), id, 3, RankingPositionsOfSize(3)).valueOr({}),
              (std::vector<int>{11, 21, 31, 41, 51, 61, 71}));
}

// Two edits: a draw of 16 places, where only codes 0 and 7 are sent, and one of 128 places whose
// number of groups does not change.
TEST_F(TournamentSettingsTest, TheFinalsAreLeftAloneBelowSixtyFourPlacesAndWhenTheGroupsStay)
{
    const TNewTournament opened = Settings(1);
    const int id = Open(opened);
    Finals.SetTitle(u"Untouched"_s);
    ASSERT_TRUE(Apply(Edited(opened, 1)));
    EXPECT_EQ(Sent, (QStringList{u"0:%1"_s.arg(id), u"7:0"_s}));
    EXPECT_EQ(Finals.Title(), u"Untouched"_s);
    EXPECT_EQ(Main.Title(), u"Kent Masters"_s);

    // Sent still holds the requests of the first edit, and Open replaces the content of both
    // sheets with the second tournament.
    Sent.clear();
    const TNewTournament grouped = Settings(4);
    const int other = Open(grouped);
    ASSERT_TRUE(Apply(Edited(grouped, grouped.Groups)));
    EXPECT_EQ(Sent, (QStringList{u"0:%1"_s.arg(other), u"5:%1"_s.arg(grouped.Groups), u"1:%1"_s.arg(other),
                                 u"7:0"_s}));
}

// The boxes take the width of the settings; pairs and triples widen it to
// 230 when it is 190 or less, and The Finals take the main sheet's width.
TEST_F(TournamentSettingsTest, PairsGetWiderBoxes)
{
    struct Case {
        int Matchtype;
        int Setting;
        int Width;
    };
    // The first case stands on the limit itself, and the last has the same setting without pairs.
    // Each pass stores a tournament of its own in the same database.
    for (const Case& c : {Case{1, 190, 230}, Case{5, 150, 230}, Case{1, 250, 250}, Case{0, 190, 190}}) {
        Setting::Bwidth.Write(c.Setting);
        const TNewTournament opened = Settings(3, c.Matchtype);
        Open(opened);
        // 400 is none of the expected widths, so the main sheet passes only when the edit sets its
        // width anew.
        Main.SetLabelWidth(400);
        ASSERT_TRUE(Apply(Edited(opened, opened.Groups)));
        EXPECT_EQ(Main.LabelWidth(), c.Width) << c.Matchtype << "/" << c.Setting;
        EXPECT_EQ(Finals.LabelWidth(), c.Width) << c.Matchtype << "/" << c.Setting;
    }
}

// The card texts and the WDF table stored while the draw was open (the
// entry-list window, the WDF assignment) stay: the edit writes what the
// dialog changed and today's date.
TEST_F(TournamentSettingsTest, AnEditKeepsWhatOtherWindowsStoredMeanwhile)
{
    const TNewTournament opened = Settings(1);
    const int id = Open(opened);
    // The texts are stored after Open, and the edit is built from the settings used before it.
    // Rewriting the whole row from those settings would lose the texts.
    ASSERT_TRUE(SaveHeadFoot(id, THeadfootType::htTournament, u"Kent Open 2026"_s, u"Darts at 19:00"_s,
                             u"Entry 5 pounds"_s, Db()));
    Exec(u"UPDATE Tournament SET Wdftable=7,TheDate='2020-01-02 00:00:00' WHERE Id=?"_s, {id});
    ASSERT_TRUE(Apply(Edited(opened, 1)));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament WHERE Id=? AND Name='Kent Masters' AND Sessions=2 "
                     "AND Header='Kent Open 2026' AND Msg='Darts at 19:00' AND Footer='Entry 5 pounds' "
                     "AND Wdftable=7 AND date(TheDate)=?"_s,
                     {id, QDate::currentDate().toString(Qt::ISODate)}),
              1);
}

// A write that fails leaves the rows and the sheets as they were and asks
// the window for nothing; so do a tournament deleted meanwhile and a sheet
// without a tournament.
TEST_F(TournamentSettingsTest, AFailedEditChangesNothing)
{
    const TNewTournament opened = Settings(3);
    const int id = Open(opened);
    // Insert and update are both refused, so storing the points fails whichever of the two
    // statements the edit uses.
    Exec(u"CREATE TRIGGER NoPoints BEFORE INSERT ON WDFPoints BEGIN SELECT RAISE(ABORT,'locked'); END"_s);
    Exec(u"CREATE TRIGGER NoPointsEdit BEFORE UPDATE ON WDFPoints BEGIN SELECT RAISE(ABORT,'locked'); END"_s);
    EXPECT_FALSE(Apply(Edited(opened, 4)));
    EXPECT_TRUE(Sent.isEmpty());
    EXPECT_EQ(Main.Title(), u"Kent Open"_s);
    EXPECT_EQ(Main.Groups(), opened.Groups);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament WHERE Id=? AND Name='Kent Open' AND Groups=?"_s,
                     {id, opened.Groups}),
              1);
    // The edit asks for 3 here. The 5 shows that the formats, too, keep their old values when the
    // points cannot be stored.
    EXPECT_EQ(LoadTourFormat(Db(), id).value().Data[1].BestOfLegs, 5);

    // A deleted tournament is not stored again.
    Exec(u"DROP TRIGGER NoPoints"_s);
    // Both triggers have to go first, so that the next refusal comes from the deleted row and not
    // from them.
    Exec(u"DROP TRIGGER NoPointsEdit"_s);
    Exec(u"DELETE FROM Tournament"_s);
    const Result<void> gone = Apply(Edited(opened, 4));
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error(), u"Tournament not found !"_s);
    EXPECT_TRUE(Sent.isEmpty());
    // A count of 0 rules out an edit that puts the missing row back.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament"_s), 0);

    // This sheet has a connection but no tournament loaded. Its callback need not tell the codes
    // apart, since a single request would already fill Sent.
    DrawSheet none;
    none.SetAdoConnection(Db());
    EXPECT_FALSE(ApplyTournamentSettings(Db(), none, Finals, Edited(opened, 4), [this](TReload, qint64) {
        Sent << u"sent"_s;
    }));
    EXPECT_TRUE(Sent.isEmpty());
}

}  // namespace
