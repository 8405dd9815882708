#pragma once

#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovFlags.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace qov::test {

// A red picture of the size in the format, as the bytes of its file.
inline QByteArray PictureBytes(int AWidth, int AHeight, const char* AFormat = "PNG")
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, AFormat);
    return bytes;
}

// The program folder, where the flags file lies, in APath while this lives,
// so that a test's flags file goes with the test.
class TempProgramFolder {
public:
    explicit TempProgramFolder(const QString& APath)
    {
        QDir().mkpath(APath);
        SetProgramFolder(APath + u'/');
    }
    ~TempProgramFolder() { SetProgramFolder(QString()); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;
};

struct FlagRow {
    int id;
    QString name;
    int width;
};

inline QString FlagsFile()
{
    return TQovFlags::Getflagfile(QString::fromUtf16(FlagsDatabaseName));
}

// The flags file in the program folder with the rows given (pictures
// width x 10).
inline void MakeFlagsFile(const std::vector<FlagRow>& ARows)
{
    TQovDatabase database;
    const Result<void> made = database.CreateDatabase(FlagsFile(), false);
    ASSERT_TRUE(made) << made.error().toStdString() << " " << FlagsFile().toStdString();
    ASSERT_TRUE(database.OpenDatabase(FlagsFile(), false));
    ASSERT_TRUE(CreateTableFlags(database, true));
    for (const FlagRow& row : ARows)
        ASSERT_TRUE(database.Connection()->Execute(
            QStringLiteral("INSERT INTO Flags (ID,Picname,Picext,Pict) VALUES (?,?,'.png',?)"),
            {row.id, row.name, PictureBytes(row.width, 10)}));
}

}  // namespace qov::test
