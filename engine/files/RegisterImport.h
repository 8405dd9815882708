#pragma once

#include "domain/util/NameIndex.h"
#include "domain/util/QovResult.h"
#include "domain/util/TextHash.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/RegisterRows.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qov {

class DbConnection;
class TTeam;

// A player as a source describes him. Suf, Player and DateOfBirth are set
// only when the source carries them (DateOfBirth invalid: the source says
// "no date"); an empty one, or no date, tells nothing of him and leaves a
// stored row's value as it is.
struct TRegisterPlayer {
    int Playertype = 0;
    QString FirstName;
    QString LastName;
    QString TeamName;
    QString TeamShort;
    std::optional<QString> Suf;
    std::optional<QString> Player;
    std::optional<QDate> DateOfBirth;
    std::optional<QString> Soundfile;
    std::optional<bool> Paid;
    // His own id in a source that holds him as a row of its own (a database
    // or draw file); 0 for a source that names him by his name alone.
    int SourceId = 0;
    // The id of his team in a source that holds teams as rows of their own
    // (a database file), its name in TeamName; 0 for none.
    int SourceTeamId = 0;
};

// A team of a source that holds teams as rows of their own (a database
// file): its id there and its name as the source spells it.
struct TSourceTeam {
    int SourceId = 0;
    QString Name;
};

// Where one run stands in the operator's answers about stored names. The run
// that meets a stored name beyond them keeps it in Taken and writes nothing.
struct TSameNameCursor {
    const TSameNameAnswers& Answers;
    qsizetype Next = 0;
    QString Taken;
};

// Stores the teams and players that the imports of players and pairs read:
// a team is found by its name or added, a player by his full name or added,
// each name finding its own row first (NameIndex); a found row takes the names and
// values the file carries and keeps the others (a team's kind, division and
// flag; a player's sound file, paid flag, tournament filter and whatever his
// line leaves out). An import of many lines reads the register once (Load),
// so that it does not search the tables for every line; one of a few names
// reads only the rows its names find (LoadByName), each name's through the
// connection's index of name keys when it is first looked up. The import's
// transaction holds the file's write lock, so nothing else changes the
// register meanwhile. Every write goes into the caller's transaction.
class RegisterImport {
public:
    explicit RegisterImport(DbConnection& AConnection);
    ~RegisterImport();
    RegisterImport(const RegisterImport&) = delete;
    RegisterImport& operator=(const RegisterImport&) = delete;

    // Reads the stored teams and players.
    Result<void> Load();
    // Reads the register for an import of ANames names the cheaper way:
    // whole (Load) when they are at least half as many as the stored
    // players, else by name (LoadByName).
    Result<void> LoadFor(qsizetype ANames);
    // Reads the stored rows a name finds only when the name is looked up.
    // A lookup that cannot read them finds nothing, and the next call that
    // gives a Result (or ReadFailure) fails with the engine's text.
    void LoadByName();
    // The failure of a reading of rows by name; nothing when none failed.
    Result<void> ReadFailure() const;

    // A team name and short name as the files mean them, cleaned as the
    // register keeps names (CleanedName): an empty name is
    // "NO TEAM" without a short name; an empty short name is made from the
    // name (except for "NO TEAM" in any letter case, as a new file holds it:
    // "No Team").
    static void CompleteTeam(QString& ATeamName, QString& ATeamShort);
    // Why the player cannot enter the register as the source gives him: a
    // name StoredPlayerName refuses, a team name or short name
    // StoredRegisterText refuses, or a suffix or league player id longer than
    // its column, each quoted by its start ("The first name \"...\" is longer
    // than 20 characters."). Empty where he can.
    static QString PlayerRefusal(const TRegisterPlayer& APlayer);
    // PlayerRefusal, then TeamRefusal, of a line that the import stores with
    // its team (StoreTeam): the texts of each team are checked once.
    QString LineRefusal(const TRegisterPlayer& APlayer);

