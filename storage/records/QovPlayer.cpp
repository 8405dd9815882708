/*
 * Reads, writes, splits and deletes the rows of the player register. Loading runs through one
 * path: a select by id fills the record, then the team's row is read by the id found in it. Saving
 * cleans and respells the name, settles what happens when the name is stored already, and writes
 * the row in one transaction. Only after the commit does the record take over the id and entry
 * that were written. The connection is borrowed, so it has to be set before a record loads or
 * saves; without one these calls give a failure.
 */
#include "storage/records/QovPlayer.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/util/FreeRoutines.h"
#include "domain/util/NameText.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/NameKeys.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"
#include "storage/db/TableNames.h"
#include "storage/db/TableSchema.h"
#include "storage/records/EntryRecord.h"
#include "storage/records/QovTeam.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>

namespace qov {

namespace playersCol = columns::players;

namespace {

// The last name a split takes: at most 255 characters of the rest.
constexpr qsizetype kLastNameRest = 255;

// All loads end in this statement. SavePlayer opens it too, to edit the row it finds, so it
// selects every column.
const QString kSelectPlayerById = QStringLiteral("SELECT * FROM %1 WHERE %2=:Id").arg(tables::Players, playersCol::Id);

// "F.Lastname": the initial of the first name, a point and the last name;
// the bare last name without a first name.
QString ShortFirstLast(const QString& AFirstName, const QString& ALastName)
{
    // Without this case a player without a first name would show as ".Berg" instead of "Berg".
    if (AFirstName.isEmpty())
        return ALastName;
    return FirstCharacters(AFirstName, 1) + u'.' + ALastName;
}

}  // namespace

// The team and the statistics are created before the body runs, because Clear uses both at once.
TQovPlayer::TQovPlayer()
    : FTeam(std::make_unique<TTeam>())
    , FPlayerStats(std::make_unique<TQovPlayerStats>())
{
    Clear();
}

// Defined here because the header only declares TTeam and TQovPlayerStats; their unique_ptr
// members need the complete types to delete them.
TQovPlayer::~TQovPlayer() = default;

// Only the address is kept, so the connection must outlive the record's use of it. The team gets
// the same one, since LoadFromQuery reads the team's row through it.
void TQovPlayer::SetConnection(DbConnection& AValue)
{
    FConnection = &AValue;
    FTeam->SetConnection(AValue);
}

void TQovPlayer::Clear()
{
    FPName.clear();
    FFirstName.clear();
    FLastName.clear();
    FPlayer.clear();
    FSoundfile.clear();
    FSuf.clear();
    // An id of 0 marks a player who is not stored yet: SavePlayer then looks for a stored player
    // of the same name.
    FPlayerId = 0;
    FPlayertype = 0;
    // An entry of 0 makes SavePlayer fetch the next entry number.
    FEntry = 0;
    FPlayernum = 0;
    FPaid = false;
    FTeam->Clear();
    FPlayerStats->Clear();
}

// Fills the record from the row the query stands on. It does not clear anything itself;
// FindFirstPlayer does that before, so that nothing of an earlier player remains when no row is
// found.
Result<bool> TQovPlayer::LoadFromQuery(DbQuery& AQuery)
{
    if (!AQuery.Active() || AQuery.IsEmpty())
        return false;
    FPlayerId = AQuery.AsInteger(playersCol::Id);
    FPName = AQuery.AsString(playersCol::Name);
    FFirstName = AQuery.AsString(playersCol::Firstname).trimmed();
    FLastName = AQuery.AsString(playersCol::Lastname).trimmed();
    // Not a column of its own: worked out from the trimmed names, so "Anna" and "Berg" give
    // "A.Berg".
    FFirstLast = ShortFirstLast(FFirstName, FLastName);
    FPlayertype = AQuery.AsInteger(playersCol::Playertype);
    FPlayer = AQuery.AsString(playersCol::Player);
    FSoundfile = AQuery.AsString(playersCol::Soundfile);
    FSuf = AQuery.AsString(playersCol::Suf);
    FPaid = AQuery.AsBoolean(playersCol::Paid);
    FEntry = AQuery.AsInteger(playersCol::Entry);
    FTourfilter = AQuery.AsInteger(playersCol::Tourfilter);
    FDateOfBirth = AQuery.AsDateTime(playersCol::BirthDate).date();
    // The row holds only the team's id; the names of the team come from LoadTeam below, which
    // looks the team up by this id.
    FTeam->SetId(AQuery.AsInteger(playersCol::Team));
    // A player of no team has no team row to read.
    if (FTeam->Id() <= 0)
        return true;
    // Only a failure to read the team is passed on. When LoadTeam merely gives false, the player
    // still counts as loaded.
    if (const Result<bool> team = FTeam->LoadTeam(TLoadTeamBy::ltLoadById); !team)
        return team;
    return true;
}

Result<bool> TQovPlayer::FindFirstPlayer(const QString& ASql, const DbParams& AParams)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    // Cleared only once the connection is known to be open, so a failure before this point leaves
    // the record as it was. After it, a failed query or a missing row leaves the record cleared.
    Clear();
    DbQuery query(FConnection);
    if (!query.Open(ASql, AParams))
        return Failure{query.LastError()};
    return LoadFromQuery(query);
}

