#include "engine/files/RegisterImport.h"

#include "domain/util/NameText.h"
#include "engine/files/ExchangeFile.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/NameKey.h"
#include "platform/TextPoints.h"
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

// The size of a source from which its rows are logged at its commit
// (LogRegisterWritesAtCommit).
constexpr qsizetype kLoggedAtCommitFrom = 1000;

// The short names an import reads from the register one key at a time
// before it reads every team's.
constexpr std::size_t kShortNameKeysReadAlone = 8;

// A name as a source spells it, for telling its players apart: two
// spellings are one player when they are one name (NameKey) and spelt alike
// in letter case and composition, whatever shows nothing in them (joiners,
// selectors, white space other than one blank, signs for an apostrophe).
QString SpellingKey(const QString& AName)
{
    // Most names are printable ASCII with one blank between words: they show
    // as they are spelt.
    const auto plain = [&AName] {
        for (qsizetype at = 0; at < AName.size(); ++at) {
            const char16_t code = AName[at].unicode();
            if (code == u' ' ? at == 0 || at + 1 == AName.size() || AName[at + 1] == u' '
                             : code < 0x21 || code > 0x7e || code == u'`')
                return false;
        }
        return true;
    };
    if (plain())
        return AName;
    QString shown;
    shown.reserve(AName.size());
    bool blank = false;
    bool ascii = true;
    for (Utf16Points points(AName); !points.AtEnd();) {
        const char32_t code = points.Next();
        if (IsInvisibleCharacter(code))
            continue;
        if (QChar::isSpace(code)) {
            blank = !shown.isEmpty();
            continue;
        }
        if (blank)
            shown += u' ';
        blank = false;
        const char32_t kept = StandsForApostrophe(code) ? U'\'' : code;
        ascii = ascii && kept < 0x80;
        shown += QStringView(QChar::fromUcs4(kept));
    }
    // The key of a name that shows nothing but ASCII is its shown text
    // without case: the shown text tells it.
    return ascii ? shown : NameKey(AName) + u'\x1f' + shown;
}

// The fields that tell players of one name apart as a player carries them:
// his suffix and league player id by their keys (NameKey) and his date of
// birth by its day, each empty where he carries none (an empty text, no
// date).
using TellingFields = std::array<QString, 3>;

TellingFields FieldsOf(const std::optional<QString>& ASuf, const std::optional<QString>& APlayer,
                       const std::optional<QDate>& ABirth)
{
    TellingFields fields;
    if (ASuf)
        fields[0] = NameKey(*ASuf);
    if (APlayer)
        fields[1] = NameKey(*APlayer);
    if (ABirth && ABirth->isValid())
        fields[2] = QString::number(ABirth->toJulianDay());
    return fields;
}

TellingFields FieldsOf(const TRegisterPlayer& APlayer)
{
    return FieldsOf(APlayer.Suf, APlayer.Player, APlayer.DateOfBirth);
}

// How many of the fields AOf carries AWith carries alike; -1 when both
// carry a suffix or a date of birth and they differ: they are two persons.
// A league player id that differs only does not agree (a player can be
// given another).
int AgreeingFields(const TellingFields& AOf, const TellingFields& AWith)
{
    int agreeing = 0;
    for (std::size_t field = 0; field < AOf.size(); ++field) {
        if (AOf[field].isEmpty() || AWith[field].isEmpty())
            continue;
        if (AOf[field] == AWith[field])
            ++agreeing;
        else if (field != 1)
            return -1;
    }
    return agreeing;
}

// Whether AWider carries every field that ANarrower carries, alike.
bool CarriesAll(const TellingFields& AWider, const TellingFields& ANarrower)
{
    for (std::size_t field = 0; field < AWider.size(); ++field)
        if (!ANarrower[field].isEmpty() && ANarrower[field] != AWider[field])
            return false;
    return true;
}

// A text the source gives of a player, where it is not empty.
std::optional<QString> Given(const std::optional<QString>& AText)
{
    return AText && !CleanedName(*AText).isEmpty() ? AText : std::nullopt;
}

// The fields a line gives (FieldsOf) and its team where given, as a key.
QString FieldsKey(const TellingFields& AFields, std::optional<int> ATeam)
{
    QString key;
    for (const QString& field : AFields)
        key += u'\x1f' + field;
    if (ATeam)
        key += u'\x1f' + QString::number(*ATeam);
    return key;
}

// A line of a source as it gives a player: his row there, else his name as
// spelled with the fields and team it gives (FieldsKey). Lines alike are one
// player (RegisterImport::ClaimPlayers tells who).
QString LineKey(const TRegisterPlayer& APlayer, const QString& AFields)
{
    if (APlayer.SourceId > 0)
        return u'#' + QString::number(APlayer.SourceId);
    return u'=' + APlayer.FirstName + u'\x1f' + APlayer.LastName + AFields;
}

