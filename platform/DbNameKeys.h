#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qov {

class DbConnection;

// A table whose rows a connection finds by name through an index of name
// keys that it keeps in its TEMP database, so that the file's schema stays
// as it is and a connection opened for reading only keeps one too. The index
// is a table of (Key, Row): each row's NameKey, and where the row's text
// folded (FoldedTextUtf8) differs from its key, that text as well, so that a
// lookup reaches every row of its level through a few probes of the key.
//
// It is filled a part at a time where nobody waits (FillNameKeys), and a
// lookup keys what is left of the table; the connection's own writes from
// the filling's start, which the next lookup takes in, are noted by TEMP
// triggers on the table where a row changes or goes, and as the engine tells
// of each row it adds (its update hook, which the index takes for the
// connection). Where another connection wrote to the file (PRAGMA
// data_version), the rows keyed are compared with the rows the index holds
// of them, each as it keyed it, and those that differ are taken in as the
// connection's own writes are: only the rows that the file's log of changed
// rows names since the index last looked where the file keeps one
// (KeepNameKeysLog), else every keyed row. It is begun anew where the file's
// schema changed. Its state (the file's
// versions it was begun at and how far it is filled) is kept in the TEMP
// database too, so that a transaction that rolls back a part of the filling
// takes the state with it: a filling that is not known to be committed is
// checked against that state at every lookup.
//
// Beside the keys it may keep the highest value of a column within each
// group of rows (of one value of another column, NULL as 0), which the table
// holds no index for: the filling's parts read it of the rows they key, and
// it is read when it is asked for before they are done; a change of a row
// that held it makes it unknown until it is asked for again.
struct NameKeyedTable {
    QLatin1StringView table;        // the table
    QLatin1StringView column;       // its name column
    QLatin1StringView id;           // its id column, which ranks rows of one level
    QLatin1StringView keys;         // the TEMP table of its keys
    QLatin1StringView group = {};   // the column that groups rows, if any
    QLatin1StringView ranked = {};  // the column whose highest is kept
};

// The id of the row of ATable that AName finds, as NameLevel ranks the rows
// (the same text, the same text but for case, the same key, the key of
// earlier builds; the lowest id within a level); 0 when no row does. Nothing
// on an error, whose text the connection's LastError gives.
std::optional<qint64> FindIdByName(DbConnection& AConnection, const NameKeyedTable& ATable, const QString& AName);

// How far a filling is: the index holds every row and the connection's
// writes, and a lookup finds it ready; a part was keyed or taken in and more
// may be left; or it waits since the connection is inside a transaction,
// which could take the part with it.
enum class NameKeysFill { Whole, Partly, Waits };

// Keys up to ARows more rows of ATable into the connection's index of its
// names, so that a caller with time to spare (the program once its window
// is idle) leaves a lookup little or nothing to do: once every row is keyed,
// a call takes in up to ARows of the changes the connection's writes noted,
// and once none is left makes the index ready for a lookup (its statements
// made). Nothing on an error, whose text the connection's LastError gives.
std::optional<NameKeysFill> FillNameKeys(DbConnection& AConnection, const NameKeyedTable& ATable, int ARows);

// Calls AOnWrites each time a transaction of the connection commits where
// an index of name keys of the connection has rows to take in, so that a
// caller can take them in where nobody waits (FillNameKeys). It is called
// inside the engine's commit and may not use the connection. One caller a
// connection; an empty function ends the calls.
void WatchNameKeysWrites(DbConnection& AConnection, std::function<void()> AOnWrites);

// Makes the file keep a log of the rows of ATable that any connection
// changes (a table "<keys>Log" of their rowids, written by triggers of the
// file on ATable), so that the index of another connection takes in those
// writes by reading the rows the log names, where without it it compares
// every row it keyed. Where an object of the file holds a name the log
// needs, the log is not made and the indexes compare every row. False on an
// error, whose text the connection's LastError gives.
bool KeepNameKeysLog(DbConnection& AConnection, const NameKeyedTable& ATable);
// Within the connection's transaction (DbTransaction), its own writes to the
// tables of ATables are logged once, as its outermost transaction commits,
// instead of row by row by the file's triggers: the triggers of the file are
// off for the connection until that transaction ends, and the rows it
// inserts, updates and deletes meanwhile are noted as the engine changes
// them (its pre-update hook; TEMP triggers go on). Only where the file's
// triggers are the logs of ATables alone, each as KeepNameKeysLog makes it;
// elsewhere, or outside a transaction, the triggers go on. A commit of the
// engine's that would leave noted rows out of the logs (one not made through
// DbTransaction) is refused. For a transaction that writes many rows (an
// import). False on an error, whose text the connection's LastError gives.
bool LogNameKeysAtCommit(DbConnection& AConnection, std::span<const NameKeyedTable* const> ATables);

// The highest number in ATable's ranked column among the rows whose group
// column holds AGroup (NULL counting as 0), read as a whole number; a value
// that is no number (a text) is passed over. 0 where none holds one, and
// for a table without one. Nothing on an
// error, whose text the connection's LastError gives.
std::optional<qint64> FindHighest(DbConnection& AConnection, const NameKeyedTable& ATable, qint64 AGroup);

// The texts under which the index holds every row that AName finds at any
// level: its key, the key earlier builds stored it under and its text
// folded, each once.
std::vector<QByteArray> NameProbes(const QString& AName);
// Whether a reading of the index first takes in the rows that the
// connection wrote since the index last did (as every lookup does), or
// leaves them for a later lookup: only a reader that holds every row written
// on the connection since its own first reading may leave them, since the
// index may not show them yet.
enum class NameKeysWrites { TakeIn, LeaveToReader };

// The ids of the rows of ATable held under any of AProbes (each one of the
// NameProbes of a name), in no order and once a probe that holds them: a
// reader of some names reads only their rows, those of many names in a few
// statements. Nothing on an error, whose text the connection's LastError
// gives.
std::optional<std::vector<qint64>> FindIdsUnder(DbConnection& AConnection, const NameKeyedTable& ATable,
                                                std::span<const QByteArray> AProbes,
                                                NameKeysWrites AWrites = NameKeysWrites::TakeIn);

}  // namespace qov
