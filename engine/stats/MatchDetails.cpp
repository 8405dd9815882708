/*
 * Builds the table of one stored match row by row: totals, player figures, darts and shots texts
 * and, where the match has them, set results. FillMatchDetails clears the table, loads the match
 * record and picks a layout function by game type, then by match type. A layout function loads
 * both sides with their statistics, sets the columns and the row count, and then places rows
 * through the shared row builders. Row counts and row positions are computed separately, so a
 * block that gains a row must be changed in both. Errors travel back as Failure, and a layout's
 * success value is the extra window height.
 */
#include "engine/stats/MatchDetails.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovUtil.h"
#include "engine/play/PlayStats.h"
#include "platform/DelphiFormat.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovMatchFigures.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The places of the figures in a row: the first column of the averages, and
// whether the first-nine average has its own column ("N/A" where it is
// shown but not known).
enum class TNine { None, Figure, NotKnown };

// In Delphi's format syntax the 2 in "%2f" is a minimum width and not a precision, so the number
// of decimals is the formatter's default.
QString Decimal(double AValue)
{
    return Format(u"%2f"_s, {AValue});
}

// Ave, Ave3, [ScAve], Tons, Ton+, Max and TAve of the figures from column
// AFirst on.
void PutFigures(TDetailsTable& ATable, int ARow, int AFirst, const TQovPlayerStats& AStats, TNine ANine)
{
    // The running column keeps the order fixed while ANine decides whether one more column is put
    // in. From column 3 on, TNine::Figure fills 3 to 9 and TNine::None fills 3 to 8, so the choice
    // must agree with the columns the table was given.
    int col = AFirst;
    ATable.SetText(col++, ARow, Decimal(TQovUtil::Average(AStats.Points(), AStats.Darts(), 1)));
    ATable.SetText(col++, ARow, Decimal(TQovUtil::Average(AStats.Points(), AStats.Darts(), 3)));
    // The first-nine points are spread over nine darts for each leg played: 900 points in 5 legs
    // are averaged over 45 darts. With TNine::None neither branch runs and the tons move up one
    // column.
    if (ANine == TNine::Figure)
        ATable.SetText(col++, ARow, Decimal(TQovUtil::Average(AStats.Points9(), AStats.Legsplayed() * 9, 1)));
    else if (ANine == TNine::NotKnown)
        ATable.SetText(col++, ARow, u"N/A"_s);
    ATable.SetNumber(col++, ARow, AStats.Tons());
    ATable.SetNumber(col++, ARow, AStats.TonPlus());
    ATable.SetNumber(col++, ARow, AStats.Max());
    // This average is per leg and not per dart, so its divisor is the legs played.
    ATable.SetText(col, ARow, Decimal(TQovUtil::Average(AStats.TotalTons(), AStats.Legsplayed(), 1)));
}

// A team's name unless it is the placeholder "NO TEAM".
QString TeamNameOf(const TTeam& ATeam)
{
    // Only the copy used for comparing is upper-cased: "No Team" is blanked too, while a real name
    // keeps its own spelling.
    return ATeam.TeamName().toUpper() == u"NO TEAM"_s ? QString() : ATeam.TeamName();
}

// The team's display text goes first; its plain name stands in when that text is empty.
QString EntryDisplay(const EntryRecord& AEntry)
{
    return AEntry.Team().Display().isEmpty() ? AEntry.Team().TeamName() : AEntry.Team().Display();
}

// A pair without a display text is named after its players, joined by a slash. Both places are
// then dereferenced, so the pair must have been filled before.
QString PairDisplay(const TQovPairs& APair)
{
    if (!APair.Team().Display().isEmpty())
        return APair.Team().Display();
    return APair.Player(0)->PName() + u'/' + APair.Player(1)->PName();
}

// The result bounds the loops over Player(i) and Pair(i), which dereference what they get. With 5
// players and AMost 3 it is 3, a negative count becomes 0, and it cannot pass MaxMembers. AMost
// must not be negative, because std::clamp needs a lower bound that does not exceed the upper one.
int Members(const TQovTeamData& ATeam, int AMost = TQovTeamData::MaxMembers)
{
    return std::clamp(ATeam.Players(), 0, std::min(AMost, TQovTeamData::MaxMembers));
}

// --- Row builders -------------------------------------------------------------------------

void SetPlayerTotalRow(TDetailsTable& ATable, const TQovPlayer& APlayer, int ARow, int AResult)
{
    ATable.SetText(0, ARow, APlayer.PName());
    ATable.SetText(1, ARow, TeamNameOf(APlayer.Team()));
    ATable.SetNumber(2, ARow, AResult);
    // With the first-nine average the figures take columns 3 to 9, which leaves column 10 for the
    // value FillSinglesDetails writes after this row is set.
    PutFigures(ATable, ARow, 3, APlayer.PlayerStats(), TNine::Figure);
}

