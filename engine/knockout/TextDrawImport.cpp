#include "engine/knockout/TextDrawImport.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawRows.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"

#include <unordered_map>
#include <vector>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

Result<int> NoTeamId(DbConnection& AConnection)
{
    TTeam team;
    team.SetConnection(AConnection);
    team.SetTeamName(u"NO TEAM"_s);
    const Result<bool> found = team.LoadTeam(TLoadTeamBy::ltLoadByName);
    if (!found)
        return Failure{found.error()};
    if (!found.value() || team.Id() <= 0)
        return Failure{u"The database has no team \"NO TEAM\" for the players of the draw; add it first."_s};
    return team.Id();
}

// The player a side of a line names; a name of one word is his first name.
TRegisterPlayer LinePlayer(const TTextDrawSide& ASide, int APlayertype)
{
    const TPlayerName split = SplitWholeName(ASide.Name);
    TRegisterPlayer player;
    player.Playertype = APlayertype;
    player.FirstName = split.FirstName;
    player.LastName = split.LastName;
    return player;
}

// A name of the text as a message shows it: its start where it is long.
QString ShownName(const QString& AName)
{
    return CutName(AName, 60);
}

}  // namespace

int TextDrawPlaces(const TTextDraw& ADraw)
{
    return static_cast<int>(ADraw.Lines.size()) * 2;
}

Result<int> ImportTextDraw(DbConnection& AConnection, const TTextDraw& ADraw, const TNewTournament& ASettings,
                           DrawSheet& AMain)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    auto fail = [&AMain](const QString& AText) -> Result<int> {
        AMain.Reset();
        return Failure{AText};
    };
    const Result<int> team = NoTeamId(AConnection);
    if (!team)
        return Failure{team.error()};
    // Only the rows the draw's names find are read. Every name is checked
    // and every player told (RegisterImport::ClaimPlayers: each spelling is a
    // name of its own) before anything of the draw is written.
    RegisterImport players(AConnection);
    players.LoadByName();
    std::vector<TRegisterPlayer> named;
    std::vector<std::pair<const TTextDrawLine*, const TTextDrawSide*>> places;
    for (const TTextDrawLine& line : ADraw.Lines) {
        for (const TTextDrawSide* side : {&line.First, &line.Second}) {
            if (side->Bye)
                continue;
            const TRegisterPlayer player = LinePlayer(*side, ASettings.Playertype);
            if (const Result<TPlayerName> name = StoredPlayerName(player.FirstName, player.LastName); !name)
                return fail(u"Line %1: %2"_s.arg(line.Line).arg(name.error()));
            named.push_back(player);
            places.emplace_back(&line, side);
        }
    }
    const std::vector<QString> keys = players.ClaimPlayers(named);
    if (const Result<void> read = players.ReadFailure(); !read)
        return fail(read.error());
    // A draw holds each player once.
    std::unordered_map<QString, int> lineOf;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const auto& [line, side] = places[index];
        const auto [at, added] = lineOf.try_emplace(keys[index], line->Line);
        if (added)
            continue;
        if (at->second == line->Line)
            return fail(u"Line %1 pairs %2 with himself."_s.arg(line->Line).arg(ShownName(side->Name)));
        return fail(u"Lines %1 and %2 both name %3: a draw holds each player once."_s.arg(at->second)
                        .arg(line->Line)
                        .arg(ShownName(side->Name)));
    }
    // The lines name players: a singles draw, whose places the lines fill.
    TNewTournament settings = ASettings;
    settings.Matchtype = tmSingles;
    settings.Byes = 0;
    const Result<int> created = CreateTournament(AConnection, settings, AMain);
    if (!created)
        return fail(created.error());
    const int tournament = created.value();
    // A draw text names a player and nothing more: a stored player it finds
    // is placed as he is stored (his team, player type and entry number), and
    // only a new one is added to "NO TEAM" with the draw's player type.
    const auto store = [&](const TTextDrawSide& ASide) -> Result<int> {
        if (ASide.Bye)
            return ByeId;
        const TRegisterPlayer player = LinePlayer(ASide, ASettings.Playertype);
        if (const int stored = players.TakeSourcePlayer(player); stored > 0)
            return stored;
        return players.StoreSourcePlayer(player, team.value());
    };
    for (std::size_t i = 0; i < ADraw.Lines.size(); ++i) {
        const TTextDrawLine& line = ADraw.Lines[i];
        const int box = static_cast<int>(i);
        const Result<int> first = store(line.First);
        const Result<int> second = store(line.Second);
        if (!first || !second)
            return fail(u"Line %1: %2"_s.arg(line.Line).arg(!first ? first.error() : second.error()));
        for (const auto& [id, second] : {std::pair{first.value(), false}, std::pair{second.value(), true}}) {
            if (const Result<void> saved = SaveDrawRow(AConnection, tournament, id, box, 0, second); !saved)
                return fail(saved.error());
        }
    }
    if (const Result<void> loaded = LoadDrawRows(AMain, AConnection); !loaded)
        return fail(loaded.error());
    for (std::size_t i = 0; i < ADraw.Lines.size(); ++i) {
        const TTextDrawLine& line = ADraw.Lines[i];
        // A line with a bye moves its player on without a result.
        if (line.First.Legs + line.Second.Legs == 0 && !line.First.Bye && !line.Second.Bye)
            continue;
        const Result<TResultChange> applied =
            ApplyKnockoutResult(AConnection, AMain, {static_cast<int>(i), 0, line.First.Legs, line.Second.Legs});
        if (!applied)
            return fail(u"Line %1: %2"_s.arg(line.Line).arg(applied.error()));
    }
    if (!transaction.Commit())
        return fail(WriteFailed(AConnection.LastError()).text);
    return tournament;
}

