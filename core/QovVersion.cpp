#include "core/QovVersion.h"

namespace qov {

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

}  // namespace qov
