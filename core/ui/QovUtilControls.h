#pragma once

class QComboBox;

// The list fillers of the utility class applied to a combo box.

namespace qov {

// Fills the combo box with the division names and selects the first
// ("<select division>"); the item index is the division.
void FillDivisions(QComboBox* ACombo);

}  // namespace qov
