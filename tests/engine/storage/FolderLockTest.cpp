/*
 * Checks who gets a folder's lock and what the others are told. Each test works in its own
 * temporary folder and calls FolderLock::Take, which reports an outcome and a message and returns
 * an object whose lifetime is that of the lock. Refusal is tried both within one process and
 * against a forked child, and the last two tests cover folders where the lock file cannot be
 * opened, which are used unlocked.
 */
#include "engine/storage/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so it needs this writable copy.
        std::string pattern = (fs::temp_directory_path() / "folderlock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::unique_ptr<FolderLock> Take(FolderLock::Outcome& outcome, std::string& message) const {
        return FolderLock::Take(dir, outcome, message);
    }
    std::string dir;
};

TEST_F(FolderLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    FolderLock::Outcome outcome{};
    std::string message;
    auto first = Take(outcome, message);
    ASSERT_EQ(outcome, FolderLock::Outcome::Held) << message;
    EXPECT_TRUE(first->held());

    // The holder is this same process, and it must still be refused. A classic fcntl record lock
    // belongs to the process and would let this second take through.
    auto second = Take(outcome, message);
    EXPECT_EQ(outcome, FolderLock::Outcome::HeldElsewhere);
    // A refused take still returns an object, so held() can be asked without a null check.
    EXPECT_FALSE(second->held());
    EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos) << message;
    EXPECT_NE(message.find(dir), std::string::npos) << message;

    // Destroying the object releases the lock. The refused one is still alive and must not stand
    // in the way of the third.
    first.reset();
    auto third = Take(outcome, message);
    EXPECT_EQ(outcome, FolderLock::Outcome::Held) << message;
}

// The holder is killed outright: the system drops its lock, and the next copy takes it at once,
// without waiting and without anyone cleaning up the lock file.
TEST_F(FolderLockTest, HolderKilledWithSigkillFreesTheFolderAtOnce) {
    // The child reports through this pipe once it has tried the lock, so the parent cannot race it
    // to the folder.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock::Outcome outcome{};
        std::string message;
        auto lock = FolderLock::Take(dir, outcome, message);
        const char held = outcome == FolderLock::Outcome::Held ? 'y' : 'n';
        // _exit skips the test framework and the destructors inherited from the parent, which
        // would otherwise run a second time here.
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        // Keeps the lock object alive until the signal comes.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    // The parent has closed its own writing end, so if the child dies early this returns 0 instead
    // of blocking forever.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');

    FolderLock::Outcome outcome{};
    std::string message;
    auto refused = Take(outcome, message);
    EXPECT_EQ(outcome, FolderLock::Outcome::HeldElsewhere);
    EXPECT_NE(message.find("process " + std::to_string(child)), std::string::npos) << message;

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the child is really gone; kill only sends the signal, and the lock could still
    // be held just after it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the holder was still running";
    auto next = Take(outcome, message);
    EXPECT_EQ(outcome, FolderLock::Outcome::Held) << message;
    EXPECT_TRUE(next->held());
}

TEST_F(FolderLockTest, FolderWithoutALockFileThatCannotBeMadeIsUsedUnlocked) {
    FolderLock::Outcome outcome{};
    std::string message;
    const std::string missing = dir + "/no-such-folder";
    // Take does not create the folder, so opening the lock file fails; the message must name the
    // full path and the system's reason.
    auto lock = FolderLock::Take(missing, outcome, message);
    EXPECT_EQ(outcome, FolderLock::Outcome::Unlocked);
    EXPECT_FALSE(lock->held());
    EXPECT_NE(message.find(missing + "/" + FolderLock::FILE_NAME), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
}

// A link planted where the lock file goes is not followed: the file it points at is never truncated.
TEST_F(FolderLockTest, LinkInPlaceOfTheLockFileIsNotFollowed) {
    const std::string victim = dir + "/victim";
    { std::ofstream(victim) << "someone's data"; }
    // The target has known contents, so writing or truncating through the link would show in the
    // final read.
    fs::create_symlink(victim, dir + "/" + FolderLock::FILE_NAME);
    FolderLock::Outcome outcome{};
    std::string message;
    auto lock = Take(outcome, message);
    EXPECT_EQ(outcome, FolderLock::Outcome::Unlocked);
    EXPECT_NE(message.find("symbolic link"), std::string::npos) << message;
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's data");
}

}  // namespace
}  // namespace engine
