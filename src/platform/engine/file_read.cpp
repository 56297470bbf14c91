#include "platform/engine/file_read.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}
std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB"; }

bool CheckKind(const struct stat& st, std::string* error, uint64_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return Fail(error, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Fail(error, "is not a regular file");
    if (uint64_t(st.st_size) > maxBytes)
        return Fail(error, "is " + Megabytes(uint64_t(st.st_size)) + ", more than the " +
                               Megabytes(maxBytes) + " a file may be");
    return true;
}

// `fd` was opened without waiting; what it names is read only once it is known to be a regular file.
bool ReadOpenFile(int fd, std::string& out, std::string* error, uint64_t maxBytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Fail(error, "has no size that can be read");
    if (!CheckKind(st, error, maxBytes)) return false;
    out.resize(size_t(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    if (got == out.size()) return true;
    out.clear();
    return Fail(error, "cannot be read to its end");
}
}  // namespace

bool CheckFileBeforeRead(const std::string& path, std::string* error, uint64_t maxBytes) {
    // On a desktop the file system says what the path is; inside an APK stat finds nothing and
    // SDL's asset reader decides alone.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    return CheckKind(st, error, maxBytes);
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error, uint64_t maxBytes) {
    out.clear();
    // Opened without waiting: open() of a FIFO blocks until a writer comes, which may be never. The
    // file's kind is then asked of what was opened, not of a path that may have changed meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        const bool read = ReadOpenFile(fd, out, error, maxBytes);
        ::close(fd);
        return read;
    }
    if (errno != ENOENT) return Fail(error, std::string("cannot open (") + std::strerror(errno) + ")");
    // Not on the file system: inside an APK, where SDL's asset reader finds it.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return Fail(error, std::string("cannot open (") + SDL_GetError() + ")");
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) {
        SDL_RWclose(rw);
        return Fail(error, "has no size that can be read");
    }
    if (uint64_t(size) > maxBytes) {
        SDL_RWclose(rw);
        return Fail(error, "is " + Megabytes(uint64_t(size)) + ", more than the " + Megabytes(maxBytes) +
                               " a file may be");
    }
    out.resize(size_t(size));
    size_t got = 0;
    while (got < out.size()) {
        const size_t n = SDL_RWread(rw, out.data() + got, 1, out.size() - got);
        if (n == 0) break;
        got += n;
    }
    SDL_RWclose(rw);
    if (got != out.size()) {
        out.clear();
        return Fail(error, "cannot be read to its end");
    }
    return true;
}

}  // namespace engine