// Has the same first three columns as a player's total row, but no first-nine average, so its
// figures end at column 8.
void SetPairTotalRow(TDetailsTable& ATable, const TQovPairs& APair, int ARow, int AResult)
{
    ATable.SetText(0, ARow, PairDisplay(APair));
    ATable.SetText(1, ARow, TeamNameOf(APair.Team()));
    ATable.SetNumber(2, ARow, AResult);
    PutFigures(ATable, ARow, 3, APair.PlayerStats(), TNine::None);
}

// A team needs no separate team column, so the result sits in column 1 and the figures start at 2,
// one place earlier than in the player and pair rows.
void SetTeamTotalRow(TDetailsTable& ATable, const TQovTeamData& ATeam, int ARow, int AResult)
{
    ATable.SetText(0, ARow, EntryDisplay(ATeam));
    ATable.SetNumber(1, ARow, AResult);
    PutFigures(ATable, ARow, 2, ATeam.Stats(), TNine::Figure);
}

// Uses the same columns as SetTeamTotalRow with "N/A" for the first-nine average. TNine::None
// would not do here, as it would put the tons under the heading of that average.
void SetPairsTeamTotalRow(TDetailsTable& ATable, const TQovTeamData& ATeam, int ARow, int AResult)
{
    ATable.SetText(0, ARow, EntryDisplay(ATeam));
    ATable.SetNumber(1, ARow, AResult);
    PutFigures(ATable, ARow, 2, ATeam.Stats(), TNine::NotKnown);
}

// A side's header row: its display and the column's title, then empty bold
// header cells.
void SetSideHeaderRow(TDetailsTable& ATable, const QString& ADisplay, const QString& AColumn1, int ARow)
{
    ATable.SetHeaderCell(0, ARow, ADisplay, true);
    ATable.SetHeaderCell(1, ARow, AColumn1, true);
    // The loop runs to the table's last column, so SetColumns must have been called before any
    // side header is written.
    for (int col = 2; col < ATable.ColCount(); ++col)
        ATable.SetHeaderCell(col, ARow, QString(), true);
}

// With 3 legs won out of 5 played the text is "3-2" when AWonLost is set and "3" otherwise. Lost
// legs are found by subtraction, so a played leg that was not won counts as lost.
QString LegsWonText(const TQovPlayerStats& AStats, bool AWonLost)
{
    if (!AWonLost)
        return QString::number(AStats.Won());
    return u"%1-%2"_s.arg(AStats.Won()).arg(AStats.Legsplayed() - AStats.Won());
}

// Takes APlayers + 1 rows from AHeader on. APlayers has to come from Members for the same team,
// since each Player(i) is dereferenced without a check.
void SetTeamPlayerRows(TDetailsTable& ATable, const TQovTeamData& ATeam, int AHeader, bool AWonLost, int APlayers)
{
    SetSideHeaderRow(ATable, EntryDisplay(ATeam), u"LegsW"_s, AHeader);
    for (int i = 0; i < APlayers; ++i) {
        const TQovPlayer& player = *ATeam.Player(i);
        const int row = AHeader + 1 + i;
        ATable.SetText(0, row, player.PName());
        ATable.SetText(1, row, LegsWonText(player.PlayerStats(), AWonLost));
        PutFigures(ATable, row, 2, player.PlayerStats(), TNine::Figure);
        ATable.ShadeRow(row, i + 1);
    }
}

// Both players of every pair of the team, one row each; gives the rows.
int SetPairsTeamPlayerRows(TDetailsTable& ATable, const TQovTeamData& ATeam, int AHeader)
{
    SetSideHeaderRow(ATable, EntryDisplay(ATeam), u"LegsW"_s, AHeader);
    // The row starts on the header and is advanced before each player is written, so the
    // difference at the end is the number of player rows: 4 for two pairs, 0 for a team without
    // pairs.
    int row = AHeader;
    for (int i = 0; i < Members(ATeam); ++i) {
        for (int p = 0; p < 2; ++p) {
            const TQovPlayer& player = *ATeam.Pair(i)->Player(p);
            ++row;
            ATable.SetText(0, row, player.PName());
            ATable.SetNumber(1, row, player.PlayerStats().Won());
            PutFigures(ATable, row, 2, player.PlayerStats(), TNine::NotKnown);
            // The first player row passes 2 and the second 3, so the shading falls on the second
            // player of each pair.
            ATable.ShadeRow(row, row - AHeader + 1);
        }
    }
    return row - AHeader;
}

// The side's header, then one row per player with his legs (darts) or shots
// (checkouts) text; the wrapped variant breaks the texts and shades the 2nd,
// 4th ... rows, the plain one the 1st, 3rd ....
void SetTeamPlayerTexts(TDetailsTable& ATable, const TQovTeamData& ATeam, int AHeader, bool AShots, int APlayers,
                        bool AWrapped)
{
    ATable.SetHeaderCell(0, AHeader, EntryDisplay(ATeam), true);
    ATable.SetHeaderCell(1, AHeader, AShots ? u"Shot"_s : u"Darts"_s, true);
    for (int i = 0; i < APlayers; ++i) {
        const TQovPlayer& player = *ATeam.Player(i);
        const int row = AHeader + 1 + i;
        ATable.SetText(0, row, player.PName());
        ATable.SetText(1, row, AShots ? player.PlayerStats().Shotstext() : player.PlayerStats().Legstext());
        if (AWrapped)
            ATable.SetWrap(1, row);
        ATable.ShadeRow(row, AWrapped ? i : i + 1);
    }
}

