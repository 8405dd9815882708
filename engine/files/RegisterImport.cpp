#include "engine/files/RegisterImport.h"

#include "domain/util/NameText.h"
#include "engine/files/ExchangeFile.h"
#include "platform/DbConnection.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/NameKeys.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/RegisterRows.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

namespace qov {

using namespace Qt::StringLiterals;

namespace pcol = columns::players;
namespace tcol = columns::teams;

namespace {

const QString kNoTeam = QStringLiteral("NO TEAM");

bool Fits(const QString& AText, QLatin1StringView ATable, QLatin1StringView AColumn)
{
    return AText.size() <= RegisterTextLength(ATable, AColumn);
}

// Who a player of one source is: his row there, or his name as spelled.
QString SourceKey(const TRegisterPlayer& APlayer)
{
    if (APlayer.SourceId > 0)
        return u'#' + QString::number(APlayer.SourceId);
    return u'=' + APlayer.FirstName.trimmed() + u' ' + APlayer.LastName.trimmed();
}

// Reads the rows of ANames' table that ATexts find and AHeld does not hold
// yet, each handed to AAdd: under each of the names' probes once (AProbesRead
// keeps those read), the probes of all names together, and the rows of all
// their ids together (AReadRows).
template <typename Held, typename ReadRows, typename Add>
Result<void> ReadRowsOf(DbConnection& AConnection, const NameKeyedTable& ANames, std::span<const QString> ATexts,
                        std::unordered_set<QByteArray>& AProbesRead, NameKeysWrites AWrites, Held AHeld,
                        ReadRows AReadRows, Add AAdd)
{
    std::vector<QByteArray> probes;
    for (const QString& text : ATexts)
        for (QByteArray& probe : NameProbes(text))
            if (AProbesRead.insert(probe).second)
                probes.push_back(std::move(probe));
    if (probes.empty())
        return {};
    const Result<std::vector<int>> found = IdsUnder(AConnection, ANames, probes, AWrites);
    if (!found)
        return Failure{found.error()};
    std::vector<int> ids = found.value();
    std::erase_if(ids, AHeld);
    if (ids.empty())
        return {};
    const auto rows = AReadRows(AConnection, ids);
    if (!rows)
        return Failure{rows.error()};
    for (const auto& row : rows.value())
        AAdd(row);
    return {};
}

// The name of the row AId of ARows; none for a row not held.
template <typename Rows>
const QString& NameOfRow(const Rows& ARows, int AId)
{
    static const QString none;
    const auto found = ARows.find(AId);
    return found == ARows.end() ? none : found->second.Name;
}

// A team's name and short name as every text enters the register
// (StoredRegisterText).
Result<void> StoredTeamTexts(QString& ATeamName, QString& ATeamShort)
{
    for (const auto& [text, column, what] : {std::tuple{&ATeamName, tcol::Name, u"team name"_s},
                                             std::tuple{&ATeamShort, tcol::ShortName, u"team short name"_s}}) {
        const Result<QString> stored = StoredRegisterText(*text, tables::Teams, column, what);
        if (!stored)
            return Failure{stored.error()};
        *text = stored.value();
    }
    return {};
}

// The texts a stored team may hold of a team's name as a source spells it,
// in the order they are looked for: as spelt, as its letters are composed
// there (KeptSpelling) and as cleaned (CleanedName), each once (a text met
// before is left empty), and last the cleaned name again, by which a team
// alike is found; none for a name that is empty once cleaned.
std::array<QString, 4> TextsOfTeam(const QString& AName)
{
    const QString cleaned = CleanedName(AName);
    if (cleaned.isEmpty())
        return {};
    std::array<QString, 4> texts{AName, KeptSpelling(AName, cleaned), cleaned, cleaned};
    for (const std::size_t level : {2, 1})
        if (texts[level] == texts[level - 1] || texts[level] == texts[0])
            texts[level].clear();
    return texts;
}

}  // namespace

RegisterImport::RegisterImport(DbConnection& AConnection)
    : FConnection(AConnection), FPlayerRows(AConnection),
      FTeamNames([this](int AId) -> const QString& { return NameOfRow(FTeams, AId); }),
      FPlayerNames([this](int AId) -> const QString& { return NameOfRow(FPlayers, AId); })
{
}

RegisterImport::~RegisterImport() = default;

Result<void> RegisterImport::Load()
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    const Result<std::vector<TRegisterTeamRow>> teams = ReadRegisterTeams(FConnection);
    if (!teams)
        return WriteFailed(teams.error());
    FTeams.reserve(teams.value().size());
    for (const TRegisterTeamRow& team : teams.value()) {
        FTeams.try_emplace(team.Id, StoredTeam{team.Id, team.Name, team.ShortName});
        FTeamNames.Add(team.Name, team.Id);
    }
    const Result<std::vector<TRegisterPlayerRow>> players = ReadRegisterPlayers(FConnection);
    if (!players)
        return WriteFailed(players.error());
    FPlayers.reserve(players.value().size());
    for (const TRegisterPlayerRow& row : players.value()) {
        const StoredPlayer player{row.Id, row.Name, row.Entry, row.Playertype, row.Team};
        const auto [highest, first] = FHighestEntry.try_emplace(player.Playertype, player.Entry);
        if (!first)
            highest->second = std::max(highest->second, player.Entry);
        FPlayers.try_emplace(row.Id, player);
        AddName(row.Name, row.Id);
    }
    return {};
}

