// The save store's values as a hand-edited or damaged save.db may hold them: rows of any type code,
// integers beyond 32 bits, NaN and infinite floats, texts with any bytes, a wrong layout version. The
// bytes build a real SQLite file (in /dev/shm when it exists); the store opens it, every key is read
// back through each getter, one is written and saved.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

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

std::string Dir() {
    std::error_code ec;
    std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    return base + "/reefbite_fuzz_store_" + std::to_string(::getpid());
}

}  // namespace

int reefbite_fuzz_store(const uint8_t* data, size_t size);
int reefbite_fuzz_store(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    engine::Debug::reportToStderr = false;
    static const std::string dir = Dir();
    static bool made = std::filesystem::create_directories(dir);
    (void)made;
    const std::string path = dir + "/save.db";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);

    Bytes in{data, size};
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(
        db,
        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, i INTEGER, f REAL, s TEXT)"
        " WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    const uint8_t version = in.Take<uint8_t>();
    sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version < 250 ? 1 : version - 248)).c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3, ?4, ?5)", -1, &ins, nullptr);
    std::vector<std::string> keys;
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
    sqlite3_finalize(ins);
    sqlite3_close(db);

    auto store = engine::KeyValueStore::Open(path);
    for (const std::string& k : store->Keys()) {
        (void)store->GetInt(k, 7);
        (void)store->GetFloat(k, 7);
        (void)store->GetString(k, "d");
        (void)store->TypeOf(k);
    }
    for (const std::string& k : keys) (void)store->GetInt(k, -1);
    store->SetInt("LEVEL", store->GetInt("LEVEL") + (store->GetInt("LEVEL") < INT32_MAX ? 1 : 0));
    store->Save();
    return 0;
}

#ifndef REEFBITE_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return reefbite_fuzz_store(data, size);
}
#endif
