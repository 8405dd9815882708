/*
 * Supplies the program's name, version and web site as texts for titles and footers. The version
 * goes from ProgramFileVersion through VersionText into TQovVersioninfo, and GetVersionFooter
 * joins it with the name and the site.
 */
#include "domain/util/QovVersion.h"

namespace qov {

namespace {

const QString ProductName = QStringLiteral("Tolvane");
const QString ProductWebSite = QStringLiteral("www.tolvane.org");

}  // namespace

std::optional<FileVersion> ProgramFileVersion()
{
    return FileVersion{1, 0, 0, 0};
}

QString VersionText(const std::optional<FileVersion>& AVersion)
{
    if (!AVersion)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(AVersion->Major)
        .arg(AVersion->Minor)
        .arg(AVersion->Release)
        .arg(AVersion->Build);
}

TQovVersioninfo::TQovVersioninfo()
    : TQovVersioninfo(ProgramFileVersion())
{
}

TQovVersioninfo::TQovVersioninfo(const std::optional<FileVersion>& AVersion)
    : Version(VersionText(AVersion))
{
}

QString ApplicationTitle()
{
    return ProductName;
}

QString GetWebSiteAddress()
{
    return ProductWebSite;
}

QString GetVersionFooter()
{
    // The three texts are filled in by one call, so a percent sign inside one of them is not taken
    // for a placeholder.
    return QStringLiteral("%1 %2 %3").arg(ProductName, TQovVersioninfo().Version, ProductWebSite);
}

QString ProgramTitle()
{
    // Built on the first call and kept, so later calls return the same text.
    static const QString title = GetVersionFooter();
    return title;
}

QString GetCopyright()
{
    return QStringLiteral("Copyright (c) The Tolvane developers");
}

}  // namespace qov
