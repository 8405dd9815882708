/*
 * Checks how tournaments and the data hanging on them are stored: the tournament row, round
 * formats, ranking points, the boxes of a draw and the results of stored matches. Tests create a
 * tournament with NewTournament, add boxes with AddRow where they need them, call the storage
 * functions and read the result back through a loader or plain SQL. Boxes are numbered from 0
 * through the rounds, and this numbering links Draw rows to the round formats. Most of the loaders
 * answer a missing row with a success and an empty or unchanged value, so the tests check the
 * values as well as the result.
 */
#include "domain/knockout/TournamentRules.h"
#include "domain/util/EntryIds.h"
#include "storage/knockout/DrawRows.h"
#include "storage/knockout/QovDrawData.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <QLocale>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TournamentDataTest : public MatchDatabaseTest {
protected:
    int NewTournament(int ADrawtype = 0)
    {
        TQovTournaments tournament;
        tournament.Tournamentname = u"Kent Open"_s;
        tournament.Desc = u"Singles"_s;
        tournament.Drawtype = ADrawtype;
        tournament.Groups = 1;
        // An id of 0 makes Save insert a row and put the new id into the object. EXPECT is used
        // because the function returns a value.
        EXPECT_TRUE(tournament.Save(Db(), 0));
        return tournament.Id;
    }

    // AUpper goes into Playerpos, which the queries further down read as -1 for the upper place
    // and 0 for the lower.
    void AddRow(int ATournament, int AMatchnum, bool AUpper, int APlayer, int ALegs = 0, int AMatchId = 0,
                int ASeed = 0)
    {
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Legswon,MatchId,Seed) VALUES (?,?,?,?,?,?,?)"_s,
             {ATournament, AMatchnum, AUpper, APlayer, ALegs, AMatchId, ASeed});
    }

    // Reads a single number, not just row counts: some tests fetch a column such as Legswon with
    // it. Where a missing row would look like a stored 0, a separate count or a non-zero value has
    // to settle it.
    int Count(const QString& ASql, const DbParams& AParams) { return Db().ScalarValue(ASql, AParams).toInt(); }
};

TEST_F(TournamentDataTest, SavedTournamentReadsBackAndUpdatesItsRow)
{
    TQovTournaments tournament;
    tournament.Tournamentname = u"Spring Open"_s;
    tournament.Desc = u"Pairs 1/3"_s;
    tournament.Playertype = 1;
    tournament.Matchtype = 3;
    tournament.Drawtype = 4;
    tournament.Groups = 4;
    tournament.Sessions = 2;
    tournament.Header = u"Head"_s;
    tournament.Footer = u"Foot"_s;
    tournament.WDFTable = 5;
    tournament.Seeds = 8;
    tournament.Startfrom = 701;
    tournament.TheDate = QDate(2026, 4, 1);
    ASSERT_TRUE(tournament.Save(Db(), 0));
    ASSERT_GT(tournament.Id, 0);
    // The key is a minus sign, the id, the player type and the match type: id 1 with types 1 and 3
    // gives "-113".
    EXPECT_EQ(tournament.IdPlayertype(), u"-"_s + QString::number(tournament.Id) + u"13"_s);

    TQovTournaments loaded = LoadTournament(tournament.Id, Db());
    EXPECT_EQ(loaded.Tournamentname, u"Spring Open"_s);
    EXPECT_EQ(loaded.Desc, u"Pairs 1/3"_s);
    EXPECT_EQ(loaded.Playertype, 1);
    EXPECT_EQ(loaded.Matchtype, 3);
    EXPECT_EQ(loaded.Drawtype, 4);
    EXPECT_EQ(loaded.Groups, 4);
    EXPECT_EQ(loaded.Sessions, 2);
    EXPECT_EQ(loaded.WDFTable, 5);
    EXPECT_EQ(loaded.Seeds, 8);
    EXPECT_EQ(loaded.Startfrom, 701);
    EXPECT_EQ(loaded.TheDate, QDate(2026, 4, 1));

    loaded.Tournamentname = u"Summer Open"_s;
    // Passing the existing id updates that row, so the table still holds one tournament
    // afterwards.
    ASSERT_TRUE(loaded.Save(Db(), loaded.Id));
    EXPECT_EQ(loaded.Id, tournament.Id);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Tournament"_s, {}), 1);
    EXPECT_EQ(LoadTournament(tournament.Id, Db()).Tournamentname, u"Summer Open"_s);
}

