/*
 * Keeps the state of one side of one leg as a row of the Savedlegs table and gives access to the
 * two sides of a match's legs. TQovSavedlegs loads and saves single rows and builds its pair, team
 * and score helpers on first use. TQovSavedlegsData opens rows sorted by leg and side and walks
 * them two at a time, which rests on both sides being stored for each leg. TQovSingleplayers takes
 * the last stored leg to find both players of a singles match and load them with their statistics.
 */
#include "core/records/QovSavedlegs.h"

#include "core/records/QovPairs.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovTeam.h"
#include "core/records/QovTeamData.h"
#include "core/db/ColumnNames.h"
#include "core/db/QovUtilDatabase.h"
#include "scoring/rules/MatchFormats.h"
#include "platform/DbQuery.h"
#include "stats/records/QovPlayerStats.h"
#include "stats/values/ScoreSplitter.h"

namespace qov {

using qov::DbQuery;

namespace {

namespace col = columns::savedlegs;

// Serves both Load and Save, so a record is read and written by the same key.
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

TQovSavedlegs::~TQovSavedlegs() = default;

TQovSavedlegs::TQovSavedlegs(const TSavedLegState& AState)
    : TSavedLegState(AState)
{
}

TQovPairs& TQovSavedlegs::Pair() const
{
    // Built on first use and then kept, even by a const caller. The players get ids but are not
    // loaded, and a later change of PairPlayers does not reach a pair that already exists.
    if (!FPair) {
        FPair = std::make_unique<TQovPairs>();
        FPair->SetPlayer(0, PairPlayers[0], false);
        FPair->SetPlayer(1, PairPlayers[1], false);
    }
    return *FPair;
}

TQovTeamData& TQovSavedlegs::Team() const
{
    // Same scheme as Pair: ids from TeamPlayers on first use, with no database access here.
    if (!FTeam) {
        FTeam = std::make_unique<TQovTeamData>();
        for (std::size_t i = 0; i < TeamPlayers.size(); ++i)
            FTeam->SetPlayer(int(i), TeamPlayers[i], false);
    }
    return *FTeam;
}

TQovScoresplitter& TQovSavedlegs::ScoreData() const
{
    if (!FScoreData)
        FScoreData = std::make_unique<TQovScoresplitter>();
    // FillData just marks the text as not yet split, so walking many rows does not pay for splits
    // that nobody reads. The first call after it splits GridText, and further calls return the
    // same result.
    if (FSplitPending) {
        FSplitPending = false;
        FScoreData->Clear();
        FScoreData->Data().Score = GridText;
        FScoreData->Splitscore(true, true);
    }
    return *FScoreData;
}

void TQovSavedlegs::Clear()
{
    // Replaces the base part as a whole. The helper objects below are emptied in place, so
    // references handed out by Pair, Team and ScoreData stay valid.
    static_cast<TSavedLegState&>(*this) = TSavedLegState{};
    SLMaximum = qov::TQovUtil::SuperLeagueMaxValue();
    Checkout = 0;
    DartsForCheckout = 0;
    Scores.clear();
    if (FPair)
        FPair->Clear();
    if (FTeam)
        FTeam->Clear();
    if (FScoreData)
        FScoreData->Clear();
    // The text is gone, so a split still waiting must not run.
    FSplitPending = false;
}

bool TQovSavedlegs::Load(int AId, DbConnection& AConnection)
{
    // Cleared first, so an unknown id leaves an empty record along with the result false.
    Clear();
    DbQuery query(&AConnection);
    if (!query.Open(SelectById, DbParams().bind(QStringLiteral("Id"), AId)) || query.IsEmpty())
        return false;
    FillData(query);
    // A row whose sizes no sheet can hold (a damaged or foreign file) is
    // refused here, before a sheet is sized by it.
    if (!SavedLegStateError(*this).isEmpty()) {
        Clear();
        return false;
    }
    return true;
}

void TQovSavedlegs::FillData(const DbQuery& AQuery)
{
    // Reads the current row without moving the query; with no current row the record stays as it
    // was.
    if (AQuery.IsEmpty() || AQuery.Eof())
        return;
    DbFieldReader row(AQuery, FReadCache);
    Id = row.Integer(col::Id);
    TieBreak = row.Boolean(col::FTieBreak);
    AllowEdit = row.Boolean(col::FAllowEdit);
    ShowTonColor = row.Boolean(col::FShowTonColor);
    StartedMatch = row.Boolean(col::FStartedMatch);
    Side = row.Boolean(col::FSide);
    GameShot = row.Boolean(col::FGameShot);
    IsSetActive = row.Boolean(col::FIsSetActive);
    CurrentPos = row.Integer(col::FCurrentpos);
    SetsWon = row.Integer(col::FSetsWon);
    TonPlus = row.Integer(col::FTonplus);
    LegsWon = row.Integer(col::FLegswon);
    Maximums = row.Integer(col::FMaximums);
    TotalDarts = row.Integer(col::FTotalDarts);
    PointsLeft = row.Integer(col::FPointsleft);
    MatchId = row.Integer(col::FMatchId);
    TotalInLeg = row.Integer(col::FTotalInLeg);
    BestLeg = row.Integer(col::FBestLeg);
    GameType = row.Integer(col::FGametype);
    LegStartPoints = row.Integer(col::FLegStartPoints);
    BestOfSets = row.Integer(col::FBestOfSets);
    DartsUsed = row.Integer(col::FDartsUsed);
    TotalPoints = row.Integer(col::FTotalPoints);
    Scoreside = row.Integer(col::FScoreside);
    TonColor = row.Integer(col::FTonColor);
    MatchType = row.Integer(col::FMatchType);
    HighestOutshot = row.Integer(col::FHighestOutshot);
    GameFormat = row.Integer(col::FGameFormat);
    TeamId = row.Integer(col::FTeamId);
    Tons = row.Integer(col::FTons);
    LegNum = row.Integer(col::FLegnum);
    RowCount = row.Integer(col::FRowcount);
    BestOfLegs = row.Integer(col::FBestOfLegs);
    PlayerId = row.Integer(col::FPlayerId);
    PlayerName = row.String(col::FPlayerName);
    GridText = row.String(col::Gridtext);
    Country = row.String(col::FCountry);
    // Fixed values, not read from the row; Save writes the same three numbers.
    TonValue = 100;
    TonPlusValue = 140;
    MaxValue = 180;

    // The record is filled again for row after row, so a lost leg must not keep the checkout of
    // the leg before.
    Checkout = 0;
    DartsForCheckout = 0;
    // The visits are read here at once because Scores and Checkout need them; the full split waits
    // for ScoreData.
    const std::vector<int> visits = TQovScoresplitter::VisitScores(GridText);
    Scores = TQovScoresplitter::VisitTexts(visits);
    FSplitPending = true;
    // Has to follow the reading of the fields. For a won leg with visits 100, 60 and 41 the
    // checkout is 41.
    if (WonThisLeg()) {
        // The checkout is the leg's last visit; none when the text holds none.
        Checkout = visits.empty() ? 0 : visits.back();
        DartsForCheckout = qov::TQovUtil::DartsInCheckout(DartsUsed);
    }

    LoadTeamEntry(AQuery);
}

void TQovSavedlegs::LoadTeamEntry(const DbQuery& AQuery)
{
    TQovTeamData& entry = Team();
    // An entry that already has an id is kept, which spares a walk over many rows the same team
    // queries each time. Clear empties the entry, so Load starts afresh.
    if (entry.Id() != 0)
        return;
    entry.SetConnection(AQuery.Connection());
    if (!Country.isEmpty()) {
        // The search runs on a team of its own, and just the name, short name, id and display name
        // move into the entry.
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
    // The game type decides which kind of team TeamId points to; in other games the entry is not
    // filled and TeamPlayers stays as it is.
    switch (GameTypeFromOrdinal(GameType)) {
    case TGameType::gtTeam:
    case TGameType::gtSixNations:
        entry.FillTheTeam(TeamId, TSaveTeamtype::stFourFiveplayers, true);
        break;
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        entry.FillTheTeam(TeamId, TSaveTeamtype::stCountySuperLeague, true);
        break;
    default:
        return;
    }
    // Takes the ids back from the loaded entry, so the plain state names the same players as the
    // team object.
    for (std::size_t i = 0; i < TeamPlayers.size(); ++i)
        TeamPlayers[i] = entry.Player(int(i))->PlayerId();
}

int TQovSavedlegs::Save(int AId, DbConnection& AConnection)
{
    DbQuery q(&AConnection);
    // The row is chosen by AId, not by the member Id; when no row has it, a new one is appended.
    if (!q.Open(SelectById, DbParams().bind(QStringLiteral("Id"), AId)))
        return 0;
    q.EditOrAppend();
    q.SetValue(col::FRowcount, RowCount);
    q.SetValue(col::FTonColor, TonColor);
    q.SetValue(col::FShowTonColor, ShowTonColor);
    q.SetValue(col::FTonValue, 100);
    q.SetValue(col::FTonPlusValue, 140);
    q.SetValue(col::FMaxValue, 180);
    q.SetValue(col::FAllowEdit, AllowEdit);
    q.SetValue(col::FPlayerName, PlayerName);
    q.SetValue(col::FCountry, Country);
    q.SetValue(col::Gridtext, GridText);
    if (!GridText.isEmpty())
        q.SetValue(col::GridtextLen, 1);
    q.SetValue(col::FPlayerId, PlayerId);
    q.SetValue(col::FIsSetActive, IsSetActive);
    q.SetValue(col::FBestOfLegs, BestOfLegs);
    q.SetValue(col::FTieBreak, TieBreak);
    q.SetValue(col::FBestOfSets, BestOfSets);
    q.SetValue(col::FTotalPoints, TotalPoints);
    q.SetValue(col::FTotalDarts, TotalDarts);
    q.SetValue(col::FLegswon, LegsWon);
    q.SetValue(col::FSetsWon, SetsWon);
    q.SetValue(col::FDartsUsed, DartsUsed);
    q.SetValue(col::FTotalInLeg, TotalInLeg);
    q.SetValue(col::FGameFormat, GameFormat);
    q.SetValue(col::FGametype, GameType);
    q.SetValue(col::FMatchType, MatchType);
    q.SetValue(col::FLegStartPoints, LegStartPoints);
    q.SetValue(col::FCurrentpos, CurrentPos);
    q.SetValue(col::FPointsleft, PointsLeft);
    q.SetValue(col::FHighestOutshot, HighestOutshot);
    q.SetValue(col::FBestLeg, BestLeg);
    q.SetValue(col::FTonplus, TonPlus);
    q.SetValue(col::FMaximums, Maximums);
    q.SetValue(col::FTons, Tons);
    q.SetValue(col::FGameShot, GameShot);
    q.SetValue(col::FSide, Side);
    q.SetValue(col::FScoreside, Scoreside);
    q.SetValue(col::FMatchId, MatchId);
    q.SetValue(col::FLegnum, LegNum);
    q.SetValue(col::FStartedMatch, StartedMatch);
    q.SetValue(col::FTeamId, TeamId);
    const std::optional<qint64> id = q.Post();
    // Returns the id of the row written, or 0 on failure. The member Id is not changed, so the
    // caller has to keep the result.
    return id ? static_cast<int>(*id) : 0;
}

// --- Both sides of the legs of a match -------------------------------------------

TQovSavedlegsData::TQovSavedlegsData() = default;

TQovSavedlegsData::~TQovSavedlegsData() = default;

bool TQovSavedlegsData::Eof() const
{
    // A query that was never opened counts as being at its end, so loops and FillData need no test
    // of their own.
    return !FQuery.Active() || FQuery.Eof();
}

void TQovSavedlegsData::Clear()
{
    // Empties the two sides; the query and its position stay.
    FLeftside.Clear();
    FRightside.Clear();
}

bool TQovSavedlegsData::OpenRows(DbConnection& AConnection, const QString& ASql,
                                 std::initializer_list<QVariant> AValues)
{
    // Reset before opening, so a failed open does not leave the count of an earlier match.
    FRows = 0;
    FQuery.SetConnection(&AConnection);
    if (!FQuery.Open(ASql, qov::DbParams(AValues)))
        return false;
    // Counts legs, not rows: 10 rows are 5 legs, and a single row left over is not counted. The
    // sides are not filled here; that takes a call of FillData.
    FRows = FQuery.RecordCount() / 2;
    return true;
}

bool TQovSavedlegsData::Open(int AMatchId, int ALegnum, TOpentype AType, DbConnection& AConnection)
{
    // ALegnum matters for otLegNum alone. Each query sorts by side within the leg, because
    // FillData tells left from right by the row's position.
    switch (AType) {
    case TOpentype::otFirstTwo:
        return OpenRows(AConnection,
                        QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside LIMIT 2"),
                        {AMatchId});
    case TOpentype::otLastTwo:
        return OpenRows(AConnection, SelectLastLeg, {AMatchId});
    case TOpentype::otLegNum:
        return OpenRows(
            AConnection,
            QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum=? ORDER BY FLegnum,FScoreside"),
            {AMatchId, ALegnum});
    // otSetNum has no query of its own and gets all legs, like otAll.
    case TOpentype::otAll:
    case TOpentype::otSetNum:
        break;
    }
    return OpenRows(AConnection, SelectMatchLegs, {AMatchId});
}

bool TQovSavedlegsData::OpenByIds(int AMatchId, int APlayer1, int APlayer2, DbConnection& AConnection)
{
    // The sort by leg and side is kept here as well, since the same walk reads the result.
    return OpenRows(AConnection,
                    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId IN (?,?) "
                                   "ORDER BY FLegnum,FScoreside"),
                    {AMatchId, APlayer1, APlayer2});
}

bool TQovSavedlegsData::OpenByLegnums(int AMatchId, int APlayer1, int APlayer2, int AFrom, int ATo,
                                      DbConnection& AConnection)
{
    // BETWEEN includes both ends, so AFrom 2 and ATo 4 give legs 2, 3 and 4.
    return OpenRows(AConnection,
                    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId IN (?,?) "
                                   "AND FLegnum BETWEEN ? AND ?  ORDER BY FLegnum,FScoreside"),
                    {AMatchId, APlayer1, APlayer2, AFrom, ATo});
}

void TQovSavedlegsData::FillData()
{
    if (Eof())
        return;
    // Rows count from 1, so odd rows are left sides and even rows right sides. Starting on row 1,
    // the left side is read, the query moves to row 2 and the right side is read there; the query
    // then rests on row 2.
    if (FQuery.RecNo() % 2 == 1) {
        FLeftside.FillData(FQuery);
        // A left row without its right row is the last row: the walk ends
        // there instead of handing out a pair with the leg before's right side.
        FQuery.Next();
    }
    if (!FQuery.Eof() && FQuery.RecNo() % 2 == 0)
        FRightside.FillData(FQuery);
    FLegnum = FLeftside.LegNum;
    // The sets won by both sides together: 2 and 1 give 3.
    FSetnum = FLeftside.SetsWon + FRightside.SetsWon;
    FGameformatLeft = FLeftside.GameFormat;
    FGameformatRight = FRightside.GameFormat;
}

void TQovSavedlegsData::Next()
{
    if (Eof())
        return;
    // FillData rests on the right row of a pair, so one step reaches the next left row: from row 2
    // to 3, and FillData then ends on 4.
    FQuery.Next();
    FillData();
}

void TQovSavedlegsData::Prior()
{
    if (!FQuery.Active() || FQuery.RecNo() <= 1)
        return;
    FQuery.Prior();
    FillData();
}

void TQovSavedlegsData::FillLegswon(int AMatchId, int ATo, DbConnection& AConnection)
{
    // An ATo of 0 or less takes all legs of the match; otherwise legs 1 to ATo count, with ATo
    // included.
    const bool opened = ATo <= 0
        ? OpenRows(AConnection, SelectMatchLegs, {AMatchId})
        : OpenRows(AConnection,
                   QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum BETWEEN ? AND ?  "
                                  "ORDER BY FLegnum,FScoreside"),
                   {AMatchId, 1, ATo});
    if (!opened)
        return;
    for (FQuery.First(); !FQuery.Eof(); FQuery.Next()) {
        DbFieldReader row(FQuery, FReadCache);
        // A side with no points left has won its leg. Left sides with 0, 32 and 0 points left
        // against right sides with 40, 0 and 16 give 2 legs to the left and 1 to the right.
        if (row.Integer(col::FPointsleft) != 0)
            continue;
        if (row.Integer(col::FScoreside) == 1)
            ++FRightside.LegsWon;
        else
            ++FLeftside.LegsWon;
    }
    // The walk has used up the rows; reading the legs in pairs takes a new open.
    FQuery.Close();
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

void TQovSingleplayers::FreeAdoQuery()
{
    // The query is a member and is merely closed, so Open can use it again.
    FQuery.Close();
}

void TQovSingleplayers::LoadSide(TQovPlayer& APlayer, int AMatchId, int APlayerId)
{
    // An unregistered player stays empty; his statistics are still read.
    static_cast<void>(APlayer.LoadPlayerFromDatabase(APlayerId));
    // Must come after the load, which clears the statistics together with the player. The
    // connection is the one that Open gave to FQuery.
    APlayer.PlayerStats().FillPlayerstats(AMatchId, APlayerId, *FQuery.Connection(), true);
}

bool TQovSingleplayers::Open(int AMatchId, DbConnection& AConnection)
{
    // Everything is reset before the search, so a match without stored legs leaves no data of the
    // match before.
    Clear();
    Matchtype = 0;
    Gametype = 0;
    Legsplayed = 0;
    Setsplayed = 0;
    BestofLegs = 0;
    BestofSets = 0;
    FQuery.SetConnection(&AConnection);
    // The players need the connection before LoadSide, as they load themselves.
    for (TQovPlayer* player : {FPlayerLeft.get(), FPlayerRight.get()})
        player->SetConnection(&AConnection);
    DbQuery& legs = FQuery;
    if (!legs.Open(SelectLastLeg, {AMatchId}) || legs.IsEmpty())
        return false;
    legs.First();
    // The match data is taken from the first row alone. The rows come with the highest leg first,
    // so its leg number is the number of legs played.
    Gametype = legs.AsInteger(col::FGametype);
    Matchtype = legs.AsInteger(col::FMatchType);
    BestofLegs = legs.AsInteger(col::FBestOfLegs);
    BestofSets = legs.AsInteger(col::FBestOfSets);
    Legsplayed = legs.AsInteger(col::FLegnum);
    // Only the rows of the last leg count: when it was stored for one side
    // only, the second row belongs to an earlier leg.
    for (; !legs.Eof() && legs.AsInteger(col::FLegnum) == Legsplayed; legs.Next()) {
        const int side = legs.AsInteger(col::FScoreside);
        // A row with another side number belongs to neither player and adds no sets.
        if (side != 0 && side != 1)
            continue;
        LoadSide(side == 0 ? *FPlayerLeft : *FPlayerRight, AMatchId, legs.AsInteger(col::FPlayerId));
        // Adds up the sets of both sides: 3 and 2 make 5 sets played.
        Setsplayed += legs.AsInteger(col::FSetsWon);
    }
    legs.Close();
    return true;
}

}  // namespace qov