// A side's darts and shots: its display, a shaded "Darts" row and a "Shot"
// row, each text merged from column 1 and wrapped.
void SetDartsShotRows(TDetailsTable& ATable, const QString& ADisplay, const TQovPlayerStats& AStats, int ARow)
{
    ATable.SetHeaderCell(0, ARow, ADisplay, true);
    ATable.SetHeaderCell(1, ARow, QString(), true);
    ATable.SetText(0, ARow + 1, u"Darts"_s);
    ATable.ShadeRow(ARow + 1, 1);
    ATable.SetText(0, ARow + 2, u"Shot"_s);
    // The row number alone decides between the legs text and the shots text. Together with the
    // header the block takes three rows, which callers rely on when they place the next block at
    // ARow + 3.
    for (int row : {ARow + 1, ARow + 2}) {
        ATable.MergeFromColumn1(row);
        ATable.SetText(1, row, row == ARow + 1 ? AStats.Legstext() : AStats.Shotstext());
        ATable.SetWrap(1, row);
    }
}

// A row merged from column 1: the name and a wrapped text.
void SetTextRow(TDetailsTable& ATable, const QString& AName, const QString& AText, int ARow, int AShade)
{
    ATable.MergeFromColumn1(ARow);
    ATable.SetText(0, ARow, AName);
    ATable.SetText(1, ARow, AText);
    ATable.SetWrap(1, ARow);
    ATable.ShadeRow(ARow, AShade);
}

void SetWholeHeaderRow(TDetailsTable& ATable, const QString& AText, int ARow)
{
    ATable.MergeWhole(ARow);
    ATable.SetHeaderCell(0, ARow, AText, true);
}

// Takes two rows, the heading and the merged text under it, and the triples and county layouts
// reserve exactly these two in their row counts.
void SetSetScoresRows(TDetailsTable& ATable, const QString& AText, int ARow)
{
    SetWholeHeaderRow(ATable, u"Set scores"_s, ARow);
    ATable.MergeWhole(ARow + 1);
    ATable.SetText(0, ARow + 1, AText);
    ATable.ShadeRow(ARow + 1, 1);
}

// Rows "Set Averages", the two sides' averages per set, "Set Scores" and the
// set results, from ARow.
void SetSetRows(TDetailsTable& ATable, const QString& ALeft, const QString& ALeftText, const QString& ARight,
                const QString& ARightText, const QString& AResults, int ARow)
{
    // The block takes five rows, ARow to ARow + 4. That is the difference between the row counts
    // with and without sets in the singles layout (14 and 9) and in the pairs layout (20 and 15).
    SetWholeHeaderRow(ATable, u"Set Averages"_s, ARow);
    SetTextRow(ATable, ALeft, ALeftText, ARow + 1, 0);
    SetTextRow(ATable, ARight, ARightText, ARow + 2, 1);
    SetWholeHeaderRow(ATable, u"Set Scores"_s, ARow + 3);
    ATable.MergeWhole(ARow + 4);
    ATable.SetText(0, ARow + 4, AResults);
}

// Reads the set results of the match and gives them as one text. AResult is an optional second
// output for the left and right score; it is written only after a successful read, so on failure
// the caller's value is untouched.
Result<QString> SetResultsText(int AMatchId, DbConnection& AConnection, TSets* AResult = nullptr)
{
    TQovSetsResults sets;
    if (const Result<void> filled = sets.Fill(AMatchId, AConnection); !filled)
        return Failure{filled.error()};
    if (AResult)
        *AResult = sets.GetMatchresult();
    return sets.GetSetResultstext();
}

// Each side's averages per set.
Result<std::pair<QString, QString>> SetAverages(int AMatchId, int ALeftId, int ARightId, DbConnection& AConnection)
{
    // Each text is written straight into its half of the pair, and a failure on either side
    // discards both.
    std::pair<QString, QString> texts;
    if (const Result<void> left = SetAveragesText(AMatchId, ALeftId, texts.first, AConnection); !left)
        return Failure{left.error()};
    if (const Result<void> right = SetAveragesText(AMatchId, ARightId, texts.second, AConnection); !right)
        return Failure{right.error()};
    return texts;
}

// --- Layouts ---------------------------------------------------------------------------------