TEST_F(TournamentDataTest, DeletingATournamentTakesEverythingOfItButRoundRobinSeeds)
{
    const int gone = NewTournament();
    const int kept = NewTournament();
    // Both tournaments get the same rows, which shows that the delete is limited to one id.
    for (const int id : {gone, kept}) {
        AddRow(id, 0, true, 11);
        Exec(u"INSERT INTO Tourformat (TournamentId,FormatTo) VALUES (?,3)"_s, {id});
        Exec(u"INSERT INTO WDFPoints (TournamentId,Matchnum) VALUES (?,7)"_s, {id});
        Exec(u"INSERT INTO Seeding (TournamentId,PlayerId,Seed,Seedtype) VALUES (?,11,1,0)"_s, {id});
    }
    // Seedtype 1 marks a round robin's seed. Of the two seeds of the deleted tournament this is
    // the one that must remain.
    Exec(u"INSERT INTO Seeding (TournamentId,PlayerId,Seed,Seedtype) VALUES (?,12,1,1)"_s, {gone});
    TQovTournaments tournament;
    ASSERT_TRUE(tournament.DeleteTournament(Db(), gone));
    for (const QString& table : {u"Draw"_s, u"Tourformat"_s, u"WDFPoints"_s}) {
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE TournamentId=?"_s, {gone}), 0) << table.toStdString();
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE TournamentId=?"_s, {kept}), 1) << table.toStdString();
    }
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Tournament WHERE Id=?"_s, {gone}), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Seeding WHERE TournamentId=?"_s, {gone}), 1);
    EXPECT_EQ(Count(u"SELECT Seedtype FROM Seeding WHERE TournamentId=?"_s, {gone}), 1);
}

TEST_F(TournamentDataTest, ReDatingRefusesATextThatIsNoDate)
{
    const int id = NewTournament();
    const QDate date(2026, 7, 14);
    // The text is built with the default locale, so the test holds under whichever one it runs.
    // Where the short format has two year digits, the century must still come out as 2026.
    const Result<QDate> changed = ChangeTournamentDate(Db(), id, QLocale().toString(date, QLocale::ShortFormat));
    ASSERT_TRUE(changed) << changed.error().toStdString();
    EXPECT_EQ(changed.value(), date);
    EXPECT_EQ(LoadTournament(id, Db()).TheDate, date);
    EXPECT_EQ(ChangeTournamentDate(Db(), id, u"2026-08-01"_s).valueOr({}), QDate(2026, 8, 1));

    // None of these texts may change the stored date, which is still the one from the last
    // accepted call.
    for (const QString& text : {u"tomorrow"_s, u""_s, u"31/31/2026"_s}) {
        const Result<QDate> refused = ChangeTournamentDate(Db(), id, text);
        EXPECT_FALSE(refused) << text.toStdString();
        EXPECT_TRUE(refused.error().contains(u"is not a valid date"_s));
    }
    EXPECT_EQ(LoadTournament(id, Db()).TheDate, QDate(2026, 8, 1));
    // The date is valid here; the call fails because there is no tournament with that id.
    EXPECT_FALSE(ChangeTournamentDate(Db(), id + 9, u"2026-08-01"_s));
}

