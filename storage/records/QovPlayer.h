#pragma once

#include "domain/util/PairFormat.h"
#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

namespace qov {

class TTeam;
class TQovPlayerStats;

class DbConnection;
class DbQuery;
struct DbParams;

// What saving a new player does when a player of the same name is stored.
enum class TSameName {
    TakeOver,   // the stored row becomes the player's
    Ask,        // nothing is written until the operator has answered
    Overwrite,  // the operator's "Overwrite": the stored row is updated
    New,        // the operator's "New": a second row of that name
};

// The operator's answers to the questions about stored names, in the order
// the questions came; nothing: Cancel. A routine that meets a stored name
// beyond the answers writes nothing and names it, and the caller asks and
// calls again with the answer added.
using TSameNameAnswers = QVector<std::optional<TSameName>>;

// The question for a name that is stored already; its buttons are
// "Overwrite", "New" and "Cancel".
QString SameNameText(const QString& AName);

// A player's first and last name as the register stores them.
struct TPlayerName {
    QString FirstName;
    QString LastName;
    QString FullName() const { return FirstName + u' ' + LastName; }
};

// A full name split into its first and last name as a player's record
// splits it (SplitName): at " Mac " or " Mc ", at its one blank, at its
// first blank when it holds a nickname in brackets, else at its last blank;
// both empty for a name without a blank.
TPlayerName SplitPlayerName(const QString& AName);

// A whole name a source brings (a side of a text draw's line, a player of a
// score file): split as SplitPlayerName splits it, and a name of one word is
// that word as the first name with no last name, as a players file line of a
// first name alone stores it.
TPlayerName SplitWholeName(const QString& AName);

inline constexpr char16_t FirstNameMissingText[] = u"The first name is missing.";

// The one way a player's name enters the register: refused when a part is
// no text (NotTextFault), both parts cleaned (CleanedName), refused when the
// first name is blank and the last name is not (FirstNameMissingText: a name
// of one word is a first name), and refused when a part or the full name is
// longer than its column ("The first name \"...\" is longer than 20
// characters."). Callers that read lines put the line's number before the
// text.
Result<TPlayerName> StoredPlayerName(const QString& AFirstName, const QString& ALastName);
// The name as its source spells it, for the parts AFirstName and ALastName
// that StoredPlayerName cleaned to ACleaned: each part as spelt where it
// differs from its cleaned form only in how its letters are composed
// (KeptSpelling), so that a name and its parts are stored in one spelling
// and each spelling finds its own row; ACleaned where the spelling does not
// fit the columns.
TPlayerName SpelledPlayerName(const QString& AFirstName, const QString& ALastName, const TPlayerName& ACleaned);
// The name a stored row of the name ARowName keeps when AName is written
// into it: where ARowName is AName in another composition, ARowName split
// into parts of its own spelling, so that the row keeps its text; else AName.
TPlayerName KeptRowName(const QString& ARowName, const TPlayerName& AName);

// One registered player (a row of Players) with his team and statistics.
// The record borrows its connection and passes it on to its team.
class TQovPlayer {
public:
    TQovPlayer();
    ~TQovPlayer();
    TQovPlayer(const TQovPlayer&) = delete;
    TQovPlayer& operator=(const TQovPlayer&) = delete;

    // Empties the names and numbers, the team and the statistics. FirstLast,
    // DateOfBirth, Tourfilter, OldId and Exist keep their values.
    void Clear();

    // Loads the player APlayer. A missing row is the failure "Player <id>
    // not found !", which a caller that looks a player up silently ignores.
    Result<void> LoadPlayerFromDatabase(int APlayer);
    // Loads the player APlayer: false when no row has that id (the record is
    // then cleared), a failure only when the connection is not open or the
    // row cannot be read.
    Result<bool> LoadStoredPlayer(int APlayer);
    // Loads the player that the name APlayer finds (NameIs and NameOrder of
    // storage/db/SqlConditions.h: its own spelling first).
    Result<void> LoadPlayerFromName(const QString& APlayer);

    // Inserts or updates the player's row. A new player whose name is stored
    // already is handled as ASameName says; with TSameName::Ask nothing is
    // written and the value is 0: the caller asks the operator (SameNameText)
    // and saves again with the answer. With AUpdatesavedlegs the name is
    // also written into the player's stored single matches. The names go
    // through StoredPlayerName first: a name it refuses writes nothing and
    // is the failure. One transaction:
    // on a failure nothing is written. Gives the player's id.
    Result<int> SavePlayer(TSameName ASameName, bool AUpdatesavedlegs);

    // Sets FirstName and LastName from a full name.
    void SplitName(const QString& AName);

    // Gives the players of one player type the entries 1, 2, 3, ... in the
    // order of their ids, all or none.
    Result<void> RenumberEntries(int APlayertype);

    // The figures of APlayer in the match into PlayerStats (not cleared
    // first): his statistics row, best leg and highest checkout, and from
    // the stored legs of this record's player the ton sum / 100 and the
    // near-maximums. Fails without an open connection or on a database
    // error.
    Result<void> FillPlayerStats(int APlayer, int AMatchId);
    // From this player's stored legs of the match, in leg order: the first
    // three visits of every leg of three or more visits added to Points9;
    // per leg "checkout," and "darts," (a lost leg "*," and "*,") appended
    // to the shots and legs texts. Fails without an open connection or on a
    // database error.
    Result<void> FillExtraStats(int AMatchId);
    // The visits of APlayer (0: this player) in the match scoring from
    // AScoreFrom (taken modulo 256) to AScoreTo; only scores up to 255
    // count. 0 for match 0, without an open connection or on an error.
    int GetNumOfScoresFromMatch(int AMatch, int AScoreFrom, int AScoreTo, int APlayer);

