#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/QovUtil.h"
#include "storage/records/QovPlayer.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <vector>

namespace qov {

class DbConnection;

// Speed registration: one typed line, or one line of a plain text file,
// becomes a player of the chosen team and type; for pairs and triples each
// name on the line, separated by "/", becomes a player and the players
// become a pair or a triple of that team.

enum class TSpeedKind { skPlayers = 0, skPairs = 1, skTriples = 2 };

// The words and sizes of the window of a kind.
struct TSpeedKindTexts {
    QString ObjectName;
    QString Caption;
    int Width = 0;
    QString TypeLabel;
    QString InputLabel;
    int InputLength = 0;
    QString InputHint;
    QString Info;
    QString ImportHint;
    std::array<QString, 3> ImportItems;
    QString FolderKey;
    QString DialogTitle;
    QString Noun;  // "players", "pairs", "triples"
    // After opening without a "NO TEAM": the first team item (players) or
    // none chosen.
    bool FirstTeamWithoutNoTeam = false;
    // The how-to page of the window on the maker's web site.
    QString HelpPath;
};
const TSpeedKindTexts& SpeedKindTexts(TSpeedKind AKind);
// The types of the kind's type box, each item's object its index.
TQovItemList SpeedTypeItems(TSpeedKind AKind);

// What a text file holds: an entry per line, or the entry, ";" and the
// team's name or short name.
enum TSpeedImportFormat { sifNone = 0, sifPlain = 1, sifTeamNames = 2, sifShortTeamNames = 3 };

// The format of a file by its first line (trimmed), counting its ";", ","
// "/" and blanks: players need a blank, pairs one "/" and two blanks,
// triples two "/" and three blanks; a team format has exactly one ";" or
// "," (its short-name form when AShortNames). An empty line is no format.
TSpeedImportFormat DetectSpeedImportFormat(TSpeedKind AKind, const QString& AFirstLine, bool AShortNames);

// Why a name cannot be saved for the team (0 none chosen): "No team
// selected!", "Blank name not allowed!" or "First or last name missing!"
// with its second line; empty when it can.
QString SpeedNameRefusal(int ATeamId, const QString& AName);
// The same for a whole entry of the kind: pairs and triples also need
// their names separated by "/" ("No separator found in player names!"),
// and every name its first and last name.
QString SpeedEntryRefusal(TSpeedKind AKind, int ATeamId, const QString& AText);

// The player types of the members of a pair or triple of the type: mixed
// youth pairs (4) a boy and a girl, mixed pairs (5) a man and a woman, mixed
// triples (2) two men and a woman; otherwise the type itself.
std::vector<int> SpeedMemberTypes(TSpeedKind AKind, int AType);

// A saved entry: its id (player, pair or triple) and its line in the
// window's list.
struct TSpeedEntry {
    int Id = 0;
    QString Text;
    // Not empty: nothing was written, a player of this name is stored
    // already and the operator is to be asked (SameNameText).
    QString TakenName;
};

// Saves the text (trimmed) as an entry of the kind in the team and type: a
// player "Lastname, Firstname-Team"; a pair "First Last/First Last - Team";
// a triple "Team - F.Last/F.Last/F.Last". A name that is stored already is
// overwritten or made a new player as AAnswers say. The entry is written
// whole or not at all: a refusal is a failure with its text, a cancelled
// question a failure without text, and either leaves no player behind. Two
// players who already form a stored pair (three a triple) of the type are
// refused, and so is a text that is no text (NotTextFault).
Result<TSpeedEntry> SaveSpeedEntry(DbConnection& AConnection, TSpeedKind AKind, const QString& AText, int AType,
                                   int ATeamId, const TSameNameAnswers& AAnswers = {});

// A line of a file that was not registered: its number (from 1), its text
// and why.
struct TSpeedSkippedLine {
    int Line = 0;
    QString Text;
    QString Reason;
};

struct TSpeedImport {
    std::vector<TSpeedEntry> Saved;
    std::vector<TSpeedSkippedLine> Skipped;
    // As in TSpeedEntry: nothing was written, the operator is to be asked.
    QString TakenName;
};

// Registers the lines of a file of that format (empty lines are passed
// over): a plain line in the chosen team, a line with a team in its team.
// Players' teams are looked up or added as the format says; pairs' and
// triples' teams are looked up by name (short name) and are "NO TEAM" when
// missing. A stored name is handled as AAnswers say (a cancelled one skips
// its line). A line that cannot be registered (also one that is no text,
// NotTextFault, before its team is looked up) is skipped and kept with its
// reason; the others are written in one transaction, so that a failure of
// the database writes none of them.
Result<TSpeedImport> ImportSpeedEntries(DbConnection& AConnection, TSpeedKind AKind, const QStringList& ALines,
                                        TSpeedImportFormat AFormat, int AType, int ATeamId,
                                        const TSameNameAnswers& AAnswers = {});

// The report of an import: "%d players imported." (pairs, triples) with the
// type and, when given, the team, then the number of lines skipped and each
// of them with its reason. A players file whose lines name their own teams
// (no team given) reports its count without the type.
QString SpeedImportReport(TSpeedKind AKind, const TSpeedImport& AImport, const QString& AType, const QString& ATeam);

}  // namespace qov
