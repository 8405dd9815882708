/*
 * Turns typed text or the lines of a file into stored players, pairs and triples of a team. A
 * single entry and an import share one path: the text is checked for refusals, the name of each
 * member is planned against the stored players, and only then are the players and the pair or
 * triple written. Both callers open a transaction first and commit at the end, so a return on the
 * way leaves without a commit. The run's register, which holds the players and the team names
 * already looked up, and the cursor over the operator's answers are shared by the lines of one
 * import. A separate group of functions supplies the window's words, its type choices, the
 * detection of a file's format and the import report.
 */
#include "engine/players/SpeedRegistration.h"

#include "domain/players/PairBuilder.h"
#include "domain/util/NameText.h"
#include "engine/files/RegisterImport.h"
#include "engine/files/SpeedRegLine.h"
#include "engine/players/RegisterSaving.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/StoredEntries.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace qov {

namespace {

const QString kSpeedNoSeparator = u"No separator found in player names!"_s;
const QString kSpeedNoTeam = u"No team selected!"_s;
const QString kSpeedTooManyNames = u"Too many names: a pair is two players separated by one /"_s;
// The part after the line break is for the window; ImportSpeedEntries cuts a reason at the first
// carriage return, so its report shows "First or last name missing!" alone.
const QString kSpeedNameMissing = u"First or last name missing!\r\nName must contain first and last name."_s;

// The names of a pair or triple typed with "/" between them; empty when
// the text does not hold as many.
QStringList SpeedMemberNames(TSpeedKind AKind, const QString& AText)
{
    QString first;
    QString second;
    QString third;
    // Any kind but pairs falls through to the split in three, so callers deal with skPlayers
    // before they come here.
    if (AKind == TSpeedKind::skPairs)
        return TQovUtil::SplitPair(AText, first, second) ? QStringList{first, second} : QStringList{};
    return TQovUtil::SplitTriples(AText, first, second, third) ? QStringList{first, second, third} : QStringList{};
}

// A player of a speed entry, with the names his entry's line needs.
struct TSpeedPlayer {
    // Zero while no stored player is to be reused. Planning puts the stored player's id here, and
    // saving replaces it with the id that was written.
    int Id = 0;
    QString FirstName;
    QString LastName;
    QString ShortName;  // "F.Last"
    // What is done with a stored player of the name (the operator's
    // answer); nothing: none is stored.
    std::optional<TSameName> SameName;
};

// The register of one run: its players and teams read once, so that a file
// of many lines is not searched through for every line.
struct TSpeedRegister {
    // Loads nothing itself: the caller fills Players, with LoadByName for one entry or LoadFor for
    // a file, before the first line is saved.
    explicit TSpeedRegister(DbConnection& AConnection) : Connection(AConnection), Players(AConnection) {}

    // The name of the stored team; empty when there is none.
    Result<QString> TeamName(int ATeamId)
    {
        // An id that was looked up before is answered from the map, also when the answer was that
        // no such team is stored.
        if (const auto found = Teams.find(ATeamId); found != Teams.end())
            return found->second;
        TTeam team;
        team.SetConnection(Connection);
        team.SetId(ATeamId);
        const Result<bool> loaded = team.LoadTeam(TLoadTeamBy::ltLoadById);
        if (!loaded)
            return Failure{loaded.error()};
        // A missing team is remembered as an empty name, so it is not read again. A failed read
        // returns above and leaves nothing in the map.
        const QString name = loaded.value() ? team.TeamName() : QString();
        Teams.emplace(ATeamId, name);
        return name;
    }

