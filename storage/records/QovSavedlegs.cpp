/*
 * Stores finished legs in table Savedlegs and reads them back, as single rows, as left and right
 * pairs walked through a match, or as a summary of its last leg. A row passes through FillData,
 * which copies the columns, works out the visits and the checkout, then loads the team entry;
 * splitting the score text waits until ScoreData is called. Pairing rests on the row order of the
 * queries, by leg number and then score side, so that odd rows are left sides and even rows right
 * sides. New rows go through one fixed insert with numbered places, while an existing id is edited
 * by column name. TQovSingleplayers reads the last leg directly and does not use the pair walk.
 */
#include "storage/records/QovSavedlegs.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/stats/ScoreSplitter.h"
#include "platform/DbQuery.h"
#include "platform/DbRowWriter.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovPlayerStats.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qov {

using qov::DbQuery;

namespace savedlegsCol = columns::savedlegs;

namespace {

// Shared by Load, which reads the row, and Save, which edits the row this opens; it selects every
// column so that Save can set any of them by name.
const QString kSelectSavedlegById = QStringLiteral("SELECT * FROM Savedlegs WHERE \nId=:Id");

// The insert of a new row, its columns in the order InsertSavedlegRows binds
// them; made when first used.
const QString& InsertSavedlegSql()
{
    // Built once by the lambda and then returned by reference, so PrepareSavedlegInsert and
    // InsertSavedlegRows use exactly the same text.
    static const QString sql = [] {
        // The position in this list is the number used in Bind: FRowcount is 1, Gridtext is 10,
        // GridtextLen is 40. A column put in the middle shifts every number after it, so change
        // the list and the Bind calls together, and add the column to the list in Save as well.
        const QLatin1StringView columns[] = {
            savedlegsCol::FRowcount,       savedlegsCol::FTonColor,     savedlegsCol::FShowTonColor,
            savedlegsCol::FTonValue,       savedlegsCol::FTonPlusValue, savedlegsCol::FMaxValue,
            savedlegsCol::FAllowEdit,      savedlegsCol::FPlayerName,   savedlegsCol::FCountry,
            savedlegsCol::Gridtext,        savedlegsCol::FPlayerId,     savedlegsCol::FIsSetActive,
            savedlegsCol::FBestOfLegs,     savedlegsCol::FTieBreak,     savedlegsCol::FBestOfSets,
            savedlegsCol::FTotalPoints,    savedlegsCol::FTotalDarts,   savedlegsCol::FLegswon,
            savedlegsCol::FSetsWon,        savedlegsCol::FDartsUsed,    savedlegsCol::FTotalInLeg,
            savedlegsCol::FGameFormat,     savedlegsCol::FGametype,     savedlegsCol::FMatchType,
            savedlegsCol::FLegStartPoints, savedlegsCol::FCurrentpos,   savedlegsCol::FPointsleft,
            savedlegsCol::FHighestOutshot, savedlegsCol::FBestLeg,      savedlegsCol::FTonplus,
            savedlegsCol::FMaximums,       savedlegsCol::FTons,         savedlegsCol::FGameShot,
            savedlegsCol::FSide,           savedlegsCol::FScoreside,    savedlegsCol::FMatchId,
            savedlegsCol::FLegnum,         savedlegsCol::FStartedMatch, savedlegsCol::FTeamId,
            savedlegsCol::GridtextLen,
        };
        QStringList names;
        for (const QLatin1StringView column : columns)
            names << column;
        // One question mark is made per name, so the two lists keep the same length: three columns
        // would give VALUES (?,?,?).
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tables::Savedlegs, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
    }();
    return sql;
}

// Every leg of a match, both sides of each leg in turn.
const QString SelectMatchLegs = QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside");
// Both sides of the last stored leg of a match.
const QString SelectLastLeg =
    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum DESC,FScoreside LIMIT 2");

}  // namespace

// Clear is needed even for a new object, because SLMaximum is asked for at run time.
TQovSavedlegs::TQovSavedlegs()
{
    Clear();
}

// Defined here, where the pair, team and splitter types are complete; the header only declares
// them, and unique_ptr needs the full type to delete its object.
TQovSavedlegs::~TQovSavedlegs() = default;

