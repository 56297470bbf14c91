#include "platform/store/prefs.h"

#include <SDL_log.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace store {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK (type IN ('int','string')), "
    "value NOT NULL)";

// WAL with synchronous=NORMAL: a commit is an append to the log without a flush to the device, which
// keeps a write in the tens of microseconds. A killed process never leaves a half batch (the log's
// commit marker decides); a power cut can lose the last few commits but never tears one.
#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for a write-ahead log: a rollback journal, and
// every commit complete in the file before it is copied on to IndexedDB.
constexpr const char* kPragmas = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL";
#else
constexpr const char* kPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL";
#endif

std::optional<int32_t> ParseWholeInt(std::string_view text) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::string_view ColumnText(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(s, col))) : std::string_view{};
}

// An int row is readable when it holds an integer in range, or a text that is exactly one (what a
// hand edit with the sqlite3 shell stores, since the value column has no type of its own).
std::optional<int32_t> ReadIntValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(s, col);
            if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            return int32_t(v);
        }
        case SQLITE_TEXT:
            return ParseWholeInt(ColumnText(s, col));
        default:
            return std::nullopt;
    }
}

}  // namespace

PrefStore::PrefStore() {
    if (!OpenDatabase(":memory:")) Fail("prefs: SQLite cannot open an in-memory database");
}

PrefStore::PrefStore(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) {
        Fail("prefs: cannot create the data folder " + dataFolder.string() + ": " + ec.message() +
             "; settings are kept in memory for this run only");
    } else if (OpenDatabase(file.string())) {
        persistent_ = true;
        filePath_ = file;
        return;
    } else {
        Fail("prefs: cannot use " + file.string() + ": " + lastError_ +
             "; the file is left untouched and settings are kept in memory for this run only");
    }
    // Keep the game running: the same store, on SQLite's in-memory database.
    values_.clear();
    unreadableRows_ = 0;
    if (!OpenDatabase(":memory:")) Fail("prefs: SQLite cannot open an in-memory database");
}

PrefStore::~PrefStore() { CloseDatabase(); }

bool PrefStore::OpenDatabase(const std::string& path) {
    CloseDatabase();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK || sqlite3_busy_timeout(db_, 250) != SQLITE_OK ||
        sqlite3_exec(db_, kPragmas, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !PrepareStatements() ||
        !LoadRows()) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDatabase();
        return false;
    }
    return true;
}

bool PrefStore::PrepareStatements() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prepare(
               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               &upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &remove_) &&
           prepare("DELETE FROM prefs", &removeAll_) && prepare("BEGIN IMMEDIATE", &begin_) &&
           prepare("COMMIT", &commit_) && prepare("ROLLBACK", &rollback_);
}

bool PrefStore::LoadRows() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const std::string_view key = ColumnText(select, 0);
        const std::string_view type = ColumnText(select, 1);
        if (type == "int") {
            if (auto v = ReadIntValue(select, 2)) {
                values_.insert_or_assign(std::string(key), Value{Kind::Int, *v, {}});
                continue;
            }
        } else if (type == "string") {
            // SQLite gives any stored value (number, text, bytes) a text form, so every row reads.
            values_.insert_or_assign(std::string(key),
                                     Value{Kind::String, 0, std::string(ColumnText(select, 2))});
            continue;
        }
        ++unreadableRows_;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return false;
    if (unreadableRows_ > 0)
        Fail("prefs: " + std::to_string(unreadableRows_) +
             " stored row(s) do not hold a value of their declared kind and read as absent");
    return true;
}

void PrefStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&upsert_, &remove_, &removeAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::Fail(std::string message) {
    lastError_ = std::move(message);
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", lastError_.c_str());
}

bool PrefStore::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

std::int64_t PrefStore::totalChanges() const { return db_ ? sqlite3_total_changes64(db_) : 0; }

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.number : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    return std::string(it != values_.end() && it->second.kind == Kind::String
                           ? std::string_view(it->second.text)
                           : defaultValue);
}

void PrefStore::ForEach(const Visitor& visit) const {
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(values_.size());
    for (const auto& entry : values_) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* e : entries)
        visit(e->first, e->second.kind == Kind::Int, e->second.number, e->second.text);
}

void PrefStore::RememberForUndo(std::string_view key) {
    if (undo_.find(key) != undo_.end()) return;
    auto it = values_.find(key);
    undo_.emplace(std::string(key), it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
}

void PrefStore::Put(std::string_view key, Value value) {
    if (batchDepth_) RememberForUndo(key);
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void PrefStore::SetInt(std::string_view key, int32_t value) {
    Put(key, Value{Kind::Int, value, {}});
    if (!db_ || batchWriteFailed_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 3, value);
    if (!Run(upsert_)) {
        batchWriteFailed_ = batchDepth_ > 0;
        Fail("prefs: cannot store \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    }
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value{Kind::String, 0, std::string(value)});
    if (!db_ || batchWriteFailed_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, "string", 6, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
    if (!Run(upsert_)) {
        batchWriteFailed_ = batchDepth_ > 0;
        Fail("prefs: cannot store \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    }
}

void PrefStore::DeleteKey(std::string_view key) {
    if (batchDepth_) RememberForUndo(key);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Also when the key is not in memory: the file may hold an unreadable row under it.
    if (!db_ || batchWriteFailed_) return;
    sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (!Run(remove_)) {
        batchWriteFailed_ = batchDepth_ > 0;
        Fail("prefs: cannot delete \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    }
}

void PrefStore::DeleteAll() {
    if (batchDepth_)
        for (const auto& [key, value] : values_) RememberForUndo(key);
    values_.clear();
    if (!db_ || batchWriteFailed_) return;
    if (!Run(removeAll_)) {
        batchWriteFailed_ = batchDepth_ > 0;
        Fail(std::string("prefs: cannot delete all keys: ") + sqlite3_errmsg(db_));
    }
}

void PrefStore::Batch(const std::function<void(PrefStore&)>& writes) {
    if (batchDepth_ > 0) {
        writes(*this);
        return;
    }
    undo_.clear();
    batchWriteFailed_ = false;
    const bool began = db_ && Run(begin_);
    if (db_ && !began) {
        // Without the transaction the writes would land one by one; keep them out of the file.
        batchWriteFailed_ = true;
        Fail(std::string("prefs: cannot start a batch: ") + sqlite3_errmsg(db_));
    }
    batchDepth_ = 1;
    try {
        writes(*this);
    } catch (...) {
        if (began) Run(rollback_);
        for (auto& [key, old] : undo_) {
            if (old)
                values_.insert_or_assign(key, std::move(*old));
            else
                values_.erase(key);
        }
        undo_.clear();
        batchDepth_ = 0;
        batchWriteFailed_ = false;
        throw;
    }
    batchDepth_ = 0;
    undo_.clear();
    if (began && !batchWriteFailed_ && !Run(commit_)) {
        batchWriteFailed_ = true;
        Fail(std::string("prefs: cannot save a batch: ") + sqlite3_errmsg(db_));
    }
    if (began && batchWriteFailed_) Run(rollback_);
    batchWriteFailed_ = false;
}

}  // namespace store
