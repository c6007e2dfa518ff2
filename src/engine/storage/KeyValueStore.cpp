#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// Why a file past KeyValueStore::MAX_STORE_BYTES is not read.
std::string TooLargeReason() {
    return "its keys and texts hold more than " + std::to_string(KeyValueStore::MAX_STORE_BYTES >> 20) +
           " MiB, far more than any save of the game";
}

namespace fs = std::filesystem;

constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, i INTEGER, f REAL, s TEXT)"
    " WITHOUT ROWID";
constexpr const char* UPSERT_SQL =
    "INSERT INTO kv(key, type, i, f, s) VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key) DO UPDATE SET "
    "type = excluded.type, i = excluded.i, f = excluded.f, s = excluded.s";
constexpr const char* DELETE_SQL = "DELETE FROM kv WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM kv";
constexpr const char* EXPECTED_COLUMNS[] = {"key", "type", "i", "f", "s"};

/// True for the result codes that mean the file's bytes are not a sound database of ours, as opposed to
/// "cannot get at the file right now" (permissions, locks, I/O).
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

/// Steps a statement to its end, collecting the first column of each row as text.
int StepAll(sqlite3_stmt* stmt, std::vector<std::string>* rows) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows->emplace_back(text ? text : "");
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Runs one SQL statement and returns its result code, with the rows' first column in `rows`.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = StepAll(stmt, rows);
    sqlite3_finalize(stmt);
    return rc;
}

/// A path next to `base` that does not exist yet: base, then base-2, base-3, ...
std::string FreshName(const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

/// What an SQLite value that is not what its column should hold is, for messages.
const char* StorageName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "bytes";
        default:
            return "nothing";
    }
}

/// A key as a message may show it: printable ASCII, other bytes as \xNN, at most 64 of them.
std::string Printable(const std::string& key) {
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < key.size() && i < 64; ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    if (key.size() > 64) out += "...";
    return out;
}

bool SameFile(const std::string& path, dev_t dev, ino_t ino) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->filePath = path;
    store->OpenFile();
    return store;
}

std::string KeyValueStore::PathProblem(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) full = fs::absolute(path, ec);
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const size_t limit = vfs ? static_cast<size_t>(vfs->mxPathname) : 512;
    const size_t length = full.string().size() + std::strlen("-journal");
    if (length <= limit) return {};
    const size_t folderLimit = limit - (length - full.parent_path().string().size());
    return "the save's path " + full.string() + " is " + std::to_string(full.string().size()) +
           " bytes long, and SQLite, which keeps the save, takes file names of at most " +
           std::to_string(limit) +
           " bytes with its journal's suffix: use a data folder whose full path is at most " +
           std::to_string(folderLimit) + " bytes";
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::ReadFrom(sqlite3* db, const std::string& name) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->filePath = name;
    if (store->LoadRows(db) != SQLITE_OK) store->values.clear();
    return store;
}

KeyValueStore::~KeyValueStore() {
    // After a SaveBeforeExit with nothing changed since, the run's end has said what was not saved; a
    // last try here could make that wrong.
    if (!exitSaveTried) SaveBeforeExit();
    CloseFile();
    if (current == this) current = nullptr;
}

KeyValueStore* KeyValueStore::Current() {
    return current;
}
void KeyValueStore::SetCurrent(KeyValueStore* store) {
    current = store;
}

// ---------------------------------------------------------------------------------------------------------
// Opening and recovery

