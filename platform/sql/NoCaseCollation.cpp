// The NOCASE collation of every connection, and the same comparison of texts
// kept in memory. Names compare as a reader expects, the same on every
// machine: first by their letters without case and accents (an accented
// letter sorts beside its base letter, combining marks are skipped), and only
// when those are equal by the accents. Texts are compared code point by code
// point as they are stored, without building copies.

#include "platform/DbConnection.h"
#include "platform/NameKey.h"
#include "platform/TextPoints.h"
#include "platform/sql/SqlFunctions.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace qov {

namespace {

constexpr char32_t kIgnorable = 0;
constexpr char32_t kBaseTableEnd = 0x2000;

// A letter without its case: the one folding every comparison uses.
char32_t Folded(char32_t APoint)
{
    return FoldedLetter(APoint);
}

char32_t BaseLetterOf(char32_t AFolded)
{
    // Letters with a stroke have no decomposition; they sort beside their
    // base letter all the same.
    constexpr std::pair<char32_t, char32_t> kStroked[] = {{U'ø', U'o'}, {U'đ', U'd'}, {U'ł', U'l'},
                                                           {U'ħ', U'h'}, {U'ŧ', U't'}, {U'ı', U'i'}};
    for (const auto& [letter, base] : kStroked)
        if (AFolded == letter)
            return base;
    char32_t point = AFolded;
    while (QChar::decompositionTag(point) == QChar::Canonical) {
        const QString parts = QChar::decomposition(point);
        if (parts.isEmpty())
            break;
        point = Folded(Utf16Points(parts).Next());
    }
    return point;
}

// The letter a code point is sorted by: folded, without its accents;
// kIgnorable for a combining mark. Computed once for the scripts whose
// letters carry accents most (Latin, Greek, Cyrillic and their extensions).
char32_t Primary(char32_t APoint)
{
    const char32_t folded = Folded(APoint);
    if (folded < 0x80)
        return folded;
    if (folded < kBaseTableEnd) {
        static const auto table = [] {
            std::array<char32_t, kBaseTableEnd> bases{};
            for (char32_t point = 0; point < kBaseTableEnd; ++point)
                bases[point] = IsCombiningMark(point) ? kIgnorable : BaseLetterOf(point);
            return bases;
        }();
        return table[folded];
    }
    return IsCombiningMark(folded) ? kIgnorable : folded;
}

int Sign(char32_t A, char32_t B)
{
    return A < B ? -1 : (A > B ? 1 : 0);
}

// The comparison of the rest of two texts from where their first code
// points stand: by base letters first, then by the letters with accents.
template <typename Points>
int CompareFrom(const Points& AStartA, const Points& AStartB)
{
    Points a = AStartA;
    Points b = AStartB;
    for (;;) {
        char32_t primaryA = kIgnorable;
        while (primaryA == kIgnorable && !a.AtEnd())
            primaryA = Primary(a.Next());
        char32_t primaryB = kIgnorable;
        while (primaryB == kIgnorable && !b.AtEnd())
            primaryB = Primary(b.Next());
        if (primaryA != primaryB)
            return Sign(primaryA, primaryB);
        if (primaryA == kIgnorable)
            break;
    }
    a = AStartA;
    b = AStartB;
    while (!a.AtEnd() && !b.AtEnd()) {
        const char32_t foldedA = Folded(a.Next());
        const char32_t foldedB = Folded(b.Next());
        if (foldedA != foldedB)
            return Sign(foldedA, foldedB);
    }
    return a.AtEnd() == b.AtEnd() ? 0 : (a.AtEnd() ? -1 : 1);
}

// Where two texts stop being the same ASCII letters without case; -1 when
// they differ there already (ADifference tells how).
template <typename Unit>
qsizetype AsciiPrefix(const Unit* A, qsizetype ALengthA, const Unit* B, qsizetype ALengthB, int& ADifference)
{
    const qsizetype shorter = std::min(ALengthA, ALengthB);
    qsizetype at = 0;
    for (; at < shorter; ++at) {
        const auto unitA = char32_t(A[at]);
        const auto unitB = char32_t(B[at]);
        if (unitA >= 0x80 || unitB >= 0x80)
            return at;
        if (unitA != unitB) {
            const char32_t foldedA = Folded(unitA);
            const char32_t foldedB = Folded(unitB);
            if (foldedA != foldedB) {
                ADifference = Sign(foldedA, foldedB);
                return -1;
            }
        }
    }
    return at;
}

}  // namespace

int CompareTextNoCase(const QString& A, const QString& B)
{
    int difference = 0;
    const qsizetype same =
        AsciiPrefix(reinterpret_cast<const char16_t*>(A.utf16()), A.size(),
                    reinterpret_cast<const char16_t*>(B.utf16()), B.size(), difference);
    if (same < 0)
        return difference;
    return CompareFrom(Utf16Points(A, same), Utf16Points(B, same));
}

namespace sql {

int CollateNoCase(void*, int ALengthA, const void* A, int ALengthB, const void* B)
{
    const auto* textA = static_cast<const unsigned char*>(A);
    const auto* textB = static_cast<const unsigned char*>(B);
    if (ALengthA == ALengthB && std::memcmp(textA, textB, std::size_t(ALengthA)) == 0)
        return 0;
    int difference = 0;
    const qsizetype same = AsciiPrefix(textA, ALengthA, textB, ALengthB, difference);
    if (same < 0)
        return difference;
    const std::string_view viewA(static_cast<const char*>(A), std::size_t(ALengthA));
    const std::string_view viewB(static_cast<const char*>(B), std::size_t(ALengthB));
    return CompareFrom(Utf8Points(viewA, std::size_t(same)), Utf8Points(viewB, std::size_t(same)));
}

}  // namespace sql

QString SortLetter(const QString& AText)
{
    for (Utf16Points points(AText); !points.AtEnd();) {
        const char32_t primary = Primary(points.Next());
        if (primary != kIgnorable)
            return QString::fromUcs4(&primary, 1).toUpper();
    }
    return {};
}

}  // namespace qov
