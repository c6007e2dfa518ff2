// The save store's values as a hand-edited or damaged save.db may hold them: rows of any type code,
// integers beyond 32 bits, NaN and infinite floats, texts with any bytes, a wrong layout version. The
// bytes build a real SQLite database; the store reads it, every key is read back through each getter,
// one is written and saved.
//
// Opening a store file costs about fifteen SQL statements (quick check, layout check, WAL switch),
// the same for every input, and took 97% of the time. So every input's rows go through the store's
// own reader on one connection kept for the run (KeyValueStore::ReadFrom), and one input in sixteen is
// instead written out and opened as the game opens its file. SQLite's files live
// in memory for that (a small VFS below, the default while an input runs): on disk an input cost about
// 300 system calls and 3 ms. A wrong layout version sends the store to move the file aside with real
// renames, so those inputs use a real file in a folder of this process, emptied after each input.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

struct Bytes {
    const uint8_t* p;
    size_t n;
    template <class T>
    T Take() {
        T v{};
        size_t k = n < sizeof(T) ? n : sizeof(T);
        std::memcpy(&v, p, k);
        p += k;
        n -= k;
        return v;
    }
    std::string Text(size_t max) {
        size_t len = Take<uint8_t>() % (max + 1);
        if (len > n) len = n;
        std::string s(reinterpret_cast<const char*>(p), len);
        p += len;
        n -= len;
        return s;
    }
};

// ---- The in-memory file system: files by name, shared-memory regions (the WAL index) by database ----
namespace memfs {

std::map<std::string, std::shared_ptr<std::string>> files;
std::map<std::string, std::vector<std::unique_ptr<char[]>>> shm;
int tempCount = 0;

struct Handle {
    sqlite3_file base;  // first, so SQLite's pointer is ours
    std::shared_ptr<std::string> bytes;
    std::string name;
    bool deleteOnClose = false;
};
Handle& H(sqlite3_file* f) {
    return *reinterpret_cast<Handle*>(f);
}

int Close(sqlite3_file* f) {
    if (H(f).deleteOnClose) files.erase(H(f).name);
    H(f).~Handle();
    return SQLITE_OK;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    const std::string& b = *H(f).bytes;
    const size_t from = static_cast<size_t>(offset), want = static_cast<size_t>(amount);
    const size_t have = from < b.size() ? std::min(want, b.size() - from) : 0;
    if (have) std::memcpy(out, b.data() + from, have);
    if (have == want) return SQLITE_OK;
    std::memset(static_cast<char*>(out) + have, 0, want - have);
    return SQLITE_IOERR_SHORT_READ;
}
int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    std::string& b = *H(f).bytes;
    const size_t end = static_cast<size_t>(offset) + static_cast<size_t>(amount);
    if (b.size() < end) b.resize(end);
    std::memcpy(b.data() + offset, in, static_cast<size_t>(amount));
    return SQLITE_OK;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    H(f).bytes->resize(static_cast<size_t>(size));
    return SQLITE_OK;
}
int Sync(sqlite3_file*, int) {
    return SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(H(f).bytes->size());
    return SQLITE_OK;
}
int Lock(sqlite3_file*, int) {
    return SQLITE_OK;
}
int CheckReservedLock(sqlite3_file*, int* out) {
    *out = 0;
    return SQLITE_OK;
}
int FileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}
int SectorSize(sqlite3_file*) {
    return 4096;
}
int DeviceCharacteristics(sqlite3_file*) {
    return 0;
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    auto& regions = shm[H(f).name];
    while (extend && regions.size() <= static_cast<size_t>(region)) {
        regions.emplace_back(new char[static_cast<size_t>(size)]());
    }
    *out =
        static_cast<size_t>(region) < regions.size() ? regions[static_cast<size_t>(region)].get() : nullptr;
    return SQLITE_OK;
}
int ShmLock(sqlite3_file*, int, int, int) {
    return SQLITE_OK;
}
void ShmBarrier(sqlite3_file*) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (deleteFlag) shm.erase(H(f).name);
    return SQLITE_OK;
}

