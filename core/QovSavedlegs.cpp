/*
 * Reads and writes stored legs, one database row per side of a leg, and rebuilds match views from
 * those rows. TQovSavedlegs holds one row: Load or FillData copies the columns, then derives the
 * scores, the checkout and the team entry, and Save writes the columns back. TQovSavedlegsData
 * holds an open query and walks it two rows at a time, filling a left and a right TQovSavedlegs;
 * open it first, call FillData for the first leg, then Next. TQovSingleplayers reads the last leg
 * of a match to find its two players and loads their data and statistics. Queries are handed over
 * by unique_ptr and belong to the callee from then on.
 */
#include "core/QovSavedlegs.h"

#include "core/QovPairs.h"
#include "core/QovPlayer.h"
#include "core/QovTeam.h"
#include "core/QovTeamData.h"
#include "core/QovUtil.h"
#include "platform/DbQuery.h"
#include "stats/QovPlayerStats.h"
#include "stats/ScoreSplitter.h"

using qov::DbQuery;

namespace {

// Shared by Load and Save, so both address the same row. It binds Id by name, while the match
// selects below bind by position and need their values in the order of the question marks.
const QString SelectById = QStringLiteral("SELECT * FROM Savedlegs WHERE \nId=:Id");
// Every leg of a match, both sides of each leg in turn.
const QString SelectMatchLegs = QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside");
// Both sides of the last stored leg of a match.
const QString SelectLastLeg =
    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum DESC,FScoreside LIMIT 2");

}  // namespace

TQovSavedlegs::TQovSavedlegs()
{
    Clear();
}

// Defaulted here, where the included headers complete the types held by unique_ptr; deleting them
// needs the full types.
TQovSavedlegs::~TQovSavedlegs() = default;

// Creates the pair on first use, even through a const object, so a call here is not a plain read.
// Code that must not create one tests FPair first, as PairPlayers does. The object keeps ownership
// of what the reference names.
TQovPairs& TQovSavedlegs::Pair() const
{
    if (!FPair)
        FPair = std::make_unique<TQovPairs>();
    return *FPair;
}

TQovTeamData& TQovSavedlegs::Team() const
{
    if (!FTeam)
        FTeam = std::make_unique<TQovTeamData>();
    return *FTeam;
}

TQovScoresplitter& TQovSavedlegs::ScoreData() const
{
    if (!FScoreData)
        FScoreData = std::make_unique<TQovScoresplitter>();
    return *FScoreData;
}

void TQovSavedlegs::SetPairPlayers(int APlayer1, int APlayer2)
{
    // Two zero ids with no pair yet would store nothing new, so no pair is created. Once a pair
    // exists, zeros are written through, which lets a caller reset ids set earlier.
    if (!FPair && APlayer1 == 0 && APlayer2 == 0)
        return;
    Pair().SetPlayer(0, APlayer1, false);
    Pair().SetPlayer(1, APlayer2, false);
}

std::pair<int, int> TQovSavedlegs::PairPlayers() const
{
    // Without a pair the answer is two zeros, the same values SetPairPlayers treats as no players,
    // so the two methods round-trip.
    if (!FPair)
        return {0, 0};
    return {FPair->Player(0)->PlayerId(), FPair->Player(1)->PlayerId()};
}

void TQovSavedlegs::SetTeamPlayers(const std::array<int, 5>& APlayers)
{
    // Compares with a value-initialised array, that is five zeros. One non-zero id is enough to
    // create the team entry, and then all five places are written, zeros included.
    if (!FTeam && APlayers == std::array<int, 5>{})
        return;
    for (int i = 0; i < 5; ++i)
        Team().SetPlayer(i, APlayers[static_cast<std::size_t>(i)], false);
}

std::array<int, 5> TQovSavedlegs::TeamPlayers() const
{
    std::array<int, 5> players{};
    // Reads FTeam directly instead of calling Team(), so asking for the players does not create an
    // entry; the zero-filled array is returned.
    if (!FTeam)
        return players;
    for (int i = 0; i < 5; ++i)
        players[static_cast<std::size_t>(i)] = FTeam->Player(i)->PlayerId();
    return players;
}