    // The id of the team, found or added (CompleteTeam is applied, the name
    // kept as the source spells it): the stored team spelt so, else the one
    // team stored before the import alike (NameIndex); a team this import
    // added in another spelling is another team of the source. A team
    // found in another spelling takes the name where the source spells it
    // one way (two ways: it keeps its own), and so do its entries and
    // saved legs, by its id (TTeam::UpdateTeam), unless it differs only in
    // how its letters are composed: then the team keeps its own. A team takes
    // the short name only where no other team holds it (ShortNameHeld): a
    // stored team keeps its own, a new one gets a free one (FreeShortName). A
    // short name that the source does not give (empty, or with
    // AMadeShortName made from the name) is a new team's alone: a stored team
    // keeps its own. A name spelt as no stored team that is like two or more
    // is refused (TeamRefusal), and nothing is written.
    Result<int> StoreTeam(QString ATeamName, QString ATeamShort, bool AMadeShortName = false);
    // Why StoreTeam refuses the team: a name (as CompleteTeam completes it)
    // spelt as no stored team and like two or more of them ("HARBOUR DC"
    // with "Harbour Dc" and "harbour dc" stored), naming them; or the name
    // does not fit the register. Empty for a team StoreTeam takes.
    QString TeamRefusal(QString ATeamName, QString ATeamShort);
    // Reads the stored teams that the names of a source's teams (name and
    // short name, as the source gives them) find, in one reading, where the
    // import reads the register by name: a source that asks TeamRefusal and
    // StoreTeam line by line then reads no team between its writes.
    void ReadTeamsOfSource(const std::vector<std::pair<QString, QString>>& ATeams);
    // How many teams stored before the import StoreTeam renamed to the
    // import's spelling (of letter case or of how its letters are written).
    int RenamedTeams() const { return int(FRenamedTeams.size()); }

    // The teams of one source each take a stored team of their own, each
    // stored team once a source: in passes over all of them, the team that
    // holds the name as the source spells it, then as the register keeps it
    // (SpelledName, CleanedName), then a team alike (NameIndex), so that the
    // teams are the same in any order. A stored team alike to two or more
    // teams of the source, and spelt as none of them, is taken by none. A
    // team is its row in the source.
    void ClaimSourceTeams(const std::vector<TSourceTeam>& ATeams);
    // The stored team that a team of the source takes, without a write: the
    // one it claimed (none for a team that claimed together with the others
    // and took none), else one found as the claims find them that no other
    // team of the source has taken; 0 when none is: it is to be added
    // (AddSourceTeam). A name spelt as none of the stored teams that no team
    // of the source has taken, and like two or more of them, takes none.
    int TakeSourceTeam(const TSourceTeam& ATeam);
    // Why a team of the source that has taken no stored team cannot be
    // added: its name is like two or more stored teams that no team of the
    // source has taken and spelt as none of them (as TeamRefusal words it),
    // or does not fit the register. Empty for a team that has taken one, or
    // that can be added.
    QString SourceTeamRefusal(const TSourceTeam& ATeam);
    // Adds the team ASource of the source (its name and short name cleaned,
    // its kind, division and flag) as a new row, which is its own; a short
    // name another team holds is made free (FreeShortName). Its id.
    Result<int> AddSourceTeam(const TTeam& ASource);
    // Whether a player of that full name is stored (or added by this import).
    bool IsStored(const TRegisterPlayer& APlayer);
    // The id of the player, found and updated or added, with his team.
    Result<int> StorePlayer(const TRegisterPlayer& APlayer);
    // The same in the stored team ATeamId (APlayer's team names are not
    // read); without a team a stored player keeps his and a new one has
    // none. With AAnotherOfName a new row is added even when a player of the
    // name is stored.
    Result<int> StorePlayerInTeam(const TRegisterPlayer& APlayer, std::optional<int> ATeamId,
                                  bool AAnotherOfName = false);
    // The stored player that the full name finds (NameIndex); 0 none.
    int PlayerIdOfName(const QString& AFullName);
    // Whether two full names of one source are one player: the same text, or
    // the same name by its key that finds one stored row or none (two rows
    // that the register holds apart stay apart).
    bool SameStoredPlayer(const QString& AFullName, const QString& AOtherFullName);
    // What is done with a new player of AFullName: nothing when no player of
    // the name is stored, else the next answer of ACursor (a cancelled one is
    // a failure without text). Beyond the answers ACursor.Taken names him
    // and the value is nothing.
    Result<std::optional<TSameName>> SameNameAnswer(const QString& AFullName, TSameNameCursor& ACursor);
    // The full name the register keeps for APlayer: both parts cleaned.
    static QString FullName(const TRegisterPlayer& APlayer);
    // The full name as the register keeps it for the source that spells it
    // so: FullName, with each part as the source spells it where that
    // differs only in how its letters are composed (SpelledPlayerName). The
    // text that finds the row of that spelling first.
    static QString SpelledFullName(const TRegisterPlayer& APlayer);
    // The stored team that the name finds (NameIndex); 0 none.
    int TeamIdOfName(const QString& AName);

