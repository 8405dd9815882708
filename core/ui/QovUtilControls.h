#pragma once

class QComboBox;

namespace qov {

// The list fillers of the utility class applied to a combo box.

// Fills the combo box with the division names and selects the first
// ("<select division>"); the item index is the division.
void FillDivisions(QComboBox* ACombo);

}  // namespace qov
