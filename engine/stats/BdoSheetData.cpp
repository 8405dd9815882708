/*
 * Fills a TBdoSheetData with what a BDO score sheet prints for one stored match. Both loaders
 * begin with ReadSheetMatch, because the title needs the results of the match log row, then take
 * names and statistics from the filled teams or players, and read the legs through ReadBdoLegs.
 * The team loader makes one game block for each set the match log allows; the singles loader
 * chooses between one list of legs and one block per played set. A read that reports an error ends
 * the load and is passed on as a Failure, so the caller never gets a half-filled sheet from it.
 */
#include "engine/stats/BdoSheetData.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/stats/ScoreSplitter.h"
#include "engine/stats/QovUtilMatch.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"
#include "storage/stats/QovPlayerStats.h"

#include <QLocale>

namespace qov {

namespace {

TBdoLegSide BdoLegSide(const TQovSavedlegs& ASide)
{
    TBdoLegSide side;
    // toInt gives 0 for a text that is no number, so such an entry still takes its place and the
    // later scores keep their positions.
    for (const QString& score : ASide.Scores)
        side.Scores.push_back(score.toInt());
    side.Won = ASide.WonThisLeg();
    side.DartsForCheckout = ASide.DartsForCheckout;
    side.DartsUsed = ASide.DartsUsed;
    side.Checkout = ASide.Checkout;
    side.PointsLeft = ASide.PointsLeft;
    side.TotalsText = ASide.ScoreData().Data().TotalsText();
    side.TonsSum = ASide.ScoreData().Data().TonsSum;
    return side;
}

// The legs of the opened rows; the first leg tells who started the match and
// whether the legs were played in sets.
Result<void> ReadBdoLegs(TQovSavedlegsData& ALegs, std::vector<TBdoLeg>& AInto, bool* ALeftStarted, bool* ASetPlay)
{
    // The caller must have opened the rows; FillData comes before the first Eof test and the first
    // look at either side.
    if (const Result<void> filled = ALegs.FillData(); !filled)
        return filled;
    bool first = true;
    while (!ALegs.Eof()) {
        // Only the first leg sets the two flags. Without legs they keep the value the caller gave
        // them, and either pointer may be null when the caller has no use for the flag.
        if (first) {
            if (ALeftStarted)
                *ALeftStarted = ALegs.Leftside().StartedMatch;
            if (ASetPlay)
                *ASetPlay = ALegs.Leftside().IsSetActive;
            first = false;
        }
        TBdoLeg leg;
        leg.Side[0] = BdoLegSide(ALegs.Leftside());
        leg.Side[1] = BdoLegSide(ALegs.Rightside());
        AInto.push_back(leg);
        // Legs read before a failing Next() stay in AInto. The loaders return a Failure then and
        // drop the whole sheet.
        if (const Result<void> next = ALegs.Next(); !next)
            return next;
    }
    return {};
}

// With the names Left and Right and the results 3 and 2 this gives "LEFT v RIGHT 3-2". The team
// sheet passes team names, the singles sheet player names.
QString SheetTitle(const QString& ALeft, const QString& ARight, int AResultLeft, int AResultRight)
{
    return Format(QStringLiteral("%s v %s %d-%d"), {ALeft.toUpper(), ARight.toUpper(), AResultLeft, AResultRight});
}

// The entrant of game AIndex of a team entry: its player, or the two players
// of its pair, with the id its legs are stored under (0 for none).
TBdoEntrant Entrant(const TQovTeamData& ATeam, int AIndex, bool APairs, int& AId)
{
    TBdoEntrant entrant;
    AId = 0;
    entrant.TeamShort = ATeam.Team().TeamShort();
    // A game past the last member yields only the team's short name and id 0. With 13 members,
    // index 12 is the last one filled and index 13 comes back empty.
    if (AIndex >= ATeam.Players())
        return entrant;
    if (APairs) {
        const TQovPairs* pair = ATeam.Pair(AIndex);
        if (!pair)
            return entrant;
        AId = pair->Id();
        // A missing player of the pair adds neither a name nor an average, so the two lists stay
        // equally long and entry n of both belongs to the same player.
        for (int p = 0; p < 2; ++p)
            if (const TQovPlayer* player = pair->Player(p)) {
                entrant.Names << player->PName();
                entrant.Averages.push_back(player->PlayerStats().Ave());
            }
        return entrant;
    }
    const TQovPlayer* player = ATeam.Player(AIndex);
    if (!player)
        return entrant;
    AId = player->PlayerId();
    entrant.Names << player->PName();
    entrant.Averages.push_back(player->PlayerStats().Ave());
    return entrant;
}

// Needs a team whose players or pairs and their statistics are already filled. A pair gives one
// member but up to two table rows, so Members and Rows can't be matched by index on a pairs sheet.
TBdoTeam BdoTeam(const TQovTeamData& ATeam, bool APairs)
{
    TBdoTeam team;
    team.Display = ATeam.Team().Display();
    for (int i = 0; i < ATeam.Players(); ++i) {
        if (APairs) {
            const TQovPairs* pair = ATeam.Pair(i);
            // An absent pair is left out instead of leaving a gap, so a place in Members isn't
            // necessarily the game number. Entrant looks the pair up by its own index for that
            // reason.
            if (!pair)
                continue;
            team.Members.push_back({pair->GetPairNamesFormated(TPairformat::pfFirstletterLastname),
                                    pair->PlayerStats().Win(), pair->PlayerStats().Ave()});
            // The summary lists both players of every pair, the first above
            // the second.
            for (int p = 0; p < 2; ++p)
                if (const TQovPlayer* player = pair->Player(p))
                    team.Rows.push_back(PrintStatsRow(player->PName(), player->PlayerStats()));
        } else if (const TQovPlayer* player = ATeam.Player(i)) {
            team.Members.push_back({player->PName(), player->PlayerStats().Win(), player->PlayerStats().Ave()});
            team.Rows.push_back(PrintStatsRow(player->PName(), player->PlayerStats()));
        }
    }
    // The totals come from the team's own statistics and aren't summed from Rows, so they have to
    // be filled before this call.
    team.Totals = PrintStatsRow(QStringLiteral("TOTALS"), ATeam.Stats());
    return team;
}

// Reads the match log row of the match into ALog and gives the sheet its
// results, match date and best of legs.
Result<void> ReadSheetMatch(int AMatchId, TBdoSheetData& AData, TQovMatchlog& ALog)
{
    // ALog belongs to the caller because the team loader still needs its BestOfSets after this
    // returns.
    const Result<bool> found = ALog.FillMatchData(AMatchId, true);
    if (!found)
        return Failure{found.error()};
    AData.Avefactor = TQovUtil::AveFactor();
    AData.Setsleft = ALog.ResultLeft;
    AData.Setsright = ALog.ResultRight;
    AData.MatchDate = PrintedDateTime(ALog.Date);
    AData.Bestoflegs = ALog.BestOfLegs;
    return {};
}

}  // namespace

// Near isn't set here, as the statistics object isn't asked for it; the county sheets fill it in
// after this call.
TPrintStatsRow PrintStatsRow(const QString& AName, const TQovPlayerStats& AStats)
{
    TPrintStatsRow row;
    row.Name = AName;
    row.Win = AStats.Win();
    row.Won = AStats.Won();
    row.Legsplayed = AStats.Legsplayed();
    row.Ave = AStats.Ave();
    row.TonAve = AStats.TonAve();
    row.Points = AStats.Points();
    row.Darts = AStats.Darts();
    row.Tons = AStats.Tons();
    row.TonPlus = AStats.TonPlus();
    row.Max = AStats.Max();
    row.Totalstext = AStats.Totalstext();
    return row;
}

QString PrintedDateTime(const QDateTime& ADate)
{
    // A default-constructed QLocale follows the application's default locale, so the same date can
    // print differently on another setup.
    const QLocale locale;
    return locale.toString(ADate.date(), QLocale::ShortFormat) + u' '
           + locale.toString(ADate.time(), QLocale::LongFormat);
}

Result<TBdoSheetData> LoadBdoTeamSheet(int AMatchId, bool APairs, DbConnection& AConnection)
{
    TBdoSheetData data;
    data.SheetType = TBDOSheetType::styCountySuperLeague;
    data.Members = APairs ? TBdoMembers::Pairs : TBdoMembers::Players;
    TQovMatchlog log(AConnection);
    if (const Result<void> read = ReadSheetMatch(AMatchId, data, log); !read)
        return Failure{read.error()};

    // Connection and team type go in before the fill calls, which are given nothing but the match
    // id.
    TQovCounties counties;
    counties.SetConnection(AConnection);
    counties.SetTeamtype(APairs ? TSaveTeamtype::stSuperLeaguePairs : TSaveTeamtype::stCountySuperLeague);
    if (APairs) {
        if (const Result<void> teams = counties.FillTeamsPlayedTheMatch(AMatchId); !teams)
            return Failure{teams.error()};
        // The statistics are filled before BdoTeam and Entrant run, since both copy the averages
        // by value and wouldn't see later changes.
        for (TQovTeamData* team : {&counties.Team1(), &counties.Team2()})
            if (const Result<void> stats = team->FillAllPairsStats(AMatchId); !stats)
                return Failure{stats.error()};
    } else {
        if (const Result<void> teams = counties.FillWhoPlayedTheMatch(AMatchId); !teams)
            return Failure{teams.error()};
        counties.Team1().FillTeamStats();
        counties.Team2().FillTeamStats();
    }
    data.Title =
        SheetTitle(counties.Team1().Team().Display(), counties.Team2().Team().Display(), data.Setsleft, data.Setsright);
    data.Teams[0] = BdoTeam(counties.Team1(), APairs);
    data.Teams[1] = BdoTeam(counties.Team2(), APairs);

    // The count is the match's best of sets, not the sets played: a best of 13 gives 13 blocks,
    // game 0 to game 12, so games that were not played still have their place on the sheet.
    for (int game = 0; game < log.BestOfSets; ++game) {
        TBdoGame block;
        int left = 0;
        int right = 0;
        block.Side[0] = Entrant(counties.Team1(), game, APairs, left);
        block.Side[1] = Entrant(counties.Team2(), game, APairs, right);
        // One known side is enough to look for legs; the other is then passed as 0. With both ids
        // 0 there is nobody to search for and the block keeps no legs.
        if (left > 0 || right > 0) {
            TQovSavedlegsData legs;
            if (const Result<void> opened = legs.OpenByIds(AMatchId, left, right, AConnection); !opened)
                return Failure{opened.error()};
            if (const Result<void> read = ReadBdoLegs(legs, block.Legs, &block.LeftStarted, &block.SetPlay); !read)
                return Failure{read.error()};
        }
        data.Games.push_back(std::move(block));
    }
    return data;
}

Result<TBdoSheetData> LoadBdoSinglesSheet(int AMatchId, DbConnection& AConnection)
{
    TBdoSheetData data;
    data.SheetType = TBDOSheetType::stySingles;
    TQovMatchlog log(AConnection);
    if (const Result<void> read = ReadSheetMatch(AMatchId, data, log); !read)
        return Failure{read.error()};

    TQovSingleplayers singles;
    if (const Result<bool> opened = singles.Open(AMatchId, AConnection); !opened)
        return Failure{opened.error()};
    const TQovPlayer& left = singles.PlayerLeft();
    const TQovPlayer& right = singles.PlayerRight();
    data.Title = SheetTitle(left.PName(), right.PName(), data.Setsleft, data.Setsright);
    data.Players[0] = {PrintStatsRow(left.PName(), left.PlayerStats()), left.Team().TeamShort()};
    data.Players[1] = {PrintStatsRow(right.PName(), right.PlayerStats()), right.Team().TeamShort()};

    const auto gametype = TGameType(singles.Gametype);
    // A game type that matches neither branch leaves Singles at its default and adds no legs or
    // games, while title and player rows are already set.
    if (gametype == TGameType::gtLegMatch || gametype == TGameType::gtPremier) {
        data.Singles = TBdoSinglesFormat::Legs;
        TQovSavedlegsData legs;
        if (const Result<void> opened = legs.Open(AMatchId, 0, TOpentype::otAll, AConnection); !opened)
            return Failure{opened.error()};
        // The set flag is not wanted here, hence the null pointer: this branch puts all legs of
        // the match into one list.
        if (const Result<void> read = ReadBdoLegs(legs, data.Legs, &data.LeftStarted, nullptr); !read)
            return Failure{read.error()};
    } else if (gametype == TGameType::gtSetMatch) {
        data.Singles = TBdoSinglesFormat::Sets;
        // Replaces the value ReadSheetMatch took from the match log, so this line must stay after
        // that call.
        data.Bestoflegs = singles.BestofLegs;
        // Sets count from 1 here, unlike the games of the team sheet, and only played sets get a
        // block.
        for (int set = 1; set <= singles.Setsplayed; ++set) {
            TBdoGame block;
            // The averages start empty because the loop below adds the figure for this set alone,
            // not the match average that stands in the player's statistics row.
            block.Side[0] = {{left.PName()}, {}, left.Team().TeamShort()};
            block.Side[1] = {{right.PName()}, {}, right.Team().TeamShort()};
            for (int side = 0; side < 2; ++side) {
                const TQovPlayer& player = side == 0 ? left : right;
                const Result<double> average = TQovUtil::AverageInSet(AMatchId, player.PlayerId(), set, AConnection);
                if (!average)
                    return Failure{average.error()};
                block.Side[size_t(side)].Averages.push_back(average.value());
            }
            const Result<QPoint> range = TQovUtil::Findsetnum(AMatchId, set, AConnection);
            if (!range)
                return Failure{range.error()};
            // x is the first leg number of the set and y the last, both included, hence the + 1:
            // legs 4 to 8 give 8 - 4 + 1 = 5 rows.
            block.ExtraRows = range.value().y() - range.value().x() + 1;
            TQovSavedlegsData legs;
            if (const Result<void> opened = legs.OpenByLegnums(AMatchId, left.PlayerId(), right.PlayerId(),
                                                               range.value().x(), range.value().y(), AConnection);
                !opened)
                return Failure{opened.error()};
            if (const Result<void> read = ReadBdoLegs(legs, block.Legs, &block.LeftStarted, &block.SetPlay); !read)
                return Failure{read.error()};
            data.Games.push_back(std::move(block));
        }
    }
    return data;
}

}  // namespace qov