Result<int> FillSinglesDetails(const TQovMatchlog& AMatch, TDetailsTable& ATable, DbConnection& AConnection)
{
    const int match = AMatch.MatchId;
    Result<std::unique_ptr<TQovPlayer>> leftLoaded = LoadPlayer(AMatch.PlayerLeft, AConnection);
    if (!leftLoaded)
        return Failure{leftLoaded.error()};
    Result<std::unique_ptr<TQovPlayer>> rightLoaded = LoadPlayer(AMatch.PlayerRight, AConnection);
    if (!rightLoaded)
        return Failure{rightLoaded.error()};
    // The two players are owned here until the function returns; the raw pointers in the loop
    // below only borrow them.
    const std::unique_ptr<TQovPlayer> left = leftLoaded.take();
    const std::unique_ptr<TQovPlayer> right = rightLoaded.take();
    for (TQovPlayer* player : {left.get(), right.get()}) {
        if (const Result<void> filled = player->FillPlayerStats(player->PlayerId(), match); !filled)
            return Failure{filled.error()};
        // The extra statistics bring the first-nine points and the legs and shots texts, which the
        // total rows and the rows under "Darts" and "Shot" show, so this call has to come before
        // the table is filled.
        if (const Result<void> extra = player->FillExtraStats(match); !extra)
            return Failure{extra.error()};
    }
    TQovHitsondouble hits;
    if (const Result<void> read = hits.Fill(match, left->PlayerId(), right->PlayerId(), AConnection); !read)
        return Failure{read.error()};

    ATable.SetColumns(SinglesDetailsColumns());
    // Row 0 is not written here; rows 1 and 2 are the totals, 3 to 5 the darts and 6 to 8 the
    // shots, which makes 9. A set match adds rows 9 to 13 for SetSetRows and so needs 14.
    ATable.SetRowCount(AMatch.IsSetMatch ? 14 : 9);
    SetPlayerTotalRow(ATable, *left, 1, AMatch.ResultLeft);
    SetPlayerTotalRow(ATable, *right, 2, AMatch.ResultRight);
    ATable.SetText(10, 1, Decimal(hits.PlayerLeft()));
    ATable.SetText(10, 2, Decimal(hits.PlayerRight()));
    ATable.ShadeRow(2, 1);
    SetWholeHeaderRow(ATable, u"Darts"_s, 3);
    SetTextRow(ATable, left->PName(), left->PlayerStats().Legstext(), 4, 0);
    SetTextRow(ATable, right->PName(), right->PlayerStats().Legstext(), 5, 1);
    SetWholeHeaderRow(ATable, u"Shot"_s, 6);
    SetTextRow(ATable, left->PName(), left->PlayerStats().Shotstext(), 7, 0);
    SetTextRow(ATable, right->PName(), right->PlayerStats().Shotstext(), 8, 1);
    // A match without sets ends here and asks for no extra height. The set queries below are made
    // only for a set match, whose five added rows are answered with a height of 100.
    if (!AMatch.IsSetMatch)
        return 0;
    const Result<QString> results = SetResultsText(match, AConnection);
    if (!results)
        return Failure{results.error()};
    const Result<std::pair<QString, QString>> averages =
        SetAverages(match, left->PlayerId(), right->PlayerId(), AConnection);
    if (!averages)
        return Failure{averages.error()};
    SetSetRows(ATable, left->PName(), averages.value().first, right->PName(), averages.value().second,
               results.value(), 9);
    return 100;
}

// A pair's header row and its two players under it.
void SetPairBlock(TDetailsTable& ATable, const TQovPairs& APair, int AHeader)
{
    ATable.SetHeaderCell(0, AHeader, PairDisplay(APair), true);
    ATable.SetHeaderCell(1, AHeader, QString(), false);
    ATable.SetHeaderCell(2, AHeader, QString(), false);
    // The titles are copied from the table's own columns, so this header follows a change in
    // PairsDetailsColumns. Columns 1 and 2 stay empty because the player rows below merge them for
    // the team name, and the figures start at 3.
    for (int col = 3; col < ATable.ColCount(); ++col)
        ATable.SetHeaderCell(col, AHeader, ATable.Columns()[std::size_t(col)].Header, false);
    for (int p = 0; p < 2; ++p) {
        const int row = AHeader + 1 + p;
        const TQovPlayerStats& stats = APair.Player(p)->PlayerStats();
        ATable.SetText(0, row, APair.Player(p)->PName());
        ATable.MergeColumns1To(row, 2);
        ATable.SetText(1, row, TeamNameOf(APair.Team()));
        PutFigures(ATable, row, 3, stats, TNine::None);
        ATable.ShadeRow(row, p);
    }
}

