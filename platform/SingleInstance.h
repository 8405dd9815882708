#pragma once

#include <QString>

namespace qov {

// One running copy of the program per user: a lock file in the user's runtime
// folder that the first copy holds for its whole run. The lock is the
// system's lock on the open file, which the system lets go of with the
// process however it ends, so a file left by a copy that died holds nobody
// back, whatever process id it names: in a process-id namespace of its own
// every start may have the id of the copy before, and the id may now belong
// to another program or to another copy under another user profile. What the
// file holds says who has it (the process id, the program's file name, the
// host, the machine and the boot), as a QLockFile writes it, for a person and
// for an older copy that reads it.

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFile);
    // Lets the lock go (Release).
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock without waiting. False when another holder (another
    // process, or another object of this one) has it, or the file cannot be
    // made or is no regular file.
    bool TryAcquire();
    bool Held() const;
    // Removes the file and lets the lock go; nothing when it is not held.
    void Release();

    // "<runtime folder>/<name>.lock" in the current user's runtime folder
    // (the temporary folder when the system names none).
    static QString DefaultLockFile(const QString& name);

private:
    QString FLockFile;
    // The open lock file while it is held, else -1.
    int FFile = -1;
};

}  // namespace qov
