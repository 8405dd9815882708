/*
 * Keeps the last upload result in one small file and a bounded history in another. A caller first
 * stores a note or an answer, then AppendResponseLog copies it to the top of the log. The note
 * file stays afterwards, so appending again without a new result repeats the entry. File errors
 * are not reported.
 */
#include "engine/publishing/ResponseLog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace qov {

namespace {

QByteArray stamp(const QDateTime& ANow)
{
    return ANow.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toLatin1();
}

void writeWhole(const QString& AFile, const QByteArray& ABytes)
{
    // The bytes reach the real file only with commit; after a failed open or a short write the old
    // content stays.
    QSaveFile file(AFile);
    if (file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size())
        file.commit();
}

// The first AMaxBytes of the file.
QByteArray readStart(const QString& AFile, qsizetype AMaxBytes)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.read(AMaxBytes) : QByteArray();
}

// The first ALines lines of the log, each with its line end.
QByteArray readNewestLines(const QString& AFile, int ALines)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray kept;
    // A longer line is read in pieces, each counted as a line, which bounds the memory used.
    for (int line = 0; line < ALines && !file.atEnd(); ++line)
        kept += file.readLine(ResponseAnswerLimit + 64);
    return kept;
}

}  // namespace

void WriteResponseNote(const QString& AFolder, const QString& AText, const QDateTime& ANow)
{
    writeWhole(QDir(AFolder).filePath(ResponseNoteFile), stamp(ANow) + ' ' + AText.toUtf8());
}

void WriteResponseAnswer(const QString& AFolder, const QByteArray& AAnswer)
{
    writeWhole(QDir(AFolder).filePath(ResponseNoteFile), AAnswer.left(ResponseAnswerLimit));
}

void AppendResponseLog(const QString& AFolder, const QDateTime& ANow)
{
    const QString note = QDir(AFolder).filePath(ResponseNoteFile);
    if (!QFile::exists(note))
        return;
    const QString log = QDir(AFolder).filePath(ResponseLogFile);
    const QByteArray entry = stamp(ANow) + ' ' + readStart(note, ResponseAnswerLimit + 64) + "\r\n";
    // The entry's own lines count towards the limit: an answer with three line feeds makes four
    // lines, leaving room for 996 old ones.
    const int entryLines = int(entry.count('\n'));
    writeWhole(log, entry + readNewestLines(log, std::max(0, ResponseLogLines - entryLines)));
}

}  // namespace qov