// Copies the state alone: Scores, Checkout and DartsForCheckout stay empty or 0, and no split of
// GridText is pending. That is enough for Save, which writes none of these.
TQovSavedlegs::TQovSavedlegs(const TSavedLegState& AState)
    : TSavedLegState(AState)
{
}

// The players are copied once, when the pair is made. A later change of PairPlayers does not reach
// an existing pair.
TQovPairs& TQovSavedlegs::Pair() const
{
    if (!FPair) {
        FPair = std::make_unique<TQovPairs>();
        FPair->SetPlayer(0, PairPlayers[0]);
        FPair->SetPlayer(1, PairPlayers[1]);
    }
    return *FPair;
}

// Takes over TeamPlayers only when the entry is made. LoadTeamEntry goes the other way and copies
// the ids from the filled entry back to TeamPlayers.
TQovTeamData& TQovSavedlegs::Team() const
{
    if (!FTeam) {
        FTeam = std::make_unique<TQovTeamData>();
        for (std::size_t i = 0; i < TeamPlayers.size(); ++i)
            FTeam->SetPlayer(int(i), TeamPlayers[i]);
    }
    return *FTeam;
}

// Splits GridText on the first call after a FillData and returns the kept result on later calls. A
// reference held across another FillData still shows the earlier leg until ScoreData is called
// again.
TQovScoresplitter& TQovSavedlegs::ScoreData() const
{
    if (!FScoreData)
        FScoreData = std::make_unique<TQovScoresplitter>(TQovUtil::SuperLeagueMaxValue());
    if (FSplitPending) {
        FSplitPending = false;
        // The splitter is reused from row to row, so the counts of the leg before must go before
        // the new text is split.
        FScoreData->Clear();
        FScoreData->Data().Score = GridText;
        FScoreData->Splitscore(true, true);
    }
    return *FScoreData;
}

void TQovSavedlegs::Clear()
{
    // Assigns only the inherited state, through a reference to the base, since the class itself
    // cannot be copied. SLMaximum belongs to that state and so has to be set after this line.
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
    // Without this, the next ScoreData would run a split although no row has been filled.
    FSplitPending = false;
}

// Three outcomes: true for a filled record, false for an id without a row, and a failure. In the
// last two the record is left clear, so a caller never sees a half-filled leg.
Result<bool> TQovSavedlegs::Load(int AId, DbConnection& AConnection)
{
    Clear();
    DbQuery query(&AConnection);
    if (!query.Open(kSelectSavedlegById, DbParams().bind(QStringLiteral("Id"), AId)))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return false;
    if (const Result<void> filled = FillData(query); !filled) {
        Clear();
        return Failure{filled.error()};
    }
    // A row whose sizes no sheet can hold (a damaged or foreign file) is
    // refused here, before a sheet is sized by it.
    if (const QString damaged = SavedLegStateError(*this); !damaged.isEmpty()) {
        Clear();
        return Failure{damaged};
    }
    return true;
}