QString LineKey(const TRegisterPlayer& APlayer, std::optional<int> ATeam)
{
    return LineKey(APlayer, APlayer.SourceId > 0 ? QString() : FieldsKey(FieldsOf(APlayer), ATeam));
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

// A key of a team's name and short name as a source gives them, the same
// only for the same two texts.
QString SourceTeamKey(const QString& AName, const QString& AShort)
{
    return QString::number(AName.size()) + u':' + AName + AShort;
}

// The texts of ATexts that ARead does not hold yet, each once, now held.
std::vector<QString> Unread(TextSet& ARead, std::span<const QString> ATexts)
{
    std::vector<QString> texts;
    for (const QString& text : ATexts)
        if (ARead.insert(text).second)
            texts.push_back(text);
    return texts;
}

// The name of the row AId of ARows; none for a row not held.
template <typename Rows>
const QString& NameOfRow(const Rows& ARows, int AId)
{
    static const QString none;
    const auto found = ARows.find(AId);
    return found == ARows.end() ? none : found->second.Name;
}

// A team name as the register keeps it for the source that spells it so:
// ACleaned (CleanedName of ARaw), kept as spelt where that differs only in
// how its letters are composed and fits the column (KeptSpelling), as a
// player's name is kept.
QString SpelledTeamName(const QString& ARaw, const QString& ACleaned)
{
    static const int nameLength = RegisterTextLength(tables::Teams, tcol::Name);
    const QString spelled = KeptSpelling(ARaw, ACleaned);
    return spelled.size() > nameLength ? ACleaned : spelled;
}

// A team's name and short name as every text enters the register
// (StoredRegisterText), the name as the source spells it (SpelledTeamName).
Result<void> StoredTeamTexts(QString& ATeamName, QString& ATeamShort)
{
    for (const auto& [text, column, what] : {std::tuple{&ATeamName, tcol::Name, u"team name"_s},
                                             std::tuple{&ATeamShort, tcol::ShortName, u"team short name"_s}}) {
        const Result<QString> stored = StoredRegisterText(*text, tables::Teams, column, what);
        if (!stored)
            return Failure{stored.error()};
        *text = text == &ATeamName ? SpelledTeamName(*text, stored.value()) : stored.value();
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
    : FConnection(AConnection), FRows(AConnection),
      FTeamNames([this](int AId) -> const QString& { return NameOfRow(FTeams, AId); }, &FArena),
      FPlayerNames([this](int AId) -> const QString& { return NameOfRow(FPlayers, AId); }, &FArena),
      FShortNames([this](int AId) -> const QString& { return FShortNameOf.at(AId); }, &FArena)
{
}

RegisterImport::~RegisterImport() = default;

Result<void> RegisterImport::Load()
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    const Result<int> stored = CountRegisterPlayers(FConnection);
    if (!stored)
        return WriteFailed(stored.error());
    return LoadWhole(stored.value(), 0);
}

Result<void> RegisterImport::LoadWhole(int AStoredPlayers, qsizetype ASourceNames)
{
    const Result<std::vector<TRegisterTeamRow>> teams = ReadRegisterTeams(FConnection);
    if (!teams)
        return WriteFailed(teams.error());
    FTeams.reserve(teams.value().size());
    for (const TRegisterTeamRow& team : teams.value()) {
        FTeams.try_emplace(team.Id, StoredTeam{team.Id, team.Name, team.ShortName});
        FTeamNames.Add(team.Name, team.Id);
    }
    // Room for every stored row, and for a row of each player of the source.
    const std::size_t rows =
        std::size_t(std::max(AStoredPlayers, 0)) + std::size_t(std::max<qsizetype>(ASourceNames, 0));
    FPlayers.reserve(rows);
    FPlayerNames.Reserve(rows);
    FExactNames.reserve(rows);
    // Each row is kept as it is read: the rows of a large register are not
    // read again from memory that a list of them all has left the cache.
    const Result<void> read = ReadRegisterPlayers(FConnection, [this](TRegisterPlayerRow&& ARow) {
        const auto [highest, first] = FHighestEntry.try_emplace(ARow.Playertype, ARow.Entry);
        if (!first)
            highest->second = std::max(highest->second, ARow.Entry);
        FPlayers.try_emplace(ARow.Id, StoredOf(ARow));
        AddName(ARow.Name, ARow.Id);
    });
    if (!read)
        return WriteFailed(read.error());
    return {};
}

Result<void> RegisterImport::LoadFor(qsizetype ANames)
{
    if (const Result<void> ready = CheckConnection(&FConnection); !ready)
        return ready;
    // Reading a name's rows through the index costs about twice what
    // reading and keying one stored row does. The register's size is told
    // by its highest id, which is at least its number of rows: a count would
    // read every row of a large register for a source of a few lines.
    const Result<qint64> stored = HighestRegisterPlayerId(FConnection);
    if (!stored)
        return WriteFailed(stored.error());
    // The rows of a large source are logged for other connections as the
    // import commits, not one at a time as they are written; a small one
    // would spend more on preparing its statements again when the file's
    // triggers go off and on.
    if (ANames >= kLoggedAtCommitFrom)
        if (const Result<void> logged = LogRegisterWritesAtCommit(FConnection); !logged)
            return WriteFailed(logged.error());
    if (ANames * 2 >= stored.value())
        return LoadWhole(int(stored.value()), ANames);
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
    const std::vector<QString> texts = Unread(FPlayerTextsRead, ATexts);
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
            FPlayers.try_emplace(ARow.Id, StoredOf(ARow));
            AddName(ARow.Name, ARow.Id);
        });
    if (!read)
        FReadFailure = read.error();
}

void RegisterImport::ReadTeamsOf(const QString& AText)
{
    ReadTeamsOf(std::span(&AText, 1));
}

void RegisterImport::ReadTeamsOf(std::span<const QString> ATexts)
{
    if (!FByName || !FReadFailure.isEmpty())
        return;
    const std::vector<QString> texts = Unread(FTeamTextsRead, ATexts);
    if (texts.empty())
        return;
    // Teams are also added beside the import (a draw file's teams), so each
    // reading takes in the connection's writes.
    const Result<void> read = ReadRowsOf(
        FConnection, TeamNames, texts, FTeamProbesRead, NameKeysWrites::TakeIn,
        [this](int AId) { return FTeams.contains(AId); }, ReadRegisterTeamsOf,
        [this](const TRegisterTeamRow& ARow) {
            FTeams.try_emplace(ARow.Id, StoredTeam{ARow.Id, ARow.Name, ARow.ShortName});
            FTeamNames.Add(ARow.Name, ARow.Id);
            FLastTeamLookup.reset();
        });
    if (!read)
        FReadFailure = read.error();
}

void RegisterImport::CompleteTeam(QString& ATeamName, QString& ATeamShort)
{
    const QString cleaned = CleanedName(ATeamName);
    ATeamName = SpelledTeamName(ATeamName, cleaned);
    ATeamShort = CleanedName(ATeamShort);
    if (ATeamName.isEmpty()) {
        ATeamName = kNoTeam;
        ATeamShort.clear();
    }
    if (ATeamShort.isEmpty() && ATeamName.compare(kNoTeam, Qt::CaseInsensitive) != 0)
        ATeamShort = ShortNameFromTeamName(cleaned);
}

QString RegisterImport::NameRefusal(const TRegisterPlayer& APlayer)
{
    if (const Result<TPlayerName> name = StoredPlayerName(APlayer.FirstName, APlayer.LastName); !name)
        return name.error();
    return {};
}

