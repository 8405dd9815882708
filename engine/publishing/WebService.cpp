/*
 * Builds the addresses of web requests and tells whether one can go out, looking for an internet
 * connection only when the host is not local.
 */
#include "engine/publishing/WebService.h"

#include "storage/db/ProgramFolders.h"

#include <QUrl>

namespace qov {

QString WebServiceUrl(const QString& APath)
{
    return GetWebServiceHost() + APath;
}

QString WebServiceFileUrl(const QString& AHost, const QString& APath)
{
    QString host = AHost.trimmed();
    // Every trailing slash goes, since the return below puts its own before the path.
    while (host.endsWith(u'/'))
        host.chop(1);
    if (!host.contains(QStringLiteral("://")))
        host.prepend(QStringLiteral("http://"));
    return host + (APath.startsWith(u'/') ? APath : u'/' + APath);
}

bool WebServiceReachable(const QString& AUrl)
{
    return IsLocalHost(QUrl::fromUserInput(AUrl).host()) || IsInternetConnected();
}

}  // namespace qov