void KeyValueStore::OpenFile() {
    const std::string inMemory = "; progress is kept in memory for this run and will not be saved";
    if (filePath.empty()) {
        Debug::Report("Store: no file given" + inMemory);
        return;
    }
    if (const std::string problem = PathProblem(filePath); !problem.empty()) {
        Report("cannot be kept here: " + problem, inMemory);
        return;
    }
    std::error_code ec;
    const fs::path parent = fs::path(filePath).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec || !fs::is_directory(parent)) {
            Report("cannot create folder " + parent.string() + " (" +
                       (ec ? ec.message() : std::string("not a folder")) + ")",
                   inMemory);
            return;
        }
    }

    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Damaged) {
        MoveAside(reason);
        if (recovery.empty()) return;  // could not move it; MoveAside said why
        result = TryOpen(reason);
    }
    if (result == OpenResult::Ok) {
        sqlite3_busy_timeout(db, 0);  // from now on a save never waits on another process (see Save)
        Debug::Log("Store " + filePath + ": opened, " + std::to_string(values.size()) + " keys");
        return;
    }
    // The file cannot be written now: another process holds its write lock, the disk is full or
    // read-only, or it belongs to another user. Its values can still be read, so the run starts from
    // the saved progress; Save() keeps trying to open the file for writing and then writes what changed.
    CloseFile();
    values.clear();
    saveProblem_ = reason;
    if (!ReadSnapshot()) {
        Report("cannot be read (" + reason + ")", inMemory);
        return;
    }
    openPending = true;
    Report(
        "progress cannot be saved: " + reason,
        "; the saved progress is read and the game plays on; it is saved as soon as the file can be written");
}

void KeyValueStore::Report(const std::string& what, const std::string& after) const {
    Debug::Report("Store " + filePath + ": " + what + after);
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(std::string& reason, int busyMs) {
    CloseFile();
    values.clear();
    OpenResult result = Connect(reason, busyMs);
    if (result == OpenResult::Ok) result = CheckIntegrity(reason);
    if (result == OpenResult::Ok) result = CheckLayout(reason);
    if (result == OpenResult::Ok) result = UseWal(reason, busyMs);
    if (result == OpenResult::Ok) result = PrepareStatements(reason);
    if (result == OpenResult::Ok) result = ReadValues(reason);
    if (result != OpenResult::Ok) {
        CloseFile();
        values.clear();
    }
    return result;
}

KeyValueStore::OpenResult KeyValueStore::Fail(int rc, const std::string& what, std::string& reason) {
    reason = SaveProblemText(rc, what);
    if (IsDamage(rc)) return OpenResult::Damaged;
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED ? OpenResult::Locked
                                                                      : OpenResult::Unusable;
}

std::string KeyValueStore::SaveProblemText(int rc, const std::string& what) const {
    const int primary = rc & 0xff;
    const int error = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || error == ENOSPC) return "the disk is full";
    if (error == EDQUOT) return "the disk quota is used up";
    if (error == EROFS) return "the disk is mounted read-only";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return "another process holds the save's write lock";
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || error == EACCES || error == EPERM) {
        return WriteAccessProblem();
    }
    return what + ": " + LastError();
}

std::string KeyValueStore::WriteAccessProblem() const {
    // Short, for the screen too; the messages that carry it name the file.
    const fs::path parent = fs::path(filePath).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const bool exists = ::access(filePath.c_str(), F_OK) == 0;
    if (::access(exists ? filePath.c_str() : folder.c_str(), W_OK) == 0) return "the save file is read-only";
    if (errno == EROFS) return "the disk is mounted read-only";
    return exists ? "this user may not write the save file" : "this user may not write the save's folder";
}

