#pragma once

#include "platform/sql/SqlTokens.h"

namespace qov::sql {

// Rewrites every "SELECT [DISTINCT] TOP n [PERCENT]" of the tokens, at every
// level, into what the engine reads with the classic meaning: the first n
// rows of the ORDER BY together with every row that ties with the n-th (n
// percent of the rows, rounded up, for PERCENT); any n rows without ORDER BY.
//
// - Without ORDER BY and PERCENT: "LIMIT n" at the end of that select.
// - The statement's own select: the select list gets the column
//   qov_top_keep, (RANK() OVER (ORDER BY ...) <= n); the layer's reader drops
//   the rows where it is 0 and never shows the column.
// - A select inside another statement: it is wrapped, filtered on
//   qov_top_rank; a single result column keeps its name.
//
// A TOP that cannot be rewritten exactly is left as it is, and the engine
// refuses it: in a part of a UNION, with DISTINCT and an ORDER BY or PERCENT
// (the rank would count rows that DISTINCT merges), beside a LIMIT, or with
// an ORDER BY position that stands for a "*".
void RewriteTop(Tokens& tokens);

// The names of the columns that the rewrite adds: the reader hides every
// column whose name starts with the prefix.
inline constexpr QStringView kTopColumnPrefix = u"qov_top_";
inline constexpr QStringView kTopKeepColumn = u"qov_top_keep";

}  // namespace qov::sql