TEST_F(TournamentDataTest, RoundFormatsRoundTripForTheMainAndTheFinalsSheet)
{
    const int id = NewTournament(3);
    // Six rounds have 32, 16, 8, 4, 2 and 1 boxes, numbered 0 to 62. Each pair gives the legs and
    // sets of one round, beginning with the first.
    const TTourData formats =
        RoundFormatsOfDraw(id, 701, 3, {{3, 0}, {5, 0}, {7, 0}, {9, 0}, {11, 3}, {13, 5}});
    ASSERT_TRUE(SaveTourFormat(Db(), formats));
    const Result<TTourData> main = LoadTourFormat(Db(), id);
    ASSERT_TRUE(main);
    EXPECT_EQ(main.value().TournamentId, id);
    EXPECT_EQ(main.value().Count, 6);
    EXPECT_EQ(main.value().Startfrom, 701);
    // The ranges in Data are indexed from 1 to Count, so the loop starts at 1.
    for (int range = 1; range <= 6; ++range) {
        const TTourFormat& stored = main.value().Data[static_cast<std::size_t>(range)];
        const TTourFormat& saved = formats.Data[static_cast<std::size_t>(range)];
        EXPECT_EQ(stored.FormatFrom, saved.FormatFrom);
        EXPECT_EQ(stored.FormatTo, saved.FormatTo);
        EXPECT_EQ(stored.BestOfLegs, saved.BestOfLegs);
        EXPECT_EQ(stored.BestOfSets, saved.BestOfSets);
    }
    // The finals sheet starts after the 32 boxes of the first round and counts from 0 again. Its
    // range 1 is the second round, whose last box 47 becomes 47 - 32 = 15, and its range 5 is the
    // final, box 62 - 32 = 30.
    const Result<TTourData> finals = LoadFinalsTourFormat(Db(), id);
    ASSERT_TRUE(finals);
    EXPECT_EQ(finals.value().Data[1].BestOfLegs, 5);
    EXPECT_EQ(finals.value().Data[1].FormatTo, 15);
    EXPECT_EQ(finals.value().Data[5].BestOfLegs, 13);
    EXPECT_EQ(finals.value().Data[5].BestOfSets, 5);
    EXPECT_EQ(finals.value().Data[5].FormatFrom, 30);
    // Here the formats come as a plain list indexed from 0, so the first round is at the front.
    const Result<std::vector<TTourFormat>> rounds = TourFormatRounds(Db(), id);
    ASSERT_TRUE(rounds);
    ASSERT_EQ(rounds.value().size(), 6u);
    EXPECT_EQ(rounds.value().front().BestOfLegs, 3);

    TQovTournament lookup(Db(), id);
    // Box 40 lies in the second round, boxes 32 to 47, and gets its 5 legs. Round 6 is the final
    // with 5 sets. Box 63 is past the last box 62 and yields 0 instead of an error.
    EXPECT_EQ(lookup.GetBestOf(id, 40).BestofLegs, 5);
    EXPECT_EQ(lookup.GetBestOfEx(id, 6, 3).BestofSets, 5);
    EXPECT_EQ(lookup.GetBestOf(id, 63).BestofLegs, 0);

    // Saving no ranges leaves none; loading none gives an empty header.
    TTourData none;
    none.TournamentId = id;
    ASSERT_TRUE(SaveTourFormat(Db(), none));
    const Result<TTourData> empty = LoadTourFormat(Db(), id);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value().Count, 0);
    // The id is 0 and not the one asked for, so a caller must not take the tournament from an
    // empty header.
    EXPECT_EQ(empty.value().TournamentId, 0);
}

