#pragma once

class QIcon;
class QLabel;
class QMenu;

namespace qov {

class TQovAutoplay;

// Replaces the items of AMenu by the computer-opponent templates as radio
// items of one group, "Level: <rating>-<checkout rating>% <title>" in sorted
// order, each carrying its template id as data. No templates: the menu stays
// empty.
void FillTemplateMenu(QMenu& AMenu, const QIcon& APicture);

// ALabel shows the template's rating text.
void ShowAutoplayRating(QLabel& ALabel, const TQovAutoplay& ATemplate);

}  // namespace qov