    // The claim of stored rows by the players of one whole source, made
    // before any of them is written. Who a player of the source is: his row
    // there (SourceId), else his name as the source spells it (cleaned, its
    // composition kept), his team where the source gives it and the suffix,
    // league player id and date of birth the source carries (an empty one
    // carries nothing); lines that agree in all of it are one player. The
    // players claim in passes over the whole source, each pass before the
    // next:
    //   1. a row of his exact spelling, in any team, whose suffix, league
    //      player id and date of birth agree with those he carries: three of
    //      them agreeing before two before one, and of as many a row of his
    //      team first;
    //   2. the same of a row of a look-alike name (letter case, composition,
    //      or as an earlier build stored it);
    //   3. a row of his exact spelling and his team;
    //   then a player left who carries less of those fields than the one
    //   player of his name and team who took a row, and nothing against
    //   him, is that player (a bare line beside his full one);
    //   4. a row of his exact spelling;
    //   5. a row of a look-alike name in his team;
    //   6. a row of a look-alike name.
    // A row that holds a suffix or date of birth other than one he carries
    // is another person's: he never claims it.
    // Each stored row is claimed once a source; within a pass the players
    // claim in the order of their ids in the source, then of who they are,
    // and the rows of one level in the order of their ids, so that the
    // claims are the same in any order of the lines. A player who claims
    // no row is added as a new one.
    // ATeams gives the stored team of each player (by the place of the
    // player), none where the source gives none or where his team is not
    // stored; it may be empty (SourceTeamsTaken gives it for a source that
    // holds teams as rows). Gives who each player is (StoreClaimedPlayer).
    std::vector<QString> ClaimPlayers(const std::vector<TRegisterPlayer>& APlayers,
                                      const std::vector<std::optional<int>>& ATeams = {});
    // StorePlayerInTeam for a player of the source that ClaimPlayers named
    // APlayerKey: in the row his player claimed, else in the row added for
    // the first of his lines, which is his from then on.
    Result<int> StoreClaimedPlayer(const TRegisterPlayer& APlayer, std::optional<int> ATeamId,
                                   const QString& APlayerKey);
    // The stored row the player APlayerKey has claimed or was stored in; 0
    // none.
    int ClaimedRow(const QString& APlayerKey) const;
    // The stored row that a player of the source takes, without a write: the
    // row he claimed, claiming it now when he was not among the claims; 0
    // when none is: he is to be added (StoreSourcePlayer).
    int TakeSourcePlayer(const TRegisterPlayer& APlayer);
    // The stored team that the team of each player of a source that holds
    // teams as rows of their own takes (TakeSourceTeam, after
    // ClaimSourceTeams), by the place of the player; none for a player
    // without a team there or whose team is to be added.
    std::vector<std::optional<int>> SourceTeamsTaken(const std::vector<TRegisterPlayer>& APlayers);
    // StoreClaimedPlayer for a player of a source that holds him as a row of
    // his own, or that gave no teams to ClaimPlayers.
    Result<int> StoreSourcePlayer(const TRegisterPlayer& APlayer, std::optional<int> ATeamId);

private:
    // The parts of PlayerRefusal: of the name, and of the suffix and league
    // player id.
    static QString NameRefusal(const TRegisterPlayer& APlayer);
    static QString FieldsRefusal(const TRegisterPlayer& APlayer);
    // A team's name and short name as the register keeps them for the texts
    // of the source (StoredRegisterText, then CompleteTeam), and whether the
    // source gave a short name; the refusal of a text that cannot be kept.
    Result<bool> CompletedTeamTexts(QString& ATeamName, QString& ATeamShort);
    struct CompletedTeam {
        QString Name;
        QString Short;
        bool ShortGiven = false;
        QString Refusal;
        // What TeamRefusal told of the team, once it was asked and read the
        // register whole.
        std::optional<QString> Told;
    };
    // The texts of a source's team, completed once (CompletedTeamTexts).
    CompletedTeam& CompletedTeamOf(const QString& ATeamName, const QString& ATeamShort);
    struct StoredTeam {
        int Id = 0;
        QString Name;
        QString ShortName;
    };
    struct StoredPlayer {
        int Id = 0;
        QString Name;
        int Entry = 0;
        int Playertype = 0;
        int Team = 0;
        QString Suf;
        QString Player;
        std::optional<QDate> BirthDate;
        // Taken by a player of the source (Take).
        bool Taken = false;
    };

