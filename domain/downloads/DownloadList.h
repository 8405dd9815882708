#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qov {

// The lists of ready-made database files that the web service offers, one
// list file per category, and the grouped list the download window shows.

// The categories of the window's list, by their index in it (0 is the
// "<select database category>" item and no category).
inline constexpr int DownloadCategoryCount = 6;
// The items of the category list, index 0 first.
const QStringList& DownloadCategoryNames();
// Whether a category's lines begin with a match date (2, 5 and 6); the
// others are the plain kind.
bool IsDatedDownloadCategory(int ACategory);
// The list file of a category on the web service ("qovdbs.csv" ...); empty
// outside 1..6.
QString DownloadListFile(int ACategory);

// One listed database: its archive on the web service, its title and date,
// its year, its number (the division's folder of category 5) and division.
struct TDownloadEntry {
    QString File;
    QString Title;
    QDate Date;
    int Year = 0;
    int Number = 0;
    QString Division;
};

// Whether a file name holds a control, format or other default-ignorable
// character (Unicode categories Cc and Cf and the default-ignorable code
// points: a line break, a direction override that shows the name reversed,
// a zero width, a variation selector, the grapheme joiner, the Khmer and
// Mongolian invisible marks), a line or paragraph separator, or a blank
// filler (IsInvisibleCharacter of platform/NameKey.h), which makes it look
// otherwise than it is.
bool HoldsHiddenCharacter(const QString& AName);
// Whether a file name, or a part of an archive's path, has a stem (what
// stands before its last dot) that holds characters but shows none of them
// (ShowsNothing of NameText.h: "\u0301\u0301.zip" shows as ".zip").
bool HoldsStemShowingNothing(const QString& AName);
// The name with each such character, and each combining mark with nothing
// to sit on, written as its code ("le<U+202E>ague", "<U+0301>.zip"), for a
// message.
QString HiddenCharactersShown(const QString& AName);

// The entries of a list file: one a line, lines holding "<START>" skipped,
// fields separated by ";". Plain kinds: file; title; year; number. Dated
// kinds: date (dd?mm?yyyy); file; title; number; division; year. Plain
// entries have no date. A line of one field holds no entry. Numbers that
// are no integer count as 0. A line whose date is no date, or whose file is
// no plain file name (a folder part, "..", nothing, a hidden character, a
// stem that shows nothing), refuses the list with its line number.
Result<std::vector<TDownloadEntry>> ParseDownloadList(const QString& AText, int ACategory);

// The path of an entry's archive on the web service: the category's folder
// and the file name. Category 5 takes the folder of the entry's number (1
// "/bicc/PD/" .. 7 "/bicc/SS/"), category 6 "/Youth/", the others
// "/download/db/". Nothing for a number of category 5 outside 1..7.
std::optional<QString> DownloadArchivePath(int ACategory, const TDownloadEntry& AEntry);

// A row of the grouped list: a group's heading or an entry with its running
// number from 1.
struct TDownloadRow {
    bool Heading = false;
    // A heading's text: the year (plain kinds) or the division (dated kinds).
    QString Group;
    int Number = 0;
    TDownloadEntry Entry;
};

// The entries sorted as the category wants them and grouped: plain kinds by
// year, newest first (then by number, highest first); category 2 by date,
// newest first, then number, year (newest first) and title; categories 5
// and 6 by date, oldest first, then the same. A heading stands above every
// run of entries of one year (plain kinds) or one division (dated kinds).
std::vector<TDownloadRow> GroupDownloadList(std::vector<TDownloadEntry> AEntries, int ACategory);

}  // namespace qov
