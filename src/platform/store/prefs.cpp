#include "platform/store/prefs.h"

#include <SDL_log.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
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
    if (OpenDatabase(":memory:") != Open::Ok) Fail("prefs: SQLite cannot open an in-memory database");
}

PrefStore::PrefStore(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    // Absent or empty: nothing in it that memory does not hold, so a later open may write it all.
    std::error_code sec;
    const bool fresh =
        !std::filesystem::is_regular_file(file, sec) || std::filesystem::file_size(file, sec) == 0;
    reopenAfter_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::string message;
    Open opened = Open::Failed;
    if (ec && !std::filesystem::is_regular_file(file, ec)) {
        refuseReason_ = "cannot create the data folder " + dataFolder.string() + ": " + ec.message();
        message = "prefs: " + refuseReason_ + "; settings are kept in memory for this run only";
    } else if ((opened = Probe(file.string())) == Open::Damaged) {
        // Ours, but a page of it does not read back: nothing is written into it, not even a journal
        // mode, so that a repair tool (or a support request) still finds it as it was.
        const std::string why = lastError_;
        if (PlayReadOnly(
                file, /*touchNothing=*/true, file.string() + " is damaged and is not written (" + why + ")",
                "prefs: " + file.string() + " is damaged (" + why +
                    "); it is left untouched: the values it still holds are used and changes are kept "
                    "for this run only"))
            return;
        refuseReason_ = file.string() + " is damaged and cannot be read (" + why + ")";
        message = "prefs: " + file.string() + " is damaged (" + why +
                  ") and its values cannot be read: " + lastError_ +
                  "; the file is left untouched and settings are kept in memory for this run only";
    } else if (opened == Open::NotOurs) {
        refuseReason_ = file.string() + " is not a preference store (" + lastError_ + ")";
        message = "prefs: cannot use " + file.string() + ": " + lastError_ +
                  "; the file is left untouched and settings are kept in memory for this run only";
    } else if ((opened = OpenDatabase(file.string())) == Open::Ok) {
        persistent_ = true;
        filePath_ = file;
        return;
    } else if (opened == Open::NotWritable) {
        const std::string why = lastError_;
        // A full disk, a read-only folder or a file held elsewhere may mend while the game runs:
        // the open is tried again, and what the player did meanwhile is written then.
        reopenFile_ = file;
        if (PlayReadOnly(
                file, /*touchNothing=*/false, file.string() + " cannot be written now (" + why + ")",
                "prefs: " + file.string() + " can be read but not written (" + why +
                    "); the stored values are used, changes are kept in memory and the file is tried "
                    "again while they wait"))
            return;
        if (!fresh) reopenFile_.clear();  // memory lacks what the file holds: never write over it
        refuseReason_ = file.string() + " can be neither written nor read";
        message = "prefs: cannot use " + file.string() + ": " + why + ", nor read it: " + lastError_ +
                  (fresh ? "; settings are kept in memory and the file is tried again while they wait"
                         : "; the file is left as it is and settings are kept in memory for this run only");
    } else {
        refuseReason_ = file.string() + " cannot be opened (" + lastError_ + ")";
        message = "prefs: cannot use " + file.string() + ": " + lastError_ +
                  (journalChanged_ ? "; only its journal mode was changed (to WAL) before that"
                                   : "; the file is left untouched") +
                  " and settings are kept in memory for this run only";
    }
    // Keep the game running: the same store, on SQLite's in-memory database. Nothing written now
    // reaches the player's file, so every write is reported as refused.
    values_.clear();
    unreadableRows_ = 0;
    refuseWrites_ = true;
    if (OpenDatabase(":memory:") != Open::Ok) message += "; SQLite cannot open an in-memory database";
    Fail(message);
}

// The file's values, read without writing it, for a run that refuses writes; false when they
// cannot be read either.
bool PrefStore::PlayReadOnly(const std::filesystem::path& file, bool touchNothing, std::string reason,
                             std::string message) {
    values_.clear();
    unreadableRows_ = 0;
    if (!OpenReadOnly(file.string(), touchNothing)) return false;
    readOnly_ = true;
    refuseWrites_ = true;
    filePath_ = file;
    refuseReason_ = std::move(reason);
    Fail(std::move(message));
    return true;
}

