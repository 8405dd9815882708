#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <functional>
#include <vector>

namespace qov {

class DbConnection;
class DrawSheet;

// The places of a draw's first round as the random draw lists them: place p
// (from 1) is the upper place of box (p - 1) div 2 when p is odd, its lower
// place when p is even.
struct TDrawPlace {
    int Id = 0;
    QString Name;
    int Seed = 0;
};

std::vector<TDrawPlace> FirstRoundPlaces(const DrawSheet& ASheet);

// A place that keeps its entry in every random draw: a bye or a seed.
bool IsFixedPlace(const TDrawPlace& APlace);

// The places in a new order: the place at p takes the entry of place
// AOrder[p - 1].
std::vector<TDrawPlace> Reordered(const std::vector<TDrawPlace>& APlaces, const std::vector<int>& AOrder);

// Replaces the draw by the places in their new order: the tournament's rows
// are deleted and every first-round box is filled anew (upper place of box b
// from place 2b + 1, lower from 2b + 2) with the entries' seeds, the round's
// format, and entries facing a bye moved on, all in one transaction. The
// first failure stops it; nothing is then written and the sheet is read back
// from the rows as they were. The rows are stored here, not by the sheet's
// owner. AProgress hears the number of boxes filled.
Result<void> FillTheNewDraw(DrawSheet& ASheet, DbConnection& AConnection, const std::vector<TDrawPlace>& APlaces,
                            const std::function<void(int)>& AProgress = {});

}  // namespace qov
