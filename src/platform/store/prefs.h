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
// Main thread only. Failures never throw: a file that cannot be opened or is not a database is
// reported (LastError(), and once on the SDL log) and the store carries on in memory for this run,
// leaving the file as it was, so nothing on disk is lost and the game keeps running.
#include <cstdint>
#include <filesystem>
#include <functional>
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
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key in key order, for state dumps: `number` is the value of an int key, `text` of a string key.
    using Visitor =
        std::function<void(std::string_view key, bool isInt, int32_t number, std::string_view text)>;
    void ForEach(const Visitor& visit) const;

    // Runs `writes` as one transaction: either every write inside reaches the file or none does.
    // A batch started inside a batch joins the outer one. If `writes` throws, the file and the
    // in-memory values are rolled back and the exception goes on to the caller. If the database
    // refuses the transaction, the file keeps its previous values and the in-memory values keep the
    // new ones for the rest of the run (the game goes on with what the player did).
    void Batch(const std::function<void(PrefStore&)>& writes);

    // False when the store runs in memory only, by request or because the file could not be used.
    bool IsPersistent() const { return persistent_; }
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

    bool OpenDatabase(const std::string& uri);
    bool PrepareStatements();
    bool LoadRows();
    void CloseDatabase();
    void Put(std::string_view key, Value value);
    void RememberForUndo(std::string_view key);
    bool Run(sqlite3_stmt* statement);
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

    bool persistent_ = false;
    std::filesystem::path filePath_;
    std::string lastError_;
    int unreadableRows_ = 0;
};

}  // namespace store