PrefStore::~PrefStore() {
    // One last try for what the file refused during the run, so a disk that has recovered by the
    // time the player quits still gets the outfit.
    if (PendingWrites()) RetryPending(lastRetry_ + 1e9, 0);
    SayRefusalCounts();
    CloseDatabase();
}

namespace {

bool IsWriteRefusal(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// A read-only connection to a WAL database whose -wal or -shm is missing makes an empty -wal file
// before it gives up; such a file is read as immutable (there is no log to miss) and nothing is made.
bool WalFilesMissing(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char header[20] = {};
    const bool read = std::fread(header, 1, sizeof header, f) == sizeof header;
    std::fclose(f);
    std::error_code ec;
    return read && header[18] == 2 &&
           (!std::filesystem::exists(path + "-wal", ec) || !std::filesystem::exists(path + "-shm", ec));
}

// Another connection (another program on the file) holds the lock the write needs.
bool IsHeldElsewhere(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Why the write just tried did not reach the file, and whether another program holding the file is
// that reason: the store's own reason while it refuses writes (or has no database), else SQLite's.
std::string RefusalCause(sqlite3* db, bool refuseWrites, const std::string& refuseReason) {
    return refuseWrites || !db ? refuseReason : std::string(sqlite3_errmsg(db));
}
bool RefusalHeldElsewhere(sqlite3* db, bool refuseWrites) {
    return !refuseWrites && db && IsHeldElsewhere(sqlite3_errcode(db));
}

// "file:" URI of a path, for the read-only open modes.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}
}  // namespace

// Ours is a database with no tables yet (a new file) or with our prefs table among its tables.
// Only reads: a file that is not ours is never touched.
PrefStore::Open PrefStore::CheckShape() {
    sqlite3_stmt* st = nullptr;
    // Every kind of schema object counts: a database holding only a view or a trigger is someone's.
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_master", -1, &st, nullptr);
    bool anyObject = false, hasPrefs = false;
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            anyObject = true;
            hasPrefs = hasPrefs || (ColumnText(st, 0) == "table" && ColumnText(st, 1) == "prefs");
        }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT ? Open::NotOurs
               : IsWriteRefusal(rc)                                          ? Open::NotWritable
                                                                             : Open::Failed;
    }
    if (!anyObject) return Open::Ok;
    if (!hasPrefs) {
        lastError_ = "the database holds another program's tables or views, not a prefs table";
        return Open::NotOurs;
    }
    std::vector<std::string> columns;
    rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &st, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) columns.emplace_back(ColumnText(st, 0));
    sqlite3_finalize(st);
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        lastError_ = "its prefs table has other columns than key, type, value";
        return Open::NotOurs;
    }
    return Open::Ok;
}

PrefStore::Open PrefStore::OpenDatabase(const std::string& path, int busyMs) {
    CloseDatabase();
    const bool memory = path == ":memory:";
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto fail = [&](Open how) {
        if (lastError_.empty() || how != Open::NotOurs)
            lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDatabase();
        return how;
    };
    lastError_.clear();
    if (rc != SQLITE_OK) {
        std::error_code ec;
        return fail(std::filesystem::is_regular_file(path, ec) ? Open::NotWritable : Open::Failed);
    }
    sqlite3_busy_timeout(db_, busyMs);
    // Until the file is known to be ours, closing it must not fold its log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const Open shape = CheckShape();
    if (shape != Open::Ok) {
        const std::string why = lastError_;
        CloseDatabase();
        lastError_ = why;
        return shape;
    }
    if (!memory && sqlite3_db_readonly(db_, "main") == 1) {
        lastError_ = "the file is read-only";
        CloseDatabase();
        return Open::NotWritable;
    }
    // Only now, with the file known to be ours (or new), may anything about it change.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    int erc = sqlite3_exec(db_, kPragmas, nullptr, nullptr, nullptr);
    journalChanged_ = journalChanged_ || (erc == SQLITE_OK && !memory);
    if (erc == SQLITE_OK) erc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (erc != SQLITE_OK) return fail(IsWriteRefusal(erc) || memory ? Open::NotWritable : Open::Failed);
    if (!PrepareStatements() || !LoadRows())
        return fail(IsWriteRefusal(sqlite3_errcode(db_)) ? Open::NotWritable : Open::Failed);
    // From here on a write that finds the file busy is refused at once and retried later.
    sqlite3_busy_timeout(db_, 0);
    return Open::Ok;
}

