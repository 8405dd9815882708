#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qov {

namespace {

// The marker of a work folder, the name it is written under where the file
// system makes no unnamed file, and what it holds: the signature and the
// line "process <id>".
constexpr char kMarker[] = ".tolvane-work";
constexpr char kMarkerMaking[] = ".tolvane-work-new";
constexpr std::string_view kSignature = "Tolvane work folder\nprocess ";
// More than a marker holds: a file that fills it is none.
constexpr std::size_t kMarkerMost = kSignature.size() + 24;
// Times the making of a work folder starts again when a cleaning of another
// run took the folder while it was made.
constexpr int kMakingAttempts = 3;

// A descriptor closed with the object.
class Descriptor {
public:
    explicit Descriptor(int AFd) : FFd(AFd) {}
    ~Descriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    Descriptor(Descriptor&& AOther) noexcept : FFd(AOther.release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    int get() const { return FFd; }
    bool valid() const { return FFd >= 0; }
    int release() { return std::exchange(FFd, -1); }

private:
    int FFd;
};

// The lock of a marker, for writing, on the whole file. It belongs to the
// open file, not to the process, so that a second open of the marker in the
// same process is refused it too.
bool LockMarker(int AFd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(AFd, F_OFD_SETLK, &lock) == 0;
}

// The text of the marker of the process.
std::string MarkerText()
{
    return std::string(kSignature) + std::to_string(::getpid()) + '\n';
}

// Whether the open file holds what a marker holds, and nothing else: the
// signature, a process id and the end of its line.
bool HoldsMarkerText(int AFd)
{
    char text[kMarkerMost];
    const ssize_t read = ::pread(AFd, text, sizeof text, 0);
    if (read <= 0 || std::size_t(read) == sizeof text)
        return false;
    const std::string_view held(text, std::size_t(read));
    if (!held.starts_with(kSignature) || !held.ends_with('\n'))
        return false;
    const std::string_view id = held.substr(kSignature.size(), held.size() - kSignature.size() - 1);
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char AChar) { return AChar >= '0' && AChar <= '9'; });
}

