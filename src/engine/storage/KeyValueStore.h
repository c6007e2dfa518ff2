#pragma once
// The persistent key-value store that holds the player's progress: ints, floats and strings under text
// keys, on a SQLite file.
//
// How it works: every value lives in an in-memory cache, so reads never touch the disk. Setters and
// deletions only mark their key dirty; Save() writes the dirty keys, and nothing else, in one
// transaction of per-key upserts and deletes (WAL journal, synchronous=NORMAL: a commit survives a
// killed process). Everything set between two saves is committed together or not at all. Because a save
// never rewrites the whole table, another process writing the same file keeps its keys; the last writer
// of a given key wins. (One copy of the game runs on a data folder: FolderLock.)
//
// Save() never waits for another process: the frame loop calls it at every frame end, and a save the
// file's write lock keeps out is tried again at the next one. Other failures (a full disk) are tried
// again every SAVE_RETRY_MS. SaveBeforeExit() may wait up to BUSY_TIMEOUT_MS; what is still unsaved
// then is named by UnsavedKeys(), with saveProblem() saying why.
//
// A key or text value longer than MAX_TEXT_BYTES (only a hand edit makes one) is not read: it is named, reads
// as absent, and its row is taken out of the file, so that no later read or write pays for it; the rest
// of the save is kept. A setter refuses such a key or value with a message, so what is written can be
// read back.
//
// A file that is not a SQLite database, fails its integrity check or has a table layout we do not know is
// moved aside to `<path>.corrupt-<unix time>` (with its journal), an error names both files, and the
// store starts on defaults in a fresh file. A file that is sound but cannot be written (another process
// holds its lock, the disk is full or read-only, it belongs to another user) is read as it stands, the
// reason is said, and Save() keeps trying to open it for writing; once it can, this run's changes are
// written over the file's values. When the file cannot be opened or created at all (the folder is a
// file, ...), the store says why and keeps values in memory for this run.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The type a key was last written with.
enum class KeyValueType { None = 0, Int = 1, Float = 2, String = 3 };

class KeyValueStore {
public:
    /// Version written to the file's user_version; a file with another version is not reused.
    static constexpr int SCHEMA_VERSION = 1;
    /// How long the open at start-up and SaveBeforeExit() wait for another process that holds the
    /// file's write lock (Save() never waits).
    static constexpr int BUSY_TIMEOUT_MS = 2000;
    /// How often Save() tries again to open for writing a file that could not be written at open.
    static constexpr int OPEN_RETRY_MS = 500;
    /// How often Save() tries again after a failure that is not another process's lock (a full disk).
    static constexpr int SAVE_RETRY_MS = 1000;
    /// The longest key or text value, in bytes: the game's own are a few dozen, and a longer one in the
    /// file would cost the game that much memory.
    static constexpr int MAX_TEXT_BYTES = 1 << 20;
    /// The most a save's keys and texts may hold together, each row counted with ROW_COST bytes of
    /// bookkeeping: the game's own save is a few KB, so only a hand edit or another program comes near.
    /// A file past it is moved aside like a damaged one (it is kept whole there).
    static constexpr size_t MAX_STORE_BYTES = size_t{64} << 20;
    static constexpr size_t ROW_COST = 128;

    /// Opens (creating if needed) the store at `path`, a file such as <data-dir>/save.db, creating its
    /// parent folders. Never fails: a damaged file is moved aside (see recoveryNote()), and a file that
    /// cannot be opened leaves a store that works in memory only (see persistent()).
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
    /// Why a store cannot be kept at `path`, or empty: SQLite refuses a file whose full name (the
    /// folders made absolute and their links followed, with the longest suffix it adds, "-journal")
    /// is longer than its limit, 512 bytes here.
    static std::string PathProblem(const std::string& path);
    /// A store that never touches the disk (headless tools, tests of game code).
    static std::unique_ptr<KeyValueStore> OpenInMemory();
    /// A store, kept in memory, holding the values of a database of this layout that the caller has open
    /// (read and checked row by row as a file's are; `name` names it in messages). The fuzz target reads
    /// many databases through one connection this way.
    static std::unique_ptr<KeyValueStore> ReadFrom(sqlite3* db, const std::string& name);

    /// Writes pending changes (SaveBeforeExit, unless that already ran with nothing changed since), then
    /// closes the file. Clears Current() when it points here.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The int under `key`; a float key is rounded to the nearest int (clamped to the int range);
    /// `def` when the key is absent, holds a string, or holds NaN.
    int GetInt(const std::string& key, int def = 0) const;
    /// The float under `key`; an int key converts to float; `def` when absent or a string.
    float GetFloat(const std::string& key, float def = 0) const;
    /// The string under `key`; `def` when absent or a number.
    std::string GetString(const std::string& key, const std::string& def = "") const;

