#pragma once
// One running copy of the game on a data folder: an advisory lock (flock) on the file
// <folder>/reefbite.lock, held for as long as the FolderLock lives. The system drops the lock when the
// process ends in any way (quit, crash, SIGKILL), so a killed game never leaves a stale lock and the
// next start takes it at once. The holder writes its process id into the file, so that a refused copy
// can say which process holds the folder.
//
// A folder the game cannot write (a read-only mount, a folder owned by another user) still takes the
// lock when the file is already there (a lock does not need write access); when the file is not there
// and cannot be made, the folder is opened unlocked: this copy cannot write the save, so it cannot
// roll back what another copy writes.
#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* FILE_NAME = "reefbite.lock";

    /// What happened when the lock was asked for.
    enum class Outcome { Held, HeldElsewhere, Unlocked };

    /// Takes the lock on `folder`, which must exist. Outcome HeldElsewhere: another process holds it;
    /// `message` says which and what to do. Unlocked: the lock file could not be made; `message` says why.
    static std::unique_ptr<FolderLock> Take(const std::string& folder, Outcome& outcome,
                                            std::string& message);
    /// Releases the lock.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    FolderLock() = default;
    int fd_ = -1;
};

}  // namespace engine
