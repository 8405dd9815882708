/*
 * Keeps one player with his team and statistics and moves him to and from the Players table. Both
 * loads run through LoadFirstPlayer, which clears the record and lets LoadFromQuery fill it from
 * the first row found. SavePlayer settles which row to write, asking the user about an equal name
 * if wanted, and then writes within one transaction. The connection is borrowed and must be set
 * before any of this, while team, statistics and query belong to the record. Free helpers build a
 * new player from a typed name, copy one player to another and delete one with his dependent rows.
 */
#include "core/records/QovPlayer.h"

#include "core/util/FreeRoutines.h"
#include "core/util/MessageBoxes.h"
#include "core/records/QovTeam.h"
#include "core/db/RecordConnection.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "stats/records/QovPlayerStats.h"

#include <algorithm>

namespace qov {

namespace {

const QString kSelectById = QStringLiteral("SELECT * FROM Players WHERE Id=:Id");

// "F.Lastname": the initial of the first name, a point and the last name;
// the bare last name without a first name.
QString ShortFirstLast(const QString& AFirstName, const QString& ALastName)
{
    if (AFirstName.isEmpty())
        return ALastName;
    return AFirstName.left(1) + u'.' + ALastName;
}

}  // namespace

TQovPlayer::TQovPlayer()
    : FTeam(std::make_unique<TTeam>())
    , FPlayerStats(std::make_unique<TQovPlayerStats>())
{
    Clear();
}

TQovPlayer::~TQovPlayer() = default;

void TQovPlayer::SetConnection(DbConnection* AValue)
{
    FConnection = AValue;
    FTeam->SetConnection(AValue);
}

void TQovPlayer::SetAdoQuery(std::unique_ptr<DbQuery> AValue)
{
    // The record takes ownership; a query it held before is destroyed here.
    FAdoQuery = std::move(AValue);
}

void TQovPlayer::Clear()
{
    // FConnection is left alone, so LoadFirstPlayer can clear the record and go on to search with
    // it.
    FPName.clear();
    FFirstName.clear();
    FLastName.clear();
    FPlayer.clear();
    FSoundfile.clear();
    FSuf.clear();
    FPlayerId = 0;
    FPlayertype = 0;
    FEntry = 0;
    FPlayernum = 0;
    FPaid = false;
    FTeam->Clear();
    FPlayerStats->Clear();
}

bool TQovPlayer::LoadFromQuery(DbQuery& AQuery)
{
    // LoadFirstPlayer does not look at the result of Open; a query that failed to open is caught
    // here.
    if (!AQuery.Active() || AQuery.IsEmpty())
        return false;
    FPlayerId = AQuery.AsInteger(QStringLiteral("Id"));
    FPName = AQuery.AsString(QStringLiteral("Name"));
    FFirstName = AQuery.AsString(QStringLiteral("Firstname")).trimmed();
    FLastName = AQuery.AsString(QStringLiteral("Lastname")).trimmed();
    // Built from the trimmed names, so a stored " Ann" gives "A." and not a blank before the
    // point.
    FFirstLast = ShortFirstLast(FFirstName, FLastName);
    FPlayertype = AQuery.AsInteger(QStringLiteral("Playertype"));
    FPlayer = AQuery.AsString(QStringLiteral("Player"));
    FSoundfile = AQuery.AsString(QStringLiteral("Soundfile"));
    FSuf = AQuery.AsString(QStringLiteral("Suf"));
    FPaid = AQuery.AsBoolean(QStringLiteral("Paid"));
    FEntry = AQuery.AsInteger(QStringLiteral("Entry"));
    FTourfilter = AQuery.AsInteger(QStringLiteral("Tourfilter"));
    FDateOfBirth = AQuery.AsDateTime(QStringLiteral("BirthDate")).date();
    // The id has to be set first, because LoadTeam is told to search by it.
    FTeam->SetId(AQuery.AsInteger(QStringLiteral("Team")));
    FTeam->LoadTeam(TLoadTeamBy::ltLoadById);
    return true;
}

bool TQovPlayer::LoadFirstPlayer(const QString& ASql, const DbParams& AParams, const QString& AWanted,
                                 QObject* AHandle, bool AIgnoreNotFound)
{
    // Without a ready connection the record keeps its old contents. Past this point a failed
    // search leaves it empty.
    if (!ConnectionReady(FConnection))
        return false;
    Clear();
    auto query = NewQueryOn(FConnection);
    query->Open(ASql, AParams);
    if (LoadFromQuery(*query))
        return true;
    // AWanted serves the message alone; the search itself uses ASql and AParams.
    if (!AIgnoreNotFound)
        ShowRecordError(QStringLiteral("Player %1 not found !").arg(AWanted), AHandle);
    return false;
}

bool TQovPlayer::LoadPlayerFromDatabase(int APlayer, QObject* AHandle, bool AIgnoreNotFound)
{
    return LoadFirstPlayer(kSelectById, DbParams().bind(QStringLiteral("Id"), APlayer), QString::number(APlayer),
                           AHandle, AIgnoreNotFound);
}

bool TQovPlayer::LoadPlayerFromName(const QString& APlayer, QObject* AHandle, bool AIgnoreNotFound)
{
    // Names need not be unique. Case is ignored, and of several matches the one with the lowest id
    // is loaded, the same choice as in FindPlayerByName.
    return LoadFirstPlayer(QStringLiteral("SELECT * FROM Players WHERE Name=:Name COLLATE NOCASE ORDER BY Id"),
                           DbParams().bind(QStringLiteral("Name"), APlayer), APlayer, AHandle, AIgnoreNotFound);
}

int TQovPlayer::FindPlayerByName(const QString& AName) const
{
    // FConnection is used untested, so the caller must have checked it, as SavePlayer does. A
    // result of 0 means that no player has this name.
    const QVariant id = FConnection->ScalarValue(
        QStringLiteral("SELECT Id FROM Players WHERE Name=:Name COLLATE NOCASE ORDER BY Id LIMIT 1"),
        DbParams().bind(QStringLiteral("Name"), AName));
    return id.isValid() ? id.toInt() : 0;
}

bool TQovPlayer::SavePlayer(bool AAskoverwrite, bool AUpdatesavedlegs)
{
    // After the call FExist tells whether the name was already taken when a player without an id
    // was saved.
    FExist = false;
    if (!ConnectionReady(FConnection))
        return false;
    if (FPName.isEmpty())
        FPName = FFirstName + u' ' + FLastName;

    int existingId = 0;
    // A player with an id goes straight to his own row. Without one the name is searched, and if
    // nobody is to be asked, the row found is taken over and overwritten.
    if (FPlayerId == 0) {
        existingId = FindPlayerByName(FPName);
        FExist = existingId > 0;
        if (FExist && !AAskoverwrite)
            FPlayerId = existingId;
    }
    if (FExist && AAskoverwrite) {
        const int answer = AskYesNoCancel(
            QStringLiteral("Overwrite"), QStringLiteral("New"), QStringLiteral("Cancel"),
            QStringLiteral("Player %1 exist. Overwrite or create new player with same name ?").arg(FPName));
        // Yes writes over the row found, No keeps id 0 and so appends a second player of the same
        // name, and any other answer gives up before anything is written.
        if (answer == mrYes) {
            FPlayerId = existingId;
        } else if (answer == mrNo) {
            FPlayerId = 0;
        } else {
            FTeam->Clear();
            return false;
        }
    }

    // Opened after the question, so no transaction waits for the user. From here each early return
    // leaves without a commit.
    DbTransaction transaction(*FConnection);
    if (FEntry == 0)
        FEntry = NextEntryNumber(FPlayertype, FPlayerId, QStringLiteral("Players"), FConnection);

    auto query = NewQueryOn(FConnection);
    // Id 0 matches no stored player, so the query is empty and EditOrAppend starts a new row.
    if (!query->Open(kSelectById, DbParams().bind(QStringLiteral("Id"), FPlayerId)))
        return false;
    query->EditOrAppend();
    const QString firstName = FFirstName.trimmed();
    const QString lastName = FLastName.trimmed();
    // The name is rebuilt from its trimmed parts, so a differing FPName set earlier is not what
    // gets stored.
    FPName = firstName + u' ' + lastName;
    FFirstLast = ShortFirstLast(firstName, lastName);
    query->SetValue(QStringLiteral("Name"), FPName);
    query->SetValue(QStringLiteral("Firstname"), firstName);
    query->SetValue(QStringLiteral("Lastname"), lastName);
    // The team may be known by either of its two ids; the larger one is stored, so 0 and 7 give 7.
    query->SetValue(QStringLiteral("Team"), std::max(FTeam->TeamId(), FTeam->Id()));
    query->SetValue(QStringLiteral("Playertype"), FPlayertype);
    query->SetValue(QStringLiteral("Player"), FPlayer);
    query->SetValue(QStringLiteral("Soundfile"), FSoundfile);
    query->SetValue(QStringLiteral("Suf"), FSuf);
    query->SetValue(QStringLiteral("Paid"), FPaid);
    query->SetValue(QStringLiteral("Entry"), FEntry);
    query->SetValue(QStringLiteral("Tourfilter"), FTourfilter);
    // An invalid date is stored as null, not as some made-up day.
    query->SetValue(QStringLiteral("BirthDate"), FDateOfBirth.isValid() ? QVariant(FDateOfBirth) : QVariant());
    const auto id = query->Post();
    if (!id)
        return false;

    if (AUpdatesavedlegs) {
        // The player's own name in his stored single matches.
        const bool renamed = FConnection->Execute(
            QStringLiteral("UPDATE Savedlegs SET FPlayerName=:Name WHERE FPlayerId=:Id AND FMatchType=0"
                           " AND FGametype IN (0,1,3,5,6,7)"),
            DbParams().bind(QStringLiteral("Name"), FPName).bind(QStringLiteral("Id"), static_cast<int>(*id)));
        if (!renamed)
            return false;
    }
    if (!transaction.Commit())
        return false;
    // Set after the commit, so a new player whose save failed does not carry the id of a row that
    // was not kept.
    FPlayerId = static_cast<int>(*id);
    return true;
}

void TQovPlayer::SplitName(const QString& AName)
{
    const int firstBlank = AName.indexOf(u' ');
    // A name without a blank cannot be split; both name fields keep their old values.
    if (firstBlank < 0)
        return;
    const auto splitAt = [&](int ABlank, bool ATrim) {
        QString first = AName.left(ABlank);
        // The blank itself belongs to neither part, and the last name is cut at 255 characters.
        QString last = AName.mid(ABlank + 1, 255);
        FFirstName = ATrim ? first.trimmed() : first;
        FLastName = ATrim ? last.trimmed() : last;
    };
    // A separate "Mac" or "Mc" opens the last name: "John Mac Donald" is split at position 4 into
    // "John" and "Mac Donald". The blanks on both sides are part of the search, so "John McDonald"
    // does not match and goes by its single blank.
    int prefix = AName.indexOf(QLatin1StringView(" Mac "));
    if (prefix < 0)
        prefix = AName.indexOf(QLatin1StringView(" Mc "));
    if (prefix >= 0)
        splitAt(prefix, false);
    else if (AName.count(u' ') == 1)
        splitAt(firstBlank, false);
    else if (AName.contains(u'(') && AName.contains(u')'))
        splitAt(firstBlank, false);
    else
        splitAt(AName.lastIndexOf(u' '), true);
}

void TQovPlayer::RenumberEntries(int APlayertype)
{
    if (!ConnectionReady(FConnection))
        return;
    // All rows change together: a Post that fails returns before the commit.
    DbTransaction transaction(*FConnection);
    auto query = NewQueryOn(FConnection);
    if (!query->Open(QStringLiteral("SELECT Id,Entry FROM Players WHERE Playertype=:Playertype ORDER BY Id"),
                     DbParams().bind(QStringLiteral("Playertype"), APlayertype)))
        return;
    int entry = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        query->Edit();
        // Numbers run from 1 without gaps in the order of the ids, so entries 4, 4 and 9 become 1,
        // 2 and 3. The sort does not use Entry, so the edits do not disturb the walk.
        query->SetValue(QStringLiteral("Entry"), ++entry);
        if (!query->Post())
            return;
    }
    transaction.Commit();
}

