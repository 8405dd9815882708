// Opens a database file as a source of match imports again and again, as the
// import window does, until it is killed: each time through the private copy
// in the database folder of the program folder beside the file, and while
// the source is open it prints "visit <n> <matches>" on its standard output.
// With "hold" it opens the source once and keeps it open until its standard
// input ends, as an import window does while the operator chooses.
//   tolvane_source_kill_driver <file> <seed> [hold]
// The file must exist; the seed is not used.

#include "engine/files/MatchTransfer.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "tests/kill/KillDriverSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace qov;
using qov::kill::Die;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool hold = argc == 4 && std::strcmp(argv[3], "hold") == 0;
    if (argc != 3 && !hold)
        Die("usage: tolvane_source_kill_driver <file> <seed> [hold]");
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings;
    UseSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    SetProgramFolder(QFileInfo(file).absolutePath());
    for (long visit = 1;; ++visit) {
        const Result<std::unique_ptr<ReadOnlyDatabase>> source = OpenMatchSource(file, QString());
        if (!source)
            Die("cannot open", source.error());
        const int matches =
            source.value()->Connection().ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Matchlog")).toInt();
        std::printf("visit %ld %d\n", visit, matches);
        std::fflush(stdout);
        if (hold) {
            while (std::getchar() != EOF) {
            }
            return 0;
        }
    }
}
