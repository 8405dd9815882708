// One libFuzzer program per fuzz target: QOV_FUZZ_TARGET names the target.
// A broken property aborts, so libFuzzer keeps the input as a crash.

#include "tests/fuzz/FuzzTargets.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static const auto application = std::make_unique<QCoreApplication>(*argc, *argv);
    qov::fuzz::PrepareFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const qov::fuzz::FuzzTarget* const target = qov::fuzz::FindFuzzTarget(QOV_FUZZ_TARGET);
    if (!target)
        std::abort();
    const QString problem =
        target->Run(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", target->Name, qPrintable(problem));
        std::abort();
    }
    return 0;
}
