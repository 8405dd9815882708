#pragma once

#include "engine/knockout/DrawSheet.h"

#include <QMimeData>

#include <memory>
#include <optional>

namespace qov {

// The small payload that a drag onto a draw sheet carries: where it comes
// from and the entry (or stored match) it brings. Lists, grids and group
// tables that let entries be dragged onto a draw put it on their drag.

inline constexpr char DrawDropMimeType[] = "application/x-tolvane-draw-drop";

std::unique_ptr<QMimeData> DrawDropMimeData(const TDrawDrop& ADrop);
// The payload of a drag; nothing when it carries none.
std::optional<TDrawDrop> DrawDropFromMimeData(const QMimeData& AData);

}  // namespace qov