Result<void> RegisterImport::LoadFor(qsizetype ANames)
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    // Reading a name's rows through the index costs about twice what
    // reading and keying one stored row does.
    const Result<int> stored = CountRegisterPlayers(FConnection);
    if (!stored)
        return WriteFailed(stored.error());
    if (ANames * 2 >= stored.value())
        return Load();
    LoadByName();
    return {};
}

void RegisterImport::LoadByName()
{
    FByName = true;
}

Result<void> RegisterImport::ReadFailure() const
{
    if (FReadFailure.isEmpty())
        return {};
    return WriteFailed(FReadFailure);
}

void RegisterImport::ReadPlayersOf(const QString& AText)
{
    ReadPlayersOf(std::span(&AText, 1));
}

void RegisterImport::ReadPlayersOf(std::span<const QString> ATexts)
{
    if (!FByName || !FReadFailure.isEmpty())
        return;
    std::vector<QString> texts;
    for (const QString& text : ATexts)
        if (FPlayerTextsRead.insert(text).second)
            texts.push_back(text);
    if (texts.empty())
        return;
    // Every player written on the connection after the first reading is
    // written by this import, which holds him: the index need not take in
    // those writes before the next reading.
    const NameKeysWrites writes = FPlayersReadOnce ? NameKeysWrites::LeaveToReader : NameKeysWrites::TakeIn;
    FPlayersReadOnce = true;
    const Result<void> read = ReadRowsOf(
        FConnection, PlayerNames, texts, FPlayerProbesRead, writes, [this](int AId) { return FPlayers.contains(AId); },
        ReadRegisterPlayersOf,
        [this](const TRegisterPlayerRow& ARow) {
            FPlayers.try_emplace(ARow.Id, StoredPlayer{ARow.Id, ARow.Name, ARow.Entry, ARow.Playertype, ARow.Team});
            AddName(ARow.Name, ARow.Id);
        });
    if (!read)
        FReadFailure = read.error();
}

void RegisterImport::ReadTeamsOf(const QString& AText)
{
    if (!FByName || !FReadFailure.isEmpty() || !FTeamTextsRead.insert(AText).second)
        return;
    // Teams are also added beside the import (a draw file's teams), so each
    // reading takes in the connection's writes.
    const Result<void> read = ReadRowsOf(
        FConnection, TeamNames, std::span(&AText, 1), FTeamProbesRead, NameKeysWrites::TakeIn,
        [this](int AId) { return FTeams.contains(AId); }, ReadRegisterTeamsOf,
        [this](const TRegisterTeamRow& ARow) {
            FTeams.try_emplace(ARow.Id, StoredTeam{ARow.Id, ARow.Name, ARow.ShortName});
            FTeamNames.Add(ARow.Name, ARow.Id);
        });
    if (!read)
        FReadFailure = read.error();
}

