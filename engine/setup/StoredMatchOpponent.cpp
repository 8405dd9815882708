/*
 * Turns matches stored in a database into an opponent for the computer to replay. ReadOpponentRows
 * gives one row per match, or one per pairing when split; ChooseOpponentSide or AllPlayersChoice
 * makes a choice of it, SetMatchAgainst copies that into the set-up's opponent record, and
 * LoadStoredMatchOpponent later loads the scores from there. Level ties the steps together: 1 is
 * the left side, 2 the right, 3 both and 4 all players. ASplit must have the same value when rows
 * are read, chosen from and stored, as it decides which fields of a row are filled.
 */
#include "engine/setup/StoredMatchOpponent.h"

#include "engine/games/Autobase.h"
#include "engine/scoring/StoredMatchTeams.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ProgramFolders.h"
#include "storage/records/MatchlogRows.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovMatchFigures.h"
#include "storage/stats/QovPlayerStats.h"

#include <QDir>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The game types of the County and Super League team matches.
constexpr int kCountyGame = 3;
constexpr int kSuperLeagueGame = 5;

// A player of a team's place, or nothing past its players.
const TQovPlayer* PlayerAt(const TQovTeamData& ATeam, int AIndex)
{
    return AIndex < ATeam.Players() ? ATeam.Player(AIndex) : nullptr;
}

// Without a player the fields keep their values, which in a fresh row means that half stays at its
// defaults.
void PutPlayer(const TQovPlayer* APlayer, int& AId, QString& AName, QString& ALast, int& AWon, double& AAve)
{
    if (!APlayer)
        return;
    AId = APlayer->PlayerId();
    AName = APlayer->PName();
    ALast = APlayer->LastName();
    AWon = APlayer->PlayerStats().Won();
    AAve = APlayer->PlayerStats().Ave();
}

// The pairings of a team match, appended to ARows; false when its first team
// has no players.
Result<bool> AddPairings(std::vector<TOpponentRow>& ARows, DbConnection& AFile, int AMatchId)
{
    Result<std::unique_ptr<TQovCounties>> loaded = LoadMatchCounties(AMatchId, AFile);
    if (!loaded)
        return Failure{loaded.error()};
    // The teams below are references into the loaded object, so it has to stay alive until the
    // loop ends.
    const TQovCounties& counties = *loaded.value();
    const TQovTeamData& left = counties.Team1();
    const TQovTeamData& right = counties.Team2();
    // Only the first team is tested; a second team without players still gives rows, with their
    // right half empty.
    if (left.Players() <= 0)
        return false;
    // Each team by its own count: a place one team has and the other has
    // not is paired with nobody.
    const int places = std::max(left.Players(), right.Players());
    // Teams of 6 and 5 players give 6 rows, the last with a left player only and a title ending in
    // " v ".
    for (int place = 0; place < places; ++place) {
        TOpponentRow row;
        row.MatchId = AMatchId;
        PutPlayer(PlayerAt(left, place), row.LeftId, row.LeftName, row.LeftLast, row.LeftWon, row.LeftAve);
        PutPlayer(PlayerAt(right, place), row.RightId, row.RightName, row.RightLast, row.RightWon, row.RightAve);
        row.Title = row.LeftName + u" v "_s + row.RightName;
        ARows.push_back(std::move(row));
    }
    return true;
}

}  // namespace

QString TOpponentRow::ResultText() const
{
    return Format(u"%d-%d"_s, {LeftWon, RightWon});
}

QString TOpponentRow::AveragesText() const
{
    return Format(u"%2.2f-%2.2f"_s, {LeftAve, RightAve});
}

// The first match decides for the whole list, so the caller should pass matches of one game type.
bool OffersSplitRows(const std::vector<TMatchlogRow>& AMatches)
{
    return !AMatches.empty()
           && (AMatches.front().Gametype == kCountyGame || AMatches.front().Gametype == kSuperLeagueGame);
}

// A failed read drops all rows, while a team match without players ends the reading with Error set
// and the rows of earlier matches kept.
Result<TOpponentRows> ReadOpponentRows(DbConnection& AFile, const std::vector<TMatchlogRow>& AMatches, bool ASplit,
                                       int AAvefactor)
{
    TOpponentRows rows;
    rows.Split = ASplit;
    for (const TMatchlogRow& match : AMatches) {
        if (ASplit) {
            const Result<bool> added = AddPairings(rows.Rows, AFile, match.Id);
            if (!added)
                return Failure{added.error()};
            if (!added.value()) {
                rows.Error = u"No match found !"_s;
                break;
            }
            continue;
        }
        // A new object for each match, so no figures carry over from the one before.
        TQovMatchAverage average(AAvefactor);
        if (const Result<void> filled = average.FillAverage(match.Id, AFile); !filled)
            return Failure{filled.error()};
        TOpponentRow row;
        row.MatchId = match.Id;
        row.Title = match.Title;
        // Here the won counts are the match's result from its log row, whereas a pairing row holds
        // each player's own count. The name fields stay empty, which is why ChooseOpponentSide has
        // to fetch them.
        row.LeftWon = match.LegSetL;
        row.RightWon = match.LegSetR;
        row.LeftAve = average.LeftAve();
        row.RightAve = average.RightAve();
        row.LeftId = average.Playerleft();
        row.RightId = average.Playerright();
        rows.Rows.push_back(std::move(row));
    }
    return rows;
}