Result<TTextResultsOutcome> ImportTextResults(DbConnection& AConnection, const TTextDraw& ADraw, DrawSheet& AMain)
{
    if (AMain.TournamentId() <= 0)
        return Failure{u"No tournament is open."_s};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    RegisterImport players(AConnection);
    players.LoadByName();
    TTextResultsOutcome outcome;
    for (const TTextDrawLine& line : ADraw.Lines) {
        int ids[2] = {ByeId, ByeId};
        QString missing;
        const TTextDrawSide* sides[2] = {&line.First, &line.Second};
        for (int side = 0; side < 2; ++side) {
            if (sides[side]->Bye)
                continue;
            // As the draw stores it: each spelling finds its own row.
            const int found = players.PlayerIdOfName(SpelledName(sides[side]->Name));
            if (found <= 0)
                missing = sides[side]->Name;
            ids[side] = found;
        }
        if (const Result<void> read = players.ReadFailure(); !read)
            return Failure{read.error()};
        if (!missing.isEmpty()) {
            outcome.Skipped << u"Line %1: no player is named \"%2\"."_s.arg(line.Line).arg(ShownName(missing));
            continue;
        }
        // Two players of one name find one row: which side is which cannot
        // be told.
        if (ids[0] == ids[1] && ids[0] > 0) {
            outcome.Skipped << u"Line %1: both players are named %2; the two cannot be told apart."_s.arg(line.Line)
                                   .arg(ShownName(line.First.Name));
            continue;
        }
        const TDrawLabel* box = AMain.FindMatch(ids[0], ids[1]);
        if (!box) {
            outcome.Skipped << u"Line %1: no box of the draw holds %2 and %3."_s.arg(line.Line).arg(
                ShownName(line.First.Name), ShownName(line.Second.Name));
            continue;
        }
        const bool sameOrder = box->PlayerId1() == ids[0];
        const int legs1 = sameOrder ? line.First.Legs : line.Second.Legs;
        const int legs2 = sameOrder ? line.Second.Legs : line.First.Legs;
        const TKnockoutResult result{box->Index(), 0, legs1, legs2};
        if (const Result<int> allowed = CheckKnockoutResult(AMain, result); !allowed) {
            outcome.Skipped << u"Line %1: %2"_s.arg(line.Line).arg(allowed.error());
            continue;
        }
        if (const Result<TResultChange> applied = ApplyKnockoutResult(AConnection, AMain, result); !applied)
            return Failure{applied.error()};
        ++outcome.Applied;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return outcome;
}

}  // namespace qov
