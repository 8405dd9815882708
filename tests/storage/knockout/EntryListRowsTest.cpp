/*
 * Checks how the rows of a knockout draw become entry lists, match cards and a footer picture.
 * Each test starts from the small singles draw that SetUp stores through SQL, then calls the
 * storage functions and compares their results with literal texts or with counts read straight
 * from the tables. A match is two Draw rows sharing a Matchnum, with Playerpos -1 for the upper
 * place and 0 for the lower, so marks and tosses are checked row by row. Tournament 1 holds that
 * draw, while tournament 2 starts without Draw rows and is filled by the tests that need another
 * draw.
 */
#include "domain/util/EntryIds.h"
#include "storage/knockout/EntryListRows.h"
#include "storage/knockout/FooterPicture.h"
#include "storage/knockout/Headfoot.h"
#include "storage/knockout/QovDrawData.h"
#include "storage/print/CardData.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// "box:round:left-right:toss:board/time/marker:format" of each row.
QStringList Texts(const std::vector<TEntryListRow>& ARows)
{
    // The two integers fill %1 and %2 first; the seven strings then fill %3 to %9 in one call, so
    // a percent sign inside a name cannot be taken for a placeholder.
    QStringList texts;
    for (const TEntryListRow& row : ARows)
        texts << u"%1:%2:%3-%4:%5:%6/%7/%8:%9"_s.arg(row.Matchnum)
                     .arg(row.Round)
                     .arg(row.Left.Name, row.Right.Name, row.Toss, row.Board, row.Time, row.Marker, row.BestOf);
    return texts;
}

}  // namespace

// A singles draw of 8 places: box 0 Ann v Bob (board 3 at 19:30, marker Max,
// Bob throws first), box 1 Cid v a bye (Cid already in the upper place of
// box 4, whose lower place is open), box 2 Dan v an empty place, box 3 Eve v
// Fay. Boxes 0 to 3 are played best of 5 legs, the rest best of 7.
class EntryListRowsTest : public RegisterTest {
protected:
    // The order matters: the players must exist before Place can use their ids, and the Draw rows
    // must exist before the updates can set a board or a toss on them.
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        // Ids.size() + 1 is read before the new id is appended, so the entry numbers run from 1
        // for Ann to 6 for Fay.
        for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"})
            Ids << AddPlayer(QString::fromLatin1(name), u"Last"_s + QString::fromLatin1(name), 0, kent, Ids.size() + 1);
        Exec(u"INSERT INTO Tournament (Id,Name,Drawtype,Groups,Sessions) VALUES (1,'Open',0,0,1)"_s);
        Exec(u"INSERT INTO Tournament (Id,Name,Drawtype,Groups,Sessions) VALUES (2,'Big',2,0,1)"_s);
        Exec(u"INSERT INTO Tourformat (TournamentId,FormatFrom,FormatTo,BestOfLegs,BestOfSets) VALUES "
             "(1,0,3,5,0),(1,4,6,7,0)"_s);
        Place(0, Ids[0], Ids[1]);
        Place(1, Ids[2], ByeId);
        Place(2, Ids[3], EmptyPlace);
        Place(3, Ids[4], Ids[5]);
        Place(4, Ids[2], EmptyPlace);
        // Sets both rows of box 0. The statement names no tournament, which is enough here because
        // tournament 2 has no Draw rows yet.
        Exec(u"UPDATE Draw SET Board='3',BTime='19:30',Marker='Max' WHERE Matchnum=0"_s);
        // Start is set on Bob's row alone; he has the lower place, so the toss of box 0 reads as
        // R.
        Exec(u"UPDATE Draw SET Start=1 WHERE Matchnum=0 AND PlayerId=?"_s, {Ids[1]});
    }

    // Writes both rows of a box in one insert, the upper place at Playerpos -1 and the lower at 0.
    // It never replaces rows, so a box that is already filled must be deleted first.
    void Place(int ABox, int AUpper, int ALower, int ATournament = 1)
    {
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (?,?,-1,?),(?,?,0,?)"_s,
             {ATournament, ABox, AUpper, ATournament, ABox, ALower});
    }

    // A box of -1 loads the whole draw. The check is an EXPECT because ASSERT macros work only in
    // functions returning void; a failed load is reported and gives an empty list.
    std::vector<TEntryListRow> Load(int ABox = -1)
    {
        const Result<std::vector<TEntryListRow>> rows =
            LoadEntryListRows(Db(), TEntryListKind::Singles, 1, ABox, 0, 0);
        EXPECT_TRUE(rows) << rows.error().toStdString();
        return rows ? rows.value() : std::vector<TEntryListRow>();
    }

    // Player ids in the order Ann, Bob, Cid, Dan, Eve, Fay, so Ids[2] is Cid.
    QVector<int> Ids;
};