// Opens the folder AFolder itself, never a link's target.
int OpenFolder(const QByteArray& AFolder)
{
    return ::open(AFolder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in the open folder AFolder but "." and "..".
std::vector<std::string> NamesIn(int AFolder)
{
    std::vector<std::string> names;
    // The copy shares its position with AFolder: the listing starts at the
    // beginning whatever was listed through it before.
    DIR* listing = ::fdopendir(::dup(AFolder));
    if (!listing)
        return names;
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

// Removes what the open folder AFolder holds but the entry ASpare (when
// given), entering no link. False when something stays.
bool RemoveContents(int AFolder, const char* ASpare)
{
    bool removed = true;
    for (const std::string& name : NamesIn(AFolder)) {
        if (ASpare && name == ASpare)
            continue;
        struct stat status {};
        if (::fstatat(AFolder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = false;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            const Descriptor inner(::openat(AFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            removed = inner.valid() && RemoveContents(inner.get(), nullptr)
                      && ::unlinkat(AFolder, name.c_str(), AT_REMOVEDIR) == 0 && removed;
        } else {
            removed = ::unlinkat(AFolder, name.c_str(), 0) == 0 && removed;
        }
    }
    return removed;
}

// The marker AName of the open folder AFolder, opened and locked: a regular
// file (no link, and no pipe to wait on) that nobody holds. Invalid when it
// is none or is held.
Descriptor TakeMarker(int AFolder, const char* AName)
{
    Descriptor marker(::openat(AFolder, AName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!marker.valid() || ::fstat(marker.get(), &status) != 0 || !S_ISREG(status.st_mode) || !LockMarker(marker.get()))
        return Descriptor(-1);
    return marker;
}

// Whether AName is APrefix + 6 of the characters that the making of a work
// folder chooses from.
bool IsMadeName(const QString& AName, const QString& APrefix)
{
    if (AName.size() != APrefix.size() + 6)
        return false;
    const QStringView chosen = QStringView(AName).mid(APrefix.size());
    return std::all_of(chosen.begin(), chosen.end(),
                       [](QChar AChar) { return AChar.unicode() < 128 && std::isalnum(AChar.unicode()); });
}

// Removes the open folder AFolder (named APath) when it is a leftover: it
// carries the marker and nobody holds it. Its contents go first and the
// marker last, so that a folder where something stays is still known by the
// next cleaning. A folder that a run was killed while making (AMadeName: the
// name it chose) holds nothing: the marker comes whole with its name. A
// file is never removed but with a marker.
void RemoveWhenLeftOver(int AFolder, const QByteArray& APath, bool AMadeName)
{
    const std::vector<std::string> names = NamesIn(AFolder);
    if (std::find(names.cbegin(), names.cend(), kMarker) != names.cend()) {
        const Descriptor marker = TakeMarker(AFolder, kMarker);
        if (marker.valid() && HoldsMarkerText(marker.get()) && RemoveContents(AFolder, kMarker)
            && ::unlinkat(AFolder, kMarker, 0) == 0)
            // A link put in the folder's place meanwhile is no folder to rmdir.
            ::rmdir(APath.constData());
    } else if (AMadeName && names.empty()) {
        ::rmdir(APath.constData());
    }
}

// Writes the marker of the open folder AFolder, locked, and gives it its
// name at once whole: an unnamed file linked under the name, or where the
// system cannot make or link one, a file written under another name and
// renamed (which a killed run leaves behind under that name). Invalid on a
// failure.
Descriptor WriteMarker(int AFolder)
{
    const std::string text = MarkerText();
    const auto written = [&](const Descriptor& AMarker) {
        return AMarker.valid() && LockMarker(AMarker.get())
               && ::write(AMarker.get(), text.data(), text.size()) == ssize_t(text.size());
    };
    Descriptor unnamed(::openat(AFolder, ".", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
    if (unnamed.valid()) {
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed.get());
        if (written(unnamed) && ::linkat(AT_FDCWD, self.c_str(), AFolder, kMarker, AT_SYMLINK_FOLLOW) == 0)
            return unnamed;
    }
    Descriptor named(::openat(AFolder, kMarkerMaking, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (written(named) && ::renameat(AFolder, kMarkerMaking, AFolder, kMarker) == 0)
        return named;
    return Descriptor(-1);
}

std::shared_ptr<const void> LockHandle(int AFd)
{
    return std::shared_ptr<const void>(nullptr, [AFd](const void*) { ::close(AFd); });
}

}  // namespace

WorkFolder::WorkFolder(const QString& AParent, const QString& APrefix)
{
    const QByteArray pattern = QFile::encodeName(QDir(AParent).filePath(APrefix + QStringLiteral("XXXXXX")));
    for (int attempt = 0; attempt < kMakingAttempts; ++attempt) {
        QByteArray name = pattern;
        if (!::mkdtemp(name.data())) {
            FError = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        // The marker is locked and written before it takes its name: no
        // cleaning meets it unlocked while this run lives.
        const Descriptor folder(OpenFolder(name));
        Descriptor marker = folder.valid() ? WriteMarker(folder.get()) : Descriptor(-1);
        if (marker.valid()) {
            FLock = LockHandle(marker.release());
            FPath = QFile::decodeName(name);
            return;
        }
        // A cleaning of another run may have taken the folder meanwhile.
        FError = QString::fromLocal8Bit(std::strerror(errno));
        if (folder.valid())
            RemoveContents(folder.get(), nullptr);
        ::rmdir(name.constData());
    }
}

WorkFolder::~WorkFolder()
{
    if (isValid() && !FKept)
        RemoveFolderTree(FPath);
}

QString WorkFolder::filePath(const QString& AName) const
{
    return QDir(FPath).filePath(AName);
}

std::shared_ptr<const void> WorkFolder::Keep()
{
    FKept = true;
    return std::move(FLock);
}

void RemoveWorkFolderLeftovers(const QFileInfoList& AEntries, const QString& APrefix)
{
    for (const QFileInfo& entry : AEntries) {
        const QString name = entry.fileName();
        if (!name.startsWith(APrefix))
            continue;
        const QByteArray path = QFile::encodeName(entry.absoluteFilePath());
        const Descriptor folder(OpenFolder(path));
        if (folder.valid())
            RemoveWhenLeftOver(folder.get(), path, IsMadeName(name, APrefix));
    }
}

bool RemoveFolderTree(const QString& AFolder)
{
    const QByteArray path = QFile::encodeName(AFolder);
    const Descriptor folder(OpenFolder(path));
    return folder.valid() && RemoveContents(folder.get(), nullptr) && ::rmdir(path.constData()) == 0;
}

}  // namespace qov
