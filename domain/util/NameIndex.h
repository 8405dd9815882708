#pragma once

#include "domain/util/TextHash.h"
#include "platform/NameKey.h"

#include <QString>
#include <QVarLengthArray>

#include <cstddef>
#include <functional>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace qov {

// Stored rows by name, found as a lookup by name finds them in the database
// (NameLevel): the row of the same text first, then one of the same text but
// for case, then one of the same name by its key, then one that holds the
// name as earlier builds stored it; among rows of one level the lowest id.
// An import reads the register into one once, so that a register holding two
// rows of one key ("Hans Straße" and "Hans Strasse" of an earlier build)
// gives each name its own row. The index keeps the ids of the rows only:
// their owner keeps their names and tells them (NameOf).
class NameIndex {
public:
    // The name the row AId holds, as it was added to the index (or renamed).
    using NameOf = std::function<const QString&(int AId)>;

    // The index's nodes live in AMemory.
    explicit NameIndex(NameOf ANameOf, std::pmr::memory_resource* AMemory = std::pmr::get_default_resource());

    // Makes room for ARows rows at once: an index filled with a whole
    // register grows no table on the way.
    void Reserve(std::size_t ARows);
    void Add(const QString& AName, int AId);
    // Forgets the row AId of AName.
    void Remove(const QString& AName, int AId);
    // The row AId now holds ANewName.
    void Rename(const QString& AOldName, const QString& ANewName, int AId);

    // The id of the row that AName finds; 0 for none.
    int Find(const QString& AName) const;
    // The id of the row that AName finds among the rows AFree accepts, at
    // the same levels; 0 for none.
    int FindFree(const QString& AName, const std::function<bool(int AId)>& AFree) const;
    // The ids of the rows AName finds, in the order a lookup takes them: the
    // first that a test accepts is the one FindFree gives. A row may come
    // twice.
    std::vector<int> Alike(const QString& AName) const;
    // Whether a row that AName finds is held (at any level).
    bool Contains(const QString& AName) const { return Find(AName) != 0; }

private:
    // The ids of rows, in order; most names have one row.
    using Ids = QVarLengthArray<int, 1>;

    // Hands AVisit the ids of the rows AName finds, in the order of Alike,
    // until it answers true.
    template <typename Visit>
    void VisitAlike(const QString& AName, const Visit& AVisit) const;
    template <typename Free>
    int FindWhere(const QString& AName, const Free& AFree) const;

    NameOf FNameOf;
    // The rows by their keys, and by a hash of their texts without case: a
    // text of one case may have another key ("α" with the combining
    // ypogegrammeni composes, "αΙ" does not), and a lookup takes it all the
    // same. Texts of one hash share a list.
    ArenaTextMap<Ids> FByKey;
    std::pmr::unordered_map<std::size_t, Ids> FByTextButCase;
};

}  // namespace qov