Result<TOpponentChoice> ChooseOpponentSide(const TOpponentRow& ARow, bool ASplit, TOpponentSide ASide,
                                           DbConnection& ATarget, const QString& AConnstring,
                                           TQovSingleplayers& APlayers)
{
    TOpponentChoice choice;
    // Only a single side is refused for having won nothing; Both is not tested. The refusal comes
    // before APlayers is cleared, so the players of an earlier choice survive it.
    if ((ASide == TOpponentSide::Left && ARow.LeftWon == 0) || (ASide == TOpponentSide::Right && ARow.RightWon == 0)) {
        choice.Info = u"This player won no legs !"_s;
        return choice;
    }
    QString leftName = ARow.LeftName;
    QString rightName = ARow.RightName;
    QString leftLast = ARow.LeftLast;
    QString rightLast = ARow.RightLast;
    APlayers.Clear();
    // A pairing row already has its names, so APlayers stays empty for it. A whole match has its
    // teams read into APlayers, and the names are taken from there.
    if (!ASplit) {
        if (const Result<void> read = ImportStoredMatchTeams(ARow.MatchId, ATarget, AConnstring, APlayers); !read)
            return Failure{read.error()};
        leftName = APlayers.PlayerLeft().PName();
        rightName = APlayers.PlayerRight().PName();
        leftLast = APlayers.PlayerLeft().LastName();
        rightLast = APlayers.PlayerRight().LastName();
    }
    choice.MatchId = ARow.MatchId;
    switch (ASide) {
    case TOpponentSide::Left:
        choice.Level = 1;
        choice.PlayerIds = {ARow.LeftId};
        choice.Name = leftName;
        choice.What = u"Play against "_s + leftName;
        break;
    case TOpponentSide::Right:
        choice.Level = 2;
        choice.PlayerIds = {ARow.RightId};
        choice.Name = rightName;
        choice.What = u"Play against "_s + rightName;
        break;
    case TOpponentSide::Both:
        // For a whole match PlayerIds stays empty. In a pairing an id of 0 marks an empty place
        // and is dropped: left 14 and right 0 give just 14.
        choice.Level = 3;
        // A stored match is replayed whole; a pairing only by its players.
        if (ASplit)
            for (const int id : {ARow.LeftId, ARow.RightId})
                if (id > 0)
                    choice.PlayerIds.push_back(id);
        choice.What = u"Play against "_s + leftLast + u'-' + rightLast;
        choice.Name = leftLast + u'-' + rightLast;
        break;
    }
    return choice;
}

// Name is left unset, as ReplayerNames has a fixed text for level 4.
TOpponentChoice AllPlayersChoice()
{
    TOpponentChoice choice;
    choice.Level = 4;
    choice.What = u"Play against all players in the database"_s;
    return choice;
}

// CompleteSetup clears the set-up's opponent record, so this has to come after it.
void SetMatchAgainst(TQovMatchAgainst& AAgainst, const TOpponentChoice& AChoice, bool ASplit,
                     const QString& AConnstring)
{
    AAgainst.Connstring = AConnstring;
    AAgainst.MatchId = AChoice.MatchId;
    AAgainst.Level = AChoice.Level;
    AAgainst.PlayerIds = AChoice.PlayerIds;
    AAgainst.Name = AChoice.Name;
    AAgainst.IsTwo = ASplit;
}

QString ReplayerNames(const TQovMatchAgainst& AAgainst)
{
    return AAgainst.Level == 4 ? u"Playing against all players"_s : AAgainst.Name;
}

// Gives false without an error when no scores are found; then no file is written and Names is
// unchanged.
Result<bool> LoadStoredMatchOpponent(TAutobase& ABase, const TQovSetupGame& ASetup, const QDateTime& ANow)
{
    const TQovMatchAgainst& against = ASetup.MatchAg;
    const bool all = against.Level == 4;
    // Level 4 asks with match id 0 and no player ids, whatever the record holds, so that neither
    // narrows the search.
    const Result<bool> found = ABase.FillTheScores(against.Connstring, all ? 0 : against.MatchId, ASetup.GameFormat,
                                                   all ? std::vector<int>() : against.PlayerIds);
    if (!found || !found.value())
        return found;
    const Result<QString> folder = GetAutoplayPath();
    if (!folder)
        return Failure{folder.error()};
    // The name is exact to the minute, so two loads within the same minute get the same file name.
    const QString file = QDir(folder.value()).filePath(ANow.toString(u"yyyyMMddhhmm"_s) + u".mpl"_s);
    // The file is for the operator to open again; the legs in hand stay, as
    // they keep the darts of each checkout, which the file does not hold.
    if (const Result<void> saved = ABase.SaveDataToDisk(file); !saved)
        return Failure{saved.error()};
    // Set last: after a failed save the scores are already in ABase but Names still has its old
    // value.
    ABase.Names = ReplayerNames(against);
    return true;
}

}  // namespace qov