const sqlite3_io_methods IO = {2,
                               Close,
                               Read,
                               Write,
                               Truncate,
                               Sync,
                               FileSize,
                               Lock,
                               Lock,
                               CheckReservedLock,
                               FileControl,
                               SectorSize,
                               DeviceCharacteristics,
                               ShmMap,
                               ShmLock,
                               ShmBarrier,
                               ShmUnmap,
                               nullptr,
                               nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    std::string key = name ? name : "temp-" + std::to_string(++tempCount);
    auto it = files.find(key);
    if (it == files.end()) {
        if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        it = files.emplace(key, std::make_shared<std::string>()).first;
    }
    Handle* h = new (f) Handle();
    h->bytes = it->second;
    h->name = key;
    h->deleteOnClose = !name || (flags & SQLITE_OPEN_DELETEONCLOSE);
    h->base.pMethods = &IO;
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
}
int Delete(sqlite3_vfs*, const char* name, int) {
    files.erase(name);
    return SQLITE_OK;
}
int Access(sqlite3_vfs*, const char* name, int, int* out) {
    *out = files.count(name) ? 1 : 0;
    return SQLITE_OK;
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    std::snprintf(out, static_cast<size_t>(n), "%s", name);
    return SQLITE_OK;
}
void* DlOpen(sqlite3_vfs*, const char*) {
    return nullptr;
}
void DlError(sqlite3_vfs*, int n, char* out) {
    std::snprintf(out, static_cast<size_t>(n), "no extensions");
}
void (*DlSym(sqlite3_vfs*, void*, const char*))(void) {
    return nullptr;
}
void DlClose(sqlite3_vfs*, void*) {}
int Randomness(sqlite3_vfs*, int n, char* out) {
    for (int i = 0; i < n; ++i) out[i] = static_cast<char>(i * 131 + 7);
    return n;
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return microseconds;  // nothing here ever waits on a lock
}
int CurrentTime(sqlite3_vfs*, double* day) {
    *day = 2461042.0;  // 1 January 2026, as a Julian day
    return SQLITE_OK;
}
int LastError(sqlite3_vfs*, int, char*) {
    return 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* ms) {
    *ms = 2461042LL * 86400000LL;
    return SQLITE_OK;
}

sqlite3_vfs vfs = {2,       sizeof(Handle), 512,       nullptr,          "reefbite-fuzz-memory",
                   nullptr, Open,           Delete,    Access,           FullPathname,
                   DlOpen,  DlError,        DlSym,     DlClose,          Randomness,
                   Sleep,   CurrentTime,    LastError, CurrentTimeInt64, nullptr,
                   nullptr, nullptr};

/// Makes the memory file system SQLite's default while it lives; the one before comes back after.
struct AsDefault {
    sqlite3_vfs* before = sqlite3_vfs_find(nullptr);
    AsDefault() {
        files.clear();
        shm.clear();
        sqlite3_vfs_register(&vfs, 1);
    }
    ~AsDefault() {
        sqlite3_vfs_register(before, 1);
        files.clear();
        shm.clear();
    }
};

}  // namespace memfs