// Overwrites the record without clearing it first, so that one object can serve a whole walk.
// TeamPlayers, the pair and the team entry therefore carry over from the row before unless Clear
// is called.
Result<void> TQovSavedlegs::FillData(const DbQuery& AQuery)
{
    if (AQuery.IsEmpty() || AQuery.Eof())
        return {};
    DbFieldReader row(AQuery, FReadCache);
    Id = row.Integer(savedlegsCol::Id);
    TieBreak = row.Boolean(savedlegsCol::FTieBreak);
    AllowEdit = row.Boolean(savedlegsCol::FAllowEdit);
    ShowTonColor = row.Boolean(savedlegsCol::FShowTonColor);
    StartedMatch = row.Boolean(savedlegsCol::FStartedMatch);
    Side = row.Boolean(savedlegsCol::FSide);
    GameShot = row.Boolean(savedlegsCol::FGameShot);
    IsSetActive = row.Boolean(savedlegsCol::FIsSetActive);
    CurrentPos = row.Integer(savedlegsCol::FCurrentpos);
    SetsWon = row.Integer(savedlegsCol::FSetsWon);
    TonPlus = row.Integer(savedlegsCol::FTonplus);
    LegsWon = row.Integer(savedlegsCol::FLegswon);
    Maximums = row.Integer(savedlegsCol::FMaximums);
    TotalDarts = row.Integer(savedlegsCol::FTotalDarts);
    PointsLeft = row.Integer(savedlegsCol::FPointsleft);
    MatchId = row.Integer(savedlegsCol::FMatchId);
    TotalInLeg = row.Integer(savedlegsCol::FTotalInLeg);
    BestLeg = row.Integer(savedlegsCol::FBestLeg);
    GameType = row.Integer(savedlegsCol::FGametype);
    LegStartPoints = row.Integer(savedlegsCol::FLegStartPoints);
    BestOfSets = row.Integer(savedlegsCol::FBestOfSets);
    DartsUsed = row.Integer(savedlegsCol::FDartsUsed);
    TotalPoints = row.Integer(savedlegsCol::FTotalPoints);
    Scoreside = row.Integer(savedlegsCol::FScoreside);
    TonColor = row.Integer(savedlegsCol::FTonColor);
    MatchType = row.Integer(savedlegsCol::FMatchType);
    HighestOutshot = row.Integer(savedlegsCol::FHighestOutshot);
    GameFormat = row.Integer(savedlegsCol::FGameFormat);
    TeamId = row.Integer(savedlegsCol::FTeamId);
    Tons = row.Integer(savedlegsCol::FTons);
    LegNum = row.Integer(savedlegsCol::FLegnum);
    RowCount = row.Integer(savedlegsCol::FRowcount);
    BestOfLegs = row.Integer(savedlegsCol::FBestOfLegs);
    PlayerId = row.Integer(savedlegsCol::FPlayerId);
    PlayerName = row.String(savedlegsCol::FPlayerName);
    GridText = row.String(savedlegsCol::Gridtext);
    Country = row.String(savedlegsCol::FCountry);
    // The thresholds are not read from the row: they are set to the same 100, 140 and 180 that
    // both ways of saving write.
    TonValue = 100;
    TonPlusValue = 140;
    MaxValue = 180;

    // Reset for each row, because the record is reused: a losing row read after a winning one
    // would otherwise keep the winner's checkout.
    Checkout = 0;
    DartsForCheckout = 0;
    const std::vector<int> visits = TQovScoresplitter::VisitScores(GridText);
    Scores = TQovScoresplitter::VisitTexts(visits);
    // Marks any earlier split as out of date; ScoreData does the work when it is needed.
    FSplitPending = true;
    // Relies on PointsLeft, read above. With no points left and the visits 180, 180 and 141,
    // Checkout becomes 141; a side with points left keeps 0 for both values.
    if (WonThisLeg()) {
        // The checkout is the leg's last visit; none when the text holds none.
        Checkout = visits.empty() ? 0 : visits.back();
        DartsForCheckout = qov::TQovUtil::DartsInCheckout(DartsUsed);
    }

    // Comes last because it needs Country, GameType and TeamId of this row.
    return LoadTeamEntry(AQuery);
}

// Looks up the team by name, then fills the entry with its players for the game types played by
// teams, and last copies their ids into TeamPlayers. Other game types end after the name lookup
// and leave TeamPlayers as it was.
Result<void> TQovSavedlegs::LoadTeamEntry(const DbQuery& AQuery)
{
    TQovTeamData& entry = Team();
    // An entry that already has an id is kept, which spares the lookups for the further rows of a
    // walk. To read the rows of another team with the same object, call Clear first.
    if (entry.Id() != 0)
        return {};
    entry.SetConnection(*AQuery.Connection());
    // The text in Country serves here as the name of the team to look for. Only a failed read
    // stops the fill; a result of false is let through.
    if (!Country.isEmpty()) {
        TTeam found;
        found.SetConnection(*AQuery.Connection());
        found.SetTeamName(Country);
        if (const Result<bool> read = found.LoadTeam(TLoadTeamBy::ltLoadByName); !read)
            return Failure{read.error()};
        // Copies four values into the team object the entry owns, leaving the rest of that object
        // alone.
        TTeam& team = entry.Team();
        team.SetTeamName(found.TeamName());
        team.SetTeamShort(found.TeamShort());
        team.SetId(found.Id());
        team.SetDisplay(found.Display());
    }
    Result<void> filled;
    // The game type decides in which form TeamId is read: gtTeam and gtSixNations as
    // stFourFiveplayers, the county, league and cup types as stCountySuperLeague.
    switch (GameTypeFromOrdinal(GameType)) {
    case TGameType::gtTeam:
    case TGameType::gtSixNations:
        filled = entry.FillTheTeam(TeamId, TSaveTeamtype::stFourFiveplayers, true);
        break;
    case TGameType::gtCounty:
    case TGameType::gtSuperLeague:
    case TGameType::gtCelticCup:
    case TGameType::gtSuperLeaguePairs:
        filled = entry.FillTheTeam(TeamId, TSaveTeamtype::stCountySuperLeague, true);
        break;
    default:
        return {};
    }
    if (!filled)
        return filled;
    // Brings the ids back into the plain state, so that they can be read from the record without
    // going through the entry.
    for (std::size_t i = 0; i < TeamPlayers.size(); ++i)
        TeamPlayers[i] = entry.Player(int(i))->PlayerId();
    return {};
}