// Reads a file the game may not write. Tried as a plain read-only open first, then as an immutable
// one, which needs neither a lock nor the WAL index (a read-only folder cannot hold one).
bool PrefStore::OpenReadOnly(const std::string& path, bool touchNothing) {
    const bool walMissing = touchNothing && WalFilesMissing(path);
    for (const char* query : {"mode=ro&readonly_shm=1", "mode=ro", "mode=ro&immutable=1"}) {
        // A plain read-only connection may still rebuild the WAL index in the -shm file.
        if (touchNothing && std::string_view(query) == "mode=ro") continue;
        if (walMissing && std::string_view(query) == "mode=ro&readonly_shm=1") continue;
        CloseDatabase();
        const std::string uri = FileUri(path, query);
        const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db_, kOpenBusyMs);
            values_.clear();
            unreadableRows_ = 0;
            if (CheckShape() == Open::Ok && LoadRows()) {
                CloseDatabase();
                // The values live in memory; the in-memory database keeps the statements working.
                return OpenDatabase(":memory:") == Open::Ok;
            }
        }
        if (lastError_.empty() || rc != SQLITE_OK)
            lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    CloseDatabase();
    return false;
}

// Looks at an existing file without changing a byte of it or of its -wal and -shm (a read-only
// connection that does not even rebuild the WAL index), before anything may write: another
// program's database is NotOurs, one of ours that fails SQLite's quick check is Damaged. Ok when
// it is ours and sound, empty, absent, or cannot be looked at (the full open then says why).
PrefStore::Open PrefStore::Probe(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return Open::Ok;
    const bool walMissing = WalFilesMissing(path);
    for (const char* query : {"mode=ro&readonly_shm=1", "mode=ro&immutable=1"}) {
        if (walMissing && std::string_view(query) == "mode=ro&readonly_shm=1") continue;
        CloseDatabase();
        const std::string uri = FileUri(path, query);
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
            continue;
        sqlite3_busy_timeout(db_, kOpenBusyMs);
        lastError_.clear();
        Open shape = CheckShape();
        if (shape == Open::Ok) {
            sqlite3_stmt* st = nullptr;
            std::string verdict;
            if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                verdict = ColumnText(st, 0);
            else
                verdict = sqlite3_errmsg(db_);
            sqlite3_finalize(st);
            if (verdict != "ok") {
                lastError_ = "SQLite's check of the file says: " + verdict;
                shape = Open::Damaged;
            }
        }
        const bool immutable = std::string_view(query).find("immutable") != std::string_view::npos;
        CloseDatabase();
        // Without its WAL index (a file another process holds exclusively) the log is not seen here:
        // only a foreign object in the file itself is known, and the full open looks again.
        if (shape == Open::Ok || shape == Open::NotOurs || (shape == Open::Damaged && !immutable))
            return shape;
    }
    CloseDatabase();
    return Open::Ok;
}

