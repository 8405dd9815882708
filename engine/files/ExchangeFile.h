#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qov {

// The plain text files in which players and pairs travel between databases,
// clubs and other programs: one record a line, fields separated by ";",
// written in the ANSI code page with CR LF and no byte-order mark, read with
// a byte-order mark deciding (UTF-8 or UTF-16) and the ANSI code page
// otherwise.

// Called with the line or record done and their number.
using TQovProgress = std::function<void(int APosition, int AMax)>;

// The lines of the file; a line break at the end adds no empty line.
// std::nullopt when the file cannot be read.
std::optional<QStringList> LoadExchangeLines(const QString& AFilename);
// Writes the lines, replacing the file whole or not at all. False when it
// cannot be written.
bool SaveExchangeLines(const QString& AFilename, const QStringList& ALines);

// The fields of a line split at ";"; a separator at the very end adds no
// empty field ("0;John;Smith;Kent;" has four).
QStringList SplitExchangeLine(const QString& ALine);

// A date as the files carry it: the short date of the current locale with
// two-digit day and month and a four-digit year, so that every date has the
// ten characters a reader looks for. No date is written as the date zero
// (30 December 1899).
QString ExchangeDateText(const QDate& ADate);
// The date of such a text: an invalid QDate for the date zero (no date),
// std::nullopt for a text that is no date.
std::optional<QDate> ExchangeDateFromText(const QString& AText);

// A team's short name made from its name: upper-cased, without blanks,
// hyphens and points, its first three characters.
QString ShortNameFromTeamName(const QString& ATeamName);

}  // namespace qov
