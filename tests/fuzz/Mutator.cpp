#include "tests/fuzz/Mutator.h"

#include <algorithm>
#include <array>

namespace qov::fuzz {

namespace {

// Pieces that mean something to one of the readers: separators of the
// score-sheet texts, format specifiers, SQL words and quotes, date parts,
// and numbers at the edges of the types.
constexpr std::array<const char*, 40> kTokens = {
    ";",         ",",          "\r\n",        "\n",         "@",           "%",          "%*d",
    "%.*f",      "%-*s",       "%1:s",        "*",          ".",           ":",          "-",
    "'",         "\"",         "[",           "]",          "&",           "True",       "FALSE",
    "SELECT TOP ", "DELETE * FROM ", "PARAMETERS x Long;", "left(",  "T",         "2024-02-29",
    " 23:59:59", "0",          "-1",          "180",        "501",         "170",        "65535",
    "2147483647", "-2147483648", "200000000", "4294967296", "99999999999999999999", "1e308",
};

}  // namespace

int Mutator::Below(qsizetype ALimit)
{
    if (ALimit <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, static_cast<int>(ALimit) - 1)(FRandom);
}

QByteArray Mutator::Mutate(const QByteArray& AInput, const QList<QByteArray>& AOthers)
{
    QByteArray data = AInput;
    const int times = 1 + Below(4);
    for (int i = 0; i < times; ++i)
        MutateOnce(data, AOthers);
    data.truncate(kMaxSize);
    return data;
}

void Mutator::MutateOnce(QByteArray& AData, const QList<QByteArray>& AOthers)
{
    const qsizetype size = AData.size();
    const int at = Below(size + 1);
    switch (Below(8)) {
    case 0:  // flip a bit
        if (size > 0) {
            const int byte = Below(size);
            AData[byte] = char(AData[byte] ^ (1 << Below(8)));
        }
        break;
    case 1:  // any byte in place of one
        if (size > 0)
            AData[Below(size)] = char(Below(256));
        break;
    case 2:  // insert a byte, mostly a printable one
        AData.insert(at, char(Below(4) == 0 ? Below(256) : 32 + Below(95)));
        break;
    case 3:  // cut a piece
        if (size > 0)
            AData.remove(at, 1 + Below(std::min<qsizetype>(size - at + 1, 16)));
        break;
    case 4:  // repeat a piece, a few times or very many
        if (size > 0) {
            const int from = Below(size);
            const QByteArray piece = AData.mid(from, 1 + Below(std::min<qsizetype>(size - from, 32)));
            AData.insert(at, piece.repeated(Below(4) == 0 ? 1 + Below(200) : 1 + Below(3)));
        }
        break;
    case 5:  // a piece that means something
    case 6:
        AData.insert(at, kTokens[std::size_t(Below(qsizetype(kTokens.size())))]);
        break;
    default:  // a piece of another input
        if (!AOthers.isEmpty()) {
            const QByteArray& other = AOthers[Below(AOthers.size())];
            const int from = Below(other.size());
            AData.insert(at, other.mid(from, 1 + Below(other.size() - from)));
        }
        break;
    }
}

}  // namespace qov::fuzz