// The file refused writes at the start (a full disk, a read-only folder, a file held elsewhere);
// memory holds what it held plus what the player did since, so once it opens for writing the
// pending keys are written and the run goes on with the file.
bool PrefStore::Reopen() {
    if (reopenFile_.empty() || !refuseWrites_ || batchDepth_ > 0) return false;
    reopenAfter_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    ValueMap memory = values_;
    const int unreadable = unreadableRows_;
    const std::string error = lastError_;
    unreadableRows_ = 0;
    // During play a file held elsewhere is not waited for: the next try is a second away.
    const Open opened = OpenDatabase(reopenFile_.string(), /*busyMs=*/0);
    values_ = std::move(memory);
    if (opened != Open::Ok) {
        unreadableRows_ = unreadable;
        lastError_ = error;
        if (OpenDatabase(":memory:") != Open::Ok) CloseDatabase();
        return false;
    }
    readOnly_ = false;
    refuseWrites_ = false;
    persistent_ = true;
    filePath_ = reopenFile_;
    reopenFile_.clear();
    SDL_Log("prefs: %s takes writes again", filePath_.c_str());
    return true;
}

bool PrefStore::ReopenIfDue() {
    return !reopenFile_.empty() && refuseWrites_ && batchDepth_ == 0 &&
           std::chrono::steady_clock::now() >= reopenAfter_ && Reopen();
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

std::optional<int32_t> PrefStore::TryGetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::Int) return std::nullopt;
    return it->second.number;
}

std::optional<std::string> PrefStore::TryGetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::String) return std::nullopt;
    return it->second.text;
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

bool PrefStore::WriteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        return Run(remove_);
    }
    const Value& v = it->second;
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (v.kind == Kind::Int) {
        sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, v.number);
    } else {
        sqlite3_bind_text(upsert_, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 3, v.text.data(), int(v.text.size()), SQLITE_TRANSIENT);
    }
    return Run(upsert_);
}

// After memory changed under `key`: the file takes it too, or the key waits for RetryPending.
bool PrefStore::Written(bool ok, std::string_view key, const char* what) {
    if (ok) {
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
        return true;
    }
    if (batchDepth_ > 0) {
        // Said once, when the batch ends; its keys become pending there.
        batchWriteFailed_ = true;
        return false;
    }
    pending_.insert_or_assign(std::string(key), true);
    const std::string cause = RefusalCause(db_, refuseWrites_, refuseReason_);
    Refused("prefs: cannot " + std::string(what) + " \"" + std::string(key) + "\": " + cause, cause,
            RefusalHeldElsewhere(db_, refuseWrites_));
    return false;
}

bool PrefStore::SetInt(std::string_view key, int32_t value) {
    ReopenIfDue();
    Put(key, Value{Kind::Int, value, {}});
    if (!db_ || refuseWrites_ || batchWriteFailed_) return Written(false, key, "store");
    return Written(WriteKey(key), key, "store");
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    ReopenIfDue();
    Put(key, Value{Kind::String, 0, std::string(value)});
    if (!db_ || refuseWrites_ || batchWriteFailed_) return Written(false, key, "store");
    return Written(WriteKey(key), key, "store");
}

bool PrefStore::DeleteKey(std::string_view key) {
    ReopenIfDue();
    if (batchDepth_) RememberForUndo(key);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Also when the key is not in memory: the file may hold an unreadable row under it.
    if (!db_ || refuseWrites_ || batchWriteFailed_) return Written(false, key, "delete");
    return Written(WriteKey(key), key, "delete");
}

bool PrefStore::DeleteAll() {
    ReopenIfDue();
    if (batchDepth_) {
        for (const auto& [key, value] : values_) RememberForUndo(key);
        batchDeletedAll_ = true;
    }
    values_.clear();
    pending_.clear();
    const bool ok = db_ && !refuseWrites_ && !batchWriteFailed_ && Run(removeAll_);
    if (ok || batchDepth_ > 0) {
        batchWriteFailed_ = batchWriteFailed_ || !ok;
        pendingDeleteAll_ = pendingDeleteAll_ && !ok;
        return ok;
    }
    pendingDeleteAll_ = true;
    const std::string cause = RefusalCause(db_, refuseWrites_, refuseReason_);
    Refused("prefs: cannot delete all keys: " + cause, cause, RefusalHeldElsewhere(db_, refuseWrites_));
    return false;
}

