/*
 * Exercises KeyValueStore on real SQLite files: values and their types, saving, several handles or
 * processes on one file, damaged files, oversized texts and disks that refuse writes. A test opens
 * the store on the fixture's path, acts on it, then checks the result through a second Open, a raw
 * SQLite connection or the bytes in the folder. Log lines of level Error land in a list owned by
 * the fixture, so tests pin down the wording of a message and how often it is said. Concurrency
 * and crash tests fork children, which answer through their exit status or a pipe. Tests that need
 * special mounts or another user skip themselves when these can't be set up.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <thread>

#include "Mounts.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the comparison of a moved file with its
// damaged original relies on. A file that can't be opened gives an empty string rather than a
// failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The folder must exist already, since a stream does not create it. The
// bytes are flushed when the stream is destroyed, so they are in the file once this returns.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// A raw connection, to look at the file the way another program (or a damaged disk) would.
class RawDb {
public:
    // sqlite3_open creates a missing file but not a missing folder; the damage cases that build a
    // foreign database rely on the former. A failed open shows at the first statement run on the
    // handle.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    // Closing rolls back a transaction that is still open. Statements must be finalized before
    // this, or SQLite refuses to close and the file stays in use.
    ~RawDb() { sqlite3_close(db); }
    // A copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Runs one or more statements separated by semicolons. The ASSERT leaves this function and not
    // the calling test, which goes on with the failure recorded.
    void Exec(const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "") << sql;
    }
    /// The first column of the first row, as text ("" when no row).
    std::string QueryOne(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result;
        // A statement that doesn't compile and a NULL column end up as "" too, because a
        // std::string can't be built from a null pointer. Callers therefore compare with a
        // non-empty text, so that a failed query can't pass for a match.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Also ends the read, so this connection holds no lock on the file between queries. It
        // does nothing when the prepare failed and left stmt null.
        sqlite3_finalize(stmt);
        return result;
    }
    // Public so that a test can prepare and bind its own statement, as the one for oversized texts
    // does.
    sqlite3* db = nullptr;
};

// Gives each test its own folder, the path of a save in it that does not exist yet, and a record
// of the errors logged while the test runs.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, hence the mutable string. The unique name keeps
        // tests that run at the same time out of each other's files.
        std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The data folder is not made here: tests that start with Open depend on the store
        // creating it, and tests that put a file there first create it themselves. CorruptFiles
        // repeats the name save.db in its prefix, so the two must change together.
        path = dir + "/data/save.db";
        Debug::logEnabled = true;
        // The sink points at this fixture, so it must be taken out before the fixture goes. A
        // forked child has its own copy of the list, so what it logs never shows up in the
        // parent's.
        Debug::SetSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The sink goes first, so that nothing logged from here on reaches a fixture about to be
        // destroyed. The error_code form of remove_all keeps a failed cleanup from throwing.
        Debug::SetSink({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    /// Files in the store's folder whose name starts with "save.db.corrupt-".
    std::vector<std::string> CorruptFiles() const {
        std::vector<std::string> found;
        // The iterator throws when the folder is missing, so call this after the folder has been
        // made. It gives entries in no fixed order, and callers must not assume which file comes
        // first.
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
            const std::string name = entry.path().filename().string();
            // Names with "-wal" are passed over, so a journal set aside next to its database would
            // not count as a second damaged file.
            if (name.rfind("save.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    std::string dir;
    std::string path;
    // Messages of level Error in the order they were logged. Tests that go through several cases
    // clear it before each one, so that the counts hold for one Open.
    std::vector<std::string> errors;
};

// ---------------------------------------------------------------------------------------------------------
// Values

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeRoundTripAcrossReopen) {
    // The explicit length keeps the byte after the NUL. Built from the literal alone, the string
    // would stop at "a" and the test would prove nothing about embedded NULs.
    const std::string withNul("a\0b", 3);
    const std::string big(200000, 'x');
    const std::vector<std::pair<std::string, int>> ints = {
        {"LEVEL", 54}, {"zero", 0}, {"neg", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
    // These are the floats a conversion is likely to spoil: 0.1f has no exact binary form, 1e-40f
    // lies below the smallest normal float (about 1.18e-38), and the infinities and NaN have no
    // plain number to stand for them.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},      {"negzero", -0.0f},
        {"denormal", 1e-40f}, {"fmax", std::numeric_limits<float>::max()},
        {"inf", INFINITY},    {"ninf", -INFINITY},
        {"nan", NAN}};
    // The key with the quote would break a statement made by pasting keys into SQL, and the NUL
    // would cut a text that is passed without its length.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"utf8", "ryba \xc5\x82\xc3\xb3\x64\xc5\xba \xf0\x9f\x90\x9f"},
        {"nul", withNul},
        {"big", big},
        {"quote'; DROP TABLE kv;--", "still here"},
        {"", "empty key"}};
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store->persistent());
        for (const auto& [k, v] : ints) store->SetInt(k, v);
        for (const auto& [k, v] : floats) store->SetFloat(k, v);
        for (const auto& [k, v] : strings) store->SetString(k, v);
        store->Save();
    }
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->recoveryNote().empty());
    for (const auto& [k, v] : ints) {
        EXPECT_EQ(store->TypeOf(k), KeyValueType::Int) << k;
        // The default 7 is not among the values written, so a key that got lost can't pass as
        // read.
        EXPECT_EQ(store->GetInt(k, 7), v) << k;
    }
    for (const auto& [k, v] : floats) {
        EXPECT_EQ(store->TypeOf(k), KeyValueType::Float) << k;
        const float got = store->GetFloat(k, 7);
        // NaN is unequal to itself, so EXPECT_EQ would fail even on a perfect round trip.
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(got)) << k;
        } else {
            EXPECT_EQ(got, v) << k;  // exact, bit for bit (but -0 may come back as 0)
        }
    }
    for (const auto& [k, v] : strings) {
        EXPECT_EQ(store->TypeOf(k), KeyValueType::String) << k;
        EXPECT_EQ(store->GetString(k, "default"), v) << k;
    }
    // No key occurs in two of the lists, so the sum, 5 + 7 + 6 = 18, is also the number of
    // distinct keys.
    EXPECT_EQ(store->Keys().size(), ints.size() + floats.size() + strings.size());
    // The message is evaluated only when the expectation fails, that is, when there is a first
    // error to show. The same form is used further down.
    EXPECT_TRUE(errors.empty()) << errors.front();

    RawDb raw(path);
    // WAL mode is recorded in the database file itself, so a fresh connection sees what the store
    // chose.
    EXPECT_EQ(raw.QueryOne("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.QueryOne("PRAGMA user_version"), std::to_string(KeyValueStore::SCHEMA_VERSION));
}

TEST_F(KeyValueStoreTest, ReadsGiveDefaultsForAbsentKeysAndConvertBetweenNumbers) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("i", 7);
    store->SetFloat("f", 2.6f);
    store->SetFloat("fneg", -2.5f);
    store->SetFloat("huge", 1e20f);
    store->SetFloat("nhuge", -1e20f);
    store->SetFloat("nan", NAN);
    store->SetString("s", "12");

    struct Case {
        const char* key;
        int asInt;             // read with default -99
        float asFloat;         // read with default -99
        const char* asString;  // read with default "def"
    };
    // A float read as an integer goes to the nearest one, halves away from zero: 2.6 gives 3 and
    // -2.5 gives -3. Beyond the int range it stops at the end, so 1e20 gives INT_MAX. Texts and
    // numbers do not convert into each other: "12" read as a number gives the default, and so does
    // 7 read as a text.
    const Case cases[] = {
        {"absent", -99, -99.0f, "def"}, {"i", 7, 7.0f, "def"},           {"f", 3, 2.6f, "def"},
        {"fneg", -3, -2.5f, "def"},     {"huge", INT_MAX, 1e20f, "def"}, {"nhuge", INT_MIN, -1e20f, "def"},
        {"s", -99, -99.0f, "12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->GetInt(c.key, -99), c.asInt) << c.key;
        EXPECT_EQ(store->GetFloat(c.key, -99), c.asFloat) << c.key;
        EXPECT_EQ(store->GetString(c.key, "def"), c.asString) << c.key;
    }
    // NaN has no nearest integer and no end of the range to stop at, so it falls back to the
    // default.
    EXPECT_EQ(store->GetInt("nan", -99), -99);
    EXPECT_EQ(store->GetInt("DAY", -1), -1);
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetString("absent"), "");

    EXPECT_TRUE(store->HasKey("i"));
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->TypeOf("absent"), KeyValueType::None);

    // A key has one type: writing it with another replaces the value and the type.
    store->SetString("i", "now text");
    // Had the integer 7 survived next to the new text, this would return it instead of the
    // default.
    EXPECT_EQ(store->GetInt("i", -99), -99);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(KeyValueStoreTest, WritesReachTheFileAtSaveNotBefore) {
    auto store = KeyValueStore::Open(path);
    // Opened after the store, which has created the kv table by then.
    RawDb raw(path);
    store->SetInt("PEARL", 120);
    EXPECT_TRUE(store->HasPendingChanges());
    // "0" says more than that nothing was written: a missing table would have given "", so the
    // table exists as soon as the store is open.
    EXPECT_EQ(raw.QueryOne("SELECT count(*) FROM kv"), "0");
    store->Save();
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(raw.QueryOne("SELECT i FROM kv WHERE key = 'PEARL'"), "120");
}

TEST_F(KeyValueStoreTest, DestroyingTheStoreSavesPendingWrites) {
    KeyValueStore* raw = nullptr;
    {
        auto store = KeyValueStore::Open(path);
        // Registered so that the test also covers the store withdrawing itself: once it is
        // destroyed, Current() must be null and not point at freed memory.
        KeyValueStore::SetCurrent(store.get());
        raw = store.get();
        EXPECT_EQ(KeyValueStore::Current(), raw);
        store->SetInt("LEVEL", 3);
    }
    EXPECT_EQ(KeyValueStore::Current(), nullptr);
    // The temporary store lives to the end of the full expression, so it is still open while
    // GetInt reads from it.
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("LEVEL"), 3);
}

TEST_F(KeyValueStoreTest, DeletionsReachTheFileAtSave) {
    {
        auto store = KeyValueStore::Open(path);
        for (const char* k : {"a", "b", "c"}) store->SetInt(k, 1);
        store->Save();
        // The key is already in the file, so dropping it from memory alone would let it come back
        // at the next open. The deletion itself has to be written by Save.
        store->DeleteKey("a");
        EXPECT_FALSE(store->HasKey("a"));
        store->Save();
    }
    {
        auto store = KeyValueStore::Open(path);
        // Compared as an ordered list, so Keys() has to return the names sorted.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"b", "c"}));
        // Another handle writes a key this one never saw; DeleteAll removes it too.
        auto other = KeyValueStore::Open(path);
        other->SetInt("other", 5);
        other->Save();
        // The order counts: the wipe must reach the file before the later write of "d", or Save
        // would delete the new key along with the old ones.
        store->DeleteAll();
        store->SetInt("d", 4);
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"d"});
        store->Save();
    }
    EXPECT_EQ(KeyValueStore::Open(path)->Keys(), std::vector<std::string>{"d"});
}

// ---------------------------------------------------------------------------------------------------------
// Two copies of the game on one file

TEST_F(KeyValueStoreTest, TwoHandlesWritingDifferentKeysKeepBoth) {
    auto a = KeyValueStore::Open(path);
    auto b = KeyValueStore::Open(path);
    a->SetInt("PEARL", 10);
    a->SetInt("shared", 1);
    a->Save();
    // b's cache predates a's save; saving b's own key must not bring back its stale view of the rest.
    b->SetInt("LEVEL", 4);
    // A save that wrote out b's whole view would lose PEARL, which b has never seen. Only the keys
    // changed through a handle may go to the file.
    b->Save();
    b->SetInt("shared", 2);  // the last writer of a key wins
    b->Save();
    // a wrote shared = 1 earlier and may still remember it. Saving HAT must not send that old
    // value again, which is why 2 is expected at the end.
    a->SetInt("HAT", 2);
    a->Save();

    auto reopened = KeyValueStore::Open(path);
    EXPECT_EQ(reopened->GetInt("PEARL"), 10);
    EXPECT_EQ(reopened->GetInt("LEVEL"), 4);
    EXPECT_EQ(reopened->GetInt("HAT"), 2);
    EXPECT_EQ(reopened->GetInt("shared"), 2);
}

// Several copies of the game started at once on a fresh file: all of them create it, switch its journal
// and write their own keys without losing anyone's.
TEST_F(KeyValueStoreTest, ProcessesOpeningOneFreshFileKeepEachOthersKeys) {
    constexpr int CHILDREN = 8;
    constexpr int KEYS_PER_CHILD = 20;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Starting each round without the folder puts the race where it matters: in creating the
        // folder, the file and its table.
        fs::remove_all(fs::path(path).parent_path());
        std::vector<pid_t> children;
        for (int child = 0; child < CHILDREN; ++child) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            // The child opens its own store after the fork, because a SQLite connection must not
            // be carried across one. The parent has none open here: its store from the round
            // before ended with the loop body.
            if (pid == 0) {
                auto store = KeyValueStore::Open(path);
                for (int i = 0; i < KEYS_PER_CHILD; ++i) {
                    store->SetInt("p" + std::to_string(child) + "_" + std::to_string(i), i);
                    store->Save();  // a frame's save: it does not wait when another child is writing
                }
                // SaveBeforeExit writes what the frame saves left pending while a sibling held the
                // lock. The other two conditions catch a child that fell back to memory or took
                // the half-made file for a damaged one.
                const bool ok =
                    store->SaveBeforeExit() && store->persistent() && store->recoveryNote().empty();
                // _exit runs no destructors, so the store has to be closed by hand. _exit is still
                // the right way out, since a normal exit would run the test program's own shutdown
                // a second time in the child.
                store.reset();
                ::_exit(ok ? 0 : 1);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            // The children must all be finished before the parent opens the file and counts, or it
            // would miss keys still being written.
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        auto store = KeyValueStore::Open(path);
        // 8 children with 20 keys each make 160. A smaller number means that one child's save
        // undid another's.
        EXPECT_EQ(store->Keys().size(), static_cast<size_t>(CHILDREN * KEYS_PER_CHILD));
        for (int child = 0; child < CHILDREN; ++child) {
            for (int i = 0; i < KEYS_PER_CHILD; ++i) {
                const std::string key = "p" + std::to_string(child) + "_" + std::to_string(i);
                ASSERT_EQ(store->GetInt(key, -1), i) << key;
            }
        }
    }
}

// Another copy of the game (or a backup tool) holds the write lock when this one starts: the saved
// progress is still read, the lock is announced, and the run's progress is saved once the lock goes.
TEST_F(KeyValueStoreTest, FileLockedAtOpenIsReadAndSavedOnceTheLockIsFree) {
    {
        auto first = KeyValueStore::Open(path);
        first->SetInt("LEVEL", 30);
        first->SetInt("PEARL", 7);
        first->Save();
    }
    RawDb holder(path);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything. In WAL mode others
    // can go on reading meanwhile, which is the state this test needs.
    holder.Exec("BEGIN IMMEDIATE");
    auto store = KeyValueStore::Open(path);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("another process holds the save's write lock"), std::string::npos) << errors[0];
    EXPECT_EQ(store->saveProblem(), "another process holds the save's write lock");
    // Not persistent means here that the store can't write for now. The values were still read
    // from the file, as the next check shows.
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->GetInt("LEVEL"), 30) << "the saved progress is read while the lock is held";
    store->SetInt("LEVEL", 31);
    store->Save();
    EXPECT_TRUE(store->HasPendingChanges()) << "nothing is thrown away while the file is locked";
    holder.Exec("ROLLBACK");
    // Waits out the store's retry interval with 50 ms to spare, so that the next Save may try the
    // file again.
    std::this_thread::sleep_for(std::chrono::milliseconds(KeyValueStore::OPEN_RETRY_MS + 50));
    store->Save();
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'LEVEL'"), "31");
    EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'PEARL'"), "7");
    // The good news is logged at level Error too, otherwise it would not be in this list.
    EXPECT_NE(errors.back().find("can be written again"), std::string::npos) << errors.back();
    EXPECT_TRUE(store->saveProblem().empty());
}

TEST_F(KeyValueStoreTest, SaveThatCannotLockKeepsChangesAndRetries) {
    // Unlike the test before, the store is opened and has saved while the lock was free, so only
    // single saves fail later and no retry interval has to pass before the next one works.
    auto store = KeyValueStore::Open(path);
    store->SetInt("kept", 1);
    store->Save();
    {
        RawDb holder(path);
        holder.Exec("BEGIN IMMEDIATE");  // another process holding the write lock past the busy timeout
        store->SetInt("kept", 2);
        store->Save();  // returns at once: the frame that saves does not wait for the lock
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->saveProblem(), "another process holds the save's write lock");
        // A second failed save for the same reason, there to show that the message is not
        // repeated.
        store->Save();
        ASSERT_EQ(errors.size(), 1u) << "said once, not at every frame";
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        holder.Exec("ROLLBACK");
    }
    store->Save();  // the very next frame's save goes through
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(store->saveProblem().empty());
    EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'kept'"), "2");
}

// The last save of a run waits for another process's lock, then says what it could not write; the
// store's teardown does not try again behind that message's back.
TEST_F(KeyValueStoreTest, LastSaveThatWaitedInVainIsTheRunsFinalWord) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("LEVEL", 5);
    // Puts 5 in the file as the value to fall back on, so the final check can tell whether the
    // later 6 was ever written.
    ASSERT_TRUE(store->SaveBeforeExit());
    {
        RawDb holder(path);
        holder.Exec("BEGIN IMMEDIATE");
        store->SetInt("LEVEL", 6);
        EXPECT_FALSE(store->SaveBeforeExit());
        EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"LEVEL"});
        holder.Exec("ROLLBACK");
    }
    // The lock is free by now, so a destructor that tried again would succeed and write 6. Finding
    // 5 afterwards proves that it doesn't try.
    store.reset();
    EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'LEVEL'"), "5");
}

// A writer killed in the middle of a burst of saves: every save it reported as done is in the file,
// each save is all-or-nothing, and the file is sound.
TEST_F(KeyValueStoreTest, StoreSurvivesAWriterKilledMidBurst) {
    // The rounds share one file on purpose: each new writer starts from what the killed one left
    // behind.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            auto store = KeyValueStore::Open(path);
            // Counting on from the stored value keeps the counter rising from round to round, so a
            // value lost in a later round can't be hidden by one from an earlier round.
            const int start = store->GetInt("counter", 0);
            for (int i = start + 1; i < start + 1000000; ++i) {
                // Three keys that depend on the same i go into one save. If a save could be
                // written in part, they would disagree after the kill.
                store->SetInt("counter", i);
                store->SetString("counterText", std::to_string(i));
                store->SetInt("slot" + std::to_string(i % 40), i);
                store->Save();
                // The number is sent only after its save has gone through, so whatever the parent
                // reads is a promise the file must keep. Four bytes are written to a pipe in one
                // piece, so the kill can't leave half a number.
                if (store->HasPendingChanges() || ::write(fds[1], &i, sizeof i) != sizeof i) break;
            }
            ::_exit(3);  // only reached if the parent never kills us
        }
        ::close(fds[1]);
        // The parent's own write end has to be closed by now, or the read loop after the kill
        // would never see the end of the pipe.
        int reported = 0;
        int value = 0;
        // Blocks until the first save is reported, so the kill can't land before the child has
        // written anything.
        ASSERT_EQ(::read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));  // writing now
        // Waits of 2, 5, 8, 11, 14 and 17 ms make the kill fall at different points of the burst.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + 3 * round));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status));
        // Starts from the number already read; the loop that follows empties the pipe, so the last
        // report sent before the kill is the one that counts.
        reported = value;
        while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
        ::close(fds[0]);

        {
            RawDb raw(path);
            EXPECT_EQ(raw.QueryOne("PRAGMA integrity_check"), "ok");
        }
        auto store = KeyValueStore::Open(path);
        EXPECT_TRUE(store->recoveryNote().empty());
        const int counter = store->GetInt("counter", -1);
        // The counter may be ahead of the last report, because the kill can fall between a
        // finished save and its report. It must never be behind.
        EXPECT_GE(counter, reported);
        EXPECT_EQ(store->GetString("counterText"), std::to_string(counter));
        // The three keys must come from the same save: with a counter of 1234, counterText is
        // "1234" and slot34 holds 1234, since 1234 % 40 = 34.
        EXPECT_EQ(store->GetInt("slot" + std::to_string(counter % 40)), counter);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// ---------------------------------------------------------------------------------------------------------
// Damaged files

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // One way to spoil the file: damage is handed the save's path, with the folder there and
    // empty, and reasonPart is a piece of the text that the recovery note must contain.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        const char* reasonPart;
    };
    // The fixed seed makes the same bytes on every run, so a failure can be repeated.
    auto garbage = [](size_t n, unsigned seed) {
        std::mt19937 rng(seed);
        std::string bytes(n, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        return bytes;
    };
    const Case cases[] = {
        {"garbage bytes", [&](const std::string& p) { WriteFile(p, garbage(8192, 1)); }, "not a database"},
        {"a text file", [](const std::string& p) { WriteFile(p, "LEVEL=5\nPEARL=100\n"); }, "not a database"},
        {"pages overwritten",
         [&](const std::string& p) {
             {
                 // The store saves when this scope ends, and closing the last connection moves the
                 // journal's content into the main file. Without the scope, the bytes read next
                 // could lack most of the rows.
                 auto store = KeyValueStore::Open(p);
                 for (int i = 0; i < 400; ++i)
                     store->SetString("k" + std::to_string(i), std::string(50, 'v'));
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 4096u * 4);
             // Overwrites bytes 4096 to 12287 and leaves the start intact, so the file still looks
             // like a database and the damage has to be found further in.
             bytes.replace(4096, 4096u * 2, garbage(4096u * 2, 2));  // keep the header page
             WriteFile(p, bytes);
         },
         ""},
        {"another program's database",
         [](const std::string& p) {
             // A sound database, but not a save. The store must not add its table to it, so it is
             // moved aside like a damaged one, and the note names the foreign table.
             RawDb raw(p);
             raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
         },
         "another program (scores)"},
        {"a layout from another version",
         [](const std::string& p) {
             RawDb raw(p);
             raw.Exec(
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, i INTEGER, f REAL, s TEXT);"
                 "PRAGMA user_version = 9");
         },
         "version 9"},
        {"kv table with other columns",
         [](const std::string& p) {
             RawDb raw(p);
             // Here the note has to blame the columns and not the version number.
             raw.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT); PRAGMA user_version = 1");
         },
         "unexpected columns"},
        {"more keys than any save holds",
         [](const std::string& p) {
             { KeyValueStore::Open(p)->SetInt("LEVEL", 12); }
             RawDb raw(p);
             // Rows are counted at ROW_COST bytes each, so this many short ones go past the
             // store's size limit by 1000 rows without a single long text.
             const size_t rows = KeyValueStore::MAX_STORE_BYTES / KeyValueStore::ROW_COST + 1000;
             raw.Exec("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " +
                      std::to_string(rows) + ") INSERT INTO kv SELECT 'junk' || x, 1, x, NULL, NULL FROM n");
         },
         "more than 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the file moved aside in the case before, so that exactly one is expected
        // each time.
        fs::remove_all(fs::path(path).parent_path());
        fs::create_directories(fs::path(path).parent_path());
        c.damage(path);
        // Read before the store opens the path, since afterwards a fresh database stands there.
        const std::string damagedBytes = ReadFile(path);
        errors.clear();

        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store->persistent());
        EXPECT_TRUE(store->Keys().empty());

        const auto moved = CorruptFiles();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(std::regex_match(moved[0], std::regex(".*/save\\.db\\.corrupt-[0-9]+")));
        EXPECT_EQ(ReadFile(moved[0]), damagedBytes);  // moved untouched, for a person to look at
        const std::string& note = store->recoveryNote();
        EXPECT_NE(note.find(path), std::string::npos) << note;
        EXPECT_NE(note.find(moved[0]), std::string::npos) << note;
        EXPECT_NE(note.find(c.reasonPart), std::string::npos) << note;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], note);

        // The fresh file works and is reused without complaint next time.
        store->SetInt("LEVEL", 1);
        // Destroying the store saves LEVEL and closes the file before it is opened again.
        store.reset();
        auto again = KeyValueStore::Open(path);
        EXPECT_TRUE(again->recoveryNote().empty());
        EXPECT_EQ(again->GetInt("LEVEL"), 1);
        EXPECT_EQ(CorruptFiles().size(), 1u);
    }
}

