#include "domain/util/FastReplace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qov {

namespace {

// The upper-case form of the codes 0 to 255, made once.
const std::array<char16_t, 256>& UpperTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> upper{};
        for (char16_t code = 0; code < 256; ++code)
            upper[code] = QChar(code).toUpper().unicode();
        return upper;
    }();
    return table;
}

char16_t Folded(QChar AChar)
{
    const char16_t code = AChar.unicode();
    return code < 256 ? UpperTable()[code] : code;
}

char16_t SameCase(QChar AChar)
{
    return AChar.unicode();
}

template <char16_t (*Fold)(QChar)>
int Key(QChar AChar)
{
    return Fold(AChar) & 0xFF;
}

template <char16_t (*Fold)(QChar)>
Result<TSkipTable> BuildTable(QStringView AFind)
{
    const qsizetype length = AFind.size();
    if (length == 0)
        return Failure{QStringLiteral("BufferLen is 0")};
    // Longer find texts skip by at most the table's int; such texts do not
    // occur, but the table must not wrap.
    const int full = static_cast<int>(std::min<qsizetype>(length, std::numeric_limits<int>::max()));
    TSkipTable table;
    table.fill(full);
    for (qsizetype k = 0; k + 1 < length; ++k)
        table[size_t(Key<Fold>(AFind[k]))] = static_cast<int>(std::min<qsizetype>(length - 1 - k, full));
    return table;
}

template <char16_t (*Fold)(QChar)>
qsizetype Search(QStringView AText, QStringView AFind, const TSkipTable& ATable)
{
    const qsizetype n = AFind.size();
    if (n == 0 || n > AText.size())
        return -1;
    for (qsizetype i = n - 1; i < AText.size(); i += ATable[size_t(Key<Fold>(AText[i]))]) {
        qsizetype k = 0;
        while (k < n && Fold(AText[i - k]) == Fold(AFind[n - 1 - k]))
            ++k;
        if (k == n)
            return i - n + 1;
    }
    return -1;
}

// The first capacity of the result: the source length, or as much as every
// position being a longer replacement would need; when that is beyond what
// can be reserved, half as much again as source and replacement.
qsizetype FirstCapacity(qsizetype ASource, qsizetype AFind, qsizetype AReplace)
{
    constexpr qint64 MaxReserve = qint64(1) << 26;
    const qint64 wanted = AReplace <= AFind ? ASource : qint64(ASource) * AReplace / AFind;
    if (wanted > 0 && wanted <= MaxReserve)
        return qsizetype(wanted);
    return qsizetype(std::min<qint64>(MaxReserve, std::llround(double(ASource + AReplace) * 1.5)));
}

}  // namespace

Result<TSkipTable> MakeSkipTable(QStringView AFind)
{
    return BuildTable<SameCase>(AFind);
}

Result<TSkipTable> MakeSkipTableNoCase(QStringView AFind)
{
    return BuildTable<Folded>(AFind);
}

qsizetype SkipSearch(QStringView AText, QStringView AFind, const TSkipTable& ATable)
{
    return Search<SameCase>(AText, AFind, ATable);
}

qsizetype SkipSearchNoCase(QStringView AText, QStringView AFind, const TSkipTable& ATable)
{
    return Search<Folded>(AText, AFind, ATable);
}

QString FastReplace(const QString& ASource, const QString& AFind, const QString& AReplace, bool ACaseSensitive)
{
    if (ASource.isEmpty())
        return QString();
    const Result<TSkipTable> table = ACaseSensitive ? MakeSkipTable(AFind) : MakeSkipTableNoCase(AFind);
    if (!table)
        return ASource;
    const auto search = ACaseSensitive ? &SkipSearch : &SkipSearchNoCase;

    QString result;
    result.reserve(FirstCapacity(ASource.size(), AFind.size(), AReplace.size()));
    const QStringView source(ASource);
    qsizetype from = 0;
    while (source.size() - from >= AFind.size()) {
        const qsizetype found = search(source.sliced(from), AFind, table.value());
        if (found < 0)
            break;
        result.append(source.sliced(from, found));
        result.append(AReplace);
        from += found + AFind.size();
    }
    result.append(source.sliced(from));
    return result;
}

}  // namespace qov