// Puts the object back to its starting state. The pair, team entry and splitter are cleared in
// place and not freed, so references handed out by Pair(), Team() and ScoreData() stay valid. A
// new plain field needs a line here, because Load relies on this to drop the values of the
// previous row.
void TQovSavedlegs::Clear()
{
    Id = 0;
    RowCount = 0;
    TonColor = 0;
    ShowTonColor = false;
    // These three limits are fixed: FillData sets the same numbers without reading their columns,
    // and Save writes them as literals. A change must be made in all three places.
    TonValue = 100;
    TonPlusValue = 140;
    MaxValue = 180;
    AllowEdit = false;
    PlayerName.clear();
    Country.clear();
    GridText.clear();
    PlayerId = 0;
    IsSetActive = false;
    BestOfLegs = 0;
    TieBreak = false;
    BestOfSets = 0;
    TotalPoints = 0;
    TotalDarts = 0;
    LegsWon = 0;
    SetsWon = 0;
    DartsUsed = 0;
    TotalInLeg = 0;
    GameFormat = 0;
    GameType = 0;
    MatchType = 0;
    LegStartPoints = 0;
    CurrentPos = 0;
    PointsLeft = 0;
    HighestOutshot = 0;
    BestLeg = 0;
    TonPlus = 0;
    Maximums = 0;
    Tons = 0;
    GameShot = false;
    Side = false;
    Scoreside = 0;
    MatchId = 0;
    LegNum = 0;
    StartedMatch = false;
    TeamId = 0;
    Playertype = 0;
    Checkout = 0;
    DartsForCheckout = 0;
    Pentpoints = 0;
    Lastscore = 0;
    SLMaximum = qov::TQovUtil::SuperLeagueMaxValue();
    Scores.clear();
    if (FPair)
        FPair->Clear();
    if (FTeam)
        FTeam->Clear();
    if (FScoreData)
        FScoreData->Clear();
}

// Clears before anything can fail, so a false result leaves a default object and not the previous
// leg. The query is owned here and freed on return.
bool TQovSavedlegs::Load(int AId, std::unique_ptr<DbQuery> AQuery)
{
    Clear();
    if (!AQuery)
        return false;
    AQuery->SetSql(SelectById);
    AQuery->Bind(QStringLiteral("Id"), AId);
    if (!AQuery->Open() || AQuery->IsEmpty())
        return false;
    FillData(*AQuery);
    return true;
}