TEST_F(KeyValueStoreTest, SecondDamageInOneSecondGetsItsOwnName) {
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, "first damaged file, not a database at all.........");
    auto first = KeyValueStore::Open(path);
    // Closes the fresh database that replaced the first damaged file, so that the second one is
    // written over a file no longer in use.
    first.reset();
    WriteFile(path, "second damaged file, not a database either........");
    auto second = KeyValueStore::Open(path);
    EXPECT_FALSE(second->recoveryNote().empty());
    const auto moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 2u);
    // The folder is listed in no fixed order, so the test only asks that the two contents differ:
    // the second move must not have overwritten the first.
    EXPECT_NE(ReadFile(moved[0]), ReadFile(moved[1]));
}

TEST_F(KeyValueStoreTest, RowOfUnknownTypeReadsAsAbsentAndTheRestLoads) {
    // The temporary store is destroyed at the end of the statement, and that saves the row and
    // closes the file before the raw connection edits it.
    KeyValueStore::Open(path)->SetInt("good", 1);
    RawDb(path).Exec("INSERT INTO kv(key, type, i) VALUES('odd', 42, 1)");
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->recoveryNote().empty());
    EXPECT_EQ(store->GetInt("good"), 1);
    EXPECT_FALSE(store->HasKey("odd"));
    // The strange row is reported once and is no reason to move the file aside, as the empty
    // recovery note shows.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"odd\""), std::string::npos) << errors[0];
}

