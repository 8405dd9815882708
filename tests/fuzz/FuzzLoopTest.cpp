// A short randomized run of every fuzz target in the test command: the
// inputs of regressions/ once each, then mutations of the seeds of corpus/
// from a fixed seed, so a failure comes back on every run until it is mended.
// QOV_FUZZ_RUNS sets the number of mutated inputs per target (longer runs by
// hand); QOV_FUZZ_LOG names a file that holds the input in hand, so the input
// of a crash can be read after it.

#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Mutator.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

using namespace qov::fuzz;

namespace {

constexpr int kDefaultRuns = 2500;
constexpr unsigned kFuzzSeed = 20240611;
// Inputs kept from earlier mutations, so that changes pile up.
constexpr qsizetype kPoolSize = 64;
constexpr int kMaxReported = 5;

QString FuzzFolder(const QString& AName)
{
    return QString::fromUtf8(kFuzzFolder) + u'/' + AName;
}

struct NamedInput {
    QString File;
    QByteArray Data;
};

QList<NamedInput> ReadInputs(const QString& AFolder)
{
    QList<NamedInput> inputs;
    const QDir folder(AFolder);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            inputs.append({name, file.readAll()});
    }
    return inputs;
}

// Inputs of faults that are not mended yet: regressions/pending.txt names
// them as "<target>/<file>", each followed by what happens. They are not run,
// so they crash nothing; the test names them instead.
QSet<QString> PendingInputs()
{
    QSet<QString> pending;
    QFile file(FuzzFolder(QStringLiteral("regressions/pending.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pending;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            pending.insert(line.section(u' ', 0, 0));
    }
    return pending;
}

// The input as C escapes, to be read in the failure message.
std::string Escaped(const QByteArray& AInput)
{
    std::string text;
    for (const char c : AInput.left(400)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\' || byte == '"') {
            text += '\\';
            text += c;
        } else if (byte >= 32 && byte < 127) {
            text += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        }
    }
    return AInput.size() > 400 ? text + "..." : text;
}

class FuzzLoop : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { PrepareFuzzing(); }

    void SetUp() override
    {
        FTarget = FindFuzzTarget(GetParam());
        ASSERT_NE(FTarget, nullptr);
        FLog = qEnvironmentVariable("QOV_FUZZ_LOG");
    }

    // Runs one input; false (with the failure reported) when a property broke.
    bool Feed(const QByteArray& AInput, const std::string& AWhere)
    {
        if (!FLog.isEmpty()) {
            QFile log(FLog);
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                log.write(AInput);
        }
        const QString problem = FTarget->Run(AInput);
        if (problem.isEmpty())
            return true;
        if (++FReported <= kMaxReported)
            ADD_FAILURE() << FTarget->Name << " (" << AWhere << "): " << problem.toStdString() << "\n  input: \""
                          << Escaped(AInput) << '"';
        return false;
    }

    const FuzzTarget* FTarget = nullptr;
    QString FLog;
    int FReported = 0;
};

TEST_P(FuzzLoop, RegressionsAndMutatedSeedsKeepEveryProperty)
{
    const QString name = QString::fromUtf8(FTarget->Name);
    const QSet<QString> pending = PendingInputs();
    for (const NamedInput& input : ReadInputs(FuzzFolder(QStringLiteral("regressions/") + name))) {
        if (pending.contains(name + u'/' + input.File)) {
            std::printf("not run, fault not mended yet: %s/%s\n", FTarget->Name, qPrintable(input.File));
            continue;
        }
        Feed(input.Data, "regressions/" + name.toStdString() + '/' + input.File.toStdString());
    }

    QList<QByteArray> pool;
    for (const NamedInput& seed : ReadInputs(FuzzFolder(QStringLiteral("corpus/") + name)))
        pool << seed.Data;
    ASSERT_FALSE(pool.isEmpty()) << "no seeds in corpus/" << FTarget->Name;
    const qsizetype seeds = pool.size();
    for (const QByteArray& seed : QList<QByteArray>(pool))
        Feed(seed, "seed");

    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("QOV_FUZZ_RUNS", &ok);
    Mutator mutator(kFuzzSeed + static_cast<unsigned>(FTarget - FuzzTargets().data()));
    std::mt19937 pick(kFuzzSeed);
    for (int run = 0, count = ok ? runs : kDefaultRuns; run < count; ++run) {
        const QByteArray input =
            mutator.Mutate(pool[std::uniform_int_distribution<qsizetype>(0, pool.size() - 1)(pick)], pool);
        Feed(input, "mutation " + std::to_string(run));
        if (pool.size() < seeds + kPoolSize)
            pool << input;
        else
            pool[seeds + run % kPoolSize] = input;
    }
    if (FReported > kMaxReported)
        ADD_FAILURE() << FReported << " inputs in all broke a property of " << FTarget->Name;
}

std::vector<std::string> TargetNames()
{
    std::vector<std::string> names;
    for (const FuzzTarget& target : FuzzTargets())
        names.emplace_back(target.Name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzLoop, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& AInfo) { return AInfo.param; });

}  // namespace