// Loads both pairs with their statistics, then places fixed blocks: rows 1 and 2 for the totals, 3
// to 5 and 6 to 8 for the players of each pair, 9 to 11 and 12 to 14 for each pair's darts and
// shots. In a set match rows 15 to 19 follow with the averages and results.
Result<int> FillPairsDetails(const TQovMatchlog& AMatch, TDetailsTable& ATable, DbConnection& AConnection)
{
    const int match = AMatch.MatchId;
    Result<std::unique_ptr<TQovPairs>> leftLoaded = LoadPair(AMatch.PlayerLeft, AConnection);
    if (!leftLoaded)
        return Failure{leftLoaded.error()};
    const std::unique_ptr<TQovPairs> left = leftLoaded.take();
    Result<std::unique_ptr<TQovPairs>> rightLoaded = LoadPair(AMatch.PlayerRight, AConnection);
    if (!rightLoaded)
        return Failure{rightLoaded.error()};
    const std::unique_ptr<TQovPairs> right = rightLoaded.take();
    // SetPairBlock later reads the statistics of the two players as well as the pair's own, and
    // this layout makes no other statistics call for them.
    for (TQovPairs* pair : {left.get(), right.get()})
        if (const Result<void> filled = pair->FillPairStats(pair->Id(), match, false); !filled)
            return Failure{filled.error()};

    ATable.SetColumns(PairsDetailsColumns());
    ATable.SetRowCount(AMatch.IsSetMatch ? 20 : 15);
    SetPairTotalRow(ATable, *left, 1, AMatch.ResultLeft);
    SetPairTotalRow(ATable, *right, 2, AMatch.ResultRight);
    ATable.ShadeRow(2, 1);
    SetPairBlock(ATable, *left, 3);
    SetPairBlock(ATable, *right, 6);
    SetDartsShotRows(ATable, PairDisplay(*left), left->PlayerStats(), 9);
    SetDartsShotRows(ATable, PairDisplay(*right), right->PlayerStats(), 12);
    if (!AMatch.IsSetMatch)
        return 0;
    const Result<QString> results = SetResultsText(match, AConnection);
    if (!results)
        return Failure{results.error()};
    const Result<std::pair<QString, QString>> averages = SetAverages(match, left->Id(), right->Id(), AConnection);
    if (!averages)
        return Failure{averages.error()};
    SetSetRows(ATable, PairDisplay(*left), averages.value().first, PairDisplay(*right), averages.value().second,
               results.value(), 15);
    return 120;
}

// The legs won by each side of the match.
Result<std::pair<int, int>> LegsWonBySide(int AMatchId, DbConnection& AConnection)
{
    TQovSavedlegsData legs;
    if (const Result<void> filled = legs.FillLegswon(AMatchId, 0, AConnection); !filled)
        return Failure{filled.error()};
    return std::pair{legs.Leftside().LegsWon, legs.Rightside().LegsWon};
}

// The two team totals, each side's players and, for the team-of-four kinds,
// the players' darts and shots and the teams' darts and shots. Gives the
// first row after the players.
int PutTeamRows(TDetailsTable& ATable, const TQovCounties& ATeams, int ALeftPlayers, int ARightPlayers,
                std::pair<int, int> AResult, bool AWonLost)
{
    const TQovTeamData& left = ATeams.Team1();
    const TQovTeamData& right = ATeams.Team2();
    // With 4 players a side the totals are rows 1 and 2, the left header is row 3 with players in
    // 4 to 7, and the right header is row 8 with players in 9 to 12. The last figure row is then
    // 12 and the returned row 13.
    SetTeamTotalRow(ATable, left, 1, AResult.first);
    SetTeamTotalRow(ATable, right, 2, AResult.second);
    ATable.ShadeRow(2, 1);
    SetTeamPlayerRows(ATable, left, 3, AWonLost, ALeftPlayers);
    SetTeamPlayerRows(ATable, right, ALeftPlayers + 4, AWonLost, ARightPlayers);
    ATable.SetLastFigureRow(ALeftPlayers + ARightPlayers + 4);
    return ALeftPlayers + ARightPlayers + 5;
}

// The players' darts and shots of both teams and the teams' own, from row
// AFirst; the rows are merged over the figure columns.
void PutTeamTexts(TDetailsTable& ATable, const TQovCounties& ATeams, int ALeftPlayers, int ARightPlayers, int AFirst,
                  bool AWrapped)
{
    // The merging runs to the table's last row, so the row count must be final before this is
    // called.
    for (int row = AFirst; row < ATable.RowCount(); ++row)
        ATable.MergeColumns1To(row, 9);
    const TQovTeamData& left = ATeams.Team1();
    const TQovTeamData& right = ATeams.Team2();
    int row = AFirst;
    // The first pass writes the darts of both sides and the second their shots, each block being a
    // header plus its players. With 4 players a side and AFirst 13 the blocks start at rows 13,
    // 18, 23 and 28, and the teams' own rows at 33 and 36.
    for (const bool shots : {false, true}) {
        SetTeamPlayerTexts(ATable, left, row, shots, ALeftPlayers, AWrapped);
        row += ALeftPlayers + 1;
        SetTeamPlayerTexts(ATable, right, row, shots, ARightPlayers, AWrapped);
        row += ARightPlayers + 1;
    }
    SetDartsShotRows(ATable, EntryDisplay(left), left.Stats(), row);
    SetDartsShotRows(ATable, EntryDisplay(right), right.Stats(), row + 3);
}

