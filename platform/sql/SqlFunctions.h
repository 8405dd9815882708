#pragma once

#include <QString>

#include <span>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace qov::sql {

// What the registered functions of the database layer share.

using FunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);

struct FunctionEntry {
    const char* name;
    int args;  // -1: any number
    FunctionBody body;
    bool deterministic;
};

void RegisterFunctions(sqlite3* db, std::span<const FunctionEntry> functions);

QString ArgText(sqlite3_value* value);
void ResultText(sqlite3_context* context, const QString& text);
bool AnyNull(int argc, sqlite3_value** argv);

// The NOCASE collation (NoCaseCollation.cpp), as sqlite3_create_collation
// takes it.
int CollateNoCase(void*, int ALengthA, const void* A, int ALengthB, const void* B);

// The groups of functions, each in a file of its own.
void RegisterTextFunctions(sqlite3* db);
void RegisterDateFunctions(sqlite3* db);
void RegisterFormatFunction(sqlite3* db);

}  // namespace qov::sql
