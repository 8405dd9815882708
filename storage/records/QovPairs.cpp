/*
 * Keeps one pair entry of the Pairs table as an object made of two players, a team and the entry's
 * own fields, such as the paid mark and the entry number. A row is found by its id or by its two
 * players, and FillPair then loads the players and the team through their own records. SavePair
 * writes the pair back in one transaction, with FId deciding which row is written. Reading and
 * saving need a connection from SetConnection first, while the name texts and the hash are built
 * from what is already in memory.
 */
#include "storage/records/QovPairs.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/QovDigest.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"

namespace qov {

namespace entriesCol = columns::entries;

namespace {

// Shared by FillPair and SavePair: an id without a row leaves FillPair with a cleared pair and
// makes SavePair add a new row.
const QString kSelectPairById = QStringLiteral("SELECT * FROM %1 WHERE %2=:Id").arg(tables::Pairs, entriesCol::Id);

}  // namespace

TQovPairs::TQovPairs()
    : FPlayer{std::make_unique<TQovPlayer>(), std::make_unique<TQovPlayer>()}
{
    Clear();
}

TQovPairs::~TQovPairs() = default;

// The two players hold a connection of their own, so a change has to reach them as well as the
// entry.
void TQovPairs::SetConnection(DbConnection& AValue)
{
    SetEntryConnection(AValue);
    for (const auto& player : FPlayer)
        player->SetConnection(AValue);
}

void TQovPairs::Clear()
{
    ClearEntry();
    FEntry = 0;
    FPaid = false;
    for (const auto& player : FPlayer)
        player->Clear();
}

TQovPlayer* TQovPairs::Player(int AIndex) const
{
    return MemberAt(FPlayer, AIndex);
}

// Only puts the id in the slot and reads nothing; LoadPlayer is the call that reads the player's
// row.
void TQovPairs::SetPlayer(int AIndex, int APlayer)
{
    if (TQovPlayer* player = Player(AIndex))
        player->SetPlayerId(APlayer);
}

// An index without a player counts as success and changes nothing.
Result<void> TQovPairs::LoadPlayer(int AIndex, int APlayer)
{
    TQovPlayer* player = Player(AIndex);
    if (!player)
        return {};
    return LoadMember(*player, APlayer);
}

// Gives 0 or 1 for every input, which is why Exist can use the slot without a null check.
int TQovPairs::OpositeIndex(int AIndex)
{
    return AIndex == 0 ? 1 : 0;
}

// Looks at the other slot, not at AIndex itself: for slot 0 it tells whether APlayerId already
// sits in slot 1, which would pair a player with himself.
bool TQovPairs::Exist(int APlayerId, int AIndex) const
{
    return Player(OpositeIndex(AIndex))->PlayerId() == APlayerId;
}

// SavePair does not run this test itself.
bool TQovPairs::CanSave() const
{
    return FTeam->Id() > 0 && FPlayer[0]->PlayerId() > 0 && FPlayer[1]->PlayerId() > 0
        && !FTeam->Display().isEmpty();
}

// ADecPlayerId is taken off both stored player ids before the players are loaded: a stored 1007
// with 1000 loads player 7. A missing row is a success that leaves the pair cleared, so FId has to
// be looked at to tell the two apart.
Result<void> TQovPairs::FillPair(int APairId, int ADecPlayerId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    Clear();
    DbQuery query(FConnection);
    if (!query.Open(kSelectPairById, DbParams().bind(entriesCol::Id, APairId)))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return {};
    for (int i = 0; i < 2; ++i) {
        const QString column = i == 0 ? entriesCol::Player1 : entriesCol::Player2;
        if (const Result<void> read = LoadMember(*FPlayer[i], query.AsInteger(column) - ADecPlayerId); !read)
            return read;
    }
    FPlayerType = query.AsInteger(entriesCol::Playertype);
    FId = query.AsInteger(entriesCol::Id);
    // LoadTeam looks the team up by its id, so the id has to be set first.
    FTeam->SetId(query.AsInteger(entriesCol::TeamId));
    // The display name is the pair's own, whatever the team's row holds.
    const Result<bool> team = FTeam->LoadTeam(TLoadTeamBy::ltLoadById);
    FTeam->SetDisplay(query.AsString(entriesCol::DisplayName));
    FPaid = query.AsBoolean(entriesCol::Paid);
    FEntry = query.AsInteger(entriesCol::Entry);
    // Reported only now, so that the pair's own columns are in place even when the team could not
    // be read. Only an error counts; the bool inside the result is not looked at.
    if (!team)
        return Failure{team.error()};
    return {};
}

// Returns the id of the pair, 0 when there is none. Without ALoad only FId changes, and the
// players, team and other fields keep what they held.
Result<int> TQovPairs::LoadPairByPlayers(int APlayer1, int APlayer2, bool ALoad, bool AIgnore)
{
    // Reset before anything can fail, so that no id of an earlier pair survives a failed search.
    FId = 0;
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE (%3=:First AND %4=:Second)")
                      .arg(tables::Pairs, entriesCol::Id, entriesCol::Player1, entriesCol::Player2);
    // With AIgnore the order of the players does not matter: a search for 5 and 9 also finds the
    // row stored as 9 and 5. If several rows match, the lowest id wins.
    if (AIgnore)
        sql += QStringLiteral(" OR (%1=:Second AND %2=:First)").arg(entriesCol::Player1, entriesCol::Player2);
    DbQuery query(FConnection);
    if (!query.Open(sql + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(entriesCol::Id),
                    DbParams().bind(QStringLiteral("First"), APlayer1).bind(QStringLiteral("Second"), APlayer2)))
        return Failure{query.LastError()};
    FId = query.IsEmpty() ? 0 : query.AsInteger(entriesCol::Id);
    if (ALoad && FId > 0) {
        if (const Result<void> filled = FillPair(FId, 0); !filled)
            return Failure{filled.error()};
    }
    return FId;
}

// Both texts are checked before the transaction begins, so a refused name touches no row. Returns
// the id of the written row.
Result<int> TQovPairs::SavePair()
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    const Result<QString> display =
        StoredRegisterText(FTeam->Display(), tables::Pairs, entriesCol::DisplayName, QStringLiteral("pair's name"));
    if (!display)
        return Failure{display.error()};
    const Result<QString> teamName =
        StoredRegisterText(FTeam->TeamName(), tables::Pairs, entriesCol::TeamName, QStringLiteral("team name"));
    if (!teamName)
        return Failure{teamName.error()};
    // The entry number is read inside the transaction, so that no other
    // writer hands out the same number in between.
    DbTransaction transaction(*FConnection);
    if (!transaction.Active())
        return TransactionNotBegun(*FConnection);
    // An entry number already held is kept; only 0 asks for the next one.
    const Result<int> next = FEntry != 0 ? FEntry : NextEntryNumber(FPlayerType, FId, tables::Pairs, *FConnection);
    if (!next)
        return WriteFailed(next.error());
    const int entry = next.value();
    DbQuery query(FConnection);
    if (!query.Open(kSelectPairById, DbParams().bind(entriesCol::Id, FId)))
        return WriteFailed(query.LastError());
    // Edits the row found for FId, or appends one when the query came back empty.
    query.EditOrAppend();
    query.SetValue(entriesCol::Player1, FPlayer[0]->PlayerId());
    query.SetValue(entriesCol::Player2, FPlayer[1]->PlayerId());
    query.SetValue(entriesCol::Playertype, FPlayerType);
    query.SetValue(entriesCol::TeamId, FTeam->Id());
    query.SetValue(entriesCol::DisplayName, display.value());
    query.SetValue(entriesCol::Paid, FPaid);
    query.SetValue(entriesCol::Entry, entry);
    query.SetValue(entriesCol::TeamName, teamName.value());
    const auto id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    if (!transaction.Commit())
        return WriteFailed(FConnection->LastError());
    // Taken over only after the commit, so a failed save leaves the object with its former id and
    // entry number, and a new try picks its number afresh.
    FEntry = entry;
    FId = static_cast<int>(*id);
    return FId;
}