void RegisterImport::CompleteTeam(QString& ATeamName, QString& ATeamShort)
{
    ATeamName = CleanedName(ATeamName);
    ATeamShort = CleanedName(ATeamShort);
    if (ATeamName.isEmpty()) {
        ATeamName = kNoTeam;
        ATeamShort.clear();
    }
    if (ATeamShort.isEmpty() && ATeamName.compare(kNoTeam, Qt::CaseInsensitive) != 0)
        ATeamShort = ShortNameFromTeamName(ATeamName);
}

bool RegisterImport::TeamFits(const QString& ATeamName, const QString& ATeamShort)
{
    return Fits(ATeamName, tables::Teams, tcol::Name) && Fits(ATeamShort, tables::Teams, tcol::ShortName);
}

bool RegisterImport::PlayerFits(const TRegisterPlayer& APlayer)
{
    QString team = APlayer.TeamName;
    QString shortName = APlayer.TeamShort;
    CompleteTeam(team, shortName);
    return StoredPlayerName(APlayer.FirstName, APlayer.LastName).ok() && TeamFits(team, shortName)
           && Fits(APlayer.Suf.value_or(QString()), tables::Players, pcol::Suf)
           && Fits(APlayer.Player.value_or(QString()), tables::Players, pcol::Player);
}

Result<int> RegisterImport::NextEntry(int APlayertype)
{
    auto highest = FHighestEntry.find(APlayertype);
    if (highest == FHighestEntry.end()) {
        // Every row the import wrote is in the file already.
        const Result<int> read = HighestPlayerEntry(FConnection, APlayertype);
        if (!read)
            return WriteFailed(read.error());
        highest = FHighestEntry.emplace(APlayertype, read.value()).first;
    }
    return std::max(highest->second + 1, 1);
}

void RegisterImport::AddEntry(int APlayertype, int AEntry)
{
    if (const auto highest = FHighestEntry.find(APlayertype); highest != FHighestEntry.end())
        highest->second = std::max(highest->second, AEntry);
}

void RegisterImport::DropEntry(int APlayertype, int AEntry)
{
    if (const auto highest = FHighestEntry.find(APlayertype);
        highest != FHighestEntry.end() && highest->second == AEntry)
        FHighestEntry.erase(highest);
}

Result<int> RegisterImport::StoredTeamOf(const QString& AName)
{
    const int found = TeamIdOfName(AName);
    if (found == 0 || NameOfRow(FTeams, found) == AName)
        return found;
    // A team alike is taken only where the name finds no other.
    std::vector<int> alike{found};
    while (const int other =
               FTeamNames.Find(AName, [&alike](int AId) { return std::ranges::find(alike, AId) == alike.end(); }))
        alike.push_back(other);
    if (alike.size() == 1)
        return found;
    QStringList names;
    for (const int id : alike)
        names << u'"' + NameOfRow(FTeams, id) + u'"';
    const QString last = names.takeLast();
    return Failure{u"The team name \"%1\" is like the stored teams %2 and %3 but spelt as none of them, so it is not "
                   "known which of them it names."_s.arg(AName, names.join(u", "_s), last)};
}

QString RegisterImport::TeamRefusal(QString ATeamName, QString ATeamShort)
{
    if (const Result<void> stored = StoredTeamTexts(ATeamName, ATeamShort); !stored)
        return stored.error();
    CompleteTeam(ATeamName, ATeamShort);
    const Result<int> stored = StoredTeamOf(ATeamName);
    return stored ? QString() : stored.error();
}

Result<std::optional<QString>> RegisterImport::FreeShortName(const QString& AShortName, int ATeamId)
{
    const auto held = [this, ATeamId](const QString& AShort) -> Result<bool> {
        const Result<bool> read = RegisterTeamShortNameHeld(FConnection, AShort, ATeamId);
        if (!read)
            return WriteFailed(read.error());
        return read.value();
    };
    const Result<bool> taken = held(AShortName);
    if (!taken)
        return Failure{taken.error()};
    if (!taken.value())
        return std::optional<QString>(AShortName);
    if (ATeamId > 0)
        return std::optional<QString>();
    for (const auto& [kept, from, to] : {std::tuple{2, 2, 9}, std::tuple{1, 10, 99}}) {
        for (int number = from; number <= to; ++number) {
            const QString made = AShortName.left(kept) + QString::number(number);
            const Result<bool> madeTaken = held(made);
            if (!madeTaken)
                return Failure{madeTaken.error()};
            if (!madeTaken.value())
                return std::optional<QString>(made);
        }
    }
    return std::optional<QString>(QString());
}