// Id 0 goes straight to the insert; any other id is looked up first and its row edited, or a row
// appended when none is found. The record's own Id member is neither used nor updated, so the
// caller must keep the returned id.
Result<int> TQovSavedlegs::Save(int AId, DbConnection& AConnection)
{
    if (AId == 0) {
        // A new row at once: there is no row to look for, and the caller
        // needs only its id back.
        const TSavedLegState* row = this;
        if (const Result<void> added = InsertSavedlegRows(AConnection, std::span(&row, 1)); !added)
            return Failure{added.error()};
        // Must be read before anything else is inserted on this connection, since it tells the id
        // of the latest insert.
        return static_cast<int>(AConnection.LastInsertId());
    }
    // Set by column name, so the order is free here, unlike in InsertSavedlegRows. Id is not among
    // the values: when a row is appended, its id is the one Post returns and need not equal AId.
    std::vector<std::pair<QLatin1StringView, QVariant>> values = {
        {savedlegsCol::FRowcount, RowCount},
        {savedlegsCol::FTonColor, TonColor},
        {savedlegsCol::FShowTonColor, ShowTonColor},
        {savedlegsCol::FTonValue, 100},
        {savedlegsCol::FTonPlusValue, 140},
        {savedlegsCol::FMaxValue, 180},
        {savedlegsCol::FAllowEdit, AllowEdit},
        {savedlegsCol::FPlayerName, PlayerName},
        {savedlegsCol::FCountry, Country},
        {savedlegsCol::Gridtext, GridText},
        {savedlegsCol::FPlayerId, PlayerId},
        {savedlegsCol::FIsSetActive, IsSetActive},
        {savedlegsCol::FBestOfLegs, BestOfLegs},
        {savedlegsCol::FTieBreak, TieBreak},
        {savedlegsCol::FBestOfSets, BestOfSets},
        {savedlegsCol::FTotalPoints, TotalPoints},
        {savedlegsCol::FTotalDarts, TotalDarts},
        {savedlegsCol::FLegswon, LegsWon},
        {savedlegsCol::FSetsWon, SetsWon},
        {savedlegsCol::FDartsUsed, DartsUsed},
        {savedlegsCol::FTotalInLeg, TotalInLeg},
        {savedlegsCol::FGameFormat, GameFormat},
        {savedlegsCol::FGametype, GameType},
        {savedlegsCol::FMatchType, MatchType},
        {savedlegsCol::FLegStartPoints, LegStartPoints},
        {savedlegsCol::FCurrentpos, CurrentPos},
        {savedlegsCol::FPointsleft, PointsLeft},
        {savedlegsCol::FHighestOutshot, HighestOutshot},
        {savedlegsCol::FBestLeg, BestLeg},
        {savedlegsCol::FTonplus, TonPlus},
        {savedlegsCol::FMaximums, Maximums},
        {savedlegsCol::FTons, Tons},
        {savedlegsCol::FGameShot, GameShot},
        {savedlegsCol::FSide, Side},
        {savedlegsCol::FScoreside, Scoreside},
        {savedlegsCol::FMatchId, MatchId},
        {savedlegsCol::FLegnum, LegNum},
        {savedlegsCol::FStartedMatch, StartedMatch},
        {savedlegsCol::FTeamId, TeamId},
    };
    // A mark and not a count of characters: the text "60;441;" stores 1, not 7.
    if (!GridText.isEmpty())
        values.emplace_back(savedlegsCol::GridtextLen, 1);
    DbQuery q(&AConnection);
    if (!q.Open(kSelectSavedlegById, DbParams().bind(QStringLiteral("Id"), AId)))
        return WriteFailed(q.LastError());
    // Edits the row the query found, or starts a new one when the result is empty; nothing is
    // written before Post.
    q.EditOrAppend();
    for (const auto& [column, value] : values)
        q.SetValue(column, value);
    const std::optional<qint64> id = q.Post();
    if (!id)
        return WriteFailed(q.LastError());
    return static_cast<int>(*id);
}