TEST_F(TournamentDataTest, RankingPointsByFinishingPosition)
{
    const int id = NewTournament(0);
    ASSERT_TRUE(SaveWdfMatchPoints(Db(), id, 0, {40, 30, 20, 10}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM WDFPoints WHERE TournamentId=?"_s, {id}), 4);
    // Match numbers in WDFPoints start at 1: the final of this draw, box 6, is match 7. Its
    // winner, Win -1, gets the points of the first position.
    EXPECT_EQ(Count(u"SELECT PosPoints FROM WDFPoints WHERE TournamentId=? AND Matchnum=7 AND Win=-1"_s, {id}), 40);
    EXPECT_EQ(Count(u"SELECT Roundnum FROM WDFPoints WHERE TournamentId=? AND Matchnum=1"_s, {id}), 1);
    // Saving again edits the rows.
    ASSERT_TRUE(SaveWdfMatchPoints(Db(), id, 0, {41, 31, 21, 11}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM WDFPoints WHERE TournamentId=?"_s, {id}), 4);
    // Five positions are asked for but four are stored, so the last one is filled up with 0.
    EXPECT_EQ(LoadWdfMatchPoints(Db(), id, 0, 5).valueOr({}), (std::vector<int>{41, 31, 21, 11, 0}));

    TQovTournament lookup(Db(), id);
    // Box 2 (match 3) of the draw: the loser the points of position 4, the
    // winner those of position 3.
    EXPECT_EQ(lookup.GetPointsFromRound(3, false, false), 11);
    EXPECT_EQ(lookup.GetPointsFromRound(3, true, false), 21);
    // With the last argument set, match 7 gives the 41 points of the first position.
    EXPECT_EQ(lookup.GetPointsFromRound(7, false, true), 41);
    // After Clear the object answers 0 for a match whose points are still in the table.
    lookup.Clear();
    EXPECT_EQ(lookup.GetPointsFromRound(3, false, false), 0);
    EXPECT_EQ(lookup.GetWDFId(), 0);
    EXPECT_EQ(lookup.GetWDFTableType(77), -1);
}

TEST_F(TournamentDataTest, MatchRecordOfABoxAndItsLegsMarkerAndToss)
{
    const int id = NewTournament(0);
    // The first round is boxes 0 to 3 and the second boxes 4 and 5, so box 4 below is played over
    // best of 5 legs.
    ASSERT_TRUE(SaveTourFormat(Db(), RoundFormatsOfDraw(id, 501, 0, {{3, 0}, {5, 0}, {7, 0}})));
    AddRow(id, 4, true, 11, 0, 55);
    AddRow(id, 4, false, 12, 0, 55);
    Exec(u"UPDATE Draw SET Board='7',BTime='19:30' WHERE TournamentId=? AND Matchnum=4"_s, {id});

    TQovDrawData match;
    ASSERT_TRUE(match.Load(Db(), id, 4));
    EXPECT_EQ(match.Matchnum, 4);
    EXPECT_EQ(match.MatchId, 55);
    EXPECT_EQ(match.Board, u"7"_s);
    EXPECT_EQ(match.Time, u"19:30"_s);
    EXPECT_EQ(match.Player.PlayerId, 11);
    EXPECT_EQ(match.Opponent.PlayerId, 12);
    EXPECT_EQ(match.BestOfLegs, 5);

    ASSERT_TRUE(TQovDrawData::SaveLegswon(Db(), id, 4, 3, 1));
    ASSERT_TRUE(TQovDrawData::SaveMarker(Db(), id, 4, u"Ann"_s));
    struct Toss {
        QString Text;
        int Upper;
        int Lower;
    };
    // The tosses are saved one after another on the same box. "R" must therefore also take the
    // start away from the upper side, and "N" must clear both.
    for (const Toss& toss : {Toss{u"L"_s, 1, 0}, Toss{u"R"_s, 0, 1}, Toss{u"N"_s, 0, 0}}) {
        ASSERT_TRUE(TQovDrawData::SaveToss(Db(), id, 4, toss.Text));
        // A fresh record for every toss, because Load can leave an existing one as it was and old
        // values would then hide a failed read.
        TQovDrawData tossed;
        ASSERT_TRUE(tossed.Load(Db(), id, 4));
        EXPECT_EQ(tossed.Player.Startmatch, toss.Upper) << toss.Text.toStdString();
        EXPECT_EQ(tossed.Opponent.Startmatch, toss.Lower) << toss.Text.toStdString();
        // Legs and marker were saved before the toss and must come through it unchanged.
        EXPECT_EQ(tossed.Player.Legswon, 3);
        EXPECT_EQ(tossed.Opponent.Legswon, 1);
        EXPECT_EQ(tossed.Marker, u"Ann"_s);
    }
    EXPECT_EQ(TQovDrawData::TossValFromTosschar(u"L"_s), 1);
    EXPECT_EQ(TQovDrawData::TossValFromTosschar(u"R"_s), 2);
    EXPECT_EQ(TQovDrawData::TossValFromTosschar(u"N"_s), 0);
    // An unknown character counts as no toss, the same value as "N".
    EXPECT_EQ(TQovDrawData::TossValFromTosschar(u"x"_s), 0);

    // A box without rows leaves the record as it was.
    TQovDrawData untouched;
    untouched.Board = u"keep"_s;
    ASSERT_TRUE(untouched.Load(Db(), id, 5));
    EXPECT_EQ(untouched.Board, u"keep"_s);
}

TEST_F(TournamentDataTest, NextMatchOfAnEntry)
{
    const int id = NewTournament(0);
    ASSERT_TRUE(SaveTourFormat(Db(), RoundFormatsOfDraw(id, 501, 0, {{3, 0}, {5, 0}, {7, 0}})));
    AddRow(id, 0, true, 11, 2);
    AddRow(id, 0, false, 12, 0);
    AddRow(id, 4, true, 11, 1);
    AddRow(id, 4, false, 13, 0);
    // Paid is set for the opponent alone, so the check below shows whose row it was read from.
    Exec(u"UPDATE Draw SET Paid=-1 WHERE PlayerId=13"_s);
    TQovDrawData next;
    // Looks for the box after box 0 in which entry 11 stands, which is box 4. The Player side then
    // describes the opponent: id 13 and its Paid flag. Legswon is the exception, since the 1 comes
    // from entry 11's own row.
    ASSERT_TRUE(next.LoadPlayerEx(Db(), id, 0, 11));
    EXPECT_EQ(next.Matchnum, 4);
    EXPECT_EQ(next.Player.PlayerId, 13);
    EXPECT_TRUE(next.Player.Paid);
    EXPECT_EQ(next.Player.Legswon, 1);
    EXPECT_EQ(next.BestOfLegs, 5);
    // There is no box after 4 for this entry. The record was filled by the call before, so the
    // zeros show that it is reset, unlike in Load.
    ASSERT_TRUE(next.LoadPlayerEx(Db(), id, 4, 11));
    EXPECT_EQ(next.Matchnum, 0);
    EXPECT_EQ(next.Player.PlayerId, 0);
}

TEST_F(TournamentDataTest, PlayersOfADrawAreCountedWithoutByes)
{
    const int id = NewTournament(0);
    AddRow(id, 0, true, 11);
    AddRow(id, 0, false, ByeId);
    AddRow(id, 1, true, 12);
    AddRow(id, 1, false, ByeId);
    AddRow(id, 4, true, 11);
    // Entry 11 stands in boxes 0 and 4 but counts once, and the two byes do not count: 11 and 12
    // make 2. The fallback of -1 keeps a failed read apart from a count of 0.
    EXPECT_EQ(CountTournamentPlayers(Db(), id).valueOr(-1), 2);
    EXPECT_EQ(CountTournamentPlayers(Db(), id + 1).valueOr(-1), 0);
}

TEST_F(TournamentDataTest, TheRowsOfAResultAndTheDrawOfAStoredMatch)
{
    const int id = NewTournament(0);
    AddRow(id, 3, true, 11, 0, 90);
    AddRow(id, 3, false, ByeId, 0, 90);
    AddRow(id, 5, true, 12, 0, 91);
    AddRow(id, 5, false, 11, 0, 91);
    // Both places of a box in one statement; an entry's rows in other boxes
    // keep their legs.
    ASSERT_TRUE(UpdateBoxLegs(Db(), id, 5, 12, 3, 11, 1));
    EXPECT_EQ(Count(u"SELECT Legswon FROM Draw WHERE Matchnum=5 AND Playerpos=-1"_s, {}), 3);
    EXPECT_EQ(Count(u"SELECT Legswon FROM Draw WHERE Matchnum=5 AND Playerpos=0"_s, {}), 1);
    EXPECT_EQ(Count(u"SELECT Legswon FROM Draw WHERE Matchnum=3 AND PlayerId=11"_s, {}), 0);

    EXPECT_EQ(TournamentOfMatch(Db(), 91).valueOr(-1), id);
    // A match that belongs to no draw gives 0 and is not an error.
    EXPECT_EQ(TournamentOfMatch(Db(), 999).valueOr(-1), 0);

    // The sides of a stored match at its last leg; sets where sets are played.
    for (const auto& [leg, side, player, legs, sets] :
         {std::tuple{1, 0, 11, 1, 0}, {1, 1, 12, 0, 0}, {2, 0, 11, 1, 1}, {2, 1, 12, 2, 0}}) {
        // Two legs with a row for each side. Leg 2 is the last one and is marked as played in
        // sets.
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FLegsWon,FSetsWon,FIsSetActive)"
             " VALUES (91,?,?,?,?,?,?)"_s,
             {leg, side, player, legs, sets, leg == 2 ? -1 : 0});
    }
    const Result<TStoredMatchSides> sides = ReadStoredMatchSides(Db(), 91);
    ASSERT_TRUE(sides) << sides.error().toStdString();
    EXPECT_EQ(sides.value().Player1, 11);
    // The sets of leg 2 are reported in the legs fields, 1 to 0. Side 2 shows the difference: it
    // has 2 legs there but no set, so its value must be 0.
    EXPECT_EQ(sides.value().Legs1, 1);
    EXPECT_EQ(sides.value().Player2, 12);
    EXPECT_EQ(sides.value().Legs2, 0);
    // A match without saved legs is a success with both players 0, so callers have to check the
    // ids.
    const Result<TStoredMatchSides> none = ReadStoredMatchSides(Db(), 92);
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value().Player1 + none.value().Player2, 0);
}

}  // namespace