Result<int> RegisterImport::StoreTeam(QString ATeamName, QString ATeamShort)
{
    if (const Result<void> stored = StoredTeamTexts(ATeamName, ATeamShort); !stored)
        return Failure{stored.error()};
    CompleteTeam(ATeamName, ATeamShort);
    const Result<int> storedId = StoredTeamOf(ATeamName);
    if (const Result<void> read = ReadFailure(); !read)
        return Failure{read.error()};
    if (!storedId)
        return storedId;
    const auto found = FTeams.find(storedId.value());
    if (found == FTeams.end()) {
        const Result<std::optional<QString>> shortName = FreeShortName(ATeamShort, 0);
        if (!shortName)
            return Failure{shortName.error()};
        const Result<int> inserted = InsertRegisterTeam(FConnection, ATeamName, shortName.value().value_or(QString()));
        if (!inserted)
            return WriteFailed(inserted.error());
        const int id = inserted.value();
        FTeams.emplace(id, StoredTeam{id, ATeamName, shortName.value().value_or(QString())});
        FTeamNames.Add(ATeamName, id);
        FAddedTeams.insert(id);
        return id;
    }
    StoredTeam& team = found->second;
    if (team.ShortName != ATeamShort) {
        const Result<std::optional<QString>> shortName = FreeShortName(ATeamShort, team.Id);
        if (!shortName)
            return Failure{shortName.error()};
        ATeamShort = shortName.value().value_or(team.ShortName);
    }
    if (team.Name != ATeamName) {
        // Found in another spelling (of case alone too, or as an earlier
        // build stored it): the team's entries and saved legs take the new
        // name by the team's id, as the team dialog renames them.
        TTeam renamed;
        renamed.SetConnection(FConnection);
        renamed.SetTeamName(ATeamName);
        if (const Result<int> cascaded = renamed.UpdateTeam(team.Id); !cascaded)
            return WriteFailed(cascaded.error().isEmpty() ? FConnection.LastError() : cascaded.error());
        if (!FAddedTeams.contains(team.Id))
            FRenamedTeams.insert(team.Id);
    }
    if (team.Name != ATeamName || team.ShortName != ATeamShort) {
        if (const Result<void> updated = UpdateRegisterTeam(FConnection, team.Id, ATeamName, ATeamShort); !updated)
            return WriteFailed(updated.error());
        FTeamNames.Rename(team.Name, ATeamName, team.Id);
        team.Name = ATeamName;
        team.ShortName = ATeamShort;
    }
    return team.Id;
}

int RegisterImport::UntakenTeam(const QString& AText, bool AAlike)
{
    ReadTeamsOf(AText);
    return FTeamNames.Find(
        AText, [&](int AId) { return !FSourceOfTeam.contains(AId) && (AAlike || NameOfRow(FTeams, AId) == AText); });
}

void RegisterImport::TakeTeam(int ARow, int ASourceId)
{
    FSourceOfTeam.try_emplace(ARow, ASourceId);
    FTeamOfSource.try_emplace(ASourceId, ARow);
}

void RegisterImport::ClaimSourceTeams(const std::vector<TSourceTeam>& ATeams)
{
    std::vector<std::pair<int, std::array<QString, 4>>> teams;
    for (const TSourceTeam& team : ATeams)
        if (std::ranges::find(teams, team.SourceId, &std::pair<int, std::array<QString, 4>>::first) == teams.end())
            teams.emplace_back(team.SourceId, TextsOfTeam(team.Name));
    // Each text in a pass of its own over all the teams, a team alike last.
    for (std::size_t level = 0; level < 4; ++level)
        for (const auto& [source, texts] : teams)
            if (!texts[level].isEmpty() && !FTeamOfSource.contains(source))
                if (const int row = UntakenTeam(texts[level], level == 3))
                    TakeTeam(row, source);
}