    QString GetPlayernameFormated(TPairformat AFormat) const;
    // The name on a match card; with AShowteamname followed by ", " and the
    // team (CardTeamSuffix).
    QString GetPlayernameForCard(bool AShowteamname) const;
    // ", " and ATeamName after a name on a card; nothing for a player without
    // a team (no name, or "No Team" in any letter case).
    static QString CardTeamSuffix(const QString& ATeamName);
    QString LastFirst(const QString& ASeparator) const;

    qov::DbConnection* Connection() const { return FConnection; }
    void SetConnection(qov::DbConnection& AValue);

    const QString& PName() const { return FPName; }
    void SetPName(const QString& AValue) { FPName = AValue; }
    const QString& FirstName() const { return FFirstName; }
    void SetFirstName(const QString& AValue) { FFirstName = AValue; }
    const QString& LastName() const { return FLastName; }
    void SetLastName(const QString& AValue) { FLastName = AValue; }
    const QString& Player() const { return FPlayer; }
    void SetPlayer(const QString& AValue) { FPlayer = AValue; }
    const QString& Soundfile() const { return FSoundfile; }
    void SetSoundfile(const QString& AValue) { FSoundfile = AValue; }
    const QString& Suf() const { return FSuf; }
    void SetSuf(const QString& AValue) { FSuf = AValue; }
    int PlayerId() const { return FPlayerId; }
    void SetPlayerId(int AValue) { FPlayerId = AValue; }
    int Playertype() const { return FPlayertype; }
    void SetPlayertype(int AValue) { FPlayertype = AValue; }
    TTeam& Team() const { return *FTeam; }
    bool Paid() const { return FPaid; }
    void SetPaid(bool AValue) { FPaid = AValue; }
    int Entry() const { return FEntry; }
    void SetEntry(int AValue) { FEntry = AValue; }
    TQovPlayerStats& PlayerStats() const { return *FPlayerStats; }
    int OldId() const { return FOldId; }
    void SetOldId(int AValue) { FOldId = AValue; }
    const QString& FirstLast() const { return FFirstLast; }
    void SetFirstLast(const QString& AValue) { FFirstLast = AValue; }
    bool Exist() const { return FExist; }
    void SetExist(bool AValue) { FExist = AValue; }
    int Playernum() const { return FPlayernum; }
    void SetPlayernum(int AValue) { FPlayernum = AValue; }
    int Tourfilter() const { return FTourfilter; }
    void SetTourfilter(int AValue) { FTourfilter = AValue; }
    const QDate& DateOfBirth() const { return FDateOfBirth; }
    void SetDateOfBirth(const QDate& AValue) { FDateOfBirth = AValue; }

private:
    // The current row of AQuery with the player's team; false without a row.
    qov::Result<bool> LoadFromQuery(qov::DbQuery& AQuery);
    // Loads the first row that ASql selects; false without one.
    Result<bool> FindFirstPlayer(const QString& ASql, const qov::DbParams& AParams);
    // The same; without a row the failure says that AWanted was not found.
    Result<void> LoadFirstPlayer(const QString& ASql, const qov::DbParams& AParams, const QString& AWanted);
    // The id of the stored player that the name AName finds (its own
    // spelling first), 0 when there is none; a failure when the players cannot be read.
    Result<int> FindPlayerByName(const QString& AName) const;

    qov::DbConnection* FConnection = nullptr;
    QString FPName;
    QString FFirstName;
    QString FLastName;
    QString FPlayer;
    QString FSoundfile;
    QString FSuf;
    int FPlayerId = 0;
    int FPlayertype = 0;
    std::unique_ptr<TTeam> FTeam;
    bool FPaid = false;
    int FEntry = 0;
    std::unique_ptr<TQovPlayerStats> FPlayerStats;
    int FOldId = 0;
    QString FFirstLast;
    bool FExist = false;
    int FPlayernum = 0;
    int FTourfilter = 0;
    QDate FDateOfBirth;
};

// The small object that player lists hang on their items.
class TQovPlayerSmall {
public:
    int Playertype() const { return FPlayertype; }
    void SetPlayertype(int AValue) { FPlayertype = AValue; }
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    int Teamid() const { return FTeamid; }
    void SetTeamid(int AValue) { FTeamid = AValue; }

    // Deletes the player AId with his checkouts of singles and team legs and
    // his statistics rows (not those of triples matches, which belong to the
    // triple of that id), all or none; stored legs stay. A failure for an id
    // <= 0 or when the database refuses.
    static Result<void> DeletePlayer(int AId, qov::DbConnection& AConnection);

private:
    int FPlayertype = 0;
    int FId = 0;
    int FTeamid = 0;
};

// A new player of AName (first and last name), the player type and the team;
// a failure with its text when the team is 0, the name is empty or has no
// blank.
Result<std::unique_ptr<TQovPlayer>> NewPlayerFromName(const QString& AName, int APlayertype, int ATeamId);

// The id of the player that the name AName finds (its own spelling first),
// 0 when none.
Result<int> PlayerIdByName(DbConnection& AConnection, const QString& AName);

// The players in the register.
Result<int> CountPlayers(DbConnection& AConnection);

namespace TQovUtil {

// Copies every field of one player record into another.
void Cloneplayer(const TQovPlayer& APlayerFrom, TQovPlayer& APlayerTo);

}  // namespace TQovUtil

}  // namespace qov