// Copies the current row without moving the query. It does not call Clear: with no current row the
// object stays as it was, and fields without a column here, such as Pentpoints, Lastscore and
// Playertype, keep their values. TQovSavedlegsData depends on this working on objects that are
// filled again for each leg.
void TQovSavedlegs::FillData(const DbQuery& AQuery)
{
    if (AQuery.IsEmpty() || AQuery.Eof())
        return;
    Id = AQuery.AsInteger(QStringLiteral("Id"));
    TieBreak = AQuery.AsBoolean(QStringLiteral("FTieBreak"));
    AllowEdit = AQuery.AsBoolean(QStringLiteral("FAllowEdit"));
    ShowTonColor = AQuery.AsBoolean(QStringLiteral("FShowTonColor"));
    StartedMatch = AQuery.AsBoolean(QStringLiteral("FStartedMatch"));
    Side = AQuery.AsBoolean(QStringLiteral("FSide"));
    GameShot = AQuery.AsBoolean(QStringLiteral("FGameShot"));
    IsSetActive = AQuery.AsBoolean(QStringLiteral("FIsSetActive"));
    CurrentPos = AQuery.AsInteger(QStringLiteral("FCurrentpos"));
    SetsWon = AQuery.AsInteger(QStringLiteral("FSetsWon"));
    TonPlus = AQuery.AsInteger(QStringLiteral("FTonplus"));
    LegsWon = AQuery.AsInteger(QStringLiteral("FLegswon"));
    Maximums = AQuery.AsInteger(QStringLiteral("FMaximums"));
    TotalDarts = AQuery.AsInteger(QStringLiteral("FTotalDarts"));
    PointsLeft = AQuery.AsInteger(QStringLiteral("FPointsleft"));
    MatchId = AQuery.AsInteger(QStringLiteral("FMatchId"));
    TotalInLeg = AQuery.AsInteger(QStringLiteral("FTotalInLeg"));
    BestLeg = AQuery.AsInteger(QStringLiteral("FBestLeg"));
    GameType = AQuery.AsInteger(QStringLiteral("FGametype"));
    LegStartPoints = AQuery.AsInteger(QStringLiteral("FLegStartPoints"));
    BestOfSets = AQuery.AsInteger(QStringLiteral("FBestOfSets"));
    DartsUsed = AQuery.AsInteger(QStringLiteral("FDartsUsed"));
    TotalPoints = AQuery.AsInteger(QStringLiteral("FTotalPoints"));
    Scoreside = AQuery.AsInteger(QStringLiteral("FScoreside"));
    TonColor = AQuery.AsInteger(QStringLiteral("FTonColor"));
    MatchType = AQuery.AsInteger(QStringLiteral("FMatchType"));
    HighestOutshot = AQuery.AsInteger(QStringLiteral("FHighestOutshot"));
    GameFormat = AQuery.AsInteger(QStringLiteral("FGameFormat"));
    TeamId = AQuery.AsInteger(QStringLiteral("FTeamId"));
    Tons = AQuery.AsInteger(QStringLiteral("FTons"));
    LegNum = AQuery.AsInteger(QStringLiteral("FLegnum"));
    RowCount = AQuery.AsInteger(QStringLiteral("FRowcount"));
    BestOfLegs = AQuery.AsInteger(QStringLiteral("FBestOfLegs"));
    PlayerId = AQuery.AsInteger(QStringLiteral("FPlayerId"));
    PlayerName = AQuery.AsString(QStringLiteral("FPlayerName"));
    GridText = AQuery.AsString(QStringLiteral("Gridtext"));
    Country = AQuery.AsString(QStringLiteral("FCountry"));
    TonValue = 100;
    TonPlusValue = 140;
    MaxValue = 180;

    // Zeroed for each row, since the branch below sets them for a won leg and a lost leg must not
    // show the checkout of an earlier one.
    Checkout = 0;
    DartsForCheckout = 0;
    TQovScoresplitter& splitter = ScoreData();
    // Cleared first: an empty text is not split and would leave the
    // checkout of the row read before.
    splitter.Clear();
    splitter.Data().Score = GridText;
    // The split must run before Outshot is read below. Skipping empty parts keeps a trailing line
    // break from adding a blank score: "60\r\n100\r\n" gives two entries, "60" and "100".
    Scores = splitter.Splitscore(true, true).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (WonThisLeg()) {
        Checkout = splitter.Data().Outshot;
        DartsForCheckout = qov::TQovUtil::DartsInCheckout(DartsUsed);
    }

    // Comes last because it uses Country, GameType and TeamId, which must already hold the values
    // of this row.
    LoadTeamEntry(AQuery);
}

// Gives the row its team entry, created by Team() if needed. An entry that already has an id is
// kept as it is, so filling the object again does not repeat the lookups.
void TQovSavedlegs::LoadTeamEntry(const DbQuery& AQuery)
{
    TQovTeamData& entry = Team();
    if (entry.Id() != 0)
        return;
    entry.SetConnection(AQuery.Connection());
    if (!Country.isEmpty()) {
        // The team is looked up by name in a temporary object, and four values are copied from it
        // into the entry's own team.
        TTeam found;
        found.SetConnection(AQuery.Connection());
        found.SetTeamName(Country);
        found.LoadTeam(TLoadTeamBy::ltLoadByName);
        TTeam& team = entry.Team();
        team.SetTeamName(found.TeamName());
        team.SetTeamShort(found.TeamShort());
        team.SetId(found.Id());
        team.SetDisplay(found.Display());
    }
    // The game type picks the kind of line-up loaded for TeamId. Types not listed get no players
    // here and keep just the team details set above.
    switch (GameType) {
    case 2:
    case 4:
        entry.FillTheTeam(TeamId, TSaveTeamtype::stFourFiveplayers, true);
        break;
    case 3:
    case 5:
    case 6:
    case 9:
        entry.FillTheTeam(TeamId, TSaveTeamtype::stCountySuperLeague, true);
        break;
    default:
        break;
    }
}