TEST_F(KeyValueStoreTest, HandEditedValuesAreSaidByKeyAndReadSafely) {
    KeyValueStore::Open(path)->SetInt("good", 1);
    struct Case {
        const char* name;
        const char* row;  // the values of (key, type, i, f, s)
        bool present;
        int asInt;  // GetInt(key, -1)
        const char* says;
    };
    // A value of the wrong kind makes the key absent, while an integer that is merely too large is
    // kept at the nearest end: 99999999999 reads as 2147483647. In the last row the key itself
    // holds an escape character and a line break, which must appear as \x1b and \x0a so that the
    // log line stays a single harmless line.
    const Case cases[] = {
        {"a text for an integer", "'k', 1, 'abc', NULL, NULL", false, -1,
         "key \"k\" holds a text where an integer belongs; it reads as absent"},
        {"bytes for an integer", "'k', 1, x'00ff', NULL, NULL", false, -1, "holds bytes where an integer"},
        {"no integer", "'k', 1, NULL, NULL, NULL", false, -1, "holds nothing where an integer belongs"},
        {"beyond 32 bits", "'k', 1, 99999999999, NULL, NULL", true, INT_MAX,
         "holds 99999999999, beyond 32 bits; it reads as 2147483647"},
        {"below 32 bits", "'k', 1, -99999999999, NULL, NULL", true, INT_MIN, "it reads as -2147483648"},
        {"a text for a float", "'k', 2, NULL, 'x', NULL", false, -1, "holds a text where a number belongs"},
        {"no text", "'k', 3, NULL, NULL, NULL", false, -1, "holds no text; it reads as absent"},
        {"a key with control bytes", "char(27) || '[2J\n', 9, NULL, NULL, NULL", false, -1,
         "key \"\\x1b[2J\\x0a\" has unknown type 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the odd row of the case before, so each open has one to report. The edit happens
        // while no store is open on the file.
        RawDb(path).Exec(std::string("DELETE FROM kv WHERE key != 'good'; INSERT INTO kv VALUES(") + c.row +
                         ")");
        errors.clear();
        auto store = KeyValueStore::Open(path);
        EXPECT_EQ(store->GetInt("good"), 1);
        EXPECT_EQ(store->HasKey("k"), c.present);
        EXPECT_EQ(store->GetInt("k", -1), c.asInt);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
    // A save with a thousand such rows names ten and counts the rest.
    std::string many = "DELETE FROM kv WHERE key != 'good'";
    for (int i = 0; i < 1000; ++i)
        many += "; INSERT INTO kv VALUES('k" + std::to_string(i) + "', 1, 'x', NULL, NULL)";
    RawDb(path).Exec(many);
    errors.clear();
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("good"), 1);
    // Ten messages name a key each and the eleventh counts the other 990, so a badly spoiled file
    // can't flood the log.
    ASSERT_EQ(errors.size(), 11u);
    EXPECT_NE(errors.back().find("990 more such keys not named"), std::string::npos) << errors.back();
}

// ---------------------------------------------------------------------------------------------------------
// Texts too long for a save

TEST_F(KeyValueStoreTest, TooLongTextsAndKeysReadAsAbsentAndLeaveTheFileWithoutBeingRead) {
    constexpr size_t LIMIT = KeyValueStore::MAX_TEXT_BYTES;
    // Exactly as long as allowed. Together with the text one byte longer, this pins down on which
    // side of the limit the refusal starts.
    const std::string atLimit(LIMIT, 'a');
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("LEVEL", 7);
        store->SetString("atLimit", atLimit);
        store->SetString("note", "short");
    }
    // Hand-edited rows: texts just over the limit and far over it, a key over it, and an integer row
    // with a long text in the column it does not use (the integer still counts).
    {
        RawDb raw(path);
        sqlite3_stmt* insert = nullptr;
        // Bound parameters, because the texts run to 32 MiB and would be unwieldy inside a
        // statement. The row is written past the store's setters, which refuse such lengths.
        ASSERT_EQ(
            sqlite3_prepare_v2(raw.db, "INSERT INTO kv VALUES(?1, ?2, ?3, NULL, ?4)", -1, &insert, nullptr),
            SQLITE_OK);
        auto row = [&](const std::string& key, int type, int i, const std::string& s) {
            // SQLITE_TRANSIENT makes SQLite take its own copy. The bindings outlive the reset,
            // while the strings passed in are gone after the call.
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, type);
            sqlite3_bind_int(insert, 3, i);
            sqlite3_bind_text(insert, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(raw.db);
            // A statement must be reset before it can run with new values.
            sqlite3_reset(insert);
        };
        row("justOver", 3, 0, std::string(LIMIT + 1, 'b'));
        row("farOver", 3, 0, std::string(32 * LIMIT, 'c'));
        row(std::string(LIMIT + 1, 'k'), 1, 5, "");
        row("PEARL", 1, 9, std::string(2 * LIMIT, 'd'));
        sqlite3_finalize(insert);
    }

    sqlite3_int64 current = 0;
    sqlite3_int64 peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &peak, 1);  // restart SQLite's peak count
    auto store = KeyValueStore::Open(path);
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &peak, 0);
    // The peak stays 0 when SQLite keeps no memory statistics, and then there is nothing to
    // compare. Otherwise it must stay under 16 MiB, half the size of the far-over text, which
    // shows that its length was checked without loading it.
    if (peak > 0) {
        EXPECT_LT(peak, static_cast<sqlite3_int64>(16 * LIMIT)) << "the far-over text was read";
    }

    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->recoveryNote().empty()) << "the file is not damaged";
    // PEARL stays although its row holds a 2 MiB text: that text is in a column an integer does
    // not use.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"LEVEL", "PEARL", "atLimit", "note"}));
    EXPECT_EQ(store->GetInt("LEVEL"), 7);
    EXPECT_EQ(store->GetInt("PEARL"), 9);
    EXPECT_EQ(store->GetString("atLimit"), atLimit);
    EXPECT_EQ(store->GetString("note"), "short");
    EXPECT_EQ(store->GetString("justOver", "default"), "default");
    EXPECT_FALSE(store->HasKey("farOver"));

    const std::string over =
        "holds more than 1 MiB (1048576 bytes), the longest text a save may hold; it reads as absent";
    // The list is compared whole, so order counts too: long texts in key order, then the row whose
    // key can't be shown, then the total. That row is named by number: three saved rows and the
    // two long texts come before it, which makes it 6.
    const std::vector<std::string> said = {
        "Store " + path + ": key \"farOver\" " + over,
        "Store " + path + ": key \"justOver\" " + over,
        "Store " + path +
            ": row 6 has a key of more than 1 MiB (1048576 bytes), the longest text a save may "
            "hold; the row reads as absent",
        "Store " + path + ": 3 rows too long to read taken out of the file; the rest of the save is kept",
    };
    EXPECT_EQ(errors, said);

    // The rest of the save is in the file as it was; the long rows and their pages are gone.
    {
        RawDb raw(path);
        EXPECT_EQ(raw.QueryOne("SELECT group_concat(key) FROM (SELECT key FROM kv ORDER BY key)"),
                  "LEVEL,PEARL,atLimit,note");
        EXPECT_EQ(raw.QueryOne("SELECT length(s) FROM kv WHERE key = 'atLimit'"), std::to_string(LIMIT));
        EXPECT_EQ(raw.QueryOne("SELECT length(s) FROM kv WHERE key = 'PEARL'"), std::to_string(2 * LIMIT));
        // No free pages means that the space of the removed rows was given back and the file
        // shrank, rather than keeping holes of that size.
        EXPECT_EQ(raw.QueryOne("PRAGMA freelist_count"), "0");
        EXPECT_EQ(raw.QueryOne("PRAGMA integrity_check"), "ok");
    }
    store.reset();
    errors.clear();
    // The long rows were taken out at the previous open, so this one has nothing left to report.
    EXPECT_EQ(KeyValueStore::Open(path)->GetString("atLimit"), atLimit);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(KeyValueStoreTest, SettersRefuseKeysAndTextsTooLongToReadBack) {
    constexpr size_t LIMIT = KeyValueStore::MAX_TEXT_BYTES;
    const std::string longKey(LIMIT + 1, 'k');
    auto store = KeyValueStore::Open(path);
    store->SetString("note", "kept");
    // Three refused writes, as from a game that sets the value every frame, must lead to one
    // message.
    for (int frame = 0; frame < 3; ++frame) store->SetString("note", std::string(LIMIT + 1, 'x'));
    // The same overlong key through two different setters also counts as one key to report.
    store->SetInt(longKey, 1);
    store->SetFloat(longKey, 1);
    store->SetString("edge", std::string(LIMIT, 'e'));
    store->Save();
    EXPECT_EQ(store->GetString("note"), "kept");
    EXPECT_FALSE(store->HasKey(longKey));
    // LIMIT + 1 is 1048577. The key is cut to its first 64 characters in the message, so that the
    // log doesn't receive a megabyte of it.
    const std::vector<std::string> said = {
        "Store " + path +
            ": key \"note\" not written: its text is 1048577 bytes long, more than the 1048576 bytes a save "
            "may "
            "hold; the key keeps its value",
        "Store " + path + ": key \"" + std::string(64, 'k') +
            "...\" not written: the key is 1048577 bytes long, more than the 1048576 bytes a save may hold; "
            "the "
            "key keeps its value",
    };
    EXPECT_EQ(errors, said) << "each key is said once";
    store.reset();
    auto reopened = KeyValueStore::Open(path);
    EXPECT_EQ(reopened->GetString("note"), "kept");
    EXPECT_EQ(reopened->GetString("edge").size(), LIMIT);
    // Opening again adds no message, so nothing too long has reached the file.
    EXPECT_EQ(errors.size(), said.size());
}