QString RegisterImport::FieldsRefusal(const TRegisterPlayer& APlayer)
{
    // The suffix and league player id are stored as the source gives them.
    static const int sufLength = RegisterTextLength(tables::Players, pcol::Suf);
    static const int playerLength = RegisterTextLength(tables::Players, pcol::Player);
    for (const auto& [field, limit, what] : {std::tuple{&APlayer.Suf, sufLength, u"suffix"_s},
                                             std::tuple{&APlayer.Player, playerLength, u"league player id"_s}}) {
        if (*field && (*field)->size() > limit)
            return u"The %1 \"%2...\" is longer than %3 characters."_s.arg(what, CutAtCharacter(**field, limit))
                .arg(limit);
    }
    return {};
}

QString RegisterImport::PlayerRefusal(const TRegisterPlayer& APlayer)
{
    if (QString refusal = NameRefusal(APlayer); !refusal.isEmpty())
        return refusal;
    // A source names a team on the line of each of its players: what the
    // texts of the team last checked gave is kept for the next line.
    struct TeamChecked {
        QString Name;
        QString Short;
        QString Refusal;
    };
    thread_local std::optional<TeamChecked> last;
    if (!last || last->Name != APlayer.TeamName || last->Short != APlayer.TeamShort) {
        QString team = APlayer.TeamName;
        QString shortName = APlayer.TeamShort;
        const Result<void> stored = StoredTeamTexts(team, shortName);
        last = TeamChecked{APlayer.TeamName, APlayer.TeamShort, stored ? QString() : stored.error()};
    }
    if (!last->Refusal.isEmpty())
        return last->Refusal;
    return FieldsRefusal(APlayer);
}

QString RegisterImport::LineRefusal(const TRegisterPlayer& APlayer)
{
    if (QString refusal = NameRefusal(APlayer); !refusal.isEmpty())
        return refusal;
    if (QString refusal = CompletedTeamOf(APlayer.TeamName, APlayer.TeamShort).Refusal; !refusal.isEmpty())
        return refusal;
    if (QString refusal = FieldsRefusal(APlayer); !refusal.isEmpty())
        return refusal;
    return TeamRefusal(APlayer.TeamName, APlayer.TeamShort);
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
    ReadTeamsOf(AName);
    if (FLastTeamLookup && FLastTeamLookup->first == AName)
        return FLastTeamLookup->second;
    const Result<int> found = StoredTeamOfRead(AName);
    FLastTeamLookup.emplace(AName, found);
    return found;
}

Result<int> RegisterImport::StoredTeamOfRead(const QString& AName)
{
    const int found = FTeamNames.Find(AName);
    if (found == 0 || NameOfRow(FTeams, found) == AName)
        return found;
    // A team alike is taken only where the name finds no other. The teams
    // this import added in other spellings are the source's own, apart from
    // this one (but the team of no team), and make no name alike two: which
    // of its names of one letter case is refused would hang on the order of
    // the source's lines.
    std::vector<int> alike{found};
    while (const int other =
               FTeamNames.FindFree(AName, [&alike](int AId) { return std::ranges::find(alike, AId) == alike.end(); }))
        alike.push_back(other);
    if (AName.compare(kNoTeam, Qt::CaseInsensitive) != 0)
        std::erase_if(alike, [this](int AId) { return FAddedTeams.contains(AId); });
    if (alike.size() <= 1)
        return alike.empty() ? found : alike.front();
    return Failure{LikeTeamsRefusal(AName, alike)};
}

QString RegisterImport::LikeTeamsRefusal(const QString& AName, const std::vector<int>& ATeams) const
{
    QStringList names;
    for (const int id : ATeams)
        names << u'"' + NameOfRow(FTeams, id) + u'"';
    const QString last = names.takeLast();
    return u"The team name \"%1\" is like the stored teams %2 and %3 but spelt as none of them, so it is not "
           "known which of them it names."_s.arg(AName, names.join(u", "_s), last);
}

std::vector<int> RegisterImport::UntakenTeamsAlike(const QString& AText)
{
    ReadTeamsOf(AText);
    std::vector<int> alike;
    while (const int other = FTeamNames.FindFree(AText, [&](int AId) {
        return !FSourceOfTeam.contains(AId) && std::ranges::find(alike, AId) == alike.end();
    }))
        alike.push_back(other);
    return alike;
}

void RegisterImport::ReadTeamsOfSource(const std::vector<std::pair<QString, QString>>& ATeams)
{
    if (!FByName)
        return;
    std::vector<QString> names;
    names.reserve(ATeams.size());
    for (auto [name, shortName] : ATeams)
        if (CompletedTeamTexts(name, shortName))
            names.push_back(std::move(name));
    ReadTeamsOf(names);
}

QString RegisterImport::TeamRefusal(QString ATeamName, QString ATeamShort)
{
    // A text that names a team alone, or no team, goes on doing so: the
    // import adds a team only where a text finds none, and renames one only
    // to a text that finds it alone.
    CompletedTeam& completed = CompletedTeamOf(ATeamName, ATeamShort);
    if (completed.Told)
        return *completed.Told;
    QString refusal = completed.Refusal;
    if (refusal.isEmpty())
        if (const Result<int> found = StoredTeamOf(completed.Name); !found)
            refusal = found.error();
    // A failure to read is the engine's, and is asked again.
    if (ReadFailure())
        completed.Told = refusal;
    return refusal;
}

Result<bool> RegisterImport::ShortNameHeld(const QString& AShortName, int AOtherThan)
{
    if (AShortName.isEmpty())
        return false;
    if (FAllShortNamesRead)
        return FShortNames.FindFree(AShortName, [AOtherThan](int AId) { return AId != AOtherThan; }) != 0;
    const QString key = NameKey(AShortName);
    auto holders = FShortNameHolders.find(key);
    if (holders == FShortNameHolders.end()) {
        // A key read alone costs a reading of every team: past a few keys
        // (a file of many new teams) every team's short name is read once.
        if (FShortNameHolders.size() >= kShortNameKeysReadAlone) {
            if (const Result<void> read = ReadAllShortNames(); !read)
                return Failure{read.error()};
            return ShortNameHeld(AShortName, AOtherThan);
        }
        const Result<std::vector<int>> read = RegisterTeamsOfShortName(FConnection, AShortName);
        if (!read)
            return WriteFailed(read.error());
        holders = FShortNameHolders.emplace(key, read.value()).first;
    }
    return std::ranges::any_of(holders->second, [AOtherThan](int AId) { return AId != AOtherThan; });
}

