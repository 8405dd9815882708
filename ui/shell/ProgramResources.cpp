#include "ui/shell/ProgramResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void InitTolvaneResources()
{
    Q_INIT_RESOURCE(tolvane);
}

namespace qov {

void LoadProgramResources()
{
    static const bool loaded = (InitTolvaneResources(), true);
    Q_UNUSED(loaded);
}

}  // namespace qov