    // The entry number of a new row of the player type: one above the
    // highest of the type, at least 1.
    Result<int> NextEntry(int APlayertype);
    void AddEntry(int APlayertype, int AEntry);
    // The entry AEntry of the type is given up: the highest is read again
    // when it was that one.
    void DropEntry(int APlayertype, int AEntry);
    // With LoadByName, reads the stored rows that AText finds, once; those
    // of many texts in one reading of the index.
    void ReadPlayersOf(const QString& AText);
    void ReadPlayersOf(std::span<const QString> ATexts);
    void ReadTeamsOf(const QString& AText);
    void ReadTeamsOf(std::span<const QString> ATexts);
    // The stored team of a team name for StoreTeam: the one spelt so,
    // else the one alike; 0 none; refused naming them when it finds two or
    // more alike and none spelt so.
    Result<int> StoredTeamOf(const QString& AName);
    // StoredTeamOf once the teams of the name are read.
    Result<int> StoredTeamOfRead(const QString& AName);
    // AShortName where no team but ATeamId (0: a new team) holds it, else for
    // a new team the first free one of its first two characters and a digit
    // from 2, then its first character and a number from 10 (empty when
    // every one is held); nothing for a stored team, which keeps its own.
    Result<std::optional<QString>> FreeShortName(const QString& AShortName, int ATeamId);
    // Whether a team other than AOtherThan holds the short name (by its key),
    // read once a key for the import (RegisterTeamsOfShortName), past a few
    // keys every team's at once (ReadAllShortNames), and kept as the import
    // writes short names (NoteShortName).
    Result<bool> ShortNameHeld(const QString& AShortName, int AOtherThan);
    Result<void> ReadAllShortNames();
    void NoteShortName(int ATeamId, const QString& AShortName);
    // The stored team that AText finds that no team of the source has taken:
    // one that holds AText exactly, or with AAlike one alike (NameIndex); 0
    // none.
    int UntakenTeam(const QString& AText, bool AAlike);
    // The stored team that a team of the source of AName would take
    // (TakeSourceTeam), without taking it; 0 none.
    int UntakenTeamOf(const QString& AName);
    // UntakenTeam for the text of ALevel of TextsOfTeam (3: the one team
    // alike that no team of the source has taken; none where two or more
    // are).
    int UntakenTeamAt(const QString& AText, std::size_t ALevel);
    // The stored teams alike AText (NameIndex) that no team of the source has
    // taken, in the order the index finds them.
    std::vector<int> UntakenTeamsAlike(const QString& AText);
    // The refusal of a team name spelt as none of the stored teams ATeams and
    // like all of them, naming them.
    QString LikeTeamsRefusal(const QString& AName, const std::vector<int>& ATeams) const;
    void TakeTeam(int ARow, int ASourceId);
    // APlayer's full name as the source spells it, as SpelledPlayerName keeps it
    // and as cleaned, each once: the texts a stored row may hold of it; the
    // first two of them alone, his exact spelling; and the name as
    // SpelledPlayerName keeps it and as cleaned alone (empty where it does
    // not fit the register).
    struct NameTexts {
        QVarLengthArray<QString, 1> Texts;
        QVarLengthArray<QString, 1> Exact;
        QString Spelled;
        QString Cleaned;
    };
    static NameTexts TextsOfName(const TRegisterPlayer& APlayer);
    // The stored row of APlayer's name: the first that holds one of his
    // texts, in their order, else the one the cleaned name finds
    // (NameIndex); 0 none. With AExactRows, also the rows of his exact
    // spellings, of the first two that hold any.
    using RowIds = QVarLengthArray<int, 1>;
    using ExactRows = std::array<const RowIds*, 2>;
    int StoredRowOf(const TRegisterPlayer& APlayer);
    int StoredRowOf(const NameTexts& ATexts, ExactRows* AExactRows = nullptr);
    // The texts of the names of APlayers (each a player through APlayerOf),
    // their rows read together first.
    template <typename Players, typename PlayerOf>
    std::vector<NameTexts> ReadPlayersOfNames(const Players& APlayers, PlayerOf APlayerOf);
    // The row a cleaned name finds (NameIndex); 0 none or for no name.
    int RowOfCleanedName(const QString& ACleaned);
    void Take(int ARow, const QString& ASourceKey);
    static StoredPlayer StoredOf(const TRegisterPlayerRow& ARow);
    // Who the player of a source that gives no teams is (ClaimPlayers),
    // claiming now for him when he was not among the claims.
    QString SourcePlayerKey(const TRegisterPlayer& APlayer);
    // Updates the row ARow with APlayer, or adds him as a new row (ARow 0).
    Result<int> StoreInRow(const TRegisterPlayer& APlayer, std::optional<int> ATeamId, int ARow);
    void AddName(const QString& AName, int AId);
    // Load on a connection checked, with room for AStoredPlayers stored
    // players and ASourceNames more.
    Result<void> LoadWhole(int AStoredPlayers, qsizetype ASourceNames);