int RegisterImport::TakeSourceTeam(const TSourceTeam& ATeam)
{
    if (const auto own = FTeamOfSource.find(ATeam.SourceId); own != FTeamOfSource.end())
        return own->second;
    const std::array<QString, 4> texts = TextsOfTeam(ATeam.Name);
    for (std::size_t level = 0; level < 4; ++level)
        if (const int row = texts[level].isEmpty() ? 0 : UntakenTeam(texts[level], level == 3)) {
            TakeTeam(row, ATeam.SourceId);
            return row;
        }
    return 0;
}

Result<int> RegisterImport::AddSourceTeam(const TTeam& ASource)
{
    QString name = ASource.TeamName();
    QString given = ASource.TeamShort();
    if (const Result<void> stored = StoredTeamTexts(name, given); !stored)
        return Failure{stored.error()};
    const Result<std::optional<QString>> shortName = FreeShortName(given, 0);
    if (!shortName)
        return Failure{shortName.error()};
    const QString free = shortName.value().value_or(QString());
    const Result<int> inserted =
        InsertRegisterTeam(FConnection, name, free, ASource.County(), ASource.Division(), ASource.FlagId());
    if (!inserted)
        return WriteFailed(inserted.error());
    const int id = inserted.value();
    FTeams.emplace(id, StoredTeam{id, name, free});
    FTeamNames.Add(name, id);
    FAddedTeams.insert(id);
    TakeTeam(id, ASource.Id());
    return id;
}

int RegisterImport::PlayerIdOfName(const QString& AFullName)
{
    ReadPlayersOf(AFullName);
    if (FLastPlayerLookup && FLastPlayerLookup->first == AFullName)
        return FLastPlayerLookup->second;
    const int found = FPlayerNames.Find(AFullName);
    FLastPlayerLookup.emplace(AFullName, found);
    return found;
}

bool RegisterImport::SameStoredPlayer(const QString& AFullName, const QString& AOtherFullName)
{
    if (AFullName == AOtherFullName)
        return true;
    return NameKey(AFullName) == NameKey(AOtherFullName) && PlayerIdOfName(AFullName) == PlayerIdOfName(AOtherFullName);
}

Result<std::optional<TSameName>> RegisterImport::SameNameAnswer(const QString& AFullName, TSameNameCursor& ACursor)
{
    const int stored = PlayerIdOfName(AFullName);
    if (const Result<void> read = ReadFailure(); !read)
        return Failure{read.error()};
    if (stored == 0)
        return std::optional<TSameName>();
    if (ACursor.Next >= ACursor.Answers.size()) {
        ACursor.Taken = AFullName;
        return std::optional<TSameName>();
    }
    const std::optional<TSameName> answer = ACursor.Answers.at(ACursor.Next++);
    if (!answer)
        return Failure{};
    return answer;
}

QString RegisterImport::FullName(const TRegisterPlayer& APlayer)
{
    return CleanedName(APlayer.FirstName) + u' ' + CleanedName(APlayer.LastName);
}

QString RegisterImport::SpelledFullName(const TRegisterPlayer& APlayer)
{
    const Result<TPlayerName> name = StoredPlayerName(APlayer.FirstName, APlayer.LastName);
    return name ? SpelledPlayerName(APlayer.FirstName, APlayer.LastName, name.value()).FullName() : FullName(APlayer);
}

bool RegisterImport::IsStored(const TRegisterPlayer& APlayer)
{
    return PlayerIdOfName(FullName(APlayer)) != 0;
}

Result<int> RegisterImport::StorePlayer(const TRegisterPlayer& APlayer)
{
    const Result<int> team = StoreTeam(APlayer.TeamName, APlayer.TeamShort);
    if (!team)
        return team;
    return StorePlayerInTeam(APlayer, team.value());
}

int RegisterImport::TeamIdOfName(const QString& AName)
{
    ReadTeamsOf(AName);
    return FTeamNames.Find(AName);
}