// Empty as soon as one of the four names is missing, so half a pair is never shown. Formats
// without a case of their own give the full names, as in "Ann Lee/Bo Ray".
QString TQovPairs::GetPairNamesFormated(TPairformat APairformat) const
{
    const TQovPlayer& one = *FPlayer[0];
    const TQovPlayer& two = *FPlayer[1];
    if (one.FirstName().isEmpty() || one.LastName().isEmpty() || two.FirstName().isEmpty()
        || two.LastName().isEmpty())
        return {};
    switch (APairformat) {
    case TPairformat::pfFirstletterLastname:
    case TPairformat::pfFirstTwoLettersLastname:
    case TPairformat::pfLastnames:
        return one.GetPlayernameFormated(APairformat) + u'/' + two.GetPlayernameFormated(APairformat);
    default:
        return one.FirstName() + u' ' + one.LastName() + u'/' + two.FirstName() + u' ' + two.LastName();
    }
}

// One line per player, parted by CR LF. The team suffix comes from each player's own team, not
// from the pair's team, so the two lines can differ.
QString TQovPairs::GetPairnameForCard(bool AShowteamname) const
{
    const TQovPlayer& one = *FPlayer[0];
    const TQovPlayer& two = *FPlayer[1];
    const QString first = one.FirstName() + u' ' + one.LastName();
    const QString second = two.FirstName() + u' ' + two.LastName();
    if (!AShowteamname)
        return first + QStringLiteral("\r\n") + second;
    return first + TQovPlayer::CardTeamSuffix(one.Team().TeamName()) + QStringLiteral("\r\n") + second
        + TQovPlayer::CardTeamSuffix(two.Team().TeamName());
}

// Depends on the order of the players. The paid mark and the entry number are left out, so
// changing them keeps the hash.
QString TQovPairs::Hash() const
{
    return TQovEncrypt::CreateHash(QString::number(FPlayer[0]->PlayerId()) + QString::number(FPlayer[1]->PlayerId())
                                   + QString::number(FTeam->Id()) + FTeam->Display()
                                   + QString::number(FPlayerType));
}

}  // namespace qov
