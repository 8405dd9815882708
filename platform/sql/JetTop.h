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
//   qov_top_keep, (RANK() OVER qov_top_order <= n), and the rows are sorted
//   by that rank, with the ORDER BY terms written once in the window
//   qov_top_order; the layer's reader drops the rows where the column is 0
//   and never shows it.
// - A select inside another statement: it is wrapped, filtered on
//   qov_top_rank; a single result column keeps its name.
//
// A TOP that cannot be rewritten exactly is left as it is, and the engine
// refuses it: in a part of a UNION, with DISTINCT and an ORDER BY or PERCENT
// (the rank would count rows that DISTINCT merges), beside a LIMIT, or with
// an ORDER BY position that stands for a "*", or an ORDER BY alias or
// position whose expression holds another TOP (copying it into the rank
// would double the text at every level).
void RewriteTop(Tokens& tokens);

// The names of the columns that the rewrite adds: the reader hides every
// column whose name starts with the prefix.
inline constexpr QStringView kTopColumnPrefix = u"qov_top_";
inline constexpr QStringView kTopKeepColumn = u"qov_top_keep";

}  // namespace qov::sql