TEST_F(KeyValueStoreTest, UnusableLocationKeepsValuesInMemory) {
    fs::create_directories(dir + "/data");
    // An ordinary file sits where a folder is needed, so the save's folder can't be created,
    // whatever rights the user has.
    WriteFile(dir + "/data/blocker", "a file where the folder should be");
    const std::string blocked = dir + "/data/blocker/save.db";
    auto store = KeyValueStore::Open(blocked);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->path(), blocked);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(blocked), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("memory"), std::string::npos) << errors[0];

    store->SetInt("LEVEL", 2);
    store->Save();
    EXPECT_EQ(store->GetInt("LEVEL"), 2);
    // Kept, so that the exit can say what was not saved.
    EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"LEVEL"});
    // Must report failure: the value lives in memory alone and is lost when the program ends.
    EXPECT_FALSE(store->SaveBeforeExit());
    // The store must not remove or overwrite what stands in its way.
    EXPECT_EQ(ReadFile(dir + "/data/blocker"), "a file where the folder should be");

    // A folder where the file should be is not damage: it is left alone.
    fs::create_directories(path);
    errors.clear();
    auto onFolder = KeyValueStore::Open(path);
    EXPECT_FALSE(onFolder->persistent());
    EXPECT_TRUE(onFolder->recoveryNote().empty());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(errors.size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------
// A sound save that cannot be written: a full disk, a read-only disk, a file of another user

enum class Unwritable { FullDisk, ReadOnlyDisk, OtherUsersFile };
// One obstacle to writing. The name becomes part of the test's name, and problem is compared with
// saveProblem() word for word.
struct UnwritableCase {
    const char* name;
    Unwritable kind;
    const char* problem;  // what saveProblem() says
};

// Runs the same story against each obstacle: a good save is read, played on, kept in memory, and
// written once the obstacle is gone.
class UnwritableSaveTest : public KeyValueStoreTest, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    /// Level 5 and 32 pearls saved, as a player left them.
    void SaveLevelFive() const {
        // There is no call to Save: the store writes its values when it is destroyed at the end of
        // this function.
        auto store = KeyValueStore::Open(path);
        store->SetInt("LEVEL", 5);
        store->SetInt("PEARL", 32);
        store->SetInt("FISH_BUY0", 1);
    }
    /// Opens the store on the unwritable file, plays on, and tries to save; what went wrong, or "".
    std::string PlayOn(const std::function<void()>& freeTheDisk) {
        // Failures are collected as text instead of through EXPECT, because one case runs this
        // under RunAsNobody and gets its outcome back as a string.
        std::string wrong;
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) wrong += what + "; ";
        };
        auto store = KeyValueStore::Open(path);
        expect(store->GetInt("LEVEL") == 5 && store->GetInt("PEARL") == 32,
               "opened on level " + std::to_string(store->GetInt("LEVEL")) + " with " +
                   std::to_string(store->GetInt("PEARL")) + " pearls");
        expect(store->saveProblem() == GetParam().problem, "the problem is \"" + store->saveProblem() + "\"");
        expect(store->recoveryNote().empty(), "the file was treated as damaged: " + store->recoveryNote());
        // The message must name the real obstacle and use no word that suggests damage, since the
        // file is sound and the player should not give it up.
        for (const std::string& e : errors) {
            expect(
                e.find("progress cannot be saved: " + std::string(GetParam().problem)) != std::string::npos,
                "unexpected message: " + e);
            for (const char* alarming : {"damaged", "corrupt", "integrity", "I/O error"})
                expect(e.find(alarming) == std::string::npos, "the message suggests damage: " + e);
        }
        expect(errors.size() == 1, std::to_string(errors.size()) + " messages at open");
        store->SetInt("LEVEL", 6);
        // The file already holds 1 for this key. Writing the same value must not list it as
        // unsaved, which is why LEVEL alone is expected below.
        store->SetInt("FISH_BUY0", 1);  // as the game does at every start: the same value, nothing lost
        store->Save();
        expect(store->GetInt("LEVEL") == 6, "the run's level is not kept in memory");
        expect(store->UnsavedKeys() == std::vector<std::string>{"LEVEL"},
               "the unsaved keys are not LEVEL alone");
        // SavedInt answers from what the file holds, still 5, while GetInt gives the run's 6.
        expect(store->SavedInt("LEVEL") == 5, "SavedInt says " + std::to_string(store->SavedInt("LEVEL")));
        expect(!store->SaveBeforeExit(), "the last save claims to have saved");
        // An empty function means that the obstacle stays, as for the file of another user; the
        // part about recovering is then left out.
        if (freeTheDisk) {
            freeTheDisk();
            std::this_thread::sleep_for(std::chrono::milliseconds(KeyValueStore::OPEN_RETRY_MS + 50));
            store->Save();
            expect(store->persistent() && store->UnsavedKeys().empty() && store->saveProblem().empty(),
                   "not saved once the disk could take it: " + store->saveProblem());
        }
        return wrong;
    }
};