// Serves both the ordinary team of four and Six Nations. ASixNations changes three things: the
// playing order used for the first-nine figures, the number of places shown, and whether the
// players' texts are wrapped.
Result<int> FillTeamOfFourDetails(const TQovMatchlog& AMatch, bool ASixNations, TDetailsTable& ATable,
                                  DbConnection& AConnection)
{
    const int match = AMatch.MatchId;
    TQovCounties teams;
    teams.SetConnection(AConnection);
    teams.SetTeamtype(TSaveTeamtype::stFourFiveplayers);
    if (const Result<void> loaded = teams.FillTeamsPlayedTheMatch(match); !loaded)
        return Failure{loaded.error()};
    // When no first team was found the function returns before the columns are set, so the caller
    // gets success with an empty table and not an error.
    if (teams.Team1().Id() == 0)
        return 0;
    for (TQovTeamData* team : {&teams.Team1(), &teams.Team2()})
        if (const Result<void> filled = team->FillAllPlayerStats(match); !filled)
            return Failure{filled.error()};
    const TOrdertype order = ASixNations ? TOrdertype::otSixNations : TOrdertype::otFourPlayers;
    if (const Result<void> nine = teams.FillFirst9(match, order); !nine)
        return Failure{nine.error()};
    if (const Result<void> texts = teams.FillLegsShotText(match); !texts)
        return Failure{texts.error()};

    // A side shows the places of its playing order: four, or in Six Nations
    // five for men and three for women.
    const int places = !ASixNations ? 4 : SixNationsTeamSize(PlayerTypeFromIndex(AMatch.Playertype));
    const int left = Members(teams.Team1(), places);
    const int right = Members(teams.Team2(), places);
    ATable.SetColumns(TeamDetailsColumns());
    // Each player has three rows: figures, darts and shots. The other 15 are row 0, two totals,
    // six side headers and six rows for the teams' own darts and shots, so 4 players a side give
    // 39 rows.
    ATable.SetRowCount(3 * (left + right) + 15);
    const std::pair<int, int> won{teams.Team1().Stats().Won(), teams.Team2().Stats().Won()};
    const int texts = PutTeamRows(ATable, teams, left, right, won, false);
    PutTeamTexts(ATable, teams, left, right, texts, ASixNations);
    return 0;
}

// The entry's first-nine points and legs and shots texts are its own: they
// are read from its stored legs through its first player's record.
Result<void> FillTriplesTeamExtras(TQovTeamData& ATeam, int AMatchId)
{
    TQovPlayer* first = ATeam.Player(0);
    // Without a first player there is no record to read through, so the team gets nothing added
    // and the call still succeeds.
    if (!first)
        return {};
    TQovPlayerStats& stats = first->PlayerStats();
    const int playerId = first->PlayerId();
    const int nine = stats.Points9();
    const QString legs = stats.Legstext();
    const QString shots = stats.Shotstext();
    // The entry's id takes the place of the player's for this one read. It is put back before the
    // outcome is looked at, so a failed read does not leave the player carrying the entry's id.
    first->SetPlayerId(ATeam.Id());
    const Result<void> extra = first->FillExtraStats(AMatchId);
    first->SetPlayerId(playerId);
    // Only what the read added goes to the team: if the player had 120 first-nine points before
    // and 420 after, the team gets 300. The texts are cut at their earlier length in the same way,
    // which works only as long as FillExtraStats appends to them.
    ATeam.Stats().IncPoints9(stats.Points9() - nine);
    ATeam.Stats().AddLegsText(stats.Legstext().mid(legs.size()));
    ATeam.Stats().AddShotsText(stats.Shotstext().mid(shots.size()));
    // The player's own values are put back, otherwise his row in the table would include the
    // points of the whole entry.
    stats.SetPoints9(nine);
    stats.SetLegstext(legs);
    stats.SetShotstext(shots);
    return extra;
}

Result<int> FillTriplesDetails(const TQovMatchlog& AMatch, TDetailsTable& ATable, DbConnection& AConnection)
{
    const int match = AMatch.MatchId;
    TQovCounties teams;
    teams.SetConnection(AConnection);
    // The teams are filled by the entry ids in the match record, whereas the team-of-four layout
    // finds its teams by the match id.
    for (const auto& [team, id] :
         {std::pair{&teams.Team1(), AMatch.PlayerLeft}, std::pair{&teams.Team2(), AMatch.PlayerRight}})
        if (const Result<void> filled = team->FillTheTeam(id, TSaveTeamtype::stTriples, true); !filled)
            return Failure{filled.error()};
    for (TQovTeamData* team : {&teams.Team1(), &teams.Team2()}) {
        if (const Result<void> filled = team->FillAllPlayerStats(match); !filled)
            return Failure{filled.error()};
        if (const Result<void> extra = FillTriplesTeamExtras(*team, match); !extra)
            return Failure{extra.error()};
        // This comes after the extras have been added to the team, so that it works on the
        // completed figures.
        team->AdjustTriplesStats();
    }
    const int left = Members(teams.Team1());
    const int right = Members(teams.Team2());
    ATable.SetColumns(TeamDetailsColumns());
    ATable.SetTag(1);
    // This must equal the row PutTeamRows returns, as the texts are placed from it. With 3 players
    // a side it is 11, which gives 17 rows, or 19 with the two rows of set scores.
    const int b = left + right + 5;
    ATable.SetRowCount(b + (AMatch.IsSetMatch ? 8 : 6));
    TSets sets;
    const Result<QString> results = SetResultsText(match, AConnection, &sets);
    if (!results)
        return Failure{results.error()};
    // A set match shows the sets won by each side, any other triples match the legs won from the
    // team statistics.
    const std::pair<int, int> result = AMatch.IsSetMatch
        ? std::pair{sets.Left, sets.Right}
        : std::pair{teams.Team1().Stats().Won(), teams.Team2().Stats().Won()};
    PutTeamRows(ATable, teams, left, right, result, true);
    SetWholeHeaderRow(ATable, u"Darts"_s, b);
    SetTextRow(ATable, EntryDisplay(teams.Team1()), teams.Team1().Stats().Legstext(), b + 1, 0);
    SetTextRow(ATable, EntryDisplay(teams.Team2()), teams.Team2().Stats().Legstext(), b + 2, 1);
    SetWholeHeaderRow(ATable, u"Shot"_s, b + 3);
    SetTextRow(ATable, EntryDisplay(teams.Team1()), teams.Team1().Stats().Shotstext(), b + 4, 0);
    SetTextRow(ATable, EntryDisplay(teams.Team2()), teams.Team2().Stats().Shotstext(), b + 5, 1);
    if (AMatch.IsSetMatch)
        SetSetScoresRows(ATable, results.value(), b + 6);
    return 0;
}

