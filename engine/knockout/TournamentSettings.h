#pragma once

#include "domain/util/QovResult.h"
#include "platform/WindowMessages.h"

#include <functional>

namespace qov {

class DbConnection;
class DrawSheet;
struct TNewTournament;

// What the tournament window is asked to load again: a reload code and its
// argument (msg::drawwindow::Reload).
using TReloadSender = std::function<void(msg::drawwindow::TReload ACode, qint64 AArgument)>;

// Takes the settings the operator confirmed for the main sheet's tournament
// (name, description, start score, seeds, sessions, groups, the best-of of
// every round and the ranking points of the finishing places) without
// changing the draw's shape. The tournament row takes these settings and
// today's date (what else it holds, such as the card texts, stays as
// stored); it, its round formats and its points are stored in one
// transaction, which fails when the row is gone; only then do the
// sheets change, and ASend asks the tournament window, in this order, for
// the main sheet's formats; with 64 places or more in more than one group
// for the "Go to" list and The Finals' formats (The Finals takes the
// sessions, title and description); for the tournament list; and, when the
// groups changed, for the main sheet's rows. Then both sheets get the
// display settings, with the wider boxes of pairs and triples. Scrolling
// the sheets to their start is their views' part. A failure
// leaves sheets and rows as they were and sends nothing.
Result<void> ApplyTournamentSettings(DbConnection& AConnection, DrawSheet& AMain, DrawSheet& AFinals,
                                     const TNewTournament& AEdit, const TReloadSender& ASend);

}  // namespace qov