// --- Both sides of the legs of a match -------------------------------------------

TQovSavedlegsData::TQovSavedlegsData() = default;

TQovSavedlegsData::~TQovSavedlegsData() = default;

// Checks Active first, so a loop over data that was never opened, or was closed by FillLegswon,
// ends at once.
bool TQovSavedlegsData::Eof() const
{
    return !FQuery.Active() || FQuery.Eof();
}

// Clears the two records only. The opened rows, the position in them and the values of Rows,
// Legnum and Setnum stay.
void TQovSavedlegsData::Clear()
{
    FLeftside.Clear();
    FRightside.Clear();
}

Result<void> TQovSavedlegsData::OpenRows(DbConnection& AConnection, const QString& ASql,
                                         std::initializer_list<QVariant> AValues)
{
    // Set to 0 before the query runs, so that a failed opening does not leave the count of the one
    // before.
    FRows = 0;
    FQuery.SetConnection(&AConnection);
    if (!FQuery.Open(ASql, qov::DbParams(AValues)))
        return Failure{FQuery.LastError()};
    // Whole pairs only: five rows count as two legs.
    FRows = FQuery.RecordCount() / 2;
    return {};
}

// Each choice sorts the left side before the right within a leg, which FillData depends on.
// ALegnum matters only for otLegNum.
Result<void> TQovSavedlegsData::Open(int AMatchId, int ALegnum, TOpentype AType, DbConnection& AConnection)
{
    switch (AType) {
    case TOpentype::otFirstTwo:
        return OpenRows(AConnection,
                        QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? ORDER BY FLegnum,FScoreside LIMIT 2"),
                        {AMatchId});
    case TOpentype::otLastTwo:
        // Legs run downwards here but score sides still upwards, so the left row of the last leg
        // comes first.
        return OpenRows(AConnection, SelectLastLeg, {AMatchId});
    case TOpentype::otLegNum:
        return OpenRows(
            AConnection,
            QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum=? ORDER BY FLegnum,FScoreside"),
            {AMatchId, ALegnum});
    case TOpentype::otAll:
    case TOpentype::otSetNum:
        break;
    }
    return OpenRows(AConnection, SelectMatchLegs, {AMatchId});
}

// Both players of a leg must be given: FillData pairs rows by position, and a leg with only one
// matching row would shift the pairs after it.
Result<void> TQovSavedlegsData::OpenByIds(int AMatchId, int APlayer1, int APlayer2, DbConnection& AConnection)
{
    return OpenRows(AConnection,
                    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId IN (?,?) "
                                   "ORDER BY FLegnum,FScoreside"),
                    {AMatchId, APlayer1, APlayer2});
}

// Both ends of the range count: AFrom 3 and ATo 5 give legs 3, 4 and 5. As in OpenByIds, both
// players of each leg are needed.
Result<void> TQovSavedlegsData::OpenByLegnums(int AMatchId, int APlayer1, int APlayer2, int AFrom, int ATo,
                                              DbConnection& AConnection)
{
    return OpenRows(AConnection,
                    QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId IN (?,?) "
                                   "AND FLegnum BETWEEN ? AND ?  ORDER BY FLegnum,FScoreside"),
                    {AMatchId, APlayer1, APlayer2, AFrom, ATo});
}

