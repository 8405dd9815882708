// The one main() of every benchmark program: a Qt application (windowless
// unless a platform is given), then the benchmarks the command line selects,
// or one start whose peak memory is measured.

#include "bench/support/StartMemory.h"
#include "storage/db/DatabaseFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 2 && QByteArray(argv[1]).startsWith(qov::bench::kStartMemoryOption))
        return qov::bench::PrintPeakMemoryAtStart(
            QString::fromLatin1(QByteArray(argv[1]).mid(qsizetype(sizeof(qov::bench::kStartMemoryOption) - 1))));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark's file may still be the shared connection: forget it
    // before the application goes.
    qov::SetSharedConnection(nullptr);
    return 0;
}