// Box 1 is left out for its bye and box 2 for its empty place. Box 4 is listed although only Cid
// is in it, since he came there through the bye; its open side has an empty name and id 0. Boxes
// without a board, time or toss show 0, 00:00 and N.
TEST_F(EntryListRowsTest, TheWholeDrawListsMatchesOfTwoRealEntriesAndTheByesOpenNextMatches)
{
    EXPECT_EQ(Texts(Load()), (QStringList{u"0:1:LastAnn, Ann-LastBob, Bob:R:3/19:30/Max:Best of 5 legs."_s,
                                          u"3:1:LastEve, Eve-LastFay, Fay:N:0/00:00/:Best of 5 legs."_s,
                                          u"4:2:LastCid, Cid-:N:0/00:00/:Best of 7 legs."_s}));
    const std::vector<TEntryListRow> rows = Load();
    EXPECT_EQ(rows[0].Left.Entry, 1);
    EXPECT_EQ(rows[0].Right.Id, Ids[1]);
    EXPECT_EQ(rows[2].Right.Id, 0);
    EXPECT_EQ(rows[0].Group, 0);
}

// Asking for box 1 gives nothing, not even the row of box 4 that its bye leads to.
TEST_F(EntryListRowsTest, OneBoxListsThatMatchAloneAndNoByeRows)
{
    EXPECT_EQ(Texts(Load(3)), (QStringList{u"3:1:LastEve, Eve-LastFay, Fay:N:0/00:00/:Best of 5 legs."_s}));
    EXPECT_TRUE(Load(2).empty());
    EXPECT_TRUE(Load(1).empty());
}

TEST_F(EntryListRowsTest, PaidMarksAreStoredOnEveryRowOfTheEntryAndReadBack)
{
    ASSERT_TRUE(SetDrawPaid(Db(), 1, Ids[2], true));
    // Cid stands in boxes 1 and 4, so one call has to mark two rows. A set mark is stored as -1.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE PlayerId=? AND Paid=-1"_s, {Ids[2]}), 2);
    ASSERT_TRUE(SetDrawPaid(Db(), 1, Ids[0], true));
    std::vector<TEntryListRow> rows = Load();
    EXPECT_TRUE(rows[0].Left.Paid);
    EXPECT_FALSE(rows[0].Right.Paid);
    EXPECT_TRUE(rows[2].Left.Paid);
    ASSERT_TRUE(SetDrawPaid(Db(), 1, Ids[0], false));
    EXPECT_FALSE(Load()[0].Left.Paid);
    // Another tournament's rows keep their marks.
    Place(0, Ids[0], Ids[1], 2);
    ASSERT_TRUE(SetDrawPaid(Db(), 1, Ids[0], true));
    EXPECT_EQ(Number(u"SELECT Paid FROM Draw WHERE TournamentId=2 AND PlayerId=?"_s, {Ids[0]}), 0);
}

// All draw rows start as paid, so a row the update passed over would still be counted. Bob and Fay
// have one row each, which makes the count 2 and the sum -2.
TEST_F(EntryListRowsTest, PaidMarksFromTheRegisterCoverEveryRowAndByesAreNotPaid)
{
    Exec(u"UPDATE Draw SET Paid=-1"_s);
    Exec(u"UPDATE Players SET Paid=0"_s);
    Exec(u"UPDATE Players SET Paid=-1 WHERE Id IN (?,?)"_s, {Ids[1], Ids[5]});
    ASSERT_TRUE(SetDrawPaidFromRegister(Db(), 1, TEntryListKind::Singles));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE Paid<>0"_s), 2);
    EXPECT_EQ(Number(u"SELECT SUM(Paid) FROM Draw WHERE PlayerId IN (?,?)"_s, {Ids[1], Ids[5]}), -2);
    EXPECT_EQ(Number(u"SELECT Paid FROM Draw WHERE PlayerId=?"_s, {ByeId}), 0);
}