QString TQovPlayer::GetPlayernameFormated(TPairformat AFormat) const
{
    // For Ann Lee the formats without a team give "A.Lee", "An.Lee" and "Lee"; those with "ShortT"
    // add a blank and the team's short name.
    const QString initial = FFirstName.left(1);
    switch (AFormat) {
    case TPairformat::pfFirstletterLastname:
        return initial + u'.' + FLastName;
    case TPairformat::pfFirstTwoLettersLastname:
        return FFirstName.left(2) + u'.' + FLastName;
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
    default:
        return FPName;
    }
}

QString TQovPlayer::GetPlayernameForCard(bool AShowteamname) const
{
    if (!AShowteamname)
        return FPName;
    // The display name comes first; the plain team name stands in when it is empty.
    const QString team = FTeam->Display().isEmpty() ? FTeam->TeamName() : FTeam->Display();
    return FPName + QStringLiteral(", ") + team;
}

QString TQovPlayer::LastFirst(const QString& ASeparator) const
{
    return FLastName + ASeparator + FFirstName;
}

bool TQovPlayerSmall::DeletePlayer(int AId, DbConnection* AConnection)
{
    if (AId <= 0 || !ConnectionReady(AConnection))
        return false;
    const DbParams params = DbParams().bind(QStringLiteral("Id"), AId);
    DbTransaction transaction(*AConnection);
    // The chain stops at the first statement that fails, and the commit is its last link, so the
    // three deletions count together or not at all.
    return AConnection->Execute(QStringLiteral("DELETE FROM DartsOut WHERE PlayerId=:Id"), params)
        && AConnection->Execute(QStringLiteral("DELETE FROM Players WHERE Id=:Id"), params)
        && AConnection->Execute(QStringLiteral("DELETE FROM SingleStats WHERE PlayerId=:Id"), params)
        && transaction.Commit();
}