TEST_P(UnwritableSaveTest, IsReadPlayedOnAndSavedOnceTheDiskTakesIt) {
    const std::string folder = fs::path(path).parent_path().string();
    fs::create_directories(folder);
    std::string why;
    // Declared outside the switch so that the mount lasts through the checks after it.
    std::unique_ptr<TestMount> mount;
    std::string wrong;
    switch (GetParam().kind) {
        case Unwritable::FullDisk:
            // 1 << 20 bytes, a disk of 1 MiB, is quick to fill. It has to be mounted before the
            // save is made, or it would hide the file beneath it.
            mount = TestMount::Tmpfs(folder, 1 << 20, why);
            if (!mount) GTEST_SKIP() << why;
            SaveLevelFive();
            ASSERT_TRUE(TestMount::FillUp(folder));
            wrong = PlayOn([&] { fs::remove(folder + "/filler"); });
            EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'LEVEL'"), "6");
            break;
        case Unwritable::ReadOnlyDisk:
            SaveLevelFive();
            // The reverse order of the case above: the save must be written while the disk still
            // takes writes.
            mount = TestMount::ReadOnly(folder, why);
            if (!mount) GTEST_SKIP() << why;
            // Releasing the mount object lifts the read-only mount, after which the same folder
            // can be written again.
            wrong = PlayOn([&] { mount.reset(); });
            EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'LEVEL'"), "6");
            break;
        case Unwritable::OtherUsersFile: {
            SaveLevelFive();
            // mkdtemp makes a folder that only its owner can enter. These modes let the other user
            // get to the file and read it, but not write it, so the open succeeds and the save
            // fails.
            fs::permissions(dir, fs::perms(0755));
            fs::permissions(folder, fs::perms(0755));
            fs::permissions(path, fs::perms(0644));
            std::optional<std::string> result = RunAsNobody([&] { return PlayOn({}); }, why);
            if (!result) GTEST_SKIP() << why;
            wrong = *result;
            // The obstacle never goes away in this case, so the file must still hold the 5 it was
            // given before.
            EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'LEVEL'"), "5");
            break;
        }
    }
    EXPECT_EQ(wrong, "");
    // A file that can't be written is not a damaged one: nothing may have been moved aside.
    EXPECT_TRUE(CorruptFiles().empty());
}