/// The folder of the real files (in /dev/shm when it exists), removed when the fuzzer exits.
struct Folder {
    std::string path;
    Folder() {
        std::error_code ec;
        const std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        path = base + "/reefbite_fuzz_store_" + std::to_string(::getpid());
        std::filesystem::create_directories(path, ec);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    /// Removes every file of the last input, the moved-aside copies of a damaged file among them.
    void Empty() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
};

/// Builds each input's rows on one in-memory connection kept for the whole run, with statements
/// prepared once: the rows replace the last input's in one transaction. File() makes a whole save file
/// instead, from a fresh copy of an empty store file, so its bytes depend on the input alone.
class Builder {
public:
    Builder() {
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                        nullptr);
        sqlite3_exec(
            db,
            "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, i INTEGER, f REAL,"
            " s TEXT) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        empty = Serialized();
        for (auto [sql, stmt] :
             {std::pair{"BEGIN", &begin}, std::pair{"COMMIT", &commit}, std::pair{"DELETE FROM kv", &clear},
              std::pair{"INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3, ?4, ?5)", &insert}}) {
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        }
    }
    ~Builder() {
        for (sqlite3_stmt* stmt : {begin, commit, clear, insert}) sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    /// The input's rows on the builder's connection.
    template <class Fill>
    sqlite3* Rows(Fill&& fill) {
        Run(begin);
        Run(clear);
        fill(insert);
        Run(commit);
        return db;
    }
    /// The input's rows as a save file of the given layout version.
    template <class Fill>
    std::string File(int layoutVersion, Fill&& fill) {
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(empty.size()));
        std::memcpy(copy, empty.data(), empty.size());
        sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(empty.size()),
                            static_cast<sqlite3_int64>(empty.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(layoutVersion)).c_str(), nullptr, nullptr,
                     nullptr);
        Rows(fill);
        return Serialized();
    }

private:
    static void Run(sqlite3_stmt* stmt) {
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    std::string Serialized() {
        sqlite3_int64 n = 0;
        unsigned char* bytes = sqlite3_serialize(db, "main", &n, 0);
        std::string file(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
        sqlite3_free(bytes);
        return file;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt *begin = nullptr, *commit = nullptr, *clear = nullptr, *insert = nullptr;
    std::string empty;
};

}  // namespace

int reefbite_fuzz_store(const uint8_t* data, size_t size);
int reefbite_fuzz_store(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    engine::Debug::reportToStderr = false;
    static const Folder folder;
    static Builder builder;
    const std::string path = folder.path + "/save.db";
    Bytes in{data, size};
    const uint8_t version = in.Take<uint8_t>();
    // A wrong layout version is the one case where the store touches the file system itself.
    // One input in sixteen, by a hash of all its bytes (so that the fuzzer's mutations do not keep it
    // on one side), is opened as a file.
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    const bool onDisk = version >= 250, opened = onDisk || hash % 16 == 0;
    std::vector<std::string> keys;
    auto fill = [&](sqlite3_stmt* ins) {
        while (in.n > 0 && keys.size() < 64) {
            std::string key = in.Text(24);
            const int8_t type = in.Take<int8_t>();
            const int64_t i = in.Take<int64_t>();
            const double f = in.Take<double>();
            const uint8_t nulls = in.Take<uint8_t>();
            std::string s = in.Text(64);
            sqlite3_bind_text(ins, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(ins, 2, type % 6);
            if (nulls & 1)
                sqlite3_bind_null(ins, 3);
            else
                sqlite3_bind_int64(ins, 3, i);
            if (nulls & 2)
                sqlite3_bind_null(ins, 4);
            else
                sqlite3_bind_double(ins, 4, f);
            if (nulls & 4)
                sqlite3_bind_null(ins, 5);
            else
                sqlite3_bind_blob(ins, 5, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            keys.push_back(key);
        }
    };

    std::unique_ptr<memfs::AsDefault> inMemory;
    std::unique_ptr<engine::KeyValueStore> store;
    if (!opened) {
        store = engine::KeyValueStore::ReadFrom(builder.Rows(fill), path);
    } else if (onDisk) {
        folder.Empty();
        std::ofstream(path, std::ios::binary) << builder.File(version - 248, fill);
        store = engine::KeyValueStore::Open(path);
    } else {
        const std::string file = builder.File(1, fill);
        inMemory = std::make_unique<memfs::AsDefault>();
        memfs::files[path] = std::make_shared<std::string>(file);
        store = engine::KeyValueStore::Open(path);
    }
    for (const std::string& k : store->Keys()) {
        (void)store->GetInt(k, 7);
        (void)store->GetFloat(k, 7);
        (void)store->GetString(k, "d");
        (void)store->TypeOf(k);
    }
    for (const std::string& k : keys) (void)store->GetInt(k, -1);
    store->SetInt("LEVEL", store->GetInt("LEVEL") + (store->GetInt("LEVEL") < INT32_MAX ? 1 : 0));
    store->Save();
    store.reset();
    if (onDisk) folder.Empty();
    return 0;
}

#ifndef REEFBITE_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return reefbite_fuzz_store(data, size);
}
#endif