// Makes no statistics call for the players: their figures are taken as LoadMatchCounties delivers
// them, and only the first-nine figures and the legs and shots texts are added here.
Result<int> FillCountyDetails(const TQovMatchlog& AMatch, TDetailsTable& ATable, DbConnection& AConnection)
{
    const int match = AMatch.MatchId;
    Result<std::unique_ptr<TQovCounties>> loaded = LoadMatchCounties(match, AConnection);
    if (!loaded)
        return Failure{loaded.error()};
    const std::unique_ptr<TQovCounties> teams = loaded.take();
    if (teams->Team1().Id() == 0)
        return 0;
    if (const Result<void> nine = teams->FillFirst9County(match); !nine)
        return Failure{nine.error()};
    if (const Result<void> texts = teams->FillLegsShotText(match); !texts)
        return Failure{texts.error()};
    const int left = Members(teams->Team1());
    const int right = Members(teams->Team2());
    ATable.SetColumns(TeamDetailsColumns());
    ATable.SetTag(1);
    // The player rows end at left + right + 4 and the set scores take the two rows after them.
    // With 6 players a side that is 19 rows, the set scores being 17 and 18.
    ATable.SetRowCount(left + right + 7);
    TSets games;
    const Result<QString> results = SetResultsText(match, AConnection, &games);
    if (!results)
        return Failure{results.error()};
    // The match record chooses what the totals show: the legs won, counted from the saved legs, or
    // the score that came with the set results.
    const Result<std::pair<int, int>> result =
        AMatch.Showtotallegs ? LegsWonBySide(match, AConnection) : std::pair{games.Left, games.Right};
    if (!result)
        return Failure{result.error()};
    const int next = PutTeamRows(ATable, *teams, left, right, result.value(), true);
    SetSetScoresRows(ATable, results.value(), next);
    return 0;
}

// Reads the match record again with FTeamId, where FillMatchDetails used FPlayerId, and passes its
// PlayerLeft and PlayerRight on as team ids. That is why it takes the match id and not the
// caller's record.
Result<int> FillSuperLeaguePairsDetails(int AMatchId, TDetailsTable& ATable, DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovMatchlog>> loaded = LoadMatchlog(AMatchId, AConnection, true, u"FTeamId"_s);
    if (!loaded)
        return Failure{loaded.error()};
    const TQovMatchlog& match = *loaded.value();
    Result<std::unique_ptr<TQovTeamData>> leftLoaded =
        FillTeamData(match.PlayerLeft, true, TSaveTeamtype::stSuperLeaguePairs, AConnection);
    if (!leftLoaded)
        return Failure{leftLoaded.error()};
    const std::unique_ptr<TQovTeamData> left = leftLoaded.take();
    Result<std::unique_ptr<TQovTeamData>> rightLoaded =
        FillTeamData(match.PlayerRight, true, TSaveTeamtype::stSuperLeaguePairs, AConnection);
    if (!rightLoaded)
        return Failure{rightLoaded.error()};
    const std::unique_ptr<TQovTeamData> right = rightLoaded.take();
    for (TQovTeamData* team : {left.get(), right.get()})
        if (const Result<void> filled = team->FillAllPairsStats(AMatchId); !filled)
            return Failure{filled.error()};
    const Result<QString> results = SetResultsText(AMatchId, AConnection);
    if (!results)
        return Failure{results.error()};

    // Members counts pairs here, and each pair has two player rows. Two pairs a side give 4 rows
    // each, so the texts start at row 13 and the table has 24 rows, the last five for the sets.
    const int leftRows = 2 * Members(*left);
    const int rightRows = 2 * Members(*right);
    ATable.SetColumns(TeamDetailsColumns());
    const int texts = leftRows + rightRows + 5;
    ATable.SetRowCount(texts + 11);
    SetPairsTeamTotalRow(ATable, *left, 1, match.ResultLeft);
    SetPairsTeamTotalRow(ATable, *right, 2, match.ResultRight);
    ATable.ShadeRow(2, 1);
    SetPairsTeamPlayerRows(ATable, *left, 3);
    // The right header follows directly on the left side's rows: the left header is row 3 and its
    // players end at leftRows + 3.
    SetPairsTeamPlayerRows(ATable, *right, leftRows + 4);
    ATable.MergeFromColumn1(texts);
    SetDartsShotRows(ATable, EntryDisplay(*left), left->Stats(), texts);
    SetDartsShotRows(ATable, EntryDisplay(*right), right->Stats(), texts + 3);
    // The averages per set come from the teams themselves, so SetAverages is not needed in this
    // layout.
    SetSetRows(ATable, EntryDisplay(*left), left->AveragePrSetText(), EntryDisplay(*right), right->AveragePrSetText(),
               results.value(), texts + 6);
    return 120;
}

}  // namespace

