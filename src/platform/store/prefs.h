#pragma once
// The player's key-value preference store: settings, outfits, unlocks and tickets.
//
// Backed by SQLite (`prefs.sqlite` in the data folder, schema in docs/prefs-store.md) with a full copy
// of every key in memory, so a read never touches the database and a write goes to the file at once.
// Writes that belong together (an outfit save) go through Batch(): one transaction, so a crash in the
// middle leaves the previous values whole.
//
// Int and string values are distinct kinds, as a phone's preference store keeps them: GetInt on a key
// that holds a string (or GetString on an int key) returns the default, and HasKey is true for both.
// Setting a key with the other kind replaces its value and its kind.
//
// Main thread only. Failures never throw: a file that cannot be opened or is not ours (not a database,
// another program's database or view) is reported (LastError(), and once on the SDL log) and the store
// carries on in memory for this run, leaving the file exactly as it was: its shape is checked on a
// connection that changes nothing (not even the -wal or -shm) before anything, even a journal mode, is
// changed. One of ours that fails SQLite's quick check is read the same way and never written. A file
// that can be read but not written (a read-only file or folder, a full disk, a database another
// process holds) is read, and the run plays read-only: every write is kept in memory and reported as
// refused, and the file is opened again (at most once a second, while writes wait) until it takes
// them.
//
// A write never waits on a busy database: a refused write returns false at once, tells the refusal
// listener (the game shows a toast), and its key is kept pending; RetryPending() (called by the world
// once a frame, trying at most once a second) writes the pending keys when the file takes them again.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class PrefStore {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // SQLite's in-memory database: nothing outlives the object. For tests and as the fallback.
    PrefStore();
    // Opens, or creates, `<dataFolder>/prefs.sqlite`; the folder is created when missing.
    explicit PrefStore(const std::filesystem::path& dataFolder);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value when the key holds one of that kind; none when it is absent, unreadable or of the
    // other kind, so a caller can tell a stored 0 or "" from nothing usable.
    std::optional<int32_t> TryGetInt(std::string_view key) const;
    std::optional<std::string> TryGetString(std::string_view key) const;
    // Each write changes the value in memory, and returns whether the file took it too.
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every key in key order, for state dumps: `number` is the value of an int key, `text` of a string key.
    using Visitor =
        std::function<void(std::string_view key, bool isInt, int32_t number, std::string_view text)>;
    void ForEach(const Visitor& visit) const;

    // Runs `writes` as one transaction: either every write inside reaches the file or none does.
    // A batch started inside a batch joins the outer one. If `writes` throws, the file and the
    // in-memory values are rolled back and the exception goes on to the caller. If the database
    // refuses the transaction, the file keeps its previous values and the in-memory values keep the
    // new ones for the rest of the run (the game goes on with what the player did) and are kept
    // pending, unless `keepRefused` is false: then the in-memory values go back too, as if the batch
    // never ran (for a gift that must not count as given when it was not stored).
    // Returns whether the batch reached the file. A nested batch returns true; the outer one decides.
    bool Batch(const std::function<void(PrefStore&)>& writes, bool keepRefused = true);

    // Told once per refused write or batch (a read-only, full, locked or busy file), with the log text.
    using RefusalListener = std::function<void(const std::string& message)>;
    void SetRefusalListener(RefusalListener listener) { onRefused_ = std::move(listener); }

    // Writes the keys whose latest values the file has not taken, in one transaction, without waiting;
    // at most once per `minInterval` seconds of `now`. True when nothing is pending afterwards.
    bool RetryPending(double now, double minInterval = 1.0);
    size_t PendingWrites() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }
    // Writes and batches refused since the store opened (each is logged only the first time its
    // cause comes up, until the writes get through again).
    std::int64_t RefusedWrites() const { return refusedWrites_; }
    // Whether the latest refusal was another process holding the file (not a full or read-only disk),
    // so that what the player is told is true.
    bool LastRefusalHeldElsewhere() const { return lastRefusalHeldElsewhere_; }

    // False when the store runs in memory only, by request or because the file could not be used.
    bool IsPersistent() const { return persistent_; }
    // True while the file was read but cannot be written; IsPersistent() is false then.
    bool IsReadOnly() const { return readOnly_; }
    // True when no write can reach the player's file this run (read-only, or a file not usable at all);
    // false for a store that is in memory by request.
    bool RefusesWrites() const { return refuseWrites_; }
    // Rows written since the store opened: a change means there is something new to carry on
    // where the file itself is not the end of the road (the browser's storage).
    std::int64_t totalChanges() const;
    // Where the values live on disk; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return filePath_; }
    // The most recent failure (open, unreadable rows, a refused write), empty when none happened.
    const std::string& LastError() const { return lastError_; }
    // Rows of the file that could not be read as their declared kind; they read as absent keys and
    // stay in the file until the game writes those keys again.
    int UnreadableRows() const { return unreadableRows_; }

  private:
    enum class Kind : uint8_t { Int, String };
    struct Value {
        Kind kind;
        int32_t number = 0;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    enum class Open { Ok, NotOurs, NotWritable, Failed, Damaged };
    Open Probe(const std::string& path);
    // Waiting for another process at start-up is fine (no frame is showing yet); during play it is not.
    static constexpr int kOpenBusyMs = 1000;
    // `busyMs`: how long to wait for a lock another process holds.
    Open OpenDatabase(const std::string& path, int busyMs = kOpenBusyMs);
    bool OpenReadOnly(const std::string& path, bool touchNothing);
    bool PlayReadOnly(const std::filesystem::path& file, bool touchNothing, std::string reason,
                      std::string message);
    bool Reopen();
    bool ReopenIfDue();
    Open CheckShape();
    bool PrepareStatements();
    bool LoadRows();
    void CloseDatabase();
    void Put(std::string_view key, Value value);
    void RememberForUndo(std::string_view key);
    bool Run(sqlite3_stmt* statement);
    bool WriteKey(std::string_view key);
    bool Written(bool ok, std::string_view key, const char* what);
    void Refused(std::string message, const std::string& cause, bool heldElsewhere);
    void SayRefusalCounts();
    void Fail(std::string message);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    ValueMap values_;
    // Inside a batch: the value each touched key had before it (nullopt = absent), for a rollback.
    std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> undo_;
    int batchDepth_ = 0;
    bool batchWriteFailed_ = false;

    // Keys whose file copy is older than memory (nothing: the key is absent in memory, delete it).
    std::unordered_map<std::string, bool, KeyHash, std::equal_to<>> pending_;
    bool pendingDeleteAll_ = false;
    double lastRetry_ = -1e9;
    RefusalListener onRefused_;
    // Each cause refused since the writes last got through, with the refusals not yet logged.
    std::map<std::string, int> unsaidRefusals_;
    std::int64_t refusedWrites_ = 0;
    bool lastRefusalHeldElsewhere_ = false;

    bool persistent_ = false;
    bool readOnly_ = false;
    bool refuseWrites_ = false;  // the file could not be opened for writing: memory only, said so
    bool batchDeletedAll_ = false;
    std::string refuseReason_;  // why the file takes no writes, for the refusal messages
    std::filesystem::path filePath_;
    // The file to open for writing again, while it refuses writes and memory holds all it holds.
    std::filesystem::path reopenFile_;
    std::chrono::steady_clock::time_point reopenAfter_;
    bool journalChanged_ = false;  // the open set the file's journal mode before it failed
    std::string lastError_;
    int unreadableRows_ = 0;
};

}  // namespace store
