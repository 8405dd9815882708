/*
 * Refills a combo box with the division names from TQovUtil, in list order, and ignores a null
 * combo box.
 */
#include "core/ui/QovUtilControls.h"

#include "core/util/QovUtil.h"

#include <QComboBox>

namespace qov {

void FillDivisions(QComboBox* ACombo)
{
    if (!ACombo)
        return;
    TQovItemList divisions;
    TQovUtil::FillDivisions(divisions);
    ACombo->clear();
    for (const TQovListItem& division : divisions)
        ACombo->addItem(division.Text);
    ACombo->setCurrentIndex(0);
}

}  // namespace qov
