/*
 * Loads the live page's title and message from the settings; a stored but empty title gets the
 * default just as a missing one does.
 */
#include "engine/publishing/QovFTP.h"
#include "engine/publishing/QovLivescore.h"

#include "storage/db/QovRegistry.h"

namespace qov {

void TQovLivescorecfg::Filltext()
{
    auto registry = NewRegistry(QStringLiteral("Settings"));
    MsgText = registry->Read(QStringLiteral("FTPText"), QString());
    Header = registry->Read(QStringLiteral("FTPHeader"), QString(DefaultFTPHeader));
    if (Header.isEmpty())
        Header = DefaultFTPHeader;
}

}  // namespace qov