std::unique_ptr<TQovPlayer> NewPlayerFromName(const QString& AName, int APlayertype, int ATeamId)
{
    // Each refused input shows its own message and returns null, so the caller must test the
    // result before using it.
    if (ATeamId == 0) {
        ShowError(QStringLiteral("No team selected!"));
        return nullptr;
    }
    if (AName.isEmpty()) {
        ShowError(QStringLiteral("Blank name not allowed!"));
        return nullptr;
    }
    // SplitName does nothing without a blank, so such a name has to be refused before it gets
    // there.
    if (!AName.contains(QLatin1Char(' '))) {
        ShowError(QStringLiteral("First or last name missing!\r\nName must contain first and last name."));
        return nullptr;
    }
    auto player = std::make_unique<TQovPlayer>();
    player->Team().SetId(ATeamId);
    // Fills the first and last name but not PName, which SavePlayer builds from them. The new
    // player has no id and no connection yet, and the caller owns him.
    player->SplitName(AName);
    player->SetPlayertype(APlayertype);
    return player;
}

void TQovUtil::Cloneplayer(const TQovPlayer& APlayerFrom, TQovPlayer& APlayerTo)
{
    // A player copied onto himself needs no work.
    if (&APlayerFrom == &APlayerTo)
        return;
    // The copy goes field by field, so a field added to TQovPlayer has to be added here too. Id
    // and entry number go along, so both records then stand for the same row.
    APlayerTo.SetPName(APlayerFrom.PName());
    APlayerTo.SetFirstName(APlayerFrom.FirstName());
    APlayerTo.SetLastName(APlayerFrom.LastName());
    APlayerTo.SetPlayer(APlayerFrom.Player());
    APlayerTo.SetSoundfile(APlayerFrom.Soundfile());
    APlayerTo.SetSuf(APlayerFrom.Suf());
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
    APlayerTo.Team().SetId(APlayerFrom.Team().Id());
    APlayerTo.Team().SetTeamName(APlayerFrom.Team().TeamName());
    APlayerTo.Team().SetTeamShort(APlayerFrom.Team().TeamShort());
    APlayerTo.Team().SetDisplay(APlayerFrom.Team().Display());
    APlayerTo.PlayerStats() = APlayerFrom.PlayerStats();
    // The connection is borrowed and goes along; a query belongs to its
    // record and stays there.
    APlayerTo.SetConnection(APlayerFrom.Connection());
}

}  // namespace qov