// AKind is both input and output: it is overwritten where a branch below assigns it and otherwise
// keeps the caller's value. After a failure the table must not be used, because a layout can fail
// when its columns and some rows are already in place.
Result<TMatchDetailsFill> FillMatchDetails(int AMatchId, int& AKind, TDetailsTable& ATable, DbConnection& AConnection)
{
    ATable = TDetailsTable();
    const Result<std::unique_ptr<TQovMatchlog>> loaded = LoadMatchlog(AMatchId, AConnection, true, u"FPlayerId"_s);
    if (!loaded)
        return Failure{loaded.error()};
    const TQovMatchlog& match = *loaded.value();
    TMatchDetailsFill fill;
    fill.Gametype = match.Gametype;
    // A record with id 0 stands for no match: the caller gets success, an empty table and the
    // default extra height.
    if (match.MatchId == 0)
        return fill;
    const auto game = static_cast<TGameType>(match.Gametype);
    Result<int> filled = 0;
    // The game type is tested first, so a Super League pairs match gets its own layout whatever
    // its match type says.
    if (game == TGameType::gtSuperLeaguePairs) {
        AKind = int(TDetailsKind::SuperLeaguePairs);
        filled = FillSuperLeaguePairsDetails(AMatchId, ATable, AConnection);
    } else switch (match.MatchType) {
    case 0:
        // Match type 0 is shared by singles and the county-type games, and only the game type
        // tells them apart.
        filled = game == TGameType::gtCounty || game == TGameType::gtSuperLeague || game == TGameType::gtCelticCup
            ? FillCountyDetails(match, ATable, AConnection)
            : FillSinglesDetails(match, ATable, AConnection);
        break;
    case 1:
        filled = FillPairsDetails(match, ATable, AConnection);
        break;
    case 2:
        filled = FillTeamOfFourDetails(match, game == TGameType::gtSixNations, ATable, AConnection);
        break;
    case 3:
        // Match type 3 gets the Six Nations places and order without a look at the game type,
        // while type 2 gets them only for a Six Nations game.
        filled = FillTeamOfFourDetails(match, true, ATable, AConnection);
        break;
    case 4:
        AKind = int(TDetailsKind::Triples);
        filled = FillTriplesDetails(match, ATable, AConnection);
        break;
    case 9:
        filled = FillSuperLeaguePairsDetails(AMatchId, ATable, AConnection);
        break;
    default:
        // For any other match type the result stays at its initial 0, so the call succeeds with an
        // empty table.
        break;
    }
    if (!filled)
        return Failure{filled.error()};
    fill.ExtraHeight = filled.value();
    return fill;
}

// The order of the tests matters: the two game types are checked before the match type, so a Six
// Nations match stored as a team match gets its own kind and not TeamOfFour.
int MatchDetailsKind(int AMatchType, int AGametype)
{
    if (AGametype == int(TGameType::gtSuperLeaguePairs))
        return int(TDetailsKind::SuperLeaguePairs);
    if (AGametype == int(TGameType::gtSixNations))
        return int(TDetailsKind::SixNations);
    if (AMatchType == int(TMatchType::mtTeam))
        return int(TDetailsKind::TeamOfFour);
    if (AMatchType == int(TMatchType::mtDoubles))
        return int(TDetailsKind::Pairs);
    return int(TDetailsKind::Singles);
}

QSize MatchDetailsSize(int AKind)
{
    switch (static_cast<TDetailsKind>(AKind)) {
    case TDetailsKind::Singles:
        return {645, 280};
    case TDetailsKind::Pairs:
        return {610, 330};
    case TDetailsKind::TeamOfFour:
        return {530, 600};
    case TDetailsKind::SixNations:
        return {530, 700};
    case TDetailsKind::SuperLeaguePairs:
        return {530, 500};
    case TDetailsKind::Triples:
        break;
    }
    // Triples and values outside the enumeration end here. A default QSize is invalid, which
    // callers can test with isValid.
    return {};
}

}  // namespace qov