// Tells the sides apart by the record number, which starts at 1, and not by FScoreside. On row 3
// it fills the left side, moves to row 4, fills the right side and stays there. At the end of the
// rows it succeeds and leaves both sides unchanged.
Result<void> TQovSavedlegsData::FillData()
{
    if (Eof())
        return {};
    if (FQuery.RecNo() % 2 == 1) {
        if (const Result<void> left = FLeftside.FillData(FQuery); !left)
            return left;
        // A left row without its right row is the last row: the walk ends
        // there instead of handing out a pair with the leg before's right side.
        FQuery.Next();
    }
    if (!FQuery.Eof() && FQuery.RecNo() % 2 == 0) {
        if (const Result<void> right = FRightside.FillData(FQuery); !right)
            return right;
    }
    // Taken from the left record, as both rows of a pair share the leg number. The set value is
    // the sum of sets won after this leg: 2 on the left and 1 on the right give 3.
    FLegnum = FLeftside.LegNum;
    FSetnum = FLeftside.SetsWon + FRightside.SetsWon;
    FGameformatLeft = FLeftside.GameFormat;
    FGameformatRight = FRightside.GameFormat;
    return {};
}

Result<void> TQovSavedlegsData::Next()
{
    if (Eof())
        return {};
    // FillData left the query on the right row, so one step reaches the next leg's left row: from
    // row 2 to row 3.
    FQuery.Next();
    return FillData();
}

Result<void> TQovSavedlegsData::Prior()
{
    if (!FQuery.Active() || FQuery.RecNo() <= 1)
        return {};
    FQuery.Prior();
    return FillData();
}

// Adds to the LegsWon the sides already hold, so call Clear first for a fresh total. Legs won by
// left, right and left add 2 to the left and 1 to the right. It uses the same query as the walk
// and thus ends a walk in progress.
Result<void> TQovSavedlegsData::FillLegswon(int AMatchId, int ATo, DbConnection& AConnection)
{
    const Result<void> opened = ATo <= 0
        ? OpenRows(AConnection, SelectMatchLegs, {AMatchId})
        : OpenRows(AConnection,
                   QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FLegnum BETWEEN ? AND ?  "
                                  "ORDER BY FLegnum,FScoreside"),
                   {AMatchId, 1, ATo});
    if (!opened)
        return opened;
    for (FQuery.First(); !FQuery.Eof(); FQuery.Next()) {
        DbFieldReader row(FQuery, FReadCache);
        // Only the winner's row has no points left, so each won leg is counted once.
        if (row.Integer(savedlegsCol::FPointsleft) != 0)
            continue;
        // Every score side other than 1 counts as left.
        if (row.Integer(savedlegsCol::FScoreside) == 1)
            ++FRightside.LegsWon;
        else
            ++FLeftside.LegsWon;
    }
    // Eof is true from here on, and a new opening is needed before the next walk.
    FQuery.Close();
    return {};
}

// --- The players of a singles match ------------------------------------------------

TQovSingleplayers::TQovSingleplayers()
    : FPlayerLeft(std::make_unique<TQovPlayer>()), FPlayerRight(std::make_unique<TQovPlayer>())
{
}

// Defined here because TQovPlayer is complete only in this file's includes, as unique_ptr
// requires.
TQovSingleplayers::~TQovSingleplayers() = default;

void TQovSingleplayers::Clear()
{
    FPlayerLeft->Clear();
    FPlayerRight->Clear();
}

// Open closes the query itself after reading a stored leg; when it finds none, the query stays
// open until this call or the next Open.
void TQovSingleplayers::FreeAdoQuery()
{
    FQuery.Close();
}

// Both results are dropped on purpose, so a missing player or unread statistics never make Open
// fail. Uses the connection of FQuery, which Open must have set before.
void TQovSingleplayers::LoadSide(TQovPlayer& APlayer, int AMatchId, int APlayerId)
{
    // An unregistered player stays empty; his statistics are still read.
    static_cast<void>(APlayer.LoadPlayerFromDatabase(APlayerId));
    static_cast<void>(APlayer.PlayerStats().FillPlayerstats(AMatchId, APlayerId, *FQuery.Connection(), true));
}

