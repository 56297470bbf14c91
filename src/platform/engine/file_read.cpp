/*
 * Reads a whole file into a string, checking its size twice: stat looks at the path before it is
 * opened, then SDL reports the size of the opened stream. The second check is the one that covers
 * paths stat cannot find, which pass the first. Failures return false through one helper that
 * fills the error text if the caller gave a place for it.
 */
#include "platform/engine/file_read.h"

#include <SDL.h>
#include <sys/stat.h>

namespace engine {
namespace {
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}
// Rounds up, so a file one byte over a 128 MB limit is reported as 129 MB, not as 128 MB.
std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB"; }
}  // namespace

bool CheckFileBeforeRead(const std::string& path, std::string* error, uint64_t maxBytes) {
    // On a desktop the file system says what the path is; inside an APK stat finds nothing and
    // SDL's asset reader decides alone.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) return Fail(error, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Fail(error, "is not a regular file");
    if (uint64_t(st.st_size) > maxBytes)
        return Fail(error, "is " + Megabytes(uint64_t(st.st_size)) + ", more than the " + Megabytes(maxBytes) +
                               " a file may be");
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error, uint64_t maxBytes) {
    out.clear();
    if (!CheckFileBeforeRead(path, error, maxBytes)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return Fail(error, std::string("cannot open (") + SDL_GetError() + ")");
    const Sint64 size = SDL_RWsize(rw);
    // SDL reports an unknown size as a negative number; tested before the unsigned cast below,
    // which would turn it into a huge size.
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
    // One read may deliver less than asked, so reading goes on from where the last one ended. An
    // empty file skips the loop and succeeds.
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
