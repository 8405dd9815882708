#include "engine/publishing/ResponseLog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace qov {

namespace {

QByteArray stamp(const QDateTime& ANow)
{
    return ANow.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toLatin1();
}

void writeWhole(const QString& AFile, const QByteArray& ABytes)
{
    QSaveFile file(AFile);
    if (file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size())
        file.commit();
}

QByteArray readWhole(const QString& AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void WriteResponseNote(const QString& AFolder, const QString& AText, const QDateTime& ANow)
{
    writeWhole(QDir(AFolder).filePath(ResponseNoteFile), stamp(ANow) + ' ' + AText.toUtf8());
}

void WriteResponseAnswer(const QString& AFolder, const QByteArray& AAnswer)
{
    writeWhole(QDir(AFolder).filePath(ResponseNoteFile), AAnswer);
}

void AppendResponseLog(const QString& AFolder, const QDateTime& ANow)
{
    const QString note = QDir(AFolder).filePath(ResponseNoteFile);
    if (!QFile::exists(note))
        return;
    const QString log = QDir(AFolder).filePath(ResponseLogFile);
    writeWhole(log, stamp(ANow) + ' ' + readWhole(note) + "\r\n" + readWhole(log));
}

}  // namespace qov