    // Held by reference, so the connection must outlive the register.
    DbConnection& Connection;
    RegisterImport Players;
    std::map<int, QString> Teams;
};

// How a name of a line is saved, decided before anything is written: its
// first and last name, and the stored player of the name with what the
// operator answered. Stops the run (AAnswers.Taken) at a stored name that
// has no answer yet.
Result<TSpeedPlayer> PlanSpeedPlayer(TSpeedRegister& ARegister, const QString& AName, TSameNameCursor& AAnswers)
{
    // Splits the typed name and lets StoredPlayerName decide the form that is kept; its failure
    // becomes the reason the line is refused.
    const TPlayerName split = SplitPlayerName(AName.trimmed());
    const Result<TPlayerName> name = StoredPlayerName(split.FirstName, split.LastName);
    if (!name)
        return Failure{name.error()};
    // The short name of a pair's or triple's entry: first letter, dot, last name.
    TSpeedPlayer player{0, name.value().FirstName, name.value().LastName,
                        FirstCharacters(name.value().FirstName, 1) + u'.' + name.value().LastName, std::nullopt};
    // An empty optional means that no player of this name is stored, and the plan then keeps Id 0
    // and no SameName.
    const Result<std::optional<TSameName>> answer = ARegister.Players.SameNameAnswer(name.value().FullName(), AAnswers);
    if (!answer)
        return Failure{answer.error()};
    if (answer.value()) {
        // An answer of New leaves Id at 0 although a player of the name exists. SaveSpeedLine
        // relies on this: a member with Id 0 cannot belong to a stored pair or triple yet.
        player.Id = *answer.value() == TSameName::New ? 0 : ARegister.Players.PlayerIdOfName(name.value().FullName());
        player.SameName = answer.value();
    }
    return player;
}

// Why a saved entry was not written: ARefused is set for a refusal or a
// cancelled question, left for a failure of the database. Every check is
// made before the first write, so a refused line writes nothing.
Result<TSpeedEntry> SaveSpeedLine(TSpeedRegister& ARegister, TSpeedKind AKind, const QString& AText, int AType,
                                  int ATeamId, TSameNameCursor& AAnswers, bool& ARefused)
{
    // Starts out as a refusal, so that the checks below can simply return. The team lookup and the
    // stored entry lookup clear it before they report a failure of the database.
    ARefused = true;
    // Looks at the text as it was typed, before CleanedName changes it.
    if (const QString fault = NotTextFault(AText); !fault.isEmpty())
        return Failure{u"The name %1."_s.arg(fault)};
    const QString text = CleanedName(AText);
    // Once this passes, the team id is above zero and the text yields at least one name with a
    // blank in it. The later players.front() depends on that. SaveSpeedEntry has made the same
    // check already, but an import comes here directly.
    if (const QString refusal = SpeedEntryRefusal(AKind, ATeamId, text); !refusal.isEmpty())
        return Failure{refusal};
    const Result<QString> teamName = ARegister.TeamName(ATeamId);
    if (!teamName) {
        ARefused = false;
        return Failure{teamName.error()};
    }
    // A positive id is not enough: a team that is no longer stored comes back with an empty name
    // and is refused like no choice at all.
    if (teamName.value().isEmpty())
        return Failure{kSpeedNoTeam};
    const QStringList names = AKind == TSpeedKind::skPlayers ? QStringList{text} : SpeedMemberNames(AKind, text);
    // The names as typed where they differ from the cleaned ones only in how
    // their letters are composed: the register keeps that spelling.
    const QString typed = KeptSpelling(AText, text);
    const bool composedOnly = typed != text;
    // Split in the same way as names, so that index i means the same member in both lists. The
    // sizes are compared before the spelled names are used, because the typed form might not split
    // into as many parts.
    const QStringList spelled = !composedOnly                    ? names
                                : AKind == TSpeedKind::skPlayers ? QStringList{typed}
                                                                 : SpeedMemberNames(AKind, typed);
    // Holds one type for each name, in the order of the names: one for a player, two for a pair,
    // three for a triple.
    const std::vector<int> types = SpeedMemberTypes(AKind, AType);
    std::vector<TSpeedPlayer> players;
    // Plans all members before the first one is written. If the third name of a triple is refused,
    // the first two have not been stored.
    for (const QString& name : names) {
        const Result<TSpeedPlayer> player = PlanSpeedPlayer(ARegister, name, AAnswers);
        if (!player)
            return Failure{player.error()};
        // This is a success value with Id 0 and the name to ask about. Callers must test TakenName
        // before they treat the entry as saved.
        if (!AAnswers.Taken.isEmpty())
            return TSpeedEntry{0, QString(), AAnswers.Taken};
        const QString full = player.value().FirstName + u' ' + player.value().LastName;
        // Compares the new member with those planned so far, so the third name of a triple is
        // checked against both earlier ones.
        if (std::ranges::any_of(players, [&](const TSpeedPlayer& AOther) {
                return ARegister.Players.SameStoredPlayer(AOther.FirstName + u' ' + AOther.LastName, full);
            }))
            return Failure{MemberTwiceText(full)};
        players.push_back(player.value());
    }
    // For single players this value has no meaning, and it is used only inside the block below,
    // which they skip.
    const TEntryTable table = AKind == TSpeedKind::skPairs ? TEntryTable::etPairTable : TEntryTable::etTripleTable;
    // Only members who are all stored already can form a stored pair or triple. One new player,
    // with Id 0, makes the lookup needless.
    if (AKind != TSpeedKind::skPlayers
        && std::ranges::all_of(players, [](const TSpeedPlayer& A) { return A.Id > 0; })) {
        std::vector<int> ids;
        for (const TSpeedPlayer& player : players)
            ids.push_back(player.Id);
        const Result<int> stored = StoredEntryOfPlayers(ARegister.Connection, table, ids, AType, 0);
        if (!stored) {
            ARefused = false;
            return Failure{stored.error()};
        }
        if (stored.value() > 0)
            return Failure{StoredEntryText(table)};
    }

    // Nothing below refuses: a failure is the database's.
    ARefused = false;
    // Collected in the order of the names; a pair takes the first as Player1 and the second as
    // Player2.
    std::vector<int> ids;
    for (std::size_t i = 0; i < players.size(); ++i) {
        TRegisterPlayer values;
        values.Playertype = types.at(i);
        values.FirstName = players[i].FirstName;
        values.LastName = players[i].LastName;
        // Otherwise the names are spelled as cleaned, as the plan holds them.
        if (composedOnly && spelled.size() == names.size()) {
            const TPlayerName split = SplitPlayerName(spelled.at(qsizetype(i)).trimmed());
            values.FirstName = split.FirstName;
            values.LastName = split.LastName;
        }
        // The last argument is true only for the answer New. An empty SameName compares unequal to
        // it, so a name that is not stored yet passes false, as does one that is to be
        // overwritten.
        const Result<int> saved =
            ARegister.Players.StorePlayerInTeam(values, ATeamId, players[i].SameName == TSameName::New);
        if (!saved)
            return Failure{saved.error()};
        // Replaces the planned id, which was 0 for a new player, so that the entry returned below
        // carries the stored one.
        players[i].Id = saved.value();
        ids.push_back(saved.value());
    }
    const TSpeedPlayer& first = players.front();
    TSpeedEntry entry;
    if (AKind == TSpeedKind::skPlayers) {
        // Ann Lee in the team Reds is listed as "Lee, Ann-Reds".
        entry = {first.Id, first.LastName + u", "_s + first.FirstName, QString()};
        // Compared in upper case, so "No Team" also counts, and the player is then listed as "Lee,
        // Ann" without a team.
        if (teamName.value().toUpper() != u"NO TEAM"_s)
            entry.Text += u"-"_s + teamName.value();
        return entry;
    }
    QStringList fullNames;
    QStringList shortNames;
    // Both lists are filled here, but a pair's line uses the full names and a triple's line the
    // short ones. They come from the plan, so they show the cleaned spelling.
    for (const TSpeedPlayer& player : players) {
        fullNames << player.FirstName + u' ' + player.LastName;
        shortNames << player.ShortName;
    }
    Result<int> saved = 0;
    if (AKind == TSpeedKind::skPairs) {
        TPairEntry pair;
        pair.Player1 = ids.at(0);
        pair.Player2 = ids.at(1);
        pair.Playertype = AType;
        pair.TeamId = ATeamId;
        pair.Display = teamName.value();
        saved = SavePairEntry(pair, ARegister.Connection);
    } else {
        TTeamEntry triple;
        triple.Members = ids;
        triple.Playertype = AType;
        triple.TeamId = ATeamId;
        triple.Display = teamName.value();
        saved = SaveTeamEntry(triple, true, ARegister.Connection);
    }
    // The members have been written by now. Nothing is undone here: the callers return on this
    // failure without committing.
    if (!saved)
        return Failure{saved.error()};
    entry.Id = saved.value();
    // Two members in the team Reds give "Ann Lee/Bo Ray - Reds"; three give "Reds -
    // A.Lee/B.Ray/C.Fox".
    entry.Text = AKind == TSpeedKind::skPairs ? fullNames.join(u'/') + u" - "_s + teamName.value()
                                              : teamName.value() + u" - "_s + shortNames.join(u'/');
    return entry;
}

// The team of a pairs or triples line: by name or short name, else "NO
// TEAM", else none (0). Teams are never added here.
Result<int> SpeedLineTeam(DbConnection& AConnection, const QString& AField, TSpeedImportFormat AFormat)
{
    TTeam team;
    team.SetConnection(AConnection);
    // Only the short name format searches by short name; other formats search by the full name.
    const Result<bool> found = AFormat == sifShortTeamNames ? team.TeamExistShort(AField) : team.TeamExist(AField);
    if (!found)
        return Failure{found.error()};
    if (found.value())
        return team.Id();
    team.Clear();
    const Result<bool> noTeam = team.TeamExist(u"NO TEAM"_s);
    if (!noTeam)
        return Failure{noTeam.error()};
    // A result of 0 is no failure here. SaveSpeedLine refuses it as no team selected, and the
    // import skips that line with this reason.
    return noTeam.value() ? team.Id() : 0;
}

}  // namespace