Result<void> TQovPlayer::LoadFirstPlayer(const QString& ASql, const DbParams& AParams, const QString& AWanted)
{
    // Separates the two outcomes that a caller may want to tell apart: a database error keeps its
    // own text, while a missing row gets the "not found" text.
    const Result<bool> found = FindFirstPlayer(ASql, AParams);
    if (!found)
        return Failure{found.error()};
    if (found.value())
        return {};
    return Failure{QStringLiteral("Player %1 not found !").arg(AWanted)};
}

Result<void> TQovPlayer::LoadPlayerFromDatabase(int APlayer)
{
    return LoadFirstPlayer(kSelectPlayerById, DbParams().bind(QStringLiteral("Id"), APlayer), QString::number(APlayer));
}

Result<bool> TQovPlayer::LoadStoredPlayer(int APlayer)
{
    return FindFirstPlayer(kSelectPlayerById, DbParams().bind(QStringLiteral("Id"), APlayer));
}

// Works in two steps, from the name to an id and from the id to the row. When the search for the
// id fails, the record has not been touched yet.
Result<void> TQovPlayer::LoadPlayerFromName(const QString& APlayer)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    const Result<int> id = IdByName(*FConnection, PlayerNames, APlayer);
    if (!id)
        return Failure{id.error()};
    // An id of 0, meaning no such name, needs no case of its own: the select then finds no row and
    // the failure names APlayer.
    return LoadFirstPlayer(kSelectPlayerById, DbParams().bind(QStringLiteral("Id"), id.value()), APlayer);
}

Result<int> TQovPlayer::FindPlayerByName(const QString& AName) const
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    return PlayerIdByName(*FConnection, AName);
}

Result<TPlayerName> StoredPlayerName(const QString& AFirstName, const QString& ALastName)
{
    using namespace Qt::StringLiterals;
    // The lengths are looked up once: an import checks thousands of names.
    static const int firstLength = RegisterTextLength(tables::Players, playersCol::Firstname);
    // Like the length above, a static local: it is worked out on the first call and kept for the
    // rest of the program.
    static const int lastLength = RegisterTextLength(tables::Players, playersCol::Lastname);
    static const int nameLength = RegisterTextLength(tables::Players, playersCol::Name);
    const Result<QString> first = StoredRegisterText(AFirstName, firstLength, u"first name"_s);
    if (!first)
        return Failure{first.error()};
    const Result<QString> last = StoredRegisterText(ALastName, lastLength, u"last name"_s);
    if (!last)
        return Failure{last.error()};
    // A name of one word is a first name alone; a last name without a first
    // name is refused, as the register's dialog and typed names refuse it.
    if (first.value().isEmpty() && !last.value().isEmpty())
        return Failure{QString::fromUtf16(FirstNameMissingText)};
    // The joined name needs its own check, because two parts that fit may not fit together: 20 and
    // 20 characters make 41 with the blank. FullName adds that blank even when the last name is
    // empty, so "Ann" alone becomes "Ann ".
    TPlayerName name{first.value(), last.value()};
    if (const Result<QString> full = StoredRegisterText(name.FullName(), nameLength, u"name"_s); !full)
        return Failure{full.error()};
    return name;
}

