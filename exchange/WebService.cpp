/*
 * Joins the web service host and a path, adding no separator.
 */
#include "exchange/WebService.h"

#include "core/db/ProgramFolders.h"

namespace qov {

QString WebServiceUrl(const QString& APath)
{
    return GetWebServiceHost() + APath;
}

}  // namespace qov