const TSpeedKindTexts& SpeedKindTexts(TSpeedKind AKind)
{
    const QString membersHint = u"Enter both players full name, separated by a /, and press the ENTER\r\nkey to save the pair"_s;
    // Indexed by the value of the kind, so the rows must stay in the order of the enum: players 0,
    // pairs 1, triples 2. The array is built once and lives until the program ends, which keeps
    // the returned reference valid.
    static const std::array<TSpeedKindTexts, 3> texts{{
        {u"frmSpeedreg"_s, u"Players - Speed registering"_s, 276, u"Player type"_s, u"Name"_s, 40,
         u"Enter players full name and press the ENTER key to save"_s,
         u"Enter players full name and then press ENTER to save"_s, u"Import players from a plain text file."_s,
         {u"Import players from flat text file"_s, u"Import players from flat text file including team names"_s,
          u"Import players from flat text file including short team names"_s},
         u"Speedreg"_s, u"Import players from text file"_s, u"players"_s, true, u"/howto/speedreg/sreg.html"_s},
        {u"frmSpeedRegP"_s, u"Speed register pairs"_s, 380, u"Pair type"_s, u"Players"_s, 41, membersHint,
         u"Enter both players full name divided by a / and then press ENTER to save"_s,
         u"Import pairs from a plain text file."_s,
         {u"Import pairs from flat text file"_s, u"Import pairs from flat text file including team names"_s,
          u"Import pairs from flat text file including short team names"_s},
         u"Speedregp"_s, u"Import pairs from a flat text file"_s, u"pairs"_s, false, u"/howto/speedreg/sregp.html"_s},
        {u"frmSpeedRegT"_s, u"Speed register triples"_s, 390, u"Triples type"_s, u"Players"_s, 62, membersHint,
         u"Enter all 3 players full name divided by a / and then press ENTER to save"_s,
         u"Import pairs from a plain text file."_s,
         {u"Import triples from flat text file"_s, u"Import triples from flat text file including team names"_s,
          u"Import triples from flat text file including short team names"_s},
         u"Speedregt"_s, u"Import triples from a flat text file"_s, u"triples"_s, false, u"/howto/speedreg/sregt.html"_s},
    }};
    return texts.at(std::size_t(AKind));
}