Result<void> RegisterImport::ReadAllShortNames()
{
    const Result<std::vector<TRegisterTeamRow>> teams = ReadRegisterTeams(FConnection);
    if (!teams)
        return WriteFailed(teams.error());
    FShortNameHolders.clear();
    FAllShortNamesRead = true;
    for (const TRegisterTeamRow& team : teams.value())
        NoteShortName(team.Id, team.ShortName);
    return {};
}

void RegisterImport::NoteShortName(int ATeamId, const QString& AShortName)
{
    if (FAllShortNamesRead) {
        if (const auto held = FShortNameOf.find(ATeamId); held != FShortNameOf.end()) {
            FShortNames.Remove(held->second, ATeamId);
            FShortNameOf.erase(held);
        }
        if (!AShortName.isEmpty()) {
            FShortNameOf.emplace(ATeamId, AShortName);
            FShortNames.Add(AShortName, ATeamId);
        }
        return;
    }
    for (auto& [key, holders] : FShortNameHolders)
        std::erase(holders, ATeamId);
    if (AShortName.isEmpty())
        return;
    if (const auto holders = FShortNameHolders.find(NameKey(AShortName)); holders != FShortNameHolders.end())
        holders->second.insert(std::ranges::upper_bound(holders->second, ATeamId), ATeamId);
}

Result<std::optional<QString>> RegisterImport::FreeShortName(const QString& AShortName, int ATeamId)
{
    const Result<bool> taken = ShortNameHeld(AShortName, ATeamId);
    if (!taken)
        return Failure{taken.error()};
    if (!taken.value())
        return std::optional<QString>(AShortName);
    if (ATeamId > 0)
        return std::optional<QString>();
    for (const auto& [kept, from, to] : {std::tuple{2, 2, 9}, std::tuple{1, 10, 99}}) {
        // A character that does not fit whole is left out, never cut.
        const QString start = CutAtCharacter(AShortName, kept);
        int& next = FShortNameNumbers.try_emplace(start, from).first->second;
        for (next = std::max(next, from); next <= to; ++next) {
            const QString made = start + QString::number(next);
            const Result<bool> madeTaken = ShortNameHeld(made, ATeamId);
            if (!madeTaken)
                return Failure{madeTaken.error()};
            if (!madeTaken.value())
                return std::optional<QString>(made);
        }
    }
    return std::optional<QString>(QString());
}

RegisterImport::CompletedTeam& RegisterImport::CompletedTeamOf(const QString& ATeamName, const QString& ATeamShort)
{
    // The texts are a function of the source's alone: a file names a team on
    // many lines, and each is asked before it is stored.
    if (FLastCompleted && FLastTeamTexts.first == ATeamName && FLastTeamTexts.second == ATeamShort)
        return *FLastCompleted;
    const auto [known, added] = FCompletedTeams.try_emplace(SourceTeamKey(ATeamName, ATeamShort));
    FLastTeamTexts = {ATeamName, ATeamShort};
    FLastCompleted = &known->second;
    CompletedTeam& completed = known->second;
    if (added) {
        completed.Name = ATeamName;
        completed.Short = ATeamShort;
        if (const Result<void> stored = StoredTeamTexts(completed.Name, completed.Short); !stored) {
            completed.Refusal = stored.error();
        } else {
            completed.ShortGiven = !completed.Short.isEmpty();
            CompleteTeam(completed.Name, completed.Short);
        }
    }
    return completed;
}

Result<bool> RegisterImport::CompletedTeamTexts(QString& ATeamName, QString& ATeamShort)
{
    const CompletedTeam& completed = CompletedTeamOf(ATeamName, ATeamShort);
    if (!completed.Refusal.isEmpty())
        return Failure{completed.Refusal};
    ATeamName = completed.Name;
    ATeamShort = completed.Short;
    return completed.ShortGiven;
}

Result<int> RegisterImport::StoreTeam(QString ATeamName, QString ATeamShort, bool AMadeShortName)
{
    const Result<bool> completed = CompletedTeamTexts(ATeamName, ATeamShort);
    if (!completed)
        return Failure{completed.error()};
    const bool givenShortName = !AMadeShortName && completed.value();
    const Result<int> storedId = StoredTeamOf(ATeamName);
    if (const Result<void> read = ReadFailure(); !read)
        return Failure{read.error()};
    if (!storedId)
        return storedId;
    auto found = FTeams.find(storedId.value());
    // A team this import added in another spelling of the name (of letter
    // case or of composition) is another team of the source, as two players
    // so spelt are two: a register's own file of "Delta" and "DELTA" gives
    // two teams again. The team of no team is one however it is spelt.
    if (found != FTeams.end() && FAddedTeams.contains(found->first) && found->second.Name != ATeamName
        && ATeamName.compare(kNoTeam, Qt::CaseInsensitive) != 0)
        found = FTeams.end();
    if (found == FTeams.end()) {
        const Result<std::optional<QString>> shortName = FreeShortName(ATeamShort, 0);
        if (!shortName)
            return Failure{shortName.error()};
        const Result<int> inserted = FRows.InsertTeam(ATeamName, shortName.value().value_or(QString()));
        if (!inserted)
            return WriteFailed(inserted.error());
        const int id = inserted.value();
        FTeams.emplace(id, StoredTeam{id, ATeamName, shortName.value().value_or(QString())});
        FTeamNames.Add(ATeamName, id);
        FAddedTeams.insert(id);
        FLastTeamLookup.reset();
        NoteShortName(id, shortName.value().value_or(QString()));
        return id;
    }
    StoredTeam& team = found->second;
    // A short name the source does not give, but was made from the name,
    // never replaces the one the register holds.
    if (!givenShortName)
        ATeamShort = team.ShortName;
    // A team stored in another composition of the name keeps its spelling.
    if (team.Name != ATeamName
        && team.Name.normalized(QString::NormalizationForm_C) == ATeamName.normalized(QString::NormalizationForm_C))
        ATeamName = team.Name;
    // A team stored before the import takes the source's spelling where the
    // source spells it one way; spelt two ways, it keeps its own, whatever
    // the order of the lines.
    if (!FAddedTeams.contains(team.Id)) {
        auto& [stored, spellings] = FSourceSpellings.try_emplace(team.Id, team.Name, TextSet()).first->second;
        spellings.insert(ATeamName);
        if (spellings.size() > 1)
            ATeamName = stored;
    }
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
        if (!FAddedTeams.contains(team.Id) && ATeamName != FSourceSpellings.at(team.Id).first)
            FRenamedTeams.insert(team.Id);
        else
            FRenamedTeams.erase(team.Id);
    }
    if (team.Name != ATeamName || team.ShortName != ATeamShort) {
        if (const Result<void> updated = UpdateRegisterTeam(FConnection, team.Id, ATeamName, ATeamShort); !updated)
            return WriteFailed(updated.error());
        FTeamNames.Rename(team.Name, ATeamName, team.Id);
        FLastTeamLookup.reset();
        if (team.ShortName != ATeamShort) {
            NoteShortName(team.Id, ATeamShort);
            FShortNameNumbers.clear();
        }
        team.Name = ATeamName;
        team.ShortName = ATeamShort;
    }
    return team.Id;
}