// Edits the row with id AId, or appends one when the select finds none. Returns the id from Post,
// or 0 when no query is given, the select fails or the post fails. The Id member is not updated,
// so a caller that needs a new row's id must take it from the result.
int TQovSavedlegs::Save(int AId, std::unique_ptr<DbQuery> AQuery)
{
    if (!AQuery)
        return 0;
    AQuery->SetSql(SelectById);
    AQuery->Bind(QStringLiteral("Id"), AId);
    if (!AQuery->Open())
        return 0;
    AQuery->EditOrAppend();
    DbQuery& q = *AQuery;
    q.SetValue(QStringLiteral("FRowcount"), RowCount);
    q.SetValue(QStringLiteral("FTonColor"), TonColor);
    q.SetValue(QStringLiteral("FShowTonColor"), ShowTonColor);
    q.SetValue(QStringLiteral("FTonValue"), 100);
    q.SetValue(QStringLiteral("FTonPlusValue"), 140);
    q.SetValue(QStringLiteral("FMaxValue"), 180);
    q.SetValue(QStringLiteral("FAllowEdit"), AllowEdit);
    q.SetValue(QStringLiteral("FPlayerName"), PlayerName);
    q.SetValue(QStringLiteral("FCountry"), Country);
    // The raw text is what gets stored. Scores, Checkout and DartsForCheckout are not written,
    // because FillData derives them from this text and the other columns.
    q.SetValue(QStringLiteral("Gridtext"), GridText);
    if (!GridText.isEmpty())
        q.SetValue(QStringLiteral("GridtextLen"), 1);
    q.SetValue(QStringLiteral("FPlayerId"), PlayerId);
    q.SetValue(QStringLiteral("FIsSetActive"), IsSetActive);
    q.SetValue(QStringLiteral("FBestOfLegs"), BestOfLegs);
    q.SetValue(QStringLiteral("FTieBreak"), TieBreak);
    q.SetValue(QStringLiteral("FBestOfSets"), BestOfSets);
    q.SetValue(QStringLiteral("FTotalPoints"), TotalPoints);
    q.SetValue(QStringLiteral("FTotalDarts"), TotalDarts);
    q.SetValue(QStringLiteral("FLegswon"), LegsWon);
    q.SetValue(QStringLiteral("FSetsWon"), SetsWon);
    q.SetValue(QStringLiteral("FDartsUsed"), DartsUsed);
    q.SetValue(QStringLiteral("FTotalInLeg"), TotalInLeg);
    q.SetValue(QStringLiteral("FGameFormat"), GameFormat);
    q.SetValue(QStringLiteral("FGametype"), GameType);
    q.SetValue(QStringLiteral("FMatchType"), MatchType);
    q.SetValue(QStringLiteral("FLegStartPoints"), LegStartPoints);
    q.SetValue(QStringLiteral("FCurrentpos"), CurrentPos);
    q.SetValue(QStringLiteral("FPointsleft"), PointsLeft);
    q.SetValue(QStringLiteral("FHighestOutshot"), HighestOutshot);
    q.SetValue(QStringLiteral("FBestLeg"), BestLeg);
    q.SetValue(QStringLiteral("FTonplus"), TonPlus);
    q.SetValue(QStringLiteral("FMaximums"), Maximums);
    q.SetValue(QStringLiteral("FTons"), Tons);
    q.SetValue(QStringLiteral("FGameShot"), GameShot);
    q.SetValue(QStringLiteral("FSide"), Side);
    q.SetValue(QStringLiteral("FScoreside"), Scoreside);
    q.SetValue(QStringLiteral("FMatchId"), MatchId);
    q.SetValue(QStringLiteral("FLegnum"), LegNum);
    q.SetValue(QStringLiteral("FStartedMatch"), StartedMatch);
    q.SetValue(QStringLiteral("FTeamId"), TeamId);
    const std::optional<qint64> id = q.Post();
    return id ? static_cast<int>(*id) : 0;
}

// --- Both sides of the legs of a match -------------------------------------------

TQovSavedlegsData::TQovSavedlegsData() = default;

TQovSavedlegsData::~TQovSavedlegsData() = default;

// Also true before any query is held, so a loop that tests it ends at once.
bool TQovSavedlegsData::Eof() const
{
    return !FQuery || FQuery->Eof();
}

void TQovSavedlegsData::Clear()
{
    FLeftside.Clear();
    FRightside.Clear();
}

// Takes over the query, which frees the one held before, and opens it. It fills neither side; the
// caller does that with FillData. True means the select ran, not that it found rows.
bool TQovSavedlegsData::OpenHeld(std::unique_ptr<DbQuery> AQuery, const QString& ASql,
                                 std::initializer_list<QVariant> AValues)
{
    FQuery = std::move(AQuery);
    FRows = 0;
    if (!FQuery)
        return false;
    if (!FQuery->Open(ASql, qov::DbParams(AValues)))
        return false;
    // Two rows make one leg, so 10 rows count as 5. The division rounds down: 7 rows count as 3.
    FRows = FQuery->RecordCount() / 2;
    return true;
}

