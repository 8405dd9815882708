#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qov {

// The plain text files in which players and pairs travel between databases,
// clubs and other programs: one record a line, fields separated by ";",
// written in UTF-8 with a byte-order mark and CR LF (so that every letter of
// a name comes back, and spreadsheets know the encoding), read with a
// byte-order mark deciding (UTF-8 or UTF-16), else as UTF-8 when the bytes
// are valid UTF-8 and in the ANSI code page otherwise.

// Called with the line or record done and their number.
using TQovProgress = std::function<void(int APosition, int AMax)>;

// What a players, pairs or BDO player file may be at most, as much as a
// score file: tens of thousands of players fit.
inline constexpr qint64 MaxRegisterFileBytes = 4 * 1024 * 1024;

// The bytes of such a file; a file that cannot be read, one larger than
// MaxRegisterFileBytes (refused unread), and a name that is no regular file
// (NonFileProblem, never opened) are the failure that names it.
Result<QByteArray> ReadRegisterFile(const QString& AFilename);

// The lines of the file (ReadRegisterFile); a line break at the end adds no
// empty line.
Result<QStringList> LoadExchangeLines(const QString& AFilename);
// The refusal of a file of which a line is no text (NotTextFault): "The
// file <name> was not imported: line <n> holds a zero character."; empty when
// every line is text. A reader asks it before it writes anything.
QString NotTextLinesRefusal(const QString& AFilename, const QStringList& ALines);
// Writes the lines, replacing the file whole or not at all. A name that is
// no regular file is refused (NonFileProblem) and left as it is; a file that
// cannot be written is "Cannot write <name> !".
Result<void> SaveExchangeLines(const QString& AFilename, const QStringList& ALines);

// The fields of a line split at ";"; a separator at the very end adds no
// empty field ("0;John;Smith;Kent;" has four).
QStringList SplitExchangeLine(const QString& ALine);

// A text field as the files write it: a text that a spreadsheet would run as
// a formula (it begins, after any apostrophes, with "=", "+", "-" or "@")
// gets one apostrophe before it, so that it opens as text
// (FormulaGuardedText). The files have no
// quotes: a ";" would split the field, and is written as ",", which a line
// split at ";" keeps.
QString ExchangeFieldText(const QString& AText);
// The text of a field read: the apostrophe ExchangeFieldText put before a
// formula's first character is dropped again.
QString ExchangeFieldFromText(const QString& AField);

// A date as the files carry it: the short date of the current locale with
// two-digit day and month and a four-digit year, so that every date has the
// ten characters a reader looks for. No date is written blank.
QString ExchangeDateText(const QDate& ADate);
// The date of such a text: an invalid QDate for the date zero (30 December
// 1899, which older files write for no date), std::nullopt for a text that
// is no date.
std::optional<QDate> ExchangeDateFromText(const QString& AText);

// A team's short name made from its name: upper-cased, without blanks,
// hyphens and points, its first three characters (whole characters as they
// show, CutAtCharacter: what does not fit whole is left out).
QString ShortNameFromTeamName(const QString& ATeamName);

// The line of an import's message about the line ALine (from 1) of its file,
// which was not imported for the reason AWhy.
QString RefusedLineText(int ALine, const QString& AWhy);
// The line of an import's message that says how many stored teams it
// renamed to the spelling of its file (RegisterImport::RenamedTeams); empty
// for none.
QString RenamedTeamsText(int ARenamed);

}  // namespace qov
