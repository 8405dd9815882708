// Counts the statements that run on a connection of ours or on a bare engine
// connection, and among them the savepoints and inserts, so that a benchmark
// shows how many statements a task needs beside how long it takes.

#pragma once

#include "platform/DbEngine.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstring>

namespace qov::bench {

class StatementCount {
public:
    StatementCount() = default;
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;
    ~StatementCount() { Stop(); }

    // Counts on ADb from now on (a connection of ours reaches the engine
    // through its handle once it is open).
    void Watch(sqlite3* ADb)
    {
        Stop();
        FDb = ADb;
        if (FDb)
            sqlite3_trace_v2(FDb, SQLITE_TRACE_STMT, &StatementCount::Traced, this);
    }
    void Watch(DbConnection& AConnection) { Watch(AConnection.handle() ? AConnection.handle()->db : nullptr); }
    void Stop()
    {
        if (FDb)
            sqlite3_trace_v2(FDb, 0, nullptr, nullptr);
        FDb = nullptr;
    }

    // The counts per iteration of the benchmark.
    void Report(benchmark::State& AState) const
    {
        const auto perRun = [](long AValue) {
            return benchmark::Counter(double(AValue), benchmark::Counter::kAvgIterations);
        };
        AState.counters["statements"] = perRun(Statements);
        AState.counters["savepoints"] = perRun(Savepoints);
        AState.counters["inserts"] = perRun(Inserts);
    }

    long Statements = 0;
    long Savepoints = 0;
    long Inserts = 0;

private:
    static int Traced(unsigned, void* AContext, void*, void* AText)
    {
        auto* self = static_cast<StatementCount*>(AContext);
        const char* sql = static_cast<const char*>(AText);
        // The statements of a trigger are traced as comments: not counted.
        if (!sql || std::strncmp(sql, "--", 2) == 0)
            return 0;
        ++self->Statements;
        if (sqlite3_strnicmp(sql, "SAVEPOINT", 9) == 0)
            ++self->Savepoints;
        else if (sqlite3_strnicmp(sql, "INSERT", 6) == 0)
            ++self->Inserts;
        return 0;
    }

    sqlite3* FDb = nullptr;
};

}  // namespace qov::bench