void RegisterImport::AddName(const QString& AName, int AId)
{
    FPlayerNames.Add(AName, AId);
    FLastPlayerLookup.reset();
    std::vector<int>& ids = FExactNames[AName];
    ids.insert(std::upper_bound(ids.begin(), ids.end(), AId), AId);
}

int RegisterImport::UntakenRowOf(const QString& AText)
{
    ReadPlayersOf(AText);
    const auto found = FExactNames.find(AText);
    if (found == FExactNames.end())
        return 0;
    const auto free = std::ranges::find_if(found->second, [this](int AId) { return !FTakenBy.contains(AId); });
    return free == found->second.end() ? 0 : *free;
}

RegisterImport::NameTexts RegisterImport::TextsOfName(const TRegisterPlayer& APlayer)
{
    NameTexts texts{{APlayer.FirstName + u' ' + APlayer.LastName}, QString()};
    if (const Result<TPlayerName> name = StoredPlayerName(APlayer.FirstName, APlayer.LastName)) {
        texts.Cleaned = name.value().FullName();
        for (const QString& text :
             {SpelledPlayerName(APlayer.FirstName, APlayer.LastName, name.value()).FullName(), texts.Cleaned})
            if (std::ranges::find(texts.Texts, text) == texts.Texts.end())
                texts.Texts.push_back(text);
    }
    return texts;
}

int RegisterImport::StoredRowOf(const TRegisterPlayer& APlayer)
{
    return StoredRowOf(TextsOfName(APlayer));
}

int RegisterImport::StoredRowOf(const NameTexts& ATexts)
{
    for (const QString& text : ATexts.Texts) {
        ReadPlayersOf(text);
        if (const auto found = FExactNames.find(text); found != FExactNames.end())
            return found->second.front();
    }
    return RowOfCleanedName(ATexts.Cleaned);
}

int RegisterImport::RowOfCleanedName(const QString& ACleaned)
{
    return ACleaned.isEmpty() ? 0 : PlayerIdOfName(ACleaned);
}

void RegisterImport::Take(int ARow, const QString& ASourceKey)
{
    FTakenBy.try_emplace(ARow, ASourceKey);
    FRowOf.try_emplace(ASourceKey, ARow);
}

template <typename Players, typename PlayerOf>
std::vector<RegisterImport::NameTexts> RegisterImport::ReadPlayersOfNames(const Players& APlayers, PlayerOf APlayerOf)
{
    // The rows of every name are read before the first is claimed, in one
    // reading of the index for all of them.
    std::vector<NameTexts> texts;
    texts.reserve(APlayers.size());
    std::vector<QString> read;
    for (const auto& player : APlayers) {
        NameTexts named = TextsOfName(APlayerOf(player));
        read.insert(read.end(), named.Texts.begin(), named.Texts.end());
        if (!named.Cleaned.isEmpty())
            read.push_back(named.Cleaned);
        texts.push_back(std::move(named));
    }
    ReadPlayersOf(read);
    return texts;
}

void RegisterImport::ClaimOwnRows(const std::vector<TRegisterPlayer>& APlayers)
{
    // The name as the source spells it first, then as cleaned, so that a
    // player spelt as a row is stored takes it before another whose name
    // becomes that text only once cleaned.
    const std::vector<NameTexts> texts = ReadPlayersOfNames(APlayers, std::identity());
    for (std::size_t level = 0; level < 3; ++level) {
        for (std::size_t index = 0; index < APlayers.size(); ++index) {
            const QString key = SourceKey(APlayers[index]);
            if (level >= texts[index].Texts.size() || FRowOf.contains(key))
                continue;
            if (const int row = UntakenRowOf(texts[index].Texts[level]))
                Take(row, key);
        }
    }
}

int RegisterImport::TakeSourcePlayer(const TRegisterPlayer& APlayer)
{
    const QString key = SourceKey(APlayer);
    if (const auto own = FRowOf.find(key); own != FRowOf.end())
        return own->second;
    const NameTexts texts = TextsOfName(APlayer);
    int found = 0;
    for (const QString& text : texts.Texts)
        if (found == 0)
            found = UntakenRowOf(text);
    if (found == 0)
        found = RowOfCleanedName(texts.Cleaned);
    if (found == 0 || FTakenBy.contains(found))
        return 0;
    Take(found, key);
    return found;
}

