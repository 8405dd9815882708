// Starts an upload of a file to the upload server at <host>:<port> as the
// program does, prints "started" once it is on its way, and when a line
// arrives on its standard input ends as the program ends: it stops the
// transfer workers and returns.
//   tolvane_exit_driver <host> <port> <file>

#include "engine/publishing/DatabaseBackup.h"
#include "engine/publishing/ExchangeWorker.h"
#include "platform/SettingsStore.h"
#include "storage/db/QovRegistry.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <string>

using namespace qov;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tolvane_exit_driver <host> <port> <file>\n");
        return 2;
    }
    const QTemporaryDir settings;
    UseSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    auto registry = NewRegistry(QStringLiteral("Settings"));
    registry->Write(QStringLiteral("UploadHost"), QString::fromLocal8Bit(argv[1]));
    registry->Write(QStringLiteral("UploadPort"), QString::fromLocal8Bit(argv[2]).toInt());
    StartFileUpload(QString::fromLocal8Bit(argv[3]), QStringLiteral("exit driver"), [](const Result<void>&) {});
    std::printf("started\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    StopExchangeWorkers();
    return 0;
}
