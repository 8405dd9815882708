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
    // Counts as well on every engine connection opened from now until Stop:
    // the files a routine opens on connections of its own.
    void WatchOpened()
    {
        Opening() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementCount::Opened));
    }
    void Stop()
    {
        if (FDb)
            sqlite3_trace_v2(FDb, 0, nullptr, nullptr);
        FDb = nullptr;
        if (Opening() == this) {
            sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementCount::Opened));
            Opening() = nullptr;
        }
    }

    // Adds the counts of another connection's statements.
    void Add(const StatementCount& AOther)
    {
        Statements += AOther.Statements;
        Savepoints += AOther.Savepoints;
        Inserts += AOther.Inserts;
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
    void Count(const char* ASql)
    {
        // The statements of a trigger are traced as comments: not counted.
        if (!ASql || std::strncmp(ASql, "--", 2) == 0)
            return;
        ++Statements;
        if (sqlite3_strnicmp(ASql, "SAVEPOINT", 9) == 0)
            ++Savepoints;
        else if (sqlite3_strnicmp(ASql, "INSERT", 6) == 0)
            ++Inserts;
    }
    static int Traced(unsigned, void* AContext, void*, void* AText)
    {
        static_cast<StatementCount*>(AContext)->Count(static_cast<const char*>(AText));
        return 0;
    }

    // The count that connections opened meanwhile add to (none: they count
    // nowhere, so a connection that outlives its count traces nothing).
    static StatementCount*& Opening()
    {
        static StatementCount* count = nullptr;
        return count;
    }
    static int Opened(sqlite3* ADb, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(ADb, SQLITE_TRACE_STMT, &StatementCount::TracedOpened, nullptr);
        return SQLITE_OK;
    }
    static int TracedOpened(unsigned, void*, void*, void* AText)
    {
        if (StatementCount* count = Opening())
            count->Count(static_cast<const char*>(AText));
        return 0;
    }

    sqlite3* FDb = nullptr;
};

}  // namespace qov::bench