Result<int> RegisterImport::StoreSourcePlayer(const TRegisterPlayer& APlayer, std::optional<int> ATeamId)
{
    const Result<int> stored = StoreInRow(APlayer, ATeamId, TakeSourcePlayer(APlayer));
    if (stored)
        Take(stored.value(), SourceKey(APlayer));
    return stored;
}

std::vector<QString> RegisterImport::ClaimRowsOfTeams(const std::vector<std::pair<TRegisterPlayer, int>>& ALines)
{
    // Who each line is: the stored row his name finds, or the first line of
    // the file whose name his finds as it would find the row that line
    // adds, and his team; the players of each row in the order of the lines.
    std::vector<QString> keys;
    keys.reserve(ALines.size());
    std::map<int, std::vector<std::pair<QString, int>>> byRow;
    std::vector<QString> added;
    std::unordered_map<QString, int> addedTexts;
    NameIndex addedNames([&added](int AId) -> const QString& { return added[std::size_t(AId - 1)]; });
    const auto firstOfName = [&](const TRegisterPlayer& APlayer, const NameTexts& ATexts) {
        for (const QString& text : ATexts.Texts)
            if (const auto found = addedTexts.find(text); found != addedTexts.end())
                return found->second;
        if (const int found = ATexts.Cleaned.isEmpty() ? 0 : addedNames.Find(ATexts.Cleaned))
            return found;
        const Result<TPlayerName> name = StoredPlayerName(APlayer.FirstName, APlayer.LastName);
        added.push_back(name ? SpelledPlayerName(APlayer.FirstName, APlayer.LastName, name.value()).FullName()
                             : ATexts.Texts.front());
        const int id = int(added.size());
        addedTexts.try_emplace(added.back(), id);
        addedNames.Add(added.back(), id);
        return id;
    };
    const std::vector<NameTexts> texts = ReadPlayersOfNames(
        ALines, [](const std::pair<TRegisterPlayer, int>& ALine) -> const TRegisterPlayer& { return ALine.first; });
    for (std::size_t line = 0; line < ALines.size(); ++line) {
        const auto& [player, team] = ALines[line];
        const int row = StoredRowOf(texts[line]);
        const QString key =
            (row > 0 ? u'#' + QString::number(row) : u'=' + QString::number(firstOfName(player, texts[line]))) + u'@'
            + QString::number(team);
        keys.push_back(key);
        if (row <= 0)
            continue;
        std::vector<std::pair<QString, int>>& players = byRow[row];
        if (std::ranges::find(players, key, &std::pair<QString, int>::first) == players.end())
            players.emplace_back(key, team);
    }
    const auto teamOf = [this](int AId) {
        const auto found = FPlayers.find(AId);
        return found == FPlayers.end() ? 0 : found->second.Team;
    };
    for (const auto& [row, players] : byRow) {
        // The rows holding the text of the row the name finds.
        const auto stored = FPlayers.find(row);
        const auto exact = stored == FPlayers.end() ? FExactNames.end() : FExactNames.find(stored->second.Name);
        const std::vector<int> rows = exact == FExactNames.end() ? std::vector<int>{row} : exact->second;
        for (const bool ownTeam : {true, false}) {
            for (const auto& [key, team] : players) {
                if (FRowOf.contains(key))
                    continue;
                const auto free = std::ranges::find_if(
                    rows, [&](int AId) { return !FTakenBy.contains(AId) && (!ownTeam || teamOf(AId) == team); });
                if (free != rows.end())
                    Take(*free, key);
            }
        }
    }
    return keys;
}

Result<int> RegisterImport::StoreTeamPlayer(const TRegisterPlayer& APlayer, int ATeamId, const QString& APlayerKey)
{
    const auto own = FRowOf.find(APlayerKey);
    const Result<int> stored = StoreInRow(APlayer, ATeamId, own == FRowOf.end() ? 0 : own->second);
    if (stored)
        Take(stored.value(), APlayerKey);
    return stored;
}

