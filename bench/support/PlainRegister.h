// The register of the plain sides: bare sqlite3 and bare Qt. Each name's key
// (canonical, without case, its blanks run together) is kept in an indexed
// column of its own, and a name is found through it, ranked as the program
// ranks the rows of a name: the same text, then the same text but for case,
// then the same key; the lowest id within a level.

#pragma once

#include "bench/support/PlainSql.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qov::bench {

inline QString PlainKey(const QString& AName)
{
    return AName.normalized(QString::NormalizationForm_C).toCaseFolded().simplified();
}

// Adds the column PlainKey to the table ATable (Id, Name), filled and
// indexed; made before the timing.
inline bool AddPlainKeys(sqlite3* ADb, const std::string& ATable)
{
    if (sqlite3_exec(ADb, ("BEGIN; ALTER TABLE " + ATable + " ADD COLUMN PlainKey TEXT").c_str(), nullptr, nullptr,
                     nullptr)
        != SQLITE_OK)
        return false;
    std::vector<std::pair<int, QString>> rows;
    sqlite3_stmt* names = Prepare(ADb, "SELECT Id,Name FROM " + ATable);
    while (sqlite3_step(names) == SQLITE_ROW)
        rows.emplace_back(sqlite3_column_int(names, 0), ColumnText(names, 1));
    sqlite3_finalize(names);
    sqlite3_stmt* update = Prepare(ADb, "UPDATE " + ATable + " SET PlainKey=?1 WHERE Id=?2");
    for (const auto& [id, name] : rows) {
        const QByteArray key = PlainKey(name).toUtf8();
        sqlite3_bind_text(update, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(update, 2, id);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    const std::string index = "CREATE INDEX Plain" + ATable + " ON " + ATable + "(PlainKey); COMMIT";
    return sqlite3_exec(ADb, index.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// AddPlainKeys for each of ATables of the file AFile, through a bare
// connection of its own.
inline bool AddPlainKeysToFile(const QString& AFile, std::initializer_list<const char*> ATables)
{
    sqlite3* plain = nullptr;
    bool keyed = sqlite3_open_v2(AFile.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    for (const char* table : ATables)
        keyed = keyed && AddPlainKeys(plain, table);
    sqlite3_close(plain);
    return keyed;
}

// The rows of one table found by name through the key column.
class PlainNames {
public:
    PlainNames(sqlite3* ADb, const std::string& ATable)
        : FFind(Prepare(ADb, "SELECT Id,Name FROM " + ATable + " WHERE PlainKey=?1"))
    {
    }
    ~PlainNames() { sqlite3_finalize(FFind); }
    PlainNames(const PlainNames&) = delete;
    PlainNames& operator=(const PlainNames&) = delete;

    // The id of the row AName finds; 0 none.
    int Find(const QString& AName, const QByteArray& AKey)
    {
        const QByteArray asked = AName.toUtf8();
        QString folded;
        sqlite3_bind_text(FFind, 1, AKey.constData(), int(AKey.size()), SQLITE_STATIC);
        int best = 3;
        int found = 0;
        while (sqlite3_step(FFind) == SQLITE_ROW) {
            const int id = sqlite3_column_int(FFind, 0);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FFind, 1));
            const int bytes = sqlite3_column_bytes(FFind, 1);
            int level = 2;
            if (QByteArrayView(text, bytes) == QByteArrayView(asked)) {
                level = 0;
            } else {
                if (folded.isNull())
                    folded = AName.toCaseFolded();
                if (QString::fromUtf8(text, bytes).toCaseFolded() == folded)
                    level = 1;
            }
            if (level < best || (level == best && id < found)) {
                best = level;
                found = id;
            }
        }
        sqlite3_reset(FFind);
        return found;
    }

private:
    sqlite3_stmt* FFind;
};

// Binds a text to a parameter of a bare statement, copied.
inline void BindText(sqlite3_stmt* AStatement, int AIndex, const QString& AText)
{
    const QByteArray bytes = AText.toUtf8();
    sqlite3_bind_text(AStatement, AIndex, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Runs a bare statement once with its bound values and resets it.
inline void StepOnce(sqlite3_stmt* AStatement)
{
    sqlite3_step(AStatement);
    sqlite3_reset(AStatement);
}

// A new bare connection to the file AFile as the plain program holds one
// after a start: its schema read, as the start's reading of the file reads
// it. Null where it does not open.
inline sqlite3* OpenStartedPlain(const QString& AFile)
{
    sqlite3* plain = nullptr;
    if (sqlite3_open_v2(AFile.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(plain, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(plain);
        return nullptr;
    }
    return plain;
}

}  // namespace qov::bench