// The index of an item is the type that is later passed to SpeedMemberTypes, so the numbers must
// agree: pair types 4 and 5 and triple type 2 are the mixed ones there.
TQovItemList SpeedTypeItems(TSpeedKind AKind)
{
    TQovItemList items;
    switch (AKind) {
    case TSpeedKind::skPlayers:
        TQovUtil::FillPlayerTypes(0, 3, items, true);
        break;
    case TSpeedKind::skPairs:
        TQovUtil::FillPlayerTypes(0, 5, items, false);
        break;
    case TSpeedKind::skTriples:
        TQovUtil::FillTriplesTypes(0, 2, items);
        break;
    }
    return items;
}

// Works from counts alone and does not look at where the characters stand. The text cannot show
// whether a team is given by its full or its short name, so AShortNames decides that.
TSpeedImportFormat DetectSpeedImportFormat(TSpeedKind AKind, const QString& AFirstLine, bool AShortNames)
{
    const QString line = AFirstLine.trimmed();
    const qsizetype semicolons = line.count(u';');
    const qsizetype commas = line.count(u',');
    const qsizetype slashes = line.count(u'/');
    const qsizetype blanks = line.count(u' ');
    const TSpeedImportFormat withTeams = AShortNames ? sifShortTeamNames : sifTeamNames;
    // Exactly one of the two characters in the whole line: "Ann Lee;Reds" and "Ann Lee,Reds"
    // qualify, while a line with one of each does not.
    const bool oneSeparator = (semicolons == 1 && commas == 0) || (semicolons == 0 && commas == 1);
    if (line.isEmpty())
        return sifNone;
    if (AKind == TSpeedKind::skPlayers) {
        if (blanks < 1)
            return sifNone;
        // A name with a blank and no separator, such as "Ann Lee", is a plain line.
        if (semicolons == 0 && commas == 0)
            return sifPlain;
        return oneSeparator ? withTeams : sifNone;
    }
    const qsizetype separators = AKind == TSpeedKind::skPairs ? 1 : 2;
    // Each member needs a blank between first and last name: two blanks for a pair, three for a
    // triple. Blanks elsewhere in the line count as well.
    const qsizetype neededBlanks = separators + 1;
    if (blanks < neededBlanks)
        return sifNone;
    // "Ann Lee/Bo Ray;Reds" has one semicolon, one slash and two blanks, so for pairs it is a team
    // format. With no slash the same line has no format.
    if (oneSeparator)
        return slashes == separators ? withTeams : sifNone;
    // A single comma was dealt with above, so any commas left are two or more; they are ignored
    // and the slashes decide.
    if (semicolons == 0)
        return slashes == separators ? sifPlain : sifNone;
    // A triples line such as "Ann Lee;Bo Ray;Cy Fox" gets here with two semicolons and three
    // blanks, and counts as plain.
    return semicolons == separators ? sifPlain : sifNone;
}