Result<int> RegisterImport::StorePlayerInTeam(const TRegisterPlayer& APlayer, std::optional<int> ATeamId,
                                              bool AAnotherOfName)
{
    return StoreInRow(APlayer, ATeamId, AAnotherOfName ? 0 : StoredRowOf(APlayer));
}

Result<int> RegisterImport::StoreInRow(const TRegisterPlayer& APlayer, std::optional<int> ATeamId, int ARow)
{
    // The row was chosen by lookups that may have failed to read.
    if (const Result<void> read = ReadFailure(); !read)
        return Failure{read.error()};
    const Result<TPlayerName> checked = StoredPlayerName(APlayer.FirstName, APlayer.LastName);
    if (!checked)
        return Failure{checked.error()};
    const TPlayerName spelled = SpelledPlayerName(APlayer.FirstName, APlayer.LastName, checked.value());
    QString firstName = spelled.FirstName;
    QString lastName = spelled.LastName;
    QString name = spelled.FullName();
    const QVariant birthDate =
        APlayer.DateOfBirth && APlayer.DateOfBirth->isValid() ? QVariant(*APlayer.DateOfBirth) : QVariant();

    TRegisterPlayerValues values;
    values.Team = ATeamId;
    values.Playertype = APlayer.Playertype;
    values.Soundfile = APlayer.Soundfile;
    values.Paid = APlayer.Paid;

    const auto found = FPlayers.find(ARow);
    // A row holding the name as the source spells it, or in another
    // composition, keeps its text.
    if (found != FPlayers.end() && found->second.Name != name) {
        if (found->second.Name == APlayer.FirstName + u' ' + APlayer.LastName) {
            name = found->second.Name;
            firstName = APlayer.FirstName;
            lastName = APlayer.LastName;
        } else if (found->second.Name.normalized(QString::NormalizationForm_C) == checked.value().FullName()) {
            const TPlayerName kept = KeptRowName(found->second.Name, checked.value());
            name = kept.FullName();
            firstName = kept.FirstName;
            lastName = kept.LastName;
        }
    }
    values.Name = name;
    values.Firstname = firstName;
    values.Lastname = lastName;
    if (found == FPlayers.end()) {
        const Result<int> next = NextEntry(APlayer.Playertype);
        if (!next)
            return Failure{next.error()};
        const int entry = next.value();
        AddEntry(APlayer.Playertype, entry);
        values.Entry = entry;
        values.Player = APlayer.Player;
        values.Suf = APlayer.Suf;
        values.BirthDate = birthDate;
        const Result<int> inserted = FPlayerRows.Insert(values);
        if (!inserted)
            return WriteFailed(inserted.error());
        const int id = inserted.value();
        FPlayers.try_emplace(id, StoredPlayer{id, name, entry, APlayer.Playertype, ATeamId.value_or(0)});
        AddName(name, id);
        return id;
    }

    StoredPlayer& stored = found->second;
    if (ATeamId)
        stored.Team = *ATeamId;
    // The player keeps his entry number, or gets one when he has none.
    if (stored.Entry == 0 || stored.Playertype != APlayer.Playertype) {
        DropEntry(stored.Playertype, stored.Entry);
        if (stored.Entry == 0) {
            const Result<int> next = NextEntry(APlayer.Playertype);
            if (!next)
                return Failure{next.error()};
            stored.Entry = next.value();
        }
        stored.Playertype = APlayer.Playertype;
        AddEntry(stored.Playertype, stored.Entry);
    }
    values.Entry = stored.Entry;
    values.Suf = APlayer.Suf;
    values.Player = APlayer.Player;
    if (APlayer.DateOfBirth)
        values.BirthDate = birthDate;
    if (const Result<void> updated = FPlayerRows.Update(stored.Id, values); !updated)
        return WriteFailed(updated.error());
    if (stored.Name != name) {
        FPlayerNames.Remove(stored.Name, stored.Id);
        FLastPlayerLookup.reset();
        if (const auto old = FExactNames.find(stored.Name); old != FExactNames.end()) {
            std::erase(old->second, stored.Id);
            if (old->second.empty())
                FExactNames.erase(old);
        }
        AddName(name, stored.Id);
        stored.Name = name;
    }
    return stored.Id;
}

}  // namespace qov