Result<bool> TQovSingleplayers::Open(int AMatchId, DbConnection& AConnection)
{
    Clear();
    // Reset before the query, so that a match without legs, or a failed read, does not show the
    // format of the match opened before.
    Matchtype = 0;
    Gametype = 0;
    Legsplayed = 0;
    Setsplayed = 0;
    BestofLegs = 0;
    BestofSets = 0;
    FQuery.SetConnection(&AConnection);
    // The players need their connection before LoadSide asks them to read from the database.
    for (TQovPlayer* player : {FPlayerLeft.get(), FPlayerRight.get()})
        player->SetConnection(AConnection);
    DbQuery& legs = FQuery;
    if (!legs.Open(SelectLastLeg, {AMatchId}))
        return Failure{legs.LastError()};
    if (legs.IsEmpty())
        return false;
    legs.First();
    Gametype = legs.AsInteger(savedlegsCol::FGametype);
    Matchtype = legs.AsInteger(savedlegsCol::FMatchType);
    BestofLegs = legs.AsInteger(savedlegsCol::FBestOfLegs);
    BestofSets = legs.AsInteger(savedlegsCol::FBestOfSets);
    // Must be set before the loop, whose condition compares each row with it. If leg 7 has only a
    // left row, the second row read is from leg 6 and ends the loop.
    Legsplayed = legs.AsInteger(savedlegsCol::FLegnum);
    // Only the rows of the last leg count: when it was stored for one side
    // only, the second row belongs to an earlier leg.
    for (; !legs.Eof() && legs.AsInteger(savedlegsCol::FLegnum) == Legsplayed; legs.Next()) {
        const int side = legs.AsInteger(savedlegsCol::FScoreside);
        // A row with another score side belongs to neither player, and its sets are not counted
        // either.
        if (side != 0 && side != 1)
            continue;
        LoadSide(side == 0 ? *FPlayerLeft : *FPlayerRight, AMatchId, legs.AsInteger(savedlegsCol::FPlayerId));
        // Each row holds the sets of its own side, so the sum covers both: 2 and 1 give 3.
        Setsplayed += legs.AsInteger(savedlegsCol::FSetsWon);
    }
    legs.Close();
    return true;
}

void PrepareSavedlegInsert(DbConnection& AConnection)
{
    AConnection.Prepare(InsertSavedlegSql());
}

// Stops at the first refused row and does not take back the rows already added; a caller that
// needs all or none must wrap the call in a transaction. The pointers in ARows must not be null.
Result<void> InsertSavedlegRows(DbConnection& AConnection, std::span<const TSavedLegState* const> ARows)
{
    if (ARows.empty())
        return {};
    // One writer serves all the rows, and each round binds all 40 places again before Execute, so
    // no value of the row before remains.
    DbRowWriter insert(AConnection, InsertSavedlegSql());
    for (const TSavedLegState* row : ARows) {
        insert.Bind(1, row->RowCount).Bind(2, row->TonColor).BindFlag(3, row->ShowTonColor);
        // The thresholds are written as constants, whatever the state holds, just as Save does for
        // an existing row.
        insert.Bind(4, 100).Bind(5, 140).Bind(6, 180).BindFlag(7, row->AllowEdit);
        insert.Bind(8, row->PlayerName).Bind(9, row->Country).Bind(10, row->GridText).Bind(11, row->PlayerId);
        insert.BindFlag(12, row->IsSetActive).Bind(13, row->BestOfLegs).BindFlag(14, row->TieBreak);
        insert.Bind(15, row->BestOfSets).Bind(16, row->TotalPoints).Bind(17, row->TotalDarts);
        insert.Bind(18, row->LegsWon).Bind(19, row->SetsWon).Bind(20, row->DartsUsed).Bind(21, row->TotalInLeg);
        insert.Bind(22, row->GameFormat).Bind(23, row->GameType).Bind(24, row->MatchType);
        insert.Bind(25, row->LegStartPoints).Bind(26, row->CurrentPos).Bind(27, row->PointsLeft);
        insert.Bind(28, row->HighestOutshot).Bind(29, row->BestLeg).Bind(30, row->TonPlus);
        insert.Bind(31, row->Maximums).Bind(32, row->Tons).BindFlag(33, row->GameShot).BindFlag(34, row->Side);
        insert.Bind(35, row->Scoreside).Bind(36, row->MatchId).Bind(37, row->LegNum);
        insert.BindFlag(38, row->StartedMatch).Bind(39, row->TeamId);
        // The length mark of a row with a text; the column's own 0 without.
        insert.Bind(40, row->GridText.isEmpty() ? 0 : 1);
        if (!insert.Execute())
            return WriteFailed(AConnection.LastError());
    }
    return {};
}

}  // namespace qov