// The disk fills while the game runs: the save that cannot be written says why once, keeps the changes,
// and writes them when there is room again.
TEST_F(KeyValueStoreTest, DiskThatFillsDuringTheRunKeepsTheChangesUntilThereIsRoom) {
    const std::string folder = fs::path(path).parent_path().string();
    fs::create_directories(folder);
    std::string why;
    auto disk = TestMount::Tmpfs(folder, 1 << 20, why);
    if (!disk) GTEST_SKIP() << why;
    auto store = KeyValueStore::Open(path);
    // Saved while there is still room, so that the file holds a 5 that the later failure must
    // leave alone.
    store->SetInt("LEVEL", 5);
    store->Save();
    ASSERT_TRUE(store->UnsavedKeys().empty());
    ASSERT_TRUE(TestMount::FillUp(folder));
    store->SetInt("LEVEL", 6);
    store->SetString("note", std::string(200000, 'n'));  // more than the journal has room for
    store->Save();
    store->Save();
    EXPECT_EQ(store->saveProblem(), "the disk is full");
    // Both changes are still waiting: the save failed as a whole, and the small LEVEL was not
    // written without the large note.
    EXPECT_EQ(store->UnsavedKeys(), (std::vector<std::string>{"LEVEL", "note"}));
    EXPECT_EQ(store->SavedInt("LEVEL"), 5);
    EXPECT_FALSE(store->SaveBeforeExit());
    ASSERT_EQ(errors.size(), 1u) << "said once";
    EXPECT_NE(errors[0].find("progress cannot be saved now: the disk is full"), std::string::npos)
        << errors[0];

    fs::remove(folder + "/filler");
    // Works right after the space is freed, without waiting for a retry interval, because the
    // store was opened for writing long before the disk filled up.
    EXPECT_TRUE(store->SaveBeforeExit());
    EXPECT_TRUE(store->saveProblem().empty());
    EXPECT_EQ(RawDb(path).QueryOne("SELECT i FROM kv WHERE key = 'LEVEL'"), "6");
}

// The last argument names each run after its case. GoogleTest accepts only letters, digits and
// underscores there, so the names must have no spaces.
INSTANTIATE_TEST_SUITE_P(Disks, UnwritableSaveTest,
                         ::testing::Values(UnwritableCase{"FullDisk", Unwritable::FullDisk,
                                                          "the disk is full"},
                                           UnwritableCase{"ReadOnlyDisk", Unwritable::ReadOnlyDisk,
                                                          "the disk is mounted read-only"},
                                           UnwritableCase{"OtherUsersFile", Unwritable::OtherUsersFile,
                                                          "this user may not write the save file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
