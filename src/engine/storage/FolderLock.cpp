#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

/// The process id written in the lock file, or empty.
std::string HolderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string pid(buf, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Take(const std::string& folder, Outcome& outcome,
                                             std::string& message) {
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    std::unique_ptr<FolderLock> lock(new FolderLock());
    bool writable = true;
    // Never through a link: the file is truncated to take the holder's id, and must be ours.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // A folder we may not write: a lock file already there can still be locked.
        const int createError = errno;
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            outcome = Outcome::Unlocked;
            const std::string why = createError == ELOOP ? "it is a symbolic link, which is not followed"
                                                         : std::strerror(createError);
            message =
                "cannot make the lock file " + path + " (" + why + "); the folder is used without a lock";
            return lock;
        }
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        const std::string holder = HolderOf(fd);
        ::close(fd);
        if (error == EWOULDBLOCK) {
            outcome = Outcome::HeldElsewhere;
            message = "another copy of the game" +
                      (holder.empty() ? std::string() : " (process " + holder + ")") +
                      " is running on the data folder " + folder +
                      "; close it first, or give this one another folder with --data-dir";
        } else {
            outcome = Outcome::Unlocked;
            message =
                "cannot lock " + path + " (" + std::strerror(error) + "); the folder is used without a lock";
        }
        return lock;
    }
    if (writable) {
        // Best effort: a full disk may refuse even these few bytes, and the lock holds without them.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            // nothing: the id only makes a refused copy's message more helpful
        }
    }
    lock->fd_ = fd;
    outcome = Outcome::Held;
    return lock;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