KeyValueStore::OpenResult KeyValueStore::Connect(std::string& reason, int busyMs) {
    const int rc =
        sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "open failed", reason);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMs);
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(db, "main") == 1) return Fail(SQLITE_READONLY, "open failed", reason);
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::CheckIntegrity(std::string& reason) {
    // The whole file is checked on every open: a save file is a few pages, and a damaged one must be
    // caught here rather than by a failing write later. The quick check walks the same pages;
    // integrity_check would also look each row up by its key, which reads the row whole, so one
    // hand-edited gigabyte of text would cost a gigabyte of memory here.
    std::vector<std::string> rows;
    const int rc = Query(db, "PRAGMA quick_check", &rows);
    if (rc != SQLITE_OK) return Fail(rc, "integrity check failed", reason);
    if (rows.size() != 1 || rows[0] != "ok") {
        reason = "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]);
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::CheckLayout(std::string& reason) {
    // Create the table in a fresh file, or check the one we find. The write lock keeps another process
    // that opens the same fresh file at this moment from creating it twice.
    int rc = Query(db, "BEGIN IMMEDIATE", nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot lock the file", reason);
    std::vector<std::string> rows;
    rc = Query(db, "PRAGMA user_version", &rows);
    const int version = rows.empty() ? 0 : std::atoi(rows[0].c_str());
    std::vector<std::string> tables;
    if (rc == SQLITE_OK) rc = Query(db, "SELECT name FROM sqlite_master", &tables);
    std::vector<std::string> columns;
    if (rc == SQLITE_OK) rc = Query(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read the table layout", reason);
    std::string wrongSchema;
    if (tables.empty() && version == 0) {
        rc = Query(db, CREATE_TABLE_SQL, nullptr);
        if (rc == SQLITE_OK) {
            rc = Query(db, ("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str(), nullptr);
        }
        if (rc != SQLITE_OK) return Fail(rc, "cannot create the table", reason);
    } else if (version == 0) {
        std::string names;
        for (const std::string& t : tables) names += (names.empty() ? "" : ", ") + t;
        wrongSchema = "tables of another program (" + names + ")";
    } else if (version != SCHEMA_VERSION) {
        wrongSchema = "unknown layout version " + std::to_string(version) + ", expected " +
                      std::to_string(SCHEMA_VERSION);
    } else if (!std::equal(columns.begin(), columns.end(), std::begin(EXPECTED_COLUMNS),
                           std::end(EXPECTED_COLUMNS))) {
        wrongSchema = columns.empty() ? std::string("no kv table") : "kv table has unexpected columns";
    }
    if (!wrongSchema.empty()) {
        reason = "wrong table layout: " + wrongSchema;
        return OpenResult::Damaged;
    }
    rc = Query(db, "COMMIT", nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot create the table", reason);
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::UseWal(std::string& reason, int busyMs) {
    // WAL: a commit is one append to the journal, and a reader never blocks another process's writer.
    // The mode is kept in the file, so only the first open of a fresh file switches it. The switch does
    // not wait on the busy timeout: when another process is opening the same fresh file at this moment
    // it answers "locked" at once, so retry for as long as the open may wait.
    std::string mode;
    std::vector<std::string> rows;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyMs);
    for (;;) {
        rows.clear();
        int rc = Query(db, "PRAGMA journal_mode", &rows);
        if (rc == SQLITE_OK && !rows.empty() && rows[0] == "wal") break;
        rows.clear();
        if (rc == SQLITE_OK) rc = Query(db, "PRAGMA journal_mode = WAL", &rows);
        if (rc == SQLITE_OK && !rows.empty() && rows[0] == "wal") break;
        const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        if (rc != SQLITE_OK && !busy) return Fail(rc, "cannot set the journal mode", reason);
        if (!busy || std::chrono::steady_clock::now() >= giveUp) {
            mode = rc == SQLITE_OK ? (rows.empty() ? std::string("?") : rows[0]) : LastError();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!mode.empty()) {
        Debug::LogWarning("Store " + filePath + ": WAL journal not available (" + mode +
                          "); saves are slower and block other processes' reads");
    }
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::PrepareStatements(std::string& reason) {
    int rc = Query(db, "PRAGMA synchronous = NORMAL", nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot set synchronous mode", reason);
    for (auto [sql, stmt] : {std::pair{UPSERT_SQL, &upsertStmt}, std::pair{DELETE_SQL, &deleteStmt},
                             std::pair{DELETE_ALL_SQL, &deleteAllStmt}}) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot prepare statements", reason);
    }
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::ReadValues(std::string& reason) {
    // The values are read under the write lock, so that rows too long to read can be taken out at
    // their positions in the table before anyone else writes.
    int rc = Query(db, "BEGIN IMMEDIATE", nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot lock the file", reason);
    std::vector<long long> oversized;
    rc = LoadRows(db, &oversized);
    if (loadTooLarge) {
        reason = TooLargeReason();
        return OpenResult::Damaged;
    }
    const bool removed = rc == SQLITE_OK && !oversized.empty() && RemoveRows(oversized);
    if (rc == SQLITE_OK) rc = Query(db, "COMMIT", nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read the values", reason);
    // The removed rows' pages are free now; give them back to the disk (it is fine when another process
    // keeps this from happening now: SQLite reuses free pages).
    if (removed && Query(db, "VACUUM", nullptr) != SQLITE_OK) {
        Debug::Log("Store " + filePath + ": the file keeps its free pages (" + LastError() + ")");
    }
    return OpenResult::Ok;
}

int KeyValueStore::LoadRows(sqlite3* from, std::vector<long long>* oversized) {
    // The game writes each value in the column of its type. Anything else is a hand edit or damage: it
    // is said (the first few rows by name, then how many more) and the key reads as absent or clamped.
    constexpr int MAX_NAMED = 10;
    int odd = 0;
    auto say = [&](const std::string& name, const std::string& what) {
        if (!said.insert(name + " " + what).second) return;
        if (++odd <= MAX_NAMED) Debug::Report("Store " + filePath + ": " + name + " " + what);
    };
    auto sayKey = [&](const std::string& key, const std::string& what) {
        say("key \"" + Printable(key) + "\"", what);
    };
    loadTooLarge = false;
    size_t loaded = 0;  // bytes of keys and texts read, with each row's bookkeeping
    auto readRow = [&](sqlite3_stmt* stmt) {
        loaded += ROW_COST + static_cast<size_t>(sqlite3_column_bytes(stmt, 0)) +
                  static_cast<size_t>(sqlite3_column_bytes(stmt, 4));
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
        const int column = type == static_cast<int>(KeyValueType::Int)     ? 2
                           : type == static_cast<int>(KeyValueType::Float) ? 3
                                                                           : 4;
        const int stored = sqlite3_column_type(stmt, column);
        Value v;
        switch (type) {
            case static_cast<int>(KeyValueType::Int): {
                if (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT) {
                    sayKey(key, "holds " + std::string(StorageName(stored)) +
                                    " where an integer belongs; it reads as absent");
                    return;
                }
                const sqlite3_int64 i = sqlite3_column_int64(stmt, 2);
                v.type = KeyValueType::Int;
                v.i = static_cast<int>(std::clamp<sqlite3_int64>(i, INT_MIN, INT_MAX));
                if (v.i != i)
                    sayKey(key, "holds " + std::to_string(i) + ", beyond 32 bits; it reads as " +
                                    std::to_string(v.i));
                break;
            }
            case static_cast<int>(KeyValueType::Float):
                // SQLite stores a NaN as NULL.
                if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER && stored != SQLITE_NULL) {
                    sayKey(key, "holds " + std::string(StorageName(stored)) +
                                    " where a number belongs; it reads as absent");
                    return;
                }
                v.type = KeyValueType::Float;
                v.f = stored == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                            : static_cast<float>(sqlite3_column_double(stmt, 3));
                break;
            case static_cast<int>(KeyValueType::String):
                if (stored == SQLITE_NULL) {
                    sayKey(key, "holds no text; it reads as absent");
                    return;
                }
                v.type = KeyValueType::String;
                if (const void* s = sqlite3_column_blob(stmt, 4)) {
                    v.s.assign(static_cast<const char*>(s),
                               static_cast<size_t>(sqlite3_column_bytes(stmt, 4)));
                }
                break;
            default:
                sayKey(key, "has unknown type " + std::to_string(type) + "; it reads as absent");
                return;
        }
        values[key] = std::move(v);
    };

    // SQLite's length limit makes it refuse (SQLITE_TOOBIG) a key or value longer than a save can hold
    // before it reads it into memory; the statement then stops, and the scan goes on past that row.
    // Asking for the length first would not help: length() reads a text whole to count it. Every scan
    // is in table order (NOT INDEXED, no ORDER BY), inside one transaction, so a position names one row.
    const bool ownTransaction = sqlite3_get_autocommit(from) != 0;
    if (ownTransaction) Query(from, "BEGIN", nullptr);
    const int oldLimit = sqlite3_limit(from, SQLITE_LIMIT_LENGTH, MAX_TEXT_BYTES);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_stmt* keyAt = nullptr;
    // Only the column of a row's type is read: a long text left in another column costs nothing here.
    int r = sqlite3_prepare_v2(
        from,
        "SELECT key, CAST(type AS INTEGER), CASE CAST(type AS INTEGER) WHEN 1 THEN i END, "
        "CASE CAST(type AS INTEGER) WHEN 2 THEN f END, "
        "CASE CAST(type AS INTEGER) WHEN 3 THEN s END FROM kv NOT INDEXED LIMIT -1 OFFSET ?1",
        -1, &stmt, nullptr);
    if (r == SQLITE_OK) {
        r = sqlite3_prepare_v2(from, "SELECT key FROM kv NOT INDEXED LIMIT 1 OFFSET ?1", -1, &keyAt, nullptr);
    }
    const std::string tooLong = "more than " + std::to_string(MAX_TEXT_BYTES / (1 << 20)) + " MiB (" +
                                std::to_string(MAX_TEXT_BYTES) + " bytes), the longest text a save may hold";
    long long row = 0;  // the position of the next row to read
    while (r == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, row);
        while ((r = sqlite3_step(stmt)) == SQLITE_ROW) {
            readRow(stmt);
            ++row;
            if (loaded > MAX_STORE_BYTES) break;
        }
        if (loaded > MAX_STORE_BYTES) {
            loadTooLarge = true;
            values.clear();
            r = SQLITE_DONE;
            break;
        }
        sqlite3_reset(stmt);
        if ((r & 0xff) != SQLITE_TOOBIG) break;
        // The row at `row` holds something too long: it is named by its key, unless that is what is.
        sqlite3_bind_int64(keyAt, 1, row);
        r = sqlite3_step(keyAt);
        if (r == SQLITE_ROW) {
            sayKey(std::string(reinterpret_cast<const char*>(sqlite3_column_blob(keyAt, 0)),
                               static_cast<size_t>(sqlite3_column_bytes(keyAt, 0))),
                   "holds " + tooLong + "; it reads as absent");
        } else if ((r & 0xff) == SQLITE_TOOBIG) {
            say("row " + std::to_string(row + 1), "has a key of " + tooLong + "; the row reads as absent");
        }
        sqlite3_reset(keyAt);
        if (r != SQLITE_ROW && (r & 0xff) != SQLITE_TOOBIG) break;
        if (oversized) oversized->push_back(row);
        ++row;
        r = SQLITE_OK;
    }
    sqlite3_finalize(keyAt);
    sqlite3_finalize(stmt);
    sqlite3_limit(from, SQLITE_LIMIT_LENGTH, oldLimit);
    if (ownTransaction) Query(from, "COMMIT", nullptr);
    if (odd > MAX_NAMED) {
        Debug::Report("Store " + filePath + ": " + std::to_string(odd - MAX_NAMED) +
                      " more such keys not named");
    }
    return r == SQLITE_DONE ? SQLITE_OK : r;
}

bool KeyValueStore::RemoveRows(const std::vector<long long>& rows) {
    // Deleting a row by its key would make SQLite read it whole to compare keys, the very cost these rows
    // must not have. So the others are copied out, the table is emptied (which frees the pages without
    // reading their contents) and the copy goes back, value for value, all in one savepoint. The freed
    // pages are not overwritten with zeros (that would write the whole removed text to the journal).
    std::vector<std::string> secureDelete;
    Query(db, "PRAGMA secure_delete", &secureDelete);
    Query(db, "PRAGMA secure_delete = FAST", nullptr);
    int rc = Query(db, "SAVEPOINT remove_rows", nullptr);
    if (rc == SQLITE_OK)
        rc = Query(db, "CREATE TEMP TABLE kv_kept AS SELECT * FROM main.kv WHERE 0", nullptr);
    sqlite3_stmt* copy = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(
            db, "INSERT INTO temp.kv_kept SELECT * FROM main.kv NOT INDEXED LIMIT ?2 OFFSET ?1", -1, &copy,
            nullptr);
    }
    long long from = 0;  // the first row of the next stretch to keep
    for (size_t n = 0; rc == SQLITE_OK && n <= rows.size(); ++n) {
        const long long count = n < rows.size() ? rows[n] - from : -1;  // -1: to the end
        sqlite3_bind_int64(copy, 1, from);
        sqlite3_bind_int64(copy, 2, count);
        if (count != 0) rc = StepAll(copy, nullptr);
        sqlite3_reset(copy);
        if (n < rows.size()) from = rows[n] + 1;
    }
    sqlite3_finalize(copy);
    if (rc == SQLITE_OK) rc = Query(db, "DELETE FROM main.kv", nullptr);
    if (rc == SQLITE_OK) rc = Query(db, "INSERT INTO main.kv SELECT * FROM temp.kv_kept", nullptr);
    if (rc == SQLITE_OK) rc = Query(db, "DROP TABLE temp.kv_kept", nullptr);
    const std::string what = std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows");
    if (!secureDelete.empty())
        Query(db, ("PRAGMA secure_delete = " + std::to_string(std::atoi(secureDelete[0].c_str()))).c_str(),
              nullptr);
    if (rc == SQLITE_OK) {
        Query(db, "RELEASE remove_rows", nullptr);
        Debug::Report("Store " + filePath + ": " + what +
                      " too long to read taken out of the file; the rest of the save is kept");
        return true;
    }
    const std::string error = LastError();
    Query(db, "ROLLBACK TO remove_rows", nullptr);
    Query(db, "RELEASE remove_rows", nullptr);
    Debug::Report("Store " + filePath + ": " + what +
                  " too long to read could not be taken out of the file (" + error +
                  "); they stay there and read as absent");
    return false;
}

bool KeyValueStore::ReadSnapshot() {
    // A file that cannot be written is read through a read-only connection. When even that cannot set
    // up the journal's shared index (its -shm file cannot be made on a full or read-only disk), the file
    // is read as it stands on disk, which is all there is when no journal is beside it.
    std::error_code ec;
    const bool journal = fs::exists(filePath + "-wal", ec) && fs::file_size(filePath + "-wal", ec) > 0;
    const std::string uri = "file:" + UriPath(filePath) + "?immutable=1";
    for (const auto& [name, flags] : {std::pair{filePath, SQLITE_OPEN_READONLY},
                                      std::pair{uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        if (name == uri && journal) break;  // the journal's commits would be missed
        sqlite3* ro = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &ro, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(ro, BUSY_TIMEOUT_MS);
            rc = LoadRows(ro);
            if (rc != SQLITE_OK) values.clear();
        }
        sqlite3_close(ro);
        if (loadTooLarge) {
            Report(TooLargeReason(), "; it is not read");
            return false;
        }
        if (rc == SQLITE_OK) return true;
    }
    return false;
}

std::string KeyValueStore::UriPath(const std::string& path) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (const char c : fs::absolute(path).string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

long long KeyValueStore::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void KeyValueStore::RetryOpen(int busyMs) {
    const long long now = NowMs();
    if (busyMs == 0 && now < nextOpenTryMs) return;
    nextOpenTryMs = now + OPEN_RETRY_MS;
    std::unordered_map<std::string, Value> mine = std::move(values);
    std::string reason;
    const OpenResult result = TryOpen(reason, busyMs);
    if (result != OpenResult::Ok) {
        CloseFile();
        values = std::move(mine);
        if (reason != saveProblem_) Report("progress still cannot be saved: " + reason, "");
        saveProblem_ = reason;
        return;
    }
    sqlite3_busy_timeout(db, 0);  // a save never waits on another process (see Save)
    // The file's values, with everything this run changed on top; Save() writes those changes.
    if (deleteAllPending) values.clear();
    for (const std::string& key : dirtyKeys) {
        auto it = mine.find(key);
        if (it != mine.end())
            values[key] = it->second;
        else
            values.erase(key);
    }
    openPending = false;
    saveProblem_.clear();
    Report("the file can be written again", "; this run's progress is saved");
}

void KeyValueStore::MoveAside(const std::string& reason) {
    // Remember which file we judged, so that if another copy of the game moved it aside in the meantime
    // we do not move the fresh file that copy has just made.
    struct stat judged {};
    const bool haveJudged = ::stat(filePath.c_str(), &judged) == 0;
    CloseFile();
    values.clear();

    if (haveJudged && !SameFile(filePath, judged.st_dev, judged.st_ino)) {
        recovery = "Save file " + filePath + " was damaged (" + reason +
                   ") and another running copy of the game moved it aside; starting from defaults";
        Debug::Report(recovery);
        return;
    }
    const std::string target = FreshName(filePath + ".corrupt-" + std::to_string(std::time(nullptr)));
    std::error_code ec;
    fs::rename(filePath, target, ec);
    if (ec) {
        Debug::Report("Store " + filePath + " is damaged (" + reason + ") and could not be moved to " +
                      target + " (" + ec.message() +
                      "); the file is left untouched and progress is kept in memory for this run");
        return;
    }
    // The journal belongs to the damaged file: it goes with it, or it would be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(filePath + suffix, ec)) fs::rename(filePath + suffix, target + suffix, ec);
    }
    fs::remove(filePath + "-shm", ec);
    recovery = "Save file " + filePath + " was damaged (" + reason + ") and was moved to " + target +
               "; starting from defaults";
    Debug::Report(recovery);
}

void KeyValueStore::CloseFile() {
    for (sqlite3_stmt** stmt : {&upsertStmt, &deleteStmt, &deleteAllStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db) {
        if (!sqlite3_get_autocommit(db)) Query(db, "ROLLBACK", nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
}

std::string KeyValueStore::LastError() const {
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// ---------------------------------------------------------------------------------------------------------
// Reads and writes

int KeyValueStore::GetInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const Value& v = it->second;
    if (v.type == KeyValueType::Int) return v.i;
    if (v.type == KeyValueType::Float) {
        const double d = v.f;
        if (std::isnan(d)) return def;
        if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(std::lround(d));
    }
    return def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const Value& v = it->second;
    if (v.type == KeyValueType::Float) return v.f;
    if (v.type == KeyValueType::Int) return static_cast<float>(v.i);
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.type != KeyValueType::String) return def;
    return it->second.s;
}

void KeyValueStore::SetInt(const std::string& key, int v) {
    if (!Fits(key, 0)) return;
    RememberSaved(key);
    Value& slot = values[key];
    slot = Value{KeyValueType::Int, v, 0, {}};
    MarkDirty(key);
}

void KeyValueStore::SetFloat(const std::string& key, float v) {
    if (!Fits(key, 0)) return;
    RememberSaved(key);
    Value& slot = values[key];
    slot = Value{KeyValueType::Float, 0, v, {}};
    MarkDirty(key);
}

void KeyValueStore::SetString(const std::string& key, const std::string& v) {
    if (!Fits(key, v.size())) return;
    RememberSaved(key);
    Value& slot = values[key];
    slot = Value{KeyValueType::String, 0, 0, v};
    MarkDirty(key);
}

bool KeyValueStore::Fits(const std::string& key, size_t textBytes) {
    const size_t limit = MAX_TEXT_BYTES;
    if (key.size() <= limit && textBytes <= limit) return true;
    const std::string name = "key \"" + Printable(key) + "\"";
    if (said.insert(name + " not written").second) {
        const std::string what = key.size() > limit
                                     ? "the key is " + std::to_string(key.size()) + " bytes long"
                                     : "its text is " + std::to_string(textBytes) + " bytes long";
        Debug::Report("Store " + filePath + ": " + name + " not written: " + what + ", more than the " +
                      std::to_string(limit) + " bytes a save may hold; the key keeps its value");
    }
    return false;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

KeyValueType KeyValueStore::TypeOf(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? KeyValueType::None : it->second.type;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // Marked dirty even when absent here: another process may have written it.
    RememberSaved(key);
    values.erase(key);
    MarkDirty(key);
}

void KeyValueStore::DeleteAll() {
    values.clear();
    dirtyKeys.clear();
    deleteAllPending = true;
    exitSaveTried = false;
}

// Every set is written, even one that repeats the cached value: the other copy of the game may have
// changed the key since, and the last writer must win.
void KeyValueStore::MarkDirty(const std::string& key) {
    dirtyKeys.insert(key);
    exitSaveTried = false;
}

void KeyValueStore::RememberSaved(const std::string& key) {
    if (dirtyKeys.count(key) || before.count(key)) return;
    auto it = values.find(key);
    before[key] = it == values.end() ? std::nullopt : std::optional<Value>(it->second);
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void KeyValueStore::Save() {
    if (!HasPendingChanges()) return;
    if (filePath.empty()) {  // a store kept in memory on purpose
        ForgetChanges();
        return;
    }
    if (!db && openPending) RetryOpen(0);
    if (!db) return;  // kept: the exit names what was not saved
    if (!saveProblem_.empty() && NowMs() < nextSaveTryMs) return;
    std::string failedAt;
    const int rc = WriteChanges(failedAt);
    if (rc != SQLITE_OK) {
        const std::string problem = SaveProblemText(rc, "save failed at " + failedAt);
        if (!sqlite3_get_autocommit(db)) Query(db, "ROLLBACK", nullptr);
        if (problem != saveProblem_) {
            Report("progress cannot be saved now: " + problem,
                   "; the changes are kept and saving is tried again");
        }
        saveProblem_ = problem;
        // Another process's lock can go at any moment: try again next frame. Anything else (a full
        // disk) is tried again after a pause, so that a frame does not pay for the failure each time.
        const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        nextSaveTryMs = busy ? 0 : NowMs() + SAVE_RETRY_MS;
        return;
    }
    if (!saveProblem_.empty()) Report("saving works again", "");
    saveProblem_.clear();
    ForgetChanges();
}

bool KeyValueStore::SaveBeforeExit() {
    // The last save may wait a while for another process's lock: no frame is waiting for it.
    if (!HasPendingChanges() || filePath.empty()) {
        Save();
        return true;
    }
    if (!db && openPending) RetryOpen(BUSY_TIMEOUT_MS);
    if (db) {
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        nextSaveTryMs = 0;
        Save();
        sqlite3_busy_timeout(db, 0);
    }
    exitSaveTried = true;
    return UnsavedKeys().empty();
}

int KeyValueStore::WriteChanges(std::string& failedAt) {
    int rc = Query(db, "BEGIN IMMEDIATE", nullptr);
    if (rc != SQLITE_OK) failedAt = "begin";
    if (rc == SQLITE_OK && deleteAllPending) {
        rc = StepAll(deleteAllStmt, nullptr);
        sqlite3_reset(deleteAllStmt);
        if (rc != SQLITE_OK) failedAt = "delete all";
    }
    for (auto it = dirtyKeys.begin(); rc == SQLITE_OK && it != dirtyKeys.end(); ++it) {
        const std::string& key = *it;
        auto found = values.find(key);
        sqlite3_stmt* stmt = found == values.end() ? deleteStmt : upsertStmt;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values.end()) {
            const Value& v = found->second;
            sqlite3_bind_int(stmt, 2, static_cast<int>(v.type));
            if (v.type == KeyValueType::Int) sqlite3_bind_int(stmt, 3, v.i);
            if (v.type == KeyValueType::Float) sqlite3_bind_double(stmt, 4, v.f);
            if (v.type == KeyValueType::String) {
                sqlite3_bind_text(stmt, 5, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
            }
        }
        rc = StepAll(stmt, nullptr);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_OK) failedAt = "key \"" + Printable(key) + "\"";
    }
    if (rc == SQLITE_OK) {
        rc = Query(db, "COMMIT", nullptr);
        if (rc != SQLITE_OK) failedAt = "commit";
    }
    return rc;
}

void KeyValueStore::ForgetChanges() {
    dirtyKeys.clear();
    before.clear();
    deleteAllPending = false;
}

std::vector<std::string> KeyValueStore::UnsavedKeys() const {
    if (filePath.empty()) return {};  // a store kept in memory on purpose has nothing to lose
    // A key set to the value the file already holds (the game marks its first fish owned at every
    // start) loses nothing when its write fails.
    auto same = [](const std::optional<Value>& a, const Value* b) {
        if (!a || !b) return !a && !b;
        return a->type == b->type && a->i == b->i && a->s == b->s &&
               std::memcmp(&a->f, &b->f, sizeof(float)) == 0;
    };
    std::vector<std::string> keys;
    for (const std::string& key : dirtyKeys) {
        auto was = before.find(key);
        auto now = values.find(key);
        if (!deleteAllPending && was != before.end() &&
            same(was->second, now == values.end() ? nullptr : &now->second))
            continue;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

int KeyValueStore::SavedInt(const std::string& key, int def) const {
    auto it = before.find(key);
    if (it == before.end()) return deleteAllPending ? def : GetInt(key, def);
    if (!it->second) return def;
    const Value& v = *it->second;
    if (v.type == KeyValueType::Int) return v.i;
    if (v.type == KeyValueType::Float && !std::isnan(v.f)) return static_cast<int>(std::lround(v.f));
    return def;
}

}  // namespace engine