    /// Set `key` to a value of that type (replacing a value of any type). Durable after the next Save().
    /// Floats come back bit for bit, except that -0 may read back as 0 after a reopen. A key or text
    /// longer than MAX_TEXT_BYTES is refused with a message (once per key); the key keeps its value.
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);

    bool HasKey(const std::string& key) const;
    /// The type `key` holds, None when absent (for state dumps).
    KeyValueType TypeOf(const std::string& key) const;
    /// Removes `key`; the file forgets it at the next Save().
    void DeleteKey(const std::string& key);
    /// Removes every key, also those other processes wrote, at the next Save().
    void DeleteAll();

    /// Makes every pending write durable now, in one transaction (the frame loop calls it at frame end,
    /// on pause and on quit), without waiting for another process. Cheap when nothing changed. When the
    /// write fails (disk full, the file locked by another process) the changes stay pending, the reason
    /// goes to saveProblem(), and a later Save() tries again.
    void Save();
    /// The last save of a run: Save(), waiting up to BUSY_TIMEOUT_MS for another process's lock. True
    /// when nothing is left unsaved (UnsavedKeys() is empty).
    bool SaveBeforeExit();
    /// True when Save() has something to write.
    bool HasPendingChanges() const { return deleteAllPending || !dirtyKeys.empty(); }
    /// The keys whose changes are not in the file yet, sorted; a key set to the value the file holds is
    /// not among them.
    std::vector<std::string> UnsavedKeys() const;
    /// The int the file holds under `key`, as far as this run knows: the value before an unsaved change.
    int SavedInt(const std::string& key, int def = 0) const;
    /// Why progress cannot be saved now, in a player's words ("the disk is full"); empty while saving
    /// works.
    const std::string& saveProblem() const { return saveProblem_; }

    /// Every key, sorted (for state dumps).
    std::vector<std::string> Keys() const;
    /// The file this store was opened on (empty for OpenInMemory()).
    const std::string& path() const { return filePath; }
    /// Message set when the file was damaged and moved aside (empty otherwise); names both files.
    const std::string& recoveryNote() const { return recovery; }
    /// False while writes cannot reach the file (it could not be opened for writing).
    bool persistent() const { return db != nullptr; }

    /// The process-wide store that game code reads and writes (null until start-up sets one).
    static KeyValueStore* Current();
    static void SetCurrent(KeyValueStore* store);

private:
    struct Value {
        KeyValueType type = KeyValueType::None;
        int i = 0;
        float f = 0;
        std::string s;
    };

    KeyValueStore() = default;
    /// Opens and checks the file; on damage, moves it aside and opens a fresh one; when it cannot be
    /// written, reads it. Fills the cache.
    void OpenFile();
    enum class OpenResult { Ok, Damaged, Locked, Unusable };
    /// Opens the file for writing, in steps; `reason` says why one failed.
    OpenResult TryOpen(std::string& reason, int busyMs = BUSY_TIMEOUT_MS);
    OpenResult Connect(std::string& reason, int busyMs);
    OpenResult CheckIntegrity(std::string& reason);
    /// Creates the table in a fresh file, or checks the layout of the one there.
    OpenResult CheckLayout(std::string& reason);
    OpenResult UseWal(std::string& reason, int busyMs);
    OpenResult PrepareStatements(std::string& reason);
    /// Loads the values under the write lock, taking out rows too long to read.
    OpenResult ReadValues(std::string& reason);
    /// The result for an SQLite failure while doing `what`, with its reason.
    OpenResult Fail(int rc, const std::string& what, std::string& reason);
    /// Why the file cannot be written after result code `rc`, in a player's words where there are some.
    std::string SaveProblemText(int rc, const std::string& what) const;
    /// Which of the file and its folder this user may not write.
    std::string WriteAccessProblem() const;
    /// Reads the values of `from` into the cache; an SQLite result code. The positions (in table order)
    /// of rows holding more than MAX_TEXT_BYTES, which are not read, go to `oversized`.
    int LoadRows(sqlite3* from, std::vector<long long>* oversized = nullptr);
    /// Takes the rows at these positions out of the file, keeping all others as they are; false (said)
    /// when that fails.
    bool RemoveRows(const std::vector<long long>& rows);
    /// False, after saying so once per key, when `key` or a text of `textBytes` is too long to store.
    bool Fits(const std::string& key, size_t textBytes);
    /// Reads the file's values without writing; false when they cannot be read.
    bool ReadSnapshot();
    /// `path` made absolute and written for an SQLite file URI.
    static std::string UriPath(const std::string& path);
    static long long NowMs();
    /// Tries again to open for writing a file that could not be written at open: at most every
    /// OPEN_RETRY_MS when `busyMs` is 0 (a frame's save), at once otherwise.
    void RetryOpen(int busyMs);
    /// Writes the dirty keys in one transaction; an SQLite result code, the failing step in `failedAt`.
    int WriteChanges(std::string& failedAt);
    void ForgetChanges();
    void MoveAside(const std::string& reason);
    void CloseFile();
    void MarkDirty(const std::string& key);
    /// Keeps the value `key` has in the file before its first unsaved change (for SavedInt).
    void RememberSaved(const std::string& key);
    /// Says "Store <path>: <what><after>" as an error.
    void Report(const std::string& what, const std::string& after) const;
    std::string LastError() const;

    std::string filePath;
    std::string recovery;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* deleteAllStmt = nullptr;
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirtyKeys;
    bool loadTooLarge = false;             // the last LoadRows stopped at MAX_STORE_BYTES
    std::unordered_set<std::string> said;  // the problems already reported, so each is said once
    bool deleteAllPending = false;
    std::unordered_map<std::string, std::optional<Value>> before;  // file values of the unsaved keys
    std::string saveProblem_;  // why saving fails now (said when it changes, not every frame)
    bool openPending = false;  // the file could not be written at open: Save() retries the open
    long long nextOpenTryMs = 0;
    long long nextSaveTryMs = 0;
    bool exitSaveTried = false;  // SaveBeforeExit ran, and nothing changed since

    static inline KeyValueStore* current = nullptr;
};

}  // namespace engine
