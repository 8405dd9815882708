#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qov {

// The version information of the program file. The program carries its
// version as a constant of its own in place of a version resource.

struct FileVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Release = 0;
    std::uint16_t Build = 0;
};

// The version of this program file.
std::optional<FileVersion> ProgramFileVersion();

// "%d.%d.%d.%d" of the four parts; empty when there is no version.
QString VersionText(const std::optional<FileVersion>& AVersion);

class TQovVersioninfo {
public:
    // Fills Version from the program file's version.
    TQovVersioninfo();
    // Fills Version from the given version information.
    explicit TQovVersioninfo(const std::optional<FileVersion>& AVersion);

    QString Version;
};

// The title that the application object carries: "Tolvane".
QString ApplicationTitle();

// "Tolvane <version> <web site>": the caption of the questions and the footer
// of printouts; built anew on every call.
QString GetVersionFooter();

// The maker's web site, without scheme: "www.tolvane.org".
QString GetWebSiteAddress();

// The program title: GetVersionFooter() of the start of the run.
QString ProgramTitle();

// The rights line printed in footers.
QString GetCopyright();

}  // namespace qov
