#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace qov {

// One running copy of the program per user: a lock file in the user's runtime
// folder that the first copy holds for its whole run. A lock left behind by a
// copy that died is taken over; a lock of a live copy never goes stale.

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFile);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock without waiting. False when another live process (or
    // another holder in this process) has it, or the file cannot be made.
    bool TryAcquire();
    bool Held() const;
    void Release();

    // "<runtime folder>/<name>.lock" in the current user's runtime folder
    // (the temporary folder when the system names none).
    static QString DefaultLockFile(const QString& name);

private:
    QString FLockFile;
    std::unique_ptr<QLockFile> FLock;
};

}  // namespace qov
