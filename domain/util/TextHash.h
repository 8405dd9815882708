#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace qov {

// A hash of a text's UTF-16 units by the standard library's hash of bytes:
// a third of what QString's own costs, for the maps of names that an import
// looks up many times for each line of its source.
struct TextHash {
    std::size_t operator()(const QString& AText) const noexcept
    {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(AText.constData()), std::size_t(AText.size())));
    }
};

}  // namespace qov

#if defined(__GLIBCXX__)
// The standard library keeps a key's hash in its node only for a hash it
// takes for slow; else a lookup hashes the next key of its bucket again to
// learn where the bucket ends, reading that key's text from the heap. A
// text's hash reads the whole text: its maps keep each key's hash.
template <>
struct std::__is_fast_hash<qov::TextHash> : std::false_type {};
#endif

namespace qov {

template <typename Value>
using TextMap = std::unordered_map<QString, Value, TextHash>;
using TextSet = std::unordered_set<QString, TextHash>;
// The same with their nodes in memory of the owner's choosing: an arena
// (std::pmr::monotonic_buffer_resource) of a large import, which lets go of
// a whole register's nodes at once instead of one by one.
template <typename Value>
using ArenaTextMap = std::pmr::unordered_map<QString, Value, TextHash>;
using ArenaTextSet = std::pmr::unordered_set<QString, TextHash>;

}  // namespace qov
