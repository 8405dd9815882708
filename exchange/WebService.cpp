#include "exchange/WebService.h"

#include "core/db/ProgramFolders.h"

namespace qov {

QString WebServiceAddress()
{
    QString address = LiveScoreHost();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString WebServiceUrl(const QString& APath)
{
    return WebServiceAddress() + APath;
}

}  // namespace qov
