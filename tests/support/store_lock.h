#pragma once
// Another process's hold on a preference store file, as a second SQLite connection: a write lock
// (BEGIN IMMEDIATE) makes every write of the game's store busy; an exclusive hold with
// locking_mode=EXCLUSIVE keeps even readers out.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testing_support {

class StoreLock {
  public:
    enum class Kind { Writers, Everyone };
    StoreLock(const std::filesystem::path& file, Kind kind) {
        sqlite3_open(file.string().c_str(), &db_);
        if (kind == Kind::Everyone)
            ok_ = Exec(
                "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                "CREATE TABLE IF NOT EXISTS held(x); COMMIT; BEGIN EXCLUSIVE");
        else
            ok_ = Exec("BEGIN IMMEDIATE");
    }
    ~StoreLock() { Release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool ok() const { return ok_; }
    void Release() {
        if (!db_) return;
        Exec("ROLLBACK");
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

}  // namespace testing_support
