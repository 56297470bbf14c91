#pragma once
// One game process per data folder. The store keeps every key in memory and writes its own copies
// back, so two processes on one folder would each overwrite what the other did (a gift taken twice,
// a paid slot lost). The first process holds an exclusive lock on the folder itself for the whole
// run; the kernel lets it go when the process ends, however it ends, so a killed game leaves no
// stale lock behind.
//
// Where the platform has no such lock (the browser build) or the folder cannot be opened (a missing
// or unreadable folder, which the store reports itself), the lock counts as held: it keeps a second
// process out, it never keeps a lone one from starting.
#include <filesystem>
#include <string>

namespace store {

class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another process (or another lock in this one) holds the folder.
    bool held() const { return held_; }
    // Why the lock was not taken, in words for the player; empty when it is held.
    const std::string& message() const { return message_; }

  private:
    [[maybe_unused]] int fd_ = -1;  // unused where there is no folder lock (the browser)
    bool held_ = true;
    std::string message_;
};

}  // namespace store