// The cases share box 3 and run in order, so R must also clear the upper row that L has just set:
// 1/0 becomes 0/1. An empty toss clears both rows and reads back as N.
TEST_F(EntryListRowsTest, ATossIsStoredOnTheRightRowAndReadBackInEveryForm)
{
    struct Case {
        const char* toss;
        int upper;
        int lower;
        const char* shown;
    } const cases[] = {{"L", 1, 0, "L"}, {"R", 0, 1, "R"}, {"N", 0, 0, "N"}, {"", 0, 0, "N"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(TQovDrawData::SaveToss(Db(), 1, 3, QString::fromLatin1(c.toss)));
        EXPECT_EQ(Number(u"SELECT Start FROM Draw WHERE Matchnum=3 AND Playerpos=-1"_s), c.upper) << c.toss;
        EXPECT_EQ(Number(u"SELECT Start FROM Draw WHERE Matchnum=3 AND Playerpos=0"_s), c.lower) << c.toss;
        EXPECT_EQ(Load(3).at(0).Toss, QString::fromLatin1(c.shown)) << c.toss;
    }
}

// Thirty-two places make 16 first-round matches, boxes 0 to 15, and the second round takes boxes
// 16 to 23. Box 20 is therefore in round 2.
TEST_F(EntryListRowsTest, ADrawOfThirtyTwoPlacesWithoutGroupsCountsAsOneGroup)
{
    Place(0, Ids[0], Ids[1], 2);
    Place(20, Ids[2], Ids[3], 2);
    const Result<std::vector<TEntryListRow>> rows = LoadEntryListRows(Db(), TEntryListKind::Singles, 2, -1, 2, 0);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows.value().size(), 2u);
    EXPECT_EQ(rows.value()[0].Group, 1);
    EXPECT_EQ(rows.value()[1].Group, 1);
    EXPECT_EQ(rows.value()[1].Round, 2);
}

TEST_F(EntryListRowsTest, PairsAndTeamsListsNameTheirEntries)
{
    const int left = Insert(u"INSERT INTO Pairs (Player1,Player2,Entry,TeamId) VALUES (?,?,7,0)"_s, {Ids[0], Ids[1]});
    const int right = Insert(u"INSERT INTO Pairs (Player1,Player2,Entry,TeamId) VALUES (?,?,8,0)"_s, {Ids[2], Ids[3]});
    Place(0, left, right, 2);
    const Result<std::vector<TEntryListRow>> pairs = LoadEntryListRows(Db(), TEntryListKind::Pairs, 2, -1, 2, 1);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs.value().size(), 1u);
    EXPECT_EQ(pairs.value()[0].Left.Name + u'/' + pairs.value()[0].Left.Name2, u"LastAnn, Ann/LastBob, Bob"_s);
    EXPECT_EQ(pairs.value()[0].Right.Entry, 8);
    // The card puts the first name first and each partner on a line of his own, unlike the list
    // above. A bye leaves the opponent's text empty.
    TQovCardsettings settings;
    settings.PlayerLeft = left;
    settings.PlayerRight = ByeId;
    settings.Showteamname = false;
    const Result<TQovCardData> card = PairsCardData(Db(), settings);
    ASSERT_TRUE(card) << card.error().toStdString();
    EXPECT_EQ(card.value().Player, u"Ann LastAnn\r\nBob LastBob"_s);
    EXPECT_EQ(card.value().Entry1, u"7"_s);
    EXPECT_TRUE(card.value().Opponent.isEmpty());
    // Box 0 of tournament 2 is used again for the teams, so the rows of the pairs have to go
    // first.
    Exec(u"DELETE FROM Draw WHERE TournamentId=2"_s);
    const int home = Insert(u"INSERT INTO FourPersTeam (Display) VALUES ('Home')"_s);
    const int away = Insert(u"INSERT INTO FourPersTeam (Display) VALUES ('Away')"_s);
    Place(0, home, away, 2);
    const Result<std::vector<TEntryListRow>> teams = LoadEntryListRows(Db(), TEntryListKind::Teams, 2, -1, 2, 1);
    ASSERT_TRUE(teams);
    ASSERT_EQ(teams.value().size(), 1u);
    EXPECT_EQ(teams.value()[0].Left.Name + u'-' + teams.value()[0].Right.Name, u"Home-Away"_s);
    // SetUp stores formats for tournament 1 only, yet the list of teams still states a format;
    // this text has no full stop, unlike that of the singles.
    EXPECT_EQ(teams.value()[0].BestOf, u"Best of 17 legs"_s);
}