bool PrefStore::Batch(const std::function<void(PrefStore&)>& writes, bool keepRefused) {
    if (batchDepth_ > 0) {
        writes(*this);
        return true;
    }
    ReopenIfDue();
    undo_.clear();
    batchWriteFailed_ = false;
    batchDeletedAll_ = false;
    const auto pendingBefore = pending_;
    const bool pendingAllBefore = pendingDeleteAll_;
    const bool began = db_ && !refuseWrites_ && Run(begin_);
    // Without the transaction the writes would land one by one; keep them out of the file.
    std::string why = began ? std::string() : RefusalCause(db_, refuseWrites_, refuseReason_);
    bool held = !began && RefusalHeldElsewhere(db_, refuseWrites_);
    batchWriteFailed_ = !began;
    batchDepth_ = 1;
    const auto restore = [&] {
        for (auto& [key, old] : undo_) {
            if (old)
                values_.insert_or_assign(key, std::move(*old));
            else
                values_.erase(key);
        }
        pending_ = pendingBefore;
        pendingDeleteAll_ = pendingAllBefore;
    };
    try {
        writes(*this);
    } catch (...) {
        if (began) Run(rollback_);
        restore();
        undo_.clear();
        batchDepth_ = 0;
        batchWriteFailed_ = false;
        throw;
    }
    batchDepth_ = 0;
    if (began && !batchWriteFailed_ && !Run(commit_)) batchWriteFailed_ = true;
    if (began && batchWriteFailed_) {
        why = sqlite3_errmsg(db_);
        held = IsHeldElsewhere(sqlite3_errcode(db_));
        Run(rollback_);
    }
    const bool stored = !batchWriteFailed_;
    batchWriteFailed_ = false;
    if (stored) {
        for (const auto& [key, old] : undo_) pending_.erase(key);
    } else if (keepRefused) {
        for (const auto& [key, old] : undo_) pending_.insert_or_assign(key, true);
        pendingDeleteAll_ = pendingDeleteAll_ || batchDeletedAll_;
    } else {
        restore();
    }
    undo_.clear();
    if (!stored)
        Refused("prefs: cannot save a batch of writes: " + why +
                    (!keepRefused ? "; nothing was changed"
                     : refuseWrites_ && reopenFile_.empty()
                         ? "; the values are kept for this run only"
                         : "; the values are kept for this run and tried again"),
                why, held);
    return stored;
}

bool PrefStore::RetryPending(double now, double minInterval) {
    if (!PendingWrites()) return true;
    if (batchDepth_ > 0 || now - lastRetry_ < minInterval) return false;
    if (refuseWrites_ && !reopenFile_.empty()) {
        lastRetry_ = now;
        if (!Reopen()) return false;
    }
    if (!db_ || refuseWrites_) return false;
    lastRetry_ = now;
    if (!Run(begin_)) return false;
    bool ok = true;
    if (pendingDeleteAll_) {
        ok = Run(removeAll_);
        for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = WriteKey(it->first);
    } else {
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = WriteKey(it->first);
    }
    if (ok && Run(commit_)) {
        pending_.clear();
        pendingDeleteAll_ = false;
        SayRefusalCounts();
        SDL_Log("prefs: the writes that were refused before are stored now");
        return true;
    }
    Run(rollback_);
    return false;
}

// A refusal is said on the log once per cause; the same cause again is only counted (a locked file
// during a benchmark would otherwise log every write), and the counts are said when the writes get
// through again or the store closes. The listener still hears of every one.
void PrefStore::Refused(std::string message, const std::string& cause, bool heldElsewhere) {
    lastError_ = std::move(message);
    lastRefusalHeldElsewhere_ = heldElsewhere;
    ++refusedWrites_;
    if (auto [it, first] = unsaidRefusals_.try_emplace(cause, 0); first)
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s (further refusals for this cause are counted)",
                     lastError_.c_str());
    else
        ++it->second;
    if (onRefused_) onRefused_(lastError_);
}

void PrefStore::SayRefusalCounts() {
    for (const auto& [cause, count] : unsaidRefusals_)
        if (count > 0)
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "prefs: %d more write(s) were refused: %s", count,
                         cause.c_str());
    unsaidRefusals_.clear();
}

}  // namespace store
