/*
 * Holds a non-blocking flock through a descriptor kept open for the object's lifetime.
 */
#include "platform/store/folder_lock.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace store {

FolderLock::FolderLock(const std::filesystem::path& folder) {
#ifndef __EMSCRIPTEN__
    // Without O_CLOEXEC, an exec'd child would inherit the descriptor and could keep the folder
    // locked after the game exits.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    // Any other flock error leaves held_ true, so the game still starts.
    if (errno == EWOULDBLOCK) {
        held_ = false;
        message_ = "another dressup is already running with the data folder " + folder.string() +
                   "; close it first (two games on one folder would overwrite each other's saves)";
    }
    ::close(fd_);
    fd_ = -1;
#else
    (void)folder;
#endif
}

FolderLock::~FolderLock() {
#ifndef __EMSCRIPTEN__
    // Still open only if flock succeeded; closing it releases the lock.
    if (fd_ >= 0) ::close(fd_);
#endif
}

}  // namespace store
