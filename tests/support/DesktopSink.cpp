/*
 * Registers itself as Qt's handler for each given scheme, keeps the URLs that arrive, and
 * unregisters the same schemes when it is destroyed.
 */
#include "tests/support/DesktopSink.h"

#include <QDesktopServices>

namespace qov::test {

DesktopSink::DesktopSink(const QStringList& ASchemes) : FSchemes(ASchemes)
{
    for (const QString& scheme : FSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

DesktopSink::~DesktopSink()
{
    for (const QString& scheme : FSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void DesktopSink::open(const QUrl& AUrl)
{
    Opened << AUrl;
}

}  // namespace qov::test