// The team is tested first, so without a team that message comes even when the name is blank too.
QString SpeedNameRefusal(int ATeamId, const QString& AName)
{
    const QString name = AName.trimmed();
    if (ATeamId <= 0)
        return kSpeedNoTeam;
    if (name.isEmpty())
        return u"Blank name not allowed!"_s;
    // The name was trimmed, so a blank found here stands between two parts: "Ann " is refused,
    // "Ann Lee" passes.
    if (!name.contains(u' '))
        return kSpeedNameMissing;
    return {};
}

QString SpeedEntryRefusal(TSpeedKind AKind, int ATeamId, const QString& AText)
{
    // A missing team or a blank text gets the same message for every kind. Below this point a team
    // is chosen and the text is not blank.
    if (AKind == TSpeedKind::skPlayers || ATeamId <= 0 || AText.trimmed().isEmpty())
        return SpeedNameRefusal(ATeamId, AText);
    const QStringList names = SpeedMemberNames(AKind, AText);
    if (names.isEmpty())
        return kSpeedNoSeparator;
    for (const QString& name : names) {
        // For a pair, "Ann Lee/Bo" fails here because of "Bo", while "Ann Lee/Bo Ray/Cy Fox"
        // passes here and fails the next test, its second name being "Bo Ray/Cy Fox".
        if (!name.trimmed().contains(u' '))
            return kSpeedNameMissing;
        // A pair split at its first "/" keeps any further one in a name.
        if (name.contains(u'/'))
            return kSpeedTooManyNames;
    }
    return {};
}

