#pragma once

#include "platform/NameKey.h"

#include <QString>

#include <string>
#include <unordered_map>
#include <vector>

namespace qov {

// Stored rows by name, found as a lookup by name finds them in the database
// (NameLevel): the row of the same text first, then one of the same text but
// for case, then one of the same name by its key, then one that holds the
// name as earlier builds stored it; among rows of one level the lowest id.
// An import reads the register into one once, so that a register holding two
// rows of one key ("Hans Straße" and "Hans Strasse" of an earlier build)
// gives each name its own row.
class NameIndex {
public:
    void Add(const QString& AName, int AId);
    // Forgets the row AId of AName.
    void Remove(const QString& AName, int AId);
    // The row AId now holds ANewName.
    void Rename(const QString& AOldName, const QString& ANewName, int AId);

    // The id of the row that AName finds; 0 for none.
    int Find(const QString& AName) const;
    // Whether a row that AName finds is held (at any level).
    bool Contains(const QString& AName) const { return Find(AName) != 0; }

private:
    struct Row {
        int Id = 0;
        QString Name;
    };
    // Each list in the order of the ids.
    using Rows = std::vector<Row>;

    // The rows by their keys, and by their texts without case: a text of
    // one case may have another key ("α" with the combining ypogegrammeni
    // composes, "αΙ" does not), and a lookup takes it all the same.
    std::unordered_map<QString, Rows> FByKey;
    std::unordered_map<std::u32string, Rows> FByTextButCase;
};

}  // namespace qov
