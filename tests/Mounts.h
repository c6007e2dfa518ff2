#pragma once
// Folders that fail as real disks and accounts do, for tests of saving: a small tmpfs that is filled up,
// a read-only bind mount, and a body run as another user (nobody) in a child process. Mounting and
// switching users need root; where the system refuses, the helpers say why and the test skips.
//
//   std::string why;
//   auto disk = TestMount::Tmpfs(dir, 256 << 10, why);
//   if (!disk) GTEST_SKIP() << why;
//   TestMount::FillUp(dir);

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TestMount {
public:
    /// A tmpfs of `bytes` mounted on `dir` (which must exist).
    static std::unique_ptr<TestMount> Tmpfs(const std::string& dir, size_t bytes, std::string& why) {
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = "cannot mount a tmpfs on " + dir + ": " + std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<TestMount>(new TestMount(dir));
    }
    /// `dir` bound over itself and made read-only: its files stay, nothing can be written there.
    static std::unique_ptr<TestMount> ReadOnly(const std::string& dir, std::string& why) {
        if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            why = "cannot bind-mount " + dir + ": " + std::strerror(errno);
            return nullptr;
        }
        std::unique_ptr<TestMount> m(new TestMount(dir));
        if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            why = "cannot make " + dir + " read-only: " + std::strerror(errno);
            return nullptr;
        }
        return m;
    }
    /// Writes a file in `dir` until the disk has no room left; false if it never filled.
    static bool FillUp(const std::string& dir) {
        const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        static const char block[4096] = {};
        bool full = false;
        for (int i = 0; i < (1 << 20) && !full; ++i)
            full = ::write(fd, block, sizeof block) < 0 && errno == ENOSPC;
        for (int i = 0; i < 64 && full; ++i) (void)!::write(fd, block, 1);  // the last bytes of the last page
        ::close(fd);
        return full;
    }
    ~TestMount() { ::umount2(dir_.c_str(), MNT_DETACH); }
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

private:
    explicit TestMount(std::string dir) : dir_(std::move(dir)) {}
    std::string dir_;
};

/// Runs `body` in a child process as the user nobody (65534), and returns what it returned: by custom
/// empty when all went well, else what went wrong. nullopt, with `why`, when the child could not
/// become nobody.
inline std::optional<std::string> RunAsNobody(const std::function<std::string()>& body, std::string& why) {
    int out[2];
    if (::pipe(out) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(out[0]);
        constexpr uid_t NOBODY = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(NOBODY, NOBODY, NOBODY) != 0 ||
            ::setresuid(NOBODY, NOBODY, NOBODY) != 0) {
            ::_exit(3);
        }
        const std::string result = body();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        why = "cannot run as the user nobody (not root?)";
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended abnormally: " + result;
    return result;
}