// The order counts, because the types are handed to the names as typed: for pair type 4 the first
// name gets type 2 and the second type 3.
std::vector<int> SpeedMemberTypes(TSpeedKind AKind, int AType)
{
    switch (AKind) {
    case TSpeedKind::skPlayers:
        return {AType};
    case TSpeedKind::skPairs:
        if (AType == 4)
            return {2, 3};
        if (AType == 5)
            return {0, 1};
        return {AType, AType};
    case TSpeedKind::skTriples:
        if (AType == 2)
            return {0, 0, 1};
        return {AType, AType, AType};
    }
    return {};
}

Result<TSpeedEntry> SaveSpeedEntry(DbConnection& AConnection, TSpeedKind AKind, const QString& AText, int AType,
                                   int ATeamId, const TSameNameAnswers& AAnswers)
{
    // Refuses the common mistakes before a transaction is begun or the register is read.
    if (const QString refusal = SpeedEntryRefusal(AKind, ATeamId, CleanedName(AText)); !refusal.isEmpty())
        return Failure{refusal};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    TSpeedRegister speedRegister(AConnection);
    speedRegister.Players.LoadByName();
    // Not used afterwards: for a single entry a refusal and a failure of the database both go back
    // to the caller as the failure itself.
    bool refused = false;
    TSameNameCursor answers{AAnswers, 0, QString()};
    const Result<TSpeedEntry> saved = SaveSpeedLine(speedRegister, AKind, AText, AType, ATeamId, answers, refused);
    // A taken name arrives as a success, so it has to be tested here as well, or the transaction
    // would be committed with nothing saved.
    if (!saved || !saved.value().TakenName.isEmpty())
        return saved;
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return saved;
}

