// Reading a language file of 40,000 lines (menu captions, then their hints),
// as the program does at start-up on the GUI thread.

#include "engine/shell/LanguageFile.h"

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

constexpr int kNames = 20000;

QByteArray LanguageText()
{
    QByteArray text = "[Menu]\r\n";
    for (int i = 0; i < kNames; ++i)
        text += "mnuItem" + QByteArray::number(i) + "=Caption " + QByteArray::number(i) + "\r\n";
    text += "[Hints]\r\n";
    for (int i = 0; i < kNames; ++i)
        text += "mnuItem" + QByteArray::number(i) + "=Hint of<br>item " + QByteArray::number(i) + "\r\n";
    return text;
}

void BM_ReadLanguageFile(benchmark::State& AState)
{
    const QByteArray text = LanguageText();
    for (auto _ : AState) {
        const Result<std::vector<TQovMenudata>> entries = ParseLanguageLines(LanguageFileLines(text));
        benchmark::DoNotOptimize(entries.value().data());
    }
}

}  // namespace

BENCHMARK(BM_ReadLanguageFile)->Unit(benchmark::kMillisecond);
