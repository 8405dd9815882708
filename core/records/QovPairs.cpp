/*
 * Keeps a pair of two players together with its team, paid mark and entry number, and moves it to
 * and from the Pairs table. SetConnection must come before loading or saving, because it passes
 * the borrowed connection on to the team and both players. LoadPairByPlayers finds an id and can
 * hand it to FillPair, which reads the row and then each player and the team by their own ids. The
 * name and hash methods work purely on what is in memory.
 */
#include "core/records/QovPairs.h"

#include "core/util/FreeRoutines.h"
#include "core/util/QovDigest.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovTeam.h"
#include "core/db/RecordConnection.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

namespace qov {

TQovPairs::TQovPairs()
    : FPlayer{std::make_unique<TQovPlayer>(), std::make_unique<TQovPlayer>()}
{
    Clear();
}

TQovPairs::~TQovPairs() = default;

void TQovPairs::SetConnection(DbConnection* AValue)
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

void TQovPairs::SetPlayer(int AIndex, int APlayer, bool ALoad)
{
    // An index for which Player gives null is ignored, so nothing is assigned.
    if (TQovPlayer* player = Player(AIndex))
        AssignPlayer(*player, APlayer, ALoad);
}

int TQovPairs::OpositeIndex(int AIndex)
{
    // Index 0 gives 1 and every other value gives 0, so Exist can use the result without a null
    // test.
    return AIndex == 0 ? 1 : 0;
}

bool TQovPairs::Exist(int APlayerId, int AIndex) const
{
    // Looks in the partner's place, not in the given one: Exist(7, 0) compares 7 with the player
    // at index 1.
    return Player(OpositeIndex(AIndex))->PlayerId() == APlayerId;
}

bool TQovPairs::CanSave() const
{
    // SavePair does not ask this itself; the caller decides whether an incomplete pair may be
    // stored.
    return FTeam->Id() > 0 && FPlayer[0]->PlayerId() > 0 && FPlayer[1]->PlayerId() > 0
        && !FTeam->Display().isEmpty();
}

void TQovPairs::FillPair(int APairId, int ADecPlayerId)
{
    if (!ConnectionReady(FConnection))
        return;
    // Cleared before the search, so an unknown id leaves an empty pair and not the one before.
    Clear();
    auto query = NewQueryOn(FConnection);
    if (!query->Open(QStringLiteral("SELECT * FROM Pairs WHERE Id=:Id"), DbParams().bind(QStringLiteral("Id"), APairId))
        || query->IsEmpty())
        return;
    // The offset is taken off the stored ids: Player1 = 1005 with ADecPlayerId = 1000 loads player
    // 5. A missing player gives no message.
    FPlayer[0]->LoadPlayerFromDatabase(query->AsInteger(QStringLiteral("Player1")) - ADecPlayerId, nullptr, true);
    FPlayer[1]->LoadPlayerFromDatabase(query->AsInteger(QStringLiteral("Player2")) - ADecPlayerId, nullptr, true);
    FPlayerType = query->AsInteger(QStringLiteral("Playertype"));
    FId = query->AsInteger(QStringLiteral("Id"));
    FTeam->SetId(query->AsInteger(QStringLiteral("TeamId")));
    FTeam->LoadTeam(TLoadTeamBy::ltLoadById);
    // Must follow LoadTeam: the display name stored with the pair takes precedence over the one of
    // the team.
    FTeam->SetDisplay(query->AsString(QStringLiteral("DisplayName")));
    FPaid = query->AsBoolean(QStringLiteral("Paid"));
    FEntry = query->AsInteger(QStringLiteral("Entry"));
}

int TQovPairs::LoadPairByPlayers(int APlayer1, int APlayer2, bool ALoad, bool AIgnore)
{
    FId = 0;
    if (!ConnectionReady(FConnection))
        return 0;
    QString sql = QStringLiteral("SELECT Id FROM Pairs WHERE (Player1=:First AND Player2=:Second)");
    // With AIgnore the order of the players does not matter: 3 and 8 also find a row stored as 8
    // and 3. The lowest id wins when several rows match.
    if (AIgnore)
        sql += QStringLiteral(" OR (Player1=:Second AND Player2=:First)");
    const QVariant id = FConnection->ScalarValue(
        sql + QStringLiteral(" ORDER BY Id LIMIT 1"),
        DbParams().bind(QStringLiteral("First"), APlayer1).bind(QStringLiteral("Second"), APlayer2));
    FId = id.isValid() ? id.toInt() : 0;
    if (ALoad && FId > 0)
        FillPair(FId, 0);
    return FId;
}

bool TQovPairs::SavePair()
{
    if (!ConnectionReady(FConnection))
        return false;
    if (FEntry == 0)
        FEntry = NextEntryNumber(FPlayerType, FId, QStringLiteral("Pairs"), FConnection);
    auto query = NewQueryOn(FConnection);
    // An FId without a row, such as 0 for a new pair, gives an empty result and so a new row; FId
    // then takes the id that Post returns.
    if (!query->Open(QStringLiteral("SELECT * FROM Pairs WHERE Id=:Id"), DbParams().bind(QStringLiteral("Id"), FId)))
        return false;
    query->EditOrAppend();
    query->SetValue(QStringLiteral("Player1"), FPlayer[0]->PlayerId());
    query->SetValue(QStringLiteral("Player2"), FPlayer[1]->PlayerId());
    query->SetValue(QStringLiteral("Playertype"), FPlayerType);
    query->SetValue(QStringLiteral("TeamId"), FTeam->Id());
    query->SetValue(QStringLiteral("DisplayName"), FTeam->Display());
    query->SetValue(QStringLiteral("Paid"), FPaid);
    query->SetValue(QStringLiteral("Entry"), FEntry);
    query->SetValue(QStringLiteral("TeamName"), FTeam->TeamName());
    const auto id = query->Post();
    if (!id)
        return false;
    FId = static_cast<int>(*id);
    return true;
}

QString TQovPairs::GetPairNamesFormated(TPairformat APairformat) const
{
    const TQovPlayer& one = *FPlayer[0];
    const TQovPlayer& two = *FPlayer[1];
    // One missing first or last name empties the whole text, so no half-filled pair is shown.
    if (one.FirstName().isEmpty() || one.LastName().isEmpty() || two.FirstName().isEmpty()
        || two.LastName().isEmpty())
        return {};
    switch (APairformat) {
    case TPairformat::pfFirstletterLastname:
    case TPairformat::pfFirstTwoLettersLastname:
    case TPairformat::pfLastnames:
        return one.GetPlayernameFormated(APairformat) + u'/' + two.GetPlayernameFormated(APairformat);
    // Formats that need a team fall back to the full names, as in "Ann Lee/Bob Ray".
    default:
        return one.FirstName() + u' ' + one.LastName() + u'/' + two.FirstName() + u' ' + two.LastName();
    }
}

QString TQovPairs::GetPairnameForCard(bool AShowteamname) const
{
    const TQovPlayer& one = *FPlayer[0];
    const TQovPlayer& two = *FPlayer[1];
    const QString first = one.FirstName() + u' ' + one.LastName();
    const QString second = two.FirstName() + u' ' + two.LastName();
    if (!AShowteamname)
        return first + QStringLiteral("\r\n") + second;
    // The team names come from each player's own team, not from the team of the pair.
    return first + QStringLiteral(", ") + one.Team().TeamName() + QStringLiteral("\r\n") + second
        + QStringLiteral(", ") + two.Team().TeamName();
}

QString TQovPairs::Hash() const
{
    // The order of the parts belongs to the hash. The pair's id, paid mark and entry number are
    // left out, so changing them keeps the hash.
    return TQovEncrypt::CreateHash(QString::number(FPlayer[0]->PlayerId()) + QString::number(FPlayer[1]->PlayerId())
                                   + QString::number(FTeam->Id()) + FTeam->Display()
                                   + QString::number(FPlayerType));
}

}  // namespace qov