Result<TSpeedImport> ImportSpeedEntries(DbConnection& AConnection, TSpeedKind AKind, const QStringList& ALines,
                                        TSpeedImportFormat AFormat, int AType, int ATeamId,
                                        const TSameNameAnswers& AAnswers)
{
    TSpeedImport import;
    // One cursor serves the whole file, so its state passes from each line to the next.
    TSameNameCursor answers{AAnswers, 0, QString()};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    TQovImportplayer splitter(AConnection);
    TSpeedRegister speedRegister(AConnection);
    if (const Result<void> loaded = speedRegister.Players.LoadFor(ALines.size()); !loaded)
        return Failure{loaded.error()};
    // A team name like two or more stored teams and spelt as none of them
    // names none of them: its line is refused, as every other source refuses
    // it (RegisterImport::TeamRefusal).
    const auto teamRefusal = [&](const QString& AField) {
        // Only full team names are tested. A short name or an empty field gives an empty text,
        // which means no refusal.
        return AFormat == sifTeamNames && !CleanedName(AField).isEmpty()
                   ? speedRegister.Players.TeamRefusal(AField, QString())
                   : QString();
    };
    for (int index = 0; index < ALines.size(); ++index) {
        const QString line = ALines.at(index).trimmed();
        if (line.isEmpty())
            continue;
        // Before the line's team is looked up, which may add it.
        if (const QString fault = NotTextFault(line); !fault.isEmpty()) {
            import.Skipped.push_back({index + 1, line, u"The line %1"_s.arg(fault)});
            continue;
        }
        QString text = line;
        int team = ATeamId;
        if (AFormat != sifPlain && AKind == TSpeedKind::skPlayers) {
            // Must come before SplitString, which may add the team: a refused line should leave no
            // team behind.
            if (const QString refusal = teamRefusal(line.section(u';', 1, 1)); !refusal.isEmpty()) {
                import.Skipped.push_back({index + 1, line, refusal});
                continue;
            }
            // The splitter is reused for each line, so it is cleared of the line before.
            splitter.Clear();
            if (const Result<void> split = splitter.SplitString(line, AFormat, AType); !split)
                return Failure{split.error()};
            text = splitter.Name();
            team = splitter.Team().Id();
        } else if (AFormat != sifPlain) {
            // Both separators become line breaks, and the trim drops empty fields at the ends.
            // "Ann Lee/Bo Ray;Reds" gives two fields, but "Ann Lee/Bo Ray;" gives only one and is
            // skipped.
            const QStringList fields = QString(line).replace(u',', u'\n').replace(u';', u'\n').trimmed().split(u'\n');
            if (fields.size() != 2) {
                import.Skipped.push_back({index + 1, line, u"Players and team expected, separated by ; or ,"_s});
                continue;
            }
            text = fields.at(0).trimmed();
            if (const QString refusal = teamRefusal(fields.at(1).trimmed()); !refusal.isEmpty()) {
                import.Skipped.push_back({index + 1, line, refusal});
                continue;
            }
            const Result<int> found = SpeedLineTeam(AConnection, fields.at(1).trimmed(), AFormat);
            if (!found)
                return Failure{found.error()};
            team = found.value();
        }
        bool refused = false;
        const Result<TSpeedEntry> saved = SaveSpeedLine(speedRegister, AKind, text, AType, team, answers, refused);
        // Stops at the first name that needs an answer and returns only that name. The entries
        // gathered so far are dropped from the result, since the transaction has not been
        // committed.
        if (saved && !saved.value().TakenName.isEmpty())
            return TSpeedImport{{}, {}, saved.value().TakenName};
        // A refusal costs only its own line and keeps the first line of its message as the reason,
        // or "not saved" when it has no text. Any other failure ends the import without a commit.
        if (saved)
            import.Saved.push_back(saved.value());
        else if (refused)
            import.Skipped.push_back({index + 1, line,
                                      saved.error().isEmpty() ? u"not saved"_s : saved.error().section(u'\r', 0, 0)});
        else
            return Failure{saved.error()};
    }
    // The only commit of the import, reached after the last line; skipped lines do not prevent it.
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return import;
}

QString SpeedImportReport(TSpeedKind AKind, const TSpeedImport& AImport, const QString& AType, const QString& ATeam)
{
    // Twelve saved pairs give "12 pairs imported."
    QString text = u"%1 %2 imported."_s.arg(AImport.Saved.size()).arg(SpeedKindTexts(AKind).Noun);
    if (AKind != TSpeedKind::skPlayers || !ATeam.isEmpty())
        text += u"\r\nPlayer type: %1"_s.arg(AType);
    if (!ATeam.isEmpty())
        text += u"\r\nTeam: %1"_s.arg(ATeam);
    if (AImport.Skipped.empty())
        return text;
    text += u"\r\n\r\n%1 lines skipped:"_s.arg(AImport.Skipped.size());
    // Text and reason are filled in by one call, so a percent sign with a digit in the line's own
    // text is not taken for a placeholder.
    for (const TSpeedSkippedLine& skipped : AImport.Skipped)
        text += u"\r\nLine %1 \"%2\": %3"_s.arg(skipped.Line).arg(skipped.Text, skipped.Reason);
    return text;
}

}  // namespace qov