// AType chooses the select; ALegnum matters for otLegNum alone. otAll and otSetNum both leave the
// switch and open every leg of the match.
bool TQovSavedlegsData::Open(int AMatchId, int ALegnum, TOpentype AType, std::unique_ptr<DbQuery> AQuery)
{
    switch (AType) {
    case TOpentype::otFirstTwo:
        return OpenHeld(std::move(AQuery),
                        QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside LIMIT 2"),
                        {AMatchId});
    case TOpentype::otLastTwo:
        return OpenHeld(std::move(AQuery), SelectLastLeg, {AMatchId});
    case TOpentype::otLegNum:
        return OpenHeld(
            std::move(AQuery),
            QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum=? ORDER BY FLegnum,FScoreside"),
            {AMatchId, ALegnum});
    case TOpentype::otAll:
    case TOpentype::otSetNum:
        break;
    }
    return OpenHeld(std::move(AQuery), SelectMatchLegs, {AMatchId});
}

// The order of the two player ids has no effect on who is left or right; FScoreside in the rows
// decides that.
bool TQovSavedlegsData::OpenByIds(int AMatchId, int APlayer1, int APlayer2, std::unique_ptr<DbQuery> AQuery)
{
    return OpenHeld(std::move(AQuery),
                    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId IN (?,?) "
                                   "ORDER BY FLegnum,FScoreside"),
                    {AMatchId, APlayer1, APlayer2});
}

// Both ends of the leg range are included: 3 to 5 with both players stored gives six rows, so
// FRows becomes 3.
bool TQovSavedlegsData::OpenByLegnums(int AMatchId, int APlayer1, int APlayer2, int AFrom, int ATo,
                                      std::unique_ptr<DbQuery> AQuery)
{
    return OpenHeld(std::move(AQuery),
                    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId IN (?,?) "
                                   "AND FLegnum BETWEEN ? AND ?  ORDER BY FLegnum,FScoreside"),
                    {AMatchId, APlayer1, APlayer2, AFrom, ATo});
}

// Reads one leg by row position: odd rows go to the left side, even rows to the right. This needs
// the FLegnum,FScoreside order and both sides stored for each leg. It ends on the second row of
// the pair, which is where Next expects to start. With four rows, the first call reads rows 1 and
// 2, and Next then reads 3 and 4.
void TQovSavedlegsData::FillData()
{
    if (!FQuery || FQuery->Eof())
        return;
    if (FQuery->RecNo() % 2 == 1) {
        FLeftside.FillData(*FQuery);
        // Not stepping past the last row keeps the query off its end. On row 3 of 3 the row number
        // stays odd, and the test below leaves the right side alone.
        if (FQuery->RecNo() < FQuery->RecordCount())
            FQuery->Next();
    }
    if (FQuery->RecNo() % 2 == 0)
        FRightside.FillData(*FQuery);
    FLegnum = FLeftside.LegNum;
    // The sum of the sets both sides have won: 2 on the left and 1 on the right give 3, and it is
    // 0 while no set has been won.
    FSetnum = FLeftside.SetsWon + FRightside.SetsWon;
    FGameformatLeft = FLeftside.GameFormat;
    FGameformatRight = FRightside.GameFormat;
}

void TQovSavedlegsData::Next()
{
    if (Eof())
        return;
    // One step is enough, as FillData left the query on the pair's second row. Stepping off the
    // last pair makes Eof true, and FillData then returns early with both sides still holding the
    // last leg.
    FQuery->Next();
    FillData();
}

void TQovSavedlegsData::Prior()
{
    if (!FQuery || FQuery->RecNo() <= 1)
        return;
    FQuery->Prior();
    FillData();
}

