/*
 * Loads the score keys and, when that fails, reports the error and hands back a default-built key
 * set.
 */
#include "ui/scoring/FunctionKeys.h"

#include "domain/util/MessageBoxes.h"

namespace qov {

std::unique_ptr<TQovFkeys> WindowFunctionKeys(DbConnection& AConnection)
{
    Result<std::unique_ptr<TQovFkeys>> loaded = LoadFkeys(AConnection);
    if (loaded)
        return loaded.take();
    ShowError(loaded.error());
    return std::make_unique<TQovFkeys>();
}

}  // namespace qov
