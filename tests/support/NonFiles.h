#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace qov::test {

// Something other than a regular file made under a name (its folder made
// when missing): a pipe, a folder, a device (a link to /dev/null) or a
// socket. The pipe is held open at both
// ends by the object, with bytes in it, so that code that wrongly opens or
// reads it goes on at once: a test of its refusal fails rather than waits.
class NonFile {
public:
    enum class Kind { Pipe, Folder, Device, Socket };

    NonFile(Kind AKind, const QString& APath);
    ~NonFile();
    NonFile(const NonFile&) = delete;
    NonFile& operator=(const NonFile&) = delete;

    const QString& Path() const { return FPath; }
    // The word a refusal uses for it: "pipe", "folder", "device", "socket".
    QString KindName() const;
    // The name still holds what was made there (nothing was put in its place).
    bool Unchanged() const;

private:
    Kind FKind;
    QString FPath;
    int FFd = -1;
    ino_t FInode = 0;
};

// The names in AFolder, hidden ones and those of pipes, devices and sockets
// too, sorted.
QStringList NamesIn(const QString& AFolder);

// Every kind, for a table of cases.
inline constexpr NonFile::Kind NonFileKinds[] = {NonFile::Kind::Pipe, NonFile::Kind::Folder, NonFile::Kind::Device,
                                                 NonFile::Kind::Socket};

}  // namespace qov::test
