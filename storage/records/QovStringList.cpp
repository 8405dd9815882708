/*
 * Gives up the objects a list's items own, leaving null pointers in place, and copies the item
 * texts into a separate list.
 */
#include "storage/records/QovStringList.h"

namespace qov {

void FreeItemObjects(TQovStringList& AList)
{
    for (TQovStringItem& item : AList) {
        item.Small.reset();
        item.Player.reset();
    }
}

QStringList ItemTexts(const TQovStringList& AList)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(AList.size()));
    for (const TQovStringItem& item : AList)
        texts << item.Text;
    return texts;
}

}  // namespace qov
