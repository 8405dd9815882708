#include "engine/publishing/WebService.h"

#include "storage/db/ProgramFolders.h"

namespace qov {

QString WebServiceUrl(const QString& APath)
{
    return GetWebServiceHost() + APath;
}

}  // namespace qov