TPlayerName SpelledPlayerName(const QString& AFirstName, const QString& ALastName, const TPlayerName& ACleaned)
{
    static const int firstLength = RegisterTextLength(tables::Players, playersCol::Firstname);
    static const int lastLength = RegisterTextLength(tables::Players, playersCol::Lastname);
    static const int nameLength = RegisterTextLength(tables::Players, playersCol::Name);
    TPlayerName spelled{KeptSpelling(AFirstName, ACleaned.FirstName), KeptSpelling(ALastName, ACleaned.LastName)};
    // The source's spelling can be longer than the cleaned one: an accented letter written as a
    // letter and a combining mark takes two units instead of one. If any length is exceeded, both
    // parts fall back to the cleaned form, so that the two are never mixed.
    if (spelled.FirstName.size() > firstLength || spelled.LastName.size() > lastLength
        || spelled.FullName().size() > nameLength)
        return ACleaned;
    return spelled;
}

TPlayerName KeptRowName(const QString& ARowName, const TPlayerName& AName)
{
    const QString name = AName.FullName();
    // Nothing is to be kept when the texts are identical, or when they differ in more than
    // composition, which is a real change of name.
    if (ARowName == name
        || ARowName.normalized(QString::NormalizationForm_C) != name.normalized(QString::NormalizationForm_C))
        return AName;
    const QString first = AName.FirstName.normalized(QString::NormalizationForm_C);
    // Tries each blank of the row's name until the part before it equals the first name. With "Ann
    // Marie Berg" and the first name "Ann Marie", the blank at 3 gives "Ann" and is passed over;
    // the blank at 9 gives "Ann Marie" and "Berg".
    for (qsizetype blank = ARowName.indexOf(u' '); blank >= 0; blank = ARowName.indexOf(u' ', blank + 1)) {
        TPlayerName parts{ARowName.left(blank), ARowName.mid(blank + 1)};
        if (parts.FirstName.normalized(QString::NormalizationForm_C) == first)
            return parts;
    }
    return AName;
}

QString SameNameText(const QString& AName)
{
    return QStringLiteral("Player %1 exist. Overwrite or create new player with same name ?").arg(AName);
}

