#pragma once

#include "domain/util/QovResult.h"

#include <QString>
#include <QStringView>

#include <array>

namespace qov {

// Replacing every occurrence of a text with a skip-table search
// (Boyer-Moore-Horspool), with or without regard to case. Lengths and
// positions count UTF-16 characters. Characters are keyed into the table by
// the low 8 bits of their code, so each key holds the smallest distance of
// all find characters that share it; without regard to case only the codes
// 0 to 255 are compared upper-cased, others as they are.

using TSkipTable = std::array<int, 256>;

// The skip table of AFind; "BufferLen is 0" for an empty find text.
Result<TSkipTable> MakeSkipTable(QStringView AFind);
Result<TSkipTable> MakeSkipTableNoCase(QStringView AFind);

// The position of the first occurrence of AFind in AText, -1 when none.
// ATable is the table of AFind.
qsizetype SkipSearch(QStringView AText, QStringView AFind, const TSkipTable& ATable);
qsizetype SkipSearchNoCase(QStringView AText, QStringView AFind, const TSkipTable& ATable);

// ASource with every occurrence of AFind, scanned from the left and not
// overlapping, replaced by AReplace (removed when AReplace is empty). An
// empty find text leaves the source as it is.
QString FastReplace(const QString& ASource, const QString& AFind, const QString& AReplace, bool ACaseSensitive);

}  // namespace qov
