#pragma once

#include <QDateTime>
#include <QString>

namespace qov {

// The log of the live-score uploads in the program folder: "Rsp.tmp" holds
// the last answer or failure note, "Response.txt" the newest entries, newest
// first. Both stay small however long the program runs against a dead or
// talkative server: an answer is kept up to ResponseAnswerLimit bytes and the
// log keeps its newest ResponseLogLines lines. Written only from the
// publisher's worker, one job at a time.

inline constexpr QLatin1StringView ResponseNoteFile("Rsp.tmp");
inline constexpr QLatin1StringView ResponseLogFile("Response.txt");
inline constexpr qsizetype ResponseAnswerLimit = 4096;
inline constexpr int ResponseLogLines = 1000;
inline constexpr QLatin1StringView PostFailedNote(
    "Error encountered during POST - Internet connection probably not available");

// "dd.mm.yyyy hh:mm:ss" of ANow, a blank and AText as the whole of "Rsp.tmp"
// in AFolder.
void WriteResponseNote(const QString& AFolder, const QString& AText, const QDateTime& ANow);
// The same with the answer's own bytes (its first ResponseAnswerLimit),
// without a time stamp.
void WriteResponseAnswer(const QString& AFolder, const QByteArray& AAnswer);
// Puts the time, a blank and the text of "Rsp.tmp" before the text of
// "Response.txt", of which the newest lines stay; nothing when "Rsp.tmp" is
// missing.
void AppendResponseLog(const QString& AFolder, const QDateTime& ANow);

}  // namespace qov