    // The nodes of the maps below that grow with the register and the
    // source, let go of as a whole when the import ends.
    std::pmr::monotonic_buffer_resource FArena;
    DbConnection& FConnection;
    RegisterImportRows FRows;
    // By their ids, found by name through the indexes.
    std::pmr::unordered_map<int, StoredTeam> FTeams{&FArena};
    // The teams this import added, and those stored before it that it renamed.
    std::pmr::unordered_set<int> FAddedTeams{&FArena};
    std::unordered_set<int> FRenamedTeams;
    // Of each team stored before the import that a name of the source found:
    // its name as stored, and the names the source gave it.
    std::pmr::unordered_map<int, std::pair<QString, TextSet>> FSourceSpellings{&FArena};
    // The stored team each team of a source took, by its id there, and the
    // team of the source that took each stored team.
    std::pmr::unordered_map<int, int> FTeamOfSource{&FArena};
    std::pmr::unordered_map<int, int> FSourceOfTeam{&FArena};
    // The teams of a source that claimed together (ClaimSourceTeams).
    std::unordered_set<int> FClaimedSources;
    std::pmr::unordered_map<int, StoredPlayer> FPlayers{&FArena};
    NameIndex FTeamNames;
    NameIndex FPlayerNames;
    // The last name looked up in FPlayerNames and the row it found, until
    // the names change.
    std::optional<std::pair<QString, int>> FLastPlayerLookup;
    // The same of StoredTeamOf, until the teams or their names change.
    std::optional<std::pair<QString, Result<int>>> FLastTeamLookup;
    // The highest entry number in use by player type, as far as read.
    std::map<int, int> FHighestEntry;
    // With LoadByName: the names and the texts of the index read so far, and
    // the failure of a reading.
    bool FByName = false;
    bool FPlayersReadOnce = false;
    TextSet FPlayerTextsRead;
    TextSet FTeamTextsRead;
    std::unordered_set<QByteArray> FPlayerProbesRead;
    std::unordered_set<QByteArray> FTeamProbesRead;
    QString FReadFailure;
    // The stored rows by their exact texts, each list in the order of ids.
    ArenaTextMap<RowIds> FExactNames{&FArena};
    // The row of each player of the source (ClaimPlayers' keys) and every
    // player that has claimed.
    ArenaTextMap<int> FRowOf{&FArena};
    ArenaTextSet FClaimed{&FArena};
    // The texts of each team name and short name of the source, as
    // CompletedTeamTexts gives them, and its refusal once asked.
    ArenaTextMap<CompletedTeam> FCompletedTeams{&FArena};
    // The texts last asked of CompletedTeamOf, and their entry: a line's
    // team is asked for its refusal and then stored.
    std::pair<QString, QString> FLastTeamTexts;
    CompletedTeam* FLastCompleted = nullptr;
    // The teams holding each short name by its key, as far as read one key
    // at a time; once every team's is read, the short name of each team and
    // the teams by their short names.
    ArenaTextMap<std::vector<int>> FShortNameHolders{&FArena};
    bool FAllShortNamesRead = false;
    std::pmr::unordered_map<int, QString> FShortNameOf{&FArena};
    NameIndex FShortNames;
    // For each start of a short name made with a number (FreeShortName), the
    // number to try next: every lower one is held. Forgotten whenever a team
    // lets a short name go.
    TextMap<int> FShortNameNumbers;
    // Who the player of each line is, as ClaimPlayers told it first.
    ArenaTextMap<QString> FPlayerOfLine{&FArena};
};

}  // namespace qov