TEST_F(EntryListRowsTest, CardTextsOfASinglesMatchAndOfAByeAndTheLaterMatches)
{
    TQovCardsettings settings;
    settings.PlayerLeft = Ids[0];
    settings.PlayerRight = Ids[1];
    settings.Showteamname = false;
    settings.Start = 2;
    Result<TQovCardData> card = SinglesCardData(Db(), settings);
    ASSERT_TRUE(card) << card.error().toStdString();
    EXPECT_EQ(card.value().Player + u'|' + card.value().Opponent, u"Ann LastAnn|Bob LastBob"_s);
    EXPECT_EQ(card.value().Entry1 + u'|' + card.value().Entry2, u"1|2"_s);
    EXPECT_FALSE(card.value().Ignorestart);
    // The same settings object is used again, so only the opponent, the team name and the start
    // change. The team is added to the player's text but not to Filetext.
    settings.PlayerRight = ByeId;
    settings.Showteamname = true;
    settings.Start = 0;
    card = SinglesCardData(Db(), settings);
    ASSERT_TRUE(card);
    EXPECT_EQ(card.value().Player, u"Ann LastAnn, Kent"_s);
    EXPECT_TRUE(card.value().Opponent.isEmpty());
    EXPECT_TRUE(card.value().Entry2.isEmpty());
    EXPECT_EQ(card.value().Filetext, u"Ann LastAnn"_s);
    EXPECT_TRUE(card.value().Ignorestart);

    // The semi-final's next match is the final; nothing comes after it.
    Place(6, EmptyPlace, EmptyPlace);
    Exec(u"UPDATE Draw SET Board='9',BTime='21:00' WHERE Matchnum=6"_s);
    // Box 4 leads to box 6, which lies in the format range 4 to 6 and so is best of 7. With no
    // match after the final, Later[1] and Later[2] stay empty.
    TQovCardData semi;
    semi.Matchnum = 4;
    ASSERT_TRUE(FillLaterMatches(Db(), 1, 0, semi));
    EXPECT_EQ(semi.Later[0].Board + u' ' + semi.Later[0].Time + u' ' + semi.Later[0].Format,
              u"9 21:00 Best of 7 legs."_s);
    EXPECT_TRUE(semi.Later[1].Board.isEmpty() && semi.Later[1].Format.isEmpty());
    EXPECT_TRUE(semi.Later[2].Time.isEmpty());
}

TEST_F(EntryListRowsTest, TheFooterPictureIsTheFirstRowOfPicsAndCanBeReplacedAndDeleted)
{
    // An empty table is a successful result holding no picture, which keeps it apart from a failed
    // read; hence the two separate checks.
    const Result<std::optional<TFooterPicture>> none = LoadFooterPicture(Db());
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value());
    ASSERT_TRUE(SaveFooterPicture(Db(), {PictureBytes(4, 2), u".png"_s}));
    ASSERT_TRUE(SaveFooterPicture(Db(), {PictureBytes(6, 3, "JPG"), u".jpg"_s}));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pics"_s), 1);
    const Result<std::optional<TFooterPicture>> stored = LoadFooterPicture(Db());
    ASSERT_TRUE(stored && stored.value());
    EXPECT_EQ(stored.value()->Pictype, u".jpg"_s);
    EXPECT_EQ(stored.value()->Pict, PictureBytes(6, 3, "JPG"));
    ASSERT_TRUE(DeleteFooterPictures(Db()));
    EXPECT_FALSE(LoadFooterPicture(Db()).value());
}