Result<int> TQovPlayer::SavePlayer(TSameName ASameName, bool AUpdatesavedlegs)
{
    // Reset on every call, so that afterwards it tells whether this save met a stored player of
    // the same name.
    FExist = false;
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    const Result<TPlayerName> stored = StoredPlayerName(FFirstName, FLastName);
    if (!stored)
        return Failure{stored.error()};
    // A name typed in another composition than a stored one is another
    // text: it finds its own row first, and a row saved unchanged keeps it.
    const TPlayerName spelled = SpelledPlayerName(FFirstName, FLastName, stored.value());
    FFirstName = spelled.FirstName;
    FLastName = spelled.LastName;
    FPName = spelled.FullName();

    int existingId = 0;
    // Only a record without an id is looked up by name. A stored player is saved under his id,
    // whoever else has that name.
    if (FPlayerId == 0) {
        const Result<int> found = FindPlayerByName(FPName);
        if (!found)
            return Failure{found.error()};
        existingId = found.value();
        FExist = existingId > 0;
        if (FExist) {
            // Returns before the transaction begins. Exist is already true, so the caller can tell
            // that the 0 means a question and not an id.
            if (ASameName == TSameName::Ask)
                return 0;
            // TakeOver and Overwrite both continue with the stored row's id and so update it. New
            // keeps the id 0, which leads to a second row.
            if (ASameName != TSameName::New)
                FPlayerId = existingId;
        }
    }

    // Nothing may be written, nor the record changed, unless the whole row
    // can land.
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return TransactionNotBegun(*FConnection);
    // An entry the record already has is kept. A new one stays in a local until the commit, so a
    // failed save does not leave the record with a number that was not stored.
    const Result<int> next = FEntry != 0 ? FEntry : NextPlayerEntryNumber(FPlayertype, FPlayerId, *FConnection);
    if (!next)
        return WriteFailed(next.error());
    const int entry = next.value();

    DbQuery query(FConnection);
    // Whether this select finds a row decides between update and insert: EditOrAppend edits the
    // row found, or else appends one.
    if (!query.Open(kSelectPlayerById, DbParams().bind(playersCol::Id, FPlayerId)))
        return WriteFailed(query.LastError());
    // A stored row holding the name in another composition keeps its text.
    const TPlayerName written =
        query.IsEmpty() ? TPlayerName{FFirstName.trimmed(), FLastName.trimmed()}
                        : KeptRowName(query.AsString(playersCol::Name), {FFirstName.trimmed(), FLastName.trimmed()});
    query.EditOrAppend();
    const QString& firstName = written.FirstName;
    const QString& lastName = written.LastName;
    const QString name = written.FullName();
    query.SetValue(playersCol::Name, name);
    query.SetValue(playersCol::Firstname, firstName);
    query.SetValue(playersCol::Lastname, lastName);
    // The team has two ids. The larger is stored, so it is enough that one of them is set while
    // the other is 0.
    query.SetValue(playersCol::Team, std::max(FTeam->TeamId(), FTeam->Id()));
    query.SetValue(playersCol::Playertype, FPlayertype);
    query.SetValue(playersCol::Player, FPlayer);
    query.SetValue(playersCol::Soundfile, FSoundfile);
    query.SetValue(playersCol::Suf, FSuf);
    query.SetValue(playersCol::Paid, FPaid);
    query.SetValue(playersCol::Entry, entry);
    query.SetValue(playersCol::Tourfilter, FTourfilter);
    // An unset date of birth is written as null, not as some default date.
    query.SetValue(playersCol::BirthDate, FDateOfBirth.isValid() ? QVariant(FDateOfBirth) : QVariant());
    const auto id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());

    // Comes after Post because a new player's id is known only then, and before the commit so that
    // the row and the name in the legs change together or not at all.
    if (AUpdatesavedlegs) {
        // The player's own name in his stored single matches.
        const bool renamed = FConnection->Execute(
            QStringLiteral("UPDATE Savedlegs SET FPlayerName=:Name WHERE FPlayerId=:Id AND FMatchType=0"
                           " AND FGametype IN (0,1,3,5,6,7)"),
            DbParams().bind(QStringLiteral("Name"), name).bind(QStringLiteral("Id"), static_cast<int>(*id)));
        if (!renamed)
            return WriteFailed(FConnection->LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(FConnection->LastError());
    // From here on the row is stored, so the record may take over what was written.
    FPName = name;
    FFirstLast = ShortFirstLast(firstName, lastName);
    FEntry = entry;
    FPlayerId = static_cast<int>(*id);
    return FPlayerId;
}

// The cases are tried in a fixed order, the special ones before the general split at the last
// blank, which would cut "Mac Donald" or a bracketed nickname apart.
TPlayerName SplitPlayerName(const QString& AName)
{
    const int firstBlank = AName.indexOf(u' ');
    if (firstBlank < 0)
        return {};
    // The blank at ABlank belongs to neither part. Trimming is left to the caller of the lambda.
    const auto splitAt = [&](int ABlank, bool ATrim) {
        QString first = AName.left(ABlank);
        QString last = CutName(AName.mid(ABlank + 1), kLastNameRest);
        return ATrim ? TPlayerName{first.trimmed(), last.trimmed()} : TPlayerName{first, last};
    };
    // The index is that of the blank before the prefix, so the prefix stays with the last name:
    // "Ian James Mac Donald" splits at 9 into "Ian James" and "Mac Donald". The search respects
    // letter case.
    int prefix = AName.indexOf(QLatin1StringView(" Mac "));
    if (prefix < 0)
        prefix = AName.indexOf(QLatin1StringView(" Mc "));
    if (prefix >= 0)
        return splitAt(prefix, false);
    if (AName.count(u' ') == 1)
        return splitAt(firstBlank, false);
    // "Tom (The Ace) Berg" becomes "Tom" and "(The Ace) Berg".
    if (AName.contains(u'(') && AName.contains(u')'))
        return splitAt(firstBlank, false);
    // "Anna Maria Berg" becomes "Anna Maria" and "Berg". Trimming matters with doubled blanks:
    // "Anna  Berg" splits at the second one, which leaves "Anna " to be trimmed.
    return splitAt(AName.lastIndexOf(u' '), true);
}

TPlayerName SplitWholeName(const QString& AName)
{
    // Trimmed before the split, because a leading blank would otherwise count as the split point
    // and make " Anna" a last name without a first name.
    const QString name = AName.trimmed();
    if (!name.contains(u' '))
        return {name, QString()};
    return SplitPlayerName(name);
}

void TQovPlayer::SplitName(const QString& AName)
{
    // A name of one word leaves both parts as they are; SplitPlayerName would give two empty parts
    // here. The full name PName is not touched in either case.
    if (!AName.contains(u' '))
        return;
    const TPlayerName split = SplitPlayerName(AName);
    FFirstName = split.FirstName;
    FLastName = split.LastName;
}

// Only the rows change. A record loaded earlier, this one included, still holds its old entry, and
// SavePlayer would write that back; load such records again before saving them.
Result<void> TQovPlayer::RenumberEntries(int APlayertype)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return TransactionNotBegun(*FConnection);
    DbQuery query(FConnection);
    if (!query.Open(QStringLiteral("SELECT %2,%3 FROM %1 WHERE %4=:Playertype ORDER BY %2")
                        .arg(tables::Players, playersCol::Id, playersCol::Entry, playersCol::Playertype),
                    DbParams().bind(playersCol::Playertype, APlayertype)))
        return WriteFailed(query.LastError());
    int entry = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        query.Edit();
        query.SetValue(playersCol::Entry, ++entry);
        // One row that cannot be written ends the run before the commit, so no half-numbered list
        // is stored.
        if (!query.Post())
            return WriteFailed(query.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(FConnection->LastError());
    return {};
}

// The formats with a team use what the team record holds at the moment; nothing is loaded here.
// "Anna Berg" of a team with the short name "TB" gives "A.Berg", "An.Berg" or "A.Berg TB",
// depending on the format.
QString TQovPlayer::GetPlayernameFormated(TPairformat AFormat) const
{
    const QString initial = FirstCharacters(FFirstName, 1);
    switch (AFormat) {
    case TPairformat::pfFirstletterLastname:
        return initial + u'.' + FLastName;
    case TPairformat::pfFirstTwoLettersLastname:
        return FirstCharacters(FFirstName, 2) + u'.' + FLastName;
    case TPairformat::pfLastnames:
        return FLastName;
    case TPairformat::pfDisplay:
        return FTeam->Display();
    case TPairformat::pfLastnamesShortT:
        return FLastName + u' ' + FTeam->TeamShort();
    case TPairformat::pfFirstletterLastnameShortT:
        return initial + u'.' + FLastName + u' ' + FTeam->TeamShort();
    case TPairformat::pfFullNameDisplay:
        return FPName + QStringLiteral(", ") + FTeam->Display();
    // Every format without a case of its own shows the full name.
    default:
        return FPName;
    }
}

QString TQovPlayer::GetPlayernameForCard(bool AShowteamname) const
{
    if (!AShowteamname)
        return FPName;
    // A player without a team has its display empty: the name tells.
    if (CardTeamSuffix(FTeam->TeamName()).isEmpty())
        return FPName;
    // The team's name decides whether there is a suffix at all; its display text is preferred for
    // the suffix itself, with the name standing in when that text is empty.
    return FPName + CardTeamSuffix(FTeam->Display().isEmpty() ? FTeam->TeamName() : FTeam->Display());
}

QString TQovPlayer::CardTeamSuffix(const QString& ATeamName)
{
    const QString team = ATeamName.trimmed();
    // The placeholder team counts as no team, so a card does not read "Anna Berg, No Team".
    if (team.isEmpty() || team.compare(QStringLiteral("No Team"), Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral(", ") + team;
}

QString TQovPlayer::LastFirst(const QString& ASeparator) const
{
    return FLastName + ASeparator + FFirstName;
}

Result<void> TQovPlayerSmall::DeletePlayer(int AId, DbConnection& AConnection)
{
    if (AId <= 0)
        return Failure{QStringLiteral("Player %1 not found !").arg(AId)};
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    const DbParams params = DbParams().bind(QStringLiteral("Id"), AId);
    // The three deletes share this transaction and the same bound id.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // Pairs and triples are credited under their own entry ids, which share
    // their numbers with player ids: only the checkouts of singles and team
    // legs, and the statistics rows of every match but a triples match, are
    // the player's.
    const QString dartsOut = QStringLiteral("DELETE FROM %1 WHERE %2=:Id AND %3 IN (%4,%5)")
                                 .arg(tables::DartsOut, columns::dartsout::PlayerId, columns::dartsout::MatchType)
                                 .arg(static_cast<int>(TMatchType::mtSingles))
                                 .arg(static_cast<int>(TMatchType::mtTeam));
    // Picks the rows by excluding triples matches instead of listing the other types, so rows
    // whose match is no longer in the match log are deleted as well.
    const QString stats = QStringLiteral("DELETE FROM %1 WHERE %2=:Id AND %3 NOT IN (SELECT %4 FROM %5 WHERE %6=%7)")
                              .arg(tables::SingleStats, columns::singlestats::PlayerId, columns::singlestats::MatchId,
                                   columns::matchlog::Id, tables::Matchlog, columns::matchlog::MatchType)
                              .arg(static_cast<int>(TMatchType::mtTriples));
    // The chain stops at the first statement that fails, and the commit comes last, so it is
    // reached only when all three deletes have succeeded.
    const bool deleted = AConnection.Execute(dartsOut, params)
        && AConnection.Execute(QStringLiteral("DELETE FROM %1 WHERE %2=:Id").arg(tables::Players, playersCol::Id), params)
        && AConnection.Execute(stats, params) && transaction.Commit();
    if (!deleted)
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<int> CountPlayers(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT COUNT(*) AS Num FROM %1").arg(tables::Players)))
        return Failure{query.LastError()};
    // A COUNT without grouping gives exactly one row, even for an empty table, so the value can be
    // read without a check.
    query.First();
    return query.Value(0).toInt();
}

Result<std::unique_ptr<TQovPlayer>> NewPlayerFromName(const QString& AName, int APlayertype, int ATeamId)
{
    if (ATeamId == 0)
        return Failure{QStringLiteral("No team selected!")};
    if (AName.isEmpty())
        return Failure{QStringLiteral("Blank name not allowed!")};
    if (!AName.contains(QLatin1Char(' ')))
        return Failure{QStringLiteral("First or last name missing!\r\nName must contain first and last name.")};
    // The new player is not stored and has no connection: the caller must set one before
    // SavePlayer. Until then PName is empty, as SplitName sets only the two parts, and of the team
    // only the id is known.
    auto player = std::make_unique<TQovPlayer>();
    player->Team().SetId(ATeamId);
    player->SplitName(AName);
    player->SetPlayertype(APlayertype);
    return player;
}

Result<int> PlayerIdByName(DbConnection& AConnection, const QString& AName)
{
    return IdByName(AConnection, PlayerNames, AName);
}

// Goes field by field through the setters, so a field added to TQovPlayer must be added here too.
void TQovUtil::Cloneplayer(const TQovPlayer& APlayerFrom, TQovPlayer& APlayerTo)
{
    if (&APlayerFrom == &APlayerTo)
        return;
    APlayerTo.SetPName(APlayerFrom.PName());
    APlayerTo.SetFirstName(APlayerFrom.FirstName());
    APlayerTo.SetLastName(APlayerFrom.LastName());
    APlayerTo.SetPlayer(APlayerFrom.Player());
    APlayerTo.SetSoundfile(APlayerFrom.Soundfile());
    APlayerTo.SetSuf(APlayerFrom.Suf());
    // The copy stands for the same stored player: saving it updates the same row.
    APlayerTo.SetPlayerId(APlayerFrom.PlayerId());
    APlayerTo.SetPlayertype(APlayerFrom.Playertype());
    APlayerTo.SetPaid(APlayerFrom.Paid());
    APlayerTo.SetEntry(APlayerFrom.Entry());
    APlayerTo.SetOldId(APlayerFrom.OldId());
    APlayerTo.SetFirstLast(APlayerFrom.FirstLast());
    APlayerTo.SetExist(APlayerFrom.Exist());
    APlayerTo.SetPlayernum(APlayerFrom.Playernum());
    APlayerTo.SetTourfilter(APlayerFrom.Tourfilter());
    APlayerTo.SetDateOfBirth(APlayerFrom.DateOfBirth());
    // Of the team only the id and the three texts are copied; APlayerTo keeps its own team object.
    APlayerTo.Team().SetId(APlayerFrom.Team().Id());
    APlayerTo.Team().SetTeamName(APlayerFrom.Team().TeamName());
    APlayerTo.Team().SetTeamShort(APlayerFrom.Team().TeamShort());
    APlayerTo.Team().SetDisplay(APlayerFrom.Team().Display());
    // Assigns the statistics object's contents, not the pointer, so each record goes on owning its
    // own object.
    APlayerTo.PlayerStats() = APlayerFrom.PlayerStats();
    // The connection is borrowed and goes along; a query belongs to its
    // record and stays there.
    if (DbConnection* connection = APlayerFrom.Connection())
        APlayerTo.SetConnection(*connection);
}

}  // namespace qov