// Counts won legs from the rows themselves, over the whole match when ATo is 0 or less, else over
// legs 1 to ATo. The counts are added to the LegsWon already in both sides, so call Clear first
// for a fresh total. A later FillData overwrites them with the stored column.
void TQovSavedlegsData::FillLegswon(int AMatchId, int ATo, std::unique_ptr<DbQuery> AQuery)
{
    const bool opened = ATo <= 0
        ? OpenHeld(std::move(AQuery), SelectMatchLegs, {AMatchId})
        : OpenHeld(std::move(AQuery),
                   QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum BETWEEN ? AND ?  "
                                  "ORDER BY FLegnum,FScoreside"),
                   {AMatchId, 1, ATo});
    if (!opened)
        return;
    for (FQuery->First(); !FQuery->Eof(); FQuery->Next()) {
        // A side has won the leg when it has no points left. Left/right remainders of 0/40, 32/0
        // and 0/121 over three legs give 2 for the left and 1 for the right.
        if (FQuery->AsInteger(QStringLiteral("FPointsleft")) != 0)
            continue;
        if (FQuery->AsInteger(QStringLiteral("FScoreside")) == 1)
            ++FRightside.LegsWon;
        else
            ++FLeftside.LegsWon;
    }
    // The query stays held but closed, so walking the legs afterwards needs a new open call.
    FQuery->Close();
}

// --- The players of a singles match ------------------------------------------------

TQovSingleplayers::TQovSingleplayers()
    : FPlayerLeft(std::make_unique<TQovPlayer>()), FPlayerRight(std::make_unique<TQovPlayer>())
{
}

TQovSingleplayers::~TQovSingleplayers() = default;

void TQovSingleplayers::Clear()
{
    FPlayerLeft->Clear();
    FPlayerRight->Clear();
}

// Drops the held query. LoadSide takes its connection from that query, so it can run again only
// after Open has been given a new one.
void TQovSingleplayers::FreeAdoQuery()
{
    FQuery.reset();
}

// Needs FQuery to be set. The statistics get a new query on the same connection, because FQuery is
// still in the middle of Open's loop over the rows.
void TQovSingleplayers::LoadSide(TQovPlayer& APlayer, int AMatchId, int APlayerId)
{
    APlayer.LoadPlayerFromDatabase(APlayerId, nullptr, true);
    APlayer.PlayerStats().FillPlayerstats(AMatchId, APlayerId, qov::NewQueryOn(FQuery->Connection()), true);
}

// Players and numbers are reset before the first check, so a false result, for no query, a failed
// select or a match without stored legs, leaves no values from an earlier match.
bool TQovSingleplayers::Open(int AMatchId, std::unique_ptr<DbQuery> AQuery)
{
    Clear();
    Matchtype = 0;
    Gametype = 0;
    Legsplayed = 0;
    Setsplayed = 0;
    BestofLegs = 0;
    BestofSets = 0;
    FQuery = std::move(AQuery);
    if (!FQuery)
        return false;
    qov::DbConnection* connection = FQuery->Connection();
    // Each player gets a query of its own, since the held one is needed for reading the legs.
    for (TQovPlayer* player : {FPlayerLeft.get(), FPlayerRight.get()}) {
        player->SetConnection(connection);
        player->SetAdoQuery(qov::NewQueryOn(connection));
    }
    DbQuery& legs = *FQuery;
    if (!legs.Open(SelectLastLeg, {AMatchId}) || legs.IsEmpty())
        return false;
    legs.First();
    Gametype = legs.AsInteger(QStringLiteral("FGametype"));
    Matchtype = legs.AsInteger(QStringLiteral("FMatchType"));
    BestofLegs = legs.AsInteger(QStringLiteral("FBestOfLegs"));
    BestofSets = legs.AsInteger(QStringLiteral("FBestOfSets"));
    // The select sorts legs downwards, so the first row carries the highest leg number, which
    // serves as the number of legs played.
    Legsplayed = legs.AsInteger(QStringLiteral("FLegnum"));
    // Only the rows of the last leg count: when it was stored for one side
    // only, the second row belongs to an earlier leg.
    for (; !legs.Eof() && legs.AsInteger(QStringLiteral("FLegnum")) == Legsplayed; legs.Next()) {
        const int side = legs.AsInteger(QStringLiteral("FScoreside"));
        // A row with any other side value is passed over, and the loop still steps on to the next
        // row.
        if (side != 0 && side != 1)
            continue;
        LoadSide(side == 0 ? *FPlayerLeft : *FPlayerRight, AMatchId, legs.AsInteger(QStringLiteral("FPlayerId")));
        // Adds up over both sides: a last leg with 2 sets on the left and 1 on the right gives 3.
        Setsplayed += legs.AsInteger(QStringLiteral("FSetsWon"));
    }
    legs.Close();
    return true;
}
