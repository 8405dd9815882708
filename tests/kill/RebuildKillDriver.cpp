// Rebuilds the statistics of every match of a database file, as the main
// window's command does, until it is killed: after each match it prints
// "visit <n>" (the matches done) on its standard output, and "rebuilt" at
// the end, where it waits to be killed.
//   tolvane_rebuild_kill_driver <file> <seed>
// The file must exist; the seed is not used.

#include "engine/stats/AllStatsRebuild.h"
#include "platform/DbConnection.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "tests/kill/KillDriverSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

using namespace qov;
using qov::kill::Die;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        Die("usage: tolvane_rebuild_kill_driver <file> <seed>");
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo::exists(file))
        Die("no file", file);
    QTemporaryDir settings;
    UseSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    const auto [connection, made] = kill::OpenDriverDatabase(file);
    SetSharedConnection(connection.get());

    const Result<TRebuildAllResult> rebuilt = RebuildAllMatchStats(
        [](int ADone, int) {
            std::printf("visit %d\n", ADone);
            std::fflush(stdout);
        },
        *connection);
    if (!rebuilt)
        Die("matches not listed", rebuilt.error());
    if (!rebuilt.value().Ok())
        Die("matches not rebuilt", rebuilt.value().FirstError);
    std::printf("rebuilt\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