int RegisterImport::UntakenTeam(const QString& AText, bool AAlike)
{
    ReadTeamsOf(AText);
    return FTeamNames.FindFree(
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
        if (FClaimedSources.insert(team.SourceId).second)
            teams.emplace_back(team.SourceId, TextsOfTeam(team.Name));
    // Each text in a pass of its own over all the teams, a team alike last.
    constexpr std::size_t kAlike = 3;
    for (std::size_t level = 0; level < kAlike; ++level)
        for (const auto& [source, texts] : teams)
            if (!texts[level].isEmpty() && !FTeamOfSource.contains(source))
                if (const int row = UntakenTeamAt(texts[level], level))
                    TakeTeam(row, source);
    // A stored team alike to two teams of the source ("Delta" beside a
    // source's "DELTA" and "delta") is neither's: which one it is, is not
    // known, and taking it for the first in the source's order would make
    // the outcome hang on that order.
    std::vector<std::pair<int, int>> alike;
    std::unordered_map<int, int> wanted;
    for (const auto& [source, texts] : teams)
        if (!texts[kAlike].isEmpty() && !FTeamOfSource.contains(source))
            if (const int row = UntakenTeamAt(texts[kAlike], kAlike)) {
                alike.emplace_back(source, row);
                ++wanted[row];
            }
    for (const auto& [source, row] : alike)
        if (wanted[row] == 1)
            TakeTeam(row, source);
}

int RegisterImport::UntakenTeamAt(const QString& AText, std::size_t ALevel)
{
    if (ALevel < 3)
        return UntakenTeam(AText, false);
    // A name like two or more stored teams that no team of the source has
    // taken, and spelt as none of them, names none of them.
    const std::vector<int> alike = UntakenTeamsAlike(AText);
    return alike.size() == 1 ? alike.front() : 0;
}

int RegisterImport::UntakenTeamOf(const QString& AName)
{
    const std::array<QString, 4> texts = TextsOfTeam(AName);
    for (std::size_t level = 0; level < 4; ++level)
        if (const int row = texts[level].isEmpty() ? 0 : UntakenTeamAt(texts[level], level))
            return row;
    return 0;
}

int RegisterImport::TakeSourceTeam(const TSourceTeam& ATeam)
{
    if (const auto own = FTeamOfSource.find(ATeam.SourceId); own != FTeamOfSource.end())
        return own->second;
    if (FClaimedSources.contains(ATeam.SourceId))
        return 0;
    const int row = UntakenTeamOf(ATeam.Name);
    if (row != 0)
        TakeTeam(row, ATeam.SourceId);
    return row;
}

QString RegisterImport::SourceTeamRefusal(const TSourceTeam& ATeam)
{
    const QString cleaned = CleanedName(ATeam.Name);
    if (FTeamOfSource.contains(ATeam.SourceId) || cleaned.isEmpty())
        return {};
    QString name = ATeam.Name;
    QString shortName;
    if (const Result<void> stored = StoredTeamTexts(name, shortName); !stored)
        return stored.error();
    if (UntakenTeamOf(name) != 0)
        return {};
    if (const std::vector<int> alike = UntakenTeamsAlike(cleaned); alike.size() > 1)
        return LikeTeamsRefusal(name, alike);
    return {};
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
    const Result<int> inserted = FRows.InsertTeam(name, free, ASource.County(), ASource.Division(), ASource.FlagId());
    if (!inserted)
        return WriteFailed(inserted.error());
    const int id = inserted.value();
    FTeams.emplace(id, StoredTeam{id, name, free});
    FTeamNames.Add(name, id);
    FAddedTeams.insert(id);
    FLastTeamLookup.reset();
    NoteShortName(id, free);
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
    RowIds& ids = FExactNames[AName];
    ids.insert(std::upper_bound(ids.begin(), ids.end(), AId), AId);
}

RegisterImport::NameTexts RegisterImport::TextsOfName(const TRegisterPlayer& APlayer)
{
    NameTexts texts{{QString(APlayer.FirstName + u' ' + APlayer.LastName)}, {}, QString(), QString()};
    texts.Exact.append(texts.Texts.front());
    if (const Result<TPlayerName> name = StoredPlayerName(APlayer.FirstName, APlayer.LastName)) {
        texts.Cleaned = name.value().FullName();
        texts.Spelled = SpelledPlayerName(APlayer.FirstName, APlayer.LastName, name.value()).FullName();
        // Mostly the three are one text: it is held once.
        if (texts.Spelled == texts.Texts.front())
            texts.Spelled = texts.Texts.front();
        if (texts.Cleaned == texts.Spelled)
            texts.Cleaned = texts.Spelled;
        for (const QString& text : {texts.Spelled, texts.Cleaned})
            if (std::ranges::find(texts.Texts, text) == texts.Texts.end())
                texts.Texts.push_back(text);
        if (std::ranges::find(texts.Exact, texts.Spelled) == texts.Exact.end())
            texts.Exact.push_back(texts.Spelled);
    }
    return texts;
}

int RegisterImport::StoredRowOf(const TRegisterPlayer& APlayer)
{
    return StoredRowOf(TextsOfName(APlayer));
}

int RegisterImport::StoredRowOf(const NameTexts& ATexts, ExactRows* AExactRows)
{
    int stored = 0;
    std::size_t held = 0;
    for (qsizetype at = 0; at < ATexts.Texts.size(); ++at) {
        const bool exact = at < ATexts.Exact.size();
        if (stored != 0 && !(AExactRows && exact))
            break;
        const QString& text = ATexts.Texts[at];
        ReadPlayersOf(text);
        const auto found = FExactNames.find(text);
        if (found == FExactNames.end())
            continue;
        if (stored == 0)
            stored = found->second.front();
        if (AExactRows && exact && held < AExactRows->size())
            (*AExactRows)[held++] = &found->second;
    }
    return stored != 0 ? stored : RowOfCleanedName(ATexts.Cleaned);
}

int RegisterImport::RowOfCleanedName(const QString& ACleaned)
{
    return ACleaned.isEmpty() ? 0 : PlayerIdOfName(ACleaned);
}

void RegisterImport::Take(int ARow, const QString& ASourceKey)
{
    // Every row a player takes is held: it is the row his name found, or
    // the one stored for him.
    if (const auto stored = FPlayers.find(ARow); stored != FPlayers.end())
        stored->second.Taken = true;
    FRowOf.try_emplace(ASourceKey, ARow);
}

template <typename Players, typename PlayerOf>
std::vector<RegisterImport::NameTexts> RegisterImport::ReadPlayersOfNames(const Players& APlayers, PlayerOf APlayerOf)
{
    // The rows of every name are read before the first is claimed, in one
    // reading of the index for all of them.
    std::vector<NameTexts> texts;
    texts.reserve(APlayers.size());
    // A register read whole reads nothing by name.
    const bool byName = FByName && FReadFailure.isEmpty();
    std::vector<QString> read;
    for (const auto& player : APlayers) {
        NameTexts named = TextsOfName(APlayerOf(player));
        if (byName) {
            read.insert(read.end(), named.Texts.begin(), named.Texts.end());
            if (!named.Cleaned.isEmpty())
                read.push_back(named.Cleaned);
        }
        texts.push_back(std::move(named));
    }
    ReadPlayersOf(read);
    return texts;
}

RegisterImport::StoredPlayer RegisterImport::StoredOf(const TRegisterPlayerRow& ARow)
{
    StoredPlayer stored{ARow.Id, ARow.Name, ARow.Entry, ARow.Playertype, ARow.Team, ARow.Suf, ARow.Player, {}};
    if (ARow.BirthDate.isValid())
        stored.BirthDate = ARow.BirthDate;
    return stored;
}

std::vector<QString> RegisterImport::ClaimPlayers(const std::vector<TRegisterPlayer>& APlayers,
                                                  const std::vector<std::optional<int>>& ATeams)
{
    const auto teamOf = [&ATeams](std::size_t AIndex) {
        return AIndex < ATeams.size() ? ATeams[AIndex] : std::nullopt;
    };
    // Who each line's player is: his row in the source, else his spelling
    // (SpellingKey) and the stored row his name finds, with his team and
    // fields; two spellings that find two rows stay two players. It is told
    // once for each line, before anything is written.
    const std::vector<NameTexts> lineTexts = ReadPlayersOfNames(APlayers, std::identity());
    std::vector<TellingFields> fields;
    fields.reserve(APlayers.size());
    for (const TRegisterPlayer& player : APlayers)
        fields.push_back(FieldsOf(player));
    // A line's player by his name and team (empty for a row of the source).
    std::vector<QString> names(APlayers.size());
    // A source that gives no teams asks later who a line's player is
    // (SourcePlayerKey): he is told once.
    std::vector<std::optional<QString>> toldBefore(APlayers.size());
    // A line whose name found no row, where the name as spelt is the cleaned
    // name looked up, has no row alike either (NameIndex::Find gives the
    // first of NameIndex::Alike).
    std::vector<bool> noneAlike(APlayers.size(), false);
    // The stored rows of each line's exact spellings, found with the row of
    // his name.
    std::vector<ExactRows> exactRows(APlayers.size());
    for (std::size_t index = 0; index < APlayers.size(); ++index) {
        const NameTexts& texts = lineTexts[index];
        const int stored = StoredRowOf(texts, &exactRows[index]);
        if (APlayers[index].SourceId > 0)
            continue;
        if (!teamOf(index))
            if (const auto told = FPlayerOfLine.find(LineKey(APlayers[index], std::nullopt));
                told != FPlayerOfLine.end()) {
                toldBefore[index] = told->second;
                continue;
            }
        const std::optional<int> team = teamOf(index);
        noneAlike[index] =
            stored == 0 && (texts.Spelled.isEmpty() || (!texts.Cleaned.isEmpty() && texts.Cleaned == texts.Spelled));
        names[index] = u'=' + SpellingKey(texts.Spelled.isEmpty() ? texts.Texts.front() : texts.Spelled) + u'\x1e'
                       + QString::number(stored) + u'\x1e' + (team ? QString::number(*team) : QString());
    }
    std::vector<QString> keys;
    keys.reserve(APlayers.size());
    for (std::size_t index = 0; index < APlayers.size(); ++index) {
        const TRegisterPlayer& player = APlayers[index];
        const std::optional<int> team = teamOf(index);
        if (player.SourceId > 0) {
            keys.push_back(LineKey(player, team));
            continue;
        }
        if (toldBefore[index]) {
            keys.push_back(*toldBefore[index]);
            continue;
        }
        QString key = names[index] + FieldsKey(fields[index], std::nullopt);
        if (!team)
            FPlayerOfLine.try_emplace(LineKey(player, std::nullopt), key);
        keys.push_back(std::move(key));
    }
    // A line's name is the start of its key: the names are let go before the
    // claim, and read there, without a copy, from the keys.
    std::vector<QStringView> nameOf(APlayers.size());
    for (std::size_t index = 0; index < APlayers.size(); ++index)
        if (!names[index].isEmpty())
            nameOf[index] = QStringView(keys[index]).first(names[index].size());
    std::vector<QString>().swap(names);
    const auto nameText = [&nameOf](std::size_t AIndex) {
        return QString::fromRawData(nameOf[AIndex].constData(), nameOf[AIndex].size());
    };

    // Each player once, by the first of his lines; the order of the claims
    // is that of the players' ids in the source, then of who they are.
    // The order is sorted with what it compares beside each claimant: a
    // large source's lines and keys are not read again from all over memory.
    // A key names one source id (a row of the source is "#" and its id, any
    // other line's key begins with "="), so the lines of one player lie
    // together once sorted, his first line ahead.
    struct Claimant {
        int SourceId;
        QStringView Key;
        std::size_t Index;
    };
    std::vector<Claimant> order;
    order.reserve(APlayers.size());
    for (std::size_t index = 0; index < APlayers.size(); ++index)
        if (FClaimed.empty() || !FClaimed.contains(keys[index]))
            order.push_back({APlayers[index].SourceId, keys[index], index});
    std::ranges::sort(order, [](const Claimant& ALeft, const Claimant& ARight) {
        if ((ALeft.SourceId > 0) != (ARight.SourceId > 0))
            return ALeft.SourceId > 0;
        if (ALeft.SourceId != ARight.SourceId)
            return ALeft.SourceId < ARight.SourceId;
        if (const int compared = ALeft.Key.compare(ARight.Key); compared != 0)
            return compared < 0;
        return ALeft.Index < ARight.Index;
    });
    const auto sameKey = [](const Claimant& ALeft, const Claimant& ARight) { return ALeft.Key == ARight.Key; };
    order.erase(std::ranges::unique(order, sameKey).begin(), order.end());
    std::vector<std::size_t> claimants;
    claimants.reserve(order.size());
    for (const Claimant& claimant : order)
        claimants.push_back(claimant.Index);
    // What the passes ask of every claimant, in the order of the claimants:
    // his texts, his team and how many of the fields his line gives.
    std::vector<const NameTexts*> texts;
    texts.reserve(claimants.size());
    std::vector<std::optional<int>> teams;
    teams.reserve(claimants.size());
    std::vector<int> toldCount;
    toldCount.reserve(claimants.size());
    for (const std::size_t index : claimants) {
        texts.push_back(&lineTexts[index]);
        teams.push_back(teamOf(index));
        toldCount.push_back(
            int(std::ranges::count_if(fields[index], [](const QString& AField) { return !AField.isEmpty(); })));
    }

    // The passes: first the rows the fields name, as many of them agreeing
    // as there are (three down to one), each of his team first, then of any
    // team, among his exact spellings and then among names alike; then the
    // rows of his name alone, a row holding the fields as he carries them
    // (for a line without fields, a row without) before one holding more. A
    // row that holds another suffix or date of birth than his is never his.
    struct Pass {
        int Agreeing = 0;
        bool InTeam = false;
        bool LookAlike = false;
        bool SameFields = false;
    };
    std::vector<Pass> passes;
    for (const bool lookAlike : {false, true})
        for (const int agreeing : {3, 2, 1})
            for (const bool inTeam : {true, false})
                passes.push_back({agreeing, inTeam, lookAlike});
    for (const bool lookAlike : {false, true})
        for (const bool inTeam : {true, false})
            for (const bool sameFields : {true, false})
                passes.push_back({0, inTeam, lookAlike, sameFields});
    // What the passes ask of a stored row for a claimant, told once: the
    // row, and how the fields it holds meet his. Only whether it is taken
    // changes from pass to pass.
    struct Candidate {
        StoredPlayer* Row = nullptr;
        bool SameFields = false;
        int Agreeing = 0;
    };
    const auto candidateOf = [this](const TellingFields& AFields, int ARow) {
        const auto stored = FPlayers.find(ARow);
        if (stored == FPlayers.end())
            return Candidate();
        const StoredPlayer& row = stored->second;
        const TellingFields held = FieldsOf(row.Suf, row.Player, row.BirthDate);
        return Candidate{&stored->second, held == AFields, AgreeingFields(AFields, held)};
    };
    const auto accepts = [](const Pass& APass, const Candidate& ACandidate, std::optional<int> ATeam) {
        if (!ACandidate.Row || ACandidate.Row->Taken)
            return false;
        if (APass.InTeam && ACandidate.Row->Team != *ATeam)
            return false;
        if (APass.SameFields && !ACandidate.SameFields)
            return false;
        return ACandidate.Agreeing >= APass.Agreeing && ACandidate.Agreeing >= 0;
    };
    // The stored rows of each claimant's exact spellings, looked up and told
    // once, in the order a pass tries them: those of each spelling in turn.
    std::vector<Candidate> exactCandidates;
    std::vector<std::size_t> exactFrom(claimants.size() + 1, 0);
    for (std::size_t at = 0; at < claimants.size(); ++at) {
        exactFrom[at] = exactCandidates.size();
        for (const RowIds* rows : exactRows[claimants[at]])
            if (rows)
                for (const int row : *rows)
                    exactCandidates.push_back(candidateOf(fields[claimants[at]], row));
    }
    exactFrom[claimants.size()] = exactCandidates.size();
    // The stored rows of names alike, looked up once where a pass needs them.
    std::vector<std::optional<std::vector<Candidate>>> alikeRows(claimants.size());
    std::vector<bool> claimed(claimants.size(), false);
    for (std::size_t at = 0; at < claimants.size(); ++at)
        claimed[at] = !FRowOf.empty() && FRowOf.contains(keys[claimants[at]]);
    // A player whom neither the fields nor his spelling in his team found a
    // row is the one player of his name and team in the source who carries
    // more of the fields, and nothing against his, and took a row: a bare
    // line beside his full one is no second person, and takes no row of his
    // name in another team. Only the claimants of his name are looked at.
    TextMap<QVarLengthArray<std::size_t, 1>> ofName;
    ofName.reserve(claimants.size());
    for (std::size_t at = 0; at < claimants.size(); ++at)
        if (!nameOf[claimants[at]].isEmpty())
            ofName[nameText(claimants[at])].push_back(at);
    const auto shareWider = [&] {
        for (std::size_t at = 0; at < claimants.size(); ++at) {
            const std::size_t index = claimants[at];
            if (claimed[at] || nameOf[index].isEmpty())
                continue;
            int row = 0;
            bool one = true;
            const QVarLengthArray<std::size_t, 1>& namesakes = ofName.find(nameText(index))->second;
            for (auto other = namesakes.begin(); other != namesakes.end() && one; ++other) {
                const std::size_t wider = claimants[*other];
                if (!claimed[*other] || nameOf[wider] != nameOf[index] || fields[wider] == fields[index]
                    || !CarriesAll(fields[wider], fields[index]))
                    continue;
                const int taken = ClaimedRow(keys[wider]);
                one = row == 0 || row == taken;
                row = taken;
            }
            if (one && row != 0) {
                FRowOf.try_emplace(keys[index], row);
                claimed[at] = true;
            }
        }
    };
    for (const Pass& pass : passes) {
        if (pass.Agreeing == 0 && !pass.InTeam && !pass.LookAlike && pass.SameFields)
            shareWider();
        for (std::size_t at = 0; at < claimants.size(); ++at) {
            if (claimed[at] || (!pass.LookAlike && exactFrom[at] == exactFrom[at + 1]))
                continue;
            const std::optional<int> team = teams[at];
            if ((pass.InTeam && !team) || pass.Agreeing > toldCount[at])
                continue;
            const auto free = [&](const Candidate& ACandidate) { return accepts(pass, ACandidate, team); };
            int row = 0;
            if (pass.LookAlike) {
                if (!alikeRows[at]) {
                    std::vector<Candidate>& alike = alikeRows[at].emplace();
                    if (!noneAlike[claimants[at]] && !texts[at]->Spelled.isEmpty())
                        for (const int id : FPlayerNames.Alike(texts[at]->Spelled))
                            alike.push_back(candidateOf(fields[claimants[at]], id));
                }
                if (const auto first = std::ranges::find_if(*alikeRows[at], free); first != alikeRows[at]->end())
                    row = first->Row->Id;
            } else {
                const auto begin = exactCandidates.begin() + std::ptrdiff_t(exactFrom[at]);
                const auto end = exactCandidates.begin() + std::ptrdiff_t(exactFrom[at + 1]);
                if (const auto first = std::find_if(begin, end, free); first != end)
                    row = first->Row->Id;
            }
            if (row != 0) {
                Take(row, keys[claimants[at]]);
                claimed[at] = true;
            }
        }
    }
    for (const std::size_t index : claimants)
        FClaimed.insert(keys[index]);
    return keys;
}

Result<int> RegisterImport::StoreClaimedPlayer(const TRegisterPlayer& APlayer, std::optional<int> ATeamId,
                                               const QString& APlayerKey)
{
    // The row the player claimed is his already.
    const int claimed = ClaimedRow(APlayerKey);
    const Result<int> stored = StoreInRow(APlayer, ATeamId, claimed);
    if (stored && stored.value() != claimed)
        Take(stored.value(), APlayerKey);
    return stored;
}

int RegisterImport::ClaimedRow(const QString& APlayerKey) const
{
    const auto own = FRowOf.find(APlayerKey);
    return own == FRowOf.end() ? 0 : own->second;
}

QString RegisterImport::SourcePlayerKey(const TRegisterPlayer& APlayer)
{
    const QString line = LineKey(APlayer, std::nullopt);
    // A player of the source's own row is that row, once he has claimed.
    if (APlayer.SourceId > 0 && FClaimed.contains(line))
        return line;
    const auto told = FPlayerOfLine.find(line);
    return told != FPlayerOfLine.end() ? told->second : ClaimPlayers({APlayer}).front();
}

std::vector<std::optional<int>> RegisterImport::SourceTeamsTaken(const std::vector<TRegisterPlayer>& APlayers)
{
    std::vector<std::optional<int>> teams;
    teams.reserve(APlayers.size());
    for (const TRegisterPlayer& player : APlayers) {
        const int taken =
            player.SourceTeamId > 0 ? TakeSourceTeam(TSourceTeam{player.SourceTeamId, player.TeamName}) : 0;
        teams.push_back(taken > 0 ? std::optional<int>(taken) : std::nullopt);
    }
    return teams;
}

int RegisterImport::TakeSourcePlayer(const TRegisterPlayer& APlayer)
{
    return ClaimedRow(SourcePlayerKey(APlayer));
}

Result<int> RegisterImport::StoreSourcePlayer(const TRegisterPlayer& APlayer, std::optional<int> ATeamId)
{
    return StoreClaimedPlayer(APlayer, ATeamId, SourcePlayerKey(APlayer));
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
        const Result<int> inserted = FRows.Insert(values);
        if (!inserted)
            return WriteFailed(inserted.error());
        const int id = inserted.value();
        FPlayers.try_emplace(id, StoredPlayer{id, name, entry, APlayer.Playertype, ATeamId.value_or(0),
                                              APlayer.Suf.value_or(QString()), APlayer.Player.value_or(QString()),
                                              birthDate.isValid() ? std::optional(birthDate.toDate()) : std::nullopt});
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
    // A field the source leaves empty tells nothing: the row keeps its own.
    values.Suf = Given(APlayer.Suf);
    values.Player = Given(APlayer.Player);
    values.Soundfile = Given(APlayer.Soundfile);
    if (birthDate.isValid())
        values.BirthDate = birthDate;
    if (const Result<void> updated = FRows.Update(stored.Id, values); !updated)
        return WriteFailed(updated.error());
    if (values.Suf)
        stored.Suf = *values.Suf;
    if (values.Player)
        stored.Player = *values.Player;
    if (birthDate.isValid())
        stored.BirthDate = birthDate.toDate();
    if (stored.Name != name) {
        FPlayerNames.Remove(stored.Name, stored.Id);
        FLastPlayerLookup.reset();
        if (const auto old = FExactNames.find(stored.Name); old != FExactNames.end()) {
            old->second.removeAll(stored.Id);
            if (old->second.isEmpty())
                FExactNames.erase(old);
        }
        AddName(name, stored.Id);
        stored.Name = name;
    }
    return stored.Id;
}

}  // namespace qov
